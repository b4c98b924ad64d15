// The sector pane in a page view of a test main frame: its group from the symbol-list manager's
// group tree of type 2, the members' quotes from the stock library's scripted feed, sorting by a
// header click, the measure rotation, the layout and the market index.
#include "SectorPaneWnd.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "HeaderRecords.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedQuotes.h"
#include "SectorModeData.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "SectorModeSheet.h"
#include "TrackedMenus.h"
#include "ovSymbol.h"
#include "ovStock.h"

namespace {

// A sector pane is laid into a one-cell page and driven by the notifications, timer ticks, keys
// and commands it would get in use. The group file names the members, the scripted feed supplies
// their quotes, and a replaced market-data call supplies their base attributes. Lay builds the
// page and then has TakeQuotes carry the quotes into the stock objects and on into the pane, so a
// test begins with a filled table. Most checks then read the pane, its list, chart and tabs, and
// the mode data, which must agree with each other. The sources must be in place before the pane is
// created and stay until its window is gone.
CColorSet g_sectorColors;
CColorSet* LookUpSectorColors(CWnd*)
{
    // The window is ignored, so each caller gets the same colours.
    return &g_sectorColors;
}

// The base attributes the market-data calls give for a kind-5 list: each scripted symbol.
int SectorBaseAttrs(const char* ids, BaseAttr** ppRecords, int* pCount, int)
{
    // An id gets a record whether or not the feed has a symbol for it; a null list counts as an
    // empty one.
    std::vector<BaseAttr> attrs;
    std::string text = ids != NULL ? ids : "";
    size_t start = 0;
    // For "1101.TW,1102.TW", of 15 characters, the first comma is at 7 and start moves to 8. No
    // further comma is found, so the second piece ends at 15 and start becomes 16, which ends the
    // loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string id = text.substr(start, comma - start);
        // Two commas in a row or a trailing comma give an empty piece, which gets no record.
        if (!id.empty())
            attrs.push_back(ScriptedBaseAttr(id.c_str(), 1, 1, 2, id.c_str(), 2, (int)sizeof(RTHeader2), {{1, 1, 29}}));
        start = comma + 1;
    }
    *pCount = (int)attrs.size();
    *ppRecords = static_cast<BaseAttr*>(::CoTaskMemAlloc(sizeof(BaseAttr) * (attrs.size() + 1)));
    // The block has room for one record more than needed, so an empty list still yields an
    // allocation. It comes from CoTaskMemAlloc and passes to the caller, so it has to be released
    // with CoTaskMemFree.
    if (!attrs.empty())
        memcpy(*ppRecords, attrs.data(), sizeof(BaseAttr) * attrs.size());
    return 1;
}

// Prices are whole numbers of hundredths: 20000 to 21000 is 200.00 to 210.00, a rise of 5 %.
struct MemberQuote
{
    const char* id;
    INT32 nPreClose, nPrice, nVolume;
};
// Alpha +5 % at 210.00, Beta -2 % at 98.00, Gamma +1 % at 50.50: by price and by change %
// the orders differ.
const MemberQuote kMembers[] = {
    {"1101.TW", 20000, 21000, 300},
    {"1102.TW", 10000, 9800, 500},
    {"1103.TW", 5000, 5050, 100},
};

class SectorPaneTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last: its constructor installs the feed and its destructor
    // puts the former one back, after the other members are gone.
    CScriptedQuotes quotes;
    CTestFolder folder{"sector40"};
    CTestQuoteData data;
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    // The market-data calls are given the address of this table, so it has to outlive their use;
    // TearDown takes it back with NULL.
    MarketDataCalls calls;
    CPageHostAppContext app;

    void SetUp() override
    {
        SetAppContext(&app);
        LoadPaneModeNames();
        FillDistinctColors(g_sectorColors);
        SetFrameColorSetLookup(LookUpSectorColors);
        for (const MemberQuote& m : kMembers)
            quotes.SetSymbol(m.id, m.nPreClose, m.nPrice, m.nVolume, 9 * 3600);
        // The current table is copied and one entry replaced, which leaves the other calls as they
        // were.
        calls = GetMarketDataCalls();
        calls.GetBaseAttrs = SectorBaseAttrs;
        SetMarketDataCalls(&calls);
        // Each line gives a kind, a key with its name, and the members. 1102.TW is in both groups,
        // so a change of group can keep a member.
        ASSERT_TRUE(data.Start(folder, "[Group2]\r\n"
                                       "1=Industry;S01:Cement;1101.TW,1102.TW,1103.TW\r\n"
                                       "2=Industry;S02:Food;1102.TW\r\n"));
        ASSERT_TRUE(host.CreateHost(600, 400));
    }
    void TearDown() override
    {
        // The host goes first, taking its child windows with it, and pending messages are pumped
        // out before the sources they might use are stopped.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        data.Stop();
        SetMarketDataCalls(NULL);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // A page of one sector cell; the members' stock objects take their quotes.
    void Lay(int cx, int cy, void (*prepare)(CSectorModeData&) = NULL)
    {
        // The 9 is the pane kind of the single cell, the same number by which Mode fetches the
        // settings.
        MakeColumnsPage(page, cx, cy, std::vector<int>(1, 9));
        // The settings are changed before the view is created, so the pane opens with them instead
        // of having to be told of a change.
        if (prepare != NULL)
            prepare(*Mode());
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        TakeQuotes();
    }
    void TakeQuotes()
    {
        CStockList* pList = Pane()->GetMemberList();
        ASSERT_TRUE(pList != NULL);
        // The stock objects take their quotes before the pane is asked to read them; in the other
        // order the table would be filled from the older values. Entries without a stock object
        // are passed over.
        for (int i = 0; i < pList->GetCount(); ++i)
            if (CStockKey* pKey = pList->GetStockKey(i))
                pKey->UpdateQuote();
        Pane()->TakeMemberQuotes();
        // The index, the row order and the child windows are renewed last, when the members' data
        // is in the pane.
        Pane()->UpdateIndexKey();
        Pane()->ResetOrder();
        Pane()->SetUpChildren(FALSE);
    }
    CSectorModeData* Mode() { return dynamic_cast<CSectorModeData*>(page.m_pPanes[0]->GetModeData(9)); }
    CSectorPaneWnd* Pane() { return dynamic_cast<CSectorPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    void ClickHeader(int nColumn)
    {
        // The grid's notification differs from the usual WM_NOTIFY: the kind of event travels in
        // WPARAM and the clicked column in the code field.
        NMHDR nm = {};
        nm.hwndFrom = Pane()->GetList().GetSafeHwnd();
        nm.idFrom = CSectorPaneWnd::ListId;
        nm.code = (UINT)nColumn;
        Pane()->SendMessage(WM_NOTIFY, GRIDN_HEADERCLICK, (LPARAM)&nm);
    }
    void CheckLayout2(int cy, bool bChart);
    void CheckIndex(const char* pszSub, const char* pszIndex);
    // Gives the member index of each row from the top as one digit: "021" is Alpha, Gamma, Beta.
    // One digit per member limits it to ten members.
    std::string Order()
    {
        std::string s;
        for (int i = 0; i < Pane()->GetMemberCount(); ++i)
            s += (char)('0' + Pane()->DisplayToMember(i));
        return s;
    }
};

} // namespace

TEST_F(SectorPaneTest, TheFirstSubGroupIsTakenAndItsMembersFillTheTable)
{
    Lay(600, 400);
    EXPECT_EQ(CString("S01"), Mode()->GetGroupID()) << "an empty group takes the first sub-group, kept";
    EXPECT_EQ(CString("Cement"), Pane()->GetGroupTitle());
    ASSERT_EQ(3, Pane()->GetMemberCount());
    EXPECT_EQ(3, Pane()->GetList().GetRowCount());
    EXPECT_EQ(CString("1102.TW"), Pane()->GetRowSymbol(1));
    ASSERT_TRUE(Pane()->GetRowStock(0) != NULL);
    // Field 48 must equal the scripted trade price of the first member, 210.00 held as 21000.
    EXPECT_EQ(21000, Pane()->GetRowStock(0)->GetField(48));
    EXPECT_EQ(NULL, Pane()->GetRowStock(3)) << "out of range";
    EXPECT_EQ(-1, Pane()->DisplayToMember(-1));
    EXPECT_TRUE(Pane()->GetRowSymbol(5).IsEmpty());

    // Another group by its name.
    Mode()->SetGroupID("S02");
    // Writing the key alone does not tell the pane; this notification makes it read the group
    // again.
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    TakeQuotes();
    EXPECT_EQ(CString("Food"), Pane()->GetGroupTitle());
    EXPECT_EQ(1, Pane()->GetMemberCount());
    // An unknown group: no members.
    Mode()->SetGroupID("S99");
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    // TakeQuotes is not called for the unknown group, since it asserts that there is a member
    // list.
    EXPECT_EQ(0, Pane()->GetMemberCount());
    EXPECT_EQ(NULL, Pane()->GetMemberList());
}

