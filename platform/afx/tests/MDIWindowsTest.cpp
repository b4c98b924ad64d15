// MDI frames and children: the MDICLIENT, creation and activation messages, maximised
// children, closing, command routing through the active child, documents opened by a template.
#include "afxwin.h"
#include "afxpriv.h"
#include "TestApp.h"
#include "WindowTestResources.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {
// Entries are "+name" for activation, "-name" for deactivation, and "child name", "frame" or
// "frame child" for a handled command. SetUp clears this log but not g_destroyLog, so a test that
// reads the latter clears it first.
std::vector<std::string> g_mdiLog;
std::vector<std::string> g_destroyLog;   // children's and the client's WM_DESTROY in order
// Constructions minus destructions. A child deletes itself when its window goes, so this shows
// whether the object went along with the window.
int g_nLiveChildren = 0;
// The MDICLIENT procedure that LogClientProc replaced and to which it passes each message on.
WNDPROC g_pfnClientProc = NULL;

// Windows sends WM_DESTROY to a window before it destroys that window's children. Children still
// present when the client goes would therefore be logged after "client", and those destroyed
// earlier come before it.
LRESULT CALLBACK LogClientProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_DESTROY)
        g_destroyLog.push_back("client");
    return ::CallWindowProcA(g_pfnClientProc, hWnd, nMsg, wParam, lParam);
}
}

// A child that logs its activation messages and counts its life.
class CLogChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CLogChildWnd)
public:
    CLogChildWnd() { ++g_nLiveChildren; }
    ~CLogChildWnd() override { --g_nLiveChildren; }

    CString m_strName;
    // Gives tests access to the protected accelerator table of the frame class.
    void SetAccelerators(HACCEL hAccel) { m_hAccelTable = hAccel; }
    CWnd* m_pLastActivated = NULL;
    CWnd* m_pLastDeactivated = NULL;

protected:
    // WM_MDIACTIVATE goes to both the child losing activation and the child gaining it, and each
    // call names both windows. bActivate tells which side this child is on.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        g_mdiLog.push_back(std::string(bActivate ? "+" : "-") + (LPCTSTR)m_strName);
        m_pLastActivated = pActivateWnd;
        m_pLastDeactivated = pDeactivateWnd;
    }
    // Handling the command here ends its routing, so the frame's handler for the same ID does not
    // run.
    afx_msg void OnChildOnly() { g_mdiLog.push_back("child " + std::string((LPCTSTR)m_strName)); }
    afx_msg void OnDestroy()
    {
        // The object still exists at WM_DESTROY; it is deleted later, at the end of the window's
        // destruction. The log gives the order of windows, the live counter that of objects.
        g_destroyLog.push_back((LPCTSTR)m_strName);
        CMDIChildWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CLogChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CLogChildWnd, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_WNDTEST_CHILD_ONLY, OnChildOnly)
END_MESSAGE_MAP()

class CLogMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CLogMDIFrameWnd)
public:
    CLogMDIFrameWnd() = default;

