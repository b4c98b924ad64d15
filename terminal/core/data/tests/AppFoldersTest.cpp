/*
 * Checks how the installation root is turned into a folder layout, how the main configuration's
 * name is derived and its document found, and how addresses are looked up in it by type. The plain
 * tests use a local CAppFolders, while the fixture tests point the shared GetAppFolders() object
 * at a temporary folder. GetAppConfig() is given no path: it follows the root and name set on that
 * shared object, so both must be set before a lookup. A file in the root is used first, then a
 * program resource of the same name.
 */
#include "AppConfig.h"
#include "AppFolders.h"
#include "TestFolder.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

namespace {

// Type 4 holds "&amp;", which the XML parser must hand back as "&", and type 5 has no Url at all,
// so a lookup can find the item and still fail.
const char kConfig[] = "<?xml version='1.0' encoding='big5' ?>\n<Configuration><Urls>"
                       "<Item Type='0' Url='page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]'/>"
                       "<Item Type='4' Url='http://[OVK.HTMLSERVER]/OVKWeb/OVV1.aspx?a=%s&amp;B=%s'/>"
                       "<Item Type='5'/>"
                       "</Urls></Configuration>";

TEST(AppFolders, LayoutUnderTheRoot)
{
    CAppFolders folders;
    folders.SetRootPath("D:\\泰洛\\");
    EXPECT_STREQ((LPCTSTR)folders.GetRoot(), "D:\\泰洛");
    const char* expected[] = {"D:\\泰洛\\System\\Page",     "D:\\泰洛\\System\\Layout", "D:\\泰洛\\User\\Page",
                              "D:\\泰洛\\User\\Layout",     "D:\\泰洛\\User\\Favorite", "D:\\泰洛\\User\\Recent",
                              "D:\\泰洛\\User\\Data"};
    ASSERT_EQ(CAppFolders::GetFolderCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ((LPCTSTR)folders.GetFolder(i), expected[i]);
    // 7 is one past the last valid index (0 to 6) and gives an empty string instead of an error.
    EXPECT_STREQ((LPCTSTR)folders.GetFolder(7), "");
    EXPECT_STREQ((LPCTSTR)folders.GetUserDataDir(), "D:\\泰洛\\User\\Data");
    EXPECT_STREQ((LPCTSTR)folders.GetSystemPageDir(), "D:\\泰洛\\System\\Page");

    // "功" ends in the byte of "\": it is not a separator to trim.
    folders.SetRootPath("D:\\功");
    EXPECT_STREQ((LPCTSTR)folders.GetRoot(), "D:\\功");

    // The program's own folder, without the final "\".
    ASSERT_TRUE(folders.SetRoot(NULL));
    char szModule[MAX_PATH];
    GetModuleFileNameA(NULL, szModule, MAX_PATH);
    std::string module(szModule);
    // The search goes byte by byte, which works here because the program's file name is plain
    // ASCII: the last "\" byte is therefore the real separator.
    EXPECT_STREQ((LPCTSTR)folders.GetRoot(), module.substr(0, module.rfind('\\')).c_str());
}

TEST(AppFolders, ConfigNameFromTheProgramFile)
{
    CAppFolders folders;
    // This test program is ovkdata_tests.exe.
    EXPECT_STREQ((LPCTSTR)folders.GetMainConfigName(), "OVKDATA_TESTS.XML");
    folders.SetMainConfigName("OVKTALOR.XML");
    EXPECT_STREQ((LPCTSTR)folders.GetMainConfigName(), "OVKTALOR.XML");
}

TEST(AppFolders, TempFileNames)
{
    CString strFolder = CAppFolders::GetTempFolder();
    EXPECT_FALSE(strFolder.IsEmpty());
    CString strName = CAppFolders::MakeTempFileName();
    ASSERT_FALSE(strName.IsEmpty());
    // "ovk" is appended directly, so a match at position 0 needs the folder to come with its own
    // final "\".
    EXPECT_EQ(strName.Find(strFolder + "ovk"), 0) << (LPCTSTR)strName;
    // The file already exists when the name is returned, so whoever asks for a name also has a
    // file to delete.
    EXPECT_NE(GetFileAttributesA(strName), INVALID_FILE_ATTRIBUTES);
    EXPECT_STRNE((LPCTSTR)CAppFolders::MakeTempFileName(), (LPCTSTR)strName);
    DeleteFileA(strName);
}

class MainConfigTest : public testing::Test
{
protected:
    MainConfigTest() : m_folder("ovkcfg") {}
    void SetUp() override
    {
        // The root is read before it is replaced; the other way round, TearDown would put back the
        // temporary folder.
        m_saved = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
    }
    void TearDown() override
    {
        GetAppFolders().SetRootPath(m_saved);
        GetAppFolders().SetMainConfigName("");
    }
    CTestFolder m_folder;
    CString m_saved;
};

TEST_F(MainConfigTest, FileThenBrokenFileIsDeleted)
{
    CXmlDoc doc;
    // Neither a file nor a resource of that name.
    EXPECT_FALSE(GetAppFolders().LoadMainConfig(doc));

    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", kConfig));
    ASSERT_TRUE(GetAppFolders().LoadMainConfig(doc));
    EXPECT_STREQ((LPCTSTR)doc.GetRootName(), "Configuration");
    EXPECT_TRUE(m_folder.Exists("OVKTEST.XML"));

    // A file that does not parse is put aside as "<name>.bad" (an older one replaced), then
    // the resource is tried (none here).
    ASSERT_TRUE(m_folder.Write("OVKTEST.XML.bad", "old"));
    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", "<Configuration><Urls>"));
    CXmlDoc doc2;
    EXPECT_FALSE(GetAppFolders().LoadMainConfig(doc2));
    EXPECT_FALSE(m_folder.Exists("OVKTEST.XML"));
    // The broken text is now in the .bad file and "old" is gone, so the file was moved with its
    // content kept.
    EXPECT_EQ(m_folder.Read("OVKTEST.XML.bad"), "<Configuration><Urls>");
}

// The program carries its configuration as the RCDATA resource "OVKTALOR.XML".
TEST_F(MainConfigTest, ResourceUnlessAFileOverridesIt)
{
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    CString strUrl;
    // No Load() comes first: the lookup fetches the configuration itself.
    ASSERT_TRUE(GetAppConfig().GetUrlByType(0, strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]");
    ASSERT_TRUE(GetAppConfig().GetUrlByType(4, strUrl));
    // The third parameter, c=%s, is not in kConfig, so this address can only come from the
    // resource.
    EXPECT_STREQ((LPCTSTR)strUrl, "http://[OVK.HTMLSERVER]/OVKWeb/OVV1.aspx?a=%s&B=%s&c=%s");
    ASSERT_TRUE(GetAppConfig().GetUrlByType(13, strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "page://[OVK.RCFILE]\\選擇權報價?[OVK.SYMBOL]");
    EXPECT_TRUE(GetAppConfig().Load());

    // A file in the installation folder is used in its place.
    ASSERT_TRUE(m_folder.Write("OVKTALOR.XML", "<Configuration><Urls><Item Type='0' Url='http://file'/></Urls>"
                                               "</Configuration>"));
    ASSERT_TRUE(GetAppConfig().GetUrlByType(0, strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "http://file");
    // Every address of the table, empty ones left out.
    ASSERT_TRUE(m_folder.Write("OVKTALOR.XML", "<Configuration><Urls><Item Type='0' Url='http://a/x'/>"
                                               "<Item Type='1' Url=''/><Item Type='2'/>"
                                               "<Item Type='4' Url='https://b:81/y?a=%s'/></Urls></Configuration>"));
    CStringArray urls;
    ASSERT_TRUE(GetAppConfig().GetAllUrls(urls));
    // Four items go in; type 1 has an empty Url and type 2 has none, which leaves types 0 and 4 in
    // document order.
    ASSERT_EQ(urls.GetSize(), 2);
    EXPECT_STREQ((LPCTSTR)urls[0], "http://a/x");
    EXPECT_STREQ((LPCTSTR)urls[1], "https://b:81/y?a=%s");
    ASSERT_TRUE(m_folder.Write("OVKTALOR.XML", "<Configuration><Urls><Item Type='0' Url='http://file'/></Urls>"
                                               "</Configuration>"));

    // A broken file is put aside and the resource is read.
    ASSERT_TRUE(m_folder.Write("OVKTALOR.XML", "<Configuration><Urls>"));
    CXmlDoc doc;
    // Loading succeeds although the file is broken, because this name, unlike OVKTEST.XML, has a
    // resource to fall back on.
    ASSERT_TRUE(GetAppFolders().LoadMainConfig(doc));
    EXPECT_STREQ((LPCTSTR)doc.GetRootName(), "Configuration");
    EXPECT_FALSE(m_folder.Exists("OVKTALOR.XML"));
    EXPECT_TRUE(m_folder.Exists("OVKTALOR.XML.bad"));
    ASSERT_TRUE(GetAppConfig().GetUrlByType(0, strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]");
}

TEST_F(MainConfigTest, UrlsByType)
{
    // The marker text shows whether a failed lookup leaves the caller's string untouched.
    CString strUrl = "kept";
    EXPECT_FALSE(GetAppConfig().GetUrlByType(0, strUrl));
    EXPECT_FALSE(GetAppConfig().Load());
    EXPECT_FALSE(GetAppConfig().LoadMoreMaps());

    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", kConfig));
    EXPECT_TRUE(GetAppConfig().Load());
    EXPECT_TRUE(GetAppConfig().LoadMoreMaps());
    struct Case
    {
        int type;
        BOOL ok;
        const char* url;
    } cases[] = {
        {0, TRUE, "page://[OVK.RCFILE]\\個股量價走勢?[OVK.SYMBOL]"},
        {4, TRUE, "http://[OVK.HTMLSERVER]/OVKWeb/OVV1.aspx?a=%s&B=%s"},
        {5, FALSE, "kept"},  // item without Url
        {1, FALSE, "kept"},  // no item
        {-1, FALSE, "kept"},
    };
    for (const Case& c : cases)
    {
        // Reset on each round, otherwise the address found for type 4 would still be in the string
        // when type 5 fails.
        strUrl = "kept";
        EXPECT_EQ(GetAppConfig().GetUrlByType(c.type, strUrl), c.ok) << c.type;
        EXPECT_STREQ((LPCTSTR)strUrl, c.url) << c.type;
    }
    // Every lookup reads the document again.
    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", "<Configuration><Urls><Item Type='0' Url='http://new'/></Urls>"
                                              "</Configuration>"));
    EXPECT_TRUE(GetAppConfig().GetUrlByType(0, strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "http://new");
    // TearDown restores only the folders object, so what Load() left in the shared configuration
    // is dropped here.
    GetAppConfig().Clear();
}

} // namespace
