// Market 3 functions 1 to 3 through the plug-in against the broker peer: the subscription order
// answers its server time or the page's error, the subscription query maps each Row's Status to a
// status code and a Big5 status text, the offering list writes Price1 as a price.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "ResultChecks.h"
#include "StatementRows.h"
#include "TSPeerHostTest.h"
#include "TSQueryUnderwritingParser.h"

namespace
{
// Every test but the status map goes through Request, so the page, the form and the use of the
// queued reply are checked for each call and the tests only look at the result document.
class TSUnderwritingReplyTest : public CTSPeerHostTest
{
protected:
    // One request of market 3 against the reply queued for page: the result document.
    std::string Request(int function, const char* page, const std::string& reply, const std::vector<std::string>& query,
                        int expected)
    {
        BrokerPeerRecord posted;
        const std::string document = RequestQueued(3, function, page, reply, query, expected, posted);
        EXPECT_EQ(page, posted.Page());
        EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
        // This proves that the peer sent the reply queued by the test and not an answer of its
        // own, without which the comparisons below would mean nothing.
        EXPECT_EQ("queued", posted.Get("answer"));
        return document;
    }
};
}

TEST(TSUnderwritingStatusTest, StatusMapComparesBytes)
{
    // Only an empty text or 0 gives code 0, and only 10 gives code 1; everything else is code 2.
    // Blanks are not trimmed and no number is parsed: 010 would equal 10 as a number, yet it maps
    // to 2.
    const struct
    {
        const char* status;
        const char* code;
        const char* text;
    } cases[] = {
        {"", "0", kCanSubscribe}, {"0", "0", kCanSubscribe},   {"10", "1", kCanCancel}, {"7", "2", kNeither},
        {"00", "2", kNeither},    {" 0", "2", kNeither},       {"1", "2", kNeither},    {"10 ", "2", kNeither},
        {"010", "2", kNeither},   {"\xa4\x40", "2", kNeither},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Status '") + c.status + "'");
        // The seeds show that both outputs are overwritten, whichever branch is taken.
        std::string code = "x", text = "x";
        CTSQueryUnderwritingParser::StatusToText(c.status, code, text);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.text, text);
    }
    // The literals of the map are these bytes.
    std::string code, text;
    // The loop compares against shared constants. Here the texts are spelled out, so a wrong
    // constant cannot hide behind itself.
    CTSQueryUnderwritingParser::StatusToText("", code, text);
    EXPECT_EQ(std::string("可申購"), text);
    CTSQueryUnderwritingParser::StatusToText("9", code, text);
    EXPECT_EQ(std::string("不可申購/取消"), text);
}

