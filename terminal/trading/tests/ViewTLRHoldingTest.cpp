// The overseas real-time holdings and the sell-from-holdings entries against a scripted trading
// object and a scripted quote pool: the shipped views of groups 510 and 509 and the Hong Kong
// ones by class name, the request's trading date, the rows with their action cells, live prices,
// market values and per-currency totals, the narrow query bar, the CSV export, the sell rows with
// their pickers, the send checks and what a send posts, the long-term tick and the Hong Kong
// price modes.
#include "ViewTLRHolding.h"
#include "ViewTLRHoldingSell.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <OVIconButton.h>
#include <OvtPicker.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovCommon.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "CsvSaveDriver.h"
#include "GridCellNotify.h"
#include "HeaderRecords.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "OvtReportHeader.h"
#include "OvtView.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockHoldingRec.h"
#include "StockQueryRec.h"
#include "StockTLRTradeRec.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TradeInfoCache.h"

namespace {

// The login service's trading date of the overseas kind: its third field is the last trading
// date, 2024/03/08 (the first field a day earlier, not to be used).
int g_nTDateKind = -1;
// Stands in for the login service and notes the kind it was asked for. The time is built as local
// time at 10:00 on 8 March (tm_mon counts from 0), and tm_isdst = -1 lets mktime settle daylight
// saving. Taking 86400 seconds off a mid-morning time lands on 7 March, so a view that reads the
// wrong field asks for 20240307 and fails the test.
int ScriptedTDate(const char*, TDateType eType, OVS_TDATE* pDate)
{
    g_nTDateKind = eType;
    struct tm t = {};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 8;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    pDate->tdateLast = (INT32)mktime(&t);
    pDate->tdate = pDate->tdateLast - 86400;
    return 1;
}

// A holding as the gateway's Hong Kong position record gives it.
std::vector<std::string> Holding(const char* pszSymbol, int nYesterday, int nBuyFills, int nSellOrders,
                                 const char* pszCurrency, int nSellFills = 0)
{
    // The third field is the current quantity, computed as yesterday plus buy fills less sell
    // fills; the fourth is fixed at 0. Holding("00700.HK", 1000, 200, 300, "HKD") gives 1000,
    // 1200, 0, 200, 300, 0 between symbol and currency.
    return {pszSymbol,
            std::to_string(nYesterday),
            std::to_string(nYesterday + nBuyFills - nSellFills),
            "0",
            std::to_string(nBuyFills),
            std::to_string(nSellOrders),
            std::to_string(nSellFills),
            pszCurrency};
}

// The trading manager, the stock pool, the quote feed and the date source are shared by the whole
// process. SetUp fills them and TearDown puts them back, so one test's settings do not reach the
// next.
class ViewTLRHoldingTest : public AccountViewFixture
{
protected:
    // The second argument is the server time of the scripted answers; it comes back in the time
    // label as 2024/03/08 10:15:30.
    ViewTLRHoldingTest() : AccountViewFixture(1000, "20240308 101530") {}
    void SetUp() override
    {
        AccountViewFixture::SetUp();
        CViewHolding::SetTDateSource(ScriptedTDate);
        // -1 means that no kind was asked for yet. 0 could not serve, because it is the kind the
        // Hong Kong views ask for.
        g_nTDateKind = -1;
        DealMgr.SetTradeDate(20240308);
        CTradeServiceOvt* pService = DealMgr.GetTradeService("SVC");
        ASSERT_NE(nullptr, pService);
        // Just these two markets, and the two currencies below, have names. A test that uses JPY
        // relies on its being unknown here.
        const struct
        {
            const char* pszCode;
            const char* pszName;
            int nPriceFlag;
        } markets[] = {{"HK", "香港", 1}, {"US", "美國", 0}};
        for (const auto& m : markets)
        {
            CMarketInfo market;
            market.m_strCode = m.pszCode;
            market.m_strName = m.pszName;
            market.m_nPriceFlag = m.nPriceFlag;
            market.m_nDecimals = 2;
            pService->m_marketInfos.Add(market);
        }
        for (const char* const* c : {std::initializer_list<const char*>{"HKD", "港幣"}.begin(),
                                     std::initializer_list<const char*>{"USD", "美元"}.begin()})
        {
            CCurrencyInfo currency;
            currency.m_strCode = c[0];
            currency.m_strName = c[1];
            pService->m_currencies.Add(currency);
        }
        // The cache is reloaded after the markets and currencies were added; a copy taken earlier
        // would lack their names.
        ReloadTradeInfo();
        // Prices are given in units of the last decimal: with two decimals 32040 is 320.40 and
        // 18050 is 180.50.
        SetPrice("00700.HK", 32040);
        SetPrice("AAPL.US", 18050);
        m_feed.symbols["00700.HK"].name = "騰訊控股";
        m_feed.symbols["AAPL.US"].name = "蘋果";
        // The feed is installed as a pointer to a member of the fixture, so TearDown has to take
        // it out before the fixture is destroyed.
        ovStockSetFeed(&m_feed);
        // The manager's list of sends outlives a test, so its present length is kept as the zero
        // point for Sends().
        m_nSends = DealMgr.GetOrderSends().size();
    }
    void TearDown() override
    {
        // The base cleans up first, while the feed and the date source are still installed; they
        // are removed afterwards.
        AccountViewFixture::TearDown();
        StockMgr().RemoveAll();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        CViewHolding::SetTDateSource(NULL);
        // The values changed by single tests are restored here and not in the tests, because a
        // failed ASSERT leaves the test body early while TearDown still runs.
        DealMgr.SetTradeDate(0);
        DealMgr.SetTradingPaused(FALSE);
        DealMgr.SetShowQueryAfterSend(TRUE);
        DealMgr.SetTradeDefault('N', 0);
        ReloadTradeInfo();
    }
    // The trade information of the service as it is now.
    static void ReloadTradeInfo()
    {
        // Asking the cache under the id "-" and then under the real id makes the active service
        // change twice, so the second request loads the real service's data afresh. The id is kept
        // first so that it can be put back.
        const CString strActive = DealMgr.GetActServiceTSID();
        DealMgr.SetActServiceTSID("-");
        GetTradeInfoCache();
        DealMgr.SetActServiceTSID(strActive);
        GetTradeInfoCache();
    }
    // A listed symbol whose last trade (and previous close) is nTicks of its decimals.
    void SetPrice(const char* pszSymbol, INT32 nTicks, int nDecimals = 2)
    {
        // The limits lie a tenth above and below the price in whole units: 32040 gives 35244 and
        // 28836, so the limit-up price of 00700.HK is 352.44.
        SetScriptedListedStock(m_feed, pszSymbol, ScriptedLimitHeader(20240308, nTicks, nTicks + nTicks / 10,
                                                                      nTicks - nTicks / 10));
        CScriptedStockFeed::Symbol& symbol = m_feed.symbols[pszSymbol];
        symbol.nDecimals = nDecimals;
        // The old trades are dropped before the new one is added, so a second call for the same
        // symbol leaves the new price as its one trade.
        symbol.lists.erase(1);
        m_feed.Add(pszSymbol, 1, 1, TradeTick(93000, nTicks, 1000, 'B'));
    }
    // The script stays in force for later queries, so several views made in one test read the same
    // holdings until Answer is called again.
    void Answer(const std::vector<Fields>& records, const char* pszTime = NULL)
    {
        AccountViewFixture::Answer(KRP_QUERY_HKHOLDING, records, pszTime);
    }
    // A view of a shipped group (510 the account group, 509 the trading group) on its tab.
    template <class View>
    View* HostedView(int nGroup, int nTab, LPCSTR pszDocument = NULL)
    {
        // The layout text is set before the group is loaded. The default NULL is what the tests of
        // the shipped views use.
        CLayoutBuilder::SetDocumentText(pszDocument);
        // Failures are reported as nullptr, because a function with a return value cannot use
        // ASSERT; the callers check the pointer.
        if (!m_pFrame->m_config.Load(16))
            return nullptr;
        m_pHost = new COvtView;   // deleted with its window
        if (!m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 420), m_pFrame, AFX_IDW_PANE_FIRST,
                             NULL) ||
            !m_pHost->LoadGroup(nGroup - 500) || !m_pHost->SelectView(nTab))
            return nullptr;
        // The cast gives nullptr when the tab holds a view of another class, so the caller's check
        // also proves which class the tab shows.
        View* pView = dynamic_cast<View*>(m_pHost->GetView(nTab));
        if (pView != nullptr)
            Drain(pView);
        return pView;
    }
    // The command goes straight to the view and not through the button, so the handler runs even
    // when the button is hidden or disabled.
    static void Click(CWnd* pView, UINT nId) { pView->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    static CString Text(CWnd* pWnd)
    {
        CString s;
        if (pWnd != NULL)
            pWnd->GetWindowText(s);
        return s;
    }
    static CString Caption(CStockTradeRec* pRow, int nItem) { return pRow->GetItem(nItem)->GetCaption(NULL); }
    // -1 marks a cell that is not a number item. No test expects a negative number, so a wrong
    // item type cannot pass unnoticed.
    static double Number(CStockTradeRec* pRow, int nItem)
    {
        auto* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(nItem));
        return pNumber != NULL ? pNumber->GetValue() : -1.0;
    }
    // 0 means a button cell without buttons, -1 a cell of another type; the tests for "nothing to
    // sell" depend on the difference.
    static int Buttons(CStockTradeRec* pRow, int nItem)
    {
        auto* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(nItem));
        return pButtons != NULL ? pButtons->GetButtonCount() : -1;
    }
    // A summary row has four cells: a caption, the currency, a second caption and the total.
    static std::vector<std::string> SummaryLine(CListCtrl& list, int nItem)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i)
            texts.push_back((LPCSTR)list.GetItemText(nItem, i));
        return texts;
    }
    static std::string LastMessage()
    {
        OVMessageRecord record;
        const int n = ovGetMessageCount();
        // With an empty log the first condition fails, so index -1 is not read and the result is
        // an empty string.
        return n > 0 && ovGetMessage(n - 1, &record) ? std::string((LPCSTR)record.strText) : std::string();
    }
    // The order the view posted to the main window (message 1375) and its address; none: 0.
    WPARAM TakePosted(std::unique_ptr<COrder>& pOrder)
    {
        MSG msg;
        // PeekMessage does not wait, and the filter picks this one message, leaving others in the
        // queue. PM_REMOVE takes it out, so the next call finds a later post or none. When there
        // is none, pOrder keeps what it held before.
        if (!::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            return 0;
        // The posted order is a heap object that belongs to the receiver. As the test takes the
        // message in the main window's place, it must also free the order.
        pOrder.reset((COrder*)msg.lParam);
        // The low word is the group less 500 and the high word is the view in it: 0x00030009
        // stands for "509,3".
        return msg.wParam;
    }
    // A notification of a row's cell of column nItem.
    static LRESULT NotifyCell(CViewTitleReport* pView, int nRow, int nCode, int nItem, int nX = 0)
    {
        // For a button click nX carries the id of the button that was pressed, such as
        // ID_ROW_SELLHOLDING.
        return NotifyGridCell(pView, nRow, nCode, nItem, nX);
    }
    static BOOL IsShown(CWnd* pWnd) { return pWnd != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0; }
    static CRect ChildRect(CWnd* pView, CWnd* pChild)
    {
        CRect rc;
        pChild->GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        return rc;
    }
    // Counts the sends since SetUp, not since the last check, so the expected numbers grow through
    // a test.
    size_t Sends() const { return DealMgr.GetOrderSends().size() - m_nSends; }
    // The broker's verdict: taken (1), taken as a reserved order (2), or refused by its page (0).
    void Accept(int nAccepted)
    {
        KROrderAnswer answer;
        answer.bTyped = TRUE;
        answer.result.nAccepted = nAccepted;
        // Both kinds of acceptance give an order number; a refusal gives an error code and a
        // description instead.
        if (nAccepted != 0)
            KRSetText(answer.result.szOrderNo, "H0100");
        else
        {
            answer.nCode = 8200;
            answer.strErrorCode = "O03";
            answer.strDescription = "bad quantity";
        }
        m_pTS->SetOrderAnswer(&answer);
    }

    CScriptedStockFeed m_feed;
    COvtView* m_pHost = nullptr;
    size_t m_nSends = 0;
};

} // namespace

