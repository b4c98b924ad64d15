// Message boxes of the layer, and the hooks the window layer sets for them.
#include "afxbase.h"
#include "afxstr.h"
#include <algorithm>

namespace {
// When set, this hook replaces the whole of AfxMessageBox, including the choice of owner window.
// NULL means the default box is shown.
volatile AFX_MESSAGEBOX_HOOK g_pfnMessageBoxHook = NULL;
// Supplies the owner window for the default box.
volatile AFX_MAINWND_HOOK g_pfnMainWndHook = NULL;
} // namespace

AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook)
{
    // The former hook is returned so that the caller can chain to it or put it back.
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
    // Declared outside the if block because lpszCaption may point into its buffer until
    // MessageBoxA returns.
    CString strCaption;
    if (lpszCaption == NULL)
    {
        // the program's file title
        char szPath[MAX_PATH] = "";
        GetModuleFileNameA(NULL, szPath, MAX_PATH);
        strCaption = szPath;
        // Without a slash both searches give -1 and Mid(0) keeps the whole name.
        // "C:\App\Viewer.exe" has its last slash at 6, so Mid(7) gives "Viewer.exe".
        int nSlash = std::max(strCaption.ReverseFind('\\'), strCaption.ReverseFind('/'));
        strCaption = strCaption.Mid(nSlash + 1);
        int nDot = strCaption.ReverseFind('.');
        // The test for > 0 keeps a name without a dot, or with its only dot in front, from being
        // cut to nothing.
        if (nDot > 0)
            strCaption = strCaption.Left(nDot);
        lpszCaption = strCaption;
    }
    // An icon picked by the caller is kept; otherwise the button set decides.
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
    // nIDHelp is used by the hook alone; the default box takes no help identifier.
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
    // -1 stands for "no help identifier given", and the prompt's own identifier is used in its
    // place.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}
