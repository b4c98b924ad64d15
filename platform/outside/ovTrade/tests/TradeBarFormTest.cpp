// The deal manager's order road through a service's trading object, and the trade bar's forms
// that users fill and send.
#include <gtest/gtest.h>

#include <KRProxy2.h>
#include <ovCommon.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window that keeps what the trade bar tells it (message 0x537) and, for a send, gives the
// order an outcome as a view would.
class CTradeFormTestParent : public CWnd
{
public:
    // order is a copy made when the message arrives, so it shows the order as sent. lParam keeps
    // the raw pointer, for checks on which object was passed.
    struct Notice
    {
        WPARAM wParam;
        LPARAM lParam;
        COrder order;
    };
    std::vector<Notice> m_notices;
    // Nonzero accepts a send under the number A0009; 0 refuses it with the text "refused".
    int m_nGiveResult = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x537)
        {
            Notice notice = {wParam, lParam, COrder()};
            // Only code -1 carries an order in lParam. Other codes use the same message with other
            // contents, such as a plain number for -5 or a form for -7, so the cast must stay
            // behind this test.
            if (wParam == (WPARAM)-1 && lParam != 0)
            {
                COrder* pOrder = (COrder*)lParam;
                // Copied before the outcome is written, or the record would mix the view's answer
                // into what was sent.
                notice.order = *pOrder;
                // The outcome goes straight into the sender's own order, which is how the form
                // learns it once the message returns.
                pOrder->nResult = m_nGiveResult;
                pOrder->strOrderNo = m_nGiveResult != 0 ? "A0009" : "";
                pOrder->strResultText = m_nGiveResult != 0 ? "" : "refused";
            }
            m_notices.push_back(notice);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A zeroed account record of kind 1. The session text differs between accounts, so a test can tell
// which account's block went out.
KRP_ACCOUNT TradeFormAccount(const char* pszAccount, const char* pszSession)
{
    KRP_ACCOUNT account = {};
    account.nKind = 1;
    KRSetText(account.szAccountID, pszAccount);
    KRSetText(account.szSession, pszSession);
    return account;
}

class TradeBarFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP, CRect(0, 0, 700, 120), NULL, 0));
        // m_parent becomes the manager's owner and so receives its 0x537 notices.
        ASSERT_TRUE(DealMgr.Init(&m_parent, 0, "", 1));
        // Services left in the shared manager would stand beside TS01, so they are removed first.
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("TS01", "Broker", 1);
        DealMgr.SetActService("TS01");
        m_pTS = new CKRTradeStandIn;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        KRSetText(user.szPassword, "pw1");
        m_pTS->SetLoginInfo(&user);
        const KRP_ACCOUNT accounts[] = {TradeFormAccount("98010001234", "S1"), TradeFormAccount("98010005678", "S2")};
        m_pTS->SetAccounts(accounts, 2);
        // Attached last, when the login and accounts are already in place.
        DealMgr.SetServiceObject("TS01", m_pTS);
    }
    void TearDown() override
    {
        // The manager lets go of the object before the fixture gives up its own reference in the
        // next line.
        DealMgr.SetServiceObject("TS01", NULL);
        m_pTS->Release();
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        // State, date and pause belong to the shared manager and would otherwise carry over into
        // the next test.
        DealMgr.SetTradeConnState(0);
        DealMgr.SetTradeDate(0);
        DealMgr.SetTradingPaused(FALSE);
        // Ended before its owner window is destroyed.
        DealMgr.Term();
        m_parent.DestroyWindow();
        ::CoUninitialize();
    }
    // Scripts the broker's verdict: nAccepted 1 is a working order and 2 a reserved one.
    static void Accept(CKRTradeStandIn* pTS, int nAccepted, const char* pszOrderNo)
    {
        KROrderAnswer answer;
        answer.bTyped = TRUE;
        answer.result.nAccepted = nAccepted;
        KRSetText(answer.result.szOrderNo, pszOrderNo);
        pTS->SetOrderAnswer(&answer);
    }
    // Fills the form's controls as a user does.
    static void Fill(CTradeBar& bar, int nField, const char* pszText)
    {
        // Control IDs belong to the form and are asked from the active one, so the same field
        // number works for each deal kind.
        CTradeDlg* pDlg = bar.GetActiveTradeDlg();
        CWnd* pCtrl = bar.GetDlgItem(pDlg->GetControlId(nField));
        // This ASSERT leaves only Fill; the calling test goes on.
        ASSERT_NE(nullptr, pCtrl);
        // Account and side are combo boxes. CB_SELECTSTRING takes the first item that begins with
        // the text, searching from the top because of -1. The other fields take plain text.
        if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
            pCtrl->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszText);
        else
            pCtrl->SetWindowText(pszText);
    }
    static CString Text(CTradeBar& bar, int nField)
    {
        CString s;
        bar.GetDlgItem(bar.GetActiveTradeDlg()->GetControlId(nField))->GetWindowText(s);
        return s;
    }
    // An order for 2330.TW. What is not passed in keeps COrder's defaults, and the price is given
    // as text, where an empty one means no price.
    static COrder Order(const char* pszAccount, char cSide, int nVolume, const char* pszPrice)
    {
        COrder order;
        order.strAccountID = pszAccount;
        order.strSymbolID = "2330.TW";
        order.cSide = cSide;
        order.nVolume = nVolume;
        order.strPrice = pszPrice;
        return order;
    }
    CTradeFormTestParent m_parent;
    CKRTradeStandIn* m_pTS = nullptr;
};

