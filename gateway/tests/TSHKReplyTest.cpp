// The Hong Kong order-entry and order-query replies read into the host's records through the
// dispatcher: record orders, record types, derived fields (reduced quantity, action flags,
// creation date and time, error flag, code text, pre-order flag), row errors, rows cut short,
// page errors and replies that do not load.
#include <gtest/gtest.h>

#include "HKReplyTest.h"

namespace
{
typedef std::vector<std::string> R;

// Adds nothing to HKReplyTest; it gives the tests below a suite name of their own.
class TSHKReplyTest : public HKReplyTest
{
};

// The ids of market 5's order entry and order queries.
enum
{
    // These values go to DispatchReply unchanged, so they must agree with the dispatcher's own
    // ids. The numbering is not continuous: 74 and 75 come after 60.
    eHKOrderId = 52, eHKMultiOrderId = 53, eHKModifyOrderId = 54, eHKMultiCancelOrderId = 55, eHKModifyPreOrderId = 56,
    eHKMultiCancelPreOrderId = 57, eHKQueryOrderId = 58, eHKQueryHisOrderId = 59, eHKQueryPreOrderId = 60, eHKCancelPreDeleteId = 74,
    eHKMergeQueryOrderId = 75
};
// All eleven ids above, for the checks that hold on every page. An id added to the enum is left
// out of those checks until it is listed here too.
const int kHKReplyIds[] = {eHKOrderId,          eHKMultiOrderId,    eHKModifyOrderId,   eHKMultiCancelOrderId,
                      eHKModifyPreOrderId, eHKMultiCancelPreOrderId, eHKQueryOrderId, eHKQueryHisOrderId,
                      eHKQueryPreOrderId,  eHKCancelPreDeleteId, eHKMergeQueryOrderId};
}