protected:
    afx_msg void OnFrameOnly() { g_mdiLog.push_back("frame"); }
    // Handles the same command ID as the child class, so the log shows which of the two the
    // routing reached.
    afx_msg void OnChildOnly() { g_mdiLog.push_back("frame child"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CLogMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CLogMDIFrameWnd, CMDIFrameWnd)
    ON_COMMAND(ID_WNDTEST_FRAME_ONLY, OnFrameOnly)
    ON_COMMAND(ID_WNDTEST_CHILD_ONLY, OnChildOnly)
END_MESSAGE_MAP()

class CMdiTestDoc : public CDocument
{
    // The document template creates this class from its RUNTIME_CLASS, which needs dynamic
    // creation support. The same goes for the view below.
    DECLARE_DYNCREATE(CMdiTestDoc)
};

IMPLEMENT_DYNCREATE(CMdiTestDoc, CDocument)

class CMdiTestView : public CView
{
    DECLARE_DYNCREATE(CMdiTestView)
public:
    // OnDraw is pure virtual in CView, so the class could not be created without this override.
    void OnDraw(CDC*) override {}
    // One function serves both directions, so each call raises exactly one of the two counters.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override
    {
        m_nActivations += bActivate ? 1 : 0;
        m_nDeactivations += bActivate ? 0 : 1;
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    int m_nActivations = 0;
    int m_nDeactivations = 0;
};

IMPLEMENT_DYNCREATE(CMdiTestView, CView)

namespace {

class MDIWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_mdiLog.clear();
        // Has to come from the heap: a frame window deletes its own object when the window is
        // destroyed, which is why no delete follows in the fixture.
        m_pFrame = new CLogMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_WNDTEST_MDIFRAME, WS_OVERLAPPEDWINDOW));
        m_pFrame->MoveWindow(0, 0, 640, 480);
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);   // children count as visible only in a shown frame
        // Kept apart from m_pFrame, which dangles once a test has destroyed the frame. TearDown
        // asks Windows about this handle before it touches the pointer.
        m_hFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        EXPECT_EQ(g_nLiveChildren, 0);   // children go with the frame
    }
    CLogChildWnd* NewChild(const char* pszName, DWORD dwExtraStyle = 0)
    {
        CLogChildWnd* pChild = new CLogChildWnd;
        // Set before Create, because creation already activates a visible child and the log entry
        // uses the name.
        pChild->m_strName = pszName;
        // A failed creation has already deleted the child, so the pointer is dropped here without
        // a delete.
        if (!pChild->Create(NULL, pszName, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | dwExtraStyle,
                            CFrameWnd::rectDefault, m_pFrame))
            return NULL;
        return pChild;
    }
    CRect ClientOfMDIClient() const
    {
        CRect rc;
        ::GetClientRect(m_pFrame->m_hWndMDIClient, &rc);
        return rc;
    }

    CLogMDIFrameWnd* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

TEST_F(MDIWindowsTest, FrameHoldsAnMDIClientWithTheWindowMenu)
{
    HWND hClient = m_pFrame->m_hWndMDIClient;
    ASSERT_NE(hClient, (HWND)NULL);
    char szClass[32] = "";
    ::GetClassNameA(hClient, szClass, sizeof(szClass));
    // Window class names are not case-sensitive, so the comparison ignores case.
    EXPECT_STRCASEEQ(szClass, "MDICLIENT");
    EXPECT_EQ(::GetParent(hClient), m_hFrame);
    // This ID marks the pane that gets the area left over when the frame lays out its bars, so the
    // client follows the frame's size.
    EXPECT_EQ(::GetDlgCtrlID(hClient), AFX_IDW_PANE_FIRST);

    // The window list goes into the popup with the window commands.
    HMENU hMenuBar = ::GetMenu(m_hFrame);
    ASSERT_NE(hMenuBar, (HMENU)NULL);
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hMenuBar), ::GetSubMenu(hMenuBar, 1));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(NULL), (HMENU)NULL);

    // Sized with the frame.
    m_pFrame->MoveWindow(0, 0, 500, 400);
    CRect rcFrame, rcClient;
    m_pFrame->GetClientRect(&rcFrame);
    ::GetWindowRect(hClient, &rcClient);
    // One rectangle is in screen coordinates and the other in client coordinates, so only their
    // sizes can be compared. The client's outer size counts, any border included.
    EXPECT_EQ(rcClient.Width(), rcFrame.Width());
    EXPECT_EQ(rcClient.Height(), rcFrame.Height());

    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    // Without an active child the frame itself is the active frame; with one it is the child, as
    // the next test shows.
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_pFrame);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), nullptr);
}

TEST_F(MDIWindowsTest, ChildrenLiveInTheClientAndFollowActivation)
{
    CLogChildWnd* pFirst = NewChild("一");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(::GetParent(pFirst->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_EQ(pFirst->GetMDIFrame(), m_pFrame);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pFirst);
    EXPECT_EQ(g_mdiLog, std::vector<std::string>({"+一"}));

    CLogChildWnd* pSecond = NewChild("二");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pSecond);
    // The old child is deactivated before the new one is activated. The first child had no
    // predecessor, so it logged a single entry.
    EXPECT_EQ(g_mdiLog, std::vector<std::string>({"+一", "-一", "+二"}));
    // Each child learns of the other: the one that lost activation sees its successor, and the one
    // that gained it sees its predecessor.
    EXPECT_EQ(pFirst->m_pLastActivated, pSecond);
    EXPECT_EQ(pSecond->m_pLastDeactivated, pFirst);

    g_mdiLog.clear();
    m_pFrame->MDIActivate(pFirst);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
    EXPECT_EQ(g_mdiLog, std::vector<std::string>({"-二", "+一"}));

    // Activating the active child again sends nothing.
    g_mdiLog.clear();
    pFirst->MDIActivate();
    EXPECT_TRUE(g_mdiLog.empty());

    // With two children, moving on from the first must reach the second.
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pSecond);

    // Entries of the window list activate their child.
    HMENU hWindowMenu = ::GetSubMenu(::GetMenu(m_hFrame), 1);
    // The two entries of the window list stand at the end of the popup, so position nItems - 2
    // holds the first of them. It names the first child although the second is active at this
    // point.
    int nItems = ::GetMenuItemCount(hWindowMenu);
    ASSERT_GE(nItems, 5);
    UINT nFirstEntry = ::GetMenuItemID(hWindowMenu, nItems - 2);
    EXPECT_EQ(nFirstEntry, (UINT)AFX_IDM_FIRST_MDICHILD);
    m_pFrame->SendMessage(WM_COMMAND, nFirstEntry, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pFirst);
}

