// The quote row model: cell formatting by field, change rules of an update, extremes, widths.
#include "ColumnTitle.h"
#include "FakeQuoteStock.h"
#include "QuoteRowModel.h"
#include "QuoteTableTest.h"
#include "TestFolder.h"
#include "TickBARowList.h"
#include "ValueFormat.h"
#include "ovTitle.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Checks the quote row model against fake stocks: the text and value of a cell by field number,
// the marks an update leaves, and the extremes and longest texts that follow from it. The first
// fixture formats single cells through a lone row. The second builds a whole model on top of it,
// so its tests change a fake stock, pass it to UpdateRow and read the cells back. The ratio fields
// also read the related symbols and their map, which a test has to fill before it formats or
// builds.
const INT32 kNone = QUOTECELL_NOVALUE;

// An index array of list indexes.
class Indexes : public CDWordArray
{
public:
    Indexes(std::initializer_list<int> list)
    {
        for (int n : list)
            Add((DWORD)n);
    }
};

class QuoteRowModelTest : public CQuoteTableTest
{
protected:
    // Formats one cell of the stock with the test's related symbols.
    CQuoteCell Format(const CFakeQuoteStock* pStock, int nField, const CStringArray* pRelated = NULL)
    {
        CQuoteRow row;
        // A row without related IDs is a valid input; the ratio fields 159 and 160 then show "--".
        if (pRelated != NULL)
            row.m_arrRelated.Copy(*pRelated);
        CQuoteRelated related;
        related.pList = &m_related;
        related.pMap = &m_relatedMap;
        CQuoteCell cell;
        // The 7 is an arbitrary change time that FormatterRulesByField expects to find unaltered
        // in the cell.
        row.FormatCell(pStock, nField, cell, 7, related);
        return cell;
    }
    // Builds the expected text with FormatVolumeField from the stock's own type, price field 13
    // and lot size, so a case states which field's volume form applies without spelling out the
    // digits.
    static CString Volume(const CFakeQuoteStock& s, double dValue, int nField)
    {
        CString str;
        // A missing or zero lot size counts as 1.
        int nLot = s.GetField(128);
        FormatVolumeField(s.GetSymbolID(), s.GetSymbolType(), s.GetSubType(), str, dValue, nField, s.GetField(13),
                          nLot == kNone || nLot == 0 ? 1 : nLot);
        return str;
    }
    // Two related symbols A and B (total volumes 1000 and 3000, lot size of B 1000).
    void SetUpRelated()
    {
        // The lot sizes differ, so the type-16 ratio shows whose is used: B's 1000 gives 8e6 /
        // (4000 x 1000) x 1e6 = 2000000, while A's 500 would give 4000000.
        m_a.Set(52, 1000).Set(128, 500);
        m_b.Set(52, 3000).Set(128, 1000);
        m_related.m_stocks = {&m_a, &m_b};
        // The map stores an index into m_related.m_stocks in the pointer itself; it is never an
        // address to follow.
        m_relatedMap.SetAt("A", (void*)0);
        m_relatedMap.SetAt("B", (void*)1);
    }

    // Declared before m_related, whose list points at them, so they are destroyed after it.
    CFakeQuoteStock m_a{"A"}, m_b{"B"};
    CFakeSource m_related;
    CMapStringToPtr m_relatedMap;
};
} // namespace