TEST_F(SectorPaneTest, HeaderClicksSortDescendingAscendingThenGroupOrderAndAnotherColumnRestarts)
{
    Lay(600, 400);
    ASSERT_EQ("012", Order());
    // One header click and what must hold after it: the row order and the sort state, where 1 is
    // descending, 2 ascending and 0 the group's own order.
    struct Step
    {
        int nColumn;
        const char* order;
        int nState;
    };
    // Change % (column 4): Alpha +5, Gamma +1, Beta -2. Price (column 2): Alpha, Beta, Gamma.
    const Step steps[] = {
        {4, "021", 1}, {4, "120", 2}, {4, "012", 0}, {4, "021", 1}, {2, "012", 1}, {2, "210", 2}, {0, "210", 1},
    };
    // The steps build on each other. Three clicks on column 4 go through 1, 2 and 0, and a fourth
    // starts again at 1. Column 2 then begins at 1 although column 4 was sorted. The last click
    // leaves the order "210" unchanged, so there only the state and the column show that it took
    // effect.
    for (const Step& s : steps) {
        ClickHeader(s.nColumn);
        EXPECT_EQ(s.order, Order()) << "column " << s.nColumn;
        EXPECT_EQ(s.nState, Pane()->GetSortState());
        EXPECT_EQ(s.nState, Mode()->GetSortType());
        EXPECT_EQ(s.nState, CSectorPaneWnd::GetSharedSortDirection());
        EXPECT_EQ(s.nColumn, Pane()->GetSortColumn());
    }
    // The list shows the display order.
    EXPECT_EQ(CString("1103.TW"), Pane()->GetRowSymbol(0));
}

TEST_F(SectorPaneTest, ChartRotationRunsTheMeasuresOneTwoThreeOneWithTheTabFollowing)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer Lay takes.
    Lay(600, 400, [](CSectorModeData& m) {
        m.SetChartRotate(1);
        m.SetType(1);
    });
    ASSERT_EQ(0, Pane()->GetTabs().GetCurSel());
    // Starting from measure 1, four ticks give 2, 3, 1 and 2, so the wrap from 3 to 1 is passed
    // and left again. The tab index is one less than the measure.
    const int expected[] = {2, 3, 1, 2};
    for (int nType : expected) {
        // The tick is sent directly, so the test does not wait for the timer's period.
        Pane()->SendMessage(WM_TIMER, CSectorPaneWnd::RotateTimer, 0);
        EXPECT_EQ(nType, Mode()->GetType());
        EXPECT_EQ(nType - 1, Pane()->GetTabs().GetCurSel());
    }
    // Without rotation the timer changes nothing.
    Mode()->SetChartRotate(0);
    Pane()->SendMessage(WM_TIMER, CSectorPaneWnd::RotateTimer, 0);
    EXPECT_EQ(2, Mode()->GetType());
    // Space and backspace step the measure.
    Pane()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(3, Mode()->GetType());
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(1, Mode()->GetType());
    EXPECT_EQ(0, Pane()->GetTabs().GetCurSel());
    EXPECT_EQ(1, view.m_nModified);
}

