/*
 * Checks how CPageLink takes addresses apart and builds them, and how a link is stored in an XML
 * node. An address has the form scheme, optional "/qualifier", "://", location and an optional
 * "?query"; a link gets it from Parse, Set or ReadLinkNode. The table tests run each row on fresh
 * objects and print the input when a check fails. ReadLinkNode and ReadLinkDocument read the same
 * node, a Link of version 100 with a Param that has a Url, one into a link and the other into a
 * string. The test that writes a node changes the program-wide root folder for a while.
 */
#include "AppFolders.h"
#include "LinkDocument.h"
#include "PageLink.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

#include <gtest/gtest.h>

namespace {

TEST(PageLink, ParseTable)
{
    // The query starts at the first question mark, so "h/p?a=1?b=2" splits into "h/p" and
    // "a=1?b=2". Scheme names match in either case. Rows that fail expect scheme 0 and empty
    // parts, because each row starts with a new link.
    struct Case
    {
        const char* text;
        BOOL ok;
        int scheme;
        const char* qualifier;
        const char* location;
        const char* query;
    } cases[] = {
        {"page://C:\\a.ovp", TRUE, 1, "", "C:\\a.ovp", ""},
        {"PAGE://x?2330", TRUE, 1, "", "x", "2330"},
        {"http://h/p?a=1?b=2", TRUE, 2, "", "h/p", "a=1?b=2"},
        {"module://5?1101", TRUE, 3, "", "5", "1101"},
        {"ohttp://h/x", TRUE, 4, "", "h/x", ""},
        {"OHTTPS://h/x?q", TRUE, 5, "", "h/x", "q"},
        {"ohttp/help://h/index.htm", TRUE, 4, "help", "h/index.htm", ""},
        {"page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]", TRUE, 1, "", "[OVK.RCFILE]\\個股量價走勢", "[OVK.SYMBOL]"},
        {"page://", TRUE, 1, "", "", ""},
        {"ftp://h/x", FALSE, 0, "", "", ""},
        {"://h/x", FALSE, 0, "", "", ""},
        {"page:/x", FALSE, 0, "", "", ""},
        {"C:\\pages\\a.ovp", FALSE, 0, "", "", ""},
        {"", FALSE, 0, "", "", ""},
    };
    for (const Case& c : cases)
    {
        CPageLink link;
        EXPECT_EQ(link.Parse(c.text), c.ok) << c.text;
        EXPECT_EQ(link.GetScheme(), c.scheme) << c.text;
        EXPECT_STREQ((LPCTSTR)link.GetQualifier(), c.qualifier) << c.text;
        EXPECT_STREQ((LPCTSTR)link.GetLocation(), c.location) << c.text;
        EXPECT_STREQ((LPCTSTR)link.GetQuery(), c.query) << c.text;
        EXPECT_STREQ((LPCTSTR)link.GetText(), c.ok ? c.text : "") << c.text;
    }
}

TEST(PageLink, FailedParseKeepsTheLink)
{
    CPageLink link;
    ASSERT_TRUE(link.Parse("module://5?1"));
    // Two ways to fail: a scheme that is not in the table, and a text without a scheme at all.
    // Neither may touch the parts parsed before.
    EXPECT_FALSE(link.Parse("ftp://other?x"));
    EXPECT_FALSE(link.Parse("no address"));
    EXPECT_EQ(link.GetScheme(), CPageLink::SchemeModule);
    EXPECT_STREQ((LPCTSTR)link.GetText(), "module://5?1");
    EXPECT_STREQ((LPCTSTR)link.GetLocation(), "5");
    EXPECT_STREQ((LPCTSTR)link.GetQuery(), "1");
    // Clear keeps only the qualifier.
    ASSERT_TRUE(link.Parse("ohttp/help://h"));
    link.SetExtra("x");
    link.Clear();
    EXPECT_EQ(link.GetScheme(), 0);
    EXPECT_STREQ((LPCTSTR)link.GetText(), "");
    EXPECT_STREQ((LPCTSTR)link.GetExtra(), "");
    EXPECT_STREQ((LPCTSTR)link.GetQualifier(), "help");
}

TEST(PageLink, FormatTable)
{
    // Schemes 4 and 5 are written as plain http and https, so formatting does not give back the
    // text that was parsed. A scheme outside 1 to 5 yields an empty string.
    struct Case
    {
        int scheme;
        const char* location;
        const char* query;
        const char* expected;
    } cases[] = {
        {1, "C:\\a.ovp", "", "page://C:\\a.ovp"},
        {1, "", "", "page://"},
        {2, "h/p", "a=1", "http://h/p?a=1"},
        {3, "5", "1101", "module://5?1101"},
        {4, "h/x", "", "http://h/x"},
        {5, "h/x", "q", "https://h/x?q"},
        {0, "h", "q", ""},
        {6, "h", "q", ""},
        {-1, "h", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)CPageLink::Format(c.scheme, c.location, c.query), c.expected) << c.scheme;

    // A help address drops its qualifier when written for the browser.
    CPageLink link;
    ASSERT_TRUE(link.Parse("ohttp/help://h/i.htm?t=1"));
    // Format takes the scheme, location and query but no qualifier, so "help" has no way into the
    // result.
    EXPECT_STREQ((LPCTSTR)CPageLink::Format(link.GetScheme(), link.GetLocation(), link.GetQuery()),
                 "http://h/i.htm?t=1");
}

TEST(PageLink, SetAndEquals)
{
    CPageLink link;
    EXPECT_TRUE(link.Set(1, "C:\\頁面.ovp", ""));
    EXPECT_STREQ((LPCTSTR)link.GetText(), "page://C:\\頁面.ovp");
    // Set refuses schemes 4 and 5 and leaves the link as the first call made it, with scheme 1.
    EXPECT_FALSE(link.Set(4, "h", ""));
    EXPECT_FALSE(link.Set(5, "h", ""));
    EXPECT_EQ(link.GetScheme(), 1);

    CPageLink a, b, c, none1, none2;
    // The pair a and b differs in case in the scheme, path and query and still compares equal; c
    // differs from a by its scheme. Two links without an address are not equal to each other.
    ASSERT_TRUE(a.Parse("page://C:\\Pages\\A.ovp?X"));
    ASSERT_TRUE(b.Parse("Page://c:\\pages\\a.OVP?x"));
    ASSERT_TRUE(c.Parse("http://C:\\Pages\\A.ovp?X"));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_FALSE(none1.Equals(none2));

    EXPECT_TRUE(CPageLink::IsUrlText("a://b"));
    EXPECT_FALSE(CPageLink::IsUrlText("://b"));
    // The scheme name keeps its leading "o", while Format writes "https" for the same number.
    EXPECT_STREQ((LPCTSTR)CPageLink::GetLinkSchemeName(5), "ohttps");
}

TEST(LinkDocument, ReadsTheAddress)
{
    // The version must be present and be 100. Other elements before the Param are passed over, and
    // a Url without a scheme, such as a bare file path, is refused.
    struct Case
    {
        const char* xml;
        BOOL ok;
        const char* address;
    } cases[] = {
        {"<Link Version='100'><Param Url='page://[OVK.INSTALLFOLDER]\\a.ovp?x'/></Link>", TRUE,
         "page://[OVK.INSTALLFOLDER]\\a.ovp?x"},
        {"<Link Version='100'><Other/><Param Url='http://h/新聞'/></Link>", TRUE, "http://h/新聞"},
        {"<Link Version='99'><Param Url='http://h'/></Link>", FALSE, ""},
        {"<Link Version='x'><Param Url='http://h'/></Link>", FALSE, ""},
        {"<Link><Param Url='http://h'/></Link>", FALSE, ""},
        {"<Link Version='100'/>", FALSE, ""},
        {"<Link Version='100'><Param/></Link>", FALSE, ""},
        {"<Link Version='100'><Param Url='c:\\a.ovp'/></Link>", FALSE, ""},
    };
    for (const Case& c : cases)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(c.xml)) << c.xml;
        // A preset value, so that a failing read that writes to the string is noticed.
        CString strAddress = "kept";
        EXPECT_EQ(ReadLinkDocument(doc.GetRoot(), strAddress), c.ok) << c.xml;
        EXPECT_STREQ((LPCTSTR)strAddress, c.ok ? c.address : "kept") << c.xml;
    }
    CString strAddress;
    EXPECT_FALSE(ReadLinkDocument(NULL, strAddress));
}

