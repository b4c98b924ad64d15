// Market-data service manager: the market-data object and its client library (notify message 1124).
#pragma once

#include <functional>

#include "MgrBase.h"

struct OVSKNSInfo;
class CQuoteNotice;
class CUserProfile;

// The calls the manager makes into the market-data object, its client library and the login
// service. The default forwards to the exports; a test can hand the manager its own.
class CKNServiceCalls
{
public:
    virtual ~CKNServiceCalls() {}

    virtual int SInit(HWND hWnd, int nInProc, LPCTSTR pszAppName, LPCTSTR pszProgID, int nMode);
    virtual void SFini();
    virtual void SetAuth(LPCTSTR pszKey, LPCTSTR pszExch, LPCTSTR pszNews, LPCTSTR pszApp);
    virtual int DBConnect(LPCTSTR pszServer);
    virtual void DBDisconnect();
    virtual int RTConnect(LPCTSTR pszServer, LPCTSTR pszPullServer, int nPort, int nMode);
    virtual void RTDisconnect();
    virtual int SetPullFreq(int nExchange, int nFrequency);
    virtual int AddExchange(int nExchange);
    virtual int RemoveExchange(int nExchange);
    // pBuffer: KN_NOTIFY_PAYLOAD bytes.
    virtual void GetNotify(int nIndex, BYTE* pBuffer, int* pCode);
    // Login-information item 13 (the login's date and time); FALSE when it cannot be read.
    virtual BOOL GetLoginTime(CString& strTime);
};

class CMgrKN : public CMgrBase
{
public:
    CMgrKN();
    ~CMgrKN() override;

    BOOL InitPre(int* pContinue) override;
    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    BOOL Fini() override;
    // nWhich: bit 1 real-time side, bit 2 history side.
    BOOL Connect(BOOL bConnect, int nWhich) override;
    using CMgrBase::OnNotify;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

    // The exchanges of "DefExch.xml" in the program's folder, or the default list.
    static CString ReadDefExchFile();
    static CString ReadDefExchFile(LPCTSTR pszFolder);
    static LPCTSTR DefaultExchanges() { return "1,2,3,4,5,6,7,8,9"; }

    // Client library's exchange set in line with the profile's "DefExchPush" (TRUE) or emptied.
    int SyncExchanges(BOOL bAdd);
    BOOL SetPullFreq(CString strExchanges, CString strFrequencies);
    void OnSystemStatus(int nStatus);
    void UpdateSystemSettings();

    // Relogin decision: login time text (item 13: yyyymmdd, a separator, hhmmss) against the
    // relogin event's date and time. TRUE: relogin.
    static BOOL IsReloginNeeded(BOOL bHaveLoginTime, LPCTSTR pszLoginTime, LPCTSTR pszDate,
                                LPCTSTR pszTime);

    // Market-data server record (518 bytes), filled by the login-service and trading managers.
    OVSKNSInfo* GetServerInfo() { return m_pServerInfo; }
    // Exchange n's entry (1-based); empty when not added.
    const CStringArray& GetExchangeTable() const { return m_arrExchanges; }

    // What the relogin event calls instead of the login-service manager's relogin (tests).
    void SetReloginHandler(std::function<void()> fn) { m_fnRelogin = fn; }
    // The profile and the service calls; null: the hub's profile, the exports.
    void SetProfile(CUserProfile* pProfile) { m_pProfile = pProfile; }
    void SetServiceCalls(CKNServiceCalls* pCalls) { m_pCalls = pCalls; }

protected:
    CUserProfile* Profile();
    CKNServiceCalls* Calls();
    // Receivers of each record after the manager's own handling.
    void ForwardRecord(WPARAM wCode, const BYTE* pPayload);
    void HandleRelogin(const CQuoteNotice& notice);

    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_arrExchanges;
    OVSKNSInfo* m_pServerInfo;      // owned
    CUserProfile* m_pProfile;
    CKNServiceCalls* m_pCalls;
    std::function<void()> m_fnRelogin;
};
