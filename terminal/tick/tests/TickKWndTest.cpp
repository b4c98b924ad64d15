// The small K-line window: its layout, the bars in view at the live end, following trades and new
// days, the frequency commands and menu, the panel keys and hit tests, its picture, and a window
// left without an engine.
#include "BareHost.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "PageRecord.h"
#include "PageTestHost.h"
#include "QuoteNotice.h"
#include "TAObj.h"
#include "TickChartTestScene.h"
#include "TickKWnd.h"
#include "TickPageScene.h"
#include "ToolMgr.h"
#include "TrackedMenus.h"

#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char* const kSym = "2330.TW";
const INT32 kFirstDay = 20230101;

// The time argument stays 0 for day bars. The tests that store tick history reuse this helper and
// then overwrite nTime with a clock time.
OVServiceBar DayBar(INT32 nDate, INT32 nClose, INT32 nVolume)
{
    return ScriptedBar(nDate, 0, nClose, nVolume);
}

// A window whose engine cannot be made.
class CEnginelessKWnd : public CTickKWnd
{
protected:
    // Throwing from the factory method stands for an allocation that fails while the window is
    // being created. The last test relies on creation still succeeding and GetEngine() returning
    // NULL afterwards.
    CTAObj* CreateEngine() override { throw std::bad_alloc(); }
};

class TickKWndTest : public CTickChartStage
{
protected:
    void SetUp() override
    {
        StartData(1);
        pane.mode.SetFontSize(12);
        AddTickSymbol(feed, kSym, 1);
    }
    // The K windows are children of the pane, so they go first, then the scene that holds the
    // pane, then the data. The handle checks are needed because a test opens only one of the two
    // windows.
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        if (bare.m_hWnd != NULL)
            bare.DestroyWindow();
        scene.Destroy();
        StopData();
    }
    // n day bars from kFirstDay, closes 100, 101, ...; the quote dated the last of them.
    void SetDayBars(int n, int nFreq = 8)
    {
        // Needs n of at least 1, because bars.back() dates both the acknowledgement and the quote.
        // Closes repeat every 50 bars: bar 49 closes at 149 and bar 50 at 100 again. A second call
        // for the same frequency replaces the stored bars, which is how tests change the feed
        // behind an open window. The dates are a day apart for every nFreq, so "week" bars made
        // here differ from day bars only in their key and their number.
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < n; ++i)
            bars.push_back(DayBar(ScriptedAddDays(kFirstDay, i), 100 + i % 50, 1000 + i));
        feed.hist[std::make_pair(std::string(kSym), nFreq)] = bars;
        feed.histAck[std::make_pair(std::string(kSym), nFreq)] = bars.back().nDate;
        // The quote is reset on each call, whatever the frequency. A call for a shorter history
        // therefore moves the trading date back, and a test that mixes frequencies has to store
        // its day bars last.
        SetQuote(bars.back().nDate, 120, 125, 118, 5000);
    }
    void SetQuote(INT32 nDate, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nVolume)
    {
        // The previous close is set equal to the open, and the trading date is stamped with the
        // last second of nDate.
        EditHeader2(feed, kSym, [&](RTHeader2& h) {
            h.p.nTradingDate = ScriptedLocalTime(nDate, 235959);
            h.p.nPreClose = nOpen;
            h.p.nOpen = nOpen;
            h.p.nHigh = nHigh;
            h.p.nLow = nLow;
            h.cState = 'T';
            h.nTotalVolume = nVolume;
            h.nLotSize = 1;
        });
    }
    // nTime counts seconds from midnight, so 9 * 3600 is 09:00:00. Stored bars use the HHMMSS form
    // instead, 90000 for the same moment.
    void Trade(int nTime, int nPrice, int nVolume) { feed.Add(kSym, 1, 1, TradeTick(nTime, nPrice, nVolume, 'B')); }
    // The tick notice as the pane passes it on: the key takes the data, then the window.
    void NotifyTicks()
    {
        // The notice carries only a raw pointer to this buffer, so the vector has to outlive both
        // calls below.
        std::vector<BYTE> payload = ScriptedEventPayload(kSym, {1});
        // The key's answer is handed on as bChanged. If the window were told first, it would read
        // a key that does not hold the new trades or quote yet.
        const BOOL bChanged = key.OnKNSDataNotify(KNN_TICKCHANGE, (LPARAM)payload.data());
        key.UpdateQuote();
        wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), bChanged);
    }
    CFontEntry* SmallFont() { return pane.mode.GetSmallerFont(1); }
    int SmallHeight() { return SmallFont()->GetHeight(); }
    // The value column is as wide as seven characters, "999999.", in the small font. Measuring on
    // a screen DC lets the tests work this out before any window exists.
    int AxisWidth()
    {
        CClientDC dc(NULL);
        return SmallFont()->MeasureText(&dc, "999999.").cx;
    }
    // The client width whose chart area is nChart pixels wide.
    int WidthFor(int nChart) { return nChart + 4 + AxisWidth() + 2; }
    // The key is given its symbol, quote and ticks before the window appears, because showing the
    // window already loads its bars. An ASSERT that fails in here only leaves this helper, so the
    // tests check the engine or the handle themselves before using them.
    void Open(CTickKWnd& w, int cx, int cy)
    {
        ASSERT_TRUE(key.Setup(kSym, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        ASSERT_TRUE(scene.Create(pane, 2 * cx + 8, cy + 8));
        ASSERT_NO_FATAL_FAILURE(ShowInPane(w, &pane, 7, cx, cy));
        // The pane's recorded calls, such as "show 8 1", carry this number.
        EXPECT_EQ(8, w.GetSubWndId());
    }
    void Open(int cx, int cy) { Open(wnd, cx, cy); }
    // Draws through DrawContent into a bitmap filled with RGB(1, 2, 3), a colour the chart is not
    // expected to use. Any pixel that still has it was left unpainted.
    std::unique_ptr<CDibCanvas> Paint(CTickKWnd& w)
    {
        CRect rc;
        w.GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height(), RGB(1, 2, 3)));
        w.DrawContent(canvas->DC(), rc);
        return canvas;
    }

    CTickPageScene scene;
    CTickKWnd wnd;
    CEnginelessKWnd bare;
};

