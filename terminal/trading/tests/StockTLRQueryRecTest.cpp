// The overseas and Hong Kong order rows in grids with their views' captions: the overseas price
// rule, long-lasting sides, whole-number captions, historical volumes, withdrawal dates, status
// links by code or action template, and rows without an order.
#include "StockTLRQueryRec.h"

#include <Order.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "RowGridFixture.h"

namespace {

// Each entry ties a column index to its caption. The checks look a cell up by caption, so a cell
// built at the wrong index shows up as a wrong text or class.
const ROW_GRID_CAPTION kQueryCaptions[] = {
    {0, ""},       {1, "動作"},   {2, "委託時間"}, {3, "買賣別"},   {4, "市場別"},
    {5, "股票名稱"}, {6, "原委託"}, {7, "價格"},     {8, "幣別"},     {9, "取消"},
    {10, "成交"},   {11, "均價"},  {12, "委託書號"}, {13, "狀態"},   {14, "來源別"},
};
const ROW_GRID_CAPTION kQueryNextCaptions[] = {
    {0, ""},       {1, "動作"},     {2, "委託時間"}, {3, "買賣別"}, {4, "市場別"},   {5, "股票名稱"},
    {6, "委託股數"}, {7, "價格"},     {8, "幣別"},     {9, "網路編號"}, {10, "狀態"}, {11, "來源別"},
};
const ROW_GRID_CAPTION kBookAuthCaptions[] = {
    {0, "委託時間"}, {1, "買賣別"},   {2, "市場別"},   {3, "股票名稱"}, {4, "原委託股數"}, {5, "價格"},
    {6, "幣別"},     {7, "取消股數"}, {8, "成交股數"}, {9, "委託書號"}, {10, "狀態"},     {11, "來源別"},
};
const ROW_GRID_CAPTION kWithdrawCaptions[] = {
    {0, "出金日期"}, {1, "帳號"}, {2, "金額"}, {3, "幣別"}, {4, "狀態"}, {5, "動作"},
};

// The caller receives a raw pointer and passes it to a row, which then holds the order. Status
// code 1 and the action template ":" are the two values for which the rows here draw no status
// link, so a case that wants a link changes one of them.
COrder* OverseasOrder(char cSide)
{
    COrder* p = new COrder;
    p->nDealKind = 4;
    p->cSide = cSide;
    p->strSymbolID = "AAPL.US";
    p->strSymbolName = "蘋果";
    p->strMarketName = "美股";
    p->strCurrencyName = "美元";
    p->strOrderNo = "T0001";
    p->strStatusText = "委託成功";
    p->nStatusCode = 1;
    p->strRemark = "網路";
    p->strActionTemplate = ":";
    return p;
}

} // namespace

class TLRQueryRows : public RowGridFixture
{
};