TEST_F(QuoteRowModelTest, FormatterRulesByField)
{
    struct Case
    {
        const char* pszName;
        int nType, nSubType;
        std::function<void(CFakeQuoteStock&)> setup;
        int nField;
        // A function rather than a string, because the volume forms depend on the stock as setup
        // has left it.
        std::function<CString(const CFakeQuoteStock&)> text;
        INT32 nValue;
        // The field the cell says it shows. It differs from nField for 101 and 102, which record
        // 22 and 32, the fields they take their data from.
        int nRecordedField;
    };
    // Field 80 has the most conditions: field 47 must hold a time other than 0, and type 18 and
    // sub-type 2 of type 15 show nothing even with one. The cell is then empty with no value,
    // unlike the "--" of a field that merely lacks data.
    const Case cases[] = {
        {"101 shows field 22 in its volume form", 1, 0, [](CFakeQuoteStock& s) { s.Set(22, 123456).Set(128, 1000); },
         101, [](const CFakeQuoteStock& s) { return Volume(s, 123456, 22); }, 123456, 22},
        {"102 shows field 32", 1, 0, [](CFakeQuoteStock& s) { s.Set(32, 2500); }, 102,
         [](const CFakeQuoteStock& s) { return Volume(s, 2500, 32); }, 2500, 32},
        {"101 without a value keeps the field's text", 1, 0, [](CFakeQuoteStock&) {}, 101,
         [](const CFakeQuoteStock&) { return CString("--"); }, kNone, 22},
        {"72 of a type-2 symbol in its volume form", 2, 0, [](CFakeQuoteStock& s) { s.Set(72, 987654321); }, 72,
         [](const CFakeQuoteStock& s) { return Volume(s, 987654321, 72); }, 987654321, 72},
        {"74 of a type-16 symbol in its volume form", 16, 0, [](CFakeQuoteStock& s) { s.Set(74, 45678); }, 74,
         [](const CFakeQuoteStock& s) { return Volume(s, 45678, 74); }, 45678, 74},
        {"72 of a type-1 symbol as the field's text", 1, 0, [](CFakeQuoteStock& s) { s.Set(72, 987654321); }, 72,
         [](const CFakeQuoteStock&) { return CString("987654321"); }, 987654321, 72},
        {"80 with a trade time", 1, 0, [](CFakeQuoteStock& s) { s.Set(47, 33000).Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString("0.12"); }, 12, 80},
        {"80 before the first trade", 1, 0, [](CFakeQuoteStock& s) { s.Set(47, 0).Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString(); }, kNone, 80},
        {"80 without a time", 1, 0, [](CFakeQuoteStock& s) { s.Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString(); }, kNone, 80},
        {"80 of type 15 sub-type 2", 15, 2, [](CFakeQuoteStock& s) { s.Set(47, 33000).Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString(); }, kNone, 80},
        {"80 of type 15 sub-type 1", 15, 1, [](CFakeQuoteStock& s) { s.Set(47, 33000).Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString("0.12"); }, 12, 80},
        {"80 of type 18", 18, 0, [](CFakeQuoteStock& s) { s.Set(47, 33000).Set(80, 12, "0.12"); }, 80,
         [](const CFakeQuoteStock&) { return CString(); }, kNone, 80},
        {"158 of type 2 in the volume form of field 52", 2, 0,
         [](CFakeQuoteStock& s) {
             s.m_bHasStockValue = TRUE;
             // The expected 123456789 shows that the fraction is cut off; rounding .75 would give
             // 123456790.
             s.m_dStockValue = 123456789.75;
         },
         158, [](const CFakeQuoteStock& s) { return Volume(s, 123456789, 52); }, 0, 158},
        {"158 of type 1 in the short form", 1, 0,
         [](CFakeQuoteStock& s) {
             s.m_bHasStockValue = TRUE;
             // For field 158 the cell's value only tells presence: 0 when there is a stock value,
             // kNone when there is none. The amount itself appears in the text alone.
             s.m_dStockValue = 12345678;
         },
         158, [](const CFakeQuoteStock&) { return CString("12.35M"); }, 0, 158},
        {"158 without a value", 1, 0, [](CFakeQuoteStock&) {}, 158,
         [](const CFakeQuoteStock&) { return CString("--"); }, kNone, 158},
        {"an empty name shows the ID", 1, 0, [](CFakeQuoteStock& s) { s.SetText(2, "").SetText(1, "2330.TW"); }, 2,
         [](const CFakeQuoteStock&) { return CString("2330.TW"); }, kNone, 2},
        {"a name", 1, 0, [](CFakeQuoteStock& s) { s.SetText(2, "TSMC").SetText(1, "2330.TW"); }, 2,
         [](const CFakeQuoteStock&) { return CString("TSMC"); }, kNone, 2},
        {"161 shows field 79 without the percent", 1, 0, [](CFakeQuoteStock& s) { s.Set(79, 250, "2.50"); }, 161,
         [](const CFakeQuoteStock&) { return CString("2.50"); }, 250, 161},
        {"81 the currency when entitled", 1, 0, [](CFakeQuoteStock& s) { s.m_strCurrency = "TWD"; }, 81,
         [](const CFakeQuoteStock&) { return CString("TWD"); }, 0, 81},
    };
    for (const Case& c : cases)
    {
        CFakeQuoteStock stock("2330.TW", c.nType, c.nSubType);
        c.setup(stock);
        const CQuoteCell cell = Format(&stock, c.nField);
        const CString strExpected = c.text(stock);
        EXPECT_EQ(strExpected, cell.m_strText) << c.pszName;
        EXPECT_EQ(c.nValue, cell.m_nValue) << c.pszName;
        EXPECT_EQ(c.nRecordedField, cell.m_nField) << c.pszName;
        EXPECT_EQ(7, cell.m_nChangeTime) << c.pszName;
        // Formatting by itself never marks a cell in these cases; the marks are checked with
        // UpdateRow further down.
        EXPECT_FALSE(cell.m_bChanged) << c.pszName;
    }
}