// ---------------------------------------------------------------------------------------------
// Slot rules and layout

TEST(TickKWndSlots, OneSlotPerEightPixelsAndTheEmptySlotsKept)
{
    struct Case
    {
        int nWidth, nSlots;
    } widths[] = {{400, 50}, {0, 1}, {3, 1}, {4, 1}, {12, 2}, {11, 1}, {404, 51}};
    // Widths round to the nearest whole slot and never give less than one. 11 pixels still make 1
    // slot and 12 make 2; 404 is 50 slots and a half, which counts as 51.
    for (const Case& c : widths)
        EXPECT_EQ(c.nSlots, CTickKWnd::GetVisibleBarCount(c.nWidth)) << c.nWidth;
    struct MarginCase
    {
        int nFreq, nVisible, nMargin;
    } margins[] = {{1, 50, 10}, {2, 50, 2}, {8, 50, 2}, {1, 3, 0}, {8, 2, 1}, {1, 1, 0}, {8, 0, 0}};
    // Frequency 1 keeps 10 of 50 slots empty, the others tested keep 2. Narrow views give up the
    // margin before the bars: two day slots keep 1 empty, and a single slot keeps none.
    for (const MarginCase& c : margins)
        EXPECT_EQ(c.nMargin, CTickKWnd::CalcMargin(c.nFreq, c.nVisible)) << c.nFreq << " " << c.nVisible;
    int nCount = 0, nBack = 0;
    // The view runs from 952 to 1001 but the last of the 1000 bars is 999, so 1000 - 952 = 48 bars
    // are loaded. The look-back is one less than the 20 passed in, because the first visible bar
    // counts as one of the 20.
    CTickKWnd::CalcLoadWindow(50, 952, 1001, 20, 1000, nCount, nBack);
    EXPECT_EQ(48, nCount) << "the two empty slots are not loaded";
    EXPECT_EQ(19, nBack);
    // Here the view 3 to 52 lies wholly inside the data, so all 50 slots are loaded, while only
    // bars 0 to 2 exist before it.
    CTickKWnd::CalcLoadWindow(50, 3, 52, 20, 1000, nCount, nBack);
    EXPECT_EQ(50, nCount);
    EXPECT_EQ(3, nBack) << "no look-back before the first bar";
}

