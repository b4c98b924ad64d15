#pragma once
// The market-data manager of a test connected to the feed test peer through the market-data
// object served in the test program (CMarketDataInProcess), with a login side that only keeps
// the states it is given.
#include <winsock2.h>
#include <OVSObjApi.h>

#include <cstring>
#include <vector>

#include "ConnState.h"
#include "FeedPeer.h"
#include "MgrKN.h"
#include "UserProfile.h"

// The login-service side as the connection-state helpers see it.
class CFakeConnSide : public IConnSide
{
public:
    int nState = 0;
    std::vector<int> setStates;
    BOOL Connect(BOOL, int) override { return TRUE; }
    int GetConnState() override { return nState; }
    void SetConnState(int n) override
    {
        setStates.push_back(n);
        nState = n;
    }
};

// Gives the profile the key and the exchanges, the manager the peer's servers, and connects;
// true once the feed took the login. The limit only guards against a hang: a loaded machine can
// take many seconds for the login, which a passing test never waits for.
inline bool ConnectToFeed(CMgrKN& mgr, CWnd* pOwner, CUserProfile& profile, CFeedPeer& peer, const char* pszKey,
                          const char* pszExchanges = "1,2,3,5")
{
    profile.SetText(CUserProfile::TXT_Key, pszKey);
    profile.SetText(CUserProfile::TXT_ExchID, pszExchanges);
    profile.SetText(CUserProfile::TXT_NewsID, "CNA,CN");
    profile.SetText(CUserProfile::TXT_AppID, "ovkTALOR");
    mgr.SetProfile(&profile);
    if (!mgr.InitPos(pOwner))
        return false;
    OVSKNSInfo* pServers = mgr.GetServerInfo();
    strcpy(pServers->szKNDBServer, "hist.local");
    strcpy(pServers->szKNRTServer, "127.0.0.1");
    pServers->wRTPort = (WORD)peer.PushPort();
    strcpy(pServers->szRTPullServer, peer.HttpHost().c_str());
    return mgr.Connect(TRUE, 3) && peer.WaitForState("logged_in", "1", 120000);
}
