// The price inspector on the test chart window in a main window: the crosshair on a bar and the
// price-inspect bar's floating frame beside the chart (for screenshots). With "bench <file> [runs]"
// it times the inspector dragged across the bars, one mouse move per bar (crosshair, value label
// and the bar's rows repainted).
#include <afxext.h>

#include "BenchRuns.h"
#include "FrameDialogBars.h"
#include "ShowcaseApp.h"
#include "ShowcaseChart.h"

namespace {

class CInspectStage : public CFrameWnd, public IPaneHost
{
public:
    CToolMgr tools;
    CScriptToolInput input;
    CInspectBar bar;
    CTestPaneHolder holder;
    CShowcaseChart chart;
    CFontSetting font;

    BOOL Make()
    {
        tools.SetInput(&input);
        if (!tools.Init(this))
            return FALSE;
        font.SetSize(15);
        const CRect rcChart(250, 130, 250 + CTestChartWnd::kClientCx, 130 + CTestChartWnd::kClientCy);
        if (!bar.Create(this, 44300, 59425, &font) || !holder.CreateIn(this, rcChart, 1) || !chart.CreateIn(&holder))
            return FALSE;
        chart.record->SetToolDataCommand("TSE.2330");
        ShowWindow(SW_SHOW);
        UpdateWindow();
        return TRUE;
    }

    void Send(UINT msg, CPoint pt)
    {
        CPoint screen = pt;
        chart.ClientToScreen(&screen);
        input.cursor = screen;
        chart.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    static CPoint OnBar(int b) { return CPoint(CTestChartWnd::BarX(b), CTestChartWnd::ValueY(0, 600)); }

    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int) override
    {
        if (bar.IsVisible())
            ShowControlBar(&bar, FALSE, FALSE);
    }
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return &tools; }
    void SetSymbolContextText(LPCTSTR) override {}
    CWnd* GetActiveToolWnd() override { return &holder; }
    BOOL ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                         const InspectItem* pItems, BOOL bFollow) override
    {
        return bar.Show(pSource, pos, nFreq, nPanel, nCount, pItems, bFollow);
    }
};

class CInspectShowcaseApp : public CShowcaseApp
{
public:
    CInspectShowcaseApp() : CShowcaseApp("ovkinspect_showcase") {}

protected:
    CWnd* CreateShowcase() override
    {
        m_pStage = NewFrame<CInspectStage>("查價", CRect(0, 0, 960, 600));
        return m_pStage != NULL && m_pStage->Make() ? m_pStage : NULL;
    }
    // The inspector pressed on a bar and dragged a few bars on: the frame beside the chart.
    void Shown() override
    {
        m_pStage->tools.SetCurrentTool(TOOL_INSPECTOR);
        m_pStage->Send(WM_LBUTTONDOWN, CInspectStage::OnBar(12));
        m_pStage->Send(WM_MOUSEMOVE, CInspectStage::OnBar(16));
        m_pStage->Send(WM_LBUTTONUP, CInspectStage::OnBar(18));
        Settle();
    }
    // Per move in µs: the inspector dragged across 500 bars (the shown bars over and over).
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        if (!file.Parse(pszArgs, 15))
            return;
        const int nShown = CTestChartWnd::kShown;
        m_pStage->Send(WM_LBUTTONDOWN, CInspectStage::OnBar(0));
        CBenchRuns drag("inspector moved one bar", "us per move", BENCH_US, 1);
        drag.FlushGdi().Runs(file.Runs(), 500, 500, [&](int i) {
            const int b = (i / nShown) % 2 == 0 ? i % nShown : nShown - 1 - i % nShown;
            m_pStage->Send(WM_MOUSEMOVE, CInspectStage::OnBar(b));
        });
        m_pStage->Send(WM_LBUTTONUP, CInspectStage::OnBar(0));
        file.Write({&drag}, "500 mouse moves with the button down, one bar each; crosshair, value label and 8 rows");
    }

private:
    CInspectStage* m_pStage = NULL;
};

CInspectShowcaseApp theApp;

} // namespace
