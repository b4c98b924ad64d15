#include "IndicatorFamilies.h"

CIndicatorBase* CreateVolumeIndicator(int, int, int, int, int, LPCSTR, CTAObj*)
{
    return NULL;
}
