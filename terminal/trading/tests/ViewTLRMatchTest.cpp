// The overseas fill reports against a scripted trading object: the shipped view of group 509, its
// request, the fee of an order on its latest fill, the per-currency summary and its list, and the
// Hong Kong list with its summary, fees and sorting.
#include "ViewTLRMatch.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KNProxyApi.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "OvtView.h"
#include "StockTLRQueryMatchRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"

namespace {

// A fill as the gateway's Hong Kong fill query gives it.
std::vector<std::string> Fill(const char* pszNo, const char* pszSide, int nQty, const char* pszAmount,
                              const char* pszFee, const char* pszCurrency = "HKD", const char* pszTime = "101102")
{
    // The price stays at 320.2 whatever the quantity and amount, so a record need not add up. The
    // totals expected below come from the amount field: a sale of 100 with amount "500.00" counts
    // as 500.00. The order ID is the same in each record too, so two fills belong to one order
    // when they share pszNo.
    return {"20240308", "7", "00700.HK", pszSide, "0", "320.2", std::to_string(nQty), pszAmount, pszNo, "20240308",
            pszTime, "C1", pszFee, "OID", "1", pszCurrency, "WEB", "0", "20240308", "093000"};
}

class ViewTLRMatchTest : public AccountViewFixture
{
protected:
    ViewTLRMatchTest() : AccountViewFixture(1000, "20240308 101530") {}
    // This overload hides the base class's Answer, so the call inside needs the AccountViewFixture
    // qualifier to compile.
    void Answer(const std::vector<std::vector<std::string>>& records)
    {
        AccountViewFixture::Answer(KRP_QUERY_HKQUERYMATCH, records);
    }
    static CString Cell(CTLRMatch* pRow, int nItem)
    {
        auto* pText = DYNAMIC_DOWNCAST(CXTPReportRecordItemText, pRow->GetItem(nItem));
        // "?" stands for a cell that is absent or not a text item, so a check for an empty cell
        // cannot pass by accident.
        return pText != NULL ? pText->GetValue() : CString("?");
    }
    static std::vector<std::string> Line(CListCtrl& list, int nItem)
    {
        // The header gives the column count; a list without a header yields an empty vector. In a
        // summary row, labels and values alternate, so index 1 is the currency, 7 the net and 9
        // the fee.
        std::vector<std::string> texts;
        CHeaderCtrl* pHeader = list.GetHeaderCtrl();
        for (int i = 0; pHeader != NULL && i < pHeader->GetItemCount(); ++i)
            texts.push_back((LPCSTR)list.GetItemText(nItem, i));
        return texts;
    }
};

} // namespace

TEST_F(ViewTLRMatchTest, TheShippedFillReportAsksTheDaysFillsOfTheAccount)
{
    // The reply has to be scripted before the view exists, because the view sends its query
    // without a click.
    Answer({Fill("H0001", "B", 100, "32020.00", "1.50")});
    CLayoutBuilder::SetDocumentText(NULL);
    ASSERT_TRUE(m_pFrame->m_config.Load(16));
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 460), m_pFrame, AFX_IDW_PANE_FIRST,
                              NULL));
    ASSERT_TRUE(pHost->LoadGroup(9));
    ASSERT_TRUE(pHost->SelectView(4));
    CViewTLRMatch* pView = dynamic_cast<CViewTLRMatch*>(pHost->GetView(4));
    ASSERT_NE(nullptr, pView);
    Drain(pView);
    EXPECT_EQ(5250u, pView->GetFooterId());
    EXPECT_STREQ("成交回報", pView->GetTitle());
    EXPECT_EQ(12, pView->GetGrid()->GetColumns()->GetCount());
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    // Creating the host and selecting the view must lead to one request, not one for each step.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYMATCH, calls[0].nQuery);
    EXPECT_EQ(KNGetServerDate(), calls[0].nValue1);
    // The Hong Kong list sends the same query code with 0 here; the second value tells the two
    // requests apart.
    EXPECT_EQ(99, calls[0].nValue2);
    EXPECT_EQ("A1", calls[0].strAccountID);
    CString strTime;
    pView->GetTimeLabel().GetWindowText(strTime);
    EXPECT_STREQ("查詢時間 [2024/03/08 10:15:30]", strTime);
    EXPECT_EQ(1, pView->GetGrid()->GetRecords()->GetCount());
}

