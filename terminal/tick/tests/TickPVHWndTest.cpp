// The price-volume windows: the volume per price of the day and of ten days, the zoom and day
// buttons kept in the page file, the tables flowing over column pairs and their scrolling, the
// chart's axes, and the colours of cells, bars and labels.
#include "ColorSet.h"
#include "KNProxyApi.h"
#include "PropNodePtr.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"
#include "TestFolder.h"
#include "TickSubWnds.h"
#include "TickTestPane.h"
#include "ToolTipTools.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovkXml.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shared by the whole test program and refilled by SetUp. The lookup below returns it for whatever
// window asks, so the windows and the pixel checks use the same colours.
CColorSet g_pvColors;
CColorSet* LookUpPvColors(CWnd*)
{
    return &g_pvColors;
}

// Today at 23:59:59 local time, as the header's trading date holds it; and its yyyymmdd.
INT32 TradingDateToday(long* pYmd)
{
    time_t now = time(NULL);
    // Copied, because localtime returns a pointer to storage that a later call may overwrite.
    struct tm t = *localtime(&now);
    *pYmd = (long)(t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    // The yyyymmdd is formed before this point. Changing the time fields leaves the day as it is,
    // and mktime reads the struct back as local time, so both results name the same day.
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    return (INT32)mktime(&t);
}

// A pane whose settings are a page's cell: what the buttons store goes to the page file.
class CPageTickPane : public CTestTickPane
{
public:
    // With no page cell set, the settings of the base pane apply. Tests that set pane.mode rely on
    // this fallback, and a test that sets pPageMode sees the buttons write into that cell instead.
    CTickModeData* GetTickModeData() const override { return pPageMode != nullptr ? pPageMode : CTestTickPane::GetTickModeData(); }
    // Not owned: the test that sets it keeps the cell.
    CTickModeData* pPageMode = nullptr;
};

// A row tip: its rectangle and text.
struct RowTip
{
    CRect rc;
    std::string text;
};

// The tips a window's rows or levels carry (tools of the slot ids).
std::vector<RowTip> RowTips(CToolTipCtrl& tips)
{
    std::vector<RowTip> out;
    // The count covers the control's other tools too, which the id check in the loop drops.
    const int n = (int)tips.SendMessage(TTM_GETTOOLCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        char text[256] = {0};
        TOOLINFOA ti = {};
        ti.cbSize = sizeof(ti);
        // The control writes the tip's text into this buffer, which is cleared on each pass so
        // that one tip's text cannot show up in the next.
        ti.lpszText = text;
        if (!tips.SendMessage(TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&ti) || ti.uId < CTickPVHTips::kFirstId)
            continue;
        out.push_back({CRect(ti.rect), text});
    }
    // The control's own order says nothing about position. Sorting by left and then top gives
    // column by column, each from the top down, so with full columns of r rows the tip at index r
    // is the first of the second column.
    std::sort(out.begin(), out.end(), [](const RowTip& a, const RowTip& b) {
        return a.rc.left != b.rc.left ? a.rc.left < b.rc.left : a.rc.top < b.rc.top;
    });
    return out;
}

// A window drawn through its paint path into a 32-bit DIB section.
class CDibShot
{
public:
    // Draws at once, so the picture holds the window as it was when the object was made. Later
    // changes need a new shot.
    explicit CDibShot(CTickChildWnd& wnd)
    {
        wnd.GetClientRect(&m_rc);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = m_rc.Width();
        // A negative height makes the section top-down: row 0 is the top line, and the pixel at x,
        // y is element y * width + x. At 32 bits a pixel the rows need no padding.
        bi.bmiHeader.biHeight = -m_rc.Height();
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hBitmap = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), NULL, 0);
        m_dc.CreateCompatibleDC(NULL);
        // The bitmap selected before is kept, since ours must be out of the DC before it can be
        // deleted.
        m_hOld = (HBITMAP)::SelectObject(m_dc.m_hDC, m_hBitmap);
        // Draw goes to the memory DC without a WM_PAINT, so the screen and the update region play
        // no part. GDI may batch its calls, hence the flush before the bits are read directly.
        wnd.Draw(&m_dc);
        ::GdiFlush();
    }
    // Deselect first, then delete. The DC itself goes afterwards, when the members are destroyed.
    ~CDibShot()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    // There is no range check: x and y must lie inside the client area. Count clips its rectangle
    // before calling this.
    COLORREF At(int x, int y) const
    {
        // A DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are taken
        // apart and put together again. The pixel 0x00102030 becomes RGB(0x10, 0x20, 0x30), which
        // is 0x00302010.
        const DWORD v = m_pBits[y * m_rc.Width() + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(const CRect& rcIn, COLORREF cr) const
    {
        CRect rc;
        // Rectangles that reach past the window, such as label zones of 10 pixels around an axis
        // end, are cut to the picture. One that lies wholly outside counts 0.
        rc.IntersectRect(rcIn, m_rc);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += At(x, y) == cr;
        return n;
    }
    BOOL Has(const CRect& rc, COLORREF cr) const { return Count(rc, cr) > 0; }
    CRect Client() const { return m_rc; }

private:
    CRect m_rc;
    CDC m_dc;
    HBITMAP m_hBitmap = NULL;
    HBITMAP m_hOld = NULL;
    // Points into the memory of m_hBitmap, so it is valid just as long as that bitmap.
    DWORD* m_pBits = nullptr;
};

// A test first fills the feed (AddTick, Block, SetHeader), then calls Open, then Click or Arrive.
// The feed alone changes nothing on screen: the key takes the data from it, and the window takes
// the data from the key.
class PriceVolume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each slot gets its scene colour, so a pixel check can name the slot a cell, bar or label
        // was drawn with.
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_pvColors.m_colors[n] = SceneColor(n);
        SetFrameColorSetLookup(LookUpPvColors);
        AddTickSymbol(feed, "2330.TW", 1);
        // The third argument is the symbol type. Type 5 is one the windows do not support, which
        // the caption test needs.
        AddTickSymbol(feed, "5.TW", 5);
        nDate = TradingDateToday(&nToday);
        // The trading date decides whether a ten-day block counts as today's. The header is set
        // before any window reads it.
        SetHeader("2330.TW", [this](RTHeader2& h) { h.p.nTradingDate = nDate; });
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 500),
                                    NULL, 0));
        // The key is still empty here. Open sets it up with the symbol, and the pane sees that
        // through the pointer.
        pane.pKey = &key;
        // 2330.TW's exchange entitled: volumes show as numbers.
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        CSymbolTableMgr* pTable = data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        ASSERT_TRUE(pTable->AddSymbols(1, "2330.TW        ", 1));
        CStringArray arrExch;
        arrExch.Add("1");
        pTable->SetAuthorizedExch(arrExch);
        // The manager in place before is kept, so that TearDown can put it back.
        pOldData = SwapQuoteDataMgr(data.get());
    }
    void TearDown() override
    {
        // The old manager returns before ours is shut down, so a lookup never meets a destroyed
        // one. The sub-windows then go before their parent, and the feed and colour lookup are
        // withdrawn last.
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        for (CTickChildWnd* p : {(CTickChildWnd*)&table, (CTickChildWnd*)&volumes, (CTickChildWnd*)&chart})
            if (p->m_hWnd != NULL)
                p->DestroyWindow();
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
    }
    // Copies the header out of the quote's bytes, lets the caller edit it and copies it back. The
    // symbol must have been added already, since its bytes are read first. Call it before Open,
    // which is where the key reads the quote.
    template <class F> void SetHeader(const char* id, F edit)
    {
        std::vector<BYTE>& q = feed.quotes[id];
        RTHeader2 h;
        memcpy(&h, q.data(), sizeof(h));
        edit(h);
        memcpy(q.data(), &h, sizeof(h));
    }
    void AddTick(INT32 price, INT32 volume, const char* id = "2330.TW")
    {
        // The count of ticks already in the list sets the next one's time, 7 further each: 32400,
        // 32407, 32414. Times therefore rise in the order of the calls.
        const int nHave = feed.symbols[id].lists[1].Count();
        feed.Add(id, 1, 1, TradeTick(9 * 3600 + nHave * 7, price, volume, '2'));
    }
    // One tick at each of n prices from the price up (volume 10 + i).
    void AddLadder(INT32 nFrom, int n)
    {
        // AddLadder(560, 30) gives the prices 560 to 589 with volumes 10 to 39, so the highest
        // price also has the largest volume.
        for (int i = 0; i < n; ++i)
            AddTick(nFrom + i, 10 + i);
    }
    // A block's text is its date on the first line, then one "price,volume" line per level. A
    // second call with the same type replaces the block. The tests use type 9 for the ten-day
    // block and type 1 for the history.
    void Block(int nType, long nDate, const char* items)
    {
        feed.dbBlocks[{"2330.TW", nType}] = std::to_string(nDate) + "\n" + items;
    }
    // The window over the symbol, shown as the pane shows it.
    void Open(CTickPVHWnd& wnd, int nId, int cx, int cy, const char* id = "2330.TW", ITickPane* pOwner = nullptr)
    {
        // The key is filled before the window exists, so the window has its data from the start. A
        // pane passed as pOwner must point to this same key.
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        wnd.SetOwnerPane(pOwner != nullptr ? pOwner : &pane);
        // CreateInPane takes the sub-window id less one.
        ASSERT_TRUE(wnd.CreateInPane(&parent, nId - 1));
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        // Paints now, so that painting left over from opening does not mix with what a test does
        // next.
        wnd.UpdateWindow();
    }
    // The feed takes ticks; the stock object and the window hear of them.
    void Arrive(CTickPVHWnd& wnd, std::vector<std::pair<INT32, INT32>> ticks, int nCode = 5)
    {
        // The order matters: the feed first, then the key, which fetches the new ticks on its
        // notice, then the window, which reads the key. Told before the key, the window would
        // still find the old ticks.
        for (const auto& t : ticks)
            AddTick(t.first, t.second);
        std::vector<BYTE> p = ScriptedEventPayload("2330.TW", {1});
        ASSERT_TRUE(key.KNSDataNotify(nCode, (LPARAM)p.data()));
        wnd.OnDataNotify(CQuoteNotice(nCode, (LPARAM)p.data()), TRUE);
    }
    // Price -> volume of the display array.
    std::map<INT32, double> Levels(CTickPVHWnd& wnd)
    {
        std::map<INT32, double> out;
        for (int i = 0; i < wnd.GetDisplayArray().fnGetSize(); ++i)
        {
            const CSession& s = wnd.GetDisplayArray().fnGetSession(i, 1);
            // Added up rather than assigned, so two entries with the same price would show as
            // their sum and not hide each other.
            out[s.m_nPrice] += s.m_dVolume;
        }
        return out;
    }
    void Click(CWnd& wnd, UINT nId)
    {
        CWnd* pButton = wnd.GetDlgItem(nId);
        ASSERT_NE(pButton, nullptr) << nId;
        // Sends what the button would send to its parent when clicked. SendMessage returns after
        // the handler has run, so the result can be checked on the next line.
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)pButton->m_hWnd);
    }
    TickPVHTableMetrics Metrics(CTickPVHTableWnd& wnd)
    {
        TickPVHTableMetrics m;
        CClientDC dc(&wnd);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return one.
        EXPECT_TRUE(wnd.GetTableMetrics(&dc, m));
        return m;
    }

    CScriptedStockFeed feed;
    CStockKey key;
    CPageTickPane pane;
    CWnd parent;
    CTickPVHTableWnd table;
    CTickPVHTableWnd1 volumes;
    CTickPVHChartWnd chart;
    // The yyyymmdd form, as the blocks carry it. Tests date a block nToday for the trading date
    // and nToday - 1 for a block of another day.
    long nToday = 0;
    // The same day as a time value at 23:59:59, as the quote header carries it.
    INT32 nDate = 0;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = nullptr;
};

