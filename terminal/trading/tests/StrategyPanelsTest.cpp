// The multi-leg order view's panels and chart: the leg list's items and bounds, the summary's
// statistics and automatic recalculation, the analysis panel's Greeks, curves and colours, the
// payoff chart's pixels and its value tip.
#include "StrategyAnalysisDlg.h"

#include <gtest/gtest.h>
#include <OptionSeriesFixture.h>
#include <afxpriv.h>
#include <Order.h>
#include <ovCommon.h>

#include <climits>
#include <memory>

#include "StrategyChartWnd.h"
#include "StrategyLegList.h"
#include "StrategySummaryDlg.h"
#include "StringTokenizer.h"
#include "ViewStrategyDeal.h"

namespace {

COrder* Leg(const CSymbolInfoFutOpt* pInfo, char cSide, int nVolume = 1)
{
    COrder* p = new COrder;
    p->bFlags2 = ORDER_OPT2_LEG;
    p->nDealKind = pInfo->IsOption() ? KR_DEAL_OPTION : KR_DEAL_FUTURES;
    p->strSymbolID = pInfo->m_strSymbol;
    p->strSymbolName = pInfo->m_strName;
    p->cSide = cSide;
    p->nVolume = nVolume;
    return p;
}

class StrategyLegListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* psz : {"TXO00.TF", "TXO9900L6.TF", "TXO10100X6.TF", "TXFL6.TF"})
            StockMgr().AddPoolStockKey(psz);
    }
    COptionSeriesFixture m_series;
};

TEST_F(StrategyLegListTest, ItemsFollowTheLegs)
{
    static_assert(sizeof(CStrategyLegList::Item) == 40, "40-byte items");
    std::unique_ptr<COrder> call(Leg(COptionSeriesFixture::Option(9900, 1), 'B', 2));
    std::unique_ptr<COrder> put(Leg(COptionSeriesFixture::Option(10100, 2), 'S'));
    std::unique_ptr<COrder> fut(Leg(COptionSeriesFixture::Futures(), 'S'));
    CStrategyLegList list;
    EXPECT_STREQ("TXO00.TF", list.m_strUnderlying);
    EXPECT_EQ(INT_MAX, list.MinStrike());
    EXPECT_EQ(0, list.MaxStrike());
    EXPECT_EQ(INT_MAX, list.MinRemainDays());
    list.AddLeg(call.get());
    list.AddLeg(put.get());
    list.AddLeg(fut.get());
    ASSERT_EQ(3, list.GetCount());
    const CStrategyLegList::Item* p = list.GetItems();
    const struct
    {
        int kind, buy;
        double price;
        int volume, callPut, strike, days, month;
    } expected[3] = {{2, 1, 150, 2, 1, 9900, 15, 202612}, {2, 0, 150, 1, 2, 10100, 15, 202612}, {1, 0, 10010, 1, 0, 0, 15, 202612}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expected[i].kind, p[i].nKind) << i;
        EXPECT_EQ(expected[i].buy, p[i].bBuy) << i;
        EXPECT_DOUBLE_EQ(expected[i].price, p[i].dPrice) << i;
        EXPECT_EQ(expected[i].volume, p[i].nVolume) << i;
        EXPECT_EQ(expected[i].callPut, p[i].nCallPut) << i;
        EXPECT_EQ(expected[i].strike, p[i].nStrike) << i;
        EXPECT_EQ(expected[i].days, p[i].nRemainDays) << i;
        EXPECT_EQ(expected[i].month, p[i].nStrikeMonth) << i;
    }
    EXPECT_EQ(9900, list.MinStrike());
    EXPECT_EQ(10100, list.MaxStrike());
    EXPECT_EQ(15, list.HoldingDays());
    // A wrong hint finds the leg by its order; the items after it move down.
    EXPECT_TRUE(list.RemoveLeg(put.get(), 0));
    EXPECT_FALSE(list.RemoveLeg(put.get(), 1));
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(1, list.GetItems()[1].nKind);
    fut->nVolume = 4;
    EXPECT_TRUE(list.UpdateLeg(fut.get(), 7));
    EXPECT_EQ(4, list.GetItems()[1].nVolume);
    // A price update reaches the items of that symbol only.
    m_series.SetPrice("TXFL6.TF", 10050);
    StockMgr().GetPoolStockKey("TXFL6.TF")->UpdateQuote();
    EXPECT_EQ(1, list.UpdatePrice("TXFL6.TF"));
    EXPECT_DOUBLE_EQ(10050, list.GetItems()[1].dPrice);
    EXPECT_DOUBLE_EQ(150, list.GetItems()[0].dPrice);
}

