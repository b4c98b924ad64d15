// Message maps on real windows: creation by class name, handler parameters, chaining to the
// base class map, user, registered and posted messages, timers, Default().
#include "afxwin.h"
#include "afxpriv.h"
#include "TestApp.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

const UINT WM_PROBE_USER = WM_APP + 1;
const UINT WM_PROBE_DERIVED = WM_APP + 2;
// The system assigns this number at run time, so it cannot be a constant in the map.
// ON_REGISTERED_MESSAGE refers to the variable instead, which must therefore outlive the map.
const UINT s_nProbeRegistered = ::RegisterWindowMessageA("OvkAfxWndTest.Registered");

// Output longer than 255 characters is cut off but still terminated. The arguments pass through
// "..." unchecked, so they must match the format exactly; this is why callers cast handles, ids
// and message parameters.
std::string Fmt(const char* pszFormat, ...)
{
    char sz[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof(sz), pszFormat, args);
    va_end(args);
    return sz;
}

} // namespace

// Records every handler call with its decoded parameters.
class CWndTestProbe : public CWnd
{
    DECLARE_DYNCREATE(CWndTestProbe)
public:
    // Entries are appended in the order the handlers run. Tests read it by index for order, with
    // back() for the latest message, or with Logged() where other messages may come in between.
    std::vector<std::string> m_log;
    // This flag and the next must be set before Create, because OnCreate runs while Create is
    // still in progress.
    BOOL m_bFailCreate = FALSE;
    BOOL m_bThrowInCreate = FALSE;
    MSG m_msgSeen = {};

    bool Logged(const std::string& entry) const
    {
        for (const std::string& s : m_log)
            if (s == entry)
                return true;
        return false;
    }
    // Compares window handles rather than object pointers, so any CWnd wrapper of this window
    // counts as "self".
    std::string Who(CWnd* pWnd) const
    {
        if (pWnd == NULL)
            return "null";
        return pWnd->m_hWnd == m_hWnd ? "self" : "other";
    }

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        m_log.push_back("nccreate");
        // The base call must run and its result be returned: a FALSE from WM_NCCREATE stops the
        // creation.
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Logged before the failure flags are looked at, so a test can tell that the handler ran
        // even when the creation fails. A window name may be NULL, which "%s" must not be given.
        m_log.push_back(Fmt("create %s", lpcs->lpszName != NULL ? lpcs->lpszName : ""));
        if (m_bThrowInCreate)
            AfxThrowUserException();
        // Returning -1 from WM_CREATE makes the system destroy the window again, and Create then
        // reports failure.
        if (m_bFailCreate)
            return -1;
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { m_log.push_back(Fmt("size %u %dx%d", nType, cx, cy)); }
    afx_msg void OnMove(int x, int y) { m_log.push_back(Fmt("move %d,%d", x, y)); }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // A window timer repeats until it is killed. Stopping it first gives one log entry per
        // SetTimer, unless another tick is already on its way.
        KillTimer(nIDEvent);
        m_log.push_back(Fmt("timer %u", (unsigned)nIDEvent));
    }
    afx_msg LRESULT OnProbeUser(WPARAM wParam, LPARAM lParam)
    {
        m_log.push_back(Fmt("user %d %d", (int)wParam, (int)lParam));
        return (LRESULT)(wParam + lParam);
    }
    afx_msg LRESULT OnProbeRegistered(WPARAM wParam, LPARAM)
    {
        m_log.push_back(Fmt("registered %d", (int)wParam));
        return 77;
    }
    afx_msg LRESULT OnSetTextMsg(WPARAM, LPARAM lParam)
    {
        m_log.push_back(Fmt("settext %s", reinterpret_cast<LPCSTR>(lParam)));
        // Copied by value, because GetCurrentMessage points to state that is reused for the next
        // message.
        m_msgSeen = *GetCurrentMessage();
        // Passes the message on with its original parameters, so the window still stores the new
        // text after the handler has seen it.
        return Default();
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { m_log.push_back(Fmt("lbuttondown %u %d,%d", nFlags, pt.x, pt.y)); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint pt) { m_log.push_back(Fmt("rbuttonup %u %d,%d", nFlags, pt.x, pt.y)); }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        m_log.push_back(Fmt("wheel %u %d %d,%d", nFlags, zDelta, pt.x, pt.y));
        // TRUE marks the wheel message as handled and becomes the result of SendMessage.
        return TRUE;
    }
    afx_msg void OnXButtonDown(UINT nFlags, UINT nButton, CPoint pt)
    {
        m_log.push_back(Fmt("xbuttondown %u %u %d,%d", nFlags, nButton, pt.x, pt.y));
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { m_log.push_back(Fmt("keydown %u %u %u", nChar, nRepCnt, nFlags)); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { m_log.push_back(Fmt("char %u %u %u", nChar, nRepCnt, nFlags)); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        m_log.push_back(Fmt("setcursor %s %u %u", Who(pWnd).c_str(), nHitTest, message));
        return TRUE;
    }
    afx_msg LRESULT OnNcHitTest(CPoint pt)
    {
        m_log.push_back(Fmt("nchittest %d,%d", pt.x, pt.y));
        return HTCAPTION;
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt) { m_log.push_back(Fmt("contextmenu %s %d,%d", Who(pWnd).c_str(), pt.x, pt.y)); }
    afx_msg UINT OnGetDlgCode()
    {
        m_log.push_back("getdlgcode");
        return DLGC_WANTALLKEYS;
    }
    afx_msg void OnTimeChange() { m_log.push_back("timechange"); }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // The pointer is NULL when the message carries no control handle, as with a window's own
        // scroll bar.
        m_log.push_back(Fmt("hscroll %u %u %s", nSBCode, nPos, pScrollBar == NULL ? "null" : "bar"));
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        m_log.push_back("getminmaxinfo");
        // Written into the sender's structure; the test reads the 123 back after SendMessage
        // returns.
        lpMMI->ptMinTrackSize.x = 123;
    }
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
    {
        // The precision in "%.*s" limits the output to cbData bytes, since the copied block need
        // not end in a zero.
        m_log.push_back(Fmt("copydata %s %u %.*s", Who(pWnd).c_str(), (unsigned)pCopyDataStruct->dwData,
                            (int)pCopyDataStruct->cbData, static_cast<const char*>(pCopyDataStruct->lpData)));
        return TRUE;
    }
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect)
    {
        m_log.push_back(Fmt("sizing %u %ld", nSide, lpRect->right));
        // Must come after the log line, which records the incoming right edge. With left = 10 the
        // sender gets back 60.
        lpRect->right = lpRect->left + 50;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        // Logs "dc" only if the wrapper exists and holds a device context, which shows that the
        // handle in wParam was turned into a CDC.
        m_log.push_back(Fmt("erasebkgnd %s", pDC != NULL && pDC->m_hDC != NULL ? "dc" : "none"));
        return TRUE;
    }
    afx_msg void OnDestroy()
    {
        m_log.push_back("destroy");
        CWnd::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestProbe, CWnd)

