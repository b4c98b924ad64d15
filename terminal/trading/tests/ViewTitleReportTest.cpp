// CViewTitleReport and the shared grid functions: the securities order-query columns, the grid in
// the placeholder's place, clearing with pooled quotes, the gradient above the grid, checked
// orders, live prices and column fitting.
#include "ViewTitleReport.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "ChildRect.h"
#include "HeaderRecords.h"
#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "StockQueryRec.h"
#include "ViewGridOrders.h"

namespace {

// Returns a heap order that the test never deletes. The record it is handed to takes it over and
// deletes it when the row is cleared or the view is destroyed, which the live-count checks below
// rely on.
COrder* QueryOrder(const char* pszSymbol, int nDealKind, char cSide)
{
    COrder* p = new COrder;
    p->strSymbolID = pszSymbol;
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    p->nVolume = 3000;
    return p;
}

// Each test builds its view as a child of a host window. The quote pool, the feed pointer and the
// connection state belong to the process, so TearDown has to reset them for the next test.
class ViewTitleReportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The host is created without WS_VISIBLE and never shown, so a test that needs pixels has
        // the view paint into a memory bitmap.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 700, 400),
                                    NULL, 0));
        for (const char* pszID : {"2330.TW", "2317.TW", "TXO1.TF", "TXO2.TF"})
            SetScriptedListedStock(m_feed, pszID, ScriptedLimitHeader(20261216, 59000, 64900, 53100));
        ovStockSetFeed(&m_feed);
    }
    void TearDown() override
    {
        // The windows go first: destroying the host destroys any view still open and deletes that
        // view's orders before the pool is emptied. The feed is a member of the fixture, so its
        // pointer is cleared before the fixture itself goes.
        m_host.DestroyWindow();
        StockMgr().RemoveAll();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        DealMgr.SetTradeConnState(0);
    }
    // Returns nullptr when the window cannot be created, so callers assert on the result before
    // using it. A size of 0 by 0 stands for a view that has not been laid out yet.
    CViewTitleReport* MakeView(int cx, int cy)
    {
        CViewTitleReport* pView = new CViewTitleReport;   // deleted with its window
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_host, 0xE900))
            return nullptr;
        return pView;
    }
    CWnd m_host;
    CScriptedStockFeed m_feed;
};

} // namespace

TEST_F(ViewTitleReportTest, SecuritiesOrderQueryColumnsThroughSetupColumns)
{
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_NE(nullptr, pGrid->GetSafeHwnd());
    EXPECT_EQ((UINT)IDC_VIEW_GRID, (UINT)pGrid->GetDlgCtrlID());
    ASSERT_TRUE(pView->SetupColumns(g_stockQueryColumns, 11));
    CXTPReportColumns* pColumns = pGrid->GetColumns();
    ASSERT_EQ(11, pColumns->GetCount());
    const struct
    {
        const char* caption;
        int width;
        int align;
        BOOL sortable;
    } expected[] = {{"", 36, DT_LEFT, TRUE},           {"動作", 38, DT_CENTER, FALSE},   {"委託時間", 130, DT_LEFT, TRUE},
                    {"委託書號", 64, DT_LEFT, TRUE},   {"交易類別", 64, DT_LEFT, TRUE},  {"股票名稱", 180, DT_LEFT, TRUE},
                    {"原委託張數", 110, DT_RIGHT, TRUE}, {"價格", 110, DT_RIGHT, TRUE},  {"取消張數", 110, DT_RIGHT, TRUE},
                    {"成交張數", 110, DT_RIGHT, TRUE}, {"狀態", 96, DT_RIGHT, TRUE}};
    for (int i = 0; i < 11; ++i)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(i);
        EXPECT_STREQ(expected[i].caption, pColumn->GetCaption()) << i;
        EXPECT_EQ(expected[i].width, pColumn->GetWidth()) << i;
        // DT_LEFT is 0, so a left-aligned column passes only when neither the centre nor the right
        // bit is left after the mask.
        EXPECT_EQ(expected[i].align, pColumn->GetAlignment() & (DT_LEFT | DT_CENTER | DT_RIGHT)) << i;
        EXPECT_EQ(expected[i].sortable, pColumn->IsSortable()) << i;
        EXPECT_EQ(i, pColumn->GetItemIndex());
        // The check and action columns at 0 and 1 keep their width. Columns 2 to 10 share in
        // automatic sizing.
        EXPECT_EQ(i >= 2, pColumn->IsAutoSize()) << i;
        EXPECT_TRUE(pColumn->IsVisible());
    }
    EXPECT_TRUE(pColumns->GetAt(0)->IsKindOf(RUNTIME_CLASS(COvtRepColCheck)));
    EXPECT_TRUE(pColumns->GetAt(0)->IsEditable());

    // A table whose third class is no column: the two before it stay.
    VIEW_GRID_COLUMN broken[3] = {g_stockQueryColumns[0], g_stockQueryColumns[1], g_stockQueryColumns[2]};
    broken[2].pClass = RUNTIME_CLASS(CStockTradeRec);
    // Eleven columns were there before this call and two are there after it, so a call drops the
    // earlier columns first and keeps what it added before the entry that failed.
    EXPECT_FALSE(pView->SetupColumns(broken, 3));
    EXPECT_EQ(2, pColumns->GetCount());
    // With entry 1 lacking a class, only entry 0 is added before the failure, hence a count of 1.
    broken[1].pClass = NULL;
    EXPECT_FALSE(pView->SetupColumns(broken, 3));
    EXPECT_EQ(1, pColumns->GetCount());
    EXPECT_FALSE(pView->SetupColumns(NULL, 3));
}

