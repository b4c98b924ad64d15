// The chart engine's time grid (which bars get a day, minute, year or month label) and the
// drawing of the time-axis labels and of the value labels of the main panel.
#include "ColorSet.h"
#include "DibCanvas.h"
#include "DrawPrimitives.h"
#include "IndicatorBase.h"
#include "IndicatorFixture.h"
#include "KChartModeData.h"
#include "SavePanelPng.h"
#include "TAObj.h"
#include "TAObjFixture.h"
#include "TimeLine.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

OVHistData GridBar(INT32 nDate, INT32 nTime, INT32 nSessionDate = 0)
{
    OVHistData b = {};
    b.nDate = nDate;
    b.nSessionDate = nSessionDate;
    b.nTime = nTime;
    b.nOpen = b.nHigh = b.nLow = b.nClose = 100;
    b.dVolume = 10;
    return b;
}

// Day bars of every calendar day from a date on.
std::vector<OVHistData> GridDays(INT32 nFirst, int n)
{
    std::vector<OVHistData> bars;
    for (int i = 0; i < n; ++i)
        bars.push_back(GridBar(TAFixtureAddDays(nFirst, i), 0));
    return bars;
}

int SlotOfDate(const std::vector<OVHistData>& bars, INT32 nDate)
{
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].nDate == nDate)
            return (int)i;
    return -1;
}

class TAObjTimeGridTest : public testing::Test
{
protected:
    TAObjTimeGridTest() : dib(800, 200) {}

    // The grid of slots nFirst..nLast (the last not walked) of the bars at a frequency.
    void Build(const std::vector<OVHistData>& bars, int nFreq, const CRect& rc, int nFirst, int nLast)
    {
        Clear();
        obj.BuildTimeGrid(dib.DC(), &settings, bars.data(), NULL, 0, rc, nFreq, nFirst, nLast, (int)bars.size(), xs,
                          texts, rects);
    }
    void Clear()
    {
        xs.RemoveAll();
        texts.RemoveAll();
        rects.RemoveAll();
    }
    // Width of a label: its text and "99" in the settings' smaller digit font.
    int LabelWidth(const CString& str)
    {
        CFontEntry* pFont = settings.GetSmallerFont(1);
        return CIndicatorBase::TextSize(dib.DC(), pFont, str).cx + CIndicatorBase::TextSize(dib.DC(), pFont, "99").cx;
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> v;
        for (INT_PTR i = 0; i < texts.GetSize(); ++i)
            v.push_back(texts[i]);
        return v;
    }
    // Index of the label at x; -1 without one.
    int LabelAt(int x) const
    {
        for (INT_PTR i = 0; i < xs.GetSize(); ++i)
            if ((int)xs[i] == x)
                return (int)i;
        return -1;
    }
    // Every label inside the rectangle and none overlapping another.
    void ExpectLabelsApartAndInside(const CRect& rc) const
    {
        ASSERT_EQ(xs.GetSize(), texts.GetSize());
        ASSERT_EQ(xs.GetSize(), rects.GetSize());
        for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
            EXPECT_LE(rects[i].right, rc.right) << texts[i].GetString();
            EXPECT_EQ((int)xs[i], rects[i].left);
            for (INT_PTR j = 0; j < i; ++j) {
                CRect r;
                EXPECT_FALSE(r.IntersectRect(&rects[i], &rects[j])) << texts[i].GetString() << " " << texts[j].GetString();
            }
        }
    }

    CDibCanvas dib;
    CKChartModeData settings;
    CTAObj obj;
    CUIntArray xs;
    CStringArray texts;
    CArray<CRect, const CRect&> rects;
};