TEST_F(MDIWindowsTest, MaximisedChildFillsTheClientAndNewChildrenFollow)
{
    CLogChildWnd* pFirst = NewChild("一", WS_MAXIMIZE);
    ASSERT_NE(pFirst, nullptr);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pFirst);
    EXPECT_TRUE(bMaximized);
    EXPECT_TRUE(pFirst->IsZoomed());
    CRect rcChild;
    pFirst->GetClientRect(&rcChild);
    // The borders and caption of a maximised child lie outside the MDICLIENT, so it is the child's
    // client area that matches the visible space, not its window rectangle.
    EXPECT_EQ(rcChild.Width(), ClientOfMDIClient().Width());
    EXPECT_EQ(rcChild.Height(), ClientOfMDIClient().Height());

    // A hidden child shown by ActivateFrame takes the maximised state of the active one.
    CLogChildWnd* pSecond = new CLogChildWnd;
    pSecond->m_strName = "二";
    // Created directly, not through NewChild, which would add WS_VISIBLE; this child has to start
    // hidden.
    ASSERT_TRUE(pSecond->Create(NULL, "二", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, m_pFrame));
    EXPECT_FALSE(pSecond->IsWindowVisible());
    pSecond->ActivateFrame();
    EXPECT_TRUE(pSecond->IsWindowVisible());
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pSecond);
    EXPECT_TRUE(bMaximized);
    EXPECT_TRUE(pSecond->IsZoomed());

    m_pFrame->MDIRestore(pSecond);
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pSecond);
    EXPECT_FALSE(bMaximized);
    EXPECT_FALSE(pSecond->IsZoomed());
}

TEST_F(MDIWindowsTest, ClosingAChildActivatesAnotherAndDeletesIt)
{
    CLogChildWnd* pFirst = NewChild("一");
    CLogChildWnd* pSecond = NewChild("二");
    CLogChildWnd* pThird = NewChild("三");
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL && pThird != NULL);
    EXPECT_EQ(g_nLiveChildren, 3);

    // WM_CLOSE of a child without a document destroys it through the MDICLIENT.
    HWND hThird = pThird->m_hWnd;
    // pThird is deleted during this call and must not be used afterwards, hence the handle saved
    // above.
    pThird->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hThird));
    EXPECT_EQ(g_nLiveChildren, 2);
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    // Windows picks the next active child, so either of the remaining two is accepted.
    EXPECT_TRUE(pActive == pFirst || pActive == pSecond);

    // DestroyWindow of an inactive child leaves the active one.
    CLogChildWnd* pOther = pActive == pFirst ? pSecond : pFirst;
    EXPECT_TRUE(pOther->DestroyWindow());
    EXPECT_EQ(g_nLiveChildren, 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pActive);

    pActive->DestroyWindow();
    EXPECT_EQ(g_nLiveChildren, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);

    // The frame going takes its children.
    ASSERT_NE(NewChild("四"), nullptr);
    ASSERT_NE(NewChild("五"), nullptr);
    EXPECT_EQ(g_nLiveChildren, 2);
    // TearDown finds the frame's handle gone and does not destroy it a second time.
    m_pFrame->DestroyWindow();
    EXPECT_EQ(g_nLiveChildren, 0);
}

