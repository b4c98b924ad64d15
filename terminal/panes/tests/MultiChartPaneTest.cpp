// The multi-chart pane and its grid through their messages: scroll bars and cell layout by list
// length, the shared scale and its levels, paging by keys, wheel and rotation timer, cell
// updates with the smallest repaint, tooltip ids, the page's symbol and list messages and the
// settings applied; the symbols' quotes and ticks come from the stock library's scripted feed.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "DialogSeparator.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "HeaderRecords.h"
#include "MultiChartModeData.h"
#include "MultiChartModeSheet.h"
#include "MultiChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ModalScript.h"
#include "ScriptedStockFeed.h"
#include "StockList.h"
#include "SymbolInputResolver.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "TrackedMenus.h"
#include "TwoSymbolInput.h"
#include "ovCommon.h"
#include "ovSymbol.h"
#include "ovStock.h"

namespace {

// Kept at file level because the lookup below is a plain function and gets no fixture. SetUp
// refills it before each test; the label and mark tests count pixels of one entry, so they rest on
// its entries differing from one another.
CColorSet g_multiColors;
CColorSet* LookUpMultiColors(CWnd*)
{
    return &g_multiColors;
}

// Joins the first nCount IDs with commas for one line of SymbolList.ini: ChartSymbols(3) gives
// "M00.TW,M01.TW,M02.TW", and 0 gives an empty text. Shorter lists are therefore beginnings of
// longer ones, so on a first page cell i shows symbol i whatever the list.
std::string ChartSymbols(int nCount)
{
    std::string s;
    char sz[16];
    for (int i = 0; i < nCount; ++i)
    {
        // The 16 bytes hold the result for any int: "M" and ".TW" take 4 characters, the number at
        // most 11 with its sign, and the closing zero fills the last byte.
        sprintf(sz, "M%02d.TW", i);
        // The comma goes in front of all but the first ID, so the list has no empty entry at
        // either end.
        if (!s.empty())
            s += ",";
        s += sz;
    }
    return s;
}

// Must format exactly as ChartSymbols does: the feed and the symbol table are filled under these
// IDs, and the lists name the same symbols through the other function.
std::string SymbolID(int i)
{
    char sz[16];
    sprintf(sz, "M%02d.TW", i);
    return sz;
}

// Starts the scripted feed, the lists and the host window for a test; the test then sets what it
// needs in settings and calls Make. The pane works on that same settings object, so paging,
// locking and list changes can be read back from settings without asking the pane.
class MultiChartTest : public ::testing::Test
{
protected:
    // The feed is installed and filled before the quote data starts, and the host window comes
    // last. A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope
    // with a half-built fixture.
    void SetUp() override
    {
        FillDistinctColors(g_multiColors);
        SetFrameColorSetLookup(LookUpMultiColors);
        ovStockSetFeed(&feed);
        // Reference prices rise by 100 for each symbol, M00 at 10000, M04 at 10400, M19 at 11900.
        // The percentages in the tick and scale tests are worked out from these, so a change here
        // shifts their expected scales.
        for (int i = 0; i < 20; ++i)
            AddSymbol(SymbolID(i).c_str(), 10000 + i * 100);
        // The number in a list's ID is its length, which lets a test choose the fit against the
        // grid: L09 fills 3 by 3 exactly, L12 overflows it by three. L20 is also the default list,
        // whose name the sheet shows for a list of kind 4.
        const std::string lists = "[Lists]\r\n1=L20;Twenty;" + ChartSymbols(20) + "\r\n2=L12;Twelve;" + ChartSymbols(12) +
                                  "\r\n3=L09;Nine;" + ChartSymbols(9) + "\r\n4=L08;Eight;" + ChartSymbols(8) +
                                  "\r\n5=L06;Six;" + ChartSymbols(6) + "\r\n6=L05;Five;" + ChartSymbols(5) +
                                  "\r\n[Default]\r\nID=L20\r\n";
        ASSERT_TRUE(data.Start(folder, lists.c_str()));
        CSymbolTableMgr* pTable = data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        for (int i = 0; i < 20; ++i)
        {
            std::string s = SymbolID(i);
            // The table is handed the ID filled with blanks to 15 characters: "M00.TW" has 6, so 9
            // blanks follow.
            s.resize(15, ' ');
            pTable->AddSymbols(1, s.c_str(), 1);
        }
        ASSERT_TRUE(host.CreateHost(900, 600));
    }
    // Takes things down against the order of SetUp: the pane's window, its host, the messages
    // still queued, the quote data, and last the feed and the colour lookup, so that no window is
    // left when the data behind it goes.
    void TearDown() override
    {
        // The pointer is still NULL when a test made no pane of its own, as in the page view tests
        // and the sheet tests of this fixture, or when SetUp stopped early.
        if (pane != NULL && pane->GetSafeHwnd() != NULL)
            pane->DestroyWindow();
        host.DestroyWindow();
        PumpMessages();
        data.Stop();
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
    }
    // A listed stock trading 09:00-13:30 with its reference price and a first trade at it.
    void AddSymbol(const char* pszID, INT32 nRef)
    {
        // Indexing creates the entry when the ID is new, and the reference lets the fields be
        // filled in place.
        CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        // Start and end of the session as hours and minutes in one number: 900 * 10000 + 1330.
        s.nSession0 = 9001330;
        s.nSession1 = -1;
        // Prices are whole numbers with two decimals implied, so 10000 stands for 100.00.
        s.nDecimals = 2;
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        // Read as seconds since 1970 this is 2024-01-15 15:59:59 UTC; the inspector test expects
        // the date 20240115.
        h.p.nTradingDate = 1705334399;
        h.p.nPreClose = nRef;
        h.p.nOpen = nRef;
        h.p.nHigh = nRef;
        h.p.nLow = nRef;
        // Limits 10 % either side in whole numbers: for M01, 10100 * 11 / 10 = 11110 and 10100 * 9
        // / 10 = 9090.
        h.nUpLimit = nRef * 11 / 10;
        h.nDownLimit = nRef * 9 / 10;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        // The feed keeps its own copy of the header's bytes, since h ends with this function.
        // Their number is the nHeaderSize given above, so the two must change together.
        feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
        feed.AddList(pszID, 1, 1, 29);
        // 32400 is 9 * 3600, the opening second. A trade at the reference price is a change of 0
        // %, which leaves every cell flat until a test adds a trade of its own.
        Trade(pszID, 32400, nRef, 1);
    }
    // Appends a trade to the scripted feed; nTime counts seconds from midnight, so 36000 is
    // 10:00:00, and nPrice has two implied decimals. Tests that trade while a pane is up then send
    // it notification code 5 themselves, as the trade alone is just data in the feed.
    void Trade(const char* pszID, INT32 nTime, INT32 nPrice, INT32 nVolume)
    {
        feed.Add(pszID, 1, 1, TradeTick(nTime, nPrice, nVolume, 'B'));
    }
    // Kind 1 means a list named by its ID; the sheet tests use kind 4 with an empty ID for all
    // symbols.
    void UseList(const char* pszID)
    {
        CSymbolListRef ref;
        ref.Set(1, pszID);
        settings.SetWatchList(ref);
    }
    // Writes grid size and list into settings, then creates the pane on them. Other settings, such
    // as the start, rotation, lock or mark, are left alone, so a test sets those before the call.
    // A test that needs a second pane destroys the first one's window beforehand, because pane is
    // simply overwritten. Returns NULL when the window can't be created.
    CMultiChartPaneWnd* Make(int nRows, int nCols, const char* pszList, int cx = 900, int cy = 600)
    {
        settings.SetRows(nRows);
        settings.SetCols(nCols);
        UseList(pszList);
        pane = new CMultiChartPaneWnd;
        // The pane gets the address of the fixture's settings, not a copy. That is why the tests
        // see a new page in settings.GetScreenStart() right after a key or timer message.
        pane->SetSettings(&settings);
        if (!pane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 100))
        {
            // Cleared so that TearDown does not touch a pane whose window never came up.
            pane = NULL;
            return NULL;
        }
        pane->InitialUpdate();
        PumpMessages();
        return pane;
    }
    CMultiChartBase& Grid() { return pane->GetGrid(); }
    // Reads the style bit instead of calling IsWindowVisible, which would also be false while a
    // parent window is hidden. A bar or button that was never created counts as not shown.
    BOOL Shown(CWnd& w) { return w.GetSafeHwnd() != NULL && (w.GetStyle() & WS_VISIBLE) != 0; }
    int CellWidth(int i) { return Grid().GetCell(i).GetCellRect().Width(); }
    int CellHeight(int i) { return Grid().GetCell(i).GetCellRect().Height(); }
    // Lays the cells out as a paint would.
    void Layout()
    {
        // The canvas lends the device context that measuring text needs; its 900 by 600 is used
        // even for the 60 by 50 pane. A failed ASSERT here leaves this helper alone, and the
        // calling test goes on.
        CDibCanvas canvas(900, 600);
        ASSERT_TRUE(Grid().ComputeLayout(canvas.DC()));
    }

