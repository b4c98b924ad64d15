// Market 2 function 8: the credit page's figures as the Summary and the position list as
// records, the position list filling second and so deciding the code; through the dispatcher
// and through the plug-in against the broker peer.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "BrokerPeer.h"
#include "GatewayParsersRegistered.h"

namespace
{
// Function 8 of market 2 uses both parsers, the credit page first; the order matters because the
// later page decides code and server time.
const int kCredit = 20;
const int kPositionList = 21;


// The record of PositionListRow().
const TSRecordTexts kFullPositionRecord = {
    "1", "20240102", "2330", "61.5", "1000", "750", "300", "200", "50", "30", "5", "2", "1.5",
};

// Info0, Info1 and Info2 become the three Summary texts unchanged. Info1 is not ASCII, so a wrong
// character conversion on the way to the document would show.
const char kCreditRow[] = "<Row Info0='1500000' Info1='信用額度' Info2='-20'/>";

// The default time is one second before the one the position replies of the two-page tests carry,
// so a test can tell which page's time ended up in the result.
std::string CreditReply(const std::string& rows, const std::string& serverTime = "2024/01/02 09:00:01")
{
    return "<Result ServerTime='" + serverTime + "'><Data>" + rows + "</Data></Result>";
}

// The two replies in routing order through one dispatcher, as the engine hands them over.
std::string DispatchBoth(const std::string& credit, const std::string& positions)
{
    // Both replies must go through the same dispatcher. Dispatch only parses; the parsers fill the
    // shared result when it is rendered, in the order they were dispatched, so swapping the two
    // calls would let the credit page decide the code.
    CTSDispatcher dispatcher;
    EXPECT_EQ(1, dispatcher.Dispatch(kCredit, credit.c_str()));
    EXPECT_EQ(1, dispatcher.Dispatch(kPositionList, positions.c_str()));
    return dispatcher.RenderResult();
}

class TSCreditPositionListTest : public testing::Test
{
protected:
    // Lives for the length of one test, around each dispatcher the test makes.
    CGatewayParsersRegistered m_registered;
};
}

TEST_F(TSCreditPositionListTest, CreditRowsMakeTheSummary)
{
    // Attributes are read in order and the first missing one ends the reading: without Info1 the
    // text of Info0 stays but Info2 is lost although the Row has it. No Row and two Rows both give
    // three empty texts with code 0, since exactly one Row is needed for values.
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        const char* serverTime;
        // Three empty texts mean a Summary without values; an empty vector means no Summary at
        // all, as after a page error.
        std::vector<std::string> summary;
    } cases[] = {
        {"one Row", CreditReply(kCreditRow), 0, "2024/01/02 09:00:01", {"1500000", "信用額度", "-20"}},
        {"a Row lacking Info1", CreditReply("<Row Info0='Info0' Info2='Info2'/>"), 0, "2024/01/02 09:00:01",
         {"Info0", "", ""}},
        {"a Row lacking Info0", CreditReply("<Row Info1='a' Info2='b'/>"), 0, "2024/01/02 09:00:01", {"", "", ""}},
        {"a Row lacking Info2", CreditReply("<Row Info0='a' Info1='b'/>"), 0, "2024/01/02 09:00:01", {"a", "b", ""}},
        {"two Rows", CreditReply(std::string(kCreditRow) + kCreditRow), 0, "2024/01/02 09:00:01", {"", "", ""}},
        {"no Row", CreditReply(""), 0, "2024/01/02 09:00:01", {"", "", ""}},
        {"a Row's ErrCode is not looked at", CreditReply("<Row ErrCode='9' Info0='a' Info1='b' Info2='c'/>"), 0,
         "2024/01/02 09:00:01", {"a", "b", "c"}},
        {"a page error", "<Result ServerTime='T'><Error Code='CR1' Msg='no credit account'/><Data>" +
             std::string(kCreditRow) + "</Data></Result>", 8200, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string document;
        const CResultRecords result = DispatchReply(kCredit, c.reply, &document);
        EXPECT_EQ(c.code, result.Code());
        EXPECT_EQ(c.serverTime, result.ServerTime());
        EXPECT_EQ(c.summary, SummaryTexts(document)) << document;
        // The credit page adds no records; those come from the position list alone.
        EXPECT_EQ(0u, result.Count());
    }
}

