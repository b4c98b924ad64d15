// The K-line chart's news panel over the market-data service served in this process: the
// symbol's stock news of a past day, the general news of today, the general news of the cache's
// days followed by the stock news of the days before, a news tick, a click, the keys, tooltips.
#include "TANewsPanelWnd.h"

#include "AppGlobals.h"
#include "ColorSet.h"
#include "KNProxyApi.h"
#include "NewsCacheItems.h"
#include "NewsCache.h"
#include "NewsPaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrInProcess.h"
#include "QuoteNotice.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace newspanel_test {

// The fixture fills this set and the lookup callback returns it, so both must reach the same
// object. As a function static it is built on first use.
CColorSet& NewsColors()
{
    static CColorSet colors;
    return colors;
}
// The window argument is ignored, so any window that asks gets the test colours.
CColorSet* LookUpNewsColors(CWnd*)
{
    return &NewsColors();
}

// The read handler is a plain function without a context argument, so what it records has to live
// at namespace scope. These outlast a single test and are reset in SetUp.
std::vector<BYTE> g_opened;
int g_nOpened = 0;
// Copies the whole record, so the tests can inspect it after the click or key press that opened it
// has returned.
BOOL RecordOpened(CWnd*, const BYTE* pRecord)
{
    g_opened.assign(pRecord, pRecord + NEWS_ITEM_SIZE);
    ++g_nOpened;
    return TRUE;
}

// The chart's place: notes the presses the list hands on.
class CPressNotingWnd : public CWnd
{
public:
    // Holds client coordinates of WM_LBUTTONDOWN messages only; other mouse messages pass through
    // without being noted.
    std::vector<CPoint> presses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The casts to short keep the sign of the packed coordinates: 0xFFFB must read as -5, not
        // 65531, when a point lies left of or above the client area.
        if (message == WM_LBUTTONDOWN)
            presses.push_back(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs the panel inside a visible chart window against an in-process service. A test seeds
// headlines into the cage, calls SetSource and then reads the rows back from the list. The order
// in SetUp and TearDown matters, because the panel holds service handles and the service gets its
// data from the feed.
class TANewsPanelWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives each index its own colour, with red as the low byte and green as the rest plus
        // one: index 300 becomes RGB(44, 2, 7). Index 0 is not black either.
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            NewsColors().m_colors[n] = RGB(n & 0xFF, n / 256 + 1, 7);
        SetFrameColorSetLookup(LookUpNewsColors);
        // The feed is installed and knows the symbol before the service starts, so the service
        // finds both from its first request on.
        ovStockSetFeed(&feed);
        feed.symbols["2330"].nSymbolType = 1;
        ASSERT_TRUE(service.Start()) << service.GetFailure();
        // The cage holds what a test seeds: the providers read, their headlines put aside.
        pCage = service.GetCage();
        // Reloading comes first because it also brings headlines in; clearing before it would
        // leave those in the cage and upset the exact counts in the tests.
        pCage->ReloadProviders(NULL);
        pCage->ClearItems();
        g_opened.clear();
        g_nOpened = 0;
        SetNewsReadHandler(RecordOpened);
        // The chart must be visible: Windows reports a child as visible only if its parents are
        // too, and a test checks the scroll bar with IsWindowVisible.
        ASSERT_TRUE(chart.CreateEx(0, AfxRegisterWndClass(0), "chart", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300),
                                   NULL, 0));
        pPanel.reset(new CTANewsPanelWnd);
        ASSERT_TRUE(pPanel->Create(&chart, 9090));
        // The offset (20, 100) makes list and chart coordinates differ, so a press passed on
        // untranslated can be noticed. The height of 120 keeps the rows shown well below the 30
        // items of the key test.
        pPanel->MoveWindow(20, 100, 400, 120);
    }
    void TearDown() override
    {
        SetNewsReadHandler(NULL);
        // Its lists hold handles of the market-data service: they go before the service does.
        pPanel.reset();
        // The chart is the panel's parent, so it is destroyed only after the panel object has been
        // released.
        chart.DestroyWindow();
        service.Stop();
        // The feed is a member of this fixture; the global pointer to it has to be cleared before
        // the fixture is destroyed.
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
    }
    CTANewsListWnd& List() { return pPanel->GetList(); }
    // Rows whose texts cannot be read are left out, so the result can be shorter than
    // GetItemCount, and positions after such a row would shift.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> v;
        for (int i = 0; i < List().GetItemCount(); ++i)
        {
            CString strTime, strTitle;
            if (List().GetItemTexts(i, strTime, strTitle))
                v.push_back((LPCSTR)strTitle);
        }
        return v;
    }
    std::vector<std::string> Times()
    {
        std::vector<std::string> v;
        for (int i = 0; i < List().GetItemCount(); ++i)
        {
            CString strTime, strTitle;
            if (List().GetItemTexts(i, strTime, strTitle))
                v.push_back((LPCSTR)strTime);
        }
        return v;
    }
    // The stock news of 2330 the service has for a range of days.
    int StockNewsCount(const char* pszEnd, int nDays)
    {
        CNewsCache* pCache = NULL;
        if (!service.GetData()->CreateStockNewsCache("2330", pszEnd, nDays, &pCache) || pCache == NULL)
            return -1;
        const int n = pCache->GetCount();
        // The cache handed out belongs to the caller, so it is freed here once its count is taken.
        delete pCache;
        return n;
    }
    // Builds the 20 bytes of a news tick: provider at 0, date at 5, item number as a 32-bit
    // integer at 16. The zero fill ends both texts. The notice passes only a pointer to these
    // bytes, so the caller must keep the vector alive during the event.
    static std::vector<BYTE> Notice(const char* date, int nIndex)
    {
        std::vector<BYTE> notice(20, 0);
        memcpy(&notice[0], "CNA", 3);
        memcpy(&notice[5], date, 8);
        const INT32 n = nIndex;
        memcpy(&notice[16], &n, 4);
        return notice;
    }
    // Presses the left button on an item that is currently shown. A failed ASSERT in here leaves
    // only this helper, and the calling test goes on.
    void ClickItem(int nItem)
    {
        // Pending painting is finished before the row rectangle is asked for.
        List().UpdateWindow();
        RECT rc;
        // GetRowRect counts from the first visible row, so the scroll position is taken off: with
        // top 1, item 1 is row 0.
        ASSERT_TRUE(List().GetRowRect(nItem - List().GetTop(), &rc));
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right - 10, (rc.top + rc.bottom) / 2));
    }

    // Members are destroyed in reverse order, so the feed, declared first, outlives the service
    // that reads from it.
    CScriptedStockFeed feed;
    CQuoteDataMgrInProcess service;
    // Borrowed from the service and valid only while it runs; never deleted here.
    CNewsCage* pCage = nullptr;
    CPressNotingWnd chart;
    std::unique_ptr<CTANewsPanelWnd> pPanel;
};

