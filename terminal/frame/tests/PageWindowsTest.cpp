// Page windows through the main frame and its page template: opening addresses into child
// frames, saving, closing, the history, titles, the views and typing into them.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <ovRcFile.h>

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "ChildFrame.h"
#include "ChildViewWnd.h"
#include "FrameDocTemplate.h"
#include "LayoutFile.h"
#include "MainFrame.h"
#include "ShownEntryBox.h"
#include "ModuleViews.h"
#include "PlxReplyRouter.h"
#include "ReportViews.h"
#include <PLXProxyApi.h>
#include "NullViewWnd.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "SysParam.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "UrlMacros.h"
#include "ovDoc.h"
#include "ovView.h"
#include "resource.h"

namespace {

// The frame answers the save-page question itself: the path and the "SystemPage" box a
// person would give.
class CAnsweringFrame : public CMainFrame
{
public:
    CAnsweringFrame() : CMainFrame(1, NULL) {}
    BOOL AskSavePagePath(CString& strPath, BOOL& bSystemPage) override
    {
        m_nAsked++;
        if (m_bUseDialog)
            return CMainFrame::AskSavePagePath(strPath, bSystemPage);
        if (m_strAnswer.IsEmpty())
            return FALSE;
        strPath = m_strAnswer;
        bSystemPage = m_bSystem;
        return TRUE;
    }
    // The locations of the pages handed to the recent-page list.
    BOOL AddRecentPage(CovDoc* pDoc) override
    {
        m_recentAdded.push_back(pDoc->GetLocation());
        return CMainFrame::AddRecentPage(pDoc);
    }
    CString m_strAnswer;
    BOOL m_bSystem = FALSE;
    int m_nAsked = 0;
    BOOL m_bUseDialog = FALSE;
    std::vector<CString> m_recentAdded;
};

// Answers the next dialog the thread shows, from inside its modal loop.
class CDialogScript
{
public:
    static void Arm(std::function<void(HWND)> fn)
    {
        s_fn = std::move(fn);
        s_nTimer = ::SetTimer(NULL, 0, 30, Tick);
    }
    static bool Done() { return !s_fn; }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        char szClass[16];
        if (::IsWindowVisible(hWnd) && ::GetClassNameA(hWnd, szClass, sizeof(szClass)) &&
            lstrcmpA(szClass, "#32770") == 0)
        {
            *(HWND*)lParam = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND hDlg = NULL;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, (LPARAM)&hDlg);
        if (hDlg == NULL || !s_fn)
            return;
        ::KillTimer(NULL, s_nTimer);
        std::function<void(HWND)> fn = std::move(s_fn);
        s_fn = nullptr;
        fn(hDlg);
    }
    static std::function<void(HWND)> s_fn;
    static UINT_PTR s_nTimer;
};
std::function<void(HWND)> CDialogScript::s_fn;
UINT_PTR CDialogScript::s_nTimer = 0;

void PressOK(HWND hDlg)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

// Messages waiting on this thread, through the windows' PreTranslateMessage as the program's
// message loop does.
void PumpTranslated(HWND hTop)
{
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        if (CWnd::WalkPreTranslateTree(hTop, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class PageWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDNO);
        ovClearMessageLog();
        ovResetErrCode();
        CovDoc::ResetUntitledCounter();
        GetSysParam().m_bAutoSavePage = FALSE;
        // The user's folders (recent pages) under this test's folder.
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        ::CreateDirectoryA(m_folder.File("root").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("root\\User").c_str(), NULL);
        ::CreateDirectoryA(m_folder.File("root\\User\\Recent").c_str(), NULL);
        m_pFrame = new CAnsweringFrame;   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_pFrame->ShowWindow(SW_SHOW);
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(IDNO);
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetAppContext(m_pOldContext);
        GetSysParam().m_bAutoSavePage = FALSE;
        GetAppFolders().SetRootPath(m_strOldRoot);
        // A test that reads the shipped configuration leaves the program's own name behind: later
        // tests would find its page addresses and open real pages.
        GetAppFolders().SetMainConfigName("");
    }

    CovDoc* Open(LPCTSTR pszAddress, int nChild = 0)
    {
        return m_pFrame->OpenInChild(pszAddress, nChild, 0);
    }
    // One cell over the whole 1000 x 1000 page.
    static void MakeOneCellPage(CPageRecord& page)
    {
        std::unique_ptr<CArea> pArea(CreatePageArea());
        SetSingleCell(*pArea, 1000, 1000);
        page.InitFromArea(*pArea);
    }
    // A saved page file of one cell (locked when asked).
    std::string MakePageFile(const char* pszName, BOOL bLocked = FALSE)
    {
        CPageRecord page;
        MakeOneCellPage(page);
        page.m_nLocked = bLocked ? 1 : 0;
        std::string path = m_folder.File(pszName);
        EXPECT_TRUE(page.SaveFile(path.c_str()));
        return path;
    }
    static CovView* ViewOf(CovDoc* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos != NULL ? dynamic_cast<CovView*>(pDoc->GetNextView(pos)) : NULL;
    }
    static CString TitleOf(CovDoc* pDoc)
    {
        CString str;
        pDoc->GetFrame()->GetWindowText(str);
        return str;
    }
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    // Re-points the document at an address and remakes its view, as an open does.
    static void ShowAddress(CovDoc* pDoc, LPCTSTR pszAddress)
    {
        CPageLink link;
        ASSERT_TRUE(link.Parse(pszAddress));
        pDoc->SetPageLink(link);
        pDoc->GetFrame()->InitialUpdateFrame(pDoc, TRUE);
    }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    CString m_strOldRoot;
    CAnsweringFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
    CTestFolder m_folder{"ovkpagewnd"};
};

