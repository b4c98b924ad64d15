// The Hong Kong account replies through the dispatcher: fills with their amount and trimmed match
// time, positions and transactions, bank balances with the follow-up request of a pending row,
// bank accounts, withdrawals, the withdrawal history and currency rates; rows cut short, row
// errors, page errors, replies that do not load, and hostile replies.
#include <gtest/gtest.h>

#include "HKReplyTest.h"

namespace
{
// Feeds reply pages to the dispatcher under a function id and compares the records read back field
// by field. Rows are built from attribute lists; HKPage wraps them, and DispatchReply returns the
// parsed result and can also hand out the document, for answers that are a follow-up request or an
// error. One rule runs through the tests: a row's attributes are read in a fixed order, a missing
// one leaves those after it empty, and the next row starts afresh. Balance pages add another: a
// pending row turns the whole answer into a new request.
typedef std::vector<std::string> R;

class TSHKAccountReplyTest : public HKReplyTest
{
};

enum
{
    // The id decides how a page is read. eHKPollId is read as eHKBankBalanceId is; for a page that
    // loads, eHKSilentId gives code 0 without records and eHKTimeoutId a page error with the text
    // Time Out.
    eHKMatchId = 61, eHKHisMatchId = 62, eHKRtPositionId = 63, eHKTransId = 64, eHKBankIDId = 65,
    eHKBankBalanceId = 66, eHKWithdrawId = 67, eHKWithdrawCancelId = 68, eHKQueryWithdrawId = 69,
    eHKQueryHisWithdrawId = 70, eHKPollId = 71, eHKSilentId = 72, eHKTimeoutId = 73, eHKCurrencyRateId = 76
};
}

TEST_F(TSHKAccountReplyTest, TodaysFillsHoldTwentyFields)
{
    const CResultRecords result = DispatchReply(eHKMatchId, HKPage(RowXml(HKMatchRowAttrs())));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ(kHKTime, result.ServerTime());
    // Field 7 is not in the row: it is price times quantity with two decimals, 8.25 times 400
    // giving 3300.00.
    const R expected{"20240105", "0",   "0700", "1",   "1",   "8.25", "400", "3300.00", "N1",  "20240105",
                     "101112",   "C1",  "12.5", "O1",  "2",   "HKD",  "WEB", "L",       "2024/01/05", "10:11:12"};
    EXPECT_EQ(std::vector<R>{expected}, result.Records());

    // A match time longer than six characters loses its last two, whatever is left: 10111299 gives
    // 101112, but 1011129 gives 10111. Side codes match whole and by case, so b and BS give an
    // empty field. The quantity is cut to a whole number before the product: 2000.9 counts as
    // 2000, and 12.5 times 2000 is 25000.00. CreateTime is split at its first blank, so "d t u"
    // leaves "t u" in field 19.
    const std::vector<HKFieldCase> cases = {
        {{{"MatchTime", "10111299"}}, 10, "101112"},
        {{{"MatchTime", "1011129"}}, 10, "10111"},
        {{{"MatchTime", "101112"}}, 10, "101112"},
        {{{"MatchTime", ""}}, 10, ""},
        {{{"BS", "S"}}, 3, "2"},
        {{{"BS", "b"}}, 3, ""},
        {{{"BS", "BS"}}, 3, ""},
        {{{"Price", "12.5"}, {"Qmatched", "2000"}}, 7, "25000.00"},
        {{{"Price", "12.5"}, {"Qmatched", "2000.9"}}, 7, "25000.00"},
        {{{"Price", ""}}, 7, "0.00"},
        {{{"Qmatched", ""}}, 7, "0.00"},
        {{{"CreateTime", "d t u"}}, 19, "t u"},
        {{{"CreateTime", "20240105"}}, 18, "20240105"},
        {{{"CreateTime", "20240105"}}, 19, ""},
    };
    ExpectHKFields(eHKMatchId, HKMatchRowAttrs(), 20, cases);
    // PriceType is read a second time after Source: that read is the one written.
    EXPECT_EQ("M", DispatchReply(eHKMatchId, HKPage(RowXml(With(HKMatchRowAttrs(), "PriceType", "M"))))
                       .Record(0)[17]);

    // Without Fee: Fee and every later field empty; a row error: 19 empty fields and 0.00; the rows
    // after them read whole.
    const CResultRecords cut = DispatchReply(
        eHKMatchId, HKPage(RowXml(Without(HKMatchRowAttrs(), "Fee")) + RowXml({{"ErrCode", "E"}, {"ErrMsg", "m"}}) +
                             RowXml(HKMatchRowAttrs())));
    ASSERT_EQ(3u, cut.Count());
    R lost = expected;
    // Fields 13 and 14 stay filled although they come after the fee in the record: they are read
    // before it, and the order of reading decides what is lost.
    for (size_t i : {12u, 15u, 16u, 17u, 18u, 19u})
        lost[i] = "";
    EXPECT_EQ(lost, cut.Record(0));
    R failed(20);
    // Missing price and quantity count as 0, so the amount is the one field a failed row still
    // fills.
    failed[7] = "0.00";
    EXPECT_EQ(failed, cut.Record(1));
    EXPECT_EQ(expected, cut.Record(2));
}

