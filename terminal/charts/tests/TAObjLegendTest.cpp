// Where the legend items of the main panel and of the sub-chart panels go, and the title line's
// value colours, tick arrow and change mark.
#include "AppFolders.h"
#include "ChartPanelSetting.h"
#include "FontEntry.h"
#include "IndicatorFixture.h"
#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "SavePanelPng.h"
#include "TAObjTextFixture.h"

#include <algorithm>

namespace {

// Puts the legend and title line tests on one footing. For the legends a test calls
// LoadWithOverlays, then CreateIndicators, then a Calc method, and only then the layout, which
// needs the indicators and their values. The change mark and tick arrow tests need only a quote
// and a fresh key.
class TAObjLegendTest : public CTAObjTextFixture
{
protected:
    // A quote with the state (field 12) and the settlement mark (field 5).
    void SetMarkQuote(char cState, char cSettlement = ' ')
    {
        // The qualified name is needed because this method hides the one of the base class.
        CTAObjTextFixture::SetMarkQuote(20170710, 100, 0, 0, cState, cSettlement);
    }
    void NewKey(int nSymbolType)
    {
        // MakeKey overwrites the pointer without deleting the old key, so the old one is deleted
        // first. The symbol type must be in the feed before MakeKey, because a key made without
        // base attributes takes the feed's.
        delete key;
        key = NULL;
        feed.symbols[kID].nSymbolType = nSymbolType;
        MakeKey();
    }

    // A loaded day chart of n bars with every overlay on (averages of 2 to 7 bars) and the
    // calculations run.
    void LoadWithOverlays(int n)
    {
        // The last argument is the day of the newest bar: 40 bars from 20170601 end on 20170710.
        SetHistory(8, DailyBars(20170601, n), TAFixtureAddDays(20170601, n - 1));
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(&colors, key, 8, n, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 8, n, n, 0, 0, FALSE));
        CChartPanelSetting* pPanel = settings.GetPanel(8);
        ASSERT_TRUE(pPanel != NULL);
        // Overlay i gets a period of 2 + i. All are short, so even the 20-bar chart has values for
        // each average.
        for (int i = 0; i < 6; ++i)
        {
            pPanel->SetShowMA(i, 1);
            pPanel->SetMA(i, 2 + i);
        }
        pPanel->SetAlligator(1);
        pPanel->SetShowMAChannel(1);
        pPanel->SetShowBBand(1);
        pPanel->SetShowSAR(1);
        // Switches the sub-charts of the six entries off, so that a test has only those it adds
        // with ShowEntry. The indicators themselves are not made here; CreateIndicators builds
        // them from these settings.
        for (int i = 0; i < 6; ++i)
            settings.GetIndicator(8, i)->SetSubChart(0);
    }
    void ShowEntry(int nEntry, int nID, int p1, int p2 = 0, int p3 = 0)
    {
        IndicatorFixtureShowEntry(settings, 8, nEntry, nID, p1, p2, p3);
    }
    CSize Digit()
    {
        CDibCanvas dib(4, 4);
        // The font belongs to the settings. The old one is selected back before the canvas goes
        // out of scope.
        CFont* pOld = dib.DC()->SelectObject(settings.GetSmallerFont(1)->GetFont());
        const CSize sz = dib.DC()->GetTextExtent(CString("9"));
        dib.DC()->SelectObject(pOld);
        return sz;
    }
    int LargerWidth(const CString& str) { return Width(settings.GetLargerFont(1), str); }
};

