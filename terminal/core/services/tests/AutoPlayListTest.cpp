// Page-cycle lists: the file they are kept in, read back through the XML helper, and the
// collection's operations for the dialogs and the main frame.
#include "TestFolder.h"
#include "AutoPlayList.h"
#include "QuoteDataMgr.h"
#include "LogCapture.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lists are built on the heap, handed to a collection, saved into a temporary folder and then
// checked in two ways: as raw bytes on disk, and by loading the file again and reading the lists
// item by item. Tests of damaged or locked files start the log capture before the call under test
// and then look for a piece of the logged text. The last two tests need no file: one works on a
// collection in memory, the other follows the collection's lifetime inside the quote-data manager.
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps line ends as they are on disk, so a "\r\n" written by Save would fail
    // against the bare "\n" of the expected texts. A file that cannot be opened gives an empty
    // string, so tests that care about absence ask the folder with Exists.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Names come in the order the file system gives them, and a folder that cannot be searched gives
// an empty vector. Callers compare a single name or just the number of entries, so they do not
// depend on the order.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        if (strcmp(fd.cFileName, ".") != 0 && strcmp(fd.cFileName, ".."))
            names.push_back(fd.cFileName);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return names;
}

// Returns a bare pointer because the collection takes the list over in Add; no test deletes a list
// it has added. Each item is copied into the list through AddItem.
CAutoPlayList* NewList(const char* pszName, const char* pszID, std::vector<CAutoPlayItem> items)
{
    auto* pList = new CAutoPlayList(pszName, pszID);
    for (const CAutoPlayItem& item : items)
        pList->AddItem(item);
    return pList;
}

// Joins the names with commas, such as "A,B,C", so that one comparison checks content, order and
// count. The loop has no count of its own and relies on GetAt returning false just past the last
// list.
std::string Names(const CAutoPlayCollection& lists)
{
    std::string s;
    CAutoPlayList* pList = NULL;
    for (int i = 0; lists.GetAt(i, pList); ++i)
        s += std::string(i ? "," : "") + (LPCTSTR)pList->GetName();
    return s;
}

const char kHeader[] = "<?xml version='1.0' encoding='big5'?>\n<AutoPlayList>\n";

} // namespace

