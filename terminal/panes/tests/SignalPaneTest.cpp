// The signal pane in a page view of a test main frame: its condition tab strip (tabs from the
// settings' conditions, tooltips and menu items with the conditions' names, the selection as the
// lists' filter) and the message colours; the condition symbols come from the stock library's
// scripted feed.
#include "SignalPaneFixture.h"

#include "AppGlobals.h"

#include <OVLog.h>

#include <cstring>

// Drives the pane through the window messages, timer messages and commands it gets in use, then
// reads the outcome from its controls, stores and drawn pixels. Each pane test begins with Lay,
// and most go on to change the settings through Mode or hand over a condition list. The numbering
// behind many checks is that tab 0 stands for all conditions and tab n for condition n - 1, with
// the filter using the tab's number. One condition gives tab 0 alone, while several give one tab
// more than there are conditions. Drawing is checked by counting pixels of a colour that no other
// entry shares.
TEST_F(SignalPaneTest, OneConditionGivesOnlyTheAllConditionsTab)
{
    Lay({"AL000001.HK"});
    ASSERT_TRUE(Pane() != NULL);
    CConditionTabCtrl& tabs = Pane()->GetConditionTabs();
    ASSERT_TRUE(tabs.GetSafeHwnd() != NULL);
    EXPECT_EQ((LONG)CSignalPaneWnd::IDC_CONDITION_TABS, ::GetWindowLongA(tabs.GetSafeHwnd(), GWL_ID));
    ASSERT_EQ(1, tabs.GetTabCount());
    EXPECT_EQ(Res(47331), tabs.GetTabText(0));
    EXPECT_EQ(0, tabs.GetCurSel());
}

