// The stock fills report window: the message-service query cycle against a fixture account
// folder, its display modes, cell texts, scheme changes and live prices; and a screenshot.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <MsgSymbol.h>
#include <NotiProxyApi.h>
#include <ovCommon.h>

#include <map>
#include <string>
#include <vector>

#include "AuthMatchReportRecordItemText.h"
#include "Big5Text.h"
#include "DibCanvas.h"
#include "OrderReportRecordMgr.h"
#include "OvkReportPaintManager.h"
#include "PageTestHost.h"
#include "QuoteDataMgrSwap.h"
#include "ReportMatchWnd.h"
#include "ReportScheme.h"
#include "TestFolder.h"

namespace {

// The key and the account double as folder names: the fixture's files lie in ND01\9801234 under
// the test folder, where the query looks for them.
const char* const kChannel = "ND01";
const char* const kAccount = "9801234";

// The login service's order-report record: entry 1 the channel key.
class CEntryQuoteDataMgr : public COrderReportRecordMgr
{
public:
    // Entry 1 must be there before InitReport runs, because the window takes its channel key from
    // this record.
    CEntryQuoteDataMgr() { SetEntry(kChannel); }
    // Replaces the whole record, so a test can call it again and then InitReport to make the
    // window take another key.
    void SetEntry(const char* pszEntry) { SetRecord("", "SVC", {pszEntry}); }
    CString strSource;

protected:
    // Supplies the trade sources from memory. Types other than "Source" fail and leave strText
    // untouched.
    BOOL ReadUserInfo22(LPCTSTR pszType, CString& strText) override
    {
        if (strcmp(pszType, "Source") != 0)
            return FALSE;
        strText = strSource;
        return TRUE;
    }
};

// The view that hosts the window: it gets the query replies and forwards them.
class CForwardView : public CWnd
{
public:
    // Not owned. It stays null until SetUp has created the report window.
    CWnd* pTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The handle is checked as well as the pointer, because pTarget isn't reset when the
        // report window is destroyed. A late reply then falls through to CWnd instead of being
        // sent to a dead window.
        if (message == WM_REPORT_MSG_REPLY && pTarget != nullptr && pTarget->GetSafeHwnd() != NULL)
            return pTarget->SendMessage(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Empties the thread's message queue and returns; it doesn't wait for messages still to come.
// Replies travel through this queue, so until a test calls it the window stays in its querying
// state and can be examined there.
void PumpReplies()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// An id without a resource gives an empty string, since the result of LoadString isn't checked.
CString StringOf(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Builds a frame, a view and the report window on top of a folder with four orders and four fills.
// Tests call InitReport themselves, then drive the window with Notify and PumpReplies and read the
// result through Rows.
class ReportMatchWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        // The source code W, the last field of order A0001, maps to the name WEB. A0002 carries X,
        // which isn't listed, so its cell shows "--".
        m_mgr.strSource = "<Source><Stock><Item TradeID='W' TradeName='WEB'/></Stock><Future/></Source>";
        m_mgr.LoadTradeSources();
        // The old manager is kept so that TearDown can put it back; m_mgr is a member of the
        // fixture and dies with it.
        m_pOldMgr = SwapQuoteDataMgr(&m_mgr);
        const std::string strAccount = m_folder.Path() + "\\" + kChannel;
        // CreateDirectoryA makes one level at a time, so the channel folder has to exist before
        // the account folder inside it.
        CreateDirectoryA(strAccount.c_str(), NULL);
        CreateDirectoryA((strAccount + "\\" + kAccount).c_str(), NULL);
        // A0004 has no symbol: it counts as an order in the status but gives no row.
        WriteOrders(
            "A0001\t090000\t2330\t0\tB\t0\t3000\t600\t502\t0\tW\n"
            "A0002\t090100\t2317\t5\tB\t1\t500\t100.5\t501\t2\tX\n"
            "A0003\t090200\t1101\t6\tS\t0\t2000\t40\t500\t1\tW\n"
            "A0004\t090300\t\t0\tB\t0\t1000\t10\t500\t0\tW\n");
        // A0001 is filled completely in three parts, 3 x 1000 of 3000. A0002 has 200 of 500, and
        // A0003 has nothing yet.
        WriteFills(
            "A0001\t090010\t600\t1000\t600000\n"
            "A0001\t090020\t601\t1000\t601000\n"
            "A0001\t090030\t602\t1000\t602000\n"
            "A0002\t090110\t100.5\t200\t20100\n");
        KNMsgSetQueryFolder(m_folder.Path().c_str());

        m_frame.reportAccount = kAccount;
        // Parents come before children: the frame, then the view in it, then the report window in
        // the view.
        ASSERT_TRUE(m_frame.CreateHost(900, 600));
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &m_frame, 1));
        // Replies are addressed to the view's handle, so the view has to exist by now. It passes
        // them on once pTarget is set.
        ASSERT_TRUE(KNMInit(m_view.GetSafeHwnd(), 1, "test", "NotiObj.Test"));
        ASSERT_TRUE(m_wnd.Create(&m_view, CRect(0, 0, 880, 560), 2));
        m_view.pTarget = &m_wnd;
        m_wnd.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when this window may not have been
        // created.
        if (m_wnd.GetSafeHwnd() != NULL)
            m_wnd.DestroyWindow();
        m_view.DestroyWindow();
        m_frame.DestroyWindow();
        // Drains what is still queued before the service is shut down.
        PumpReplies();
        KNMFini();
        // Has to happen before the fixture is destroyed, or the global manager would point at a
        // dead object.
        SwapQuoteDataMgr(m_pOldMgr);
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }
    void WriteOrders(const std::string& text) { m_folder.Write((std::string(kChannel) + "\\" + kAccount + "\\orders.txt").c_str(), text); }
    void WriteFills(const std::string& text) { m_folder.Write((std::string(kChannel) + "\\" + kAccount + "\\fills.txt").c_str(), text); }
    // Passes the address of a local symbol. That works because SendMessage returns after the
    // window has handled the message; a posted message would carry a dangling pointer.
    LRESULT Notify(WPARAM wParam, const char* pszKey = kChannel, const char* pszAccount = kAccount)
    {
        CMsgSymbol symbol(pszKey, pszAccount);
        return m_wnd.SendMessage(WM_REPORT_MSG_NOTIFY, wParam, (LPARAM)&symbol);
    }
    // Queries and their replies, until the window is done.
    void QueryAndReply()
    {
        // The answer 1 means that the notification was accepted; the rows change in the pump.
        ASSERT_EQ(Notify(2), 1);
        PumpReplies();
        ASSERT_FALSE(m_wnd.IsQuerying());
    }
    // Copies the cell texts, so a result stays valid when the grid is rebuilt. Rows can differ in
    // length, because a further fill has fewer cells than an order row. The cast requires text
    // items throughout.
    std::vector<std::vector<CString>> Rows()
    {
        std::vector<std::vector<CString>> rows;
        CXTPReportRecords* pRecords = m_wnd.GetGrid().GetRecords();
        for (int r = 0; r < pRecords->GetCount(); ++r)
        {
            std::vector<CString> cells;
            CXTPReportRecord* pRecord = pRecords->GetAt(r);
            for (int i = 0; i < pRecord->GetItemCount(); ++i)
                cells.push_back(static_cast<CXTPReportRecordItemText*>(pRecord->GetItem(i))->GetValue());
            rows.push_back(cells);
        }
        return rows;
    }

