// The chart engine's high and low price labels (the bars found, where the labels go, when they
// are drawn) and the start markers of the averages.
#if __has_include("ChartAllocFailure.h")
#include "ChartAllocFailure.h"
// The memory test at the end of the file is compiled only under this macro, so the other tests
// still build where the allocation failure header is not found.
#define TAOBJ_HIGHLOW_ALLOC_FAILURE 1
#endif
#include "TAObjDrawFixture.h"

#include <vector>

namespace {

// Adds only the label text to the drawing fixture. The tests measure that text themselves and
// compare the result with the rectangles obj keeps, so the expected places follow the font in use
// instead of fixed pixel widths.
class TAObjHighLowTest : public CTAObjDrawFixture
{
protected:
    // A label reads as the plain price, unsigned.
    CString PriceText(INT32 nPrice)
    {
        // The key does the formatting, so a test has to call MakeKey before it asks for a text.
        CString str;
        key->GetPriceString(nPrice, str, 0);
        return str;
    }
};

TEST_F(TAObjHighLowTest, TiesGoToTheLaterBarAndGapsDoNotCount)
{
    // Bar 5 has no open; bar 6 lies beyond the limit.
    const std::vector<OVHistData> bars = {Bar(10, 12, 8, 10), Bar(13, 15, 11, 14), Bar(12, 15, 11, 12),
                                          Bar(10, 13, 7, 14), Bar(9, 11, 7, 9),   Bar(0, 99, 1, 50),
                                          Bar(8, 120, 1, 8)};
    // Types 0 and 4 compare closes: 10, 14, 12, 14, 9 give the later 14 at bar 3 and the 9 at bar
    // 4. Types 1 and 2 compare highs and lows: the later 15 is at bar 2, the later 7 at bar 4.
    // Bars 5 and 6 would win if they counted, with highs 99 and 120, lows of 1 and closes 50 and
    // 8.
    const struct
    {
        int nType, nHigh, nLow;
    } cases[] = {{0, 3, 4}, {4, 3, 4}, {1, 2, 4}, {2, 2, 4}};
    for (const auto& c : cases)
    {
        // Reset for each type, so that a result left by the type before cannot pass for this
        // one's.
        obj.SetHighBarIndex(-1);
        obj.SetLowBarIndex(-1);
        EXPECT_TRUE(obj.FindHighLowBars(bars.data(), 0, 6, 6, c.nType)) << c.nType;
        EXPECT_EQ(c.nHigh, obj.GetHighBarIndex()) << c.nType;
        EXPECT_EQ(c.nLow, obj.GetLowBarIndex()) << c.nType;
    }
    // From bar 1 on only: the low of types 1 and 2 is still the later of the two 7s.
    EXPECT_TRUE(obj.FindHighLowBars(bars.data(), 1, 3, 7, 1));
    // Bars 1 to 3 have the highs 15, 15 and 13, and the later 15 wins.
    EXPECT_EQ(2, obj.GetHighBarIndex());
    // Bar 3 has the low 7. Bar 4 has the same low and would win the tie, so this also shows that
    // the search ends before it.
    EXPECT_EQ(3, obj.GetLowBarIndex());

    const int noLabels[] = {3, 5};
    for (int nType : noLabels)
    {
        // Two bars the search can never return here. They must still be stored afterwards, because
        // a refused type leaves both indices untouched.
        obj.SetHighBarIndex(5);
        obj.SetLowBarIndex(6);
        EXPECT_FALSE(obj.FindHighLowBars(bars.data(), 0, 6, 7, nType)) << nType;
        EXPECT_EQ(5, obj.GetHighBarIndex());
        EXPECT_EQ(6, obj.GetLowBarIndex());
    }
}

TEST_F(TAObjHighLowTest, LabelsStayInsideThePanel)
{
    // Both PriceText and the Place methods need the key for the price text.
    MakeKey();
    CDibCanvas canvas(320, 220);
    CDC* pDC = canvas.DC();
    const std::vector<OVHistData> bars = {Bar(100, 105, 95, 102)};
    const CRect rcPanel(0, 0, 300, 200);
    const CSize szHigh = pDC->GetTextExtent(PriceText(105));
    const CSize szClose = pDC->GetTextExtent(PriceText(102));
    const CSize szLow = pDC->GetTextExtent(PriceText(95));
    // Halves are rounded down, so a placed label is 2 * (cx / 2) wide: a text 25 pixels wide gets
    // a rectangle of 24. The expected edges below must use the same halves.
    const int wh = szHigh.cx / 2, wl = szLow.cx / 2, wc = szClose.cx / 2;

    // Centred above the point, or above the high's row when it is given.
    ASSERT_TRUE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 1,
                                   CTAObj::NoTopLimit));
    // The point spans 146 to 154, so its centre is 150. Without a limit the label ends 2 pixels
    // above the point's top, at 98.
    EXPECT_EQ(CRect(150 - wh, 100 - szHigh.cy - 2, 150 + wh, 98), CRect(obj.GetHighLabelRect()));
    // With the high's row at 90 the point's top of 100 no longer matters, and the label ends at
    // 88.
    ASSERT_TRUE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 1, 90));
    EXPECT_EQ(CRect(150 - wh, 90 - szHigh.cy - 2, 150 + wh, 88), CRect(obj.GetHighLabelRect()));
    ASSERT_TRUE(obj.PlaceLowLabel(pDC, key, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 2, 130));
    // The low label mirrors this: it starts 2 pixels below the given row 130 and is as wide as the
    // text of the low, 95.
    EXPECT_EQ(CRect(150 - wl, 132, 150 + wl, 132 + szLow.cy), CRect(obj.GetLowLabelRect()));
    // The close for the line chart, below the point's bottom without a limit.
    ASSERT_TRUE(obj.PlaceLowLabel(pDC, key, bars.data(), rcPanel, CRect(150, 100, 150, 100), 0, 0,
                                  CTAObj::NoBottomLimit));
    EXPECT_EQ(CRect(150 - wc, 102, 150 + wc, 102 + szClose.cy), CRect(obj.GetLowLabelRect()));

    // At the left edge the label starts at the panel's edge, at the right it ends there.
    ASSERT_TRUE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(1, 100, 1, 100), 0, 0, CTAObj::NoTopLimit));
    // Centred on x = 1 the label would begin at 1 - wc, outside the panel. It is moved as a whole
    // and not cut, so its width stays 2 * wc.
    EXPECT_EQ(0, obj.GetHighLabelRect().left);
    EXPECT_EQ(2 * wc, obj.GetHighLabelRect().right);
    ASSERT_TRUE(obj.PlaceLowLabel(pDC, key, bars.data(), rcPanel, CRect(299, 100, 299, 100), 0, 4,
                                  CTAObj::NoBottomLimit));
    // The same at the other side: centred on 299 it would end at 299 + wc, beyond the panel's
    // right edge of 300.
    EXPECT_EQ(300, obj.GetLowLabelRect().right);
    EXPECT_EQ(300 - 2 * wc, obj.GetLowLabelRect().left);

    // Near the top the high label is pushed down, near the bottom the low label up.
    ASSERT_TRUE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(146, 4, 154, 30), 0, 1, 3));
    // Two pixels above row 3 the label would end at 1 and begin above the panel. Staying inside
    // comes before keeping clear of the point, so it now covers the point's top.
    EXPECT_EQ(0, obj.GetHighLabelRect().top);
    EXPECT_EQ(szHigh.cy, obj.GetHighLabelRect().bottom);
    ASSERT_TRUE(obj.PlaceLowLabel(pDC, key, bars.data(), rcPanel, CRect(146, 150, 154, 196), 0, 1, 197));
    // Below row 197 the label would start at 199 and run past the panel's bottom of 200, so it is
    // moved up until it ends there.
    EXPECT_EQ(200, obj.GetLowLabelRect().bottom);
    EXPECT_EQ(200 - szLow.cy, obj.GetLowLabelRect().top);

    // Point and figure, no chart, no symbol or no bars: nothing placed.
    const RECT rcBefore = obj.GetHighLabelRect();
    EXPECT_FALSE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 3, 90));
    EXPECT_FALSE(obj.PlaceHighLabel(pDC, key, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 5, 90));
    EXPECT_FALSE(obj.PlaceHighLabel(pDC, NULL, bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 1, 90));
    EXPECT_FALSE(obj.PlaceLowLabel(pDC, key, NULL, rcPanel, CRect(146, 100, 154, 120), 0, 1, 90));
    EXPECT_EQ(CRect(rcBefore), CRect(obj.GetHighLabelRect()));
}

