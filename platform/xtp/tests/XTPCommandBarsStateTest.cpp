// The command bars' state saved under a profile name and loaded into the bars of a new frame.
#include <gtest/gtest.h>

#include <XTPFrameWnd.h>

#include <string>
#include <vector>

namespace {

const char kRegistryKey[] = "ovkTests";

// Frames with two toolbars of the test's own: "A" (id 6993) and "B" (no id).
class BarsStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CWinApp* pApp = AfxGetApp();
        ASSERT_NE(pApp, nullptr);
        // SetRegistryKey may be called only while no key is set, and the application object
        // outlives each test, so later setups skip it.
        if (pApp->m_pszRegistryKey == NULL)
            pApp->SetRegistryKey(kRegistryKey);
        // Registry values outlive the test run, so the stored state is deleted before each test;
        // otherwise the checks that a first load finds nothing would fail. The key handle is owned
        // here and closed at the end.
        HKEY hKey = pApp->GetAppRegistryKey();
        ASSERT_NE(hKey, (HKEY)NULL);
        ::RegDeleteTreeA(hKey, "7\\BarState-Summary");
        for (int i = 0; i < 3; i++)
            ::RegDeleteTreeA(hKey, ("7\\BarState-Bar" + std::to_string(i)).c_str());
        ::RegDeleteTreeA(hKey, "7\\BarState-Options");
        ::RegDeleteTreeA(hKey, "7\\BarState-Shortcuts");
        ::RegCloseKey(hKey);
    }
    // Builds the same starting point for each frame: both bars at the top, A at index 0 and B at
    // index 1. The tests end a frame with DestroyWindow and do not use its pointer afterwards. The
    // checks are EXPECT, because ASSERT returns without a value and cannot be used in a function
    // that returns a pointer.
    CXTPFrameWnd* MakeFrame()
    {
        CXTPFrameWnd* pFrame = new CXTPFrameWnd;
        EXPECT_TRUE(pFrame->Create(NULL, "state", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        EXPECT_TRUE(pFrame->InitCommandBars());
        CXTPCommandBars* pBars = pFrame->GetCommandBars();
        pBars->EnableDocking();
        CXTPToolBar* pA = pBars->Add("A", xtpBarTop);
        // Only A gets an id, so stored entries are tried both for a bar known by its id and for
        // one that has just a title.
        pA->SetBarID(6993);
        const UINT buttons[] = {6001, 6002};
        pA->SetButtons(buttons, 2);
        CXTPToolBar* pB = pBars->Add("B", xtpBarTop);
        pB->SetButtons(buttons, 1);
        return pFrame;
    }
};

TEST_F(BarsStateTest, VisibilityAndDockingSurviveANewFrame)
{
    CXTPFrameWnd* pFirst = MakeFrame();
    CXTPCommandBars* pBars = pFirst->GetCommandBars();
    // Nothing stored yet: loading changes nothing.
    EXPECT_FALSE(pBars->LoadBarState("7\\BarState"));
    EXPECT_TRUE(pBars->GetAt(0)->IsVisible());
    // Each bar gets a different change: A is hidden but stays at the top, B moves but stays
    // visible. Entries applied to the wrong bar would therefore show up below.
    pBars->ShowCommandBar(pBars->GetAt(0), FALSE);
    pBars->DockCommandBar(pBars->GetAt(1), xtpBarLeft);
    pBars->SaveBarState("7\\BarState");
    pBars->SaveOptions("7\\BarState");
    pFirst->DestroyWindow();

    CXTPFrameWnd* pSecond = MakeFrame();
    pBars = pSecond->GetCommandBars();
    // The new frame has to start with the defaults, so that the values checked after the load can
    // only come from the stored state.
    EXPECT_TRUE(pBars->GetAt(0)->IsVisible());
    EXPECT_EQ(xtpBarTop, pBars->GetAt(1)->GetPosition());
    ASSERT_TRUE(pBars->LoadBarState("7\\BarState"));
    pBars->LoadOptions("7\\BarState");
    EXPECT_FALSE(pBars->GetAt(0)->IsVisible());
    EXPECT_EQ(xtpBarTop, pBars->GetAt(0)->GetPosition());
    EXPECT_TRUE(pBars->GetAt(1)->IsVisible());
    EXPECT_EQ(xtpBarLeft, pBars->GetAt(1)->GetPosition());
    EXPECT_TRUE(pBars->IsDockingEnabled());
    // The bar on the left edge stands along the frame's left side.
    CRect rcBar, rcClient;
    pBars->GetAt(1)->GetWindowRect(&rcBar);
    // The window rectangle is in screen coordinates; after the conversion a left of 0 means the
    // frame's client edge.
    pSecond->ScreenToClient(&rcBar);
    pSecond->GetClientRect(&rcClient);
    EXPECT_EQ(0, rcBar.left);
    EXPECT_GT(rcBar.Height(), rcBar.Width());
    pSecond->DestroyWindow();

    // The stored values, in the application's key under the profile name.
    CWinApp* pApp = AfxGetApp();
    // The fallback of 0 differs from the expected 2, so a missing value fails the check instead of
    // passing by chance.
    EXPECT_EQ(2u, pApp->GetProfileInt("7\\BarState-Summary", "Bars", 0));
    EXPECT_EQ(6993u, pApp->GetProfileInt("7\\BarState-Bar0", "BarID", 0));
    EXPECT_STREQ("B", (LPCTSTR)pApp->GetProfileString("7\\BarState-Bar1", "Title", ""));
    EXPECT_EQ((UINT)xtpBarLeft, pApp->GetProfileInt("7\\BarState-Bar1", "Position", 0));
}

// A stored bar that the frame no longer has is skipped; a bar not stored keeps its state.
TEST_F(BarsStateTest, UnknownBarsAreSkipped)
{
    CWinApp* pApp = AfxGetApp();
    // The entries are written by hand and out of step with the frame: entry 0 names an id that no
    // bar has, and entry 1 names bar A, which sits at index 0. Loading passes only if it matches
    // by id and not by position.
    pApp->WriteProfileInt("7\\BarState-Summary", "Bars", 2);
    pApp->WriteProfileInt("7\\BarState-Bar0", "BarID", 7777);
    pApp->WriteProfileInt("7\\BarState-Bar0", "Visible", 0);
    pApp->WriteProfileInt("7\\BarState-Bar1", "BarID", 6993);
    pApp->WriteProfileInt("7\\BarState-Bar1", "Visible", 0);
    pApp->WriteProfileInt("7\\BarState-Bar1", "Position", 99);   // no edge: kept
    CXTPFrameWnd* pFrame = MakeFrame();
    CXTPCommandBars* pBars = pFrame->GetCommandBars();
    ASSERT_TRUE(pBars->LoadBarState("7\\BarState"));
    EXPECT_FALSE(pBars->GetAt(0)->IsVisible());
    EXPECT_EQ(xtpBarTop, pBars->GetAt(0)->GetPosition());
    // B has no entry of its own, and the hidden state of the unknown bar 7777 must not fall to it.
    EXPECT_TRUE(pBars->GetAt(1)->IsVisible());
    pFrame->DestroyWindow();
}

// Compares the two lists entry by entry, so the order matters. Bit 0x80 of fVirt is masked out on
// both sides: 0x09 and 0x89 count as equal, while a difference in any other flag, the key or the
// command does not.
bool SameShortcuts(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if ((a[i].fVirt & ~0x80) != (b[i].fVirt & ~0x80) || a[i].key != b[i].key || a[i].cmd != b[i].cmd)
            return false;
    return true;
}

TEST_F(BarsStateTest, KeyboardShortcutsSurviveANewFrameAndADamagedEntryChangesNothing)
{
    const std::vector<ACCEL> shortcuts = {{FVIRTKEY | FCONTROL, 'K', 6001}, {FVIRTKEY, VK_F7, 6002}};
    CXTPFrameWnd* pFirst = MakeFrame();
    CXTPCommandBars* pBars = pFirst->GetCommandBars();
    EXPECT_FALSE(pBars->LoadShortcuts("7\\BarState"));   // nothing stored
    ASSERT_TRUE(pBars->GetShortcutManager()->SetShortcuts(shortcuts));
    pBars->SaveShortcuts("7\\BarState");
    pFirst->DestroyWindow();

    CXTPFrameWnd* pSecond = MakeFrame();
    pBars = pSecond->GetCommandBars();
    // A new frame starts without shortcuts, so the table compared below comes from the load.
    EXPECT_TRUE(pBars->GetShortcutManager()->GetShortcuts().empty());
    ASSERT_TRUE(pBars->LoadShortcuts("7\\BarState"));
    EXPECT_TRUE(SameShortcuts(pBars->GetShortcutManager()->GetShortcuts(), shortcuts));
    // the loaded table translates F7 into its command
    MSG msg = {pSecond->GetSafeHwnd(), WM_KEYDOWN, VK_F7, 0};
    // The message is built by hand and carries no Ctrl state, so the plain F7 entry is tried and
    // not Ctrl+K.
    EXPECT_TRUE(pBars->GetShortcutManager()->TranslateAccelerator(pSecond->GetSafeHwnd(), &msg));

    // a damaged entry: the table stays as it was
    AfxGetApp()->WriteProfileString("7\\BarState-Shortcuts", "Accel1", "112,x");
    // A table unlike the stored one is set first, so a load that replaced or emptied it before
    // meeting the damaged entry would be noticed.
    pBars->GetShortcutManager()->SetShortcuts({{FVIRTKEY, VK_F8, 6003}});
    EXPECT_FALSE(pBars->LoadShortcuts("7\\BarState"));
    ASSERT_EQ(pBars->GetShortcutManager()->GetShortcuts().size(), 1u);
    EXPECT_EQ(pBars->GetShortcutManager()->GetShortcuts()[0].cmd, 6003);
    pSecond->DestroyWindow();
}

} // namespace