    CTestFolder m_folder{"ovkreportmatch"};
    CEntryQuoteDataMgr m_mgr;
    CQuoteDataMgr* m_pOldMgr = nullptr;
    CTestMainFrame m_frame;
    CForwardView m_view;
    CReportMatchWnd m_wnd;
};

TEST_F(ReportMatchWndTest, ANotificationQueriesOnceAndTheReplyFillsTheRows)
{
    ASSERT_TRUE(m_wnd.InitReport());
    EXPECT_STREQ(m_wnd.GetQueryParam().szChannelKey, kChannel);
    EXPECT_STREQ(m_wnd.GetQueryParam().szAccount, kAccount);
    // Starts are compared with this baseline, as the counter isn't reset by the fixture.
    const int nStarts = KNMsgGetQueryStarts();
    EXPECT_EQ(Notify(2), 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 1);
    char szKey[16] = {0}, szAccount[16] = {0};
    KNMsgGetLastQueryKeys(szKey, szAccount);
    EXPECT_STREQ(szKey, kChannel);
    EXPECT_STREQ(szAccount, kAccount);
    EXPECT_TRUE(m_wnd.IsQuerying());
    // A second one before the reply starts nothing.
    EXPECT_EQ(Notify(3), 1);
    // The second notification is still answered with 1, so the answer doesn't mean that a query
    // was started.
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 1);
    PumpReplies();
    EXPECT_FALSE(m_wnd.IsQuerying());
    EXPECT_EQ(m_wnd.GetQueryHandle(), 0u);
    // Three orders with a symbol: the first with three fills takes three rows.
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
    EXPECT_STREQ(GetReportPageText(&m_wnd.GetGrid()), "1/1");
    CMsgStatus status;
    m_wnd.GetHelper().GetMsgStatus(status, 0);
    // The status counts what was received, not what is shown, so the order without a symbol is
    // included.
    EXPECT_EQ(status.nOrders, 4);
    EXPECT_EQ(status.nFills, 4);

    // A later notification asks only for what is new; the rows stay whole.
    WriteFills(
        "A0001\t090010\t600\t1000\t600000\n"
        "A0001\t090020\t601\t1000\t601000\n"
        "A0001\t090030\t602\t1000\t602000\n"
        "A0002\t090110\t100.5\t200\t20100\n"
        "A0003\t090210\t40\t1000\t40000\n");
    QueryAndReply();
    std::vector<std::vector<CString>> rows = Rows();
    // A0003's first fill goes into its own order row, so the number of rows doesn't grow.
    ASSERT_EQ(rows.size(), 5u);
    // 1000 filled shares show as 1 lot.
    EXPECT_STREQ(rows[4][9], "1");
}

