// The broker's verdicts on new, modified and cancelled orders through the plug-in's Request,
// against the broker peer: one Row pages, every-Row pages, page errors.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"

namespace
{

// Writing R before each inner list makes it plainly one record; bare nested braces around string
// literals can match other constructors of std::string or std::vector.
typedef std::vector<std::string> R;

// Host records whose forms the peer's pages accept, by function.
std::vector<R> RecordsOf(int function)
{
    switch (function)
    {
    case 1:
        return {R{"9A95", "0", "2330", "2", "0", "1", "0", "61.5", "x"}};
    case 2:
        return {R{"a", "b", "c", "d", "e", "f", "2", "0", "0010"}};
    case 11:
        // The one function here that sends two records, numbered "1" and "2" in the fifth text.
        return {R{"a", "b", "c", "d", "1", "f", "g", "h", "12.5", "NOT"}, R{"k", "l", "m", "n", "2", "p", "q", "r", "7", "NOT"}};
    case 12:
        // The record holds no "2", yet the expected results of function 12 carry kind "2", so the
        // kind cannot be an echo of what was sent. Function 14 is the mirror case: it sends no "1"
        // and its results say "1".
        return {R{"a", "b", "c", "d", "e", "f", "g", "1"}};
    case 13:
        return {R{"a", "b", "c", "X,Y", "e", "f", "1", "h", "0"}};
    case 14:
        return {R{"a", "b", "c", "d", ",Q,", "f", "g", "2"}};
    }
    // A function without a case sends an empty record list, so a new function needs an entry here
    // and in PageOf.
    return {};
}

// Used both to queue a reply and to check afterwards which page each request reached, so a wrong
// name shows up in either place.
const char* PageOf(int function)
{
    switch (function)
    {
    case 1:
        return "eOrder";
    case 2:
        return "eModifyOrder";
    case 11:
        return "eMultiOrder";
    case 12:
        return "eMultiCancelOrder";
    case 13:
        return "eModifyPreOrder";
    case 14:
        return "eMultiCancelPreOrder";
    }
    return "";
}

// The attribute order matters, because reading stops at the first one missing. Without OID, the
// later OrderNo and Type are lost too: the record is "2", "", the date and "", although Type says
// "1".
std::string NewOrderRow(const char* oid, const char* orderNo, const char* type)
{
    return RowXml({{"TDate", "20240102"}, {"OID", oid}, {"OrderNo", orderNo}, {"Type", type}});
}

// ODID has a value unlike OID's, so a record that took the wrong one of the two would show "D-9".
std::string ModifyRow(const char* oid, const char* orderNo)
{
    return RowXml({{"TDate", "20240102"}, {"OID", oid}, {"ODID", "D-9"}, {"OrderNo", orderNo}});
}

class TSOrderActionTest : public CTSPeerHostTest
{
protected:
    // Queues the reply on the function's page and requests; the document read back.
    int Request(int function, const std::string& reply, CResultRecords& result, std::string& document)
    {
        // The checks in this helper are EXPECT, since gtest's ASSERT macros need a function
        // returning void. The reply is queued before the request so that it is there when the page
        // is posted to.
        EXPECT_TRUE(m_peer.QueueBody(PageOf(function), reply));
        const int flag = RequestWith(function, RecordsOf(function), document);
        // Loaded whatever the flag is, because a page error returns 0 and still has a document to
        // read.
        EXPECT_TRUE(result.Load(document)) << document;
        return flag;
    }

    int RequestWith(int function, const std::vector<std::vector<std::string>>& records, std::string& document)
    {
        // A named local, so that what Get() hands out stays valid for the whole Request call.
        const CTSRecordSet list(records);
        return m_host.Request(2, function, kUser, kSign, list.Get(), document);
    }
};
}