    // Declared before data so that it is destroyed after it: members go in reverse order, and the
    // quote data was started in this folder.
    CTestFolder folder{"mchart"};
    CTestQuoteData data;
    CScriptedStockFeed feed;
    CTestMainFrame host;
    CMultiChartModeData settings;
    CMultiChartPaneWnd* pane = NULL;
};

// Compares the same 3 by 3 grid with a list that fits it and one that does not. The key count is 9
// both times because it counts the symbols on the page, not those in the list.
TEST_F(MultiChartTest, ALongerListShowsTheVerticalBarAndTheButtonAndNarrowsTheCells)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    EXPECT_EQ(9, Grid().GetKeyCount());
    EXPECT_FALSE(Shown(Grid().GetVScroll()));
    EXPECT_FALSE(Shown(Grid().GetRotateButton()));
    Layout();
    // Measured with no bar shown; it is the width the narrowed cells are compared with, so it has
    // to be read before this pane goes.
    const int w9 = CellWidth(0);
    pane->DestroyWindow();

    ASSERT_TRUE(Make(3, 3, "L12"));
    EXPECT_EQ(9, Grid().GetKeyCount());
    EXPECT_TRUE(Shown(Grid().GetVScroll()));
    EXPECT_TRUE(Shown(Grid().GetRotateButton()));
    EXPECT_FALSE(Shown(Grid().GetHScroll()));
    CRect rcBar, rcButton;
    Grid().GetVScroll().GetWindowRect(&rcBar);
    Grid().GetRotateButton().GetWindowRect(&rcButton);
    EXPECT_EQ(16, rcBar.Width());
    EXPECT_EQ(16, rcButton.Width());
    EXPECT_EQ(rcBar.bottom, rcButton.top) << "the button under the bar";
    Layout();
    // The 16 pixels of the bar are taken from the three columns.
    EXPECT_GE(3 * (w9 - CellWidth(0)), 15);
    // The loss per column is a whole number of pixels: 16 / 3 is 5.33, so a column gives up 5 or
    // 6, and three times that is 15 to 18.
    EXPECT_LE(3 * (w9 - CellWidth(0)), 18);
}

// Five symbols fill the one row, eight do not. With a single row the overflow brings up the
// horizontal bar at the pane's foot in place of the vertical one.
TEST_F(MultiChartTest, OneRowPagesHorizontallyAndTheCellsLoseHeightAndWidth)
{
    ASSERT_TRUE(Make(1, 5, "L05"));
    Layout();
    const int w5 = CellWidth(0), h5 = CellHeight(0);
    EXPECT_FALSE(Shown(Grid().GetHScroll()));
    pane->DestroyWindow();

    ASSERT_TRUE(Make(1, 5, "L08"));
    EXPECT_TRUE(Shown(Grid().GetHScroll()));
    EXPECT_FALSE(Shown(Grid().GetVScroll()));
    EXPECT_TRUE(Shown(Grid().GetRotateButton()));
    CRect rcBar;
    Grid().GetHScroll().GetWindowRect(&rcBar);
    // GetWindowRect answers in screen coordinates; the expected top of 584 is counted from the
    // pane's own corner.
    pane->ScreenToClient(&rcBar);
    EXPECT_EQ(600 - 16, rcBar.top);
    EXPECT_EQ(16, rcBar.Height());
    Layout();
    EXPECT_EQ(h5 - 16, CellHeight(0));
    EXPECT_LT(CellWidth(0), w5);
}

TEST_F(MultiChartTest, CellsNeverGetSmallerThan30By20)
{
    // Shared out evenly, 60 by 50 pixels would give cells of 12 by 10, well below the minimum in
    // both directions, so the lower limits have to take hold.
    ASSERT_TRUE(Make(5, 5, "L20", 60, 50));
    Layout();
    for (int i = 0; i < Grid().GetKeyCount(); ++i)
    {
        EXPECT_GE(CellWidth(i), 30) << i;
        EXPECT_GE(CellHeight(i), 20) << i;
    }
}

TEST_F(MultiChartTest, RowsAndColumnsReadFromAPageFileAreKeptWithinFive)
{
    // Values no dialog would accept go straight into the settings, as a damaged page file might
    // supply them. The grid cuts 9 rows and 40 columns to 5 each, and the 25 cells then hold all
    // 20 symbols.
    settings.SetScreenStart(-4);
    ASSERT_TRUE(Make(9, 40, "L20"));
    EXPECT_EQ(5, Grid().GetRows());
    EXPECT_EQ(5, Grid().GetCols());
    EXPECT_EQ(20, Grid().GetKeyCount());
    EXPECT_EQ(0, settings.GetScreenStart()) << "a start below 0 starts at the top";
    Layout();
}

// Works on a grid that has no window, since levels and their texts are plain arithmetic on the
// range. Values are hundredths of a percent: 237 is 2.37 %.
TEST(MultiChartScale, LevelsAndLabelsOfTheSharedRange)
{
    // The outer levels go outward to whole percents: 237 becomes 300 and 1001 becomes 1100, while
    // 100 stays. A flat range away from zero opens by 100 on either side, so 50 and 50 give 150,
    // 50 and -50. A range of 0 and 0 stays at 0. The texts drop the decimals of whole percents.
    struct Case { double top, bottom; int a, m, b; const char* ta; const char* tm; const char* tb; } cases[] = {
        {237, -237, 300, 0, -300, "3%", "0%", "-3%"},
        {100, -100, 100, 0, -100, "1%", "0%", "-1%"},
        {1, -1, 100, 0, -100, "1%", "0%", "-1%"},
        {50, 50, 150, 50, -50, "1.50%", "0.50%", "-0.50%"},
        {1001, -1001, 1100, 0, -1100, "11%", "0%", "-11%"},
        {0, 0, 0, 0, 0, "0%", "0%", "0%"},
    };
    for (const Case& c : cases)
    {
        CMultiChartBase grid;
        grid.SetScale(c.top, c.bottom);
        grid.ComputeLevels();
        EXPECT_EQ(c.a, grid.GetLevels()[0]) << c.top;
        EXPECT_EQ(c.m, grid.GetLevels()[1]) << c.top;
        EXPECT_EQ(c.b, grid.GetLevels()[2]) << c.top;
        EXPECT_EQ(0, grid.GetLevels()[3]);
        EXPECT_STREQ(c.ta, CMultiChartBase::LevelText(grid.GetLevels()[0]));
        EXPECT_STREQ(c.tm, CMultiChartBase::LevelText(grid.GetLevels()[1]));
        EXPECT_STREQ(c.tb, CMultiChartBase::LevelText(grid.GetLevels()[2]));
    }
    EXPECT_STREQ("-2.37%", CMultiChartBase::LevelText(-237));
}

// Reads the shared scale of one list twice, before and after two symbols move. The trades are
// added between the two panes, so the second one finds them when it starts and no tick message is
// needed.
TEST_F(MultiChartTest, TheScaleSpansTheWidestChangeOfTheVisibleCells)
{
    // Flat prices: the flat range gives +1 %, 0 %, -1 %.
    ASSERT_TRUE(Make(3, 3, "L09"));
    EXPECT_EQ(100, Grid().GetScaleTop());
    EXPECT_EQ(-100, Grid().GetScaleBottom());
    pane->DestroyWindow();
    // M01 up 2.37 % (10100 -> 10339), M02 down 0.5 %.
    Trade("M01.TW", 33000, 10339, 2);
    // M01 has moved 239 / 10100 = 2.37 %, the widest change, which goes up to 300. M02's fall of
    // 51 / 10200 = 0.5 % lies well inside.
    Trade("M02.TW", 33000, 10149, 2);
    ASSERT_TRUE(Make(3, 3, "L09"));
    EXPECT_EQ(300, Grid().GetScaleTop());
    // The lower end mirrors the upper one, although the deepest fall on the page is just half a
    // percent.
    EXPECT_EQ(-300, Grid().GetScaleBottom());
    EXPECT_GT(Grid().GetLabelWidth(), 0);
}

// Rotation wraps from the last page to the first, while the Page Down key stops there. The timer
// messages are sent by hand, so the test waits for no real timer and the steps come in a fixed
// order.
TEST_F(MultiChartTest, RotationStepsThroughThePagesAndAKeyboardPageDownStaysOnTheLast)
{
    settings.SetCycleMode(1);
    ASSERT_TRUE(Make(3, 3, "L20"));
    EXPECT_EQ(1, Grid().GetRotateButton().GetCheck());
    std::vector<int> starts;
    for (int i = 0; i < 3; ++i)
    {
        Grid().SendMessage(WM_TIMER, IDT_MULTICHART_ROTATE, 0);
        starts.push_back(settings.GetScreenStart());
    }
    // Pages of nine start at 0, 9 and 18; the step after 18 would pass the end of 20 symbols and
    // returns to 0.
    EXPECT_EQ((std::vector<int>{9, 18, 0}), starts);
    Grid().SendMessage(WM_TIMER, IDT_MULTICHART_ROTATE, 0);
    // Two more steps from 0 reach the last page again, which holds just M18 and M19.
    Grid().SendMessage(WM_TIMER, IDT_MULTICHART_ROTATE, 0);
    ASSERT_EQ(18, settings.GetScreenStart());
    EXPECT_EQ(2, Grid().GetKeyCount());
    pane->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(18, settings.GetScreenStart()) << "a keyboard Page Down never wraps";
    pane->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(9, settings.GetScreenStart());
    // The button's command switches the rotation off, in the setting and on the button; a timer
    // message that still arrives afterwards must not turn the page.
    Grid().SendMessage(WM_COMMAND, IDC_MULTICHART_ROTATE, 0);
    EXPECT_EQ(0, settings.GetCycleMode());
    EXPECT_EQ(0, Grid().GetRotateButton().GetCheck());
    Grid().SendMessage(WM_TIMER, IDT_MULTICHART_ROTATE, 0);
    EXPECT_EQ(9, settings.GetScreenStart()) << "rotation off";
}

