// The panels a user sees under a K-line chart, drawn through the indicator objects into a 32-bit
// DIB: the price panel with its averages, band and SAR, then the volume, MACD and KD panels of
// 120 bars, each with its legend row and value axis. With INDICATOR_PANELS_BMP set the picture
// is written to that path.
#include "AppFolders.h"
#include "FontEntry.h"
#include "IndicatorFixture.h"
#include "TAObjFixture.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Draws a price panel and three sub-chart panels into one bitmap through the indicator objects and
// checks labels, drawn pixels and legends. The test loads synthetic bars, adds the indicators and
// calculates them; only then can ranges be taken and anything be drawn. Each panel then gets its
// value range, and Context carries that range with the fonts and bars to the draw calls. Legend
// gathers item rectangles over all four panels, and the final checks compare them pairwise. The
// first and last bar shown are fixture members that Context and Legend read, so the test sets them
// beforehand.
const int kShotBars = 120;
const int kShotWidth = 800;
const int kShotAxis = 64;
const int kShotLegend = 18;

// Bars of a drifting, swinging price (hundredths), with volume following the swings.
std::vector<OVServiceBar> PanelShotBars()
{
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < kShotBars; ++i)
    {
        // A rise of 8 a bar carries a slow swing of about 57 bars and a fast one of about 14, so
        // averages cross and both candle colours occur. Bar 0 gives 5000 for close and open, high
        // 5030, low 4970 and volume 3000.
        const double c = 5000 + 8 * i + 350 * std::sin(i / 9.0) + 120 * std::sin(i / 2.3);
        OVServiceBar b = {};
        b.nDate = TAFixtureAddDays(20170101, i);
        b.nClose = (INT32)c;
        b.nOpen = (INT32)(c - 40 * std::sin(i * 1.7));
        // The remainder terms add 0 to 49 in a fixed pattern, so the wicks differ from bar to bar
        // but every run draws the same picture. High and low stay at least 30 outside the body.
        b.nHigh = std::max(b.nOpen, b.nClose) + 30 + (i * 37) % 50;
        b.nLow = std::min(b.nOpen, b.nClose) - 30 - (i * 53) % 50;
        b.nVolume = 3000 + (INT32)(1500 * std::fabs(std::sin(i / 4.0))) + (i * 97) % 900;
        bars.push_back(b);
    }
    return bars;
}

class IndicatorPanelShotTest : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything is added to it.
        CTAObjFixture::SetUp();
        ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));
        colors.SelectPreset(0);
        ASSERT_TRUE(digits.Create("Arial", 12, FALSE));
        ASSERT_TRUE(texts.Create("細明體", 12, FALSE));
    }
    // Fills everything but the value range: the caller must set dMax and dMin before drawing. Bars
    // and count come from the engine's display copy, so the history has to be loaded first.
    TADrawContext Context(const CRect& rcPanel)
    {
        TADrawContext ctx;
        InitDrawContext(ctx);
        ctx.pKey = key;
        ctx.rcPanel = rcPanel;
        // The axis strip takes what is left to the right of the panel, x 736 to 800.
        ctx.rcAxis = CRect(rcPanel.right, rcPanel.top, kShotWidth, rcPanel.bottom);
        // The height of 10000 is far beyond the bitmap, so the clip never cuts a panel from below.
        ctx.rcClip = CRect(0, 0, kShotWidth, 10000);
        ctx.nFirst = nFirst;
        ctx.nLast = nLast;
        ctx.pBars = obj.GetDisplayBars();
        ctx.nBarCount = obj.GetDisplayCount();
        ctx.nBarWidth = 3;
        ctx.nLineWidth = 1;
        ctx.bGrid = TRUE;
        ctx.nExp = 0;
        ctx.pDigitFont = &digits;
        ctx.pTextFont = &texts;
        return ctx;
    }
    // Legend row above the panel; the items laid out one after the other.
    void Legend(CDC* pDC, const CRect& rcRow, const std::vector<CIndicatorBase*>& items, const TADrawContext& ctx)
    {
        CRect rcItem(rcRow.left + 4, rcRow.top, rcRow.left + 4, rcRow.bottom);
        for (CIndicatorBase* p : items)
        {
            CRect rcUnion(0, 0, 0, 0);
            // The layout sets the legend rectangles that are read back below, so it has to come
            // before the drawing and the collecting.
            p->LayoutLegend(key, pDC, &digits, &texts, 8, rcItem, nLast, 0, 1, rcUnion, TRUE);
            // After an average, the next item starts two digit widths to the right of this one.
            // For other ids the position stays as LayoutLegend left it.
            if (p->GetID() >= 3001 && p->GetID() <= 3006)
                rcItem.left = rcUnion.right + 2 * digits.GetTextExtent(pDC, "9").cx;
            p->DrawLegend(pDC, ctx, rcRow, nLast);
            TALegendRow rows[3];
            TALegendRow* pRow = rows;
            // Counts the items an indicator reports, whether or not they fit. The rectangles below
            // are kept only when they fit, so the two totals differ as soon as one item runs past
            // the row.
            nLegendItems += p->GetLegendItems(key, nLast, 0, 8, pRow);
            // Items past the row's end are not drawn.
            for (int i = 0; i < 3; ++i)
                if (!p->GetLegendRect(i).IsRectEmpty() && p->GetLegendRect(i).right <= rcRow.right)
                    legendRects.push_back(p->GetLegendRect(i));
        }
    }
    void CheckLabels(CIndicatorBase* p, const CRect& rcPanel)
    {
        const CUIntArray& ys = p->GetAxisPositions();
        for (INT_PTR i = 0; i < ys.GetSize(); ++i)
        {
            EXPECT_GE((int)ys[i], rcPanel.top) << p->GetID();
            EXPECT_LE((int)ys[i], rcPanel.bottom) << p->GetID();
            if (i > 0)
            {
                // The positions are unsigned. Without the casts a label above its predecessor, say
                // 40 after 60, would wrap to a huge distance and pass.
                EXPECT_GE((int)ys[i] - (int)ys[i - 1], digits.GetHeight()) << p->GetID();
            }
        }
    }

    CColorSet colors;
    CFontEntry digits, texts;
    CTAObj obj;
    int nFirst = 0, nLast = 0;
    std::vector<CRect> legendRects;
    size_t nLegendItems = 0;
};

