// The overseas order queries against a scripted trading object: the views of the shipped group
// 509 and the Hong Kong ones by class name, the request values, the reply time, the open-orders
// filter, the rows' buttons and ticks, the ticked cancel, modify and re-order, the status links,
// the pooled symbols and a failed query; the reserved-order views and their cancel options.
#include "ViewTLRQuery.h"
#include "ViewTLRMatch.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <OrderModify.h>
#include <StockMgr2.h>
#include <ovCommon.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "ScriptedStockFeed.h"
#include "PageTestHost.h"
#include "OvtRecItems.h"
#include "OvtView.h"
#include "StockQueryRec.h"
#include "StockTLRQueryRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "ViewTrade.h"

namespace {

// One order record as text, field by field. The builders below make such records, Answer scripts
// them as a query's reply, and the views turn them into grid rows, which the tests then read, tick
// and click.
typedef std::vector<std::string> Fields;

// A main frame that records its busy animation.
class CTLRBusyFrame : public CTestMainFrame
{
public:
    std::vector<int> busy;
    // Any non-zero BOOL is stored as 1, so a start followed by an end compares as {1, 0}.
    void PlayBusyAnimation(BOOL bPlay) override { busy.push_back(bPlay ? 1 : 0); }
};

// A day order as the gateway's Hong Kong order query gives it: flags 1 cancel, 2 modify, 4
// re-order; a message makes a failed order.
Fields DayOrder(const char* pszNo, const char* pszSide, int nQty, int nFilled, int nCancelled, int nFlags,
                const char* pszMessage = ":", const char* pszSymbol = "00700.HK")
{
    // ":" is the empty form of the "code:text" message, so it stands for no error. "E01:餘額不足"
    // makes a failed order, which changes the status field and the status text as well.
    const bool bFailed = std::string(pszMessage) != ":";
    return {"20240308", "7", pszSymbol, pszSide, "0", "0", "320.4", std::to_string(nQty), pszNo,
            std::to_string(nFilled), std::to_string(nCancelled), std::to_string(nFlags), "20240308", "093015",
            bFailed ? "1" : "", bFailed ? "委託失敗" : "委託成功", "OID", "WEB", "OID", "1", pszMessage, "HKD",
            "", "0"};
}

// A reserved order of the gateway's reserved-order query.
Fields ReservedOrder(const char* pszNo, const char* pszSide, int nQty, int nFlags)
{
    // Shorter than a day order: there are no filled and cancelled quantities, so the flags come
    // directly after the order number, as the tenth field instead of the twelfth.
    return {"20240308", "7", "00700.HK", pszSide, "0", "0", "320.4", std::to_string(nQty), pszNo,
            std::to_string(nFlags), "20240308", "080000", "", "新單待送出", "NET1", "WEB", "NET1", "1", ":", "HKD"};
}

// Makes order views either in the shipped group's host or alone, clicks their buttons, and reads
// what was sent. What is sent can be checked in two places: the deal manager's list of sends and
// the calls that reach the scripted trading object.
class ViewTLRQueryTest : public AccountViewFixture
{
protected:
    // The second argument is the time of the replies. The scripted orders carry 09:30:15 or
    // 08:00:00, so a label showing 10:15:30 has taken its time from the reply and not from an
    // order.
    ViewTLRQueryTest() : AccountViewFixture(1000, "20240308 101530") {}
    void SetUp() override
    {
        AccountViewFixture::SetUp();
        // DealMgr is shared by the tests and its list may already hold sends of earlier ones.
        // Sends and SentOptions skip that many entries.
        m_nSends = DealMgr.GetOrderSends().size();
    }
    // The shipped group 509 in a host on the frame; its view of that tab, updated and queried.
    template <class View>
    View* HostedView(int nTab)
    {
        CLayoutBuilder::SetDocumentText(NULL);
        // Null comes back when loading, creating or selecting fails, and also when the tab's view
        // is not of the class asked for. Callers assert the result.
        if (!m_pFrame->m_config.Load(16))
            return nullptr;
        m_pHost = new COvtView;   // deleted with its window
        // Window, group, tab, in this order, because each step needs the one before it. The 9
        // stands for group 509, whose ID the layout text in the last test shows.
        if (!m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 420), m_pFrame, AFX_IDW_PANE_FIRST,
                             NULL) ||
            !m_pHost->LoadGroup(9) || !m_pHost->SelectView(nTab))
            return nullptr;
        View* pView = dynamic_cast<View*>(m_pHost->GetView(nTab));
        if (pView != nullptr)
            Drain(pView);
        return pView;
    }
    static void Click(CWnd* pView, UINT nId) { pView->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    static CString Text(CWnd* pWnd)
    {
        CString s;
        if (pWnd != NULL)
            pWnd->GetWindowText(s);
        return s;
    }
    static std::vector<int> ButtonIds(CStockTradeRec* pRow)
    {
        std::vector<int> ids;
        // Item 1 of a row holds the buttons. If it is of another class the cast gives null and the
        // result is empty, the same as for a row without buttons.
        auto* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1));
        for (int i = 0; pButtons != NULL && i < pButtons->GetButtonCount(); ++i)
            ids.push_back(pButtons->GetButton(i)->nID);
        return ids;
    }
    // The options of the sends since the test began.
    std::vector<int> SentOptions() const
    {
        std::vector<int> options;
        const auto& sends = DealMgr.GetOrderSends();
        for (size_t i = m_nSends; i < sends.size(); ++i)
            options.push_back(sends[i].nOption);
        return options;
    }
    std::vector<CDealMgr::OrderSend> Sends() const
    {
        const auto& sends = DealMgr.GetOrderSends();
        // A copy of the new part of the list, so later sends do not alter what a test has already
        // fetched.
        return std::vector<CDealMgr::OrderSend>(sends.begin() + (std::ptrdiff_t)m_nSends, sends.end());
    }
    static std::string LastMessage()
    {
        OVMessageRecord record;
        const int n = ovGetMessageCount();
        return n > 0 && ovGetMessage(n - 1, &record) ? std::string((LPCSTR)record.strText) : std::string();
    }
    // The modify dialog is modal: the call that opens it returns only after it has closed. Its
    // closing is therefore arranged beforehand, by a timer that fires inside the dialog's own
    // message loop. Call this directly before the notification, since the timer runs until it has
    // found a dialog.
    static void CloseModifyWith(UINT nCommand)
    {
        // Static because a lambda used as a timer procedure cannot capture anything.
        static UINT s_nCommand;
        s_nCommand = nCommand;
        ::SetTimer(NULL, 0, 10, [](HWND, UINT, UINT_PTR nTimer, DWORD) {
            HWND hDlg = NULL;
            ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
                // The dialog is recognised by its quantity field; other windows of the thread are
                // passed over and the search goes on.
                if (::GetDlgItem(h, IDC_ORDERMODIFY_QTY) == NULL)
                    return TRUE;
                *reinterpret_cast<HWND*>(l) = h;
                return FALSE;
            }, (LPARAM)&hDlg);
            // Not open yet: the timer stays alive and the next tick, 10 ms later, looks again.
            if (hDlg == NULL)
                return;
            ::KillTimer(NULL, nTimer);
            // OK needs a quantity in the field, Cancel does not. The command is posted afterwards,
            // so this procedure returns before the dialog begins to close.
            if (s_nCommand == IDOK)
                ::SetDlgItemTextA(hDlg, IDC_ORDERMODIFY_QTY, "1");
            ::PostMessage(hDlg, WM_COMMAND, s_nCommand, 0);
        });
    }
    COvtView* m_pHost = nullptr;
    size_t m_nSends = 0;
};

} // namespace