TEST_F(PageWindowsTest, NewPageIsAnUntitledCellAndClosesWithoutAQuestion)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->IsUnsavedPage());
    CPageRecord* pPage = pDoc->GetPageRecord();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->m_nPaneCount, 1);
    // The document made it 1000 x 1000; the page view, once laid out, writes its client size back.
    CRect rcCells;
    ::GetClientRect(ViewOf(pDoc)->GetChildWnd()->GetSafeHwnd(), &rcCells);
    EXPECT_EQ(pPage->m_cx, rcCells.Width());
    EXPECT_EQ(pPage->m_cy, rcCells.Height());
    ASSERT_NE(pPage->m_pPanes[0], nullptr);
    // The one cell fills the page inside its one-pixel border.
    EXPECT_EQ(pPage->m_pPanes[0]->m_rect, CRect(1, 1, pPage->m_cx - 1, pPage->m_cy - 1));
    EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), "未命名1");

    CChildFrame* pChild = m_pFrame->FindChildFrame(0);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 1);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pChild);
    EXPECT_TRUE(bMaximized);
    // Maximised: the page window fills the MDI client.
    CRect rcClient, rcChild;
    ::GetClientRect(m_pFrame->m_hWndMDIClient, &rcClient);
    ::ClientToScreen(m_pFrame->m_hWndMDIClient, (POINT*)&rcClient.left);
    ::ClientToScreen(m_pFrame->m_hWndMDIClient, (POINT*)&rcClient.right);
    pChild->GetClientRect(&rcChild);
    pChild->ClientToScreen(&rcChild);
    EXPECT_EQ(rcChild, rcClient);
    EXPECT_STREQ((LPCTSTR)TitleOf(pDoc), "未命名1");
    ASSERT_NE(ViewOf(pDoc), nullptr);
    EXPECT_TRUE(dynamic_cast<CPageViewWnd*>(ViewOf(pDoc)->GetChildWnd()) != NULL);

    HWND hChild = pChild->GetSafeHwnd();
    ::SendMessageA(hChild, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(ovGetMessageCount(), 0);
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 0);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), -1);
}

// Failed opens record their error and leave the frame's page as it was.
// New pages of the template (no address) are numbered one after the other.
TEST_F(PageWindowsTest, NewPagesOfTheTemplateGetConsecutiveNumbers)
{
    CovDoc* pFirst = Open(NULL, 0);
    CovDoc* pSecond = Open(NULL, 1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ((LPCTSTR)pFirst->CDocument::GetTitle(), "未命名1");
    EXPECT_STREQ((LPCTSTR)pSecond->CDocument::GetTitle(), "未命名2");
    // Reused for a new page, the frame's document takes the next name.
    ASSERT_EQ(Open(NULL, 0), pFirst);
    EXPECT_STREQ((LPCTSTR)pFirst->CDocument::GetTitle(), "未命名3");
    EXPECT_EQ(pFirst->GetHistory().GetCount(), 2);
}

// A copy of a page opens in the active frame as a new unsaved page; no frame, no copy.
TEST_F(PageWindowsTest, ACopyOfAPageOpensAsANewPageInTheActiveFrame)
{
    CPageRecord page;
    MakeOneCellPage(page);
    page.m_nLocked = 1;
    EXPECT_EQ(m_pFrame->GetPageTemplate()->OpenCopyInActiveChild(page), nullptr);
    const std::string strPath = MakePageFile("original.ovp");
    CovDoc* pDoc = Open(CString("page://") + strPath.c_str());
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(m_pFrame->GetPageTemplate()->OpenCopyInActiveChild(page), pDoc);
    EXPECT_TRUE(pDoc->IsUnsavedPage());
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
    EXPECT_NE(pDoc->GetPageRecord(), &page);
    EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), "未命名1");
    EXPECT_EQ(pDoc->GetHistory().GetCount(), 2);
    EXPECT_TRUE(dynamic_cast<CPageViewWnd*>(ViewOf(pDoc)->GetChildWnd()) != NULL);
    // The original page is one step back.
    Command(ID_PAGE_BACK);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strPath.c_str());
}

TEST_F(PageWindowsTest, FailedOpensRecordTheirErrorAndKeepThePage)
{
    const std::string strPage = MakePageFile("a.ovp");
    m_folder.Write("bad.ovp", "this is not XML");
    CString strOld = "page://" + CString(strPage.c_str());
    CovDoc* pDoc = Open(strOld);
    ASSERT_NE(pDoc, nullptr);
    CString strBad = "page://" + CString(m_folder.File("bad.ovp").c_str());
    struct Case
    {
        CString address;
        UINT code;
    } cases[] = {
        {"module://1", 35057},
        {"module://x", 35057},
        {"module://12", 35081},   // logged out
        {"http://x", 35060},      // logged out
        {"ftp://x", 35051},
        {strBad, 35052},
        {"page://[OVK.RCFILE]\\nosuchpage", 35059},
        {"page://[OVK.RCFILE]\\..\\secret", 35059},
    };
    for (const Case& c : cases)
    {
        ovResetErrCode();
        EXPECT_EQ(Open(c.address), nullptr) << c.address;
        EXPECT_EQ(ovGetErrCode(), c.code) << c.address;
        EXPECT_TRUE(pDoc->GetPageLink().EqualsText(strOld)) << c.address;
        ASSERT_NE(pDoc->GetPageRecord(), nullptr);
        EXPECT_TRUE(dynamic_cast<CPageViewWnd*>(ViewOf(pDoc)->GetChildWnd()) != NULL);
    }
    // The frame's child-page open reports the failure without a message.
    ovClearMessageLog();
    EXPECT_FALSE(m_pFrame->OpenChildPage(0, "ftp://x", TRUE));
    EXPECT_EQ(ovGetMessageCount(), 0);
    EXPECT_TRUE(m_pFrame->OpenChildPage(2, "module://0", FALSE));
    EXPECT_NE(m_pFrame->FindChildFrame(2), nullptr);
    // Through the frame's open the failure is shown with the address.
    ovClearMessageLog();
    EXPECT_FALSE(m_pFrame->OpenUrl("ftp://x", 0));
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_GE(rec.strText.Find("ftp://x"), 0);
    EXPECT_GE(rec.strText.Find("連結格式不正確"), 0);
}

