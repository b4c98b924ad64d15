// The trade menus built from a menu document of the trading library: command ids, separators,
// the command-bar form, view addresses and Other-item handlers, and the id limit.
#include <gtest/gtest.h>

#include <afxpriv.h>
#include <afxwin.h>

#include <XTPCommandBar.h>
#include <XTPControls.h>
#include <ovTrade.h>

#include "LogCapture.h"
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
    // Groups 500-507 with twelve views each, so that every item's view opens.
    std::string doc = "<KWConfig><GroupDocs>";
    for (int nGroup = 500; nGroup <= 507; ++nGroup)
        doc += "<GroupDoc ID=\"" + std::to_string(nGroup) + "\" ViewCount=\"12\"/>";
    doc += "</GroupDocs><TradeMenu><Trade Text=\"\xA5\xE6\xA9\xF6\">";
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
           "</PopupMenu></Other></TradeMenu></KWConfig>";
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

// The items left out are logged once per menu built.
TEST_F(TradeMenuTest, ItemsLeftOutAreLoggedOncePerMenu)
{
    CTestFolder folder("trademenulog");
    CLogCapture log(folder);
    const std::string kLine = "more items than command ids 6550-6598";
    auto Count = [&kLine](const std::string& text) {
        int n = 0;
        for (size_t pos = text.find(kLine); pos != std::string::npos; pos = text.find(kLine, pos + 1))
            ++n;
        return n;
    };
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_EQ(1, m_manager.BuildMainTradeMenu(&menu));   // 26 items fit
    EXPECT_EQ(0, Count(log.Text()));
    CLayoutBuilder::SetDocumentText(MenuDocument({60}).c_str());
    // The service's trade kinds change: the manager takes the configuration again.
    DealMgr.GetTradeService(0)->m_nSupportTrade = 3;
    for (int nBuilt = 1; nBuilt <= 2; ++nBuilt)
    {
        CMenu big;
        big.CreatePopupMenu();
        ASSERT_EQ(1, m_manager.BuildMainTradeMenu(&big));
        EXPECT_EQ(nBuilt, Count(log.Text()));
    }
}

