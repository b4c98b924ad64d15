// An order's report back in the user's window: the trading manager logs the configured service
// in at the broker peer (which hands the deal manager the service), the quick order view sends
// the form's order through the gateway plug-in, the peer appends the account's order report,
// the message manager reads the account's stream and the active report window lists the line;
// a fill the peer appends raises that line's filled quantity.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRProxy2.h>
#include <NotiObjApi.h>
#include <Order.h>
#include <ovTrade.h>

#include <fstream>
#include <string>

#include "ActiveReportDlg.h"
#include "AppCatalog.h"
#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrKR.h"
#include "MgrMsg.h"
#include "OvtView.h"
#include "ReportRecordParser.h"
#include "ServiceHost.h"
#include "KRConfigScope.h"
#include "TestAppContext.h"
#include "TestPump.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "UserProfile.h"
#include "ViewTrade.h"

namespace {

const char kReportChainAccount[] = "98010001234";
// One group with a single CViewTrade view: the test loads group 0 and casts view 0 to that class,
// so both indexes depend on this text.
const char kReportChainGroups[] =
    "<KWConfig><GroupDocs><GroupDoc type='1' ID='500' ViewCount='1' InitView='0' QueryView='500,2' "
    "PreOrderView='500,8'><View-0 Class='CViewTrade' Description='Q' ViewData='0'/></GroupDoc></GroupDocs>"
    "<TradeMenu/></KWConfig>";

// Knows a single code, turning "2330" into "2330.TW"; any other gives FALSE and leaves strId
// alone. The id must match the one the name lookup below accepts.
BOOL ReportChainSymbolId(LPCTSTR pszCode, CString& strId)
{
    if (CString(pszCode) != "2330")
        return FALSE;
    strId = "2330.TW";
    return TRUE;
}

BOOL ReportChainSymbolName(LPCTSTR pszId, CString& strName)
{
    if (CString(pszId) != "2330.TW")
        return FALSE;
    strName = "台積電";
    return TRUE;
}

// The manager window as the trading manager and the report window see it.
class CReportChainHost : public CFrameWnd, public IServiceHost
{
public:
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return NULL; }
    BOOL IsLoginDialogShowing(BOOL) override { return FALSE; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR) override {}
    void SetActReportOptions(LPCTSTR) override {}
    void ChangePassword(LPCTSTR) override {}
    CAppCatalog& GetAppList() override { return m_apps; }
    void RefreshSymbolNames() override {}
    void UpdateSymbolNames(int, const BYTE*, short, int) override {}
    // NULL until the fixture sets m_pReport, which it does only after the report window has been
    // created.
    HWND GetActiveReportWnd() override { return m_pReport != NULL ? m_pReport->GetSafeHwnd() : NULL; }
    BOOL SetActiveReportSetting(INT32 nSetting) override
    {
        if (m_pReport == NULL)
            return FALSE;
        m_pReport->m_nReportSetting = nSetting;
        return TRUE;
    }

    CAppCatalog m_apps;
    // Borrowed from the fixture, which owns the report window and destroys it before this host.
    CActiveReportDlg* m_pReport = NULL;

protected:
    // A member of the test: not deleted with its window.
    void PostNcDestroy() override {}
};