TEST_F(TradeBarFormTest, ASendGoesAsTheNineFieldsWithTheAccountsBlockAndBringsTheOutcome)
{
    DealMgr.SetTradeConnState(2);
    Accept(m_pTS, 1, "A0001");
    COrder order = Order("98010001234", 'B', 1000, "1080");
    // Trade type 2 and order type 3 differ, so swapped fields would show up in the comparison
    // below.
    order.nTradeType = 2;
    order.nOrderType = 3;
    // An old number that the answer's A0001 must replace.
    order.strOrderNo = "old";
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    BOOL bShowQuery = FALSE;
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_TRUE(bShowQuery);
    EXPECT_EQ(1, order.nResult);
    EXPECT_STREQ("A0001", order.strOrderNo);
    // Answered, accepted as a working order, an outcome not yet taken.
    EXPECT_EQ((DWORD)(ORDER_STATE_SENT | ORDER_STATE_ACCEPTED | ORDER_STATE_NEW), order.dwState);

    const std::vector<CKRTradeStandIn::OrderCall> calls = m_pTS->GetOrderCalls();
    ASSERT_EQ(1u, calls.size());
    // The symbol loses its suffix and a buy becomes "1". Entry 0 is not compared by the loop: the
    // reference is made for each send, so it is checked only for not being empty and for differing
    // between sends.
    const char* expected[KRP_ORDER_FIELDS] = {nullptr, "2", "2330", "1", "3", "1000", "0", "1080", "0"};
    for (int i = 1; i < KRP_ORDER_FIELDS; ++i)
        EXPECT_STREQ(expected[i], calls[0].info.szField[i]) << "field " << i;
    EXPECT_STRNE("", calls[0].info.szField[KRP_ORDER_REF]);
    // The block joins two sources: trade ID and password from the login, account and session from
    // the account whose ID the order names.
    EXPECT_STREQ("A123456789", calls[0].block.szTradeID);
    EXPECT_STREQ("98010001234", calls[0].block.szAccountID);
    EXPECT_STREQ("S1", calls[0].block.szSession);
    EXPECT_STREQ("pw1", calls[0].block.szPassword);

    // A sell, a reserved-order verdict and no show-query wish.
    Accept(m_pTS, 2, "R0002");
    // With the wish switched off, an order whose outcome is known must not ask for the query.
    DealMgr.SetShowQueryAfterSend(FALSE);
    order = Order("98010005678", 'S', 2000, "");
    // The same object is sent again, so number and result must be overwritten by the new answer.
    orders.SetAt(0, &order);
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    // Put back at once, since the setting belongs to the shared manager.
    DealMgr.SetShowQueryAfterSend(TRUE);
    EXPECT_FALSE(bShowQuery);
    EXPECT_EQ(2, order.nResult);
    EXPECT_STREQ("R0002", order.strOrderNo);
    // Checked before the second call is read by index.
    ASSERT_EQ(2u, m_pTS->GetOrderCalls().size());
    EXPECT_STREQ("2", m_pTS->GetOrderCalls()[1].info.szField[KRP_ORDER_SIDE]);
    EXPECT_STREQ("S2", m_pTS->GetOrderCalls()[1].block.szSession);
    EXPECT_STRNE(calls[0].info.szField[KRP_ORDER_REF], m_pTS->GetOrderCalls()[1].info.szField[KRP_ORDER_REF]);
    // A send's state is its own: the earlier acceptance is gone.
    order.dwState |= ORDER_STATE_ACCEPTED;
    // ACCEPTED was set by hand just above. A reserved answer must leave RESERVED without it, which
    // shows that the send starts from a fresh state.
    Accept(m_pTS, 2, "R0003");
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_EQ((DWORD)(ORDER_STATE_SENT | ORDER_STATE_RESERVED | ORDER_STATE_NEW), order.dwState);
}

