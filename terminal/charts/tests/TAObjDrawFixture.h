// The chart engine's panel tests: an engine over the scripted feed's day bars, a colour scheme
// with a distinct colour per entry, K-chart settings with a small font, and a canvas filled with
// the chart background ("BG"), so that dotted grid lines show in their colour.
#pragma once

#include "IndicatorFixture.h"
#include "KChartModeData.h"
#include "TAObjFixture.h"

#include <vector>

class CTAObjDrawFixture : public CTAObjFixture
{
protected:
    CTAObjDrawFixture() { IndicatorFixtureFillColors(colors); }

    COLORREF Color(int nEntry) const { return colors.GetColor(nEntry); }

    // n day bars from 20170601 with closes 100, 101, ... (open close - 1, high + 2, low - 2),
    // the quote of the last day, the engine loaded with slots, count and first.
    void LoadDays(int n, int nSlots, int nCount, int nFirst)
    {
        SetHistory(8, DailyBars(20170601, n), TAFixtureAddDays(20170601, n - 1));
        SetQuote(TAFixtureAddDays(20170601, n - 1), 100 + n - 2, 100 + n + 1, 100 + n - 3, 5000);
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(&colors, key, 8, nFirst + nSlots, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 8, nSlots, nCount, nFirst, 0, FALSE));
    }
    // A bar with the four prices.
    static OVHistData Bar(INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nClose)
    {
        OVHistData b = {};
        b.nDate = 20170601;
        b.nOpen = nOpen;
        b.nHigh = nHigh;
        b.nLow = nLow;
        b.nClose = nClose;
        b.dVolume = 1000;
        return b;
    }
    void FillBackground(CDibCanvas& canvas) { canvas.Fill(Color(20)); }

    CColorSet colors;
    CTAObj obj;
    CKChartModeData settings;
};