BEGIN_MESSAGE_MAP(CWndTestProbe, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_PROBE_USER, OnProbeUser)
    ON_REGISTERED_MESSAGE(s_nProbeRegistered, OnProbeRegistered)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_XBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_WM_CONTEXTMENU()
    ON_WM_GETDLGCODE()
    ON_WM_TIMECHANGE()
    ON_WM_HSCROLL()
    ON_WM_GETMINMAXINFO()
    ON_WM_COPYDATA()
    ON_WM_SIZING()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// A class whose map adds to its base's map and overrides one handler.
class CWndTestDerivedProbe : public CWndTestProbe
{
    DECLARE_DYNCREATE(CWndTestDerivedProbe)
protected:
    afx_msg LRESULT OnDerivedOnly(WPARAM wParam, LPARAM)
    {
        m_log.push_back(Fmt("derived %d", (int)wParam));
        return 5;
    }
    afx_msg void OnMove(int x, int y)
    {
        m_log.push_back("derived move");
        // The map search stops at the first entry that matches, here the derived one, so the base
        // handler runs only because it is called explicitly. Without this line the "move" entry
        // would be missing.
        CWndTestProbe::OnMove(x, y);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CWndTestDerivedProbe, CWndTestProbe)

BEGIN_MESSAGE_MAP(CWndTestDerivedProbe, CWndTestProbe)
    ON_MESSAGE(WM_PROBE_DERIVED, OnDerivedOnly)
    ON_WM_MOVE()
END_MESSAGE_MAP()

namespace {

// A plain top-level window to hold the child windows of a test.
class WndMsgMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        // The host is not given WS_VISIBLE, so no window shows up while the tests run.
        ASSERT_TRUE(m_host.CreateEx(0, lpszClass, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL));
    }
    void TearDown() override
    {
        // Destroying the host destroys its children too. Their CWnd objects are still alive at
        // this point, because m_owned is freed only with the fixture, so OnDestroy can run on
        // them.
        m_host.DestroyWindow();
        PumpPending();
    }

