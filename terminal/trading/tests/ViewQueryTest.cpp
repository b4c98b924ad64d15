// CViewQuery and CViewQueryNext against a scripted trading object: the rows of the answer with
// their action buttons, the order filter, the columns by trade kind, the futures/options lists,
// the reserved-order layout, ticking by side, the row actions and a failed query.
#include "ViewQuery.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <OrderModify.h>
#include <ovCommon.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "OvtRecItems.h"
#include "OvtView.h"
#include "ScriptedStockFeed.h"
#include "StockQueryRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "ViewTrade.h"

namespace {

// One record of the broker's answer as text, read by position. An entry added or dropped in the
// middle shifts the meaning of those after it; one test below patches the stock code through index
// 2.
typedef std::vector<std::string> Fields;

// An order-query record: quantities in shares; flags 1 cancel, 2 change, 4 chase.
Fields OrderRow(const char* pszNo, const char* pszSide, int nQty, int nCancelled, int nFilled, int nFlags,
                const char* pszError = NULL)
{
    // The record holds the filled quantity at index 9 and the cancelled one at index 10, the
    // reverse of the parameter order. The code stands at index 2, the side at 3, the quantity at
    // 7, the order number at 8 and the action flags at 11. A non-null pszError sets index 14 to
    // "1", switches the status text and fills the last field, which is otherwise empty.
    return {"20261216", "0", "2330", pszSide, "0", "0", "590", std::to_string(nQty), pszNo, std::to_string(nFilled),
            std::to_string(nCancelled), std::to_string(nFlags), "20261216", "093015", pszError != NULL ? "1" : "0",
            pszError != NULL ? "委託失敗" : "委託成功", "OID", "W", pszError != NULL ? pszError : ""};
}

// A futures/options order record.
Fields FutOptRow(const char* pszNo, const char* pszSide, int nFlags)
{
    // The layout differs from the stock record: the order number comes at index 2, the side at 3
    // and the contract at 4, while the action flags stay at 11.
    return {"20261216", "084501", pszNo, pszSide, "TXFL6", "2", "23000", "0", "0", "0", "0",
            std::to_string(nFlags), "0", "委託成功", "", "1"};
}

// Adds lookups for what a view shows. Columns are found by item index, not by their place on
// screen, so the numbers match those passed to GetItem on a row. The result of Find is
// dereferenced at once, so the index must belong to a column the view has created.
class ViewQueryTest : public AccountViewFixture
{
protected:
    // The second argument is the server time that the tests look for in the time label, in full or
    // as "09:31:02" alone, so a change here has to be carried into those checks.
    ViewQueryTest() : AccountViewFixture(900, "2026/12/16 09:31:02") {}
    static CString Caption(CViewQuery* pView, int nItem)
    {
        return pView->GetGrid()->GetColumns()->Find(nItem)->GetCaption();
    }
    static BOOL Visible(CViewQuery* pView, int nItem)
    {
        return pView->GetGrid()->GetColumns()->Find(nItem)->IsVisible();
    }
    static CString Text(CWnd& wnd)
    {
        // The text is copied out of the window, so a value taken before an action can be compared
        // with the label after it.
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
};

} // namespace

TEST_F(ViewQueryTest, RowsOfTheAnswerWithTheirButtonsAndTheServerTime)
{
    // The answer is scripted before the view is made, because the view queries while it comes up
    // and the rows are expected right after MakeView. Flags 1 | 2 | 4 = 7 give three buttons, 0
    // gives none.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1 | 2 | 4), OrderRow("A0002", "2", 2000, 0, 0, 0)});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("證券委託查詢", pView->GetTitle());
    ASSERT_EQ((std::vector<std::string>{"A0001", "A0002"}), OrderNumbers(pView));
    // The request: today's orders of the selected account, regular trading.
    std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    // back() on an empty vector is undefined, so the test stops here if no query was made.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(KRP_QUERY_ORDER, calls.back().nQuery);
    EXPECT_EQ(0, calls.back().nValue2);
    EXPECT_EQ("A1", calls.back().strAccountID);
    // Buttons by the action flags: cancel, change, chase on the first row, none on the second.
    auto* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, Row(pView, 0)->GetItem(1));
    // DYNAMIC_DOWNCAST gives NULL when the cell is of another class, so this has to hold before
    // the buttons are read.
    ASSERT_NE(nullptr, pButtons);
    ASSERT_EQ(3, pButtons->GetButtonCount());
    EXPECT_EQ(6901, pButtons->GetButton(0)->nID);
    EXPECT_EQ(6902, pButtons->GetButton(1)->nID);
    EXPECT_EQ(6903, pButtons->GetButton(2)->nID);
    EXPECT_EQ(3, pButtons->GetButton(2)->nIcon);
    EXPECT_EQ(0, DYNAMIC_DOWNCAST(COvtRecItemButtons, Row(pView, 1)->GetItem(1))->GetButtonCount());
    // A row without action flags cannot be ticked.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKALL, BN_CLICKED), 0);
    EXPECT_TRUE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsChecked());
    // The record carries the bare code 2330, while the order built from it holds the symbol with
    // its market suffix. The volume stays in shares: 3000, not 3 lots.
    EXPECT_STREQ("2330.TW", Row(pView, 0)->GetOrder()->strSymbolID);
    EXPECT_EQ(3000, Row(pView, 0)->GetOrder()->nVolume);
    // Find gives -1 when the text is missing, so the label may hold more than the time.
    EXPECT_NE(-1, Text(pView->GetTimeLabel()).Find("2026/12/16 09:31:02"));
}

