// CCheckListBox: an owner-drawn list box with a check box before each item.
#include "afxwin.h"
#include "afxctlitem_.h"
#include <vector>

// Kept as the list box's own item data; the caller's value lives in m_dwUserData.
struct AFX_CHECK_DATA
{
    // 0 is unchecked, 1 checked and 2 indeterminate.
    int m_nCheck;
    // Applies to this item alone; an item is drawn as active only if the whole window is enabled
    // too.
    BOOL m_bEnabled;
    // This is what LB_GETITEMDATA reports to callers in place of the address of this structure.
    DWORD_PTR m_dwUserData;
};

// Item data has two forms: the raw value held by the list box and the caller's value inside the
// state block. The LB_ handlers in the map below translate between them, so code outside the class
// sees only its own value, while code in here that needs the raw value calls CWnd::DefWindowProc
// directly.
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(LB_GETITEMDATA, OnLBGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, OnLBSetItemData)
    ON_MESSAGE(LB_ADDSTRING, OnLBAddString)
    ON_MESSAGE(LB_INSERTSTRING, OnLBInsertString)
    ON_MESSAGE(LB_FINDSTRING, OnLBFindString)
END_MESSAGE_MAP()

CCheckListBox::CCheckListBox() : m_nStyle(BS_AUTOCHECKBOX), m_cyText(0)
{
}

CCheckListBox::~CCheckListBox()
{
    // Destroying the list box sends WM_DELETEITEM for items that carry data, and PreDeleteItem
    // frees their state blocks. This has to happen while the overrides of this class are still in
    // force, not in a base destructor.
    DestroyWindow();
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Owner-drawn: fixed or variable
    ASSERT(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A list box made by a dialog has asked for its fixed item height before this object was
    // attached, so the height is set here. Both style bits are needed: without strings, the text
    // height says nothing about the items.
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        SetItemHeight(0, static_cast<UINT>(CalcMinimumItemHeight()));
}

/////////////////////////////////////////////////////////////////////////////
// Check state

void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    ASSERT(nStyle == 0 || nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE ||
           nStyle == BS_3STATE);
    m_nStyle = nStyle;
}

UINT CCheckListBox::GetCheckStyle()
{
    return m_nStyle;
}

// The raw item data is 0 (no state kept yet: unchecked, enabled, no user data) or the
// address of the item's AFX_CHECK_DATA.
AFX_CHECK_DATA* CCheckListBox::GetCheckData(int nIndex, BOOL bCreate)
{
    // Sending LB_GETITEMDATA in the normal way would reach OnLBGetItemData and return the caller's
    // value, so the default procedure is asked for the raw one.
    LRESULT lRaw = CWnd::DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    if (lRaw == LB_ERR)
        return NULL;
    AFX_CHECK_DATA* pState = reinterpret_cast<AFX_CHECK_DATA*>(lRaw);
    if (pState == NULL && bCreate)
    {
        // The new block repeats the defaults that a raw value of 0 stands for, so creating it does
        // not change how the item looks or behaves.
        pState = new AFX_CHECK_DATA{0, TRUE, 0};
        if (CWnd::DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pState)) == LB_ERR)
        {
            // The list box did not take the address, so no WM_DELETEITEM would ever free this
            // block.
            delete pState;
            return NULL;
        }
    }
    return pState;
}

DWORD_PTR CCheckListBox::UserData(DWORD_PTR dwRaw) const
{
    // Both values mean there is no block to read: 0 for an item without state, LB_ERR for a failed
    // query.
    if (dwRaw == 0 || dwRaw == static_cast<DWORD_PTR>(LB_ERR))
        return 0;
    return reinterpret_cast<AFX_CHECK_DATA*>(dwRaw)->m_dwUserData;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    ASSERT(nCheck >= 0 && nCheck <= 2);
    AFX_CHECK_DATA* pState = GetCheckData(nIndex, TRUE);
    if (pState == NULL)
        return;
    pState->m_nCheck = nCheck;
    // Only the box changes with the check state, so the text is not redrawn; Enable redraws the
    // whole item because the text colour changes too.
    InvalidateCheck(nIndex);
}