TEST_F(TSCreditPositionListTest, PositionListRecords)
{
    // Fields 5, 7, 9 and 11, counted from 0, are differences of two attributes. Qty 0 and UnQty
    // 300 give -300, so nothing is cut off at zero. Rent 'x' counts as 0 in the difference, 0 - 5
    // = -5, but stays 'x' as text in field 6. '7x' reads as 7 and ' 2' as 2, which gives 5.
    const struct
    {
        const char* what;
        // Attributes laid over the complete row; an empty list leaves that row as it is.
        std::vector<std::pair<const char*, const char*>> attrs;
        TSRecordTexts record;
    } cases[] = {
        {"a complete Row", {}, kFullPositionRecord},
        {"Qty 1000, UnQty 250", {{"Qty", "1000"}, {"UnQty", "250"}},
         {"1", "20240102", "2330", "61.5", "1000", "750", "300", "200", "50", "30", "5", "2", "1.5"}},
        {"Qty 0, UnQty 300", {{"Qty", "0"}, {"UnQty", "300"}},
         {"1", "20240102", "2330", "61.5", "0", "-300", "300", "200", "50", "30", "5", "2", "1.5"}},
        {"Rent x, UnRent 5", {{"Rent", "x"}, {"UnRent", "5"}},
         {"1", "20240102", "2330", "61.5", "1000", "750", "x", "-5", "50", "30", "5", "2", "1.5"}},
        {"free1 '7x' and unfree1 ' 2' read as numbers", {{"free1", "7x"}, {"unfree1", " 2"}},
         {"1", "20240102", "2330", "61.5", "1000", "750", "300", "200", "7x", "5", "5", "2", "1.5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts again from the complete row, so the changes of one case do not carry over into
        // the next.
        TSRowAttrs row = PositionListRow();
        for (const auto& a : c.attrs)
            row = With(row, a.first, a.second);
        const CResultRecords result = DispatchReply(kPositionList, ReplyXml(RowXml(row)));
        EXPECT_EQ(0, result.Code());
        // The time ReplyXml puts in when the caller gives none.
        EXPECT_EQ("2024/01/02 09:01:02", result.ServerTime());
        ASSERT_EQ(1u, result.Count());
        EXPECT_EQ(c.record, result.Record(0));
    }
    // A Row carrying its broker's error: empty texts and four zero differences.
    const CResultRecords failed =
        DispatchReply(kPositionList, ReplyXml("<Row ErrCode='P9' ErrMsg='locked'/>" + RowXml(PositionListRow())));
    // A Row in error still makes its record, so the number of records equals the number of Rows
    // and the good Row after it keeps its place.
    ASSERT_EQ(2u, failed.Count());
    EXPECT_EQ((TSRecordTexts{"", "", "", "", "", "0", "", "0", "", "0", "", "0", ""}), failed.Record(0));
    EXPECT_EQ(kFullPositionRecord, failed.Record(1));
}

TEST_F(TSCreditPositionListTest, AMissingAttributeEndsItsRowWithWhatWasRead)
{
    const TSRowAttrs row = PositionListRow();
    // Plain fields: the field and its attribute's position (from 1).
    const struct
    {
        // The index in the record, from 0, while the position counts attributes from 1. Position 4
        // appears in neither table: that attribute fills no field, but leaving it out still ends
        // the row, so field 3, read from position 5, is then empty.
        int field;
        int position;
    } plain[] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 6}, {6, 7}, {8, 10}, {10, 11}, {12, 14}};
    // Differences: the field, the positions of the pair and their values.
    const struct
    {
        // The second attribute of each pair comes later in the row than the first, so a row can
        // end between the two. The difference is then the first value minus 0.
        int field;
        int first;
        int firstValue;
        int second;
        int secondValue;
    } pairs[] = {{5, 6, 1000, 8, 250}, {7, 7, 300, 9, 100}, {9, 10, 50, 12, 20}, {11, 11, 5, 13, 3}};
    // Takes each of the 14 attributes away in turn.
    for (int missing = 1; missing <= 14; ++missing)
    {
        const std::string name = row[size_t(missing - 1)].first;
        SCOPED_TRACE(testing::Message() << missing << " " << name);
        const CResultRecords result =
            DispatchReply(kPositionList, ReplyXml(RowXml(Without(row, name)) + RowXml(PositionListRow())));
        // The complete row after the shortened one must come out whole: a missing attribute ends
        // its own Row only, not the list.
        ASSERT_EQ(2u, result.Count());
        EXPECT_EQ(kFullPositionRecord, result.Record(1));
        TSRecordTexts expected(13);
        // A field has its text only if its attribute comes before the missing one. With attribute
        // 4 missing, fields 0 to 2 are filled and the other plain fields are empty.
        for (const auto& p : plain)
            expected[size_t(p.field)] = missing > p.position ? kFullPositionRecord[size_t(p.field)] : "";
        // Values not reached count as 0. With attribute 9 missing, field 5 is 1000 - 250 = 750,
        // field 7 is 300 - 0 = 300, and fields 9 and 11 are 0 - 0 = 0. The differences are thus
        // "0" where plain fields are empty.
        for (const auto& p : pairs)
            expected[size_t(p.field)] = std::to_string((missing > p.first ? p.firstValue : 0) -
                                                       (missing > p.second ? p.secondValue : 0));
        EXPECT_EQ(expected, result.Record(0));
    }
}

