// The batch order views on the trading-view host: orders from the trade bar in batch mode
// checked and added as ticked rows, edited in place, sent together or one by one, deleted,
// priced at the limits or at market, and their list kept in the view's element.
#include "ViewTradeM.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovCommon.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include <KNProxyApi.h>

#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "OvtRecItems.h"
#include "OvtView.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockTradeRec.h"
#include "QuickOrderSetup.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"

namespace {

// A group's ID less 500 is its index, so group 505 is index 5. The Orders elements are empty,
// which lets every grid start without rows, and QueryView='500,2' is the target that the posted
// message carries after a send.
const char kBatchGroups[] =
    "<KWConfig><GroupDocs>"
    "<GroupDoc type='1' ID='500' ViewCount='2' InitView='1' OrderView='500,0' QueryView='500,2' MatchView='500,3' "
    "PreOrderView='500,8'>"
    "<View-0 Class='CViewTrade' Description='Q' ViewData='0'/>"
    "<View-1 Class='CViewTradeM' Description='B' ViewData='0'><TradeBar><TradeStock><Order ID='' BS='S' Vol='0' "
    "Price='0' OT='0' PT='0' DealType='0'/></TradeStock></TradeBar><Orders/></View-1></GroupDoc>"
    "<GroupDoc type='1' ID='501' ViewCount='1' InitView='0' QueryView='501,2' PreOrderView='501,6'>"
    "<View-0 Class='CViewTradeMFutOpt' Description='F' ViewData='7'><Orders/></View-0></GroupDoc>"
    "<GroupDoc type='1' ID='505' ViewCount='1' InitView='0' QueryView='505,2' PreOrderView='505,8'>"
    "<View-0 Class='CViewTradeM' Description='O' ViewData='1'><Orders/></View-0></GroupDoc>"
    "<GroupDoc type='16' ID='509' ViewCount='2' InitView='0' QueryView='509,3' PreOrderView='509,5'>"
    "<View-0 Class='CViewHKTradeM' Description='H' ViewData='0'><Orders/></View-0>"
    "<View-1 Class='CViewTLRTradeM' Description='T' ViewData='0'><Orders/></View-1></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

// Accepts every order except those of symbol 2317, which the broker refuses.
class CBatchTradeStandIn : public CKRTradeStandIn
{
public:
    // The base class runs first, so a refused order is recorded among the calls like an accepted
    // one. Only then is the answer for 2317 rewritten: nothing accepted, no order number, and an
    // error code with its text.
    int OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer) override
    {
        const int nResult = CKRTradeStandIn::OnOrder(info, block, answer);
        if (strcmp(info.szField[KRP_ORDER_SYMBOL], "2317") == 0)
        {
            answer.result.nAccepted = 0;
            KRSetText(answer.result.szOrderNo, "");
            answer.nCode = 8200;
            answer.strErrorCode = "O01";
            answer.strDescription = "refused";
        }
        return nResult;
    }
};

class ViewTradeMTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        // The scripted prices are in hundredths: 64900 and 53100 are the limits 649 and 531, which
        // lie 10% above and below 59000, or 590.
        SetScriptedListedStock(m_feed, "2330.TW", ScriptedLimitHeader(20261216, 59000, 64900, 53100));
        SetScriptedListedStock(m_feed, "2317.TW", ScriptedLimitHeader(20261216, 10000, 11000, 9000));
        SetScriptedListedStock(m_feed, "TXFA7.TF", ScriptedLimitHeader(20261216, 2300000, 2530000, 2070000));
        ovStockSetFeed(&m_feed);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1100, 520)));
        ASSERT_TRUE(DealMgr.Init(m_pFrame, 0, "", 1));
        m_pTS = new CBatchTradeStandIn;
        SetUpServiceTS01(m_pTS);
        // The layout text has to be in place before the frame's configuration is loaded from it,
        // and the host can only open groups that were loaded.
        CLayoutBuilder::SetDocumentText(kBatchGroups);
        ASSERT_TRUE(m_pFrame->m_config.Load(31));
        m_pHost = new COvtView;   // deleted with its window
        ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1080, 480), m_pFrame,
                                    AFX_IDW_PANE_FIRST, NULL));
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // A test may already have destroyed the frame, so the handle is checked before the window
        // is destroyed again.
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        MSG msg;
        // Each of these messages owns a heap order that its receiver has to delete. Those no test
        // has fetched are taken from the queue and deleted here.
        while (::PeekMessage(&msg, NULL, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            delete (COrder*)msg.lParam;
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        StockMgr().RemoveAll();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        TearDownServiceTS01(m_pTS);
        // Puts back the default that some tests switch to long-lasting orders. Like the pool and
        // the feed, it outlives the fixture.
        DealMgr.SetTradeDefault('N', 0);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        ::CoUninitialize();
    }
    // The batch view of a group's tab, activated as the host does.
    CViewTradeM* Open(int nGroup, int nTab)
    {
        // The layout names groups by ID, from 500 up, while the host loads them by index, so 509
        // becomes 9.
        if (!m_pHost->LoadGroup(nGroup - 500))
            return nullptr;
        m_pHost->SelectView(nTab);
        m_pHost->ActivateCurrentView();
        // Yields NULL if the tab holds some other view. The futures and overseas views derive from
        // CViewTradeM, so they come back through this type and are cast further by the tests that
        // need them.
        return DYNAMIC_DOWNCAST(CViewTradeM, m_pHost->GetView(nTab));
    }
    // The account is fixed because a later test registers credit data for this very number. The
    // deal kind and trade type stay at their defaults, so tests on other markets set them
    // afterwards.
    static COrder Order(const char* pszSymbol, char cSide, int nVolume, double dPrice)
    {
        COrder order;
        order.strAccountID = "98010001234";
        order.strSymbolID = pszSymbol;
        order.cSide = cSide;
        order.nVolume = nVolume;
        order.dPrice = dPrice;
        return order;
    }
    // The bar's hand-over of an order in batch mode.
    static LRESULT Add(CViewTradeM* pView, COrder order)
    {
        // Passes the address of a local copy, which works because SendMessage returns only after
        // the view has handled it and the row keeps a copy of its own. The result is 1 when a row
        // was added and 0 when it was not.
        return pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-2, (LPARAM)&order);
    }
    static CString LastMessage()
    {
        OVMessageRecord record;
        const int n = ovGetMessageCount();
        return n > 0 && ovGetMessage(n - 1, &record) ? record.strText : CString();
    }
    // A grid notification from a cell of a row (index in the order the rows were added).
    static LRESULT Notify(CViewTradeM* pView, int nRow, int nItem, int nCode, int x = 0)
    {
        // Looks the displayed row up by its record, since the display position need not match the
        // order of adding. If the record is not displayed, pRow stays NULL.
        COvtReportCtrl& grid = pView->GetGrid();
        CXTPReportRecord* pRecord = pView->GetRow(nRow);
        CXTPReportRow* pRow = NULL;
        for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
            if (grid.GetRows()->GetAt(i)->GetRecord() == pRecord)
                pRow = grid.GetRows()->GetAt(i);
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = grid.m_hWnd;
        nm.hdr.idFrom = IDC_VIEW_GRID;
        nm.hdr.code = (UINT)nCode;
        nm.pRow = pRow;
        nm.pItem = pRecord != NULL ? pRecord->GetItem(nItem) : NULL;
        // For a click on a button cell this coordinate carries the button's command ID, such as
        // ID_TM_ROW_SEND, instead of a position.
        nm.pt.x = x;
        return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    }
    static void SetVolumeCell(CViewTradeM* pView, int nRow, int nItem, double dValue)
    {
        COvtRecItemComboSpin* pCell = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pView->GetRow(nRow)->GetItem(nItem));
        ASSERT_NE(nullptr, pCell);
        // Setting the value changes only the cell. The order follows when the view handles the
        // notification sent next, just as after an edit by the user.
        pCell->SetValue(dValue);
        Notify(pView, nRow, nItem, XTP_NM_REPORT_VALUECHANGED);
    }
    static void SetChecked(CViewTradeM* pView, int nRow, BOOL bChecked)
    {
        pView->GetGrid().SetItemChecked(pView->GetRow(nRow), TM_ITEM_CHECK, bChecked);
    }

    CScriptedStockFeed m_feed;
    CTestTradeFrame* m_pFrame = nullptr;
    COvtView* m_pHost = nullptr;
    CBatchTradeStandIn* m_pTS = nullptr;
};

} // namespace

TEST_F(ViewTradeMTest, TheFormAndGridOfTheSecuritiesBatchView)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(1, pView->GetTradeBar().GetBatchMode());
    EXPECT_EQ(KR_DEAL_STOCK, pView->GetTradeBar().GetTrade());
    const struct
    {
        UINT nId;
        const char* pszText;
    } controls[] = {{IDC_TM_SELECTALL, "全部選取"}, {IDC_TM_CLEARALL, "取消選取"}, {IDC_TM_MARKET, "全部市價"},
                    {IDC_TM_DELETE, "刪除選取"},   {IDC_TM_SEND, "確認送出"},     {IDC_TM_KEEP, "送出後保留委託"}};
    CRect rcBar;
    pView->GetTradeBar().GetWindowRect(&rcBar);
    for (const auto& c : controls)
    {
        CWnd* pCtrl = pView->GetDlgItem(c.nId);
        ASSERT_NE(nullptr, pCtrl) << c.nId;
        CString strText;
        pCtrl->GetWindowText(strText);
        EXPECT_STREQ(c.pszText, strText);
        CRect rc;
        pCtrl->GetWindowRect(&rc);
        // Compared in screen coordinates on both sides, so the position of the view in its parent
        // does not matter.
        EXPECT_GE(rc.top, rcBar.bottom) << c.nId << " lies under the trade bar";
    }
    // The placeholder gave the grid its top edge and went.
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_TM_PLACE));
    CRect rcGrid;
    pView->GetGrid().GetWindowRect(&rcGrid);
    EXPECT_GT(rcGrid.top, rcBar.bottom);
    EXPECT_GT(rcGrid.Height(), 100);
    CXTPReportColumns* pColumns = pView->GetGrid().GetColumns();
    // Hidden columns count too: the market and currency columns exist in this view and are only
    // made invisible.
    ASSERT_EQ(11, pColumns->GetCount());
    // Find goes by item index, not by position, so the check does not depend on the order of the
    // columns.
    EXPECT_STREQ("股票代碼", pColumns->Find(TM_ITEM_SYMBOL)->GetCaption());
    // Securities: no market or currency column.
    EXPECT_FALSE(pColumns->Find(TM_ITEM_MARKET)->IsVisible());
    EXPECT_FALSE(pColumns->Find(TM_ITEM_CURRENCY)->IsVisible());
    EXPECT_TRUE(pColumns->Find(TM_ITEM_OT)->IsVisible());
}

