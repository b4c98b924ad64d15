// The quick-query panel's compact rows in grids with the panel's captions: volumes in lots or
// shares, the product text and its tooltip, the compact time, the short side text with the
// long-lasting mark, the buttons' tooltip, the prices and the fill rows' colours and selection.
#include "QuickStockAuthQuery.h"

#include <Order.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "RowGridFixture.h"

namespace {

// The numbers are column positions. Column 1 has an empty caption, so the tests reach its button
// cell with GetItem(1) instead of by caption.
const ROW_GRID_CAPTION kOrderCaptions[] = {
    {0, "委託書號"}, {1, ""},     {2, "時間"}, {3, "商品"}, {4, "類"},
    {5, "價格"},     {6, "委託"}, {7, "成交"}, {8, "狀態"},
};
const ROW_GRID_CAPTION kOverseasOrderCaptions[] = {
    {0, "委託書號"}, {1, ""},     {2, "時間"}, {3, "商品"}, {4, "類"},   {5, "價格"},
    {6, "委託"},     {7, "成交"}, {8, "狀態"}, {9, "市場"}, {10, "幣別"}, {11, "長效單"},
};
const ROW_GRID_CAPTION kStockFillCaptions[] = {
    {0, "委託書號"}, {1, "時間"}, {2, "商品"}, {3, "類"}, {4, "價格"},
    {5, "股數"},     {6, "價金"}, {7, "手續費"}, {8, "交易稅"},
};
const ROW_GRID_CAPTION kOverseasFillCaptions[] = {
    {0, "委託書號"}, {1, "時間"},   {2, "商品"},   {3, "類"},    {4, "價格"}, {5, "股數"},
    {6, "價金"},     {7, "手續費"}, {8, "交易稅"}, {9, "市場"}, {10, "幣別"},
};

// Fills in what the rows need, and each test then overrides the fields it is about. The tests pass
// deal kind 0 for stocks, 1 for futures and 4 for overseas. The side is 'B', 'S' or 'N'. The price
// of 12.5 stays unless a test replaces it, so a test of zero prices has to set 0 itself.
std::unique_ptr<COrder> MakeOrder(int nDealKind, char cSide, const char* pszSymbol)
{
    std::unique_ptr<COrder> p(new COrder);
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    p->strSymbolID = pszSymbol;
    p->strOrderNo = "Q0001";
    p->strStatusText = "委託成功";
    p->nStatusCode = 1;
    p->dPrice = 12.5;
    return p;
}

// A button array of the commands given (icon 0, framed).
CRecButtonsPtr Buttons(std::initializer_list<int> ids)
{
    CRecButtonsPtr p(new CPtrArray);
    // An empty list still yields an array, with no entries, so rows without buttons are built from
    // an empty array and not from a null pointer.
    for (int nID : ids)
        p->Add(new OVT_REC_BUTTON{nID, 0, TRUE, FALSE, CRect()});
    return p;
}

} // namespace

class QuickQueryRows : public RowGridFixture
{
protected:
    // A missing column gives "(no cell)" and not an empty text, so a check for an empty tooltip
    // can't pass just because the caption is wrong.
    CString Tooltip(CXTPReportRecord* pRow, const char* pszCaption)
    {
        CXTPReportRecordItem* pItem = Item(pRow, pszCaption);
        return pItem != NULL ? pItem->GetTooltip() : CString("(no cell)");
    }
};

