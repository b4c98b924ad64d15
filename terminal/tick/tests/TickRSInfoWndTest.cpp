// The support and resistance list: the block's levels with the current level, sorted, their
// descriptions, the automatic centring and scrolling by hand, the strip in bare full screen,
// and the colours of the rows.
#include "BareHost.h"
#include "QuoteNotice.h"
#include "TickQuoteTestScene.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class SupportResistance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 620),
                                  NULL, 0));
        AddTickSymbol(feed, "2330.TW", 1);
        feed.infoData[2] = "R1,壓力一\nS1,支撐一\nR2,壓力二\n";
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        host.DestroyWindow();
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }
    void SetBlock(const std::string& items) { feed.dbBlocks[{"2330.TW", 2}] = "20261215\n" + items; }
    void Open(int cx, int cy)
    {
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&host, 5));
        EXPECT_EQ(6, wnd.GetDlgCtrlID());
        wnd.MoveWindow(0, 0, cx, cy);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
        CClientDC dc(&wnd);
        h = wnd.GetFontHeight(&dc, 0, FALSE, TRUE);
        row = wnd.GetLevelRowHeight(&dc);
        ASSERT_GT(row, 0);
    }
    // A trade at the price, announced as the service does.
    void Trade(INT32 nPrice, INT32 nTime = 9 * 3600)
    {
        feed.Add("2330.TW", 1, 1, TradeTick(nTime, nPrice, 5, '2'));
        std::vector<BYTE> p = ScriptedEventPayload("2330.TW", {1});
        ASSERT_TRUE(key.KNSDataNotify(5, (LPARAM)p.data()));
        wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> v;
        for (int i = 0; i <= wnd.GetLastIndex(); ++i)
            v.push_back(std::to_string(wnd.GetLevel(i).GetPrice()) + ":" + (LPCSTR)wnd.GetLevel(i).GetLabel());
        return v;
    }
    // The band of level row i on screen (the table starts one pixel in, a font height lower,
    // then the header).
    CRect Row(int i) const { return CRect(1, 1 + 2 * h + i * row, 399, 1 + 2 * h + (i + 1) * row); }
    // Many levels: 100, 110, ... (n of them), codes L00, L01, ...
    void ManyLevels(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
        {
            char sz[32];
            sprintf(sz, "L%02d,%d\n", i, 100 + 10 * i);
            s += sz;
        }
        SetBlock(s);
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CBareHost host;
    CTickRSInfoWnd wnd;
    int h = 0, row = 0;
};

TEST_F(SupportResistance, BlockLevelsAndThePreviousCloseSortedHighestFirstWithDescriptions)
{
    SetBlock("R1,600\nS1,580\nR2,620\nS2,570\nX0,0\nbad\nXN,-5\n");
    Open(400, 400);
    EXPECT_EQ(std::vector<int>({2}), feed.dbAdded);
    EXPECT_EQ(std::vector<int>({2}), feed.infoAdded);
    EXPECT_EQ(std::vector<std::string>({"620:R2", "600:R1", "590:昨收", "580:S1", "570:S2"}), Labels())
        << "before the first trade the current level is the previous close";
    EXPECT_STREQ("壓力二", wnd.GetDescription(wnd.GetLevel(0)));
    EXPECT_STREQ("昨收", wnd.GetDescription(wnd.GetLevel(2)));
    EXPECT_STREQ("", wnd.GetDescription(wnd.GetLevel(4))) << "a code not in the table";

    // The day's first trade adds a current level; the previous close stays.
    Trade(595);
    EXPECT_EQ(std::vector<std::string>({"620:R2", "600:R1", "595:現價", "590:昨收", "580:S1", "570:S2"}), Labels());
    // Later trades move it.
    Trade(605, 9 * 3600 + 5);
    EXPECT_EQ(std::vector<std::string>({"620:R2", "605:現價", "600:R1", "590:昨收", "580:S1", "570:S2"}), Labels());
    EXPECT_EQ(wnd.GetPriceColumnWidth() + 14, wnd.GetDescriptionOffset());
}

TEST_F(SupportResistance, ALevelAtTheCurrentPriceShowsOnceInTheCurrentPriceColour)
{
    SetBlock("C1,595\nR1,600\n");
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 595, 5, '2'));
    Open(400, 400);
    // Equal prices: the greater label first ("現價" above "C1").
    ASSERT_EQ(std::vector<std::string>({"600:R1", "595:現價", "595:C1"}), Labels());
    CDibCanvas canvas(400, 400);
    wnd.PrintDraw(canvas.DC(), 1);
    const int nPrice = wnd.GetPriceColumnWidth();
    const CRect rcPrice1(1, Row(1).top, 1 + nPrice, Row(1).bottom);
    const CRect rcPrice2(1, Row(2).top, 1 + nPrice, Row(2).bottom);
    EXPECT_GT(canvas.Count(CRect(1, Row(0).top, 1 + nPrice, Row(0).bottom), SceneColor(28)), 3) << "600 above 590";
    EXPECT_GT(canvas.Count(rcPrice1, SceneColor(117)), 3);
    EXPECT_EQ(0, canvas.Count(rcPrice2, SceneColor(117))) << "the repeated price is left empty";
    EXPECT_EQ(0, canvas.Count(rcPrice2, SceneColor(27)));
    EXPECT_GT(canvas.Count(CRect(1 + wnd.GetDescriptionOffset(), Row(1).top, 399, Row(1).bottom), SceneColor(27)), 3)
        << "the current level's description";
    EXPECT_GT(canvas.Count(CRect(1, 1 + h, 399, 1 + 2 * h), SceneColor(115)), 3) << "the header";
}

