/*
 * Runs the googletest suite as an MFC program, with a global CWinApp constructed before AfxWinInit
 * needs it.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CDdeTestApp : public CWinApp
{
public:
    CDdeTestApp() : CWinApp("ovdde_tests") {}
};
CDdeTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
