// The pane-setup wizard run from a pane frame's commands through the main frame: the working
// copies it starts from and what a Finish hands back to the frame.
#include "WizardFixture.h"

#include "ModeData.h"
#include "PaneKindPage.h"
#include "WizardPropertySheet.h"

namespace {

// The chooser list's kinds and the one selected.
struct ChooserSeen
{
    std::vector<int> kinds;
    int selected = -2;
};

CWizardDriver::Step ReadChooser(ChooserSeen& seen)
{
    return [&seen](HWND hSheet) {
        HWND hPage = (HWND)::SendMessage(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        HWND hList = ::GetDlgItem(hPage, IDC_PANE_KIND_LIST);
        const int nCount = (int)::SendMessage(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < nCount; ++i)
            seen.kinds.push_back((int)::SendMessage(hList, LB_GETITEMDATA, i, 0));
        const int nSel = (int)::SendMessage(hList, LB_GETCURSEL, 0, 0);
        seen.selected = nSel >= 0 ? (int)::SendMessage(hList, LB_GETITEMDATA, nSel, 0) : -1;
    };
}

using WizardSheetTest = WizardFixture;

TEST_F(WizardSheetTest, TheChooserOffersEveryKindButAHiddenOne)
{
    Lay({0});
    struct Case
    {
        int appMode;
        bool reportsOffered; // kind 13 (mode 14) is listed
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases)
    {
        app.appMode = c.appMode;
        ChooserSeen seen;
        CWizardDriver driver({ReadChooser(seen)});
        view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
        EXPECT_TRUE(driver.cancelledByDriver);
        EXPECT_EQ(seen.kinds.size(), c.reportsOffered ? 14u : 13u) << c.appMode;
        EXPECT_EQ(seen.selected, -1);
        EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
    }
}

TEST_F(WizardSheetTest, WorkingCopiesComeFromTheDefaultsAndTheFramesOwnKind)
{
    Lay({0, 4});
    page.m_pPanes[1]->GetModeData(4)->SetTextFontFace("FrameFace");
    GetDefaultPaneRecord().GetModeData(4)->SetTextFontFace("DefaultFace");
    GetDefaultPaneRecord().GetModeData(2)->SetTextFontFace("DefaultFace");
    CWizardPropertySheet sheet("", &host, 0);
    sheet.m_nKind = 3;
    sheet.AttachPane(view.Pane(1));
    // The frame's own kind keeps the frame's settings; the others take the defaults' with the
    // default fonts.
    EXPECT_EQ(sheet.GetModeData(4)->GetTextFontFace(), "FrameFace");
    EXPECT_NE(sheet.GetModeData(2)->GetTextFontFace(), "DefaultFace");
    EXPECT_EQ(sheet.GetKindModeData(3), sheet.GetModeData(4));
    EXPECT_EQ(sheet.GetModeData(0), sheet.GetModeData(15));
    EXPECT_EQ(sheet.GetKindModeData(-1), sheet.GetModeData(0));
    EXPECT_TRUE(sheet.GetModeData(1)->IsKindOf(CModeData::GetModeClass(1)));
    // Without a frame record nothing is stored.
    sheet.GetModeData(4)->SetTextFontFace("Edited");
    sheet.StoreWorkingCopy(4);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetTextFontFace(), "Edited");
    sheet.StoreWorkingCopy(0);
    sheet.StoreWorkingCopy(15);
    CWizardPropertySheet loose("", &host, 0);
    loose.m_nKind = 3;
    loose.AttachPane(&host);
    EXPECT_NE(loose.GetModeData(4)->GetTextFontFace(), "Edited");
    loose.StoreWorkingCopy(4);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetTextFontFace(), "Edited");
    GetDefaultPaneRecord().GetModeData(4)->SetTextFontFace("");
    GetDefaultPaneRecord().GetModeData(2)->SetTextFontFace("");
}

} // namespace
