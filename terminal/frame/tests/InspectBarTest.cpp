// The price-inspect bar: rows in one or more columns in its floating frame, the frame placed
// beside the chart window and off the inspected point, resized by a corner, closed by the user.
#include <gtest/gtest.h>

#include <afxext.h>

#include <string>
#include <vector>

#include "ColorSet.h"
#include "DibCanvas.h"
#include "FrameDialogBars.h"
#include "InspectFrame.h"
#include "PaneHost.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

const COLORREF kBack = RGB(250, 250, 230);

CColorSet& Scheme()
{
    static CColorSet s_scheme;
    return s_scheme;
}

CColorSet* LookUpScheme(CWnd*)
{
    return &Scheme();
}

// A main window with a tool manager and the price-inspect bar, as the program's main frame holds
// them.
class CInspectHost : public CFrameWnd, public IPaneHost
{
public:
    CToolMgr tools;
    CInspectBar bar;
    std::vector<int> hidden;

    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int nFlag) override
    {
        hidden.push_back(nFlag);
        if (bar.IsVisible())
            ShowControlBar(&bar, FALSE, FALSE);
    }
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return &tools; }
    void SetSymbolContextText(LPCTSTR) override {}
    BOOL ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                         const InspectItem* pItems, BOOL bFollow) override
    {
        return bar.Show(pSource, pos, nFreq, nPanel, nCount, pItems, bFollow);
    }
};

// A chart window whose bar b lies at x = 10 b + 5, y 100.
class CBarChart : public CToolPaneBase
{
public:
    BOOL ChartToPoint(int, const ChartPos& pos, CPoint& pt) override
    {
        pt = CPoint(pos.bar * 10 + 5, 100);
        return TRUE;
    }
};

class InspectBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Scheme().SetColor(20, kBack);
        SetFrameColorSetLookup(LookUpScheme);
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        host = new CInspectHost;   // deleted with its window
        ASSERT_TRUE(host->Create(NULL, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        ASSERT_TRUE(host->tools.Init(host));
        CFontSetting setting;
        setting.SetSize(15);
        ASSERT_TRUE(host->bar.Create(host, 44300, 59425, &setting));
        ASSERT_TRUE(chart.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), host, 1));
    }
    void TearDown() override
    {
        if (host->m_hWnd != NULL)
            host->DestroyWindow();
        SetFrameColorSetLookup(NULL);
    }

    // The main window's client area of the given size at the screen point, the chart at a rectangle
    // of that client area.
    void Arrange(CPoint ptMain, CSize client, const CRect& rcChart)
    {
        CRect rc(0, 0, client.cx, client.cy);
        ::AdjustWindowRectEx(&rc, host->GetStyle(), FALSE, host->GetExStyle());
        host->SetWindowPos(NULL, ptMain.x, ptMain.y, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        chart.MoveWindow(rcChart);
    }

    static std::vector<InspectItem> PriceRows(int nBar)
    {
        const char* labels[] = {"時間", "商品名稱", "開", "高", "低", "收", "漲跌", "漲跌幅"};
        const char* values[] = {"2024/03/15", "台積電", "765.00", "770.00", "759.00", "768.00", "+3.00", "+0.39%"};
        std::vector<InspectItem> rows;
        for (int i = 0; i < 8; ++i)
        {
            InspectItem row;
            row.label = labels[i];
            row.text = values[i];
            row.colour = i == 3 ? RGB(200, 0, 0) : (i == 4 ? RGB(0, 140, 0) : RGB(0, 0, 0));
            rows.push_back(row);
        }
        (void)nBar;
        return rows;
    }
    static std::vector<InspectItem> Rows(int nCount, const char* pszValue)
    {
        std::vector<InspectItem> rows(nCount);
        for (int i = 0; i < nCount; ++i)
        {
            rows[i].label.Format("R%02d", i);
            rows[i].text = pszValue;
        }
        return rows;
    }
    BOOL ShowAt(int nBar, const std::vector<InspectItem>& rows, BOOL bFollow = TRUE)
    {
        ChartPos pos = {};
        pos.bar = nBar;
        pos.date = 20240315;
        return host->bar.Show(&chart, pos, 8 + 0, 0, (int)rows.size(), rows.data(), bFollow);
    }
    CRect FrameRect()
    {
        CRect rc;
        host->bar.GetInspectFrame()->GetWindowRect(&rc);
        return rc;
    }
    CRect ChartRect()
    {
        CRect rc;
        chart.GetWindowRect(&rc);
        return rc;
    }
    // The inspected point's screen x of a bar.
    int PointX(int nBar)
    {
        CPoint pt(nBar * 10 + 5, 100);
        chart.ClientToScreen(&pt);
        return pt.x;
    }
    // The bar painted into a canvas of its client size.
    void PaintBar(CDibCanvas& canvas)
    {
        canvas.Fill(RGB(1, 2, 3));
        host->bar.DoPaint(canvas.DC());
    }
    static int CountIn(CDibCanvas& canvas, const CRect& rc, COLORREF clr)
    {
        int n = 0;
        for (int y = std::max<int>(rc.top, 0); y < rc.bottom && y < canvas.Height(); ++y)
            for (int x = std::max<int>(rc.left, 0); x < rc.right && x < canvas.Width(); ++x)
                if (canvas.Pixel(x, y) == clr)
                    ++n;
        return n;
    }

    RECT work = {};
    CInspectHost* host = nullptr;
    CBarChart chart;
};