TEST_F(TickKWndTest, AChartAreaOf400PixelsShowsTheNewest48DayBarsAndTwoEmptySlots)
{
    SetDayBars(1000);
    const int cx = WidthFor(400), cy = 300;
    Open(cx, cy);
    ASSERT_TRUE(wnd.GetEngine() != NULL);
    // The expected rectangles are built from the measured font height and column width, not from
    // fixed pixels, so they hold for whatever font the machine supplies.
    const int h = SmallHeight(), w = AxisWidth();
    EXPECT_EQ(CRect(cx - 2 - w, 2, cx - 2, cy - 2), wnd.GetAxisColumn());
    EXPECT_EQ(CRect(2, cy - 2 - (h / 2 + h + 2), cx - 2, cy - 2), wnd.GetDateBand());
    // Half a text line stays free above the chart, and the date band takes one and a half lines
    // plus 2 pixels below it.
    const CRect rcChart(2, 2 + h / 2, cx - 2 - w - 2, cy - 2 - (h / 2 + h + 2));
    EXPECT_EQ(rcChart, wnd.GetChartArea());
    EXPECT_EQ(400, wnd.GetChartArea().Width());
    // The volume panel gets the lower quarter, rounded down, and the price panel the rest. Both
    // share ySplit, so no pixel row falls between them.
    const int ySplit = rcChart.bottom - rcChart.Height() / 4;
    EXPECT_EQ(CRect(rcChart.left, rcChart.top, rcChart.right, ySplit), wnd.GetPricePanel());
    EXPECT_EQ(CRect(rcChart.left, ySplit, rcChart.right, rcChart.bottom), wnd.GetVolumePanel());
    EXPECT_EQ(CRect(rcChart.left + 2, rcChart.top + 2, rcChart.left + 18, rcChart.top + 18), wnd.GetButtonRect());

    EXPECT_EQ(1000, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(8, wnd.GetEngine()->GetFreq());
    EXPECT_EQ(50, wnd.GetVisible());
    EXPECT_EQ(2, wnd.GetMargin());
    // The newest bar is 999. Two empty slots put the last slot at 1001, and 50 slots ending there
    // begin at 1001 - 49 = 952.
    EXPECT_EQ(952, wnd.GetFirst());
    EXPECT_EQ(1001, wnd.GetLast());
    EXPECT_EQ(0, wnd.GetFirstBarOffset()) << "400 - 50 x 8 - 2 is below 0";
}

TEST_F(TickKWndTest, FewerBarsThanSlotsStartAtTheLeftWithAnOffsetOfOneSlot)
{
    SetDayBars(20);
    Open(WidthFor(400), 300);
    // With the margin the view would end at slot 21, which would put its first slot below 0. It is
    // held at 0 instead and the unused slots stay at the right.
    EXPECT_EQ(0, wnd.GetFirst());
    EXPECT_EQ(49, wnd.GetLast());
    EXPECT_EQ(8, wnd.GetFirstBarOffset());
}

// ---------------------------------------------------------------------------------------------
// Live data

TEST_F(TickKWndTest, ATickChartKeepsTenEmptySlotsUntilTheyAreUsedUpThenStartsOver)
{
    // The day's first 100 trades are stored as tick history as well.
    SetQuote(kFirstDay, 100, 200, 90, 4000);
    // Each stored tick has the time and price of the matching trade, so the history and the key's
    // trade list describe the same 100 ticks.
    std::vector<OVServiceBar> stored;
    for (int i = 0; i < 100; ++i)
    {
        Trade(9 * 3600 + i, 100 + i % 30, 1);
        OVServiceBar b = DayBar(kFirstDay, 100 + i % 30, 1);
        // Turns the second count into HHMMSS: i = 75 gives 90000 + 100 + 15 = 90115, the same
        // moment as 9 * 3600 + 75.
        b.nTime = 90000 + i / 60 * 100 + i % 60;
        stored.push_back(b);
    }
    feed.hist[std::make_pair(std::string(kSym), 1)] = stored;
    feed.histAck[std::make_pair(std::string(kSym), 1)] = kFirstDay;
    // Set before the window opens, so that its first load is already of ticks.
    pane.mode.SetFreqType(1);
    Open(WidthFor(400), 300);
    ASSERT_TRUE(wnd.GetEngine() != NULL);
    ASSERT_EQ(1, wnd.GetEngine()->GetFreq());
    ASSERT_EQ(100, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(10, wnd.GetMargin());
    EXPECT_EQ(109, wnd.GetLast()) << "ten empty slots after the newest tick (99)";
    EXPECT_EQ(60, wnd.GetFirst());
    // The view stands still while the margin shrinks. After the tenth tick the newest bar is 109,
    // which is the last slot, and the margin is 0.
    for (int i = 1; i <= 10; ++i)
    {
        Trade(9 * 3600 + 100 + i, 120, 1);
        NotifyTicks();
        EXPECT_EQ(100 + i, wnd.GetEngine()->GetTotalCount());
        EXPECT_EQ(10 - i, wnd.GetMargin()) << "tick " << i << " fills a slot";
        EXPECT_EQ(109, wnd.GetLast()) << i;
        EXPECT_EQ(60, wnd.GetFirst()) << i;
    }
    // With no slot left the whole margin is granted again, so the view jumps 11 slots at once,
    // from 60..109 to 71..120, instead of creeping on by one with every trade.
    Trade(9 * 3600 + 111, 121, 1);
    NotifyTicks();
    ASSERT_EQ(111, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(10, wnd.GetMargin()) << "the eleventh tick starts the margin over";
    EXPECT_EQ(120, wnd.GetLast()) << "ten empty slots after the newest tick (110) again";
    EXPECT_EQ(71, wnd.GetFirst());
}

TEST_F(TickKWndTest, ATradeOnAViewThatNeverLoadedTriesTheLoadAgainAndMovesNoSlot)
{
    // The day's trades without stored tick history: the load finds no bar.
    SetQuote(kFirstDay, 100, 200, 90, 0);
    for (int i = 0; i < 5; ++i)
        Trade(9 * 3600 + i, 110, 1);
    pane.mode.SetFreqType(1);
    Open(WidthFor(400), 300);
    ASSERT_TRUE(wnd.GetEngine() != NULL);
    // No visible slots marks a view that has not loaded. The rest of the test depends on starting
    // from this state.
    ASSERT_EQ(0, wnd.GetVisible());
    for (int i = 0; i < 3; ++i)
    {
        Trade(9 * 3600 + 10 + i, 120, 1);
        NotifyTicks();
        // First 0 and last -1 are the empty range. If a notice shifted the view as it does for a
        // loaded one, these would drift by a slot with each trade.
        EXPECT_EQ(0, wnd.GetFirst()) << i;
        EXPECT_EQ(-1, wnd.GetLast()) << i;
    }
    // The chart still paints its background where the bars would be.
    std::unique_ptr<CDibCanvas> canvas = Paint(wnd);
    EXPECT_EQ(SceneColor(41), canvas->Pixel(wnd.GetPricePanel().CenterPoint().x, wnd.GetPricePanel().CenterPoint().y));
    // Once the day's ticks are stored the same notice loads the view.
    std::vector<OVServiceBar> stored;
    for (int i = 0; i < 8; ++i)
    {
        OVServiceBar b = DayBar(kFirstDay, i < 5 ? 110 : 120, 1);
        // Gives the stored ticks the times of the trades above: 90000 to 90004 for the first five,
        // then 90010 to 90012, since i = 5 yields 5 + 5.
        b.nTime = 90000 + (i < 5 ? i : 5 + i);
        stored.push_back(b);
    }
    feed.hist[std::make_pair(std::string(kSym), 1)] = stored;
    feed.histAck[std::make_pair(std::string(kSym), 1)] = kFirstDay;
    // No trade was added since the last notice. The load succeeds now only because the history has
    // arrived.
    NotifyTicks();
    EXPECT_EQ(50, wnd.GetVisible());
    EXPECT_EQ(8, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(0, wnd.GetFirst());
    EXPECT_EQ(49, wnd.GetLast());
}

TEST_F(TickKWndTest, ANewDayBarShiftsTheViewByOne)
{
    SetDayBars(60);
    Trade(13 * 3600, 120, 10);
    Open(WidthFor(400), 300);
    ASSERT_EQ(60, wnd.GetEngine()->GetTotalCount());
    // 60 bars end at 59; two empty slots make 61 the last slot and 12 the first.
    ASSERT_EQ(12, wnd.GetFirst());
    ASSERT_EQ(61, wnd.GetLast());
    // A trade of the same day keeps the view.
    Trade(13 * 3600 + 1, 121, 10);
    NotifyTicks();
    EXPECT_EQ(12, wnd.GetFirst());
    EXPECT_EQ(61, wnd.GetLast());
    // The next day's first trade adds its bar.
    SetQuote(ScriptedAddDays(kFirstDay, 60), 122, 124, 121, 300);
    Trade(9 * 3600, 123, 5);
    NotifyTicks();
    EXPECT_EQ(61, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(13, wnd.GetFirst());
    EXPECT_EQ(62, wnd.GetLast());
    EXPECT_EQ(2, wnd.GetMargin());
}

TEST_F(TickKWndTest, NoticesWithoutChangeOrOfAnotherFrequencyReloadNothing)
{
    SetDayBars(60);
    Open(WidthFor(400), 300);
    ASSERT_EQ(60, wnd.GetEngine()->GetTotalCount());
    // The feed now holds 70 bars while the window still shows 60, so any reload would give itself
    // away in the count.
    SetDayBars(70);
    BYTE record[32] = {};
    record[16] = 9; // week bars
    record[18] = 9;
    wnd.OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, (LPARAM)record), TRUE);
    wnd.OnDataNotify(CQuoteNotice(KNN_TADATACHANGE, (LPARAM)record), TRUE);
    // This one is held back by the FALSE as well: the key reported no change.
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)record), FALSE);
    record[16] = 2; // another trade list
    wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLTICKLISTCHANGE, (LPARAM)record), TRUE);
    // A notice without a record names no frequency, so it must neither load nor be read through.
    wnd.OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, 0), TRUE);
    EXPECT_EQ(60, wnd.GetEngine()->GetTotalCount());
    // Only byte 16 changes and byte 18 still says 9, so for this notice byte 16 alone decides
    // whether the frequency matches.
    record[16] = 8;
    wnd.OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, (LPARAM)record), TRUE);
    EXPECT_EQ(70, wnd.GetEngine()->GetTotalCount()) << "new day bars of the window's frequency";
}

