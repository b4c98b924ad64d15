// The log viewer over a log folder of the test: rows newest on top, level and source filters,
// the row limit, appended lines, and sorting by a header click.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include <OVLog.h>

#include "AppGlobals.h"
#include "LogViewerDlg.h"
#include "TestFolder.h"
#include "TestPump.h"

namespace {

std::vector<UINT> g_warnings;
// The sink is a plain function pointer without a context argument, so the warnings are collected
// in a global, which SetUp clears for each test.
void RecordWarning(UINT nID)
{
    g_warnings.push_back(nID);
}

// Each test has its own folder and a modeless viewer on it. Lines are written to the file the
// viewer itself names, and the results are read from the list control, so the tests see what a
// user would see.
class LogViewerDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_warnings.clear();
        m_folder.reset(new CTestFolder("logview"));
        ASSERT_TRUE(m_dlg.Create(CLogViewerDlg::IDD, NULL));
        m_dlg.SetWarningSink(&RecordWarning);
        m_dlg.SetLogFolder(m_folder->Path().c_str());
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    // The viewer decides the name, so Append writes to the file it is showing at that moment.
    // Without a backslash ReverseFind gives -1, and Mid(0) returns the whole text.
    std::string FileName() const
    {
        CString path = m_dlg.GetCurrentFile();
        return std::string((LPCTSTR)path.Mid(path.ReverseFind('\\') + 1));
    }
    void Append(const std::string& text)
    {
        const std::string path = m_folder->File(FileName().c_str());
        // Append mode creates the file when it is missing, and binary mode keeps the "\r\n" of the
        // test lines from becoming "\r\r\n".
        FILE* f = fopen(path.c_str(), "ab");
        ASSERT_TRUE(f != nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // The shown texts of one column from the top row down. The columns are 0 source, 1 time, 2
    // level and 3 message; a text longer than 255 characters is cut.
    std::vector<std::string> Column(int col)
    {
        HWND hList = ::GetDlgItem(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_ROWS);
        std::vector<std::string> out;
        for (int i = 0; i < ListView_GetItemCount(hList); ++i) {
            char text[256] = "";
            ListView_GetItemText(hList, i, col, text, sizeof(text));
            out.push_back(text);
        }
        return out;
    }
    // The Enter key reaches a dialog as IDOK, which does not say which edit it was pressed in. The
    // focus is therefore set to the edit before the command is sent.
    void Enter(int nEdit, const char* pszText)
    {
        m_dlg.SetDlgItemText(nEdit, pszText);
        ::SetFocus(::GetDlgItem(m_dlg.GetSafeHwnd(), nEdit));
        m_dlg.SendMessage(WM_COMMAND, IDOK, 0);
    }
    std::unique_ptr<CTestFolder> m_folder;
    CLogViewerDlg m_dlg;
};

// Six lines in rising time order, five of them valid: "broken" has no time or level. One source
// comes in two spellings, one level is unknown, and one message has spaces around it, a case for
// each rule tested below.
const char* kLines =
    "Ov 09:00:01 info started\r\n"
    "KNProxy 09:00:02 debug frame 1\r\n"
    "Ov 09:00:03 error   login failed  \r\n"
    "broken\r\n"
    "knproxy 09:00:04 warn slow\r\n"
    "Ov 09:00:05 trace unknown level kept\r\n";

TEST_F(LogViewerDlgTest, RowsAreNewestFirstAndFilteredByLevelAndSource)
{
    EXPECT_EQ(m_folder->Path() + "\\" + FileName(), std::string((LPCTSTR)m_dlg.GetCurrentFile()));
    EXPECT_EQ(0u, FileName().find("OV"));
    Append(kLines);
    m_dlg.Reload();
    // "資訊" (the default) hides the debug line; the unknown level is shown; the broken line is
    // skipped; the message is trimmed.
    EXPECT_EQ((std::vector<std::string>{"trace", "warn", "error", "info"}), Column(2));
    // Row 2 is the error line, since the order is trace, warn, error, info.
    EXPECT_EQ("login failed", Column(3)[2]);

    // "除錯" shows every level.
    ::SendDlgItemMessageA(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_LEVEL, CB_SETCURSEL, 3, 0);
    // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a user's
    // choice would cause.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::IDC_LEVEL, CBN_SELCHANGE), 0);
    EXPECT_EQ(5u, Column(0).size());
    // "錯誤" only errors (and the unknown level).
    ::SendDlgItemMessageA(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_LEVEL, CB_SETCURSEL, 0, 0);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::IDC_LEVEL, CBN_SELCHANGE), 0);
    EXPECT_EQ((std::vector<std::string>{"trace", "error"}), Column(2));

