// Copy and paste of a pane through the pane clipboard, with every mode's settings linked.
#include "AppGlobals.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PageViewWnd.h"
#include "TestPump.h"

#include <gtest/gtest.h>

namespace {

// Each test drives a view hosted in a test frame over a page record. Copy and paste go in as
// WM_COMMAND messages, and the results are read mostly from the page's pane records. SetUp must
// load the mode names and create the host before a test creates the view.
class PanePasteTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;

    void SetUp() override
    {
        LoadPaneModeNames();
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp fails, so the window may not exist.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
    }
    CPaneWnd* Pane(int i) { return view.GetCellFrame(i)->GetPane(); }
    // Returns 1 or 0 as the update handler decided, or -1 when nothing called Enable.
    int Enabled(UINT nID)
    {
        struct CProbe : CCmdUI
        {
            int enabled = -1;
            void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
        } ui;
        ui.m_nID = nID;
        view.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL);
        return ui.enabled;
    }
};

TEST_F(PanePasteTest, PastingAPaneOfTheTargetsModeRecreatesItWithThePastedSettings)
{
    MakeColumnsPage(page, 800, 600, {4, 4});
    ASSERT_TRUE(view.CreateIn(&host, &page));
    CModeData* pSource = page.m_pPanes[0]->GetModeData(4);
    pSource->SetFontSize(20);
    pSource->SetInit(1);
    page.m_pPanes[0]->m_nSyncID = 3;
    EXPECT_EQ(Enabled(ID_PAGE_COPY), 1);
    view.SendMessage(WM_COMMAND, ID_PAGE_COPY, 0);
    EXPECT_EQ(page.m_pPanes[0]->m_nSyncID, 3); // the group stays on the page
    view.ActivateCell(1);
    CPaneWnd* pOld = Pane(1);
    // Size 12 differs from the copied 20, so reading 20 afterwards proves the paste replaced it.
    page.m_pPanes[1]->GetModeData(4)->SetFontSize(12);
    view.m_nModified = -1;
    EXPECT_EQ(Enabled(ID_PANE_PASTE), 1);
    view.SendMessage(WM_COMMAND, ID_PANE_PASTE, 0);
    // pOld is only compared, not dereferenced, because the paste replaces that pane.
    EXPECT_NE(Pane(1), pOld);
    EXPECT_EQ(page.m_pPanes[1]->m_nMode, 4);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetFontSize(), 20);
    EXPECT_EQ(page.m_pPanes[1]->GetModeData(4)->GetInit(), 1);
    // The source had group 3, but the pasted pane joins none.
    EXPECT_EQ(page.m_pPanes[1]->m_nSyncID, -1);
    EXPECT_EQ(view.m_nModified, 2);
    page.m_nLocked = 1;
    EXPECT_EQ(Enabled(ID_PANE_PASTE), 0);
}

TEST_F(PanePasteTest, TheKLinePaneComesFromTheModeTable)
{
    EXPECT_EQ(GetPaneClass(10), RUNTIME_CLASS(CKChartPaneWnd));
    for (int mode = 0; mode < PANE_MODE_COUNT; ++mode)
        EXPECT_NE(GetPaneClass(mode), nullptr) << mode;
}

} // namespace
