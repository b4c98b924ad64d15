// The chart windows of the K-line pane: the base's operations, creation by class name, the log
// line of a new chart, the repaint held back while the page's splitter is dragged, and the
// painting of the K-line chart.
#include "TAChartWndFixture.h"

#include "DuelChartWnd.h"
#include "LogCapture.h"
#include "OXChartWnd.h"
#include "PaintRecorder.h"
#include "SavePanelPng.h"
#include "TestFolder.h"

#include <cmath>
#include <vector>

namespace {

const INT32 kChartDay = 20240610;

class TAChartWndTest : public CTAChartWndFixture
{
protected:
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        SetQuote(kChartDay, 100, 110, 90, 1000);
        // 120 days stored up to the day before the quote's day.
        SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(kChartDay, -120), 120), TAFixtureAddDays(kChartDay, -1));
        paints.reset(new CPaintRecorder);
    }
    // The close of the newest loaded bar of the chart's price window.
    INT32 NewestClose()
    {
        CTADataSeries* p = Chart()->GetEngine().GetPriceSeries();
        const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
        return pBars != NULL && p->GetEndIndex() > 0 ? pBars[p->GetEndIndex() - 1].nClose : -1;
    }
    std::unique_ptr<CPaintRecorder> paints;

    void TearDown() override
    {
        paints.reset();
        CTAChartWndFixture::TearDown();
    }
};

TEST_F(TAChartWndTest, TheBaseAnswersWhatAChartWithoutOverridesAnswers)
{
    CTABaseWnd base;
    EXPECT_EQ(1, base.HasVScrollBar());
    MSG msg = {};
    msg.message = WM_CHAR;
    msg.wParam = 'a';
    EXPECT_EQ(1, base.WantsChar(&msg));
    EXPECT_EQ(1, base.SetStockKey(NULL));
    EXPECT_EQ(1, base.UpdateHighLowMarks());
    EXPECT_EQ(1, base.Rescale(TRUE, NULL));
    EXPECT_TRUE(base.GetSecondStockKey() == NULL);
    EXPECT_TRUE(base.GetModeData() == NULL);
    EXPECT_EQ(KCHART_FREQ_DAY, base.GetDataFreq(NULL, NULL));
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(&rc, base.GetPlotRect(&rc));
    EXPECT_TRUE(::IsRectEmpty(&rc));
    RECT rcTitle = {5, 6, 7, 8};
    base.GetTitleRect(&rcTitle);
    EXPECT_TRUE(::IsRectEmpty(&rcTitle));
    RECT rcSecond = {5, 6, 7, 8};
    base.GetSecondTitleRect(&rcSecond);
    EXPECT_EQ(8, rcSecond.bottom);
    EXPECT_FALSE(base.IsInitialised());
    base.InitChart();
    EXPECT_TRUE(base.IsInitialised());
    EXPECT_FALSE(base.RepaintOwed());
}

TEST_F(TAChartWndTest, ChartWindowsAreMadeByClassName)
{
    LayPage(640, 480);
    Open();
    const char* names[] = {"CTABaseWnd", "CTAChartWnd", "COXChartWnd", "CDuelChartWnd"};
    for (const char* pszName : names)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_TRUE(pClass != NULL) << pszName;
        CObject* pObject = pClass->CreateObject();
        CTABaseWnd* pWnd = dynamic_cast<CTABaseWnd*>(pObject);
        ASSERT_TRUE(pWnd != NULL) << pszName;
        // Made as the pane makes its chart; the window deletes itself when destroyed.
        ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, 100, 80), Pane(), 199));
        EXPECT_TRUE(pWnd->GetModeData() == Mode()) << pszName;
        EXPECT_TRUE(pWnd->GetStockKey() == Key()) << pszName;
        // The K-line and the two-axis charts take the pane's full width.
        const BOOL bFullWidth = strcmp(pszName, "CTAChartWnd") == 0 || strcmp(pszName, "CDuelChartWnd") == 0;
        EXPECT_EQ(bFullWidth ? 0 : 1, pWnd->HasVScrollBar()) << pszName;
        EXPECT_TRUE((pWnd->GetStyle() & WS_CLIPCHILDREN) != 0) << pszName;
        pWnd->DestroyWindow();
    }
    // The K-line chart's children: the news list and the two labels (hidden).
    EXPECT_TRUE(Chart()->GetDlgItem(TACHART_NEWS_ID) != NULL);
    CWnd* pLabel = Chart()->GetDlgItem(TACHART_LABEL_ID);
    ASSERT_TRUE(pLabel != NULL);
    EXPECT_FALSE(pLabel->IsWindowVisible());
}

