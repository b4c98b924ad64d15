// The panel of an indicator over a bar table: a distinct colour per entry, the engine with them,
// the table as display bars, and a drawing context of all the bars over a 200-pixel-wide panel
// with a 50-pixel axis to its right.
#pragma once

#include "IndicatorFixture.h"
#include "OVHistData.h"
#include "TACalcFixture.h"

#include <vector>

struct CIndicatorTablePanel
{
    CColorSet colors;
    CTAObj engine;
    std::vector<OVHistData> display;
    TADrawContext ctx;

    CIndicatorTablePanel(const tatest::BarTable& t, CStockKey* pKey, int nHeight, int nBarWidth)
    {
        IndicatorFixtureFillColors(colors);
        engine.SetColorSet(&colors);
        for (int i = 0; i < t.Count(); ++i)
        {
            OVHistData h = {};
            h.nDate = t.date[i];
            h.nOpen = t.open[i];
            h.nHigh = t.high[i];
            h.nLow = t.low[i];
            h.nClose = t.close[i];
            h.dVolume = t.volume[i];
            display.push_back(h);
        }
        InitDrawContext(ctx);
        ctx.pKey = pKey;
        ctx.rcPanel = CRect(0, 0, 200, nHeight);
        ctx.rcAxis = CRect(200, 0, 250, nHeight);
        ctx.rcClip = CRect(0, 0, 250, nHeight);
        ctx.nFirst = 0;
        ctx.nLast = t.Count() - 1;
        ctx.nBarWidth = nBarWidth;
        ctx.nLineWidth = 1;
        ctx.pBars = display.data();
        ctx.nBarCount = (int)display.size();
    }
    CIndicatorTablePanel(const CIndicatorTablePanel&) = delete;
    CIndicatorTablePanel& operator=(const CIndicatorTablePanel&) = delete;
};
