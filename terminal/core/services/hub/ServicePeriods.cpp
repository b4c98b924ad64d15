/*
 * Holds the one CServicePeriods object, built at the first call and shared by its callers.
 */
#include "ServicePeriods.h"

CServicePeriods& ServicePeriods()
{
    static CServicePeriods s_periods;
    return s_periods;
}
