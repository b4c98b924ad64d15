/*
 * Tests the configuration object against two kinds of document: the shipped one, checked by exact
 * counts and texts, and small ones written to a temporary folder to probe single rules. The
 * fixture redirects the application folders and the configuration name before a test and resets
 * them after it, because GetAppConfig, GetAppFolders and GetQuickPageStore return shared objects.
 * A test that changes quick pages of the user, the stock feed or the news categories resets them
 * itself. The last two tests cover the id table and the menu node without the fixture.
 */
#include "AppConfig.h"
#include "AppFolders.h"
#include "MenuCommandTable.h"
#include "ModuleCatalog.h"
#include "QuickPageStore.h"
#include "TestFolder.h"

#include <ovStock.h>
#include <ScriptedStockFeed.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Folder, document name and user menu reader are process-wide settings, so SetUp replaces them and
// TearDown resets them. The default name OVKTEST.XML has no file until WriteConfig writes one.
class AppConfigTest : public testing::Test
{
protected:
    AppConfigTest() : m_folder("ovkappcfg") {}
    void SetUp() override
    {
        m_saved = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
        // The stub reports no user menu, so the menu counts depend on the document alone.
        CAppConfig::SetUserMenuReader(NoUserMenu);
    }
    void TearDown() override
    {
        CAppConfig::SetUserMenuReader(NULL);
        GetAppFolders().SetRootPath(m_saved);
        GetAppFolders().SetMainConfigName("");
        // Empties the shared object, so that what one test loaded is not found by the next.
        GetAppConfig().Clear();
    }
    static BOOL NoUserMenu(CString&) { return FALSE; }
    // The shipped document (the program's resource).
    void UseShipped() { GetAppFolders().SetMainConfigName("OVKTALOR.XML"); }
    // Wraps the body in a declaration and the Configuration root. The declaration names Big5, so
    // text outside ASCII in the body has to be in that encoding.
    bool WriteConfig(const std::string& body)
    {
        return m_folder.Write("OVKTEST.XML", "<?xml version='1.0' encoding='big5' ?>\n<Configuration>" + body +
                                                 "</Configuration>");
    }
    static std::string Text(const CMenuNode* p)
    {
        return p != NULL ? std::string((LPCTSTR)p->GetTextOrEmpty()) : std::string("<null>");
    }
    // The marker for a missing address differs from an empty one, which is returned as "".
    static std::string Url(const CMenuNode* p)
    {
        CString str;
        if (p == NULL || !p->GetUrl(str))
            return "<none>";
        return (LPCTSTR)str;
    }

    CTestFolder m_folder;
    CString m_saved;
};