TEST_F(ViewTLRMatchTest, AnOrdersFeeShowsOnItsLatestFillAndSumsOncePerCurrency)
{
    // The USD fill sits between the two fills of H0001, so the fee has to be gathered by order
    // number and not from neighbouring rows. 1.50 + 4.00 = 5.50 appears on the 101200 row, and the
    // 101102 row goes blank.
    Answer({Fill("H0001", "B", 100, "32020.00", "1.50", "HKD", "101102"), Fill("H0002", "B", 10, "1000.00", "0", "USD"),
            Fill("H0001", "B", 200, "64040.00", "4.00", "HKD", "101200")});
    CViewTLRMatch* pView = MakeView<CViewTLRMatch>(0);
    ASSERT_NE(nullptr, pView);
    CXTPReportRecords* pRecords = pView->GetGrid()->GetRecords();
    ASSERT_EQ(3, pRecords->GetCount());
    CTLRMatch* pEarlier = (CTLRMatch*)pRecords->GetAt(0);
    CTLRMatch* pLater = (CTLRMatch*)pRecords->GetAt(2);
    EXPECT_STREQ("", Cell(pEarlier, 8));
    EXPECT_STREQ("5.50", Cell(pLater, 8));
    EXPECT_STREQ("", Cell((CTLRMatch*)pRecords->GetAt(1), 8)) << "a fee of 0 shows nothing";
    // Two currencies in order of first appearance; buys only: sold 0.00, net = bought.
    CListCtrl& summary = pView->GetSummaryList();
    ASSERT_EQ(2, summary.GetItemCount());
    // Bought is 32,020.00 + 64,040.00 = 96,060.00. The fee stays 5.50, so moving it to the latest
    // row does not count it twice.
    EXPECT_EQ((std::vector<std::string>{"幣別", "HKD", "買進", "96,060.00", "賣出", "0.00", "買賣超", "96,060.00",
                                        "交易費", "5.50"}),
              Line(summary, 0));
    EXPECT_EQ("USD", Line(summary, 1)[1]);
    // A zero fee is written out in the summary, though the same fee leaves its grid cell blank.
    EXPECT_EQ("0.00", Line(summary, 1)[9]);
    EXPECT_TRUE(summary.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(0x421u, summary.GetExtendedStyle() & 0x421u);
    // Its rows are 1.6 "國" high and cannot be selected.
    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = IDC_VIEW_TOTALS;
    pView->SendMessage(WM_MEASUREITEM, IDC_VIEW_TOTALS, (LPARAM)&measure);
    {
        CClientDC dc(pView);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        // The cast drops the fraction: a text height of 13 gives 20.8, hence 20.
        EXPECT_EQ((UINT)(1.6 * dc.GetTextExtent("國").cy), measure.itemHeight);
        dc.SelectObject(pOld);
    }
    NMLISTVIEW change = {};
    change.hdr.hwndFrom = summary.GetSafeHwnd();
    change.hdr.idFrom = IDC_VIEW_TOTALS;
    change.hdr.code = LVN_ITEMCHANGING;
    change.uChanged = LVIF_STATE;
    change.uNewState = LVIS_SELECTED;
    // A nonzero answer to LVN_ITEMCHANGING refuses the change, which keeps the row from being
    // selected.
    EXPECT_NE(0, pView->SendMessage(WM_NOTIFY, IDC_VIEW_TOTALS, (LPARAM)&change));
    // The summary describes the fills shown: an empty reply hides it.
    Answer({});
    // The new script takes effect only with the next query, which this click starts. pRecords was
    // fetched earlier and must still be the grid's collection afterwards.
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    EXPECT_EQ(0, pRecords->GetCount());
    EXPECT_EQ(0, summary.GetItemCount());
    EXPECT_FALSE(summary.GetStyle() & WS_VISIBLE);
}

TEST_F(ViewTLRMatchTest, AFillOfNeitherSideCountsInTheFeesOnlyAndServiceLossEmptiesTheSummary)
{
    Answer({Fill("H0001", "S", 100, "500.00", "2.00"), Fill("H0002", "N", 100, "700.00", "3.00")});
    CViewTLRMatch* pView = MakeView<CViewTLRMatch>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1u, pView->GetSummary().GetLines().size());
    // This reference points into the summary's own lines, so it must not be read once
    // OnServiceChanged has emptied them.
    const CFillSummary::Line& line = pView->GetSummary().GetLines()[0];
    EXPECT_DOUBLE_EQ(0.0, line.dBuy);
    EXPECT_DOUBLE_EQ(500.0, line.dSell);
    // The "N" fill adds its 3.00 to the 2.00 of the sale, while its 700.00 enters neither side.
    EXPECT_DOUBLE_EQ(5.0, line.dFee);
    EXPECT_EQ("-500.00", Line(pView->GetSummaryList(), 0)[7]);
    pView->OnServiceChanged("SVC", FALSE);
    EXPECT_TRUE(pView->GetSummary().GetLines().empty());
    EXPECT_EQ(0, pView->GetSummaryList().GetItemCount());
    EXPECT_EQ(0, pView->GetGrid()->GetRecords()->GetCount());
}

