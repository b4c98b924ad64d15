// The default pane record (every mode's settings) in "def.xml": written as the declaration line, a "Page" root holding
// the record at version 100 and a line feed; read back at start and whenever a terminal is
// told (login-service message 14) that another application stored new defaults.
#include "DefaultPaneStore.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "TestFolder.h"
#include "ovCommon.h"

#include <OVSProxyApi.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes the default pane record through a save and a load on disk, and through a reload set off by
// a window message. A test folder becomes the application root for the length of a test, and the
// relative path below is resolved inside it. The tests set the column value of mode 4 and the
// record's current mode, write or replace the file, and judge a load by what those values hold
// afterwards.
const char kDef[] = "User\\Data\\def.xml";

CQuoteModeData* DefaultQuote()
{
    // The cast is unchecked, so it relies on mode index 4 holding a CQuoteModeData.
    return static_cast<CQuoteModeData*>(GetDefaultPaneRecord().GetModeData(4));
}

class DefaultPaneStoreTest : public testing::Test
{
protected:
    DefaultPaneStoreTest() : m_folder("ovkdefstore") {}
    void SetUp() override
    {
        // The root and the default record outlive a single test, so their values are kept here and
        // put back in TearDown; otherwise later tests would start from this one's settings.
        m_saved = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        ::CreateDirectoryA(m_folder.File("User").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("User\\Data").c_str(), NULL);
        InstallDefaultPaneStore();
        m_nColumn = DefaultQuote()->GetColumn();
        m_nMode = GetDefaultPaneRecord().m_nMode;
    }
    void TearDown() override
    {
        DefaultQuote()->SetColumn(m_nColumn);
        GetDefaultPaneRecord().m_nMode = m_nMode;
        GetAppFolders().SetRootPath(m_saved);
    }
    CTestFolder m_folder;
    CString m_saved;
    int m_nColumn = 0;
    int m_nMode = 0;
};

TEST_F(DefaultPaneStoreTest, SavedRecordReadsBackWhole)
{
    DefaultQuote()->SetColumn(3);
    GetDefaultPaneRecord().m_nMode = 4;
    ASSERT_TRUE(GetAppFolders().SaveDefaultPaneRecord()) << ovGetErrCode() << " " << (LPCTSTR)ovGetErrString();
    const std::string text = m_folder.Read(kDef);
    const std::string decl = "<?xml version='1.0' encoding='big5'?>\n<Page";
    EXPECT_EQ(decl, text.substr(0, decl.size()));
    // The check two lines down starts at size() - 2, which would wrap round on a shorter text and
    // make substr throw.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ('\n', text.back());
    EXPECT_EQ(">", text.substr(text.size() - 2, 1)) << "the element ends the line before the line feed";
    EXPECT_NE(std::string::npos, text.find("<Mode Index=\"4\"")) << text.substr(0, 400);

    // Both values are moved away from what was saved, so the checks below can pass only if the
    // load really restores them.
    DefaultQuote()->SetColumn(1);
    GetDefaultPaneRecord().m_nMode = 0;
    ASSERT_TRUE(GetAppFolders().LoadDefaultPaneRecord());
    EXPECT_EQ(3, DefaultQuote()->GetColumn());
    EXPECT_EQ(4, GetDefaultPaneRecord().m_nMode);
}

TEST_F(DefaultPaneStoreTest, AFileThatDoesNotReadLeavesTheDefaultsAsTheyAre)
{
    DefaultQuote()->SetColumn(2);
    struct
    {
        const char* pszText;
        // The return value tells whether the file parsed, not whether a record was found:
        // well-formed XML without one still gives TRUE.
        BOOL bResult;
    } cases[] = {
        {"<Page", FALSE},                                                  // does not parse
        {"<?xml version='1.0' encoding='big5'?>\n<Page/>\n", TRUE},        // no pane record
        {"<?xml version='1.0' encoding='big5'?>\n<Other/>\n", TRUE},       // another root
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_folder.Write(kDef, c.pszText));
        EXPECT_EQ(c.bResult, GetAppFolders().LoadDefaultPaneRecord()) << c.pszText;
        EXPECT_EQ(2, DefaultQuote()->GetColumn()) << c.pszText;
        EXPECT_EQ(std::string(c.pszText), m_folder.Read(kDef)) << "the file stays";
    }
    ::DeleteFileA(m_folder.File(kDef).c_str());
    EXPECT_FALSE(GetAppFolders().LoadDefaultPaneRecord());
    EXPECT_EQ(2, DefaultQuote()->GetColumn()) << "without a file the defaults stay";
}

TEST_F(DefaultPaneStoreTest, ATerminalToldOfNewDefaultsReadsTheFileAgain)
{
    DefaultQuote()->SetColumn(5);
    ASSERT_TRUE(GetAppFolders().SaveDefaultPaneRecord());
    // The file holds 5 and memory holds 1, so a 5 after the message must come from reading the
    // file again.
    DefaultQuote()->SetColumn(1);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CQuoteDataMgr mgr;
    ASSERT_TRUE(mgr.Create(&parent, 1001));
    OVSAppNotifyPayload app = {};
    app.nMsgType = 14;
    BYTE payload[512] = {};
    memcpy(payload, &app, sizeof(app));
    ::SendMessageA(mgr.GetSafeHwnd(), QDM_OVS_NOTIFY, OVSNK_APPNOTIFY, (LPARAM)payload);
    // SendMessage returns after the window has handled the message, so the reload can be checked
    // here without a message loop.
    EXPECT_EQ(5, DefaultQuote()->GetColumn());
    mgr.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
