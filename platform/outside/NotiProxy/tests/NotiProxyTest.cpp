// The message client in process: streams, their records and notices, and the connection to a
// report-stream server (the broker peer's).
#include <gtest/gtest.h>

#include <NotiObjApi.h>
#include <NotiProxyApi.h>
#include <BrokerPeer.h>

#include <objbase.h>
#include <string.h>

#include <string>

#include "NotiTestWnd.h"

namespace {

// Each test gets its own window, and the window collects the notices that the client posts to it.
// The window is a member, so it exists before SetUp binds the client to it and is destroyed only
// after TearDown has stopped the client. Tests index the notices from 0, which relies on no notice
// being left from an earlier test.
class NotiProxyTest : public testing::Test
{
protected:
    // A failed assertion here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override { ASSERT_EQ(1, KNMInit(m_wnd.Handle(), 1, "NotiTest", "NotiObj.ApplicationTLR")); }
    void TearDown() override
    {
        KNMFini();
        KNMsgFini();    // streams and servers dropped
    }
    // The records n to n + count - 1 as texts (cut at their first zero byte).
    std::vector<std::string> Records(HMSGSYMBOL h, int n, int count, int* pLength = nullptr)
    {
        BYTE* pData = nullptr;
        int nLength = -1;
        // The call allocates one block for all the records and gives back how many it holds, which
        // may be fewer than asked for.
        int got = KNGetMsgSymbolData(h, &pData, &nLength, n, count);
        std::vector<std::string> texts;
        for (int k = 0; k < got; ++k)
        {
            // Records lie back to back, nLength bytes each: with a length of 8 the second starts
            // at byte 8. A record that fills its length has no ending zero, so strnlen must stop
            // at nLength.
            const char* p = (const char*)pData + (size_t)nLength * k;
            texts.emplace_back(p, strnlen(p, (size_t)nLength));
        }
        if (pLength != nullptr)
            *pLength = nLength;
        // The block belongs to the caller. When there were no records the pointer is null, which
        // CoTaskMemFree accepts.
        CoTaskMemFree(pData);
        return texts;
    }

    CNotiTestWnd m_wnd;
};

TEST_F(NotiProxyTest, RecordsOfAStreamArriveAsNoticesWithTheirKeysAndNumbers)
{
    EXPECT_EQ(0, KNMInit(m_wnd.Handle(), 0, "NotiTest", "NotiObj.ApplicationTLR"));   // only in process
    ASSERT_EQ(1, KNMInit(m_wnd.Handle(), 1, "NotiTest", "NotiObj.ApplicationTLR"));
    // A stream has a handle only while it is subscribed.
    EXPECT_EQ(nullptr, KNGetMsgSymbol("R1", "0012345"));
    ASSERT_EQ(1, KNAddMsg("R1", "0012345"));
    HMSGSYMBOL h = KNGetMsgSymbol("R1", "0012345");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0, KNGetMsgSymbolCount(h));

    // Records are numbered from 1. A number already stored replaces that record, the next free
    // number appends, and a higher one is refused: after 1 and 2, storing 4 would leave a gap at
    // 3.
    EXPECT_EQ(1, KNMsgStoreRecord("R1", "0012345", 1, "A-order ", 8));
    EXPECT_EQ(1, KNMsgStoreRecord("R1", "0012345", 2, "B-fill", 6));
    EXPECT_EQ(1, KNMsgStoreRecord("R1", "0012345", 1, "A-cancel", 8));   // sent again
    EXPECT_EQ(0, KNMsgStoreRecord("R1", "0012345", 4, "D", 1));          // beyond the next
    EXPECT_EQ(0, KNMsgStoreRecord("R1", "9999999", 1, "X", 1));          // not subscribed
    // Notices come as window messages, so nothing reaches the vector until this thread pumps. The
    // two refused stores must add none, hence three notices for five calls.
    ASSERT_TRUE(NotiPumpUntil([&] { return m_wnd.notices.size() >= 3; }, 5000));

