// The signal pane's condition colours from the condition groups' base attributes, the page's list
// switches, the refresh, the symbol menu and the settings sheet.
#include "SignalPaneFixture.h"

#include "SignalModeSheet.h"
#include "SymbolListRef.h"
#include "TestFolder.h"
#include "TrackedMenus.h"
#include "ovSymbol.h"

namespace {

class SignalPaneCmdsTest : public SignalPaneTest
{
};

int g_signalSheetRuns = 0;
INT_PTR AnswerSignalSheet(CSignalModeSheet& sheet)
{
    ++g_signalSheetRuns;
    sheet.GetData().SetType(2);
    sheet.GetData().SetSpeed(3);
    return IDOK;
}

} // namespace

// Flag 0 of a condition's base attribute gives colour 28, flag 1 colour 29, another flag, none or a
// condition not listed 27; markets 1, 7 and 8 are read, others not.
TEST_F(SignalPaneCmdsTest, ConditionColoursComeFromTheConditionGroupsBaseAttributes)
{
    CTestFolder folder("signal40");
    ASSERT_TRUE(folder.Write("SymbolList.ini", "[BaseAttr7.21]\r\n1=AL000001.TW;Up;0\r\n2=AL000002.TW;Down;1\r\n"
                                               "[BaseAttr1.21]\r\n1=AL000003.TW;Flat;2\r\n2=AL000004.TW;None\r\n"
                                               "[BaseAttr8.21]\r\n1=AL000005.TW;Fall;1\r\n"
                                               "[BaseAttr9.21]\r\n1=AL000006.TW;Other;0\r\n"));
    ASSERT_TRUE(data->GetSymbolListMgr() != NULL);
    ASSERT_TRUE(data->GetSymbolListMgr()->Init(folder.Path().c_str(), 1));
    Lay({"AL000001.TW"});
    struct Case
    {
        const char* id;
        int nEntry;
    };
    const Case cases[] = {{"AL000001.TW", 28}, {"AL000002.TW", 29}, {"AL000003.TW", 27}, {"AL000004.TW", 27},
                          {"AL000005.TW", 29}, {"AL000006.TW", 27}, {"AL000099.TW", 27}};
    for (const Case& c : cases)
        EXPECT_EQ(g_signalColors.GetColor(c.nEntry), Pane()->GetConditionColor(c.id)) << c.id;
}

// 0x602 is taken only with SymbolList set, not for kind 3, and only when kind or list differ.
TEST_F(SignalPaneCmdsTest, APageListSwitchIsTakenOnlyWhenFollowedAndDifferent)
{
    Lay({"AL000001.TW"});
    CSymbolListRef mine;
    mine.Set(1, "L02");
    view.m_nModified = -1;
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, (WPARAM)&mine, 0)) << "SymbolList is off";
    EXPECT_NE(CString("L02"), Mode()->GetWatchListID().m_strID);
    Mode()->SetSymbolList(1);
    CSymbolListRef special;
    special.Set(3, "G,S");
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, (WPARAM)&special, 0));
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, 0, 0));
    EXPECT_EQ(-1, view.m_nModified);
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x602, (WPARAM)&mine, 0));
    EXPECT_EQ(CString("L02"), Mode()->GetWatchListID().m_strID);
    EXPECT_EQ(1, Mode()->GetWatchListID().m_nType);
    EXPECT_EQ(1, view.m_nModified);
    view.m_nModified = -1;
    CSymbolListRef same;
    same.Set(1, "L02");
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x602, (WPARAM)&same, 0)) << "the same list and kind";
    EXPECT_EQ(-1, view.m_nModified);
    CSymbolListRef otherKind;
    otherKind.Set(4, "L02");
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x602, (WPARAM)&otherKind, 0)) << "another kind";
}

// 0x605 keeps the conditions and the chosen tab; without a list it does nothing.
TEST_F(SignalPaneCmdsTest, ARefreshKeepsTheConditionsAndTheTab)
{
    Lay({"AL000001.TW", "AL000002.TW"});
    CStockList* pList = MakeConditionList({{"AL000001.TW", "LowPE"}, {"AL000002.TW", "Breakout"}});
    Pane()->SetConditionList(pList);
    pList->Release();
    Pane()->SelectTab(2);
    ASSERT_EQ(2, Pane()->GetFilter());
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x605, 0, 0));
    EXPECT_EQ(2, Pane()->GetFilter());
    EXPECT_EQ(2, Pane()->GetConditionList()->GetCount());
    EXPECT_EQ(3, Pane()->GetConditionTabs().GetTabCount());
    Pane()->SetConditionList(NULL);
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x605, 0, 0));
}