TEST_F(ViewTLRQueryTest, TheShippedOrderQueryAsksTheDaysOrdersOfTheAccountAndShowsTheReplyTime)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 5)});
    CViewTLRQuery* pView = HostedView<CViewTLRQuery>(3);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(5249u, pView->GetFooterId());
    EXPECT_EQ(0, pView->GetViewData());
    EXPECT_STREQ("委託查詢", pView->GetTitle());
    // Dialog 488: the filter and the five buttons; 1158 is the time label.
    EXPECT_NE(nullptr, pView->GetDlgItem(IDC_QUERY_FILTER));
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_QUERY_TRADEKIND));
    // This dialog uses the account name's control id for the time label, so the two lookups must
    // give the same window.
    EXPECT_EQ(pView->GetDlgItem(IDC_VIEW_ACCOUNT_NAME)->GetSafeHwnd(), pView->GetTimeLabel().GetSafeHwnd());
    EXPECT_EQ(15, pView->GetGrid()->GetColumns()->GetCount());
    CComboBox& filter = pView->GetFilterList();
    ASSERT_EQ(2, filter.GetCount());
    CString strEntry;
    filter.GetLBText(1, strEntry);
    EXPECT_STREQ("未完全成交委託", strEntry);
    // The entry's item data is the filter's value, kept apart from its position in the list.
    EXPECT_EQ(1, (int)filter.GetItemData(1));
    EXPECT_EQ(0, filter.GetCurSel());

    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    // Making and updating the view asks once. A second call would mean that the view's start
    // queries twice.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYORDER, calls[0].nQuery);
    // The first value is the day asked for, the second the trade type: 99 here, while the Hong
    // Kong view below asks for 0.
    EXPECT_EQ(KNGetServerDate(), calls[0].nValue1);
    EXPECT_EQ(99, calls[0].nValue2);
    EXPECT_EQ("A1", calls[0].strAccountID);
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", Text(&pView->GetTimeLabel()));
    // Asserted and not just expected, because the next line reaches into row 0.
    ASSERT_EQ((std::vector<std::string>{"H0001"}), OrderNumbers(pView));
    EXPECT_STREQ("HKD", Row(pView, 0)->GetOrder()->strCurrencyName);
}