TEST_F(TAObjHighLowTest, OnlyTheStoredBarsGetTheirLabelDrawn)
{
    MakeKey();
    obj.SetColorSet(&colors);
    settings.SetFontSize(12);
    const std::vector<OVHistData> bars = {Bar(100, 105, 95, 102), Bar(100, 108, 90, 104)};
    const CRect rcPanel(0, 0, 300, 200);
    CDibCanvas canvas(320, 220);
    FillBackground(canvas);
    // Bar 1 is stored as both the high and the low bar. The panel's drawing can thus call the
    // label methods for any bar, and only the call for the stored index draws.
    obj.SetHighBarIndex(1);
    obj.SetLowBarIndex(1);
    obj.DrawHighLabel(key, &settings, canvas.DC(), bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 1, Color(21),
                      80, 140);
    obj.DrawLowLabel(key, &settings, canvas.DC(), bars.data(), rcPanel, CRect(146, 100, 154, 120), 0, 1, Color(21),
                     80, 140);
    // Both calls were for bar 0, which is not stored: neither the text colour 21 nor the halo
    // colour 0 may appear.
    EXPECT_EQ(0, canvas.Count(Color(21)));
    EXPECT_EQ(0, canvas.Count(Color(0)));

    obj.DrawHighLabel(key, &settings, canvas.DC(), bars.data(), rcPanel, CRect(146, 100, 154, 120), 1, 1, Color(21),
                      80, 140);
    CRect rcHigh(obj.GetHighLabelRect());
    // The high's row is 80 and the gap 2 pixels, so the stored rectangle ends at 78.
    EXPECT_EQ(78, rcHigh.bottom);
    // Drawn two pixels lower than placed, on its halo, above the high's row.
    rcHigh.OffsetRect(0, 2);
    EXPECT_GT(canvas.Count(rcHigh, Color(21)), 0);
    EXPECT_GT(canvas.Count(Color(0)), 0);
    // Only the high label has been drawn so far, and its text must stay above row 81.
    EXPECT_EQ(0, canvas.Count(CRect(0, 81, 320, 220), Color(21)));

    obj.DrawLowLabel(key, &settings, canvas.DC(), bars.data(), rcPanel, CRect(146, 100, 154, 120), 1, 1, Color(21),
                     80, 140);
    CRect rcLow(obj.GetLowLabelRect());
    // 140, the low's row, plus the gap of 2.
    EXPECT_EQ(142, rcLow.top);
    // The low label is drawn two pixels higher than placed, the opposite of the high label's
    // shift.
    rcLow.OffsetRect(0, -2);
    EXPECT_GT(canvas.Count(rcLow, Color(21)), 0);
    // The rows between the two labels stay free of text, so neither label runs into the bars
    // between the high's and the low's row.
    EXPECT_EQ(0, canvas.Count(CRect(0, 81, 320, 139), Color(21)));
}

