#include "PLXProxyApi.h"

#include <string>

namespace {

HWND g_hWnd = NULL;
std::string g_strAppName;
int g_nConnected = 0;
std::string g_strHost;
std::string g_strPath;

void PostState(int nState)
{
    if (g_hWnd != NULL && ::IsWindow(g_hWnd))
        ::PostMessageA(g_hWnd, PLX_NOTIFY_MESSAGE, PLXN_CONNSTATE, nState);
}

} // namespace

int PLXProxyInit(HWND hWnd, int /*nInProc*/, const char* szAppName, const char* szProgID)
{
    if (hWnd == NULL || !::IsWindow(hWnd) || szProgID == NULL || *szProgID == 0)
        return 0;
    g_hWnd = hWnd;
    g_strAppName = szAppName != NULL ? szAppName : "";
    return 1;
}

void PLXProxyFini()
{
    g_nConnected = 0;
    g_hWnd = NULL;
}

int PLXConnect(const char* szHost, const char* szPath)
{
    if (g_hWnd == NULL || szHost == NULL || *szHost == 0)
        return 0;
    g_strHost = szHost;
    g_strPath = szPath != NULL ? szPath : "";
    g_nConnected = 1;
    PostState(1);
    return 1;
}

void PLXDisConnect()
{
    if (!g_nConnected)
        return;
    g_nConnected = 0;
    PostState(0);
}

int PLXIsConnected()
{
    return g_nConnected;
}

const char* PLXGetServerHost()
{
    return g_strHost.c_str();
}

const char* PLXGetServerPath()
{
    return g_strPath.c_str();
}
