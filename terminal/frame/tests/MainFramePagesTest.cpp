// The frame's page commands: new pages from "Blank" and from styles, commands refused on the
// trading tab, the pages of the previous run, auto play over pages, the about command with
// Ctrl, the report window's page, copy as new and the system pages.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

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
#include "TestPump.h"
#include "TradeInfoCache.h"
#include "OVToolBar.h"
#include "PagePackage.h"
#include "RecordedBoxes.h"
#include "PageViewWnd.h"
#include "ovView.h"
#include <GifAnimation.h>
#include <XTPCommandBar.h>
#include <XTPControlPopup.h>
#include "ovDoc.h"
#include "resource.h"

namespace {

const char kPagesRegistryKey[] = "ovkTests\\FramePages";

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
    CAutoPlayCollection* GetAutoPlayLists() override { return m_pLists; }
    void GetColorRowTexts(BOOL bSymbols, CStringArray& arrTexts) override
    {
        arrTexts.RemoveAll();
        if (bSymbols)
            for (const char* text : {"上市", "上櫃"})
                arrTexts.Add(text);
    }
    CAutoPlayCollection* m_pLists = nullptr;
    int m_nAskedNew = 0;
    int m_nAbout = 0;
    CString m_strNewAnswer;
};

class MainFramePagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        CWinApp* pApp = AfxGetApp();
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey(kPagesRegistryKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kPagesRegistryKey).c_str());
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
        PumpMessages();   // the offer of the last pages finds none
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
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kPagesRegistryKey).c_str());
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
        else if (nCells == 3)
        {
            pArea->m_nCount = 3;
            pArea->m_rcCell[0] = CRect(1, 1, 332, 999);
            pArea->m_rcCell[1] = CRect(334, 1, 665, 999);
            pArea->m_rcCell[2] = CRect(667, 1, 999, 999);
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
    PumpMessages();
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
    // While it is up, a command that opens a dialog is refused with 35077.
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        CString strPath;
        EXPECT_FALSE(m_pFrame->CMainFrame::AskSaveLayoutPath(strPath));
        ASSERT_EQ(ovGetMessageCount(), 1);
        OVMessageRecord record;
        ASSERT_TRUE(ovGetMessage(0, &record));
        CString strRefusal;
        strRefusal.LoadString(35077);
        EXPECT_STREQ((LPCTSTR)record.strText, (LPCTSTR)strRefusal);
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }

    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    PumpMessages();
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
        PumpMessages();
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
            PumpMessages();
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
    auto writeConfig = [&](const char* pszItem) {
        FILE* f = fopen(m_folder.File("root\\OVKTEST.XML").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fprintf(f,
                "<?xml version='1.0' encoding='big5'?>\n<Configuration><TopMenu><Menu ID='0' name='m'>"
                "<MenuItem Text='%s' Url='page://a.ovp'/></Menu></TopMenu></Configuration>",
                pszItem);
        fclose(f);
    };
    auto firstItem = [&]() {
        char sz[64] = "";
        ::GetMenuStringA(m_pFrame->GetTopMenu(0), 0, sz, sizeof(sz), MF_BYPOSITION);
        return std::string(sz);
    };
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    writeConfig("甲");
    ASSERT_TRUE(GetAppConfig().Load());
    m_pFrame->RebuildMenus();
    ASSERT_EQ(firstItem(), "甲");
    writeConfig("乙乙乙");   // the file changed; the program has not read it yet

    BYTE keys[256];
    ::GetKeyboardState(keys);
    Command(57664);
    EXPECT_EQ(m_pFrame->m_nAbout, 1);
    EXPECT_EQ(firstItem(), "甲");
    BYTE held[256];
    memcpy(held, keys, sizeof(held));
    held[VK_CONTROL] = 0x80;
    held[VK_LCONTROL] = 0x80;
    ASSERT_TRUE(::SetKeyboardState(held));
    Command(57664);
    ::SetKeyboardState(keys);
    EXPECT_EQ(m_pFrame->m_nAbout, 1);
    EXPECT_EQ(firstItem(), "乙乙乙");
    GetAppFolders().SetMainConfigName("");
    GetAppConfig().Load();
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

// A match-report user's frame gets the report tab and window 4; the module entry opens there
// and the page window stays active.
TEST_F(MainFramePagesTest, MatchReportStateOpensTheModuleEntryInWindowFour)
{
    const std::string page = MakePageFile("match.ovp", 2);
    // A normal user has no report window.
    m_context.m_nAppMode = 0;
    EXPECT_FALSE(m_pFrame->SetMatchReportState(TRUE));
    EXPECT_FALSE(m_pFrame->HasChildFrame(WORKWND_REPORT));
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), 0);
    m_context.m_nAppMode = 2;
    ASSERT_TRUE(m_pFrame->SetMatchReportState(TRUE));
    ASSERT_TRUE(m_pFrame->HasChildFrame(WORKWND_REPORT));
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), TAB_REPORT);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    ASSERT_TRUE(m_pFrame->OpenModuleEntry(("page://" + page).c_str()));
    CovDoc* pDoc = DocOf(WORKWND_REPORT);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nPaneCount, 2);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    // The report tab switches to the opened window.
    m_pFrame->SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + WORKWND_REPORT, 0);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), WORKWND_REPORT);
    // Switched off while shown: back on page window 0, no report tab.
    EXPECT_TRUE(m_pFrame->SetMatchReportState(FALSE));
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), 0);
    // A later normal login leaves no report tab behind.
    ASSERT_TRUE(m_pFrame->SetMatchReportState(TRUE));
    m_context.m_nAppMode = 0;
    EXPECT_FALSE(m_pFrame->SetMatchReportState(TRUE));
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), 0);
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

