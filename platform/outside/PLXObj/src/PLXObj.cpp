#include "PLXObjApi.h"

#include <ctype.h>
#include <string.h>

#include <string>

namespace {

int g_nState = 0;
std::string g_strFolder;
std::string g_strProgID;

bool SameText(const std::string& a, const char* b)
{
    return _stricmp(a.c_str(), b) == 0;
}

} // namespace

int PLXInit(HINSTANCE /*hInstance*/, const char* szFolder, const char* szClassID, const char* szProgID)
{
    if (szClassID == NULL || *szClassID == 0 || szProgID == NULL || *szProgID == 0)
        return 0;
    g_strFolder = szFolder != NULL ? szFolder : "";
    g_strProgID = szProgID;
    if (g_nState < 1)
        g_nState = 1;
    return 1;
}

void PLXFini()
{
    g_nState = 0;
    g_strProgID.clear();
}

int PLXProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom)
{
    int nStartedByCom = 0;
    const char* p = szCmdLine != NULL ? szCmdLine : "";
    while (*p != 0)
    {
        if (*p != '-' && *p != '/')
        {
            ++p;
            continue;
        }
        ++p;
        const char* pEnd = p;
        while (*pEnd != 0 && !isspace((unsigned char)*pEnd))
            ++pEnd;
        std::string strToken(p, pEnd);
        p = pEnd;
        if (SameText(strToken, "UnregServer") || SameText(strToken, "RegServer"))
        {
            if (pContinue != NULL)
                *pContinue = 0;
            return 0;
        }
        if (SameText(strToken, "Embedding") || SameText(strToken, "Automation"))
            nStartedByCom = 1;
    }
    if (pContinue != NULL)
        *pContinue = 1;
    if (pStartedByCom != NULL)
        *pStartedByCom = nStartedByCom;
    return 1;
}

int PLXInitData()
{
    if (g_nState < 1)
        return 0;
    if (g_nState < 2)
        g_nState = 2;
    return 1;
}

void PLXFiniData()
{
    if (g_nState > 1)
        g_nState = 1;
}

int PLXRegisterClassFactory()
{
    if (g_nState < 2)
        return 0;
    g_nState = 3;
    return 1;
}

int PLXGetObjectState()
{
    return g_nState;
}

const char* PLXGetProgID()
{
    return g_strProgID.c_str();
}
