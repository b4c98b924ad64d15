// The rules the transaction, position, inventory and underwriting parsers share, as one table run
// through the dispatcher for each of them; and the market-state and login parsers, which no route
// reaches, through the dispatcher.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "GatewayParsersRegistered.h"
#include "ResultChecks.h"
#include "StatementRows.h"
#include "TSLoginParser.h"
#include "TSMarketStateParser.h"

namespace
{
// One parser of the family: its request id, a complete Row and the record it gives, and whether its
// result carries the reply's server time.
struct TSStatementPage
{
    const char* name;
    int id;
    // The order of the attributes matters: the tests blank the first and remove the third by
    // position.
    TSRowAttrs row;
    TSRecordTexts record;
    bool serverTime;
    const char* cutLast;   // the last field when the row's reading ends at its third attribute
};

std::vector<TSStatementPage> StatementPages()
{
    // Only S0013 leaves the server time out of its result. For eQueryUnderwriting the last field
    // is filled even when a Row is cut short, hence its cutLast of kCanSubscribe where the others
    // expect an empty text.
    return {
        {"eTrans", 17, TransRow(), kTransRecord, true, ""},
        {"eRtPosition", 18, RtPositionRow(), kRtPositionRecord, true, ""},
        {"S0013", 29, InventoryRow(), kInventoryRecord, false, ""},
        {"eQueryUnderwriting", 31, WithAll(QueryUnderwritingRow(), {{"Status", "10"}, {"Msg", "m"}}),
         QueryUnderwritingRecord("1", "m"), true, kCanSubscribe},
        {"eListUnderwriting", 32, ListUnderwritingRow(), kListUnderwritingRecord, true, ""},
    };
}

// Page writes this time into its replies and the tests expect it back, so both sides use one
// constant.
const char kTime[] = "2024/01/02 09:01:02";

// Error elements go directly under Result, ahead of Data; row elements go inside Data.
std::string Page(const std::string& errors, const std::string& rows)
{
    return std::string("<Result ServerTime='") + kTime + "'>" + errors + "<Data>" + rows + "</Data></Result>";
}

// The member keeps the parsers registered while a test runs; the dispatcher finds them by request
// id.
class TSStatementCommonRulesTest : public testing::Test
{
protected:
    CGatewayParsersRegistered m_registered;
};
}

