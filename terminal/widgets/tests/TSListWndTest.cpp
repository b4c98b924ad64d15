/*
 * Drives the scrolling trade row by hand and checks what it shows, how it is drawn and what it
 * sends to its pane. Trades enter through AddTrade with an index into the symbol list, wait in the
 * trade queue, and become items when a tick makes the row take them. The fixture stops the real
 * ticker, so the row moves only on ticks the tests send, and it makes the window 40 wide so that
 * offsets are predictable. The colour lookup and the login query are shared settings: SetUp
 * replaces them and TearDown puts them back or clears them.
 */
#include "TSListWnd.h"
#include "DibCanvas.h"
#include "TSTestPane.h"

#include <gtest/gtest.h>

namespace {

// The lookup is a plain function without a context argument, so the scheme has to reach it through
// a global.
CColorSet* g_pTSScheme = NULL;
CColorSet* TSSchemeLookup(CWnd*)
{
    return g_pTSScheme;
}
// The two answers for the login query; they decide which status text an empty row shows.
int LoggedIn()
{
    return 1;
}
int LoggedOut()
{
    return 0;
}

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The pane, its marquee and five symbols; a quote-data manager is there (the status asks it).
class TSListTest : public CQuoteTableTest
{
protected:
    void SetUp() override
    {
        CQuoteTableTest::SetUp();
        FillCellTestScheme(m_scheme);
        g_pTSScheme = &m_scheme;
        SetFrameColorSetLookup(TSSchemeLookup);
        ASSERT_TRUE(m_symbols.Fill({{"2330.TW", "TSMC", 1}, {"2317.TW", "HonHai", 1}, {"1101.TW", "Cement", 1},
                        {"2002.TW", "Steel", 1}, {"2412.TW", "Telecom", 1}}));
        // The pane hands out this list when asked, so it is set before the pane and the marquee
        // exist.
        m_pane.pList = &m_symbols.list;
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "ts pane", WS_POPUP | WS_VISIBLE, 300, 300, 400, 40,
                                    NULL, NULL));
        ASSERT_TRUE(m_list.Create(&m_pane, 0, 7002));
        // With the ticker stopped no timed step can come between those a test sends.
        m_list.GetTicker().Stop();
        m_list.MoveWindow(0, 0, 40, 30);
        m_pOldQuery = CTSTradeQueue::SetLoginQuery(LoggedIn);
    }
    void TearDown() override
    {
        // The child window goes before its parent, and the colour lookup is cleared only after
        // both are gone.
        CTSTradeQueue::SetLoginQuery(m_pOldQuery);
        m_list.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pTSScheme = NULL;
        CQuoteTableTest::TearDown();
    }
    // SendMessage returns after the step is done, so the state can be checked straight away.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_list.SendMessage(CRowListWnd::kTickMessage);
    }
    // Gives NULL for an empty row and also when the first item is not a CTSItem.
    CTSItem* FirstItem()
    {
        const CMarqueeItemArray& arr = m_list.GetItems(0);
        return arr.empty() ? NULL : dynamic_cast<CTSItem*>(arr[0]);
    }
    void Trade(int nIndex, int nPrice, int nTime)
    {
        // Prices carry two decimals, so 50500 against the reference 50000 is 505.00. The time
        // counts seconds from midnight: 34200 is 09:30:00.
        const CTSTradeValues v = TradeValues(50000, nPrice, nTime);
        m_list.AddTrade(nIndex, &v, 0);
    }

    CColorSet m_scheme;
    CTSTestSymbols m_symbols;
    CTSTestPane m_pane;
    CTSListWnd m_list;
    CTSTradeQueue::LoginQuery m_pOldQuery = NULL;
};

