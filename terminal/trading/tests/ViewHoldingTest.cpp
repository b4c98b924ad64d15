// The holding views against a scripted trading object: the holdings with their grouped header
// and present values, the sell, cover and day-trade orders prepared from them, the limit prices,
// the after-hours layout, the sends and their checks, and the order entry from a holding.
#include "ViewHolding.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovCommon.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccountViewSetup.h"
#include "GridCellNotify.h"
#include "HeaderRecords.h"
#include "OvtRecItems.h"
#include "OvtReportHeader.h"
#include "OvtView.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockQueryRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "ViewTrade.h"

namespace {

// One server record as text, in the server's field order; a scripted answer is a list of these.
typedef std::vector<std::string> Fields;

// 2026/12/16 10:00 in the servers' zone.
int ScriptedTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    // struct tm counts years from 1900 and months from zero, so 11 is December. mktime reads the
    // fields as local time, and tm_isdst of -1 leaves it to decide on daylight saving.
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    pDate->tdate = (INT32)mktime(&t);
    // A return of 1 tells the view that a date was given; the source in the test without a login
    // date returns 0 instead.
    return 1;
}

// A holding record: the symbol and its 18 figures by (group, field) pairs given.
Fields Holding(const char* pszSymbol, std::initializer_list<std::pair<int, int>> figures)
{
    // Figures not named by the test stay "0", so a test lists just the ones that matter to it.
    Fields f(19, "0");
    f[0] = pszSymbol;
    // Field 0 is the symbol, so figure n goes to field n + 1: kShort + kFilledBuy is 15 and lands
    // in field 16. The sum has to stay within 0-17, as the write is not range checked.
    for (const auto& fig : figures)
        f[1 + (size_t)fig.first] = std::to_string(fig.second);
    return f;
}
// Figure indexes: custody 0-5, margin 6-11, short 12-17; within: yesterday 0, ordered to buy 2,
// filled buy 3, ordered to sell 4, filled sell 5.
const int kCustody = 0, kMargin = 6, kShort = 12;
// These are offsets added to a group's base, as in kMargin + kFilledBuy = 9. They repeat in the
// same order in the three groups.
const int kYesterday = 0, kOrderBuy = 2, kFilledBuy = 3, kOrderSell = 4, kFilledSell = 5;

