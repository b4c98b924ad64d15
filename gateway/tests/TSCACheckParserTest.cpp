// The certificate checks of market 1: the broker's XML handed on inside the result's Info,
// through the dispatcher and through the plug-in against the broker peer.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "GatewayParsersRegistered.h"
#include "TSCACheckParser.h"
#include "TSDispatcher.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"
#include "XmlCanon.h"

namespace
{
// These are the parser ids handed to Dispatch, not the function numbers of the plug-in: the
// request tests below reach the sign check as function 8 and the status check as function 9.
const int kSignCheck = 10;
const int kStatusCheck = 11;


// One reply through a dispatcher of its own: the document.
std::string DispatchCA(int id, const std::string& reply)
{
    // A fresh dispatcher for each reply keeps the code and Info of one case out of the next.
    // Dispatch must answer 1 even for a page error or a reply that is no XML; those failures show
    // only in the code of the rendered document.
    CTSDispatcher dispatcher;
    EXPECT_EQ(1, dispatcher.Dispatch(id, reply.c_str()));
    return dispatcher.RenderResult();
}

// The parser's own Info text for a reply.
template <class TParser>
std::string InfoOf(const std::string& reply)
{
    // Goes round the dispatcher, so a test sees the exact text the parser built before it is
    // placed in a result document. The return value of Parse is not looked at.
    TParser parser;
    parser.Parse(reply.c_str());
    return parser.GetInfo();
}

// Four CA elements: two with a Type, one without and one with an empty Type. The last one has
// child elements, so handing it on means copying its whole subtree and not just its attributes.
const char kCA1[] = "<CA Type='1' SN='0A1B' Subject='CN=A123456789' NotAfter='20261231'/>";
const char kCA2NoType[] = "<CA SN='0A1C' Subject='CN=B123456789'/>";
const char kCA2EmptyType[] = "<CA Type='' SN='0A1D'/>";
const char kCA3[] = "<CA Type='3' SN='0A1E'><Issuer>TWCA</Issuer><Note>renew</Note></CA>";

class TSCACheckReplyTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so this member exists before the test
    // body makes its first dispatcher and goes away after the last one.
    CGatewayParsersRegistered m_registered;
};
}

TEST_F(TSCACheckReplyTest, StatusCheckHandsOnTheCAElementsThatHaveAType)
{
    // Both kept elements stay in page order inside one Data. The text "none" differs from an empty
    // Info: it is expected when Data holds CA elements but each is dropped, while "" is expected
    // when Data holds no CA at all.
    const std::string kept = XmlCanon(std::string("<Info><Data>") + kCA1 + kCA3 + "</Data></Info>");
    const std::string none = XmlCanon("<Info><Data></Data></Info>");
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        std::string info;   // canonical Info content
        const char* errCode;
    } cases[] = {
        {"the second lacks Type", std::string("<Result ServerTime='T1'><Data>") + kCA1 + kCA2NoType + kCA3 +
             "</Data></Result>", 0, kept, "<none>"},
        {"an empty Type counts as none", std::string("<Result ServerTime='T1'><Data>") + kCA1 + kCA2EmptyType + kCA3 +
             "</Data></Result>", 0, kept, "<none>"},
        {"every CA lacks Type", std::string("<Result ServerTime='T1'><Data>") + kCA2NoType + kCA2EmptyType +
             "</Data></Result>", 0, none, "<none>"},
        {"no CA", "<Result ServerTime='T1'><Data><Other Type='1'/></Data></Result>", 0, "", "<none>"},
        {"CA outside Data", std::string("<Result ServerTime='T1'>") + kCA1 + "<Data/></Result>", 0, "", "<none>"},
        {"a page error beside CA elements", std::string("<Result ServerTime='T1'><Error Code='E7' Msg='refused'/>"
             "<Data>") + kCA1 + "</Data></Result>", 8200, "", "E7"},
        {"a reply that is no XML", "certificate service down", 8100, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string document = DispatchCA(kStatusCheck, c.reply);
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document)) << document;
        EXPECT_EQ(c.code, doc.Code());
        // Checks the expected value itself. If the marker stood on both sides, the comparison
        // below could pass without any XML having been compared.
        ASSERT_EQ(std::string::npos, c.info.find("<unreadable>"));
        EXPECT_EQ(c.info, InfoCanon(document)) << document;
        EXPECT_EQ(c.errCode, doc.Text("/Result/Error/ErrCode"));
        // The page's server time is not read.
        EXPECT_EQ("", doc.Text("/Result/Data/ServerTime"));
        // Certificate results travel in Info alone, so Records and Summary stay empty for good
        // replies as well as for failed ones.
        EXPECT_EQ(0, doc.Count("/Result/Data/Records/Record"));
        EXPECT_EQ(0, doc.Count("/Result/Data/Summary/*"));
    }
    // Without any kept element the text is the two wrappers and nothing between them.
    EXPECT_EQ("<Info><Data></Data></Info>",
              InfoOf<CTSCAStatusCheckParser>(std::string("<Result><Data>") + kCA2NoType + "</Data></Result>"));
    // The counterpart of the check above: an empty Data gives no text at all, so the wrappers
    // depend on a CA having been found, not on one having been kept.
    EXPECT_EQ("", InfoOf<CTSCAStatusCheckParser>("<Result><Data/></Result>"));
}

