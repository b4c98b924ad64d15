// Crash report writer: report lines on a captured context, a real access violation in a child
// process, the daily file, folder creation and the thread translator.
#include "DbgHelpLoader.h"
#include "ExceptionLogger.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

// The temporary path already ends with a backslash. A folder that exists is simply used again,
// since the result of the creation is not looked at.
std::string TempFolder(const char* name)
{
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string dir = std::string(tmp) + name;
    CreateDirectoryA(dir.c_str(), NULL);
    return dir;
}

// Gives the local date as eight digits, such as 20240301, the form used in the report's file name.
std::string Today()
{
    char date[16];
    time_t t = time(NULL);
    strftime(date, sizeof(date), "%Y%m%d", localtime(&t));
    return date;
}

// Splits at CR LF, in binary mode so that the line ends arrive as written. "a\r\n\r\nb" gives "a",
// an empty line and "b<no line end>"; the mark makes a cut last line fail a comparison. A file
// that cannot be opened gives no lines, the same as an empty one.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start) + "<no line end>");
    return lines;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

std::string Hex64(unsigned long long v)
{
    char buf[32];
    snprintf(buf, sizeof(buf), "%016llX", v);
    return buf;
}

std::string OwnPath()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    return exe;
}

// Section 1 and offset of an address of this program.
void FirstSection(const void* addr, DWORD64* offset, bool* inFirst)
{
    // A module handle is the address the module is loaded at. From there the DOS header leads to
    // the NT headers, and the section table follows them. The offset is counted from the start of
    // the first section and means something only when inFirst is true; an address below the base
    // wraps to a huge value and falls outside.
    const BYTE* base = (const BYTE*)GetModuleHandleA(NULL);
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_SECTION_HEADER* sec = IMAGE_FIRST_SECTION(nt);
    DWORD64 rva = (const BYTE*)addr - base;
    *inFirst = rva >= sec->VirtualAddress && rva < (DWORD64)sec->VirtualAddress + sec->Misc.VirtualSize;
    *offset = rva - sec->VirtualAddress;
}

// The logger's folder, prefix and extension are shared by the whole process. SetUp sets all three
// again, so a test that changes the extension does not affect the next one, and TearDown moves the
// logger away from the folder it deletes.
class ExceptionLoggerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = TempFolder("ovk_rpt_test");
        ExceptionLogger::SetFolder(m_dir.c_str());
        ExceptionLogger::SetPrefix("ov");
        ExceptionLogger::SetExtension(".rpt");
        m_file = m_dir + "\\ov" + Today() + ".rpt";
        // Reports are appended, so a file left by an earlier run would shift every line index and
        // count.
        DeleteFileA(m_file.c_str());
    }
    void TearDown() override
    {
        ExceptionLogger::SetFolder("c:\\");
        ExceptionLogger::SetPrefix("");
        DeleteFolderTree(m_dir);
    }
    // Reports a made-up exception at the given address on the current context.
    void Report(const char* source, DWORD code, void* address)
    {
        CONTEXT ctx;
        // The context is captured in this function, whose frame is still alive while WriteReport
        // walks the stack. The answer must be 1 even when the file cannot be written, as the test
        // with the held file relies on.
        RtlCaptureContext(&ctx);
        EXCEPTION_RECORD rec = {};
        rec.ExceptionCode = code;
        rec.ExceptionAddress = address;
        EXCEPTION_POINTERS info = {&rec, &ctx};
        EXPECT_EQ(1, ExceptionLogger::WriteReport(source, &info));
    }
    std::string m_dir;
    std::string m_file;
};

