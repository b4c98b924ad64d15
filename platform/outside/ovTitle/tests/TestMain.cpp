/*
 * Runs the tests with MFC initialised around a global application object, which their dialogs and
 * windows need.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CTitleTestApp : public CWinApp
{
public:
    CTitleTestApp() : CWinApp("ovtitle_tests") {}
};
CTitleTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
