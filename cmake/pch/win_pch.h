// Precompiled for every other C++ target: the Windows headers and the standard library's most
// used headers.
#include <windows.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