// Covers the strip's numbering and the difference between a user's click, which changes the pane's
// filter, and a rebuild, which changes only the strip.
TEST_F(SignalPaneTest, ThreeConditionsGiveFourTabsAndTabZeroIsSelectedAfterEveryRebuild)
{
    Lay({"AL000001.TW", "AL000002.TW", "AL000003.HK"});
    CConditionTabCtrl& tabs = Pane()->GetConditionTabs();
    ASSERT_EQ(4, tabs.GetTabCount());
    // The first entry only keeps the index equal to the tab number; tab 0 is compared with the
    // resource string instead.
    const char* const expected[] = {"", "  1  ", "  2  ", "  3  "};
    EXPECT_EQ(Res(47331), tabs.GetTabText(0));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(expected[i], tabs.GetTabText(i)) << i;
    EXPECT_EQ(0, tabs.GetCurSel());

    // A click on tab 2 selects condition 1 as the filter; a rebuild goes back to tab 0 silently.
    const RECT rc = tabs.GetTabRect(2);
    ::SendMessageA(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(2, tabs.GetCurSel());
    // The filter takes the tab number as it is, so 2 means the condition with index 1.
    EXPECT_EQ(2, Pane()->GetFilter());
    CStringArray two;
    two.Add("AL000001.TW");
    two.Add("AL000002.TW");
    Mode()->SetAlertIDs(two);
    // The rebuild reads the two IDs now in the settings and makes 2 + 1 = 3 tabs. The strip's
    // selection returns to 0 while the pane's filter stays 2, so after a direct FillTabs the two
    // must not be taken as equal.
    tabs.FillTabs();
    EXPECT_EQ(3, tabs.GetTabCount());
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_EQ(2, Pane()->GetFilter()) << "no notification reached the pane";
}

TEST_F(SignalPaneTest, TabTooltipsAndMenuItemsShowTheConditionsNames)
{
    Lay({"AL000001.TW", "AL000002.TW", "AL000003.HK"});
    CStockList* pList = MakeConditionList({{"AL000001.TW", "LowPE"}, {"AL000002.TW", "Breakout"}, {"AL000003.HK", "Gap"}});
    // The settings hold only IDs; the names shown in the tips and the menu come from this list.
    Pane()->SetConditionList(pList);
    pList->Release();
    CConditionTabCtrl& tabs = Pane()->GetConditionTabs();
    ASSERT_TRUE(tabs.GetToolTip() != NULL);
    EXPECT_EQ("Breakout", Tip(tabs, 2)) << "tab 2 is condition 1";
    EXPECT_EQ("Gap", Tip(tabs, 3));
    EXPECT_EQ(Res(47331), Tip(tabs, 0));
    // Four tabs have the numbers 0 to 3, so 4 is the first one out of range and gets no text.
    EXPECT_EQ("", Tip(tabs, 4));
    std::string text;
    // Menu items count like tabs: item 1 is the condition with index 0.
    EXPECT_TRUE(tabs.GetMenuText(1, text));
    EXPECT_EQ("LowPE", text);
    EXPECT_FALSE(tabs.GetMenuText(5, text));
    // The tooltip control knows one tool per tab, asking the strip for its text, and one per button.
    EXPECT_EQ(4 + 4, (int)::SendMessageA(tabs.GetToolTip(), TTM_GETTOOLCOUNT, 0, 0));

    // A strip without a parent pane answers nothing.
    CConditionTabCtrl loose;
    // This strip has neither window nor pane, so both calls must cope without conditions to read.
    EXPECT_FALSE(loose.GetToolTipText(0, text));
    loose.FillTabs();
    EXPECT_EQ(0, loose.GetTabCount());
}

TEST_F(SignalPaneTest, MessageColoursFollowTheConditionsFlag)
{
    Lay({"AL000001.HK"});
    Pane()->SetConditionColorFlag("A.TW", 0);
    Pane()->SetConditionColorFlag("B.TW", 1);
    Pane()->SetConditionColorFlag("C.TW", 2);
    struct Case
    {
        const char* condition;
        int nEntry;
    };
    // Flag 0 gives entry 28, flag 1 entry 29 and flag 2 entry 27. D.TW was never given a flag and
    // takes 27 as well.
    const Case cases[] = {{"A.TW", 28}, {"B.TW", 29}, {"C.TW", 27}, {"D.TW", 27}};
    for (const Case& c : cases)
        EXPECT_EQ(g_signalColors.m_colors[c.nEntry], Pane()->GetConditionColor(c.condition)) << c.condition;
}

TEST_F(SignalPaneTest, BeforeAnySignalTheMarqueeShowsTheStatusRecord)
{
    Lay({"AL000001.TW"}, 2);
    // Lay has stopped the ticker, so this single step is what brings the first item into the
    // marquee.
    Tick();
    ASSERT_TRUE(Pane()->GetMarquee().IsStarted());
    CSignalItem* pItem = FirstItem();
    ASSERT_TRUE(pItem != NULL);
    EXPECT_EQ(Res(47240), (LPCSTR)pItem->GetRecord().strMessage);
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString strDate;
    strDate.Format("%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    // Position 0 means the text starts with the date, written without leading zeros; the clock
    // time behind it is left unchecked because it moves on.
    EXPECT_EQ(0, pItem->GetRecord().strTime.Find(strDate)) << (LPCSTR)pItem->GetRecord().strTime;
    EXPECT_EQ(g_signalColors.m_colors[21], pItem->GetRecord().clrMessage);
    // Cells that had never been measured would be empty rectangles and fail here.
    EXPECT_GT(pItem->GetCell(5).right, pItem->GetCell(1).left) << "measured";

    // Not connected: an empty time.
    CSignalListStore::SetLoginQuery(NotLoggedIn);
    // The record is asked for directly from the store, so the item already in the marquee plays no
    // part. TearDown puts the earlier login query back.
    CSignalRecord rec;
    Pane()->GetMarquee().GetStore().MakeStatusRecord(rec);
    EXPECT_EQ(Res(47242), (LPCSTR)rec.strMessage);
    EXPECT_TRUE(rec.strTime.IsEmpty());
}

TEST_F(SignalPaneTest, AClickOnTheNameSendsTheSymbolAndElsewhereNothing)
{
    Lay({"AL000001.TW"}, 2);
    HitsOfOneCondition(1);
    Tick();
    // Steps until the first item exists and the scroll offset is no longer negative. The bound of
    // 400 makes a marquee that never fills fail at the assertion below instead of looping forever.
    for (int i = 0; i < 400 && (FirstItem() == NULL || Pane()->GetMarquee().GetScrollOffset() < 0); ++i)
        Tick();
    CSignalItem* pItem = FirstItem();
    ASSERT_TRUE(pItem != NULL);
    EXPECT_EQ(CString("2330.TW"), pItem->GetRecord().strSymbol);
    EXPECT_EQ(CString("LowPE"), pItem->GetRecord().strMessage);
    CSignalListWnd& marquee = Pane()->GetMarquee();
    const int nTop = marquee.GetTop();
    const int x0 = marquee.GetScrollOffset();
    // Time (cell 1), price (3) and change (4): no symbol.
    for (int nCell : {1, 3, 4})
    {
        const RECT rc = pItem->GetCell(nCell);
        // Cell rectangles are in the item's coordinates, so the offset is taken off to get a
        // window position: a cell from 100 to 180 at offset 30 is clicked at 140 - 30 = 110.
        const int x = (rc.left + rc.right) / 2 - x0;
        // A cell scrolled out of the 600 pixel wide window cannot be clicked and is left out.
        if (x < 0 || x >= 600)
            continue;
        marquee.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
        marquee.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, nTop + 3));
    }
    // Must be read before the click on the name below, which fills the entry.
    EXPECT_TRUE(host.symbolEntry.empty());
    int x = -1;
    for (int i = 0; i < 600 && x < 0; ++i)
        if (marquee.HitTest(i, nTop + 3) % 10 == 1)
            x = i;
    ASSERT_GE(x, 0);
    marquee.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
    EXPECT_EQ("2330.TW", host.symbolEntry) << "the page shows the symbol";
    // Emptied so that the double click has to send the symbol again; otherwise the old entry would
    // satisfy the check.
    host.symbolEntry.clear();
    marquee.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
    EXPECT_EQ("2330.TW", host.symbolEntry);
}

