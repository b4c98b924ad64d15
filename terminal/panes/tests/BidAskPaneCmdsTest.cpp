// The bid/ask pane's title, menu, keys, commands and settings, in a page view of a test main
// frame over the scripted order statistics; menus are read as they are tracked.
#include "AppContext.h"
#include "AppGlobals.h"
#include "BidAskChart.h"
#include "Big5Text.h"
#include "BidAskFixture.h"
#include "BidAskModeData.h"
#include "BidAskModeSheet.h"
#include "BidAskPaneWnd.h"
#include "BidAskQuoteTable.h"
#include "BidAskSplitWnd.h"
#include "DibCanvas.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedPaneFixture.h"
#include "TestPump.h"
#include "TrackedMenus.h"
#include "Utility.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

bool Has(const std::vector<int>& ids, int nID)
{
    return CTrackedMenus::Has(ids, nID);
}

int g_sheetRuns = 0;
CBidAskModeData g_sheetAnswer;
INT_PTR AnswerSheet(CBidAskModeSheet& sheet)
{
    ++g_sheetRuns;
    sheet.GetData().CopyFrom(g_sheetAnswer);
    return IDOK;
}

class BidAskPaneCmdsTest : public CScriptedPaneFixture
{
protected:
    BidAskPaneCmdsTest() : CScriptedPaneFixture(700, 500) {}
    void TearDown() override
    {
        CBidAskModeSheet::SetModalHook(NULL);
        CScriptedPaneFixture::TearDown();
    }
    void AddSymbols() override { AddBidAskSymbol(feed, "TSE.TW", 272); }
    void Lay(const std::function<void(CBidAskModeData*)>& prepare = nullptr)
    {
        MakeColumnsPage(page, 700, 500, {7});
        if (prepare)
            prepare(Mode());
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        view.m_nModified = -1;
    }
    CBidAskModeData* Mode() { return dynamic_cast<CBidAskModeData*>(page.m_pPanes[0]->GetModeData(7)); }
    CBidAskPaneWnd* Pane() { return dynamic_cast<CBidAskPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    void Command(UINT nID) { Pane()->SendMessage(WM_COMMAND, nID, 0); }
    CRect SplitRect()
    {
        CRect rc;
        Pane()->GetSplitWnd().GetWindowRect(&rc);
        Pane()->ScreenToClient(&rc);
        return rc;
    }
    // The pane's title strip drawn into a canvas: the pixels of colour clr in it.
    int TitlePixels(COLORREF clr)
    {
        CRect rc;
        Pane()->GetClientRect(&rc);
        CDibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
        Pane()->Draw(canvas.DC());
        int n = 0;
        for (int y = 0; y < Pane()->GetTitleHeight(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                n += canvas.Pixel(x, y) == clr ? 1 : 0;
        return n;
    }
    // The pane's menu as it is tracked.
    std::vector<int> TrackMenu()
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        CRect rc;
        Pane()->GetWindowRect(&rc);
        Pane()->SendMessage(WM_CONTEXTMENU, (WPARAM)Pane()->GetSafeHwnd(), MAKELPARAM(rc.left + 20, rc.top + 20));
        return watch.First();
    }
};

} // namespace

// A new pane with the defaults (TSE.TW, Freq 5, Type 5): the title of format 40213 with caption
// 42034, drawn in the title strip above the split window.
TEST_F(BidAskPaneCmdsTest, ANewPaneShowsTheTitleOfTheListedMarketsFiveMinuteCumulativeLots)
{
    Lay();
    ASSERT_EQ(CString("TSE.TW"), Mode()->GetID());
    EXPECT_EQ(5, Mode()->GetFreq());
    EXPECT_EQ(5, Mode()->GetType());
    EXPECT_EQ(Big5(L"上市五分鐘買賣累計張數分析圖"), Pane()->GetTitleText());
    const int nTitle = Pane()->GetTitleHeight();
    ASSERT_GT(nTitle, 10);
    EXPECT_EQ(nTitle, SplitRect().top) << "the split window starts below the title";
    const int nText = TitlePixels(ScriptedPaneColors().GetColor(21)) + TitlePixels(ScriptedPaneColors().GetColor(25));
    EXPECT_GT(nText, 40) << "the title's text";
    EXPECT_GT(TitlePixels(ScriptedPaneColors().GetColor(20)), nText) << "the strip's background";
}

// The title by symbol and interval.
TEST_F(BidAskPaneCmdsTest, TheTitleNamesTheExchangeTheIntervalAndTheStatistic)
{
    Lay();
    struct Case
    {
        const char* id;
        int freq, type;
        const wchar_t* title;
    };
    const Case cases[] = {
        {"TSE.TW", 1, 1, L"上市一分鐘買賣均張(張/筆)分析圖"},
        {"OTC.TW", 5, 10, L"上櫃五分鐘買賣累計買賣差分析圖"},
        {"OTC.TW", 1, 3, L"上櫃一分鐘買賣筆數(萬筆)分析圖"},
        {"ROTC.TW", 5, 7, L"興櫃五分鐘買賣掛買賣分析圖"},
        {"ROTC.TW", 1, 2, L"興櫃一分鐘買賣張數(萬張)分析圖"},
    };
    for (const Case& c : cases)
    {
        Mode()->SetID(c.id);
        Mode()->SetFreq(c.freq);
        Mode()->SetType(c.type);
        EXPECT_EQ(Big5(c.title), Pane()->GetTitleText()) << c.id << " " << c.freq << " " << c.type;
    }
}

// Settings with neither chart nor table come back with the table, which the pane then shows.
TEST_F(BidAskPaneCmdsTest, SettingsWithNeitherChartNorTableComeBackWithTheTable)
{
    Lay();
    ASSERT_TRUE(Pane()->GetSplitWnd().GetChart() != NULL);
    CBidAskModeData copy;
    copy.CopyFrom(*Mode());
    copy.SetShowChart(0);
    copy.SetShowTable(0);
    Pane()->ApplyModeSettings(&copy);
    EXPECT_EQ(1, Mode()->GetShowTable());
    EXPECT_EQ(0, Mode()->GetShowChart());
    EXPECT_EQ(1, Pane()->GetSplitWnd().GetPaneCount());
    EXPECT_TRUE(Pane()->GetSplitWnd().GetTable() != NULL);
    EXPECT_TRUE(Pane()->GetSplitWnd().GetChart() == NULL);
    EXPECT_EQ(2, view.m_nModified);
}

// SelectChartID {2, 6}: the tracked menu offers 8516 and 8520 of the ten statistics; settings
// whose Type is not offered move it to the first one offered (3).
TEST_F(BidAskPaneCmdsTest, OnlyTheSelectedStatisticsAreOfferedAndTypeMovesIntoThem)
{
    Lay([](CBidAskModeData* pMode) {
        CUIntArray all, chosen;
        for (UINT i = 0; i < 10; ++i)
            all.Add(i);
        chosen.Add(2);
        chosen.Add(6);
        pMode->SetChartIDs(all);
        pMode->SetSelectChartIDs(chosen);
    });
    const std::vector<int> ids = TrackMenu();
    ASSERT_FALSE(ids.empty()) << "the menu was tracked over the main frame";
    for (int id = 8514; id <= 8523; ++id)
        EXPECT_EQ(id == 8516 || id == 8520, Has(ids, id)) << id;
    EXPECT_TRUE(Has(ids, 8512) && Has(ids, 8513) && Has(ids, 7502) && Has(ids, 6115));
    EXPECT_FALSE(Has(ids, 6121)) << "not a system page";
    EXPECT_FALSE(Pane()->IsMenuOpen());

    CBidAskModeData copy;
    copy.CopyFrom(*Mode());
    copy.SetType(9);
    Pane()->ApplyModeSettings(&copy);
    EXPECT_EQ(3, Mode()->GetType());
    copy.SetType(7);
    Pane()->ApplyModeSettings(&copy);
    EXPECT_EQ(7, Mode()->GetType()) << "an offered statistic stays";
}

// On a system page the menu keeps 6121, which posts 6122 to the main frame.
TEST_F(BidAskPaneCmdsTest, RestoreDefaultsIsOfferedOnSystemPagesAndPostedToTheMainFrame)
{
    page.m_nSystem = 1;
    Lay();
    EXPECT_TRUE(Has(TrackMenu(), 6121));
    Command(6121);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, host.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(6122u, LOWORD(msg.wParam));
}

// Space with only the table toggles the interval, which the title shows; with the chart it steps
// the statistic. Both mark the page at level 1; Backspace steps back at level 2.
TEST_F(BidAskPaneCmdsTest, SpaceTogglesTheIntervalWithOnlyTheTableAndStepsTheStatisticWithTheChart)
{
    Lay([](CBidAskModeData* pMode) { pMode->SetShowChart(0); });
    ASSERT_TRUE(Pane()->GetSplitWnd().GetChart() == NULL);
    const CString strFive = Big5(L"五分鐘"), strOne = Big5(L"一分鐘");
    EXPECT_GE(Pane()->GetTitleText().Find(strFive), 0);
    Pane()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, Mode()->GetFreq());
    EXPECT_GE(Pane()->GetTitleText().Find(strOne), 0);
    EXPECT_LT(Pane()->GetTitleText().Find(strFive), 0);
    EXPECT_EQ(1, view.m_nModified);
    Pane()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(5, Mode()->GetFreq());
    EXPECT_GE(Pane()->GetTitleText().Find(strFive), 0);
    EXPECT_EQ(5, Mode()->GetType()) << "no chart: the statistic stays";
}

