// Crash report writer (x64: RIP/RSP registers, AMD64 stack walk through DbgHelp).
#include "ExceptionLogger.h"

#include "DbgHelpLoader.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

namespace {

char g_folder[MAX_PATH] = "c:\\";
char g_prefix[MAX_PATH] = "";
char g_extension[MAX_PATH] = ".rpt";
// Open only while a ReportScope is held. Put writes to it and the scope's destructor closes it.
HANDLE g_hFile = NULL;
HANDLE g_hProcess = NULL;
bool g_symbolsReady = false;    // the symbol handler of g_hProcess is initialised and kept
LPTOP_LEVEL_EXCEPTION_FILTER g_previous = NULL;
// Kept apart from g_previous because NULL is a valid earlier filter and could not show that ours
// is installed.
bool g_hasPrevious = false;

CRITICAL_SECTION* ReportLock()
{
    // Made on first use so a report can be written during static construction or destruction.
    static CRITICAL_SECTION cs;
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    // Other threads wait here until the section is initialised. Nothing deletes it, so it still
    // works while statics are being destroyed.
    InitOnceExecuteOnce(&once, [](PINIT_ONCE, PVOID, PVOID*) -> BOOL {
        InitializeCriticalSection(&cs);
        return TRUE;
    }, NULL, NULL);
    return &cs;
}

// size must be at least 1, since the terminator is always written. With a size of 260, a text of
// 300 characters keeps its first 259.
void CopyText(char* dest, size_t size, const char* src)
{
    if (src == NULL)
        src = "";
    size_t n = strlen(src);
    if (n >= size)
        n = size - 1;
    memcpy(dest, src, n);
    dest[n] = '\0';
}

// Formats one piece into a 1024-byte buffer (cut, never overrun) and writes it as it stands.
void Put(const char* pszFormat, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, pszFormat);
    int n = vsnprintf(buf, sizeof(buf), pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the length the full text would need: a 1500-character piece returns 1500,
    // and 1023 bytes are written.
    if ((size_t)n >= sizeof(buf))
        n = (int)sizeof(buf) - 1;
    DWORD written = 0;
    WriteFile(g_hFile, buf, (DWORD)n, &written, NULL);
}

// The path is cut and restored in place, so it must be writable. For "c:\a\b" the calls try "c:",
// then "c:\a", then "c:\a\b". Results are ignored because a folder that already exists also makes
// CreateDirectoryA fail.
void CreateFolderTree(char* path)
{
    // Everything before the last backslash first, when it lies after the first character.
    char* last = strrchr(path, '\\');
    if (last != NULL && last > path)
    {
        *last = '\0';
        CreateFolderTree(path);
        *last = '\\';
    }
    CreateDirectoryA(path, NULL);
}

// NULL for a code not listed makes WriteBody ask the system for a description instead.
const char* ExceptionName(DWORD code)
{
    switch (code)
    {
    case 0x80000001: return "GUARD_PAGE";
    case 0x80000002: return "DATATYPE_MISALIGNMENT";
    case 0x80000003: return "BREAKPOINT";
    case 0x80000004: return "SINGLE_STEP";
    case 0xC0000005: return "ACCESS_VIOLATION";
    case 0xC0000006: return "IN_PAGE_ERROR";
    case 0xC0000008: return "INVALID_HANDLE";
    case 0xC000001D: return "ILLEGAL_INSTRUCTION";
    case 0xC0000025: return "NONCONTINUABLE_EXCEPTION";
    case 0xC0000026: return "INVALID_DISPOSITION";
    case 0xC000008C: return "ARRAY_BOUNDS_EXCEEDED";
    case 0xC000008D: return "FLT_DENORMAL_OPERAND";
    case 0xC000008E: return "FLT_DIVIDE_BY_ZERO";
    case 0xC000008F: return "FLT_INEXACT_RESULT";
    case 0xC0000090: return "FLT_INVALID_OPERATION";
    case 0xC0000091: return "FLT_OVERFLOW";
    case 0xC0000092: return "FLT_STACK_CHECK";
    case 0xC0000093: return "FLT_UNDERFLOW";
    case 0xC0000094: return "INT_DIVIDE_BY_ZERO";
    case 0xC0000095: return "INT_OVERFLOW";
    case 0xC0000096: return "PRIV_INSTRUCTION";
    case 0xC00000FD: return "STACK_OVERFLOW";
    }
    return NULL;
}

// Module, section (from 1) and offset within the section of an address; false when none.
bool LogicalAddress(const void* addr, char* module, DWORD moduleSize, DWORD* section, DWORD64* offset)
{
    // The outputs are cleared first because WriteStack prints them without checking the result.
    // When a later header or section test fails, module keeps the file path while section and
    // offset stay 0.
    module[0] = '\0';
    *section = 0;
    *offset = 0;
    MEMORY_BASIC_INFORMATION mbi;
    if (VirtualQuery(addr, &mbi, sizeof(mbi)) == 0 || mbi.AllocationBase == NULL)
        return false;
    // For a mapped image the allocation base is the module handle. For heap or stack memory the
    // file name lookup below fails instead.
    HMODULE hMod = (HMODULE)mbi.AllocationBase;
    if (GetModuleFileNameA(hMod, module, moduleSize) == 0)
    {
        module[0] = '\0';
        return false;
    }
    const BYTE* base = (const BYTE*)hMod;
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)base;
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return false;
    const IMAGE_SECTION_HEADER* sec = IMAGE_FIRST_SECTION(nt);
    // With a module at 0x140000000 and its first section at 0x1000, address 0x140001234 has rva
    // 0x1234 and comes out as section 1, offset 0x234, the form linker map files use.
    DWORD64 rva = (DWORD64)((const BYTE*)addr - base);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++sec)
    {
        DWORD start = sec->VirtualAddress;
        // Either size can be the larger: zero-filled data exists only in memory, while file
        // alignment pads the raw data.
        DWORD size = sec->SizeOfRawData > sec->Misc.VirtualSize ? sec->SizeOfRawData : sec->Misc.VirtualSize;
        if (rva >= start && rva <= (DWORD64)start + size)
        {
            *section = i + 1;
            *offset = rva - start;
            return true;
        }
    }
    return false;
}