TEST_F(InspectBarTest, CreatedHiddenInItsFloatingFrame)
{
    CInspectBar& bar = host->bar;
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(bar.GetDlgCtrlID(), 59425);
    EXPECT_EQ(bar.GetBarStyle(), 0x2824u);
    EXPECT_EQ(bar.GetDockStyle(), 0u);
    EXPECT_EQ(bar.GetExStyle() & WS_EX_TRANSPARENT, 0u);   // its frame would paint over the rows
    EXPECT_EQ(bar.GetDockingFrame(), host);
    CFrameWnd* pFrame = bar.GetInspectFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CInspectFrame)));
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(FrameRect().TopLeft(), CPoint(0, 0));
    EXPECT_EQ(host->m_pFloatingFrameClass, nullptr);   // only this bar's frame class
    EXPECT_EQ(bar.GetShownFreq(), 8);
    EXPECT_EQ(bar.GetCurrentSize(), bar.m_sizeDefault);
    CString strTitle;
    bar.GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "查價");
}

TEST_F(InspectBarTest, PriceRowsShowInTheFloatingFrameInTheirColours)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    const std::vector<InspectItem> rows = PriceRows(30);
    ASSERT_TRUE(ShowAt(30, rows));
    CInspectBar& bar = host->bar;
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.GetInspectFrame()->IsWindowVisible());
    ASSERT_EQ(bar.GetRowCount(), 8);
    const char* labels[] = {"時間", "商品名稱", "開", "高", "低", "收", "漲跌", "漲跌幅"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(bar.GetRow(i).label, labels[i]) << i;
    EXPECT_EQ(bar.GetSource(), &chart);
    // One column first; the frame's client area is the shape.
    ASSERT_GE(bar.GetShapeCount(), 2);
    const CInspectBar::Shape& one = bar.GetShape(0);
    EXPECT_EQ(one.cols, 1);
    EXPECT_EQ(one.rows, 8);
    const int lh = bar.GetLineHeight(), gap = bar.GetGap();
    EXPECT_EQ(one.cy, 8 * lh + 12 * gap);
    EXPECT_EQ(one.cx, 5 * gap + one.labelWidths[0] + lh + one.valueWidths[0]);
    CRect rcClient;
    bar.GetInspectFrame()->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(one.cx, one.cy));

    // Painted: each row's text in its colour on background 20, in its own line.
    CDibCanvas canvas(one.cx, one.cy);
    bar.DoPaint(canvas.DC());   // the first paint after a layout asks for a whole repaint
    PaintBar(canvas);
    for (int j = 0; j < 8; ++j)
    {
        const int y = j * lh + (j + 2) * gap;
        const CRect line(0, y, one.cx, y + lh);
        EXPECT_GT(CountIn(canvas, line, kBack), 0) << j;
        EXPECT_GT(CountIn(canvas, line, rows[j].colour), 0) << j;
    }
    const int yHigh = 3 * lh + 5 * gap;
    EXPECT_EQ(CountIn(canvas, CRect(0, 0, one.cx, yHigh - gap), RGB(200, 0, 0)), 0);
    // The sunken edge one gap inside.
    EXPECT_NE(canvas.Pixel(gap, one.cy / 2), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(0, one.cy / 2), RGB(1, 2, 3));

    // The frame is beside, above or below the chart, not over the inspected point.
    const CRect rcFrame = FrameRect();
    CPoint pt(30 * 10 + 5, 100);
    chart.ClientToScreen(&pt);
    EXPECT_FALSE(rcFrame.PtInRect(pt));
    CRect inter;
    EXPECT_FALSE(inter.IntersectRect(&rcFrame, ChartRect()));
}

