// The sized list: columns from string ids, its extended style, the flat header and sorting by a
// heading click.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "AppGlobals.h"
#include "SizedListCtrl.h"

namespace {

// The list is a child of the host, so destroying the host window in TearDown takes the list window
// with it.
class SizedListCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &m_host, 6640));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    // Builds the notification a header sends to its parent, so no real mouse input is needed.
    // Button 0 is the left, 1 the right and 2 the middle one. The left click uses the wide code
    // and the others the ANSI code, so the list has to handle both.
    void ClickHeading(int nCol, int nButton)
    {
        NMHEADERA nm = {};
        nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->GetSafeHwnd();
        nm.hdr.code = nButton == 0 ? HDN_ITEMCLICKW : HDN_ITEMCLICKA;
        nm.iItem = nCol;
        nm.iButton = nButton;
        m_list.SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
    }
    // Joins the cells of a column from top to bottom, so the row order can be checked as one short
    // string.
    CString Column(int nCol)
    {
        CString s;
        for (int i = 0; i < m_list.GetItemCount(); i++)
            s += m_list.GetItemText(i, nCol);
        return s;
    }
    CWnd m_host;
    CSizedListCtrl m_list;
};

TEST_F(SizedListCtrlTest, ColumnsFromStringsWithCheckBoxesAndTheFlatHeader)
{
    const UINT ids[] = {37101, 37102, 37103, 37104};
    m_list.InsertColumns(ids, 4, TRUE);
    ASSERT_EQ(m_list.GetColumnCount(), 4);
    for (int i = 0; i < 4; i++)
    {
        char sz[64] = "";
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT;
        col.pszText = sz;
        col.cchTextMax = sizeof(sz);
        ASSERT_TRUE(m_list.SendMessage(LVM_GETCOLUMNA, i, (LPARAM)&col));
        EXPECT_STREQ(sz, LoadAppString(ids[i])) << i;
    }
    const DWORD dwEx = m_list.GetExtendedStyle();
    EXPECT_EQ(dwEx & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_INFOTIP), (DWORD)(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_INFOTIP));
    EXPECT_FALSE(m_list.IsColumnSizingDisabled());
    // A second list without the check box flag shows that the flag alone decides about the boxes,
    // while the grid lines are there either way.
    CSizedListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 100), &m_host, 6646));
    plain.InsertColumns(ids, 2, FALSE);
    EXPECT_EQ(plain.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
    EXPECT_NE(plain.GetExtendedStyle() & LVS_EX_GRIDLINES, 0u);

    m_list.InsertItem(0, "x");
    // This text is for the width check at the end: once the header is subclassed, column 1 must be
    // wider than 60 pixels.
    m_list.SetItemText(0, 1, "a name wider than sixty pixels for sure");
    ASSERT_TRUE(m_list.SubclassHeader(TRUE));
    EXPECT_TRUE(m_list.GetFlatHeader().IsInitialized());
    EXPECT_GT(m_list.GetColumnWidth(1), 60);
}

TEST_F(SizedListCtrlTest, HeadingClicksSortByTextAndFlipTheDirection)
{
    const UINT ids[] = {37107, 37105};
    m_list.InsertColumns(ids, 2, FALSE);
    ASSERT_TRUE(m_list.SubclassHeader(FALSE));
    // The two columns sort in opposite orders. Sorting by the first gives a3, b2, c1, so the
    // second must read 321, which would fail if only the clicked column's texts were moved.
    const char* rows[][2] = {{"b", "2"}, {"c", "1"}, {"a", "3"}};
    for (int i = 0; i < 3; i++)
    {
        m_list.InsertItem(i, rows[i][0]);
        m_list.SetItemText(i, 1, rows[i][1]);
    }
    ClickHeading(0, 0);
    EXPECT_EQ(Column(0), CString("abc"));
    EXPECT_EQ(Column(1), CString("321"));   // rows move whole
    EXPECT_EQ(m_list.GetFlatHeader().GetSortedCol(), 0);
    ClickHeading(0, 0);
    EXPECT_EQ(Column(0), CString("cba"));
    ClickHeading(1, 0);                      // a new column starts ascending
    EXPECT_EQ(Column(1), CString("123"));
    EXPECT_TRUE(m_list.IsAscending());
    // The right button takes the header's direction.
    m_list.GetFlatHeader().SetSortImage(1, FALSE);
    ClickHeading(1, 1);
    EXPECT_EQ(Column(1), CString("321"));
    ClickHeading(0, 2);                      // the middle button does nothing
    EXPECT_EQ(Column(1), CString("321"));
    // The middle click was on heading 0, yet the sort column is still 1.
    EXPECT_EQ(m_list.GetSortedColumn(), 1);
}

} // namespace
