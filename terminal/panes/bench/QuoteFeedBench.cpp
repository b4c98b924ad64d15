// Time from a quote record arriving to the end of its row's repaint: the market-data object in
// this program against the feed test peer, the market-data manager logged in to it, the
// quote-data manager passing its notices to a quote table of the peer's symbols. For each trade
// the peer plays, the time from the first market-data notice (1124) the quote-data manager
// takes to the end of the next paint of a grid of the table. Prints each trade's time
// and the median.
//   ovkquotefeed_bench [trades]   (trades default 120; run from the build's bin folder)
#include <winsock2.h>
#include <afxwin.h>
// the client library's declarations before the market-data object's, which repeats some
#include <KNProxyApi.h>

#include <cstdio>
#include <vector>

#include "AppGlobals.h"
#include "BenchProgram.h"
#include "ConnState.h"
#include "FeedConnection.h"   // the login side
#include "FeedPeer.h"
#include "MarketDataInProcess.h"
#include "MgrKN.h"
#include "QuoteDataMgr.h"
#include "QuoteStage.h"
#include "TestPump.h"
#include "UserProfile.h"

namespace
{
CBenchProgram theApp("ovkquotefeed_bench");

const char kKey[] = "bench:0001:SESS26:9";

// What the subclassed windows record for the trade being measured.
struct CMeasure
{
    bool bArmed = false;
    double t0 = 0;             // the first notice after arming, seconds of the bench clock
    bool bNoticed = false;
    double dDone = -1.0;       // milliseconds to the end of the repaint
    HWND hMgr = NULL;
    WNDPROC pMgrProc = NULL;
    std::vector<HWND> grids;
    std::vector<WNDPROC> gridProcs;
};
CMeasure g_measure;

LRESULT CALLBACK MgrProc(HWND h, UINT nMsg, WPARAM w, LPARAM l)
{
    CMeasure& m = g_measure;
    if (nMsg == KN_NOTIFY_MESSAGE && m.bArmed && !m.bNoticed)
    {
        m.t0 = BenchSeconds();
        m.bNoticed = true;
    }
    return CallWindowProcA(m.pMgrProc, h, nMsg, w, l);
}

// The table repaints a changed row at once, inside the notice's handling (invalidate and update),
// or later from the invalidated region: the first paint of a grid after the notice ends the trade.
LRESULT CALLBACK GridProc(HWND h, UINT nMsg, WPARAM w, LPARAM l)
{
    CMeasure& m = g_measure;
    WNDPROC old = NULL;
    for (size_t i = 0; i < m.grids.size(); ++i)
        if (m.grids[i] == h)
            old = m.gridProcs[i];
    const LRESULT r = CallWindowProcA(old, h, nMsg, w, l);
    if (nMsg == WM_PAINT && m.bArmed && m.bNoticed && m.dDone < 0)
        m.dDone = (BenchSeconds() - m.t0) * BENCH_MS;
    return r;
}
// The login's key, exchanges and servers reach the market-data manager, which connects; true
// once the feed took the login.
bool LogInToFeed(CMgrKN& mgr, CUserProfile& profile, CFeedPeer& peer)
{
    profile.SetText(CUserProfile::TXT_Key, kKey);
    profile.SetText(CUserProfile::TXT_ExchID, "1,2,5");
    profile.SetText(CUserProfile::TXT_NewsID, "CNA,CN");
    profile.SetText(CUserProfile::TXT_AppID, "ovkTALOR");
    KNSetAuth(kKey, "1,2,5", "CNA,CN", "ovkTALOR");
    OVSKNSInfo* pServers = mgr.GetServerInfo();
    strcpy(pServers->szKNDBServer, "hist.local");
    strcpy(pServers->szKNRTServer, "127.0.0.1");
    pServers->wRTPort = (WORD)peer.PushPort();
    strcpy(pServers->szRTPullServer, peer.HttpHost().c_str());
    return mgr.Connect(TRUE, 3) && peer.WaitForState("logged_in", "1", 10000);
}
} // namespace

