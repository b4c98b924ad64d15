/*
 * Implements the symbol entry box of a toolbar: an edit with a resizable drop-down of recent
 * symbols and their names. Typing refills the list with the entries that match the text, while a
 * click or an arrow key offers all of them. The list is a popup window owned by the frame, with
 * its own frame and a grip at the bottom edge, and its dragged height is kept in the profile.
 * Edit, list and box share the composing and resizing flags, so an input method's keys and a drag
 * of the edge do not close the list or carry out the entry.
 */
#include "SymbolComboBox.h"

#include "QuoteDataMgr.h"
#include "RecentSymbols.h"
#include "SymbolEditBox.h"
#include "XTPCommandBar.h"
#include "XTPPaintManager.h"
#include "ovSymbol.h"

#include <imm.h>

IMPLEMENT_DYNCREATE(CSymbolComboBox, CXTPControlComboBox)
IMPLEMENT_DYNCREATE(CSymbolComboBoxList, CXTPControlComboBoxList)
IMPLEMENT_DYNAMIC(CSymbolComboEditCtrl, CXTPControlComboBoxEditCtrl)

namespace {
// Least number of rows for a list opened without a known height, however few symbols there are.
const int kMinRows = 10;
// Height in pixels of the grip strip that DrawFrame paints inside the bottom border.
const int kStrip = 5;
// Width before the name column.
const char kCodeColumn[] = "XXXXXXXXXXX.XX";

// The kit colours the list's frame uses: 20 and 38 the grip dots, 43 the frame, 45 the text of
// a highlighted row, 55 the grip strip.
COLORREF KitColor(int nIndex)
{
    switch (nIndex)
    {
    case 20: return ::GetSysColor(COLOR_3DSHADOW);
    case 38: return ::GetSysColor(COLOR_3DHILIGHT);
    case 43: return ::GetSysColor(COLOR_3DDKSHADOW);
    case 45: return ::GetSysColor(COLOR_BTNTEXT);
    case 55: return ::GetSysColor(COLOR_BTNFACE);
    }
    // An index not listed above gets the window colour.
    return ::GetSysColor(COLOR_WINDOW);
}

void FillSolid(HDC hDC, const CRect& rc, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}
}

/////////////////////////////////////////////////////////////////////////////
// CSymbolComboBoxList

BEGIN_MESSAGE_MAP(CSymbolComboBoxList, CXTPControlComboBoxList)
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CSymbolComboBoxList::CSymbolComboBoxList() = default;

CSymbolComboBoxList::CSymbolComboBoxList(CWnd* pOwner) : m_pOwnerWnd(pOwner)
{
}

// Makes the list box once; later calls find the window and return. Without a valid owner window
// the kit's own creation is used. LBS_HASSTRINGS lets DrawItem read the row's text back although
// the rows are owner drawn.
BOOL CSymbolComboBoxList::CreateListBox()
{
    if (m_hWnd != NULL)
        return TRUE;
    if (m_pOwnerWnd == nullptr || m_pOwnerWnd->GetSafeHwnd() == NULL)
        return CXTPControlComboBoxList::CreateListBox();
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_STATICEDGE, "LISTBOX", "",
                  WS_CHILD | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | WS_THICKFRAME | LBS_NOTIFY |
                      LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                  CRect(0, 0, 0, 0), m_pOwnerWnd, 0))
        return FALSE;
    // a popup owned by the frame, no longer its child
    ::SetParent(m_hWnd, NULL);
    // SetParent leaves the styles as they are, so child is changed to popup by hand. The next call
    // then sets the frame as owner, which keeps the list above the frame and destroys it together
    // with it.
    ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)m_pOwnerWnd->m_hWnd);
    return TRUE;
}