// ---------------------------------------------------------------------------------------------
// The page dialogs behind the frame's commands, answered through their controls

void PressIn(HWND hDlg, int nId)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nId));
}

void ChooseIn(HWND hDlg, const char* pszText)
{
    HWND hList = ::GetDlgItem(hDlg, 1201);
    char szClass[64] = "";
    ::GetClassNameA(hList, szClass, sizeof(szClass));
    if (lstrcmpiA(szClass, WC_LISTVIEWA) == 0)
    {
        // the folder list: selecting the item tells the dialog through its notification
        LVFINDINFOA find = {};
        find.flags = LVFI_STRING;
        find.psz = pszText;
        const int nItem = (int)::SendMessageA(hList, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(hList, LVM_SETITEMSTATE, nItem, (LPARAM)&item);
        return;
    }
    const int nIndex = (int)::SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
    if (::GetWindowLongA(hList, GWL_STYLE) & LBS_EXTENDEDSEL)
        ::SendMessageA(hList, LB_SETSEL, TRUE, nIndex);
    else
        ::SendMessageA(hList, LB_SETCURSEL, nIndex, 0);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(1201, LBN_SELCHANGE), (LPARAM)hList);
}

class MainFramePageDialogsTest : public MainFramePagesTest
{
protected:
    void SetUp() override
    {
        MainFramePagesTest::SetUp();
        ::CreateDirectoryA(m_folder.File("root\\User\\Favorite").c_str(), NULL);
    }
    void TearDown() override
    {
        DisarmThreadDialog();
        MainFramePagesTest::TearDown();
    }
    // Sends the command with the dialog of that title answered by the script; whether it came.
    bool CommandAnswered(UINT nID, const char* pszTitle, std::function<void(HWND)> script)
    {
        return RunDialogScript(pszTitle, [this, nID] { Command(nID); }, script);
    }
};

// 6002 opens the page chosen in dialog 202 in the active work window.
TEST_F(MainFramePageDialogsTest, OpenPageRunsTheOpenDialog)
{
    MakePageFile("root\\User\\Page\\兩格.ovp", 2);
    ASSERT_TRUE(CommandAnswered(6002, "開啟舊頁", [](HWND h) {
        ChooseIn(h, "兩格");
        PressIn(h, IDOK);
    }));
    CovDoc* pDoc = DocOf(0);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetPageRecord(), nullptr);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nPaneCount, 2);
}

