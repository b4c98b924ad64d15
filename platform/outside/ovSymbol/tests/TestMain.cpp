/*
 * Runs the gtest suite inside an MFC process; the global app object must exist before AfxWinInit
 * runs.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CSymbolTestApp : public CWinApp
{
public:
    CSymbolTestApp() : CWinApp("ovsymbol_tests") {}
};
CSymbolTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