TEST_F(ExceptionLoggerTest, ReportHeaderRegistersAndStack)
{
    // A function of this program serves as the fault address, so the section, offset and path in
    // the report can be worked out here. Its bytes are copied because a function pointer does not
    // convert implicitly to void*.
    auto fn = &ExceptionLogger::WriteReport;
    void* where = nullptr;
    memcpy(&where, &fn, sizeof(where));
    Report("Test", 0xC0000005, where);
    std::vector<std::string> lines = ReadLines(m_file);
    // Stops the test before the fixed indexes below could run past the end.
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(std::string(72, '-'), lines[0]);
    // "[HH:MM:SS] Exception from [Test]"
    EXPECT_EQ(9u, lines[1].find("] Exception from [Test]")) << lines[1];
    EXPECT_EQ('[', lines[1][0]);
    EXPECT_EQ(':', lines[1][3]);
    EXPECT_EQ("Exception code: C0000005 ACCESS_VIOLATION", lines[2]);

    DWORD64 offset = 0;
    bool inFirst = false;
    FirstSection(where, &offset, &inFirst);
    ASSERT_TRUE(inFirst);
    // The line holds the address, the section number, the offset inside that section and the
    // module's path. Both numbers are padded to 16 digits.
    EXPECT_EQ("Fault address:  " + Hex64((ULONG_PTR)where) + " 01:" + Hex64(offset) + " " + OwnPath(), lines[3]);
    EXPECT_EQ("", lines[4]);
    EXPECT_EQ("Registers:", lines[5]);
    const char* regs[] = {"RAX:", "RBX:", "RCX:", "RDX:", "RSI:", "RDI:"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(StartsWith(lines[6 + i], regs[i])) << lines[6 + i];
        // A label of four characters is followed directly by 16 digits, 20 in all.
        EXPECT_EQ(4u + 16u, lines[6 + i].size()) << lines[6 + i];
    }
    EXPECT_TRUE(StartsWith(lines[12], "CS:RIP:")) << lines[12];
    EXPECT_TRUE(StartsWith(lines[13], "SS:RSP:")) << lines[13];
    EXPECT_NE(std::string::npos, lines[13].find("  RBP:"));
    EXPECT_TRUE(StartsWith(lines[14], "DS:")) << lines[14];
    EXPECT_NE(std::string::npos, lines[14].find("  ES:"));
    EXPECT_TRUE(StartsWith(lines[15], "Flags:")) << lines[15];
    EXPECT_EQ("", lines[16]);
    EXPECT_EQ("Call stack:", lines[17]);
    EXPECT_TRUE(StartsWith(lines[18], "Address ")) << lines[18];
    // At least the frame of this test, then the closing empty line.
    ASSERT_GE(lines.size(), 21u);
    // "%016X  %016X  " then the function (symbol, or section:offset and module).
    EXPECT_EQ(std::string::npos, lines[19].substr(0, 36).find_first_not_of("0123456789ABCDEF ")) << lines[19];
    // Two columns of 16 digits, each followed by two spaces, take 36 characters. Anything longer
    // means that the function column is filled.
    EXPECT_GT(lines[19].size(), 36u);
    // The report closes with an empty line that has its own line end; without that the last entry
    // would carry the mark from ReadLines.
    EXPECT_EQ("", lines.back());
}