// Opens the list under the box. The window's height is read before PreparePopup runs, so the size
// from the last time it was open can be used again.
BOOL CSymbolComboBoxList::Popup(CXTPControlComboBox* pControl)
{
    CRect rcWindow;
    if (m_hWnd != NULL)
        GetWindowRect(&rcWindow);
    if (!PreparePopup(pControl))
        return FALSE;
    // rows as high as the regular font
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, XTPPaintManager()->GetRegularFont()->GetSafeHandle());
    // A row is two pixels higher than the font: a font height of 14 gives 16.
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    ::SendMessage(m_hWnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(tm.tmHeight + 2, 0));

    int cy = 0;
    // The height comes from the first source that has one: the window as already sized in this
    // run, then the profile, then the number of symbols.
    if (m_bSized && rcWindow.Height() > 0)
        cy = rcWindow.Height();
    else
    {
        const int nStored = LoadSymbolWindowHeight();
        // -1 means nothing is stored; values outside 0 to 65535 are ignored as well.
        if (nStored >= 0 && nStored <= 65535)
            cy = nStored;
        else
        {
            CRecentSymbolList* pList = GetRecentSymbols().GetList();
            int n = 0;
            for (int i = 0; pList != NULL && i < pList->GetSize(); i++)
                n += (*pList)[i].IsEmpty() ? 0 : 1;
            // With a limit of 20, 25 symbols give 20 rows and 6 symbols give 10. The minimum is
            // applied last, so a limit of 5 still gives 10 rows.
            if (n > pControl->GetMaxVisibleItems())
                n = pControl->GetMaxVisibleItems();
            if (n < kMinRows)
                n = kMinRows;
            cy = RowsHeight(n);
        }
        // From now on the window's own height counts, and the profile is not read again by this
        // list.
        m_bSized = TRUE;
    }
    // Without a drop-down width of its own the list is as wide as the box.
    const int cx = pControl->GetDropDownWidth() > 0 ? pControl->GetDropDownWidth() : pControl->GetRect().Width();
    PlaceBelow(cx, cy);
    return TRUE;
}

void CSymbolComboBoxList::SetTrackingMode(BOOL bMode)
{
    CXTPControlComboBoxList::SetTrackingMode(bMode);
    // A resize flag left set after the list closes would make the edit treat a later loss of focus
    // as a drag.
    if (!bMode)
        m_bResizing = FALSE;
}

// Handles keys while the list is open. FALSE leaves the key to others, TRUE ends it here. Keys not
// named in the switch go to NavigateKey.
BOOL CSymbolComboBoxList::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CSymbolComboBox* pControl = dynamic_cast<CSymbolComboBox*>(m_pControl);
    if (pControl == nullptr)
        return CXTPControlComboBoxList::OnHookKeyDown(nChar, lParam);
    switch (nChar)
    {
    case VK_ESCAPE:
        // With the focus in the box, Escape is left to the box, whose own handler closes the list,
        // restores the text and returns to the frame.
        if (pControl->IsFocused())
            return FALSE;
        return CXTPControlComboBoxList::OnHookKeyDown(nChar, lParam);
    case VK_TAB:
        return FALSE;
    case VK_RETURN:
        // During composition Enter belongs to the input method, which uses it to accept the
        // characters.
        if (pControl->IsComposing())
            return FALSE;
        // The qualified call goes straight to the kit's Enter handling, past CSymbolComboBox's
        // override and its focus test.
        pControl->CXTPControlComboBox::OnHookKeyDown(VK_RETURN, lParam);
        return TRUE;
    }
    return NavigateKey(nChar);
}

void CSymbolComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An item number of -1 is sent for an empty list box; there is no row to draw then.
    if (lpDIS == NULL || (int)lpDIS->itemID < 0)
        return;
    HDC hDC = lpDIS->hDC;
    CRect rc = lpDIS->rcItem;
    // The DC belongs to the list box, so its colours and mode are put back at the end.
    const COLORREF crOldText = ::GetTextColor(hDC);
    const COLORREF crOldBack = ::GetBkColor(hDC);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    if (lpDIS->itemState & ODS_SELECTED)
    {
        FillSolid(hDC, rc, XTPPaintManager()->GetHighlightColor());
        HBRUSH hFrame = ::CreateSolidBrush(KitColor(43));
        ::FrameRect(hDC, &rc, hFrame);
        ::DeleteObject(hFrame);
        ::SetTextColor(hDC, KitColor(45));
    }
    else
    {
        FillSolid(hDC, rc, crOldBack);
    }
    CString strEntry;
    // LB_GETTEXTLEN gives -1 for a bad index, so the test for more than 0 also keeps GetBuffer
    // from a wrong length.
    const int nLen = (int)::SendMessage(m_hWnd, LB_GETTEXTLEN, lpDIS->itemID, 0);
    if (nLen > 0)
    {
        ::SendMessage(m_hWnd, LB_GETTEXT, lpDIS->itemID, (LPARAM)strEntry.GetBuffer(nLen + 1));
        strEntry.ReleaseBuffer(nLen);
    }
    CRect rcText = rc;
    rcText.left += 3;
    ::DrawText(hDC, strEntry, strEntry.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    CString strName;
    // The name is drawn in a second column, in blue on selected rows too. A symbol without a known
    // name shows its code alone.
    if (CSymbolComboBox::LookUpEntryName(strEntry, strName))
    {
        // The column starts at the width of the sample text in the DC's current font, plus the
        // same 3-pixel margin as the code, so the names line up in all rows.
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, kCodeColumn, (int)strlen(kCodeColumn), &size);
        CRect rcName = rc;
        rcName.left += 3 + size.cx;
        ::SetTextColor(hDC, RGB(0, 0, 255));
        ::DrawText(hDC, strName, strName.GetLength(), &rcName, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SetTextColor(hDC, crOldText);
    ::SetBkColor(hDC, crOldBack);
    ::SetBkMode(hDC, nOldMode);
}

LRESULT CSymbolComboBoxList::OnNcHitTest(CPoint point)
{
    return BottomEdgeOnly(CWnd::OnNcHitTest(point));
}

// Turns the sizing hits of the sides, top and corners into HTBORDER, which Windows does not size
// by. HTBOTTOM is not listed and passes through, so only the height can be dragged.
LRESULT CSymbolComboBoxList::BottomEdgeOnly(LRESULT lHit)
{
    switch (lHit)
    {
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        return HTBORDER;
    }
    return lHit;
}

void CSymbolComboBoxList::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    const int cxSize = ::GetSystemMetrics(SM_CXSIZEFRAME), cxFixed = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    const int cySize = ::GetSystemMetrics(SM_CYSIZEFRAME), cyFixed = ::GetSystemMetrics(SM_CYFIXEDFRAME);
    // After the base call this is the client rectangle, and it is adjusted to the thinner frame
    // drawn here. With a sizing frame of 4 and a fixed frame of 3, left, right and top each move
    // out by 2, while the bottom moves by 4 - 3 - 4 = -3, that is up by 3, which leaves room for
    // the grip strip.
    RECT& rc = lpncsp->rgrc[0];
    rc.left -= cxSize + 1 - cxFixed;
    rc.right += cxSize + 1 - cxFixed;
    rc.top -= cySize - cyFixed + 1;
    rc.bottom += cySize - cyFixed - 4;
}

// Draws in window coordinates, with 0,0 at the window's corner, so it needs a window DC and not a
// client DC.
void CSymbolComboBoxList::DrawFrame(CDC* pDC)
{
    HDC hDC = pDC->GetSafeHdc();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rc(0, 0, rcWindow.Width(), rcWindow.Height());
    HBRUSH hFrame = ::CreateSolidBrush(KitColor(43));
    ::FrameRect(hDC, &rc, hFrame);
    ::DeleteObject(hFrame);
    CRect rcStrip(rc.left + 1, rc.bottom - 1 - kStrip, rc.right - 1, rc.bottom - 1);
    FillSolid(hDC, rcStrip, KitColor(55));
    const int xCentre = rc.Width() / 2;
    // Half the length of the row of dots. A list 200 wide has its centre at 100 and dots from 68
    // to 132. One 60 wide has its centre at 30 and uses 20, so the dots run from 10 to 50 and stay
    // clear of the edges. Under 20 wide the value is negative and the loop draws nothing.
    const int nHalf = xCentre <= 42 ? xCentre - 10 : 32;
    const int y = rcStrip.top + (kStrip - 2) / 2 + 1;
    for (int x = xCentre - nHalf; x <= xCentre + nHalf; x += 4)
    {
        // Each dot is a dark square with a light one over it, one pixel up and left, so a dark
        // edge remains as its shadow.
        FillSolid(hDC, CRect(x, y, x + 2, y + 2), KitColor(20));
        FillSolid(hDC, CRect(x - 1, y - 1, x + 1, y + 1), KitColor(38));
    }
}

void CSymbolComboBoxList::OnNcPaint()
{
    // The default painting draws the scroll bar and the standard border; the list's own frame has
    // to come after it or it would be painted over.
    Default();
    CWindowDC dc(this);
    DrawFrame(&dc);
}

void CSymbolComboBoxList::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Set before the base call, because the default handling runs the whole sizing loop inside it
    // and returns only when the drag is over. The loss of focus and the end of sizing are handled
    // during that call and read the flag.
    if (nHitTest == HTBOTTOM)
        m_bResizing = TRUE;
    CWnd::OnNcLButtonDown(nHitTest, point);
}

void CSymbolComboBoxList::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    m_bResizing = FALSE;
    CWnd::OnNcLButtonUp(nHitTest, point);
}

