// The test chart window with bars and, drawn by mouse messages as a user draws them, a trend
// line, a parallel channel, a horizontal line in each panel and a vertical line (for screenshots).
// With "bench <file> [runs]" it times painting the stored lines and moving a trend line's end.
#include <afxwin.h>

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

    BOOL Make()
    {
        if (!CreateHost(nullptr, 400, 240) || !holder.CreateIn(this, CRect(0, 0, 400, 240), 1) ||
            !chart.CreateIn(&holder))
            return FALSE;
        activeToolWnd = &holder;
        chart.record->SetToolDataCommand("TSE.2330");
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
private:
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
        return m_pStage->Make() ? m_pStage : NULL;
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
        file.Write({&paint, &drag}, "5 stored lines (trend, channel, two horizontal, vertical)");
    }

private:
    CToolsStage* m_pStage = NULL;
};

CToolsShowcaseApp theApp;

} // namespace