TEST_F(PriceVolume, TheSubWindowIdsCreateTheRealClasses)
{
    EXPECT_EQ(GetTickSubWndClass(4), RUNTIME_CLASS(CTickPVHTableWnd));
    EXPECT_EQ(GetTickSubWndClass(5), RUNTIME_CLASS(CTickPVHChartWnd));
    EXPECT_EQ(GetTickSubWndClass(21), RUNTIME_CLASS(CTickPVHTableWnd1));
    // The sort order is known without a window, so plain objects are enough. CObject's virtual
    // destructor lets the base pointer delete them.
    std::unique_ptr<CObject> p(GetTickSubWndClass(21)->CreateObject());
    EXPECT_FALSE(static_cast<CTickPVHWnd*>(p.get())->IsPriceOrder());
    std::unique_ptr<CObject> q(GetTickSubWndClass(5)->CreateObject());
    EXPECT_TRUE(static_cast<CTickPVHWnd*>(q.get())->IsPriceOrder());
}

TEST_F(PriceVolume, ZoomRowsAndSupportedTypes)
{
    // From level 1 to 6 the rows double: level 4 gives 10 x 2 x 2 x 2 = 80. Level 0, the unzoomed
    // state, has the same limit as level 6.
    const int rows[][2] = {{0, 320}, {1, 10}, {2, 20}, {3, 40}, {4, 80}, {5, 160}, {6, 320}};
    for (const auto& r : rows)
        EXPECT_EQ(CTickPVHWnd::GetZoomRows(r[0]), r[1]) << r[0];
    const struct
    {
        int nType;
        BOOL bSupported;
    } types[] = {{1, TRUE}, {2, TRUE}, {4, TRUE}, {5, FALSE}, {8, FALSE}, {17, TRUE}, {20, TRUE},
                 {21, FALSE}, {25, FALSE}, {26, TRUE}, {27, TRUE}, {28, FALSE}};
    for (const auto& t : types)
    {
        // Each type gets its own symbol id, so no entry of the feed is reused with another type.
        const std::string id = "T" + std::to_string(t.nType) + ".TW";
        AddTickSymbol(feed, id.c_str(), t.nType);
        CStockKey k;
        ASSERT_TRUE(k.Setup(id.c_str(), 1, NULL, "ovkTALOR"));
        // k lives for one pass of the loop, so the pane is given the new one each time, and the
        // pointer is cleared after the loop.
        pane.pKey = &k;
        table.SetOwnerPane(&pane);
        EXPECT_EQ(table.IsSymbolSupported(), t.bSupported) << t.nType;
    }
    pane.pKey = nullptr;
    EXPECT_FALSE(table.IsSymbolSupported()) << "without a stock object";
}

