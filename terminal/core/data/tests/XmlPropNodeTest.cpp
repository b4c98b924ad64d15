// XML property nodes: values written through a writing node into a Big5 file, read back
// through a reading node of the loaded file.
#include "PropIO.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "PropNodePtr.h"

#include "ovkXml.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {


// The process id in the name keeps test processes that run at the same time apart.
// CreateDirectoryA's result is ignored because the folder may exist already: TearDown calls this
// again only to get the path.
std::string TempFolder()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "ovk_xmlprop_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

// Gives the bytes on disk without any conversion, so a test can check the encoding itself. A file
// that cannot be opened yields an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path)
{
    std::string out;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    char buf[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with a count of 0, so the loop has to test both the
    // result and the count.
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0)
        out.append(buf, got);
    CloseHandle(h);
    return out;
}

// A writing node on a new document "<Page/>".
class CWriteDoc
{
public:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. Mode 1 makes the node a writing one; RoundTrip passes 0 for a reading one.
    CWriteDoc()
    {
        EXPECT_TRUE(m_doc.LoadXml("<Page/>"));
        m_node.reset(CreateXmlPropNode(m_doc.GetRoot(), 1));
    }
    // The node stays owned by this object, so a caller must not wrap the pointer in a NodePtr of
    // its own.
    IPropNode* Node() { return m_node.get(); }

    // As the savers do: the element's XML behind the Big5 declaration and a line feed.
    bool Save(const std::string& path)
    {
        CString xml;
        if (!m_node->HasXml(xml))
            return false;
        // The declaration is needed because a parser takes a file without one as UTF-8 and would
        // misread Big5 bytes. The length below counts bytes, so a Chinese character counts as 2.
        CString text = "<?xml version='1.0' encoding='big5'?>\n" + xml;
        return ovkSaveFileSafe(path.c_str(), (LPCTSTR)text, (size_t)text.GetLength()) == 1;
    }

private:
    // The order of these two members matters: m_node is destroyed first, while the document it
    // works on still exists.
    CXmlDoc m_doc;
    NodePtr m_node;
};

// Each test gets a fresh fixture object, hence an empty m_read and its own page.xml, which is
// deleted again before the next test starts.
class XmlPropNodeTest : public testing::Test
{
protected:
    void SetUp() override { m_path = TempFolder() + "page.xml"; }
    void TearDown() override
    {
        // The file has to go first, since RemoveDirectoryA removes only an empty folder.
        DeleteFileA(m_path.c_str());
        RemoveDirectoryA(TempFolder().c_str());
    }

    // Saves the written document and loads it again as a reading node.
    NodePtr RoundTrip(CWriteDoc& doc)
    {
        // The returned node works on the tree of m_read, which is a fixture member and so outlives
        // the node held in the test body. The checks are not fatal, so callers test the returned
        // pointer themselves.
        EXPECT_TRUE(doc.Save(m_path));
        EXPECT_TRUE(m_read.LoadFile(m_path.c_str()));
        EXPECT_STREQ((LPCTSTR)m_read.GetRootName(), "Page");
        return NodePtr(CreateXmlPropNode(m_read.GetRoot(), 0));
    }

    std::string m_path;
    // Also used directly by tests that call the Xml helper functions on the loaded root.
    CXmlDoc m_read;
};

// Each writer with the attribute text it produces and the reader that gives the value back.
struct PutGetCase
{
    // Serves both as the attribute name for the raw text check and as the label in failure
    // messages, so it must equal the name used inside put and check.
    const char* name;
    std::function<void(CPropIO&)> put;
    const char* text;
    std::function<void(CPropIO&)> check;
};