    // Creates a window of the named class as a child of the host
    CWndTestProbe* CreateByName(LPCSTR lpszClassName, LPCSTR lpszTitle = "probe")
    {
        // An unknown name gives NULL, which the tests catch with ASSERT_NE before using the
        // window.
        CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
        if (pClass == NULL)
            return NULL;
        // The cast is unchecked, so the name has to be that of CWndTestProbe or a class derived
        // from it.
        CWndTestProbe* pWnd = static_cast<CWndTestProbe*>(pClass->CreateObject());
        // Ownership is taken before Create, so the object is freed with the fixture even if the
        // creation fails.
        m_owned.emplace_back(pWnd);
        if (!pWnd->Create(NULL, lpszTitle, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &m_host, 1))
            return NULL;
        return pWnd;
    }

    CWnd m_host;
    std::vector<std::unique_ptr<CWnd>> m_owned;
};

TEST_F(WndMsgMapTest, WindowCreatedByClassNameGetsCreateSizeTimerAndPostedMessages)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestProbe", "建立測試");
    ASSERT_NE(nullptr, pWnd);
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CWndTestProbe)));
    // FromHandlePermanent finds only real attached objects, never temporary wrappers, so this
    // shows that the handle is bound to the very object made by name.
    EXPECT_EQ(pWnd, CWnd::FromHandlePermanent(pWnd->m_hWnd));

    // WM_NCCREATE and WM_CREATE reach the map, in that order
    ASSERT_GE(pWnd->m_log.size(), 2u);
    EXPECT_EQ("nccreate", pWnd->m_log[0]);
    EXPECT_EQ("create 建立測試", pWnd->m_log[1]);

    // The new size differs from the initial 100 by 80, so WM_SIZE is sent. The window has no
    // border, which makes the client area the full 150 by 60; the 0 is SIZE_RESTORED.
    pWnd->MoveWindow(0, 0, 150, 60);
    EXPECT_TRUE(pWnd->Logged("size 0 150x60"));

    ASSERT_NE(0u, pWnd->SetTimer(7, 10));
    // WM_TIMER arrives only through the message queue, so the test has to pump messages until the
    // entry shows up.
    EXPECT_TRUE(PumpUntil([&] { return pWnd->Logged("timer 7"); }));

    ASSERT_TRUE(pWnd->PostMessage(WM_PROBE_USER, 11, 31));
    EXPECT_FALSE(pWnd->Logged("user 11 31"));   // posted, not yet dispatched
    EXPECT_TRUE(PumpUntil([&] { return pWnd->Logged("user 11 31"); }));
    // SendMessage calls the window procedure directly and returns the handler's result, 4 + 5 = 9,
    // with no pumping.
    EXPECT_EQ(9, pWnd->SendMessage(WM_PROBE_USER, 4, 5));

    EXPECT_EQ(77, pWnd->SendMessage(s_nProbeRegistered, 3, 0));
    EXPECT_TRUE(pWnd->Logged("registered 3"));
}

