// The K-line chart pane in a page view of a test main frame: its chart child by main chart type,
// the geometry of the child, the scroll bars and the buttons, symbols, data notifications,
// messages, output drawing and the quote-data manager's listeners; symbols come from the stock
// library's scripted feed.
#include "AppContext.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "HeaderRecords.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "KChartPaneWnd.h"
#include "AppGlobals.h"
#include "OVLog.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "SavePanelPng.h"
#include "ScriptedStockFeed.h"
#include "TABaseWnd.h"
#include "TAObjFixture.h"
#include "TestPump.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A data notification's record: the symbol ID, then a count or a frequency at 16.
std::vector<BYTE> KChartRecord(const char* pszID, INT32 nAt16)
{
    std::vector<BYTE> r(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(r.data()), pszID, 15);
    memcpy(&r[16], &nAt16, sizeof(nAt16));
    return r;
}

CRect KChartPlaceIn(CWnd* pParent, HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

class KChartPaneTest : public CKChartPaneFixture
{
};

} // namespace

TEST_F(KChartPaneTest, TheChildFollowsTheMainChartTypeAndIsKeptForTheSameClass)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    CTABaseWnd* pChart = pPane->GetChart();
    ASSERT_NE(pChart, nullptr);
    EXPECT_EQ("CTAChartWnd", ClassOf(pChart));
    EXPECT_EQ(101, ::GetDlgCtrlID(pChart->m_hWnd));
    EXPECT_EQ(pChart, pPane->GetChartWnd());
    EXPECT_TRUE(pChart->GetStyle() & WS_CLIPCHILDREN);
    const HWND hCandles = pChart->m_hWnd;

    // Candles to bars: the same window.
    Mode()->SetChartTypeAll(2);
    ASSERT_TRUE(pPane->ReplaceChart(2));
    EXPECT_EQ(hCandles, pPane->GetChart()->m_hWnd);
    EXPECT_EQ(2, pPane->GetChartType());

    // Point and figure: a new child of its own class with id 103; the old window is gone.
    Mode()->SetChartTypeAll(3);
    ASSERT_TRUE(pPane->ReplaceChart(3));
    ASSERT_NE(pPane->GetChart(), nullptr);
    EXPECT_EQ("COXChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(103, ::GetDlgCtrlID(pPane->GetChart()->m_hWnd));
    EXPECT_FALSE(::IsWindow(hCandles));
    EXPECT_EQ(pPane->m_hWnd, ::GetParent(pPane->GetChart()->m_hWnd));

    // Dual axis, then back to the K-line chart.
    Mode()->SetChartTypeAll(4);
    ASSERT_TRUE(pPane->ReplaceChart(4));
    EXPECT_EQ("CDuelChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(104, ::GetDlgCtrlID(pPane->GetChart()->m_hWnd));
    Mode()->SetChartTypeAll(0);
    ASSERT_TRUE(pPane->ReplaceChart(0));
    EXPECT_EQ("CTAChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(100, ::GetDlgCtrlID(pPane->GetChart()->m_hWnd));

    // No class outside the table: the pane goes without a child.
    const HWND hLast = pPane->GetChart()->m_hWnd;
    EXPECT_FALSE(pPane->CreateChartWnd(6));
    EXPECT_EQ(pPane->GetChart(), nullptr);
    EXPECT_FALSE(::IsWindow(hLast));
    EXPECT_EQ(pPane->GetChartWnd(), nullptr);
}

TEST_F(KChartPaneTest, ControlsAreMadeWithTheirIdsImagesAndTips)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(IDC_KCHART_SCROLL, ::GetDlgCtrlID(pPane->GetHScroll().m_hWnd));
    EXPECT_EQ(IDC_KCHART_SCROLL, ::GetDlgCtrlID(pPane->GetVScroll().m_hWnd));
    EXPECT_FALSE(pPane->GetHScroll().IsVertical());
    EXPECT_TRUE(pPane->GetVScroll().IsVertical());
    const char* const tips[4] = {"收斂", "發散", "回復", "指標設定"};
    const HWND hTip = pPane->GetToolTip().m_hWnd;
    ASSERT_EQ(4, (int)::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < 4; ++i)
    {
        const HWND hButton = pPane->GetButton(i).m_hWnd;
        EXPECT_EQ(IDC_KCHART_ZOOMIN + i, ::GetDlgCtrlID(hButton));
        // The tool of the button and its text (the resource's Big5 text).
        char buf[256] = {0};
        TOOLINFOA ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        ti.lpszText = buf;
        ::SendMessageA(hTip, TTM_ENUMTOOLSA, i, (LPARAM)&ti);
        EXPECT_EQ((UINT_PTR)hButton, ti.uId) << i;
        CString strExpected;
        strExpected.LoadString(i == 3 ? 43680 : 43650 + i);
        EXPECT_FALSE(strExpected.IsEmpty()) << tips[i];
        EXPECT_EQ(std::string(strExpected), std::string(buf)) << i;
    }
    EXPECT_NE(pPane->GetQuickCodes(), nullptr);
    EXPECT_TRUE(pPane->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(KChartPaneTest, GeometryPlacesChildBarsAndButtonsAndBareFullScreenMovesThemBelowTheView)
{
    struct Case
    {
        BOOL bBare;
        int nType;
        BOOL bVScroll;
        CRect rcChart, rcHScroll, rcVScroll, rcFirstButton;
    };
    const CRect rcClient(0, 0, 400, 300);
    const Case cases[] = {
        {FALSE, 1, FALSE, {0, 0, 400, 284}, {0, 284, 336, 300}, {0, 0, 0, 0}, {336, 284, 352, 300}},
        {FALSE, 3, TRUE, {0, 0, 384, 284}, {0, 284, 336, 300}, {384, 0, 400, 284}, {336, 284, 352, 300}},
        {TRUE, 1, FALSE, {0, 0, 400, 300}, {0, 300, 336, 316}, {0, 0, 0, 0}, {336, 300, 352, 316}},
        {TRUE, 3, TRUE, {0, 0, 400, 300}, {0, 300, 352, 316}, {400, 0, 416, 300}, {352, 300, 368, 316}},
    };
    for (const Case& c : cases)
    {
        const KChartPaneLayout l = CKChartPaneWnd::CalcLayout(rcClient, c.bBare, c.nType, c.bVScroll);
        EXPECT_EQ(c.rcChart, l.rcChart) << c.bBare << c.nType;
        EXPECT_EQ(c.rcHScroll, l.rcHScroll) << c.bBare << c.nType;
        EXPECT_EQ(c.rcVScroll, l.rcVScroll) << c.bBare << c.nType;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CRect(c.rcFirstButton.left + 16 * i, c.rcFirstButton.top, c.rcFirstButton.right + 16 * i,
                            c.rcFirstButton.bottom),
                      l.rcButton[i])
                << c.bBare << c.nType << i;
    }

    // The pane in its page: the windows stand where the geometry says.
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    CRect rc;
    pPane->GetClientRect(&rc);
    ASSERT_GT(rc.Width(), 100);
    ASSERT_NE(pPane->GetChart(), nullptr);
    const int R = rc.right, B = rc.bottom;
    EXPECT_EQ(CRect(0, 0, R, B - 16), KChartPlaceIn(pPane, pPane->GetChart()->m_hWnd));
    EXPECT_EQ(CRect(0, B - 16, R - 64, B), KChartPlaceIn(pPane, pPane->GetHScroll().m_hWnd));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CRect(R - 64 + 16 * i, B - 16, R - 48 + 16 * i, B), KChartPlaceIn(pPane, pPane->GetButton(i).m_hWnd));

    // Full screen without the toolbar: the bar and the buttons lie below the visible area.
    host.m_bFullScreenNoBar = TRUE;
    pPane->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(R, B));
    EXPECT_EQ(CRect(0, 0, R, B), KChartPlaceIn(pPane, pPane->GetChart()->m_hWnd));
    EXPECT_EQ(CRect(0, B, R - 64, B + 16), KChartPlaceIn(pPane, pPane->GetHScroll().m_hWnd));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(B, KChartPlaceIn(pPane, pPane->GetButton(i).m_hWnd).top) << i;
}

