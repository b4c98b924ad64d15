// Commands through frame, view, document and application; command UI of menus; documents
// created by a template, their files and their shutdown.
#include "afxwin.h"
#include "afxpriv.h"
#include "TestApp.h"
#include "WindowTestResources.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {
// Handlers of the document, the view and the frame append a text here as they run, so the log
// shows who took a command and in what order. The three counters below go up in constructors and
// down in destructors, and the fixture expects them back at zero.
std::vector<std::string> g_cmdLog;
int g_nLiveDocs = 0;
int g_nLiveViews = 0;
int g_nLiveFrames = 0;
}

class CWndTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CWndTestDoc)
public:
    CWndTestDoc() { ++g_nLiveDocs; }
    ~CWndTestDoc() override { --g_nLiveDocs; }

    // Loading reads the string first and then the number, as storing wrote them. The archive holds
    // no field names, so a change to one branch needs the same change in the other.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strData << m_nValue;
        else
            ar >> m_strData >> m_nValue;
    }

    CString m_strData;
    int m_nValue = 0;
    int m_nDeleteContents = 0;

protected:
    // Counts the call and clears nothing, so m_strData and m_nValue keep their values until
    // Serialize overwrites them.
    void DeleteContents() override { ++m_nDeleteContents; }
    afx_msg void OnDocAndFrame() { g_cmdLog.push_back("doc"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CWndTestDoc, CDocument)
    ON_COMMAND(ID_WNDTEST_DOC_AND_FRAME, OnDocAndFrame)
END_MESSAGE_MAP()

class CWndTestView : public CView
{
    DECLARE_DYNCREATE(CWndTestView)
public:
    CWndTestView() { ++g_nLiveViews; }
    ~CWndTestView() override { --g_nLiveViews; }

    void OnDraw(CDC*) override {}
    // In MFC the base call leads to OnUpdate, so m_nUpdates has already moved when a test gets the
    // view. The update test therefore compares with a count taken first.
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        ++m_nUpdates;
        m_lLastHint = lHint;
        CView::OnUpdate(pSender, lHint, pHint);
    }

    int m_nInitialUpdates = 0;
    int m_nUpdates = 0;
    LPARAM m_lLastHint = 0;
    // The answer OnSubFirstEx gives to the routing: TRUE ends it at the view, FALSE passes the
    // command on to the frame's handler for the same ID.
    BOOL m_bExResult = TRUE;

protected:
    afx_msg BOOL OnSubFirstEx(UINT nID)
    {
        g_cmdLog.push_back("view ex " + std::to_string(nID));
        return m_bExResult;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestView, CView)

BEGIN_MESSAGE_MAP(CWndTestView, CView)
    ON_COMMAND_EX(ID_WNDTEST_SUB_FIRST, OnSubFirstEx)
END_MESSAGE_MAP()

class CWndTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CWndTestFrame)
public:
    CWndTestFrame() { ++g_nLiveFrames; }
    ~CWndTestFrame() override { --g_nLiveFrames; }

protected:
    afx_msg void OnDocAndFrame() { g_cmdLog.push_back("frame"); }
    afx_msg void OnFrameOnly() { g_cmdLog.push_back("frame only"); }
    // Shared by four command IDs. The text and radio items need a command handler besides their
    // update handler, or the automatic disabling would grey them.
    afx_msg void OnHandled() { g_cmdLog.push_back("handled"); }
    afx_msg void OnSubFirst() { g_cmdLog.push_back("frame sub"); }
    afx_msg void OnRange(UINT nID) { g_cmdLog.push_back("range " + std::to_string(nID)); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Its ID has no ON_COMMAND entry, so the item ends up checked and grey at once.
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText("新的文字"); }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI) { pCmdUI->SetRadio(TRUE); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CWndTestFrame, CFrameWnd)
    ON_COMMAND(ID_WNDTEST_DOC_AND_FRAME, OnDocAndFrame)
    ON_COMMAND(ID_WNDTEST_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_WNDTEST_HANDLED, OnHandled)
    ON_COMMAND(ID_WNDTEST_DISABLED, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_WNDTEST_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_WNDTEST_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_WNDTEST_SUB_FIRST, OnSubFirst)
    ON_COMMAND_RANGE(ID_WNDTEST_RANGE_FIRST, ID_WNDTEST_RANGE_LAST, OnRange)
    ON_COMMAND(ID_WNDTEST_TEXT, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_WNDTEST_TEXT, OnUpdateText)
    ON_COMMAND(ID_WNDTEST_RADIO, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_WNDTEST_RADIO, OnUpdateRadio)
