/*
 * Runs the Google Test cases with MFC initialised by hand, because this program has its own main.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CPlxTestApp : public CWinApp
{
public:
    CPlxTestApp() : CWinApp("plxproxy_tests") {}
};
// MFC expects one application object to exist before AfxWinInit is called.
CPlxTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