TEST_F(BidAskPaneCmdsTest, SpaceAndBackspaceStepTheChartsStatistic)
{
    Lay();
    ASSERT_TRUE(Pane()->GetSplitWnd().GetChart() != NULL);
    Pane()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(6, Mode()->GetType());
    EXPECT_EQ(5, Mode()->GetFreq());
    EXPECT_EQ(1, view.m_nModified);
    view.m_nModified = -1;
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(4, Mode()->GetType());
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_TRUE(Pane()->WantsKey(WM_CHAR));
}

// The interval and statistic commands, their update states, and the title command that moves the
// split window.
TEST_F(BidAskPaneCmdsTest, IntervalStatisticAndTitleCommands)
{
    Lay();
    CProbeCmdUI probe = Probe(Pane(), 8512);
    EXPECT_EQ(1, probe.enabled);
    EXPECT_EQ(0, probe.checked);
    Command(8512);
    EXPECT_EQ(1, Mode()->GetFreq());
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_EQ(1, Probe(Pane(), 8512).checked);
    view.m_nModified = -1;
    Command(8512);
    EXPECT_EQ(-1, view.m_nModified) << "no change, no mark";

    Command(8521);
    EXPECT_EQ(8, Mode()->GetType());
    CProbeCmdUI stat = Probe(Pane(), 8521);
    EXPECT_EQ(1, stat.enabled);
    EXPECT_EQ(1, stat.checked);

    const int nTitle = Pane()->GetTitleHeight();
    ASSERT_EQ(nTitle, SplitRect().top);
    Command(7502);
    EXPECT_EQ(0, Mode()->GetShowTitle());
    EXPECT_EQ(0, SplitRect().top);
    EXPECT_EQ(0, Pane()->GetTitleHeight());
    Command(7502);
    EXPECT_EQ(nTitle, SplitRect().top);

    Mode()->SetShowChart(0);
    EXPECT_EQ(0, Probe(Pane(), 8521).enabled) << "no chart, no statistic";
}

