// The order-query and holding rows: their cells, zero prices, net volumes, status links, the
// combination's second leg and the colours of each class.
#include "StockQueryRec.h"

#include <gtest/gtest.h>
#include <Order.h>
#include <ovTrade.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"

namespace {

// Returns an empty string when the resource id is not found, so an expectation built from it then
// asks for an empty cell.
CString Load(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

// Reads the text stored in the cell itself, without a column. A missing cell gives "(none)", which
// keeps it apart from a cell whose caption is empty.
CString Caption(CXTPReportRecord& row, int nItem)
{
    CXTPReportRecordItem* pItem = row.GetItem(nItem);
    return pItem != NULL ? pItem->GetCaption(NULL) : CString("(none)");
}

// What the row's drawing takes for a cell: its metrics (text and background).
XTP_REPORTRECORDITEM_METRICS Metrics(CXTPReportRecord& row, int nItem)
{
    // Just the item is set here, with no control or column, as these rows are tested outside a
    // grid.
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pItem = row.GetItem(nItem);
    XTP_REPORTRECORDITEM_METRICS metrics;
    // For a missing cell the metrics go back as they were constructed.
    if (args.pItem != NULL)
        args.pItem->GetItemMetrics(&args, &metrics);
    return metrics;
}

// The order is allocated here and handed to a row; no test deletes it. Give each row an order of
// its own: where two rows show the same data, the tests copy the order first.
COrder* MakeOrder(int nDealKind, char cSide)
{
    COrder* p = new COrder;
    p->nDealKind = nDealKind;
    p->cSide = cSide;
    p->strSymbolID = "2330.TW";
    p->strSymbolName = "台積電";
    p->strOrderNo = "A0001";
    p->strStatusText = "委託成功";
    p->nStatusCode = 1;
    return p;
}

} // namespace

TEST(StockQueryRows, DomesticQueryRowNetVolumesZeroPricesAndStatus)
{
    // Volumes are in shares and shown in lots of 1000. With flag 0x02 the cancelled part is taken
    // off: 5000 - 2000 gives "3"; without it the same order shows "5". A zero price is worded by
    // price type, 1 as limit up and 2 as limit down, while type 0 shows "0". A real price wins
    // over the type: 591.5 with type 1 shows "591.50".
    const struct
    {
        int nVolume, nCancelled, nFlags;
        double dPrice;
        int nPriceType, nStatus;
        const char *volume, *price, *cancelled;
    } cases[] = {
        {5000, 2000, 0x02, 0, 1, 1, "3", "漲停", "2"},
        {5000, 2000, 0x00, 0, 2, 4, "5", "跌停", "2"},
        {3000, 0, 0x02, 0, 0, 0, "3", "0", "0"},
        {1000, 0, 0, 591.5, 1, 1, "1", "591.50", "0"},
    };
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(0, 'B');
        pOrder->nVolume = c.nVolume;
        pOrder->nCancelledVolume = c.nCancelled;
        pOrder->nFlags = c.nFlags;
        // Filled shares are the same in all cases and come back as "1" lot in cell 9.
        pOrder->nFilledVolume = 1000;
        pOrder->dPrice = c.dPrice;
        pOrder->nPriceType = c.nPriceType;
        pOrder->nStatusCode = c.nStatus;
        pOrder->nOrderType = 0;
        pOrder->tOrder = 0;
        // The last argument decides whether the check cell can be edited; the cell is there either
        // way.
        CStockQueryRec row(1, NULL, pOrder, FALSE);
        SCOPED_TRACE(c.volume);
        ASSERT_EQ(11, row.GetItemCount());
        EXPECT_TRUE(row.GetItem(0)->IsKindOf(RUNTIME_CLASS(COvtRecItemCheck)));
        EXPECT_FALSE(row.GetItem(0)->IsEditable());
        EXPECT_TRUE(row.GetItem(1)->IsKindOf(RUNTIME_CLASS(COvtRecItemButtons)));
        EXPECT_STREQ("", Caption(row, 2));   // no order time
        EXPECT_STREQ("A0001", Caption(row, 3));
        // Two resource texts joined in this order make up the cell for a buy of order type 0.
        EXPECT_STREQ(Load(37153) + Load(37143), Caption(row, 4));
        EXPECT_EQ(GetColor(0), Metrics(row, 4).clrForeground);
        EXPECT_STREQ("2330 台積電", Caption(row, 5));
        EXPECT_STREQ(c.volume, Caption(row, 6));
        EXPECT_STREQ(c.price, Caption(row, 7));
        EXPECT_STREQ(c.cancelled, Caption(row, 8));
        EXPECT_STREQ("1", Caption(row, 9));
        EXPECT_STREQ("委託成功", Caption(row, 10));
        // status 1 plain, any other a link over the whole text
        EXPECT_EQ(c.nStatus == 1 ? 0 : 1, row.GetItem(10)->GetHyperlinksCount());
        // The link length is compared with the order's own text, not a written number, because a
        // char string counts bytes and Chinese characters take more than one.
        if (c.nStatus != 1)
            EXPECT_EQ(pOrder->strStatusText.GetLength(), row.GetItem(10)->GetHyperlinkAt(0)->m_nHyperTextLen);
        EXPECT_EQ(GetColor(39), Metrics(row, 6).clrBackground);
    }
}

