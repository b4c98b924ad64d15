// An order's road from the quick order view's form to the broker: the deal manager, the
// configured service's trading object and its gateway plug-in, the broker peer's eOrder page,
// the order number back in the bar's order, and the account's order and fill reports on the
// peer's report stream, read as the report parsers read them.
#include <winsock2.h>

#include <afxpriv.h>
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRObj.h>
#include <ovCommon.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "GridCellNotify.h"
#include "KRConfigScope.h"
#include "OvtRecItems.h"
#include "OvtReportCtrl.h"
#include "OvtView.h"
#include "QuickQueryCtrl.h"
#include "QuickQueryDlg.h"
#include "QuoteDataMgrSwap.h"
#include "TestPump.h"
#include "ReportRecordParser.h"
#include "StockTradeRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "ViewBookStock.h"
#include "ViewHolding.h"
#include "ViewMatch.h"
#include "ViewQuery.h"
#include "ViewTLRMatch.h"
#include "ViewHistory.h"
#include "ViewTLRBookAuth.h"
#include "ViewTLRHolding.h"
#include "ViewTLRHoldingSell.h"
#include "ViewTLRQuery.h"
#include "ViewTLRRate.h"
#include "ViewTrade.h"
#include "ViewHKInOutApply.h"
#include "ViewHKInOutQuery.h"
#include "ViewHKMoney.h"
#include "ViewTLRBook.h"
#include "ViewTLRBookMatch.h"
#include "ViewTLRMoney.h"

namespace {

const char kOrderRoadClassID[] = "83F629DF-6F0D-4431-ADB1-DB4C0FED966F";
const char kOrderRoadProgID[] = "KRObj.KRAppTLR";
const char kOrderRoadAccount[] = "98010001234";
const char kOrderRoadGroups[] =
    "<KWConfig><GroupDocs><GroupDoc type='1' ID='500' ViewCount='1' InitView='0' QueryView='500,2' "
    "PreOrderView='500,8'><View-0 Class='CViewTrade' Description='Q' ViewData='0'/></GroupDoc></GroupDocs>"
    "<TradeMenu/></KWConfig>";

// A subscriber of one account's report stream at the peer: "REC <account> <n> <record>" lines.
class COrderRoadStream
{
public:
    ~COrderRoadStream()
    {
        if (m_sock != INVALID_SOCKET)
            ::closesocket(m_sock);
        ::WSACleanup();
    }
    bool Open(int nPort, const char* pszAccount)
    {
        WSADATA wsa;
        if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
            return false;
        m_sock = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons((u_short)nPort);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_sock == INVALID_SOCKET || ::connect(m_sock, (sockaddr*)&addr, sizeof(addr)) != 0)
            return false;
        const std::string hello = std::string("HELLO road\nSUB ") + pszAccount + "\n";
        return ::send(m_sock, hello.data(), (int)hello.size(), 0) == (int)hello.size();
    }
    // The next record line's record text; empty when the stream ends or stays silent for 20 s.
    std::string NextRecord()
    {
        DWORD dwTimeout = 20000;
        ::setsockopt(m_sock, SOL_SOCKET, SO_RCVTIMEO, (const char*)&dwTimeout, sizeof(dwTimeout));
        for (;;)
        {
            const size_t nEnd = m_buffer.find('\n');
            if (nEnd != std::string::npos)
            {
                std::string line = m_buffer.substr(0, nEnd);
                m_buffer.erase(0, nEnd + 1);
                if (line.compare(0, 4, "REC ") != 0)
                    continue;
                // "REC", the account, the number, then the record.
                size_t nAt = line.find(' ', 4);
                nAt = nAt != std::string::npos ? line.find(' ', nAt + 1) : nAt;
                return nAt != std::string::npos ? line.substr(nAt + 1) : std::string();
            }
            char chunk[1024];
            const int n = ::recv(m_sock, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return std::string();
            m_buffer.append(chunk, (size_t)n);
        }
    }

private:
    SOCKET m_sock = INVALID_SOCKET;
    std::string m_buffer;
};

class OrderRoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        ASSERT_TRUE(m_peer.Start());
        m_pKRConfig.reset(new CKRConfigScope);
        m_strConfig = m_pKRConfig->Path();
        {
            std::ofstream file(m_strConfig, std::ios::binary);
            file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=tsNorvane.dll\r\n"
                 << "InitData=<TSInitData><StockServer>" << m_peer.StockBaseUrl() << "</StockServer><HKStockServer>"
                 << m_peer.HKBaseUrl() << "</HKStockServer></TSInitData>\r\nBroker=" << m_peer.TradingBaseUrl()
                 << "\r\n";
        }
        ASSERT_EQ(1, KRInit(::GetModuleHandleA(NULL), kOrderRoadClassID, kOrderRoadProgID));
        ASSERT_EQ(1, KRInitData("Software\\Test", "1.0", "127.0.0.1"));
        ASSERT_EQ(1, KRPInit(NULL, kOrderRoadProgID, 1));
        ASSERT_EQ(1, KRPGetTSObject("TS01", &m_pTS, 0));
        ASSERT_NE(nullptr, m_pTS);
        // What the trading manager's login leaves on the service's trading object.
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        KRSetText(user.szPassword, "pw1");
        ASSERT_TRUE(m_pTS->SetLoginInfo(&user));
        KRP_ACCOUNT account = {};
        account.nKind = 1;
        KRSetText(account.szAccountID, kOrderRoadAccount);
        KRSetText(account.szSession, "S0001");
        ASSERT_TRUE(m_pTS->SetAccounts(&account, 1));
        ASSERT_TRUE(m_pTS->SetState(2));

        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 480)));
        ASSERT_TRUE(DealMgr.Init(m_pFrame, 0, "", 1));
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("TS01", "Broker One", 1);
        DealMgr.GetTradeService(0)->m_accounts.Add(kOrderRoadAccount);
        DealMgr.SetActService("TS01");
        DealMgr.SetServiceObject("TS01", m_pTS);
        DealMgr.SetTradeDate(20261216);
        ASSERT_TRUE(DealMgr.SyncTradeState());
        CLayoutBuilder::SetDocumentText(kOrderRoadGroups);
        ASSERT_TRUE(m_pFrame->m_config.Load(1));
        m_pHost = new COvtView;   // deleted with its window
        ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame,
                                    AFX_IDW_PANE_FIRST, NULL));
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            delete (COrder*)msg.lParam;
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.SetServiceObject("TS01", NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        DealMgr.SetTradeDate(0);
        DealMgr.Term();
        if (m_bFeed)
        {
            StockMgr().RemoveAll();
            CStockKey::FreeInfoData();
            ovStockSetFeed(NULL);
        }
        if (m_pTS != nullptr)
            m_pTS->Release();
        KRPFini();
        KRFini();
        m_pKRConfig.reset();
        ::CoUninitialize();
    }
    static void Fill(CTradeBar& bar, int nField, const char* pszText)
    {
        CWnd* pCtrl = bar.GetDlgItem(bar.GetActiveTradeDlg()->GetControlId(nField));
        ASSERT_NE(nullptr, pCtrl);
        if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
            pCtrl->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszText);
        else
            pCtrl->SetWindowText(pszText);
    }

    // The quick view of group 500 with a grid of its own, as the batch views hold theirs.
    CViewTrade* OpenViewWithGrid(COvtReportCtrl& grid)
    {
        if (!m_pHost->LoadGroup(0))
            return nullptr;
        m_pHost->ActivateCurrentView();
        CViewTrade* pView = DYNAMIC_DOWNCAST(CViewTrade, m_pHost->GetView(0));
        if (pView == nullptr || !grid.CreateGrid(pView, 6947, CRect(0, 0, 0, 0), 32, 16, 68))
            return nullptr;
        return pView;
    }
    // The account's order of the symbol.
    static void SetOrder(COrder& order, const char* pszSymbol, char cSide, int nVolume, const char* pszPrice)
    {
        order.strAccountID = kOrderRoadAccount;
        order.strSymbolID = pszSymbol;
        order.cSide = cSide;
        order.nVolume = nVolume;
        order.strPrice = pszPrice;
    }
    static COrder* NewOrder(const char* pszSymbol, char cSide, int nVolume, const char* pszPrice)
    {
        COrder* pOrder = new COrder;
        SetOrder(*pOrder, pszSymbol, cSide, nVolume, pszPrice);
        return pOrder;
    }
    // An account view of the day on the frame (deleted with its window), not yet updated; null
    // when it could not be made.
    template <class View>
    View* NewAccountView(UINT nId, int nViewData = 0)
    {
        View* pView = new View;
        pView->SetViewData(nViewData);
        return pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame, nId) ? pView : nullptr;
    }
    // The queries the view posted, run now.
    static void RunQueries(CWnd* pView)
    {
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    // The view's first update and the automatic query it posts.
    static void UpdateAndQuery(CWnd* pView)
    {
        pView->SendMessage(WM_INITIALUPDATE);
        RunQueries(pView);
    }
    // 1115 with every row of the overseas order query ticked: one group of the Hong Kong
    // batch-cancel page, for that order number.
    void CancelAllTicked(CWnd* pQuery, const char* pszOrderNo)
    {
        pQuery->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKALL, BN_CLICKED), 0);
        pQuery->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL, BN_CLICKED), 0);
        BrokerPeerRecord cancel;
        ASSERT_TRUE(FindHKRequest("eHKMultiCancelOrder", cancel));
        EXPECT_EQ("1", cancel.Value("p0"));
        EXPECT_EQ(0u, cancel.Value("p1").find(std::string(pszOrderNo) + "|"));
    }
    // The order the view asked the main window to show (posted, then owned by the taker); null
    // when nothing was posted.
    std::unique_ptr<COrder> TakePostedOrder(WPARAM* pwParam)
    {
        MSG msg;
        if (!::PeekMessage(&msg, m_pFrame->m_hWnd, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            return nullptr;
        *pwParam = msg.wParam;
        return std::unique_ptr<COrder>((COrder*)msg.lParam);
    }

    // The quote pool's last trade of a symbol, nTicks of two decimals.
    void SetPrice(const char* pszSymbol, INT32 nTicks)
    {
        SetScriptedListedStock(m_feed, pszSymbol, ScriptedLimitHeader(20261216, nTicks, nTicks + nTicks / 10,
                                                                      nTicks - nTicks / 10));
        m_feed.symbols[pszSymbol].nDecimals = 2;
        m_feed.symbols[pszSymbol].lists.erase(1);
        m_feed.Add(pszSymbol, 1, 1, TradeTick(93000, nTicks, 1000, 'B'));
        ovStockSetFeed(&m_feed);
        m_bFeed = true;
    }
    // The request of a Hong Kong page that the peer took, its form and stamp good.
    testing::AssertionResult FindHKRequest(const char* pszPage, BrokerPeerRecord& record)
    {
        if (!m_peer.FindRequest(pszPage, record))
            return testing::AssertionFailure() << "no " << pszPage;
        if (!record.FormOk())
            return testing::AssertionFailure() << pszPage << " " << record.Get("form_error");
        if (!record.StampOk())
            return testing::AssertionFailure() << pszPage << " " << record.Get("stamp");
        return testing::AssertionSuccess();
    }
    static const COrder* RowOrder(CViewTitleReport* pView, int nRow)
    {
        CXTPReportRecords* pRecords = pView->GetGrid()->GetRecords();
        return nRow < pRecords->GetCount() ? ((CStockTradeRec*)pRecords->GetAt(nRow))->GetOrder() : nullptr;
    }

    CBrokerPeer m_peer;
    CScriptedStockFeed m_feed;
    bool m_bFeed = false;
    std::unique_ptr<CKRConfigScope> m_pKRConfig;
    std::string m_strConfig;
    ITSObject* m_pTS = nullptr;
    CTestTradeFrame* m_pFrame = nullptr;
    COvtView* m_pHost = nullptr;
};

} // namespace