// Walks the shipped menus from menu to popup to item. The counts at the end pin the document's
// size, so adding or removing an entry there means changing them here.
TEST_F(AppConfigTest, ShippedDocumentMenusCommandsAndHome)
{
    UseShipped();
    ASSERT_TRUE(GetAppConfig().Load());
    const char* captions[] = {"大盤", "報價", "個股", "產業", "選股", "技術分析", "資訊"};
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 7);
    int nPopups = 0, nItems = 0, nExt = 0;
    for (int i = 0; i < 7; ++i)
    {
        CTopMenu* pMenu = GetAppConfig().GetTopMenu(i);
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(pMenu->GetID(), i);
        EXPECT_STREQ((LPCTSTR)pMenu->GetName(), captions[i]);
        for (int p = 0; p < pMenu->GetChildCount(); ++p)
        {
            CMenuNode* pPopup = pMenu->GetChild(p);
            EXPECT_TRUE(pPopup->IsPopup());
            ++nPopups;
            for (int k = 0; k < pPopup->GetChildCount(); ++k)
            {
                const CMenuNode* pItem = pPopup->GetChild(k);
                // Separators are part of nItems, since the count comes before the test that skips
                // them.
                ++nItems;
                if (pItem->IsSeparator())
                    continue;
                // Every item's address has its title.
                CString strTitle;
                EXPECT_TRUE(GetAppConfig().LookupPageTitle(Url(pItem).c_str(), strTitle)) << Url(pItem);
                int nType = 0;
                if (pItem->GetExtType(nType))
                {
                    ++nExt;
                    EXPECT_EQ(nType, 2);
                    EXPECT_EQ(Text(pItem), "即時新聞");
                    EXPECT_EQ(Url(pItem), "page://[OVK.RCFILE]\\即時新聞?%s");
                }
            }
        }
    }
    EXPECT_EQ(nPopups, 23);
    EXPECT_EQ(nItems, 160);
    EXPECT_EQ(nExt, 1);
    EXPECT_EQ(GetAppConfig().GetTopMenu(7), nullptr);
    EXPECT_EQ(GetAppConfig().GetTopMenu(-1), nullptr);

    CString strTitle;
    ASSERT_TRUE(GetAppConfig().LookupPageTitle("page://[OVK.RCFILE]\\加權指數走勢", strTitle));
    EXPECT_STREQ((LPCTSTR)strTitle, "加權指數走勢");

    UINT nId = 0;
    EXPECT_TRUE(GetAppConfig().LookupCommand("sz_Map_NetWork", nId));
    EXPECT_EQ(nId, 6415u);
    EXPECT_TRUE(GetAppConfig().LookupCommand("sz_Map_SysColor4", nId));
    EXPECT_EQ(nId, 6404u);
    EXPECT_TRUE(GetAppConfig().LookupCommand("sz_MAP_Favorite_Main", nId));
    EXPECT_EQ(nId, 6432u);
    // A value that no lookup above returned: if it is still 1 afterwards, the failed lookups left
    // the output alone.
    nId = 1;
    EXPECT_FALSE(GetAppConfig().LookupCommand("sz_Map_Unknown", nId));
    EXPECT_FALSE(GetAppConfig().LookupCommand("", nId));
    EXPECT_FALSE(GetAppConfig().LookupCommand(NULL, nId));
    EXPECT_EQ(nId, 1u);

    EXPECT_STREQ((LPCTSTR)GetAppConfig().GetHomeDoc(), "module://5?1");
    ASSERT_TRUE(GetAppConfig().LookupPageTitle("module://5?1", strTitle));
    EXPECT_STREQ((LPCTSTR)strTitle, "主畫面");

    // The module catalogue: maps in order, map 1 with 泰洛精選 first, 1103 empty.
    CModuleCatalog* pModules = GetAppConfig().GetMenuSource(1500);
    ASSERT_NE(pModules, nullptr);
    EXPECT_EQ(pModules->GetRoot().GetChildCount(), 20);
    const CMenuNode* pMap1 = pModules->FindMap(1);
    ASSERT_NE(pMap1, nullptr);
    EXPECT_EQ(Text(pMap1->GetChild(0)), "泰洛精選");
    // A map without nodes is still listed, so an empty map can be told from an unknown one, such
    // as 2.
    ASSERT_NE(pModules->FindMap(1103), nullptr);
    EXPECT_EQ(pModules->FindMap(1103)->GetChildCount(), 0);
    const CMenuNode* pColors = pModules->FindMap(1101);
    ASSERT_NE(pColors, nullptr);
    EXPECT_EQ(Url(pColors->GetChild(2)), "command://sz_Map_SysColor3");
    EXPECT_EQ(pModules->FindMap(2), nullptr);

    // Shutdown empties the command map.
    GetAppConfig().Clear();
    EXPECT_FALSE(GetAppConfig().LookupCommand("sz_Map_NetWork", nId));
}

