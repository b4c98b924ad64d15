/*
 * Keeps one reusable notice window for each type from 1 to 3, created on first use, and runs the
 * signature check modally. The host owns the notices and deletes them in CloseCertWindows, which
 * its destructor also calls.
 */
#include "CertDialogHost.h"

#include "SignCheckDlg.h"

CCertDialogHost::CCertDialogHost(CWnd* pParent) : m_pParent(pParent)
{
}

CCertDialogHost::~CCertDialogHost()
{
    CloseCertWindows();
}

void CCertDialogHost::CloseCertWindows()
{
    // Iterating by reference clears the slot itself, so a repeated call deletes nothing twice.
    for (CCertMessageDlg*& pDlg : m_notices)
    {
        if (pDlg != nullptr && pDlg->GetSafeHwnd() != NULL)
            pDlg->DestroyWindow();
        delete pDlg;
        pDlg = nullptr;
    }
}

CCertMessageDlg* CCertDialogHost::GetNotice(int nType) const
{
    return nType >= 1 && nType <= 3 ? m_notices[nType - 1] : nullptr;
}

void CCertDialogHost::ShowCertMessage(int nType, LPCTSTR pszHtml)
{
    if (nType < 1 || nType > 3)
        return;
    CCertMessageDlg*& pDlg = m_notices[nType - 1];
    if (pDlg == nullptr)
        pDlg = new CCertMessageDlg(m_pParent);
    pDlg->SetText(pszHtml);
    pDlg->ShowNotice(m_pParent);
}

void CCertDialogHost::RunSignCheck(LPCTSTR pszLabel)
{
    CSignCheckDlg dlg(m_pParent);
    dlg.SetServiceLabel(pszLabel);
    dlg.SetManager(m_pMgr);
    dlg.DoModal();
}
