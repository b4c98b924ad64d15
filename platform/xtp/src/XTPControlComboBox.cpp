// CXTPControlComboBox: items, selection and drop-down state; a drop-down list child in list
// style, else an edit window, a drop button and a list popup.
#include "XTPControlComboBox.h"

#include "XTPCommandBar.h"
#include "XTPControlEdit.h"
#include "XTPPaintManager.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControl)
IMPLEMENT_DYNAMIC(CXTPControlComboBoxEditCtrl, CEdit)
IMPLEMENT_DYNCREATE(CXTPControlComboBoxList, CWnd)

namespace {
// Width in pixels taken from the right end of the control for the drop button; the edit window
// gets the rest.
const int kDropButton = 16;

// The drop button beside the edit window: paints a down arrow, a press clicks the control.
class CComboDropButton : public CWnd
{
public:
    // The control pointer is borrowed. The control deletes this button in DestroyComboWindow, so
    // the pointer outlives its use here.
    explicit CComboDropButton(CXTPControlComboBox* pControl) : m_pControl(pControl) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_PAINT:
        {
            PAINTSTRUCT ps;
            // BeginPaint also clears the update region; without it Windows would keep sending
            // WM_PAINT.
            HDC hDC = ::BeginPaint(m_hWnd, &ps);
            CRect rc;
            ::GetClientRect(m_hWnd, &rc);
            ::DrawFrameControl(hDC, &rc, DFC_SCROLL,
                               DFCS_SCROLLCOMBOBOX | (m_pControl->GetEnabled() ? 0 : DFCS_INACTIVE) |
                                   (m_pControl->GetDroppedState() ? DFCS_PUSHED : 0));
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_MOUSEACTIVATE:
            // Pressing the button must not activate another window, or the edit would lose the
            // focus and OnKillFocus would close the list.
            return MA_NOACTIVATE;
        case WM_LBUTTONDOWN:
            // Acts on the press, not the release: OnClick toggles the list, and the repaint then
            // shows the arrow pushed or raised to match.
            m_pControl->OnClick(FALSE, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
            ::InvalidateRect(m_hWnd, NULL, FALSE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CXTPControlComboBox* m_pControl;
};
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlComboBox

CXTPControlComboBox::CXTPControlComboBox()
{
    m_type = xtpControlComboBox;
    m_nWidth = 120;
}

CXTPControlComboBox::~CXTPControlComboBox()
{
    // The windows go first, while the list object still exists: destroying a focused edit can send
    // WM_KILLFOCUS, and OnKillFocus reaches the list through m_pList.
    DestroyComboWindow();
    delete m_pList;
}

int CXTPControlComboBox::AddString(LPCTSTR lpszText)
{
    return InsertString(-1, lpszText);
}

// Inserts before nIndex, with -1 meaning the end, and returns the index used. m_items is the
// master copy; the native combo and the list popup are brought into line when they exist.
int CXTPControlComboBox::InsertString(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < -1 || nIndex > GetCount())
        return CB_ERR;
    if (nIndex == -1)
        nIndex = GetCount();
    m_items.insert(m_items.begin() + nIndex, Item{CString(lpszText ? lpszText : ""), 0});
    // Keeps the same item selected. With item 2 selected, an insert at 1 moves the selection to 3,
    // while an insert at 3 leaves it. No selection (-1) is never shifted.
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    if (m_hWndCombo != NULL)
    {
        ::SendMessage(m_hWndCombo, CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)(LPCTSTR)m_items[nIndex].text);
        ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    if (HWND hList = ListHwnd())
    {
        ::SendMessage(hList, LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)(LPCTSTR)m_items[nIndex].text);
        ::SendMessage(hList, LB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    return nIndex;
}

// Returns the number of items left, or CB_ERR for a bad index.
int CXTPControlComboBox::DeleteString(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    m_items.erase(m_items.begin() + nIndex);
    // Deleting the selected item clears the selection, and deleting an earlier one shifts it down:
    // with 3 selected, removing 1 gives 2. The edit text is not touched.
    if (m_nCurSel == nIndex)
        m_nCurSel = -1;
    else if (m_nCurSel > nIndex)
        --m_nCurSel;
    if (m_hWndCombo != NULL)
    {
        ::SendMessage(m_hWndCombo, CB_DELETESTRING, (WPARAM)nIndex, 0);
        ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    if (HWND hList = ListHwnd())
    {
        ::SendMessage(hList, LB_DELETESTRING, (WPARAM)nIndex, 0);
        ::SendMessage(hList, LB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    return GetCount();
}

void CXTPControlComboBox::ResetContent()
{
    m_items.clear();
    m_nCurSel = -1;
    if (m_hWndCombo != NULL)
        ::SendMessage(m_hWndCombo, CB_RESETCONTENT, 0, 0);
    if (HWND hList = ListHwnd())
        ::SendMessage(hList, LB_RESETCONTENT, 0, 0);
}

// Returns the text length. On a bad index it returns CB_ERR and leaves rString as it was.
int CXTPControlComboBox::GetLBText(int nIndex, CString& rString) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    rString = m_items[nIndex].text;
    return rString.GetLength();
}

// A bad index yields an empty string, which looks the same as an item with empty text.
CString CXTPControlComboBox::GetLBText(int nIndex) const
{
    CString s;
    GetLBText(nIndex, s);
    return s;
}

// Compares whole strings without regard to case, starting after nStartAfter and wrapping round.
int CXTPControlComboBox::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    const int n = GetCount();
    if (n == 0 || lpszText == NULL)
        return CB_ERR;
    int nStart = (nStartAfter < -1 || nStartAfter >= n) ? -1 : nStartAfter;
    for (int k = 1; k <= n; ++k)
    {
        // With 3 items and a start of 1 the order is 2, 0, 1, so the starting item is tried last.
        // A start of -1 gives 0, 1, 2.
        int i = (nStart + k) % n;
        if (m_items[i].text.CompareNoCase(lpszText) == 0)
            return i;
    }
    return CB_ERR;
}

// The error value is CB_ERR cast to DWORD_PTR, so an item whose data is that same value cannot be
// told from a bad index.
DWORD_PTR CXTPControlComboBox::GetItemData(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return (DWORD_PTR)CB_ERR;
    return m_items[nIndex].data;
}

int CXTPControlComboBox::SetItemData(int nIndex, DWORD_PTR dwData)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    m_items[nIndex].data = dwData;
    return 0;
}

// Selects an item in the model and in whichever windows exist, without sending a notification or
// changing the edit text. An index out of range clears the selection and returns CB_ERR.
int CXTPControlComboBox::SetCurSel(int nIndex)
{
    int nResult = nIndex;
    if (nIndex < -1 || nIndex >= GetCount())
    {
        nIndex = -1;
        nResult = CB_ERR;
    }
    m_nCurSel = nIndex;
    if (m_hWndCombo != NULL)
        ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)nIndex, 0);
    if (HWND hList = ListHwnd())
        ::SendMessage(hList, LB_SETCURSEL, (WPARAM)nIndex, 0);
    return nResult;
}

// Gives the selected item's text, not what was typed; GetEditText serves the latter.
CString CXTPControlComboBox::GetText() const
{
    return m_nCurSel >= 0 ? m_items[m_nCurSel].text : CString();
}

BOOL CXTPControlComboBox::GetDroppedState() const
{
    // In edit style the popup's real visibility decides, not m_bDropped.
    if (!m_bListStyle)
        return ListHwnd() != NULL && ::IsWindowVisible(ListHwnd());
    if (m_hWndCombo != NULL)
        return ::SendMessage(m_hWndCombo, CB_GETDROPPEDSTATE, 0, 0) != 0 || m_bDropped;
    return m_bDropped;
}

// A disabled control refuses to open but can still be closed, which SetEnabled relies on.
void CXTPControlComboBox::ShowDropDown(BOOL bShow)
{
    if (!m_bEnabled && bShow)
        return;
    m_bDropped = bShow ? TRUE : FALSE;
    if (!m_bListStyle)
    {
        if (m_pList == nullptr)
            SetComboBoxList(new CXTPControlComboBoxList);
        // Popup may fail, so its result replaces the requested state and m_bDropped does not claim
        // a list that never appeared.
        if (m_bDropped)
            m_bDropped = m_pList->Popup(this);
        else
            m_pList->Close();
        if (m_pDropButton != nullptr)
            m_pDropButton->Invalidate(FALSE);
        return;
    }
    if (m_hWndCombo != NULL)
        ::SendMessage(m_hWndCombo, CB_SHOWDROPDOWN, (WPARAM)m_bDropped, 0);
}

void CXTPControlComboBox::SetEnabled(BOOL bEnabled)
{
    CXTPControl::SetEnabled(bEnabled);
    // The base class has already changed m_bEnabled, so the list is closed here after the control
    // counts as disabled.
    if (!m_bEnabled && m_bDropped)
        ShowDropDown(FALSE);
    if (m_hWndCombo != NULL)
        ::EnableWindow(m_hWndCombo, m_bEnabled);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
        m_pEdit->EnableWindow(m_bEnabled);
}

void CXTPControlComboBox::SetRect(const CRect& rc)
{
    CXTPControl::SetRect(rc);
    // For a drop-down combo the height covers the opened list as well, so a fixed 200 is passed
    // here and at creation in place of the height of rc.
    if (m_hWndCombo != NULL)
        ::SetWindowPos(m_hWndCombo, NULL, rc.left, rc.top, rc.Width(), 200, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceEditWindows();
}

// Creates the child windows for either style and returns FALSE if the parent has no window or the
// main child cannot be made. It can be called again: edit style reuses its windows under the same
// parent, and list style rebuilds the combo from m_items.
BOOL CXTPControlComboBox::CreateComboWindow(CWnd* pParent, const CRect& rc, HFONT hFont)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    if (!m_bListStyle)
    {
        // Stored first because PlaceEditWindows reads it.
        m_rcControl = rc;
        // Moving the existing edit keeps its focus and caret, which creating it anew would lose.
        if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL && ::GetParent(m_pEdit->m_hWnd) == pParent->m_hWnd)
        {
            PlaceEditWindows();
            return TRUE;
        }
        // Under a new parent the old edit is destroyed, but its text is saved in m_strEditText and
        // passed to the new one below.
        DestroyComboWindow();
        m_pEdit = CreateEditControl();
        if (m_pEdit == nullptr)
            return FALSE;
        // The edit needs this link before it gets messages, since its handlers skip the control
        // while m_pControl is null.
        m_pEdit->m_pControl = this;
        // For rc from 100 to 220 the edit spans 100 to 204 and the button 204 to 220.
        CRect rcEdit(rc.left, rc.top, rc.right - kDropButton, rc.bottom);
        if (!XTPCreateEditWindow(m_pEdit, pParent, rcEdit, (UINT)m_nID, hFont, m_strEditText))
        {
            delete m_pEdit;
            m_pEdit = nullptr;
            return FALSE;
        }
        m_pEdit->EnableWindow(m_bEnabled);
        CComboDropButton* pButton = new CComboDropButton(this);
        pButton->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "",
                          WS_CHILD | WS_VISIBLE, CRect(rc.right - kDropButton, rc.top, rc.right, rc.bottom),
                          pParent, 0);
        m_pDropButton = pButton;
        if (m_pList == nullptr)
            SetComboBoxList(new CXTPControlComboBoxList);
        return TRUE;
    }
    DestroyComboWindow();
    m_hWndCombo = ::CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                   rc.left, rc.top, rc.Width(), 200, pParent->m_hWnd,
                                   (HMENU)(UINT_PTR)m_nID, AfxGetInstanceHandle(), NULL);
    if (m_hWndCombo == NULL)
        return FALSE;
    if (hFont != NULL)
        ::SendMessage(m_hWndCombo, WM_SETFONT, (WPARAM)hFont, FALSE);
    m_rcControl = rc;
    // The new combo starts empty, so items and selection are copied in from the model.
    Refill();
    ::EnableWindow(m_hWndCombo, m_bEnabled);
    return TRUE;
}