// The main panel with and without the setting.
class TAObjHighLowPanelTest : public TAObjHighLowTest
{
protected:
    // Loads 40 days and draws them as a main panel. The font size and the range come from the
    // fixture's settings, but the panel is drawn with pSettings, so a test can pass another
    // object. A key is left behind that the caller deletes before it draws again.
    void Draw(CDibCanvas& canvas, CModeData* pSettings, int nType)
    {
        LoadDays(40, 40, 40, 0);
        settings.SetFontSize(12);
        // Start values beyond the prices used here, the maximum very low and the minimum very
        // high, so that the first bar replaces both.
        double dMax = -1e8, dMin = 1e8;
        obj.CalcMainRange(key, &settings, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom, 40, dMax, dMin,
                          TRUE, settings.GetShowHighLowPrice());
        FillBackground(canvas);
        // Emptied first: a rectangle that is not empty after the drawing was placed by this
        // drawing.
        obj.SetHighLabelRect(CRect());
        obj.SetLowLabelRect(CRect());
        obj.DrawMainPanel(canvas.DC(), key, pSettings, rcPanel, rcAxis, CRect(0, 0, 480, 260), FALSE, FALSE, nType, 0,
                          0, 39, Color(56), settings.GetSmallerFont(1), 1);
    }
    // Leaves out column 0, column 399 and row 239, so that pixels on these edges of the panel do
    // not enter the colour counts.
    CRect Inner() const { return CRect(1, 0, 399, 239); }
    const CRect rcPanel = CRect(0, 0, 400, 240);
    const CRect rcAxis = CRect(400, 0, 460, 240);
};