TEST_F(XmlPropNodeTest, PutGetPairsRoundTripThroughABig5File)
{
    const CRect rc(-3, 4, 500, 600);
    const CSize size(80, -24);
    // INT_MIN is included because its digits have no positive counterpart in an int.
    const int ints[3] = {7, -1, INT_MIN};
    // Lists are written as a count followed by the elements, so "2,a," is two elements of which
    // the last is empty. PutBool writes its number unchanged, 2 as "2", while GetBool reduces a
    // nonzero value to 1.
    std::vector<PutGetCase> cases = {
        {"Int", [](CPropIO& io) { io.PutInt("Int", -42); }, "-42",
         [](CPropIO& io) { int n = 0; io.GetInt("Int", n); EXPECT_EQ(n, -42); }},
        {"NoValue", [](CPropIO& io) { io.PutInt("NoValue", (int)0x80000000); }, "-2147483648",
         [](CPropIO& io) { int n = 0; io.GetInt("NoValue", n); EXPECT_EQ((unsigned)n, 0x80000000u); }},
        {"Name", [](CPropIO& io) { io.PutString("Name", "全部商品 <&'\">"); }, "全部商品 <&'\">",
         [](CPropIO& io) { CString s; io.GetString("Name", s); EXPECT_STREQ((LPCTSTR)s, "全部商品 <&'\">"); }},
        {"Empty", [](CPropIO& io) { io.PutString("Empty", ""); }, "",
         [](CPropIO& io) { CString s = "x"; io.GetString("Empty", s); EXPECT_TRUE(s.IsEmpty()); }},
        {"Bool", [](CPropIO& io) { io.PutBool("Bool", 2); }, "2",
         [](CPropIO& io) { BYTE b = 0; io.GetBool("Bool", b); EXPECT_EQ(b, 1); }},
        {"Size", [size](CPropIO& io) { io.PutSize("Size", size); }, "80,-24",
         [size](CPropIO& io) { CSize s; io.GetSize("Size", s); EXPECT_EQ(s, size); }},
        {"Rect", [rc](CPropIO& io) { io.PutRect("Rect", rc); }, "-3,4,500,600",
         [rc](CPropIO& io) { CRect r; io.GetRect("Rect", r); EXPECT_EQ(r, rc); }},
        {"Ints", [ints](CPropIO& io) { io.PutIntList("Ints", ints, 3); }, "3,7,-1,-2147483648",
         [ints](CPropIO& io) {
             int got[3] = {};
             io.GetIntList("Ints", got, 3);
             // The lambda captures the array itself, not a pointer, so sizeof gives all three
             // ints, 12 bytes.
             EXPECT_EQ(memcmp(got, ints, sizeof(ints)), 0);
         }},
        {"UInts",
         [](CPropIO& io) {
             CUIntArray a;
             a.Add(1);
             // Unsigned elements are written as signed decimals: 0x80000000 becomes -2147483648
             // and 0xFFFFFFFF becomes -1. The reader has to bring back the same bits.
             a.Add(0x80000000u);
             a.Add(0xFFFFFFFFu);
             io.PutUIntArray("UInts", a);
         },
         "3,1,-2147483648,-1",
         [](CPropIO& io) {
             CUIntArray a;
             io.GetUIntArray("UInts", a);
             // A failed ASSERT leaves only this lambda; the loop over the cases goes on.
             ASSERT_EQ(a.GetSize(), 3);
             EXPECT_EQ(a[1], 0x80000000u);
             EXPECT_EQ(a[2], 0xFFFFFFFFu);
         }},
        {"Words",
         [](CPropIO& io) {
             CStringArray a;
             a.Add("台積電");
             // An empty element in the middle shows up as two commas in a row and must not be
             // dropped, or "2330" would move to index 1.
             a.Add("");
             a.Add("2330");
             io.PutStringArray("Words", a);
         },
         "3,台積電,,2330",
         [](CPropIO& io) {
             CStringArray a;
             io.GetStringArray("Words", a);
             ASSERT_EQ(a.GetSize(), 3);
             EXPECT_STREQ((LPCTSTR)a[0], "台積電");
             EXPECT_TRUE(a[1].IsEmpty());
             EXPECT_STREQ((LPCTSTR)a[2], "2330");
         }},
        {"List",
         [](CPropIO& io) {
             CStringList l;
             l.AddTail("a");
             l.AddTail("");
             io.PutStringList("List", l);
         },
         "2,a,",
         [](CPropIO& io) {
             CStringList l;
             io.GetStringList("List", l);
             ASSERT_EQ(l.GetCount(), 2);
             EXPECT_STREQ((LPCTSTR)l.GetHead(), "a");
             EXPECT_TRUE(l.GetTail().IsEmpty());
         }},
        {"Ref",
         [](CPropIO& io) {
             CSymbolListRef r;
             // Only the type and the ID make up the text, "2,G1".
             r.Set(2, "G1");
             io.PutSymbolListRef("Ref", r);
         },
         "2,G1",
         [](CPropIO& io) {
             CSymbolListRef r;
             io.GetSymbolListRef("Ref", r);
             EXPECT_EQ(r.m_nType, 2);
             EXPECT_STREQ((LPCTSTR)r.m_strID, "G1");
         }},
    };

    CWriteDoc doc;
    {
        // The inner scope releases the pane before the document is saved. CPropIO works through a
        // raw pointer, so pane is declared before io and destroyed after it.
        NodePtr pane(doc.Node()->GetChild("Pane"));
        ASSERT_TRUE(pane);
        CPropIO io(pane.get());
        for (auto& c : cases)
            EXPECT_NO_THROW(c.put(io)) << c.name;
    }
    NodePtr root = RoundTrip(doc);
    ASSERT_TRUE(root);

    // The file is Big5 with the declaration, not UTF-8.
    std::string bytes = ReadBytes(m_path);
    // Position 0 means the file starts with the declaration, with no byte order mark before it.
    EXPECT_EQ(bytes.find("<?xml version='1.0' encoding='big5'?>\n<Page>"), 0u);
    EXPECT_NE(bytes.find("全部商品"), std::string::npos);

    NodePtr pane(root->GetChild("Pane"));
    ASSERT_TRUE(pane);
    CPropIO io(pane.get());
    for (auto& c : cases)
    {
        // The raw text is compared before the reader runs, so a writer and a reader that share the
        // same mistake cannot cancel each other out.
        CString text;
        EXPECT_TRUE(pane->GetAttrString(c.name, text)) << c.name;
        EXPECT_STREQ((LPCTSTR)text, c.text) << c.name;
        EXPECT_NO_THROW(c.check(io)) << c.name;
    }
}

