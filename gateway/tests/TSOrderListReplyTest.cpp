// The reserved-order and historical-order query replies: their records through the dispatcher
// (row shapes, every attribute required in order, the derived fields).
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "GatewayParsersRegistered.h"

namespace
{
// A DispatchReply id. The same number as a function of the plug-in's Request is another thing:
// there, 14 cancels reserved orders.
const int kQueryPreOrder = 14;
const int kQueryHisOrder = 22;

// The record of PreOrderRow().
const TSRecordTexts kPreOrderRecord = {
    "20240103", "0", "2330", "1", "1", "0", "61.5", "2000", "R0001", "0",
    "1", "20240102", "083001", "0", "預約中", "P1", "W", "C1 M1", "P1",
};

// The record of HisOrderRow().
const TSRecordTexts kHisOrderRecord = {
    "20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6",
    "6", "A", "20231229", "090102", "", "委託成功", "104.0",
};

class TSOrderListReplyTest : public testing::Test
{
protected:
    CGatewayParsersRegistered m_registered;
};
}

// An unread reserved order is not wholly empty: fields 9, 10 and 13 show "0" and field 17 a single
// blank. Without Qty, attribute 9, the fields fed by attributes 1 to 8 remain, among them the date
// and time from CreateTime (3) and the OID (1), while price, order number and message are lost.
TEST_F(TSOrderListReplyTest, PreOrderRows)
{
    const struct
    {
        const char* what;
        std::string rows;
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {"a complete Row", RowXml(PreOrderRow()), {kPreOrderRecord}},
        {"a Row with ErrCode", RowXml(With(PreOrderRow(), "ErrCode", "R9")),
         {{"", "", "", "", "", "", "", "", "", "0", "0", "", "", "0", "", "", "", " ", ""}}},
        {"a Row with ErrMsg only", "<Row ErrMsg='no such order'/>",
         {{"", "", "", "", "", "", "", "", "", "0", "0", "", "", "0", "", "", "", " ", ""}}},
        {"a Row without Qty", RowXml(Without(PreOrderRow(), "Qty")),
         {{"20240103", "0", "2330", "1", "1", "", "", "", "", "0", "0", "20240102", "083001", "0", "", "P1", "", " ",
           "P1"}}},
        {"records keep the Row order",
         RowXml(With(PreOrderRow(), "OID", "P3")) + "<Row ErrCode='1'/>" + RowXml(PreOrderRow()),
         {{"20240103", "0", "2330", "1", "1", "0", "61.5", "2000", "R0001", "0", "1", "20240102", "083001", "0",
           "預約中", "P3", "W", "C1 M1", "P3"},
          {"", "", "", "", "", "", "", "", "", "0", "0", "", "", "0", "", "", "", " ", ""},
          kPreOrderRecord}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(kQueryPreOrder, ReplyXml(c.rows));
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("2024/01/02 09:01:02", result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
    }
}

// State above 90 sets field 13, so "90" gives "0" and "91" gives "1". Field 10 adds 1 for
// CanCancel and 2 for CanModify, accepting "Y" or "y" but not "YES": "y" with "Y" gives "3".
// CreateTime is split into date and time with one separating blank dropped, so a second blank
// stays in front of the time.
TEST_F(TSOrderListReplyTest, PreOrderDerivedFields)
{
    const struct
    {
        std::vector<std::pair<const char*, const char*>> attrs;
        // Position in the record of the one field that the case checks.
        size_t field;
        const char* text;
    } cases[] = {
        {{{"State", "90"}}, 13, "0"},
        {{{"State", "91"}}, 13, "1"},
        {{{"State", ""}}, 13, "0"},
        {{{"Qty", "0"}}, 9, "0"},
        {{{"CanCancel", "y"}, {"CanModify", "Y"}}, 10, "3"},
        {{{"CanCancel", "N"}, {"CanModify", "y"}}, 10, "2"},
        {{{"CanCancel", "YES"}, {"CanModify", ""}}, 10, "0"},
        {{{"CreateTime", "20240102"}}, 11, "20240102"},
        {{{"CreateTime", "20240102"}}, 12, ""},
        {{{"CreateTime", "20240102  083001"}}, 12, " 083001"},
        {{{"BS", "S"}}, 3, "2"},
        {{{"BS", "b"}}, 3, ""},
        {{{"Code", ""}, {"CodeMsg", ""}}, 17, " "},
    };
    for (const auto& c : cases)
    {
        std::string what;
        const TSRowAttrs row = WithAll(PreOrderRow(), c.attrs, &what);
        SCOPED_TRACE(what + "F" + std::to_string(c.field));
        const CResultRecords result = DispatchReply(kQueryPreOrder, ReplyXml(RowXml(row)));
        ASSERT_EQ(1u, result.Count());
        const TSRecordTexts record = result.Record(0);
        // Fatal, because c.field goes up to 17 and position 18 is read as well.
        ASSERT_EQ(19u, record.size());
        EXPECT_EQ(c.text, record[c.field]);
        // Both positions carry the OID, whichever attributes the case changes.
        EXPECT_EQ(record[15], record[18]);
    }
}

TEST_F(TSOrderListReplyTest, PreOrderRowCutShort)
{
    // State above 90, so that its flag shows whether it was read.
    const TSRowAttrs row = With(PreOrderRow(), "State", "95");
    // A copy is changed, because the second Row below keeps its own State and is compared with the
    // untouched kPreOrderRecord.
    TSRecordTexts full = kPreOrderRecord;
    full[13] = "1";
    // Fields 9, 10, 13 and 17 are missing from these pairs since they are not empty when unread;
    // they are set one by one below. CreateTime (3) feeds fields 11 and 12, and OID (1) feeds 15
    // and 18.
    const std::vector<TSPlainField> plain = {{0, 4},  {1, 5},  {2, 8},   {3, 7},   {4, 6},   {5, 11}, {6, 10}, {7, 9},
                                             {8, 12}, {11, 3}, {12, 3}, {14, 15}, {15, 1}, {16, 19}, {18, 1}};
    for (int missing = 1; missing <= 19; ++missing)
    {
        const std::string name = row[size_t(missing - 1)].first;
        SCOPED_TRACE(testing::Message() << missing << " " << name);
        const CResultRecords result =
            DispatchReply(kQueryPreOrder, ReplyXml(RowXml(Without(row, name)) + RowXml(PreOrderRow())));
        ASSERT_EQ(2u, result.Count());
        EXPECT_EQ(kPreOrderRecord, result.Record(1));
        TSRecordTexts expected = CutRecord(full, plain, missing);
        // "0" wherever the Row is cut, as in the complete record and the failed one.
        expected[9] = "0";
        // CanCancel (17) "Y", CanModify (18) "n".
        expected[10] = missing <= 17 ? "0" : "1";
        // State (14).
        expected[13] = missing <= 14 ? "0" : "1";
        // Code (13) and CodeMsg (16).
        expected[17] = missing <= 13 ? " " : missing <= 16 ? "C1 " : "C1 M1";
        EXPECT_EQ(expected, result.Record(0));
    }
}

// The two Rows without ConfirmTime differ in State, 99 in the first, yet give equal records: State
// comes after ConfirmTime and is not reached, so neither the left quantity nor the failure flag is
// set.
TEST_F(TSOrderListReplyTest, HisOrderRows)
{
    // Seventeen empty texts. Unlike a reserved order, a failed historical Row has no "0" or blank
    // in its calculated fields.
    const TSRecordTexts empty(17);
    const struct
    {
        const char* what;
        std::string rows;
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {"a complete Row", RowXml(HisOrderRow()), {kHisOrderRecord}},
        {"a Row with ErrCode", RowXml(With(HisOrderRow(), "ErrCode", "R9")), {empty}},
        {"a Row with ErrMsg only", "<Row ErrMsg='x'/>", {empty}},
        {"Rows without ConfirmTime",
         RowXml(Without(With(HisOrderRow(), "State", "99"), "ConfirmTime")) + RowXml(Without(HisOrderRow(), "ConfirmTime")),
         {{"20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6", "", "", "20231229", "090102", "", "",
           "104.0"},
          {"20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6", "", "", "20231229", "090102", "", "",
           "104.0"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(kQueryHisOrder, ReplyXml(c.rows));
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("2024/01/02 09:01:02", result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
    }
}

// State is read as a number. From 30 on, field 10 is Qoriginal minus Qcurrent; above 90, field 14
// is "1" as well. An empty State or "x50" counts as 0 and leaves both empty, while " 30" with its
// leading blank counts as 30. The difference may be negative: 10 - 12 gives "-2", and "lots"
// counts as 0, so 0 - 4 gives "-4".
TEST_F(TSOrderListReplyTest, HisOrderStateDecidesTheLeftAndFailedFields)
{
    const struct
    {
        const char* state;
        const char* qoriginal;
        const char* qcurrent;
        const char* left;     // F10
        const char* failed;   // F14
    } cases[] = {
        {"29", "10", "4", "", ""},
        {"30", "10", "4", "6", ""},
        {"50", "10", "3", "7", ""},
        {"90", "10", "12", "-2", ""},
        {"91", "10", "4", "6", "1"},
        {"99", "10", "4", "6", "1"},
        {"", "10", "4", "", ""},
        {"x50", "10", "4", "", ""},
        {" 30", "lots", "4", "-4", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "State '" << c.state << "' Qoriginal '" << c.qoriginal << "' Qcurrent '"
                                        << c.qcurrent << "'");
        const TSRowAttrs row =
            WithAll(HisOrderRow(), {{"State", c.state}, {"Qoriginal", c.qoriginal}, {"Qcurrent", c.qcurrent}});
        const CResultRecords result = DispatchReply(kQueryHisOrder, ReplyXml(RowXml(row)));
        ASSERT_EQ(1u, result.Count());
        const TSRecordTexts record = result.Record(0);
        ASSERT_EQ(17u, record.size());
        EXPECT_EQ(c.left, record[10]);
        EXPECT_EQ(c.failed, record[14]);
        // Field 7 carries the text of Qoriginal unchanged, even "lots", which counts as 0 in the
        // subtraction.
        EXPECT_EQ(c.qoriginal, record[7]);
    }
}

TEST_F(TSOrderListReplyTest, HisOrderRowCutShort)
{
    // With the State of HisOrderRow() the flag would be empty whether State was read or not; 99
    // makes the two differ.
    const TSRowAttrs row = With(HisOrderRow(), "State", "99");
    TSRecordTexts full = kHisOrderRecord;
    full[14] = "1";
    // Fields 10 and 14 are left out because they depend on State. Field 9 also reads "6" in the
    // complete record, but it is copied from attribute 14, not calculated.
    const std::vector<TSPlainField> plain = {{0, 4},   {1, 5},  {2, 8},  {3, 7},   {4, 6},   {5, 11}, {6, 10}, {7, 9},
                                             {8, 12}, {9, 14}, {11, 21}, {12, 3}, {13, 3}, {15, 20}, {16, 15}};
    for (int missing = 1; missing <= 21; ++missing)
    {
        const std::string name = row[size_t(missing - 1)].first;
        SCOPED_TRACE(testing::Message() << missing << " " << name);
        const CResultRecords result =
            DispatchReply(kQueryHisOrder, ReplyXml(RowXml(Without(row, name)) + RowXml(HisOrderRow())));
        ASSERT_EQ(2u, result.Count());
        EXPECT_EQ(kHisOrderRecord, result.Record(1));
        TSRecordTexts expected = CutRecord(full, plain, missing);
        // State (18) 99: Qoriginal (9) minus Qcurrent (13), both read by then; the failure flag.
        expected[10] = missing <= 18 ? "" : "6";
        expected[14] = missing <= 18 ? "" : "1";
        EXPECT_EQ(expected, result.Record(0));
    }
}