// Backs up the cases that use the Volume helper: if FormatVolumeField returned the plain number,
// they would also pass for a cell that never applied a volume form.
TEST_F(QuoteRowModelTest, VolumeFormsAreNotTheRawText)
{
    // The rules above really replace the text: a big depth size is shortened.
    CFakeQuoteStock stock("2330.TW", 1, 0);
    stock.Set(22, 123456).Set(128, 1000);
    EXPECT_NE(CString("123456"), Format(&stock, 101).m_strText);
    EXPECT_NE(CString("--"), Format(&stock, 101).m_strText);
}

TEST_F(QuoteRowModelTest, ChangeTextsAskForTheirSignAndPercentForms)
{
    CFakeQuoteStock stock("2330.TW");
    stock.Set(78, 50, "+0.50").Set(79, 250, "2.50%");
    EXPECT_EQ(CString("+0.50"), Format(&stock, 78).m_strText);
    // The fake keeps only the option of the latest request, so it has to be read before the next
    // Format call: 1 for field 78, 2 for field 79.
    EXPECT_EQ(1, stock.m_nLastOption);
    EXPECT_EQ(CString("2.50%"), Format(&stock, 79).m_strText);
    EXPECT_EQ(2, stock.m_nLastOption);
}

TEST_F(QuoteRowModelTest, EntitlementFieldsOfASymbolWithoutEntitlement)
{
    CFakeQuoteStock stock("FOREIGN.XX");
    stock.m_strCurrency = "USD";
    // The data is present, so the blanks below come from the missing entitlement. Field 129 then
    // shows "--", while 81 and 134 show an empty text.
    stock.Set(129, 5, "cap").Set(134, 1, "profit");
    CQuoteCell cell = Format(&stock, 81);
    EXPECT_EQ(CString(), cell.m_strText);
    EXPECT_EQ(kNone, cell.m_nValue);
    cell = Format(&stock, 129);
    EXPECT_EQ(CString("--"), cell.m_strText);
    EXPECT_EQ(kNone, cell.m_nValue);
    cell = Format(&stock, 134);
    EXPECT_EQ(CString(), cell.m_strText);
    EXPECT_EQ(kNone, cell.m_nValue);
    CFakeQuoteStock entitled("2330.TW");
    entitled.Set(129, 5, "cap").SetText(135, "");
    EXPECT_EQ(CString("cap"), Format(&entitled, 129).m_strText);
    EXPECT_EQ(5, Format(&entitled, 129).m_nValue);
    EXPECT_EQ(kNone, Format(&entitled, 135).m_nValue); // an empty text has no value
}