// Draws one item per case on its own canvas and checks price, change and message separately, since
// each takes its colour by another rule.
TEST_F(SignalPaneTest, SignalItemsTakeLimitColoursFirstAndNoMarkForAZeroChange)
{
    Lay({"AL000001.TW"});
    CSignalModeData* pMode = Pane()->GetSignalModeData();
    CFontEntry* p0 = pMode->GetFont(0);
    CFontEntry* p1 = pMode->GetFont(1);
    ASSERT_TRUE(p0 != NULL && p1 != NULL);
    struct Case
    {
        INT32 nPrice, nRef, nUp, nDown, nChange;
        int nText, nBack;
    };
    // Each row ends with the expected text and background entries, 0 meaning that no background is
    // checked. Limits come before the comparison with the reference: 900 at a down limit of 900
    // takes 348 on 33, while 950 is merely below 1000 and takes 29. The last row has zero
    // reference and limits, which must not count as a limit price, so it takes 27.
    const Case cases[] = {
        {1100, 1100, 1100, 900, 0, 347, 31}, // limit-up equal to the reference: limit-up colours
        {900, 1000, 1100, 900, -100, 348, 33},
        {1050, 1000, 1100, 900, 50, 28, 0},
        {950, 1000, 1100, 900, -50, 29, 0},
        {1000, 1000, 1100, 900, 0, 27, 0},
        {1000, 0, 0, 0, 0, 27, 0},
    };
    for (const Case& c : cases)
    {
        CSignalRecord rec;
        rec.strTime = "09:30:00";
        rec.strName = "TSMC(2330)";
        rec.strSymbol = "2330.TW";
        rec.strPrice = "11.00";
        // The -50 case also prints 1.00, so the colour and the mark must come from the number and
        // not from the text.
        rec.strChange = c.nChange == 0 ? "0.00" : "1.00";
        rec.strMessage = "LowPE";
        rec.nPrice = c.nPrice;
        rec.nRefPrice = c.nRef;
        rec.nUpLimit = c.nUp;
        rec.nDownLimit = c.nDown;
        rec.nChange = c.nChange;
        rec.clrMessage = g_signalColors.m_colors[29];
        // A new canvas per case keeps the pixels of an earlier case out of the counts.
        CDibCanvas canvas(600, 30);
        CSignalItem item;
        item.SetRecord(rec, canvas.DC(), p0, p1);
        const CRect all(0, 0, 600, 30);
        item.Draw(canvas.DC(), &g_signalColors, all, 0, 2, 0, p0->GetFont(), p1->GetFont());
        CRect price(item.GetCell(3));
        // Cells are relative to the item's top; the 2 matches the vertical position passed to
        // Draw.
        price.OffsetRect(0, 2);
        EXPECT_GT(canvas.Count(price, g_signalColors.m_colors[c.nText]), 0) << c.nPrice;
        if (c.nBack != 0)
        {
            // More pixels than one row of the cell holds, so a single line in that colour is not
            // enough: a cell 40 wide needs at least 41.
            EXPECT_GT(canvas.Count(price, g_signalColors.m_colors[c.nBack]), price.Width()) << c.nPrice;
        }
        // The change cell: a mark in the change's colour, none and colour 27 for a zero change.
        CRect change(item.GetCell(4));
        change.OffsetRect(0, 2);
        // The mark has a square at the left of the cell, as wide as the cell is high; the change's
        // text begins to the right of it.
        const CRect mark(change.left, change.top, change.left + change.Height(), change.bottom);
        const int nMarkColour = c.nChange > 0 ? 28 : c.nChange < 0 ? 29 : 27;
        if (c.nChange == 0)
        {
            EXPECT_EQ(0, canvas.Count(mark, g_signalColors.m_colors[28]));
            EXPECT_EQ(0, canvas.Count(mark, g_signalColors.m_colors[29]));
            EXPECT_EQ(0, canvas.Count(mark, g_signalColors.m_colors[27])) << "no mark, only its room";
        }
        else
        {
            EXPECT_GT(canvas.Count(mark, g_signalColors.m_colors[nMarkColour]), 3);
        }
        CRect text(change);
        text.left = mark.right;
        EXPECT_GT(canvas.Count(text, g_signalColors.m_colors[nMarkColour]), 0);
        // The message in the record's colour.
        CRect message(item.GetCell(5));
        message.OffsetRect(0, 2);
        // Entry 29 is given in the record for every case, so the message keeps it even where the
        // price is drawn in 28, as for 1050.
        EXPECT_GT(canvas.Count(message, g_signalColors.m_colors[29]), 0);
    }
}