TEST_F(ReportMatchWndTest, OtherAccountsAndOtherHandlesChangeNothing)
{
    ASSERT_TRUE(m_wnd.InitReport());
    const int nStarts = KNMsgGetQueryStarts();
    EXPECT_EQ(Notify(2, kChannel, "9809999"), 0);
    EXPECT_EQ(Notify(2, "ND02", kAccount), 0);
    // The clearing code is also refused when the account is another one.
    EXPECT_EQ(Notify(1, kChannel, "9809999"), 0);
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts);
    EXPECT_EQ(Notify(2), 1);
    const unsigned long hQuery = m_wnd.GetQueryHandle();
    ASSERT_NE(hQuery, 0u);
    // A reply has to match in both respects: here the handle is foreign, and in the next line the
    // handle is right but wParam is 1. Neither ends the query or adds rows.
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_MSG_REPLY, 0, (LPARAM)(hQuery + 1000)), 0);
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_MSG_REPLY, 1, (LPARAM)hQuery), 0);
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 0);
    EXPECT_TRUE(m_wnd.IsQuerying());
    PumpReplies();
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
    // Codes 1 and 4 clear the report; others do nothing.
    EXPECT_EQ(Notify(7), 0);
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
    EXPECT_EQ(Notify(4), 1);
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 0);
    CMsgStatus status;
    // Clearing also resets the helper's status, so that the next query starts from zero and gets
    // the orders again.
    m_wnd.GetHelper().GetMsgStatus(status, 0);
    EXPECT_EQ(status.nOrders, 0);
}