TEST_F(QuoteRowModelTest, ACellWithoutAStockObject)
{
    // Without a stock object the value is -1, where a stock that merely lacks the field gives
    // kNone. State and field numbers are -1 as well.
    const CQuoteCell cell = Format(NULL, 48);
    EXPECT_EQ(-1, cell.m_nValue);
    EXPECT_EQ(-1, cell.m_nField);
    EXPECT_EQ(CString("--"), cell.m_strText);
    EXPECT_EQ(-1, cell.m_nState);
    EXPECT_EQ(-1, cell.m_nField5);
}

TEST_F(QuoteRowModelTest, StockValueRatio)
{
    SetUpRelated();
    CStringArray both;
    both.Add("A");
    both.Add("B");
    // With S = 1000 + 3000, the ordinary case is 8e6 / (4000 x 10000) x 1e6 = 200000. Type 3
    // leaves out the 10000: 8e3 / 4000 x 1e6 = 2000000. The same rule turns 8e9 into 2e12, which
    // no INT32 can hold, so that cell has no value.
    struct
    {
        const char* pszName;
        int nType;
        double dValue;
        std::vector<CString> related;
        // The text is nValue divided by 10000 with four decimals: 200000 reads "20.0000".
        const char* pszText;
        INT32 nValue;
    } cases[] = {
        // v / (S x 10000) x 1e6 with S = 4000
        {"ordinary type", 1, 8e6, {"A", "B"}, "20.0000", 200000},
        {"type 3 divides by S", 3, 8e3, {"A", "B"}, "200.0000", 2000000},
        {"type 16 by S times the last lot size", 16, 8e6, {"A", "B"}, "200.0000", 2000000},
        {"one symbol not in the map", 1, 8e6, {"A", "C"}, "--", kNone},
        {"no related symbols", 1, 8e6, {}, "--", kNone},
        {"no value", 1, 0, {"A", "B"}, "--", kNone},
        {"a ratio beyond 32 bits has none", 3, 8e9, {"A", "B"}, "--", kNone},
    };
    for (const auto& c : cases)
    {
        CFakeQuoteStock stock("2330.TW", c.nType);
        stock.m_bHasStockValue = c.dValue > 0;
        stock.m_dStockValue = c.dValue;
        CStringArray arr;
        for (const CString& s : c.related)
            arr.Add(s);
        // Both ratio fields must agree in text and value.
        for (int nField : {159, 160})
        {
            const CQuoteCell cell = Format(&stock, nField, &arr);
            EXPECT_EQ(CString(c.pszText), cell.m_strText) << c.pszName;
            EXPECT_EQ(c.nValue, cell.m_nValue) << c.pszName;
        }
    }
    // Nothing traded in the related symbols; an index beyond the related list.
    CFakeQuoteStock stock("2330.TW");
    stock.m_bHasStockValue = TRUE;
    stock.m_dStockValue = 8e6;
    // A volume of 0 and a missing one leave S without anything to divide by, so the cell has to
    // fall back to "--".
    m_a.Set(52, 0);
    m_b.Set(52, kNone);
    EXPECT_EQ(CString("--"), Format(&stock, 160, &both).m_strText);
    // A alone would now give S = 1000. The "--" shows that no ratio is made from part of the
    // symbols when B's index 5 points past the two-entry list.
    m_a.Set(52, 1000);
    m_relatedMap.SetAt("B", (void*)5);
    EXPECT_EQ(CString("--"), Format(&stock, 160, &both).m_strText);
}

