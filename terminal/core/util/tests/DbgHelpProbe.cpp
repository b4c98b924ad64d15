// Runs beside the stand-in debug-help library and prints what each forwarder answers, one
// "name=value" line each (hexadecimal). With "retry" the first round runs while the library
// refuses to load, the second after it is allowed to.
#include "DbgHelpLoader.h"

#include <stdio.h>
#include <string.h>

// Calls the forwarders in a fixed order, which is also the order of the expected lines. The output
// variables start at zero, so a forwarder that writes nothing prints disp=0 or pc=0.
static void Round(const char* pszTag)
{
    HANDLE hProcess = GetCurrentProcess();
    DWORD64 disp64 = 0;
    DWORD disp = 0;
    IMAGEHLP_LINE64 line = {};
    line.SizeOfStruct = sizeof(line);
    // The symbol's name runs on past the end of its structure, so the union adds 64 bytes of room
    // behind it.
    union {
        IMAGEHLP_SYMBOL64 sym;
        BYTE raw[sizeof(IMAGEHLP_SYMBOL64) + 64];
    } symbol = {};
    STACKFRAME64 frame = {};
    printf("%sLoadDbgHelp=%x\n", pszTag, (unsigned)LoadDbgHelp());
    printf("%sDbgSymSetOptions=%lx\n", pszTag, (unsigned long)DbgSymSetOptions(0x12));
    printf("%sDbgSymInitialize=%x\n", pszTag, (unsigned)DbgSymInitialize(hProcess, NULL, FALSE));
    printf("%sDbgSymRefreshModuleList=%x\n", pszTag, (unsigned)DbgSymRefreshModuleList(hProcess));
    printf("%sDbgSymGetLineFromAddr64=%x\n", pszTag,
           (unsigned)DbgSymGetLineFromAddr64(hProcess, 0x1000, &disp, &line));
    // The call is finished before printf is entered. As an argument beside disp64 it could be
    // evaluated after disp64 was read, and the old value would be printed.
    const BOOL bSym = DbgSymGetSymFromAddr64(hProcess, 0x1000, &disp64, &symbol.sym);
    printf("%sDbgSymGetSymFromAddr64=%x disp=%llx\n", pszTag, (unsigned)bSym, (unsigned long long)disp64);
    // The table and module-base forwarders are handed over as the walk's callbacks, so their
    // signatures must stay those of the library's callback types.
    const BOOL bWalk = DbgStackWalk(IMAGE_FILE_MACHINE_AMD64, hProcess, GetCurrentThread(), &frame, NULL, NULL,
                                    DbgSymFunctionTableAccess, DbgSymGetModuleBase, NULL);
    printf("%sDbgStackWalk=%x pc=%llx\n", pszTag, (unsigned)bWalk, (unsigned long long)frame.AddrPC.Offset);
    printf("%sDbgSymFunctionTableAccess=%llx\n", pszTag,
           (unsigned long long)(ULONG_PTR)DbgSymFunctionTableAccess(hProcess, 0x7FF712345000ULL));
    printf("%sDbgSymGetModuleBase=%llx\n", pszTag,
           (unsigned long long)DbgSymGetModuleBase(hProcess, 0x7FF712345000ULL));
    printf("%sDbgSymCleanup=%x\n", pszTag, (unsigned)DbgSymCleanup(hProcess));
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "retry") == 0)
    {
        SetEnvironmentVariableA("OVK_FAKE_DBGHELP_FAIL", "1");
        Round("first.");
        SetEnvironmentVariableA("OVK_FAKE_DBGHELP_FAIL", NULL);
    }
    Round("");
    return 0;
}