TEST_F(TAObjLegendTest, AveragesShareTheFirstRowAndTheOtherOverlaysGetRowsOfTheirOwn)
{
    LoadWithOverlays(40);
    ASSERT_TRUE(obj.CreateIndicators(key, &settings, 8));
    // Six averages, then alligator, channel, band and SAR, in this order; the index ranges below
    // rely on it.
    ASSERT_EQ(10, obj.GetOverlayCount());
    ASSERT_TRUE(obj.CalcOverlays(key, 0, 39));
    const CSize d = Digit();
    CDibCanvas dib(10, 10);

    // A wide panel: all six averages side by side, 2 digits apart.
    const CRect rcWide(10, 20, 3000, 400);
    CRect rcLegend(0, 0, 0, 0);
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, rcWide, 0, 1, rcLegend);
    std::vector<CRect> items;
    // The right end of the items so far, from which the start of the next one is worked out.
    int nRight = 0;
    for (int k = 0; k < 6; ++k)
    {
        const CRect r = obj.GetOverlay(k)->GetLegendRect(0);
        ASSERT_FALSE(r.IsRectEmpty()) << k;
        EXPECT_EQ(22, r.top) << k;
        EXPECT_EQ(22 + d.cy, r.bottom) << k;
        // The first item starts 2 pixels inside the panel, at 12. Each later one starts two digit
        // widths after the end of the one before.
        EXPECT_EQ(k == 0 ? 12 : nRight + 2 * d.cx, r.left) << k;
        // N/A stands for a missing value, so each average must have one at the newest bar.
        EXPECT_NE(CString("N/A"), obj.GetOverlay(k)->GetLegendValue(0)) << k;
        // The cast is needed because the rectangle's edge is a LONG and std::max takes two values
        // of one type.
        nRight = std::max(nRight, (int)r.right);
        items.push_back(r);
    }
    // Alligator, channel, band and SAR: one row each below.
    CRect rcAll = items[0];
    for (int k = 6; k < 10; ++k)
    {
        const CRect r = obj.GetOverlay(k)->GetLegendRect(0);
        ASSERT_FALSE(r.IsRectEmpty()) << k;
        EXPECT_EQ(12, r.left) << k;
        // Rows are a digit's height plus 2 apart. With digits 10 high the averages are at 22 and
        // the other overlays at 34, 46, 58 and 70.
        EXPECT_EQ(22 + (d.cy + 2) * (k - 5), r.top) << k;
        for (int i = 0; i < 3; ++i)
            if (!obj.GetOverlay(k)->GetLegendRect(i).IsRectEmpty())
                rcAll.UnionRect(rcAll, obj.GetOverlay(k)->GetLegendRect(i));
    }
    for (const CRect& r : items)
        rcAll.UnionRect(rcAll, r);
    // The rectangle handed back encloses all items, and the same one is kept under index 0 for the
    // main panel.
    EXPECT_EQ(rcAll, rcLegend);
    EXPECT_EQ(rcAll, obj.GetLegendRect(0));

    // A narrow panel ending just before the third average's start: the averages that would start
    // right of it get no item, not even the one of the wide layout.
    const CRect rcNarrow(10, 20, items[2].left - 1, 400);
    CRect rcNarrowLegend(0, 0, 0, 0);
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, rcNarrow, 0, 1, rcNarrowLegend);
    for (int k = 0; k < 6; ++k)
    {
        if (k < 2)
        {
            // The averages that still fit stay exactly where the wide layout put them; a narrower
            // panel does not close up the gaps.
            EXPECT_EQ(items[(size_t)k], obj.GetOverlay(k)->GetLegendRect(0)) << k;
        }
        else
        {
            EXPECT_TRUE(obj.GetOverlay(k)->GetLegendRect(0).IsRectEmpty()) << k;
        }
    }
    // Only the first two averages count for the enclosing rectangle now, so it must have shrunk
    // from the wide layout's.
    CRect rcNarrowAll = items[0];
    rcNarrowAll.UnionRect(rcNarrowAll, items[1]);
    for (int k = 6; k < 10; ++k)
    {
        // The other overlays keep their rows even though four averages were dropped from the first
        // one.
        EXPECT_EQ(22 + (d.cy + 2) * (k - 5), obj.GetOverlay(k)->GetLegendRect(0).top) << k;
        for (int i = 0; i < 3; ++i)
            if (!obj.GetOverlay(k)->GetLegendRect(i).IsRectEmpty())
                rcNarrowAll.UnionRect(rcNarrowAll, obj.GetOverlay(k)->GetLegendRect(i));
    }
    EXPECT_EQ(rcNarrowAll, rcNarrowLegend);
}