// The symbol handler: initialised once (every module of the process), then kept for later
// reports, which only add the modules loaded since. One cleaned up elsewhere is initialised
// again.
bool PrepareSymbols()
{
    if (g_symbolsReady && DbgSymRefreshModuleList(g_hProcess))
        return true;
    g_symbolsReady = DbgSymInitialize(g_hProcess, NULL, TRUE) != FALSE;
    return g_symbolsReady;
}

void WriteStack(CONTEXT* pContext)
{
    // StackWalk64 changes the context as it unwinds, so it gets a copy; the original still belongs
    // to the exception being handled.
    CONTEXT context = *pContext;
    STACKFRAME64 frame;
    memset(&frame, 0, sizeof(frame));
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;

    // Symbol record with room for names of 1024 characters.
    union {
        IMAGEHLP_SYMBOL64 sym;
        // The name is the last member of the symbol structure and runs on past its declared end
        // into these extra bytes.
        BYTE raw[sizeof(IMAGEHLP_SYMBOL64) + 1024];
    } symbol;

    // The limit ends the walk when a damaged stack would keep producing frames.
    for (int guard = 0; guard < 512; ++guard)
    {
        // The walk uses the calling thread, so the context must come from that same thread.
        if (!DbgStackWalk(IMAGE_FILE_MACHINE_AMD64, g_hProcess, GetCurrentThread(), &frame, &context, NULL,
                          DbgSymFunctionTableAccess, DbgSymGetModuleBase, NULL))
            break;
        if (frame.AddrFrame.Offset == 0)
            break;
        Put("%016llX  %016llX  ", (unsigned long long)frame.AddrPC.Offset,
            (unsigned long long)frame.AddrFrame.Offset);

        // The record is reused for each frame, so the old name is cleared and the two sizes
        // DbgHelp relies on are set again.
        memset(&symbol, 0, sizeof(symbol));
        symbol.sym.SizeOfStruct = sizeof(IMAGEHLP_SYMBOL64);
        symbol.sym.MaxNameLength = 1024;
        DWORD64 displacement = 0;
        if (DbgSymGetSymFromAddr64(g_hProcess, frame.AddrPC.Offset, &displacement, &symbol.sym))
        {
            Put("%s+%llX", symbol.sym.Name, (unsigned long long)displacement);
        }
        else
        {
            char module[MAX_PATH];
            DWORD section = 0;
            DWORD64 offset = 0;
            // Without a symbol the frame is shown as section:offset and module, which can be
            // looked up in a map file later.
            LogicalAddress((const void*)(ULONG_PTR)frame.AddrPC.Offset, module, sizeof(module), &section, &offset);
            Put("%04X:%016llX %s", section, (unsigned long long)offset, module);
        }
        IMAGEHLP_LINE64 line;
        memset(&line, 0, sizeof(line));
        line.SizeOfStruct = sizeof(line);
        DWORD lineDisp = 0;
        // Source position is optional; a frame without line information just ends its line here.
        if (DbgSymGetLineFromAddr64(g_hProcess, frame.AddrPC.Offset, &lineDisp, &line) && line.FileName != NULL)
            Put("  %s line %u", line.FileName, (unsigned)line.LineNumber);
        Put("\r\n");
    }
}

