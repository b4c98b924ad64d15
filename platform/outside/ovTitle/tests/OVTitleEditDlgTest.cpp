// The column-set editor window of the title manager, driven through its controls while it runs
// modally: a new set, an edited user set, the refusals of an empty name or no column, and the
// columns as painted.
#include "OVTitleEditDlg.h"
#include "ovTitle.h"

#include <DibCanvas.h>
#include <RecordedMessages.h>
#include <ovCommon.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the real modal editor and works its controls from a timer callback. WithEditor stores a
// script and starts the timer, then makes the blocking call. The dialog's own message loop fires
// RunScript, which finds the window, runs the script and posts a cancel if the window is still
// there. The fixture writes a small Title.ini and loads a manager from it, and the tests then
// compare what the script saw with what the manager stored. The last test needs no window and
// checks the field list text alone.
typedef COVTitleEditDlg D;

// List positions and field IDs differ: position 2 in the field list is Price with ID 48. The set S
// comes from the file and is therefore a system set.
const char kTitles[] =
    "[Titles]\r\n1=S;System;10;1,2\r\n[Default]\r\nID=S\r\n"
    "[Fields]\r\n1=1;Code\r\n2=2;Name\r\n3=48;Price\r\n4=49;Bid\r\n5=50;Ask\r\n";

// A timer callback takes no user data, so the script and its "has run" flag are passed through
// globals.
std::function<void(HWND)> g_script;
bool g_bRan = false;

// The editor of this thread.
HWND FindEditor()
{
    HWND hDlg = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
        // The editor is recognised by its column list control. Asking for visibility as well skips
        // a dialog that is still being set up.
        if (::GetDlgItem(h, D::IDC_TITLE_COLUMNS) == NULL || !::IsWindowVisible(h))
            return TRUE;
        *reinterpret_cast<HWND*>(l) = h;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }, (LPARAM)&hDlg);
    return hDlg;
}

void CALLBACK RunScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindEditor();
    // The timer is left running here, so the search is repeated at the next tick until the editor
    // shows.
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    g_bRan = true;
    g_script(hDlg);
    // Posted rather than sent, so this callback returns to the dialog's loop before the cancel is
    // handled. Without it, a script that does not close the window would leave the call blocked.
    if (::IsWindow(hDlg))
        ::PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

// Runs an editor call with the script once its window is up; what the script leaves open is
// cancelled.
int WithEditor(std::function<int()> call, std::function<void(HWND)> script)
{
    g_script = std::move(script);
    g_bRan = false;
    // Must be started before the call, which does not return until the editor closes. The timer
    // has no window, so its ticks reach RunScript through whichever message loop runs on this
    // thread.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, RunScript);
    const int nResult = call();
    ::KillTimer(NULL, nTimer);
    return nResult;
}

// The command goes straight to the dialog and is handled before this returns. It does not pass
// through the button, so a disabled button would not stop it; use Enabled to check that state.
void Click(HWND hDlg, int nID)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// LB_SETCURSEL does not notify the parent, so the selection change is sent by hand to let the
// dialog update its buttons.
void Choose(HWND hDlg, int nList, int nIndex)
{
    ::SendDlgItemMessageA(hDlg, nList, LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), (LPARAM)::GetDlgItem(hDlg, nList));
}

// Each row's text has to fit the 128 bytes with its terminator, because LB_GETTEXT is given no
// buffer size.
std::vector<std::string> Items(HWND hDlg, int nList)
{
    std::vector<std::string> items;
    const int n = (int)::SendDlgItemMessageA(hDlg, nList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        char sz[128] = "";
        ::SendDlgItemMessageA(hDlg, nList, LB_GETTEXT, i, (LPARAM)sz);
        items.push_back(sz);
    }
    return items;
}

bool Enabled(HWND hDlg, int nID)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nID)) != FALSE;
}

std::string Caption(HWND hDlg)
{
    char sz[64] = "";
    ::GetWindowTextA(hDlg, sz, sizeof(sz));
    return sz;
}

class TitleEditorTest : public ::testing::Test
{
protected:
    COVTitleMgr mgr;
    std::string strFolder;