TEST_F(ViewTradeMTest, AnOrderFromTheBarInBatchModeBecomesATickedRow)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    CTradeBar& bar = pView->GetTradeBar();
    CTradeDlg* pForm = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    auto fill = [&](int nField, const char* pszText) {
        CWnd* pCtrl = bar.GetDlgItem(pForm->GetControlId(nField));
        ASSERT_NE(nullptr, pCtrl);
        // Account and side are combo boxes, where the text must select an existing entry; -1
        // starts the search at the top of the list. The other fields take plain text.
        if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
            pCtrl->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszText);
        else
            pCtrl->SetWindowText(pszText);
    };
    fill(TRADEFORM_ACCOUNT, "98010001234");
    fill(TRADEFORM_SYMBOL, "2330.TW");
    fill(TRADEFORM_SIDE, "買進");
    fill(TRADEFORM_VOLUME, "2000");
    fill(TRADEFORM_PRICE, "600");
    // Clicks the form's own send button, so the order takes the full path: read from the fields,
    // diverted by batch mode and handed to the view.
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);
    // Nothing went to the broker: the order waits in the grid.
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());
    ASSERT_EQ(1, pView->GetRowCount());
    COrder* pRowOrder = pView->GetRowOrder(0);
    ASSERT_NE(nullptr, pRowOrder);
    EXPECT_NE(&pForm->GetFormOrder(), pRowOrder) << "the row holds a copy";
    EXPECT_STREQ("2330.TW", pRowOrder->strSymbolID);
    EXPECT_EQ(2000, pRowOrder->nVolume);
    EXPECT_EQ(16, pRowOrder->nFlags);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CStockTradeRec, pView->GetRow(0))->IsChecked());
    // The symbol is held in the quote pool while the row lives.
    EXPECT_NE(nullptr, StockMgr().GetPoolStockKey("2330.TW"));
    // This row is the only one with the symbol, so removing it gives back the pool key that adding
    // it took.
    pView->RemoveRow(pView->GetRow(0));
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("2330.TW"));
}

TEST_F(ViewTradeMTest, AddingChecksTheOrderFirst)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    // A failed check asks; No drops the order.
    ovSetMessageAnswer(IDNO);
    // 1500 shares are 1.5 lots of 1000, which the check on a round-lot order refuses.
    EXPECT_EQ(0, Add(pView, Order("2330.TW", 'B', 1500, 600)));
    EXPECT_EQ(0, pView->GetRowCount());
    EXPECT_STREQ("2330.TW: 委託數量錯誤\n\n是否新增委託單?", LastMessage());
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(ovGetMessageCount() - 1, &record));
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), record.nType & (MB_YESNO | MB_ICONQUESTION));
    // Yes keeps it.
    ovSetMessageAnswer(IDYES);
    // The same faulty order is added after Yes, so the check warns and does not forbid.
    EXPECT_EQ(1, Add(pView, Order("2330.TW", 'B', 1500, 600)));
    EXPECT_EQ(1, pView->GetRowCount());
    // A symbol the quote pool and the market data do not know: the -2 text and the question.
    ovSetMessageAnswer(IDNO);
    ovClearMessageLog();
    // The preset answer is No again, so the unknown symbol must leave the row count at 1.
    EXPECT_EQ(0, Add(pView, Order("ZZZZ.XX", 'B', 1000, 10)));
    EXPECT_STREQ("ZZZZ.XX: 商品代碼錯誤\n\n是否新增委託單?", LastMessage());
    EXPECT_EQ(1, pView->GetRowCount());
    // No trading date: 37020, and nothing is added or asked.
    DealMgr.SetTradeDate(0);
    // The stored date is cleared and the service detached, which leaves the view without a trading
    // date.
    DealMgr.SetServiceObject("TS01", NULL);
    ovClearMessageLog();
    EXPECT_EQ(0, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    // A single message shows that the add stopped at the date: neither the check of the order nor
    // the question came after it.
    EXPECT_EQ(1, ovGetMessageCount());
    EXPECT_STREQ("無法取得交易日期", LastMessage());
    EXPECT_EQ(1, pView->GetRowCount());
}

TEST_F(ViewTradeMTest, ASendStopsAtARowWithoutSideAndFocusesIt)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    // Side 'N' is let through when the order is added; a missing side is only enforced on sending.
    ASSERT_EQ(1, Add(pView, Order("2317.TW", 'N', 1000, 100)));
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'S', 2000, 610)));
    ovClearMessageLog();
    pView->SendMessage(WM_COMMAND, IDC_TM_SEND);
    EXPECT_STREQ("請填入買賣別", LastMessage());
    // Row 0 is complete and comes before the faulty row, yet it is not sent either: all ticked
    // rows are checked before the first order goes out.
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty()) << "nothing is sent";
    CXTPReportRow* pFocused = pView->GetGrid().GetFocusedRow();
    ASSERT_NE(nullptr, pFocused);
    EXPECT_EQ(pView->GetRow(1), pFocused->GetRecord());
    EXPECT_EQ(3, pView->GetRowCount());
    // Nothing ticked: 37462.
    pView->SendMessage(WM_COMMAND, IDC_TM_CLEARALL);
    pView->SendMessage(WM_COMMAND, IDC_TM_SEND);
    // The row without a side is still in the grid, but being unticked it no longer matters, so the
    // message is about the missing ticks instead.
    EXPECT_STREQ("請勾選委託單", LastMessage());
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());
}

