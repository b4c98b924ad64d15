/*
 * Holds the set-up steps that trading showcases share. Start creates the trading object and gives
 * it a user and one account, Answer stores scripted query results on it, AddService registers the
 * service, and Connect ties the two together in DealMgr. Start must come before Answer, which uses
 * m_pTS unchecked, and before Connect, which hands that pointer on. AddService comes before
 * Connect because both work on the service named "SVC". The free functions then build the frame
 * and take each view through its first update.
 */
#include "ShowcaseTrading.h"

#include <afxpriv.h>

#include <KRProxy2.h>
#include <ovTrade.h>

#include "ViewBase.h"

CShowcaseTrading::~CShowcaseTrading()
{
    // Null when Start was never called; there is then nothing to release.
    if (m_pTS != NULL)
        m_pTS->Release();
}

void CShowcaseTrading::Start()
{
    m_pTS = new CKRTradeStandIn;
    KRP_USER_INFO user = {};
    KRSetText(user.szTradeID, "A123456789");
    m_pTS->SetLoginInfo(&user);
    KRP_ACCOUNT account = {};
    account.nKind = 3;
    KRSetText(account.szAccountID, "H0088001");
    m_pTS->SetAccounts(&account, 1);
}

void CShowcaseTrading::Answer(int nQuery, const char* pszServerTime, std::vector<std::vector<std::string>> records)
{
    KRQueryAnswer answer;
    answer.strServerTime = pszServerTime;
    answer.records = std::move(records);
    m_pTS->SetQueryAnswer(nQuery, &answer);
}

CTradeServiceOvt* CShowcaseTrading::AddService(const char* pszName)
{
    CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.AddTradeService("SVC", pszName, 16));
    pService->AddAccountInfo("H0088001 王小明", "H0088001", "");
    return pService;
}

void CShowcaseTrading::Connect()
{
    DealMgr.SetActService("SVC");
    DealMgr.SetServiceObject("SVC", m_pTS);
    DealMgr.SetTradeConnState(2);
}

void CShowcaseTrading::AddCurrencies(CTradeServiceOvt* pService,
                                     std::initializer_list<std::pair<const char*, const char*>> currencies)
{
    for (const auto& c : currencies)
    {
        CCurrencyInfo currency;
        currency.m_strCode = c.first;
        currency.m_strName = c.second;
        pService->m_currencies.Add(currency);
    }
}

CMarketInfo& CShowcaseTrading::AddMarket(CTradeServiceOvt* pService, const char* pszCode, const char* pszName)
{
    CMarketInfo market;
    market.m_strCode = pszCode;
    market.m_strName = pszName;
    // The reference points into the service's own array, so the caller should finish filling in
    // this market before adding another, which may move the elements.
    return pService->m_marketInfos.ElementAt(pService->m_marketInfos.Add(market));
}

BOOL CreateShowcaseFrame(CWnd* pFrame, const char* pszTitle)
{
    return pFrame->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                            pszTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 1270, 790), NULL,
                            0);
}

BOOL CreateShowcaseView(CViewBase* pView, UINT nFooterId, CWnd* pFrame, const CRect& rc, UINT nId)
{
    pView->SetViewData(0);
    pView->SetFooterId(nFooterId);
    return pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, pFrame, nId);
}

void RunPostedCommands(CWnd* pView)
{
    MSG msg;
    // The filter takes only WM_COMMAND for this view or its children and leaves other messages
    // queued. PM_REMOVE lets the loop end once no command is left.
    while (pView != NULL && ::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ::DispatchMessage(&msg);
}

void ShowViews(std::initializer_list<CViewBase*> views)
{
    for (CViewBase* pView : views)
    {
        // Commands posted during the initial update are run before the view is shown, so it first
        // appears with their results.
        pView->SendMessage(WM_INITIALUPDATE);
        RunPostedCommands(pView);
        pView->ShowWindow(SW_SHOW);
    }
}