END_MESSAGE_MAP()

namespace {

std::string TempPath(const char* pszName)
{
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    return std::string(szDir) + pszName;
}

// One document with its frame and view, opened through a single-document template
class WndDocFrameTest : public ::testing::Test
{
protected:
    // Needs an application without a main window, because the first frame takes that place.
    // Opening with NULL makes a new document instead of loading a file; the view is then found
    // through the document and the frame through the view.
    void SetUp() override
    {
        g_cmdLog.clear();
        ASSERT_EQ(nullptr, TestApp().m_pMainWnd);
        m_pTemplate = new CSingleDocTemplate(IDR_WNDTEST_FRAME, RUNTIME_CLASS(CWndTestDoc),
                                             RUNTIME_CLASS(CWndTestFrame), RUNTIME_CLASS(CWndTestView));
        // This template is not registered with the application, so the fixture has to load its
        // resources here and delete it in TearDown.
        m_pTemplate->LoadTemplate();
        m_pDoc = static_cast<CWndTestDoc*>(m_pTemplate->OpenDocumentFile(NULL));
        ASSERT_NE(nullptr, m_pDoc);
        POSITION pos = m_pDoc->GetFirstViewPosition();
        ASSERT_NE(nullptr, pos);
        m_pView = static_cast<CWndTestView*>(m_pDoc->GetNextView(pos));
        m_pFrame = static_cast<CWndTestFrame*>(m_pView->GetParentFrame());
        ASSERT_NE(nullptr, m_pFrame);
    }
    void TearDown() override
    {
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        // The end of the main window posts a quit message, which belongs to the thread and not to
        // a window. It is taken out before and after pumping so that it does not reach the next
        // test.
        DrainQuit();
        PumpPending();
        DrainQuit();
        // Comes after the frame is destroyed and the messages are pumped: a document points to its
        // template, so the template has to outlive it.
        delete m_pTemplate;
        EXPECT_EQ(0, g_nLiveDocs);
        EXPECT_EQ(0, g_nLiveViews);
        EXPECT_EQ(0, g_nLiveFrames);
        TestApp().m_pMainWnd = NULL;
    }
    // SendMessage returns after the handlers ran, so the log can be read on the next line. The
    // zero high word and zero LPARAM mark the command as coming from a menu.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

    CSingleDocTemplate* m_pTemplate = NULL;
    CWndTestDoc* m_pDoc = NULL;
    CWndTestView* m_pView = NULL;
    CWndTestFrame* m_pFrame = NULL;
};

TEST_F(WndDocFrameTest, TemplateBuildsFrameViewAndDocument)
{
    EXPECT_EQ(m_pFrame, TestApp().m_pMainWnd);   // the first frame becomes the main window
    EXPECT_EQ(m_pFrame, AfxGetMainWnd());
    EXPECT_EQ(m_pView, m_pFrame->GetActiveView());
    EXPECT_EQ(m_pDoc, m_pFrame->GetActiveDocument());
    EXPECT_EQ(m_pDoc, m_pView->GetDocument());
    EXPECT_EQ(m_pTemplate, m_pDoc->GetDocTemplate());
    // The frame layout gives the space left over by its bars to the window with this ID, which is
    // how the view comes to fill the client area.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, m_pView->GetDlgCtrlID());
    EXPECT_EQ(1, m_pView->m_nInitialUpdates);
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_TRUE(::GetMenu(m_pFrame->m_hWnd) != NULL);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pFrame->m_hMenuDefault);

    // titles from the template's string: "window title\ndocument name\n..."
    EXPECT_STREQ("測試文件", m_pDoc->GetTitle());
    CString strTitle;
    m_pFrame->GetWindowText(strTitle);
    EXPECT_STREQ("測試文件 - 測試框架", strTitle);
    CString strExt;
    EXPECT_TRUE(m_pTemplate->GetDocString(strExt, CDocTemplate::filterExt));
    EXPECT_STREQ(".wtd", strExt);

