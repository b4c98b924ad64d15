#pragma once
// Exports of OVSProxy.dll, the client library of the login service object. One client per
// process: OVSPInit creates the service object by ProgID and registers a sink whose events
// arrive at the client's window as message 1134 (wParam kind, lParam ring index); the window
// fetches the record with OVSGetNotify. Results: 1 success, 0 failure (-1 where stated);
// every call fails before OVSPInit. Blocks handed out are allocated with CoTaskMemAlloc;
// free them with CoTaskMemFree.
#include <windows.h>

#include "OVSTypes.h"
#include "OvsRecords.h"

#ifdef OVSPROXY_EXPORTS
#define OVSPROXY_API __declspec(dllexport)
#else
#define OVSPROXY_API __declspec(dllimport)
#endif

// Buffers of OVSGetUserID and OVSGetHtmlHost: the text is cut to fit this many bytes.
#define OVSP_MAX_USERID 256
#define OVSP_MAX_HTMLHOST 256
// Buffer of OVSGetUserInfo (the service's limit).
#define OVSP_MAX_USERINFO 5120
// Buffer of OVSGetNotify.
#define OVSP_NOTIFY_PAYLOAD 512

// Kinds of the client's notify records (message 1134 wParam).
enum
{
    OVSNK_STATUS = 0,
    OVSNK_APPNOTIFY = 3,
    OVSNK_TSLOGINSTATUS = 8,
    OVSNK_TSACCHOLDING = 9,
    OVSNK_TSTDATE = 10,
};

#pragma pack(push, 1)
struct OVSNotifyRecord
{
    INT32 code;                         // kind
    BYTE payload[OVSP_NOTIFY_PAYLOAD];
    INT32 length;                       // payload bytes
};
static_assert(sizeof(OVSNotifyRecord) == 520, "OVSNotifyRecord is 520 bytes");

// Payload of kind 3.
struct OVSAppNotifyPayload
{
    INT32 nCookie;
    char szAppID[68];
    INT32 nMsgType;
    char szParam[36];
};
static_assert(sizeof(OVSAppNotifyPayload) == 112, "kind 3 payload is 112 bytes");

// Payload of kind 8.
struct OVSTSLoginPayload
{
    char szTSID[32];
    INT32 nStatus;
};
static_assert(sizeof(OVSTSLoginPayload) == 36, "kind 8 payload is 36 bytes");

// Payload of kind 9.
struct OVSTSHoldingPayload
{
    char szTSID[32];
    char szAccID[256];
    INT32 nType;
};
static_assert(sizeof(OVSTSHoldingPayload) == 292, "kind 9 payload is 292 bytes");

// Payload of kind 10.
struct OVSTSTDatePayload
{
    char szTSID[32];
    INT32 nType;
    INT32 tdate;
    INT32 state;
    INT32 tdateLast;
};
static_assert(sizeof(OVSTSTDatePayload) == 48, "kind 10 payload is 48 bytes");
#pragma pack(pop)

OVSPROXY_API int OVSPInit(HWND hWnd, int bInProc, const char* szProgID);
OVSPROXY_API void OVSPFini();
OVSPROXY_API int OVSRegister(const char* szAppID, long nID);
OVSPROXY_API long OVSApCount(const char* szAppID);
OVSPROXY_API long OVSGetNewID(const char* szAppID);
OVSPROXY_API int OVSCall(const char* szAppID, long nID, long nMsgType, const char* szParam);
// buffer: OVSP_NOTIFY_PAYLOAD bytes.
OVSPROXY_API void OVSGetNotify(int nIndex, BYTE* pBuffer, int* pKind);
// buffer: OVSP_MAX_USERID / OVSP_MAX_HTMLHOST bytes.
OVSPROXY_API int OVSGetUserID(char* szBuffer);
OVSPROXY_API int OVSGetHtmlHost(char* szBuffer);
OVSPROXY_API int OVSIsLogin();
OVSPROXY_API int OVSGetAutoTradeFlag(int* pnFlag);
OVSPROXY_API int OVSSetAutoTradeFlag(int nFlag);
OVSPROXY_API int OVSGetAppInitState(AppInitState* pState);
OVSPROXY_API int OVSGetConnState(ConnectState* pState);
OVSPROXY_API int OVSSetConnState(ConnectState eState);
OVSPROXY_API int OVSWinExec(const char* szLabel, const char* szFile, const char* szParams);
// buffer: OVSP_MAX_USERINFO bytes.
OVSPROXY_API int OVSGetUserInfo(LoginInfoFlag eFlag, char* szBuffer, const char* szKey);
OVSPROXY_API int OVSSetUserInfo(LoginInfoFlag eFlag, const char* szValue, const char* szKey);
OVSPROXY_API int OVSGetAuthInfo(LoginInfoFlag eFlag, AuthInfo** ppRecords, int* pCount);
OVSPROXY_API long OVSNotifyCheck();
OVSPROXY_API int OVSGetTSCount();
OVSPROXY_API int OVSGetTSInfo(int nIndex, OVS_TSINFO* pInfo);
OVSPROXY_API int OVSGetTSStatus(const char* szTSID);
OVSPROXY_API int OVSGetTSAccountCount(const char* szTSID);
OVSPROXY_API int OVSGetTSAccount(const char* szTSID, int nIndex, OVS_ACCOUNTINFO* pInfo);
OVSPROXY_API int OVSGetTSAccountHolding(const char* szTSID, const char* szAccID, OvsAccType eType, char** ppText);
OVSPROXY_API int OVSGetTDate(const char* szTSID, TDateType eType, OVS_TDATE* pDate);