TEST_F(ReportMatchWndTest, ARefreshWhileQueryingCancelsAndQueriesFromEmpty)
{
    ASSERT_TRUE(m_wnd.InitReport());
    // A completed query comes first so that the pending one below carries a non-empty status;
    // otherwise the reset by the refresh couldn't be seen.
    QueryAndReply();
    ASSERT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
    EXPECT_EQ(Notify(2), 1);
    const unsigned long hPending = m_wnd.GetQueryHandle();
    ASSERT_NE(hPending, 0u);
    EXPECT_NE(m_wnd.GetQueryParam().status.nOrders, 0);
    const int nStarts = KNMsgGetQueryStarts();
    // Unlike a second notification, which is absorbed while a query runs, a refresh replaces the
    // running query.
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_REFRESH, 0, 0), 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 1);
    EXPECT_NE(m_wnd.GetQueryHandle(), hPending);
    // The cancelled query is gone; the new one asks from an empty status.
    IMSGData* pData = NULL;
    EXPECT_EQ(KNMGetInterfaceQuery(hPending, &pData), 0);
    // With the old counts left in place, the new query would ask for later records alone, and the
    // emptied grid would stay incomplete.
    EXPECT_EQ(m_wnd.GetQueryParam().status.nOrders, 0);
    EXPECT_EQ(m_wnd.GetQueryParam().status.nFills, 0);
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 0);
    PumpReplies();
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
}

TEST_F(ReportMatchWndTest, AFailedStartOrReplyLetsTheNextNotificationQuery)
{
    ASSERT_TRUE(m_wnd.InitReport());
    const int nStarts = KNMsgGetQueryStarts();
    // Failure 1 hits the start, so the notification itself answers 0. The attempt still counts,
    // which is why the next good query makes it nStarts + 2.
    KNMsgQueueQueryFailure(1);
    EXPECT_EQ(Notify(2), 0);
    EXPECT_FALSE(m_wnd.IsQuerying());
    EXPECT_EQ(Notify(2), 1);
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 2);
    PumpReplies();
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);

    // Failure 2 lets the start succeed and spoils the reply: the answer is 1 and the querying
    // state ends in the pump.
    KNMsgQueueQueryFailure(2);
    EXPECT_EQ(Notify(2), 1);
    PumpReplies();
    EXPECT_FALSE(m_wnd.IsQuerying());
    EXPECT_EQ(m_wnd.GetQueryHandle(), 0u);
    // The rows stay as they were; the next notification queries again.
    EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), 5);
    EXPECT_EQ(Notify(2), 1);
    // Four starts in all: the failed one, the good one, the one with the bad reply and this last
    // one.
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 4);
}

TEST_F(ReportMatchWndTest, FourModeSwitchesComeBackWithANewQueryEach)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    // Entry i belongs to the mode reached after switch i + 1, so the list begins with mode 1 and
    // ends with the starting mode 0.
    const UINT titles[] = {50055, 50060, 50080, 50031};
    // Mode 2 shows a row per fill: four fills, four rows, and A0003 without a fill is absent.
    const int rowCounts[] = {5, 4, 5, 5};
    EXPECT_STREQ(m_wnd.GetStrategy()->GetTitle(), StringOf(50031));
    for (int i = 0; i < 4; ++i)
    {
        const int nStarts = KNMsgGetQueryStarts();
        EXPECT_TRUE(m_wnd.SwitchDisplayMode());
        EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 1);
        // The mode is kept in the main frame and wraps round: the fourth switch gives (3 + 1) % 4
        // = 0.
        EXPECT_EQ(m_frame.fillsMode, (i + 1) % 4);
        EXPECT_STREQ(m_wnd.GetStrategy()->GetTitle(), StringOf(titles[i]));
        PumpReplies();
        EXPECT_EQ(m_wnd.GetGrid().GetRecords()->GetCount(), rowCounts[i]) << i;
    }
}