TEST_F(TAObjTimeGridTest, IsLabelFreeMeansNoOverlap)
{
    CArray<CRect, const CRect&> list;
    EXPECT_TRUE(CTAObj::IsLabelFree(CRect(0, 0, 10, 10), list));
    list.Add(CRect(10, 0, 30, 10));
    list.Add(CRect(50, 0, 60, 10));
    struct Case
    {
        CRect rc;
        BOOL bFree;
    };
    const Case cases[] = {
        {CRect(0, 0, 10, 10), TRUE},  // touching at the left edge
        {CRect(30, 0, 50, 10), TRUE}, // between both
        {CRect(29, 0, 40, 10), FALSE},
        {CRect(0, 0, 11, 10), FALSE},
        {CRect(55, 0, 56, 10), FALSE}, // inside the second
        {CRect(0, 0, 100, 10), FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bFree, CTAObj::IsLabelFree(c.rc, list)) << c.rc.left << " " << c.rc.right;
}

TEST_F(TAObjTimeGridTest, MinuteChartMarksTheNextDayAtItsFirstFittingBar)
{
    // Day one has one bar; the next day follows at once, under its label.
    std::vector<OVHistData> bars;
    bars.push_back(GridBar(20240102, 132900));
    for (int i = 0; i < 40; ++i)
        bars.push_back(GridBar(20240103, 90000 + i / 60 * 10000 + i % 60 * 100));
    const CRect rc(0, 0, 41 * 15, 100);
    Build(bars, 2, rc, 0, 40);
    ExpectLabelsApartAndInside(rc);
    ASSERT_GE(texts.GetSize(), 2);
    EXPECT_STREQ("01/02 13:29", texts[0].GetString());
    EXPECT_EQ(CTAObj::BarToX(rc, 0, 0, 40), (int)xs[0]);
    // The second day's label: at the first bar whose label clears the first one.
    const int nEnd = CTAObj::BarToX(rc, 0, 0, 40) + LabelWidth("01/02 13:29");
    int nSlot = 1;
    while (CTAObj::BarToX(rc, nSlot, 0, 40) < nEnd)
        ++nSlot;
    ASSERT_GT(nSlot, 1) << "the label is wider than a bar";
    CString strDay;
    strDay.Format("01/03 09:%02d", nSlot - 1);
    EXPECT_EQ(strDay, texts[1]);
    EXPECT_EQ(CTAObj::BarToX(rc, nSlot, 0, 40), (int)xs[1]);
    // Minutes after it where they fit, none before it.
    ASSERT_GE(texts.GetSize(), 3);
    for (INT_PTR i = 2; i < texts.GetSize(); ++i) {
        EXPECT_EQ(5, texts[i].GetLength()) << texts[i].GetString();
        EXPECT_STREQ("09:", texts[i].Left(3).GetString());
        const int nBar = CTAObj::XToSlot(rc, (int)xs[i], 41);
        EXPECT_GT(nBar, nSlot);
        CString str;
        str.Format("09:%02d", nBar - 1);
        EXPECT_EQ(str, texts[i]);
    }
}

TEST_F(TAObjTimeGridTest, DayLabelPastTheRightEdgeIsTriedAgainAtTheNextBar)
{
    // Day one's bar, then four bars of the next day and the last shown slot. A width where the
    // day label fits no bar of the next day, while a minute label would fit one of them.
    std::vector<OVHistData> bars;
    bars.push_back(GridBar(20240102, 132900));
    for (int i = 0; i < 5; ++i)
        bars.push_back(GridBar(20240103, 90000 + i * 100));
    const int nDay = LabelWidth("01/03 09:00"), nMinute = LabelWidth("09:01");
    CRect rc;
    int nMinuteSlot = -1;
    for (int r = 50; r < 2000 && nMinuteSlot < 0; ++r) {
        const CRect rcTry(0, 0, r, 100);
        const int x0 = CTAObj::BarToX(rcTry, 0, 0, 5);
        if (x0 + LabelWidth("01/02 13:29") > r - 2)
            continue;
        BOOL bDayFits = FALSE;
        int nFits = -1;
        for (int k = 1; k <= 4; ++k) {
            const int x = CTAObj::BarToX(rcTry, k, 0, 5);
            if (x >= x0 + LabelWidth("01/02 13:29") && x + nDay <= r + 2)
                bDayFits = TRUE;
            if (x >= x0 + LabelWidth("01/02 13:29") && x + nMinute <= r - 2 && x + nDay > r + 2 && nFits < 0)
                nFits = k;
        }
        if (!bDayFits && nFits > 0) {
            rc = rcTry;
            nMinuteSlot = nFits;
        }
    }
    ASSERT_GT(nMinuteSlot, 0) << "no width shows it with this font";
    Build(bars, 2, rc, 0, 5);
    // Only the first day's label: the next day's bars keep trying their day label.
    ASSERT_EQ(1, texts.GetSize());
    EXPECT_STREQ("01/02 13:29", texts[0].GetString());
    // The same bars a minute chart with the first day's date throughout label their minutes.
    for (size_t i = 1; i < bars.size(); ++i)
        bars[i].nDate = 20240102;
    Build(bars, 2, rc, 0, 5);
    EXPECT_GE(texts.GetSize(), 2);
    EXPECT_GE(LabelAt(CTAObj::BarToX(rc, nMinuteSlot, 0, 5)), 0);
}

TEST_F(TAObjTimeGridTest, DayChartAcrossANewYearLabelsTheYearAndTheMonths)
{
    const std::vector<OVHistData> bars = GridDays(20231101, 121); // to 2024-02-29
    const CRect rc(0, 0, 121 * 5, 100);
    ASSERT_LT(LabelWidth("2024/01"), 28 * 5) << "labels of neighbouring months would overlap";
    Build(bars, 8, rc, 0, 120);
    ExpectLabelsApartAndInside(rc);
    // Year labels first: the window's first bar and the year's first bar.
    const std::vector<CString> expected = {"2023/11", "2024/01", "12/01", "02/01"};
    ASSERT_EQ(expected, Texts());
    EXPECT_EQ(CTAObj::BarToX(rc, 0, 0, 120), (int)xs[0]);
    EXPECT_EQ(CTAObj::BarToX(rc, SlotOfDate(bars, 20240101), 0, 120), (int)xs[1]);
    EXPECT_EQ(CTAObj::BarToX(rc, SlotOfDate(bars, 20231201), 0, 120), (int)xs[2]);
    EXPECT_EQ(CTAObj::BarToX(rc, SlotOfDate(bars, 20240201), 0, 120), (int)xs[3]);
    // Week charts label the same way; month charts only the years.
    Build(bars, 12, rc, 0, 120);
    EXPECT_EQ(expected, Texts());
    Build(bars, 10, rc, 0, 120);
    EXPECT_EQ(std::vector<CString>({"2023/11", "2024/01"}), Texts());
}

TEST_F(TAObjTimeGridTest, AnOverlappedLabelStillCountsAsTheLastLabelled)
{
    // The new year is a few bars after the window's start: its label overlaps the first one,
    // so neither the year nor January is labelled; February is.
    const std::vector<OVHistData> bars = GridDays(20231229, 60); // 2024-01-01 is slot 3
    const CRect rc(0, 0, 60 * 10, 100);
    ASSERT_GT(LabelWidth("2023/12"), 3 * 10);
    Build(bars, 8, rc, 0, 59);
    ExpectLabelsApartAndInside(rc);
    EXPECT_EQ(std::vector<CString>({"2023/12", "02/01"}), Texts());
}

TEST_F(TAObjTimeGridTest, YearLabelPastTheRightEdgeIsNotPlaced)
{
    // The year starts near the right edge: its label does not fit, the shorter month label does.
    const std::vector<OVHistData> bars = GridDays(20231201, 36); // to 2024-01-05
    const int nJan = SlotOfDate(bars, 20240101);
    const int nYear = LabelWidth("2024/01"), nMonth = LabelWidth("01/01");
    CRect rc;
    for (int r = 100; r < 4000 && rc.IsRectEmpty(); ++r) {
        const CRect rcTry(0, 0, r, 100);
        const int x = CTAObj::BarToX(rcTry, nJan, 0, 35);
        if (x + nYear > r + 2 && x + nMonth <= r - 2 && x >= CTAObj::BarToX(rcTry, 0, 0, 35) + LabelWidth("2023/12"))
            rc = rcTry;
    }
    ASSERT_FALSE(rc.IsRectEmpty()) << "no width shows it with this font";
    Build(bars, 8, rc, 0, 35);
    EXPECT_EQ(std::vector<CString>({"2023/12", "01/01"}), Texts());
    EXPECT_EQ(CTAObj::BarToX(rc, nJan, 0, 35), (int)xs[1]);
}

TEST_F(TAObjTimeGridTest, OnlyPricedBarsBeforeTheLastShownSlotCount)
{
    std::vector<OVHistData> bars = GridDays(20231220, 20); // 2024-01-01 is slot 12
    const CRect rc(0, 0, 600, 100);
    // The year's first bar without an open: its next bar takes the label.
    bars[12].nOpen = 0;
    Build(bars, 10, rc, 0, 19);
    ASSERT_EQ(std::vector<CString>({"2023/12", "2024/01"}), Texts());
    EXPECT_EQ(CTAObj::BarToX(rc, 13, 0, 19), (int)xs[1]);
    // A window whose last shown slot is the year's first bar gets no label there.
    bars[12].nOpen = 100;
    Build(bars, 10, rc, 0, 12);
    EXPECT_EQ(std::vector<CString>({"2023/12"}), Texts());
    // Nor do slots past the loaded end.
    Clear();
    obj.BuildTimeGrid(dib.DC(), &settings, bars.data(), NULL, 0, rc, 10, 0, 19, 12, xs, texts, rects);
    EXPECT_EQ(std::vector<CString>({"2023/12"}), Texts());
    // A bar's session date is the date shown.
    std::vector<OVHistData> night = {GridBar(20240103, 150000, 20240102), GridBar(20240103, 150100, 20240102),
                                     GridBar(20240103, 150200, 20240102)};
    Build(night, 2, rc, 0, 2);
    ASSERT_GE(texts.GetSize(), 1);
    EXPECT_STREQ("01/02 15:00", texts[0].GetString());
}

TEST_F(TAObjTimeGridTest, TimeKeysServeWithoutBars)
{
    const CTimeLine keys[] = {CTimeLine(20231231, 0), CTimeLine(0, 0), CTimeLine(20240102, 0), CTimeLine(20240103, 0)};
    const CRect rc(0, 0, 800, 100);
    // Slots past the list's end are not walked; a key without a date is skipped.
    obj.BuildTimeGrid(dib.DC(), &settings, NULL, keys, 4, rc, 10, 0, 9, 10, xs, texts, rects);
    EXPECT_EQ(std::vector<CString>({"2023/12", "2024/01"}), Texts());
    EXPECT_EQ(CTAObj::BarToX(rc, 2, 0, 9), (int)xs[1]);
    // Nothing without bars and keys, or with a range ending before it starts.
    Clear();
    obj.BuildTimeGrid(dib.DC(), &settings, NULL, NULL, 0, rc, 10, 0, 9, 10, xs, texts, rects);
    obj.BuildTimeGrid(dib.DC(), &settings, NULL, keys, 4, rc, 10, 3, 2, 10, xs, texts, rects);
    EXPECT_EQ(0, xs.GetSize());
}

class TAObjAxisDrawTest : public CTAObjFixture
{
protected:
    TAObjAxisDrawTest() : dib(400, 300)
    {
        IndicatorFixtureFillColors(colors);
        dib.Fill(C(CIndicatorBase::ClrBG));
    }

    COLORREF C(int n) const { return colors.GetColor(n); }
    // Rows of the canvas rectangle holding a pixel of the colour.
    std::vector<int> RowsOf(const CRect& rc, COLORREF cr) const
    {
        std::vector<int> rows;
        for (int y = rc.top; y < rc.bottom; ++y)
            if (dib.Count(CRect(rc.left, y, rc.right, y + 1), cr) > 0)
                rows.push_back(y);
        return rows;
    }

    CColorSet colors;
    CDibCanvas dib;
    CKChartModeData settings;
};

TEST_F(TAObjAxisDrawTest, TimeLabelsGetATickMarkAndTheirTextBelowIt)
{
    SetHistory(8, DailyBars(20231201, 60), TAFixtureAddDays(20231201, 59));
    MakeKey();
    CTAObj obj;
    obj.SetColorSet(&colors);
    const COLORREF crText = C(CIndicatorBase::ClrText);
    CFontEntry* pFont = settings.GetSmallerFont(1);
    const CRect rcAxis(0, 200, 400, 240);
    // Nothing before the engine has bars.
    obj.DrawTimeGridLabels(dib.DC(), rcAxis, 6, 0, 59, crText, pFont);
    EXPECT_EQ(0, dib.Count(rcAxis, crText));
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 60, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 60, 60, 0, 0, FALSE));
    const CRect rcInner = CTAObj::GetInnerPlotRect(CRect(0, 0, 400, 200), 6);
    obj.BuildTimeGrid(dib.DC(), &settings, rcInner);
    const CUIntArray& xs = obj.GetTimeGridX();
    ASSERT_GE(xs.GetSize(), 2);
    EXPECT_STREQ("2023/12", obj.GetTimeGridTexts()[0].GetString());
    EXPECT_EQ(xs.GetSize(), obj.GetTimeGridRects().GetSize());
    const int h = CIndicatorBase::TextSize(dib.DC(), pFont, "9").cy;
    obj.DrawTimeGridLabels(dib.DC(), rcAxis, 6, 0, 59, crText, pFont);
    for (INT_PTR i = 0; i < xs.GetSize(); ++i) {
        const int x = (int)xs[i];
        // The tick mark: one column, half a text line from the axis top.
        EXPECT_EQ(h / 2, dib.Count(CRect(x, rcAxis.top, x + 1, rcAxis.top + h / 2 + 2), crText)) << x;
        EXPECT_EQ(0, dib.Count(CRect(x + 1, rcAxis.top, x + 3, rcAxis.top + h / 2), crText)) << x;
        // The text starts below it, from half a digit left of the mark.
        EXPECT_GT(dib.Count(CRect(x - 4, rcAxis.top + h / 2 + 2, x + 30, rcAxis.top + h / 2 + 2 + h), crText), 5);
    }
    EXPECT_EQ(0, dib.Count(CRect(0, rcAxis.top + h / 2 + 2 + h, 400, 300), crText)) << "one text line";
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 400, rcAxis.top), crText));
}

