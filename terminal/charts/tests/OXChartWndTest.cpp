// The point-and-figure chart window in a K-line pane: layout, scroll bars, painting of the
// columns and of the pending range, zoom, live ticks and the tools' geometry.
#include "TAChartWndFixture.h"

#include "ChartAllocFailure.h"
#include "OXChartWnd.h"
#include "ToolMgr.h"
#include "Utility.h"

namespace {

const INT32 kDay = 20240610;

class OXChartWndTest : public CTAChartWndFixture
{
protected:
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        feed.symbols[kID].nDecimals = 2;
        SetQuote(kDay, 10000, 10000, 10000, 1000);
    }
    // Opens the page with the pane's main chart as point and figure, box 1.00 and reversal 3.
    void OpenOX(int cx = 640, int cy = 480, int nFreq = KCHART_FREQ_DAY)
    {
        LayPage(cx, cy);
        Mode()->SetFreq(nFreq);
        Mode()->SetChartTypeAll(3);
        Mode()->SetOXParamAll(0, 0);
        Mode()->SetOXParamAll(1, 10000);
        Mode()->SetOXParamAll(2, 3);
        Mode()->SetActiveSymbol(kID, TRUE, TRUE);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        ASSERT_TRUE(OX() != NULL);
    }
    COXChartWnd* OX() { return Pane() != NULL ? dynamic_cast<COXChartWnd*>(Pane()->GetChart()) : NULL; }
    // Days from kDay - n on with closes up three boxes, down three boxes, and so on (two decimals).
    std::vector<OVServiceBar> Zigzag(int n)
    {
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < n; ++i)
        {
            const INT32 nClose = 10000 + (i % 2 == 0 ? 0 : 400);
            OVServiceBar b = TAFixtureBar(TAFixtureAddDays(kDay, i - n), 0, nClose, 100);
            b.nHigh = nClose + 10;
            b.nLow = nClose - 10;
            bars.push_back(b);
        }
        return bars;
    }
    std::unique_ptr<CDibCanvas> PaintOX()
    {
        CRect rc;
        OX()->GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height()));
        OX()->PrintTo(canvas->DC(), 0);
        return canvas;
    }
    int CountColour(CDibCanvas& c, const CRect& rc, COLORREF cr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (c.Pixel(x, y) == cr)
                    ++n;
        return n;
    }
    SCROLLINFO VScroll()
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        Pane()->GetVScrollInfo(&si);
        return si;
    }
    // y of the row holding a value.
    int RowY(INT32 nValue)
    {
        return OX()->GetPlotArea().top +
               (int)((OX()->GetTopVisibleValue() - nValue) / OX()->GetData().GetBoxSize()) *
                   COXChartWnd::GetBoxPixels(OX()->GetZoom());
    }
    void Tick(INT32 nTime, INT32 nPrice)
    {
        Trade(nTime, nPrice, 1);
        const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
        Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
        OX()->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    }
    BOOL WholeWindowInvalid()
    {
        CRect rcUpdate, rcClient;
        OX()->GetClientRect(&rcClient);
        return OX()->GetUpdateRect(&rcUpdate, FALSE) && rcUpdate == rcClient;
    }
};