// In one row the arrow keys move by a single symbol, not by a page. The last start is the one that
// still fills the row: 6 symbols less 4 cells is 2, so the third key press changes nothing.
TEST_F(MultiChartTest, OneRowStepsOneSymbolAtATimeAndStopsAtTheLast)
{
    ASSERT_TRUE(Make(1, 4, "L06"));
    std::vector<int> starts;
    for (int i = 0; i < 3; ++i)
    {
        pane->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        starts.push_back(settings.GetScreenStart());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 2}), starts);
    CString strID;
    char szID[32] = {0};
    Grid().GetKey(0)->GetID(szID);
    EXPECT_STREQ("M02.TW", szID);
    pane->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(1, settings.GetScreenStart());
}

// The saved start is checked against the length of the list when the pane comes up. 15 lies past
// the end of 12 symbols and becomes 0; 9 lies inside and stays, leaving M09 to M11 on the page.
TEST_F(MultiChartTest, AStartSavedBeyondAShorterListStartsAtTheTop)
{
    settings.SetScreenStart(15);
    ASSERT_TRUE(Make(3, 3, "L12"));
    EXPECT_EQ(0, settings.GetScreenStart());
    char szID[32] = {0};
    Grid().GetKey(0)->GetID(szID);
    EXPECT_STREQ("M00.TW", szID);
    pane->DestroyWindow();
    settings.SetScreenStart(9);
    ASSERT_TRUE(Make(3, 3, "L12"));
    EXPECT_EQ(9, settings.GetScreenStart()) << "kept while it lies in the list";
    EXPECT_EQ(3, Grid().GetKeyCount());
}

TEST_F(MultiChartTest, TheWheelPagesByWholeNotchesOnly)
{
    ASSERT_TRUE(Make(3, 3, "L20"));
    // The wheel's distance is in the high word, with 120 to a notch. Half a notch is answered with
    // 0, not handled, and turns no page.
    EXPECT_EQ(0, pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
    EXPECT_EQ(0, settings.GetScreenStart());
    // The casts keep the negative distance within 16 bits, as the mouse message carries it. Two
    // notches in one message still turn a single page.
    EXPECT_EQ(1, pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0));
    EXPECT_EQ(9, settings.GetScreenStart()) << "-240 pages once";
    EXPECT_EQ(1, pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
    EXPECT_EQ(0, settings.GetScreenStart());
}

// The test hands 0x602 a list and 0x601 a symbol ID. The lock holds back the list but not the
// symbol: the grid still turns to the page of a symbol that is in its own list.
TEST_F(MultiChartTest, ALockedPaneKeepsItsListButGoesToTheSymbolsPage)
{
    settings.SetLockSymbol(1);
    ASSERT_TRUE(Make(3, 3, "L20"));
    CSymbolListRef ref;
    ref.Set(1, "L06");
    pane->SendMessage(0x602, (WPARAM)&ref, 0);
    EXPECT_EQ(CString("L20"), settings.GetListID().m_strID);
    EXPECT_EQ(20, Grid().GetList()->GetCount());
    pane->SendMessage(0x601, (WPARAM) "M13.TW", 0);
    // M13 is at index 13, and the page of nine that holds it starts at 13 / 9 * 9 = 9. M10 lies on
    // the same page, so the next message moves nothing.
    EXPECT_EQ(9, settings.GetScreenStart());
    pane->SendMessage(0x601, (WPARAM) "M10.TW", 0);
    EXPECT_EQ(9, settings.GetScreenStart()) << "already on the page";
    pane->SendMessage(0x601, (WPARAM) "X99.TW", 0);
    EXPECT_EQ(9, settings.GetScreenStart()) << "not in the list";
    EXPECT_TRUE(pane->AcceptSymbol("M19.TW"));
    EXPECT_FALSE(pane->AcceptSymbol(""));

    // Changed directly in the shared settings, without applying anything; the next list message
    // already finds the pane unlocked.
    settings.SetLockSymbol(0);
    pane->SendMessage(0x602, (WPARAM)&ref, 0);
    EXPECT_EQ(CString("L06"), settings.GetListID().m_strID);
    EXPECT_EQ(6, Grid().GetList()->GetCount());
    // The old start of 9 would lie past the six symbols of the new list.
    EXPECT_EQ(0, settings.GetScreenStart());
}

// Applies changed copies of the settings, as the sheet does. Fewer rows alter the page size, so
// the start of 9 no longer marks a page and goes back to 0.
TEST_F(MultiChartTest, AppliedSettingsResetThePageOnAGridChangeAndRestartTheTimer)
{
    settings.SetCycleMode(1);
    ASSERT_TRUE(Make(3, 3, "L20"));
    pane->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    ASSERT_EQ(9, settings.GetScreenStart());
    CMultiChartModeData copy;
    // Copied after the paging, so the copy itself carries the start of 9; the reset must come from
    // applying it.
    copy.CopyFrom(settings);
    copy.SetRows(2);
    EXPECT_TRUE(pane->ApplyMultiChartSettings(copy));
    EXPECT_EQ(0, settings.GetScreenStart());
    EXPECT_EQ(2, Grid().GetRows());
    // Two rows of the three columns kept from before.
    EXPECT_EQ(6, Grid().GetKeyCount());
    copy.SetCycleTime(5);
    EXPECT_TRUE(pane->ApplyMultiChartSettings(copy));
    EXPECT_EQ(5, settings.GetCycleTime());
    EXPECT_EQ(1, Grid().GetRotateButton().GetCheck());
}

// Sends two ticks to one pane and looks at what the grid asked to have repainted. The first leaves
// the shared scale alone and touches part of its cell; the second moves the scale, which shifts
// the curve in every cell.
TEST_F(MultiChartTest, ATickInsideTheRangeRepaintsItsStripAndTitleAndAWiderOneEverything)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    Layout();
    ASSERT_EQ(100, Grid().GetScaleTop());
    // Switches on the recording in m_rcLastInvalid and m_bLastInvalidAll that the checks below
    // read, so it has to come before the tick is sent.
    Grid().m_bRecordInvalid = TRUE;
    // M04: 10400 -> 10450 (+0.48 %) stays inside +-1 %.
    Trade("M04.TW", 36000, 10450, 3);
    std::vector<BYTE> payload = ScriptedEventPayload("M04.TW", {1});
    // SendMessage returns after the pane has dealt with the event, so the payload needs to live no
    // longer than this call.
    pane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)payload.data());
    EXPECT_FALSE(Grid().m_bLastInvalidAll);
    const CRect rc = Grid().m_rcLastInvalid;
    EXPECT_FALSE(rc.IsRectEmpty());
    CRect rcCell = Grid().GetCell(4).GetCellRect();
    CRect rcIn;
    EXPECT_TRUE(rcIn.IntersectRect(&rc, &rcCell));
    EXPECT_LT(rc.Width(), rcCell.Width()) << "only the strip of the last tick";
    EXPECT_EQ(100, Grid().GetScaleTop());

    // M05: 10500 -> 10800 (+2.86 %) widens the shared range.
    Grid().m_rcLastInvalid.SetRectEmpty();
    // 300 / 10500 is 2.86 %, above the current 1 %, so the top goes up to the next whole percent,
    // 300.
    Trade("M05.TW", 36000, 10800, 3);
    payload = ScriptedEventPayload("M05.TW", {1});
    pane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)payload.data());
    EXPECT_TRUE(Grid().m_bLastInvalidAll);
    EXPECT_EQ(300, Grid().GetScaleTop());
}