TEST_F(QuickQueryRows, DomesticOrderRowsShowVolumesInLots)
{
    SetCaptions(kOrderCaptions);
    // Both kinds go into the same grid, the stock row first, which is why the class checks after
    // the loop find them at records 0 and 1.
    for (int nKind : {0, 1})
    {
        std::unique_ptr<COrder> pOrder = MakeOrder(nKind, 'B', nKind == 0 ? "2330.TW" : "TXFA7.TF");
        // With 1,000 to a lot, 5000 must read "5" and the filled 2000 must read "2", for the
        // futures row as well as the stock row.
        pOrder->nVolume = 5000;
        pOrder->nFilledVolume = 2000;
        CStockTradeRec* pRow;
        if (nKind == 0)
            pRow = Add(new CQuickStockAuthQuery(Buttons({6901}), std::move(pOrder)));
        else
            pRow = Add(new CQuickFutOptAuthQuery(Buttons({6901}), std::move(pOrder)));
        EXPECT_EQ(CString("5"), Text(pRow, "委託")) << nKind;
        EXPECT_EQ(CString("2"), Text(pRow, "成交")) << nKind;
        EXPECT_EQ(CString("12.5"), Text(pRow, "價格")) << nKind << ": no trailing zeros";
        EXPECT_EQ(CString("Q0001"), Text(pRow, "委託書號"));
        EXPECT_EQ(CString("委託成功"), Text(pRow, "狀態"));
        EXPECT_EQ(GetColor(39), Metrics(pRow, "商品").clrBackground) << "the buy background";
    }
    // The runtime class name is compared because both rows are held through the same base pointer,
    // and their cells alone would not tell the two classes apart.
    EXPECT_STREQ("CQuickStockAuthQuery", m_grid.GetRecords()->GetAt(0)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_STREQ("CQuickFutOptAuthQuery", m_grid.GetRecords()->GetAt(1)->GetRuntimeClass()->m_lpszClassName);
}

TEST_F(QuickQueryRows, ProductTextIsTheNameOrTheCodeWithTheWholeSymbolAsTooltip)
{
    SetCaptions(kOrderCaptions);
    // Without a name the text is the symbol up to its first dot, so "AAPL.US.X" gives "AAPL". A
    // symbol without a dot gives an empty text, as "2330" shows. The tooltip keeps the whole
    // symbol and adds a blank and the name only when there is a name.
    const struct
    {
        const char* pszSymbol;
        const char* pszName;
        const char* pszText;
        const char* pszTip;
    } cases[] = {
        {"2330.TW", "", "2330", "2330.TW"},
        {"2330.TW", "台積電", "台積電", "2330.TW 台積電"},
        {"2330", "", "", "2330"},
        {"AAPL.US.X", "", "AAPL", "AAPL.US.X"},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<COrder> pOrder = MakeOrder(0, 'S', c.pszSymbol);
        pOrder->strSymbolName = c.pszName;
        CStockTradeRec* pRow = Add(new CQuickStockAuthQuery(Buttons({}), std::move(pOrder)));
        EXPECT_EQ(CString(c.pszText), Text(pRow, "商品")) << c.pszSymbol;
        EXPECT_EQ(CString(c.pszTip), Tooltip(pRow, "商品")) << c.pszSymbol;
        EXPECT_TRUE(Item(pRow, "商品")->IsKindOf(RUNTIME_CLASS(CReportRecordItemProdID)));
    }
}

TEST_F(QuickQueryRows, TimeCellsShowTheTimeWithTheFullDateAsTooltipAndNothingForZero)
{
    SetCaptions(kOrderCaptions);
    std::unique_ptr<COrder> pOrder = MakeOrder(0, 'B', "2330.TW");
    pOrder->tOrder = LocalTime(2026, 12, 15, 9, 5, 7);
    CStockTradeRec* pMorning = Add(new CQuickStockAuthQuery(Buttons({}), std::move(pOrder)));
    EXPECT_EQ(CString("09:05:07"), Text(pMorning, "時間"));
    EXPECT_EQ(CString("2026/12/15 09:05:07"), Tooltip(pMorning, "時間"));
    // The first order was moved into its row, so the pointer is empty and needs a new order before
    // it is used again.
    pOrder = MakeOrder(0, 'B', "2330.TW");
    // Zero stands for no time: both the cell and its tooltip must stay empty and not show the
    // start of the time_t epoch.
    pOrder->tOrder = 0;
    CStockTradeRec* pNone = Add(new CQuickStockAuthQuery(Buttons({}), std::move(pOrder)));
    EXPECT_EQ(CString(""), Text(pNone, "時間"));
    EXPECT_EQ(CString(""), Tooltip(pNone, "時間"));
}

TEST_F(QuickQueryRows, ButtonsAreNarrowAndTheirTooltipFollowsTheOrdersFlag)
{
    SetCaptions(kOrderCaptions);
    // The tooltip depends on bit 2 of the flags and not on the command ids: 6901 gives one text
    // with flags 0 and the other with flags 3, which contains bit 2. Without buttons the tooltip
    // is empty whatever the flags are.
    const struct
    {
        std::initializer_list<int> ids;
        int nFlags;
        const char* pszTip;
    } cases[] = {
        {{}, 0, ""},
        {{}, 2, ""},
        {{6901}, 0, "委託單刪單"},
        {{6901, 6906}, 0, "委託單刪單"},
        {{6906}, 2, "委託單取消"},
        {{6901}, 3, "委託單取消"},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<COrder> pOrder = MakeOrder(0, 'B', "2330.TW");
        pOrder->nFlags = c.nFlags;
        CStockTradeRec* pRow = Add(new CQuickStockAuthQuery(Buttons(c.ids), std::move(pOrder)));
        // The downcast gives NULL if column 1 holds another kind of item. The ASSERT then leaves
        // the test before the pointer is used below.
        COvtRecItemButtons* pButtons = DYNAMIC_DOWNCAST(COvtRecItemButtons, pRow->GetItem(1));
        ASSERT_NE(nullptr, pButtons);
        EXPECT_EQ((int)c.ids.size(), pButtons->GetButtonCount());
        EXPECT_EQ(QUICK_BUTTON_WIDTH, pButtons->GetButtonWidth());
        EXPECT_EQ(CString(c.pszTip), pButtons->GetTooltip()) << c.nFlags;
    }
}

TEST_F(QuickQueryRows, ZeroPricesShowTheLimitTexts)
{
    SetCaptions(kOrderCaptions);
    // The limit texts need both a zero price and price type 1 or 2. A zero price of type 0 or 4
    // stays "0", and a price that isn't zero is shown as a number even with type 1, as 61.2 shows.
    const struct
    {
        int nPriceType;
        double dPrice;
        const char* pszText;
    } cases[] = {{1, 0, "漲停"}, {2, 0, "跌停"}, {0, 0, "0"}, {4, 0, "0"}, {1, 61.2, "61.2"}, {0, 600, "600"}};
    for (const auto& c : cases)
    {
        std::unique_ptr<COrder> pOrder = MakeOrder(0, 'B', "2330.TW");
        pOrder->nPriceType = c.nPriceType;
        pOrder->dPrice = c.dPrice;
        CStockTradeRec* pRow = Add(new CQuickStockAuthQuery(Buttons({}), std::move(pOrder)));
        EXPECT_EQ(CString(c.pszText), Text(pRow, "價格")) << c.nPriceType << " " << c.dPrice;
    }
}

TEST_F(QuickQueryRows, OverseasOrdersShowSharesTheShortSideAndTheLongLastingItem)
{
    SetCaptions(kOverseasOrderCaptions);
    // Price type 5 appends the long-lasting mark to the side text. Side 'N' has no text of its
    // own, so with type 5 only the mark is left. The text colour follows the side alone: 1 for
    // 'S', 0 for 'B' and 5 for 'N'.
    const struct
    {
        char cSide;
        int nPriceType;
        const char* pszSide;
        int nTextColour;
    } cases[] = {{'S', 5, "賣(長)", 1}, {'B', 5, "買(長)", 0}, {'B', 0, "買", 0}, {'N', 0, "", 5}, {'N', 5, "(長)", 5}};
    for (const auto& c : cases)
    {
        std::unique_ptr<COrder> pOrder = MakeOrder(4, c.cSide, "AAPL.US");
        pOrder->nPriceType = c.nPriceType;
        // Overseas volumes are not divided into lots: 300 stays "300", where a domestic row would
        // divide by 1,000.
        pOrder->nVolume = 300;
        pOrder->nFilledVolume = 100;
        pOrder->dPrice = 187.25;
        // Four decimals are allowed, yet 187.25 must not be padded to 187.2500.
        pOrder->nPriceDecimals = 4;
        pOrder->strMarketName = "美股";
        pOrder->strCurrencyName = "美元";
        CQuickOverseasAuthQuery* pRow = Add(new CQuickOverseasAuthQuery(Buttons({6901}), std::move(pOrder)));
        EXPECT_EQ(CString(c.pszSide), Text(pRow, "類")) << c.cSide << c.nPriceType;
        EXPECT_EQ(GetColor(c.nTextColour), Metrics(pRow, "類").clrForeground);
        EXPECT_EQ(CString("300"), Text(pRow, "委託")) << "shares";
        EXPECT_EQ(CString("100"), Text(pRow, "成交"));
        EXPECT_EQ(CString("187.25"), Text(pRow, "價格"));
        EXPECT_EQ(CString("美股"), Text(pRow, "市場"));
        EXPECT_EQ(CString("美元"), Text(pRow, "幣別"));
        // The long-lasting column is a number item whose value is the price type itself, so it can
        // be 0 or 5 here.
        CXTPReportRecordItemNumber* pLasting = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRow->GetItem(11));
        ASSERT_NE(nullptr, pLasting);
        EXPECT_EQ(c.nPriceType, (int)pLasting->GetValue());
        // IsLongLasting is compared with FALSE first, so that two bool values are compared and not
        // a bool with a BOOL.
        EXPECT_EQ(c.nPriceType == 5, pRow->IsLongLasting() != FALSE);
    }
    // A zero overseas price is a price cell by its price type.
    std::unique_ptr<COrder> pOrder = MakeOrder(4, 'B', "AAPL.US");
    pOrder->dPrice = 0;
    pOrder->nPriceType = 2;
    CQuickOverseasAuthQuery* pZero = Add(new CQuickOverseasAuthQuery(Buttons({}), std::move(pOrder)));
    EXPECT_EQ(CString("跌停"), Text(pZero, "價格"));
    EXPECT_TRUE(Item(pZero, "價格")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPrice)));
}

