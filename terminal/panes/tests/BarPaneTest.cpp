// The indicator-bar pane in a page view of a test main frame: rows, bars and captions read in
// pixels of a 32-bit DIB with a colour scheme of distinct colours, tooltips through their
// notifications, the menu's toggles and the data notifications; the index symbols' tick series
// come from the stock library's scripted feed.
#include "AppContext.h"
#include "AppGlobals.h"
#include "BarModeData.h"
#include "BarModeSheet.h"
#include "PaneFrame.h"
#include "BarPaneWnd.h"
#include "DibCanvas.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "MarketTimes.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "TestPump.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cmath>
#include <cwchar>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

CColorSet g_barColors;
CColorSet* LookUpBarColors(CWnd*)
{
    return &g_barColors;
}

COLORREF Scheme(int n)
{
    return g_barColors.m_colors[n];
}

#pragma pack(push, 1)
// Tick type 3: time, bid lots (40), bid orders (41), ask lots (42), ask orders (43), 97, 98.
struct OrderStatTick
{
    INT32 nTime, nBidLots, nBidOrders, nAskLots, nAskOrders, n97, n98;
};
// Tick type 4: time, stocks last traded at the bid (54) and at the ask (55).
struct InOutTick
{
    INT32 nTime;
    INT16 nIn, nOut;
};
// Tick type 5: time, up-limit (59), up (56), unchanged (58), down (57), down-limit (60) stocks.
struct UpDownTick
{
    INT32 nTime;
    INT16 nUpLimit, nUp, nEqual, nDown, nDownLimit;
};
#pragma pack(pop)
static_assert(sizeof(OrderStatTick) == 28 && sizeof(InOutTick) == 8 && sizeof(UpDownTick) == 14, "record sizes");


std::wstring Wide(const char* psz)
{
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    std::wstring w(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &w[0], n);
    return w;
}

std::wstring Caption(int nBarID)
{
    CString str;
    str.LoadString(GetBarCaptionID(nBarID));
    return Wide(str);
}

class BarPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CScriptedStockFeed feed;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = NULL;

    void SetUp() override
    {
        app.appMode = 1;
        LoadPaneModeNames();
        FillDistinctColors(g_barColors);
        SetFrameColorSetLookup(LookUpBarColors);
        SetAppContext(&app);
        ovStockSetFeed(&feed);
        // The listed market's exchange (1) is entitled, the OTC market's (2) is not.
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        CSymbolTableMgr* pTable = data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        ASSERT_TRUE(pTable->AddSymbols(1, "TSE.TW         ", 1));
        ASSERT_TRUE(pTable->AddSymbols(2, "OTC.TW         ", 1));
        CStringArray arrExch;
        arrExch.Add("1");
        pTable->SetAuthorizedExch(arrExch);
        pOldData = SwapQuoteDataMgr(data.get());
        ASSERT_TRUE(host.CreateHost(700, 400));
    }
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // Order statistics of "TSE.TW": 09:00, 09:05, 09:15, 09:20 (the point 15 minutes before
    // the latest is 09:05).
    void FeedOrderStats(const char* pszID)
    {
        feed.symbols[pszID].nSymbolType = 2;
        feed.Add(pszID, 2, 3, OrderStatTick{k0900, 100, 10, 100, 10, 0, 0});
        feed.Add(pszID, 2, 3, OrderStatTick{k0900 + 300, 500, 50, 1000, 40, 0, 0});
        feed.Add(pszID, 2, 3, OrderStatTick{k0900 + 900, 800, 60, 2000, 60, 0, 0});
        feed.Add(pszID, 2, 3, OrderStatTick{k0900 + 1200, 1000, 80, 3000, 70, 0, 0});
    }
    void Lay(const std::vector<UINT>& barIDs, const std::vector<UINT>& select, int cx = 700, int cy = 400)
    {
        MakeColumnsPage(page, cx, cy, std::vector<int>(1, 2));
        if (!barIDs.empty())
        {
            CUIntArray ids, sel;
            for (UINT n : barIDs)
                ids.Add(n);
            for (UINT n : select)
                sel.Add(n);
            Mode()->SetBarIDs(ids);
            Mode()->SetSelect(sel);
        }
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        view.m_nModified = -1;
    }
    CBarModeData* Mode() { return dynamic_cast<CBarModeData*>(page.m_pPanes[0]->GetModeData(2)); }
    CBarPaneWnd* Pane() { return dynamic_cast<CBarPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    // The pane drawn into a DIB of its client size.
    std::unique_ptr<CDibCanvas> Paint()
    {
        CRect rc;
        Pane()->GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height()));
        Pane()->Draw(canvas->DC());
        return canvas;
    }
    std::string TipA(int nRow, LRESULT* pHandled = NULL)
    {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = Pane()->m_hWnd;
        info.hdr.idFrom = (UINT_PTR)nRow;
        info.hdr.code = TTN_NEEDTEXTA;
        const LRESULT r = Pane()->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        if (pHandled != NULL)
            *pHandled = r;
        return info.lpszText != NULL ? std::string(info.lpszText) : std::string();
    }
    std::wstring TipW(int nRow)
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = Pane()->m_hWnd;
        info.hdr.idFrom = (UINT_PTR)nRow;
        info.hdr.code = TTN_NEEDTEXTW;
        Pane()->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        return info.lpszText != NULL ? std::wstring(info.lpszText) : std::wstring();
    }
    std::vector<int> Select()
    {
        std::vector<int> v;
        for (INT_PTR i = 0; i < Mode()->GetSelect().GetSize(); ++i)
            v.push_back((int)Mode()->GetSelect()[i]);
        return v;
    }
};

} // namespace