    struct
    {
        int code;
        // The record's number: storing 1, 2 and 1 again gives new 1, new 2, update 1.
        int value1;
    } expected[] = {{KNM_EVENT_NEW, 1}, {KNM_EVENT_NEW, 2}, {KNM_EVENT_UPDATE, 1}};
    ASSERT_EQ(3u, m_wnd.notices.size());
    for (size_t i = 0; i < 3; ++i)
    {
        const NotiNotice& n = m_wnd.notices[i];
        EXPECT_EQ(expected[i].code, n.nCode) << i;
        // One code comes with the window message and the other from the notice record read through
        // KNMGetNotify. A record that could not be read would leave -1 here.
        EXPECT_EQ(n.nCode, n.nRecordCode) << i;
        EXPECT_EQ("R1", n.strKey1);
        EXPECT_EQ("0012345", n.strKey2);
        EXPECT_EQ(expected[i].value1, n.nValue1) << i;
        EXPECT_EQ(1, n.nValue2) << i;
    }

    // Still 2, because the second store of record 1 replaced it.
    EXPECT_EQ(2, KNGetMsgSymbolCount(h));
    MsgHeader header;
    ASSERT_EQ(1, KNGetMsgSymbolHeader(h, &header));
    EXPECT_STREQ("R1", header.szKey1);
    EXPECT_STREQ("0012345", header.szKey2);
    EXPECT_EQ(2, header.nCount);
    // The first record fixes the stream's record length.
    int nLength = 0;
    // Asking for five gives the two that exist. "A-order " set the length to 8, so the 6 bytes of
    // "B-fill" are followed by zeros, which Records cuts off.
    EXPECT_EQ((std::vector<std::string>{"A-cancel", "B-fill"}), Records(h, 1, 5, &nLength));
    EXPECT_EQ(8, nLength);
    EXPECT_EQ((std::vector<std::string>{"B-fill"}), Records(h, 2, 1));
    EXPECT_TRUE(Records(h, 3, 1).empty());
    // Numbering starts at 1, so 0 lies outside just as 3 does.
    EXPECT_TRUE(Records(h, 0, 1).empty());
    // Starts as a non-null value to show that the call itself sets the pointer to null when it has
    // no records.
    BYTE* pData = (BYTE*)1;
    EXPECT_EQ(0, KNGetMsgSymbolData(h, &pData, &nLength, 3, 1));
    EXPECT_EQ(nullptr, pData);
}

TEST_F(NotiProxyTest, StreamsAreCountedAndKeysMustFitTheirFields)
{
    EXPECT_EQ(0, KNAddMsg("", "0012345"));
    EXPECT_EQ(0, KNAddMsg("R1", ""));
    EXPECT_EQ(0, KNAddMsg("R12345678", "A"));             // key 1 of more than 8 characters
    EXPECT_EQ(0, KNAddMsg("R1", "123456789012345"));      // key 2 of more than 14
    EXPECT_EQ(0, KNAddMsg("R1", "A B"));                  // no blank in a key
    // Exactly 8 and 14 characters still fit.
    ASSERT_EQ(1, KNAddMsg("R1234567", "12345678901234"));
    // The second subscription only raises the count, so the stream outlives the first removal,
    // goes with the second, and a third has nothing to remove.
    ASSERT_EQ(1, KNAddMsg("R1234567", "12345678901234"));
    EXPECT_EQ(1, KNRemoveMsg("R1234567", "12345678901234"));
    EXPECT_NE(nullptr, KNGetMsgSymbol("R1234567", "12345678901234"));
    EXPECT_EQ(1, KNRemoveMsg("R1234567", "12345678901234"));
    EXPECT_EQ(nullptr, KNGetMsgSymbol("R1234567", "12345678901234"));
    EXPECT_EQ(0, KNRemoveMsg("R1234567", "12345678901234"));
}

