// The trade menus built from a menu document of the trading library: command ids, separators,
// the command-bar form, view addresses and Other-item handlers, and the id limit.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPCommandBar.h>
#include <XTPControls.h>
#include <ovTrade.h>

#include "MainFrame.h"
#include "OrderBarDock.h"
#include "OvtView.h"
#include "TestFolder.h"
#include "TradeWindowStage.h"
#include "resource.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A TradeMenu document: Trade groups of the given sizes (items of group g, item i have the Url
// "50g,i"), Query of two groups of two, Book of one group of three, Other with a known and an
// unknown handler class.
std::string MenuDocument(const std::vector<int>& tradeGroups)
{
    std::string doc = "<TradeView><TradeMenu><Trade Text=\"\xA5\xE6\xA9\xF6\">";
    for (size_t g = 0; g < tradeGroups.size(); ++g)
    {
        doc += "<PopupMenu Text=\"G" + std::to_string(g) + "\" type=\"1\">";
        for (int i = 0; i < tradeGroups[g]; ++i)
            doc += "<MenuItem Text=\"T" + std::to_string(g) + "-" + std::to_string(i) + "\" Url=\"50" +
                   std::to_string(g) + "," + std::to_string(i) + "\" Tips=\"x\"/>";
        doc += "</PopupMenu>";
    }
    doc += "</Trade><Query Text=\"Q\">"
           "<PopupMenu><MenuItem Text=\"Q0\" Url=\"500,2\"/><MenuItem Text=\"Q1\" Url=\"501,3\"/></PopupMenu>"
           "<PopupMenu><MenuItem Text=\"Q2\" Url=\"502,1\"/><MenuItem Text=\"Q3\" Url=\"503,0\"/></PopupMenu>"
           "</Query><Book Text=\"B\"><PopupMenu><MenuItem Text=\"B0\" Url=\"506,0\"/><MenuItem Text=\"B1\" "
           "Url=\"506,1\"/><MenuItem Text=\"B2\" Url=\"507,0\"/></PopupMenu></Book>"
           "<Other Text=\"O\"><PopupMenu>"
           "<MenuItem Text=\"CA\" Param=\"http://127.0.0.1:1/ca\" Footer=\"7002\" Class=\"CMenuCAHandler\"/>"
           "<MenuItem Text=\"Unknown\" Param=\"http://127.0.0.1:1/x\" Footer=\"7003\" Class=\"CNoSuchHandler\"/>"
           "</PopupMenu></Other></TradeMenu></TradeView>";
    return doc;
}

struct MenuEntry
{
    UINT nID;   // 0 for a separator, -1 for a popup
    std::string text;
};

std::vector<MenuEntry> Entries(HMENU hMenu)
{
    std::vector<MenuEntry> entries;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i)
    {
        char text[128] = "";
        ::GetMenuStringA(hMenu, i, text, sizeof(text), MF_BYPOSITION);
        const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        UINT nID = ::GetMenuItemID(hMenu, i);
        if (nState & MF_SEPARATOR)
            nID = 0;
        entries.push_back({nID, text});
    }
    return entries;
}

class TradeMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("S1", "Broker", 1);
        ASSERT_TRUE(DealMgr.SetActService("S1"));
        CLayoutBuilder::SetDocumentText(MenuDocument({12, 8, 6}).c_str());
    }
    void TearDown() override
    {
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
    }
    COrderBarDockManager m_manager;
};