TEST_F(TAObjAxisDrawTest, ValueLabelsSitOnTheirRowsWithGridLinesAcrossThePanel)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    obj.SetColorSet(&colors);
    double a = 300, b = 200;
    const CRect rcPanel(0, 0, 300, 200), rcAxis(300, 0, 400, 200);
    obj.BuildValueAxis(key, &settings, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom, a, b, FALSE);
    const CDWordArray& rows = obj.GetValueLabelRows();
    ASSERT_GE(rows.GetSize(), 3);
    CFontEntry* pFont = settings.GetSmallerFont(1);
    const COLORREF crText = C(CIndicatorBase::ClrText), crGrid = C(CIndicatorBase::ClrChartGrid);
    obj.DrawValueLabels(dib.DC(), key, rcPanel, rcAxis, rcPanel, TRUE, a, b, pFont, crText, DT_LEFT);
    const int h = CIndicatorBase::TextSize(dib.DC(), pFont, "9").cy;
    // Grid lines exactly at the label rows, alternate pixels in the grid colour.
    std::vector<int> expected;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if ((int)rows[i] - h / 2 + h <= rcAxis.bottom)
            expected.push_back((int)rows[i]);
    EXPECT_EQ(expected, RowsOf(rcPanel, crGrid));
    for (int y : expected) {
        EXPECT_NEAR(150, dib.Count(CRect(0, y, 300, y + 1), crGrid), 1) << y;
        // The text beside it, left-aligned in the axis, within a text line around the row.
        EXPECT_GT(dib.Count(CRect(300, y - h / 2, 330, y - h / 2 + h), crText), 3) << y;
    }
    EXPECT_EQ(0, dib.Count(rcPanel, crText));
    EXPECT_EQ(0, dib.Count(CRect(370, 0, 400, 200), crText)) << "short texts stay at the left";
    // Without the grid flag there are no lines; right alignment moves the texts.
    dib.Fill(C(CIndicatorBase::ClrBG));
    obj.DrawValueLabels(dib.DC(), key, rcPanel, rcAxis, rcPanel, FALSE, a, b, pFont, crText, DT_RIGHT);
    EXPECT_EQ(0, dib.Count(rcPanel, crGrid));
    EXPECT_EQ(0, dib.Count(CRect(300, 0, 330, 200), crText));
    EXPECT_GT(dib.Count(CRect(370, 0, 400, 200), crText), 0);
}

