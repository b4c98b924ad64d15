// The overseas historical order views against a scripted trading object: the shipped view of
// group 510, the date range and its request, the query time, the status links and side texts, the
// query bar narrowing from the right, the CSV export, and the Hong Kong view's kind and columns.
#include "ViewTLRBookAuth.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <ctime>

#include "CsvSaveDriver.h"
#include "HistoryViewFixture.h"
#include "OvtView.h"
#include "RegistryMgr.h"
#include "StockTLRQueryRec.h"
#include "TestFolder.h"
#include "ViewTLRBook.h"
#include "ViewTLRBookMatch.h"

namespace {

class ViewTLRBookAuthTest : public HistoryViewFixture
{
protected:
    // It hides the base class's overload, so the call below must name the base. NULL keeps the
    // fixture's default server time, while an empty string scripts an answer without one.
    void Answer(const std::vector<Fields>& records, const char* pszTime = NULL)
    {
        HistoryViewFixture::Answer(KRP_QUERY_HKQUERYHISORDER, records, pszTime);
    }
    // Sets the range and presses the query button; the queries sent.
    std::vector<CKRTradeStandIn::QueryCall> QueryRange(CWnd* pView, int nFrom, int nTo)
    {
        // Both logs are emptied before the pickers are set, so the returned calls and the last
        // message belong to this press of the button.
        m_pTS->ClearQueryCalls();
        ovClearMessageLog();
        // EXPECT is used because an ASSERT needs a function that returns void. Dates are written
        // as yyyymmdd numbers.
        EXPECT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, nFrom));
        EXPECT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, nTo));
        Query(pView);
        return m_pTS->GetQueryCalls();
    }
};

} // namespace

TEST_F(ViewTLRBookAuthTest, TheShippedViewOfTheAccountsGroupQueriesItsRange)
{
    Answer({HisOrder("H0001", "B", ":")});
    ASSERT_TRUE(m_pFrame->m_config.Load(16));
    COvtView* pHost = new COvtView;   // deleted with its window
    ASSERT_TRUE(pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 460), m_pFrame, AFX_IDW_PANE_FIRST,
                              NULL));
    // The group is given less 500, so 510 is loaded as 10; tab 1 holds the order history.
    ASSERT_TRUE(pHost->LoadGroup(10));
    ASSERT_TRUE(pHost->SelectView(1));
    CViewTLRBookAuth* pView = dynamic_cast<CViewTLRBookAuth*>(pHost->GetView(1));
    ASSERT_NE(nullptr, pView);
    Drain(pView);
    EXPECT_EQ(5264u, pView->GetFooterId());
    EXPECT_STREQ("委託記錄", pView->GetTitle());
    EXPECT_EQ(12, pView->GetGrid()->GetColumns()->GetCount());
    // The automatic query asked for the pickers' day (today) with kind 99.
    std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYHISORDER, calls[0].nQuery);
    // Comparing the two ends with each other rather than with a fixed date keeps the check
    // independent of the day the test runs.
    EXPECT_EQ(calls[0].nValue1, calls[0].nValue2);
    EXPECT_EQ(99, calls[0].nValue3);
    EXPECT_EQ("A1", calls[0].strAccountID);
    EXPECT_EQ(1, RowCount(pView));

    // A from date after the to date: the error, no request.
    calls = QueryRange(pView, 20240312, 20240305);
    // 20240312 lies after 20240305, so the view stops before the trading object is asked. The next
    // call, with the ends in order, shows that the refusal does not stick.
    EXPECT_TRUE(calls.empty());
    UINT nType = 0;
    EXPECT_STREQ("查詢日期設定錯誤", LastMessage(&nType));
    // The mask leaves the icon bits alone, so the button bits of the message box type play no
    // part.
    EXPECT_EQ((UINT)MB_ICONERROR, nType & MB_ICONMASK);
    calls = QueryRange(pView, 20240305, 20240312);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(20240305, calls[0].nValue1);
    EXPECT_EQ(20240312, calls[0].nValue2);
    EXPECT_EQ(99, calls[0].nValue3);
    EXPECT_EQ(0, ovGetMessageCount());
    // Equal ends must pass, so the view may refuse a range only when the from date is strictly
    // later than the to date.
    calls = QueryRange(pView, 20240312, 20240312);
    ASSERT_EQ(1u, calls.size()) << "one day is a range";
    EXPECT_STREQ("查詢時間 [2024/03/12 14:05:09]", TimeLabel(pView));
    // The group's historical fills and statement are its views 2 and 3.
    ASSERT_TRUE(pHost->SelectView(2));
    CViewTLRBookMatch* pFills = dynamic_cast<CViewTLRBookMatch*>(pHost->GetView(2));
    ASSERT_NE(nullptr, pFills);
    EXPECT_EQ(5265u, pFills->GetFooterId());
    ASSERT_TRUE(pHost->SelectView(3));
    CViewTLRBook* pStatement = dynamic_cast<CViewTLRBook*>(pHost->GetView(3));
    ASSERT_NE(nullptr, pStatement);
    EXPECT_EQ(5266u, pStatement->GetFooterId());
}

