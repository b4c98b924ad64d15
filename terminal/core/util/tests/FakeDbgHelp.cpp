// A stand-in debug-help library for the loader's test: answers with marked values, lacks
// SymGetLineFromAddr64, and refuses to load while OVK_FAKE_DBGHELP_FAIL is set.
#include <windows.h>

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH && GetEnvironmentVariableA("OVK_FAKE_DBGHELP_FAIL", NULL, 0) != 0)
        return FALSE;
    return TRUE;
}

__declspec(dllexport) DWORD WINAPI SymSetOptions(DWORD dwOptions) { return dwOptions | 0x40000000; }
__declspec(dllexport) BOOL WINAPI SymInitialize(HANDLE, PCSTR, BOOL) { return 11; }
__declspec(dllexport) BOOL WINAPI SymCleanup(HANDLE) { return 12; }
__declspec(dllexport) BOOL WINAPI SymRefreshModuleList(HANDLE) { return 17; }
__declspec(dllexport) BOOL WINAPI SymGetSymFromAddr64(HANDLE, DWORD64, DWORD64* pDisp, void*)
{
    if (pDisp != NULL)
        *pDisp = 0x1300000000ULL;
    return 13;
}
// The frame's program counter goes through all 64 bits.
__declspec(dllexport) BOOL WINAPI StackWalk64(DWORD dwMachine, HANDLE, HANDLE, void* pFrame, void*, void*, void*,
                                              void*, void*)
{
    if (pFrame != NULL)
        *(DWORD64*)pFrame = 0x123456789ABCULL + dwMachine;
    return 14;
}
__declspec(dllexport) PVOID WINAPI SymFunctionTableAccess64(HANDLE, DWORD64 qwAddr) { return (PVOID)(qwAddr + 15); }
__declspec(dllexport) DWORD64 WINAPI SymGetModuleBase64(HANDLE, DWORD64 qwAddr) { return qwAddr + 16; }

} // extern "C"