TEST_F(OXChartWndTest, ColumnsOfXAndOAreDrawnBoxByBox)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    ASSERT_TRUE(p->GetData().HasData());
    EXPECT_EQ(10000, p->GetData().GetBoxSize());
    EXPECT_EQ(3, p->GetZoom());
    // Whole boxes of 8 pixels fit the plot.
    const CRect& rcPlot = p->GetPlotArea();
    EXPECT_EQ(p->GetColumns(), (p->GetAxisRect().left - rcPlot.left - 4) / 8);
    EXPECT_EQ(rcPlot.Width() % 8, 0);
    EXPECT_EQ(rcPlot.left - 2, p->GetFrameRect().left);
    // A first X column 99.9-104.1 (boxes 100-104), then O, X, ... one a day.
    const COXChartData& d = p->GetData();
    ASSERT_GE(d.GetVisibleCount(), 3);
    const COXColumn* c0 = d.GetVisibleColumn(0);
    const COXColumn* c1 = d.GetVisibleColumn(1);
    ASSERT_TRUE(c0 != NULL && c1 != NULL);
    EXPECT_NE(c0->nDirection, c1->nDirection);

    std::unique_ptr<CDibCanvas> canvas = PaintOX();
    const int x0 = rcPlot.left, x1 = rcPlot.left + 8;
    const COXColumn* pX = c0->nDirection ? c0 : c1;
    const COXColumn* pO = c0->nDirection ? c1 : c0;
    const int xX = pX == c0 ? x0 : x1, xO = pO == c0 ? x0 : x1;
    // An X box: the diagonal through (x+2, y+2) in colour 28; an O box: its ring in colour 29.
    const int yX = RowY(pX->nHighBox);
    EXPECT_GT(CountColour(*canvas, CRect(xX, yX, xX + 8, yX + 8), Scheme(28)), 4);
    EXPECT_EQ(0, CountColour(*canvas, CRect(xX, yX, xX + 8, yX + 8), Scheme(29)));
    const int yO = RowY(pO->nLowBox);
    EXPECT_GT(CountColour(*canvas, CRect(xO, yO, xO + 8, yO + 8), Scheme(29)), 4);
    EXPECT_EQ(Scheme(20), canvas->Pixel(xO + 4, yO + 4)); // the ring is not filled
    // Nothing above the X column's top box.
    EXPECT_EQ(0, CountColour(*canvas, CRect(xX, rcPlot.top, xX + 8, yX), Scheme(28)));
    // The frame in colour 70 and axis labels in colour 21.
    EXPECT_EQ(Scheme(70), canvas->Pixel(p->GetFrameRect().left, p->GetFrameRect().CenterPoint().y));
    EXPECT_GT(CountColour(*canvas, p->GetAxisRect(), Scheme(21)), 10);
}

TEST_F(OXChartWndTest, BarsTooFlatForTheReversalShowThePendingRange)
{
    // Every bar between 99.9 and 102.1: fewer than three boxes.
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < 10; ++i)
    {
        OVServiceBar b = TAFixtureBar(TAFixtureAddDays(kDay, i - 10), 0, 10100, 100);
        b.nHigh = 10210;
        b.nLow = 9990;
        bars.push_back(b);
    }
    SetHistory(KCHART_FREQ_DAY, bars, TAFixtureAddDays(kDay, -1));
    SetQuote(kDay, 0, 0, 0, 0);
    OpenOX();
    COXChartWnd* p = OX();
    EXPECT_EQ(0, p->GetData().GetColumnCount());
    EXPECT_FALSE(p->GetData().HasData());
    std::unique_ptr<CDibCanvas> canvas = PaintOX();
    const CRect& rcPlot = p->GetPlotArea();
    // Dashes at mid-height of the boxes 99-102 (floor boxes of the newest bar) in the first column.
    for (INT32 v = 990000; v <= 1020000; v += 10000)
    {
        const int y = RowY(v);
        EXPECT_EQ(Scheme(27), canvas->Pixel(rcPlot.left + 3, y + 4)) << v;
        EXPECT_NE(Scheme(27), canvas->Pixel(rcPlot.left + 3, y + 1)) << v;
    }
    EXPECT_NE(Scheme(27), canvas->Pixel(rcPlot.left + 3, RowY(1030000) + 4));
    EXPECT_EQ(0, CountColour(*canvas, CRect(rcPlot.left + 8, rcPlot.top, rcPlot.right, rcPlot.bottom), Scheme(27)));
    EXPECT_EQ(0, CountColour(*canvas, rcPlot, Scheme(28)));
    EXPECT_EQ(0, CountColour(*canvas, rcPlot, Scheme(29)));
}