TEST_F(TANewsPanelWndTest, APastDayListsThatDaysStockNewsOfTheSymbol)
{
    // A general headline of the same day, there to be left out: if the panel mixed it in, the item
    // count would be nStock + 1.
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261210", "100000", "general of the 10th", 3)));
    const int nStock = StockNewsCount("20261210", 1);
    // Without at least one item the comparisons below would hold for an empty list and prove
    // nothing.
    ASSERT_GT(nStock, 0) << "the service's stock news of 2330 on 10 December";
    pPanel->SetSource("2330", "20261210", 1, CTANewsListWnd::kKindStock);
    EXPECT_EQ(1, pPanel->GetKind());
    EXPECT_EQ(nStock, List().GetItemCount());
    EXPECT_EQ(0, List().GetGeneralCount()) << "no general news in kind 1";
    ASSERT_TRUE(List().GetStockList() != NULL);
    EXPECT_STREQ("20261210", List().GetStockList()->GetDate());
    EXPECT_EQ(1, List().GetStockList()->GetDays());
    for (const std::string& t : Times())
        EXPECT_EQ("12/10", t.substr(0, 5));
}

TEST_F(TANewsPanelWndTest, TodayWithOneDayShowsTodaysGeneralNewsOfTheSymbolOnly)
{
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "090000", "today", 5)));
    // Lies one day before the one-day range, so it must not appear although the cage holds it.
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261210", "090000", "yesterday", 6)));
    pPanel->SetSource("2330", "20261211", 1, CTANewsListWnd::kKindGeneral);
    EXPECT_EQ(std::vector<std::string>({"today"}), Titles());
    EXPECT_EQ(std::vector<std::string>({"12/11 09:00"}), Times());
    // With the general kind no stock list is created at all, rather than an empty one.
    EXPECT_TRUE(List().GetStockList() == NULL);
    EXPECT_STREQ("20261211", List().GetRangeFrom());
    EXPECT_STREQ("20261211", List().GetRangeTo());
    // Another symbol: the headline is not about it.
    pPanel->SetSource("1101", "20261211", 1, CTANewsListWnd::kKindGeneral);
    EXPECT_EQ(0, List().GetItemCount());
}

