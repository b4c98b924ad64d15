/*
 * Runs the check box and number field through which a dialog can give a page a quick number. Init
 * prepares the controls, OnToggle follows the check box, Read fetches the number and Assign stores
 * it for a path. The number -1 stands for no assignment and passes through Read and Assign without
 * an error.
 */
#include "QuickNumberBox.h"

#include <OVSProxyApi.h>

#include "AppMessages.h"
#include "QuickPageDlg.h"
#include "QuickPageStore.h"

#include <afxdlg.h>

namespace {
const UINT kNumberTakenId = 43507;
}

void CQuickNumberBox::Bind(CWnd* pDlg)
{
    if (pDlg != NULL && pDlg->GetDlgItem(IDC_NUMBER) != NULL)
        m_spin.Attach(pDlg, IDC_NUMBER);
}

void CQuickNumberBox::Init(CWnd* pDlg)
{
    m_pDlg = pDlg;
    const int nFree = GetQuickPageStore().FirstFreeUserNumber();
    if (pDlg->GetDlgItem(IDC_NUMBER) != NULL && m_spin.Attach(pDlg, IDC_NUMBER))
    {
        m_spin.SetDP(0);
        m_spin.SetRange(CQuickPageStore::FirstUser, CQuickPageStore::LastUser);
        // A negative result means that no user number is free; the last one is then proposed, and
        // Assign asks before replacing its page.
        m_spin.SetValue(nFree >= 0 ? nFree : CQuickPageStore::LastUser);
    }
    ::CheckDlgButton(pDlg->m_hWnd, IDC_ASSIGN, BST_UNCHECKED);
    OnToggle();
}

void CQuickNumberBox::OnToggle()
{
    if (m_pDlg == nullptr)
        return;
    const BOOL bOn = ::IsDlgButtonChecked(m_pDlg->m_hWnd, IDC_ASSIGN) == BST_CHECKED;
    for (UINT nID : {(UINT)IDC_NUMBER, (UINT)IDC_SPIN})
        if (CWnd* pWnd = m_pDlg->GetDlgItem(nID))
            pWnd->EnableWindow(bOn);
}

BOOL CQuickNumberBox::Read(int& nNumber)
{
    nNumber = -1;
    // An unchecked box is a valid answer: TRUE with the number left at -1. FALSE is kept for input
    // that failed.
    if (m_pDlg == nullptr || ::IsDlgButtonChecked(m_pDlg->m_hWnd, IDC_ASSIGN) != BST_CHECKED)
        return TRUE;
    int nValue = -1;
    try
    {
        CDataExchange dx(m_pDlg, TRUE);
        DDX_SpinBox(&dx, IDC_NUMBER, m_spin, CQuickPageStore::FirstUser, CQuickPageStore::LastUser, 0, nValue);
        DDV_MinMaxSpinBox(&dx, IDC_NUMBER, m_spin, CQuickPageStore::FirstUser, CQuickPageStore::LastUser, 0, nValue);
    }
    catch (CUserException* e)
    {
        // The spin box has told the user; the focus is on the number.
        e->Delete();
        return FALSE;
    }
    nNumber = nValue;
    return TRUE;
}

CQuickNumberBox::Result CQuickNumberBox::Assign(int nNumber, LPCTSTR pszPath)
{
    if (nNumber < 0)
        return Skipped;
    CQuickPageStore& store = GetQuickPageStore();
    if (store.HasPage(nNumber))
    {
        // Yes replaces the page, No returns to the number field for another try, and Cancel keeps
        // the old page and skips the assignment.
        switch (ShowMessageId(m_pDlg, kNumberTakenId, MB_YESNOCANCEL | MB_ICONQUESTION))
        {
        case IDYES:
            break;
        case IDNO:
            if (CWnd* pNumber = m_pDlg != nullptr ? m_pDlg->GetDlgItem(IDC_NUMBER) : nullptr)
                static_cast<CDialog*>(m_pDlg)->GotoDlgCtrl(pNumber);
            return Refused;
        default:
            return Skipped;
        }
    }
    store.SetUserPage(nNumber, pszPath);
    // every instance reads the numbers again, once they are on disk
    CQuickPageDlg::SaveAndAnnounce();
    return Assigned;
}
