#pragma once
// The monitor table under its former name, for the callers that still use it.
#include "MonitorLayout.h"

typedef CMonitorLayout CMonitorList;

inline CMonitorLayout& GetMonitorList()
{
    return GetMonitorLayout();
}
