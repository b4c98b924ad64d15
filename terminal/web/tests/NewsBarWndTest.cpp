// The news bar over the market-data service served in this process: headlines seeded into the
// news store, the bar's list, its layout, the grid's cells, hover, tooltips, navigation, the
// mouse and wheel, a refresh and rebuilds.
#include "NewsBarWnd.h"

#include "AppGlobals.h"
#include "ColorSet.h"
#include "KNProxyApi.h"
#include "NewsCage.h"
#include "NewsPaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrInProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace newsbar_test {

// Built at the first call and shared from then on: SetUp fills this object and the lookup below
// hands out the same one.
CColorSet& BarColors()
{
    static CColorSet colors;
    return colors;
}
// Ignores the window it is asked about, so the bar and its child windows all get the test colours.
CColorSet* LookUpBarColors(CWnd*)
{
    return &BarColors();
}
// Gives each colour number its own RGB value, so a pixel tells which entry painted it: 58 becomes
// (58, 1, 7) and 258 becomes (2, 2, 7).
COLORREF SchemeColor(int n)
{
    return RGB(n & 0xFF, n / 256 + 1, 7);
}

std::vector<BYTE> g_opened;
int g_nOpened = 0;
// Takes the place of the reading bar. It copies the whole record, so the test can examine it after
// the call, and counts the calls, so that a headline opened twice is noticed.
BOOL RecordOpened(CWnd*, const BYTE* pRecord)
{
    g_opened.assign(pRecord, pRecord + sizeof(NewsHeadline));
    ++g_nOpened;
    return TRUE;
}

// A headline of CNA on 11 December at a time (empty: none), with a sequence and a text.
NewsHeadline Headline(const char* time, int seq, const char* text)
{
    NewsHeadline record;
    memset(&record, 0, sizeof(record));
    // Fields sit at fixed offsets: source at 0, date at 5, time at 14, a 16-bit sequence at 56.
    // The zeroed gaps end the strings; an eight-digit date fills bytes 5 to 12 and byte 13 stays
    // zero.
    memcpy(record.data, "CNA", 3);
    memcpy(record.data + 5, "20261211", 8);
    memcpy(record.data + 14, time, strlen(time));
    const INT16 n = (INT16)seq;
    memcpy(record.data + 56, &n, 2);
    // Leaves the last byte zero, so a text too long for the field is cut but still ends.
    strncpy(reinterpret_cast<char*>(record.rest), text, sizeof(record.rest) - 1);
    return record;
}

// Big5 "新聞" followed by a number.
std::string Title(int i)
{
    char sz[32];
    // The characters are written as bytes, so the encoding of the source file doesn't matter. The
    // space after \x44 also ends that escape.
    sprintf(sz, "\xb7\x73\xbb\x44 %d", i);
    return sz;
}

