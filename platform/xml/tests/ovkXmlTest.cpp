/*
 * Runs the XML helpers against the real MSXML and real files, and checks both what they return and
 * what they leave on disk. The fixture gives a test an empty document and a temporary folder;
 * tests that load several texts take a new DocPtr for each, so that no result is left over from
 * the one before. RootName and RootAttr read a loaded document back, ReadFileBytes and Files show
 * the saved bytes and any stray temporary. COM must already be initialised on the thread when
 * SetUp runs.
 */
#include "ovkXml.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Owns one reference and releases it at the end of the scope, also when an ASSERT leaves the test
// early. ovkXmlCreate fills it through &doc.p, once per object. It must not be copied: a copy adds
// no reference, yet would release one.
struct DocPtr
{
    IXMLDOMDocument* p = nullptr;
    ~DocPtr()
    {
        if (p)
            p->Release();
    }
    IXMLDOMDocument* operator->() const { return p; }
};

// Gives a marker text instead of failing, so that a comparison shows whether the root or just the
// attribute was absent.
std::wstring RootAttr(IXMLDOMDocument* doc, const wchar_t* name)
{
    std::wstring value;
    IXMLDOMElement* root = nullptr;
    if (FAILED(doc->get_documentElement(&root)) || !root)
        return L"<no root>";
    BSTR bname = SysAllocString(name);
    VARIANT v;
    VariantInit(&v);
    // For an absent attribute getAttribute answers S_FALSE, which is a success code, so the test
    // is for S_OK and a string.
    if (root->getAttribute(bname, &v) == S_OK && v.vt == VT_BSTR)
        value.assign(v.bstrVal, SysStringLen(v.bstrVal));
    else
        value = L"<missing>";
    // Frees the attribute's string; value already holds its own copy.
    VariantClear(&v);
    SysFreeString(bname);
    root->Release();
    return value;
}

// An empty name means no root element, which the tests of refused text take as the sign that
// nothing was loaded.
std::wstring RootName(IXMLDOMDocument* doc)
{
    IXMLDOMElement* root = nullptr;
    if (FAILED(doc->get_documentElement(&root)) || !root)
        return L"";
    BSTR name = nullptr;
    root->get_tagName(&name);
    std::wstring s(name ? name : L"");
    SysFreeString(name);
    root->Release();
    return s;
}