TEST_F(TradeMenuTest, TheMainMenuNumbersTheItemsOfItsFourSections)
{
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_EQ(1, m_manager.BuildMainTradeMenu(&menu));
    ASSERT_EQ(4, menu.GetMenuItemCount());
    CString strCaption;
    menu.GetMenuString(0, strCaption, MF_BYPOSITION);
    EXPECT_STREQ("\xA5\xE6\xA9\xF6", (LPCSTR)strCaption);

    // Trade: 26 commands 6550-6575 with a separator between each two groups.
    const std::vector<MenuEntry> trade = Entries(::GetSubMenu(menu.GetSafeHmenu(), 0));
    ASSERT_EQ(28u, trade.size());
    UINT nNext = 6550;
    for (size_t i = 0; i < trade.size(); ++i)
    {
        if (i == 12 || i == 21)
        {
            EXPECT_EQ(0u, trade[i].nID) << i;
            continue;
        }
        EXPECT_EQ(nNext++, trade[i].nID) << i;
    }
    EXPECT_EQ(6576u, nNext);
    EXPECT_EQ("T0-0", trade[0].text);
    EXPECT_EQ("T2-5", trade[27].text);

    // Query and Book end with a separator; the first Query item is 6576.
    const std::vector<MenuEntry> query = Entries(::GetSubMenu(menu.GetSafeHmenu(), 1));
    ASSERT_EQ(6u, query.size());
    EXPECT_EQ(6576u, query[0].nID);
    EXPECT_EQ(0u, query[2].nID);
    EXPECT_EQ(6578u, query[3].nID);
    EXPECT_EQ(0u, query[5].nID);
    const std::vector<MenuEntry> book = Entries(::GetSubMenu(menu.GetSafeHmenu(), 2));
    ASSERT_EQ(4u, book.size());
    EXPECT_EQ(6580u, book[0].nID);
    EXPECT_EQ(0u, book[3].nID);

    // Other: the item of a known class only.
    const std::vector<MenuEntry> other = Entries(::GetSubMenu(menu.GetSafeHmenu(), 3));
    ASSERT_EQ(2u, other.size());
    EXPECT_EQ(6583u, other[0].nID);
    EXPECT_EQ("CA", other[0].text);
    EXPECT_EQ(0u, other[1].nID);
    CString strParam;
    EXPECT_TRUE(m_manager.GetHandlerParam(7002, strParam));
    EXPECT_STREQ("http://127.0.0.1:1/ca", (LPCSTR)strParam);
    EXPECT_FALSE(m_manager.GetHandlerParam(7003, strParam));

    // View addresses: (view << 16) | group id.
    DWORD dw = 0;
    ASSERT_TRUE(m_manager.LookUpMenuView(6577, dw));   // Q1, "501,3"
    EXPECT_EQ((3u << 16) | 501u, dw);
    EXPECT_FALSE(m_manager.LookUpMenuView(6583, dw));
    EXPECT_FALSE(m_manager.LookUpMenuView(6584, dw));
}

TEST_F(TradeMenuTest, TheCommandBarFormShowsTheTradeGroupsQueryBookAndTheOrderBarItem)
{
    CMenu main;
    main.CreatePopupMenu();
    ASSERT_EQ(1, m_manager.BuildMainTradeMenu(&main));
    CMenu bar;
    bar.CreatePopupMenu();
    ASSERT_EQ(1, m_manager.BuildBarTradeMenu(&bar));
    const std::vector<MenuEntry> top = Entries(bar.GetSafeHmenu());
    ASSERT_EQ(7u, top.size());
    EXPECT_EQ("G0", top[0].text);
    EXPECT_EQ("G1", top[1].text);
    EXPECT_EQ("G2", top[2].text);
    EXPECT_EQ("Q", top[3].text);
    EXPECT_EQ("B", top[4].text);
    EXPECT_EQ(0u, top[5].nID);
    EXPECT_EQ(5069u, top[6].nID);
    EXPECT_EQ("\xC5\xE3\xA5\xDC \xA4\x55\xB3\xE6\xA6\x43", top[6].text);   // "顯示 下單列"
    EXPECT_EQ(12, ::GetMenuItemCount(::GetSubMenu(bar.GetSafeHmenu(), 0)));
    EXPECT_EQ(6550u, ::GetMenuItemID(::GetSubMenu(bar.GetSafeHmenu(), 0), 0));
    EXPECT_EQ(6562u, ::GetMenuItemID(::GetSubMenu(bar.GetSafeHmenu(), 1), 0));
    // The handler records of the main menu stay: the Other item still has its handler.
    CString strParam;
    EXPECT_TRUE(m_manager.GetHandlerParam(7002, strParam));
}

TEST_F(TradeMenuTest, ItemsBeyond6598AreLeftOut)
{
    CLayoutBuilder::SetDocumentText(MenuDocument({60}).c_str());
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_EQ(1, m_manager.BuildMainTradeMenu(&menu));
    const std::vector<MenuEntry> trade = Entries(::GetSubMenu(menu.GetSafeHmenu(), 0));
    ASSERT_EQ(49u, trade.size());
    EXPECT_EQ(6598u, trade.back().nID);
    for (int i = 1; i < 4; ++i)
        for (const MenuEntry& e : Entries(::GetSubMenu(menu.GetSafeHmenu(), i)))
            EXPECT_TRUE(e.nID == 0) << e.text;
    DWORD dw = 0;
    EXPECT_FALSE(m_manager.LookUpMenuView(6599, dw));
}

TEST_F(TradeMenuTest, WithoutADocumentTheMenuStaysEmpty)
{
    CLayoutBuilder::SetDocumentText("");
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_EQ(0, m_manager.BuildMainTradeMenu(&menu));
    EXPECT_EQ(0, m_manager.BuildBarTradeMenu(&menu));
    EXPECT_EQ(0, menu.GetMenuItemCount());
    CLayoutBuilder::SetDocumentText("<TradeView><GroupDocs/></TradeView>");
    EXPECT_EQ(0, m_manager.BuildMainTradeMenu(&menu));
}