TEST_F(AppConfigTest, ShippedTickModesAndMenuSources)
{
    UseShipped();
    ASSERT_TRUE(GetAppConfig().Load());
    // Type 1 has the same list for subtypes 0 and 4 but a shorter one for 2. Type 5 has none: the
    // call fails and the text stays "kept".
    struct Case
    {
        int type, sub;
        BOOL ok;
        const char* list;
    } cases[] = {
        {1, 0, TRUE, "1,2,3,4,5,21,6,7,8,22,9,10,11,12,13,14,20,15,16,17,23,24,25,18,19,26,27"},
        {1, 2, TRUE, "1,2,3,4,5,21,6,7,8,22,9,10,12,13,15,18,19,26,27"},
        {1, 4, TRUE, "1,2,3,4,5,21,6,7,8,22,9,10,11,12,13,14,20,15,16,17,23,24,25,18,19,26,27"},
        {16, 5, TRUE, "1,2,3,4,5,21,6,7,8,22,9,18,19"},
        {16, 203, TRUE, "1,2,3,4,5,21,6,7,8,9,14,20,25,18,19,26,28"},
        {17, 1, TRUE, "1,2,3,4,5,21,6,8,9,18,19"},
        {14, 0, TRUE, "1,2,3,6,8,9,18,19"},
        {5, 0, FALSE, "kept"},
    };
    for (const Case& c : cases)
    {
        CString strList = "kept";
        EXPECT_EQ(GetAppConfig().GetTickModeList(c.type, c.sub, strList), c.ok) << c.type << "/" << c.sub;
        EXPECT_STREQ((LPCTSTR)strList, c.list) << c.type << "/" << c.sub;
    }
    CString strDefault;
    EXPECT_TRUE(CAppConfig::GetDefaultTickModes(strDefault));
    EXPECT_STREQ((LPCTSTR)strDefault, "1,2,3");

    // The ids sample the edges of the ranges: 1500 to 1999 for modules, 2000 to 4999 for
    // favourites, 5000 to 5999 for news. 0 and 7000 lead to the modules as well, while 6000 and
    // 7001 lead nowhere.
    struct Source
    {
        UINT id;
        int which;  // 0 modules, 1 favourites, 2 news, -1 none
    } sources[] = {{0, 0}, {1500, 0}, {1999, 0}, {7000, 0}, {2000, 1}, {2500, 1}, {4999, 1},
                   {5000, 2}, {5500, 2}, {5999, 2}, {6000, -1}, {6999, -1}, {7001, -1}};
    CModuleCatalog* catalogues[] = {GetAppConfig().GetMenuSource(0), GetAppConfig().GetMenuSource(2000),
                                    GetAppConfig().GetMenuSource(5000)};
    EXPECT_NE(catalogues[0], catalogues[1]);
    EXPECT_NE(catalogues[1], catalogues[2]);
    for (const Source& s : sources)
        EXPECT_EQ(GetAppConfig().GetMenuSource(s.id), s.which < 0 ? nullptr : catalogues[s.which]) << s.id;
    EXPECT_FALSE(GetAppConfig().RebuildMenuSource(6000, ""));
    EXPECT_STREQ((LPCTSTR)catalogues[1]->GetTitle(), "我的最愛");
}

// BuildSymbolMenu is called without a Load before it, so it does not depend on loaded menus. The
// caller owns the returned menu, hence the unique_ptr.
TEST_F(AppConfigTest, SymbolMenusFromTheShippedDocument)
{
    UseShipped();
    CScriptedStockFeed feed;
    // The feed answers V1 of TSE.TW with IX0001, and this value is what turns up in the address of
    // the third item further down.
    feed.extAttrs[std::make_tuple(std::string("TSE.TW"), 10, std::string("V1"))] = "IX0001";
    ovStockSetFeed(&feed);

    std::unique_ptr<CTopMenu> pIndex(GetAppConfig().BuildSymbolMenu(3, 0, "TSE.TW"));
    ASSERT_NE(pIndex, nullptr);
    ASSERT_EQ(pIndex->GetChildCount(), 3);
    EXPECT_EQ(Text(pIndex->GetChild(0)), "商品走勢");
    EXPECT_EQ(Url(pIndex->GetChild(0)), "page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]");
    EXPECT_EQ(Text(pIndex->GetChild(1)), "技術分析");
    EXPECT_EQ(Text(pIndex->GetChild(2)), "成份股");
    EXPECT_EQ(Url(pIndex->GetChild(2)), "page://[OVK.RCFILE]\\商品報價?2,IX0001;_1");
    CString strDesc;
    EXPECT_TRUE(pIndex->GetChild(2)->GetDesc(strDesc));
    EXPECT_STREQ((LPCTSTR)strDesc, "成份股");

    // Without the key, without a symbol, or for a type that has no constituents.
    std::unique_ptr<CTopMenu> pPlain(GetAppConfig().BuildSymbolMenu(3, 0, "2330.TW"));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->GetChildCount(), 2);
    pPlain.reset(GetAppConfig().BuildSymbolMenu(3, 0, NULL));
    EXPECT_EQ(pPlain->GetChildCount(), 2);
    // Same symbol, with the attribute present, but type 2: the type must allow the third item too.
    pPlain.reset(GetAppConfig().BuildSymbolMenu(2, 0, "TSE.TW"));
    EXPECT_EQ(pPlain->GetChildCount(), 2);

    // Type 1: the two items, then the menu's own (a separator, six data pages, the quick view).
    std::unique_ptr<CTopMenu> pStock(GetAppConfig().BuildSymbolMenu(1, 0, "2330.TW"));
    ASSERT_NE(pStock, nullptr);
    // 10 is the two common items plus eight of the menu's own, at indexes 2 to 9.
    ASSERT_EQ(pStock->GetChildCount(), 10);
    EXPECT_TRUE(pStock->GetChild(2)->IsSeparator());
    EXPECT_EQ(Url(pStock->GetChild(3)), "http://[OVK.HTMLSERVER]/OVKWeb/OVV1.aspx?a=A-TW&b=[OVK.SYMBOL]&c=1");
    EXPECT_EQ(Text(pStock->GetChild(9)), "速覽");
    EXPECT_EQ(Url(pStock->GetChild(9)), "module://7?[OVK.SYMBOL]");

    // Subtype 5 of type 16 has no menu of its own: type 16's first menu.
    std::unique_ptr<CTopMenu> pHk(GetAppConfig().BuildSymbolMenu(16, 2, "0700.HK"));
    ASSERT_NE(pHk, nullptr);
    EXPECT_EQ(Url(pHk->GetChild(3)), "http://[OVK.HTMLSERVER]/OVKWeb/OVV1.aspx?a=A-HK&b=[OVK.SYMBOL]&c=1");
    std::unique_ptr<CTopMenu> p16(GetAppConfig().BuildSymbolMenu(16, 0, "X"));
    std::unique_ptr<CTopMenu> p16s5(GetAppConfig().BuildSymbolMenu(16, 5, "X"));
    ASSERT_NE(p16s5, nullptr);
    EXPECT_EQ(p16s5->GetChildCount(), p16->GetChildCount());
    EXPECT_EQ(p16s5->GetChildCount(), 2);

    EXPECT_EQ(GetAppConfig().BuildSymbolMenu(99, 0, "X"), nullptr);
    // The feed is a local variable, so it is unhooked before it goes out of scope.
    ovStockSetFeed(NULL);

    // Without a document: null.
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    EXPECT_EQ(GetAppConfig().BuildSymbolMenu(1, 0, "X"), nullptr);
}