TEST_F(TradeBarFormTest, NothingGoesOutUnconnectedForAnUnknownAccountOrAnotherOption)
{
    // A good answer stands ready, so a 0 from the sends below can only come from the manager's own
    // checks.
    Accept(m_pTS, 1, "A0001");
    COrder order = Order("98010001234", 'B', 1000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    // Starts as TRUE so that the FALSE expected below must have been written.
    BOOL bShowQuery = TRUE;
    // Not connected.
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_FALSE(bShowQuery);
    EXPECT_EQ(0, order.nResult);
    // A send that is held back still leaves a reason in the order.
    EXPECT_FALSE(order.strResultText.IsEmpty());
    DealMgr.SetTradeConnState(2);
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_CANCEL, &bShowQuery, &m_parent));   // no order number
    EXPECT_EQ(0, DealMgr.SendOrder(orders, 7, &bShowQuery, &m_parent));
    // Not one of the two accounts of the service, so there would be no session to send with.
    order.strAccountID = "99999";
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());

    // The broker refuses: the answer's reason, no number.
    KROrderAnswer refused;
    // Here the broker did answer, and its description becomes the order's result text.
    refused.nCode = 8200;
    refused.strErrorCode = "O03";
    refused.strDescription = "bad quantity";
    refused.bTyped = TRUE;
    m_pTS->SetOrderAnswer(&refused);
    // A known account again, so that this time the order reaches the trading object.
    order.strAccountID = "98010001234";
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_FALSE(bShowQuery);
    EXPECT_EQ(0, order.nResult);
    EXPECT_STREQ("", order.strOrderNo);
    EXPECT_STREQ("bad quantity", order.strResultText);
}