    // the view fills the frame's client area
    CRect rcClient, rcView;
    m_pFrame->GetClientRect(&rcClient);
    m_pView->GetWindowRect(&rcView);
    // GetWindowRect yields screen coordinates, so they are converted before the two rectangles can
    // be compared.
    m_pFrame->ScreenToClient(&rcView);
    EXPECT_EQ(rcClient, rcView);
}

// Document and frame both map the first ID, yet the log gets just "doc": routing goes from the
// view to its document and then to the frame, and stops at the first handler.
TEST_F(WndDocFrameTest, CommandRoutingReachesTheDocumentBeforeTheFrame)
{
    Command(ID_WNDTEST_DOC_AND_FRAME);
    Command(ID_WNDTEST_FRAME_ONLY);
    Command(ID_WNDTEST_RANGE_FIRST + 2);
    ASSERT_EQ(3u, g_cmdLog.size());
    EXPECT_EQ("doc", g_cmdLog[0]);
    EXPECT_EQ("frame only", g_cmdLog[1]);
    EXPECT_EQ("range 2112", g_cmdLog[2]);

    // the application comes last
    AFX_CMDHANDLERINFO info = {};
    // Given a handler info structure, OnCmdMsg fills in the target and runs nothing.
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_APP_EXIT, CN_COMMAND, NULL, &info));
    EXPECT_EQ(static_cast<CCmdTarget*>(&TestApp()), info.pTarget);
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_WNDTEST_DOC_AND_FRAME, CN_COMMAND, NULL, &info));
    EXPECT_EQ(static_cast<CCmdTarget*>(m_pDoc), info.pTarget);
    EXPECT_FALSE(m_pFrame->OnCmdMsg(ID_WNDTEST_UNHANDLED, CN_COMMAND, NULL, &info));
    EXPECT_EQ(3u, g_cmdLog.size());   // asking does not run handlers
}

// The first command ends at the view. The second is logged by the view too, but its FALSE lets the
// routing go on to the frame, so two commands leave three entries.
TEST_F(WndDocFrameTest, CommandExHandlerDecidesWhetherRoutingGoesOn)
{
    m_pView->m_bExResult = TRUE;
    Command(ID_WNDTEST_SUB_FIRST);
    m_pView->m_bExResult = FALSE;
    Command(ID_WNDTEST_SUB_FIRST);
    std::vector<std::string> expected = { "view ex 2120", "view ex 2120", "frame sub" };
    EXPECT_EQ(expected, g_cmdLog);
}

// The disabled ID does have a command handler. The frame consults the update handler before
// running a command, so the log holds one "handled" instead of two.
TEST_F(WndDocFrameTest, DisabledMenuCommandIsNotExecuted)
{
    Command(ID_WNDTEST_DISABLED);
    Command(ID_WNDTEST_HANDLED);
    ASSERT_EQ(1u, g_cmdLog.size());
    EXPECT_EQ("handled", g_cmdLog[0]);
}