LRESULT CSymbolComboBoxList::OnExitSizeMove(WPARAM, LPARAM)
{
    // the height the user dragged is kept for the next run
    if (m_bResizing)
    {
        CRect rc;
        GetWindowRect(&rc);
        SaveSymbolWindowHeight(rc.Height());
    }
    m_bResizing = FALSE;
    return Default();
}

/////////////////////////////////////////////////////////////////////////////
// CSymbolComboEditCtrl

LRESULT CSymbolComboEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS)
    {
        // With the kit's plain list the cast gives null, and the loss of focus takes its normal
        // way.
        CSymbolComboBoxList* pList = m_pControl != nullptr ? dynamic_cast<CSymbolComboBoxList*>(m_pControl->GetComboBoxList()) : nullptr;
        if (pList != nullptr && pList->IsResizing())
        {
            // the user drags the list's edge: keep its height and the focus
            pList->SetResizing(FALSE);
            CRect rc;
            pList->GetWindowRect(&rc);
            SaveSymbolWindowHeight(rc.Height());
            pList->Invalidate();
            SetFocus();
            // Returning here keeps the message from the base class, which would otherwise handle
            // the edit as left.
            return 0;
        }
    }
    // The composing flag is updated before the base handles the message, so code the base calls
    // from there already sees the right state.
    NoteSymbolComposition(message, m_bComposing);
    LRESULT lResult = CXTPControlComboBoxEditCtrl::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE)
        SetSymbolEditMargin(m_hWnd);
    else if (message == WM_SETFOCUS)
    {
        // Done after the base has handled the focus, so the caret at the end of the text replaces
        // any selection made there.
        const int nLen = GetWindowTextLength();
        SetSel(nLen, nLen);
        ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
    }
    return lResult;
}

/////////////////////////////////////////////////////////////////////////////
// CSymbolComboBox

CSymbolComboBox::CSymbolComboBox()
{
    SetDropDownListStyle(FALSE);
}

CSymbolComboBox::CSymbolComboBox(CWnd* pOwner)
{
    SetDropDownListStyle(FALSE);
    SetOwnerWindow(pOwner);
}

// Gives the box a new list made for this owner. With a null owner it is the kit's plain list, for
// which GetOwnerWindow returns null.
void CSymbolComboBox::SetOwnerWindow(CWnd* pOwner)
{
    SetComboBoxList(pOwner != nullptr ? new CSymbolComboBoxList(pOwner) : new CXTPControlComboBoxList);
}

CWnd* CSymbolComboBox::GetOwnerWindow() const
{
    CSymbolComboBoxList* pList = dynamic_cast<CSymbolComboBoxList*>(m_pList);
    return pList != nullptr ? pList->GetOwnerWindow() : nullptr;
}

// Splits the entry at its first dot and asks for the title: "2330.TW" is looked up as "2330" and
// "TW". Without a dot, with nothing before it or without a quote-data manager the result is FALSE.
BOOL CSymbolComboBox::LookUpEntryName(const CString& strEntry, CString& strName)
{
    const int nDot = strEntry.Find('.');
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (nDot <= 0 || pQuotes == NULL)
        return FALSE;
    return pQuotes->LookUpSymbolString(OVSYM_FIELD_TITLE, strEntry.Left(nDot), strEntry.Mid(nDot + 1), strName);
}

// Builds the text the filter is searched in: the code without its first dot, followed by the name
// if there is one. "2330.TW" becomes "2330TW台積電", so typing part of the code or of the name finds
// it.
CString CSymbolComboBox::MatchKey(const CString& strEntry)
{
    const int nDot = strEntry.Find('.');
    if (nDot <= 0)
        return strEntry;
    CString strKey = strEntry.Left(nDot) + strEntry.Mid(nDot + 1);
    CString strName;
    if (LookUpEntryName(strEntry, strName))
        strKey += strName;
    return strKey;
}

// Refills the list with the recent symbols that contain the filter anywhere; NULL or an empty
// filter takes all of them. Case and dots do not matter: "30.t" becomes "30T", which is found in
// "2330TW".
void CSymbolComboBox::FillDropList(LPCTSTR pszFilter)
{
    ResetContent();
    CRecentSymbolList* pList = GetRecentSymbols().GetList();
    if (pList == NULL)
        return;
    CString strFilter = pszFilter != NULL ? pszFilter : "";
    strFilter.MakeUpper();
    strFilter.Remove('.');
    for (int i = 0; i < pList->GetSize(); i++)
    {
        const CString strEntry = (*pList)[i];
        if (strEntry.IsEmpty())
            continue;
        if (!strFilter.IsEmpty())
        {
            CString strKey = MatchKey(strEntry);
            strKey.MakeUpper();
            if (strKey.Find(strFilter) < 0)
                continue;
        }
        AddString(strEntry);
    }
}

