// The kit's list control and flat header: extended styles, column sizing, auto-size, sort arrows.
#include <gtest/gtest.h>

#include <XTFlatHeaderCtrl.h>
#include <XTListCtrl.h>

namespace {

// Every test starts from a fresh report list with three 20-pixel columns and one row, so the tests
// can empty, sort or resize it without affecting each other.
class XtpListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), NULL, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &m_host, 100));
        m_list.InsertColumn(0, "A", LVCFMT_LEFT, 20);
        m_list.InsertColumn(1, "Heading of B", LVCFMT_LEFT, 20);
        m_list.InsertColumn(2, "C", LVCFMT_LEFT, 20);
        // The row has to exist before SetItemText can fill its second column; a subitem's text
        // cannot create a row.
        m_list.InsertItem(0, "a rather long first-column text");
        m_list.SetItemText(0, 1, "b");
    }
    // Destroying the host also destroys its child list and the list's header, so no separate call
    // is needed for them.
    void TearDown() override { m_host.DestroyWindow(); }
    // Sends the list the WM_NOTIFY its header would send for column 0, and returns the list's
    // answer. No mouse drag is needed, and for the tracking notifications TRUE means refused.
    LRESULT HeaderNotify(UINT nCode)
    {
        NMHEADERA nm = {};
        nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->GetSafeHwnd();
        nm.hdr.idFrom = 0;
        nm.hdr.code = nCode;
        nm.iItem = 0;
        return m_list.SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
    }
    CWnd m_host;
    CXTListCtrl m_list;
};

TEST_F(XtpListTest, ExtendedStyleColumnSizingAndAutoSize)
{
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
    // Only the low 16 bits are compared, so a style bit above them does not fail the check.
    EXPECT_EQ(m_list.GetExtendedStyle() & 0xFFFF, (DWORD)(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES));
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);   // replaced, not added
    EXPECT_NE(m_list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
    EXPECT_EQ(m_list.GetColumnCount(), 3);

    // With sizing off a divider drag is refused; on, the list view's own answer stands.
    m_list.DisableColumnSizing(TRUE);
    // A header notifies in ANSI or Unicode form, and the codes differ, so the refusal is checked
    // with both.
    EXPECT_EQ(HeaderNotify(HDN_BEGINTRACKA), TRUE);
    EXPECT_EQ(HeaderNotify(HDN_BEGINTRACKW), TRUE);
    EXPECT_EQ(HeaderNotify(HDN_DIVIDERDBLCLICKA), TRUE);
    m_list.DisableColumnSizing(FALSE);
    EXPECT_EQ(HeaderNotify(HDN_BEGINTRACKA), FALSE);

    // Auto-size: the widest text or the heading.
    m_list.AutoSizeColumn(0);
    const int cx0 = m_list.GetColumnWidth(0);
    // Since widths are whole numbers, greater than the width minus 1 means at least the full text
    // width.
    EXPECT_GT(cx0, m_list.GetStringWidth("a rather long first-column text") - 1);
    EXPECT_EQ(m_list.GetColumnWidth(1), 20);
    // Passing -1 sizes all the columns. Column 1 is then set by its heading, which is longer than
    // its only cell, "b", while column 0 must come out at the same width again.
    m_list.AutoSizeColumn(-1);
    EXPECT_GE(m_list.GetColumnWidth(1), m_list.GetStringWidth("Heading of B"));
    EXPECT_EQ(m_list.GetColumnWidth(0), cx0);
}

TEST_F(XtpListTest, FlatHeaderShowsTheSortArrowOnOneColumn)
{
    CXTFlatHeaderCtrl header;
    // The header window already exists as the list's child, so this object attaches to it instead
    // of creating one.
    ASSERT_TRUE(header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd()));
    header.InitializeHeader(TRUE);
    EXPECT_TRUE(header.IsInitialized());
    EXPECT_EQ(header.GetStyle() & HDS_BUTTONS, 0u);
    // Masks out alignment and other format bits, leaving 0 for a column without an arrow.
    auto format = [&](int i) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        header.GetItem(i, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    EXPECT_EQ(header.GetSortedCol(), -1);
    // The return value is the column sorted before the call: -1 at first, then 1 when the arrow
    // moves to column 2.
    EXPECT_EQ(header.SetSortImage(1, TRUE), -1);
    EXPECT_EQ(format(0), 0);
    EXPECT_EQ(format(1), HDF_SORTUP);
    EXPECT_EQ(header.SetSortImage(2, FALSE), 1);
    EXPECT_EQ(format(1), 0);
    EXPECT_EQ(format(2), HDF_SORTDOWN);
    EXPECT_EQ(header.GetSortedCol(), 2);
    EXPECT_FALSE(header.GetAscending());
    header.SetSortImage(-1, TRUE);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(format(i), 0) << i;
    // Must come before the local object goes out of scope, because a CWnd destroyed while still
    // attached destroys its window, which here belongs to the list.
    header.UnsubclassWindow();
}