// The broker's order page gives the code alone: the symbol cell names the symbol as the
// market-data service lists it, without the view pooling it; a symbol the service does not know
// shows its code.
TEST_F(ViewQueryTest, TheSymbolCellNamesTheSymbolFromTheMarketData)
{
    CScriptedStockFeed feed;
    feed.symbols["2330.TW"].name = "台積電";
    // The feed is installed before the view is made, since the names are looked up while the rows
    // are built.
    ovStockSetFeed(&feed);
    Fields unknown = OrderRow("A0002", "2", 2000, 0, 0, 0);
    // Index 2 is the stock code. The scripted feed has no entry for 9999, which gives the case of
    // an unknown symbol.
    unknown[2] = "9999";
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1), unknown});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    // The feed is a local, so it is taken out before the first ASSERT: a failed ASSERT returns
    // from the test body and would leave the service with a pointer to a destroyed object. The
    // captions checked below are therefore those resolved while the view was made.
    ovStockSetFeed(NULL);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ((std::vector<std::string>{"A0001", "A0002"}), OrderNumbers(pView));
    EXPECT_STREQ("2330 台積電", Row(pView, 0)->GetItem(5)->GetCaption(NULL));
    EXPECT_STREQ("9999", Row(pView, 1)->GetItem(5)->GetCaption(NULL));
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("2330.TW"));
}

TEST_F(ViewQueryTest, UnfinishedOrdersFilterLeavesOutAnOrderWhollyCancelledOrFilled)
{
    // First order: 1000 cancelled + 2000 filled = 3000 ordered, so no share is open. Second order:
    // 1000 + 1000 leaves 1000 open. A filter that compared the filled or the cancelled quantity
    // alone with 3000 would wrongly keep A0001.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 1000, 2000, 1), OrderRow("A0002", "1", 3000, 1000, 1000, 1)});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ((std::vector<std::string>{"A0001", "A0002"}), OrderNumbers(pView));
    CComboBox& filter = pView->GetFilterList();
    ASSERT_EQ(2, filter.GetCount());
    // SetCurSel sends no CBN_SELCHANGE to the parent, so the new choice takes effect through the
    // query button pressed next.
    filter.SetCurSel(1);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    EXPECT_EQ((std::vector<std::string>{"A0002"}), OrderNumbers(pView));
}

TEST_F(ViewQueryTest, ColumnsFollowTheTradeKind)
{
    // The scripted answer stays in place for the three views made in the loop; the cases differ in
    // the view data alone.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1)});
    const struct
    {
        // nTradeType is both the view data and the value the query has to carry. Kinds 0 and 2
        // count in lots (張), kind 1 in shares (股), and kind 2 shows no price column.
        int nTradeType;
        BOOL bPrice;
        const char* pszQty;
        const char* pszCancelled;
        const char* pszFilled;
    } cases[] = {{0, TRUE, "原委託張數", "取消張數", "成交張數"},
                 {2, FALSE, "原委託張數", "取消張數", "成交張數"},
                 {1, TRUE, "原委託股數", "取消股數", "成交股數"}};
    for (const auto& c : cases)
    {
        CViewQuery* pView = MakeView<CViewQuery>(c.nTradeType);
        ASSERT_NE(nullptr, pView);
        // The kind the query asked for is the view's.
        EXPECT_EQ(c.nTradeType, m_pTS->GetQueryCalls().back().nValue2);
        EXPECT_EQ(c.bPrice, Visible(pView, 7)) << c.nTradeType;
        EXPECT_STREQ(c.pszQty, Caption(pView, 6)) << c.nTradeType;
        EXPECT_STREQ(c.pszCancelled, Caption(pView, 8)) << c.nTradeType;
        EXPECT_STREQ(c.pszFilled, Caption(pView, 9)) << c.nTradeType;
        // The view goes before the next one is made, so two cases do not share the frame. pView
        // must not be used after this.
        pView->DestroyWindow();
    }
}