TEST_F(ViewTLRHoldingTest, TheShippedHoldingsListPricesValuesAndTotalsPerCurrency)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD"), Holding("AAPL.US", 10, 0, 0, "USD"),
            Holding("00005.HK", 0, 200, 0, "HKD")});
    // The price is set before the view is made, because the row's market value is expected right
    // after the first query.
    SetPrice("00005.HK", 6000);
    CViewTLRHoldingRT* pView = HostedView<CViewTLRHoldingRT>(510, 0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("即時庫存", pView->GetTitle());
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_VIEW_TITLE));
    // The request: the account's holdings on the overseas kind's last trading date.
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    // Exactly one call shows that opening the tab queries once, without a press of the button.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKHOLDING, calls[0].nQuery);
    EXPECT_EQ(20240308, calls[0].nValue1);
    EXPECT_EQ("A1", calls[0].strAccountID);
    // The kind is converted from trade type 100 by the same function as in the program, so the
    // test fixes the trade type and not the converted number.
    EXPECT_EQ(CDealMgr::ConvertTT2TDateType(100), g_nTDateKind);
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", Text(&pView->GetTimeLabel()));

    // Twelve columns under one header row of twelve captionless groups.
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_EQ(12, pGrid->GetColumns()->GetCount());
    EXPECT_STREQ("昨日庫存", pGrid->GetColumns()->Find(4)->GetCaption());
    EXPECT_STREQ("幣別", pGrid->GetColumns()->Find(11)->GetCaption());
    COvtReportHeader* pHeader = DYNAMIC_DOWNCAST(COvtReportHeader, pGrid->GetHeaderBase());
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(1, pHeader->GetRowCount());
    ASSERT_EQ(12, pHeader->GetGroupCount());
    // The header must have its groups although they carry no caption and hold no items.
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_STREQ("", pHeader->GetGroup(i)->m_strCaption) << i;
        EXPECT_EQ(0, (int)pHeader->GetGroup(i)->m_arrItems.GetSize()) << i;
    }

    ASSERT_EQ(3, pGrid->GetRecords()->GetCount());
    CStockTradeRec* pRow = Row(pView, 0);
    EXPECT_STREQ("香港", Caption(pRow, 1));
    EXPECT_STREQ("00700.HK", pRow->GetOrder()->strSymbolID);
    EXPECT_DOUBLE_EQ(1000.0, Number(pRow, 4));
    EXPECT_DOUBLE_EQ(1000.0, Number(pRow, 9));
    // 1000 shares at 320.40 are worth 320,400.
    EXPECT_DOUBLE_EQ(320400.0, Number(pRow, 10));
    EXPECT_STREQ("320,400.00", Caption(pRow, 10));
    EXPECT_STREQ("港幣", Caption(pRow, 11));
    EXPECT_DOUBLE_EQ(1805.0, Number(Row(pView, 1), 10));
    // The 200 shares were bought today and yesterday's quantity is 0, so the value comes from the
    // current quantity: 200 at 60.00.
    EXPECT_DOUBLE_EQ(12000.0, Number(Row(pView, 2), 10));

    // One summary row per currency in order of first appearance.
    CListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(2, summary.GetItemCount());
    // 320,400 and 12,000 make 332,400. The dollar row stands between the two Hong Kong rows, so
    // the totals must be collected by currency and not by neighbouring rows.
    EXPECT_EQ((std::vector<std::string>{"幣別", "港幣", "庫存現值", "332,400.00"}), SummaryLine(summary, 0));
    EXPECT_EQ((std::vector<std::string>{"幣別", "美元", "庫存現值", "1,805.00"}), SummaryLine(summary, 1));
    EXPECT_TRUE(IsShown(&summary));

    // A quote event of one symbol: its price, its value and its currency's total; two rows still.
    EXPECT_TRUE(StockMgr().IsNotifyWnd(pView));
    EXPECT_STREQ("320.40", Caption(pRow, 3));
    // This changes the feed alone; the row takes the new price when the notification on the next
    // line arrives.
    SetPrice("00700.HK", 33000);
    pView->SendMessage(KN_NOTIFY_MESSAGE, 3, (LPARAM) "00700.HK");
    EXPECT_STREQ("330.00", Caption(pRow, 3));
    EXPECT_DOUBLE_EQ(330000.0, Number(pRow, 10));
    // The event names one symbol, so the value of the other row must stay as it was.
    EXPECT_DOUBLE_EQ(1805.0, Number(Row(pView, 1), 10));
    ASSERT_EQ(2, summary.GetItemCount());
    // The total is worked out anew from 330,000 and 12,000; adding the new value to the old total
    // would count the holding twice.
    EXPECT_EQ("342,000.00", SummaryLine(summary, 0)[3]);

    // A new query rebuilds the list.
    Answer({Holding("AAPL.US", 20, 0, 0, "USD")});
    Click(pView, IDC_VIEW_QUERY);
    // The Hong Kong dollar line must go, since no holding in that currency is left; the remaining
    // value is 20 at 180.50.
    ASSERT_EQ(1, summary.GetItemCount());
    EXPECT_EQ((std::vector<std::string>{"幣別", "美元", "庫存現值", "3,610.00"}), SummaryLine(summary, 0));
    // Each held symbol was pooled once for its row and let go with it.
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("00005.HK"));
    // The window is destroyed inside the test, so that its leaving the quote notifications and
    // releasing its last symbol can be checked.
    pView->DestroyWindow();
    EXPECT_FALSE(StockMgr().IsNotifyWnd(pView));
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("AAPL.US"));
}