TEST_F(TAObjHighLowPanelTest, TheSettingShowsTheLabelsOfTheShownBars)
{
    // The types for which FindHighLowBars finds bars; it refuses 3 and 5.
    const int types[] = {0, 1, 2, 4};
    for (int nType : types)
    {
        settings.SetShowHighLowPrice(1);
        CDibCanvas canvas(480, 260);
        Draw(canvas, &settings, nType);
        // Closes and highs rise bar by bar: the newest bar is the highest, the first the lowest.
        EXPECT_EQ(39, obj.GetHighBarIndex()) << nType;
        EXPECT_EQ(0, obj.GetLowBarIndex()) << nType;
        CRect rcHigh(obj.GetHighLabelRect()), rcLow(obj.GetLowLabelRect());
        EXPECT_FALSE(rcHigh.IsRectEmpty()) << nType;
        EXPECT_LE(rcHigh.right, rcPanel.right) << nType;
        EXPECT_GE(rcHigh.top, rcPanel.top) << nType;
        // The lowest bar is the first one, close to the left edge, so its label is pushed against
        // that edge.
        EXPECT_EQ(rcPanel.left, rcLow.left) << nType;
        EXPECT_LE(rcLow.bottom, rcPanel.bottom) << nType;
        rcHigh.OffsetRect(0, 2);
        rcLow.OffsetRect(0, -2);
        EXPECT_GT(canvas.Count(rcHigh, Color(21)), 0) << nType;
        EXPECT_GT(canvas.Count(rcLow, Color(21)), 0) << nType;
        // SetUpKey stores a new key without deleting the old one, so the old key has to go before
        // the next type is drawn.
        delete key;
        key = NULL;
    }
}

TEST_F(TAObjHighLowPanelTest, NoLabelsWithTheSettingOffOrOtherSettings)
{
    settings.SetShowHighLowPrice(0);
    CDibCanvas off(480, 260);
    Draw(off, &settings, 1);
    EXPECT_TRUE(CRect(obj.GetHighLabelRect()).IsRectEmpty());
    EXPECT_TRUE(CRect(obj.GetLowLabelRect()).IsRectEmpty());
    EXPECT_EQ(0, off.Count(Inner(), Color(21)));
    // Colour 236 shows that the chart itself was drawn, so the missing label text does not come
    // from an empty panel.
    EXPECT_GT(off.Count(Inner(), Color(236)), 0);
    delete key;
    key = NULL;

    // Only the font size is set here, so the label setting keeps the value a new object has.
    CModeData plain;
    plain.SetFontSize(12);
    CDibCanvas other(480, 260);
    Draw(other, &plain, 1);
    EXPECT_TRUE(CRect(obj.GetHighLabelRect()).IsRectEmpty());
    EXPECT_EQ(0, other.Count(Inner(), Color(21)));
    EXPECT_GT(other.Count(Inner(), Color(236)), 0);
}

TEST_F(TAObjHighLowPanelTest, AWindowWithoutPricedBarsGetsNoLabels)
{
    // Stored bars exist, but the window holds none of them yet.
    SetHistory(8, DailyBars(20170601, 20), 20170620);
    SetQuote(20170620, 118, 121, 117, 5000);
    MakeKey();
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 40, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 40, 0, 0, 0, FALSE));
    // The feed's bars did arrive, so the missing labels below come from the empty window and not
    // from missing history.
    ASSERT_GT(obj.GetTotalCount(), 0);
    settings.SetFontSize(12);
    settings.SetShowHighLowPrice(1);
    CDibCanvas canvas(480, 260);
    FillBackground(canvas);
    obj.DrawMainPanel(canvas.DC(), key, &settings, rcPanel, rcAxis, CRect(0, 0, 480, 260), FALSE, FALSE, 1, 0, 0, 39,
                      Color(56), settings.GetSmallerFont(1), 1);
    EXPECT_TRUE(CRect(obj.GetHighLabelRect()).IsRectEmpty());
    EXPECT_TRUE(CRect(obj.GetLowLabelRect()).IsRectEmpty());
    EXPECT_EQ(0, canvas.Count(Inner(), Color(21)));
}

