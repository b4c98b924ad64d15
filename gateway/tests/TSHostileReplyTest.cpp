// Broker replies that are broken or hostile, through the plug-in's Request against the broker
// peer: the request never crashes, answers a clear code, and writes the rows that are valid.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"

namespace
{

class TSHostileReplyTest : public CTSPeerHostTest
{
protected:
    int QueryOrders(std::string& document)
    {
        CTSRecordSet query{{"1"}};
        return m_host.Request(2, 4, kUser, kSign, query.Get(), document);
    }
};

// The value goes into the row as raw XML, not escaped, so a case can place entities or broken
// bytes in it: "A&amp;B" has to come back as "A&B".
std::string Row(const char* name, const std::string& value)
{
    return RowXml(With(QueryOrderRow(), name, value));
}

// A field of a record: record index, field index, text.
struct FieldIs
{
    // Both indexes count from 0.
    size_t record;
    size_t field;
    std::string text;
};
}

TEST_F(TSHostileReplyTest, UnreadableRepliesAnswerAsTransportFailures)
{
    const struct
    {
        const char* what;
        int function;
        std::vector<std::string> records;
        const char* page;
        std::string body;
        bool empty;   // an empty body
    } cases[] = {
        {"order, not XML", 1, {"9A95", "0", "2330", "2", "0", "1", "0", "61.5", "x"}, "eOrder", "OK", false},
        {"order, empty body", 1, {"9A95", "0", "2330", "2", "0", "1", "0", "61.5", "x"}, "eOrder", "", true},
        {"order, an HTML error page", 1, {"9A95", "0", "2330", "2", "0", "1", "0", "61.5", "x"}, "eOrder",
         "<html><head><title>Runtime Error</title></head><body><h1>Server Error in '/' Application.<hr>"
         "</body></html>", false},
        {"query, not XML", 4, {"1"}, "eQueryOrder", "Object moved to here.", false},
        {"query, empty body", 4, {"1"}, "eQueryOrder", "", true},
        {"query, an HTML error page", 4, {"1"}, "eQueryOrder",
         "<!DOCTYPE html><html><body><p>503 Service Unavailable</p></body></html>", false},
        {"query, a well-formed page that is no broker reply", 4, {"1"}, "eQueryOrder",
         "<html><body><p>Maintenance</p></body></html>", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.empty)
            ASSERT_EQ("ok", m_peer.Control("queue", std::string("page=") + c.page + "&status=200&body="));
        else
            ASSERT_TRUE(m_peer.QueueBody(c.page, c.body));
        CTSTexts record(c.records);
        // The list is built by hand and borrows the fields of record, which must outlive the
        // Request call.
        TSRecordList list;
        list.count = 1;
        list.records = &record.List();
        std::string document;
        EXPECT_EQ(0, m_host.Request(2, c.function, kUser, kSign, &list, document));
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(8100, result.Code());
        EXPECT_EQ(0u, result.Count());
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ("", doc.Text("/Result/Error/ErrCode"));
        EXPECT_EQ("", doc.Text("/Result/Error/Desc"));
    }
    // Each was answered by its queued reply, to a form the page accepted.
    const auto requests = m_peer.Requests();
    // The peer is not cleared between cases, so its requests add up to one per case. A request
    // sent again after an unreadable reply, which for an order could mean a second order, would
    // raise the count.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), requests.size());
    for (const auto& r : requests)
        EXPECT_EQ("queued", r.Get("answer"));
    // The log says which request's reply was unreadable.
    EXPECT_NE(std::string::npos, m_host.ReadLog().find("Reply of request 12 is no broker reply")) << m_host.ReadLog();
}

