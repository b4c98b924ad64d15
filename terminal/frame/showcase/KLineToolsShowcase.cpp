// A K-line pane of 2330 in a page, with a Fibonacci retracement and a regression channel drawn by
// the mouse, and the price inspector pressed on a bar: its crosshair on the chart and the inspect
// bar's floating frame beside the pane (for screenshots).
#include <afxext.h>

#include <math.h>

#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "FrameDialogBars.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "KLineShowcaseWnd.h"
#include "ShowcaseSymbol.h"
#include "TAChartWnd.h"
#include "TAObj.h"
#include "TestChartWnd.h"
#include "TestPump.h"
#include "ovStock.h"

namespace {

const INT32 kDay = 20240610;
const int kCx = 1000, kCy = 620;

OVServiceBar Bar(INT32 nDate, INT32 nClose, INT32 nVolume)
{
    return ShowcaseBar(nDate, nClose - 3 + (nDate % 7), nClose + 6, nClose - 6, nClose, nVolume);
}

// The K-line page with the inspect bar of a frame window over the same place.
class CShowcaseWnd : public CKLineShowcaseWnd
{
public:
    BOOL CreateShowcase()
    {
        AddShowcaseSymbol(m_feed, "2330", "TSMC", 1);
        SetScriptedDayQuote(m_feed, "2330", kDay, 300, 306, 296, 1000, 1);
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < 120; ++i)
            bars.push_back(Bar(ScriptedAddDays(kDay, i - 120), 200 + i + (INT32)(30 * sin(i / 7.0)), 1000 + 13 * (i % 9)));
        SetDayHistory("2330", bars, ScriptedAddDays(kDay, -1));
        CKChartModeData* pMode = MakeKLinePage(kCx, kCy, "K-line pane with figures and the inspector", kCx - 260);
        if (pMode == NULL)
            return FALSE;
        // The inspect bar's frame window over the host's place (the bar floats beside the pane).
        m_pDock = new CFrameWnd;
        if (!m_pDock->Create(NULL, "", WS_POPUP, CRect(0, 0, kCx, kCy), NULL))
            return FALSE;
        m_font.SetSize(15);
        if (!m_bar.Create(m_pDock, 44300, 59425, &m_font))
            return FALSE;
        tools.SetInput(&m_input);
        pMode->SetActiveSymbol("2330", TRUE, TRUE);
        if (!m_view.CreateIn(this, &m_page))
            return FALSE;
        m_view.SetWindowPos(NULL, 260, 0, kCx - 260, kCy, SWP_NOZORDER | SWP_NOACTIVATE);
        // the room left of the page, where the frame floats
        if (!m_blank.Create("", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, CRect(0, 0, 260, kCy), this))
            return FALSE;
        PumpMessages();
        CTAChartWnd* pChart = Chart();
        if (pChart == NULL || !m_page.m_pPanes[0]->SetToolDataCommand("2330"))
            return FALSE;
        activeToolWnd = Pane();
        // A retracement from a low to a high, a regression channel over the last bars.
        const CRect rc0 = pChart->GetPanelArea(0);
        Drag(TOOL_FIB_RETRACEMENT, CPoint(rc0.left + rc0.Width() / 5, rc0.bottom - rc0.Height() / 5),
             CPoint(rc0.left + rc0.Width() * 3 / 5, rc0.top + rc0.Height() / 6));
        Drag(TOOL_LRA, CPoint(rc0.left + rc0.Width() * 2 / 3, rc0.top + rc0.Height() / 2),
             CPoint(rc0.right - rc0.Width() / 12, rc0.top + rc0.Height() / 2));
        // The inspector pressed on a bar in the middle.
        tools.SetCurrentTool(TOOL_INSPECTOR);
        const CPoint pt(rc0.left + rc0.Width() / 2, rc0.top + rc0.Height() / 2);
        Send(WM_LBUTTONDOWN, pt, MK_LBUTTON);
        Send(WM_MOUSEMOVE, pt + CPoint(6, 0), MK_LBUTTON);
        PumpMessages();
        return TRUE;
    }

    void HideInspectBar(int nFlag) override
    {
        CTestMainFrame::HideInspectBar(nFlag);
        if (m_bar.IsVisible())
            m_pDock->ShowControlBar(&m_bar, FALSE, FALSE);
    }
    BOOL ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                         const InspectItem* pItems, BOOL bFollow) override
    {
        return m_bar.Show(pSource, pos, nFreq, nPanel, nCount, pItems, bFollow);
    }

private:
    CKChartPaneWnd* Pane()
    {
        CPaneFrame* pFrame = m_view.m_hWnd != NULL ? m_view.GetCellFrame(0) : NULL;
        return pFrame != NULL ? dynamic_cast<CKChartPaneWnd*>(pFrame->GetPane()) : NULL;
    }
    CTAChartWnd* Chart() { return Pane() != NULL ? dynamic_cast<CTAChartWnd*>(Pane()->GetChartWnd()) : NULL; }
    void Send(UINT nMsg, CPoint pt, WPARAM wFlags)
    {
        CPoint ptScreen = pt;
        Chart()->ClientToScreen(&ptScreen);
        m_input.cursor = ptScreen;
        Chart()->SendMessage(nMsg, wFlags, MAKELPARAM(pt.x, pt.y));
    }
    void Drag(int nTool, CPoint a, CPoint b)
    {
        tools.SetCurrentTool(nTool);
        Send(WM_LBUTTONDOWN, a, MK_LBUTTON);
        Send(WM_MOUSEMOVE, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2), MK_LBUTTON);
        Send(WM_MOUSEMOVE, b, MK_LBUTTON);
        Send(WM_LBUTTONUP, b, 0);
        tools.SetCurrentTool(TOOL_POINTER);
    }

    CScriptToolInput m_input;
    CStatic m_blank;
    CFrameWnd* m_pDock = NULL;
    CInspectBar m_bar;
    CFontSetting m_font;
};

} // namespace

CShowcaseAppOf<CShowcaseWnd> theApp("ovkklinetools_showcase", CShowcaseApp::START_PAGES);