TEST_F(ViewTLRHoldingTest, NothingLeftToSellGivesNoActionCellButADoubleClickStillOpensTheOrderEntry)
{
    Answer({Holding("00700.HK", 0, 0, 0, "HKD"), Holding("AAPL.US", 10, 0, 0, "USD")});
    CViewTLRHoldingRT* pView = HostedView<CViewTLRHoldingRT>(510, 0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(2, pView->GetGrid()->GetRecords()->GetCount());
    // The row keeps its button cell but without a button, because 0 held gives nothing to sell;
    // the second row has 10.
    EXPECT_EQ(0, Buttons(Row(pView, 0), 0));
    EXPECT_EQ(1, Buttons(Row(pView, 1), 0));
    EXPECT_EQ(1, NotifyCell(pView, 0, NM_DBLCLK, 0));
    std::unique_ptr<COrder> pPosted;
    // OrderView "509,0".
    EXPECT_EQ((WPARAM)0x00000009, TakePosted(pPosted));
    ASSERT_TRUE(pPosted != nullptr);
    EXPECT_EQ('S', pPosted->cSide);
    EXPECT_STREQ("00700.HK", pPosted->strSymbolID);
    // The double click hands a prepared sell order to the entry view; sending it is a separate
    // step.
    EXPECT_EQ(0u, Sends());

    // The Hong Kong views give every holding its action cell.
    CViewHKHoldingRT* pHK = MakeView<CViewHKHoldingRT>(0);
    ASSERT_NE(nullptr, pHK);
    ASSERT_EQ(2, pHK->GetGrid()->GetRecords()->GetCount());
    // This is the same holding of 0 that got no button in the overseas view above.
    EXPECT_EQ(1, Buttons(Row(pHK, 0), 0));
    CViewHKHolding* pDomesticRow = MakeView<CViewHKHolding>(0);
    ASSERT_NE(nullptr, pDomesticRow);
    ASSERT_EQ(2, pDomesticRow->GetGrid()->GetRecords()->GetCount());
    EXPECT_TRUE(Row(pDomesticRow, 0)->IsKindOf(RUNTIME_CLASS(CStockHoldingRec)));
    // In this view the action cell is item 1, not item 0 as in the two real-time views.
    EXPECT_EQ(1, Buttons(Row(pDomesticRow, 0), 1));
}

TEST_F(ViewTLRHoldingTest, WithoutTradingDateTheOverseasViewAsksForTodayAndTheHongKongViewsAskNothing)
{
    Answer({Holding("00700.HK", 100, 0, 0, "HKD")});
    // The login service has no trading date (its registry is empty).
    CViewHolding::SetTDateSource(NULL);
    CViewTLRHoldingRT* pView = MakeView<CViewTLRHoldingRT>(0);
    ASSERT_NE(nullptr, pView);
    std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    const time_t now = time(NULL);
    const struct tm* pTm = localtime(&now);
    // The expected number is built as year, month and day in decimal places, for instance 2024 *
    // 10000 + 3 * 100 + 8 = 20240308. tm_year counts from 1900 and tm_mon from 0.
    EXPECT_EQ((pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday, calls[0].nValue1);
    EXPECT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());

    // The overseas view's own call is removed here, so the empty list below speaks for the three
    // Hong Kong views.
    m_pTS->ClearQueryCalls();
    CViewHKHoldingRT* pHK = MakeView<CViewHKHoldingRT>(0);
    CViewHKHolding* pHKHolding = MakeView<CViewHKHolding>(0);
    CViewHKHoldingSell* pHKSell = MakeView<CViewHKHoldingSell>(0);
    ASSERT_TRUE(pHK != nullptr && pHKHolding != nullptr && pHKSell != nullptr);
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty());
    EXPECT_EQ(0, pHK->GetGrid()->GetRecords()->GetCount());
    EXPECT_STREQ("", Text(&pHK->GetTimeLabel()));

    // With a date the Hong Kong line has no caption before the time.
    CViewHolding::SetTDateSource(ScriptedTDate);
    // The view made without a date is used again, which shows that the date is asked for at each
    // query and not kept from its creation.
    Click(pHK, IDC_VIEW_QUERY);
    ASSERT_EQ(1u, m_pTS->GetQueryCalls().size());
    EXPECT_EQ(20240308, m_pTS->GetQueryCalls()[0].nValue1);
    // 0 is the Hong Kong kind. The fixture starts at -1, so this also proves that the source was
    // called.
    EXPECT_EQ(0, g_nTDateKind);
    EXPECT_STREQ(" [2024/03/08 10:15:30]", Text(&pHK->GetTimeLabel()));
}

