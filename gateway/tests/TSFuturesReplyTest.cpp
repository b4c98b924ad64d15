// The futures and options replies of market 4 through the plug-in against the broker peer: each
// page's queued reply read into the host's records (order entry, order queries, fills, equity,
// positions, statement, withdrawals), the product-type filter, the broker's refusals and the
// character-data payloads.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSPeerHostTest.h"
#include "TSRecords.h"

namespace
{
// One record as its field texts in order. Expected records are compared whole, so a blank or
// shifted field fails a test just as a wrong value does.
typedef std::vector<std::string> R;

// Records whose forms the pages accept, by function; the query pages' product type given.
std::vector<R> FutRecordsOf(int function, const std::string& productType = "")
{
    // The number of fields matters as much as their values: a page whose size check fails sends a
    // body without its p pairs. When a page's record gains or loses a field, its case here has to
    // follow.
    switch (function)
    {
    case 1:
        // Eleven fields, the last two being the second leg, left empty here for an order of one
        // leg.
        return {R{"a", "b", "TXF", "1", "e", "17000", "g", "h", "0", "", ""}};
    case 2:
        return {R{"a", "b", "c", "1", "1"}};
    case 3:
    case 4:
    case 5:
        // The product type goes last in the query records because the last value is also kept as
        // the pass-through text, and the reply's rows are filtered by it. The cases that do not
        // name productType ignore the argument.
        return {R{productType}};
    case 6:
    case 7:
        return {R{"20240101", "20240131", productType}};
    case 8:
        return {R{"A", productType}};
    case 9:
        return {R{"TWD"}};
    case 10:
        return {R{"20240101", "20240131"}};
    case 11:
        return {R{"a", "b", "c", "d", "1", "f", "1", "h", "i", "0", "", ""}};
    case 12:
    case 15:
        return {R{"a", "b", "c", "d", "e"}};
    case 13:
        return {R{"20240101", "20240131"}};
    case 14:
        return {R{"a", "b", "1", "1"}};
    case 16:
        return {R{"a", "1000", "c"}};
    case 17:
        return {R{"a", "b", "c", "d"}};
    }
    // A function outside 1 to 17 gives no record at all, which differs from one record without
    // fields.
    return {};
}

// Gives the page on which a reply must be queued for the function. The table is indexed by
// function - 1, so its order is the function numbering: 12 gives kPages[11], efMultiCancelOrder. A
// number outside 1 to 17 gives an empty text instead of reading past the table.
const char* FutPageOf(int function)
{
    static const char* const kPages[] = {
        "efOrder",         "efModifyOrder",  "efQueryPreOrder",  "efQueryOrder",       "efMatch",
        "efQueryHisOrder", "efHisMatch",     "efPosition",       "efEquity",           "efQueryWithdraw",
        "efMultiOrder",    "efMultiCancelOrder", "efTrans",      "efModifyPreOrder",   "efMultiCancelPreOrder",
        "efWithdraw",      "efWithdrawCancel"};
    return function >= 1 && function <= 17 ? kPages[function - 1] : "";
}

// The common attributes of an order-query Row, then the page's own.
TSRowAttrs FutQueryCommon()
{
    // Several values are translated on their way to the host: BS B becomes 1 and S becomes 2, Cond
    // F becomes 1, and CreatTime is split at its space into a date and a time field. The two legs
    // have opposite sides, so a mix-up of BS and BS2 shows.
    return {{"TDate", "20240105"},  {"OID", "O1"},        {"OrderNo", "N1"},   {"ProductType", "1"},
            {"CommID", "TXO"},      {"BS", "B"},          {"CommID2", "TXO2"}, {"BS2", "S"},
            {"PriceType", "L"},     {"Price", "120"},     {"CreatTime", "20240105 084500"},
            {"Cond", "F"},          {"Offset", "0"}};
}

// The three quantities differ so that each computed field can be told apart: 10 - 4 = 6 taken off
// the order and 4 - 3 = 1 still working. State 91 gives the 1 in field 17; with State 90 that
// field is empty, although CanCancel stays y.
TSRowAttrs FutQueryOrderRow()
{
    TSRowAttrs row = FutQueryCommon();
    const TSRowAttrs own = {{"Qoriginal", "10"}, {"Qcurrent", "4"},   {"Qmatched", "3"},  {"MatchPrice", "119"},
                            {"ConfirmTime", "084501"}, {"Code", "0"}, {"State", "91"},   {"CodeMsg", "ok"},
                            {"StateMsg", "失敗"},  {"CanCancel", "y"}, {"CanModify", "N"}, {"Source", "W"},
                            {"OrgID", "G1"}};
    row.insert(row.end(), own.begin(), own.end());
    return row;
}

// Qcurrent is 8 here and not 4, because the historical record shows the current quantity in field
// 6, where the day's order shows Qoriginal. Equal values would hide a mix-up of the two.
TSRowAttrs FutHisOrderRow()
{
    TSRowAttrs row = FutQueryCommon();
    const TSRowAttrs own = {{"Qoriginal", "10"}, {"Qcurrent", "8"},  {"Qmatched", "4"}, {"MatchPrice", "119"},
                            {"ConfirmTime", "084501"}, {"Code", "0"}, {"State", "90"}, {"CodeMsg", "ok"},
                            {"StateMsg", "成功"}, {"Source", "W"}};
    row.insert(row.end(), own.begin(), own.end());
    return row;
}

// A reserved order has a single Qty and no matched quantity. CanCancel and CanModify, both Y, come
// out together as the 3 in field 13 of the record.
TSRowAttrs FutPreOrderRow()
{
    TSRowAttrs row = FutQueryCommon();
    const TSRowAttrs own = {{"Qty", "2"},         {"Code", "0"},       {"State", "10"},    {"CodeMsg", "ok"},
                            {"StateMsg", "預約"}, {"CanCancel", "Y"}, {"CanModify", "Y"}, {"Source", "W"}};
    row.insert(row.end(), own.begin(), own.end());
    return row;
}

// The Row carries more than the record shows: OID, CreatTime and Source do not appear in the
// eighteen fields, and the time given is MatchTime. The first leg is a sale and the second a
// purchase, so the sides read 2 and 1.
TSRowAttrs FutFillRow()
{
    return {{"TDate", "20240105"},  {"OID", "O1"},       {"OrderNo", "N1"},    {"ProductType", "0"},
            {"CommID", "TXF"},      {"BS", "S"},         {"PriceMatch", "17000"}, {"QtyMatch", "2"},
            {"CommID2", "TXF2"},    {"BS2", "B"},        {"PriceMatch2", "16990"}, {"QtyMatch2", "1"},
            {"CreatTime", "20240105 084500"}, {"MatchTime", "084510"}, {"Fee", "40"}, {"Tax", "8"},
            {"Source", "W"}};
}

// Attribute order matters to the reader and not to this list: when CommID2 is missing, the fields
// from the second leg on stay blank, while the three before it are kept.
TSRowAttrs FutPositionRow()
{
    return {{"ProductType", "0"}, {"CommID", "TXF"},   {"BS", "S"},          {"CommID2", "TXF2"},
            {"BS2", "B"},         {"Qty", "3"},        {"AvgPrice", "17000.5"}, {"Gain", "-200"},
            {"RefPrice", "16990"}, {"TDate", "20240105"}};
}

// Each test scripts the peer's answer through Request and then checks the flag, the loaded records
// and, where the form of the text matters, the raw document.
class TSFuturesReplyTest : public CTSPeerHostTest
{
protected:
    // Queues the reply on the function's page and requests with its records; the flag.
    int Request(int function, const std::string& reply, CResultRecords& result, std::string& document,
                const std::string& productType = "")
    {
        // The reply has to be queued before the request goes out, and under the page that the
        // function posts to; otherwise the request would not be answered with it.
        EXPECT_TRUE(m_peer.QueueBody(FutPageOf(function), reply));
        const CTSRecordSet list(FutRecordsOf(function, productType));
        const int flag = m_host.Request(4, function, kUser, kSign, list.Get(), document);
        // EXPECT is used because a gtest ASSERT cannot return from a function that yields a value.
        // The flag is therefore returned even if the document did not load, and the document is
        // printed with the failure.
        EXPECT_TRUE(result.Load(document)) << document;
        return flag;
    }
};
}

