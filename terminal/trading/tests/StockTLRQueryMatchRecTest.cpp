// The overseas and Hong Kong fill and statement rows in grids with their views' captions: the
// statement's total line and missing values, the fee of a fill of the day, the Hong Kong price,
// the long-lasting suffix and the colours.
#include "StockTLRQueryMatchRec.h"

#include <Order.h>

#include "ReportRecordItems.h"
#include "RowGridFixture.h"

namespace {

// Each entry pairs a cell index of the row with its column caption. Captions must not repeat
// within a table, since the fixture's lookup returns the first column that matches. Adding a cell
// to a row class means changing its table and the count asserted in its test.
const ROW_GRID_CAPTION kBookMatchCaptions[] = {
    {0, "委託時間"}, {1, "成交時間"}, {2, "買賣別"},   {3, "市場別"}, {4, "股票名稱"},
    {5, "成交股數"}, {6, "成交價"},   {7, "成交價金"}, {8, "幣別"},   {9, "來源別"},
};
const ROW_GRID_CAPTION kMatchCaptions[] = {
    {0, "成交時間"}, {1, "買賣別"}, {2, "市場別"}, {3, "股票名稱"}, {4, "成交數量"},  {5, "成交單價"},
    {6, "成交價金"}, {7, "幣別"},   {8, "交易費"}, {9, "委託書號"}, {10, "委託時間"}, {11, "來源別"},
};
const ROW_GRID_CAPTION kHKBookMatchCaptions[] = {
    {0, "成交時間"}, {1, "買賣別"}, {2, "市場別"}, {3, "股票名稱"}, {4, "成交股數"}, {5, "成交價"}, {6, "幣別"},
};
const ROW_GRID_CAPTION kBookCaptions[] = {
    {0, "市場別"},   {1, "股票名稱"},  {2, "買賣別"},    {3, "成交股數"},   {4, "成交價"},  {5, "成交價金"},
    {6, "手續費"},   {7, "處理費"},    {8, "交易所費"},  {9, "結算費"},     {10, "匯款手續費"}, {11, "交易稅"},
    {12, "印花稅"},  {13, "應收付金額"}, {14, "幣別"},  {15, "交割日期"},  {16, "來源別"},
};

// Common data for the fills; the tests set prices, volumes and times themselves. The order goes to
// a row and is not deleted by the tests.
COrder* Fill(char cSide, int nPriceType)
{
    COrder* p = new COrder;
    p->nDealKind = 4;
    p->cSide = cSide;
    p->nPriceType = nPriceType;
    p->strSymbolID = "0700.HK";
    p->strSymbolName = "騰訊";
    p->strMarketName = "港股";
    p->strCurrencyName = "港幣";
    p->strOrderNo = "H0009";
    p->strRemark = "語音";
    p->nPriceDecimals = 2;
    return p;
}

} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TLRFillRows : public RowGridFixture
{
};

TEST_F(TLRFillRows, OverseasHistoricalFillRow)
{
    // Price type 5 adds the long-lasting suffix to the side. Of the two zero prices, the one with
    // price type 4 and trade type 100 reads as a market price, while the one with neither is
    // written as "0.00".
    const struct
    {
        char side;
        int nPriceType, nTradeType;
        double dPrice;
        const char *sideText, *price;
        int text, back;
    } cases[] = {
        {'B', 5, 0, 350.2, "買進(長效單)", "350.20", 0, 39},
        {'S', 4, 100, 0, "賣出", "市價", 1, 40},
        {'S', 0, 0, 0, "賣出", "0.00", 1, 40},
    };
    // Called once before the loop, because it clears the grid's records; the rows of all cases
    // then stay in the grid together.
    SetCaptions(kBookMatchCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Fill(c.side, c.nPriceType);
        pOrder->nTradeType = c.nTradeType;
        pOrder->dPrice = c.dPrice;
        pOrder->tOrder = LocalTime(2026, 12, 15, 9, 31, 0);
        // The report time fills the fill-time column and tOrder the order-time column, so the two
        // differ here to catch a swap.
        pOrder->tReport = LocalTime(2026, 12, 15, 9, 45, 10);
        pOrder->nFilledVolume = 2500;
        pOrder->dFillAmount = 875500.5;
        // The grid owns the row from here on, so the test keeps just a pointer for reading it.
        auto* pRow = Add(new CStockTLRQueryMatchRec(pOrder));
        SCOPED_TRACE(c.price);
        ASSERT_EQ(10, pRow->GetItemCount());
        EXPECT_STREQ("2026/12/15 09:31:00", Text(pRow, "委託時間"));
        EXPECT_STREQ("2026/12/15 09:45:10", Text(pRow, "成交時間"));
        EXPECT_STREQ(c.sideText, Text(pRow, "買賣別"));
        EXPECT_EQ(GetColor(c.text), Metrics(pRow, "買賣別").clrForeground);
        EXPECT_STREQ("0700 騰訊", Text(pRow, "股票名稱"));
        EXPECT_STREQ("2,500", Text(pRow, "成交股數"));
        EXPECT_STREQ(c.price, Text(pRow, "成交價"));
        EXPECT_STREQ("875,500.50", Text(pRow, "成交價金"));
        EXPECT_STREQ("港幣", Text(pRow, "幣別"));
        EXPECT_STREQ("語音", Text(pRow, "來源別"));
        EXPECT_EQ(GetColor(c.back), Metrics(pRow, "市場別").clrBackground);
    }
}