// Sets up an account, a trading date, two priced stocks and a hidden frame, on which a test builds
// a view. The trading manager, the stock manager, the quote feed, the date source and the message
// log are shared by the whole process, so what SetUp changes there TearDown has to put back, or
// the next test would start with it.
class ViewHoldingTest : public testing::Test
{
protected:
    // The account and the quotes come first and the frame last, because the views are made as
    // children of the frame and look both up as soon as they query.
    void SetUp() override
    {
        // Given back with Release in TearDown, not with delete.
        m_pTS = new CKRTradeStandIn;
        ASSERT_TRUE(SetUpAccountA1(m_pTS));
        DealMgr.SetTradeDate(20261216);
        CViewHolding::SetTDateSource(ScriptedTDate);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        // Prices are in hundredths: 59000 is a price of 590, with 649 as limit up and 531 as limit
        // down. The values expected in the tests are worked out from these.
        SetScriptedListedStock(m_feed, "2330.TW", ScriptedLimitHeader(20261216, 59000, 64900, 53100));
        SetScriptedListedStock(m_feed, "2317.TW", ScriptedLimitHeader(20261216, 10000, 11000, 9000));
        ovStockSetFeed(&m_feed);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 480)));
    }
    // The windows go first, while the feed and the trading object they use still exist; the shared
    // managers are cleared next and the trading object is released near the end.
    void TearDown() override
    {
        // gtest runs TearDown even when an ASSERT in SetUp has failed, so the frame may still be
        // null here. MFC's GetSafeHwnd gives NULL for a null pointer, and deleting null does
        // nothing.
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        // An order posted to the frame travels as a heap COrder in lParam and belongs to whoever
        // takes the message. One still queued has no other owner, so it is deleted here. The NULL
        // window makes PeekMessage look at the messages of the whole thread.
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            delete (COrder*)msg.lParam;
        // Unlike the views, the frame object outlives its window and has to be deleted by hand.
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        StockMgr().RemoveAll();
        CStockKey::FreeInfoData();
        // The feed is a member of the fixture and ends with it, so the library must stop pointing
        // to it first.
        ovStockSetFeed(NULL);
        CViewHolding::SetTDateSource(NULL);
        DealMgr.SetServiceObject("SVC", NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        DealMgr.SetTradeDate(0);
        m_pTS->Release();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // Sets what the next holdings queries get back. The answer serves more than one query: in the
    // double-click test the holding view and the sell view are both filled from a single call. It
    // has to be set before MakeView, which queries at once.
    void Answer(const std::vector<Fields>& records)
    {
        KRQueryAnswer answer;
        answer.strServerTime = "2026/12/16 10:05:00";
        answer.records = records;
        m_pTS->SetQueryAnswer(KRP_QUERY_HOLDING, &answer);
    }
    // Makes the trading object accept the orders sent from now on. Orders sent together get the
    // same order number, so a test tells them apart by their fields.
    void Accept()
    {
        KROrderAnswer accepted;
        accepted.bTyped = TRUE;
        accepted.result.nAccepted = 1;
        KRSetText(accepted.result.szOrderNo, "A0100");
        m_pTS->SetOrderAnswer(&accepted);
    }
    // The trade type is set before the window exists, so creation and the initial update already
    // see it. The view is then filled through Query. A failed creation returns null, which the
    // tests check before they go on.
    template <class View>
    View* MakeView(int nTradeType)
    {
        View* pView = new View;   // deleted with its window
        pView->SetViewData(nTradeType);
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 400), m_pFrame, 0xE900))
            return nullptr;
        pView->SendMessage(WM_INITIALUPDATE);
        Query(pView);
        return pView;
    }
    // Throws away query commands already posted to the view, then sends one directly. SendMessage
    // returns after the handler has run, so the rows can be checked at once and no leftover
    // command is mixed up with this query.
    static void Query(CWnd* pView)
    {
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ;
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    }
    static int TakeQueries(CWnd* pView)
    {
        int n = 0;
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            if (LOWORD(msg.wParam) == IDC_VIEW_QUERY)
                ++n;
        return n;
    }
    static int Rows(CViewHolding* pView) { return pView->GetGrid()->GetRecords()->GetCount(); }
    // Reads by record position with an unchecked cast, so the tests assert the row count before
    // they use an index. The order belongs to its row and is gone once the view is destroyed or
    // filled again.
    static COrder* RowOrder(CViewHolding* pView, int n)
    {
        return ((CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(n))->GetOrder();
    }
    // The column is fixed at 1. nX holds the id of the pressed button for a button click and is 0
    // for a double click.
    static LRESULT Notify(CViewHolding* pView, int nRow, int nCode, int nX)
    {
        return NotifyGridCell(pView, nRow, nCode, 1, nX);
    }
    CKRTradeStandIn* m_pTS = nullptr;
    CTestTradeFrame* m_pFrame = nullptr;
    CScriptedStockFeed m_feed;
};

} // namespace

