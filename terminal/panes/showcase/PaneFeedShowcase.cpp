// A page of the indicator-bar pane over the market breadth panes of views 1 and 6, all on the
// feed test peer's data: the listed and OTC indices with their statistics and the breadth object
// "TSEADV.TW", through the market-data object, the manager logged in to the peer and the
// quote-data manager. The peer's clock starts at 10:30 with the session from 09:00 played, then
// the peer plays a step a second. Not run by ctest; run from the build's bin folder.
// With the arguments "bench <out file> [steps]" the peer plays only when asked: for each step
// (a new row of every index box and a new breadth snapshot) it times, for the bar pane and the
// first breadth pane, the time from the quote-data manager's first notice to the end of the
// pane's next paint, and writes the medians to the file, then ends.
// With the argument "tick" the page holds three symbol-detail cells over 1101.TW instead: the
// support and resistance list (6), the buying power chart (12) and the related products (18).
// With the argument "news" the page holds the headline window (9) over 1101.TW above the buying
// power chart (12), beside its related products (18): the login peer entitles the user to CNA, whose headlines about 1101 of the last
// days the news cache holds.
// With the argument "index" the page holds two symbol-detail cells over 2330.TW: the trend chart
// (1) and the benchmark chart (26) of the market index TSE.TW, both following the peer's trades.
// With the argument "kline" the page holds two symbol-detail cells over 2330.TW: the trend chart
// (1) and the small K-line window (8) at one-minute bars, both following the peer's trades.
#include "FeedShowcaseApp.h"

#include <afxwin.h>

#include "AdvModeData.h"
#include "AdvPaneData.h"
#include "AdvPaneWnd.h"
#include "DownloadPeerControl.h"
#include "NewsCage.h"
#include "OvsNotifySink.h"
#include "AppConfig.h"
#include "AppFolders.h"
#include "BarModeData.h"
#include "BenchRuns.h"
#include "BarPaneWnd.h"
#include "MarketCells.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ShowcaseHost.h"
#include "TickModeData.h"
#include "TestPump.h"
#include "ovSymbol.h"

#include <OVSObjApi.h>
#include <PeerProcess.h>
#include <shlwapi.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kKey[] = "demo:0001:SESS34:9";

// What the subclassed windows record for the step being measured.
struct CMeasure
{
    bool bArmed = false;
    bool bNoticed = false;
    double t0 = 0; // seconds of the bench clock at the first notice
    HWND hMgr = NULL;
    WNDPROC pMgrProc = NULL;
    HWND hPanes[2] = {NULL, NULL};
    WNDPROC pPaneProcs[2] = {NULL, NULL};
    double dDone[2] = {-1.0, -1.0}; // milliseconds from the notice to the end of the paint
};
CMeasure g_measure;

LRESULT CALLBACK MgrProc(HWND h, UINT nMsg, WPARAM w, LPARAM l)
{
    CMeasure& m = g_measure;
    if (nMsg == KN_NOTIFY_MESSAGE && m.bArmed && !m.bNoticed) {
        m.t0 = BenchSeconds();
        m.bNoticed = true;
    }
    return CallWindowProcA(m.pMgrProc, h, nMsg, w, l);
}

LRESULT CALLBACK PaneProc(HWND h, UINT nMsg, WPARAM w, LPARAM l)
{
    CMeasure& m = g_measure;
    const int i = h == m.hPanes[0] ? 0 : 1;
    const LRESULT r = CallWindowProcA(m.pPaneProcs[i], h, nMsg, w, l);
    if (nMsg == WM_PAINT && m.bArmed && m.bNoticed && m.dDone[i] < 0) {
        m.dDone[i] = (BenchSeconds() - m.t0) * BENCH_MS;
    }
    return r;
}

class CShowcaseFrame : public CShowcaseHost
{
public:
    static bool s_bTick;
    static bool s_bNews;
    static bool s_bIndex;
    static bool s_bKLine;