BOOL CSymbolComboBox::IsComposing() const
{
    CSymbolComboEditCtrl* pEdit = dynamic_cast<CSymbolComboEditCtrl*>(m_pEdit);
    return pEdit != nullptr && pEdit->IsComposing();
}

// Called by the kit when the edit is needed. The owner is settled here, since the constructor
// without an owner runs before the box has a bar to take the frame from.
CXTPControlComboBoxEditCtrl* CSymbolComboBox::CreateEditControl()
{
    // put on a bar without an owner: the bar's frame owns the list
    if (GetOwnerWindow() == nullptr && GetParent() != nullptr && GetParent()->GetSafeHwnd() != NULL)
        SetOwnerWindow(GetParent()->GetTopLevelParent());
    return new CSymbolComboEditCtrl;
}

void CSymbolComboBox::OnEditChanged()
{
    CXTPControlComboBox::OnEditChanged();
    // The base has found the text in the list and selected it; refilling now would lose that
    // selection.
    if (GetCurSel() >= 0)
        return;
    CString strText = GetEditText();
    strText.Trim();
    FillDropList(strText);
    // With no match a closed list stays closed instead of opening empty.
    if (GetCount() > 0 && !GetDroppedState())
        ShowDropDown(TRUE);
}

// A keyboard click carries out the entry if the edit has the focus, and otherwise only moves the
// focus there. A mouse click works on the list: it closes one that is open while the edit is
// focused, and in any other case opens it.
void CSymbolComboBox::OnClick(BOOL bKeyboard, CPoint)
{
    if (IsComposing())
        return;
    const BOOL bFocused = m_pEdit != nullptr && m_pEdit->m_hWnd != NULL && ::GetFocus() == m_pEdit->m_hWnd;
    if (bKeyboard)
    {
        if (!m_bEnabled)
            return;
        if (bFocused)
            NotifyExecute(CBN_XTP_EXECUTE);
        else if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
            m_pEdit->SetFocus();
        return;
    }
    if (GetDroppedState() && bFocused)
    {
        ShowDropDown(FALSE);
        return;
    }
    // A click offers every recent symbol, whatever text is in the edit.
    FillDropList("");
    ShowDropDown(TRUE);
}

// Hands the focus back from the bar. A box whose list has no owner uses the top-level window its
// bar is in.
void CSymbolComboBox::LeaveToFrame()
{
    CWnd* pOwner = GetOwnerWindow();
    if (pOwner == nullptr && GetParent() != nullptr && GetParent()->GetSafeHwnd() != NULL)
        pOwner = GetParent()->GetTopLevelParent();
    LeaveBarToFrame(GetParent(), pOwner);
}

BOOL CSymbolComboBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    // The box takes keys only while its edit has the focus; otherwise they go on to the others.
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == NULL || ::GetFocus() != m_pEdit->m_hWnd)
        return FALSE;
    switch (nChar)
    {
    case VK_RETURN:
        if (IsComposing())
            return FALSE;
        return CXTPControlComboBox::OnHookKeyDown(nChar, lParam);
    case VK_ESCAPE:
        // The list is closed before the old text is restored and the focus given up, so it does
        // not stay open over the frame.
        if (GetDroppedState())
            ShowDropDown(FALSE);
        RestoreState();
        m_bFocused = FALSE;
        LeaveToFrame();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // An arrow key acts like a mouse click: it opens the list with all symbols, or closes it
        // if it is open.
        OnClick(FALSE, CPoint(0, 0));
        return TRUE;
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
        if (GetDroppedState())
            ShowDropDown(FALSE);
        // The box is left first and FALSE returned, so the key is not used up here and can still
        // take effect outside the box.
        LeaveToFrame();
        return FALSE;
    }
    return CXTPControlComboBox::OnHookKeyDown(nChar, lParam);
}

void CSymbolComboBox::OnKillFocus(HWND hWndNew)
{
    CXTPControlComboBox::OnKillFocus(hWndNew);
    // Comes after the base has finished with the loss of focus, as the bar being hidden is the one
    // this box sits on.
    HideCommandWindowBar(GetParent());
}