TEST_F(ViewTLRHoldingTest, TheHongKongValuesAreWholeAndTheirTotalsDoNotOverflow)
{
    // 1 share at 99.9996 and 1 at 99.998 (four decimals); three holdings of a billion each.
    SetPrice("00001.HK", 999996, 4);
    SetPrice("00002.HK", 999980, 4);
    SetPrice("00003.HK", 100000, 4);
    SetPrice("00004.HK", 100000, 4);
    SetPrice("00006.HK", 100000, 4);
    Answer({Holding("00001.HK", 1, 0, 0, "HKD"), Holding("00002.HK", 1, 0, 0, "USD"),
            Holding("00003.HK", 100000000, 0, 0, "JPY"), Holding("00004.HK", 100000000, 0, 0, "JPY"),
            Holding("00006.HK", 100000000, 0, 0, "JPY")});
    CViewHKHoldingRT* pView = MakeView<CViewHKHoldingRT>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("即時庫存", pView->GetTitle());
    ASSERT_EQ(12, pView->GetGrid()->GetColumns()->GetCount());
    ASSERT_EQ(5, pView->GetGrid()->GetRecords()->GetCount());
    // 99.9996 becomes 100 but 99.998 becomes 99. The results agree with a price rounded to three
    // decimals (100.000 and 99.998) whose value is then cut to a whole number; plain rounding
    // would give 100 twice, plain cutting 99 twice.
    EXPECT_STREQ("100.00", Caption(Row(pView, 0), 10));
    EXPECT_STREQ("99.00", Caption(Row(pView, 1), 10));
    // 100,000,000 shares at 10.0000 make 1,000,000,000, which still fits a signed 32-bit integer.
    EXPECT_STREQ("1,000,000,000.00", Caption(Row(pView, 2), 10));
    CListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(3, summary.GetItemCount());
    // The Hong Kong summary shows the total without decimals, while the overseas one shows two.
    EXPECT_EQ((std::vector<std::string>{"幣別", "港幣", "庫存現值", "100"}), SummaryLine(summary, 0));
    // A currency the service does not name shows its id.
    EXPECT_EQ((std::vector<std::string>{"幣別", "JPY", "庫存現值", "3,000,000,000"}), SummaryLine(summary, 2));
    // Three billion is more than 2,147,483,647, the largest signed 32-bit integer, so the sum has
    // to be kept in a wider type. Index 2 is JPY, the third currency to appear.
    EXPECT_DOUBLE_EQ(3000000000.0, pView->GetCurrencyTotals().GetTotal(2));

    // The summary of at most three rows sits at the bottom above the footer, the grid above it.
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // The footer's strip is taken off the client area first, so the bottom compared below is the
    // footer's top edge.
    pView->ExcludeFooter(rcClient);
    const CRect rcList = ChildRect(pView, &summary);
    EXPECT_EQ(rcClient.bottom, rcList.bottom);
    EXPECT_EQ(rcList.top, ChildRect(pView, pView->GetGrid()).bottom);

    CViewHKHolding* pHolding = MakeView<CViewHKHolding>(0);
    ASSERT_NE(nullptr, pHolding);
    EXPECT_STREQ("證券即時庫存", pHolding->GetTitle());
    ASSERT_EQ(6, pHolding->GetGrid()->GetColumns()->GetCount());
    EXPECT_STREQ("比例", pHolding->GetGrid()->GetColumns()->Find(5)->GetCaption());
}

