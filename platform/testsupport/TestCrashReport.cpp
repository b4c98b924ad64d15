// Linked into every test program: an exception that nothing handles, and any fault in the
// program's own code, ends the program at once with a report on standard error (the exception,
// the running test, the stack) and the exception code as exit code. No debugger is started and
// nothing waits for input.
#include <windows.h>
#include <dbghelp.h>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

// Writes straight to the standard error handle instead of through stdio, so it needs no stream
// lock, which the crashed thread may be holding, and leaves nothing in a buffer when the process
// is terminated.
void Put(const char* pszText)
{
    DWORD dwWritten = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), pszText, (DWORD)lstrlenA(pszText), &dwWritten, NULL);
}

// Only words for the headline: a code not listed becomes plain "exception", and ReportCrash prints
// the number beside it.
const char* ExceptionName(DWORD dwCode)
{
    switch (dwCode)
    {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_IN_PAGE_ERROR: return "in-page error";
    case EXCEPTION_BREAKPOINT: return "breakpoint";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case 0xE06D7363: return "C++ exception";
    case 0x20474343: return "C++ exception (gcc)";
    default: return "exception";
    }
}

// Symbols through dbghelp when it is there; module and offset otherwise.
typedef BOOL(WINAPI* PFN_SymInitialize)(HANDLE, PCSTR, BOOL);
typedef DWORD(WINAPI* PFN_SymSetOptions)(DWORD);
typedef BOOL(WINAPI* PFN_SymFromAddr)(HANDLE, DWORD64, PDWORD64, PSYMBOL_INFO);
typedef BOOL(WINAPI* PFN_SymGetLineFromAddr64)(HANDLE, DWORD64, PDWORD, PIMAGEHLP_LINE64);
// Both pointers stay NULL unless LoadSymbols gets past SymInitialize, so PutFrame tests each one
// before calling it.
PFN_SymFromAddr g_pSymFromAddr = NULL;
PFN_SymGetLineFromAddr64 g_pSymGetLine = NULL;

// Any failure here just returns, and the report goes on with the module's own symbol table or bare
// offsets. The library is not freed, because the stored pointers lead into it.
void LoadSymbols()
{
    HMODULE hDbgHelp = ::LoadLibraryA("dbghelp.dll");
    if (hDbgHelp == NULL)
        return;
    auto pInit = (PFN_SymInitialize)(void*)::GetProcAddress(hDbgHelp, "SymInitialize");
    auto pOptions = (PFN_SymSetOptions)(void*)::GetProcAddress(hDbgHelp, "SymSetOptions");
    if (pOptions != NULL)
        pOptions(SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES | SYMOPT_UNDNAME);
    // TRUE makes dbghelp enumerate the modules already loaded in the process; without that it
    // would know no module to look an address up in.
    if (pInit == NULL || !pInit(::GetCurrentProcess(), NULL, TRUE))
        return;
    g_pSymFromAddr = (PFN_SymFromAddr)(void*)::GetProcAddress(hDbgHelp, "SymFromAddr");
    g_pSymGetLine = (PFN_SymGetLineFromAddr64)(void*)::GetProcAddress(hDbgHelp, "SymGetLineFromAddr64");
}

// The COFF symbol table the linker leaves in our own programs (dbghelp here reads no DWARF 5):
// the function symbol at or before an address of the module.
struct CModuleSymbols
{
    // NULL marks a free slot. It is set even when loading the symbols then fails, so a module
    // without a usable table is read from disk once, not again for each frame.
    HMODULE hModule = NULL;
    BYTE* pSymbols = NULL; // symbol records, then the string table
    // Counts records, auxiliary ones included, so it also gives the place where the string table
    // starts.
    DWORD nSymbols = 0;
    // Includes the four-byte size field that opens the string table; name offsets are counted from
    // that field too.
    DWORD nStringBytes = 0;
    IMAGE_SECTION_HEADER sections[96] = {};
    WORD nSections = 0;
};
// Filled from the front and not released. Once eight modules hold the slots, addresses in a
// further module get no name from here.
CModuleSymbols g_modules[8];