TEST(PageLink, HelpAddressesCopiesAndTextComparison)
{
    CPageLink help;
    ASSERT_TRUE(help.Parse("OHTTP/help://x?q"));
    EXPECT_EQ(help.GetScheme(), CPageLink::SchemeOHttp);
    EXPECT_STREQ((LPCTSTR)help.GetQualifier(), "help");
    // Format loses the qualifier; FormatHelpLink is the call that writes the full help address
    // from a location and a query.
    EXPECT_STREQ((LPCTSTR)CPageLink::Format(help.GetScheme(), help.GetLocation(), help.GetQuery()), "http://x?q");
    EXPECT_STREQ((LPCTSTR)CPageLink::FormatHelpLink("x", "q"), "ohttp/help://x?q");
    EXPECT_STREQ((LPCTSTR)CPageLink::FormatHelpLink("h/i.htm", ""), "ohttp/help://h/i.htm");

    // A scheme outside the table leaves every part as it was.
    EXPECT_FALSE(help.Parse("ftp://x"));
    EXPECT_STREQ((LPCTSTR)help.GetText(), "OHTTP/help://x?q");
    EXPECT_STREQ((LPCTSTR)help.GetLocation(), "x");

    // The extra text is no part of the address, so GetText would not reveal a copy that missed it.
    help.SetExtra("14");
    CPageLink copy(help);
    CPageLink assigned;
    assigned = help;
    // The copy constructor and the assignment are checked side by side, since either could miss a
    // field.
    for (const CPageLink* p : {&copy, &assigned})
    {
        EXPECT_EQ(p->GetScheme(), 4);
        EXPECT_STREQ((LPCTSTR)p->GetText(), "OHTTP/help://x?q");
        EXPECT_STREQ((LPCTSTR)p->GetQualifier(), "help");
        EXPECT_STREQ((LPCTSTR)p->GetLocation(), "x");
        EXPECT_STREQ((LPCTSTR)p->GetQuery(), "q");
        EXPECT_STREQ((LPCTSTR)p->GetExtra(), "14");
    }

    CPageLink page;
    ASSERT_TRUE(page.Parse("page://A.ovp?X"));
    EXPECT_TRUE(page.EqualsText("PAGE://a.ovp?x"));
    EXPECT_FALSE(page.NotEqualsText("page://a.ovp?x"));
    EXPECT_FALSE(page.EqualsText("http://a.ovp?x"));
    // A text without a scheme, like a null pointer, equals no link; NotEqualsText gives the
    // opposite answer for the same text.
    EXPECT_FALSE(page.EqualsText("a.ovp"));
    EXPECT_TRUE(page.NotEqualsText("a.ovp"));
    EXPECT_FALSE(page.EqualsText(NULL));
    EXPECT_TRUE(page.NotEquals(help));
}

