#pragma once
// The client library's OVLog log (tag "KNProxy", level 8 lines).
#include "OVLog.h"

COVLog& KNProxyLog();

// Folder of KNProxy.dll, without a trailing backslash.
class CString;
CString KNProxyFolder();
