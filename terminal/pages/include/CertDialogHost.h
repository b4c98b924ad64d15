#pragma once
// CCertDialogHost: the trading manager's certificate windows: one notice window per certificate
// type (created the first time, then reused and brought forward) and the modal sign check.
#include <afxwin.h>

#include "CertMessageDlg.h"
#include "MgrKR.h"

class CCertDialogHost : public ICertDialogs
{
public:
    // pParent: the owner of the windows (the application's manager window).
    explicit CCertDialogHost(CWnd* pParent);
    ~CCertDialogHost() override;

    void ShowCertMessage(int nType, LPCTSTR pszHtml) override;
    void RunSignCheck(LPCTSTR pszLabel) override;
    void CloseCertWindows() override;
    // The notice window of a type (1 to 3); null before its first notice.
    CCertMessageDlg* GetNotice(int nType) const;
    // The trading manager the sign checks go through (the program's by default).
    void SetManager(CMgrKR* pMgr) { m_pMgr = pMgr; }

private:
    CCertDialogHost(const CCertDialogHost&) = delete;
    CCertDialogHost& operator=(const CCertDialogHost&) = delete;

    CWnd* m_pParent;
    CMgrKR* m_pMgr = nullptr;
    CCertMessageDlg* m_notices[3] = {};
};