    // The source filter ignores case.
    ::SendDlgItemMessageA(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_LEVEL, CB_SETCURSEL, 3, 0);
    // No CBN_SELCHANGE followed the level set above, so Enter must apply both filters: the
    // "KNProxy" row is a debug line and shows only at the lowest choice.
    Enter(CLogViewerDlg::IDC_SOURCE, "KNPROXY");
    EXPECT_EQ((std::vector<std::string>{"knproxy", "KNProxy"}), Column(0));
    Enter(CLogViewerDlg::IDC_SOURCE, "");
    EXPECT_EQ(5u, Column(0).size());
    EXPECT_TRUE(g_warnings.empty());
}

TEST_F(LogViewerDlgTest, TheLimitDropsBottomRowsAndAppendedLinesComeOnTop)
{
    Append(kLines);
    m_dlg.Reload();
    Enter(CLogViewerDlg::IDC_LIMIT, "2");
    EXPECT_EQ(2, m_dlg.GetRowLimit());
    // The limit keeps the newest two of the four rows that pass the default level.
    EXPECT_EQ((std::vector<std::string>{"09:00:05", "09:00:04"}), Column(1));

    // "0" and an empty limit are refused; the old limit comes back.
    for (const char* pszText : {"0", ""}) {
        g_warnings.clear();
        Enter(CLogViewerDlg::IDC_LIMIT, pszText);
        // Exactly one warning for each refused entry, and below the edit must show the old "2"
        // again.
        ASSERT_EQ(1u, g_warnings.size()) << pszText;
        EXPECT_EQ(37193u, g_warnings[0]);
        EXPECT_EQ(2, m_dlg.GetRowLimit());
        CString strText;
        m_dlg.GetDlgItemText(CLogViewerDlg::IDC_LIMIT, strText);
        EXPECT_STREQ("2", strText);
    }

    // Lines appended later come on top through the folder watcher; the limit holds.
    Append("Ov 09:10:00 info later\r\n");
    // There is no Reload here: the viewer has to notice the change while its messages are pumped.
    // The limit of 2 then pushes out the 09:00:04 row.
    EXPECT_TRUE(PumpUntil([&] { return Column(1).front() == "09:10:00"; }, 5000));
    EXPECT_EQ((std::vector<std::string>{"09:10:00", "09:00:05"}), Column(1));
}

TEST_F(LogViewerDlgTest, HeaderClicksSortAndToggleTheDirection)
{
    Append(kLines);
    ::SendDlgItemMessageA(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_LEVEL, CB_SETCURSEL, 3, 0);
    m_dlg.Reload();
    // Filled by hand as the list control would fill it for a header click; iSubItem is the clicked
    // column.
    NMLISTVIEW nm = {};
    nm.hdr.hwndFrom = ::GetDlgItem(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_ROWS);
    nm.hdr.idFrom = CLogViewerDlg::IDC_ROWS;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = 2;
    m_dlg.SendMessage(WM_NOTIFY, CLogViewerDlg::IDC_ROWS, (LPARAM)&nm);
    EXPECT_EQ(2, m_dlg.GetSortColumn());
    EXPECT_TRUE(m_dlg.IsSortAscending());
    // The levels sort as text, not by severity, so "debug" comes first and "warn" last.
    EXPECT_EQ((std::vector<std::string>{"debug", "error", "info", "trace", "warn"}), Column(2));
    m_dlg.SendMessage(WM_NOTIFY, CLogViewerDlg::IDC_ROWS, (LPARAM)&nm);
    EXPECT_FALSE(m_dlg.IsSortAscending());
    EXPECT_EQ((std::vector<std::string>{"warn", "trace", "info", "error", "debug"}), Column(2));
    HWND hHeader = ListView_GetHeader(nm.hdr.hwndFrom);
    HDITEMA hd = {};
    // The mask makes Header_GetItem fill in only fmt, which holds the sort arrow bits.
    hd.mask = HDI_FORMAT;
    Header_GetItem(hHeader, 2, &hd);
    EXPECT_TRUE(hd.fmt & HDF_SORTDOWN);
    nm.iSubItem = 0;
    m_dlg.SendMessage(WM_NOTIFY, CLogViewerDlg::IDC_ROWS, (LPARAM)&nm);
    // Another column starts ascending again, whatever the direction of the last one, and the old
    // column must lose its arrow.
    EXPECT_TRUE(m_dlg.IsSortAscending());
    Header_GetItem(hHeader, 2, &hd);
    EXPECT_FALSE(hd.fmt & (HDF_SORTDOWN | HDF_SORTUP));
}