TEST_F(OXChartWndTest, TooFewRowsDrawOnlyBackgroundTitleAndFrame)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    // Client heights that leave two rows, then two columns.
    const CRect& rcTitle = p->GetTitleArea();
    const struct
    {
        int cx, cy;
    } sizes[] = {{400, rcTitle.bottom + 4 + 2 * 8 + 4 + 4}, {p->GetAxisRect().Width() + 4 + 4 + 4 + 2 * 8 + 4, 300}};
    for (const auto& s : sizes)
    {
        p->MoveWindow(0, 0, s.cx, s.cy, TRUE);
        PumpMessages();
        ASSERT_TRUE(p->IsTooSmall()) << s.cx << "x" << s.cy;
        std::unique_ptr<CDibCanvas> canvas = PaintOX();
        const CRect rcAll(0, p->GetTitleArea().bottom + 1, s.cx, s.cy);
        EXPECT_EQ(0, CountColour(*canvas, rcAll, Scheme(28)));
        EXPECT_EQ(0, CountColour(*canvas, rcAll, Scheme(29)));
        EXPECT_EQ(0, CountColour(*canvas, rcAll, Scheme(21)));
        EXPECT_EQ(Scheme(70), canvas->Pixel(p->GetFrameRect().left, p->GetFrameRect().top));
        // The title line is there.
        EXPECT_GT(CountColour(*canvas, p->GetTitleArea(), Scheme(20)), 0);
        EXPECT_LT(CountColour(*canvas, p->GetTitleArea(), Scheme(20)), p->GetTitleArea().Width() * p->GetTitleArea().Height());
        // The tools find no chart.
        CRect rc;
        EXPECT_FALSE(p->GetPlotRect(rc, 0));
        EXPECT_EQ(-1, p->HitTestPanel(p->GetPlotArea().CenterPoint(), NULL, FALSE));
        PanelInfo info = {};
        EXPECT_FALSE(p->GetPanelInfo(0, info));
    }
}

TEST_F(OXChartWndTest, ThePlotIsOneRowPixelTallerThanItsBoxesWhateverTheRest)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const int cx = 400;
    // Every rest of the plot's height over whole boxes of 8 pixels, a whole number of boxes among them.
    int nWhole = 0;
    for (int cy = 300; cy < 300 + 2 * 8; ++cy)
    {
        p->MoveWindow(0, 0, cx, cy, TRUE);
        PumpMessages();
        const CRect rcPlot = p->GetPlotArea();
        ASSERT_GT(p->GetRows(), 3) << cy;
        EXPECT_EQ(p->GetRows() * 8 + 1, rcPlot.Height()) << cy;
        EXPECT_EQ(cy - 4, rcPlot.bottom) << cy;
        EXPECT_EQ(rcPlot.top - 2, p->GetFrameRect().top) << cy;
        if (rcPlot.top == p->GetTitleArea().bottom + 3)
            nWhole = cy;
    }
    ASSERT_NE(0, nWhole);
    // The same rows one pixel lower: inside the frame both pictures are alike, pixel for pixel.
    struct Shot
    {
        std::unique_ptr<CDibCanvas> canvas;
        CRect rcFrame;
    } shots[2];
    for (int i = 0; i < 2; ++i)
    {
        p->MoveWindow(0, 0, cx, nWhole + i, TRUE);
        PumpMessages();
        shots[i].canvas = PaintOX();
        shots[i].rcFrame = p->GetFrameRect();
    }
    ASSERT_EQ(shots[0].rcFrame.Size(), shots[1].rcFrame.Size());
    EXPECT_EQ(shots[0].rcFrame.top + 1, shots[1].rcFrame.top);
    int nMarks = 0, nDiffer = 0;
    for (int y = 0; y < shots[0].rcFrame.Height(); ++y)
        for (int x = 0; x < shots[0].rcFrame.Width(); ++x)
        {
            const COLORREF cr = shots[0].canvas->Pixel(shots[0].rcFrame.left + x, shots[0].rcFrame.top + y);
            nMarks += cr == Scheme(28) || cr == Scheme(29) ? 1 : 0;
            nDiffer += cr != shots[1].canvas->Pixel(shots[1].rcFrame.left + x, shots[1].rcFrame.top + y) ? 1 : 0;
        }
    EXPECT_GT(nMarks, 20);
    EXPECT_EQ(0, nDiffer);
    // No mark reaches the two pixels between the plot and the frame's bottom line.
    const CRect rcPlot = p->GetPlotArea();
    const CRect rcBelow(rcPlot.left, rcPlot.bottom, rcPlot.right, p->GetFrameRect().bottom - 1);
    EXPECT_EQ(0, CountColour(*shots[1].canvas, rcBelow, Scheme(28)));
    EXPECT_EQ(0, CountColour(*shots[1].canvas, rcBelow, Scheme(29)));
}

