/*
 * A list box that looks like an icon menu: each item has an icon with its caption below or to the
 * right. The captions live in the list box and the icons in m_icons, joined by item index. Create
 * sets the owner-draw styles, so Windows asks the parent to measure and draw items; MFC hands
 * those messages back to OnChildNotify, which answers with GetItemHeightAll and DrawMenuItem.
 */
#include "XTMenuListBox.h"

IMPLEMENT_DYNAMIC(CXTMenuListBox, CListBox)

CXTMenuListBox::CXTMenuListBox() : m_nTheme(0), m_cyItem(0)
{
}

CXTMenuListBox::~CXTMenuListBox()
{
}

BOOL CXTMenuListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // LBS_HASSTRINGS makes an owner-drawn list keep its texts, which DrawMenuItem fetches with
    // LB_GETTEXT.
    dwStyle |= LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

int CXTMenuListBox::AddMenuItem(UINT nIconID, LPCTSTR lpszCaption)
{
    HICON hIcon = NULL;
    // LR_SHARED leaves the icon to the system, so it is not destroyed here. An id of 0 makes an
    // item without an icon.
    if (nIconID != 0)
        hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIconID), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    return AddMenuItem(hIcon, lpszCaption);
}

int CXTMenuListBox::AddMenuItem(HICON hIcon, LPCTSTR lpszCaption)
{
    const int nIndex = AddString(lpszCaption != NULL ? lpszCaption : "");
    // Negative results are list box errors and are passed on; no icon is stored for them.
    if (nIndex < 0)
        return nIndex;
    m_icons.SetAtGrow(nIndex, hIcon);
    return nIndex;
}

HICON CXTMenuListBox::GetItemIcon(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_icons.GetSize() ? m_icons[nIndex] : NULL;
}

void CXTMenuListBox::SetIconLeft(BOOL bLeft)
{
    m_bIconLeft = bLeft ? TRUE : FALSE;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CXTMenuListBox::SetTheme(int nTheme)
{
    m_nTheme = nTheme;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

int CXTMenuListBox::GetItemHeightAll() const
{
    // Without a height of its own an item is two icons high, for instance 64 pixels for 32-pixel
    // icons, leaving room for a caption below.
    return m_cyItem > 0 ? m_cyItem : 2 * ::GetSystemMetrics(SM_CYICON);
}

COLORREF CXTMenuListBox::GetBackColor() const
{
    // Theme 2: the office look (light face); otherwise the classic dark shadow.
    return m_nTheme == 2 ? ::GetSysColor(COLOR_WINDOW) : ::GetSysColor(COLOR_3DSHADOW);
}

COLORREF CXTMenuListBox::GetTextColor() const
{
    return m_nTheme == 2 ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(255, 255, 255);
}

void CXTMenuListBox::DrawMenuItem(LPDRAWITEMSTRUCT pDraw)
{
    HDC hDC = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    HBRUSH hBack = ::CreateSolidBrush(GetBackColor());
    ::FillRect(hDC, &rc, hBack);
    ::DeleteObject(hBack);
    // An empty list can ask for its focus drawing with item -1; then there is just the background
    // to paint.
    if ((int)pDraw->itemID < 0)
        return;
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    HICON hIcon = GetItemIcon((int)pDraw->itemID);
    // Centred unless the icon stands left: in an item from 0 to 100 a 32-pixel icon starts at (100
    // - 32) / 2 = 34.
    const int x = m_bIconLeft ? rc.left + 4 : (rc.left + rc.right - cxIcon) / 2;
    const int y = rc.top + 4;
    if (hIcon != NULL)
        ::DrawIconEx(hDC, x, y, hIcon, cxIcon, cyIcon, 0, NULL, DI_NORMAL);
    if (pDraw->itemState & ODS_SELECTED)
    {
        RECT rcFrame = {x - 2, y - 2, x + cxIcon + 2, y + cyIcon + 2};
        ::DrawEdge(hDC, &rcFrame, BDR_SUNKENOUTER, BF_RECT);
    }
    // The length is asked first so that the buffer can hold the text and its end mark. An error is
    // negative and ends the drawing, as an empty caption does.
    const int nLength = (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, pDraw->itemID, 0);
    if (nLength <= 0)
        return;
    CString strText;
    ::SendMessageA(m_hWnd, LB_GETTEXT, pDraw->itemID, (LPARAM)strText.GetBuffer(nLength + 1));
    strText.ReleaseBuffer();
    RECT rcText = {rc.left, y + cyIcon + 2, rc.right, rc.bottom};
    UINT nFormat = DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (m_bIconLeft)
    {
        rcText = {x + cxIcon + 6, y, rc.right - 2, rc.bottom - 2};
        nFormat = DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX;
    }
    HGDIOBJ hFont = (HGDIOBJ)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hDC, hFont) : NULL;
    // The DC comes from the list box, so its mode, colour and font are put back afterwards.
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(hDC, GetTextColor());
    ::DrawTextA(hDC, strText, -1, &rcText, nFormat);
    ::SetTextColor(hDC, crOld);
    ::SetBkMode(hDC, nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(hDC, hOldFont);
}

BOOL CXTMenuListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MEASUREITEM)
    {
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight = (UINT)GetItemHeightAll();
        if (pResult != NULL)
            *pResult = TRUE;
        // TRUE tells MFC that the message is done, so the parent does not handle it too.
        return TRUE;
    }
    if (message == WM_DRAWITEM)
    {
        DrawMenuItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != NULL)
            *pResult = TRUE;
        return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}
