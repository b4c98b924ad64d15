// Login replies and the user's rights: readers, items and blocks, hostile replies.
#include <gtest/gtest.h>

#include "LoginInfo.h"
#include "OvsBlockTable.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Wraps data in the envelope the readers expect. Without dataCode the Data element has no Code
// attribute, and the readers take that as success; with "5" it becomes <Data Code="5">.
std::string Reply(const std::string& data, const char* dataCode = nullptr)
{
    std::string code = dataCode != nullptr ? std::string(" Code=\"") + dataCode + "\"" : "";
    return "<Result><Data" + code + ">" + data + "</Data></Result>";
}

// Three rights lists with their special cases: "Yes" and "Y" both count as valid, the HKEX entry
// has no EndDate, and AppAuth is present but empty. Several tests rely on TSE being the first
// entry.
const char kRights[] =
    "<ExchAuth><Exch ID=\"TSE\" StartDate=\"20260101\" EndDate=\"20271231\" Valid=\"Yes\"/>"
    "<Exch ID=\"OTC\" StartDate=\"20260101\" EndDate=\"20271231\" Valid=\"Y\"/>"
    "<Exch ID=\"HKEX\" StartDate=\"20260101\" Valid=\"N\"/></ExchAuth>"
    "<NewsAuth><News ID=\"CNA\" StartDate=\"20260101\" EndDate=\"20271231\" Valid=\"Y\"/></NewsAuth>"
    "<AppAuth></AppAuth>";

// A login reply with every item the tests read, plus values that need care: blanks around Exch and
// the second AID, a SessionKey that must not be taken over, a HelpSite entry with an empty ID, and
// a second Msg without a port.
const char kFullLogin[] =
    "<Exch> TSE,OTC </Exch><News>CNA</News><App>ovkTALOR</App><LastAuthTime>20261213</LastAuthTime>"
    "<KNKey>KN-1</KNKey><SessionKey>server-chosen</SessionKey><HTMLServer>html.host</HTMLServer>"
    "<DBServer>db.host</DBServer><RTServer>rt.host</RTServer><RTServerPull>pull.host</RTServerPull>"
    "<RTPort>9301</RTPort><DefExch>TSE</DefExch><DefExchPush>OTC</DefExchPush><SysMsgSeq>41</SysMsgSeq>"
    "<UserIDFull>demo@x</UserIDFull><ExchPeriod>30</ExchPeriod><UserMenu><Menu><Item/></Menu></UserMenu>"
    "<AutoLogoutTime>0300</AutoLogoutTime>"
    "<HelpSite><App ID=\"ovkTALOR\" Help=\"http://help/x\"/><App ID=\"\" Help=\"ignored\"/></HelpSite>"
    "<QVPLX><BID>9A</BID><SID>SID-1</SID><ACCFlag>3</ACCFlag><TDServer>td.host</TDServer>"
    "<NDServers><Msg ID=\"N1\" Type=\"2\"><NDServer>nd1</NDServer><NDServerPort>7001</NDServerPort></Msg>"
    "<Msg ID=\"N2\" Type=\"5\"><NDServer>nd2</NDServer></Msg></NDServers>"
    "<AIDs><AID>A1</AID><AID> A2 </AID></AIDs></QVPLX>"
    "<Extra><Color Scheme=\"dark\"/><Font Size=\"12\">Mono</Font></Extra>";

// Reads a fixed-width field that may have no terminator when its text fills it; strnlen stops at
// the width instead of running into the next field.
std::string Field(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}
}