TEST_F(OrderRoadTest, TheQuickFormsOrderReachesTheBrokerAndComesBackWithItsNumberAndReports)
{
    ASSERT_TRUE(m_pHost->LoadGroup(0));
    m_pHost->ActivateCurrentView();
    CViewTrade* pView = DYNAMIC_DOWNCAST(CViewTrade, m_pHost->GetView(0));
    ASSERT_NE(nullptr, pView);
    CTradeBar& bar = pView->GetTradeBar();
    CTradeDlg* pForm = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    ASSERT_EQ(1, pForm->GetAccounts().GetSize());
    Fill(bar, TRADEFORM_ACCOUNT, kOrderRoadAccount);
    Fill(bar, TRADEFORM_SYMBOL, "2330");
    Fill(bar, TRADEFORM_SIDE, "買進");
    Fill(bar, TRADEFORM_VOLUME, "1000");
    Fill(bar, TRADEFORM_PRICE, "1080");
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);

    // One POST of the broker's order page with the account, side and price as the page takes them.
    std::vector<BrokerPeerRecord> requests = m_peer.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("eOrder", requests[0].Page());
    EXPECT_TRUE(requests[0].FormOk()) << requests[0].Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, requests[0].Value("u0"));
    EXPECT_EQ("pw1", requests[0].Value("u1"));
    EXPECT_EQ("2330", requests[0].Value("p2"));
    EXPECT_EQ("B", requests[0].Value("p3"));
    EXPECT_EQ("1000", requests[0].Value("p5"));
    EXPECT_EQ("1080.000000", requests[0].Value("p7"));
    // The bar's order carries the peer's order number.
    EXPECT_EQ(1, pForm->GetFormOrder().nResult);
    EXPECT_STREQ("A0001", pForm->GetFormOrder().strOrderNo);

    // The account's stream has the order's report; a fill appended by the peer follows it.
    COrderRoadStream stream;
    ASSERT_TRUE(stream.Open(m_peer.ReportPort(), kOrderRoadAccount));
    const CString strOrder = stream.NextRecord().c_str();
    ASSERT_EQ(CReportRecordParser::KIND_DOMESTIC_ORDER, CReportRecordParser::GetKind(strOrder)) << (LPCSTR)strOrder;
    EXPECT_STREQ("A0001", CReportRecordParser::ReadText(strOrder, 31, 5));
    EXPECT_STREQ("B", CReportRecordParser::ReadText(strOrder, 49, 1));
    EXPECT_EQ(1000, CReportRecordParser::ReadNumber(strOrder, 51, 8));
    EXPECT_EQ(1080.0, CReportRecordParser::HundredthsToPrice(CReportRecordParser::ReadNumber(strOrder, 59, 6)));
    EXPECT_EQ("ok", m_peer.Control("fill", "u0=" + std::string(kOrderRoadAccount) + "&order=A0001&qty=400&price=1079.5"));
    const CString strFill = stream.NextRecord().c_str();
    ASSERT_EQ(CReportRecordParser::KIND_DOMESTIC_FILL, CReportRecordParser::GetKind(strFill)) << (LPCSTR)strFill;
    EXPECT_STREQ("A0001", CReportRecordParser::ReadText(strFill, 31, 5));
    EXPECT_EQ(400, CReportRecordParser::ReadNumber(strFill, 51, 8));
}

// The broker takes the quick form's order and then loses its reply (the connection dropped, the
// reply cut in half), or holds it past the order time-out: the form's outcome line and one message
// box say that the outcome is unknown and to check the order query, the order query view is asked
// for (posted to the main window) with the order, and nothing is sent again: the broker holds
// each order it took once.
TEST_F(OrderRoadTest, AnOrderWhoseReplyIsLostIsToldTheQueryIsAskedAndNothingIsResent)
{
    ASSERT_TRUE(m_pHost->LoadGroup(0));
    m_pHost->ActivateCurrentView();
    CViewTrade* pView = DYNAMIC_DOWNCAST(CViewTrade, m_pHost->GetView(0));
    ASSERT_NE(nullptr, pView);
    CTradeBar& bar = pView->GetTradeBar();
    CTradeDlg* pForm = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    ovSetMessageAnswer(IDOK);
    const char kLost[] = "與交易主機的連線中斷或回應不完整，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出";
    const char kLate[] = "等待交易主機回應逾時，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出";
    struct Case
    {
        const char* pszFault;
        const char* pszPrice;
        const char* pszPage;   // the price as the broker's page takes it
        const char* pszLine;
        size_t nHeld;          // orders the broker holds after the send
    };
    const Case cases[] = {{"drop", "1234.567", "1234.567000", kLost, 1},
                          {"cut", "9999.99", "9999.990000", kLost, 2},
                          {"silence", "0.0001", "0.000100", kLate, 2}};
    size_t nSent = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFault);
        if (strcmp(c.pszFault, "silence") == 0)
        {
            BrokerReply held;
            held.silence = true;
            ASSERT_TRUE(m_peer.Queue("eOrder", held));
            DealMgr.SetOrderTimeout(3000);
        }
        else
            ASSERT_TRUE(m_peer.Fault("eOrder", c.pszFault));
        ovClearMessageLog();
        Fill(bar, TRADEFORM_ACCOUNT, kOrderRoadAccount);
        Fill(bar, TRADEFORM_SYMBOL, "2330");
        Fill(bar, TRADEFORM_SIDE, "買進");
        Fill(bar, TRADEFORM_VOLUME, "1000");
        Fill(bar, TRADEFORM_PRICE, c.pszPrice);
        bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);
        ++nSent;

        CString strLine;
        bar.GetDlgItem(pForm->GetControlId(TRADEFORM_OUTCOME))->GetWindowText(strLine);
        EXPECT_STREQ(c.pszLine, strLine);
        EXPECT_NE(0u, pForm->GetFormOrder().dwState & ORDER_STATE_UNKNOWN);
        ASSERT_EQ(1, ovGetMessageCount());
        OVMessageRecord box;
        ASSERT_TRUE(ovGetMessage(0, &box));
        EXPECT_STREQ(CString("2330 ") + c.pszLine, box.strText);
        // The order query view of the group is asked for, with the order's account.
        WPARAM wParam = 0;
        std::unique_ptr<COrder> pPosted = TakePostedOrder(&wParam);
        ASSERT_NE(nullptr, pPosted);
        EXPECT_EQ(((WPARAM)2 << 16) | 0, wParam);
        EXPECT_STREQ(kOrderRoadAccount, pPosted->strAccountID);
        // One page per send, the price as typed.
        std::vector<BrokerPeerRecord> orders;
        for (const BrokerPeerRecord& request : m_peer.Requests())
            if (request.Page() == "eOrder")
                orders.push_back(request);
        ASSERT_EQ(nSent, orders.size());
        EXPECT_EQ(c.pszPage, orders.back().Value("p7"));
        EXPECT_EQ(c.nHeld, m_peer.AccountOrders().size()) << m_peer.Control("requests");
    }
    // The held reply ends; the next order waits for it and goes through as usual.
    ASSERT_TRUE(m_peer.Release());
    DealMgr.SetOrderTimeout(60000);
    ovClearMessageLog();
    Fill(bar, TRADEFORM_PRICE, "1080");
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);
    CString strLine;
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_OUTCOME))->GetWindowText(strLine);
    EXPECT_STREQ("委託成功 委託書號 A0003", strLine);
    EXPECT_EQ(0, ovGetMessageCount());
    EXPECT_EQ(3u, m_peer.AccountOrders().size());
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

