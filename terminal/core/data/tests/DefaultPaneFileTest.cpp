// The default pane file "def.xml" of the user data folder: loads through the installed store,
// saves through a temporary file that replaces the old file only after a good write.
#include "AppFolders.h"
#include "FakePaneStore.h"
#include "TestFolder.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kOld[] = "<?xml version='1.0' encoding='big5'?>\n<Page Old='1'/>\n";
const char* const kNew = kFakePaneText;

class DefaultPaneFileTest : public testing::Test
{
protected:
    DefaultPaneFileTest() : m_folder("ovkdefpane") {}
    void SetUp() override
    {
        m_saved = GetAppFolders().GetRoot();
        m_pSavedStore = GetAppFolders().GetDefaultPaneStore();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetDefaultPaneStore(&m_store);
        ::CreateDirectoryA(m_folder.File("User").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("User\\Data").c_str(), NULL);
        ovResetErrCode();
    }
    void TearDown() override
    {
        ::SetFileAttributesA(m_folder.File(kDef).c_str(), FILE_ATTRIBUTE_NORMAL);
        GetAppFolders().SetRootPath(m_saved);
        GetAppFolders().SetDefaultPaneStore(m_pSavedStore);
    }
    // Files of the user data folder other than def.xml (left-over temporary files).
    int StrayFiles() const
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA(m_folder.File("User\\Data\\*").c_str(), &fd);
        int n = 0;
        if (h == INVALID_HANDLE_VALUE)
            return 0;
        do
        {
            const std::string name = fd.cFileName;
            if (name != "." && name != ".." && name != "def.xml")
                ++n;
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
        return n;
    }
    static constexpr const char* kDef = "User\\Data\\def.xml";
    CTestFolder m_folder;
    CString m_saved;
    IDefaultPaneStore* m_pSavedStore = NULL;
    CFakePaneStore m_store;
};

TEST_F(DefaultPaneFileTest, TheFileIsUnderTheUserDataFolder)
{
    EXPECT_STREQ((LPCTSTR)GetAppFolders().GetDefaultPaneFile(), m_folder.File(kDef).c_str());
}

TEST_F(DefaultPaneFileTest, LoadReadsThroughTheStore)
{
    // No file: 0, the store is not asked.
    EXPECT_FALSE(GetAppFolders().LoadDefaultPaneRecord());
    EXPECT_EQ(0, m_store.m_nReads);

    // A file that does not parse: 0, and it stays on disk.
    ASSERT_TRUE(m_folder.Write(kDef, "<Page"));
    EXPECT_FALSE(GetAppFolders().LoadDefaultPaneRecord());
    EXPECT_EQ(0, m_store.m_nReads);
    EXPECT_EQ("<Page", m_folder.Read(kDef));

    // A file that parses: 1 whether or not its record reads.
    ASSERT_TRUE(m_folder.Write(kDef, kOld));
    for (BOOL bRead : {TRUE, FALSE})
    {
        m_store.m_bRead = bRead;
        EXPECT_TRUE(GetAppFolders().LoadDefaultPaneRecord()) << bRead;
        EXPECT_STREQ((LPCTSTR)m_store.m_strRoot, "Page");
    }
    EXPECT_EQ(2, m_store.m_nReads);

    // Without a store nothing is read.
    GetAppFolders().SetDefaultPaneStore(NULL);
    EXPECT_FALSE(GetAppFolders().LoadDefaultPaneRecord());
}

TEST_F(DefaultPaneFileTest, SaveWritesTheStoresTextWhole)
{
    for (const char* pszOld : {(const char*)NULL, kOld})
    {
        if (pszOld != NULL)
        {
            ASSERT_TRUE(m_folder.Write(kDef, pszOld));
        }
        ASSERT_TRUE(GetAppFolders().SaveDefaultPaneRecord());
        EXPECT_EQ(std::string(kNew), m_folder.Read(kDef));
        EXPECT_EQ(0, StrayFiles());
        EXPECT_EQ(0u, ovGetErrCode());
    }
}

TEST_F(DefaultPaneFileTest, AReadOnlyFileIsReplacedAllTheSame)
{
    ASSERT_TRUE(m_folder.Write(kDef, kOld));
    ASSERT_TRUE(::SetFileAttributesA(m_folder.File(kDef).c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(GetAppFolders().SaveDefaultPaneRecord());
    EXPECT_EQ(std::string(kNew), m_folder.Read(kDef));
    EXPECT_EQ(0, StrayFiles());
}

TEST_F(DefaultPaneFileTest, AFailedSaveKeepsThePreviousFileAndRecordsTheError)
{
    ASSERT_TRUE(m_folder.Write(kDef, kOld));

    // The record cannot be written: 35061.
    m_store.m_bWrite = FALSE;
    EXPECT_FALSE(GetAppFolders().SaveDefaultPaneRecord());
    EXPECT_EQ(OVK_ERR_DEFAULT_PANE, ovGetErrCode());
    EXPECT_EQ(std::string(kOld), m_folder.Read(kDef));

    // No store: the same.
    ovResetErrCode();
    GetAppFolders().SetDefaultPaneStore(NULL);
    EXPECT_FALSE(GetAppFolders().SaveDefaultPaneRecord());
    EXPECT_EQ(OVK_ERR_DEFAULT_PANE, ovGetErrCode());
    GetAppFolders().SetDefaultPaneStore(&m_store);
    m_store.m_bWrite = TRUE;

    // def.xml held open without sharing: the replace is refused, the file error recorded.
    ovResetErrCode();
    HANDLE hHeld = ::CreateFileA(m_folder.File(kDef).c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(GetAppFolders().SaveDefaultPaneRecord());
    ::CloseHandle(hHeld);
    EXPECT_NE(0u, ovGetErrCode());
    EXPECT_NE(OVK_ERR_DEFAULT_PANE, ovGetErrCode());
    EXPECT_EQ(std::string(kOld), m_folder.Read(kDef));
    EXPECT_EQ(0, StrayFiles()) << "the temporary file is removed";

    // A user data folder that does not exist: nothing written, the file error recorded.
    ovResetErrCode();
    GetAppFolders().SetRootPath((m_folder.Path() + "\\missing").c_str());
    EXPECT_FALSE(GetAppFolders().SaveDefaultPaneRecord());
    EXPECT_NE(0u, ovGetErrCode());
}

} // namespace