TEST_F(ViewTLRHoldingTest, ANarrowViewHidesTheStatusLineThenTheQueryButtonThenTheIconButton)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD")});
    CViewTLRHoldingRT* pView = MakeView<CViewTLRHoldingRT>(0);
    ASSERT_NE(nullptr, pView);
    COVIconButton* pIcon = pView->GetIconButton();
    ASSERT_TRUE(pIcon != nullptr && pIcon->GetSafeHwnd() != NULL);
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_HOLDING_ICONPLACE));
    CWnd* pCombo = pView->GetAccountCombo();
    CWnd* pQuery = &pView->GetQueryButton();
    CWnd* pStatus = &pView->GetTimeLabel();
    // A control needs its right edge plus 42 pixels: 16 for the margin right of the icon button
    // and 26 for the button itself.
    const int xCombo = ChildRect(pView, pCombo).right + 42;
    const int xQuery = ChildRect(pView, pQuery).right + 42;
    const int xStatus = ChildRect(pView, pStatus).right + 42;
    ASSERT_LT(xCombo, xQuery);
    ASSERT_LT(xQuery, xStatus);
    // At the exact width a control is still shown, and one pixel less hides it. The account list
    // is not hidden; when it and the icon button no longer fit side by side, the icon button gives
    // way. The last width, 900, must show all of them again.
    const struct
    {
        int cx;
        BOOL bStatus, bQuery, bIcon;
    } cases[] = {{xStatus, TRUE, TRUE, TRUE},
                 {xStatus - 1, FALSE, TRUE, TRUE},
                 {xQuery - 1, FALSE, FALSE, TRUE},
                 {xCombo - 1, FALSE, FALSE, FALSE},
                 {900, TRUE, TRUE, TRUE}};
    for (const auto& c : cases)
    {
        pView->SetWindowPos(NULL, 0, 0, c.cx, 300, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_EQ(c.bStatus, IsShown(pStatus)) << c.cx;
        EXPECT_EQ(c.bQuery, IsShown(pQuery)) << c.cx;
        EXPECT_EQ(c.bIcon, IsShown(pIcon)) << c.cx;
        EXPECT_TRUE(IsShown(pCombo)) << c.cx;
        // The icon button is moved at every width tested, even when it is hidden.
        EXPECT_EQ(c.cx - 16, ChildRect(pView, pIcon).right) << c.cx;
    }
    // A zero-width size changes nothing.
    pView->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 300));
    EXPECT_EQ(900 - 16, ChildRect(pView, pIcon).right);
}

TEST_F(ViewTLRHoldingTest, TheIconButtonSavesMarketToCurrencyWithTheProductCodeAfterTheName)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD")});
    CViewTLRHoldingRT* pView = MakeView<CViewTLRHoldingRT>(0);
    ASSERT_NE(nullptr, pView);
    CTestAppRegistry registry;
    CTestFolder folder("ovkholdingcsv");
    RunCsvExport(folder.File("holdings.csv").c_str(), [&] { Click(pView, IDC_HOLDING_CSV); });
    ASSERT_TRUE(folder.Exists("holdings.csv"));
    const std::string text = folder.Read("holdings.csv");
    const std::string header = text.substr(0, text.find("\r\n"));
    // The file leaves out the action column and gains the product code, so there are twelve
    // captions again.
    EXPECT_EQ("市場別,股票名稱,商品代碼,現價,昨日庫存,今委買,今委賣,今買成,今賣成,目前庫存,現值,幣別", header);
    // The rest of the file is compared whole, so neither the action cell nor the summary may be
    // written. Adding 2 skips the line end after the header.
    EXPECT_EQ("香港,00700 騰訊控股,00700.HK,320.40,1000,0,0,0,0,1000,320400.00,港幣\r\n", text.substr(header.size() + 2));
}

