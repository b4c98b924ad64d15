// Precompiled for every other C++ target: the Windows headers and the standard library's most
// used headers.
#include <winsock2.h> // before the Windows headers, as the socket code includes it
#include <windows.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
