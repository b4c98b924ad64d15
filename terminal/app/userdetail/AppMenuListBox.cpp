/*
 * Swallows mouse moves, left-button messages and WM_MOUSELEAVE in WindowProc before the base list
 * sees them; all other messages pass through.
 */
#include "AppMenuListBox.h"

CAppMenuListBox::CAppMenuListBox()
{
    SetIconLeft(TRUE);
}

LRESULT CAppMenuListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSELEAVE:
        return 0;
    default:
        return CXTMenuListBox::WindowProc(message, wParam, lParam);
    }
}