TEST_F(TAObjAxisDrawTest, ValueLabelsStopAtTheAxisBottomAndNeedATextLine)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    obj.SetColorSet(&colors);
    double a = 300, b = 200;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 200, a, b, FALSE);
    const CDWordArray& rows = obj.GetValueLabelRows();
    ASSERT_GE(rows.GetSize(), 3);
    CFontEntry* pFont = settings.GetSmallerFont(1);
    const int h = CIndicatorBase::TextSize(dib.DC(), pFont, "9").cy;
    const COLORREF crText = C(CIndicatorBase::ClrText), crGrid = C(CIndicatorBase::ClrChartGrid);
    // An axis ending just above the second label's text: only the first is drawn.
    const CRect rcAxis(300, 0, 400, (int)rows[1] - h / 2 + h - 1);
    obj.DrawValueLabels(dib.DC(), key, CRect(0, 0, 300, 200), rcAxis, CRect(0, 0, 400, 200), TRUE, a, b, pFont, crText,
                        DT_LEFT);
    EXPECT_EQ(std::vector<int>({(int)rows[0]}), RowsOf(CRect(0, 0, 300, 200), crGrid));
    EXPECT_EQ(0, dib.Count(CRect(300, (int)rows[0] - h / 2 + h, 400, 300), crText));
    // A panel lower than a text line, or no key: nothing.
    dib.Fill(C(CIndicatorBase::ClrBG));
    obj.DrawValueLabels(dib.DC(), key, CRect(0, 0, 300, h - 1), CRect(300, 0, 400, 200), CRect(0, 0, 400, 200), TRUE,
                        a, b, pFont, crText, DT_LEFT);
    obj.DrawValueLabels(dib.DC(), NULL, CRect(0, 0, 300, 200), CRect(300, 0, 400, 200), CRect(0, 0, 400, 200), TRUE,
                        a, b, pFont, crText, DT_LEFT);
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 400, 300), crText));
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 400, 300), crGrid));
}

