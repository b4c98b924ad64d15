// Connection-state helpers: pick the manager that owns the connection (trading manager in
// trade-server mode, login-service manager otherwise) and ask it for the state, to connect or to
// disconnect.
#pragma once

#include <afx.h>
#include <functional>

// The connection operations of a service manager.
class IConnSide
{
public:
    virtual ~IConnSide() {}
    virtual BOOL Connect(BOOL bConnect, int nMode) = 0;
    virtual int GetConnState() = 0;
    virtual void SetConnState(int nState) = 0;
};

// Forwards to a manager's own Connect / GetConnState / SetConnState.
template <class TMgr> class CConnSideOf : public IConnSide
{
public:
    explicit CConnSideOf(TMgr* pMgr) : m_pMgr(pMgr) {}
    BOOL Connect(BOOL bConnect, int nMode) override { return m_pMgr->Connect(bConnect, nMode); }
    int GetConnState() override { return m_pMgr->GetConnState(); }
    void SetConnState(int nState) override { m_pMgr->SetConnState(nState); }

private:
    TMgr* m_pMgr;
};

// What the helpers reach in the rest of the program; the start-up fills it. Anything left empty
// counts as missing.
struct CConnLinks
{
    CString strEdition;             // version block SpecialBuild: not empty = trade-server mode
    IConnSide* pLoginMgr = nullptr; // login-service manager
    IConnSide* pTradeMgr = nullptr; // trading manager
    IConnSide* pMarketMgr = nullptr; // market-data manager
    std::function<int(int)> fnTradeServiceState;       // state of trade service index, 0 none
    std::function<BOOL()> fnTradeChangePassword;
    std::function<BOOL()> fnLoginChangePassword;
    std::function<BOOL(CString&, CString&)> fnTradeServer;  // name, address
    std::function<BOOL(CString&, CString&)> fnLoginServer;  // CMgrOvs::GetCurrentServer
    std::function<void()> fnClearForcedLogout;         // login profile
    std::function<void()> fnResetLoginKind;            // login profile
    std::function<int(void* pRecord284)> fnGetPLXInfo; // OVSGetPLXInfo
    std::function<void(void* pRecord284)> fnReleasePLXInfo;
};
void SetConnLinks(const CConnLinks& links);
CConnLinks& GetConnLinks();

BOOL IsTradeServerMode();
BOOL IsConnected();
int GetConnState();
BOOL SetConnState(int nState);
BOOL IsTradeServiceConnected(int nIndex);
BOOL Disconnect(int nMode);
BOOL ToggleConnection(int nMode);
void SetLoginRequestMark(int nValue);
int GetLoginRequestMark();
BOOL ChangeLoginPassword();
BOOL GetServerNameAndAddress(CString& strName, CString& strAddress);
int GetPLXServiceState();
BOOL HasPLXServiceState();
