// CWnd objects and handles: subclassing, self-deleting windows, temporary wrappers, the main
// window, notifications and their reflection to the control, dialog-control command UI.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxhandlemap.h"
#include "TestApp.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// The handlers below append one line per call, and the tests check the whole vector or its size,
// so a missing, extra or reordered call shows up. The fixture's SetUp clears it, and a test that
// sends a second round clears it again in between.
std::vector<std::string> g_wndLog;
// Counted in a destructor because an object that has deleted itself can no longer be asked. It
// outlives a single test, so the test that uses it resets it first.
int g_nSelfDeleted = 0;
}

// Logs the keys an existing edit control gets; the edit control still does its work.
class CWndTestEditHook : public CWnd
{
public:
    // Lets the test see that subclassing called the PreSubclassWindow virtual.
    BOOL m_bPreSubclassed = FALSE;

protected:
    void PreSubclassWindow() override { m_bPreSubclassed = TRUE; }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        g_wndLog.push_back(std::string("hook char ") + (char)nChar);
        // Hands the character on to the edit control's original procedure. Without this call it
        // would be logged but never reach the text, and the test's "ab" check would fail.
        CWnd::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWndTestEditHook, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CWndTestSelfDeleting : public CWnd
{
public:
    ~CWndTestSelfDeleting() override { ++g_nSelfDeleted; }

protected:
    // PostNcDestroy is the last call a window makes on its object, so deleting here is in order.
    // Objects of this class must come from new, and a pointer to one is dead once its
    // DestroyWindow returns.
    void PostNcDestroy() override { delete this; }
};

// Parent of controls: handles their notifications
class CWndTestParent : public CWnd
{
protected:
    // Each handler that stores a result uses its own number (11, 12, 13, and 22 in the derived
    // class), so the value returned by Notify tells which one answered.
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        g_wndLog.push_back("parent click " + std::to_string(pNMHDR->idFrom));
        *pResult = 11;
    }
    afx_msg void OnDblClk(NMHDR*, LRESULT* pResult)
    {
        g_wndLog.push_back("parent dblclk");
        *pResult = 12;
    }
    afx_msg void OnRightClickRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        g_wndLog.push_back("parent rclick " + std::to_string(nID));
        *pResult = 13;
    }
    afx_msg BOOL OnReturnEx(UINT nID, NMHDR*, LRESULT*)
    {
        g_wndLog.push_back("parent return " + std::to_string(nID));
        // TRUE ends the routing here. The result is left unwritten, which is why the sender gets 0
        // although the handler ran.
        return TRUE;
    }
    afx_msg void OnButtonClicked() { g_wndLog.push_back("parent clicked 200"); }
    afx_msg void OnButtonRange(UINT nID) { g_wndLog.push_back("parent range " + std::to_string(nID)); }
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        // Logs the receiving window's own control id, so a broadcast shows which windows it
        // reached and in what order.
        g_wndLog.push_back("probe " + std::to_string(GetDlgCtrlID()));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// WM_APP and above is reserved for applications, so the number collides with neither system
// messages nor the WM_USER messages of control classes.
const UINT WM_WNDTEST_PROBE = WM_APP + 20;

// Code and id must both match: 105 lies in the NM_RCLICK range 100 to 110 but has no NM_CLICK
// entry, so a click from it goes unhandled. Id 101 has entries here so that the reflection test
// can tell whether the parent was reached.
BEGIN_MESSAGE_MAP(CWndTestParent, CWnd)
    ON_NOTIFY(NM_CLICK, 100, OnClick)
    ON_NOTIFY(NM_CLICK, 101, OnClick)
    ON_NOTIFY(NM_DBLCLK, 101, OnDblClk)
    ON_NOTIFY_RANGE(NM_RCLICK, 100, 110, OnRightClickRange)
    ON_NOTIFY_EX(NM_RETURN, 100, OnReturnEx)
    ON_BN_CLICKED(200, OnButtonClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 300, 305, OnButtonRange)
    ON_MESSAGE(WM_WNDTEST_PROBE, OnProbe)
