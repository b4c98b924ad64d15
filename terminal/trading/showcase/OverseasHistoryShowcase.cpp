// Shows the overseas accounts group's trade statement (買賣報告書) with its total rows above its
// historical fills (歷史成交) with their summary per currency, both answered by a scripted trading
// object with lines in two currencies. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <Order.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "ShowcaseApp.h"
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "ViewTLRBook.h"
#include "ViewTLRBookMatch.h"

namespace {

// Stacks two views of overseas account data in one window and feeds them from a scripted trading
// object instead of a server. The helpers turn a few arguments into the full list of text fields
// of one answer line, where the position of a field carries its meaning. The answers are
// registered under their query codes and the service is connected before the views are created, so
// that the data is there when the views are shown. The trading object is a member of the window
// and lives as long as it does.
std::vector<std::string> Line(const char* pszSymbol, const char* pszSide, int nQty, const char* pszPrice,
                              const char* pszAmount, const char* pszCurrency, const char* pszCommission,
                              const char* pszNet)
{
    return {"", "", "", "20240312", "20240314", pszSymbol, pszSide, std::to_string(nQty), pszAmount, pszPrice,
            pszCurrency, pszCommission, "", pszNet, "5.00", "1.20", "0.80", "0.00", "2.50", "1.00", "網路", "0"};
}

std::vector<std::string> Fill(const char* pszSymbol, const char* pszSide, const char* pszPrice, int nQty,
                              const char* pszAmount, const char* pszCurrency, const char* pszDate, const char* pszTime)
{
    // Price comes before amount here, the reverse of the statement lines, and the date is used
    // twice. Adding or dropping a field shifts everything after it.
    return {pszDate, "0", pszSymbol, pszSide, "0", pszPrice, std::to_string(nQty), pszAmount, pszTime, "1",
            pszCurrency, "網路", pszDate, "090000", "0"};
}

class CHistoryFrame : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        m_trading.Start();
        // The amounts are volume times price, such as 1000 * 351.35 = 351350.00. The net amount is
        // negative for buys, where money is owed, and positive for sells.
        m_trading.Answer(KRP_QUERY_HKQUERYTRANS, "20240312 140509", {
            Line("0700.HK", "B", 1000, "351.35", "351350.00", "HKD", "351.35", "-351711.20"),
            Line("0005.HK", "S", 6000, "70.05", "420300.00", "HKD", "420.30", "419869.20"),
            Line("AAPL.US", "B", 50, "172.35", "8617.50", "USD", "8.62", "-8638.62"),
            Line("9988.HK", "S", 2000, "78.30", "156600.00", "HKD", "156.60", "156432.90"),
            Line("TSLA.US", "S", 20, "175.10", "3502.00", "USD", "3.50", "3488.00")});
        // Two currencies are mixed on purpose for the summary: the HKD sells come to 125000 +
        // 117450 = 242450, which must not be added to the USD sell of 3502. Hong Kong codes have
        // five digits here but four in the statement.
        m_trading.Answer(KRP_QUERY_HKQUERYHISMATCH, "20240312 140509", {
            Fill("00700.HK", "B", "320.4", 1000, "320400.00", "HKD", "20240305", "093412"),
            Fill("AAPL.US", "B", "172.35", 50, "8617.50", "USD", "20240306", "223005"),
            Fill("00005.HK", "S", "62.5", 2000, "125000.00", "HKD", "20240307", "101102"),
            Fill("TSLA.US", "S", "175.10", 20, "3502.00", "USD", "20240308", "224510"),
            Fill("09988.HK", "S", "78.3", 1500, "117450.00", "HKD", "20240311", "140210")});

        m_trading.AddService("複委託");
        m_trading.Connect();

        // The views are children of this window, so it has to exist before them.
        if (!CreateShowcaseFrame(this, "複委託 帳務"))
            return FALSE;
        CViewTLRBook* pBook = new CViewTLRBook;              // deleted with its window
        CViewTLRBookMatch* pMatch = new CViewTLRBookMatch;   // deleted with its window
        // The second view starts 5 pixels below the first, and each gets its own child window
        // number.
        if (!CreateShowcaseView(pBook, 5266, this, CRect(0, 0, 1250, 370), 0xE900) ||
            !CreateShowcaseView(pMatch, 5265, this, CRect(0, 375, 1250, 745), 0xE901))
            return FALSE;
        // Called once both views exist.
        ShowViews({pBook, pMatch});
        return TRUE;
    }

    CShowcaseTrading m_trading;
};

class COverseasHistoryShowcaseApp : public CShowcaseApp
{
public:
    COverseasHistoryShowcaseApp() : CShowcaseApp("OverseasHistoryShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CHistoryFrame* pWnd = Own(new CHistoryFrame);
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

COverseasHistoryShowcaseApp theApp;

} // namespace