// The items break one rule at a time, and four children are left: a plain item, the separator, the
// item with bad numbers and the named popup. Dropped are an address without a scheme before "://",
// a missing Url or Text, another element and a popup without Text.
TEST_F(AppConfigTest, TopMenusAndItemsFromSmallDocuments)
{
    ASSERT_TRUE(WriteConfig(
        "<TopMenu>"
        "<Menu ID='0' name='A'>"
        "<MenuItem Text='ok' Url='page://a' Desc='d' Code='00' ExtType='2' ExtParam='p'/>"
        "<MenuItem Text='no scheme' Url='page/a'/>"
        "<MenuItem Text='leading' Url='://a'/>"
        "<MenuItem Text='no url'/>"
        "<MenuItem Url='page://no-text'/>"
        "<MenuItem Text='' Url='ignored'/>"
        "<MenuItem Text='bad code' Url='http://b' Code='1a' ExtType='x' ExtParam='q'/>"
        "<!-- a comment --><Other Text='x' Url='page://x'/>"
        "<PopupMenu><MenuItem Text='lost' Url='page://lost'/></PopupMenu>"
        "<PopupMenu Text='P'><MenuItem Text='in' Url='module://5?1'/></PopupMenu>"
        "</Menu>"
        "<Menu ID='1'/>"
        "<Menu ID='3' name='D'/>"
        "</TopMenu>"));
    ASSERT_TRUE(GetAppConfig().Load());
    // No menu 2: menus 0 and 1 only.
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 2);
    EXPECT_STREQ((LPCTSTR)GetAppConfig().GetTopMenu(1)->GetName(), "");
    CTopMenu* pMenu = GetAppConfig().GetTopMenu(0);
    ASSERT_EQ(pMenu->GetChildCount(), 4);

    const CMenuNode* pOk = pMenu->GetChild(0);
    EXPECT_EQ(Text(pOk), "ok");
    EXPECT_EQ(Url(pOk), "page://a");
    // Starts at -1 so that the 0 read from Code='00' cannot be a leftover.
    int n = -1;
    EXPECT_TRUE(pOk->GetCode(n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(pOk->GetExtType(n));
    EXPECT_EQ(n, 2);
    CString str;
    EXPECT_TRUE(pOk->GetExtParam(str));
    EXPECT_STREQ((LPCTSTR)str, "p");

    // An empty Text attribute makes a separator, and its Url is dropped; a missing Text drops the
    // item.
    const CMenuNode* pSeparator = pMenu->GetChild(1);
    EXPECT_TRUE(pSeparator->IsSeparator());
    EXPECT_FALSE(pSeparator->GetUrl(str));

    // "1a" and "x" are not numbers, so Code and ExtType are absent, and ExtParam goes with
    // ExtType. A Desc that was not given reads as present but empty.
    const CMenuNode* pBad = pMenu->GetChild(2);
    EXPECT_EQ(Text(pBad), "bad code");
    EXPECT_FALSE(pBad->GetCode(n));
    EXPECT_FALSE(pBad->GetExtType(n));
    EXPECT_FALSE(pBad->GetExtParam(str));
    EXPECT_TRUE(pBad->GetDesc(str));
    EXPECT_STREQ((LPCTSTR)str, "");

    const CMenuNode* pPopup = pMenu->GetChild(3);
    EXPECT_TRUE(pPopup->IsPopup());
    EXPECT_EQ(Text(pPopup->GetChild(0)), "in");
}

// Nests 200 popups, more than the reader follows. The walk down the first children counts levels
// below the menu, and the last one is a popup, not the leaf, because the rest was cut off.
TEST_F(AppConfigTest, DeepPopupNestingIsReadToAFixedDepth)
{
    std::string body = "<TopMenu><Menu ID='0' name='deep'>";
    const int nLevels = 200;
    for (int i = 0; i < nLevels; ++i)
        body += "<PopupMenu Text='p'>";
    body += "<MenuItem Text='leaf' Url='page://leaf'/>";
    for (int i = 0; i < nLevels; ++i)
        body += "</PopupMenu>";
    body += "</Menu></TopMenu>";
    ASSERT_TRUE(WriteConfig(body));
    ASSERT_TRUE(GetAppConfig().Load());
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 1);
    int nDepth = 0;
    const CMenuNode* p = GetAppConfig().GetTopMenu(0);
    while (p->GetChildCount() > 0)
    {
        p = p->GetChild(0);
        ++nDepth;
    }
    EXPECT_EQ(nDepth, CAppConfig::MaxMenuDepth);
    EXPECT_EQ(Text(p), "p");
}