// True only when all the bytes asked for were read; a short read at the end of the file counts as
// failure.
bool ReadAt(HANDLE hFile, DWORD dwOffset, void* pBuffer, DWORD dwBytes)
{
    DWORD dwRead = 0;
    return ::SetFilePointer(hFile, (LONG)dwOffset, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ::ReadFile(hFile, pBuffer, dwBytes, &dwRead, NULL) && dwRead == dwBytes;
}

// Reads the module's file on disk, since the loader does not map the COFF symbol table into
// memory. On any failure pSymbols stays NULL, which FindCoffSymbol takes as "no symbols".
void LoadModuleSymbols(CModuleSymbols& m, HMODULE hModule)
{
    m.hModule = hModule;
    char szPath[MAX_PATH] = "";
    if (!::GetModuleFileNameA(hModule, szPath, sizeof(szPath)))
        return;
    HANDLE hFile = ::CreateFileA(szPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                 OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    IMAGE_DOS_HEADER dos = {};
    IMAGE_FILE_HEADER file = {};
    DWORD dwSignature = 0;
    // The order of the tests matters: each read supplies the offset or the count that the next one
    // uses. The limit of 96 sections is the size of the sections array, which is filled below.
    if (ReadAt(hFile, 0, &dos, sizeof(dos)) && ReadAt(hFile, (DWORD)dos.e_lfanew, &dwSignature, sizeof(dwSignature)) &&
        dwSignature == IMAGE_NT_SIGNATURE &&
        ReadAt(hFile, (DWORD)dos.e_lfanew + sizeof(DWORD), &file, sizeof(file)) && file.PointerToSymbolTable != 0 &&
        file.NumberOfSymbols != 0 && file.NumberOfSections <= 96)
    {
        const DWORD dwSections = (DWORD)dos.e_lfanew + sizeof(DWORD) + sizeof(file) + file.SizeOfOptionalHeader;
        // The string table follows the last symbol record directly. With the table at 0x1000 and
        // 10 symbols of 18 bytes, it starts at 0x1000 + 180 = 0x10B4.
        const DWORD dwStrings = file.PointerToSymbolTable + file.NumberOfSymbols * IMAGE_SIZEOF_SYMBOL;
        DWORD dwStringBytes = 0;
        if (ReadAt(hFile, dwSections, m.sections, file.NumberOfSections * sizeof(IMAGE_SECTION_HEADER)) &&
            ReadAt(hFile, dwStrings, &dwStringBytes, sizeof(dwStringBytes)) && dwStringBytes < (64u << 20))
        {
            const DWORD dwBytes = dwStrings - file.PointerToSymbolTable + dwStringBytes;
            // The extra byte is zero, as VirtualAlloc hands out cleared pages, so a last name
            // without a terminator still ends inside the block.
            BYTE* p = (BYTE*)::VirtualAlloc(NULL, dwBytes + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
            if (p != NULL && ReadAt(hFile, file.PointerToSymbolTable, p, dwBytes))
            {
                // Set only after the whole block was read, so a non-NULL pSymbols means the other
                // fields hold good as well.
                m.pSymbols = p;
                m.nSymbols = file.NumberOfSymbols;
                m.nStringBytes = dwStringBytes;
                m.nSections = file.NumberOfSections;
            }
            else if (p != NULL)
                ::VirtualFree(p, 0, MEM_RELEASE);
        }
    }
    ::CloseHandle(hFile);
}

// The name of the function containing the address and the offset into it; false when unknown.
bool FindCoffSymbol(HMODULE hModule, DWORD64 pc, char* pszName, size_t nName, DWORD64& offset)
{
    // Slots are filled in order, so reaching an empty one proves that the module has not been seen
    // yet, and it is loaded there on the spot.
    CModuleSymbols* pModule = NULL;
    for (CModuleSymbols& m : g_modules)
    {
        if (m.hModule == hModule || m.hModule == NULL)
        {
            if (m.hModule == NULL)
                LoadModuleSymbols(m, hModule);
            pModule = &m;
            break;
        }
    }
    if (pModule == NULL || pModule->pSymbols == NULL)
        return false;
    // Symbols are compared by their offset from the module's base, which makes the result
    // independent of where the module was loaded.
    const DWORD64 rva = pc - (DWORD64)(ULONG_PTR)hModule;
    // The table is not taken to be sorted, so every function symbol is looked at and the highest
    // one not above the address wins. For rva 0x1530 and functions at 0x1400, 0x1500 and 0x1600,
    // that is 0x1500 with offset 0x30.
    const IMAGE_SYMBOL* pBest = NULL;
    DWORD64 bestRva = 0;
    for (DWORD i = 0; i < pModule->nSymbols; ++i)
    {
        const IMAGE_SYMBOL* pSymbol = (const IMAGE_SYMBOL*)(pModule->pSymbols + i * IMAGE_SIZEOF_SYMBOL);
        const SHORT nSection = pSymbol->SectionNumber;
        // Section numbers count from 1; zero and negative ones mark undefined, absolute and debug
        // symbols, which have no address in a section.
        if (ISFCN(pSymbol->Type) && nSection > 0 && nSection <= pModule->nSections)
        {
            const DWORD64 symbolRva = (DWORD64)pModule->sections[nSection - 1].VirtualAddress + pSymbol->Value;
            if (symbolRva <= rva && (pBest == NULL || symbolRva > bestRva))
            {
                pBest = pSymbol;
                bestRva = symbolRva;
            }
        }
        // Auxiliary records have the same size but another layout and must not be read as symbols.
        // A symbol at index 5 with two of them moves i to 7, and the loop's own step to 8.
        i += pSymbol->NumberOfAuxSymbols;
    }
    if (pBest == NULL)
        return false;
    // A name of up to eight characters sits in the record itself, without a terminator when it
    // fills all eight; the limit of 9 copies eight and adds one. For a longer name the first four
    // bytes are zero and the next four are an offset into the string table.
    char szRaw[1024] = "";
    if (pBest->N.Name.Short != 0)
        lstrcpynA(szRaw, (const char*)pBest->N.ShortName, 9);
    else if (pBest->N.Name.Long < pModule->nStringBytes)
        lstrcpynA(szRaw,
                  (const char*)pModule->pSymbols + pModule->nSymbols * IMAGE_SIZEOF_SYMBOL + pBest->N.Name.Long,
                  sizeof(szRaw));
    // Demangling fails for a name that is not mangled, such as main, and the raw name is then
    // used. The result comes from malloc, hence the free, which accepts NULL.
    int nStatus = -1;
    char* pszDemangled = abi::__cxa_demangle(szRaw, NULL, NULL, &nStatus);
    lstrcpynA(pszName, nStatus == 0 && pszDemangled != NULL ? pszDemangled : szRaw, (int)nName);
    free(pszDemangled);
    offset = rva - bestRva;
    return true;
}

// Writes the line piece by piece, the plain address first, so that a fault during a symbol lookup
// still leaves the part already found in the report.
void PutFrame(int nFrame, DWORD64 pc)
{
    // For an address in no module the name stays "?" and hModule NULL, so the offset printed is
    // the whole address.
    char szModule[MAX_PATH] = "?";
    HMODULE hModule = NULL;
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             (LPCSTR)(ULONG_PTR)pc, &hModule))
        ::GetModuleFileNameA(hModule, szModule, sizeof(szModule));
    const char* pszModule = szModule;
    for (const char* p = szModule; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            pszModule = p + 1;
    char szLine[1600];
    snprintf(szLine, sizeof(szLine), "  #%02d %016llx %s+0x%llx", nFrame, (unsigned long long)pc, pszModule,
             (unsigned long long)(pc - (DWORD64)(ULONG_PTR)hModule));
    Put(szLine);
    // SYMBOL_INFO ends in a name array of one character; the raw member adds the room behind it
    // that MaxNameLen promises to dbghelp.
    union {
        SYMBOL_INFO info;
        BYTE raw[sizeof(SYMBOL_INFO) + 1024];
    } symbol = {};
    symbol.info.SizeOfStruct = sizeof(SYMBOL_INFO);
    symbol.info.MaxNameLen = 1024;
    DWORD64 displacement = 0;
    char szName[1024] = "";
    if (g_pSymFromAddr != NULL && g_pSymFromAddr(::GetCurrentProcess(), pc, &displacement, &symbol.info))
    {
        snprintf(szLine, sizeof(szLine), " %s+0x%llx", symbol.info.Name, (unsigned long long)displacement);
        Put(szLine);
    }
    else if (hModule != NULL && FindCoffSymbol(hModule, pc, szName, sizeof(szName), displacement))
    {
        snprintf(szLine, sizeof(szLine), " %s+0x%llx", szName, (unsigned long long)displacement);
        Put(szLine);
    }
    IMAGEHLP_LINE64 line = {};
    line.SizeOfStruct = sizeof(line);
    DWORD dwLineDisplacement = 0;
    if (g_pSymGetLine != NULL && g_pSymGetLine(::GetCurrentProcess(), pc, &dwLineDisplacement, &line) &&
        line.FileName != NULL)
    {
        snprintf(szLine, sizeof(szLine), " (%s:%lu)", line.FileName, (unsigned long)line.LineNumber);
        Put(szLine);
    }
    Put("\n");
}

// The stack from the faulting context, unwound through the modules' unwind tables.
void PutStack(const CONTEXT& start)
{
    // A copy, because each unwinding step overwrites the registers with those of the caller.
    CONTEXT context = start;
    // Without GetCurrentThreadStackLimits the range stays the whole address space and the checks
    // below hardly restrict anything. The limits are those of the calling thread, so the walk has
    // to run on the thread that faulted.
    ULONG_PTR low = 0, high = ~(ULONG_PTR)0;
    typedef VOID(WINAPI * PFN_GetCurrentThreadStackLimits)(PULONG_PTR, PULONG_PTR);
    if (auto pLimits = (PFN_GetCurrentThreadStackLimits)(void*)::GetProcAddress(::GetModuleHandleA("kernel32.dll"),
                                                                                  "GetCurrentThreadStackLimits"))
        pLimits(&low, &high);
    // The cap of 64 frames also ends a walk that goes round in circles on a damaged stack.
    for (int nFrame = 0; nFrame < 64 && context.Rip != 0; ++nFrame)
    {
        PutFrame(nFrame, context.Rip);
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &imageBase, NULL);
        if (pFunction == NULL)
        {
            // A leaf function: the return address is on top of the stack.
            if (context.Rsp < low || context.Rsp + sizeof(DWORD64) > high)
                break;
            context.Rip = *(const DWORD64*)(ULONG_PTR)context.Rsp;
            context.Rsp += sizeof(DWORD64);
            continue;
        }
        PVOID pHandlerData = NULL;
        DWORD64 establisher = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, pFunction, &context, &pHandlerData,
                           &establisher, NULL);
        if (context.Rsp < low || context.Rsp >= high)
            break;
    }
}