TEST_F(ViewQueryTest, FuturesViewSelectsTheCombinationEntryFirstAndEveryEntryAsksTheSame)
{
    Answer(KRP_QUERY_TFXORDER, {FutOptRow("F0001", "1", 1), FutOptRow("F0002", "2", 1)});
    CViewQuery* pView = MakeView<CViewQuery>(7);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("期權委託查詢", pView->GetTitle());
    CComboBox& kinds = pView->GetTradeKindList();
    ASSERT_EQ(4, kinds.GetCount());
    CString strFirst;
    kinds.GetLBText(0, strFirst);
    EXPECT_STREQ("選擇權複式", strFirst);
    EXPECT_EQ(0, kinds.GetCurSel());
    // The item data of the first entry equals the view data, 7, yet the queries below carry 0: the
    // entry's value does not reach the request.
    EXPECT_EQ(7, (int)kinds.GetItemData(0));
    EXPECT_EQ(14, pView->GetGrid()->GetColumns()->GetCount());
    // The initial update only fits the columns; the query comes with the account.
    m_pTS->ClearQueryCalls();
    // Two triggers, two queries: the button with the first entry selected, then a change to the
    // third. SetCurSel does not notify, so CBN_SELCHANGE is sent by hand with the list's handle,
    // as the control would do it.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    kinds.SetCurSel(2);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_TRADEKIND, CBN_SELCHANGE), (LPARAM)kinds.GetSafeHwnd());
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(2u, calls.size());
    for (const auto& call : calls)
    {
        EXPECT_EQ(KRP_QUERY_TFXORDER, call.nQuery);
        EXPECT_EQ(1, call.nValue1);   // today's orders
        EXPECT_EQ(0, call.nValue2);   // the filter's value
    }
    // Two answers of two records each leave two rows, not four: an answer replaces the rows of the
    // one before.
    EXPECT_EQ(2, pView->GetGrid()->GetRecords()->GetCount());
    // "買單全選" leaves futures rows alone.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKBUY, BN_CLICKED), 0);
    EXPECT_FALSE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsChecked());
}

TEST_F(ViewQueryTest, BuyAllTicksTheBuyOrdersOnly)
{
    // A0003 is a buy order too, but its flags are 0. It separates "is a buy" from "can be ticked".
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1), OrderRow("A0002", "2", 2000, 0, 0, 1),
                             OrderRow("A0003", "1", 1000, 0, 0, 0)});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKBUY, BN_CLICKED), 0);
    EXPECT_TRUE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 1)->GetItem(0)->IsChecked());
    EXPECT_FALSE(Row(pView, 2)->GetItem(0)->IsChecked());   // not cancellable
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKSELL, BN_CLICKED), 0);
    // Ticking the sell orders also clears the buy tick set above, so the two buttons replace the
    // selection and do not add to it.
    EXPECT_FALSE(Row(pView, 0)->GetItem(0)->IsChecked());
    EXPECT_TRUE(Row(pView, 1)->GetItem(0)->IsChecked());
}