TEST_F(ViewTradeMTest, AcceptedRowsLeaveAfterASendUnlessKept)
{
    for (BOOL bKeep : {FALSE, TRUE})
    {
        CViewTradeM* pView = Open(500, 1);
        ASSERT_NE(nullptr, pView);
        // The group is opened a second time in the other round, so the grid is emptied to make the
        // row numbers below start at 0.
        pView->RemoveAllRows();
        pView->SetKeepAfterSend(bKeep);
        ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
        ASSERT_EQ(1, Add(pView, Order("2317.TW", 'S', 1000, 100)));
        ASSERT_EQ(1, Add(pView, Order("2330.TW", 'S', 2000, 610)));
        const size_t nBefore = m_pTS->GetOrderCalls().size();
        pView->SendMessage(WM_COMMAND, IDC_TM_SEND);
        // All three went in one send, in the order they were added.
        const std::vector<CKRTradeStandIn::OrderCall> calls = m_pTS->GetOrderCalls();
        ASSERT_EQ(nBefore + 3, calls.size());
        // The broker gets the symbol without its market suffix: 2330.TW is sent as 2330.
        EXPECT_STREQ("2330", calls[nBefore].info.szField[KRP_ORDER_SYMBOL]);
        EXPECT_STREQ("2317", calls[nBefore + 1].info.szField[KRP_ORDER_SYMBOL]);
        if (!bKeep)
        {
            // The refused order stays with its outcome cleared.
            ASSERT_EQ(1, pView->GetRowCount());
            EXPECT_STREQ("2317.TW", pView->GetRowOrder(0)->strSymbolID);
            // With the result back at 0 and no order number, the row is again an unsent order that
            // the user can correct and send once more.
            EXPECT_EQ(0, pView->GetRowOrder(0)->nResult);
            EXPECT_TRUE(pView->GetRowOrder(0)->strOrderNo.IsEmpty());
        }
        else
        {
            ASSERT_EQ(3, pView->GetRowCount());
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(pView->GetRowOrder(i)->strOrderNo.IsEmpty()) << i;
        }
    }
    // The deal manager asked for the query view: message 1375 for the first order.
    MSG msg;
    // Takes only the oldest message, the one for the first order sent. TearDown disposes of the
    // rest.
    ASSERT_TRUE(::PeekMessage(&msg, m_pFrame->m_hWnd, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE));
    // The receiver of the message owns the order, so the pointer is wrapped at once and freed even
    // if a check fails.
    std::unique_ptr<COrder> posted((COrder*)msg.lParam);
    // The low word holds the group index and the high word the view: group 500 with
    // QueryView='500,2' gives 0 and 2.
    EXPECT_EQ((WPARAM)0, msg.wParam & 0xFFFF) << "group 500";
    EXPECT_EQ((WPARAM)2, msg.wParam >> 16) << "its query view";
    EXPECT_STREQ("2330.TW", posted->strSymbolID);
}

TEST_F(ViewTradeMTest, QuantityCellsCountLotsSharesOrContracts)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    // The cell of this view counts lots of 1000 shares, so a fraction is valid as long as it gives
    // whole shares.
    SetVolumeCell(pView, 0, TM_ITEM_VOLUME, 1.5);
    EXPECT_EQ(1500, pView->GetRowOrder(0)->nVolume) << "1.5 lots are 1,500 shares";

    // The odd-lot group counts shares: 1.5 is refused and the cell shows the order again.
    CViewTradeM* pOdd = Open(505, 0);
    ASSERT_NE(nullptr, pOdd);
    COrder odd = Order("2330.TW", 'B', 300, 600);
    // Marks the order as an odd lot. Without it, 300 shares would fail the check for full lots
    // when the order is added.
    odd.nTradeType = 1;
    ASSERT_EQ(1, Add(pOdd, odd));
    ovClearMessageLog();
    SetVolumeCell(pOdd, 0, TM_ITEM_VOLUME, 1.5);
    EXPECT_EQ(300, pOdd->GetRowOrder(0)->nVolume);
    EXPECT_STREQ("委託數量錯誤", LastMessage());
    // A refused entry is undone in the cell too, so that the grid never shows a quantity the order
    // does not have.
    EXPECT_DOUBLE_EQ(300, DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pOdd->GetRow(0)->GetItem(TM_ITEM_VOLUME))->GetValue());

    // Futures count contracts: 3 is taken, 2.5 refused.
    CViewTradeMFutOpt* pFut = DYNAMIC_DOWNCAST(CViewTradeMFutOpt, Open(501, 0));
    ASSERT_NE(nullptr, pFut);
    COrder fut = Order("TXFA7.TF", 'B', 1, 23000);
    fut.nDealKind = KR_DEAL_FUTURES;
    ASSERT_EQ(1, Add(pFut, fut));
    // The futures grid numbers its items separately, hence the TMF_ constants in place of TM_.
    SetVolumeCell(pFut, 0, TMF_ITEM_VOLUME, 3);
    EXPECT_EQ(3, pFut->GetRowOrder(0)->nVolume);
    ovClearMessageLog();
    SetVolumeCell(pFut, 0, TMF_ITEM_VOLUME, 2.5);
    // Falls back to 3, the last quantity accepted, and not to the 1 the order was added with.
    EXPECT_EQ(3, pFut->GetRowOrder(0)->nVolume);
    EXPECT_STREQ("委託數量錯誤", LastMessage());
    EXPECT_DOUBLE_EQ(3, DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pFut->GetRow(0)->GetItem(TMF_ITEM_VOLUME))->GetValue());
}