TEST_F(TSHKReplyTest, OneOrderPagesGiveOneRecordInTheirOrder)
{
    // Three row shapes: one with Type, one with ODID and one with neither. Each attribute has its
    // own letter, so a swapped field shows in the record.
    const std::string order = RowXml({{"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}, {"Type", ""}});
    const std::string change = RowXml({{"TDate", "d"}, {"OID", "a"}, {"ODID", "b"}, {"OrderNo", "n"}});
    const std::string reserved = RowXml({{"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}});
    const struct
    {
        const char* what;
        int id;
        std::string rows;
        // The record is type, OID, OrderNo, TDate, but a change of a reserved order puts OrderNo
        // before OID and has the fixed type "1". For an order, Type "1" gives "1", while an empty
        // or missing Type gives "2". Exactly one row is needed: with none or two the texts stay
        // empty. Without ODID the modify page loses OrderNo as well, because reading stops at the
        // missing attribute; pages that do not read ODID are not affected.
        R record;
    } cases[] = {
        {"order, empty Type", eHKOrderId, order, R{"2", "a", "n", "d"}},
        {"order, Type 1", eHKOrderId, RowXml({{"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}, {"Type", "1"}}),
         R{"1", "a", "n", "d"}},
        {"order without Type", eHKOrderId, reserved, R{"2", "a", "n", "d"}},
        {"order, two rows", eHKOrderId, order + order, R{"2", "", "", ""}},
        {"order, no row", eHKOrderId, "", R{"2", "", "", ""}},
        {"modify", eHKModifyOrderId, change, R{"2", "a", "n", "d"}},
        {"modify without ODID", eHKModifyOrderId, reserved, R{"2", "a", "", "d"}},
        {"cancel pending deletion", eHKCancelPreDeleteId, reserved, R{"2", "a", "n", "d"}},
        {"cancel pending deletion, ODID not read", eHKCancelPreDeleteId, change, R{"2", "a", "n", "d"}},
        {"modify reserved", eHKModifyPreOrderId, reserved, R{"1", "n", "a", "d"}},
        {"modify reserved, ODID not read", eHKModifyPreOrderId, change, R{"1", "n", "a", "d"}},
        {"modify reserved without OrderNo", eHKModifyPreOrderId, RowXml({{"TDate", "d"}, {"OID", "a"}}),
         R{"1", "", "a", "d"}},
        // Row errors are not looked at on these pages.
        {"order, a row with ErrCode", eHKOrderId,
         RowXml({{"ErrCode", "e"}, {"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}, {"Type", "1"}}),
         R{"1", "a", "n", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(c.id, HKPage(c.rows));
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ(kHKTime, result.ServerTime());
        // Comparing with a list of one also proves that a single record comes out, even for a page
        // with two rows or none.
        EXPECT_EQ(std::vector<R>{c.record}, result.Records());
    }
}

TEST_F(TSHKReplyTest, BatchPagesGiveARecordPerRowWithItsVerdict)
{
    const std::string order1 = RowXml({{"TDate", "d1"}, {"OID", "a1"}, {"OrderNo", "n1"}, {"Type", "1"}});
    const std::string order3 = RowXml({{"TDate", "d3"}, {"OID", "a3"}, {"OrderNo", "n3"}, {"Type", ""}});
    // The refused row carries a TDate as well, so the empty date in its record shows that a row
    // error drops the other attributes.
    const std::string refused = RowXml({{"ErrCode", "e"}, {"ErrMsg", "錯誤"}, {"TDate", "dx"}});
    const std::string change = RowXml({{"TDate", "d"}, {"OID", "a"}, {"ODID", "b"}, {"OrderNo", "n"}});
    const std::string reserved = RowXml({{"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}});
    const struct
    {
        const char* what;
        int id;
        std::string rows;
        // Each record starts with the row's verdict: code, ErrCode and ErrMsg, then type, OrderNo,
        // OID and TDate. A good row has "0" and two empty texts; a refused one has "8200", its
        // error texts and empty order fields. The type is still filled in, "1" for reserved
        // cancels and "2" for the others. A non-empty ErrMsg is enough for a refusal, even when
        // ErrCode is empty. A row cut short by a missing attribute does not disturb the row after
        // it.
        std::vector<R> records;
    } cases[] = {
        {"orders", eHKMultiOrderId, order1 + refused + order3,
         {R{"0", "", "", "1", "n1", "a1", "d1"}, R{"8200", "e", "錯誤", "2", "", "", ""},
          R{"0", "", "", "2", "n3", "a3", "d3"}}},
        {"cancels", eHKMultiCancelOrderId, change + refused,
         {R{"0", "", "", "2", "n", "a", "d"}, R{"8200", "e", "錯誤", "2", "", "", ""}}},
        {"cancels, a row without ODID", eHKMultiCancelOrderId, reserved, {R{"0", "", "", "2", "", "a", "d"}}},
        {"reserved cancels", eHKMultiCancelPreOrderId, reserved + refused,
         {R{"0", "", "", "1", "n", "a", "d"}, R{"8200", "e", "錯誤", "1", "", "", ""}}},
        {"reserved cancels, ErrMsg alone", eHKMultiCancelPreOrderId, RowXml({{"ErrCode", ""}, {"ErrMsg", "m"}}),
         {R{"8200", "", "m", "1", "", "", ""}}},
        {"orders, a row without Type then one whole", eHKMultiOrderId,
         RowXml({{"TDate", "d"}, {"OID", "a"}, {"OrderNo", "n"}}) + order1,
         {R{"0", "", "", "2", "n", "a", "d"}, R{"0", "", "", "1", "n1", "a1", "d1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CResultRecords result = DispatchReply(c.id, HKPage(c.rows));
        // The document's own code stays 0 even when a row is refused with 8200; only the record
        // tells of the failure.
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ(kHKTime, result.ServerTime());
        EXPECT_EQ(c.records, result.Records());
    }
    // Without rows the batch pages give no record at all, unlike the one-order pages, which still
    // give one with empty texts.
    for (int id : {eHKMultiOrderId, eHKMultiCancelOrderId, eHKMultiCancelPreOrderId}) {
        SCOPED_TRACE(id);
        std::string document;
        DispatchReply(id, HKPage(""), &document);
        ExpectNoRecords(document, 0, kHKTime);
    }
}

TEST_F(TSHKReplyTest, APageErrorIsTheAnswerAndAReplyThatDoesNotLoadIsATransportFailure)
{
    // The same full row serves all ids. Its attributes do not fit each page, but the checks look
    // at errors and the record count, not at field values.
    const std::string row = RowXml(HKMergeOrderRow());
    for (int id : kHKReplyIds) {
        SCOPED_TRACE(id);
        std::string document;
        // The page has a readable row next to its error, so the error must win over the rows.
        DispatchReply(id, HKPage(row, "<Error Code='H01' Msg='帳號錯誤'/>"), &document);
        ExpectPageError(document, "H01", "帳號錯誤");
        // Two Error elements are no error: the rows are read.
        const CResultRecords twice = DispatchReply(id, HKPage(row, "<Error Code='a'/><Error Code='b'/>"));
        EXPECT_EQ(0, twice.Code());
        EXPECT_EQ(1u, twice.Count());
        // Text that is not XML, a document that breaks off, a wrong root element and an empty
        // reply all end in code 8100. The server time stays empty too, even for the second one,
        // whose ServerTime could be seen before the break.
        for (const char* broken : {"not xml", "<Result ServerTime='x'><Data>", "<Other/>", ""}) {
            SCOPED_TRACE(broken);
            DispatchReply(id, broken, &document);
            ExpectNoRecords(document, 8100, "");
        }
    }
}

TEST_F(TSHKReplyTest, MergedQueryRecordsHoldTwentyFiveFields)
{
    const CResultRecords result = DispatchReply(eHKMergeQueryOrderId, HKPage(RowXml(HKMergeOrderRow())));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ(kHKTime, result.ServerTime());
    // Fields are counted from 0. F10 to F14, F20 and F24 are derived from the row: reduced
    // quantity, action flags, creation date and time, error flag, code text and pre-order flag.
    // F11 is "9" here, 1 for cancel plus 8 for cancelling a pending deletion.
    const R expected{"20240105", "0",     "0700", "2",     "1",          "L",   "320.4",      "500", "N1",
                     "100",      "200",   "9",    "2024/01/05", "10:11:12", "",  "改量待送出", "O1",  "WEB",
                     "O1",       "2",     "E9:x", "HKD",  "改量待送出", "320.1", "1"};
    EXPECT_EQ(std::vector<R>{expected}, result.Records());
}

TEST_F(TSHKReplyTest, MergedQueryDerivesItsFields)
{
    // Each case changes some attributes of the full row and names one field with its expected
    // text. F11 adds 1 for CanCancel, 2 for CanModify and 8 for CanCancelPreDelete, so all three
    // give 11. The first two need a capital Y, the third also takes "y", and longer texts such as
    // "YES" count as no. F10 is Qoriginal less Qnext in states 10 and 20, less Qcurrent in 30, 40,
    // 98 and 99, and "0" in 91 and 96. With 1000, 600 and 400, state 10 gives 600 and state 30
    // gives 400. A negative result is kept: 3 less 5 is "-2".
    const std::vector<HKFieldCase> cases = {
        {{{"CanCancel", "Y"}, {"CanModify", "N"}, {"CanCancelPreDelete", "y"}}, 11, "9"},
        {{{"CanCancel", "Y"}, {"CanModify", "y"}, {"CanCancelPreDelete", "y"}}, 11, "9"},
        {{{"CanCancel", "Y"}, {"CanModify", "Y"}, {"CanCancelPreDelete", "Y"}}, 11, "11"},
        {{{"CanCancel", "y"}, {"CanModify", "Y"}, {"CanCancelPreDelete", "N"}}, 11, "2"},
        {{{"CanCancel", "YES"}, {"CanModify", ""}, {"CanCancelPreDelete", "yy"}}, 11, "0"},
        {{{"IsPreOrder", "Y"}}, 24, "1"},
        {{{"IsPreOrder", "y"}}, 24, "1"},
        {{{"IsPreOrder", ""}}, 24, "0"},
        {{{"IsPreOrder", "N"}}, 24, "0"},
        {{{"State", "40"}}, 10, "200"},
        {{{"State", "20"}}, 10, "400"},
        {{{"State", "96"}}, 10, "0"},
        {{{"State", "99"}}, 10, "200"},
        {{{"State", "30"}, {"Qoriginal", "1000"}, {"Qcurrent", "600"}, {"Qnext", "400"}}, 10, "400"},
        {{{"State", "10"}, {"Qoriginal", "1000"}, {"Qcurrent", "600"}, {"Qnext", "400"}}, 10, "600"},
        {{{"State", "98"}, {"Qoriginal", "1000"}, {"Qcurrent", "600"}, {"Qnext", "400"}}, 10, "400"},
        {{{"State", "91"}, {"Qoriginal", "1000"}, {"Qcurrent", "600"}, {"Qnext", "400"}}, 10, "0"},
        {{{"State", "20"}, {"Qoriginal", "3"}, {"Qnext", "5"}}, 10, "-2"},
        {{{"State", "92"}}, 14, "1"},
        {{{"State", "95"}}, 14, "1"},
        {{{"State", "099"}, {"Qmatched", "0"}}, 14, "1"},
        {{{"State", "45"}}, 14, ""},
        {{{"State", "80"}}, 14, ""},
        {{{"State", "97"}, {"Qmatched", "100"}}, 14, ""},
        {{{"State", "97"}, {"Qmatched", "200"}, {"Qcurrent", "1000"}}, 14, ""},
        {{{"Code", "E9"}, {"CodeMsg", "x"}}, 20, "E9:x"},
        {{{"Code", "0"}, {"CodeMsg", ""}}, 20, "0:"},
        {{{"CreateTime", "20240105"}}, 12, "20240105"},
        {{{"CreateTime", "20240105"}}, 13, ""},
        {{{"CreateTime", "d t u"}}, 13, "t u"},
        {{{"CreateTime", " 10:11:12"}}, 12, ""},
        {{{"BS", "b"}}, 3, ""},
        {{{"BS", "B"}}, 3, "1"},
        {{{"Closed", ""}}, 24, "1"},
    };
    // The 25 is the record length that goes with this page; the day and reserved queries below
    // pass 24 and 21.
    ExpectHKFields(eHKMergeQueryOrderId, HKMergeOrderRow(), 25, cases);
}

TEST_F(TSHKReplyTest, MergedQueryRowErrorsAndRowsCutShort)
{
    const TSRowAttrs full = HKMergeOrderRow();
    // The failed row, the cut row and the whole row stand in one page, so the checks also show
    // that nothing is carried from one record into the next.
    const std::string rows = RowXml({{"ErrCode", "E1"}, {"ErrMsg", "m"}, {"OID", "X"}}) +
                             RowXml(Without(full, "Closed")) + RowXml(With(full, "OrderNo", "N2"));
    const CResultRecords result = DispatchReply(eHKMergeQueryOrderId, HKPage(rows));
    EXPECT_EQ(0, result.Code());
    ASSERT_EQ(3u, result.Count());
    // All fields start empty. The four set below are not read from the row but derived from
    // nothing: no quantity, no actions, a bare colon between two empty texts, and no pre-order.
    // The row's OID "X" is dropped.
    R failed(25);
    failed[10] = "0";
    failed[11] = "0";
    failed[20] = ":";
    failed[24] = "0";
    EXPECT_EQ(failed, result.Record(0));
    // OID to OT kept, Session and later lost.
    R cut(25);
    cut[0] = "20240105";
    cut[1] = "0";
    cut[4] = "1";
    cut[10] = "0";
    cut[11] = "0";
    cut[12] = "2024/01/05";
    cut[13] = "10:11:12";
    cut[16] = "O1";
    cut[18] = "O1";
    cut[20] = ":";
    cut[24] = "0";
    // Reading stops at the first missing attribute. Leaving out Closed therefore also costs
    // attributes that the row does have, such as OrderNo in F8, while those read earlier keep
    // their values.
    EXPECT_EQ(cut, result.Record(1));
    // The row after the failed and the cut one is complete again, derived fields included.
    EXPECT_EQ("N2", result.Record(2)[8]);
    EXPECT_EQ("1", result.Record(2)[24]);
    EXPECT_EQ("9", result.Record(2)[11]);
}

TEST_F(TSHKReplyTest, HistoricalQueryRecordsHoldTwentyOneFields)
{
    const CResultRecords result =
        DispatchReply(eHKQueryHisOrderId, HKPage(RowXml(HKHisOrderRow()) + RowXml(With(HKHisOrderRow(), "State", "10"))));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ(kHKTime, result.ServerTime());
    // The historical record has no action flags, error flag or pre-order flag, so the code text
    // moves up from F20 to F17 and the state text from F15 to F14.
    const R expected{"20231201", "0",        "0941", "1",  "1",   "L",  "70",       "1000", "N9",  "400", "400",
                     "TEL",      "2023/12/01", "09:30:00", "完全成交", "H1", "1", "0:ok", "TEL", "HKD", "完全成交"};
    ASSERT_EQ(2u, result.Count());
    EXPECT_EQ(expected, result.Record(0));
    EXPECT_EQ("600", result.Record(1)[10]);   // State 10: Qoriginal less Qnext
    // A row error: empty texts but the derived ones.
    const CResultRecords failed = DispatchReply(eHKQueryHisOrderId, HKPage(RowXml({{"ErrMsg", "m"}})));
    R empty(21);
    empty[10] = "0";
    empty[17] = ":";
    EXPECT_EQ(std::vector<R>{empty}, failed.Records());
    // A row without Session keeps OID to OT.
    const CResultRecords cut = DispatchReply(eHKQueryHisOrderId, HKPage(RowXml(Without(HKHisOrderRow(), "Session"))));
    ASSERT_EQ(1u, cut.Count());
    EXPECT_EQ("1", cut.Record(0)[4]);
    // F3 and F11 are empty although the row still has their attributes: they are read after
    // Session.
    EXPECT_EQ("", cut.Record(0)[3]);
    EXPECT_EQ("", cut.Record(0)[11]);
    EXPECT_EQ("H1", cut.Record(0)[15]);
}

TEST_F(TSHKReplyTest, DayOrderRecordsHoldTwentyFourFields)
{
    const TSRowAttrs day = HKDayOrderRow();
    const CResultRecords result = DispatchReply(eHKQueryOrderId, HKPage(RowXml(day)));
    // The same layout as the merged record without F24. F11 is "1" here, because the 8 for a
    // pending deletion is not part of this page.
    const R expected{"20240105", "0",     "0700", "2",     "1",          "L",   "320.4",      "500", "N1",
                     "100",      "200",   "1",    "2024/01/05", "10:11:12", "",  "改量待送出", "O1",  "WEB",
                     "O1",       "2",     "E9:x", "HKD",  "改量待送出", "320.1"};
    EXPECT_EQ(std::vector<R>{expected}, result.Records());
    // The merged query's two attributes are not read here.
    const CResultRecords extra =
        DispatchReply(eHKQueryOrderId, HKPage(RowXml(With(With(day, "CanCancelPreDelete", "Y"), "IsPreOrder", "Y"))));
    // With both attributes set to Y, F11 stays "1" and no 25th field appears.
    EXPECT_EQ(std::vector<R>{expected}, extra.Records());

    // F10 follows the states as in the merged query: with 10, 8 and 6, state 30 gives 10 - 8 = 2
    // and state 10 gives 10 - 6 = 4; state 100 gives "0". F14 reads State as a number, so "097" is
    // 97. That state is an error when nothing is matched, and not when 5 are. In F11 only a
    // capital Y counts, so "Y" with "y" gives 1. CreateTime is split at its first space, and a
    // leading space leaves the date empty.
    const std::vector<HKFieldCase> cases = {
        {{{"State", "40"}, {"Qoriginal", "10"}, {"Qcurrent", "8"}}, 10, "2"},
        {{{"State", "20"}, {"Qoriginal", "10"}, {"Qnext", "6"}}, 10, "4"},
        {{{"State", "30"}, {"Qoriginal", "10"}, {"Qcurrent", "8"}, {"Qnext", "6"}}, 10, "2"},
        {{{"State", "10"}, {"Qoriginal", "10"}, {"Qcurrent", "8"}, {"Qnext", "6"}}, 10, "4"},
        {{{"State", "97"}, {"Qoriginal", "10"}, {"Qcurrent", "8"}, {"Qnext", "6"}}, 10, "2"},
        {{{"State", "95"}}, 10, "0"},
        {{{"State", "100"}}, 10, "0"},
        {{{"CanCancel", "Y"}, {"CanModify", "Y"}}, 11, "3"},
        {{{"CanCancel", "y"}, {"CanModify", "y"}}, 11, "0"},
        {{{"CanCancel", "Y"}, {"CanModify", "y"}}, 11, "1"},
        {{{"State", "98"}}, 14, ""},
        {{{"State", "95"}}, 14, "1"},
        {{{"State", "90"}}, 14, ""},
        {{{"State", "097"}, {"Qmatched", "0"}}, 14, "1"},
        {{{"State", "097"}, {"Qmatched", "5"}, {"Qcurrent", "8"}}, 14, ""},
        {{{"Code", "0"}, {"CodeMsg", ""}}, 20, "0:"},
        {{{"Code", ""}, {"CodeMsg", ""}}, 20, ":"},
        {{{"CreateTime", " 10:11:12"}}, 12, ""},
        {{{"CreateTime", " 10:11:12"}}, 13, "10:11:12"},
    };
    ExpectHKFields(eHKQueryOrderId, day, 24, cases);

    // Three rows, the second with ErrCode: three records in reply order.
    const CResultRecords three = DispatchReply(
        eHKQueryOrderId, HKPage(RowXml(day) + RowXml({{"ErrCode", "E"}}) + RowXml(With(day, "OrderNo", "N3"))));
    ASSERT_EQ(3u, three.Count());
    // A refused row keeps its place in the list as an empty record, so the host gets as many
    // records as the reply has rows.
    R failed(24);
    failed[10] = "0";
    failed[11] = "0";
    failed[20] = ":";
    EXPECT_EQ(failed, three.Record(1));
    EXPECT_EQ("N3", three.Record(2)[8]);
    // A row without Qcurrent: F10 is Qoriginal, F11 "0", F14 empty, F20 ":".
    const CResultRecords cut = DispatchReply(eHKQueryOrderId, HKPage(RowXml(Without(day, "Qcurrent"))));
    ASSERT_EQ(1u, cut.Count());
    // Qcurrent counts as nothing, so 500 less 0 remains. OrderNo and Qoriginal are read before it
    // and stay; F9 is read after it and is lost.
    EXPECT_EQ("500", cut.Record(0)[10]);
    EXPECT_EQ("0", cut.Record(0)[11]);
    EXPECT_EQ("", cut.Record(0)[14]);
    EXPECT_EQ(":", cut.Record(0)[20]);
    EXPECT_EQ("N1", cut.Record(0)[8]);
    EXPECT_EQ("", cut.Record(0)[9]);
}

TEST_F(TSHKReplyTest, ReservedOrderRecordsHoldTwentyOneFields)
{
    const TSRowAttrs pre = HKPreOrderRowAttrs();
    const CResultRecords result = DispatchReply(eHKQueryPreOrderId, HKPage(RowXml(pre)));
    // This record has no matched or reduced quantity, so the derived fields stand earlier than in
    // the day record: action flags in F9, date and time in F10 and F11, error flag in F12 and code
    // text in F18.
    const R expected{"20240106", "0",  "0005", "1",  "2",  "L",   "61.5", "800", "R1", "9",  "2024/01/05",
                     "08:00:01", "1",  "預約", "P1", "APP", "P1",  "1",    "0:",  "HKD", "預約"};
    EXPECT_EQ(std::vector<R>{expected}, result.Records());

    // Here CanModify also counts with a small "y": "Y" and "y" give 1 + 2 = 3, where the day query
    // gives 1. A CanCancelPreDelete of Y adds 8, making 11. F12 is "1" for state 93 but empty for
    // 0, 90 and 97.
    const std::vector<HKFieldCase> cases = {
        {{{"CanCancel", "Y"}, {"CanModify", "y"}, {"CanCancelPreDelete", ""}}, 9, "3"},
        {{{"CanCancel", "Y"}, {"CanModify", "y"}, {"CanCancelPreDelete", "Y"}}, 9, "11"},
        {{{"CanCancel", "n"}, {"CanModify", "n"}, {"CanCancelPreDelete", "n"}}, 9, "0"},
        {{{"State", "97"}}, 12, ""},
        {{{"State", "0"}}, 12, ""},
        {{{"State", "93"}}, 12, "1"},
        {{{"State", "90"}}, 12, ""},
        {{{"CreateTime", " 08:00:01"}}, 10, ""},
        {{{"CreateTime", " 08:00:01"}}, 11, "08:00:01"},
        {{{"CreateTime", "20240105"}}, 11, ""},
    };
    ExpectHKFields(eHKQueryPreOrderId, pre, 21, cases);
    // A row with ErrCode: empty fields but F9 "0" and F18 ":".
    const CResultRecords failed = DispatchReply(eHKQueryPreOrderId, HKPage(RowXml({{"ErrCode", "E"}, {"OID", "P"}})));
    // The error flag F12 stays empty as well: a row error does not set it, and the row's OID "P"
    // does not reach the record.
    R empty(21);
    empty[9] = "0";
    empty[18] = ":";
    EXPECT_EQ(std::vector<R>{empty}, failed.Records());
}

TEST_F(TSHKReplyTest, QueryPagesWithoutRowsGiveTheServerTimeAlone)
{
    for (int id : {eHKQueryOrderId, eHKQueryHisOrderId, eHKQueryPreOrderId, eHKMergeQueryOrderId}) {
        SCOPED_TRACE(id);
        std::string document;
        DispatchReply(id, HKPage(""), &document);
        ExpectNoRecords(document, 0, kHKTime);
        // A reply without a Data element is treated like one with no rows, not as a failure; its
        // own server time "t" is still passed on.
        DispatchReply(id, "<Result ServerTime='t'/>", &document);
        ExpectNoRecords(document, 0, "t");
    }
}

TEST_F(TSHKReplyTest, Big5TextsReachTheDocumentByteForByte)
{
    // Every double-byte lead and a trail byte that is '\\' or '|' in ASCII.
    const std::string state = "\xA4\x40\xB1\x5C\xC6\x7C\xF9\xFE";
    const std::string code = "\xA6\xA8\xA5\x5C";
    // The byte comparison holds only when the process runs with code page 950, Traditional Chinese
    // Big5, so the test stops here under any other.
    ASSERT_EQ(950u, GetACP());
    const TSRowAttrs row = WithAll(HKMergeOrderRow(), {{"StateMsg", state.c_str()}, {"CodeMsg", code.c_str()}});
    const CResultRecords merged = DispatchReply(eHKMergeQueryOrderId, HKPage(RowXml(row)));
    ASSERT_EQ(1u, merged.Count());
    EXPECT_EQ(state, merged.Record(0)[15]);
    // StateMsg goes into two fields, F15 and F22, and both copies must keep their bytes.
    EXPECT_EQ(state, merged.Record(0)[22]);
    // The code text is joined from its parts around a colon; the trail byte 0x5C at its end must
    // not be taken for a backslash.
    EXPECT_EQ("E9:" + code, merged.Record(0)[20]);
    // The day query is checked separately with the same texts, since its replies have an id and a
    // record length of their own.
    const CResultRecords day = DispatchReply(eHKQueryOrderId, HKPage(RowXml(WithAll(HKDayOrderRow(),
                                                                                {{"StateMsg", state.c_str()},
                                                                                 {"CodeMsg", code.c_str()}}))));
    ASSERT_EQ(1u, day.Count());
    EXPECT_EQ(state, day.Record(0)[15]);
    EXPECT_EQ("E9:" + code, day.Record(0)[20]);
}