TEST(StockQueryRows, QueryRowTimeCellAndSideColours)
{
    // A side that is neither buy nor sell has a text colour of its own.
    const struct
    {
        char side;
        int colour;
    } cases[] = {{'B', 0}, {'S', 1}, {'N', 5}};
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(0, c.side);
        struct tm t = {};
        // tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
        t.tm_year = 124;
        t.tm_mon = 0;
        t.tm_mday = 31;
        t.tm_hour = 23;
        t.tm_min = 59;
        t.tm_sec = 59;
        // -1 lets mktime work out daylight saving, so the local time shown is the one set here.
        t.tm_isdst = -1;
        pOrder->tOrder = mktime(&t);
        CStockQueryRec row(0, NULL, pOrder, TRUE);
        EXPECT_TRUE(row.GetItem(0)->IsEditable());
        EXPECT_STREQ("2024/01/31 23:59:59", Caption(row, 2));
        EXPECT_EQ(GetColor(c.colour), Metrics(row, 4).clrForeground) << c.side;
    }
}

TEST(StockQueryRows, FuturesCombinationShowsTheSecondLegAndTakesItsSide)
{
    // Trade type 8 is the combination: the second symbol follows a slash, and the side text and
    // background come from cSide2, so B with S shows as a sell in colour 40. With type 0 the
    // second leg is ignored although it is filled in, and cSide decides. A time in force of 0
    // reads as ROD, the same as 'R'.
    const struct
    {
        int nTradeType;
        char side, side2;
        int tif;
        const char *symbol, *sideText, *tifText;
        int colour;
    } cases[] = {
        {8, 'B', 'S', 'F', "TXO1 選/TXO2", "賣出", "FOK", 40},
        {8, 'S', 'B', 'I', "TXO1 選/TXO2", "買進", "IOC", 39},
        {0, 'S', 'B', 'R', "TXO1 選", "賣出", "ROD", 40},
        {0, 'B', 'N', 0, "TXO1 選", "買進", "ROD", 39},
    };
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(2, c.side);
        pOrder->strSymbolID = "TXO1.TF";
        pOrder->strSymbolName = "選";
        pOrder->nTradeType = c.nTradeType;
        pOrder->cSide2 = c.side2;
        // The blanks and the market suffix are there to be stripped: " TXO2.TF " has to show as
        // "TXO2".
        pOrder->strSymbolID2 = " TXO2.TF ";
        pOrder->nTimeInForce = c.tif;
        pOrder->nVolume = 3;
        // The combinations carry no price and show a bare "0"; 12.5 is written with three
        // decimals.
        pOrder->dPrice = c.nTradeType == 8 ? 0 : 12.5;
        pOrder->nOpenClose = 1;
        pOrder->nCancelledVolume = 1;
        pOrder->nFilledVolume = 2;
        struct tm t = {};
        t.tm_year = 124;
        t.tm_mon = 0;
        t.tm_mday = 31;
        t.tm_hour = 8;
        t.tm_min = 45;
        t.tm_sec = 1;
        t.tm_isdst = -1;
        pOrder->tOrder = mktime(&t);
        CFutOptQueryOrder row(0, NULL, pOrder, TRUE);
        SCOPED_TRACE(c.symbol);
        // One cell per column of the futures grid: date and time apart.
        ASSERT_EQ(14, row.GetItemCount());
        EXPECT_STREQ("2024/01/31", Caption(row, 2));
        EXPECT_STREQ("08:45:01", Caption(row, 3));
        EXPECT_STREQ("A0001", Caption(row, 4));
        EXPECT_STREQ(c.sideText, Caption(row, 5));
        EXPECT_STREQ(c.symbol, Caption(row, 6));
        EXPECT_STREQ("3", Caption(row, 7));
        EXPECT_STREQ(c.nTradeType == 8 ? "0" : "12.500", Caption(row, 8));
        EXPECT_STREQ(Load(37277), Caption(row, 9));
        EXPECT_FALSE(row.GetItem(9)->IsEditable());
        EXPECT_STREQ(c.tifText, Caption(row, 10));
        EXPECT_STREQ("1", Caption(row, 11));
        EXPECT_STREQ("2", Caption(row, 12));
        EXPECT_STREQ("委託成功", Caption(row, 13));
        // The background follows the same side as the text, so a combination takes the second
        // leg's here too.
        EXPECT_EQ(GetColor(c.colour), Metrics(row, 3).clrBackground);
    }
}