TEST_F(PageWindowsTest, ModuleZeroOpensTheEmptyViewAndLeavesTheHistory)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetHistory().GetCount(), 1);
    ASSERT_EQ(Open("module://0"), pDoc);
    EXPECT_EQ(pDoc->GetModuleNumber(), 0);
    EXPECT_EQ(pDoc->GetHistory().GetCount(), 1);
    EXPECT_TRUE(dynamic_cast<CNullViewWnd*>(ViewOf(pDoc)->GetChildWnd()) != NULL);
    EXPECT_EQ(pDoc->GetPageRecord(), nullptr);
    // Web and module documents keep no layout.
    EXPECT_FALSE(pDoc->SaveLayoutFile(m_folder.File("m.ovs").c_str()));
    EXPECT_FALSE(m_folder.Exists("m.ovs"));
}

TEST_F(PageWindowsTest, ALinkFileResolvesToItsAddress)
{
    const std::string strPage = MakePageFile("linked.ovp");
    CovDoc* pDoc = Open(CString("page://") + strPage.c_str());
    ASSERT_NE(pDoc, nullptr);
    const std::string strLink = m_folder.File("linked.ovl");
    ASSERT_TRUE(pDoc->SaveToFile(strLink.c_str()));
    EXPECT_EQ(m_folder.Read("linked.ovl").rfind("<?xml version='1.0' encoding='big5'?>\n<Link", 0), 0u);
    CString strAddress;
    ASSERT_TRUE(ResolveDocumentAddressWith(CUrlMacroValues(), strLink.c_str(), strAddress));
    EXPECT_TRUE(pDoc->GetPageLink().EqualsText(strAddress)) << (LPCTSTR)strAddress;
    // An unsaved page keeps no link.
    CovDoc* pNew = Open("page://", 1);
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(pNew->SaveToFile(m_folder.File("new.ovl").c_str()));
}

// Save as (6004) with the "SystemPage" box ticked writes the page file and marks the page a
// locked system page.
TEST_F(PageWindowsTest, SaveAsWritesThePageFileAsASystemPage)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    const std::string strPath = m_folder.File("saved.ovp");
    m_pFrame->m_strAnswer = strPath.c_str();
    m_pFrame->m_bSystem = TRUE;
    Command(ID_PAGE_SAVE_AS);
    EXPECT_EQ(m_pFrame->m_nAsked, 1);
    const std::string text = m_folder.Read("saved.ovp");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "<?xml version='1.0' encoding='big5'?>\n");
    EXPECT_EQ(text.compare(text.find('\n') + 1, 5, "<Page"), 0);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 1);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strPath.c_str());
    EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), "saved");
    CPageRecord reread;
    ASSERT_TRUE(reread.LoadFile(strPath.c_str(), FALSE));
    EXPECT_EQ(reread.m_nSystem, 1);
    EXPECT_EQ(reread.m_nLocked, 1);
}

// The same through the save-page dialog 203 as a person answers it: the page goes to the custom
// pages folder; with "EditSystemPage" the box makes it a system page.
TEST_F(PageWindowsTest, SaveAsAsksWithDialog203)
{
    const std::string strPath = MakePageFile("first.ovp");
    CovDoc* pDoc = Open(CString("page://") + strPath.c_str());
    ASSERT_NE(pDoc, nullptr);
    m_pFrame->m_bUseDialog = TRUE;
    m_context.m_bEditSystemPage = TRUE;
    ::CreateDirectoryA(m_folder.File("root\\User\\Page").c_str(), NULL);
    CString strCaption;
    CDialogScript::Arm([&](HWND hDlg) {
        char sz[64] = "";
        ::GetWindowTextA(hDlg, sz, sizeof(sz));
        strCaption = sz;
        ::SetDlgItemTextA(hDlg, CSavePageAsDlg::IDC_NAME, "second");
        ::CheckDlgButton(hDlg, CSavePageAsDlg::IDC_SYSTEM_PAGE, BST_CHECKED);
        PressOK(hDlg);
    });
    Command(ID_PAGE_SAVE_AS);
    EXPECT_TRUE(CDialogScript::Done());
    EXPECT_STREQ((LPCTSTR)strCaption, "另存新頁");
    ASSERT_TRUE(m_folder.Exists("root\\User\\Page\\second.ovp"));
    EXPECT_EQ(m_folder.Read("root\\User\\Page\\second.ovp").rfind("<?xml version='1.0' encoding='big5'?>\n<Page", 0), 0u);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), m_folder.File("root\\User\\Page\\second.ovp").c_str());
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 1);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
    // The saved page went to the frame's recent pages.
    ASSERT_GE(m_pFrame->GetRecentPages().GetCount(), 1);
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetRecentPages().GetAt(0), m_folder.File("root\\User\\Recent\\second.ovl").c_str());

    // Cancelled: nothing written, nothing changed.
    CDialogScript::Arm([](HWND hDlg) {
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    pDoc->GetPageRecord()->m_nSystem = 0;
    Command(ID_PAGE_SAVE_AS);
    EXPECT_TRUE(CDialogScript::Done());
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 0);
}