TEST_F(ViewTitleReportTest, TheGridTakesThePlaceholdersPlaceOnTheFirstInitialUpdateWithAnArea)
{
    CViewTitleReport* pView = MakeView(0, 0);
    ASSERT_NE(nullptr, pView);
    CWnd* pPlace = pView->GetDlgItem(IDC_VIEW_GRID_PLACE);
    ASSERT_NE(nullptr, pPlace);
    // Measured while the placeholder still exists, because the swap destroys it and the grid must
    // inherit its left and top.
    const CRect rcPlace = ChildRect(pView, pPlace);
    pView->SendMessage(WM_INITIALUPDATE);   // not laid out yet: nothing at all
    EXPECT_NE(nullptr, pView->GetDlgItem(IDC_VIEW_GRID_PLACE));
    // The lambda returns a temporary CString, which lives until the comparison ends, so the
    // pointer taken from it stays valid that long.
    EXPECT_STREQ("", (LPCSTR)[&] { CString s; pView->GetTitleLabel().GetWindowText(s); return s; }());

    pView->SetTitle("委託查詢");
    pView->MoveWindow(0, 0, 640, 360);
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_VIEW_GRID_PLACE));
    // Only left and top come from the placeholder. Right and bottom are the view's own, here 640
    // and 360, whatever size the placeholder had.
    EXPECT_EQ(CRect(rcPlace.left, rcPlace.top, 640, 360), ChildRect(pView, pView->GetGrid()));
    CString strTitle;
    pView->GetTitleLabel().GetWindowText(strTitle);
    EXPECT_STREQ("委託查詢", strTitle);
    // Later sizes keep the grid's top, the full width and the height down to the bottom.
    pView->MoveWindow(0, 0, 500, 300);
    EXPECT_EQ(CRect(rcPlace.left, rcPlace.top, 500, 300), ChildRect(pView, pView->GetGrid()));
}

