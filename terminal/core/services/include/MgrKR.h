// Trading-service manager.
#pragma once

#include <afxtempl.h>

#include "MgrBase.h"

class CMgrKR : public CMgrBase
{
public:
    CMgrKR();
    ~CMgrKR() override;

protected:
    DECLARE_MESSAGE_MAP()

public:
    // The trading-login dialog's side. The trading login itself is not connected yet: HandleConn
    // records the service and fails with the last-error text "登入失敗\n[label][service]".
    BOOL HandleConn(int nService, CWnd* pOwner);
    void GetLastError(CString& strError) const { strError = m_strLastError; }
    void ClearLastError() { m_strLastError.Empty(); }
    void TradeConnState(int nService, int nState);
    int GetTradeConnState(int nService) const;
    CString GetServiceLabel(int nService) const;
    // The service of the last HandleConn (-1 before any).
    int GetLastConnService() const { return m_nLastConnService; }

    // Identity text of a trading service's user (empty when the service has none); set by its login.
    CString GetServiceUserID(int nService) const;
    void SetServiceUserID(int nService, LPCTSTR pszUserID);

private:
    CMap<int, int, CString, LPCTSTR> m_serviceUsers;
    CString m_strLastError;
    CMap<int, int, int, int> m_tradeStates;
    int m_nLastConnService = -1;
};
