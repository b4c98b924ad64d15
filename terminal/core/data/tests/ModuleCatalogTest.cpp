// Catalogue lists: the configured maps, the favourites folder tree, the news list and the
// virtual news list 7000.
#include "AppConfig.h"
#include "AppFolders.h"
#include "ModuleCatalog.h"
#include "TestFolder.h"
#include "XmlDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the item names in list order, so a whole list can be compared at once, order included.
std::vector<std::string> Names(const CModuleItemList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back((LPCTSTR)list.GetAt(i).m_strName);
    return names;
}

// Does the same for the link addresses; index i here belongs to index i of the names.
std::vector<std::string> Addresses(const CModuleItemList& list)
{
    std::vector<std::string> addresses;
    for (int i = 0; i < list.GetCount(); ++i)
        addresses.push_back((LPCTSTR)list.GetAt(i).m_strAddress);
    return addresses;
}

// Mixes valid maps with ones the loader must pass over: map 200 has no "Col", one node of map 1
// has no "Url", and map 300 sits in a second "Module". It is parsed directly as a string and also
// written to disk as the main configuration file.
const char kFixture[] =
    "<Configuration><Module>"
    "<Map ID='1' Name='主畫面' Col='2' Desc='首頁'>"
    "<Node Name='個股分析' Url='module://5?100'/>"
    "<Node Name='無連結'/>"
    "<Node Name='新聞' Url='module://5?7000' AccFlag='3'/>"
    "</Map>"
    "<Map ID='100' Name='個股分析' Col='3'><Node Name='走勢' Url='page://[OVK.RCFILE]\\走勢' Code='12'/></Map>"
    "<Map ID='200' Name='無欄'><Node Name='x' Url='page://x'/></Map>"
    "<Map ID='1000' Name='新聞' Col='2'><Node Name='財經新聞' Url='ohttp://127.0.0.1:1/news'/></Map>"
    "</Module>"
    "<Module><Map ID='300' Name='second' Col='2'><Node Name='y' Url='page://y'/></Map></Module>"
    "</Configuration>";

TEST(ModuleCatalog, MapsAndNodesFromTheFirstModule)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(kFixture));
    CModuleCatalog catalog;
    ASSERT_TRUE(catalog.LoadListsFromXml(doc));
    // The map without "Col" is skipped with its nodes; the second "Module" is not read.
    ASSERT_EQ(catalog.GetListCount(), 3);
    EXPECT_EQ(catalog.GetListAt(0).m_nId, 1);
    EXPECT_EQ(catalog.GetListAt(1).m_nId, 100);
    EXPECT_EQ(catalog.GetListAt(2).m_nId, 1000);

    CModuleItemList list;
    ASSERT_TRUE(catalog.GetList(1, list));
    EXPECT_STREQ((LPCTSTR)list.m_strCaption, "主畫面");
    EXPECT_EQ(list.m_nColumns, 2);
    // The node without "Url" is skipped; "AccFlag" is 0 when absent.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"個股分析", "新聞"}));
    EXPECT_EQ(Addresses(list), (std::vector<std::string>{"module://5?100", "module://5?7000"}));
    EXPECT_EQ(list.GetAt(0).m_nAccFlag, 0);
    EXPECT_EQ(list.GetAt(1).m_nAccFlag, 3);
    // Leaves list 100 in the variable on purpose; the failed lookups below must not overwrite it.
    ASSERT_TRUE(catalog.GetList(100, list));
    EXPECT_EQ(list.m_nColumns, 3);

    // A missing id leaves the list as it was.
    for (int nId : {200, 300, 2000, 6000})
    {
        // 200 lacks its "Col", 300 is in the second "Module", and 2000 and 6000 appear in no map.
        SCOPED_TRACE(nId);
        EXPECT_FALSE(catalog.GetList(nId, list));
        EXPECT_EQ(list.m_nId, 100);
        int nIndex = -1;
        EXPECT_FALSE(catalog.FindListIndex(nId, nIndex));
    }
    int nIndex = -1;
    EXPECT_TRUE(catalog.FindListIndex(1000, nIndex));
    // The index counts loaded lists only. Map 1000 is the fourth map in the XML, but the skipped
    // map 200 takes no place, so its index is 2.
    EXPECT_EQ(nIndex, 2);
    EXPECT_STREQ((LPCTSTR)FormatModuleLink(7000), "module://5?7000");

    // A map missing "ID" or "Name" is no list either.
    CModuleItemList bad;
    CXmlDoc other;
    ASSERT_TRUE(other.LoadXml("<Configuration><Module><Map Name='a' Col='2'/><Map ID='5' Col='2'/></Module></Configuration>"));
    // Loading succeeds even when no map is usable, and it replaces the earlier content: the three
    // lists from before are gone.
    ASSERT_TRUE(catalog.LoadListsFromXml(other));
    EXPECT_EQ(catalog.GetListCount(), 0);
}