TEST_F(KChartPaneTest, BindingTheSymbolGivesKeyLatestBarsAndToolKey)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    CString strSymbol;
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_EQ(std::string(kID), std::string(strSymbol));
    ASSERT_NE(pPane->GetLatestRecord(), nullptr);
    EXPECT_EQ(pPane->GetLatestRecord()->bar, pPane->GetLatestBars());
    // Day history up to yesterday; no trade today yet, so no quote bar.
    EXPECT_EQ(20240618, pPane->GetLatestRecord()->bar[1].nDate);
    EXPECT_EQ(20240619, pPane->GetLatestRecord()->bar[2].nDate);
    EXPECT_EQ(8, pPane->GetDataFreq());
    EXPECT_FALSE(pPane->IsRedrawHeld());
    EXPECT_EQ(std::string(kID), std::string(page.m_pPanes[0]->GetToolKey()));

    // Another symbol (0x601): bound, the tool key follows, the page is modified at level 1.
    EXPECT_EQ(1, pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2317.TW", 0));
    pPane->GetSymbol(strSymbol);
    EXPECT_EQ("2317.TW", std::string(strSymbol));
    EXPECT_EQ("2317.TW", std::string(page.m_pPanes[0]->GetToolKey()));
    EXPECT_EQ(1, view.m_nModified);
    EXPECT_EQ(0, pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "", 0));

    // A locked symbol refuses 0x601 but takes 0x608.
    Mode()->SetLockSymbol(1);
    EXPECT_EQ(0, pPane->AcceptSymbol(kID));
    EXPECT_EQ(1, pPane->AcceptSymbol("2317.tw"));
    EXPECT_EQ(0, pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)kID, 0));
    pPane->GetSymbol(strSymbol);
    EXPECT_EQ("2317.TW", std::string(strSymbol));
    EXPECT_EQ(1, pPane->SendMessage(WM_KCHART_FORCESYMBOL, (WPARAM)kID, 0));
    pPane->GetSymbol(strSymbol);
    EXPECT_EQ(std::string(kID), std::string(strSymbol));
}

