// The pages no route reaches, through the dispatcher: the position statement (ePosition, its
// items by Row Type), the settlement amounts (eNet) and the server-time page: each hands on only
// the server time.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "GatewayParsersRegistered.h"
#include "ResultChecks.h"
#include "TSNetParser.h"
#include "TSPositionParser.h"

namespace
{
const int kServerTime = 6;
const int kPosition = 19;
const int kNet = 28;

// The attributes that each built row has, whatever its type. Quotes are single so that the text
// fits into a C++ literal.
const char kCommon[] = "StockID='2330' StockName='台積電' LastTDate='20240102' Qty='1000' AccValue='61500' Fee='87' "
                       "Qty1='0' Qty2='0' AccValueSoldToday='0'";

// An empty type leaves the attribute out altogether; a row with Type='' has to be written by hand,
// as one case below does.
std::string PositionRow(const std::string& type, const std::string& own)
{
    return "<Row " + (type.empty() ? std::string() : "Type='" + type + "' ") + kCommon + " " + own + "/>";
}

const char kBasicOwn[] = "QtyToday='100' AccValueToday='6150'";
const char kOneFeeOwn[] = "Fee1='11' Interest1='12' QtyToday='100' AccValueToday='6150' QtyToday1='1' QtyToday2='2' "
                          "AccValueHedgeSoldToday='7'";
const char kThreeFeeOwn[] = "Fee1='11' Interest1='12' Fee2='21' Interest2='22' Fee3='31' Interest3='32' "
                            "QtyToday='100' AccValueToday='6150' QtyToday1='1' QtyToday2='2' "
                            "AccValueHedgeSoldToday='7'";

// A reply through a dispatcher's parser of the id: the document; the parser in parser.
std::string ParseAndRender(CTSDispatcher& dispatcher, int id, const std::string& reply, CTSReplyParser** parser = nullptr)
{
    CTSReplyParser* made = dispatcher.CreateParser(id, true);
    // A gtest ASSERT cannot be used in a function that returns a string, so a null parser is
    // reported here and the function then leaves early with an empty text.
    EXPECT_NE(nullptr, made);
    if (made == nullptr)
        return std::string();
    made->Parse(reply.c_str());
    if (parser != nullptr)
        *parser = made;
    return dispatcher.RenderResult();
}

class TSPositionNetReplyTest : public testing::Test
{
protected:
    // As a member it is constructed before each test body and destroyed after it, so the
    // registration holds for the whole test.
    CGatewayParsersRegistered m_registered;
};
}