TEST_F(BarPaneTest, ANewPaneShowsOneRowOfTheListedMarketsOrderLotsWithItsCaption)
{
    FeedOrderStats("TSE.TW");
    Lay({}, {});
    CBarPaneWnd* pPane = Pane();
    ASSERT_TRUE(pPane != NULL);
    EXPECT_EQ(pPane->GetDrawOrder(), std::vector<int>({3}));
    EXPECT_TRUE(pPane->GetIndexKey(0) != NULL);
    for (int i = 1; i < BAR_INDEX_COUNT; ++i)
        EXPECT_TRUE(pPane->GetIndexKey(i) == NULL) << i;
    std::unique_ptr<CDibCanvas> canvas = Paint();
    ASSERT_EQ(pPane->GetRowCount(), 1);
    const CRect bar = pPane->GetRow(0)->rect;
    ASSERT_FALSE(bar.IsRectEmpty());
    // Wide layout: the caption left of the bar, in the entitled caption colour.
    EXPECT_TRUE(pPane->IsWideLayout());
    // (The caption's left half, clear of the end label.)
    const CRect caption(0, bar.top, bar.left / 2, bar.bottom);
    EXPECT_GT(canvas->Count(caption, Scheme(21)), 0);
    EXPECT_EQ(canvas->Count(caption, Scheme(25)), 0);
    // Frame in colour 301.
    EXPECT_EQ(canvas->Pixel(bar.left, bar.top), Scheme(301));
    EXPECT_EQ(canvas->Pixel(bar.right - 1, bar.bottom - 1), Scheme(301));
    // Rises over the last 15 minutes on top (lots 2000 asked, 500 bid: 80 % : 20 %), the day's
    // totals below (3000 : 1000, 75 % : 25 %); sell on the left in colour 33, buy in 28.
    CRect inner = bar;
    inner.DeflateRect(1, 1);
    const int t = bar.Height() / 3;
    const int W = inner.Width();
    const int yA = inner.top + t + 1;
    const int yB = inner.top;
    EXPECT_EQ(canvas->Count(CRect(inner.left, yA, inner.right, yA + 1), Scheme(33)), W * 7500 / 10000);
    EXPECT_EQ(canvas->Count(CRect(inner.left, yB, inner.right, yB + 1), Scheme(33)), W * 8000 / 10000);
    EXPECT_EQ(canvas->Pixel(inner.right - 1, yA), Scheme(28));
    EXPECT_EQ(canvas->Pixel(inner.left, yA), Scheme(33));
    // The tooltip names the bar, its time and the values of both sets.
    const std::wstring tip = Wide(TipA(0).c_str());
    EXPECT_NE(tip.find(L"＜" + Caption(3) + L"＞"), std::wstring::npos) << TipA(0);
    EXPECT_NE(tip.find(L"09:20"), std::wstring::npos);
    EXPECT_NE(tip.find(L"3000"), std::wstring::npos);
    EXPECT_NE(tip.find(L"75.00:25.00"), std::wstring::npos);
    EXPECT_NE(tip.find(L"80.00:20.00"), std::wstring::npos);
}