TEST_F(ViewTitleReportTest, ClearingWithPooledQuotesReleasesBothLegsOfACombination)
{
    const struct
    {
        BOOL bPooled;
        // Three symbols are pooled below. With pooled quotes on, clearing releases all three, both
        // legs included; with it off the pool is left as it was.
        int nLeft;
    } cases[] = {{TRUE, 0}, {FALSE, 3}};
    for (const auto& c : cases)
    {
        CViewTitleReport* pView = MakeView(600, 300);
        ASSERT_NE(nullptr, pView);
        pView->SetupColumns(g_stockQueryColumns, 11);
        pView->SetPooledQuotes(c.bPooled);
        for (const char* pszID : {"2330.TW", "TXO1.TF", "TXO2.TF"})
            ASSERT_TRUE(StockMgr().AddPoolStockKey(pszID));
        // The live count covers the whole process, so the test compares with this starting value
        // instead of with zero.
        const long nLive = COrder::GetLiveCount();
        COrder* pCombination = QueryOrder("TXO1.TF", KR_DEAL_OPTCOMB, 'B');
        // The second leg sits in its own field. A clear that looked at strSymbolID alone would
        // leave TXO2.TF behind and the pool count at 1.
        pCombination->strSymbolID2 = "TXO2.TF";
        pView->GetGrid()->AddRecord(new CStockQueryRec(0, NULL, QueryOrder("2330.TW", 0, 'S'), TRUE));
        pView->GetGrid()->AddRecord(new CStockQueryRec(0, NULL, pCombination, TRUE));
        pView->GetGrid()->Populate();
        pView->ClearRows();
        EXPECT_EQ(0, pView->GetGrid()->GetRecords()->GetCount());
        EXPECT_EQ(nLive, COrder::GetLiveCount());
        EXPECT_EQ(c.nLeft, StockMgr().GetPoolCount()) << c.bPooled;
        // Empties the pool so that keys left by one case cannot add to the count of the next.
        StockMgr().RemoveAll();
        pView->DestroyWindow();
    }
}

TEST_F(ViewTitleReportTest, DestroyingTheViewDeletesItsOrders)
{
    const long nLive = COrder::GetLiveCount();
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    pView->SetupColumns(g_stockQueryColumns, 11);
    pView->GetGrid()->AddRecord(new CStockQueryRec(0, NULL, QueryOrder("2330.TW", 0, 'S'), TRUE));
    // Shows that the row's order is counted while the view lives; without this the equality after
    // destruction would prove little.
    EXPECT_EQ(nLive + 1, COrder::GetLiveCount());
    // The view object is deleted together with its window, so pView must not be used after this
    // call.
    pView->DestroyWindow();
    EXPECT_EQ(nLive, COrder::GetLiveCount());
}

TEST_F(ViewTitleReportTest, DisconnectionClearsTheGrid)
{
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    pView->SetupColumns(g_stockQueryColumns, 11);
    pView->GetGrid()->AddRecord(new CStockQueryRec(0, NULL, QueryOrder("2330.TW", 0, 'S'), TRUE));
    pView->OnServiceChanged("SVC", FALSE);
    EXPECT_EQ(0, pView->GetGrid()->GetRecords()->GetCount());
}