TEST_F(ViewTradeMTest, DeleteKeyRemovesWithoutAskingTheButtonsAsk)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    // Volumes of 1000, 2000 and 3000 tell the rows apart, as they are otherwise the same order.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000 * (i + 1), 600)));
    // The Delete key on the focused row.
    pView->GetGrid().FocusRecordRow(pView->GetRow(0));
    ovClearMessageLog();
    NMKEY key = {};
    key.hdr.hwndFrom = pView->GetGrid().m_hWnd;
    key.hdr.idFrom = IDC_VIEW_GRID;
    key.hdr.code = NM_KEYDOWN;
    key.nVKey = VK_DELETE;
    pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&key);
    EXPECT_EQ(2, pView->GetRowCount());
    EXPECT_EQ(0, ovGetMessageCount()) << "no question";
    // The order of 1000 is gone and the one of 2000 has moved up to index 0.
    EXPECT_EQ(2000, pView->GetRowOrder(0)->nVolume);
    // The row button asks "確定刪除?"; No keeps the row.
    ovSetMessageAnswer(IDNO);
    Notify(pView, 0, TM_ITEM_BUTTONS, OVT_NM_BUTTONCLICK, ID_TM_ROW_DELETE);
    EXPECT_STREQ("確定刪除?", LastMessage());
    EXPECT_EQ(2, pView->GetRowCount());
    ovSetMessageAnswer(IDYES);
    Notify(pView, 0, TM_ITEM_BUTTONS, OVT_NM_BUTTONCLICK, ID_TM_ROW_DELETE);
    EXPECT_EQ(1, pView->GetRowCount());
    // 1115 asks too, then removes every ticked row.
    ovClearMessageLog();
    // The preset answer is still Yes, and the last row still has the tick it got when it was
    // added, so this removes it.
    pView->SendMessage(WM_COMMAND, IDC_TM_DELETE);
    EXPECT_STREQ("確定刪除?", LastMessage());
    EXPECT_EQ(0, pView->GetRowCount());
}

TEST_F(ViewTradeMTest, TheRowSendButtonSendsThatRowAlone)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    ASSERT_EQ(1, Add(pView, Order("2317.TW", 'S', 1000, 100)));
    // Both rows are ticked, yet only row 1 goes out: the row button ignores the ticks.
    Notify(pView, 1, TM_ITEM_BUTTONS, OVT_NM_BUTTONCLICK, ID_TM_ROW_SEND);
    const std::vector<CKRTradeStandIn::OrderCall> calls = m_pTS->GetOrderCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_STREQ("2317", calls[0].info.szField[KRP_ORDER_SYMBOL]);
    // Refused: the row stays.
    EXPECT_EQ(2, pView->GetRowCount());
    // The order for 2330 is accepted, so its row leaves and 2317 becomes row 0.
    Notify(pView, 0, TM_ITEM_BUTTONS, OVT_NM_BUTTONCLICK, ID_TM_ROW_SEND);
    ASSERT_EQ(1, pView->GetRowCount());
    EXPECT_STREQ("2317.TW", pView->GetRowOrder(0)->strSymbolID);
}

TEST_F(ViewTradeMTest, AllMarketPricesAtTheLimitsAndTheFuturesMarket)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'S', 1000, 600)));
    pView->SendMessage(WM_COMMAND, IDC_TM_MARKET);
    // The securities view turns "market" into a limit price by side: kind 1 with 649 for the buy,
    // kind 2 with 531 for the sell.
    EXPECT_EQ(1, pView->GetRowOrder(0)->nPriceType);
    EXPECT_DOUBLE_EQ(649, pView->GetRowOrder(0)->dPrice) << "a buy at the limit-up price";
    EXPECT_EQ(2, pView->GetRowOrder(1)->nPriceType);
    EXPECT_DOUBLE_EQ(531, pView->GetRowOrder(1)->dPrice) << "a sell at the limit-down price";

    CViewTradeMFutOpt* pFut = DYNAMIC_DOWNCAST(CViewTradeMFutOpt, Open(501, 0));
    ASSERT_NE(nullptr, pFut);
    COrder fut = Order("TXFA7.TF", 'B', 2, 23000);
    fut.nDealKind = KR_DEAL_FUTURES;
    ASSERT_EQ(1, Add(pFut, fut));
    pFut->SendMessage(WM_COMMAND, IDC_TM_MARKET);
    // Futures have a market kind of their own, 4, so the price text is emptied instead of being
    // set to a limit.
    EXPECT_EQ(4, pFut->GetRowOrder(0)->nPriceType);
    EXPECT_TRUE(pFut->GetRowOrder(0)->strPrice.IsEmpty());
    // "限價" afterwards: price kind 0, the price kept.
    COvtRecItemComboSpinRadio* pCell =
        DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pFut->GetRow(0)->GetItem(TMF_ITEM_PRICE));
    ASSERT_NE(nullptr, pCell);
    // Changes the cell only; the order takes the new kind when the view handles the notification
    // below.
    pCell->SetPriceType(0);
    Notify(pFut, 0, TMF_ITEM_PRICE, OVT_NM_CHOICECHANGED);
    EXPECT_EQ(0, pFut->GetRowOrder(0)->nPriceType);
    // Going to market cleared only the price text. dPrice kept 23000, which is why the limit
    // choice can bring it back.
    EXPECT_DOUBLE_EQ(23000, pFut->GetRowOrder(0)->dPrice);
}