TEST_F(TSCreditPositionListTest, ThePositionListFillsSecondAndDecidesTheCode)
{
    const std::string positions = ReplyXml(RowXml(PositionListRow()), "2024/01/02 09:00:02");
    // Carries a complete Row beside the error, so the expected count of 0 shows that the error
    // keeps the rows out.
    const std::string positionError =
        "<Result ServerTime='2024/01/02 09:00:02'><Error Code='PL1' Msg='list unavailable'/><Data>" +
        RowXml(PositionListRow()) + "</Data></Result>";
    const std::string creditError = "<Result ServerTime='2024/01/02 09:00:01'><Error Code='CR1' Msg='no credit'/>"
                                    "<Data/></Result>";
    // A credit error leaves no trace but the missing Summary: code 0, no error code, and the
    // list's time and record. A list error gives 8200 and an empty server time, even though the
    // credit page had delivered a time, while the credit Summary stays.
    const struct
    {
        const char* what;
        std::string credit;
        std::string positions;
        int code;
        const char* errCode;
        const char* serverTime;
        std::vector<std::string> summary;
        size_t records;
    } cases[] = {
        {"both good", CreditReply(kCreditRow), positions, 0, "<none>", "2024/01/02 09:00:02",
         {"1500000", "信用額度", "-20"}, 1},
        {"a position-list page error", CreditReply(kCreditRow), positionError, 8200, "PL1", "",
         {"1500000", "信用額度", "-20"}, 0},
        {"a credit-page error alone", creditError, positions, 0, "<none>", "2024/01/02 09:00:02", {}, 1},
        {"both pages in error", creditError, positionError, 8200, "PL1", "", {}, 0},
        {"two credit Rows", CreditReply(std::string(kCreditRow) + kCreditRow), positions, 0, "<none>",
         "2024/01/02 09:00:02", {"", "", ""}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string document = DispatchBoth(c.credit, c.positions);
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(c.code, result.Code());
        EXPECT_EQ(c.serverTime, result.ServerTime());
        EXPECT_EQ(c.summary, SummaryTexts(document));
        ASSERT_EQ(c.records, result.Count());
        // Without records there is nothing to compare, so the record is read only when one is
        // expected.
        if (c.records == 1) {
            EXPECT_EQ(kFullPositionRecord, result.Record(0));
        }
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ(c.errCode, doc.Text("/Result/Error/ErrCode"));
    }
}

// Needs no registration fixture: the request goes through the plug-in the host loads and not
// through a dispatcher made by the test.
TEST(TSCreditPositionListRequestTest, CreditAndPositionsThroughThePlugin)
{
    CBrokerPeer peer;
    CTSHost host;
    // The peer has to run first, because InitWith takes the base addresses from it.
    ASSERT_TRUE(peer.Start());
    ASSERT_TRUE(host.Load());
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));
    // A second row with its own stock and quantities; its difference is 1000 - 250 = 750. The
    // StockName brings non-ASCII text into the reply, but no check below reads it back.
    TSRowAttrs second = With(With(PositionListRow(), "StockID", "2317"), "Qty", "1000");
    second = With(With(second, "UnQty", "250"), "StockName", "鴻海");
    // One request posts both pages, so both replies have to be queued before it is made.
    ASSERT_TRUE(peer.QueueBody("eCredit", CreditReply(kCreditRow)));
    ASSERT_TRUE(peer.QueueBody("ePositionlist",
                               ReplyXml(RowXml(PositionListRow()) + RowXml(second), "2024/01/02 09:00:02")));
    CTSRecordSet none{{"0"}};
    std::string document;
    EXPECT_EQ(1, host.Request(2, 8, kUser, kSign, none.Get(), document));
    const auto requests = peer.Requests();
    // Must stop the test on a wrong count, since the next lines index both requests. Their order
    // is the order of posting: credit, then positions.
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("eCredit", requests[0].Page());
    EXPECT_EQ("ePositionlist", requests[1].Page());
    for (const auto& r : requests)
        EXPECT_TRUE(r.FormOk()) << r.Get("form_error");

    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 09:00:02", result.ServerTime());
    EXPECT_EQ((std::vector<std::string>{"1500000", "信用額度", "-20"}), SummaryTexts(document));
    ASSERT_EQ(2u, result.Count());
    EXPECT_EQ(kFullPositionRecord, result.Record(0));
    EXPECT_EQ("2317", result.Record(1)[2]);
    EXPECT_EQ("750", result.Record(1)[5]);

    // A position-list page error: 8200, no server time, the credit Summary kept.
    ASSERT_TRUE(peer.QueueBody("eCredit", CreditReply(kCreditRow)));
    ASSERT_TRUE(peer.QueueError("ePositionlist", "PL1", "list unavailable"));
    EXPECT_EQ(0, host.Request(2, 8, kUser, kSign, none.Get(), document));
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(8200, result.Code());
    // Empty although the credit page sent a time: the failing list page overrides what the credit
    // page had set.
    EXPECT_EQ("", result.ServerTime());
    EXPECT_EQ(0u, result.Count());
    EXPECT_EQ((std::vector<std::string>{"1500000", "信用額度", "-20"}), SummaryTexts(document));

    // A credit-page error alone: code 0, no Summary, the position records.
    ASSERT_TRUE(peer.QueueError("eCredit", "CR1", "no credit"));
    ASSERT_TRUE(peer.QueueBody("ePositionlist", ReplyXml(RowXml(PositionListRow()), "2024/01/02 09:00:03")));
    // The request counts as good, because the list page fills last and had no error.
    EXPECT_EQ(1, host.Request(2, 8, kUser, kSign, none.Get(), document));
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 09:00:03", result.ServerTime());
    EXPECT_EQ(std::vector<std::string>{}, SummaryTexts(document));
    ASSERT_EQ(1u, result.Count());
    EXPECT_EQ(kFullPositionRecord, result.Record(0));
    host.Plugin()->Close();
}