TEST_F(WndMsgMapTest, HandlersReceiveDecodedParameters)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestProbe");
    ASSERT_NE(nullptr, pWnd);
    WPARAM wSelf = reinterpret_cast<WPARAM>(pWnd->m_hWnd);

    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;
        // Handlers that return void give 0. The X button case expects TRUE although OnXButtonDown
        // returns void, so the dispatch code has to supply that result.
        LRESULT result;
    };
    // MK_LBUTTON | MK_SHIFT is 1 | 4 = 5. MAKELPARAM stores -5 as the word 0xFFFB, which must be
    // sign-extended to read -5 again and not 65531. The key data 0x003F0001 splits into a repeat
    // count of 1 in the low word and flags of 0x3F = 63 in the high word. MK_XBUTTON1 is 0x20 =
    // 32, with the button number in the high word of wParam.
    const Case cases[] = {
        { "mouse flags and signed point", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 12), "lbuttondown 5 -5,12", 0 },
        { "right button up", WM_RBUTTONUP, 0, MAKELPARAM(30, 40), "rbuttonup 0 30,40", 0 },
        { "wheel delta is signed", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, (WORD)(short)-240), MAKELPARAM(100, -3), "wheel 8 -240 100,-3", TRUE },
        { "x button", WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(3, 4), "xbuttondown 32 1 3,4", TRUE },
        { "key repeat and flags", WM_KEYDOWN, VK_F5, 0x003F0001, "keydown 116 1 63", 0 },
        { "character", WM_CHAR, 'x', 1, "char 120 1 0", 0 },
        { "move with negative x", WM_MOVE, 0, MAKELPARAM(-20, 15), "move -20,15", 0 },
        { "size type and extent", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "size 2 300x200", 0 },
        { "cursor hit test and mouse message", WM_SETCURSOR, wSelf, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "setcursor self 1 512", TRUE },
        { "hit test point and result", WM_NCHITTEST, 0, MAKELPARAM(7, 8), "nchittest 7,8", HTCAPTION },
        { "context menu from keyboard", WM_CONTEXTMENU, wSelf, MAKELPARAM(-1, -1), "contextmenu self -1,-1", 0 },
        { "dialog code result", WM_GETDLGCODE, 0, 0, "getdlgcode", DLGC_WANTALLKEYS },
        { "no parameters", WM_TIMECHANGE, 0, 0, "timechange", 0 },
        { "scroll without a control", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), 0, "hscroll 5 77 null", 0 },
    };
    for (const Case& c : cases)
    {
        // Starting each case with an empty log ensures that back() belongs to this message and not
        // to the one before.
        pWnd->m_log.clear();
        LRESULT lResult = pWnd->SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.result, lResult) << c.name;
        // Has to be an ASSERT: calling back() on an empty vector is undefined, so the test must
        // stop here if no handler ran.
        ASSERT_FALSE(pWnd->m_log.empty()) << c.name;
        EXPECT_EQ(c.expected, pWnd->m_log.back()) << c.name;
    }
}

TEST_F(WndMsgMapTest, PointerParametersAreTheSenderStructures)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestProbe");
    ASSERT_NE(nullptr, pWnd);

    MINMAXINFO mmi = {};
    pWnd->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(123, mmi.ptMinTrackSize.x);

    const char data[] = "報價";
    // cbData comes from strlen and leaves out the terminating zero, so the handler has to rely on
    // the length.
    COPYDATASTRUCT cds = { 42, (DWORD)strlen(data), const_cast<char*>(data) };
    EXPECT_EQ(TRUE, pWnd->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(pWnd->m_hWnd), reinterpret_cast<LPARAM>(&cds)));
    EXPECT_EQ(std::string("copydata self 42 ") + data, pWnd->m_log.back());

    RECT rc = { 10, 10, 500, 90 };
    EXPECT_EQ(TRUE, pWnd->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_EQ("sizing 2 500", pWnd->m_log.back());
    EXPECT_EQ(60, rc.right);

    // A memory DC is enough, as the handler only looks at the handle and draws nothing.
    HDC hDC = ::CreateCompatibleDC(NULL);
    EXPECT_EQ(TRUE, pWnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC)));
    EXPECT_EQ("erasebkgnd dc", pWnd->m_log.back());
    ::DeleteDC(hDC);
}

TEST_F(WndMsgMapTest, DerivedMapAddsToAndOverridesTheBaseMap)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestDerivedProbe");
    ASSERT_NE(nullptr, pWnd);
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CWndTestDerivedProbe)));
    // Entry 0 is "nccreate"; the derived class has no creation handlers, so both entries come from
    // the inherited map.
    EXPECT_EQ("create probe", pWnd->m_log[1]);   // from the base map

    EXPECT_EQ(5, pWnd->SendMessage(WM_PROBE_DERIVED, 8));
    EXPECT_EQ("derived 8", pWnd->m_log.back());
    EXPECT_EQ(3, pWnd->SendMessage(WM_PROBE_USER, 1, 2));   // base entry, found through the chain

    pWnd->m_log.clear();
    pWnd->SendMessage(WM_MOVE, 0, MAKELPARAM(4, 5));
    // Exactly two entries: the derived handler and its explicit call to the base. A third would
    // mean that the base map's own WM_MOVE entry had been dispatched as well.
    ASSERT_EQ(2u, pWnd->m_log.size());
    EXPECT_EQ("derived move", pWnd->m_log[0]);
    EXPECT_EQ("move 4,5", pWnd->m_log[1]);
}

