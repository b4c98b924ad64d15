#include "IndicatorFamilies.h"

CIndicatorBase* CreateThreeLineBreak(int, int, int, int, int, LPCSTR, CTAObj*)
{
    return NULL;
}