// ---------------------------------------------------------------------------------------------
// Frequency

TEST_F(TickKWndTest, WithoutRestoredPricesFrequency11ShowsAsDayBarsAndItsItemsAreDisabled)
{
    SetDayBars(60);
    // The setting asks for 11, but the feed has no bars under that frequency, so the window falls
    // back to 8. The setting itself is not rewritten, which is why 11 takes effect later in the
    // test.
    pane.mode.SetFreqType(11);
    Open(WidthFor(400), 300);
    EXPECT_FALSE(key.IsAdjustDataAvailable());
    EXPECT_EQ(8, CTickKWnd::GetEffectiveFreq(&key, &pane.mode));
    EXPECT_EQ(8, wnd.GetEngine()->GetFreq());
    EXPECT_EQ(8, CTickKWnd::GetEffectiveFreq(&key, NULL)) << "without settings";

    // No page: the items are left alone.
    EXPECT_EQ(-1, Probe(&wnd, 8612).enabled);
    EXPECT_EQ(-1, Probe(&wnd, 8609).checked);
    CPageRecord record;
    // The page points at a local record, so the pointer is cleared at the end of the test before
    // the record goes away.
    scene.page.pRecord = &record;
    for (UINT nID = 8602; nID <= 8614; ++nID)
    {
        const CProbeCmdUI ui = Probe(&wnd, nID);
        // The last three items need restored prices. The check mark follows the frequency in
        // effect, 8, and not the stored 11, so it sits on 8609.
        EXPECT_EQ(nID <= 8611 ? 1 : 0, ui.enabled) << nID;
        EXPECT_EQ(nID == 8609 ? 1 : 0, ui.checked) << nID;
    }
    // With restored prices 11 is itself and its items are enabled.
    feed.hist[std::make_pair(std::string(kSym), 11)] = feed.hist[std::make_pair(std::string(kSym), 8)];
    EXPECT_EQ(11, CTickKWnd::GetEffectiveFreq(&key, &pane.mode));
    EXPECT_EQ(1, Probe(&wnd, 8614).enabled);
    EXPECT_EQ(1, Probe(&wnd, 8612).checked);
    scene.page.pRecord = nullptr;
}