TEST_F(TAObjLegendTest, APanelLowerThanOneRowGetsNoItems)
{
    LoadWithOverlays(20);
    ASSERT_TRUE(obj.CreateIndicators(key, &settings, 8));
    ASSERT_TRUE(obj.CalcOverlays(key, 0, 19));
    const CSize d = Digit();
    CDibCanvas dib(10, 10);
    // The row's bottom (top + 2 + h) reaches the panel's bottom: nothing fits.
    CRect rcLegend(1, 1, 3, 3);
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, CRect(0, 0, 800, 2 + d.cy), 0, 1, rcLegend);
    for (int k = 0; k < obj.GetOverlayCount(); ++k)
        EXPECT_TRUE(obj.GetOverlay(k)->GetLegendRect(0).IsRectEmpty()) << k;
    EXPECT_EQ(CRect(1, 1, 3, 3), rcLegend);
    EXPECT_EQ(CRect(1, 1, 3, 3), obj.GetLegendRect(0));
    // One pixel more and the first row fits.
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, CRect(0, 0, 800, 3 + d.cy), 0, 1, rcLegend);
    EXPECT_FALSE(obj.GetOverlay(0)->GetLegendRect(0).IsRectEmpty());
}

TEST_F(TAObjLegendTest, NothingIsLaidOutWithoutLoadedBarsOrSettings)
{
    MakeKey();
    obj.SetColorSet(&colors);
    // An average exists, so only the missing bars can keep the layout from giving it an item.
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3001, 1, 5, 0, 0, ""), TRUE));
    CDibCanvas dib(10, 10);
    CRect rcLegend(0, 0, 0, 0);
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, CRect(0, 0, 800, 300), 0, 1, rcLegend);
    EXPECT_TRUE(obj.GetOverlay(0)->GetLegendRect(0).IsRectEmpty());
    EXPECT_TRUE(obj.GetLegendRect(0).IsRectEmpty());
    obj.LayoutSubChartLegend(dib.DC(), key, NULL, CRect(0, 0, 800, 300), 1, 0, 1);
    EXPECT_TRUE(obj.GetLegendRect(1).IsRectEmpty());
    // Indices outside the panels give an empty rectangle.
    EXPECT_TRUE(obj.GetLegendRect(7).IsRectEmpty());
    EXPECT_TRUE(obj.GetLegendRect(-1).IsRectEmpty());
}

TEST_F(TAObjLegendTest, SubChartLegendsSitAtTheTopOfTheirPanels)
{
    LoadWithOverlays(40);
    ShowEntry(0, 1001, 6, 12);
    ShowEntry(1, 22, 0);
    ASSERT_TRUE(obj.CreateIndicators(key, &settings, 8));
    ASSERT_EQ(2, obj.GetSubChartCount());
    obj.CalcSubCharts(key, 0, 39);
    const CSize d = Digit();
    CDibCanvas dib(10, 10);

    // Panel numbers start at 1 for the sub-charts, since 0 is the main panel: panel 1 shows
    // GetSubChart(0), panel 2 GetSubChart(1).
    obj.LayoutSubChartLegend(dib.DC(), key, &settings, CRect(10, 300, 800, 400), 1, 0, 1);
    const CRect r = obj.GetLegendRect(1);
    EXPECT_EQ(12, r.left);
    // The same 2 pixel margin as in the main panel: 300 + 2 from the top and 10 + 2 from the left.
    EXPECT_EQ(302, r.top);
    EXPECT_EQ(302 + d.cy, r.bottom);
    EXPECT_EQ(obj.GetSubChart(0)->GetLegendRect(0).left, 12);
    EXPECT_NE(CString("N/A"), obj.GetSubChart(0)->GetLegendValue(0));

    // A data-fed indicator whose series is not loaded shows no value.
    obj.LayoutSubChartLegend(dib.DC(), key, &settings, CRect(10, 400, 800, 500), 2, 0, 1);
    EXPECT_EQ(402, obj.GetLegendRect(2).top);
    EXPECT_EQ(CString("N/A"), obj.GetSubChart(1)->GetLegendValue(0));

    // No indicator in panel 3: its rectangle stays; a panel too low for a row gets no items.
    obj.LayoutSubChartLegend(dib.DC(), key, &settings, CRect(10, 500, 800, 600), 3, 0, 1);
    EXPECT_TRUE(obj.GetLegendRect(3).IsRectEmpty());
    // The row would end at 302 + d.cy, right on the panel's bottom. The items and the rectangle of
    // the earlier layout of panel 1 must be emptied, not kept.
    obj.LayoutSubChartLegend(dib.DC(), key, &settings, CRect(10, 300, 800, 302 + d.cy), 1, 0, 1);
    EXPECT_TRUE(obj.GetLegendRect(1).IsRectEmpty());
    EXPECT_TRUE(obj.GetSubChart(0)->GetLegendRect(0).IsRectEmpty());
}