namespace
{
// A model of three symbols (list indexes 4, 7, 9) over price, bid, ask and total volume.
class QuoteRowUpdateTest : public QuoteRowModelTest
{
protected:
    void SetUp() override
    {
        QuoteRowModelTest::SetUp();
        // Ten stocks, so that a stock's position in m_owned is also its list index.
        for (int i = 0; i < 10; ++i)
            m_owned.emplace_back(new CFakeQuoteStock("2330.TW"));
        for (auto& p : m_owned)
            m_source.m_stocks.push_back(p.get());
        // The source answers no object for index 9, though m_owned[9] still exists and Fill keeps
        // writing to it. Row 2 of the model therefore stands for a symbol without a stock.
        m_source.m_stocks[9] = NULL;
        Fill();
    }
    // Every symbol at the same quote, the model built anew.
    void Fill()
    {
        for (auto& p : m_owned)
        {
            p->Set(48, 5000, "50.00").Set(49, 4990, "49.90").Set(50, 5010, "50.10").Set(52, 1200);
            // Fields 5 and 12 are not columns, yet a change in them can mark price, bid and ask
            // cells. They are put back to known values so that setting 5 to 1 or 12 to 2 counts as
            // a change.
            p->Set(12, 1).Set(5, 0);
            p->SetText(1, "2330.TW").SetText(2, "TSMC");
        }
        // Rows follow the order of the indexes: row 0 is list index 4, row 1 is 7 and row 2 is 9.
        m_model.BuildFromFields(&m_source, kFields, 5, Indexes{4, 7, 9});
    }
    static const int kFields[5];
    std::vector<std::unique_ptr<CFakeQuoteStock>> m_owned;
    CFakeSource m_source;
    CQuoteRowModel m_model;
};
// The position in this array is the cell's position in a row: cell 1 is field 48 and cell 4 is
// field 52, which QuietFieldsAndChangeTimes relies on.
const int QuoteRowUpdateTest::kFields[5] = {1, 48, 49, 50, 52};
} // namespace

TEST_F(QuoteRowUpdateTest, BuildMakesOneRowPerIndexWithFormattedCells)
{
    EXPECT_EQ(3, m_model.GetRowCount());
    EXPECT_EQ(0, m_source.m_nRefs); // held only during the build
    CString str;
    EXPECT_EQ(5000, m_model.GetCellText(7, 48, str));
    EXPECT_EQ(CString("50.00"), str);
    // GetCellTextAt takes a row position, GetCellText a list index: row 0 here is list index 4.
    EXPECT_EQ(4990, m_model.GetCellTextAt(0, 49, str));
    EXPECT_EQ(7, m_model.GetListIndex(1));
    EXPECT_EQ(-1, m_model.GetListIndex(3));
    // Without a stock object: "--" cells of value -1.
    EXPECT_EQ(-1, m_model.GetCellText(9, 48, str));
    EXPECT_EQ(CString("--"), str);
    // Rows and fields not in the model leave the text alone.
    str = "kept";
    EXPECT_EQ(kNone, m_model.GetCellText(5, 48, str));
    EXPECT_EQ(kNone, m_model.GetCellText(4, 79, str));
    EXPECT_EQ(kNone, m_model.GetCellTextAt(3, 48, str));
    EXPECT_EQ(CString("kept"), str);
    // Unknown rows and fields answer kNone, not FALSE, so callers can tell "no such cell" from
    // "unchanged".
    EXPECT_EQ(kNone, m_model.IsCellChanged(5, 48));
    EXPECT_EQ(kNone, m_model.GetShowChange(4, 79));
    EXPECT_TRUE(m_model.FindRow(5) == NULL);
    EXPECT_EQ(0, m_model.IsCellChanged(4, 48));
}