TEST_F(ViewTLRQueryTest, AnOrderOfAMarketWithoutTableShowsItsMarketTheStocksNameAndTheBrokersPrice)
{
    // The service publishes no markets: the symbol's suffix names the market and its price shows
    // as the broker gave it; the quote pool names the stock.
    CScriptedStockFeed feed;
    feed.symbols["00700.HK"].name = "騰訊控股";
    // The feed is a local object registered program-wide, so it has to be unregistered before this
    // function ends.
    ovStockSetFeed(&feed);
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1)});
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    CStockTradeRec* pRow = Row(pView, 0);
    EXPECT_STREQ("HK", pRow->GetItem(4)->GetCaption(NULL));
    // The code without its suffix, followed by the name from the feed; the suffix has already gone
    // into the market column.
    EXPECT_STREQ("00700 騰訊控股", pRow->GetItem(5)->GetCaption(NULL));
    EXPECT_STREQ("320.4", pRow->GetItem(7)->GetCaption(NULL));
    // The view goes first, while the feed that serves its rows is still registered. Then the
    // cached stock data is freed, so that the name from this feed does not reach later tests, and
    // the feed is unhooked last.
    pView->DestroyWindow();
    CStockKey::FreeInfoData();
    ovStockSetFeed(NULL);
}

TEST_F(ViewTLRQueryTest, TheOpenOrdersFilterAndRecordsThatCannotBeImported)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 3, 5, 1), DayOrder("", "B", 8, 0, 0, 1),
                                    DayOrder("H0003", "S", 8, 3, 4, 1)});
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    // The record without order number is left out, the next one shown.
    EXPECT_EQ((std::vector<std::string>{"H0001", "H0003"}), OrderNumbers(pView));
    // SetCurSel sends no selection message to the parent, so the filter takes effect only with the
    // click on the query button. H0001 has 8 - 3 - 5 = 0 left and drops out; H0003 has 8 - 3 - 4 =
    // 1 left and stays.
    pView->GetFilterList().SetCurSel(1);
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ((std::vector<std::string>{"H0003"}), OrderNumbers(pView));
    // An empty reply empties the grid and still shows its time.
    Answer(KRP_QUERY_HKQUERYORDER, {}, "20240308 111111");
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ(0, pView->GetGrid()->GetRecords()->GetCount());
    EXPECT_STREQ("查詢時間 [2024/03/08 11:11:11]", Text(&pView->GetTimeLabel()));
}