TEST_F(ReportMatchWndTest, CellTextsOfTheModes)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    std::vector<std::vector<CString>> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    // Lots are thousands of shares: 3000 shows as 3, while an odd lot keeps its shares behind an
    // @, as 500 shows as @500. The state cell tells 3000 of 3000 filled, 200 of 500 and 0 of 2000
    // apart. The field before the source gives the change cell: 2 in A0002 and 1 in A0003.
    struct Case
    {
        int nRow, nCell;
        CString strText;
    } cases[] = {
        {0, 1, "A0001"},
        {0, 2, "2330"},                 // no cached stock: the code
        {0, 6, "3"},                    // 3,000 whole shares
        {0, 7, Big5(L"已")},
        {0, 8, "600"},          // the stock's price text
        {0, 9, "1"},
        {0, 10, "--"},
        {0, 11, "WEB"},
        {1, 8, "601"},
        {1, 0, ""},
        {2, 8, "602"},
        {3, 3, Big5(L"資買")},
        {3, 4, Big5(L"改")},
        {3, 6, "@500"},
        {3, 7, Big5(L"部")},
        {3, 9, "@200"},
        {3, 11, "--"},                  // unknown source
        {4, 3, Big5(L"券賣")},
        {4, 4, Big5(L"刪")},
        {4, 7, Big5(L"未")},
        {4, 8, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(rows[(size_t)c.nRow][(size_t)c.nCell], c.strText) << c.nRow << "," << c.nCell;
    // Its last index is therefore 10, so cell 11 mustn't be read in such a row.
    EXPECT_EQ(rows[1].size(), 11u);       // a further fill has no source cell
    EXPECT_EQ(rows[0][0].GetLength(), 8); // "09:00:00"
    // The stock cell links to the symbol.
    EXPECT_STREQ(static_cast<CXTPReportRecordItemText*>(m_wnd.GetGrid().GetRecords()->GetAt(0)->GetItem(2))->GetTooltip(),
                 "2330");

    // Mode 2: a row per fill; mode 3: the order with its fills and their cumulative lots.
    m_wnd.SwitchDisplayMode();
    PumpReplies();
    // The first switch led to mode 1. Its reply is pumped before this second one goes on to mode
    // 2.
    m_wnd.SwitchDisplayMode();
    PumpReplies();
    rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_STREQ(rows[0][2], Big5(L"買"));
    EXPECT_STREQ(rows[0][4], "600");
    // The amount of the first fill, 600 x 1000, formatted by the same function for comparison.
    EXPECT_STREQ(rows[0][5], COrder::ConvertNumber("600000.00", -1));
    EXPECT_STREQ(rows[3][3], "@200");
    m_wnd.SwitchDisplayMode();
    PumpReplies();
    rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_STREQ(rows[0][0], "A0001");
    EXPECT_STREQ(rows[0][6], "1");
    EXPECT_STREQ(rows[0][7], "1");
    // Cumulative lots after the third fill of A0001: 1 + 1 + 1.
    EXPECT_STREQ(rows[2][7], "3");
    // Further fills leave the order number blank, so a row's order has to be found from the rows
    // above it.
    EXPECT_STREQ(rows[2][0], "");
    EXPECT_STREQ(rows[3][2], Big5(L"資買"));
}

TEST_F(ReportMatchWndTest, TheDarkSchemeReachesTheGridAndEveryCell)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    COvkReportPaintManager* pPaint = dynamic_cast<COvkReportPaintManager*>(m_wnd.GetGrid().GetPaintManager());
    ASSERT_NE(pPaint, nullptr);
    EXPECT_EQ(pPaint->m_clrCaptionText, CReportScheme::GetColor(15, 1));
    // The message carries no scheme; the window reads it from the frame, so the frame's value must
    // be set before the message is sent.
    m_frame.reportScheme = 0;
    EXPECT_EQ(m_wnd.SendMessage(WM_REPORT_SCHEME, 0, 0), 1);
    EXPECT_EQ(m_wnd.GetScheme(), 0);
    EXPECT_EQ(pPaint->m_clrCaptionText, RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(pPaint->GetEvenRowColor(), CReportScheme::GetColor(17, 0));
    CXTPReportRecords* pRecords = m_wnd.GetGrid().GetRecords();
    // Cells hold a scheme index of their own. Those created under the light scheme have to be
    // changed one by one, or they would keep their old colours on a dark grid.
    for (int r = 0; r < pRecords->GetCount(); ++r)
        for (int i = 0; i < pRecords->GetAt(r)->GetItemCount(); ++i)
            EXPECT_EQ(static_cast<CAuthMatchReportRecordItemText*>(pRecords->GetAt(r)->GetItem(i))->GetSchemeIndex(), 0);
}

TEST_F(ReportMatchWndTest, AStockNoRowShowsIsNotTouched)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    EXPECT_EQ(m_wnd.SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM) "9999"), 0);
    // 2330 does have rows, but the code is 1 and not 4, so nothing is done.
    EXPECT_EQ(m_wnd.SendMessage(KN_NOTIFY_MESSAGE, 1, (LPARAM) "2330"), 0);
    // The lookup finds nothing, which shows that a notification for an unknown stock doesn't add
    // it to the cache.
    EXPECT_EQ(m_wnd.GetStockCache().FindByName("9999"), nullptr);
    // A cached stock that no row shows is not passed on.
    ASSERT_NE(m_wnd.GetStockCache().Get("1234"), nullptr);
    EXPECT_EQ(m_wnd.SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM) "1234"), 0);
}