TEST_F(ViewHoldingTest, HoldingsUnderTheGroupedHeaderWithPresentValuesFollowingQuotes)
{
    // The 1000 shares ordered to sell are still held, so they do not lower the value: it counts
    // 2000 + 1000 shares, not 2000.
    Answer({Holding("2330", {{kCustody + kYesterday, 2000}, {kCustody + kOrderSell, 1000}, {kMargin + kYesterday, 1000}})});
    CViewHolding* pView = MakeView<CViewHolding>(-1);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("證券即時庫存", pView->GetTitle());
    ASSERT_EQ(1, Rows(pView));
    ASSERT_EQ(19, pView->GetGrid()->GetColumns()->GetCount());
    COvtReportHeader* pHeader = DYNAMIC_DOWNCAST(COvtReportHeader, pView->GetGrid()->GetHeaderBase());
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(2, pHeader->GetRowCount());
    ASSERT_EQ(3, pHeader->GetGroupCount());
    EXPECT_STREQ("集保庫存(股數)", pHeader->GetGroup(0)->m_strCaption);
    EXPECT_STREQ("融券餘額(股數)", pHeader->GetGroup(2)->m_strCaption);
    // The short group's first column is 13, the same as the record field 1 + kShort where its
    // figures begin.
    EXPECT_EQ(13u, pHeader->GetGroup(2)->m_arrItems[0]);
    // The request: the holdings of the selected account on the trading date.
    ASSERT_FALSE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ(KRP_QUERY_HOLDING, m_pTS->GetQueryCalls().back().nQuery);
    EXPECT_EQ(20261216, m_pTS->GetQueryCalls().back().nValue1);
    CStockTradeRec* pRow = (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(0);
    auto* pValue = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(18));
    ASSERT_NE(nullptr, pValue);
    // Custody 2000 and margin 1000 at 590.
    EXPECT_DOUBLE_EQ(1770000.0, pValue->GetValue());
    EXPECT_DOUBLE_EQ(1770000.0, pView->GetTotal());
    // Column 5 shows field 1 + kCustody + kOrderSell.
    auto* pSellOrders = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(5));
    ASSERT_NE(nullptr, pSellOrders);
    EXPECT_DOUBLE_EQ(1000.0, pSellOrders->GetValue());
    // A new price of the symbol reaches the present value through the quote notice.
    EXPECT_TRUE(StockMgr().IsNotifyWnd(pView));
    // The feed is changed before the notice is sent, since the notice names just the symbol and
    // the view looks the price up itself. 3000 shares at 600 make 1,800,000. pValue was fetched
    // before the notice, so the check also shows that the row is updated in place and not rebuilt.
    SetScriptedListedStock(m_feed, "2330.TW", ScriptedLimitHeader(20261216, 60000, 66000, 54000));
    EXPECT_EQ(1, pView->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM) "2330.TW"));
    EXPECT_DOUBLE_EQ(1800000.0, pValue->GetValue());
    // The view object is deleted along with its window, so nothing may be called on pView after
    // this. It also has to leave the list of windows told of quotes.
    pView->DestroyWindow();
    EXPECT_FALSE(StockMgr().IsNotifyWnd(pView));
}

// A short position (融券) is worth its shares at the live price, as a custody or margin one is:
// yesterday's balance plus the day's short sales less the covers.
TEST_F(ViewHoldingTest, AShortPositionsPresentValueIsItsSharesAtThePrice)
{
    // In the short group a sale adds to the position and a buy takes from it: 2317 stands at 3000
    // + 2000 - 1000 = 4000 shares.
    Answer({Holding("2330", {{kShort + kYesterday, 1000}}),
            Holding("2317", {{kShort + kYesterday, 3000}, {kShort + kFilledBuy, 1000}, {kShort + kFilledSell, 2000}})});
    CViewHolding* pView = MakeView<CViewHolding>(-1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(2, Rows(pView));
    // Keyed by symbol, so the check does not depend on the order of the rows. The record says
    // "2330", while the order made from it carries the full "2330.TW".
    std::map<std::string, double> values;
    for (int i = 0; i < Rows(pView); ++i)
    {
        CStockTradeRec* pRow = (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(i);
        auto* pValue = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(18));
        ASSERT_NE(nullptr, pValue);
        values[(LPCSTR)pRow->GetOrder()->strSymbolID] = pValue->GetValue();
    }
    EXPECT_DOUBLE_EQ(590000.0, values["2330.TW"]);    // 1,000 shares at 590
    EXPECT_DOUBLE_EQ(400000.0, values["2317.TW"]);    // 4,000 shares at 100
    EXPECT_DOUBLE_EQ(990000.0, pView->GetTotal());
    pView->DestroyWindow();
}

// The login service keeps no trading date while the broker gives no next one: the holdings are
// then asked of the trading layer's own date; without any date the status line says so and
// nothing is asked.
TEST_F(ViewHoldingTest, WithoutTheLoginServicesDateTheHoldingsAreAskedOfTheTradingLayersOrTold)
{
    // Replaces the source from SetUp with one that has no date to give.
    CViewHolding::SetTDateSource([](const char*, TDateType, OVS_TDATE*) -> int { return 0; });
    Answer({Holding("2330", {{kCustody + kYesterday, 2000}})});
    // A day before the scripted date, so the request shows which of the two sources its date came
    // from.
    DealMgr.SetTradeDate(20261215);
    CViewHolding* pView = MakeView<CViewHolding>(-1);
    ASSERT_NE(nullptr, pView);
    ASSERT_FALSE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ(KRP_QUERY_HOLDING, m_pTS->GetQueryCalls().back().nQuery);
    EXPECT_EQ(20261215, m_pTS->GetQueryCalls().back().nValue1);
    EXPECT_EQ(1, Rows(pView));

    // Zero stands for no date. With the date source empty as well, the view has nothing left to
    // ask with.
    DealMgr.SetTradeDate(0);
    // Forgets the first query, so the empty list below speaks for the second one alone.
    m_pTS->ClearQueryCalls();
    ovClearMessageLog();
    Query(pView);
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty());
    CString strStatus;
    pView->GetTimeLabel().GetWindowText(strStatus);
    EXPECT_STREQ("無法取得交易日期", strStatus);
    EXPECT_EQ(1, Rows(pView));   // the last rows stay
}