TEST_F(TickKWndTest, TheFrequencyMenuLacksTheRestoredItemsWithoutRestoredPrices)
{
    SetDayBars(60);
    pane.mode.SetFreqType(11);
    Open(WidthFor(400), 300);
    const std::vector<int> days = {8602, 8603, 8604, 8605, 8606, 8607, 8608, 8609, 8610, 8611};
    std::vector<int> restored = days;
    restored.insert(restored.end(), {8612, 8613, 8614});
    // The order of the cases matters: the second adds the restored bars to the feed and nothing
    // takes them away again. The button test below relies on them still being there.
    struct Case
    {
        bool bRestored;
        const std::vector<int>* pIDs;
        UINT nChecked;
    } cases[] = {{false, &days, 8609}, {true, &restored, 8612}};
    for (const Case& c : cases)
    {
        if (c.bRestored)
            feed.hist[std::make_pair(std::string(kSym), 11)] = feed.hist[std::make_pair(std::string(kSym), 8)];
        CMenu menu;
        CMenu* pList = NULL;
        ASSERT_TRUE(wnd.BuildFreqMenu(&key, menu, &pList));
        ASSERT_TRUE(pList != NULL);
        // Comparing the whole list checks the order of the items too, and that nothing else, such
        // as a separator, slipped in.
        std::vector<int> ids;
        for (int i = 0; i < (int)pList->GetMenuItemCount(); ++i)
            ids.push_back((int)pList->GetMenuItemID(i));
        EXPECT_EQ(*c.pIDs, ids) << c.bRestored;
        // Every item is checked for its mark, so a second checked item would fail as surely as a
        // missing one.
        for (int nID : ids)
            EXPECT_EQ((UINT)nID == c.nChecked ? (UINT)MF_CHECKED : 0u,
                      pList->GetMenuState((UINT)nID, MF_BYCOMMAND) & MF_CHECKED)
                << nID;
        CString strText;
        pList->GetMenuString(8609, strText, MF_BYCOMMAND);
        EXPECT_STREQ("\xa4\xe9\xbd\x75\xb9\xcf", strText); // "日線圖"
    }
    // The button shows the list.
    CTrackedMenus watch(wnd.m_hWnd);
    // The watch records the menus shown while the command runs. The command comes back once the
    // list is closed, with no item chosen.
    wnd.SendMessage(WM_COMMAND, TICKK_BUTTON_ID);
    EXPECT_TRUE(CTrackedMenus::Has(watch.First(), 8614)) << "the list with restored prices";
    EXPECT_EQ(11, pane.mode.GetFreqType()) << "closing the list chose nothing";
}

TEST_F(TickKWndTest, TheShownFrequencyReloadsNothingAnotherIsStoredAndLoaded)
{
    SetDayBars(60);
    // Storing the 30 week bars also dates the quote to the 30th day, so the 60 day bars are stored
    // once more to bring it back to the 60th.
    SetDayBars(30, 9);
    SetDayBars(60);
    Open(WidthFor(400), 300);
    ASSERT_EQ(60, wnd.GetEngine()->GetTotalCount());
    // Ten more bars wait in the feed, so the count staying at 60 shows that the command did not
    // read them.
    SetDayBars(70);
    wnd.SendMessage(WM_COMMAND, 8609);
    EXPECT_EQ(8, pane.mode.GetFreqType());
    EXPECT_EQ(60, wnd.GetEngine()->GetTotalCount()) << "the day bars are not read again";
    wnd.SendMessage(WM_COMMAND, 8610);
    EXPECT_EQ(9, pane.mode.GetFreqType()) << "stored in the settings the page file keeps";
    EXPECT_EQ(9, wnd.GetEngine()->GetFreq());
    // 30 bars do not fill 50 slots, so the new view starts at 0 and not where the day view stood.
    EXPECT_EQ(30, wnd.GetEngine()->GetTotalCount());
    EXPECT_EQ(0, wnd.GetFirst());
    EXPECT_EQ(49, wnd.GetLast());
}

// A main frame double with the drawing tools, whose active tool window is itself.
class CKToolHost : public CBareHost
{
public:
    CToolMgr* GetToolMgr() override { return &tools; }
    // Naming itself as the active tool window gives the tool manager a real window to work with,
    // as CreateEx has made one by then.
    CWnd* GetActiveToolWnd() override { return this; }
    CToolMgr tools;
};

TEST_F(TickKWndTest, ChoosingTheShownFrequencyOnlyDetachesTheToolAnotherTakesItAlong)
{
    SetDayBars(60);
    SetDayBars(30, 9);
    SetDayBars(60);
    Open(WidthFor(400), 300);
    CKToolHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 900, 400), NULL, 0));
    ASSERT_EQ(1, host.tools.Init(&host));
    // The window finds its tool manager through its parent, so moving it under the host is what
    // gives it the drawing tools.
    CWnd* pOldParent = wnd.SetParent(&host);
    ASSERT_EQ(&host.tools, wnd.GetToolMgr());
    host.tools.SetCurrentTool(TOOL_POINTER);
    wnd.AttachTool();
    ASSERT_TRUE(wnd.IsToolHere());
    SetDayBars(70);
    wnd.SendMessage(WM_COMMAND, 8609);
    EXPECT_FALSE(wnd.IsToolHere()) << "the tool left the window";
    EXPECT_EQ(60, wnd.GetEngine()->GetTotalCount()) << "nothing reloaded";

    wnd.AttachTool();
    ASSERT_TRUE(wnd.IsToolHere());
    // Cleared by hand, so that finding it set afterwards can only be the work of the frequency
    // change.
    wnd.m_bFollowNewest = FALSE;
    wnd.SendMessage(WM_COMMAND, 8610);
    EXPECT_EQ(9, wnd.GetEngine()->GetFreq());
    EXPECT_TRUE(wnd.IsToolHere()) << "attached again after the reload";
    EXPECT_TRUE(wnd.m_bFollowNewest) << "following the newest bar";
    // The window goes back to its old parent before the host is destroyed, because Windows
    // destroys child windows together with their parent.
    wnd.SetParent(pOldParent);
    host.DestroyWindow();
}