// Gives each test a running service, an empty news store and a visible host window. A test seeds
// headlines first and then calls MakeBar, whose Reload builds the first list; headlines added
// later reach the bar through SendEvent. Place puts the view and the selection where a case needs
// them.
class NewsBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            BarColors().m_colors[n] = SchemeColor(n);
        SetFrameColorSetLookup(LookUpBarColors);
        // The cage comes from the running service, so nothing below can work without it. After a
        // fatal failure here the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(service.Start()) << service.GetFailure();
        pCage = service.GetCage();
        pCage->ReloadProviders(NULL);
        pCage->ClearItems();
        g_opened.clear();
        g_nOpened = 0;
        SetNewsReadHandler(RecordOpened);
        // The host has to be visible: IsWindowVisible answers false for a child whose parent is
        // hidden, and the scroll bar tests rely on it.
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(100, 100, 700, 400), NULL, 0));
    }
    void TearDown() override
    {
        // The order matters: the bar goes before its parent window, and both go before the service
        // stops, because the bar draws its list from the service's store.
        SetNewsReadHandler(NULL);
        bar.reset();
        host.DestroyWindow();
        service.Stop();
        SetFrameColorSetLookup(NULL);
    }

    // n headlines, the newest (09:00 + n - 1 minutes) first: item i is Title(n - 1 - i).
    void Seed(int n, int nFirst = 0)
    {
        // The number sets both the time and the title, so a higher one is newer: Seed(8, 40) adds
        // 09:40 to 09:47 with Title(40) to Title(47).
        for (int i = nFirst; i < nFirst + n; ++i)
            AddHeadline(i);
    }
    // Stores headline i at 09:00 plus i minutes with sequence i + 1: 20 gives 092000 and the key
    // CNA,20261211,21, and 75 would give 101500. Nothing tells the bar about it; that takes an
    // event or a new bar.
    void AddHeadline(int i, const char* pszText = NULL)
    {
        char time[8];
        sprintf(time, "%02d%02d00", 9 + i / 60, i % 60);
        // The temporary string from Title lives until the end of this statement, and Headline has
        // copied its text by then.
        NewsHeadline record = Headline(time, i + 1, pszText != NULL ? pszText : Title(i).c_str());
        CString strKey;
        strKey.Format("CNA,20261211,%d", i + 1);
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(pCage->GetStore().AddOrUpdate(0, MakeNewsTime("20261211", time), strKey, record));
    }
    // The bar in the host, rows high (and wide), with its first list.
    void MakeBar(int nRows, int nWidth = 500)
    {
        // Destroys the bar of an earlier call before the new window is created, so a test may call
        // MakeBar again. References obtained from Grid() are no longer valid after that.
        bar.reset(new CNewsBarWnd);
        CNewsBarModeData settings;
        settings.SetRows(nRows);
        bar->SetSettings(&settings);
        ASSERT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 9230));
        // The window is created empty and sized afterwards, because its height depends on the row
        // height that the bar itself reports. The list is loaded last, for the final size.
        bar->SetWindowPos(NULL, 0, 0, nWidth, bar->GetHeightForRows(nRows), SWP_NOZORDER | SWP_NOACTIVATE);
        bar->Reload();
    }
    CNewsBarGridWnd& Grid() { return bar->GetTitle().GetGrid(); }
    int Count() { return bar->GetList() != NULL ? bar->GetList()->GetCount() : 0; }
    // A missing list or item reads as an empty text, so a wrong index fails the comparison instead
    // of crashing the test.
    std::string ItemText(int i)
    {
        const CNewsItem* p = bar->GetList() != NULL ? bar->GetList()->GetItem(i) : NULL;
        return p != NULL ? (LPCSTR)p->GetHeadlineText() : "";
    }
    // Sends the bar a news notification for one headline of the source and date that Headline
    // uses. Here the sequence is a 32-bit number at offset 16, not the 16-bit one at 56 of the
    // record. SendMessage returns once the bar has handled it, so results can be checked at once.
    // For AddHeadline(i) the sequence is i + 1.
    void SendEvent(int nCode, int nSeq)
    {
        BYTE payload[64] = {};
        memcpy(payload, "CNA", 3);
        memcpy(payload + 5, "20261211", 8);
        const INT32 n = nSeq;
        memcpy(payload + 16, &n, 4);
        bar->SendMessage(KN_NOTIFY_MESSAGE, (WPARAM)nCode, (LPARAM)payload);
    }
    // Sets the two positions directly, without the rules of Navigate, so a case can start with the
    // selection outside the view.
    void Place(int nTop, int nSel)
    {
        Grid().SetTop(nTop);
        Grid().SetSelection(nSel);
    }
    // The grid drawn whole into a bitmap of its client size.
    struct Picture
    {
        CDC dc;
        CBitmap bmp;
        CBitmap* pOld = NULL;
        ~Picture()
        {
            // The bitmap is a later member than the device context and so is destroyed first. GDI
            // doesn't delete a bitmap that is still selected, so the old one goes back before
            // that. The pointer is null if drawing stopped early.
            if (pOld != NULL)
                dc.SelectObject(pOld);
        }
        COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    };
    void DrawGrid(Picture& pic)
    {
        CRect rc;
        Grid().GetClientRect(&rc);
        CClientDC screen(NULL);
        ASSERT_TRUE(pic.dc.CreateCompatibleDC(&screen));
        // Made from the screen's context: a fresh memory context holds a monochrome bitmap, and
        // one compatible with it would lose the colours.
        ASSERT_TRUE(pic.bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
        pic.pOld = pic.dc.SelectObject(&pic.bmp);
        // Draws straight into the bitmap, so the result doesn't depend on a paint message or on
        // other windows covering the grid.
        Grid().DrawAll(&pic.dc);
    }
    // A point on the headline text of a visible row, and one right of it.
    CPoint OnText(int nRow)
    {
        // Column 2 holds the headline and column 1 the time. The point is 3 pixels inside the left
        // edge, at half the row's height.
        RECT rcTitle, rcRow;
        Grid().GetColumnRect(2, &rcTitle);
        Grid().GetRowRect(nRow, &rcRow);
        return CPoint(rcTitle.left + 3, (rcRow.top + rcRow.bottom) / 2);
    }
    // Lies 3 pixels inside the column's right edge, so it misses the text only while titles are
    // short and the bar is wide, as with Title and the default width.
    CPoint RightOfText(int nRow)
    {
        RECT rcTitle, rcRow;
        Grid().GetColumnRect(2, &rcTitle);
        Grid().GetRowRect(nRow, &rcRow);
        return CPoint(rcTitle.right - 3, (rcRow.top + rcRow.bottom) / 2);
    }
    // Sends the message without moving the real cursor. The hover tests set the cursor too,
    // because the grid's timer clears the hover when the cursor is elsewhere.
    void Move(CPoint pt) { Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
    void CursorTo(CPoint ptClient)
    {
        Grid().ClientToScreen(&ptClient);
        ::SetCursorPos(ptClient.x, ptClient.y);
    }

    CQuoteDataMgrInProcess service;
    // Belongs to the service and is of use only between its Start and Stop.
    CNewsCage* pCage = NULL;
    CWnd host;
    std::unique_ptr<CNewsBarWnd> bar;
};

// ---------------------------------------------------------------------------------------------
// Texts

TEST(NewsBarTexts, TheTimeColumnTakesMonthDayHourAndMinuteAndEndsWhereTheRecordDoes)
{
    // An empty time still leaves the date and the space after it, while a date with only a year
    // shows nothing at all.
    const struct
    {
        const char* date;
        const char* time;
        const char* shown;
    } cases[] = {
        {"20261211", "093512", "12/11 09:35"},
        {"20260102", "235959", "01/02 23:59"},
        {"20261211", "", "12/11 "},
        {"2026", "", ""},
    };
    for (const auto& c : cases)
    {
        NewsHeadline record = Headline(c.time, 1, "x");
        // Headline has already written a full date. Its eight digits and the zero after them are
        // cleared, so a short date ends where its own digits do: 2026 fills bytes 5 to 8 and
        // leaves 9 to 13 zero.
        memset(record.data + 5, 0, 9);
        memcpy(record.data + 5, c.date, strlen(c.date));
        if (strlen(c.date) < 8)
            memset(record.data + 9, 0, 5);
        EXPECT_STREQ(c.shown, CNewsBarGridWnd::FormatTime(record)) << c.date << " " << c.time;
    }
    // Spaces at both ends go, the one inside stays.
    EXPECT_STREQ("ab c", CNewsBarGridWnd::HeadlineText(Headline("", 1, "  ab c   ")));
}

// The limit counts bytes, not characters, so the result may be one byte shorter than 80 when a
// pair would straddle the limit.
TEST(NewsBarTexts, TooltipTextsAreCutAtEightyBytesNeverInsideADoubleByteCharacter)
{
    const std::string big5(40, 'x');
    const struct
    {
        std::string text;
        std::string cut;
    } cases[] = {
        {std::string(79, 'a'), std::string(79, 'a')},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(81, 'a'), std::string(80, 'a')},
        // 79 single bytes, then a double-byte character across bytes 80 and 81: it goes whole.
        {std::string(79, 'a') + "\xb7\x73" + "b", std::string(79, 'a')},
        // 78 single bytes and one whole character end at byte 80.
        {std::string(78, 'a') + "\xb7\x73" + "b", std::string(78, 'a') + "\xb7\x73"},
        // 40 characters of two bytes: all 80 bytes.
        {[] {
             // 41 pairs make 82 bytes, so the cut falls between two characters. The trail byte
             // 0x44 is also the letter D, so a byte's role follows only from reading the pairs
             // from the start.
             std::string s;
             for (int i = 0; i < 41; ++i)
                 s += "\xbb\x44";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 40; ++i)
                 s += "\xbb\x44";
             return s;
         }()},
        // A trail byte that looks like a lead byte is not taken for one.
        {"a\xb7\xb7" + std::string(77, 'c') + "\xb7\x73", "a\xb7\xb7" + std::string(77, 'c')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cut, std::string((LPCSTR)CNewsBarGridWnd::CutText(c.text.c_str(), 80))) << c.text.size();
}

