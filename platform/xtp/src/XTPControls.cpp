#include "XTPControls.h"

#include "XTPCommandBar.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CXTPControlGallery, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControl)

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl()
{
    SetPopupMenu(NULL);
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    m_bEnabled = bEnabled ? TRUE : FALSE;
}

CWnd* CXTPControl::GetOwnerSite() const
{
    if (m_pOwner != nullptr)
        return m_pOwner;
    return m_pParent != nullptr ? m_pParent->GetOwnerSite() : nullptr;
}

LRESULT CXTPControl::NotifyExecute(UINT nCode)
{
    CWnd* pOwner = GetOwnerSite();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == NULL)
        return 0;
    NMXTPCONTROL nm = {};
    nm.hdr.hwndFrom = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : pOwner->GetSafeHwnd();
    nm.hdr.idFrom = (UINT_PTR)m_nID;
    nm.hdr.code = nCode;
    nm.pControl = this;
    LRESULT lResult = 0;
    AFX_NOTIFY notify;
    notify.pResult = &lResult;
    notify.pNMHDR = &nm.hdr;
    pOwner->OnCmdMsg((UINT)m_nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
    return lResult;
}

void CXTPControl::OnExecute()
{
    if (!m_bEnabled)
        return;
    CWnd* pOwner = GetOwnerSite();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, 0), 0);
}

CXTPControl* PASCAL CXTPControl::FromUI(CCmdUI* pCmdUI)
{
    CXTPControlCmdUI* pUI = dynamic_cast<CXTPControlCmdUI*>(pCmdUI);
    return pUI != nullptr ? pUI->m_pControl : nullptr;
}

void CXTPControlCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (m_pControl != nullptr)
        m_pControl->SetEnabled(bOn);
}

void CXTPControlCmdUI::SetCheck(int nCheck)
{
    if (m_pControl != nullptr)
        m_pControl->SetChecked(nCheck != 0);
}

void CXTPControlCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pControl != nullptr)
        m_pControl->SetCaption(lpszText);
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
    DestroyComboWindow();
}

int CXTPControlComboBox::AddString(LPCTSTR lpszText)
{
    return InsertString(-1, lpszText);
}

int CXTPControlComboBox::InsertString(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < -1 || nIndex > GetCount())
        return CB_ERR;
    if (nIndex == -1)
        nIndex = GetCount();
    m_items.insert(m_items.begin() + nIndex, Item{CString(lpszText ? lpszText : ""), 0});
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    if (m_hWndCombo != NULL)
    {
        ::SendMessage(m_hWndCombo, CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)(LPCTSTR)m_items[nIndex].text);
        ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    return nIndex;
}

int CXTPControlComboBox::DeleteString(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    m_items.erase(m_items.begin() + nIndex);
    if (m_nCurSel == nIndex)
        m_nCurSel = -1;
    else if (m_nCurSel > nIndex)
        --m_nCurSel;
    if (m_hWndCombo != NULL)
    {
        ::SendMessage(m_hWndCombo, CB_DELETESTRING, (WPARAM)nIndex, 0);
        ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
    }
    return GetCount();
}

void CXTPControlComboBox::ResetContent()
{
    m_items.clear();
    m_nCurSel = -1;
    if (m_hWndCombo != NULL)
        ::SendMessage(m_hWndCombo, CB_RESETCONTENT, 0, 0);
}

int CXTPControlComboBox::GetLBText(int nIndex, CString& rString) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CB_ERR;
    rString = m_items[nIndex].text;
    return rString.GetLength();
}

CString CXTPControlComboBox::GetLBText(int nIndex) const
{
    CString s;
    GetLBText(nIndex, s);
    return s;
}

int CXTPControlComboBox::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    const int n = GetCount();
    if (n == 0 || lpszText == NULL)
        return CB_ERR;
    int nStart = (nStartAfter < -1 || nStartAfter >= n) ? -1 : nStartAfter;
    for (int k = 1; k <= n; ++k)
    {
        int i = (nStart + k) % n;
        if (m_items[i].text.CompareNoCase(lpszText) == 0)
            return i;
    }
    return CB_ERR;
}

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
    return nResult;
}