TEST_F(TAObjHighLowTest, AverageMarkerStartsAtTheOldestBarOfTheNewestAverage)
{
    // First 10, 30 loaded bars (10 to 39), 100 slots: a wide empty margin at the right.
    LoadDays(40, 100, 30, 10);
    const int overlays[][2] = {{3003, 20}, {3007, 0}, {3008, 10}, {3009, 5}, {3010, 2}, {3006, 99}};
    for (const auto& o : overlays)
        ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(o[0], 1, o[1], 2, 2, ""), TRUE)) << o[0];
    const CRect rcPanel(0, 0, 600, 300);
    ASSERT_TRUE(obj.BuildMAStartMarkers(rcPanel, 6));
    // The expected positions come from the same helpers as the chart's own. The test thus fixes
    // which bar gets the marker, not the pixel formula.
    const CRect rcInner = CTAObj::GetInnerPlotRect(rcPanel, 6);
    const int nHalf = CTAObj::GetBodyWidth(rcInner.Width(), 100) / 2;
    // Alligator and SAR get none; the 99-bar average does not fit (10 < 109 - 99 fails).
    const struct
    {
        // The newest loaded bar is 39, so an average over n bars reaches back to bar 40 - n: 20
        // for 20 bars, 30 for 10 and 35 for 5.
        int nID, nPeriod, nBar, nColor;
    } expected[] = {{3003, 20, 20, 218}, {3008, 10, 30, 223}, {3009, 5, 35, 224}};
    ASSERT_EQ(3, obj.GetMarkerCount());
    for (int i = 0; i < 3; ++i)
    {
        const TAMarkerRecord* p = obj.GetMarker(i);
        ASSERT_TRUE(p != NULL);
        // The window runs from bar 10 to 109, its 100 slots including the empty ones at the right.
        const int x = CTAObj::BarToX(rcInner, expected[i].nBar, 10, 109);
        EXPECT_EQ(expected[i].nID, p->nID);
        EXPECT_EQ(expected[i].nPeriod, p->nPeriod);
        EXPECT_EQ(x, p->x) << p->nID;
        EXPECT_EQ(x - nHalf, p->nLeft) << p->nID;
        EXPECT_EQ(x + nHalf, p->nRight) << p->nID;
        EXPECT_EQ(Color(expected[i].nColor), p->crColor) << p->nID;
    }
    // Built again: the list is replaced, not extended; without a colour table the colour is 0.
    obj.SetColorSet(NULL);
    ASSERT_TRUE(obj.BuildMAStartMarkers(rcPanel, 6));
    ASSERT_EQ(3, obj.GetMarkerCount());
    EXPECT_EQ(COLORREF(0), obj.GetMarker(0)->crColor);
    // Index 3 is one past the last marker and gives NULL.
    EXPECT_TRUE(obj.GetMarker(3) == NULL);
    obj.ClearMAStartMarkers();
    EXPECT_EQ(0, obj.GetMarkerCount());
}

TEST_F(TAObjHighLowTest, NoMarkersWithoutBars)
{
    // An object that was never prepared and has neither bars nor averages.
    CTAObj empty;
    EXPECT_FALSE(empty.BuildMAStartMarkers(CRect(0, 0, 600, 300), 6));
    EXPECT_EQ(0, empty.GetMarkerCount());

    // A window with no loaded bar.
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    MakeKey();
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 6, 0, 0, 0, FALSE));
    // With an average present, the refusal below can only come from the window without loaded
    // bars.
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3001, 1, 2, 0, 0, ""), TRUE));
    EXPECT_FALSE(obj.BuildMAStartMarkers(CRect(0, 0, 600, 300), 6));
    EXPECT_EQ(0, obj.GetMarkerCount());
}

#ifdef TAOBJ_HIGHLOW_ALLOC_FAILURE
TEST_F(TAObjHighLowTest, MarkersThatFindNoMemoryAreLeftOutAndReported)
{
    LoadDays(40, 40, 40, 0);
    const int periods[] = {5, 10, 20};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3001 + i, 1, periods[i], 0, 0, ""), TRUE));
    int nFailures = 0;
    // n rises until a run ends without a reported failure. That run must build all three markers;
    // the runs before it must return FALSE and hold fewer.
    for (int n = 1; n < 50; ++n)
    {
        BOOL bResult;
        bool bFailed;
        {
            // The failure object lives only for this one call. Its state is read before it goes,
            // and the checks below run outside its scope.
            CChartAllocFailure fail(n);
            bResult = obj.BuildMAStartMarkers(CRect(0, 0, 600, 300), 0);
            bFailed = fail.HasFailed();
        }
        if (!bFailed)
        {
            EXPECT_TRUE(bResult);
            EXPECT_EQ(3, obj.GetMarkerCount());
            break;
        }
        ++nFailures;
        EXPECT_FALSE(bResult) << n;
        EXPECT_LT(obj.GetMarkerCount(), 3) << n;
        for (int i = 0; i < obj.GetMarkerCount(); ++i)
        {
            ASSERT_TRUE(obj.GetMarker(i) != NULL) << n;
            // The indicators have the IDs 3001 to 3003, so a smaller ID would mean a marker that
            // was counted but not filled in.
            EXPECT_GE(obj.GetMarker(i)->nID, 3001) << n;
        }
    }
    // Without a single failure the loop would have checked nothing but the normal case.
    EXPECT_GE(nFailures, 1);
}
#endif

} // namespace
