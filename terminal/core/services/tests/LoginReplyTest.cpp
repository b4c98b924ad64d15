// The cached login reply built from the profile, the server record and the stored entitlements,
// and the entitlement texts stored from the login service's blocks.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>
#include <vector>

#include <OVSObjApi.h>
#include <ovkXml.h>

#include "LoginInfoRecords.h"
#include "MgrOvs.h"
#include "QuoteDataMgr.h"
#include "RegistryMgr.h"
#include "StringTokenizer.h"
#include "TestAppContext.h"
#include "UserProfile.h"

namespace {

// Passes the end pointer explicitly, so the tokenizer gets exactly the characters before the NUL.
// Text without any token gives an empty vector, which lets the table below compare it with {}.
std::vector<std::string> Tokens(const char* text, const char* delims)
{
    CStringTokenizer tok(text, text + strlen(text), delims);
    std::vector<std::string> out;
    while (tok.HasMoreTokens())
        out.push_back((LPCTSTR)tok.NextToken());
    return out;
}

TEST(StringTokenizer, SkipsDelimiterRunsAndGivesNoEmptyToken)
{
    // The delimiter string is a set of characters, not a sequence: with "&#", "A#B&C" splits at
    // both signs into three tokens. Runs count as one break and leading or trailing signs give
    // nothing, so "&&A&&B&" yields just A and B.
    struct { const char* text; const char* delims; std::vector<std::string> tokens; } cases[] = {
        {"A&B&C", "&", {"A", "B", "C"}},
        {"&&A&&B&", "&", {"A", "B"}},
        {"", "&", {}},
        {"&#&", "&#", {}},
        {"A#B&C", "&#", {"A", "B", "C"}},
        {"台指&20240101", "&", {"台指", "20240101"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text, c.delims), c.tokens) << c.text;

    // A range ends where it is told, not at the NUL.
    const char* text = "AB&CD&EF";
    // The range is the four characters "AB&C", so the last token is "C" although the string goes
    // on with "D".
    CStringTokenizer tok(text, text + 4, "&");
    // GetToken looks at the current token without moving on, so two calls both give "AB". The
    // first NextToken still returns "AB" and only then steps to "C".
    EXPECT_STREQ((LPCTSTR)tok.GetToken(), "AB");
    EXPECT_STREQ((LPCTSTR)tok.GetToken(), "AB");
    EXPECT_STREQ((LPCTSTR)tok.NextToken(), "AB");
    EXPECT_STREQ((LPCTSTR)tok.NextToken(), "C");
    EXPECT_FALSE(tok.HasMoreTokens());
}

AuthInfo Auth(const char* id, const char* start, const char* end, int valid)
{
    AuthInfo a;
    // Zeroing first leaves no stray bytes behind the copied texts or in fields that are not set
    // here.
    memset(&a, 0, sizeof(a));
    // lstrcpynA cuts the text to the field size and always ends it with a NUL, so a long argument
    // is shortened rather than written past the field.
    lstrcpynA(a.szID, id, sizeof(a.szID));
    lstrcpynA(a.szStartDate, start, sizeof(a.szStartDate));
    lstrcpynA(a.szEndDate, end, sizeof(a.szEndDate));
    a.nValid = valid;
    return a;
}

// Names and texts of an element's child elements, in document order ("name=text;").
std::string Children(IXMLDOMNode* pNode)
{
    std::string out;
    IXMLDOMNodeList* pList = NULL;
    // A missing node gives the same empty string as an element without children, so a comparison
    // with "" cannot tell the two apart.
    if (pNode == NULL || FAILED(pNode->get_childNodes(&pList)) || pList == NULL)
        return out;
    long n = 0;
    pList->get_length(&n);
    for (long i = 0; i < n; i++)
    {
        IXMLDOMNode* pChild = NULL;
        pList->get_item(i, &pChild);
        BSTR name = NULL, text = NULL;
        pChild->get_nodeName(&name);
        pChild->get_text(&text);
        // get_text joins the text of all descendants, so an element that holds only attributes or
        // empty children shows as "name=;", while a nested one shows its inner texts run together.
        // The conversion from wide text lets the result be compared with the narrow literals in
        // the tests.
        out += ovkWideToBig5Xml(name, SysStringLen(name)) + "=" + ovkWideToBig5Xml(text, SysStringLen(text)) + ";";
        SysFreeString(name);
        SysFreeString(text);
        pChild->Release();
    }
    pList->Release();
    return out;
}

// Gives attributes in the same "name=text;" form as Children, in the order of the attribute map.
// The expected strings therefore depend on the order in which the reply writes its attributes.
std::string Attrs(IXMLDOMNode* pNode)
{
    std::string out;
    IXMLDOMNamedNodeMap* pMap = NULL;
    if (pNode == NULL || FAILED(pNode->get_attributes(&pMap)) || pMap == NULL)
        return out;
    long n = 0;
    pMap->get_length(&n);
    for (long i = 0; i < n; i++)
    {
        IXMLDOMNode* pAttr = NULL;
        pMap->get_item(i, &pAttr);
        BSTR name = NULL, text = NULL;
        pAttr->get_nodeName(&name);
        pAttr->get_text(&text);
        out += ovkWideToBig5Xml(name, SysStringLen(name)) + "=" + ovkWideToBig5Xml(text, SysStringLen(text)) + ";";
        SysFreeString(name);
        SysFreeString(text);
        pAttr->Release();
    }
    pMap->Release();
    return out;
}

// Gives each test an empty profile, a manager, a parsed document and a registry key for the test
// run. Build makes the reply and loads it into m_pDoc, and Select and AttrsOfAll then query that
// document. TearDown releases the document but not m_pNode, so a test that has called Build or
// Select releases the last node itself before it ends.
class LoginReplyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id gives this run a key of its own, so values stored by an installed program
        // are neither read nor overwritten.
        m_company = "OvkTests\\Reply" + std::to_string(GetCurrentProcessId());
        CWinApp* app = AfxGetApp();
        app->SetRegistryKey(m_company.c_str());
        // MFC allocates the profile name on the heap and sets it anew in SetRegistryKey. The
        // replacement therefore comes after that call, frees the old string and uses _strdup, so
        // that the application object can free it later.
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("ovkTALOR");
        ASSERT_TRUE(SUCCEEDED(ovkXmlCreate(&m_pDoc)));
    }
    void TearDown() override
    {
        if (m_pDoc != NULL)
            m_pDoc->Release();
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
        // The cast picks the string overload; a bare NULL could be taken for the resource id
        // overload.
        AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    }
    // Builds the reply and parses it; the Data element's children.
    std::string Build(const OVSKNSInfo* pServers = NULL, const char* session = "", const char* orderReport = NULL)
    {
        // The reply must have no XML declaration and must still parse on its own. These checks are
        // EXPECT because ASSERT returns without a value and cannot be used in a function that
        // returns a string.
        m_reply = CMgrOvs::BuildLoginReplyFrom(m_profile, pServers, session, orderReport);
        EXPECT_EQ(m_reply.Find("<?xml"), -1) << (LPCTSTR)m_reply;
        EXPECT_EQ(ovkXmlLoadText(m_pDoc, m_reply, -1), 1) << (LPCTSTR)m_reply;
        return Children(Select("/Result/Data"));
    }
    // The fixture keeps the one reference to the selected node. The returned pointer is borrowed:
    // callers do not release it, and it is good only until the next Select or Build. A path
    // without a match returns NULL, which Children and Attrs turn into "".
    IXMLDOMNode* Select(const char* path)
    {
        if (m_pNode != NULL)
            m_pNode->Release();
        m_pNode = NULL;
        std::wstring w = ovkBig5ToWide(path, strlen(path));
        BSTR b = SysAllocString(w.c_str());
        m_pDoc->selectSingleNode(b, &m_pNode);
        SysFreeString(b);
        return m_pNode;
    }
    // Puts each matching element's attributes in brackets, so the result shows how many elements
    // there are and where one ends; no match gives "". It leaves m_pNode alone, so a node from
    // Select stays usable.
    std::string AttrsOfAll(const char* path)
    {
        std::string out;
        std::wstring w = ovkBig5ToWide(path, strlen(path));
        BSTR b = SysAllocString(w.c_str());
        IXMLDOMNodeList* pList = NULL;
        m_pDoc->selectNodes(b, &pList);
        SysFreeString(b);
        long n = 0;
        if (pList != NULL)
            pList->get_length(&n);
        for (long i = 0; i < n; i++)
        {
            IXMLDOMNode* p = NULL;
            pList->get_item(i, &p);
            out += "[" + Attrs(p) + "]";
            p->Release();
        }
        if (pList != NULL)
            pList->Release();
        return out;
    }
    // Writes the text directly, past the manager, so a test can store records that
    // SaveAuthSettings would not produce, such as one with too few fields.
    void Store(const char* name, const char* text)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
        ASSERT_TRUE(reg.WriteProfileString("Settings", name, text));
    }
    std::string Stored(const char* name)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        return (LPCTSTR)reg.GetProfileString("Settings", name, "<none>");
    }

    std::string m_company;
    CUserProfile m_profile;
    CMgrOvs m_mgr;
    IXMLDOMDocument* m_pDoc = NULL;
    IXMLDOMNode* m_pNode = NULL;
    CString m_reply;
};