TEST_F(ViewHoldingTest, SellViewsPrepareWholeLotsOrTheOddPart)
{
    // A lot is 1000 shares. Custody leaves 12345 - 2000 already ordered = 10345, which splits into
    // 10000 in whole lots and an odd 345. The 800 margin shares are less than a lot, so they give
    // no row in the whole-lot views.
    const std::vector<Fields> holdings = {
        Holding("2330", {{kCustody + kYesterday, 12345}, {kCustody + kOrderSell, 2000}, {kMargin + kYesterday, 800}})};
    // Trade types 0 and 2 sell whole lots and type 1 the odd part, where the margin row (kind 5)
    // comes before the custody row (kind 0).
    const struct
    {
        int nTradeType;
        std::vector<std::pair<int, int>> rows;   // kind, shares
    } cases[] = {{0, {{0, 10000}}}, {2, {{0, 10000}}}, {1, {{5, 800}, {0, 345}}}};
    for (const auto& c : cases)
    {
        Answer(holdings);
        CViewHoldingSell* pView = MakeView<CViewHoldingSell>(c.nTradeType);
        ASSERT_NE(nullptr, pView);
        // Fatal on purpose: the loop below reads the rows by index and must not run past them.
        ASSERT_EQ((int)c.rows.size(), Rows(pView)) << c.nTradeType;
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            const COrder* pOrder = RowOrder(pView, (int)i);
            EXPECT_EQ(c.rows[i].first, pOrder->nOrderType) << c.nTradeType;
            EXPECT_EQ(c.rows[i].second, pOrder->nVolume) << c.nTradeType;
            EXPECT_EQ('S', pOrder->cSide);
            EXPECT_EQ(c.nTradeType, pOrder->nTradeType);
        }
        pView->DestroyWindow();
    }
}

TEST_F(ViewHoldingTest, AfterHoursSellViewHasNoPriceColumnNorAllMarket)
{
    Answer({Holding("2330", {{kCustody + kYesterday, 3000}})});
    CViewHoldingSell* pView = MakeView<CViewHoldingSell>(2);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("持股賣出-盤後交易", pView->GetTitle());
    // Column 7 holds the price. It stays in the column list but hidden, so it is looked up by its
    // item index.
    EXPECT_FALSE(pView->GetGrid()->GetColumns()->Find(7)->IsVisible());
    CWnd* pAll = pView->GetDlgItem(IDC_HOLDING_LIMITALL);
    ASSERT_NE(nullptr, pAll);
    // The style bit is tested because the frame is never shown: IsWindowVisible also looks at the
    // parents and would be false for both views.
    EXPECT_EQ(0u, pAll->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pAll->IsWindowEnabled());
    // The same checks on a regular view show that the column and the button are hidden for the
    // after-hours type alone.
    CViewHoldingSell* pRegular = MakeView<CViewHoldingSell>(0);
    ASSERT_NE(nullptr, pRegular);
    EXPECT_TRUE(pRegular->GetGrid()->GetColumns()->Find(7)->IsVisible());
    EXPECT_NE(0u, pRegular->GetDlgItem(IDC_HOLDING_LIMITALL)->GetStyle() & WS_VISIBLE);
}

