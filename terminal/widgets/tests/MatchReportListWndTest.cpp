/*
 * Drives the scrolling list of match reports by hand and checks what it queues, how its items
 * repeat along the row, how an item lays out its cells, and how menus and speed settings are
 * handled. SetUp stops the list's own ticker, so the row moves on just when a test calls Tick. A
 * typical test adds lines with Report, calls SetRunning and Tick to start the list, adds further
 * items with Refill and reads them back through Item.
 */
#include "MatchReportListWnd.h"
#include "DibCanvas.h"
#include "ReportTestPane.h"
#include "TSTestPane.h"
#include "Utility.h"

#include <gtest/gtest.h>

namespace {

CColorSet* g_pListScheme = NULL;
CColorSet* ListSchemeLookup(CWnd*)
{
    return g_pListScheme;
}

class ReportListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pListScheme = &m_scheme;
        // Installed before the windows are created, so the scheme can be found from their first
        // paint on.
        SetFrameColorSetLookup(ListSchemeLookup);
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "report pane", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 40,
                                    NULL, NULL));
        ASSERT_TRUE(m_list.Create(&m_pane, 0, 7003));
        m_list.GetTicker().Stop();
        m_list.MoveWindow(0, 0, 1200, 30);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pListScheme = NULL;
    }
    // SendMessage returns after the list has handled the tick, so the new state can be checked at
    // once.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            m_list.SendMessage(CRowListWnd::kTickMessage);
    }
    // NULL both past the end and for an item of another type, so a test can ask for an index that
    // may not be filled.
    CMatchReportItem* Item(size_t i)
    {
        const CMarqueeItemArray& arr = m_list.GetItems(0);
        return i < arr.size() ? dynamic_cast<CMatchReportItem*>(arr[i]) : NULL;
    }
    // One message object serves all calls of a test and is handed over again each time with the
    // new line appended. The order expected of three reports needs each line to be queued just
    // once.
    void Report(const char* pszOrder, int nTime, int nPrice = 100)
    {
        m_msg.AppendLine(SecuritiesLine(88, 12345, pszOrder, '0', '0', 'B', "2330", nPrice, 1, nTime));
        m_list.AddReports(&m_msg);
    }

    CColorSet m_scheme;
    CMatchReportTestPane m_pane;
    CMatchReportListWnd m_list;
    CMsgSymbol m_msg{"R1", "0012345"};
};

TEST_F(ReportListTest, WithoutReportsThePlaceholderRepeatsAlongTheRow)
{
    m_list.SetRunning(1);
    Tick();
    ASSERT_TRUE(m_list.IsStarted());
    m_list.Refill();
    m_list.Refill();
    // The tick that started the list placed one item and each Refill added another: 1 + 2 = 3.
    ASSERT_EQ(3u, m_list.GetItems(0).size());
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Item(i) != NULL);
        EXPECT_EQ(LoadResText(47460), Item(i)->GetCellText(8));
        EXPECT_EQ("", Item(i)->GetCellText(1));
    }
    // Painted: the note in the scheme's text colour, more than once across the row.
    CDibCanvas canvas(1200, 30);
    // Moves the row on until its offset is no longer negative. The cap of 400 ticks keeps a row
    // that does not move from hanging the test.
    for (int i = 0; i < 400 && m_list.GetScrollOffset() < 0; ++i)
        Tick();
    m_list.DrawTo(canvas.DC());
    // Runs of text at least 20 pixels apart.
    int nRuns = 0, nLastText = -1000;
    // A pixel column counts as text if any pixel in it differs from the background. With text at
    // 100-180 and 260-340 the gap of 80 starts a second run, while the few pixels between letters
    // do not. Starting nLastText at -1000 makes the first text found count as a run.
    for (int x = 0; x < 1200; ++x) {
        bool bText = false;
        for (int y = 0; y < 30 && !bText; ++y)
            bText = canvas.Pixel(x, y) != CellTestColor(20);
        if (!bText)
            continue;
        if (x - nLastText > 20)
            ++nRuns;
        nLastText = x;
    }
    const int nItemWidth = Item(0)->GetWidth();
    ASSERT_GT(nItemWidth, 50);
    EXPECT_GE(nRuns, 2);
}

TEST_F(ReportListTest, ThreeReportsAreShownNewestFirstAndThenRepeatInThatOrder)
{
    Report("A0001", 90001);
    Report("A0002", 90002);
    Report("A0003", 90003);
    m_list.SetRunning(1);
    Tick();
    ASSERT_TRUE(m_list.IsStarted());
    for (int i = 0; i < 5; ++i)
        m_list.Refill();
    const char* order[] = {"A0003", "A0002", "A0001", "A0003", "A0002", "A0001"};
    // One item from the starting tick and five from Refill make two rounds of the three reports.
    ASSERT_EQ(6u, m_list.GetItems(0).size());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(order[i], Item(i)->GetRecord().GetOrderNoText()) << i;
}

