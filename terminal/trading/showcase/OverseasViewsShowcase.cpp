// Shows the overseas trading group's order query (委託查詢) above its fill report (成交回報), both
// answered by a scripted trading object with orders and fills in two currencies; with the argument
// "host" the trading window's host on the shipped group 509 instead, showing its 委託查詢 tab, or
// with "host match" its 成交回報 tab. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <Order.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "OvtView.h"
#include "ShowcaseApp.h"
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "TradeLayoutConfig.h"
#include "TradeViewFrame.h"
#include "ViewTLRMatch.h"
#include "ViewTLRQuery.h"

namespace {

std::vector<std::string> Order(const char* pszNo, const char* pszSymbol, const char* pszSide, const char* pszPrice,
                               int nQty, int nFilled, int nCancelled, int nFlags, const char* pszTime,
                               const char* pszStatus, const char* pszMessage, const char* pszCurrency)
{
    const bool bFailed = std::string(pszMessage) != ":";
    return {"20240308", "0", pszSymbol, pszSide, "0", "0", pszPrice, std::to_string(nQty), pszNo,
            std::to_string(nFilled), std::to_string(nCancelled), std::to_string(nFlags), "20240308", pszTime,
            bFailed ? "1" : "", pszStatus, "OID", "網路", "OID", "1", pszMessage, pszCurrency, pszStatus, "0"};
}

std::vector<std::string> Fill(const char* pszNo, const char* pszSymbol, const char* pszSide, const char* pszPrice,
                              int nQty, const char* pszAmount, const char* pszFee, const char* pszCurrency,
                              const char* pszTime)
{
    return {"20240308", "0", pszSymbol, pszSide, "0", pszPrice, std::to_string(nQty), pszAmount, pszNo, "20240308",
            pszTime, "C1", pszFee, "OID", "1", pszCurrency, "網路", "0", "20240308", "093000"};
}

class COverseasFrame : public CFrameWnd, public ITradeViewFrame
{
public:
    void SetTradeViewHost(COvtView* pHost) override { m_pHost = pHost; }
    CTradeLayoutConfig* GetTradeLayout() override { return &m_config; }
    void RefreshTradeTitle() override {}
    void PlayBusyAnimation(BOOL) override {}
    void PostNcDestroy() override {}

    // nTab: the tab of group 509 shown in the trading window's host; -1: both views side by side.
    BOOL CreateShown(int nTab)
    {
        InstallTradeColorTable();
        m_trading.Start();
        m_trading.Answer(KRP_QUERY_HKQUERYORDER, "20240308 101530", {
            Order("H0121", "00700.HK", "B", "320.4", 800, 300, 0, 1 | 2, "093015", "部分成交", ":", "HKD"),
            Order("H0122", "00005.HK", "S", "62.5", 2000, 0, 0, 1 | 2, "094502", "委託成功", ":", "HKD"),
            Order("H0123", "AAPL.US", "B", "172.35", 50, 50, 0, 0, "095933", "全部成交", ":", "USD"),
            Order("H0124", "09988.HK", "S", "78.3", 1000, 0, 400, 4, "100210", "已刪除", ":", "HKD"),
            Order("H0125", "TSLA.US", "B", "0", 20, 0, 0, 0, "101102", "委託失敗", "E01:餘額不足", "USD")});
        m_trading.Answer(KRP_QUERY_HKQUERYMATCH, "20240308 101530", {
            Fill("H0121", "00700.HK", "B", "320.4", 100, "32040.00", "1.50", "HKD", "093412"),
            Fill("H0123", "AAPL.US", "B", "172.35", 50, "8617.50", "3.25", "USD", "095940"),
            Fill("H0121", "00700.HK", "B", "320.2", 200, "64040.00", "4.00", "HKD", "100105"),
            Fill("H0126", "00941.HK", "S", "81.15", 500, "40575.00", "2.10", "HKD", "101002")});

        m_trading.AddService("複委託");
        m_trading.Connect();

        if (!Create(NULL, "複委託 交易", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790)))
            return FALSE;
        if (nTab >= 0)
            return ShowHosted(nTab);
        // The group's order query above its fill report, as their tabs show them.
        CViewTLRQuery* pQuery = new CViewTLRQuery;   // deleted with its window
        CViewTLRMatch* pMatch = new CViewTLRMatch;   // deleted with its window
        if (!CreateShowcaseView(pQuery, 5249, this, CRect(0, 0, 1250, 370), 0xE910) ||
            !CreateShowcaseView(pMatch, 5250, this, CRect(0, 375, 1250, 745), 0xE911))
            return FALSE;
        // The host shows its views; here both at once.
        ShowViews({pQuery, pMatch});
        return TRUE;
    }

    BOOL ShowHosted(int nTab)
    {
        CRect rc;
        GetClientRect(&rc);
        COvtView* pHost = new COvtView;   // deleted with its window
        if (!pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, AFX_IDW_PANE_FIRST, NULL) ||
            !m_config.Load(16) || !pHost->LoadGroup(9) || !pHost->SelectView(nTab))
            return FALSE;
        RecalcLayout();
        // The automatic query the view posted, run now.
        RunPostedCommands(pHost->GetView(nTab));
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return TRUE;
    }

    CTradeLayoutConfig m_config;
    COvtView* m_pHost = nullptr;
    CShowcaseTrading m_trading;
};

class COverseasViewsShowcaseApp : public CShowcaseApp
{
public:
    COverseasViewsShowcaseApp() : CShowcaseApp("OverseasViewsShowcase", START_OLE) {}

protected:
    CWnd* CreateShowcase() override
    {
        COverseasFrame* pWnd = Own(new COverseasFrame);
        const BOOL bHost = strstr(m_lpCmdLine, "host") != NULL;
        if (!pWnd->CreateShown(!bHost ? -1 : strstr(m_lpCmdLine, "match") != NULL ? 4 : 3))
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

COverseasViewsShowcaseApp theApp;

} // namespace
