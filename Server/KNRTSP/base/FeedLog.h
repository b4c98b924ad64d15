#pragma once
#include "OVLog.h"

// The module log ("KNRTSP"); bound to its folder by the provider's Init. Usage:
//   RTLog()(4).Write("Connect Fail\n");
COVLog& RTLog();