TEST_F(TSStatementCommonRulesTest, CommonRules)
{
    for (const TSStatementPage& page : StatementPages()) {
        const std::string row = RowXml(page.row);
        // The first attribute present but empty: the row is read on to its end.
        TSRowAttrs emptyFirst = page.row;
        // An empty value counts as read. Only a missing attribute ends the reading of a Row, as
        // the cut Row further down shows.
        emptyFirst[0].second = "";
        // A single Error element with text in Code or Msg is a page error, even when Code is 0,
        // and its Rows are dropped. With both empty or absent, or with two Error elements, the
        // Rows are read as if no Error were there. The texts are null where the code is not 8200,
        // since they are compared only for that code.
        const struct
        {
            const char* what;
            std::string reply;
            int code;
            const char* errCode;
            const char* desc;
            size_t records;
        } cases[] = {
            {"an Error with an empty Code", Page("<Error Code='' Msg='m'/>", row), 8200, "", "m", 0},
            {"an Error with Code 0", Page("<Error Code='0'/>", row), 8200, "0", "", 0},
            {"an Error with both empty", Page("<Error Code='' Msg=''/>", row + row), 0, nullptr, nullptr, 2},
            {"an Error without attributes", Page("<Error/>", row), 0, nullptr, nullptr, 1},
            {"two Error elements", Page("<Error Code='E1' Msg='a'/><Error Code='E2' Msg='b'/>", row + row), 0, nullptr,
             nullptr, 2},
            {"no row element", Page("", ""), 0, nullptr, nullptr, 0},
            {"an empty attribute", Page("", RowXml(emptyFirst)), 0, nullptr, nullptr, 1},
            {"no XML", "Service Unavailable", 8100, nullptr, nullptr, 0},
            {"cut XML", Page("", row).substr(0, 60), 8100, nullptr, nullptr, 0},
            {"another root", "<Reply ServerTime='T'><Data>" + row + "</Data></Reply>", 8100, nullptr, nullptr, 0},
        };
        // The cut reply ends after 60 characters: the Result tag takes 41 and the Data tag 6, so
        // the text breaks off 13 characters into the Row. The reply with another root is well
        // formed and is refused all the same.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(page.name) + ": " + c.what);
            std::string document;
            const CResultRecords result = DispatchReply(page.id, c.reply, &document);
            EXPECT_EQ(c.code, result.Code());
            // This has to stop the test, because the loop below reads records up to the expected
            // count.
            ASSERT_EQ(c.records, result.Count());
            CResultDoc doc;
            ASSERT_TRUE(doc.Load(document));
            if (c.code == 8200) {
                EXPECT_EQ(c.errCode, doc.Text("/Result/Error/ErrCode"));
                EXPECT_EQ(c.desc, doc.Text("/Result/Error/Desc"));
                // A page error carries no server time, although the reply had one.
                EXPECT_EQ("", result.ServerTime());
            } else if (c.code == 0) {
                // The expected time depends on the parser, not on the reply, which has it in these
                // cases.
                EXPECT_EQ(page.serverTime ? kTime : "", result.ServerTime());
                for (size_t i = 0; i < c.records; ++i) {
                    // Read whole: the last field is the complete row's.
                    ASSERT_EQ(page.record.size(), result.Record(i).size());
                    EXPECT_EQ(page.record.back(), result.Record(i).back());
                }
            }
        }
        // The third attribute missing: the first two read, the rest empty.
        TSRowAttrs cut = page.row;
        // The third attribute is removed, not emptied, so reading ends after two. The complete Row
        // behind it must come out whole, which shows that the damage stays within one Row.
        cut.erase(cut.begin() + 2);
        const CResultRecords partly = DispatchReply(page.id, Page("", RowXml(cut) + row));
        ASSERT_EQ(2u, partly.Count()) << page.name;
        EXPECT_EQ(page.record[0], partly.Record(0)[0]) << page.name;
        EXPECT_EQ(page.cutLast, partly.Record(0).back()) << page.name;
        EXPECT_EQ(page.record, partly.Record(1)) << page.name;
        // Rows as usual beside two Error elements.
        const CResultRecords twice = DispatchReply(page.id, Page("<Error Code='E1'/><Error Code='E2'/>", row));
        // The Error elements here have a Code but no Msg; being two, they still count as no page
        // error.
        EXPECT_EQ(std::vector<TSRecordTexts>{page.record}, twice.Records()) << page.name;
    }
}

TEST_F(TSStatementCommonRulesTest, MarketStateIsReadButWritesNothing)
{
    const std::string group = "<Group TT='0' TradeTime='0900' HaltTime='1330' "
                              "TDate='20240102' LastTDate='20231229' "
                              "State='1' NextState='2' NextChangTime='1330'/>";
    // NextState and NextChangTime are both absent here, so reading ends after State.
    const std::string noNext = "<Group TT='1' TradeTime='0845' HaltTime='1345' TDate='20240102' "
                               "LastTDate='20231229' State='0'/>";
    {
        // A page error and Groups: the result stays as the reset left it.
        CTSDispatcher dispatcher;
        CTSReplyParser* parser = dispatcher.CreateParser(2, true);
        ASSERT_NE(nullptr, parser);
        // The checked cast proves the type that the static_cast below relies on.
        ASSERT_NE(nullptr, dynamic_cast<CTSMarketStateParser*>(parser));
        EXPECT_EQ(1, parser->Parse(Page("<Error Code='S1' Msg='closed'/>", group + group).c_str()));
        // The parser keeps the error code but stores neither of the two Groups.
        EXPECT_EQ("S1", parser->GetErrorCode());
        EXPECT_EQ(0u, static_cast<CTSMarketStateParser*>(parser)->GetRowCount());
        const std::string document = dispatcher.RenderResult();
        ExpectNoRecords(document, 0, "");
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        // The error stays inside the parser: the rendered document has code 0 and no Error
        // element.
        EXPECT_EQ(0, doc.Count("/Result/Error"));
    }
    {
        // Groups read in order, one without NextState; Rows are not its rows.
        CTSDispatcher dispatcher;
        CTSReplyParser* parser = dispatcher.CreateParser(2, true);
        ASSERT_NE(nullptr, parser);
        EXPECT_EQ(1, parser->Parse(Page("", group + noNext + "<Row TT='9'/>").c_str()));
        const auto* state = static_cast<CTSMarketStateParser*>(parser);
        // Three elements were sent and two count, because this parser takes its rows from Group
        // and passes over Row.
        ASSERT_EQ(2u, state->GetRowCount());
        EXPECT_EQ((TSTexts{"0", "0900", "1330", "20240102", "20231229", "1", "2", "1330"}), state->GetRow(0)->m_values);
        // The six values read keep their places and the last two stay empty, so the columns do not
        // shift.
        EXPECT_EQ((TSTexts{"1", "0845", "1345", "20240102", "20231229", "0", "", ""}), state->GetRow(1)->m_values);
        // The parser holds the server time, while the rendered result further down stays without
        // it.
        EXPECT_EQ(kTime, parser->GetServerTime());
        CResultRecords result;
        ASSERT_TRUE(result.Load(dispatcher.RenderResult()));
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("", result.ServerTime());
        EXPECT_EQ(0u, result.Count());
    }
    // Only Rows: nothing read.
    CTSMarketStateParser rowsOnly;
    // With no Group in the reply Parse returns 0, although the reply itself is well formed.
    EXPECT_EQ(0, rowsOnly.Parse(Page("", "<Row TT='0'/>").c_str()));
    EXPECT_EQ(0u, rowsOnly.GetRowCount());
}