TEST_F(TLRQueryRows, OverseasQueryRowPricesSidesAndColours)
{
    // At price 0 the trade type decides the text. With trade type 100, price types 4, 1 and 2
    // become words and type 0 gives "0", while trade type 0 formats the zero as "0.00". A price
    // other than 0 is shown as a number even under trade type 100 and price type 4. With decimals
    // of -1 the value keeps the digits it has: 320 stays "320" and 319.875 stays "319.875".
    const struct
    {
        int nTradeType, nPriceType;
        double dPrice;
        int nDecimals;
        char side;
        const char *price, *sideText;
        int text, back;
    } cases[] = {
        {100, 4, 0, 2, 'B', "市價", "買進", 0, 39},
        {0, 4, 0, 2, 'B', "0.00", "買進", 0, 39},
        {100, 1, 0, 2, 'S', "漲停", "賣出", 1, 40},
        {100, 2, 0, 2, 'S', "跌停", "賣出", 1, 40},
        {100, 0, 0, 2, 'B', "0", "買進", 0, 39},
        {100, 4, 12.5, 3, 'B', "12.500", "買進", 0, 39},
        {0, 5, 1.25, -1, 'S', "1.25", "賣出(長效單)", 1, 40},
        {0, 0, 320, -1, 'B', "320", "買進", 0, 39},
        {0, 0, 319.875, -1, 'B', "319.875", "買進", 0, 39},
        {1, 0, 8, 1, 'N', "8.0", "", 5, 4},
    };
    SetCaptions(kQueryCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = OverseasOrder(c.side);
        pOrder->nTradeType = c.nTradeType;
        pOrder->nPriceType = c.nPriceType;
        pOrder->dPrice = c.dPrice;
        pOrder->nPriceDecimals = c.nDecimals;
        pOrder->nVolume = 500;
        // The ordered-volume cell shows what remains after the cancelled part: 500 - 200 = 300.
        pOrder->nCancelledVolume = 200;
        pOrder->nFlags = 0x02;
        pOrder->nFilledVolume = 100;
        // The average has three decimals whatever nPriceDecimals says, so 10.25 becomes "10.250".
        // An average of 0 leaves its cell empty.
        pOrder->dAvgPrice = c.dPrice != 0 ? 10.25 : 0;
        auto* pRow = Add(new CStockTLRQueryAuthRec(1, NULL, pOrder, FALSE));
        SCOPED_TRACE(c.price);
        // This has to be an ASSERT, because the lines below dereference the cells.
        ASSERT_EQ(15, pRow->GetItemCount());
        EXPECT_TRUE(Item(pRow, "")->IsKindOf(RUNTIME_CLASS(COvtRecItemCheck)));
        // The last constructor argument decides whether the check cell can be edited: FALSE here,
        // TRUE in the next test.
        EXPECT_FALSE(Item(pRow, "")->IsEditable());
        EXPECT_TRUE(Item(pRow, "動作")->IsKindOf(RUNTIME_CLASS(COvtRecItemButtons)));
        // The case sets no order time, and the cell then stays empty instead of showing an epoch
        // date.
        EXPECT_STREQ("", Text(pRow, "委託時間"));
        EXPECT_STREQ(c.sideText, Text(pRow, "買賣別"));
        EXPECT_EQ(GetColor(c.text), Metrics(pRow, "買賣別").clrForeground);
        EXPECT_STREQ("美股", Text(pRow, "市場別"));
        EXPECT_STREQ("AAPL 蘋果", Text(pRow, "股票名稱"));
        EXPECT_STREQ("300", Text(pRow, "原委託"));
        EXPECT_STREQ(c.price, Text(pRow, "價格"));
        EXPECT_TRUE(Item(pRow, "價格")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPrice)));
        EXPECT_STREQ("美元", Text(pRow, "幣別"));
        EXPECT_STREQ("200", Text(pRow, "取消"));
        EXPECT_STREQ("100", Text(pRow, "成交"));
        EXPECT_STREQ(c.dPrice != 0 ? "10.250" : "", Text(pRow, "均價"));
        EXPECT_STREQ("T0001", Text(pRow, "委託書號"));
        EXPECT_STREQ("委託成功", Text(pRow, "狀態"));
        // Status code 1 gives plain text. The next test uses code 3 and gets a link.
        EXPECT_EQ(0, Item(pRow, "狀態")->GetHyperlinksCount());
        EXPECT_STREQ("網路", Text(pRow, "來源別"));
        // Four columns from different parts of the row share the side's colour: 39 for 'B', 40 for
        // 'S' and 4 for 'N'.
        for (const char* pszCaption : {"動作", "價格", "原委託", "來源別"})
            EXPECT_EQ(GetColor(c.back), Metrics(pRow, pszCaption).clrBackground) << pszCaption;
    }
}

// The three volume cells build their caption from the value alone. A format string set on the cell
// afterwards must not bring decimals back.
TEST_F(TLRQueryRows, OverseasQueryNumbersShowTheirWholeValueWhateverTheFormat)
{
    SetCaptions(kQueryCaptions);
    COrder* pOrder = OverseasOrder('B');
    pOrder->nStatusCode = 3;
    pOrder->tOrder = LocalTime(2026, 3, 9, 9, 30, 5);
    auto* pRow = Add(new CStockTLRQueryAuthRec(0, NULL, pOrder, TRUE));
    EXPECT_TRUE(Item(pRow, "")->IsEditable());
    EXPECT_STREQ("2026/03/09 09:30:05", Text(pRow, "委託時間"));
    // a link over the whole status text for a status code other than 1
    ASSERT_EQ(1, Item(pRow, "狀態")->GetHyperlinksCount());
    EXPECT_EQ(pOrder->strStatusText.GetLength(), Item(pRow, "狀態")->GetHyperlinkAt(0)->m_nHyperTextLen);
    const struct
    {
        double dValue;
        const char* format;
        const char* whole;
    } cases[] = {{1234.56, "%.3f", "1235"}, {2.4, "%.2f", "2"}, {1234567.5, "%.1f", "1234568"}, {0, "%.4f", "0"}};
    for (const auto& c : cases)
    {
        for (const char* pszCaption : {"原委託", "取消", "成交"})
        {
            CXTPReportRecordItemNumber* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, Item(pRow, pszCaption));
            ASSERT_NE(nullptr, pNumber) << pszCaption;
            pNumber->SetFormatString(c.format);
            pNumber->SetValue(c.dValue);
            // The expected text goes through ConvertNumber as well, so that it is written the way
            // the cell writes its numbers; -1 asks for no fixed number of decimals.
            EXPECT_STREQ(COrder::ConvertNumber(c.whole, -1), Text(pRow, pszCaption)) << pszCaption << c.whole;
        }
    }
    // the price and average cells are no number cells: their texts stay
    pOrder->dPrice = 0;
    EXPECT_STREQ("", Text(pRow, "均價"));
    EXPECT_STREQ("T0001", Text(pRow, "委託書號"));
}