TEST(AutoPlayList, SaveWritesThePlainTextFormatAndLoadReadsItBack)
{
    CTestFolder folder("ovkautoplay");
    CAutoPlayCollection lists;
    // Names with Big5 characters whose second byte is "\" (許, 功), an address with a query
    // string, and text that needs escaping inside single-quoted attributes.
    lists.Add(NewList("許功蓋", "11111111-2222-3333-4444-555555555555",
                      {CAutoPlayItem("大盤走勢", "page://1?0", 5),
                       CAutoPlayItem("Tom's <list>", "ohttp://[OVK.HTMLSERVER]/a.aspx?x=1&y=\"2\"", 120)}));
    // A list without items must still be written as an opening and a closing tag, and the
    // mixed-case ID must come out exactly as given.
    lists.Add(NewList("空的", "AAAAAAAA-BBBB-cccc-DDDD-EEEEEEEEEEEE", {}));
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));

    // The layout is part of the check: tabs, the spaces around "=", single quotes, and no line end
    // after the closing root tag.
    const std::string expected =
        std::string(kHeader) +
        "\t<List Name = '許功蓋' ID = '11111111-2222-3333-4444-555555555555' >\n"
        "\t\t<Item Name = '大盤走勢' Url = 'page://1?0' Time = '5' />\n"
        "\t\t<Item Name = 'Tom&apos;s &lt;list&gt;' Url = "
        "'ohttp://[OVK.HTMLSERVER]/a.aspx?x=1&amp;y=&quot;2&quot;' Time = '120' />\n"
        "\t</List>\n"
        "\t<List Name = '空的' ID = 'AAAAAAAA-BBBB-cccc-DDDD-EEEEEEEEEEEE' >\n"
        "\t</List>\n"
        "</AutoPlayList>";
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml")), expected);
    // The temporary file of the save is gone.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"AutoPlayList.xml"});

    // A fresh collection, so that the checks below can be met by the file's content alone.
    CAutoPlayCollection loaded;
    ASSERT_TRUE(loaded.Load(folder.Path().c_str()));
    ASSERT_EQ(loaded.GetCount(), 2);
    CAutoPlayList* pList = NULL;
    ASSERT_TRUE(loaded.GetAt(0, pList));
    EXPECT_STREQ((LPCTSTR)pList->GetName(), "許功蓋");
    EXPECT_STREQ((LPCTSTR)pList->GetID(), "11111111-2222-3333-4444-555555555555");
    ASSERT_EQ(pList->GetItemCount(), 2);
    CAutoPlayItem item;
    ASSERT_TRUE(pList->GetItem(1, item));
    EXPECT_STREQ((LPCTSTR)item.Name, "Tom's <list>");
    EXPECT_STREQ((LPCTSTR)item.Url, "ohttp://[OVK.HTMLSERVER]/a.aspx?x=1&y=\"2\"");
    EXPECT_EQ(item.Time, 120);
    ASSERT_TRUE(pList->GetItem(0, item));
    EXPECT_STREQ((LPCTSTR)item.Name, "大盤走勢");
    EXPECT_EQ(item.Time, 5);
    // With two items the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(pList->GetItem(2, item));
    ASSERT_TRUE(loaded.GetAt(1, pList));
    EXPECT_EQ(pList->GetItemCount(), 0);

    // What was read is written back byte for byte.
    ASSERT_TRUE(loaded.Save(folder.Path().c_str()));
    // Shows that escaping and unescaping cancel out: text escaped twice, or not unescaped on load,
    // would turn "&amp;" into "&amp;amp;" here.
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml")), expected);
}

TEST(AutoPlayList, EmptyCollectionAndTextThatCannotStandInXml)
{
    CTestFolder folder("ovkautoplayctl");
    CAutoPlayCollection lists;
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml")), std::string(kHeader) + "</AutoPlayList>");
    // A well-formed file without lists is a successful load of zero lists, unlike the unreadable
    // files further down, for which Load returns false.
    EXPECT_TRUE(lists.Load(folder.Path().c_str()));
    EXPECT_EQ(lists.GetCount(), 0);

    // Tabs and line breaks survive as character references; other control characters would
    // make the file unreadable and are left out.
    lists.Add(NewList("a\tb", "ID-1", {CAutoPlayItem("x\x01y\x1fz", "line1\r\nline2", 10)}));
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    CAutoPlayCollection loaded;
    ASSERT_TRUE(loaded.Load(folder.Path().c_str()));
    CAutoPlayList* pList = NULL;
    ASSERT_TRUE(loaded.GetAt(0, pList));
    EXPECT_STREQ((LPCTSTR)pList->GetName(), "a\tb");
    CAutoPlayItem item;
    ASSERT_TRUE(pList->GetItem(0, item));
    // The two control characters vanish without a replacement, so five characters become three.
    EXPECT_STREQ((LPCTSTR)item.Name, "xyz");
    // An XML parser turns a raw tab or line break inside an attribute into a space, so this text
    // comes back whole only if it was written as character references.
    EXPECT_STREQ((LPCTSTR)item.Url, "line1\r\nline2");
}

