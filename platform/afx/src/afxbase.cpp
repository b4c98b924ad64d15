// Module state, diagnostics and message boxes.
#include "afxbase.h"
#include "afxstr.h"
#include "afxobj.h"
#include <stdio.h>
#include <algorithm>

// Keeps the module handles and two hooks as file-level state, and builds resource lookup,
// assertion reports and message boxes on them. Unset handles are resolved at each call: the
// resource handle falls back to the instance handle, and that to this module's own load address,
// so no setup call is needed. A prompt given by id is loaded as text and joins the text overload,
// which either hands over to the hook or picks an owner window and shows the default box.
extern "C" IMAGE_DOS_HEADER __ImageBase; // this module (program or DLL)

struct AFX_MODULE_STATE
{
    int m_nUnused;
};

namespace {
AFX_MODULE_STATE g_moduleState = {0};
HINSTANCE g_hInstance = NULL;
HINSTANCE g_hResource = NULL;
volatile AFX_MESSAGEBOX_HOOK g_pfnMessageBoxHook = NULL;
volatile AFX_MAINWND_HOOK g_pfnMainWndHook = NULL;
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
    if (lpszName != NULL && lpszType != NULL && FindResourceA(hRes, lpszName, lpszType) == NULL)
    {
        HINSTANCE hInst = AfxGetInstanceHandle();
        if (hInst != hRes && FindResourceA(hInst, lpszName, lpszType) != NULL)
            return hInst;
    }
    // Also reached when neither module has the resource, so the result does not prove that it
    // exists.
    return hRes;
}

// ---------------------------------------------------------------------------
// Diagnostics

BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char sz[MAX_PATH + 64];
    _snprintf(sz, sizeof(sz) - 1, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
    // _snprintf writes no terminator when the text fills the space it was given, so the last byte
    // is set here.
    sz[sizeof(sz) - 1] = '\0';
    OutputDebugStringA(sz);
    fputs(sz, stderr);
    // Nonzero only under a debugger; AfxAssertValidObject breaks on that answer.
    return IsDebuggerPresent();
}

void AFXAPI AfxDebugBreak()
{
    DebugBreak();
}

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL /*bReadWrite*/)
{
    // Memory is not probed: null passes only for zero bytes, and other pointers pass whatever the
    // size.
    return lp != NULL || nBytes == 0;
}

BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int /*nLength*/)
{
    return lpsz != NULL;
}

BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int /*nLength*/)
{
    return lpsz != NULL;
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    if (pOb == NULL)
    {
        if (AfxAssertFailedLine(lpszFileName, nLine))
            AfxDebugBreak();
        return;
    }
    pOb->AssertValid();
}

// ---------------------------------------------------------------------------
// Message boxes

AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook)
{
    AFX_MESSAGEBOX_HOOK pfnOld = g_pfnMessageBoxHook;
    g_pfnMessageBoxHook = pfnHook;
    return pfnOld;
}

AFX_MAINWND_HOOK AFXAPI AfxSetMainWndHook(AFX_MAINWND_HOOK pfnHook)
{
    AFX_MAINWND_HOOK pfnOld = g_pfnMainWndHook;
    g_pfnMainWndHook = pfnHook;
    return pfnOld;
}

int AFXAPI AfxDefaultMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Declared outside the block because lpszCaption may point into it until MessageBoxA returns.
    CString strCaption;
    if (lpszCaption == NULL)
    {
        // the program's file title
        char szPath[MAX_PATH] = "";
        GetModuleFileNameA(NULL, szPath, MAX_PATH);
        strCaption = szPath;
        int nSlash = std::max(strCaption.ReverseFind('\\'), strCaption.ReverseFind('/'));
        // ReverseFind gives -1 without a slash, so Mid(0) keeps the whole text. For
        // "C:\app\quote.exe" the slash is at 6, Mid(7) gives "quote.exe", the dot is at 5 and
        // Left(5) leaves "quote".
        strCaption = strCaption.Mid(nSlash + 1);
        int nDot = strCaption.ReverseFind('.');
        if (nDot > 0)
            strCaption = strCaption.Left(nDot);
        lpszCaption = strCaption;
    }
    // An icon chosen by the caller is kept; otherwise the button set decides.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            break;
        }
    }
    return MessageBoxA(hWndOwner, lpszText, lpszCaption, nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    AFX_MESSAGEBOX_HOOK pfnHook = g_pfnMessageBoxHook;
    // The hook replaces the box entirely, and its result becomes the answer. Only the hook
    // receives nIDHelp.
    if (pfnHook != NULL)
        return pfnHook(lpszText, nType, nIDHelp);
    AFX_MAINWND_HOOK pfnMainWnd = g_pfnMainWndHook;
    HWND hWndOwner = pfnMainWnd != NULL ? pfnMainWnd() : GetActiveWindow();
    return AfxDefaultMessageBox(hWndOwner, lpszText, NULL, nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // (UINT)-1 stands for no help id, so the prompt's own id is used.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}