TEST_F(TSHKAccountReplyTest, HistoricalFillsHoldFifteenFields)
{
    const CResultRecords result = DispatchReply(eHKHisMatchId, HKPage(RowXml(HKHisMatchRowAttrs())));
    const R expected{"20231201", "0", "0005", "2", "1", "12.5", "2000", "25000.00", "0930", "2", "USD", "APP",
                     "2023/12/01", "09:30:00", "L"};
    EXPECT_EQ(std::vector<R>{expected}, result.Records());
    // OID, OrderNo and CID are read in their places but not written: a row without CID loses the rest.
    const CResultRecords cut = DispatchReply(eHKHisMatchId, HKPage(RowXml(Without(HKHisMatchRowAttrs(), "CID")) +
                                                                  RowXml({{"ErrMsg", "m"}})));
    R empty(15);
    // Both rows come out alike: without CID none of the written attributes survives, so CID is
    // read ahead of them. Only the computed amount is left.
    empty[7] = "0.00";
    EXPECT_EQ((std::vector<R>{empty, empty}), cut.Records());
}

TEST_F(TSHKAccountReplyTest, PositionsCombineTheirQuantities)
{
    const TSRowAttrs row = {{"StockID", "0700"}, {"QtyInfo1", "1000"}, {"QtyInfo2", "q2"}, {"QtyInfo3", "q3"},
                            {"QtyInfo4", "200"}, {"QtyInfo5", "300"},  {"Currency", "HKD"}};
    const CResultRecords result = DispatchReply(eHKRtPositionId, HKPage(RowXml(row)));
    // Field 2 is QtyInfo1 plus QtyInfo4 less QtyInfo5: 1000 + 200 - 300 = 900. The parts are
    // written as well, QtyInfo4 ahead of QtyInfo3.
    EXPECT_EQ((std::vector<R>{R{"0700", "1000", "900", "q2", "200", "q3", "300", "HKD"}}), result.Records());
    const struct
    {
        std::vector<std::pair<const char*, const char*>> values;
        // The result may go below zero: 1000 + 200 - 1500 = -300. A fraction is dropped before
        // adding, so 1000.5 counts as 1000. With 20-digit quantities the result stops at
        // 2147483647, the largest 32-bit int, and does not wrap to a negative number.
        const char* combined;
    } cases[] = {
        {{{"QtyInfo5", "1500"}}, "-300"},
        {{{"QtyInfo1", "1000.5"}}, "900"},
        {{{"QtyInfo1", "99999999999999999999"}, {"QtyInfo4", "99999999999999999999"}, {"QtyInfo5", "0"}}, "2147483647"},
    };
    for (const auto& c : cases) {
        std::string what;
        const CResultRecords one = DispatchReply(eHKRtPositionId, HKPage(RowXml(WithAll(row, c.values, &what))));
        SCOPED_TRACE(what);
        EXPECT_EQ(c.combined, one.Record(0)[2]);
    }
    const CResultRecords failed =
        DispatchReply(eHKRtPositionId, HKPage(RowXml({{"ErrCode", "E"}}) + RowXml(Without(row, "QtyInfo4"))));
    ASSERT_EQ(2u, failed.Count());
    EXPECT_EQ((R{"", "", "0", "", "", "", "", ""}), failed.Record(0));
    // Reading stops at the missing QtyInfo4, so QtyInfo5 counts as 0 too: 1000 + 0 - 0 = 1000. q3
    // is kept because it was read before.
    EXPECT_EQ((R{"0700", "1000", "1000", "q2", "", "q3", "", ""}), failed.Record(1));
}