TEST_F(PriceVolume, TheVolumeAxisMaximumFollowsTheNumberedSteps)
{
    // 5,000 gives 6,000 by the steps (1.2 x 5,000 is already a multiple of 1,000), where the worked
    // example names 10,000: the steps hold.
    const double cases[][2] = {{0, 12},     {57, 80},     {300, 360},   {1000, 2000}, {5000, 6000},
                               {10, 20},    {170, 240},   {400, 480},   {4200, 6000}, {100000, 200000},
                               {450, 560},  {40000, 50000}};
    // Apart from 0, the values agree with 1.2 times the volume, raised to a round step: 4,200
    // gives 5,040 and then 6,000, and 450 gives 540 and then 560. An empty volume still gives an
    // axis, up to 12. These are whole numbers, which doubles hold exactly, so EXPECT_EQ is enough.
    for (const auto& c : cases)
        EXPECT_EQ(CTickPVHChartWnd::CalcVolumeAxisMax(c[0]), c[1]) << c[0];
}

TEST_F(PriceVolume, TheDaysTicksAreSummedPerPriceAndSkippedTicksAreNotCounted)
{
    AddTick(595, 10);
    AddTick(596, 4);
    AddTick(595, 7);
    AddTick(597, 0); // no volume
    Open(table, 4, 400, 300);
    EXPECT_EQ(table.GetDayMode(), 1);
    // 595 traded twice, 10 + 7 = 17. The price 597 gets no level at all, since its one tick has no
    // volume.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 17}, {596, 4}}));
    EXPECT_EQ(table.GetLastTickIndex(), 2) << "a skipped last tick does not move the index";

    // The new ticks have the indexes 4 and 5. Reading goes on after index 2, so the tick without
    // volume at 3 is passed over again and the earlier volumes are not added twice: 595 goes from
    // 17 to 18.
    Arrive(table, {{598, 3}, {595, 1}});
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 18}, {596, 4}, {598, 3}}));
    EXPECT_EQ(table.GetLastTickIndex(), 5);
}

TEST_F(PriceVolume, TheTenDayViewCountsTheDaysTicksOnceWhenItsBlockIsDatedToday)
{
    AddTick(595, 10);
    AddTick(598, 5);
    // The ten-day block dated on the trading date already holds the day; volumes in shares (lot 1000).
    Block(9, nToday, "595,50000\n600,20000\n");
    Block(1, nToday - 1, "590,30000\n");
    table.SetOwnerPane(&pane);
    // Set before Open, because the window takes its day mode from the pane's settings.
    pane.mode.SetPVHFreq(2);
    Open(table, 4, 400, 300);
    ASSERT_EQ(table.GetDayMode(), 2);
    // 50,000 shares in lots of 1000 are 50. Neither the day's own 10 at 595 nor the history's 590
    // appears, as the block dated today stands for the whole ten days.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 50}, {600, 20}}));

    // New ticks change nothing: the block holds them.
    Arrive(table, {{595, 9}});
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 50}, {600, 20}}));

    // In the one-day view the day's ticks alone; those that came meanwhile join with the next.
    Click(table, CTickPVHWnd::kOneDay);
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 10}, {598, 5}}));
    Arrive(table, {{598, 1}});
    // The 9 that arrived during the ten-day view joins here: 595 has 10 + 9 = 19 and 598 has 5 + 1
    // = 6.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 19}, {598, 6}}));
}

