/*
 * Tests the scrolling headline row and the queue of headlines, from the time format through
 * painting, clicks and hovering to refilling. The row tests share a fixture that puts a list into
 * a popup pane and moves it by sending tick messages, so each scroll step is under the test's
 * control. The colour lookup and the handler for opened headlines are plain functions, so they
 * reach the fixture through globals that SetUp fills or empties. The queue tests need no window:
 * they feed numbered headlines and compare the queued and recent entries as one string.
 */
#include "NewsListWnd.h"
#include "DibCanvas.h"
#include "ReportTestPane.h"
#include "TSTestPane.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Points into the running fixture, so it is valid only between SetUp and TearDown.
CColorSet* g_pNewsScheme = NULL;
CColorSet* NewsSchemeLookup(CWnd*)
{
    return g_pNewsScheme;
}

// Outlives the single test, which is why SetUp empties it.
std::vector<std::vector<BYTE>> g_shown;
BOOL RecordShown(CWnd*, const BYTE* pRecord)
{
    // Copies the whole record, so the comparison does not depend on how long the caller's bytes
    // live.
    g_shown.emplace_back(pRecord, pRecord + NEWS_ITEM_SIZE);
    return TRUE;
}

// Holds the pane, the list and two headlines. Nothing is loaded into the row yet: a test does that
// itself or through StartShown.
class NewsListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pNewsScheme = &m_scheme;
        SetFrameColorSetLookup(NewsSchemeLookup);
        SetNewsReadHandler(RecordShown);
        g_shown.clear();
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "news pane", WS_POPUP | WS_VISIBLE, 0, 0, 600, 40,
                                    NULL, NULL));
        ASSERT_TRUE(m_list.Create(&m_pane, 0, CNewsListWnd::kControlID));
        // With the row's own ticker stopped, only Tick moves it, and offsets do not depend on
        // elapsed time.
        m_list.GetTicker().Stop();
        m_list.MoveWindow(0, 0, 600, 30);
        // Headlines are added newest first. The trailing blanks are there to be trimmed from the
        // title, and the last argument marks the record so that a test can recognise it.
        m_news.Add("1405", "Rates unchanged   ", 1);
        m_news.Add("093012", "Chip orders rise", 2);
    }
    void TearDown() override
    {
        // The child goes before its pane, and both before the hooks are cleared, so the windows
        // never outlive the scheme they look up.
        m_list.DestroyWindow();
        m_pane.DestroyWindow();
        SetNewsReadHandler(NULL);
        SetFrameColorSetLookup(NULL);
        g_pNewsScheme = NULL;
    }
    // SendMessage returns after the tick has been handled, so the new offset can be read at once.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_list.SendMessage(CRowListWnd::kTickMessage);
    }
    // NULL for an index past the end as well as for an item of another type.
    CNewsMarqueeItem* Item(size_t i)
    {
        const CMarqueeItemArray& arr = m_list.GetItems(0);
        return i < arr.size() ? dynamic_cast<CNewsMarqueeItem*>(arr[i]) : NULL;
    }
    // Starts the row and scrolls until its start is at the left edge.
    void StartShown()
    {
        // Headlines come first, since a row without them does not start. The offset is negative
        // while the row is still coming in; the limit of 600 ticks ends the loop even if it never
        // reaches 0.
        m_list.ReloadHeadlines(m_news.List());
        m_list.SetRunning(1);
        Tick();
        ASSERT_TRUE(m_list.IsStarted());
        for (int i = 0; i < 600 && m_list.GetScrollOffset() < 0; ++i)
            Tick();
    }

    CColorSet m_scheme;
    CNewsTestPane m_pane;
    CNewsListWnd m_list;
    CTestHeadlines m_news;
};

TEST(NewsMarqueeItemTime, TheFirstFourCharactersAsHoursAndMinutes)
{
    // The colon appears only with a third character, so "14" stays as it is and "140" becomes
    // "14:0". Anything after the fourth is dropped, as with the seconds of "093012".
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"1405", "14:05"}, {"", ""}, {"093012", "09:30"}, {"14", "14"}, {"140", "14:0"}, {"1", "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, CNewsMarqueeItem::FormatTime(c.in)) << c.in;
}