TEST_F(TAChartWndTest, SettingsAreFoundFromThePaneAndItsChart)
{
    LayPage(640, 480);
    Open();
    EXPECT_TRUE(GetKChartModeData(Pane()) == Mode());
    EXPECT_TRUE(GetKChartModeData(Chart()) == Mode());
    EXPECT_TRUE(GetKChartModeData(&host) == NULL);
    EXPECT_TRUE(GetKChartModeData(NULL) == NULL);
    EXPECT_TRUE(Chart()->GetParentPane() == Pane());
    // Another mode's settings are not K-line settings.
    page.m_pPanes[0]->m_nMode = 2;
    EXPECT_TRUE(GetKChartModeData(Chart()) == NULL);
    page.m_pPanes[0]->m_nMode = 10;
}

TEST_F(TAChartWndTest, SyncCopiesFrequencyTitleAndFontSize)
{
    LayPage(640, 480);
    Open();
    CKChartModeData other;
    other.SetFreq(KCHART_FREQ_DAY);
    EXPECT_EQ(0, Chart()->SyncFreq(&other));
    other.SetFreq(9);
    EXPECT_EQ(1, Chart()->SyncFreq(&other));
    EXPECT_EQ(9, Mode()->GetFreq());
    other.SetShowTitle(Mode()->GetShowTitle() ? 0 : 1);
    EXPECT_EQ(1, Chart()->SyncTitleFlag(&other));
    EXPECT_EQ(other.GetShowTitle(), Mode()->GetShowTitle());
    EXPECT_EQ(0, Chart()->SyncTitleFlag(&other));
    other.SetFontSize(Mode()->GetFontSize() + 2);
    EXPECT_EQ(1, Chart()->SyncFontSize(&other));
    EXPECT_EQ(other.GetFontSize(), Mode()->GetFontSize());
    EXPECT_EQ(1, Chart()->SyncFontSize(&other));
    EXPECT_EQ(0, Chart()->SyncFreq(NULL));
}

TEST_F(TAChartWndTest, ANewChartLogsOnCreateUnderItsTag)
{
    CTestFolder folder("tachart-log");
    CLogCapture log(folder);
    OVLogInit(folder.Path().c_str(), 60, 8);
    LayPage(640, 480);
    Open();
    // A narrower chart and a new trading day write their lines too.
    CRect rc;
    Chart()->GetClientRect(&rc);
    ResizeChart(rc.Width() - 40, rc.Height());
    std::vector<BYTE> record(28, 0);
    memcpy(record.data(), kID, strlen(kID));
    Chart()->OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)record.data()), 1);
    const std::string text = log.Text();
    OVLogInit(folder.Path().c_str(), 60, 7);
    EXPECT_NE(std::string::npos, text.find("KChart OSize  m_nStartIdx, m_nEndIdx  nRec nD nB ")) << text;
    EXPECT_NE(std::string::npos, text.find("KChart TAChart OnSunrise")) << text;
    const size_t at = text.find("OnCreate!");
    ASSERT_NE(std::string::npos, at) << text;
    const size_t line = text.rfind('\n', at);
    const std::string head = text.substr(line == std::string::npos ? 0 : line + 1, at - (line == std::string::npos ? 0 : line + 1));
    EXPECT_NE(std::string::npos, head.find("KChart")) << head;
    EXPECT_NE(std::string::npos, head.find("debug")) << head;
}