    BOOL CreateShowcase()
    {
        if (s_bKLine)
            return CreateKLineShowcase();
        if (s_bIndex)
            return CreateIndexShowcase();
        if (s_bNews)
            return CreateNewsShowcase();
        if (s_bTick)
            return CreateTickShowcase();
        if (!CreateHost("市場指示燈與領先指標 - 行情來源", 1000, 720))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy, split = cy * 45 / 100;
        AddBarCell(page, CRect(1, 1, cx - 1, split), {1, 2, 3, 4, 5, 6, 7, 9, 11, 103, 111});
        AddAdvCell(page, CRect(1, split + 2, cx / 2 - 1, cy - 1), 1);
        AddAdvCell(page, CRect(cx / 2 + 1, split + 2, cx - 1, cy - 1), 6);
        page.m_nActive = 0;
        return ShowPage();
    }
    BOOL CreateTickShowcase()
    {
        if (!CreateHost("個股 - 支撐壓力、買賣力與相關商品 - 行情來源", 1000, 520))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy;
        const int a = cx * 3 / 10, b = cx * 6 / 10;
        AddTickCell(page, CRect(1, 1, a, cy - 1), 6);
        AddTickCell(page, CRect(a + 2, 1, b, cy - 1), 12);
        AddTickCell(page, CRect(b + 2, 1, cx - 1, cy - 1), 18);
        page.m_nActive = 0;
        return ShowPage();
    }
    BOOL CreateIndexShowcase()
    {
        if (!CreateHost("個股 - 走勢圖與大盤 - 行情來源", 1000, 520))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy;
        AddTickCell(page, CRect(1, 1, cx / 2, cy - 1), 1, "2330.TW");
        AddTickCell(page, CRect(cx / 2 + 2, 1, cx - 1, cy - 1), 26, "2330.TW");
        page.m_nActive = 0;
        return ShowPage();
    }
    BOOL CreateKLineShowcase()
    {
        if (!CreateHost("個股 - 走勢圖與K線圖 - 行情來源", 1000, 520))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy;
        AddTickCell(page, CRect(1, 1, cx / 2, cy - 1), 1, "2330.TW");
        AddTickCell(page, CRect(cx / 2 + 2, 1, cx - 1, cy - 1), 8, "2330.TW", 2);
        page.m_nActive = 1;
        return ShowPage();
    }
    BOOL CreateNewsShowcase()
    {
        if (!CreateHost("個股 - 新聞與相關商品 - 行情來源", 1000, 520))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int cx = page.m_cx, cy = page.m_cy, a = cx / 2, b = cy / 2;
        AddTickCell(page, CRect(1, 1, a, b), 9);
        AddTickCell(page, CRect(1, b + 2, a, cy - 1), 12);
        AddTickCell(page, CRect(a + 2, 1, cx - 1, cy - 1), 18);
        page.m_nActive = 0;
        return ShowPage();
    }
    // nFreq: the small K-line window's frequency (0: the default).
    static void AddTickCell(CPageRecord& page, const CRect& rc, int nSubWnd, const char* pszSymbol = "1101.TW",
                            int nFreq = 0)
    {
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = rc;
        pPane->m_nMode = 1;
        if (CTickModeData* pMode = dynamic_cast<CTickModeData*>(pPane->GetModeData(1))) {
            pMode->SetLayout(1);
            pMode->SetSubchart(nSubWnd);
            pMode->SetShowTitle(1);
            pMode->SetShowTab(1);
            pMode->SetShowSymbolID(1);
            pMode->SetActiveSymbol(pszSymbol, TRUE, TRUE);
            if (nFreq > 0)
                pMode->SetFreqType(nFreq);
        }
        page.AddPane(-1, pPane);
    }
    CWnd* GetPane(int nCell)
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(nCell);
        return pFrame != NULL ? pFrame->GetPane() : NULL;
    }
};

bool CShowcaseFrame::s_bTick = false;
bool CShowcaseFrame::s_bNews = false;
bool CShowcaseFrame::s_bIndex = false;
bool CShowcaseFrame::s_bKLine = false;