TEST_F(OrderRoadTest, AnOrderIsReducedAndCancelledAtTheBrokerWithItsVerdictBack)
{
    COrder order;
    SetOrder(order, "2330.TW", 'B', 3000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    ASSERT_STREQ("A0001", order.strOrderNo);

    // The quantity it keeps goes to the broker's change page with the order's number and side.
    order.nVolume = 2000;
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_CHANGEQTY, &bShowQuery, m_pFrame));
    EXPECT_EQ(1, order.nResult) << (LPCSTR)order.strResultText;
    EXPECT_STREQ("A0001", order.strOrderNo);
    BrokerPeerRecord change;
    ASSERT_TRUE(m_peer.FindRequest("eModifyOrder", change));
    EXPECT_TRUE(change.FormOk()) << change.Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, change.Value("u0"));
    EXPECT_EQ("A0001", change.Value("p1"));
    EXPECT_EQ("B", change.Value("p7"));
    EXPECT_EQ("2000", change.Value("p8"));
    std::vector<PeerRecord> placed = m_peer.AccountOrders();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ("2000", placed[0].Get("Qnext"));

    // A change the broker refuses comes back with its text; the order keeps its number.
    order.nVolume = 2500;
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_CHANGEQTY, &bShowQuery, m_pFrame));
    EXPECT_EQ(0, order.nResult);
    EXPECT_STREQ("委託數量錯誤", order.strResultText);
    EXPECT_STREQ("A0001", order.strOrderNo);

    // Cancelled: what is left goes; a second cancel gets the broker's refusal.
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_CANCEL, &bShowQuery, m_pFrame));
    EXPECT_EQ(1, order.nResult) << (LPCSTR)order.strResultText;
    placed = m_peer.AccountOrders();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ("0", placed[0].Get("Qnext"));
    EXPECT_EQ("30", placed[0].Get("State"));
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_CANCEL, &bShowQuery, m_pFrame));
    EXPECT_EQ(0, order.nResult);
    EXPECT_STREQ("委託已無可刪數量", order.strResultText);
    // An order without its number is not sent.
    order.strOrderNo.Empty();
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_CANCEL, &bShowQuery, m_pFrame));
    std::vector<std::string> pages;
    for (const BrokerPeerRecord& request : m_peer.Requests())
        pages.push_back(request.Page());
    EXPECT_EQ((std::vector<std::string>{"eOrder", "eModifyOrder", "eModifyOrder", "eMultiCancelOrder",
                                         "eMultiCancelOrder"}),
              pages);

    // The account's stream: the order, its reduction (1000 taken off) and its cancellation (2000).
    COrderRoadStream stream;
    ASSERT_TRUE(stream.Open(m_peer.ReportPort(), kOrderRoadAccount));
    stream.NextRecord();
    const CString strReduced = stream.NextRecord().c_str();
    EXPECT_STREQ("03", CReportRecordParser::ReadText(strReduced, 10, 2));
    EXPECT_EQ(1000, CReportRecordParser::ReadNumber(strReduced, 51, 8));
    const CString strCancelled = stream.NextRecord().c_str();
    EXPECT_STREQ("04", CReportRecordParser::ReadText(strCancelled, 10, 2));
    EXPECT_EQ(2000, CReportRecordParser::ReadNumber(strCancelled, 51, 8));
}

TEST_F(OrderRoadTest, AnOrderFromAGridRowReachesTheBrokerAndItsOutcomeLandsInThatRow)
{
    COvtReportCtrl grid;
    CViewTrade* pView = OpenViewWithGrid(grid);
    ASSERT_NE(nullptr, pView);
    CStockTradeRec* pOtherRow = new CStockTradeRec(1, NULL, NewOrder("2317.TW", 'S', 2000, "203.5"));
    grid.AddRecord(pOtherRow);
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, NewOrder("2330.TW", 'B', 1000, "1080"));
    grid.AddRecord(pRow);
    grid.Populate();
    // The row the order is sent from, as a batch view's collection of ticked rows leaves it.
    COrder* pOrder = pRow->GetOrder();
    pOrder->pRow = pRow;
    const long nLive = COrder::GetLiveCount();

    EXPECT_EQ(1, pView->SubmitOrder(pOrder, &grid));

    const std::vector<BrokerPeerRecord> requests = m_peer.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("eOrder", requests[0].Page());
    EXPECT_TRUE(requests[0].FormOk()) << requests[0].Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, requests[0].Value("u0"));
    EXPECT_EQ("2330", requests[0].Value("p2"));
    EXPECT_EQ("B", requests[0].Value("p3"));
    EXPECT_EQ("1000", requests[0].Value("p5"));
    EXPECT_EQ("1080.000000", requests[0].Value("p7"));
    // The row's order carries the outcome; the other row is untouched.
    EXPECT_EQ(pOrder, pRow->GetOrder());
    EXPECT_EQ(1, pOrder->nResult) << (LPCSTR)pOrder->strResultText;
    EXPECT_STREQ("A0001", pOrder->strOrderNo);
    EXPECT_EQ(pRow, pOrder->pRow);
    EXPECT_EQ(0, pOtherRow->GetOrder()->nResult);
    EXPECT_STREQ("", pOtherRow->GetOrder()->strOrderNo);
    // The main window is asked for the group's query view with a copy of the outcome.
    WPARAM wParam = 0;
    std::unique_ptr<COrder> pPosted = TakePostedOrder(&wParam);
    ASSERT_NE(nullptr, pPosted);
    EXPECT_EQ(((WPARAM)2 << 16) | 0, wParam);
    EXPECT_STREQ("A0001", pPosted->strOrderNo);
    pPosted.reset();
    // The copy that went to the broker is gone.
    EXPECT_EQ(nLive, COrder::GetLiveCount());
}

TEST_F(OrderRoadTest, AGridOrderWhoseRowIsGoneIsSentButLandsNowhere)
{
    COvtReportCtrl grid;
    CViewTrade* pView = OpenViewWithGrid(grid);
    ASSERT_NE(nullptr, pView);
    CStockTradeRec* pOtherRow = new CStockTradeRec(1, NULL, NewOrder("2317.TW", 'S', 2000, "203.5"));
    grid.AddRecord(pOtherRow);
    CStockTradeRec* pRow = new CStockTradeRec(1, NULL, NewOrder("2330.TW", 'B', 1000, "1080"));
    grid.AddRecord(pRow);
    std::unique_ptr<COrder> pOrder(pRow->DetachOrder());
    pOrder->pRow = pRow;
    ASSERT_TRUE(grid.RemoveRecordEx(pRow));
    const long nLive = COrder::GetLiveCount();

    // The grid still has rows: the send counts, nothing is written anywhere.
    EXPECT_EQ(1, pView->SubmitOrder(pOrder.get(), &grid));
    EXPECT_EQ(1u, m_peer.Requests().size());
    EXPECT_EQ(0, pOrder->nResult);
    EXPECT_STREQ("", pOrder->strOrderNo);
    EXPECT_STREQ("", pOtherRow->GetOrder()->strOrderNo);
    WPARAM wParam = 0;
    TakePostedOrder(&wParam);
    EXPECT_EQ(nLive, COrder::GetLiveCount());

    // A grid without rows: the broker takes the order, the send gives 0 and nothing is posted.
    grid.ResetContent();
    const long nLiveEmpty = COrder::GetLiveCount();
    EXPECT_EQ(0, pView->SubmitOrder(pOrder.get(), &grid));
    EXPECT_EQ(2u, m_peer.Requests().size());
    EXPECT_STREQ("", pOrder->strOrderNo);
    EXPECT_EQ(nullptr, TakePostedOrder(&wParam));
    EXPECT_EQ(nLiveEmpty, COrder::GetLiveCount());
}

TEST_F(OrderRoadTest, ThePlacedOrderIsListedInTheOrderQueryAndItsCancelReachesTheBroker)
{
    COrder order;
    SetOrder(order, "2330.TW", 'B', 3000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    ASSERT_STREQ("A0001", order.strOrderNo);

    // 證券委託查詢 of the account asks the broker's order query through the gateway.
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewQuery* pView = NewAccountView<CViewQuery>(0xE901);
    ASSERT_NE(nullptr, pView);
    UpdateAndQuery(pView);
    BrokerPeerRecord query;
    ASSERT_TRUE(m_peer.FindRequest("eQueryOrder", query));
    EXPECT_TRUE(query.FormOk()) << query.Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    EXPECT_EQ("0", query.Value("p0"));
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_EQ(1, pGrid->GetRecords()->GetCount());
    CStockTradeRec* pRow = (CStockTradeRec*)pGrid->GetRecords()->GetAt(0);
    ASSERT_NE(nullptr, pRow->GetOrder());
    EXPECT_STREQ("A0001", pRow->GetOrder()->strOrderNo);
    EXPECT_STREQ("2330.TW", pRow->GetOrder()->strSymbolID);
    EXPECT_EQ(3000, pRow->GetOrder()->nVolume);
    EXPECT_EQ('B', pRow->GetOrder()->cSide);
    auto* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1));
    ASSERT_NE(nullptr, pButtons);
    ASSERT_EQ(2, pButtons->GetButtonCount());
    EXPECT_EQ(ID_ROW_CANCEL, pButtons->GetButton(0)->nID);
    EXPECT_EQ(ID_ROW_CHANGEQTY, pButtons->GetButton(1)->nID);
    // The status is the broker's text, no link.
    EXPECT_EQ(0, pRow->GetItem(10)->GetHyperlinksCount());

    // "刪單": the cancellation goes to the broker and the view queries again.
    pGrid->Populate();
    XTP_NM_REPORTRECORDITEM nm = {};
    nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_GRID;
    nm.hdr.code = OVT_NM_BUTTONCLICK;
    nm.pRow = pGrid->GetRows()->GetAt(0);
    nm.pColumn = pGrid->GetColumns()->Find(1);
    nm.pItem = pRow->GetItem(1);
    nm.pt.x = ID_ROW_CANCEL;
    EXPECT_EQ(1, pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm));
    BrokerPeerRecord cancel;
    ASSERT_TRUE(m_peer.FindRequest("eMultiCancelOrder", cancel));
    EXPECT_TRUE(cancel.FormOk()) << cancel.Get("form_error");
    RunQueries(pView);
    ASSERT_EQ(1, pGrid->GetRecords()->GetCount());
    pRow = (CStockTradeRec*)pGrid->GetRecords()->GetAt(0);
    EXPECT_EQ(3000, pRow->GetOrder()->nCancelledVolume);
    EXPECT_EQ(0, DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1))->GetButtonCount());
    std::vector<PeerRecord> placed = m_peer.AccountOrders();
    ASSERT_EQ(1u, placed.size());
}