TEST_F(TSPositionNetReplyTest, PositionRowsMakeItemsOfTheirType)
{
    const struct
    {
        const char* what;
        std::string rows;
        // Types 1, 2, 4 and 8 make an item; other numbers, a text or no type make none and do not
        // stop the rows after them. 4294967297 is 2 to the 32nd plus 1, which would pass for type
        // 1 if it were cut to 32 bits.
        std::vector<const char*> kinds;   // the items' types in order
    } cases[] = {
        {"Types 1, 3, 8 and one without Type",
         PositionRow("1", kBasicOwn) + PositionRow("3", kBasicOwn) + PositionRow("8", kThreeFeeOwn) +
             PositionRow("", kBasicOwn),
         {"1", "8"}},
        {"Types 2 and 4", PositionRow("2", kBasicOwn) + PositionRow("4", kOneFeeOwn), {"2", "4"}},
        {"a Type that is no number", PositionRow("abc", kBasicOwn) + PositionRow("1", kBasicOwn), {"1"}},
        {"an empty Type", PositionRow("", "") + "<Row Type=''/>" + PositionRow("1", kBasicOwn), {"1"}},
        {"a Type beyond 32 bits", PositionRow("4294967297", kBasicOwn) + PositionRow("8", kThreeFeeOwn), {"8"}},
        {"Types 0, -1 and 16", PositionRow("0", "") + PositionRow("-1", "") + PositionRow("16", ""), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTSDispatcher dispatcher;
        CTSReplyParser* parser = nullptr;
        // The dispatcher is new in each round, so items of an earlier case cannot be counted
        // again.
        const std::string document = ParseAndRender(dispatcher, kPosition, ReplyXml(c.rows), &parser);
        const CTSPositionParser* positions = dynamic_cast<const CTSPositionParser*>(parser);
        ASSERT_NE(nullptr, positions);
        // The count is asserted before the loop, which keeps each GetItem index in range.
        ASSERT_EQ(c.kinds.size(), positions->GetItemCount());
        for (size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(c.kinds[i], positions->GetItem(i)->m_strType);
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("2024/01/02 09:01:02", result.ServerTime());
        // The items exist in the parser but do not become records, so the count is 0 even where
        // several were made.
        EXPECT_EQ(0u, result.Count());
    }
}

TEST_F(TSPositionNetReplyTest, PositionItemsReadTheirAttributesInOrder)
{
    // The parser is used directly here, because the item contents do not show in a rendered
    // document.
    CTSPositionParser parser;
    const std::string rows = PositionRow("1", kBasicOwn) + PositionRow("4", kOneFeeOwn) +
                             PositionRow("8", kThreeFeeOwn) +
                             // Interest1 absent: the reading ends at it.
                             PositionRow("4", "Fee1='11' QtyToday='100'") +
                             "<Row Type='8' ErrCode='P1' ErrMsg='no position' StockID='2330'/>" +
                             // StockName absent: only StockID read.
                             "<Row Type='2' StockID='1101' Qty='5'/>";
    // Parse answers 1 although one row carries an error and two stop early: such rows still make
    // items and do not spoil the reply.
    EXPECT_EQ(1, parser.Parse(ReplyXml(rows).c_str()));
    ASSERT_EQ(6u, parser.GetItemCount());

    // The type decides the class of the item: 1 gives the basic one, 4 the one with one fee and 8
    // the one with three.
    const auto* basic = dynamic_cast<const CTSPositionBasicItem*>(parser.GetItem(0));
    ASSERT_NE(nullptr, basic);
    EXPECT_EQ("2330", basic->m_strStockID);
    EXPECT_EQ("台積電", basic->m_strStockName);
    EXPECT_EQ("0", basic->m_strAccValueSoldToday);
    EXPECT_EQ("100", basic->m_strQtyToday);
    EXPECT_EQ("6150", basic->m_strAccValueToday);
    EXPECT_EQ("", basic->m_strError);

    const auto* oneFee = dynamic_cast<const CTSPositionOneFeeItem*>(parser.GetItem(1));
    ASSERT_NE(nullptr, oneFee);
    EXPECT_EQ("12", oneFee->m_strInterest1);
    EXPECT_EQ("7", oneFee->m_strAccValueHedgeSoldToday);

    const auto* threeFee = dynamic_cast<const CTSPositionThreeFeeItem*>(parser.GetItem(2));
    ASSERT_NE(nullptr, threeFee);
    EXPECT_EQ("31", threeFee->m_strFee3);
    EXPECT_EQ("32", threeFee->m_strInterest3);
    EXPECT_EQ("7", threeFee->m_strAccValueHedgeSoldToday);

    const auto* cut = dynamic_cast<const CTSPositionOneFeeItem*>(parser.GetItem(3));
    ASSERT_NE(nullptr, cut);
    EXPECT_EQ("87", cut->m_strFee);
    EXPECT_EQ("11", cut->m_strFee1);
    EXPECT_EQ("", cut->m_strInterest1);
    // The row does have QtyToday='100', but it stands behind the missing Interest1 and so is not
    // reached. Fee and Fee1 come earlier and were kept.
    EXPECT_EQ("", cut->m_strQtyToday);

    const CTSPositionItem* failed = parser.GetItem(4);
    EXPECT_NE(nullptr, dynamic_cast<const CTSPositionThreeFeeItem*>(failed));
    EXPECT_EQ("1", failed->m_strError);
    EXPECT_EQ("P1", failed->m_strErrCode);
    EXPECT_EQ("no position", failed->m_strErrMsg);
    // The row has a StockID, but an error on the row keeps its other attributes from being read.
    EXPECT_EQ("", failed->m_strStockID);

    const CTSPositionItem* early = parser.GetItem(5);
    EXPECT_EQ("1101", early->m_strStockID);
    // The row's type 2 was enough to make the item, yet m_strType is empty: it is filled during
    // the ordered reading, which ended at StockName before reaching it. Qty='5' is lost the same
    // way.
    EXPECT_EQ("", early->m_strType);
    EXPECT_EQ("", early->m_strQty);
}

TEST_F(TSPositionNetReplyTest, ServerTimeOnlyPages)
{
    const std::string net = "<Row PayDate='20240104' TDate='20240102' Receive='120000' Pay='61587' Net='58413'/>";
    const struct
    {
        const char* what;
        int id;
        std::string reply;
        // What Parse answers and the code in the document are separate. Two eNet rows give 0 with
        // code 0, a page error gives 1 with code 8200, and text that is not XML gives 0 with code
        // 8100.
        int parsed;   // what Parse answers
        int code;
        // With a page error or no XML the time is empty, even where the reply had ServerTime='T'.
        const char* serverTime;
    } cases[] = {
        {"eNet, one complete Row", kNet, ReplyXml(net), 1, 0, "2024/01/02 09:01:02"},
        {"eNet, two Rows", kNet, ReplyXml(net + net), 0, 0, "2024/01/02 09:01:02"},
        {"eNet, a Row without Pay", kNet,
         ReplyXml("<Row PayDate='20240104' TDate='20240102' Receive='120000' Net='58413'/>"), 0, 0,
         "2024/01/02 09:01:02"},
        {"eNet, a page error", kNet, "<Result ServerTime='T'><Error Code='N1' Msg='closed'/><Data>" + net +
             "</Data></Result>", 1, 8200, ""},
        {"eNet, no XML", kNet, "maintenance", 0, 8100, ""},
        {"ePosition, no Row", kPosition, ReplyXml(""), 0, 0, "2024/01/02 09:01:02"},
        {"ePosition, a page error", kPosition, "<Result ServerTime='T'><Error Code='P' Msg='m'/><Data>" +
             PositionRow("1", kBasicOwn) + "</Data></Result>", 1, 8200, ""},
        {"server time", kServerTime, "<Result ServerTime='2024/01/02 13:30:00'><Data>" + net + "</Data></Result>", 1,
         0, "2024/01/02 13:30:00"},
        {"server time, none given", kServerTime, "<Result><Data/></Result>", 1, 0, ""},
        {"server time, a page error", kServerTime, "<Result ServerTime='T'><Error Code='S1' Msg='m'/></Result>", 1,
         8200, ""},
        {"server time, no XML", kServerTime, "<html>", 0, 8100, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTSDispatcher dispatcher;
        CTSReplyParser* parser = dispatcher.CreateParser(c.id, true);
        ASSERT_NE(nullptr, parser);
        EXPECT_EQ(c.parsed, parser->Parse(c.reply.c_str()));
        const std::string document = dispatcher.RenderResult();
        // The same check serves all pages: whatever was parsed, the document has the code and the
        // time but no records.
        ExpectNoRecords(document, c.code, c.serverTime);
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document));
        EXPECT_EQ(0, doc.Count("/Result/Data/Summary/*"));
    }
    // The settlement Row is read whole all the same.
    CTSNetParser parser;
    ASSERT_EQ(1, parser.Parse(ReplyXml(net).c_str()));
    ASSERT_EQ(1u, parser.GetRowCount());
    // The values stand in the order of the row's attributes, with Pay fourth, the one whose
    // absence made Parse answer 0 above.
    EXPECT_EQ((TSTexts{"20240104", "20240102", "120000", "61587", "58413"}), parser.GetRow(0)->m_values);
}