TEST_F(BarPaneTest, RowsFollowTheOfferedOrderAndEachTooltipNamesItsOwnBar)
{
    FeedOrderStats("TSE.TW");
    feed.Add("TSE.TW", 4, 4, InOutTick{k0900, 0, 0});
    feed.Add("TSE.TW", 4, 4, InOutTick{k0900 + 60, 300, 500});
    Lay({1, 3}, {3, 1});
    CBarPaneWnd* pPane = Pane();
    EXPECT_EQ(pPane->GetDrawOrder(), std::vector<int>({1, 3}));
    std::unique_ptr<CDibCanvas> canvas = Paint();
    ASSERT_EQ(pPane->GetRowCount(), 2);
    EXPECT_LT(pPane->GetRow(0)->rect.top, pPane->GetRow(1)->rect.top);
    const std::wstring first = Wide(TipA(0).c_str());
    const std::wstring second = Wide(TipA(1).c_str());
    EXPECT_NE(first.find(Caption(1)), std::wstring::npos);
    EXPECT_EQ(first.find(Caption(3)), std::wstring::npos);
    EXPECT_NE(second.find(Caption(3)), std::wstring::npos);
    // The wide notification hands over the same text.
    EXPECT_EQ(TipW(0), first);
    EXPECT_EQ(TipW(1), second);
    // A tool id past the shown bars is not answered.
    LRESULT handled = 1;
    TipA(2, &handled);
    EXPECT_EQ(handled, 0);
    // The hit test finds the rows by their bars.
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pPane->OnToolHitTest(pPane->GetRow(1)->rect.CenterPoint(), &ti), 1);
    EXPECT_EQ(ti.uId, (UINT_PTR)1);
    EXPECT_EQ(CRect(ti.rect), pPane->GetRow(1)->rect);
    EXPECT_EQ(pPane->OnToolHitTest(CPoint(1, 399), &ti), -1);
}

TEST_F(BarPaneTest, TogglingOffTheOnlyShownBarLeavesItShownAndOthersToggleInAndOut)
{
    FeedOrderStats("TSE.TW");
    Lay({3, 11}, {3});
    CBarPaneWnd* pPane = Pane();
    EXPECT_EQ(Probe(pPane, ID_BAR_TOGGLE_FIRST).checked, 1);
    EXPECT_EQ(Probe(pPane, ID_BAR_TOGGLE_FIRST + 1).checked, 0);
    EXPECT_EQ(Probe(pPane, ID_BAR_TOGGLE_FIRST + 2).enabled, 0);
    pPane->SendMessage(WM_COMMAND, ID_BAR_TOGGLE_FIRST, 0);
    EXPECT_EQ(Select(), std::vector<int>({3}));
    EXPECT_EQ(view.m_nModified, 2);
    pPane->SendMessage(WM_COMMAND, ID_BAR_TOGGLE_FIRST + 1, 0);
    EXPECT_EQ(Select(), std::vector<int>({3, 11}));
    EXPECT_EQ(pPane->GetHitRowCount(), 2);
    pPane->SendMessage(WM_COMMAND, ID_BAR_TOGGLE_FIRST, 0);
    EXPECT_EQ(Select(), std::vector<int>({11}));
    EXPECT_EQ(pPane->GetDrawOrder(), std::vector<int>({11}));
}

TEST_F(BarPaneTest, TheTitleCommandHidesTheCaptionsAndWidensTheBar)
{
    FeedOrderStats("TSE.TW");
    Lay({}, {});
    CBarPaneWnd* pPane = Pane();
    Paint();
    const CRect withTitle = pPane->GetRow(0)->rect;
    EXPECT_EQ(Probe(pPane, ID_BAR_SHOWTITLE).checked, 1);
    pPane->SendMessage(WM_COMMAND, ID_BAR_SHOWTITLE, 0);
    EXPECT_EQ(Probe(pPane, ID_BAR_SHOWTITLE).checked, 0);
    EXPECT_EQ(Mode()->GetShowTitle(), 0);
    EXPECT_EQ(view.m_nModified, 2);
    std::unique_ptr<CDibCanvas> canvas = Paint();
    const CRect without = pPane->GetRow(0)->rect;
    EXPECT_LT(without.left, withTitle.left);
    EXPECT_EQ(canvas->Count(CRect(0, 0, without.left, without.bottom), Scheme(21)), 0);
}

