// The result document: golden documents of codes 0, 8200 and 100, the parts each code writes,
// escaping and character data read back through MSXML, and the result flag.
#include "TSResult.h"
#include "TSXmlDoc.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace {

// A golden file that cannot be opened comes back as an empty string, not as a failure of its own.
// The path is drive Z: followed by OVK_SOURCE_DIR, so that macro has to expand to a string literal
// without a drive letter.
std::string Golden(const char* name)
{
    std::string path = std::string("Z:") + OVK_SOURCE_DIR + "/gateway/tests/golden/" + name;
    std::string text;
    // Binary mode keeps the CR LF pairs; text mode would turn them into LF and the comparison with
    // the written document would fail.
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        // Only the n bytes just read are appended, so a short last block brings along nothing of
        // the block before.
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            text.append(buffer, n);
        fclose(f);
    }
    return text;
}

// The returned string owns its text, so it outlives the local buffer.
std::string Written(const CTSResult& result)
{
    CGrowBuffer buffer(1024, 1024);
    result.WriteXml(buffer);
    return buffer.GetText();
}

// The Data part when nothing was set: eight lines. The blank before CR LF belongs to the expected
// bytes, and Summary and Records are written even when they hold nothing.
const char kEmptyData[] =
    "\t<Data> \r\n"
    "\t\t<ServerTime></ServerTime> \r\n"
    "\t\t<Info></Info> \r\n"
    "\t\t<Summary> \r\n"
    "\t\t</Summary> \r\n"
    "\t\t<Records Count='0'> \r\n"
    "\t\t</Records> \r\n"
    "\t</Data> \r\n";

} // namespace

TEST(TSResult, GoldenDocuments)
{
    CTSResult ok;
    ok.SetServerTime("2020/01/02 09:05:00");
    ok.SetSummary({"A", ""});
    ok.AddRecord({"2330", "台積電", "1"});
    // A record without fields goes in too, so the golden document covers that form.
    ok.AddRecord({});
    const std::string golden0 = Golden("result-0.xml");
    // Golden gives an empty string for a missing file; stopping here names that cause instead of
    // showing a long text difference.
    ASSERT_FALSE(golden0.empty());
    EXPECT_EQ(golden0, Written(ok));
    // ToXml and WriteXml are two ways to the same bytes.
    EXPECT_EQ(golden0, ok.ToXml());

    CTSResult error;
    error.SetCode(TS_RESULT_PAGE_ERROR);
    error.SetErrCode("E01");
    error.SetDesc("餘額不足 <5> & 請洽營業員");
    EXPECT_EQ(Golden("result-8200.xml"), Written(error));

    CTSResult followUp;
    followUp.SetCode(TS_RESULT_FOLLOW_UP);
    // Code 100 turns the first record into a request, so the time, the summary and the second
    // record must leave no trace. Their text says so, which makes a leak easy to spot in the
    // failure output.
    followUp.SetServerTime("not written");
    followUp.SetSummary({"not written"});
    followUp.AddRecord({"5", "20", "0", "k=1&n=2"});
    followUp.AddRecord({"9", "9", "not written"});
    EXPECT_EQ(Golden("result-100.xml"), Written(followUp));
}