TEST_F(OrderRoadTest, AnOrderTheExchangeRefusedIsListedWithItsStatusAsALinkToItsError)
{
    COrder order;
    SetOrder(order, "2330.TW", 'S', 1000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    ASSERT_STREQ("A0001", order.strOrderNo);
    // The exchange refuses it: its text, Big5, %-escaped for the control page.
    std::string strEscaped;
    for (const unsigned char c : std::string("餘額不足"))
    {
        char sz[4];
        snprintf(sz, sizeof(sz), "%%%02X", c);
        strEscaped += sz;
    }
    ASSERT_EQ("ok", m_peer.Control("fail", "u0=" + std::string(kOrderRoadAccount) + "&order=A0001&code=E99&msg=" +
                                                strEscaped));

    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewQuery* pView = NewAccountView<CViewQuery>(0xE901);
    ASSERT_NE(nullptr, pView);
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    UpdateAndQuery(pView);
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_EQ(1, pGrid->GetRecords()->GetCount());
    CStockTradeRec* pRow = (CStockTradeRec*)pGrid->GetRecords()->GetAt(0);
    EXPECT_STREQ("委託失敗", pRow->GetOrder()->strStatusText);
    EXPECT_GT(pRow->GetItem(10)->GetHyperlinksCount(), 0);
    // No action is left on it.
    EXPECT_EQ(0, DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1))->GetButtonCount());
    pGrid->Populate();
    XTP_NM_REPORTRECORDITEM nm = {};
    nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
    nm.hdr.idFrom = IDC_VIEW_GRID;
    nm.hdr.code = (UINT)XTP_NM_REPORT_HYPERLINK;
    nm.pRow = pGrid->GetRows()->GetAt(0);
    nm.pColumn = pGrid->GetColumns()->Find(10);
    nm.pItem = pRow->GetItem(10);
    pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ("E99 餘額不足\r\n委託失敗", record.strText);
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

TEST_F(OrderRoadTest, TheOverseasOrderQueriesAskTheBrokersHongKongPagesAndListTheirOrders)
{
    // 委託查詢 and 預約單查詢 of the overseas group ask the Hong Kong pages through the gateway; the
    // broker has one working order of the day.
    BrokerReply working;
    working.body = "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='2024/03/08 10:15:30'><Data>"
                   "<Row OID='20240308H00001' AID='98010001234' CID='1' CreateTime='2024/03/08 09:30:15' Creator='WEB' "
                   "SID='' TDate='20240308' TT='7' OT='0' Closed='N' Session='1' BS='B' StockID='00700.HK' "
                   "Qoriginal='800' Price='320.4' PriceType='0' OrderNo='H0001' Qcurrent='800' Qnext='800' "
                   "Qmatched='300' DeliverTime='09:30:15' HostSendTime='09:30:15' ConfirmTime='09:30:15' Code='0000' "
                   "State='30' CodeMsg='' CanCancel='Y' CanModify='Y' Source='WEB' Currency='HKD' "
                   "StateMsg='委託成功' AvgPrice='320.4'/></Data></Result>";
    ASSERT_TRUE(m_peer.Queue("eHKQueryOrder", working));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewTLRQuery* pQuery = NewAccountView<CViewTLRQuery>(0xE901);
    CViewTLRQueryNext* pNext = NewAccountView<CViewTLRQueryNext>(0xE902);
    ASSERT_TRUE(pQuery != nullptr && pNext != nullptr);
    UpdateAndQuery(pQuery);
    UpdateAndQuery(pNext);
    for (const char* pszPage : {"eHKQueryOrder", "eHKQueryPreOrder"})
    {
        BrokerPeerRecord query;
        ASSERT_TRUE(FindHKRequest(pszPage, query));
        EXPECT_EQ(kOrderRoadAccount, query.Value("u0")) << pszPage;
    }
    // The broker's order is listed with the reply's time; there are no reserved orders.
    ASSERT_EQ(1, pQuery->GetGrid()->GetRecords()->GetCount());
    const COrder* pOrder = ((CStockTradeRec*)pQuery->GetGrid()->GetRecords()->GetAt(0))->GetOrder();
    ASSERT_NE(nullptr, pOrder);
    EXPECT_STREQ("H0001", pOrder->strOrderNo);
    EXPECT_STREQ("00700.HK", pOrder->strSymbolID);
    EXPECT_EQ('B', pOrder->cSide);
    EXPECT_EQ(800, pOrder->nVolume);
    EXPECT_EQ(300, pOrder->nFilledVolume);
    EXPECT_EQ(ORDER_ACT_CANCEL | ORDER_ACT_CHANGEQTY, pOrder->nActionFlags);
    EXPECT_STREQ("HKD", pOrder->strCurrencyID);
    EXPECT_DOUBLE_EQ(320.4, pOrder->dAvgPrice);
    EXPECT_EQ(0, pNext->GetGrid()->GetRecords()->GetCount());
    CString strTime;
    pQuery->GetTimeLabel().GetWindowText(strTime);
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", strTime);

    // The ticked order's cancellation reaches the Hong Kong batch-cancel page with its number.
    CancelAllTicked(pQuery, "H0001");
}

TEST_F(OrderRoadTest, TheOverseasFillReportListsTheBrokersFillsWithTheirSummary)
{
    // 成交回報 of the overseas group asks the broker's Hong Kong fill page through the gateway.
    BrokerReply fills;
    fills.body = "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='2024/03/08 10:15:30'><Data>"
                 "<Row OID='20240308H00001' OrderNo='H0001' CID='1' TT='7' BS='B' OT='0' Session='1' "
                 "StockID='00700.HK' Price='320.4' PriceType='0' Qmatched='100' TDate='20240308' "
                 "MatchTime='10110200' HostSendTime='10:11:02' Fee='1.50' Currency='HKD' Source='WEB' "
                 "CreateTime='2024/03/08 09:30:15'/>"
                 "<Row OID='20240308H00001' OrderNo='H0001' CID='1' TT='7' BS='B' OT='0' Session='1' "
                 "StockID='00700.HK' Price='320.2' PriceType='0' Qmatched='200' TDate='20240308' "
                 "MatchTime='10120000' HostSendTime='10:12:00' Fee='4.00' Currency='HKD' Source='WEB' "
                 "CreateTime='2024/03/08 09:30:15'/></Data></Result>";
    ASSERT_TRUE(m_peer.Queue("eHKMatch", fills));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewTLRMatch* pView = NewAccountView<CViewTLRMatch>(0xE901);
    ASSERT_NE(nullptr, pView);
    UpdateAndQuery(pView);
    BrokerPeerRecord query;
    ASSERT_TRUE(FindHKRequest("eHKMatch", query));
    CXTPReportRecords* pRecords = pView->GetGrid()->GetRecords();
    ASSERT_EQ(2, pRecords->GetCount());
    const COrder* pLater = ((CStockTradeRec*)pRecords->GetAt(1))->GetOrder();
    EXPECT_STREQ("H0001", pLater->strOrderNo);
    EXPECT_EQ(200, pLater->nFilledVolume);
    EXPECT_DOUBLE_EQ(64040.0, pLater->dFillAmount);
    EXPECT_DOUBLE_EQ(5.5, pLater->dTradeFee);
    ASSERT_EQ(1u, pView->GetSummary().GetLines().size());
    EXPECT_DOUBLE_EQ(96080.0, pView->GetSummary().GetLines()[0].dBuy);
    EXPECT_DOUBLE_EQ(5.5, pView->GetSummary().GetLines()[0].dFee);
}