TEST_F(ReportMatchWndTest, ATooLongAccountIsRefusedAndNothingIsSent)
{
    m_frame.reportAccount = "123456789012345";   // 15 characters
    ovClearMessageLog();
    m_wnd.InitReport();
    EXPECT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ(record.strText, StringOf(50090));
    // The refused account isn't stored even in part; the parameter stays empty.
    EXPECT_EQ(m_wnd.GetQueryParam().szAccount[0], 0);
    const int nStarts = KNMsgGetQueryStarts();
    EXPECT_EQ(Notify(2, kChannel, "123456789012345"), 0);
    // The first 14 characters of the refused account: had it been cut to fit, this notification
    // would match and start a query.
    EXPECT_EQ(Notify(2, kChannel, "12345678901234"), 0);
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts);
    // A channel key of 9 characters likewise.
    m_frame.reportAccount = kAccount;
    m_mgr.SetEntry("ND0123456");
    ovClearMessageLog();
    m_wnd.InitReport();
    EXPECT_EQ(ovGetMessageCount(), 1);
    EXPECT_EQ(m_wnd.GetQueryParam().szChannelKey[0], 0);
}

TEST_F(ReportMatchWndTest, PaintsAPageOfRowsLightAndDark)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    // Sent directly, so that the layout is made for the size of the canvas before anything is
    // drawn.
    m_wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(880, 560));
    for (int nScheme = 1; nScheme >= 0; --nScheme)
    {
        m_frame.reportScheme = nScheme;
        m_wnd.SendMessage(WM_REPORT_SCHEME, 0, 0);
        CDibCanvas canvas(880, 560);
        m_wnd.DrawAll(canvas.DC());
        // The window's background, the grid's caption gradient.
        EXPECT_EQ(canvas.Pixel(0, 0), CReportScheme::GetColor(2, nScheme));
        // The grid is a window of its own, so it is drawn separately, over the same canvas.
        m_wnd.GetGrid().OnDraw(canvas.DC());
        EXPECT_EQ(canvas.Pixel(1, m_wnd.GetGrid().GetHeaderRect().top), CReportScheme::GetColor(13, nScheme));
    }
    // Screenshots are optional: without this variable the test ends after the pixel checks.
    const char* pszShots = getenv("OVK_SCREENSHOT_DIR");
    if (pszShots == NULL || *pszShots == 0)
        return;
    for (int nScheme = 1; nScheme >= 0; --nScheme)
    {
        m_frame.reportScheme = nScheme;
        m_wnd.SendMessage(WM_REPORT_SCHEME, 0, 0);
        // Repaints the window and its children before returning. The picture is copied from the
        // screen, so a pending paint would leave the previous scheme in it.
        m_wnd.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpReplies();
        CString strPath;
        strPath.Format("%s\\stockfills_%s.bmp", pszShots, nScheme ? "light" : "dark");
        CDC* pScreen = m_frame.GetDC();
        CDC dc;
        dc.CreateCompatibleDC(pScreen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(pScreen, 900, 600);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.BitBlt(0, 0, 900, 600, pScreen, 0, 0, SRCCOPY);
        // GetDIBits requires that the bitmap isn't selected into a device context, so it is taken
        // out first.
        dc.SelectObject(pOld);
        m_frame.ReleaseDC(pScreen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 900;
        // A positive height asks for the rows from bottom to top, which is the order a BMP file
        // stores them in.
        bi.bmiHeader.biHeight = 600;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        // BMP rows are padded to a multiple of 4 bytes. Here 900 x 3 = 2700 is one already, so the
        // buffer takes 2700 x 600 = 1,620,000 bytes.
        std::vector<BYTE> bits((size_t)((900 * 3 + 3) & ~3) * 600);
        CClientDC screen(NULL);
        ::GetDIBits(screen.GetSafeHdc(), (HBITMAP)bitmap.GetSafeHandle(), 0, 600, bits.data(), &bi, DIB_RGB_COLORS);
        BITMAPFILEHEADER bf = {};
        // The letters BM, low byte first.
        bf.bfType = 0x4D42;
        // The pixels follow the two headers directly: 14 + 40 = 54 bytes.
        bf.bfOffBits = sizeof(bf) + sizeof(bi.bmiHeader);
        bf.bfSize = bf.bfOffBits + (DWORD)bits.size();
        // fopen doesn't create folders, so the one named by the variable must exist.
        FILE* f = fopen(strPath, "wb");
        ASSERT_NE(f, nullptr);
        fwrite(&bf, sizeof(bf), 1, f);
        fwrite(&bi.bmiHeader, sizeof(bi.bmiHeader), 1, f);
        fwrite(bits.data(), 1, bits.size(), f);
        fclose(f);
    }
}

TEST_F(ReportMatchWndTest, AScrollRemembersWhereTheNextFillGoes)
{
    ASSERT_TRUE(m_wnd.InitReport());
    QueryAndReply();
    // A short grid: the five rows take more than a page.
    m_wnd.MoveWindow(0, 0, 880, 200);
    const CRect rcGrid = m_wnd.GetGridRect();
    // At 70 pixels the five rows and the header don't fit, which gives the grid a scroll range.
    m_wnd.GetGrid().MoveWindow(rcGrid.left, rcGrid.top, rcGrid.Width(), 70);
    // The layout has to be renewed first, because the scroll bar's range follows from it.
    m_wnd.GetGrid().AdjustLayout();
    m_wnd.GetGrid().AdjustScrollBars();
    ASSERT_GT(m_wnd.GetGrid().GetScrollLimit(), 0);
    // Home records position 0. End records SB_BOTTOM with -1 in mode 0, so the view follows new
    // rows, while in mode 1 it records the fixed position of the scroll limit.
    struct Step
    {
        int nMode;
        UINT nKey;
        int nCode;
        bool bTop;   // position 0, else -1 for the bottom
    } steps[] = {
        {0, VK_HOME, SB_THUMBPOSITION, true},
        {0, VK_END, SB_BOTTOM, false},
        {1, VK_END, SB_THUMBPOSITION, false},
    };
    for (const Step& s : steps)
    {
        // Set directly and not through SwitchDisplayMode, which would start a query and rebuild
        // the rows.
        m_frame.fillsMode = s.nMode;
        m_wnd.GetGrid().SendMessage(WM_KEYDOWN, s.nKey, 0);
        // The position is read after the queue has been emptied, so that work queued by the key
        // press is included.
        PumpReplies();
        EXPECT_EQ(m_wnd.GetScrollCode(), s.nCode) << s.nMode << " " << s.nKey;
        if (s.bTop)
            EXPECT_EQ(m_wnd.GetScrollPosition(), 0);
        else if (s.nCode == SB_BOTTOM)
            EXPECT_EQ(m_wnd.GetScrollPosition(), -1);
        else
            EXPECT_EQ(m_wnd.GetScrollPosition(), m_wnd.GetGrid().GetScrollLimit());
    }
}

} // namespace