TEST(TSResult, EachCodeWritesItsParts)
{
    const std::string head0 = "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n";
    const std::string errorPart =
        "\t<Error> \r\n\t\t<ErrCode></ErrCode> \r\n\t\t<Desc></Desc> \r\n\t</Error> \r\n";
    // Code 0 has no Error part. Codes 8100 and -1 have one ahead of Data, even with an empty
    // ErrCode and Desc.
    const struct
    {
        int code;
        std::string text;
    } cases[] = {
        {0, head0 + kEmptyData + "</Result> \r\n"},
        {8100, "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='8100'>\r\n" + errorPart +
                   kEmptyData + "</Result> \r\n"},
        {-1, "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='-1'>\r\n" + errorPart +
                 kEmptyData + "</Result> \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        CTSResult result;
        result.SetCode(c.code);
        EXPECT_EQ(c.text, Written(result));
    }
    // The empty container: 11 lines, all ending CR LF.
    const std::string empty = Written(CTSResult());
    // The search resumes two characters on, past the pair just found. Eleven is the eight lines of
    // kEmptyData plus the declaration and the opening and closing Result lines.
    size_t lines = 0;
    for (size_t at = empty.find("\r\n"); at != std::string::npos; at = empty.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(11u, lines);

    // Clear takes everything back.
    CTSResult used;
    used.SetCode(8200);
    used.SetErrCode("E");
    used.SetDesc("D");
    used.SetInfo("<Info/>");
    used.SetServerTime("T");
    used.SetSummary({"S"});
    used.AddRecord({"R"});
    // The code must return to 0 as well, because it picks the parts of the document; a time, info,
    // summary or record left behind would show in the comparison below.
    used.Clear();
    EXPECT_EQ(0, used.GetCode());
    EXPECT_EQ(0u, used.GetRecordCount());
    EXPECT_EQ(head0 + kEmptyData + "</Result> \r\n", Written(used));
}

TEST(TSResult, FollowUpFormReadsCmdAndSubCmdAsLeadingNumbers)
{
    // Field 0 is Cmd, field 1 is SubCmd and the rest become P0 onwards, so three fields give a
    // Count of 1. "5A" reads as 5; "x" and an empty text read as 0.
    const struct
    {
        TSTexts record;
        const char* head;
        const char* parameters;
    } cases[] = {
        {{"5A", "x"}, "<Request Cmd='5' SubCmd= '0'> \r\n", "\t\t<Parameters Count='0'> \r\n"},
        {{"", "20"}, "<Request Cmd='0' SubCmd= '20'> \r\n", "\t\t<Parameters Count='0'> \r\n"},
        {{"5", "20", "<a>"}, "<Request Cmd='5' SubCmd= '20'> \r\n",
         "\t\t<Parameters Count='1'> \r\n\t\t\t<P0>&lt;a&gt;</P0> \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        CTSResult result;
        result.SetCode(TS_RESULT_FOLLOW_UP);
        result.AddRecord(c.record);
        const std::string text = Written(result);
        // Position 0 means that nothing, not even an XML declaration, stands before Request.
        EXPECT_EQ(0u, text.find(c.head)) << text;
        EXPECT_NE(std::string::npos, text.find(c.parameters)) << text;
        EXPECT_EQ(std::string::npos, text.find("<Result")) << text;
        EXPECT_NE(std::string::npos, text.find("\t\t</Parameters> \r\n\t</ParametersArray> \r\n</Request> \r\n"));
    }
}

TEST(TSResult, TextsAreEscapedButInfoAndCharacterDataKeepTheirForm)
{
    CTSResult result;
    result.SetServerTime("1<2");
    // Info goes in as markup, so the caller has to supply well-formed XML.
    result.SetInfo("<Info><Data a='1'/></Info>");
    // The second argument holds one flag per field: true asks for character data, false for
    // escaping.
    result.SetSummary({"a&b", "x]]>y"}, {false, true});
    // The third field has no flag and is escaped. Its control characters 1 and 1F are dropped
    // while the tab stays. The literal is split because a hex escape would otherwise take the
    // following c or d as another digit.
    result.AddRecord({"<tag>", "p]]>q]]>r", "\x01" "c\x1F" "d\te"}, {false, true});
    // Flags beyond the last field are ignored. A section cannot contain its own end mark, so "]]>"
    // is spread over two sections, cut before the ">".
    result.AddRecord({"]]>"}, {true, true, true});
    const std::string text = Written(result);
    EXPECT_NE(std::string::npos, text.find("<ServerTime>1&lt;2</ServerTime>"));
    EXPECT_NE(std::string::npos, text.find("<Info><Info><Data a='1'/></Info></Info>"));
    EXPECT_NE(std::string::npos, text.find("<F0>a&amp;b</F0>"));
    EXPECT_NE(std::string::npos, text.find("<F1><![CDATA[x]]]]><![CDATA[>y]]></F1>"));
    EXPECT_NE(std::string::npos, text.find("<F0>&lt;tag&gt;</F0>"));
    EXPECT_NE(std::string::npos,
              text.find("<F1><![CDATA[p]]]]><![CDATA[>q]]]]><![CDATA[>r]]></F1>"));
    EXPECT_NE(std::string::npos, text.find("<F2>cd\te</F2>"));
    EXPECT_NE(std::string::npos, text.find("<F0><![CDATA[]]]]><![CDATA[>]]></F0>"));
}

TEST(TSResult, TheDocumentReadsBackThroughMsxml)
{
    // The closing "&amp;" is meant literally: it comes back unchanged only if its ampersand is
    // escaped in turn.
    const std::string desc = "餘額不足 <5> & 請洽營業員 a<b>c&amp;";
    const std::string data = "x]]>y <z> & 台積電";
    CTSResult result;
    result.SetCode(TS_RESULT_PAGE_ERROR);
    result.SetErrCode("E&1");
    result.SetDesc(desc);
    result.SetServerTime("09:05 <now>");
    // The same text goes in escaped as F1 and as character data as F2; a reader must see no
    // difference.
    result.AddRecord({"2330", data, data}, {false, false, true});
    CTSXmlDoc doc;
    ASSERT_EQ(1, doc.Load(result.ToXml().c_str()));
    const struct
    {
        const char* xpath;
        std::string text;
    } cases[] = {
        {"/Result/Error/ErrCode", "E&1"},
        {"/Result/Error/Desc", desc},
        {"/Result/Data/ServerTime", "09:05 <now>"},
        {"/Result/Data/Records/Record/F0", "2330"},
        {"/Result/Data/Records/Record/F1", data},
        {"/Result/Data/Records/Record/F2", data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpath);
        // The starting value shows up in the failure if NodeText leaves the string untouched.
        std::string text = "unread";
        EXPECT_EQ(S_OK, doc.NodeText(c.xpath, text));
        EXPECT_EQ(c.text, text);
    }
    std::string code;
    ASSERT_EQ(S_OK, doc.NodeText("/Result/@Code", code));
    EXPECT_EQ("8200", code);
}

TEST(TSResult, ResultFlagFollowsTheCode)
{
    // 0 gives 1 and 100 gives 2; the other codes give 0, including 1 and -1, so the flag is
    // neither the code itself nor its sign.
    const struct
    {
        int code;
        int flag;
    } cases[] = {{0, 1}, {100, 2}, {8100, 0}, {8200, 0}, {1, 0}, {-1, 0}};
    for (const auto& c : cases) {
        CTSResult result;
        result.SetCode(c.code);
        EXPECT_EQ(c.flag, result.GetResultFlag()) << c.code;
    }
}