time_t g_now = 0;
// The clock hook takes a plain function, so the time it returns is kept in a global that the test
// can move.
time_t TestNow()
{
    return g_now;
}

TEST_F(LogViewerDlgTest, ANewDaysFileRestartsTheList)
{
    g_now = time(NULL);
    CLogViewerDlg::SetClock(&TestNow);
    // Set again so that the viewer picks its file by the test clock, not by the real time used in
    // SetUp.
    m_dlg.SetLogFolder(m_folder->Path().c_str());
    Append(kLines);
    m_dlg.Reload();
    ASSERT_EQ(4u, Column(0).size());
    // Past midnight the first file made in the folder is the new day's.
    g_now += 86400;
    // The clock now stands 86,400 s, one day, later, and the viewer must already name the new
    // day's file. Append then creates it. Had the line gone into the old file, the list would have
    // five rows and not one.
    const std::string strNext = FileName();
    Append("Ov 00:00:01 info a new day\r\n");
    EXPECT_TRUE(PumpUntil([&] { return Column(0).size() == 1; }, 5000));
    EXPECT_EQ((std::vector<std::string>{"a new day"}), Column(3));
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_NE(-1, strCaption.Find(strNext.c_str())) << (LPCTSTR)strCaption;
    // The clock is static to the class, so it would stay in force for the other tests.
    CLogViewerDlg::SetClock(NULL);
}

// Not a timed test: the median time of a reload of 100,000 lines at the limit of 1,000 is
// printed for the record.
TEST_F(LogViewerDlgTest, AReloadOfALargeFileKeepsTheLimit)
{
    std::string text;
    // All lines carry the same time, so their order in the list can come only from their position
    // in the file.
    for (int i = 0; i < 100000; ++i)
        text += "Ov 10:00:00 info line " + std::to_string(i) + "\r\n";
    Append(text);
    std::vector<DWORD> times;
    for (int run = 0; run < 5; ++run) {
        const DWORD start = ::GetTickCount();
        m_dlg.Reload();
        times.push_back(::GetTickCount() - start);
    }
    std::sort(times.begin(), times.end());
    // Of the five sorted times, index 2 is the middle one.
    printf("log viewer reload, 100000 lines, limit 1000: median %lu ms\n", times[2]);
    std::vector<std::string> messages = Column(3);
    ASSERT_EQ(1000u, messages.size());
    EXPECT_EQ("line 99999", messages.front());
    EXPECT_EQ("line 99000", messages.back());
}

TEST_F(LogViewerDlgTest, TheModulesLinesWrittenThroughTheLoggerAreListed)
{
    // The program's and the market-data object's loggers, as they are bound at start.
    const int nLevel = OVLogGetLevel();
    // Opens the logger up to level 8 so that the debug line is written at all; the earlier level
    // is put back after the loggers are closed.
    OVLogInit(m_folder->Path().c_str(), 60, 8);
    COVLog ov, kn;
    ASSERT_EQ(1, ov.storage(m_folder->Path().c_str(), "OV", "Ov", true));
    ASSERT_EQ(1, kn.storage(m_folder->Path().c_str(), "OV", "KNObj", true));
    // The number is the level. By the checks below, 4 is listed as error, 5 as warn, 7 as info and
    // 8 as debug.
    ov(4).Write("CHistScheduleDlg HistData Scheduler Init Fail\n");
    kn(8).Write("KNObj Init \n");
    // The inner line break must come out as a space, or "lines" would stand on a line of its own
    // and not be part of this row.
    ov(5).Write("two\nlines\n");
    kn(7).Write("detail %d\n", 7);
    ov.Close();
    kn.Close();
    OVLogInit(m_folder->Path().c_str(), 60, nLevel);

    m_dlg.Reload();
    // "資訊" hides the debug line of level 8.
    EXPECT_EQ((std::vector<std::string>{"KNObj", "Ov", "Ov"}), Column(0));
    EXPECT_EQ((std::vector<std::string>{"info", "warn", "error"}), Column(2));
    EXPECT_EQ((std::vector<std::string>{"detail 7", "two lines", "CHistScheduleDlg HistData Scheduler Init Fail"}),
              Column(3));
    ::SendDlgItemMessageA(m_dlg.GetSafeHwnd(), CLogViewerDlg::IDC_LEVEL, CB_SETCURSEL, 3, 0);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::IDC_LEVEL, CBN_SELCHANGE), 0);
    ASSERT_EQ(4u, Column(2).size());
    // Newest first the rows are info, warn, debug, error, so the debug line is at index 2.
    EXPECT_EQ("debug", Column(2)[2]);
    EXPECT_EQ("KNObj Init", Column(3)[2]);
    // The time column is the logger's "hh:mm:ss".
    const std::string strTime = Column(1)[0];
    ASSERT_EQ(8u, strTime.size());
    EXPECT_EQ(':', strTime[2]);
    EXPECT_EQ(':', strTime[5]);
}

