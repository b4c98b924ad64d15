// The chart engine with the K-line settings of the title and legend tests: the indicators'
// colours, 16-point text in 新細明體 and digits in Arial, day bars; the quote's reference,
// limits and marks as a test sets them, and text widths in the settings' fonts.
#pragma once

#include "ColorSet.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "IndicatorFixture.h"
#include "KChartModeData.h"
#include "TAObj.h"
#include "TAObjFixture.h"

#include <cstring>
#include <vector>

class CTAObjTextFixture : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        CTAObjFixture::SetUp();
        IndicatorFixtureFillColors(colors);
        settings.SetFontSize(16);
        settings.SetTextFontFace("新細明體");
        settings.SetDigitFontFace("Arial");
        settings.SetFreq(8);
    }

    // A quote of a day with the reference price, the limits, the state (field 12) and the
    // settlement mark (field 5).
    void SetMarkQuote(INT32 nDate, INT32 nReference, INT32 nUp, INT32 nDown, char cState, char cSettlement = ' ')
    {
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = TAFixtureTime(nDate, 235959);
        h.p.cSettlement = cSettlement;
        h.p.nPreClose = nReference;
        h.cState = cState;
        h.nUpLimit = nUp;
        h.nDownLimit = nDown;
        h.nLotSize = 1;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        feed.quotes[kID] = std::vector<BYTE>(p, p + sizeof(h));
        if (key != NULL)
            key->UpdateQuote();
    }

    static int Width(CFontEntry* pFont, const CString& str)
    {
        CDibCanvas dib(4, 4);
        CFont* pOld = dib.DC()->SelectObject(pFont->GetFont());
        const int w = dib.DC()->GetTextExtent(str).cx;
        dib.DC()->SelectObject(pOld);
        return w;
    }
    static COLORREF C(int nEntry) { return IndicatorFixtureColor(nEntry); }

    CColorSet colors;
    CKChartModeData settings;
    CTAObj obj;
};