// 6005 saves the page's cells as a layout file through dialog 204; it loads back as the same
// geometry. A layout that cannot be written shows 35045.
TEST_F(PageWindowsTest, SaveLayoutWritesTheCellsThroughDialog204)
{
    const std::string strPath = MakePageFile("styled.ovp");
    CovDoc* pDoc = Open(CString("page://") + strPath.c_str());
    ASSERT_NE(pDoc, nullptr);
    auto answer = [](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, CSaveStyleDlg::IDC_NAME, "layout");
        PressOK(hDlg);
    };
    // The user's layout folder is not there yet: the failure is shown with the path.
    ovClearMessageLog();
    CDialogScript::Arm(answer);
    Command(ID_PAGE_SAVE_LAYOUT);
    EXPECT_TRUE(CDialogScript::Done());
    const CString strLayout = GetAppFolders().GetUserLayoutDir() + "\\layout.ovs";
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(rec.strText.Find("儲存式樣檔案失敗"), 0);
    EXPECT_GE(rec.strText.Find(strLayout), 0);
    // With the folder the layout is written.
    ::CreateDirectoryA(GetAppFolders().GetUserLayoutDir(), NULL);
    ovClearMessageLog();
    CDialogScript::Arm(answer);
    Command(ID_PAGE_SAVE_LAYOUT);
    EXPECT_TRUE(CDialogScript::Done());
    EXPECT_EQ(ovGetMessageCount(), 0);
    std::unique_ptr<CArea> pSaved(CreatePageArea());
    EXPECT_TRUE(LoadLayoutFile(strLayout, *pSaved));
    // Straight through the document as well, into a known folder.
    const std::string strFile = m_folder.File("cells.ovs");
    ASSERT_TRUE(pDoc->SaveLayoutFile(strFile.c_str()));
    std::unique_ptr<CArea> pArea(CreatePageArea());
    ASSERT_TRUE(LoadLayoutFile(strFile.c_str(), *pArea));
    std::unique_ptr<CArea> pPageArea(CreatePageArea());
    CopyPageGeometry(*pPageArea, *pDoc->GetPageRecord());
    EXPECT_EQ(pArea->m_cx, pPageArea->m_cx);
    EXPECT_EQ(pArea->m_nCount, pPageArea->m_nCount);
    EXPECT_TRUE(::EqualRect(&pArea->m_rcCell[0], &pPageArea->m_rcCell[0]));

}

// A save that cannot replace the file (held open without sharing) shows 35043, gives the page
// its old System flag back, keeps the Lock and leaves the old file as it was.
TEST_F(PageWindowsTest, AFailedSaveKeepsTheOldFile)
{
    const std::string strPath = MakePageFile("held.ovp");
    const std::string before = m_folder.Read("held.ovp");
    CovDoc* pDoc = Open(CString("page://") + strPath.c_str());
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetPageRecord()->m_nActive = 0;
    pDoc->SetModifiedLevel(2, TRUE, FALSE);
    HANDLE hHeld = ::CreateFileA(strPath.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    m_pFrame->m_strAnswer = strPath.c_str();
    m_pFrame->m_bSystem = TRUE;
    ovClearMessageLog();
    Command(ID_PAGE_SAVE_AS);
    ::CloseHandle(hHeld);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(rec.strText.Find("儲存頁面檔案失敗"), 0);
    EXPECT_GE(rec.strText.Find(strPath.c_str()), 0);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 0);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
    EXPECT_EQ(pDoc->GetModifiedLevel(), 2);
    EXPECT_EQ(m_folder.Read("held.ovp"), before);
}

// 6003 on a changed system page, with pages served from the store and AutoSavePage set,
// writes the store entry and leaves "<store name>.ovp" in the temporary folder.
TEST_F(PageWindowsTest, SaveOnASystemPageWritesTheStoreEntry)
{
    CPageRecord page;
    MakeOneCellPage(page);
    page.m_nSystem = 1;
    ASSERT_TRUE(page.SaveFile(m_folder.File("syspage.xml").c_str()));
    ovRcClearFolders();
    ASSERT_TRUE(ovRcAddFolder(m_folder.Path().c_str()));
    ovRcSetLoadFromRC(TRUE);
    GetSysParam().m_bAutoSavePage = TRUE;
    const CString strTemp = CAppFolders::GetTempFolder() + "syspage.ovp";
    ::DeleteFileA(strTemp);

    CovDoc* pDoc = Open("page://[OVK.RCFILE]\\syspage");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nSystem, 1);
    pDoc->GetPageRecord()->m_nLocked = 1;
    pDoc->SetModifiedLevel(2, TRUE, FALSE);
    EXPECT_EQ(pDoc->GetModifiedLevel(), 2);
    // The menu entry is disabled on a system page: a menu or key command does nothing.
    Command(ID_PAGE_SAVE);
    EXPECT_EQ(pDoc->GetModifiedLevel(), 2);
    EXPECT_FALSE(m_folder.Exists("syspage.sav"));
    // The command bar's button still sends it.
    ASSERT_NE(m_pFrame->GetToolBar(0), nullptr);
    HWND hBar = m_pFrame->GetToolBar(0)->GetSafeHwnd();
    m_pFrame->SendMessage(WM_COMMAND, ID_PAGE_SAVE, (LPARAM)hBar);
    EXPECT_EQ(ovGetErrCode(), 0u) << (LPCTSTR)ovGetErrString();
    EXPECT_EQ(pDoc->GetModifiedLevel(), 0);
    EXPECT_TRUE(m_folder.Exists("syspage.sav"));
    EXPECT_NE(::GetFileAttributesA(strTemp), INVALID_FILE_ATTRIBUTES);
    CMemFile stored;
    ASSERT_TRUE(ovRcLoadFile("syspage", &stored));
    CPageRecord reread;
    ASSERT_TRUE(reread.LoadFile(strTemp, FALSE));
    EXPECT_EQ(reread.m_nLocked, 1);

    // Without the store as page source a system page is never marked changed.
    ovRcSetLoadFromRC(FALSE);
    pDoc->SetModifiedLevel(2, TRUE, FALSE);
    EXPECT_EQ(pDoc->GetModifiedLevel(), 0);
    ::DeleteFileA(strTemp);
    ovRcClearFolders();
}

