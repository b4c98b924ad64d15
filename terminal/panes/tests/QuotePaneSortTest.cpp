// Sorting and column widths of the quote table pane through its messages: header clicks, the
// background load's progress events with dialog 402 and its Cancel, the sort kept in the page
// file, automatic widths and a dragged divider.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ColumnGridWnd.h"
#include "ColumnTitle.h"
#include "MarketDataCalls.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneWnd.h"
#include "ScriptedQuotes.h"
#include "SortDialogs.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace
{
std::string Symbols(int nCount)
{
    std::string s;
    char sz[16];
    for (int i = 0; i < nCount; ++i)
    {
        sprintf(sz, "Q%03d.TW", i);
        s += (s.empty() ? "" : ",") + std::string(sz);
    }
    return s;
}

const char kSortTitles[] = "[Titles]\r\n1=T1;Basic;5;1,2,48,51,52\r\n[Default]\r\nID=T1\r\n"
                       "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n4=51;Vol\r\n5=52;TVol\r\n";

// The market-data calls of the background load: recorded, with a job handle whose upper half is
// not zero (progress records carry its low 32 bits).
std::vector<std::string> g_calls;
int g_nStart = 1;
const UINT_PTR kJob = (UINT_PTR)0x7700000000000042ULL;
int RecordStart(const char* ids, void** worker)
{
    g_calls.push_back(std::string("Start ") + std::to_string(std::count(ids, ids + strlen(ids), ',') + 1));
    *worker = (void*)kJob;
    return g_nStart;
}
int RecordAbort(void* worker)
{
    g_calls.push_back((UINT_PTR)worker == kJob ? "Abort job" : "Abort other");
    return 1;
}

// Presses Cancel in the sort dialog once it is up (a thread timer runs inside its modal loop).
HWND g_hCancelled = NULL;
void CALLBACK CancelSortDialog(HWND, UINT, UINT_PTR nID, DWORD)
{
    HWND hDlg = NULL;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM p) -> BOOL {
        if (GetDlgItem(h, 1261) != NULL && IsWindowVisible(h))
        {
            *reinterpret_cast<HWND*>(p) = h;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&hDlg);
    if (hDlg != NULL)
    {
        KillTimer(NULL, nID);
        g_hCancelled = hDlg;
        SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
}

// Sends the completing progress record to the pane (a thread timer inside the dialog's loop).
CQuotePaneWnd* g_pFedPane = NULL;
void CALLBACK FeedCompletion(HWND, UINT, UINT_PTR nID, DWORD)
{
    KillTimer(NULL, nID);
    // Total, done, the job's low 32 bits, finished.
    const INT32 status[4] = {120, 120, (INT32)kJob, 0};
    g_pFedPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_BACKPROCSTATUS, (LPARAM)status);
}

class QuotePaneSortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string lists = "[Lists]\r\n1=BIG;Big;" + Symbols(120) + "\r\n2=SMALL;Small;" + Symbols(99) +
                                  "\r\n[Default]\r\nID=BIG\r\n";
        ASSERT_TRUE(m_folder.Write("Title.ini", kSortTitles));
        ASSERT_TRUE(m_data.Start(m_folder, lists.c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        CSymbolTableMgr* pTable = m_data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        for (int i = 0; i < 120; ++i)
        {
            char cell[16];
            sprintf(cell, "Q%03d.TW", i);
            std::string s(cell);
            s.resize(15, ' ');
            pTable->AddSymbols(1, s.c_str(), 1);
        }
        ASSERT_TRUE(m_host.CreateHost(900, 500));
        m_settings.SetTitleListID("T1");
        UseList("BIG");
        g_calls.clear();
        g_nStart = 1;
        m_calls = GetMarketDataCalls();
        m_calls.BackProcAllItems = RecordStart;
        m_calls.BackProcAbort = RecordAbort;
        SetMarketDataCalls(&m_calls);
    }
    void TearDown() override
    {
        SetMarketDataCalls(NULL);
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        m_host.DestroyWindow();
        m_data.Stop();
    }
    void UseList(const char* pszID)
    {
        CSymbolListRef ref;
        ref.Set(1, pszID);
        m_settings.SetWatchList(ref);
    }
    CQuotePaneWnd* Make()
    {
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        if (!m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), &m_host, 100))
        {
            m_pPane = NULL;
            return NULL;
        }
        m_pPane->InitialUpdate();
        return m_pPane;
    }
    // A grid's notification as the grid sends it.
    void Notify(UINT nCode, UINT_PTR idFrom, UINT code)
    {
        NMHDR hdr = {};
        hdr.hwndFrom = m_pPane->GetGrid(0)->GetSafeHwnd();
        hdr.idFrom = idFrom;
        hdr.code = code;
        m_pPane->SendMessage(WM_NOTIFY, nCode, (LPARAM)&hdr);
    }
    void ClickHeader(int nColumn) { Notify(GRIDN_HEADERCLICK, IDC_QUOTE_GRID_FIRST, (UINT)nColumn); }
    // A progress record of the background load (event 26).
    void Progress(int nTotal, int nDone, DWORD dwJob, int nFinished)
    {
        const INT32 status[4] = {nTotal, nDone, (INT32)dwJob, nFinished};
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_BACKPROCSTATUS, (LPARAM)status);
    }
    std::vector<int> Order()
    {
        std::vector<int> out;
        for (int r = 0; r < m_pPane->GetRowCount(); ++r)
            out.push_back(m_pPane->GetRowMap()[r].nListIndex);
        return out;
    }

    CTestFolder m_folder{"qsort"};
    CTestQuoteData m_data;
    CTestMainFrame m_host;
    CQuoteModeData m_settings;
    CQuotePaneWnd* m_pPane = NULL;
    MarketDataCalls m_calls = {};
};
} // namespace