TEST_F(TradeMenuTest, WithoutADocumentTheMenuStaysEmpty)
{
    CLayoutBuilder::SetDocumentText("");
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_EQ(0, m_manager.BuildMainTradeMenu(&menu));
    EXPECT_EQ(0, m_manager.BuildBarTradeMenu(&menu));
    EXPECT_EQ(0, menu.GetMenuItemCount());
    CLayoutBuilder::SetDocumentText("<KWConfig><GroupDocs/></KWConfig>");
    DealMgr.GetTradeService(0)->m_nSupportTrade = 3;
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

namespace {

// The frame with the shipped resources: 6599 is the web-trading button, removed from the menu
// bar; the trade popups and the system popups follow the active work window's template.
class TradeMenuBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = m_stage.MakeFrame();
        ASSERT_NE(nullptr, m_pFrame);
        m_pMenuBar = m_pFrame->GetCommandBars()->GetMenuBar();
        ASSERT_NE(nullptr, m_pMenuBar);
    }
    // What the kit does at idle time.
    void Idle() { m_pMenuBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
    CXTPControl* Control(int nID) { return m_pMenuBar->GetControls()->FindControl(nID); }
    // The shown top-level popup holding the command (null when none).
    CXTPControl* ShownPopupWith(UINT nCmd)
    {
        CXTPControls* pControls = m_pMenuBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
        {
            CXTPControl* pControl = pControls->GetAt(i);
            HMENU hMenu = pControl->GetPopupMenu();
            if (pControl->IsShown() && hMenu != NULL && ::GetMenuState(hMenu, nCmd, MF_BYCOMMAND) != (UINT)-1)
                return pControl;
        }
        return nullptr;
    }
    CTestAppRegistry m_registry;
    std::string m_doc = MenuDocument({12, 8, 6});
    CTradeWindowStage m_stage{m_doc.c_str()};
    CMainFrame* m_pFrame = NULL;
    CXTPMenuBar* m_pMenuBar = NULL;
};

TEST_F(TradeMenuBarTest, TheTradePopupsShowInTheTradingWindowAndThePageMenusInThePageWindows)
{
    // Assignment: 6910-6913 and 7006 to the trading template, 7007 and the popups without 6418
    // or 57664 to the page template; the help popup to none.
    for (int nID : {6910, 6911, 6912, 6913, 7006})
    {
        ASSERT_NE(nullptr, Control(nID)) << nID;
        EXPECT_EQ((UINT)IDR_TRADEFRAME, Control(nID)->GetDocTemplate()) << nID;
    }
    ASSERT_NE(nullptr, Control(7007));
    EXPECT_EQ((UINT)IDR_MAINFRAME, Control(7007)->GetDocTemplate());
    EXPECT_EQ(nullptr, Control(6599));   // string 10054 is "0"

    struct Case
    {
        UINT nSwitch;     // the command that activates the work window
        BOOL bTrading;
    };
    const Case cases[] = {{6469, TRUE}, {6460, FALSE}, {6469, TRUE}};
    for (const Case& c : cases)
    {
        m_pFrame->SendMessage(WM_COMMAND, c.nSwitch, 0);
        Idle();
        for (int nID : {6910, 6911, 6912, 6913, 7006})
            EXPECT_EQ(c.bTrading, Control(nID)->IsShown()) << nID << " " << c.nSwitch;
        EXPECT_EQ(!c.bTrading, Control(7007)->IsShown()) << c.nSwitch;
        // The configured top menus are page menus, attached or not.
        for (int nID = 6450; nID <= 6456; ++nID)
        {
            ASSERT_NE(nullptr, Control(nID)) << nID;
            EXPECT_EQ(!c.bTrading, Control(nID)->IsShown()) << nID << " " << c.nSwitch;
        }
        // By the commands the shown popups hold: page commands (new page 6001, the page-number
        // list 6006, the report window 6260) only in the page windows; the first trade item
        // 6550 only in the trading window; system parameters 6418 and the help 57664 in both.
        EXPECT_EQ(!c.bTrading, ShownPopupWith(6001) != nullptr) << c.nSwitch;
        EXPECT_EQ(!c.bTrading, ShownPopupWith(6006) != nullptr) << c.nSwitch;
        EXPECT_EQ(c.bTrading, ShownPopupWith(6550) != nullptr) << c.nSwitch;
        CXTPControl* pSystem = ShownPopupWith(6418);
        ASSERT_NE(nullptr, pSystem) << c.nSwitch;
        EXPECT_EQ(c.bTrading ? 7006 : 7007, pSystem->GetID());
        EXPECT_STREQ("\xA8" "t\xB2\xCE(&S)", (LPCSTR)pSystem->GetCaption());   // "系統(&S)"
        EXPECT_NE(nullptr, ShownPopupWith(57664)) << c.nSwitch;
        // A shown control lies after the last shown one before it.
        int xRight = 0;
        for (int i = 0; i < m_pMenuBar->GetControls()->GetCount(); ++i)
        {
            CXTPControl* pControl = m_pMenuBar->GetControls()->GetAt(i);
            if (!pControl->IsShown() || (pControl->GetFlags() & xtpFlagRightAlign))
                continue;
            EXPECT_GT(pControl->GetRect().left, xRight - 1) << i;
            xRight = pControl->GetRect().right;
        }
    }

    // In the trading window the trade popup's first item opens its view through the frame.
    COvtView* pHost = m_pFrame->GetTradeViewHost();
    ASSERT_NE(nullptr, pHost);
    HMENU hTrade = Control(6910)->GetPopupMenu();
    ASSERT_EQ(6551u, ::GetMenuItemID(hTrade, 1));   // "500,1"
    m_pFrame->SendMessage(WM_COMMAND, ::GetMenuItemID(hTrade, 1), 0);
    EXPECT_EQ(0, pHost->GetGroupIndex());
    EXPECT_EQ(1, pHost->GetViewIndex());
    CCmdUI ui;
    ui.m_nID = 7006;
    ui.m_nIndexMax = 1;
    EXPECT_TRUE(ui.DoUpdate(m_pFrame, FALSE));   // the system popups are handled: always enabled
}

TEST_F(TradeMenuBarTest, TheMenuBarStaysStretchedAtTheTopWithItsBarFlags)
{
    EXPECT_EQ((DWORD)xtpFlagStretched, m_pMenuBar->GetDockingFlags());
    EXPECT_EQ(0x1700u, m_pMenuBar->GetFlags() & 0x1700u);
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    for (XTPBarPosition pos : {xtpBarLeft, xtpBarRight, xtpBarBottom, xtpBarFloating})
        EXPECT_FALSE(pBars->DockCommandBar(m_pMenuBar, pos)) << pos;
    EXPECT_EQ(xtpBarTop, m_pMenuBar->GetPosition());
    CRect rcBar, rcClient;
    m_pMenuBar->GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    m_pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.left, rcBar.left);
    EXPECT_EQ(rcClient.right, rcBar.right);

    // A rebuild (after a login) adds the flags again and removes none set since.
    m_pMenuBar->SetFlags(xtpFlagIgnoreSetMenuMessage);
    ASSERT_TRUE(m_pFrame->BuildMenuBar());
    EXPECT_EQ(0x1700u | xtpFlagIgnoreSetMenuMessage, m_pMenuBar->GetFlags());
    EXPECT_EQ((DWORD)xtpFlagStretched, m_pMenuBar->GetDockingFlags());
    ASSERT_NE(nullptr, Control(7006));
    EXPECT_EQ((UINT)IDR_TRADEFRAME, Control(7006)->GetDocTemplate());
    EXPECT_FALSE(Control(7006)->IsShown());   // page window 0 is active
}

} // namespace