TEST_F(StrategyLegListTest, BoundsComeFromTheStrikesOrElseFromTheUnderlying)
{
    std::unique_ptr<COrder> fut(Leg(COptionSeriesFixture::Futures(), 'B'));
    CStrategyLegList list;
    list.AddLeg(fut.get());
    int nLow = 0, nHigh = 0;
    // Futures only: around the underlying, not 2147483647 - 300 up to 300.
    list.GetBounds(10000, nLow, nHigh);
    EXPECT_EQ(9700, nLow);
    EXPECT_EQ(10300, nHigh);
    list.GetBounds(200, nLow, nHigh);
    EXPECT_EQ(0, nLow);
    EXPECT_EQ(500, nHigh);
    double g[5] = {};
    ASSERT_TRUE(list.Calculate(g));
    EXPECT_EQ(9700, list.m_nLow);
    EXPECT_EQ(10300, list.m_nHigh);
    EXPECT_EQ(601, list.GetPointCount());
    EXPECT_EQ(300, list.m_nCurrentPoint);
    EXPECT_DOUBLE_EQ(1, g[0]);   // a bought futures' delta
    std::unique_ptr<COrder> call(Leg(COptionSeriesFixture::Option(9900, 1), 'B'));
    list.AddLeg(call.get());
    list.GetBounds(10000, nLow, nHigh);
    EXPECT_EQ(9600, nLow);
    EXPECT_EQ(10200, nHigh);
    // The ranges cover every curve; the whole position is the sum of the legs.
    ASSERT_TRUE(list.Calculate(g));
    const CStrategySeries& whole = list.m_whole;
    ASSERT_EQ(601u, whole.m_points.size());
    EXPECT_EQ(9600, whole.m_points[0].nPrice);
    EXPECT_DOUBLE_EQ(list.GetLeg(0)->m_series.m_points[10].dPL + list.GetLeg(1)->m_series.m_points[10].dPL, whole.m_points[10].dPL);
    EXPECT_LE(list.GetMin(0), whole.m_points[0].dPL);
    EXPECT_GE(list.GetMax(0), whole.m_points[600].dPL);
    list.RemoveLeg(fut.get(), 0);
    list.RemoveLeg(call.get(), 0);
    EXPECT_FALSE(list.Calculate(g));
    EXPECT_EQ(0, list.GetPointCount());
}

class StrategyPanelsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 500), NULL, 0));
        ASSERT_TRUE(m_summary.Create(IDD_STRATEGY_SUMMARY, &m_host));
        ASSERT_TRUE(m_analysis.Create(IDD_STRATEGY_ANALYSIS, &m_host));
        m_summary.SetTarget(&m_analysis);
        m_analysis.SetSummary(&m_summary);
        m_summary.MoveWindow(0, 0, 420, 360);
        m_analysis.MoveWindow(420, 0, 640, 360);
        StockMgr().AddPoolStockKey("TXO00.TF");
    }
    void TearDown() override
    {
        m_summary.DestroyWindow();
        m_analysis.DestroyWindow();
        m_host.DestroyWindow();
    }
    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    CString Text(CWnd& wnd, UINT nId)
    {
        CString str;
        wnd.GetDlgItemText(nId, str);
        return str;
    }
    COrder* AddLeg(const CSymbolInfoFutOpt* pInfo, char cSide)
    {
        m_orders.emplace_back(Leg(pInfo, cSide));
        StockMgr().AddPoolStockKey(pInfo->m_strSymbol);
        m_analysis.AddLeg(m_orders.back().get());
        return m_orders.back().get();
    }
    COptionSeriesFixture m_series;
    CWnd m_host;
    CStrategySummaryDlg m_summary;
    CStrategyAnalysisDlg m_analysis;
    std::vector<std::unique_ptr<COrder>> m_orders;
};