// pInfo must not be null, but either of its two pointers may be. Code, address and registers are
// written before DbgHelp is touched, so they are already in the file if symbol handling fails.
void WriteBody(const char* pszSource, EXCEPTION_POINTERS* pInfo)
{
    EXCEPTION_RECORD* rec = pInfo->ExceptionRecord;
    CONTEXT* ctx = pInfo->ContextRecord;

    Put("------------------------------------------------------------------------\r\n");
    char now[16] = "";
    time_t t = time(NULL);
    struct tm* lt = localtime(&t);
    if (lt != NULL)
        strftime(now, sizeof(now), "%H:%M:%S", lt);
    Put("[%s] Exception from [%s]\r\n", now, pszSource != NULL ? pszSource : "?");

    DWORD code = rec != NULL ? rec->ExceptionCode : 0;
    const char* name = ExceptionName(code);
    char sysText[512] = "";
    if (name == NULL)
    {
        // The text of NT status codes lives in ntdll's message table. Inserts are ignored because
        // no arguments are passed for them, and if the lookup fails the name stays empty.
        FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                       GetModuleHandleA("NTDLL.DLL"), code, 0, sysText, sizeof(sysText), NULL);
        name = sysText;
    }
    Put("Exception code: %08X %s\r\n", (unsigned)code, name);

    void* addr = rec != NULL ? rec->ExceptionAddress : NULL;
    char module[MAX_PATH];
    DWORD section = 0;
    DWORD64 offset = 0;
    // module can hold a path even on failure, so all three parts are reset to keep the line
    // consistent.
    if (!LogicalAddress(addr, module, sizeof(module), &section, &offset))
    {
        section = 0;
        offset = 0;
        module[0] = '\0';
    }
    Put("Fault address:  %016llX %02X:%016llX %s\r\n", (unsigned long long)(ULONG_PTR)addr, section,
        (unsigned long long)offset, module);

    if (ctx != NULL)
    {
        Put("\r\nRegisters:\r\n");
        Put("RAX:%016llX\r\n", (unsigned long long)ctx->Rax);
        Put("RBX:%016llX\r\n", (unsigned long long)ctx->Rbx);
        Put("RCX:%016llX\r\n", (unsigned long long)ctx->Rcx);
        Put("RDX:%016llX\r\n", (unsigned long long)ctx->Rdx);
        Put("RSI:%016llX\r\n", (unsigned long long)ctx->Rsi);
        Put("RDI:%016llX\r\n", (unsigned long long)ctx->Rdi);
        Put("CS:RIP:%04X:%016llX\r\n", ctx->SegCs, (unsigned long long)ctx->Rip);
        Put("SS:RSP:%04X:%016llX  RBP:%016llX\r\n", ctx->SegSs, (unsigned long long)ctx->Rsp,
            (unsigned long long)ctx->Rbp);
        Put("DS:%04X  ES:%04X  FS:%04X  GS:%04X\r\n", ctx->SegDs, ctx->SegEs, ctx->SegFs, ctx->SegGs);
        Put("Flags:%08X\r\n", (unsigned)ctx->EFlags);
    }

    // From here on a failure only costs the call stack; what has been written remains a usable
    // report.
    if (ctx == NULL || !LoadDbgHelp())
        return;
    // Set before the symbol handler is initialised, so that its listing of modules already defers
    // loading their symbols.
    DbgSymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS);
    if (!PrepareSymbols())
        return;
    Put("\r\nCall stack:\r\n");
    Put("Address           Frame             Function            SourceFile\r\n");
    WriteStack(ctx);
    Put("\r\n");
}

// Leaves the lock and closes the file however the body ends.
struct ReportScope
{
    ReportScope() { EnterCriticalSection(ReportLock()); }
    ~ReportScope()
    {
        // The file is closed before the lock is released because it is opened without sharing, and
        // the next writer could not open it otherwise. The setters use the scope for the lock
        // alone and find no file here.
        if (g_hFile != NULL && g_hFile != INVALID_HANDLE_VALUE)
            CloseHandle(g_hFile);
        g_hFile = NULL;
        LeaveCriticalSection(ReportLock());
    }
};

// The vectored handler sees the exceptions of the whole process; this flag limits reports to
// threads that called InstallTranslator.
thread_local bool t_translator = false;