TEST_F(BarPaneTest, FivePartSharesOfOneToFiveAddUpToExactlyOneHundred)
{
    // Drawing order limit-down 1, down 2, unchanged 3, up 4, limit-up 5.
    feed.symbols["TSE.TW"].nSymbolType = 2;
    feed.Add("TSE.TW", 6, 5, UpDownTick{k0900, 0, 0, 0, 0, 0});
    feed.Add("TSE.TW", 6, 5, UpDownTick{k0900 + 60, 5, 9, 3, 3, 1});
    Lay({11}, {11});
    CBarPaneWnd* pPane = Pane();
    std::unique_ptr<CDibCanvas> canvas = Paint();
    const std::wstring tip = Wide(TipA(0).c_str());
    const size_t at = tip.find(L"比例: ");
    ASSERT_NE(at, std::wstring::npos) << TipA(0);
    double p[5] = {};
    ASSERT_EQ(swscanf(tip.c_str() + at + 4, L"%lf:%lf:%lf:%lf:%lf", &p[0], &p[1], &p[2], &p[3], &p[4]), 5);
    EXPECT_EQ(std::lround((p[1] + p[2] + p[3]) * 100), 10000);
    // The five colours stand in the main bar (mode E: main bar on top).
    const CRect bar = pPane->GetRow(0)->rect;
    for (int n : {304, 33, 303, 28, 305})
        EXPECT_GT(canvas->Count(bar, Scheme(n)), 0) << n;
}

TEST_F(BarPaneTest, ABarWithoutDataIsFramedEmptyAndAnUnentitledIndexHasItsCaptionInColour25)
{
    // "OTC.TW" (exchange 2, not entitled) has no ticks at all.
    feed.symbols["OTC.TW"].nSymbolType = 2;
    Lay({103}, {103});
    CBarPaneWnd* pPane = Pane();
    std::unique_ptr<CDibCanvas> canvas = Paint();
    const CRect bar = pPane->GetRow(0)->rect;
    ASSERT_FALSE(bar.IsRectEmpty());
    CRect inner = bar;
    inner.DeflateRect(1, 1);
    EXPECT_EQ(canvas->Pixel(bar.left, bar.top), Scheme(301));
    EXPECT_EQ(canvas->Count(inner, Scheme(302)), inner.Width() * inner.Height());
    const CRect caption(0, bar.top, bar.left / 2, bar.bottom);
    EXPECT_GT(canvas->Count(caption, Scheme(25)), 0);
    EXPECT_EQ(canvas->Count(caption, Scheme(21)), 0);
    EXPECT_NE(Wide(TipA(0).c_str()).find(L"0.00:0.00"), std::wstring::npos);
}

TEST_F(BarPaneTest, AmountsBeyond32BitsAreShownWhole)
{
    // Trades of the index (series 1, tick type 2: time, price, volume, total): two rises of
    // 2,000,000,000 each sum to 4,000,000,000 up-tick volume.
    struct IndexTrade
    {
        INT32 nTime, nPrice, nVolume, nTotal;
    };
    feed.symbols["TSE.TW"].nSymbolType = 2;
    feed.Add("TSE.TW", 1, 2, IndexTrade{k0900, 100, 1, 1});
    feed.Add("TSE.TW", 1, 2, IndexTrade{k0900 + 60, 101, 2000000000, 0});
    feed.Add("TSE.TW", 1, 2, IndexTrade{k0900 + 120, 102, 2000000000, 0});
    feed.Add("TSE.TW", 1, 2, IndexTrade{k0900 + 180, 101, 7, 0});
    Lay({13}, {13});
    CBarPaneWnd* pPane = Pane();
    Paint();
    const std::wstring tip = Wide(TipA(0).c_str());
    EXPECT_NE(tip.find(L"4000000000"), std::wstring::npos) << TipA(0);
    EXPECT_NE(tip.find(L"0.00:100.00"), std::wstring::npos) << TipA(0);

    CDibCanvas canvas(400, 40);
    CBarPaneWnd::BarInput in;
    in.rect = CRect(40, 5, 360, 25);
    const LONGLONG big = 6000000000LL;
    LONGLONG a[5] = {big, big * 3, 0, 0, 0};
    LONGLONG b[5] = {big, big, 0, 0, 0};
    memcpy(in.a, a, sizeof(a));
    memcpy(in.b, b, sizeof(b));
    in.strLeft = "L";
    in.strRight = "R";
    in.bFive = FALSE;
    in.bSecondOnTop = TRUE;
    CBarPaneWnd::BarShares shares;
    ASSERT_TRUE(pPane->DrawRatioBar(canvas.DC(), in, &shares));
    EXPECT_EQ(shares.a[0], 2500);
    EXPECT_EQ(shares.b[0], 5000);
    // Too narrow a bar draws nothing.
    CDibCanvas untouched(400, 40, RGB(1, 2, 3));
    in.rect = CRect(40, 5, 42, 25);
    EXPECT_FALSE(pPane->DrawRatioBar(untouched.DC(), in, &shares));
    EXPECT_EQ(untouched.Count(RGB(1, 2, 3)), 400 * 40);
}