// The price cell's class depends on the price. At 0 it is a CReportRecordItemPrice holding words
// or "0"; otherwise it is a number cell with the order's decimals. Price type 4 at price 0 gives
// "0" here, whereas the query row shows a word for it under trade type 100.
TEST_F(TLRQueryRows, ReservedOrderRowTimesNumberPricesAndNetworkNumber)
{
    const struct
    {
        time_t tOrder;
        double dPrice;
        int nPriceType, nDecimals;
        const char *time, *price;
        bool number;
    } cases[] = {
        {0, 0, 1, 2, "", "漲停", false},
        {-5, 0, 2, 2, "", "跌停", false},
        {1, 0, 4, 2, "set", "0", false},
        {1, 12.5, 0, 2, "set", "12.50", true},
        {1, 3.125, 5, 3, "set", "3.125", true},
    };
    SetCaptions(kQueryNextCaptions);
    for (const auto& c : cases)
    {
        std::unique_ptr<COrder> pOrder(OverseasOrder('S'));
        // A positive tOrder in the table stands for this one date; 0 and -5 are passed on as they
        // are.
        pOrder->tOrder = c.tOrder > 0 ? LocalTime(2026, 12, 1, 8, 0, 0) : c.tOrder;
        pOrder->dPrice = c.dPrice;
        pOrder->nPriceType = c.nPriceType;
        pOrder->nPriceDecimals = c.nDecimals;
        pOrder->nVolume = 1500;
        pOrder->nCancelledVolume = 500;
        pOrder->nFlags = 0x02;
        pOrder->strNetworkNo = "N77";
        pOrder->nStatusCode = 2;
        // The raw pointer is taken before the move, since pOrder is empty after it, and it lets
        // the check below show that the row holds this same object and no copy.
        COrder* pRaw = pOrder.get();
        CRecButtonsPtr pButtons(new CPtrArray);
        // Both the list and the button come from the heap, because this row class takes them over
        // and releases them.
        pButtons->Add(new OVT_REC_BUTTON{6901, 6, TRUE, FALSE, CRect()});
        auto* pRow = Add(new CStockTLRQueryNextRec(1, std::move(pButtons), std::move(pOrder), 1));
        SCOPED_TRACE(c.price);
        ASSERT_EQ(12, pRow->GetItemCount());
        EXPECT_EQ(pRaw, pRow->GetOrder());
        // The first constructor argument, 1, is what makes the row checked.
        EXPECT_TRUE(pRow->IsChecked());
        EXPECT_TRUE(Item(pRow, "")->IsEditable());
        COvtRecItemButtons* pCell = DYNAMIC_DOWNCAST(COvtRecItemButtons, Item(pRow, "動作"));
        ASSERT_NE(nullptr, pCell);
        ASSERT_EQ(1, pCell->GetButtonCount());
        EXPECT_EQ(6901, pCell->GetButton(0)->nID);
        EXPECT_STREQ(c.tOrder > 0 ? "2026/12/01 08:00:00" : "", Text(pRow, "委託時間"));
        EXPECT_STREQ(c.nPriceType == 5 ? "賣出(長效單)" : "賣出", Text(pRow, "買賣別"));
        EXPECT_EQ(GetColor(1), Metrics(pRow, "買賣別").clrForeground);
        // 1500 ordered less 500 cancelled leaves 1000. Deal kind 4 is counted in shares, so
        // nothing is divided by the lot.
        EXPECT_STREQ("1,000", Text(pRow, "委託股數"));
        EXPECT_STREQ(c.price, Text(pRow, "價格"));
        EXPECT_EQ(c.number, Item(pRow, "價格")->IsKindOf(RUNTIME_CLASS(CXTPReportRecordItemNumber)));
        // Together with the line above, this makes the two cell classes exclude each other: a
        // price is either a number cell or a text cell.
        EXPECT_EQ(!c.number, Item(pRow, "價格")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPrice)));
        EXPECT_STREQ("N77", Text(pRow, "網路編號"));
        // Status code 2 gives a link although the action template is still ":", so in this row the
        // code decides.
        EXPECT_EQ(1, Item(pRow, "狀態")->GetHyperlinksCount());
        EXPECT_STREQ("網路", Text(pRow, "來源別"));
        EXPECT_EQ(GetColor(40), Metrics(pRow, "市場別").clrBackground);
    }
}

