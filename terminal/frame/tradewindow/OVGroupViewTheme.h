#pragma once
// COVGroupViewTheme: the paint manager of the trading window's GroupView bar: a vertical
// gradient striped with lighter lines every fourth row.
#include <XTPPaintManager.h>

class COVGroupViewTheme : public CXTPPaintManager
{
    DECLARE_DYNAMIC(COVGroupViewTheme)
public:
    COVGroupViewTheme();
    void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) override;
    // The gradient's colour at row y of a bar nHeight high, stripes included.
    static COLORREF RowColor(int y, int nHeight);

    enum
    {
        StripePeriod = 4
    };
    static constexpr COLORREF TopColor = RGB(225, 238, 255);
    static constexpr COLORREF BottomColor = RGB(150, 190, 236);
};