TEST_F(TAChartWndTest, WantsOnlyTheSpaceCharacter)
{
    LayPage(640, 480);
    Open();
    MSG msg = {};
    msg.message = WM_CHAR;
    msg.wParam = ' ';
    EXPECT_EQ(1, Chart()->WantsChar(&msg));
    msg.wParam = 'a';
    EXPECT_EQ(0, Chart()->WantsChar(&msg));
    msg.message = WM_KEYDOWN;
    msg.wParam = ' ';
    EXPECT_EQ(0, Chart()->WantsChar(&msg));
}

TEST_F(TAChartWndTest, ClearPanelHeightsEmptiesTheStoredHeights)
{
    LayPage(640, 480);
    Open();
    ASSERT_NE(0, Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    Chart()->ClearPanelHeights(Mode());
    EXPECT_EQ(0, Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        EXPECT_EQ(0, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, i)) << i;
}

TEST_F(TAChartWndTest, AHeldRepaintIsMadeWhenTheSplitterDragEnds)
{
    // A K-line cell beside an unassigned one; the bar between them is dragged.
    ASSERT_TRUE(host.CreateHost(800, 480));
    MakeColumnsPage(page, 800, 480, std::vector<int>{10, 0});
    Open();
    CPageSplitWnd& split = view.GetSplitWnd();
    const CRect rcCell = page.m_pPanes[0]->m_rect;
    const CPoint bar(rcCell.right + 1, rcCell.CenterPoint().y);
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    ASSERT_NE(0, view.IsSplitterDragging());

    // History arrives during the drag: reloaded, but not painted.
    Chart()->ValidateRect(NULL);
    paints->painted.clear();
    std::vector<BYTE> record(28, 0);
    memcpy(record.data(), kID, strlen(kID));
    Chart()->OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, (LPARAM)record.data()), 1);
    PumpMessages();
    EXPECT_FALSE(paints->WasPainted(Chart()->m_hWnd));
    EXPECT_EQ(1, Chart()->IsRedrawPending());
    EXPECT_EQ(1, Pane()->IsRedrawPending());

    // The drag ends: the chart is painted and owes nothing.
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x, bar.y));
    EXPECT_TRUE(paints->WasPainted(Chart()->m_hWnd));
    EXPECT_EQ(0, Chart()->IsRedrawPending());
    EXPECT_EQ(0, Pane()->IsRedrawPending());
}

TEST_F(TAChartWndTest, WithoutADragTheDataRepaintIsMadeAtOnce)
{
    LayPage(640, 480);
    Open();
    Chart()->ValidateRect(NULL);
    paints->painted.clear();
    std::vector<BYTE> record(28, 0);
    memcpy(record.data(), kID, strlen(kID));
    Chart()->OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, (LPARAM)record.data()), 1);
    EXPECT_TRUE(paints->WasPainted(Chart()->m_hWnd));
    EXPECT_EQ(0, Chart()->IsRedrawPending());
}

TEST_F(TAChartWndTest, SetStockKeyAsksWhetherTheSeriesAreCurrent)
{
    LayPage(640, 480);
    Open();
    EXPECT_EQ(1, Chart()->SetStockKey(NULL));
    EXPECT_EQ(1, Chart()->SetStockKey(Key()));
}