TEST_F(TAObjLegendTest, TitleValueColoursByLimitsReferenceAndFrequency)
{
    struct Row
    {
        INT32 v, up, down, ref;
        int nFreq;
        int nBack, nText;
    };
    // At frequencies 8, 3 and 11 the value 10500 is at the upper limit and gets 31 and 347; at 9
    // and 12 it only counts as above the reference, 20 and 28. The lower limit behaves alike with
    // 33 and 348 at 8, but 29 at 10. A value of 0 lies below the lower limit and still gets the
    // neutral 21, as does any value without limits and reference.
    const Row rows[] = {
        {0, 10500, 9500, 10000, 8, 20, 21},
        {10500, 10500, 9500, 10000, 8, 31, 347},
        {10500, 10500, 9500, 10000, 3, 31, 347},
        {10500, 10500, 9500, 10000, 11, 31, 347},
        {10500, 10500, 9500, 10000, 9, 20, 28},
        {10500, 10500, 9500, 10000, 12, 20, 28},
        {9500, 10500, 9500, 10000, 8, 33, 348},
        {9500, 10500, 9500, 10000, 10, 20, 29},
        {10000, 10500, 9500, 10000, 8, 20, 21},
        {10200, 10500, 9500, 10000, 8, 20, 28},
        {9800, 10500, 9500, 10000, 8, 20, 29},
        {10200, 0, 0, 0, 8, 20, 21},
    };
    CFontEntry* pFont = settings.GetLargerFont(1);
    ASSERT_TRUE(pFont != NULL);
    for (const Row& r : rows)
    {
        CDibCanvas dib(100, 30);
        // DrawTitleValue gets no settings, so it draws in the font its caller has selected.
        CFont* pOld = dib.DC()->SelectObject(pFont->GetFont());
        dib.DC()->SetBkMode(TRANSPARENT);
        // A colour and a mode set beforehand, to check below that the call puts both back.
        dib.DC()->SetTextColor(RGB(9, 9, 9));
        const CRect rc(0, 0, 100, 30);
        CTAObj::DrawTitleValue(dib.DC(), &colors, rc, "888", r.v, r.up, r.down, r.ref, r.nFreq);
        EXPECT_GT(dib.Count(rc, C(r.nBack)), 0) << r.v << " " << r.nFreq;
        EXPECT_GT(dib.Count(rc, C(r.nText)), 0) << r.v << " " << r.nFreq;
        // These are all the colours the rows above name. Those not expected must be missing
        // altogether, so a wrong background under the right text is noticed too.
        for (int nOther : {20, 21, 28, 29, 31, 33, 347, 348})
        {
            if (nOther != r.nBack && nOther != r.nText)
            {
                EXPECT_EQ(0, dib.Count(rc, C(nOther))) << r.v << " " << r.nFreq << " " << nOther;
            }
        }
        EXPECT_EQ(TRANSPARENT, dib.DC()->GetBkMode());
        EXPECT_EQ(RGB(9, 9, 9), dib.DC()->GetTextColor());
        dib.DC()->SelectObject(pOld);
    }
}