    void SetUp() override
    {
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, szTemp);
        // The process ID in the name keeps test programs running at the same time out of each
        // other's folder.
        strFolder = std::string(szTemp) + "ovtitle_edit_" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(strFolder.c_str(), NULL);
        const std::string strFile = strFolder + "\\Title.ini";
        HANDLE h = ::CreateFileA(strFile.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD n = 0;
        ::WriteFile(h, kTitles, sizeof(kTitles) - 1, &n, NULL);
        ::CloseHandle(h);
        ASSERT_TRUE(mgr.Init(strFolder.c_str()));
        // Confirms that the file was really read, since Init returns TRUE without it.
        ASSERT_EQ(5, mgr.GetFieldCount());
        // The answers are static and outlive a manager, so one left by an earlier test would be
        // used in place of the window.
        COVTitleMgr::ClearTitleUIAnswers();
        ovSetMessageAnswer(IDOK);
        // The first test compares the complete list of messages, so none from before may remain.
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ::DeleteFileA((strFolder + "\\Title.ini").c_str());
        ::RemoveDirectoryA(strFolder.c_str());
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    static std::vector<std::string> Messages() { return RecordedMessageTexts(); }
};

} // namespace

TEST_F(TitleEditorTest, ANewSetIsBuiltColumnByColumnAndSavedUnderTheFirstFreeUserId)
{
    std::string strCaption;
    std::vector<std::string> fields, columns, stacked;
    // Each flag starts at the value its check rejects, so a script that never ran cannot pass.
    bool bOffAtStart = false, bStackFull = true, bStaysWithoutName = false, bStaysWithoutColumns = false;
    std::vector<std::string> messages;
    const int nResult = WithEditor([&] { return mgr.DoTitleNewUI(NULL); }, [&](HWND h) {
        strCaption = Caption(h);
        fields = Items(h, D::IDC_TITLE_FIELDS);
        bOffAtStart = !Enabled(h, D::IDC_TITLE_REMOVE) && !Enabled(h, D::IDC_TITLE_STACK) && !Enabled(h, D::IDC_TITLE_UP);
        // Neither a column nor a name: refused, the window stays.
        ::SetDlgItemTextA(h, D::IDC_TITLE_NAME, "Mine");
        Click(h, IDOK);
        bStaysWithoutColumns = ::IsWindow(h) && ::IsWindowVisible(h);
        Choose(h, D::IDC_TITLE_FIELDS, 0);
        Click(h, D::IDC_TITLE_ADD);
        Choose(h, D::IDC_TITLE_FIELDS, 2);
        Click(h, D::IDC_TITLE_ADD);
        // Bid and ask stacked under the price: the third line fills the column.
        Choose(h, D::IDC_TITLE_FIELDS, 3);
        // No column is chosen first: the test relies on the column just added being the selected
        // one, so Bid lands under Price and not under Code.
        Click(h, D::IDC_TITLE_STACK);
        Choose(h, D::IDC_TITLE_FIELDS, 4);
        Click(h, D::IDC_TITLE_STACK);
        // Price, Bid and Ask use up the three lines an OVTitleField holds, so stacking has to be
        // off now.
        bStackFull = Enabled(h, D::IDC_TITLE_STACK);
        stacked = Items(h, D::IDC_TITLE_COLUMNS);
        // The price column moved in front of the code.
        Click(h, D::IDC_TITLE_UP);
        columns = Items(h, D::IDC_TITLE_COLUMNS);
        ::SetDlgItemTextA(h, D::IDC_TITLE_NAME, "   ");
        Click(h, IDOK);
        bStaysWithoutName = ::IsWindow(h) && ::IsWindowVisible(h);
        ::SetDlgItemTextA(h, D::IDC_TITLE_NAME, " Mine ");
        // Read before the last click, so the list holds the two refusals in the order they were
        // provoked: no column, then a name of blanks only.
        messages = Messages();
        Click(h, IDOK);
    });
    EXPECT_TRUE(g_bRan);
    EXPECT_EQ(1, nResult);
    EXPECT_EQ("新增欄位組合", strCaption);
    EXPECT_EQ((std::vector<std::string>{"Code", "Name", "Price", "Bid", "Ask"}), fields);
    EXPECT_TRUE(bOffAtStart);
    EXPECT_TRUE(bStaysWithoutColumns);
    EXPECT_FALSE(bStackFull);
    EXPECT_EQ((std::vector<std::string>{"Code", "Price/Bid/Ask"}), stacked);
    EXPECT_EQ((std::vector<std::string>{"Price/Bid/Ask", "Code"}), columns);
    EXPECT_TRUE(bStaysWithoutName);
    EXPECT_EQ((std::vector<std::string>{"請至少選擇一個欄位", "請輸入欄位組合的名稱"}), messages);
    // The file defines only S, so U1 is the first free ID.
    COVTitle* pTitle = mgr.GetTitle(CString("U1"));
    ASSERT_NE(nullptr, pTitle);
    EXPECT_STREQ("Mine", pTitle->GetName());
    // Price, Bid and Ask are IDs 48, 49 and 50, and Code is 1. The order follows the move up.
    EXPECT_STREQ("48/49/50,1", pTitle->GetFieldList());
    EXPECT_FALSE(pTitle->IsSystemTitle());
    // A title looked up by ID is a new object on each call, so the test has to release it.
    pTitle->Release();
    EXPECT_EQ(CString("new"), COVTitleMgr::GetLastTitleUIKind());
}