int CCheckListBox::GetCheck(int nIndex)
{
    // Reading does not create a block; an item without one counts as unchecked, and IsEnabled
    // likewise reports it as enabled.
    AFX_CHECK_DATA* pState = GetCheckData(nIndex, FALSE);
    return pState != NULL ? pState->m_nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    AFX_CHECK_DATA* pState = GetCheckData(nIndex, TRUE);
    if (pState == NULL)
        return;
    pState->m_bEnabled = bEnabled;
    InvalidateItem(nIndex);
}

BOOL CCheckListBox::IsEnabled(int nIndex)
{
    AFX_CHECK_DATA* pState = GetCheckData(nIndex, FALSE);
    return pState != NULL ? pState->m_bEnabled : TRUE;
}

void CCheckListBox::SetSelectionCheck(int nCheck)
{
    // A single-selection list answers LB_ERR, which is negative, so it leaves here just like an
    // empty selection.
    int nSelCount = GetSelCount();
    if (nSelCount <= 0)
        return;
    std::vector<int> items(static_cast<size_t>(nSelCount));
    // The count is taken again from the call that fills the array; a failure gives a negative
    // count and the loop does not run.
    nSelCount = GetSelItems(nSelCount, items.data());
    for (int i = 0; i < nSelCount; ++i)
    {
        if (IsEnabled(items[static_cast<size_t>(i)]))
            SetCheck(items[static_cast<size_t>(i)], nCheck);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Geometry and drawing

int CCheckListBox::CheckBoxSize() const
{
    return 13;
}

CRect CCheckListBox::CheckBoxRect(const RECT& rectItem)
{
    int cx = CheckBoxSize();
    // Centres the box vertically and keeps it at the item's top when the item is lower than the
    // box. For an item at left 0, top 20, bottom 40 the offset is (20 - 13) / 2 = 3, so the box
    // spans 1 to 14 across and 23 to 36 down.
    int top = rectItem.top + std::max(0, static_cast<int>(rectItem.bottom - rectItem.top - cx) / 2);
    CRect rectBox(rectItem.left + 1, top, rectItem.left + 1 + cx, top + cx);
    return OnGetCheckPosition(CRect(rectItem), rectBox);
}

// A derived class can move the box here. Drawing, invalidating and hit testing all obtain the
// rectangle through CheckBoxRect, so they follow the change together.
CRect CCheckListBox::OnGetCheckPosition(CRect /*rectItem*/, CRect rectCheckBox)
{
    return rectCheckBox;
}

int CCheckListBox::CalcMinimumItemHeight()
{
    // The box needs 13 + 2 = 15 pixels. With strings, a text height of 16 raises the result to 16,
    // while one of 12 leaves it at 15. The measured height is also kept in m_cyText, which
    // DrawItem uses to centre the text.
    int nResult = CheckBoxSize() + 2;
    if ((GetStyle() & (LBS_HASSTRINGS | LBS_OWNERDRAWFIXED)) == (LBS_HASSTRINGS | LBS_OWNERDRAWFIXED) ||
        (GetStyle() & LBS_HASSTRINGS))
    {
        HDC hdc = ::GetDC(m_hWnd);
        HGDIOBJ hOld = NULL;
        // A window DC does not start with the control's font, so that font is selected before
        // measuring; a NULL answer means the control uses the system font, which the DC already
        // has.
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
        if (hFont != NULL)
            hOld = ::SelectObject(hdc, hFont);
        TEXTMETRIC tm;
        if (::GetTextMetrics(hdc, &tm))
            m_cyText = tm.tmHeight;
        if (hOld != NULL)
            ::SelectObject(hdc, hOld);
        ::ReleaseDC(m_hWnd, hdc);
        nResult = std::max(nResult, m_cyText);
    }
    return nResult;
}

void CCheckListBox::InvalidateItem(int nIndex)
{
    CRect rect;
    if (GetItemRect(nIndex, &rect) != LB_ERR)
        InvalidateRect(&rect, FALSE);
}

void CCheckListBox::InvalidateCheck(int nIndex)
{
    CRect rect;
    if (GetItemRect(nIndex, &rect) != LB_ERR)
    {
        CRect rectBox = CheckBoxRect(rect);
        InvalidateRect(&rectBox, FALSE);
    }
}

// Index of the item under the point; bInCheck when the point is on its check box.
int CCheckListBox::CheckFromPoint(CPoint point, BOOL& bInCheck)
{
    bInCheck = FALSE;
    BOOL bOutside = TRUE;
    int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
    // A point in the empty area below the last item still yields the nearest index, so bOutside
    // has to be tested as well as the range.
    if (bOutside || nIndex < 0 || nIndex >= GetCount())
        return -1;
    CRect rectItem;
    if (GetItemRect(nIndex, &rectItem) == LB_ERR)
        return -1;
    CRect rectBox = CheckBoxRect(rectItem);
    // The whole strip left of the text counts as the box.
    bInCheck = point.x >= rectItem.left && point.x < rectBox.right + 2 && point.y >= rectItem.top &&
               point.y < rectItem.bottom;
    return nIndex;
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Works on a copy, since the item data and rectangle are changed for DrawItem while the
    // system's structure stays as it was.
    DRAWITEMSTRUCT dis = *lpDIS;
    int nCheck = 0;
    BOOL bEnabled = TRUE;
    // An itemID of -1 means an empty list that is drawing just its focus; there is no state to
    // look up.
    if (static_cast<int>(dis.itemID) >= 0)
    {
        DWORD_PTR dwRaw = dis.itemData;
        // A 0 in the request is checked against the list box before the item is taken to have no
        // state.
        if (dwRaw == 0)
            dwRaw = static_cast<DWORD_PTR>(CWnd::DefWindowProc(LB_GETITEMDATA, dis.itemID, 0));
        if (dwRaw != 0 && dwRaw != static_cast<DWORD_PTR>(LB_ERR))
        {
            const AFX_CHECK_DATA* pState = reinterpret_cast<const AFX_CHECK_DATA*>(dwRaw);
            nCheck = pState->m_nCheck;
            bEnabled = pState->m_bEnabled;
        }
        // DrawItem, which a derived class may override, receives the caller's value and not the
        // block address.
        dis.itemData = UserData(dwRaw);
    }

    CRect rectBox = CheckBoxRect(dis.rcItem);
    if (static_cast<int>(dis.itemID) >= 0 && (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        HDC hdc = dis.hDC;
        // Strip behind the box in the window colour
        RECT rectStrip = dis.rcItem;
        rectStrip.right = rectBox.right + 2;
        ::FillRect(hdc, &rectStrip, ::GetSysColorBrush(COLOR_WINDOW));

        // The box: a sunken frame filled with the window colour (grey when disabled or
        // indeterminate), the mark drawn as a thick polyline.
        BOOL bActive = bEnabled && ::IsWindowEnabled(m_hWnd);
        RECT rc = rectBox;
        ::FillRect(hdc, &rc, ::GetSysColorBrush(bActive && nCheck != 2 ? COLOR_WINDOW : COLOR_BTNFACE));
        ::DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT);
        if (nCheck != 0)
        {
            COLORREF clrMark = ::GetSysColor(bActive ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            // The indeterminate state has the same tick shape as the checked one; the shadow
            // colour and the grey filling tell them apart.
            if (nCheck == 2)
                clrMark = ::GetSysColor(COLOR_BTNSHADOW);
            HPEN hPen = ::CreatePen(PS_SOLID, 1, clrMark);
            HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
            int x = rc.left + 3, y = rc.top + 5;
            for (int i = 0; i < 3; ++i)
            {
                // A tick: down-right for 2 pixels, then up-right for 4.
                POINT pts[3] = { { x, y + i }, { x + 2, y + 2 + i }, { x + 7, y - 3 + i } };
                ::Polyline(hdc, pts, 3);
            }
            ::SelectObject(hdc, hOldPen);
            ::DeleteObject(hPen);
        }
    }

    // What remains for DrawItem starts 2 pixels right of the box, so the text, its background and
    // the focus rectangle stay clear of the strip painted above.
    dis.rcItem.left = rectBox.right + 2;
    DrawItem(&dis);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!(GetStyle() & LBS_HASSTRINGS))
        return;   // without strings the derived class draws
    HDC hdc = lpDIS->hDC;
    if (static_cast<int>(lpDIS->itemID) >= 0 && (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        BOOL bDisabled = !::IsWindowEnabled(m_hWnd) || !IsEnabled(static_cast<int>(lpDIS->itemID));
        COLORREF clrText = bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : ::GetSysColor(COLOR_WINDOWTEXT);
        COLORREF clrBk = ::GetSysColor(COLOR_WINDOW);
        // A disabled item keeps the plain background even when selected, so the highlight appears
        // only on items that can be used.
        if (!bDisabled && (lpDIS->itemState & ODS_SELECTED))
        {
            clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            clrBk = ::GetSysColor(COLOR_HIGHLIGHT);
        }
        COLORREF clrOldText = ::SetTextColor(hdc, clrText);
        COLORREF clrOldBk = ::SetBkColor(hdc, clrBk);
        // Zero means the text has not been measured yet; the call is made for its effect on
        // m_cyText, not for its result.
        if (m_cyText == 0)
            CalcMinimumItemHeight();
        CString strText;
        GetText(static_cast<int>(lpDIS->itemID), strText);
        int cyItem = lpDIS->rcItem.bottom - lpDIS->rcItem.top;
        ::ExtTextOut(hdc, lpDIS->rcItem.left + 1, lpDIS->rcItem.top + std::max(0, (cyItem - m_cyText) / 2),
                     ETO_OPAQUE | ETO_CLIPPED, &lpDIS->rcItem, strText, static_cast<UINT>(strText.GetLength()), NULL);
        ::SetTextColor(hdc, clrOldText);
        ::SetBkColor(hdc, clrOldBk);
    }
    // Drawing a focus rectangle is an XOR operation, so the same call shows it when focus arrives
    // and removes it when focus leaves.
    if (lpDIS->itemAction & ODA_FOCUS)
        ::DrawFocusRect(hdc, &lpDIS->rcItem);
}

void CCheckListBox::PreMeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    MEASUREITEMSTRUCT mis = *lpMIS;
    if (static_cast<int>(mis.itemID) >= 0)
        mis.itemData = UserData(mis.itemData);
    MeasureItem(&mis);
    // Whatever an overriding MeasureItem answers, the item is never made lower than the check box
    // and text need.
    lpMIS->itemHeight = std::max(mis.itemHeight, static_cast<UINT>(CalcMinimumItemHeight()));
    lpMIS->itemWidth = mis.itemWidth;
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = static_cast<UINT>(CalcMinimumItemHeight());
}

int CCheckListBox::PreCompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    COMPAREITEMSTRUCT cis = *lpCIS;
    // Sorting compares the callers' values. An item being added without strings already carries
    // its wrapped block at this point, so it is translated like the stored one.
    cis.itemData1 = UserData(cis.itemData1);
    cis.itemData2 = UserData(cis.itemData2);
    return CompareItem(&cis);
}

void CCheckListBox::PreDeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    DELETEITEMSTRUCT dis = *lpDIS;
    if (dis.itemData == 0)
    {
        LRESULT lRaw = CWnd::DefWindowProc(LB_GETITEMDATA, dis.itemID, 0);
        if (lRaw != LB_ERR)
            dis.itemData = static_cast<ULONG_PTR>(lRaw);
    }
    if (dis.itemData != 0 && dis.itemData != static_cast<ULONG_PTR>(LB_ERR))
    {
        AFX_CHECK_DATA* pState = reinterpret_cast<AFX_CHECK_DATA*>(dis.itemData);
        // The caller's value is copied out before the block is freed, because DeleteItem still has
        // to receive it.
        dis.itemData = pState->m_dwUserData;
        delete pState;
    }
    else
    {
        dis.itemData = 0;
    }
    DeleteItem(&dis);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The four owner-draw messages are answered here; TRUE is the reply except for WM_COMPAREITEM,
    // whose reply is the sort order.
    LRESULT lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        PreDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        PreMeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        lResult = PreCompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        PreDeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    }
    return AfxChildNotifyResult(pResult, lResult);
}