TEST(LoginInfo, LoginReplyFillsEveryItem)
{
    CLoginInfo info;
    // The time reply comes first, because the login reply holds no server time: both LIF_KeyTime
    // and LIF_ServerTime below must show this value.
    ASSERT_EQ(0, info.ReadTimeReply(Reply("<Time>20261213153000001</Time>").c_str()));
    ASSERT_EQ(0, info.ReadLoginReply(Reply(std::string(kFullLogin) + kRights).c_str()));
    const struct
    {
        int flag;
        const char* value;
    } items[] = {
        {LIF_Exch, "TSE,OTC"}, {LIF_News, "CNA"}, {LIF_App, "ovkTALOR"}, {LIF_LastAuthTime, "20261213"},
        {LIF_KNKey, "KN-1"}, {LIF_SessionKey, ""}, {LIF_DefExch, "TSE"}, {LIF_DefExchPush, "OTC"},
        {LIF_SysMsgSeq, "41"}, {LIF_UserIDFull, "demo@x"}, {LIF_ExpiredPeriod, "30"},
        {LIF_KeyTime, "20261213153000001"},
        {LIF_ServerTime, "20261213153000001"}, {LIF_AutoLogoutTime, "0300"}, {LIF_ServerHtml, "html.host"},
        {LIF_ServerKNDB, "db.host"}, {LIF_ServerKNRT, "rt.host"}, {LIF_ServerRTPull, "pull.host"},
        {LIF_RTPort, ""}, {77, ""},
    };
    // The session key stays empty although the reply carries one, the text form of the port is
    // empty because it is read through GetIntItem, and the unknown number 77 gives an empty text
    // rather than a failure.
    for (const auto& item : items)
        EXPECT_STREQ(item.value, (LPCSTR)info.GetItem(item.flag)) << item.flag;
    // The embedded menu document, as MSXML writes it (line breaks and indents aside).
    std::string menu = (LPCSTR)info.GetItem(LIF_UserMenu);
    menu.erase(std::remove_if(menu.begin(), menu.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }),
               menu.end());
    EXPECT_EQ("<Menu><Item/></Menu>", menu);
    EXPECT_EQ(9301, info.GetIntItem(LIF_RTPort));
    EXPECT_EQ(0, info.GetIntItem(LIF_ResultCode));
    EXPECT_STREQ("http://help/x", (LPCSTR)info.GetHelpSite("ovkTALOR"));
    EXPECT_STREQ("", (LPCSTR)info.GetHelpSite("none"));
    // GetExtra returns the whole element with its tags and attributes, not just the text inside
    // it.
    EXPECT_STREQ("<Color Scheme=\"dark\"/>", (LPCSTR)info.GetExtra("Color"));
    EXPECT_STREQ("<Font Size=\"12\">Mono</Font>", (LPCSTR)info.GetExtra("Font"));
}

