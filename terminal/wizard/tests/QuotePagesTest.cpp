// The quote table kind's pages opened from a pane frame's menu (8479) over a quote-data manager
// with two user lists (the default "Cement") and a title manager with a system set and two user
// sets, driven as the user does.
#include "WizardFixture.h"

#include "QuoteModeData.h"
#include "QuotePages.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace {

// L02 stands second yet is the default, so a page that took the first list in place of the default
// one would show "Banks" and fail the tests that expect "Cement".
const char kLists[] = "[Lists]\r\n1=L01;Banks;2880.TW\r\n2=L02;Cement;1101.TW\r\n[Default]\r\nID=L02\r\n";
// The sets that the tests add later pick their columns from the same three field ids, so each of
// their columns has a name here.
const char kTitles[] = "[Titles]\r\n1=S;System;5;1,2,3\r\n[Default]\r\nID=S\r\n"
                       "[Fields]\r\n1=1;Code\r\n2=2;Name\r\n3=3;Price\r\n";

// SetUp builds the base fixture first and TearDown undoes it last, with the data manager stopped
// in between. GoogleTest runs TearDown even when an ASSERT in SetUp has failed, in which case the
// test body is skipped.
class QuotePagesTest : public WizardFixture
{
protected:
    // Declared before data, so it is destroyed after it: the folder outlives the manager that was
    // started on it.
    CTestFolder folder{"wizardquote"};
    CTestQuoteData data;

    void SetUp() override
    {
        WizardFixture::SetUp();
        ASSERT_TRUE(data.Start(folder, kLists));
        ASSERT_TRUE(folder.Write("Title.ini", kTitles));
        // Title.ini has to be in the folder before Init is given the path. The user sets are added
        // afterwards, to the catalogue that Init has loaded.
        ASSERT_TRUE(data->GetTitleMgr()->Init(folder.Path().c_str()));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U1", "Mine one", 5, "1,2"));
        ASSERT_TRUE(data->GetTitleMgr()->AddNewTitle("U2", "Mine two", 5, "2,3"));
        // The queued answers are static and outlive a test, so they are cleared here and again in
        // TearDown; a leftover one would otherwise answer the next test's title dialog.
        COVTitleMgr::ClearTitleUIAnswers();
    }
    void TearDown() override
    {
        COVTitleMgr::ClearTitleUIAnswers();
        data.Stop();
        WizardFixture::TearDown();
    }
    // The cast gives null for an object of another type and the tests use the result unchecked, so
    // pane i has to carry quote data under mode 4.
    CQuoteModeData* Quote(int i) { return dynamic_cast<CQuoteModeData*>(page.m_pPanes[i]->GetModeData(4)); }
};