TEST(StockQueryRows, HongKongQueryRowsPricesNumbersAndColours)
{
    // Price type 4 reads as a market price even when a price is set, as in the last case with 5.
    // Type 1 with no price reads as limit up, and 101.25 is written with three decimals.
    const struct
    {
        char side;
        double dPrice;
        int nPriceType;
        const char* price;
        int colour;
    } cases[] = {{'B', 0, 4, "市價", 39}, {'S', 0, 1, "漲停", 40}, {'S', 101.25, 0, "101.250", 40}, {'B', 5, 4, "市價", 39}};
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(4, c.side);
        pOrder->strSymbolID = "0005.HK";
        pOrder->dPrice = c.dPrice;
        pOrder->nPriceType = c.nPriceType;
        pOrder->strMarketName = "港股";
        pOrder->strCurrencyName = "港幣";
        pOrder->strRemark = "備註";
        pOrder->strReference = "REF9";
        pOrder->nVolume = 400;
        // Copied after the last field is set, so both row classes show the same data from separate
        // orders.
        COrder* pCopy = new COrder(*pOrder);
        CStockHKQueryRec row(0, NULL, pOrder, TRUE);
        // This class has 11 cells against 14, so after the shared price cell 7 the indexes differ:
        // the reference is in cell 9 and the status in cell 10.
        CStockHKQueryNextRec next(0, NULL, pCopy, TRUE);
        SCOPED_TRACE(c.price);
        ASSERT_EQ(14, row.GetItemCount());
        ASSERT_EQ(11, next.GetItemCount());
        EXPECT_STREQ(c.price, Caption(row, 7));
        EXPECT_STREQ(c.price, Caption(next, 7));
        EXPECT_TRUE(row.GetItem(7)->IsKindOf(RUNTIME_CLASS(CReportRecordItemPrice)));
        EXPECT_STREQ(c.side == 'B' ? "買進" : "賣出", Caption(row, 3));
        EXPECT_STREQ("港股", Caption(row, 4));
        // Hong Kong volumes stay in shares; they are not divided into lots as in the domestic row.
        EXPECT_STREQ("400", Caption(row, 6));
        EXPECT_STREQ("港幣", Caption(row, 8));
        EXPECT_STREQ("A0001", Caption(row, 11));
        EXPECT_STREQ("備註", Caption(row, 13));
        EXPECT_STREQ("REF9", Caption(next, 9));
        EXPECT_STREQ("委託成功", Caption(next, 10));
        EXPECT_EQ(GetColor(c.colour), Metrics(row, 3).clrBackground);
        EXPECT_EQ(GetColor(c.colour), Metrics(next, 5).clrBackground);
    }
}

