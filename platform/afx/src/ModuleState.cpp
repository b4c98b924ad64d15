// Module state: the instance and resource handles of the module the layer is linked into.
#include "afxbase.h"

// Holds the instance and resource handles used across the layer and finds which of the two modules
// has a given resource. Both handles start as NULL and fall back step by step: resource handle,
// then instance handle, then the address of __ImageBase, which is the module's load address and so
// its HINSTANCE. The module state calls share one static object.
extern "C" IMAGE_DOS_HEADER __ImageBase; // this module (program or DLL)

struct AFX_MODULE_STATE
{
    int m_nUnused;
};

namespace {
AFX_MODULE_STATE g_moduleState = {0};
HINSTANCE g_hInstance = NULL;
HINSTANCE g_hResource = NULL;

} // namespace

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_hInstance != NULL ? g_hInstance : reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance)
{
    g_hInstance = hInstance;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    // Until a resource module is set, or after it is reset to NULL, resources come from the
    // instance module.
    return g_hResource != NULL ? g_hResource : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_hResource = hInstResource;
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState()
{
    return &g_moduleState;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hRes = AfxGetResourceHandle();
    // The instance module is searched only if the resource module lacks the item. If neither has
    // it, the resource handle is returned, and it is the caller's load that then fails.
    if (lpszName != NULL && lpszType != NULL && FindResourceA(hRes, lpszName, lpszType) == NULL)
    {
        HINSTANCE hInst = AfxGetInstanceHandle();
        if (hInst != hRes && FindResourceA(hInst, lpszName, lpszType) != NULL)
            return hInst;
    }
    return hRes;
}