// A frame whose strings 10052 and 10054 are empty: 6599 is the plain popup of the trade menu.
class CPlainTradeMenuFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;

protected:
    CString GetTradeMenuText(UINT) override { return CString(); }
    HBITMAP LoadTradeMenuBitmap(UINT) override { return NULL; }
};

class TradeMenuFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrameOf<CPlainTradeMenuFrame>();
        ASSERT_NE(nullptr, m_pFrame);
    }
    CTestAppRegistry m_registry;
    std::string m_doc = MenuDocument({12, 8, 6});
    CTradeWindowStage m_stage{m_doc.c_str()};
    CMainFrame* m_pFrame = NULL;
};

TEST_F(TradeMenuFrameTest, AnItemOpensItsGroupAndViewAndASecondChoiceOnlyChangesTheView)
{
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_EQ(1, m_pFrame->GetDockingLayout()->BuildMainTradeMenu(&menu));
    COvtView* pHost = m_pFrame->GetTradeViewHost();
    ASSERT_NE(nullptr, pHost);
    m_pFrame->SendMessage(WM_COMMAND, 6577, 0);   // "501,3"
    EXPECT_EQ(1, pHost->GetGroupIndex());
    EXPECT_EQ(3, pHost->GetViewIndex());
    m_pFrame->SendMessage(WM_COMMAND, 6551, 0);   // "500,1"
    EXPECT_EQ(0, pHost->GetGroupIndex());
    EXPECT_EQ(1, pHost->GetViewIndex());
    m_pFrame->SendMessage(WM_COMMAND, 6553, 0);   // "500,3": the same group
    EXPECT_EQ(0, pHost->GetGroupIndex());
    EXPECT_EQ(3, pHost->GetViewIndex());
    // An Other item without an active order-bar pane runs nothing and opens no view.
    m_pFrame->SendMessage(WM_COMMAND, 6583, 0);
    EXPECT_EQ(0, pHost->GetGroupIndex());
    EXPECT_EQ(3, pHost->GetViewIndex());
}

TEST_F(TradeMenuFrameTest, TheMenuBarsTradeControlsCarryTheTradeMenus)
{
    // 6599: the command-bar form under the item's caption, at the right end.
    XTP_COMMANDBARS_CREATECONTROL button{nullptr, 6599, CString("T"), xtpControlButton, nullptr, 0, NULL};
    ASSERT_TRUE(m_pFrame->CreateControlHook(&button));
    std::unique_ptr<CXTPControl> pButton(button.pControl);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(xtpControlPopup, pButton->GetType());
    EXPECT_STREQ("T", (LPCSTR)pButton->GetCaption());
    EXPECT_NE(0u, pButton->GetFlags() & xtpFlagRightAlign);
    CMenu* pBarMenu = CMenu::FromHandle(pButton->GetPopupMenu());
    ASSERT_NE(nullptr, pBarMenu);
    ASSERT_EQ(7, pBarMenu->GetMenuItemCount()) << "three groups, Query, Book, a separator and 5069";
    EXPECT_EQ(5069u, pBarMenu->GetMenuItemID(6));

    // 6910-6913: a section of the main trade menu each, captioned with its Text.
    struct Case
    {
        int id;
        const char* caption;
        int items;
    };
    const Case cases[] = {{6910, "\xA5\xE6\xA9\xF6", 12 + 1 + 8 + 1 + 6}, {6911, "Q", 2 + 1 + 2 + 1}, {6912, "B", 3 + 1}};
    for (const Case& c : cases)
    {
        XTP_COMMANDBARS_CREATECONTROL popup{nullptr, c.id, CString(), xtpControlButton, nullptr, 0, NULL};
        ASSERT_TRUE(m_pFrame->CreateControlHook(&popup)) << c.id;
        std::unique_ptr<CXTPControl> pControl(popup.pControl);
        ASSERT_NE(nullptr, pControl);
        EXPECT_EQ(xtpControlPopup, pControl->GetType());
        EXPECT_EQ(c.id, pControl->GetID());
        EXPECT_STREQ(c.caption, (LPCSTR)pControl->GetCaption());
        ASSERT_TRUE(::IsMenu(pControl->GetPopupMenu()));
        EXPECT_EQ(c.items, ::GetMenuItemCount(pControl->GetPopupMenu())) << c.id;
        EXPECT_EQ(0u, pControl->GetFlags() & xtpFlagRightAlign);
    }
}

} // namespace