TEST_F(OXChartWndTest, ToolLabelsTakeTheModesFontSizeFourStepsSmaller)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    ExpectToolFontFitting(*OX(), *OX()->GetModeData());
}

TEST_F(OXChartWndTest, TheScrollBarsFollowTheColumnsAndAFailedLoadResetsThem)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(30), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const COXChartData& d = p->GetData();
    ASSERT_TRUE(d.IsOlderExhausted());
    // Horizontal: columns left of the window, the window, none right of it.
    SCROLLINFO h = PaneScroll();
    const int nVisible = std::min(p->GetColumns(), d.GetVisibleCount());
    EXPECT_EQ(d.GetVisibleStart() + d.GetVisibleCount() - nVisible, h.nPos);
    EXPECT_EQ((UINT)nVisible, h.nPage);
    EXPECT_EQ(d.GetVisibleStart() + d.GetVisibleCount() - 1, h.nMax);
    // Vertical: every row from the highest to the lowest box.
    SCROLLINFO v = VScroll();
    EXPECT_EQ((d.GetHighestBox() - d.GetLowestBox()) / d.GetBoxSize(), v.nMax);
    EXPECT_EQ(p->GetTopRow(), v.nPos);

    // Loads that run out of memory at some point reset both bars.
    int nFailed = 0;
    for (int n = 1; n < 60; ++n)
    {
        p->LoadData();
        ASSERT_TRUE(d.HasData());
        BOOL bLoaded;
        {
            CChartAllocFailure fail(n);
            bLoaded = p->LoadData();
            if (!fail.HasFailed())
                break;
        }
        if (bLoaded)
            continue;
        ++nFailed;
        h = PaneScroll();
        v = VScroll();
        EXPECT_EQ(0, h.nPos) << n;
        EXPECT_EQ(4u, h.nPage) << n;
        EXPECT_EQ(3, h.nMax) << n;
        EXPECT_EQ(0, v.nPos) << n;
        EXPECT_EQ(4u, v.nPage) << n;
        EXPECT_EQ(3, v.nMax) << n;
        EXPECT_FALSE(d.HasData()) << n;
    }
    EXPECT_GT(nFailed, 0);
}

TEST_F(OXChartWndTest, ZoomStepsThroughTheBoxSizesAndStopsAtItsEnds)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const int nCols8 = p->GetColumns();
    p->OnZoomCommand(OXCHART_ZOOM_LARGER);
    EXPECT_EQ(4, p->GetZoom());
    EXPECT_LT(p->GetColumns(), nCols8);
    PumpMessages();
    // Beyond the largest: no reload, no repaint.
    size_t nReads = feed.histReads.size();
    p->OnZoomCommand(OXCHART_ZOOM_LARGER);
    EXPECT_EQ(4, p->GetZoom());
    EXPECT_EQ(nReads, feed.histReads.size());
    EXPECT_FALSE(p->GetUpdateRect(NULL, FALSE));
    for (int i = 0; i < 4; ++i)
        p->OnZoomCommand(OXCHART_ZOOM_SMALLER);
    EXPECT_EQ(0, p->GetZoom());
    PumpMessages();
    nReads = feed.histReads.size();
    p->OnZoomCommand(OXCHART_ZOOM_SMALLER);
    EXPECT_EQ(0, p->GetZoom());
    EXPECT_EQ(nReads, feed.histReads.size());
    EXPECT_FALSE(p->GetUpdateRect(NULL, FALSE));
    p->OnZoomCommand(OXCHART_ZOOM_DEFAULT);
    EXPECT_EQ(3, p->GetZoom());
    EXPECT_EQ(nCols8, p->GetColumns());
}

