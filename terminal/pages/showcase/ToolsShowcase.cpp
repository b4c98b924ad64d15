// The test chart window with bars and, drawn by mouse messages as a user draws them, a trend
// line, a parallel channel, a horizontal line in each panel and a vertical line (for screenshots);
// with "figures" a Fibonacci retracement, a Fibonacci fan, a Gann fan and a regression channel
// instead. With "bench <file> [runs]" it times painting the stored lines and moving a trend line's
// end, and painting stored figures (five retracements and a regression channel).
#include <afxwin.h>

#include <cmath>

#include "BenchRuns.h"
#include "DibCanvas.h"
#include "ShowcaseApp.h"
#include "ShowcaseChart.h"

namespace {

class CToolsStage : public CToolTestHost
{
public:
    CTestPaneHolder holder;
    CShowcaseChart chart;

    BOOL Make(BOOL bFigures)
    {
        if (!CreateHost(nullptr, 400, 240) || !holder.CreateIn(this, CRect(0, 0, 400, 240), 1) ||
            !chart.CreateIn(&holder))
            return FALSE;
        activeToolWnd = &holder;
        // A wave around the series so the bars show (with the figures a wider one over the price
        // panel); K-line settings for the regression.
        for (int s = 0; s < CTestChartWnd::kSeriesCount; ++s)
            chart.barClose[s] = bFigures ? 250 + 10 * (s - 50) + (int)(120 * std::sin(s * 0.45))
                                         : CTestChartWnd::Close(s) + ((s * 37) % 90) - 45;
        if (chart.record->m_pModes[10] == NULL)
            chart.record->m_pModes[10] = new CModeData;
        chart.record->m_nMode = 10;
        chart.record->SetToolDataCommand("TSE.2330");
        if (bFigures)
        {
            DrawFigures();
            tools->SetCurrentTool(TOOL_POINTER);
            chart.Invalidate();
            return TRUE;
        }
        // Trend line, channel, horizontal lines in both panels, a vertical line.
        Draw(TOOL_TREND, {CPoint(65, 95), CPoint(245, 35)});
        Draw(TOOL_PARALLEL, {CPoint(105, 60), CPoint(305, 90), CPoint(205, 95)});
        Draw(TOOL_HORZ, {CPoint(200, 30)});
        Draw(TOOL_HORZ, {CPoint(200, 160)});
        Draw(TOOL_VERT, {CPoint(335, 50)});
        tools->SetCurrentTool(TOOL_POINTER);
        chart.Invalidate();
        return TRUE;
    }

    void Send(UINT msg, CPoint pt)
    {
        CPoint screen = pt;
        chart.ClientToScreen(&screen);
        input.cursor = screen;
        chart.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    // A retracement, a Fibonacci fan, a Gann fan and a regression channel.
    void DrawFigures()
    {
        Draw(TOOL_FIB_RETRACEMENT, {AtClose(1), AtClose(7)});
        Draw(TOOL_FIB_FAN, {AtClose(8), AtClose(14)});
        Draw(TOOL_GANN, {AtClose(15), AtClose(21)});
        Draw(TOOL_LRA, {AtClose(22), AtClose(33)});
    }

private:
public:
    // The close of the bar shown at offset b.
    CPoint AtClose(int b)
    {
        ChartPos pos = {};
        chart.FillBar(chart.first + b, pos);
        return CPoint(CTestChartWnd::BarX(b), CTestChartWnd::ValueY(0, pos.close));
    }
    void Draw(int nType, std::initializer_list<CPoint> pts)
    {
        tools->SetCurrentTool(nType);
        const CPoint* p = pts.begin();
        Send(WM_LBUTTONDOWN, p[0]);
        if (pts.size() == 1)
        {
            Send(WM_LBUTTONUP, p[0]);
            return;
        }
        Send(WM_MOUSEMOVE, p[1]);
        Send(WM_LBUTTONUP, p[1]);
        if (pts.size() == 3)
        {
            Send(WM_MOUSEMOVE, p[2]);
            Send(WM_LBUTTONDOWN, p[2]);
        }
    }
};

class CToolsShowcaseApp : public CShowcaseApp
{
public:
    CToolsShowcaseApp() : CShowcaseApp("ovktools_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        m_pStage = Own(new CToolsStage);
        return m_pStage->Make(IsArg("figures")) ? m_pStage : NULL;
    }
    // Per 1,000 in ms: the stored lines of both panels painted (as each chart paint does), and
    // the end of a trend line dragged by a mouse move (band, crosshair, label and read-out).
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        if (!file.Parse(pszArgs, 15))
            return;
        CShowcaseChart& chart = m_pStage->chart;
        CDibCanvas canvas(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy);
        CString keys[2];
        chart.GetPanelKey(0, keys[0]);
        chart.GetPanelKey(1, keys[1]);
        CBenchRuns paint("stored lines painted", "ms per 1000", BENCH_MS, 2);
        paint.FlushGdi().Runs(file.Runs(), 1000, 1, [&](int) {
            chart.DrawToolObjects(canvas.DC(), chart.freq, keys[0], nullptr);
            chart.DrawToolObjects(canvas.DC(), chart.freq, keys[1], nullptr);
            chart.DrawGlobalToolObjects(canvas.DC(), chart.freq, "", nullptr);
        });
        m_pStage->tools->SetCurrentTool(TOOL_TREND);
        m_pStage->Send(WM_LBUTTONDOWN, CPoint(65, 95));
        CBenchRuns drag("trend end dragged", "ms per 1000", BENCH_MS, 2);
        drag.FlushGdi().Runs(file.Runs(), 1000, 1, [&](int i) {
            m_pStage->Send(WM_MOUSEMOVE, CPoint(100 + (i * 7) % 270, 20 + (i * 3) % 80));
        });
        m_pStage->Send(WM_LBUTTONUP, CPoint(65, 95));
        // Five retracements and a regression channel in the price panel.
        chart.record->RemoveToolObjects(NULL, 0);
        for (int i = 0; i < 5; ++i)
            m_pStage->Draw(TOOL_FIB_RETRACEMENT, {CPoint(CTestChartWnd::BarX(2 + 3 * i), 60 + 4 * i),
                                                  CPoint(CTestChartWnd::BarX(4 + 3 * i), 75 + 3 * i)});
        m_pStage->Draw(TOOL_LRA, {CPoint(CTestChartWnd::BarX(5), 50), CPoint(CTestChartWnd::BarX(30), 50)});
        m_pStage->tools->SetCurrentTool(TOOL_POINTER);
        CBenchRuns figures("stored figures painted", "ms per 1000", BENCH_MS, 2);
        figures.FlushGdi().Runs(file.Runs(), 1000, 1, [&](int) {
            chart.DrawToolObjects(canvas.DC(), chart.freq, keys[0], nullptr);
            chart.DrawToolObjects(canvas.DC(), chart.freq, keys[1], nullptr);
            chart.DrawGlobalToolObjects(canvas.DC(), chart.freq, "", nullptr);
        });
        file.Write({&paint, &drag, &figures},
                   "5 stored lines (trend, channel, two horizontal, vertical); then 5 retracements and a "
                   "regression channel over 26 bars");
    }

private:
    CToolsStage* m_pStage = NULL;
};

CToolsShowcaseApp theApp;

} // namespace
