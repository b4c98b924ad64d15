// The frame's page commands: new pages from "Blank" and from styles, commands refused on the
// trading tab, the pages of the previous run, auto play over pages, the about command with
// Ctrl, the report window's page, copy as new and the system pages.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include <ovCommon.h>
#include <ovRcFile.h>

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "LastPagesDlg.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "ovDoc.h"
#include "resource.h"

namespace {

const char kRegistryKey[] = "ovkTests\\FramePages";

class CPagesFrame : public CMainFrame
{
public:
    CPagesFrame() : CMainFrame(7, NULL) {}
    BOOL AskNewPage(CString& strName, BOOL& bSystem) override
    {
        m_nAskedNew++;
        strName = m_strNewAnswer;
        bSystem = FALSE;
        return !m_strNewAnswer.IsEmpty();
    }
    void ShowAboutBox() override { m_nAbout++; }
    int m_nAskedNew = 0;
    int m_nAbout = 0;
    CString m_strNewAnswer;
};

void Pump()
{
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class MainFramePagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        CWinApp* pApp = AfxGetApp();
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey(kRegistryKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        ovResetErrCode();
        GetSysParam().m_bAutoSavePage = FALSE;
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        for (const char* sub : {"root", "root\\User", "root\\User\\Recent", "root\\User\\Layout", "root\\User\\Page"})
            ::CreateDirectoryA(m_folder.File(sub).c_str(), NULL);
        m_pFrame = new CPagesFrame;   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_pFrame->ShowWindow(SW_SHOW);
        m_hFrame = m_pFrame->GetSafeHwnd();
        Pump();   // the offer of the last pages finds none
        for (int nID = 0; nID < WORKWND_PAGES; nID++)
            ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(nID));
        ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(WORKWND_TRADE));
        ASSERT_TRUE(m_pFrame->ActivateChildFrame(0, FALSE, FALSE));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetAppContext(m_pOldContext);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
        CWinApp* pApp = AfxGetApp();
        pApp->SetRegistryKey(m_strOldKey.empty() ? NULL : m_strOldKey.c_str());
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    std::string MakePageFile(const char* pszName, int nCells)
    {
        CPageRecord page;
        std::unique_ptr<CArea> pArea(CreatePageArea());
        SetSingleCell(*pArea, 1000, 1000);
        if (nCells == 2)
        {
            pArea->m_nCount = 2;
            pArea->m_rcCell[0] = CRect(1, 1, 499, 999);
            pArea->m_rcCell[1] = CRect(501, 1, 999, 999);
        }
        page.InitFromArea(*pArea);
        std::string path = m_folder.File(pszName);
        EXPECT_TRUE(page.SaveFile(path.c_str()));
        return path;
    }
    CovDoc* DocOf(int nID)
    {
        CChildFrame* pChild = m_pFrame->FindChildFrame(nID);
        return pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    }
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    std::string m_strOldKey;
    CString m_strOldRoot;
    CTestFolder m_folder{"ovkpages"};
    CPagesFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

// "Blank" makes a page without cells; a style that does not load shows 35042 and makes none.
TEST_F(MainFramePagesTest, BlankMakesAnEmptyPage)
{
    // A page of one cell first, so that the new page is seen to replace it.
    ASSERT_NE(m_pFrame->OpenInChild(("page://" + MakePageFile("two.ovp", 2)).c_str(), 0, 0), nullptr);
    ASSERT_EQ(DocOf(0)->GetPageRecord()->m_nPaneCount, 2);
    m_pFrame->m_strNewAnswer = "blank";
    Command(6001);
    EXPECT_EQ(m_pFrame->m_nAskedNew, 1);
    CovDoc* pDoc = DocOf(0);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetPageRecord(), nullptr);
    EXPECT_TRUE(pDoc->GetPageRecord()->IsSingleEmpty());
    EXPECT_TRUE(pDoc->IsUnsavedPage());
    // The layout of later new pages is left as it was.
    EXPECT_EQ(CovDoc::GetNewPageTemplate().m_nCount, 0);

    ovClearMessageLog();
    EXPECT_EQ(m_pFrame->NewPageFromTemplate("沒有這個式樣", FALSE), nullptr);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_NE(rec.strText.Find("沒有這個式樣"), -1);
}

// Ctrl+N and Ctrl+O do nothing on the trading tab and ask on a page tab.
TEST_F(MainFramePagesTest, NewPageIsRefusedOnTheTradingTab)
{
    m_pFrame->m_strNewAnswer = "";
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(WORKWND_TRADE, FALSE, FALSE));
    EXPECT_FALSE(m_pFrame->IsCommandAllowedOnTab(6001));
    EXPECT_FALSE(m_pFrame->IsCommandAllowedOnTab(6002));
    EXPECT_TRUE(m_pFrame->IsCommandAllowedOnTab(6017));
    Command(6001);
    EXPECT_EQ(m_pFrame->m_nAskedNew, 0);
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(1, FALSE, FALSE));
    EXPECT_TRUE(m_pFrame->IsCommandAllowedOnTab(6001));
    Command(6001);
    EXPECT_EQ(m_pFrame->m_nAskedNew, 1);
}