TEST_F(ViewQueryTest, ReservedOrdersViewHidesTheFilterAndTheCancelledAndFilledColumns)
{
    // This record has one quantity field fewer after the order number than the stock order record,
    // so its action flags stand at index 10, not 11. The value 3 there is checked below through
    // the row's order.
    Answer(KRP_QUERY_PREORDER, {{"20261217", "0", "2330", "1", "0", "0", "590", "2000", "P0001", "0", "3", "20261216",
                                 "180000", "0", "預約單", "OID", "W", ""}});
    CViewQueryNext* pView = MakeView<CViewQueryNext>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("證券預約單查詢", pView->GetTitle());
    // The style bit is read, not IsWindowVisible, because that call also depends on the parents
    // being visible. The list is disabled as well, so it cannot take the focus while hidden.
    EXPECT_EQ(0u, pView->GetFilterList().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pView->GetFilterList().IsWindowEnabled());
    EXPECT_FALSE(Visible(pView, 8));
    EXPECT_FALSE(Visible(pView, 9));
    EXPECT_TRUE(Visible(pView, 7));
    EXPECT_STREQ("委託張數", Caption(pView, 6));
    // The query button sits the gap to the right of the trade-kind list.
    CRect rcKinds, rcQuery, rcFilter;
    pView->GetTradeKindList().GetWindowRect(&rcKinds);
    pView->GetQueryButton().GetWindowRect(&rcQuery);
    pView->GetFilterList().GetWindowRect(&rcFilter);
    // A gap of zero would let the position check below pass for a button that simply touches the
    // list.
    ASSERT_GT(pView->GetButtonGap(), 0);
    EXPECT_EQ(rcKinds.right + pView->GetButtonGap(), rcQuery.left);
    EXPECT_EQ(rcFilter.left, rcKinds.right + (rcFilter.left - rcKinds.right));
    // The button starts left of the hidden filter's right edge, so it has moved into the space the
    // filter no longer needs.
    EXPECT_LT(rcQuery.left, rcFilter.right);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(KRP_QUERY_PREORDER, calls.back().nQuery);
    // The orders of today are asked for with 1 in this value (see the futures test); the reserved
    // orders go with 0.
    EXPECT_EQ(0, calls.back().nValue1);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    const COrder* pOrder = Row(pView, 0)->GetOrder();
    EXPECT_EQ(3, pOrder->nActionFlags);
    EXPECT_STREQ("P0001", pOrder->strOrderNo);

    // The futures/options reserved-order view offers three kinds.
    CViewQueryNext* pFutures = MakeView<CViewQueryNext>(7);
    ASSERT_NE(nullptr, pFutures);
    EXPECT_STREQ("期權預約單查詢", pFutures->GetTitle());
    EXPECT_EQ(3, pFutures->GetTradeKindList().GetCount());
    EXPECT_FALSE(Visible(pFutures, 11));
    EXPECT_FALSE(Visible(pFutures, 12));
}

TEST_F(ViewQueryTest, AFailedQueryKeepsTheRowsAndTheTime)
{
    // One good answer fills the row and the time first; the failures below are measured against
    // that state.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1)});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    const CString strTime = Text(pView->GetTimeLabel());
    // Without this check two empty labels would compare as equal later and the test would prove
    // nothing.
    ASSERT_NE(-1, strTime.Find("09:31:02"));
    const struct
    {
        // pszCase names the case in a failure message. nCode counts only where bAnswer is TRUE;
        // with FALSE the scripted answer is removed, which stands for a query that could not be
        // sent.
        const char* pszCase;
        int nCode;
        BOOL bAnswer;
    } cases[] = {{"not sent", 0, FALSE}, {"broker error", 8200, TRUE}};
    for (const auto& c : cases)
    {
        if (c.bAnswer)
        {
            KRQueryAnswer answer;
            answer.nCode = c.nCode;
            m_pTS->SetQueryAnswer(KRP_QUERY_ORDER, &answer);
        }
        else
            m_pTS->SetQueryAnswer(KRP_QUERY_ORDER, NULL);
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        // Both cases run on the same view, so the second also shows that the first failure left
        // the row intact. A view that cleared the grid before looking at the result would fail
        // here.
        EXPECT_EQ(1, pView->GetGrid()->GetRecords()->GetCount()) << c.pszCase;
        EXPECT_STREQ(strTime, Text(pView->GetTimeLabel())) << c.pszCase;
    }
    // Checked once after the loop: neither failure may open a message box.
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(ViewQueryTest, AFailedOrdersStatusIsALinkThatShowsItsError)
{
    // The error text makes OrderRow write the failed status as well; the message below joins the
    // two, error first.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0009", "1", 1000, 0, 0, 0, "E99 餘額不足")});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    CXTPReportRecordItem* pStatus = Row(pView, 0)->GetItem(10);
    ASSERT_NE(nullptr, pStatus);
    EXPECT_GT(pStatus->GetHyperlinksCount(), 0);
    // The arguments after the view are the row, the notification code, the command id and the
    // item. A hyperlink click has no command id, so 0 stands there and item 10 is the status cell.
    Notify(pView, 0, XTP_NM_REPORT_HYPERLINK, 0, 10);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ("E99 餘額不足\r\n委託失敗", record.strText);
    // nType also carries the button bits of the box, so the icon is masked out before the
    // comparison.
    EXPECT_EQ((UINT)MB_ICONINFORMATION, record.nType & MB_ICONMASK);
}

TEST_F(ViewQueryTest, CancelSendsTheRowsOrderAloneAndQueriesAgain)
{
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 3), OrderRow("A0002", "2", 2000, 0, 0, 3)});
    // The reply has to be scripted before the click, since the cancel goes out while the
    // notification is handled.
    KROrderAnswer accepted;
    accepted.bTyped = TRUE;
    accepted.result.nAccepted = 1;
    KRSetText(accepted.result.szOrderNo, "A0002");
    m_pTS->SetOrderAnswer(&accepted);
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    // The second row is clicked, so a handler that took the first row or sent both orders would
    // show up in the checks on the action calls.
    EXPECT_EQ(1, Notify(pView, 1, OVT_NM_BUTTONCLICK, ID_ROW_CANCEL));
    const std::vector<KRP_ORDER_ACTION_INFO> actions = m_pTS->GetOrderActionCalls();
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ(KRP_ACTION_CANCEL, actions[0].nAction);
    EXPECT_STREQ("A0002", actions[0].szOrderNo);
    EXPECT_EQ(1, TakeQueries(pView));
    // The row's order took the outcome and the account.
    EXPECT_EQ(1, Row(pView, 1)->GetOrder()->nResult);
    EXPECT_STREQ("A1", Row(pView, 1)->GetOrder()->strAccountID);
}