TEST_F(StrategyPanelsTest, StatisticsRowsGreeksAndTheEmptyPosition)
{
    CListCtrl* pStats = m_summary.GetStatsList();
    ASSERT_NE(nullptr, pStats);
    ASSERT_EQ(10, pStats->GetItemCount());
    EXPECT_STREQ("權利金收付", pStats->GetItemText(0, 0));
    EXPECT_STREQ("報酬 / 風險比例", pStats->GetItemText(9, 0));
    EXPECT_STREQ("", pStats->GetItemText(0, 1));
    for (UINT nId = IDC_SA_DELTA; nId < IDC_SA_DELTA + 5; ++nId)
        EXPECT_STREQ("9999.0000", Text(m_analysis, nId));
    // No legs: a recalculation leaves the Greeks as they are.
    m_analysis.Recalculate(TRUE, TRUE);
    EXPECT_STREQ("9999.0000", Text(m_analysis, IDC_SA_DELTA));
    EXPECT_STREQ("無限", pStats->GetItemText(9, 1));
    EXPECT_STREQ("0.0000", pStats->GetItemText(0, 1));
    // A bought call at 100 (a loss of at most 100): the ten rows in their formats.
    COrder* pCall = AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    EXPECT_STREQ("0.0000", Text(m_analysis, IDC_SA_DELTA));   // at the money at expiry
    const char* const expected[10] = {"-100.0000", "10000", NULL, "10100", NULL, "200", "10300", "100", "9700", "2.0000"};
    for (int i = 0; i < 10; ++i)
        if (expected[i] != NULL)
            EXPECT_STREQ(expected[i], pStats->GetItemText(i, 1)) << i;
    // The curve combo and colour list: the whole position, then the leg.
    CComboBox* pCurve = (CComboBox*)m_analysis.GetDlgItem(IDC_SA_CURVE);
    ASSERT_EQ(2, pCurve->GetCount());
    CString str;
    pCurve->GetLBText(1, str);
    EXPECT_STREQ("個別部位 買進-TXO12月10000買權", str);
    EXPECT_EQ(2, m_summary.GetColorList().GetItemCount());
    EXPECT_EQ(RGB(255, 255, 255), m_summary.GetRowColor(0));
    EXPECT_EQ(15, m_analysis.GetSliderMax());
    // Removing the last leg empties the lists and sets the range 1 to 0.
    m_analysis.RemoveLeg(pCall);
    EXPECT_EQ(0, pCurve->GetCount());
    EXPECT_EQ(0, m_summary.GetColorList().GetItemCount());
    EXPECT_EQ(1, m_analysis.GetSliderMin());
    EXPECT_EQ(0, m_analysis.GetSliderMax());
    EXPECT_STREQ("0", Text(m_analysis, IDC_SA_DAYS));
}

TEST_F(StrategyPanelsTest, IntervalAutomaticCalculationAndColours)
{
    m_summary.SetDlgItemText(IDC_SS_INTERVAL, "301");
    EXPECT_STREQ("300", Text(m_summary, IDC_SS_INTERVAL));
    EXPECT_TRUE(m_summary.IsTimerRunning());
    EXPECT_FALSE(m_summary.IsAutoOnQuote());
    m_summary.SetDlgItemText(IDC_SS_INTERVAL, "0");
    EXPECT_FALSE(m_summary.IsTimerRunning());
    EXPECT_TRUE(m_summary.IsAutoOnQuote());
    m_summary.CheckDlgButton(IDC_SS_AUTO, BST_UNCHECKED);
    EXPECT_FALSE(m_summary.IsAutoOnQuote());
    m_summary.CheckDlgButton(IDC_SS_AUTO, BST_CHECKED);
    // A colour chosen for a row reaches its curve through the panels' message.
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    m_summary.ChooseColor(1, RGB(12, 34, 56));
    Pump();
    EXPECT_EQ(RGB(12, 34, 56), m_analysis.GetLegList().GetLeg(0)->m_series.m_crColor);
    EXPECT_EQ(RGB(12, 34, 56), m_summary.GetRowColor(1));
    m_summary.ChooseColor(0, RGB(200, 0, 0));
    Pump();
    EXPECT_EQ(RGB(200, 0, 0), m_analysis.GetLegList().m_whole.m_crColor);
    // "重新計算" posts a recalculation: the prices of a changed quote are taken.
    m_series.SetPrice("TXO00.TF", 10100);
    StockMgr().GetPoolStockKey("TXO00.TF")->UpdateQuote();
    m_summary.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SS_RECALC, BN_CLICKED), (LPARAM)m_summary.GetDlgItem(IDC_SS_RECALC)->m_hWnd);
    Pump();
    EXPECT_STREQ("10100", m_summary.GetStatsList()->GetItemText(1, 1));
}