// ---------------------------------------------------------------------------------------------
// List and layout

TEST_F(NewsBarTest, HeightIsRowsTimesTheGridRowAndTheSettingsRowsStandForLessThanOne)
{
    MakeBar(4);
    const int nRow = Grid().GetRowHeight();
    // A row height of 0 would let the products below agree without proving anything.
    EXPECT_GT(nRow, 2);
    EXPECT_EQ(3 * nRow, bar->GetHeightForRows(3));
    // A row count below 1 stands for the settings' count, which MakeBar set to 4, so 0 and -2 give
    // the same height.
    EXPECT_EQ(4 * nRow, bar->GetHeightForRows(0));
    EXPECT_EQ(4 * nRow, bar->GetHeightForRows(-2));
    EXPECT_EQ(4, Grid().GetVisibleRowCount(0));
}

// Event 18 puts one announced headline on top without a limit, so the list grows from 10 to 11 and
// 12. Event 19 rebuilds it from the store and cuts it back to the ten newest: 21, 20 and 13 down
// to 6.
TEST_F(NewsBarTest, ARebuildListsAtMostTenHeadlinesAndAnnouncedOnesGoOnTopUntilTheNext)
{
    Seed(14);
    MakeBar(12);
    ASSERT_EQ(10, Count());
    EXPECT_EQ(Title(13), ItemText(0));
    EXPECT_EQ(Title(4), ItemText(9));
    AddHeadline(20);
    // The sequence is one more than the headline's number, so 21 announces Title(20).
    SendEvent(18, 21);
    ASSERT_EQ(11, Count());
    EXPECT_EQ(Title(20), ItemText(0));
    AddHeadline(21);
    SendEvent(18, 22);
    EXPECT_EQ(12, Count());
    SendEvent(19, 1);
    EXPECT_EQ(10, Count());
    EXPECT_EQ(Title(21), ItemText(0));
}