TEST_F(TLRFillRows, OverseasFillOfTheDayFeesAndPrices)
{
    // A fee of zero or less leaves the cell blank. Others are rounded to two decimals: 1234.567
    // gives 1234.57.
    const struct
    {
        double dFee;
        int nPriceType;
        const char* fee;
    } cases[] = {{0, 0, ""}, {-3, 0, ""}, {12.5, 5, "12.50"}, {1234.567, 0, "1234.57"}};
    SetCaptions(kMatchCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Fill('B', c.nPriceType);
        pOrder->dTradeFee = c.dFee;
        // This row takes its quantity from nVolume, where the historical row takes nFilledVolume.
        pOrder->nVolume = 300;
        pOrder->dPrice = 0;
        // Three decimals apply to the unit price, "0.000"; the amount and the fee keep two.
        pOrder->nPriceDecimals = 3;
        pOrder->dFillAmount = 1000;
        pOrder->tReport = LocalTime(2026, 12, 17, 10, 0, 1);
        auto* pRow = Add(new CTLRMatch(pOrder));
        SCOPED_TRACE(c.fee);
        ASSERT_EQ(12, pRow->GetItemCount());
        EXPECT_STREQ("2026/12/17 10:00:01", Text(pRow, "成交時間"));
        EXPECT_STREQ(c.nPriceType == 5 ? "買進(長效單)" : "買進", Text(pRow, "買賣別"));
        EXPECT_STREQ("300", Text(pRow, "成交數量"));
        EXPECT_STREQ("0.000", Text(pRow, "成交單價"));
        EXPECT_STREQ(COrder::ConvertNumber("1000.00", -1), Text(pRow, "成交價金"));
        // A blank fee is compared with an empty string directly and is not passed through
        // ConvertNumber.
        EXPECT_STREQ(c.fee[0] != '\0' ? COrder::ConvertNumber(c.fee, -1) : CString(), Text(pRow, "交易費"));
        EXPECT_STREQ("H0009", Text(pRow, "委託書號"));
        // No order time is set in this test, so the cell stays empty.
        EXPECT_STREQ("", Text(pRow, "委託時間"));
        EXPECT_STREQ("語音", Text(pRow, "來源別"));
        EXPECT_EQ(GetColor(39), Metrics(pRow, "交易費").clrBackground);
    }
}

TEST_F(TLRFillRows, HongKongHistoricalFillPriceAndPlainSide)
{
    // The price decides the class of its cell: zero or less gives a price item with no text, a
    // positive price a plain number item with six decimals, so 350.2 is drawn as "350.200000".
    const struct
    {
        char side;
        double dPrice;
        const char *sideText, *price;
        bool number;
        int back;
    } cases[] = {
        {'B', 0, "買進", "", false, 39},
        {'S', -1, "賣出", "", false, 40},
        {'B', 350.2, "買進", "350.200000", true, 39},
    };
    SetCaptions(kHKBookMatchCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Fill(c.side, 5);   // long-lasting, shown without the suffix
        pOrder->dPrice = c.dPrice;
        pOrder->nFilledVolume = 400;
        // The fill-time column of this row is filled from tOrder, unlike the overseas rows, which
        // use tReport.
        pOrder->tOrder = LocalTime(2026, 12, 10, 14, 2, 3);
        auto* pRow = Add(new CHKBookMatchRec(pOrder));
        SCOPED_TRACE(c.sideText);
        ASSERT_EQ(7, pRow->GetItemCount());
        EXPECT_STREQ("2026/12/10 14:02:03", Text(pRow, "成交時間"));
        EXPECT_STREQ(c.sideText, Text(pRow, "買賣別"));
        EXPECT_EQ(GetColor(c.side == 'B' ? 0 : 1), Metrics(pRow, "買賣別").clrForeground);
        EXPECT_STREQ("400", Text(pRow, "成交股數"));
        EXPECT_EQ(c.number, Item(pRow, "成交價")->IsKindOf(RUNTIME_CLASS(CXTPReportRecordItemNumber)));
        EXPECT_EQ(!c.number, Item(pRow, "成交價")->IsKindOf(RUNTIME_CLASS(CReportRecordItemPrice)));
        EXPECT_STREQ(c.price, Text(pRow, "成交價"));
        EXPECT_STREQ("港幣", Text(pRow, "幣別"));
        EXPECT_EQ(GetColor(c.back), Metrics(pRow, "股票名稱").clrBackground);
    }
}

