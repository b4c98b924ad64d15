#pragma once
// Records and value types of the login service's trade-server registry and state values,
// shared by the service object, its client library and their callers.
#include <windows.h>

#include <cstddef>

typedef int OvsAccType;    // account kind, from the trading layer (16-bit on the COM interface)
typedef int TDateType;     // trading-date kind, from the trading layer
typedef int ConnectState;  // 0 logged out, 1 connecting, 2 and 3 logged in
typedef int AppInitState;  // stored for the main program, not interpreted

#pragma pack(push, 1)

struct OVS_TSINFO
{
    char szID[32];      // trade-server ID, not empty
    char szLabel[256];  // label of the trade service
};
static_assert(sizeof(OVS_TSINFO) == 288, "OVS_TSINFO is 288 bytes");

struct OVS_ACCOUNTINFO
{
    INT32 nType;        // OvsAccType
    char szID[256];     // account ID, not empty
    char szText2[256];
    char szText3[256];
};
static_assert(sizeof(OVS_ACCOUNTINFO) == 772, "OVS_ACCOUNTINFO is 772 bytes");
static_assert(offsetof(OVS_ACCOUNTINFO, szText2) == 260, "OVS_ACCOUNTINFO layout");
static_assert(offsetof(OVS_ACCOUNTINFO, szText3) == 516, "OVS_ACCOUNTINFO layout");

struct OVS_TDATE
{
    INT32 tdate;
    INT32 state;
    INT32 tdateLast;
};
static_assert(sizeof(OVS_TDATE) == 12, "OVS_TDATE is 12 bytes");

#pragma pack(pop)