// Functions 1, 2 and 13 give one record of kind, order number, date and OID, and take their Row
// only if it is the sole one: with two Rows or none, just the kind is filled, still with flag 1
// and code 0. Functions 11, 12 and 14 give a record per Row, with a code and two error texts in
// front, and none without Rows. Function 12 sends one record here and gets three back, so results
// follow the Rows.
TEST_F(TSOrderActionTest, RecordsOfEachPage)
{
    const struct
    {
        const char* what;
        int function;
        std::string rows;   // inside Data
        std::vector<R> records;
    } cases[] = {
        {"order of Type 1", 1, NewOrderRow("O1", "N001", "1"), {R{"1", "N001", "20240102", "O1"}}},
        {"order of empty Type", 1, NewOrderRow("O1", "N001", ""), {R{"2", "N001", "20240102", "O1"}}},
        {"order without Type", 1, RowXml({{"TDate", "20240102"}, {"OID", "O1"}, {"OrderNo", "N001"}}),
         {R{"2", "N001", "20240102", "O1"}}},
        {"order without OID", 1, RowXml({{"TDate", "20240102"}, {"OrderNo", "N001"}, {"Type", "1"}}),
         {R{"2", "", "20240102", ""}}},
        {"order's Row errors are not looked at", 1,
         RowXml({{"ErrCode", "E1"}, {"TDate", "20240102"}, {"OID", "O1"}, {"OrderNo", "N001"}, {"Type", "1"}}),
         {R{"1", "N001", "20240102", "O1"}}},
        {"modify", 2, ModifyRow("O2", "N002"), {R{"2", "N002", "20240102", "O2"}}},
        {"modify pre-order", 13, ModifyRow("O3", "N003"), {R{"1", "N003", "20240102", "O3"}}},
        {"multi-order, the second Row failed", 11,
         NewOrderRow("O1", "N001", "1") + "<Row ErrCode='E7' ErrMsg='庫存不足'/>" + NewOrderRow("O3", "N003", ""),
         {R{"0", "", "", "1", "N001", "20240102", "O1"}, R{"8200", "E7", "庫存不足", "2", "", "", ""},
          R{"0", "", "", "2", "N003", "20240102", "O3"}}},
        {"multi-order Row without OID", 11, RowXml({{"TDate", "20240102"}, {"OrderNo", "N001"}, {"Type", "1"}}),
         {R{"0", "", "", "2", "", "20240102", ""}}},
        {"multi-cancel, the second Row failed", 12,
         ModifyRow("O1", "N001") + "<Row ErrMsg='已成交'/>" + ModifyRow("O3", "N003"),
         {R{"0", "", "", "2", "N001", "20240102", "O1"}, R{"8200", "", "已成交", "2", "", "", ""},
          R{"0", "", "", "2", "N003", "20240102", "O3"}}},
        {"multi-cancel pre-orders", 14, ModifyRow("O1", "N001") + "<Row ErrCode='E2' ErrMsg='x'/>",
         {R{"0", "", "", "1", "N001", "20240102", "O1"}, R{"8200", "E2", "x", "1", "", "", ""}}},
        {"order answering two Rows", 1, NewOrderRow("O1", "N001", "1") + NewOrderRow("O2", "N002", "1"),
         {R{"2", "", "", ""}}},
        {"modify answering two Rows", 2, ModifyRow("O1", "N001") + ModifyRow("O2", "N002"), {R{"2", "", "", ""}}},
        {"modify pre-order answering two Rows", 13, ModifyRow("O1", "N001") + ModifyRow("O2", "N002"),
         {R{"1", "", "", ""}}},
        {"order answering no Row", 1, "", {R{"2", "", "", ""}}},
        {"multi-order answering no Row", 11, "", {}},
        {"multi-cancel pre-orders answering no Row", 14, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CResultRecords result;
        std::string document;
        EXPECT_EQ(1, Request(c.function, ReplyXml(c.rows, "2024/01/02 10:00:00"), result, document));
        // The code stays 0 even when a Row failed; that failure shows as "8200" in the first field
        // of its own record.
        EXPECT_EQ(0, result.Code()) << document;
        EXPECT_EQ("2024/01/02 10:00:00", result.ServerTime());
        EXPECT_EQ(c.records, result.Records()) << document;
    }
    // Every request reached its page with a form the page accepts.
    const auto requests = m_peer.Requests();
    // The peer is not cleared between cases, so its posts line up with the cases by index. The
    // check is fatal because cases[i] is read for each post.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), requests.size());
    for (size_t i = 0; i < requests.size(); ++i)
    {
        EXPECT_EQ(PageOf(cases[i].function), requests[i].Page());
        EXPECT_TRUE(requests[i].FormOk()) << requests[i].Get("form_error");
        // Confirms that the page answered with the case's queued body and not with one of the
        // peer's own answers.
        EXPECT_EQ("queued", requests[i].Get("answer"));
    }
}

TEST_F(TSOrderActionTest, APageErrorGives8200AndNoRecord)
{
    for (int function : {1, 2, 11, 12, 13, 14})
    {
        SCOPED_TRACE(PageOf(function));
        // Data holds a good new-order Row and a good modify Row, so the empty result comes from
        // the Error element and not from a lack of readable Rows.
        const std::string reply = "<Result ServerTime='2024/01/02 10:00:00'><Error Code='E100' Msg='帳號錯誤'/><Data>" +
                                  NewOrderRow("O1", "N001", "1") + ModifyRow("O2", "N002") + "</Data></Result>";
        CResultRecords result;
        std::string document;
        // Flag 0 sets a page error apart from a failed Row, which leaves the flag at 1.
        EXPECT_EQ(0, Request(function, reply, result, document));
        EXPECT_EQ(8200, result.Code());
        EXPECT_EQ(0u, result.Count());
        CResultDoc doc;
        // The document is read a second time by path, to see the page's own code and text next to
        // the general 8200.
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ("E100", doc.Text("/Result/Error/ErrCode"));
        EXPECT_EQ("帳號錯誤", doc.Text("/Result/Error/Desc"));
        // The reply has a ServerTime, but it is not passed on once the page reports an error.
        EXPECT_EQ("", doc.Text("/Result/Data/ServerTime"));
    }
}