TEST_F(TSUnderwritingReplyTest, QueryMapsTheStatusOfEachRow)
{
    // A non-empty Msg replaces the status text but never the code. Attributes are read in order up
    // to the first one missing: without Status the Msg is not used, and without Date3 the Status
    // of 10 is not reached, so both rows end as code 0. A row with an ErrCode ends the same way,
    // with its other twelve fields blank.
    const struct
    {
        const char* what;
        TSRowAttrs row;
        TSRecordTexts record;
    } cases[] = {
        {"Status 10 with Msg", WithAll(QueryUnderwritingRow(), {{"Status", "10"}, {"Msg", kClosed}}),
         QueryUnderwritingRecord("1", kClosed)},
        {"Status 10 without Msg", Without(With(QueryUnderwritingRow(), "Status", "10"), "Msg"),
         QueryUnderwritingRecord("1", kCanCancel)},
        {"Status 10, Msg empty", With(QueryUnderwritingRow(), "Status", "10"),
         QueryUnderwritingRecord("1", kCanCancel)},
        {"Status empty", QueryUnderwritingRow(), QueryUnderwritingRecord("0", kCanSubscribe)},
        {"Status 0", With(QueryUnderwritingRow(), "Status", "0"), QueryUnderwritingRecord("0", kCanSubscribe)},
        {"Status 7", With(QueryUnderwritingRow(), "Status", "7"), QueryUnderwritingRecord("2", kNeither)},
        {"Status 00", With(QueryUnderwritingRow(), "Status", "00"), QueryUnderwritingRecord("2", kNeither)},
        {"Status blank 0", With(QueryUnderwritingRow(), "Status", " 0"), QueryUnderwritingRecord("2", kNeither)},
        {"Status 1", With(QueryUnderwritingRow(), "Status", "1"), QueryUnderwritingRecord("2", kNeither)},
        {"Status 7 with Msg", WithAll(QueryUnderwritingRow(), {{"Status", "7"}, {"Msg", "m"}}),
         QueryUnderwritingRecord("2", "m")},
        {"no Status, a Msg", With(Without(QueryUnderwritingRow(), "Status"), "Msg", "m"),
         QueryUnderwritingRecord("0", kCanSubscribe)},
        {"no Date3",
         Without(With(QueryUnderwritingRow(), "Status", "10"), "Date3"),
         {"6901", "新股", "1", "50.25", "1000", "20", "20240101", "20240102", "", "", "", "", "0", kCanSubscribe}},
        {"ErrCode",
         With(With(QueryUnderwritingRow(), "Status", "10"), "ErrCode", "U9"),
         {"", "", "", "", "", "", "", "", "", "", "", "", "0", kCanSubscribe}},
    };
    std::string body;
    // All cases share one reply, so a status or message left over from one row would show in the
    // next. The row without Status, for instance, follows one with Status 7 and a Msg.
    for (const auto& c : cases)
        body += RowXml(c.row);
    const std::string document = Request(2, "eQueryUnderwriting", ReplyXml(body, "2024/01/02 10:00:00"), {"x"}, 1);
    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 10:00:00", result.ServerTime());
    // The failed and cut rows count too: each Row gives one record, which keeps the indexes of
    // cases and records in step.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), result.Count());
    for (size_t i = 0; i < result.Count(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(14u, result.Record(i).size());
        EXPECT_EQ(cases[i].record, result.Record(i));
    }
    const auto posted = m_peer.Requests();
    ASSERT_EQ(1u, posted.size());
    // The query's x is not posted; this page is asked with the user segment alone.
    EXPECT_EQ((std::vector<std::string>{"u0", "u1", "u2"}), posted[0].Keys());
    EXPECT_EQ("U1", posted[0].Value("u0"));
    EXPECT_EQ("U4", posted[0].Value("u1"));
    EXPECT_EQ("U3", posted[0].Value("u2"));
}

TEST_F(TSUnderwritingReplyTest, ListWritesThePriceOfHundredths)
{
    // Price1 is read as a whole number of hundredths. 5025 gives 50.25 and -5 gives -0.05, while
    // 50.25 is read only up to its point, as 50, and gives 0.50. A row that fails before the price
    // still shows 0.00, since the field is written from the number and not copied. BrokerName is
    // in no record, but reading stops where it is missing, so the six dates after it are blank.
    const struct
    {
        const char* what;
        TSRowAttrs row;
        TSRecordTexts record;
    } cases[] = {
        {"complete", ListUnderwritingRow(), kListUnderwritingRecord},
        {"Price1 5025",
         With(ListUnderwritingRow(), "Price1", "5025"),
         {"6901", "新股", "1", "50.25", "1000", "20", "20240101", "20240102", "20240103", "20240104", "20240105",
          "20240106"}},
        {"Price1 with a point",
         With(ListUnderwritingRow(), "Price1", "50.25"),
         {"6901", "新股", "1", "0.50", "1000", "20", "20240101", "20240102", "20240103", "20240104", "20240105",
          "20240106"}},
        {"Price1 negative",
         With(ListUnderwritingRow(), "Price1", "-5"),
         {"6901", "新股", "1", "-0.05", "1000", "20", "20240101", "20240102", "20240103", "20240104", "20240105",
          "20240106"}},
        {"no BrokerName",
         Without(ListUnderwritingRow(), "BrokerName"),
         {"6901", "新股", "1", "123.45", "1000", "20", "", "", "", "", "", ""}},
        {"no StockType",
         Without(ListUnderwritingRow(), "StockType"),
         {"6901", "新股", "", "0.00", "", "", "", "", "", "", "", ""}},
        {"ErrCode", With(ListUnderwritingRow(), "ErrCode", "L1"), {"", "", "", "0.00", "", "", "", "", "", "", "", ""}},
    };
    std::string body;
    for (const auto& c : cases)
        body += RowXml(c.row);
    // The query's x only fills the argument, as the check of the empty body at the end shows.
    const std::string document = Request(3, "eListUnderwriting", ReplyXml(body, "2024/01/02 10:00:01"), {"x"}, 1);
    CResultRecords result;
    ASSERT_TRUE(result.Load(document)) << document;
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 10:00:01", result.ServerTime());
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), result.Count());
    for (size_t i = 0; i < result.Count(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].record, result.Record(i));
    }
    // The offering list does not depend on the user, so not even the user segment is sent.
    EXPECT_EQ("", m_peer.Requests()[0].Body());
}