TEST_F(TSHKAccountReplyTest, TransactionsHoldTwentyTwoFields)
{
    TSRowAttrs row = {{"StockID", "0700"}, {"BS", "S"},     {"TDate", "20240105"}, {"AccDate", "20240109"},
                      {"Qty", "400"},      {"Price", "320"}, {"Amount", "128000"}, {"Net", "127000"}};
    for (int i = 1; i <= 7; ++i)
        row.emplace_back("Fee" + std::to_string(i), "f" + std::to_string(i));
    row.insert(row.end(), {{"Currency", "HKD"}, {"Source", "W"}, {"TT", "0"}});
    const CResultRecords result = DispatchReply(eHKTransId, HKPage(RowXml(row) + RowXml({{"ErrCode", "E"}})));
    // Fields 0 to 2 and 12 stay empty even for a complete row. Fee1 stands in field 11, ahead of
    // the net amount, and Fee2 to Fee7 follow it in 14 to 19.
    const R expected{"", "", "", "20240105", "20240109", "0700", "2", "400", "128000", "320", "HKD",
                     "f1", "", "127000", "f2", "f3", "f4", "f5", "f6", "f7", "W", "0"};
    // The amount is copied from the row here and not computed, so a row error leaves all 22 fields
    // empty, without the 0.00 of the fills.
    EXPECT_EQ((std::vector<R>{expected, R(22)}), result.Records());
    EXPECT_EQ("", DispatchReply(eHKTransId, HKPage(RowXml(With(row, "BS", "b")))).Record(0)[6]);
}