TEST_F(NewsListTest, WithoutHeadlinesTheRowDoesNotStartAndPaintsTheBackground)
{
    m_list.SetRunning(1);
    Tick(3);
    EXPECT_FALSE(m_list.IsStarted());
    CDibCanvas canvas(600, 30);
    m_list.DrawTo(canvas.DC());
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(300, 15));
}

TEST_F(NewsListTest, HeadlinesShowTimeAndTitleNewestFirstThenCirculate)
{
    StartShown();
    ASSERT_TRUE(Item(0) != NULL);
    EXPECT_EQ("14:05", Item(0)->GetTimeText());
    EXPECT_EQ("Rates unchanged", Item(0)->GetTitle());
    // Two headlines were loaded, so items 2 and 3 can only be the same two coming round again.
    while (m_list.GetItems(0).size() < 4)
        m_list.Refill();
    EXPECT_EQ("09:30", Item(1)->GetTimeText());
    EXPECT_EQ(1, Item(2)->GetRecord()[0]);
    EXPECT_EQ(2, Item(3)->GetRecord()[155]);
    EXPECT_STREQ("Chip orders rise", reinterpret_cast<const char*>(Item(3)->GetRecord() + 72));
    // Cells: time from 20, title 10 after it.
    EXPECT_EQ(20, Item(0)->GetTimeRect().left);
    EXPECT_EQ(Item(0)->GetTimeRect().right + 10, Item(0)->GetTitleRect().left);
    EXPECT_EQ(Item(0)->GetTitleRect().right, Item(0)->GetWidth());

    // An empty time text shows nothing in the time cell.
    CNewsMarqueeItem item;
    // Built without the row: only the text is set, so the time stays empty and its cell must have
    // no width.
    CNewsHeadlineEntry h;
    h.strText = "No time";
    CClientDC dc(&m_list);
    item.SetHeadline(h, &dc, m_pane.GetNewsFont(0));
    EXPECT_EQ("", item.GetTimeText());
    EXPECT_EQ(item.GetTimeRect().left, item.GetTimeRect().right);
}

TEST_F(NewsListTest, AClickOnTitleOrTimeShowsThatHeadlineAndOnEmptySpaceNothing)
{
    StartShown();
    const int nTop = m_list.GetTop();
    CNewsMarqueeItem* pFirst = Item(0);
    ASSERT_TRUE(pFirst != NULL);
    // Turns item coordinates into client ones: at offset 3, x0 is -3 and a time cell starting at
    // 20 is drawn at 17.
    const int x0 = -m_list.GetScrollOffset();
    const int xTime = x0 + pFirst->GetTimeRect().left + 2;
    const int xTitle = x0 + pFirst->GetTitleRect().left + 2;
    // The last decimal digit of the hit code names the part: 1 for the time, 2 for the title.
    // Empty space gives a plain 0.
    ASSERT_EQ(1, m_list.HitTest(xTime, nTop + 3) % 10);
    ASSERT_EQ(2, m_list.HitTest(xTitle, nTop + 3) % 10);
    for (int x : {xTime, xTitle}) {
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, nTop + 3));
    }
    ASSERT_EQ(2u, g_shown.size());
    NewsHeadline newest;
    // Index 0 is the newest headline, the one in the first item. Both clicks must hand over its
    // record unchanged, byte for byte.
    ASSERT_TRUE(m_news.List()->GetHeadline(0, &newest));
    const BYTE* p = reinterpret_cast<const BYTE*>(&newest);
    for (const std::vector<BYTE>& rec : g_shown)
        EXPECT_EQ(std::vector<BYTE>(p, p + NEWS_ITEM_SIZE), rec);
    // Empty space: the lead before the time cell.
    ASSERT_EQ(0, m_list.HitTest(x0 + 5, nTop + 3));
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0 + 5, nTop + 3));
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x0 + 5, nTop + 3));
    EXPECT_EQ(2u, g_shown.size());
    // Without a main frame nothing is shown.
    SetNewsReadHandler(NULL);
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xTitle, nTop + 3));
    EXPECT_EQ(2u, g_shown.size());
}