TEST_F(TSCACheckReplyTest, SignCheckHandsOnTheDataElementWhole)
{
    // Holds attributes, nested elements, an empty element and loose text with an escaped
    // ampersand. The ampersand has to come out escaped again, or the result document could not be
    // loaded.
    const std::string data = "<Data Status='0' Serial='7F01' Checked='20240102 090102'><Cert Type='1'>"
                             "<Subject>CN=A123456789</Subject><Policy/></Cert>note &amp; more</Data>";
    // An empty Data still counts as found here and is handed on, whereas the status check gives an
    // empty Info for the same reply. A missing Data is no error either: code 0 and empty Info.
    // After a page error the Data is left out although the reply carries it.
    const struct
    {
        const char* what;
        std::string reply;
        int code;
        std::string info;
    } cases[] = {
        {"Data with attributes and children", "<Result ServerTime='T1'>" + data + "</Result>", 0,
         XmlCanon("<Info>" + data + "</Info>")},
        {"an empty Data", "<Result ServerTime='T1'><Data/></Result>", 0, XmlCanon("<Info><Data/></Info>")},
        {"no Data", "<Result ServerTime='T1'/>", 0, ""},
        {"a page error", "<Result ServerTime='T1'><Error Code='E1' Msg='bad signature'/>" + data + "</Result>", 8200,
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string document = DispatchCA(kSignCheck, c.reply);
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document)) << document;
        EXPECT_EQ(c.code, doc.Code());
        ASSERT_EQ(std::string::npos, c.info.find("<unreadable>"));
        EXPECT_EQ(c.info, InfoCanon(document)) << document;
        EXPECT_EQ("", doc.Text("/Result/Data/ServerTime"));
        EXPECT_EQ(0, doc.Count("/Result/Data/Records/Record"));
        // The Msg attribute of the page's Error has to arrive as the Desc of the result.
        if (c.code == 8200) {
            EXPECT_EQ("bad signature", doc.Text("/Result/Error/Desc"));
        }
    }
    // The parser's text begins with its own wrapper.
    const std::string info = InfoOf<CTSCASignCheckParser>("<Result>" + data + "</Result>");
    EXPECT_EQ(0u, info.find("<Info><Data")) << info;
    // "</Data></Info>" is 14 characters long, so the last match must start 14 before the end:
    // nothing, not even a line break, may follow the wrapper. A missing tail gives npos and fails
    // as well.
    EXPECT_EQ(info.size() - 14, info.rfind("</Data></Info>")) << info;
}

namespace
{
// Adds nothing to its base, which supplies m_peer and m_host. The separate type gives these tests
// a suite name of their own.
class TSCACheckRequestTest : public CTSPeerHostTest
{
};
}

