// The futures and options fills report window: the two channels, the asynchronous summary query,
// the account and summary bands, combination orders and their legs.
#include "AccountReportFixture.h"

#include "DibCanvas.h"
#include "MatchFutOptQueryData.h"
#include "ReportMatchFutOptWnd.h"
#include "ReportScheme.h"

using namespace accountreport;

namespace {

const char* const kFills = "RK01";      // order-report entry 2
const char* const kNotify = "NF03";     // entry 3

// SetUpHost takes this as its creation callback. The downcast holds because SetUp passes m_wnd,
// which is a CReportMatchFutOptWnd; another window type here would be undefined behaviour.
BOOL CreateFutOpt(CWnd& wnd, CWnd* pParent)
{
    return static_cast<CReportMatchFutOptWnd&>(wnd).Create(pParent, CRect(0, 0, 1000, 560), 2);
}

class ReportMatchFutOptWndTest : public AccountReportFixture
{
protected:
    void SetUp() override
    {
        SetUpHost(m_wnd, CreateFutOpt);
        for (const char* pszID : {"TXFL6", "TXFA7", "MXFL6", "MXFA7"})
            SetPrice(pszID, 2300000);
        // The H values come back in AccountAndSummaryBandsFromTheSummaryQuery: the second and
        // third fill the account band, the first, fifth, sixth and eighth are checked in the
        // summary band.
        WriteBlock("Q010", "D\t20261216\nH\t1250000\t1200000\t30000\t20000\t215.5\t230.25\t800000\t850000\n");
        // A plain order at market, a combination without fills, one with one fill, one with three.
        WriteMessages("F0001\t090000\tTXFL6\t0\tB\t0\t2\t0\t502\t0\tW\t0\t4\n"
                      "F0002\t090100\tTXFL6\t3\tS\t0\t1\t50\t500\t0\tW\t1\t0\tTXFA7\tB\n"
                      "F0003\t090200\tMXFL6\t3\tB\t0\t1\t40\t501\t0\tW\t2\t0\tMXFA7\tS\n"
                      "F0004\t090300\tTXFL6\t3\tB\t0\t2\t30\t502\t0\tW\t0\t0\tTXFA7\tS\n",
                      "F0001\t090001\t23000\t2\t0\n"
                      "F0003\t090201\t22950\t1\t0\tB\n"
                      "F0004\t090301\t23010\t1\t0\tB\n"
                      "F0004\t090302\t23100\t1\t0\tS\n"
                      "F0004\t090303\t23020\t1\t0\tB\n");
    }
    // The summary handle is non-zero from the start of the query until its reply is pumped. A
    // fatal assertion here leaves this helper and not the calling test, which then runs on.
    void InitAndReply()
    {
        ASSERT_TRUE(m_wnd.InitReport());
        ASSERT_NE(m_wnd.GetSummaryHandle(), 0u);
        PumpReplies();
        ASSERT_EQ(m_wnd.GetSummaryHandle(), 0u);
    }
    // Needs InitReport to have run, since the notification is matched against the channel keys set
    // there.
    void QueryFills()
    {
        ASSERT_EQ(Notify(2, kFills), 1);
        PumpReplies();
        ASSERT_FALSE(m_wnd.IsMsgQuerying());
    }