// 6015: the pages chosen in dialog 213 are written into a package named after the last one.
TEST_F(MainFramePageDialogsTest, ExportWritesThePackageChosenInTheDialog)
{
    MakePageFile("root\\User\\Page\\一.ovp", 1);
    MakePageFile("root\\User\\Page\\二.ovp", 2);
    const std::string out = m_folder.File("out");
    ovSetMessageAnswer(IDYES);
    ASSERT_TRUE(CommandAnswered(6015, "匯出頁面", [&out](HWND h) {
        ChooseIn(h, "一");
        ChooseIn(h, "二");
        ::SetDlgItemTextA(h, 1121, out.c_str());
        PressIn(h, IDOK);
    }));
    EXPECT_TRUE(m_folder.Exists("out\\二.ovo"));
    // imported back into an empty folder: both pages
    ::CreateDirectoryA(m_folder.File("back").c_str(), NULL);
    ASSERT_TRUE(m_pFrame->ImportPagePackage(m_folder.File("out\\二.ovo").c_str(), m_folder.File("back").c_str()));
    EXPECT_TRUE(m_folder.Exists("back\\一.ovp"));
    EXPECT_TRUE(m_folder.Exists("back\\二.ovp"));
}

// 6017: the list chosen in dialog 214 becomes the frame's and plays from its first page.
TEST_F(MainFramePageDialogsTest, AutoPlayPlaysTheListChosenInTheDialog)
{
    const std::string pageA = MakePageFile("a.ovp", 1), pageB = MakePageFile("b.ovp", 2);
    CAutoPlayCollection lists;
    CAutoPlayList* pOther = new CAutoPlayList("其他", CAutoPlayList::NewID());
    pOther->AddItem(CAutoPlayItem("a", pageA.c_str(), 5));
    CAutoPlayList* pChosen = new CAutoPlayList("輪播", CAutoPlayList::NewID());
    pChosen->AddItem(CAutoPlayItem("b", pageB.c_str(), 5));
    pChosen->AddItem(CAutoPlayItem("a", pageA.c_str(), 5));
    ASSERT_TRUE(lists.Add(pOther));
    ASSERT_TRUE(lists.Add(pChosen));
    m_pFrame->m_pLists = &lists;
    // cancelled: nothing plays
    ASSERT_TRUE(CommandAnswered(6017, "自動播放", [](HWND) {}));
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());
    ASSERT_TRUE(CommandAnswered(6017, "自動播放", [](HWND h) {
        // the names are a list view: the second is chosen
        ListView_SetItemState(::GetDlgItem(h, 1201), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PressIn(h, IDOK);
    }));
    EXPECT_TRUE(m_pFrame->IsAutoPlaying());
    EXPECT_EQ(lists.GetPlayIndex(m_pFrame->GetFrameIndex()), 1);
    m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
    CovDoc* pDoc = DocOf(0);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetPageRecord(), nullptr);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nPaneCount, 2);
    m_pFrame->StopPendingTimer();
    m_pFrame->m_pLists = nullptr;
}