TEST_F(ViewTLRHoldingTest, TheShippedSellViewGivesOneSellRowPerHoldingWithItsPickers)
{
    // The three holdings cover the cases: 1000 + 200 - 300 = 900 to sell, 0 + 500 - 500 = 0 to
    // sell, and nothing held or bought at all.
    Answer({Holding("00700.HK", 1000, 200, 300, "HKD"), Holding("AAPL.US", 0, 500, 500, "USD"),
            Holding("00005.HK", 0, 0, 0, "HKD")});
    CViewTLRHoldingSell* pView = HostedView<CViewTLRHoldingSell>(509, 2);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(5252u, pView->GetFooterId());
    EXPECT_STREQ("持股賣出", pView->GetTitle());
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_HOLDING_LIMITALL));
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", Text(&pView->GetTimeLabel()));
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_EQ(10, pGrid->GetColumns()->GetCount());
    EXPECT_STREQ("長效單", pGrid->GetColumns()->Find(9)->GetCaption());
    auto* pVolume = DYNAMIC_DOWNCAST(COvtReportCol, pGrid->GetColumns()->Find(6));
    auto* pPrice = DYNAMIC_DOWNCAST(COvtReportCol, pGrid->GetColumns()->Find(7));
    ASSERT_TRUE(pVolume != nullptr && pPrice != nullptr);
    EXPECT_TRUE(pVolume->GetPicker() != NULL && pVolume->GetPicker()->IsKindOf(RUNTIME_CLASS(COvtVolPicker)));
    EXPECT_TRUE(pPrice->GetPicker() != NULL && pPrice->GetPicker()->IsKindOf(RUNTIME_CLASS(COvtPricePicker2)));

    // Nothing held or bought today gives no row; nothing left to sell gives a row without
    // button whose tick cannot be set.
    ASSERT_EQ(2, pGrid->GetRecords()->GetCount());
    CStockTradeRec* pRow = Row(pView, 0);
    EXPECT_TRUE(pRow->IsKindOf(RUNTIME_CLASS(CTLRHoldingDealRecChk)));
    const COrder* pOrder = pRow->GetOrder();
    EXPECT_EQ('S', pOrder->cSide);
    EXPECT_EQ(0, pOrder->nOrderType);
    EXPECT_EQ(900, pOrder->nVolume);
    // The row starts with the last trade as its price, so it can be sent without typing one.
    EXPECT_DOUBLE_EQ(320.4, pOrder->dPrice);
    EXPECT_EQ(1, Buttons(pRow, 1));
    EXPECT_STREQ("香港", Caption(pRow, 2));
    EXPECT_STREQ("港幣", Caption(pRow, 8));
    CStockTradeRec* pEmpty = Row(pView, 1);
    EXPECT_EQ(0, pEmpty->GetOrder()->nVolume);
    EXPECT_EQ(0, Buttons(pEmpty, 1));
    // Both settings matter: without the check box and without editing the row cannot be ticked, so
    // a send of all ticked rows passes it by.
    EXPECT_FALSE(pEmpty->GetItem(0)->IsEditable());
    EXPECT_FALSE(pEmpty->GetItem(0)->GetHasCheckbox());
    EXPECT_TRUE(pRow->GetItem(0)->IsEditable());

    // The Hong Kong view sells yesterday's quantity less today's sell orders only.
    CViewHKHoldingSell* pHK = MakeView<CViewHKHoldingSell>(0);
    ASSERT_NE(nullptr, pHK);
    // AAPL.US has no quantity from yesterday, so its 500 bought today do not make a row here.
    ASSERT_EQ(1, pHK->GetGrid()->GetRecords()->GetCount());
    // 1000 held yesterday less 300 in sell orders; the 200 bought today are left out, whereas the
    // overseas view offers 900.
    EXPECT_EQ(700, Row(pHK, 0)->GetOrder()->nVolume);
    EXPECT_TRUE(Row(pHK, 0)->IsKindOf(RUNTIME_CLASS(CStockHoldingDealRecChk)));
    EXPECT_EQ(9, pHK->GetGrid()->GetColumns()->GetCount());
}