TEST_F(InspectBarTest, ClosingTheFrameSelectsThePlainCursorAndHidesTheBar)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    host->tools.SetCurrentTool(TOOL_INSPECTOR);
    ASSERT_TRUE(ShowAt(10, PriceRows(10)));
    ASSERT_TRUE(host->bar.IsVisible());
    host->bar.GetInspectFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(host->tools.GetCurrentToolType(), TOOL_POINTER);
    ASSERT_FALSE(host->hidden.empty());
    EXPECT_EQ(host->hidden.back(), 1);
    EXPECT_FALSE(host->bar.IsVisible());
    EXPECT_FALSE(host->bar.GetInspectFrame()->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(host->bar.GetInspectFrame()->m_hWnd));
    // Hiding forgot the rows and the source.
    EXPECT_EQ(host->bar.GetRowCount(), 0);
    EXPECT_EQ(host->bar.GetSource(), nullptr);
    EXPECT_EQ(host->bar.GetShownFreq(), 8);
}

TEST_F(InspectBarTest, SideEdgesMoveTheFrameAndCornersSizeIt)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    ASSERT_TRUE(ShowAt(10, PriceRows(10)));
    CFrameWnd* pFrame = host->bar.GetInspectFrame();
    const CRect rc = FrameRect();
    const CPoint mid = rc.CenterPoint();
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left, mid.y)), HTCAPTION);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.right - 1, mid.y)), HTCAPTION);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(mid.x, rc.bottom - 1)), HTCAPTION);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.right - 1, rc.bottom - 1)), HTBOTTOMRIGHT);
    EXPECT_EQ(pFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left, rc.top)), HTTOPLEFT);
}

// Moving along the bars keeps the frame where it is until the inspected point comes within 8
// pixels of it; then it jumps to the next place that does not cover the point.
TEST_F(InspectBarTest, FrameStaysPutUntilThePointComesWithinEightPixels)
{
    // The chart fills the client area but for 20 pixels: nothing fits beside, above or below it.
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(20, 20, 780, 580));
    ASSERT_TRUE(ShowAt(70, PriceRows(70)));
    const CRect rcChart = ChartRect();
    CRect rcFrame = FrameRect();
    // The chart's top-left corner: the point lies right of it.
    EXPECT_EQ(rcFrame.TopLeft(), rcChart.TopLeft());
    int nBar = 70;
    while (PointX(nBar - 1) > rcFrame.right + 8)
    {
        --nBar;
        ASSERT_TRUE(ShowAt(nBar, PriceRows(nBar)));
        ASSERT_EQ(FrameRect(), rcFrame) << nBar;
    }
    // One bar on, the point is within 8 pixels: the frame jumps to the right-hand corner.
    --nBar;
    ASSERT_TRUE(ShowAt(nBar, PriceRows(nBar)));
    rcFrame = FrameRect();
    EXPECT_EQ(rcFrame.top, rcChart.top);
    EXPECT_EQ(rcFrame.right + 16, rcChart.right);
    EXPECT_FALSE(rcFrame.left <= PointX(nBar) && PointX(nBar) <= rcFrame.right + 16);
    // Without the follow flag it stays even over the point.
    const CRect rcStay = FrameRect();
    const int nOver = (rcStay.left - rcChart.left + 20) / 10;
    ASSERT_TRUE(ShowAt(nOver, PriceRows(nOver), FALSE));
    EXPECT_EQ(FrameRect(), rcStay);
}

