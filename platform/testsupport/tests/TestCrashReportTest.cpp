// The test programs' crash report: this program runs itself on a test that crashes on purpose and
// reads what the run left. The crashing tests are disabled, so that only these runs take them.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The program run on one test of its own, its standard output and error in a file; the exit code
// and what it wrote. A run still going after the wait is ended and reported as such.
struct CChildRun
{
    DWORD dwExitCode = 0;
    bool bEnded = false;
    std::string strOutput;
};

CChildRun RunSelf(const char* pszTest)
{
    CChildRun run;
    char szExe[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szExe, sizeof(szExe));
    char szTemp[MAX_PATH] = "", szFile[MAX_PATH] = "";
    ::GetTempPathA(sizeof(szTemp), szTemp);
    ::GetTempFileNameA(szTemp, "crr", 0, szFile);
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hOut = ::CreateFileA(szFile, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS, 0, NULL);
    if (hOut == INVALID_HANDLE_VALUE)
        return run;
    std::string strCommand = std::string("\"") + szExe + "\" --gtest_also_run_disabled_tests --gtest_filter=" + pszTest;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = NULL;
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    PROCESS_INFORMATION pi = {};
    if (::CreateProcessA(NULL, &strCommand[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi))
    {
        // Far longer than a report takes: a program left waiting in a debugger never ends.
        run.bEnded = ::WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0;
        if (!run.bEnded)
            ::TerminateProcess(pi.hProcess, 99);
        ::GetExitCodeProcess(pi.hProcess, &run.dwExitCode);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::CloseHandle(hOut);
    HANDLE hIn = ::CreateFileA(szFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (hIn != INVALID_HANDLE_VALUE)
    {
        char buffer[4096];
        DWORD dwRead = 0;
        while (::ReadFile(hIn, buffer, sizeof(buffer), &dwRead, NULL) && dwRead > 0)
            run.strOutput.append(buffer, dwRead);
        ::CloseHandle(hIn);
    }
    ::DeleteFileA(szFile);
    return run;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

__attribute__((noinline)) void WriteThroughNull(volatile int* p)
{
    *p = 7;
}

DWORD WINAPI CrashingThread(LPVOID)
{
    WriteThroughNull(NULL);
    return 0;
}

LRESULT CALLBACK CrashingWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        WriteThroughNull(NULL);
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

void CALLBACK CrashingTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    WriteThroughNull(NULL);
}

} // namespace

// The crashes themselves, run only by the tests below.
TEST(CrashReportChild, DISABLED_WritesThroughANullPointer)
{
    printf("before the crash\n");
    WriteThroughNull(NULL);
}

TEST(CrashReportChild, DISABLED_CrashesOnAThreadOfItsOwn)
{
    HANDLE hThread = ::CreateThread(NULL, 0, CrashingThread, NULL, 0, NULL);
    ASSERT_NE(hThread, nullptr);
    ::WaitForSingleObject(hThread, INFINITE);
}

TEST(CrashReportChild, DISABLED_CrashesInAWindowProcedure)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CrashingWindowProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "CrashReportChildWnd";
    ::RegisterClassA(&wc);
    HWND hWnd = ::CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, NULL, NULL, wc.hInstance, NULL);
    ASSERT_NE(hWnd, nullptr);
    ::PostMessageA(hWnd, WM_APP, 0, 0);
    MSG msg;
    while (::GetMessageA(&msg, NULL, 0, 0) > 0)
        ::DispatchMessageA(&msg);
}

TEST(CrashReportChild, DISABLED_CrashesInATimerProcedure)
{
    ASSERT_NE(::SetTimer(NULL, 0, 10, CrashingTimerProc), 0u);
    MSG msg;
    while (::GetMessageA(&msg, NULL, 0, 0) > 0)
        ::DispatchMessageA(&msg);
}

TEST(CrashReport, ACrashEndsTheProgramWithTheExceptionTheTestAndTheStack)
{
    struct Case
    {
        const char* pszTest;
        const char* pszFunction; // a frame of the stack
        const char* pszPrinted;  // what the test printed before the crash
    } cases[] = {
        {"CrashReportChild.DISABLED_WritesThroughANullPointer", "WriteThroughNull", "before the crash"},
        {"CrashReportChild.DISABLED_CrashesOnAThreadOfItsOwn", "CrashingThread", "[ RUN      ]"},
        {"CrashReportChild.DISABLED_CrashesInAWindowProcedure", "CrashingWindowProc", "[ RUN      ]"},
        {"CrashReportChild.DISABLED_CrashesInATimerProcedure", "CrashingTimerProc", "[ RUN      ]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszTest);
        const CChildRun run = RunSelf(c.pszTest);
        ASSERT_TRUE(run.bEnded) << run.strOutput;
        EXPECT_EQ(run.dwExitCode, (DWORD)EXCEPTION_ACCESS_VIOLATION) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "[  CRASH   ] access violation writing 0x0 at")) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, std::string("[  CRASH   ] in ") + c.pszTest)) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "testsupport_tests.exe+0x")) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, c.pszFunction)) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "[  CRASH   ] the program ends")) << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, c.pszPrinted)) << run.strOutput;
    }
}

TEST(CrashReport, AProgramWithoutCrashEndsNormally)
{
    const CChildRun run = RunSelf("CrashReport.NothingHappens");
    ASSERT_TRUE(run.bEnded);
    EXPECT_EQ(run.dwExitCode, 0u) << run.strOutput;
    EXPECT_FALSE(Has(run.strOutput, "CRASH")) << run.strOutput;
}

TEST(CrashReport, NothingHappens)
{
}
