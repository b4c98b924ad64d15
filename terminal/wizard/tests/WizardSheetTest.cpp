// The pane-setup wizard run from a pane frame's commands through the main frame: the working
// copies it starts from, the chooser, the step tab and what a Finish hands back to the frame.
#include "WizardFixture.h"

#include "BarModeData.h"
#include "BarPages.h"
#include "ModeData.h"
#include "Utility.h"
#include "WizardPage.h"
#include "WizardStepPage.h"

namespace {

using WizardSheetTest = WizardFixture;

// What the chooser showed when the sheet opened.
struct ChooserSeen
{
    // Offsets from IDC_WIZARD_FIRSTKIND of the buttons drawn pushed. It is a list so that a second
    // pressed button, or none, fails the comparison with the one expected kind.
    std::vector<int> pressed;
    CString description;
    bool previewShown = false;
    bool frameShown = false;
    bool nextEnabled = false;
    bool finishEnabled = false;
    bool reportsShown = false;
    bool reportsEnabled = false;
};

// The returned step keeps a reference to seen, so the caller declares seen before the driver and
// reads it once the command has returned. The state is copied while the sheet is open because
// IsWindowVisible and IsWindowEnabled say nothing useful about windows already destroyed.
CWizardDriver::Step ReadChooser(ChooserSeen& seen)
{
    return [&seen](HWND hSheet) {
        HWND hPage = WizardFixture::PageWnd(hSheet);
        for (int i = 0; i < 14; ++i)
            if (::SendDlgItemMessage(hPage, IDC_WIZARD_FIRSTKIND + i, BM_GETSTATE, 0, 0) & BST_PUSHED)
                seen.pressed.push_back(i);
        seen.description = WizardFixture::Text(hPage, IDC_WIZARD_DESCRIPTION);
        seen.previewShown = WizardFixture::Visible(hPage, IDC_WIZARD_PREVIEW);
        seen.frameShown = WizardFixture::Visible(hPage, IDC_WIZARD_PREVIEWFRAME);
        // Next and Finish are children of the sheet, whereas the kind buttons and the preview are
        // children of the page, hence the different parent handle.
        seen.nextEnabled = WizardFixture::Enabled(hSheet, ID_WIZARD_NEXT);
        seen.finishEnabled = WizardFixture::Enabled(hSheet, ID_WIZARD_FINISH);
        seen.reportsShown = WizardFixture::Visible(hPage, IDC_WIZARD_LASTKIND);
        seen.reportsEnabled = WizardFixture::Enabled(hPage, IDC_WIZARD_LASTKIND);
    };
}

TEST_F(WizardSheetTest, TheChooserPressesTheFramesKindAndFinishingOnItAsksBeforeTakingTheCopy)
{
    // A kind is the pane mode less one: mode 2 should press button 1 and show text 47055 + 1 =
    // 47056.
    Lay({2});
    CBarModeData* pBar = dynamic_cast<CBarModeData*>(page.m_pPanes[0]->GetModeData(2));
    ASSERT_NE(pBar, nullptr);
    CUIntArray ids;
    ids.Add(101);
    ids.Add(3);
    pBar->SetBarIDs(ids);
    pBar->SetSelect(ids);
    pBar->SetShowTitle(0);
    // Init serves as the marker of the outcome: it stays 0 when the question is declined and
    // becomes 1 when the working copy is taken.
    pBar->SetInit(0);
    // No has to come first. It leaves the pane as laid out, so the Yes pass starts from the same
    // state; after a Yes, Init would be 1 and the check for 0 would fail.
    for (int answer : {IDNO, IDYES})
    {
        ovSetMessageAnswer(answer);
        const HWND hOld = view.Pane(0)->m_hWnd;
        ChooserSeen seen;
        CWizardDriver driver({ReadChooser(seen), [](HWND hSheet) { Press(hSheet, PSBTN_FINISH); }});
        view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
        EXPECT_FALSE(driver.cancelledByDriver);
        EXPECT_EQ(seen.pressed, std::vector<int>{1});
        EXPECT_EQ(seen.description, LoadResText(47056));
        EXPECT_TRUE(seen.previewShown);
        EXPECT_FALSE(seen.frameShown);
        EXPECT_TRUE(seen.finishEnabled);
        // Messages() also empties the log, so the second pass sees its own question and not the
        // one from the first.
        EXPECT_EQ(Messages(), std::vector<CString>{LoadResText(43511)});
        EXPECT_EQ(page.m_pPanes[0]->m_nMode, 2);
        // Fetched again after the run, since taking the copy may put another object in the pane
        // record and leave the earlier pointer stale.
        pBar = dynamic_cast<CBarModeData*>(page.m_pPanes[0]->GetModeData(2));
        ASSERT_EQ(pBar->GetBarIDs().GetSize(), 2);
        EXPECT_EQ(pBar->GetBarIDs()[0], 101u);
        EXPECT_EQ(pBar->GetShowTitle(), 0);
        if (answer == IDNO)
        {
            EXPECT_EQ(view.Pane(0)->m_hWnd, hOld);
            EXPECT_EQ(pBar->GetInit(), 0);
        }
        else
        {
            EXPECT_NE(view.Pane(0)->m_hWnd, hOld);
            EXPECT_EQ(pBar->GetInit(), 1);
            EXPECT_EQ(pBar->GetSelect().GetSize(), 2);
        }
    }
}

TEST_F(WizardSheetTest, AnUnassignedFrameStartsWithNothingChosenAndTheReportsKindFollowsTheApplicationMode)
{
    // Cell 0 has no kind; cell 1 has mode 14, which is kind 13, the last of the fourteen buttons.
    Lay({0, 14});
    struct Case
    {
        int appMode;
        int cell;
        bool reports;  // the 警示回報 button shown and enabled
        // The same cell 1 gives 13 under application mode 2 but -1 under modes 0 and 4: where the
        // button is hidden, its kind is not preselected either.
        int preset;    // the kind pressed, -1 none
    } cases[] = {{1, 0, true, -1}, {0, 0, false, -1}, {0, 1, false, -1}, {2, 1, true, 13}, {4, 1, false, -1}};
    for (const Case& c : cases)
    {
        app.appMode = c.appMode;
        // Lay() makes frame 0 the active one, so the active frame is moved to the cell whose frame
        // gets the command.
        view.m_pActive = view.Frame(c.cell);
        ChooserSeen seen;
        // The single step only reads and presses nothing, so the driver has to cancel the sheet
        // itself, which the check after the run expects.
        CWizardDriver driver({ReadChooser(seen)});
        view.Frame(c.cell)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
        EXPECT_TRUE(driver.cancelledByDriver);
        EXPECT_EQ(seen.reportsShown, c.reports) << c.appMode << " " << c.cell;
        EXPECT_EQ(seen.reportsEnabled, c.reports) << c.appMode << " " << c.cell;
        if (c.preset < 0)
        {
            EXPECT_TRUE(seen.pressed.empty()) << c.appMode << " " << c.cell;
            // This is the same sum as for a chosen kind, with -1 for none: 47055 - 1 = 47054.
            EXPECT_EQ(seen.description, LoadResText(47054));
            EXPECT_FALSE(seen.nextEnabled);
            EXPECT_FALSE(seen.finishEnabled);
            EXPECT_FALSE(seen.previewShown);
            EXPECT_TRUE(seen.frameShown);
        }
        else
        {
            EXPECT_EQ(seen.pressed, std::vector<int>{c.preset});
            EXPECT_EQ(seen.description, LoadResText(47055 + c.preset));
        }
    }
}

TEST_F(WizardSheetTest, WorkingCopiesComeFromTheDefaultsAndTheFramesOwnKind)
{
    Lay({0, 4});
    page.m_pPanes[1]->GetModeData(4)->SetTextFontFace("FrameFace");
    // The pane and the default record get different face names for mode 4, so the name found in a
    // working copy tells which of the two it was taken from.
    GetDefaultPaneRecord().GetModeData(4)->SetTextFontFace("DefaultFace");
    GetDefaultPaneRecord().GetModeData(2)->SetTextFontFace("DefaultFace");
    CWizardPropertySheet sheet("", &host, 0);
    // Kind 3 is mode 4, the mode of pane 1, and is set before AttachPane() builds the copies.
    sheet.m_nKind = 3;
    sheet.AttachPane(view.Pane(1));
    // The frame's own kind keeps the frame's settings; the others take the defaults' with the
    // default fonts.
    EXPECT_EQ(sheet.GetModeData(4)->GetTextFontFace(), "FrameFace");
    EXPECT_NE(sheet.GetModeData(2)->GetTextFontFace(), "DefaultFace");
    EXPECT_EQ(sheet.GetKindModeData(3), sheet.GetModeData(4));
    // Modes 0 and 15 lie just outside 1 to 14 and share one object; kind -1 leads to it too, as -1
    // + 1 = 0.
    EXPECT_EQ(sheet.GetModeData(0), sheet.GetModeData(15));
    EXPECT_EQ(sheet.GetKindModeData(-1), sheet.GetModeData(0));
    EXPECT_TRUE(sheet.GetModeData(1)->IsKindOf(CModeData::GetModeClass(1)));
    sheet.GetModeData(4)->SetTextFontFace("Edited");
    sheet.StoreWorkingCopy(4);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetTextFontFace(), "Edited");
    // Neither mode has a pane setting to write to, so these calls only have to return without
    // harm.
    sheet.StoreWorkingCopy(0);
    sheet.StoreWorkingCopy(15);
    // Attached to a window outside a pane frame: defaults only, and nothing is stored.
    CWizardPropertySheet loose("", &host, 0);
    loose.m_nKind = 3;
    loose.AttachPane(&host);
    // Pane 1 holds "Edited" by now, so finding that name here would mean the sheet had picked up a
    // pane it was not attached to.
    EXPECT_NE(loose.GetModeData(4)->GetTextFontFace(), "Edited");
    loose.StoreWorkingCopy(4);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetTextFontFace(), "Edited");
    // The default record is not part of the fixture, so the marker names are overwritten here. The
    // checks above are EXPECTs, which carry on after a failure, so these lines are still reached.
    GetDefaultPaneRecord().GetModeData(4)->SetTextFontFace("");
    GetDefaultPaneRecord().GetModeData(2)->SetTextFontFace("");
}