// Two headlines fit three rows, so the grid has the full 400 pixels. With four, the scroll bar
// takes 16 and leaves the grid 384.
TEST_F(NewsBarTest, TheScrollBarShowsOnlyWhenMoreHeadlinesThanRowsAreListed)
{
    Seed(2);
    MakeBar(3, 400);
    CRect rcGrid;
    Grid().GetWindowRect(&rcGrid);
    EXPECT_EQ(400, rcGrid.Width());
    EXPECT_FALSE(bar->GetTitle().GetScrollBar().IsWindowVisible());
    EXPECT_FALSE(bar->GetTitle().GetLatestButton().IsWindowVisible());

    AddHeadline(5);
    AddHeadline(6);
    SendEvent(19, 1);
    ASSERT_EQ(4, Count());
    Grid().GetWindowRect(&rcGrid);
    EXPECT_EQ(384, rcGrid.Width());
    CRect rcScroll;
    bar->GetTitle().GetScrollBar().GetWindowRect(&rcScroll);
    EXPECT_TRUE(bar->GetTitle().GetScrollBar().IsWindowVisible());
    EXPECT_EQ(16, rcScroll.Width());
    // Both rectangles are in screen coordinates; equal edges mean that the scroll bar neither
    // overlaps the grid nor leaves a gap.
    EXPECT_EQ(rcGrid.right, rcScroll.left);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    bar->GetTitle().GetScrollBar().GetScrollInfo(&si);
    EXPECT_EQ(0, si.nMin);
    // The range covers the item numbers 0 to 3 and the page is three rows, so Windows lets the
    // thumb go no further than 3 - 3 + 1 = 1, the first row of the last page.
    EXPECT_EQ(3, si.nMax);
    EXPECT_EQ(3u, si.nPage);
}

// ---------------------------------------------------------------------------------------------
// Cells