TEST_F(TAChartWndTest, TheChartPaintsTitlePanelsAxesAndTheSelectedFrame)
{
    LayPage(800, 520);
    Open();
    std::unique_ptr<CDibCanvas> canvas = Paint();
    const CRect& rcPlot = Chart()->GetPlotArea();
    const CRect& rc0 = Chart()->GetPanelArea(0);
    const CRect& rc1 = Chart()->GetPanelArea(1);
    // The window background "BG" outside the plot, the plot's splitter rows in "ChartBG".
    EXPECT_EQ(Scheme(20), canvas->Pixel(1, 1));
    EXPECT_EQ(Scheme(20), canvas->Pixel(rcPlot.left, rcPlot.top - 1));
    EXPECT_EQ(Scheme(41), canvas->Pixel(rc1.left + 5, rc1.top - 1));
    // The title line: the frequency name in "Text".
    EXPECT_GT(canvas->Count(Chart()->GetTitleArea(), Scheme(21)), 10);
    // The main panel: up candles (open below close) in "KChart_Bar_PriceUp", framed in the
    // selected panel's "CI_KChartFocus"; the value labels beside it in "Text".
    EXPECT_GT(canvas->Count(rc0, Scheme(236)), 100);
    EXPECT_EQ(Scheme(349), canvas->Pixel(rc0.left, rc0.CenterPoint().y));
    EXPECT_EQ(Scheme(349), canvas->Pixel(rc0.CenterPoint().x, rc0.top));
    CRect rcAxis0 = Chart()->GetValueAxisRect();
    rcAxis0.bottom = rc0.bottom;
    EXPECT_GT(canvas->Count(rcAxis0, Scheme(21)), 10);
    // A sub-chart framed in "Chart_Border"; the time axis labels in "Chart_TimeLabel".
    EXPECT_EQ(Scheme(70), canvas->Pixel(rc1.left, rc1.CenterPoint().y));
    EXPECT_GT(canvas->Count(Chart()->GetTimeAxisRect(), Scheme(74)), 10);

    // Selecting the first sub-chart moves the frame there.
    Chart()->SelectPanel(1);
    canvas = Paint();
    EXPECT_EQ(Scheme(349), canvas->Pixel(rc1.left, rc1.CenterPoint().y));
    EXPECT_NE(Scheme(349), canvas->Pixel(rc0.left, rc0.CenterPoint().y));
}

TEST_F(TAChartWndTest, AChartTooLowForItsPanelsPaintsTheirFramesOnly)
{
    LayPage(800, 520);
    Open();
    CRect rc;
    Chart()->GetClientRect(&rc);
    // Four panels need (text height + 2) x 4 - 2 rows; leave the plot a few rows.
    const int nDigit = Mode()->GetSmallerFont(1)->GetHeight();
    const int nPlot = Chart()->GetPlotArea().Height();
    ResizeChart(rc.Width(), rc.Height() - nPlot + (nDigit + 2) * 4 - 4);
    ASSERT_LT(Chart()->GetPlotArea().Height(), (nDigit + 2) * 4 - 2);
    std::unique_ptr<CDibCanvas> canvas = Paint();
    EXPECT_EQ(0, canvas->Count(Chart()->GetPlotArea(), Scheme(41)));
    EXPECT_EQ(0, canvas->Count(Chart()->GetPlotArea(), Scheme(236)));
    EXPECT_GT(canvas->Count(Chart()->GetPlotArea(), Scheme(70)), 10);
}

TEST_F(TAChartWndTest, PrintingDrawsAtTheChartsPlaceInThePaneOrAtTheOrigin)
{
    LayPage(800, 520);
    Open();
    CRect rcPane;
    Pane()->GetClientRect(&rcPane);
    // The chart placed 10 right and 20 down in its pane.
    Chart()->MoveWindow(10, 20, rcPane.Width() - 10, rcPane.Height() - 36, TRUE);
    PumpMessages();
    // The selected main panel's frame, on its left edge.
    const CRect& rc0 = Chart()->GetPanelArea(0);
    const CPoint edge(rc0.left, rc0.CenterPoint().y);
    CDibCanvas atPlace(rcPane.Width(), rcPane.Height());
    Chart()->PrintTo(atPlace.DC(), 1);
    EXPECT_EQ(Scheme(349), atPlace.Pixel(10 + edge.x, 20 + edge.y));
    EXPECT_NE(Scheme(349), atPlace.Pixel(edge.x, edge.y));
    CDibCanvas atOrigin(rcPane.Width(), rcPane.Height());
    Chart()->PrintTo(atOrigin.DC(), 0);
    EXPECT_EQ(Scheme(349), atOrigin.Pixel(edge.x, edge.y));
    EXPECT_NE(Scheme(349), atOrigin.Pixel(10 + edge.x, 20 + edge.y));
}