TEST_F(TSCACheckRequestTest, StatusCheckThroughThePlugin)
{
    // The reply declares big5 and has a line break before its root, but its content is plain
    // ASCII. The case shows that the declaration is accepted, not that characters are converted.
    ASSERT_TRUE(m_peer.QueueBody("eCAStatusCheck", std::string("<?xml version='1.0' encoding='big5' ?>\r\n"
                                                               "<Result ServerTime='2024/01/02 09:01:02'><Data>") +
                                                       kCA1 + kCA2NoType + kCA3 + "</Data></Result>"));
    // The only field of the only record; it must reach the page as form value p0.
    CTSRecordSet check{{"A123456789"}};
    std::string document;
    EXPECT_EQ(1, m_host.Request(1, 9, kUser, kSign, check.Get(), document));
    BrokerPeerRecord posted;
    ASSERT_TRUE(m_peer.FindRequest("eCAStatusCheck", posted));
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ("A123456789", posted.Value("p0"));
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(document)) << document;
    EXPECT_EQ(0, doc.Code());
    EXPECT_EQ(XmlCanon(std::string("<Info><Data>") + kCA1 + kCA3 + "</Data></Info>"), InfoCanon(document)) << document;

    // Every CA without a Type: the two wrappers alone.
    ASSERT_TRUE(m_peer.QueueBody("eCAStatusCheck", std::string("<Result ServerTime='T'><Data>") + kCA2NoType +
                                                       "</Data></Result>"));
    EXPECT_EQ(1, m_host.Request(1, 9, kUser, kSign, check.Get(), document));
    // The outer Info belongs to the result document and the inner one is the parser's wrapper. The
    // search runs on the raw text, so Data must be written as a start and an end tag and not as
    // one empty tag.
    EXPECT_NE(std::string::npos, document.find("<Info><Info><Data></Data></Info></Info>")) << document;

    // A page error: 8200 and an empty Info.
    ASSERT_TRUE(m_peer.QueueError("eCAStatusCheck", "CA01", "no such certificate"));
    // Request answers 0 for a page error but still delivers a full document. The same string is
    // reused, so the empty Info below also shows that nothing of the earlier request stays behind.
    EXPECT_EQ(0, m_host.Request(1, 9, kUser, kSign, check.Get(), document));
    CResultDoc failed;
    ASSERT_TRUE(failed.Load(document)) << document;
    EXPECT_EQ(8200, failed.Code());
    EXPECT_EQ("CA01", failed.Text("/Result/Error/ErrCode"));
    EXPECT_EQ("", InfoCanon(document)) << document;
}

TEST_F(TSCACheckRequestTest, SignCheckThroughThePlugin)
{
    const std::string data = "<Data Status='0' Serial='7F01'><Cert Type='1'><Subject>CN=A123456789</Subject></Cert>"
                             "</Data>";
    ASSERT_TRUE(m_peer.QueueBody("eCASignCheck", "<Result ServerTime='2024/01/02 09:01:02'>" + data + "</Result>"));
    // The value is arbitrary; for this page the test checks only that the posted form is well
    // formed.
    CTSRecordSet any{{"x"}};
    std::string document;
    EXPECT_EQ(1, m_host.Request(1, 8, kUser, kSign, any.Get(), document));
    BrokerPeerRecord posted;
    ASSERT_TRUE(m_peer.FindRequest("eCASignCheck", posted));
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(document)) << document;
    EXPECT_EQ(0, doc.Code());
    EXPECT_EQ(XmlCanon("<Info>" + data + "</Info>"), InfoCanon(document)) << document;
    // Finds the certificate by path through both Info levels, which works only if the handed-on
    // XML sits in the document as real elements and not as escaped text.
    EXPECT_EQ(1, doc.Count("/Result/Data/Info/Info/Data/Cert/Subject"));

    ASSERT_TRUE(m_peer.QueueError("eCASignCheck", "CA02", "signature refused"));
    // Runs on the same host right after a good request, so an Info left over from that one would
    // show up here.
    EXPECT_EQ(0, m_host.Request(1, 8, kUser, kSign, any.Get(), document));
    CResultDoc failed;
    ASSERT_TRUE(failed.Load(document)) << document;
    EXPECT_EQ(8200, failed.Code());
    EXPECT_EQ("", InfoCanon(document)) << document;
}