TEST_F(OXChartWndTest, AStoredRegressionLineWithKeyThreeRepaintsOnEveryTick)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    PumpMessages();
    // Without it a tick inside the newest column repaints less than the whole window.
    Tick(9 * 3600, 10000);
    EXPECT_FALSE(WholeWindowInvalid());
    PumpMessages();

    CToolObject obj;
    obj.m_nType = TOOL_LRA;
    obj.m_nFreq = KCHART_FREQ_DAY;
    obj.SetSymbolID("3");
    ASSERT_TRUE(page.m_pPanes[0]->AddToolObject(obj));
    for (int i = 1; i <= 3; ++i)
    {
        Tick(9 * 3600 + i, 10000);
        EXPECT_TRUE(WholeWindowInvalid()) << i;
        PumpMessages();
    }
    // Another frequency's line does not count.
    CToolObject other = obj;
    other.m_nFreq = 9;
    other.m_nType = TOOL_LRA;
    CPaneRecord* pRecord = page.m_pPanes[0];
    const int nFirst = 0;
    ASSERT_EQ(1, pRecord->RemoveToolObjects(&nFirst, 1));
    ASSERT_TRUE(pRecord->AddToolObject(other));
    Tick(9 * 3600 + 9, 10000);
    EXPECT_FALSE(WholeWindowInvalid());
    (void)p;
}

TEST_F(OXChartWndTest, LiveTicksOfTheDayExtendTheNewestColumn)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const COXChartData& d = p->GetData();
    const int nCols = d.GetColumnCount();
    const COXColumn* pLast = d.GetColumn(nCols - 1);
    ASSERT_TRUE(pLast != NULL);
    const int nDirection = pLast->nDirection;
    // A trade far beyond the newest column's end in its own direction extends it.
    const INT32 nPrice = nDirection ? 11000 : 9000;
    const INT32 nLastClose = pLast->nClose / 100;
    SetQuote(kDay, nLastClose, std::max(nPrice, nLastClose), std::min(nPrice, nLastClose), 1000);
    Key()->UpdateQuote();
    Tick(9 * 3600, nPrice);
    EXPECT_TRUE(d.IsLiveMerged());
    EXPECT_EQ(nCols, d.GetColumnCount());
    EXPECT_EQ(nDirection ? 1100000 : 900000, nDirection ? d.GetColumn(nCols - 1)->nHighBox : d.GetColumn(nCols - 1)->nLowBox);
    // The vertical range followed it.
    EXPECT_EQ(d.GetHighestBox(), p->GetTopValue());
    EXPECT_EQ(d.GetLowestBox(), p->GetBottomValue());
}