TEST_F(ViewTitleReportTest, AGradientFromColourSixToFourFillsTheAreaAboveTheGrid)
{
    // The colour set is shared by the whole process. Its text is kept here and put back at the end
    // of the test.
    const CString strColors = CDealMgr::oColor.GetColorText();
    CDealMgr::oColor.SetColor("<colorset><color ID='6' Value='0,0,255,0'/><color ID='4' Value='255,0,0,0'/></colorset>");
    CViewTitleReport* pView = MakeView(400, 300);
    ASSERT_NE(nullptr, pView);
    pView->SendMessage(WM_INITIALUPDATE);
    const int nGridTop = ChildRect(pView, pView->GetGrid()).top;
    // The samples at rows 5 and 10 and at the middle must all fall inside the gradient, so its
    // height has to exceed 10.
    ASSERT_GT(nGridTop, 10);
    CClientDC screen(pView);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 400, 300));
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Green is none of the colours expected below, so a pixel the view fails to paint shows up as
    // a mismatch.
    mem.FillSolidRect(0, 0, 400, 300, RGB(0, 255, 0));
    // The view takes a device context from wParam and paints into it, which makes its output
    // readable although the host is hidden.
    pView->SendMessage(WM_PAINT, (WPARAM)mem.GetSafeHdc());
    EXPECT_EQ(RGB(0, 0, 255), mem.GetPixel(395, 0));
    EXPECT_EQ(RGB(255, 0, 0), mem.GetPixel(395, nGridTop - 1));
    const COLORREF crMiddle = mem.GetPixel(395, nGridTop / 2);
    // Halfway between pure blue and pure red each channel is near 127. The bound of 60 leaves room
    // for rounding and for the exact middle row.
    EXPECT_GT(GetRValue(crMiddle), 60);
    EXPECT_GT(GetBValue(crMiddle), 60);
    // Red rises and blue falls down the gradient.
    EXPECT_LE(GetRValue(mem.GetPixel(395, 5)), GetRValue(mem.GetPixel(395, 10)));
    EXPECT_GE(GetBValue(mem.GetPixel(395, 5)), GetBValue(mem.GetPixel(395, 10)));
    // Only the view is asked to paint, not its grid child, so this pixel is the view's own fill
    // below the gradient.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), mem.GetPixel(395, nGridTop + 5));

    // The labels (empty here) show the gradient of their rows, not their own fill.
    for (CStyledStatic* pLabel : {&pView->GetTitleLabel(), (CStyledStatic*)&pView->GetTimeLabel()})
    {
        CRect rcLabel = ChildRect(pView, pLabel);
        CDC labelDC;
        ASSERT_TRUE(labelDC.CreateCompatibleDC(&screen));
        CBitmap labelBmp;
        ASSERT_TRUE(labelBmp.CreateCompatibleBitmap(&screen, rcLabel.Width(), rcLabel.Height()));
        CBitmap* pOldLabel = labelDC.SelectObject(&labelBmp);
        labelDC.FillSolidRect(0, 0, rcLabel.Width(), rcLabel.Height(), RGB(0, 255, 0));
        pLabel->SendMessage(WM_PRINTCLIENT, (WPARAM)labelDC.GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        // A label draws from its own origin, so its pixel (3, y) has to match the view's pixel at
        // the label's left + 3 and top + y. A gradient restarted at the label's top would differ.
        for (int y : {1, rcLabel.Height() - 2})
            EXPECT_EQ(mem.GetPixel(rcLabel.left + 3, rcLabel.top + y), labelDC.GetPixel(3, y)) << y;
        // The bitmap is destroyed before the device context, in reverse order of declaration, and
        // GDI does not delete a bitmap that is still selected.
        labelDC.SelectObject(pOldLabel);
    }
    mem.SelectObject(pOld);
    CDealMgr::oColor.SetColor(strColors);
}

TEST_F(ViewTitleReportTest, CheckedOrdersAreCollectedWithTheirRows)
{
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    pView->SetupColumns(g_stockQueryColumns, 11);
    COvtReportCtrl* pGrid = pView->GetGrid();
    CStockQueryRec* rows[3];
    // The first argument is the tick: i != 1 ticks rows 0 and 2 and leaves row 1 out.
    for (int i = 0; i < 3; ++i)
        pGrid->AddRecord(rows[i] = new CStockQueryRec(i != 1, NULL, QueryOrder("2330.TW", 0, 'B'), TRUE));
    pGrid->Populate();
    COrderPtrArray orders;
    ASSERT_TRUE(ViewCollectCheckedOrders(pGrid, orders, 0));
    ASSERT_EQ(2, (int)orders.GetSize());
    EXPECT_EQ(rows[0]->GetOrder(), orders[0]);
    EXPECT_EQ(rows[2]->GetOrder(), orders[1]);
    // Collecting also links each order to its row, so a caller holding only the order can find the
    // record again.
    EXPECT_EQ(rows[2], orders[1]->pRow);
    // Emptied by hand so that the count of 0 below shows that the call added nothing.
    orders.RemoveAll();
    // A cell index beyond the record's items counts as unticked, not as an error: the call
    // succeeds and collects nothing. Only the missing grid below makes it fail.
    ASSERT_TRUE(ViewCollectCheckedOrders(pGrid, orders, 40));   // no such cell
    EXPECT_EQ(0, (int)orders.GetSize());
    EXPECT_FALSE(ViewCollectCheckedOrders(NULL, orders, 0));
}