// Uses an item with no device context or fonts, as the tip needs only the record's name.
TEST(SignalItemTip, TheNameIsTheTipOfPartOneCutTo79CharactersAndOtherPartsHaveNone)
{
    CSignalRecord rec;
    // 120 characters are more than the 80 of szText, which leaves room for 79 and the terminator.
    for (int i = 0; i < 120; ++i)
        rec.strName += (char)('a' + i % 26);
    CSignalItem item;
    item.SetRecord(rec, NULL, NULL, NULL);
    NMTTDISPINFOA a;
    // Filling the buffer with non-zero bytes makes the terminator depend on the handler; a zeroed
    // buffer would hide a missing one.
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.idFrom = 1;
    LRESULT lr = 5;
    EXPECT_TRUE(item.OnToolTipText(&a.hdr, &lr));
    EXPECT_EQ(79u, strlen(a.szText));
    EXPECT_EQ(0, strncmp(a.szText, rec.strName, 79));
    // Wipes the name out of the buffer, so the text compared below can only come from the second
    // call.
    memset(&a, 0x7F, sizeof(a));
    a.hdr.code = TTN_NEEDTEXTA;
    a.hdr.idFrom = 2;
    item.OnToolTipText(&a.hdr, &lr);
    // Part 2 is answered with a fixed text, not with an empty buffer.
    EXPECT_STREQ("\xB5\x4C\xA6\xB9 ToolTip", a.szText);
}