TEST_F(PriceVolume, ABlockOfAnotherDayIsReadFromTheHistoryAndAddsTheDaysTicks)
{
    AddTick(595, 10);
    Block(9, nToday - 1, "595,50000\n");
    Block(1, nToday - 1, "590,30000\n595,2000\n");
    pane.mode.SetPVHFreq(2);
    Open(table, 4, 400, 300);
    // The 50 of the ten-day block is not used, because its date differs from the trading date. The
    // history gives 30 at 590 and 2 at 595, and the day's tick makes the latter 2 + 10 = 12.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{590, 30}, {595, 12}}));
    Arrive(table, {{596, 1}});
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{590, 30}, {595, 12}, {596, 1}}));
}

TEST_F(PriceVolume, ABlockArrivingLaterIsReadOnItsEvent)
{
    AddTick(595, 10);
    pane.mode.SetPVHFreq(2);
    Open(table, 4, 400, 300);
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 10}}));
    Block(9, nToday - 1, "590,4000\n");
    Block(1, nToday - 1, "590,4000\n");
    // The service tells of each block.
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    // The payload has the symbol id at its start and the block type as a 16-bit number at offset
    // 16. The buffer begins as zeros, so the id stays terminated.
    strncpy(reinterpret_cast<char*>(p.data()), "2330.TW", 15);
    for (INT16 nType : {1, 9})
    {
        memcpy(&p[16], &nType, 2);
        // The key hears of both blocks before the window is told once, so the window's single read
        // finds the two together.
        key.KNSDataNotify(8, (LPARAM)p.data());
    }
    // Empties the update region, so an update rectangle found afterwards can come from the notice
    // alone.
    table.ValidateRect(NULL);
    table.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)p.data()), TRUE);
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{590, 4}, {595, 10}}));
    EXPECT_TRUE(table.GetUpdateRect(NULL, FALSE)) << "the ten-day view repaints";
}

TEST_F(PriceVolume, ResetAtLevelZeroRebuildsNothingAndRepaints)
{
    AddLadder(560, 30);
    Open(table, 4, 400, 300);
    table.ValidateRect(NULL);
    // An emptied display array stays empty: a rebuild would fill it again.
    table.GetDisplayArray().fnRemoveAll();
    Click(table, CTickPVHWnd::kZoomReset);
    EXPECT_EQ(table.GetZoomLevel(), 0);
    EXPECT_EQ(table.GetDisplayArray().fnGetSize(), 0);
    EXPECT_TRUE(table.GetUpdateRect(NULL, FALSE));
    // At another level it rebuilds.
    table.OnSymbolChanged();
    Click(table, CTickPVHWnd::kZoomIn);
    // 30 levels fit the 40 rows of level 3 but not the 20 of level 2, so zooming in from level 0
    // lands on 2.
    ASSERT_EQ(table.GetZoomLevel(), 2);
    table.GetDisplayArray().fnRemoveAll();
    Click(table, CTickPVHWnd::kZoomReset);
    EXPECT_EQ(table.GetDisplayArray().fnGetSize(), 30);
}

TEST_F(PriceVolume, WithoutATradingDateTheTenDayViewShowsTheDayOnly)
{
    SetHeader("2330.TW", [](RTHeader2& h) { h.p.nTradingDate = 0; });
    AddTick(595, 10);
    Block(9, nToday, "595,50000\n");
    pane.mode.SetPVHFreq(2);
    Open(table, 4, 400, 300);
    // The block's date equals today's, yet with a trading date of 0 it is not taken as the day's
    // block, and the tick alone counts.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 10}}));
}

TEST_F(PriceVolume, ALotSizeOfZeroInTheTenDayBlockCountsAsOne)
{
    SetHeader("2330.TW", [](RTHeader2& h) { h.nLotSize = 0; });
    Block(9, nToday, "595,700\n");
    pane.mode.SetPVHFreq(2);
    Open(table, 4, 400, 300);
    // 700 / 1 = 700. Dividing by the header's zero is what this rule prevents.
    EXPECT_EQ(Levels(table), (std::map<INT32, double>{{595, 700}}));
}

