// The overseas batch-order and holding-sale rows and the domestic holding row in grids with their
// views' captions: the long-lasting choice by the market's flag, the futures cells of the base row,
// the sellable check box, backgrounds by order type, whole-number captions and the present value.
#include "StockTLRTradeRec.h"

#include <Order.h>

#include <set>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "RowGridFixture.h"
#include "StockHoldingRec.h"

namespace {

const ROW_GRID_CAPTION kTradeMCaptions[] = {
    {0, ""},         {1, "動作"},   {2, "帳號"},   {3, "類別"},  {4, "買賣別"},  {5, "市場別"},
    {6, "股票代碼"}, {7, "現價"},   {8, "數量"},   {9, "價格"},  {10, "幣別"},   {11, "長效單"},
};
const ROW_GRID_CAPTION kHoldingSellCaptions[] = {
    {0, ""},     {1, "動作"},     {2, "市場別"},   {3, "股票名稱"}, {4, "現價"},
    {5, "可用庫存"}, {6, "委託股數"}, {7, "價格"}, {8, "幣別"},     {9, "長效單"},
};
// The five captions from 昨日 to 賣成 occur three times, so a caption alone does not identify one of
// these columns. The figures are therefore checked by column index.
const ROW_GRID_CAPTION kHoldingCaptions[] = {
    {0, "股票名稱"}, {1, "動作"}, {2, "現價"},
    {3, "昨日"},  {4, "委買"},  {5, "委賣"},  {6, "買成"},  {7, "賣成"},
    {8, "昨日"},  {9, "委買"},  {10, "委賣"}, {11, "買成"}, {12, "賣成"},
    {13, "昨日"}, {14, "委買"}, {15, "委賣"}, {16, "買成"}, {17, "賣成"},
    {18, "現值"},
};

// The order is allocated for a row, and the row deletes it. Each row therefore needs an order of
// its own.
COrder* Order(int nDealKind, char cSide)
{
    COrder* p = new COrder;
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    p->strAccountID = "F001-7788";
    p->strSymbolID = "MSFT.US";
    p->strSymbolName = "微軟";
    p->strMarketName = "美股";
    p->strCurrencyName = "美元";
    return p;
}

} // namespace

class TLRTradeRows : public RowGridFixture
{
};