TEST_F(TSFuturesReplyTest, OrderEntryPagesGiveTheirRecordsWithoutTheServerTime)
{
    // Type decides the first field. A single order gives 1 for Type 1 and 2 for 0 or empty, while
    // a multi-order gives 1, 2 or a blank for anything else. Without OID the reading stops: TDate
    // is kept, but OrderNo and OID are blank and the first field is 2 even though Type says 1.
    const TSRowAttrs newOrder = {{"TDate", "20240105"}, {"OID", "O1"}, {"OrderNo", "N1"}, {"Type", "1"}};
    // The value of ODID never reaches the records, yet it must be present: it is read between OID
    // and OrderNo, so without it the order number comes out blank while the OID is kept.
    const TSRowAttrs change = {{"TDate", "20240105"}, {"OID", "O2"}, {"ODID", "D2"}, {"OrderNo", "N2"}};
    const struct
    {
        const char* what;
        int function;
        std::string rows;
        std::vector<R> records;
    } cases[] = {
        {"order of Type 1", 1, RowXml(newOrder), {R{"1", "N1", "20240105", "O1"}}},
        {"order of Type 0", 1, RowXml(With(newOrder, "Type", "0")), {R{"2", "N1", "20240105", "O1"}}},
        {"order of empty Type", 1, RowXml(With(newOrder, "Type", "")), {R{"2", "N1", "20240105", "O1"}}},
        {"order without OID", 1, RowXml(Without(newOrder, "OID")), {R{"2", "", "20240105", ""}}},
        {"modify", 2, RowXml(change), {R{"2", "N2", "20240105", "O2"}}},
        {"modify without ODID", 2, RowXml(Without(change, "ODID")), {R{"2", "", "20240105", "O2"}}},
        {"modify pre-order", 14, RowXml(change), {R{"1", "N2", "20240105", "O2"}}},
        {"multi-order", 11,
         RowXml(newOrder) + RowXml(With(newOrder, "Type", "0")) + RowXml(With(newOrder, "Type", "")) +
             RowXml(With(newOrder, "Type", "7")) + "<Row ErrCode='E1' ErrMsg='保證金不足'/>",
         {R{"0", "", "", "1", "N1", "20240105", "O1"}, R{"0", "", "", "2", "N1", "20240105", "O1"},
          R{"0", "", "", "", "N1", "20240105", "O1"}, R{"0", "", "", "", "N1", "20240105", "O1"},
          R{"8200", "E1", "保證金不足", "", "", "", ""}}},
        {"multi-cancel, the first Row refused", 12,
         "<Row ErrCode='C01' ErrMsg='查無此委託'/>" + RowXml(change) + RowXml(With(change, "OID", "O3")),
         {R{"8200", "C01", "查無此委託", "2", "", "", ""}, R{"0", "", "", "2", "N2", "20240105", "O2"},
          R{"0", "", "", "2", "N2", "20240105", "O3"}}},
        {"multi-cancel pre-orders", 15, RowXml(change) + "<Row ErrMsg='x'/>",
         {R{"0", "", "", "1", "N2", "20240105", "O2"}, R{"8200", "", "x", "1", "", "", ""}}},
        {"order answering no Row", 1, "", {}},
        {"multi-order answering no Row", 11, "", {}},
    };
    // The flag is 1 in each case, including a reply without a Row and a group whose first Row is
    // refused. In the group pages a refusal is a record of its own, with 8200, the code and the
    // message. The reply carries a server time, which these pages do not pass on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CResultRecords result;
        std::string document;
        EXPECT_EQ(1, Request(c.function, ReplyXml(c.rows, "2024/01/05 10:00:00"), result, document));
        EXPECT_EQ(0, result.Code()) << document;
        EXPECT_EQ("", result.ServerTime());
        EXPECT_EQ(c.records, result.Records()) << document;
    }
    // Confirms that the peer accepted the forms and that the answers came from the queue, so the
    // records above were read from the replies scripted here and not from the peer's own account.
    for (const auto& request : m_peer.Requests())
    {
        EXPECT_TRUE(request.FormOk()) << request.Page() << ": " << request.Get("form_error");
        EXPECT_EQ("queued", request.Get("answer"));
    }
}