// Table above chart (layout 2): the chart and the tabs below the table when the pane has room for
// six lines of chart, else hidden with the list over the whole rest.
void SectorPaneTest::CheckLayout2(int cy, bool bChart)
{
    Lay(600, 400, [](CSectorModeData& m) {
        m.SetLayout(2);
        m.SetShowChart(1);
        m.SetShowTable(1);
        m.SetShowTab(1);
    });
    // The page was laid 400 high; resizing the pane itself makes it arrange its children anew for
    // the height under test.
    Pane()->SetWindowPos(NULL, 0, 0, 600, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rc;
    Pane()->GetClientRect(&rc);
    // The client height must equal the requested height, or the sums below would be off by a
    // border.
    ASSERT_EQ(cy, rc.Height());
    // Comparing with 0 turns the BOOL into a bool that can be compared with the expected one.
    EXPECT_EQ(bChart, Pane()->GetChart().IsWindowVisible() != 0);
    EXPECT_EQ(bChart, ::IsWindowVisible(Pane()->GetTabs().GetSafeHwnd()) != 0);
    CRect rcList;
    Pane()->GetList().GetWindowRect(&rcList);
    if (!bChart)
        EXPECT_EQ(rc.Height() - Pane()->GetTitleHeight(), rcList.Height()) << "the list takes the rest";
    else
        EXPECT_LT(rcList.Height(), rc.Height() - Pane()->GetTitleHeight());
}

TEST_F(SectorPaneTest, TableAboveChartInAPaneTooShortHidesTheChartAndTheTabs)
{
    CheckLayout2(110, false);
}

TEST_F(SectorPaneTest, TableAboveChartInATallPaneShowsTheChartAndTheTabs)
{
    CheckLayout2(600, true);
}

void SectorPaneTest::CheckIndex(const char* pszSub, const char* pszIndex)
{
    // The attribute is given to the first member alone, and before Lay, because TakeQuotes inside
    // Lay calls UpdateIndexKey.
    quotes.feed.extAttrs[std::make_tuple(std::string("1101.TW"), 109, std::string("V1"))] = pszSub;
    Lay(600, 400);
    EXPECT_EQ(CString(pszSub), Pane()->GetSubExchange());
    EXPECT_EQ(CString(pszIndex), Pane()->GetIndexID());
}

TEST_F(SectorPaneTest, AGroupWhoseFirstMemberTradesOverTheCounterUsesTheOTCIndex)
{
    CheckIndex("O", "OTC.TW");
}

TEST_F(SectorPaneTest, AGroupWhoseFirstMemberIsListedUsesTheTSEIndexAndOtherwiseNone)
{
    CheckIndex("T", "TSE.TW");
}

TEST_F(SectorPaneTest, AnotherSubExchangeGivesNoIndex)
{
    CheckIndex("X", "");
}

// A group without a market index still takes its members' trades into the table.
TEST_F(SectorPaneTest, WithoutAnIndexKeyAMembersTradeStillReachesTheTableAndTheChart)
{
    Lay(600, 400);
    ASSERT_TRUE(Pane()->GetIndexKey() == NULL);
    ASSERT_TRUE(Pane()->GetList().GetRow(2) != NULL);
    const CString strBefore = Pane()->GetList().GetRow(2)->indexText;
    ASSERT_TRUE(Pane()->GetChart().IsWindowVisible());
    // The chart's pending repaint is cleared here, so an update region found after the
    // notification was caused by the trade.
    Pane()->GetChart().ValidateRect(NULL);
    quotes.Trade("1103.TW", 9 * 3600 + 60, 5300, 7);
    std::vector<BYTE> record = TickChangeRecord("1103.TW", {1});
    // The record carries only the symbol and the changed id; the price of 5300 has to be read from
    // the feed, which is why the trade is added first.
    EXPECT_NE(0, (int)Pane()->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data())) << "the list names the member";
    // No messages are pumped in between, so the repaint is still pending and can be seen.
    EXPECT_TRUE(Pane()->GetChart().GetUpdateRect(NULL)) << "the chart repaints the member's bar";
    EXPECT_EQ(5300, Pane()->GetRowStock(2)->GetField(48));
    EXPECT_EQ(CString("53.00"), Pane()->GetList().GetRow(2)->indexText) << (LPCSTR)strBefore;
    // The mark is expected in row 2, column 2, the price cell of the member that traded.
    EXPECT_TRUE(Pane()->GetList().IsMarked(2, 2));
}