TEST_F(TLRTradeRows, OverseasBatchRowLongLastingChoiceByTheMarketFlag)
{
    // nPriceChoice decides whether the last cell has a box and a text; price type 5 decides
    // whether it is ticked. The two are independent: the first case has no box and no text but
    // still reports itself ticked.
    const struct
    {
        int nChoice, nPriceType;
        bool box, checked;
        const char* text;
    } cases[] = {
        {0, 5, false, true, ""},
        {0, 0, false, false, ""},
        {1, 5, true, true, "長效單"},
        {2, 0, true, false, "長效單"},
    };
    SetCaptions(kTradeMCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Order(4, 'S');
        pOrder->nPriceChoice = c.nChoice;
        pOrder->nPriceType = c.nPriceType;
        pOrder->nOrderType = 2;
        pOrder->nVolume = 1200;
        pOrder->dPrice = 410.5;
        // A null button list is allowed here: the row still builds all 12 cells, among them the
        // button cell.
        auto* pRow = Add(new CStockTLRTradeRec(1, NULL, pOrder));
        SCOPED_TRACE(c.nChoice * 10 + c.nPriceType);
        ASSERT_EQ(12, pRow->GetItemCount());
        EXPECT_TRUE(Item(pRow, "")->IsKindOf(RUNTIME_CLASS(COvtRecItemCheck)));
        EXPECT_TRUE(Item(pRow, "")->IsChecked());
        EXPECT_STREQ("F001-7788", Text(pRow, "帳號"));
        COvtRecItemComboOT* pType = DYNAMIC_DOWNCAST(COvtRecItemComboOT, Item(pRow, "類別"));
        ASSERT_NE(nullptr, pType);
        // The type cell holds nOrderType as its value, 2 as set above.
        EXPECT_EQ(2, (int)pType->GetValue());
        EXPECT_TRUE(Item(pRow, "買賣別")->IsKindOf(RUNTIME_CLASS(COvtRecItemRadio)));
        EXPECT_STREQ("美股", Text(pRow, "市場別"));
        EXPECT_STREQ("MSFT 微軟", Text(pRow, "股票代碼"));
        EXPECT_TRUE(Item(pRow, "現價")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPriceRT)));
        COvtRecItemComboSpin* pVolume = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, Item(pRow, "數量"));
        ASSERT_NE(nullptr, pVolume);
        // The spin holds the volume in shares, 1200, and not a number of lots.
        EXPECT_EQ(1200, pVolume->GetValue());
        // Kind 2 goes with the volume spin and kind 1 with the price spin. StepOrderValue takes
        // the same two numbers as its first argument.
        EXPECT_EQ(2, pVolume->GetDataKind());
        // a plain price spin, without price-type choices
        COvtRecItemComboSpin* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, Item(pRow, "價格"));
        ASSERT_NE(nullptr, pPrice);
        // DYNAMIC_DOWNCAST also accepts derived classes, so the variant with radio buttons has to
        // be ruled out separately.
        EXPECT_FALSE(pPrice->IsKindOf(RUNTIME_CLASS(COvtRecItemComboSpinRadio)));
        EXPECT_EQ(410.5, pPrice->GetValue());
        EXPECT_EQ(1, pPrice->GetDataKind());
        EXPECT_STREQ("美元", Text(pRow, "幣別"));
        CXTPReportRecordItem* pLasting = Item(pRow, "長效單");
        ASSERT_TRUE(pLasting->IsKindOf(RUNTIME_CLASS(COvtRecItemCheck)));
        EXPECT_EQ(c.box, pLasting->GetHasCheckbox() != FALSE);
        EXPECT_EQ(c.checked, pLasting->IsChecked() != FALSE);
        EXPECT_STREQ(c.text, Text(pRow, "長效單"));
        EXPECT_EQ(GetColor(40), Metrics(pRow, "長效單").clrBackground);
    }
}

// For deal kinds 1, 2 and 3 the batch row must look just like a plain CStockTradeRec, so the
// expected cells are taken from a base row built from the same order instead of from a fixed list.
TEST_F(TLRTradeRows, FuturesAndOptionsInTheBatchGridGetTheBaseOrderEntryCells)
{
    const struct
    {
        int nDealKind;
        BYTE bFlags2;
    } cases[] = {{1, 0}, {2, 0}, {3, 0}, {1, ORDER_OPT2_LEG}, {2, ORDER_OPT2_LEG}};
    SetCaptions(kTradeMCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Order(c.nDealKind, 'B');
        pOrder->strSymbolID = "TXF1.TF";
        pOrder->bFlags2 = c.bFlags2;
        pOrder->nVolume = 2;
        pOrder->nTimeInForce = 'I';
        // The copy is made before the first row takes the order. Each row deletes the order it
        // holds, so two rows must not share one.
        COrder* pCopy = new COrder(*pOrder);
        auto* pRow = Add(new CStockTLRTradeRec(0, NULL, pOrder));
        auto* pBase = Add(new CStockTradeRec(0, NULL, pCopy));
        SCOPED_TRACE(c.nDealKind * 10 + c.bFlags2);
        ASSERT_EQ(10, pRow->GetItemCount());
        // Equal counts have to be certain before the loop, which uses one index for both rows.
        ASSERT_EQ(pBase->GetItemCount(), pRow->GetItemCount());
        for (int i = 0; i < pRow->GetItemCount(); ++i)
        {
            EXPECT_EQ(pBase->GetItem(i)->GetRuntimeClass(), pRow->GetItem(i)->GetRuntimeClass()) << i;
            EXPECT_STREQ(pBase->GetItem(i)->GetCaption(NULL), pRow->GetItem(i)->GetCaption(NULL)) << i;
        }
        // The grid has 12 columns but such a row has only 10 cells, so the column at index 11 must
        // find no cell.
        EXPECT_FALSE(pRow->GetItem(11) != NULL);
    }
}