TEST_F(TSFuturesReplyTest, TheBrokersRefusalOfASingleRequestIsNoSuccess)
{
    // One Row that satisfies all five pages: Type for the order, ODID for the changes, Code and
    // Amount for the withdrawals. It is sent after the refused Row, so success would be possible
    // if the first Row did not decide.
    const TSRowAttrs good = {{"TDate", "20240105"}, {"OID", "O1"}, {"ODID", "D1"}, {"OrderNo", "N1"},
                             {"Type", "1"},         {"Code", "0"}, {"Amount", "1"}};
    // These functions carry a single request, so a refusal in the first Row fails the whole call:
    // flag 0, code 8200 and no record, not even for the good Row behind it.
    for (int function : {1, 2, 14, 16, 17})
    {
        SCOPED_TRACE(FutPageOf(function));
        // The second form has an empty ErrCode and just a message. It must still count as a
        // refusal, with the empty code handed on as it is.
        for (const std::string& refused : {std::string("<Row ErrCode='R01' ErrMsg='價格超過漲停'/>"),
                                           std::string("<Row ErrCode='' ErrMsg='價格超過漲停'/>")})
        {
            CResultRecords result;
            std::string document;
            EXPECT_EQ(0, Request(function, ReplyXml(refused + RowXml(good)), result, document));
            EXPECT_EQ(8200, result.Code()) << document;
            EXPECT_EQ(0u, result.Count());
            CResultDoc doc;
            ASSERT_TRUE(doc.Load(document));
            EXPECT_EQ(refused.find("R01") != std::string::npos ? "R01" : "", doc.Text("/Result/Error/ErrCode"));
            EXPECT_EQ("價格超過漲停", doc.Text("/Result/Error/Desc"));
        }
    }
}