TEST_F(NewsListTest, AHotItemIsUnderlinedAcrossBothCellsAndStopsTheRow)
{
    StartShown();
    const int nTop = m_list.GetTop();
    CNewsMarqueeItem* pFirst = Item(0);
    const int x0 = -m_list.GetScrollOffset();
    const int xTitle = x0 + pFirst->GetTitleRect().left + 2;
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(xTitle, nTop + 3));
    ASSERT_NE(0, m_list.GetHotCode());
    const int nOffset = m_list.GetScrollOffset();
    Tick(5);
    EXPECT_EQ(nOffset, m_list.GetScrollOffset());

    CDibCanvas canvas(600, 30);
    m_list.DrawTo(canvas.DC());
    // A rectangle's bottom lies outside it, so this is the first pixel row under the time cell.
    const int y = nTop + pFirst->GetTimeRect().bottom;
    const COLORREF crText = CellTestColor(21);
    EXPECT_EQ(crText, canvas.Pixel(x0 + pFirst->GetTimeRect().left, y));
    // The midpoint lies in the 10-pixel gap between the cells, which shows that the line runs
    // through and is not drawn per cell.
    EXPECT_EQ(crText, canvas.Pixel(x0 + (pFirst->GetTimeRect().right + pFirst->GetTitleRect().left) / 2, y));
    EXPECT_EQ(crText, canvas.Pixel(x0 + pFirst->GetTitleRect().right - 1, y));
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(x0 + pFirst->GetTitleRect().right + 1, y));
    // Not hot: no line.
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x0 + 5, nTop + 3));
    EXPECT_EQ(0, m_list.GetHotCode());
    m_list.DrawTo(canvas.DC());
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(x0 + (pFirst->GetTimeRect().right + pFirst->GetTitleRect().left) / 2, y));
}

// The times of the entries of a feed's queue (oldest first) or its recent list (newest first).
std::string NewsFeedQueued(const CNewsHeadlineQueue& feed)
{
    std::string s;
    for (int i = 0; i < feed.GetQueueCount(); ++i)
        s += std::string(i ? " " : "") + (LPCSTR)feed.GetQueuedAt(i).strText;
    return s;
}

std::string NewsFeedRecent(const CNewsHeadlineQueue& feed)
{
    std::string s;
    for (int i = 0; i < feed.GetRecentCount(); ++i)
        s += std::string(i ? " " : "") + (LPCSTR)feed.GetRecentAt(i).strText;
    return s;
}

// n headlines "h<n-1>" (newest) .. "h0".
void NewsFeedHeadlines(CTestHeadlines& news, int nFirst, int n)
{
    // Counts down because the list takes its newest first: nFirst 5 and n 2 add h6, then h5.
    for (int i = nFirst + n - 1; i >= nFirst; --i) {
        char sz[8];
        sprintf(sz, "h%d", i);
        news.Add("090000", sz, (BYTE)i);
    }
}

TEST(NewsHeadlineQueue, TheTenNewestOfAListAreFedOnceNewestAtTheHead)
{
    CTestHeadlines news;
    NewsFeedHeadlines(news, 0, 25);
    CNewsHeadlineQueue feed;
    feed.Feed(news.List());
    EXPECT_EQ(10, feed.GetQueueCount());
    // Of h0 to h24 only the ten newest are kept. The queue lists them oldest first, the recent
    // list the other way round.
    EXPECT_EQ("h15 h16 h17 h18 h19 h20 h21 h22 h23 h24", NewsFeedQueued(feed));
    EXPECT_EQ("h24 h23 h22 h21 h20 h19 h18 h17 h16 h15", NewsFeedRecent(feed));
    EXPECT_STREQ("h24", NewsFieldText(feed.GetLastFed().rest, 84));
    // Index 10 is one past the end and yields an empty entry.
    EXPECT_STREQ("", feed.GetQueuedAt(10).strText);
    EXPECT_STREQ("090000", feed.GetQueuedAt(0).strTime);

    // The same list again: nothing newer than the last headline fed.
    feed.Feed(news.List());
    EXPECT_EQ(10, feed.GetQueueCount());
    CNewsHeadlineEntry entry;
    // The two calls take from opposite ends, which leaves 8 of the 10.
    ASSERT_TRUE(feed.TakeNewest(entry, news.List()));
    EXPECT_STREQ("h24", entry.strText);
    ASSERT_TRUE(feed.TakeOldest(entry, news.List()));
    EXPECT_STREQ("h15", entry.strText);
    EXPECT_EQ(8, feed.GetQueueCount());
    feed.Feed(NULL);
    EXPECT_EQ(8, feed.GetQueueCount());
}

