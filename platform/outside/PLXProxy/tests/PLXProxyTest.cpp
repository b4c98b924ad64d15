/*
 * Checks the command line switches, the order of the start steps, the connection notices and the
 * AID records kept by an in-process client. The object and the client live in state shared by the
 * whole process, so a test that starts either one stops it again before it ends. Where notices
 * matter, a hidden window collects them, and the test pumps messages before it looks at what came
 * in.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

#include <PLXObjApi.h>
#include <PLXProxyApi.h>

#include "PlxNotifyWnd.h"

#include <string.h>
#include <vector>

namespace {

TEST(PLXObjTest, CommandLineSwitches)
{
    struct Case
    {
        const char* cmdLine;
        int result;
        int cont;
        int byCom;
    };
    const Case cases[] = {
        {"", 1, 1, 0},
        {"-Embedding", 1, 1, 1},
        {"/automation", 1, 1, 1},
        {"/x -RegServer", 0, 0, -1},
        {"-UnregServer /Embedding", 0, 0, -1},
        {"plain words", 1, 1, 0},
    };
    for (const Case& c : cases)
    {
        // Both outputs start at -1, so a row that expects -1 for byCom expects to find the preset
        // value after a registration switch.
        int nContinue = -1, nByCom = -1;
        EXPECT_EQ(PLXProcessCmdLine(c.cmdLine, &nContinue, &nByCom), c.result) << c.cmdLine;
        EXPECT_EQ(nContinue, c.cont) << c.cmdLine;
        EXPECT_EQ(nByCom, c.byCom) << c.cmdLine;
    }
    // Both outputs may be null, and a null command line lets the program go on.
    EXPECT_EQ(PLXProcessCmdLine(NULL, NULL, NULL), 1);
}

TEST(PLXObjTest, StepsRunInOrder)
{
    EXPECT_EQ(PLXInitData(), 0);                // before PLXInit
    EXPECT_EQ(PLXInit(NULL, "C:\\app", "", "PLXObj.ApplicationTLR"), 0);
    ASSERT_EQ(PLXInit(NULL, "C:\\app", "7C74EEB7-6233-4818-8250-B388BC735AAE", "PLXObj.ApplicationTLR"), 1);
    // The class factory is refused until PLXInitData has succeeded, although PLXInit has already
    // been done.
    EXPECT_EQ(PLXRegisterClassFactory(), 0);    // needs the data side
    EXPECT_EQ(PLXInitData(), 1);
    EXPECT_EQ(PLXRegisterClassFactory(), 1);
    // The state reads 3 once the data side and the class factory are both up, and 0 again after
    // PLXFini.
    EXPECT_EQ(PLXGetObjectState(), 3);
    EXPECT_STREQ(PLXGetProgID(), "PLXObj.ApplicationTLR");
    PLXFiniData();
    PLXFini();
    EXPECT_EQ(PLXGetObjectState(), 0);
}


TEST(PLXProxyTest, ConnectionStateArrivesAsNotifyMessages)
{
    CPlxNotifyWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    EXPECT_EQ(PLXConnect("host", "TDS"), 0);    // before PLXProxyInit
    EXPECT_EQ(PLXProxyInit(wnd.GetSafeHwnd(), 1, "OVKTALOR", ""), 0);
    ASSERT_EQ(PLXProxyInit(wnd.GetSafeHwnd(), 1, "OVKTALOR", "PLXObj.ApplicationTLR"), 1);

    ASSERT_EQ(PLXConnect("verify.host", "TDS/Check"), 1);
    EXPECT_EQ(PLXIsConnected(), 1);
    EXPECT_STREQ(PLXGetServerHost(), "verify.host");
    EXPECT_STREQ(PLXGetServerPath(), "TDS/Check");
    PLXDisConnect();
    PLXDisConnect();                            // not connected: no second notice
    // One pump after both disconnects delivers all that was sent, so a size of two proves that the
    // second disconnect added nothing.
    Pump();
    ASSERT_EQ(wnd.received.size(), 2u);
    EXPECT_EQ(wnd.received[0], std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)1));
    EXPECT_EQ(wnd.received[1], std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)0));

    PLXProxyFini();
    EXPECT_EQ(PLXConnect("verify.host", "TDS"), 0);
    wnd.DestroyWindow();
}

} // namespace

namespace {

// Each AID record reaches the verification once, its AID read within its ten bytes.
TEST(PLXProxyAidTest, UniqueAidsReachTheVerificationInProcess)
{
    // The AID takes the first ten bytes of the record, and its flag is a 32-bit number at byte 12.
    BYTE record[16] = {};
    EXPECT_EQ(0, PLXUniqueAID(record));            // no client yet
    CPlxNotifyWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_EQ(1, PLXProxyInit(wnd.GetSafeHwnd(), 1, "PLXTest", "PLXObj.Test"));
    PLXServiceClearUniqueAIDs();
    EXPECT_EQ(0, PLXUniqueAID(NULL));
    EXPECT_EQ(0, PLXUniqueAID(record));            // empty AID
    const INT32 nFlag = 1;
    memcpy(record, "ABCDEFGHIJ", 10);              // fills its field: no end byte needed
    memcpy(record + 12, &nFlag, 4);
    EXPECT_EQ(1, PLXUniqueAID(record));
    // Without this clearing the three new characters would overwrite only the start, and the AID
    // would read "A12DEFGHIJ".
    memset(record, 0, sizeof(record));
    memcpy(record, "A12", 3);
    memcpy(record + 12, &nFlag, 4);
    EXPECT_EQ(1, PLXUniqueAID(record));
    EXPECT_EQ(1, PLXUniqueAID(record));            // known: kept once
    // Three calls returned 1, but "A12" came twice, so two entries are kept, in the order of their
    // first arrival.
    ASSERT_EQ(2, PLXServiceGetUniqueAIDCount());
    char aid[16];
    int flag = 0;
    ASSERT_EQ(1, PLXServiceGetUniqueAID(0, aid, sizeof(aid), &flag));
    EXPECT_STREQ("ABCDEFGHIJ", aid);
    EXPECT_EQ(1, flag);
    ASSERT_EQ(1, PLXServiceGetUniqueAID(1, aid, sizeof(aid), &flag));
    EXPECT_STREQ("A12", aid);
    // With two entries the valid indexes are 0 and 1, so index 2 is refused.
    EXPECT_EQ(0, PLXServiceGetUniqueAID(2, aid, sizeof(aid), &flag));
    PLXServiceClearUniqueAIDs();
    EXPECT_EQ(0, PLXServiceGetUniqueAIDCount());
    PLXProxyFini();
    wnd.DestroyWindow();
}

} // namespace