/////////////////////////////////////////////////////////////////////////////
// Input

// The user toggled item nIndex: next state in the style's cycle, for all selected items
// of a multiple-selection list when the item is one of them; the parent is told.
void CCheckListBox::ToggleFromUser(int nIndex)
{
    // Two-state styles go 0, 1, 0 and BS_AUTO3STATE goes 0, 1, 2, 0. A two-state item set to 2 by
    // code is first treated as 1, so its next state is (1 + 1) % 2 = 0.
    int nModulo = (m_nStyle == BS_AUTO3STATE) ? 3 : 2;
    int nCheck = GetCheck(nIndex);
    nCheck = (nCheck == nModulo) ? nCheck - 1 : nCheck;
    int nNewCheck = (nCheck + 1) % nModulo;
    // The new state comes from the clicked item alone and is given to all enabled selected items,
    // so a mixed selection ends up uniform.
    if ((GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) && GetSel(nIndex) > 0)
        SetSelectionCheck(nNewCheck);
    else
        SetCheck(nIndex, nNewCheck);
    ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    if (nIndex >= 0 && !IsEnabled(nIndex))
        return;   // disabled items take no clicks
    // BS_CHECKBOX and BS_3STATE leave toggling to the program, so a click on the box then acts as
    // an ordinary click on the item.
    if (nIndex >= 0 && bInCheck && m_nStyle != BS_CHECKBOX && m_nStyle != BS_3STATE)
    {
        ToggleFromUser(nIndex);
        // A click on the box of a selected item of a multiple-selection list keeps the
        // selection as it is.
        if ((GetStyle() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) && GetSel(nIndex) > 0)
            return;
    }
    // Other clicks still go to the list box, including one on the box of an unselected item, which
    // is thus toggled and then selected.
    CListBox::OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    if (nIndex >= 0 && bInCheck)
    {
        // The second click of a double click on the box toggles again.
        OnLButtonDown(nFlags, point);
        return;
    }
    CListBox::OnLButtonDblClk(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE && m_nStyle != BS_CHECKBOX && m_nStyle != BS_3STATE)
    {
        int nIndex = GetCaretIndex();
        if (nIndex != LB_ERR && nIndex < GetCount())
        {
            // Only LBS_MULTIPLESEL lists take this branch. In an extended-selection list Space
            // goes through ToggleFromUser and leaves the selection alone.
            if (GetStyle() & LBS_MULTIPLESEL)
            {
                // Space selects in such a list: toggle the check of a selected item, then
                // let the selection change.
                if (IsEnabled(nIndex))
                {
                    BOOL bSelected = GetSel(nIndex) > 0;
                    // The first Space on an unselected item only selects it; the second toggles
                    // its check and deselects it.
                    if (bSelected)
                    {
                        int nModulo = (m_nStyle == BS_AUTO3STATE) ? 3 : 2;
                        int nCheck = GetCheck(nIndex);
                        nCheck = (nCheck == nModulo) ? nCheck - 1 : nCheck;
                        SetCheck(nIndex, (nCheck + 1) % nModulo);
                        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                                      reinterpret_cast<LPARAM>(m_hWnd));
                    }
                    SetSel(nIndex, !bSelected);
                }
                else
                {
                    SetSel(nIndex, FALSE);
                }
                // The selection is already updated; passing the key on would let the list box
                // switch it a second time.
                return;
            }
            if (IsEnabled(nIndex))
                ToggleFromUser(nIndex);
            return;
        }
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

/////////////////////////////////////////////////////////////////////////////
// List box messages that carry item data

LRESULT CCheckListBox::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The new font must be in place first, because CalcMinimumItemHeight asks the control for its
    // font to work out the item height.
    LRESULT lResult = CWnd::DefWindowProc(WM_SETFONT, wParam, lParam);
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)) == (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        SetItemHeight(0, static_cast<UINT>(CalcMinimumItemHeight()));
    return lResult;
}