    CReportMatchFutOptWnd m_wnd;
};

TEST_F(ReportMatchFutOptWndTest, EachChannelRunsOnlyItsOwnQuery)
{
    InitAndReply();
    EXPECT_STREQ(m_wnd.GetFillsParam().szChannelKey, kFills);
    EXPECT_STREQ(m_wnd.GetAccountParam().szChannelKey, kNotify);
    PLXParamQueryTDF param = {};
    PLXQueryGetLastParam(&param);
    EXPECT_STREQ(param.szCodes, "Q010");
    // Both counters already hold the starts made by InitAndReply, so the checks below compare with
    // these baselines and not with absolute numbers.
    const int nSummaries = PLXQueryGetStarts();
    const int nMessages = KNMsgGetQueryStarts();
    EXPECT_EQ(Notify(3, kNotify), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nMessages);
    EXPECT_NE(m_wnd.GetSummaryHandle(), 0u);
    // The summary must finish first, so that the fills query starts from an idle window.
    PumpReplies();
    EXPECT_EQ(Notify(2, kFills), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nMessages + 1);
    char szKey[16] = {0}, szAccount[16] = {0};
    KNMsgGetLastQueryKeys(szKey, szAccount);
    EXPECT_STREQ(szKey, kFills);
    PumpReplies();
    // Another channel's notification is answered and runs nothing.
    EXPECT_EQ(Notify(2, "ZZ99"), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nMessages + 1);
    // An unknown code on the window's own channel answers 0, while a known code on a foreign
    // channel answers 1 above. The answer alone therefore doesn't tell whether a query ran.
    EXPECT_EQ(Notify(9, kFills), 0);
}

TEST_F(ReportMatchFutOptWndTest, AccountAndSummaryBandsFromTheSummaryQuery)
{
    InitAndReply();
    CString account[3];
    m_wnd.GetAccountTexts(account);
    EXPECT_EQ(account[0], CString(kKey) + " - " + kAccount);
    EXPECT_EQ(account[1], CReportData::DisplayNumber("1200000"));
    EXPECT_EQ(account[2], CReportData::DisplayNumber("30000"));
    CString summary[6];
    m_wnd.GetSummaryTexts(summary);
    EXPECT_EQ(summary[0], CReportData::DisplayNumber("1250000"));
    // Ratios get two decimals and a percent sign: 215.5 in the block becomes 215.50%.
    EXPECT_EQ(summary[2], "215.50%");
    EXPECT_EQ(summary[3], "230.25%");
    EXPECT_EQ(summary[5], CReportData::DisplayNumber("850000"));

    // The bands drawn: captions "帳號", "權益餘額(昨)", "存提款" with their values in colour 136.
    m_wnd.UpdateWindow();
    CRect rc;
    m_wnd.GetClientRect(rc);
    // Drawing into a memory bitmap lets the test count pixels of an exact colour, whatever covers
    // the window on screen.
    CDibCanvas dib(rc.Width(), rc.Height());
    m_wnd.DrawAll(dib.DC());
    const COLORREF clrAccount = CReportScheme::GetColor(136, CReportScheme::Light);
    EXPECT_GT(dib.Count(m_wnd.GetAccountRect(), clrAccount), 30);
    EXPECT_GT(dib.Count(m_wnd.GetSummaryRect(), CReportScheme::GetColor(137, CReportScheme::Light)), 30);
    // None of the account colour may appear in the summary band, which shows that the two bands
    // use separate colours and don't overlap.
    EXPECT_EQ(dib.Count(m_wnd.GetSummaryRect(), clrAccount), 0);
    EXPECT_EQ(StringOf(50200), "\xB1\x62\xB8\xB9");     // "帳號"
    EXPECT_FALSE(StringOf(50201).IsEmpty());
    EXPECT_FALSE(StringOf(50202).IsEmpty());
}

TEST_F(ReportMatchFutOptWndTest, AFailedSummaryShowsItsStatusAndKeepsTheSummary)
{
    InitAndReply();
    ovClearMessageLog();
    // The queued status 8 strikes in the reply, so the notification still answers 1 and the
    // message appears after the pump. The -1 queued further down makes the start itself fail.
    PLXQueryQueueStatus(8);
    ASSERT_EQ(Notify(2, kNotify), 1);
    PumpReplies();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ(record.strText, StringOf(50301));
    EXPECT_EQ(m_wnd.GetSummaryHandle(), 0u);
    CString account[3];
    m_wnd.GetAccountTexts(account);
    // The balance of the earlier good reply survives the failed one.
    EXPECT_EQ(account[1], CReportData::DisplayNumber("1200000"));
    // A start that fails answers 0.
    PLXQueryQueueStatus(-1);
    EXPECT_EQ(Notify(2, kNotify), 0);
}

TEST_F(ReportMatchFutOptWndTest, OrdersCombinationLegsAndFills)
{
    InitAndReply();
    QueryFills();
    const auto rows = GridRows(m_wnd.GetGrid());
    const CString buy = StringOf(37200), sell = StringOf(37201);
    // Prices in the text of their contract's stock.
    auto price = [this](double d, const char* pszID) { return FormatReportPrice(d, m_wnd.GetStockCache().Get(pszID)); };
    // Eight rows: one for F0001, two for F0002 (order and second leg), two for F0003 and three for
    // F0004.
    ASSERT_EQ(rows.size(), 8u);
    // A market order opening a position; its fill in the order row.
    ASSERT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[0][1], "F0001");
    EXPECT_EQ(rows[0][2], "TXFL6");
    EXPECT_EQ(rows[0][3], buy);
    EXPECT_EQ(rows[0][4], StringOf(50355));
    EXPECT_EQ(rows[0][6], StringOf(37229));
    EXPECT_EQ(rows[0][7], "2");
    EXPECT_EQ(rows[0][9], price(23000, "TXFL6"));
    EXPECT_EQ(rows[0][10], "2");
    // A combination without fills: no order source; its second leg with its own side.
    EXPECT_EQ(rows[1].size(), 12u);
    EXPECT_EQ(rows[1][3], sell);
    EXPECT_EQ(rows[1][4], StringOf(50356));
    EXPECT_EQ(rows[2][0], "");
    EXPECT_EQ(rows[2][2], "TXFA7");
    EXPECT_EQ(rows[2][3], buy);
    EXPECT_EQ(rows[2][9], "");
    // One fill: it goes into the order row, and the second leg still shows.
    EXPECT_EQ(rows[3][1], "F0003");
    // Of the three codes in the orders' ninth field, 502 and 500 give a text in this column, while
    // 501 leaves it empty.
    EXPECT_EQ(rows[3][4], "");
    EXPECT_EQ(rows[3][9], price(22950, "MXFL6"));
    EXPECT_EQ(rows[4][2], "MXFA7");
    EXPECT_EQ(rows[4][3], sell);
    EXPECT_EQ(rows[4][10], "");
    // Three fills: the order row, the second leg's row with fill 1, then fill 2.
    EXPECT_EQ(rows[5][3], buy);
    EXPECT_EQ(rows[5][9], price(23010, "TXFL6"));
    EXPECT_EQ(rows[6][2], "TXFA7");
    EXPECT_EQ(rows[6][3], sell);
    // The second fill has side S, that of the TXFA7 leg, so its price is formatted with that
    // contract. The third, side B, is back to TXFL6 although its row names no contract.
    EXPECT_EQ(rows[6][9], price(23100, "TXFA7"));
    EXPECT_EQ(rows[7][2], "");
    EXPECT_EQ(rows[7][9], price(23020, "TXFL6"));
    EXPECT_EQ(rows[7][11], "");
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 0)->GetColorAt(CReportScheme::Light), CReportScheme::GetColor(144, CReportScheme::Light));
    // The side cell's colour follows the side: 149 for the buy in row 0, 148 for the sell in row
    // 1.
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 0, 3)->GetColorAt(CReportScheme::Light), CReportScheme::GetColor(149, CReportScheme::Light));
    EXPECT_EQ(Cell(m_wnd.GetGrid(), 1, 3)->GetColorAt(CReportScheme::Light), CReportScheme::GetColor(148, CReportScheme::Light));
}

TEST_F(ReportMatchFutOptWndTest, RefreshAsksBothAgainAndTooLongTextsAreRefused)
{
    InitAndReply();
    QueryFills();
    const int nSummaries = PLXQueryGetStarts();
    ASSERT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH), 1);
    // The rows go at once, before a reply has come; the eight rows after the pump prove that the
    // fills were asked for again too.
    EXPECT_EQ(GridRows(m_wnd.GetGrid()).size(), 0u);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
    PLXParamQueryTDF param = {};
    PLXQueryGetLastParam(&param);
    EXPECT_EQ(param.nRefresh, 1);
    PumpReplies();
    EXPECT_EQ(GridRows(m_wnd.GetGrid()).size(), 8u);

    // Eleven characters are too long: InitReport fails with one message and starts no summary
    // query.
    m_frame.reportAccount = "12345678901";
    ovClearMessageLog();
    EXPECT_FALSE(m_wnd.InitReport());
    EXPECT_EQ(ovGetMessageCount(), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
    // A notification for the refused account is answered with 1, yet the summary counter stays
    // where it was.
    EXPECT_EQ(Notify(2, kFills, "12345678901"), 1);
    EXPECT_EQ(PLXQueryGetStarts(), nSummaries + 1);
}

} // namespace