// Builds the whole chain in one process around a local broker peer. Much of what it touches is
// global (deal manager, user profile, connection links, main window), so SetUp saves or clears
// that state and TearDown puts it back.
class OrderReportChainTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        // The peer starts first because its report port and base URLs go into the account and the
        // configuration file below.
        ASSERT_TRUE(m_peer.Start());
        BrokerTradeUser user;
        user.id = "A123456789";
        user.password = "pw1";
        ASSERT_TRUE(m_peer.AddTradeUser(user));
        BrokerTradeAccount account;
        account.user = "A123456789";
        account.aid = kReportChainAccount;
        account.name = "9801";
        // This server name and the account number together are the key by which the test later
        // finds the message stream.
        account.msgServer = "RPT1";
        account.msgAddress = "127.0.0.1";
        account.msgPort = m_peer.ReportPort();
        ASSERT_TRUE(m_peer.AddTradeAccount(account));
        BrokerTradeDate date;
        date.market = 0;
        date.date = 20261216;
        date.last = 20261215;
        ASSERT_TRUE(m_peer.SetTradeDate(date));
        m_pKRConfig.reset(new CKRConfigScope);
        m_strConfig = m_pKRConfig->Path();
        {
            // The inner block closes the stream, so the file is complete before the trading
            // manager starts. Binary mode keeps each "\r\n" as written instead of doubling the
            // carriage return.
            std::ofstream file(m_strConfig, std::ios::binary);
            file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=tsNorvane.dll\r\n"
                 << "InitData=<TSInitData><StockServer>" << m_peer.StockBaseUrl() << "</StockServer><HKStockServer>"
                 << m_peer.HKBaseUrl() << "</HKStockServer></TSInitData>\r\nBroker=" << m_peer.TradingBaseUrl()
                 << "\r\nReport=1,3\r\n";
        }
        m_pContext.reset(new CTestAppContext);
        m_pScope.reset(new CContextScope(m_pContext.get()));
        m_strSavedEdition = GetConnLinks().strEdition;
        GetConnLinks().strEdition = "";
        // A copy by value; the user id and password set next must equal those of the user
        // registered at the peer.
        m_savedTrade = GetUserProfile()->TradeAccount();
        GetUserProfile()->TradeAccount().strPID = "A123456789";
        GetUserProfile()->TradeAccount().strPWD = "pw1";
        GetUserProfile()->TradeAccount().nMethod = 1;
        CReportRecordParser::SetSymbolLookups(ReportChainSymbolId, ReportChainSymbolName);

        // The manager window with its report window, the message and trading managers.
        m_pSavedMain = AfxGetApp()->m_pMainWnd;
        ASSERT_TRUE(m_host.Create(NULL, "host", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault));
        AfxGetApp()->m_pMainWnd = &m_host;
        ASSERT_TRUE(m_report.Create(CActiveReportDlg::IDD, &m_host));
        m_host.m_pReport = &m_report;
        ASSERT_TRUE(GetMgrMsg()->InitPos(&m_host));
        // Owned by the fixture: TearDown destroys the window and then deletes the object.
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 480)));
        ASSERT_TRUE(DealMgr.Init(m_pFrame, 0, "", 1));
        // The deal manager is global, so services and the active id are cleared here; what the
        // test finds there afterwards comes from its own login.
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        // The order query view is not part of this road.
        DealMgr.SetShowQueryAfterSend(FALSE);
        int nContinue = 1;
        CMgrKR* pKR = GetMgrKR();
        ASSERT_TRUE(pKR->InitPre(&nContinue));
        ASSERT_TRUE(pKR->InitPos(&m_host));
        // TearDown runs even when a failed ASSERT ends SetUp early; this flag tells it that the
        // trading manager was brought up and has to be taken down.
        m_bKR = true;
        ASSERT_EQ(1, pKR->GetServiceCount());
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        MSG msg;
        // Each of these posted messages carries a heap COrder in lParam. Those still in the queue
        // have no receiver left, so they are removed and their orders freed here.
        while (::PeekMessage(&msg, NULL, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            delete (COrder*)msg.lParam;
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        if (m_bKR)
        {
            CMgrKR* pKR = GetMgrKR();
            // Nonzero when the test stopped before its own logout; the service is then logged out
            // before the manager is ended.
            if (pKR->GetTradeConnState(0) != 0)
                pKR->ConnectService(0, FALSE, 1);
            pKR->Term();
            pKR->Fini();
            pKR->DestroyWindow();
        }
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        DealMgr.SetTradeDate(0);
        DealMgr.SetShowQueryAfterSend(TRUE);
        DealMgr.Term();
        GetMgrMsg()->Term();
        GetMgrMsg()->DestroyWindow();
        KNMsgFini();
        if (m_report.GetSafeHwnd() != NULL)
            m_report.DestroyWindow();
        // The saved main window goes back before the host is destroyed, since MFC posts a quit
        // message when the application's main window is destroyed, and that would reach later
        // message loops.
        AfxGetApp()->m_pMainWnd = m_pSavedMain;
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
        CReportRecordParser::SetSymbolLookups(NULL, NULL);
        GetUserProfile()->TradeAccount() = m_savedTrade;
        GetConnLinks().strEdition = m_strSavedEdition;
        // The scope was made from the context's pointer, so it is released first.
        m_pScope.reset();
        m_pContext.reset();
        m_pKRConfig.reset();
        ::CoUninitialize();
    }
    // Account and side are combo boxes, where the first entry starting with the text is selected;
    // the other fields just take the text. A missing control fails the test but returns only from
    // this helper, so the caller goes on.
    static void Fill(CTradeBar& bar, int nField, const char* pszText)
    {
        CWnd* pCtrl = bar.GetDlgItem(bar.GetActiveTradeDlg()->GetControlId(nField));
        ASSERT_NE(nullptr, pCtrl);
        if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
            pCtrl->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszText);
        else
            pCtrl->SetWindowText(pszText);
    }
    // A cell as the report window's list holds it.
    std::string Cell(int nLine, int nColumn)
    {
        // An absent line reads as an empty string, so a wait can poll a cell freely.
        return (LPCTSTR)m_report.GetList().GetItemText(nLine, nColumn);
    }

    // Declared first and therefore destroyed last, after the windows and scopes that worked with
    // it.
    CBrokerPeer m_peer;
    std::unique_ptr<CKRConfigScope> m_pKRConfig;
    std::string m_strConfig;
    std::unique_ptr<CTestAppContext> m_pContext;
    std::unique_ptr<CContextScope> m_pScope;
    CString m_strSavedEdition;
    CTradeAccountSettings m_savedTrade;
    CWnd* m_pSavedMain = NULL;
    CReportChainHost m_host;
    CActiveReportDlg m_report;
    CTestTradeFrame* m_pFrame = nullptr;
    bool m_bKR = false;
};

} // namespace