std::string g_chosen;
bool g_browserShown = false;
// Runs while the browser is open. It selects g_chosen, where TRUE says that the parameter is a
// path and not an item list, and then posts OK so that the browser handles it after the hook has
// returned.
void ChooseInBrowser(HWND hBrowser)
{
    g_browserShown = true;
    char title[128] = "";
    ::GetWindowTextA(hBrowser, title, sizeof(title));
    ::SendMessageA(hBrowser, BFFM_SETSELECTIONA, TRUE, (LPARAM)g_chosen.c_str());
    ::PostMessageA(hBrowser, WM_COMMAND, IDOK, 0);
}

// Ends any browser still open on this thread (a watchdog: the test then fails, never waits).
void CALLBACK EndBrowser(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM) -> BOOL {
        char cls[16] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        // A modal dialog disables its owner, so the test for an enabled window picks the browser
        // and leaves the dialog behind it alone.
        if (strcmp(cls, "#32770") == 0 && ::IsWindowEnabled(h))
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }, 0);
}

TEST_F(LogViewerDlgTest, AnotherFolderChosenInTheBrowserIsShown)
{
    CTestFolder other("logview2");
    {
        // The same file name as in the first folder, since the viewer looks for the current day's
        // file there too.
        FILE* f = fopen(other.File(FileName().c_str()).c_str(), "wb");
        ASSERT_TRUE(f != nullptr);
        fputs("Ov 08:00:00 info in the other folder\r\n", f);
        fclose(f);
    }
    Append(kLines);
    m_dlg.Reload();
    ASSERT_EQ(4u, Column(0).size());

    g_chosen = other.Path();
    g_browserShown = false;
    CLogViewerDlg::SetBrowserHook(&ChooseInBrowser);
    // A timer without a window calls EndBrowser from whichever message loop runs on this thread,
    // here the browser's own modal loop. The SendMessage below returns only when the browser has
    // closed.
    const UINT_PTR nWatchdog = ::SetTimer(NULL, 0, 15000, &EndBrowser);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::IDC_CHOOSE, BN_CLICKED), 0);
    ::KillTimer(NULL, nWatchdog);
    CLogViewerDlg::SetBrowserHook(NULL);

    // Shows that the hook really ran; the remaining checks would mean nothing if the browser had
    // never opened.
    ASSERT_TRUE(g_browserShown);
    EXPECT_STRCASEEQ(other.Path().c_str(), (LPCTSTR)m_dlg.GetLogFolder());
    CString strEdit;
    m_dlg.GetDlgItemText(CLogViewerDlg::IDC_FOLDER, strEdit);
    EXPECT_STRCASEEQ(other.Path().c_str(), (LPCTSTR)strEdit);
    EXPECT_EQ((std::vector<std::string>{"in the other folder"}), Column(3));
    CString strCaption;
    m_dlg.GetWindowText(strCaption);
    EXPECT_NE(-1, strCaption.Find(m_dlg.GetCurrentFile())) << (LPCTSTR)strCaption;

    // The same folder again changes nothing.
    CLogViewerDlg::SetBrowserHook(&ChooseInBrowser);
    const UINT_PTR nWatchdog2 = ::SetTimer(NULL, 0, 15000, &EndBrowser);
    // The hook chooses the folder that is already shown, so the result must be false although OK
    // was pressed.
    EXPECT_FALSE(m_dlg.ChooseFolder());
    ::KillTimer(NULL, nWatchdog2);
    CLogViewerDlg::SetBrowserHook(NULL);
    // The other folder's object ends with this test body, before TearDown destroys the window, so
    // the viewer is first moved back to the fixture's folder.
    m_dlg.SetLogFolder(m_folder->Path().c_str());
}

} // namespace