TEST_F(TSFuturesReplyTest, APageErrorGives8200AndNoRecordOnEveryPage)
{
    for (int function = 1; function <= 17; ++function)
    {
        SCOPED_TRACE(FutPageOf(function));
        // The reply holds an Error and a Row together. The Row has both an attribute and text, so
        // it offers something to the pages that read attributes and to those that read text, and
        // still no record may come out.
        const std::string reply = "<Result ServerTime='2024/01/05 10:00:00'><Error Code='E100' Msg='帳號錯誤'/>"
                                  "<Data><Row TDate='1'>text</Row></Data></Result>";
        CResultRecords result;
        std::string document;
        EXPECT_EQ(0, Request(function, reply, result, document));
        EXPECT_EQ(8200, result.Code());
        EXPECT_EQ(0u, result.Count());
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ("E100", doc.Text("/Result/Error/ErrCode"));
        EXPECT_EQ("帳號錯誤", doc.Text("/Result/Error/Desc"));
    }
}

TEST_F(TSFuturesReplyTest, AnUnreadableReplyIsATransportFailure)
{
    // One page each of order entry, order query, equity text and statement. The closing tag is cut
    // short, so the reply cannot be parsed; that gives 8100, kept apart from the 8200 of a
    // broker's refusal.
    for (int function : {1, 4, 9, 13})
    {
        SCOPED_TRACE(FutPageOf(function));
        CResultRecords result;
        std::string document;
        EXPECT_EQ(0, Request(function, "<html>busy</html", result, document));
        EXPECT_EQ(8100, result.Code()) << document;
        EXPECT_EQ(0u, result.Count());
    }
}

