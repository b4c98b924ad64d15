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
#include "TradeColorTable.h"
#include "ViewHKMoney.h"
#include "ViewTLRMoney.h"

namespace {

std::vector<std::string> Balance(const char* pszText, const char* pszMarket, const char* pszCurrency, const char* pszT2,
                                 const char* pszT1, const char* pszBank, const char* pszOrders, int nKind,
                                 const char* pszT5 = "0")
{
    return {pszText, pszMarket, pszCurrency, pszT2, pszT1, pszBank, pszOrders, "20240308", "163000",
            std::to_string(nKind), "20240307", "0", "0", pszT5, "0", "0", "0", "0", "0", "12500.00", "0",
            "3000.00", "1500.00"};
}

class CBalancesFrame : public CWnd
{
public:
    ~CBalancesFrame() override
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
        KRQueryAnswer balances;
        balances.strServerTime = "20240308 163000";
        balances.records = {
            {"024", "中國銀行", "012-345678-9", "004", "匯豐銀行", "808-112233-001", "https://bank.example/b"},
            Balance("H0088001", "", "HKD", "0", "0", "250000.00", "180000.00", 1),
            Balance("H0088001", "", "HKD", "0", "0", "0", "180000.00", 3),
            Balance("H0088001", "", "USD", "0", "0", "0", "12000.00", 3),
            Balance("H0088001", "HK", "HKD", "32000.00", "15000.00", "0", "0", 2),
            Balance("H0088001", "US", "USD", "0", "2200.00", "0", "0", 2, "800.00"),
        };
        m_pTS->SetQueryAnswer(KRP_QUERY_HKBANKBALANCE, &balances);

        const int nService = DealMgr.AddTradeService("SVC", "複委託", 16);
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
        const char* markets[][2] = {{"HK", "香港"}, {"US", "美國"}};
        for (const auto& m : markets)
        {
            CMarketInfo market;
            market.m_strCode = m[0];
            market.m_strId = m[0];
            market.m_strName = m[1];
            pService->m_marketInfos.Add(market);
        }
        DealMgr.SetActService("SVC");
        DealMgr.SetServiceObject("SVC", m_pTS);
        DealMgr.SetTradeConnState(2);

        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                      "帳戶餘額", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790), NULL, 0))
            return FALSE;
        CViewTLRMoney* pOverseas = new CViewTLRMoney;   // deleted with its window
        pOverseas->SetViewData(0);
        pOverseas->SetFooterId(5267);
        CViewHKMoney* pHK = new CViewHKMoney;   // deleted with its window
        pHK->SetViewData(0);
        if (!pOverseas->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1250, 400), this, 0xE900) ||
            !pHK->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 405, 1250, 745), this, 0xE901))
            return FALSE;
        for (CViewBase* pView : {(CViewBase*)pOverseas, (CViewBase*)pHK})
        {
            pView->SendMessage(WM_INITIALUPDATE);
            MSG msg;
            while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
                ::DispatchMessage(&msg);
            pView->ShowWindow(SW_SHOW);
        }
        return TRUE;
    }

    CKRTradeStandIn* m_pTS = nullptr;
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
        m_pMainWnd = pWnd;
        return pWnd;
    }
};

CBalancesShowcaseApp theApp;

} // namespace