TEST_F(ViewTLRBookAuthTest, AnEmptyResultEmptiesTheGridAndShowsTheLocalTimeWithoutAServerTime)
{
    Answer({HisOrder("H0001", "B", ":"), HisOrder("H0002", "S", ":")});
    CViewTLRBookAuth* pView = MakeView<CViewTLRBookAuth>(0);
    ASSERT_NE(nullptr, pView);
    // Two rows must be there first; otherwise the later count of 0 would not prove that the query
    // emptied the grid.
    ASSERT_EQ(2, RowCount(pView));
    // The empty time string takes away the server time, which makes the view fall back to the
    // local clock.
    Answer({}, "");
    Query(pView);
    EXPECT_EQ(0, RowCount(pView));
    char szToday[16] = "";
    const time_t now = time(NULL);
    strftime(szToday, sizeof(szToday), "%Y/%m/%d", localtime(&now));
    const CString strLabel = TimeLabel(pView);
    // The comparison stops after the date because the time of day cannot be known in advance.
    // Position 0 also proves that the caption starts the label.
    EXPECT_EQ(0, strLabel.Find(CString("查詢時間 [") + szToday)) << (LPCSTR)strLabel;
    EXPECT_EQ(strLabel.GetLength() - 1, strLabel.Find(']'));
}

TEST_F(ViewTLRBookAuthTest, StatusLinksSideTextsAndRecordsThatCannotBeImported)
{
    // The third argument is the status as "code:message", so ":" alone means that both parts are
    // empty. The first record's "5" makes it good-till-cancelled, and the third record's "-5" is
    // its quantity.
    Answer({HisOrder("H0001", "B", ":", "5"), HisOrder("H0002", "S", "X9:拒絕委託"),
            HisOrder("H0003", "B", "E1:x", "0", "-5")});
    CViewTLRBookAuth* pView = MakeView<CViewTLRBookAuth>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(2, RowCount(pView)) << "a negative quantity is no order";
    // A good-till-cancelled buy: its side in the "Buy" colour on "BuyBase".
    const XTP_REPORTRECORDITEM_METRICS side = Metrics(pView, 0, 1);
    EXPECT_STREQ("買進(長效單)", side.strText);
    EXPECT_EQ(GetColor(0), side.clrForeground);
    EXPECT_EQ(GetColor(39), side.clrBackground);
    // Row 1 is a sale and has background 40 where the buy has 39. Column 3 is read here, so the
    // side's background reaches beyond the side cell.
    EXPECT_EQ(GetColor(40), Metrics(pView, 1, 3).clrBackground);
    // ":" has no link and a click on it shows nothing.
    CXTPReportRecord* pFirst = pView->GetGrid()->GetRecords()->GetAt(0);
    CXTPReportRecord* pSecond = pView->GetGrid()->GetRecords()->GetAt(1);
    EXPECT_EQ(0, pFirst->GetItem(10)->GetHyperlinksCount());
    EXPECT_EQ(1, pSecond->GetItem(10)->GetHyperlinksCount());
    ovClearMessageLog();
    // The notification is sent although the cell has no link, so the view's own handler has to
    // ignore an empty status.
    Notify(pView, 0, XTP_NM_REPORT_HYPERLINK, 0, 10);
    EXPECT_EQ(0, ovGetMessageCount());
    UINT nType = 0;
    Notify(pView, 1, XTP_NM_REPORT_HYPERLINK, 0, 10);
    // "X9:拒絕委託" is split at the colon into the code X9 and the message after it, and a fixed
    // failure line follows.
    EXPECT_STREQ("錯誤代碼: X9\n錯誤訊息: 拒絕委託\r\n委託失敗", LastMessage(&nType));
    EXPECT_EQ((UINT)MB_ICONERROR, nType & MB_ICONMASK);
}

