#include "MatchReportColorRule.h"

namespace {
// Per table: the row of the plain columns, the action column's and the price column's, each by
// side 0-4 (none, buy fill, sell fill, buy order, sell order).
const COLORREF kColors[4][3][5] = {
    // Style 0: light background.
    {{RGB(0, 0, 0), RGB(192, 0, 0), RGB(0, 128, 0), RGB(160, 64, 64), RGB(48, 112, 48)},
     {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 192), RGB(0, 0, 192)},
     {RGB(0, 0, 0), RGB(224, 0, 0), RGB(0, 144, 0), RGB(128, 0, 128), RGB(0, 96, 128)}},
    // Styles 1 and 2: dark blue and black backgrounds.
    {{RGB(255, 255, 255), RGB(255, 96, 96), RGB(96, 255, 96), RGB(255, 176, 176), RGB(176, 255, 176)},
     {RGB(255, 255, 255), RGB(255, 64, 64), RGB(64, 255, 64), RGB(255, 255, 0), RGB(255, 255, 0)},
     {RGB(255, 255, 255), RGB(255, 80, 80), RGB(80, 255, 80), RGB(255, 160, 255), RGB(128, 224, 255)}},
    // Style 3: grey background.
    {{RGB(16, 16, 16), RGB(176, 0, 0), RGB(0, 112, 0), RGB(144, 48, 48), RGB(32, 96, 32)},
     {RGB(16, 16, 16), RGB(224, 0, 0), RGB(0, 144, 0), RGB(0, 0, 160), RGB(0, 0, 160)},
     {RGB(16, 16, 16), RGB(208, 0, 0), RGB(0, 128, 0), RGB(112, 0, 112), RGB(0, 80, 112)}},
    // Styles 4 and 5: the warm and the green schemes.
    {{RGB(240, 240, 200), RGB(255, 128, 64), RGB(128, 255, 128), RGB(255, 192, 128), RGB(192, 255, 192)},
     {RGB(240, 240, 200), RGB(255, 96, 32), RGB(96, 255, 96), RGB(255, 255, 128), RGB(255, 255, 128)},
     {RGB(240, 240, 200), RGB(255, 112, 48), RGB(112, 255, 112), RGB(255, 176, 255), RGB(160, 232, 255)}}};

int TableOfStyle(int nStyle)
{
    switch (nStyle) {
    case 0:
        return 0;
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
    case 5:
        return 3;
    default:
        return -1;
    }
}
} // namespace

COLORREF CMatchReportColorRule::GetColor(int nColumn, int nSide) const
{
    const int nTable = TableOfStyle(m_nStyle);
    if (nTable < 0 || nColumn < 0 || nColumn > 7)
        return RGB(0, 0, 0);
    const int nRow = nColumn == 3 ? 1 : (nColumn == 6 ? 2 : 0);
    const int nIndex = nSide >= 0 && nSide <= 4 ? nSide : 0;
    return kColors[nTable][nRow][nIndex];
}