END_MESSAGE_MAP()

// A control that handles its own notifications
class CWndTestReflector : public CWndTestParent
{
public:
    BOOL m_bPassDblClk = FALSE;
    // Not owned: the test that sets the brush also deletes it.
    HBRUSH m_hbr = NULL;

protected:
    afx_msg void OnReflectedClick(NMHDR*, LRESULT* pResult)
    {
        g_wndLog.push_back("child click");
        *pResult = 22;
    }
    afx_msg BOOL OnReflectedDblClk(NMHDR*, LRESULT*)
    {
        g_wndLog.push_back("child dblclk");
        // For a reflected _EX entry TRUE means handled and FALSE lets the parent have the
        // notification too. With m_bPassDblClk set this returns FALSE, and the parent's OnDblClk
        // then stores 12.
        return !m_bPassDblClk;
    }
    afx_msg void OnReflectedButton() { g_wndLog.push_back("child clicked"); }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        // The number is the CTLCOLOR_ type, 6 for a static control; " dc" is added only when a CDC
        // came with the call.
        g_wndLog.push_back("child ctlcolor " + std::to_string(nCtlColor) + (pDC != NULL ? " dc" : ""));
        return m_hbr;
    }
    DECLARE_MESSAGE_MAP()
};

// The base map is the parent class's, so a message without an entry here is still looked up there.
BEGIN_MESSAGE_MAP(CWndTestReflector, CWndTestParent)
    ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedClick)
    ON_NOTIFY_REFLECT_EX(NM_DBLCLK, OnReflectedDblClk)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Command UI of dialog controls
class CWndTestUpdater : public CCmdTarget
{
protected:
    afx_msg void OnUpdate301(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdate302(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->Enable(TRUE);
    }
    // Changes the text but not the enabled state, so that state is left to the check for a command
    // handler.
    afx_msg void OnUpdate303(CCmdUI* pCmdUI) { pCmdUI->SetText("更新後"); }
    // Its map entry is what counts: it keeps button 303 enabled when controls without a handler
    // are disabled.
    afx_msg void OnCommand303() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWndTestUpdater, CCmdTarget)
    ON_UPDATE_COMMAND_UI(301, OnUpdate301)
    ON_UPDATE_COMMAND_UI(302, OnUpdate302)
    ON_UPDATE_COMMAND_UI(303, OnUpdate303)
    ON_COMMAND(303, OnCommand303)
END_MESSAGE_MAP()

namespace {

// Gives each test a fresh top-level parent window; controls are created under it and go with it in
// TearDown.
class WndWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_wndLog.clear();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                      NULL, NULL));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        PumpPending();
    }
    // Creates a plain Win32 child without attaching a CWnd, so each test decides whether to wrap
    // or subclass it. A null hParent means m_parent.
    HWND CreateControl(LPCSTR lpszClass, LPCSTR lpszText, DWORD dwStyle, int nID, HWND hParent = NULL)
    {
        return ::CreateWindowExA(0, lpszClass, lpszText, WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 80, 20,
                                 hParent != NULL ? hParent : m_parent.m_hWnd,
                                 reinterpret_cast<HMENU>((INT_PTR)nID), AfxGetInstanceHandle(), NULL);
    }
    // Imitates a common control. SendMessage returns only after the handler has run, so the header
    // can live on the stack, and the return value is what the handler stored in *pResult.
    LRESULT Notify(HWND hWndFrom, UINT nID, UINT nCode)
    {
        NMHDR nmhdr = { hWndFrom, nID, nCode };
        return m_parent.SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&nmhdr));
    }

    CWndTestParent m_parent;
};