TEST_F(ViewTLRMatchTest, TheHongKongFillListItsSummaryFeesAndSorting)
{
    Answer({Fill("H0001", "S", 300, "96060.00", "0", "HKD"), Fill("H0002", "B", 20, "1000.00", "1.25", "USD"),
            Fill("H0003", "B", 100, "32020.00", "2.00", "HKD")});
    CViewHKMatch* pView = MakeView<CViewHKMatch>(0);
    ASSERT_NE(nullptr, pView);
    CListCtrl& totals = pView->GetTotals();
    // Five label and value pairs, plus a last column for the note on fees.
    ASSERT_EQ(11, totals.GetHeaderCtrl()->GetItemCount());
    ASSERT_EQ(2, totals.GetItemCount());
    const std::vector<std::string> hkd = Line(totals, 0);
    // The net is bought less sold: 32,020.00 - 96,060.00 = -64,040.00.
    EXPECT_EQ((std::vector<std::string>{"幣別", "HKD", "買進", "32,020.00", "賣出", "96,060.00", "買賣超", "-64,040.00",
                                        "手續費", "2.00", "概算手續費已含券商手續費、交易稅等"}),
              hkd);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(0, calls[0].nValue2);
    CListCtrl& list = pView->GetList();
    ASSERT_EQ(3, list.GetItemCount());
    EXPECT_STREQ("0.00", list.GetItemText(0, 8)) << "a fee of 0 shows 0.00";
    EXPECT_STREQ("300", list.GetItemText(0, 4));
    // A click on header 4 sorts the volumes as numbers (300 after 100 after 20).
    NMHEADERA click = {};
    click.hdr.hwndFrom = pView->GetHeader().GetSafeHwnd();
    click.hdr.idFrom = pView->GetHeader().GetDlgCtrlID();
    click.hdr.code = HDN_ITEMCLICKA;
    click.iItem = 4;
    pView->SendMessage(WM_NOTIFY, click.hdr.idFrom, (LPARAM)&click);
    ASSERT_EQ(4, pView->GetSortColumn());
    // The test leaves open which direction a first click gives and forces ascending order for the
    // checks below.
    if (!pView->IsSortAscending())
        pView->SortByColumn(4, TRUE);
    // Compared as text, "100" would come before "20" and H0003 would lead; as numbers the order is
    // 20, 100, 300.
    EXPECT_STREQ("H0002", list.GetItemText(0, 9));
    EXPECT_STREQ("H0003", list.GetItemText(1, 9));
    EXPECT_STREQ("H0001", list.GetItemText(2, 9));
    // -1: the order of arrival, with the buy and sell colours.
    pView->SortByColumn(-1, TRUE);
    EXPECT_STREQ("H0001", list.GetItemText(0, 9));
    EXPECT_STREQ("H0002", list.GetItemText(1, 9));
    // Row 0 is the sale H0001 and row 1 the buy H0002, so the colours must follow the fills back
    // to their restored places.
    EXPECT_EQ(GetColor(40), pView->GetRowBackColor(0));
    EXPECT_EQ(GetColor(39), pView->GetRowBackColor(1));
}
