// The main frame's menus built from a configuration fixture, the favourites folder, the id pools'
// descriptions, the kit's hooks (pane kinds, back/forward lists, the recent pages) and the
// recent pages recorded through the page document.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <ovSymbol.h>
#include <XTPCommandBars.h>

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "MainFrameRouting.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "QuickPageStore.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ovDoc.h"
#include "UserProfile.h"
#include "resource.h"

namespace {

// A frame whose news sources, symbol groups and trading mode are the test's.
class CMenuFrame : public CMainFrame
{
public:
    CMenuFrame() : CMainFrame(1, NULL) {}
    std::vector<std::pair<std::string, std::string>> m_sources;
    COVSymbolListMgr* m_pLists = nullptr;
    int m_nTradingMode = 0;
    void GetNewsSources(CStringArray& arrCodes, CStringArray& arrNames) override
    {
        arrCodes.RemoveAll();
        arrNames.RemoveAll();
        for (const auto& s : m_sources)
        {
            arrCodes.Add(s.first.c_str());
            arrNames.Add(s.second.c_str());
        }
    }
    COVSymbolListMgr* GetMenuSymbolListMgr() override { return m_pLists; }
    int GetTradingMode() const override { return m_nTradingMode; }
};

struct MenuItem
{
    std::string text;
    UINT id;          // 0 separator, -1 popup
};

std::vector<MenuItem> Items(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0; hMenu != NULL && i < ::GetMenuItemCount(hMenu); i++)
    {
        char sz[256] = "";
        ::GetMenuStringA(hMenu, i, sz, sizeof(sz), MF_BYPOSITION);
        const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        UINT nID = ::GetMenuItemID(hMenu, i);
        if (nState & MF_SEPARATOR)
            nID = 0;
        items.push_back({sz, nID});
    }
    return items;
}

// The address and description a command table holds for an id.
struct TableEntry
{
    bool bFound = false;
    CString strAddress;
    CString strDesc;
};

TableEntry Entry(const CMenuCommandTable& table, UINT nId)
{
    TableEntry entry;
    CString strCaption;
    entry.bFound = table.Lookup((WORD)nId, strCaption, entry.strAddress, entry.strDesc) != FALSE;
    return entry;
}

std::string Menu(const char* pszId, const char* pszBody)
{
    return std::string("<Menu ID='") + pszId + "' name='m" + pszId + "'>" + pszBody + "</Menu>";
}

class MainFrameMenusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDNO);
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        for (const char* psz : {"User", "User\\Recent", "User\\Favorite", "User\\Page"})
            ::CreateDirectoryA(m_folder.File(psz).c_str(), NULL);
        GetAppFolders().SetMainConfigName("menus.xml");
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ovSetMessageAnswer(0);
        GetAppFolders().SetMainConfigName("");
        GetAppFolders().SetRootPath(m_strOldRoot);
        GetAppConfig().Load();
        SetAppContext(m_pOldContext);
    }
    // The configuration fixture: the top menus given, loaded.
    void Config(const std::string& menus)
    {
        ASSERT_TRUE(m_folder.Write("menus.xml", "<?xml version='1.0' encoding='big5'?>\n<Config><TopMenu>" + menus +
                                                    "</TopMenu></Config>\n"));
        ASSERT_TRUE(GetAppConfig().Load());
    }
    void MakeFrame()
    {
        ASSERT_NE(nullptr, MakeFrameOf<CMenuFrame>());
        m_pFrame->MoveWindow(0, 0, 800, 600);
    }
    // A frame of a test class; null when it could not be made.
    template <class TFrame>
    TFrame* MakeFrameOf()
    {
        TFrame* pFrame = new TFrame;
        m_pFrame = pFrame;
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return nullptr;
        m_hFrame = pFrame->GetSafeHwnd();
        return pFrame;
    }

    CTestFolder m_folder{"ovkmenus"};
    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    CString m_strOldRoot;
    CMenuFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;
};