TEST_F(TAObjLegendTest, ChangeMarkComparesTheSecondAndThirdCloses)
{
    struct Row
    {
        INT32 nFrom, nTo;
        char cSettlement;
        const char* pszText;  // the mark's text, or null for an arrow
        int nColor;
    };
    // The last row rises from 100 to 105 like the second, but the settlement mark comes first: the
    // text is s in the neutral colour 21 and no arrow.
    const Row rows[] = {
        {100, 100, ' ', "=", 21},
        {100, 105, ' ', NULL, 28},
        {100, 95, ' ', NULL, 29},
        {100, 105, '1', "s", 21},
    };
    for (const Row& r : rows)
    {
        // The quote comes before the new key because SetUpKey reads a quote only when the feed
        // already has one.
        SetMarkQuote('T', r.cSettlement);
        NewKey(1);
        OVHistData bars[3] = {};
        // Far from the other closes, so a comparison with the first bar would show: the row 100 to
        // 100 would no longer be equal.
        bars[0].nClose = 1;
        bars[1].nClose = r.nFrom;
        bars[2].nClose = r.nTo;
        CDibCanvas dib(100, 30, C(41));
        CRect rc(10, 0, 100, 30);
        CTAObj::DrawChangeMark(dib.DC(), &colors, key, bars, 8, 10, &settings, rc);
        const CRect all(0, 0, 100, 30);
        EXPECT_GT(dib.Count(all, C(r.nColor)), 0) << r.nTo << r.cSettlement;
        for (int nOther : {21, 28, 29})
        {
            if (nOther != r.nColor)
            {
                EXPECT_EQ(0, dib.Count(all, C(nOther))) << r.nTo << r.cSettlement;
            }
        }
        // The left edge moves past the mark, which leaves the rest of the rectangle to whatever
        // follows: from 10 to 18 for an arrow, or by the text's width in the larger font.
        EXPECT_EQ(10 + (r.pszText != NULL ? LargerWidth(r.pszText) : 8), rc.left) << r.nTo << r.cSettlement;
    }
    // Nothing without settings.
    CDibCanvas dib(100, 30, C(41));
    OVHistData bars[3] = {};
    CRect rc(10, 0, 100, 30);
    CTAObj::DrawChangeMark(dib.DC(), &colors, key, bars, 8, 10, NULL, rc);
    EXPECT_EQ(10, rc.left);
    // All 3000 pixels still have the canvas colour, so nothing was drawn.
    EXPECT_EQ(100 * 30, dib.Count(CRect(0, 0, 100, 30), C(41)));
}

TEST_F(TAObjLegendTest, TickArrowFollowsTheLastTicksDirection)
{
    struct Row
    {
        int nSymbolType;
        char cState;
        int nWidth;
        int nColor;  // 0: no arrow
    };
    // State 2 gives the rising colour 28 and state 1 the falling 29. There is no arrow for state
    // T, for symbol type 2 even in state 2, or in a rectangle 7 wide, one pixel less than the
    // arrow's cell.
    const Row rows[] = {
        {1, '2', 90, 28}, {1, '1', 90, 29}, {1, 'T', 90, 0}, {2, '2', 90, 0}, {1, '2', 7, 0},
    };
    for (const Row& r : rows)
    {
        SetMarkQuote(r.cState);
        NewKey(r.nSymbolType);
        CDibCanvas dib(100, 30, C(41));
        CRect rc(10, 0, 10 + r.nWidth, 30);
        CTAObj::DrawTickArrow(dib.DC(), &colors, key, &settings, 8, 10, rc);
        const CRect all(0, 0, 100, 30);
        if (r.nColor != 0)
        {
            EXPECT_GT(dib.Count(all, C(r.nColor)), 0) << r.cState;
            // The cell of 8 pixels is taken off the left: 10 + 8.
            EXPECT_EQ(18, rc.left) << r.cState;
            // The arrow lies in the mark's cell at the rectangle's left.
            EXPECT_EQ(dib.Count(all, C(r.nColor)), dib.Count(CRect(10, 0, 18, 30), C(r.nColor))) << r.cState;
        }
        else
        {
            EXPECT_EQ(100 * 30, dib.Count(all, C(41))) << r.nSymbolType << r.cState << r.nWidth;
            // Without an arrow no room is used up either, so what follows starts at the old place.
            EXPECT_EQ(10, rc.left) << r.nSymbolType << r.cState << r.nWidth;
        }
    }
    // Nothing without a key or settings.
    CDibCanvas dib(100, 30, C(41));
    CRect rc(10, 0, 100, 30);
    // One argument is missing at a time: first the key, then the settings, with the key of the
    // last row still there.
    CTAObj::DrawTickArrow(dib.DC(), &colors, NULL, &settings, 8, 10, rc);
    CTAObj::DrawTickArrow(dib.DC(), &colors, key, NULL, 8, 10, rc);
    EXPECT_EQ(10, rc.left);
}

