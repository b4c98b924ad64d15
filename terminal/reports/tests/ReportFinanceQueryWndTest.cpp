// The margin balance report window: the account-verification query and its blocks, the credit
// positions' rows and reference ratios, the credit summary, scrolling, live prices and the
// message-service fills summary; and a screenshot.
#include "AccountReportFixture.h"

#include "CaptionValueBlock.h"
#include "DibCanvas.h"
#include "FinanceQueryPreData.h"
#include "ReportScheme.h"

using namespace accountreport;

namespace {

// Has the signature SetUpHost expects. The downcast holds because the fixture passes its own
// CReportFinanceQueryWnd.
BOOL CreateFinance(CWnd& wnd, CWnd* pParent)
{
    return static_cast<CReportFinanceQueryWnd&>(wnd).Create(pParent, CRect(0, 0, 880, 560), 2);
}

class ReportFinanceQueryWndTest : public AccountReportFixture
{
protected:
    void SetUp() override
    {
        // The host comes first, as it makes the folders the files go into. The window sends no
        // query until InitReport, so writing the data after creating it is early enough.
        SetUpHost(m_wnd, CreateFinance);
        WriteBlock("F031", "D\t20261216\nH\t0\t100000\t20000\t900000\t80000\t166.25\n");
        WriteBlock("F040", "H\t12000\t-3000\n");
        WriteBlock("F023", "D\t20261216\nR\t2330\t2000\t5\t20261201\t80000\t0\t150.5\n");
        // At 50.00 the 2000 shares are worth 100,000 against a loan of 80,000: the 125% seen
        // throughout these tests.
        SetPrice("2330", 5000);
    }
    // The query and its reply.
    void InitAndReply()
    {
        // InitReport sends the query and leaves its handle set; handling the reply clears it. A
        // nonzero handle therefore means that an answer is still awaited.
        ASSERT_TRUE(m_wnd.InitReport());
        ASSERT_NE(m_wnd.GetQueryHandle(), 0u);
        PumpReplies();
        ASSERT_EQ(m_wnd.GetQueryHandle(), 0u);
    }
    std::vector<std::vector<CString>> Rows() { return GridRows(m_wnd.GetGrid()); }

    // Outlives the base TearDown, which destroys its window through m_pWnd.
    CReportFinanceQueryWnd m_wnd;
};

// Follows one position from the files to the cells, checking first what was asked of the service
// and then how each field is shown.
TEST_F(ReportFinanceQueryWndTest, AMarginPositionShowsItsKindLotsAndReferenceRatio)
{
    InitAndReply();
    PLXParamQueryTDF param = {};
    PLXQueryGetLastParam(&param);
    EXPECT_STREQ(param.szServer, kServer);
    EXPECT_STREQ(param.szServerRecord, kKey);
    EXPECT_STREQ(param.szAccount, kAccount);
    EXPECT_STREQ(param.szCodes, "F031,F040,F023");
    // The first query is not a refresh; one sent by WM_REPORT_REFRESH carries 1.
    EXPECT_EQ(param.nRefresh, 0);
    EXPECT_STREQ(m_wnd.GetMsgParam().szChannelKey, kKey);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 9u);
    EXPECT_EQ(rows[0][0], "2330");
    EXPECT_EQ(rows[0][1], StringOf(37158));
    // Lots are thousands of shares, so 2000 becomes 2.
    EXPECT_EQ(rows[0][2], "2");
    EXPECT_EQ(rows[0][3], "2026/12/01");
    EXPECT_EQ(rows[0][4], CReportData::DisplayNumber("80000"));
    EXPECT_EQ(rows[0][5], "0");
    // This ratio is the record's own 150.5, while the next cell is worked out from the price: 2000
    // * 50.00 / 80,000.
    EXPECT_EQ(rows[0][6], "150.50%");
    EXPECT_EQ(rows[0][7], "125.00%");
    EXPECT_EQ(rows[0][8], "50.00");
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 0)->GetTooltip(), "2330");
    // Each cell holds a colour for both schemes, so both are looked up. 132 is the entry used for
    // margin rows and 133 for short sales.
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 4)->GetColorAt(CReportScheme::Light), CReportScheme::GetColor(132, CReportScheme::Light));
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 4)->GetColorAt(CReportScheme::Dark), CReportScheme::GetColor(132, CReportScheme::Dark));
    // The account's ratio from the live price: 100,000 / 80,000.
    EXPECT_DOUBLE_EQ(m_wnd.GetPainter().GetMaintenanceRatio(), 1.25);
    EXPECT_EQ(m_wnd.GetHelper().GetReportDate(), 20261216);
}