TEST_F(WndWindowTest, SubclassingAnExistingEditRoutesItsMessagesThroughTheMap)
{
    HWND hEdit = CreateControl("EDIT", "", ES_AUTOHSCROLL, 10);
    ASSERT_NE(nullptr, hEdit);
    // Taken before subclassing, to check later that unsubclassing puts the same procedure back.
    LONG_PTR pfnOriginal = ::GetWindowLongPtrA(hEdit, GWLP_WNDPROC);

    CWndTestEditHook hook;
    ASSERT_TRUE(hook.SubclassDlgItem(10, &m_parent));
    EXPECT_TRUE(hook.m_bPreSubclassed);
    EXPECT_EQ(hEdit, hook.m_hWnd);
    EXPECT_EQ(&hook, CWnd::FromHandlePermanent(hEdit));
    // FromHandle finds the permanent object first, so no temporary wrapper is made for a
    // subclassed window.
    EXPECT_EQ(&hook, CWnd::FromHandle(hEdit));

    ::SendMessageA(hEdit, WM_CHAR, 'a', 1);
    ::SendMessageA(hEdit, WM_CHAR, 'b', 1);
    std::vector<std::string> expected = { "hook char a", "hook char b" };
    EXPECT_EQ(expected, g_wndLog);
    CString strText;
    hook.GetWindowText(strText);
    EXPECT_STREQ("ab", strText);   // the edit control's own procedure still ran

    EXPECT_EQ(hEdit, hook.UnsubclassWindow());
    EXPECT_EQ(nullptr, hook.m_hWnd);
    EXPECT_EQ(pfnOriginal, ::GetWindowLongPtrA(hEdit, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hEdit));
    ::SendMessageA(hEdit, WM_CHAR, 'c', 1);
    // Still two entries: the third character went straight to the edit control, as the text "abc"
    // below confirms.
    EXPECT_EQ(2u, g_wndLog.size());
    ::GetWindowTextA(hEdit, strText.GetBuffer(16), 16);
    // Sets the length from the terminator the API wrote; needed before the string is used again.
    strText.ReleaseBuffer();
    EXPECT_STREQ("abc", strText);
}

TEST_F(WndWindowTest, SelfDeletingWindowsGoWithTheirWindow)
{
    g_nSelfDeleted = 0;
    CWndTestSelfDeleting* pFirst = new CWndTestSelfDeleting;
    ASSERT_TRUE(pFirst->Create(NULL, "one", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 1));
    // Kept aside because pFirst can't be read after DestroyWindow has deleted it.
    HWND hFirst = pFirst->m_hWnd;
    CWndTestSelfDeleting* pSecond = new CWndTestSelfDeleting;
    ASSERT_TRUE(pSecond->Create(NULL, "two", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 2));
    HWND hSecond = pSecond->m_hWnd;

    pFirst->DestroyWindow();
    EXPECT_EQ(1, g_nSelfDeleted);
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hFirst));

    // destroying the parent takes the child and its object
    m_parent.DestroyWindow();
    EXPECT_EQ(2, g_nSelfDeleted);
    EXPECT_FALSE(::IsWindow(hSecond));
}

TEST_F(WndWindowTest, DestroyingTheObjectDestroysItsWindow)
{
    // Declared outside the block so that the handle can still be tested after the object is gone.
    HWND hWnd;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.Create(NULL, "scoped", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 3));
        hWnd = wnd.m_hWnd;
        EXPECT_TRUE(::IsWindow(hWnd));
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(WndWindowTest, TemporaryWrappersLiveUntilIdle)
{
    HWND hStatic = CreateControl("STATIC", "x", 0, 20);
    ASSERT_NE(nullptr, hStatic);
    CWnd* pTemp = CWnd::FromHandle(hStatic);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hStatic, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hStatic));   // the same wrapper until idle
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hStatic));
    EXPECT_EQ(pTemp, m_parent.GetDlgItem(20));
    CMenu* pTempMenu = CMenu::FromHandle(::GetSystemMenu(m_parent.m_hWnd, FALSE));
    ASSERT_NE(nullptr, pTempMenu);

    // the map is created by the first FromHandle of this thread: fetch it, callbacks unused
    CHandleMap<HWND, CWnd>* pMap = AfxGetHandleMap<HWND, CWnd>(NULL, NULL);
    CHandleMap<HMENU, CMenu>* pMenuMap = AfxGetHandleMap<HMENU, CMenu>(NULL, NULL);
    // A lower bound only, since other lookups on this thread may have added wrappers of their own.
    EXPECT_GE(pMap->GetTemporaryCount(), 1u);
    EXPECT_GE(pMenuMap->GetTemporaryCount(), 1u);

    EXPECT_TRUE(TestApp().OnIdle(0));    // command UI first, then one more round
    EXPECT_FALSE(TestApp().OnIdle(1));   // frees the temporary wrappers
    // From here pTemp and pTempMenu are dangling, so the checks use the handles alone.
    EXPECT_EQ(0u, pMap->GetTemporaryCount());
    EXPECT_EQ(0u, pMenuMap->GetTemporaryCount());
    EXPECT_TRUE(::IsWindow(hStatic));   // the window itself stays
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
}