TEST_F(ViewTLRQueryTest, ActionFlagsGiveTheRowsButtonsAndTicksAndBuyAllTicksCancellableBuys)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 5), DayOrder("H0002", "B", 8, 0, 0, 2),
                                    DayOrder("H0003", "S", 8, 0, 0, 1)});
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(3, pView->GetGrid()->GetRecords()->GetCount());
    // Flags 5 are 1 + 4, cancel and re-order, which give buttons 6901 and 6903. Flag 2 alone gives
    // 6902 in the next row.
    EXPECT_EQ((std::vector<int>{6901, 6903}), ButtonIds(Row(pView, 0)));
    EXPECT_EQ((std::vector<int>{6902}), ButtonIds(Row(pView, 1)));
    // A row can be ticked only with the cancel flag: row 0 has it, row 1 may only be modified.
    EXPECT_TRUE(Row(pView, 0)->GetItem(0)->IsEditable());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsEditable());
    // The sell order is ticked first so that the buy click has a tick to remove. That click sets
    // the ticks anew: row 0 on, row 1 left off because it cannot be cancelled, row 2 off again.
    Click(pView, IDC_QUERY_CHECKSELL);
    EXPECT_TRUE(Row(pView, 2)->GetItem(0)->IsChecked());
    Click(pView, IDC_QUERY_CHECKBUY);
    EXPECT_TRUE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 2)->GetItem(0)->IsChecked());
}

TEST_F(ViewTLRQueryTest, TickedOrdersAreCancelledInOneSendAndTheAccountIsQueriedAgain)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1), DayOrder("H0002", "S", 8, 0, 0, 1)});
    // An accepting answer for the cancels. It has to be set before the click, since the orders
    // reach the trading object during it.
    KROrderAnswer accepted;
    accepted.bTyped = TRUE;
    accepted.result.nAccepted = 1;
    m_pTS->SetOrderAnswer(&accepted);
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    // None ticked.
    Click(pView, IDC_QUERY_CANCEL);
    EXPECT_EQ("請勾選委託單", LastMessage());
    EXPECT_TRUE(Sends().empty());
    // Ticks buys and sells alike, so both orders go with the one click that follows.
    Click(pView, IDC_QUERY_CHECKALL);
    Click(pView, IDC_QUERY_CANCEL);
    const std::vector<CDealMgr::OrderSend> sends = Sends();
    ASSERT_EQ(2u, sends.size());
    for (const auto& send : sends)
    {
        EXPECT_EQ(AUTH_CANCEL, send.nOption);
        EXPECT_STREQ("A1", send.strAccountID);
    }
    EXPECT_STREQ("H0001", sends[0].strOrderNo);
    EXPECT_STREQ("H0002", sends[1].strOrderNo);
    // The same two cancels one level lower, as the trading object received them, with the action
    // for an overseas order.
    const std::vector<KRP_ORDER_ACTION_INFO> actions = m_pTS->GetOrderActionCalls();
    ASSERT_EQ(2u, actions.size());
    EXPECT_EQ(KRP_ACTION_CANCEL_HK, actions[0].nAction) << "an overseas order's cancel";
    EXPECT_STREQ("H0001", actions[0].szOrderNo);
    // The copies came back answered (state 0x40): the account is selected again and queried.
    EXPECT_NE(0u, Row(pView, 0)->GetOrder()->dwState & ORDER_STATE_SENT);
    // One query for the two cancelled orders together, not one for each.
    EXPECT_EQ(1, TakeQueries(pView));
}