TEST_F(ReportFinanceQueryWndTest, RowsByKindQuantityAndDivisor)
{
    SetPrice("1101", 5000);
    // A stock that exists but has a last price of 0, to make the short sale's divisor zero.
    SetPrice("1216", 0);
    // Kind 6: (margin + collateral) / value; another kind; 999 shares; a loan of 0; a symbol
    // without a stock; an empty symbol.
    WriteBlock("F023", "R\t1101\t2000\t6\t20261202\t60000\t50000\t130\n"
                       "R\t1101\t1000\t7\t20261203\t1000\t2000\t0\n"
                       "R\t1101\t999\t5\t20261203\t39960\t0\t100\n"
                       "R\t1101\t3000\t5\t20261203\t0\t0\t0\n"
                       "R\t1216\t1000\t6\t20261203\t1000\t1000\t0\n"
                       "R\t9999\t1000\t5\t20261203\t1000\t0\t0\n"
                       "R\t\t1000\t5\t20261203\t1000\t0\t0\n");
    // The rows as built, before the grid's scroll refreshes the visible ones.
    ASSERT_TRUE(m_wnd.InitReport());
    // The reply is sent by hand instead of pumped, so the rows can be read before queued messages
    // change them.
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_PLX_REPLY, 0, (LPARAM)m_wnd.GetQueryHandle()), 1);
    struct Case
    {
        const char* kind;
        const char* lots;
        const char* ratio;
        int nColor;
    };
    const CString margin = StringOf(37158), shortSale = StringOf(37159);
    const Case cases[] = {
        {shortSale, "2", "110.00%", 133},   // (50,000 + 60,000) / 100,000
        {"", "1", "", 1},                   // no kind, no ratio, default colour
        {margin, "0", "125.00%", 132},      // 999 shares: 0 lots; 49,950 / 39,960
        {margin, "3", "--", 132},           // a loan of 0
        {shortSale, "1", "--", 133},        // a value of 0
        {margin, "1", "--", 132},           // no price
    };
    const auto rows = Rows();
    // The order is that of the records, which lets cases[i] be compared with row i.
    ASSERT_EQ(rows.size(), 6u);     // the record without a symbol gives no row
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i][1], cases[i].kind) << i;
        EXPECT_EQ(rows[i][2], cases[i].lots) << i;
        // A ratio that cannot be computed reads "--" for the two known kinds and is empty for the
        // unknown one.
        EXPECT_EQ(rows[i][7], cases[i].ratio) << i;
        EXPECT_EQ(Cell(m_wnd.GetGrid(), (int)i, 1)->GetColorAt(CReportScheme::Light),
                  CReportScheme::GetColor(cases[i].nColor, CReportScheme::Light))
            << i;
    }
    EXPECT_EQ(rows[5][8], "--");
    // The live refresh leaves a ratio it cannot compute empty.
    PumpReplies();
    // Once the queue has run, rows 0 and 2 keep their ratios, and "--" has given way to an empty
    // cell.
    const auto live = Rows();
    for (size_t i : {0u, 2u})
        EXPECT_EQ(live[i][7], cases[i].ratio) << i;
    for (size_t i : {1u, 3u, 4u, 5u})
        EXPECT_EQ(live[i][7], "") << i;
}

