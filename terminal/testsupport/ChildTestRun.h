#pragma once
// Runs the current test again, alone, in a new process of this test program: for a test whose
// process state (a library another test already loaded) would decide its outcome. The child's
// exit code is the test's result; its output is shown when it fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#define OVK_CHILD_TEST_VARIABLE "OVK_CHILD_TEST_RUN"

inline bool IsChildTestRun()
{
    char buf[8] = "";
    return ::GetEnvironmentVariableA(OVK_CHILD_TEST_VARIABLE, buf, sizeof(buf)) > 0;
}

// Runs the current test in a child process and asserts that it passed. Returns false (and runs
// nothing) inside a child, so that the child runs the test itself.
inline bool RunCurrentTestInChildProcess()
{
    if (IsChildTestRun())
        return false;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char szExe[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
    char szTemp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, szTemp);
    char szOut[MAX_PATH] = "";
    ::GetTempFileNameA(szTemp, "ctr", 0, szOut);

    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hOut = ::CreateFileA(szOut, GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, NULL);
    EXPECT_NE(hOut, INVALID_HANDLE_VALUE);
    if (hOut == INVALID_HANDLE_VALUE)
        return true;
    std::string cmd = std::string("\"") + szExe + "\" --gtest_filter=" + info->test_suite_name() + "." + info->name();
    STARTUPINFOA si;
    ::ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hOut;
    si.hStdError = hOut;
    PROCESS_INFORMATION pi;
    ::ZeroMemory(&pi, sizeof(pi));
    ::SetEnvironmentVariableA(OVK_CHILD_TEST_VARIABLE, "1");
    const BOOL bStarted = ::CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    ::SetEnvironmentVariableA(OVK_CHILD_TEST_VARIABLE, NULL);
    ::CloseHandle(hOut);
    EXPECT_TRUE(bStarted) << cmd;
    DWORD dwExit = 1;
    if (bStarted)
    {
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::GetExitCodeProcess(pi.hProcess, &dwExit);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    std::string output;
    HANDLE hIn = ::CreateFileA(szOut, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hIn != INVALID_HANDLE_VALUE)
    {
        char buf[4096];
        DWORD dwRead = 0;
        while (::ReadFile(hIn, buf, sizeof(buf), &dwRead, NULL) && dwRead > 0)
            output.append(buf, dwRead);
        ::CloseHandle(hIn);
    }
    ::DeleteFileA(szOut);
    EXPECT_EQ(dwExit, 0u) << output;
    // the child must have run the test, not matched nothing
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return true;
}