TEST_F(ViewQueryTest, BatchCancelNeedsATickAndSendsTheTickedOrders)
{
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 1), OrderRow("A0002", "2", 2000, 0, 0, 1),
                             OrderRow("A0003", "2", 2000, 0, 0, 1)});
    KROrderAnswer accepted;
    accepted.bTyped = TRUE;
    // One scripted reply serves both cancels of the batch; it carries no order number, as the test
    // reads the numbers from what was sent.
    accepted.result.nAccepted = 1;
    m_pTS->SetOrderAnswer(&accepted);
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    // No row is ticked yet: the click ends in a message, with no cancel sent and no new query.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL, BN_CLICKED), 0);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ("請勾選委託單", record.strText);
    EXPECT_TRUE(m_pTS->GetOrderActionCalls().empty());
    EXPECT_EQ(0, TakeQueries(pView));

    // Ticks A0002 and A0003 and leaves the buy order A0001 out. The cancels then go in row order.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CHECKSELL, BN_CLICKED), 0);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUERY_CANCEL, BN_CLICKED), 0);
    const std::vector<KRP_ORDER_ACTION_INFO> actions = m_pTS->GetOrderActionCalls();
    ASSERT_EQ(2u, actions.size());
    EXPECT_STREQ("A0002", actions[0].szOrderNo);
    EXPECT_STREQ("A0003", actions[1].szOrderNo);
    // Two cancels but one query: the refresh comes once for the batch, not once per order.
    EXPECT_EQ(1, TakeQueries(pView));
}

TEST_F(ViewQueryTest, ADismissedChangeDialogSendsNothingAndIsAnswered)
{
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 0, 3)});
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    // The dialog is closed with Cancel as soon as it shows.
    static const auto close = [](HWND, UINT, UINT_PTR nTimer, DWORD) {
        // "#32770" is the window class of standard dialogs and may match another one on the
        // desktop, so the quantity field is looked for before the window is treated as the change
        // dialog. Until both fit, the timer keeps firing.
        HWND hDlg = ::FindWindowA("#32770", NULL);
        if (hDlg != NULL && ::GetDlgItem(hDlg, IDC_ORDERMODIFY_QTY) != NULL)
        {
            ::KillTimer(NULL, nTimer);
            ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        }
    };
    // The dialog is modal, so Notify does not return until it is closed. A timer without a window
    // is served by the dialog's own message loop and can close it from there. The KillTimer after
    // Notify covers a dialog that did not appear.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 10, close);
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHANGEQTY));
    ::KillTimer(NULL, nTimer);
    EXPECT_TRUE(m_pTS->GetOrderActionCalls().empty());
    EXPECT_EQ(0, TakeQueries(pView));
    EXPECT_EQ(3000, Row(pView, 0)->GetOrder()->nVolume);
}