TEST_F(ViewTradeMTest, ADisconnectionEmptiesSecuritiesAndOverseasGridsNotFutures)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    pView->OnServiceChanged("TS01", FALSE);
    EXPECT_EQ(0, pView->GetRowCount());
    // Emptying the grid on disconnection also releases the pool keys of its rows, as removing a
    // single row does.
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("2330.TW"));

    CViewTradeMFutOpt* pFut = DYNAMIC_DOWNCAST(CViewTradeMFutOpt, Open(501, 0));
    ASSERT_NE(nullptr, pFut);
    COrder fut = Order("TXFA7.TF", 'B', 2, 23000);
    fut.nDealKind = KR_DEAL_FUTURES;
    ASSERT_EQ(1, Add(pFut, fut));
    pFut->OnServiceChanged("TS01", FALSE);
    // The futures view overrides the behaviour of its base: its rows stay through a disconnection.
    EXPECT_EQ(1, pFut->GetRowCount());

    CViewTradeM* pHK = Open(509, 0);
    ASSERT_NE(nullptr, pHK);
    COrder hk = Order("2330.TW", 'B', 100, 600);
    hk.nDealKind = KR_DEAL_OVERSEA;
    ASSERT_EQ(1, Add(pHK, hk));
    pHK->OnServiceChanged("TS01", FALSE);
    EXPECT_EQ(0, pHK->GetRowCount());
}

TEST_F(ViewTradeMTest, TheOverseasPriceColumnWidths)
{
    CViewHKTradeM* pHK = DYNAMIC_DOWNCAST(CViewHKTradeM, Open(509, 0));
    ASSERT_NE(nullptr, pHK);
    EXPECT_EQ(11, pHK->GetGrid().GetColumns()->GetCount());
    EXPECT_EQ(204, pHK->GetGrid().GetColumns()->Find(TM_ITEM_PRICE)->GetWidth());
    EXPECT_FALSE(pHK->GetGrid().GetColumns()->Find(TM_ITEM_OT)->IsVisible());
    CViewTLRTradeM* pTLR = DYNAMIC_DOWNCAST(CViewTLRTradeM, Open(509, 1));
    ASSERT_NE(nullptr, pTLR);
    // The twelfth column is the long-lasting box. The price column is narrower here, 100 against
    // 204.
    EXPECT_EQ(12, pTLR->GetGrid().GetColumns()->GetCount());
    EXPECT_EQ(100, pTLR->GetGrid().GetColumns()->Find(TM_ITEM_PRICE)->GetWidth());
    EXPECT_STREQ("長效單", pTLR->GetGrid().GetColumns()->Find(TM_ITEM_LASTING)->GetCaption());
}

