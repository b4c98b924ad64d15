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
#include "TradeColorTable.h"
#include "ViewHKInOutApply.h"
#include "ViewHKInOutQuery.h"
#include "ViewHistory.h"

namespace {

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
    ~CWithdrawalsFrame() override
    {
        if (m_pTS != NULL)
            m_pTS->Release();
    }

    BOOL CreateShown()
    {
        InstallTradeColorTable();
        m_pTS = new CKRTradeStandIn;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pTS->SetLoginInfo(&user);
        KRP_ACCOUNT account = {};
        account.nKind = 3;
        KRSetText(account.szAccountID, "H0088001");
        m_pTS->SetAccounts(&account, 1);
        KRQueryAnswer applications;
        applications.strServerTime = "20240308 163000";
        applications.records = {
            Application("1234", "20240308", "093015", "HKD", "1500.5", "處理中", "1"),
            Application("1233", "20240307", "141002", "USD", "800", "已匯出", "0"),
            Application("1230", "20240305", "101544", "HKD", "20000", "已取消", "0"),
        };
        m_pTS->SetQueryAnswer(KRP_QUERY_HKQUERYWITHDRAW, &applications);
        KRQueryAnswer history;
        history.strServerTime = "20240308 163000";
        history.records = {
            {"H0088001", "1201", "F15", "20240226", "100000", "HKD", "30000", "已匯出", "0:"},
            {"H0088001", "1210", "F15", "20240229", "113020", "USD", "1200", "已匯出", "0:"},
            {"H0088001", "1230", "F15", "20240305", "101544", "HKD", "20000", "已取消", "0:"},
        };
        m_pTS->SetQueryAnswer(KRP_QUERY_HKQUERYHISTWITHDRAW, &history);

        const int nService = DealMgr.AddTradeService("SVC", "港股", 16);
        CTradeServiceOvt* pService = DealMgr.GetTradeService(nService);
        pService->AddAccountInfo("H0088001 王小明", "H0088001", "");
        const char* currencies[][2] = {{"HKD", "港幣"}, {"USD", "美元"}};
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
                      "出金", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790), NULL, 0))
            return FALSE;
        CViewHKInOutApply* pApply = new CViewHKInOutApply;   // deleted with its window
        pApply->SetViewData(0);
        CViewHKInOutQuery* pHistory = new CViewHKInOutQuery;   // deleted with its window
        pHistory->SetViewData(0);
        if (!pApply->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1250, 370), this, 0xE900) ||
            !pHistory->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 375, 1250, 745), this, 0xE901))
            return FALSE;
        for (CViewBase* pView : {(CViewBase*)pApply, (CViewBase*)pHistory})
        {
            pView->SendMessage(WM_INITIALUPDATE);
            MSG msg;
            while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
                ::DispatchMessage(&msg);
            pView->ShowWindow(SW_SHOW);
        }
        pApply->GetAmountEdit().SetWindowText("1500.5");
        ViewSetPickerDate(pHistory, IDC_HISTORY_FROM, 20240201);
        ViewSetPickerDate(pHistory, IDC_HISTORY_TO, 20240308);
        pHistory->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        return TRUE;
    }

    CKRTradeStandIn* m_pTS = nullptr;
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
