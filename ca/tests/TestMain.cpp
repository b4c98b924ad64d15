#include <gtest/gtest.h>

#include <objbase.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // A test that hangs still shows how far it came.
    setvbuf(stdout, NULL, _IONBF, 0);
    ::CoInitialize(NULL);
    testing::InitGoogleTest(&argc, argv);
    const int n = RUN_ALL_TESTS();
    ::CoUninitialize();
    return n;
}