TEST_F(ReportFinanceQueryWndTest, CreditSummaryTextsByStatus)
{
    InitAndReply();
    CString values[8];
    // The texts are asked for directly, so they can be compared without reading pixels.
    m_wnd.GetPainter().GetCreditSummaryTexts(&m_wnd.GetHelper(), &m_wnd.GetQueryParam(), values);
    EXPECT_EQ(values[0], CString(kKey) + " - " + kAccount);
    EXPECT_EQ(values[1], CReportData::DisplayNumber("12000") + " (" + CReportData::DisplayNumber("-3000") + ")");
    // The service's own ratio comes first and the one from live prices follows in brackets.
    EXPECT_EQ(values[2], "166.25% (125.00%)");
    EXPECT_EQ(values[3], CReportData::DisplayNumber("100000"));
    EXPECT_EQ(values[5], StringOf(50172));
    // The expected bytes are spelled out, so the check does not depend on how this source file is
    // encoded.
    EXPECT_EQ(values[5], "\xA5\xBF\xB1\x60");   // "正常"
    EXPECT_EQ(values[7], CReportData::DisplayNumber("80000"));

    const struct
    {
        int nStatus;
        UINT nText;
    } statuses[] = {{1, 50173}, {2, 50174}, {3, 50175}, {9, 50175}};
    // The status is the first field of the H line. 9 has no text of its own here and gives the
    // same one as 3.
    for (const auto& s : statuses)
    {
        WriteBlock("F031", "H\t" + std::to_string(s.nStatus) + "\t1\t2\t3\t4\t5\n");
        ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
        PumpReplies();
        m_wnd.GetPainter().GetCreditSummaryTexts(&m_wnd.GetHelper(), &m_wnd.GetQueryParam(), values);
        EXPECT_EQ(values[5], StringOf(s.nText)) << s.nStatus;
    }
    // A status of -1 stands for no summary: the figures turn to "--" and the status text is empty,
    // while the account line stays because it comes from the query and not from the reply.
    WriteBlock("F031", "H\t-1\t1\t2\t3\t4\t5\n");
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
    PLXParamQueryTDF param = {};
    PLXQueryGetLastParam(&param);
    EXPECT_EQ(param.nRefresh, 1);
    PumpReplies();
    m_wnd.GetPainter().GetCreditSummaryTexts(&m_wnd.GetHelper(), &m_wnd.GetQueryParam(), values);
    for (int i : {2, 3, 4, 6, 7})
        EXPECT_EQ(values[i], "--") << i;
    EXPECT_EQ(values[5], "");
    EXPECT_EQ(values[0], CString(kKey) + " - " + kAccount);
}

// Separates two failures. A status of 7 arrives with the reply and is shown in one message; -1
// stops the query from starting, so StartQuery returns FALSE and shows nothing. The handle is 0
// after both, leaving the window free to ask again.
TEST_F(ReportFinanceQueryWndTest, AFailedQueryShowsItsStatusOnceAndKeepsTheRows)
{
    InitAndReply();
    ASSERT_EQ(Rows().size(), 1u);
    ovClearMessageLog();
    // Queued for the next query, which the refresh below sends.
    PLXQueryQueueStatus(7);
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
    PumpReplies();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ(record.strText, StringOf(50300));
    EXPECT_EQ(m_wnd.GetQueryHandle(), 0u);
    // An account the service does not know answers 7 likewise.
    m_frame.reportAccount = "1111111";
    // Emptied so that the count covers this query alone.
    ovClearMessageLog();
    ASSERT_TRUE(m_wnd.StartQuery());
    PumpReplies();
    EXPECT_EQ(ovGetMessageCount(), 1);
    // A start that fails: no handle, nothing shown.
    ovClearMessageLog();
    PLXQueryQueueStatus(-1);
    EXPECT_FALSE(m_wnd.StartQuery());
    EXPECT_EQ(m_wnd.GetQueryHandle(), 0u);
    EXPECT_EQ(ovGetMessageCount(), 0);
}

// No message is pumped here, so the replies sent by hand are the only ones the window sees.
TEST_F(ReportFinanceQueryWndTest, RepliesOfOtherHandlesAreIgnored)
{
    ASSERT_TRUE(m_wnd.InitReport());
    const unsigned long h = m_wnd.GetQueryHandle();
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_PLX_REPLY, 0, (LPARAM)(h + 1)), 0);
    // The right handle with a nonzero wParam is refused as well, and the query stays open for its
    // real reply.
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_PLX_REPLY, 1, (LPARAM)h), 0);
    EXPECT_EQ(m_wnd.GetQueryHandle(), h);
    EXPECT_EQ(Rows().size(), 0u);
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_PLX_REPLY, 0, (LPARAM)h), 1);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ReportFinanceQueryWndTest, TooLongTextsAreRefusedAndNothingIsSent)
{
    // Comparing the number of starts shows that a refused text is stopped before the service is
    // called.
    const int nStarts = PLXQueryGetStarts();
    m_frame.reportAccount = "12345678901";      // 11 characters
    EXPECT_FALSE(m_wnd.InitReport());
    EXPECT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ(record.strText, StringOf(50176));
    EXPECT_EQ(PLXQueryGetStarts(), nStarts);
    // The message service's notification is turned down for the long account too.
    EXPECT_EQ(Notify(2, kKey, "12345678901"), 0);
    // A server text of 11 characters likewise.
    m_frame.reportAccount = kAccount;
    // Eleven characters again, this time in the service text, with the account valid once more.
    m_mgr.SetTexts(kKey, "SERVICE1234");
    ovClearMessageLog();
    EXPECT_FALSE(m_wnd.StartQuery());
    EXPECT_EQ(ovGetMessageCount(), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nStarts);
    m_mgr.SetTexts(kKey, kServer);
    // With the short text back the same call succeeds, so an earlier refusal leaves nothing
    // behind.
    EXPECT_TRUE(m_wnd.StartQuery());
}