TEST(LoginInfo, RightsRecordsKeepTheirLayout)
{
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(Reply(kRights).c_str()));
    CAuthList list;
    // The first argument selects the list: 0 for ExchAuth, 1 for NewsAuth, 2 for AppAuth. An empty
    // list still returns true, so false means an unknown number here, not a user without rights.
    ASSERT_TRUE(info.GetAuthList(0, list));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("TSE", Field(list[0].szID, 65));
    EXPECT_EQ(1, list[0].nValid);
    EXPECT_EQ(1, list[1].nValid);
    EXPECT_EQ(0, list[2].nValid);
    EXPECT_EQ("20271231", Field(list[0].szEndDate, 9));
    EXPECT_EQ(std::string(9, '\0'), std::string(list[2].szEndDate, 9)) << "no EndDate: all zero";
    ASSERT_TRUE(info.GetAuthList(1, list));
    EXPECT_EQ(1u, list.size());
    ASSERT_TRUE(info.GetAuthList(2, list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(info.GetAuthList(3, list));
}

TEST(LoginInfo, OverlongAttributesAreCutToTheirFields)
{
    // 100 characters against a field of 65: the text is cut and fills the field to its last byte,
    // so no terminator remains. Readers of these records must always pass the width.
    std::string id(100, 'I');
    std::string reply = Reply("<ExchAuth><Exch ID=\"" + id + "\" StartDate=\"2026010199\" EndDate=\"123456789\"/>"
                              "</ExchAuth>");
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(reply.c_str()));
    CAuthList list;
    ASSERT_TRUE(info.GetAuthList(0, list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(std::string(65, 'I'), std::string(list[0].szID, 65));
    // Dates are cut to nine characters in the same way: "2026010199" loses its last digit and has
    // no terminator either.
    EXPECT_EQ("202601019", std::string(list[0].szStartDate, 9));
    EXPECT_EQ("123456789", std::string(list[0].szEndDate, 9));
    // The reserved byte stays zero, so the cut texts have not spilled into it.
    EXPECT_EQ(0, list[0].cReserved);
}

// Codes 2 and 4 are successes with a message: the reply is stored as with code 0, but the caller
// gets the code. A caller that treats every non-zero result as a failed login would be wrong.
TEST(LoginInfo, DataCodesTwoAndFourGoOnAndAreReturned)
{
    for (const char* code : {"2", "4"})
    {
        CLoginInfo info;
        EXPECT_EQ(atoi(code), info.ReadLoginReply(Reply(kFullLogin, code).c_str()));
        EXPECT_STREQ("KN-1", (LPCSTR)info.GetItem(LIF_KNKey));
    }
}

// A login reply without a server time leaves LIF_ServerTime answering with the time from the
// earlier time reply.
TEST(LoginInfo, ServerTimeFallsBackToTheKeyTime)
{
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadTimeReply(Reply("<Time>KT-1</Time>").c_str()));
    ASSERT_EQ(0, info.ReadLoginReply(Reply("<Exch>TSE</Exch>").c_str()));
    EXPECT_STREQ("KT-1", (LPCSTR)info.GetItem(LIF_ServerTime));
    EXPECT_EQ(0, info.GetIntItem(LIF_RTPort)) << "absent RTPort";
}

TEST(LoginInfo, PlxBlockUsesTableIdsInItsPointerFields)
{
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(Reply(kFullLogin).c_str()));
    OVSPLXInfo block;
    // The block must be zeroed before the first call, because GetPLXInfo frees the blocks whose
    // ids it finds there; leftover bytes would be taken for ids.
    memset(&block, 0, sizeof(block));
    info.GetPLXInfo(&block);
    EXPECT_STREQ("9A", block.szBID);
    EXPECT_STREQ("SID-1", block.szSID);
    EXPECT_EQ(3, block.nACCFlag);
    EXPECT_STREQ("td.host", block.szTDServer);
    ASSERT_NE(0u, block.dwAIDs);
    // The ids are joined with a comma and without the blanks the reply had around A2. The field
    // holds a table id, not an address, so the text is reached through OvsBlockGet.
    EXPECT_STREQ("A1,A2", static_cast<const char*>(OvsBlockGet(block.dwAIDs)));
    // The incomplete second Msg still counts: the array keeps one record for each Msg, and a
    // reader must expect an empty one.
    ASSERT_EQ(2, block.nNDServerCount);
    size_t size = 0;
    const auto* servers = static_cast<const OVSNDServer*>(OvsBlockGet(block.dwNDServers, &size));
    ASSERT_NE(nullptr, servers);
    EXPECT_EQ(2 * sizeof(OVSNDServer), size);
    EXPECT_STREQ("N1", servers[0].szID);
    EXPECT_EQ(2, servers[0].wType);
    EXPECT_STREQ("nd1", servers[0].szNDServer);
    EXPECT_EQ(7001, servers[0].wPort);
    EXPECT_EQ(0, servers[1].szID[0]) << "a Msg without NDServerPort stays zero";
    // A second call frees the blocks of the first.
    UINT32 oldAids = block.dwAIDs;
    info.GetPLXInfo(&block);
    EXPECT_EQ(nullptr, OvsBlockGet(oldAids));
    // The blocks of the last call belong to the caller, who frees both.
    OvsBlockFree(block.dwAIDs);
    OvsBlockFree(block.dwNDServers);
}