// Addresses of windows 0 and 2 set: dialog 212 lists two checked pages, and keeping both
// opens them in page windows 0 and 1.
TEST_F(MainFramePagesTest, LastPagesOpenInTheFirstWindows)
{
    const std::string pageA = MakePageFile("a.ovp", 1);
    const std::string pageB = MakePageFile("b.ovp", 2);
    {
        CAppRegConfig store;
        ASSERT_TRUE(store.Open(7));
        store.SaveString("Setting", "LastUrl0", ("page://" + pageA).c_str());
        store.SaveString("Setting", "LastUrlTitle0", "甲");
        store.SaveString("Setting", "LastUrl2", ("page://" + pageB).c_str());
        store.SaveString("Setting", "LastUrlTitle2", "乙");
    }
    // A frame made now offers them once its posted command runs.
    m_pFrame->DestroyWindow();
    m_pFrame = new CPagesFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    m_hFrame = m_pFrame->GetSafeHwnd();
    m_pFrame->ShowWindow(SW_SHOW);
    for (int nID = 0; nID < WORKWND_PAGES; nID++)
        ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(nID));
    const LONG nOpen = CDialogGuard::GetOpenCount();
    Pump();
    CLastPagesDlg* pDlg = m_pFrame->GetLastPagesDlg();
    ASSERT_NE(pDlg, nullptr);
    ASSERT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    EXPECT_FALSE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(CDialogGuard::GetOpenCount(), nOpen + 1);
    ASSERT_EQ(pDlg->GetList().GetCount(), 2);
    CString strText;
    pDlg->GetList().GetText(1, strText);
    EXPECT_STREQ(strText, "乙");
    EXPECT_EQ(pDlg->GetList().GetCheck(0), 1);
    EXPECT_EQ(pDlg->GetList().GetCheck(1), 1);
    // Offered once only.
    Command(ID_OFFER_LAST_PAGES);
    EXPECT_EQ(m_pFrame->GetLastPagesDlg(), pDlg);

    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Pump();
    EXPECT_EQ(m_pFrame->GetLastPagesDlg(), nullptr);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(CDialogGuard::GetOpenCount(), nOpen);
    ASSERT_NE(DocOf(0), nullptr);
    ASSERT_NE(DocOf(1), nullptr);
    EXPECT_EQ(DocOf(0)->GetPageRecord()->m_nPaneCount, 1);
    EXPECT_EQ(DocOf(1)->GetPageRecord()->m_nPaneCount, 2);
    EXPECT_EQ(DocOf(2)->GetPageRecord() != NULL ? DocOf(2)->GetPageRecord()->m_nPaneCount : -1,
              DocOf(3)->GetPageRecord() != NULL ? DocOf(3)->GetPageRecord()->m_nPaneCount : -1);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
}

// Cancel keeps no page; a frame closed while the dialog asks takes it along.
TEST_F(MainFramePagesTest, LastPagesCancelledOrLeftOpen)
{
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(7));
    store.SaveString("Setting", "LastUrl1", ("page://" + MakePageFile("c.ovp", 2)).c_str());
    m_pFrame->DestroyWindow();
    const LONG nOpen = CDialogGuard::GetOpenCount();
    for (int pass = 0; pass < 2; pass++)
    {
        m_pFrame = new CPagesFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = m_pFrame->GetSafeHwnd();
        for (int nID = 0; nID < WORKWND_PAGES; nID++)
            ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(nID));
        Pump();
        CLastPagesDlg* pDlg = m_pFrame->GetLastPagesDlg();
        ASSERT_NE(pDlg, nullptr);
        // Without a title the entry shows "未命名%d" as it stands.
        CString strText;
        pDlg->GetList().GetText(0, strText);
        EXPECT_STREQ(strText, "未命名%d");
        EXPECT_EQ(pDlg->GetList().GetCheck(0), 1);
        if (pass == 0)
        {
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            Pump();
            EXPECT_EQ(m_pFrame->GetLastPagesDlg(), nullptr);
            EXPECT_EQ(DocOf(0)->GetPageRecord() != NULL ? DocOf(0)->GetPageRecord()->m_nPaneCount : 0, 0);
        }
        m_pFrame->DestroyWindow();
        EXPECT_EQ(CDialogGuard::GetOpenCount(), nOpen);
    }
    m_pFrame = NULL;
}