// Two of the entries are good. A list is the default "1,2,3", a comma and the ModeList text, so an
// empty ModeList leaves "1,2,3," with the comma at the end. Two ModeLists, no ModeList or no
// SymbolType get the entry refused.
TEST_F(AppConfigTest, TickModesFromSmallDocuments)
{
    ASSERT_TRUE(WriteConfig("<SymbolTickMode>"
                            "<TickMode SymbolType='1'><ModeList/></TickMode>"
                            "<TickMode SymbolType='2'><ModeList>4</ModeList><ModeList>5</ModeList></TickMode>"
                            "<TickMode SymbolType='3' SubType='-4'><ModeList>6</ModeList></TickMode>"
                            "<TickMode SubType='1'><ModeList>7</ModeList></TickMode>"
                            "<TickMode SymbolType='4'/>"
                            "<Other SymbolType='5'><ModeList>8</ModeList></Other>"
                            "</SymbolTickMode>"));
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_EQ(GetAppConfig().GetTickModeCount(), 2);
    CString strList;
    EXPECT_TRUE(GetAppConfig().GetTickModeList(1, 0, strList));
    EXPECT_STREQ((LPCTSTR)strList, "1,2,3,");
    EXPECT_FALSE(GetAppConfig().GetTickModeList(2, 0, strList));
    EXPECT_TRUE(GetAppConfig().GetTickModeList(3, 0, strList));  // a negative subtype counts as 0
    EXPECT_STREQ((LPCTSTR)strList, "1,2,3,6");
    EXPECT_FALSE(GetAppConfig().GetTickModeList(4, 0, strList));
    EXPECT_FALSE(GetAppConfig().GetTickModeList(5, 0, strList));
}

// The menus with ID 0 and 3 turn up in the test below; 9 and x are ignored. The root element is
// Root here, not Configuration.
BOOL UserMenu(CString& strXml)
{
    strXml = "<Root><TopMenu>"
             "<Menu ID='0' name='U0'><MenuItem Text='w' Url='[USER.WEB]/a.aspx'/></Menu>"
             "<Menu ID='3' name='U3'><MenuItem Text='p' Url='[USER.PAGE]\\x'/></Menu>"
             "<Menu ID='9' name='U9'/>"
             "<Menu ID='x' name='UX'/>"
             "</TopMenu></Root>";
    return TRUE;
}

// Returns TRUE with a text whose elements are not closed, so the failure comes from the parser and
// not from the reader.
BOOL BrokenUserMenu(CString& strXml)
{
    strXml = "<Root><TopMenu>";
    return TRUE;
}