// A missing file and an empty one both give an empty string; where the difference matters, Files()
// has to be checked too. Binary mode keeps the CR LF of the declaration line.
std::string ReadFileBytes(const std::string& path)
{
    std::string text;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    // A failed ASSERT leaves just this function, and the calling test goes on.
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

class XmlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, ovkXmlCreate(&m_doc.p));
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        char name[64];
        // The process id keeps two runs at the same time out of each other's folder.
        snprintf(name, sizeof(name), "ovkxml%lu_%lu", GetCurrentProcessId(), GetTickCount());
        m_dir = std::string(tmp) + name;
        CreateDirectoryA(m_dir.c_str(), nullptr);
    }
    void TearDown() override
    {
        for (const std::string& f : Files())
            DeleteFileA((m_dir + "\\" + f).c_str());
        // Removes only an empty folder, so the files have to go first.
        RemoveDirectoryA(m_dir.c_str());
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((m_dir + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do {
            // Leaves out "." and "..", which are directories. A temporary left by a save shows up
            // as an additional name.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        return names;
    }

    DocPtr m_doc;
    std::string m_dir;
};

// Narrow literals are Big5 at run time, wide literals UTF-16.
TEST_F(XmlTest, LoadsTextInTheFormsTheProjectMeets)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::string big5Body = "<Page Name=\"台股\" ID=\"7\"/>";
    std::string utf16;
    {
        const wchar_t* w = L"<Page Name=\"台股\" ID=\"7\"/>";
        utf16 = "\xFF\xFE";
        // Two bytes for each UTF-16 unit, without the terminator, behind the FF FE mark.
        utf16.append((const char*)w, wcslen(w) * 2);
    }
    // The same element in eight forms, so one set of expectations fits them all. The escaped bytes
    // E5 8F B0 E8 82 A1 are the UTF-8 form of the name that the other cases hold in Big5 or
    // UTF-16.
    const Case cases[] = {
        {"double-quoted big5 declaration",
         "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n" + big5Body},
        {"single-quoted declaration", "<?xml version='1.0' encoding='big5'?>" + big5Body},
        {"upper-case encoding name", "<?xml version=\"1.0\" encoding=\"BIG5\"?>" + big5Body},
        {"leading blanks", "  \r\n<?xml version=\"1.0\" encoding=\"big5\"?>" + big5Body},
        {"no declaration", big5Body},
        {"utf-8 declared",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Page Name=\"\xE5\x8F\xB0\xE8\x82\xA1\" "
         "ID=\"7\"/>"},
        {"utf-8 with bom", "\xEF\xBB\xBF<Page Name=\"\xE5\x8F\xB0\xE8\x82\xA1\" ID=\"7\"/>"},
        {"utf-16 with bom", utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocPtr doc;
        ASSERT_EQ(S_OK, ovkXmlCreate(&doc.p));
        ASSERT_EQ(1, ovkXmlLoadText(doc.p, c.bytes.data(), (int)c.bytes.size()));
        EXPECT_EQ(L"Page", RootName(doc.p));
        EXPECT_EQ(std::wstring(L"台股"), RootAttr(doc.p, L"Name"));
        EXPECT_EQ(std::wstring(L"7"), RootAttr(doc.p, L"ID"));
    }
}

TEST_F(XmlTest, RefusesWhatDoesNotParse)
{
    // The empty text is refused for its length and the lone declaration because nothing is left
    // once it is cut off; the other four get as far as the parser.
    const char* bad[] = {
        "",
        "   ",
        "<?xml version=\"1.0\" encoding=\"big5\"?>",
        "<a><b></a>",
        "<a",
        "plain text",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0, ovkXmlLoadText(m_doc.p, text, -1));
    }
    EXPECT_EQ(0, ovkXmlLoadText(m_doc.p, nullptr, -1));
    EXPECT_EQ(0, ovkXmlLoadText(nullptr, "<a/>", -1));
    // the length given wins over the NUL
    EXPECT_EQ(0, ovkXmlLoadText(m_doc.p, "<a/>", 2));
    // Four bytes are exactly "<a/>", so what follows is not read; the two bytes above stop at
    // "<a".
    EXPECT_EQ(1, ovkXmlLoadText(m_doc.p, "<a/>garbage", 4));
}

TEST_F(XmlTest, TextHasBig5DeclarationAndBig5Body)
{
    ASSERT_EQ(1, ovkXmlLoadText(m_doc.p, "<Root Name=\"中文\"><Item/></Root>", -1));
    std::string text;
    ASSERT_EQ(1, ovkXmlGetText(m_doc.p, text));
    const std::string decl = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n";
    ASSERT_EQ(decl, text.substr(0, decl.size()));
    EXPECT_NE(std::string::npos, text.find("Name=\"中文\""));       // Big5 bytes A4 A4 A4 E5
    EXPECT_NE(std::string::npos, text.find("\xA4\xA4\xA4\xE5"));
    // The search starts behind the declaration at offset 0, so a hit would be a second one.
    EXPECT_EQ(std::string::npos, text.find("<?xml", 1));
}

TEST_F(XmlTest, ExistingDeclarationIsReplacedNotRepeated)
{
    ASSERT_EQ(1, ovkXmlLoadText(m_doc.p, "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", -1));
    // Loading drops the declaration, so the document has none yet. One is inserted by hand to give
    // ovkXmlGetText something to replace.
    IXMLDOMProcessingInstruction* pi = nullptr;
    BSTR target = SysAllocString(L"xml");
    BSTR data = SysAllocString(L"version=\"1.0\" encoding=\"UTF-8\"");
    ASSERT_EQ(S_OK, m_doc->createProcessingInstruction(target, data, &pi));
    SysFreeString(target);
    SysFreeString(data);
    IXMLDOMElement* root = nullptr;
    m_doc->get_documentElement(&root);
    VARIANT before;
    VariantInit(&before);
    // The variant borrows root without adding a reference; it is therefore not cleared, and root
    // is released once below.
    before.vt = VT_UNKNOWN;
    before.punkVal = root;
    IXMLDOMNode* added = nullptr;
    ASSERT_EQ(S_OK, m_doc->insertBefore(pi, before, &added));
    // insertBefore hands back the inserted node with a reference of its own, besides the one held
    // in pi.
    if (added)
        added->Release();
    pi->Release();
    root->Release();

    std::string text;
    ASSERT_EQ(1, ovkXmlGetText(m_doc.p, text));
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"big5\"?>"));
    EXPECT_EQ(std::string::npos, text.find("<?xml", 1));
    // The inserted declaration spelled the name in capitals, so this shows that its text is gone
    // and not just moved.
    EXPECT_EQ(std::string::npos, text.find("UTF-8"));
}

