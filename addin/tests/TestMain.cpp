// The add-in's tests run on a single-threaded apartment with OLE (the clipboard), as the
// spreadsheet's user-interface thread does.
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
    return rc;
}