// More than nine top menus build nine; " [%02d]" only for system page numbers; popups and
// separators; an item without a link is left out; descriptions are the pool ids' texts.
TEST_F(MainFrameMenusTest, TopMenusFromTheConfiguration)
{
    std::string menus = Menu("0", "<MenuItem Text='走勢' Url='page://a.ovp' Desc='商品走勢' Code='12'/>"
                                  "<MenuItem Text='自選' Url='page://b.ovp' Code='500'/>"
                                  "<MenuItem Text=''/>"
                                  "<PopupMenu Text='A&amp;B'><MenuItem Text='內層' Url='page://c.ovp'/></PopupMenu>"
                                  "<PopupMenu Text='空'><MenuItem Text='x'/></PopupMenu>"
                                  "<MenuItem Text='R&amp;D' Url='page://d.ovp'/>");
    for (int i = 1; i < 11; i++)
        menus += Menu(std::to_string(i).c_str(), ("<MenuItem Text='項" + std::to_string(i) + "' Url='page://m.ovp'/>").c_str());
    Config(menus);
    ASSERT_EQ(11, GetAppConfig().GetTopMenuCount());
    MakeFrame();
    for (int i = 0; i < CMainFrame::TopMenuCount; i++)
        EXPECT_NE((HMENU)NULL, m_pFrame->GetTopMenu(i)) << i;
    EXPECT_EQ((HMENU)NULL, m_pFrame->GetTopMenu(9));
    EXPECT_EQ("項8", Items(m_pFrame->GetTopMenu(8)).at(0).text);

    const std::vector<MenuItem> items = Items(m_pFrame->GetTopMenu(0));
    ASSERT_EQ(5u, items.size());
    EXPECT_EQ("走勢 [12]", items[0].text);
    EXPECT_EQ((UINT)CMainFrame::MenuPoolFirst + 1, items[0].id);
    EXPECT_EQ("自選", items[1].text);
    EXPECT_EQ(0u, items[2].id);
    EXPECT_EQ("A&&B", items[3].text);
    EXPECT_EQ((UINT)-1, items[3].id);
    EXPECT_EQ("R&&D", items[4].text);
    // Code 12 went to the quick page table, its description is the item's status text.
    CString strAddress, strName;
    ASSERT_TRUE(GetQuickPageStore().Get(12, strAddress, strName));
    EXPECT_STREQ("page://a.ovp", (LPCTSTR)strAddress);
    EXPECT_STREQ("商品走勢", (LPCTSTR)strName);
    CString strMessage;
    m_pFrame->GetMessageString(items[0].id, strMessage);
    EXPECT_STREQ("商品走勢", (LPCTSTR)strMessage);
    m_pFrame->GetMessageString(items[1].id, strMessage);
    EXPECT_STREQ("", (LPCTSTR)strMessage);
    m_pFrame->GetMessageString(CMainFrame::MenuPoolLast, strMessage);   // no entry
    EXPECT_STREQ("", (LPCTSTR)strMessage);

    // A pool item opens its link in the active page window.
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    m_pFrame->SendMessage(WM_COMMAND, items[0].id);
    // (no page file there: the open reports its error with the link)
    ASSERT_GE(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(ovGetMessageCount() - 1, &rec));
    EXPECT_GE(rec.strText.Find("a.ovp"), 0) << (LPCTSTR)rec.strText;
}

// A symbol group's entries become items (an entry without a name adds nothing); one news source
// gives an item and a separator, several a popup that begins with 全部新聞.
TEST_F(MainFrameMenusTest, SymbolGroupsAndNewsSources)
{
    CTestFolder lists("ovkmenulists");
    ASSERT_TRUE(lists.Write("SymbolList.ini", "[Group1]\n0=電子;半導體;2330.TW,9999.TW,2303.TW\n"));
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(lists.Path().c_str(), 0));
    // The table names its symbols by their IDs; 9999.TW is not listed and has no name.
    ASSERT_TRUE(mgr.m_pSymbolTable->AddSymbols(1, "2330.TW        2303.TW        ", 2));
    Config(Menu("0", "<MenuItem Text='群組' Url='page://g?%d,%s,%s' ExtType='1' ExtParam='電子,半導體'/>"
                     "<MenuItem Text='新聞' Url='news://%s' ExtType='2'/>"));
    for (int nSources : {1, 2})
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = new CMenuFrame;
        m_pFrame->m_pLists = &mgr;
        m_pFrame->m_sources = {{"CNA", "中央社"}};
        if (nSources == 2)
            m_pFrame->m_sources.push_back({"MON", "財訊"});
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = m_pFrame->GetSafeHwnd();
        const std::vector<MenuItem> items = Items(m_pFrame->GetTopMenu(0));
        ASSERT_EQ(4u, items.size()) << nSources;
        EXPECT_EQ("2330.TW", items[0].text);
        EXPECT_EQ("2303.TW", items[1].text);
        TableEntry entry = Entry(m_pFrame->GetMenuPool(), items[0].id);
        ASSERT_TRUE(entry.bFound);
        EXPECT_STREQ("page://g?2,電子,半導體,2330.TW", (LPCTSTR)entry.strAddress);
        EXPECT_STREQ("半導體 - 2330.TW", (LPCTSTR)entry.strDesc);
        EXPECT_TRUE(m_pFrame->IsExpandedGroup(1, "電子,半導體"));
        EXPECT_EQ(0u, items[3].id);
        if (nSources == 1)
        {
            EXPECT_EQ("全部新聞", items[2].text);
            entry = Entry(m_pFrame->GetMenuPool(), items[2].id);
            ASSERT_TRUE(entry.bFound);
            EXPECT_STREQ("news://ALL", (LPCTSTR)entry.strAddress);
            EXPECT_STREQ("即時新聞 - 全部新聞", (LPCTSTR)entry.strDesc);
        }
        else
        {
            EXPECT_EQ("即時新聞", items[2].text);
            const std::vector<MenuItem> news = Items(::GetSubMenu(m_pFrame->GetTopMenu(0), 2));
            ASSERT_EQ(3u, news.size());
            EXPECT_EQ("全部新聞", news[0].text);
            EXPECT_EQ("中央社", news[1].text);
            EXPECT_EQ("財訊", news[2].text);
            EXPECT_STREQ("news://MON", (LPCTSTR)Entry(m_pFrame->GetMenuPool(), news[2].id).strAddress);
        }
    }
}