// The order was for 300, of which 200 were cancelled and none filled. Re-order must offer the 200
// again, and modify must send nothing unless its dialog ends with OK.
TEST_F(ViewTLRQueryTest, ModifySendsOnlyAfterOkAndReorderHandsTheOrderEntryTheCancelledVolume)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "S", 300, 0, 200, 2 | 4)});
    CViewTLRQuery* pView = HostedView<CViewTLRQuery>(3);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHASE));
    MSG msg;
    // The message is taken straight out of the queue, so the frame does not handle it and the test
    // can look at its contents.
    ASSERT_TRUE(::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE));
    // The message carries an order on the heap that belongs to whoever receives it; here that is
    // the test, so it has to delete it.
    std::unique_ptr<COrder> pCopy((COrder*)msg.lParam);
    EXPECT_EQ(1375u, msg.message);
    EXPECT_EQ((WPARAM)0x00000009, msg.wParam);   // view 0 of group 509
    EXPECT_EQ(200, pCopy->nVolume);
    EXPECT_EQ(2, pCopy->nPriceType);
    // The row's own order still has 300: the volume was changed in the copy alone.
    EXPECT_EQ(300, Row(pView, 0)->GetOrder()->nVolume);
    EXPECT_TRUE(Sends().empty());

    // Set up before the notification, because Notify comes back only when the dialog is closed.
    CloseModifyWith(IDCANCEL);
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHANGEQTY));
    EXPECT_TRUE(Sends().empty());
    CloseModifyWith(IDOK);
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHANGEQTY));
    // One entry for both dialogs: the cancelled one has left nothing behind, the confirmed one has
    // sent a single quantity change.
    EXPECT_EQ((std::vector<int>{AUTH_CHANGEQTY}), SentOptions());
}

TEST_F(ViewTLRQueryTest, AFailedOrdersStatusLinkShowsItsCodeAndMessage)
{
    // The message is split at the colon: E01 becomes the code and the rest the text of the box.
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 0, "E01:餘額不足"), DayOrder("H0002", "B", 8, 0, 0, 0)});
    Answer(KRP_QUERY_HKQUERYPREORDER, {});
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(2, pView->GetGrid()->GetRecords()->GetCount());
    Notify(pView, 0, XTP_NM_REPORT_HYPERLINK, 0, 13);
    ASSERT_EQ(1, ovGetMessageCount());
    EXPECT_EQ("錯誤代碼: E01\n錯誤訊息: 餘額不足", LastMessage());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    // The type also carries the box's buttons, so the icon part is masked out before comparing.
    EXPECT_EQ((UINT)MB_ICONERROR, record.nType & MB_ICONMASK);
    // A plain status (code 1) has no link.
    Notify(pView, 1, XTP_NM_REPORT_HYPERLINK, 0, 13);
    EXPECT_EQ(1, ovGetMessageCount());

    // The same records in the Hong Kong view, which has one column less, so the status is in
    // column 12 instead of 13. Its box adds the status text on a further line.
    CViewHKQuery* pHK = MakeView<CViewHKQuery>(0);
    ASSERT_NE(nullptr, pHK);
    ASSERT_EQ(2, pHK->GetGrid()->GetRecords()->GetCount());
    Notify(pHK, 0, XTP_NM_REPORT_HYPERLINK, 0, 12);
    EXPECT_EQ("錯誤代碼: E01\n錯誤訊息: 餘額不足\r\n委託失敗", LastMessage());
    Notify(pHK, 1, XTP_NM_REPORT_HYPERLINK, 0, 12);
    // Two messages in the whole test, one from each view's failed order; the plain status has
    // added none.
    EXPECT_EQ(2, ovGetMessageCount());
}

