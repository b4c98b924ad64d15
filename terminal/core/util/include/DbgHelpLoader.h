// The system debug-help library, loaded by name on first use: the program starts without it, and
// every forwarder then answers 0. A library that fails to load is tried again at the next call;
// once loaded it stays loaded. Forwarders look their export up on every call and pass their
// arguments on unchanged (the 64-bit stack walk and its callbacks).
#pragma once

#include <windows.h>
#include <dbghelp.h>

BOOL LoadDbgHelp();

BOOL DbgSymCleanup(HANDLE hProcess);
BOOL DbgSymInitialize(HANDLE hProcess, PCSTR pszSearchPath, BOOL bInvadeProcess);
BOOL DbgSymRefreshModuleList(HANDLE hProcess);
DWORD DbgSymSetOptions(DWORD dwOptions);
BOOL DbgSymGetLineFromAddr64(HANDLE hProcess, DWORD64 qwAddr, PDWORD pdwDisplacement, PIMAGEHLP_LINE64 pLine);
BOOL DbgSymGetSymFromAddr64(HANDLE hProcess, DWORD64 qwAddr, PDWORD64 pdwDisplacement, PIMAGEHLP_SYMBOL64 pSymbol);
BOOL DbgStackWalk(DWORD dwMachineType, HANDLE hProcess, HANDLE hThread, LPSTACKFRAME64 pStackFrame,
                  PVOID pContext, PREAD_PROCESS_MEMORY_ROUTINE64 pfnReadMemory,
                  PFUNCTION_TABLE_ACCESS_ROUTINE64 pfnFunctionTableAccess,
                  PGET_MODULE_BASE_ROUTINE64 pfnGetModuleBase, PTRANSLATE_ADDRESS_ROUTINE64 pfnTranslateAddress);
// Stack-walk callbacks (function table and module base).
PVOID WINAPI DbgSymFunctionTableAccess(HANDLE hProcess, DWORD64 qwAddr);
DWORD64 WINAPI DbgSymGetModuleBase(HANDLE hProcess, DWORD64 qwAddr);