TEST_F(QuoteRowUpdateTest, ChangeRules)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CFakeQuoteStock&)> change;
        BOOL bNewTrade;
        int nField;
        BOOL bChanged;
    };
    // A different value marks a cell. An equal one is still marked for field 48 after a new trade
    // or a change of field 5, and for fields 49 and 50 after a change of field 12. Field 52
    // follows neither rule.
    const Case cases[] = {
        {"a new trade at the same price", [](CFakeQuoteStock&) {}, TRUE, 48, TRUE},
        {"the same price without a new trade", [](CFakeQuoteStock&) {}, FALSE, 48, FALSE},
        {"the same price after a field-5 change", [](CFakeQuoteStock& s) { s.Set(5, 1); }, FALSE, 48, TRUE},
        {"a new price", [](CFakeQuoteStock& s) { s.Set(48, 5010, "50.10"); }, FALSE, 48, TRUE},
        {"the same bid after a field-12 change", [](CFakeQuoteStock& s) { s.Set(12, 2); }, FALSE, 49, TRUE},
        {"the same ask after a field-12 change", [](CFakeQuoteStock& s) { s.Set(12, 2); }, FALSE, 50, TRUE},
        {"the same bid, the same field 12", [](CFakeQuoteStock&) {}, TRUE, 49, FALSE},
        {"the bid after a field-5 change", [](CFakeQuoteStock& s) { s.Set(5, 1); }, FALSE, 49, FALSE},
        {"the total volume after a field-12 change", [](CFakeQuoteStock& s) { s.Set(12, 2); }, TRUE, 52, FALSE},
    };
    for (const Case& c : cases)
    {
        // Rebuilding removes the marks and the altered fields of the previous case, which would
        // otherwise decide this one.
        Fill();
        CFakeQuoteStock& stock = *m_owned[4];
        c.change(stock);
        const BOOL bAny = m_model.UpdateRow(&stock, 4, NULL, c.bNewTrade);
        EXPECT_EQ(c.bChanged, m_model.IsCellChanged(4, c.nField)) << c.pszName;
        // bAny speaks for the whole row, so it proves nothing about an unchanged field: the case
        // with the same bid passes a new trade, which marks the price cell of that row.
        if (c.bChanged)
        {
            EXPECT_TRUE(bAny) << c.pszName;
            EXPECT_EQ(TRUE, m_model.GetShowChange(4, c.nField)) << c.pszName;
        }
        EXPECT_EQ(0, m_model.IsCellChanged(7, c.nField)) << c.pszName; // other rows untouched
    }
}

TEST_F(QuoteRowUpdateTest, AFirstValueAfterNoDataIsNotHighlighted)
{
    CFakeQuoteStock& stock = *m_owned[7];
    // Erasing the entries makes the fake answer "no value"; setting them to 0 would still be a
    // value. The model already holds 5000 from Fill, so it must be built again to start from "--".
    stock.m_values.erase(52);
    stock.m_texts.erase(52);
    stock.m_values.erase(48);
    stock.m_texts.erase(48);
    m_model.BuildFromFields(&m_source, kFields, 5, Indexes{4, 7, 9});
    CString str;
    m_model.GetCellText(7, 48, str);
    ASSERT_EQ(CString("--"), str);
    stock.Set(48, 5000, "50.00");
    EXPECT_TRUE(m_model.UpdateRow(&stock, 7, NULL, FALSE));
    // The two marks part here: the cell did change, but going from "--" to a first price is not
    // shown as a price movement.
    EXPECT_EQ(TRUE, m_model.IsCellChanged(7, 48));
    EXPECT_EQ(FALSE, m_model.GetShowChange(7, 48));
    // The next change is highlighted.
    stock.Set(48, 5010, "50.10");
    EXPECT_TRUE(m_model.UpdateRow(&stock, 7, NULL, FALSE));
    EXPECT_EQ(TRUE, m_model.GetShowChange(7, 48));
}