TEST_F(TANewsPanelWndTest, FiveDaysWithTheCacheFromTwoDaysBeforeSplitAtItsFirstDay)
{
    // The cage's first day is the 11th: D is the 13th, h = 2 < n = 5.
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "090000", "first cache day", 5)));
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261213", "090000", "newest day", 6)));
    // The expected split: the general part covers the 11th to the 13th, three days, which leaves 5
    // - 2 - 1 = 2 days of stock news, the 10th and the 9th.
    const int nStock = StockNewsCount("20261210", 2);
    ASSERT_GT(nStock, 0);
    pPanel->SetSource("2330", "20261213", 5, CTANewsListWnd::kKindBoth);
    EXPECT_STREQ("20261211", List().GetRangeFrom()) << "E";
    EXPECT_STREQ("20261213", List().GetRangeTo()) << "D";
    EXPECT_STREQ("20261210", List().GetStockDate()) << "the day before E";
    EXPECT_EQ(2, List().GetStockDays()) << "n - h - 1";
    ASSERT_EQ(2, List().GetGeneralCount());
    ASSERT_EQ(2 + nStock, List().GetItemCount());
    const std::vector<std::string> titles = Titles();
    EXPECT_EQ("newest day", titles[0]) << "the general part comes first";
    EXPECT_EQ("first cache day", titles[1]);
    const std::vector<std::string> times = Times();
    // Rows 0 and 1 are the general headlines, so the stock part starts at index 2 and may only
    // hold the two days before E.
    for (size_t i = 2; i < times.size(); ++i)
        EXPECT_TRUE(times[i].substr(0, 5) == "12/10" || times[i].substr(0, 5) == "12/09") << times[i];

    // Equal: the cache covers E to D exactly; longer: only the n days ending at D, no stock part.
    pPanel->SetSource("2330", "20261213", 2, CTANewsListWnd::kKindBoth);
    // Here n equals h, both 2: the range still starts at E, and n - h - 1 = -1 has to come out as
    // 0 stock days.
    EXPECT_STREQ("20261211", List().GetRangeFrom());
    EXPECT_EQ(0, List().GetStockDays());
    EXPECT_EQ(2, List().GetItemCount());
    pPanel->SetSource("2330", "20261213", 1, CTANewsListWnd::kKindBoth);
    // Here n = 1 is shorter than h = 2, so the start moves up to D itself and the headline of the
    // 11th drops out.
    EXPECT_STREQ("20261213", List().GetRangeFrom());
    EXPECT_EQ(std::vector<std::string>({"newest day"}), Titles());
}