TEST_F(XmlTest, CharactersOutsideBig5BecomeReferencesAndSurviveARoundTrip)
{
    // U+0E01 (Thai) and U+1F600 (outside the BMP) have no Big5 form.
    const wchar_t* wide = L"<a v=\"x\x0E01y\xD83D\xDE00z\" w=\"台\"/>";
    BSTR b = SysAllocString(wide);
    VARIANT_BOOL ok = VARIANT_FALSE;
    // Loaded straight through MSXML: a Big5 literal could not hold these characters, and only the
    // way out is tested here.
    ASSERT_EQ(S_OK, m_doc->loadXML(b, &ok));
    SysFreeString(b);
    ASSERT_EQ(VARIANT_TRUE, ok);

    std::string text;
    ASSERT_EQ(1, ovkXmlGetText(m_doc.p, text));
    // The surrogate pair has to come out as one reference, 1F600, and not as two halves.
    EXPECT_NE(std::string::npos, text.find("x&#xE01;y&#x1F600;z"));
    // Starts at the root element, past the question marks of the declaration; one found after it
    // would be a character lost in the conversion.
    EXPECT_EQ(std::string::npos, text.find('?', text.find("<a")));

    DocPtr again;
    ASSERT_EQ(S_OK, ovkXmlCreate(&again.p));
    ASSERT_EQ(1, ovkXmlLoadText(again.p, text.data(), (int)text.size()));
    // The parser resolves the references, so the characters return although the file itself is
    // Big5.
    EXPECT_EQ(std::wstring(L"x\x0E01y\xD83D\xDE00z"), RootAttr(again.p, L"v"));
    EXPECT_EQ(std::wstring(L"台"), RootAttr(again.p, L"w"));
}

TEST_F(XmlTest, SaveAndLoadFileRoundTrip)
{
    ASSERT_EQ(1, ovkXmlLoadText(m_doc.p, "<Cfg Name=\"設定\" N=\"1\"/>", -1));
    const std::string path = m_dir + "\\SysParam.xml";
    ASSERT_EQ(1, ovkXmlSaveFile(m_doc.p, path.c_str()));
    std::string bytes = ReadFileBytes(path);
    // Position 0 also shows that just one line break stands between the declaration and the root.
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<Cfg"));
    EXPECT_NE(std::string::npos, bytes.find("設定"));

    DocPtr back;
    ASSERT_EQ(S_OK, ovkXmlCreate(&back.p));
    ASSERT_EQ(1, ovkXmlLoadFile(back.p, path.c_str()));
    EXPECT_EQ(std::wstring(L"設定"), RootAttr(back.p, L"Name"));
    // The temporary became the target: no second file is left in the folder.
    EXPECT_EQ(std::vector<std::string>{"SysParam.xml"}, Files());
}

TEST_F(XmlTest, LoadFileRefusesMissingAndEmptyFiles)
{
    // The three files fail at different steps: opening, the size check and the parser.
    EXPECT_EQ(0, ovkXmlLoadFile(m_doc.p, (m_dir + "\\none.xml").c_str()));
    WriteFileBytes(m_dir + "\\empty.xml", "");
    EXPECT_EQ(0, ovkXmlLoadFile(m_doc.p, (m_dir + "\\empty.xml").c_str()));
    WriteFileBytes(m_dir + "\\broken.xml", "<a><b>");
    EXPECT_EQ(0, ovkXmlLoadFile(m_doc.p, (m_dir + "\\broken.xml").c_str()));
    EXPECT_EQ(0, ovkXmlLoadFile(m_doc.p, nullptr));
}

TEST_F(XmlTest, SafeSaveReplacesTheOldFile)
{
    const std::string path = m_dir + "\\a.dat";
    WriteFileBytes(path, "old contents that are longer");
    // The new contents are shorter, so writing over the old file in place would leave its tail
    // behind.
    ASSERT_EQ(1, ovkSaveFileSafe(path.c_str(), "new", 3));
    EXPECT_EQ("new", ReadFileBytes(path));
    ASSERT_EQ(1, ovkSaveFileSafe(path.c_str(), "", 0));
    EXPECT_EQ("", ReadFileBytes(path));
    // Also proves that the empty file exists, since ReadFileBytes returns the same for a missing
    // one.
    EXPECT_EQ(std::vector<std::string>{"a.dat"}, Files());
}

TEST_F(XmlTest, SafeSaveOfABig5NameEndingInByte5C)
{
    // "許功蓋" is B3 5C A5 5C BB 5C: no trail byte is taken for a folder separator.
    const std::string path = m_dir + "\\許功蓋";
    // Makes sure the literal really is Big5 and ends in 5C; in another encoding the test would
    // prove nothing.
    ASSERT_EQ('\\', path.back());
    // The scan skips B3 5C, A5 5C and BB 5C as pairs, so the last separator stays the one after
    // m_dir. Read byte by byte, the final 5C would make the file name part of the folder.
    ASSERT_EQ(1, ovkSaveFileSafe(path.c_str(), "big5", 4));
    EXPECT_EQ("big5", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"許功蓋"}, Files());
}