TEST_F(TSFuturesReplyTest, TheDaysOrdersAreFilteredAndComputed)
{
    // Three rows: one of product type 0 and two of type 1, the last with a CreatTime that has no
    // space to split at.
    const std::string rows = RowXml(With(FutQueryOrderRow(), "ProductType", "0")) + RowXml(FutQueryOrderRow()) +
                             RowXml(With(With(FutQueryOrderRow(), "OID", "O2"), "CreatTime", "20240105"));
    CResultRecords result;
    std::string document;
    EXPECT_EQ(1, Request(4, ReplyXml(rows), result, document, "1"));
    BrokerPeerRecord request;
    ASSERT_TRUE(m_peer.FindRequest("efQueryOrder", request));
    EXPECT_EQ("u0=U1&p0=1", request.Body());
    ASSERT_EQ(2u, result.Count()) << document;
    // Worked through: ordered 10, current 4 and matched 3 give 3 filled, 10 - 4 = 6 taken off and
    // 4 - 3 = 1 working in fields 12 to 14. The OID appears twice, in fields 19 and 21.
    EXPECT_EQ((R{"20240105", "1", "TXO", "1", "L", "120", "10", "0", "1", "TXO2", "2", "N1", "3", "6", "1",
                 "20240105", "084500", "1", "失敗", "O1", "W", "O1"}),
              result.Record(0));
    // Without a space in CreatTime the whole text lands in both the date and the time field.
    const R second = result.Record(1);
    ASSERT_EQ(22u, second.size());
    EXPECT_EQ("20240105", second[15]);
    EXPECT_EQ("20240105", second[16]);
    EXPECT_EQ("O2", second[19]);
    EXPECT_EQ("O2", second[21]);
    EXPECT_EQ("", result.ServerTime());

    // Each product type its own; an empty or another text every row.
    const struct
    {
        const char* type;
        size_t count;
    } filters[] = {{"0", 1}, {"2", 0}, {"", 3}, {"3", 3}, {"12", 0}};
    // The counts refer to the same three rows. Type 2 is filtered on and matches none, 3 leaves
    // all of them, and 12 leaves none. The flag is not checked here, just the count.
    for (const auto& f : filters)
    {
        SCOPED_TRACE(f.type);
        CResultRecords filtered;
        Request(4, ReplyXml(rows), filtered, document, f.type);
        EXPECT_EQ(f.count, filtered.Count());
    }
}