TEST_F(StrategyPanelsTest, NumbersTabAndHoldingDays)
{
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    CXTPTabControl& tabs = m_analysis.GetTabs();
    ASSERT_EQ(2, tabs.GetItemCount());
    EXPECT_STREQ("圖形分析", tabs.GetItem(0)->GetCaption());
    EXPECT_STREQ("數值分析", tabs.GetItem(1)->GetCaption());
    tabs.SetCurSel(1);
    m_analysis.OnTabChanged();
    CXTListCtrl& numbers = m_analysis.GetNumbers();
    ASSERT_EQ(601, numbers.GetItemCount());   // 9,700 to 10,300
    EXPECT_STREQ("9700", numbers.GetItemText(0, 0));
    EXPECT_STREQ("-100", numbers.GetItemText(0, 1));
    EXPECT_STREQ("200", numbers.GetItemText(600, 1));
    EXPECT_STREQ("0.0000", numbers.GetItemText(0, 2));
    EXPECT_STREQ("1.0000", numbers.GetItemText(600, 2));
    EXPECT_FALSE(m_analysis.GetDlgItem(IDC_SA_MEASURE)->IsWindowEnabled());
    EXPECT_TRUE(m_analysis.GetDlgItem(IDC_SA_DAYS)->IsWindowEnabled());
    // Holding days above the slider's range go back to the chosen days; within it they count.
    m_analysis.SetDlgItemText(IDC_SA_DAYS, "40");
    EXPECT_STREQ("15", Text(m_analysis, IDC_SA_DAYS));
    m_analysis.SetDlgItemText(IDC_SA_DAYS, "5");
    EXPECT_EQ(5, m_analysis.GetLegList().HoldingDays());
    EXPECT_EQ(5, ((CSliderCtrl*)m_analysis.GetDlgItem(IDC_SA_SLIDER))->GetPos());
    // Back on the chart a Greek measure disables the holding days.
    tabs.SetCurSel(0);
    m_analysis.OnTabChanged();
    ((CComboBox*)m_analysis.GetDlgItem(IDC_SA_MEASURE))->SetCurSel(1);
    m_analysis.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SA_MEASURE, CBN_SELCHANGE), (LPARAM)m_analysis.GetDlgItem(IDC_SA_MEASURE)->m_hWnd);
    EXPECT_EQ(1, m_analysis.GetLegList().m_nMeasure);
    EXPECT_FALSE(m_analysis.GetDlgItem(IDC_SA_DAYS)->IsWindowEnabled());
}

// The view recalculates on a quote of a leg only with automatic calculation at interval 0.
TEST_F(StrategyPanelsTest, QuotesRecalculateOnlyWithoutAnInterval)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, "legs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1100, 700)));
    CViewStrategyDeal* pView = new CViewStrategyDeal;
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1080, 660), pFrame, AFX_IDW_PANE_FIRST));
    pView->SendMessage(WM_INITIALUPDATE);
    CStrategyPackVector packs;
    packs.Add(new CStrategyPack);
    packs[0]->AddLeg(COptionSeriesFixture::Option(10000, 1), 'S');
    pView->AddPacks(&packs);
    CStrategySummaryDlg* pSummary = pView->GetSummary();
    ASSERT_NE(nullptr, pSummary);
    CListCtrl* pStats = pSummary->GetStatsList();
    EXPECT_STREQ("100.0000", pStats->GetItemText(0, 1));
    // A nonzero interval: the quote of the leg is taken but not calculated.
    pSummary->SetDlgItemText(IDC_SS_INTERVAL, "5");
    m_series.SetPrice("TXO10000L6.TF", 120);
    StockMgr().NotifyWnds(5, "TXO10000L6.TF");
    EXPECT_STREQ("100.0000", pStats->GetItemText(0, 1));
    EXPECT_DOUBLE_EQ(120, pView->GetAnalysis()->GetLegList().GetItems()[0].dPrice);
    // Interval 0: the next quote recalculates.
    pSummary->SetDlgItemText(IDC_SS_INTERVAL, "0");
    StockMgr().NotifyWnds(4, "TXO10000L6.TF");
    EXPECT_STREQ("120.0000", pStats->GetItemText(0, 1));
    // Other event codes and unknown symbols do nothing.
    m_series.SetPrice("TXO10000L6.TF", 130);
    StockMgr().NotifyWnds(7, "TXO10000L6.TF");
    StockMgr().NotifyWnds(5, "2330.TW");
    EXPECT_STREQ("120.0000", pStats->GetItemText(0, 1));
    pFrame->DestroyWindow();
}

