// The quote column-set dialog 343 over a title manager with a system set "S" and the user's
// sets "U1" and "U2", driven through its messages while it runs modally; the set editors answer
// by script.
#include "QuoteColumnSetDlg.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace colset {

const char kLists[] = "[Lists]\r\n";
// From the ids and texts the tests expect, a title line holds the id, the display name, a number
// and the column list, whose entries are looked up under [Fields]. S is the default, so it is what
// a set id without a match falls back to.
const char kTitles[] = "[Titles]\r\n"
                       "1=S;System;5;1,2,3\r\n"
                       "[Default]\r\n"
                       "ID=S\r\n"
                       "[Fields]\r\n"
                       "1=1;Code\r\n"
                       "2=2;Name\r\n"
                       "3=3;Price\r\n"
                       "4=4;Change\r\n"
                       "5=5;Volume of the day\r\n"
                       "6=6;Best bid price\r\n"
                       "7=7;Best ask price\r\n";

// Globals, because a timer procedure receives no context pointer. They hold one run at a time, so
// dialogs driven this way cannot be nested.
std::function<void(HWND)> g_script;
CDialog* g_pDlg = NULL;
bool g_bRan = false;

// Called from the dialog's own modal loop every 30 ms. Ticks that come before the dialog is
// visible do nothing and leave the timer running. The first useful tick kills the timer before the
// script starts, so messages pumped inside the script cannot start it a second time.
void CALLBACK StartScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    if (g_pDlg == NULL || g_pDlg->GetSafeHwnd() == NULL || !::IsWindowVisible(g_pDlg->GetSafeHwnd()))
        return;
    ::KillTimer(NULL, nTimer);
    g_bRan = true;
    HWND hDlg = g_pDlg->GetSafeHwnd();
    g_script(hDlg);
    // Posted rather than sent, so the cancel is handled only after this callback has returned. A
    // script that pressed OK still gets IDOK from the run.
    if (::IsWindow(hDlg))
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

// Runs the dialog modally with the script once it is shown; what the script leaves open is
// cancelled. The dialog's result.
INT_PTR RunColumnSetDialog(CDialog& dlg, std::function<void(HWND)> script)
{
    g_pDlg = &dlg;
    g_script = std::move(script);
    g_bRan = false;
    // The timer must exist before DoModal, which blocks until the dialog closes. With no window
    // the system picks the timer id, so the returned value is what KillTimer needs.
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, StartScript);
    const INT_PTR nResult = dlg.DoModal();
    ::KillTimer(NULL, nTimer);
    g_pDlg = NULL;
    // If the dialog is never created, DoModal returns without running the script. This check
    // reports that directly instead of leaving only odd values in the caller's variables.
    EXPECT_TRUE(g_bRan) << "the dialog came up";
    return nResult;
}

std::vector<std::string> SetTexts(HWND hDlg)
{
    std::vector<std::string> texts;
    HWND hList = ::GetDlgItem(hDlg, CQuoteColumnSetDlg::IDC_SETS);
    const int n = (int)::SendMessageA(hList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        // CB_GETLBTEXT takes no buffer size, so set names used here must stay below 128 bytes with
        // their terminator.
        char sz[128] = "";
        ::SendMessageA(hList, CB_GETLBTEXT, i, (LPARAM)sz);
        texts.push_back(sz);
    }
    return texts;
}

// Gives CB_ERR (-1) when nothing is selected. The tests start their variable at -2 to tell that
// apart from a script that never ran.
int SelectedSet(HWND hDlg)
{
    return (int)::SendDlgItemMessageA(hDlg, CQuoteColumnSetDlg::IDC_SETS, CB_GETCURSEL, 0, 0);
}

// CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand. Without it the
// dialog would not learn of the new selection.
void SelectSet(HWND hDlg, int nIndex)
{
    HWND hList = ::GetDlgItem(hDlg, CQuoteColumnSetDlg::IDC_SETS);
    ::SendMessageA(hList, CB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(CQuoteColumnSetDlg::IDC_SETS, CBN_SELCHANGE), (LPARAM)hList);
}

// The send returns only after the handler has finished, so an answer for a set editor has to be
// pushed before the click. Nothing here checks that the button is enabled.
void ClickButton(HWND hDlg, int nID)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

bool EditEnabled(HWND hDlg)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, CQuoteColumnSetDlg::IDC_EDIT)) != FALSE;
}

std::string PreviewText(HWND hDlg)
{
    char sz[1024] = "";
    ::GetDlgItemTextA(hDlg, CQuoteColumnSetDlg::IDC_PREVIEW, sz, sizeof(sz));
    return sz;
}