// The favourites folder as a menu: sub-folders first (when they hold something), then the link
// files; a change of the folder makes the next showing rebuild it.
TEST_F(MainFrameMenusTest, FavouritesFromTheFolderRebuiltAfterAChange)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    ::CreateDirectoryA(m_folder.File("User\\Favorite\\財經").c_str(), NULL);
    ::CreateDirectoryA(m_folder.File("User\\Favorite\\空").c_str(), NULL);
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\財經\\台股.ovl", "<Link/>"));
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\R&D.ovl", "<Link/>"));
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\note.txt", "x"));
    MakeFrame();
    ASSERT_TRUE(m_pFrame->GetFavouritesWatcher().IsRunning());

    // The favourites popup (it holds 6430) becomes menu 12, a separator and the favourites.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(m_pFrame->GetCommandBars());
    auto show = [&]() {
        pPopup->GetControls()->RemoveAll();
        pPopup->GetControls()->Add(xtpControlButton, 6430, "加入我的最愛(&A)...");
        m_pFrame->InitCommandsPopup(pPopup, -1);
        std::vector<std::string> texts;
        for (int i = 0; i < pPopup->GetControls()->GetCount(); i++)
            texts.push_back((LPCTSTR)pPopup->GetControls()->GetAt(i)->GetCaption());
        return texts;
    };
    std::vector<std::string> expected = {"檢視我的最愛", "加入我的最愛(&A)...", "組織我的最愛(&O)...", "財經", "R&&D"};
    EXPECT_EQ(expected, show());
    EXPECT_TRUE(m_pFrame->IsFavouritesBuilt());
    EXPECT_EQ(2, m_pFrame->GetFavouritesPool().GetCount());
    const CXTPControl* pLink = pPopup->GetControls()->GetAt(4);
    const TableEntry entry = Entry(m_pFrame->GetFavouritesPool(), (UINT)pLink->GetID());
    ASSERT_TRUE(entry.bFound);
    EXPECT_STREQ(m_folder.File("User\\Favorite\\R&D.ovl").c_str(), (LPCTSTR)entry.strAddress);

    // A new folder with a link file while the frame runs: the next showing lists it.
    ::CreateDirectoryA(m_folder.File("User\\Favorite\\新").c_str(), NULL);
    ASSERT_TRUE(m_folder.Write("User\\Favorite\\新\\x.ovl", "<Link/>"));
    bool bRebuilt = false;
    for (int i = 0; i < 100 && !bRebuilt; i++)
    {
        ::Sleep(50);
        PumpMessages();
        const std::vector<std::string> texts = show();
        bRebuilt = std::find(texts.begin(), texts.end(), "新") != texts.end();
    }
    EXPECT_TRUE(bRebuilt);
    EXPECT_EQ(3, m_pFrame->GetFavouritesPool().GetCount());
    delete pPopup;
}

// Pane kinds 1-14 (kind 14 only in trading modes 1 and 2) from 6150's create-control hook.
TEST_F(MainFrameMenusTest, PaneKindsListKind14OnlyWhileTrading)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    MakeFrame();
    CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(m_pFrame->GetCommandBars());
    for (int nMode : {0, 1, 2, 3})
    {
        m_pFrame->m_nTradingMode = nMode;
        XTP_COMMANDBARS_CREATECONTROL cs = {};
        cs.nID = 6150;
        cs.strCaption = "欄框內容";
        cs.pCommandBar = pBar;
        ASSERT_TRUE(m_pFrame->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)&cs));
        ASSERT_NE(nullptr, cs.pControl);
        const std::vector<MenuItem> items = Items(cs.pControl->GetPopupMenu());
        const bool bTrading = nMode == 1 || nMode == 2;
        ASSERT_EQ(bTrading ? 14u : 13u, items.size()) << nMode;
        EXPECT_EQ(6151u, items.front().id);
        EXPECT_EQ(bTrading ? 6164u : 6163u, items.back().id);
        delete cs.pControl;
    }
    // Items 6450-6458 in a menu open the configured top menus.
    XTP_COMMANDBARS_CREATECONTROL cs = {};
    cs.nID = 6450;
    cs.strCaption = "m0";
    cs.pCommandBar = pBar;
    ASSERT_TRUE(m_pFrame->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)&cs));
    EXPECT_EQ(m_pFrame->GetTopMenu(0), cs.pControl->GetPopupMenu());
    EXPECT_EQ(xtpControlPopup, cs.pControl->GetType());
    delete cs.pControl;
    delete pBar;
}

// Back and forward popups list at most 49 and 48 entries from 6301 and 6351, newest back first.
TEST_F(MainFrameMenusTest, BackAndForwardLists)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    MakeFrame();
    CovDoc* pDoc = m_pFrame->OpenInChild(NULL, 0, 0);
    ASSERT_NE(nullptr, pDoc);
    m_pFrame->ActivateChildFrame(0, FALSE, FALSE);
    CPageHistory& history = pDoc->GetHistory();
    history.Init(pDoc, 120, 50);
    for (int i = 0; i < 60; i++)
    {
        CPageLink link;
        ASSERT_TRUE(link.Parse(("page://p" + std::to_string(i) + ".ovp").c_str()));
        history.Push(link, i == 50 ? CString("") : CString(("頁&" + std::to_string(i)).c_str()));
    }
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(m_pFrame->GetCommandBars());
    m_pFrame->InitCommandsPopup(pPopup, 6201);
    CPtrArray back;
    const int nBack = history.GetBackList(back);
    ASSERT_EQ(std::min(nBack, 49), pPopup->GetControls()->GetCount());
    EXPECT_EQ(6301, pPopup->GetControls()->GetAt(0)->GetID());
    EXPECT_STREQ("頁&&58", (LPCTSTR)pPopup->GetControls()->GetAt(0)->GetCaption());
    // An entry without a title shows its link.
    EXPECT_STREQ("page://p50.ovp", (LPCTSTR)pPopup->GetControls()->GetAt(8)->GetCaption());
    EXPECT_EQ(6309, pPopup->GetControls()->GetAt(8)->GetID());
    // Nothing lies ahead of the newest entry.
    CPtrArray forward;
    EXPECT_EQ(0, history.GetForwardList(forward));
    m_pFrame->InitCommandsPopup(pPopup, 6202);
    EXPECT_EQ(0, pPopup->GetControls()->GetCount());
    delete pPopup;
}