TEST_F(ViewTLRHoldingTest, SendChecksStopTheSendAndASendPostsTheOrderToTheQueryView)
{
    // 09999.HK gets no price in the feed; its row serves the check for a missing price.
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD"), Holding("AAPL.US", 10, 0, 0, "USD"),
            Holding("09999.HK", 300, 0, 0, "HKD")});
    Accept(1);
    CViewTLRHoldingSell* pView = HostedView<CViewTLRHoldingSell>(509, 2);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(3, pView->GetGrid()->GetRecords()->GetCount());
    ovClearMessageLog();
    // Nothing ticked.
    Click(pView, IDC_HOLDING_SEND);
    EXPECT_EQ("請勾選委託單", LastMessage());
    // Two ticked orders without trading date: one message, nothing sent.
    pView->GetGrid()->SetItemChecked(Row(pView, 0), 0, TRUE);
    pView->GetGrid()->SetItemChecked(Row(pView, 1), 0, TRUE);
    DealMgr.SetTradeDate(0);
    ovClearMessageLog();
    Click(pView, IDC_HOLDING_SEND);
    // Two orders are ticked, yet one message appears, so the date is checked for the whole send
    // and not order by order.
    EXPECT_EQ(1, ovGetMessageCount());
    EXPECT_EQ("無法取得交易日期", LastMessage());
    EXPECT_EQ(0u, Sends());
    // A suspended period.
    DealMgr.SetTradeDate(20240308);
    DealMgr.SetTradingPaused(TRUE);
    Click(pView, IDC_HOLDING_SEND);
    EXPECT_EQ("暫停交易時間", LastMessage());
    EXPECT_EQ(0u, Sends());
    DealMgr.SetTradingPaused(FALSE);
    // A row of a symbol without quote has no price.
    EXPECT_EQ(0.0, Row(pView, 2)->GetOrder()->dPrice);
    // The row's button sends its own row and needs no tick; row 2 was not ticked.
    EXPECT_EQ(1, NotifyCell(pView, 2, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
    EXPECT_EQ("請填入價格", LastMessage());
    EXPECT_EQ(0u, Sends());

    // Accepted: the order goes to the query view "509,3".
    std::unique_ptr<COrder> pPosted;
    EXPECT_EQ(1, NotifyCell(pView, 0, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
    // Row 1 is ticked too, yet the count rises by one: the row button leaves the ticks alone.
    ASSERT_EQ(1u, Sends());
    EXPECT_EQ((WPARAM)0x00030009, TakePosted(pPosted));
    ASSERT_TRUE(pPosted != nullptr);
    EXPECT_STREQ("00700.HK", pPosted->strSymbolID);
    const std::vector<CKRTradeStandIn::OrderCall> orders = m_pTS->GetOrderCalls();
    // The one call also shows that none of the attempts stopped above reached the trading object.
    ASSERT_EQ(1u, orders.size());
    EXPECT_STREQ("2", orders[0].info.szField[KRP_ORDER_SIDE]);
    // The fields go out as text, and the quantity has no digit grouping.
    EXPECT_STREQ("1000", orders[0].info.szField[KRP_ORDER_VOLUME]);
    EXPECT_STREQ("A1", orders[0].block.szAccountID);
    // Accepted as a reserved order: the pre-order view "509,5".
    Accept(2);
    Click(pView, IDC_HOLDING_SEND);
    // One send from before and the two ticked rows make three.
    EXPECT_EQ(3u, Sends());
    // The two orders may post just one message, because the check for no message further down
    // would find a second one in the queue.
    EXPECT_EQ((WPARAM)0x00050009, TakePosted(pPosted));
    // Without the query view to show: the account is selected again and queried.
    Accept(1);
    DealMgr.SetShowQueryAfterSend(FALSE);
    // The result is dropped on purpose: this clears the queries counted so far, so the next count
    // belongs to the send alone.
    TakeQueries(pView);
    EXPECT_EQ(1, NotifyCell(pView, 1, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
    EXPECT_EQ((WPARAM)0, TakePosted(pPosted));
    EXPECT_EQ(1, TakeQueries(pView));
    EXPECT_STREQ("A1", pView->GetSelectedAccount()->m_strID);
    // The view took the outcome: flag 0x80 cleared, the acceptance kept.
    EXPECT_EQ((DWORD)(ORDER_STATE_SENT | ORDER_STATE_ACCEPTED), Row(pView, 1)->GetOrder()->dwState);
    // Accepted as a reserved order, or refused: taken, and nothing to query again.
    for (int nAccepted : {2, 0})
    {
        Accept(nAccepted);
        EXPECT_EQ(1, NotifyCell(pView, 1, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
        EXPECT_EQ((WPARAM)0, TakePosted(pPosted)) << nAccepted;
        EXPECT_EQ(0, TakeQueries(pView)) << nAccepted;
        EXPECT_EQ(0u, Row(pView, 1)->GetOrder()->dwState & (ORDER_STATE_NEW | ORDER_STATE_ACCEPTED)) << nAccepted;
        // The answer's number is kept as it came, so a reserved order (2) can still be told from a
        // refused one (0).
        EXPECT_EQ(nAccepted, Row(pView, 1)->GetOrder()->nResult);
    }
    // Posted to the query view, the outcome is left to it: the copy carries flag 0x80.
    Accept(1);
    DealMgr.SetShowQueryAfterSend(TRUE);
    EXPECT_EQ(1, NotifyCell(pView, 1, OVT_NM_BUTTONCLICK, 1, ID_ROW_SELLHOLDING));
    EXPECT_EQ((WPARAM)0x00030009, TakePosted(pPosted));
    ASSERT_TRUE(pPosted != nullptr);
    EXPECT_NE(0u, pPosted->dwState & ORDER_STATE_NEW);
    EXPECT_EQ(0, TakeQueries(pView));
}

TEST_F(ViewTLRHoldingTest, TheLongTermTickFollowsTheTradeDefaultAndATypedPriceKeepsIt)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD")});
    CViewTLRHoldingSell* pView = MakeView<CViewTLRHoldingSell>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
    CStockTradeRec* pRow = Row(pView, 0);
    auto* pLongTerm = DYNAMIC_DOWNCAST(COvtRecItemCheck, pRow->GetItem(9));
    ASSERT_NE(nullptr, pLongTerm);
    EXPECT_STREQ("長效單", pLongTerm->GetValue());
    // Forbidden: the price type stays.
    pLongTerm->SetChecked(TRUE);
    EXPECT_EQ(1, NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 9));
    // The tick is refused because the trade default of 'N' is 0, the value TearDown leaves behind.
    EXPECT_EQ(0, pRow->GetOrder()->nPriceType);
    // Allowed: ticked 5, cleared 0.
    DealMgr.SetTradeDefault('N', 1);
    NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 9);
    EXPECT_EQ(5, pRow->GetOrder()->nPriceType);
    pLongTerm->SetChecked(FALSE);
    NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 9);
    EXPECT_EQ(0, pRow->GetOrder()->nPriceType);
    pLongTerm->SetChecked(TRUE);
    NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 9);
    ASSERT_EQ(5, pRow->GetOrder()->nPriceType);
    // A typed price keeps the long-term order; a typed volume is taken as it is.
    auto* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(7));
    ASSERT_NE(nullptr, pPrice);
    // The value and its notification are separate steps here too. Price type 5 must survive,
    // although the price handler writes to the same order.
    pPrice->SetValue(318.2);
    NotifyCell(pView, 0, XTP_NM_REPORT_VALUECHANGED, 7);
    EXPECT_EQ(5, pRow->GetOrder()->nPriceType);
    EXPECT_DOUBLE_EQ(318.2, pRow->GetOrder()->dPrice);
    auto* pVolume = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pRow->GetItem(6));
    ASSERT_NE(nullptr, pVolume);
    pVolume->SetValue(300);
    NotifyCell(pView, 0, XTP_NM_REPORT_VALUECHANGED, 6);
    EXPECT_EQ(300, pRow->GetOrder()->nVolume);
}

