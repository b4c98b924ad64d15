// An alert-report and news showcase: the alert-report marquee above the alert-report grid with a
// page of reports, and the news headline marquee below, fed through its headline feed with the
// headlines of the history stand-in's news served in this process (for screenshots).
#include <afxwin.h>
#include <ole2.h>

#include <KNProxyApi.h>

#include "ColorSet.h"
#include "Lookups.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"
#include "MatchReportGridWnd.h"
#include "MatchReportListWnd.h"
#include "NewsListWnd.h"
#include "ReportTestPane.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"

namespace {

// Builds one window with three stacked panes: a report marquee, a report grid and a news marquee.
// CreateShowcase composes a single batch of report lines and gives it to both report views, while
// the headlines come from theNews, which reads them from a market-data object in this process.
// Prepare registers the symbol feed and starts the news, which has to be running before
// CreateShowcase loads its headlines. Finish takes both down again.
const int kWidth = 900;
const int kMarqueeHeight = 30;
const int kGridHeight = 330;

// The news model over the market-data object served in this process: every provider of the
// history stand-in with its headlines, and a list of them all.
class CShowcaseNews
{
public:
    // Each step builds on the one before: the object supplies the ProgID for KNSInit, and the
    // categories and providers are loaded before the list is built over the cage. Succeeds only if
    // the list ends up with at least one entry.
    bool Start()
    {
        ::OleInitialize(NULL);
        if (!m_object.Start())
            return false;
        // A message-only window: it is never visible and exists to give KNSInit a window handle.
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        if (KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) != 1)
            return false;
        m_cage.LoadCategories();
        m_cage.ReloadProviders(NULL);
        m_list.Attach(&m_cage);
        return m_list.Build(NULL, NULL, NULL, "", "", -1) && m_list.GetCount() > 0;
    }
    // Undoes Start from the top layer down: the list goes before the cage content it was attached
    // to, and KNSFini runs before its window and the market-data object disappear. Clearing m_hMsg
    // keeps a second call from destroying the window again.
    void Stop()
    {
        m_list.Clear();
        m_cage.ReleaseProviders(NULL);
        m_cage.FreeCategories();
        KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_hMsg = NULL;
        m_object.Stop();
    }
    const CNewsList* List() const { return &m_list; }

private:
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    CNewsCage m_cage;
    CNewsList m_list;
};

// Defined before theApp, so it is constructed earlier and destroyed later than the application
// object that starts and stops it.
CShowcaseNews theNews;

class CNewsShowPane : public CNewsTestPane
{
public:
    CNewsShowPane() : CNewsTestPane("細明體") {}
    CNewsListWnd list;
};

class CShowcaseWnd : public CMatchReportTestPane
{
public:
    CShowcaseWnd() : CMatchReportTestPane("細明體") {}

    BOOL CreateShowcase()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), "Alert reports and news", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                      kWidth + 16, kMarqueeHeight * 2 + kGridHeight + 50, NULL, NULL))
            return FALSE;
        // The outer size includes allowances for the frame and caption, so the panes take their
        // width from the measured client area instead of kWidth.
        CRect rc;
        GetClientRect(&rc);
        // Reports of two accounts: orders, changes, cancels and fills of stocks and futures.
        CMsgSymbol msg("R1", "0012345");
        CStringArray lines;
        const char sides[] = {'B', 'S'};
        const char* symbols[] = {"2330", "2317", "2454", "1301"};
        const int prices[] = {58500, 10450, 91500, 7830};
        const int codes[] = {1, 88, 3, 88, 4, 1, 88};
        // The differing periods mix the cases without a table of rows. For i = 8 the line has code
        // 88, account 12345, order A0041, side B, symbol 2330, quantity 3000 and a price of 0,
        // which every ninth row gets.
        for (int i = 0; i < 22; ++i) {
            CString strOrder;
            strOrder.Format("A%04d", 17 + i * 3);
            const int k = i % 4;
            lines.Add(SecuritiesLine(codes[i % 7], i % 5 == 4 ? 7654321 : 12345, strOrder, i % 6 == 5 ? '2' : '0',
                                     "0034"[i % 4], sides[(i / 2) % 2], symbols[k], i % 9 == 8 ? 0 : prices[k] + i * 50,
                                     1000 * (1 + i % 3), ReportTime(300 + i * 47)));
        }
        // The first futures line leaves the second contract blank; the other names TXFB6 with a
        // side and price of its own.
        lines.Add(FuturesLine(88, 12345, "F0031", 'B', 'R', "TXFA6", 'B', 18250000, "", ' ', 0, 2, ReportTime(1500)));
        lines.Add(FuturesLine(1, 12345, "F0032", 'S', 'I', "TXFA6", 'S', 18300000, "TXFB6", 'B', 18320000, 1,
                              ReportTime(1560)));
        msg.AppendLines(lines);

        if (!m_marquee.Create(this, 0, 9202))
            return FALSE;
        m_marquee.MoveWindow(0, 0, rc.Width(), kMarqueeHeight);
        m_marquee.AddReports(&msg);
        m_marquee.ApplySpeed();
        m_marquee.SetRunning(1);

        // Success is 0 here, the opposite of the marquee's Create above.
        if (m_grid.Create(this, CRect(0, kMarqueeHeight + 2, rc.Width(), kMarqueeHeight + 2 + kGridHeight), 9203) != 0)
            return FALSE;
        m_grid.InitColumns();
        m_grid.AddReports(&msg);
        m_grid.Invalidate();

        // The grid ends at 362, so the news pane at 366 leaves a gap of 4 pixels.
        const int nNewsTop = kMarqueeHeight + kGridHeight + 6;
        if (!m_news.CreateEx(0, AfxRegisterWndClass(0), "news", WS_CHILD | WS_VISIBLE, 0, nNewsTop, rc.Width(),
                             kMarqueeHeight, GetSafeHwnd(), NULL))
            return FALSE;
        // The marquee is a child of the news pane, so its position below is relative to that pane
        // and starts at 0, 0.
        if (!m_news.list.Create(&m_news, 0, CNewsListWnd::kControlID))
            return FALSE;
        m_news.list.MoveWindow(0, 0, rc.Width(), kMarqueeHeight);
        m_news.list.ReloadHeadlines(theNews.List());
        m_news.list.ApplySpeed();
        m_news.list.SetRunning(1);
        return TRUE;
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    CMatchReportListWnd m_marquee;
    CMatchReportGridWnd m_grid;
    CNewsShowPane m_news;
};

// The reports' symbols in the scripted feed for the window's life.
class CReportShowcaseApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CReportShowcaseApp() : CShowcaseAppOf("ovkreport_showcase") {}

protected:
    BOOL Prepare() override
    {
        // These are the stock symbols CreateShowcase puts in its report lines; keep the two lists
        // in step.
        for (const char* id : {"2330", "2317", "2454", "1301"})
            m_feed.symbols[id].nDecimals = 2;
        ovStockSetFeed(&m_feed);
        return theNews.Start() ? TRUE : FALSE;
    }
    void Finish() override
    {
        theNews.Stop();
        // m_feed is a member of this object, so the registered pointer must not outlive it.
        ovStockSetFeed(NULL);
    }

private:
    CScriptedStockFeed m_feed;
};

CReportShowcaseApp theApp;

} // namespace
