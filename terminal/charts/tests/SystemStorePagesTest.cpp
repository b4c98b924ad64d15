// The system pages shipped in the resource store: every page address of the configuration's
// URL table is served from the installed store and reads as a one-cell system page.
#include "AppConfig.h"
#include "AppFolders.h"
#include "PageLink.h"
#include "PageRecord.h"
#include "PaneRecord.h"
#include "TestFolder.h"
#include "UrlMacros.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovRcFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The running executable's path up to, but without, its last backslash, so callers add their own.
std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// Points the shared folder settings at a temporary root for the length of a test, while the
// resource store is read from System\Page beside the executable.
class SystemStorePagesTest : public testing::Test
{
protected:
    SystemStorePagesTest() : m_folder("ovkstorepages") {}
    void SetUp() override
    {
        m_savedRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTALOR.XML");
        ovRcClearFolders();
        // If the store cannot be added the test body is skipped, but TearDown still runs and puts
        // the root back.
        ASSERT_TRUE(ovRcAddFolder((ProgramFolder() + "\\System\\Page").c_str()));
    }
    void TearDown() override
    {
        ovRcClearFolders();
        GetAppFolders().SetRootPath(m_savedRoot);
        GetAppFolders().SetMainConfigName("");
    }
    CTestFolder m_folder;
    CString m_savedRoot;
};

TEST_F(SystemStorePagesTest, EveryPageOfTheUrlTableIsServed)
{
    // Several types share a page: 0 and 12 lead to one name, 3 and 11 to another.
    const struct
    {
        int type;
        const char* name;
        int mode;
    } expected[] = {
        {0, "個股量價走勢", 1}, {1, "個股技術分析", 10}, {2, "即時新聞", 11}, {3, "商品報價", 4},
        {11, "商品報價", 4},    {12, "個股量價走勢", 1}, {13, "選擇權報價", 6},
    };
    for (const auto& e : expected)
    {
        CString strUrl;
        ASSERT_TRUE(GetAppConfig().GetUrlByType(e.type, strUrl)) << e.type;
        CPageLink link;
        ASSERT_TRUE(link.Parse(strUrl)) << e.type;
        ASSERT_EQ(CPageLink::SchemePage, link.GetScheme()) << e.type;
        // The name without its prefix is both what the table is compared with and what the store
        // is asked for.
        const CString strName = StripRcFilePrefix(link.GetLocation());
        EXPECT_STREQ(e.name, (LPCTSTR)strName) << e.type;

        CMemFile file(1024);
        ASSERT_TRUE(ovRcLoadFile(strName, &file)) << e.name;
        // Sized to the file's length; the string adds the terminating zero that LoadXml's text
        // needs.
        std::string text((size_t)file.GetLength(), '\0');
        file.SeekToBegin();
        file.Read(&text[0], (UINT)text.size());
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(text.c_str())) << e.name;
        IPropNode* pNode = CreateXmlPropNode(doc.GetRoot(), 0);
        ASSERT_NE(nullptr, pNode);
        CPageRecord page;
        BOOL bLoaded = FALSE;
        // A long thrown by Load is caught here so that the node is still released, and bLoaded
        // stays FALSE to report the failure.
        try
        {
            bLoaded = page.Load(pNode, TRUE);
        }
        catch (long)
        {
        }
        // Released before the assertion, which would leave the function on failure.
        pNode->Release();
        ASSERT_TRUE(bLoaded) << e.name;
        EXPECT_EQ(1, page.m_nSystem) << e.name;
        EXPECT_EQ(0, page.m_nLocked) << e.name;
        ASSERT_EQ(1, page.m_nPaneCount) << e.name;
        EXPECT_EQ(e.mode, page.m_pPanes[0]->m_nMode) << e.name;
    }
}

} // namespace
