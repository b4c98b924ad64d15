// Tests of the toolkit stand-in: one application object, as the program has.
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CXtpTestApp : public CWinApp
{
public:
    CXtpTestApp() : CWinApp("xtp_tests") {}
};
CXtpTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