TEST_F(ViewTLRBookAuthTest, NarrowingHidesTheQueryBarFromTheRightAndWideningShowsItAgain)
{
    Answer({});
    CViewTLRBookAuth* pView = MakeView<CViewTLRBookAuth>(0);
    ASSERT_NE(nullptr, pView);
    COVIconButton& csv = pView->GetCsvButton().GetButton();
    ASSERT_TRUE(csv.GetSafeHwnd() != NULL);
    EXPECT_EQ(pView->GetDlgItem(IDC_VIEW_CSV_PLACE), nullptr) << "the marker is gone";
    // Its tip.
    char szTip[80] = "";
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    info.hwnd = pView->GetSafeHwnd();
    info.uId = (UINT_PTR)csv.GetSafeHwnd();
    info.lpszText = szTip;
    // The tip is looked up by the pair of the view's window and the button's handle. The call is
    // synchronous, so szTip is filled when it returns.
    pView->GetCsvButton().GetToolTip().SendMessage(TTM_GETTEXTA, sizeof(szTip), (LPARAM)&info);
    EXPECT_STREQ("存成CSV檔", szTip);
    auto right = [&](UINT nId) { return ChildRect(pView, pView->GetDlgItem(nId)).right; };
    // The right edges are measured before any resizing, because the test widths below are computed
    // from them.
    const int r1270 = right(IDC_HISTORY_FROM), r1271 = right(IDC_HISTORY_TO), r1104 = right(IDC_VIEW_QUERY),
              r1159 = right(IDC_VIEW_UPDATE_TIME);
    ASSERT_LT(r1270, r1271);
    ASSERT_LT(r1104, r1159);
    // The icon button ends 16 pixels before the view's right edge and is 26 wide, so it begins at
    // cx - 42. A control with right edge r fits from cx = r + 42, and at r + 41 they would overlap
    // by one pixel. The to date takes the text between the dates with it. The from date stays, so
    // at its limit the icon button is hidden instead. The last width, 900, must bring everything
    // back.
    const struct
    {
        int cx;
        bool csv, until, to, query, time;
    } cases[] = {
        {r1159 + 42, true, true, true, true, true},    {r1159 + 41, true, true, true, true, false},
        {r1104 + 41, true, true, true, false, false},  {r1271 + 41, true, false, false, false, false},
        {r1270 + 41, false, false, false, false, false}, {900, true, true, true, true, true},
    };
    for (const auto& c : cases)
    {
        pView->SetWindowPos(NULL, 0, 0, c.cx, 400, SWP_NOMOVE | SWP_NOZORDER);
        // The style bit is read because IsWindowVisible also depends on the parent windows being
        // visible.
        EXPECT_EQ(c.csv, (::GetWindowLongA(csv.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0) << c.cx;
        EXPECT_EQ(c.until, Shown(pView, IDC_HISTORY_UNTIL)) << c.cx;
        EXPECT_EQ(c.to, Shown(pView, IDC_HISTORY_TO)) << c.cx;
        EXPECT_EQ(c.query, Shown(pView, IDC_VIEW_QUERY)) << c.cx;
        EXPECT_EQ(c.time, Shown(pView, IDC_VIEW_UPDATE_TIME)) << c.cx;
        EXPECT_TRUE(Shown(pView, IDC_HISTORY_FROM)) << c.cx;
        // The position holds at the narrowest width too, where the button is hidden, so it is
        // placed whether or not it is shown.
        EXPECT_EQ(c.cx - 16, ChildRect(pView, &csv).right) << c.cx;
        EXPECT_EQ(26, ChildRect(pView, &csv).Width());
    }
}

TEST_F(ViewTLRBookAuthTest, TheCsvFileHasTheTwelveCaptionsWithTheProductCodeAfterTheStockName)
{
    CTestAppRegistry registry;
    CTestFolder folder("ovkbookauth");
    Answer({HisOrder("H0001", "B", ":", "0", "12000")});
    CViewTLRBookAuth* pView = MakeView<CViewTLRBookAuth>(0);
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(1, RowCount(pView));
    // The grid groups the digits with a comma; the file must not, since a comma there separates
    // cells.
    EXPECT_STREQ("12,000", Cell(pView, 0, 4));
    RunCsvExport(folder.File("auth.csv").c_str(), [&] {
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_CSV, BN_CLICKED),
                           (LPARAM)pView->GetCsvButton().GetButton().GetSafeHwnd());
    });
    EXPECT_EQ(1, g_nDialogs);
    const std::string text = folder.Read("auth.csv");
    const size_t nEnd = text.find("\r\n");
    // Without a line end the substr calls below would work on npos, and nEnd + 2 would wrap around
    // to 1.
    ASSERT_NE(std::string::npos, nEnd);
    // The twelve grid columns become thirteen captions because 商品代碼 is inserted after the stock
    // name.
    EXPECT_EQ("委託時間,買賣別,市場別,股票名稱,商品代碼,原委託股數,價格,幣別,取消股數,成交股數,委託書號,狀態,來源別",
              text.substr(0, nEnd));
    const std::string line = text.substr(nEnd + 2);
    // The fragment proves two things at once: the code stands directly before the quantity, and
    // the quantity is written as 12000.
    EXPECT_NE(std::string::npos, line.find(",00700.HK,12000,")) << line;
}

