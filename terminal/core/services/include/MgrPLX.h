// Account-verification manager: starts the account-verification object and its client, connects
// the client to the server the login service names and passes its notify messages (1154) on.
#pragma once

#include "MgrBase.h"

struct OVSPLXInfo;

class CMgrPLX : public CMgrBase
{
public:
    CMgrPLX();
    ~CMgrPLX() override;

    BOOL InitPre(int* pContinue) override;
    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    BOOL Fini() override;
    BOOL Connect(BOOL bConnect, int nMode) override;
    using CMgrBase::OnNotify;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

    // Verification-server text: host, then "\" (or "/" when there is no "\") and the path.
    // Without a separator after the first character: the whole text and "TDS".
    static void SplitServer(LPCTSTR pszServer, CString& strHost, CString& strPath);

protected:
    // The login service's order-report service record (284 bytes) and its release.
    virtual BOOL ReadPLXInfo(OVSPLXInfo* pInfo);
    virtual void ReleasePLXInfo(OVSPLXInfo* pInfo);
    // User-information item 22 of a type ("FeeRate", "TaxRate").
    virtual CString ReadUserInfo(LPCTSTR pszType);

    DECLARE_MESSAGE_MAP()
};

// An order-account text as the verification takes it: all digits, not seven long and not the
// number 0 become the number zero-padded to seven digits; anything else stays as it is.
CString NormalizeAccount(LPCTSTR pszText);
// A text into a fixed field of a verification record: at most cbField - 1 bytes and the zero,
// never half of a double-byte character, the rest of the field zeroed. TRUE when the whole
// text fit.
BOOL CopyPLXField(char* pField, size_t cbField, LPCTSTR pszText);