// Run on a thread of its own so that ReportCrash can stop waiting: fflush blocks for as long as
// the crashed thread holds the stream's lock.
DWORD WINAPI FlushOutput(LPVOID)
{
    fflush(stdout);
    fflush(stderr);
    return 0;
}

// The id of the thread that writes the report, 0 while there is none; it is not reset, as the
// process ends with the report.
volatile LONG g_nReportingThread = 0;

// The exchange returns the earlier owner and sorts the callers: 0 means this thread reports, its
// own id means it faulted again while reporting, and another id means it must wait. Without the
// second case a fault in the report would start reports without end.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pInfo)
{
    // Also becomes the exit code. At the end of a full report a zero is replaced by 4, so that a
    // crash cannot pass for success.
    const DWORD dwCode = pInfo->ExceptionRecord->ExceptionCode;
    const LONG nThread = (LONG)::GetCurrentThreadId();
    const LONG nFirst = ::InterlockedCompareExchange(&g_nReportingThread, nThread, 0);
    if (nFirst == nThread)
        ::TerminateProcess(::GetCurrentProcess(), dwCode); // the report itself failed
    if (nFirst != 0)
    {
        // Another thread reports and ends the program.
        ::Sleep(INFINITE);
    }
    // What the program wrote before (buffered when the output is a file) comes first, unless
    // the crash holds the stream's lock.
    if (HANDLE hFlush = ::CreateThread(NULL, 0, FlushOutput, NULL, 0, NULL))
    {
        ::WaitForSingleObject(hFlush, 5000);
        ::CloseHandle(hFlush);
    }
    char szLine[512];
    // For an access violation the first value is the kind of access (0 read, 8 execute, otherwise
    // a write) and the second the address that was touched, not that of the instruction.
    const ULONG_PTR* info = pInfo->ExceptionRecord->ExceptionInformation;
    if (dwCode == EXCEPTION_ACCESS_VIOLATION && pInfo->ExceptionRecord->NumberParameters >= 2)
        snprintf(szLine, sizeof(szLine), "\n[  CRASH   ] %s %s 0x%llx at 0x%llx, thread %lu\n", ExceptionName(dwCode),
                 info[0] == 0 ? "reading" : info[0] == 8 ? "executing" : "writing", (unsigned long long)info[1],
                 (unsigned long long)(ULONG_PTR)pInfo->ExceptionRecord->ExceptionAddress, (unsigned long)nThread);
    else
        snprintf(szLine, sizeof(szLine), "\n[  CRASH   ] %s 0x%08lx at 0x%llx, thread %lu\n", ExceptionName(dwCode),
                 (unsigned long)dwCode, (unsigned long long)(ULONG_PTR)pInfo->ExceptionRecord->ExceptionAddress,
                 (unsigned long)nThread);
    Put(szLine);
    // NULL when no test is running, for instance during static initialisation; the report then
    // leaves this line out.
    if (const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info())
    {
        snprintf(szLine, sizeof(szLine), "[  CRASH   ] in %s.%s\n", pTest->test_suite_name(), pTest->name());
        Put(szLine);
    }
    // Done only after the headline and the test's name are out, so trouble in dbghelp cannot cost
    // those lines.
    LoadSymbols();
    PutStack(*pInfo->ContextRecord);
    Put("[  CRASH   ] the program ends\n");
    ::TerminateProcess(::GetCurrentProcess(), dwCode != 0 ? dwCode : 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

// C++ exceptions and breakpoints are left out: they may have a handler further on, and reporting
// them at first sight would end programs that go on normally.
bool IsHardwareFault(DWORD dwCode)
{
    switch (dwCode)
    {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_DATATYPE_MISALIGNMENT: return true;
    default: return false;
    }
}

// A module of ours: not one of the system's (Wine's own) modules.
bool IsOwnCode(const void* pAddress)
{
    // An address in no module, such as the target of a wild jump, is not counted as own code; that
    // fault is left to the usual search for a handler.
    HMODULE hModule = NULL;
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              (LPCSTR)pAddress, &hModule))
        return false;
    char szModule[MAX_PATH] = "", szWindows[MAX_PATH] = "";
    ::GetModuleFileNameA(hModule, szModule, sizeof(szModule));
    // Compares only as many characters as the Windows directory has, ignoring case. With
    // "C:\windows" (10 characters), "C:\Windows\system32\ntdll.dll" matches and is not ours, while
    // "Z:\build\test.exe" is. If the directory cannot be had, every module counts as ours.
    const UINT nWindows = ::GetWindowsDirectoryA(szWindows, sizeof(szWindows));
    return nWindows == 0 || ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, szModule, (int)nWindows, szWindows,
                                             (int)nWindows) != CSTR_EQUAL;
}