// Three pages of one second each open in order and then the first again; minimising the frame
// ends the cycle; a list without pages opens nothing.
TEST_F(MainFramePageDialogsTest, AutoPlayCyclesThroughTheListAndEndsWhenMinimised)
{
    const std::string pages[] = {MakePageFile("c1.ovp", 1), MakePageFile("c2.ovp", 2), MakePageFile("c3.ovp", 3)};
    CAutoPlayCollection lists;
    CAutoPlayList* pList = new CAutoPlayList("三頁", CAutoPlayList::NewID());
    for (int i = 0; i < 3; i++)
        pList->AddItem(CAutoPlayItem("p", pages[i].c_str(), 1));
    ASSERT_TRUE(lists.Add(pList));
    ASSERT_TRUE(lists.Add(new CAutoPlayList("空", CAutoPlayList::NewID())));
    m_pFrame->m_pLists = &lists;
    ASSERT_TRUE(CommandAnswered(6017, "自動播放", [](HWND h) { PressIn(h, IDOK); }));
    ASSERT_TRUE(m_pFrame->IsAutoPlaying());
    std::vector<int> shown;
    for (int tick = 0; tick < 8; tick += 2)   // a page every second: every other tick
    {
        m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
        CovDoc* pDoc = DocOf(0);
        shown.push_back(pDoc != NULL && pDoc->GetPageRecord() != NULL ? pDoc->GetPageRecord()->m_nPaneCount : -1);
        m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1}));
    m_pFrame->ShowWindow(SW_SHOWMINIMIZED);
    m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());
    m_pFrame->ShowWindow(SW_RESTORE);

    // The empty list plays nothing (no page, no error box).
    const int nMessages = ovGetMessageCount();
    CovDoc* pShown = DocOf(0);
    ASSERT_TRUE(CommandAnswered(6017, "自動播放", [](HWND h) {
        ListView_SetItemState(::GetDlgItem(h, 1201), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PressIn(h, IDOK);
    }));
    EXPECT_EQ(lists.GetPlayIndex(m_pFrame->GetFrameIndex()), 1);
    for (int tick = 0; tick < 4; tick++)
        m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
    EXPECT_EQ(DocOf(0), pShown);
    ASSERT_NE(pShown, nullptr);
    EXPECT_EQ(pShown->GetPageRecord()->m_nPaneCount, 1);
    EXPECT_EQ(ovGetMessageCount(), nMessages);
    m_pFrame->StopPendingTimer();
    m_pFrame->m_pLists = nullptr;
}

// 6430 writes the active page's address as a link file named in dialog 205; 6431 shows 211.
TEST_F(MainFramePageDialogsTest, FavouritesCommandsRunTheirDialogs)
{
    const std::string page = MakePageFile("fav.ovp", 1);
    ASSERT_NE(m_pFrame->OpenPath(page.c_str(), 0), nullptr);
    const CString strAddress = DocOf(0)->GetLink().GetText();
    ASSERT_FALSE(strAddress.IsEmpty());
    ASSERT_TRUE(CommandAnswered(6430, "加入我的最愛", [](HWND h) {
        ::SetDlgItemTextA(h, 1121, "我的頁");
        PressIn(h, IDOK);
    }));
    EXPECT_EQ(m_folder.Read("root\\User\\Favorite\\我的頁.ovl"), std::string(CPagePackage::FormatLinkFile(strAddress)));
    EXPECT_FALSE(m_folder.Exists("root\\User\\Favorite\\我的頁.ovl.tmp"));
    std::vector<std::string> shown;
    ASSERT_TRUE(CommandAnswered(6431, "組織我的最愛", [&shown](HWND h) {
        char buf[MAX_PATH] = "";
        ListView_GetItemText(::GetDlgItem(h, 1201), 0, 0, buf, MAX_PATH);
        shown.push_back(buf);
        PressIn(h, IDOK);
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"我的頁"}));
}