TEST_F(IndicatorPanelShotTest, PricePanelAndVolumeMACDAndKDPanels)
{
    SetHistory(8, PanelShotBars(), TAFixtureAddDays(20170101, kShotBars - 1));
    MakeKey();
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, kShotBars, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, kShotBars, kShotBars, 0, 0, FALSE));
    // The first 20 bars stay off the picture as warm-up, so the 20-bar average already has a value
    // at the left edge. Bars 20 to 119 are drawn, 100 in all.
    nFirst = 20;
    nLast = kShotBars - 1;

    // Price overlays through the factory.
    const int overlays[][4] = {{3001, 5, 0, 0}, {3002, 10, 0, 0}, {3003, 20, 0, 0}, {3009, 20, 2, 2}, {3010, 2, 2, 2}};
    for (const auto& o : overlays)
        ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(o[0], 1, o[1], o[2], o[3], ""), TRUE));
    // Volume, MACD and KD.
    const struct
    {
        int nID, p1, p2, p3;
    } subs[] = {{2001, 5, 10, 0}, {1004, 12, 26, 9}, {1002, 9, 0, 0}};
    for (const auto& s : subs)
    {
        CIndicatorBase* p = obj.CreateIndicator(s.nID, 1, s.p1, s.p2, s.p3, "");
        ASSERT_NE(p, nullptr) << s.nID;
        ASSERT_TRUE(obj.AddIndicator(p, FALSE));
    }
    // Ranges, scales and legends are all read from calculated values, so both runs come before any
    // drawing.
    ASSERT_TRUE(obj.CalcOverlays(key, nFirst, nLast));
    ASSERT_TRUE(obj.CalcSubCharts(key, nFirst, nLast));

    const int nPanelRight = kShotWidth - kShotAxis;
    const int heights[4] = {230, 110, 110, 110};
    int nTotal = 0;
    // Four panels of 230 and three times 110, each with a legend row of 18, make 632 pixels.
    for (int h : heights)
        nTotal += h + kShotLegend;
    CDibCanvas dib(kShotWidth, nTotal, colors.GetColor(CIndicatorBase::ClrChartBG));
    CDC* pDC = dib.DC();

    // The price panel: the bars' range widened by the overlays.
    int y = 0;
    CRect rcRow(0, y, nPanelRight, y + kShotLegend);
    CRect rcPrice(0, rcRow.bottom, nPanelRight, rcRow.bottom + heights[0]);
    const OVHistData* pBars = obj.GetDisplayBars();
    double dMax = -1e9, dMin = 1e9;
    for (int i = nFirst; i <= nLast; ++i)
    {
        dMax = std::max(dMax, (double)pBars[i].nHigh);
        dMin = std::min(dMin, (double)pBars[i].nLow);
    }
    std::vector<CIndicatorBase*> priceItems;
    for (int i = 0; i < obj.GetOverlayCount(); ++i)
    {
        double a, b;
        // The two limits have no value until the call succeeds, so they are used only then. An
        // overlay without a range still gets its legend.
        if (obj.GetOverlay(i)->ComputeRange(nFirst, nLast, a, b))
        {
            dMax = std::max(dMax, a);
            dMin = std::min(dMin, b);
        }
        priceItems.push_back(obj.GetOverlay(i));
    }
    TADrawContext ctx = Context(rcPrice);
    double dStep = 0;
    // The first overlay carries the axis for the whole price panel. The axis is built before the
    // range is stored and copied to the context, so labels, candles and overlays share one scale.
    obj.GetOverlay(0)->BuildValueAxis(key, dMax, dMin, dStep, rcPrice.left, rcPrice.top, rcPrice.right,
                                      rcPrice.bottom, digits.GetHeight(), 0, 0, FALSE);
    obj.GetOverlay(0)->SetPanelRange(dMax, dMin);
    ctx.dMax = dMax;
    ctx.dMin = dMin;
    obj.GetOverlay(0)->DrawAxisLabels(pDC, ctx);
    CheckLabels(obj.GetOverlay(0), rcPrice);
    // Candles as the chart draws them under the overlays.
    const CRect rcArea = CIndicatorBase::DrawArea(ctx);
    for (int i = nFirst; i <= nLast; ++i)
    {
        const OVHistData& b = pBars[i];
        const int x = CIndicatorBase::BarToX(rcArea, i, nFirst, nLast);
        const COLORREF cr = colors.GetColor(b.nClose >= b.nOpen ? CIndicatorBase::ClrPriceUp : CIndicatorBase::ClrPriceDown);
        const int yHigh = CIndicatorBase::ValueToY(rcArea, b.nHigh, dMax, dMin);
        const int yLow = CIndicatorBase::ValueToY(rcArea, b.nLow, dMax, dMin);
        // The added 1 includes both end pixels, so a bar whose high and low fall on the same row
        // still shows. The body below does the same: open at y 50 and close at 46 give a top of 46
        // and a height of 5.
        pDC->FillSolidRect(x, yHigh, 1, yLow - yHigh + 1, cr);
        const int yOpen = CIndicatorBase::ValueToY(rcArea, b.nOpen, dMax, dMin);
        const int yClose = CIndicatorBase::ValueToY(rcArea, b.nClose, dMax, dMin);
        pDC->FillSolidRect(x - 1, std::min(yOpen, yClose), 3, std::abs(yOpen - yClose) + 1, cr);
    }
    // Drawn after the candles so that the lines lie on top of them.
    for (CIndicatorBase* p : priceItems)
        p->DrawBody(pDC, ctx);
    Legend(pDC, rcRow, priceItems, ctx);
    y = rcPrice.bottom;

    // The sub-chart panels.
    for (int k = 0; k < obj.GetSubChartCount(); ++k)
    {
        CIndicatorBase* p = obj.GetSubChart(k);
        pDC->FillSolidRect(0, y, kShotWidth, 1, colors.GetColor(CIndicatorBase::ClrChartGrid));
        // Starts one pixel lower to leave the separator line free. The first sub-chart has its
        // line at 248, its legend from 249 to 266 and its panel from 266 to 376.
        rcRow = CRect(0, y + 1, nPanelRight, y + kShotLegend);
        const CRect rcPanel(0, rcRow.bottom, nPanelRight, rcRow.bottom + heights[k + 1]);
        double a, b, s;
        int nLabels = 0;
        // Sets the range and the label positions that CheckLabels and the drawing rely on, so it
        // must come first.
        p->PrepareScale(key, nFirst, nLast, rcPanel, digits.GetHeight(), 0, 0, a, b, s, nLabels);
        EXPECT_GE(nLabels, 1) << p->GetID();
        CheckLabels(p, rcPanel);
        TADrawContext c = Context(rcPanel);
        c.dMax = a;
        c.dMin = b;
        // Counted on the still empty panel; drawing the body must then cover more than 200
        // background pixels, which an indicator that draws nothing cannot do.
        const int nBefore = dib.Count(rcPanel, colors.GetColor(CIndicatorBase::ClrChartBG));
        p->DrawBody(pDC, c);
        EXPECT_LT(dib.Count(rcPanel, colors.GetColor(CIndicatorBase::ClrChartBG)), nBefore - 200) << p->GetID();
        Legend(pDC, rcRow, {p}, c);
        y = rcPanel.bottom;
    }
    pDC->FillSolidRect(nPanelRight, 0, 1, nTotal, colors.GetColor(CIndicatorBase::ClrChartGrid));

    // Every line's legend item is shown, apart from the others.
    EXPECT_GE(nLegendItems, 14u);
    // Equal totals mean that no legend item was dropped for lack of room.
    EXPECT_EQ(nLegendItems, legendRects.size());
    for (size_t i = 0; i < legendRects.size(); ++i)
    {
        for (size_t j = i + 1; j < legendRects.size(); ++j)
        {
            CRect rcBoth;
            // Rectangles that merely touch have an empty intersection and pass.
            EXPECT_FALSE(rcBoth.IntersectRect(legendRects[i], legendRects[j])) << i << " " << j;
        }
    }
    // Failed EXPECT checks do not end the test, so the picture can still be written to look at
    // them; a failed ASSERT above would end it before this.
    if (const char* pszOut = getenv("INDICATOR_PANELS_BMP"))
    {
        EXPECT_TRUE(dib.WithBitmap([&](HBITMAP hBitmap) { return SaveDIB(pszOut, hBitmap, NULL); }));
    }
}

} // namespace