TEST_F(NewsBarTest, RowsAlternateGridColoursAndCellsShowTimeAndTrimmedHeadline)
{
    AddHeadline(0, "   \xb7\x73\xbb\x44 A   ");
    AddHeadline(1);
    AddHeadline(2);
    MakeBar(4);
    Picture pic;
    DrawGrid(pic);
    RECT rcRow0, rcRow1, rcRow2;
    Grid().GetRowRect(0, &rcRow0);
    Grid().GetRowRect(1, &rcRow1);
    Grid().GetRowRect(2, &rcRow2);
    // Close to the right edge, beyond the short texts, so the pixel shows the row's background.
    const int x = rcRow0.right - 2;
    EXPECT_EQ(SchemeColor(58), pic.At(x, rcRow0.top + 1));
    EXPECT_EQ(SchemeColor(59), pic.At(x, rcRow1.top + 1));
    EXPECT_EQ(SchemeColor(58), pic.At(x, rcRow2.top + 1));
    const std::string painted = (LPCSTR)Grid().GetPaintedText();
    // The painted text separates the cells with a tab and ends each row with a line break. In the
    // next check the break directly after the A proves that the spaces behind it were removed.
    EXPECT_NE(std::string::npos, painted.find("12/11 09:02\t" + Title(2))) << painted;
    EXPECT_NE(std::string::npos, painted.find("12/11 09:00\t\xb7\x73\xbb\x44 A\n")) << painted;
    // A later list start shows the rows of items 1, 2 in their own colours.
    Place(1, 1);
    Picture later;
    DrawGrid(later);
    EXPECT_EQ(SchemeColor(59), later.At(x, rcRow0.top + 1));
}

TEST_F(NewsBarTest, OnlyTheTimeCellAndTheHeadlineTextReactToHoverAndTheHoveredRowIsUnderlined)
{
    Seed(3);
    MakeBar(3);
    Picture first;
    DrawGrid(first);
    // The real cursor goes to the same point as the message, so that a timer tick doesn't take the
    // hover away.
    CursorTo(OnText(1));
    Move(OnText(1));
    EXPECT_EQ(1, Grid().GetHoverRow());
    Picture hovered;
    DrawGrid(hovered);
    RECT rcRow, rcTitle;
    Grid().GetRowRect(1, &rcRow);
    Grid().GetColumnRect(2, &rcTitle);
    // The underline is the row's last pixel line and runs only below the text: near the right edge
    // the same line still has the background of an odd row.
    EXPECT_EQ(SchemeColor(21), hovered.At(rcTitle.left + 2, rcRow.bottom - 1));
    EXPECT_EQ(SchemeColor(59), hovered.At(rcTitle.right - 3, rcRow.bottom - 1));
    // Counts pixels in the hover text colour, leaving out the underline. Which pixels a glyph
    // covers depends on the font, so one match is enough.
    int nOver = 0;
    for (int x = rcTitle.left; x < rcTitle.left + 60; ++x)
        for (int y = rcRow.top; y < rcRow.bottom - 1; ++y)
            nOver += hovered.At(x, y) == SchemeColor(202);
    EXPECT_GT(nOver, 0);

    // The space right of the short headline does not react.
    Move(RightOfText(1));
    EXPECT_EQ(-1, Grid().GetHoverRow());
    // The time cell does.
    RECT rcTime;
    Grid().GetColumnRect(1, &rcTime);
    Move(CPoint(rcTime.left + 2, (rcRow.top + rcRow.bottom) / 2));
    EXPECT_EQ(1, Grid().GetHoverRow());
    // Tooltips follow the same cells.
    TOOLINFO ti = {sizeof(ti)};
    // The tool number is TipBase plus 1 for row 1; -1 is MFC's answer for a point without a
    // tooltip.
    EXPECT_EQ(CNewsBarGridWnd::TipBase + 1, Grid().OnToolHitTest(OnText(1), &ti));
    EXPECT_EQ(-1, Grid().OnToolHitTest(RightOfText(1), &ti));
    EXPECT_EQ("12/11 09:01 " + Title(1), std::string((LPCSTR)Grid().GetItemTip(1)));
}