TEST_F(ReportListTest, AReportWithoutPriceHasNoPriceCellAndAPriceWithAQuantityIsMarked)
{
    CFontEntry* pText = m_pane.GetMatchReportFont(0);
    CFontEntry* pDigit = m_pane.GetMatchReportFont(1);
    CClientDC dc(&m_list);
    CMatchReportRecord rec;
    // A symbol without attributes: no price text.
    rec.ParseSecuritiesLine(SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "9999", 100, 7, 90000), 0, "R1");
    ASSERT_EQ("", rec.GetPriceText());
    CMatchReportItem item;
    item.SetRecord(rec);
    item.Measure(&dc, pText, pDigit);
    // Without a price text cell 6 shrinks to no width, right where cell 5 ends, but the gap of 5
    // pixels before cell 7 stays.
    EXPECT_EQ(item.GetCellRect(5).right, item.GetCellRect(6).left);
    EXPECT_EQ(item.GetCellRect(6).left, item.GetCellRect(6).right);
    EXPECT_EQ(item.GetCellRect(6).right + 5, item.GetCellRect(7).left);
    EXPECT_EQ(50, item.GetCellRect(1).left);

    // A market order's price text with its quantity: " *" after it.
    rec.ParseSecuritiesLine(SecuritiesLine(1, 12345, "A0001", '0', '0', 'B', "2330", 0, 7, 90000), 0, "R1");
    item.SetRecord(rec);
    EXPECT_EQ(LoadResText(37229) + " *", item.GetCellText(6));
    // The cell rectangles come from Measure, so it has to run again after the record has changed.
    item.Measure(&dc, pText, pDigit);
    EXPECT_EQ(pDigit->MeasureText(&dc, item.GetCellText(6)).cx, item.GetCellRect(6).right - item.GetCellRect(6).left);
    EXPECT_EQ(item.GetCellRect(8).right, item.GetWidth());
    // The side is measured in the text font it is drawn in (a digit-font width cut it).
    EXPECT_EQ(pText->MeasureText(&dc, item.GetCellText(4)).cx, item.GetCellRect(4).right - item.GetCellRect(4).left);
    // Hits only on the name.
    const RECT& rcName = item.GetCellRect(3);
    EXPECT_EQ(1, item.HitTest(rcName.left + 1, rcName.top + 1));
    EXPECT_EQ(0, item.HitTest(item.GetCellRect(1).left + 1, rcName.top + 1));
    CMatchReportItem empty;
    // The width of an item that has neither a record nor a measurement.
    EXPECT_EQ(200, empty.GetWidth());
}

TEST_F(ReportListTest, ARightClickOnAnItemShowsThePanesMenu)
{
    Report("A0001", 90001);
    m_list.SetRunning(1);
    Tick();
    for (int i = 0; i < 400 && m_list.GetScrollOffset() < 0; ++i)
        Tick();
    const int nTop = m_list.GetTop();
    int x = -1;
    // Where a name lies depends on the fonts and the scroll position, so the leftmost pixel that
    // gives a hit is searched for.
    for (int i = 0; i < 1200 && x < 0; ++i)
        if (m_list.HitTest(i, nTop + 3) != 0)
            x = i;
    ASSERT_GE(x, 0);
    CPoint pt(x, nTop + 3);
    // WM_CONTEXTMENU carries screen coordinates, and the pane is expected to receive the same
    // screen point.
    m_list.ClientToScreen(&pt);
    m_list.SendMessage(WM_CONTEXTMENU, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, m_pane.menus.size());
    EXPECT_EQ(pt, m_pane.menus[0]);
}

TEST_F(ReportListTest, SpeedSettingsGiveLevelsAndResetEmptiesTheQueue)
{
    // Pairs of the pane's setting and the resulting level: 1, 2 and 3 give 0, 3 and 6, and the
    // values outside that range, 7 and 0, give 6 as well.
    const int speeds[][2] = {{1, 0}, {2, 3}, {3, 6}, {7, 6}, {0, 6}};
    for (const auto& s : speeds) {
        m_pane.nSpeed = s[0];
        m_list.ApplySpeed();
        EXPECT_EQ(s[1], m_list.GetSpeed().GetLevel()) << s[0];
    }
    Report("A0001", 90001);
    m_list.Reset();
    // Both lists must be empty, since reports left in the history would come round again.
    EXPECT_EQ(0, m_list.GetReports().GetHistoryCount());
    EXPECT_EQ(0, m_list.GetReports().GetPendingCount());
}

} // namespace