// The pane frame's column tool (7102) opens menu 9660: "1欄" to "5欄", commands 9661 to 9665.
TEST_F(MainFrameMenusTest, ColumnToolListsOneToFiveColumns)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    MakeFrame();
    std::unique_ptr<CXTPPopupBar> pPopup(CXTPPopupBar::CreatePopupBar(m_pFrame->GetCommandBars()));
    pPopup->GetControls()->Add(xtpControlButton, 1, "old");
    m_pFrame->InitCommandsPopup(pPopup.get(), 7102);
    CXTPControls* pControls = pPopup->GetControls();
    ASSERT_EQ(5, pControls->GetCount());
    const char* texts[] = {"1欄", "2欄", "3欄", "4欄", "5欄"};
    for (int i = 0; i < 5; i++)
    {
        EXPECT_EQ(9661 + i, pControls->GetAt(i)->GetID());
        EXPECT_STREQ(texts[i], (LPCTSTR)pControls->GetAt(i)->GetCaption());
    }
}

} // namespace

namespace {
// The top-menu controls of toolbar 6996 (5031-5037) and the menus they keep.
std::vector<HMENU> SystemPageButtonMenus(CMainFrame* pFrame)
{
    std::vector<HMENU> menus;
    CXTPToolBar* pBar = pFrame->GetCommandBars() != nullptr ? pFrame->GetCommandBars()->GetToolBar(6996) : nullptr;
    for (int nId = 5031; pBar != nullptr && nId <= 5037; nId++)
    {
        CXTPControl* pControl = pBar->GetControls()->FindControl(nId);
        menus.push_back(pControl != nullptr ? pControl->GetPopupMenu() : (HMENU)INVALID_HANDLE_VALUE);
    }
    return menus;
}
}

// Rebuilding the menus gives the toolbar's top-menu buttons the new menus (the old ones are gone).
TEST_F(MainFrameMenusTest, RebuildingTheMenusReattachesTheToolbarsTopMenus)
{
    Config(Menu("0", "<MenuItem Text='舊' Url='page://a.ovp'/>") + Menu("1", "<MenuItem Text='一' Url='page://b.ovp'/>"));
    MakeFrame();
    std::vector<HMENU> before = SystemPageButtonMenus(m_pFrame);
    ASSERT_EQ(7u, before.size());
    EXPECT_EQ(m_pFrame->GetTopMenu(0), before[0]);
    EXPECT_EQ(m_pFrame->GetTopMenu(1), before[1]);
    EXPECT_EQ((HMENU)NULL, before[2]);

    Config(Menu("0", "<MenuItem Text='新' Url='page://c.ovp'/>") + Menu("1", "<MenuItem Text='一' Url='page://b.ovp'/>") +
           Menu("2", "<MenuItem Text='二' Url='page://d.ovp'/>"));
    m_pFrame->RebuildMenus();
    std::vector<HMENU> after = SystemPageButtonMenus(m_pFrame);
    ASSERT_EQ(7u, after.size());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(m_pFrame->GetTopMenu(i), after[i]) << i;
        EXPECT_TRUE(::IsMenu(after[i])) << i;
    }
    EXPECT_EQ("新", Items(after[0]).at(0).text);
    EXPECT_EQ("二", Items(after[2]).at(0).text);
    EXPECT_EQ((HMENU)NULL, after[3]);
}

// A rebuild the market-data service asks for (configuration reloaded, 12 and 16) leaves no bar
// item holding a destroyed menu.
TEST_F(MainFrameMenusTest, AConfigurationReloadLeavesNoBarItemWithADestroyedMenu)
{
    Config(Menu("0", "<MenuItem Text='舊' Url='page://a.ovp'/>") + Menu("1", "<MenuItem Text='一' Url='page://b.ovp'/>"));
    MakeFrame();
    const BYTE record[16] = {};
    for (WPARAM nEvent : {12, 16})
    {
        SCOPED_TRACE(nEvent);
        const std::vector<HMENU> before = SystemPageButtonMenus(m_pFrame);
        m_pFrame->SendMessage(KN_NOTIFY_MESSAGE, nEvent, (LPARAM)record);
        const std::vector<HMENU> after = SystemPageButtonMenus(m_pFrame);
        ASSERT_EQ(7u, after.size());
        for (int i = 0; i < 2; i++)
        {
            EXPECT_EQ(m_pFrame->GetTopMenu(i), after[i]) << i;
            EXPECT_TRUE(::IsMenu(after[i])) << i;
            EXPECT_FALSE(::IsMenu(before[i])) << i;   // the old menus are gone
        }
    }
}

