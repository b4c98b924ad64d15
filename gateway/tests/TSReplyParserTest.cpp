// The reply-parser base over MSXML: loading broker replies, the readers of errors, server time
// and attributes, the converters, and the order-status texts.
#include "OrderStatusText.h"
#include "TSReplyParser.h"
#include "TSXmlDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed load is only recorded here, and the caller still gets the pointer, possibly null. Tests
// that go on to dereference the document therefore assert on it first, or rely on the node helpers
// accepting null.
CTSComPtr<IXMLDOMDocument2> Load(const std::string& text)
{
    CTSComPtr<IXMLDOMDocument2> doc;
    EXPECT_EQ(1, LoadXmlString(text.c_str(), doc)) << text;
    return doc;
}

// Gives a borrowed pointer, upcast to the node interface that the selection helpers take. No
// reference is added, so the document variable has to stay alive while the result is in use.
IXMLDOMNode* AsNode(const CTSComPtr<IXMLDOMDocument2>& doc)
{
    return doc.Get();
}

// A parser whose stored fields the tests can see and set.
class CTestParser : public CTSReplyParser
{
public:
    // Writes the inherited fields directly, so a test can start from known old values and tell a
    // field that was left alone from one that was cleared.
    void SetError(const std::string& code, const std::string& message)
    {
        m_strErrorCode = code;
        m_strErrorMessage = message;
    }
    void SetServerTime(const std::string& time) { m_strServerTime = time; }
};

} // namespace

// The same body follows four different heads: utf-8, iso-8859-1, big5 and no declaration. The
// Chinese attributes have to come back unchanged each time, so the declared encoding must not
// influence the decoding. Reply and expected texts are narrow literals of the same source, which
// makes the comparison one of bytes.
TEST(TSXml, RepliesAreReadAsBig5WhateverTheyDeclare)
{
    const char* const heads[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<?xml version='1.0' encoding='iso-8859-1'?>\r\n",
        "<?xml version=\"1.0\" encoding=\"big5\" ?>",
        "",
    };
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        const std::string reply = std::string(head) +
                                  "<Result ServerTime=\"09:05\"><Data><Row StateMsg=\"委託成功\" "
                                  "Name=\"台積電\"/></Data></Result>";
        CTSComPtr<IXMLDOMDocument2> doc = Load(reply);
        ASSERT_TRUE(doc);
        TSNodes rows;
        ASSERT_EQ(1, TSSelectNodes(AsNode(doc), "/Result/Data/Row", rows));
        EXPECT_EQ("委託成功", GetAttrText(rows[0].Get(), "StateMsg"));
        EXPECT_EQ("台積電", GetAttrText(rows[0].Get(), "Name"));
    }
}

TEST(TSXml, WhatDoesNotLoadGivesNoDocument)
{
    // The third text is well-formed XML, yet it has to be refused as well: a reply that carries a
    // DOCTYPE with an entity must not load. The others are plain words, crossed tags and an empty
    // string.
    const char* const texts[] = {
        "not xml",
        "<Result><Data></Result>",
        "<!DOCTYPE Result [<!ENTITY e \"x\">]><Result ServerTime=\"&e;\"/>",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The pointer starts out holding a good document, so the check below proves that a failed
        // load also releases the earlier one. A caller that ignores the return value then can't go
        // on reading an old reply.
        CTSComPtr<IXMLDOMDocument2> doc = Load("<Earlier/>");
        EXPECT_EQ(0, LoadXmlString(text, doc));
        EXPECT_FALSE(doc);
    }
    CTSComPtr<IXMLDOMDocument2> doc;
    EXPECT_EQ(0, LoadXmlString(nullptr, doc));
    EXPECT_FALSE(doc);
}