TEST(AutoPlayList, NewIdsAreGuidTextsWithTheThirdGroupInLowerCase)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i)
    {
        CAutoPlayList list;
        ids.push_back((LPCTSTR)list.GetID());
        const std::string& id = ids.back();
        ASSERT_EQ(id.size(), 36u) << id;
        for (size_t n = 0; n < id.size(); ++n)
        {
            // Groups of 8, 4, 4, 4 and 12 digits with four dashes make 36 characters, which puts
            // the dashes at 8, 13, 18 and 23.
            if (n == 8 || n == 13 || n == 18 || n == 23)
            {
                EXPECT_EQ(id[n], '-') << id;
                continue;
            }
            // Indexes 14 to 17, the four digits between the second and the third dash.
            const bool third = n > 13 && n < 18;
            const char* digits = third ? "0123456789abcdef" : "0123456789ABCDEF";
            EXPECT_NE(strchr(digits, id[n]), nullptr) << id << " at " << n;
        }
        EXPECT_TRUE(list.GetName().IsEmpty());
        EXPECT_EQ(list.GetItemCount(), 0);
    }
    // std::unique only finds equal neighbours, so the IDs are sorted first; it returns the end
    // iterator when there is no duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());

    // A copy keeps name, ID and items; a new item shows 10 seconds.
    CAutoPlayList list("名稱", "ID-1");
    list.AddItem(CAutoPlayItem());
    // The copy is taken before the original is renamed and emptied, so a copy that shared its
    // items with the original would fail below.
    CAutoPlayList copy(list);
    list.SetName("改");
    list.RemoveAllItems();
    EXPECT_STREQ((LPCTSTR)copy.GetName(), "名稱");
    EXPECT_STREQ((LPCTSTR)copy.GetID(), "ID-1");
    CAutoPlayItem item;
    ASSERT_TRUE(copy.GetItem(0, item));
    EXPECT_EQ(item.Time, 10);
    EXPECT_TRUE(item.Url.IsEmpty());
}