TEST_F(TSHKAccountReplyTest, BalancesGiveTwentyThreeFieldsOrTheFollowUpOfAPendingRow)
{
    for (int id : {eHKBankBalanceId, eHKPollId}) {
        SCOPED_TRACE(id);
        // Two complete rows, one also carrying a Cookie: balance records.
        const CResultRecords two = DispatchReply(
            id, HKPage(RowXml(HKBalanceRowAttrs()) + RowXml(With(HKBalanceRowAttrs("A2"), "Cookie", "c"))));
        EXPECT_EQ(0, two.Code());
        EXPECT_EQ(kHKTime, two.ServerTime());
        EXPECT_EQ((std::vector<R>{HKBalanceRecord(), HKBalanceRecord("A2")}), two.Records());

        // The only row pending: the follow-up request.
        std::string document;
        // The returned result is not used, since the answer is a Request document and not a
        // Result.
        DispatchReply(id, HKPage(RowXml({{"Cookie", "K1"}})), &document);
        CResultDoc request;
        ASSERT_TRUE(request.Load(document)) << document;
        EXPECT_EQ("5", request.Attr("/Request", "Cmd"));
        EXPECT_EQ("20", request.Attr("/Request", "SubCmd"));
        EXPECT_EQ("0", request.Text("/Request/ParametersArray/Parameters/P0"));
        EXPECT_EQ("K1", request.Text("/Request/ParametersArray/Parameters/P1"));
        EXPECT_EQ(0, request.Count("/Request/Data"));

        // Complete rows before a pending one: the follow-up of the pending row's cookie.
        DispatchReply(id,
                      HKPage(RowXml(HKBalanceRowAttrs()) + RowXml(HKBalanceRowAttrs("A2")) +
                                    RowXml({{"AID", "A3"}, {"Cookie", "K&amp;+=\xA4\x40"}}) + RowXml({{"Cookie", "K9"}})),
                      &document);
        // The first pending row decides: its cookie goes out and not K9, and the two complete rows
        // before it are dropped. The cookie must be escaped again when written, or its & would
        // break the document.
        ASSERT_TRUE(request.Load(document)) << document;
        EXPECT_EQ("20", request.Attr("/Request", "SubCmd"));
        EXPECT_EQ("0", request.Text("/Request/ParametersArray/Parameters/P0"));
        EXPECT_EQ("K&+=\xA4\x40", request.Text("/Request/ParametersArray/Parameters/P1"));
        EXPECT_EQ(2, request.Count("/Request/ParametersArray/Parameters/*"));

        // A row without Amount1 and without Cookie: its record with F22 empty; the next row is read.
        const CResultRecords cut = DispatchReply(
            id, HKPage(RowXml(Without(HKBalanceRowAttrs(), "Amount1")) + RowXml({{"ErrMsg", "m"}}) +
                              RowXml(HKBalanceRowAttrs("A4"))));
        EXPECT_EQ(0, cut.Code());
        R lost = HKBalanceRecord();
        lost[22] = "";
        // The middle row has no balance fields but no cookie either, so there is nothing to ask
        // for again and it becomes an empty record.
        EXPECT_EQ((std::vector<R>{lost, R(23), HKBalanceRecord("A4")}), cut.Records());
        // A row with every attribute empty is complete.
        TSRowAttrs blank = HKBalanceRowAttrs();
        for (auto& a : blank)
            a.second = "";
        // An attribute that is present but empty counts as read; only an absent one cuts a row
        // short.
        EXPECT_EQ((std::vector<R>{R(23)}), DispatchReply(id, HKPage(RowXml(blank))).Records());
    }
}

TEST_F(TSHKAccountReplyTest, TheSilentAndTheLastFollowUpIgnoreWhatThePageSays)
{
    const std::string rows = RowXml(HKBalanceRowAttrs());
    std::string document;
    for (const std::string& reply : {HKPage(rows), HKPage(RowXml({{"Cookie", "K"}})),
                                     HKPage(rows, "<Error Code='B1' Msg='m'/>")}) {
        SCOPED_TRACE(reply);
        DispatchReply(eHKSilentId, reply, &document);
        // The code stays 0 even for page error B1, and the cookie starts no further request.
        ExpectNoRecords(document, 0, "");
    }
    DispatchReply(eHKTimeoutId, HKPage(rows), &document);
    ExpectPageError(document, "", "Time Out");
    DispatchReply(eHKTimeoutId, HKPage(rows, "<Error Code='B1' Msg='m'/>"), &document);
    // The page's own code is kept but its text m is replaced; without a page error the code is
    // empty.
    ExpectPageError(document, "B1", "Time Out");
    // A reply that does not load is a transport failure on every balance page.
    for (int id : {eHKBankBalanceId, eHKPollId, eHKSilentId, eHKTimeoutId, eHKBankIDId}) {
        SCOPED_TRACE(id);
        DispatchReply(id, "<Result><Data>", &document);
        // The unclosed reply fails before the id's own rule applies: the silent id reports 8100
        // instead of 0, and the last one does not say Time Out.
        ExpectNoRecords(document, 8100, "");
    }
}