// A minimum column width refuses header changes that would make a column narrower.
TEST_F(XtpListTest, MinimumColumnWidthRefusesNarrowerColumns)
{
    // Proposes a width for column 0 as the header does before a change; TRUE vetoes it. The
    // structures can live on the stack because SendMessage returns only after they have been
    // handled.
    const auto changing = [this](int cx) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = cx;
        NMHEADERA nm = {};
        nm.hdr.hwndFrom = m_list.GetHeaderCtrl()->GetSafeHwnd();
        nm.hdr.code = HDN_ITEMCHANGINGA;
        nm.iItem = 0;
        nm.pitem = &item;
        return m_list.SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
    };
    EXPECT_EQ(0, m_list.GetMinimumColSize());
    EXPECT_EQ(FALSE, changing(2));
    m_list.SetMinimumColSize(5);
    EXPECT_EQ(5, m_list.GetMinimumColSize());
    // The limit is inclusive: with a minimum of 5, a width of 4 is refused and 5 is accepted.
    EXPECT_EQ(TRUE, changing(4));
    EXPECT_EQ(FALSE, changing(5));
    EXPECT_EQ(FALSE, changing(40));
}

} // namespace

TEST_F(XtpListTest, SortListOrdersRowsByColumnTextKeepingTheirData)
{
    m_list.DeleteAllItems();
    const char* texts[] = {"beta", "Alpha", "10", "gamma", "alpha"};
    for (int i = 0; i < 5; ++i)
    {
        m_list.InsertItem(i, "x");
        m_list.SetItemText(i, 1, texts[i]);
        // The data records the original row, so the results show both that it moved with its text
        // and how ties were ordered.
        m_list.SetItemData(i, (DWORD_PTR)(100 + i));
    }
    auto rows = [&] {
        CString s;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            s.AppendFormat("%s:%d ", (LPCSTR)m_list.GetItemText(i, 1), (int)m_list.GetItemData(i));
        return s;
    };
    // Texts ignoring case; equal texts keep their order.
    ASSERT_TRUE(m_list.SortList(1, TRUE, 2));
    EXPECT_STREQ("10:102 Alpha:101 alpha:104 beta:100 gamma:103 ", (LPCSTR)rows());
    // Descending is not the ascending result reversed: Alpha:101 still precedes alpha:104.
    ASSERT_TRUE(m_list.SortList(1, FALSE, 2));
    EXPECT_STREQ("gamma:103 beta:100 Alpha:101 alpha:104 10:102 ", (LPCSTR)rows());
    // Numbers by value.
    ASSERT_TRUE(m_list.SortList(1, FALSE, 1));
    // Seven characters cover exactly "10:102 ", the first row; the order of the texts that are not
    // numbers is left unchecked.
    EXPECT_STREQ("10:102 ", (LPCSTR)rows().Left(7));
    EXPECT_FALSE(m_list.SortList(7, TRUE, 2));
}

TEST_F(XtpListTest, NumbersSortByValueWithTheirThousandsSeparators)
{
    m_list.DeleteAllItems();
    // If parsing stopped at the comma, "12,000" would count as 12 and land before "999"; the two
    // 1,250 values differ only in their decimals.
    const char* texts[] = {"1,250.50", "-250.00", "999", "12,000", "1,250.25"};
    for (int i = 0; i < 5; ++i)
    {
        m_list.InsertItem(i, "x");
        m_list.SetItemText(i, 1, texts[i]);
    }
    ASSERT_TRUE(m_list.SortList(1, TRUE, 1));
    const char* sorted[] = {"-250.00", "999", "1,250.25", "1,250.50", "12,000"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(sorted[i], (LPCSTR)m_list.GetItemText(i, 1)) << i;
}

TEST_F(XtpListTest, SortClassSortsAnyListAndTheHeaderMarksOneColumn)
{
    m_list.DeleteAllItems();
    const char* texts[] = {"7100", "6900", "7000"};
    for (int i = 0; i < 3; ++i)
    {
        m_list.InsertItem(i, texts[i]);
        m_list.SetItemData(i, (DWORD_PTR)i);
    }
    // The sort class is given the list as a plain CListCtrl, so it can rely only on what that base
    // offers.
    CListCtrl& plain = m_list;
    ASSERT_TRUE(CXTSortClass(&plain, 0).Sort(FALSE, 2));
    EXPECT_STREQ("7100", (LPCSTR)m_list.GetItemText(0, 0));
    EXPECT_EQ(0, (int)m_list.GetItemData(0));
    EXPECT_STREQ("6900", (LPCSTR)m_list.GetItemText(2, 0));
    EXPECT_EQ(1, (int)m_list.GetItemData(2));
    // A column that does not exist and a null list both give FALSE.
    EXPECT_FALSE(CXTSortClass(&plain, 9).Sort(TRUE, 2));
    EXPECT_FALSE(CXTSortClass(NULL, 0).Sort(TRUE, 2));

    auto format = [&](int nCol) {
        HDITEM item = {};
        item.mask = HDI_FORMAT;
        m_list.GetHeaderCtrl()->GetItem(nCol, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    EXPECT_EQ(-1, m_list.SetSortImage(1, TRUE));
    EXPECT_EQ(HDF_SORTUP, format(1));
    EXPECT_EQ(1, m_list.SetSortImage(0, FALSE));
    EXPECT_EQ(HDF_SORTDOWN, format(0));
    EXPECT_EQ(0, format(1));
    EXPECT_EQ(0, m_list.GetSortedCol());
    EXPECT_FALSE(m_list.GetSortAscending());
}