TEST_F(TickKWndTest, APressMakesItThePanesChartWindowAndShowingOrHidingTellsThePane)
{
    SetDayBars(60);
    Open(WidthFor(400), 300);
    const std::vector<std::string> shown = {"show 8 1"};
    EXPECT_EQ(shown, pane.chartCalls) << "showing it in the pane";
    // Each step starts from an empty list, so the comparison also catches calls that should not
    // have been made.
    pane.chartCalls.clear();
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    // The press and the release together leave a single entry.
    const std::vector<std::string> pressed = {"active 8"};
    EXPECT_EQ(pressed, pane.chartCalls);
    pane.chartCalls.clear();
    wnd.ShowWindow(SW_HIDE);
    wnd.ShowWindow(SW_SHOW);
    const std::vector<std::string> hiddenThenShown = {"show 8 0", "show 8 1"};
    EXPECT_EQ(hiddenThenShown, pane.chartCalls);
}

// ---------------------------------------------------------------------------------------------
// The tools' services

TEST_F(TickKWndTest, PanelKeysHitTestsAndScales)
{
    SetDayBars(1000);
    Open(WidthFor(400), 300);
    EXPECT_EQ(4097, wnd.GetToolFlags());
    CString strKey;
    EXPECT_EQ(1, wnd.GetPanelKey(0, strKey));
    EXPECT_STREQ("2", strKey);
    EXPECT_EQ(1, wnd.GetPanelKey(1, strKey));
    // The full volume key has a fifth field, which NormalizeKey drops. FindPanel is asked with the
    // shortened key, while the price key "2" has nothing to drop and stays as it is.
    EXPECT_STREQ("2001,5,10,2,1", strKey);
    wnd.NormalizeKey(strKey);
    EXPECT_STREQ("2001,5,10,2", strKey);
    CString strPrice = "2";
    wnd.NormalizeKey(strPrice);
    EXPECT_STREQ("2", strPrice);
    EXPECT_EQ(0, wnd.FindPanel("2"));
    EXPECT_EQ(1, wnd.FindPanel("2001,5,10,2"));

    const CRect rcPrice = wnd.GetPricePanel(), rcVolume = wnd.GetVolumePanel();
    // The right and bottom edges still count as inside the panel, unlike with CRect::PtInRect: x =
    // rcPrice.right hits and one pixel further misses. The value column belongs to no panel.
    struct HitCase
    {
        CPoint pt;
        int nPanel;
    } hits[] = {
        {rcPrice.CenterPoint(), 0},
        {CPoint(rcPrice.right, rcPrice.top + 5), 0},
        {CPoint(rcPrice.right + 1, rcPrice.top + 5), -1},
        {rcVolume.CenterPoint(), 1},
        {CPoint(rcVolume.left + 5, rcVolume.bottom), 1},
        {CPoint(rcVolume.left + 5, rcVolume.bottom + 1), -1},
        {wnd.GetAxisColumn().CenterPoint(), -1},
    };
    for (const HitCase& c : hits)
    {
        EXPECT_EQ(c.nPanel, wnd.HitTestPanel(c.pt, NULL, FALSE)) << c.pt.x << "," << c.pt.y;
        // Asking for the panel's details must not change the answer, so each point is tried with
        // and without an info record.
        PanelInfo info = {};
        EXPECT_EQ(c.nPanel, wnd.HitTestPanel(c.pt, &info, FALSE)) << c.pt.x << "," << c.pt.y;
    }
    PanelInfo info = {};
    ASSERT_TRUE(wnd.GetPanelInfo(0, info));
    EXPECT_EQ(rcPrice, CRect(info.rect));
    EXPECT_EQ(8, info.freq);
    EXPECT_LT(info.barSpan.left, info.barSpan.right);
    // A point in the price panel maps to a bar of the view and back.
    ChartPos pos = {};
    ASSERT_TRUE(wnd.PointToChart(0, rcPrice.CenterPoint(), pos));
    CPoint pt;
    EXPECT_TRUE(wnd.ChartToPointEx(0, pt, pos, FALSE, FALSE));
    // The way back leads to the bar and not to the exact pixel, so the result may be off by up to
    // one slot of 8 pixels.
    EXPECT_NEAR(rcPrice.CenterPoint().x, pt.x, 8);
    CString strValue;
    EXPECT_TRUE(wnd.FormatValue(0, 12000, strValue));
    EXPECT_FALSE(strValue.IsEmpty());
    CRect rcPlot;
    // Panel -1 stands for the whole chart area, both panels together.
    EXPECT_TRUE(wnd.GetPlotRect(rcPlot, -1));
    EXPECT_EQ(wnd.GetChartArea(), rcPlot);

    // This window was never created and has no pane, so it has no settings to take a panel key
    // from.
    CTickKWnd alone;
    EXPECT_EQ(0, alone.GetPanelKey(0, strKey)) << "no settings";
    EXPECT_FALSE(alone.GetPanelInfo(0, info));
}