// A tool ID carries the cell and the mouse position in steps of three pixels, so moving a little
// further gives a new ID, and GetTipText can work back to the cell from the ID alone.
TEST_F(MultiChartTest, ToolIdsChangeEveryThreePixelsAndOnlyVisibleCellsGiveTips)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    // The number 101 times 10000, then 6 / 3 = 2 for y in the hundreds and 9 / 3 = 3 for x in the
    // units. (11, 8) divides to the same 3 and 2, while x = 12 gives 4 and so another ID.
    EXPECT_EQ(1010000 + 2 * 100 + 3, CMultiChartBase::PackToolID(101, CPoint(9, 6)));
    EXPECT_EQ(CMultiChartBase::PackToolID(101, CPoint(9, 6)), CMultiChartBase::PackToolID(101, CPoint(11, 8)));
    EXPECT_NE(CMultiChartBase::PackToolID(101, CPoint(9, 6)), CMultiChartBase::PackToolID(101, CPoint(12, 6)));
    CString str;
    EXPECT_TRUE(Grid().GetTipText(CMultiChartBase::PackToolID(301, CPoint(0, 0)), str));
    EXPECT_STREQ(Grid().GetKey(2)->GetName(), str);
    // Decoded cells outside the visible ones are refused.
    EXPECT_FALSE(Grid().GetTipText(CMultiChartBase::PackToolID(1001, CPoint(0, 0)), str));
    // The cell is the number over 100 less one: 301 is cell 2, 1001 is cell 9, just past the nine
    // shown, and 2601 is cell 25, past even a full 5 by 5 grid.
    EXPECT_FALSE(Grid().GetTipText(CMultiChartBase::PackToolID(2601, CPoint(0, 0)), str));
    EXPECT_FALSE(Grid().GetTipText(999999, str));
}

// Follows the hover from a move over the title to leaving the grid, with a double click in
// between. The title's rectangle comes from the layout, so Layout has to run first.
TEST_F(MultiChartTest, HoverMarksTheNameAndADoubleClickAsksForTheTrendPage)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    Layout();
    CRect rcTitle, rcInfo;
    Grid().GetCell(4).GetTitleRects(rcTitle, rcInfo);
    ASSERT_FALSE(rcTitle.IsRectEmpty());
    // One pixel inside the title's left edge, where the name is drawn; a point further right could
    // lie past a short name and hover nothing.
    const CPoint pt(rcTitle.left + 1, rcTitle.CenterPoint().y);
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(4, Grid().GetHoverCell());
    EXPECT_TRUE(Grid().GetCell(4).selected);
    Grid().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, host.systemPages.size());
    // A find result of 0 means that the request begins with this text, kind and symbol first; the
    // list's ID may stand anywhere after it.
    EXPECT_EQ(0u, host.systemPages[0].find("1:M04.TW|")) << host.systemPages[0];
    EXPECT_NE(std::string::npos, host.systemPages[0].find("L09")) << host.systemPages[0];
    // Sent by hand, because the real pointer never entered the window. It must clear both the
    // hovered cell and the mark on its title.
    Grid().SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-1, Grid().GetHoverCell());
    EXPECT_FALSE(Grid().GetCell(4).selected);
    // Outside any title nothing is hovered and a double click asks for nothing.
    const CRect rcChart = Grid().GetCell(4).GetChartRect();
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcChart.CenterPoint().x, rcChart.CenterPoint().y));
    EXPECT_EQ(-1, Grid().GetHoverCell());
    Grid().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rcChart.CenterPoint().x, rcChart.CenterPoint().y));
    // Still the one request of the first double click.
    EXPECT_EQ(1u, host.systemPages.size());
}

// Converts between points and ticks in both directions. M01 has two ticks, index 0 from the
// fixture at 09:00 and index 1 from this trade at 10:00, and bar in the record is that index.
TEST_F(MultiChartTest, TheInspectorReadsTheTickAtThePointAndWritesItsText)
{
    Trade("M01.TW", 36000, 10200, 7);
    ASSERT_TRUE(Make(3, 3, "L09"));
    Layout();
    const CRect c = Grid().GetCell(1).GetChartRect();
    ChartPos rec = {};
    EXPECT_TRUE(Grid().PointToChart(1, CPoint(c.right - 2, c.CenterPoint().y), rec));
    EXPECT_EQ(1, rec.bar) << "right of the ticks: the last one";
    EXPECT_EQ(20240115, rec.date);
    ChartPos first = {};
    EXPECT_TRUE(Grid().PointToChart(1, CPoint(c.left, c.CenterPoint().y), first));
    EXPECT_EQ(0, first.bar);
    ChartPos above = {};
    EXPECT_FALSE(Grid().PointToChart(1, CPoint(c.CenterPoint().x, c.top - 3), above)) << "above the chart";
    // Nine cells are shown, so 12 is refused before any point is looked at.
    EXPECT_FALSE(Grid().PointToChart(12, c.CenterPoint(), above)) << "no such cell";

    CPoint pt;
    rec.bar = 1;
    rec.value = 0;
    EXPECT_TRUE(Grid().ChartToPoint(1, rec, pt));
    // Tick 1 was traded at 36000 seconds, so its x must be the one the cell itself gives for that
    // time.
    EXPECT_EQ(Grid().GetCell(1).TimeToX(c.left, c.top, c.right, c.bottom, 36000), pt.x);
    EXPECT_EQ(Grid().GetCell(1).ValueToY(0, Grid().GetScaleTop(), Grid().GetScaleBottom()), pt.y);
    rec.value = 5000;
    // 5000 is 50 %, far beyond the shared 1 %. The call answers FALSE but still fills in the
    // point, with y at the chart's bottom edge.
    EXPECT_FALSE(Grid().ChartToPoint(1, rec, pt)) << "outside the scale";
    EXPECT_EQ(c.bottom, pt.y);
    rec.bar = 9;
    rec.value = 0;
    EXPECT_FALSE(Grid().ChartToPoint(1, rec, pt)) << "no such tick";

    CString text;
    rec.bar = 1;
    Grid().FormatPositionText(1, rec, text);
    EXPECT_NE(-1, text.Find("10:00:00")) << (LPCSTR)text;
    rec.bar = 5;
    // text still holds the line of the call before; for a tick that does not exist it must come
    // back empty, not unchanged.
    Grid().FormatPositionText(1, rec, text);
    EXPECT_TRUE(text.IsEmpty());
}

// Draws the grid onto a canvas and counts pixels in the mark's colour, first with the mark set and
// then after settings without it are applied. The trades move M00 to +0.6 % and -0.5 %, so its
// line is not just the flat zero line.
TEST_F(MultiChartTest, TheMarkLineIsDrawnInCellsOfItsDateAndGoesWithTheMark)
{
    Trade("M00.TW", 36000, 10060, 1);
    Trade("M00.TW", 40000, 9950, 1);
    settings.SetMark(1);
    settings.SetMarkID("M00.TW");
    ASSERT_TRUE(Make(3, 3, "L09"));
    ASSERT_TRUE(Grid().GetMarkKey() != NULL);
    // Entry 79 of the colour set is the one the mark's line is looked for in; the set's distinct
    // colours keep other drawing out of the count.
    const COLORREF crMark = g_multiColors.m_colors[79];
    CRect rc;
    Grid().GetClientRect(&rc);
    {
        CDibCanvas canvas(rc.Width(), rc.Height());
        Grid().DrawGrid(canvas.DC());
        // Cell 5 belongs to M05, so these pixels show the mark drawn over another symbol's chart.
        EXPECT_GT(canvas.Count(Grid().GetCell(5).GetChartRect(), crMark), 20);
    }
    CMultiChartModeData copy;
    copy.CopyFrom(settings);
    copy.SetMark(0);
    ASSERT_TRUE(pane->ApplyMultiChartSettings(copy));
    EXPECT_TRUE(Grid().GetMarkKey() == NULL);
    CDibCanvas canvas(rc.Width(), rc.Height());
    Grid().DrawGrid(canvas.DC());
    // Counted over the whole canvas this time, so no cell may keep a rest of the line.
    EXPECT_EQ(0, canvas.Count(crMark));
}

} // namespace

// Without a symbol under the point the pane's own menu 7800: fonts, copy and paste, settings and
// lock; "還原系統預設值" (6121) only on a system page, so not for a pane outside a page.
TEST_F(MultiChartTest, TheOwnMenuIs7800WithoutTheRestoreItemOffASystemPage)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    HMENU hLoaded = NULL;
    // The popup belongs to the menu returned through hLoaded. Destroying that one at the end
    // destroys the popup with it, so the popup is not destroyed on its own.
    HMENU hPopup = pane->BuildPaneMenu(&hLoaded);
    ASSERT_TRUE(hPopup != NULL);
    std::vector<UINT> ids;
    // A separator has the ID 0, which accounts for the two zeros in the expected list.
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i)
        ids.push_back(::GetMenuItemID(hPopup, i));
    EXPECT_EQ(ids, (std::vector<UINT>{6105, 6106, 6107, 0, 6113, 6114, 0, 6115, 6116}));
    char sz[64] = "";
    ::GetMenuStringA(hPopup, 6115, sz, sizeof(sz), MF_BYCOMMAND);
    EXPECT_STREQ(sz, "設定...");
    ::DestroyMenu(hLoaded);
}