TEST_F(TSHKAccountReplyTest, BankAccountsHoldSixFields)
{
    const TSRowAttrs row = {{"BrokerBankID", "012"}, {"BrokerBankName", "中銀"}, {"BrokerBankAcc", "B-1"},
                            {"InvestBankID", "024"}, {"InvestBankName", "恒生"}, {"InvestBankAcc", "I-1"}};
    const CResultRecords result =
        DispatchReply(eHKBankIDId, HKPage(RowXml(row) + RowXml(Without(row, "BrokerBankAcc")) + RowXml(row)));
    const R whole{"012", "中銀", "B-1", "024", "恒生", "I-1"};
    // The InvestBank attributes are in the second row but come after the missing account, so they
    // are lost with it.
    EXPECT_EQ((std::vector<R>{whole, R{"012", "中銀", "", "", "", ""}, whole}), result.Records());
}

TEST_F(TSHKAccountReplyTest, WithdrawalsEnteredCancelledAndListed)
{
    const std::string one = RowXml({{"Code", "0"}, {"OID", "W1"}, {"Amount", "5000"}});
    for (int id : {eHKWithdrawId, eHKWithdrawCancelId}) {
        SCOPED_TRACE(id);
        const CResultRecords result = DispatchReply(id, HKPage(one));
        EXPECT_EQ(kHKTime, result.ServerTime());
        EXPECT_EQ((std::vector<R>{R{"W1", "5000"}}), result.Records());
        // ErrCode beside them: an ordinary row.
        EXPECT_EQ((std::vector<R>{R{"W1", "5000"}}),
                  DispatchReply(id, HKPage(RowXml({{"ErrCode", "E"}, {"ErrMsg", "m"}, {"Code", "0"},
                                                          {"OID", "W1"}, {"Amount", "5000"}})))
                      .Records());
        // These pages take a single row. With two, neither is used, and one record of two empty
        // fields comes back.
        EXPECT_EQ((std::vector<R>{R{"", ""}}), DispatchReply(id, HKPage(one + one)).Records());
        EXPECT_EQ((std::vector<R>{R{"W1", ""}}),
                  DispatchReply(id, HKPage(RowXml({{"Code", "0"}, {"OID", "W1"}}))).Records());
    }
    const TSRowAttrs listed = {{"AID", "A1"},         {"FuncID", "F"},          {"OID", "W1"},     {"TDate", "20240105"},
                               {"TTime", "101112"},   {"Currency", "HKD"},      {"Amount", "5000"}, {"Status", "1"},
                               {"CodeMsg", "ok"},     {"ConfirmTime", "101113"}, {"ConfirmDate", "20240105"},
                               {"Action", "W"},       {"WebID", "web"}};
    const CResultRecords query = DispatchReply(
        eHKQueryWithdrawId, HKPage(RowXml(listed) + RowXml({{"ErrCode", "E"}}) + RowXml(Without(listed, "OID"))));
    // The record does not follow the order of the row: OID moves ahead of FuncID, and ConfirmDate
    // ahead of Status.
    const R whole{"A1", "W1", "F", "20240105", "101112", "HKD", "5000", "20240105", "1", "101113", "ok", "W", "web"};
    R noOid(13);
    // AID and FuncID are read before OID and so survive its loss. They are written to fields 0 and
    // 2, which leaves a gap between them.
    noOid[0] = "A1";
    noOid[2] = "F";
    EXPECT_EQ((std::vector<R>{whole, R(13), noOid}), query.Records());
}

