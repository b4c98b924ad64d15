// The outline of a picture as a window region: every pixel whose colour is not the transparent
// one, in bitmap coordinates (pixel (x, y) is client point (x, y)).
#pragma once

#include <afxwin.h>

#include <vector>

// A new region owned by the caller; null without a bitmap.
HRGN CreateRegionFromBitmap(CWnd* pWnd, HBITMAP hBitmap, COLORREF crTransparent);
// The runs of kept pixels, one rectangle (x0, y, x1, y + 1) per run, rows top down; FALSE
// without a readable bitmap.
BOOL GetBitmapRuns(HBITMAP hBitmap, COLORREF crTransparent, std::vector<RECT>& runs);
