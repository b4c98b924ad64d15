// The market data of a pane test or showcase from the feed test peer: the peer playing the
// market indices and the breadth object, the market-data object served in this process, the
// market-data manager logged in to the peer and a quote-data manager (given to the program)
// that passes the notices on to the panes.
#pragma once

#include <winsock2.h>
// the client library's declarations before the market-data object's, which repeats some
#include <KNProxyApi.h>

#include <memory>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ConnState.h"
#include "FeedConnection.h"
#include "FeedPeer.h"
#include "MarketDataInProcess.h"
#include "MgrKN.h"
#include "QuoteDataMgr.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "UserProfile.h"
#include "ovTitle.h"

class CPaneFeedStage
{
public:
    ~CPaneFeedStage() { Stop(); }

    // Starts the peer with the indices and the breadth object (and the extra arguments), the
    // market-data object, the quote-data manager (its symbol lists and groups from pszLists) and
    // the logged-in market-data manager (the user entitled to the exchanges listed). False when
    // a step fails; the message says which.
    bool Start(const char* pszKey, const std::vector<std::string>& extraArgs = {}, const char* pszLists = "[Lists]\r\n",
               const char* pszExchanges = "1,2,3,5")
    {
        std::vector<std::string> args = {"--cookie", pszKey, "--index-symbols"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        if (!m_peer.Start(args))
            return Fail("the feed peer did not start");
        if (!m_object.Start())
            return Fail("the market-data object did not start");
        if (!m_quotes.Start(m_folder, pszLists))
            return Fail("the quote-data manager did not start");
        // The program asks for quotes under its name, the one the profile names to the object.
        m_strSavedName = GetInternalName();
        SetInternalName("ovkTALOR");
        m_savedLinks = GetConnLinks();
        m_bLinked = true;
        CConnLinks links;
        links.pLoginMgr = &m_login;
        SetConnLinks(links);
        if (!m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return Fail("no owner window");
        if (!ConnectToFeed(m_mgr, &m_owner, m_profile, m_peer, pszKey, pszExchanges))
            return Fail("the feed login failed");
        return true;
    }
    void Stop()
    {
        m_mgr.Term();
        if (m_mgr.GetSafeHwnd() != NULL)
            m_mgr.DestroyWindow();
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
        m_quotes.Stop();
        m_object.Stop();
        if (m_bLinked) {
            SetConnLinks(m_savedLinks);
            SetInternalName(m_strSavedName);
            m_bLinked = false;
        }
        m_peer.Stop();
    }

    // Field names for column headers: the title file written into the stage's folder and read.
    bool LoadTitles(const char* pszTitleFile)
    {
        return m_quotes.Get() != NULL && m_folder.Write("Title.ini", pszTitleFile) &&
               m_quotes.Get()->GetTitleMgr()->Init(m_folder.Path().c_str());
    }

    CFeedPeer& Peer() { return m_peer; }
    CQuoteDataMgr* Quotes() const { return m_quotes.Get(); }
    const std::string& Error() const { return m_strError; }

    // A new row of every statistics box of the index (and the breadth object's snapshot) played
    // by the peer; false when no connection took it.
    bool PlayIndexStep()
    {
        return m_peer.PushMessage("ticks", "symbol=TSE&exch=1") > 0 &&
               m_peer.PushMessage("ticks", "symbol=TSEADV&exch=1") > 0;
    }

private:
    bool Fail(const char* pszWhat)
    {
        m_strError = pszWhat;
        return false;
    }

    CFeedPeer m_peer;
    CMarketDataInProcess m_object;
    CTestFolder m_folder{"panefeed"};
    CTestQuoteData m_quotes;
    CUserProfile m_profile;
    CFakeConnSide m_login;
    CConnLinks m_savedLinks;
    bool m_bLinked = false;
    CWnd m_owner;
    CMgrKN m_mgr;
    CString m_strSavedName;
    std::string m_strError;
};