TEST(LoginInfo, OverlongPlxTextsAreCutWithTheirTerminator)
{
    std::string reply = Reply("<QVPLX><BID>123456789</BID><SID>" + std::string(300, 'S') + "</SID>"
                              "<TDServer>" + std::string(300, 'T') + "</TDServer><ACCFlag>123456789</ACCFlag>"
                              "<NDServers><Msg ID=\"" + std::string(300, 'I') + "\" Type=\"99999999\"><NDServer>" +
                              std::string(300, 'N') + "</NDServer><NDServerPort>1</NDServerPort></Msg></NDServers>"
                              "</QVPLX>");
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(reply.c_str()));
    OVSPLXInfo block;
    memset(&block, 0, sizeof(block));
    info.GetPLXInfo(&block);
    // Unlike the rights records, these texts keep their terminator when cut: "123456789" leaves
    // four characters, and the 300-character texts end at 130 and 131.
    EXPECT_STREQ("1234", block.szBID);
    EXPECT_EQ(130u, strlen(block.szSID));
    EXPECT_EQ(131u, strlen(block.szTDServer));
    // The number is cut as text before it is converted: the first seven digits of 123456789
    // remain.
    EXPECT_EQ(1234567, block.nACCFlag);
    // Without AIDs in the reply no block is created and the id is 0.
    EXPECT_EQ(0u, block.dwAIDs);
    const auto* servers = static_cast<const OVSNDServer*>(OvsBlockGet(block.dwNDServers));
    ASSERT_NE(nullptr, servers);
    // The texts inside the server records are cut with their terminator too, at 127 and 129
    // characters.
    EXPECT_EQ(127u, strlen(servers[0].szID));
    EXPECT_EQ(129u, strlen(servers[0].szNDServer));
    OvsBlockFree(block.dwNDServers);
}

TEST(LoginInfo, KnsBlockLayout)
{
    CLoginInfo info;
    std::string longHost(200, 'h');
    ASSERT_EQ(0, info.ReadLoginReply(Reply("<HTMLServer>" + longHost + "</HTMLServer><DBServer>db</DBServer>"
                                           "<RTServer>rt</RTServer><RTServerPull>pull</RTServerPull>"
                                           "<RTPort>70001</RTPort>").c_str()));
    OVSKNSInfo block;
    // Filled with a non-zero pattern, so the zero found at offset 128 must have been written by
    // GetKNSInfo and cannot be left over.
    memset(&block, 0xCC, sizeof(block));
    info.GetKNSInfo(&block);
    const char* raw = reinterpret_cast<const char*>(&block);
    EXPECT_EQ(std::string(128, 'h'), std::string(raw, 128));
    EXPECT_EQ(0, raw[128]);
    // The offsets are checked as raw bytes because the layout is fixed: four texts of 129 bytes
    // each start at 0, 129, 258 and 387, and the port follows at 4 * 129 = 516.
    EXPECT_STREQ("db", raw + 129);
    EXPECT_STREQ("rt", raw + 258);
    EXPECT_STREQ("pull", raw + 387);
    // A port beyond 16 bits keeps its low word: 70001 - 65536 = 4465.
    EXPECT_EQ(WORD(70001 & 0xFFFF), *reinterpret_cast<const WORD*>(raw + 516));
}

TEST(LoginInfo, RightsReplyDetectsChanges)
{
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(Reply(kRights).c_str()));
    EXPECT_EQ(0, info.ReadRightsReply(Reply(kRights).c_str())) << "same lists";
    std::string changed = kRights;
    // Replaces the first match only, which is the end date of TSE; one changed date is enough to
    // report new rights.
    changed.replace(changed.find("20271231"), 8, "20281231");
    EXPECT_EQ(4, info.ReadRightsReply(Reply(changed).c_str()));
    CAuthList list;
    ASSERT_TRUE(info.GetAuthList(0, list));
    EXPECT_EQ("20281231", Field(list[0].szEndDate, 9));
    // The same reply again gives 0, which shows that the changed lists were stored and became the
    // basis of the next comparison.
    EXPECT_EQ(0, info.ReadRightsReply(Reply(changed).c_str()));
    EXPECT_EQ(99, info.ReadRightsReply("<Result Code=\"3\">x</Result>")) << "refusal becomes 99";
}

