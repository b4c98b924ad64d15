/*
 * Sets up GoogleTest and then MFC by hand, since a program with its own main doesn't pass through
 * AfxWinMain.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CBridgeTestApp : public CWinApp
{
public:
    CBridgeTestApp() : CWinApp("excelbridge_tests") {}
};
CBridgeTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