TEST_F(OrderRoadTest, TheOverseasHistoryOfAWeekAndTheReferenceRatesComeFromTheBrokersHongKongPages)
{
    // 歷史委託 over a week asks the broker's history page with both dates and lists its orders.
    BrokerReply history;
    history.body = "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='2024/03/12 14:05:09'><Data>"
                   "<Row OID='20240306H00007' AID='98010001234' CID='1' CreateTime='2024/03/06 10:15:30' "
                   "Creator='WEB' SID='' TDate='20240306' TT='7' OT='0' Session='1' BS='S' StockID='00005.HK' "
                   "Qoriginal='2000' Price='62.5' PriceType='0' OrderNo='H0007' Qcurrent='2000' Qnext='2000' "
                   "Qmatched='2000' DeliverTime='' HostSendTime='' ConfirmTime='' Code='0000' State='50' "
                   "CodeMsg='' Source='WEB' Currency='HKD' StateMsg='全部成交'/></Data></Result>";
    ASSERT_TRUE(m_peer.Queue("eHKQueryHisOrder", history));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewTLRBookAuth* pView = new CViewTLRBookAuth;   // deleted with its window
    pView->SetViewData(0);
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame, 0xE901));
    pView->SendMessage(WM_INITIALUPDATE);
    // The automatic query of today is dropped; the week is asked for.
    MSG msg;
    while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240305));
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, 20240312));
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    BrokerPeerRecord query;
    ASSERT_TRUE(FindHKRequest("eHKQueryHisOrder", query));
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    EXPECT_EQ("20240305", query.Value("p1"));
    EXPECT_EQ("20240312", query.Value("p2"));
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    const COrder* pOrder = ((CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(0))->GetOrder();
    ASSERT_NE(nullptr, pOrder);
    EXPECT_STREQ("H0007", pOrder->strOrderNo);
    EXPECT_STREQ("00005.HK", pOrder->strSymbolID);
    EXPECT_EQ('S', pOrder->cSide);
    EXPECT_EQ(2000, pOrder->nFilledVolume);
    CString strTime;
    pView->GetTimeLabel().GetWindowText(strTime);
    EXPECT_STREQ("查詢時間 [2024/03/12 14:05:09]", strTime);

    // 參考匯率 lists the broker's rates.
    CViewTLRRate* pRates = new CViewTLRRate;   // deleted with its window
    pRates->SetViewData(0);
    ASSERT_TRUE(pRates->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame, 0xE902));
    pRates->SendMessage(WM_INITIALUPDATE);
    while (::PeekMessage(&msg, pRates->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ::DispatchMessage(&msg);
    ASSERT_TRUE(m_peer.FindRequest("eHKCurrencyRate", query));
    CXTPReportRecords* pRecords = pRates->GetGrid()->GetRecords();
    ASSERT_EQ(3, pRecords->GetCount());
    EXPECT_STREQ("美元", pRecords->GetAt(0)->GetItem(0)->GetCaption(NULL));
    EXPECT_STREQ("7.8000", pRecords->GetAt(0)->GetItem(1)->GetCaption(NULL));
    EXPECT_STREQ("日圓", pRecords->GetAt(2)->GetItem(0)->GetCaption(NULL));
    EXPECT_STREQ("0.0530", pRecords->GetAt(2)->GetItem(1)->GetCaption(NULL));
}

TEST_F(OrderRoadTest, AnOverseasOrderPlacedAtTheBrokerIsListedFilledAndCancelledInTheOverseasViews)
{
    // An overseas order goes to the broker's Hong Kong order page and comes back with its number.
    COrder order;
    SetOrder(order, "00700.HK", 'B', 1000, "320.4");
    order.nDealKind = KR_DEAL_OVERSEA;
    order.strCurrencyID = "HKD";
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    EXPECT_EQ(1, order.nResult) << (LPCSTR)order.strResultText;
    ASSERT_STREQ("H0001", order.strOrderNo);
    BrokerPeerRecord placed;
    ASSERT_TRUE(FindHKRequest("eHKOrder", placed));
    EXPECT_EQ(kOrderRoadAccount, placed.Value("u0"));
    EXPECT_EQ("00700", placed.Value("p2"));
    EXPECT_EQ("B", placed.Value("p3"));
    EXPECT_EQ("1000", placed.Value("p4"));
    EXPECT_EQ("HKD", placed.Value("p5"));
    EXPECT_EQ("320.400000", placed.Value("p7"));
    EXPECT_FALSE(m_peer.FindRequest("eOrder", placed));
    // The exchange fills 400 and then 100 of it.
    const std::string strFill = "u0=" + std::string(kOrderRoadAccount) + "&order=H0001";
    ASSERT_EQ("ok", m_peer.Control("hkfill", strFill + "&qty=400&price=320.2"));
    ASSERT_EQ("ok", m_peer.Control("hkfill", strFill + "&qty=100&price=320.4"));

    // 委託查詢 and 成交回報 of the overseas group list the broker's order and its fills.
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewTLRQuery* pQuery = NewAccountView<CViewTLRQuery>(0xE901);
    CViewTLRMatch* pMatch = NewAccountView<CViewTLRMatch>(0xE902);
    ASSERT_TRUE(pQuery != nullptr && pMatch != nullptr);
    UpdateAndQuery(pQuery);
    UpdateAndQuery(pMatch);
    CXTPReportRecords* pOrders = pQuery->GetGrid()->GetRecords();
    ASSERT_EQ(1, pOrders->GetCount());
    const COrder* pListed = ((CStockTradeRec*)pOrders->GetAt(0))->GetOrder();
    ASSERT_NE(nullptr, pListed);
    EXPECT_STREQ("H0001", pListed->strOrderNo);
    EXPECT_STREQ("00700.HK", pListed->strSymbolID);
    EXPECT_EQ('B', pListed->cSide);
    EXPECT_EQ(1000, pListed->nVolume);
    EXPECT_EQ(500, pListed->nFilledVolume);
    EXPECT_EQ(0, pListed->nCancelledVolume);
    EXPECT_DOUBLE_EQ(320.24, pListed->dAvgPrice);
    EXPECT_STREQ("HKD", pListed->strCurrencyID);
    EXPECT_EQ(ORDER_ACT_CANCEL | ORDER_ACT_CHANGEQTY, pListed->nActionFlags);
    CXTPReportRecords* pFills = pMatch->GetGrid()->GetRecords();
    ASSERT_EQ(2, pFills->GetCount());
    const COrder* pFirst = ((CStockTradeRec*)pFills->GetAt(0))->GetOrder();
    const COrder* pLater = ((CStockTradeRec*)pFills->GetAt(1))->GetOrder();
    EXPECT_STREQ("H0001", pFirst->strOrderNo);
    EXPECT_EQ(400, pFirst->nFilledVolume);
    EXPECT_DOUBLE_EQ(320.2, pFirst->dFillPrice);
    EXPECT_EQ(100, pLater->nFilledVolume);
    EXPECT_DOUBLE_EQ(32040.0, pLater->dFillAmount);
    // The order's fees (102.46 and 25.63) on its latest fill, and in the currency's summary.
    EXPECT_DOUBLE_EQ(128.09, pLater->dTradeFee);
    ASSERT_EQ(1u, pMatch->GetSummary().GetLines().size());
    EXPECT_DOUBLE_EQ(128080.0 + 32040.0, pMatch->GetSummary().GetLines()[0].dBuy);
    EXPECT_DOUBLE_EQ(128.09, pMatch->GetSummary().GetLines()[0].dFee);

    // The ticked order's cancel reaches the batch-cancel page with its number; the new query
    // shows the broker's state: what was left cancelled, nothing more to do.
    CancelAllTicked(pQuery, "H0001");
    RunQueries(pQuery);
    ASSERT_EQ(1, pOrders->GetCount());
    pListed = ((CStockTradeRec*)pOrders->GetAt(0))->GetOrder();
    EXPECT_EQ(500, pListed->nFilledVolume);
    EXPECT_EQ(500, pListed->nCancelledVolume);
    EXPECT_EQ(0, pListed->nActionFlags);
    EXPECT_STREQ("已刪除", pListed->strStatusText);
    std::vector<std::string> pages;
    for (const BrokerPeerRecord& request : m_peer.Requests())
        pages.push_back(request.Page());
    EXPECT_EQ(2, std::count(pages.begin(), pages.end(), std::string("eHKQueryOrder")));
    EXPECT_EQ(1, std::count(pages.begin(), pages.end(), std::string("eHKMultiCancelOrder")));
}

TEST_F(OrderRoadTest, TheOverseasHoldingsListTheBrokersPositionsAndASaleFromThemReachesTheBroker)
{
    // The broker's Hong Kong positions of the account: 1,000 00700.HK and 10 AAPL.US held since
    // yesterday; the quote pool carries 00700.HK at 320.40.
    const std::string strAccount = std::string("u0=") + kOrderRoadAccount;
    ASSERT_EQ("ok", m_peer.Control("hkholding", strAccount + "&stock=00700.HK&qty=1000"));
    ASSERT_EQ("ok", m_peer.Control("hkholding", strAccount + "&stock=AAPL.US&qty=10&currency=USD"));
    SetPrice("00700.HK", 32040);
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");

    // 即時庫存 asks the broker's position page through the gateway and lists the positions with
    // the pool's price and the value of the holding.
    CViewTLRHoldingRT* pView = NewAccountView<CViewTLRHoldingRT>(0xE901);
    ASSERT_NE(nullptr, pView);
    UpdateAndQuery(pView);
    BrokerPeerRecord query;
    ASSERT_TRUE(FindHKRequest("eHKRtPosition", query));
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    EXPECT_EQ(8u, query.Value("p0").size()) << query.Value("p0");
    ASSERT_EQ(2, pView->GetGrid()->GetRecords()->GetCount());
    const COrder* pHeld = RowOrder(pView, 0);
    EXPECT_STREQ("00700.HK", pHeld->strSymbolID);
    EXPECT_EQ(1000, pHeld->nHoldYesterday);
    EXPECT_STREQ("HKD", pHeld->strCurrencyID);
    CStockTradeRec* pRow = (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(0);
    EXPECT_STREQ("320.40", pRow->GetItem(3)->GetCaption(NULL));
    EXPECT_STREQ("320,400.00", pRow->GetItem(10)->GetCaption(NULL));
    EXPECT_STREQ("AAPL.US", RowOrder(pView, 1)->strSymbolID);
    EXPECT_STREQ("USD", RowOrder(pView, 1)->strCurrencyID);
    // A total per currency; the pool carries no price of AAPL.US.
    ASSERT_EQ(2, pView->GetCurrencyTotals().GetCount());
    EXPECT_DOUBLE_EQ(320400.0, pView->GetCurrencyTotals().GetTotal(0));
    EXPECT_DOUBLE_EQ(0.0, pView->GetCurrencyTotals().GetTotal(1));

    // 庫存下單: the held 1,000 sold at the pool's price from the row's button reach the broker's
    // Hong Kong order page; the view then asks again and nothing is left to sell.
    CViewTLRHoldingSell* pSell = NewAccountView<CViewTLRHoldingSell>(0xE902);
    ASSERT_NE(nullptr, pSell);
    UpdateAndQuery(pSell);
    ASSERT_EQ(2, pSell->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(1000, RowOrder(pSell, 0)->nVolume);
    // The service's information answers; its configuration allows no market orders.
    ITSServiceInfo* pInfo = NULL;
    ASSERT_TRUE(m_pTS->GetServiceInfo(&pInfo));
    int nMarketOrder = -1;
    EXPECT_TRUE(pInfo->GetMarketOrder(&nMarketOrder));
    EXPECT_EQ(0, nMarketOrder);
    pInfo->Release();
    EXPECT_EQ(1, NotifyGridCell(pSell, 0, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
    BrokerPeerRecord placed;
    ASSERT_TRUE(FindHKRequest("eHKOrder", placed));
    EXPECT_EQ(kOrderRoadAccount, placed.Value("u0"));
    EXPECT_EQ("00700", placed.Value("p2"));
    EXPECT_EQ("S", placed.Value("p3"));
    EXPECT_EQ("1000", placed.Value("p4"));
    EXPECT_EQ("HKD", placed.Value("p5"));
    EXPECT_EQ("320.400000", placed.Value("p7"));
    const COrder* pSold = RowOrder(pSell, 0);
    EXPECT_EQ(1, pSold->nResult) << (LPCSTR)pSold->strResultText;
    EXPECT_STREQ("H0001", pSold->strOrderNo);
    EXPECT_EQ((DWORD)(ORDER_STATE_SENT | ORDER_STATE_ACCEPTED), pSold->dwState);
    RunQueries(pSell);
    ASSERT_EQ(2, pSell->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(1000, RowOrder(pSell, 0)->nTodaySellOrders);
    EXPECT_EQ(0, RowOrder(pSell, 0)->nVolume);
    EXPECT_FALSE(pSell->GetGrid()->GetRecords()->GetAt(0)->GetItem(0)->IsEditable());
    std::vector<std::string> pages;
    for (const BrokerPeerRecord& request : m_peer.Requests())
        pages.push_back(request.Page());
    EXPECT_EQ(3, std::count(pages.begin(), pages.end(), std::string("eHKRtPosition")));
    EXPECT_EQ(1, std::count(pages.begin(), pages.end(), std::string("eHKOrder")));
}

TEST_F(OrderRoadTest, ThePendingBalanceIsShownAfterItsPollAndAWithdrawalIsAppliedAndListed)
{
    // The balance is pending at first and completes on the second poll; a purchase and a sale
    // filled today are in transit to their settlement two trading days on.
    const std::string strAccount = "u0=" + std::string(kOrderRoadAccount);
    ASSERT_EQ("ok", m_peer.Control("hkbalance", strAccount + "&polls=2"));
    ASSERT_EQ("H0001", m_peer.Control("hkorder", strAccount + "&stock=00700&side=B&qty=100&price=320"));
    ASSERT_EQ("ok", m_peer.Control("hkfill", strAccount + "&order=H0001&qty=100&price=320"));
    ASSERT_EQ("H0002", m_peer.Control("hkorder", strAccount + "&stock=00005&side=S&qty=400&price=60"));
    ASSERT_EQ("ok", m_peer.Control("hkfill", strAccount + "&order=H0002&qty=400&price=60"));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CViewTLRMoney* pMoney = NewAccountView<CViewTLRMoney>(0xE901);
    ASSERT_NE(nullptr, pMoney);
    UpdateAndQuery(pMoney);
    ASSERT_EQ(1, pMoney->GetList(0).GetItemCount());
    EXPECT_EQ("100,000.00", std::string((LPCSTR)pMoney->GetList(0).GetItemText(0, 2)));
    EXPECT_EQ("100,000.00", std::string((LPCSTR)pMoney->GetList(1).GetItemText(0, 2)));
    // What the two fills bring and take at T+2: the sale's amount less its fee and charges, the
    // purchase's with them.
    ASSERT_EQ(1, pMoney->GetList(2).GetItemCount());
    EXPECT_EQ("T+2", std::string((LPCSTR)pMoney->GetList(2).GetItemText(0, 1)));
    EXPECT_EQ("-8,109.48", std::string((LPCSTR)pMoney->GetList(2).GetItemText(0, 3)));
    std::vector<std::string> pages;
    for (const BrokerPeerRecord& r : m_peer.Requests())
        if (r.Page().find("eHKBankBalance") == 0)
            pages.push_back(r.Page());
    EXPECT_EQ((std::vector<std::string>{"eHKBankBalance", "eHKBankBalance2", "eHKBankBalance2"}), pages);

    CCurrencyInfo hkd;
    hkd.m_strCode = "HKD";
    hkd.m_strName = "港幣";
    DealMgr.GetTradeService(0)->m_currencies.Add(hkd);
    CViewHKInOutApply* pApply = NewAccountView<CViewHKInOutApply>(0xE902);
    ASSERT_NE(nullptr, pApply);
    UpdateAndQuery(pApply);
    EXPECT_EQ(0, pApply->GetGrid()->GetRecords()->GetCount());
    pApply->GetAmountEdit().SetWindowText("100");
    ovSetMessageAnswer(IDYES);
    pApply->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WITHDRAW_APPLY, BN_CLICKED), 0);
    ovSetMessageAnswer(0);
    BrokerPeerRecord applied;
    ASSERT_TRUE(m_peer.FindRequest("eHKWithdraw", applied));
    EXPECT_EQ(kOrderRoadAccount, applied.Value("u0"));
    EXPECT_EQ("100.00", applied.Value("p0"));
    EXPECT_EQ("HKD", applied.Value("p1"));
    // The posted query lists the application with its cancel button.
    RunQueries(pApply);
    CXTPReportRecords* pRecords = pApply->GetGrid()->GetRecords();
    ASSERT_EQ(1, pRecords->GetCount());
    CStockTradeRec* pRow = (CStockTradeRec*)pRecords->GetAt(0);
    EXPECT_EQ("100.00", std::string((LPCSTR)pRow->GetItem(2)->GetCaption(NULL)));
    EXPECT_EQ("港幣", std::string((LPCSTR)pRow->GetItem(3)->GetCaption(NULL)));
    EXPECT_EQ(1, DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(5))->GetButtonCount());
}

// 期權成交回報 (all kinds) and 期權委託查詢 list the futures account's order and fills as the broker's
// futures pages give them, asked through the gateway with the product type.
TEST_F(OrderRoadTest, TheFuturesOrdersAndFillsComeFromTheBrokersFuturesPages)
{
    const std::string account = std::string("u0=") + kOrderRoadAccount;
    ASSERT_EQ("F0001", m_peer.Control("tfxorder", account + "&product=0&commodity=TXFL6&side=S&qty=3&price=23000"));
    ASSERT_EQ("ok", m_peer.Control("tfxfill", account + "&order=F0001&qty=2&price=23010"));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");

    CViewMatch* pFills = NewAccountView<CViewMatch>(0xE901, 7);
    ASSERT_NE(nullptr, pFills);
    UpdateAndQuery(pFills);
    BrokerPeerRecord query;
    ASSERT_TRUE(m_peer.FindRequest("efMatch", query));
    EXPECT_TRUE(query.FormOk()) << query.Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    EXPECT_EQ("", query.Value("p0"));   // every product type
    CXTListCtrl& fills = pFills->GetList();
    ASSERT_EQ(1, fills.GetItemCount());
    EXPECT_STREQ("賣出", fills.GetItemText(0, 2));
    EXPECT_NE(-1, fills.GetItemText(0, 3).Find("TXFL6")) << (LPCSTR)fills.GetItemText(0, 3);
    EXPECT_STREQ("2", fills.GetItemText(0, 4));
    EXPECT_STREQ("23010", fills.GetItemText(0, 5));
    EXPECT_STREQ("F0001", fills.GetItemText(0, 9));
    const COrder* pFill = (const COrder*)fills.GetItemData(0);
    ASSERT_NE(nullptr, pFill);
    EXPECT_EQ(KR_DEAL_FUTURES, pFill->nDealKind);

    CViewQuery* pOrders = NewAccountView<CViewQuery>(0xE902, 7);
    ASSERT_NE(nullptr, pOrders);
    UpdateAndQuery(pOrders);
    ASSERT_TRUE(m_peer.FindRequest("efQueryOrder", query));
    EXPECT_TRUE(query.FormOk()) << query.Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    ASSERT_EQ(1, pOrders->GetGrid()->GetRecords()->GetCount());
    const COrder* pOrder = RowOrder(pOrders, 0);
    ASSERT_NE(nullptr, pOrder);
    EXPECT_STREQ("F0001", pOrder->strOrderNo);
    EXPECT_EQ('S', pOrder->cSide);
    EXPECT_EQ(3, pOrder->nVolume);
    EXPECT_EQ(2, pOrder->nFilledVolume);
}

// A user with a securities account and a futures account: the futures views (期權委託查詢,
// 期權成交回報) list the futures account alone and ask the broker's futures pages for it; the
// securities views still list the securities account first.
TEST_F(OrderRoadTest, TheFuturesViewsListTheFuturesAccountAndAskForIt)
{
    const char* const pszFutures = "98017001234";
    KRP_ACCOUNT accounts[2] = {};
    accounts[0].nKind = 1;
    KRSetText(accounts[0].szAccountID, kOrderRoadAccount);
    KRSetText(accounts[0].szSession, "S0001");
    accounts[1].nKind = 2;
    KRSetText(accounts[1].szAccountID, pszFutures);
    KRSetText(accounts[1].szSession, "S0001");
    ASSERT_TRUE(m_pTS->SetAccounts(accounts, 2));
    CTradeServiceOvt* pService = DealMgr.GetTradeService(0);
    pService->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "")->m_nKind = 1;
    pService->AddAccountInfo(pszFutures, pszFutures, "")->m_nKind = 2;
    const std::string futures = std::string("u0=") + pszFutures;
    ASSERT_EQ("F0001", m_peer.Control("tfxorder", futures + "&product=0&commodity=TXFL6&side=B&qty=2&price=23000"));
    ASSERT_EQ("ok", m_peer.Control("tfxfill", futures + "&order=F0001&qty=1&price=23005"));

    CViewQuery* pOrders = NewAccountView<CViewQuery>(0xE902, 7);
    ASSERT_NE(nullptr, pOrders);
    UpdateAndQuery(pOrders);
    CComboBox* pList = pOrders->GetAccountCombo();
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(1, pList->GetCount());
    EXPECT_STREQ(pszFutures, pOrders->GetSelectedAccount()->m_strID);
    BrokerPeerRecord query;
    ASSERT_TRUE(m_peer.FindRequest("efQueryOrder", query));
    EXPECT_EQ(pszFutures, query.Value("u0"));
    ASSERT_EQ(1, pOrders->GetGrid()->GetRecords()->GetCount());
    EXPECT_STREQ("F0001", RowOrder(pOrders, 0)->strOrderNo);

    CViewMatch* pFills = NewAccountView<CViewMatch>(0xE903, 7);
    ASSERT_NE(nullptr, pFills);
    UpdateAndQuery(pFills);
    ASSERT_EQ(1, pFills->GetAccountCombo()->GetCount());
    ASSERT_TRUE(m_peer.FindRequest("efMatch", query));
    EXPECT_EQ(pszFutures, query.Value("u0"));
    EXPECT_EQ(1, pFills->GetList().GetItemCount());

    // The securities order query lists both, the securities account first.
    CViewQuery* pStock = NewAccountView<CViewQuery>(0xE904, 0);
    ASSERT_NE(nullptr, pStock);
    pStock->SendMessage(WM_INITIALUPDATE);
    ASSERT_EQ(2, pStock->GetAccountCombo()->GetCount());
    EXPECT_STREQ(kOrderRoadAccount, pStock->GetSelectedAccount()->m_strID);
    RunQueries(pStock);
}

// 期權委託查詢's grid shows each of the broker's order fields under its own column: the order's
// date and time apart, then the number, side, product, quantity, price, open/close, condition,
// cancelled and filled quantities and the status.
TEST_F(OrderRoadTest, TheFuturesOrderGridShowsEachFieldUnderItsColumn)
{
    const std::string account = std::string("u0=") + kOrderRoadAccount;
    ASSERT_EQ("F0001", m_peer.Control("tfxorder", account + "&product=0&commodity=TXFL6&side=S&qty=3&price=23000"));
    ASSERT_EQ("ok", m_peer.Control("tfxfill", account + "&order=F0001&qty=2&price=23010"));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");

    CViewQuery* pOrders = NewAccountView<CViewQuery>(0xE902, 7);
    ASSERT_NE(nullptr, pOrders);
    UpdateAndQuery(pOrders);
    ASSERT_EQ(1, pOrders->GetGrid()->GetRecords()->GetCount());
    CXTPReportRecord* pRow = pOrders->GetGrid()->GetRecords()->GetAt(0);
    const COrder* pOrder = RowOrder(pOrders, 0);
    ASSERT_NE(nullptr, pOrder);
    ASSERT_NE(0, (int)pOrder->tOrder);
    char szDate[16], szTime[16];
    const time_t tOrder = pOrder->tOrder;
    strftime(szDate, sizeof(szDate), "%Y/%m/%d", localtime(&tOrder));
    strftime(szTime, sizeof(szTime), "%H:%M:%S", localtime(&tOrder));
    CString strOpen;
    if (pOrder->nOpenClose >= 0 && pOrder->nOpenClose <= 2)
        strOpen.LoadString(37276 + pOrder->nOpenClose);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"委託日期", szDate}, {"委託時間", szTime},  {"委託書號", "F0001"}, {"買賣別", "賣出"},
        {"原委託口數", "3"},  {"價位", "23000.000"}, {"倉別", (LPCSTR)strOpen},      {"委託條件", "ROD"},
        {"取消口數", "0"},    {"成交口數", "2"},     {"狀態", (LPCSTR)pOrder->strStatusText}};
    CXTPReportColumns* pColumns = pOrders->GetGrid()->GetColumns();
    ASSERT_EQ(14, pColumns->GetCount());
    EXPECT_EQ(pColumns->GetCount(), pRow->GetItemCount());
    for (const auto& cell : expected)
    {
        SCOPED_TRACE(cell.first);
        CXTPReportColumn* pColumn = nullptr;
        for (int i = 0; i < pColumns->GetCount() && pColumn == nullptr; ++i)
            if (pColumns->GetAt(i)->GetCaption() == cell.first.c_str())
                pColumn = pColumns->GetAt(i);
        ASSERT_NE(nullptr, pColumn);
        CXTPReportRecordItem* pItem = pRow->GetItem(pColumn->GetItemIndex());
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(cell.second, std::string((LPCSTR)pItem->GetCaption(pColumn)));
    }
    CXTPReportColumn* pProduct = pColumns->Find(6);
    ASSERT_NE(nullptr, pProduct);
    EXPECT_STREQ("商品名稱", pProduct->GetCaption());
    EXPECT_NE(-1, pRow->GetItem(6)->GetCaption(pProduct).Find("TXFL6"));
    EXPECT_FALSE(pOrder->strStatusText.IsEmpty());
}