// Auto play of 5- and 10-second entries: the first page at once, the second 5 seconds later,
// the first again 10 seconds after that.
TEST_F(MainFramePagesTest, AutoPlayShowsEachPageForItsTime)
{
    const std::string pageA = "page://" + MakePageFile("one.ovp", 1);
    const std::string pageB = "page://" + MakePageFile("two.ovp", 2);
    CAutoPlayList list;
    list.AddItem(CAutoPlayItem("a", pageA.c_str(), 5));
    list.AddItem(CAutoPlayItem("b", pageB.c_str(), 10));
    m_pFrame->SetAutoPlayList(list);
    m_pFrame->StartPendingTimer(500);
    ASSERT_TRUE(m_pFrame->IsAutoPlaying());
    int nShown[61] = {};
    for (int tick = 0; tick <= 60; tick++)   // ticks every half second: 30 seconds
    {
        m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
        CovDoc* pDoc = DocOf(0);
        nShown[tick] = pDoc != NULL && pDoc->GetPageRecord() != NULL ? pDoc->GetPageRecord()->m_nPaneCount : -1;
    }
    EXPECT_EQ(nShown[0], 1);    // at once
    EXPECT_EQ(nShown[9], 1);    // 4.5 s
    EXPECT_EQ(nShown[10], 2);   // 5 s
    EXPECT_EQ(nShown[29], 2);   // 14.5 s
    EXPECT_EQ(nShown[30], 1);   // 15 s
    EXPECT_EQ(nShown[40], 2);   // 20 s
    EXPECT_EQ(nShown[60], 1);   // 30 s
    // Switching work windows stops it.
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(1, FALSE, FALSE));
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + 2, 0);
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());
}

// With Ctrl held the about command reloads the configuration's maps and rebuilds the menus
// instead of showing the about box.
TEST_F(MainFramePagesTest, AboutWithCtrlReloadsTheMaps)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const int nBuilds = m_pFrame->GetMenuBuildCount();
    Command(57664);
    EXPECT_EQ(m_pFrame->m_nAbout, 1);
    EXPECT_EQ(m_pFrame->GetMenuBuildCount(), nBuilds);
    BYTE held[256];
    memcpy(held, keys, sizeof(held));
    held[VK_CONTROL] = 0x80;
    held[VK_LCONTROL] = 0x80;
    ASSERT_TRUE(::SetKeyboardState(held));
    Command(57664);
    ::SetKeyboardState(keys);
    EXPECT_EQ(m_pFrame->m_nAbout, 1);
    EXPECT_EQ(m_pFrame->GetMenuBuildCount(), nBuilds + 1);
}

// The report window opens the first entry of map 1500, or of 1505 for application types 2
// and 4, and the blank page when that entry does not open.
TEST_F(MainFramePagesTest, ReportWindowOpensTheConfiguredMap)
{
    const std::string page1500 = MakePageFile("r1500.ovp", 1);
    const std::string page1505 = MakePageFile("r1505.ovp", 2);
    FILE* f = fopen(m_folder.File("root\\OVKTEST.XML").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fprintf(f,
            "<?xml version='1.0' encoding='big5'?>\n<Configuration><Module>"
            "<Map ID='1500' Name='a' Col='2'><Node Name='x' Url='page://%s'/></Map>"
            "<Map ID='1505' Name='b' Col='2'><Node Name='y' Url='page://%s'/></Map>"
            "</Module></Configuration>",
            page1500.c_str(), page1505.c_str());
    fclose(f);
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    m_pFrame->GetStatusBar()->SetTradingEnabled(TRUE);
    m_pFrame->GetStatusBar()->AddReportTab();
    const struct
    {
        int nMode;
        int nCells;
    } cases[] = {{0, 1}, {2, 2}, {4, 2}, {1, 1}};
    for (const auto& c : cases)
    {
        m_context.m_nAppMode = c.nMode;
        ASSERT_TRUE(m_pFrame->OpenReportWindow()) << c.nMode;
        CovDoc* pDoc = DocOf(WORKWND_REPORT);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(pDoc->GetPageRecord()->m_nPaneCount, c.nCells) << c.nMode;
        // The page window is active again, the report colours are set.
        EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
        // Back on the page window, with its colours.
        EXPECT_FALSE(m_pFrame->GetColorSet()->GetReportFlag());
    }
    GetAppFolders().SetMainConfigName("");
    m_context.m_nAppMode = 1;
}

// Copy as new page makes an unsaved user page of the same cells.
TEST_F(MainFramePagesTest, CopyAsNewPage)
{
    CovDoc* pDoc = m_pFrame->OpenInChild(("page://" + MakePageFile("src.ovp", 2)).c_str(), 0, 0);
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetPageRecord()->m_nSystem = 1;
    Command(6117);
    pDoc = DocOf(0);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nPaneCount, 2);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 0);
    EXPECT_TRUE(pDoc->IsUnsavedPage());
}

} // namespace