TEST_F(QuotePaneSortTest, ThreeClicksRunDescendingAscendingAndListOrder)
{
    UseList("SMALL");
    ASSERT_TRUE(Make() != NULL);
    ASSERT_EQ(99, m_pPane->GetRowCount());
    struct Step
    {
        int nState;
        int nSortColumn;
        int nOrderCount;
    } steps[] = {{1, 48, 99}, {2, 48, 99}, {0, -1, 0}};
    for (const Step& s : steps)
    {
        ClickHeader(2);   // the price column
        ASSERT_EQ(std::vector<std::string>{"Start 99"}, g_calls);
        g_calls.clear();
        // A list under 100 items shows no dialog: the finished record sorts at once.
        Progress(99, 99, (DWORD)kJob, 1);
        EXPECT_EQ(s.nState, m_pPane->GetSortState());
        EXPECT_EQ(s.nState, m_settings.GetAscending());
        EXPECT_EQ(s.nSortColumn, m_settings.GetSortColumn());
        EXPECT_EQ(s.nOrderCount, (int)m_settings.GetSortIdxInList().GetSize());
        EXPECT_EQ(s.nState, m_pPane->GetGrid(0)->GetSortDirection());
    }
    // After list order the rows are the list's again.
    std::vector<int> listOrder;
    for (int i = 0; i < 99; ++i)
        listOrder.push_back(i);
    EXPECT_EQ(listOrder, Order());

    // A click on another column starts that column descending.
    ClickHeader(2);
    Progress(99, 99, (DWORD)kJob, 1);
    ClickHeader(0);
    Progress(99, 99, (DWORD)kJob, 1);
    EXPECT_EQ(1, m_settings.GetAscending());
    EXPECT_EQ(1, m_settings.GetSortColumn());
}

TEST_F(QuotePaneSortTest, ProgressOfAnotherJobAndUnfinishedRecordsDoNotSort)
{
    UseList("SMALL");
    ASSERT_TRUE(Make() != NULL);
    ClickHeader(2);
    // The handle's upper half is not in the record: a record with the full handle's other bits
    // is another job's.
    Progress(99, 99, (DWORD)(kJob >> 32), 1);
    Progress(99, 50, (DWORD)kJob, 0);
    EXPECT_EQ(-1, m_settings.GetSortColumn());
    EXPECT_EQ(0, (int)m_settings.GetSortIdxInList().GetSize());
    Progress(99, 99, (DWORD)kJob, 1);
    EXPECT_EQ(48, m_settings.GetSortColumn());
    EXPECT_EQ(99, (int)m_settings.GetSortIdxInList().GetSize());
}

