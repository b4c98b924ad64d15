#include <afxwin.h>
#include <gtest/gtest.h>
#include <objbase.h>

namespace {
class CPlxTestApp : public CWinApp
{
public:
    CPlxTestApp() : CWinApp("plxproxy_tests") {}
};
CPlxTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    // A window thread, as the main program's: clients of the object run here.
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