TEST_F(TAObjAxisDrawTest, LabelsAtGivenRowsShowTheirPricesRightAligned)
{
    SetQuote(20240102, 10000, 0, 0, 1000);
    MakeKeyWithDecimals(2);
    CTAObj obj;
    CFontEntry* pFont = settings.GetSmallerFont(1);
    const COLORREF cr = C(CIndicatorBase::ClrLine1);
    const CRect rcPanel(0, 0, 300, 200), rcAxis(300, 0, 400, 200);
    CUIntArray rows;
    rows.Add(20);
    rows.Add(100);
    rows.Add(180);
    obj.DrawAxisLabelsAt(dib.DC(), key, rcPanel, rcAxis, 20000, 10000, pFont, cr, rows);
    const int h = CIndicatorBase::TextSize(dib.DC(), pFont, "9").cy;
    // 190.00 at row 20, 150.00 at 100, 110.00 at 180: texts as wide as "150.00", at the right.
    const int w = CIndicatorBase::TextSize(dib.DC(), pFont, "150.00").cx;
    for (int y : {20, 100, 180}) {
        const CRect rcRow(300, y - h / 2, 400, y - h / 2 + h);
        EXPECT_GT(dib.Count(CRect(400 - w, rcRow.top, 400, rcRow.bottom), cr), 5) << y;
        EXPECT_EQ(0, dib.Count(CRect(300, rcRow.top, 400 - w - 3, rcRow.bottom), cr)) << y;
    }
    EXPECT_EQ(0, dib.Count(rcPanel, cr));
    // Not with the range upside down.
    dib.Fill(C(CIndicatorBase::ClrBG));
    obj.DrawAxisLabelsAt(dib.DC(), key, rcPanel, rcAxis, 10000, 20000, pFont, cr, rows);
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 400, 300), cr));
    // The main panel's rows are handed out in label order.
    double a = 20000, b = 10000;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 200, a, b, FALSE);
    CUIntArray copy;
    copy.Add(7);
    obj.CopyValueLabelRows(copy);
    ASSERT_EQ(obj.GetValueLabelRows().GetSize() + 1, copy.GetSize());
    EXPECT_EQ(7u, copy[0]);
    for (INT_PTR i = 0; i < obj.GetValueLabelRows().GetSize(); ++i)
        EXPECT_EQ((UINT)obj.GetValueLabelRows()[i], copy[i + 1]);
}