TEST_F(PriceVolume, ButtonsChangeLevelAndDayModeKeptInThePageFileAndReadBack)
{
    std::unique_ptr<CTickModeData> pCell(new CTickModeData);
    CTickModeData* pMode = pCell.get();
    pane.pPageMode = pMode;

    AddLadder(560, 30);
    Open(table, 4, 400, 300);
    ASSERT_EQ(table.GetDisplayArray().fnGetSize(), 30);
    EXPECT_EQ(table.GetZoomLevel(), 0);

    // "收斂": from the fitting level (3 for 30 levels) one down: 20 rows.
    Click(table, CTickPVHWnd::kZoomIn);
    EXPECT_EQ(table.GetZoomLevel(), 2);
    // Kept for the end of the test, where the chart opened from the saved page must come to the
    // same number of levels.
    const int nAtTwo = table.GetDisplayArray().fnGetSize();
    EXPECT_LE(nAtTwo, 20);
    // More than 10 rows show that level 2 was used and not the coarser level 1.
    EXPECT_GT(nAtTwo, 10);
    EXPECT_EQ(pMode->GetPVHZoom(), 2);
    // "發散" to 3 shows all 30 again; to 4 changes no row count and keeps level 3.
    Click(table, CTickPVHWnd::kZoomOut);
    EXPECT_EQ(table.GetZoomLevel(), 3);
    EXPECT_EQ(table.GetDisplayArray().fnGetSize(), 30);
    Click(table, CTickPVHWnd::kZoomOut);
    EXPECT_EQ(table.GetZoomLevel(), 3);
    Click(table, CTickPVHWnd::kZoomIn);
    Click(table, CTickPVHWnd::kZoomIn);
    EXPECT_EQ(table.GetZoomLevel(), 1);
    EXPECT_LE(table.GetDisplayArray().fnGetSize(), 10);
    Click(table, CTickPVHWnd::kZoomIn);
    EXPECT_EQ(table.GetZoomLevel(), 1) << "at level 1 nothing changes";
    // "回復" shows every level again.
    Click(table, CTickPVHWnd::kZoomReset);
    EXPECT_EQ(table.GetZoomLevel(), 0);
    EXPECT_EQ(table.GetDisplayArray().fnGetSize(), 30);

    // "十日" sets the ten-day view and resets the level.
    Click(table, CTickPVHWnd::kZoomIn);
    ASSERT_EQ(table.GetZoomLevel(), 2);
    Click(table, CTickPVHWnd::kTenDays);
    EXPECT_EQ(table.GetDayMode(), 2);
    EXPECT_EQ(table.GetZoomLevel(), 0);
    EXPECT_EQ(pMode->GetPVHFreq(), 2);
    EXPECT_EQ(pMode->GetPVHZoom(), 0);
    auto* pTen = static_cast<COVTwoStateBtn*>(table.GetDlgItem(CTickPVHWnd::kTenDays));
    auto* pOne = static_cast<COVTwoStateBtn*>(table.GetDlgItem(CTickPVHWnd::kOneDay));
    EXPECT_EQ(pTen->GetCheck(), 1);
    EXPECT_EQ(pOne->GetCheck(), 0);
    // Zooming again after the reset makes both stored values 2, so the saved text cannot pass with
    // a zoom left at 0.
    Click(table, CTickPVHWnd::kZoomIn);
    EXPECT_EQ(pMode->GetPVHZoom(), 2);

    // The page file's "Mode" element keeps both; a window over the element read back shows them.
    CTestFolder folder("pvh");
    const std::string path = folder.File("page.ovp");
    CString strXml;
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml("<Page/>"));
        NodePtr root(CreateXmlPropNode(doc.GetRoot(), 1));
        NodePtr mode(root->GetChild("Mode"));
        // SaveInit comes before Save, and LoadInit before Load below, each pair with the same
        // second argument.
        pMode->SaveInit(mode.get(), 100);
        ASSERT_TRUE(pMode->Save(mode.get(), 100));
        ASSERT_TRUE(root->HasXml(strXml));
    }
    EXPECT_GE(strXml.Find("PVHZoom=\"2\""), 0) << (LPCSTR)strXml;
    EXPECT_GE(strXml.Find("PVHFreq=\"2\""), 0) << (LPCSTR)strXml;
    const CString strText = "<?xml version='1.0' encoding='big5'?>\n" + strXml;
    // ovkSaveFileSafe reports success with 1. The file goes into the test's own folder.
    ASSERT_EQ(1, ovkSaveFileSafe(path.c_str(), (LPCSTR)strText, (size_t)strText.GetLength()));
    CXmlDoc read;
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    NodePtr readRoot(CreateXmlPropNode(read.GetRoot(), 0));
    NodePtr readMode(readRoot->GetChild("Mode"));
    ASSERT_TRUE(readMode != nullptr);
    CTickModeData loadedMode;
    CTickModeData* pLoaded = &loadedMode;
    pLoaded->LoadInit(readMode.get(), 100);
    ASSERT_TRUE(pLoaded->Load(readMode.get(), 100));
    EXPECT_EQ(pLoaded->GetPVHFreq(), 2);
    EXPECT_EQ(pLoaded->GetPVHZoom(), 2);
    // A second pane over the same key but with the settings read back, so the day mode and level
    // the chart shows can come only from the file.
    CPageTickPane other;
    other.pKey = &key;
    other.pPageMode = pLoaded;
    Open(chart, 5, 400, 300, "2330.TW", &other);
    EXPECT_EQ(chart.GetDayMode(), 2);
    EXPECT_EQ(chart.GetZoomLevel(), 2);
    EXPECT_EQ(chart.GetDisplayArray().fnGetSize(), nAtTwo);
    EXPECT_EQ(static_cast<COVTwoStateBtn*>(chart.GetDlgItem(CTickPVHWnd::kTenDays))->GetCheck(), 1);
}

TEST_F(PriceVolume, TheStripPlacesTheButtonsFromTheBottomUpAndTheBarAbove)
{
    Open(table, 4, 300, 200);
    CRect rc[6];
    table.GetControlRects(rc[0], rc[1], rc[2], rc[3], rc[4], rc[5]);
    // Client 300 x 200: content [2, 1, 298, 199], the strip its right 16 pixels.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rc[i], CRect(282, 199 - 16 * (i + 1), 298, 199 - 16 * i)) << 7605 - i;
    EXPECT_EQ(rc[5], CRect(282, 1, 298, 199 - 80));
    CRect rcButton;
    table.GetDlgItem(CTickPVHWnd::kTenDays)->GetWindowRect(&rcButton);
    // The window rectangle is in screen coordinates, while GetControlRects answers in the table's
    // own.
    table.ScreenToClient(&rcButton);
    EXPECT_EQ(rcButton, rc[0]);
    EXPECT_TRUE(table.GetDlgItem(CTickPVHWnd::kScrollBarId)->IsWindowVisible());

    // 50 pixels high: three buttons, no bar.
    table.MoveWindow(0, 0, 300, 50);
    table.GetControlRects(rc[0], rc[1], rc[2], rc[3], rc[4], rc[5]);
    EXPECT_FALSE(rc[2].IsRectEmpty());
    EXPECT_TRUE(rc[3].IsRectEmpty());
    EXPECT_TRUE(rc[5].IsRectEmpty());
    EXPECT_FALSE(table.GetDlgItem(CTickPVHWnd::kZoomOut)->IsWindowVisible());
}

