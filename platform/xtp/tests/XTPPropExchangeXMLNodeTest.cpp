// CXTPPropExchangeXMLNode: attribute properties read with their defaults, sections and their
// enumeration, a wrong root refused, storing and reading back.
#include "XTPPropExchangeXMLNode.h"

#include <XTPTabControl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// COM is set up around each test body. The nodes are locals of the bodies, so they are gone before
// TearDown closes COM.
class PropExchangeTest : public testing::Test
{
protected:
    void SetUp() override { ::CoInitialize(NULL); }
    void TearDown() override { ::CoUninitialize(); }
};

// The odd values are deliberate: " 500 , 2 " has spaces around its numbers, "x" is no pair and
// "7y" is a number followed by a letter. The bytes above ASCII are hex escapes and must come back
// unchanged.
const char kDoc[] =
    "<TradeMenu><Trade Text=\"\xA5\xE6\xA9\xF6\">"
    "<PopupMenu Text=\"A\"><MenuItem Text=\"one\" Url=\"501,3\" Footer=\"7001\"/><MenuItem Text=\"two\" Url=\" 500 , 2 \"/></PopupMenu>"
    "<PopupMenu Text=\"B\"><MenuItem Text=\"three\" Url=\"x\" Footer=\"7y\"/></PopupMenu>"
    "</Trade><Other/></TradeMenu>";

TEST_F(PropExchangeTest, AttributesSectionsAndEnumerationInDocumentOrder)
{
    // TRUE makes a loading node, FALSE a storing one. The name is that of the root element, which
    // the loaded text has to match.
    CXTPPropExchangeXMLNode root(TRUE, NULL, "TradeMenu");
    ASSERT_TRUE(root.LoadFromString(kDoc));
    EXPECT_TRUE(root.IsSectionExists("Trade"));
    EXPECT_FALSE(root.IsSectionExists("Query"));
    // A loading node does not create a section it lacks; it returns null. A storing node makes the
    // section instead, as StoredPropertiesReadBack relies on.
    EXPECT_EQ(nullptr, root.GetSection("Query"));
    // The caller owns each node and enumerator that these calls return, hence the unique_ptr
    // around every one of them.
    std::unique_ptr<CXTPPropExchangeXMLNode> trade(root.GetSection("Trade"));
    ASSERT_NE(nullptr, trade);
    CString text;
    PX_String(trade.get(), "Text", text, "");
    EXPECT_STREQ("\xA5\xE6\xA9\xF6", (LPCSTR)text);

    struct Item
    {
        std::string text;
        CPoint url;
        int footer;
    };
    std::vector<Item> items;
    std::vector<std::string> groups;
    std::unique_ptr<CXTPPropExchangeEnumerator> popups(trade->GetEnumerator("PopupMenu"));
    POSITION pos = popups->GetPosition();
    while (pos != NULL)
    {
        // GetNext moves the position on and sets it to NULL after the last match, which ends the
        // loop.
        std::unique_ptr<CXTPPropExchangeXMLNode> popup(popups->GetNext(pos));
        ASSERT_NE(nullptr, popup);
        PX_String(popup.get(), "Text", text, "");
        groups.push_back((LPCSTR)text);
        std::unique_ptr<CXTPPropExchangeEnumerator> entries(popup->GetEnumerator("MenuItem"));
        POSITION p2 = entries->GetPosition();
        while (p2 != NULL)
        {
            std::unique_ptr<CXTPPropExchangeXMLNode> item(entries->GetNext(p2));
            Item it;
            PX_String(item.get(), "Text", text, "");
            it.text = (LPCSTR)text;
            // The default (-1, -1) equals none of the valid pairs in the text, so a failed read
            // can be told from a good one.
            PX_Point(item.get(), "Url", it.url, CPoint(-1, -1));
            PX_Int(item.get(), "Footer", it.footer, -1);
            items.push_back(it);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), groups);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("one", items[0].text);
    EXPECT_EQ(CPoint(501, 3), items[0].url);
    EXPECT_EQ(7001, items[0].footer);
    EXPECT_EQ(CPoint(500, 2), items[1].url);
    EXPECT_EQ(-1, items[1].footer);
    // Bad values give the defaults.
    EXPECT_EQ(CPoint(-1, -1), items[2].url);
    // "7y" gives -1 and not 7: a number with other characters after it counts as bad as a whole.
    EXPECT_EQ(-1, items[2].footer);

    std::unique_ptr<CXTPPropExchangeXMLNode> other(root.GetSection("Other"));
    ASSERT_NE(nullptr, other);
    std::unique_ptr<CXTPPropExchangeEnumerator> none(other->GetEnumerator("PopupMenu"));
    // With no matching child the start position is already NULL, so a loop like the ones above
    // would not run at all.
    EXPECT_EQ(nullptr, none->GetPosition());
}

