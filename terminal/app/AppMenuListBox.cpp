/*
 * A list box that ignores the mouse and draws its own items. WindowProc swallows the mouse
 * messages and leaves the rest to CXTMenuListBox. WM_DRAWITEM, which MFC reflects from the parent
 * to OnChildNotify, ends in DrawAppItem, which reads icon, text and font back from the control.
 */
#include "AppMenuListBox.h"

CAppMenuListBox::CAppMenuListBox()
{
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

BOOL CAppMenuListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM)
    {
        DrawAppItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != NULL)
            *pResult = TRUE;
        return TRUE;
    }
    return CXTMenuListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CAppMenuListBox::DrawAppItem(LPDRAWITEMSTRUCT pDraw)
{
    HDC hDC = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    HBRUSH hBack = ::CreateSolidBrush(GetBackColor());
    ::FillRect(hDC, &rc, hBack);
    ::DeleteObject(hBack);
    // Windows passes -1 when the list is empty; the background is then all there is to draw.
    if ((int)pDraw->itemID < 0)
        return;
    // The icon at the left, the item's lines beside it.
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    HICON hIcon = GetItemIcon((int)pDraw->itemID);
    const int x = rc.left + 4;
    const int y = rc.top + 4;
    if (hIcon != NULL)
        ::DrawIconEx(hDC, x, y, hIcon, cxIcon, cyIcon, 0, NULL, DI_NORMAL);
    // The length leaves out the terminator, hence the buffer of nLength + 1.
    const int nLength = (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, pDraw->itemID, 0);
    if (nLength <= 0)
        return;
    CString strText;
    ::SendMessageA(m_hWnd, LB_GETTEXT, pDraw->itemID, (LPARAM)strText.GetBuffer(nLength + 1));
    strText.ReleaseBuffer();
    // With rc.left 0 and an icon 32 wide, x is 4 and the text starts at 42.
    RECT rcText = {x + cxIcon + 6, y, rc.right - 2, rc.bottom - 2};
    HGDIOBJ hFont = (HGDIOBJ)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    // The DC is borrowed from the message, so font, mode and colour are put back after drawing.
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, GetTextColor());
    ::DrawTextA(hDC, strText, -1, &rcText, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
}
