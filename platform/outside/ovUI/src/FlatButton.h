// What the library's flat buttons share: their edges and the press of the left button.
#pragma once
#include <windows.h>

// A one-pixel frame: top and left in one colour, bottom and right in the other.
void OvEdge(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight);

// Press and release of the left button on a flat button: TRUE for those messages (answered 0).
// A press captures the mouse; bClicked is set on a release inside the button.
BOOL OvTrackPress(HWND hWnd, UINT message, LPARAM lParam, BOOL& bPressed, BOOL& bClicked);
// Sends the parent WM_COMMAND with BN_CLICKED.
void OvNotifyClicked(HWND hWnd);