TEST_F(TAObjAxisDrawTest, DayChartAxesAreReadable)
{
    // 120 day bars across a new year in a 600 x 300 panel with its value axis and time axis.
    std::vector<OVServiceBar> bars;
    for (int i = 0; i < 120; ++i)
        bars.push_back(TAFixtureBar(TAFixtureAddDays(20231101, i), 0, 10000 + (i * 37) % 700 - 300 + i * 10, 1000));
    SetHistory(8, bars, TAFixtureAddDays(20231101, 119));
    SetQuote(TAFixtureAddDays(20231101, 119), 11000, 0, 0, 1000);
    MakeKeyWithDecimals(2);
    colors.SetColor(CIndicatorBase::ClrBG, RGB(0, 0, 0));
    colors.SetColor(CIndicatorBase::ClrText, RGB(230, 230, 230));
    colors.SetColor(CIndicatorBase::ClrChartGrid, RGB(90, 90, 90));
    CDibCanvas shot(680, 340, RGB(0, 0, 0));
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 120, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 120, 120, 0, 0, FALSE));
    const CRect rcPanel(0, 0, 600, 300), rcAxis(600, 0, 680, 300), rcTime(0, 300, 600, 340);
    const int nSpacing = 3;
    double dMax = -1e8, dMin = 1e8;
    obj.CalcMainRange(key, &settings, rcPanel.left, rcPanel.top, rcPanel.right, rcPanel.bottom, obj.GetTotalCount(),
                      dMax, dMin, TRUE, TRUE);
    ASSERT_GT(obj.GetValueLabelRows().GetSize(), 3);
    const CRect rcInner = CTAObj::GetInnerPlotRect(rcPanel, nSpacing);
    obj.BuildTimeGrid(shot.DC(), &settings, rcInner);
    ASSERT_GE(obj.GetTimeGridX().GetSize(), 3);
    for (INT_PTR i = 0; i < obj.GetTimeGridX().GetSize(); ++i)
        DrawDottedLine(shot.DC(), (int)obj.GetTimeGridX()[i], rcInner.top + 1, (int)obj.GetTimeGridX()[i],
                       rcInner.bottom, 0xAA, C(CIndicatorBase::ClrChartGrid), C(CIndicatorBase::ClrBG));
    CFontEntry* pFont = settings.GetSmallerFont(1);
    obj.DrawValueLabels(shot.DC(), key, rcPanel, rcAxis, rcPanel, TRUE, dMax, dMin, pFont, C(CIndicatorBase::ClrText),
                        DT_LEFT);
    obj.DrawTimeGridLabels(shot.DC(), rcTime, nSpacing, 0, 119, C(CIndicatorBase::ClrText), pFont);
    // Prices with the step's decimals ("%.1f" for a step of 0.50), all inside the axis.
    for (INT_PTR i = 0; i < obj.GetValueLabelTexts().GetSize(); ++i) {
        const CString& str = obj.GetValueLabelTexts()[i];
        EXPECT_EQ(str.GetLength() - 2, str.Find('.')) << str.GetString();
        EXPECT_LE(CIndicatorBase::TextSize(shot.DC(), pFont, str).cx, rcAxis.Width()) << str.GetString();
    }
    EXPECT_EQ(0, shot.Count(CRect(0, 0, 600, 300), C(CIndicatorBase::ClrText))) << "no text in the plot";
    EXPECT_GT(shot.Count(rcAxis, C(CIndicatorBase::ClrText)), 50);
    EXPECT_GT(shot.Count(rcTime, C(CIndicatorBase::ClrText)), 50);
    if (const char* pszOut = getenv("TAOBJ_AXES_PNG")) {
        EXPECT_TRUE(SavePanelPng(shot, 680, 340, pszOut));
    }
}

} // namespace