// A symbol row's menu is the main frame's symbol menu with 6120; 6120 adds the symbol. Without a
// frame menu the pane's own menu opens.
TEST_F(SignalPaneCmdsTest, ASymbolsMenuIsTheFramesWithTheAddItem)
{
    Lay({"AL000001.TW"});
    AddHitSymbol(feed, "2330.TW", 1);
    host.symbolMenus = TRUE;
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        Pane()->ShowSymbolMenu(Pane(), 20, 20, "2330.TW");
        EXPECT_EQ((std::vector<int>{9001, 6120}), watch.First());
    }
    ASSERT_EQ(1u, host.symbolMenuRequests.size());
    EXPECT_NE(std::string::npos, host.symbolMenuRequests[0].find(":2330.TW"));
    EXPECT_NE(std::string::npos, host.symbolContext.find("2330.TW"));
    EXPECT_EQ(CString("2330.TW"), Pane()->GetMenuSymbol());
    EXPECT_FALSE(Pane()->IsMenuOpen());

    host.symbolMenus = FALSE;
    CTrackedMenus watch(host.GetSafeHwnd());
    Pane()->ShowSymbolMenu(Pane(), 20, 20, "2330.TW");
    const std::vector<int> ids = watch.First();
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(-1, ids[0]) << "the speed popup of menu 9165";
    EXPECT_EQ(9166, ids[1]);
    EXPECT_FALSE(CTrackedMenus::Has(ids, 6121)) << "not a system page";
}

// 6115: refused on a locked page; the sheet's answer is applied (the list view and its speed).
TEST_F(SignalPaneCmdsTest, TheSettingsSheetIsRefusedOnALockedPageAndItsAnswerIsApplied)
{
    Lay({"AL000001.TW"});
    CSignalModeSheet::SetModalHook(AnswerSignalSheet);
    g_signalSheetRuns = 0;
    page.m_nLocked = 1;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(0, g_signalSheetRuns);
    page.m_nLocked = 0;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    CSignalModeSheet::SetModalHook(NULL);
    EXPECT_EQ(1, g_signalSheetRuns);
    EXPECT_EQ(2, Mode()->GetType());
    EXPECT_EQ(3, Mode()->GetSpeed());
    EXPECT_TRUE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetQuoteList().IsWindowVisible());
}

// Applied settings tell the pane's sync group (a following signal pane takes the list) and the
// frame's list selectors (mode 8) the new watch list.
TEST_F(SignalPaneCmdsTest, AppliedSettingsTellTheSyncGroupAndTheFrameTheNewWatchList)
{
    MakeColumnsPage(page, 600, 300, std::vector<int>(2, 8));
    page.m_pPanes[0]->m_nSyncID = 1;
    page.m_pPanes[1]->m_nSyncID = 1;
    CSignalModeData* pOther = dynamic_cast<CSignalModeData*>(page.m_pPanes[1]->GetModeData(8));
    ASSERT_TRUE(pOther != NULL);
    pOther->SetSymbolList(1);
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    ASSERT_TRUE(Pane() != NULL);
    host.controlBars.clear();
    CSignalModeData edited;
    edited.CopyFrom(*Mode());
    CSymbolListRef ref;
    ref.Set(1, "L07");
    edited.SetWatchList(ref);
    Pane()->ApplyModeSettings(&edited);
    EXPECT_EQ(CString("L07"), Mode()->GetWatchListID().m_strID);
    ASSERT_FALSE(host.controlBars.empty());
    EXPECT_EQ(8, host.controlBars.back().first);
    ASSERT_TRUE(host.controlBars.back().second != NULL);
    EXPECT_EQ(CString("L07"), host.controlBars.back().second->m_strID);
    EXPECT_EQ(CString("L07"), pOther->GetWatchListID().m_strID) << "the sync group's signal pane follows";
    EXPECT_EQ(1, pOther->GetWatchListID().m_nType);
}
