// The recently shown pages: which documents are kept, their copies in the recent folder under
// safe names, the slots' order, the stored list, the folder's trimming and the menu items.
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "PageLink.h"
#include "PlainFileName.h"
#include "RecentPageList.h"
#include "AppContext.h"
#include "TestFolder.h"
#include "Utility.h"

#include <XTPCommandBar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document as the list sees it: its address, title and copy writer (a real file when
// bWrite is set).
struct FakeDoc
{
    CPageLink link;
    CString title;
    BOOL saveResult = TRUE;
    BOOL bWrite = FALSE;
    std::vector<std::string> saved;

    FakeDoc(const char* address, const char* pszTitle) : title(pszTitle) { EXPECT_TRUE(link.Parse(address)) << address; }
    CPageLink GetPageLink() const { return link; }
    CString GetTitle() const { return title; }
    BOOL SaveToFile(LPCTSTR pszPath)
    {
        saved.push_back(pszPath);
        if (!saveResult)
            return FALSE;
        if (bWrite)
        {
            FILE* f = fopen(pszPath, "wb");
            if (f == nullptr)
                return FALSE;
            fputs("<Link/>", f);
            fclose(f);
        }
        return TRUE;
    }
};

// A program root of its own with the User\Recent folder.
class RecentFolder
{
public:
    RecentFolder() : m_folder("ovkrecent")
    {
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        ::CreateDirectoryA(m_folder.File("User").c_str(), NULL);
        ::CreateDirectoryA(Recent().c_str(), NULL);
    }
    ~RecentFolder() { GetAppFolders().SetRootPath(m_strOldRoot); }
    std::string Recent() const { return m_folder.File("User\\Recent"); }
    std::string Root() const { return m_folder.Path(); }
    // The page files of the recent folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((Recent() + "\\*.ovl").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
                names.push_back(fd.cFileName);
            while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        return names;
    }
    // A page file with its last access n minutes after a fixed day.
    void MakeFile(const std::string& name, int nMinute) const
    {
        const std::string path = Recent() + "\\" + name;
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fclose(f);
        SYSTEMTIME st = {2020, 1, 0, 1, 0, 0, 0, 0};
        FILETIME ft;
        ::SystemTimeToFileTime(&st, &ft);
        ULARGE_INTEGER u;
        u.LowPart = ft.dwLowDateTime;
        u.HighPart = ft.dwHighDateTime;
        u.QuadPart += (ULONGLONG)nMinute * 60 * 10000000ULL;
        ft.dwLowDateTime = u.LowPart;
        ft.dwHighDateTime = u.HighPart;
        HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(::SetFileTime(h, &ft, &ft, &ft));
        ::CloseHandle(h);
    }
    // Every file below the root that is not directly in the recent folder.
    int CountFilesOutsideRecent() const { return CountFiles(Root()) - (int)AllFilesInRecent(); }