namespace {

// The page view whose splitter drag the test sets.
class CMultiDragView : public CTestPageViewWnd
{
public:
    // Set to 1 by a test to play a drag in progress; the pane then meets the same answer as during
    // a real one, without any mouse messages.
    int m_nDragging = 0;
    int IsSplitterDragging() const override { return m_nDragging; }
};

// Multi-chart panes in the cells of a page view.
class MultiChartPageTest : public MultiChartTest
{
protected:
    // The base comes first because the view is later created in its host. A fatal failure there
    // leaves the base's SetUp alone, and the lines below still run.
    void SetUp() override
    {
        MultiChartTest::SetUp();
        LoadPaneModeNames();
        SetAppContext(&app);
    }
    void TearDown() override
    {
        // The hook is shared by all sheets, so it is taken away here; otherwise a later test's
        // sheet would be answered by it.
        CMultiChartModeSheet::SetModalHook(NULL);
        // The view holds the panes of these tests and must go while its host still exists, which
        // the base's TearDown ends. The base's own pane pointer stays NULL here.
        if (view.m_hWnd != NULL)
            view.DestroyWindow();
        PumpMessages();
        SetAppContext(NULL);
        MultiChartTest::TearDown();
    }
    // Builds a page of nCells columns, each a pane of mode 12 with a 3 by 3 grid on the same list.
    // List and grid are written into the page's records before the view is created, so the panes
    // come up with them.
    void Lay(int nCells, const char* pszList)
    {
        MakeColumnsPage(page, 900, 600, std::vector<int>(nCells, 12));
        for (int i = 0; i < nCells; ++i)
        {
            CSymbolListRef ref;
            ref.Set(1, pszList);
            Mode(i)->SetWatchList(ref);
            Mode(i)->SetRows(3);
            Mode(i)->SetCols(3);
        }
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(PaneAt(0) != NULL);
    }
    // The page's own settings for mode 12, the ones its pane works on, so a test can read what a
    // command changed. NULL when the record holds another type.
    CMultiChartModeData* Mode(int i) { return dynamic_cast<CMultiChartModeData*>(page.m_pPanes[i]->GetModeData(12)); }
    // The pane now in cell i, or NULL when the cell has no frame or shows another kind of pane;
    // Lay checks the first cell for this.
    CMultiChartPaneWnd* PaneAt(int i)
    {
        CPaneFrame* pFrame = view.GetCellFrame(i);
        return pFrame != NULL ? dynamic_cast<CMultiChartPaneWnd*>(pFrame->GetPane()) : NULL;
    }

    CMultiDragView view;
    CPageRecord page;
    CPageHostAppContext app;
};

int g_multiSheetRuns = 0;
// Plays the user: changes two values in the sheet's working copy and answers OK, without a window.
// The pane has to carry the copy over to the page itself, which the test below checks.
INT_PTR AnswerMultiSheet(CMultiChartModeSheet& sheet)
{
    ++g_multiSheetRuns;
    sheet.GetData().SetRows(2);
    sheet.GetData().SetLineWidth(4);
    return IDOK;
}

// The rows of colour c in the label column of row 0 (0: none drawn).
int LabelPixels(CMultiChartBase& grid, CDibCanvas& canvas, COLORREF c)
{
    // Limited to the label column, so chart lines in the same colour are not taken for a label.
    return canvas.Count(grid.GetLabelRect(0), c);
}

} // namespace

// 6115: nothing on a locked page; on an open one the sheet's answer is applied and marks the page.
TEST_F(MultiChartPageTest, TheSettingsSheetIsRefusedOnALockedPageAndItsAnswerIsApplied)
{
    Lay(1, "L20");
    CMultiChartModeSheet::SetModalHook(AnswerMultiSheet);
    g_multiSheetRuns = 0;
    // The lock is checked when the command arrives, so a count of 0 shows that the sheet was never
    // even opened.
    page.m_nLocked = 1;
    PaneAt(0)->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(0, g_multiSheetRuns);
    page.m_nLocked = 0;
    PaneAt(0)->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(1, g_multiSheetRuns);
    EXPECT_EQ(2, Mode(0)->GetRows());
    EXPECT_EQ(4, Mode(0)->GetLineWidth());
    EXPECT_EQ(2, PaneAt(0)->GetGrid().GetRows());
    // The answer's 2 rows by the 3 columns from Lay.
    EXPECT_EQ(6, PaneAt(0)->GetGrid().GetKeyCount());
    EXPECT_EQ(2, view.m_nModified);
}

// Scroll Lock toggles the rotation only in the page's active frame.
TEST_F(MultiChartPageTest, ScrollLockTogglesTheRotationOnlyInTheActiveFrame)
{
    Lay(2, "L20");
    ASSERT_TRUE(view.ActivatePaneOf(PaneAt(0)));
    ASSERT_TRUE(CPaneFrame::IsActiveFrame(view.GetCellFrame(0)));
    ASSERT_FALSE(CPaneFrame::IsActiveFrame(view.GetCellFrame(1)));
    // Sent straight to the inactive pane: the key does reach it, and it must decline because of
    // its frame's state.
    PaneAt(1)->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_EQ(0, Mode(1)->GetCycleMode());
    EXPECT_EQ(0, PaneAt(1)->GetGrid().GetRotateButton().GetCheck());
    PaneAt(0)->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_EQ(1, Mode(0)->GetCycleMode());
    EXPECT_EQ(1, PaneAt(0)->GetGrid().GetRotateButton().GetCheck());
    PaneAt(0)->SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_EQ(0, Mode(0)->GetCycleMode());
}

// While the page's splitter is dragged a tick only marks the pane for a later repaint.
TEST_F(MultiChartPageTest, WhileTheSplitterIsDraggedATickOnlyMarksThePanePending)
{
    Lay(1, "L09");
    CMultiChartPaneWnd* p = PaneAt(0);
    CDibCanvas canvas(900, 600);
    // The fixture's Layout works on the pane made by Make, which is NULL here, so the page's pane
    // is laid out directly.
    ASSERT_TRUE(p->GetGrid().ComputeLayout(canvas.DC()));
    p->GetGrid().m_bRecordInvalid = TRUE;
    view.m_nDragging = 1;
    // Starts from 0, so a 1 afterwards can come only from the tick below.
    p->SetRedrawPending(0);
    Trade("M04.TW", 36000, 10450, 3);
    std::vector<BYTE> payload = ScriptedEventPayload("M04.TW", {1});
    p->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)payload.data());
    EXPECT_EQ(1, p->IsRedrawPending());
    EXPECT_TRUE(p->GetGrid().m_rcLastInvalid.IsRectEmpty()) << "nothing invalidated while dragging";
    EXPECT_FALSE(p->GetGrid().m_bLastInvalidAll);

    // With the drag over, a tick takes the usual way again: a rectangle is invalidated at once and
    // nothing is left pending.
    view.m_nDragging = 0;
    p->SetRedrawPending(0);
    Trade("M04.TW", 36060, 10460, 3);
    payload = ScriptedEventPayload("M04.TW", {1});
    p->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)payload.data());
    EXPECT_EQ(0, p->IsRedrawPending());
    EXPECT_FALSE(p->GetGrid().m_rcLastInvalid.IsRectEmpty());
}

// While the page links cells the grid shows the page's link cursor, else the arrow.
TEST_F(MultiChartPageTest, TheGridShowsTheLinkCursorWhileThePageLinksCells)
{
    Lay(1, "L09");
    CMultiChartBase& grid = PaneAt(0)->GetGrid();
    view.SetFrameLinkMode(1);
    HCURSOR hLink = NULL;
    ASSERT_TRUE(view.GetModeCursor(&hLink));
    // The low word says the pointer is over the client area, the high word which mouse message
    // caused this. SendMessage lets the grid set its cursor before GetCursor is asked.
    grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(hLink, ::GetCursor());
    view.SetFrameLinkMode(0);
    grid.SendMessage(WM_SETCURSOR, (WPARAM)grid.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), ::GetCursor());
}

// The frame's symbol menu of the hovered cell with 6120, below the cell's title; elsewhere 7800.
TEST_F(MultiChartTest, TheHoveredCellOffersTheFramesSymbolMenuAndAddsToAWatchList)
{
    ASSERT_TRUE(Make(3, 3, "L09"));
    Layout();
    host.symbolMenus = TRUE;
    CRect rcTitle, rcInfo;
    Grid().GetCell(4).GetTitleRects(rcTitle, rcInfo);
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 2, rcTitle.CenterPoint().y));
    // The menu is chosen by the hovered cell, not by the point of the message: (5, 5) below is far
    // from cell 4 and still brings up the menu of M04. The hover must therefore be in place first.
    ASSERT_EQ(4, Grid().GetHoverCell());
    CPoint ptMenu(5, 5);
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        pane->SendMessage(WM_CONTEXTMENU, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(ptMenu.x, ptMenu.y));
        EXPECT_EQ((std::vector<int>{9001, 6120}), watch.First());
    }
    ASSERT_EQ(1u, host.symbolMenuRequests.size());
    EXPECT_NE(std::string::npos, host.symbolMenuRequests[0].find(":M04.TW"));
    EXPECT_NE(std::string::npos, host.symbolContext.find("M04.TW")) << host.symbolContext;
    // Kept after the menu has closed, because command 6120 arrives later and still needs to know
    // which cell it was opened for.
    EXPECT_EQ(4, Grid().GetMenuCell());
    // The answer is queued before the command, so the watch list dialog is answered without
    // waiting for a user.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "", "", ""});
    pane->SendMessage(WM_COMMAND, 6120, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("M04.TW"), COVSymbolListMgr::GetLastSearchText());
    COVSymbolListMgr::ClearSearchAnswers();

    // The menu opens at the left-bottom corner of the cell's title.
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcTitle.left + 2, rcTitle.CenterPoint().y));
    // Goes in as the point of the click and comes back as the place for the menu, in screen
    // coordinates.
    CPoint pt = ptMenu;
    CMenu* pMenu = Grid().BuildContextMenu(pt);
    ASSERT_TRUE(pMenu != NULL);
    pMenu->DestroyMenu();
    // BuildContextMenu hands over a menu the caller owns: DestroyMenu ends the Windows menu,
    // delete the object around it.
    delete pMenu;
    CPoint expected(rcTitle.left, rcTitle.bottom);
    Grid().ClientToScreen(&expected);
    EXPECT_EQ(expected, pt);

    Grid().SendMessage(WM_MOUSELEAVE, 0, 0);
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        pane->SendMessage(WM_CONTEXTMENU, (WPARAM)pane->GetSafeHwnd(), MAKELPARAM(ptMenu.x, ptMenu.y));
        const std::vector<int> ids = watch.First();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(6105, ids[0]) << "no hovered cell: the pane's own menu";
    }
}