// Checks the title together with the layout, because the title's height decides where the quote
// list starts and the tab row where it ends.
TEST_F(SignalPaneTest, TheTitleNamesTheConditionOfTheTabAndIsHiddenOnTheFirstTabOfSeveral)
{
    Lay({"AL000001.TW"});
    CStockList* pOne = MakeConditionList({{"AL000001.TW", "LowPE"}});
    Pane()->SetConditionList(pOne);
    pOne->Release();
    ASSERT_EQ(1, Pane()->GetConditionTabs().GetTabCount());
    // The title is the condition's name with its ID in brackets, the market suffix cut off:
    // AL000001.TW becomes AL000001.
    EXPECT_EQ(CString("LowPE(AL000001)"), Pane()->GetTitleText());
    const int t = Pane()->GetTitleHeight();
    EXPECT_GT(t, 0);
    CRect rc;
    Pane()->GetClientRect(&rc);
    Pane()->Layout(rc.Width(), rc.Height());
    CRect grid;
    Pane()->GetQuoteList().GetWindowRect(&grid);
    // GetWindowRect answers in screen coordinates; they are converted so that the edges can be
    // compared with the title height and the client area.
    Pane()->ScreenToClient(&grid);
    EXPECT_EQ(t, grid.top) << "the list under the title";
    EXPECT_EQ(rc.bottom, grid.bottom) << "no tab row for one tab";
    CDibCanvas canvas(rc.Width(), rc.Height());
    Pane()->Draw(canvas.DC());
    EXPECT_GT(canvas.Count(CRect(0, 0, rc.Width(), t), g_signalColors.m_colors[21]), 10) << "the title's text";

    // Three conditions: no title on the first tab, the tab row at the bottom; tab 2 names its
    // condition.
    CStringArray three;
    for (const char* id : {"AL000001.TW", "AL000002.TW", "AL000003.TW"})
        three.Add(id);
    // The settings and the list are both changed before the title is read, so they name the same
    // three conditions.
    Mode()->SetAlertIDs(three);
    CStockList* pThree = MakeConditionList({{"AL000001.TW", "LowPE"}, {"AL000002.TW", "Breakout"}, {"AL000003.TW", "Gap"}});
    Pane()->SetConditionList(pThree);
    pThree->Release();
    EXPECT_TRUE(Pane()->GetTitleText().IsEmpty());
    EXPECT_EQ(0, Pane()->GetTitleHeight());
    // The title's height has dropped to 0 and a tab row is now needed, so the children are laid
    // out again before their edges are read.
    Pane()->Layout(rc.Width(), rc.Height());
    Pane()->GetQuoteList().GetWindowRect(&grid);
    Pane()->ScreenToClient(&grid);
    EXPECT_EQ(0, grid.top);
    EXPECT_EQ(rc.bottom - CSignalPaneWnd::kTabHeight, grid.bottom);
    // Unlike a rebuild of the strip, SelectTab carries the choice to the filter, and the title
    // follows it to the condition with index 1.
    Pane()->SelectTab(2);
    EXPECT_EQ(2, Pane()->GetFilter());
    EXPECT_EQ(CString("Breakout(AL000002)"), Pane()->GetTitleText());
}

// Compares the two ways of stepping: the timer goes round the conditions' tabs only, while the
// keys also stop at tab 0.
TEST_F(SignalPaneTest, RotationRunsOverTheConditionsTabsAndNeverShowsTabZero)
{
    Lay({"AL000001.TW", "AL000002.TW", "AL000003.TW"});
    CConditionTabCtrl& tabs = Pane()->GetConditionTabs();
    ASSERT_EQ(4, tabs.GetTabCount());
    // The timer message is sent by hand, so each step is finished when SendMessage returns.
    Pane()->SendMessage(WM_TIMER, CSignalPaneWnd::kRotateTimer);
    EXPECT_EQ(0, tabs.GetCurSel()) << "no rotation while Rotate is off";
    Mode()->SetRotate(1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        Pane()->SendMessage(WM_TIMER, CSignalPaneWnd::kRotateTimer);
        seen.push_back(tabs.GetCurSel());
    }
    // From tab 0 the steps go 1, 2, 3 and then back to 1, past tab 0.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1}), seen);
    // Rotation moves the filter along with the tab, so the lists show the condition whose tab is
    // selected.
    EXPECT_EQ(1, Pane()->GetFilter());
    // Space and backspace step the tabs (wrapping), here to tab 0 and back to the last.
    Pane()->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(2, tabs.GetCurSel());
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    // Two steps back from tab 2 pass tab 1 and end on tab 0, which rotation would have skipped.
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(0, tabs.GetCurSel());
    Pane()->SendMessage(WM_KEYDOWN, VK_BACK, 0);
    // One more step back from tab 0 wraps to the last tab.
    EXPECT_EQ(3, tabs.GetCurSel());
    // The strip's rotation button toggles the setting.
    Pane()->SendMessage(WM_COMMAND, MAKEWPARAM(CSignalPaneWnd::IDC_CONDITION_TABS, OVTAB_ROTATE),
                        (LPARAM)tabs.GetSafeHwnd());
    EXPECT_EQ(0, Mode()->GetRotate());
}