// The code may stand on Data or on Result. Either way the reader returns it as sent, and the text
// of that element becomes the last error.
TEST(LoginInfo, ErrorCodeKeepsTheServersTextAsLastError)
{
    CLoginInfo info;
    EXPECT_EQ(5, info.ReadLoginReply(Reply("bad key", "5").c_str()));
    EXPECT_STREQ("bad key", (LPCSTR)info.LastError());
    EXPECT_EQ(7, info.ReadLoginReply("<Result Code=\"7\">maintenance</Result>"));
    EXPECT_STREQ("maintenance", (LPCSTR)info.LastError());
}

TEST(LoginInfo, SessionReplyEmptiesTheKeyOnAnyFailure)
{
    // Each reply fails at another point: not XML, an error code on Result, a wrong root, no Data,
    // and an error code on Data. The session key must be gone after each of them.
    const char* replies[] = {"not xml", "<Result Code=\"3\"/>", "<Other/>", "<Result/>",
                             "<Result><Data Code=\"6\"/></Result>"};
    for (const char* reply : replies)
    {
        CLoginInfo info;
        info.SetSessionKey("KEY");
        EXPECT_NE(0, info.ReadSessionReply(reply)) << reply;
        EXPECT_STREQ("", (LPCSTR)info.GetItem(LIF_SessionKey)) << reply;
    }
    CLoginInfo info;
    info.SetSessionKey("KEY");
    // An empty Data element without a code is enough for success, and the key set before the call
    // stays.
    EXPECT_EQ(0, info.ReadSessionReply("<Result><Data/></Result>"));
    EXPECT_STREQ("KEY", (LPCSTR)info.GetItem(LIF_SessionKey));
}

// Malformed, truncated, oversized and non-XML replies: a clear failure, nothing stored.
TEST(LoginInfo, HostileRepliesFailWithoutStoringAnything)
{
    // Well-formed and otherwise acceptable, so only its size of more than 5 MB can be the reason
    // for refusal.
    const std::string huge = "<Result><Data><Exch>" + std::string(5 * 1024 * 1024, 'x') + "</Exch></Data></Result>";
    const struct
    {
        const char* name;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"plain text", "Service Unavailable"},
        {"html", "<html><body>error</body>"},
        {"truncated", "<Result><Data><Exch>TSE</Exch><KNKey>KN-"},
        {"no Result", "<Answer><Data><Exch>TSE</Exch></Data></Answer>"},
        {"no Data", "<Result><Exch>TSE</Exch></Result>"},
        {"bad code", "<Result Code=\"abc\"><Data><Exch>TSE</Exch></Data></Result>"},
        {"bad data code", "<Result><Data Code=\"1x\"><Exch>TSE</Exch></Data></Result>"},
        {"oversized", huge},
        {"binary", std::string("\x00\x01\x02<Result>", 11)},
    };
    for (const auto& c : cases)
    {
        CLoginInfo info;
        // A good reply first, so the checks below can tell "nothing stored" from "emptied".
        ASSERT_EQ(0, info.ReadLoginReply(Reply("<Exch>OLD</Exch><KNKey>K0</KNKey>").c_str()));
        // The length is passed because the binary case starts with a zero byte; measured as a C
        // string it would be the empty case again.
        int code = info.ReadLoginReply(c.body.c_str(), int(c.body.size()));
        EXPECT_EQ(99, code) << c.name;
        EXPECT_STREQ("OLD", (LPCSTR)info.GetItem(LIF_Exch)) << c.name;
        EXPECT_STREQ("K0", (LPCSTR)info.GetItem(LIF_KNKey)) << c.name;
        // The result code is the one item that does change: it reports the failed reply while the
        // user's data stays as it was.
        EXPECT_EQ(99, info.GetIntItem(LIF_ResultCode)) << c.name;
        // The other readers fail alike, never with the previous reply's success.
        EXPECT_EQ(99, info.ReadPlainReply(c.body.c_str(), int(c.body.size()))) << c.name;
        EXPECT_EQ(99, info.ReadTimeReply(c.body.c_str(), int(c.body.size()))) << c.name;
    }
}

