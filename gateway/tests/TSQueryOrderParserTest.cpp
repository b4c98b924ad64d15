// The order-query reply: its records through the dispatcher (row shapes, every attribute
// required in order, the derived fields) and through the plug-in against the broker peer.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSDispatcher.h"
#include "TSHost.h"
#include "TSResult.h"

namespace
{
const int kQueryOrder = 15;

// The record of QueryOrderRow().
const TSRecordTexts kFullRecord = {
    "20240102", "0", "2330", "1", "1", "0", "61.5", "5000", "X0001", "1000", "3000",
    "3", "20240102", "090102", "1", "許可已刪除", "O1", "W", "C1 ", "O1", "61.0",
};

// The record of a Row that carries its broker's error.
const TSRecordTexts kFailedRowRecord = {
    "", "", "", "", "", "", "", "", "", "", "0", "0", "", "", "0", "", "", "", " ", "", "",
};

// One reply through a dispatcher of its own; the document read back, blanks kept.
CResultRecords Dispatch(int id, const std::string& reply, std::string* document = nullptr)
{
    // A dispatcher of its own for each reply, so records from an earlier one cannot leak into this
    // document.
    CTSDispatcher dispatcher;
    // Dispatch answers 1 for replies with a broker error too; the error shows in the document's
    // code.
    EXPECT_EQ(1, dispatcher.Dispatch(id, reply.c_str()));
    const std::string text = dispatcher.RenderResult();
    CResultRecords records;
    EXPECT_TRUE(records.Load(text)) << text;
    if (document != nullptr)
        *document = text;
    return records;
}

class TSQueryOrderReplyTest : public testing::Test
{
protected:
    // Held by the fixture so that the registration is in place before a test body creates its
    // dispatcher.
    CSecuritiesRegistered m_registered;
};
}

