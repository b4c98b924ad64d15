/*
 * Sends both painting and printing of a control through Draw, with the client rectangle and the
 * matching device context.
 */
#include "OVFlatCtrl.h"

void COVFlatCtrl::Printing(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    Draw(pDC->GetSafeHdc(), rc);
}

LRESULT COVFlatCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        // Nothing is erased here, so Draw has to cover the whole rectangle.
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        Draw(hDC, rc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