TEST_F(TLRQueryRows, HistoricalOrderVolumesPricesAndTemplateStatus)
{
    // Volumes are divided by 1000 unless the deal kind is 4 or the trade type is 1, so 3000 reads
    // "3" for (0, 0) and "3,000" for the other combinations. Price type 4 gives its word even with
    // a price of 25.5, while type 5 shows that price as "25.50".
    const struct
    {
        int nDealKind, nTradeType, nPriceType;
        double dPrice;
        const char* tmpl;
        const char *volume, *price;
        int links;
    } cases[] = {
        {0, 1, 0, 0, ":", "3,000", "0", 0},
        {0, 0, 1, 0, ":", "3", "漲停", 0},
        {4, 0, 4, 25.5, "%s:%s", "3,000", "市價", 1},
        {0, 0, 5, 25.5, "View:1", "3", "25.50", 1},
        {0, 1, 2, 0, "", "3,000", "跌停", 1},
    };
    const size_t counts[] = {12, 11};   // the Hong Kong view has no source column
    // The same orders go through both column sets. The row takes no notice of the number of
    // columns and builds 12 cells each time, so with 11 columns the last cell simply has no
    // column.
    for (size_t nCount : counts)
    {
        SetCaptions(kBookAuthCaptions, nCount);
        for (const auto& c : cases)
        {
            COrder* pOrder = OverseasOrder('B');
            pOrder->nDealKind = c.nDealKind;
            pOrder->nTradeType = c.nTradeType;
            pOrder->nPriceType = c.nPriceType;
            pOrder->dPrice = c.dPrice;
            pOrder->nPriceDecimals = 2;
            pOrder->nVolume = 3000;
            pOrder->nFilledVolume = 2000;
            // The status code stays 1 in each case, so the link depends on the template here: ":"
            // gives none, while a format, "View:1" and an empty template each give one.
            pOrder->strActionTemplate = c.tmpl;
            auto* pRow = Add(new CStockHKBookAuthRec(pOrder));
            SCOPED_TRACE(c.volume + CString(" ") + c.price);
            ASSERT_EQ(12, pRow->GetItemCount());
            EXPECT_STREQ(c.nPriceType == 5 ? "買進(長效單)" : "買進", Text(pRow, "買賣別"));
            EXPECT_STREQ(c.volume, Text(pRow, "原委託股數"));
            EXPECT_STREQ(c.price, Text(pRow, "價格"));
            EXPECT_STREQ("0", Text(pRow, "取消股數"));
            // The filled volume follows the same lot rule as the ordered one: 2000 is "2,000" in
            // shares and "2" in lots.
            EXPECT_STREQ(c.nDealKind == 4 || c.nTradeType == 1 ? "2,000" : "2", Text(pRow, "成交股數"));
            EXPECT_STREQ("委託成功", Text(pRow, "狀態"));
            EXPECT_EQ(c.links, Item(pRow, "狀態")->GetHyperlinksCount());
            EXPECT_EQ(GetColor(39), Metrics(pRow, "幣別").clrBackground);
            // Reading texts, links and colours must not change the number of cells.
            EXPECT_EQ(12, pRow->GetItemCount());
        }
    }
}