TEST_F(PriceVolume, TheTableFlowsInColumnPairsHighestPriceFirst)
{
    AddLadder(560, 30);
    Open(table, 4, 600, 330);
    const TickPVHTableMetrics m = Metrics(table);
    // These conditions make sure the case is the wanted one: the levels spill into a second pair,
    // yet need no scrolling. Should the fonts change the metrics, the test stops here and not at a
    // puzzling tip.
    ASSERT_GE(m.nPairs, 2);
    ASSERT_GT(m.nRows, 0);
    ASSERT_LT(m.nRows, 30) << "the rows go on in the next pair";
    ASSERT_LE(30, m.nRows * m.nPairs) << "all fit: no scrolling";
    EXPECT_FALSE(table.IsScrollSet());
    table.RedrawWindow();
    const std::vector<RowTip> tips = RowTips(table.GetToolTip());
    ASSERT_EQ(tips.size(), 30u);
    // Tips sorted by column then row: the first pair from 589 down, the next pair goes on below.
    for (int h = 0; h < 30; ++h)
    {
        char expect[32];
        sprintf(expect, "\xbb\xf9\xa6\xec : %d", 589 - h);
        // Just the start of the tip is compared, because the volume follows the price in the same
        // text.
        EXPECT_EQ(tips[h].text.compare(0, strlen(expect), expect), 0) << h << " " << tips[h].text;
    }
    const RowTip& first = tips[0];
    const RowTip& next = tips[m.nRows];
    EXPECT_EQ(next.rc.top, first.rc.top) << "the next pair starts at the top";
    EXPECT_GT(next.rc.left, tips[m.nRows - 1].rc.right) << "to the right of the first pair";
    EXPECT_EQ(tips[1].rc.top - first.rc.top, m.nRowHeight + m.nGap);

    // A new trade changes its row's tip in place; the others stay.
    CString strBefore, strAfter, strPrice;
    // Row indexes count from the lowest price, so 29 is 589, which the table draws first and whose
    // tip is tips[0].
    table.GetRowTexts(29, strPrice, strBefore);
    // 589 had 10 + 29 = 39 and now has 40. No level is added, so the rows stay where they are.
    Arrive(table, {{589, 1}});
    table.UpdateWindow();
    table.GetRowTexts(29, strPrice, strAfter);
    ASSERT_NE(strBefore, strAfter);
    const std::vector<RowTip> after = RowTips(table.GetToolTip());
    ASSERT_EQ(after.size(), 30u);
    EXPECT_NE(after[0].text.find((LPCSTR)strAfter), std::string::npos) << after[0].text;
    EXPECT_EQ(after[0].rc, tips[0].rc);
    EXPECT_EQ(after[5].text, tips[5].text);

    // The volume table: largest volume first (589 has 40).
    Open(volumes, 21, 600, 330);
    volumes.RedrawWindow();
    const std::vector<RowTip> byVolume = RowTips(volumes.GetToolTip());
    ASSERT_EQ(byVolume.size(), 30u);
    // Ten bytes are compared: four for the word, three for " : " and three for the price. In the
    // ladder volume rises with price, so the order by volume also runs from 589 down to 560.
    EXPECT_EQ(byVolume[0].text.compare(0, 10, "\xbb\xf9\xa6\xec : 589"), 0) << byVolume[0].text;
    EXPECT_EQ(byVolume[29].text.compare(0, 10, "\xbb\xf9\xa6\xec : 560"), 0) << byVolume[29].text;
}