TEST_F(KChartPaneTest, CodeTenForAnotherFrequencyReturnsAtOnceWithoutRebuildingTheLatestBars)
{
    std::vector<OVServiceBar> days;
    for (int i = 0; i < 400; ++i)
        days.push_back(TAFixtureBar(TAFixtureAddDays(20230101, i), 0, 500 + i % 37, 1000 + i));
    feed.hist[std::make_pair(std::string(kID), 8)] = days;
    feed.histAck[std::make_pair(std::string(kID), 8)] = days.back().nDate;
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->GetChart(), nullptr);
    // The view one bar back from the newest: a chart told of new history would show the newest.
    pPane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), (LPARAM)pPane->GetHScroll().m_hWnd);
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(pPane->GetScrollInfo(&si));
    const int nBack = si.nPos;
    ASSERT_EQ(si.nMax - (int)si.nPage, nBack);
    KChartLatestBars* pBars = pPane->GetLatestRecord();
    ASSERT_NE(pBars, nullptr);
    KChartLatestBars pattern;
    memset(&pattern, 0xAB, sizeof(pattern));

    // The weekly history arrived while the pane shows days: the key's answer, nothing rebuilt.
    memset(pBars, 0xAB, sizeof(*pBars));
    std::vector<BYTE> weekly = KChartRecord(kID, 9);
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_HISTDATACHANGE, (LPARAM)weekly.data()));
    EXPECT_EQ(0, memcmp(&pattern, pBars, sizeof(pattern)));
    ASSERT_TRUE(pPane->GetScrollInfo(&si));
    EXPECT_EQ(nBack, si.nPos) << "the chart was not told";

    // The day history: the record is built again.
    std::vector<BYTE> daily = KChartRecord(kID, 8);
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_HISTDATACHANGE, (LPARAM)daily.data()));
    EXPECT_NE(0, memcmp(&pattern, pBars, sizeof(pattern)));
    EXPECT_EQ(days.back().nDate, pBars->bar[2].nDate);
    ASSERT_TRUE(pPane->GetScrollInfo(&si));
    EXPECT_EQ(nBack + 1, si.nPos) << "the chart reloaded and shows the newest bars";

    // Another symbol's history: the key does not answer.
    memset(pBars, 0xAB, sizeof(*pBars));
    std::vector<BYTE> other = KChartRecord("2317.TW", 8);
    EXPECT_EQ(0, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_HISTDATACHANGE, (LPARAM)other.data()));
    EXPECT_EQ(0, memcmp(&pattern, pBars, sizeof(pattern)));
}