// 證券對帳單 of a date range lists the account's fills as the broker's statement page gives them,
// and 即時庫存 the real-time positions of the broker's position page.
TEST_F(OrderRoadTest, TheStatementAndTheRealTimeHoldingsComeFromTheBrokersStatementPages)
{
    COrder order;
    SetOrder(order, "2330.TW", 'B', 3000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    ASSERT_STREQ("A0001", order.strOrderNo);
    const std::string account = std::string("u0=") + kOrderRoadAccount;
    ASSERT_EQ("ok", m_peer.Control("fill", account + "&order=A0001&qty=2000&price=1079.5"));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");

    CViewBookStock* pBook = NewAccountView<CViewBookStock>(0xE901);
    ASSERT_NE(nullptr, pBook);
    pBook->SendMessage(WM_INITIALUPDATE);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const int nToday = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    ASSERT_TRUE(pBook->SetDate(IDC_BOOK_FROM, nToday));
    ASSERT_TRUE(pBook->SetDate(IDC_BOOK_TO, nToday));
    pBook->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    RunQueries(pBook);
    BrokerPeerRecord query;
    ASSERT_TRUE(m_peer.FindRequest("eTrans", query));
    EXPECT_TRUE(query.FormOk()) << query.Get("form_error");
    EXPECT_EQ(std::to_string(nToday), query.Value("p0"));
    EXPECT_EQ(std::to_string(nToday), query.Value("p1"));
    CXTListCtrl& book = pBook->GetList();
    ASSERT_EQ(1, book.GetItemCount());
    EXPECT_NE(-1, book.GetItemText(0, 2).Find("2330")) << (LPCSTR)book.GetItemText(0, 2);
    const COrder* pLine = (const COrder*)book.GetItemData(0);
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ('B', pLine->cSide);
    EXPECT_EQ(2000, pLine->nVolume);
    EXPECT_DOUBLE_EQ(2159000.0, pLine->dFillAmount);
    EXPECT_DOUBLE_EQ(3076.0, pLine->dTradeFee);
    EXPECT_EQ(-2162076, pLine->nBookFigures[6]);
    EXPECT_STREQ("2,162,076", pBook->GetTotals().GetCellText(0, 1));

    // The login service's trading date, as the logged-in program has it.
    CViewHolding::SetTDateSource([](const char*, TDateType, OVS_TDATE* pDate) -> int {
        pDate->tdate = (INT32)time(NULL);
        return 1;
    });
    CViewHolding* pHolding = NewAccountView<CViewHolding>(0xE902);
    ASSERT_NE(nullptr, pHolding);
    UpdateAndQuery(pHolding);
    CViewHolding::SetTDateSource(NULL);
    ASSERT_TRUE(m_peer.FindRequest("eRtPosition", query));
    EXPECT_TRUE(query.FormOk()) << query.Get("form_error");
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    ASSERT_EQ(1, pHolding->GetGrid()->GetRecords()->GetCount());
}

TEST_F(OrderRoadTest, TheHongKongBalanceListsTheBrokersBalanceByKindWithTheBankAccounts)
{
    // The peer's balance of the account: 100,000.00 at the bank and for orders, a purchase filled
    // today in transit to its settlement two trading days on; its bank accounts.
    const std::string strAccount = "u0=" + std::string(kOrderRoadAccount);
    ASSERT_EQ("H0001", m_peer.Control("hkorder", strAccount + "&stock=00700&side=B&qty=100&price=320"));
    ASSERT_EQ("ok", m_peer.Control("hkfill", strAccount + "&order=H0001&qty=100&price=320"));
    CTradeServiceOvt* pService = DealMgr.GetTradeService(0);
    pService->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    CCurrencyInfo hkd;
    hkd.m_strCode = "HKD";
    hkd.m_strName = "港幣";
    pService->m_currencies.Add(hkd);
    CMarketInfo market;
    market.m_strCode = "HK";
    market.m_strId = "HK";
    market.m_strName = "香港";
    pService->m_marketInfos.Add(market);
    CViewHKMoney* pMoney = NewAccountView<CViewHKMoney>(0xE901);
    ASSERT_NE(nullptr, pMoney);
    UpdateAndQuery(pMoney);
    for (const char* pszPage : {"eHKBankID", "eHKBankBalance"})
    {
        BrokerPeerRecord query;
        ASSERT_TRUE(FindHKRequest(pszPage, query));
        EXPECT_EQ(kOrderRoadAccount, query.Value("u0")) << pszPage;
    }
    typedef std::vector<std::string> Row;
    auto rows = [](CListCtrl& list) {
        std::vector<Row> all;
        for (int i = 0; i < list.GetItemCount(); ++i)
        {
            Row row;
            for (int n = 0; n < list.GetHeaderCtrl()->GetItemCount(); ++n)
                row.push_back((LPCSTR)list.GetItemText(i, n));
            all.push_back(row);
        }
        return all;
    };
    EXPECT_EQ((std::vector<Row>{{kOrderRoadAccount, "港幣", "100,000.00"}}), rows(pMoney->GetList(0)));
    EXPECT_EQ((std::vector<Row>{{kOrderRoadAccount, "港幣", "100,000.00"}}), rows(pMoney->GetList(1)));
    EXPECT_EQ((std::vector<Row>{{"T-2", "香港", "港幣", "-32,062.27"}}), rows(pMoney->GetList(2)));
    CString strText;
    pMoney->GetSettleAccount().GetWindowText(strText);
    EXPECT_STREQ("中國銀行012-888-0001", strText);
    pMoney->GetOwnAccount().GetWindowText(strText);
    EXPECT_STREQ((std::string("恒生銀行024-") + kOrderRoadAccount).c_str(), strText);

    // The overseas balance view of the same answer lists the currency once.
    CViewTLRMoney* pOverseas = NewAccountView<CViewTLRMoney>(0xE902);
    ASSERT_NE(nullptr, pOverseas);
    UpdateAndQuery(pOverseas);
    EXPECT_EQ((std::vector<Row>{{kOrderRoadAccount, "港幣", "100,000.00"}}), rows(pOverseas->GetList(0)));
    EXPECT_EQ(1, pOverseas->GetList(1).GetItemCount());
    EXPECT_EQ((std::vector<Row>{{kOrderRoadAccount, "T+2", "港幣", "-32,062.27"}}), rows(pOverseas->GetList(2)));
}

TEST_F(OrderRoadTest, AnOverseasFillIsInTheFillHistoryAndTheStatementAndAWithdrawalIsCancelledAndInItsHistory)
{
    // A buy of 1,000 00700.HK at the broker, 400 of it filled at 320.20.
    COrder order;
    SetOrder(order, "00700.HK", 'B', 1000, "320.4");
    order.nDealKind = KR_DEAL_OVERSEA;
    order.strCurrencyID = "HKD";
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    ASSERT_STREQ("H0001", order.strOrderNo);
    ASSERT_EQ("ok", m_peer.Control("hkfill", "u0=" + std::string(kOrderRoadAccount) + "&order=H0001&qty=400&price=320.2"));
    DealMgr.GetTradeService(0)->AddAccountInfo(kOrderRoadAccount, kOrderRoadAccount, "");
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const int nToday = now.wYear * 10000 + now.wMonth * 100 + now.wDay;

    // 歷史成交 of today asks the broker's historical fill page with the dates.
    CViewTLRBookMatch* pFills = NewAccountView<CViewTLRBookMatch>(0xE901);
    ASSERT_NE(nullptr, pFills);
    pFills->SendMessage(WM_INITIALUPDATE);
    MSG msg;
    while (::PeekMessage(&msg, pFills->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    ASSERT_TRUE(ViewSetPickerDate(pFills, IDC_HISTORY_FROM, nToday));
    ASSERT_TRUE(ViewSetPickerDate(pFills, IDC_HISTORY_TO, nToday));
    pFills->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    BrokerPeerRecord query;
    ASSERT_TRUE(FindHKRequest("eHKHisMatch", query));
    EXPECT_EQ(std::to_string(nToday), query.Value("p1"));
    EXPECT_EQ(std::to_string(nToday), query.Value("p2"));
    ASSERT_EQ(1, pFills->GetGrid()->GetRecords()->GetCount());
    const COrder* pFill = RowOrder(pFills, 0);
    EXPECT_STREQ("00700.HK", pFill->strSymbolID);
    EXPECT_EQ('B', pFill->cSide);
    EXPECT_EQ(400, pFill->nFilledVolume);
    EXPECT_DOUBLE_EQ(128080.0, pFill->dFillAmount);

    // 買賣報告書 of today asks the broker's statement page and lists the fill with its fee.
    CViewTLRBook* pBook = NewAccountView<CViewTLRBook>(0xE902);
    ASSERT_NE(nullptr, pBook);
    pBook->SendMessage(WM_INITIALUPDATE);
    while (::PeekMessage(&msg, pBook->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    ASSERT_TRUE(ViewSetPickerDate(pBook, IDC_HISTORY_FROM, nToday));
    pBook->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    ASSERT_TRUE(FindHKRequest("eHKTrans", query));
    EXPECT_EQ(std::to_string(nToday), query.Value("p0"));
    EXPECT_EQ(std::to_string(nToday), query.Value("p1"));
    // The fill's line, then the currency's total line.
    ASSERT_EQ(2, pBook->GetGrid()->GetRecords()->GetCount());
    const COrder* pLine = RowOrder(pBook, 0);
    EXPECT_STREQ("00700.HK", pLine->strSymbolID);
    EXPECT_EQ(400, pLine->nVolume);
    EXPECT_DOUBLE_EQ(128080.0, pLine->dFillAmount);
    EXPECT_STREQ("HKD", pLine->strCurrencyID);

    // A withdrawal applied, then cancelled from its row's button; the history of today lists it
    // cancelled.
    CCurrencyInfo hkd;
    hkd.m_strCode = "HKD";
    hkd.m_strName = "港幣";
    DealMgr.GetTradeService(0)->m_currencies.Add(hkd);
    CViewHKInOutApply* pApply = NewAccountView<CViewHKInOutApply>(0xE903);
    ASSERT_NE(nullptr, pApply);
    UpdateAndQuery(pApply);
    pApply->GetAmountEdit().SetWindowText("2500");
    ovSetMessageAnswer(IDYES);
    pApply->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WITHDRAW_APPLY, BN_CLICKED), 0);
    RunQueries(pApply);
    ASSERT_EQ(1, pApply->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(1, NotifyGridCell(pApply, 0, OVT_NM_BUTTONCLICK, 5, ID_ROW_WITHDRAW_CANCEL));
    ovSetMessageAnswer(0);
    ovClearMessageLog();
    BrokerPeerRecord cancel;
    ASSERT_TRUE(FindHKRequest("eHKWithdrawCancel", cancel));
    EXPECT_EQ("1", cancel.Value("p0"));
    EXPECT_EQ("HKD", cancel.Value("p1"));
    RunQueries(pApply);
    ASSERT_EQ(1, pApply->GetGrid()->GetRecords()->GetCount());
    EXPECT_STREQ("已取消", RowOrder(pApply, 0)->strStatusText);

    CViewHKInOutQuery* pHistory = NewAccountView<CViewHKInOutQuery>(0xE904);
    ASSERT_NE(nullptr, pHistory);
    pHistory->SendMessage(WM_INITIALUPDATE);
    while (::PeekMessage(&msg, pHistory->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    ASSERT_TRUE(ViewSetPickerDate(pHistory, IDC_HISTORY_FROM, nToday));
    ASSERT_TRUE(ViewSetPickerDate(pHistory, IDC_HISTORY_TO, nToday));
    pHistory->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    ASSERT_TRUE(FindHKRequest("eHKQueryHisWithdraw", query));
    EXPECT_EQ(std::to_string(nToday), query.Value("p0"));
    CListCtrl& list = pHistory->GetList();
    ASSERT_EQ(1, list.GetItemCount());
    EXPECT_EQ(kOrderRoadAccount, std::string((LPCSTR)list.GetItemText(0, 1)));
    EXPECT_EQ("2,500.00", std::string((LPCSTR)list.GetItemText(0, 2)));
    EXPECT_EQ("港幣", std::string((LPCSTR)list.GetItemText(0, 3)));
    EXPECT_EQ("已取消", std::string((LPCSTR)list.GetItemText(0, 4)));
}

TEST_F(OrderRoadTest, TheQuickQueryPanelsOverseasOrdersComeFromTheBrokersMergedOrderPage)
{
    // A working overseas order and, while the session is closed, a reserved one at the broker.
    for (bool bOpen : {true, false})
    {
        ASSERT_TRUE(m_peer.SetSessionOpen(bOpen));
        COrder order;
        SetOrder(order, bOpen ? "00700.HK" : "00005.HK", 'B', 1000, "320.4");
        order.nDealKind = KR_DEAL_OVERSEA;
        order.strCurrencyID = "HKD";
        CArray<COrder*, COrder*> orders;
        orders.Add(&order);
        BOOL bShowQuery = FALSE;
        ASSERT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, m_pFrame));
    }
    ASSERT_TRUE(m_peer.SetSessionOpen(true));

    // The panel's overseas list asks the broker's merged order page through the gateway.
    CQuoteDataMgr quotes;
    ASSERT_TRUE(quotes.Create(m_pFrame, 1001));
    CQuoteDataMgr* pOldQuotes = SwapQuoteDataMgr(&quotes);
    std::unique_ptr<CQuickQueryDlg> pDlg(new CQuickQueryDlg(&DealMgr));
    ASSERT_TRUE(pDlg->CreatePanel(m_pFrame));
    CQuickQueryCtrl* pCtrl = pDlg->GetCtrl();
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetMarketMode(IDC_QQ_OVERSEAS);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QQ_QUERY, BN_CLICKED), 0);
    // The answer comes on the request's thread; its rows when the panel takes it.
    CXTPReportRecords* pRecords = pCtrl->GetOrderGrid().GetRecords();
    EXPECT_TRUE(PumpUntil([&] { return !pCtrl->IsQueryRunning() && pRecords->GetCount() >= 2; }, 60000))
        << pRecords->GetCount();
    BrokerPeerRecord query;
    EXPECT_TRUE(FindHKRequest("eHKMergeQueryOrder", query));
    EXPECT_EQ(kOrderRoadAccount, query.Value("u0"));
    std::vector<std::string> listed;
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        const COrder* pOrder = ((CStockTradeRec*)pRecords->GetAt(i))->GetOrder();
        listed.push_back(std::string((LPCSTR)pOrder->strOrderNo) + " " + (LPCSTR)pOrder->strSymbolID + " " +
                         std::to_string(pOrder->nVolume) + " " + std::to_string(pOrder->dwReportFlags));
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ((std::vector<std::string>{"H0001 00700.HK 1000 1", "H0002 00005.HK 1000 2"}), listed);
    pDlg.reset();
    SwapQuoteDataMgr(pOldQuotes);
    quotes.DestroyWindow();
}