TEST_F(PriceVolume, ScrollRangesFollowTheRowsPerColumnAndPagingStopsAtTheLastFullPage)
{
    AddLadder(560, 25);
    Open(table, 4, 600, 330);
    const TickPVHTableMetrics m = Metrics(table);
    // Two pairs exactly, and 3 or 6 rows a column.
    const int nArea = 2 * (m.nPriceWidth + m.nVolumeWidth + 44) + 10;
    const struct
    {
        int nRows, nMax, nPage, nLast;
    } cases[] = {{3, 24, 6, 19}, {6, 18, 6, 13}};
    // The last position is max - page + 1: 24 - 6 + 1 = 19 and 18 - 6 + 1 = 13. Both equal the 25
    // levels less the cells in view, 25 - 3 x 2 and 25 - 6 x 2, so the last page ends exactly with
    // the last level.
    for (const auto& c : cases)
    {
        const int nHeight = m.nHeaderHeight + 2 + c.nRows * (m.nRowHeight + 2) + 1;
        // Adds what lies around the area: 2 pixels at the left and right, 1 at the top and bottom,
        // and 18 for the strip with the 16-pixel buttons.
        table.MoveWindow(0, 0, nArea + 2 + 2 + 18, nHeight + 2);
        // Measured again, because the pairs and rows follow from the new size. The checks confirm
        // that the computed size gives the layout each case expects.
        const TickPVHTableMetrics n = Metrics(table);
        ASSERT_EQ(n.nPairs, 2);
        ASSERT_EQ(n.nRows, c.nRows);
        table.UpdateScroll(TRUE);
        ASSERT_TRUE(table.IsScrollSet());
        EXPECT_EQ(table.GetScrollMax(), c.nMax) << c.nRows;
        EXPECT_EQ(table.GetScrollPage(), c.nPage) << c.nRows;
        // Ten pages are more than the range holds, so the position must come to rest at the end,
        // and likewise at 0 on the way back.
        for (int i = 0; i < 10; ++i)
            table.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        EXPECT_EQ(table.GetScrollPos(), c.nLast) << c.nRows;
        table.SendMessage(WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(table.GetScrollPos(), c.nLast - 1) << c.nRows;
        for (int i = 0; i < 10; ++i)
            table.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
        EXPECT_EQ(table.GetScrollPos(), 0) << c.nRows;
    }
    // All levels fit: the bar is cleared.
    table.MoveWindow(0, 0, 600, 600);
    EXPECT_FALSE(table.IsScrollSet());
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    table.GetScrollBar().GetScrollInfo(&si);
    EXPECT_EQ(si.nMax, 0);
    EXPECT_EQ(si.nPage, 0u);
}

TEST_F(PriceVolume, TableCellsTakeTheColoursOfTheirPrices)
{
    // 649 is the up limit, 531 the down limit, 590 the previous close; the last trade 600.
    AddTick(649, 5);
    AddTick(531, 5);
    AddTick(590, 5);
    AddTick(580, 5);
    // Added last on purpose: the last trade is the current price, which has colours of its own.
    AddTick(600, 5);
    Open(table, 4, 400, 300);
    table.RedrawWindow();
    CDibShot shot(table);
    const std::vector<RowTip> tips = RowTips(table.GetToolTip());
    ASSERT_EQ(tips.size(), 5u);
    // Finds a row through its tip, so the checks need not know where the table puts a price. The
    // colon before and the comma after make the whole price match.
    auto row = [&](const char* price) {
        for (const RowTip& t : tips)
            if (t.text.find(std::string(": ") + price + ",") != std::string::npos)
                return t.rc;
        // The lambda must return a rectangle, so it records a failure and gives an empty one, in
        // which no colour is found.
        ADD_FAILURE() << price;
        return CRect();
    };
    const TickPVHTableMetrics m = Metrics(table);
    // A row's tip spans both cells, the price at its left end and the volume at its right, so each
    // is cut out by its own width.
    auto priceCell = [&](const CRect& rc) { return CRect(rc.left, rc.top, rc.left + m.nPriceWidth, rc.bottom); };
    auto volumeCell = [&](const CRect& rc) { return CRect(rc.right - m.nVolumeWidth, rc.top, rc.right, rc.bottom); };
    EXPECT_TRUE(shot.Has(priceCell(row("649")), SceneColor(31))) << "up limit background";
    EXPECT_TRUE(shot.Has(priceCell(row("649")), SceneColor(347))) << "up limit text";
    EXPECT_TRUE(shot.Has(volumeCell(row("649")), SceneColor(28)));
    EXPECT_TRUE(shot.Has(priceCell(row("531")), SceneColor(33)));
    EXPECT_TRUE(shot.Has(priceCell(row("531")), SceneColor(348)));
    EXPECT_TRUE(shot.Has(volumeCell(row("531")), SceneColor(29)));
    EXPECT_TRUE(shot.Has(priceCell(row("590")), SceneColor(27)));
    EXPECT_TRUE(shot.Has(priceCell(row("580")), SceneColor(29)));
    // Counted against the rising colour, not just looked for: 580 is below the close of 590, so
    // the falling colour must prevail in its cell.
    EXPECT_GT(shot.Count(priceCell(row("580")), SceneColor(29)), shot.Count(priceCell(row("580")), SceneColor(28)));
    ASSERT_EQ(key.GetField(48), 600) << "the last trade is the current price";
    EXPECT_TRUE(shot.Has(priceCell(row("600")), SceneColor(101))) << "the current price";
    EXPECT_TRUE(shot.Has(volumeCell(row("600")), SceneColor(102)));
    // 600 is above the close and would take the rising colour, but the colour of the current price
    // replaces it.
    EXPECT_FALSE(shot.Has(priceCell(row("600")), SceneColor(28)));
    // The header in the title colour.
    EXPECT_TRUE(shot.Has(CRect(0, 0, 400, 1 + m.nHeaderHeight), SceneColor(100)));
}

TEST_F(PriceVolume, AnUnsupportedTypeShowsItsCaptionInstead)
{
    // With a tick in the feed, the empty table below is due to the type and not to a lack of data.
    AddTick(595, 10, "5.TW");
    Open(table, 4, 400, 300, "5.TW");
    EXPECT_EQ(table.GetDisplayArray().fnGetSize(), 0);
    table.RedrawWindow();
    CDibShot shot(table);
    EXPECT_TRUE(shot.Has(CRect(0, 0, 400, 40), SceneColor(120)));
    EXPECT_EQ(RowTips(table.GetToolTip()).size(), 0u);
}

TEST_F(PriceVolume, TheOneDayChartKeepsItsPriceAxisWithinTheLimits)
{
    // One level at the up limit: the axis would reach one tick above it.
    AddTick(649, 20);
    Block(9, nToday - 1, "700,30000\n520,1000\n");
    Block(1, nToday - 1, "700,30000\n520,1000\n");
    Open(chart, 5, 400, 300);
    // The top stays on the limit although a single level would otherwise get the next price above
    // it. The low end is not held back by a limit and goes one price step down.
    EXPECT_EQ(chart.GetAxisHigh(), 649);
    EXPECT_EQ(chart.GetAxisLow(), key.FindLowerPrice(649));
    EXPECT_LT(key.FindLowerPrice(649), 649);

    // Ten days: the block's prices beyond the limits widen the axis.
    Click(chart, CTickPVHWnd::kTenDays);
    // Both blocks carry another day's date, so the levels 700 and 520 come from the history.
    // Prices of earlier days may lie outside today's limits, and the axis has to reach them.
    EXPECT_EQ(chart.GetAxisHigh(), 700);
    EXPECT_EQ(chart.GetAxisLow(), 520);
    // Back to one day with the ticks on both limits only.
    Arrive(chart, {{531, 3}});
    Click(chart, CTickPVHWnd::kOneDay);
    EXPECT_EQ(chart.GetAxisHigh(), 649);
    EXPECT_EQ(chart.GetAxisLow(), 531);
}

TEST_F(PriceVolume, ASinglePriceSitsBetweenTheNextPricesOnTheLadder)
{
    AddTick(595, 20);
    Open(chart, 5, 400, 300);
    // The neighbours come from the key's price ladder, so the size of the step depends on the
    // price. With 595 as both ends the axis would have no height.
    EXPECT_EQ(chart.GetAxisHigh(), key.FindUpperPrice(595));
    EXPECT_EQ(chart.GetAxisLow(), key.FindLowerPrice(595));
    EXPECT_LT(chart.GetAxisLow(), 595);
    EXPECT_GT(chart.GetAxisHigh(), 595);
}

TEST_F(PriceVolume, ChartPixelsShowBarsTheCurrentLevelAndTheAxes)
{
    AddTick(580, 10);
    AddTick(590, 40);
    AddTick(600, 25);
    Open(chart, 5, 400, 300);
    chart.RedrawWindow();
    CDibShot shot(chart);
    CClientDC dc(&chart);
    const CRect rcArea = chart.GetContentRect(&dc, TRUE);
    // 1.2 x 40 = 48, which is raised to 60. The plot rectangle and the bar lengths below are
    // computed from this same maximum.
    const double dMax = CTickPVHChartWnd::CalcVolumeAxisMax(40);
    EXPECT_EQ(dMax, 60);
    const CRect rcPlot = chart.CalcPlotRect(&dc, rcArea, dMax);
    ASSERT_GT(rcPlot.Width(), 50);
    // Frame and background of the plot.
    EXPECT_EQ(shot.At(rcPlot.left, (rcPlot.top + rcPlot.bottom) / 2), SceneColor(70));
    EXPECT_EQ(shot.At(rcPlot.right - 1, rcPlot.top + 1), SceneColor(70));
    EXPECT_EQ(shot.At(rcPlot.right - 3, rcPlot.bottom - 3), SceneColor(41));
    // Each level's bar on its price's row, as long as its volume.
    ASSERT_EQ(key.GetField(48), 600);
    const struct
    {
        INT32 nPrice;
        double dVolume;
    } bars[] = {{580, 10}, {590, 40}, {600, 25}};
    for (const auto& b : bars)
    {
        const int y = chart.PriceToY(b.nPrice, rcPlot);
        const int x = chart.VolumeToX(b.dVolume, dMax, rcPlot);
        const COLORREF cr = b.nPrice == 600 ? SceneColor(108) : SceneColor(106);
        // x is still part of the bar, and x + 2 is past its end. On an axis up to 60, volume 10
        // reaches a sixth of the way and 40 two thirds. The midpoint shows that the bar is filled
        // from the left edge.
        EXPECT_EQ(shot.At(x, y), cr) << b.nPrice;
        EXPECT_EQ(shot.At((rcPlot.left + x) / 2, y), cr) << b.nPrice;
        EXPECT_NE(shot.At(x + 2, y), cr) << b.nPrice << " ends at its volume";
    }
    EXPECT_EQ(chart.PriceToY(chart.GetAxisHigh(), rcPlot), rcPlot.top);
    // The bottom of a rectangle is not part of it, so the lowest price sits on the row above, the
    // last one inside the plot.
    EXPECT_EQ(chart.PriceToY(chart.GetAxisLow(), rcPlot), rcPlot.bottom - 1);
    // Price labels left of the plot: the high (600, above the close) in the rising colour, the
    // low (580) in the falling one; volume labels below the plot in the title colour.
    EXPECT_TRUE(shot.Has(CRect(rcArea.left, rcPlot.top - 10, rcPlot.left, rcPlot.top + 10), SceneColor(28)));
    EXPECT_TRUE(shot.Has(CRect(rcArea.left, rcPlot.bottom - 10, rcPlot.left, rcPlot.bottom + 10), SceneColor(29)));
    EXPECT_TRUE(shot.Has(CRect(rcPlot.left - 10, rcPlot.bottom + 1, rcArea.right, rcArea.bottom), SceneColor(105)));
    // The level tips: one per level.
    EXPECT_EQ(RowTips(chart.GetLevelTips()).size(), 3u);
}

TEST_F(PriceVolume, AnEmptyChartShowsTheFrameAndAVolumeAxisUpToTwelve)
{
    Open(chart, 5, 400, 300);
    chart.RedrawWindow();
    CDibShot shot(chart);
    CClientDC dc(&chart);
    const CRect rcArea = chart.GetContentRect(&dc, TRUE);
    const CRect rcPlot = chart.CalcPlotRect(&dc, rcArea, 12);
    // -1 marks an axis without levels. The frame and the volume labels are still drawn, with the
    // maximum of 12 that a volume of 0 gives.
    EXPECT_EQ(chart.GetAxisHigh(), -1);
    EXPECT_EQ(shot.At(rcPlot.left, rcPlot.top + 5), SceneColor(70));
    EXPECT_EQ(shot.Count(rcPlot, SceneColor(106)), 0);
    EXPECT_TRUE(shot.Has(CRect(rcPlot.left - 10, rcPlot.bottom + 1, rcArea.right, rcArea.bottom), SceneColor(105)));
}

TEST_F(PriceVolume, HeldRepaintsMarkThePaneInstead)
{
    AddTick(595, 10);
    Open(table, 4, 400, 300);
    // The update region must be empty beforehand, or the check after the held notice would see the
    // painting left from opening.
    table.ValidateRect(NULL);
    pane.bHeld = TRUE;
    Arrive(table, {{596, 1}});
    // While the pane holds repaints, the notice leaves the table's own update region empty and the
    // pane remembers that a redraw is due.
    EXPECT_TRUE(pane.IsRedrawPending());
    EXPECT_FALSE(table.GetUpdateRect(NULL, FALSE));
    pane.bHeld = FALSE;
    // Once the hold is over, the next notice marks the table itself again.
    Arrive(table, {{597, 1}});
    EXPECT_TRUE(table.GetUpdateRect(NULL, FALSE));
}

} // namespace