private:
    static int CountFiles(const std::string& folder)
    {
        int n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
        {
            const std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            n += (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CountFiles(folder + "\\" + name) : 1;
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
        return n;
    }
    size_t AllFilesInRecent() const
    {
        size_t n = 0;
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((Recent() + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
            n += (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        while (::FindNextFileA(h, &fd));
        ::FindClose(h);
        return n;
    }

    CTestFolder m_folder;
    CString m_strOldRoot;
};

// A start-up state not yet ready (the test programs' other contexts share one class name).
class CNotReadyContext : public IAppContext
{
public:
    const CString& GetCompanyName() const override { return m_str; }
    const CString& GetProductName() const override { return m_str; }
    const CString& GetVersionText() const override { return m_str; }
    const CString& GetLangText() const override { return m_str; }
    const CString& GetEdition() const override { return m_str; }
    HINSTANCE GetInstanceHandle() const override { return NULL; }
    LPCTSTR GetCmdLineText() const override { return ""; }
    void SetPendingInstaller(LPCTSTR) override {}
    void ReadAppInitState() override {}
    BOOL IsInitStateReady() const override { return FALSE; }

private:
    CString m_str;
};

std::string Entry(const CRecentPageList& list, int i)
{
    return (LPCTSTR)list.GetAt(i);
}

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
    EXPECT_FALSE(list.AddPage((FakeDoc*)NULL));
    // The loading caption in another case is not recorded either.
    FakeDoc loading("http://x/y", "資料讀取中..");
    loading.title.MakeLower();
    EXPECT_FALSE(list.AddPage(&loading));
}

// A failed save adds nothing and trims nothing.
TEST(RecentPageList, FailedSaveChangesNothing)
{
    RecentFolder folder;
    for (int i = 0; i < 103; i++)
        folder.MakeFile("old" + std::to_string(i) + ".ovl", i);
    CRecentPageList list;
    FakeDoc kept("page://D:\\a\\kept.ovp", "kept");
    kept.bWrite = TRUE;
    // The first shown page takes the folder to 104 and two old files go.
    ASSERT_TRUE(list.AddPage(&kept));
    EXPECT_EQ(102u, folder.Files().size());
    FakeDoc failing("page://D:\\a\\b.ovp", "b");
    failing.saveResult = FALSE;
    EXPECT_FALSE(list.AddPage(&failing));
    EXPECT_EQ(1u, failing.saved.size());
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(folder.Recent() + "\\kept.ovl", Entry(list, 0));
    EXPECT_EQ(102u, folder.Files().size());
}

TEST(RecentPageList, SlotsAndTheirEdits)
{
    CRecentPageList list;
    EXPECT_EQ(8, list.GetMaxCount());
    EXPECT_TRUE(list.SetMaxCount(20));
    EXPECT_EQ(9, list.GetMaxCount());
    EXPECT_TRUE(list.SetMaxCount(-1));
    EXPECT_EQ(0, list.GetMaxCount());
    EXPECT_FALSE(list.PutFirst("C:\\r\\a.ovl"));
    ASSERT_TRUE(list.SetMaxCount(9));
    // Ten distinct pages: the first drops out of nine slots.
    for (int i = 0; i < 10; i++)
        ASSERT_TRUE(list.PutFirst(("C:\\r\\p" + std::to_string(i) + ".ovl").c_str()));
    EXPECT_EQ(9, list.GetCount());
    EXPECT_EQ("C:\\r\\p9.ovl", Entry(list, 0));
    EXPECT_EQ("C:\\r\\p1.ovl", Entry(list, 8));
    EXPECT_EQ("", Entry(list, 9));
    EXPECT_EQ("", Entry(list, -1));

    // Remove: another case finds it; a web address and an empty text are refused.
    EXPECT_TRUE(list.Remove("c:\\R\\P5.OVL"));
    EXPECT_EQ(8, list.GetCount());
    EXPECT_EQ("C:\\r\\p4.ovl", Entry(list, 4));
    EXPECT_FALSE(list.Remove("c:\\r\\p5.ovl"));
    EXPECT_FALSE(list.Remove("http://x/y.ovp"));
    EXPECT_FALSE(list.Remove(""));
    EXPECT_FALSE(list.Remove(NULL));
    // RemoveAt moves the later paths up and empties the last slot.
    list.RemoveAt(0);
    EXPECT_EQ("C:\\r\\p8.ovl", Entry(list, 0));
    EXPECT_EQ(7, list.GetCount());
    EXPECT_EQ("", Entry(list, 7));
    EXPECT_EQ("", Entry(list, 8));
    list.RemoveAt(9);
    list.RemoveAt(-1);
    EXPECT_EQ(7, list.GetCount());
    list.Clear();
    EXPECT_EQ(0, list.GetMaxCount());
    EXPECT_EQ("", Entry(list, 0));
}

// The frame's eight slots: a ninth page drops the oldest; a title listed fourth, in another
// case, moves to the top and the others shift by one.
TEST(RecentPageList, NinthPageAndTitleInOtherCase)
{
    CRecentPageList list;
    ASSERT_TRUE(list.SetMaxCount(8));
    for (int i = 1; i <= 9; i++)
        list.PutFirst(("C:\\r\\頁" + std::to_string(i) + ".ovl").c_str());
    EXPECT_EQ(8, list.GetCount());
    EXPECT_EQ("C:\\r\\頁9.ovl", Entry(list, 0));
    EXPECT_EQ("C:\\r\\頁2.ovl", Entry(list, 7));

    list.SetMaxCount(8);
    const char* titles[] = {"Alpha", "Beta", "Gamma", "Delta", "Eps"};
    for (const char* t : titles)
        list.PutFirst((std::string("C:\\r\\") + t + ".ovl").c_str());
    // Places: Eps, Delta, Gamma, Beta, Alpha; "BETA" is the fourth.
    ASSERT_TRUE(list.PutFirst("D:\\other\\BETA.ovl"));
    const char* expected[] = {"D:\\other\\BETA.ovl", "C:\\r\\Eps.ovl", "C:\\r\\Delta.ovl", "C:\\r\\Gamma.ovl",
                              "C:\\r\\Alpha.ovl", ""};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(expected[i], Entry(list, i)) << i;
    EXPECT_EQ(5, list.GetCount());
}

TEST(RecentPageList, FileTitleNeverOverrunsItsBuffer)
{
    const struct
    {
        std::string path;
        std::string title;
    } cases[] = {
        {"", ""},
        {"C:\\a\\b.c\\name.ovl", "name"},
        {"name", "name"},
        {"C:\\r\\v1.2.ovl", "v1.2"},
        {"C:\\r\\\xA5\x5C能.ovl", "\xA5\x5C能"},   // the trail byte of 功 is no folder separator
        {"C:\\r\\" + std::string(300, 'x') + ".ovl", std::string(263, 'x')},
        {"C:\\r\\" + std::string(262, 'x') + "頁頁.ovl", std::string(262, 'x')},   // never half a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title, std::string((LPCTSTR)CRecentPageList::GetFileTitle(c.path.c_str()))) << c.path;
    EXPECT_EQ("", std::string((LPCTSTR)CRecentPageList::GetFileTitle(NULL)));
}

// Hostile titles: each copy lands directly inside User\Recent under a valid name and nothing
// is written anywhere else.
TEST(RecentPageList, HostileTitlesStayInsideTheRecentFolder)
{
    RecentFolder folder;
    const std::string big5Backslash = "\xA5\x5C\xAF\xE0";   // 功能: the first trail byte is "\"
    const struct
    {
        std::string title;
        std::string name;
    } cases[] = {
        {"..\\..\\x", "______x"},
        {"a/b", "a_b"},
        {"c:d", "c_d"},
        {"con?", "con_"},
        {"con", "_con"},
        {"  ..  ", "__"},
        {std::string(300, 'y'), std::string(CRecentPageList::MaxNameLength, 'y')},
        {big5Backslash + "\\..", big5Backslash + "___"},
        {"\x01tab\there", "_tab_here"},
    };
    CRecentPageList list;
    for (const auto& c : cases)
    {
        FakeDoc doc("http://x/y", c.title.c_str());
        doc.bWrite = TRUE;
        ASSERT_TRUE(list.AddPage(&doc)) << c.title;
        ASSERT_EQ(1u, doc.saved.size());
        const std::string expected = folder.Recent() + "\\" + c.name + ".ovl";
        EXPECT_EQ(expected, doc.saved[0]) << c.title;
        EXPECT_EQ(expected, Entry(list, 0));
        EXPECT_TRUE(IsPlainFileName(c.name.c_str())) << c.name;
        EXPECT_TRUE(IsValidFileName(c.name.c_str())) << c.name;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(expected.c_str())) << expected;
    }
    EXPECT_EQ(0, folder.CountFilesOutsideRecent());
    // Two titles that reduce to one name share one entry.
    CRecentPageList shared;
    FakeDoc a("http://x/y", "a/b");
    FakeDoc b("http://x/y", "a:b");
    ASSERT_TRUE(shared.AddPage(&a));
    ASSERT_TRUE(shared.AddPage(&b));
    EXPECT_EQ(1, shared.GetCount());
    // A path that leaves the folder is refused by the check itself.
    EXPECT_FALSE(CRecentPageList::IsInsideFolder((folder.Recent() + "\\..\\x.ovl").c_str(), folder.Recent().c_str()));
    EXPECT_FALSE(CRecentPageList::IsInsideFolder((folder.Recent() + "\\a\\x.ovl").c_str(), folder.Recent().c_str()));
    EXPECT_FALSE(CRecentPageList::IsInsideFolder((folder.Recent() + "x.ovl").c_str(), folder.Recent().c_str()));
    EXPECT_TRUE(CRecentPageList::IsInsideFolder((folder.Recent() + "\\x.ovl").c_str(), folder.Recent().c_str()));
}

// The folder is held to its limit by the least recently accessed files, two per call at most.
TEST(RecentPageList, TrimFolderDeletesTheOldestTwoAtMost)
{
    const struct
    {
        int nFiles;
        size_t nLeft;
    } cases[] = {{103, 101}, {101, 100}, {100, 100}, {5, 5}};
    for (const auto& c : cases)
    {
        RecentFolder folder;
        // File i was read i minutes after the start; the oldest are 0 and 1 (listed in
        // reverse so that the first listed is not simply the oldest).
        for (int i = c.nFiles - 1; i >= 0; i--)
            folder.MakeFile("f" + std::to_string(i) + ".ovl", i);
        folder.MakeFile("other.txt", -10);   // not a page file
        CRecentPageList list;
        EXPECT_EQ((int)(c.nFiles - c.nLeft), list.TrimFolder(100)) << c.nFiles;
        EXPECT_EQ(c.nLeft, folder.Files().size()) << c.nFiles;
        for (int i = 0; i < (int)(c.nFiles - c.nLeft); i++)
            EXPECT_FALSE(::PathFileExistsA((folder.Recent() + "\\f" + std::to_string(i) + ".ovl").c_str())) << i;
        EXPECT_TRUE(::PathFileExistsA((folder.Recent() + "\\other.txt").c_str()));
    }
}

TEST(RecentPageList, StoredInTheFramesSettings)
{
    const char* kKey = "Software\\ovkTests\\RecentPageList";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    CAppRegConfig store;
    ASSERT_TRUE(store.OpenKey(HKEY_CURRENT_USER, kKey));
    // Count beyond the capacity reads as many places as there are; an empty place 1 stays empty.
    store.SaveInt("Setting", "Count", 12);
    for (int i = 0; i < 12; i++)
        store.SaveString("Setting", ("Recent" + std::to_string(i)).c_str(),
                         i == 1 ? "" : ("C:\\r\\p" + std::to_string(i) + ".ovl").c_str());
    CRecentPageList list;
    list.Load(store);
    EXPECT_EQ("C:\\r\\p0.ovl", Entry(list, 0));
    EXPECT_EQ("", Entry(list, 1));
    EXPECT_EQ("C:\\r\\p7.ovl", Entry(list, 7));
    EXPECT_EQ("", Entry(list, 8));
    // Save stops at the empty place 1.
    ASSERT_TRUE(list.Save(store));
    EXPECT_EQ(1, store.LoadInt("Setting", "Count", -1));
    CRecentPageList reread;
    reread.Load(store);
    EXPECT_EQ(1, reread.GetCount());
    EXPECT_EQ("C:\\r\\p0.ovl", Entry(reread, 0));
    // A missing Count reads nothing.
    CAppRegConfig empty;
    ASSERT_TRUE(empty.OpenKey(HKEY_CURRENT_USER, "Software\\ovkTests\\RecentPageList\\None"));
    CRecentPageList none;
    none.Load(empty);
    EXPECT_EQ(0, none.GetCount());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

// The menu items after the placeholder: "&n title" with "&" doubled, ids 57616 onwards,
// replaced on each opening, disabled before the start-up state is ready.
TEST(RecentPageList, MenuItemsAfterThePlaceholder)
{
    CXTPPopupBar bar;
    CXTPControls* pControls = bar.GetControls();
    pControls->Add(xtpControlButton, 6001, "開啟新頁");
    CXTPControl* pPlaceholder = pControls->Add(xtpControlButton, ID_RECENT_FILE_FIRST, "最近瀏覽頁面");
    pControls->Add(xtpControlButton, 57665, "結束");
    pControls->SetBeginGroup(2, TRUE);

    CRecentPageList list;
    list.PutFirst("C:\\r\\三.ovl");
    list.PutFirst("C:\\r\\A&B.ovl");
    list.UpdateMenu(pPlaceholder);
    list.PutFirst("C:\\r\\二.ovl");
    list.UpdateMenu(pPlaceholder);   // the second opening replaces the items
    const struct
    {
        int nID;
        const char* caption;
        BOOL bGroup;
    } expected[] = {{6001, "開啟新頁", FALSE},
                    {ID_RECENT_FILE_FIRST, "最近瀏覽頁面", FALSE},
                    {ID_RECENT_FILE_FIRST, "&1 二", TRUE},
                    {ID_RECENT_FILE_FIRST + 1, "&2 A&&B", FALSE},
                    {ID_RECENT_FILE_FIRST + 2, "&3 三", FALSE},
                    {57665, "結束", TRUE}};
    ASSERT_EQ(6, pControls->GetCount());
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ(expected[i].nID, pControls->GetAt(i)->GetID()) << i;
        EXPECT_STREQ(expected[i].caption, (LPCTSTR)pControls->GetAt(i)->GetCaption()) << i;
        EXPECT_EQ(expected[i].bGroup, pControls->GetBeginGroup(i)) << i;
        EXPECT_TRUE(pControls->GetAt(i)->GetEnabled()) << i;
    }
    EXPECT_FALSE(pPlaceholder->IsVisible());
    EXPECT_STREQ("最近瀏覽頁面", (LPCTSTR)list.GetPlaceholderCaption());

    // Before the start-up state is ready the items are disabled.
    CNotReadyContext notReady;
    IAppContext* pOld = GetAppContext();
    SetAppContext(&notReady);
    list.UpdateMenu(pPlaceholder);
    SetAppContext(pOld);
    ASSERT_EQ(6, pControls->GetCount());
    EXPECT_FALSE(pControls->GetAt(2)->GetEnabled());

    // The placeholder as the first control starts no group.
    CXTPPopupBar first;
    CXTPControl* pFirst = first.GetControls()->Add(xtpControlButton, ID_RECENT_FILE_FIRST, "最近");
    list.UpdateMenu(pFirst);
    EXPECT_FALSE(first.GetControls()->GetBeginGroup(1));
}

// A plain menu holding the placeholder: the items take its place; an empty list leaves it, grey.
TEST(RecentPageList, PlainMenuItems)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 6001, "開啟新頁");
    ::AppendMenuA(hMenu, MF_STRING, ID_RECENT_FILE_FIRST, "最近瀏覽頁面");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    CRecentPageList list;
    list.UpdateMenu(hMenu);
    ASSERT_EQ(3, ::GetMenuItemCount(hMenu));
    EXPECT_TRUE(::GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_GRAYED);
    list.PutFirst("C:\\r\\乙.ovl");
    list.PutFirst("C:\\r\\R&D.ovl");
    list.UpdateMenu(hMenu);
    list.UpdateMenu(hMenu);   // the second opening replaces the items
    ASSERT_EQ(4, ::GetMenuItemCount(hMenu));
    const char* expected[] = {"&1 R&&D", "&2 乙"};
    for (int i = 0; i < 2; i++)
    {
        char sz[64] = "";
        ::GetMenuStringA(hMenu, 1 + i, sz, sizeof(sz), MF_BYPOSITION);
        EXPECT_STREQ(expected[i], sz);
        EXPECT_EQ(ID_RECENT_FILE_FIRST + (UINT)i, ::GetMenuItemID(hMenu, 1 + i));
        EXPECT_FALSE(::GetMenuState(hMenu, 1 + i, MF_BYPOSITION) & MF_GRAYED);
    }
    list.Clear();
    list.SetMaxCount(8);
    list.UpdateMenu(hMenu);
    ASSERT_EQ(3, ::GetMenuItemCount(hMenu));
    char sz[64] = "";
    ::GetMenuStringA(hMenu, 1, sz, sizeof(sz), MF_BYPOSITION);
    EXPECT_STREQ("最近瀏覽頁面", sz);
    ::DestroyMenu(hMenu);
}

// The placeholder's update: an empty list shows the kept caption, disabled; a used list leaves it.
TEST(RecentPageList, PlaceholderUpdate)
{
    CXTPPopupBar bar;
    CXTPControl* pPlaceholder = bar.GetControls()->Add(xtpControlButton, ID_RECENT_FILE_FIRST, "最近瀏覽頁面");
    CRecentPageList list;
    CXTPControlCmdUI ui;
    ui.m_pControl = pPlaceholder;
    ui.m_nID = ID_RECENT_FILE_FIRST;
    pPlaceholder->SetCaption("changed");
    list.OnUpdatePlaceholder(&ui);
    EXPECT_STREQ("changed", (LPCTSTR)list.GetPlaceholderCaption());
    EXPECT_FALSE(pPlaceholder->GetEnabled());
    pPlaceholder->SetCaption("x");
    pPlaceholder->SetEnabled(TRUE);
    list.OnUpdatePlaceholder(&ui);
    EXPECT_STREQ("changed", (LPCTSTR)pPlaceholder->GetCaption());
    EXPECT_FALSE(pPlaceholder->GetEnabled());
    list.PutFirst("C:\\r\\a.ovl");
    pPlaceholder->SetEnabled(TRUE);
    list.OnUpdatePlaceholder(&ui);
    EXPECT_TRUE(pPlaceholder->GetEnabled());
    // A command-UI object of no control does nothing.
    CCmdUI plain;
    list.OnUpdatePlaceholder(&plain);
}

} // namespace