CString CXTPControlComboBox::GetText() const
{
    return m_nCurSel >= 0 ? m_items[m_nCurSel].text : CString();
}

BOOL CXTPControlComboBox::GetDroppedState() const
{
    if (m_hWndCombo != NULL)
        return ::SendMessage(m_hWndCombo, CB_GETDROPPEDSTATE, 0, 0) != 0 || m_bDropped;
    return m_bDropped;
}

void CXTPControlComboBox::ShowDropDown(BOOL bShow)
{
    if (!m_bEnabled && bShow)
        return;
    m_bDropped = bShow ? TRUE : FALSE;
    if (m_hWndCombo != NULL)
        ::SendMessage(m_hWndCombo, CB_SHOWDROPDOWN, (WPARAM)m_bDropped, 0);
}

void CXTPControlComboBox::SetEnabled(BOOL bEnabled)
{
    CXTPControl::SetEnabled(bEnabled);
    if (!m_bEnabled && m_bDropped)
        ShowDropDown(FALSE);
    if (m_hWndCombo != NULL)
        ::EnableWindow(m_hWndCombo, m_bEnabled);
}

void CXTPControlComboBox::SetRect(const CRect& rc)
{
    CXTPControl::SetRect(rc);
    if (m_hWndCombo != NULL)
        ::SetWindowPos(m_hWndCombo, NULL, rc.left, rc.top, rc.Width(), 200, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CXTPControlComboBox::CreateComboWindow(CWnd* pParent, const CRect& rc, HFONT hFont)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    DestroyComboWindow();
    m_hWndCombo = ::CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                   rc.left, rc.top, rc.Width(), 200, pParent->m_hWnd,
                                   (HMENU)(UINT_PTR)m_nID, AfxGetInstanceHandle(), NULL);
    if (m_hWndCombo == NULL)
        return FALSE;
    if (hFont != NULL)
        ::SendMessage(m_hWndCombo, WM_SETFONT, (WPARAM)hFont, FALSE);
    m_rcControl = rc;
    Refill();
    ::EnableWindow(m_hWndCombo, m_bEnabled);
    return TRUE;
}

void CXTPControlComboBox::DestroyComboWindow()
{
    if (m_hWndCombo != NULL && ::IsWindow(m_hWndCombo))
        ::DestroyWindow(m_hWndCombo);
    m_hWndCombo = NULL;
}

void CXTPControlComboBox::Refill()
{
    ::SendMessage(m_hWndCombo, CB_RESETCONTENT, 0, 0);
    for (const Item& item : m_items)
        ::SendMessage(m_hWndCombo, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)item.text);
    ::SendMessage(m_hWndCombo, CB_SETCURSEL, (WPARAM)m_nCurSel, 0);
}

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

void CXTPControl::SetPopupMenu(HMENU hMenu, BOOL bOwn)
{
    if (m_bOwnMenu && m_hMenuPopup != NULL && m_hMenuPopup != hMenu)
        ::DestroyMenu(m_hMenuPopup);
    m_hMenuPopup = hMenu;
    m_bOwnMenu = bOwn && hMenu != NULL;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlGallery

CXTPControlGallery::CXTPControlGallery() : m_size(0, 0), m_sizeItem(16, 16)
{
    m_type = xtpControlGallery;
}

int CXTPControlGallery::AddItem(LPCTSTR lpszCaption, int nValue, CSize size)
{
    m_items.push_back(Item{lpszCaption != NULL ? lpszCaption : "", nValue,
                           size.cx > 0 && size.cy > 0 ? size : m_sizeItem, FALSE});
    return GetItemCount() - 1;
}

int CXTPControlGallery::AddLabel(LPCTSTR lpszCaption)
{
    m_items.push_back(Item{lpszCaption != NULL ? lpszCaption : "", 0, CSize(m_size.cx, m_sizeItem.cy), TRUE});
    return GetItemCount() - 1;
}

const CXTPControlGallery::Item* CXTPControlGallery::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? &m_items[(size_t)nIndex] : nullptr;
}
