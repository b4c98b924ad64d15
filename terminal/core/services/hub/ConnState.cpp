// Connection-state helpers.
#include "ConnState.h"

#include <string.h>

namespace {
// Holds the managers and callbacks that the functions here route to. Any of them may be unset, so
// each is checked before use.
CConnLinks g_links;
int g_loginRequestMark = 0;

// The edition text picks the side: non-empty means the trade manager, empty the login manager. The
// result may be null.
IConnSide* ActiveMgr()
{
    return IsTradeServerMode() ? g_links.pTradeMgr : g_links.pLoginMgr;
}
} // namespace

void SetConnLinks(const CConnLinks& links) { g_links = links; }
CConnLinks& GetConnLinks() { return g_links; }

BOOL IsTradeServerMode() { return !g_links.strEdition.IsEmpty(); }

BOOL IsConnected() { return GetConnState() != 0; }

int GetConnState()
{
    IConnSide* mgr = ActiveMgr();
    return mgr != nullptr ? mgr->GetConnState() : 0;
}

BOOL SetConnState(int nState)
{
    IConnSide* mgr = ActiveMgr();
    if (mgr == nullptr)
        return FALSE;
    mgr->SetConnState(nState);
    return TRUE;
}

BOOL IsTradeServiceConnected(int nIndex)
{
    if (g_links.pTradeMgr == nullptr || !g_links.fnTradeServiceState)
        return FALSE;
    return g_links.fnTradeServiceState(nIndex) != 0;
}

// The active side goes first: if it refuses, FALSE is returned before the market link, the
// forced-logout callback or the state is touched.
BOOL Disconnect(int nMode)
{
    IConnSide* mgr = ActiveMgr();
    if (mgr == nullptr || !mgr->Connect(FALSE, nMode))
        return FALSE;
    if (g_links.pMarketMgr != nullptr)
        g_links.pMarketMgr->Connect(FALSE, 3);
    if (g_links.fnClearForcedLogout)
        g_links.fnClearForcedLogout();
    return SetConnState(0);
}

// The mark is cleared even when no manager is set. The market link is closed before a new
// connection too, not just on disconnecting.
BOOL ToggleConnection(int nMode)
{
    g_loginRequestMark = 0;
    IConnSide* mgr = ActiveMgr();
    if (mgr == nullptr)
        return FALSE;
    if (IsConnected())
    {
        BOOL result = Disconnect(nMode);
        // Runs whether or not the disconnect succeeded, but just for mode 0 on the login side.
        if (nMode == 0 && !IsTradeServerMode() && g_links.fnResetLoginKind)
            g_links.fnResetLoginKind();
        return result;
    }
    if (g_links.pMarketMgr != nullptr)
        g_links.pMarketMgr->Connect(FALSE, 3);
    return mgr->Connect(TRUE, nMode);
}

void SetLoginRequestMark(int nValue) { g_loginRequestMark = nValue; }
int GetLoginRequestMark() { return g_loginRequestMark; }

BOOL ChangeLoginPassword()
{
    if (IsTradeServerMode())
        return g_links.pTradeMgr != nullptr && g_links.fnTradeChangePassword ? g_links.fnTradeChangePassword() : FALSE;
    return g_links.pLoginMgr != nullptr && g_links.fnLoginChangePassword ? g_links.fnLoginChangePassword() : FALSE;
}

BOOL GetServerNameAndAddress(CString& strName, CString& strAddress)
{
    if (IsTradeServerMode())
        return g_links.pTradeMgr != nullptr && g_links.fnTradeServer ? g_links.fnTradeServer(strName, strAddress) : FALSE;
    return g_links.pLoginMgr != nullptr && g_links.fnLoginServer ? g_links.fnLoginServer(strName, strAddress) : FALSE;
}

// A result of 0 means no callback, no record, an empty broker ID or mode 0.
int GetPLXServiceState()
{
    if (!g_links.fnGetPLXInfo)
        return 0;
    // The 284-byte order-report service record: broker ID text at 0, int32 mode at 136.
    BYTE record[284];
    memset(record, 0, sizeof(record));
    int state = 0;
    if (g_links.fnGetPLXInfo(record))
    {
        char bid[6];
        memcpy(bid, record, 5);
        bid[5] = '\0';
        INT32 mode = 0;
        memcpy(&mode, record + 136, sizeof(mode));
        // Mode 1 gives 4, mode 3 gives 2 and any other non-zero mode gives 1, so mode 2 gives 1.
        if (bid[0] != '\0')
            state = mode == 0 ? 0 : mode == 1 ? 4 : mode == 3 ? 2 : 1;
    }
    // Release is called even after a failed query, so the callback must cope with a record that
    // was not filled.
    if (g_links.fnReleasePLXInfo)
        g_links.fnReleasePLXInfo(record);
    return state;
}

BOOL HasPLXServiceState() { return GetPLXServiceState() != 0; }
