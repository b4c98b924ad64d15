#pragma once
// Fixed binary records of the login service, handed out byte for byte.
#include <windows.h>

#include <cstddef>

// Items of the login information (first argument of OVSGetLoginInfo / OVSSetLoginInfo).
enum LoginInfoFlag
{
    LIF_Exch = 0,
    LIF_News = 1,
    LIF_App = 2,
    LIF_LastAuthTime = 3,
    LIF_KNKey = 4,
    LIF_SessionKey = 5,
    LIF_DefExch = 6,
    LIF_DefExchPush = 7,
    LIF_SysMsgSeq = 8,
    LIF_UserIDFull = 9,
    LIF_ExpiredPeriod = 10,
    LIF_UserMenu = 11,
    LIF_KeyTime = 12,
    LIF_ServerTime = 13,
    LIF_AutoLogoutTime = 14,
    LIF_UserID = 16,
    LIF_Password = 17,
    LIF_ClientInt1 = 18,        // automatic-trading flag
    LIF_ClientInt2 = 19,
    LIF_ClientInt3 = 20,
    LIF_HelpSite = 21,
    LIF_Extra = 22,
    LIF_ServerHtml = 500,
    LIF_ServerKNDB = 501,
    LIF_ServerKNRT = 502,
    LIF_ServerRTPull = 503,
    LIF_RTPort = 504,
    LIF_ResultCode = 505,
};

// Login result codes.
enum
{
    OVS_RESULT_OK = 0,
    OVS_RESULT_MALFORMED = 99,
    OVS_RESULT_NETWORK = 100,
    OVS_RESULT_LOGOUT = 999,
};

// Message posted to windows by the service (WM_USER + 110); wParam is the kind.
#define WM_OVS_NOTIFY (WM_USER + 110)

// Kinds posted with WM_OVS_NOTIFY by the service.
enum
{
    OVSN_LOGIN = 0,          // lParam: result code (999 logout)
    OVSN_DUPUSER = 1,
    OVSN_AUTHCHANGE = 2,
    OVSN_CONFIGUPDATE = 4,
    OVSN_VERSIONUPDATE = 5,
    OVSN_SYSMSG = 6,
    OVSN_KNKEYERROR = 7,
    OVSN_OFFLINETIME = 11,
};

#pragma pack(push, 1)

// Rights record (one exchange, news provider or application).
struct AuthInfo
{
    char szID[65];
    char szStartDate[9];
    char szEndDate[9];
    char cReserved;
    INT32 nValid;
};
static_assert(sizeof(AuthInfo) == 88, "AuthInfo is 88 bytes");
static_assert(offsetof(AuthInfo, nValid) == 84, "AuthInfo layout");

// Login server record ("Primary" / "Backup").
struct OVSServerInfo
{
    char szName[65];
    char szHost[129];
    char szPath[262];
    WORD wBackup;
};
static_assert(sizeof(OVSServerInfo) == 458, "OVSServerInfo is 458 bytes");
static_assert(offsetof(OVSServerInfo, wBackup) == 456, "OVSServerInfo layout");

// Market-data server block (OVSGetKNSInfo).
struct OVSKNSInfo
{
    char szHtmlServer[129];
    char szKNDBServer[129];
    char szKNRTServer[129];
    char szRTPullServer[129];
    WORD wRTPort;
};
static_assert(sizeof(OVSKNSInfo) == 518, "OVSKNSInfo is 518 bytes");
static_assert(offsetof(OVSKNSInfo, wRTPort) == 516, "OVSKNSInfo layout");

// One order-report notify server.
struct OVSNDServer
{
    char szID[128];
    WORD wType;
    char szNDServer[130];
    WORD wPort;
};
static_assert(sizeof(OVSNDServer) == 262, "OVSNDServer is 262 bytes");

// Order-report service block (OVSGetPLXInfo). The two 32-bit fields that held pointers
// hold ids of the block table (OvsBlockTable.h); 0 is none.
struct OVSPLXInfo
{
    char szBID[5];
    char szSID[131];
    INT32 nACCFlag;
    UINT32 dwAIDs;           // id of a zero-terminated text
    char szTDServer[132];
    UINT32 dwNDServers;      // id of an OVSNDServer array
    INT32 nNDServerCount;
};
static_assert(sizeof(OVSPLXInfo) == 284, "OVSPLXInfo is 284 bytes");
static_assert(offsetof(OVSPLXInfo, dwAIDs) == 140, "OVSPLXInfo layout");
static_assert(offsetof(OVSPLXInfo, szTDServer) == 144, "OVSPLXInfo layout");
static_assert(offsetof(OVSPLXInfo, dwNDServers) == 276, "OVSPLXInfo layout");
static_assert(offsetof(OVSPLXInfo, nNDServerCount) == 280, "OVSPLXInfo layout");

#pragma pack(pop)
