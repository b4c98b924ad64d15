// Shows the strategy chooser of the option-strategy group ("看多策略", eleven cards) in the
// trading window's host; with the argument "compare" also the comparison of the bull call
// spread's leg sets. For screenshots (tools/screenshot.sh); not a test.
#include <afxwin.h>

#include <OptionSeriesFixture.h>
#include <ovTrade.h>

#include "OvtView.h"
#include "ShowcaseApp.h"
#include "StrategyCompareDlg.h"
#include "StrategyPane.h"
#include "TradeColorTable.h"
#include "TradeLayoutConfig.h"
#include "TradeViewFrame.h"
#include "ViewStrategy.h"

#include <memory>

namespace {

class CChooserFrame : public CFrameWnd, public ITradeViewFrame
{
public:
    void SetTradeViewHost(COvtView* pHost) override { m_pHost = pHost; }
    CTradeLayoutConfig* GetTradeLayout() override { return &m_config; }
    void RefreshTradeTitle() override {}
    void PlayBusyAnimation(BOOL) override {}
    // CFrameWnd deletes itself here. This frame is handed to Own in CreateShowcase, so the empty
    // override prevents that self-deletion.
    void PostNcDestroy() override {}

    BOOL CreateShown(BOOL bCompare)
    {
        InstallTradeColorTable();
        // The option series is set up before the host and its strategy view are created, so they
        // find it in place when they load.
        m_series.SetSeries(6600, 7500, 100, 2, TRUE, 7000, 7050);
        if (!Create(NULL, "選擇權策略", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1000, 780)))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        COvtView* pHost = new COvtView;   // deleted with its window
        if (!pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, AFX_IDW_PANE_FIRST, NULL))
            return FALSE;
        // The host can reach this configuration through GetTradeLayout, so it is loaded before
        // LoadGroup.
        m_config.Load(TradeKindOption);
        pHost->LoadGroup(2);
        pHost->SelectView(0);
        pHost->ActivateCurrentView();
        RecalcLayout();
        // RDW_UPDATENOW paints the frame and its children before the call returns instead of
        // waiting for the message loop.
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CViewStrategy* pView = DYNAMIC_DOWNCAST(CViewStrategy, pHost->GetView(0));
        // The comparison is an extra: without the argument, the expected view class or a pane at
        // index 2, the chooser alone is shown and the result is still TRUE.
        if (bCompare && pView != NULL && pView->GetPane(2) != NULL)
        {
            // The dialog is modeless and stays open after this method returns, so the frame owns
            // it. It is also given the address of m_pPicked, which therefore has to be a member
            // and not a local.
            m_compare.reset(new CStrategyCompareDlg(pView->GetPane(2), this));
            m_compare->SetResultHolder(&m_pPicked);
            if (m_compare->Create(IDD_STRATEGY_COMPARE, this))
            {
                m_compare->SetWindowPos(NULL, 120, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                m_compare->ShowWindow(SW_SHOW);
            }
        }
        return TRUE;
    }

    CTradeLayoutConfig m_config;
    COvtView* m_pHost = nullptr;
    COptionSeriesFixture m_series;
    std::unique_ptr<CStrategyCompareDlg> m_compare;
    CStrategyPackVector* m_pPicked = nullptr;
};

class CStrategyChooserShowcaseApp : public CShowcaseApp
{
public:
    CStrategyChooserShowcaseApp() : CShowcaseApp("StrategyChooserShowcase", START_OLE) {}

protected:
    CWnd* CreateShowcase() override
    {
        CChooserFrame* pWnd = Own(new CChooserFrame);
        // A plain substring test, so "compare" counts anywhere in the command line, in lower case
        // only.
        if (!pWnd->CreateShown(strstr(m_lpCmdLine, "compare") != NULL))
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

// MFC needs the application object to exist before its WinMain runs, hence the global.
CStrategyChooserShowcaseApp theApp;

} // namespace