TEST_F(WndWindowTest, DestroyingTheMainWindowEndsTheMessageLoop)
{
    DrainQuit();
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL));
    // Being the registered main window is what makes its destruction post the quit message; the
    // pointer is cleared as well, so the application doesn't keep the address of this local
    // object.
    TestApp().m_pMainWnd = &wnd;
    EXPECT_EQ(&wnd, AfxGetMainWnd());
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, TestApp().m_pMainWnd);
    EXPECT_TRUE(DrainQuit());
}

TEST_F(WndWindowTest, NotificationsReachTheParentMap)
{
    HWND hPlain = CreateControl("STATIC", "", 0, 100);
    HWND hRange = CreateControl("STATIC", "", 0, 105);
    EXPECT_EQ(11, Notify(hPlain, 100, NM_CLICK));
    EXPECT_EQ(13, Notify(hRange, 105, NM_RCLICK));
    EXPECT_EQ(0, Notify(hPlain, 100, NM_RETURN));
    EXPECT_EQ(0, Notify(hRange, 105, NM_CLICK));   // no entry for id 105
    std::vector<std::string> expected = { "parent click 100", "parent rclick 105", "parent return 100" };
    EXPECT_EQ(expected, g_wndLog);
}

TEST_F(WndWindowTest, ReflectedNotificationsAreHandledByTheControlFirst)
{
    CWndTestReflector child;
    ASSERT_TRUE(child.Create(NULL, "child", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 101));

    EXPECT_EQ(22, Notify(child.m_hWnd, 101, NM_CLICK));
    std::vector<std::string> expected = { "child click" };
    EXPECT_EQ(expected, g_wndLog);   // the parent's ON_NOTIFY for 101 is not reached

    g_wndLog.clear();
    child.m_bPassDblClk = FALSE;
    // The child returns TRUE in this round, so the parent is not asked.
    Notify(child.m_hWnd, 101, NM_DBLCLK);
    child.m_bPassDblClk = TRUE;
    EXPECT_EQ(12, Notify(child.m_hWnd, 101, NM_DBLCLK));
    // The first line comes from the round the child kept, the other two from the round it passed
    // on.
    expected = { "child dblclk", "child dblclk", "parent dblclk" };
    EXPECT_EQ(expected, g_wndLog);
}

TEST_F(WndWindowTest, ButtonClicksReachTheParentUnlessTheButtonTakesThem)
{
    HWND hButton = CreateControl("BUTTON", "按鈕", BS_PUSHBUTTON, 200);
    HWND hRanged = CreateControl("BUTTON", "範圍", BS_PUSHBUTTON, 302);
    // Id 301 lies in the parent's range 300 to 305, so a missing "parent range 301" shows that the
    // button took its own click.
    HWND hOwn = CreateControl("BUTTON", "自己", BS_PUSHBUTTON, 301);
    CWndTestReflector own;
    ASSERT_TRUE(own.SubclassWindow(hOwn));

    ::SendMessageA(hButton, BM_CLICK, 0, 0);
    ::SendMessageA(hRanged, BM_CLICK, 0, 0);
    ::SendMessageA(hOwn, BM_CLICK, 0, 0);
    std::vector<std::string> expected = { "parent clicked 200", "parent range 302", "child clicked" };
    EXPECT_EQ(expected, g_wndLog);
    // Detaches the object before it goes out of scope; the button stays with the parent, which
    // destroys it.
    own.UnsubclassWindow();
}