TEST_F(ViewHoldingTest, DayTradeRowShowsTheMarginKindAndEverySendCarriesTheShortKind)
{
    // 3000 shares bought on margin today less 1000 already ordered to sell short leave 2000 to
    // close.
    Answer({Holding("2330", {{kMargin + kFilledBuy, 3000}, {kShort + kOrderSell, 1000}})});
    Accept();
    CViewTodayDeal* pView = MakeView<CViewTodayDeal>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Rows(pView));
    EXPECT_EQ(2000, RowOrder(pView, 0)->nVolume);
    EXPECT_EQ(5, RowOrder(pView, 0)->nOrderType);
    CStockTradeRec* pRow = (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(0);
    EXPECT_STREQ("融資", pRow->GetItem(2)->GetCaption(NULL));
    // Sent twice, because a first send that left kind 6 in the row's own order would show up in
    // the row and in the second send.
    for (int nSend = 0; nSend < 2; ++nSend)
    {
        EXPECT_EQ(1, Notify(pView, 0, OVT_NM_BUTTONCLICK, ID_ROW_CLOSE));
        EXPECT_EQ(5, RowOrder(pView, 0)->nOrderType) << nSend;
    }
    const std::vector<CKRTradeStandIn::OrderCall> calls = m_pTS->GetOrderCalls();
    ASSERT_EQ(2u, calls.size());
    for (const auto& call : calls)
    {
        // Kind 6 goes out although the row keeps kind 5, so the change of kind is confined to what
        // is sent. Side "2" is a sale.
        EXPECT_STREQ("6", call.info.szField[KRP_ORDER_OT]);
        EXPECT_STREQ("2", call.info.szField[KRP_ORDER_SIDE]);
        EXPECT_STREQ("2000", call.info.szField[KRP_ORDER_VOLUME]);
        EXPECT_STREQ("A1", call.block.szAccountID);
    }
    // The accepted send shows nothing and the row took the outcome.
    EXPECT_EQ(1, RowOrder(pView, 0)->nResult);
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(ViewHoldingTest, AllMarketSetsLimitUpForBuysAndLimitDownForSells)
{
    // The margin purchase is closed by a sale and the short sale by a purchase, so there is one
    // row of each side.
    Answer({Holding("2330", {{kMargin + kFilledBuy, 2000}, {kShort + kFilledSell, 1000}})});
    CViewTodayDeal* pView = MakeView<CViewTodayDeal>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(2, Rows(pView));
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_LIMITALL, BN_CLICKED), 0);
    for (int i = 0; i < 2; ++i)
    {
        const COrder* pOrder = RowOrder(pView, i);
        // The expected price follows the side of the order, so the order of the rows does not
        // matter. Price type 1 is limit up and 2 is limit down; 64900 and 53100 in the feed are
        // 649 and 531 here.
        if (pOrder->cSide == 'B')
        {
            EXPECT_EQ(1, pOrder->nPriceType);
            EXPECT_DOUBLE_EQ(649.0, pOrder->dPrice);
        }
        else
        {
            EXPECT_EQ(2, pOrder->nPriceType);
            EXPECT_DOUBLE_EQ(531.0, pOrder->dPrice);
        }
    }
}

TEST_F(ViewHoldingTest, ATickedOrderWithoutTradingDateStopsTheWholeSend)
{
    // Two positions, so that a send stopped halfway would leave one order behind.
    Answer({Holding("2330", {{kShort + kYesterday, 3000}}), Holding("2317", {{kShort + kYesterday, 2000}})});
    Accept();
    CViewHoldingBuy* pView = MakeView<CViewHoldingBuy>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("融券回補-普通交易", pView->GetTitle());
    ASSERT_EQ(2, Rows(pView));
    EXPECT_EQ('B', RowOrder(pView, 0)->cSide);
    EXPECT_EQ(6, RowOrder(pView, 0)->nOrderType);
    // Nothing ticked.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_SEND, BN_CLICKED), 0);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(ovGetMessageCount() - 1, &record));
    EXPECT_STREQ("請勾選委託單", record.strText);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_CHECKALL, BN_CLICKED), 0);
    // The date is taken away after the rows were prepared and ticked, so the send is the step that
    // meets the missing date.
    DealMgr.SetTradeDate(0);
    ovClearMessageLog();
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_SEND, BN_CLICKED), 0);
    // One message for the two ticked orders: the date is checked for the send as a whole.
    ASSERT_EQ(1, ovGetMessageCount());
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ("無法取得交易日期", record.strText);
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());
    // With a date both go, together.
    DealMgr.SetTradeDate(20261216);
    // Nothing is ticked again in between, so the refused send must have left the ticks as they
    // were.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_SEND, BN_CLICKED), 0);
    EXPECT_EQ(2u, m_pTS->GetOrderCalls().size());
}

