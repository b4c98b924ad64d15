#include <windows.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Every log line is written, and no proxy of the machine's environment is used.
    SetEnvironmentVariableA("OVLOG_LEVEL", "8");
    SetEnvironmentVariableA("http_proxy", nullptr);
    SetEnvironmentVariableA("HTTP_PROXY", nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