// About 15 KB that would expand to 10,000,000 characters: refused before parsing, quickly.
TEST(LoginInfo, ReplyDeclaringAnEntityIsRefusedWithoutExpandingIt)
{
    std::string body = "<?xml version=\"1.0\"?><!DOCTYPE Result [<!ENTITY e \"" + std::string(5000, 'x') +
                       "\">]><Result><Data><Exch>";
    // Each reference adds three characters here but would stand for 5000 after expansion.
    for (int i = 0; i < 2000; ++i)
        body += "&e;";
    body += "</Exch></Data></Result>";
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadLoginReply(Reply("<Exch>OLD</Exch>").c_str()));
    DWORD start = GetTickCount();
    EXPECT_EQ(99, info.ReadLoginReply(body.c_str(), int(body.size())));
    EXPECT_EQ(99, info.ReadRightsReply(body.c_str(), int(body.size())));
    // The limit covers both readers together; expanding the entity even once would put it at risk.
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_STREQ("OLD", (LPCSTR)info.GetItem(LIF_Exch));
    // The error text must stay short as well, so it cannot hold the expanded entity.
    EXPECT_LT(info.LastError().GetLength(), 1000);
}

// A missing Time element is a failure and keeps the old key time, while an empty element succeeds
// and clears it.
TEST(LoginInfo, TimeReplyWithoutTimeIsAFailure)
{
    CLoginInfo info;
    ASSERT_EQ(0, info.ReadTimeReply(Reply("<Time>KT-1</Time>").c_str()));
    EXPECT_EQ(99, info.ReadTimeReply(Reply("").c_str()));
    EXPECT_STREQ("KT-1", (LPCSTR)info.GetItem(LIF_KeyTime));
    EXPECT_EQ(0, info.ReadTimeReply(Reply("<Time></Time>").c_str()));
    EXPECT_STREQ("", (LPCSTR)info.GetItem(LIF_KeyTime)) << "an empty Time is taken as sent";
}

TEST(LoginInfo, CopyFromSavesAndRestores)
{
    CLoginInfo current, saved;
    ASSERT_EQ(0, current.ReadLoginReply(Reply(std::string(kFullLogin) + kRights).c_str()));
    saved.CopyFrom(current);
    EXPECT_STREQ("KN-1", (LPCSTR)saved.GetItem(LIF_KNKey));
    CAuthList list;
    EXPECT_TRUE(saved.GetAuthList(0, list));
    // CopyFrom changes its source: the lists are handed over, not duplicated, so current has no
    // rights until they are copied back.
    EXPECT_FALSE(current.GetAuthList(0, list)) << "rights lists move";
    EXPECT_STREQ("http://help/x", (LPCSTR)saved.GetHelpSite("ovkTALOR"));
    // A refused login in between, as when a new login attempt fails and the saved state has to
    // return.
    EXPECT_EQ(5, current.ReadLoginReply(Reply("", "5").c_str()));
    current.CopyFrom(saved);
    EXPECT_TRUE(current.GetAuthList(0, list));
    EXPECT_EQ(3u, list.size());
    OVSPLXInfo block;
    memset(&block, 0, sizeof(block));
    current.GetPLXInfo(&block);
    // The id list of the block comes from the restored data as well, so it has made both copies.
    EXPECT_STREQ("A1,A2", static_cast<const char*>(OvsBlockGet(block.dwAIDs)));
    OvsBlockFree(block.dwAIDs);
    OvsBlockFree(block.dwNDServers);
}

TEST(LoginInfo, BigFiveTextsSurvive)
{
    CLoginInfo info;
    // "台灣" in Big5.
    std::string reply = Reply("<UserIDFull>\xA5\x78\xC6\x57</UserIDFull>");
    ASSERT_EQ(0, info.ReadLoginReply(reply.c_str()));
    EXPECT_STREQ("\xA5\x78\xC6\x57", (LPCSTR)info.GetItem(LIF_UserIDFull));
}