TEST_F(TitleEditorTest, AUserSetIsEditedInPlaceAndCancelKeepsIt)
{
    ASSERT_TRUE(mgr.AddNewTitle("U1", "Mine", 7, "1,48/49"));
    ASSERT_TRUE(mgr.AddNewTitle("U2", "Other", 7, ""));
    std::string strCaption, strName;
    std::vector<std::string> shown, afterRemove, defaults;
    // Cancelled after changes: the set as it was.
    int nResult = WithEditor([&] { return mgr.DoTitleEditUI("U1", NULL); }, [&](HWND h) {
        strCaption = Caption(h);
        char sz[64] = "";
        ::GetDlgItemTextA(h, D::IDC_TITLE_NAME, sz, sizeof(sz));
        strName = sz;
        shown = Items(h, D::IDC_TITLE_COLUMNS);
        // The script ends without OK, so RunScript cancels the dialog and the removal must not
        // reach the stored set.
        Choose(h, D::IDC_TITLE_COLUMNS, 0);
        Click(h, D::IDC_TITLE_REMOVE);
        afterRemove = Items(h, D::IDC_TITLE_COLUMNS);
    });
    EXPECT_TRUE(g_bRan);
    EXPECT_EQ(0, nResult);
    EXPECT_EQ("編輯欄位組合", strCaption);
    EXPECT_EQ("Mine", strName);
    EXPECT_EQ((std::vector<std::string>{"Code", "Price/Bid"}), shown);
    EXPECT_EQ((std::vector<std::string>{"Price/Bid"}), afterRemove);
    COVTitle* pTitle = mgr.GetTitle(CString("U1"));
    ASSERT_NE(nullptr, pTitle);
    EXPECT_STREQ("1,48/49", pTitle->GetFieldList());
    pTitle->Release();

    // Saved: the new name and columns, the cycle time kept.
    nResult = WithEditor([&] { return mgr.DoTitleEditUI("U1", NULL); }, [&](HWND h) {
        ::SetDlgItemTextA(h, D::IDC_TITLE_NAME, "Renamed");
        Choose(h, D::IDC_TITLE_COLUMNS, 0);
        // Moving the first of two columns down turns "1,48/49" into "48/49,1".
        Click(h, D::IDC_TITLE_DOWN);
        Click(h, IDOK);
    });
    EXPECT_EQ(1, nResult);
    pTitle = mgr.GetTitle(CString("U1"));
    ASSERT_NE(nullptr, pTitle);
    EXPECT_STREQ("Renamed", pTitle->GetName());
    EXPECT_STREQ("48/49,1", pTitle->GetFieldList());
    // 7 differs from the 10 that new sets get, so this shows the value was carried over and not
    // reset.
    EXPECT_EQ(7, pTitle->GetCycleTime());
    pTitle->Release();

    // A set without a field list of its own starts from the default columns.
    WithEditor([&] { return mgr.DoTitleEditUI("U2", NULL); }, [&](HWND h) { defaults = Items(h, D::IDC_TITLE_COLUMNS); });
    ASSERT_EQ(8u, defaults.size());
    EXPECT_EQ("Code", defaults[0]);
    EXPECT_EQ("Price", defaults[2]);
    // The default list contains field 78, which the fixture's Fields section does not define.
    EXPECT_EQ("78", defaults[3]) << "a field the list does not name shows its id";
}