TEST_F(TANewsPanelWndTest, ANewsTickAddsTheItemInTimeOrderOnce)
{
    // The seeded times, 12:00 and 08:00, lie on both sides of the 09:05 item, so simply adding it
    // at the top or the end would fail the order check.
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "120000", "later", 7)));
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "080000", "earlier", 8)));
    pPanel->SetSource("2330", "20261211", 1, CTANewsListWnd::kKindGeneral);
    ASSERT_EQ(std::vector<std::string>({"later", "earlier"}), Titles());
    // CNA's first headline of the 11th (09:05, about 2330), as the cage takes it first.
    NewsHeadline record;
    ASSERT_TRUE(FetchServiceHeadline("CNA", "20261211", 1, record));
    const CString strTitle = NewsFieldText(record.rest, 84).TrimRight(' ');
    // The tick carries only provider, date and number, no headline text, so the record has to be
    // in the cage's store before the notice is sent.
    ASSERT_TRUE(pCage->GetStore().AddOrUpdate(
        0, MakeNewsTime(NewsFieldText(record.data + 5, 9), NewsFieldText(record.data + 14, 7)), "", record));
    const std::vector<BYTE> notice = Notice("20261211", 1);
    pPanel->OnNewsEvent(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()));
    std::vector<std::string> titles = Titles();
    ASSERT_EQ(3u, titles.size());
    EXPECT_EQ("later", titles[0]);
    EXPECT_EQ((LPCSTR)strTitle, titles[1]);
    EXPECT_EQ("earlier", titles[2]);
    // The same notice again: the item is already listed, so the list must recognise it and stay at
    // three.
    pPanel->OnNewsEvent(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()));
    EXPECT_EQ(3, List().GetItemCount()) << "an equal item is not added twice";
    // Kind 1 has no general part: a tick changes nothing.
    pPanel->SetSource("2330", "20261210", 1, CTANewsListWnd::kKindStock);
    const int n = List().GetItemCount();
    pPanel->OnNewsEvent(CQuoteNotice(KNN_NEWSTICK, (LPARAM)notice.data()));
    EXPECT_EQ(n, List().GetItemCount());
}

TEST_F(TANewsPanelWndTest, AClickOpensTheHeadlineInTheReaderAndSelectsThePanelInTheChart)
{
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "120000", "later", 7)));
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "080000", "earlier", 8)));
    pPanel->SetSource("2330", "20261211", 1, CTANewsListWnd::kKindGeneral);
    ASSERT_EQ(2, List().GetItemCount());
    // Item 1 is clicked rather than item 0, so a handler that opened the first item regardless
    // would be caught.
    ClickItem(1);
    EXPECT_EQ(1, List().GetCurrent());
    ASSERT_EQ(1, g_nOpened);
    // In the opened record the headline text starts at byte 72 and the provider at byte 0; both
    // are read up to their terminating zero.
    EXPECT_EQ(std::string("earlier"), std::string(reinterpret_cast<const char*>(&g_opened[72])));
    EXPECT_EQ(std::string("CNA"), std::string(reinterpret_cast<const char*>(&g_opened[0])));
    // The press reaches the chart at the same place, in the chart's coordinates.
    ASSERT_EQ(1u, chart.presses.size());
    CRect rcList;
    List().GetWindowRect(&rcList);
    // The list's rectangle goes from screen to chart coordinates, the system the noted press
    // should be in. As the panel starts at y = 100, a press left in list coordinates with a
    // smaller y would miss it.
    chart.ScreenToClient(&rcList);
    EXPECT_TRUE(rcList.PtInRect(chart.presses[0]));
    // A right click is handed on too, and opens nothing.
    List().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    // The chart notes only WM_LBUTTONDOWN, so a count of 2 means the right press reaches it as a
    // left one.
    EXPECT_EQ(2u, chart.presses.size());
    EXPECT_EQ(1, g_nOpened);
}

TEST_F(TANewsPanelWndTest, UpDownAndEnterFromTheChartMoveTheMarkerAndOpenItsItem)
{
    for (int i = 0; i < 30; ++i)
    {
        char szTime[7], szTitle[16];
        // Times run from 08:59 down to 08:30. The list puts the newest first, so headline i stands
        // at item i, and the texts below can be derived from the index.
        sprintf(szTime, "08%02d00", 59 - i);
        sprintf(szTitle, "headline %02d", i);
        ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", szTime, szTitle, (INT16)(100 + i))));
    }
    pPanel->SetSource("2330", "20261211", 1, CTANewsListWnd::kKindGeneral);
    ASSERT_EQ(30, List().GetItemCount());
    const int nRows = List().GetRowsShown();
    // The test needs more than one row and fewer rows than items; otherwise the marker could not
    // leave the visible rows and nothing would scroll.
    ASSERT_GT(nRows, 1);
    ASSERT_LT(nRows, 30);
    EXPECT_TRUE(pPanel->GetScrollBar().IsWindowVisible()) << "more items than rows";
    pPanel->OnChartKey(VK_UP);
    EXPECT_EQ(0, List().GetCurrent());
    // From item 0, nRows steps reach item nRows, one past the last visible item nRows - 1, so the
    // list has to scroll by exactly one.
    for (int i = 0; i < nRows; ++i)
        pPanel->OnChartKey(VK_DOWN);
    EXPECT_EQ(nRows, List().GetCurrent());
    EXPECT_EQ(1, List().GetTop()) << "one row on when the marker leaves the rows";
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(pPanel->GetScrollBar().GetScrollInfo(&si));
    // The scroll bar must follow a move made by the keyboard, not only its own messages.
    EXPECT_EQ(1, si.nPos);
    pPanel->OnChartKey(VK_RETURN);
    ASSERT_EQ(1, g_nOpened);
    CString strExpected;
    strExpected.Format("headline %02d", nRows);
    EXPECT_STREQ(strExpected, reinterpret_cast<const char*>(&g_opened[72]));
    // The scroll bar pages.
    pPanel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)pPanel->GetScrollBar().m_hWnd);
    // A page is the number of rows shown, added to the top of 1 left by the keys.
    EXPECT_EQ(1 + nRows, List().GetTop());
    pPanel->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), (LPARAM)pPanel->GetScrollBar().m_hWnd);
    // The thumb position travels in the high word of wParam and is taken as the new top item
    // directly.
    EXPECT_EQ(3, List().GetTop());
    pPanel->ClearLists();
    EXPECT_EQ(0, List().GetItemCount());
    // Clearing also has to reset the scroll position, which was 3, or the next list would start in
    // the middle.
    EXPECT_EQ(0, List().GetTop());
}