TEST_F(QuotePaneSortTest, ALoadThatDoesNotStartSortsAtOnce)
{
    g_nStart = 0;
    ASSERT_TRUE(Make() != NULL);
    ClickHeader(0);
    EXPECT_EQ(1, m_settings.GetAscending());
    EXPECT_EQ(1, m_settings.GetSortColumn());
    EXPECT_EQ(120, (int)m_settings.GetSortIdxInList().GetSize());
}

TEST_F(QuotePaneSortTest, ALongListLoadsWithTheDialogWhoseCancelAbortsTheJob)
{
    ASSERT_TRUE(Make() != NULL);
    // A first sort, applied: price descending.
    ClickHeader(2);
    Progress(120, 120, (DWORD)kJob, 1);
    ASSERT_EQ(1, m_settings.GetAscending());
    const std::vector<int> sorted = Order();
    g_calls.clear();

    // The second click loads again; a record of more than 99 items opens dialog 402, which is
    // cancelled from inside its modal loop.
    ClickHeader(2);
    ASSERT_EQ(std::vector<std::string>{"Start 120"}, g_calls);
    g_hCancelled = NULL;
    SetTimer(NULL, 0, 50, CancelSortDialog);
    Progress(120, 10, (DWORD)kJob, 0);
    EXPECT_TRUE(g_hCancelled != NULL) << "dialog 402 was shown";
    EXPECT_EQ((std::vector<std::string>{"Start 120", "Abort job"}), g_calls);
    // The state stepped back; the rows kept their order.
    EXPECT_EQ(1, m_pPane->GetSortState());
    EXPECT_EQ(1, m_settings.GetAscending());
    EXPECT_EQ(48, m_settings.GetSortColumn());
    EXPECT_EQ(sorted, Order());
    // The aborted job's later records are ignored.
    Progress(120, 120, (DWORD)kJob, 1);
    EXPECT_EQ(1, m_settings.GetAscending());
}

// A job of a long list that reports itself finished at once sorts without a dialog.
TEST_F(QuotePaneSortTest, ALongListsJobFinishedAtOnceSortsWithoutTheDialog)
{
    ASSERT_TRUE(Make() != NULL);
    ClickHeader(2);
    Progress(120, 120, (DWORD)kJob, 1);
    EXPECT_EQ(1, m_settings.GetAscending());
    EXPECT_EQ(120, (int)m_settings.GetSortIdxInList().GetSize());
}

TEST_F(QuotePaneSortTest, ALongListsDialogCompletesAndTheSortRunsOnce)
{
    ASSERT_TRUE(Make() != NULL);
    ClickHeader(0);
    // The dialog opens on the first record; the completing record arrives inside its loop.
    g_pFedPane = m_pPane;
    SetTimer(NULL, 0, 50, FeedCompletion);
    Progress(120, 1, (DWORD)kJob, 0);
    EXPECT_EQ(1, m_settings.GetAscending());
    EXPECT_EQ(1, m_settings.GetSortColumn());
    EXPECT_EQ(120, (int)m_settings.GetSortIdxInList().GetSize());
}

TEST_F(QuotePaneSortTest, ASavedSortOrderComesBackWhenThePaneOpens)
{
    UseList("SMALL");
    ASSERT_TRUE(Make() != NULL);
    ClickHeader(2);
    Progress(99, 99, (DWORD)kJob, 1);
    ClickHeader(2);
    Progress(99, 99, (DWORD)kJob, 1);
    ASSERT_EQ(2, m_settings.GetAscending());
    // A saved order: reversed list order, as a sort might leave it.
    CUIntArray& order = m_settings.GetSortIdxInList();
    for (int r = 0; r < 99; ++r)
        order[r] = (UINT)(98 - r);

    // A pane opened on the saved settings shows the saved order, not sorted again.
    m_pPane->DestroyWindow();
    m_pPane = NULL;
    g_calls.clear();
    ASSERT_TRUE(Make() != NULL);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(48, m_pPane->GetSortField());
    EXPECT_EQ(2, m_pPane->GetSortState());
    ASSERT_EQ(99, m_pPane->GetRowCount());
    for (int r = 0; r < 99; ++r)
        ASSERT_EQ(98 - r, m_pPane->GetRowMap()[r].nListIndex) << r;
}

