// The value texts, symbol colours, info-table texts and quote cells of real stock data objects:
// quote data in the feed provider's record form through the stock library's scripted feed.
#include "FieldCell.h"
#include "Lookups.h"
#include "StockFields.h"
#include "ValueFormat.h"

#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "HeaderRecords.h"
#include "QuoteTableTest.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "ovStock.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

const int kHeader2 = (int)sizeof(RTHeader2);

// Quote data travels from m_header as raw bytes into the feed and from there into m_stock. A
// change to m_header is therefore seen only after SetQuote and then UpdateQuote.
class StockForms : public CCellTest
{
protected:
    void SetUp() override
    {
        CCellTest::SetUp();
        // The parameters are global, so they start from defaults and are loaded from the test's
        // own folder. TearDown resets them so that nothing set here reaches the next test.
        GetSysParam() = CSysParam();
        GetSysParam().Load(m_folder.Path().c_str());
        ASSERT_TRUE(m_font.Create("Tahoma", 14, FALSE));

        CScriptedStockFeed::Symbol& s = m_feed.symbols["2330.TW"];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = kHeader2;
        memset(&m_header, 0, sizeof(m_header));
        // Prices are in hundredths, so the bid of 5990 is 59.90. The limits lie 10 % around the
        // previous close: 5900 * 1.1 = 6490 and 5900 * 0.9 = 5310.
        m_header.p.nPreClose = 5900;
        m_header.cState = 'T';
        m_header.nUpLimit = 6490;
        m_header.nDownLimit = 5310;
        m_header.nBestBid[0] = 5990;
        m_header.nLotSize = 1000;
        SetQuote();
        // The library now uses a feed that belongs to this fixture. It has to be in place before
        // the stock is set up and taken out again before the fixture is destroyed.
        ovStockSetFeed(&m_feed);
        m_attr = ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 2, kHeader2, {}, 0);
        ASSERT_TRUE(m_stock.Setup("2330.TW", 0, (void*)&m_attr, "app"));
        ASSERT_TRUE(m_stock.UpdateQuote());
    }
    void TearDown() override
    {
        // The info tables are shared by the class and not held by one stock, so they are freed
        // here to let the next test read its own.
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        GetSysParam() = CSysParam();
        CCellTest::TearDown();
    }
    void SetQuote()
    {
        // The feed gets a copy of the bytes, not a view of m_header.
        const BYTE* p = reinterpret_cast<const BYTE*>(&m_header);
        m_feed.quotes["2330.TW"] = std::vector<BYTE>(p, p + sizeof(m_header));
    }

    CTestFolder m_folder{"stockforms"};
    CScriptedStockFeed m_feed;
    RTHeader2 m_header;
    BaseAttr m_attr;
    CStockKey m_stock;
    CFontEntry m_font;
};

TEST_F(StockForms, VolumeTextsAndUnitsOfAStock)
{
    ASSERT_EQ(m_stock.GetField(128), 1000);
    // Type 1: the value times the lot size, shown back in the raw unit.
    CString text = "x";
    double shown = 0;
    FormatStockVolumeField(&m_stock, text, 5, 41, &shown);
    EXPECT_STREQ(text, "5000");
    EXPECT_EQ(shown, 5.0);
    // No stock: the text stays as it was.
    text = "kept";
    // The cast picks the overload for stock objects, which a bare NULL would not identify.
    FormatStockVolumeField((CStockKey*)NULL, text, 5, 41);
    EXPECT_STREQ(text, "kept");

    CString unit, expected;
    GetVolumeUnitText(&m_stock, unit);
    // The stock overloads are compared with the ones taking type 1 and 0 directly, so the test
    // does not fix the wording. The check for a non-empty text keeps two empty results from
    // passing.
    GetVolumeUnitText(1, 0, expected);
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_STREQ(unit, expected);
    GetAmountUnitText(&m_stock, 10000, unit);
    GetAmountUnitText(1, 0, 10000, expected);
    EXPECT_STREQ(unit, expected);
    // Without a stock the unit text is emptied, unlike the volume text above, which is left alone.
    // The value scale falls back to 1, which changes nothing when multiplied.
    GetVolumeUnitText((CStockKey*)NULL, unit);
    EXPECT_STREQ(unit, "");
    EXPECT_EQ(GetValueScale(&m_stock), 1000);
    EXPECT_EQ(GetValueScale((CStockKey*)NULL), 1);

    CString scale;
    FormatScaleValueBySymbol(&m_stock, 1234567, scale, 2000000, 0, 1000000);
    FormatScaleValueBySymbol(1, 0, 1234567, expected, 2000000, 0, 1000000);
    EXPECT_STREQ(scale, expected);
    FormatAmountScaleValue(&m_stock, 50, 100, 1000, scale);
    FormatAmountScaleValue(1, 0, 50, 100, 1000, expected);
    EXPECT_STREQ(scale, expected);
}

