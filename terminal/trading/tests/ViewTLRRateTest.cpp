// The reference rates view made from a fixture (its element stays commented out in the shipped
// configuration): four decimals, an empty date cell for a date that is no day, rows without
// orders, the three CSV columns, and an empty answer.
#include "ViewTLRRate.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>

#include "CsvSaveDriver.h"
#include "HistoryViewFixture.h"
#include "RegistryMgr.h"
#include "TestFolder.h"

namespace {
class ViewTLRRateTest : public HistoryViewFixture
{
};
} // namespace

TEST_F(ViewTLRRateTest, EachRateShowsFourDecimalsAndItsDate)
{
    CTestAppRegistry registry;
    CTestFolder folder("ovkrates");
    Answer(KRP_QUERY_HKQUERYCURRENCYRATE, {{"USD", "美元", "31.2", "31.8", "1", "31.5", "20240312", "140000"},
                                           {"JPY", "日圓", "0.2", "0.21", "100", "1234.56789", "20240230", "0"}});
    CViewTLRRate* pView = MakeView<CViewTLRRate>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("參考匯率", pView->GetTitle());
    ASSERT_EQ(1u, m_pTS->GetQueryCalls().size());
    EXPECT_EQ(KRP_QUERY_HKQUERYCURRENCYRATE, m_pTS->GetQueryCalls()[0].nQuery);
    ASSERT_EQ(2, RowCount(pView));
    EXPECT_STREQ("美元", Cell(pView, 0, 0));
    EXPECT_STREQ("31.5000", Cell(pView, 0, 1));
    EXPECT_STREQ("2024/03/12", Cell(pView, 0, 2));
    EXPECT_STREQ("1,234.5679", Cell(pView, 1, 1));
    EXPECT_STREQ("", Cell(pView, 1, 2)) << "February has no 30th";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(nullptr, ((CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(i))->GetOrder());
    EXPECT_STREQ("查詢時間 [2024/03/12 14:05:09]", TimeLabel(pView));

    RunCsvExport(folder.File("rates.csv").c_str(), [&] {
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_CSV, BN_CLICKED), 0);
    });
    EXPECT_EQ("幣別,匯率,更新時間\r\n美元,31.5000,2024/03/12\r\n日圓,1234.5679,\r\n", folder.Read("rates.csv"));

    // An empty answer empties the grid and updates the time.
    Answer(KRP_QUERY_HKQUERYCURRENCYRATE, {}, "20240313 090000");
    Query(pView);
    EXPECT_EQ(0, RowCount(pView));
    EXPECT_STREQ("查詢時間 [2024/03/13 09:00:00]", TimeLabel(pView));
}