TEST_F(NotiProxyTest, ARecordLongerThanTheStreamsLengthIsCutAndAStaleNoticeIsRefused)
{
    ASSERT_EQ(1, KNAddMsg("R1", "A1"));
    HMSGSYMBOL h = KNGetMsgSymbol("R1", "A1");
    // 100 bytes over the limit; the store succeeds and keeps the first KNM_MAX_RECORD bytes.
    std::string longRecord(KNM_MAX_RECORD + 100, 'x');
    ASSERT_EQ(1, KNMsgStoreRecord("R1", "A1", 1, longRecord.data(), (int)longRecord.size()));
    ASSERT_EQ(1, KNMsgStoreRecord("R1", "A1", 2, longRecord.data(), (int)longRecord.size()));
    int nLength = 0;
    std::vector<std::string> texts = Records(h, 1, 2, &nLength);
    EXPECT_EQ(KNM_MAX_RECORD, nLength);
    ASSERT_EQ(2u, texts.size());
    // The second record is the one compared, so a wrong distance between records would show as
    // well as a wrong cut.
    EXPECT_EQ(std::string(KNM_MAX_RECORD, 'x'), texts[1]);

    BYTE payload[KNM_PAYLOAD_SIZE];
    int code = -1;
    // Indexes outside the ring are refused, below it and above it.
    EXPECT_EQ(0, KNMGetNotify(-1, payload, &code));
    EXPECT_EQ(0, KNMGetNotify(100000, payload, &code));
    EXPECT_EQ(0, KNMGetNotify(5, payload, &code));          // not written yet
    // Slots count from 0, so slot 1 has the notice of record 2.
    EXPECT_EQ(1, KNMGetNotify(1, payload, &code));
    EXPECT_EQ(KNM_EVENT_NEW, code);
    // A full ring later the slot holds another record.
    for (int i = 3; i < 3 + 1100; ++i)
        KNMsgStoreRecord("R1", "A1", i, "y", 1);
    // The read still succeeds because the slot is filled, but with a later notice. A reader that
    // waits too long therefore gets another record's data, not an error.
    EXPECT_EQ(1, KNMGetNotify(1, payload, &code));
    INT32 value1 = 0;
    memcpy(&value1, payload + KNM_VALUE1_AT, 4);
    EXPECT_NE(2, value1);
}