TEST_F(TickKWndTest, TheValueTipPlacesBothLabelsAndHidesThem)
{
    SetDayBars(1000);
    Open(WidthFor(400), 300);
    const CRect rcPrice = wnd.GetPricePanel();
    ChartPos pos = {};
    ASSERT_TRUE(wnd.PointToChart(0, rcPrice.CenterPoint(), pos));
    // The position comes from PointToChart, so the labels are placed for a point that is inside
    // the view.
    wnd.ShowValueLabel(pos.value, 0, pos, 0, TRUE);
    ASSERT_TRUE(wnd.GetPriceLabel().IsWindowVisible());
    ASSERT_TRUE(wnd.GetTimeLabel().IsWindowVisible());
    CRect rcValue, rcTime;
    wnd.GetPriceLabel().GetWindowRect(&rcValue);
    // GetWindowRect gives screen coordinates, while the layout rectangles are in the window's
    // client coordinates.
    wnd.ScreenToClient(&rcValue);
    wnd.GetTimeLabel().GetWindowRect(&rcTime);
    wnd.ScreenToClient(&rcTime);
    EXPECT_LE(rcTime.right, wnd.GetAxisColumn().right);
    EXPECT_GE(rcValue.left, wnd.GetChartArea().right) << "the price label at the value column";
    EXPECT_GE(rcTime.top, wnd.GetChartArea().bottom) << "the time label at the date band";
    wnd.ShowValueLabel(pos.value, 0, pos, 0, FALSE);
    EXPECT_FALSE(wnd.GetPriceLabel().IsWindowVisible());
    EXPECT_FALSE(wnd.GetTimeLabel().IsWindowVisible());
}

// ---------------------------------------------------------------------------------------------
// Picture

TEST_F(TickKWndTest, TheChartIsDrawnOnItsBackgroundWithCandlesAndDateLabels)
{
    SetDayBars(1000);
    Open(WidthFor(400), 300);
    ASSERT_TRUE(wnd.GetButton().IsWindowVisible());
    std::unique_ptr<CDibCanvas> canvas = Paint(wnd);
    // Not one pixel of the fill colour is left, so the drawing covers the whole client area.
    EXPECT_EQ(0, canvas->Count(CRect(0, 0, canvas->Width(), canvas->Height()), RGB(1, 2, 3)));
    EXPECT_EQ(SceneColor(20), canvas->Pixel(0, 0));
    CRect rcInner = wnd.GetPricePanel();
    // Two pixels are taken off each side to keep the panel frame out of the count. Otherwise the
    // frame alone would make the background smaller than the panel, even with no bars drawn.
    rcInner.DeflateRect(2, 2);
    const int nInner = rcInner.Width() * rcInner.Height();
    const int nBack = canvas->Count(rcInner, SceneColor(41));
    EXPECT_GT(nBack, nInner / 4) << "the chart background";
    EXPECT_LT(nBack, nInner) << "bars drawn over it";
    EXPECT_GT(canvas->Count(wnd.GetDateBand(), SceneColor(74)), 0) << "date labels";
    EXPECT_GT(canvas->Count(wnd.GetPricePanel(), SceneColor(70)), 0) << "the panel frame";
}

TEST_F(TickKWndTest, APricePanelLowerThanASmallDigitLineHidesTheButtonAndDrawsFrames)
{
    SetDayBars(100);
    const int h = SmallHeight();
    // Chosen to leave a very low chart. Half a line above and the date band below take up the text
    // height, which leaves 8 or 9 pixels depending on whether h is even or odd. A quarter of that,
    // 2 pixels, is volume, so the price panel is 6 or 7 pixels high.
    Open(WidthFor(200), 2 * h + 14);
    const CRect rcPrice = wnd.GetPricePanel();
    ASSERT_FALSE(rcPrice.IsRectEmpty());
    ASSERT_LT(rcPrice.Height(), h);
    // UpdateWindow paints at once, so the button is checked after a paint without running a
    // message loop.
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_FALSE(wnd.GetButton().IsWindowVisible());
    std::unique_ptr<CDibCanvas> canvas = Paint(wnd);
    EXPECT_EQ(SceneColor(70), canvas->Pixel(rcPrice.left, rcPrice.top));
    // The right and bottom of a CRect lie just outside it, so the last frame pixel is one less in
    // each direction.
    EXPECT_EQ(SceneColor(70), canvas->Pixel(rcPrice.right - 1, rcPrice.bottom - 1));
    EXPECT_EQ(0, canvas->Count(wnd.GetDateBand(), SceneColor(74))) << "no date labels";

    wnd.MoveWindow(0, 0, WidthFor(200), 200);
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_TRUE(wnd.GetButton().IsWindowVisible()) << "shown again when the panel is high enough";
}