TEST(TANewsListTips, ALongTipIsCutAtEightyBytesOnACharacterBoundary)
{
    const struct
    {
        const char* what;
        CString text;
        // Length in bytes, not characters. The last two cases differ by one byte: 79 + 2 = 81
        // exceeds the limit, so the whole character goes, while 78 + 2 = 80 just fits.
        int nExpected;
    } cases[] = {
        {"short texts stay", CString("12/11 09:00  short"), 18},
        {"single bytes cut at 80", CString('a', 100), 80},
        // 79 single bytes, then a two-byte character whose lead byte is byte 79: it does not fit.
        {"a lead byte at position 79 goes", CString('a', 79) + "台積電", 79},
        {"a character ending at 80 stays", CString('a', 78) + "台積電", 80},
    };
    for (const auto& c : cases)
    {
        const CString cut = CTANewsListWnd::CutText(c.text, 80);
        EXPECT_EQ(c.nExpected, cut.GetLength()) << c.what;
        // The cut text must be an unchanged beginning of the original, with nothing replaced or
        // appended such as an ellipsis.
        EXPECT_EQ(0, memcmp((LPCSTR)cut, (LPCSTR)c.text, cut.GetLength())) << c.what;
    }
}

TEST_F(TANewsPanelWndTest, TheTooltipShowsTimeAndHeadlineWithinEightyBytes)
{
    const std::string strLong = std::string(66, 'x') + "台積電";
    ASSERT_TRUE(SeedCageHeadline(pCage, CacheItem("20261211", "093000", strLong.c_str(), 9)));
    pPanel->SetSource("2330", "20261211", 1, CTANewsListWnd::kKindGeneral);
    ASSERT_EQ(1, List().GetItemCount());
    // "12/11 09:30" and two spaces are 13 bytes, then 66 single bytes: the first two-byte
    // character's lead byte is byte 79 and would be cut in half, so the tip ends before it.
    const CString strTip = List().GetItemTip(0);
    EXPECT_EQ(79, strTip.GetLength());
    EXPECT_EQ(0, strTip.Find("12/11 09:30  xxx"));
    // A real tooltip window serves as the sender named in the notification header; it needs no
    // parent or size because it is never shown.
    const HWND hTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, WS_POPUP, 0, 0, 0, 0, NULL, NULL, NULL, NULL);
    ASSERT_NE((HWND)NULL, hTip);
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = hTip;
    // The list finds the item from the tool id: TipBase plus the index, here item 0.
    info.hdr.idFrom = CTANewsListWnd::TipBase + 0;
    info.hdr.code = TTN_NEEDTEXTA;
    // SendMessage returns after the list has handled the request, so the answer can be read from
    // info straight away.
    List().SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_TRUE(info.lpszText != NULL);
    EXPECT_STREQ(strTip, info.lpszText);
    ::DestroyWindow(hTip);
}

} // namespace