// On the bar kind's pages: the step tab's clicks, the accelerators and the last page's buttons.
TEST_F(WizardSheetTest, TheStepTabMovesBetweenPagesAndItsLastHeaderFinishes)
{
    Lay({0});
    // The results start at values the final checks reject, so a step that never runs shows up as a
    // failure.
    int activeAfterSame = -1, activeAfterTab = -1;
    int finishTexts = -1, cancelTexts = -1;
    bool nextHidden = false, backInNextsPlace = false, nextBack = false, backBack = false;
    CRect rcNext, rcBack;
    CString tabFirst, tabLast;
    int tabCount = 0;
    CWizardDriver driver({
        [&](HWND hSheet) {
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZARD_NEXT), &rcNext);
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZARD_BACK), &rcBack);
            CVerticalTab& tab = Page<CWizardStepPage>(hSheet)->GetStepTab();
            // Header numbers follow page indexes, with the chooser as 0. With three pages, the
            // click on header 3, the page count, hits the fourth header, which finishes instead of
            // showing a page.
            tabCount = tab.GetHeaderCount();
            tabFirst = tab.GetTitle(0);
            tabLast = tab.GetTitle(tabCount - 1);
            // The header of the page shown: nothing.
            ::SendMessage(PageWnd(hSheet), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 0));
            activeAfterSame = Sheet(hSheet)->GetActiveIndex();
            // Into page 1 three times.
            Press(hSheet, PSBTN_BACK);
            Press(hSheet, PSBTN_NEXT);
            Press(hSheet, PSBTN_BACK);
            Press(hSheet, PSBTN_NEXT);
        },
        [&](HWND hSheet) {
            CString str;
            CWnd::FromHandle(::GetDlgItem(hSheet, ID_WIZARD_FINISH))->GetWindowText(str);
            // Replacing a text with itself changes nothing and returns the number of matches.
            // Exactly 1 shows that entering page 1 repeatedly did not append the accelerator
            // again.
            finishTexts = str.Replace("(&K)", "(&K)");
            CWnd::FromHandle(::GetDlgItem(hSheet, IDCANCEL))->GetWindowText(str);
            cancelTexts = str.Replace("(&C)", "(&C)");
            // A click on the second page's header.
            ::SendMessage(PageWnd(hSheet), WM_LBUTTONDOWN, 0, MAKELPARAM(2, 0));
            activeAfterTab = Sheet(hSheet)->GetActiveIndex();
            nextHidden = !::IsWindowVisible(::GetDlgItem(hSheet, ID_WIZARD_NEXT));
            CRect rc;
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZARD_BACK), &rc);
            // Both rectangles are in screen coordinates, so the comparison relies on the sheet
            // staying where it was during the first step.
            backInNextsPlace = rc == rcNext;
            Press(hSheet, PSBTN_BACK);
            nextBack = ::IsWindowVisible(::GetDlgItem(hSheet, ID_WIZARD_NEXT)) != FALSE;
            ::GetWindowRect(::GetDlgItem(hSheet, ID_WIZARD_BACK), &rc);
            backBack = rc == rcBack;
            // The last header: finishing through the pages' checks.
            ::SendMessage(PageWnd(hSheet), WM_LBUTTONDOWN, 0, MAKELPARAM(Sheet(hSheet)->GetPageCount(), 0));
        },
    });
    // This command opens the sheet directly on the pages of kind 1, so the first step already
    // finds a step page and not the chooser.
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 1, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(activeAfterSame, 1);
    EXPECT_EQ(tabCount, 4);
    EXPECT_EQ(tabFirst, LoadResText(36003));
    EXPECT_EQ(tabLast, LoadResText(47100));
    EXPECT_EQ(finishTexts, 1);
    EXPECT_EQ(cancelTexts, 1);
    EXPECT_EQ(activeAfterTab, 2);
    EXPECT_TRUE(nextHidden);
    EXPECT_TRUE(backInNextsPlace);
    EXPECT_TRUE(nextBack);
    EXPECT_TRUE(backBack);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 2);
    // The frame had no kind before, so finishing asks no replacement question, unlike a finish on
    // a frame that already has one.
    EXPECT_TRUE(Messages().empty());
}

