// Precompiled for every C++ target that links the MFC-compatible layer: its common headers, the
// Windows headers they include, and the standard library's most used headers.
#include <winsock2.h> // before the Windows headers, as the socket code includes it
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxext.h>
#include <afxtempl.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