// Headlines of CNA over the last days (newest first) in the news cage's store.
void FillNewsCache(CNewsCage* pCage)
{
    static const char* const kTitles[] = {
        "台泥第四季營收創同期新高", "台泥綠能布局再擴大　儲能案場開工", "水泥報價持穩　台泥看好明年需求",
        "台泥董事會通過發放現金股利", "外資連三日買超台泥", "台泥低碳水泥銷量成長兩成",
        "台泥海外廠產能利用率回升", "台泥攜手電動車業者建置充電站", "台泥公布十一月自結獲利",
        "法人上調台泥目標價", "台泥參與離岸風電投資案", "台泥舉辦法說會說明營運展望",
        "台泥回收料應用比重提高", "台泥獲永續經營獎項", "台泥股價站上季線"};
    const time_t now = time(NULL);
    const int n = (int)(sizeof(kTitles) / sizeof(kTitles[0]));
    for (int i = 0; i < n; ++i)
    {
        const time_t t = now - (time_t)(i / 3) * 86400;
        const struct tm* pTm = localtime(&t);
        BYTE item[NEWS_ITEM_SIZE] = {};
        char sz[16];
        memcpy(item, "CNA", 3);
        strftime(sz, sizeof(sz), "%Y%m%d", pTm);
        memcpy(item + 5, sz, 8);
        sprintf(sz, "%02d%02d00", 14 - (i % 3) * 2, 10 + 7 * (i % 5));
        memcpy(item + 14, sz, 6);
        memcpy(item + 22, "1101", 4);
        const INT16 nSeq = (INT16)(n - i);
        memcpy(item + 56, &nSeq, 2);
        strncpy(reinterpret_cast<char*>(item + 72), kTitles[i], 80);
        NewsHeadline record;
        memcpy(&record, item, sizeof(record));
        pCage->GetStore().AddOrUpdate(0, MakeNewsTime(NewsFieldText(item + 5, 9), NewsFieldText(item + 14, 7)), "",
                                      record);
    }
}

