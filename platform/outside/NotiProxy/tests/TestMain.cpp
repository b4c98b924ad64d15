#include <afxwin.h>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