// The withdrawal row reads general order fields in its own way: dPrice is the amount, strSymbolID
// the currency code and strSymbolName the currency's name.
TEST_F(TLRQueryRows, WithdrawalDateAmountCurrencyAndButtons)
{
    const struct
    {
        time_t tOrder;
        double dAmount;
        const char *name, *date, *amount, *currency;
    } cases[] = {
        {0, 1234.5, "", "", "1234.50", "HKD"},
        {1, 99.999, "港幣", "2026/12/16 15:04:05", "100.00", "港幣"},
    };
    SetCaptions(kWithdrawCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = OverseasOrder('N');
        pOrder->tOrder = c.tOrder;
        // The date shown is tReport, but only when tOrder is set: the first case has the same
        // tReport and still expects an empty cell.
        pOrder->tReport = LocalTime(2026, 12, 16, 15, 4, 5);
        pOrder->strAccountID = "9801-123456";
        pOrder->dPrice = c.dAmount;
        pOrder->strSymbolID = "HKD";
        pOrder->strSymbolName = c.name;
        pOrder->strStatusText = "已申請";
        OVT_REC_BUTTON cancel = {6906, 6, TRUE, FALSE, CRect()};
        // The array and its button live on the stack, so this row must never delete them, unlike
        // the reserved-order row, which takes over its list.
        CPtrArray buttons;
        buttons.Add(&cancel);
        auto* pRow = Add(new CWithdrawQueryRec(&buttons, pOrder));
        SCOPED_TRACE(c.amount);
        ASSERT_EQ(6, pRow->GetItemCount());
        EXPECT_STREQ(c.date, Text(pRow, "出金日期"));
        EXPECT_STREQ("9801-123456", Text(pRow, "帳號"));
        EXPECT_STREQ(COrder::ConvertNumber(c.amount, -1), Text(pRow, "金額"));
        EXPECT_STREQ(c.currency, Text(pRow, "幣別"));
        EXPECT_STREQ("已申請", Text(pRow, "狀態"));
        COvtRecItemButtons* pCell = DYNAMIC_DOWNCAST(COvtRecItemButtons, Item(pRow, "動作"));
        ASSERT_NE(nullptr, pCell);
        EXPECT_EQ(1, pCell->GetButtonCount());
        EXPECT_EQ(GetColor(4), Metrics(pRow, "帳號").clrBackground);
    }
}

// A row built without an order is still a valid row: it has no cells, returns a null order, and a
// lookup by caption reports that there is no cell.
TEST_F(TLRQueryRows, RowsWithoutAnOrderHaveNoCells)
{
    SetCaptions(kQueryCaptions);
    CPtrArray buttons;
    CXTPReportRecord* rows[] = {
        Add(new CStockTLRQueryAuthRec(1, &buttons, NULL, TRUE)),
        Add(new CStockTLRQueryNextRec(1, CRecButtonsPtr(new CPtrArray), nullptr, 1)),
        Add(new CStockHKBookAuthRec(NULL)),
        Add(new CWithdrawQueryRec(&buttons, NULL)),
    };
    for (CXTPReportRecord* pRow : rows)
    {
        EXPECT_EQ(0, pRow->GetItemCount()) << pRow->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(nullptr, static_cast<CStockTradeRec*>(pRow)->GetOrder());
        // The first two rows were constructed with 1 and yet count as unchecked, because there is
        // no check cell to ask.
        EXPECT_FALSE(static_cast<CStockTradeRec*>(pRow)->IsChecked());
        EXPECT_STREQ("(no cell)", Text(pRow, "價格"));
    }
}

// MFC's run-time class information finds a class by its name and creates it through its default
// constructor. A row class that loses its registration or that constructor fails here.
TEST(TLRRowClasses, EveryRowIsMadeByItsClassName)
{
    for (const char* pszName : {"CStockTLRQueryAuthRec", "CStockTLRQueryNextRec", "CStockHKBookAuthRec", "CWithdrawQueryRec",
                                "CStockTLRQueryMatchRec", "CTLRMatch", "CHKBookMatchRec", "CStockTLRBook",
                                "CStockTLRTradeRec", "CTLRHoldingDealRecChk", "CStockHoldingRec"})
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(nullptr, pClass) << pszName;
        CObject* pObject = pClass->CreateObject();
        // DYNAMIC_DOWNCAST gives null when the object is not of the wanted class, so this also
        // proves that each class derives from CStockTradeRec.
        CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pObject);
        ASSERT_NE(nullptr, pRow) << pszName;
        EXPECT_STREQ(pszName, pRow->GetRuntimeClass()->m_lpszClassName);
        // A row made by name has been given no order, so it has to cope with having neither cells
        // nor an order.
        EXPECT_EQ(0, pRow->GetItemCount());
        EXPECT_EQ(nullptr, pRow->GetOrder());
        delete pObject;
    }
}