// The address [USER.PAGE]\a has no scheme until the replacement table supplies one, so whether the
// item is kept shows if the table was there when the menu was read. The three top menus are the
// document's one and two user menus; the latter get ID 7 whatever ID their text gave.
TEST_F(AppConfigTest, UserMenusJoinWithIdSevenThroughTheReplacements)
{
    ASSERT_TRUE(WriteConfig("<TopMenu><Menu ID='0' name='A'><MenuItem Text='a' Url='[USER.PAGE]\\a'/></Menu></TopMenu>"
                            "<ReplaceMenu>"
                            "<Item Text='[USER.WEB]' Url='http://[OVK.HTMLSERVER]/OVKWeb'/>"
                            "<Item Text='[USER.PAGE]' Url='page://[OVK.RCFILE]'/>"
                            "<Item Text='only text'/>"
                            "</ReplaceMenu>"));
    CAppConfig::SetUserMenuReader(UserMenu);
    ASSERT_TRUE(GetAppConfig().Load());
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 3);
    // The configuration's own menus are read before the table is built the first time.
    EXPECT_EQ(GetAppConfig().GetTopMenu(0)->GetChildCount(), 0);
    EXPECT_EQ(GetAppConfig().GetReplacementCount(), 2);
    CTopMenu* pUser0 = GetAppConfig().GetTopMenu(1);
    CTopMenu* pUser3 = GetAppConfig().GetTopMenu(2);
    EXPECT_EQ(pUser0->GetID(), 7);
    EXPECT_EQ(pUser3->GetID(), 7);
    EXPECT_STREQ((LPCTSTR)pUser0->GetName(), "U0");
    EXPECT_EQ(Url(pUser0->GetChild(0)), "http://[OVK.HTMLSERVER]/OVKWeb/a.aspx");
    EXPECT_EQ(Url(pUser3->GetChild(0)), "page://[OVK.RCFILE]\\x");

    // Loaded again: the table now applies to the configuration's own menus too.
    ASSERT_TRUE(GetAppConfig().LoadMoreMaps());
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 3);
    EXPECT_EQ(Url(GetAppConfig().GetTopMenu(0)->GetChild(0)), "page://[OVK.RCFILE]\\a");

    // A user menu text that does not parse adds nothing.
    CAppConfig::SetUserMenuReader(BrokenUserMenu);
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_EQ(GetAppConfig().GetTopMenuCount(), 1);
}

TEST_F(AppConfigTest, PageTitlesWithoutPageParts)
{
    GetAppConfig().SetPageTitle("page://X?1", "T");
    // Storing an empty title has the same effect as storing none: Y is not found below.
    GetAppConfig().SetPageTitle("page://Y", "");
    GetAppConfig().SetPageTitle("", "E");
    struct Case
    {
        const char* address;
        BOOL ok;
    } cases[] = {
        {"page://X?1", TRUE},     {"page://X?1;PG,2", TRUE}, {"page://X?1;5", TRUE},
        {"page://X?1;5;PG,3", TRUE}, {"page://X?2", FALSE},  {"page://Y", FALSE},
        {"", FALSE},
    };
    for (const Case& c : cases)
    {
        CString strTitle = "kept";
        EXPECT_EQ(GetAppConfig().LookupPageTitle(c.address, strTitle), c.ok) << c.address;
        EXPECT_STREQ((LPCTSTR)strTitle, c.ok ? "T" : "kept") << c.address;
    }
    GetAppConfig().SetPageTitle("page://Z", "Z");
    CString strTitle;
    // Without the page part the "?" has nothing behind it, and the address still matches the one
    // stored without "?".
    EXPECT_TRUE(GetAppConfig().LookupPageTitle("page://Z?;PG,1", strTitle));
    EXPECT_STREQ((LPCTSTR)strTitle, "Z");
    EXPECT_FALSE(GetAppConfig().LookupPageTitle(NULL, strTitle));
}