// Next always puts the chosen kind's pages in place of those the sheet held, loaded afresh from
// their working copies; Back on a kind's first page returns to the chooser.
TEST_F(WizardSheetTest, ChangingTheKindAfterVisitingPagesShowsTheNewKindsPagesFromTheirCopies)
{
    Lay({0});
    int countBar = -1, countAdv = -1, tickAgain = -1;
    bool advShown = false;
    auto choose = [](HWND hSheet, int nKind) {
        Click(PageWnd(hSheet), IDC_WIZARD_FIRSTKIND + nKind);
        Press(hSheet, PSBTN_NEXT);
    };
    CWizardDriver driver({
        [&](HWND hSheet) { choose(hSheet, 1); },
        [&](HWND hSheet) {
            countBar = Sheet(hSheet)->GetPageCount();
            CBarLightsPage* pPage = Page<CBarLightsPage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            // Unticking the first entry leaves a trace on the page: if the old page were shown
            // again later, the entry would still be unticked.
            pPage->GetChosen().SetCheck(0, 0);
            Press(hSheet, PSBTN_BACK);
        },
        [&](HWND hSheet) { choose(hSheet, 2); },
        [&](HWND hSheet) {
            countAdv = Sheet(hSheet)->GetPageCount();
            // The page counts of both kinds are equal, so the controls tell them apart: the bar
            // list must be gone and control 1161 present.
            advShown = ::GetDlgItem(PageWnd(hSheet), IDC_WIZ_BAR_CHOSEN) == NULL &&
                       ::GetDlgItem(PageWnd(hSheet), 1161) != NULL;
            Press(hSheet, PSBTN_BACK);
        },
        [&](HWND hSheet) { choose(hSheet, 1); },
        [&](HWND hSheet) {
            tickAgain = Page<CBarLightsPage>(hSheet)->GetChosen().GetCheck(0);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(countBar, 3);
    // The chooser plus two pages. Had the new pages been added behind the old ones, the count
    // would be 5.
    EXPECT_EQ(countAdv, 3);
    EXPECT_TRUE(advShown);
    EXPECT_EQ(tickAgain, 1);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 2);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