TEST_F(QuotePaneSortTest, UnmeasuredWidthsAreFittedAtStartAndByTimerOne)
{
    ASSERT_TRUE(Make() != NULL);
    // No widths were stored: every column got one, automatic width is on.
    CUIntArray& widths = m_settings.GetColumnWidths();
    ASSERT_EQ(5, (int)widths.GetSize());
    for (int c = 0; c < 5; ++c)
        EXPECT_GT((int)widths[c], 0) << c;
    EXPECT_TRUE(m_settings.IsProvisionalWidths());
    CUIntArray gridWidths;
    m_pPane->GetGrid(0)->GetColumnWidths(gridWidths);
    ASSERT_EQ(5, (int)gridWidths.GetSize());
    EXPECT_EQ(widths[2], gridWidths[2]);

    // Narrowed by hand in the settings, the widths come back on the timer's first tick after a
    // list load (a full refit).
    const UINT nFitted = widths[1];
    widths[1] = 3;
    m_pPane->ReloadList(FALSE);
    m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_WIDTH, 0);
    EXPECT_EQ(nFitted, m_settings.GetColumnWidths()[1]);
}

TEST_F(QuotePaneSortTest, ADraggedDividerStoresTheWidthAndEndsAutomaticWidth)
{
    ASSERT_TRUE(Make() != NULL);
    ASSERT_TRUE(m_settings.IsProvisionalWidths());
    Notify(GRIDN_DRAGSTATE, IDC_QUOTE_GRID_FIRST, 1);
    Notify(GRIDN_DRAGDONE, 77, 3);   // idFrom the new width, code the column
    Notify(GRIDN_DRAGSTATE, IDC_QUOTE_GRID_FIRST, 0);
    EXPECT_EQ(77u, m_settings.GetColumnWidths()[3]);
    EXPECT_FALSE(m_settings.IsProvisionalWidths());
    CUIntArray gridWidths;
    m_pPane->GetGrid(0)->GetColumnWidths(gridWidths);
    ASSERT_GT((int)gridWidths.GetSize(), 3);
    EXPECT_EQ(77u, gridWidths[3]);

    // Timer 1 no longer changes the widths.
    const UINT nOther = m_settings.GetColumnWidths()[1];
    m_settings.GetColumnWidths()[1] = 3;
    m_pPane->ReloadList(FALSE);
    m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_WIDTH, 0);
    EXPECT_EQ(3u, m_settings.GetColumnWidths()[1]);
    (void)nOther;
}

namespace
{
// The quote requests go to the scripted feed, as the market-data service answers them.
int FeedQuotes(unsigned char* pBlock, long nSize, long nCount, const char* pszSource)
{
    return ovStockGetFeed()->GetQuote(pBlock, (int)nSize, (int)nCount, pszSource);
}

// Stock objects with prices for the 99 items of the small list (Q000 lowest, Q098 highest).
class QuotePaneSortValuesTest : public QuotePaneSortTest
{
protected:
    void SetUp() override
    {
        QuotePaneSortTest::SetUp();
        for (int i = 0; i < 99; ++i)
        {
            char sz[16];
            sprintf(sz, "Q%03d.TW", i);
            m_quotes.SetSymbol(sz, 10000, 10000 + 10 * i, 5, 90000);
        }
        m_calls.GetQuote = FeedQuotes;
        UseList("SMALL");
    }
    CScriptedQuotes m_quotes;
};
} // namespace

// The sort takes the quotes of every item after the background load: an item off the loaded
// screens sorts by its price of the moment, not by what its stock object held before.
TEST_F(QuotePaneSortValuesTest, TheSortTakesTheLoadedQuotesOfItemsOffTheScreens)
{
    ASSERT_TRUE(Make() != NULL);
    ASSERT_EQ(99, m_quotes.Give(m_pPane->GetSymbolList()));
    ASSERT_LT(3 * m_pPane->GetScreenSize(), 95) << "Q095 lies beyond the loaded rows";
    // Q095 trades far above every other item while the pane does not show it.
    m_quotes.Trade("Q095.TW", 90100, 30000, 3);
    ClickHeader(2);   // the price column, descending
    Progress(99, 99, (DWORD)kJob, 1);
    ASSERT_EQ(1, m_pPane->GetSortState());
    const std::vector<int> order = Order();
    ASSERT_EQ(99u, order.size());
    EXPECT_EQ(95, order[0]);
    EXPECT_EQ(98, order[1]);
    EXPECT_EQ(97, order[2]);
    EXPECT_EQ(0, order[98]);
}
