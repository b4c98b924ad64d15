// The outline of a picture as a window region: every pixel whose colour is not the transparent
// one, in bitmap coordinates (pixel (x, y) is client point (x, y)).
#pragma once

#include <afxwin.h>

// A new region owned by the caller; null without a bitmap.
HRGN CreateRegionFromBitmap(CWnd* pWnd, HBITMAP hBitmap, COLORREF crTransparent);
