// The in-place pickers of the order grids.
#include "OvtPicker.h"

#include "ovTrade.h"

IMPLEMENT_DYNAMIC(COvtPicker, CWnd)
IMPLEMENT_DYNAMIC(COvtPricePicker2, COvtPicker)
IMPLEMENT_DYNAMIC(COvtVolPicker, COvtPicker)

BEGIN_MESSAGE_MAP(COvtPicker, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
// "a;b" split at its first ';'.
void SplitPair(const CString& str, CString& a, CString& b)
{
    // A text without ';' goes whole into a and leaves b empty, so "101.5;20" gives "101.5" and
    // "20" while "101.5" gives "101.5" and "". Only the first ';' splits; a later one stays in b.
    const int n = str.Find(';');
    a = n >= 0 ? str.Left(n) : str;
    b = n >= 0 ? str.Mid(n + 1) : CString();
}
} // namespace

COvtPicker::COvtPicker(CWnd* pGrid, int nType, int nFlag)
    : m_pGrid(pGrid), m_nType(nType), m_nFlag(nFlag), m_pProvider(NULL)
{
}

// The window is destroyed here while m_edit still exists, since members are destructed only after
// this body. The child edit's window then goes down with its parent.
COvtPicker::~COvtPicker()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// The window is made on first use and kept, so later calls return at once. It is created without
// WS_VISIBLE and stays hidden until Popup places it. Without a grid window there is no parent, and
// the call fails.
BOOL COvtPicker::CreatePicker()
{
    if (m_hWnd != NULL)
        return TRUE;
    if (m_pGrid == NULL || m_pGrid->GetSafeHwnd() == NULL)
        return FALSE;
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    if (!CreateEx(0, pszClass, "", WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS, CRect(0, 0, PICKER_WIDTH, LINE_HEIGHT),
                  m_pGrid, 0))
        return FALSE;
    // the chosen value's edit; hidden, the grid reads it
    m_edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, 1);
    return TRUE;
}