TEST_F(QuickQueryRows, FillRowsShowTheFillsQuantityAndTheirSideBackground)
{
    SetCaptions(kStockFillCaptions);
    std::unique_ptr<COrder> pFill = MakeOrder(0, 'S', "2330.TW");
    // The quantity column of a fill comes from nFourthVolume. nVolume gets a different number,
    // 9000, so a row that read the wrong field would show "9" and not "5".
    pFill->nFourthVolume = 5000;
    pFill->nVolume = 9000;
    // A stock fill shows its amount with thousands separators and two decimals, while the overseas
    // row below shows 56175.5 plainly.
    pFill->dFillAmount = 3060000;
    pFill->dTradeFee = 1234;
    pFill->nTax = 9180;
    pFill->tReport = LocalTime(2026, 12, 15, 10, 1, 2);
    CQuickStockMatchQuery* pStock = Add(new CQuickStockMatchQuery(std::move(pFill)));
    EXPECT_EQ(CString("5"), Text(pStock, "股數")) << "the fill's quantity in lots";
    EXPECT_EQ(CString("3,060,000.00"), Text(pStock, "價金"));
    EXPECT_EQ(CString("1,234"), Text(pStock, "手續費"));
    EXPECT_EQ(CString("9,180"), Text(pStock, "交易稅"));
    EXPECT_EQ(CString("10:01:02"), Text(pStock, "時間"));
    // The sell background must cover all nine columns, not only the side cell.
    for (const char* pszCaption : {"委託書號", "時間", "商品", "類", "價格", "股數", "價金", "手續費", "交易稅"})
        EXPECT_EQ(GetColor(40), Metrics(pStock, pszCaption).clrBackground) << pszCaption;

    SetCaptions(kOverseasFillCaptions);
    // The stock fill now belongs to its row, so the overseas row needs an order of its own.
    pFill = MakeOrder(4, 'B', "AAPL.US");
    pFill->nFourthVolume = 300;
    pFill->dFillAmount = 56175.5;
    pFill->strMarketName = "美股";
    CQuickOverseasMatchQuery* pOverseas = Add(new CQuickOverseasMatchQuery(std::move(pFill)));
    EXPECT_EQ(CString("300"), Text(pOverseas, "股數"));
    EXPECT_EQ(CString("56175.5"), Text(pOverseas, "價金"));
    EXPECT_EQ(CString("美股"), Text(pOverseas, "市場"));
    for (const char* pszCaption : {"委託書號", "商品", "類", "股數", "市場", "幣別"})
        EXPECT_EQ(GetColor(39), Metrics(pOverseas, pszCaption).clrBackground) << pszCaption;
    // A fill without a side takes background 4, neither the buy colour 39 nor the sell colour 40.
    pFill = MakeOrder(4, 'N', "T.US");
    CQuickOverseasMatchQuery* pNone = Add(new CQuickOverseasMatchQuery(std::move(pFill)));
    EXPECT_EQ(GetColor(4), Metrics(pNone, "商品").clrBackground);
}

