// Debug-help library loader and forwarders.
#include "DbgHelpLoader.h"

namespace {

// Shared by all forwarders below. It stays NULL after a failed load, so the next call tries again,
// and it is not freed here, so looked-up addresses stay valid.
HMODULE volatile g_hDbgHelp = NULL;

// Loads the library on demand and looks the export up by name on every call. NULL stands for a
// missing library as well as a missing export, and each forwarder turns it into its own failure
// value. DbgHelp is single-threaded and nothing here locks, so callers must serialise their calls,
// as the report writer does with its lock.
template <class T> T DbgHelpProc(const char* pszName)
{
    if (!LoadDbgHelp())
        return NULL;
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(g_hDbgHelp, pszName)));
}

// The cast from GetProcAddress is unchecked, so these types must match the exports exactly,
// calling convention included.
typedef BOOL(WINAPI* PFN_SymCleanup)(HANDLE);
typedef BOOL(WINAPI* PFN_SymInitialize)(HANDLE, PCSTR, BOOL);
typedef BOOL(WINAPI* PFN_SymRefreshModuleList)(HANDLE);
typedef DWORD(WINAPI* PFN_SymSetOptions)(DWORD);
typedef BOOL(WINAPI* PFN_SymGetLineFromAddr64)(HANDLE, DWORD64, PDWORD, PIMAGEHLP_LINE64);
typedef BOOL(WINAPI* PFN_SymGetSymFromAddr64)(HANDLE, DWORD64, PDWORD64, PIMAGEHLP_SYMBOL64);
typedef BOOL(WINAPI* PFN_StackWalk64)(DWORD, HANDLE, HANDLE, LPSTACKFRAME64, PVOID, PREAD_PROCESS_MEMORY_ROUTINE64,
                                      PFUNCTION_TABLE_ACCESS_ROUTINE64, PGET_MODULE_BASE_ROUTINE64,
                                      PTRANSLATE_ADDRESS_ROUTINE64);

} // namespace

BOOL LoadDbgHelp()
{
    if (g_hDbgHelp != NULL)
        return TRUE;
    // Two threads may both get here; LoadLibraryA gives both the same handle and only raises the
    // module's reference count.
    HMODULE h = LoadLibraryA("DbgHelp.dll");
    if (h == NULL)
        return FALSE;
    g_hDbgHelp = h;
    return TRUE;
}

// FALSE can mean that the function is unavailable or that the call itself failed.
BOOL DbgSymCleanup(HANDLE hProcess)
{
    auto pfn = DbgHelpProc<PFN_SymCleanup>("SymCleanup");
    return pfn != NULL ? pfn(hProcess) : FALSE;
}

BOOL DbgSymInitialize(HANDLE hProcess, PCSTR pszSearchPath, BOOL bInvadeProcess)
{
    auto pfn = DbgHelpProc<PFN_SymInitialize>("SymInitialize");
    return pfn != NULL ? pfn(hProcess, pszSearchPath, bInvadeProcess) : FALSE;
}

BOOL DbgSymRefreshModuleList(HANDLE hProcess)
{
    auto pfn = DbgHelpProc<PFN_SymRefreshModuleList>("SymRefreshModuleList");
    return pfn != NULL ? pfn(hProcess) : FALSE;
}

DWORD DbgSymSetOptions(DWORD dwOptions)
{
    auto pfn = DbgHelpProc<PFN_SymSetOptions>("SymSetOptions");
    // The normal result is the option mask, so a missing function is reported as 0.
    return pfn != NULL ? pfn(dwOptions) : 0;
}

BOOL DbgSymGetLineFromAddr64(HANDLE hProcess, DWORD64 qwAddr, PDWORD pdwDisplacement, PIMAGEHLP_LINE64 pLine)
{
    auto pfn = DbgHelpProc<PFN_SymGetLineFromAddr64>("SymGetLineFromAddr64");
    return pfn != NULL ? pfn(hProcess, qwAddr, pdwDisplacement, pLine) : FALSE;
}

BOOL DbgSymGetSymFromAddr64(HANDLE hProcess, DWORD64 qwAddr, PDWORD64 pdwDisplacement, PIMAGEHLP_SYMBOL64 pSymbol)
{
    auto pfn = DbgHelpProc<PFN_SymGetSymFromAddr64>("SymGetSymFromAddr64");
    return pfn != NULL ? pfn(hProcess, qwAddr, pdwDisplacement, pSymbol) : FALSE;
}

BOOL DbgStackWalk(DWORD dwMachineType, HANDLE hProcess, HANDLE hThread, LPSTACKFRAME64 pStackFrame,
                  PVOID pContext, PREAD_PROCESS_MEMORY_ROUTINE64 pfnReadMemory,
                  PFUNCTION_TABLE_ACCESS_ROUTINE64 pfnFunctionTableAccess,
                  PGET_MODULE_BASE_ROUTINE64 pfnGetModuleBase, PTRANSLATE_ADDRESS_ROUTINE64 pfnTranslateAddress)
{
    auto pfn = DbgHelpProc<PFN_StackWalk64>("StackWalk64");
    return pfn != NULL ? pfn(dwMachineType, hProcess, hThread, pStackFrame, pContext, pfnReadMemory,
                             pfnFunctionTableAccess, pfnGetModuleBase, pfnTranslateAddress)
                       : FALSE;
}

// WINAPI and the parameters must fit PFUNCTION_TABLE_ACCESS_ROUTINE64, because WriteStack hands
// this function to StackWalk64 as a callback.
PVOID WINAPI DbgSymFunctionTableAccess(HANDLE hProcess, DWORD64 qwAddr)
{
    auto pfn = DbgHelpProc<PFUNCTION_TABLE_ACCESS_ROUTINE64>("SymFunctionTableAccess64");
    return pfn != NULL ? pfn(hProcess, qwAddr) : NULL;
}

// Also a StackWalk64 callback; 0 says that no module contains the address.
DWORD64 WINAPI DbgSymGetModuleBase(HANDLE hProcess, DWORD64 qwAddr)
{
    auto pfn = DbgHelpProc<PGET_MODULE_BASE_ROUTINE64>("SymGetModuleBase64");
    return pfn != NULL ? pfn(hProcess, qwAddr) : 0;
}
