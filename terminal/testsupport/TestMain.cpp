// Main of the terminal libraries' test programs: one application object, OLE on the main thread,
// and a watchdog: a test that runs longer than the limit (environment OVK_TEST_LIMIT_S, 300 s by
// default) ends the program with its name and exit code 3, so a hang fails the run instead of
// holding it.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
class CTermTestApp : public CWinApp
{
public:
    CTermTestApp() : CWinApp("ovkterm_tests") {}
};
CTermTestApp theApp;

class CHangWatchdog : public testing::EmptyTestEventListener
{
public:
    explicit CHangWatchdog(DWORD dwLimitMs) : m_dwLimitMs(dwLimitMs)
    {
        ::InitializeCriticalSection(&m_cs);
        HANDLE hThread = ::CreateThread(NULL, 0, &CHangWatchdog::Watch, this, 0, NULL);
        if (hThread != NULL)
            ::CloseHandle(hThread);
    }
    void OnTestStart(const testing::TestInfo& info) override
    {
        ::EnterCriticalSection(&m_cs);
        m_strTest = std::string(info.test_suite_name()) + "." + info.name();
        m_dwStart = ::GetTickCount();
        m_bRunning = true;
        ::LeaveCriticalSection(&m_cs);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        ::EnterCriticalSection(&m_cs);
        m_bRunning = false;
        ::LeaveCriticalSection(&m_cs);
    }

private:
    static DWORD WINAPI Watch(LPVOID pParam)
    {
        CHangWatchdog* p = static_cast<CHangWatchdog*>(pParam);
        for (;;)
        {
            ::Sleep(1000);
            ::EnterCriticalSection(&p->m_cs);
            const bool bOver = p->m_bRunning && ::GetTickCount() - p->m_dwStart > p->m_dwLimitMs;
            const std::string strTest = p->m_strTest;
            ::LeaveCriticalSection(&p->m_cs);
            if (bOver)
            {
                fprintf(stderr, "\n[  HANG   ] %s ran longer than %lu s: the program ends\n", strTest.c_str(),
                        (unsigned long)(p->m_dwLimitMs / 1000));
                fflush(stderr);
                fflush(stdout);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
        }
        return 0;
    }
    CRITICAL_SECTION m_cs;
    DWORD m_dwLimitMs;
    DWORD m_dwStart = 0;
    bool m_bRunning = false;
    std::string m_strTest;
};
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* pszLimit = getenv("OVK_TEST_LIMIT_S");
    const long nLimit = pszLimit != NULL ? strtol(pszLimit, NULL, 10) : 300;
    testing::UnitTest::GetInstance()->listeners().Append(new CHangWatchdog((DWORD)(nLimit > 0 ? nLimit : 300) * 1000));
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    OleInitialize(NULL);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
    return rc;
}
