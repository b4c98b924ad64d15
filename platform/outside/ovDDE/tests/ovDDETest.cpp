/*
 * Takes the DDE server through one whole life, from a refused start to a repeated stop, and probes
 * it with a real DDEML client in the same process. The server's state is global, so the steps form
 * one test and depend on their order.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <ddeml.h>
#include <ovDDE.h>

namespace {

// DdeInitialize requires a callback, but this client only connects and has nothing to answer.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return NULL;
}

// A DDE client in the same process: TRUE when a conversation with the service opens.
bool ClientConnects(const char* pszService)
{
    DWORD dwInst = 0;
    if (DdeInitializeA(&dwInst, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return false;
    HSZ hszService = DdeCreateStringHandleA(dwInst, pszService, CP_WINANSI);
    HSZ hszTopic = DdeCreateStringHandleA(dwInst, "Quote", CP_WINANSI);
    // The server accepts any topic, so only the service name decides whether this succeeds.
    HCONV hConv = DdeConnect(dwInst, hszService, hszTopic, NULL);
    bool bConnected = hConv != NULL;
    if (hConv != NULL)
        DdeDisconnect(hConv);
    DdeFreeStringHandle(dwInst, hszService);
    DdeFreeStringHandle(dwInst, hszTopic);
    DdeUninitialize(dwInst);
    return bConnected;
}

TEST(OvDdeTest, ServiceRunsFromInitToFiniAndCountsRecords)
{
    EXPECT_FALSE(InitDDEServer(""));
    EXPECT_FALSE(IsDDEServerRunning());
    // The payload is not null, so it is the running check that drops this record.
    OnDDEDSNotify(5, 1);                    // not running: ignored

    ASSERT_TRUE(InitDDEServer("OVKTALORTEST"));
    EXPECT_TRUE(InitDDEServer("OTHER"));    // already running: kept
    EXPECT_STREQ(GetDDEServiceName(), "OVKTALORTEST");
    EXPECT_TRUE(ClientConnects("OVKTALORTEST"));
    EXPECT_FALSE(ClientConnects("NOSUCHSERVICE"));

    int payload[4] = {100, 0, 0, 0};
    OnDDEDSNotify(0, (LPARAM)payload);
    OnDDEDSNotify(5, (LPARAM)payload);
    OnDDEDSNotify(5, 0);                    // no payload: not a record
    // Of the three calls since the start, the one with a null payload does not count.
    EXPECT_EQ(GetDDERecordCount(), 2);
    EXPECT_EQ(GetDDELastCode(), 5);

    FiniDDEServer();
    EXPECT_FALSE(IsDDEServerRunning());
    EXPECT_FALSE(ClientConnects("OVKTALORTEST"));
    FiniDDEServer();                        // twice is harmless
}

} // namespace