// The broker peer's report-stream server: the connection presents the key, asks for the
// subscribed accounts and hears every record appended or sent again; a disconnect ends them.
TEST_F(NotiProxyTest, ServerStreamsReachTheClientAndADisconnectEndsThem)
{
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    ASSERT_GT(peer.ReportPort(), 0);
    // Appended before the client connects, so it must be delivered once the connection is up.
    ASSERT_EQ(1, peer.AppendReport("9801-11", "order 0001 buy "));

    KNMsgSetAuth("secret-key");
    ASSERT_EQ(1, KNAddMsg("S1", "9801-11"));
    ASSERT_EQ(1, KNAddMsg("S1", "9801-22"));
    // A server needs an address and a port before it can be connected; the next two calls lack one
    // or the other and are refused.
    EXPECT_EQ(0, KNMsgConnect("S1", 2));                           // not known yet
    EXPECT_EQ(0, KNMsgAddConnectInfo("S1", "", "", peer.ReportPort()));
    EXPECT_EQ(0, KNMsgAddConnectInfo("S1", "127.0.0.1", "127.0.0.1", 0));
    ASSERT_EQ(1, KNMsgAddConnectInfo("S1", "127.0.0.254", "127.0.0.1", peer.ReportPort()));
    ASSERT_EQ(1, KNMsgConnect("S1", 2));
    // Two notices are due: the connection's state with value 1, then the record that was waiting
    // on the server.
    ASSERT_TRUE(NotiPumpUntil([&] { return m_wnd.notices.size() >= 2; }, 15000));
    EXPECT_EQ(KNM_EVENT_STATE, m_wnd.notices[0].nCode);
    EXPECT_EQ("S1", m_wnd.notices[0].strKey1);
    EXPECT_EQ(1, m_wnd.notices[0].nValue1);
    EXPECT_EQ(KNM_EVENT_NEW, m_wnd.notices[1].nCode);
    EXPECT_EQ("9801-11", m_wnd.notices[1].strKey2);
    EXPECT_EQ(1, KNMsgIsConnected("S1"));
    std::string state = peer.ReportState();
    // The server's own view: the key and both accounts, all given before the connection existed,
    // were sent over it.
    EXPECT_NE(std::string::npos, state.find("client hello=1 key=secret-key subs=9801-11,9801-22")) << state;

    ASSERT_EQ(1, peer.AppendReport("9801-22", "order 0002 sell"));
    // Gives the account's new record count, 2 here because of the record appended at the start.
    ASSERT_EQ(2, peer.AppendReport("9801-11", "order 0001 fill"));
    ASSERT_TRUE(peer.ResendReport("9801-11", 1, "order 0001 cxl "));
    ASSERT_TRUE(NotiPumpUntil([&] { return m_wnd.notices.size() >= 5; }, 5000));
    EXPECT_EQ(KNM_EVENT_NEW, m_wnd.notices[2].nCode);
    EXPECT_EQ("9801-22", m_wnd.notices[2].strKey2);
    EXPECT_EQ(KNM_EVENT_NEW, m_wnd.notices[3].nCode);
    EXPECT_EQ(2, m_wnd.notices[3].nValue1);
    EXPECT_EQ(KNM_EVENT_UPDATE, m_wnd.notices[4].nCode);
    EXPECT_EQ(1, m_wnd.notices[4].nValue1);
    // The record sent again took the place of number 1, and the order stayed the same.
    EXPECT_EQ((std::vector<std::string>{"order 0001 cxl ", "order 0001 fill"}),
              Records(KNGetMsgSymbol("S1", "9801-11"), 1, 2));

    // Released on the server too.
    ASSERT_EQ(1, KNRemoveMsg("S1", "9801-22"));
    // The line end in the searched text matters: it matches only when 9801-11 is the last account
    // listed, not while 9801-22 still follows it.
    ASSERT_TRUE(NotiPumpUntil([&] { return peer.ReportState().find("subs=9801-11\n") != std::string::npos; }, 5000))
        << peer.ReportState();

    ASSERT_EQ(1, peer.ResetReports("9801-11"));
    ASSERT_TRUE(NotiPumpUntil([&] { return m_wnd.notices.size() >= 6; }, 5000));
    EXPECT_EQ(KNM_EVENT_RESET, m_wnd.notices[5].nCode);
    // A reset empties the stream but keeps the subscription, which is why its end is still
    // announced below.
    EXPECT_EQ(0, KNGetMsgSymbolCount(KNGetMsgSymbol("S1", "9801-11")));

    ASSERT_EQ(1, KNMsgDisconnect("S1"));
    // The state changes at once, while the notices about it still have to be pumped.
    EXPECT_EQ(0, KNMsgIsConnected("S1"));
    // Two more than the six so far; the removed account 9801-22 gets no end notice.
    ASSERT_TRUE(NotiPumpUntil([&] { return m_wnd.notices.size() >= 8; }, 5000));
    // The connection's end, then the stream's.
    EXPECT_EQ(KNM_EVENT_STATE, m_wnd.notices[6].nCode);
    EXPECT_EQ(0, m_wnd.notices[6].nValue1);
    EXPECT_EQ(KNM_EVENT_END, m_wnd.notices[7].nCode);
    EXPECT_EQ("9801-11", m_wnd.notices[7].strKey2);
    EXPECT_EQ(1, KNMsgRemoveConnectInfo("S1"));
    EXPECT_EQ(0, KNMsgRemoveConnectInfo("S1"));
    // Clears the key set above, so that no later test connects with it.
    KNMsgSetAuth(nullptr);
}

} // namespace
