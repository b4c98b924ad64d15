#include "IndicatorFamilies.h"

CIndicatorBase* CreateMomentumIndicator(int, int, int, int, int, LPCSTR, CTAObj*)
{
    return NULL;
}