// The selection is brought into line with the highlight when a cell's metrics are fetched.
// SetHighlight alone is therefore not enough for this test: each change is followed by a draw
// before the selection is checked.
TEST_F(QuickQueryRows, AFillRowIsDrawnSelectedExactlyWhileHighlighted)
{
    SetCaptions(kOverseasFillCaptions);
    CQuickOverseasMatchQuery* pRec = Add(new CQuickOverseasMatchQuery(MakeOrder(4, 'B', "AAPL.US")));
    // The record is the only one in the grid, so its visible row is row 0.
    CXTPReportRow* pRow = m_grid.GetRows()->GetAt(0);
    ASSERT_NE(nullptr, pRow);
    // Asks the product cell for its metrics directly, with the control, row, column and item
    // filled in by hand, so no window has to be painted. The metrics are returned for the colour
    // check, and the row's selection changes as a side effect.
    auto draw = [&]() {
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = &m_grid;
        args.pRow = pRow;
        args.pColumn = Column("商品");
        args.pItem = Item(pRec, "商品");
        XTP_REPORTRECORDITEM_METRICS metrics;
        args.pItem->GetItemMetrics(&args, &metrics);
        return metrics;
    };
    pRec->SetHighlight(TRUE);
    draw();
    EXPECT_TRUE(pRow->IsSelected()) << "a new fill shows as selected";
    pRec->SetHighlight(FALSE);
    pRow->SetSelected(TRUE);   // the user clicked it
    // Drawing a row that isn't highlighted takes back the selection set by the click, and the buy
    // background must still be there.
    XTP_REPORTRECORDITEM_METRICS metrics = draw();
    EXPECT_FALSE(pRow->IsSelected());
    EXPECT_EQ(GetColor(39), metrics.clrBackground);
}

TEST_F(QuickQueryRows, RowsWithoutButtonsHaveAnEmptyButtonTooltip)
{
    SetCaptions(kOverseasOrderCaptions);
    CQuickOverseasAuthQuery* pRow = Add(new CQuickOverseasAuthQuery(Buttons({}), MakeOrder(4, 'S', "AAPL.US")));
    // The tooltip is read through the general item pointer here, without a downcast to the button
    // item, and must be empty that way too.
    EXPECT_EQ(CString(""), pRow->GetItem(1)->GetTooltip());
    EXPECT_EQ(GetColor(40), Metrics(pRow, "商品").clrBackground);
}