TEST_F(ViewTLRBookAuthTest, TheHongKongViewAsksKindZeroAndShowsElevenColumns)
{
    Answer({HisOrder("H0001", "B", "X9:拒絕委託")});
    CViewHKBookAuth* pView = MakeView<CViewHKBookAuth>(0);
    ASSERT_NE(nullptr, pView);
    // The range queried below therefore needs no clearing of the calls first: the single call
    // found later can come only from the button.
    EXPECT_TRUE(m_pTS->GetQueryCalls().empty()) << "no query of its own";
    EXPECT_EQ(11, pView->GetGrid()->GetColumns()->GetCount());
    EXPECT_STREQ("委託記錄", pView->GetTitle());
    ovClearMessageLog();
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240305));
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, 20240312));
    Query(pView);
    const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(20240305, calls[0].nValue1);
    EXPECT_EQ(20240312, calls[0].nValue2);
    EXPECT_EQ(0, calls[0].nValue3);
    ASSERT_EQ(1, RowCount(pView));
    // This view puts no caption before the bracket, so the label begins with the space.
    EXPECT_STREQ(" [2024/03/12 14:05:09]", TimeLabel(pView));
    // The status is item 10 here as well, which is the last of the eleven columns counted from 0.
    Notify(pView, 0, XTP_NM_REPORT_HYPERLINK, 0, 10);
    EXPECT_STREQ("錯誤代碼: X9\n錯誤訊息: 拒絕委託\r\n委託失敗", LastMessage());
}