TEST_F(KChartPaneTest, ATradeRebuildsTheLatestBarsWithTodaysQuoteBar)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    feed.Add(kID, 1, 1, TradeTick(9 * 3600, 505, 7, 'B'));
    // Sunrise: the quote is taken anew.
    std::vector<BYTE> record = ScriptedEventPayload(kID, {});
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SUNRISE, (LPARAM)record.data()));
    const KChartLatestBars* pBars = pPane->GetLatestRecord();
    ASSERT_NE(pBars, nullptr);
    EXPECT_EQ(20240619, pBars->bar[1].nDate);
    EXPECT_EQ(20240620, pBars->bar[2].nDate);
    EXPECT_EQ(505, pBars->bar[2].nClose);
    EXPECT_EQ(500, pBars->bar[2].nOpen);

    // The next trade (code 5): the record holds it at once.
    feed.Add(kID, 1, 1, TradeTick(9 * 3600 + 60, 507, 3, 'B'));
    std::vector<BYTE> ticks = ScriptedEventPayload(kID, {1});
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)ticks.data()));
    EXPECT_EQ(20240620, pBars->bar[2].nDate);
    EXPECT_EQ(507, pBars->bar[2].nClose);
    EXPECT_FALSE(pPane->GetStockKey()->IsQuoteUpdated());
}

TEST_F(KChartPaneTest, ThePaneLeavesTheQuoteDataManagersListenersWhenDestroyed)
{
    const int nBefore = data.GetListenerCount();
    Lay(kID);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(nBefore + 1, data.GetListenerCount());
    const HWND hPane = Pane()->m_hWnd;
    view.DestroyWindow();
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hPane));
    EXPECT_EQ(nBefore, data.GetListenerCount());
}

TEST_F(KChartPaneTest, MessagesWithoutSettingsOrKeyAnswerZero)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    // Another symbol's quote event does not concern the key.
    std::vector<BYTE> other = ScriptedEventPayload("2317.TW", {1});
    EXPECT_EQ(0, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)other.data()));
    // A watch-list reference of type 3 is refused.
    CSymbolListRef ref;
    ref.m_nType = 3;
    EXPECT_EQ(0, pPane->SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)&ref, 0));
    EXPECT_EQ(0, pPane->SendMessage(QDM_OVS_NOTIFY, 3, 0));
}

TEST_F(KChartPaneTest, SymbolRotationRunsTimerOneWhileSet)
{
    Lay(kID, [](CKChartModeData* pMode) {
        pMode->SetSymbolRotate(1);
        pMode->SetSymbolCycleTime(30);
    });
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(1, pPane->IsRotatingSymbols());
    // The timer exists: killing it succeeds once.
    EXPECT_TRUE(::KillTimer(pPane->m_hWnd, CKChartPaneWnd::kTimerSymbols));
    EXPECT_FALSE(::KillTimer(pPane->m_hWnd, CKChartPaneWnd::kTimerSymbols));
}

