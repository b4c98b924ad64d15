/*
 * Passes a derived label's style and height on and gives it system button colours.
 */
#include "TitleLabels.h"

CTitleLabelBase::CTitleLabelBase(int nSetMask, int nHeight) : CStyledStatic(nSetMask, 0, nHeight)
{
    SetColors(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_GRAYTEXT),
              ::GetSysColor(COLOR_BTNFACE));
}
