// The indicator-bar and market breadth kinds' pages, opened from a pane frame's menu (8477,
// 8478) over the default settings and driven as the user does.
#include "WizardFixture.h"

#include "AdvModeData.h"
#include "AdvPages.h"
#include "BarLightCatalogue.h"
#include "BarModeData.h"
#include "BarPages.h"
#include "Utility.h"

namespace {

using BarAdvPagesTest = WizardFixture;

// Covers a refusal followed by a correction within one run of the wizard. The first step unticks
// the only chosen light and tries to finish; the second ticks it again, adds a light from another
// category and finishes. Each lambda handles the sheet in the state the previous one left it in.
TEST_F(BarAdvPagesTest, TheLightsMustHaveOneTickedAndAnAddedLightGoesAfterTheSelectedOne)
{
    Lay({0});
    CString firstChosen;
    int firstChecked = -1, activeAfterRefusal = -1;
    std::vector<CString> refusal;
    CWizardDriver driver({
        [&](HWND hSheet) {
            CBarLightsPage* pPage = Page<CBarLightsPage>(hSheet);
            ASSERT_NE(pPage, nullptr);
            ASSERT_EQ(pPage->GetChosen().GetCount(), 1);
            pPage->GetChosen().GetText(0, firstChosen);
            firstChecked = pPage->GetChosen().GetCheck(0);
            // The category 上市 without the chosen light.
            EXPECT_EQ(pPage->GetAvailable().GetCount(), 12);
            EXPECT_EQ(pPage->GetAvailable().FindStringExact(-1, firstChosen), LB_ERR);
            // SetCheck changes the box without notifying the parent, so the CLBN_CHKCHANGE a
            // user's click would cause is sent by hand.
            pPage->GetChosen().SetCheck(0, 0);
            ::SendMessage(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIZ_BAR_CHOSEN, CLBN_CHKCHANGE),
                          (LPARAM)pPage->GetChosen().m_hWnd);
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            // Fetching the messages also takes them away: the last check of this test expects none
            // to be left, although this refusal was reported.
            refusal = Messages();
            activeAfterRefusal = Sheet(hSheet)->GetActiveIndex();
            CBarLightsPage* pPage = Page<CBarLightsPage>(hSheet);
            pPage->GetChosen().SetCheck(0, 1);
            ::SendMessage(pPage->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WIZ_BAR_CHOSEN, CLBN_CHKCHANGE),
                          (LPARAM)pPage->GetChosen().m_hWnd);
            // Entry 1 is another category, whose first light is 101; the add button then works on
            // the selection made in that list.
            Choose(pPage->m_hWnd, IDC_WIZ_BAR_CATEGORY, 1, CBN_SELENDOK);
            CString strFirst;
            pPage->GetAvailable().GetText(0, strFirst);
            EXPECT_EQ(strFirst, GetBarLightName(101));
            pPage->GetAvailable().SetCurSel(0);
            Click(pPage->m_hWnd, IDC_WIZ_BAR_ADD);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    // The offset is the kind, so + 1 opens mode 2. The call returns once the wizard has closed,
    // which is why the frame can be checked right after it.
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 1, 0);
    EXPECT_FALSE(driver.cancelledByDriver);
    EXPECT_EQ(firstChosen, LoadResText(43003)); // 上市委買委賣張數比
    EXPECT_EQ(firstChecked, 1);
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43503)});
    // The refusing page is page 1, the one already active, so the refusal leaves the user where he
    // was.
    EXPECT_EQ(activeAfterRefusal, 1);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 2);
    CBarModeData* pBar = dynamic_cast<CBarModeData*>(page.m_pPanes[0]->GetModeData(2));
    // Light 3 was selected first and 101 was added behind it; both lists must agree, which shows
    // that the added light arrives ticked.
    EXPECT_EQ(Ids(pBar->GetBarIDs()), (std::vector<UINT>{3, 101}));
    EXPECT_EQ(Ids(pBar->GetSelect()), (std::vector<UINT>{3, 101}));
    EXPECT_TRUE(Messages().empty()); // no question through the kind's own command
}