// Points the global folders and configuration at a temporary folder and puts them back afterwards.
// The news categories, the title of the news source and the user menu reader are shared by the
// whole process, so a test that changes them relies on TearDown to undo it.
class ModuleCatalogFolderTest : public testing::Test
{
protected:
    ModuleCatalogFolderTest() : m_folder("ovkmodcat") {}
    void SetUp() override
    {
        // Read before the root is replaced, since TearDown needs the old value.
        m_saved = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
        // The declaration tells the parser that the Chinese names in the file are Big5 bytes.
        ASSERT_TRUE(m_folder.Write("OVKTEST.XML", std::string("<?xml version='1.0' encoding='big5' ?>\n") + kFixture));
        // The title of this source serves as the address format of the news entries. Tests replace
        // it, so the original is kept for TearDown.
        m_strSavedFormat = GetAppConfig().GetMenuSource(CModuleCatalog::NewsListId)->GetTitle();
        CAppConfig::SetUserMenuReader(NoUserMenu);
    }
    // Stands in for the user menu reader and reports that there is no user menu, so the tests see
    // only the configured maps.
    static BOOL NoUserMenu(CString&) { return FALSE; }
    void TearDown() override
    {
        // Empty arrays remove the providers a test has set; they are static and would otherwise
        // show up in the next test.
        CModuleCatalog::SetNewsCategories(CStringArray(), CStringArray());
        GetAppConfig().GetMenuSource(CModuleCatalog::NewsListId)->SetTitle(m_strSavedFormat);
        CAppConfig::SetUserMenuReader(NULL);
        GetAppFolders().SetRootPath(m_saved);
        GetAppFolders().SetMainConfigName("");
        // Drops what a test loaded into the global configuration, once the folder settings are
        // back.
        GetAppConfig().Clear();
    }
    void MakeFolder(const char* pszName) { ASSERT_TRUE(CreateDirectoryA(m_folder.File(pszName).c_str(), NULL)); }
    static void SetProviders(std::vector<std::pair<const char*, const char*>> providers)
    {
        // Parallel arrays: the name and the code of one provider must have the same index, hence
        // the paired adds.
        CStringArray names, codes;
        for (const auto& p : providers)
        {
            names.Add(p.first);
            codes.Add(p.second);
        }
        CModuleCatalog::SetNewsCategories(names, codes);
    }

    CTestFolder m_folder;
    CString m_saved;
    CString m_strSavedFormat;
};