// The time column shows a trade's time as "hh:mm", unsigned, and the column is wide enough for it.
TEST_F(SectorPaneTest, TheTimeColumnShowsHoursAndMinutesThatFitTheColumn)
{
    Lay(600, 400);
    // 9 * 3600 + 61 seconds is 09:01:01, so the expected "09:01" also shows that the seconds are
    // dropped.
    quotes.Trade("1103.TW", 9 * 3600 + 61, 5300, 7);
    std::vector<BYTE> record = TickChangeRecord("1103.TW", {1});
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data());
    ASSERT_TRUE(Pane()->GetList().GetRow(2) != NULL);
    EXPECT_EQ(CString("09:01"), Pane()->GetList().GetRow(2)->time);
    RECT rcTime = {};
    ASSERT_TRUE(Pane()->GetList().GetColumnRect(1, &rcTime));
    CFontEntry* pDigits = Pane()->GetSectorFont(1, FALSE);
    ASSERT_TRUE(pDigits != NULL);
    // The text is measured on the list's own context with the pane's digit font, so the width
    // compared is in the list's pixels.
    CClientDC dc(&Pane()->GetList());
    EXPECT_GE(rcTime.right - rcTime.left, pDigits->GetTextExtent(&dc, "09:01").cx);
    EXPECT_EQ(CString("09:01"), Pane()->GetList().GetCellText(2, 1, NULL));
}

// In a pane wide enough for the table, each shown value column is as wide as its caption, so no
// caption ends in "...".
TEST_F(SectorPaneTest, TheValueColumnsAreAsWideAsTheirCaptions)
{
    // The pane is wider than the 600 used elsewhere, to leave the columns room for their full
    // captions.
    Lay(1000, 400);
    CFontEntry* pText = Pane()->GetSectorFont(0, FALSE);
    ASSERT_TRUE(pText != NULL);
    CClientDC dc(&Pane()->GetList());
    int nShown = 0;
    for (int c = 1; c < CSectorListWnd::ChartColumn; ++c) {
        GridColumn col;
        // Hidden columns are skipped, so the count below makes sure that the loop has really
        // checked some.
        if (!Pane()->GetList().GetColumnInfo(c, &col) || !col.bShown)
            continue;
        ++nShown;
        // Eight pixels are asked for beyond the caption: one 40 wide needs a column of at least
        // 48.
        EXPECT_GE(col.rect.right - col.rect.left, (int)pText->GetTextExtent(&dc, col.strTitle).cx + 8)
            << c << " " << (LPCSTR)col.strTitle;
    }
    EXPECT_GE(nShown, 6);
}

// Every member name under the chart's bars gets a label box as wide as the drawn name.
TEST_F(SectorPaneTest, TheChartsMemberLabelsAreAsWideAsTheirNames)
{
    Lay(900, 500);
    CSectorBarWnd& chart = Pane()->GetChart();
    ASSERT_TRUE(chart.IsWindowVisible());
    // The chart is made to paint at once, so that the label boxes read below belong to a finished
    // drawing.
    chart.Invalidate();
    chart.UpdateWindow();
    CFontEntry* pText = Pane()->GetSectorFont(0, FALSE);
    ASSERT_TRUE(pText != NULL);
    CClientDC dc(&chart);
    CFont* pOld = dc.SelectObject(pText->GetFont());
    int nLabels = 0;
    for (int i = 0; i < Pane()->GetMemberCount(); ++i) {
        const RECT& rc = chart.GetLabelRect(i);
        // A member without a label has an empty box and is left out; the final count guards
        // against all being left out.
        if (::IsRectEmpty(&rc))
            continue;
        ++nLabels;
        const CString name = Pane()->GetMemberShortName(i);
        EXPECT_GE(rc.right - rc.left, (int)dc.GetTextExtent(name).cx) << (LPCSTR)name;
    }
    // The former font goes back before the context is released, so the pane's font is not left
    // selected in it.
    dc.SelectObject(pOld);
    EXPECT_GT(nLabels, 0);
}