// A tall frame (W + 16 < H) is tried beside the chart first, a wide one above or below first.
TEST_F(InspectBarTest, TallFrameGoesBesideTheChartAndAWideOneAboveOrBelow)
{
    Arrange(CPoint(0, 0), CSize(std::min<int>(work.right - work.left, 1000) - 20,
                                std::min<int>(work.bottom - work.top, 760) - 60),
            CRect(260, 100, 560, 560));
    const CRect rcChart = ChartRect();
    ASSERT_TRUE(ShowAt(5, Rows(24, "1")));
    CRect rc = FrameRect();
    ASSERT_LT(rc.Width() + 16, rc.Height());
    EXPECT_EQ(rc.left, rcChart.left - (rc.Width() + 16));
    EXPECT_EQ(rc.top, rcChart.top);

    host->HideInspectBar(1);
    ASSERT_TRUE(ShowAt(5, Rows(2, "a rather long value text for a wide frame")));
    rc = FrameRect();
    ASSERT_GE(rc.Width() + 16, rc.Height());
    EXPECT_EQ(rc.left, rcChart.left);
    EXPECT_EQ(rc.top, rcChart.top - rc.Height());
}

// A chart reaching past the screen's right edge: the place right of it lies off every screen, so
// the frame goes where the user sees it.
TEST_F(InspectBarTest, APlaceOffEveryScreenIsNotTaken)
{
    const int cxWork = work.right - work.left, cyWork = work.bottom - work.top;
    Arrange(CPoint(work.left, work.top), CSize(cxWork + 40, cyWork - 60), CRect(0, 100, cxWork + 40, cyWork - 160));
    const CRect rcChart = ChartRect();
    ASSERT_GT(rcChart.right, work.right);
    ASSERT_TRUE(ShowAt(5, Rows(24, "1")));
    const CRect rc = FrameRect();
    ASSERT_LT(rc.Width() + 16, rc.Height());
    CRect inter;
    EXPECT_TRUE(inter.IntersectRect(&rc, &work) && inter == rc) << rc.left << "," << rc.top << " " << rc.right << ","
                                                               << rc.bottom;
}

// A corner drag that lowers the frame switches to more columns; a taller one back to fewer.
TEST_F(InspectBarTest, ShrinkingTheFrameByACornerGivesMoreColumns)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    ASSERT_TRUE(ShowAt(10, PriceRows(10)));
    CInspectBar& bar = host->bar;
    CFrameWnd* pFrame = bar.GetInspectFrame();
    ASSERT_EQ(bar.GetCurrentShape(), 0);
    const CRect rcBefore = FrameRect();
    RECT rc = rcBefore;
    rc.bottom = rc.top + rcBefore.Height() / 2;
    rc.right = rc.left + rcBefore.Width() - 10;
    pFrame->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, (LPARAM)&rc);
    pFrame->SetWindowPos(NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    const int nShape = bar.GetCurrentShape();
    ASSERT_GT(nShape, 0);
    const CInspectBar::Shape& shape = bar.GetShape(nShape);
    EXPECT_GT(shape.cols, 1);
    EXPECT_LE(shape.cy, rcBefore.Height() / 2);
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Size(), CSize(shape.cx, shape.cy));
    CRect rcBar;
    bar.GetClientRect(&rcBar);
    EXPECT_EQ(rcBar.Size(), rcClient.Size());
    EXPECT_EQ(FrameRect().TopLeft(), rcBefore.TopLeft());   // the dragged corner moves, not the frame
    // The main window's layout keeps the chosen shape.
    host->RecalcLayout();
    EXPECT_EQ(bar.GetCurrentShape(), nShape);
    // Row 5 ("收") now sits in the second column's first lines.
    CDibCanvas canvas(shape.cx, shape.cy);
    bar.DoPaint(canvas.DC());
    PaintBar(canvas);
    const int x2 = shape.labelWidths[0] + shape.valueWidths[0] + 2 * bar.GetGap() + bar.GetLineHeight();
    EXPECT_GT(CountIn(canvas, CRect(x2, 0, shape.cx, shape.cy), RGB(0, 0, 0)), 0);

    // Taller again: fewer columns.
    rc = FrameRect();
    rc.bottom = rc.top + rcBefore.Height() + 40;
    pFrame->SendMessage(WM_SIZING, WMSZ_BOTTOMLEFT, (LPARAM)&rc);
    EXPECT_EQ(bar.GetCurrentShape(), 0);
}