TEST_F(TLRFillRows, StatementLinesAndTheTotalLineKeepTheGridColours)
{
    // In the order of chargeCaptions below. 7.126 tests the rounding to 7.13, and the last value,
    // the net amount, must keep its minus sign.
    const double charges[8] = {12.5, 1, 2.25, 3, 150, 0, 7.126, -875512.5};
    // A symbol of "--" makes the total line, and -1 marks a missing figure, shown as "--". Zero is
    // a real value and is written out, as the third case shows. A tSettle of 1 is a marker within
    // this table, replaced by a date below.
    const struct
    {
        const char* symbol;
        char side;
        int nPriceType, nFilled;
        double dFillPrice, dAmount;
        time_t tSettle;
        const char *name, *sideText, *volume, *price, *amount, *settle;
        int text;
    } cases[] = {
        {"--", 'N', 0, -1, -1, -1, -1, "總計", "--", "--", "--", "--", "--", 5},
        {"0700.HK", 'S', 5, 2500, 350.2, 875500, 1, "0700 騰訊", "賣出(長效單)", "2500", "350.20", "875500.00",
         "2026/12/19", 1},
        {"0700.HK", 'B', 0, 0, 0, 0, -1, "0700 騰訊", "買進", "0", "0.00", "0.00", "--", 0},
    };
    SetCaptions(kBookCaptions);
    for (const auto& c : cases)
    {
        COrder* pOrder = Fill(c.side, c.nPriceType);
        pOrder->strSymbolID = c.symbol;
        pOrder->nFilledVolume = c.nFilled;
        pOrder->dFillPrice = c.dFillPrice;
        pOrder->dFillAmount = c.dAmount;
        // The date is computed here as local midnight; -1 goes through unchanged and shows as
        // "--".
        pOrder->tSettle = c.tSettle == 1 ? LocalTime(2026, 12, 19, 0, 0, 0) : c.tSettle;
        for (int i = 0; i < 8; ++i)
            pOrder->dCharges[i] = charges[i];
        auto* pRow = Add(new CStockTLRBook(pOrder));
        SCOPED_TRACE(c.name);
        ASSERT_EQ(17, pRow->GetItemCount());
        EXPECT_STREQ("港股", Text(pRow, "市場別"));
        EXPECT_STREQ(c.name, Text(pRow, "股票名稱"));
        EXPECT_STREQ(c.sideText, Text(pRow, "買賣別"));
        EXPECT_STREQ(COrder::ConvertNumber(c.volume, -1), Text(pRow, "成交股數"));
        EXPECT_STREQ(COrder::ConvertNumber(c.price, -1), Text(pRow, "成交價"));
        EXPECT_STREQ(COrder::ConvertNumber(c.amount, -1), Text(pRow, "成交價金"));
        const char* chargeCaptions[8] = {"手續費", "處理費", "交易所費", "結算費", "匯款手續費", "交易稅", "印花稅", "應收付金額"};
        const char* chargeTexts[8] = {"12.50", "1.00", "2.25", "3.00", "150.00", "0.00", "7.13", "-875512.50"};
        // The eight charges fill cells 6 to 13, and each has to be a number item as well as show
        // the right text.
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_TRUE(Item(pRow, chargeCaptions[i])->IsKindOf(RUNTIME_CLASS(CReportRecordItemNumber))) << i;
            EXPECT_STREQ(COrder::ConvertNumber(chargeTexts[i], -1), Text(pRow, chargeCaptions[i])) << i;
        }
        EXPECT_STREQ("港幣", Text(pRow, "幣別"));
        EXPECT_STREQ(c.settle, Text(pRow, "交割日期"));
        EXPECT_STREQ("語音", Text(pRow, "來源別"));
        // the side cell's own colour; no background from the row
        EXPECT_EQ(GetColor(c.text), Metrics(pRow, "買賣別").clrForeground);
        for (const char* pszCaption : {"市場別", "買賣別", "手續費"})
            EXPECT_EQ(XTP_REPORT_COLOR_DEFAULT, Metrics(pRow, pszCaption).clrBackground) << pszCaption;
        // Cells other than the side keep the grid's own text colour, so the side's colour must not
        // spread along the row.
        EXPECT_EQ(m_grid.GetPaintManager()->m_clrWindowText, Metrics(pRow, "市場別").clrForeground);
    }
}

TEST_F(TLRFillRows, FillRowsWithoutAnOrderHaveNoCells)
{
    SetCaptions(kMatchCaptions);
    // All four classes are put into the same grid, so adding and populating also run with rows
    // that have no cells.
    CStockTradeRec* rows[] = {Add(new CStockTLRQueryMatchRec(NULL)), Add(new CTLRMatch(NULL)),
                              Add(new CHKBookMatchRec(NULL)), Add(new CStockTLRBook(NULL))};
    for (CStockTradeRec* pRow : rows)
    {
        // The class name in the message tells which of the four rows failed.
        EXPECT_EQ(0, pRow->GetItemCount()) << pRow->GetRuntimeClass()->m_lpszClassName;
        // The column exists, so this text comes from the fixture finding no item in the row, not
        // from a missing caption.
        EXPECT_STREQ("(no cell)", Text(pRow, "幣別"));
    }
}