// 6430 on a new page never saved: 43510 asks first; No and Cancel add nothing, Yes saves the page
// through dialog 203 and the saved page becomes the favourite.
TEST_F(MainFramePageDialogsTest, ANeverSavedPageIsSavedBeforeItBecomesAFavourite)
{
    CString strAsk;
    strAsk.LoadString(43510);
    ASSERT_FALSE(strAsk.IsEmpty());
    ASSERT_NE(m_pFrame->NewPageFromTemplate("Blank", FALSE), nullptr);
    ASSERT_TRUE(DocOf(0)->IsUnsavedPage());
    for (int nAnswer : {IDNO, IDCANCEL})
    {
        SCOPED_TRACE(nAnswer);
        ovSetMessageAnswer(nAnswer);
        ovClearMessageLog();
        EXPECT_FALSE(CommandAnswered(6430, "另存新頁", [](HWND) {}));
        EXPECT_EQ(RecordedBoxes(), std::vector<std::string>{(LPCTSTR)strAsk});
        EXPECT_TRUE(DocOf(0)->IsUnsavedPage());
    }
    // Yes, then the save cancelled: no favourite.
    ovSetMessageAnswer(IDYES);
    bool bFavouriteAsked = false;
    auto answerFavourite = [&bFavouriteAsked] {
        AnswerThreadDialog("加入我的最愛", [&bFavouriteAsked](HWND h) {
            bFavouriteAsked = true;
            ::SetDlgItemTextA(h, 1121, "存後");
            PressIn(h, IDOK);
        });
    };
    ASSERT_TRUE(CommandAnswered(6430, "另存新頁", [](HWND h) { PressIn(h, IDCANCEL); }));
    EXPECT_TRUE(DocOf(0)->IsUnsavedPage());
    EXPECT_FALSE(bFavouriteAsked);
    // Yes and a save: dialog 205 links the saved page.
    ASSERT_TRUE(CommandAnswered(6430, "另存新頁", [&answerFavourite](HWND h) {
        ::SetDlgItemTextA(h, 1121, "新存");
        answerFavourite();
        PressIn(h, IDOK);
    }));
    EXPECT_TRUE(bFavouriteAsked);
    EXPECT_FALSE(DocOf(0)->IsUnsavedPage());
    EXPECT_TRUE(m_folder.Exists("root\\User\\Page\\新存.ovp"));
    EXPECT_EQ(m_folder.Read("root\\User\\Favorite\\存後.ovl"),
              std::string(CPagePackage::FormatLinkFile(DocOf(0)->GetLink().GetText())));
}

// 6254: dialog 460 edits a copy; OK stores it in the frame and its registry store.
TEST_F(MainFramePageDialogsTest, NewsBarSettingsAreEditedAndStored)
{
    m_pFrame->GetNewsBarSettings().SetRows(4);
    ASSERT_TRUE(CommandAnswered(6254, "設定新聞列", [](HWND h) { PressIn(h, IDCANCEL); }));
    EXPECT_EQ(m_pFrame->GetNewsBarSettings().GetRows(), 4);
    ASSERT_TRUE(CommandAnswered(6254, "設定新聞列", [](HWND h) {
        ::SendMessageA(::GetDlgItem(h, 1241), CB_SETCURSEL, 6, 0);
        PressIn(h, IDOK);
    }));
    EXPECT_EQ(m_pFrame->GetNewsBarSettings().GetRows(), 7);
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(m_pFrame->GetFrameIndex()));
    CNewsBarModeData read;
    ASSERT_TRUE(read.LoadFromRegistry(&store));
    EXPECT_EQ(read.GetRows(), 7);
}

// 6419: the symbol-name colours through dialog 403; the restore's colours are stored.
TEST_F(MainFramePageDialogsTest, SymbolColoursAreEditedInTheirDialog)
{
    const CString strOld = GetSysParam().GetSymbolColor();
    ASSERT_TRUE(CommandAnswered(6419, "商品名稱顏色設定", [](HWND h) {
        PressIn(h, 1101);
        PressIn(h, IDOK);
    }));
    EXPECT_STREQ(GetSysParam().GetSymbolColor(), "6,16777215,0,6288639,16777215,0,6288639");
    GetSysParam().SetSymbolColor(strOld);
}

