// Test programs of the client libraries: the client runs on this single-threaded apartment
// with a window, as a program's user-interface thread does.
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
