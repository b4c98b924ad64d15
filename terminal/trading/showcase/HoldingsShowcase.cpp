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
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "TradeInfoCache.h"
#include "ViewTLRHolding.h"
#include "ViewTLRHoldingSell.h"

namespace {

// Shows two overseas holdings views that share one scripted answer and one scripted price feed.
// CreateShown sets up the feed and a fixed date, then the answer, the markets and the currencies,
// and connects before it creates the views. The parts are tied together by their codes: each
// holding's symbol has a stock in the feed, and each holding's currency is added to the service.
// The date function fills in tdateLast with 8 March 2024, the day that the feed and the answer
// carry too.
int ShowcaseTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    struct tm t = {};
    // Years count from 1900 and months from 0, so 124 and 2 mean March 2024.
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 8;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    pDate->tdateLast = (INT32)mktime(&t);
    return 1;
}

// One holdings record. The third field, the present quantity, is derived from yesterday's plus the
// buy fills less the sell fills; open orders do not change it. For 00700.HK that is 1000 + 200 - 0
// = 1200, for 00005.HK 4000 + 0 - 2000 = 2000.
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
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        const struct
        {
            const char* pszID;
            const char* pszName;
            // In hundredths whatever the currency: 32040 is 320.40.
            INT32 nPrice;
        } stocks[] = {{"00700.HK", "騰訊控股", 32040}, {"00005.HK", "匯豐控股", 6250},
                      {"09988.HK", "阿里巴巴", 7830},  {"AAPL.US", "蘋果", 17235},
                      {"TSLA.US", "特斯拉", 17520},    {"7203.JP", "豐田汽車", 355800}};
        for (const auto& s : stocks)
        {
            // Ten percent either way, with fractions cut off by the whole-number division: 17235
            // gives 18958 and 15511.
            SetScriptedListedStock(m_feed, s.pszID,
                                   ScriptedLimitHeader(20240308, s.nPrice, s.nPrice * 11 / 10, s.nPrice * 9 / 10));
            m_feed.symbols[s.pszID].name = s.pszName;
            // One trade per stock at the same price as its header, so the views have a last price
            // to value the holdings with.
            m_feed.Add(s.pszID, 1, 1, TradeTick(93000, s.nPrice, 1000, 'B'));
        }
        ovStockSetFeed(&m_feed);
        CViewHolding::SetTDateSource(ShowcaseTDate);

        m_trading.Start();
        // The rows cover different cases: 09988.HK was bought today with nothing from yesterday,
        // 00005.HK is half sold, and TSLA.US has its whole quantity in a sell order.
        m_trading.Answer(KRP_QUERY_HKHOLDING, "20240308 101530", {
            Holding("00700.HK", 1000, 200, 200, 300, 0, "HKD"),
            Holding("00005.HK", 4000, 0, 0, 0, 2000, "HKD"),
            Holding("AAPL.US", 50, 0, 10, 0, 0, "USD"),
            Holding("09988.HK", 0, 0, 500, 500, 0, "HKD"),
            Holding("TSLA.US", 20, 0, 0, 20, 0, "USD"),
            Holding("7203.JP", 300, 0, 0, 0, 0, "JPY")});

        CTradeServiceOvt* pService = m_trading.AddService("複委託");
        const struct
        {
            const char* pszCode;
            const char* pszName;
            int nPriceFlag;
        } markets[] = {{"HK", "香港", 1}, {"US", "美國", 1}, {"JP", "日本", 0}};
        for (const auto& m : markets)
        {
            // Has to be a reference: the two settings below would be lost on a copy.
            CMarketInfo& market = CShowcaseTrading::AddMarket(pService, m.pszCode, m.pszName);
            market.m_nPriceFlag = m.nPriceFlag;
            market.m_nDecimals = 2;
        }
        CShowcaseTrading::AddCurrencies(pService, {{"HKD", "港幣"}, {"USD", "美元"}, {"JPY", "日圓"}});
        m_trading.Connect();

        if (!CreateShowcaseFrame(this, "複委託 帳務"))
            return FALSE;
        CViewTLRHoldingRT* pHoldings = new CViewTLRHoldingRT;   // deleted with its window
        CViewTLRHoldingSell* pSell = new CViewTLRHoldingSell;   // deleted with its window
        if (!CreateShowcaseView(pHoldings, 5263, this, CRect(0, 0, 1250, 380), 0xE900) ||
            !CreateShowcaseView(pSell, 5252, this, CRect(0, 385, 1250, 745), 0xE901))
            return FALSE;
        ShowViews({pHoldings, pSell});
        return TRUE;
    }

    CScriptedStockFeed m_feed;
    CShowcaseTrading m_trading;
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
        // Set only on success, since MFC ends the program when this window is destroyed.
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CHoldingsShowcaseApp theApp;

} // namespace