class CPaneFeedShowcaseApp : public CFeedShowcaseApp<CShowcaseFrame>
{
public:
    CPaneFeedShowcaseApp() : CFeedShowcaseApp("ovkpanefeed_showcase", kKey) {}

protected:
    void BeforeStart() override
    {
        AdvResetLiveBuffers();
        m_bNews = m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "news") == 0;
        const bool bIndex = m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "index") == 0;
        const bool bKLine = m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "kline") == 0;
        m_bTick = m_bNews || bIndex || bKLine || (m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "tick") == 0);
        CShowcaseFrame::s_bIndex = bIndex;
        CShowcaseFrame::s_bKLine = bKLine;
        CShowcaseFrame::s_bTick = m_bTick;
        CShowcaseFrame::s_bNews = m_bNews;
    }
    std::vector<const char*> IndexSymbols() override
    {
        return {"TSE.TW         ", "OTC.TW         ", "1101.TW        ", "0050.TW        ", "2330.TW        "};
    }
    void AfterStart() override
    {
        if (m_bNews)
            EntitleNews();
        if (m_bTick) {
            // The program's configuration offers the symbol's sub-windows among its tabs.
            GetAppFolders().SetMainConfigName("OVKTALOR.XML");
            GetAppConfig().Load();
        }
    }
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        if (!file.Parse(pszArgs, 100))
            return;
        const int nSteps = file.Runs();
        CMeasure& m = g_measure;
        CWnd* pBars = m_pWindow->GetPane(0);
        CAdvPaneWnd* pAdv = dynamic_cast<CAdvPaneWnd*>(m_pWindow->GetPane(1));
        if (pBars == NULL || pAdv == NULL)
            return;
        // The panes' first data from the pulls.
        PumpUntil([&] { return pAdv->GetDayCount() >= 20 && pAdv->GetLiveCount() >= 1; }, 20000);
        m.hMgr = m_stage.Quotes()->GetSafeHwnd();
        m.pMgrProc = (WNDPROC)SetWindowLongPtrA(m.hMgr, GWLP_WNDPROC, (LONG_PTR)MgrProc);
        m.hPanes[0] = pBars->GetSafeHwnd();
        m.hPanes[1] = pAdv->GetSafeHwnd();
        for (int i = 0; i < 2; ++i)
            m.pPaneProcs[i] = (WNDPROC)SetWindowLongPtrA(m.hPanes[i], GWLP_WNDPROC, (LONG_PTR)PaneProc);
        CBenchRuns times[2] = {CBenchRuns("indicator bars", "ms from the notice to the end of the paint", BENCH_MS, 3),
                               CBenchRuns("breadth view 1", "ms from the notice to the end of the paint", BENCH_MS, 3)};
        int nMissed[2] = {0, 0};
        for (int s = 0; s < nSteps; ++s) {
            PumpUntil([] { return false; }, 100); // the previous step's notices settle
            m.bNoticed = false;
            m.dDone[0] = m.dDone[1] = -1.0;
            m.bArmed = true;
            if (!m_stage.PlayIndexStep()) {
                m.bArmed = false;
                ++nMissed[0], ++nMissed[1];
                continue;
            }
            PumpUntil([&] { return m.dDone[0] >= 0 && m.dDone[1] >= 0; }, 3000);
            m.bArmed = false;
            for (int i = 0; i < 2; ++i) {
                if (m.dDone[i] >= 0)
                    times[i].Add(m.dDone[i]);
                else
                    ++nMissed[i];
            }
        }
        for (int i = 0; i < 2; ++i)
            SetWindowLongPtrA(m.hPanes[i], GWLP_WNDPROC, (LONG_PTR)m.pPaneProcs[i]);
        SetWindowLongPtrA(m.hMgr, GWLP_WNDPROC, (LONG_PTR)m.pMgrProc);
        if (FILE* pFile = fopen(file.Path().c_str(), "w")) {
            static const char* const kNames[] = {"indicator bars", "breadth view 1"};
            for (int i = 0; i < 2; ++i) {
                if (times[i].Empty())
                    fprintf(pFile, "%s: no step reached a paint (%d missed)\n", kNames[i], nMissed[i]);
                else
                    times[i].Counting("steps").Write(pFile, CBenchRuns::Format("%d missed", nMissed[i]).c_str());
            }
            fprintf(pFile, "breadth view 1: %d day points, %d live points\n", pAdv->GetDayCount(), pAdv->GetLiveCount());
            fclose(pFile);
        }
    }

    // The login peer entitles "demo" to CNA; the news cache takes CNA's headlines.
    void EntitleNews()
    {
        if (!m_login.Start("peers/login/login_peer.py", {})) {
            fprintf(stderr, "the login peer did not start\n");
            return;
        }
        m_strKey = "Software\\OvkShowcase\\News" + std::to_string(GetCurrentProcessId());
        const std::string primary = m_login.HostPort() + "/OVSSvr";
        SHSetValueA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), "Primary", REG_SZ, primary.c_str(), (DWORD)primary.size() + 1);
        OVSFiniData();
        if (OVSInitData(m_strKey.c_str(), "1.0.0.1", "127.0.0.1", 0) != 1)
            return;
        OVSSetNotify(m_sink.Window());
        DownloadPeerControl(m_login, "rights?user=demo&kind=News&records=cna:20250601:20271231:Y");
        OVSLogin(m_sink.Window(), "demo", "demo123", m_login.HostPort().c_str(), "OVSSvr", "");
        LPARAM nResult = -1;
        if (!m_sink.WaitFor(0, &nResult, 20000) || nResult != 0)
            fprintf(stderr, "the news login failed (%d)\n", (int)nResult);
        if (CNewsCage* pCage = m_stage.Quotes()->GetNewsCage())
            FillNewsCache(pCage);
    }
    int ExitInstance() override
    {
        const int n = CFeedShowcaseApp::ExitInstance();
        if (!m_strKey.empty()) {
            OVSFiniData();
            SHDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
        }
        return n;
    }

private:
    bool m_bTick = false;
    bool m_bNews = false;
    CPeerProcess m_login;
    COvsNotifySink m_sink;
    std::string m_strKey;
};

CPaneFeedShowcaseApp theApp;

} // namespace