TEST_F(TLRTradeRows, HoldingSaleRowCheckBoxVolumesAndLongLastingCell)
{
    // The box appears when yesterday's holding plus today's purchases less today's sell orders is
    // above zero: 0 + 2000 - 2000 = 0 and 0 + 1000 - 1500 = -500 give none, 1000 and 1 give one.
    // nChoice varies separately, because the long-lasting cell does not depend on that sum.
    const struct
    {
        int nHold, nBought, nSellOrders;
        bool box;
        int nChoice;
    } cases[] = {
        {0, 2000, 2000, false, 1},
        {0, 1000, 1500, false, 0},
        {1000, 0, 0, true, 0},
        {0, 1, 0, true, 1},
    };
    SetCaptions(kHoldingSellCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Order(4, 'S');
        pOrder->nHoldYesterday = c.nHold;
        pOrder->nTodayBought = c.nBought;
        pOrder->nTodaySellOrders = c.nSellOrders;
        pOrder->nVolume = 800;
        pOrder->dPrice = 99.5;
        pOrder->nPriceChoice = c.nChoice;
        auto* pRow = Add(new CTLRHoldingDealRecChk(0, NULL, pOrder));
        SCOPED_TRACE(c.nHold + c.nBought - c.nSellOrders);
        ASSERT_EQ(10, pRow->GetItemCount());
        EXPECT_EQ(c.box, Item(pRow, "")->GetHasCheckbox() != FALSE);
        // A row with nothing left to sell loses both the box and the right to edit the cell, so it
        // cannot be ticked.
        EXPECT_EQ(c.box, Item(pRow, "")->IsEditable() != FALSE);
        EXPECT_TRUE(Item(pRow, "動作")->IsKindOf(RUNTIME_CLASS(COvtRecItemButtons)));
        EXPECT_STREQ("美股", Text(pRow, "市場別"));
        EXPECT_STREQ("MSFT 微軟", Text(pRow, "股票名稱"));
        EXPECT_TRUE(Item(pRow, "現價")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPriceRT)));
        // The available-stock cell shows the order's nVolume and not the sum that decides about
        // the box: it reads 800 in each case.
        EXPECT_STREQ(COrder::ConvertNumber("800", -1), Text(pRow, "可用庫存"));
        COvtRecItemComboSpinVol* pVolume = DYNAMIC_DOWNCAST(COvtRecItemComboSpinVol, Item(pRow, "委託股數"));
        ASSERT_NE(nullptr, pVolume);
        EXPECT_EQ(800, pVolume->GetValue());
        // The volume spin starts at the order's volume and also keeps it as its first value.
        EXPECT_EQ(800, pVolume->GetFirstValue());
        EXPECT_EQ(2, pVolume->GetDataKind());
        COvtRecItemComboSpin* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, Item(pRow, "價格"));
        ASSERT_NE(nullptr, pPrice);
        EXPECT_FALSE(pPrice->IsKindOf(RUNTIME_CLASS(COvtRecItemComboSpinRadio)));
        EXPECT_EQ(1, pPrice->GetDataKind());
        EXPECT_STREQ("美元", Text(pRow, "幣別"));
        CXTPReportRecordItem* pLasting = Item(pRow, "長效單");
        // The long-lasting cell starts unticked even where it has a box.
        EXPECT_FALSE(pLasting->IsChecked());
        EXPECT_EQ(c.nChoice != 0, pLasting->GetHasCheckbox() != FALSE);
        EXPECT_EQ(c.nChoice != 0, pLasting->IsEditable() != FALSE);
        EXPECT_STREQ(c.nChoice != 0 ? "長效單" : "", Text(pRow, "長效單"));
    }
}