TEST_F(TSListTest, WithoutTradesTheRowShowsTheDateAndNoTradeYetOrNotConnected)
{
    m_list.SetSymbols(&m_symbols.list);
    m_list.SetRunning(1);
    Tick();
    ASSERT_TRUE(m_list.IsStarted());
    CTSItem* pItem = FirstItem();
    ASSERT_TRUE(pItem != NULL);
    EXPECT_EQ(LoadText(47241), pItem->GetName());
    // The fixed bytes catch a change of the string resource, which the comparison with LoadText
    // would follow unnoticed.
    EXPECT_EQ("\xA9\x7C\xB5\x4C\xA6\xA8\xA5\xE6\xB8\xEA\xAE\xC6", pItem->GetName());
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString strDate;
    strDate.Format("%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    // Only the start of the text is compared: it has to begin with today's date and a space.
    EXPECT_EQ(0, pItem->GetTimeText().Find(strDate)) << (LPCSTR)pItem->GetTimeText();
    // An index of -1 marks a status item, which belongs to no symbol.
    EXPECT_EQ(-1, pItem->GetIndex());

    CTSTradeQueue::SetLoginQuery(LoggedOut);
    // The row already holds a status item made while logged in; restarting makes the next tick
    // build a new one.
    m_list.Restart();
    Tick();
    pItem = FirstItem();
    ASSERT_TRUE(pItem != NULL);
    EXPECT_EQ(LoadText(47242), pItem->GetName());
    EXPECT_TRUE(pItem->GetTimeText().IsEmpty());
}

// A reset (the pane's new symbol list) empties the row, which then enters again from the right
// edge with the new trades; it neither stays blank nor piles up items it never shows.
TEST_F(TSListTest, AfterAResetTheRowStartsAgainFromTheRightEdge)
{
    m_list.SetSymbols(&m_symbols.list);
    m_list.SetRunning(1);
    Trade(0, 50500, 34200);
    Tick(5);
    ASSERT_TRUE(m_list.IsStarted());
    ASSERT_EQ(1, m_list.GetSegmentCount());

    m_list.Reset();
    // Minus the window width of 40: the content starts just outside the right edge.
    EXPECT_EQ(-40, m_list.GetScrollOffset());
    EXPECT_EQ(0, m_list.GetSegmentCount());
    EXPECT_FALSE(m_list.GetSuspended());
    Trade(1, 51000, 34201);
    Tick();
    EXPECT_TRUE(m_list.IsStarted());
    ASSERT_EQ(1, m_list.GetSegmentCount());
    ASSERT_TRUE(FirstItem() != NULL);
    EXPECT_EQ(1, FirstItem()->GetIndex());
    EXPECT_EQ(-40, m_list.GetScrollOffset());
    // Only one trade has come in since the reset, so many ticks would reveal items piling up. The
    // width check covers the opposite case, a row left blank.
    Tick(100);
    EXPECT_LE(m_list.GetItems(0).size(), 10u);
    EXPECT_GT(m_list.GetTotalWidth(), 1);
}

TEST_F(TSListTest, NoSymbolListStartsNothing)
{
    m_list.SetRunning(1);
    Tick(3);
    EXPECT_FALSE(m_list.IsStarted());
}

TEST_F(TSListTest, CapacityThreeKeepsTheThreeNewestAndShowsThemAgainNewestFirst)
{
    m_list.SetSymbols(&m_symbols.list);
    m_list.SetCapacity(3);
    // The last trade has price 50000 + 4 * 500 = 52000 and time 34204, which gives the 520.00,
    // +20.00 and 09:30:04 expected below.
    for (int i = 0; i < 5; ++i)
        Trade(i, 50000 + i * 500, 34200 + i);
    CTSTradeQueue& queue = m_list.GetQueue();
    ASSERT_EQ(3u, queue.Recent().size());
    EXPECT_EQ(4, queue.Recent()[0].m_nItem);
    EXPECT_EQ(3, queue.Recent()[1].m_nItem);
    EXPECT_EQ(2, queue.Recent()[2].m_nItem);
    EXPECT_EQ("2412.TW", queue.Recent()[0].m_strSymbolID);
    EXPECT_EQ("Telecom", queue.Recent()[0].m_strName);
    EXPECT_EQ("09:30:04", queue.Recent()[0].m_strTime);
    EXPECT_EQ("520.00", queue.Recent()[0].m_strPrice);
    EXPECT_EQ("+20.00", queue.Recent()[0].m_strChange);

    // One item at a time, as the marquee takes them: 4, 3, 2, then again 4, 3, 2.
    CTSItem item;
    CMarqueeItemArray items(1, &item);
    const int order[] = {4, 3, 2, 4, 3, 2};
    for (int expected : order) {
        ASSERT_TRUE(queue.FillItems(items));
        EXPECT_EQ(expected, item.GetIndex());
    }
    // The item lives on the stack, so the array gives up its pointer before it is destroyed.
    items[0] = NULL;
}

// The two records of symbol 1 lie side by side, so a removal that steps on after erasing the first
// would miss the second. The queue keeps trades in two lists, and both must drop them.
TEST_F(TSListTest, RemoveSymbolDropsBothAdjacentRecordsAndKeepsTheRest)
{
    m_list.SetSymbols(&m_symbols.list);
    Trade(0, 50000, 34200);
    Trade(1, 50500, 34201);
    Trade(1, 51000, 34202);
    Trade(2, 49500, 34203);
    m_list.RemoveSymbol(1);
    CTSTradeQueue& queue = m_list.GetQueue();
    for (const CTSTradeQueue::RecList* pList : {&queue.Pending(), &queue.Recent()}) {
        ASSERT_EQ(2u, pList->size());
        EXPECT_EQ(2, (*pList)[0].m_nItem);
        EXPECT_EQ(0, (*pList)[1].m_nItem);
    }
}

TEST_F(TSListTest, ATradeAtLimitUpIsDrawnInTheLimitUpColoursWithAnUpMarkThoughItsChangeIsZero)
{
    CTSItem item;
    item.SetName("TSMC");
    item.SetTimeText("09:30:00");
    item.SetPriceText("550.00");
    item.SetChangeText("0.00");
    item.SetPrice(55000);
    // The price equals the limit, and that decides the state before the change of 0 is considered.
    item.SetLimitUp(55000);
    item.SetChange(0);
    item.SetIndex(0);
    EXPECT_EQ(4, item.GetColorState());
    CDibCanvas canvas(400, 40, RGB(0, 0, 0));
    CFontEntry* pText = m_pane.GetTSFont(0);
    CFontEntry* pDigit = m_pane.GetTSFont(1);
    item.Measure(canvas.DC(), pText, pDigit);
    CRect rcPrice, rcChange;
    item.GetRect(&rcPrice, 2);
    item.GetRect(&rcChange, 3);
    ASSERT_FALSE(rcPrice.IsRectEmpty());
    CRect clip(0, 0, 400, 40);
    item.Draw(canvas.DC(), &m_scheme, clip, 0, 5, 0, pText->GetFont(), pDigit->GetFont());
    // The parts were measured from the top of the item, which was drawn 5 lower, so the rectangles
    // are moved by the same amount.
    rcPrice.OffsetRect(0, 5);
    rcChange.OffsetRect(0, 5);
    EXPECT_GT(canvas.Count(rcPrice, CellTestColor(31)), 10);
    EXPECT_GT(canvas.Count(rcPrice, CellTestColor(347)), 0);
    const int h = rcChange.Height();
    // The mark is looked for in a square at the left end of the change, as wide as the text is
    // high.
    const CRect rcMark(rcChange.left, rcChange.top, rcChange.left + h, rcChange.bottom);
    EXPECT_GT(canvas.Count(rcMark, CellTestColor(28)), 5);
    EXPECT_EQ(0, canvas.Count(rcMark, CellTestColor(29)));

    // A fall below the reference: price and mark in the down colour.
    item.SetPrice(54000);
    // 54000 is below the limit of 55000, so now the sign of the change decides: 3. At 45000 the
    // lower limit is met and gives 5, although the change is still -500.
    item.SetChange(-500);
    EXPECT_EQ(3, item.GetColorState());
    item.SetPrice(45000);
    item.SetLimitDown(45000);
    EXPECT_EQ(5, item.GetColorState());
}

TEST_F(TSListTest, AClickOnATradesNameSendsItsSymbolAndOnAStatusNothing)
{
    m_list.SetSymbols(&m_symbols.list);
    m_list.SetRunning(1);
    // First the status record only.
    Tick();
    // The offset climbs from -40, and at 0 the item has reached the left edge. The bound of 200
    // ends the loop if the row does not move.
    for (int i = 0; i < 200 && m_list.GetScrollOffset() < 0; ++i)
        Tick();
    const int nTop = m_list.GetTop();
    ASSERT_EQ(-1, FirstItem()->GetIndex());
    // Clicking at each of the 40 positions makes the check independent of where the status text
    // lies.
    for (int x = 0; x < 40; ++x)
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(39, nTop + 3));
    EXPECT_TRUE(m_pane.pageSymbols.empty());

    // Then a trade.
    m_list.Restart();
    Trade(0, 50500, 34200);
    Tick();
    for (int i = 0; i < 200 && m_list.GetScrollOffset() < 0; ++i)
        Tick();
    ASSERT_EQ(0, FirstItem()->GetIndex());
    int x = -1;
    // The last decimal digit of a hit code names the part of the item, and 1 is the name. The
    // position is searched for because text widths depend on the font.
    for (int i = 0; i < 40 && x < 0; ++i)
        if (m_list.HitTest(i, nTop + 3) % 10 == 1)
            x = i;
    ASSERT_GE(x, 0);
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
    ASSERT_EQ(1u, m_pane.pageSymbols.size());
    EXPECT_EQ("2330.TW", m_pane.pageSymbols[0].first);
    EXPECT_FALSE(m_pane.pageSymbols[0].second);
    // A double click sends the symbol again, this time with the flag set.
    m_list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
    ASSERT_EQ(2u, m_pane.pageSymbols.size());
    EXPECT_TRUE(m_pane.pageSymbols[1].second);
    // A right click on the name opens the pane's menu of that symbol.
    CPoint pt(x, nTop + 3);
    // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages above.
    m_list.ClientToScreen(&pt);
    m_list.SendMessage(WM_CONTEXTMENU, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, m_pane.symbolMenus.size());
    EXPECT_EQ(0, m_pane.symbolMenus[0]);
}

} // namespace