// Takes down the windows but keeps items, selection, text and the list object, so
// CreateComboWindow can build them again.
void CXTPControlComboBox::DestroyComboWindow()
{
    // The parent may already have destroyed its children, in which case the stored handle is no
    // longer a window.
    if (m_hWndCombo != NULL && ::IsWindow(m_hWndCombo))
        ::DestroyWindow(m_hWndCombo);
    m_hWndCombo = NULL;
    if (m_pEdit != nullptr)
    {
        if (m_pEdit->m_hWnd != NULL)
        {
            // The text must be read while the edit still has a window.
            m_strEditText = GetEditText();
            m_pEdit->DestroyWindow();
        }
        delete m_pEdit;
        m_pEdit = nullptr;
    }
    if (m_pDropButton != nullptr)
    {
        if (m_pDropButton->m_hWnd != NULL)
            m_pDropButton->DestroyWindow();
        delete m_pDropButton;
        m_pDropButton = nullptr;
    }
    // Just the popup window goes; CreateListBox makes a new one when the list is next opened.
    if (m_pList != nullptr && m_pList->m_hWnd != NULL)
        m_pList->DestroyWindow();
}

// Needs m_hWndCombo. The combo has no sort style, so its indexes equal those of m_items. The
// selection is set last because the reset drops it.
void CXTPControlComboBox::Refill()
{
    ::SendMessage(m_hWndCombo, CB_RESETCONTENT, 0, 0);
    for (const Item& item : m_items)
        ::SendMessage(m_hWndCombo, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)item.text);
    ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
}