TEST_F(TSHKAccountReplyTest, WithdrawalHistoryAndCurrencyRatesReadOnAfterAShortRow)
{
    const TSRowAttrs history = {{"AID", "a"},        {"FuncID", "f"},  {"OID", "o"},    {"TDate", "20240105"},
                                {"TTime", "101112"}, {"Currency", "HKD"}, {"Amount", "10"}, {"Status", "1"},
                                {"CodeMsg", "ok"}};
    const CResultRecords his = DispatchReply(
        eHKQueryHisWithdrawId, HKPage(RowXml(history) + RowXml({{"ErrMsg", "m"}}) +
                                             RowXml(Without(history, "TTime")) + RowXml(history)));
    const R whole{"a", "o", "f", "20240105", "101112", "HKD", "10", "1", "ok"};
    EXPECT_EQ((std::vector<R>{whole, R(9), R{"a", "o", "f", "20240105", "", "", "", "", ""}, whole}), his.Records());
    std::string document;
    DispatchReply(eHKQueryHisWithdrawId, HKPage(RowXml(history), "<Error Code='' Msg='m'/>"), &document);
    // An Error element makes the page an error even with an empty code, and it wins over the good
    // row beside it.
    ExpectPageError(document, "", "m");

    const TSRowAttrs rate = {{"Currency", "USD"},   {"CurrencyName", "美元"}, {"TEXRATE", "7.8000"},
                             {"CEXRATE", "7.7500"}, {"FIXPART", "1"},         {"RATE", "0.12800"},
                             {"MDATE", "20240105"}, {"MTIME", "101112"}};
    const CResultRecords rates = DispatchReply(
        eHKCurrencyRateId,
        HKPage(RowXml(rate) + RowXml(Without(With(rate, "Currency", "JPY"), "FIXPART")) +
                      RowXml(With(rate, "Currency", "EUR"))));
    const R usd{"USD", "美元", "7.8000", "7.7500", "1", "0.12800", "20240105", "101112"};
    R eur = usd;
    eur[0] = "EUR";
    // Without FIXPART the rate, date and time are lost as well, though the row has them.
    EXPECT_EQ((std::vector<R>{usd, R{"JPY", "美元", "7.8000", "7.7500", "", "", "", ""}, eur}), rates.Records());
}

TEST_F(TSHKAccountReplyTest, HostileReplies)
{
    // A 100 KB cookie comes back whole.
    const std::string cookie(100 * 1024, 'k');
    std::string document;
    DispatchReply(eHKBankBalanceId, HKPage(RowXml({{"Cookie", cookie}})), &document);
    CResultDoc request;
    ASSERT_TRUE(request.Load(document));
    EXPECT_EQ(cookie, request.Text("/Request/ParametersArray/Parameters/P1"));
    // 10,000 balance rows.
    std::string rows;
    const std::string row = RowXml(HKBalanceRowAttrs());
    for (int i = 0; i < 10000; ++i)
        rows += row;
    const CResultRecords many = DispatchReply(eHKBankBalanceId, HKPage(rows));
    ASSERT_EQ(10000u, many.Count());
    // The last record is compared in full, since a row shifted or damaged on the way would show
    // here.
    EXPECT_EQ(HKBalanceRecord(), many.Record(9999));
    // Fills with every attribute empty, and 20-digit quantities and prices.
    TSRowAttrs blank = HKMatchRowAttrs();
    for (auto& a : blank)
        a.second = "";
    const CResultRecords empty = DispatchReply(eHKMatchId, HKPage(RowXml(blank)));
    R zero(20);
    // Empty text multiplies as 0, just as missing attributes do in a row error.
    zero[7] = "0.00";
    EXPECT_EQ(std::vector<R>{zero}, empty.Records());
    const CResultRecords huge = DispatchReply(
        eHKMatchId, HKPage(RowXml(WithAll(HKMatchRowAttrs(), {{"Qmatched", "99999999999999999999"},
                                                                     {"Price", "99999999999999999999"}}))));
    ASSERT_EQ(1u, huge.Count());
    const std::string amount = huge.Record(0)[7];
    EXPECT_EQ(".00", amount.substr(amount.size() - 3));
    EXPECT_EQ(std::string::npos, amount.find('-'));
    // The quantity stops at 2147483647 and the price is about 1e20, so the amount is about
    // 2.147e29 and starts with 2. An unlimited quantity would give about 1e40, which starts with
    // another digit, and a wrapped one could bring a minus sign.
    EXPECT_EQ('2', amount[0]);
}