TEST_F(ExceptionLoggerTest, ExceptionCodesAreNamed)
{
    struct Case { DWORD code; const char* name; } cases[] = {
        {0x80000001, "GUARD_PAGE"},          {0x80000002, "DATATYPE_MISALIGNMENT"},
        {0x80000003, "BREAKPOINT"},          {0x80000004, "SINGLE_STEP"},
        {0xC0000005, "ACCESS_VIOLATION"},    {0xC0000006, "IN_PAGE_ERROR"},
        {0xC0000008, "INVALID_HANDLE"},      {0xC000001D, "ILLEGAL_INSTRUCTION"},
        {0xC0000025, "NONCONTINUABLE_EXCEPTION"}, {0xC0000026, "INVALID_DISPOSITION"},
        {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"}, {0xC000008D, "FLT_DENORMAL_OPERAND"},
        {0xC000008E, "FLT_DIVIDE_BY_ZERO"},  {0xC000008F, "FLT_INEXACT_RESULT"},
        {0xC0000090, "FLT_INVALID_OPERATION"}, {0xC0000091, "FLT_OVERFLOW"},
        {0xC0000092, "FLT_STACK_CHECK"},     {0xC0000093, "FLT_UNDERFLOW"},
        {0xC0000094, "INT_DIVIDE_BY_ZERO"},  {0xC0000095, "INT_OVERFLOW"},
        {0xC0000096, "PRIV_INSTRUCTION"},    {0xC00000FD, "STACK_OVERFLOW"},
    };
    // The reports go to the file in table order, so code line i belongs to case i. With 22 named
    // codes and one unknown code there are 23 reports.
    for (const Case& c : cases)
        Report("Codes", c.code, NULL);
    // An unknown code takes the system's text for it (possibly empty).
    Report("Codes", 0xE0001234, NULL);

    std::vector<std::string> codeLines, faultLines;
    int reports = 0;
    for (const std::string& l : ReadLines(m_file))
    {
        if (l == std::string(72, '-'))
            ++reports;
        if (StartsWith(l, "Exception code: "))
            codeLines.push_back(l);
        if (StartsWith(l, "Fault address:  "))
            faultLines.push_back(l);
    }
    // All reports appended to one file, each with its own hyphen line.
    EXPECT_EQ(23, reports);
    ASSERT_EQ(23u, codeLines.size());
    for (size_t i = 0; i < 22; ++i)
    {
        char expected[80];
        snprintf(expected, sizeof(expected), "Exception code: %08X %s", (unsigned)cases[i].code, cases[i].name);
        EXPECT_EQ(expected, codeLines[i]);
    }
    EXPECT_TRUE(StartsWith(codeLines[22], "Exception code: E0001234 ")) << codeLines[22];
    // No module at a null address: zero section and offset, empty path.
    ASSERT_FALSE(faultLines.empty());
    EXPECT_EQ("Fault address:  " + Hex64(0) + " 00:" + Hex64(0) + " ", faultLines[0]);
}

// The symbol handler is kept from one report to the next; one cleaned up by other code in the
// process is set up again. Every report of the same place has the same call stack.
TEST_F(ExceptionLoggerTest, LaterReportsHaveTheSameCallStack)
{
    // All three reports come from the same call in the loop, so their return addresses are equal.
    // The clean-up after the second one means that only the third has to set up the symbol handler
    // again.
    for (int i = 0; i < 3; ++i)
    {
        Report("Again", 0xC0000005, NULL);
        if (i == 1)
            DbgSymCleanup(GetCurrentProcess());
    }
    std::vector<std::vector<std::string>> stacks;
    bool inStack = false;
    for (const std::string& l : ReadLines(m_file))
    {
        // A stack starts after its title and ends at the next empty line, so registers and headers
        // of the following report are not collected.
        if (l == "Call stack:")
        {
            stacks.emplace_back();
            inStack = true;
        }
        else if (l.empty())
            inStack = false;
        else if (inStack)
            stacks.back().push_back(l);
    }
    ASSERT_EQ(3u, stacks.size());
    // The column titles and at least one frame.
    ASSERT_GE(stacks[0].size(), 2u);
    // The first comparison covers a handler that was kept, the second one that was set up again.
    EXPECT_EQ(stacks[0], stacks[1]);
    EXPECT_EQ(stacks[0], stacks[2]);
}

TEST_F(ExceptionLoggerTest, FileHeldByAnotherWriterIsSkipped)
{
    // Share mode 0 keeps every other open of the file out until the handle is closed. The file is
    // created empty, so any line found afterwards would come from the report.
    HANDLE h = CreateFileA(m_file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    Report("Busy", 0xC0000005, NULL);
    CloseHandle(h);
    EXPECT_TRUE(ReadLines(m_file).empty());
}

TEST_F(ExceptionLoggerTest, SetFolderCreatesEveryMissingLevel)
{
    // Single backslashes and a doubled forward slash are mixed on purpose: each must count as one
    // separator.
    std::string deep = m_dir + "\\a\\b//c";
    ExceptionLogger::SetFolder(deep.c_str());
    DWORD attr = GetFileAttributesA((m_dir + "\\a\\b\\c").c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attr);
    EXPECT_TRUE(attr & FILE_ATTRIBUTE_DIRECTORY);

    // Reports go to "folder\prefix date extension".
    ExceptionLogger::SetPrefix("x");
    ExceptionLogger::SetExtension(".log");
    char path[MAX_PATH];
    ExceptionLogger::GetReportPath(path, sizeof(path));
    // The folder text is used as it was given, so the double slash is still in the path, although
    // the folder on disk is a\b\c.
    EXPECT_EQ(deep + "\\x" + Today() + ".log", std::string(path));
    Report("Deep", 0xC0000005, NULL);
    EXPECT_FALSE(ReadLines(m_dir + "\\a\\b\\c\\x" + Today() + ".log").empty());
}

// A structured exception caught on a thread is reported when that thread installed the translator.
TEST_F(ExceptionLoggerTest, TranslatorReportsExceptionsOfItsThreadOnly)
{
    const DWORD kCode = 0xE0A0B0C1;
    // The 0 puts this handler at the end of the process's list. For this one code it resumes
    // execution, so RaiseException returns and the thread ends normally; other exceptions are
    // passed on. It has to stay in place until both threads have ended.
    PVOID resume = AddVectoredExceptionHandler(0, [](EXCEPTION_POINTERS* p) -> LONG {
        return p->ExceptionRecord->ExceptionCode == 0xE0A0B0C1 ? EXCEPTION_CONTINUE_EXECUTION
                                                               : EXCEPTION_CONTINUE_SEARCH;
    });
    // The thread argument serves only as a switch: NULL raises without the translator, any other
    // value installs it first on that same thread.
    auto raise = [](LPVOID install) -> DWORD {
        if (install != NULL)
            ExceptionLogger::InstallTranslator();
        RaiseException(0xE0A0B0C1, 0, 0, NULL);
        return 0;
    };
    HANDLE plain = CreateThread(NULL, 0, raise, NULL, 0, NULL);
    WaitForSingleObject(plain, INFINITE);
    CloseHandle(plain);
    // The thread without a translator must leave no report, although the exception was raised in
    // the same process.
    EXPECT_TRUE(ReadLines(m_file).empty());

    HANDLE translated = CreateThread(NULL, 0, raise, (LPVOID)1, 0, NULL);
    WaitForSingleObject(translated, INFINITE);
    CloseHandle(translated);
    RemoveVectoredExceptionHandler(resume);

    std::vector<std::string> lines = ReadLines(m_file);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(std::string::npos, lines[1].find("Exception from [Translator]")) << lines[1];
    char code[40];
    // The code is followed by a space and a text that depends on the system, so only the beginning
    // of the line is compared.
    snprintf(code, sizeof(code), "Exception code: %08X ", (unsigned)kCode);
    EXPECT_TRUE(StartsWith(lines[2], code)) << lines[2];
}

// Child side: installs the filter and dies of an access violation.
TEST(ExceptionLoggerChild, ForcedAccessViolation)
{
    char dir[MAX_PATH];
    if (GetEnvironmentVariableA("OVK_CRASH_DIR", dir, MAX_PATH) == 0)
        GTEST_SKIP() << "runs as the child of ExceptionLoggerCrash";
    // The filter in place before ours ends the process with the exception's code, so no
    // debugger is started; the report must come first.
    SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* p) -> LONG {
        TerminateProcess(GetCurrentProcess(), p->ExceptionRecord->ExceptionCode);
        return EXCEPTION_CONTINUE_SEARCH;
    });
    // Being static, the installer lives on after the test body and is still there when the
    // exception reaches the filter.
    static CExceptionLoggerInstaller installer;
    ExceptionLogger::SetFolder(dir);
    ExceptionLogger::SetPrefix("ov");
    // The volatile target keeps the compiler from dropping the write through the null pointer.
    volatile int* p = nullptr;
    *p = 1;
}