TEST_F(BarPaneTest, ATickOfAnIndexSeriesRepaintsItsRowAtOnce)
{
    FeedOrderStats("TSE.TW");
    feed.Add("TSE.TW", 4, 4, InOutTick{k0900, 0, 0});
    Lay({1, 3}, {1, 3});
    CBarPaneWnd* pPane = Pane();
    pPane->RedrawWindow(NULL, NULL, RDW_UPDATENOW);
    PumpMessages();
    ASSERT_EQ(pPane->GetRowCount(), 2);
    ASSERT_FALSE(::GetUpdateRect(pPane->m_hWnd, NULL, FALSE));
    // A new order-statistics tick: the notification repaints row 1 (bar 3) at once; its time
    // shows in the tooltip.
    feed.Add("TSE.TW", 2, 3, OrderStatTick{k0900 + 1500, 1200, 90, 3100, 75, 0, 0});
    std::vector<BYTE> payload = ScriptedEventPayload("TSE.TW", {2});
    pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)payload.data());
    EXPECT_FALSE(::GetUpdateRect(pPane->m_hWnd, NULL, FALSE));
    EXPECT_NE(Wide(TipA(1).c_str()).find(L"09:25"), std::wstring::npos);
    EXPECT_FALSE(pPane->IsRedrawPending());
}

namespace {

// The settings page's lists as the timer saw them: when it opened, and after a light was added.
struct SheetLists
{
    std::vector<int> chosen, ticked, available;
};
SheetLists g_opened, g_afterAdd;
int g_nSheetStep = 0;

SheetLists ReadSheet(HWND hDlg)
{
    SheetLists seen;
    HWND hChosen = ::GetDlgItem(hDlg, IDC_BAR_CHOSEN);
    CCheckListBox* pChosen = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(hChosen));
    const int nChosen = (int)::SendMessage(hChosen, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < nChosen; ++i)
    {
        const int nID = (int)::SendMessage(hChosen, LB_GETITEMDATA, i, 0);
        seen.chosen.push_back(nID);
        if (pChosen != NULL && pChosen->GetCheck(i))
            seen.ticked.push_back(nID);
    }
    HWND hAvailable = ::GetDlgItem(hDlg, IDC_BAR_AVAILABLE);
    const int nAvailable = (int)::SendMessage(hAvailable, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < nAvailable; ++i)
        seen.available.push_back((int)::SendMessage(hAvailable, LB_GETITEMDATA, i, 0));
    return seen;
}

void ClickDlgButton(HWND hDlg, int nID)
{
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// Step 0: reads the lists and adds the first available light (selected when the page opens);
// step 1: reads them again and presses the sheet's OK.
void CALLBACK DriveSheet(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hSheet = FindThreadWindow("#32770", "市場指示燈設定");
    HWND hDlg = hSheet != NULL ? (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0) : NULL;
    if (hDlg == NULL)
        return;
    if (g_nSheetStep == 0)
    {
        g_opened = ReadSheet(hDlg);
        ClickDlgButton(hDlg, IDC_BAR_ADD);
        g_nSheetStep = 1;
    }
    else if (g_nSheetStep == 1)
    {
        ::KillTimer(NULL, nTimer);
        g_afterAdd = ReadSheet(hDlg);
        ::PostMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        g_nSheetStep = 2;
    }
}

} // namespace