TEST_F(TAChartWndTest, PointAndFigureAndTwoAxisChartsPrintTheirAreaInTheBackgroundColour)
{
    LayPage(640, 480);
    Open();
    CRect rcPane;
    Pane()->GetClientRect(&rcPane);
    const char* names[] = {"COXChartWnd", "CDuelChartWnd"};
    for (const char* pszName : names)
    {
        CTABaseWnd* pWnd = dynamic_cast<CTABaseWnd*>(CRuntimeClass::FromName(pszName)->CreateObject());
        ASSERT_TRUE(pWnd != NULL) << pszName;
        // 100 x 80 placed 10 right and 20 down in the pane.
        ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD, CRect(10, 20, 110, 100), Pane(),
                                   199));
        // At its place in the pane, then at the origin: the 100 x 80 area and nothing beside it.
        for (int nOffset = 1; nOffset >= 0; --nOffset)
        {
            const CPoint o = nOffset ? CPoint(10, 20) : CPoint(0, 0);
            CDibCanvas canvas(rcPane.Width(), rcPane.Height(), RGB(1, 2, 3));
            pWnd->PrintTo(canvas.DC(), nOffset);
            EXPECT_EQ(Scheme(20), canvas.Pixel(o.x, o.y)) << pszName << nOffset;
            EXPECT_EQ(Scheme(20), canvas.Pixel(o.x + 99, o.y + 79)) << pszName << nOffset;
            EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(o.x + 100, o.y + 79)) << pszName << nOffset;
            EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(o.x + 99, o.y + 80)) << pszName << nOffset;
            if (nOffset)
                EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(9, 20)) << pszName;
        }
        pWnd->DestroyWindow();
    }
}

TEST_F(TAChartWndTest, ATradeRepaintsTheNewestBarsColumnAndNotTheWholeChart)
{
    LayPage(800, 520);
    Open();
    const CRect& rc0 = Chart()->GetPanelArea(0);
    // The first trade of the day makes today's bar; the next one only changes it.
    Trade(9 * 3600, 105, 10);
    const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    Chart()->UpdateWindow();
    ASSERT_EQ(Chart()->GetEngine().GetTotalCount() - 1 + 3, Chart()->GetEnd());
    EXPECT_EQ(105, NewestClose());

    Trade(9 * 3600 + 1, 106, 10);
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    Chart()->ValidateRect(NULL);
    Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    // Today's bar closes at the trade just arrived.
    EXPECT_EQ(106, NewestClose());
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(NULLREGION, ::GetUpdateRgn(Chart()->m_hWnd, (HRGN)rgn.GetSafeHandle(), FALSE));
    // The newest bar's column and the title line are to be repainted; the old bars at the left
    // of the main panel are not.
    EXPECT_TRUE(rgn.PtInRegion(Chart()->GetPlotArea().right - 3, rc0.CenterPoint().y));
    EXPECT_TRUE(rgn.PtInRegion(Chart()->GetTitleArea().left + 3, Chart()->GetTitleArea().CenterPoint().y));
    EXPECT_FALSE(rgn.PtInRegion(rc0.left + 20, rc0.bottom - 20));
    EXPECT_FALSE(rgn.PtInRegion(rc0.CenterPoint().x, rc0.bottom - 20));
}

// A regression channel stored on the main panel follows the new data: each trade repaints the
// whole main panel; one of a sub-chart's key does not.
TEST_F(TAChartWndTest, AStoredRegressionChannelRepaintsTheMainPanelOnEveryTrade)
{
    LayPage(800, 520);
    Open();
    const CRect& rc0 = Chart()->GetPanelArea(0);
    const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
    Trade(9 * 3600, 105, 10);
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    Chart()->UpdateWindow();
    CToolObject tool;
    tool.m_nType = 11;
    tool.SetSymbolID("2001,5,10,2");
    tool.m_nFreq = KCHART_FREQ_DAY;
    tool.m_points[0].m_dPrice = 150;
    tool.m_points[0].m_nDate = TAFixtureAddDays(kChartDay, -30);
    tool.m_points[1].m_dPrice = 210;
    tool.m_points[1].m_nDate = TAFixtureAddDays(kChartDay, -2);
    ASSERT_TRUE(Pane()->GetRecord()->AddToolObject(tool));
    const CPoint ptOld(rc0.left + 20, rc0.bottom - 20);
    for (int k = 0; k < 3; ++k)
    {
        if (k == 1)
        {
            Pane()->GetRecord()->RemoveToolObjects(NULL, 0);
            tool.SetSymbolID("2");
            ASSERT_TRUE(Pane()->GetRecord()->AddToolObject(tool));
        }
        Trade(9 * 3600 + 1 + k, 106 + k, 10);
        Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
        Chart()->ValidateRect(NULL);
        Chart()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(NULLREGION, ::GetUpdateRgn(Chart()->m_hWnd, (HRGN)rgn.GetSafeHandle(), FALSE));
        EXPECT_EQ(k > 0, rgn.PtInRegion(ptOld) != FALSE) << k;
    }
}

