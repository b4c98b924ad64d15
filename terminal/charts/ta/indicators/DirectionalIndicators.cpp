/*
 * Answers each request with NULL, so callers must handle that.
 */
#include "IndicatorFamilies.h"

CIndicatorBase* CreateDirectionalIndicator(int, int, int, int, int, LPCSTR, CTAObj*)
{
    return NULL;
}