TEST(NewsHeadlineQueue, NewerHeadlinesFollowAndAListWithoutTheLastFedIsFedAgain)
{
    CTestHeadlines news;
    NewsFeedHeadlines(news, 0, 3);
    CNewsHeadlineQueue feed;
    feed.Feed(news.List());
    EXPECT_EQ("h0 h1 h2", NewsFeedQueued(feed));

    // A rebuilt list without the last headline fed: all of it is fed again.
    CTestHeadlines rebuilt;
    // Holds h6 and h5 but not h2, the last one fed, so there is no point to resume from. The
    // entries already queued stay in front.
    NewsFeedHeadlines(rebuilt, 5, 2);
    feed.Feed(rebuilt.List());
    EXPECT_EQ("h0 h1 h2 h5 h6", NewsFeedQueued(feed));
    EXPECT_EQ("h6 h5 h2 h1 h0", NewsFeedRecent(feed));
    feed.Clear();
    EXPECT_EQ(0, feed.GetQueueCount());
    EXPECT_EQ(0, feed.GetRecentCount());
    // Clear also forgets the last headline fed, the mark by which Feed tells what is new.
    EXPECT_EQ(0, feed.GetLastFed().rest[0]);
}

TEST(NewsHeadlineQueue, ARunDryQueueRefillsFromTheListOrElseReplaysTheRecentOnes)
{
    CTestHeadlines news;
    NewsFeedHeadlines(news, 0, 12);
    CNewsHeadlineQueue feed;
    CNewsHeadlineEntry entry;
    // Preset to show that a failed take leaves the caller's entry alone.
    entry.strText = "untouched";
    EXPECT_FALSE(feed.TakeNewest(entry, NULL));
    EXPECT_STREQ("untouched", entry.strText);

    // Empty queue over a list: its ten newest, the newest at the head.
    ASSERT_TRUE(feed.TakeNewest(entry, news.List()));
    EXPECT_STREQ("h11", entry.strText);
    // Ten of the twelve, h2 to h11, were loaded and h11 was handed out, so nine remain.
    EXPECT_EQ("h2 h3 h4 h5 h6 h7 h8 h9 h10", NewsFeedQueued(feed));
    EXPECT_EQ(0, feed.GetRecentCount()) << "a refill is not fed";

    // Empty queue over an empty list: the recent entries again, in their order.
    feed.Clear();
    feed.Feed(news.List());
    // The count is checked after each take: one more on the empty queue would refill it from the
    // list.
    while (feed.TakeOldest(entry, news.List()) && feed.GetQueueCount() > 0)
        ;
    EXPECT_EQ(0, feed.GetQueueCount());
    CTestHeadlines empty;
    // With neither queue nor list to draw on, the ten recent entries return: h11 is taken and nine
    // are left.
    ASSERT_TRUE(feed.TakeNewest(entry, empty.List()));
    EXPECT_STREQ("h11", entry.strText);
    EXPECT_EQ(9, feed.GetQueueCount());
    ASSERT_TRUE(feed.TakeOldest(entry, NULL));
    EXPECT_STREQ("h2", entry.strText);
}

TEST_F(NewsListTest, TheMarqueeTakesTheCurrentNewsWhenItsFeedRunsDry)
{
    CTestHeadlines current;
    current.Add("150000", "Current", 9);
    // The pane's current news differs from the list loaded into the row, so the third title tells
    // which source was used.
    m_pane.pCurrent = current.List();
    m_list.ReloadHeadlines(m_news.List());
    m_list.SetRunning(1);
    Tick();
    ASSERT_TRUE(m_list.IsStarted());
    ASSERT_TRUE(Item(0) != NULL);
    EXPECT_EQ("Rates unchanged", Item(0)->GetTitle());
    while (m_list.GetItems(0).size() < 3)
        m_list.Refill();
    EXPECT_EQ("Chip orders rise", Item(1)->GetTitle());
    EXPECT_EQ("Current", Item(2)->GetTitle());
    EXPECT_EQ("15:00", Item(2)->GetTimeText());
    // current ends with this test, before TearDown destroys the windows, so the pane must not keep
    // pointing to it.
    m_pane.pCurrent = NULL;
}

} // namespace