TEST_F(TAChartWndTest, AppliedSettingsWithAnotherSubChartShareThePlotAnew)
{
    LayPage(800, 520);
    Open();
    ASSERT_EQ(4, Chart()->GetPanelCount());
    CKChartModeData changed;
    changed.Copy(*Mode());
    changed.GetIndicator(KCHART_FREQ_DAY, 3)->SetSubChart(1);
    changed.SetSelectedPanel(6);
    Chart()->ApplySettings(&changed, 1);
    ASSERT_EQ(5, Chart()->GetPanelCount());
    EXPECT_EQ(1, Mode()->GetIndicatorSubChart(KCHART_FREQ_DAY, 3));
    const int nA = Chart()->GetPlotArea().Height();
    const int nShare = (nA - 8) / 6;
    EXPECT_EQ(nShare, Chart()->GetPanelArea(4).Height());
    EXPECT_EQ(nShare, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 3));
    EXPECT_EQ(nA - 8 - 4 * nShare, Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    // The selected panel 6 of the settings, modulo the five panels.
    EXPECT_EQ(1, Chart()->GetActivePanel());
    // Five sub-charts' engine objects: the new entry is calculated and drawn.
    EXPECT_EQ(4, Chart()->GetEngine().GetSubChartCount());
}

// A price-unit oscillator's legend reads in the symbol's prices, as its value axis does.
TEST_F(TAChartWndTest, SubChartLegendsOfPriceOscillatorsFollowTheSymbolsDecimals)
{
    feed.symbols[kID].nDecimals = 2;
    LayPage(800, 520);
    Open();
    CTAObj& engine = Chart()->GetEngine();
    int nMACD = -1;
    for (int i = 0; i < engine.GetSubChartCount(); ++i)
        if (engine.GetSubChart(i) != NULL && engine.GetSubChart(i)->GetID() == 1004)
            nMACD = i;
    ASSERT_GE(nMACD, 0);
    CIndicatorBase* p = engine.GetSubChart(nMACD);
    CTADataSeries* pSeries = engine.FindSeries(engine.GetIndicatorType(1004), p->GetParamText(), NULL);
    ASSERT_TRUE(pSeries != NULL);
    const double v = p->GetLineValue(pSeries->GetEndIndex() - 1, 0);
    ASSERT_NE(TA_NO_VALUE, v);
    ASSERT_GT(std::fabs(v), 1.0);
    CString strExpected;
    strExpected.Format("%.2f", v / 100);
    EXPECT_EQ(strExpected, p->GetLegendValue(0));
    // Within the panel's range as the axis labels it.
    const double dShown = atof(p->GetLegendValue(0));
    EXPECT_LE(std::fabs(dShown), std::max(std::fabs(p->GetPanelMax()), std::fabs(p->GetPanelMin())) / 100 + 0.01);
}

TEST_F(TAChartWndTest, TheChartInTheProgramsColours)
{
    CColorSet& colors = ChartTestColors();
    ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));
    ASSERT_TRUE(colors.SelectPreset(0));
    LayPage(900, 600);
    Mode()->SetShowHighLowPrice(1);
    Open();
    std::unique_ptr<CDibCanvas> canvas = Paint();
    // Candles in the up colour and the value labels in the text colour.
    EXPECT_GT(canvas->Count(Chart()->GetPanelArea(0), colors.GetColor(236)), 100);
    EXPECT_GT(canvas->Count(Chart()->GetValueAxisRect(), colors.GetColor(21)), 10);
    char szPath[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("OVK_KCHART_PNG", szPath, MAX_PATH) > 0)
    {
        EXPECT_TRUE(SavePanelPng(*canvas, canvas->Width(), canvas->Height(), szPath)) << szPath;
    }
}

} // namespace