// NodeText has three outcomes: S_OK with the text replaced, S_FALSE when the path matches nothing,
// and a failure code when nothing was loaded or the path is malformed. In the last two the
// caller's string keeps its value, so a default can be put there beforehand.
TEST(TSXml, InitDocumentNodesAreReadByPath)
{
    CTSXmlDoc doc;
    std::string text = "kept";
    EXPECT_TRUE(FAILED(doc.NodeText("/TSInitData/StockServer", text)));
    // Null, empty and unclosed input are all turned down with 0, and the object stays usable for
    // the good load that follows.
    EXPECT_EQ(0, doc.Load(nullptr));
    EXPECT_EQ(0, doc.Load(""));
    EXPECT_EQ(0, doc.Load("<TSInitData>"));
    ASSERT_EQ(1, doc.Load("<?xml version=\"1.0\" encoding=\"utf-8\"?><TSInitData>"
                          "<StockServer>http://127.0.0.1:8080/台股/</StockServer>"
                          "<Other><X>a</X><X>b</X></Other></TSInitData>"));
    EXPECT_EQ(S_OK, doc.NodeText("/TSInitData/StockServer", text));
    EXPECT_EQ("http://127.0.0.1:8080/台股/", text);
    text = "kept";
    // S_FALSE counts as success for the FAILED macro, so a missing node is only noticed by
    // comparing with the exact code.
    EXPECT_EQ(S_FALSE, doc.NodeText("/TSInitData/HKStockServer", text));
    EXPECT_EQ("kept", text);
    // For an element with children the text is that of all descendants joined without a separator:
    // X "a" and X "b" give "ab".
    EXPECT_EQ(S_OK, doc.NodeText("/TSInitData/Other", text));
    EXPECT_EQ("ab", text);
    EXPECT_TRUE(FAILED(doc.NodeText("/TSInitData/[", text)));
    EXPECT_EQ("ab", text);
    // A later failed load keeps the root of the earlier one.
    EXPECT_EQ(0, doc.Load("<broken"));
    EXPECT_EQ(S_OK, doc.NodeText("/TSInitData/StockServer", text));
}

// Covers the node helpers on one small document. Its Data element mixes rows with a bare text node
// and its CA element mixes text with a child, so element, text and missing nodes can all be tried.
TEST(TSXml, AttributesAndNodes)
{
    CTSComPtr<IXMLDOMDocument2> doc =
        Load("<Result ServerTime=\"T\"><Data><Row A=\"1\" B=\"\"/><Row A=\"2\"/>text</Data>"
             "<CA Type=\"x\">台<b/></CA></Result>");
    ASSERT_TRUE(doc);
    TSNodes rows;
    ASSERT_EQ(2, TSSelectNodes(AsNode(doc), "/Result/Data/Row", rows));
    std::string value = "kept";
    // An attribute that is present but empty counts as found: B of row 0 returns 1 and sets "". A
    // missing one, such as B of row 1, returns 0 and leaves the output at "kept".
    const struct
    {
        int row;
        const char* name;
        int found;
        const char* text;
    } cases[] = {
        {0, "A", 1, "1"}, {0, "B", 1, ""}, {0, "C", 0, "kept"}, {1, "A", 1, "2"}, {1, "B", 0, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + c.name);
        value = "kept";
        EXPECT_EQ(c.found, GetAttrValue(rows[c.row].Get(), c.name, value));
        EXPECT_EQ(c.text, value);
        // The default stands in only for a missing attribute. B of row 0 therefore yields "" and
        // not "dflt", while C yields "dflt".
        EXPECT_EQ(c.found ? std::string(c.text) : std::string("dflt"),
                  GetAttrText(rows[c.row].Get(), c.name, "dflt"));
    }
    // Not an element, or no node at all: the default.
    TSNodes texts;
    ASSERT_EQ(1, TSSelectNodes(AsNode(doc), "/Result/Data/text()", texts));
    EXPECT_EQ(0, GetAttrValue(texts[0].Get(), "A", value));
    EXPECT_EQ("d", GetAttrText(texts[0].Get(), "A", "d"));
    EXPECT_EQ("d", GetAttrText(nullptr, "A", "d"));
    EXPECT_EQ("", GetAttrText(nullptr, "A"));

    // Selection tells no match (0) from a query that could not run (-1), be it for a malformed
    // path or a null context node. A check for non-zero alone would take the failure for a hit.
    EXPECT_EQ(0, TSSelectNodes(AsNode(doc), "/Result/Nothing", rows));
    EXPECT_EQ(-1, TSSelectNodes(AsNode(doc), "/Result/[", rows));
    EXPECT_EQ(-1, TSSelectNodes(nullptr, "/Result", rows));
    CTSComPtr<IXMLDOMNode> ca;
    ASSERT_EQ(1, TSSelectFirstNode(AsNode(doc), "/Result/CA", ca));
    std::string xml;
    ASSERT_EQ(1, TSNodeXml(ca.Get(), xml));
    // TSNodeXml returns the element with its own tag and markup, whereas TSNodeText below drops
    // the markup and returns just the character inside.
    EXPECT_EQ("<CA Type=\"x\">台<b/></CA>", xml);
    std::string text;
    ASSERT_EQ(1, TSNodeText(ca.Get(), text));
    EXPECT_EQ("台", text);
    // Here ca still holds the CA element from above, so the null check after this shows that a
    // search without a match clears the output.
    EXPECT_EQ(0, TSSelectFirstNode(AsNode(doc), "/Result/None", ca));
    EXPECT_FALSE(ca);
    EXPECT_EQ(0, TSNodeXml(nullptr, xml));
    EXPECT_EQ("", xml);
}