// The login service's types 18 and 19 and the market data's codes 12, 16 and 14 build the top
// menus again from what the configuration and the symbol groups hold now; each build hands out
// the pool's ids from the first again.
TEST_F(MainFrameMenusTest, NotificationsBuildTheMenusFromWhatTheConfigurationHoldsNow)
{
    CTestFolder lists("ovkmenunotify");
    ASSERT_TRUE(lists.Write("SymbolList.ini", "[Group1]\n0=電子;半導體;2330.TW\n"));
    COVSymbolListMgr mgr;
    ASSERT_TRUE(mgr.Init(lists.Path().c_str(), 0));
    ASSERT_TRUE(mgr.m_pSymbolTable->AddSymbols(1, "2330.TW        2303.TW        ", 2));
    auto write = [&](const char* pszFirst) {
        const std::string items = std::string("<MenuItem Text='") + pszFirst + "' Url='page://a.ovp'/>" +
                                  "<MenuItem Text='群組' Url='page://g?%d,%s,%s' ExtType='1' ExtParam='電子,半導體'/>";
        return m_folder.Write("menus.xml", "<?xml version='1.0' encoding='big5'?>\n<Config><TopMenu>" +
                                               Menu("0", items.c_str()) + "</TopMenu></Config>\n");
    };
    auto texts = [&]() {
        std::vector<std::string> out;
        for (const MenuItem& item : Items(m_pFrame->GetTopMenu(0)))
            out.push_back(item.text);
        return out;
    };
    auto login = [&](int nType, const char* pszParam) {
        std::vector<BYTE> rec(CMainFrame::LoginNotifySize, 0);
        memcpy(&rec[CMainFrame::LoginNotifyTypeOffset], &nType, 4);
        strcpy((char*)&rec[CMainFrame::LoginNotifyTextOffset], pszParam);
        m_pFrame->SendMessage(WM_OVK_LOGINNOTIFY, LOGIN_NOTIFY_APP, (LPARAM)rec.data());
    };
    auto market = [&](WPARAM nCode, short nKind, const char* pszGroup) {
        BYTE rec[80] = {};
        memcpy(rec, &nKind, 2);
        strcpy((char*)rec + 2, pszGroup);
        m_pFrame->SendMessage(KN_NOTIFY_MESSAGE, nCode, (LPARAM)rec);
    };
    typedef std::vector<std::string> Texts;
    ASSERT_TRUE(write("甲"));
    ASSERT_TRUE(GetAppConfig().Load());
    m_pFrame = new CMenuFrame;
    m_pFrame->m_pLists = &mgr;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    m_hFrame = m_pFrame->GetSafeHwnd();
    EXPECT_EQ((Texts{"甲", "2330.TW"}), texts());

    // 18 reads the whole configuration again.
    ASSERT_TRUE(write("乙乙"));
    login(18, "0");
    EXPECT_EQ((Texts{"乙乙", "2330.TW"}), texts());
    // 19 builds from the configuration the program holds, and only with a parameter.
    ASSERT_TRUE(write("丙丙丙"));
    ASSERT_TRUE(GetAppConfig().Load());
    login(19, "");
    EXPECT_EQ((Texts{"乙乙", "2330.TW"}), texts());
    login(19, "x");
    EXPECT_EQ((Texts{"丙丙丙", "2330.TW"}), texts());
    // 12 and 16 read the configuration's menus again.
    ASSERT_TRUE(write("丁丁丁丁"));
    market(12, 0, "");
    EXPECT_EQ((Texts{"丁丁丁丁", "2330.TW"}), texts());
    ASSERT_TRUE(write("戊"));
    market(16, 0, "");
    EXPECT_EQ((Texts{"戊", "2330.TW"}), texts());

    // 14 of the group a menu shows builds it with the group's new entries; another group, another
    // list kind or code 13 (no group) does not.
    ASSERT_TRUE(lists.Write("SymbolList.ini", "[Group1]\n0=電子;半導體;2330.TW,2303.TW\n"));
    mgr.UpdateGroup(1, "");
    market(14, 1, "電子,面板");
    market(14, 3, "電子,半導體");
    market(13, 1, "電子,半導體");
    EXPECT_EQ((Texts{"戊", "2330.TW"}), texts());
    market(14, 1, "電子,半導體");
    EXPECT_EQ((Texts{"戊", "2330.TW", "2303.TW"}), texts());
    EXPECT_TRUE(m_pFrame->IsExpandedGroup(1, "電子,半導體"));

    // After all these builds the first item still has the table's first id handed out (first + 1).
    EXPECT_EQ((UINT)CMainFrame::MenuPoolFirst + 1, Items(m_pFrame->GetTopMenu(0)).at(0).id);
    const TableEntry entry = Entry(m_pFrame->GetMenuPool(), Items(m_pFrame->GetTopMenu(0)).at(2).id);
    ASSERT_TRUE(entry.bFound);
    EXPECT_STREQ("page://g?2,電子,半導體,2303.TW", (LPCTSTR)entry.strAddress);
}

