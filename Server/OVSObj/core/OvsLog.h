#pragma once
// The login service's one log ("OvsObj"); the module binds it to its folder at start.
#include "OVLog.h"

#include <string>

COVLog& OvsLog();

// A URL for the log: every query value is replaced by "***", so no key or password is written.
std::string OvsMaskUrl(const char* url);