LRESULT CCheckListBox::OnLBGetItemData(WPARAM wParam, LPARAM)
{
    LRESULT lRaw = CWnd::DefWindowProc(LB_GETITEMDATA, wParam, 0);
    if (lRaw == LB_ERR)
        return LB_ERR;
    return static_cast<LRESULT>(UserData(static_cast<DWORD_PTR>(lRaw)));
}

LRESULT CCheckListBox::OnLBSetItemData(WPARAM wParam, LPARAM lParam)
{
    // A block is created if the item has none, so that the caller's value can sit beside the
    // default check state.
    AFX_CHECK_DATA* pState = GetCheckData(static_cast<int>(wParam), TRUE);
    if (pState == NULL)
        return LB_ERR;
    pState->m_dwUserData = static_cast<DWORD_PTR>(lParam);
    return TRUE;
}

namespace {

// LB_ADDSTRING or LB_INSERTSTRING. Without LBS_HASSTRINGS the "string" is the caller's item
// data: it is wrapped, and the wrapper freed again when the list box refuses the item.
LRESULT AddCheckItem(CCheckListBox* pBox, UINT message, WPARAM wParam, LPARAM lParam)
{
    // With strings, lParam is text and passes unchanged; the state block is then created when a
    // check, an enabled flag or a user value is first set.
    if (pBox->GetStyle() & LBS_HASSTRINGS)
        return pBox->CWnd::DefWindowProc(message, wParam, lParam);
    AFX_CHECK_DATA* pState = new AFX_CHECK_DATA{0, TRUE, static_cast<DWORD_PTR>(lParam)};
    LRESULT lResult = pBox->CWnd::DefWindowProc(message, wParam, reinterpret_cast<LPARAM>(pState));
    // LB_ERR and LB_ERRSPACE are both negative; a valid index, 0 included, means the list box now
    // holds the block until WM_DELETEITEM.
    if (lResult < 0)
        delete pState;
    return lResult;
}

} // namespace