TEST_F(ViewTitleReportTest, ThePriceColumnTakesFieldFortyEightOnlyInTheRowsOfThatStock)
{
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    pView->SetupColumns(g_stockQueryColumns, 11);
    COvtReportCtrl* pGrid = pView->GetGrid();
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2317.TW"));
    const char* symbols[] = {"2330.TW", "2317.TW", "2330.TW"};
    for (const char* pszID : symbols)
        pGrid->AddRecord(new CStockHKHoldingRec(NULL, QueryOrder(pszID, 0, 'B')));
    auto priceCell = [&](int nRow) {
        return DYNAMIC_DOWNCAST(CXTPReportRecordItemText, pGrid->GetRecords()->GetAt(nRow)->GetItem(3));
    };
    // A marker text in each cell makes an untouched row distinguishable from an updated one.
    for (int i = 0; i < 3; ++i)
        priceCell(i)->SetValue("old");
    CStockKey* pKey = StockMgr().GetPoolStockKey("2330.TW");
    pKey->UpdateQuote();
    CString strExpected;
    pKey->GetFieldString(48, strExpected, 0);
    // Guards the test itself: if field 48 read "old", the comparisons below could not tell an
    // update from none.
    ASSERT_STRNE("old", strExpected);

    BOOL bChanged = FALSE;
    ASSERT_TRUE(ViewUpdatePriceColumn("2330.TW", 3, pGrid, &bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_STREQ(strExpected, priceCell(0)->GetValue());
    EXPECT_STREQ("old", priceCell(1)->GetValue());
    EXPECT_STREQ(strExpected, priceCell(2)->GetValue());

    // Reset here and checked once after the four refused calls, so that none of them may report a
    // change.
    bChanged = FALSE;
    EXPECT_FALSE(ViewUpdatePriceColumn("1101.TW", 3, pGrid, &bChanged));   // not pooled
    EXPECT_FALSE(ViewUpdatePriceColumn("", 3, pGrid, &bChanged));
    EXPECT_FALSE(ViewUpdatePriceColumn("2330.TW", -1, pGrid, &bChanged));
    EXPECT_FALSE(ViewUpdatePriceColumn("2330.TW", 3, NULL, &bChanged));
    EXPECT_FALSE(bChanged);
    // The view's own method does the same for its grid. Updating 2317.TW leaves row 0 with the
    // price it got before.
    EXPECT_TRUE(pView->UpdatePriceColumn("2317.TW", 3));
    EXPECT_STREQ(strExpected, priceCell(0)->GetValue());
    EXPECT_STRNE("old", priceCell(1)->GetValue());
}

TEST_F(ViewTitleReportTest, ReportFittingWidensNarrowColumnsOnly)
{
    CViewTitleReport* pView = MakeView(600, 300);
    ASSERT_NE(nullptr, pView);
    pView->SetupColumns(g_stockQueryColumns, 11);
    COvtReportCtrl* pGrid = pView->GetGrid();
    COrder* pOrder = QueryOrder("2330.TW", 0, 'B');
    pOrder->strSymbolName = "台灣積體電路製造股份有限公司很長的名字";
    pOrder->strStatusText = "完全成交";
    pGrid->AddRecord(new CStockQueryRec(0, NULL, pOrder, TRUE));
    // Both widths are set against the content: 20 is too small for the long name and must grow,
    // while 500 exceeds the time text and must not shrink.
    pGrid->GetColumns()->GetAt(5)->SetWidth(20);   // symbol: far too narrow
    pGrid->GetColumns()->GetAt(2)->SetWidth(500);  // time: wider than its text
    ViewAutoFitReportColumns(pGrid);
    EXPECT_GT(pGrid->GetColumns()->GetAt(5)->GetWidth(), 150);
    EXPECT_EQ(500, pGrid->GetColumns()->GetAt(2)->GetWidth());
    EXPECT_EQ(36, pGrid->GetColumns()->GetAt(0)->GetWidth());   // no caption: left alone
}