TEST_F(TSStatementCommonRulesTest, LoginReplyIsReadButAddsNothing)
{
    const std::string row = "<Row AID='9A95-1234567' Name='王小明' "
                            "ID='A123456789' Creator='C' SFID='S' NeedNewPWD='N' "
                            "Type='1' CAID='CA1' VerifyCA='Y' Status='0'/>";
    // The login reply must hold exactly one Row. Two give 0 and store nothing. One without Type
    // also gives 0, but its six leading values are kept and the other four are empty.
    const struct
    {
        const char* what;
        std::string rows;
        int parsed;
        TSTexts values; // empty: no row
    } cases[] = {
        {"one Row", row, 1, {"9A95-1234567", "王小明", "A123456789", "C", "S", "N", "1", "CA1", "Y", "0"}},
        {"two Rows", row + row, 0, {}},
        {"a Row without Type",
         "<Row AID='A' Name='N' ID='I' Creator='C' SFID='S' NeedNewPWD='Y'/>",
         0,
         {"A", "N", "I", "C", "S", "Y", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTSDispatcher dispatcher;
        CTSReplyParser* parser = dispatcher.CreateParser(5, true);
        ASSERT_NE(nullptr, parser);
        // The checked cast gives null for any other parser type, and the assertion below stops the
        // test before the pointer is used.
        const auto* login = dynamic_cast<CTSLoginParser*>(parser);
        ASSERT_NE(nullptr, login);
        EXPECT_EQ(c.parsed, parser->Parse(Page("", c.rows).c_str()));
        // An empty list in the table stands for no stored row, so there is nothing to compare.
        if (c.values.empty()) {
            EXPECT_EQ(0u, login->GetRowCount());
        } else {
            ASSERT_EQ(1u, login->GetRowCount());
            EXPECT_EQ(c.values, login->GetRow(0)->m_values);
        }
        // The result is rendered after a successful Parse as well: even then the login data must
        // not reach the document.
        const std::string document = dispatcher.RenderResult();
        ExpectNoRecords(document, 0, "");
    }
    // A page error is kept by the parser, not reported.
    const CResultRecords refused = DispatchReply(5, Page("<Error Code='L1' Msg='m'/>", row));
    // Code 0 here sets the login parser apart from those in CommonRules, where the same kind of
    // Error gives 8200.
    EXPECT_EQ(0, refused.Code());
    EXPECT_EQ(0u, refused.Count());
}

TEST_F(TSStatementCommonRulesTest, FactoryMakesEachPagesParser)
{
    CTSDispatcher dispatcher;
    // One dispatcher is asked for several parsers in turn, so an earlier one must not stand in the
    // way of the next.
    for (int id : {2, 5, 17, 18, 29, 30, 31, 32})
        EXPECT_NE(nullptr, dispatcher.CreateParser(id, true)) << id;
    // An id without a parser gives null, so callers have to test the pointer before they use it.
    for (int id : {3, 4, 7, 8, 9, 33, 34})
        EXPECT_EQ(nullptr, dispatcher.CreateParser(id, true)) << id;
}
