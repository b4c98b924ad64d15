// The Hong Kong module view with its page over 0700.HK of the stock library's scripted feed: the
// page's client 1000 x 700 below the header strip, its ten windows in layout 6 (quote list,
// symbol information, trades, inside/outside strip, bid/ask ladder, the support and price-volume
// tabs, credit rating, broker queue, the related and reference tabs, news), for screenshots (a
// screen of 1280 x 1024 shows it whole). Not run by ctest.
// With the arguments "bench <out file> [runs]" it times one quote notice of the stock followed by
// the whole view drawn into a memory DC, 50 a run, and writes the median in milliseconds.
#include <afxwin.h>

#include "BenchRuns.h"
#include "HKModuleViewWnd.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* const kID = "0700.HK";

class CHKPageHost : public CShowcasePaneHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHostWindow("dov - 0700.HK", 1016, 820))
        {
            fprintf(stderr, "no host\n");
            return FALSE;
        }
        m_view.SetEmbedded(TRUE);
        CRect client;
        GetClientRect(&client);
        if (!m_view.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, 1))
        {
            fprintf(stderr, "no view\n");
            return FALSE;
        }
        m_pView = &m_view;
        // No document names a symbol here: the page starts on the stock.
        m_view.GetPage().GetPageSettings().SetActiveSymbol(kID, TRUE, TRUE);
        m_view.OnInitView();
        // The page's client 1000 x 700 below the header.
        const int nHeader = m_view.GetHeaderRect().Height();
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        SetWindowPos(NULL, 0, 0, rcWindow.Width() - client.Width() + 1000,
                     rcWindow.Height() - client.Height() + 700 + nHeader, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
    CHKModuleViewWnd& View() { return m_view; }

private:
    CHKModuleViewWnd m_view;
};

// 0700.HK: a Hong Kong stock (exchange 7, type 16, subtype 2) with a quote, five levels a side,
// a morning of trades, its broker queue, the broker names and twenty closes of history.
void FillHKFeed(CScriptedStockFeed& feed)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[kID];
    s.nSymbolType = 16;
    s.nSubType = 2;
    s.nExchID = 7;
    s.nDecimals = 1;
    s.nSession0 = 9301600;
    s.name = "騰訊";
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    const time_t now = time(NULL);
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nTradingDate = (INT32)now;
    h.p.nPreClose = 3700;
    h.p.nOpen = 3710;
    h.p.nHigh = 3760;
    h.p.nLow = 3690;
    h.cState = 'T';
    h.nUpLimit = 4070;
    h.nDownLimit = 3330;
    h.nLotSize = 100;
    for (int k = 0; k < 5; ++k)
    {
        h.nBestBid[k] = 3720 - 2 * k;
        h.nBestBidSize[k] = 120 + 30 * k;
        h.nBestAsk[k] = 3722 + 2 * k;
        h.nBestAskSize[k] = 90 + 25 * k;
    }
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[kID] = std::vector<BYTE>(p, p + sizeof(h));
    INT32 total = 0;
    for (int i = 0; i < 60; ++i)
    {
        ScriptedTradeTick t = TradeTick(9 * 3600 + 30 * 60 + i * 97, 3700 + (i * 7) % 50, 1 + (i * 13) % 40,
                                        i % 3 ? '2' : '1');
        total += t.volume;
        t.totalVolume = total;
        feed.Add(kID, 1, 1, t);
    }
    reinterpret_cast<RTHeader2*>(feed.quotes[kID].data())->nTotalVolume = total;
    // The broker queue: 3 bid levels, 3 ask levels.
    const std::vector<INT32> queue = {3,    3,    3720, 5000, 6,    3718, 2000, 0,    3716, 1200, 4,    3722, 4000, 5,
                                      3724, 1500, 3,    3726, 800,  2,    1234, 42,   5338, 6999, 8130, 210,  3440, 1799,
                                      4088, 6998, 43,   2,    7,    1300, 9080, 5555, 6969, 3000, 4321, 8888};
    feed.AddList(kID, 9, 31, 4);
    for (INT32 v : queue)
        feed.Add(kID, 9, 31, v);
    feed.infoData[7] = "0040,0049,中國金融\n1200,1299,高盛\n5330,5340,瑞銀\n6990,6999,摩根\n";
    std::string items;
    for (int i = 0; i < 20; ++i)
    {
        char close[16];
        snprintf(close, sizeof(close), "%.1f", (3600 + (i * 17) % 150) / 10.0);
        items += std::string(close) + ",0\n";
    }
    struct tm t = *localtime(&now);
    feed.dbBlocks[{kID, 16}] =
        std::to_string((t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100 + t.tm_mday - 1) + "\n" + items;
    // Two ratings of the latest date and an older one; the symbol's text page; the market's two
    // indices (info data 16), each with a quote and a trade.
    feed.dbBlocks[{kID, 17}] = "20230915\n20230915\tA+,穩定,1\n20230630\tA,負向,2\n20230915\tAa3,穩定,3\n";
    CScriptedStockFeed::FixPage& page = feed.fixPages[{kID, 0}];
    page.nKind = 1;
    page.nRows = 1;
    page.nRowLength = 50;
    // Two items of 19 bytes (seven Big5 characters and five blanks each), then the rest.
    const std::string strPage = "網路及遊戲服務     市值最大的港股     ............";
    page.bytes.assign(50, ' ');
    std::copy(strPage.begin(), strPage.begin() + std::min<size_t>(strPage.size(), 50), page.bytes.begin());
    feed.infoData[16] = "HSI.HK,HSCEI.HK\n";
    const struct
    {
        const char* id;
        const char* name;
        INT32 nPreClose, nLast;
    } indices[] = {{"HSI.HK", "恒生指數", 1790000, 1802350}, {"HSCEI.HK", "國企指數", 640000, 636120}};
    for (const auto& index : indices)
    {
        CScriptedStockFeed::Symbol& x = feed.symbols[index.id];
        x.nSymbolType = 2;
        x.nExchID = 7;
        x.nDecimals = 2;
        x.name = index.name;
        x.nHeaderType = 2;
        x.nHeaderSize = (int)sizeof(RTHeader2);
        RTHeader2 q;
        memset(&q, 0, sizeof(q));
        q.p.nTradingDate = (INT32)now;
        q.p.nPreClose = index.nPreClose;
        const BYTE* pq = reinterpret_cast<const BYTE*>(&q);
        feed.quotes[index.id] = std::vector<BYTE>(pq, pq + sizeof(q));
        feed.AddList(index.id, 1, 1, sizeof(ScriptedTradeTick));
        feed.Add(index.id, 1, 1, TradeTick(10 * 3600, index.nLast, 1, '1'));
    }
}