TEST(PageLink, LinkNodeWritesVersionAndInstallFolderMacro)
{
    // The folders object is shared by the whole program, so the old root is kept here and put back
    // before the written XML is compared.
    CString strRoot = GetAppFolders().GetRoot();
    // The link's location starts with this root, which is why the writer can replace "C:\ovk" by
    // the macro and keep "\User\Page\a.ovp".
    GetAppFolders().SetRootPath("C:\\ovk");
    CPageLink link;
    ASSERT_TRUE(link.Parse("page://C:\\ovk\\User\\Page\\a.ovp?2330"));
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml("<Link/>"));
    // The second argument is 1 for a node to write and 0 for one to read; each node is released
    // after its use.
    IPropNode* pWrite = CreateXmlPropNode(doc.GetRoot(), 1);
    ASSERT_NE(pWrite, nullptr);
    EXPECT_TRUE(link.WriteLinkNode(pWrite));
    CString strXml;
    EXPECT_TRUE(pWrite->GetXml(strXml));
    pWrite->Release();
    GetAppFolders().SetRootPath(strRoot);
    // Position 0 means that the text starts with the Link element and its version.
    EXPECT_EQ(strXml.Find("<Link Version=\"100\">"), 0) << (LPCTSTR)strXml;
    EXPECT_NE(strXml.Find("<Param Url=\"page://[OVK.INSTALLFOLDER]\\User\\Page\\a.ovp?2330\"/>"), -1)
        << (LPCTSTR)strXml;

    // Read back: the macro stays; the document reader gives the same address.
    IPropNode* pRead = CreateXmlPropNode(doc.GetRoot(), 0);
    ASSERT_NE(pRead, nullptr);
    CPageLink back;
    EXPECT_TRUE(back.ReadLinkNode(pRead));
    pRead->Release();
    // Reading does not expand the macro, so the text differs from the address that was written.
    EXPECT_STREQ((LPCTSTR)back.GetText(), "page://[OVK.INSTALLFOLDER]\\User\\Page\\a.ovp?2330");
    CString strAddress;
    EXPECT_TRUE(ReadLinkDocument(doc.GetRoot(), strAddress));
    EXPECT_EQ(strAddress, back.GetText());
}

TEST(PageLink, LinkNodeReadFailures)
{
    // One row for each failure: a version other than 100, no Param, a Param without a Url, and an
    // unknown scheme.
    const char* bad[] = {
        "<Link Version='101'><Param Url='http://h'/></Link>",
        "<Link Version='100'/>",
        "<Link Version='100'><Param/></Link>",
        "<Link Version='100'><Param Url='ftp://h'/></Link>",
    };
    for (const char* xml : bad)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(xml)) << xml;
        IPropNode* pNode = CreateXmlPropNode(doc.GetRoot(), 0);
        ASSERT_NE(pNode, nullptr);
        CPageLink link;
        EXPECT_FALSE(link.ReadLinkNode(pNode)) << xml;
        pNode->Release();
    }
    EXPECT_FALSE(CPageLink().ReadLinkNode(NULL));
    EXPECT_FALSE(CPageLink().WriteLinkNode(NULL));
}

} // namespace