TEST_F(OXChartWndTest, ToolPositionsNameColumnsByDateAndSequence)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    CString strKey;
    EXPECT_EQ(0, p->GetPanelKey(0, strKey));
    EXPECT_EQ("3", strKey);
    EXPECT_EQ(-1, p->GetPanelKey(1, strKey));
    EXPECT_EQ(TOOLWND_PNF, p->GetToolFlags());
    EXPECT_EQ(1, p->GetPanelCount());
    EXPECT_EQ(0, p->FindPanel("anything"));
    const CRect& rcPlot = p->GetPlotArea();
    // The second column's box at its high.
    const COXColumn* c = p->GetData().GetVisibleColumn(1);
    ASSERT_TRUE(c != NULL);
    const CPoint pt(rcPlot.left + 8 + 3, RowY(c->nHighBox) + 3);
    ChartPos pos = {};
    ASSERT_TRUE(p->PointToChart(0, pt, pos));
    EXPECT_EQ(1, pos.bar);
    EXPECT_EQ(c->nHighBox, (INT32)pos.value);
    EXPECT_EQ(c->nDate, pos.date);
    EXPECT_EQ(c->nSequence, pos.time);
    CPoint back;
    ASSERT_TRUE(p->ChartToPoint(0, pos, back));
    EXPECT_EQ(rcPlot.left + 8 + 4, back.x);
    EXPECT_EQ(RowY(c->nHighBox), back.y);
    ChartPos found = {};
    BOOL bVisible = FALSE;
    ASSERT_TRUE(p->LocateByDateTime(0, KCHART_FREQ_DAY, c->nDate, c->nSequence, pos.value, found, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(1, found.bar);
    EXPECT_FALSE(p->LocateByDateTime(0, 9, c->nDate, c->nSequence, pos.value, found, bVisible));
    EXPECT_FALSE(bVisible);
    CString strValue;
    ASSERT_TRUE(p->FormatValue(0, 1015000, strValue));
    EXPECT_EQ("101.50", strValue);
    // Points and positions outside the columns shown are clamped or refused, never looked up.
    ChartPos edge = {};
    ASSERT_TRUE(p->PointToChart(0, CPoint(rcPlot.right + 500, rcPlot.bottom + 500), edge));
    EXPECT_EQ(p->GetData().GetVisibleCount() - 1, edge.bar);
    ASSERT_TRUE(p->PointToChart(0, CPoint(rcPlot.left - 500, rcPlot.top - 500), edge));
    EXPECT_EQ(0, edge.bar);
    EXPECT_EQ(p->GetTopVisibleValue(), (INT32)edge.value);
    ChartPos outside = pos;
    outside.bar = 100000;
    CPoint ptOut;
    EXPECT_FALSE(p->ChartToPointEx(0, ptOut, outside, FALSE, FALSE));
    outside.bar = -3;
    EXPECT_FALSE(p->ChartToPointEx(0, ptOut, outside, FALSE, FALSE));
    EXPECT_TRUE(p->ChartToPointEx(0, ptOut, outside, TRUE, FALSE));
    EXPECT_EQ(rcPlot.left + 4, ptOut.x);
    // Date -10 finds the first column holding the value.
    ASSERT_TRUE(p->LocateByDateTime(0, KCHART_FREQ_DAY, -10, 0, c->nLowBox + 0.4, found, bVisible));
    EXPECT_LE(found.bar, 1);
    EXPECT_EQ(c->nLowBox, (INT32)found.value);
    // Following the newest column.
    const COXColumn* pNewest = p->GetData().GetVisibleColumn(p->GetData().GetVisibleCount() - 1);
    p->UpdateFollowLatest(0, pNewest->nDate, pNewest->nSequence, 0, 0);
    EXPECT_TRUE(p->m_bFollowNewest);
    p->UpdateFollowLatest(0, c->nDate, c->nSequence, 0, 0);
    EXPECT_FALSE(p->m_bFollowNewest);
}

TEST_F(OXChartWndTest, TheInspectorAndTheTipDescribeAColumn)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const COXColumn* c = p->GetData().GetVisibleColumn(1);
    ASSERT_TRUE(c != NULL);
    ChartPos pos = {};
    pos.bar = 1;
    pos.date = c->nDate;
    pos.time = c->nSequence;
    pos.value = 1015000;
    std::vector<InspectItem> items;
    // A day chart: date, name, open, high, low, close and cursor rows.
    ASSERT_EQ(7, p->GetInspectItems(0, pos, items));
    CString strDate;
    strDate.Format("%04d/%02d/%02d", c->nDate / 10000, c->nDate / 100 % 100, c->nDate % 100);
    EXPECT_EQ(LoadResText(39029), items[0].label);
    EXPECT_EQ(strDate, items[0].text);
    EXPECT_EQ(LoadResText(41051), items[2].label);
    CString strOpen;
    strOpen.Format("%.2f", c->nOpen * 0.0001);
    EXPECT_EQ(strOpen, items[2].text);
    EXPECT_EQ(LoadResText(39018), items[6].label);
    EXPECT_EQ("101.5000", items[6].text);
    for (const InspectItem& item : items)
        EXPECT_EQ(Scheme(21), item.colour);
    // The tip.
    CString strTip;
    p->FormatPositionText(0, pos, strTip);
    EXPECT_NE(-1, strTip.Find(strDate));
    EXPECT_NE(-1, strTip.Find(strOpen));
    // A position of no shown column has neither.
    ChartPos none = pos;
    none.date = 19990101;
    EXPECT_EQ(0, p->GetInspectItems(0, none, items));
    CString strNone;
    p->FormatPositionText(0, none, strNone);
    EXPECT_TRUE(strNone.IsEmpty());
    // Marking needs the chart's frequency and a value within the rows shown.
    EXPECT_EQ(0, p->MarkInspectedBar(pos, 9, 0));
    pos.value = c->nHighBox;
    EXPECT_EQ(1, p->MarkInspectedBar(pos, KCHART_FREQ_DAY, 0));
    EXPECT_EQ(0, p->MarkInspectedBar(none, KCHART_FREQ_DAY, 0));
}

