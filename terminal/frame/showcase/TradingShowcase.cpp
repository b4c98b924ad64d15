// The trading window of a main frame: the GroupView bar of the shipped trade-view configuration
// with the securities groups, group 500's views as tabs with the first view and its footer strip,
// and the order bar's docking pane at the bottom; with "overseas" the overseas service's group 509
// at its 委託查詢 tab (with "overseas match" its 成交回報 tab), answered by a scripted trading
// object. For screenshots (tools/screenshot.sh <out.png> ovktrading_showcase.exe); not a test.
#include <afxwin.h>

#include <KRProxy2.h>
#include <MsgSymbol.h>
#include <XTPCommandBars.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "MainStatusBar.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "OrderBarDock.h"
#include "OvtView.h"
#include "ViewBase.h"
#include "QuickQueryDlg.h"
#include "QuoteDataMgr.h"
#include "ReportRecords.h"
#include "ShowcaseFrame.h"
#include "TestAppContext.h"
#include "TradeColorTable.h"

namespace {

// The context of a program with trading (application mode 1).
CTestAppContext g_context;

class CTradingShowcaseApp : public CFrameShowcaseApp
{
public:
    CTradingShowcaseApp() : CFrameShowcaseApp("ovktrading_showcase") {}
    BOOL InitInstance() override
    {
        SetAppContext(&g_context);
        return CFrameShowcaseApp::InitInstance();
    }

protected:
    BOOL Prepare() override
    {
        // The shipped trade-view configuration (FILE 144).
        CLayoutBuilder::SetDocumentText(NULL);
        InstallTradeColorTable();
        // The trading library is there: the frame makes its order bars.
        if (!m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !DealMgr.Init(&m_owner, 0, "", 0))
            return FALSE;
        const int nService = DealMgr.AddTradeService("S1", "元大", 1);
        DealMgr.GetTradeService(nService)->m_accounts.Add("9801-1234567");
        DealMgr.GetTradeService(nService)->m_accounts.Add("9801-7654321");
        // The quick query hears the report notices through the quote-data manager.
        if (!m_quotes.Create(&m_owner, 1001) || !SetQuoteDataMgr(&m_quotes))
            return FALSE;
        DealMgr.SetActService("S1");
        DealMgr.SetTradeConnState(2);
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "overseas") != NULL)
            MakeOverseasService();
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CMainFrame* pFrame = CreateMainFrame();
        if (pFrame == NULL)
            return NULL;
        pFrame->MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        for (int nID = 0; nID < WORKWND_PAGES; nID++)
            pFrame->OpenDefaultInWorkWindow(nID);
        pFrame->OpenTradeWindow();
        pFrame->ActivateChildFrame(0, FALSE, FALSE);
        pFrame->GetCommandBars()->ShowCommandBar(pFrame->GetToolBar(0), TRUE);
        COrderBarDockManager* pDock = pFrame->GetDockingLayout();
        COrderBarDockPane* pPane = pDock->FindPaneById(ID_ORDERBAR_FIRST);
        if (pPane == NULL)
            return NULL;
        pDock->ShowPane(pPane, FALSE);
        pPane->PlaceOrder(0, 'B', "2330.TW", 612.0);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + WORKWND_TRADE, 0);
        pFrame->RecalcLayout();
        pFrame->IdleRefresh(FALSE);   // the status bar's toggles as the idle pass leaves them
        pFrame->UpdateWindow();
        if (m_pHKTS != nullptr)
        {
            pFrame->OpenTradeCommand(strstr(m_lpCmdLine, "match") != NULL ? "M:S2:509,4" : "M:S2:509,3");
            // The automatic query the view posted, run now.
            COvtView* pHost = pFrame->GetTradeViewHost();
            CWnd* pView = pHost != NULL ? pHost->GetView(pHost->GetViewIndex()) : NULL;
            MSG msg;
            while (pView != NULL && ::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
                ::DispatchMessage(&msg);
            pFrame->RecalcLayout();
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        // "query": the quick-query pane beside the work window, its orders answered by the
        // service's trading object and its fills from the account's report subscription.
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "query") != NULL)
        {
            MakeTradingObject();
            pDock->ShowPane(pDock->FindPaneById(ID_QUICKQUERY_PANE), FALSE);
            using report_records::OverseasRecord;
            CMsgSymbol* pMine = GetMgrMsg()->FindMsgSymbol("S1", "9801-1234567");
            CMsgSymbol* pOther = GetMgrMsg()->FindMsgSymbol("S1", "9801-7654321");
            CQuickQueryDlg* pQuery = pFrame->GetQuickQuery();
            if (pQuery != NULL && pMine != NULL && pOther != NULL)
            {
                CStringArray fills;
                fills.Add(Fill(OverseasRecord("20261215", "093001", "A0001", "AAPL.US", 'B', 10, 187, 250000), 10).c_str());
                fills.Add(Fill(OverseasRecord("20261215", "093105", "A0002", "MSFT.US", 'S', 5, 402, 0), 5).c_str());
                pMine->AppendLines(fills);
                pOther->AppendLine(OverseasRecord("20261215", "093200", "A0003", "IBM.US", 'B', 3, 150, 0).c_str());
                pQuery->SendMessage(QDM_MSG_NOTIFY, 3, (LPARAM)pMine);
                pQuery->SendMessage(QDM_MSG_NOTIFY, 2, (LPARAM)pOther);
                pQuery->SendMessage(WM_TIMER, 9240, 0);
            }
        }
        // "float": the order bar in its floating frame over the trading window.
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "float") != NULL)
        {
            const int nHeight = 96 + pPane->GetContainer()->GetFrameHeight() + 2 * ::GetSystemMetrics(SM_CYBORDER);
            pDock->FloatPane(pPane, CRect(160, 260, 160 + 900, 260 + nHeight));
            pPane->ShowFloating(FALSE, TRUE);
        }
        return pFrame;
    }
    void Finish() override
    {
        DealMgr.SetServiceObject("S1", NULL);
        DealMgr.SetServiceObject("S2", NULL);
        if (m_pTS != NULL)
            m_pTS->Release();
        if (m_pHKTS != NULL)
            m_pHKTS->Release();
        DealMgr.Term();
        SetQuoteDataMgr(NULL);
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
    }