TEST_F(TSUnderwritingReplyTest, OrderAnswersTheServerTimeOrThePageError)
{
    // Success needs neither Rows nor a server time, and an order ignores the Rows it gets, even
    // one with an ErrCode. An Error in the reply gives 8200 and discards the Rows and the server
    // time beside it. Text that is no XML and XML with another root both give 8100.
    const struct
    {
        const char* what;
        int function;
        const char* page;
        std::string reply;
        int returned;
        int code;
        const char* serverTime;
        const char* errCode;
        const char* desc;
    } cases[] = {
        {"order with Rows", 1, "eOrderUnderwriting",
         ReplyXml(RowXml(ListUnderwritingRow()) + "<Row ErrCode='X'/>", "2024/01/02 10:00:02"), 1, 0,
         "2024/01/02 10:00:02", "", ""},
        {"order without a server time", 1, "eOrderUnderwriting", "<Result><Data/></Result>", 1, 0, "", "", ""},
        {"order refused", 1, "eOrderUnderwriting",
         "<Result ServerTime='T'><Error Code='U02' "
         "Msg='已申購'/><Data/></Result>",
         0, 8200, "", "U02", "已申購"},
        {"order, no XML", 1, "eOrderUnderwriting", "<html>", 0, 8100, "", "", ""},
        {"query refused", 2, "eQueryUnderwriting",
         "<Result ServerTime='T'><Error Code='Q1' Msg=''/><Data>" + RowXml(QueryUnderwritingRow()) + "</Data></Result>",
         0, 8200, "", "Q1", ""},
        {"query, no XML", 2, "eQueryUnderwriting", "maintenance", 0, 8100, "", "", ""},
        {"list refused", 3, "eListUnderwriting",
         "<Result ServerTime='T'><Error Code='L1' Msg='m'/><Data>" + RowXml(ListUnderwritingRow()) + "</Data></Result>",
         0, 8200, "", "L1", "m"},
        {"list, not a broker reply", 3, "eListUnderwriting", "<Other ServerTime='T'><Data/></Other>", 0, 8100, "", "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same two texts are sent to all three functions; only the order posts them.
        const std::string document = Request(c.function, c.page, c.reply, {"6901", "2"}, c.returned);
        // None of the cases may yield a record, including the successful orders and the refused
        // replies that carry a Row.
        ExpectNoRecords(document, c.code, c.serverTime);
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        // The page's code and message exist only for 8200, so the empty texts in the other cases
        // are placeholders and are not compared.
        if (c.code == 8200) {
            EXPECT_EQ(c.errCode, doc.Text("/Result/Error/ErrCode"));
            EXPECT_EQ(c.desc, doc.Text("/Result/Error/Desc"));
        }
    }
    // The order's form carries the offering and the lots.
    Request(1, "eOrderUnderwriting", ReplyXml(""), {"6901", "2"}, 1);
    // Index 0 is this order only if the peer's list holds no posts of the loop above, which went
    // to other pages too.
    const BrokerPeerRecord posted = m_peer.Requests()[0];
    EXPECT_EQ("6901", posted.Value("p0"));
    EXPECT_EQ("2", posted.Value("p1"));
    // Nothing follows the lots: an absent key reads as an empty value.
    EXPECT_EQ("", posted.Value("p2"));
}