TEST_F(ViewTLRQueryTest, RefillServiceLossAndDestroyReleaseEachPooledSymbolOnce)
{
    const char* symbols[] = {"00700.HK", "00005.HK"};
    // With a reference of its own the test keeps both symbols in the pool, whatever the view
    // releases. That makes the count below comparable and lets the last loop find out how many
    // references are left.
    for (const char* psz : symbols)
        ASSERT_TRUE(StockMgr().AddPoolStockKey(psz));   // the test's own reference
    const int nPooled = StockMgr().GetPoolCount();
    // Three orders on two symbols: the first two share 00700.HK, so that symbol is held once for
    // each of the two rows.
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1), DayOrder("H0002", "B", 8, 0, 0, 1),
                                    DayOrder("H0003", "B", 8, 0, 0, 1, ":", "00005.HK")});
    CViewTLRQuery* pView = MakeView<CViewTLRQuery>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(3, pView->GetGrid()->GetRecords()->GetCount());
    Click(pView, IDC_VIEW_QUERY);   // refill
    ASSERT_EQ(3, pView->GetGrid()->GetRecords()->GetCount());
    // Losing the service empties the grid, and the rows must give their references back then, not
    // only when the window is destroyed.
    pView->OnServiceChanged("SVC", FALSE);   // service lost
    EXPECT_EQ(0, pView->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(nPooled, StockMgr().GetPoolCount());
    pView->OnServiceChanged("SVC", TRUE);
    Drain(pView);
    ASSERT_EQ(3, pView->GetGrid()->GetRecords()->GetCount());
    pView->DestroyWindow();
    // Only the test's references are left: one release each takes the symbols out.
    for (const char* psz : symbols)
    {
        // Fails if the view has released more often than it added, which would have used up the
        // test's own reference.
        ASSERT_NE(nullptr, StockMgr().GetPoolStockKey(psz)) << psz;
        StockMgr().DelPoolStockKey(psz);
        // Fails if the view has released too little: a reference still held would keep the symbol
        // in the pool after this last release.
        EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey(psz)) << psz;
    }
}

TEST_F(ViewTLRQueryTest, AFailingRequestKeepsRowsAndLabelAndEndsTheBusyState)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1)});
    // A frame of the test's own, because the fixture's frame does not record the busy animation.
    CTLRBusyFrame frame;
    ASSERT_TRUE(frame.CreateHost(980, 480));
    CViewTLRQuery* pView = new CViewTLRQuery;   // deleted with its window
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 400), &frame, 0xE900));
    // Sent by hand, since the view was created directly; the first query comes with it.
    pView->SendMessage(WM_INITIALUPDATE);
    Drain(pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    const CString strTime = Text(&pView->GetTimeLabel());
    KRQueryAnswer refused;
    refused.nCode = 9;
    refused.strDescription = "refused";
    m_pTS->SetQueryAnswer(KRP_QUERY_HKQUERYORDER, &refused);
    // Forgets the animation of the first query, so that only the refused one is compared.
    frame.busy.clear();
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ((std::vector<std::string>{"H0001"}), OrderNumbers(pView));
    EXPECT_STREQ(strTime, Text(&pView->GetTimeLabel()));
    EXPECT_TRUE(pView->GetQueryButton().IsWindowEnabled());
    // Started once and ended once: the refusal has to take the same way out as a success, or the
    // frame would stay busy.
    EXPECT_EQ((std::vector<int>{1, 0}), frame.busy);
    // The view's window goes before its parent's, and the frame's window before the local frame
    // object is destroyed.
    pView->DestroyWindow();
    frame.DestroyWindow();
}

TEST_F(ViewTLRQueryTest, TheHongKongQueryAsksTradeTypeZeroWithoutItsTradeTypeCombo)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1)});
    CViewHKQuery* pView = new CViewHKQuery;
    // Given before Create, so that the value is in place when the view sets itself up.
    pView->SetViewData(0);
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 400), m_pFrame, 0xE900));
    CRect rcKinds, rcFilter, rcQuery;
    // Measured between Create and WM_INITIALUPDATE, because it is the update that hides the combo
    // and moves the controls beside it.
    pView->GetTradeKindList().GetWindowRect(&rcKinds);
    pView->GetFilterList().GetWindowRect(&rcFilter);
    pView->GetQueryButton().GetWindowRect(&rcQuery);
    pView->SendMessage(WM_INITIALUPDATE);
    Drain(pView);
    EXPECT_EQ(14, pView->GetGrid()->GetColumns()->GetCount());
    EXPECT_EQ(0u, pView->GetTradeKindList().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pView->GetTradeKindList().IsWindowEnabled());
    CRect rcFilter2, rcQuery2;
    pView->GetFilterList().GetWindowRect(&rcFilter2);
    pView->GetQueryButton().GetWindowRect(&rcQuery2);
    // The filter and the button close the gap by exactly the hidden combo's width: one of 80 moves
    // both 80 to the left.
    EXPECT_EQ(rcFilter.left - rcKinds.Width(), rcFilter2.left);
    EXPECT_EQ(rcQuery.left - rcKinds.Width(), rcQuery2.left);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    // back() on an empty vector is undefined, so the test stops here if there was no query.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(KRP_QUERY_HKQUERYORDER, calls.back().nQuery);
    EXPECT_EQ(KNGetServerDate(), calls.back().nValue1);
    EXPECT_EQ(0, calls.back().nValue2);
    // The Hong Kong view shows the bare time, without the words the overseas view puts in front.
    EXPECT_STREQ(" [2024/03/08 10:15:30]", Text(&pView->GetTimeLabel()));
    EXPECT_EQ((std::vector<std::string>{"H0001"}), OrderNumbers(pView));
}