TEST_F(LoginReplyTest, FirstStartGivesTenEmptyProfileElementsAndSequenceZero)
{
    // The profile elements are present even when empty, whereas servers, session key and
    // entitlements are left out. Comparing the whole string also fixes the order of the elements.
    EXPECT_EQ(Build(), "KNKey=;App=;Exch=;News=;LastAuthTime=;DefExch=;DefExchPush=;UserIDFull=;ServerTime=;"
                       "AutoLogoutTime=;SysMsgSeq=0;");
    EXPECT_EQ(Attrs(Select("/Result/Data")), "Code=0;");
    EXPECT_EQ(Children(Select("/Result")).substr(0, 5), "Data=");
    if (m_pNode != NULL)
        m_pNode->Release();
}

TEST_F(LoginReplyTest, ProfileServersAndSessionKeyInTheirOrder)
{
    m_profile.Key("K3Y");
    m_profile.AppID("TL,KN");
    m_profile.ExchID("TWSE,TAIFEX");
    m_profile.NewsID("N1");
    m_profile.LastAuthTime("20240102 030405");
    m_profile.DefExch("TWSE");
    m_profile.DefExchPush("TAIFEX");
    m_profile.UserIDFull("示範用戶");
    m_profile.ServerTime("20240102-030405");
    m_profile.AutoLogoutTime("0500");
    m_profile.SetConfirmedMsgSeq(42);
    OVSKNSInfo servers;
    // With the record zeroed, every name is empty and every port 0, so only the fields set below
    // can produce elements.
    memset(&servers, 0, sizeof(servers));
    strcpy(servers.szHtmlServer, "html.host");
    strcpy(servers.szKNDBServer, "db.host");
    strcpy(servers.szKNRTServer, "rt.host");
    servers.wRTPort = 8401;   // no pull server: no element for it
    EXPECT_EQ(Build(&servers, "S3SS"),
              "KNKey=K3Y;App=TL,KN;Exch=TWSE,TAIFEX;News=N1;LastAuthTime=20240102 030405;DefExch=TWSE;"
              "DefExchPush=TAIFEX;UserIDFull=示範用戶;ServerTime=20240102-030405;AutoLogoutTime=0500;"
              "HTMLServer=html.host;DBServer=db.host;RTServer=rt.host;RTPort=8401;SessionKey=S3SS;SysMsgSeq=42;");
    // Without a session key the element is left out as well; so is an unset port.
    EXPECT_EQ(Build(&servers, "").find("SessionKey"), std::string::npos);
    // A record with nothing set must give the same reply as no record at all: the sequence number
    // follows AutoLogoutTime directly.
    OVSKNSInfo none;
    memset(&none, 0, sizeof(none));
    EXPECT_EQ(Build(&none, ""), "KNKey=K3Y;App=TL,KN;Exch=TWSE,TAIFEX;News=N1;LastAuthTime=20240102 030405;"
                                "DefExch=TWSE;DefExchPush=TAIFEX;UserIDFull=示範用戶;ServerTime=20240102-030405;"
                                "AutoLogoutTime=0500;SysMsgSeq=42;");
    if (m_pNode != NULL)
        m_pNode->Release();
}