// A member's menu (table or chart) is the main frame's symbol menu with 6120, publishing the
// member; 6120 adds it to a list. Without a frame menu, and outside a member, the pane's own menu
// 8422 opens (6121 only on a system page).
TEST_F(SectorPaneTest, AMembersMenuIsTheFramesSymbolMenuAndItsAddItemAddsTheMember)
{
    Lay(600, 400);
    // This switch makes the test frame offer its symbol menu; it is turned off further down to
    // reach the pane's own menu over a member.
    host.symbolMenus = TRUE;
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        // Row 1 is 1102.TW, the symbol that the request, the context symbol and the add command
        // must all carry.
        Pane()->OnListMenu(&Pane()->GetList(), CPoint(30, 40), 1, 0, CRect());
        EXPECT_EQ((std::vector<int>{9001, 6120}), watch.First());
    }
    ASSERT_EQ(1u, host.symbolMenuRequests.size());
    EXPECT_NE(std::string::npos, host.symbolMenuRequests[0].find(":1102.TW"));
    EXPECT_EQ(CString("1102.TW"), Pane()->GetContextSymbol());
    EXPECT_NE(std::string::npos, host.symbolContext.find("1102.TW"));
    // The answer is queued before the command, because adding a symbol runs a search that takes
    // its reply from the queue.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "", "", ""});
    Pane()->SendMessage(WM_COMMAND, 6120, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("1102.TW"), COVSymbolListMgr::GetLastSearchText());
    // Leftover answers are dropped so that they cannot reply to a later search.
    COVSymbolListMgr::ClearSearchAnswers();

    {
        CTrackedMenus watch(host.GetSafeHwnd());
        // The -1 stands for no member under the pointer, so the pane's own menu opens although the
        // frame still offers one.
        Pane()->OnChartMenu(&Pane()->GetChart(), CPoint(30, 40), -1, CRect());
        const std::vector<int> ids = watch.First();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(7502, ids[0]);
        EXPECT_FALSE(CTrackedMenus::Has(ids, 6121));
    }
    // With the page now a system page and the frame offering no menu, even a click on a member's
    // row must open the pane's menu, this time with 6121.
    page.m_nSystem = 1;
    host.symbolMenus = FALSE;
    CTrackedMenus watch(host.GetSafeHwnd());
    Pane()->OnListMenu(&Pane()->GetList(), CPoint(30, 40), 0, 0, CRect());
    EXPECT_EQ(7502, watch.First().empty() ? 0 : watch.First()[0]) << "no frame menu: the pane's";
    EXPECT_TRUE(CTrackedMenus::Has(watch.First(), 6121));
}

namespace {
// The hook is a plain function without access to the test, so it counts its runs in a global.
int g_sectorSheetRuns = 0;
INT_PTR AnswerSectorSheet(CSectorModeSheet& sheet)
{
    // Takes the place of the modal sheet: it edits the working copy as a user would and answers as
    // if OK had been pressed.
    ++g_sectorSheetRuns;
    sheet.GetData().SetType(3);
    sheet.GetData().SetShowTitle(0);
    return IDOK;
}
} // namespace

// 6115: refused on a locked page; the sheet's answer is applied.
TEST_F(SectorPaneTest, TheSettingsSheetIsRefusedOnALockedPageAndItsAnswerIsApplied)
{
    Lay(600, 400);
    CSectorModeSheet::SetModalHook(AnswerSectorSheet);
    g_sectorSheetRuns = 0;
    // The same command is sent twice, and only the lock differs, so the single run counted must
    // belong to the unlocked page.
    page.m_nLocked = 1;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(0, g_sectorSheetRuns);
    page.m_nLocked = 0;
    Pane()->SendMessage(WM_COMMAND, 6115, 0);
    // The hook is static and would otherwise stay in force for later tests.
    CSectorModeSheet::SetModalHook(NULL);
    EXPECT_EQ(1, g_sectorSheetRuns);
    EXPECT_EQ(3, Mode()->GetType());
    EXPECT_EQ(0, Mode()->GetShowTitle());
    // Measure 3 is the tab with index 2, so the sheet's answer has reached the tabs as well as the
    // mode data.
    EXPECT_EQ(2, Pane()->GetTabs().GetCurSel());
    EXPECT_EQ(2, view.m_nModified);
}

TEST(SectorPaneWnd, WithoutACellRecordTheListAndChartFindNoSettings)
{
    // The pane is never created as a window or put in a cell, so this test needs none of the
    // fixture's sources.
    CSectorPaneWnd pane;
    ISectorPaneHost* pHost = &pane;
    CSectorSettings settings;
    // A recognisable value is put in first, so a failed call that still wrote to the settings
    // would be noticed.
    settings.nType = 7;
    EXPECT_FALSE(pHost->GetSectorSettings(settings));
    EXPECT_EQ(7, settings.nType) << "left as it was";
    EXPECT_EQ(NULL, pHost->GetSectorFont(0, FALSE));
    EXPECT_EQ(0, pHost->GetMemberCount());
    EXPECT_EQ(NULL, pHost->GetMarketIndexStock());
    pHost->SetSectorCycleMode(1); // nothing to write to: no crash
}