// The button drawn at 40 x 24: its face colour (a point inside its edges, off the image) and
// how many pixels of the middle 16 x 16 differ from it (the image).
struct DrawnButton
{
    COLORREF face;
    int nImage;
};
DrawnButton DrawButton(COVIconButton& button)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CClientDC screen(NULL);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 40, 24);
    CBitmap* pOld = dc.SelectObject(&bmp);
    button.Draw(dc.GetSafeHdc(), CRect(0, 0, 40, 24));
    DrawnButton d = {dc.GetPixel(4, 12), 0};
    for (int y = 4; y < 20; ++y)
        for (int x = 12; x < 28; ++x)
            d.nImage += dc.GetPixel(x, y) != d.face ? 1 : 0;
    dc.SelectObject(pOld);
    return d;
}
COLORREF ButtonFace(COVIconButton& button)
{
    return DrawButton(button).face;
}

TEST_F(SupportResistance, AutoCentresTheCurrentLevelAndTheFirstHandScrollEndsIt)
{
    ManyLevels(20);
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600, 205, 5, '2'));
    Open(400, 200);
    ASSERT_TRUE(wnd.IsScrollNeeded());
    const int R = wnd.GetScrollPage();
    ASSERT_GT(R, 2);
    ASSERT_LT(R, 21);
    EXPECT_EQ(20, wnd.GetLastIndex()) << "twenty levels and the current one";
    // 290 ... 210, 205 current: the current level is index 9.
    ASSERT_STREQ("現價", wnd.GetLevel(9).GetLabel());
    EXPECT_TRUE(wnd.IsAuto());
    EXPECT_TRUE(wnd.GetAutoButton().GetCheck()) << "the button shows the automatic mode";
    EXPECT_EQ(COVIconButton::GetPartColor(COVIconButton::PartCheckedFace), ButtonFace(wnd.GetAutoButton()))
        << "shown pressed";
    EXPECT_EQ(std::max(0, std::min(9 - R / 2, 20 - R + 1)), wnd.GetScrollPos()) << "centred";
    EXPECT_TRUE(wnd.GetAutoButton().IsWindowVisible());
    EXPECT_EQ(7608, wnd.GetAutoButton().GetDlgCtrlID());
    EXPECT_EQ(7607, wnd.GetScrollBar().GetDlgCtrlID());

    // A hand scroll (key) moves one row and ends the automatic mode.
    const int nPos = wnd.GetScrollPos();
    wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(nPos + 1, wnd.GetScrollPos());
    EXPECT_FALSE(wnd.IsAuto());
    EXPECT_FALSE(wnd.GetAutoButton().GetCheck()) << "unchecked by the hand scroll";
    EXPECT_EQ(COVIconButton::GetPartColor(COVIconButton::PartFace), ButtonFace(wnd.GetAutoButton()));
    // Quotes no longer move the list.
    Trade(255, 9 * 3600 + 3);
    EXPECT_EQ(nPos + 1, wnd.GetScrollPos());
    // The button centres again.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(7608, BN_CLICKED), (LPARAM)wnd.GetAutoButton().m_hWnd);
    EXPECT_TRUE(wnd.IsAuto());
    EXPECT_TRUE(wnd.GetAutoButton().GetCheck());
    int g = -1;
    for (int i = 0; i <= wnd.GetLastIndex(); ++i)
        if (wnd.GetLevel(i).GetLabel() == "現價")
            g = i;
    ASSERT_EQ(4, g) << "290 ... 260, 255";
    EXPECT_EQ(std::max(0, std::min(g - R / 2, 20 - R + 1)), wnd.GetScrollPos());
}

// The text of the tool for the given window in a tooltip window of this thread; empty if none.
std::string ToolTextOf(HWND hTool)
{
    struct Find { HWND hTool; std::string text; } f = {hTool, std::string()};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
        Find* p = reinterpret_cast<Find*>(l);
        char cls[64] = {};
        GetClassNameA(h, cls, sizeof(cls));
        if (lstrcmpiA(cls, TOOLTIPS_CLASSA) != 0)
            return TRUE;
        const int n = (int)::SendMessageA(h, TTM_GETTOOLCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char text[80] = {};
            TOOLINFOA ti = {};
            ti.cbSize = sizeof(ti);
            ti.lpszText = text;
            if (::SendMessageA(h, TTM_ENUMTOOLSA, (WPARAM)i, (LPARAM)&ti) && ti.uId == (UINT_PTR)p->hTool) {
                p->text = text;
                return FALSE;
            }
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&f));
    return f.text;
}

