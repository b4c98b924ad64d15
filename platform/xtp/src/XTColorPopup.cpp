/*
 * Shows a small grid of colour cells below a given screen rectangle and reports the choice to its
 * owner window as a posted message. Create stores the colours and opens the window; GetCellRect
 * and GetDefaultRect supply the geometry for both drawing and hit testing. WindowProc turns a
 * released left button, Escape or loss of focus into a call of Finish, which notifies the owner
 * and destroys the window. With m_bAutoDelete set, the object then deletes itself.
 */
#include "XTColorPopup.h"

namespace {
const int kMaxColors = 1024;
}

CXTColorPopup::CXTColorPopup(BOOL bAutoDelete, int /*nReserved*/) : m_bAutoDelete(bAutoDelete)
{
}

CXTColorPopup::~CXTColorPopup()
{
    if (GetSafeHwnd() != NULL)
    {
        // DestroyWindow ends in PostNcDestroy, which would otherwise delete an object whose
        // destructor is already running.
        m_bAutoDelete = FALSE;
        DestroyWindow();
    }
}

BOOL CXTColorPopup::Create(const RECT& rcScreen, CWnd* pOwner, int nCount, const COLORREF* pColors,
                           COLORREF clrCurrent, COLORREF clrDefault, int nFlags)
{
    if (GetSafeHwnd() != NULL || pColors == NULL || nCount <= 0 || nCount > kMaxColors)
        return FALSE;
    m_colors.assign(pColors, pColors + nCount);
    m_clrCurrent = clrCurrent;
    m_clrDefault = clrDefault;
    m_nFlags = nFlags;
    m_hOwner = pOwner != NULL ? pOwner->GetSafeHwnd() : NULL;
    // Rounds up to whole rows: if Columns were 8, 17 colours would give (17 + 7) / 8 = 3 rows.
    // GetDefaultRect repeats this sum and must agree with it. The final 2 in cx and cy is the
    // border, one pixel on each side.
    const int nRows = (nCount + Columns - 1) / Columns;
    const int cx = 2 * Margin + Columns * CellSize + 2;
    const int cy = 2 * Margin + nRows * CellSize + ((nFlags & ShowDefault) ? DefaultHeight + Margin : 0) + 2;
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DROPSHADOW, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, pszClass, "", WS_POPUP | WS_BORDER, rcScreen.left,
                  rcScreen.bottom, cx, cy, m_hOwner, NULL))
        return FALSE;
    ShowWindow(SW_SHOWNA);
    // Escape and WM_KILLFOCUS can close the popup because it holds the focus.
    SetFocus();
    return TRUE;
}

CRect CXTColorPopup::GetCellRect(int nIndex) const
{
    const int x = Margin + (nIndex % Columns) * CellSize;
    const int y = Margin + (nIndex / Columns) * CellSize;
    return CRect(x, y, x + CellSize, y + CellSize);
}

CRect CXTColorPopup::GetDefaultRect() const
{
    if ((m_nFlags & ShowDefault) == 0)
        return CRect(0, 0, 0, 0);
    const int nRows = ((int)m_colors.size() + Columns - 1) / Columns;
    const int y = Margin + nRows * CellSize + Margin;
    return CRect(Margin, y, Margin + Columns * CellSize, y + DefaultHeight);
}

// Returns the colour's index, the number of colours for the default button, or -1 for neither.
// Without ShowDefault the button's rectangle is empty and contains no point.
int CXTColorPopup::HitTest(CPoint pt) const
{
    for (int i = 0; i < (int)m_colors.size(); ++i)
        if (GetCellRect(i).PtInRect(pt))
            return i;
    return GetDefaultRect().PtInRect(pt) ? (int)m_colors.size() : -1;
}

void CXTColorPopup::DrawPopup(CDC* pDC)
{
    const HDC hdc = pDC->GetSafeHdc();
    for (int i = 0; i < (int)m_colors.size(); ++i)
    {
        CRect rc = GetCellRect(i);
        if (m_colors[i] == m_clrCurrent)
            ::FrameRect(hdc, &rc, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        // The frame of the current colour keeps the outer pixels of the cell; BF_ADJUST then
        // shrinks rc to the inside of the sunken edge, so the fill leaves both visible.
        rc.DeflateRect(2, 2);
        ::DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        HBRUSH hbr = ::CreateSolidBrush(m_colors[i]);
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
    }
    CRect rcDefault = GetDefaultRect();
    if (!rcDefault.IsRectEmpty())
    {
        ::DrawEdge(hdc, &rcDefault, m_clrCurrent == m_clrDefault ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        CString strText;
        // These two values are shown as signed numbers, others as red, green, blue in hex:
        // RGB(255, 128, 0) reads FF8000.
        if (m_clrDefault == (COLORREF)-1 || m_clrDefault == (COLORREF)-2)
            strText.Format("%d", (int)m_clrDefault);
        else
            strText.Format("%02X%02X%02X", GetRValue(m_clrDefault), GetGValue(m_clrDefault), GetBValue(m_clrDefault));
        HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawTextA(hdc, strText, strText.GetLength(), &rcDefault, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(hdc, hOld);
    }
}

void CXTColorPopup::NotifyOwner(BOOL bChosen, COLORREF clr)
{
    if (m_hOwner != NULL)
        ::PostMessageA(m_hOwner, bChosen ? XTWM_COLORSELENDOK : XTWM_COLORSELENDCANCEL, bChosen ? (WPARAM)clr : 0, 0);
}

void CXTColorPopup::Finish(BOOL bChosen, COLORREF clr)
{
    if (m_bDone)
        return;
    // Set before DestroyWindow, because destroying the focused window sends WM_KILLFOCUS, which
    // calls Finish again and would post a cancel after the choice.
    m_bDone = TRUE;
    NotifyOwner(bChosen, clr);
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

LRESULT CXTColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        DrawPopup(CDC::FromHandle(hdc));
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        DrawPopup(CDC::FromHandle((HDC)wParam));
        return 0;
    case WM_LBUTTONUP:
    {
        // The casts keep negative coordinates negative. Finish may delete this object, so no
        // member is touched after it.
        const int n = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        if (n >= 0 && n < (int)m_colors.size())
            Finish(TRUE, m_colors[n]);
        else if (n == (int)m_colors.size())
            Finish(TRUE, m_clrDefault);
        else
            Finish(FALSE, 0);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            Finish(FALSE, 0);
        return 0;
    case WM_KILLFOCUS:
        Finish(FALSE, 0);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CXTColorPopup::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}