TEST_F(PageWindowsTest, ClosingSavesLevelOneAndAsksAtLevelTwo)
{
    struct Case
    {
        int level;
        int answer;
        bool asked;
        bool closed;
        bool saved;
    } cases[] = {
        {0, IDNO, false, true, false},
        {1, IDNO, false, true, true},
        {2, IDCANCEL, true, false, false},
        {2, IDNO, true, true, false},
        {2, IDYES, true, true, true},
    };
    for (const Case& c : cases)
    {
        const std::string strPath = MakePageFile("close.ovp");
        CovDoc* pDoc = Open(CString("page://") + strPath.c_str());
        ASSERT_NE(pDoc, nullptr);
        pDoc->GetPageRecord()->m_nLocked = 1;
        pDoc->SetModifiedLevel(c.level, TRUE, FALSE);
        HWND hChild = pDoc->GetFrame()->GetSafeHwnd();
        ovSetMessageAnswer(c.answer);
        ovClearMessageLog();
        ::SendMessageA(hChild, WM_CLOSE, 0, 0);
        EXPECT_EQ(ovGetMessageCount(), c.asked ? 1 : 0) << c.level << "/" << c.answer;
        EXPECT_EQ(::IsWindow(hChild) == FALSE, c.closed) << c.level << "/" << c.answer;
        CPageRecord reread;
        ASSERT_TRUE(reread.LoadFile(strPath.c_str(), FALSE));
        EXPECT_EQ(reread.m_nLocked == 1, c.saved) << c.level << "/" << c.answer;
        if (::IsWindow(hChild))
        {
            pDoc->SetModifiedLevel(0, FALSE, TRUE);
            ::SendMessageA(hChild, WM_CLOSE, 0, 0);
            ASSERT_FALSE(::IsWindow(hChild));
        }
    }
}

// A changed page left for another address survives in the history with its changes and level.
TEST_F(PageWindowsTest, BackAndForwardKeepTheChangesOfALeftPage)
{
    const std::string strA = MakePageFile("pageA.ovp");
    const std::string strB = MakePageFile("pageB.ovp");
    CovDoc* pDoc = Open(CString("page://") + strA.c_str());
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetPageRecord()->m_nLocked = 1;
    pDoc->SetModifiedLevel(2, TRUE, FALSE);
    ovClearMessageLog();
    ASSERT_EQ(Open(CString("page://") + strB.c_str()), pDoc);
    EXPECT_EQ(ovGetMessageCount(), 0);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strB.c_str());
    EXPECT_EQ(pDoc->GetModifiedLevel(), 0);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 0);

    Command(ID_PAGE_BACK);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strA.c_str());
    EXPECT_EQ(pDoc->GetModifiedLevel(), 2);
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
    EXPECT_STREQ((LPCTSTR)TitleOf(pDoc), "pageA**");
    // The page file itself was not touched.
    CPageRecord fileA;
    ASSERT_TRUE(fileA.LoadFile(strA.c_str(), FALSE));
    EXPECT_EQ(fileA.m_nLocked, 0);

    Command(ID_PAGE_FORWARD);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strB.c_str());
    EXPECT_STREQ((LPCTSTR)TitleOf(pDoc), "pageB");
    EXPECT_EQ(ovGetMessageCount(), 0);
}

TEST_F(PageWindowsTest, TheHistoryKeepsAHundredPagesAndIgnoresMissingSteps)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    Open("page://");
    ASSERT_EQ(pDoc->GetHistory().GetCount(), 2);
    const int nCurrent = pDoc->GetHistory().GetCurrent();
    const CString strTitle = pDoc->CDocument::GetTitle();
    Command(ID_PAGE_BACK_FIRST + 4);      // five steps back: no such entry
    Command(ID_PAGE_FORWARD_FIRST);       // one step forward: none
    EXPECT_EQ(pDoc->GetHistory().GetCurrent(), nCurrent);
    EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), (LPCTSTR)strTitle);
    Command(ID_PAGE_BACK_FIRST);          // one step back
    EXPECT_EQ(pDoc->GetHistory().GetCurrent(), nCurrent - 1);
    EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), "未命名1");

    for (int i = 0; i < 100; i++)
        ASSERT_EQ(Open("module://3"), pDoc);
    EXPECT_EQ(pDoc->GetHistory().GetCount(), 100);
    // The oldest entries (the two pages) went.
    EXPECT_EQ(pDoc->GetHistory().GetAt(0)->GetLink().GetScheme(), (int)CPageLink::SchemeModule);
}

TEST_F(PageWindowsTest, HomeInTheFirstFrameOpensTheConfiguredHome)
{
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    ASSERT_TRUE(GetAppConfig().Load());
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    Open("page://");
    Command(ID_PAGE_HOME);
    EXPECT_STREQ((LPCTSTR)pDoc->GetPageLink().GetText(), "module://5?1");
    EXPECT_EQ(pDoc->GetHistory().GetCount(), 1);
    EXPECT_TRUE(dynamic_cast<CNavigationViewWnd*>(ViewOf(pDoc)->GetChildWnd()) != NULL);
}

