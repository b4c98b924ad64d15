// Program-wide values that every layer reaches without the application object, and the
// application context the application object sets.
#include "AppGlobals.h"
#include "AppContext.h"

#include <OVLog.h>
#include <afxprint.h>

namespace {
IAppContext* g_pAppContext = nullptr;
CString g_strInternalName;
CString g_paneModeNames[15];
}

void SetAppContext(IAppContext* pContext)
{
    g_pAppContext = pContext;
}

IAppContext* GetAppContext()
{
    return g_pAppContext;
}

BOOL IAppContext::SetPrintOrientation(int nOrientation)
{
    return AfxSetPrinterOrientation(nOrientation);
}

// This base version returns a reference to one static empty string, so the reference stays valid
// after the call.
const CString& IAppContext::GetAppName() const
{
    static const CString s_strNone;
    return s_strNone;
}

const CString& GetInternalName()
{
    return g_strInternalName;
}

void SetInternalName(LPCTSTR pszName)
{
    g_strInternalName = pszName != NULL ? pszName : "";
}

CString GetFrameMgrClassName()
{
    return CString("OVKFrameMgr") + g_strInternalName;
}

// Mode i takes string 36001 + i, so mode 14 comes from 36015. Until this has run, GetPaneModeName
// returns empty names.
void LoadPaneModeNames()
{
    for (int i = 0; i < 15; i++)
        g_paneModeNames[i] = LoadAppString(36001 + i);
}

// The pointer leads into the table's own string, so it must not be kept across another
// LoadPaneModeNames.
LPCTSTR GetPaneModeName(int nMode)
{
    if (nMode < 0 || nMode >= 15)
        return "";
    return g_paneModeNames[nMode];
}

CString LoadAppString(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        str.Empty();
    return str;
}

// The log object is created on the first call and shared by later callers.
COVLog& OvLog()
{
    static COVLog log;
    return log;
}