int main(int argc, char** argv)
{
    OleInitialize(NULL);
    const int trades = theApp.Start(argc, argv, 120);

    CFeedPeer peer;
    CMarketDataInProcess object;
    if (!peer.Start({"--cookie", kKey}) || !object.Start())
    {
        printf("the feed peer or the market-data object did not start\n");
        return 1;
    }
    const CString strSavedName = GetInternalName();
    SetInternalName("ovkTALOR");
    CFakeConnSide login;
    CConnLinks links;
    links.pLoginMgr = &login;
    SetConnLinks(links);

    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 400), NULL, 0))
        return 1;
    CQuoteStage stage;
    CWnd owner;
    CMgrKN mgr;
    CUserProfile profile;
    int rc = 1;
    // As the program starts: the market-data manager up before the user's login, the table
    // subscribing its rows, then the login's key and exchanges and the connection.
    mgr.SetProfile(&profile);
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
        !mgr.InitPos(&owner) || !stage.StartOnList("2330.TW,2317.TW,1101.TW", 1, &host, CRect(0, 0, 1200, 400)) ||
        !LogInToFeed(mgr, profile, peer))
    {
        printf("the table or the feed login failed\n");
    }
    else
    {
        CQuotePaneWnd* pPane = stage.Pane();
        // The table subscribed its rows before the login: wait for 2330's price.
        CStockList* pList = pPane->GetSymbolList();
        const bool bPriced = PumpUntil(
            [&] {
                CStockKey* pKey = pList != NULL ? pList->GetStockKey(0) : NULL;
                return pKey != NULL && pKey->GetField(48) > 0;
            },
            20000);
        printf("2330's row %s\n", bPriced ? "has a price" : "has no price");
        CMeasure& m = g_measure;
        m.hMgr = stage.QuoteData()->GetSafeHwnd();
        m.pMgrProc = (WNDPROC)SetWindowLongPtrA(m.hMgr, GWLP_WNDPROC, (LONG_PTR)MgrProc);
        for (int g = 0; g < 5; ++g)
        {
            CWnd* pGrid = pPane->GetGrid(g);
            if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL && pGrid->IsWindowVisible())
            {
                m.grids.push_back(pGrid->GetSafeHwnd());
                m.gridProcs.push_back(
                    (WNDPROC)SetWindowLongPtrA(pGrid->GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)GridProc));
            }
        }
        CBenchRuns times("trade to repainted row", "ms", BENCH_MS, 2);
        int missed = 0;
        for (int t = 0; t < trades && bPriced; ++t)
        {
            // Let the previous trade's frames and notices settle.
            PumpUntil([] { return false; }, 150);
            m.bNoticed = false;
            m.dDone = -1.0;
            m.bArmed = true;
            if (peer.PushMessage("ticks", "symbol=2330&exch=1") <= 0)
            {
                m.bArmed = false;
                ++missed;
                continue;
            }
            PumpUntil([&] { return m.dDone >= 0; }, 3000);
            m.bArmed = false;
            if (m.dDone < 0)
            {
                ++missed;
                continue;
            }
            times.Add(m.dDone);
            printf("trade %d: %.2f ms\n", t + 1, m.dDone);
        }
        // What the first grid painted last (its rows' texts), to show the prices reached it.
        if (!m.grids.empty())
        {
            char szPainted[512] = {0};
            SendMessageA(m.grids[0], WM_GETTEXT, sizeof(szPainted), (LPARAM)szPainted);
            printf("painted: %s\n", szPainted);
        }
        for (size_t i = 0; i < m.grids.size(); ++i)
            SetWindowLongPtrA(m.grids[i], GWLP_WNDPROC, (LONG_PTR)m.gridProcs[i]);
        SetWindowLongPtrA(m.hMgr, GWLP_WNDPROC, (LONG_PTR)m.pMgrProc);
        if (!times.Empty())
        {
            times.Counting("trades measured").Print(CBenchRuns::Format("%d sent, %d missed", trades, missed).c_str());
            rc = 0;
        }
        else
        {
            printf("trades %d missed %d: no trade's notice led to a repaint of its row\n", trades, missed);
        }
    }
    mgr.Term();
    if (mgr.GetSafeHwnd() != NULL)
        mgr.DestroyWindow();
    if (owner.GetSafeHwnd() != NULL)
        owner.DestroyWindow();
    stage.Stop();
    host.DestroyWindow();
    object.Stop();
    SetInternalName(strSavedName);
    peer.Stop();
    OleUninitialize();
    return rc;
}
