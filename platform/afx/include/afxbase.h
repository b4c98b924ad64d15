#pragma once
// Base definitions of the MFC-compatible layer: Win32 headers, calling-convention and
// diagnostic macros, module state (instance and resource handles), message boxes.
#ifndef _MBCS
#define _MBCS
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commdlg.h> // GetFileTitle -> GetFileTitleA everywhere, as the member names follow it
#include <tchar.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

// CTime::GetCurrentTime and COleDateTime::GetCurrentTime, not the old Win16 alias
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#define AFX_CDECL __cdecl
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_DATA
#define AFX_DATADEF
#define AFX_CORE_DATA
#define AFX_EXT_CLASS
#define AFX_EXT_API
#define AFX_EXT_DATA
#define AFX_NOVTABLE
#define AFX_COMDAT
#define AFX_API_EXPORT
#define AFX_CLASS_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_IMPORT_DATA
#define PASCAL __stdcall

#ifndef _countof
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif

#ifndef UNUSED
#ifdef _DEBUG
#define UNUSED(x)
#else
#define UNUSED(x) x
#endif
#endif
#define UNUSED_ALWAYS(x) x

// Diagnostics.  ASSERT and ASSERT_VALID do nothing unless _DEBUG; the expression is kept
// unevaluated so that variables used only in assertions do not warn.  VERIFY always
// evaluates.
BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...);
void AFXAPI AfxDebugBreak();
BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int nLength = -1);
BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int nLength = -1);

class CObject;
void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

#ifdef _DEBUG
#define ASSERT(f) \
    do { if (!(f) && AfxAssertFailedLine(__FILE__, __LINE__)) AfxDebugBreak(); } while (0)
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) (::AfxAssertValidObject((pOb), __FILE__, __LINE__))
#define DEBUG_ONLY(f) (f)
#define TRACE ::AfxTrace
#else
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)sizeof(pOb))
#define DEBUG_ONLY(f) ((void)0)
#define TRACE 1 ? (void)0 : ::AfxTrace
#endif
#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)
#define ASSERT_POINTER(p, type) ASSERT(((p) != NULL) && AfxIsValidAddress((p), sizeof(type), FALSE))
#define ASSERT_NULL_OR_POINTER(p, type) ASSERT(((p) == NULL) || AfxIsValidAddress((p), sizeof(type), FALSE))
#define DEBUG_NEW new

// Module state: the instance handle of the module and the module resources are loaded
// from.  Every module (the program, each DLL) links its own copy of the layer, so both
// default to the module the code is linked into: GetModuleHandle(NULL) in the program, the
// DLL itself in a DLL.  The application start-up sets the instance handle.
HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource); // NULL: back to the default
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// With a module state per module there is nothing to switch: AFX_MANAGE_STATE stays for
// the code written with it.
struct AFX_MODULE_STATE;
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();
struct AFX_MAINTAIN_STATE2
{
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p);

// Message boxes.  Without a hook the box is owned by the active window of the thread and
// titled with the module's file title.  The application layer installs a hook (CWinApp::
// DoMessageBox) and may name a main-window provider.
typedef int (AFXAPI* AFX_MESSAGEBOX_HOOK)(LPCTSTR lpszText, UINT nType, UINT nIDHelp);
typedef HWND (AFXAPI* AFX_MAINWND_HOOK)();
AFX_MESSAGEBOX_HOOK AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK pfnHook);
AFX_MAINWND_HOOK AFXAPI AfxSetMainWndHook(AFX_MAINWND_HOOK pfnHook);
// The default box, used when no hook is set (and by hooks that want the plain behaviour).
int AFXAPI AfxDefaultMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Handles of temporary wrapper objects (CWnd/CDC/CGdiObject/CMenu::FromHandle) are
// released at idle time; see afxhandlemap.h.
void AFXAPI AfxDeleteTempMaps();