TEST_F(SignalPaneTest, SpeedItemsAreEnabledOnlyInTheListView)
{
    Lay({"AL000001.TW"});
    // The loop relies on the speed commands having consecutive IDs from fast to slow.
    for (UINT nID = CSignalPaneWnd::ID_SPEED_FAST; nID <= CSignalPaneWnd::ID_SPEED_SLOW; ++nID)
    {
        const CProbeCmdUI ui = Probe(Pane(), nID);
        EXPECT_EQ(0, ui.enabled) << nID;
        EXPECT_EQ(0, ui.checked) << nID;
    }
    Mode()->SetType(2);
    Mode()->SetSpeed(3);
    // The changed type shows only after ShowChildren has swapped the quote list for the marquee.
    Pane()->ShowChildren();
    EXPECT_TRUE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetQuoteList().IsWindowVisible());
    for (UINT nID = CSignalPaneWnd::ID_SPEED_FAST; nID <= CSignalPaneWnd::ID_SPEED_SLOW; ++nID)
    {
        const CProbeCmdUI ui = Probe(Pane(), nID);
        EXPECT_EQ(1, ui.enabled) << nID;
        // Speed 3 belongs to the slow item and speed 1 to the fast one, so a higher number means
        // slower; just one item is checked.
        EXPECT_EQ(nID == CSignalPaneWnd::ID_SPEED_SLOW ? 1 : 0, ui.checked) << nID;
    }
    Pane()->SendMessage(WM_COMMAND, CSignalPaneWnd::ID_SPEED_FAST);
    EXPECT_EQ(1, Mode()->GetSpeed());
    EXPECT_EQ(1, Probe(Pane(), CSignalPaneWnd::ID_SPEED_FAST).checked);
}

// Sends the same trigger twice, first under a foreign ID and then under the pane's own, so that
// only the ID can explain the different outcome.
TEST_F(SignalPaneTest, ATriggeredConditionNotAmongTheAlertsChangesNothing)
{
    Lay({"AL000001.TW"});
    HitsOfOneCondition(2);
    CSignalQuoteWnd& q = Pane()->GetQuoteList();
    ASSERT_EQ(2, q.GetStore().GetRecordCount());
    // The tick is added to the feed without telling the pane; only a trigger message can bring it
    // into the lists.
    feed.Add("AL000001.TW", 24, 26, MakeSignalTick(10 * 3600, "2330.TW", 1070));
    // The record: condition ID, one pair (kind 24, tick number 3).
    auto record = [](const char* pszID) {
        // The zeroed buffer also ends the ID, as at most 15 characters are copied and byte 15
        // stays 0.
        std::vector<BYTE> r(120, 0);
        strncpy(reinterpret_cast<char*>(r.data()), pszID, 15);
        // The number counts from one: after two hits the tick just added is number 3, which has
        // index 2.
        const INT32 nCount = 1, nNumber = 3;
        const INT16 nKind = 24;
        memcpy(r.data() + 16, &nCount, 4);
        memcpy(r.data() + 20, &nKind, 2);
        memcpy(r.data() + 52, &nNumber, 4);
        return r;
    };
    std::vector<BYTE> other = record("AL000009.TW");
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 25, (LPARAM)other.data());
    // The third tick is already in the feed, so an unchanged count shows that the foreign ID was
    // turned away.
    EXPECT_EQ(2, q.GetStore().GetRecordCount());
    EXPECT_EQ(2, Pane()->GetMarquee().GetStore().GetCount());
    std::vector<BYTE> own = record("AL000001.TW");
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 25, (LPARAM)own.data());
    EXPECT_EQ(3, q.GetStore().GetRecordCount());
    // Record 0 is the newest: 36000 seconds is later than the earlier hits at 34201 and 34202.
    EXPECT_EQ(10 * 3600, q.GetStore().GetRecord(0).nTimeValue);
    EXPECT_EQ(3, Pane()->GetMarquee().GetStore().GetCount());
}

