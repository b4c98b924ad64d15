// The symbol-detail pane's page tabs: none for a single page, titles by page id in list order,
// and the settings' page made valid (an unknown page becomes the layout's default page).
#include "TickModeData.h"
#include "TickPaneTabCtrl.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class CFakePages : public ITickPageSource
{
public:
    std::vector<int> pages;
    CTickModeData mode;
    BOOL bMode = TRUE;
    std::vector<int> shown;
    int GetPageCount() const override { return (int)pages.size(); }
    int GetPageAt(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < (int)pages.size() ? pages[(size_t)nIndex] : nIndex;
    }
    int FindPage(int nPage) const override
    {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == nPage)
                return (int)i;
        return -1;
    }
    int GetDefaultPage(int nLayout) const override
    {
        if (!pages.empty() && pages[0] != 0)
            return pages[0];
        return nLayout == 1 ? 1 : (nLayout == 2 || nLayout == 3 ? 2 : 3);
    }
    CTickModeData* GetPageModeData() const override { return bMode ? const_cast<CTickModeData*>(&mode) : nullptr; }
    void ShowPage(int nPage) override { shown.push_back(nPage); }
};

class PageTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 40, NULL, NULL, NULL, NULL);
        ASSERT_NE((HWND)NULL, hParent);
        tabs.SetPageSource(&source);
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, {0, 0, 600, 20}, hParent, IDC_TICK_TABSTRIP));
    }
    void TearDown() override
    {
        tabs.DestroyWindow();
        ::DestroyWindow(hParent);
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> v;
        for (int i = 0; i < tabs.GetTabCount(); ++i)
            v.push_back(tabs.GetTabText(i));
        return v;
    }
    HWND hParent = NULL;
    CFakePages source;
    CTickPaneTabCtrl tabs;
};

TEST_F(PageTabs, APaneWithOnePageShowsNoTabs)
{
    source.pages = {3};
    tabs.RebuildTabs();
    EXPECT_FALSE(tabs.HasTabs());
    EXPECT_EQ(0, tabs.GetTabCount());
    EXPECT_EQ(0, tabs.SelectPage(3)) << "no tab to select";
}

TEST_F(PageTabs, TitlesAre39050PlusThePageIdInListOrder)
{
    source.pages = {18, 1, 9, 25};
    tabs.RebuildTabs();
    ASSERT_TRUE(tabs.HasTabs());
    const std::vector<std::string> expected = {"相關商品", "走勢圖", "新聞", "股價表現"};
    EXPECT_EQ(expected, Titles());
    EXPECT_EQ(1, tabs.SelectPage(9));
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(9, tabs.GetCurrentPage());
    // A page not in the list selects the first page.
    EXPECT_EQ(1, tabs.SelectPage(7));
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_EQ(18, tabs.GetCurrentPage());
}

TEST_F(PageTabs, SyncMakesTheSettingsPageValid)
{
    source.pages = {0, 2, 3, 9};
    const struct { int layout; int page; int expected; bool shown; } cases[] = {
        {1, 42, 1, false}, // unknown: layout 1's default page 1 (not listed: the first tab selected)
        {2, 42, 2, false}, {3, 42, 2, false}, {4, 42, 3, false}, {7, 5, 3, false},
        {4, 9, 9, true},   // a valid page other than the remembered one is shown
        {4, 9, 9, false},  // the same again: nothing more to show
    };
    for (const auto& c : cases)
    {
        source.shown.clear();
        source.mode.SetLayout(c.layout);
        source.mode.SetSubchart(c.page);
        EXPECT_EQ(1, tabs.Sync());
        const int nIndex = source.FindPage(c.expected);
        EXPECT_EQ(nIndex >= 0 ? nIndex : 0, tabs.GetCurSel()) << c.layout << "/" << c.page;
        EXPECT_EQ(nIndex >= 0 ? c.expected : source.pages[0], tabs.GetCurrentPage()) << c.layout << "/" << c.page;
        EXPECT_EQ(c.shown, !source.shown.empty()) << c.layout << "/" << c.page;
    }
    // The default page is the list's first when it is not 0.
    source.pages = {5, 2, 3};
    source.mode.SetLayout(1);
    source.mode.SetSubchart(42);
    tabs.Sync();
    EXPECT_EQ(5, tabs.GetCurrentPage());
    EXPECT_EQ(5, tabs.DefaultPage());
    // Reselect takes the settings' page again.
    source.mode.SetSubchart(3);
    EXPECT_EQ(1, tabs.Reselect());
    EXPECT_EQ(3, tabs.GetCurrentPage());
    // Without settings nothing happens.
    source.bMode = FALSE;
    EXPECT_EQ(0, tabs.Sync());
    EXPECT_EQ(3, tabs.DefaultPage());
}

TEST(PageTabsAlone, WithoutAPaneTheFallbacksAnswer)
{
    CTickPaneTabCtrl tabs;
    EXPECT_EQ(19, tabs.GetPageCount());
    EXPECT_EQ(7, tabs.PageAt(7));
    EXPECT_EQ(12, tabs.IndexOfPage(12));
    EXPECT_EQ(3, tabs.DefaultPage());
    EXPECT_EQ(3, tabs.GetCurrentPage());
    EXPECT_EQ(0, tabs.Sync());
}

} // namespace