TEST_F(ViewTLRQueryTest, ReservedOrdersTheirTicksAndTheirCancelOptions)
{
    Answer(KRP_QUERY_HKQUERYPREORDER, {ReservedOrder("P0001", "B", 100, 1 | 8), ReservedOrder("P0002", "S", 100, 2)});
    CViewTLRQueryNext* pView = MakeView<CViewTLRQueryNext>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("預約單查詢", pView->GetTitle());
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYPREORDER, calls[0].nQuery);
    // Reserved orders are asked for with 0 in place of a day.
    EXPECT_EQ(0, calls[0].nValue1);
    EXPECT_EQ(99, calls[0].nValue2);
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", Text(&pView->GetTimeLabel()));
    EXPECT_EQ(12, pView->GetGrid()->GetColumns()->GetCount());
    ASSERT_EQ((std::vector<std::string>{"P0001", "P0002"}), OrderNumbers(pView));
    // Flags 1 and 8 give the two cancel buttons, 6901 and 6906. P0002 has flag 2 only, so it gets
    // 6902 and cannot be ticked.
    EXPECT_EQ((std::vector<int>{6901, 6906}), ButtonIds(Row(pView, 0)));
    EXPECT_EQ((std::vector<int>{6902}), ButtonIds(Row(pView, 1)));
    Click(pView, IDC_QUERY_CHECKALL);
    EXPECT_TRUE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsChecked());
    // Three ways to cancel the same order, each with its own option: this button gives
    // AUTH_WITHDRAW, the plain cancel button AUTH_DELRESERVED and the cancel of ticked rows
    // AUTH_CANCEL. The tick set above has to outlast the first two.
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CANCELRESERVED));
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CANCEL));
    Click(pView, IDC_QUERY_CANCEL);
    EXPECT_EQ((std::vector<int>{AUTH_WITHDRAW, AUTH_DELRESERVED, AUTH_CANCEL}), SentOptions());
    for (const auto& send : Sends())
        EXPECT_STREQ("P0001", send.strOrderNo);
    // Another button id is not the view's.
    EXPECT_EQ(0, Notify(pView, 0, OVT_NM_BUTTONCLICK, 6999));
}