TEST(StockQueryRows, HongKongNumberCellsAreDrawnRoundedThroughTheNumberText)
{
    // The value is changed after the row is built, so the checks cover what drawing makes of the
    // number and not the caption made by the constructor. Expected texts go through ConvertNumber,
    // which leaves the form of the digits to that function and tests the rounding: 12345.6 becomes
    // 12346.
    CStockHKQueryRec row(0, NULL, MakeOrder(4, 'B'), TRUE);
    // DYNAMIC_DOWNCAST gives NULL for another class, so the assertion below has to come before the
    // cell is used.
    CXTPReportRecordItemNumber* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, row.GetItem(6));
    ASSERT_NE(nullptr, pNumber);
    pNumber->SetValue(12345.6);
    EXPECT_STREQ(COrder::ConvertNumber("12346", -1), Metrics(row, 6).strText);
    pNumber->SetValue(2.4);
    EXPECT_STREQ("2", Metrics(row, 6).strText);
    // text cells keep their captions
    EXPECT_STREQ("A0001", Metrics(row, 11).strText);

    COrder* pHolding = MakeOrder(4, 'B');
    pHolding->nVolume = 7;
    CStockHoldingDealRecChk chk(0, NULL, pHolding);
    // A half is rounded up: 99.5 is drawn as 100.
    DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, chk.GetItem(5))->SetValue(99.5);
    EXPECT_STREQ(COrder::ConvertNumber("100", -1), Metrics(chk, 5).strText);
}

TEST(StockQueryRows, HongKongHoldingRowFigures)
{
    COrder* pOrder = MakeOrder(4, 'B');
    pOrder->strSymbolID = "0005.HK";
    pOrder->strMarketName = "港股";
    pOrder->strCurrencyName = "港幣";
    // The last figure is what is held now: 1000 from yesterday + 400 bought - 200 sold = 1,200.
    // The 600 and 300 still on order do not count towards it.
    pOrder->nHoldYesterday = 1000;
    pOrder->nTodayBuyOrders = 600;
    pOrder->nTodaySellOrders = 300;
    pOrder->nTodayBought = 400;
    pOrder->nTodaySold = 200;
    CStockHKHoldingRec row(NULL, pOrder);
    ASSERT_EQ(12, row.GetItemCount());
    EXPECT_TRUE(row.GetItem(0)->IsKindOf(RUNTIME_CLASS(COvtRecItemButtons)));
    EXPECT_STREQ("港股", Caption(row, 1));
    EXPECT_TRUE(row.GetItem(3)->IsKindOf(RUNTIME_CLASS(CReportRecordItemPriceRT)));
    const char* figures[] = {"1,000", "600", "300", "400", "200", "1,200"};
    // Cells 4 to 9 hold the six figures in the order of the array.
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(figures[i], Caption(row, 4 + i)) << i;
    EXPECT_STREQ("0.00", Caption(row, 10));
    EXPECT_STREQ("港幣", Caption(row, 11));
    EXPECT_EQ(GetColor(29), Metrics(row, 1).clrBackground);
}

TEST(StockQueryRows, HoldingRowsBackgroundsByOrderType)
{
    // Type 0 has a colour of its own, 1, 3 and 5 share one and 2, 4 and 6 another. Values outside
    // 0 to 6, tried with 7 and -1, fall back to colour 29.
    const struct
    {
        int nOrderType;
        int colour;
    } cases[] = {{0, 36}, {1, 37}, {3, 37}, {5, 37}, {2, 38}, {4, 38}, {6, 38}, {7, 29}, {-1, 29}};
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(0, 'S');
        pOrder->nOrderType = c.nOrderType;
        COrder* pCopy = new COrder(*pOrder);
        // The copy gets another deal kind, which shows that the background depends on the order
        // type and not on the kind.
        pCopy->nDealKind = 4;
        CStockHoldingDealRec row(0, NULL, pOrder);
        CStockHoldingDealRecChk chk(0, NULL, pCopy);
        EXPECT_EQ(GetColor(c.colour), Metrics(row, 3).clrBackground) << c.nOrderType;
        EXPECT_EQ(GetColor(c.colour), Metrics(chk, 3).clrBackground) << c.nOrderType;
    }
    // Without an order the function hands back the default index it was given; it returns an
    // index, not a colour.
    EXPECT_EQ(29, CStockHoldingDealRec::OrderTypeColorIndex(NULL, 29));
}