TEST_F(LoginReplyTest, StoredEntitlementsAndHelpSitesAreReplayed)
{
    // Stored by the manager from the service's blocks.
    AuthInfo exch[] = {Auth("TWSE", "20240101", "20301231", 1), Auth("期貨", "20240101", "20241231", 0)};
    // The name "Exch" becomes the registry value "ExchAuth". Fields are joined by "&" and records
    // by "#", and nValid 1 or 0 is stored as Y or N.
    EXPECT_TRUE(m_mgr.SaveAuthSettings("Exch", exch, 2));
    EXPECT_EQ(Stored("ExchAuth"), "TWSE&20240101&20301231&Y#期貨&20240101&20241231&N");
    // A record of three fields is valid; one of two fields is skipped.
    Store("AppAuth", "TL&20240101&20301231#BAD&20240101");
    CMapStringToString help;
    help.SetAt("OVKTALOR", "http://help.host/tl");
    EXPECT_TRUE(m_mgr.SaveHelpPaths(help));

    std::string data = Build();
    // The entitlement elements follow the sequence number. They show no text because their data
    // sits in the attributes of their child elements, which are checked below.
    EXPECT_NE(data.find("SysMsgSeq=0;AppAuth=;ExchAuth=;HelpSite=;"), std::string::npos) << data;
    EXPECT_EQ(data.find("NewsAuth"), std::string::npos) << data;
    EXPECT_EQ(AttrsOfAll("/Result/Data/ExchAuth/Exch"),
              "[ID=TWSE;StartDate=20240101;EndDate=20301231;Valid=Y;]"
              "[ID=期貨;StartDate=20240101;EndDate=20241231;Valid=N;]");
    // TL was stored with three fields and comes out with Valid=Y; BAD, with two, leaves no
    // element.
    EXPECT_EQ(AttrsOfAll("/Result/Data/AppAuth/App"), "[ID=TL;StartDate=20240101;EndDate=20301231;Valid=Y;]");
    EXPECT_EQ(AttrsOfAll("/Result/Data/HelpSite/App"), "[ID=OVKTALOR;Help=http://help.host/tl;]");
    if (m_pNode != NULL)
        m_pNode->Release();
}

