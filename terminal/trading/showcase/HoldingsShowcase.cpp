// Shows the overseas account group's real-time holdings (即時庫存) with live prices, market values
// and the totals per currency under the grid, and under it the overseas trading group's
// sell-from-holdings entry (庫存下單); both query a scripted trading object over a scripted quote
// feed. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <ctime>
#include <string>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "TradeColorTable.h"
#include "TradeInfoCache.h"
#include "ViewTLRHolding.h"
#include "ViewTLRHoldingSell.h"

namespace {

int ShowcaseTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    struct tm t = {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 8;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    pDate->tdateLast = (INT32)mktime(&t);
    return 1;
}

std::vector<std::string> Holding(const char* pszSymbol, int nYesterday, int nBuyOrders, int nBuyFills,
                                 int nSellOrders, int nSellFills, const char* pszCurrency)
{
    return {pszSymbol,
            std::to_string(nYesterday),
            std::to_string(nYesterday + nBuyFills - nSellFills),
            std::to_string(nBuyOrders),
            std::to_string(nBuyFills),
            std::to_string(nSellOrders),
            std::to_string(nSellFills),
            pszCurrency};
}

class CHoldingsWnd : public CWnd
{
public:
    ~CHoldingsWnd() override
    {
        if (m_pTS != NULL)
            m_pTS->Release();
    }
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const struct
        {
            const char* pszID;
            const char* pszName;
            INT32 nPrice;
        } stocks[] = {{"00700.HK", "騰訊控股", 32040}, {"00005.HK", "匯豐控股", 6250},
                      {"09988.HK", "阿里巴巴", 7830},  {"AAPL.US", "蘋果", 17235},
                      {"TSLA.US", "特斯拉", 17520},    {"7203.JP", "豐田汽車", 355800}};
        for (const auto& s : stocks)
        {
            SetScriptedListedStock(m_feed, s.pszID,
                                   ScriptedLimitHeader(20240308, s.nPrice, s.nPrice * 11 / 10, s.nPrice * 9 / 10));
            m_feed.symbols[s.pszID].name = s.pszName;
            m_feed.Add(s.pszID, 1, 1, TradeTick(93000, s.nPrice, 1000, 'B'));
        }
        ovStockSetFeed(&m_feed);
        CViewHolding::SetTDateSource(ShowcaseTDate);

        m_pTS = new CKRTradeStandIn;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pTS->SetLoginInfo(&user);
        KRP_ACCOUNT account = {};
        account.nKind = 3;
        KRSetText(account.szAccountID, "H0088001");
        m_pTS->SetAccounts(&account, 1);
        KRQueryAnswer holdings;
        holdings.strServerTime = "20240308 101530";
        holdings.records = {Holding("00700.HK", 1000, 200, 200, 300, 0, "HKD"),
                            Holding("00005.HK", 4000, 0, 0, 0, 2000, "HKD"),
                            Holding("AAPL.US", 50, 0, 10, 0, 0, "USD"),
                            Holding("09988.HK", 0, 0, 500, 500, 0, "HKD"),
                            Holding("TSLA.US", 20, 0, 0, 20, 0, "USD"),
                            Holding("7203.JP", 300, 0, 0, 0, 0, "JPY")};
        m_pTS->SetQueryAnswer(KRP_QUERY_HKHOLDING, &holdings);

        const int nService = DealMgr.AddTradeService("SVC", "複委託", 16);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(nService);
        pService->AddAccountInfo("H0088001 王小明", "H0088001", "");
        const struct
        {
            const char* pszCode;
            const char* pszName;
            int nPriceFlag;
        } markets[] = {{"HK", "香港", 1}, {"US", "美國", 1}, {"JP", "日本", 0}};
        for (const auto& m : markets)
        {
            CMarketInfo market;
            market.m_strCode = m.pszCode;
            market.m_strName = m.pszName;
            market.m_nPriceFlag = m.nPriceFlag;
            market.m_nDecimals = 2;
            pService->m_marketInfos.Add(market);
        }
        const char* const currencies[][2] = {{"HKD", "港幣"}, {"USD", "美元"}, {"JPY", "日圓"}};
        for (const auto& c : currencies)
        {
            CCurrencyInfo currency;
            currency.m_strCode = c[0];
            currency.m_strName = c[1];
            pService->m_currencies.Add(currency);
        }
        DealMgr.SetActService("SVC");
        DealMgr.SetServiceObject("SVC", m_pTS);
        DealMgr.SetTradeConnState(2);

        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "複委託 帳務", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790), NULL, 0))
            return FALSE;
        CViewTLRHoldingRT* pHoldings = new CViewTLRHoldingRT;   // deleted with its window
        pHoldings->SetViewData(0);
        pHoldings->SetFooterId(5263);
        CViewTLRHoldingSell* pSell = new CViewTLRHoldingSell;   // deleted with its window
        pSell->SetViewData(0);
        pSell->SetFooterId(5252);
        if (!pHoldings->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1250, 380), this, 0xE900) ||
            !pSell->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 385, 1250, 745), this, 0xE901))
            return FALSE;
        for (CViewBase* pView : {(CViewBase*)pHoldings, (CViewBase*)pSell})
        {
            pView->SendMessage(WM_INITIALUPDATE);
            // The automatic query the view posted, run now.
            MSG msg;
            while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
                ::DispatchMessage(&msg);
            pView->ShowWindow(SW_SHOW);
        }
        return TRUE;
    }

    CScriptedStockFeed m_feed;
    CKRTradeStandIn* m_pTS = nullptr;
};

class CHoldingsShowcaseApp : public CShowcaseApp
{
public:
    CHoldingsShowcaseApp() : CShowcaseApp("HoldingsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CHoldingsWnd* pWnd = Own(new CHoldingsWnd);
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CHoldingsShowcaseApp theApp;

} // namespace