TEST_F(PageWindowsTest, TitlesFollowTheAddressAndTheZoomedCell)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    CChildFrame* pChild = m_pFrame->FindChildFrame(0);
    pChild->UpdateTitle(TRUE);
    CString strMode;
    strMode.LoadString(36001);
    EXPECT_STREQ((LPCTSTR)TitleOf(pDoc), (LPCTSTR)("未命名1-" + strMode));
    pDoc->SetModifiedLevel(1, TRUE, FALSE);
    EXPECT_STREQ((LPCTSTR)TitleOf(pDoc), "未命名1*");

    struct Case
    {
        const char* address;
        const char* title;
    } cases[] = {
        {"module://8", "委託成交回報"},
        {"module://14", "dov頁"},
        {"module://3", "3"},
        {"http://x", "資料讀取中.."},
    };
    for (const Case& c : cases)
    {
        CPageLink link;
        ASSERT_TRUE(link.Parse(c.address));
        pDoc->SetPageLink(link);
        pDoc->UpdateTitle();
        EXPECT_STREQ((LPCTSTR)pDoc->CDocument::GetTitle(), c.title) << c.address;
    }
}

// Tool tips 5062-5064 and 5073 are answered by the active page's document, in both forms.
TEST_F(PageWindowsTest, ToolTipsAnswerThePageState)
{
    ASSERT_NE(Open("page://"), nullptr);
    // The request as a tool-tip control sends it to the frame, narrow or wide.
    auto ask = [this](UINT nID, bool bWide) {
        TOOLTIPTEXTW tip;   // the larger of the two forms
        memset(&tip, 0, sizeof(tip));
        tip.hdr.hwndFrom = m_hFrame;
        tip.hdr.idFrom = nID;
        tip.hdr.code = bWide ? TTN_NEEDTEXTW : TTN_NEEDTEXTA;
        m_pFrame->SendMessage(WM_NOTIFY, nID, (LPARAM)&tip);
        char sz[80] = "";
        if (bWide)
            ::WideCharToMultiByte(CP_ACP, 0, tip.szText, -1, sz, sizeof(sz), NULL, NULL);
        else
            lstrcpynA(sz, ((TOOLTIPTEXTA*)&tip)->szText, sizeof(sz));
        return std::string(sz);
    };
    EXPECT_EQ(ask(ID_TIP_LOCK, false), "非鎖定模式");
    EXPECT_EQ(ask(ID_TIP_LOCK, true), "非鎖定模式");
    EXPECT_EQ(ask(ID_TIP_SYNC, false), "非同步模式");
    EXPECT_EQ(ask(ID_TIP_ZOOM, true), "非全畫面模式");
    EXPECT_EQ(ask(ID_TIP_NEWS, true), "新聞");
    EXPECT_EQ(ask(5000, false), "");
}

TEST_F(PageWindowsTest, TheViewMakesTheContentWindowOfTheScheme)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    CovView* pView = ViewOf(pDoc);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(dynamic_cast<CPageViewWnd*>(pView->GetChildWnd()) != NULL);
    CRect rcView, rcChild;
    pView->GetClientRect(&rcView);
    pView->GetChildWnd()->GetWindowRect(&rcChild);
    EXPECT_EQ(rcChild.Size(), rcView.Size());
    EXPECT_EQ(pView->SendMessage(WM_OVK_SYMBOLREQUEST, 0, 0), 0);

    ShowAddress(pDoc, "http://x");
    EXPECT_TRUE(dynamic_cast<CHtmlViewWnd*>(pView->GetChildWnd()) != NULL);
    EXPECT_EQ(pView->SendMessage(WM_OVK_SYMBOLREQUEST, 0, 0), 0);
    ShowAddress(pDoc, "module://0");
    EXPECT_TRUE(dynamic_cast<CNullViewWnd*>(pView->GetChildWnd()) != NULL);
    ShowAddress(pDoc, "module://2");
    EXPECT_TRUE(dynamic_cast<CFixViewWnd*>(pView->GetChildWnd()) != NULL);
    EXPECT_TRUE(pView->CanAcceptSymbol("2330", TRUE) == FALSE);
    ShowAddress(pDoc, "module://13");
    EXPECT_TRUE(dynamic_cast<CNavigationWnd*>(pView->GetChildWnd()) != NULL);
    EXPECT_TRUE(pView->CanAcceptSymbol("2330", TRUE));
    ShowAddress(pDoc, "ohttp://x");
    EXPECT_EQ(pView->GetChildWnd(), nullptr);
    EXPECT_EQ(pView->SendMessage(WM_OVK_SYMBOLCHANGE, 1, 2), 0);
    EXPECT_EQ(pView->SendMessage(WM_OVK_SYMBOLREQUEST, 1, 2), 0);
}

// Escape in a navigation view of a work window above the page windows goes back to the
// window active before it; in a page window it does nothing.
TEST_F(PageWindowsTest, EscapeInANavigationViewGoesBackToThePreviousWindow)
{
    CovDoc* pFirst = Open("page://", 0);
    CovDoc* pSecond = Open("page://", 1);
    CovDoc* pTrade = Open("page://", FIRST_TRADE_CHILD_ID);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pTrade, nullptr);
    ShowAddress(pSecond, "module://13");
    ShowAddress(pTrade, "module://13");
    CWnd* pPageNav = ViewOf(pSecond)->GetChildWnd();
    CWnd* pTradeNav = ViewOf(pTrade)->GetChildWnd();
    ASSERT_TRUE(dynamic_cast<CNavigationWnd*>(pPageNav) != NULL);
    ASSERT_TRUE(dynamic_cast<CNavigationWnd*>(pTradeNav) != NULL);

    ASSERT_TRUE(m_pFrame->ActivateChildFrame(0, TRUE, TRUE));
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(1, TRUE, TRUE));
    EXPECT_EQ(m_pFrame->GetActivePageTabID(), 1);
    EXPECT_EQ(m_pFrame->GetRememberedPageTab(), 0);
    pPageNav->SendMessage(WM_COMMAND, 6490, 0);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 1);

    ASSERT_TRUE(m_pFrame->ActivateChildFrame(FIRST_TRADE_CHILD_ID, TRUE, TRUE));
    EXPECT_EQ(m_pFrame->GetActivePageTabID(), FIRST_TRADE_CHILD_ID);
    EXPECT_EQ(m_pFrame->GetRememberedPageTab(), 1);
    pTradeNav->SendMessage(WM_COMMAND, 6490, 0);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->FindChildFrame(1));
}