TEST_F(XmlTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    const std::string path = m_dir + "\\locked.dat";
    WriteFileBytes(path, "previous");
    // Held open without delete sharing: the replacing move must fail.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The temporary is written in full before the move fails, so this run covers its removal as
    // well.
    EXPECT_EQ(0, ovkSaveFileSafe(path.c_str(), "replacement", 11));
    CloseHandle(h);
    EXPECT_EQ("previous", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"locked.dat"}, Files());
}

TEST_F(XmlTest, ReadOnlyFileIsNotReplaced)
{
    const std::string path = m_dir + "\\readonly.dat";
    WriteFileBytes(path, "previous");
    // Asserted, because without the attribute the save would succeed and the checks below would
    // fail for the wrong reason.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(0, ovkSaveFileSafe(path.c_str(), "replacement", 11));
    // Taken off again before TearDown, as DeleteFileA refuses a read-only file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("previous", ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"readonly.dat"}, Files());
}

TEST_F(XmlTest, SaveIntoMissingFolderFails)
{
    // Here the temporary cannot be created. The calls below fail earlier, on an empty path, a null
    // path, null data with a size of 1 and a null document.
    EXPECT_EQ(0, ovkSaveFileSafe((m_dir + "\\no\\such\\x.dat").c_str(), "x", 1));
    EXPECT_EQ(0, ovkSaveFileSafe("", "x", 1));
    EXPECT_EQ(0, ovkSaveFileSafe(nullptr, "x", 1));
    EXPECT_EQ(0, ovkSaveFileSafe((m_dir + "\\y.dat").c_str(), nullptr, 1));
    EXPECT_EQ(0, ovkXmlSaveFile(nullptr, (m_dir + "\\z.xml").c_str()));
    // m_dir itself exists, so a temporary or a half-made target of the last two calls would show
    // here.
    EXPECT_TRUE(Files().empty());
}

} // namespace

// A reply that declares one entity and uses it thousands of times (about 15 KB of text).
std::string EntityFlood(const char* root, int uses)
{
    // With 2000 uses of a 5000-character entity, a parser that expanded them would produce
    // 10,000,000 characters.
    std::string text = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<!DOCTYPE " +
                       std::string(root) + " [<!ENTITY e \"" + std::string(5000, 'x') +
                       "\">]>\r\n<" + root + ">";
    for (int i = 0; i < uses; ++i)
        text += "&e;";
    return text + "</" + root + ">";
}

TEST_F(XmlTest, OutsideTextWithADocumentTypeIsRefusedQuickly)
{
    // Besides the flood, a lower-case spelling and a DOCTYPE behind a comment, where the first
    // "<!" found is not the one that matters.
    const std::string cases[] = {
        EntityFlood("Reply", 2000),
        "<!doctype a [<!ENTITY e \"x\">]><a>&e;</a>",
        "<!-- c --><!DOCTYPE a SYSTEM \"http://127.0.0.1/x.dtd\"><a/>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        DocPtr doc;
        ASSERT_EQ(S_OK, ovkXmlCreate(&doc.p));
        DWORD start = GetTickCount();
        EXPECT_EQ(0, ovkXmlLoadText(doc.p, text.data(), (int)text.size(), OVKXML_OUTSIDE_TEXT));
        // The unsigned difference stays right when the tick count wraps. The second is a wide
        // margin for a refusal that only scans the text.
        EXPECT_LT(GetTickCount() - start, 1000u);
        // An empty name shows that the refused text did not reach the document.
        EXPECT_EQ(L"", RootName(doc.p));
    }
    // The program's own text keeps its form; outside text without a DTD loads as before.
    DocPtr own;
    ASSERT_EQ(S_OK, ovkXmlCreate(&own.p));
    EXPECT_EQ(1, ovkXmlLoadText(own.p, "<!DOCTYPE a [<!ENTITY e \"v\">]><a x=\"&e;\"/>", -1));
    // The entity was expanded to its value, so the default source leaves DTDs working.
    EXPECT_EQ(std::wstring(L"v"), RootAttr(own.p, L"x"));
    DocPtr plain;
    ASSERT_EQ(S_OK, ovkXmlCreate(&plain.p));
    // &amp; and character references need no DTD and must still work in outside text.
    const char body[] = "<?xml version=\"1.0\" encoding=\"big5\"?><a x=\"台股 &amp; &#x41;\"/>";
    EXPECT_EQ(1, ovkXmlLoadText(plain.p, body, -1, OVKXML_OUTSIDE_TEXT));
    EXPECT_EQ(std::wstring(L"台股 & A"), RootAttr(plain.p, L"x"));
}