TEST_F(PropExchangeTest, AnotherRootOrBadTextIsRefused)
{
    // The same node takes four loads in turn. The last one succeeds, so a refused text does not
    // spoil the node for a later load.
    CXTPPropExchangeXMLNode root(TRUE, NULL, "GroupDocs");
    EXPECT_FALSE(root.LoadFromString(kDoc));
    EXPECT_FALSE(root.LoadFromString("<GroupDocs"));
    EXPECT_FALSE(root.LoadFromString(""));
    EXPECT_TRUE(root.LoadFromString("<GroupDocs ColorBase=\"2\"/>"));
}

TEST_F(PropExchangeTest, StoredPropertiesReadBack)
{
    CXTPPropExchangeXMLNode out(FALSE, NULL, "GroupDocs");
    int nColor = 5;
    DWORD dwInit = 508;
    CString strName = "\xB5\xF8\xA8\xE9";
    CSize size(16, 15);
    CPoint point(500, 2);
    EXPECT_TRUE(PX_Int(&out, "ColorBase", nColor, 2));
    EXPECT_TRUE(PX_DWord(&out, "InitDoc", dwInit, 0));
    {
        // The section does not exist yet; asking a storing node for it creates it. The block ends
        // the section's node before the XML is taken from the root.
        std::unique_ptr<CXTPPropExchangeXMLNode> doc(out.GetSection("GroupDoc"));
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(PX_String(doc.get(), "Description", strName, ""));
        EXPECT_TRUE(PX_Size(doc.get(), "IconSize", size, CSize(0, 0)));
        EXPECT_TRUE(PX_Point(doc.get(), "QueryView", point, CPoint(-1, -1)));
    }
    CString strXml;
    ASSERT_TRUE(out.GetXML(strXml));

    CXTPPropExchangeXMLNode in(TRUE, NULL, "GroupDocs");
    ASSERT_TRUE(in.LoadFromString(strXml)) << (LPCSTR)strXml;
    int n = 0;
    DWORD dw = 0;
    // The defaults 2 and 0 differ from the stored 5 and 508, so a property lost on the way would
    // show.
    PX_Int(&in, "ColorBase", n, 2);
    PX_DWord(&in, "InitDoc", dw, 0);
    EXPECT_EQ(5, n);
    EXPECT_EQ(508u, dw);
    // n still holds 5 here; a missing property must overwrite it with the default and not leave it
    // alone.
    PX_Int(&in, "Missing", n, 2);
    EXPECT_EQ(2, n);
    std::unique_ptr<CXTPPropExchangeXMLNode> doc(in.GetSection("GroupDoc"));
    ASSERT_NE(nullptr, doc);
    CString s;
    CSize sz;
    CPoint pt;
    PX_String(doc.get(), "Description", s, "");
    PX_Size(doc.get(), "IconSize", sz, CSize(0, 0));
    PX_Point(doc.get(), "QueryView", pt, CPoint(-1, -1));
    EXPECT_STREQ("\xB5\xF8\xA8\xE9", (LPCSTR)s);
    EXPECT_EQ(CSize(16, 15), sz);
    EXPECT_EQ(CPoint(500, 2), pt);
}