TEST_F(TSQueryOrderReplyTest, RowShapes)
{
    const std::string full = RowXml(QueryOrderRow());
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        const char* serverTime;
        // A row with an error keeps its place as a record of blanks and zeros, whereas an Error
        // for the whole page drops its rows, even complete ones.
        std::vector<TSRecordTexts> records;
        const char* errCode;   // ErrCode of the document, null: no Error part
    } cases[] = {
        {"an Error beside rows", "<Result ServerTime='T1'><Error Code='E1' Msg='refused'/><Data>" + full + full +
             "</Data></Result>", 8200, "", {}, "E1"},
        {"an Error with only a message", "<Result ServerTime='T1'><Error Code='' Msg='refused'/><Data>" + full +
             "</Data></Result>", 8200, "", {}, ""},
        {"an empty Error is none", "<Result ServerTime='T1'><Error Code='' Msg=''/><Data>" + full +
             "</Data></Result>", 0, "T1", {kFullRecord}, nullptr},
        {"two Errors are none", "<Result ServerTime='T1'><Error Code='E1'/><Error Code='E2'/><Data>" + full +
             "</Data></Result>", 0, "T1", {kFullRecord}, nullptr},
        {"Data without Row", "<Result ServerTime='T1'><Data/></Result>", 0, "T1", {}, nullptr},
        {"no Data", "<Result ServerTime='T1'/>", 0, "T1", {}, nullptr},
        {"no ServerTime", "<Result><Data>" + full + "</Data></Result>", 0, "", {kFullRecord}, nullptr},
        {"a Row with ErrCode", "<Result ServerTime='T1'><Data>" + RowXml(With(QueryOrderRow(), "ErrCode", "R9")) +
             "</Data></Result>", 0, "T1", {kFailedRowRecord}, nullptr},
        {"a Row with ErrMsg only", "<Result ServerTime='T1'><Data><Row ErrMsg='no such order'/></Data></Result>", 0,
             "T1", {kFailedRowRecord}, nullptr},
        {"empty ErrCode and ErrMsg", "<Result ServerTime='T1'><Data>" +
             RowXml(With(With(QueryOrderRow(), "ErrCode", ""), "ErrMsg", "")) + "</Data></Result>", 0, "T1",
             {kFullRecord}, nullptr},
        {"a failed Row between good ones", "<Result ServerTime='T1'><Data>" + full + "<Row ErrCode='R1'/>" + full +
             "</Data></Result>", 0, "T1", {kFullRecord, kFailedRowRecord, kFullRecord}, nullptr},
        {"a Row without attributes", "<Result ServerTime='T1'><Data><Row/></Data></Result>", 0, "T1",
             {kFailedRowRecord}, nullptr},
        {"Rows outside Data are not read", "<Result ServerTime='T1'>" + full + "<Other>" + full +
             "</Other></Result>", 0, "T1", {}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string document;
        const CResultRecords result = Dispatch(kQueryOrder, c.reply, &document);
        EXPECT_EQ(c.code, result.Code()) << document;
        EXPECT_EQ(c.serverTime, result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ(c.errCode != nullptr ? c.errCode : "<none>", doc.Text("/Result/Error/ErrCode"));
        // Both cases with this code have the message refused, so one fixed text is enough here.
        if (c.code == 8200)
        {
            EXPECT_EQ("refused", doc.Text("/Result/Error/Desc"));
        }
    }
}

TEST_F(TSQueryOrderReplyTest, AMissingAttributeEndsItsRowWithWhatWasRead)
{
    // With a message beside the code, so that each of the two reaches F18 in its own step.
    const TSRowAttrs row = With(QueryOrderRow(), "CodeMsg", "M");
    // Plain fields: the field, its attribute's position (from 1) and its text in the full row.
    const struct
    {
        int field;
        // Positions matter because reading goes through the attributes in this order and stops at
        // the first one missing. Several fields can share a position: 12 and 13 are two halves of
        // attribute 3, and 16 and 19 both repeat attribute 1.
        int position;
        const char* text;
    } plain[] = {
        {0, 4, "20240102"}, {1, 5, "0"},  {2, 9, "2330"},      {3, 8, "1"},     {4, 6, "1"},   {5, 12, "0"},
        {6, 11, "61.5"},    {7, 10, "5000"}, {8, 13, "X0001"}, {9, 16, "1000"}, {12, 3, "20240102"},
        {13, 3, "090102"},  {15, 21, "許可已刪除"}, {16, 1, "O1"}, {17, 25, "W"}, {19, 1, "O1"}, {20, 17, "61.0"},
    };
    // Each of the 25 attributes is left out once. The positions count from 1, so the name is at
    // index missing - 1.
    for (int missing = 1; missing <= 25; ++missing)
    {
        const std::string name = row[size_t(missing - 1)].first;
        SCOPED_TRACE(testing::Message() << missing << " " << name);
        // The Row without it, then a complete one: the next Row is read as usual.
        const CResultRecords result =
            Dispatch(kQueryOrder, ReplyXml(RowXml(Without(row, name)) + RowXml(QueryOrderRow())));
        ASSERT_EQ(2u, result.Count());
        EXPECT_EQ(kFullRecord, result.Record(1));
        // Starts with 21 empty texts; the plain fields are filled by the loop and fields 10, 11,
        // 14 and 18 by the rules after it.
        TSRecordTexts expected(21);
        // A field was read if its attribute stands before the missing one. With attribute 11
        // missing, field 7 from position 10 has its text and field 6 from position 11 is empty.
        for (const auto& p : plain)
            expected[size_t(p.field)] = missing > p.position ? p.text : "";
        // Qoriginal (10) minus Qnext (15).
        expected[10] = missing <= 10 ? "0" : missing <= 15 ? "5000" : "3000";
        // CanCancel (23) "Y" and CanModify (24) "y".
        expected[11] = missing <= 23 ? "0" : missing == 24 ? "1" : "3";
        // State (20) "99".
        expected[14] = missing <= 20 ? "0" : "1";
        // Code (19) and CodeMsg (22).
        expected[18] = missing <= 19 ? " " : missing <= 22 ? "C1 " : "C1 M";
        // With attribute 16 missing, for example, Qnext was read, so field 10 is 5000 minus 2000,
        // or 3000. Field 9 is empty, fields 11 and 14 are 0 because their attributes come later,
        // and field 18 is just its separating blank.
        EXPECT_EQ(expected, result.Record(0));
    }
}

TEST_F(TSQueryOrderReplyTest, DerivedFields)
{
    const struct
    {
        // The attributes changed in an otherwise full row. CreateTime is split at its first blank,
        // so a second blank stays at the front of field 13. BS has to match exactly: b or B with a
        // blank after it gives an empty field.
        std::vector<std::pair<const char*, const char*>> attrs;
        // Field 11 adds 1 for CanCancel and 2 for CanModify, so Y with Y gives 3. A single y or Y
        // counts, the word Yes does not.
        size_t field;
        // Numbers are read from the front, after blanks, up to the first character that does not
        // fit, and a text without one counts as 0. So ' +10 lots' minus -4 gives 14 and abc minus
        // 7 gives -7, while field 7 still shows abc as it came. State 90 gives 0 and 91 gives 1.
        const char* text;
    } cases[] = {
        {{{"CreateTime", "20240102 090102"}}, 12, "20240102"},
        {{{"CreateTime", "20240102 090102"}}, 13, "090102"},
        {{{"CreateTime", "20240102  090102"}}, 12, "20240102"},
        {{{"CreateTime", "20240102  090102"}}, 13, " 090102"},
        {{{"CreateTime", "20240102"}}, 12, "20240102"},
        {{{"CreateTime", "20240102"}}, 13, ""},
        {{{"CreateTime", ""}}, 12, ""},
        {{{"State", "90"}}, 14, "0"},
        {{{"State", "91"}}, 14, "1"},
        {{{"State", "99"}}, 14, "1"},
        {{{"State", ""}}, 14, "0"},
        {{{"State", " 95x"}}, 14, "1"},
        {{{"State", "x95"}}, 14, "0"},
        {{{"Qoriginal", "10"}, {"Qnext", "4"}}, 10, "6"},
        {{{"Qoriginal", "10"}, {"Qnext", "12"}}, 10, "-2"},
        {{{"Qoriginal", " +10 lots"}, {"Qnext", "-4"}}, 10, "14"},
        {{{"Qoriginal", "abc"}, {"Qnext", "7"}}, 10, "-7"},
        {{{"Qoriginal", "abc"}, {"Qnext", "7"}}, 7, "abc"},
        {{{"CanCancel", "y"}, {"CanModify", "N"}}, 11, "1"},
        {{{"CanCancel", "Y"}, {"CanModify", "Y"}}, 11, "3"},
        {{{"CanCancel", ""}, {"CanModify", "y"}}, 11, "2"},
        {{{"CanCancel", "Yes"}, {"CanModify", "n"}}, 11, "0"},
        {{{"BS", "b"}}, 3, ""},
        {{{"BS", "S"}}, 3, "2"},
        {{{"BS", "B "}}, 3, ""},
        {{{"Code", ""}, {"CodeMsg", ""}}, 18, " "},
        {{{"Code", ""}, {"CodeMsg", "msg"}}, 18, " msg"},
        {{{"Price", " 61.50 "}}, 6, " 61.50 "},
    };
    for (const auto& c : cases)
    {
        TSRowAttrs row = QueryOrderRow();
        std::string what;
        for (const auto& a : c.attrs)
        {
            // Changes add up, so a case can set both attributes of a derived field before the row
            // is sent.
            row = With(row, a.first, a.second);
            what += std::string(a.first) + "='" + a.second + "' ";
        }
        SCOPED_TRACE(what + "F" + std::to_string(c.field));
        const CResultRecords result = Dispatch(kQueryOrder, ReplyXml(RowXml(row)));
        ASSERT_EQ(1u, result.Count());
        const TSRecordTexts record = result.Record(0);
        // The size is checked first because the field indexes below, up to 19, would otherwise
        // reach past a short record.
        ASSERT_EQ(21u, record.size());
        EXPECT_EQ(c.text, record[c.field]);
        // The OID twice, always the same text.
        EXPECT_EQ(record[16], record[19]);
    }
}

TEST_F(TSQueryOrderReplyTest, RecordsKeepTheRowOrder)
{
    // The ids are neither ascending nor descending, so a sorted or reversed result would fail.
    std::string rows;
    for (const char* oid : {"O3", "O1", "O2"})
        rows += RowXml(With(QueryOrderRow(), "OID", oid));
    const CResultRecords result = Dispatch(kQueryOrder, ReplyXml(rows));
    ASSERT_EQ(3u, result.Count());
    EXPECT_EQ("O3", result.Record(0)[16]);
    EXPECT_EQ("O1", result.Record(1)[16]);
    EXPECT_EQ("O2", result.Record(2)[19]);
}

namespace
{
}

TEST(TSQueryOrderRequestTest, TheOrderQueryThroughThePlugin)
{
    CBrokerPeer peer;
    // Comes after the peer so that it is destroyed first, while the peer still exists.
    CTSHost host;
    ASSERT_TRUE(peer.Start());
    ASSERT_TRUE(host.Load());
    // The addresses come from the started peer, so this has to follow Start.
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));
    // The second row differs in five attributes, which change six fields: OID fills 16 and 19, BS
    // gives 2 in field 3, State 30 gives 0 in field 14, StateMsg fills 15 and CanModify N lowers
    // field 11 from 3 to 1.
    TSRowAttrs second = QueryOrderRow();
    second = With(second, "OID", "O2");
    second = With(second, "BS", "S");
    second = With(second, "State", "30");
    second = With(second, "StateMsg", "委託成功");
    second = With(second, "CanModify", "N");
    // The reply has a server time of its own, so the time checked below can be traced to this
    // body.
    ASSERT_TRUE(peer.QueueBody("eQueryOrder",
                               ReplyXml(RowXml(QueryOrderRow()) + RowXml(second), "2024/01/02 09:30:00")));
    CTSRecordSet query{{"0"}};
    std::string document;
    EXPECT_EQ(1, host.Request(2, 4, kUser, kSign, query.Get(), document));

    BrokerPeerRecord posted;
    ASSERT_TRUE(peer.FindRequest("eQueryOrder", posted));
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    // The record's 0 goes out unchanged as p0, unlike the 4 in the proxy test, which is posted as
    // x.
    EXPECT_EQ("0", posted.Value("p0"));

    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 09:30:00", result.ServerTime());
    // Asserted before the records are taken by index.
    ASSERT_EQ(2u, result.Count());
    EXPECT_EQ(kFullRecord, result.Record(0));
    const TSRecordTexts expected = {
        "20240102", "0", "2330", "2", "1", "0", "61.5", "5000", "X0001", "1000", "3000",
        "1", "20240102", "090102", "0", "委託成功", "O2", "W", "C1 ", "O2", "61.0",
    };
    EXPECT_EQ(expected, result.Record(1));
    // The Big5 texts byte for byte in the document itself.
    EXPECT_NE(std::string::npos, document.find("<F15>\xB3\x5C\xA5\x69\xA4\x77\xA7\x52\xB0\xA3</F15>")) << document;
    host.Plugin()->Close();
}