TEST_F(TSFuturesReplyTest, OrderQueryRowsOfEachPage)
{
    // The pages differ in layout: 19 fields for historical orders, 20 for reserved ones and 22 for
    // the day's. Reserved orders give the time before the date, the others the date first. Without
    // Qcurrent the day's row counts it and the matched quantity as 0, so 10 - 0 = 10 and 0 - 0 =
    // 0, and the later attributes stay blank.
    const struct
    {
        const char* what;
        int function;
        std::string rows;
        R record;
    } cases[] = {
        {"historical order", 6, RowXml(FutHisOrderRow()),
         R{"20240105", "1", "TXO", "1", "L", "120", "8", "0", "1", "TXO2", "2", "N1", "4", "6", "W", "20240105",
           "084500", "", "成功"}},
        {"reserved order", 3, RowXml(FutPreOrderRow()),
         R{"20240105", "1", "TXO", "1", "L", "120", "2", "0", "1", "TXO2", "2", "O1", "N1", "3", "084500",
           "20240105", "", "預約", "O1", "W"}},
        {"day's order without Qcurrent", 4, RowXml(Without(FutQueryOrderRow(), "Qcurrent")),
         R{"20240105", "1", "TXO", "1", "L", "120", "10", "0", "1", "TXO2", "2", "N1", "", "10", "0", "20240105",
           "084500", "", "", "O1", "", "O1"}},
        {"day's order refused", 4, "<Row ErrCode='E1' ErrMsg='x'/>",
         R{"", "", "", "", "", "", "", "", "", "", "", "", "", "0", "0", "", "", "", "", "", "", ""}},
        {"reserved order refused", 3, "<Row ErrMsg='x'/>",
         R{"", "", "", "", "", "", "", "", "", "", "", "", "", "0", "", "", "", "", "", ""}},
        {"day's order, lower-case condition", 4, RowXml(With(With(FutQueryOrderRow(), "Cond", "f"), "State", "90")),
         R{"20240105", "1", "TXO", "1", "L", "120", "10", "0", "", "TXO2", "2", "N1", "3", "6", "1", "20240105",
           "084500", "", "失敗", "O1", "W", "O1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CResultRecords result;
        std::string document;
        // No product type is given, so nothing is filtered out. The refused rows depend on this,
        // as they have no ProductType; they come back as blank records whose computed fields read
        // 0, and the request itself still succeeds.
        Request(c.function, ReplyXml(c.rows), result, document);
        EXPECT_EQ(0, result.Code());
        ASSERT_EQ(1u, result.Count()) << document;
        EXPECT_EQ(c.record, result.Record(0));
    }
}

TEST_F(TSFuturesReplyTest, FillsOfTheAskedProductType)
{
    // Of the four rows, the second is of another type and the last is a refusal without any type,
    // so asking for 0 leaves the first and third. These two give equal records, since Source is
    // not among the fields.
    const std::string rows = RowXml(FutFillRow()) + RowXml(With(FutFillRow(), "ProductType", "1")) +
                             RowXml(Without(FutFillRow(), "Source")) + "<Row ErrCode='E' ErrMsg='x'/>";
    for (int function : {5, 7})
    {
        SCOPED_TRACE(FutPageOf(function));
        CResultRecords result;
        std::string document;
        Request(function, ReplyXml(rows), result, document, "0");
        ASSERT_EQ(2u, result.Count()) << document;
        const R full{"20240105", "0", "TXF", "2", "", "17000", "2", "", "", "TXF2", "1", "16990", "1", "N1", "084510",
                     "", "40", "8"};
        EXPECT_EQ(full, result.Record(0));
        EXPECT_EQ(full, result.Record(1));
        EXPECT_EQ("", result.ServerTime());

        // With an empty product type the refused Row is kept too, as eighteen blank fields in its
        // own place.
        CResultRecords every;
        Request(function, ReplyXml(rows), every, document, "");
        ASSERT_EQ(4u, every.Count());
        EXPECT_EQ("1", every.Record(1)[1]);
        EXPECT_EQ(R(18, ""), every.Record(3));
    }
}

TEST_F(TSFuturesReplyTest, EquityRowsArePassedOnWholeAsCharacterData)
{
    // Covers text split over a child element (ab and c join to abc), a refused Row whose text is
    // dropped, an empty Row, and a text containing the CDATA end mark. That mark is spread over
    // two sections, a]] and then >b, which join again to a]]>b.
    const std::string rows = "<Row>ab<x>c</x></Row><Row ErrMsg='x'>lost</Row><Row><![CDATA[a]]]]><![CDATA[>b <c> & d]]></Row>"
                             "<Row/>";
    CResultRecords result;
    std::string document;
    EXPECT_EQ(1, Request(9, ReplyXml(rows), result, document));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ((std::vector<R>{R{"abc"}, R{""}, R{"a]]>b <c> & d"}, R{""}}), result.Records()) << document;
    // Looks at the raw document because the loaded record reads the same whether the text was sent
    // as character data or escaped.
    EXPECT_NE(std::string::npos, document.find("<F0><![CDATA[abc]]></F0>")) << document;
    EXPECT_EQ("", result.ServerTime());
}

TEST_F(TSFuturesReplyTest, PositionsInTheRepliesOrder)
{
    // Sets a missing attribute against an empty one. Without CommID2 the rest of the record is
    // blank; with CommID2 empty the reading goes on to the quantity and prices. The lower-case b
    // is not taken as a side and gives a blank.
    const std::string rows = RowXml(FutPositionRow()) + RowXml(Without(FutPositionRow(), "CommID2")) +
                             RowXml(With(With(FutPositionRow(), "CommID2", ""), "BS2", "b"));
    CResultRecords result;
    std::string document;
    Request(8, ReplyXml(rows), result, document, "0");
    ASSERT_EQ(3u, result.Count()) << document;
    EXPECT_EQ((R{"0", "TXF", "2", "TXF2", "1", "3", "17000.5", "-200", "16990", "20240105"}), result.Record(0));
    EXPECT_EQ((R{"0", "TXF", "2", "", "", "", "", "", "", ""}), result.Record(1));
    EXPECT_EQ((R{"0", "TXF", "2", "", "", "3", "17000.5", "-200", "16990", "20240105"}), result.Record(2));
    EXPECT_EQ("", result.ServerTime());
}

TEST_F(TSFuturesReplyTest, StatementAndWithdrawals)
{
    // The statement: every Row's text as character data, with the server time.
    CResultRecords trans;
    std::string document;
    // The escaped ]]> must survive being written out again as character data. A Row with just an
    // ErrCode is refused as well: its text is lost, but it keeps its place as an empty record.
    EXPECT_EQ(1, Request(13, ReplyXml("<Row>line 1 ]]&gt; &amp; more</Row><Row ErrCode='E'>x</Row><Row>line 2</Row>",
                                      "2024/01/05 15:00:00"),
                         trans, document));
    EXPECT_EQ((std::vector<R>{R{"line 1 ]]> & more"}, R{""}, R{"line 2"}}), trans.Records()) << document;
    EXPECT_EQ("2024/01/05 15:00:00", trans.ServerTime());

    // The withdrawal query: eleven fields, the server time; a Row without Status stops there.
    const TSRowAttrs query = {{"AID", "A1"},       {"FuncID", "F"},         {"OID", "W1"},    {"TDate", "20240105"},
                              {"TTime", "100000"}, {"WD", "1"},             {"Amount", "5000"}, {"Status", "2"},
                              {"CodeMsg", "ok"},   {"ConfirmDate", "20240105"}, {"ConfirmTime", "100500"},
                              {"Action", "C"},     {"Source", "W"}};
    CResultRecords withdrawals;
    // Four rows: a full one; one without Status, which keeps the six fields before it; one without
    // Source, which changes nothing; and one without AID, which is blank throughout because AID is
    // read first, although its value is not in the record.
    Request(10, ReplyXml(RowXml(query) + RowXml(Without(query, "Status")) + RowXml(Without(query, "Source")) +
                             RowXml(Without(query, "AID")),
                         "2024/01/05 15:00:01"),
            withdrawals, document);
    EXPECT_EQ((std::vector<R>{R{"F", "W1", "20240105", "100000", "1", "5000", "2", "ok", "20240105", "100500", "C"},
                              R{"F", "W1", "20240105", "100000", "1", "5000", "", "", "", "", ""},
                              R{"F", "W1", "20240105", "100000", "1", "5000", "2", "ok", "20240105", "100500", "C"},
                              R(11, "")}),
              withdrawals.Records())
        << document;
    EXPECT_EQ("2024/01/05 15:00:01", withdrawals.ServerTime());

    // A withdrawal and its cancellation answer alike, without the server time.
    const TSRowAttrs done = {{"Code", "0"}, {"OID", "W2"}, {"Amount", "3000"}};
    for (int function : {16, 17})
    {
        SCOPED_TRACE(FutPageOf(function));
        CResultRecords result;
        // The second Row lacks Amount and loses just that field. It carries no error, so it is
        // still a record and the flag stays 1.
        EXPECT_EQ(1, Request(function, ReplyXml(RowXml(done) + RowXml(Without(done, "Amount"))), result, document));
        EXPECT_EQ((std::vector<R>{R{"0", "W2", "3000"}, R{"0", "W2", ""}}), result.Records()) << document;
        EXPECT_EQ("", result.ServerTime());
    }
}
