// The day's fills (eMatch) and the historical fills (eHisMatch): their records through the
// dispatcher (row shapes, every attribute required in order, the amount and the match time).
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "GatewayParsersRegistered.h"

namespace
{
// The number is DispatchReply's request id, not a function number of the plug-in's Request: the
// play-account test asks for fills of the same 13 fields with function 5.
const int kMatch = 16;
const int kHisMatch = 23;

// The record of MatchRow().
const TSRecordTexts kMatchRecord = {
    "20240102", "0", "2330", "1", "1", "33.2", "3000", "99600.00", "X0001", "20240102", "091530", "141", "0",
};

// The record of HisMatchRow().
const TSRecordTexts kHisMatchRecord = {
    "20231229", "0", "2317", "2", "1", "9.85", "40", "394.00", "102030",
};

// gtest builds a new fixture object for each test, so the member is constructed before a test body
// starts and destroyed after it ends. The bodies call DispatchReply and do not touch the member
// themselves.
class TSMatchReplyTest : public testing::Test
{
protected:
    CGatewayParsersRegistered m_registered;
};
}

// A failed Row leaves the reply's code at 0 and its server time in place. A page error gives 8200,
// an empty time and no record, although its Data holds a complete Row. Tax is attribute 13 and
// feeds field 12; leaving it out also empties field 11, whose attribute 14 is present but comes
// later.
TEST_F(TSMatchReplyTest, MatchRows)
{
    // A Row that reports an error still takes its place in the list with a record of full width.
    // Its texts are empty except field 7, which is calculated and so shows "0.00" when nothing was
    // read.
    const TSRecordTexts failed = {"", "", "", "", "", "", "", "0.00", "", "", "", "", ""};
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        const char* serverTime;
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {"a complete Row", ReplyXml(RowXml(MatchRow())), 0, "2024/01/02 09:01:02", {kMatchRecord}},
        {"a Row without Tax keeps what was read before it", ReplyXml(RowXml(Without(MatchRow(), "Tax"))), 0,
         "2024/01/02 09:01:02",
         {{"20240102", "0", "2330", "1", "1", "33.2", "3000", "99600.00", "X0001", "20240102", "091530", "", ""}}},
        {"a Row with ErrCode", ReplyXml(RowXml(With(MatchRow(), "ErrCode", "M9"))), 0, "2024/01/02 09:01:02",
         {failed}},
        {"a failed Row between good ones",
         ReplyXml(RowXml(MatchRow()) + "<Row ErrMsg='no fill'/>" + RowXml(With(MatchRow(), "OrderNo", "X0002"))), 0,
         "2024/01/02 09:01:02",
         {kMatchRecord, failed,
          {"20240102", "0", "2330", "1", "1", "33.2", "3000", "99600.00", "X0002", "20240102", "091530", "141", "0"}}},
        {"no Row", ReplyXml(""), 0, "2024/01/02 09:01:02", {}},
        {"a page error", "<Result ServerTime='T'><Error Code='E' Msg='m'/><Data>" + RowXml(MatchRow()) +
             "</Data></Result>", 8200, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(kMatch, c.reply);
        // The code and the time are compared apart from the records, because an empty list is
        // right both for a reply without Rows (code 0) and for a page error (8200).
        EXPECT_EQ(c.code, result.Code());
        EXPECT_EQ(c.serverTime, result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
    }
}

// Two edges are added here to those of the day's fills: a Result without Data is an empty success
// that keeps its time "T2", and a page error with an empty Msg still gives 8200.
TEST_F(TSMatchReplyTest, HisMatchRows)
{
    // Nine fields on this page, with the calculated amount again at position 7.
    const TSRecordTexts failed = {"", "", "", "", "", "", "", "0.00", ""};
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        const char* serverTime;
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {"a complete Row", ReplyXml(RowXml(HisMatchRow())), 0, "2024/01/02 09:01:02", {kHisMatchRecord}},
        {"a Row with ErrMsg", ReplyXml(RowXml(With(HisMatchRow(), "ErrMsg", "gone"))), 0, "2024/01/02 09:01:02",
         {failed}},
        {"Rows in order", ReplyXml(RowXml(With(HisMatchRow(), "StockID", "1101")) + RowXml(HisMatchRow())), 0,
         "2024/01/02 09:01:02",
         {{"20231229", "0", "1101", "2", "1", "9.85", "40", "394.00", "102030"}, kHisMatchRecord}},
        {"no Data", "<Result ServerTime='T2'/>", 0, "T2", {}},
        {"a page error", "<Result ServerTime='T'><Error Code='E' Msg=''/><Data>" + RowXml(HisMatchRow()) +
             "</Data></Result>", 8200, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(kHisMatch, c.reply);
        EXPECT_EQ(c.code, result.Code());
        EXPECT_EQ(c.serverTime, result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
    }
}

// The amount is Price times the whole part of Qmatched, written with two decimals: 10 and "2.9"
// give 10 x 2 = "20.00". Text that is no number counts as 0, while a leading blank and a minus
// sign are accepted, so " -1.5" and 2 give "-3.00". BS is compared with its case: "B" gives "1",
// "S" gives "2", and "s" or "X" gives an empty side.
TEST_F(TSMatchReplyTest, AmountSideAndMatchTime)
{
    // The same attributes on both pages; the fields of each page's record.
    const struct
    {
        std::vector<std::pair<const char*, const char*>> attrs;
        // Null marks a field that the case does not check. The guards in the loop are needed
        // because comparing a std::string with a null char pointer is undefined.
        const char* amount;
        const char* side;
        // A text longer than six characters loses its last two: "09153012" gives "091530" and
        // "0915301" gives "09153". Texts of six characters or fewer stay as they are.
        const char* matchTime;
    } cases[] = {
        {{{"Price", "33.2"}, {"Qmatched", "3000"}}, "99600.00", nullptr, nullptr},
        {{{"Price", "12.5"}, {"Qmatched", "20"}}, "250.00", nullptr, nullptr},
        {{{"Price", "12.5"}, {"Qmatched", "3"}}, "37.50", nullptr, nullptr},
        {{{"Price", "9.85"}, {"Qmatched", "40"}}, "394.00", nullptr, nullptr},
        {{{"Price", "10"}, {"Qmatched", "2.9"}}, "20.00", nullptr, nullptr},
        {{{"Price", "abc"}, {"Qmatched", "40"}}, "0.00", nullptr, nullptr},
        {{{"Price", ""}, {"Qmatched", ""}}, "0.00", nullptr, nullptr},
        {{{"Price", " -1.5"}, {"Qmatched", "2"}}, "-3.00", nullptr, nullptr},
        {{{"BS", "B"}}, nullptr, "1", nullptr},
        {{{"BS", "S"}}, nullptr, "2", nullptr},
        {{{"BS", "s"}}, nullptr, "", nullptr},
        {{{"BS", "X"}}, nullptr, "", nullptr},
        {{{"MatchTime", "09153012"}}, nullptr, nullptr, "091530"},
        {{{"MatchTime", "0915301"}}, nullptr, nullptr, "09153"},
        {{{"MatchTime", "091530"}}, nullptr, nullptr, "091530"},
        {{{"MatchTime", "0915"}}, nullptr, nullptr, "0915"},
        {{{"MatchTime", ""}}, nullptr, nullptr, ""},
    };
    const struct
    {
        int id;
        TSRowAttrs row;
        size_t fields;
        // Only the match time has a position of its own on each page; the side is at 3 and the
        // amount at 7 on both.
        size_t matchTime;
    } pages[] = {{kMatch, MatchRow(), 13, 10}, {kHisMatch, HisMatchRow(), 9, 8}};
    for (const auto& page : pages)
        for (const auto& c : cases)
        {
            std::string what;
            const TSRowAttrs row = WithAll(page.row, c.attrs, &what);
            SCOPED_TRACE(testing::Message() << "request " << page.id << " " << what);
            const CResultRecords result = DispatchReply(page.id, ReplyXml(RowXml(row)));
            ASSERT_EQ(1u, result.Count());
            const TSRecordTexts record = result.Record(0);
            // This check has to be fatal, since the fixed positions read below would lie outside a
            // shorter record.
            ASSERT_EQ(page.fields, record.size());
            if (c.amount != nullptr) {
                EXPECT_EQ(c.amount, record[7]);
            }
            if (c.side != nullptr) {
                EXPECT_EQ(c.side, record[3]);
            }
            if (c.matchTime != nullptr) {
                EXPECT_EQ(c.matchTime, record[page.matchTime]);
            }
            // The day's fills carry TDate twice.
            if (page.id == kMatch) {
                EXPECT_EQ(record[0], record[9]);
            }
        }
}

// Leaves out one attribute at a time; what comes after the gap counts as unread even though it is
// in the Row. On the match page without attribute 10, Price stays "33.2" but the quantity is empty
// and the amount "0.00". Without attribute 11 the amount is "99600.00" again, and fields 0 and 9,
// both fed by that attribute, are empty.
TEST_F(TSMatchReplyTest, RowsCutShort)
{
    const struct
    {
        int id;
        TSRowAttrs row;
        TSRecordTexts full;
        // Pairs of a record field and the 1-based position of its attribute, for fields that are
        // empty when unread. Field 7 is left out because it falls back to "0.00" and is set by
        // hand below.
        std::vector<TSPlainField> plain;
        int price;      // positions of Price and Qmatched
        int qmatched;
    } pages[] = {
        {kMatch, MatchRow(), kMatchRecord,
         {{0, 11}, {1, 5}, {2, 8}, {3, 7}, {4, 6}, {5, 9}, {6, 10}, {8, 3}, {9, 11}, {10, 12}, {11, 14}, {12, 13}}, 9,
         10},
        {kHisMatch, HisMatchRow(), kHisMatchRecord,
         {{0, 11}, {1, 4}, {2, 7}, {3, 6}, {4, 5}, {5, 8}, {6, 9}, {8, 10}}, 8, 9},
    };
    for (const auto& page : pages)
        for (int missing = 1; missing <= (int)page.row.size(); ++missing)
        {
            const std::string name = page.row[size_t(missing - 1)].first;
            SCOPED_TRACE(testing::Message() << "request " << page.id << ", without " << missing << " " << name);
            // The complete Row behind the cut one shows that a cut ends with its own Row and does
            // not spoil the next record.
            const CResultRecords result =
                DispatchReply(page.id, ReplyXml(RowXml(Without(page.row, name)) + RowXml(page.row)));
            ASSERT_EQ(2u, result.Count());
            EXPECT_EQ(page.full, result.Record(1));
            TSRecordTexts expected = CutRecord(page.full, page.plain, missing);
            // Both factors read, or the product of what is there: 0.
            expected[7] = missing > page.qmatched ? page.full[7] : "0.00";
            EXPECT_EQ(expected, result.Record(0));
        }
}