// Vectored handlers run before any frame-based handler, so an exception is reported even if a
// __except block deals with it afterwards. It only records: every path lets the search go on.
LONG WINAPI TranslatorHandler(EXCEPTION_POINTERS* pInfo)
{
    if (!t_translator || pInfo == NULL || pInfo->ExceptionRecord == NULL)
        return EXCEPTION_CONTINUE_SEARCH;
    // The mask looks at the top two bits. 0xC0000005 leaves 0xC0000000 and 0x80000003 leaves
    // 0x80000000, so both are reported, whereas 0x40010005 is skipped. 0xE06D7363 and 0x20474343
    // would pass the mask and have to be named.
    DWORD code = pInfo->ExceptionRecord->ExceptionCode;
    // Only structured exceptions: not C++ throws, debug output or thread names.
    if (code == 0x20474343 || code == 0xE06D7363 || code == 0x40010006 || code == 0x4001000A ||
        code == 0x406D1388 || (code & 0xC0000000) == 0x40000000)
        return EXCEPTION_CONTINUE_SEARCH;
    ExceptionLogger::TranslatorCallback(code, pInfo);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

namespace ExceptionLogger
{

void SetFolder(const char* pszFolder)
{
    ReportScope scope;
    CopyText(g_folder, sizeof(g_folder), pszFolder);
    char copy[MAX_PATH];
    CopyText(copy, sizeof(copy), pszFolder);
    // "//" becomes "\".
    char* p;
    while ((p = strstr(copy, "//")) != NULL)
    {
        *p = '\\';
        memmove(p + 1, p + 2, strlen(p + 2) + 1);
    }
    if (copy[0] != '\0')
        CreateFolderTree(copy);
}

void SetPrefix(const char* pszPrefix)
{
    ReportScope scope;
    CopyText(g_prefix, sizeof(g_prefix), pszPrefix);
}

void SetExtension(const char* pszExt)
{
    ReportScope scope;
    CopyText(g_extension, sizeof(g_extension), pszExt);
}

void GetReportPath(char* pszPath, size_t nSize)
{
    char date[16] = "";
    time_t t = time(NULL);
    struct tm* lt = localtime(&t);
    if (lt != NULL)
        strftime(date, sizeof(date), "%Y%m%d", lt);
    // The day is part of the name, so all reports of one day go to the same file. A result longer
    // than nSize is cut.
    snprintf(pszPath, nSize, "%s\\%s%s%s", g_folder, g_prefix, date, g_extension);
}

int WriteReport(const char* pszSource, EXCEPTION_POINTERS* pInfo)
{
    char path[MAX_PATH * 3];
    GetReportPath(path, sizeof(path));
    // Taken before the shared handles are set; its destructor closes the file on each return
    // below.
    ReportScope scope;
    g_hProcess = GetCurrentProcess();
    // An existing file is kept and the pointer is moved to its end, so reports accumulate.
    // Write-through sends each piece to disk at once, which matters when the process is about to
    // die.
    g_hFile = CreateFileA(path, GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, NULL);
    if (g_hFile == INVALID_HANDLE_VALUE)
    {
        g_hFile = NULL;
        return 1;
    }
    SetFilePointer(g_hFile, 0, NULL, FILE_END);
    if (pInfo != NULL)
        WriteBody(pszSource, pInfo);
    return 1;
}

LONG WINAPI UnhandledFilter(EXCEPTION_POINTERS* pInfo)
{
    WriteReport("ExceptionLogger", pInfo);
    // An earlier filter still runs and its answer decides what happens next; without one, Windows
    // carries on with its default handling.
    if (g_previous != NULL)
        return g_previous(pInfo);
    return EXCEPTION_CONTINUE_SEARCH;
}

void InstallTranslator()
{
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    // Registration happens once per process and puts the handler first in line, while the flag
    // below is per thread. Each thread that wants reports must therefore call this itself.
    InitOnceExecuteOnce(&once, [](PINIT_ONCE, PVOID, PVOID*) -> BOOL {
        AddVectoredExceptionHandler(1, TranslatorHandler);
        return TRUE;
    }, NULL, NULL);
    t_translator = true;
}

void TranslatorCallback(unsigned int /*nCode*/, EXCEPTION_POINTERS* pInfo)
{
    WriteReport("Translator", pInfo);
}

} // namespace ExceptionLogger

CExceptionLoggerInstaller::CExceptionLoggerInstaller()
    : m_bInstalled(false)
{
    // Only the first installer takes effect. Later ones keep m_bInstalled false, so their
    // destructors leave the filter alone.
    if (!g_hasPrevious)
    {
        g_previous = SetUnhandledExceptionFilter(ExceptionLogger::UnhandledFilter);
        g_hasPrevious = true;
        m_bInstalled = true;
    }
}

CExceptionLoggerInstaller::~CExceptionLoggerInstaller()
{
    if (m_bInstalled)
    {
        // Restores the filter found at installation; NULL brings back the system default. Clearing
        // g_hasPrevious lets a later instance install again.
        SetUnhandledExceptionFilter(g_previous);
        g_previous = NULL;
        g_hasPrevious = false;
    }
}