// A client destroyed before its children leaves their own destruction to update a list it has
// freed; with a window menu that renumbers whatever the freed list names, other programs'
// windows among them. The frame takes its children first, the active one last.
TEST_F(MDIWindowsTest, DestroyingTheFrameTakesItsChildrenBeforeTheirClientAndTheActiveOneLast)
{
    CLogChildWnd* pFirst = NewChild("一");
    CLogChildWnd* pSecond = NewChild("二");
    CLogChildWnd* pThird = NewChild("三");
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL && pThird != NULL);
    // The active child is the middle one, so its place at the end of the log cannot come from
    // plain creation order or its reverse.
    m_pFrame->MDIActivate(pSecond);
    ASSERT_EQ(m_pFrame->MDIGetActive(), pSecond);
    // SetWindowLongPtrA returns the previous procedure, which LogClientProc needs for each
    // message. It is not put back, because the window dies within this test.
    g_pfnClientProc =
        (WNDPROC)::SetWindowLongPtrA(m_pFrame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)LogClientProc);
    // Creating the children has already logged "+一" and "+三", which the search at the end would
    // otherwise find.
    g_destroyLog.clear();
    g_mdiLog.clear();

    m_pFrame->DestroyWindow();
    EXPECT_EQ(g_nLiveChildren, 0);
    // Three children and the client. The order of the first two children is left open; index 2 is
    // the last child before the client.
    ASSERT_EQ(g_destroyLog.size(), 4u);
    EXPECT_EQ(g_destroyLog.back(), "client");
    EXPECT_EQ(g_destroyLog[2], "二") << "the active child goes last";
    EXPECT_TRUE(std::find(g_mdiLog.begin(), g_mdiLog.end(), "+一") == g_mdiLog.end() &&
                std::find(g_mdiLog.begin(), g_mdiLog.end(), "+三") == g_mdiLog.end())
        << "no other child is activated on the way";
}

TEST_F(MDIWindowsTest, CommandsReachTheActiveChildFirst)
{
    // Without a child the frame handles the command.
    m_pFrame->SendMessage(WM_COMMAND, ID_WNDTEST_CHILD_ONLY, 0);
    CLogChildWnd* pFirst = NewChild("一");
    CLogChildWnd* pSecond = NewChild("二");
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL);
    // The newest child is active, so this command reaches the second one. After the MDIActivate
    // below, the same command reaches the first.
    m_pFrame->SendMessage(WM_COMMAND, ID_WNDTEST_CHILD_ONLY, 0);
    m_pFrame->MDIActivate(pFirst);
    // Drops the activation entries so that the comparison below sees the commands alone.
    g_mdiLog.erase(std::remove_if(g_mdiLog.begin(), g_mdiLog.end(),
                                  [](const std::string& s) { return s[0] == '+' || s[0] == '-'; }),
                   g_mdiLog.end());
    m_pFrame->SendMessage(WM_COMMAND, ID_WNDTEST_CHILD_ONLY, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_WNDTEST_FRAME_ONLY, 0);
    EXPECT_EQ(g_mdiLog, std::vector<std::string>({"frame child", "child 二", "child 一", "frame"}));

    // The window commands are enabled with a child and arrange the children.
    class CEnableRecorder : public CCmdUI
    {
    public:
        // Starts at neither TRUE nor FALSE, so a missing Enable call would show in the check.
        BOOL m_bEnabled = -1;
        void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    } recorder;
    recorder.m_nID = ID_WINDOW_CASCADE;
    // TRUE disables the command if no handler is found, so an enabled result proves that the
    // routing found one.
    recorder.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(recorder.m_bEnabled, TRUE);
    CRect rcFirst, rcSecond;
    pFirst->GetWindowRect(&rcFirst);
    pSecond->GetWindowRect(&rcSecond);
    // No cascade command is sent: children created at the default position are already staggered
    // and overlap. The temporary CRect takes the intersection, and only the return value is used.
    EXPECT_TRUE(CRect().IntersectRect(&rcFirst, &rcSecond));   // cascaded
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
    pFirst->GetWindowRect(&rcFirst);
    pSecond->GetWindowRect(&rcSecond);
    // The right and bottom edges of a rectangle are exclusive, so tiles that merely share an edge
    // do not intersect. Equal tops below show that they stand side by side and not one above the
    // other.
    EXPECT_FALSE(CRect().IntersectRect(&rcFirst, &rcSecond));   // tiled side by side
    EXPECT_EQ(rcFirst.top, rcSecond.top);
}

