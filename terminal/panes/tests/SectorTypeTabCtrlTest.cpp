/*
 * Checks that the sector type tab control turns the settings' type into a selected tab and that
 * selecting by code tells its parent nothing. One test feeds settings to the control type by type,
 * while the parent window counts each WM_NOTIFY it gets; the count is read before either window is
 * destroyed.
 */
#include "SectorTypeTabCtrl.h"
#include "SectorModeData.h"

#include <gtest/gtest.h>

namespace {

// A parent that counts the notifications its children send.
class CNotifyCounter : public CWnd
{
public:
    int notifications = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
            ++notifications;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(SectorTypeTabCtrl, ThreeTypesAndTheSettingsTypeSelectedWithoutNotice)
{
    CNotifyCounter parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, NULL, NULL));
    CSectorTypeTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(0x50000000, CRect(0, 0, 400, 24), parent.GetSafeHwnd(), CSectorTypeTabCtrl::ControlId));
    CSectorModeData settings;
    settings.SetType(3);
    tabs.InitTabs(&settings);
    ASSERT_EQ(3, tabs.GetTabCount());
    for (int i = 0; i < 3; ++i)
    {
        CString caption;
        caption.LoadString(40311 + i);
        EXPECT_STREQ(caption, tabs.GetTabText(i).c_str());
    }
    EXPECT_EQ(2, tabs.GetCurSel());
    struct
    {
        // Types 1, 2 and 3 select tabs 0, 1 and 2; types 4 and 0 have no tab and select tab 1.
        int type, selected;
    } cases[] = {{1, 0}, {2, 1}, {4, 1}, {0, 1}, {3, 2}};
    for (auto& c : cases)
    {
        settings.SetType(c.type);
        tabs.SelectFromType(&settings);
        EXPECT_EQ(c.selected, tabs.GetCurSel()) << "type " << c.type;
    }
    // With NULL the tab of the last case, type 3, is still expected.
    tabs.SelectFromType(NULL);
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(0, parent.notifications);
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