// A recent entry that is a link file to a report module (8 to 13) is a report page.
TEST_F(MainFramePagesTest, RecentLinkFilesOfReportModulesAreReportPages)
{
    const struct
    {
        const char* pszAddress;
        bool bReport;
    } cases[] = {{"module://9", true}, {"module://13", true}, {"module://8?x", true},
                 {"module://7", false}, {"module://14", false}, {"module://9a", false}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_folder.Write("report.ovl", (LPCTSTR)CPagePackage::FormatLinkFile(c.pszAddress)));
        CString strLink;
        EXPECT_EQ(m_pFrame->IsReportPageFile(m_folder.File("report.ovl").c_str(), strLink) != FALSE, c.bReport)
            << c.pszAddress;
        if (c.bReport)
        {
            EXPECT_STREQ(strLink, c.pszAddress);
        }
    }
    CString strLink;
    EXPECT_FALSE(m_pFrame->IsReportPageFile("module://9", strLink));   // an address, no file
    EXPECT_FALSE(m_pFrame->IsReportPageFile(m_folder.File("missing.ovl").c_str(), strLink));
    // The command takes the entry off the recent list.
    ASSERT_TRUE(m_folder.Write("report.ovl", (LPCTSTR)CPagePackage::FormatLinkFile("module://9")));
    m_pFrame->GetRecentPages().Add(m_folder.File("report.ovl").c_str());
    ASSERT_EQ(m_pFrame->GetRecentPages().GetAt(0), CString(m_folder.File("report.ovl").c_str()));
    const int nBefore = m_pFrame->GetRecentPages().GetCount();
    Command(ID_RECENT_FILE_FIRST);
    EXPECT_EQ(m_pFrame->GetRecentPages().GetCount(), nBefore - 1);
}

// The busy animation is the menu bar's item 5071: a 24 x 24 child 5072 playing GIF 1000;
// switching work windows stops it.
TEST_F(MainFramePagesTest, BusyAnimationIsTheMenuBarsItem)
{
    XTP_COMMANDBARS_CREATECONTROL create = {};
    create.nID = 5071;
    ASSERT_TRUE(m_pFrame->SupplyBusyAnimation(&create));
    CXTPControlCustom* pControl = dynamic_cast<CXTPControlCustom*>(create.pControl);
    ASSERT_NE(pControl, nullptr);
    CGifAnimation* pAnimation = m_pFrame->GetBusyAnimation();
    ASSERT_NE(pAnimation, nullptr);
    EXPECT_EQ(pControl->GetControl(), pAnimation->GetSafeHwnd());
    EXPECT_EQ(pAnimation->GetDlgCtrlID(), 5072);
    CRect rc;
    pAnimation->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 24);
    EXPECT_EQ(rc.Height(), 24);
    EXPECT_GT(pAnimation->GetFrameCount(), 1);
    // made once
    XTP_COMMANDBARS_CREATECONTROL again = {};
    again.nID = 5071;
    ASSERT_TRUE(m_pFrame->SupplyBusyAnimation(&again));
    EXPECT_EQ(dynamic_cast<CXTPControlCustom*>(again.pControl)->GetControl(), pAnimation->GetSafeHwnd());
    delete create.pControl;
    delete again.pControl;

    m_pFrame->PlayBusyAnimation(TRUE);
    EXPECT_TRUE(pAnimation->IsPlaying());
    m_pFrame->PlayBusyAnimation(FALSE);
    EXPECT_FALSE(pAnimation->IsPlaying());
    m_pFrame->PlayBusyAnimation(TRUE);
    Command(ID_SWITCH_TAB_FIRST + 1);
    EXPECT_FALSE(pAnimation->IsPlaying());
    EXPECT_FALSE(m_pFrame->IsBusyAnimationPlaying());
}

