#include "QuickNumberBox.h"

#include <OVSProxyApi.h>

#include "AppMessages.h"
#include "QuickPageDlg.h"
#include "QuickPageStore.h"

#include <commctrl.h>
#include <stdlib.h>

namespace {
const UINT kNumberTakenId = 43507;
}

void CQuickNumberBox::Init(CWnd* pDlg)
{
    m_pDlg = pDlg;
    const int nFree = GetQuickPageStore().FirstFreeUserNumber();
    pDlg->SetDlgItemInt(IDC_NUMBER, (UINT)(nFree >= 0 ? nFree : CQuickPageStore::LastUser), FALSE);
    if (CWnd* pSpin = pDlg->GetDlgItem(IDC_SPIN))
    {
        pSpin->SendMessage(UDM_SETBUDDY, (WPARAM)::GetDlgItem(pDlg->m_hWnd, IDC_NUMBER), 0);
        pSpin->SendMessage(UDM_SETRANGE32, CQuickPageStore::FirstUser, CQuickPageStore::LastUser);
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
    if (m_pDlg == nullptr || ::IsDlgButtonChecked(m_pDlg->m_hWnd, IDC_ASSIGN) != BST_CHECKED)
        return TRUE;
    CString strNumber;
    m_pDlg->GetDlgItemText(IDC_NUMBER, strNumber);
    strNumber.Trim();
    char* pEnd = NULL;
    const long n = !strNumber.IsEmpty() && strNumber.GetLength() <= 3 ? strtol(strNumber, &pEnd, 10) : -1;
    if (pEnd == NULL || *pEnd != '\0' || !CQuickPageStore::IsUserNumber((int)n))
    {
        ::MessageBeep(MB_ICONEXCLAMATION);
        if (CWnd* pNumber = m_pDlg->GetDlgItem(IDC_NUMBER))
            static_cast<CDialog*>(m_pDlg)->GotoDlgCtrl(pNumber);
        return FALSE;
    }
    nNumber = (int)n;
    return TRUE;
}

CQuickNumberBox::Result CQuickNumberBox::Assign(int nNumber, LPCTSTR pszPath)
{
    if (nNumber < 0)
        return Skipped;
    CQuickPageStore& store = GetQuickPageStore();
    if (store.HasPage(nNumber))
    {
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