class QuoteColumnSetDlgTest : public ::testing::Test
{
protected:
    // Declared before the data so that it is destroyed after it.
    CTestFolder folder{"colset_dlg"};
    CTestQuoteData data;
    CQuoteModeData settings;

    void SetUp() override
    {
        ASSERT_TRUE(data.Start(folder, kLists));
        ASSERT_TRUE(folder.Write("Title.ini", kTitles));
        // Title.ini has to be in the folder before this call. The two user sets added next follow
        // S, which gives the list indexes 0 for S, 1 for U1 and 2 for U2.
        ASSERT_TRUE(data->GetTitleMgr()->Init(folder.Path().c_str()));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U1", "Mine one", 5, "1,2,4"));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U2", "Mine two", 5, "2,3"));
        // The scripted answers are static and outlive a test, so they are cleared on both sides of
        // each one.
        COVTitleMgr::ClearTitleUIAnswers();
    }
    void TearDown() override
    {
        COVTitleMgr::ClearTitleUIAnswers();
        data.Stop();
        PumpMessages();
    }
};

} // namespace colset

using namespace colset;

TEST_F(QuoteColumnSetDlgTest, TheStoredUserSetIsSelectedAndOnlyAUserSetCanBeEdited)
{
    settings.SetTitleListID("U1");
    CQuoteColumnSetDlg dlg(NULL, &settings);
    std::vector<std::string> texts;
    int nSel = -2;
    // Each flag starts at the opposite of its expected value, so a script that does not run cannot
    // pass.
    bool bEditOnU1 = false, bEditOnS = true, bEditOnU2 = false;
    std::string strPreview;
    RunColumnSetDialog(dlg, [&](HWND h) {
        texts = SetTexts(h);
        nSel = SelectedSet(h);
        bEditOnU1 = EditEnabled(h);
        strPreview = PreviewText(h);
        SelectSet(h, 0);
        bEditOnS = EditEnabled(h);
        SelectSet(h, 2);
        bEditOnU2 = EditEnabled(h);
    });
    EXPECT_EQ((std::vector<std::string>{"System", "*Mine one", "*Mine two"}), texts) << "display names";
    EXPECT_EQ(1, nSel);
    EXPECT_TRUE(bEditOnU1);
    EXPECT_FALSE(bEditOnS) << "a system set";
    EXPECT_TRUE(bEditOnU2);
    // U1 holds columns 1,2,4. Each name is followed by a space, the last one included, and then
    // the line end.
    EXPECT_EQ("Code Name Change \r\n", strPreview);
    // The chosen id follows the selection even when the dialog is cancelled, while the settings
    // copy changes only on OK.
    EXPECT_EQ(CString("U2"), dlg.GetChosenID()) << "the last selection";
    EXPECT_EQ(CString("U1"), dlg.GetSettings().GetTitleListID()) << "Cancel leaves the copy";
}

TEST_F(QuoteColumnSetDlgTest, ANewSetBecomesTheLastEntrySelectedAndOKStoresIt)
{
    settings.SetTitleListID("S");
    CQuoteColumnSetDlg dlg(NULL, &settings);
    std::vector<std::string> before, after;
    int nSel = -2;
    std::string strPreview;
    RunColumnSetDialog(dlg, [&](HWND h) {
        // Cancelled: nothing changes.
        COVTitleMgr::PushTitleUIAnswer({0, "", "", ""});
        ClickButton(h, CQuoteColumnSetDlg::IDC_NEW);
        before = SetTexts(h);
        COVTitleMgr::PushTitleUIAnswer({1, "U3", "Fresh", "3,6,7"});
        ClickButton(h, CQuoteColumnSetDlg::IDC_NEW);
        after = SetTexts(h);
        nSel = SelectedSet(h);
        strPreview = PreviewText(h);
        ClickButton(h, IDOK);
    });
    EXPECT_EQ(3u, before.size());
    EXPECT_EQ(CString("new"), COVTitleMgr::GetLastTitleUIKind());
    ASSERT_EQ(4u, after.size());
    EXPECT_EQ("*Fresh", after[3]);
    EXPECT_EQ(3, nSel);
    EXPECT_EQ("Price Best bid price Best ask price \r\n", strPreview);
    EXPECT_EQ(CString("U3"), dlg.GetSettings().GetTitleListID());
}