TEST_F(LoginReplyTest, EmptyBlockLeavesTheStoredTextAlone)
{
    AuthInfo news[] = {Auth("N1", "20240101", "20301231", 1)};
    ASSERT_TRUE(m_mgr.SaveAuthSettings("News", news, 1));
    // A count of zero and a NULL array are both refused before anything is written, so the text
    // from the first save must still be there.
    EXPECT_FALSE(m_mgr.SaveAuthSettings("News", news, 0));
    EXPECT_FALSE(m_mgr.SaveAuthSettings("News", NULL, 3));
    EXPECT_EQ(Stored("NewsAuth"), "N1&20240101&20301231&Y");
}

// A trade login's answer that names an order-report service.
const char kTradeAnswer[] =
    "<Login><Notice>n1</Notice><QVPLX><BID>DEMO</BID><SID>SVC01</SID><ACCFlag>3</ACCFlag>"
    "<TDServer>tds.host/TDS</TDServer><NDServers><Msg ID=\"RPT1\" Type=\"2\"><NDServer>127.0.0.1</NDServer>"
    "<NDServerPort>7001</NDServerPort></Msg></NDServers><AIDs><AID>0004567</AID></AIDs></QVPLX></Login>";

// The reply carries the order-report service of the trade login's answer, whether the block is
// the answer's root or a child of it; an answer without one, or no XML, adds nothing.
TEST_F(LoginReplyTest, TheTradeLoginsOrderReportServiceIsCarried)
{
    // Cuts the wrapper off both ends so that QVPLX becomes the root element. The lengths come from
    // literals that must match the start and end of kTradeAnswer exactly; changing one means
    // changing the other.
    std::string root = std::string(kTradeAnswer).substr(strlen("<Login><Notice>n1</Notice>"));
    root.resize(root.size() - strlen("</Login>"));
    // The block is looked for at the root and one level below it. In "deeper only" it is a
    // grandchild of the root and is not taken.
    const struct
    {
        const char* what;
        const char* answer;
        bool carried;
    } cases[] = {
        {"none", NULL, false},
        {"empty", "", false},
        {"not XML", "<Login><QVPLX>", false},
        {"no block", "<Login><Notice>n1</Notice></Login>", false},
        {"deeper only", "<Login><Extra><QVPLX><BID>X</BID></QVPLX></Extra></Login>", false},
        {"child of the root", kTradeAnswer, true},
        {"the root", root.c_str(), true},
    };
    for (const auto& c : cases)
    {
        const std::string data = Build(NULL, "", c.answer);
        // An answer that is empty, broken or without the block must not cost the rest of the
        // reply, so the sequence number is expected in every case.
        EXPECT_NE(data.find("SysMsgSeq=0;"), std::string::npos) << c.what << data;
        if (!c.carried)
        {
            EXPECT_EQ(data.find("QVPLX"), std::string::npos) << c.what << data;
            continue;
        }
        // Only the block itself is copied; its sibling Notice in the answer must not come along.
        EXPECT_EQ(data.find("Notice"), std::string::npos) << c.what << data;
        EXPECT_EQ(Children(Select("/Result/Data/QVPLX")),
                  "BID=DEMO;SID=SVC01;ACCFlag=3;TDServer=tds.host/TDS;NDServers=127.0.0.1 7001;AIDs=0004567;")
            << c.what;
        EXPECT_EQ(AttrsOfAll("/Result/Data/QVPLX/NDServers/Msg"), "[ID=RPT1;Type=2;]") << c.what;
        EXPECT_EQ(Children(Select("/Result/Data/QVPLX/NDServers/Msg")), "NDServer=127.0.0.1;NDServerPort=7001;")
            << c.what;
    }
    if (m_pNode != NULL)
        m_pNode->Release();
}

