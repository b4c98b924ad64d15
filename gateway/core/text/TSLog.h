#pragma once
// The gateway's log: one COVLog of the library, bound by the plug-in's Init. Never give it a
// secret: bodies go through MaskFormSecrets first.
#include "OVLog.h"

COVLog& TSLog();
