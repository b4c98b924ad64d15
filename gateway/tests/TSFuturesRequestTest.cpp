// The futures and options pages of market 4 through the plug-in against the broker peer: the
// forms each page posts (user form, value forms, second leg, equality flag, repeated groups,
// size checks) and the product type a query hands on to its reply.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSPeerHostTest.h"
#include "TSRecords.h"

namespace
{
// Sends market 4's functions through the plug-in and compares what reaches the broker peer, or
// what comes back, with tables written out by hand. Post makes one request and returns the peer's
// newest record; PairsOf turns its form into an ordered list, so a key missing, added or out of
// place fails the comparison. The expected lists are joined from a user form, the page's own p
// fields and, on some pages, a signature form. The last test queues reply rows at the peer first
// and counts those that pass the product type filter.
typedef std::vector<std::string> R;
typedef std::vector<std::pair<std::string, std::string>> Pairs;

// The user values do not go out in their own order: u1 carries U4, u3 carries U2, and U0 is left
// out. kAlternate sends U0 as u1 and has no u3, so a page given the wrong form fails on u1.
const Pairs kFull{{"u0", "U1"}, {"u1", "U4"}, {"u2", "U3"}, {"u3", "U2"}};
const Pairs kAlternate{{"u0", "U1"}, {"u1", "U0"}, {"u2", "U3"}};
const Pairs kSingle{{"u0", "U1"}};
const Pairs kSignature{{"ca0", "S2"}, {"ca1", "S0"}, {"ca2", "S1"}, {"ca3", "S3"}};

Pairs Join(std::initializer_list<Pairs> parts)
{
    Pairs all;
    for (const Pairs& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class TSFuturesRequestTest : public CTSPeerHostTest
{
protected:
    // Requests market 4's function with the records (the peer's record emptied first, its queue
    // kept); the page's one recorded request.
    BrokerPeerRecord Post(int function, const std::vector<R>& records, std::string* document = nullptr)
    {
        const CTSRecordSet list(records);
        std::string out;
        m_host.Request(4, function, kUser, kSign, list.Get(), out);
        if (document != nullptr)
            *document = out;
        const auto requests = m_peer.Requests();
        // The peer's list grows through the test, so each call must add exactly one. An EXPECT,
        // because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(m_nSeen + 1, requests.size());
        // Taken from the peer and not counted up by one, so a lost or doubled request fails its
        // own call and not the later ones.
        m_nSeen = requests.size();
        // The failed check above does not stop the function, and back() on an empty vector is
        // undefined.
        return requests.empty() ? BrokerPeerRecord() : requests.back();
    }

    // The form's pairs in order, raw values.
    static Pairs PairsOf(const BrokerPeerRecord& request)
    {
        Pairs pairs;
        for (const std::string& key : request.Keys())
            pairs.emplace_back(key, request.Raw(key));
        return pairs;
    }

    size_t m_nSeen = 0;
};
}

TEST_F(TSFuturesRequestTest, EveryPageOfMarket4PostsItsForm)
{
    const struct
    {
        // efOrder sends its second leg only when the leg's side is given: TXO with 1 adds p9 and
        // p10, TXO with an empty side adds neither. efMultiOrder keeps the places, so an empty leg
        // ends its text in two bars.
        int function;
        const char* page;
        // On the two modify pages p0 tells whether the record's last two fields are equal as
        // numbers: 5 and 05 give 1, 3 and 01 give 0. The number itself goes out without a leading
        // zero, 01 as 1.
        std::vector<R> records;
        // A repeated group of the wrong size is left out but still counted and numbered: of
        // efMultiCancelPreOrder's three records the second has one field, so p0 is 3 and p1 and p3
        // are sent without a p2.
        Pairs form;
    } cases[] = {
        {1, "efOrder", {R{"a", "b", "c", "1", "e", "9800", "g", "h", "2", "TXO", "1"}},
         Join({kFull,
               {{"p0", "a"}, {"p1", "b"}, {"p2", "c"}, {"p3", "B"}, {"p4", "e"}, {"p5", "9800.000000"}, {"p6", "g"},
                {"p7", "h"}, {"p8", "I"}, {"p9", "TXO"}, {"p10", "B"}},
               kSignature})},
        {1, "efOrder", {R{"a", "b", "c", "2", "e", "12.5", "g", "h", "", "TXO", ""}},
         Join({kFull,
               {{"p0", "a"}, {"p1", "b"}, {"p2", "c"}, {"p3", "S"}, {"p4", "e"}, {"p5", "12.500000"}, {"p6", "g"},
                {"p7", "h"}, {"p8", "R"}},
               kSignature})},
        {2, "efModifyOrder", {R{"a", "b", "c", "2", "2"}},
         Join({kFull, {{"p0", "1"}, {"p1", "a"}, {"p2", "b"}, {"p3", "c"}, {"p4", "2"}}, kSignature})},
        {2, "efModifyOrder", {R{"a", "b", "c", "3", "01"}},
         Join({kFull, {{"p0", "0"}, {"p1", "a"}, {"p2", "b"}, {"p3", "c"}, {"p4", "1"}}, kSignature})},
        {3, "efQueryPreOrder", {R{"1"}}, Join({kSingle, {{"p0", "1"}}})},
        {4, "efQueryOrder", {R{"1"}}, Join({kSingle, {{"p0", "1"}}})},
        {5, "efMatch", {R{"0"}}, Join({kSingle, {{"p0", "0"}}})},
        {6, "efQueryHisOrder", {R{"20240101", "20240131", "1"}},
         Join({kSingle, {{"p0", "20240101"}, {"p1", "20240131"}, {"p2", "1"}}})},
        {7, "efHisMatch", {R{"20240101", "20240131", "2"}},
         Join({kSingle, {{"p0", "20240101"}, {"p1", "20240131"}, {"p2", "2"}}})},
        {8, "efPosition", {R{"A", "0"}}, Join({kSingle, {{"p0", "A"}, {"p1", "0"}}})},
        {9, "efEquity", {R{"TWD"}}, Join({kSingle, {{"p0", "TWD"}}})},
        {10, "efQueryWithdraw", {R{"20240101", "20240131"}},
         Join({kFull, {{"p0", "20240101"}, {"p1", "20240131"}}, kSignature})},
        {11, "efMultiOrder",
         {R{"a", "b", "c", "d", "1", "f", "9800", "h", "i", "1", "TXO", "2"},
          R{"k", "l", "m", "n", "2", "p", "", "r", "s", "", "", ""}},
         Join({kFull,
               {{"p0", "2"},
                {"p1", "a|b|c|d|B|f|9800.000000|h|i|F|TXO|S"},
                {"p2", "k|l|m|n|S|p|0.000000|r|s|R||"}},
               kSignature})},
        {12, "efMultiCancelOrder", {R{"a", "b", "c", "d", "e"}},
         Join({kAlternate, {{"p0", "1"}, {"p1", "a|b|c|d|e"}}, kSignature})},
        {12, "efMultiCancelOrder", {}, Join({kAlternate, {{"p0", "0"}}, kSignature})},
        {13, "efTrans", {R{"20240101", "20240131"}}, Join({kSingle, {{"p0", "20240101"}, {"p1", "20240131"}}})},
        {14, "efModifyPreOrder", {R{"a", "b", "5", "05"}},
         Join({kAlternate, {{"p0", "1"}, {"p1", "a"}, {"p2", "b"}, {"p3", "5"}}, kSignature})},
        {15, "efMultiCancelPreOrder", {R{"a", "b", "c", "d", "e"}, R{"x"}, R{"f", "g", "h", "i", "j"}},
         Join({kFull, {{"p0", "3"}, {"p1", "a|b|c|d|e"}, {"p3", "f|g|h|i|j"}}, kSignature})},
        {16, "efWithdraw", {R{"a", "1000", "c"}},
         Join({kFull, {{"p0", "a"}, {"p1", "1000"}, {"p2", "c"}}, kSignature})},
        {17, "efWithdrawCancel", {R{"a", "b", "c", "d"}},
         Join({kFull, {{"p0", "a"}, {"p1", "b"}, {"p2", "c"}, {"p3", "d"}}, kSignature})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        const BrokerPeerRecord request = Post(c.function, c.records);
        EXPECT_EQ(c.page, request.Page());
        EXPECT_EQ(c.form, PairsOf(request)) << request.Body();
        EXPECT_TRUE(request.FormOk()) << request.Get("form_error");
    }
}

TEST_F(TSFuturesRequestTest, ARecordOfAnotherSizeSendsTheUserSegmentAlone)
{
    // Each record is one field short or one too long, for instance 10 fields for efOrder instead
    // of 11. Pages that otherwise sign their form then drop the signature along with the p fields.
    const struct
    {
        int function;
        std::vector<R> records;
        Pairs form;
    } cases[] = {
        {1, {R{"a", "b", "c", "1", "e", "1", "g", "h", "0", "x"}}, kFull},
        {2, {R{"a", "b", "c", "d"}}, kFull},
        {4, {R{"1", "2"}}, kSingle},
        {6, {R{"1", "2"}}, kSingle},
        {8, {R{"A"}}, kSingle},
        {9, {R{"A", "B"}}, kSingle},
        {10, {R{"a"}}, kFull},
        {14, {R{"a", "b", "c"}}, kAlternate},
        {16, {R{"a", "b"}}, kFull},
        {17, {R{"a", "b", "c"}}, kFull},
        // efTrans sends nothing at all.
        {13, {R{"a", "b", "c"}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.function);
        const BrokerPeerRecord request = Post(c.function, c.records);
        EXPECT_EQ(c.form, PairsOf(request)) << request.Body();
        if (c.form.empty())
            EXPECT_EQ("", request.Body());
    }
}

TEST_F(TSFuturesRequestTest, APageWithoutARecordPostsAnEmptyBody)
{
    // efOrder included: without a record there is no order to send.
    for (int function : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16, 17})
    {
        SCOPED_TRACE(function);
        // No record at all sends less than a record of the wrong size, which on most of these
        // pages still brings the user form.
        const BrokerPeerRecord request = Post(function, {});
        EXPECT_EQ("", request.Body());
        EXPECT_EQ("0", request.Get("length"));
    }
    // The repeated groups send their count and signature all the same.
    const BrokerPeerRecord multi = Post(11, {});
    EXPECT_EQ(Join({kFull, {{"p0", "0"}}, kSignature}), PairsOf(multi));
}

TEST_F(TSFuturesRequestTest, TheQueriesHandTheirProductTypeToTheirReply)
{
    const TSRowAttrs position = {{"ProductType", "0"}, {"CommID", "TXF"}, {"BS", "B"}, {"CommID2", ""},
                                 {"BS2", ""},          {"Qty", "1"},      {"AvgPrice", "17000"},
                                 {"Gain", "-200"},     {"RefPrice", "16990"}, {"TDate", "20240105"}};
    const std::string rows = RowXml(position) + RowXml(With(position, "ProductType", "1")) +
                             RowXml(With(With(position, "ProductType", "1"), "CommID", "TXO"));
    const struct
    {
        std::vector<R> records;
        // The rows hold one of type 0 and two of type 1. Type 2 is a working filter that matches
        // no row and leaves 0, while an empty type or 9 filters nothing and leaves all 3.
        size_t count;
    } cases[] = {
        {{R{"A", "1"}}, 2},
        {{R{"A", "0"}}, 1},
        {{R{"A", "2"}}, 0},
        {{R{"A", ""}}, 3},
        {{R{"A", "9"}}, 3},
        // A record of another size sends no p1 and filters nothing.
        {{R{"1"}}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.records[0].back());
        BrokerReply reply;
        reply.body = ReplyXml(rows);
        reply.anyForm = true;
        ASSERT_TRUE(m_peer.Queue("efPosition", reply));
        std::string document;
        Post(8, c.records, &document);
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ(c.count, result.Count()) << document;
    }

    // efQueryHisOrder sends R2 as p2 and its reply keeps only that product type.
    const TSRowAttrs his = {{"TDate", "20240105"}, {"OID", "O1"}, {"OrderNo", "N1"}, {"ProductType", "1"}};
    // The types are 1, 0 and 1: the wanted row lies in the middle, so keeping just the first or
    // the last row would fail the type check below.
    ASSERT_TRUE(m_peer.QueueBody("efQueryHisOrder",
                                 ReplyXml(RowXml(his) + RowXml(With(his, "ProductType", "0")) + RowXml(his))));
    std::string document;
    const BrokerPeerRecord request = Post(6, {R{"20240101", "20240131", "0"}}, &document);
    EXPECT_EQ("0", request.Raw("p2"));
    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    ASSERT_EQ(1u, result.Count()) << document;
    EXPECT_EQ("0", result.Record(0)[1]);
    // The row has only four attributes, yet its record still holds all its fields.
    EXPECT_EQ(19u, result.Record(0).size());
}