// ReadError acts when the path matches exactly one Error under Result. With none, with two, or
// under another root it returns 0 and the stored pair stays "old" and "old msg". A single match
// overwrites both fields, a missing attribute becoming "", so the bare Error element wipes the old
// values although it also returns 0.
TEST(TSReplyParser, ReadErrorTakesOnlyASingleErrorElement)
{
    const struct
    {
        const char* reply;
        int found;
        const char* code;
        const char* message;
    } cases[] = {
        {"<Result><Data/></Result>", 0, "old", "old msg"},
        {"<Result><Error Code=\"E1\" Msg=\"餘額不足\"/></Result>", 1, "E1", "餘額不足"},
        {"<Result><Error Code=\"E1\"/></Result>", 1, "E1", ""},
        {"<Result><Error Msg=\"m\"/></Result>", 1, "", "m"},
        {"<Result><Error/></Result>", 0, "", ""},
        {"<Result><Error Code=\"A\"/><Error Code=\"B\"/></Result>", 0, "old", "old msg"},
        {"<Other><Error Code=\"A\"/></Other>", 0, "old", "old msg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        CTestParser parser;
        parser.SetError("old", "old msg");
        CTSComPtr<IXMLDOMDocument2> doc = Load(c.reply);
        EXPECT_EQ(c.found, parser.ReadError(AsNode(doc)));
        EXPECT_EQ(c.code, parser.GetErrorCode());
        EXPECT_EQ(c.message, parser.GetErrorMessage());
    }
    CTestParser parser;
    EXPECT_EQ(0, parser.ReadError(nullptr));
}

// Either a code or a message is enough to make an error: the result then gets 8200 and both texts.
// With neither, the result code is still written, as 0.
TEST(TSReplyParser, ReportErrorSetsTheCodeEitherWay)
{
    const struct
    {
        const char* code;
        const char* message;
        int reported;
        int resultCode;
    } cases[] = {
        {"", "", 0, 0}, {"E1", "", 1, 8200}, {"", "m", 1, 8200}, {"E1", "m", 1, 8200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.message);
        CTestParser parser;
        parser.SetError(c.code, c.message);
        CTSResult result;
        // Seeding 8100 and "before" shows what the call touches. Without an error the 8100 becomes
        // 0 but the error code stays "before", so callers can't expect old error texts to be
        // wiped.
        result.SetCode(8100);
        result.SetErrCode("before");
        EXPECT_EQ(c.reported, parser.ReportError(&result));
        EXPECT_EQ(c.resultCode, result.GetCode());
        EXPECT_EQ(c.reported ? std::string(c.code) : std::string("before"), result.GetErrCode());
        EXPECT_EQ(c.reported ? std::string(c.message) : std::string(), result.GetDesc());
    }
}

TEST(TSReplyParser, RowErrorsServerTimeAndRequiredAttributes)
{
    CTSComPtr<IXMLDOMDocument2> doc =
        Load("<Result ServerTime=\"2020/01/02 09:05\"><Data>"
             "<Row ErrCode=\"R1\" ErrMsg=\"錯\"/><Row ErrMsg=\"m\"/><Row ErrCode=\"\" OID=\"7\"/>"
             "<Row OID=\"1\" TT=\"2\" OT=\"3\"/><Row OID=\"1\" OT=\"3\"/></Data></Result>");
    TSNodes rows;
    ASSERT_EQ(5, TSSelectNodes(AsNode(doc), "/Result/Data/Row", rows));
    // A row is in error if one of the two attributes has content. Row 2 has an empty ErrCode and
    // no ErrMsg, so it returns 0. The outputs start as "x" and "y" and end empty there, which
    // means that they are set even when no error is found.
    const struct
    {
        int found;
        const char* code;
        const char* message;
    } errors[] = {{1, "R1", "錯"}, {1, "", "m"}, {0, "", ""}, {0, "", ""}, {0, "", ""}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        std::string code = "x", message = "y";
        EXPECT_EQ(errors[i].found, CTSReplyParser::ReadErrorAttrs(rows[i].Get(), code, message));
        EXPECT_EQ(errors[i].code, code);
        EXPECT_EQ(errors[i].message, message);
    }

    // ReadAttrs goes through the names in order and stops at the first one missing. Row 4 has OID
    // and OT but no TT, so it returns 1 and OT is never read. A return equal to the number of
    // names means that the row is complete, and the order of this array matters.
    static const char* const kNames[] = {"OID", "TT", "OT"};
    const struct
    {
        int row;
        int read;
        const char* values[3];
    } reads[] = {{3, 3, {"1", "2", "3"}}, {4, 1, {"1", "-", "-"}}, {0, 0, {"-", "-", "-"}}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.row);
        std::string values[3] = {"-", "-", "-"};
        EXPECT_EQ(r.read, CTSReplyParser::ReadAttrs(rows[r.row].Get(), kNames, 3, values));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.values[i], values[i]);
    }

    CTestParser parser;
    CTSComPtr<IXMLDOMNode> root;
    ASSERT_EQ(1, TSSelectFirstNode(AsNode(doc), "/Result", root));
    EXPECT_EQ(1, parser.ReadServerTime(root.Get()));
    EXPECT_EQ("2020/01/02 09:05", parser.GetServerTime());
    // Row 0 has no ServerTime, so the time read just before must be dropped instead of lasting
    // into the next reply.
    EXPECT_EQ(0, parser.ReadServerTime(rows[0].Get()));
    EXPECT_EQ("", parser.GetServerTime());
    // Set again because the previous step emptied the field; otherwise the null case would pass
    // without clearing anything.
    parser.SetServerTime("T");
    EXPECT_EQ(0, parser.ReadServerTime(nullptr));
    EXPECT_EQ("", parser.GetServerTime());

    // The server time alone reaches the result when there is no error.
    parser.SetServerTime("T1");
    CTSResult result;
    result.SetCode(8100);
    EXPECT_EQ(1, parser.FillServerTimeOnly(&result));
    EXPECT_EQ(0, result.GetCode());
    EXPECT_EQ("T1", result.GetServerTime());
    parser.SetError("E", "");
    // The parser still holds "T1" here, yet with an error code present the result gets 8200 and no
    // server time. The return value is 1 both ways, and for a null result too, so it says nothing
    // about errors.
    CTSResult failed;
    EXPECT_EQ(1, parser.FillServerTimeOnly(&failed));
    EXPECT_EQ(8200, failed.GetCode());
    EXPECT_EQ("", failed.GetServerTime());
    EXPECT_EQ(1, parser.FillServerTimeOnly(nullptr));
}