TEST_F(MDIWindowsTest, TemplateOpensDocumentsInChildrenOfTheMainFrame)
{
    CWnd* pOldMain = TestApp().m_pMainWnd;
    // The template opens its child frames inside the application's main window, so the test frame
    // takes that place until the end of the test.
    TestApp().m_pMainWnd = m_pFrame;
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_WNDTEST_MDICHILD, RUNTIME_CLASS(CMdiTestDoc),
                                                         RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CMdiTestView));
    // A NULL path makes a new, untitled document together with its child frame and view.
    CDocument* pFirstDoc = pTemplate->OpenDocumentFile(NULL);
    CDocument* pSecondDoc = pTemplate->OpenDocumentFile(NULL);
    ASSERT_TRUE(pFirstDoc != NULL && pSecondDoc != NULL);

    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    ASSERT_NE(pActive, nullptr);
    EXPECT_EQ(::GetParent(pActive->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), pSecondDoc);
    CString strTitle;
    pActive->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, pSecondDoc->GetTitle());

    // The views hear of MDI activation.
    POSITION pos = pFirstDoc->GetFirstViewPosition();
    CMdiTestView* pFirstView = static_cast<CMdiTestView*>(pFirstDoc->GetNextView(pos));
    pos = pSecondDoc->GetFirstViewPosition();
    CMdiTestView* pSecondView = static_cast<CMdiTestView*>(pSecondDoc->GetNextView(pos));
    // Opening the two documents has already activated and deactivated views, so the test compares
    // differences and not totals.
    int nFirstBefore = pFirstView->m_nActivations, nSecondOff = pSecondView->m_nDeactivations;
    // The parent frame of a view is its MDI child, the window that MDIActivate expects.
    m_pFrame->MDIActivate(pFirstView->GetParentFrame());
    EXPECT_EQ(m_pFrame->GetActiveDocument(), pFirstDoc);
    EXPECT_EQ(pFirstView->m_nActivations, nFirstBefore + 1);
    EXPECT_EQ(pSecondView->m_nDeactivations, nSecondOff + 1);

    pTemplate->CloseAllDocuments(FALSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    // The template was never added to the application, so the test deletes it. The documents refer
    // to their template and have to be closed first.
    delete pTemplate;
    // Put back before TearDown destroys the frame, so the application keeps no pointer to it.
    TestApp().m_pMainWnd = pOldMain;
}

// A key in a child is translated by the child's accelerators for its MDI frame: the command
// reaches the frame's routing, not only the child's.
TEST_F(MDIWindowsTest, ChildAcceleratorsTranslateForTheFrame)
{
    CLogChildWnd* pChild = NewChild("一");
    ASSERT_TRUE(pChild != NULL);
    // FVIRTKEY makes the key field a virtual-key code instead of a character. With no modifier
    // flags, F9 has to be pressed alone.
    ACCEL accel = {FVIRTKEY, VK_F9, ID_WNDTEST_FRAME_ONLY};
    pChild->SetAccelerators(::CreateAcceleratorTableA(&accel, 1));   // the child destroys it
    g_mdiLog.clear();
    // The message is built by hand and passed straight to PreTranslateMessage, so no message loop
    // or keyboard focus is involved.
    MSG msg = {};
    msg.hwnd = pChild->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F9;
    // The accelerator sends its WM_COMMAND before the call returns, so the log can be checked at
    // once.
    EXPECT_TRUE(pChild->PreTranslateMessage(&msg));
    EXPECT_EQ(g_mdiLog, std::vector<std::string>({"frame"}));
    // F8 is not in the table, so the message is left for normal dispatch.
    msg.wParam = VK_F8;
    EXPECT_FALSE(pChild->PreTranslateMessage(&msg));
}

TEST(MDIChildWndAlone, CreationWithoutAnMDIFrameFails)
{
    // Compared with the count after the failed Create: an unchanged number shows that the object
    // was deleted. pChild must not be used after that call.
    int nBefore = g_nLiveChildren;
    CLogChildWnd* pChild = new CLogChildWnd;   // deleted by the failed creation
    EXPECT_FALSE(pChild->Create(NULL, "孤兒"));
    EXPECT_EQ(g_nLiveChildren, nBefore);
}

} // namespace
