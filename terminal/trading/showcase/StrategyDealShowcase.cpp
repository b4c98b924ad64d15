// Shows the multi-leg order view with a bull call spread and a sold put: the legs in the grid,
// the summary panel's statistics and curve colours, and the analysis panel's payoff chart. For
// screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <OptionSeriesFixture.h>
#include <Order.h>
#include <ovTrade.h>

#include "ShowcaseApp.h"
#include "StrategyAnalysisDlg.h"
#include "StrategySummaryDlg.h"
#include "TradeColorTable.h"
#include "ViewStrategyDeal.h"

namespace {

class CStrategyDealWnd : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const int nService = DealMgr.AddTradeService("SVC", "期貨", 6);
        DealMgr.GetTradeService(nService)->AddAccountInfo("F001-1234567 王小明", "F0011234567", "");
        DealMgr.SetActService("SVC");
        DealMgr.SetTradeConnState(2);
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "策略下單", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1280, 800), NULL, 0))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        m_pView = new CViewStrategyDeal;   // deleted with its window
        m_pView->SetViewData(8);
        if (!m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, 0xE900))
            return FALSE;
        m_pView->SendMessage(WM_INITIALUPDATE);
        m_pView->OnServiceChanged("SVC", TRUE);
        CStrategyPackVector packs;
        CStrategyPack* pPack = new CStrategyPack;
        pPack->AddLeg(COptionSeriesFixture::Option(9900, 1), 'B');
        pPack->AddLeg(COptionSeriesFixture::Option(10100, 1), 'S');
        pPack->AddLeg(COptionSeriesFixture::Option(9800, 2), 'S');
        packs.Add(pPack);
        m_pView->AddPacks(&packs);
        if (CStrategyAnalysisDlg* pAnalysis = m_pView->GetAnalysis())
        {
            // Fixed colours for the picture.
            const COLORREF colors[] = {RGB(255, 96, 96), RGB(96, 255, 96), RGB(255, 255, 0)};
            for (int k = 0; k < pAnalysis->GetLegList().GetCount(); ++k)
                pAnalysis->SendMessage(WM_STRATEGY_PANEL, (WPARAM)(k + 1), (LPARAM)colors[k % 3]);
            pAnalysis->Recalculate(TRUE, FALSE);
        }
        // The host shows its views; here the one view.
        m_pView->ShowWindow(SW_SHOW);
        return TRUE;
    }
    CViewStrategyDeal* m_pView = nullptr;
    COptionSeriesFixture m_series;
};

class CStrategyDealShowcaseApp : public CShowcaseApp
{
public:
    CStrategyDealShowcaseApp() : CShowcaseApp("StrategyDealShowcase", START_OLE) {}

protected:
    CWnd* CreateShowcase() override
    {
        CStrategyDealWnd* pWnd = Own(new CStrategyDealWnd);
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CStrategyDealShowcaseApp theApp;

} // namespace
