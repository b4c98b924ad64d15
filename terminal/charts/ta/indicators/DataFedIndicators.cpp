/*
 * Answers each request with NULL, so callers must handle that.
 */
#include "IndicatorFamilies.h"

CIndicatorBase* CreateDataFedIndicator(int, int, int, int, int, LPCSTR, CTAObj*)
{
    return NULL;
}
