// The overseas historical fill views against a scripted trading object: the request of the
// range, the summary per currency (order of first appearance, letter case, sells only, grouped
// amounts), a record that cannot be imported neither shown nor summed, the summary emptied on a
// disconnection, its rows' height, the CSV columns, and the Hong Kong view on its own form.
#include "ViewTLRBookMatch.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include "CsvSaveDriver.h"
#include "HistoryViewFixture.h"
#include "RegistryMgr.h"
#include "StockTLRQueryMatchRec.h"
#include "TestFolder.h"

namespace {

class ViewTLRBookMatchTest : public HistoryViewFixture
{
protected:
    void Answer(const std::vector<Fields>& records)
    {
        HistoryViewFixture::Answer(KRP_QUERY_HKQUERYHISMATCH, records);
    }
};

} // namespace

TEST_F(ViewTLRBookMatchTest, OneSummaryLinePerCurrencyInOrderOfFirstAppearance)
{
    Answer({HisFill("B", "1000.00", "usd"), HisFill("S", "2500.50", "HKD"), HisFill("B", "12345.25", "USD"),
            HisFill("S", "500.00", "HKD"), HisFill("B", "100.00", "usd"), HisFill("B", "999.00", "USD", "-1")});
    CViewTLRBookMatch* pView = MakeView<CViewTLRBookMatch>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("成交記錄", pView->GetTitle());
    EXPECT_EQ(10, pView->GetGrid()->GetColumns()->GetCount());
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYHISMATCH, calls[0].nQuery);
    EXPECT_EQ(99, calls[0].nValue3);
    // The fill of a negative quantity is neither shown nor summed.
    EXPECT_EQ(5, RowCount(pView));
    CXTListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(3, summary.GetItemCount());
    EXPECT_EQ((std::vector<std::string>{"幣別", "usd", "買進", "1,100.00", "賣出", "0.00", "買賣超", "1,100.00"}),
              ListLine(summary, 0));
    EXPECT_EQ((std::vector<std::string>{"幣別", "HKD", "買進", "0.00", "賣出", "3,000.50", "買賣超", "-3,000.50"}),
              ListLine(summary, 1));
    EXPECT_EQ("USD", ListLine(summary, 2)[1]) << "letter case makes another currency";
    EXPECT_EQ("12,345.25", ListLine(summary, 2)[3]);
    EXPECT_TRUE(summary.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0x421u, summary.GetExtendedStyle() & 0x421u);
    // The list under the grid, at most three lines high.
    CRect rcGrid = ChildRect(pView, pView->GetGrid()), rcList = ChildRect(pView, &summary);
    EXPECT_LE(rcGrid.bottom, rcList.top);
    // Its rows are 1.6 "國" high.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = IDC_VIEW_TOTALS;
    pView->SendMessage(WM_MEASUREITEM, IDC_VIEW_TOTALS, (LPARAM)&measure);
    {
        CClientDC dc(pView);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        EXPECT_EQ((UINT)(1.6 * dc.GetTextExtent("國").cy), measure.itemHeight);
        dc.SelectObject(pOld);
    }
    // A disconnection empties the grid and the summary.
    pView->OnServiceChanged("SVC", FALSE);
    EXPECT_EQ(0, RowCount(pView));
    EXPECT_EQ(0, summary.GetItemCount());
    EXPECT_TRUE(pView->GetSummary().GetLines().empty());
    EXPECT_FALSE(summary.GetStyle() & WS_VISIBLE);
}

TEST_F(ViewTLRBookMatchTest, TheCsvFilePutsTheProductCodeAfterTheStockName)
{
    CTestAppRegistry registry;
    CTestFolder folder("ovkbookmatch");
    Answer({HisFill("B", "32020.00", "HKD")});
    CViewTLRBookMatch* pView = MakeView<CViewTLRBookMatch>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("32,020.00", Cell(pView, 0, 7));
    RunCsvExport(folder.File("fills.csv").c_str(), [&] {
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_CSV, BN_CLICKED), 0);
    });
    const std::string text = folder.Read("fills.csv");
    const size_t nEnd = text.find("\r\n");
    ASSERT_NE(std::string::npos, nEnd);
    EXPECT_EQ("委託時間,成交時間,買賣別,市場別,股票名稱,商品代碼,成交股數,成交價,成交價金,幣別,來源別", text.substr(0, nEnd));
    EXPECT_NE(std::string::npos, text.find(",00700.HK,100,")) << text;
    EXPECT_NE(std::string::npos, text.find(",32020.00,")) << "cells without commas";
}

TEST_F(ViewTLRBookMatchTest, TheHongKongViewQueriesKindZeroAndStopsAtTheFirstBadRecord)
{
    Answer({HisFill("B", "1000.00", "HKD"), HisFill("S", "2000.00", "HKD", "-3"), HisFill("B", "3000.00", "HKD")});
    CViewHKBookMatch* pView = MakeView<CViewHKBookMatch>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(7, pView->GetGrid()->GetColumns()->GetCount());
    // Its form has the query bar; the trade kinds are filled, chosen and hidden.
    ASSERT_TRUE(pView->GetTradeKindList().GetSafeHwnd() != NULL);
    EXPECT_EQ(4, pView->GetTradeKindList().GetCount());
    EXPECT_EQ(0, pView->GetTradeKindList().GetCurSel());
    EXPECT_FALSE(pView->GetTradeKindList().IsWindowVisible());
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240301));
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, 20240308));
    Query(pView);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(20240301, calls[0].nValue1);
    EXPECT_EQ(20240308, calls[0].nValue2);
    EXPECT_EQ(0, calls[0].nValue3);
    EXPECT_EQ(1, RowCount(pView)) << "the rows before the bad record stay";
    EXPECT_STREQ("", TimeLabel(pView)) << "a fill that stops leaves the time as it was";
    // On the empty form of the base the query only reports the missing dates.
    CViewHKBookMatch* pBare = new CViewHKBookMatch(IDD_VIEW_BASE);   // deleted with its window
    ASSERT_TRUE(pBare->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), m_pFrame, 0xE901));
    pBare->SendMessage(WM_INITIALUPDATE);
    m_pTS->ClearQueryCalls();
    ovClearMessageLog();
    Query(pBare);
    EXPECT_STREQ("查詢日期設定錯誤", LastMessage());
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty());
}
