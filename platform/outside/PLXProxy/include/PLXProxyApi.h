#pragma once
// Client of the account-verification object. Its notifications arrive at the client's window
// as message 1154 (wParam code, lParam value). Results: 1 success, 0 failure.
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
// Host and path of the current or last connection.
const char* PLXGetServerHost();
const char* PLXGetServerPath();
