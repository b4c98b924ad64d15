// The colour rule of quote values: fields against the reference and limit prices, the change
// colour and the user's field colours.
#include "FieldColor.h"

#include "CellTestScheme.h"
#include "FakeStockFields.h"
#include "QuoteTableTest.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "ovTitle.h"

#include <gtest/gtest.h>

namespace {

class FieldColor : public CCellTest
{
protected:
    void SetUp() override
    {
        CCellTest::SetUp();
        m_stock.Set(6, 1000).Set(10, 1100).Set(11, 900).Set(48, 1020).Set(82, 1000).Set(78, 20);
    }
    void TearDown() override
    {
        GetSysParam() = CSysParam();
        CCellTest::TearDown();
    }
    COLORREF Color(int nField, int nValue, BOOL bUse = FALSE)
    {
        return GetQuoteFieldColor(&m_wnd, NULL, &m_colors, &m_stock, nField, nValue, bUse);
    }

    CFakeStockFields m_stock;
};

TEST_F(FieldColor, FieldsAgainstTheReferenceAndLimits)
{
    const int M = OVSTOCK_NOVALUE;
    const struct
    {
        int field, value, entry;
    } cases[] = {
        {6, 1020, 21},   // the reference price itself
        {48, 1020, 28},  {48, 980, 29},  {48, 1000, 21}, {48, 0, 21},
        {49, 1100, 347},  // at the up limit: the limit text colour
        {49, 900, 348},
        {14, 5, 29},     {42, 5, 29},    {15, 5, 28},    {41, 5, 28},
        {78, 5, 28},     {78, -5, 29},   {78, 0, 21},    {78, M, 21},    {163, 3, 28},
        {79, 0, 28},      // the change colour of the symbol (field 78 is 20)
        {103, 1020, 28}, {103, 980, 29}, {104, 1000, 21}, {103, M, 21},
        {117, 5, 28},    {118, 5, 29},   {119, 5, 21},   {117, 0, 21},
        {130, -3, 28},   {130, 3, 21},   {130, M, 21},
        {2, 5, 21},      {80, 5, 21},    {200, 5, 21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color(c.field, c.value), CellTestColor(c.entry)) << c.field << " " << c.value;
}

TEST_F(FieldColor, Field51ByTypeAndClassText)
{
    const struct
    {
        int type;
        int openRef;
        const char* classText;
        int entry;
    } cases[] = {
        {2, 1000, "", 28}, {3, 1050, "", 29}, {11, 1020, "", 21},
        {1, 0, "0", 21},   {1, 0, "1", 29},   {1, 0, "2", 28},   {1, 0, "7", 21},
    };
    for (const auto& c : cases)
    {
        m_stock.m_nType = c.type;
        m_stock.Set(82, c.openRef).SetText(53, c.classText);
        EXPECT_EQ(Color(51, 1), CellTestColor(c.entry)) << c.type << " " << c.classText;
    }
    // Symbol type 10 has no bid/ask volume colours.
    m_stock.m_nType = 10;
    EXPECT_EQ(Color(117, 5), CellTestColor(21));
}

TEST_F(FieldColor, ScreenModeTwoWithTheModeFlag)
{
    CellTestScreenMode() = 2;
    // Without the flag the limits keep their limit text colours.
    EXPECT_EQ(Color(49, 1100), CellTestColor(347));
    // With it (no stored field colours: the field rule with the flag) the limit itself is named,
    // and any other price is compared as the last price.
    EXPECT_EQ(Color(49, 1100, TRUE), CellTestColor(347));
    EXPECT_EQ(Color(49, 900, TRUE), CellTestColor(348));
    EXPECT_EQ(Color(49, 950, TRUE), CellTestColor(28));
}

TEST_F(FieldColor, WithoutAFrameEverythingIsUnchanged)
{
    CellTestScreenMode() = -1;
    EXPECT_EQ(Color(48, 1020), CellTestColor(21));
    EXPECT_EQ(Color(49, 1100), CellTestColor(21));
    // Fields that do not compare prices keep their colours.
    EXPECT_EQ(Color(15, 5), CellTestColor(28));
}

TEST_F(FieldColor, ChangeColor)
{
    EXPECT_EQ(GetChangeColor(&m_stock, &m_colors), CellTestColor(28));
    m_stock.Set(78, -1);
    EXPECT_EQ(GetChangeColor(&m_stock, &m_colors), CellTestColor(29));
    m_stock.Set(78, OVSTOCK_NOVALUE);
    EXPECT_EQ(GetChangeColor(&m_stock, &m_colors), CellTestColor(21));
    EXPECT_EQ(GetChangeColor(NULL, &m_colors), CellTestColor(21));
    EXPECT_EQ(GetChangeColor(&m_stock, NULL), 0u);
}

TEST_F(FieldColor, FixedTextColorFields)
{
    for (int f : {1, 2, 3, 47, 80, 81, 99, 100, 126, 129, 132, 134, 135, 152, 153, 155, 156, 157, 160, 161, 164, 168})
        EXPECT_TRUE(IsFixedTextColorField(f)) << f;
    for (int f : {4, 46, 48, 78, 101, 130, 154, 165})
        EXPECT_FALSE(IsFixedTextColorField(f)) << f;
}

TEST_F(FieldColor, UserFieldColorsComeFirst)
{
    CTestFolder folder("fieldcolor");
    GetSysParam() = CSysParam();
    GetSysParam().Load(folder.Path().c_str());
    ASSERT_TRUE(folder.Write("Title.ini", "[Titles]\n1=T1;Quotes\n[Fields]\n1=48;Last\n2=130;Diff\n3=49;Bid\n"));
    ASSERT_TRUE(m_mgr->GetTitleMgr()->Init(folder.Path().c_str()));
    ASSERT_EQ(m_mgr->GetTitleMgr()->GetFieldCount(), 3);
    // Style 0 entries: field 48 a colour of its own, field 130 the class rule, field 49 none.
    const COLORREF crUser = RGB(1, 2, 3);
    CString strColors;
    strColors.Format("9,%u,0,0,%d,0,0,%d,0,0", crUser, -2, -1);
    GetSysParam().SetFieldColor(strColors);
    m_colors.LoadColorList();
    ASSERT_EQ(m_colors.GetFieldColors().GetSize(), 9);
    CStringArray fields;
    fields.Add("48");
    fields.Add("130");
    fields.Add("49");
    m_colors.SetFieldIndexMap(fields);

    EXPECT_EQ(Color(48, 980, TRUE), crUser);
    EXPECT_EQ(Color(48, 980, FALSE), CellTestColor(29));
    // The class rule of field 130: up when positive, down when negative.
    EXPECT_EQ(Color(130, -3, TRUE), CellTestColor(29));
    EXPECT_EQ(Color(130, -3, FALSE), CellTestColor(28));
    // No user colour: the field rule.
    EXPECT_EQ(Color(49, 980, TRUE), CellTestColor(29));
}

} // namespace