TEST_F(XmlPropNodeTest, MissingAttributesThrowAndDefaultingReadersStoreTheirDefaults)
{
    // The saved page has no attributes at all, so "Missing" is absent for each reader below.
    CWriteDoc doc;
    NodePtr root = RoundTrip(doc);
    ASSERT_TRUE(root);
    CPropIO io(root.get());

    // The value 5 has to survive the exception: a failed read leaves the caller's variable alone.
    int n = 5;
    EXPECT_THROW(io.GetInt("Missing", n), long);
    EXPECT_EQ(n, 5);
    // EXPECT_THROW checks only the type, so a second call catches the long and compares its value.
    try
    {
        io.GetInt("Missing", n);
    }
    catch (long e)
    {
        EXPECT_EQ(e, (long)E_FAIL);
    }

    // INT_MIN is a default like any other here and is stored as given.
    io.GetIntDef("Missing", n, (int)0x80000000);
    EXPECT_EQ(n, INT_MIN);
    CString s = "x";
    // A null default is allowed and stores an empty string.
    io.GetStringDef("Missing", s, nullptr);
    EXPECT_TRUE(s.IsEmpty());
    BYTE b = 0;
    io.GetBoolDef("Missing", b, 1);
    EXPECT_EQ(b, 1);
    CSize size;
    io.GetSizeDef("Missing", size, CSize(3, 4));
    EXPECT_EQ(size, CSize(3, 4));
    CRect rc;
    io.GetRectDef("Missing", rc, CRect(1, 2, 3, 4));
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));

    CStringList list, listDef;
    // The old element shows that the default replaces the list: the count must be 2, not 3.
    list.AddTail("old");
    listDef.AddTail("d1");
    listDef.AddTail("d2");
    io.GetStringListDef("Missing", list, listDef);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ((LPCTSTR)list.GetHead(), "d1");

    // The OrEmpty readers clear what the target held before instead of leaving it.
    CStringArray arr;
    arr.Add("old");
    io.GetStringArrayOrEmpty("Missing", arr);
    EXPECT_EQ(arr.GetSize(), 0);
    CUIntArray ua, uaDef;
    ua.Add(9);
    uaDef.Add(1);
    io.GetUIntArrayDef("Missing", ua, uaDef);
    ASSERT_EQ(ua.GetSize(), 1);
    EXPECT_EQ(ua[0], 1u);
    io.GetUIntArrayOrEmpty("Missing", ua);
    EXPECT_EQ(ua.GetSize(), 0);

    CSymbolListRef ref, refDef;
    // The default is taken over with its symbol IDs too, although the attribute form carries only
    // type and ID.
    refDef.Set(1, "L01");
    refDef.m_strName = "Banks";
    refDef.m_strSymbolIDs = "2880";
    io.GetSymbolListRefDef("Missing", ref, refDef);
    EXPECT_EQ(ref.m_nType, 1);
    EXPECT_STREQ((LPCTSTR)ref.m_strSymbolIDs, "2880");
}

