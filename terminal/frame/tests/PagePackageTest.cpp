// Page packages: pages and favourites written into a package and back into an empty folder,
// unique names, link files, and packages whose entries would leave their folder.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include <ovBlobFile.h>

#include "PagePackage.h"
#include "TestFolder.h"
#include "UrlMacros.h"

namespace {

// Runs CPagePackage against real files in a scratch folder: each test writes pages, links or whole
// packages below m_root, calls Export, Import or CreateLinkFile, and reads the resulting files or
// package items back. The fixture's constructor makes the folders and gives m_package its macro
// values, favourites folder and page folder, which the tests then rely on. CRecordingPackage
// overrides ShowError, so a reported failure ends up in m_shown and m_strPath, where a test can
// check it. WritePackage goes around Export and builds packages item by item, which lets a test
// hand Import a short count, a missing text or an unusual name.
class CRecordingPackage : public CPagePackage
{
public:
    void ShowError(UINT nMsgID, LPCTSTR pszPath) override
    {
        // Message ids pile up over the whole test, while only the path of the latest message is
        // kept. A size of 1 therefore means one report since the fixture was built.
        m_shown.push_back(nMsgID);
        m_strPath = pszPath;
    }
    std::vector<UINT> m_shown;
    CString m_strPath;
};

std::string Slurp(const std::string& path)
{
    std::string bytes;
    // Binary mode matters here: text mode on Windows turns CR LF into LF and stops at Ctrl-Z,
    // which would hide differences in the bytes.
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "<none>";
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        bytes.append(buf, n);
    fclose(f);
    return bytes;
}

// True for folders as well as files, since only the presence of attributes is asked for.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Number of files and folders below the folder.
int CountEntries(const std::string& folder)
{
    int n = 0;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    // A folder that does not exist also counts as 0, so a result of 0 alone does not prove that
    // the folder is there.
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        const std::string name = fd.cFileName;
        // Without this skip the recursion would enter "." and count the same folder over and over.
        // The continue still evaluates the loop condition, so the search moves on to the next
        // entry.
        if (name == "." || name == "..")
            continue;
        n++;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            n += CountEntries(folder + "\\" + name);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return n;
}

// GoogleTest builds a new fixture object for each test, so recorded messages and the package's
// settings do not carry over from one test to the next.
class PagePackageTest : public testing::Test
{
protected:
    PagePackageTest() : m_root("ovkpkg")
    {
        m_user = m_root.File("User");
        m_pages = m_user + "\\Page";
        m_favs = m_user + "\\Favorite";
        m_target = m_root.File("Target");
        // User has to come before Page and Favorite, because CreateDirectoryA makes only the last
        // folder of a path.
        CreateDirectoryA(m_user.c_str(), NULL);
        CreateDirectoryA(m_pages.c_str(), NULL);
        CreateDirectoryA(m_favs.c_str(), NULL);
        CreateDirectoryA(m_target.c_str(), NULL);
        CUrlMacroValues values;
        values.strHtmlServer = "quotes.example";
        values.strInstallFolder = m_root.File("").c_str();
        // The install folder is kept without a trailing backslash, so an address can continue with
        // its own, as in [OVK.INSTALLFOLDER]\Target\c.ovp.
        values.strInstallFolder.TrimRight("\\");
        m_package.SetMacroValues(values);
        // Kept so that a test can resolve a written link with the same macro values the package
        // used to shorten it.
        m_values = values;
        m_package.SetFavoritesDir(m_favs.c_str());
        m_package.SetUserPageDir(m_pages.c_str());
    }
    // Replaces an existing file and needs the folder to exist already. The length comes from the
    // string, so NUL bytes are written too. A failed ASSERT leaves only this helper; the calling
    // test runs on.
    void Write(const std::string& path, const std::string& bytes)
    {
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    void WriteLink(const std::string& path, const char* pszUrl)
    {
        Write(path, (LPCTSTR)CPagePackage::FormatLinkFile(pszUrl));
    }
    // A package of entries written by hand: name, text (null: no text item), ext, ovl name.
    struct Item
    {
        const char* name;
        const char* text;
        int ext;
        const char* ovl;
    };
    // The items of one entry share its index through ItemName. nCountBytes must not exceed 4, the
    // size of the int it is read from; with 2, little-endian order still stores the low half, so a
    // count of 1 keeps its value and only the item's size is unusual.
    void WritePackage(const std::string& path, const std::vector<Item>& items, int nCountBytes = 4)
    {
        IssFile* pFile = nullptr;
        ASSERT_EQ(ssFileOpen(path.c_str(), "Test", 0, ssModeCreate, &pFile), 0);
        const int n = (int)items.size();
        pFile->ItemWrite("FileHeadFileCount", &n, nCountBytes);
        for (int i = 0; i < n; i++)
        {
            const Item& it = items[i];
            pFile->ItemWrite(CPagePackage::ItemName("FileName", i), it.name, (long)strlen(it.name));
            if (it.text != nullptr)
                pFile->ItemWrite(CPagePackage::ItemName("FileText", i), it.text, (long)strlen(it.text));
            pFile->ItemWrite(CPagePackage::ItemName("FileExt", i), &it.ext, 4);
            pFile->ItemWrite(CPagePackage::ItemName("OvlFileName", i), it.ovl, (long)strlen(it.ovl));
        }
        ASSERT_EQ(pFile->Release(), 0);
    }
    CTestFolder m_root;
    std::string m_user, m_pages, m_favs, m_target;
    CRecordingPackage m_package;
    CUrlMacroValues m_values;
};

// Link files are compared byte for byte, including the big5 declaration and the closing line feed.
// In the address, & and the double quote have to be escaped, or the Url attribute would no longer
// be well-formed XML.
TEST_F(PagePackageTest, LinkFileBytes)
{
    EXPECT_EQ(std::string((LPCTSTR)CPagePackage::FormatLinkFile("module://5?2000")),
              "<?xml version='1.0' encoding='big5'?>\n<Link Version=\"100\"><Param Url=\"module://5?2000\"/></Link>\n");
    EXPECT_EQ(std::string((LPCTSTR)CPagePackage::FormatLinkFile("http://a/b?x=1&y=\"2\"")),
              "<?xml version='1.0' encoding='big5'?>\n<Link Version=\"100\"><Param Url=\"http://a/b?x=1&amp;y=&quot;2&quot;\"/></Link>\n");
    // The page documents read what is written.
    ASSERT_TRUE(m_package.CreateLinkFile("module://5?2000", "m.ovl", 3));
    EXPECT_EQ(Slurp(m_favs + "\\m.ovl"),
              "<?xml version='1.0' encoding='big5'?>\n<Link Version=\"100\"><Param Url=\"module://5?2000\"/></Link>\n");
    CString strAddress;
    ASSERT_TRUE(ResolveDocumentAddressWith(CUrlMacroValues(), (m_favs + "\\m.ovl").c_str(), strAddress));
    EXPECT_STREQ(strAddress, "module://5?2000");
    // Without a name: the target's file name with ".ovl", unique beside an existing one.
    ASSERT_TRUE(m_package.CreateLinkFile("C:\\x.y\\走勢.ovp", "", 0));
    // The same call again finds the name taken and moves on to (1). The dot in the folder x.y must
    // not be mistaken for the start of the extension.
    ASSERT_TRUE(m_package.CreateLinkFile("C:\\x.y\\走勢.ovp", "", 0));
    EXPECT_TRUE(Exists(m_favs + "\\走勢.ovl"));
    EXPECT_TRUE(Exists(m_favs + "\\走勢(1).ovl"));
    EXPECT_NE(Slurp(m_favs + "\\走勢(1).ovl").find("Url=\"page://C:\\x.y\\走勢.ovp\""), std::string::npos);
    // Kind 2 adds the web scheme only where none is written.
    ASSERT_TRUE(m_package.CreateLinkFile("[OVK.HTMLSERVER]/a.aspx", "w1.ovl", 2));
    // An https address keeps its scheme, but its host equals strHtmlServer and is therefore stored
    // as [OVK.HTMLSERVER].
    ASSERT_TRUE(m_package.CreateLinkFile("https://quotes.example/b.aspx", "w2.ovl", 2));
    EXPECT_NE(Slurp(m_favs + "\\w1.ovl").find("Url=\"http://[OVK.HTMLSERVER]/a.aspx\""), std::string::npos);
    EXPECT_NE(Slurp(m_favs + "\\w2.ovl").find("Url=\"https://[OVK.HTMLSERVER]/b.aspx\""), std::string::npos);
    // A name that leaves the favourites folder writes nothing.
    EXPECT_FALSE(m_package.CreateLinkFile("module://5", "..\\evil.ovl", 3));
    // Going one level up from Favorite leads to User, so this is where the file would have
    // appeared.
    EXPECT_FALSE(Exists(m_user + "\\evil.ovl"));
}

TEST_F(PagePackageTest, UniqueNamesGoBeforeTheFileNamesExtension)
{
    // The dot in the folder name is deliberate: for "plain", a search for the last dot of the
    // whole path would put the mark inside the folder's name.
    const std::string dir = m_root.File("d.ir");
    CreateDirectoryA(dir.c_str(), NULL);
    const std::string base = dir + "\\a.b.ovp";
    EXPECT_STREQ(CPagePackage::MakeUniqueFileName(base.c_str()), base.c_str());
    // MakeUniqueFileName only proposes a name and creates nothing, so each name must be written
    // before the next call can move past it.
    Write(base, "0");
    EXPECT_STREQ(CPagePackage::MakeUniqueFileName(base.c_str()), (dir + "\\a.b(1).ovp").c_str());
    Write(dir + "\\a.b(1).ovp", "1");
    EXPECT_STREQ(CPagePackage::MakeUniqueFileName(base.c_str()), (dir + "\\a.b(2).ovp").c_str());
    // A name without an extension takes the mark at its end.
    Write(dir + "\\plain", "0");
    EXPECT_STREQ(CPagePackage::MakeUniqueFileName((dir + "\\plain").c_str()), (dir + "\\plain(1)").c_str());
    // The search ends at (100), which is used even when it exists.
    Write(dir + "\\n.ovp", "0");
    // With n.ovp itself and (1) to (100) all present, no candidate is free and the search runs to
    // its limit.
    for (int k = 1; k <= 100; k++)
        Write(dir + "\\n(" + std::to_string(k) + ").ovp", "k");
    EXPECT_STREQ(CPagePackage::MakeUniqueFileName((dir + "\\n.ovp").c_str()), (dir + "\\n(100).ovp").c_str());
}

// The package is checked twice, first item by item and then by the files it produces. The sub and
// web folders are not created beforehand in the emptied places, so Import has to make them.
TEST_F(PagePackageTest, PagesAndFavouritesRoundTripIntoAnEmptyFolder)
{
    CreateDirectoryA((m_pages + "\\sub").c_str(), NULL);
    CreateDirectoryA((m_favs + "\\web").c_str(), NULL);
    const std::string pageA = "<?xml version='1.0' encoding='big5'?>\n<Page Version='104'>a</Page>\n";
    // The explicit length is 6 + 3 + 7 = 16 characters; without it the string would end at the
    // NUL. The page shows that contents travel by size and not as terminated text.
    const std::string pageB = std::string("<Page>b\0b</Page>", 16);
    Write(m_pages + "\\a.ovp", pageA);
    Write(m_pages + "\\sub\\b.ovp", pageB);
    WriteLink(m_favs + "\\mod.ovl", "module://5?2000");
    WriteLink(m_favs + "\\web\\s.ovl", "ohttps://[OVK.HTMLSERVER]/news.aspx?id=1");
    WriteLink(m_favs + "\\sys.ovl", "page://[OVK.RCFILE]\\走勢");
    WriteLink(m_favs + "\\web\\h.ovl", "http://quotes.example/a.aspx");
    CStringArray files;
    // The order of these calls sets the entry indexes 0 to 5 that are used to read the package
    // below.
    files.Add((m_pages + "\\a.ovp").c_str());
    files.Add((m_pages + "\\sub\\b.ovp").c_str());
    files.Add((m_favs + "\\mod.ovl").c_str());
    files.Add((m_favs + "\\web\\s.ovl").c_str());
    files.Add((m_favs + "\\sys.ovl").c_str());
    files.Add((m_favs + "\\web\\h.ovl").c_str());
    const std::string package = m_root.File("p.ovo");
    ASSERT_TRUE(m_package.Export(package.c_str(), &files)) << (LPCTSTR)m_package.m_strPath;
    EXPECT_TRUE(m_package.m_shown.empty());

    // What the package holds.
    IssFile* pFile = nullptr;
    ASSERT_EQ(ssFileOpen(package.c_str(), "Test", 0, ssModeRead, &pFile), 0);
    // Asks for the item's size before reading it. A negative size is taken as 0, so such an item
    // reads as an empty string, just like one of length 0.
    auto text = [&](const char* key, int i) {
        const CString item = CPagePackage::ItemName(key, i);
        std::string s((size_t)std::max(0L, pFile->ItemGetSize(item)), '\0');
        if (!s.empty())
            pFile->ItemRead(item, &s[0], (long)s.size(), 0);
        return s;
    };
    EXPECT_EQ(text("FileName", 0), "a.ovp");
    EXPECT_EQ(text("FileName", 1), "sub\\b.ovp");
    EXPECT_EQ(text("FileText", 1), pageB);
    EXPECT_EQ(text("FileName", 2), "module://5?2000");
    EXPECT_EQ(text("OvlFileName", 2), "mod.ovl");
    // A link to a module has no page to carry, so only its address and link name hold anything.
    EXPECT_EQ(text("FileText", 2), "");
    EXPECT_EQ(text("FileName", 3), "ohttps://[OVK.HTMLSERVER]/news.aspx?id=1");
    EXPECT_EQ(text("OvlFileName", 3), "web\\s.ovl");
    EXPECT_EQ(text("FileName", 4), "[OVK.RCFILE]\\走勢");
    // This link was written with the plain host name; the package holds the macro instead, and the
    // imported link keeps the macro form.
    EXPECT_EQ(text("FileName", 5), "http://[OVK.HTMLSERVER]/a.aspx");
    pFile->Release();

    // Into an empty folder, with the favourites folder emptied.
    DeleteFolderTree(m_favs);
    // If the old links were still here, their names would be taken and the first import would
    // write mod(1).ovl, as the second one does.
    CreateDirectoryA(m_favs.c_str(), NULL);
    ASSERT_TRUE(m_package.Import(package.c_str(), m_target.c_str()));
    EXPECT_EQ(Slurp(m_target + "\\a.ovp"), pageA);
    EXPECT_EQ(Slurp(m_target + "\\sub\\b.ovp"), pageB);
    EXPECT_EQ(Slurp(m_favs + "\\mod.ovl"), (LPCTSTR)CPagePackage::FormatLinkFile("module://5?2000"));
    EXPECT_EQ(Slurp(m_favs + "\\web\\s.ovl"),
              (LPCTSTR)CPagePackage::FormatLinkFile("ohttps://[OVK.HTMLSERVER]/news.aspx?id=1"));
    EXPECT_EQ(Slurp(m_favs + "\\sys.ovl"), (LPCTSTR)CPagePackage::FormatLinkFile("page://[OVK.RCFILE]\\走勢"));
    EXPECT_EQ(Slurp(m_favs + "\\web\\h.ovl"), (LPCTSTR)CPagePackage::FormatLinkFile("http://[OVK.HTMLSERVER]/a.aspx"));
    // Importing again keeps the first files and writes the pages beside them.
    ASSERT_TRUE(m_package.Import(package.c_str(), m_target.c_str()));
    EXPECT_EQ(Slurp(m_target + "\\a(1).ovp"), pageA);
    EXPECT_EQ(Slurp(m_target + "\\sub\\b(1).ovp"), pageB);
    EXPECT_EQ(Slurp(m_target + "\\a.ovp"), pageA);
    EXPECT_TRUE(Exists(m_favs + "\\mod(1).ovl"));
}

// Exporting just the link is enough to bring its page along. Import puts the page into the target
// folder and points the link there.
TEST_F(PagePackageTest, FavouriteOfALocalPageCarriesThePage)
{
    Write(m_pages + "\\c.ovp", "<Page>c</Page>");
    WriteLink(m_favs + "\\c.ovl", ("page://" + m_pages + "\\c.ovp").c_str());
    CStringArray files;
    files.Add((m_favs + "\\c.ovl").c_str());
    const std::string package = m_root.File("c.ovo");
    ASSERT_TRUE(m_package.Export(package.c_str(), &files));
    // Only the link is deleted. The original page stays in Page, so the address checks below prove
    // that the new link leads to the copy in Target and not back to the original.
    DeleteFileA((m_favs + "\\c.ovl").c_str());
    ASSERT_TRUE(m_package.Import(package.c_str(), m_target.c_str()));
    EXPECT_EQ(Slurp(m_target + "\\c.ovp"), "<Page>c</Page>");
    // The re-created link leads to the imported page.
    CString strAddress;
    ASSERT_TRUE(ResolveDocumentAddressWith(m_values, (m_favs + "\\c.ovl").c_str(), strAddress));
    EXPECT_NE(Slurp(m_favs + "\\c.ovl").find("Url=\"page://[OVK.INSTALLFOLDER]\\Target\\c.ovp\""), std::string::npos);
    EXPECT_STREQ(strAddress, ("page://" + m_target + "\\c.ovp").c_str());
}

// The unreadable page is reported once with its own message id. An empty list and an empty package
// path fail as well, and the empty list leaves no package file behind.
TEST_F(PagePackageTest, ExportStopsAtAnUnreadablePage)
{
    CStringArray files;
    files.Add((m_pages + "\\missing.ovp").c_str());
    EXPECT_FALSE(m_package.Export(m_root.File("x.ovo").c_str(), &files));
    ASSERT_EQ(m_package.m_shown.size(), 1u);
    EXPECT_EQ(m_package.m_shown[0], 35043u);
    CStringArray none;
    EXPECT_FALSE(m_package.Export(m_root.File("y.ovo").c_str(), &none));
    EXPECT_FALSE(m_package.Export("", &files));
    EXPECT_FALSE(Exists(m_root.File("y.ovo")));
}

// A count item of the wrong size is not treated as an error: Import returns TRUE and writes
// nothing, although the package holds one complete entry.
TEST_F(PagePackageTest, CountOfOtherThanFourBytesImportsNothing)
{
    const std::string package = m_root.File("n.ovo");
    WritePackage(package, {{"a.ovp", "<Page/>", 0, ""}}, 2);
    EXPECT_TRUE(m_package.Import(package.c_str(), m_target.c_str()));
    EXPECT_EQ(CountEntries(m_target), 0);
    // Missing and unreadable packages fail.
    EXPECT_FALSE(m_package.Import(m_root.File("none.ovo").c_str(), m_target.c_str()));
    // An existing file that is not a package has to fail, unlike the package with the odd count
    // above.
    Write(m_root.File("bad.ovo"), "<Page/>");
    EXPECT_FALSE(m_package.Import(m_root.File("bad.ovo").c_str(), m_target.c_str()));
    EXPECT_FALSE(m_package.Import(package.c_str(), ""));
}

TEST_F(PagePackageTest, MissingContentFailsAndWritesNothing)
{
    const std::string package = m_root.File("m.ovo");
    // The complete entry comes first on purpose: an import that wrote entries as it went along
    // would leave first.ovp behind when it reached the second.
    WritePackage(package, {{"first.ovp", "<Page/>", 0, ""}, {"second.ovp", nullptr, 0, ""}});
    EXPECT_FALSE(m_package.Import(package.c_str(), m_target.c_str()));
    ASSERT_EQ(m_package.m_shown.size(), 1u);
    EXPECT_EQ(m_package.m_shown[0], 35042u);
    // The path reported is that of the package, not of the entry that lacks its text.
    EXPECT_STREQ(m_package.m_strPath, package.c_str());
    EXPECT_EQ(CountEntries(m_target), 0);
}

TEST_F(PagePackageTest, HostileEntryNamesAreRefused)
{
    // Windows drops trailing dots and spaces from path components, so ".. " could act as "..", and
    // "C:evil.ovp" is relative to the current folder of drive C. Rejecting only a plain ".." or a
    // leading backslash would miss these.
    const struct
    {
        const char* name;
        const char* ovl;
    } cases[] = {
        {"..\\evil.ovp", ""},
        {"a\\..\\..\\evil.ovp", ""},
        {"a/../../evil.ovp", ""},
        {"C:\\evil.ovp", ""},
        {"C:evil.ovp", ""},
        {"\\evil.ovp", ""},
        {"/evil.ovp", ""},
        {"\\\\server\\share\\evil.ovp", ""},
        {".. \\evil.ovp", ""},
        {"...\\evil.ovp", ""},
        {"a.\\evil.ovp", ""},
        {"", ""},
        {"a\\\\b.ovp", ""},
        {"evil?.ovp", ""},
        {"ok.ovp", "..\\..\\evil.ovl"},
        {"ok.ovp", "C:\\evil.ovl"},
        {"ok.ovp", "\\evil.ovl"},
    };
    const std::string package = m_root.File("h.ovo");
    for (const auto& c : cases)
    {
        // Each case rewrites the package with a good entry ahead of the bad one, so an empty
        // target shows that one bad name refuses the whole package. The ext value is 1 only where
        // a link name is given.
        WritePackage(package, {{"good.ovp", "<Page/>", 0, ""}, {c.name, "<Page>x</Page>", c.ovl[0] ? 1 : 0, c.ovl}});
        EXPECT_FALSE(m_package.Import(package.c_str(), m_target.c_str())) << c.name << " " << c.ovl;
        EXPECT_EQ(CountEntries(m_target), 0) << c.name << " " << c.ovl;
        EXPECT_EQ(CountEntries(m_user), 2) << c.name << " " << c.ovl;   // Page and Favorite, both empty
    }
    // Names that stay inside, Big5 ones with a trail byte 0x5C among them.
    const char* good[] = {"a.ovp", "sub\\b.ovp", "sub/c d.ovp", "許功蓋.ovp", "..a.ovp", "a..b.ovp"};
    // Both slashes are accepted as separators, and two dots are allowed as part of a longer name,
    // so a bare search for ".." would refuse too much.
    for (const char* name : good)
        EXPECT_TRUE(CPagePackage::IsConfinedName(name)) << name;
}

} // namespace