// ---- chart

class StrategyChartTest : public StrategyPanelsTest
{
protected:
    // The chart drawn into a memory DC of that size.
    void Render(CStrategyChartWnd& chart, int cx, int cy)
    {
        CClientDC screen(NULL);
        m_dc.DeleteDC();
        m_bitmap.DeleteObject();
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_dc.SelectObject(&m_bitmap);
        chart.Draw(&m_dc, CRect(0, 0, cx, cy));
    }
    int CountColor(const CRect& rc, COLORREF cr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += m_dc.GetPixel(x, y) == cr;
        return n;
    }
    CDC m_dc;
    CBitmap m_bitmap;
};

TEST_F(StrategyChartTest, ZeroLineGridAndCurves)
{
    CStrategyChartWnd& chart = m_analysis.GetChart();
    // No legs: black.
    Render(chart, 500, 300);
    EXPECT_EQ(0, CountColor(CRect(0, 0, 500, 300), RGB(255, 255, 255)));
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    m_analysis.GetLegList().m_whole.m_crColor = RGB(255, 255, 255);
    m_analysis.GetLegList().GetLeg(0)->m_series.m_crColor = RGB(255, 0, 0);
    Render(chart, 500, 300);
    const CRect rcPlot = chart.GetPlotRect();
    ASSERT_GT(rcPlot.Width(), 100);
    const int zeroY = rcPlot.top + rcPlot.Height() / 2;
    // The cyan dotted zero line at mid-height.
    const int nCyan = CountColor(CRect(rcPlot.left, zeroY, rcPlot.right, zeroY + 1), RGB(0, 255, 255));
    EXPECT_GT(nCyan, rcPlot.Width() / 4);
    EXPECT_LT(nCyan, rcPlot.Width());
    // The axes: white along the bottom and up the left.
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(rcPlot.left + 5, rcPlot.bottom));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(rcPlot.left, rcPlot.top + 5));
    // The leg's curve: at the low end a loss of 100 (the scale is 200: a quarter below zero).
    const int yLoss = zeroY + rcPlot.Height() / 4;
    EXPECT_GT(CountColor(CRect(rcPlot.left, yLoss - 2, rcPlot.left + 20, yLoss + 3), RGB(255, 0, 0)) +
                  CountColor(CRect(rcPlot.left, yLoss - 2, rcPlot.left + 20, yLoss + 3), RGB(255, 255, 255)),
              0);
    // The points remember where they were drawn.
    const CStrategyPoint& pt = m_analysis.GetLegList().m_whole.m_points[0];
    EXPECT_EQ(rcPlot.left, pt.ptPL.x);
    EXPECT_NEAR(yLoss, pt.ptPL.y, 1);
    // Labels: white text left of the plot above and below zero; price labels under the plot.
    EXPECT_GT(CountColor(CRect(0, rcPlot.top, rcPlot.left - 2, zeroY - 8), RGB(255, 255, 255)), 0);
    EXPECT_GT(CountColor(CRect(0, zeroY + 8, rcPlot.left - 2, rcPlot.bottom), RGB(255, 255, 255)), 0);
    EXPECT_GT(CountColor(CRect(rcPlot.left - 20, rcPlot.bottom + 2, rcPlot.right, 300), RGB(255, 255, 255)), 0);
    // One leg selected: only its curve (no white curve inside the plot).
    m_analysis.GetLegList().m_nSelection = 1;
    Render(chart, 500, 300);
    CRect rcInside = rcPlot;
    rcInside.DeflateRect(2, 2);
    EXPECT_EQ(0, CountColor(rcInside, RGB(255, 255, 255)));
    EXPECT_GT(CountColor(rcInside, RGB(255, 0, 0)), 0);
}