TEST_F(NewsBarTest, LeavingTheGridClearsTheHoverAtTheNextTimerTick)
{
    Seed(3);
    MakeBar(3);
    // Paints the grid before the cursor arrives, so no paint is left pending when the hover
    // starts.
    Grid().UpdateWindow();
    CursorTo(OnText(0));
    Move(OnText(0));
    ASSERT_EQ(0, Grid().GetHoverRow());
    ::SetCursorPos(5, 5);
    // Wait for the timer's tick, not for a time.
    MSG msg;
    // WM_TIMER arrives only through the message queue, so the test has to run its own loop.
    // GetMessage waits without using the processor. The loop ends when the hover is gone, after 50
    // ticks of the hover timer or on a quit message, so a hover that is never cleared fails the
    // check below instead of hanging the test.
    for (int nTicks = 0; Grid().GetHoverRow() != -1 && nTicks < 50 && ::GetMessage(&msg, NULL, 0, 0);)
    {
        if (msg.message == WM_TIMER && msg.hwnd == Grid().GetSafeHwnd() && msg.wParam == CNewsBarGridWnd::HoverTimer)
            ++nTicks;
        ::DispatchMessage(&msg);
    }
    EXPECT_EQ(-1, Grid().GetHoverRow());
}

// ---------------------------------------------------------------------------------------------
// Navigation

TEST_F(NewsBarTest, NavigationCodesMoveTheFirstRowAndTheSelectionAsTheTableSays)
{
    const struct
    {
        // The list length, visible rows, first row and selection before the move, the code and its
        // position (used by code 9), then the expected first row and selection. With 10 headlines
        // and 3 rows the last page starts at 7. For code 2 from f = 0, s = 7 the selection becomes
        // 8 and the view 7 - 3 + 2 = 6, which puts the selection on the bottom row.
        int n, v, f, s, code, pos, f2, s2;
        const char* what;
    } cases[] = {
        {10, 3, 2, 0, 1, 0, 0, 0, "1: first selected, view scrolled: back to the top"},
        {10, 3, 0, 0, 1, 0, 0, 0, "1: first selected at the top: nothing"},
        {10, 3, 7, 5, 1, 0, 4, 4, "1: selection above the view: f = s - 1"},
        {10, 3, 2, 8, 1, 0, 5, 7, "1: selection below the view: f = s - v"},
        {10, 3, 5, 5, 1, 0, 4, 4, "1: selection on the top row: f - 1"},
        {10, 3, 3, 4, 1, 0, 3, 3, "1: selection inside: view kept"},
        {10, 3, 2, 9, 2, 0, 7, 9, "2: last selected far below the view: last page"},
        {10, 3, 7, 9, 2, 0, 7, 9, "2: last selected in view: nothing"},
        {10, 3, 3, 1, 2, 0, 2, 2, "2: selection above the view: f = s + 1"},
        {10, 3, 0, 7, 2, 0, 6, 8, "2: selection below the view: f = s - v + 2"},
        {10, 3, 0, 2, 2, 0, 1, 3, "2: selection on the last row: f + 1"},
        {10, 3, 0, 0, 2, 0, 0, 1, "2: selection inside: view kept"},
        {10, 3, 2, 4, 3, 0, 0, 4, "3: page up, not above 0"},
        {10, 3, 7, 4, 3, 0, 4, 4, "3: page up, selection kept"},
        {10, 3, 0, 0, 4, 0, 3, 0, "4: page down"},
        {10, 3, 5, 0, 4, 0, 7, 0, "4: page down near the end: the last page"},
        {10, 3, 0, 4, 5, 0, 1, 1, "5: select a page up"},
        {10, 3, 0, 2, 5, 0, 0, 0, "5: select a page up, not above 0"},
        {10, 3, 0, 2, 6, 0, 5, 5, "6: select a page down"},
        {10, 3, 3, 6, 6, 0, 7, 9, "6: select a page down near the end"},
        {2, 3, 0, 0, 6, 0, 0, 1, "6: a list shorter than a page: the last item, view at the top"},
        {10, 3, 4, 2, 7, 0, 3, 2, "7: one row up"},
        {10, 3, 0, 2, 7, 0, 0, 2, "7: one row up, not above 0"},
        {10, 3, 6, 0, 8, 0, 7, 0, "8: one row down"},
        {10, 3, 7, 0, 8, 0, 7, 0, "8: one row down at the end"},
        {10, 3, 0, 0, 9, 4, 4, 0, "9: thumb"},
        {10, 3, 0, 0, 9, 9, 7, 0, "9: thumb, not beyond n - v"},
        {10, 3, 2, 0, 9, -1, 2, 0, "9: a negative position is ignored"},
        {10, 3, 5, 6, 11, 0, 0, 0, "11: latest"},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own store content and a new bar, so no position carries over from the
        // case before.
        pCage->ClearItems();
        Seed(c.n);
        MakeBar(c.v);
        // A first list holds at most ten headlines, so a case with a larger n would stop here.
        ASSERT_EQ(c.n, Count()) << c.what;
        ASSERT_EQ(c.v, Grid().GetVisibleRowCount(0)) << c.what;
        Place(c.f, c.s);
        Grid().Navigate(c.code, c.pos);
        EXPECT_EQ(c.f2, Grid().GetTop()) << c.what;
        EXPECT_EQ(c.s2, Grid().GetSelection()) << c.what;
        NewsHeadline expected;
        ASSERT_TRUE(bar->GetList()->GetHeadline(c.s2, &expected)) << c.what;
        // The grid also keeps a copy of the selected record. It has to match the selection byte
        // for byte after each code, including those that move nothing.
        EXPECT_EQ(0, memcmp(&expected, &Grid().GetCurrentRecord(), sizeof(expected))) << c.what;
    }
}