TEST_F(TitleEditorTest, ASystemOrUnknownSetOpensNoWindow)
{
    // S exists but is a system set, NONE does not exist. Both are refused before DoModal, so no
    // message loop runs and the timer never fires.
    for (const char* pszID : {"S", "NONE"})
    {
        SCOPED_TRACE(pszID);
        const int nResult = WithEditor([&] { return mgr.DoTitleEditUI(pszID, NULL); }, [](HWND) {});
        EXPECT_EQ(0, nResult);
        EXPECT_FALSE(g_bRan);
    }
}

TEST_F(TitleEditorTest, AWaitingScriptedAnswerIsTakenInsteadOfTheWindow)
{
    // The set is stored under the answer's own ID U9, where the window path would have chosen U1.
    COVTitleMgr::PushTitleUIAnswer({1, "U9", "Scripted", "2"});
    const int nResult = WithEditor([&] { return mgr.DoTitleNewUI(NULL); }, [](HWND) {});
    EXPECT_EQ(1, nResult);
    EXPECT_FALSE(g_bRan);
    EXPECT_TRUE(mgr.HasTitleSet("U9"));
}

TEST_F(TitleEditorTest, TheColumnsArePaintedInTheList)
{
    ASSERT_TRUE(mgr.AddNewTitle("U1", "Mine", 7, "1,48/49,50"));
    // Counts the pixels that differ from the background, first with three columns and then with
    // none.
    int nInk[2] = {0, 0};
    WithEditor([&] { return mgr.DoTitleEditUI("U1", NULL); }, [&](HWND h) {
        HWND hList = ::GetDlgItem(h, D::IDC_TITLE_COLUMNS);
        CRect rc;
        ::GetClientRect(hList, &rc);
        for (int nPass = 0; nPass < 2; ++nPass)
        {
            if (nPass == 1)
            {
                Choose(h, D::IDC_TITLE_COLUMNS, 0);
                // One selection serves three removals, so the test relies on a remaining row being
                // selected after each.
                Click(h, D::IDC_TITLE_REMOVE);
                Click(h, D::IDC_TITLE_REMOVE);
                Click(h, D::IDC_TITLE_REMOVE);
            }
            CDibCanvas canvas(rc.Width(), rc.Height(), RGB(255, 0, 255));
            // A failed ASSERT leaves only this lambda. In the first pass the count then stays 0
            // and the check after the editor closes fails as well.
            ASSERT_TRUE(::PrintWindow(hList, canvas.Hdc(), PW_CLIENTONLY));
            ::GdiFlush();
            // The background is sampled near the bottom right corner, which the three short rows
            // must not reach.
            const COLORREF crBack = canvas.Pixel(rc.Width() - 2, rc.Height() - 2);
            // The three rows' texts darker than the list's ground.
            for (int y = 0; y < rc.Height(); ++y)
                for (int x = 0; x < rc.Width(); ++x)
                    nInk[nPass] += canvas.Pixel(x, y) != crBack;
        }
    });
    EXPECT_GT(nInk[0], 50);
    EXPECT_EQ(nInk[1], 0) << "no column left, nothing drawn";
}

TEST(TitleFieldListTest, ColumnsAreWrittenAsTheFileReadsThem)
{
    // A zero between two fields is written out, because dropping it would move the third line up.
    // Trailing zeros are left off: "48/49/0" is read as {48,49,0} and written as "48/49".
    struct Case { const char* pszIn; const char* pszOut; } cases[] = {
        {"1,2,48/49/50", "1,2,48/49/50"},
        {"48/0/50", "48/0/50"},
        {"48/49/0", "48/49"},
        {"7", "7"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        std::vector<OVTitleField> columns;
        COVTitle::ParseFieldList(c.pszIn, columns);
        EXPECT_STREQ(c.pszOut, COVTitleEditDlg::FieldListOf(columns)) << c.pszIn;
    }
}