TEST_F(XmlTest, Big5TextIsReadAsBig5WhateverItsDeclarationSays)
{
    // Only the utf-8 line would be decoded differently without the flag; the other names fall back
    // to Big5 anyway.
    const char* const declarations[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<?xml version='1.0' encoding='UTF-16'?>",
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\r\n",
        "<?xml version=\"1.0\" encoding=\"big5\"?>",
        "",
    };
    for (const char* declaration : declarations) {
        SCOPED_TRACE(declaration);
        const std::string text = std::string(declaration) + "<Result ServerTime=\"委託成功 09:05\"/>";
        // The encoding flag is combined with both sources, since it must work independently of the
        // DTD check.
        for (int flags : {int(OVKXML_BIG5_TEXT), int(OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT)}) {
            DocPtr doc;
            ASSERT_EQ(S_OK, ovkXmlCreate(&doc.p));
            EXPECT_EQ(1, ovkXmlLoadText(doc.p, text.data(), (int)text.size(), flags));
            EXPECT_EQ(std::wstring(L"委託成功 09:05"), RootAttr(doc.p, L"ServerTime"));
        }
    }
    // Without the mode a UTF-8 declaration is believed: the Big5 bytes do not read back.
    const std::string utf8 = std::string(declarations[0]) + "<Result ServerTime=\"委託成功\"/>";
    DocPtr believed;
    ASSERT_EQ(S_OK, ovkXmlCreate(&believed.p));
    // The result is left unchecked: whether the parser accepts the wrongly decoded text does not
    // matter, just that the value differs.
    ovkXmlLoadText(believed.p, utf8.data(), (int)utf8.size(), OVKXML_OUTSIDE_TEXT);
    EXPECT_NE(std::wstring(L"委託成功"), RootAttr(believed.p, L"ServerTime"));
    // Outside text in the mode still refuses a document type declaration.
    DocPtr doctype;
    ASSERT_EQ(S_OK, ovkXmlCreate(&doctype.p));
    EXPECT_EQ(0, ovkXmlLoadText(doctype.p, "<!DOCTYPE a [<!ENTITY e \"v\">]><a x=\"&e;\"/>", -1,
                                OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT));
}

TEST_F(XmlTest, ABrokenBig5CharacterDoesNotSwallowTheMarkupBehindIt)
{
    // In the first case A4 is a lead byte and the quote behind it, 0x27, cannot end a character,
    // so A4 becomes '?' and the quote still closes the value. In A4 A4 A4 the first two form a
    // character and the third is replaced. The A4 after the root is dropped, as a '?' there would
    // be text outside the root and fail the parse.
    const struct
    {
        std::string text;
        const wchar_t* value;   // the root's attribute A
    } cases[] = {
        // A lead byte before the closing quote, before '<', before a blank; one that ends the text.
        {"<a A='x\xA4'/>", L"x?"},
        {"<a A='\xA4\xA4\xA4'/>", L"中?"},
        {"<a A='y'><b>\xA4</b></a>", L"y"},
        {"<a A='\xA4 z'/>", L"? z"},
        {"<a A='v'/>\xA4", L"v"},
        // Whole characters, a 0x5C trail byte included, are unchanged.
        {"<a A='\xB3\x5C\xA5\x69'/>", L"許可"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both ways to code page 950 are taken: no declaration, and the flag that forces Big5.
        for (int flags : {int(OVKXML_OWN_TEXT), int(OVKXML_OUTSIDE_TEXT | OVKXML_BIG5_TEXT)}) {
            DocPtr doc;
            ASSERT_EQ(S_OK, ovkXmlCreate(&doc.p));
            EXPECT_EQ(1, ovkXmlLoadText(doc.p, c.text.data(), (int)c.text.size(), flags));
            EXPECT_EQ(std::wstring(c.value), RootAttr(doc.p, L"A"));
        }
    }
    // The direct conversion follows the same rules: a lone lead byte vanishes, while one before
    // '!' (0x21, below the trail range) turns into '?' and the '!' is kept.
    EXPECT_EQ(std::wstring(), ovkBig5ToWide("\xA4", 1));
    EXPECT_EQ(std::wstring(L"?!"), ovkBig5ToWide("\xA4" "!", 2));
}
