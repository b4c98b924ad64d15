// Shows the account balances (帳戶餘額) of an overseas account above those of a Hong Kong account,
// both answered by a scripted trading object with balances in two currencies, amounts in transit,
// the bank accounts and the bank's page. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "ShowcaseApp.h"
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "ViewHKMoney.h"
#include "ViewTLRMoney.h"

namespace {

// Fills one window with two balance views, overseas above and Hong Kong below, over a single
// scripted answer. CreateShown prepares the answer, the currencies and the markets, connects, and
// creates the views last, so that all the data is in place before they are shown. The answer's
// records are plain rows of text; Balance varies the fields that matter to the picture and keeps
// the others fixed.
std::vector<std::string> Balance(const char* pszText, const char* pszMarket, const char* pszCurrency, const char* pszT2,
                                 const char* pszT1, const char* pszBank, const char* pszOrders, int nKind,
                                 const char* pszT5 = "0")
{
    // Fields count by position, 23 in all: the kind is the tenth and pszT5 the fourteenth, so
    // inserting one would shift those behind it.
    return {pszText, pszMarket, pszCurrency, pszT2, pszT1, pszBank, pszOrders, "20240308", "163000",
            std::to_string(nKind), "20240307", "0", "0", pszT5, "0", "0", "0", "0", "0", "12500.00", "0",
            "3000.00", "1500.00"};
}

class CBalancesFrame : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        m_trading.Start();
        // The first record has a shape of its own, seven fields with two banks and a page address.
        // The rest come from Balance: kinds 1 and 3 leave the market empty, kind 2 names one.
        m_trading.Answer(KRP_QUERY_HKBANKBALANCE, "20240308 163000", {
            {"024", "中國銀行", "012-345678-9", "004", "匯豐銀行", "808-112233-001", "https://bank.example/b"},
            Balance("H0088001", "", "HKD", "0", "0", "250000.00", "180000.00", 1),
            Balance("H0088001", "", "HKD", "0", "0", "0", "180000.00", 3),
            Balance("H0088001", "", "USD", "0", "0", "0", "12000.00", 3),
            Balance("H0088001", "HK", "HKD", "32000.00", "15000.00", "0", "0", 2),
            Balance("H0088001", "US", "USD", "0", "2200.00", "0", "0", 2, "800.00"),
        });

        CTradeServiceOvt* pService = m_trading.AddService("複委託");
        CShowcaseTrading::AddCurrencies(pService, {{"HKD", "港幣"}, {"USD", "美元"}});
        const char* markets[][2] = {{"HK", "香港"}, {"US", "美國"}};
        // AddMarket returns the service's own entry by reference, so setting m_strId on the result
        // changes the stored market.
        for (const auto& m : markets)
            CShowcaseTrading::AddMarket(pService, m[0], m[1]).m_strId = m[0];
        m_trading.Connect();

        if (!CreateShowcaseFrame(this, "帳戶餘額"))
            return FALSE;
        CViewTLRMoney* pOverseas = new CViewTLRMoney;   // deleted with its window
        CViewHKMoney* pHK = new CViewHKMoney;           // deleted with its window
        if (!CreateShowcaseView(pOverseas, 5267, this, CRect(0, 0, 1250, 400), 0xE900) ||
            !CreateShowcaseView(pHK, 0, this, CRect(0, 405, 1250, 745), 0xE901))
            return FALSE;
        ShowViews({pOverseas, pHK});
        return TRUE;
    }

    CShowcaseTrading m_trading;
};

class CBalancesShowcaseApp : public CShowcaseApp
{
public:
    CBalancesShowcaseApp() : CShowcaseApp("BalancesShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CBalancesFrame* pWnd = Own(new CBalancesFrame);
        if (!pWnd->CreateShown())
            return NULL;
        // Set only after success; MFC ends the program when this window is destroyed.
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CBalancesShowcaseApp theApp;

} // namespace
