/*
 * Runs all tests on a single-threaded COM apartment inside an initialised MFC program, whose
 * global application object must exist before AfxWinInit is called.
 */
#include <afxwin.h>
#include <gtest/gtest.h>
#include <objbase.h>

namespace {
class CNotiTestApp : public CWinApp
{
public:
    CNotiTestApp() : CWinApp("notiproxy_tests") {}
};
CNotiTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    // A window thread, as the main program's.
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