// Sending WM_INITMENUPOPUP directly runs the update without opening a menu on screen. The LPARAM
// says position 0 and not the system menu.
TEST_F(WndDocFrameTest, InitMenuPopupUpdatesTheItems)
{
    CMenu* pMenu = m_pFrame->GetMenu();
    ASSERT_NE(nullptr, pMenu);
    CMenu* pPopup = pMenu->GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    // items start enabled; the update decides
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(0, FALSE));

    struct Case
    {
        UINT nID;
        UINT nExpectedFlags;
    };
    const Case cases[] = {
        { ID_WNDTEST_HANDLED, MF_ENABLED },
        { ID_WNDTEST_UNHANDLED, MF_GRAYED },                // no handler anywhere
        { ID_WNDTEST_DISABLED, MF_GRAYED },                 // the update handler disables it
        { ID_WNDTEST_CHECKED, MF_GRAYED | MF_CHECKED },     // checked, and no command handler
        { ID_WNDTEST_DOC_AND_FRAME, MF_ENABLED },
        { ID_WNDTEST_RANGE_FIRST, MF_ENABLED },
        { ID_WNDTEST_RANGE_FIRST + 2, MF_ENABLED },
        { ID_WNDTEST_TEXT, MF_ENABLED },
        { ID_WNDTEST_RADIO, MF_CHECKED },
    };
    for (const Case& c : cases)
    {
        // MF_ENABLED is zero, so for such rows the masked state must show neither grey nor check.
        // The radio row expects MF_CHECKED because SetRadio also checks the item.
        UINT nState = pPopup->GetMenuState(c.nID, MF_BYCOMMAND);
        EXPECT_EQ(c.nExpectedFlags, nState & (MF_GRAYED | MF_CHECKED)) << c.nID;
    }

    CString strText;
    pPopup->GetMenuString(ID_WNDTEST_TEXT, strText, MF_BYCOMMAND);
    EXPECT_STREQ("新的文字", strText);
    // The radio bullet is a type flag of the item and not a state, hence the separate query with
    // MIIM_FTYPE.
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE;
    ASSERT_TRUE(pPopup->GetMenuItemInfo(ID_WNDTEST_RADIO, &mii));
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);

    // the popup item itself is never disabled for lack of handlers
    int nLast = (int)pPopup->GetMenuItemCount() - 1;
    // For an item with a submenu GetMenuState puts the submenu's item count in the high byte; the
    // mask picks the grey bit from the low one.
    EXPECT_EQ(0u, pPopup->GetMenuState(nLast, MF_BYPOSITION) & MF_GRAYED);

    // without automatic disabling items without handlers stay as they are
    pPopup->EnableMenuItem(ID_WNDTEST_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
    // The first pass greyed the unhandled item, hence the enabling by hand above. With the flag
    // off the second pass leaves it alone, while the other item stays grey because its own update
    // handler decides that.
    m_pFrame->m_bAutoMenuEnable = FALSE;
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(0, FALSE));
    EXPECT_EQ(0u, pPopup->GetMenuState(ID_WNDTEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, pPopup->GetMenuState(ID_WNDTEST_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
}

// Without a sender the view is told once and keeps hint 42. With the view itself as sender it is
// left out, so the count does not move for 43.
TEST_F(WndDocFrameTest, UpdateAllViewsSkipsTheSender)
{
    int nBefore = m_pView->m_nUpdates;
    m_pDoc->UpdateAllViews(NULL, 42);
    EXPECT_EQ(nBefore + 1, m_pView->m_nUpdates);
    EXPECT_EQ(42, m_pView->m_lLastHint);
    m_pDoc->UpdateAllViews(m_pView, 43);
    EXPECT_EQ(nBefore + 1, m_pView->m_nUpdates);
}

TEST_F(WndDocFrameTest, ClosingTheMainFrameClosesDocumentAndPostsQuit)
{
    HWND hFrame = m_pFrame->m_hWnd;
    m_pDoc->SetModifiedFlag(FALSE);
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(0, g_nLiveDocs);
    EXPECT_EQ(0, g_nLiveViews);
    EXPECT_EQ(0, g_nLiveFrames);
    EXPECT_EQ(nullptr, TestApp().m_pMainWnd);
    EXPECT_TRUE(DrainQuit());
    // The frame object was deleted with its window. NULL makes TearDown skip DestroyWindow on the
    // stale pointer.
    m_pFrame = NULL;
}

TEST_F(WndDocFrameTest, ModifiedDocumentAsksBeforeClosing)
{
    m_pDoc->SetModifiedFlag(TRUE);
    int nAsked = TestApp().m_nMessageBoxCount;
    // The answer counts for this one close and goes back to IDOK right after it, so that later
    // message boxes are not cancelled.
    TestApp().m_nMessageBoxAnswer = IDCANCEL;
    m_pFrame->SendMessage(WM_CLOSE);
    TestApp().m_nMessageBoxAnswer = IDOK;
    EXPECT_EQ(nAsked + 1, TestApp().m_nMessageBoxCount);
    EXPECT_NE(nullptr, strstr(TestApp().m_strLastMessageBox, "測試文件"));
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd));   // cancelled: still open
    EXPECT_EQ(1, g_nLiveDocs);
    m_pDoc->SetModifiedFlag(FALSE);
}