TEST_F(QuoteRowUpdateTest, QuietFieldsAndChangeTimes)
{
    CFakeQuoteStock& stock = *m_owned[4];
    stock.SetText(1, "2330A.TW").Set(52, 1300);
    EXPECT_TRUE(m_model.UpdateRow(&stock, 4, NULL, FALSE));
    EXPECT_EQ(TRUE, m_model.IsCellChanged(4, 1));
    EXPECT_EQ(FALSE, m_model.GetShowChange(4, 1)); // the ID never flashes
    const CQuoteRow* pRow = m_model.FindRow(4);
    ASSERT_TRUE(pRow != NULL);
    // Cell 4 is field 52, which went from 1200 to 1300 and got a time. Cell 1 is the price, which
    // still has the 0 of the build.
    EXPECT_NE(0, pRow->m_cells[4].m_nChangeTime);
    EXPECT_EQ(0, pRow->m_cells[1].m_nChangeTime); // unchanged cells keep theirs
    m_model.SetRowChanged(4, FALSE);
    EXPECT_EQ(FALSE, m_model.IsCellChanged(4, 52));
    // The cells already hold the new ID and 1300, so the same stock without a new trade changes
    // nothing.
    EXPECT_FALSE(m_model.UpdateRow(&stock, 4, NULL, FALSE));
    EXPECT_FALSE(m_model.UpdateRow(&stock, 5, NULL, TRUE)); // not a row of the model
}

TEST_F(QuoteRowUpdateTest, TheWidthCacheKeepsTheLongestText)
{
    CTickBARowList cache;
    cache.Reset();
    EXPECT_TRUE(cache.IsRelayout());
    EXPECT_FALSE(cache.IsWider());
    CFakeQuoteStock& stock = *m_owned[4];
    // "100.00" is one character longer than the "50.00" of the build, so it replaces the cached
    // text and raises the wider flag.
    stock.Set(48, 10000, "100.00");
    m_model.UpdateRow(&stock, 4, &cache, FALSE);
    CString str;
    ASSERT_TRUE(cache.Lookup(48, str));
    EXPECT_EQ(CString("100.00"), str);
    EXPECT_TRUE(cache.IsWider());
    // Cleared by hand, since a flag left over from "100.00" would hide whether the shorter "99.00"
    // raises it again.
    cache.SetWider(FALSE);
    stock.Set(48, 9900, "99.00");
    m_model.UpdateRow(&stock, 4, &cache, FALSE);
    ASSERT_TRUE(cache.Lookup(48, str));
    EXPECT_EQ(CString("100.00"), str);
    EXPECT_FALSE(cache.IsWider());
    // Reset forgets the texts as well, so narrower columns become possible again.
    cache.Reset();
    EXPECT_FALSE(cache.Lookup(48, str));
}

TEST_F(QuoteRowUpdateTest, ResetKeepsIdentifyingTexts)
{
    const int fields[] = {1, 2, 81, 129, 134, 135, 48, 52};
    CFakeQuoteStock& stock = *m_owned[4];
    stock.m_strCurrency = "TWD";
    stock.Set(129, 1, "cap").Set(134, 1, "profit").Set(135, 1, "company");
    m_model.BuildFromFields(&m_source, fields, 8, Indexes{4});
    m_model.ResetValues();
    // The first six fields describe the symbol and survive ResetValues; the price and the volume
    // fall back to "--" and lose their value.
    const char* expected[] = {"2330.TW", "TSMC", "TWD", "cap", "profit", "company", "--", "--"};
    for (int i = 0; i < 8; ++i)
    {
        CString str;
        m_model.GetCellText(4, fields[i], str);
        EXPECT_EQ(CString(expected[i]), str) << fields[i];
    }
    CString str;
    EXPECT_EQ(kNone, m_model.GetCellText(4, 48, str));
}