TEST_F(NewsBarTest, KeysScrollMessagesAndTheLatestButtonGiveTheirCodes)
{
    Seed(10);
    MakeBar(3);
    CNewsBarTitleWnd& title = bar->GetTitle();
    // A scroll bar control passes its own handle with WM_VSCROLL, so the messages sent below carry
    // it too.
    const HWND hScroll = title.GetScrollBar().GetSafeHwnd();
    // One bar serves all the cases, because Place sets both positions anew each time. For the
    // thumb messages the position is in the high word; 9 is held at 10 - 3 = 7.
    const struct
    {
        UINT msg;
        WPARAM w;
        int f, s, f2, s2;
        const char* what;
    } cases[] = {
        {WM_KEYDOWN, VK_UP, 5, 5, 4, 4, "Up is 1"},
        {WM_KEYDOWN, VK_DOWN, 0, 2, 1, 3, "Down is 2"},
        {WM_KEYDOWN, VK_PRIOR, 0, 4, 1, 1, "Page Up is 5"},
        {WM_KEYDOWN, VK_NEXT, 0, 2, 5, 5, "Page Down is 6"},
        {WM_VSCROLL, SB_PAGEUP, 7, 4, 4, 4, "page up is 3"},
        {WM_VSCROLL, SB_PAGEDOWN, 0, 0, 3, 0, "page down is 4"},
        {WM_VSCROLL, SB_LINEUP, 4, 2, 3, 2, "line up is 7"},
        {WM_VSCROLL, SB_LINEDOWN, 6, 0, 7, 0, "line down is 8"},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), 0, 0, 4, 0, "thumb track is 9"},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0, 0, 7, 0, "thumb position is 9"},
        {WM_COMMAND, CNewsBarTitleWnd::IDC_LATEST, 5, 6, 0, 0, "the latest-news button is 11"},
    };
    for (const auto& c : cases)
    {
        Place(c.f, c.s);
        // The command carries the button's identifier alone, so the notification code in the high
        // word is 0, which is BN_CLICKED.
        title.SendMessage(c.msg, c.w, c.msg == WM_VSCROLL ? (LPARAM)hScroll : 0);
        EXPECT_EQ(c.f2, Grid().GetTop()) << c.what;
        EXPECT_EQ(c.s2, Grid().GetSelection()) << c.what;
        // An arrow key that leaves the view where it is would be exempt, since the thumb may still
        // stand where an earlier case left it. Both arrow cases in this table move the view, so
        // they are checked as well.
        if (c.msg != WM_KEYDOWN || c.w == VK_PRIOR || c.w == VK_NEXT || c.f2 != c.f)
            EXPECT_EQ(c.f2, title.GetScrollBar().GetScrollPos()) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

TEST_F(NewsBarTest, AClickSelectsTheRowAndOpensItsHeadlineInTheReadingBar)
{
    Seed(5);
    MakeBar(3);
    // The view starts at item 1, so visible row 2 is item 3. Of five headlines, item 3 is Title(4
    // - 3) = Title(1).
    Place(1, 0);
    // This spot doesn't react to hover, so the click shows that the whole row can be selected.
    const CPoint pt = RightOfText(2);
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(3, Grid().GetSelection());
    // Press and release together open the headline once.
    ASSERT_EQ(1, g_nOpened);
    // Byte 72 of the record is where the headline text begins, the field that Headline fills
    // through rest.
    EXPECT_STREQ(Title(1).c_str(), reinterpret_cast<const char*>(g_opened.data() + 72));
    // Enter opens the selection again.
    bar->GetTitle().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(2, g_nOpened);
}

// A notch is 120, so -240 moves the view down two lines and 120 moves it up one. The wheel scrolls
// the view only; the selection stays at 0.
TEST_F(NewsBarTest, AWheelNotchDownIsOneLineDownAndTheWheelRestsWhileFewerHeadlinesThanRows)
{
    Seed(10);
    MakeBar(3);
    bar->GetTitle().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_EQ(2, Grid().GetTop());
    bar->GetTitle().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)120), 0);
    EXPECT_EQ(1, Grid().GetTop());
    EXPECT_EQ(0, Grid().GetSelection());

    pCage->ClearItems();
    Seed(2);
    MakeBar(3);
    // Two headlines fit three rows, and the view is put at 1 on purpose: from 0 an upward turn
    // could not move it anyway, and the check would prove nothing.
    Place(1, 0);
    bar->GetTitle().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)240), 0);
    EXPECT_EQ(1, Grid().GetTop());
}