// 6115: refused on a locked page; otherwise the sheet's answer is taken (menu flag set meanwhile).
TEST_F(BidAskPaneCmdsTest, TheSettingsSheetIsRefusedOnALockedPageAndItsAnswerIsApplied)
{
    Lay();
    g_sheetRuns = 0;
    CBidAskModeSheet::SetModalHook(AnswerSheet);
    g_sheetAnswer.CopyFrom(*Mode());
    g_sheetAnswer.SetShowChart(0);
    g_sheetAnswer.SetFreq(1);
    page.m_nLocked = 1;
    Command(6115);
    EXPECT_EQ(0, g_sheetRuns);
    EXPECT_EQ(5, Mode()->GetFreq());
    page.m_nLocked = 0;
    Command(6115);
    EXPECT_EQ(1, g_sheetRuns);
    EXPECT_EQ(1, Mode()->GetFreq());
    EXPECT_EQ(0, Mode()->GetShowChart());
    EXPECT_TRUE(Pane()->GetSplitWnd().GetChart() == NULL);
    EXPECT_TRUE(Pane()->GetSplitWnd().GetTable() != NULL);
    EXPECT_GE(Pane()->GetTitleText().Find(Big5(L"一分鐘")), 0);
}

// The output drawing: the title and both cells at their places.
TEST_F(BidAskPaneCmdsTest, DrawToDrawsTheTitleAndTheCellsAtTheirPlaces)
{
    Lay();
    CRect rc;
    Pane()->GetClientRect(&rc);
    CDibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
    EXPECT_EQ(1, Pane()->DrawTo(canvas.DC(), 1));
    int nUntouched = 0;
    for (int y = 0; y < canvas.Height(); y += 3)
        for (int x = 0; x < canvas.Width(); x += 3)
            nUntouched += canvas.Pixel(x, y) == RGB(1, 2, 3) ? 1 : 0;
    EXPECT_LT(nUntouched, canvas.Width() * canvas.Height() / 9 / 20) << "almost every pixel drawn";
    int nTitleBg = 0;
    for (int x = 0; x < canvas.Width(); ++x)
        nTitleBg += canvas.Pixel(x, 1) == ScriptedPaneColors().GetColor(20) ? 1 : 0;
    EXPECT_GT(nTitleBg, canvas.Width() / 2);
}

// 0x605 reloads the data of the pane's symbol into chart and table; 0x604 repaints.
TEST_F(BidAskPaneCmdsTest, ARefreshReloadsChartAndTableFromTheStockObject)
{
    Lay();
    CBidAskQuoteTable* pTable = Pane()->GetSplitWnd().GetTable();
    CBidAskChart* pChart = Pane()->GetSplitWnd().GetChart();
    ASSERT_TRUE(pTable != NULL && pChart != NULL);
    const int nEntries = pTable->GetEntries().GetCount();
    ASSERT_GT(nEntries, 200);
    pTable->GetEntries().Recompute(NULL, 5, 5, "TSE.TW");
    pChart->GetSeries().Recompute(NULL, 5, 5, "TSE.TW");
    ASSERT_EQ(0, pTable->GetEntries().GetCount());
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x605, 0, 0));
    EXPECT_EQ(nEntries, pTable->GetEntries().GetCount());
    EXPECT_EQ(nEntries, pChart->GetSeries().GetCount());
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x604, 0, 0));
}
