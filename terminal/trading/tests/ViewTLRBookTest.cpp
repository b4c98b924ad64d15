// The overseas trade statements against a scripted trading object: the picked date as both ends,
// a total row per currency after the lines (sums of the charges, the market of the currency's
// last line, "--" cells), an empty statement, the sortable columns, a line that cannot be imported,
// and the Hong Kong list with its summary, layout and sorting.
#include "ViewTLRBook.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <ovTrade.h>

#include "HistoryViewFixture.h"
#include "StockTLRQueryMatchRec.h"

namespace {

class ViewTLRBookTest : public HistoryViewFixture
{
protected:
    void Answer(const std::vector<Fields>& records)
    {
        HistoryViewFixture::Answer(KRP_QUERY_HKQUERYTRANS, records);
    }
};

} // namespace

TEST_F(ViewTLRBookTest, LinesInTwoCurrenciesAreFollowedByTheirTotalRows)
{
    Answer({Statement("0700.HK", "B", "HKD", 10.0, -351000.0), Statement("AAPL.US", "S", "USD", 2.5, 900.0),
            Statement("0005.HK", "S", "HKD", 20.25, 1200.5), Statement("0001.HK", "B", "HKD", 1.0, 1.0, "-1")});
    CViewTLRBook* pView = MakeView<CViewTLRBook>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("對帳單", pView->GetTitle());
    ASSERT_EQ(17, pView->GetGrid()->GetColumns()->GetCount());
    // Only the market and the currency sort.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(i == 0 || i == 14, pView->GetGrid()->GetColumns()->GetAt(i)->IsSortable() != FALSE) << i;
    m_pTS->ClearQueryCalls();
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240312));
    Query(pView);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYTRANS, calls[0].nQuery);
    EXPECT_EQ(20240312, calls[0].nValue1);
    EXPECT_EQ(20240312, calls[0].nValue2);
    EXPECT_STREQ("查詢時間 [2024/03/12 14:05:09]", TimeLabel(pView));
    // Three lines (the one of a negative quantity is neither shown nor summed), then HKD and USD.
    ASSERT_EQ(5, RowCount(pView));
    EXPECT_STREQ("1,000", Cell(pView, 0, 3));
    EXPECT_STREQ("351,350.00", Cell(pView, 0, 5));
    EXPECT_STREQ("2024/03/14", Cell(pView, 0, 15));
    const struct
    {
        int nRow;
        const char* pszCurrency;
        const char* pszMarket;
        const char* pszCommission;
        const char* pszNet;
    } totals[] = {{3, "HKD", "HK", "30.25", "-349,799.50"}, {4, "USD", "US", "2.50", "900.00"}};
    for (const auto& t : totals)
    {
        EXPECT_STREQ("總計", Cell(pView, t.nRow, 1)) << t.nRow;
        for (int c : {2, 3, 4, 5, 15, 16})
            EXPECT_STREQ("--", Cell(pView, t.nRow, c)) << t.nRow << " " << c;
        EXPECT_STREQ(t.pszCommission, Cell(pView, t.nRow, 6)) << t.nRow;
        EXPECT_STREQ(t.pszNet, Cell(pView, t.nRow, 13)) << t.nRow;
        EXPECT_STREQ(t.pszCurrency, Cell(pView, t.nRow, 14)) << t.nRow;
    }
    // Each of the other six charges: 1 to 6 per line.
    for (int c = 7; c <= 12; ++c)
        EXPECT_STREQ(COrder::ConvertNumber(std::to_string(2 * (c - 6)).c_str(), 2), Cell(pView, 3, c)) << c;
    // The total's market is that of its currency's last line (the cache's name of its suffix).
    EXPECT_STREQ(Cell(pView, 2, 0), Cell(pView, 3, 0));
    ASSERT_EQ(2u, pView->GetTotals().GetTotals().size());
    EXPECT_DOUBLE_EQ(-349799.5, pView->GetTotals().GetTotals()[0].dCharges[KRP_TRANS_NET]);

    // An empty statement shows no rows and no total rows.
    Answer({});
    Query(pView);
    EXPECT_EQ(0, RowCount(pView));
    EXPECT_TRUE(pView->GetTotals().GetTotals().empty());
}