// A file that gives no lists: the collection is emptied, the load says so in the log and the
// file stays as it was.
TEST(AutoPlayList, FileThatGivesNoListsEmptiesTheCollectionAndIsLeftAlone)
{
    struct Case
    {
        const char* what;
        const char* text;    // null: no file
        const char* logged;
    };
    // The first four cases give nothing that parses, including a file of zero bytes, which is not
    // the same case as no file. The last one is well-formed, but its root is not AutoPlayList, and
    // the log must name the root that was found.
    const Case cases[] = {
        {"no file", nullptr, "no file"},
        {"empty file", "", "cannot be read"},
        {"cut short", "<?xml version='1.0' encoding='big5'?>\n<AutoPlayList>\n\t<List Name = 'a' ID = 'b' >\n",
         "cannot be read"},
        {"unescaped ampersand", "<AutoPlayList><List Name='a&b' ID='1'/></AutoPlayList>", "cannot be read"},
        {"other root", "<Configuration><List Name='a' ID='1'/></Configuration>", "<Configuration>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the file and the log text of one case from meeting the
        // checks of the next.
        CTestFolder folder("ovkautoplaybad");
        if (c.text != nullptr)
        {
            ASSERT_TRUE(folder.Write("AutoPlayList.xml", c.text));
        }
        CLogCapture log(folder);
        CAutoPlayCollection lists;
        // Gives the collection something to lose: the count of 0 below then proves that a failed
        // load empties it.
        lists.Add(NewList("old", "ID-OLD", {}));
        EXPECT_FALSE(lists.Load(folder.Path().c_str()));
        EXPECT_EQ(lists.GetCount(), 0);
        const std::string text = log.Text();
        EXPECT_NE(text.find("AutoPlayList"), std::string::npos) << text;
        EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        if (c.text != nullptr)
        {
            EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml")), c.text);
        }
        else
        {
            EXPECT_FALSE(folder.Exists("AutoPlayList.xml"));
        }
    }
}

// After a load that could not take the whole file, the next save first keeps the old file.
TEST(AutoPlayList, SaveAfterABrokenFileKeepsItsContentAside)
{
    CTestFolder folder("ovkautoplaykeep");
    // The item is complete, but the list and the root are never closed. Load must report failure
    // and not pass off the readable part as the whole file.
    const std::string broken = "<AutoPlayList><List Name='a' ID='1'><Item Name='p' Url='u' Time='7'/>";
    ASSERT_TRUE(folder.Write("AutoPlayList.xml", broken));
    CLogCapture log(folder);
    CAutoPlayCollection lists;
    EXPECT_FALSE(lists.Load(folder.Path().c_str()));
    lists.Add(NewList("new", "ID-NEW", {CAutoPlayItem("p", "page://2", 5)}));
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml.bad")), broken);
    EXPECT_NE(log.Text().find("AutoPlayList.xml.bad"), std::string::npos);

    // The new file is whole now: a later save does not copy it aside again.
    ::DeleteFileA(folder.File("AutoPlayList.xml.bad").c_str());
    // The copy was deleted just before, so if this save set the file aside again, the copy would
    // reappear.
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    EXPECT_FALSE(folder.Exists("AutoPlayList.xml.bad"));
    // A successful load must not mark the file for keeping either, so the save that follows makes
    // no copy.
    ASSERT_TRUE(lists.Load(folder.Path().c_str()));
    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    EXPECT_FALSE(folder.Exists("AutoPlayList.xml.bad"));
    EXPECT_EQ(Names(lists), "new");
}

// A hand-edited file: elements without the attributes they need are skipped, the rest is read,
// and the file is kept aside before it is replaced.
TEST(AutoPlayList, HandEditedFileIsReadAroundIncompleteElements)
{
    CTestFolder folder("ovkautoplayedit");
    const std::string text = std::string(kHeader) +
                             "<!-- mine -->\n"
                             "\t<List Name = 'noid' >\n\t\t<Item Name = 'x' Url = 'page://9' Time = '5' />\n\t</List>\n"
                             "\t<List ID = 'ID-NONAME' >\n\t</List>\n"
                             "\t<List Name = 'one' ID = 'ID-1' >\n"
                             "\t\t<Item Name = 'nourl' Time = '5' />\n"
                             "\t\t<Item Url = 'page://1' />\n"
                             "\t\t<Item Name = 'neg' Url = 'page://2' Time = '-3' />\n"
                             "\t\t<Item Name = 'text' Url = 'page://3' Time = '12s' />\n"
                             "\t\t<Other/>\n"
                             "\t</List>\n"
                             "\t<Stray Name = 'x' ID = 'y' />\n"
                             "\t<List Name = 'two' ID = 'ID-2' />\n"
                             "</AutoPlayList>";
    ASSERT_TRUE(folder.Write("AutoPlayList.xml", text));
    CLogCapture log(folder);
    CAutoPlayCollection lists;
    // Load succeeds although elements are skipped, because the file as a whole is well-formed.
    ASSERT_TRUE(lists.Load(folder.Path().c_str()));
    // The lists lacking an ID or a Name and the Stray element are dropped; "two", a self-closed
    // element, counts as a list without items.
    EXPECT_EQ(Names(lists), "one,two");
    CAutoPlayList* pList = NULL;
    ASSERT_TRUE(lists.GetAt(0, pList));
    // Of the four items in "one" just the one without a Url is dropped. A missing Name or Time
    // does not cost an item its place.
    ASSERT_EQ(pList->GetItemCount(), 3);
    struct Expected
    {
        const char* name;
        const char* url;
        int time;
    };
    // A missing time and the negative "-3" both become the default of 10 seconds, while "12s" is
    // read up to its first non-digit and gives 12.
    const Expected expected[] = {{"", "page://1", 10}, {"neg", "page://2", 10}, {"text", "page://3", 12}};
    for (int i = 0; i < 3; ++i)
    {
        CAutoPlayItem item;
        ASSERT_TRUE(pList->GetItem(i, item));
        EXPECT_STREQ((LPCTSTR)item.Name, expected[i].name);
        EXPECT_STREQ((LPCTSTR)item.Url, expected[i].url);
        EXPECT_EQ(item.Time, expected[i].time);
    }
    EXPECT_NE(log.Text().find("skipped"), std::string::npos);

    ASSERT_TRUE(lists.Save(folder.Path().c_str()));
    // The load returned true, yet the save would lose the skipped elements and the hand-written
    // comment, so the old text has to survive in the copy.
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml.bad")), text);
}

TEST(AutoPlayList, SaveThatCannotWriteKeepsTheFileAndTheLists)
{
    CTestFolder folder("ovkautoplayfail");
    CLogCapture log(folder);
    CAutoPlayCollection lists;
    lists.Add(NewList("a", "ID-A", {}));
    // A path to a folder that was never created; Save is expected to fail there.
    const std::string missing = folder.File("nofolder");
    EXPECT_FALSE(lists.Save(missing.c_str()));
    EXPECT_EQ(lists.GetCount(), 1);
    EXPECT_NE(log.Text().find("cannot be written"), std::string::npos);

    // The file is open without sharing: the save fails and the old content stays.
    ASSERT_TRUE(folder.Write("AutoPlayList.xml", "old"));
    // Share mode 0 makes other attempts to open, replace or delete the file fail until the handle
    // is closed. That is also why the content is read only after CloseHandle.
    HANDLE h = ::CreateFileA(folder.File("AutoPlayList.xml").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(lists.Save(folder.Path().c_str()));
    ::CloseHandle(h);
    EXPECT_EQ(ReadBytes(folder.File("AutoPlayList.xml")), "old");
    EXPECT_EQ(FolderEntries(folder.Path()).size(), 2u);  // the file and the log, no temporary file
}

TEST(AutoPlayList, LoadReplacesWhatTheCollectionHeld)
{
    CTestFolder folder("ovkautoplayreload");
    CAutoPlayCollection saved;
    saved.Add(NewList("A", "ID-A", {}));
    saved.Add(NewList("B", "ID-B", {}));
    ASSERT_TRUE(saved.Save(folder.Path().c_str()));

    CAutoPlayCollection lists;
    lists.Add(NewList("X", "ID-X", {}));
    // Set before the load to show that play indexes belong to the frames and outlast a change of
    // the lists.
    lists.SetPlayIndex(1, 1);
    ASSERT_TRUE(lists.Load(folder.Path().c_str()));
    EXPECT_EQ(Names(lists), "A,B");
    // Loading the same file twice must not append: the result stays "A,B" and does not become
    // "A,B,A,B".
    ASSERT_TRUE(lists.Load(folder.Path().c_str()));
    EXPECT_EQ(Names(lists), "A,B");
    EXPECT_EQ(lists.GetPlayIndex(1), 1);
}

TEST(AutoPlayList, CollectionOperations)
{
    CAutoPlayCollection lists;
    CAutoPlayList* pList = NULL;
    EXPECT_FALSE(lists.GetAt(0, pList));
    EXPECT_EQ(pList, nullptr);

    // The pointers are kept to test identity later on; after Add the collection owns the objects.
    CAutoPlayList* pA = NewList("A", "ID-A", {CAutoPlayItem("p", "page://1", 5)});
    CAutoPlayList* pB = NewList("B", "ID-B", {});
    CAutoPlayList* pC = NewList("C", "ID-C", {});
    EXPECT_FALSE(lists.Add(NULL));
    EXPECT_TRUE(lists.Add(pA));
    EXPECT_TRUE(lists.Add(pB));
    EXPECT_TRUE(lists.Add(pC));
    EXPECT_FALSE(lists.Add(pB));  // already held: not added twice
    EXPECT_EQ(Names(lists), "A,B,C");
    EXPECT_FALSE(lists.GetAt(-1, pList));
    EXPECT_FALSE(lists.GetAt(3, pList));

    EXPECT_EQ(lists.IndexOfId("ID-B"), 1);
    EXPECT_EQ(lists.IndexOfId(""), -1);
    EXPECT_EQ(lists.IndexOfId(NULL), -1);
    // IDs are compared with regard to case, and so are names below.
    EXPECT_EQ(lists.IndexOfId("id-b"), -1);
    EXPECT_EQ(lists.IndexOfName("C"), 2);
    EXPECT_EQ(lists.IndexOfName("c"), -1);

    // Change: a new object with the old name and ID takes the old one's place.
    auto pB2 = std::make_unique<CAutoPlayList>("B", "ID-B");
    pB2->AddItem(CAutoPlayItem("q", "page://2", 30));
    // The unique_ptr keeps the new list while calls are refused, since a refused replacement
    // leaves the object with the caller.
    EXPECT_FALSE(lists.ReplaceById("ID-Z", pB2.get()));
    EXPECT_FALSE(lists.ReplaceById("ID-B", NULL));
    EXPECT_FALSE(lists.ReplaceById("ID-B", pC));  // held at another position
    EXPECT_TRUE(lists.ReplaceById("ID-B", pB2.get()));
    // The collection owns the list from the successful replacement on, so the unique_ptr must let
    // go or the list would be deleted twice. pB is no longer held by the collection and is not
    // used again.
    CAutoPlayList* pHeld = pB2.release();
    EXPECT_TRUE(lists.ReplaceById("ID-B", pHeld));  // the same object: nothing deleted
    ASSERT_TRUE(lists.GetAt(1, pList));
    EXPECT_EQ(pList, pHeld);
    EXPECT_EQ(pList->GetItemCount(), 1);

    // Rename keeps the ID and the position; names stay unique.
    EXPECT_FALSE(lists.RenameById("ID-B", "C"));
    EXPECT_FALSE(lists.RenameById("ID-B", ""));
    EXPECT_FALSE(lists.RenameById("ID-Z", "Z"));
    // Renaming a list to the name it already has is allowed: the check for unique names must leave
    // out the list itself.
    EXPECT_TRUE(lists.RenameById("ID-B", "B"));
    EXPECT_TRUE(lists.RenameById("ID-B", "新名"));
    EXPECT_EQ(lists.IndexOfId("ID-B"), 1);
    EXPECT_EQ(Names(lists), "A,新名,C");

    EXPECT_TRUE(lists.RemoveById("ID-A"));
    EXPECT_FALSE(lists.RemoveById("ID-A"));
    EXPECT_EQ(Names(lists), "新名,C");

    // Play indexes by frame number.
    EXPECT_EQ(lists.GetPlayIndex(0), -1);
    lists.SetPlayIndex(0, 1);
    // Frame 3 is set while 1 and 2 never were; the gap must read as -1, as frame 2 does below.
    lists.SetPlayIndex(3, 0);
    lists.SetPlayIndex(0, 0);
    EXPECT_EQ(lists.GetPlayIndex(0), 0);
    EXPECT_EQ(lists.GetPlayIndex(3), 0);
    EXPECT_EQ(lists.GetPlayIndex(2), -1);

    lists.Clear();
    EXPECT_EQ(lists.GetCount(), 0);
    // Clear drops the lists but leaves the play indexes, in line with Load.
    EXPECT_EQ(lists.GetPlayIndex(3), 0);
}

// The quote-data manager holds the lists from its start to its end.
TEST(AutoPlayList, QuoteDataManagerHoldsTheListsBetweenInitAndFini)
{
    CWnd parent;
    // The manager needs a parent window to be created under; this one has no WS_VISIBLE style and
    // so never shows.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    {
        // The inner block destroys the manager before its parent window goes.
        CQuoteDataMgr mgr;
        ASSERT_TRUE(mgr.Create(&parent, 1001));
        EXPECT_EQ(mgr.GetAutoPlayCollection(), nullptr);
        // No login service in this process: Init stops at the login step, after creating the lists.
        EXPECT_FALSE(mgr.Init());
        // ASSERT and not EXPECT, because the next line uses the pointer.
        ASSERT_NE(mgr.GetAutoPlayCollection(), nullptr);
        EXPECT_EQ(mgr.GetAutoPlayCollection()->GetCount(), 0);
        // Fini must release the lists even though Init did not succeed, and the getter then
        // returns null again.
        mgr.Fini();
        EXPECT_EQ(mgr.GetAutoPlayCollection(), nullptr);
    }
    parent.DestroyWindow();
}