// ---------------------------------------------------------------------------------------------
// Refresh and rebuilds

TEST_F(NewsBarTest, ARefreshEmptiesTheBarAtOnce)
{
    Seed(6);
    MakeBar(3);
    Place(2, 3);
    ASSERT_EQ(6, Count());
    // SendMessage returns after the bar has handled the refresh, so the checks follow without
    // waiting for messages.
    bar->SendMessage(0x605, 0, 0);
    EXPECT_EQ(0, Count());
    // The cage is emptied as well, not only the bar's own list.
    EXPECT_EQ(0, pCage->GetItemCount());
    EXPECT_EQ(0, Grid().GetTop());
    EXPECT_EQ(0, Grid().GetSelection());
    EXPECT_FALSE(bar->GetTitle().GetScrollBar().IsWindowVisible());
    Picture pic;
    DrawGrid(pic);
    EXPECT_EQ(std::string(), std::string((LPCSTR)Grid().GetPaintedText()));
}

// The new headline enters at item 0 and pushes the others down by one, so the view goes from 3 to
// 4 and the selection from 4 to 5. Nine headlines stay within the limit of ten, so none drops out.
TEST_F(NewsBarTest, ARebuildWhileScrolledKeepsTheSameHeadlinesOnTopAndSelected)
{
    Seed(8);
    MakeBar(3);
    Place(3, 4);
    Grid().Navigate(0);
    // The texts are taken before the rebuild, because afterwards the same numbers belong to other
    // headlines.
    const std::string top = ItemText(3), selected = ItemText(4);
    AddHeadline(30);
    SendEvent(19, 1);
    EXPECT_EQ(4, Grid().GetTop());
    EXPECT_EQ(5, Grid().GetSelection());
    EXPECT_EQ(top, ItemText(Grid().GetTop()));
    EXPECT_EQ(selected, ItemText(Grid().GetSelection()));
}

// With the view at the top the bar doesn't hold on to the headline selected before: both positions
// stay 0 and now mean the new one.
TEST_F(NewsBarTest, ARebuildAtTheTopShowsTheNewestHeadlineSelected)
{
    Seed(8);
    MakeBar(3);
    ASSERT_EQ(0, Grid().GetTop());
    AddHeadline(30);
    SendEvent(19, 1);
    EXPECT_EQ(0, Grid().GetTop());
    EXPECT_EQ(0, Grid().GetSelection());
    // The record proves that the selected content was renewed; the position alone is 0 before and
    // after.
    EXPECT_EQ(Title(30), std::string(reinterpret_cast<const char*>(Grid().GetCurrentRecord().rest)));
}

// The new headlines have sequences 41 to 48 and the old ones had 1 to 8, so the selected one can't
// be found again. The selection then falls back to 0 and doesn't stay on number 2, which is now
// another headline.
TEST_F(NewsBarTest, WhenTheSelectedHeadlineIsGoneTheFirstIsSelected)
{
    Seed(8);
    MakeBar(3);
    Place(0, 2);
    Grid().Navigate(0);
    pCage->ClearItems();
    Seed(8, 40);
    SendEvent(19, 1);
    EXPECT_EQ(0, Grid().GetSelection());
}

} // namespace newsbar_test