TEST_F(ReportFinanceQueryWndTest, FirstFillScrollsToTheBottomAndAUserScrollIsKept)
{
    std::string records;
    // Eighty rows are more than the grid can show, so there is something to scroll. The quantities
    // run from 1000 to 80,000, making the rows distinct.
    for (int i = 0; i < 80; ++i)
        records += "R\t2330\t" + std::to_string(1000 * (i + 1)) + "\t5\t20261201\t80000\t0\t150\n";
    WriteBlock("F023", records);
    InitAndReply();
    CAuthMatchReportCtrl& grid = m_wnd.GetGrid();
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si));
    ASSERT_GT(si.nPage, 0u);
    ASSERT_GT(si.nMax, (int)si.nPage);
    // The last position shows the final full page: with nMax 79 and a page of 20 it is 60,
    // covering rows 60 to 79.
    EXPECT_EQ(si.nPos, si.nMax - (int)si.nPage + 1);

    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    PumpReplies();
    // Whatever scroll code the user's action sent, the window remembers a plain position to return
    // to.
    EXPECT_EQ(m_wnd.GetScrollCode(), SB_THUMBPOSITION);
    EXPECT_EQ(m_wnd.GetScrollPosition(), 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    PumpReplies();
    // Two lines down from the top: the position the next reply has to restore.
    ASSERT_EQ(m_wnd.GetScrollPosition(), 2);
    // A later reply refills the rows where the user left them.
    ASSERT_TRUE(m_wnd.StartQuery());
    PumpReplies();
    ASSERT_EQ(Rows().size(), 80u);
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nPos, 2);
    // A refresh starts at the bottom again.
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
    // The remembered position is given up as soon as the refresh is sent, before its reply
    // arrives.
    EXPECT_EQ(m_wnd.GetScrollCode(), SB_BOTTOM);
    PumpReplies();
    ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nPos, si.nMax - (int)si.nPage + 1);
}

TEST_F(ReportFinanceQueryWndTest, ALivePriceRewritesItsCellsAndOtherSymbolsChangeNothing)
{
    // 1000 shares at 20.00 are worth 20,000, and the short sale's 10,000 + 10,000 against that
    // gives 100%.
    SetPrice("1101", 2000);
    WriteBlock("F023", "R\t2330\t2000\t5\t20261201\t80000\t0\t150.5\n"
                       "R\t1101\t1000\t6\t20261201\t10000\t10000\t100\n");
    InitAndReply();
    ASSERT_EQ(Rows()[0][7], "125.00%");
    ASSERT_EQ(Rows()[1][7], "100.00%");
    // A symbol no row shows: not even cached, or cached and unseen.
    SetPrice("2330", 6000);
    // The feed already has the new price, yet the cells must keep the old one until an event for
    // that symbol arrives.
    EXPECT_EQ(QuoteNotify("9999"), 0);
    // Get puts the symbol into the cache, so this tries the case of a stock that is known but has
    // no row.
    ASSERT_NE(m_wnd.GetStockCache().Get("2317"), nullptr);
    EXPECT_EQ(QuoteNotify("2317"), 0);
    EXPECT_EQ(QuoteNotify("2330", 1), 0);       // not a quote event
    EXPECT_EQ(Rows()[0][8], "50.00");
    EXPECT_EQ(Rows()[0][7], "125.00%");
    // The shown symbol's new price: its row only.
    EXPECT_EQ(QuoteNotify("2330"), 1);
    EXPECT_EQ(Rows()[0][8], "60.00");
    // 2000 * 60.00 / 80,000; the other row does not move.
    EXPECT_EQ(Rows()[0][7], "150.00%");
    EXPECT_EQ(Rows()[1][7], "100.00%");
    // The account's ratio follows: (120,000 + 20,000) / (80,000 + 20,000).
    EXPECT_DOUBLE_EQ(m_wnd.GetPainter().GetMaintenanceRatio(), 1.4);
    // A price of 0 leaves the live cell empty, never infinite.
    SetPrice("1101", 0);
    // A short sale is divided by its market value, which is now 0. The ratio is therefore left
    // out, while the price itself is shown as 0.00.
    EXPECT_EQ(QuoteNotify("1101"), 1);
    EXPECT_EQ(Rows()[1][7], "");
    EXPECT_EQ(Rows()[1][8], "0.00");
}