TEST_F(StrategyChartTest, AZeroScaleDrawsTheFrameAndNoCurve)
{
    // Legs whose results are gone: no points and a scale of 0.
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'S');
    CStrategyLegList& list = m_analysis.GetLegList();
    list.ClearResults();
    ASSERT_EQ(0, list.GetScale(0));
    list.GetLeg(0)->m_series.m_crColor = RGB(255, 0, 0);
    list.GetLeg(1)->m_series.m_crColor = RGB(255, 0, 0);
    Render(m_analysis.GetChart(), 500, 300);
    const CRect rcPlot = m_analysis.GetChart().GetPlotRect();
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(rcPlot.left + 5, rcPlot.bottom));
    EXPECT_EQ(0, CountColor(CRect(0, 0, 500, 300), RGB(255, 0, 0)));
    // A plot too low for a label step: only the zero line.
    Render(m_analysis.GetChart(), 500, 60);
    EXPECT_EQ(0, CountColor(CRect(0, 0, 500, 60), RGB(64, 64, 64)));
}

TEST_F(StrategyChartTest, HoverShowsTheTipWithOneRowPerCurveAndArrowsMoveOnePixel)
{
    AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    AddLeg(COptionSeriesFixture::Option(10100, 1), 'S');
    CStrategyChartWnd& chart = m_analysis.GetChart();
    chart.MoveWindow(0, 0, 500, 300);
    Render(chart, 500, 300);
    const CRect rcPlot = chart.GetPlotRect();
    chart.TrackPoint(rcPlot.CenterPoint());
    ASSERT_TRUE(chart.IsTracking());
    CStrategyTipWnd& tip = chart.GetTip();
    EXPECT_TRUE(tip.IsWindowVisible());
    CStringArray& rows = tip.GetRows();
    ASSERT_EQ(3, rows.GetSize());
    CStringTokenizer tok(rows[0], (LPCSTR)rows[0] + rows[0].GetLength(), ",");
    EXPECT_STREQ("組合部位", tok.NextToken());
    tok.NextToken();
    EXPECT_STREQ("16777215", tok.NextToken());
    EXPECT_EQ(0, rows[2].Find("賣出-TXO12月10100買權,"));
    // One leg selected: one row.
    m_analysis.GetLegList().m_nSelection = 2;
    m_analysis.GetLegList().GetLeg(1)->m_series.m_crColor = RGB(255, 0, 0);
    chart.TrackPoint(rcPlot.CenterPoint());
    EXPECT_EQ(1, tip.GetRows().GetSize());
    // The tip paints its rows in their colours.
    CRect rcTip;
    tip.GetClientRect(&rcTip);
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rcTip.Width(), rcTip.Height());
    dc.SelectObject(&bmp);
    tip.Paint(&dc);
    EXPECT_EQ(RGB(32, 32, 32), dc.GetPixel(2, rcTip.Height() - 3));
    EXPECT_EQ(::GetSysColor(21), dc.GetPixel(0, 0));
    int nRed = 0;
    for (int y = 0; y < rcTip.Height(); ++y)
        for (int x = 0; x < rcTip.Width(); ++x)
            nRed += dc.GetPixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(nRed, 0);   // the leg's row in its colour
    // Outside the plot the tip goes.
    chart.TrackPoint(CPoint(1, 1));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_FALSE(chart.IsTracking());
    EXPECT_EQ(CPoint(-1, -1), chart.GetCursor());
    // Arrow keys move the mouse cursor one pixel.
    CPoint pt = rcPlot.CenterPoint();
    chart.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    chart.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    CPoint now;
    ::GetCursorPos(&now);
    EXPECT_EQ(pt.x + 1, now.x);
    chart.SendMessage(WM_KEYDOWN, VK_UP, 0);
    ::GetCursorPos(&now);
    EXPECT_EQ(pt.y - 1, now.y);
    chart.TrackPoint(CPoint(1, 1));
}

TEST(StrategyTipTest, ATipNearTheEdgeStaysInTheWorkArea)
{
    CStrategyTipWnd tip;
    ASSERT_TRUE(tip.Create(NULL));
    tip.GetRows().Add("a,1,0");
    const CRect rcWork(0, 0, 800, 600);
    const CRect rcFree = tip.PlaceRect(CPoint(100, 100), rcWork);
    EXPECT_EQ(111, rcFree.left);
    EXPECT_EQ(122, rcFree.top);
    const CRect rcRight = tip.PlaceRect(CPoint(790, 590), rcWork);
    EXPECT_EQ(800, rcRight.right);
    EXPECT_EQ(600, rcRight.bottom);
    EXPECT_EQ(rcFree.Size(), rcRight.Size());
    const CRect rcLeft = tip.PlaceRect(CPoint(-200, 10), rcWork);
    EXPECT_EQ(0, rcLeft.left);
    tip.DestroyWindow();
}

} // namespace