// Shows the picker beside the cell rcScreen, given in screen coordinates, with pszText preset in
// the hidden edit. The lines are rebuilt at each call, so data set after Popup shows only at the
// next one.
BOOL COvtPicker::Popup(const CRect& rcScreen, LPCSTR pszText)
{
    if (!CreatePicker())
        return FALSE;
    // The provider runs before BuildLines so that the data it hands over is already in this
    // popup's lines.
    if (m_pProvider != NULL)
        m_pProvider->FillPicker(this);
    m_lines.clear();
    BuildLines();
    m_edit.SetWindowText(pszText != NULL ? pszText : "");

    CRect rc(rcScreen);
    m_pGrid->ScreenToClient(&rc);
    CRect rcGrid;
    m_pGrid->GetClientRect(&rcGrid);
    // An empty picker still gets the height of one line; the 2 extra pixels are for the border
    // above and below.
    const int cy = (int)(m_lines.empty() ? 1 : m_lines.size()) * LINE_HEIGHT + 2;
    const int cx = PICKER_WIDTH;
    // The right edges of picker and cell line up, unless that would push the picker past the
    // grid's left edge.
    int x = rc.right - cx;
    if (x < rcGrid.left)
        x = rcGrid.left;
    int y = rc.bottom;
    // The picker opens upwards only when it does not fit below and does fit above. When neither
    // side has room it stays below and the grid clips it.
    if (y + cy > rcGrid.bottom && rc.top - cy >= rcGrid.top)
        y = rc.top - cy;
    SetWindowPos(&CWnd::wndTop, x, y, cx, cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    return TRUE;
}

void COvtPicker::Hide()
{
    if (m_hWnd != NULL)
        ShowWindow(SW_HIDE);
}

// Puts the value into the hidden edit, hides the picker and then tells the grid, which gets the
// edit as a CWnd pointer in lParam. SendMessage returns only after the grid has handled it. The
// value is copied into the edit first, so the grid's handler may reopen the picker and rebuild
// m_lines.
void COvtPicker::Choose(LPCSTR pszValue)
{
    if (m_hWnd == NULL)
        return;
    m_edit.SetWindowText(pszValue != NULL ? pszValue : "");
    Hide();
    if (m_pGrid != NULL && m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->SendMessage(WM_OVT_PICKER_EDIT, 1, (LPARAM)(CWnd*)&m_edit);
}

void COvtPicker::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    dc.SetBkMode(TRANSPARENT);
    int y = 0;
    for (const Line& line : m_lines)
    {
        // The rows have the same LINE_HEIGHT step that OnLButtonUp divides by; a change to one
        // must be made in the other.
        CRect rcLine(rc.left + 3, y, rc.right - 3, y + LINE_HEIGHT);
        dc.SetTextColor(line.crText);
        dc.DrawText(line.strLeft, &rcLine, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc.DrawText(line.strRight, &rcLine, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        y += LINE_HEIGHT;
    }
    dc.SelectObject(pOld);
}

void COvtPicker::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    const int n = point.y / LINE_HEIGHT;
    // Integer division rounds towards zero, so a slightly negative y would land on row 0 without
    // its own test.
    if (point.y < 0 || n < 0 || n >= (int)m_lines.size())
        return;
    // A line with an empty value is display only: a click on it leaves the picker open.
    if (!m_lines[n].strValue.IsEmpty())
        Choose(m_lines[n].strValue);
}

void COvtPicker::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    Hide();
}

COvtPricePicker2::COvtPricePicker2(CWnd* pGrid, int nType, int nFlag) : COvtPicker(pGrid, nType, nFlag), m_nLayout(0)
{
}

void COvtPricePicker2::SetBest5BidAsk(const CStringArray& bids, const CStringArray& asks)
{
    m_bids.Copy(bids);
    m_asks.Copy(asks);
}

void COvtPricePicker2::SetUpDowmPricePreClose(LPCSTR psz1, LPCSTR psz2, LPCSTR psz3, LPCSTR psz4, LPCSTR psz5,
                                              LPCSTR psz6)
{
    // The list is refilled with six entries, NULL becoming an empty text, so an index always means
    // the same argument.
    m_refs.RemoveAll();
    for (LPCSTR p : {psz1, psz2, psz3, psz4, psz5, psz6})
        m_refs.Add(p != NULL ? p : "");
}

void COvtPricePicker2::SetUserData(const CStringArray& marks)
{
    m_marks.Copy(marks);
}

void COvtPricePicker2::ClearData()
{
    m_bids.RemoveAll();
    m_asks.RemoveAll();
    m_marks.RemoveAll();
    m_refs.RemoveAll();
    m_nLayout = 0;
}

// Layout 1 lists just the reference prices. Any other layout builds a ladder: reference 0, the
// marks, the asks, the bids and reference 1 last; references 2 to 5 do not appear there.
void COvtPricePicker2::BuildLines()
{
    const COLORREF crText = ::GetSysColor(COLOR_WINDOWTEXT);
    // a reference price is chosen by its text when it is one
    auto addRef = [&](int i, COLORREF cr) {
        if (i >= m_refs.GetSize())
            return;
        const CString& s = m_refs[i];
        // The text "--" stands for no price, so its line gets an empty value and cannot be chosen.
        m_lines.push_back(Line{s, CString(), s == "--" ? CString() : s, cr});
    };
    if (m_nLayout == 1)
    {
        for (int i = 0; i < m_refs.GetSize(); ++i)
            addRef(i, crText);
        return;
    }
    addRef(0, GetColor(0));
    for (int i = 0; i < m_marks.GetSize(); ++i)
    {
        CString strLabel, strPrice;
        SplitPair(m_marks[i], strLabel, strPrice);
        // A mark is "label;price" and chooses its price, whereas asks and bids are "price;volume"
        // and choose the first part.
        m_lines.push_back(Line{strLabel, strPrice, strPrice, GetColor(5)});
    }
    // asks from the fifth down to the best, then the bids from the best
    for (int i = (int)m_asks.GetSize() - 1; i >= 0; --i)
    {
        CString strPrice, strVol;
        SplitPair(m_asks[i], strPrice, strVol);
        m_lines.push_back(Line{strPrice, strVol, strPrice, crText});
    }
    for (int i = 0; i < m_bids.GetSize(); ++i)
    {
        CString strPrice, strVol;
        SplitPair(m_bids[i], strPrice, strVol);
        m_lines.push_back(Line{strPrice, strVol, strPrice, crText});
    }
    addRef(1, GetColor(1));
}

COvtVolPicker::COvtVolPicker(CWnd* pGrid, int nType, int nFlag) : COvtPicker(pGrid, nType, nFlag), m_nMinLot(0), m_nLot(1)
{
}

void COvtVolPicker::BuildLines()
{
    const COLORREF crText = ::GetSysColor(COLOR_WINDOWTEXT);
    // The choices start at the minimum lot if one is set, otherwise at one lot, and rise by
    // m_nLot. A minimum of 5 with a lot of 2 gives 5, 7, 9; no minimum with a lot of 10 gives 10,
    // 20, 30.
    const int nFirst = m_nMinLot > 0 ? m_nMinLot : m_nLot;
    for (int i = 0; i < VOL_CHOICES; ++i)
    {
        CString str;
        str.Format("%d", nFirst + i * m_nLot);
        m_lines.push_back(Line{str, CString(), str, crText});
    }
}