TEST_F(QuotePagesTest, ANewColumnSetIsSavedAndTheSecondsAreCheckedOnlyWhileRotating)
{
    Lay({0});
    CString listName;
    // Both flags start as the opposite of what is expected, so a step that never runs fails the
    // test.
    bool editOnSystem = true, editOnNew = false;
    CString newSet;
    std::vector<CString> refusal;
    int activeAfterRefusal = -1;
    // The driver has to exist before the command is sent, because its steps run while SendMessage
    // is still handling the wizard. They capture the locals by reference, so those are declared
    // first.
    CWizardDriver driver({
        [&](HWND hSheet) {
            // A list of type 0 shows the default list's name.
            listName = Text(PageWnd(hSheet), IDC_WIZ_QUOTE_LISTNAME);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            editOnSystem = Enabled(hPage, IDC_WIZ_QUOTE_EDITTITLE);
            // The answer is queued before the click, since the click is what asks for the new set:
            // id U3, name "Fresh", column 3.
            COVTitleMgr::PushTitleUIAnswer({1, "U3", "Fresh", "3"});
            Click(hPage, IDC_WIZ_QUOTE_NEWTITLE);
            newSet = Text(hPage, IDC_WIZ_QUOTE_TITLES);
            editOnNew = Enabled(hPage, IDC_WIZ_QUOTE_EDITTITLE);
            // The combo counts from 0 and the stored column from 1, so entry 2 is saved as 3.
            Choose(hPage, IDC_WIZ_QUOTE_COLUMNS, 2);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            EXPECT_FALSE(Enabled(hPage, IDC_WIZ_QUOTE_SECONDS));
            ::CheckDlgButton(hPage, IDC_WIZ_QUOTE_ROTATE, BST_CHECKED);
            // CheckDlgButton changes the box without notifying the page. The click is what lets
            // the page enable the seconds field.
            Click(hPage, IDC_WIZ_QUOTE_ROTATE);
            EXPECT_TRUE(Enabled(hPage, IDC_WIZ_QUOTE_SECONDS));
            ::SetDlgItemTextA(hPage, IDC_WIZ_QUOTE_SECONDS, "181");
            // 181 is one above the highest accepted value. The refusal keeps the sheet open, so
            // the next step can enter 180 and finish.
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            ::SetDlgItemTextA(PageWnd(hSheet), IDC_WIZ_QUOTE_SECONDS, "180");
            Press(hSheet, PSBTN_FINISH);
        },
    });
    // This command opens the wizard for one kind, so the first step already stands on the list
    // page with no chooser before it. The pane was laid out with mode 0 and has mode 4 after
    // finishing.
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 3, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(listName, "Cement");
    EXPECT_FALSE(editOnSystem);
    EXPECT_EQ(newSet, "*Fresh");
    EXPECT_TRUE(editOnNew);
    EXPECT_EQ(refusal.size(), 1u);
    EXPECT_EQ(activeAfterRefusal, 3);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 4);
    EXPECT_EQ(Quote(0)->GetTitleListID(), "U3");
    EXPECT_EQ(Quote(0)->GetColumn(), 3);
    EXPECT_EQ(Quote(0)->GetCycleMode(), 1);
    EXPECT_EQ(Quote(0)->GetCycleTime(), 180);
}

TEST_F(QuotePagesTest, WithoutRotationAnySecondsAreAcceptedAndTheStoredOnesKept)
{
    Lay({4});
    // 7 differs from the 999 typed later, so the final check can tell a kept value from an
    // overwritten one.
    Quote(0)->SetCycleTime(7);
    Quote(0)->SetCycleMode(1);
    Quote(0)->SetTitleListID("U1");
    CSymbolListRef ref;
    ref.Set(1, "L01");
    Quote(0)->SetWatchList(ref);
    CString listName, setShown;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            listName = Text(PageWnd(hSheet), IDC_WIZ_QUOTE_LISTNAME);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            setShown = Text(PageWnd(hSheet), IDC_WIZ_QUOTE_TITLES);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            EXPECT_TRUE(Checked(hPage, IDC_WIZ_QUOTE_ROTATE));
            ::CheckDlgButton(hPage, IDC_WIZ_QUOTE_ROTATE, BST_UNCHECKED);
            Click(hPage, IDC_WIZ_QUOTE_ROTATE);
            ::SetDlgItemTextA(hPage, IDC_WIZ_QUOTE_SECONDS, "999");
            // 999 would be refused while rotating, as 181 is in the test above. With the box
            // cleared it passes and is not written.
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(listName, "Banks");
    EXPECT_EQ(setShown, "*Mine one");
    // The whole message list is compared, so a refusal over the seconds would show up as an extra
    // entry.
    EXPECT_EQ(Messages(), std::vector<CString>{LoadResText(43511)});
    EXPECT_EQ(Quote(0)->GetCycleMode(), 0);
    EXPECT_EQ(Quote(0)->GetCycleTime(), 7);
    EXPECT_EQ(Quote(0)->GetWatchList()->Format(), "1,L01");
    EXPECT_EQ(Quote(0)->GetTitleListID(), "U1");
}

// Any list kind but the manager's lists and groups is named after the default list; the list is
// saved back in its own kind.
TEST_F(QuotePagesTest, AnAllSymbolsListShowsTheDefaultListsName)
{
    Lay({4});
    CSymbolListRef ref;
    ref.Set(4, "");
    Quote(0)->SetWatchList(ref);
    CString listName;
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            listName = Text(PageWnd(hSheet), IDC_WIZ_QUOTE_LISTNAME);
            // Finishing from the list page leaves the later pages unopened, and the list still has
            // to be written back with type 4.
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_EQ(listName, "Cement");
    EXPECT_EQ(Quote(0)->GetWatchList()->m_nType, 4);
}

} // namespace