TEST_F(SupportResistance, TheAutoButtonShowsItsImageAndTheTipAuto)
{
    SetBlock("R1,600\n");
    Open(400, 300);
    EXPECT_EQ("自動", ToolTextOf(wnd.GetAutoButton().m_hWnd));
    // The image from bitmap 57 covers part of the face.
    EXPECT_GT(DrawButton(wnd.GetAutoButton()).nImage, 20);
}

TEST_F(SupportResistance, PageDownMovesAPageLessOneRowAndReachesTheLowestLevel)
{
    ManyLevels(25);
    Open(400, 200);
    const int R = wnd.GetScrollPage();
    ASSERT_GT(R, 2);
    wnd.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (0 << 16), (LPARAM)wnd.GetScrollBar().m_hWnd);
    ASSERT_EQ(0, wnd.GetScrollPos());
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(R - 1, wnd.GetScrollPos());
    for (int i = 0; i < 30; ++i)
        wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    const int nLast = wnd.GetLastIndex();
    EXPECT_EQ(nLast - R + 1, wnd.GetScrollPos()) << "the last level in the last row";
    wnd.SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(nLast - R + 1 - (R - 1), wnd.GetScrollPos());
    // The lowest level (100, code L00) is drawn in the last full row once scrolled down.
    for (int i = 0; i < 30; ++i)
        wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_STREQ("L00", wnd.GetLevel(wnd.GetScrollPos() + R - 1).GetLabel());
}

TEST_F(SupportResistance, ABlockLongerThanTheListKeepsTwentyNineLevelsAndBothCurrentLevels)
{
    ManyLevels(45);
    Open(400, 300);
    EXPECT_EQ(29, wnd.GetLastIndex()) << "29 levels of the block and the previous close";
    Trade(1000);
    EXPECT_EQ(30, wnd.GetLastIndex()) << "the current level joins";
    EXPECT_STREQ("現價", wnd.GetLevel(0).GetLabel());
    CDibCanvas canvas(400, 300);
    wnd.PrintDraw(canvas.DC(), 1);
    for (int i = 0; i < 40; ++i)
        wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(30 - wnd.GetScrollPage() + 1, wnd.GetScrollPos());
}

TEST_F(SupportResistance, InBareFullScreenTheStripLiesOutsideAndTheTableTakesTheWidth)
{
    SetBlock("R1,600\n");
    Open(400, 300);
    CClientDC dc(&wnd);
    EXPECT_EQ(CRect(1, 1 + h, 379, 299), wnd.GetTableRect(&dc, 0));
    EXPECT_EQ(CRect(381, 1, 397, 299), wnd.GetStripRect());
    CRect rcButton;
    wnd.GetAutoButton().GetWindowRect(&rcButton);
    wnd.ScreenToClient(&rcButton);
    EXPECT_EQ(CRect(381, 283, 397, 299), rcButton);

    host.bBare = TRUE;
    EXPECT_EQ(CRect(1, 1 + h, 399, 299), wnd.GetTableRect(&dc, 0));
    const CRect rcStrip = wnd.GetStripRect();
    EXPECT_EQ(402, rcStrip.left);
    EXPECT_GE(rcStrip.left, 400) << "outside the window";
    // A window not made yet has neither.
    CTickRSInfoWnd none;
    EXPECT_TRUE(none.GetStripRect().IsRectEmpty());
}

TEST_F(SupportResistance, WithoutCloseOrTradeThereIsNoCurrentLevelAndBlockEventsRebuild)
{
    SetBlock("R1,600\n");
    EditHeader2(feed, "2330.TW", [](RTHeader2& h) { h.p.nPreClose = 0; });
    Open(400, 300);
    EXPECT_EQ(std::vector<std::string>({"600:R1"}), Labels());
    // The block changes at the service: event 8 rebuilds.
    SetBlock("R1,600\nS1,550\n");
    std::vector<BYTE> rec(18, 0);
    strcpy(reinterpret_cast<char*>(rec.data()), "2330.TW");
    const INT16 nType = 2;
    memcpy(&rec[16], &nType, 2);
    key.KNSDataNotify(8, (LPARAM)rec.data());
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)rec.data()), TRUE);
    EXPECT_EQ(std::vector<std::string>({"600:R1", "550:S1"}), Labels());
    // A hand scroll, then code 3 (a new day) turns the automatic mode on again.
    wnd.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(wnd.IsAuto());
    wnd.OnDataNotify(CQuoteNotice(KNN_SUNRISE, (LPARAM)rec.data()), TRUE);
    EXPECT_TRUE(wnd.IsAuto());
    // An empty list draws without a row.
    SetBlock("");
    key.KNSDataNotify(8, (LPARAM)rec.data());
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)rec.data()), TRUE);
    EXPECT_EQ(-1, wnd.GetLastIndex());
    CDibCanvas canvas(400, 300);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_EQ(0, canvas.Count(CRect(0, 1 + 2 * h, 380, 300), SceneColor(27)));
}

} // namespace