// Sub-folders A (holding C) and B: ids are given depth-first in the order the folder lists them,
// and each list names its sub-folders before its link files.
TEST_F(ModuleCatalogFolderTest, FavouritesIdsAreGivenDepthFirst)
{
    MakeFolder("Fav");
    MakeFolder("Fav\\A");
    MakeFolder("Fav\\A\\C");
    MakeFolder("Fav\\B");
    ASSERT_TRUE(m_folder.Write("Fav\\首頁.ovl", "<Link/>"));
    ASSERT_TRUE(m_folder.Write("Fav\\notes.txt", "x"));
    ASSERT_TRUE(m_folder.Write("Fav\\A\\C\\深.ovl", "<Link/>"));
    CModuleCatalog catalog;
    // The top folder's list takes its caption from this title, not from the folder name "Fav";
    // lists of sub-folders use their folder names.
    catalog.SetTitle("我的最愛");
    ASSERT_TRUE(catalog.LoadFromFolder(m_folder.File("Fav").c_str(), 2000));
    // One list each for Fav, A, C and B. Link files get no list of their own.
    ASSERT_EQ(catalog.GetListCount(), 4);

    CModuleItemList root;
    ASSERT_TRUE(catalog.GetList(2000, root));
    EXPECT_STREQ((LPCTSTR)root.m_strCaption, "我的最愛");
    // Two sub-folders and one link file; notes.txt is left out because of its extension.
    ASSERT_EQ(root.GetCount(), 3);
    const std::string first = (LPCTSTR)root.GetAt(0).m_strName;
    // The order of A and B depends on how the file system lists them, so both are accepted. With A
    // first the ids are A 2001, C 2002, B 2003; with B first they are B 2001, A 2002, C 2003.
    const int nA = first == "A" ? 2001 : 2002;
    // Depth-first numbering puts C directly after its parent A in either order.
    const int nC = nA + 1;
    const int nB = first == "A" ? 2003 : 2001;
    EXPECT_EQ(Names(root), (first == "A" ? std::vector<std::string>{"A", "B", "首頁"}
                                        : std::vector<std::string>{"B", "A", "首頁"}));
    EXPECT_STREQ((LPCTSTR)root.GetAt(first == "A" ? 0 : 1).m_strAddress, (LPCTSTR)FormatModuleLink(nA));
    EXPECT_STREQ((LPCTSTR)root.GetAt(first == "A" ? 1 : 0).m_strAddress, (LPCTSTR)FormatModuleLink(nB));
    // A link file's address is its full path, whereas a sub-folder's is the module link to its own
    // list.
    EXPECT_EQ(root.GetAt(2).m_strAddress, CString(m_folder.File("Fav\\首頁.ovl").c_str()));

    CModuleItemList a, c, b;
    ASSERT_TRUE(catalog.GetList(nA, a));
    ASSERT_TRUE(catalog.GetList(nC, c));
    ASSERT_TRUE(catalog.GetList(nB, b));
    EXPECT_STREQ((LPCTSTR)a.m_strCaption, "A");
    EXPECT_EQ(Addresses(a), std::vector<std::string>{(LPCTSTR)FormatModuleLink(nC)});
    EXPECT_STREQ((LPCTSTR)c.m_strCaption, "C");
    EXPECT_EQ(Names(c), std::vector<std::string>{"深"});
    // An empty folder still has a list, so the link to it from the root leads somewhere.
    EXPECT_EQ(b.GetCount(), 0);
    // The folders' names describe their module addresses.
    CString strTitle;
    // Loading from a folder also registers the titles with the global configuration, where page
    // titles are looked up by address.
    EXPECT_TRUE(GetAppConfig().LookupPageTitle(FormatModuleLink(nC), strTitle));
    EXPECT_STREQ((LPCTSTR)strTitle, "C");
}