// Starts this same program again as a child that crashes, then reads the report the child left.
// The LOG folder is removed beforehand, so the child's logger has to create it.
class ExceptionLoggerCrash : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = TempFolder("ovk_crash_test") + "\\LOG\\";
        // The trailing backslash is cut off for the deletion; m_dir itself keeps it, because the
        // child is to receive the folder in that form.
        DeleteFolderTree(m_dir.substr(0, m_dir.size() - 1));
    }
    void TearDown() override { DeleteFolderTree(TempFolder("ovk_crash_test")); }
    // Runs the child with extra environment; returns its exit code.
    DWORD RunChild(const char* dllOverrides = NULL)
    {
        // The filter limits the child to the crashing test, so it does not run this test and start
        // children of its own.
        std::string cmd = "\"" + OwnPath() + "\" --gtest_filter=ExceptionLoggerChild.ForcedAccessViolation";
        char oldOverrides[1024] = "";
        GetEnvironmentVariableA("WINEDLLOVERRIDES", oldOverrides, sizeof(oldOverrides));
        // The child gets a copy of this process's environment, so the variables are set before the
        // launch and put back right after it. If OVK_CRASH_DIR stayed set, the child-side test
        // would crash this process instead of being skipped.
        SetEnvironmentVariableA("OVK_CRASH_DIR", m_dir.c_str());
        // The extra overrides are joined to the existing ones with a semicolon, so those the test
        // run already depends on still hold.
        if (dllOverrides != NULL)
            SetEnvironmentVariableA("WINEDLLOVERRIDES", (std::string(oldOverrides) + ";" + dllOverrides).c_str());
        STARTUPINFOA si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        BOOL ok = CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
        SetEnvironmentVariableA("OVK_CRASH_DIR", NULL);
        // An empty buffer is taken as a variable that was not set, and NULL removes it again.
        SetEnvironmentVariableA("WINEDLLOVERRIDES", oldOverrides[0] ? oldOverrides : NULL);
        EXPECT_TRUE(ok);
        if (!ok)
            return 0;
        if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
        {
            ADD_FAILURE() << "child did not end";
            // Termination is asynchronous, so a second wait follows before the exit code is read.
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, 5000);
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return code;
    }
    std::string m_dir;
};

