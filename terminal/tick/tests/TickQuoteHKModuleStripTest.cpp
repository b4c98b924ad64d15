// The Hong Kong page's inside/outside strip: drawn for Hong Kong stocks only, the pulse
// repainting it until the day's volume splits between both sides.
#include "TickQuoteHKModuleWnd.h"
#include "TickQuoteTestScene.h"
#include "TickWndFixture.h"
#include "ovStock.h"

#include <gtest/gtest.h>

namespace {

class CCountedStrip : public CTickQuoteHKModuleWnd
{
public:
    int nPaints = 0;
    void Draw(CDC* pDC) override
    {
        ++nPaints;
        CTickQuoteHKModuleWnd::Draw(pDC);
    }
};

class HKStrip : public TickWndFixture<CCountedStrip>
{
protected:
    void SetUp() override
    {
        StartScene(400, 200);
    }
    void Open(const char* id, int nType, const std::vector<ScriptedTradeTick>& ticks)
    {
        AddTickSymbol(feed, id, nType);
        for (const ScriptedTradeTick& t : ticks)
            feed.Add(id, 1, 1, t);
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&parent, 3));
        wnd.MoveWindow(0, 0, 300, 60);
        wnd.ShowWindow(SW_SHOW);
        wnd.UpdateWindow();
    }
};

TEST_F(HKStrip, AnotherTypeGetsTheBackgroundAndTheFrameOnly)
{
    Open("2330.TW", 1, {TradeTick(9 * 3600, 590, 5, '1'), TradeTick(9 * 3600 + 1, 591, 5, '2')});
    CDibCanvas canvas(300, 60);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_EQ(300 * 60, canvas.Count(CRect(0, 0, 300, 60), SceneColor(20)) + canvas.Count(CRect(0, 0, 300, 60), SceneColor(70)));
    EXPECT_EQ(2 * 300 + 2 * 58, canvas.Count(CRect(0, 0, 300, 60), SceneColor(70)));
    EXPECT_TRUE(wnd.GetInsideShare().IsEmpty());
}

TEST_F(HKStrip, AHongKongStockShowsBothSharesAndLabels)
{
    Open("0700.HK", 16, {TradeTick(9 * 3600, 590, 5, '1'), TradeTick(9 * 3600 + 1, 591, 15, '2')});
    CDibCanvas canvas(300, 60);
    wnd.PrintDraw(canvas.DC(), 1);
    EXPECT_STREQ("25.00%", wnd.GetInsideShare());
    EXPECT_STREQ("75.00%", wnd.GetOutsideShare());
    // The inside part in the falling colour on the left, the outside part in the rising colour on
    // the right.
    EXPECT_GT(canvas.Count(CRect(0, 0, 150, 60), SceneColor(29)), 10);
    EXPECT_GT(canvas.Count(CRect(150, 0, 300, 60), SceneColor(28)), 10);
    const CString strPainted = wnd.GetPaintedText();
    EXPECT_GE(strPainted.Find("25.00%"), 0);
    EXPECT_GE(strPainted.Find("75.00%"), 0);
    // Split volume: the pulse leaves it alone.
    const int n = wnd.nPaints;
    wnd.PulseRepaint();
    EXPECT_EQ(n, wnd.nPaints);
    EXPECT_EQ(0, wnd.SendMessage(0x607, 0, 0));
}

TEST_F(HKStrip, NoTradeAtTheBidRepaintsOnEveryPulse)
{
    Open("0700.HK", 16, {TradeTick(9 * 3600, 590, 5, '2')});
    ASSERT_STREQ("0.00%", wnd.GetInsideShare());
    const int n = wnd.nPaints;
    wnd.PulseRepaint();
    wnd.PulseRepaint();
    EXPECT_EQ(n + 2, wnd.nPaints);
}

} // namespace
