/*
 * Runs the tests as an MFC program: the global application object exists before main sets up
 * GoogleTest and then MFC.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CStockTestApp : public CWinApp
{
public:
    CStockTestApp() : CWinApp("ovstock_tests") {}
};
CStockTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