TEST_F(PropExchangeTest, ChildrenVisitedInOrderUntilTheVisitorStopsAndFoundByValue)
{
    CXTPPropExchangeXMLNode root(TRUE, NULL, "GroupDocs");
    ASSERT_TRUE(root.LoadFromString("<GroupDocs><GroupDoc ID=\"500\"/><Other ID=\"502\"/><GroupDoc/>"
                                    "<GroupDoc ID=\"502\" InitView=\"1\"/><GroupDoc ID=\"503\"/></GroupDocs>"));
    std::vector<DWORD> ids;
    // The result tells whether the visitor stopped the walk, so a walk to the end gives FALSE. The
    // second GroupDoc has no ID and yields the default 7, and the Other element is passed over,
    // which gives 500, 7, 502, 503.
    EXPECT_FALSE(root.ForEachSection("GroupDoc", [&](CXTPPropExchangeXMLNode* doc) {
        DWORD dw = 0;
        PX_DWord(doc, "ID", dw, 7);
        ids.push_back(dw);
        return TRUE;
    }));
    EXPECT_EQ((std::vector<DWORD>{500, 7, 502, 503}), ids);
    ids.clear();
    EXPECT_TRUE(root.ForEachSection("GroupDoc", [&](CXTPPropExchangeXMLNode*) {
        ids.push_back(0);
        // The size is 1 at the first child, so the walk goes on; at the second it is 2, so the
        // visitor returns FALSE and the third and fourth children are not visited.
        return ids.size() < 2;
    })) << "the visitor stopped the walk at the second child";
    EXPECT_EQ(2u, ids.size());
    // This visitor would stop at once, but with no matching child it is not called and the result
    // stays FALSE.
    EXPECT_FALSE(root.ForEachSection("Missing", [](CXTPPropExchangeXMLNode*) { return FALSE; }));

    std::unique_ptr<CXTPPropExchangeXMLNode> found(root.FindSectionByValue("GroupDoc", "ID", 502));
    ASSERT_NE(nullptr, found) << "the GroupDoc, not the Other of the same ID";
    int nView = 0;
    PX_Int(found.get(), "InitView", nView, -1);
    EXPECT_EQ(1, nView);
    // The temporary unique_ptr frees the node should one be returned against expectation.
    EXPECT_EQ(nullptr, std::unique_ptr<CXTPPropExchangeXMLNode>(root.FindSectionByValue("GroupDoc", "ID", 0)))
        << "a child without the property does not match 0";
    EXPECT_EQ(nullptr, std::unique_ptr<CXTPPropExchangeXMLNode>(root.FindSectionByValue("GroupDoc", "ID", 504)));
}

// Empty numbers read as 0, absent ones as the default; pairs and classes alike.
TEST_F(PropExchangeTest, EmptyNumbersPairsAndClassesReadAsTheTablesSay)
{
    CXTPPropExchangeXMLNode root(TRUE, NULL, "View-0");
    ASSERT_TRUE(root.LoadFromString("<View-0 ViewData='' IconIndex='7' Footer='x' Pair='-1,-1' Bad='5' "
                                    "Class='CXTPTabControl' Other='CNoSuchView' Blank=''/>"));
    // Each row gives a name, the default passed in and the value expected. An empty attribute
    // reads as 0 even though the default is 9, while the bad text 'x' and the missing attribute
    // give their defaults.
    const struct
    {
        const char* name;
        int nDefault;
        int expected;
    } ints[] = {{"ViewData", 9, 0}, {"IconIndex", -1, 7}, {"Footer", 3, 3}, {"Missing", -1, -1}};
    for (const auto& c : ints)
    {
        // 12345 is no expected value, so a read that leaves the variable untouched fails the test.
        int n = 12345;
        PX_Int(&root, c.name, n, c.nDefault);
        EXPECT_EQ(c.expected, n) << c.name;
        DWORD dw = 12345;
        // The default -1 becomes 0xFFFFFFFF here, and the expected value goes through the same
        // cast.
        PX_DWord(&root, c.name, dw, (DWORD)c.nDefault);
        EXPECT_EQ((DWORD)c.expected, dw) << c.name;
    }
    CPoint pt;
    PX_Point(&root, "Pair", pt, CPoint(1, 1));
    EXPECT_EQ(CPoint(-1, -1), pt);
    // A single number is not a pair. The default is taken whole, so the result is (2, 3) and not
    // (5, 3).
    PX_Point(&root, "Bad", pt, CPoint(2, 3));
    EXPECT_EQ(CPoint(2, 3), pt);

    // A name that no runtime class bears, an empty name and a missing attribute all give the
    // default, and that default may be NULL.
    const struct
    {
        const char* name;
        CRuntimeClass* pDefault;
        CRuntimeClass* expected;
    } classes[] = {
        {"Class", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CXTPTabControl)},
        {"Other", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CWnd)},
        {"Blank", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CWnd)},
        {"Missing", NULL, NULL},
        {"Other", NULL, NULL},
    };
    for (const auto& c : classes)
    {
        // CObject is in no row as the expected class, so the call has to set the pointer. It
        // returns TRUE even when it falls back to the default.
        CRuntimeClass* pClass = RUNTIME_CLASS(CObject);
        EXPECT_TRUE(PX_RuntimeClass(&root, c.name, pClass, c.pDefault));
        EXPECT_EQ(c.expected, pClass) << c.name;
    }
}