// Removing the only light leads to message 43502, a different one from the 43503 given when lights
// are present but none is ticked. The wizard is then cancelled, and the frame must still have mode
// 0.
TEST_F(BarAdvPagesTest, AnEmptyChosenListIsRefusedAndTheDisplayPageKeepsTheFrameUnchangedWhenNeverShown)
{
    Lay({0});
    std::vector<CString> refusal;
    CWizardDriver driver({
        [&](HWND hSheet) {
            CBarLightsPage* pPage = Page<CBarLightsPage>(hSheet);
            pPage->GetChosen().SetCurSel(0);
            Click(pPage->m_hWnd, IDC_WIZ_BAR_REMOVE);
            EXPECT_EQ(pPage->GetChosen().GetCount(), 0);
            // Back in the list of its category, in its place.
            CString strThird;
            // Index 2 is the third place, so the removed light returns to its catalogue position
            // and is not appended at the end.
            pPage->GetAvailable().GetText(2, strThird);
            EXPECT_EQ(strThird, GetBarLightName(3));
            Press(hSheet, PSBTN_FINISH);
        },
        [&](HWND hSheet) {
            refusal = Messages();
            Press(hSheet, PSBTN_CANCEL);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 1, 0);
    EXPECT_EQ(refusal, std::vector<CString>{LoadResText(43502)});
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
}

// Switches from an ordinary indicator to a leading one, back, and to the leading one again. The
// two snapshots compare what the page enables and ticks, and the final choice shows what is
// stored.
TEST_F(BarAdvPagesTest, TheLeadingIndicatorsDrawFromTheOpenWithoutTheOverlay)
{
    Lay({0});
    struct Seen
    {
        bool latestEnabled, fromOpenEnabled, fromOpen, overlapEnabled, overlap;
    };
    auto read = [](HWND hPage) {
        return Seen{Enabled(hPage, IDC_WIZ_ADV_LATEST), Enabled(hPage, IDC_WIZ_ADV_FROMOPEN),
                    Checked(hPage, IDC_WIZ_ADV_FROMOPEN), Enabled(hPage, IDC_WIZ_ADV_OVERLAP),
                    Checked(hPage, IDC_WIZ_ADV_OVERLAP)};
    };
    Seen shanghai{}, back{};
    CString shown;
    CWizardDriver driver({
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            shown = Text(hPage, IDC_WIZ_ADV_INDICATOR);
            // Indicator 1 with the overlay, then the Shanghai indicator (entry 10, AdvID 11).
            Click(hPage, IDC_WIZ_ADV_LATEST);
            ::CheckDlgButton(hPage, IDC_WIZ_ADV_OVERLAP, BST_CHECKED);
            // CheckDlgButton sets the state silently; Click then lets the page react to it.
            Click(hPage, IDC_WIZ_ADV_OVERLAP);
            Choose(hPage, IDC_WIZ_ADV_INDICATOR, 10);
            shanghai = read(hPage);
            Choose(hPage, IDC_WIZ_ADV_INDICATOR, 0);
            back = read(hPage);
            // Picked again so that finishing stores the leading indicator, not the entry 0 used
            // for the second snapshot.
            Choose(hPage, IDC_WIZ_ADV_INDICATOR, 10);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 2, 0);
    EXPECT_EQ(shown, LoadResText(44005));
    EXPECT_FALSE(shanghai.latestEnabled);
    EXPECT_FALSE(shanghai.fromOpenEnabled);
    EXPECT_TRUE(shanghai.fromOpen);
    EXPECT_FALSE(shanghai.overlapEnabled);
    EXPECT_FALSE(shanghai.overlap);
    EXPECT_TRUE(back.latestEnabled);
    EXPECT_TRUE(back.fromOpenEnabled);
    EXPECT_TRUE(back.overlapEnabled);
    // The box can be used again, but the tick set before the switch is not brought back.
    EXPECT_FALSE(back.overlap);
    CAdvModeData* pAdv = dynamic_cast<CAdvModeData*>(page.m_pPanes[0]->GetModeData(3));
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 3);
    EXPECT_EQ(pAdv->GetAdvID(), 11);
    // Type 2 is the span from the open, although the first step had clicked the latest-minute
    // button.
    EXPECT_EQ(pAdv->GetType(), 2);
    EXPECT_EQ(pAdv->GetOverlap(), 0);
}

// A fresh copy's indicator 0 names none of the twelve: the page shows the first and finishing
// stores that one with the span shown, not the frame's repair (indicator 1 over the latest minute).
TEST_F(BarAdvPagesTest, AnIndicatorOfNoEntryIsStoredAsTheOneShown)
{
    Lay({0});
    CAdvModeData* pDefault = dynamic_cast<CAdvModeData*>(GetDefaultPaneRecord().GetModeData(3));
    // The default record is shared by the whole program, so its values are kept here and put back
    // once the wizard has closed; otherwise later tests would start from indicator 0.
    const int nSavedID = pDefault->GetAdvID();
    const int nSavedType = pDefault->GetType();
    pDefault->SetAdvID(0);
    pDefault->SetType(2);
    bool fromOpenShown = false;
    CWizardDriver driver({
        [&](HWND hSheet) {
            fromOpenShown = Checked(PageWnd(hSheet), IDC_WIZ_ADV_FROMOPEN);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_PANE_WIZARD_FIRST + 2, 0);
    pDefault->SetAdvID(nSavedID);
    pDefault->SetType(nSavedType);
    EXPECT_TRUE(fromOpenShown);
    CAdvModeData* pAdv = dynamic_cast<CAdvModeData*>(page.m_pPanes[0]->GetModeData(3));
    EXPECT_EQ(pAdv->GetAdvID(), 1);
    // Indicator 1 alone would fit both outcomes; the type kept at 2 is what tells the page's
    // values from the repaired ones.
    EXPECT_EQ(pAdv->GetType(), 2);
}

// A face that is not installed is saved as the built-in one; the title box is saved as shown.
TEST_F(BarAdvPagesTest, TheDisplayPageSavesAnUninstalledFaceAsTheBuiltInOne)
{
    // The frame starts in mode 3 and the wizard is opened by the frame's general command, so the
    // first Next leaves the chooser, the second leaves page 1, and the third step works on the
    // display page, the last of the kind's two.
    Lay({3});
    CAdvModeData* pAdv = dynamic_cast<CAdvModeData*>(page.m_pPanes[0]->GetModeData(3));
    pAdv->SetAdvID(4);
    pAdv->SetTextFontFace("NoSuchFace");
    pAdv->SetDigitFontFace("NoSuchDigits");
    pAdv->SetShowTitle(1);
    CWizardDriver driver({
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) { Press(hSheet, PSBTN_NEXT); },
        [&](HWND hSheet) {
            HWND hPage = PageWnd(hSheet);
            EXPECT_TRUE(Checked(hPage, IDC_WIZARD_SHOWTITLE));
            ::CheckDlgButton(hPage, IDC_WIZARD_SHOWTITLE, BST_UNCHECKED);
            Click(hPage, IDC_WIZARD_SHOWTITLE);
            Press(hSheet, PSBTN_FINISH);
        },
    });
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    // This way of opening asks one question, 43511, unlike the kind's own command, which asks
    // none.
    EXPECT_EQ(Messages(), std::vector<CString>{LoadResText(43511)});
    // The settings are fetched again so that the checks don't depend on the pointer taken before
    // the wizard ran.
    pAdv = dynamic_cast<CAdvModeData*>(page.m_pPanes[0]->GetModeData(3));
    EXPECT_EQ(pAdv->GetAdvID(), 4);
    EXPECT_EQ(pAdv->GetShowTitle(), 0);
    // No step touches the font lists, so showing the display page and finishing is enough to
    // replace both faces.
    EXPECT_EQ(pAdv->GetTextFontFace(), LoadResText(36021));
    EXPECT_EQ(pAdv->GetDigitFontFace(), LoadResText(36022));
}

} // namespace