TEST_F(XmlPropNodeTest, StringListsReadBackExactlyAsWritten)
{
    CWriteDoc doc;
    CPropIO out(doc.Node());

    // A list whose elements are empty, including the last, reads back.
    CStringArray empties;
    // By the count-first format two empty strings give "2,,". The count is what tells this apart
    // from one or three elements.
    empties.Add("");
    empties.Add("");
    out.PutStringArray("Empties", empties);
    CStringList one;
    one.AddTail("");
    out.PutStringList("One", one);
    CStringList none;
    out.PutStringList("None", none);

    // An element holding the separator is refused and nothing is written.
    CStringList withComma;
    // Written as it is, this list would be "2,a,b,c" and read back as "a" and "b", a wrong result
    // without any error. Hence the writer throws before it sets the attribute.
    withComma.AddTail("a,b");
    withComma.AddTail("c");
    EXPECT_THROW(out.PutStringList("Comma", withComma), long);
    CStringArray arrComma;
    arrComma.Add("x,y");
    EXPECT_THROW(out.PutStringArray("ArrComma", arrComma), long);
    EXPECT_FALSE(doc.Node()->HasAttr("Comma"));
    EXPECT_FALSE(doc.Node()->HasAttr("ArrComma"));

    // Texts written by others.
    doc.Node()->SetAttr("Extra", "2,a,b,c");
    // Short promises three elements and holds two, Negative has an impossible count, and NoCount
    // starts with the separator. The readers must refuse all three.
    doc.Node()->SetAttr("Short", "3,a,b");
    doc.Node()->SetAttr("Negative", "-1");
    doc.Node()->SetAttr("NoCount", ",a");

    NodePtr root = RoundTrip(doc);
    ASSERT_TRUE(root);
    CPropIO in(root.get());

    CStringArray arr;
    in.GetStringArray("Empties", arr);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_TRUE(arr[0].IsEmpty() && arr[1].IsEmpty());
    CStringList list;
    in.GetStringList("One", list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.GetHead().IsEmpty());
    // The leftover "z" proves that reading a list of no elements clears the target.
    list.AddTail("z");
    in.GetStringList("None", list);
    EXPECT_EQ(list.GetCount(), 0);

    // The count decides: "2,a,b,c" gives "a" and "b", and the surplus "c" is ignored.
    in.GetStringList("Extra", list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ((LPCTSTR)list.GetTail(), "b");

    for (const char* name : {"Short", "Negative", "NoCount"})
    {
        // The list still holds the two elements from Extra, so a partly filled or emptied list
        // would show in the count.
        EXPECT_THROW(in.GetStringList(name, list), long) << name;
        ASSERT_EQ(list.GetCount(), 2) << name; // untouched
        CStringList def;
        def.AddTail("default");
        in.GetStringListDef(name, list, def);
        ASSERT_EQ(list.GetCount(), 1) << name;
        EXPECT_STREQ((LPCTSTR)list.GetHead(), "default");
        // Puts the two elements back that the next pass counts on.
        in.GetStringList("Extra", list);
    }
}

TEST_F(XmlPropNodeTest, IntegerListsAndPartialReads)
{
    CWriteDoc doc;
    doc.Node()->SetAttr("Three", "3,10,20,30");
    doc.Node()->SetAttr("Broken", "3,10,20");
    doc.Node()->SetAttr("Gap", "3,10,,30");
    doc.Node()->SetAttr("Rect", "1,2,3");
    doc.Node()->SetAttr("Size", "5");
    doc.Node()->SetAttr("Num", "12abc");
    doc.Node()->SetAttr("Blank", "");
    doc.Node()->SetAttr("Signed", "  -7");
    NodePtr root = RoundTrip(doc);
    ASSERT_TRUE(root);
    CPropIO io(root.get());

    int buf[3] = {-1, -1, -1};
    // The text holds three values and two are asked for, so the call fails before it stores
    // anything.
    EXPECT_THROW(io.GetIntList("Three", buf, 2), long); // count differs: buffer untouched
    EXPECT_EQ(buf[0], -1);
    EXPECT_THROW(io.GetIntList("Broken", buf, 3), long); // values read so far stay
    EXPECT_EQ(buf[0], 10);
    EXPECT_EQ(buf[1], 20);
    EXPECT_EQ(buf[2], -1);

    int vals[3] = {0, 0, 0};
    // Reading stops at the empty second element. With a null default the 10 read before it stays
    // and no other values are filled in.
    io.GetIntListDef("Gap", vals, 3, nullptr);
    EXPECT_EQ(vals[0], 10);
    EXPECT_EQ(vals[1], 0);
    const int def[3] = {1, 2, 3};
    // With a default array the last value is 3 from def, not the 30 that stands behind the gap.
    io.GetIntListDef("Gap", vals, 3, def);
    EXPECT_EQ(vals[2], 3);

    CRect rc(9, 9, 9, 9);
    // GetRect stores all four numbers or none, so three numbers leave the rectangle as it was.
    EXPECT_THROW(io.GetRect("Rect", rc), long);
    EXPECT_EQ(rc, CRect(9, 9, 9, 9));
    CSize size(9, 9);
    // GetSize differs from GetRect: the 5 is stored before the missing second number makes it
    // throw, giving (5, 9).
    EXPECT_THROW(io.GetSize("Size", size), long);
    EXPECT_EQ(size, CSize(5, 9));

    struct
    {
        const char* name;
        // The node's own reader takes the leading number and ignores the rest: "12abc" gives 12,
        // an empty text 0, and leading blanks are skipped.
        int value;
    } ints[] = {{"Num", 12}, {"Blank", 0}, {"Signed", -7}};
    for (auto& c : ints)
    {
        int n = 99;
        EXPECT_TRUE(root->GetAttrInt(c.name, n)) << c.name;
        EXPECT_EQ(n, c.value) << c.name;
    }
    int n = 99;
    EXPECT_FALSE(root->GetAttrInt("Missing", n));
    EXPECT_EQ(n, 99);
    // The defaulting reader reports TRUE for a missing attribute as well, so its result does not
    // tell whether the value came from the file.
    EXPECT_TRUE(root->GetAttrIntDef("Missing", n, 4));
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(root->GetAttrIntDef("Num", n, 4));
    EXPECT_EQ(n, 12);

    // The COM conversion of the helper refuses what strtol accepts.
    IXMLDOMElement* el = m_read.GetRoot();
    // The helper throws for text it cannot convert and returns false for an absent attribute, so
    // callers have to handle both.
    EXPECT_THROW(XmlGetAttrInt(el, "Num", n), long);
    EXPECT_THROW(XmlGetAttrInt(el, "Blank", n), long);
    EXPECT_TRUE(XmlGetAttrInt(el, "Signed", n));
    EXPECT_EQ(n, -7);
    // The text is refused as a whole, so the default 77 comes back and not the leading 12.
    EXPECT_EQ(XmlGetAttrIntDef(el, "Num", 77), 77);
    EXPECT_FALSE(XmlGetAttrInt(el, "Missing", n));
}

TEST_F(XmlPropNodeTest, ChildLookup)
{
    CWriteDoc doc;
    {
        // On a writing node GetChild appends a new element at each call, even for a name already
        // there, so p1 and p2 are different elements. On a reading node it looks for the first
        // match.
        NodePtr p1(doc.Node()->GetChild("Param"));
        NodePtr p2(doc.Node()->GetChild("Param"));
        ASSERT_TRUE(p1 && p2);
        EXPECT_EQ(p1->GetMode(), 1);
        p1->SetAttrInt("N", 1);
        p2->SetAttrInt("N", 2);
        NodePtr i5(doc.Node()->GetChild("Item", "ID", "5"));
        NodePtr i7(doc.Node()->GetChild("Item", "ID", "7"));
        NodePtr i7b(doc.Node()->GetChild("Item", "ID", "7"));
        // The apostrophe would end a search literal put in single quotes, so the lookup further
        // down needs other quoting for this value.
        NodePtr q(doc.Node()->GetChild("Item", "ID", "O'Neil"));
        // A null value still creates the ID attribute, with an empty text.
        NodePtr nul(doc.Node()->GetChild("Item", "ID", nullptr));
        ASSERT_TRUE(i7 && i7b && q && nul);
        i7->SetAttr("Which", "first");
        i7b->SetAttr("Which", "second");
        q->SetAttr("Which", "quote");
        CString xml;
        EXPECT_TRUE(i5->GetXml(xml));
        // GetChild has set the ID itself; nothing else was written to this item.
        EXPECT_STREQ((LPCTSTR)xml, "<Item ID=\"5\"/>");
        CString empty;
        EXPECT_TRUE(nul->GetAttrString("ID", empty));
        EXPECT_TRUE(empty.IsEmpty());
        // A child node outlives its parent node object.
        NodePtr parent(doc.Node()->GetChild("Deep"));
        NodePtr child(parent->GetChild("Leaf"));
        parent.reset();
        EXPECT_TRUE(child->SetAttr("Name", "葉"));
    }
    NodePtr root = RoundTrip(doc);
    ASSERT_TRUE(root);

    NodePtr param(root->GetChild("Param"));
    ASSERT_TRUE(param);
    EXPECT_EQ(param->GetMode(), 0);
    int n = 0;
    // Of the two Param elements, the one written first is found, so N is 1.
    EXPECT_TRUE(param->GetAttrInt("N", n));
    EXPECT_EQ(n, 1);

    struct
    {
        const char* value;
        const char* which;
    } items[] = {{"7", "first"}, {"O'Neil", "quote"}};
    for (auto& c : items)
    {
        NodePtr item(root->GetChild("Item", "ID", c.value));
        ASSERT_TRUE(item) << c.value;
        CString which;
        EXPECT_TRUE(item->GetAttrString("Which", which));
        EXPECT_STREQ((LPCTSTR)which, c.which);
    }
    // "70" must not match the item "7". The value with both kinds of quote further down cannot be
    // written as one XPath literal and must give null, not an exception.
    EXPECT_FALSE(NodePtr(root->GetChild("Item", "ID", "70")));
    EXPECT_FALSE(NodePtr(root->GetChild("Missing")));
    EXPECT_FALSE(NodePtr(root->GetChild("Item", "ID", "a'b\"c")));
    NodePtr deep(root->GetChild("Deep"));
    ASSERT_TRUE(deep);
    NodePtr leaf(deep->GetChild("Leaf"));
    ASSERT_TRUE(leaf);
    CString name;
    EXPECT_TRUE(leaf->GetAttrString("Name", name));
    EXPECT_STREQ((LPCTSTR)name, "葉");

    CString text;
    // The path starts with a slash, so it is resolved from the document and not from the element
    // passed in.
    EXPECT_TRUE(XmlSelectText(m_read.GetRoot(), "/Page/Deep/Leaf/@Name", text));
    EXPECT_STREQ((LPCTSTR)text, "葉");
    EXPECT_FALSE(XmlSelectText(m_read.GetRoot(), "/Nothing", text));
}

TEST_F(XmlPropNodeTest, EmptyNamesAndNullValuesAreRefused)
{
    CWriteDoc doc;
    IPropNode* node = doc.Node();
    // These values must survive the loop: the refused readers store neither a result nor, in the
    // Def forms, the default.
    CString s = "keep";
    int n = 3;
    // The cast gives both entries the same type, without which the list in the loop would not
    // compile.
    for (const char* name : {(const char*)nullptr, ""})
    {
        EXPECT_FALSE(node->SetAttr(name, "v"));
        EXPECT_FALSE(node->SetAttrInt(name, 1));
        EXPECT_FALSE(node->HasAttr(name));
        EXPECT_FALSE(node->GetAttrString(name, s));
        EXPECT_FALSE(node->GetAttrInt(name, n));
        EXPECT_FALSE(node->GetAttrStringDef(name, s, "d"));
        EXPECT_FALSE(node->GetAttrIntDef(name, n, 1));
        EXPECT_EQ(node->GetChild(name), nullptr);
    }
    // A null value is refused and creates no attribute, whereas an empty string is a value that
    // can be stored.
    EXPECT_FALSE(node->SetAttr("Name", nullptr));
    EXPECT_FALSE(node->HasAttr("Name"));
    EXPECT_STREQ((LPCTSTR)s, "keep");
    EXPECT_EQ(n, 3);
    CPropIO io(node);
    // CPropIO reports the node's refusal as a thrown long instead of a return value.
    EXPECT_THROW(io.PutString("", "v"), long);
    EXPECT_EQ(CreateXmlPropNode(nullptr, 1), nullptr);
}

TEST(XmlDocTest, LoadingKeepsOrDropsTheRootAsDocumented)
{
    CXmlDoc doc;
    EXPECT_FALSE(doc.LoadXml(nullptr));
    EXPECT_FALSE(doc.LoadXml(""));
    ASSERT_TRUE(doc.LoadXml("<SysParam Font='細明體'><Font Face='新細明體'/></SysParam>"));
    EXPECT_STREQ((LPCTSTR)doc.GetRootName(), "SysParam");
    // A failed LoadXml keeps the root loaded before; a failed LoadFile, tested below, drops it.
    EXPECT_FALSE(doc.LoadXml("<Broken>"));
    EXPECT_STREQ((LPCTSTR)doc.GetRootName(), "SysParam");

    // The copy has to stay usable after doc loses its root further down.
    CXmlDoc copy(doc);
    CString face;
    EXPECT_TRUE(XmlSelectText(copy.GetRoot(), "/SysParam/Font/@Face", face));
    EXPECT_STREQ((LPCTSTR)face, "新細明體");
    // Each of the three characters takes two bytes in Big5. Five bytes have room for two of them
    // and the terminator; all three would need seven.
    char buf[5];
    EXPECT_TRUE(XmlGetAttrBuffer(copy.GetRoot(), "Font", buf, sizeof(buf)));
    EXPECT_STREQ(buf, "細明"); // whole characters only
    char ch = 0;
    EXPECT_TRUE(XmlGetAttrChar(copy.GetRoot(), "Font", ch));
    // A single char receives only the first byte of the two-byte character.
    EXPECT_EQ(ch, "細"[0]);
    EXPECT_STREQ((LPCTSTR)XmlGetAttrStringDef(copy.GetRoot(), "None", "d"), "d");

    EXPECT_FALSE(doc.LoadFile("C:\\no\\such\\file.xml"));
    EXPECT_EQ(doc.GetRoot(), nullptr);
    EXPECT_TRUE(doc.GetRootName().IsEmpty());
    EXPECT_STREQ((LPCTSTR)copy.GetRootName(), "SysParam");
    EXPECT_FALSE(doc.LoadResource(65000));

    EXPECT_STREQ((LPCTSTR)FormatResultXml(0, "OK", "<A/>"), "<Result Status='0' Reason='OK'><A/></Result>");
    // A null reason leaves the Reason attribute out, and empty content still gives a separate
    // closing tag.
    EXPECT_STREQ((LPCTSTR)FormatResultXml(-1, nullptr, ""), "<Result Status='-1'></Result>");
}

TEST_F(XmlPropNodeTest, FreeThreadedDocumentLoadsTheBig5File)
{
    CWriteDoc doc;
    NodePtr item(doc.Node()->GetChild("Exchange"));
    item->SetAttr("Name", "上市");
    ASSERT_TRUE(doc.Save(m_path));

    IXMLDOMDocument2* dom = nullptr;
    ASSERT_TRUE(LoadXmlFile(m_path.c_str(), dom));
    ASSERT_NE(dom, nullptr);
    CString name;
    EXPECT_TRUE(XmlSelectText(dom, "/Page/Exchange/@Name", name));
    EXPECT_STREQ((LPCTSTR)name, "上市");
    dom->Release();
    // The caller owns the document returned by LoadXmlFile. The pointer is reset after Release so
    // that the check at the end cannot release the same document again.
    dom = nullptr;
    EXPECT_FALSE(LoadXmlFile("C:\\no\\such\\file.xml", dom));
    if (dom)
        dom->Release();
}

} // namespace