// Favourites lists keep their ids within 2000-4999: a folder that would take an id past 4999 is
// not listed, nor is an entry made for it.
TEST_F(ModuleCatalogFolderTest, FavouritesIdsStayWithinTheirRange)
{
    MakeFolder("Deep");
    MakeFolder("Deep\\L1");
    MakeFolder("Deep\\L1\\L2");
    MakeFolder("Deep\\L1\\L2\\L3");
    CModuleCatalog catalog;
    // Starting at 4998 leaves room for two lists: Deep takes 4998 and L1 takes 4999, the last id
    // allowed.
    ASSERT_TRUE(catalog.LoadFromFolder(m_folder.File("Deep").c_str(), 4998));
    ASSERT_EQ(catalog.GetListCount(), 2);
    EXPECT_EQ(catalog.GetListAt(0).m_nId, 4998);
    EXPECT_EQ(catalog.GetListAt(1).m_nId, 4999);
    EXPECT_EQ(Addresses(catalog.GetListAt(0)), std::vector<std::string>{"module://5?4999"});
    EXPECT_EQ(catalog.GetListAt(1).GetCount(), 0);   // L2 would be 5000: not listed

    // First ids outside the range and empty paths list nothing.
    for (int nFirst : {1999, 5000})
    {
        // A refused load also empties the catalogue: the two lists from the successful load above
        // must not survive it.
        EXPECT_FALSE(catalog.LoadFromFolder(m_folder.File("Deep").c_str(), nFirst));
        EXPECT_EQ(catalog.GetListCount(), 0);
    }
    EXPECT_FALSE(catalog.LoadFromFolder("", 2000));

    // Folders deeper than the limit are not listed.
    std::string path = "Nest";
    MakeFolder(path.c_str());
    // Nests three levels more than the limit, so that some folders certainly lie beyond it.
    for (int i = 0; i < CModuleCatalog::MaxFolderDepth + 3; ++i)
    {
        path += "\\n";
        MakeFolder(path.c_str());
    }
    ASSERT_TRUE(catalog.LoadFromFolder(m_folder.File("Nest").c_str(), 2000));
    // The top folder counts as depth zero, which is why one list more than the limit is expected.
    EXPECT_EQ(catalog.GetListCount(), CModuleCatalog::MaxFolderDepth + 1);
}

TEST_F(ModuleCatalogFolderTest, NewsListWithOneAndWithSeveralProviders)
{
    // A single provider gets no entry of its own, as it would only repeat the "all news" entry.
    // From two providers on, each one follows that entry in the order given.
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> providers;
        std::vector<std::string> names;
        std::vector<std::string> addresses;
    } cases[] = {
        {{}, {"全部新聞"}, {"page://news?p="}},
        {{{"台股", "TW001"}}, {"全部新聞"}, {"page://news?p="}},
        {{{"台股", "TW001"}, {"國際", "IN002"}},
         {"全部新聞", "台股", "國際"},
         {"page://news?p=", "page://news?p=TW001", "page://news?p=IN002"}},
    };
    GetAppConfig().GetMenuSource(CModuleCatalog::NewsListId)->SetTitle("page://news?p=%s");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.providers.size());
        SetProviders(c.providers);
        CModuleItemList list;
        ASSERT_TRUE(GetAppConfig().GetMenuSource(5000)->GetList(5000, list));
        EXPECT_EQ(list.m_nId, 5000);
        // The caption is fixed text, because the title is already in use as the address format.
        EXPECT_STREQ((LPCTSTR)list.m_strCaption, "即時新聞");
        EXPECT_EQ(Names(list), c.names);
        EXPECT_EQ(Addresses(list), c.addresses);
    }
}

// "module://5?7000": the news providers' entries, then map 1000's, under map 1000's caption.
TEST_F(ModuleCatalogFolderTest, VirtualNewsListJoinsTheNewsAndMap1000)
{
    ASSERT_TRUE(GetAppConfig().Load());
    GetAppConfig().GetMenuSource(CModuleCatalog::NewsListId)->SetTitle("page://news?p=%s");
    SetProviders({{"台股", "TW001"}, {"國際", "IN002"}});
    CModuleCatalog* pMaps = GetAppConfig().GetMenuSource(7000);
    ASSERT_NE(pMaps, nullptr);
    // List 7000 has no source of its own: it is served by the same catalogue as the configured
    // maps, which also holds map 1000.
    EXPECT_EQ(pMaps, GetAppConfig().GetMenuSource(1));
    CModuleItemList list;
    ASSERT_TRUE(pMaps->GetList(7000, list));
    EXPECT_STREQ((LPCTSTR)list.m_strCaption, "新聞");
    EXPECT_EQ(list.m_nColumns, 2);
    // Three entries come from the two providers, "all news" included, and the fourth is the only
    // node of map 1000.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"全部新聞", "台股", "國際", "財經新聞"}));
    EXPECT_EQ(list.GetAt(3).m_strAddress, CString("ohttp://127.0.0.1:1/news"));
    // The home page links to it.
    CModuleItemList home;
    ASSERT_TRUE(pMaps->GetList(1, home));
    EXPECT_EQ(home.GetAt(1).m_strAddress, FormatModuleLink(7000));
}

} // namespace