// The title shows the symbol's name; with ShowSymbolID its code follows, and the hover zone is
// as wide as the drawn name.
TEST_F(MultiChartTest, TitlesShowTheNameAndWithSymbolIDsTheCodeToo)
{
    ASSERT_TRUE(data->GetSymbolTable()->SetSymbolTitle("M04.TW", "Alpha"));
    ASSERT_TRUE(Make(3, 3, "L09"));
    Layout();
    ASSERT_TRUE(Grid().GetKey(4) != NULL);
    EXPECT_EQ(CString("Alpha"), CMiniChartStock(Grid().GetKey(4)).GetName());
    // The code is the ID without its market ending, M04 from M04.TW.
    EXPECT_EQ(CString("Alpha(M04)"), CMiniChartStock(Grid().GetKey(4), TRUE).GetName());
    EXPECT_EQ(CString("M05.TW"), CMiniChartStock(Grid().GetKey(5), TRUE).GetName()) << "no name: the ID alone";

    CFontEntry* pFont = settings.GetFont(0);
    ASSERT_TRUE(pFont != NULL);
    CRect rcTitle, rcInfo;
    Grid().GetCell(4).GetTitleRects(rcTitle, rcInfo);
    // A point 6 pixels past the end of "Alpha", counted from the 2 pixels the name is set in. The
    // ASSERT below makes sure it still falls within "Alpha(M04)" in this font, or the two hover
    // checks would prove nothing.
    const int x = rcTitle.left + 2 + pFont->GetTextExtent(NULL, "Alpha").cx + 6;
    ASSERT_LT(x, rcTitle.left + 2 + pFont->GetTextExtent(NULL, "Alpha(M04)").cx);
    const LPARAM lp = MAKELPARAM(x, rcTitle.CenterPoint().y);
    Grid().SendMessage(WM_MOUSEMOVE, 0, lp);
    EXPECT_EQ(-1, Grid().GetHoverCell()) << "past the name";
    CMultiChartModeData copy;
    copy.CopyFrom(settings);
    copy.SetShowSymbolID(1);
    ASSERT_TRUE(pane->ApplyMultiChartSettings(copy));
    // The very same point as before, without another layout in between; the zone grew because the
    // setting now adds the code.
    Grid().SendMessage(WM_MOUSEMOVE, 0, lp);
    EXPECT_EQ(4, Grid().GetHoverCell()) << "on the code after the name";
}

// A chart one to two label heights tall shows the top and bottom labels but not the 0 % one.
TEST_F(MultiChartTest, AChartUnderTwoLabelHeightsShowsOnlyTheTopAndBottomLabels)
{
    // Five symbols in five cells bring up no scroll bar, so the chart's height follows the pane's
    // height alone.
    ASSERT_TRUE(Make(1, 5, "L05"));
    const COLORREF up = GetSchemeColor(&g_multiColors, 28);
    const COLORREF down = GetSchemeColor(&g_multiColors, 29);
    const COLORREF zero = GetSchemeColor(&g_multiColors, 22);
    bool bTopAndBottomOnly = false, bAll = false;
    // Starting values beyond any real height. Had one of the two cases never come up, the
    // comparison at the end would still pass with them, which is why the two flags are checked as
    // well.
    int nLowestWithZero = 100000, nHighestWithoutZero = -1;
    // Runs through 61 heights instead of computing the border from the font, so the test holds for
    // whatever label height the machine gives.
    for (int cy = 40; cy <= 160; cy += 2)
    {
        pane->MoveWindow(0, 0, 900, cy);
        CDibCanvas canvas(900, cy);
        Grid().DrawGrid(canvas.DC());
        ASSERT_EQ(100, Grid().GetScaleTop());
        const int h = Grid().GetCell(0).GetChartRect().Height();
        const bool bUp = LabelPixels(Grid(), canvas, up) > 0;
        const bool bDown = LabelPixels(Grid(), canvas, down) > 0;
        const bool bZero = LabelPixels(Grid(), canvas, zero) > 0;
        if (bZero)
        {
            // The 0 % label is the first to go, so where it is drawn the other two must be there
            // too.
            EXPECT_TRUE(bUp && bDown) << cy;
            nLowestWithZero = std::min(nLowestWithZero, h);
            bAll = true;
        }
        else if (bUp && bDown)
        {
            nHighestWithoutZero = std::max(nHighestWithoutZero, h);
            bTopAndBottomOnly = true;
        }
    }
    EXPECT_TRUE(bTopAndBottomOnly);
    EXPECT_TRUE(bAll);
    EXPECT_LT(nHighestWithoutZero, nLowestWithZero) << "only the lower charts drop the 0 % label";
}

// Codes 13 and 14 rebind only a list that changed.
TEST_F(MultiChartTest, AListChangeRebindsOnlyAListThatIsNoLongerCurrent)
{
    // Five symbols in nine cells leave room for the list to grow on the same page. Code 13 finds
    // the list unchanged and repaints nothing; after the file is rewritten, code 14 must pick up
    // the new length.
    ASSERT_TRUE(Make(3, 3, "L05"));
    ASSERT_EQ(5, Grid().GetKeyCount());
    Grid().m_bRecordInvalid = TRUE;
    pane->SendMessage(KN_NOTIFY_MESSAGE, 13, 0);
    EXPECT_FALSE(Grid().m_bLastInvalidAll) << "the list is current";
    EXPECT_EQ(5, Grid().GetKeyCount());

    const std::string lists = "[Lists]\r\n1=L20;Twenty;" + ChartSymbols(20) + "\r\n6=L05;Five;" + ChartSymbols(7) +
                              "\r\n[Default]\r\nID=L20\r\n";
    ASSERT_TRUE(folder.Write("SymbolList.ini", lists.c_str()));
    // Loads the rewritten file into the list manager. The grid still holds the former list until
    // the message below tells it.
    ASSERT_TRUE(data->GetSymbolListMgr()->Init(folder.Path().c_str(), 1));
    pane->SendMessage(KN_NOTIFY_MESSAGE, 14, 0);
    EXPECT_TRUE(Grid().m_bLastInvalidAll);
    EXPECT_EQ(7, Grid().GetKeyCount());
}

namespace {
// Ticks or clears a box as a click would. SetCheck changes just the look and sends no notice, so
// the page is told with BN_CLICKED; without it the page would neither update its settings nor
// enable the fields that depend on the box.
void ClickCheck(CWnd& page, int nID, BOOL bCheck)
{
    CButton* pButton = (CButton*)page.GetDlgItem(nID);
    ASSERT_TRUE(pButton != NULL);
    pButton->SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pButton->GetSafeHwnd());
}
} // namespace