TEST_F(WndWindowTest, ControlColorIsReflectedToTheControl)
{
    HWND hOwn = CreateControl("STATIC", "自己", 0, 400);
    HWND hPlain = CreateControl("STATIC", "一般", 0, 401);
    CWndTestReflector own;
    own.m_hbr = ::CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(own.SubclassWindow(hOwn));

    HDC hDC = ::CreateCompatibleDC(NULL);
    LRESULT lOwn = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hOwn));
    EXPECT_EQ(reinterpret_cast<LRESULT>(own.m_hbr), lOwn);
    // An assertion, not an expectation, because the next line indexes the vector.
    ASSERT_EQ(1u, g_wndLog.size());
    EXPECT_EQ("child ctlcolor 6 dc", g_wndLog[0]);

    LRESULT lPlain = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hPlain));
    EXPECT_NE(reinterpret_cast<LRESULT>(own.m_hbr), lPlain);   // the default colours
    EXPECT_EQ(1u, g_wndLog.size());

    // a control returning no brush leaves the choice to the parent
    HBRUSH hbr = own.m_hbr;
    // The handle was copied to hbr first, so the brush can still be deleted at the end.
    own.m_hbr = NULL;
    LRESULT lNone = m_parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hOwn));
    EXPECT_NE(0, lNone);
    ::DeleteDC(hDC);
    own.UnsubclassWindow();
    ::DeleteObject(hbr);
}

TEST_F(WndWindowTest, UpdateDialogControlsSetsControlStates)
{
    HWND h301 = CreateControl("BUTTON", "a", BS_PUSHBUTTON, 301);
    HWND h302 = CreateControl("BUTTON", "b", BS_AUTOCHECKBOX, 302);
    HWND h303 = CreateControl("BUTTON", "c", BS_PUSHBUTTON, 303);
    HWND h304 = CreateControl("BUTTON", "d", BS_PUSHBUTTON, 304);
    HWND h305 = CreateControl("BUTTON", "e", BS_AUTOCHECKBOX, 305);
    HWND h306 = CreateControl("EDIT", "f", 0, 306);
    CWndTestUpdater updater;
    // TRUE asks for controls without a handler to be disabled. 301 and 302 have update handlers,
    // 303 has update and command handlers, and 304 to 306 have none.
    m_parent.UpdateDialogControls(&updater, TRUE);

    EXPECT_FALSE(::IsWindowEnabled(h301));   // disabled by its handler
    EXPECT_TRUE(::IsWindowEnabled(h302));
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(h302, BM_GETCHECK, 0, 0));
    EXPECT_TRUE(::IsWindowEnabled(h303));    // has a command handler
    char sz[32];
    ::GetWindowTextA(h303, sz, sizeof(sz));
    EXPECT_STREQ("更新後", sz);
    EXPECT_FALSE(::IsWindowEnabled(h304));   // push button without any handler
    EXPECT_TRUE(::IsWindowEnabled(h305));    // check boxes are not disabled automatically
    EXPECT_TRUE(::IsWindowEnabled(h306));    // nor other controls

    ::EnableWindow(h304, TRUE);
    // With FALSE the missing handler no longer matters, so 304, just enabled by hand, stays
    // enabled.
    m_parent.UpdateDialogControls(&updater, FALSE);
    EXPECT_TRUE(::IsWindowEnabled(h304));
}