TEST_F(QuoteRowUpdateTest, ChangeExtremes)
{
    const int fields[] = {48, 161};
    // The changes are set in field 79, since column 161 takes its value from there.
    m_owned[4]->Set(79, 250);
    m_owned[7]->Set(79, -310);
    m_model.BuildFromFields(&m_source, fields, 2, Indexes{4, 7, 9});
    m_model.ComputeChangeExtremes();
    EXPECT_EQ(250, m_model.m_nChangeMax);
    EXPECT_EQ(-310, m_model.m_nChangeMin);
    m_owned[4]->Set(79, 400);
    // The update raises the maximum from 250 to 400 by itself, with no second pass over all rows.
    m_model.UpdateRow(m_owned[4].get(), 4, NULL, FALSE);
    EXPECT_EQ(400, m_model.m_nChangeMax);
    CFakeQuoteStock none("2330.TW");
    EXPECT_FALSE(m_model.UpdateChangeExtremes(&none));
    none.Set(79, 100);
    // The answer is TRUE only when an extreme moves: no value and 100, which lies within -310 to
    // 400, leave both alone, while -500 lowers the minimum.
    EXPECT_FALSE(m_model.UpdateChangeExtremes(&none));
    none.Set(79, -500);
    EXPECT_TRUE(m_model.UpdateChangeExtremes(&none));
    EXPECT_EQ(-500, m_model.m_nChangeMin);
}

TEST_F(QuoteRowUpdateTest, ValueRatioMaximumFollowsTheRows)
{
    SetUpRelated();
    const int fields[] = {160};
    CFakeQuoteStock& stock = *m_owned[4];
    stock.m_related = {"A", "B"};
    stock.m_bHasStockValue = TRUE;
    stock.m_dStockValue = 8e6;
    // The source and the map must be set before the build, which formats field 160 and looks up A
    // and B through them.
    m_model.SetRelatedSource(&m_related);
    m_model.SetRelatedMap(&m_relatedMap);
    // Index 7 has no stock value and so no ratio; it must not disturb the maximum taken from index
    // 4.
    m_model.BuildFromFields(&m_source, fields, 1, Indexes{4, 7});
    CStringArray ids;
    m_model.GetRelatedIds(0, ids);
    ASSERT_EQ(2, ids.GetSize());
    m_model.ComputeValueRatioExtremes();
    EXPECT_EQ(200000, m_model.m_nRatioMax);
    // Twice the stock value over the same S gives 16e6 / (4000 x 10000) x 1e6 = 400000, and
    // UpdateRow carries it into the maximum.
    stock.m_dStockValue = 16e6;
    EXPECT_TRUE(m_model.UpdateRow(&stock, 4, NULL, FALSE));
    EXPECT_EQ(400000, m_model.m_nRatioMax);
}

TEST_F(QuoteRowModelTest, BuildTakesEachFieldOfTheColumnSetOnce)
{
    CTestFolder folder("quoterows");
    // Commas part the columns and slashes the lines within one: 1, then 2 over 48, 101 over 49,
    // and 48. Field 48 therefore occurs on both lines but gets a single cell.
    ASSERT_TRUE(folder.Write("Title.ini", "[Titles]\r\n1=T1;Quote;5;1,2/48,101/49,48\r\n[Default]\r\nID=T1\r\n"));
    COVTitleMgr mgr;
    ASSERT_TRUE(mgr.Init(folder.Path().c_str()));
    CColumnTitle title(&mgr);
    ASSERT_TRUE(title.SelectByID("T1"));
    CFakeQuoteStock stock("2330.TW");
    stock.Set(48, 5000, "50.00").Set(22, 10);
    CFakeSource source;
    source.m_stocks = {&stock};
    CQuoteRowModel model;
    model.Build(&source, &title, Indexes{0});
    // Line 0: 1, 2, 101, 48; line 1 adds 49.
    EXPECT_EQ(5, model.GetFieldCount());
    const int order[] = {1, 2, 101, 48, 49};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, model.GetCellIndex(order[i])) << order[i];
    CString str;
    EXPECT_EQ(10, model.GetCellText(0, 101, str)); // shows field 22
    // Showing field 22 through column 101 does not make 22 a column; cells are found by the field
    // number of the column set.
    EXPECT_EQ(-1, model.GetCellIndex(22));
}