// The entry box of the first visible toolbar; without one the command window floats at the
// frame's top right and gives its box; the full-screen bar's in mode 1; none while minimised.
TEST_F(MainFramePagesTest, SymbolEntryBoxOfTheFramesBars)
{
    CWnd* pExpected = NULL;
    for (int i = 0; i < 7 && pExpected == NULL; i++)
    {
        COVToolBar* pBar = dynamic_cast<COVToolBar*>(m_pFrame->GetToolBar(i));
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->IsWindowVisible() && pBar->GetSymbolEntryEdit() != NULL &&
            pBar->GetSymbolEntryEdit()->IsWindowVisible())
            pExpected = pBar->GetSymbolEntryEdit();
    }
    CWnd* pBox = m_pFrame->FindSymbolEntryBox();
    if (pExpected != NULL)
    {
        EXPECT_EQ(pBox, pExpected);
    }
    else
    {
        COVToolBar* pCommand = dynamic_cast<COVToolBar*>(m_pFrame->GetToolBar(6));
        ASSERT_NE(pCommand, nullptr);
        EXPECT_EQ(pBox, pCommand->GetSymbolEntryEdit());
        EXPECT_EQ(pCommand->GetPosition(), xtpBarFloating);
        EXPECT_TRUE(pCommand->IsWindowVisible());
        CRect rcCommand, rcFrame, rcClient;
        pCommand->GetWindowRect(&rcCommand);
        m_pFrame->GetWindowRect(&rcFrame);
        m_pFrame->GetClientRect(&rcClient);
        m_pFrame->ClientToScreen(&rcClient);
        const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
        EXPECT_TRUE(rcCommand.right == rcFrame.right - cxFrame || rcCommand.right == rcClient.right - cxFrame)
            << rcCommand.right << " " << rcFrame.right << " " << rcClient.right;
    }
    Command(6207);   // F11: full screen with its toolbar
    if (m_pFrame->IsFullScreen())
    {
        COVToolBar* pFullBar = dynamic_cast<COVToolBar*>(m_pFrame->GetToolBar(7));
        CWnd* pFullBox = m_pFrame->FindSymbolEntryBox();
        if (pFullBar != NULL && pFullBar->IsWindowVisible() && pFullBar->GetSymbolEntryEdit() != NULL &&
            pFullBar->GetSymbolEntryEdit()->IsWindowVisible())
        {
            EXPECT_EQ(pFullBox, pFullBar->GetSymbolEntryEdit());
        }
        Command(6207);
    }
    m_pFrame->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(m_pFrame->FindSymbolEntryBox(), nullptr);
    m_pFrame->ShowWindow(SW_RESTORE);
}

// Full screen and the report window change the page's size: the split window forgets the
// cell layouts it kept for undo.
TEST_F(MainFramePagesTest, ScreenModesDiscardTheSavedCellLayouts)
{
    const std::string page = MakePageFile("cells.ovp", 2);
    ASSERT_NE(m_pFrame->OpenPath(page.c_str(), 0), nullptr);
    CovView* pPageView = dynamic_cast<CovView*>(m_pFrame->GetActivePageView());
    ASSERT_NE(pPageView, nullptr);
    CPageViewWnd* pView = dynamic_cast<CPageViewWnd*>(pPageView->GetChildWnd());
    ASSERT_NE(pView, nullptr);
    pView->GetSplitWnd().PushUndoSnapshot();
    ASSERT_GT(pView->GetSplitWnd().GetUndoCount(), 0);
    m_pFrame->SetScreenMode(1);
    EXPECT_EQ(pView->GetSplitWnd().GetUndoCount(), 0);
    pView->GetSplitWnd().PushUndoSnapshot();
    m_pFrame->SetScreenMode(0);
    EXPECT_EQ(pView->GetSplitWnd().GetUndoCount(), 0);
}

// The trade information cache's link text first, else the trade menu's Param of the number.
TEST_F(MainFramePagesTest, ViewSettingTextFromTheCacheOrTheTradeMenu)
{
    CStringArray fields;
    for (const char* text : {"", "", "https://a/%s"})
        fields.Add(text);
    GetTradeInfoCache().SetViewSetting(31, fields);
    m_pFrame->GetDockingLayout()->SetHandlerParam(31, "menu31");
    m_pFrame->GetDockingLayout()->SetHandlerParam(32, "menu32");
    CString strText;
    EXPECT_TRUE(m_pFrame->GetViewSettingText(31, strText));
    EXPECT_STREQ(strText, "https://a/%s");
    EXPECT_TRUE(m_pFrame->GetViewSettingText(32, strText));
    EXPECT_STREQ(strText, "menu32");
    EXPECT_FALSE(m_pFrame->GetViewSettingText(33, strText));
    EXPECT_STREQ(strText, "");
    GetTradeInfoCache().RemoveAllViewSettings();
}

} // namespace