TEST_F(WndWindowTest, WindowTreeQueries)
{
    CWndTestParent inner;
    ASSERT_TRUE(inner.Create(NULL, "inner", WS_CHILD, CRect(0, 0, 50, 50), &m_parent, 7));
    // Declared after inner, so it is destroyed first, the child before its parent.
    CWndTestParent deep;
    ASSERT_TRUE(deep.Create(NULL, "deep", WS_CHILD, CRect(0, 0, 20, 20), &inner, 9));

    EXPECT_EQ(&deep, m_parent.GetDescendantWindow(9, TRUE));
    EXPECT_EQ(&inner, deep.GetParent());
    EXPECT_EQ(&m_parent, deep.GetTopLevelParent());
    // None of the windows up the chain is a frame window.
    EXPECT_EQ(nullptr, deep.GetParentFrame());
    EXPECT_EQ(nullptr, m_parent.GetDescendantWindow(12345));

    m_parent.SendMessageToDescendants(WM_WNDTEST_PROBE, 0, 0, FALSE);
    // Without the deep flag only direct children get the message; the sender itself is not among
    // them.
    std::vector<std::string> expected = { "probe 7" };
    EXPECT_EQ(expected, g_wndLog);
    g_wndLog.clear();
    m_parent.SendMessageToDescendants(WM_WNDTEST_PROBE, 0, 0, TRUE);
    expected = { "probe 7", "probe 9" };
    EXPECT_EQ(expected, g_wndLog);

    CWnd* pNull = NULL;
    EXPECT_EQ(nullptr, pNull->GetSafeHwnd());
    EXPECT_TRUE(inner.ModifyStyle(0, WS_TABSTOP));
    EXPECT_FALSE(inner.ModifyStyle(0, WS_TABSTOP));   // nothing changed
    EXPECT_TRUE(inner.GetStyle() & WS_TABSTOP);
}

TEST(WndMenuTest, MenuWrappersAndResourceMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(2001));
    EXPECT_EQ(&menu, CMenu::FromHandlePermanent(menu.m_hMenu));
    ASSERT_EQ(1u, menu.GetMenuItemCount());
    CString strText;
    menu.GetMenuString(0, strText, MF_BYPOSITION);
    EXPECT_STREQ("檔案(&F)", strText);
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(2101u, pPopup->GetMenuItemID(0));

    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_TRUE(popup.AppendMenu(MF_STRING, 50, "甲"));
    EXPECT_TRUE(popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 49, "乙"));
    EXPECT_EQ(49u, popup.GetMenuItemID(0));
    // Found by command id, so item 50 keeps its position 1 behind the inserted 49 and becomes 51.
    EXPECT_TRUE(popup.ModifyMenu(50, MF_BYCOMMAND | MF_STRING, 51, "丙"));
    EXPECT_EQ(51u, popup.GetMenuItemID(1));
    popup.CheckMenuItem(51, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(popup.GetMenuState(51, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(1u, popup.GetMenuItemCount());

    // Detach gives up ownership, so popup's destructor leaves the menu alone and the test must
    // destroy it itself.
    HMENU hMenu = popup.Detach();
    EXPECT_EQ(nullptr, popup.m_hMenu);
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hMenu));
    EXPECT_TRUE(::IsMenu(hMenu));
    ::DestroyMenu(hMenu);
}

TEST_F(WndWindowTest, CenterWindowCentersAChildInItsParent)
{
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, "c", WS_CHILD, CRect(0, 0, 100, 50), &m_parent, 5));
    child.CenterWindow();
    CRect rcParent, rcChild;
    m_parent.GetClientRect(&rcParent);
    child.GetWindowRect(&rcChild);
    // GetWindowRect gives screen coordinates; they must be converted before they can be compared
    // with the parent's client area.
    m_parent.ScreenToClient(&rcChild);
    // A client area 380 wide, for example, would put the left edge at (380 - 100) / 2 = 140.
    EXPECT_EQ((rcParent.right - 100) / 2, rcChild.left);
    EXPECT_EQ((rcParent.bottom - 50) / 2, rcChild.top);
    EXPECT_EQ(100, rcChild.right - rcChild.left);
}

} // namespace