TEST_F(ViewTLRHoldingTest, TheHongKongSellViewsButtonsPriceModesAndMarketPriceForAll)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD"), Holding("09999.HK", 300, 0, 0, "HKD")});
    // Without market orders.
    CViewHKHoldingSell* pView = MakeView<CViewHKHoldingSell>(0);
    ASSERT_NE(nullptr, pView);
    CViewHoldingSell* pPlain = MakeView<CViewHoldingSell>(0);
    ASSERT_NE(nullptr, pPlain);
    auto left = [&](CWnd* pWnd, UINT nId) { return ChildRect(pWnd, pWnd->GetDlgItem(nId)).left; };
    // The plain view keeps its controls where the form puts them, so it serves as the ruler. The
    // margin is the space the two tick controls take before the clear button.
    const int cxMargin = left(pPlain, IDC_HOLDING_CLEARALL) - left(pPlain, IDC_HOLDING_CHECK5);
    const int cxMarket = ChildRect(pPlain, pPlain->GetDlgItem(IDC_HOLDING_LIMITALL)).Width();
    for (UINT nId : {IDC_HOLDING_CHECK5, IDC_HOLDING_CHECK0, IDC_HOLDING_LIMITALL})
    {
        EXPECT_FALSE(IsShown(pView->GetDlgItem(nId))) << nId;
        // Hidden controls must also be disabled, or the keyboard could still reach them.
        EXPECT_FALSE(pView->GetDlgItem(nId)->IsWindowEnabled()) << nId;
    }
    EXPECT_EQ(left(pPlain, IDC_HOLDING_CLEARALL) - cxMargin, left(pView, IDC_HOLDING_CLEARALL));
    // The send button closes both gaps, that of the tick controls and that of the market price
    // button. The clear button stands before the latter and moves by the margin alone.
    EXPECT_EQ(left(pPlain, IDC_HOLDING_SEND) - cxMargin - cxMarket, left(pView, IDC_HOLDING_SEND));

    // With market orders the button stays, and the price column offers the market choice.
    m_pTS->SetMarketOrderFlag(1);
    pView = MakeView<CViewHKHoldingSell>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(IsShown(pView->GetDlgItem(IDC_HOLDING_LIMITALL)));
    EXPECT_EQ(left(pPlain, IDC_HOLDING_SEND) - cxMargin, left(pView, IDC_HOLDING_SEND));
    ASSERT_EQ(2, pView->GetGrid()->GetRecords()->GetCount());

    // Mode 1: the limit-up price of the quote; mode 4: market.
    CStockTradeRec* pRow = Row(pView, 0);
    auto* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pRow->GetItem(7));
    ASSERT_NE(nullptr, pPrice);
    pPrice->SetPriceType(1);
    EXPECT_EQ(1, NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 7));
    EXPECT_EQ(1, pRow->GetOrder()->nPriceType);
    // The limit-up price of the scripted quote is 32040 + 3204 = 35244 units, which is 352.44.
    EXPECT_DOUBLE_EQ(352.44, pRow->GetOrder()->dPrice);
    pPrice->SetPriceType(4);
    EXPECT_EQ(1, NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 7));
    EXPECT_EQ(4, pRow->GetOrder()->nPriceType);
    // A market order carries no price, so the number is 0 and the text is written with three
    // decimals.
    EXPECT_EQ(0.0, pRow->GetOrder()->dPrice);
    EXPECT_STREQ("0.000", pRow->GetOrder()->strPrice);
    pPrice->SetPriceType(0);
    // Mode 0 is answered with 0, unlike modes 1 and 4, but the order still takes the price type.
    EXPECT_EQ(0, NotifyCell(pView, 0, OVT_NM_CHOICECHANGED, 7));
    EXPECT_EQ(0, pRow->GetOrder()->nPriceType);

    // Market price for all: every row of a pooled symbol.
    Click(pView, IDC_HOLDING_LIMITALL);
    for (int i = 0; i < 2; ++i)
    {
        // Row 1 has no quote, yet it gets the market type as well, since a market order needs no
        // price.
        EXPECT_EQ(4, Row(pView, i)->GetOrder()->nPriceType) << i;
        EXPECT_STREQ("0.000", Row(pView, i)->GetOrder()->strPrice) << i;
        // The cell's own mode has to change together with the order, or the row would show another
        // price mode than it sends.
        EXPECT_EQ(4, DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, Row(pView, i)->GetItem(7))->GetPriceType()) << i;
    }

    // The query runs with a disabled button, which stays disabled.
    m_pTS->ClearQueryCalls();
    // The handler must leave the button's state as it found it. One that disables the button for
    // the query and then simply enables it would fail here.
    pView->GetQueryButton().EnableWindow(FALSE);
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ(1u, m_pTS->GetQueryCalls().size());
    EXPECT_FALSE(pView->GetQueryButton().IsWindowEnabled());
}

TEST_F(ViewTLRHoldingTest, TheOverseasSellVolumeIsTypedInDigitsOnly)
{
    Answer({Holding("00700.HK", 1000, 0, 0, "HKD")});
    CViewTLRHoldingSell* pView = MakeView<CViewTLRHoldingSell>(0);
    CViewHKHoldingSell* pHK = MakeView<CViewHKHoldingSell>(0);
    ASSERT_TRUE(pView != nullptr && pHK != nullptr);
    // The cell of a view's first row in the grid's in-place edit, and a typed character.
    auto edit = [](CViewTitleReport* pOwner, int nItem) -> CXTPReportInplaceEdit* {
        COvtReportCtrl* pGrid = pOwner->GetGrid();
        // The rows are rebuilt first, because the editor is opened on the first row and not on a
        // record.
        pGrid->Populate();
        CXTPReportColumn* pColumn = pGrid->GetColumns()->Find(nItem);
        XTP_REPORTRECORDITEM_ARGS args(pGrid, pGrid->GetRows()->GetAt(0), pColumn);
        // The column gives the left and right edges; the top and bottom are made up, since the
        // edit just needs a rectangle to open in.
        args.rcItem = CRect(pColumn->GetRect().left, 20, pColumn->GetRect().right, 40);
        pGrid->EditItem(&args);
        CXTPReportInplaceEdit* pEdit = pGrid->GetInplaceEdit();
        // The grid's editor is returned only if it has a window and belongs to the cell asked for;
        // otherwise an editor left open on another cell could be tested by mistake.
        return pEdit != NULL && pEdit->GetSafeHwnd() != NULL && pEdit->GetItem() == args.pItem ? pEdit : NULL;
    };
    auto type = [](CWnd* pEdit, const char* pszKeys) {
        for (const char* p = pszKeys; *p != 0; ++p)
            pEdit->SendMessage(WM_CHAR, (WPARAM)(BYTE)*p, 1);
        return Text(pEdit);
    };
    CXTPReportInplaceEdit* pEdit = edit(pView, 6);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_NE(0u, pEdit->GetStyle() & ES_NUMBER);
    ASSERT_STREQ("1000", Text(pEdit));
    // The caret goes behind the four digits, so an accepted character would be added at the end
    // and show up in the text.
    pEdit->SetSel(4, 4);
    EXPECT_STREQ("1000", type(pEdit, "x.-"));
    pEdit->SetSel(0, -1);
    // All of the text is selected, so the first digit replaces it. Of "3x0.0" the letter and the
    // point are dropped, which leaves 300.
    EXPECT_STREQ("300", type(pEdit, "3x0.0"));
    // The order already has the new quantity while the editor is still open, so a send does not
    // depend on leaving the cell first.
    EXPECT_EQ(300, Row(pView, 0)->GetOrder()->nVolume);
    // The price cell takes its decimal point; the Hong Kong view's volume is not restricted.
    pEdit = edit(pView, 7);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(0u, pEdit->GetStyle() & ES_NUMBER);
    // Editing is ended in this grid before a cell of the other view is opened.
    pView->GetGrid()->EditItem(NULL);
    pEdit = edit(pHK, 6);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(0u, pEdit->GetStyle() & ES_NUMBER);
    pHK->GetGrid()->EditItem(NULL);
}