TEST_F(OXChartWndTest, StepsMoveByColumnsAndByWholeBoxes)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const COXChartData& d = p->GetData();
    const int nLast = d.GetVisibleCount() - 1;
    ChartPos from = {};
    from.bar = nLast - 1;
    from.value = d.GetVisibleColumn(nLast - 1)->nLowBox;
    ChartPos to = {};
    int nPanel = -1;
    BOOL bAbove = TRUE, bBelow = TRUE;
    // One column right: the newest, at its high box (X) or low box (O); the chart follows it.
    ASSERT_TRUE(p->StepPosition(0, from, to, 1, 0, nPanel, bAbove, bBelow));
    const COXColumn* pNewest = d.GetVisibleColumn(nLast);
    EXPECT_EQ(nLast, to.bar);
    EXPECT_EQ(pNewest->nDirection ? pNewest->nHighBox : pNewest->nLowBox, (INT32)to.value);
    EXPECT_EQ(pNewest->nDate, to.date);
    EXPECT_EQ(pNewest->nSequence, to.time);
    EXPECT_TRUE(p->m_bFollowNewest);
    EXPECT_EQ(0, nPanel);
    // Past the right end it stays on the newest column.
    ChartPos beyond = {};
    ASSERT_TRUE(p->StepPosition(0, to, beyond, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(nLast, beyond.bar);
    // A row down is one box lower.
    ChartPos lower = {};
    ASSERT_TRUE(p->StepPosition(0, to, lower, 0, 8, nPanel, bAbove, bBelow));
    EXPECT_EQ((INT32)to.value - d.GetBoxSize(), (INT32)lower.value);
    EXPECT_EQ(to.bar, lower.bar);
    // A column left stops following.
    ChartPos left = {};
    ASSERT_TRUE(p->StepPosition(0, to, left, -1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(nLast - 1, left.bar);
    EXPECT_FALSE(p->m_bFollowNewest);
}

TEST_F(OXChartWndTest, ATickChartDrawsItsFirstXBoxOnTheThirdTick)
{
    // Ticks of 100.5 and 101.0 with boxes of 1.00 and a reversal of three.
    SetQuote(kDay, 10050, 10100, 10050, 2);
    Trade(9 * 3600, 10050, 1);
    Trade(9 * 3600 + 1, 10100, 1);
    OpenOX(640, 480, KCHART_FREQ_TICK);
    COXChartWnd* p = OX();
    EXPECT_EQ(KCHART_FREQ_TICK, p->GetData().GetFreq());
    EXPECT_EQ(0, p->GetData().GetColumnCount());
    // 101.2: one X box at 101, drawn in the first column.
    Tick(9 * 3600 + 2, 10120);
    ASSERT_EQ(1, p->GetData().GetColumnCount());
    const COXColumn* c = p->GetData().GetColumn(0);
    EXPECT_EQ(1, c->nDirection);
    EXPECT_EQ(1010000, c->nLowBox);
    EXPECT_EQ(1010000, c->nHighBox);
    std::unique_ptr<CDibCanvas> canvas = PaintOX();
    const CRect& rcPlot = p->GetPlotArea();
    const int y = RowY(1010000);
    EXPECT_GT(CountColour(*canvas, CRect(rcPlot.left, y, rcPlot.left + 8, y + 8), Scheme(28)), 4);
    EXPECT_EQ(0, CountColour(*canvas, CRect(rcPlot.left + 8, rcPlot.top, rcPlot.right, rcPlot.bottom), Scheme(28)));
}

TEST_F(OXChartWndTest, TheHorizontalBarMovesTheColumnsAndStopsAtItsEnds)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(160), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    const COXChartData& d = p->GetData();
    ASSERT_TRUE(d.IsOlderExhausted());
    ASSERT_GT(d.GetColumnCount(), p->GetColumns());
    const int nStart = d.GetVisibleStart();
    SCROLLINFO h = PaneScroll();
    ASSERT_EQ(nStart, h.nPos);
    p->OnHScroll(SB_LINELEFT, 0, NULL);
    EXPECT_EQ(nStart - 1, d.GetVisibleStart());
    EXPECT_EQ(nStart - 1, PaneScroll().nPos);
    EXPECT_EQ(1, d.GetNewerCount());
    p->OnHScroll(SB_PAGELEFT, 0, NULL);
    EXPECT_EQ(nStart - 5, d.GetVisibleStart());
    // The thumb at 0, then a line left at the end: nothing more.
    p->OnHScroll(SB_THUMBPOSITION, 0, NULL);
    EXPECT_EQ(0, d.GetVisibleStart());
    PumpMessages();
    const size_t nReads = feed.histReads.size();
    p->OnHScroll(SB_LINELEFT, 0, NULL);
    EXPECT_EQ(0, d.GetVisibleStart());
    EXPECT_EQ(nReads, feed.histReads.size());
    EXPECT_FALSE(p->GetUpdateRect(NULL, FALSE));
    // Right to the newest column, and no further.
    p->OnHScroll(SB_THUMBPOSITION, h.nPos, NULL);
    EXPECT_EQ(nStart, d.GetVisibleStart());
    EXPECT_EQ(0, d.GetNewerCount());
    PumpMessages();
    p->OnHScroll(SB_LINERIGHT, 0, NULL);
    EXPECT_EQ(nStart, d.GetVisibleStart());
    EXPECT_FALSE(p->GetUpdateRect(NULL, FALSE));
}

TEST_F(OXChartWndTest, NewSettingsReloadOnlyWhenAnOXParameterOrTheFrequencyChanged)
{
    SetHistory(KCHART_FREQ_DAY, Zigzag(20), TAFixtureAddDays(kDay, -1));
    OpenOX();
    COXChartWnd* p = OX();
    CKChartModeData same;
    same.Copy(*Mode());
    size_t nReads = feed.histReads.size();
    p->ApplySettings(&same, 0);
    EXPECT_EQ(nReads, feed.histReads.size());
    EXPECT_EQ(10000, p->GetData().GetBoxSize());
    // Boxes of 2.00: a reload with the new size.
    CKChartModeData wider;
    wider.Copy(*Mode());
    wider.SetOXParamAll(1, 20000);
    p->ApplySettings(&wider, 0);
    EXPECT_GT(feed.histReads.size(), nReads);
    EXPECT_EQ(20000, p->GetData().GetBoxSize());
    int nParam = 0;
    ASSERT_TRUE(Mode()->GetOXParam(1, nParam));
    EXPECT_EQ(20000, nParam);
}

} // namespace