// Takes the selection over from the native combo, marks the list closed and then notifies. CB_ERR
// or an index outside m_items becomes -1.
void CXTPControlComboBox::OnSelEndOk()
{
    if (m_hWndCombo != NULL)
    {
        int nSel = (int)::SendMessage(m_hWndCombo, CB_GETCURSEL, 0, 0);
        m_nCurSel = (nSel >= 0 && nSel < GetCount()) ? nSel : -1;
    }
    m_bDropped = FALSE;
    if (m_bEnabled)
        NotifyExecute(CBN_XTP_EXECUTE);
}


// Returns NULL in list style, without a list object or before its window exists, so callers that
// mirror changes need this one test.
HWND CXTPControlComboBox::ListHwnd() const
{
    return !m_bListStyle && m_pList != nullptr ? m_pList->GetSafeHwnd() : NULL;
}

// Lays the edit and button out from m_rcControl and skips whichever has no window yet.
void CXTPControlComboBox::PlaceEditWindows()
{
    const CRect& rc = m_rcControl;
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
        m_pEdit->SetWindowPos(NULL, rc.left, rc.top, rc.Width() - kDropButton, rc.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pDropButton != nullptr && m_pDropButton->m_hWnd != NULL)
        m_pDropButton->SetWindowPos(NULL, rc.right - kDropButton, rc.top, kDropButton, rc.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CXTPControlComboBox::GetEditText() const
{
    if (m_bListStyle)
        return GetText();
    return XTPEditWindowText(m_pEdit, m_strEditText);
}

void CXTPControlComboBox::SetEditText(LPCTSTR lpszText)
{
    // The cached copy is set even without a window, so the text is there when the edit is created.
    m_strEditText = lpszText != NULL ? lpszText : "";
    XTPSetEditWindowText(m_pEdit, m_strEditText);
}

// Takes ownership of pList and destroys the previous list. Passing the current list returns early,
// or it would be deleted and then kept.
void CXTPControlComboBox::SetComboBoxList(CXTPControlComboBoxList* pList)
{
    if (pList == m_pList)
        return;
    if (m_pList != nullptr)
    {
        if (m_pList->m_hWnd != NULL)
            m_pList->DestroyWindow();
        delete m_pList;
    }
    m_pList = pList;
    if (m_pList != nullptr)
        m_pList->m_pControl = this;
}

// Called when the edit gains the focus, to record what Escape brings back through RestoreState.
void CXTPControlComboBox::SaveState()
{
    m_nLastSel = m_nCurSel;
    m_strLastText = GetEditText();
}

void CXTPControlComboBox::RestoreState()
{
    // Items may have been removed since the save; SetCurSel clears the selection if the old index
    // is now out of range.
    SetCurSel(m_nLastSel);
    SetEditText(m_strLastText);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
    {
        const int nLen = m_pEdit->GetWindowTextLength();
        // An empty range at the text length puts the caret at the end with nothing selected.
        m_pEdit->SetSel(nLen, nLen);
    }
}

CXTPControlComboBoxEditCtrl* CXTPControlComboBox::CreateEditControl()
{
    return new CXTPControlComboBoxEditCtrl;
}

void CXTPControlComboBox::OnEditChanged()
{
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
        m_pEdit->GetWindowText(m_strEditText);
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint)
{
    if (!m_bEnabled)
        return;
    // From the keyboard the first activation moves the focus to the edit and the next opens the
    // list. A mouse press skips this step and toggles the list at once.
    if (bKeyboard && !GetDroppedState())
    {
        if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL && ::GetFocus() != m_pEdit->m_hWnd)
        {
            m_pEdit->SetFocus();
            return;
        }
    }
    ShowDropDown(!GetDroppedState());
}

// Handles Enter and Escape from the edit; TRUE means the key is used up. With the list open, the
// list's own OnHookKeyDown is asked first.
BOOL CXTPControlComboBox::OnHookKeyDown(UINT nChar, LPARAM)
{
    switch (nChar)
    {
    case VK_RETURN:
        if (GetDroppedState())
            ShowDropDown(FALSE);
        // The text is stored before the notification, so a handler that asks for it gets what was
        // entered.
        m_strEditText = GetEditText();
        if (m_bEnabled)
            NotifyExecute(CBN_XTP_EXECUTE);
        return TRUE;
    case VK_ESCAPE:
        if (GetDroppedState())
            ShowDropDown(FALSE);
        RestoreState();
        return TRUE;
    }
    return FALSE;
}

void CXTPControlComboBox::OnSetFocus(HWND)
{
    m_bFocused = TRUE;
    SaveState();
}

void CXTPControlComboBox::OnKillFocus(HWND hWndNew)
{
    m_bFocused = FALSE;
    // The focus moving into the list popup must not close it. NULL means that no window of this
    // thread gains the focus, and that closes the list.
    if (hWndNew == NULL || hWndNew != ListHwnd())
    {
        if (GetDroppedState())
            ShowDropDown(FALSE);
    }
}

// Completes a choice made by mouse or by Enter. Selection, text and closed state are all set
// before the notification, so the handler sees the final state.
void CXTPControlComboBox::OnListChoose(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    SetCurSel(nIndex);
    SetEditText(m_items[(size_t)nIndex].text);
    ShowDropDown(FALSE);
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != NULL)
    {
        const int nLen = m_pEdit->GetWindowTextLength();
        m_pEdit->SetSel(nLen, nLen);
    }
    if (m_bEnabled)
        NotifyExecute(CBN_XTP_EXECUTE);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlComboBoxEditCtrl

BEGIN_MESSAGE_MAP(CXTPControlComboBoxEditCtrl, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

CXTPControlComboBoxEditCtrl::CXTPControlComboBoxEditCtrl() = default;
CXTPControlComboBoxEditCtrl::~CXTPControlComboBoxEditCtrl() = default;

// Catches keys before they are dispatched. A key reported as handled is not translated either, so
// Enter and Escape produce no WM_CHAR.
BOOL CXTPControlComboBoxEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_pControl != nullptr && pMsg->hwnd == m_hWnd)
    {
        // the open list sees the key first, then the control
        CXTPControlComboBoxList* pList = m_pControl->GetComboBoxList();
        // Keys the list does not use, such as letters and Tab, go on to the control and then to
        // the edit.
        if (pList != nullptr && pList->IsTrackingMode() && pList->OnHookKeyDown((UINT)pMsg->wParam, pMsg->lParam))
            return TRUE;
        if (m_pControl->OnHookKeyDown((UINT)pMsg->wParam, pMsg->lParam))
            return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

LRESULT CXTPControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pControl != nullptr)
    {
        switch (message)
        {
        case WM_SETFOCUS:
        {
            // The edit does its own focus work first, so the control acts on an edit that already
            // has the focus. For this message wParam is the window losing it.
            LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            m_pControl->OnSetFocus((HWND)wParam);
            return lResult;
        }
        case WM_KILLFOCUS:
        {
            LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            // Here wParam is the window gaining the focus, which OnKillFocus compares with the
            // list popup.
            m_pControl->OnKillFocus((HWND)wParam);
            return lResult;
        }
        case WM_CHAR:
            // typing makes the text no list choice
            if (wParam != VK_RETURN && wParam != VK_ESCAPE)
                m_pControl->SetCurSel(-1);
            break;
        }
    }
    // A typed character reaches the edit here; the resulting EN_CHANGE comes back through
    // OnEditChange and refreshes the cached text.
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL CXTPControlComboBoxEditCtrl::OnEditChange()
{
    if (m_pControl != nullptr)
        m_pControl->OnEditChanged();
    // For a reflected notification TRUE ends the handling, so the parent does not receive
    // EN_CHANGE.
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlComboBoxList

BEGIN_MESSAGE_MAP(CXTPControlComboBoxList, CWnd)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CXTPControlComboBoxList::CXTPControlComboBoxList() = default;

CXTPControlComboBoxList::~CXTPControlComboBoxList()
{
    // Destroyed here, while the object is still of this class, and not left to the CWnd
    // destructor.
    if (m_hWnd != NULL)
        DestroyWindow();
}

// Creates the window once, empty and hidden; later calls return at once. As a popup owned by the
// top-level window it can extend beyond the bar.
BOOL CXTPControlComboBoxList::CreateListBox()
{
    if (m_hWnd != NULL)
        return TRUE;
    CWnd* pOwner = nullptr;
    if (m_pControl != nullptr && m_pControl->GetParent() != nullptr)
        pOwner = m_pControl->GetParent()->GetTopLevelParent();
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "LISTBOX", "",
                    WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                    CRect(0, 0, 0, 0), pOwner, 0);
}

int CXTPControlComboBoxList::RowsHeight(int nRows) const
{
    // Without a window, or when the message returns an error, a row counts as 16 pixels: 8 rows
    // then give 8 * 16 + 4 = 132.
    int cyItem = m_hWnd != NULL ? (int)::SendMessage(m_hWnd, LB_GETITEMHEIGHT, 0, 0) : 0;
    if (cyItem <= 0)
        cyItem = 16;
    return nRows * cyItem + 4;
}

BOOL CXTPControlComboBoxList::PreparePopup(CXTPControlComboBox* pControl)
{
    // Must be set before CreateListBox, which finds the owner window through it.
    m_pControl = pControl;
    if (pControl == nullptr || !CreateListBox())
        return FALSE;
    // The font is set before Popup asks for the row height.
    SendMessage(WM_SETFONT, (WPARAM)XTPPaintManager()->GetRegularFont()->GetSafeHandle(), FALSE);
    ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
    // The list is refilled at each opening, so it holds the control's current items in the same
    // order and its indexes can be passed straight back to the control.
    for (int i = 0; i < pControl->GetCount(); i++)
        ::SendMessage(m_hWnd, LB_ADDSTRING, 0, (LPARAM)(LPCTSTR)pControl->GetLBText(i));
    ::SendMessage(m_hWnd, LB_SETCURSEL, (WPARAM)pControl->GetCurSel(), 0);
    SetTrackingMode(TRUE);
    return TRUE;
}

void CXTPControlComboBoxList::PlaceBelow(int cx, int cy)
{
    // The control's rectangle is in the bar's client coordinates, while a popup window is placed
    // in screen coordinates.
    CRect rc = m_pControl->GetRect();
    CXTPCommandBar* pBar = m_pControl->GetParent();
    if (pBar != nullptr && pBar->m_hWnd != NULL)
        pBar->ClientToScreen(&rc);
    // Shown without activation, so the edit keeps the focus and goes on receiving the keys.
    SetWindowPos(&CWnd::wndTopMost, rc.left, rc.bottom, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EnableWindow(TRUE);
}

// Shows at most GetMaxVisibleItems rows and at least one: with a maximum of 12, 30 items give 12
// rows and an empty list gives 1.
BOOL CXTPControlComboBoxList::Popup(CXTPControlComboBox* pControl)
{
    if (!PreparePopup(pControl))
        return FALSE;
    int nRows = pControl->GetCount();
    if (nRows > pControl->GetMaxVisibleItems())
        nRows = pControl->GetMaxVisibleItems();
    if (nRows < 1)
        nRows = 1;
    // A drop-down width of 0 or less means the list is as wide as the control.
    const int cx = pControl->GetDropDownWidth() > 0 ? pControl->GetDropDownWidth() : pControl->GetRect().Width();
    PlaceBelow(cx, RowsHeight(nRows));
    return TRUE;
}

// Hides the window without destroying it, and may be called when no window exists or it is already
// hidden.
void CXTPControlComboBoxList::Close()
{
    SetTrackingMode(FALSE);
    if (m_hWnd != NULL && IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CXTPControlComboBoxList::SetTrackingMode(BOOL bMode)
{
    m_bTracking = bMode ? TRUE : FALSE;
}

// Moves the highlight and copies the choice to the control's selection and text, but neither
// closes the list nor notifies; Enter does that.
BOOL CXTPControlComboBoxList::NavigateKey(UINT nChar)
{
    if (m_hWnd == NULL)
        return FALSE;
    const int nCount = (int)::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0);
    int nSel = (int)::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0);
    const int nPage = m_pControl != nullptr ? m_pControl->GetMaxVisibleItems() : 10;
    switch (nChar)
    {
    case VK_DOWN: nSel = nSel < 0 ? 0 : nSel + 1; break;
    case VK_UP: nSel = nSel < 0 ? 0 : nSel - 1; break;
    case VK_NEXT: nSel = nSel < 0 ? 0 : nSel + nPage; break;
    case VK_PRIOR: nSel = nSel - nPage; break;
    case VK_HOME: nSel = 0; break;
    case VK_END: nSel = nCount - 1; break;
    default: return FALSE;
    }
    // Tested after the switch, so navigation keys are used up even for an empty list, while other
    // keys have already returned FALSE.
    if (nCount <= 0)
        return TRUE;
    // Clamped to the ends: Page Down from 3 with a page of 10 and 5 items gives 13, which becomes
    // 4.
    nSel = nSel < 0 ? 0 : (nSel >= nCount ? nCount - 1 : nSel);
    ::SendMessage(m_hWnd, LB_SETCURSEL, (WPARAM)nSel, 0);
    if (m_pControl != nullptr)
    {
        m_pControl->SetCurSel(nSel);
        m_pControl->SetEditText(m_pControl->GetLBText(nSel));
    }
    return TRUE;
}

BOOL CXTPControlComboBoxList::OnHookKeyDown(UINT nChar, LPARAM)
{
    switch (nChar)
    {
    // The first Escape only closes the list. As TRUE keeps it from the control, restoring the
    // saved text takes a second Escape.
    case VK_ESCAPE:
        Close();
        if (m_pControl != nullptr)
            m_pControl->ShowDropDown(FALSE);
        return TRUE;
    case VK_RETURN:
        if (m_pControl != nullptr)
        {
            const int nSel = m_hWnd != NULL ? (int)::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0) : -1;
            if (nSel >= 0)
                m_pControl->OnListChoose(nSel);
            else
                m_pControl->OnHookKeyDown(VK_RETURN, 0);
        }
        return TRUE;
    case VK_TAB:
        return FALSE;
    }
    return NavigateKey(nChar);
}

int CXTPControlComboBoxList::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

void CXTPControlComboBoxList::OnLButtonDown(UINT, CPoint point)
{
    // selects without taking the focus from the edit
    const LRESULT lItem = ::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // A high word of 0 means that the point lies inside the list's client area; the low word is
    // the nearest item.
    if (HIWORD(lItem) == 0)
        ::SendMessage(m_hWnd, LB_SETCURSEL, LOWORD(lItem), 0);
}

// The release makes the choice, by the item under it: pressing on item 2 and releasing on item 5
// chooses 5. OnListChoose rejects an index beyond the items.
void CXTPControlComboBoxList::OnLButtonUp(UINT, CPoint point)
{
    const LRESULT lItem = ::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(lItem) == 0 && m_pControl != nullptr)
        m_pControl->OnListChoose((int)LOWORD(lItem));
}