TEST_F(TSHostileReplyTest, HostileReplies)
{
    const std::string port = std::to_string(m_peer.Port());
    // Entity a is 10 characters and each further one repeats the one before ten times: b is 100, c
    // is 1,000, and i reaches 1,000,000,000. The reply has to be refused, not expanded.
    const std::string bomb =
        "<?xml version='1.0'?><!DOCTYPE Result [<!ENTITY a 'aaaaaaaaaa'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
        "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
        "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
        "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'><!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>]>"
        "<Result ServerTime='T'><Data>" + Row("StateMsg", "&i;") + "</Data></Result>";
    // The entity points back at the test's own peer, so a parser that fetched it would leave a
    // second request there for the check at the end of the loop.
    const std::string external = "<?xml version='1.0'?><!DOCTYPE Result [<!ENTITY x SYSTEM 'http://127.0.0.1:" + port +
                                 "/stock/eFetched.aspx'>]><Result ServerTime='T'><Data>" + Row("StateMsg", "&x;") +
                                 "</Data></Result>";
    const std::string big5Row = RowXml(QueryOrderRow());
    // The body has no XML declaration, so the cases can put their own in front. Declared as UTF-8,
    // UTF-16, big5 or not at all, the same bytes must give the same text: the declared encoding
    // does not decide how they are read.
    const std::string body = "<Result ServerTime='T'><Data>" + big5Row + "</Data></Result>";
    // Field 10 is Qoriginal minus Qnext, read as leading integers: "lots" gives 0 - 2000 = -2000,
    // and "12abc" gives 5000 - 12 = 4988. Inputs and result are held to the 32-bit range: twenty
    // nines give 2147483647 - 2000 = 2147481647, and the lowest value minus the highest stays at
    // -2147483648. Field 7 keeps the text as received.
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        size_t count;
        // A lone Big5 lead byte at the end of a value becomes a question mark and must not swallow
        // the closing quote, so the fields and the row after it are checked as well. Code 8100
        // refuses the whole reply, which is why those cases list no fields.
        std::vector<FieldIs> fields;
    } cases[] = {
        {"entity references in values", ReplyXml(Row("StockID", "A&amp;B") + Row("StateMsg", "&lt;b&gt;&amp;lt;") +
                                                 Row("Source", "&quot;&apos;&#x53F0;")),
         0, 3, {{0, 2, "A&B"}, {1, 15, "<b>&lt;"}, {2, 17, "\"'台"}, {0, 15, "許可已刪除"}}},
        {"non-numeric quantities", ReplyXml(Row("Qoriginal", "lots") + Row("Qnext", "12abc") + Row("State", "x")),
         0, 3, {{0, 7, "lots"}, {0, 10, "-2000"}, {1, 10, "4988"}, {1, 0, "20240102"}, {2, 14, "0"}}},
        {"20-digit quantities",
         ReplyXml(Row("Qoriginal", "99999999999999999999") +
                  RowXml(With(With(QueryOrderRow(), "Qoriginal", "-99999999999999999999"), "Qnext",
                              "99999999999999999999")) +
                  Row("State", "99999999999999999999") + Row("Qnext", "-99999999999999999999")),
         0, 4,
         {{0, 7, "99999999999999999999"}, {0, 10, "2147481647"}, {1, 10, "-2147483648"}, {2, 14, "1"},
          {3, 10, "2147483647"}}},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, 0, 1, {{0, 15, "許可已刪除"}}},
        {"declared UTF-16", "<?xml version='1.0' encoding='UTF-16'?>\r\n" + body, 0, 1, {{0, 15, "許可已刪除"}}},
        {"declared big5", "<?xml version='1.0' encoding='big5' ?>" + body, 0, 1, {{0, 15, "許可已刪除"}}},
        {"no declaration", body, 0, 1, {{0, 15, "許可已刪除"}}},
        {"bytes that are not Big5", ReplyXml(Row("StateMsg", "\x80\xFF\xA4") + big5Row), 0, 2,
         {{0, 16, "O1"}, {0, 20, "61.0"}, {1, 15, "許可已刪除"}}},
        {"a lead byte at the very end", ReplyXml(big5Row) + "\xA4", 0, 1, {{0, 15, "許可已刪除"}, {0, 17, "W"}}},
        {"a lead byte at the end of a value", ReplyXml(Row("Source", "W\xA4") + big5Row), 0, 2,
         {{0, 17, "W?"}, {0, 16, "O1"}, {1, 17, "W"}}},
        {"an external entity", external, 8100, 0, {}},
        {"an entity-expansion bomb", bomb, 8100, 0, {}},
        {"a character reference to NUL", ReplyXml(Row("StateMsg", "&#0;")), 8100, 0, {}},
        {"a value of 200,000 bytes", ReplyXml(Row("StateMsg", std::string(200000, 'x')) + big5Row), 0, 2,
         {{0, 15, std::string(200000, 'x')}, {1, 15, "許可已刪除"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing the peer makes the request count at the end of the pass belong to this case
        // alone.
        ASSERT_TRUE(m_peer.Clear());
        ASSERT_TRUE(m_peer.QueueBody("eQueryOrder", c.reply));
        std::string document;
        // Request returns 1 when the document's code is 0, and 0 when it is 8100.
        EXPECT_EQ(c.code == 0 ? 1 : 0, QueryOrders(document));
        CResultRecords result;
        // The message is cut because one case answers with a value of 200,000 bytes.
        ASSERT_TRUE(result.Load(document)) << document.substr(0, 2000);
        EXPECT_EQ(c.code, result.Code());
        EXPECT_EQ(c.count, result.Count());
        for (const FieldIs& f : c.fields)
        {
            SCOPED_TRACE(testing::Message() << "record " << f.record << " F" << f.field);
            const TSRecordTexts record = result.Record(f.record);
            // A record of another size ends the test here, before a field index could run past its
            // end.
            ASSERT_EQ(21u, record.size());
            EXPECT_EQ(f.text, record[f.field]);
        }
        // The peer saw the query alone: no entity was fetched.
        ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
        const auto requests = m_peer.Requests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ("eQueryOrder", requests[0].Page());
    }
}

TEST_F(TSHostileReplyTest, TwentyThousandRows)
{
    BrokerReply reply;
    reply.rows = 20000;
    // The peer puts the row number, from 0 to 19999, in place of {i}, so the records can be told
    // apart and their order checked at both ends.
    reply.row = "<Row OID='O{i}' AID='A' CreateTime='20240102 0901{i}' TDate='20240102' TT='0' OT='1' Closed='N' "
                "BS='S' StockID='2330' Qoriginal='{i}' Price='61.5' PriceType='0' OrderNo='N{i}' Qcurrent='0' "
                "Qnext='1' Qmatched='0' MatchPrice='0' ConfirmTime='' Code='' State='30' StateMsg='委託成功' "
                "CodeMsg='' CanCancel='Y' CanModify='N' Source='W'/>";
    reply.serverTime = "2024/01/02 09:30:00";
    ASSERT_TRUE(m_peer.Queue("eQueryOrder", reply));
    std::string document;
    EXPECT_EQ(1, QueryOrders(document));
    CResultRecords result;
    ASSERT_TRUE(result.Load(document));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 09:30:00", result.ServerTime());
    // The count must hold before record 19999 is fetched below.
    ASSERT_EQ(20000u, result.Count());
    // CreateTime is split at its blank into fields 12 and 13, so row 0 gives "20240102" and "0901"
    // followed by "0". Side S becomes 2 in field 3, field 10 is 0 - 1 = -1, and the OID stands in
    // both field 16 and field 19.
    const TSRecordTexts first = {"20240102", "0", "2330", "2", "1", "0", "61.5", "0", "N0", "0", "-1",
                                 "1", "20240102", "09010", "0", "委託成功", "O0", "W", " ", "O0", "0"};
    EXPECT_EQ(first, result.Record(0));
    // The last row shows that nothing was cut off or reordered: field 10 is 19999 - 1 = 19998, and
    // the time is "0901" followed by "19999".
    const TSRecordTexts last = result.Record(19999);
    ASSERT_EQ(21u, last.size());
    EXPECT_EQ("O19999", last[16]);
    EXPECT_EQ("N19999", last[8]);
    EXPECT_EQ("19998", last[10]);
    EXPECT_EQ("090119999", last[13]);
}
