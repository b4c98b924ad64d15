#include "NewsListWnd.h"
#include "DibCanvas.h"
#include "ReportTestPane.h"
#include "TSTestPane.h"

#include <gtest/gtest.h>

namespace {

CColorSet* g_pNewsScheme = NULL;
CColorSet* NewsSchemeLookup(CWnd*)
{
    return g_pNewsScheme;
}

std::vector<std::vector<BYTE>> g_shown;
BOOL RecordShown(CWnd*, const BYTE* pRecord)
{
    g_shown.emplace_back(pRecord, pRecord + NEWS_HEADLINE_RECORD);
    return TRUE;
}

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
        m_list.GetTicker().Stop();
        m_list.MoveWindow(0, 0, 600, 30);
        m_news.Add("1405", "Rates unchanged   ", 1);
        m_news.Add("093012", "Chip orders rise", 2);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_pane.DestroyWindow();
        SetNewsReadHandler(NULL);
        SetFrameColorSetLookup(NULL);
        g_pNewsScheme = NULL;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_list.SendMessage(CRowListWnd::kTickMessage);
    }
    CNewsItem* Item(size_t i)
    {
        const CMarqueeItemArray& arr = m_list.GetItems(0);
        return i < arr.size() ? dynamic_cast<CNewsItem*>(arr[i]) : NULL;
    }
    // Starts the row and scrolls until its start is at the left edge.
    void StartShown()
    {
        m_list.ReloadHeadlines(&m_news);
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

TEST(NewsItemTime, TheFirstFourCharactersAsHoursAndMinutes)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"1405", "14:05"}, {"", ""}, {"093012", "09:30"}, {"14", "14"}, {"140", "14:0"}, {"1", "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.out, CNewsItem::FormatTime(c.in)) << c.in;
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
    while (m_list.GetItems(0).size() < 4)
        m_list.Refill();
    EXPECT_EQ("09:30", Item(1)->GetTimeText());
    EXPECT_EQ(1, Item(2)->GetRecord()[0]);
    EXPECT_EQ(2, Item(3)->GetRecord()[155]);
    // Cells: time from 20, title 10 after it.
    EXPECT_EQ(20, Item(0)->GetTimeRect().left);
    EXPECT_EQ(Item(0)->GetTimeRect().right + 10, Item(0)->GetTitleRect().left);
    EXPECT_EQ(Item(0)->GetTitleRect().right, Item(0)->GetWidth());

    // An empty time text shows nothing in the time cell.
    CNewsItem item;
    CNewsHeadline h;
    h.strTitle = "No time";
    CClientDC dc(&m_list);
    item.SetHeadline(h, &dc, m_pane.GetNewsFont(0));
    EXPECT_EQ("", item.GetTimeText());
    EXPECT_EQ(item.GetTimeRect().left, item.GetTimeRect().right);
}

TEST_F(NewsListTest, AClickOnTitleOrTimeShowsThatHeadlineAndOnEmptySpaceNothing)
{
    StartShown();
    const int nTop = m_list.GetTop();
    CNewsItem* pFirst = Item(0);
    ASSERT_TRUE(pFirst != NULL);
    const int x0 = -m_list.GetScrollOffset();
    const int xTime = x0 + pFirst->GetTimeRect().left + 2;
    const int xTitle = x0 + pFirst->GetTitleRect().left + 2;
    ASSERT_EQ(1, m_list.HitTest(xTime, nTop + 3) % 10);
    ASSERT_EQ(2, m_list.HitTest(xTitle, nTop + 3) % 10);
    for (int x : {xTime, xTitle}) {
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, nTop + 3));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, nTop + 3));
    }
    ASSERT_EQ(2u, g_shown.size());
    for (const std::vector<BYTE>& rec : g_shown)
        EXPECT_EQ(std::vector<BYTE>(NEWS_HEADLINE_RECORD, 1), rec);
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
    CNewsItem* pFirst = Item(0);
    const int x0 = -m_list.GetScrollOffset();
    const int xTitle = x0 + pFirst->GetTitleRect().left + 2;
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(xTitle, nTop + 3));
    ASSERT_NE(0, m_list.GetHotCode());
    const int nOffset = m_list.GetScrollOffset();
    Tick(5);
    EXPECT_EQ(nOffset, m_list.GetScrollOffset());

    CDibCanvas canvas(600, 30);
    m_list.DrawTo(canvas.DC());
    const int y = nTop + pFirst->GetTimeRect().bottom;
    const COLORREF crText = CellTestColor(21);
    EXPECT_EQ(crText, canvas.Pixel(x0 + pFirst->GetTimeRect().left, y));
    EXPECT_EQ(crText, canvas.Pixel(x0 + (pFirst->GetTimeRect().right + pFirst->GetTitleRect().left) / 2, y));
    EXPECT_EQ(crText, canvas.Pixel(x0 + pFirst->GetTitleRect().right - 1, y));
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(x0 + pFirst->GetTitleRect().right + 1, y));
    // Not hot: no line.
    m_list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x0 + 5, nTop + 3));
    EXPECT_EQ(0, m_list.GetHotCode());
    m_list.DrawTo(canvas.DC());
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(x0 + (pFirst->GetTimeRect().right + pFirst->GetTitleRect().left) / 2, y));
}

TEST_F(NewsListTest, TheQueueTakesTheCurrentNewsAgainBeforeTheHistory)
{
    CNewsHeadlineQueue queue;
    CNewsHeadline h;
    EXPECT_FALSE(queue.NextHeadline(h, NULL));
    queue.Add(&m_news);
    EXPECT_EQ(2, queue.GetPendingCount());
    ASSERT_TRUE(queue.NextHeadline(h, NULL));
    EXPECT_EQ("1405", h.strTime);
    ASSERT_TRUE(queue.NextHeadline(h, NULL));
    EXPECT_EQ("093012", h.strTime);
    CTestHeadlines current;
    current.Add("1500", "Current", 9);
    ASSERT_TRUE(queue.NextHeadline(h, &current));
    EXPECT_EQ("Current", h.strTitle);
    ASSERT_TRUE(queue.NextHeadline(h, NULL));
    EXPECT_EQ("1500", h.strTime);
    EXPECT_EQ(3, queue.GetHistoryCount());
    for (int i = 0; i < 12; ++i)
        queue.Add(h);
    EXPECT_EQ(10, queue.GetHistoryCount());
    EXPECT_EQ(10, queue.GetPendingCount());
}

} // namespace