TEST_F(ReportFinanceQueryWndTest, MessageRepliesFeedTheFillsSummary)
{
    // The order is for 3000 shares and the fill for 1000, so the summary shows which of the two it
    // counts.
    WriteMessages("A0001\t090000\t2330\t0\tB\t0\t3000\t600\t502\t0\tW\n", "A0001\t090010\t600\t1000\t600000\n");
    InitAndReply();
    // The notification starts a query, and the flag stays set until its reply has been pumped.
    ASSERT_EQ(Notify(2), 1);
    EXPECT_TRUE(m_wnd.IsMsgQuerying());
    EXPECT_EQ(Notify(3), 1);                    // one query at a time
    PumpReplies();
    EXPECT_FALSE(m_wnd.IsMsgQuerying());
    CAuthMatchSummary summary;
    ASSERT_TRUE(m_wnd.GetHelper().AuthMatchCalcSummary(summary));
    // 1000, the filled quantity and not the 3000 ordered.
    EXPECT_EQ(summary.nCount[1], 1000);
    // A failed reply lets the next notification ask again.
    KNMsgQueueQueryFailure(2);
    ASSERT_EQ(Notify(2), 1);
    PumpReplies();
    EXPECT_FALSE(m_wnd.IsMsgQuerying());
    KNMsgQueueQueryFailure(1);
    EXPECT_EQ(Notify(2), 0);
    EXPECT_FALSE(m_wnd.IsMsgQuerying());
    // Another account's notification is not this window's.
    EXPECT_EQ(Notify(2, kKey, "1111111"), 0);
    // Code 1 is accepted without a query, and afterwards there is no fills summary to compute.
    EXPECT_EQ(Notify(1), 1);
    EXPECT_FALSE(m_wnd.GetHelper().AuthMatchCalcSummary(summary));
}

TEST_F(ReportFinanceQueryWndTest, PaintsTheTitleSummaryAndRows)
{
    InitAndReply();
    // Pending painting is finished before the window is drawn a second time into the bitmap.
    m_wnd.UpdateWindow();
    CRect rc;
    m_wnd.GetClientRect(rc);
    CDibCanvas dib(rc.Width(), rc.Height());
    // Drawing into a bitmap gives pixels that do not depend on other windows lying over this one.
    m_wnd.DrawAll(dib.DC());
    const COLORREF clrSummary = CReportScheme::GetColor(117, CReportScheme::Light);
    const CRect summary = m_wnd.GetSummaryRect();
    int nSummaryPixels = 0;
    for (int y = summary.top; y < summary.bottom; ++y)
        for (int x = summary.left; x < summary.right; ++x)
            nSummaryPixels += dib.Pixel(x, y) == clrSummary;
    // A low bar: it shows that text was drawn in the summary colour without tying the test to a
    // font's exact shape.
    EXPECT_GT(nSummaryPixels, 50);
    // The title in the text colour at the left of its band.
    const CRect title = m_wnd.GetTitleRect();
    int nTitlePixels = 0;
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.left + 100; ++x)
            nTitlePixels += dib.Pixel(x, y) == CReportScheme::GetColor(1, CReportScheme::Light);
    EXPECT_GT(nTitlePixels, 20);
    // Equal to bottom <= top for whole pixels. With the next two checks it keeps title, summary,
    // grid and status in order from the top with no overlap; bands may touch.
    EXPECT_LT(m_wnd.GetTitleRect().bottom, m_wnd.GetSummaryRect().top + 1);
    EXPECT_LE(m_wnd.GetSummaryRect().bottom, m_wnd.GetGridRect().top);
    EXPECT_LE(m_wnd.GetGridRect().bottom, m_wnd.GetStatusRect().top);
}

} // namespace