LRESULT CCheckListBox::OnLBAddString(WPARAM wParam, LPARAM lParam)
{
    return AddCheckItem(this, LB_ADDSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBInsertString(WPARAM wParam, LPARAM lParam)
{
    return AddCheckItem(this, LB_INSERTSTRING, wParam, lParam);
}

LRESULT CCheckListBox::OnLBFindString(WPARAM wParam, LPARAM lParam)
{
    if (GetStyle() & LBS_HASSTRINGS)
        return CWnd::DefWindowProc(LB_FINDSTRING, wParam, lParam);
    // Item data compared for equality, searching after wParam and wrapping around.
    int nCount = GetCount();
    int nStart = static_cast<int>(wParam);
    for (int n = 0; n < nCount; ++n)
    {
        // With 3 items and a start of 1 the order is 2, 0, 1, so the start item comes last. A
        // start of -1 gives 0, 1, 2. The remainder can be negative for lower starts, hence the
        // correction that follows.
        int i = (nStart + 1 + n) % nCount;
        if (i < 0)
            i += nCount;
        LRESULT lRaw = CWnd::DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (lRaw != LB_ERR && UserData(static_cast<DWORD_PTR>(lRaw)) == static_cast<DWORD_PTR>(lParam))
            return i;
    }
    return LB_ERR;
}