TEST_F(SignalPaneTest, TradeInformationAndExtendedDataChangesLogBeginAndEndAroundTheRebuild)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CString strFolder;
    // The process ID in the folder name keeps test programs running at the same time apart.
    strFolder.Format("%ssignal-log-%lu", szTemp, ::GetCurrentProcessId());
    // A log of an earlier run under the same process ID is not read as this run's.
    ::DeleteFileA(strFolder + "\\OV_SignalTest.log");
    ASSERT_EQ(1, OvLog().storage(strFolder, "OV", "SignalTest", false));
    // Kept so that the level can be put back after the test has raised its own.
    const int nOldLevel = OVLogGetLevel();
    OVLogInit(strFolder, 60, 8);
    Lay({"AL000001.TW"});
    HitsOfOneCondition(2);
    // Codes 32 and 34 should each log a Begin and an End; code 1 is the counter-example.
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 32, 0);
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 34, 0);
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    // The log is closed before it is read, so that the lines written are in the file.
    OvLog().Close();
    OVLogInit(strFolder, 60, nOldLevel);
    CStdioFile file;
    ASSERT_TRUE(file.Open(strFolder + "\\OV_SignalTest.log", CFile::modeRead));
    std::vector<std::string> lines;
    CString strLine;
    while (file.ReadString(strLine))
        if (strLine.Find("Signal Pane KNS_ZMTradeInfoChange || $KNS_ZMExtendDataChange ") >= 0)
            lines.push_back(strLine.Find("Begin") >= 0 ? "Begin" : strLine.Find("End") >= 0 ? "End" : "?");
    file.Close();
    // The order matters as well as the count: the first rebuild has ended before the second
    // begins.
    EXPECT_EQ((std::vector<std::string>{"Begin", "End", "Begin", "End"}), lines) << "code 1 logs nothing";
}

// While the page links cells the pane and its quote list show the page's link cursor.
TEST_F(SignalPaneTest, ThePaneAndItsQuoteListShowThePagesLinkCursorWhileThePageLinksCells)
{
    Lay({"AL000001.TW"});
    ASSERT_TRUE(Pane() != NULL);
    const HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    HCURSOR hLink = NULL;
    view.SetFrameLinkMode(1);
    // The expected cursor is asked of the view itself, so the test holds whichever cursor the page
    // uses.
    ASSERT_TRUE(view.GetModeCursor(&hLink));
    // If both cursors were the same, the checks below would pass without any change of cursor.
    ASSERT_NE(hArrow, hLink);
    CWnd* windows[] = {Pane(), &Pane()->GetQuoteList()};
    for (CWnd* pWnd : windows)
    {
        // Set again for each window because the previous round ended with the mode off.
        view.SetFrameLinkMode(1);
        ::SetCursor(hArrow);
        // The message is sent directly, so the result does not depend on where the mouse is.
        pWnd->SendMessage(WM_SETCURSOR, (WPARAM)pWnd->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(hLink, ::GetCursor()) << pWnd->GetDlgCtrlID();
        view.SetFrameLinkMode(0);
        pWnd->SendMessage(WM_SETCURSOR, (WPARAM)pWnd->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // Nothing but the message has put the arrow back, so the window must choose its cursor
        // anew each time.
        EXPECT_EQ(hArrow, ::GetCursor()) << pWnd->GetDlgCtrlID();
    }
}
