/*
 * Turns a scheme, field and kind into a text colour by table lookup: the scheme picks a set, then
 * the field decides whether the kind matters.
 */
#include "MatchReportColors.h"

namespace {

struct ColorSet
{
    COLORREF byKind[4];     // kinds 1, 2, 3, other
    COLORREF field3;
    BOOL bField6Kind1;      // field 6 takes field 3's colour for kind 1 too (kind 3 always)
    COLORREF field6;
};

const ColorSet kSets[4] = {
    // A
    {{RGB(255, 0, 0), RGB(0, 176, 52), RGB(235, 107, 118), RGB(199, 225, 157)}, RGB(248, 244, 0), TRUE, RGB(255, 0, 255)},
    // B
    {{RGB(255, 0, 0), RGB(0, 159, 60), RGB(175, 93, 156), RGB(169, 131, 79)}, RGB(0, 168, 235), TRUE, RGB(152, 0, 52)},
    // C
    {{RGB(238, 16, 90), RGB(0, 159, 60), RGB(80, 203, 253), RGB(172, 211, 114)}, RGB(238, 16, 90), TRUE, RGB(255, 185, 106)},
    // D
    {{RGB(238, 16, 90), RGB(2, 129, 65), RGB(165, 39, 163), RGB(0, 114, 188)}, RGB(255, 1, 255), FALSE, RGB(98, 98, 98)},
};

int SetOfScheme(int nScheme)
{
    switch (nScheme)
    {
    case 0: return 0;
    case 1:
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return -1;
    }
}

} // namespace

COLORREF CMatchReportColors::GetColor(int nField, int nKind) const
{
    const int nSet = SetOfScheme(m_nScheme);
    if (nSet < 0 || nField < 0 || nField > 7)
        return RGB(0, 0, 0);
    const ColorSet& set = kSets[nSet];
    if (nField == 3)
        return set.field3;
    // For kind 1, scheme 0 gives field 3's RGB(248, 244, 0), while scheme 4 uses set D, whose flag
    // is FALSE, and gives RGB(98, 98, 98).
    if (nField == 6)
        return nKind == 3 || (nKind == 1 && set.bField6Kind1) ? set.field3 : set.field6;
    // Kinds 1 to 3 become indexes 0 to 2; 0, negative and larger kinds share index 3, which keeps
    // the index inside the array.
    return set.byKind[nKind >= 1 && nKind <= 3 ? nKind - 1 : 3];
}