// The base Parse returns 1 and ignores even an Error element, and Fill leaves the 8100 as it was.
// A derived parser that overrides neither would thus report success without having read the reply.
TEST(TSReplyParser, TheBaseOperationsReadAndWriteNothing)
{
    CTestParser parser;
    parser.Prepare();
    parser.SetPassThrough("2");
    EXPECT_EQ("2", parser.GetPassThrough());
    EXPECT_EQ(1, parser.Parse("<Result><Error Code=\"E\"/></Result>"));
    EXPECT_EQ("", parser.GetErrorCode());
    CTSResult result;
    result.SetCode(8100);
    EXPECT_EQ(1, parser.Fill(&result));
    EXPECT_EQ(8100, result.GetCode());
    EXPECT_EQ(1, parser.Fill(nullptr));
    // Deleting a derived object through a base pointer depends on the base having a virtual
    // destructor.
    CTSReplyParser* base = new CTestParser;
    delete base;
}

TEST(TSReplyParser, Converters)
{
    // SideToCode compares the whole text, so "BS" gives "", while CondToCode goes by the first
    // character and "Fxyz" gives "1". DigitToInt also looks at the first character: "12" gives 1,
    // and whatever doesn't start with 0, 1 or 2 gives 3. The blank splitters cut at the first
    // blank, so "a  b" leaves "a" and " b".
    const struct
    {
        const char* text;
        const char* side;
        const char* cond;
        int digit;
        const char* before;
        const char* after;
    } cases[] = {
        {"B", "1", "", 3, "B", "B"},
        {"S", "2", "", 3, "S", "S"},
        {"b", "", "", 3, "b", "b"},
        {" B", "", "", 3, "", "B"},
        {"BS", "", "", 3, "BS", "BS"},
        {"", "", "", 3, "", ""},
        {"F", "", "1", 3, "F", "F"},
        {"Fxyz", "", "1", 3, "Fxyz", "Fxyz"},
        {"I", "", "2", 3, "I", "I"},
        {"R", "", "0", 3, "R", "R"},
        {"r", "", "", 3, "r", "r"},
        {"0", "", "", 0, "0", "0"},
        {"12", "", "", 1, "12", "12"},
        {"2x", "", "", 2, "2x", "2x"},
        {"3", "", "", 3, "3", "3"},
        {"2020/01/02 09:05:00", "", "", 2, "2020/01/02", "09:05:00"},
        {"a  b", "", "", 3, "a", " b"},
        {"a ", "", "", 3, "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.side, CTSReplyParser::SideToCode(c.text));
        EXPECT_EQ(c.cond, CTSReplyParser::CondToCode(c.text));
        EXPECT_EQ(c.digit, CTSReplyParser::DigitToInt(c.text));
        EXPECT_EQ(c.before, CTSReplyParser::BeforeBlank(c.text));
        EXPECT_EQ(c.after, CTSReplyParser::AfterBlank(c.text));
        // The two functions differ only without a blank: AfterBlank then returns the whole text
        // and TimeAfterBlank returns "".
        EXPECT_EQ(strchr(c.text, ' ') == nullptr ? std::string() : std::string(c.after),
                  CTSReplyParser::TimeAfterBlank(c.text));
    }
}

TEST(OrderStatusText, ResolveTable)
{
    const OrderStatusText table;
    EXPECT_EQ(13u, table.GetTable().size());
    // For code 30 the quantities decide: 300 of 1000 is a partial fill, while 0 or 1000 of 1000
    // gives the plain accepted text. Code 97 splits differently, as a full 1000 of 1000 has a text
    // of its own. Spelling counts in places: "030" resolves like "30", but "05" resolves to
    // nothing while "5" does.
    const struct
    {
        const char* code;
        int filled;
        int ordered;
        const char* flag;
        const char* status;
    } cases[] = {
        {"30", 300, 1000, "-", "部分成交"},
        {"30", 0, 1000, "-", "委託成功"},
        {"30", 1000, 1000, "-", "委託成功"},
        {"97", 1000, 1000, "-", "未完全成交"},
        {"97", 5, 10, "-", "部分成交"},
        {"030", 5, 10, "-", "部分成交"},
        {"93", 0, 10, "1", "委託失敗"},
        {"99", 0, 10, "-", "已刪除"},
        {"98", 10, 10, "-", "完全成交"},
        {"80", 0, 10, "-", "-"},
        {"05", 0, 10, "-", "-"},
        {"5", 0, 10, "-", "新單待送出"},
        {"0", 0, 10, "-", "新單待送出"},
        {"10", 0, 10, "-", "新單已送出"},
        {"40", 0, 10, "-", "改量待送出"},
        {"45", 0, 10, "-", "改量已送出"},
        {"60", 0, 10, "-", "改量已送出"},
        {"50", 0, 10, "-", "刪單待送出"},
        {"55", 0, 10, "-", "刪單已送出"},
        {"70", 0, 10, "-", "刪單已送出"},
        {"", 0, 10, "-", "-"},
        {"91x", 0, 10, "1", "委託失敗"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.filled));
        // The dashes reveal what Resolve leaves alone. An unknown or empty code changes neither
        // string, and the flag becomes "1" only in the rows with the failure text, so callers must
        // initialise both.
        std::string flag = "-", status = "-";
        table.Resolve(c.code, c.filled, c.ordered, flag, status);
        EXPECT_EQ(c.flag, flag);
        EXPECT_EQ(c.status, status);
    }
}