// A click on a page tab of the status bar activates that page window; activating a window
// selects its tab.
TEST_F(PageWindowsTest, AStatusBarTabClickSwitchesTheActivePageWindow)
{
    ASSERT_NE(Open("page://", 0), nullptr);
    ASSERT_NE(Open("page://", 1), nullptr);
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(1, TRUE, TRUE));
    CPageTabCtrl& tabs = m_pFrame->GetStatusBar()->GetTabCtrl();
    EXPECT_EQ(tabs.GetKey(-1), 1);
    m_pFrame->RecalcLayout();
    for (int nKey : {0, 1})
    {
        CRect rc = tabs.GetItem(nKey)->GetRect();
        ASSERT_FALSE(rc.IsRectEmpty());
        CPoint pt = rc.CenterPoint();
        tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(m_pFrame->GetActiveChildID(), nKey);
        EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->FindChildFrame(nKey));
        EXPECT_EQ(tabs.GetKey(-1), nKey);
    }
    // A tab without a page window changes nothing.
    CRect rc = tabs.GetItem(3)->GetRect();
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 1);
}

TEST_F(PageWindowsTest, ActivationFollowsTheFramesAndCloseIsIgnored)
{
    CovDoc* pFirst = Open("page://", 0);
    CovDoc* pSecond = Open("page://", 1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 1);
    EXPECT_TRUE(m_pFrame->ActivateChildFrame(0, TRUE, TRUE));
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), m_pFrame->FindChildFrame(0));
    EXPECT_EQ(m_pFrame->GetActivePageView(), ViewOf(pFirst));
    EXPECT_FALSE(m_pFrame->ActivateChildFrame(7, TRUE, TRUE));
    // The active frame is reused for an address without a frame id.
    EXPECT_EQ(m_pFrame->GetPageTemplate()->OpenDocumentInChild("page://", -1, 0), pFirst);

    HWND hFirst = m_pFrame->FindChildFrame(0)->GetSafeHwnd();
    ::SendMessageA(hFirst, WM_MDIACTIVATE, (WPARAM)hFirst, 0);   // deactivated
    EXPECT_EQ(m_pFrame->GetActiveChildID(), -1);
    ::SendMessageA(hFirst, WM_MDIACTIVATE, 0, (LPARAM)hFirst);   // activated
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);

    ::SendMessageA(hFirst, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 2);
}

TEST_F(PageWindowsTest, TypedCharactersGoToTheSymbolEntry)
{
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    HWND hContent = ViewOf(pDoc)->GetChildWnd()->GetSafeHwnd();
    CWnd* pEdit = ShownEntryBox(m_pFrame);
    ASSERT_NE(pEdit, nullptr);

    m_pFrame->StartPendingTimer(100000);
    ::PostMessageA(hContent, WM_KEYDOWN, VK_F5, 0);
    ::PostMessageA(hContent, WM_CHAR, 'A', 0);
    PumpTranslated(m_hFrame);
    EXPECT_FALSE(m_pFrame->IsPendingTimerSet());
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetSymbolEntryText(), "A");
    EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd());

    // A Big5 character typed as two character messages arrives whole.
    m_pFrame->SetSymbolEntryText("");
    const BYTE* pChar = (const BYTE*)"中";
    ::PostMessageA(hContent, WM_CHAR, pChar[0], 0);
    ::PostMessageA(hContent, WM_CHAR, pChar[1], 0);
    PumpTranslated(m_hFrame);
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetSymbolEntryText(), "中");

    // A report view of a trading frame that refuses typing gets nothing.
    CovDoc* pReport = Open("page://", FIRST_TRADE_CHILD_ID);
    ASSERT_NE(pReport, nullptr);
    ShowAddress(pReport, "module://8");
    CChildViewWnd* pReportView = ViewOf(pReport)->GetChildWnd();
    ASSERT_TRUE(dynamic_cast<CReportView*>(pReportView) != NULL);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), FIRST_TRADE_CHILD_ID);
    m_pFrame->SetReportTyping(0);
    CWnd* pReportBox = m_pFrame->FindSymbolEntryBox();
    ASSERT_NE(pReportBox, nullptr);
    pReportBox->SetWindowText("");
    m_pFrame->SetSymbolEntryText("X", TRUE);
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetSymbolEntryText(), "");
    ::PostMessageA(pReportView->GetSafeHwnd(), WM_CHAR, 'B', 0);
    PumpTranslated(m_hFrame);
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetSymbolEntryText(), "");
    m_pFrame->SetReportTyping(1);
    ::PostMessageA(pReportView->GetSafeHwnd(), WM_CHAR, 'B', 0);
    PumpTranslated(m_hFrame);
    EXPECT_STREQ((LPCTSTR)m_pFrame->GetSymbolEntryText(), "B");
}

}  // namespace

// An address without a frame id and no active frame opens nothing.
TEST_F(PageWindowsTest, NoActiveFrameAndNoIdOpenNothing)
{
    ASSERT_EQ(m_pFrame->GetActiveChildID(), -1);
    EXPECT_EQ(m_pFrame->GetPageTemplate()->OpenDocumentInChild("page://", -1, 0), nullptr);
    EXPECT_EQ(m_pFrame->GetPageTemplate()->OpenDocumentFile("page://", TRUE), nullptr);
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pFrame->GetPageTemplate()->GetPendingChildID(), -1);
}

