/*
 * Checks the helpers that fill a combo box with the font size ladder, select a size in it and read
 * the selection back. Each entry carries its size as item data, and reading without a selection
 * yields the system default size.
 */
#include "FontSizeCombo.h"
#include "SysParam.h"

#include <gtest/gtest.h>

namespace {

class FontSizeComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "sheet", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_parent, 1001));
    }
    void TearDown() override
    {
        // The child window goes before its parent, which would otherwise destroy it first.
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CWnd m_parent;
    CComboBox m_combo;
};

TEST_F(FontSizeComboTest, ListsTheLadderAndSelectsBySize)
{
    // A leftover entry: the count of 15 below holds only if filling empties the box first.
    m_combo.AddString("old");
    FillFontSizeCombo(&m_combo);
    const int ladder[] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30, 32};
    ASSERT_EQ(m_combo.GetCount(), 15);
    for (int i = 0; i < 15; ++i)
    {
        CString strText, strExpected;
        m_combo.GetLBText(i, strText);
        strExpected.Format("%d點", ladder[i]);
        EXPECT_STREQ((LPCTSTR)strText, (LPCTSTR)strExpected);
        EXPECT_EQ((int)m_combo.GetItemData(i), ladder[i]);
    }

    struct
    {
        // Sizes not on the ladder, such as 17 or 0, select the first entry and so read back as 10.
        int nSize, nSel, nRead;
    } cases[] = {{24, 10, 24}, {10, 0, 10}, {32, 14, 32}, {17, 0, 10}, {0, 0, 10}};
    for (const auto& c : cases)
    {
        SelectComboFontSize(&m_combo, c.nSize);
        EXPECT_EQ(m_combo.GetCurSel(), c.nSel) << c.nSize;
        EXPECT_EQ(GetComboFontSize(&m_combo), c.nRead) << c.nSize;
    }
}

TEST_F(FontSizeComboTest, NoSelectionReadsTheSystemDefault)
{
    CSysParam& param = GetSysParam();
    int nSaved = param.m_nDefaultFont;
    param.m_nDefaultFont = 22;
    FillFontSizeCombo(&m_combo);
    // Index -1 clears the selection.
    m_combo.SetCurSel(-1);
    EXPECT_EQ(GetComboFontSize(&m_combo), 22);
    EXPECT_EQ(GetComboFontSize(NULL), 22);
    param.m_nDefaultFont = nSaved;
}

} // namespace
