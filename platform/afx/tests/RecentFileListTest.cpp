// The most-recently-used list: order, case, profile round trip, display names and the menu.
#include "afxadv.h"
#include "afxwin.h"
#include "TestApp.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the most-recently-used list against a profile key of its own, so reading and writing
// entries leaves the application's other settings alone. The fixture swaps the key and profile
// names on the shared application object before a test and puts them back afterwards, clearing the
// section at both ends so that no entry passes from one test to the next. The tests build lists
// over that section and compare their slots, stored values, display names or menu items.
class RecentFileListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldKey = TestApp().m_pszRegistryKey;
        m_pOldProfile = TestApp().m_pszProfileName;
        // Heap copies, because TearDown releases both names with free.
        TestApp().m_pszRegistryKey = _strdup("afx_tests_mru");
        TestApp().m_pszProfileName = _strdup("app");
        TestApp().WriteProfileString("Recent", NULL, NULL);
    }
    void TearDown() override
    {
        // Cleared while the test key is still set; once the old names are back, the same call
        // would hit the application's own section.
        TestApp().WriteProfileString("Recent", NULL, NULL);
        free(const_cast<LPTSTR>(TestApp().m_pszRegistryKey));
        free(const_cast<LPTSTR>(TestApp().m_pszProfileName));
        TestApp().m_pszRegistryKey = m_pOldKey;
        TestApp().m_pszProfileName = m_pOldProfile;
    }
    LPCTSTR m_pOldKey = NULL;
    LPCTSTR m_pOldProfile = NULL;
};

TEST_F(RecentFileListTest, NewestFirstRepeatMovesUpFullListDropsOldest)
{
    CRecentFileList list(1, "Recent", "File%d", 3);
    list.Add("a.txt");
    list.Add("b.txt");
    list.Add("c.txt");
    list.Add("A.TXT");   // same entry in other case: moves to the top
    EXPECT_STREQ(list[0], "A.TXT");
    EXPECT_STREQ(list[1], "c.txt");
    EXPECT_STREQ(list[2], "b.txt");
    list.Add("d.txt");   // full: the oldest goes
    EXPECT_STREQ(list[0], "d.txt");
    EXPECT_STREQ(list[2], "c.txt");
    // The slots are now d.txt, A.TXT, c.txt; removing slot 0 moves the others up and leaves slot 2
    // empty.
    list.Remove(0);
    EXPECT_STREQ(list[0], "A.TXT");
    EXPECT_TRUE(list[2].IsEmpty());
}

TEST_F(RecentFileListTest, WrittenEntriesReadBackAndEmptyOnesAreRemoved)
{
    {
        CRecentFileList list(1, "Recent", "File%d", 4);
        list.Add("one");
        list.Add("two");
        list.WriteList();
    }
    EXPECT_STREQ(TestApp().GetProfileString("Recent", "File1"), "two");
    EXPECT_STREQ(TestApp().GetProfileString("Recent", "File2"), "one");
    TestApp().WriteProfileString("Recent", "File3", "stale");
    CRecentFileList read(1, "Recent", "File%d", 4);
    read.ReadList();
    EXPECT_STREQ(read[0], "two");
    EXPECT_STREQ(read[2], "stale");
    read.Remove(2);
    // Writing the list with slot 2 empty must delete the old File3 value, so the read below falls
    // back to its default.
    read.WriteList();
    EXPECT_STREQ(TestApp().GetProfileString("Recent", "File3", "gone"), "gone");
}

TEST_F(RecentFileListTest, DisplayNameOfAVeryLongPathStaysInItsBuffer)
{
    CRecentFileList list(1, "Recent", "File%d", 2, 30);
    std::string strLong = "C:\\data\\" + std::string(600, 'x') + ".ovo";
    list.Add(strLong.c_str());
    CString strName;
    ASSERT_TRUE(list.GetDisplayName(strName, 0, "C:\\data", 7));
    // the title is cut to the 264-byte buffer, less its end mark
    EXPECT_EQ(strName.GetLength(), 263);
    // The cut falls inside the run of 600 x characters, so the dot of the extension is not
    // reached.
    EXPECT_EQ(strName.Find('.'), -1);
    list.Add("C:\\Program Files\\Data\\Pages\\trend.ovo");
    ASSERT_TRUE(list.GetDisplayName(strName, 0, "D:\\", 2));
    EXPECT_STREQ(strName, "C:\\...\\trend.ovo");
    EXPECT_FALSE(list.GetDisplayName(strName, 1 + 1, NULL, 0));
}

TEST_F(RecentFileListTest, MenuGetsNumberedItemsWithAmpersandsDoubled)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, "Recent file");
    CRecentFileList list(100, "Recent", "File%d", 4);
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nID = 100;
    ui.m_nIndex = 0;
    ui.m_nIndexMax = 1;
    list.UpdateMenu(&ui);   // empty: the original item stays, disabled
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_NE(menu.GetMenuState(100, MF_BYCOMMAND) & MF_GRAYED, 0u);

    list.Add("b&c");
    list.Add("a");
    // Items are inserted from this position on, so it goes back to the start before the second
    // update.
    ui.m_nIndex = 0;
    list.UpdateMenu(&ui);
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    CString str;
    menu.GetMenuString(0, str, MF_BYPOSITION);
    EXPECT_STREQ(str, "&1 a");
    menu.GetMenuString(1, str, MF_BYPOSITION);
    EXPECT_STREQ(str, "&2 b&&c");
    EXPECT_EQ(menu.GetMenuItemID(1), 101u);
}

} // namespace
