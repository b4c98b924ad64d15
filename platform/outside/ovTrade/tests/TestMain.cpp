/*
 * Runs the gtest suites inside MFC, whose initialisation relies on the global CWinApp object
 * constructed before main.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
class CTradeTestApp : public CWinApp
{
public:
    CTradeTestApp() : CWinApp("ovtrade_tests") {}
};
CTradeTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