TEST_F(KChartPaneTest, OutputDrawsTheBarsAndButtonsAtTheirPlaces)
{
    std::vector<OVServiceBar> days;
    for (int i = 0; i < 200; ++i)
        days.push_back(TAFixtureBar(TAFixtureAddDays(20231201, i), 0, 500 + (i * 7) % 41, 1000 + (i * 13) % 300));
    feed.hist[std::make_pair(std::string(kID), 8)] = days;
    feed.histAck[std::make_pair(std::string(kID), 8)] = days.back().nDate;
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    CRect rc;
    pPane->GetClientRect(&rc);
    CDibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    EXPECT_EQ(1, pPane->DrawTo(canvas.DC(), 1));
    // Nothing of the canvas's fill is left, and the scroll bar's track colour fills its strip.
    EXPECT_EQ(0, canvas.Count(rc, RGB(1, 2, 3)));
    const int nStyle = ChartTestColors().GetStyle();
    const COLORREF crTrack = CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartTrack);
    const CRect rcMiddle(rc.Width() / 3, rc.bottom - 14, rc.Width() / 2, rc.bottom - 2);
    EXPECT_GT(canvas.Count(rcMiddle, crTrack), rcMiddle.Width() * rcMiddle.Height() / 2);
    // The buttons' faces stand in the bottom right squares.
    const COLORREF crFace = COVIconButton::GetPartColor(COVIconButton::PartFace);
    for (int i = 0; i < 4; ++i)
    {
        const CRect rcButton(rc.right - 64 + 16 * i, rc.bottom - 16, rc.right - 48 + 16 * i, rc.bottom);
        EXPECT_GT(canvas.Count(rcButton, crFace), 0) << i;
    }
    // A picture of the pane for looking at it (OVK_KCHART_PANE_PNG names the file).
    if (const char* pszOut = getenv("OVK_KCHART_PANE_PNG"))
    {
        EXPECT_TRUE(SavePanelPng(canvas, rc.Width(), rc.Height(), pszOut));
    }
}

TEST_F(KChartPaneTest, ThePaneLogsItsCreationAtLevelEight)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CString strFolder;
    strFolder.Format("%skchart-log-%lu", szTemp, ::GetCurrentProcessId());
    ::DeleteFileA(strFolder + "\\OV_KChartPaneTest.log");
    ASSERT_EQ(1, OvLog().storage(strFolder, "OV", "KChartPaneTest", false));
    const int nOldLevel = OVLogGetLevel();
    OVLogInit(strFolder, 60, 8);
    Lay(kID);
    OvLog().Close();
    OVLogInit(strFolder, 60, nOldLevel);
    CStdioFile file;
    ASSERT_TRUE(file.Open(strFolder + "\\OV_KChartPaneTest.log", CFile::modeRead));
    int nCreated = 0;
    CString strLine;
    while (file.ReadString(strLine))
        if (strLine.Find("Pane10") >= 0 && strLine.Find("OnCreate!") >= 0 && strLine.Find("debug") >= 0)
            ++nCreated;
    file.Close();
    EXPECT_EQ(1, nCreated);
}

namespace {

SCROLLINFO KChartBarInfo(CKChartPaneWnd* pPane)
{
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    EXPECT_TRUE(pPane->GetScrollInfo(&si));
    return si;
}

} // namespace

TEST_F(KChartPaneTest, ThePanesScrollBarFollowsEveryReloadScrollAndZoom)
{
    std::vector<OVServiceBar> days;
    for (int i = 0; i < 400; ++i)
        days.push_back(TAFixtureBar(TAFixtureAddDays(20230101, i), 0, 500 + i % 37, 1000 + i));
    feed.hist[std::make_pair(std::string(kID), 8)] = days;
    feed.histAck[std::make_pair(std::string(kID), 8)] = days.back().nDate;
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    ASSERT_NE(pPane->GetChart(), nullptr);
    const HWND hBar = pPane->GetHScroll().m_hWnd;

    // Loaded: more bars than fit, the newest shown.
    const SCROLLINFO loaded = KChartBarInfo(pPane);
    EXPECT_GT(loaded.nMax, (int)loaded.nPage);
    EXPECT_GT((int)loaded.nPage, 10);
    EXPECT_EQ(loaded.nMax - (int)loaded.nPage + 1, loaded.nPos);

    // One bar back through the pane's bar: the bar shows it.
    pPane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), (LPARAM)hBar);
    const SCROLLINFO back = KChartBarInfo(pPane);
    EXPECT_EQ(loaded.nPos - 1, back.nPos);
    EXPECT_EQ(loaded.nPage, back.nPage);
    // A page back.
    pPane->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), (LPARAM)hBar);
    const SCROLLINFO page = KChartBarInfo(pPane);
    EXPECT_EQ(back.nPos - ((int)back.nPage - 1), page.nPos);

    // Zoom out (button 8552): more bars in view, the bar's page grows with them.
    pPane->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KCHART_ZOOMIN, BN_CLICKED), (LPARAM)pPane->GetButton(0).m_hWnd);
    const SCROLLINFO zoomed = KChartBarInfo(pPane);
    EXPECT_GT(zoomed.nPage, page.nPage);
    EXPECT_LE(zoomed.nPos + (int)zoomed.nPage - 1, zoomed.nMax);

    // Reset (8554) and reload (0x605): the bar again shows the newest bars at the default zoom.
    pPane->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KCHART_ZOOMRESET, BN_CLICKED),
                       (LPARAM)pPane->GetButton(2).m_hWnd);
    pPane->SendMessage(WM_KCHART_RELOAD, 0, 0);
    const SCROLLINFO reloaded = KChartBarInfo(pPane);
    EXPECT_EQ(loaded.nPage, reloaded.nPage);
    EXPECT_EQ(reloaded.nMax - (int)reloaded.nPage + 1, reloaded.nPos);
}

