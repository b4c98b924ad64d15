// The recently shown pages: which documents are kept, their link files in the recent folder
// and the list's order and length.
#include "AppFolders.h"
#include "PageLink.h"
#include "RecentPageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document as the list sees it: its address, title and link-file writer.
struct FakeDoc
{
    CPageLink link;
    CString title;
    BOOL saveResult = TRUE;
    std::vector<std::string> saved;

    FakeDoc(const char* address, const char* pszTitle) : title(pszTitle) { EXPECT_TRUE(link.Parse(address)) << address; }
    CPageLink GetPageLink() const { return link; }
    CString GetTitle() const { return title; }
    BOOL SaveToFile(LPCTSTR pszPath)
    {
        saved.push_back(pszPath);
        return saveResult;
    }
};

TEST(RecentPageList, WhichPagesAreKept)
{
    GetAppFolders().SetRootPath("D:\\泰洛");
    const struct
    {
        const char* address;
        const char* title;
        BOOL kept;
    } cases[] = {
        {"page://D:\\a\\走勢.ovp", "走勢", TRUE},
        {"page://", "未命名1", FALSE},
        {"module://0", "0", FALSE},
        {"module://8", "委託成交回報", FALSE},
        {"module://13", "證券回報", FALSE},
        {"module://7", "基本分析頁面", TRUE},
        {"module://14", "dov頁", TRUE},
        {"http://x/y", "資料讀取中..", FALSE},
        {"http://x/y", "新聞首頁", TRUE},
        {"http://x/y", "..\\..\\outside", FALSE},
    };
    for (const auto& c : cases)
    {
        CRecentPageList list;
        FakeDoc doc(c.address, c.title);
        EXPECT_EQ(c.kept, list.AddPage(&doc)) << c.address << " " << c.title;
        EXPECT_EQ(c.kept ? 1 : 0, list.GetCount()) << c.address;
        if (c.kept)
        {
            const std::string path = std::string("D:\\泰洛\\User\\Recent\\") + c.title + ".ovl";
            EXPECT_EQ(std::vector<std::string>{path}, doc.saved);
            EXPECT_STREQ(path.c_str(), (LPCTSTR)list.GetAt(0));
        }
        else
        {
            EXPECT_TRUE(doc.saved.empty()) << c.address;
        }
    }
    CRecentPageList list;
    FakeDoc failing("page://D:\\a.ovp", "a");
    failing.saveResult = FALSE;
    EXPECT_FALSE(list.AddPage(&failing));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_FALSE(list.AddPage((FakeDoc*)NULL));
}

TEST(RecentPageList, NewestFirstAtMostOneHundred)
{
    CRecentPageList list;
    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(list.AddEntry(("p" + std::to_string(i)).c_str()));
    EXPECT_EQ(100, list.GetCount());
    EXPECT_STREQ("p100", (LPCTSTR)list.GetAt(0));
    EXPECT_STREQ("p1", (LPCTSTR)list.GetAt(99));
    // Showing a listed page again moves it to the front.
    ASSERT_TRUE(list.AddEntry("P50"));
    EXPECT_EQ(100, list.GetCount());
    EXPECT_STREQ("P50", (LPCTSTR)list.GetAt(0));
    EXPECT_STREQ("p100", (LPCTSTR)list.GetAt(1));
    EXPECT_FALSE(list.AddEntry(""));
    EXPECT_TRUE(list.GetAt(100).IsEmpty());
    EXPECT_TRUE(list.GetAt(-1).IsEmpty());
}

} // namespace