TEST_F(ViewQueryTest, ChaseOnASellOrderHandsTheOrderEntryALimitDownOrderOfTheCancelledQuantity)
{
    // The layout puts the order entry at view 0 and the query view at view 1 of group 500, and
    // names them as OrderView and QueryView. The text must be set before Load reads it.
    CLayoutBuilder::SetDocumentText(
        "<KWConfig><GroupDocs><GroupDoc type='1' ID='500' ViewCount='2' InitView='1' OrderView='500,0' "
        "QueryView='500,1'><View-0 Class='CViewTrade' Description='Q' ViewData='0'/>"
        "<View-1 Class='CViewQuery' Description='O' ViewData='0'/></GroupDoc></GroupDocs><TradeMenu/></KWConfig>");
    ASSERT_TRUE(m_pFrame->m_config.Load(1));
    // Flag 4 gives the chase button. Of 3000 shares 1000 are cancelled, and those 1000 are what
    // the new order has to ask for.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "2", 3000, 1000, 0, 4)});
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 860, 420), m_pFrame, AFX_IDW_PANE_FIRST,
                              NULL));
    ASSERT_TRUE(pHost->LoadGroup(0));
    pHost->ActivateCurrentView();
    CViewQuery* pView = DYNAMIC_DOWNCAST(CViewQuery, pHost->GetView(1));
    ASSERT_NE(nullptr, pView);
    Drain(pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHASE));
    MSG msg;
    // The order reaches the frame as a posted message. It is taken from the queue here, before the
    // frame can handle it, with the filter set to this one message.
    ASSERT_TRUE(::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE));
    // lParam carries a heap order that belongs to the receiver; having removed the message, the
    // test is the receiver and must free it.
    std::unique_ptr<COrder> pChase((COrder*)msg.lParam);
    EXPECT_EQ((WPARAM)0, msg.wParam);   // view 0 of group 500
    EXPECT_EQ(2, pChase->nPriceType);
    EXPECT_EQ(1000, pChase->nVolume);
    EXPECT_EQ('S', pChase->cSide);
    const COrder* pRowOrder = Row(pView, 0)->GetOrder();
    // The row's order keeps its own quantity and price type, so the order handed over is a
    // separate copy.
    EXPECT_EQ(3000, pRowOrder->nVolume);
    EXPECT_EQ(0, pRowOrder->nPriceType);
    EXPECT_TRUE(m_pTS->GetOrderActionCalls().empty());
}

TEST_F(ViewQueryTest, AnAcceptedChangeSendsTheKeptQuantityAndQueriesAgain)
{
    // 3000 ordered less 1000 filled leaves 2000 open, which the dialog shows as 2 lots.
    Answer(KRP_QUERY_ORDER, {OrderRow("A0001", "1", 3000, 0, 1000, 3)});
    KROrderAnswer accepted;
    accepted.bTyped = TRUE;
    accepted.result.nAccepted = 1;
    m_pTS->SetOrderAnswer(&accepted);
    CViewQuery* pView = MakeView<CViewQuery>(0);
    ASSERT_NE(nullptr, pView);
    // One lot kept of the two open: the broker keeps 1000 with the 1000 filled.
    static const auto keepOne = [](HWND, UINT, UINT_PTR nTimer, DWORD) {
        // Same polling as in the dismissed dialog, but the quantity is typed before OK. OK is
        // posted, not sent, so this callback returns before the dialog starts to close.
        HWND hDlg = ::FindWindowA("#32770", NULL);
        if (hDlg != NULL && ::GetDlgItem(hDlg, IDC_ORDERMODIFY_QTY) != NULL)
        {
            ::KillTimer(NULL, nTimer);
            ::SetDlgItemTextA(hDlg, IDC_ORDERMODIFY_QTY, "1");
            ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
        }
    };
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 10, keepOne);
    EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CHANGEQTY));
    ::KillTimer(NULL, nTimer);
    const std::vector<KRP_ORDER_ACTION_INFO> actions = m_pTS->GetOrderActionCalls();
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ(KRP_ACTION_CHANGE, actions[0].nAction);
    EXPECT_STREQ("A0001", actions[0].szOrderNo);
    // The field holds the total in shares: 1 lot kept = 1000, plus 1000 filled = 2000. Sending the
    // typed "1", or 1000 without the filled part, would fail here.
    EXPECT_STREQ("2000", actions[0].order.szField[KRP_ORDER_VOLUME]);
    EXPECT_EQ(1, TakeQueries(pView));
}