TEST_F(TAObjLegendTest, TitleAndLegendRowsOfAChartDoNotOverlap)
{
    // The program's colours, the title above a main panel with every overlay on.
    CColorSet preset;
    ASSERT_TRUE(preset.LoadPresets(OVK_COLORSET_RESOURCE));
    ASSERT_TRUE(preset.SelectPreset(0));
    // The presets are copied into the fixture's table because LoadWithOverlays hands that one to
    // obj.
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, preset.GetColor(i));
    LoadWithOverlays(120);
    ASSERT_TRUE(obj.CreateIndicators(key, &settings, 8));
    ASSERT_TRUE(obj.CalcOverlays(key, 0, 119));
    const int kWidth = 640, kHeight = 170;
    CDibCanvas dib(kWidth, kHeight, colors.GetColor(CIndicatorBase::ClrChartBG));
    const CRect rcTitle(0, 0, kWidth, 24);
    const CRect rcPanel(0, 24, kWidth - 60, kHeight);
    dib.DC()->FillSolidRect(rcPanel.right, 0, 1, kHeight, colors.GetColor(CIndicatorBase::ClrChartGrid));
    dib.DC()->FillSolidRect(0, rcPanel.top, kWidth, 1, colors.GetColor(CIndicatorBase::ClrChartGrid));
    // The title gets a pointer to bar 117 of 0 to 119, so the last three bars lie behind it, as in
    // the change mark test.
    obj.DrawTitle(dib.DC(), key, &settings, obj.GetDisplayBars() + 117, rcTitle, FALSE,
                  colors.GetColor(CIndicatorBase::ClrText));
    CRect rcLegend(0, 0, 0, 0);
    // The layout has to come before DrawLegend, since it sets the item rectangles that are read
    // back below.
    obj.LayoutOverlayLegends(dib.DC(), key, &settings, rcPanel, 0, 1, rcLegend);
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.pKey = key;
    ctx.rcPanel = rcPanel;
    ctx.pDigitFont = settings.GetSmallerFont(1);
    ctx.pTextFont = settings.GetSmallerFont(0);
    std::vector<CRect> drawn;
    for (int k = 0; k < obj.GetOverlayCount(); ++k)
    {
        CIndicatorBase* p = obj.GetOverlay(k);
        p->DrawLegend(dib.DC(), ctx, rcPanel, 119);
        for (int i = 0; i < 3; ++i)
        {
            const CRect r = p->GetLegendRect(i);
            // An average may start inside the panel and end beyond it. Such items are left out, so
            // the checks below cover only those that fit in full.
            if (!r.IsRectEmpty() && r.right <= rcPanel.right)
                drawn.push_back(r);
        }
    }
    // Four rows: the averages that fit, then alligator, channel, band and SAR.
    EXPECT_GE(drawn.size(), 2u + 3u + 3u + 3u + 1u);
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_GE(drawn[i].top, rcPanel.top + 2) << i;
        EXPECT_LE(drawn[i].bottom, rcPanel.bottom) << i;
        // Starting at i + 1 compares each pair once and no item with itself. IntersectRect returns
        // FALSE for rectangles that only touch.
        for (size_t j = i + 1; j < drawn.size(); ++j)
        {
            CRect rcBoth;
            EXPECT_FALSE(rcBoth.IntersectRect(drawn[i], drawn[j])) << i << " " << j;
        }
    }
    // The title drew in its own row only.
    EXPECT_LT(dib.Count(rcTitle, colors.GetColor(CIndicatorBase::ClrChartBG)), kWidth * 24);
    char szPath[MAX_PATH] = {};
    // Returns 0 when the variable is not set, so a normal run writes no picture.
    if (::GetEnvironmentVariableA("OVK_TITLE_PNG", szPath, MAX_PATH) > 0)
    {
        EXPECT_TRUE(SavePanelPng(dib, kWidth, kHeight, szPath)) << szPath;
    }
}

} // namespace
