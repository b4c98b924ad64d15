// Shows the Hong Kong fund withdrawals: the application view (出金申請) with its current
// applications, one of them still cancellable, above the withdrawal history (歷史出金查詢), both
// answered by a scripted trading object. For screenshots (tools/screenshot.sh); not a test.
#include <afxpriv.h>
#include <afxwin.h>

#include <KRProxy2.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "ShowcaseApp.h"
#include "ShowcaseTrading.h"
#include "TradeColorTable.h"
#include "ViewHKInOutApply.h"
#include "ViewHKInOutQuery.h"
#include "ViewHistory.h"

namespace {

// Builds one application record of thirteen fields. They are told apart by position alone, so the
// empty ones must stay as placeholders; dropping one would shift the status and actions.
std::vector<std::string> Application(const char* pszOID, const char* pszDate, const char* pszTime,
                                     const char* pszCurrency, const char* pszAmount, const char* pszStatus,
                                     const char* pszActions)
{
    return {"H0088001", pszOID, "F15", pszDate, pszTime, pszCurrency, pszAmount, "", pszStatus, "", "0:", pszActions,
            "W77"};
}

class CWithdrawalsFrame : public CWnd
{
public:
    BOOL CreateShown()
    {
        InstallTradeColorTable();
        m_trading.Start();
        // The answers are stored before any view exists, because ShowViews already runs the views'
        // automatic queries. Application 1234 alone passes "1" for its actions, which makes it the
        // cancellable one.
        m_trading.Answer(KRP_QUERY_HKQUERYWITHDRAW, "20240308 163000", {
            Application("1234", "20240308", "093015", "HKD", "1500.5", "處理中", "1"),
            Application("1233", "20240307", "141002", "USD", "800", "已匯出", "0"),
            Application("1230", "20240305", "101544", "HKD", "20000", "已取消", "0"),
        });
        // History records have their own layout of nine fields: the status directly follows the
        // amount, and nothing comes after "0:". Withdrawal 1230 appears in both answers.
        m_trading.Answer(KRP_QUERY_HKQUERYHISTWITHDRAW, "20240308 163000", {
            {"H0088001", "1201", "F15", "20240226", "100000", "HKD", "30000", "已匯出", "0:"},
            {"H0088001", "1210", "F15", "20240229", "113020", "USD", "1200", "已匯出", "0:"},
            {"H0088001", "1230", "F15", "20240305", "101544", "HKD", "20000", "已取消", "0:"},
        });

        CShowcaseTrading::AddCurrencies(m_trading.AddService("港股"), {{"HKD", "港幣"}, {"USD", "美元"}});
        m_trading.Connect();

        if (!CreateShowcaseFrame(this, "出金"))
            return FALSE;
        CViewHKInOutApply* pApply = new CViewHKInOutApply;     // deleted with its window
        CViewHKInOutQuery* pHistory = new CViewHKInOutQuery;   // deleted with its window
        // The second view is created only if the first succeeded.
        if (!CreateShowcaseView(pApply, 0, this, CRect(0, 0, 1250, 370), 0xE900) ||
            !CreateShowcaseView(pHistory, 0, this, CRect(0, 375, 1250, 745), 0xE901))
            return FALSE;
        ShowViews({pApply, pHistory});
        pApply->GetAmountEdit().SetWindowText("1500.5");
        // Dates are passed as yyyymmdd numbers. The range from 1 February to 8 March 2024 covers
        // the three history records.
        ViewSetPickerDate(pHistory, IDC_HISTORY_FROM, 20240201);
        ViewSetPickerDate(pHistory, IDC_HISTORY_TO, 20240308);
        // Acts as a click on the query button. SendMessage returns only after the command is
        // handled, and it comes after the dates so that the query can use them.
        pHistory->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        return TRUE;
    }

    // A member, because the trading object it releases on destruction must last while the window's
    // views use it.
    CShowcaseTrading m_trading;
};

class CWithdrawalsShowcaseApp : public CShowcaseApp
{
public:
    CWithdrawalsShowcaseApp() : CShowcaseApp("WithdrawalsShowcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CWithdrawalsFrame* pWnd = Own(new CWithdrawalsFrame);
        if (!pWnd->CreateShown())
            return NULL;
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CWithdrawalsShowcaseApp theApp;

} // namespace
