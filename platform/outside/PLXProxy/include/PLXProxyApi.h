#pragma once
// Client of the account-verification object. Its notifications arrive at the client's window
// as message 1154 (wParam code, lParam value). Results: 1 success, 0 failure.
// nInProc 1: the object runs in this process (the main program); 0: the object is reached by
// ProgID in the program that serves it, and every call goes through it. Call the functions on
// the thread that called PLXProxyInit (with nInProc 0 it must have joined COM).
#include <windows.h>

#define PLX_NOTIFY_MESSAGE 1154

// Notification codes.
enum
{
    PLXN_CONNSTATE = 0,     // lParam: 1 connected, 0 disconnected
};

int PLXProxyInit(HWND hWnd, int nInProc, const char* szAppName, const char* szProgID);
void PLXProxyFini();
// Connects to the verification server (host name and path); the state arrives as PLXN_CONNSTATE.
int PLXConnect(const char* szHost, const char* szPath);
void PLXDisConnect();

int PLXIsConnected();
// Hands the verification one of the user's AIDs: a 16-byte record, the AID in bytes 0 to 9
// (zero-padded), two zero bytes, int32 flag at 12. Served in process only (0 otherwise).
int PLXUniqueAID(const BYTE* pRecord);
// Host and path of the current or last connection (valid until the next call of either).
const char* PLXGetServerHost();
const char* PLXGetServerPath();

// Account queries (in process only). A query's reply arrives at the client's window as message
// 1154 with wParam 0 and lParam the handle; a handle is never below 0x1000. PLXQueryTDF's result
// is complete at status 6, PLXAsyncQueryTDF's at status 0; other statuses are error codes.
#include <PLXQueryApi.h>

int PLXQueryTDF(PLXParamQueryTDF* pParam, unsigned long* pHandle);
int PLXAsyncQueryTDF(PLXParamQueryTDF* pParam, unsigned long* pHandle);
int PLXGetInterfaceQueryTDF(unsigned long hQuery, IPLXTDF** ppResult);
int PLXGetInterfaceAsyncQueryTDF(unsigned long hQuery, IPLXTDF** ppResult);
// Both take handle 0 (nothing happens). A cancelled query's late reply finds no result.
void PLXRelease(unsigned long hQuery);
void PLXCancel(unsigned long hQuery);

// Order-account verification and password change (in process only): the reply arrives at the
// client's window as message 1154 with wParam the transport status (0 when answered) and lParam
// the handle. PLXGetInterfaceVerify's reply record holds the code at byte 11 (6 success);
// PLXGetInterfaceChangePasswd answers the code. PLXRelease releases them.
#include <PLXVerifyApi.h>

int PLXVerify(PLXParamVerify* pParam, unsigned long* pHandle);
int PLXChangePwd(PLXParamChangePwd* pParam, unsigned long* pHandle);
int PLXGetInterfaceVerify(unsigned long hVerify, IPLXVerify** ppResult);
int PLXGetInterfaceChangePasswd(unsigned long hChange, IPLXChangePasswd** ppResult);
// The client runs the object in process; its window.
int PLXProxyIsInProc();
HWND PLXProxyGetWindow();