private:
    // An overseas fill record with its fill quantity.
    static std::string Fill(std::string record, long long nQuantity)
    {
        char sz[16];
        snprintf(sz, sizeof(sz), "%11lld", nQuantity);
        record.replace(52, 11, sz);
        return record;
    }
    static KRP_HK_QUERYORDER_RECORD Order(const char* pszNo, const char* pszTime, const char* pszSymbol, const char* pszName,
                                 char cSide, int nPriceType, int nVolume, int nFilled, double dPrice, int nActions,
                                 int nFlags, const char* pszStatus)
    {
        KRP_HK_QUERYORDER_RECORD o = {};
        KRSetText(o.szOrderNo, pszNo);
        KRSetText(o.szTime, pszTime);
        KRSetText(o.szSymbol, pszSymbol);
        KRSetText(o.szName, pszName);
        KRSetText(o.szStatus, pszStatus);
        KRSetText(o.szCurrency, "USD");
        o.nSide = cSide;
        o.nPriceType = nPriceType;
        o.nVolume = nVolume;
        o.nFilledVolume = nFilled;
        o.dPrice = dPrice;
        o.nPriceDecimals = 2;
        o.nActions = nActions;
        o.nReportFlags = nFlags;
        return o;
    }
    // The service's trading object with the accounts' day and long-lasting orders.
    void MakeTradingObject()
    {
        m_pTS = new CKRTradeStandIn();
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pTS->SetLoginInfo(&user);
        KRP_ACCOUNT accounts[2] = {};
        KRSetText(accounts[0].szAccountID, "9801-1234567");
        KRSetText(accounts[1].szAccountID, "9801-7654321");
        m_pTS->SetAccounts(accounts, 2);
        KRQueryAnswer answer;
        for (const KRP_HK_QUERYORDER_RECORD& order : {Order("A0005", "20261215101500", "AAPL.US", "", 'B', 0, 20, 0, 186.5, 0x01, 1, "委託成功"),
                         Order("A0004", "20261215094000", "MSFT.US", "", 'S', 5, 10, 5, 402, 0x01, 1, "部分成交"),
                         Order("A0006", "20261215100000", "TSLA.US", "", 'B', 5, 3, 0, 0, 0x09, 2, "預約單"),
                         Order("A0003", "20261215093000", "IBM.US", "", 'S', 0, 30, 30, 150.25, 0, 1, "完全成交")})
            answer.records.push_back(KRQueryHKOrderFields(order));
        m_pTS->SetQueryAnswer(KRP_QUERY_HKORDER, &answer);
        DealMgr.SetServiceObject("S1", m_pTS);
    }

    // An order of the Hong Kong order query's record: flags 1 cancel, 2 modify, 4 re-order.
    static std::vector<std::string> HKOrder(const char* pszNo, const char* pszSymbol, const char* pszSide,
                                            const char* pszPrice, int nQty, int nFilled, int nCancelled, int nFlags,
                                            const char* pszTime, const char* pszStatus, const char* pszCurrency)
    {
        return {"20261215", "0", pszSymbol, pszSide, "0", "0", pszPrice, std::to_string(nQty), pszNo,
                std::to_string(nFilled), std::to_string(nCancelled), std::to_string(nFlags), "20261215", pszTime,
                "", pszStatus, "OID", "網路", "OID", "1", ":", pszCurrency, pszStatus, "0"};
    }
    static std::vector<std::string> HKFill(const char* pszNo, const char* pszSymbol, const char* pszSide,
                                           const char* pszPrice, int nQty, const char* pszAmount, const char* pszFee,
                                           const char* pszTime)
    {
        return {"20261215", "0", pszSymbol, pszSide, "0", pszPrice, std::to_string(nQty), pszAmount, pszNo,
                "20261215", pszTime, "C1", pszFee, "OID", "1", "HKD", "網路", "0", "20261215", "093000"};
    }
    // The overseas service (kind 16) with an account whose day orders and fills its trading object
    // answers.
    void MakeOverseasService()
    {
        m_pHKTS = new CKRTradeStandIn();
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pHKTS->SetLoginInfo(&user);
        KRP_ACCOUNT account = {};
        account.nKind = 3;
        KRSetText(account.szAccountID, "H0088001");
        m_pHKTS->SetAccounts(&account, 1);
        KRQueryAnswer orders;
        orders.strServerTime = "20261215 101530";
        orders.records = {HKOrder("H0121", "00700.HK", "B", "320.4", 800, 300, 0, 1 | 2, "093015", "部分成交", "HKD"),
                          HKOrder("H0122", "00005.HK", "S", "62.5", 2000, 0, 0, 1 | 2, "094502", "委託成功", "HKD"),
                          HKOrder("H0124", "09988.HK", "S", "78.3", 1000, 0, 400, 4, "100210", "已刪除", "HKD")};
        m_pHKTS->SetQueryAnswer(KRP_QUERY_HKQUERYORDER, &orders);
        KRQueryAnswer fills;
        fills.strServerTime = "20261215 101530";
        fills.records = {HKFill("H0121", "00700.HK", "B", "320.4", 100, "32040.00", "1.50", "093412"),
                         HKFill("H0121", "00700.HK", "B", "320.2", 200, "64040.00", "4.00", "100105")};
        m_pHKTS->SetQueryAnswer(KRP_QUERY_HKQUERYMATCH, &fills);
        const int nService = DealMgr.AddTradeService("S2", "複委託", 16);
        DealMgr.GetTradeService(nService)->m_accounts.Add("H0088001");
        DealMgr.GetTradeService(nService)->AddAccountInfo("H0088001 王小明", "H0088001", "");
        DealMgr.SetServiceObject("S2", m_pHKTS);
    }

    CWnd m_owner;
    CQuoteDataMgr m_quotes;
    CKRTradeStandIn* m_pTS = nullptr;
    CKRTradeStandIn* m_pHKTS = nullptr;
};

CTradingShowcaseApp theApp;
}