TEST_F(ViewHoldingTest, ADoubleClickOnAHoldingOpensTheOrderEntryWithASellOrder)
{
    // The positions in this group matter below: view 1 is the holding view and view 2 the sell
    // view. TearDown takes the text away again.
    CLayoutBuilder::SetDocumentText(
        "<KWConfig><GroupDocs><GroupDoc type='1' ID='500' ViewCount='3' InitView='1' OrderView='500,0'>"
        "<View-0 Class='CViewTrade' Description='Q' ViewData='0'/>"
        "<View-1 Class='CViewHolding' Description='H'/>"
        "<View-2 Class='CViewHoldingSell' Description='S' ViewData='0'/></GroupDoc></GroupDocs><TradeMenu/></KWConfig>");
    // Loads the group of type 1 from the text above, so the text has to be set before this.
    ASSERT_TRUE(m_pFrame->m_config.Load(1));
    Answer({Holding("2330", {{kCustody + kYesterday, 3000}})});
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 420), m_pFrame, AFX_IDW_PANE_FIRST,
                              NULL));
    ASSERT_TRUE(pHost->LoadGroup(0));
    pHost->ActivateCurrentView();
    CViewHolding* pView = DYNAMIC_DOWNCAST(CViewHolding, pHost->GetView(1));
    ASSERT_NE(nullptr, pView);
    Query(pView);
    ASSERT_EQ(1, Rows(pView));
    EXPECT_EQ(1, Notify(pView, 0, NM_DBLCLK, 0));
    MSG msg;
    // The order is posted to the frame, not sent, so it waits in the queue. Taking it out with
    // PM_REMOVE also passes its ownership to the test, and the unique_ptr deletes it.
    ASSERT_TRUE(::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE));
    std::unique_ptr<COrder> pEntry((COrder*)msg.lParam);
    EXPECT_EQ((WPARAM)0, msg.wParam);
    EXPECT_EQ('S', pEntry->cSide);
    EXPECT_STREQ("2330.TW", pEntry->strSymbolID);
    // The double click prepares an order entry and sends nothing to the server by itself.
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());

    // The sell view's rows take no double click.
    ASSERT_TRUE(pHost->SelectView(2));
    CViewHoldingSell* pSell = DYNAMIC_DOWNCAST(CViewHoldingSell, pHost->GetView(2));
    ASSERT_NE(nullptr, pSell);
    Query(pSell);
    ASSERT_EQ(1, Rows(pSell));
    // What counts is that no message reaches the frame, so the result of the notice is not
    // checked.
    Notify(pSell, 0, NM_DBLCLK, 0);
    EXPECT_FALSE(::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE));
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());
}

