// The test program is its own host of the market-data object (class id and ProgID of
// AppTestSupport.h): the registration, with the type library that the Global Interface Table
// needs to marshal the sink interface, is written at start as a host does.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

CFeedPeer* AppTest::FeedAppFixture::s_peer = nullptr;
bool AppTest::FeedAppFixture::s_connected = false;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    int rc = 1;
    int run = 0;
    if (AppTest::InitModule() && KNProcessCmdLine("", &run, nullptr))
        rc = RUN_ALL_TESTS();
    KNFiniData();
    KNFini();
    CoUninitialize();
    return rc;
}