TEST_F(QuoteColumnSetDlgTest, AnEditedSetShowsItsNameInPlaceOfItsDisplayName)
{
    settings.SetTitleListID("U2");
    CQuoteColumnSetDlg dlg(NULL, &settings);
    std::vector<std::string> texts;
    int nSel = -2;
    std::string strPreview;
    RunColumnSetDialog(dlg, [&](HWND h) {
        // The id is left empty because the edited set keeps its own, U2, which the dialog hands to
        // the editor.
        COVTitleMgr::PushTitleUIAnswer({1, "", "Renamed", "1,5"});
        ClickButton(h, CQuoteColumnSetDlg::IDC_EDIT);
        texts = SetTexts(h);
        nSel = SelectedSet(h);
        strPreview = PreviewText(h);
    });
    EXPECT_EQ(CString("edit"), COVTitleMgr::GetLastTitleUIKind());
    EXPECT_EQ(CString("U2"), COVTitleMgr::GetLastTitleUIID());
    EXPECT_EQ((std::vector<std::string>{"System", "*Mine one", "Renamed"}), texts);
    EXPECT_EQ(2, nSel);
    EXPECT_EQ("Code Volume of the day \r\n", strPreview);
}

TEST_F(QuoteColumnSetDlgTest, AnUnmatchedSetShowsTheDefaultOneAndOKWritesTheUnmatchedIdBack)
{
    settings.SetTitleListID("GONE");
    CQuoteColumnSetDlg dlg(NULL, &settings);
    int nSel = -2;
    bool bEdit = true;
    const INT_PTR nResult = RunColumnSetDialog(dlg, [&](HWND h) {
        nSel = SelectedSet(h);
        bEdit = EditEnabled(h);
        ClickButton(h, IDOK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(0, nSel) << "the default set S";
    EXPECT_FALSE(bEdit);
    // The list shows S, yet an OK without a new selection must not replace the stored id with it.
    EXPECT_EQ(CString("GONE"), dlg.GetSettings().GetTitleListID());
}

TEST_F(QuoteColumnSetDlgTest, ASetTooWideForOneLineWrapsIntoLinesEndingInCRLF)
{
    // Six rounds of columns 5,6,7 take 48 characters each with their spaces, 288 in all.
    ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("W", "Wide", 5, "5,6,7,5,6,7,5,6,7,5,6,7,5,6,7,5,6,7"));
    settings.SetTitleListID("W");
    CQuoteColumnSetDlg dlg(NULL, &settings);
    std::string strPreview;
    int nLines = 0, nWidest = 0, nBox = 0;
    RunColumnSetDialog(dlg, [&](HWND h) {
        strPreview = PreviewText(h);
        HWND hEdit = ::GetDlgItem(h, CQuoteColumnSetDlg::IDC_PREVIEW);
        nLines = (int)::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0);
        RECT rc;
        ::SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&rc);
        // EM_GETRECT gives the area text is laid out in, not the whole control.
        nBox = rc.right - rc.left;
        HDC hDC = ::GetDC(h);
        // A fresh DC carries the system font, so the dialog's font is selected to measure real
        // widths.
        HGDIOBJ hOld = ::SelectObject(hDC, (HGDIOBJ)::SendMessageA(h, WM_GETFONT, 0, 0));
        size_t nStart = 0;
        // Measures each line without its CR LF. For "AB \r\nCD \r\n" the slices are 0 to 3 and 5
        // to 8, and the search from 10 ends the loop.
        for (size_t nEnd; (nEnd = strPreview.find("\r\n", nStart)) != std::string::npos; nStart = nEnd + 2)
        {
            SIZE ext;
            ::GetTextExtentPoint32A(hDC, strPreview.c_str() + nStart, (int)(nEnd - nStart), &ext);
            nWidest = ext.cx > nWidest ? ext.cx : nWidest;
        }
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(h, hDC);
    });
    // Every line ends in CR LF: no bare LF, which the box would not break at.
    size_t nCRLF = 0;
    for (size_t i = 0; i < strPreview.size(); ++i)
    {
        if (strPreview[i] == '\n')
        {
            // Stops the test before i - 1 could wrap around at index 0.
            ASSERT_GT(i, 0u);
            EXPECT_EQ('\r', strPreview[i - 1]) << i;
            ++nCRLF;
        }
    }
    // The last line has a line end too, so two of them mean at least one wrap.
    EXPECT_GE(nCRLF, 2u) << strPreview;
    EXPECT_EQ("\r\n", strPreview.substr(strPreview.size() - 2));
    // The box shows each as its own line (and the empty one after the last).
    EXPECT_EQ((int)nCRLF + 1, nLines);
    EXPECT_LE(nWidest, nBox);
    EXPECT_EQ(0u, strPreview.find("Volume of the day Best bid price "));
}