TEST_F(TLRTradeRows, HoldingSaleBackgroundsByOrderTypeAndWholeNumbers)
{
    const struct
    {
        int nOrderType, colour;
    } cases[] = {{5, 37}, {1, 37}, {3, 37}, {0, 36}, {2, 38}, {4, 38}, {6, 38}, {7, 29}, {-1, 29}};
    SetCaptions(kHoldingSellCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Order(4, 'B');
        pOrder->nOrderType = c.nOrderType;
        auto* pRow = Add(new CTLRHoldingDealRecChk(0, NULL, pOrder));
        for (const char* pszCaption : {"", "市場別", "可用庫存", "長效單"})
            EXPECT_EQ(GetColor(c.colour), Metrics(pRow, pszCaption).clrBackground) << c.nOrderType << pszCaption;
        CXTPReportRecordItemNumber* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, Item(pRow, "可用庫存"));
        ASSERT_NE(nullptr, pNumber);
        pNumber->SetFormatString("%.2f");
        // 1500.6 is rounded to 1501 in spite of the two-decimal format set just before.
        pNumber->SetValue(1500.6);
        EXPECT_STREQ(COrder::ConvertNumber("1501", -1), Text(pRow, "可用庫存"));
        EXPECT_STREQ("美元", Text(pRow, "幣別"));
    }
}

TEST_F(TLRTradeRows, DomesticHoldingRowFiguresAndPresentValue)
{
    SetCaptions(kHoldingCaptions);
    COrder* pOrder = Order(0, 'B');
    pOrder->strSymbolID = "2330.TW";
    pOrder->strSymbolName = "台積電";
    // Each array follows the column order: yesterday, buy orders, sell orders, bought, sold. The
    // fifteen values all differ, so two swapped columns cannot go unnoticed.
    const int depository[5] = {5000, 1000, 2000, 3000, 4000};
    const int margin[5] = {11, 12, 13, 14, 15};
    const int shortSale[5] = {21, 22, 23, 24, 25};
    pOrder->nHoldYesterday = depository[0];
    pOrder->nTodayBuyOrders = depository[1];
    pOrder->nTodaySellOrders = depository[2];
    pOrder->nTodayBought = depository[3];
    pOrder->nTodaySold = depository[4];
    for (int i = 0; i < 5; ++i)
    {
        pOrder->nMarginHold[i] = margin[i];
        pOrder->nShortHold[i] = shortSale[i];
    }
    OVT_REC_BUTTON sell = {6908, 8, TRUE, FALSE, CRect()};
    // The list and the button are locals, which the row must not delete.
    CPtrArray buttons;
    buttons.Add(&sell);
    auto* pRow = Add(new CStockHoldingRec(&buttons, pOrder));
    ASSERT_EQ(19, pRow->GetItemCount());
    EXPECT_STREQ("2330 台積電", Text(pRow, "股票名稱"));
    COvtRecItemButtons* pCell = DYNAMIC_DOWNCAST(COvtRecItemButtons, Item(pRow, "動作"));
    ASSERT_NE(nullptr, pCell);
    EXPECT_EQ(6908, pCell->GetButton(0)->nID);
    EXPECT_TRUE(Item(pRow, "現價")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPriceRT)));
    // No quote has arrived, so the current price is empty and not 0.
    EXPECT_STREQ("", Text(pRow, "現價"));
    const int* sets[3] = {depository, margin, shortSale};
    for (int nSet = 0; nSet < 3; ++nSet)
        for (int i = 0; i < 5; ++i)
        {
            CString strWant;
            strWant = COrder::ConvertNumber(std::to_string(sets[nSet][i]).c_str(), -1);
            // The index is 3 + set * 5 + i, which runs from 3 to 17. The last short-sale figure,
            // set 2 and i 4, is at 17, just before the present value at 18. The figures are not
            // divided into lots.
            EXPECT_STREQ(strWant, MetricsAt(pRow, 3 + nSet * 5 + i).strText) << nSet << i;
            EXPECT_TRUE(pRow->GetItem(3 + nSet * 5 + i)->IsKindOf(RUNTIME_CLASS(CReportRecordItemNumber)));
        }
    // 0 until the view fills in the present value
    EXPECT_STREQ("0", Text(pRow, "現值"));
    DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, Item(pRow, "現值"))->SetValue(2955000);
    EXPECT_STREQ("2,955,000", Text(pRow, "現值"));
    // This row has a fixed background, 29, even though the order is a buy.
    for (int nColumn : {0, 2, 9, 18})
        EXPECT_EQ(GetColor(29), MetricsAt(pRow, nColumn).clrBackground) << nColumn;
}