// Page 323: rows and columns 1-5, the seconds 3-180 only while rotating, the Mark symbol asked for
// when drawn, the line width by its list, and the two separator lines.
TEST(MultiChartModeSheet, RangesRotationSecondsMarkSymbolLineWidthAndSeparators)
{
    LoadPaneModeNames();
    ovClearMessageLog();
    // A refused value brings up a message box; with the answer set beforehand the test does not
    // stop and wait for a user.
    ovSetMessageAnswer(IDOK);
    CMultiChartModeSheet sheet(NULL);
    // The sheet's working copy, by reference. It is filled before Create so that the page's
    // controls come up with these values, and read later to see what the page wrote.
    CMultiChartModeData& d = sheet.GetData();
    d.SetRows(3);
    d.SetCols(4);
    d.SetCycleMode(0);
    d.SetCycleTime(10);
    d.SetLineWidth(1);
    d.SetMark(0);
    d.SetMarkID("TSE.TW");
    ASSERT_TRUE(sheet.Create(NULL));
    CMultiChartGeneralPage& pg = sheet.GetGeneralPage();
    EXPECT_EQ(3u, pg.GetDlgItemInt(1123));
    EXPECT_EQ(4u, pg.GetDlgItemInt(1124));
    CComboBox* pWidth = (CComboBox*)pg.GetDlgItem(1241);
    ASSERT_TRUE(pWidth != NULL);
    EXPECT_EQ(5, pWidth->GetCount());
    // The entries stand for widths 1 to 5 in order, so an index is the width less one; index 4
    // below gives 5.
    EXPECT_EQ(0, pWidth->GetCurSel()) << "LineWidth 1 is the first entry";
    EXPECT_FALSE(pg.GetDlgItem(1122)->IsWindowEnabled()) << "rotation off";

    pg.SetDlgItemText(1123, "6");
    EXPECT_FALSE(sheet.ValidatePages());
    EXPECT_EQ(1, ovGetMessageCount());
    pg.SetDlgItemText(1123, "0");
    EXPECT_FALSE(sheet.ValidatePages());
    pg.SetDlgItemText(1123, "2");
    // Far above 180, but the field is disabled while rotation is off, so neither the check nor the
    // store may look at it.
    pg.SetDlgItemText(1122, "999");
    EXPECT_TRUE(sheet.ValidatePages()) << "the seconds are not checked while rotation is off";
    pg.StoreToSettings();
    EXPECT_EQ(2, d.GetRows());
    EXPECT_EQ(4, d.GetCols());
    EXPECT_EQ(10, d.GetCycleTime()) << "nor written";

    ClickCheck(pg, 1185, TRUE);
    EXPECT_EQ(1, d.GetCycleMode());
    EXPECT_TRUE(pg.GetDlgItem(1122)->IsWindowEnabled());
    // The 999 is still in the field. Turning rotation on is enough to make it count.
    EXPECT_FALSE(sheet.ValidatePages());
    pg.SetDlgItemText(1122, "2");
    EXPECT_FALSE(sheet.ValidatePages());
    pg.SetDlgItemText(1122, "30");
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    EXPECT_EQ(30, d.GetCycleTime());

    ClickCheck(pg, 1182, TRUE);
    EXPECT_EQ(1, d.GetMark());
    pg.SetDlgItemText(1125, "");
    // Cleared so that message 0 below is the one about the missing symbol and not an earlier range
    // message.
    ovClearMessageLog();
    EXPECT_FALSE(sheet.ValidatePages());
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(CString("請輸入比較商品"), rec.strText);
    ClickCheck(pg, 1182, FALSE);
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    EXPECT_EQ(CString("TSE.TW"), d.GetMarkID()) << "kept while the Mark is not drawn";

    pWidth->SetCurSel(4);
    // SetCurSel sends no notice to the page, so the selection change is reported by hand, as a
    // user's choice would be.
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1241, CBN_SELCHANGE), (LPARAM)pWidth->GetSafeHwnd());
    EXPECT_EQ(5, d.GetLineWidth());
    ClickCheck(pg, 1184, TRUE);
    EXPECT_EQ(1, d.GetShowSymbolID());

    // The separators run from their placeholders to 7 dialog units short of the right edge.
    CRect rcClient, rcUnits(0, 0, 7, 1), rcPlace, rcLine;
    // MapDialogRect turns the 7 dialog units into pixels by the page's font, so the expected end
    // of the line follows the font in use.
    pg.GetClientRect(&rcClient);
    ::MapDialogRect(pg.GetSafeHwnd(), &rcUnits);
    for (int nPlace : {1146, 1147})
    {
        pg.GetDlgItem(nPlace)->GetWindowRect(&rcPlace);
        // The placeholder is hidden, but it still has a place; its left edge, brought into the
        // page's coordinates, is where the line must start.
        pg.ScreenToClient(&rcPlace);
        EXPECT_FALSE(pg.GetDlgItem(nPlace)->IsWindowVisible());
        ASSERT_TRUE(GetDialogSeparatorRect(&pg, nPlace, rcLine));
        EXPECT_EQ(rcPlace.left, rcLine.left);
        EXPECT_EQ(rcClient.right - rcUnits.right, rcLine.right);
        CDibCanvas canvas(rcClient.Width(), rcClient.Height());
        // A colour that the two system colours are not expected to match, so the pixel just past
        // the line's end shows that nothing was drawn there.
        canvas.Fill(RGB(1, 2, 3));
        ASSERT_TRUE(DrawDialogSeparator(canvas.DC(), &pg, nPlace));
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), canvas.Pixel(rcLine.left, rcLine.top));
        EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), canvas.Pixel(rcLine.right - 1, rcLine.top + 1));
        EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(rcLine.right, rcLine.top));
    }
    sheet.DestroyWindow();
    ovSetMessageAnswer(0);
}

namespace {
// The settings sheet's tests over the test symbol input; message boxes answered OK.
class MultiChartMarkSymbol : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadPaneModeNames();
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
        // The resolver is the fixture's own member, so TearDown has to remove it before the
        // fixture is gone. It notes the texts it is asked for, which the tests compare.
        SetSymbolInputResolver(&input);
    }
    void TearDown() override
    {
        SetSymbolInputResolver(NULL);
        ovSetMessageAnswer(0);
    }
    CTwoSymbolInput input{"TSE.TW"};
};
} // namespace

// 1125 through the symbol input: the saved symbol shows its display text; the button resolves
// a typed text, or opens the search empty while the field shows the symbol; Enter and leaving
// the page resolve; an unknown text keeps the page and the sheet; OK writes the resolved ID.
TEST_F(MultiChartMarkSymbol, TheMarkSymbolIsResolvedThroughTheSymbolInput)
{
    CMultiChartModeSheet sheet(NULL);
    sheet.GetData().SetMark(1);
    sheet.GetData().SetMarkID("TSE.TW");
    ASSERT_TRUE(sheet.Create(NULL));
    CMultiChartGeneralPage& pg = sheet.GetGeneralPage();
    CString strText;
    pg.GetDlgItemText(1125, strText);
    EXPECT_EQ(CString("TSE Taiex"), strText);
    EXPECT_TRUE(pg.GetDlgItem(1102)->IsWindowEnabled());
    EXPECT_TRUE(pg.GetDlgItem(1101)->IsWindowEnabled());
    EXPECT_FALSE(pg.GetDlgItem(1121)->IsWindowEnabled());

    // the button on the symbol shown: the search, empty
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), (LPARAM)pg.GetDlgItem(1102)->GetSafeHwnd());
    // An untouched field is not searched for its own display text: the resolver gets an empty one.
    ASSERT_EQ(1u, input.asked.size());
    EXPECT_EQ("", input.asked[0]);

    // a typed code through the button
    pg.SetDlgItemText(1125, "2330");
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), (LPARAM)pg.GetDlgItem(1102)->GetSafeHwnd());
    ASSERT_EQ(2u, input.asked.size());
    EXPECT_EQ("2330", input.asked[1]);
    pg.GetDlgItemText(1125, strText);
    EXPECT_EQ(CString("2330 TSMC"), strText);
    EXPECT_EQ(CString("2330.TW"), pg.GetResolvedMarkID());
    // The page keeps the resolved ID to itself until the store, so a cancelled sheet leaves the
    // saved symbol as it was.
    EXPECT_EQ(CString("TSE.TW"), sheet.GetData().GetMarkID()) << "written only on store";

    // Enter in the field
    pg.SetDlgItemText(1125, "TSE Taiex");
    // No message loop runs here, so the key is handed to PreTranslateMessage directly. TRUE means
    // it goes no further and cannot press the sheet's default button.
    MSG msg = {pg.GetDlgItem(1125)->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(pg.PreTranslateMessage(&msg)) << "the key is taken";
    EXPECT_EQ(CString("TSE.TW"), pg.GetResolvedMarkID());

    // an unknown text: leaving the page and OK are refused, the symbol stays as it was
    pg.SetDlgItemText(1125, "nothing");
    // FALSE from OnKillActive makes a property sheet stay on the page. The failed text also must
    // not wipe out the symbol resolved earlier.
    EXPECT_FALSE(pg.OnKillActive());
    EXPECT_FALSE(sheet.ValidatePages());
    EXPECT_EQ(CString("TSE.TW"), pg.GetResolvedMarkID());

    // an empty field on leaving shows the saved symbol again
    pg.SetDlgItemText(1125, "");
    // Unlike an unknown text, an empty field does not hold the user on the page; the working copy
    // still has TSE.TW, so that symbol's text comes back.
    EXPECT_TRUE(pg.OnKillActive());
    pg.GetDlgItemText(1125, strText);
    EXPECT_EQ(CString("TSE Taiex"), strText);

    pg.SetDlgItemText(1125, "2330");
    // Neither the button nor Enter was used this time: checking the pages resolves the typed text
    // itself, and the store then has an ID to write.
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    EXPECT_EQ(CString("2330.TW"), sheet.GetData().GetMarkID());
    sheet.DestroyWindow();
    ovSetMessageAnswer(0);
}