// One node switched between storing and loading; element form when not compact.
TEST_F(PropExchangeTest, LoadingSwitchAndCompactModeOnOneNode)
{
    CXTPPropExchangeXMLNode root(TRUE, NULL, "GroupDocs");
    ASSERT_TRUE(root.LoadFromString("<GroupDocs InitDoc='500'><GroupDoc ID='501'/></GroupDocs>"));
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> doc(root.FindSectionByValue("GroupDoc", "ID", 501));
        ASSERT_NE(nullptr, doc);
        // From here the properties go into the document the root loaded; the root's XML shows them
        // further down.
        doc->SetLoading(FALSE);
        int nView = 4;
        CRuntimeClass* pClass = RUNTIME_CLASS(CXTPTabControl);
        EXPECT_TRUE(PX_Int(doc.get(), "InitView", nView, -1));
        EXPECT_TRUE(PX_RuntimeClass(doc.get(), "Class", pClass, NULL));
        CPoint pt(501, 2);
        EXPECT_TRUE(PX_Point(doc.get(), "QueryView", pt, CPoint(-1, -1)));
        // The section is new, and it is created because doc is storing at this point.
        std::unique_ptr<CXTPPropExchangeXMLNode> view(doc->GetSection("View-0"));
        ASSERT_NE(nullptr, view);
        // When not compact, a string is stored as a child element holding the text, not as an
        // attribute.
        view->SetCompactMode(FALSE);
        CString strUrl = "about:blank";
        EXPECT_TRUE(PX_String(view.get(), "ViewUrl", strUrl, ""));
        doc->SetLoading(TRUE);
        // Cleared so that the 4 checked next can only have come from the document.
        nView = 0;
        PX_Int(doc.get(), "InitView", nView, -1);
        EXPECT_EQ(4, nView);
    }
    CString strXml;
    ASSERT_TRUE(root.GetXML(strXml));
    EXPECT_NE(-1, strXml.Find("InitView=\"4\"")) << (LPCSTR)strXml;
    EXPECT_NE(-1, strXml.Find("Class=\"CXTPTabControl\"")) << (LPCSTR)strXml;
    EXPECT_NE(-1, strXml.Find("QueryView=\"501,2\"")) << (LPCSTR)strXml;
    EXPECT_NE(-1, strXml.Find("<ViewUrl>about:blank</ViewUrl>")) << (LPCSTR)strXml;

    std::unique_ptr<CXTPPropExchangeXMLNode> doc(root.FindSectionByValue("GroupDoc", "ID", 501));
    ASSERT_NE(nullptr, doc);
    // A fresh node for the same element is compact again: the mode belongs to the node object and
    // is not kept in the document.
    std::unique_ptr<CXTPPropExchangeXMLNode> view(doc->GetSection("View-0"));
    ASSERT_NE(nullptr, view);
    CString s;
    PX_String(view.get(), "ViewUrl", s, "none");
    EXPECT_STREQ("none", (LPCSTR)s) << "compact: an attribute, which the element does not have";
    view->SetCompactMode(FALSE);
    PX_String(view.get(), "ViewUrl", s, "none");
    EXPECT_STREQ("about:blank", (LPCSTR)s);
}

} // namespace
