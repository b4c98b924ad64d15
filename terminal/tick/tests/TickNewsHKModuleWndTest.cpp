// The Hong Kong page's headline window: the frame in the border colour around a grid inset by one
// pixel, the drawn-tool broadcast ignored, and the least windows of the page drawing their frames.
#include "TickCreditRateWnd.h"
#include "TickIndustryWnd.h"
#include "TickNewsHKModuleWnd.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "TickStockIndexWnd.h"
#include "TickSymbolInfoWnd.h"
#include "ovStock.h"

#include <gtest/gtest.h>

namespace {

class HKNewsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddTickSymbol(feed, "0700.HK", 16);
        ovStockSetFeed(&feed);
        ASSERT_TRUE(scene.Create(pane, 700, 500));
        ASSERT_TRUE(key.Setup("0700.HK", 1, NULL, "ovkTALOR"));
        pane.pKey = &key;
    }
    void TearDown() override
    {
        scene.Destroy();
        ovStockSetFeed(NULL);
    }
    void Show(CTickChildWnd& wnd, int nIndex, const CRect& rc)
    {
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&pane, nIndex));
        wnd.MoveWindow(rc);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    // The window's print drawing into a bitmap of its size, read by the caller.
    template <class TRead> void ReadPrint(CTickChildWnd& wnd, TRead read)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC screen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rc, RGB(1, 2, 3));
        wnd.PrintDraw(&dc, 1);
        read(dc, rc);
        dc.SelectObject(pOld);
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CTickPageScene scene;
};

TEST_F(HKNewsWindow, TheGridSitsOnePixelInsideTheBorderAndTheToolBroadcastIsIgnored)
{
    CTickNewsHKModuleWnd news;
    EXPECT_STREQ("CTickNewsHKModuleWnd", RUNTIME_CLASS(CTickNewsHKModuleWnd)->m_lpszClassName);
    EXPECT_TRUE(news.IsKindOf(RUNTIME_CLASS(CTickNewsWnd)));
    Show(news, 9, CRect(0, 0, 300, 120));
    ASSERT_NE(nullptr, news.GetGrid().m_hWnd);
    CRect rcGrid;
    news.GetGrid().GetWindowRect(&rcGrid);
    news.ScreenToClient(&rcGrid);
    EXPECT_EQ(CRect(1, 1, 300, 119), rcGrid) << "no scroll bar for an empty list";
    // Printed: the frame in the border colour on the left, top and bottom edges.
    ReadPrint(news, [](CDC& dc, const CRect& rc) {
        EXPECT_EQ(SceneColor(70), dc.GetPixel(0, rc.Height() / 2));
        EXPECT_EQ(SceneColor(70), dc.GetPixel(rc.Width() / 2, 0));
        EXPECT_EQ(SceneColor(70), dc.GetPixel(rc.Width() / 2, rc.Height() - 1));
        EXPECT_EQ(SceneColor(70), dc.GetPixel(rc.Width() - 1, rc.Height() / 2));
    });
    // A resize keeps the inset.
    news.MoveWindow(0, 0, 200, 80);
    news.GetGrid().GetWindowRect(&rcGrid);
    news.ScreenToClient(&rcGrid);
    EXPECT_EQ(CRect(1, 1, 200, 79), rcGrid);
    // The drawn-tool broadcast: 0, no repaint asked.
    news.UpdateWindow();
    EXPECT_EQ(0, news.SendMessage(WM_OVK_TOOLDATACHANGED, (WPARAM) "key", (LPARAM)&pane));
    EXPECT_FALSE(::GetUpdateRect(news.m_hWnd, NULL, FALSE));
    news.DestroyWindow();
}

TEST_F(HKNewsWindow, TheLeastPageWindowsDrawTheSchemeBackgroundAndTheBorder)
{
    CTickSymbolInfoWnd info;
    CTickCreditRateWnd rating;
    CTickIndustryWnd industry;
    CTickStockIndexWnd index;
    CTickNoToolChildWnd* windows[] = {&info, &rating, &industry, &index};
    const char* names[] = {"CTickSymbolInfoWnd", "CTickCreditRateWnd", "CTickIndustryWnd", "CTickStockIndexWnd"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ(names[i], windows[i]->GetRuntimeClass()->m_lpszClassName);
        Show(*windows[i], 20 + i, CRect(0, 0, 120, 40));
        ReadPrint(*windows[i], [&](CDC& dc, const CRect& rc) {
            EXPECT_EQ(SceneColor(70), dc.GetPixel(0, 0)) << names[i];
            EXPECT_EQ(SceneColor(70), dc.GetPixel(rc.Width() - 1, rc.Height() - 1)) << names[i];
            EXPECT_EQ(SceneColor(20), dc.GetPixel(rc.Width() / 2, rc.Height() / 2)) << names[i];
        });
        // Rotation and pulse leave them as they are.
        windows[i]->RotateNext();
        windows[i]->RefreshPulse();
        windows[i]->DestroyWindow();
    }
}

} // namespace