// A real modal run: OK with the Mark drawn and an unknown symbol keeps the sheet open (it closed
// as accepted before); with a known one OK ends it and the copy takes the resolved symbol.
TEST_F(MultiChartMarkSymbol, OKKeepsTheSheetOpenWhileTheMarkSymbolIsUnknown)
{
    CMultiChartModeSheet sheet(NULL);
    sheet.GetData().SetMark(1);
    sheet.GetData().SetMarkID("");
    int nStep = 0;
    BOOL bOpenAfterRefusal = FALSE;
    // DoModal does not return until the sheet ends, so the steps run from inside its loop. The
    // first function is called again until it returns true; the second cancels the sheet if that
    // never happens, so the test cannot hang.
    CModalScript script(
        [&]() {
            // Called before the sheet is on the screen: ask again later without using up a step.
            if (sheet.GetSafeHwnd() == NULL || !::IsWindowVisible(sheet.GetSafeHwnd()))
                return false;
            CMultiChartGeneralPage& pg = sheet.GetGeneralPage();
            switch (nStep++)
            {
            case 0:
                pg.SetDlgItemText(1125, "nothing");
                // PressButton posts its message, so the refusal happens after this step has
                // returned; its outcome is looked at in the next one.
                sheet.PressButton(PSBTN_OK);
                return false;
            case 1:
                // Reaching this step with the window still there is the proof that the first OK
                // was refused.
                bOpenAfterRefusal = ::IsWindow(sheet.GetSafeHwnd());
                pg.SetDlgItemText(1125, "2330");
                sheet.PressButton(PSBTN_OK);
                return true;
            default:
                return true;
            }
        },
        [&]() { sheet.PressButton(PSBTN_CANCEL); });
    const INT_PTR nResult = sheet.DoModal();
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(bOpenAfterRefusal);
    // Both steps ran, once each; a sheet closed by the first OK would have left this at 1.
    EXPECT_EQ(2, nStep);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(CString("2330.TW"), sheet.GetData().GetMarkID());
    ovSetMessageAnswer(0);
}

// 1101: the list picker starts at the working copy's list (flag 1); a chosen list is shown by
// name and set in the copy at once; a cancelled pick changes nothing.
TEST_F(MultiChartTest, TheListChooserOfTheSettingsPageSetsTheListAtOnce)
{
    LoadPaneModeNames();
    // With no answer queued, the picker counts as cancelled; the first click below relies on that.
    COVSymbolListMgr::ClearSearchAnswers();
    CMultiChartModeSheet sheet(NULL);
    CSymbolListRef ref;
    ref.Set(1, "L12");
    sheet.GetData().SetWatchList(ref);
    ASSERT_TRUE(sheet.Create(NULL));
    CMultiChartGeneralPage& pg = sheet.GetGeneralPage();
    CString strText;
    pg.GetDlgItemText(1121, strText);
    EXPECT_EQ(CString("Twelve"), strText);
    CWnd* pChoose = pg.GetDlgItem(1101);
    ASSERT_TRUE(pChoose != NULL);

    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)pChoose->GetSafeHwnd());
    EXPECT_EQ(CString("select"), COVSymbolListMgr::GetLastSearchKind());
    // The picker records the text it was opened with, even when it is cancelled.
    EXPECT_EQ(CString("L12"), COVSymbolListMgr::GetLastSearchText()) << "starts at the copy's list";
    EXPECT_EQ(CString("L12"), sheet.GetData().GetListID().m_strID) << "cancelled: nothing changes";

    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDOK;
    answer.strID = "L06";
    answer.nListType = 1;
    COVSymbolListMgr::PushSearchAnswer(answer);
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)pChoose->GetSafeHwnd());
    // Read from the working copy without any store: unlike the Mark symbol, the list is written at
    // the moment it is picked.
    EXPECT_EQ(CString("L06"), sheet.GetData().GetListID().m_strID);
    EXPECT_EQ(1, sheet.GetData().GetListID().m_nType);
    pg.GetDlgItemText(1121, strText);
    EXPECT_EQ(CString("Six"), strText);

    // all symbols (type 4): the default list's name
    answer.strID = "";
    // This kind has no ID of its own, so the name shown is taken from the default list, L20.
    answer.nListType = 4;
    COVSymbolListMgr::PushSearchAnswer(answer);
    pg.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)pChoose->GetSafeHwnd());
    EXPECT_EQ(4, sheet.GetData().GetListID().m_nType);
    pg.GetDlgItemText(1121, strText);
    EXPECT_EQ(CString("Twenty"), strText);
    sheet.DestroyWindow();
    COVSymbolListMgr::ClearSearchAnswers();
}

// On a system page the pane's own menu 7800 keeps "還原系統預設值" (6121), which posts the
// restore command to the main frame.
TEST_F(MultiChartPageTest, OnASystemPageTheOwnMenuKeepsRestoreAndItPostsTheFramesCommand)
{
    // Set before the page is laid out, so the pane belongs to a system page from the start.
    page.m_nSystem = 1;
    Lay(1, "L09");
    CMultiChartPaneWnd* p = PaneAt(0);
    HMENU hLoaded = NULL;
    HMENU hPopup = p->BuildPaneMenu(&hLoaded);
    ASSERT_TRUE(hPopup != NULL);
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i)
        ids.push_back(::GetMenuItemID(hPopup, i));
    EXPECT_EQ(ids, (std::vector<UINT>{6105, 6106, 6107, 0, 6113, 6114, 0, 6115, 6116, 6121}));
    char sz[64] = "";
    ::GetMenuStringA(hPopup, 6121, sz, sizeof(sz), MF_BYCOMMAND);
    EXPECT_STREQ(sz, "還原系統預設值");
    ::DestroyMenu(hLoaded);
    MSG msg;
    // Empties the host's queue of earlier commands, so the one found below must come from 6121.
    while (::PeekMessage(&msg, host.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    p->SendMessage(WM_COMMAND, 6121, 0);
    // The command is posted, not sent, so it waits in the queue and PeekMessage can fetch it. The
    // pane's 6121 reaches the frame under another number, 6122.
    ASSERT_TRUE(::PeekMessage(&msg, host.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(6122u, LOWORD(msg.wParam));
}

// Page 323's rotation seconds are a spin box over 3-180: 181 is refused with the box's range
// message and OK keeps the sheet open on the page; 180 is taken. The line widths are drawn as
// lines by their owner-drawn list.
TEST(MultiChartModeSheet, TheRotationSpinBoxRefuses181AndOKKeepsThePage)
{
    LoadPaneModeNames();
    ovClearMessageLog();
    ovSetMessageAnswer(IDOK);
    CMultiChartModeSheet sheet(NULL);
    CMultiChartModeData& d = sheet.GetData();
    d.SetCycleMode(1);
    d.SetCycleTime(20);
    d.SetMark(0);
    ASSERT_TRUE(sheet.Create(NULL));
    CMultiChartGeneralPage& pg = sheet.GetGeneralPage();
    EXPECT_EQ(20u, pg.GetDlgItemInt(1122));
    pg.SetDlgItemText(1122, "181");
    sheet.PressButton(PSBTN_OK);
    // The press is posted, so it takes effect only once the messages are pumped.
    PumpMessages();
    // A sheet created without DoModal can keep its window after an accepted OK, but then it has no
    // current page; both are asked for so that such a sheet does not pass as refused.
    EXPECT_TRUE(::IsWindow(sheet.GetSafeHwnd()) && sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0)
        << "the page stays";
    ASSERT_EQ(1, ovGetMessageCount());
    // The refused 181 never reached the working copy.
    EXPECT_EQ(20, d.GetCycleTime());
    ovClearMessageLog();
    pg.SetDlgItemText(1122, "180");
    EXPECT_TRUE(sheet.ValidatePages());
    pg.StoreToSettings();
    EXPECT_EQ(180, d.GetCycleTime());
    EXPECT_EQ(0, ovGetMessageCount());

    CWnd* pWidth = pg.GetDlgItem(1241);
    ASSERT_TRUE(pWidth != NULL);
    // The page's member object is attached to control 1241 itself, so it is the one that draws the
    // entries.
    EXPECT_EQ(pWidth->GetSafeHwnd(), pg.GetLineWidthBox().GetSafeHwnd());
    EXPECT_NE(0u, pWidth->GetStyle() & CBS_OWNERDRAWFIXED);
    if (::IsWindow(sheet.GetSafeHwnd()))
        sheet.DestroyWindow();
    ovSetMessageAnswer(0);
}

// A list of kind 4 (all symbols) loads showing the default list's name.
TEST_F(MultiChartTest, AKindFourListLoadsShowingTheDefaultListsName)
{
    CMultiChartModeSheet sheet(NULL);
    CSymbolListRef ref;
    // No ID goes with this kind. The name expected below comes from the [Default] section written
    // in SetUp, which names L20.
    ref.Set(4, "");
    sheet.GetData().SetWatchList(ref);
    ASSERT_TRUE(sheet.Create(NULL));
    CString strText;
    sheet.GetGeneralPage().GetDlgItemText(1121, strText);
    EXPECT_EQ(CString("Twenty"), strText);
    sheet.DestroyWindow();
}