TEST(StockQueryRows, HoldingDealRowsHeldVolumesUnitsAndPriceChoices)
{
    // Trade type 0 counts in lots, so 5000 shares are held as 5; type 1 counts single shares, so
    // 300 stays 300. The number is padded to four places before the unit, hence the leading
    // blanks.
    const struct
    {
        int nTradeType, nVolume;
        const char* held;
        double lots;
    } cases[] = {{0, 5000, "   5 張", 5}, {1, 300, " 300 股", 300}};
    for (const auto& c : cases)
    {
        COrder* pOrder = MakeOrder(0, 'B');
        pOrder->nTradeType = c.nTradeType;
        pOrder->nVolume = c.nVolume;
        pOrder->dPrice = 590;
        pOrder->nPriceType = 1;
        CStockHoldingDealRec row(1, NULL, pOrder);
        ASSERT_EQ(8, row.GetItemCount());
        EXPECT_STREQ(Load(37153), Caption(row, 2));
        EXPECT_STREQ(c.held, Caption(row, 5));
        COvtRecItemComboSpin* pVol = DYNAMIC_DOWNCAST(COvtRecItemComboSpin, row.GetItem(6));
        ASSERT_NE(nullptr, pVol);
        EXPECT_EQ(c.lots, pVol->GetValue());
        EXPECT_EQ(2, pVol->GetDataKind());
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, row.GetItem(7));
        ASSERT_NE(nullptr, pPrice);
        EXPECT_TRUE(pPrice->IsExclusive());
        // The price type is carried into the cell even though the order also has a price of 590.
        EXPECT_EQ(1, pPrice->GetPriceType());
    }
    // The price choices are exclusive for deal kind 0 and not for kind 4. Kind 4 hides them when
    // nPriceChoice is 0 and shows them when it is 1.
    const struct
    {
        int nDealKind, nChoice;
        BOOL exclusive, hidden;
    } chk[] = {{0, 0, TRUE, FALSE}, {4, 0, FALSE, TRUE}, {4, 1, FALSE, FALSE}};
    for (const auto& c : chk)
    {
        COrder* pOrder = MakeOrder(c.nDealKind, 'S');
        pOrder->nVolume = 1500;
        pOrder->nPriceChoice = c.nChoice;
        pOrder->strCurrencyName = "USD";
        CStockHoldingDealRecChk row(0, NULL, pOrder);
        ASSERT_EQ(9, row.GetItemCount());
        EXPECT_STREQ("1500", Caption(row, 5));
        COvtRecItemComboSpinVol* pVol = DYNAMIC_DOWNCAST(COvtRecItemComboSpinVol, row.GetItem(6));
        ASSERT_NE(nullptr, pVol);
        // This class starts from the full 1500 shares, neither divided into lots nor given a unit.
        EXPECT_EQ(1500, pVol->GetFirstValue());
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, row.GetItem(7));
        ASSERT_NE(nullptr, pPrice);
        EXPECT_EQ(c.exclusive, pPrice->IsExclusive()) << c.nDealKind;
        EXPECT_EQ(c.hidden, pPrice->IsHideChoices()) << c.nDealKind << c.nChoice;
        EXPECT_STREQ("USD", Caption(row, 8));
    }
}

TEST(StockQueryRows, RowsWithoutAnOrderStayEmpty)
{
    CStockQueryRec a(1, NULL, NULL, TRUE);
    CFutOptQueryOrder b(1, NULL, NULL, TRUE);
    CStockHKQueryRec c(1, NULL, NULL, TRUE);
    CStockHKHoldingRec d(NULL, NULL);
    CStockHoldingDealRec e(1, NULL, NULL);
    // Counts cannot be negative, so a sum of 0 proves that each of the five rows is empty.
    EXPECT_EQ(0, a.GetItemCount() + b.GetItemCount() + c.GetItemCount() + d.GetItemCount() + e.GetItemCount());
    // The row has no check cell at this point, so IsChecked has to answer without one.
    EXPECT_FALSE(a.IsChecked());
}
