// The row-reply family on its own: replies that do not load answer as transport failures, a
// failure inside one row ends that row only, nothing escapes Parse or Fill.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSDispatcher.h"
#include "TSOrderActionParser.h"
#include "TSParserRegistry.h"
#include "TSQueryOrderParser.h"
#include "TSResult.h"
#include "TSRowParser.h"

namespace
{
// B's text "throw <what>" raises that failure while the row is read.
std::string ConvertOrThrow(const std::string& text)
{
    // An HRESULT is a plain integer, not a std::exception, so a handler for std::exception alone
    // would not stop it.
    if (text == "throw com")
        throw HRESULT(E_FAIL);
    if (text == "throw alloc")
        throw std::bad_alloc();
    if (text == "throw other")
        throw std::runtime_error("other");
    return text;
}

// The position in this table is the index into the row: row[0] is A. An entry without a converter
// takes the text as it stands. B sits in the middle so that a failure there shows both what was
// kept before it and what was not read after it.
const TSRowAttr kAttrs[] = {{"A", nullptr}, {"B", &ConvertOrThrow}, {"C", nullptr}};

// A member of three attributes; its record is the texts read and how many were read. A row
// whose A is "bad record" cannot be built.
class CThreeParser : public CTSRowParser
{
public:
    // The 3 has to match the length of kAttrs.
    explicit CThreeParser(RowShape shape = eEveryRow) : CTSRowParser(kAttrs, 3, shape) {}

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override
    {
        // This throws while the record is built, so the failure belongs to Fill; Parse has already
        // succeeded by then.
        if (row[0] == "bad record")
            throw std::runtime_error("bad record");
        // The read count lets a test tell an attribute that was present but empty from one that
        // was never reached.
        record = {TSIntText(row.m_nStatus), row[0], row[1], row[2], TSIntText((long long)row.m_nRead)};
    }
};

CTSReplyParser* MakeThree(int)
{
    return new CThreeParser;
}

// Id 90 is registered for the length of one test and taken out again, so the registry does not
// carry it into the next. The member is constructed before SetUp runs and destroyed after
// TearDown.
class TSRowParserTest : public testing::Test
{
protected:
    void SetUp() override { CTSParserRegistry::Instance().Register(90, MakeThree); }
    void TearDown() override { CTSParserRegistry::Instance().Unregister(90); }
    CSecuritiesRegistered m_registered;
};

// Replies that are no broker reply.
const char* const kUnreadable[] = {
    "",
    "not xml at all",
    "<html><head><title>500</title></head><body><p>Server Error<br></body></html>",
    "<html><body>Service unavailable</body></html>",
    "<Result ServerTime='T'><Data><Row A='1'",
    "<?xml version='1.0'?><!DOCTYPE Result [<!ENTITY e 'x'>]><Result ServerTime='&e;'><Data/></Result>",
    "<Result ServerTime='T'/><Result ServerTime='T'/>",
    "\xEF\xBB\xBF",
};
}

TEST_F(TSRowParserTest, ARowCutShortKeepsItsPlaceAndWhatWasRead)
{
    // In the second Row B is missing, so reading stops there and C='6' is not picked up: the
    // record is 0, 4, two blanks and a count of 1. The three throwing Rows end the same way. The
    // extra attribute D is ignored.
    const std::string reply = ReplyXml("<Row A='1' B='2' C='3'/>"
                                       "<Row A='4' C='6'/>"
                                       "<Row A='7' B='throw com' C='9'/>"
                                       "<Row A='a' B='throw alloc' C='c'/>"
                                       "<Row A='d' B='throw other' C='f'/>"
                                       "<Row ErrCode='E' A='x' B='y' C='z'/>"
                                       "<Row A='g' B='h' C='i' D='extra'/>");
    CThreeParser parser;
    // Rows cut short do not make Parse fail in the every-row shape.
    EXPECT_EQ(1, parser.Parse(reply.c_str()));
    EXPECT_FALSE(parser.IsReplyUnreadable());
    CTSResult result;
    EXPECT_EQ(1, parser.Fill(&result));
    EXPECT_EQ(0, result.GetCode());
    EXPECT_EQ("2024/01/02 09:01:02", result.GetServerTime());
    // The Row with ErrCode takes status 8200 and none of its attributes are read, yet it still
    // holds its place as the sixth record.
    const std::vector<TSTexts> expected = {
        {"0", "1", "2", "3", "3"}, {"0", "4", "", "", "1"}, {"0", "7", "", "", "1"}, {"0", "a", "", "", "1"},
        {"0", "d", "", "", "1"},   {"8200", "", "", "", "0"}, {"0", "g", "h", "i", "3"},
    };
    // The loop below indexes the result by the expected count, so a different size has to stop the
    // test first.
    ASSERT_EQ(expected.size(), result.GetRecordCount());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], result.GetRecord(i)) << i;
}