// An order sent whose answer does not say what became of it: the reason and what to do in the
// order, one box for the send, the order query asked again, nothing sent twice.
TEST_F(TradeBarFormTest, AnOrderWhoseOutcomeIsUnknownIsToldAndTheQueryIsAskedAgain)
{
    DealMgr.SetTradeConnState(2);
    // Switched off so that a TRUE in bShowQuery can only come from the unknown outcome.
    DealMgr.SetShowQueryAfterSend(FALSE);
    // Answers message boxes with OK, so the test does not wait on one; the boxes are kept in a
    // log.
    ovSetMessageAnswer(IDOK);
    struct Case
    {
        int nCode;
        int nAccepted;
        const char* pszOrderNo;
        int nOption;
        const char* pszText;
    };
    const Case cases[] = {
        // The connection dropped, or the reply was cut or could not be read.
        {8100, 0, "", AUTH_NEW, "與交易主機的連線中斷或回應不完整，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {-1003, 0, "", AUTH_NEW, "與交易主機的連線中斷或回應不完整，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        // Answered without a verdict, or taken without an order number.
        {0, 0, "", AUTH_NEW, "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {0, 1, "", AUTH_NEW, "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {100, 0, "", AUTH_NEW, "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        // Cancellations and changes the same way; they keep the order's number.
        {8100, 0, "", AUTH_CANCEL, "與交易主機的連線中斷或回應不完整，刪單結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {0, 0, "", AUTH_CANCEL, "交易主機未回覆委託書號，刪單結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {8100, 0, "", AUTH_CHANGEQTY, "與交易主機的連線中斷或回應不完整，改量結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
    };
    size_t nCalls = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        SCOPED_TRACE(c.nCode);
        KROrderAnswer answer;
        answer.nCode = c.nCode;
        answer.bTyped = TRUE;
        answer.result.nAccepted = c.nAccepted;
        KRSetText(answer.result.szOrderNo, c.pszOrderNo);
        m_pTS->SetOrderAnswer(&answer);
        COrder order = Order("98010001234", 'B', 1000, "1080");
        // A cancellation or change needs the number of an existing order and would be held back
        // without it. A new order has none yet.
        order.strOrderNo = c.nOption == AUTH_NEW ? "" : "A0007";
        CArray<COrder*, COrder*> orders;
        orders.Add(&order);
        // Clears the boxes of earlier rows, so the count below belongs to this send alone.
        ovClearMessageLog();
        BOOL bShowQuery = FALSE;
        // The send gives 1 although nResult stays 0: an order that may have reached the broker
        // must not look like one that was refused.
        EXPECT_EQ(1, DealMgr.SendOrder(orders, c.nOption, &bShowQuery, &m_parent));
        EXPECT_TRUE(bShowQuery) << "the order query is asked again";
        EXPECT_EQ(0, order.nResult);
        EXPECT_STREQ(c.nOption == AUTH_NEW ? "" : "A0007", order.strOrderNo);
        EXPECT_STREQ(c.pszText, order.strResultText);
        // UNKNOWN stands in place of SENT, which is what separates this from a refusal.
        EXPECT_EQ((DWORD)(ORDER_STATE_UNKNOWN | ORDER_STATE_NEW), order.dwState);
        ASSERT_EQ(1, ovGetMessageCount());
        OVMessageRecord box;
        ASSERT_TRUE(ovGetMessage(0, &box));
        // The box names the order by its short symbol, followed by the same text the order keeps.
        EXPECT_STREQ(CString("2330 ") + c.pszText, box.strText);
        EXPECT_NE(0u, box.nType & MB_ICONWARNING);
        // Sent once.
        ++nCalls;
        // New orders and actions on existing ones are recorded in separate lists. Their sum
        // growing by exactly one per row shows that an unclear answer causes no second attempt.
        EXPECT_EQ(nCalls, m_pTS->GetOrderCalls().size() + m_pTS->GetOrderActionCalls().size());
    }

    // A refusal is not unknown: its text, no box, no query.
    KROrderAnswer refused;
    // No description this time, so the text is built from the error code O03.
    refused.nCode = 8200;
    refused.strErrorCode = "O03";
    refused.bTyped = TRUE;
    m_pTS->SetOrderAnswer(&refused);
    COrder order = Order("98010001234", 'B', 1000, "1080");
    CArray<COrder*, COrder*> orders;
    orders.Add(&order);
    ovClearMessageLog();
    BOOL bShowQuery = TRUE;
    EXPECT_EQ(0, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    EXPECT_FALSE(bShowQuery);
    EXPECT_STREQ("交易主機拒絕此要求(O03)", order.strResultText);
    // SENT without ACCEPTED or RESERVED is a refusal: the answer is known and it was no.
    EXPECT_EQ((DWORD)(ORDER_STATE_SENT | ORDER_STATE_NEW), order.dwState);
    EXPECT_EQ(0, ovGetMessageCount());

    // Two orders of one send, both unknown: one box with a line each.
    KROrderAnswer dropped;
    dropped.nCode = 8100;
    m_pTS->SetOrderAnswer(&dropped);
    COrder second = Order("98010005678", 'S', 2000, "105.5");
    second.strSymbolID = "2317.TW";
    // The refused order stays in the array as the first entry and is sent once more together with
    // this one.
    orders.Add(&second);
    EXPECT_EQ(1, DealMgr.SendOrder(orders, AUTH_NEW, &bShowQuery, &m_parent));
    // The log was last cleared before the refusal, which showed no box, so this one comes from the
    // send of both orders.
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord box;
    ASSERT_TRUE(ovGetMessage(0, &box));
    // One line for each order in the array's order, joined by a line break.
    EXPECT_STREQ("2330 " + order.strResultText + "\r\n2317 " + second.strResultText, box.strText);
    // These settings outlive the test and are put back.
    ovSetMessageAnswer(0);
    ovClearMessageLog();
    DealMgr.SetShowQueryAfterSend(TRUE);
}

// The form's outcome line: the number of an accepted order, the reason of a refusal, the unknown
// outcome's text; never success without a number, never silence after a send.
TEST_F(TradeBarFormTest, TheOutcomeLineIsNeverSilentAfterASend)
{
    CTradeBar bar;
    ASSERT_TRUE(bar.Create(&m_parent, 0, "TS01"));
    CTradeDlg* pDlg = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pDlg);
    struct Case
    {
        int nResult;
        const char* pszOrderNo;
        const char* pszText;
        DWORD dwState;
        const char* pszLine;
    };
    // The result picks the wording: 1 a working order, 2 a reserved one. With 0 the state decides:
    // SENT puts the failure words before the reason, while UNKNOWN shows the text alone. A result
    // of 1 without a number falls back to the unknown text.
    const Case cases[] = {
        {1, "A0001", "", ORDER_STATE_NEW | ORDER_STATE_SENT | ORDER_STATE_ACCEPTED, "委託成功 委託書號 A0001"},
        {2, "R0002", "", ORDER_STATE_NEW | ORDER_STATE_SENT | ORDER_STATE_RESERVED, "預約單成功 委託書號 R0002"},
        {0, "", "委託數量錯誤", ORDER_STATE_NEW | ORDER_STATE_SENT, "委託失敗 委託數量錯誤"},
        {0, "", "查詢委託確認", ORDER_STATE_NEW | ORDER_STATE_UNKNOWN, "查詢委託確認"},
        // Success without its number, or nothing at all after a send.
        {1, "", "", ORDER_STATE_NEW | ORDER_STATE_SENT,
         "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        {0, "", "", ORDER_STATE_NEW,
         "交易主機未回覆委託書號，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出"},
        // Not sent (an order only added to a list): nothing to tell.
        {0, "", "", 0, ""},
    };
    for (const Case& c : cases)
    {
        // This is the form's own order, which ShowOutcome reads. It is reused for every row, so
        // each row sets all four fields.
        COrder& order = pDlg->GetFormOrder();
        order.nResult = c.nResult;
        order.strOrderNo = c.pszOrderNo;
        order.strResultText = c.pszText;
        order.dwState = c.dwState;
        pDlg->ShowOutcome();
        EXPECT_STREQ(c.pszLine, Text(bar, TRADEFORM_OUTCOME)) << c.pszLine;
    }
}

TEST_F(TradeBarFormTest, TheTradeDateAndTheSuspendedPeriodMarkTheOrder)
{
    COrder order;
    // Without a trade date set the answer is 0.
    EXPECT_EQ(0, DealMgr.GetOrderTDate(&order));
    DealMgr.SetTradeDate(20261216);
    EXPECT_EQ(20261216, DealMgr.GetOrderTDate(&order));
    EXPECT_EQ(0, order.nFlags & ORDER_OPT_PAUSED);
    // The pause shows in an order only once GetOrderTDate is called for it: the call returns the
    // date and also sets or clears the order's flag.
    DealMgr.SetTradingPaused(TRUE);
    EXPECT_EQ(20261216, DealMgr.GetOrderTDate(&order));
    EXPECT_NE(0, order.nFlags & ORDER_OPT_PAUSED);
    DealMgr.SetTradingPaused(FALSE);
    // Called for its effect on the flag, which the end of the pause must clear again.
    DealMgr.GetOrderTDate(&order);
    EXPECT_EQ(0, order.nFlags & ORDER_OPT_PAUSED);
    EXPECT_EQ(0, DealMgr.GetOrderTDate(NULL));
}

TEST_F(TradeBarFormTest, TheDealManagerFollowsTheTradingObjectsStateAndTellsItsOwner)
{
    MSG msg;
    // Empties the queue of earlier notices, so that one found later must come from the sync below.
    while (::PeekMessage(&msg, m_parent.m_hWnd, 0x537, 0x537, PM_REMOVE))
    {
    }
    // Manager and trading object agree, so there is nothing to take over and the result is FALSE.
    EXPECT_FALSE(DealMgr.SyncTradeState());
    // The object's state changes here, but it is SyncTradeState that carries it into the manager.
    m_pTS->SetState(2);
    EXPECT_TRUE(DealMgr.SyncTradeState());
    EXPECT_EQ(2, DealMgr.TradeConnState());
    // The notice is posted, not sent, so it waits in the window's queue and has to be fetched with
    // PeekMessage.
    ASSERT_TRUE(::PeekMessage(&msg, m_parent.m_hWnd, 0x537, 0x537, PM_REMOVE));
    EXPECT_EQ((WPARAM)-5, msg.wParam);
    EXPECT_EQ(1, msg.lParam);
    // A second sync without a change reports nothing and posts nothing.
    EXPECT_FALSE(DealMgr.SyncTradeState());
    EXPECT_FALSE(::PeekMessage(&msg, m_parent.m_hWnd, 0x537, 0x537, PM_REMOVE));
    m_pTS->SetState(0);
    EXPECT_TRUE(DealMgr.SyncTradeState());
    EXPECT_EQ(0, DealMgr.TradeConnState());
    EXPECT_TRUE(::PeekMessage(&msg, m_parent.m_hWnd, 0x537, 0x537, PM_REMOVE));
}

TEST_F(TradeBarFormTest, AFilledFormSendsItsOrderToTheViewAndShowsTheOutcome)
{
    CTradeBar bar;
    // The deal kind is chosen before the bar is created, so the stock form is the active one.
    bar.SetTrade(KR_DEAL_STOCK);
    ASSERT_TRUE(bar.TradeBarCreate(&m_parent));
    CTradeDlg* pDlg = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pDlg);
    pDlg->SetTradeType(1);
    pDlg->AddAccount("98010001234", FALSE);
    pDlg->AddAccount("98010005678", TRUE);
    Fill(bar, TRADEFORM_ACCOUNT, "98010005678");
    Fill(bar, TRADEFORM_SYMBOL, "2330");
    Fill(bar, TRADEFORM_SIDE, "買進");
    // The thousands separator is typed on purpose; the order must carry 1000.
    Fill(bar, TRADEFORM_VOLUME, "1,000");
    Fill(bar, TRADEFORM_PRICE, "1080");
    // BM_CLICK is sent, so the form is read, the view told and the outcome shown before this
    // returns.
    bar.GetDlgItem(pDlg->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);

    ASSERT_EQ(1u, m_parent.m_notices.size());
    EXPECT_EQ((WPARAM)-1, m_parent.m_notices[0].wParam);
    // The view gets the form's own order and not a copy. What it writes there is therefore what
    // the form shows afterwards.
    EXPECT_EQ((LPARAM)&pDlg->GetFormOrder(), m_parent.m_notices[0].lParam) << "the bar's own order";
    const COrder& sent = m_parent.m_notices[0].order;
    EXPECT_EQ(KR_DEAL_STOCK, sent.nDealKind);
    EXPECT_EQ(1, sent.nTradeType);
    EXPECT_STREQ("98010005678", sent.strAccountID);
    EXPECT_STREQ("2330", sent.strSymbolID);
    EXPECT_EQ('B', sent.cSide);
    EXPECT_EQ(1000, sent.nVolume);
    EXPECT_STREQ("1080", sent.strPrice);
    // A typed price makes price type 0; the second send below leaves it empty and gets type 4.
    EXPECT_EQ(0, sent.nPriceType);
    EXPECT_EQ(1, pDlg->GetFormOrder().nResult);
    EXPECT_NE(-1, Text(bar, TRADEFORM_OUTCOME).Find("A0009"));

    // From here on the view refuses.
    m_parent.m_nGiveResult = 0;
    Fill(bar, TRADEFORM_SIDE, "賣出");
    Fill(bar, TRADEFORM_PRICE, "");
    bar.GetDlgItem(pDlg->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);
    ASSERT_EQ(2u, m_parent.m_notices.size());
    EXPECT_EQ('S', m_parent.m_notices[1].order.cSide);
    EXPECT_EQ(4, m_parent.m_notices[1].order.nPriceType) << "no price: a market order";
    EXPECT_NE(-1, Text(bar, TRADEFORM_OUTCOME).Find("refused"));
}

TEST_F(TradeBarFormTest, KindsSwitchTheFormAndTellTheViewLoadedOrdersShowInTheControls)
{
    CTradeBar bar;
    bar.SetTrade(KR_DEAL_FUTURES);
    // Set before the bar has a window, and kept until the forms are made.
    bar.SetBatchMode(1);
    EXPECT_EQ(1, bar.GetBatchMode());
    ASSERT_TRUE(bar.TradeBarCreate(&m_parent));
    EXPECT_EQ(KR_DEAL_FUTURES, bar.GetTrade());
    CTradeDlg* pFutures = bar.GetActiveTradeDlg();
    // IsWindowVisible also needs the parents to be visible, and m_parent is created without
    // WS_VISIBLE; the second half allows for that.
    EXPECT_TRUE(bar.GetDlgItem(pFutures->GetControlId(TRADEFORM_SYMBOL))->IsWindowVisible() ||
                !m_parent.IsWindowVisible());
    EXPECT_TRUE(bar.ChangeTrade(KR_DEAL_OPTION));
    // The only notice so far, so creating the bar sent none.
    ASSERT_EQ(1u, m_parent.m_notices.size());
    EXPECT_EQ((WPARAM)-7, m_parent.m_notices[0].wParam);
    // Code -7 carries the form that is now active.
    const CTradeDlg* pOption = (const CTradeDlg*)m_parent.m_notices[0].lParam;
    EXPECT_EQ(bar.GetActiveTradeDlg(), pOption);
    EXPECT_EQ(KR_DEAL_OPTION, pOption->GetTradeKind());
    EXPECT_EQ(1, pOption->GetFooterIndex());
    // The style bit tells whether the control itself is shown, even while the parent window is
    // hidden. The old form's controls must be off and the new form's on.
    EXPECT_EQ(0, (GetWindowLong(bar.GetDlgItem(pFutures->GetControlId(TRADEFORM_SYMBOL))->m_hWnd, GWL_STYLE) & WS_VISIBLE));
    EXPECT_NE(0, (GetWindowLong(bar.GetDlgItem(pOption->GetControlId(TRADEFORM_SYMBOL))->m_hWnd, GWL_STYLE) & WS_VISIBLE));

    COrder order = Order("", 'S', 3, "105.5");
    // Takes the place of the stock symbol that the helper puts in.
    order.strSymbolID = "TXO18000L6";
    // A loaded order is written into the controls, with 'S' shown as the sell label.
    bar.GetActiveTradeDlg()->ResetForm(TRUE, &order);
    EXPECT_STREQ("TXO18000L6", Text(bar, TRADEFORM_SYMBOL));
    EXPECT_STREQ("3", Text(bar, TRADEFORM_VOLUME));
    EXPECT_STREQ("105.5", Text(bar, TRADEFORM_PRICE));
    EXPECT_STREQ("賣出", Text(bar, TRADEFORM_SIDE));
    // FALSE without an order clears the form and also disables its send button.
    bar.GetActiveTradeDlg()->ResetForm(FALSE, NULL);
    EXPECT_FALSE(bar.GetDlgItem(pOption->GetControlId(TRADEFORM_SEND))->IsWindowEnabled());
    EXPECT_STREQ("", Text(bar, TRADEFORM_SYMBOL));
}

TEST_F(TradeBarFormTest, TheBarsSectionGivesEachFormItsDefaultOrder)
{
    // TRUE makes the node load, with TradeBar as the section that DoPropExchange reads from.
    std::unique_ptr<CXTPPropExchangeXMLNode> px(new CXTPPropExchangeXMLNode(TRUE, NULL, "TradeBar"));
    ASSERT_TRUE(px->LoadFromString("<TradeBar><TradeStock><Order ID='2317' BS='B' Vol='2000' Price='0' OT='0' PT='0' "
                                   "DealType='0'/></TradeStock></TradeBar>"));
    CTradeBar bar;
    bar.SetTrade(KR_DEAL_STOCK);
    ASSERT_TRUE(bar.TradeBarCreate(&m_parent));
    // Called after the bar is created, so the order in TradeStock has controls to go into.
    bar.DoPropExchange(px.get());
    EXPECT_STREQ("2317", Text(bar, TRADEFORM_SYMBOL));
    EXPECT_STREQ("2000", Text(bar, TRADEFORM_VOLUME));
    // A stored price of 0 shows as an empty field and not as "0".
    EXPECT_STREQ("", Text(bar, TRADEFORM_PRICE));
    EXPECT_STREQ("買進", Text(bar, TRADEFORM_SIDE));
    // With no order loaded the form comes back to its default.
    COrder other = Order("", 'S', 1, "9");
    // Another order goes in first, so the symbol 2317 seen at the end must have been brought back
    // by the reset without an order.
    bar.GetActiveTradeDlg()->ResetForm(TRUE, &other);
    bar.GetActiveTradeDlg()->ResetForm(TRUE, NULL);
    EXPECT_STREQ("2317", Text(bar, TRADEFORM_SYMBOL));
}

} // namespace