// The frame's three command tables hand out first + 1 first, stop below the limit and give
// the first id only once the search has wrapped.
TEST_F(MainFrameMenusTest, CommandTablesNumberFromAfterTheFirstBelowTheLimit)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    MakeFrame();
    struct Case
    {
        CMenuCommandTable* pTable;
        UINT nFirst;
        UINT nLimit;
    } cases[] = {
        {&m_pFrame->GetMenuPool(), 2001, 3500},
        {&m_pFrame->GetSymbolMenuPool(), 3501, 4000},
        {&m_pFrame->GetFavouritesPool(), 20001, 25000},
    };
    for (const Case& c : cases)
    {
        c.pTable->Clear();
        EXPECT_FALSE(c.pTable->InRange(c.nFirst - 1)) << c.nFirst;
        EXPECT_TRUE(c.pTable->InRange(c.nFirst)) << c.nFirst;
        EXPECT_FALSE(c.pTable->InRange(c.nLimit)) << c.nFirst;
        EXPECT_EQ(c.nFirst + 1, (UINT)c.pTable->Add("x", "page://x.ovp", "")) << c.nFirst;
        UINT nLast = 0;
        for (UINT n = c.nFirst + 2; n < c.nLimit; n++)
            nLast = c.pTable->Add("x", "page://x.ovp", "");
        EXPECT_EQ(c.nLimit - 1, nLast) << c.nFirst;
        EXPECT_EQ(c.nFirst, (UINT)c.pTable->Add("x", "page://x.ovp", "")) << c.nFirst;
        EXPECT_EQ(0u, (UINT)c.pTable->Add("x", "page://x.ovp", "")) << c.nFirst;
        c.pTable->Clear();
    }
}

namespace {
// A menu frame that records what it opens and answers the active page's symbol.
class CUrlMenuFrame : public CMenuFrame
{
public:
    std::vector<std::string> m_opened;
    CString m_strActive;
    BOOL OpenUrl(LPCTSTR pszAddress, int) override
    {
        m_opened.push_back(pszAddress);
        return TRUE;
    }

protected:
    BOOL QueryActiveSymbol(CString& strSymbol, CString& strList) override
    {
        strSymbol = m_strActive;
        strList.Empty();
        return !m_strActive.IsEmpty();
    }
};
}

