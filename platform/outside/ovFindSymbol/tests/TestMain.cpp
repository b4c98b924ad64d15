/*
 * Runs the googletest suite as an MFC program, whose global CWinApp must exist before AfxWinInit
 * is called.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CFindTestApp : public CWinApp
{
public:
    CFindTestApp() : CWinApp("ovfindsymbol_tests") {}
};
CFindTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