// Saving and loading use two separate documents, so the values found in the second can come only
// from the file.
TEST(WndDocumentTest, SaveAndOpenGoThroughSerialize)
{
    std::string strPath = TempPath("ovk_wnd_doc.wtd");
    ::DeleteFileA(strPath.c_str());
    {
        CWndTestDoc doc;
        // The document lives on the stack, so the framework must not delete it on closing.
        doc.m_bAutoDelete = FALSE;
        doc.m_strData = "台積電\\測試";
        doc.m_nValue = -17;
        doc.SetModifiedFlag();
        ASSERT_TRUE(doc.OnSaveDocument(strPath.c_str()));
        EXPECT_FALSE(doc.IsModified());
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((strPath + ".~tmp").c_str()));
    {
        CWndTestDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(strPath.c_str()));
        EXPECT_STREQ("台積電\\測試", doc.m_strData);
        EXPECT_EQ(-17, doc.m_nValue);
        EXPECT_EQ(1, doc.m_nDeleteContents);
        EXPECT_FALSE(doc.IsModified());
        doc.SetPathName(strPath.c_str(), FALSE);
        EXPECT_STREQ("ovk_wnd_doc", doc.GetTitle());   // the file title
    }
    ::DeleteFileA(strPath.c_str());
}

TEST(WndDocumentTest, OpeningAMissingFileIsReportedAndFails)
{
    int nReports = TestApp().m_nMessageBoxCount;
    CWndTestDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument(TempPath("ovk_no_such_doc.wtd").c_str()));
    EXPECT_EQ(nReports + 1, TestApp().m_nMessageBoxCount);
    EXPECT_NE(nullptr, strstr(TestApp().m_strLastMessageBox, "ovk_no_such_doc"));
}

// The file is written by a document without a template and then opened through the application,
// which picks the registered template for it.
TEST(WndDocumentTest, ApplicationOpensFilesThroughItsTemplates)
{
    std::string strPath = TempPath("ovk_wnd_open.wtd");
    {
        CWndTestDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.m_strData = "日K線";
        doc.m_nValue = 5;
        ASSERT_TRUE(doc.OnSaveDocument(strPath.c_str()));
    }
    ASSERT_EQ(nullptr, TestApp().m_pMainWnd);
    TestApp().AddDocTemplate(new CMultiDocTemplate(IDR_WNDTEST_FRAME, RUNTIME_CLASS(CWndTestDoc),
                                                   RUNTIME_CLASS(CWndTestFrame), RUNTIME_CLASS(CWndTestView)));

    CWndTestDoc* pDoc = static_cast<CWndTestDoc*>(TestApp().OpenDocumentFile(strPath.c_str()));
    ASSERT_NE(nullptr, pDoc);
    EXPECT_STREQ("日K線", pDoc->m_strData);
    EXPECT_EQ(5, pDoc->m_nValue);
    EXPECT_EQ(0, lstrcmpiA(strPath.c_str(), pDoc->GetPathName()));
    // A path that is already open yields the same document, so the count stays at 1.
    EXPECT_EQ(pDoc, TestApp().OpenDocumentFile(strPath.c_str()));   // already open
    EXPECT_EQ(1, TestApp().GetOpenDocumentCount());

    // a new document of the multiple-document template is numbered
    POSITION pos = TestApp().GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = TestApp().GetNextDocTemplate(pos);
    // The file opened before used up no number, so the first untitled document gets 1.
    CDocument* pNew = pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pNew);
    EXPECT_STREQ("測試文件1", pNew->GetTitle());
    EXPECT_EQ(2, TestApp().GetOpenDocumentCount());

    // Deletes both documents with their frames; pDoc and pNew are invalid from here on.
    TestApp().CloseAllDocuments(FALSE);
    EXPECT_EQ(0, TestApp().GetOpenDocumentCount());
    EXPECT_EQ(0, g_nLiveDocs);
    EXPECT_EQ(0, g_nLiveFrames);
    EXPECT_EQ(nullptr, TestApp().m_pMainWnd);
    DrainQuit();
    // The manager deletes the template registered above. NULL keeps the application from deleting
    // the manager a second time and lets a later registration build a new one.
    delete TestApp().m_pDocManager;
    TestApp().m_pDocManager = NULL;
    ::DeleteFileA(strPath.c_str());
}

} // namespace