// Codes 0 to 499 belong to the configuration, those from 500 up to the user. A user page is stored
// at 500 before the load to show that node n2 does not replace it. n3 is too large for an int and
// n4 is not digits alone, and the load still succeeds.
TEST_F(AppConfigTest, QuickPageCodesStayInsideTheSystemEntries)
{
    CQuickPageStore& numbers = GetQuickPageStore();
    numbers.SetUserPage(500, "page://user500");
    ASSERT_TRUE(WriteConfig("<HomeDoc HomeDocModule='module://5?1' Desc='Home' Code='5'/>"
                            "<Module><Map ID='1' Name='M' Col='2'>"
                            "<Node Name='n1' Url='page://n1' Code='7'/>"
                            "<Node Name='n2' Url='page://n2' Code='500'/>"
                            "<Node Name='n3' Url='page://n3' Code='123456789012'/>"
                            "<Node Name='n4' Url='page://n4' Code='-3'/>"
                            "</Map></Module>"));
    ASSERT_TRUE(GetAppConfig().Load());
    CString strAddress, strName;
    ASSERT_TRUE(numbers.Get(5, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "module://5?1");
    EXPECT_STREQ((LPCTSTR)strName, "Home");
    ASSERT_TRUE(numbers.Get(7, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "page://n1");
    ASSERT_TRUE(numbers.Get(500, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "page://user500");
    // The store outlives the test and TearDown does not touch it, so the user page is emptied by
    // hand.
    numbers.SetUserPage(500, "");

    // A home document whose Code is beyond the system entries.
    ASSERT_TRUE(WriteConfig("<HomeDoc HomeDocModule='module://5?2' Desc='H2' Code='600'/>"));
    // 600 is past the system entries, so the home document must leave this user page alone; code 5
    // has no page once the new document is loaded.
    numbers.SetUserPage(600, "page://user600");
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_FALSE(numbers.Get(5, strAddress, strName));  // emptied by the load
    ASSERT_TRUE(numbers.Get(600, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "page://user600");
    numbers.SetUserPage(600, "");
}

// The home document's and the catalogue's codes are defaults: the main frame's menu rebuild
// (which empties the menu numbers) keeps them, a menu entry with the same code comes first,
// and the next load of the configuration replaces them.
TEST_F(AppConfigTest, ConfiguredQuickPageCodesAreDefaultsThatOutliveAMenuRebuild)
{
    CQuickPageStore& numbers = GetQuickPageStore();
    ASSERT_TRUE(WriteConfig("<HomeDoc HomeDocModule='module://5?1' Desc='Home' Code='5'/>"
                            "<Module><Map ID='1' Name='M' Col='2'>"
                            "<Node Name='n1' Url='page://n1' Code='7'/>"
                            "</Map></Module>"));
    ASSERT_TRUE(GetAppConfig().Load());
    // HasPage looks at an entry's own address, so a default alone gives FALSE although Get finds
    // it.
    EXPECT_FALSE(numbers.HasPage(5)) << "no own address";
    numbers.ClearMenuPages();
    CString strAddress, strName;
    ASSERT_TRUE(numbers.Get(5, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "module://5?1");
    EXPECT_STREQ((LPCTSTR)strName, "Home");
    ASSERT_TRUE(numbers.Get(7, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "page://n1");

    numbers.SetMenuPage(7, "page://menu7", "Menu 7");
    ASSERT_TRUE(numbers.Get(7, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "page://menu7");
    numbers.ClearMenuPages();

    // No Code and no Module this time, so both defaults must be gone after the load.
    ASSERT_TRUE(WriteConfig("<HomeDoc HomeDocModule='module://5?2' Desc='H2'/>"));
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_FALSE(numbers.Get(5, strAddress, strName));
    EXPECT_FALSE(numbers.Get(7, strAddress, strName));
}

// A document that fails to parse must leave the menus and home document of the previous load in
// place, for Load and LoadMoreMaps alike.
TEST_F(AppConfigTest, FailedLoadKeepsWhatWasLoaded)
{
    ASSERT_TRUE(WriteConfig("<TopMenu><Menu ID='0' name='A'/></TopMenu><HomeDoc HomeDocModule='module://5?3'/>"));
    ASSERT_TRUE(GetAppConfig().Load());
    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", "<Configuration>"));  // does not parse; no resource
    EXPECT_FALSE(GetAppConfig().Load());
    EXPECT_FALSE(GetAppConfig().LoadMoreMaps());
    EXPECT_EQ(GetAppConfig().GetTopMenuCount(), 1);
    EXPECT_STREQ((LPCTSTR)GetAppConfig().GetHomeDoc(), "module://5?3");
    EXPECT_TRUE(m_folder.Exists("OVKTEST.XML.bad"));
}

// The favourites come from the User\Favorite folder during Load: notes.txt is filtered out by its
// extension, and a.ovl sorts before the page with the Chinese name. The news catalogue is rebuilt
// separately, once the categories are set.
TEST_F(AppConfigTest, FavouritesAndNewsCatalogues)
{
    CreateDirectoryA(m_folder.File("User").c_str(), NULL);
    CreateDirectoryA(m_folder.File("User\\Favorite").c_str(), NULL);
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\乙頁.ovp", "<Page/>"));
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\a.ovl", "<Link/>"));
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\notes.txt", "x"));
    ASSERT_TRUE(WriteConfig(""));
    ASSERT_TRUE(GetAppConfig().Load());
    CModuleCatalog* pFavorites = GetAppConfig().GetMenuSource(2001);
    ASSERT_EQ(pFavorites->GetRoot().GetChildCount(), 2);
    EXPECT_EQ(Text(pFavorites->GetRoot().GetChild(0)), "a");
    EXPECT_EQ(Text(pFavorites->GetRoot().GetChild(1)), "乙頁");
    std::string strFolder = m_folder.File("User\\Favorite");
    EXPECT_EQ(Url(pFavorites->GetRoot().GetChild(1)), "page://" + strFolder + "\\乙頁.ovp");

    CStringArray names, codes;
    names.Add("台股");
    codes.Add("TW");
    names.Add("國際");
    codes.Add("INT");
    // The categories must be stored before the rebuild, which copies them into nodes.
    CModuleCatalog::SetNewsCategories(names, codes);
    ASSERT_TRUE(GetAppConfig().RebuildMenuSource(5000, "x"));
    CModuleCatalog* pNews = GetAppConfig().GetMenuSource(5000);
    EXPECT_STREQ((LPCTSTR)pNews->GetTitle(), "即時新聞");
    ASSERT_EQ(pNews->GetRoot().GetChildCount(), 2);
    EXPECT_EQ(Url(pNews->GetRoot().GetChild(1)), "page://[OVK.RCFILE]\\即時新聞?INT;x");
    int nId = 0;
    EXPECT_TRUE(pNews->GetRoot().GetChild(1)->GetPropInt("ID", nId));
    EXPECT_EQ(nId, 5001);
    // The categories are static, so they are emptied for the tests that follow.
    CModuleCatalog::SetNewsCategories(CStringArray(), CStringArray());
}

// The limit is exclusive, so the range 2001 to 2004 holds three ids. Add starts looking one past
// the first id, which is why 2002 comes first and 2001 last.
TEST(MenuCommandTable, IdsFromAfterTheFirstThenWrapping)
{
    CMenuCommandTable table;
    table.SetRange(2001, 2004);
    EXPECT_EQ(table.Add("a", "page://a", "A"), 2002);
    EXPECT_EQ(table.Add("b", "page://b", "B"), 2003);
    EXPECT_EQ(table.Add("c", "page://c", "C"), 2001);  // wrapped to the first
    EXPECT_EQ(table.Add("d", "page://d", "D"), 0);     // full
    CString strCaption, strAddress, strDesc;
    ASSERT_TRUE(table.Lookup(2003, strCaption, strAddress, strDesc));
    EXPECT_STREQ((LPCTSTR)strCaption, "b");
    EXPECT_STREQ((LPCTSTR)strAddress, "page://b");
    EXPECT_STREQ((LPCTSTR)strDesc, "B");
    EXPECT_FALSE(table.Lookup(2004, strCaption, strAddress, strDesc));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Lookup(2003, strCaption, strAddress, strDesc));
    EXPECT_EQ(table.Add("e", "page://e", "E"), 2002);

    table.SetRange(20001, 25000);
    // From 20001 up to 24999 there are 4999 ids: 4998 calls take 20002 to 24999, the next one
    // wraps to 20001 and the one after finds none.
    for (int i = 0; i < 4998; ++i)
        ASSERT_EQ(table.Add("x", "y", "z"), 20002 + i);
    EXPECT_EQ(table.Add("x", "y", "z"), 20001);
    EXPECT_EQ(table.Add("x", "y", "z"), 0);
}

// Steps one node through its states: without text it is a separator, with a child and no address a
// popup, and with an address no popup any more. The child comes from new because the node takes
// ownership.
TEST(MenuNode, PropertiesAndChildren)
{
    CMenuNode node;
    CString str;
    int n = 0;
    EXPECT_FALSE(node.GetText(str));
    EXPECT_TRUE(node.IsSeparator());
    EXPECT_FALSE(node.IsPopup());
    node.SetText("t");
    node.SetCode(42);
    EXPECT_TRUE(node.GetCode(n));
    EXPECT_EQ(n, 42);
    // SetCode stores the number as text under the key Code, so the general getter sees it.
    EXPECT_TRUE(node.GetProp("Code", str));
    EXPECT_STREQ((LPCTSTR)str, "42");
    node.AddChild(new CMenuNode);
    EXPECT_TRUE(node.IsPopup());
    node.SetUrl("page://a");
    EXPECT_FALSE(node.IsPopup());
    EXPECT_EQ(node.GetChild(1), nullptr);
    node.DeleteChildren();
    EXPECT_EQ(node.GetChildCount(), 0);

    CTopMenu top;
    EXPECT_EQ(top.GetID(), -1);
    CTickModeEntry entry;
    EXPECT_EQ(entry.GetSymbolType(), -1);
    EXPECT_EQ(entry.GetSubType(), 0);
}

} // namespace