// A frame id that has its frame reuses the frame's document: the page shown goes to its history
// first, and flag 4 keeps the new address out of the recent pages. A new frame always adds it.
TEST_F(PageWindowsTest, AFramesDocumentIsReusedAndFlagFourKeepsItOutOfTheRecentPages)
{
    const std::string strA = MakePageFile("keepA.ovp");
    const std::string strB = MakePageFile("keepB.ovp");
    const std::string strC = MakePageFile("keepC.ovp");
    CFrameDocTemplate* pTemplate = m_pFrame->GetPageTemplate();
    const auto added = [this](const std::string& path) {
        for (const CString& str : m_pFrame->m_recentAdded)
            if (str == path.c_str())
                return true;
        return false;
    };
    CovDoc* pDoc = pTemplate->OpenPage(CString("page://") + strA.c_str(), 2, OPEN_FLAG_NO_RECENT);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 1);
    EXPECT_EQ(m_pFrame->FindChildFrame(2), pDoc->GetFrame());
    EXPECT_TRUE(added(strA));
    // The shown page changed: reusing the frame keeps the change in its history entry.
    pDoc->GetPageRecord()->m_nLocked = 1;
    pDoc->SetModifiedLevel(2, TRUE, FALSE);
    m_pFrame->m_recentAdded.clear();
    ASSERT_EQ(pTemplate->OpenPage(CString("page://") + strB.c_str(), 2, OPEN_FLAG_NO_RECENT), pDoc);
    EXPECT_EQ(m_pFrame->GetChildFrameCount(), 1);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strB.c_str());
    EXPECT_FALSE(added(strB));
    ASSERT_EQ(pTemplate->OpenPage(CString("page://") + strC.c_str(), 2, 0), pDoc);
    EXPECT_TRUE(added(strC));
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 2);
    Command(ID_PAGE_BACK);
    Command(ID_PAGE_BACK);
    EXPECT_STREQ((LPCTSTR)pDoc->GetLocation(), strA.c_str());
    EXPECT_EQ(pDoc->GetPageRecord()->m_nLocked, 1);
}

// A report page of the main frame: the panel alone until the fixture account is verified, the
// busy text in the status bar while the check runs, then the report; the next report page of the
// frame starts at once.
TEST_F(PageWindowsTest, AReportPageVerifiesTheOrderAccountThenShowsItsReport)
{
    PLXVerifyClearAccounts();
    CPlxReplyRouter router;
    ASSERT_TRUE(router.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_TRUE(PLXProxyInit(router.GetSafeHwnd(), 1, "test", "PLXObj.Test"));
    CovDoc* pDoc = Open("page://");
    ASSERT_NE(pDoc, nullptr);
    ShowAddress(pDoc, "module://8");
    CReportView* pView = dynamic_cast<CReportView*>(ViewOf(pDoc)->GetChildWnd());
    ASSERT_NE(pView, nullptr);
    router.pTarget = pView;
    PumpTranslated(m_hFrame);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    EXPECT_TRUE(pPanel->IsWindowVisible());
    EXPECT_FALSE(pView->GetReportWnd()->IsWindowVisible());
    EXPECT_FALSE(pView->AcceptsTypedSymbol());
    pPanel->FocusField(CAccountVerifyPanel::FocusAccount);
    for (const char* p = "4567\tpw"; *p != 0; ++p)
    {
        // The key; its character comes from the translation of the pump.
        const UINT vk = *p == '\t' ? VK_TAB : LOBYTE(::VkKeyScanA(*p));
        ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
        PumpTranslated(m_hFrame);
    }
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(1)->GetSafeHwnd());
    router.pTarget = nullptr; // the reply waits while the busy text shows
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    PumpTranslated(m_hFrame);
    ASSERT_TRUE(pPanel->IsBusy());
    CWnd* pBar = m_pFrame->GetMessageBar();
    ASSERT_NE(pBar, nullptr);
    CString strStatus, strBusy;
    pBar->GetWindowText(strStatus);
    strBusy.LoadString(50273);
    EXPECT_EQ(strStatus, strBusy);
    PLXParamVerify sent = {};
    PLXVerifyGetLastParam(&sent);
    EXPECT_STREQ(sent.szAccount, "0004567");
    EXPECT_STREQ(sent.szPassword, "pw");
    pView->SendMessage(PLX_NOTIFY_MESSAGE, 0, (LPARAM)pPanel->GetPendingHandle());
    PumpTranslated(m_hFrame);
    pBar->GetWindowText(strStatus);
    EXPECT_NE(strStatus, strBusy);
    CString strAccount, strPassword;
    m_pFrame->GetTradeLogin(strAccount, strPassword);
    EXPECT_EQ(strAccount, CString("0004567"));
    EXPECT_EQ(strPassword, CString("pw"));
    EXPECT_EQ(m_pFrame->IsReportVerified(), 1);
    EXPECT_TRUE(pView->GetReportWnd()->IsWindowVisible());
    EXPECT_FALSE(pPanel->IsWindowVisible());
    // The next report page of the frame shows its report at once.
    ShowAddress(pDoc, "module://9");
    CReportViewBase* pNext = dynamic_cast<CReportStoreQueryView*>(ViewOf(pDoc)->GetChildWnd());
    ASSERT_NE(pNext, nullptr);
    PumpTranslated(m_hFrame);
    EXPECT_TRUE(pNext->GetReportWnd()->IsWindowVisible());
    EXPECT_FALSE(pNext->GetPanel()->IsWindowVisible());
    PLXProxyFini();
    router.DestroyWindow();
    PLXVerifyClearAccounts();
}
