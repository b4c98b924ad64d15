#pragma once
// The client library's one log ("OvsProxy").
#include "OVLog.h"

COVLog& ProxyLog();
