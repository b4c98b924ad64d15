/*
 * Paints a command bar's background row by row. Each one-pixel row takes its colour from RowColor,
 * which depends only on the row and the height and so can be checked without a window.
 */
#include "OVGroupViewTheme.h"

IMPLEMENT_DYNAMIC(COVGroupViewTheme, CXTPPaintManager)

COVGroupViewTheme::COVGroupViewTheme() = default;

COLORREF COVGroupViewTheme::RowColor(int y, int nHeight)
{
    // Height minus one makes the last row exactly the bottom colour; the 1 keeps a bar of one row
    // from dividing by zero.
    const int nSpan = nHeight > 1 ? nHeight - 1 : 1;
    auto mix = [&](int a, int b) { return a + (b - a) * y / nSpan; };
    int r = mix(GetRValue(TopColor), GetRValue(BottomColor));
    int g = mix(GetGValue(TopColor), GetGValue(BottomColor));
    int b = mix(GetBValue(TopColor), GetBValue(BottomColor));
    // Row 0 is a stripe too: its red 225 becomes (225 + 255) / 2 = 240.
    if (y % StripePeriod == 0)
    {
        // a lighter stripe, half way to white
        r = (r + 255) / 2;
        g = (g + 255) / 2;
        b = (b + 255) / 2;
    }
    return RGB(r, g, b);
}

void COVGroupViewTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    for (int y = 0; y < rc.Height(); ++y)
    {
        CRect row(rc.left, rc.top + y, rc.right, rc.top + y + 1);
        pDC->FillSolidRect(&row, RowColor(y, rc.Height()));
    }
}