// Menu-bar items 6450-6458 carry the configured top menus; the user menus 7 and 8 (6457, 6458 at
// positions 10 and 11) take their configured names or leave the bar, and the shipped strings
// leave the trade menu 6599 out.
TEST_F(MainFrameMenusTest, TheMenuBarNamesTheUserMenusOrLeavesThemOut)
{
    struct Case
    {
        int menus;
        std::vector<std::string> users;
    };
    const Case cases[] = {{9, {"m7", "m8"}}, {8, {"m7"}}, {7, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.menus);
        std::string menus;
        for (int i = 0; i < c.menus; i++)
            menus += Menu(std::to_string(i).c_str(), "<MenuItem Text='項' Url='page://m.ovp'/>");
        Config(menus);
        MakeFrame();
        CXTPMenuBar* pMenuBar = m_pFrame->GetCommandBars()->GetMenuBar();
        ASSERT_NE(nullptr, pMenuBar);
        std::vector<std::string> tops;
        for (int i = 0; i < pMenuBar->GetControls()->GetCount(); i++)
            tops.push_back((LPCTSTR)pMenuBar->GetControls()->GetAt(i)->GetCaption());
        std::vector<std::string> expected = {"檔案(&F)", "檢視(&V)", "系統(&S)", "大盤", "報價", "個股", "產業", "選股", "技術分析", "資訊"};
        expected.insert(expected.end(), c.users.begin(), c.users.end());
        // the trading window's system and trade popups (shown there only)
        expected.insert(expected.end(), {"系統(&S)", "交易", "交易查詢", "帳務", "憑證"});
        expected.push_back("說明(&H)");   // no report menu while logged out
        EXPECT_EQ(expected, tops);
        for (int i = 0; i < (int)c.users.size(); i++)
        {
            CXTPControl* pUser = pMenuBar->GetControls()->GetAt(10 + i);
            EXPECT_EQ(6457 + i, pUser->GetID());
            EXPECT_EQ(xtpControlPopup, pUser->GetType());
            EXPECT_EQ(m_pFrame->GetTopMenu(7 + i), pUser->GetPopupMenu());
            EXPECT_TRUE(::IsMenu(pUser->GetPopupMenu()));
        }
        CXTPControl* pFirst = pMenuBar->GetControls()->FindControl(6450);
        ASSERT_NE(nullptr, pFirst);
        EXPECT_EQ(m_pFrame->GetTopMenu(0), pFirst->GetPopupMenu());
        EXPECT_EQ(nullptr, pMenuBar->GetControls()->FindControl(6599));
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
}

namespace {
// A menu frame whose login connection state is the test's.
class CStateMenuFrame : public CMenuFrame
{
public:
    int m_nState = 0;

protected:
    BOOL QueryLoginConnState(int& nState) override
    {
        nState = m_nState;
        return TRUE;
    }
};
}

// "回報(&R)" stays on the menu bar while logging in, and once logged in only with a trading
// mode; it is rebuilt so when the login service's state changes.
TEST_F(MainFrameMenusTest, TheReportMenuFollowsTheConnectionAndTheTradingMode)
{
    Config(Menu("0", "<MenuItem Text='項' Url='page://m.ovp'/>"));
    struct Case
    {
        int state;
        int mode;
        bool kept;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {2, 0, false}, {3, 0, false},
                          {2, 1, true}, {3, 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.mode));
        CStateMenuFrame* pFrame = new CStateMenuFrame;
        pFrame->m_nState = c.state;
        pFrame->m_nTradingMode = c.mode;
        m_pFrame = pFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = pFrame->GetSafeHwnd();
        CXTPMenuBar* pMenuBar = pFrame->GetCommandBars()->GetMenuBar();
        auto hasReport = [&]() {
            for (int i = 0; i < pMenuBar->GetControls()->GetCount(); i++)
                if (pMenuBar->GetControls()->GetAt(i)->GetCaption() == "回報(&R)")
                    return true;
            return false;
        };
        EXPECT_EQ(c.kept, hasReport());
        // The state turns: the bar built again follows it.
        pFrame->m_nState = c.kept ? 0 : 1;
        EXPECT_TRUE(pFrame->BuildMenuBar());
        EXPECT_EQ(!c.kept, hasReport());
        pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
}

// 6599 "交易選單(&T)" opens the trading manager's web-trading address; without a trade service
// nothing opens.
TEST_F(MainFrameMenusTest, TheTradeMenuCommandOpensTheWebTradingPages)
{
    Config(Menu("0", "<MenuItem Text='一' Url='page://a.ovp'/>"));
    ASSERT_NE(nullptr, MakeFrameOf<CUrlMenuFrame>());
    CUrlMenuFrame* pFrame = static_cast<CUrlMenuFrame*>(m_pFrame);
    CMgrKR* pTrading = GetMgrKR();
    ASSERT_NE(nullptr, pTrading);
    pFrame->SendMessage(WM_COMMAND, 6599);
    EXPECT_TRUE(pFrame->m_opened.empty());

    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    pTS->SetConfigValue("WebLoginPath", "<WebLoginPath>https://web.example.tw/t?</WebLoginPath>");
    BYTE account[KR_ACCOUNT_RECORD] = {0};
    strcpy((char*)&account[KR_ACCOUNT_SESSION_AT], "G9");
    pTS->AddAccountRecord(account);
    ASSERT_EQ(0, pTrading->AddTradeService("TS01", pTS));
    CTradeAccountSettings& trade = GetUserProfile()->TradeAccount();
    const CTradeAccountSettings oldTrade = trade;
    trade.nMethod = KR_KIND_OTHER;
    trade.strGenID = "A1";
    pFrame->SendMessage(WM_COMMAND, 6599);
    trade = oldTrade;
    pTrading->RemoveAllTradeServices();
    pTS->Release();
    ASSERT_EQ(1u, pFrame->m_opened.size());
    EXPECT_EQ("ohttps/torvex://web.example.tw/t?idno=A1&guid=G9", pFrame->m_opened[0]);
}

// Menu and symbol-menu links have their macros expanded before they open: the configured menus
// with no symbol and then the active page's symbol added, the symbol menu with its symbol.
TEST_F(MainFrameMenusTest, PoolLinksOpenWithTheirMacrosExpanded)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    CUrlMenuFrame* pFrame = MakeFrameOf<CUrlMenuFrame>();
    ASSERT_NE(nullptr, pFrame);
    const std::string root = (LPCTSTR)GetAppFolders().GetRoot();

    const UINT nPage = pFrame->GetMenuPool().Add("x", "page://[OVK.INSTALLFOLDER]\\x.ovp", "");
    const UINT nSymbol = pFrame->GetMenuPool().Add("s", "page://s.ovp?[OVK.SYMBOL]", "");
    const UINT nEmpty = pFrame->GetMenuPool().Add("e", "[OVK.HTMLSERVER]", "");
    pFrame->SendMessage(WM_COMMAND, nPage, 0);
    pFrame->SendMessage(WM_COMMAND, nSymbol, 0);   // no symbol for menu links
    pFrame->SendMessage(WM_COMMAND, nEmpty, 0);    // expands to nothing: nothing opens
    pFrame->m_strActive = "2330.TW";
    pFrame->SendMessage(WM_COMMAND, nPage, 0);
    ASSERT_EQ(3u, pFrame->m_opened.size());
    EXPECT_EQ("page://" + root + "\\x.ovp", pFrame->m_opened[0]);
    EXPECT_EQ("page://s.ovp?", pFrame->m_opened[1]);
    EXPECT_EQ("page://" + root + "\\x.ovp?;PG,2330.TW", pFrame->m_opened[2]);

    // the symbol menu: 3501 re-posts as 4001, which fills in the context symbol
    pFrame->m_opened.clear();
    const UINT nMenuItem = pFrame->GetSymbolMenuPool().Add("t", "page://t.ovp?sym=[OVK.SYMBOL]", "");
    pFrame->SetContextSymbol("2317.TW");
    pFrame->SendMessage(WM_COMMAND, nMenuItem + 500, 0);
    ASSERT_EQ(1u, pFrame->m_opened.size());
    EXPECT_EQ("page://t.ovp?sym=2317.TW", pFrame->m_opened[0]);
}

