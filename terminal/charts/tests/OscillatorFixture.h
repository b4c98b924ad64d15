#pragma once
// The oscillator and volume indicator tests' host: a scripted stock object, an engine holding the
// test colour scheme (a distinct colour per entry), input lists and display bars made from
// fixture bars, and a drawing context for a panel of a 32-bit DIB (CDibCanvas).
#include "TAObjFixture.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "IndicatorBase.h"
#include "IndicatorFamilies.h"
#include "IndicatorFixture.h"
#include "OVHistData.h"
#include "OscillatorFixtureBars.h"
#include "TAObj.h"

#include <memory>
#include <vector>

class COscillatorFixture : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        CTAObjFixture::SetUp();
        IndicatorFixtureFillColors(colors);
        SetQuote(20240102, 10000, 10100, 9900, 1000);
    }
    void TearDown() override
    {
        indicator.reset();
        FreeBarList(barList);
        delete engine;
        engine = NULL;
        CTAObjFixture::TearDown();
    }

    static COLORREF EntryColor(int nEntry) { return IndicatorFixtureColor(nEntry); }

    // Pixels of a rectangle of the DIB that are not of a colour.
    static int CountOther(CDibCanvas& dib, const CRect& rc, COLORREF cr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += dib.Pixel(x, y) != cr && dib.Pixel(x, y) != CLR_INVALID ? 1 : 0;
        return n;
    }
    // The rows of a rectangle holding a colour, top to bottom.
    static std::vector<int> RowsWith(CDibCanvas& dib, const CRect& rc, COLORREF cr)
    {
        std::vector<int> rows;
        for (int y = rc.top; y < rc.bottom; ++y)
        {
            if (dib.Count(CRect(rc.left, y, rc.right, y + 1), cr) > 0)
                rows.push_back(y);
        }
        return rows;
    }

    // The key (symbol type 1, prices with nDecimals decimals) and the engine with the colours.
    CStockKey* MakeChartKey(int nDecimals = 2)
    {
        MakeKeyWithDecimals(nDecimals);
        engine = new CTAObj;
        engine->SetColorSet(&colors);
        return key;
    }

    // The indicator of an id from its family's creation, owned by the fixture.
    CIndicatorBase* Make(int nID, int nP1, int nP2 = 0, int nP3 = 0)
    {
        CIndicatorBase* p = nID >= 2001 ? CreateVolumeIndicator(nID, 1, nP1, nP2, nP3, "", engine)
                                        : CreateMomentumIndicator(nID, 1, nP1, nP2, nP3, "", engine);
        indicator.reset(p);
        return p;
    }

    // The input list and the display bars of fixture bars.
    void UseBars(const std::vector<oscfixture::Bar>& bars)
    {
        FreeBarList(barList);
        display.assign(bars.size(), OVHistData());
        for (size_t i = 0; i < bars.size(); ++i)
        {
            const oscfixture::Bar& b = bars[i];
            barList.Add(new CTABarRecord(b.date, 0, b.open, b.high, b.low, b.close, b.volume, CTADoubleArray()));
            OVHistData& d = display[i];
            memset(&d, 0, sizeof(d));
            d.nDate = b.date;
            d.nClose = b.close;
            d.nOpen = b.open;
            d.nHigh = b.high;
            d.nLow = b.low;
            d.dVolume = b.volume;
        }
    }

    // Calculates an indicator over the bars in use, the last bar being the end of the shown range.
    int CalcOver(CIndicatorBase* p)
    {
        const int n = (int)barList.GetSize();
        p->SetValidCount(n);
        return p->Calc(key, &barList, n, n - 1, 0);
    }

    double Value(CIndicatorBase* p, int i, int nLine) const { return p->GetLineValue(i, nLine); }

    // A drawing context for a panel of rcPanel showing bars first..last of the display bars.
    TADrawContext PanelContext(const CRect& rcPanel, int nFirst, int nLast, int nBarWidth = 5)
    {
        TADrawContext ctx;
        InitDrawContext(ctx);
        ctx.pKey = key;
        ctx.rcPanel = rcPanel;
        ctx.rcAxis = CRect(rcPanel.right, rcPanel.top, rcPanel.right + 60, rcPanel.bottom);
        ctx.rcClip = CRect(0, 0, 10000, 10000);
        ctx.nFirst = nFirst;
        ctx.nLast = nLast;
        ctx.nBarWidth = nBarWidth;
        ctx.nLineWidth = 1;
        ctx.pBars = display.empty() ? NULL : display.data();
        ctx.nBarCount = (int)display.size();
        ctx.nExp = key != NULL ? key->GetDecimalPt() : 0;
        ctx.pDigitFont = DigitFont();
        ctx.pTextFont = TextFont();
        return ctx;
    }

    // Scales the panel over the shown bars and puts the range into the context.
    void Scale(CIndicatorBase* p, TADrawContext& ctx)
    {
        double dMax = 0, dMin = 0, dStep = 0;
        int nLabels = 0;
        p->PrepareScale(key, ctx.nFirst, ctx.nLast, ctx.rcPanel, ctx.pDigitFont->GetHeight(), ctx.nExp, 0, dMax, dMin,
                        dStep, nLabels);
        ctx.dMax = dMax;
        ctx.dMin = dMin;
    }

    CFontEntry* DigitFont()
    {
        if (!m_digitFont)
        {
            m_digitFont.reset(new CFontEntry);
            m_digitFont->Create("Arial", 11, FALSE);
        }
        return m_digitFont.get();
    }
    CFontEntry* TextFont()
    {
        if (!m_textFont)
        {
            m_textFont.reset(new CFontEntry);
            m_textFont->Create("細明體", 12, FALSE);
        }
        return m_textFont.get();
    }

    CColorSet colors;
    CTAObj* engine = NULL;
    CTABarList barList;
    std::vector<OVHistData> display;
    std::unique_ptr<CIndicatorBase> indicator;

private:
    std::unique_ptr<CFontEntry> m_digitFont;
    std::unique_ptr<CFontEntry> m_textFont;
};