// Our code has no structured handlers, so a fault in it is never handled; but Wine ends a fault
// in a timer procedure (and in a call served to another process) quietly, and the program then
// waits on for what the faulting code never did. Such a fault goes to the unhandled-exception
// filter in place (this report, or the one a test installs) when it happens.
LONG CALLBACK ReportFaultInOwnCode(EXCEPTION_POINTERS* pInfo)
{
    // The address is that of the faulting instruction, so a fault inside a system function that
    // our code called is passed on as well.
    if (!IsHardwareFault(pInfo->ExceptionRecord->ExceptionCode) || !IsOwnCode(pInfo->ExceptionRecord->ExceptionAddress))
        return EXCEPTION_CONTINUE_SEARCH;
    // The filter in place can be learned only by setting another one, which returns the old; it is
    // put back at once.
    LPTOP_LEVEL_EXCEPTION_FILTER pFilter = ::SetUnhandledExceptionFilter(ReportCrash);
    ::SetUnhandledExceptionFilter(pFilter);
    // A filter a test installed gets the fault first. Its return value is not used: if it returns
    // at all, the report follows and ends the program.
    if (pFilter != NULL && pFilter != ReportCrash)
        pFilter(pInfo);
    return ReportCrash(pInfo);
}

// The global object's constructor runs during static initialisation, so linking this file in is
// enough and no test program has to call anything.
struct CInstallCrashReport
{
    CInstallCrashReport()
    {
        ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        ::SetUnhandledExceptionFilter(ReportCrash);
        // Last in line: a handler a test puts first (a translator into C++ exceptions) goes before.
        ::AddVectoredExceptionHandler(0, ReportFaultInOwnCode);
    }
} g_installCrashReport;

} // namespace