TEST_F(OrderReportChainTest, AnOrderSentFromTheQuickViewComesBackAsOneLineOfTheReportWindow)
{
    // The login hands the deal manager the service: the view's form lists its account.
    ASSERT_TRUE(GetMgrKR()->ConnectService(0, TRUE, 1));
    // The login leaves state 2 and the logout at the end of the test brings it back to 0.
    ASSERT_EQ(2, DealMgr.TradeConnState());
    CMsgSymbol* pStream = GetMgrMsg()->FindMsgSymbol("RPT1", kReportChainAccount);
    ASSERT_NE(nullptr, pStream);
    // The waits below are for events; a loaded machine may take long to bring them.
    ASSERT_TRUE(PumpUntil([&] { return m_peer.ReportState().find(std::string("subs=") + kReportChainAccount) !=
                                       std::string::npos; },
                          60000))
        << m_peer.ReportState();
    // The layout text has to be in place before LoadGroup below, and TearDown clears it again.
    CLayoutBuilder::SetDocumentText(kReportChainGroups);
    ASSERT_TRUE(m_pFrame->m_config.Load(DealMgr.GetSupportTrade("TS01")));
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame, AFX_IDW_PANE_FIRST,
                              NULL));
    ASSERT_TRUE(pHost->LoadGroup(0));
    pHost->ActivateCurrentView();
    CViewTrade* pView = DYNAMIC_DOWNCAST(CViewTrade, pHost->GetView(0));
    ASSERT_NE(nullptr, pView);
    CTradeBar& bar = pView->GetTradeBar();
    CTradeDlg* pForm = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    ASSERT_EQ(1, pForm->GetAccounts().GetSize());
    // An empty list before sending means that the line awaited later comes from this order.
    EXPECT_EQ(0, m_report.GetLineCount());

    Fill(bar, TRADEFORM_ACCOUNT, kReportChainAccount);
    Fill(bar, TRADEFORM_SYMBOL, "2330");
    Fill(bar, TRADEFORM_SIDE, "買進");
    Fill(bar, TRADEFORM_VOLUME, "1000");
    Fill(bar, TRADEFORM_PRICE, "1080");
    // The click is sent, not posted, so its handler has returned before the next line and the
    // result can be checked without pumping messages.
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);
    ASSERT_EQ(1, pForm->GetFormOrder().nResult) << (LPCTSTR)pForm->GetFormOrder().strResultText;
    // The fill below names this order number, and the report line must show the same one.
    EXPECT_STREQ("A0001", pForm->GetFormOrder().strOrderNo);

    // The peer's order report reaches the window through the account's stream.
    ASSERT_TRUE(PumpUntil([&] { return m_report.GetLineCount() == 1; }, 60000)) << m_peer.ReportState();
    EXPECT_EQ("買進", Cell(0, CActiveReportDlg::COL_SIDE));
    // The typed code comes back with the name from the lookups: "2330" becomes "2330.TW", whose
    // name is shown before the code.
    EXPECT_EQ("台積電(2330)", Cell(0, CActiveReportDlg::COL_PRODUCT));
    EXPECT_EQ("1080.00", Cell(0, CActiveReportDlg::COL_PRICE));
    EXPECT_EQ("1000", Cell(0, CActiveReportDlg::COL_VOLUME));
    EXPECT_EQ("A0001", Cell(0, CActiveReportDlg::COL_ORDER_NO));
    // Nothing has been filled yet, so the average price is blank rather than zero.
    EXPECT_EQ("", Cell(0, CActiveReportDlg::COL_AVG_PRICE));

    // A fill the peer appends raises the line's filled quantity and average price: no new line.
    EXPECT_EQ("ok", m_peer.Control("fill", std::string("u0=") + kReportChainAccount + "&order=A0001&qty=400&price=1079.5"));
    ASSERT_TRUE(PumpUntil([&] { return Cell(0, CActiveReportDlg::COL_FILLED) == "400"; }, 60000))
        << Cell(0, CActiveReportDlg::COL_FILLED);
    EXPECT_EQ(1, m_report.GetLineCount());
    // With a single fill the average equals its price, shown with three decimals, while the order
    // price above has two.
    EXPECT_EQ("1079.500", Cell(0, CActiveReportDlg::COL_AVG_PRICE));
    // The ordered quantity must stay 1000: the fill changes the filled column and not this one.
    EXPECT_EQ("1000", Cell(0, CActiveReportDlg::COL_VOLUME));
    EXPECT_EQ("A0001", Cell(0, CActiveReportDlg::COL_ORDER_NO));

    // The logout takes the service back from the deal manager and ends the stream.
    ASSERT_TRUE(GetMgrKR()->ConnectService(0, FALSE, 1));
    EXPECT_EQ(0, DealMgr.TradeConnState());
    EXPECT_EQ(nullptr, DealMgr.GetServiceObject("TS01"));
    // The count covers the whole message manager, so no stream at all may remain, not just this
    // account's.
    EXPECT_EQ(0, GetMgrMsg()->GetMsgSymbolCount());
}