TEST_F(TickKWndTest, TheButtonShowsItsHotPictureWhileTheMouseIsOverIt)
{
    SetDayBars(100);
    Open(WidthFor(200), 200);
    CTickKFreqButton& button = wnd.GetButton();
    ASSERT_TRUE(button.IsWindowVisible());
    const CRect rc(0, 0, 16, 16);
    // The second case depends on the first: the leave message has to undo the hot state set by the
    // move.
    struct Case
    {
        UINT nMsg;
        COLORREF crSquare;
    } cases[] = {{WM_MOUSEMOVE, RGB(160, 232, 248)}, {WM_MOUSELEAVE, RGB(0, 64, 192)}};
    for (const Case& c : cases)
    {
        // The messages are sent straight to the button, so the test does not depend on where the
        // real mouse is.
        button.SendMessage(c.nMsg, 0, MAKELPARAM(8, 8));
        CDibCanvas canvas(16, 16, RGB(1, 2, 3));
        button.Draw(canvas.Hdc(), rc);
        EXPECT_EQ(c.crSquare, canvas.Pixel(3, 12)) << c.nMsg;
        // The triangle stays white in both states; only the square around it changes.
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(7, 6)) << c.nMsg;
    }
}

TEST_F(TickKWndTest, PrintingDrawsTheButtonsPictureAtTheScale)
{
    SetDayBars(100);
    Open(WidthFor(200), 200);
    const CRect rcButton = wnd.GetButtonRect();
    // The window is 200 pixels high, so at scale 2 the print needs twice its width and 400 rows.
    CDibCanvas canvas(2 * (WidthFor(200)), 400, RGB(1, 2, 3));
    wnd.PrintDraw(canvas.DC(), 2);
    // The triangle's white and the blue square at twice the size.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(2 * (rcButton.left + 7), 2 * (rcButton.top + 6)));
    EXPECT_EQ(RGB(0, 64, 192), canvas.Pixel(2 * (rcButton.left + 2), 2 * (rcButton.top + 13)));
}

// ---------------------------------------------------------------------------------------------
// Without an engine

TEST_F(TickKWndTest, AWindowWithoutAnEngineSurvivesEveryCommandAndNotice)
{
    SetDayBars(100);
    Open(bare, WidthFor(400), 300);
    ASSERT_TRUE(bare.m_hWnd != NULL) << "creation succeeds without the engine";
    EXPECT_TRUE(bare.GetEngine() == NULL);
    BYTE record[32] = {};
    // Both bytes name the day bars the window is set to, so the notices are not dropped merely for
    // being of another frequency and get as far as the missing engine.
    record[16] = 8;
    record[18] = 8;
    // Each code is sent with a record and without one, so both the handling of the data and the
    // null case are run.
    for (int nCode = 0; nCode <= 12; ++nCode)
    {
        bare.OnDataNotify(CQuoteNotice(nCode, (LPARAM)record), TRUE);
        bare.OnDataNotify(CQuoteNotice(nCode, 0), TRUE);
    }
    bare.OnSymbolChanged();
    bare.OnLayoutChange();
    bare.OnShow(TRUE);
    bare.RefreshNow();
    bare.OnToolState(TRUE);
    bare.RedrawHeld();
    // Most of these would change the stored frequency in a working window. The setting still being
    // 8 shows that they stop before writing it.
    for (UINT nID = 8602; nID <= 8614; ++nID)
        bare.SendMessage(WM_COMMAND, nID);
    bare.SendMessage(WM_COMMAND, TICKK_BUTTON_ID);
    EXPECT_EQ(8, pane.mode.GetFreqType()) << "the commands did nothing";
    // The first move changes both width and height, the second only the height, so the layout runs
    // for either kind of resize.
    bare.MoveWindow(0, 0, WidthFor(300), 250);
    bare.MoveWindow(0, 0, WidthFor(300), 200);
    bare.ShowValueLabel(100, 0, ChartPos(), 0, TRUE);
    EXPECT_FALSE(bare.GetPriceLabel().IsWindowVisible());
    PanelInfo info = {};
    ChartPos pos = {};
    CPoint pt(10, 10);
    CString strText;
    EXPECT_FALSE(bare.GetPanelInfo(0, info));
    // The point is the centre of the price panel's rectangle, yet it hits nothing, since without
    // an engine there is no panel to report.
    EXPECT_EQ(-1, bare.HitTestPanel(bare.GetPricePanel().CenterPoint(), &info, FALSE));
    EXPECT_FALSE(bare.PointToChart(0, pt, pos));
    EXPECT_FALSE(bare.ChartToPointEx(0, pt, pos, TRUE, FALSE));
    EXPECT_FALSE(bare.FormatValue(0, 1, strText));
    bare.Invalidate();
    bare.UpdateWindow();
    std::unique_ptr<CDibCanvas> canvas = Paint(bare);
    const CRect rcAll(0, 0, canvas->Width(), canvas->Height());
    // Every pixel has the window's background colour, so neither the chart background nor a frame
    // was drawn.
    EXPECT_EQ(rcAll.Width() * rcAll.Height(), canvas->Count(rcAll, SceneColor(20))) << "the background alone";
    CDibCanvas print(canvas->Width(), canvas->Height(), RGB(1, 2, 3));
    // Printing takes its own entry point, so it is checked separately and has to give the same
    // plain picture.
    bare.PrintDraw(print.DC(), 1);
    EXPECT_EQ(rcAll.Width() * rcAll.Height(), print.Count(rcAll, SceneColor(20)));
}

} // namespace