TEST_F(TLRTradeRows, RowsWithoutOrderOrButtonsStayEmpty)
{
    SetCaptions(kHoldingCaptions);
    CPtrArray buttons;
    COrder* pOrder = Order(0, 'B');
    // The first three rows lack an order and the fourth lacks a button list. CStockHoldingRec
    // needs both before it builds cells, unlike CStockTLRTradeRec, which accepts a null list.
    CStockTradeRec* rows[] = {
        Add(new CStockTLRTradeRec(1, &buttons, NULL)),
        Add(new CTLRHoldingDealRecChk(1, &buttons, NULL)),
        Add(new CStockHoldingRec(&buttons, NULL)),
        Add(new CStockHoldingRec(NULL, pOrder)),
    };
    for (CStockTradeRec* pRow : rows)
    {
        EXPECT_EQ(0, pRow->GetItemCount()) << pRow->GetRuntimeClass()->m_lpszClassName;
        EXPECT_STREQ("(no cell)", Text(pRow, "股票名稱"));
        EXPECT_FALSE(pRow->IsChecked());
    }
    // the row without buttons still holds its order, deleted with the row
    EXPECT_EQ(pOrder, rows[3]->GetOrder());
}

TEST_F(TLRTradeRows, HoldingSaleRowsDrawABoxOnlyWhereOneCanBeTicked)
{
    SetCaptions(kHoldingSellCaptions);
    COrder* pSellable = Order(4, 'S');
    // 1000 held and nothing on sale gives this row a check box, and nPriceChoice 1 adds the
    // long-lasting one.
    pSellable->nHoldYesterday = 1000;
    pSellable->nPriceChoice = 1;
    COrder* pSoldOut = Order(4, 'S');
    pSoldOut->nTodayBought = 2000;
    // 0 + 2000 - 2000 leaves nothing to sell, so this row must be drawn without a box.
    pSoldOut->nTodaySellOrders = 2000;
    Add(new CTLRHoldingDealRecChk(0, NULL, pSellable));
    Add(new CTLRHoldingDealRecChk(0, NULL, pSoldOut));
    CRect rcClient;
    m_grid.GetClientRect(&rcClient);
    CClientDC screen(&m_grid);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // The bitmap is made from the window's DC. A new memory DC holds a monochrome bitmap, and one
    // compatible with that would lose the colours compared below.
    bmp.CreateCompatibleBitmap(&screen, rcClient.Width(), rcClient.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    m_grid.OnDraw(&dc);
    // the colours drawn inside a column's part of a row, the grid lines left out
    auto Colours = [&](int nRow, const char* pszCaption) {
        // The part read is the row's height by the column's width, two pixels in on each side. It
        // relies on the row and column rectangles of the drawing just made.
        const CRect rcRow = m_grid.GetRows()->GetAt(nRow)->GetRect();
        const CRect rcColumn = Column(pszCaption)->GetRect();
        std::set<COLORREF> colours;
        for (int y = rcRow.top + 2; y < rcRow.bottom - 2; ++y)
            for (int x = rcColumn.left + 2; x < rcColumn.right - 2; ++x)
                colours.insert(dc.GetPixel(x, y));
        return colours;
    };
    // All three colour sets are read while the bitmap is still selected, because GetPixel reads
    // from the DC.
    const std::set<COLORREF> boxed = Colours(0, "");
    const std::set<COLORREF> bare = Colours(1, "");
    const std::set<COLORREF> lastingBoxed = Colours(0, "長效單");
    // The old bitmap goes back first, so that bmp is no longer selected when it is destroyed.
    dc.SelectObject(pOld);
    // An empty row rectangle would give no pixels at all. Stopping here keeps the dereference of
    // bare.begin() below from running on an empty set.
    ASSERT_FALSE(m_grid.GetRows()->GetAt(1)->GetRect().IsRectEmpty());
    // order type 0: background 36 all over the bare cell; the box adds its own colours
    EXPECT_EQ(1u, bare.size());
    EXPECT_EQ(GetColor(36), *bare.begin());
    // A box has to leave at least one colour besides the background, so more than one distinct
    // colour means that something was drawn.
    EXPECT_GT(boxed.size(), 1u);
    EXPECT_GT(lastingBoxed.size(), 1u);
}