TEST_F(KChartPaneTest, AtAMinuteFrequencyTheDaysFirstAndLaterTradesReachTheLatestBars)
{
    feed.symbols[kID].nSession0 = 9001330;
    Lay(kID, [](CKChartModeData* pMode) { pMode->SetFreq(2); });
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    ASSERT_EQ(2, pPane->GetDataFreq());
    const KChartLatestBars* pBars = pPane->GetLatestRecord();
    ASSERT_NE(pBars, nullptr);
    EXPECT_EQ(0, pBars->bar[2].nDate);
    std::vector<BYTE> ticks = ScriptedEventPayload(kID, {1});

    // The day's first trade: its minute bar although the quote had no last price before.
    feed.Add(kID, 1, 1, TradeTick(9 * 3600 + 30, 505, 7, 'B'));
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)ticks.data()));
    EXPECT_EQ(20240620, pBars->bar[2].nDate);
    EXPECT_EQ(90000, pBars->bar[2].nTime);
    EXPECT_EQ(505, pBars->bar[2].nClose);

    // A trade of the next minute: a new bar after it.
    feed.Add(kID, 1, 1, TradeTick(9 * 3600 + 75, 508, 2, 'B'));
    EXPECT_EQ(1, pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)ticks.data()));
    EXPECT_EQ(90000, pBars->bar[1].nTime);
    EXPECT_EQ(90100, pBars->bar[2].nTime);
    EXPECT_EQ(508, pBars->bar[2].nClose);
    EXPECT_EQ(2.0, pBars->bar[2].dVolume);
}

TEST_F(KChartPaneTest, TheScrollServicesReachEachBarOfTheirOwn)
{
    Lay(kID);
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    SCROLLINFO h;
    memset(&h, 0, sizeof(h));
    h.cbSize = sizeof(h);
    h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    h.nMin = 0;
    h.nMax = 99;
    h.nPage = 10;
    h.nPos = 40;
    EXPECT_TRUE(pPane->SetScrollInfo(&h));
    EXPECT_EQ(40, pPane->GetHScroll().GetScrollPos());
    EXPECT_EQ(40, pPane->SetHScrollPos(55));
    int nMin = -1, nMax = -1;
    pPane->GetHScrollRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(99, nMax);
    SCROLLINFO v = h;
    v.nMax = 9;
    v.nPage = 2;
    v.nPos = 3;
    pPane->SetVScrollInfo(&v);
    pPane->SetVScrollPos(4);
    SCROLLINFO got;
    memset(&got, 0, sizeof(got));
    got.cbSize = sizeof(got);
    got.fMask = SIF_ALL;
    ASSERT_TRUE(pPane->GetVScrollInfo(&got));
    EXPECT_EQ(9, got.nMax);
    EXPECT_EQ(4, got.nPos);
    // The horizontal bar kept its own.
    ASSERT_TRUE(pPane->GetScrollInfo(&got));
    EXPECT_EQ(99, got.nMax);
    EXPECT_EQ(55, got.nPos);
}
