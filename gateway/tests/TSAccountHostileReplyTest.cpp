// Hostile replies of the account and certificate pages through the plug-in against the broker
// peer: long texts, numbers beyond 32 bits, large and odd certificate elements. The request
// answers a clear code and hands on what is valid, unchanged.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "BrokerPeer.h"
#include "XmlCanon.h"

namespace
{

// The size of the result is piece's bytes times count, so a caller aiming at a byte size divides
// by the bytes of piece, not by its characters.
std::string Repeat(const std::string& piece, size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}
}

// Runs a table of replies through one plug-in and one peer. A case queues its pages, sends a
// single request and then compares the three places a result can carry data: Summary, Records and
// Info. What a case does not expect is left empty and is compared too, so stray output fails as
// well.
TEST(TSAccountHostileReplyTest, HostileReplies)
{
    CBrokerPeer peer;
    CTSHost host;
    ASSERT_TRUE(peer.Start());
    ASSERT_TRUE(host.Load());
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));

    const std::string kb100(100 * 1024, 'x');
    // The piece is two characters of two Big5 bytes each, so 102400 / 4 = 25600 repeats make
    // 102400 bytes.
    const std::string big5Kb100 = Repeat("信用", 100 * 1024 / 4);   // 100 KB of Big5
    const std::string positions = ReplyXml(RowXml(PositionListRow()), "2024/01/02 09:00:02");
    // Texts 5, 7, 9 and 11 are Qty, Rent, free1 and free2 as sent; the text after each is that
    // number less its UnQty, UnRent, unfree1 or unfree2.
    const TSRecordTexts fullPosition = {"1", "20240102", "2330", "61.5", "1000", "750", "300", "200", "50", "30",
                                        "5",  "2",        "1.5"};
    // Large both in an attribute and in a child's text. Its case puts a CA with nothing but SN
    // between two of these, and the expected Info holds just the two.
    const std::string bigCA = "<CA Type='1' SN='" + kb100 + "'><Note>" + big5Kb100 + "</Note></CA>";
    // Escapes have to survive the trip exactly once: the doubly escaped ampersand stands for the
    // text of an entity, and unescaping it twice would leave a bare ampersand. The empty attribute
    // must be kept too.
    const std::string oddCA = "<CA Type='2' Subject='台積電 &amp; 鴻海 &lt;董事會&gt;' Note='&quot;a&quot; &amp;amp; "
                              "&#x53F0;' Empty=''>甲 &amp; 乙</CA>";
    const struct
    {
        const char* what;
        int market;
        int function;
        // The number of replies is also the number of requests expected: market 2's function 8
        // needs both eCredit and ePositionlist.
        std::vector<std::pair<const char*, std::string>> replies;   // page, body, in posting order
        int code;
        std::vector<std::string> summary;                           // the Summary texts
        // In the case beyond 32 bits the numbers sent pass as text, while the differences are
        // limited to the 32-bit range, operands first: free1 4294967296 counts as 2147483647, and
        // less 1 gives 2147483646. The result is limited again: -2147483648 less 1 stays
        // -2147483648. Leading zeros and a plus sign are accepted, so +2147483647 less 2147483647
        // gives 0.
        std::vector<TSRecordTexts> records;
        std::string info;                                           // canonical Info content
    } cases[] = {
        {"credit Rows with 100 KB texts", 2, 8,
         {{"eCredit", "<Result ServerTime='T'><Data><Row Info0='" + kb100 + "' Info1='" + big5Kb100 +
                          "' Info2='A&amp;B " + kb100 + "'/></Data></Result>"},
          {"ePositionlist", positions}},
         0, {kb100, big5Kb100, "A&B " + kb100}, {fullPosition}, ""},
        {"position-list numbers beyond 32 bits", 2, 8,
         {{"eCredit", "<Result ServerTime='T'><Data><Row Info0='0' Info1='0' Info2='0'/></Data></Result>"},
          {"ePositionlist",
           ReplyXml(RowXml(WithAll(PositionListRow(), {{"Qty", "99999999999"},
                                                       {"UnQty", "-99999999999"},
                                                       {"Rent", "-99999999999"},
                                                       {"UnRent", "99999999999"},
                                                       {"free1", "4294967296"},
                                                       {"unfree1", "1"},
                                                       {"free2", "2147483648"},
                                                       {"unfree2", "0"}})) +
                        RowXml(WithAll(PositionListRow(), {{"Qty", "-2147483648"},
                                                           {"UnQty", "1"},
                                                           {"Rent", "2147483647"},
                                                           {"UnRent", "-1"},
                                                           {"free1", "00000000000000000000000012"},
                                                           {"unfree1", "-4294967295"},
                                                           {"free2", "+2147483647"},
                                                           {"unfree2", "2147483647"}})),
                    "2024/01/02 09:00:02")}},
         0, {"0", "0", "0"},
         {{"1", "20240102", "2330", "61.5", "99999999999", "2147483647", "-99999999999", "-2147483648", "4294967296",
           "2147483646", "2147483648", "2147483647", "1.5"},
          {"1", "20240102", "2330", "61.5", "-2147483648", "-2147483648", "2147483647", "2147483647",
           "00000000000000000000000012", "2147483647", "+2147483647", "0", "1.5"}},
         ""},
        {"100 KB CA elements", 1, 9,
         {{"eCAStatusCheck", "<Result ServerTime='T'><Data>" + bigCA + "<CA SN='" + kb100 + "'/>" + bigCA +
                                 "</Data></Result>"}},
         0, {}, {}, XmlCanon("<Info><Data>" + bigCA + bigCA + "</Data></Info>")},
        {"CA attributes holding Big5 and &", 1, 9,
         {{"eCAStatusCheck", "<Result ServerTime='T'><Data>" + oddCA + "</Data></Result>"}}, 0, {}, {},
         XmlCanon("<Info><Data>" + oddCA + "</Data></Info>")},
        {"a 100 KB signed Data", 1, 8,
         {{"eCASignCheck", "<Result ServerTime='T'><Data Sig='" + kb100 + "'>" + oddCA + "</Data></Result>"}}, 0, {},
         {}, XmlCanon("<Info><Data Sig='" + kb100 + "'>" + oddCA + "</Data></Info>")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Requests are counted per case below, so nothing of the previous case may remain in the
        // peer.
        ASSERT_TRUE(peer.Clear());
        for (const auto& r : c.replies)
            ASSERT_TRUE(peer.QueueBody(r.first, r.second));
        CTSRecordSet query{{"A123456789"}};
        std::string document;
        // The return value is 1 for success and 0 for failure, the reverse of the document's code,
        // where 0 is success.
        EXPECT_EQ(c.code == 0 ? 1 : 0, host.Request(c.market, c.function, kUser, kSign, query.Get(), document));
        const auto requests = peer.Requests();
        ASSERT_EQ(c.replies.size(), requests.size());
        // Confirms that the peer answered with the bodies of this case; otherwise the comparisons
        // below would judge some other reply.
        for (const auto& r : requests)
            EXPECT_EQ("queued", r.Get("answer")) << r.Page() << " " << r.Get("form_error");
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document.substr(0, 2000);
        EXPECT_EQ(c.code, result.Code());
        // Compared whole; a mismatch tells sizes, not 100 KB texts.
        const std::vector<std::string> summary = SummaryTexts(document);
        EXPECT_TRUE(c.summary == summary) << summary.size() << " Summary texts, the first of "
                                          << (summary.empty() ? 0 : summary[0].size()) << " bytes";
        EXPECT_EQ(c.records, result.Records());
        // Guards the expected side: if its XML could not be read, it might match an equally
        // unreadable answer and the comparison would prove nothing.
        ASSERT_EQ(std::string::npos, c.info.find("<unreadable>"));
        const std::string info = InfoCanon(document);
        EXPECT_TRUE(c.info == info) << "Info of " << info.size() << " bytes, expected " << c.info.size() << ": "
                                    << info.substr(0, 200);
    }
    host.Plugin()->Close();
}