TEST_F(WndMsgMapTest, DefaultPassesTheCurrentMessageOn)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestProbe");
    ASSERT_NE(nullptr, pWnd);
    // The text ends in a single backslash, escaped in the source, after double-byte characters, so
    // any mishandled byte would show in the comparison.
    pWnd->SetWindowText("中文標題\\");
    EXPECT_EQ("settext 中文標題\\", pWnd->m_log.back());
    EXPECT_EQ((UINT)WM_SETTEXT, pWnd->m_msgSeen.message);
    EXPECT_EQ(pWnd->m_hWnd, pWnd->m_msgSeen.hwnd);

    CString strText;
    pWnd->GetWindowText(strText);
    EXPECT_STREQ("中文標題\\", strText);   // the default procedure stored it
    // Both lengths count bytes, so a double-byte character adds two to each.
    EXPECT_EQ(strText.GetLength(), pWnd->GetWindowTextLength());
}

TEST_F(WndMsgMapTest, MessagesWithoutEntryGoToTheWindowClass)
{
    CWndTestProbe* pWnd = CreateByName("CWndTestProbe");
    ASSERT_NE(nullptr, pWnd);
    // WM_SETFONT / WM_GETFONT are not mapped: the default procedure answers
    EXPECT_EQ(0, pWnd->SendMessage(WM_GETFONT));
    // The AFX window procedure answers this query with 1 itself, without a map entry. The plain
    // default procedure would return 0, so the result shows that the window is connected to the
    // class library.
    EXPECT_EQ(1, ::SendMessageA(pWnd->m_hWnd, WM_QUERYAFXWNDPROC, 0, 0));
}

TEST_F(WndMsgMapTest, CreateFailsWhenOnCreateRefusesOrThrows)
{
    // Pass 0 refuses with -1 and pass 1 throws. In both the failure must come out as a FALSE from
    // Create, with no exception escaping to the test.
    for (int nMode = 0; nMode < 2; nMode++)
    {
        CWndTestProbe wnd;
        if (nMode == 0)
            wnd.m_bFailCreate = TRUE;
        else
            wnd.m_bThrowInCreate = TRUE;
        EXPECT_FALSE(wnd.Create(NULL, "fails", WS_CHILD, CRect(0, 0, 10, 10), &m_host, 2)) << nMode;
        // The handle was set while the creation messages ran, so it must have been cleared again
        // when the half-made window was destroyed.
        EXPECT_EQ(NULL, wnd.m_hWnd) << nMode;
        // "create " followed by the window title "fails".
        EXPECT_TRUE(wnd.Logged("create fails")) << nMode;
        // The child id 2 must not be found under the host, which shows that no window was left
        // behind.
        EXPECT_EQ(NULL, ::GetDlgItem(m_host.m_hWnd, 2)) << nMode;
    }
}

TEST_F(WndMsgMapTest, CreateWithUnknownClassFails)
{
    CWndTestProbe wnd;
    EXPECT_FALSE(wnd.CreateEx(0, "NoSuchClassOvk", "x", WS_CHILD, 0, 0, 10, 10, m_host.m_hWnd, NULL));
    EXPECT_EQ(NULL, wnd.m_hWnd);
    // The class name is not registered, so no window ever exists and not even WM_NCCREATE is sent.
    EXPECT_TRUE(wnd.m_log.empty());
}

TEST(WndClassTest, RegisterWndClassNamesAreStableAndRegistered)
{
    HCURSOR hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    // A system colour index plus one may stand in for a brush handle in a window class, so there
    // is nothing to delete afterwards.
    HBRUSH hbr = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    LPCTSTR lpsz1 = AfxRegisterWndClass(CS_DBLCLKS, hCursor, hbr);
    LPCTSTR lpsz2 = AfxRegisterWndClass(CS_DBLCLKS, hCursor, hbr);
    LPCTSTR lpsz3 = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, hCursor, hbr);
    // Compares the pointers, not the text: equal parameters must return the same stored name. That
    // name also has to survive the third call, since lpsz1 is read again below.
    EXPECT_EQ(lpsz1, lpsz2);
    EXPECT_STRNE(lpsz1, lpsz3);
    EXPECT_EQ(0, strncmp(lpsz1, "Afx:", 4));

    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), lpsz1, &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
    EXPECT_EQ(hCursor, wc.hCursor);
    EXPECT_EQ(hbr, wc.hbrBackground);
}

} // namespace