TEST_F(BarPaneTest, TheSettingsPageAddsAChosenLightThatThePaneShowsAfterOK)
{
    FeedOrderStats("TSE.TW");
    Lay({}, {});
    CBarPaneWnd* pPane = Pane();
    g_nSheetStep = 0;
    g_opened = g_afterAdd = SheetLists();
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, DriveSheet);
    pPane->SendMessage(WM_COMMAND, ID_FRAME_SETTINGS, 0); // returns when the page has ended
    ::KillTimer(NULL, nTimer);
    ASSERT_EQ(g_nSheetStep, 2);
    // As opened: light 3 chosen and ticked, the listed market's other twelve available.
    EXPECT_EQ(g_opened.chosen, std::vector<int>({3}));
    EXPECT_EQ(g_opened.ticked, std::vector<int>({3}));
    EXPECT_EQ(g_opened.available, std::vector<int>({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Light 1 added below the selected light 3, ticked, and gone from the available list.
    EXPECT_EQ(g_afterAdd.chosen, std::vector<int>({3, 1}));
    EXPECT_EQ(g_afterAdd.ticked, std::vector<int>({3, 1}));
    EXPECT_EQ(g_afterAdd.available, std::vector<int>({2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // The pane took the copy: both lights shown, rows rebuilt, the page marked.
    EXPECT_EQ(Select(), std::vector<int>({3, 1}));
    EXPECT_EQ(pPane->GetHitRowCount(), 2);
    EXPECT_EQ(view.m_nModified, 2);
}

namespace {

// The pane menu as the timer read it while it was open: the items' ids (-1 for a popup), the
// indicator popup's title, ids and checks.
struct MenuSeen
{
    std::vector<int> ids;
    std::wstring strPopup;
    std::vector<int> popupIds, popupChecked;
    std::vector<std::wstring> popupTexts;
};
MenuSeen g_menu;
bool g_bMenuRead = false;

std::wstring MenuText(HMENU hMenu, int nPos)
{
    WCHAR sz[128] = L"";
    ::GetMenuStringW(hMenu, nPos, sz, 128, MF_BYPOSITION);
    return sz;
}

void CALLBACK ReadPaneMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hWnd = FindThreadWindow("#32768", "");
    if (hWnd == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    HMENU hMenu = (HMENU)::SendMessage(hWnd, MN_GETHMENU, 0, 0);
    for (int i = 0; hMenu != NULL && i < ::GetMenuItemCount(hMenu); ++i)
    {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == NULL)
        {
            g_menu.ids.push_back((int)::GetMenuItemID(hMenu, i));
            continue;
        }
        g_menu.ids.push_back(-1);
        g_menu.strPopup = MenuText(hMenu, i);
        for (int k = 0; k < ::GetMenuItemCount(hSub); ++k)
        {
            g_menu.popupIds.push_back((int)::GetMenuItemID(hSub, k));
            g_menu.popupChecked.push_back((::GetMenuState(hSub, k, MF_BYPOSITION) & MF_CHECKED) ? 1 : 0);
            g_menu.popupTexts.push_back(MenuText(hSub, k));
        }
    }
    g_bMenuRead = true;
    ::EndMenu();
}

} // namespace

TEST_F(BarPaneTest, TheMenuOffersEveryLightOfBarIDCheckedWhenShown)
{
    FeedOrderStats("TSE.TW");
    Lay({1, 3, 111}, {3});
    CBarPaneWnd* pPane = Pane();
    g_menu = MenuSeen();
    g_bMenuRead = false;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, ReadPaneMenu);
    CPoint pt(30, 30);
    pPane->ClientToScreen(&pt);
    pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)pPane->m_hWnd, MAKELPARAM(pt.x, pt.y));
    ::KillTimer(NULL, nTimer);
    ASSERT_TRUE(g_bMenuRead);
    // The title item, the lights' popup after it, the font and settings items; "restore the
    // system settings" only on system pages.
    EXPECT_EQ(g_menu.ids, std::vector<int>({ID_BAR_SHOWTITLE, -1, 0, 6105, 6106, 6107, 0, 6115}));
    EXPECT_EQ(g_menu.strPopup, L"指示燈");
    EXPECT_EQ(g_menu.popupIds, std::vector<int>({ID_BAR_TOGGLE_FIRST, ID_BAR_TOGGLE_FIRST + 1, ID_BAR_TOGGLE_FIRST + 2}));
    EXPECT_EQ(g_menu.popupChecked, std::vector<int>({0, 1, 0}));
    EXPECT_EQ(g_menu.popupTexts, std::vector<std::wstring>({Caption(1), Caption(3), Caption(111)}));
}