TEST_F(ViewTradeMTest, TheViewsElementKeepsTheChoiceAndTheRowsInOrder)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    pView->SetKeepAfterSend(TRUE);
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    ASSERT_EQ(1, Add(pView, Order("2317.TW", 'S', 3000, 100)));
    // FALSE makes the node a store to write into and TRUE, further down, one to read from. The
    // name has to match the element in the text that is loaded.
    CXTPPropExchangeXMLNode store(FALSE, NULL, "View-1");
    pView->DoPropExchange(&store);
    // Stored twice, the element still holds one list.
    pView->DoPropExchange(&store);
    CString strXml;
    ASSERT_TRUE(store.GetXML(strXml));
    EXPECT_NE(-1, strXml.Find("<UserUI KeepOrder=\"1\"/>")) << (LPCSTR)strXml;
    // Searches again from just behind the first hit, so any result other than -1 would mean that
    // the second store had appended a list instead of replacing it.
    EXPECT_EQ(-1, strXml.Find("<Orders>", strXml.Find("<Orders>") + 1)) << "one Orders";
    EXPECT_EQ(-1, strXml.Find("<UserUI", strXml.Find("<UserUI") + 1)) << "one UserUI";
    const int n1 = strXml.Find("ID=\"2330.TW\"");
    const int n2 = strXml.Find("ID=\"2317.TW\"");
    ASSERT_NE(-1, n1);
    ASSERT_NE(-1, n2);
    EXPECT_LT(n1, n2) << "rows in the order they were added";

    CXTPPropExchangeXMLNode load(TRUE, NULL, "View-1");
    ASSERT_TRUE(load.LoadFromString(strXml));
    // The list is read into a different group's view, which shows that it carries everything the
    // rows need.
    CViewTradeM* pOther = Open(505, 0);
    ASSERT_NE(nullptr, pOther);
    pOther->DoPropExchange(&load);
    ASSERT_EQ(2, pOther->GetRowCount());
    EXPECT_STREQ("2330.TW", pOther->GetRowOrder(0)->strSymbolID);
    EXPECT_EQ(3000, pOther->GetRowOrder(1)->nVolume);
    EXPECT_TRUE(pOther->IsKeepAfterSend());
    // Read again (a kept grid at a reconnection): the list replaces the rows.
    CXTPPropExchangeXMLNode again(TRUE, NULL, "View-1");
    ASSERT_TRUE(again.LoadFromString(strXml));
    pOther->DoPropExchange(&again);
    // Two rows and not four: reading clears the grid before it fills it.
    EXPECT_EQ(2, pOther->GetRowCount());

    // An empty list with the choice set: an empty grid, the box ticked.
    CViewTradeM* pEmpty = Open(500, 1);
    ASSERT_NE(nullptr, pEmpty);
    pEmpty->RemoveAllRows();
    CXTPPropExchangeXMLNode empty(TRUE, NULL, "View-1");
    ASSERT_TRUE(empty.LoadFromString("<View-1><UserUI KeepOrder='1'/><Orders/></View-1>"));
    // Switched off first, so the tick found afterwards can only have come from the element.
    pEmpty->SetKeepAfterSend(FALSE);
    pEmpty->DoPropExchange(&empty);
    EXPECT_EQ(0, pEmpty->GetRowCount());
    EXPECT_TRUE(pEmpty->IsKeepAfterSend());
}

TEST_F(ViewTradeMTest, OrderTypeChoicesFollowTheServiceAndTheAccount)
{
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    CXTPReportColumn* pOT = pView->GetGrid().GetColumns()->Find(TM_ITEM_OT);
    ASSERT_NE(nullptr, pOT);
    // Joins the choices in list order with a semicolon after each, so one comparison covers
    // content, order and count.
    auto choices = [pOT]() {
        CString strAll;
        CXTPReportRecordItemConstraints* pList = pOT->GetEditOptions()->GetConstraints();
        for (int i = 0; i < pList->GetCount(); ++i)
            strAll += pList->GetAt(i)->m_strConstraint + ";";
        return strAll;
    };
    EXPECT_STREQ("現股;融資;融券;", choices());
    // With this value margin trading and short selling are each offered in two kinds, so the list
    // grows from three entries to five.
    DealMgr.GetTradeService(0)->m_nMarginKinds = 2;
    CViewTradeM::FillOTChoices(pOT, 1);
    EXPECT_STREQ("現股;代資;代券;自資;自券;", choices());
    // A click in the order-type cell of a cash-only account's row leaves only 現股.
    DealMgr.GetTradeService(0)->AddAccountInfo("cash", "98010001234", "")->m_nCreditType = 0;
    ASSERT_EQ(1, Add(pView, Order("2330.TW", 'B', 1000, 600)));
    // The choices belong to the column and are shared by all rows, so the view refills them for
    // the clicked row's account before the cell is edited.
    Notify(pView, 0, TM_ITEM_OT, NM_CLICK);
    EXPECT_STREQ("現股;", choices());
    CViewTradeM::FillOTChoices(pOT, 0);
    EXPECT_STREQ("現股;", choices());
}

TEST_F(ViewTradeMTest, OverseasPriceChoicesAndMarketPrices)
{
    // Long-lasting orders by default: the only price choice is 長效單 and 1113 goes.
    DealMgr.SetTradeDefault('N', 1);
    CViewTradeM* pHK = Open(509, 0);
    ASSERT_NE(nullptr, pHK);
    CXTPReportRecordItemConstraints* pList =
        pHK->GetGrid().GetColumns()->Find(TM_ITEM_PRICE)->GetEditOptions()->GetConstraints();
    ASSERT_EQ(1, pList->GetCount());
    EXPECT_STREQ("長效單", pList->GetAt(0)->m_strConstraint);
    EXPECT_EQ(5u, (UINT)pList->GetAt(0)->m_dwData);
    EXPECT_FALSE(pHK->GetDlgItem(IDC_TM_MARKET)->IsWindowVisible());
    EXPECT_FALSE(pHK->GetDlgItem(IDC_TM_MARKET)->IsWindowEnabled());

    // A service that offers market orders: the market choice, and 1113 sets every row to market.
    DealMgr.SetTradeDefault('N', 0);
    DealMgr.GetTradeService(0)->m_bMarketOrder = TRUE;
    // The group is opened again so that the choices are rebuilt with the changed settings, and the
    // list pointer is fetched anew from the view returned.
    pHK = Open(509, 0);
    ASSERT_NE(nullptr, pHK);
    pList = pHK->GetGrid().GetColumns()->Find(TM_ITEM_PRICE)->GetEditOptions()->GetConstraints();
    ASSERT_EQ(1, pList->GetCount());
    EXPECT_STREQ("市價", pList->GetAt(0)->m_strConstraint);
    EXPECT_TRUE(pHK->GetDlgItem(IDC_TM_MARKET)->IsWindowEnabled());
    COrder hk = Order("2330.TW", 'B', 100, 600);
    hk.nDealKind = KR_DEAL_OVERSEA;
    ASSERT_EQ(1, Add(pHK, hk));
    pHK->SendMessage(WM_COMMAND, IDC_TM_MARKET);
    EXPECT_EQ(4, pHK->GetRowOrder(0)->nPriceType);
    // The overseas view writes "0" as the price of a market order, whereas the futures view leaves
    // the text empty.
    EXPECT_STREQ("0", pHK->GetRowOrder(0)->strPrice);
}