TEST_F(ViewTLRBookTest, TheHongKongListSumsSalesAndPurchasesPerCurrency)
{
    Answer({Statement("0005.HK", "S", "HKD", 3.0, 100.0), Statement("0700.HK", "B", "HKD", 4.0, -250.0, "200")});
    CViewHKBook* pView = MakeView<CViewHKBook>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty());
    ASSERT_EQ(12, pView->GetList().GetHeaderCtrl()->GetItemCount());
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240312));
    Query(pView);
    ASSERT_EQ(1u, m_pTS->GetQueryCalls().size());
    EXPECT_EQ(20240312, m_pTS->GetQueryCalls()[0].nValue1);
    EXPECT_EQ(20240312, m_pTS->GetQueryCalls()[0].nValue2);
    CXTListCtrl& list = pView->GetList();
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_STREQ("2024/03/12", list.GetItemText(0, 0));
    EXPECT_STREQ("賣出", list.GetItemText(0, 1));
    EXPECT_STREQ("1,000", list.GetItemText(0, 4));
    EXPECT_STREQ("351.350", list.GetItemText(0, 5));
    EXPECT_STREQ("351,350.00", list.GetItemText(0, 6));
    EXPECT_STREQ("3.00", list.GetItemText(0, 8));
    EXPECT_STREQ("21.00", list.GetItemText(0, 9)) << "the six other charges";
    EXPECT_STREQ("2024/03/14", list.GetItemText(0, 10));
    EXPECT_STREQ("-250.00", list.GetItemText(1, 11));
    CXTListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(1, summary.GetItemCount());
    EXPECT_EQ((std::vector<std::string>{"幣別", "HKD", "買進金額", "250.00", "賣出金額", "100.00", "淨收付金額",
                                        "-150.00"}),
              ListLine(summary, 0));
    // " 至 " and the second date are gone; the date and the button follow the accounts.
    EXPECT_FALSE(Shown(pView, IDC_HISTORY_UNTIL));
    EXPECT_FALSE(Shown(pView, IDC_HISTORY_TO));
    const CRect rcCombo = ChildRect(pView, pView->GetDlgItem(IDC_VIEW_ACCOUNTS));
    const CRect rcDate = ChildRect(pView, pView->GetDlgItem(IDC_HISTORY_FROM));
    EXPECT_EQ(rcCombo.right + 5, rcDate.left);
    EXPECT_EQ(rcDate.right + 5, ChildRect(pView, pView->GetDlgItem(IDC_VIEW_QUERY)).left);
    // Header 4 sorts the quantities as numbers; -1 brings back the order of arrival.
    pView->SortByColumn(4, TRUE);
    EXPECT_STREQ("200", list.GetItemText(0, 4));
    EXPECT_STREQ("1,000", list.GetItemText(1, 4));
    EXPECT_EQ(GetColor(39), pView->GetRowBackColor(0));
    pView->SortByColumn(-1, TRUE);
    EXPECT_STREQ("1,000", list.GetItemText(0, 4));
    EXPECT_EQ(GetColor(40), pView->GetRowBackColor(0));
}

TEST_F(ViewTLRBookTest, FourCurrenciesMakeTheSummaryAsWideAsTheViewWithThreeLinesShown)
{
    Answer({Statement("0005.HK", "S", "HKD", 1, 1), Statement("AAPL.US", "S", "USD", 1, 1),
            Statement("7203.JP", "S", "JPY", 1, 1), Statement("600000.SH", "S", "CNY", 1, 1)});
    CViewHKBook* pView = MakeView<CViewHKBook>(0);
    ASSERT_NE(nullptr, pView);
    Query(pView);
    CXTListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(4, summary.GetItemCount());
    CRect rcView, rcItem;
    pView->GetClientRect(&rcView);
    ASSERT_TRUE(summary.GetItemRect(0, &rcItem, LVIR_BOUNDS));
    const CRect rcSummary = ChildRect(pView, &summary);
    EXPECT_EQ(rcView.Width(), rcSummary.Width());
    EXPECT_EQ(rcItem.Height() * 3 + 2, rcSummary.Height());
    EXPECT_EQ(rcView.bottom - pView->GetFooterHeight(), rcSummary.bottom);
    EXPECT_EQ(rcSummary.top, ChildRect(pView, &pView->GetList()).bottom) << "the list ends on the summary";
}