TEST_F(ExceptionLoggerCrash, AccessViolationWritesTheReport)
{
    // The exit code is the exception's own code because the filter set first in the child ends the
    // process with it after the report is written.
    EXPECT_EQ(0xC0000005u, RunChild(NULL));
    // The folder ends with a backslash: the name holds two in a row, which is one folder level.
    std::vector<std::string> lines = ReadLines(m_dir + "\\ov" + Today() + ".rpt");
    ASSERT_GE(lines.size(), 19u);
    EXPECT_EQ(std::string(72, '-'), lines[0]);
    // "[HH:MM:SS" takes positions 0 to 8, so the closing bracket stands at 9.
    EXPECT_EQ(9u, lines[1].find("] Exception from [ExceptionLogger]")) << lines[1];
    EXPECT_EQ("Exception code: C0000005 ACCESS_VIOLATION", lines[2]);
    EXPECT_TRUE(StartsWith(lines[3], "Fault address:  ")) << lines[3];
    // The faulting write is code of this program, so the address must lie in section 1 of its own
    // file.
    EXPECT_NE(std::string::npos, lines[3].find(" 01:")) << lines[3];
    EXPECT_NE(std::string::npos, lines[3].find(OwnPath())) << lines[3];
    EXPECT_EQ("Registers:", lines[5]);
    EXPECT_TRUE(StartsWith(lines[12], "CS:RIP:")) << lines[12];
    EXPECT_EQ("Call stack:", lines[17]);
    EXPECT_TRUE(StartsWith(lines[18], "Address ")) << lines[18];
    EXPECT_EQ("", lines.back());
}

} // namespace