// The login service takes the reply as its login: the order-report service gives the report
// pages' application mode (a VIP customer), its broker id, service and message server.
TEST_F(LoginReplyTest, TheCarriedServiceGivesTheReportPagesMode)
{
    CLoginInfoRecords login;
    ASSERT_TRUE(login.Start("LoginReplyPLX"));
    // Locals are destroyed in reverse order, so quotes goes first, then the scope, then the
    // context it points to, and the login records last.
    CTestAppContext context(1, 0);
    CContextScope scope(&context);
    CQuoteDataMgr quotes;

    // An answer without the block is logged in first and leaves the mode at 0, so the 2 expected
    // later can only come from the second login.
    ASSERT_EQ(1, OVSDefaultLogin(CMgrOvs::BuildLoginReplyFrom(m_profile, NULL, "", "<Login/>")));
    ASSERT_TRUE(quotes.LogMatchReportMode());
    EXPECT_EQ(0, context.GetAppMode());

    ASSERT_EQ(1, OVSDefaultLogin(CMgrOvs::BuildLoginReplyFrom(m_profile, NULL, "", kTradeAnswer)));
    ASSERT_TRUE(quotes.LogMatchReportMode());
    EXPECT_EQ(2, context.GetAppMode());
    CString strEntry, strService;
    // With 0 the entry is the broker id and the service is the SID of the carried block; with 2
    // the entry is the ID of its Msg element, RPT1.
    ASSERT_TRUE(quotes.GetOrderServerInfo(strEntry, strService, 0, FALSE));
    EXPECT_STREQ("DEMO", strEntry);
    EXPECT_STREQ("SVC01", strService);
    ASSERT_TRUE(quotes.GetOrderServerInfo(strEntry, strService, 2, FALSE));
    EXPECT_STREQ("RPT1", strEntry);
}

} // namespace