TEST_F(InspectBarTest, LayoutByWidthAndByHeight)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    CInspectBar& bar = host->bar;
    // A layout wider than the screen is not kept: twelve columns of long values.
    ASSERT_TRUE(ShowAt(10, Rows(12, "a value text of some length")));
    EXPECT_GT(bar.GetShape(bar.GetShapeCount() - 1).rows, 1);
    const CInspectBar::Shape& widest = bar.GetShape(bar.GetShapeCount() - 1);
    EXPECT_LE(widest.cx, ::GetSystemMetrics(SM_CXSCREEN));
    host->HideInspectBar(1);

    ASSERT_TRUE(ShowAt(10, Rows(12, "1")));
    const int n = bar.GetShapeCount();
    ASSERT_GE(n, 3);
    const CInspectBar::Shape& first = bar.GetShape(0);
    const CInspectBar::Shape& last = bar.GetShape(n - 1);
    struct Case
    {
        int nLength;
        DWORD dwMode;
        int nShape;
    } cases[] = {
        {1, LM_HORZ, 0},
        {first.cx, LM_HORZ, 0},
        {bar.GetShape(1).cx, LM_HORZ, 1},
        {bar.GetShape(1).cx + 1, LM_HORZ, 1},
        {100000, LM_HORZ, n - 1},
        {1, LM_HORZ | LM_LENGTHY, n - 1},
        {last.cy, LM_HORZ | LM_LENGTHY, n - 1},
        {first.cy, LM_HORZ | LM_LENGTHY, 0},
        {bar.GetShape(1).cy + 1, LM_HORZ | LM_LENGTHY, 1},
        {100000, LM_HORZ | LM_LENGTHY, 0},
    };
    for (const Case& c : cases)
    {
        const CSize size = bar.CalcDynamicLayout(c.nLength, c.dwMode);
        EXPECT_EQ(bar.GetCurrentShape(), c.nShape) << c.nLength << " " << c.dwMode;
        EXPECT_EQ(size, CSize(bar.GetShape(c.nShape).cx, bar.GetShape(c.nShape).cy));
        EXPECT_EQ(bar.CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH), size);
    }
    // 12 rows: one shape per distinct row count (12, 6, 4, 3, 2, 1).
    std::vector<int> rowsPerShape;
    for (int i = 0; i < n; ++i)
        rowsPerShape.push_back(bar.GetShape(i).rows);
    EXPECT_EQ(rowsPerShape, (std::vector<int>{12, 6, 4, 3, 2, 1}));
}

// Hidden and shown again for the same chart, the bar lays itself out anew; shown again without
// hiding, it keeps its place while the point is away from it.
TEST_F(InspectBarTest, HiddenAndShownAgainItLaysOutAnew)
{
    Arrange(CPoint(0, 0), CSize(800, 600), CRect(200, 150, 600, 450));
    ASSERT_TRUE(ShowAt(35, PriceRows(35)));
    const CRect rcPlaced = FrameRect();
    CFrameWnd* pFrame = host->bar.GetInspectFrame();
    // The user moved the frame over the chart's left part.
    const CPoint ptMoved = ChartRect().TopLeft() + CSize(10, 10);
    pFrame->SetWindowPos(NULL, ptMoved.x, ptMoved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ShowAt(36, PriceRows(36)));
    EXPECT_EQ(FrameRect().TopLeft(), ptMoved);

    host->HideInspectBar(1);
    EXPECT_EQ(host->bar.GetRowCount(), 0);
    ASSERT_TRUE(ShowAt(36, PriceRows(36)));
    EXPECT_EQ(FrameRect(), rcPlaced);
    EXPECT_EQ(host->bar.GetCurrentShape(), 0);
}

TEST_F(InspectBarTest, NoRowsOrNoSourceShowNothing)
{
    ChartPos pos = {};
    EXPECT_FALSE(host->bar.Show(&chart, pos, 8, 0, 0, nullptr, TRUE));
    std::vector<InspectItem> rows = PriceRows(1);
    EXPECT_FALSE(host->bar.Show(nullptr, pos, 8, 0, 8, rows.data(), TRUE));
    EXPECT_FALSE(host->bar.IsVisible());
    // More than 172 rows are cut to 172.
    ASSERT_TRUE(ShowAt(3, Rows(200, "1")));
    EXPECT_EQ(host->bar.GetRowCount(), 172);
}

} // namespace