TEST_F(TSRowParserTest, ARecordThatCannotBeBuiltEndsFillWithWhatWasAdded)
{
    const std::string reply = ReplyXml("<Row A='1' B='2' C='3'/><Row A='bad record' B='' C=''/><Row A='4' B='5' C='6'/>");
    CThreeParser parser;
    EXPECT_EQ(1, parser.Parse(reply.c_str()));
    CTSResult result;
    // Fill still returns 1 after the failure in the second record; the first stays and the third
    // is not tried.
    EXPECT_EQ(1, parser.Fill(&result));
    ASSERT_EQ(1u, result.GetRecordCount());
    // Field 0 is the status, so the text of A is at index 1.
    EXPECT_EQ("1", result.GetRecord(0)[1]);
    // A null result is accepted and answered with 1.
    EXPECT_EQ(1, parser.Fill(nullptr));
}

TEST_F(TSRowParserTest, TheOnlyRowShape)
{
    // In this shape Parse gives 1 only for exactly one Row read to its end, and Fill adds one
    // record in any case. With no Row or with two, that record is blank with a count of 0. ErrCode
    // is not looked at here: the Row carrying it is read in full with status 0.
    const struct
    {
        const char* rows;
        int parsed;
        TSTexts record;
    } cases[] = {
        {"<Row A='1' B='2' C='3'/>", 1, {"0", "1", "2", "3", "3"}},
        {"<Row A='1' C='3'/>", 0, {"0", "1", "", "", "1"}},
        {"<Row ErrCode='E' A='1' B='2' C='3'/>", 1, {"0", "1", "2", "3", "3"}},
        {"<Row A='1' B='throw com' C='3'/>", 0, {"0", "1", "", "", "1"}},
        {"", 0, {"0", "", "", "", "0"}},
        {"<Row A='1' B='2' C='3'/><Row A='1' B='2' C='3'/>", 0, {"0", "", "", "", "0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        CThreeParser parser(CTSRowParser::eOnlyRow);
        // The temporary reply text lives until the end of this statement, long enough for Parse.
        EXPECT_EQ(c.parsed, parser.Parse(ReplyXml(c.rows).c_str()));
        CTSResult result;
        EXPECT_EQ(1, parser.Fill(&result));
        EXPECT_EQ(0, result.GetCode());
        ASSERT_EQ(1u, result.GetRecordCount());
        EXPECT_EQ(c.record, result.GetRecord(0));
    }
}

TEST_F(TSRowParserTest, AReplyThatDoesNotLoadIsATransportFailure)
{
    // The list goes beyond broken XML: it also holds a well-formed page with another root and a
    // document with a DOCTYPE, so being well formed is not enough to load.
    for (const char* reply : kUnreadable)
    {
        SCOPED_TRACE(reply);
        for (int id : {12, 13, 15, 24, 25, 26, 27, 90})
        {
            SCOPED_TRACE(id);
            CTSDispatcher dispatcher;
            // What an earlier parser of the request left in the result does not survive.
            dispatcher.GetResult()->SetErrCode("earlier");
            dispatcher.GetResult()->AddRecord({"earlier"});
            // Dispatch returns 1 even here; the failure shows only in HasUnreadableReply and in
            // the rendered code.
            ASSERT_EQ(1, dispatcher.Dispatch(id, reply));
            EXPECT_TRUE(dispatcher.HasUnreadableReply());
            CResultRecords result;
            ASSERT_TRUE(result.Load(dispatcher.RenderResult()));
            EXPECT_EQ(8100, result.Code());
            EXPECT_EQ(0u, result.Count());
            EXPECT_EQ(0, dispatcher.GetResult()->GetResultFlag());
            EXPECT_EQ("", dispatcher.GetResult()->GetErrCode());
            // The next request starts afresh.
            dispatcher.Reset();
            // Without this reset the flag would turn the following request into a failure too.
            EXPECT_FALSE(dispatcher.HasUnreadableReply());
        }
        // The parser itself: nothing stored, and its own Fill reports the failure.
        CTSQueryOrderParser parser;
        EXPECT_EQ(0, parser.Parse(reply));
        EXPECT_TRUE(parser.IsReplyUnreadable());
        EXPECT_EQ(0u, parser.GetRowCount());
        CTSResult result;
        // The code set beforehand has to disappear: ReportError replaces it with 8100 and an empty
        // ErrCode.
        result.SetErrCode("E");
        EXPECT_EQ(1, parser.ReportError(&result));
        EXPECT_EQ(8100, result.GetCode());
        EXPECT_EQ("", result.GetErrCode());
        CTSOrderParser order;
        EXPECT_EQ(0, order.Parse(reply));
        CTSResult orderResult;
        // Fill alone reports the failure, without a separate call to ReportError.
        EXPECT_EQ(1, order.Fill(&orderResult));
        EXPECT_EQ(8100, orderResult.GetCode());
        EXPECT_EQ(0u, orderResult.GetRecordCount());
    }
}

TEST_F(TSRowParserTest, AWellFormedReplyWithoutRowsKeepsCodeZero)
{
    for (const char* reply : {"<Result/>", "<Result ServerTime='T'><Data/></Result>",
                              "<?xml version='1.0' encoding='big5'?>\r\n<Result ServerTime='T'>\r\n</Result>\r\n"})
    {
        SCOPED_TRACE(reply);
        // A reply that loads but holds no Row is a valid empty answer, so it must not be confused
        // with the 8100 of a reply that does not load.
        for (int id : {15, 24, 90})
        {
            CTSDispatcher dispatcher;
            ASSERT_EQ(1, dispatcher.Dispatch(id, reply));
            EXPECT_FALSE(dispatcher.HasUnreadableReply());
            CResultRecords result;
            ASSERT_TRUE(result.Load(dispatcher.RenderResult()));
            EXPECT_EQ(0, result.Code());
            EXPECT_EQ(0u, result.Count());
        }
    }
}

TEST_F(TSRowParserTest, OneUnreadableReplyOfARequestMakesItATransportFailure)
{
    // Whichever of the request's replies did not load, the parser filled last cannot hide it.
    for (bool firstBad : {true, false})
    {
        SCOPED_TRACE(firstBad);
        // Both replies go through one dispatcher with no Reset between them, which makes them one
        // request. Bad first checks that the good reply does not overwrite the failure; bad last
        // checks that the record already added is withdrawn.
        CTSDispatcher dispatcher;
        // The string is kept in a variable because Dispatch is handed a pointer into it.
        const std::string good = ReplyXml(RowXml(QueryOrderRow()));
        ASSERT_EQ(1, dispatcher.Dispatch(15, firstBad ? "<html>" : good.c_str()));
        ASSERT_EQ(1, dispatcher.Dispatch(15, firstBad ? good.c_str() : "<html>"));
        CResultRecords result;
        ASSERT_TRUE(result.Load(dispatcher.RenderResult()));
        EXPECT_EQ(8100, result.Code());
        EXPECT_EQ(0u, result.Count());
    }
}