class CHKPageShowcaseApp : public CScriptedShowcaseApp<CHKPageHost>
{
public:
    CHKPageShowcaseApp() : CScriptedShowcaseApp("ovkhkpage_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override { FillHKFeed(feed); }
    BOOL PrepareData() override
    {
        if (CSymbolTableMgr* pTable = StartData({"7"}))
        {
            pTable->AddSymbols(7, "0700.HK        ", 1);
            pTable->SetSymbolTitle(kID, "騰訊");
        }
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CHKPageHost* pWnd = NewWindow();
        if (!pWnd->CreateShowcase())
            return NULL;
        if (CStockKey* pKey = pWnd->View().GetPage().GetStockKey())
            pKey->UpdateTick(9, 0, 0);
        return pWnd;
    }
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        CHKModuleViewWnd& view = m_pWindow->View();
        CHKPageWnd& page = view.GetPage();
        if (!file.Parse(pszArgs, 15) || page.GetStockKey() == NULL)
            return;
        const std::vector<BYTE> record = ScriptedEventPayload(kID, {});
        CRect rc;
        view.GetClientRect(&rc);
        CClientDC screen(NULL);
        CDC dc;
        CBitmap bmp;
        if (!dc.CreateCompatibleDC(&screen) || !bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()))
            return;
        CBitmap* pOld = dc.SelectObject(&bmp);
        CBenchRuns times("quote notice and the module view drawn", "ms per view", BENCH_MS, 3);
        times.Counting("views").FlushGdi();
        for (int nRun = 0; nRun < file.Runs(); ++nRun)
            for (int i = 0; i < 50; ++i)
            {
                RTHeader2& q = *reinterpret_cast<RTHeader2*>(m_feed.quotes[kID].data());
                q.nBestBidSize[0] = 120 + (nRun * 50 + i) % 40;
                times.Time([&] {
                    page.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)record.data());
                    view.PrintDraw(&dc, 1);
                });
            }
        dc.SelectObject(pOld);
        file.Write({&times});
    }
};

} // namespace

CHKPageShowcaseApp theApp;
