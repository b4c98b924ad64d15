// The indicator tests' fixture: the scripted symbol's key made, and an engine that owns the
// indicators, with the test scheme's colours (a distinct colour per entry).
#pragma once

#include "IndicatorFixture.h"
#include "TAObjFixture.h"

class CIndicatorKeyFixture : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        CTAObjFixture::SetUp();
        IndicatorFixtureFillColors(colors);
        MakeKey();
        owner.SetColorSet(&colors);
    }

    CColorSet colors;
    CTAObj owner;
};
