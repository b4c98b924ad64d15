// The test program is its own host of the service object (class id and ProgID of
// OVSTestUtil.h); the out-of-process tests use ovsobj_testhost.exe.
#include "OVSObjApi.h"
#include "OVSTestUtil.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int rc = 1;
    // As a host starts: the registration (with the type library, which the Global Interface
    // Table needs to marshal the sink interface) is written on every start.
    int run = 0;
    if (OVSInit(GetModuleHandleA(nullptr), OVSTEST_CLSID, OVSTEST_PROGID) && OVSProcessCmdLine("", &run, nullptr))
        rc = RUN_ALL_TESTS();
    OVSFiniData();
    OVSFini();
    CoUninitialize();
    return rc;
}