namespace {
// A menu frame whose active cell has the mode given.
class CModeMenuFrame : public CMenuFrame
{
public:
    int m_nMode = -1;
    int GetActivePaneMode() override { return m_nMode; }
};
}

// The frequency tool 7101 lists the bid/ask pane's two frequencies (mode 7), the K-line chart's
// thirteen (mode 10) and nothing for other modes.
TEST_F(MainFrameMenusTest, FrequencyToolListsTheActiveCellsFrequencies)
{
    Config(Menu("0", "<MenuItem Text='a' Url='page://a.ovp'/>"));
    CModeMenuFrame* pFrame = MakeFrameOf<CModeMenuFrame>();
    ASSERT_NE(nullptr, pFrame);
    struct Case
    {
        int nMode;
        std::vector<int> ids;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {7, {8512, 8513}, {"一分鐘", "五分鐘"}},
        {10, {8602, 8603, 8604, 8605, 8606, 8607, 8608, 8609, 8610, 8611, 8612, 8613, 8614},
         {"Tick", "1分鐘", "5分鐘", "10分鐘", "15分鐘", "30分鐘", "60分鐘", "日線圖", "週線圖", "月線圖", "還原日線圖",
          "還原週線圖", "還原月線圖"}},
        {3, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases)
    {
        pFrame->m_nMode = c.nMode;
        std::unique_ptr<CXTPPopupBar> pPopup(CXTPPopupBar::CreatePopupBar(pFrame->GetCommandBars()));
        pPopup->GetControls()->Add(xtpControlButton, 1, "old");
        pFrame->InitCommandsPopup(pPopup.get(), 7101);
        CXTPControls* pControls = pPopup->GetControls();
        ASSERT_EQ((int)c.ids.size(), pControls->GetCount()) << c.nMode;
        for (int i = 0; i < pControls->GetCount(); i++)
        {
            EXPECT_EQ(c.ids[(size_t)i], pControls->GetAt(i)->GetID()) << c.nMode;
            EXPECT_EQ(c.texts[(size_t)i], (LPCTSTR)pControls->GetAt(i)->GetCaption()) << c.nMode;
        }
    }
}

namespace {
// A menu frame that records the popups shown and closes each with Esc.
class CPopupMenuFrame : public CMenuFrame
{
public:
    std::vector<std::vector<UINT>> m_menus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP)
        {
            std::vector<UINT> ids;
            for (int i = 0; i < ::GetMenuItemCount((HMENU)wParam); i++)
                ids.push_back(::GetMenuItemID((HMENU)wParam, i));
            m_menus.push_back(ids);
        }
        else if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        {
            ::PostMessage((HWND)lParam, WM_KEYDOWN, VK_ESCAPE, 0);
            ::PostMessage((HWND)lParam, WM_KEYUP, VK_ESCAPE, 0xC0000000);
        }
        return CMenuFrame::WindowProc(message, wParam, lParam);
    }
};
}

// Back and forward are split buttons with an arrow part; the face of a system-page button opens
// its top menu as its arrow does.
TEST_F(MainFrameMenusTest, SplitButtonsOnTheToolbars)
{
    Config(Menu("0", "<MenuItem Text='走勢' Url='page://a.ovp'/><MenuItem Text='技術' Url='page://b.ovp'/>"));
    CPopupMenuFrame* pFrame = MakeFrameOf<CPopupMenuFrame>();
    ASSERT_NE(nullptr, pFrame);
    pFrame->MoveWindow(0, 0, 1200, 600);
    CXTPCommandBars* pBars = pFrame->GetCommandBars();
    ASSERT_NE(nullptr, pBars);
    CXTPToolBar* pGeneral = pBars->GetToolBar(6993);
    CXTPToolBar* pPages = pBars->GetToolBar(6996);
    ASSERT_TRUE(pGeneral != nullptr && pPages != nullptr);
    for (int nId : {6201, 6202})
    {
        CXTPControl* pControl = pGeneral->GetControls()->FindControl(nId);
        ASSERT_NE(nullptr, pControl) << nId;
        EXPECT_EQ(xtpControlSplitButtonPopup, pControl->GetType()) << nId;
        EXPECT_EQ((int)CXTPCommandBar::SplitArrowWidth, pGeneral->GetSplitArrowRect(pControl).Width()) << nId;
    }
    // no page open: back's arrow has nothing to list
    CPoint ptArrow = pGeneral->GetSplitArrowRect(pGeneral->GetControls()->FindControl(6201)).CenterPoint();
    pGeneral->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptArrow.x, ptArrow.y));
    EXPECT_TRUE(pFrame->m_menus.empty());

    pPages->LayoutControls();
    CXTPControl* pFirst = pPages->GetControls()->FindControl(5031);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_TRUE(pFirst->IsShown());
    CPoint ptFace(pFirst->GetRect().left + 3, pFirst->GetRect().CenterPoint().y);
    pPages->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFace.x, ptFace.y));
    ASSERT_EQ(1u, pFrame->m_menus.size());
    EXPECT_EQ((std::vector<UINT>{(UINT)CMainFrame::MenuPoolFirst + 1, (UINT)CMainFrame::MenuPoolFirst + 2}),
              pFrame->m_menus[0]);
}
