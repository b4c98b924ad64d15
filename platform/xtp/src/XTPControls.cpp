/*
 * Carries a control's commands to its owner window and holds the entries of a gallery. The owner
 * is the window set on the control, or else the parent bar's site. NotifyExecute sends it a
 * notification through OnCmdMsg, while OnExecute sends a plain WM_COMMAND. Updates travel the
 * other way: CXTPControlCmdUI writes the enabled, checked and caption state back into its control.
 */
#include "XTPControls.h"

#include "XTPCommandBar.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CXTPControlGallery, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)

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
    // MFC passes WM_NOTIFY data through OnCmdMsg in this struct. A handler's result comes back in
    // lResult, which stays 0 when nothing handles the code. nm lives on this stack, so a handler
    // must not keep its address.
    AFX_NOTIFY notify;
    notify.pResult = &lResult;
    notify.pNMHDR = &nm.hdr;
    pOwner->OnCmdMsg((UINT)m_nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
    return lResult;
}

BOOL CXTPControl::LoadCaptionFromString(UINT nID)
{
    CString strText;
    if (nID == 0 || !strText.LoadString(nID))
        return FALSE;
    // A string with "Open", a line break and "Open a file" gives the caption Open and the tooltip
    // Open a file. Without a break the old tooltip stays.
    int nBreak = strText.Find('\n');
    SetCaption(nBreak >= 0 ? strText.Left(nBreak) : strText);
    if (nBreak >= 0)
        SetTooltip(strText.Mid(nBreak + 1));
    return TRUE;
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
    // Marks the state as decided by a handler, which keeps MFC's CCmdUI::DoUpdate from disabling
    // the item on its own.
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

void CXTPControl::SetPopupMenu(HMENU hMenu, BOOL bOwn)
{
    // Replacing an owned menu destroys the old one, but passing the same handle again just updates
    // the ownership.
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
    // Both extents must be positive to count: a size of 0 by 20 falls back to m_sizeItem, 16 by 16
    // at construction.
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
    // The pointer leads into the vector, so the next AddItem or AddLabel may invalidate it.
    return nIndex >= 0 && nIndex < GetItemCount() ? &m_items[(size_t)nIndex] : nullptr;
}