TEST_F(ViewTradeMTest, AClickOnTheLongLastingBoxMakesTheOrderLongLasting)
{
    // Long-lasting orders by default and a market that offers them: the box of item 11.
    DealMgr.SetTradeDefault('N', 1);
    CViewTradeM* pView = Open(509, 1);
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CViewTLRTradeM, pView));
    COrder hk = Order("2330.TW", 'B', 100, 600);
    hk.nDealKind = KR_DEAL_OVERSEA;
    // Needed for the row to get a box at all: the check on GetHasCheckbox below depends on the
    // order's market offering the choice.
    hk.nPriceChoice = 1;
    ASSERT_EQ(1, Add(pView, hk));
    COvtReportCtrl& grid = pView->GetGrid();
    COvtRecItemCheck* pBox = DYNAMIC_DOWNCAST(COvtRecItemCheck, pView->GetRow(0)->GetItem(TM_ITEM_LASTING));
    ASSERT_NE(nullptr, pBox);
    ASSERT_TRUE(pBox->GetHasCheckbox());
    EXPECT_FALSE(pBox->IsChecked());
    // A click on the box as the user makes it, once the grid is shown and drawn.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    // The cell rectangle used for the click is only known after the grid has laid out and drawn
    // its rows.
    grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CXTPReportColumn* pColumn = grid.GetColumns()->Find(TM_ITEM_LASTING);
    ASSERT_NE(nullptr, pColumn);
    ASSERT_EQ(1, grid.GetRows()->GetCount());
    const CRect rcCell = grid.GetRows()->GetAt(0)->GetItemRect(pColumn);
    ASSERT_FALSE(rcCell.IsRectEmpty());
    auto click = [&] {
        // Eight pixels in from the cell's left edge and halfway down its height, which lands on
        // the box. The rectangle and the mouse messages both use the grid's client coordinates.
        const CPoint pt(rcCell.left + 8, rcCell.CenterPoint().y);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    click();
    EXPECT_TRUE(pBox->IsChecked());
    // Kind 5 is the same number the long-lasting entry of the price list carries as its data.
    EXPECT_EQ(5, pView->GetRowOrder(0)->nPriceType);
    click();
    EXPECT_FALSE(pBox->IsChecked());
    // Unticking returns the order to kind 0, an ordinary limit order.
    EXPECT_EQ(0, pView->GetRowOrder(0)->nPriceType);

    // Without long-lasting orders by default the box leaves the price kind alone.
    DealMgr.SetTradeDefault('N', 0);
    // The third click ticks the box again, but with the default switched off the price kind stays
    // at 0.
    click();
    EXPECT_TRUE(pBox->IsChecked());
    EXPECT_EQ(0, pView->GetRowOrder(0)->nPriceType);
}

TEST_F(ViewTradeMTest, ASymbolOutsideTheQuotePoolIsCheckedThroughTheMarketData)
{
    // The market-data object served in this process: its fixture knows 2454.TW, which the quote
    // pool's feed does not.
    CMarketDataInProcess object;
    // The object must be running before the client connects to it by its ProgID in the next step.
    ASSERT_TRUE(object.Start());
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_EQ(1, KNSInit(hWnd, 1, GetInternalName(), object.GetProgId(), 3));
    CViewTradeM* pView = Open(500, 1);
    ASSERT_NE(nullptr, pView);
    ovSetMessageAnswer(IDNO);
    ovClearMessageLog();
    // Found there: checked without its quote, added without a question.
    EXPECT_EQ(1, Add(pView, Order("2454.TW", 'B', 2000, 132)));
    EXPECT_EQ(0, ovGetMessageCount()) << (LPCSTR)LastMessage();
    ASSERT_EQ(1, pView->GetRowCount());
    EXPECT_STREQ("2454.TW", pView->GetRowOrder(0)->strSymbolID);
    // The order's own check still asks: 1.5 lots.
    EXPECT_EQ(0, Add(pView, Order("2454.TW", 'B', 1500, 132)));
    EXPECT_STREQ("2454.TW: 委託數量錯誤\n\n是否新增委託單?", LastMessage());
    // Unknown there too: the -2 text.
    EXPECT_EQ(0, Add(pView, Order("ZZZZ.XX", 'B', 1000, 10)));
    // The preset answer is still No, so this order is dropped like the one before it and the grid
    // keeps its single row.
    EXPECT_STREQ("ZZZZ.XX: 商品代碼錯誤\n\n是否新增委託單?", LastMessage());
    EXPECT_EQ(1, pView->GetRowCount());
    // The frame and its views go before the market-data client is shut down, so no view is left
    // that could still call it. TearDown finds the handle empty and skips its own destroy.
    m_pFrame->DestroyWindow();
    KNSFini();
    ::DestroyWindow(hWnd);
}
