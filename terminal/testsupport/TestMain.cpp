// Main of the terminal libraries' test programs: one application object, OLE on the main thread.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <ole2.h>

namespace {
class CTermTestApp : public CWinApp
{
public:
    CTermTestApp() : CWinApp("ovkterm_tests") {}
};
CTermTestApp theApp;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    OleInitialize(NULL);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
    return rc;
}