TEST_F(StockForms, InfoTableTexts)
{
    // The third field is the code. In table 8 the name is the first and fourth fields joined,
    // "Elec" + "tronics", with "Undefined" in place of an empty fourth field. In table 10 it is
    // the fourth field alone.
    m_feed.infoData[8] = "Elec,x,01,tronics\nBank,y,02\n";
    m_feed.infoData[10] = "a,b,X1,Text one\n";
    const struct
    {
        const char* code;
        int type;
        const char* text;
    } cases[] = {
        {"01", 8, "Electronics"}, {"02", 8, "BankUndefined"}, {"03", 8, ""},
        {"X1", 10, "Text one"},   {"X2", 10, ""},
        {"Z", 11, "Z"},  // no table 11: the code itself
        {"01", 5, "01"},  // not a code table
    };
    for (const auto& c : cases)
    {
        CString text;
        GetInfoDisplayName(text, c.code, c.type);
        EXPECT_STREQ(text, c.text) << c.code << "/" << c.type;
    }
    CString text;
    GetInfoDisplayNameEx(text, "01");
    EXPECT_STREQ(text, "Electronics");
    GetFirstInfoCode(text, 10);
    EXPECT_STREQ(text, "X1");
    // With no type given, the code comes from table 8, whose first row has 01.
    GetDefaultInfoCode(text);
    EXPECT_STREQ(text, "01");
    GetFirstInfoCode(text, 11);
    EXPECT_STREQ(text, "");
    GetFirstInfoCode(text, 6);
    EXPECT_STREQ(text, "");
    // GetInfoName returns the first code of a table, not a name, and an empty text for a type
    // without one.
    EXPECT_STREQ(GetInfoName(8), "01");
    EXPECT_STREQ(GetInfoName(10), "X1");
    EXPECT_STREQ(GetInfoName(11), "");
    EXPECT_STREQ(GetInfoName(6), "");
}

TEST_F(StockForms, SymbolColourAndNameOfARealSymbol)
{
    CSymbolTableMgr* pTable = m_mgr->GetSymbolTable();
    ASSERT_TRUE(pTable->SetSymbolCategory("2330.TW", 7));
    ASSERT_TRUE(pTable->SetSymbolTitle("2330.TW", "TSMC"));
    // The leading 9 is the number of colours that follow. They serve three styles of three
    // categories.
    GetSysParam().SetSymbolColor("9,1,2,3,4,5,6,7,8,9");
    ASSERT_TRUE(GetSysParam().Save());
    m_colors.LoadColorList2();
    m_colors.SetPresetIndex(1);

    // Before the category table arrives: the default colour, and the stored colours stay.
    EXPECT_EQ(GetSymbolColor("2330.TW", &m_colors), CellTestColor(24));
    EXPECT_EQ(m_colors.GetSymbolColors().GetSize(), 9);
    // Three categories: the second one in style 1 is stored entry 4.
    m_feed.infoData[6] = "5,a\n7,b\n9,c\n";
    // Category 7 is at position 1 of 5, 7, 9 and the style is 1, so the entry is 1 * 3 + 1 = 4,
    // counted from 0. The list 1 to 9 holds 5 there.
    EXPECT_EQ(GetSymbolColor("2330.TW", &m_colors), 5u);
    EXPECT_EQ(LookUpSymbolColor("2330.TW", &m_colors), 5u);
    // A symbol of category 0.
    EXPECT_EQ(GetSymbolColor("IDX.TW", &m_colors), CellTestColor(24));
    // Not entitled.
    EXPECT_EQ(GetSymbolColor("FOREIGN.XX", &m_colors), CellTestColor(25));

    CString name;
    // TRUE adds the code in brackets, cut before the market suffix: 2330.TW gives 2330.
    GetSymbolDisplayName(name, "2330.TW", TRUE);
    EXPECT_STREQ(name, "TSMC(2330)");
    GetSymbolDisplayName(name, "2330.TW", FALSE);
    EXPECT_STREQ(name, "TSMC");
    // A listed symbol whose name is not known: its code twice.
    GetSymbolDisplayName(name, "IDX.TW", TRUE);
    EXPECT_STREQ(name, "IDX(IDX)");
}

TEST_F(StockForms, CellsOfAStockDataObject)
{
    CString text;
    COLORREF cr = 0;
    int raw = 0;
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, NULL, NULL, &m_font, 0, 2, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_STREQ(text, "TSMC");
    // Field 17 is the best bid. raw receives the unscaled 5990, while the text has the decimal
    // point put in.
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, NULL, NULL, &m_font, 0, 17, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_EQ(raw, 5990);
    EXPECT_STREQ(text, "59.90");
    EXPECT_EQ(cr, CellTestColor(28));  // above the reference price

    // The bid at the up limit lies on the limit background.
    m_header.nBestBid[0] = m_header.nUpLimit;
    SetQuote();
    ASSERT_TRUE(m_stock.UpdateQuote());
    CDibCanvas c(100, 20);
    FieldCellPlace place;
    place.rcCell = place.rcColumn = CRect(0, 0, 100, 20);
    DrawFieldCell(&m_wnd, c.DC(), &m_colors, 17, 0, &m_stock, NULL, place, &m_font, text, NULL, NULL, FALSE, FALSE,
                  FALSE);
    EXPECT_STREQ(text, "64.90");
    // Asking for more than 20 pixels of the limit colour on the 100 by 20 canvas looks for a
    // filled background and not a few stray dots.
    EXPECT_GT(c.Count(CellTestColor(31)), 20);

    // No stock: "--" and nothing but that.
    GetFieldCellText(&m_wnd, NULL, 200, (CStockKey*)NULL, NULL, NULL, &m_font, 0, 17, text, cr, raw, &m_colors, FALSE,
                     FALSE);
    EXPECT_STREQ(text, "--");
}

} // namespace
