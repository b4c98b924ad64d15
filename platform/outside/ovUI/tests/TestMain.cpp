#include <afxwin.h>
#include <gtest/gtest.h>

namespace {
// The controls' tests create framework windows: they need an application object.
class CUITestApp : public CWinApp
{
public:
    CUITestApp() : CWinApp("ovui_tests") {}
};
CUITestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    return RUN_ALL_TESTS();
}