TEST_F(ViewTLRQueryTest, TheHongKongReservedOrdersShowFilledOnesAndHideBothCombos)
{
    Answer(KRP_QUERY_HKQUERYPREORDER, {ReservedOrder("P0001", "B", 100, 1), ReservedOrder("P0002", "S", 0, 1)});
    CViewHKQueryNext* pView = new CViewHKQueryNext;
    pView->SetViewData(0);
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 400), m_pFrame, 0xE900));
    // Taken before the update for the same reason as in the Hong Kong order query: the positions
    // change during it.
    CRect rcKinds, rcFilter, rcQuery;
    pView->GetTradeKindList().GetWindowRect(&rcKinds);
    pView->GetFilterList().GetWindowRect(&rcFilter);
    pView->GetQueryButton().GetWindowRect(&rcQuery);
    pView->SendMessage(WM_INITIALUPDATE);
    Drain(pView);
    EXPECT_EQ(11, pView->GetGrid()->GetColumns()->GetCount());
    EXPECT_EQ(0u, pView->GetTradeKindList().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0u, pView->GetFilterList().GetStyle() & WS_VISIBLE);
    // The button moved left by both combos and the gap between the filter and it.
    CRect rcQuery2;
    pView->GetQueryButton().GetWindowRect(&rcQuery2);
    ASSERT_GT(pView->GetButtonGap(), 0);
    // With combos of 80 and 120 and a gap of 6 the button would move 206 to the left.
    EXPECT_EQ(rcQuery.left - rcKinds.Width() - rcFilter.Width() - pView->GetButtonGap(), rcQuery2.left);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(0, calls.back().nValue1);
    EXPECT_EQ(0, calls.back().nValue2);
    // The filled reserved order (0 of 0 open) is shown too.
    EXPECT_EQ((std::vector<std::string>{"P0001", "P0002"}), OrderNumbers(pView));
    // In this view the row's cancel button sends AUTH_CANCEL, where the overseas view of reserved
    // orders sends AUTH_DELRESERVED.
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CANCEL));
    EXPECT_EQ((std::vector<int>{AUTH_CANCEL}), SentOptions());
}

TEST_F(ViewTLRQueryTest, TheHongKongViewsAreMadeByClassNameFromAGroupNamingThem)
{
    Answer(KRP_QUERY_HKQUERYORDER, {DayOrder("H0001", "B", 8, 0, 0, 1)});
    Answer(KRP_QUERY_HKQUERYPREORDER, {ReservedOrder("P0001", "B", 100, 1)});
    // A layout of the test's own takes the place of the shipped one until HostedView clears it
    // again. It must be set before Load, which reads it.
    CLayoutBuilder::SetDocumentText(
        "<KWConfig><GroupDocs><GroupDoc type='16' ID='509' ViewCount='3' InitView='0' OrderView='509,0'>"
        "<View-0 Class='CViewHKQuery' Description='HK1' ViewData='0' Footer='5249'/>"
        "<View-1 Class='CViewHKQueryNext' Description='HK2' ViewData='0' Footer='5253'/>"
        "<View-2 Class='CViewHKMatch' Description='HK3' ViewData='0' Footer='5250'/>"
        "</GroupDoc></GroupDocs><TradeMenu/></KWConfig>");
    ASSERT_TRUE(m_pFrame->m_config.Load(16));
    m_pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 420), m_pFrame, AFX_IDW_PANE_FIRST,
                                NULL));
    ASSERT_TRUE(m_pHost->LoadGroup(9));
    // The two order queries of the group with their column counts. The third view is checked by
    // class alone, after the loop.
    const struct
    {
        CRuntimeClass* pClass;
        int nColumns;
    } views[] = {{RUNTIME_CLASS(CViewHKQuery), 14}, {RUNTIME_CLASS(CViewHKQueryNext), 11}};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(m_pHost->SelectView(i));
        CViewBase* pBase = m_pHost->GetView(i);
        ASSERT_NE(nullptr, pBase);
        // Compares the class objects themselves, so a view of a base or derived class would not
        // pass.
        EXPECT_EQ(views[i].pClass, pBase->GetRuntimeClass()) << i;
        CViewQuery* pView = DYNAMIC_DOWNCAST(CViewQuery, pBase);
        ASSERT_NE(nullptr, pView);
        // The grid is filled only after the view has worked off its first query, so the counts
        // below have to wait for this.
        Drain(pView);
        EXPECT_EQ(views[i].nColumns, pView->GetGrid()->GetColumns()->GetCount()) << i;
        EXPECT_EQ(1, pView->GetGrid()->GetRecords()->GetCount()) << i;
        EXPECT_EQ(0u, pView->GetTradeKindList().GetStyle() & WS_VISIBLE) << i;
    }
    ASSERT_TRUE(m_pHost->SelectView(2));
    EXPECT_EQ(RUNTIME_CLASS(CViewHKMatch), m_pHost->GetView(2)->GetRuntimeClass());
}