TEST_F(ViewHoldingTest, EditedQuantityPriceAndPriceKindReachTheRowsOrder)
{
    Answer({Holding("2330", {{kCustody + kYesterday, 5000}})});
    CViewHoldingSell* pView = MakeView<CViewHoldingSell>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Rows(pView));
    COvtReportCtrl* pGrid = pView->GetGrid();
    // The report control builds its rows from the records in Populate; the notices below need a
    // row and not just a record.
    pGrid->Populate();
    CStockTradeRec* pRow = (CStockTradeRec*)pGrid->GetRecords()->GetAt(0);
    // Plays an edit in the grid: puts the value into the cell, then sends the view the notice the
    // grid would send. The value has to be in the cell first, as a typed value is not part of the
    // notice. nX carries the number of the choice for a choice notice.
    auto edit = [&](int nItem, double dValue, int nCode, int nX) {
        if (auto* pSpin = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(nItem)))
            pSpin->SetValue(dValue);
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
        nm.hdr.idFrom = IDC_VIEW_GRID;
        nm.hdr.code = (UINT)nCode;
        nm.pRow = pGrid->GetRows()->GetAt(0);
        nm.pColumn = pGrid->GetColumns()->Find(nItem);
        nm.pItem = pRow->GetItem(nItem);
        nm.pt.x = nX;
        return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    };
    // Two lots typed: 2000 shares.
    edit(6, 2, XTP_NM_REPORT_VALUECHANGED, 0);
    EXPECT_EQ(2000, RowOrder(pView, 0)->nVolume);
    // Limit down chosen on the sell row, then a typed price back to a limit price.
    EXPECT_EQ(1, edit(7, 0, OVT_NM_CHOICECHANGED, 2));
    EXPECT_EQ(2, RowOrder(pView, 0)->nPriceType);
    EXPECT_DOUBLE_EQ(531.0, RowOrder(pView, 0)->dPrice);
    // A typed price has to clear the price type as well, or the order would still go out as a
    // limit-down one.
    edit(7, 585.5, XTP_NM_REPORT_VALUECHANGED, 0);
    EXPECT_EQ(0, RowOrder(pView, 0)->nPriceType);
    EXPECT_DOUBLE_EQ(585.5, RowOrder(pView, 0)->dPrice);
}

// The road of a quote in the running program: the market-data manager hands each record to the
// stock manager's window, whose quote pool tells its registered windows; the row of a held symbol
// follows, a record of another symbol leaves it.
TEST_F(ViewHoldingTest, AMarketDataRecordOfAHeldSymbolReachesItsRowThroughTheStockManager)
{
    // A hidden popup that serves as parent for the stock manager's window, which has to exist
    // before a record can be sent to it.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_TRUE(StockMgr.Create(&owner, 1));
    Answer({Holding("2330", {{kCustody + kYesterday, 2000}})});
    CViewHolding* pView = MakeView<CViewHolding>(-1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Rows(pView));
    CStockTradeRec* pRow = (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(0);
    auto* pValue = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(18));
    ASSERT_NE(nullptr, pValue);
    EXPECT_DOUBLE_EQ(1180000.0, pValue->GetValue());
    // The cases run in order and build on each other. The first two set 2000 shares at 600 and at
    // 605. In the last two the feed already says 610, so a row that followed them would show
    // 1,220,000 and not stay at 1,210,000.
    struct Case
    {
        int nEvent;
        const char* pszSymbol;
        INT32 nPrice;
        double dValue;
    } cases[] = {
        {4, "2330.TW", 60000, 1200000.0},   // symbol change
        {5, "2330.TW", 60500, 1210000.0},   // ticks
        {4, "2317.TW", 61000, 1210000.0},   // another symbol
        {8, "2330.TW", 61000, 1210000.0},   // not a quote event
    };
    for (const Case& c : cases)
    {
        SetScriptedListedStock(m_feed, "2330.TW", ScriptedLimitHeader(20261216, c.nPrice, 66000, 54000));
        // The feed changes for 2330 in the third case too, although the record names 2317;
        // otherwise an unwanted refresh would give the old value and pass unseen.
        BYTE payload[384] = {0};
        // The symbol stands at the start of the record. The buffer is zeroed and the symbols are
        // shorter than 16 characters, so the text stays terminated.
        strncpy((char*)payload, c.pszSymbol, 16);
        // Goes to the stock manager's window and not to the view, so the row can follow only if
        // the manager passes the notice on.
        StockMgr.SendMessage(KN_NOTIFY_MESSAGE, (WPARAM)c.nEvent, (LPARAM)payload);
        EXPECT_DOUBLE_EQ(c.dValue, pValue->GetValue()) << c.nEvent << " " << c.pszSymbol;
    }
    // Taken down in reverse order: the view leaves the pool, the manager closes its window, and
    // the parent goes last.
    pView->DestroyWindow();
    StockMgr.Fini();
    owner.DestroyWindow();
}
