// The report page views and the account verification panel: verification against the fixture
// accounts, the panel's keys and replies, the password change, the layouts, the split, the
// commands and the messages the views pass on.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <OVLog.h>
#include <PLXProxyApi.h>
#include <PaneWnd.h>
#include <ovCommon.h>
#include <ovSymbol.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AccountReportFixture.h"
#include "ColorSet.h"
#include "LogCapture.h"
#include "ModuleDocView.h"
#include "PlxReplyRouter.h"
#include "ReportViews.h"

using namespace accountreport;

namespace {

// Messages through the pre-translation of the windows on their way up, as the message loop does.
void Deliver(HWND hTop, UINT message, WPARAM wParam, LPARAM lParam = 0)
{
    // Keys go to the window that has the focus at this moment, read anew for each message. After a
    // key has moved the focus, the next one reaches the new field. Without a focus the message is
    // dropped.
    MSG msg = {::GetFocus(), message, wParam, lParam, 0, {0, 0}};
    if (msg.hwnd == NULL)
        return;
    // The walk goes from the target up through its parents to hTop and returns TRUE when one of
    // them handled the message; it must then not be dispatched. TranslateMessage is not called, so
    // a key down makes no WM_CHAR by itself.
    if (CWnd::WalkPreTranslateTree(hTop, &msg))
        return;
    ::DispatchMessageA(&msg);
}

void Pump(HWND hTop)
{
    MSG msg;
    // Takes at most 1000 messages, so a window that keeps posting to itself cannot hang the test.
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE); i++)
    {
        // Unlike Deliver, this handles messages of all windows of the thread, which is how posted
        // replies arrive.
        if (CWnd::WalkPreTranslateTree(hTop, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void SetShift(BOOL bDown)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The high bit marks a key as down. The state of the whole keyboard is read first and written
    // back, so other keys keep theirs. This changes the state that GetKeyState reads, not the
    // physical one.
    keys[VK_SHIFT] = bDown ? 0x80 : 0;
    keys[VK_LSHIFT] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

std::vector<std::string> Messages()
{
    // Gives the logged message texts in order. Tests compare the whole list, so an extra message
    // fails as well as a missing one.
    std::vector<std::string> texts;
    for (int i = 0; i < ovGetMessageCount(); ++i)
    {
        OVMessageRecord r;
        ovGetMessage(i, &r);
        texts.push_back((LPCTSTR)r.strText);
    }
    return texts;
}

std::string Text(UINT nID)
{
    // As a std::string the text is compared by its characters; two plain character pointers would
    // be compared by address.
    return (LPCTSTR)StringOf(nID);
}

std::string WindowText(CWnd* pWnd)
{
    CString str;
    pWnd->GetWindowText(str);
    return (LPCTSTR)str;
}

CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    // Window rectangles are in screen coordinates. The result is in client coordinates of the
    // parent, so it does not depend on where the frame stands on the screen.
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// Runs the real views in a test frame. The proxies post their replies to m_router, which hands
// them to pTarget, the view opened last. A reply therefore has an effect only after Pump, and a
// test can look at the busy state before it. The stored login, the verified flag and the split
// flag live in m_frame, where the views read and write them.
class ReportViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives message boxes an answer in advance, so none waits for a user.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        PLXVerifyClearAccounts();
        SetShift(FALSE);
        m_pOldMgr = SwapQuoteDataMgr(&m_mgr);
        // CreateDirectory makes one level at a time, so the server folder has to come before the
        // account folder inside it.
        CreateDirectoryA(m_folder.File(kKey).c_str(), NULL);
        CreateDirectoryA(m_folder.File((std::string(kKey) + "\\0004567").c_str()).c_str(), NULL);
        PLXQuerySetFolder(m_folder.Path().c_str());
        KNMsgSetQueryFolder(m_folder.Path().c_str());
        m_frame.tradeHome = "module://1";
        ASSERT_TRUE(m_frame.CreateHost(900, 600));
        // The router window has to exist first, because its handle is given to both proxies below.
        ASSERT_TRUE(m_router.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(PLXProxyInit(m_router.GetSafeHwnd(), 1, "test", "PLXObj.Test"));
        ASSERT_TRUE(KNMInit(m_router.GetSafeHwnd(), 1, "test", "NotiObj.Test"));
        // Deliver sends to the focus window, so the frame is made active before a test types.
        m_frame.SetActiveWindow();
        m_frame.SetForegroundWindow();
    }
    void TearDown() override
    {
        // The saved handle is what gets tested, since a test may have destroyed the view already
        // and its pointer cannot be relied on.
        if (m_pView != nullptr && ::IsWindow(m_hView))
            m_pView->DestroyWindow();
        m_docView.reset();
        m_frame.DestroyWindow();
        // Runs while the router window and both proxies still exist. They are shut down after it,
        // and the router goes after the proxies that post to it.
        PumpReplies();
        PLXProxyFini();
        KNMFini();
        m_router.DestroyWindow();
        SwapQuoteDataMgr(m_pOldMgr);
        PLXVerifyClearAccounts();
        SetShift(FALSE);
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }
    // A view of the class made as the page document makes it, then its initial update.
    template <class T>
    T* Open(const char* pszClass, CWnd* pParent = nullptr)
    {
        // Finds the class by its registered name and gives NULL when there is none. The test then
        // fails here and gets a null pointer back.
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
        EXPECT_NE(pClass, nullptr) << pszClass;
        if (pClass == nullptr)
            return nullptr;
        // The named class must derive from CChildViewWnd, as this cast does not check it. Whether
        // it is also a T is checked by the dynamic_cast at the end, which gives null if not.
        CChildViewWnd* pView = static_cast<CChildViewWnd*>(pClass->CreateObject());
        if (!pView->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 900, 600),
                           pParent != nullptr ? pParent : &m_frame, 1))
            return nullptr;
        m_pView = pView;
        m_hView = pView->GetSafeHwnd();
        // Set before the initial update, so replies to requests started there already find the
        // view.
        m_router.pTarget = pView;
        pView->OnInitView();
        // Lets the messages posted during the initial update arrive before the test looks at the
        // view.
        Pump(m_frame.GetSafeHwnd());
        return dynamic_cast<T*>(pView);
    }
    CReportViewBase* OpenReport(const char* pszClass = "CReportView")
    {
        return Open<CReportViewBase>(pszClass);
    }
    // The view inside a page view of a document on the module link.
    CReportViewBase* OpenReportPage(const char* pszClass, int nModule)
    {
        // The view takes its place among the modules from the link of the page it sits in, which
        // the next-report command needs. A null page gives a null view.
        CPageLink link;
        link.Set(CPageLink::SchemeModule, std::to_string(nModule).c_str(), "");
        m_docView.reset(new CModuleDocView);
        CView* pPage = m_docView->Open(link, &m_frame, 900, 600);
        return pPage != nullptr ? Open<CReportViewBase>(pszClass, pPage) : nullptr;
    }
    void Type(const char* pszText)
    {
        for (const char* p = pszText; *p != 0; ++p)
        {
            // The low byte is the virtual key and the high byte the shift state, which is left
            // out. A capital letter comes out right because the character itself goes in the
            // WM_CHAR below.
            const SHORT vk = ::VkKeyScanA(*p);
            Deliver(m_frame.GetSafeHwnd(), WM_KEYDOWN, LOBYTE(vk), 1);
            // The BYTE cast keeps a character above 127 from being sign-extended into a huge
            // WPARAM.
            Deliver(m_frame.GetSafeHwnd(), WM_CHAR, (BYTE)*p, 1);
        }
    }
    void Key(UINT vk) { Deliver(m_frame.GetSafeHwnd(), WM_KEYDOWN, vk, 1); }
    void ShiftTab()
    {
        // Shift is released at once, or the following keys of the test would count as shifted.
        SetShift(TRUE);
        Key(VK_TAB);
        SetShift(FALSE);
    }
    // Enter, then the reply the client posted.
    void Finish()
    {
        Key(VK_RETURN);
        Pump(m_frame.GetSafeHwnd());
    }
    // Account and password typed into the panel, the focus on the password, then Enter.
    void Submit(CAccountVerifyPanel* pPanel, const char* pszAccount, const char* pszPassword)
    {
        // Setting the text does not move the focus as typing does, so the focus is put on the
        // password explicitly.
        pPanel->GetEdit(0)->SetWindowText(pszAccount);
        pPanel->GetEdit(1)->SetWindowText(pszPassword);
        pPanel->FocusField(CAccountVerifyPanel::FocusPassword);
        Finish();
    }
    // The panel of a stock fills page opened with that stored login.
    CAccountVerifyPanel* OpenPanel(const char* pszAccount, const char* pszPassword)
    {
        // The login is stored before the page opens, so the panel finds it there from the start.
        m_frame.reportAccount = pszAccount;
        m_frame.reportPassword = pszPassword;
        CReportViewBase* pView = OpenReport();
        return pView != nullptr ? pView->GetPanel() : nullptr;
    }
    CAccountVerifyPanel* Panel() { return m_pView != nullptr ? static_cast<CReportViewBase*>(m_pView)->GetPanel() : nullptr; }

    CTestFolder m_folder{"ovkreportviews"};
    CAccountQuoteDataMgr m_mgr;
    // The manager that was in place before the test, put back by TearDown.
    CQuoteDataMgr* m_pOldMgr = nullptr;
    CTestMainFrame m_frame;
    // With a null pTarget the replies do not reach the view, which keeps a verification pending
    // for as long as a test needs.
    CPlxReplyRouter m_router;
    CChildViewWnd* m_pView = nullptr;
    // Kept beside the pointer so that TearDown can ask whether the window still exists without
    // touching the view object.
    HWND m_hView = NULL;
    std::unique_ptr<CModuleDocView> m_docView;
};

TEST_F(ReportViewsTest, AnUnverifiedPageShowsOnlyThePanel)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(dynamic_cast<CReportView*>(pView) != nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    EXPECT_TRUE(pPanel->IsWindowVisible());
    // While the page is unverified the panel takes the whole client area of 900 by 600, and the
    // report and both panes are hidden.
    EXPECT_EQ(ChildRect(pView, pPanel), CRect(0, 0, 900, 600));
    EXPECT_FALSE(pView->GetReportWnd()->IsWindowVisible());
    EXPECT_FALSE(pView->GetIndexPane()->IsWindowVisible());
    EXPECT_FALSE(pView->GetSymbolPane()->IsWindowVisible());
    EXPECT_EQ(pPanel->GetDlgCtrlID(), 9707);
    EXPECT_EQ(pView->GetReportWnd()->GetDlgCtrlID(), 9690);
    EXPECT_EQ(pView->GetIndexPane()->GetDlgCtrlID(), 9695);
    EXPECT_EQ(pView->GetSymbolPane()->GetDlgCtrlID(), 9696);
    EXPECT_EQ((LPCTSTR)pPanel->GetTitle(), Text(42160));
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(0)->GetSafeHwnd());
    // Mode 0 shows the account and password edits only.
    EXPECT_TRUE(pPanel->GetEdit(1)->IsWindowVisible());
    // Edit 2, like edit 3, belongs to the password change, which uses mode 1.
    EXPECT_FALSE(pPanel->GetEdit(2)->IsWindowVisible());
}

TEST_F(ReportViewsTest, TypedAccountAndPasswordAreVerifiedAndTheReportStarts)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    // The count is compared as a difference, since it may already hold the starts of earlier
    // tests.
    const int nStarts = PLXVerifyGetStarts();
    Type("4567");
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(1)->GetSafeHwnd());
    Type("pw");
    // Only the key, without Pump: the reply is still queued, so the request and the busy panel can
    // be examined first.
    Key(VK_RETURN);
    ASSERT_EQ(PLXVerifyGetStarts(), nStarts + 1);
    PLXParamVerify sent = {};
    PLXVerifyGetLastParam(&sent);
    // The account is filled with zeros at the left to seven digits: "4567" goes out as "0004567".
    // The edit shows the filled form afterwards.
    EXPECT_STREQ(sent.szAccount, "0004567");
    EXPECT_STREQ(sent.szPassword, "pw");
    EXPECT_STREQ(sent.szServer, kServer);
    EXPECT_STREQ(sent.szServerRecord, kKey);
    EXPECT_EQ(WindowText(pPanel->GetEdit(0)), "0004567");
    EXPECT_TRUE(pPanel->IsBusy());
    EXPECT_FALSE(pPanel->GetButton(0)->IsWindowEnabled());
    Pump(m_frame.GetSafeHwnd());
    EXPECT_EQ((LPCTSTR)m_frame.reportAccount, std::string("0004567"));
    EXPECT_EQ((LPCTSTR)m_frame.reportPassword, std::string("pw"));
    EXPECT_EQ(m_frame.reportVerified, 1);
    EXPECT_TRUE(pPanel->GetButton(0)->IsWindowEnabled());
    // Both the pending handle and the count of open requests must be back at zero, so the finished
    // request was released.
    EXPECT_EQ(pPanel->GetPendingHandle(), 0UL);
    EXPECT_EQ(PLXVerifyGetCount(), 0);
    EXPECT_TRUE(Messages().empty());
    // The report window took over: started, shown, the panel hidden.
    CReportMatchWnd& report = static_cast<CReportView*>(pView)->GetReport();
    EXPECT_NE(report.GetStrategy(), nullptr);
    EXPECT_TRUE(report.IsWindowVisible());
    EXPECT_FALSE(pPanel->IsWindowVisible());
    EXPECT_EQ(ChildRect(pView, &report), CRect(0, 0, 900, 600));
    EXPECT_TRUE(pView->AcceptsTypedSymbol());
}

TEST_F(ReportViewsTest, AVerifiedMarginPageQueriesTheAccount)
{
    // The login is stored but not yet verified, so the page opens on its panel and one Enter sends
    // what is stored.
    m_frame.reportAccount = "0004567";
    m_frame.reportPassword = "pw";
    CReportViewBase* pView = OpenReport("CReportFinanceQueryView");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetPanel()->GetDlgCtrlID(), 9709);
    // Taken after the page has opened, so the difference covers the query that follows the
    // verification and nothing before it.
    const int nQueries = PLXQueryGetStarts();
    Key(VK_RETURN);
    Pump(m_frame.GetSafeHwnd());
    EXPECT_EQ(m_frame.reportVerified, 1);
    EXPECT_EQ(PLXQueryGetStarts(), nQueries + 1);
    PLXParamQueryTDF query = {};
    PLXQueryGetLastParam(&query);
    EXPECT_STREQ(query.szAccount, "0004567");
}

// A transport of 0 lets the fixture accounts answer; another number is queued as the status of the
// next request. A refused password leaves the focus on the password field, and the other failures
// move it to the account.
TEST_F(ReportViewsTest, RefusedCodesAndTransportStatusesShowTheirMessages)
{
    struct Case
    {
        const char* account;
        const char* password;
        int transport;
        UINT message;
        int focus;
    } cases[] = {
        {"4567", "bad", 0, 50301, CAccountVerifyPanel::FocusPassword},
        {"1234567", "pw", 0, 50300, CAccountVerifyPanel::FocusAccount},
        {"9", "pw", 0, 50302, CAccountVerifyPanel::FocusAccount},
        {"10", "pw", 0, 57604, CAccountVerifyPanel::FocusAccount},
        {"11", "pw", 0, 50303, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", 1, 50274, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", 2, 50308, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", 3, 57607, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", 4, 57606, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", 5, 50304, CAccountVerifyPanel::FocusAccount},
        {"4567", "pw", -2, 50271, CAccountVerifyPanel::FocusAccount},
    };
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    for (const Case& c : cases)
    {
        // Each case is compared with a list of exactly one message, so those of the case before
        // have to go.
        ovClearMessageLog();
        if (c.transport != 0)
            PLXVerifyQueueStatus(c.transport);
        Submit(pPanel, c.account, c.password);
        EXPECT_EQ(Messages(), std::vector<std::string>{Text(c.message)}) << c.account << " " << c.transport;
        // Submit leaves the focus on the password, so an expected account focus shows that the
        // panel itself moved it.
        EXPECT_EQ(pPanel->GetFocusIndex(), c.focus) << c.account << " " << c.transport;
        EXPECT_EQ(m_frame.reportVerified, 0);
        // A failed attempt must not store the account that was typed.
        EXPECT_TRUE(m_frame.reportAccount.IsEmpty());
        EXPECT_TRUE(pPanel->GetButton(0)->IsWindowEnabled());
        EXPECT_EQ(PLXVerifyGetCount(), 0);
        EXPECT_TRUE(pPanel->IsWindowVisible());
    }
}

TEST_F(ReportViewsTest, AReplyOfAnotherHandleChangesNothing)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    pPanel->GetEdit(0)->SetWindowText("4567");
    pPanel->GetEdit(1)->SetWindowText("pw");
    pPanel->FocusField(CAccountVerifyPanel::FocusPassword);
    // The posted reply goes nowhere, so the panel stays pending and the test can send replies of
    // its own choice.
    m_router.pTarget = nullptr; // the reply waits
    Finish();
    const unsigned long hPending = pPanel->GetPendingHandle();
    ASSERT_NE(hPending, 0UL);
    // Neither a wrong handle nor zero may end the wait: the button stays disabled and no message
    // appears.
    pView->SendMessage(PLX_NOTIFY_MESSAGE, 0, (LPARAM)(hPending + 1));
    pView->SendMessage(PLX_NOTIFY_MESSAGE, 0, 0);
    EXPECT_EQ(pPanel->GetPendingHandle(), hPending);
    EXPECT_TRUE(pPanel->IsBusy());
    EXPECT_FALSE(pPanel->GetButton(0)->IsWindowEnabled());
    EXPECT_EQ(m_frame.reportVerified, 0);
    EXPECT_TRUE(Messages().empty());
    // The right handle ends the request, but the verified flag changes only when the message the
    // panel posts to the view is handled, hence the Pump before the last check.
    pView->SendMessage(PLX_NOTIFY_MESSAGE, 0, (LPARAM)hPending);
    EXPECT_EQ(m_frame.reportVerified, 0); // the view hears 0x5F8 posted
    Pump(m_frame.GetSafeHwnd());
    EXPECT_EQ(m_frame.reportVerified, 1);
}

TEST_F(ReportViewsTest, TheSeventhTypedAccountCharacterMovesToThePassword)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    Type("123456");
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(0)->GetSafeHwnd());
    // Seven characters fill the account field, and the last one typed moves the focus on.
    Type("7");
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(1)->GetSafeHwnd());
    EXPECT_EQ((LPCTSTR)pPanel->GetAccountField(), std::string("1234567"));
    // Setting the text does not move on.
    pPanel->FocusField(CAccountVerifyPanel::FocusAccount);
    pPanel->GetEdit(0)->SetWindowText("7654321");
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(0)->GetSafeHwnd());
    // A typed letter stays as typed.
    pPanel->GetEdit(0)->SetWindowText("");
    // Three characters do not fill the field, so Tab is needed here. "98a" is neither padded nor
    // cleaned on leaving the field.
    Type("98a");
    Key(VK_TAB);
    Type("x");
    EXPECT_EQ(WindowText(pPanel->GetEdit(0)), "98a");
    EXPECT_EQ((LPCTSTR)pPanel->GetAccountField(), std::string("98a"));
    EXPECT_EQ(pPanel->GetEdit(0)->GetLimitText(), 7u);
    EXPECT_EQ(pPanel->GetEdit(1)->GetLimitText(), 10u);
}

TEST_F(ReportViewsTest, EnterOnANewAccountWithoutPasswordMovesOnTheStoredOneSendsItsPassword)
{
    CAccountVerifyPanel* pPanel = OpenPanel("0004567", "pw");
    ASSERT_NE(pPanel, nullptr);
    // The stored account shows while the field is empty.
    EXPECT_EQ(WindowText(pPanel->GetEdit(0)), "0004567");
    const int nStarts = PLXVerifyGetStarts();
    pPanel->FocusField(CAccountVerifyPanel::FocusAccount);
    // This account is not the stored one and the password field is empty, so Enter has no password
    // to send. It moves to the password field and starts nothing.
    pPanel->GetEdit(0)->SetWindowText("1234567");
    Key(VK_RETURN);
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts);
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(1)->GetSafeHwnd());
    pPanel->FocusField(CAccountVerifyPanel::FocusAccount);
    // The account matches the stored one, so the stored password is sent although the password
    // field is empty.
    pPanel->GetEdit(0)->SetWindowText("0004567");
    Key(VK_RETURN);
    ASSERT_EQ(PLXVerifyGetStarts(), nStarts + 1);
    PLXParamVerify sent = {};
    PLXVerifyGetLastParam(&sent);
    EXPECT_STREQ(sent.szAccount, "0004567");
    EXPECT_STREQ(sent.szPassword, "pw");
    Pump(m_frame.GetSafeHwnd());
    // An empty account is asked for.
    ovClearMessageLog();
    // The stored account has to go too, because it would be used again for an empty field.
    m_frame.reportAccount.Empty();
    pPanel->FocusField(CAccountVerifyPanel::FocusPassword);
    pPanel->GetEdit(0)->SetWindowText("");
    Key(VK_RETURN);
    EXPECT_EQ(Messages(), std::vector<std::string>{Text(57605)});
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts + 1);
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(0)->GetSafeHwnd());
}

TEST_F(ReportViewsTest, TabAndShiftTabFollowTheFieldOrderOfBothModes)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    // Puts the focus on a field, presses the key and returns the index of the field that then has
    // the focus.
    auto walk = [&](CAccountVerifyPanel* p, BOOL bBack, int nFrom) {
        p->FocusField(nFrom);
        if (bBack)
            ShiftTab();
        else
            Key(VK_TAB);
        return p->FocusIndexOf(::GetFocus());
    };
    // Both arrays are indexed by the starting field. Mode 0 has no fields 3 and 4, so their
    // entries, like entry 0, are fillers that the loop skips. Forward the order is 1, 2, 5, 6, 7
    // and back to 1.
    const int tab0[] = {0, 2, 5, 0, 0, 6, 7, 1};
    const int back0[] = {0, 7, 1, 0, 0, 2, 5, 6};
    for (int n : {1, 2, 5, 6, 7})
    {
        EXPECT_EQ(walk(pPanel, FALSE, n), tab0[n]) << "tab from " << n;
        EXPECT_EQ(walk(pPanel, TRUE, n), back0[n]) << "shift+tab from " << n;
    }
    // Alt+A, Alt+P.
    Deliver(m_frame.GetSafeHwnd(), WM_SYSKEYDOWN, 'P', 1 << 29);
    EXPECT_EQ(pPanel->FocusIndexOf(::GetFocus()), 2);
    Deliver(m_frame.GetSafeHwnd(), WM_SYSKEYDOWN, 'A', 1 << 29);
    EXPECT_EQ(pPanel->FocusIndexOf(::GetFocus()), 1);
    // The fixture keeps track of one view, so the first is destroyed here before Open replaces the
    // pointer.
    m_pView->DestroyWindow();
    m_pView = nullptr;

    CLoginChDataView* pChange = Open<CLoginChDataView>("CLoginChDataView");
    ASSERT_NE(pChange, nullptr);
    CAccountVerifyPanel* p1 = &pChange->GetPanel();
    EXPECT_EQ(p1->GetMode(), 1);
    // With the new password and its confirmation shown, the order runs through all seven fields
    // and from 7 back to 1.
    const int tab1[] = {0, 2, 3, 4, 5, 6, 7, 1};
    const int back1[] = {0, 7, 1, 2, 3, 4, 5, 6};
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_EQ(walk(p1, FALSE, n), tab1[n]) << "mode 1 tab from " << n;
        EXPECT_EQ(walk(p1, TRUE, n), back1[n]) << "mode 1 shift+tab from " << n;
    }
    Deliver(m_frame.GetSafeHwnd(), WM_SYSKEYDOWN, 'N', 1 << 29);
    EXPECT_EQ(p1->FocusIndexOf(::GetFocus()), 3);
}

TEST_F(ReportViewsTest, EscWhileBusyReturnsToIdleEscWhenIdleCancels)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    // Holds the reply back, so the panel is still busy when Esc comes.
    m_router.pTarget = nullptr;
    Submit(pPanel, "4567", "pw");
    ASSERT_TRUE(pPanel->IsBusy());
    EXPECT_EQ(PLXVerifyGetCount(), 1);
    // Esc gives up the pending request and releases its handle. The page stays where it is and no
    // other page opens.
    pPanel->SendMessage(WM_PANEL_ESCAPE);
    EXPECT_FALSE(pPanel->IsBusy());
    EXPECT_TRUE(pPanel->GetButton(0)->IsWindowEnabled());
    EXPECT_EQ(PLXVerifyGetCount(), 0);
    EXPECT_TRUE(m_frame.openedUrls.empty());
    // Idle: Cancel.
    m_frame.reportAccount = "0004567";
    m_frame.reportVerified = 1;
    pPanel->SendMessage(WM_COMMAND, CAccountVerifyPanel::ID_ESCAPE);
    EXPECT_TRUE(m_frame.reportAccount.IsEmpty());
    EXPECT_TRUE(m_frame.reportPassword.IsEmpty());
    EXPECT_EQ(m_frame.reportVerified, 0);
    EXPECT_EQ(m_frame.openedUrls, std::vector<std::string>{"module://1|0"});
}

TEST_F(ReportViewsTest, KeypadStarResetsTheFieldsAndTheStoredLogin)
{
    CAccountVerifyPanel* pPanel = OpenPanel("0004567", "pw");
    ASSERT_NE(pPanel, nullptr);
    pPanel->GetEdit(1)->SetWindowText("abc");
    pPanel->FocusField(CAccountVerifyPanel::FocusPassword);
    // The star clears the typed texts and also the login kept in the frame; otherwise the stored
    // account would show again in the empty field.
    Key(VK_MULTIPLY);
    EXPECT_TRUE(m_frame.reportAccount.IsEmpty());
    EXPECT_EQ(WindowText(pPanel->GetEdit(0)), "");
    EXPECT_EQ(WindowText(pPanel->GetEdit(1)), "");
    EXPECT_EQ(::GetFocus(), pPanel->GetEdit(0)->GetSafeHwnd());
}

TEST_F(ReportViewsTest, PasswordChangeRefusesAnUnlikeConfirmationAndStoresTheNewPassword)
{
    m_frame.reportAccount = "0004567";
    m_frame.reportPassword = "pw";
    CLoginChDataView* pView = Open<CLoginChDataView>("CLoginChDataView");
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel& panel = pView->GetPanel();
    EXPECT_EQ(panel.GetDlgCtrlID(), 9707);
    EXPECT_EQ((LPCTSTR)panel.GetTitle(), Text(42163));
    EXPECT_TRUE(panel.GetEdit(3)->IsWindowVisible());
    EXPECT_EQ(panel.GetEdit(2)->GetLimitText(), 10u);
    EXPECT_EQ(panel.GetEdit(3)->GetLimitText(), 10u);
    const int nStarts = PLXVerifyGetStarts();
    panel.GetEdit(0)->SetWindowText("0004567");
    panel.GetEdit(1)->SetWindowText("pw");
    panel.GetEdit(2)->SetWindowText("new1");
    panel.GetEdit(3)->SetWindowText("new2");
    // The confirmation is compared before anything is sent. With "new1" and "new2" the start count
    // stays the same and the focus remains on the confirmation.
    panel.FocusField(CAccountVerifyPanel::FocusConfirm);
    Finish();
    EXPECT_EQ(Messages(), std::vector<std::string>{Text(50275)});
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts);
    EXPECT_EQ(panel.GetFocusIndex(), CAccountVerifyPanel::FocusConfirm);
    ovClearMessageLog();
    panel.GetEdit(3)->SetWindowText("new1");
    panel.FocusField(CAccountVerifyPanel::FocusConfirm);
    Finish();
    ASSERT_EQ(PLXVerifyGetStarts(), nStarts + 1);
    PLXParamChangePwd sent = {};
    // A password change counts among the verify starts, but its parameters are read by a call of
    // their own.
    PLXChangePwdGetLastParam(&sent);
    EXPECT_STREQ(sent.szAccount, "0004567");
    EXPECT_STREQ(sent.szOldPassword, "pw");
    EXPECT_STREQ(sent.szNewPassword, "new1");
    EXPECT_STREQ(sent.szServerRecord, kKey);
    // Here success gives a message too, and the new password replaces the stored one. The change
    // does not verify the account, so the flag stays 0.
    EXPECT_EQ(Messages(), std::vector<std::string>{Text(50309)});
    EXPECT_EQ((LPCTSTR)m_frame.reportPassword, std::string("new1"));
    EXPECT_EQ(m_frame.reportVerified, 0);
}

// Texts the request's ten-character fields cannot hold are refused whole, nothing sent.
TEST_F(ReportViewsTest, TextsLongerThanTheirFieldsAreRefused)
{
    CLoginChDataView* pView = Open<CLoginChDataView>("CLoginChDataView");
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel& panel = pView->GetPanel();
    const int nStarts = PLXVerifyGetStarts();
    panel.GetEdit(0)->SetWindowText("0004567");
    panel.GetEdit(1)->SetWindowText("pw");
    // Eleven characters. The edit's limit of 10 applies to typing and not to SetWindowText, so the
    // panel has to check the length itself.
    panel.GetEdit(2)->SetWindowText("abcdefghijk");
    panel.GetEdit(3)->SetWindowText("abcdefghijk");
    panel.FocusField(CAccountVerifyPanel::FocusConfirm);
    Finish();
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts);
    EXPECT_EQ(Messages(), std::vector<std::string>{Text(50301)});
    ovClearMessageLog();
    // A service text of eleven characters.
    m_mgr.SetTexts("RK01", "SERVICE0011");
    panel.GetEdit(2)->SetWindowText("new1");
    panel.GetEdit(3)->SetWindowText("new1");
    panel.FocusField(CAccountVerifyPanel::FocusConfirm);
    Finish();
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts);
    EXPECT_EQ(Messages(), std::vector<std::string>{Text(50176)});
    EXPECT_FALSE(panel.IsBusy());
}

TEST_F(ReportViewsTest, PasswordsNeverReachTheLog)
{
    CTestFolder logFolder("ovkreportviewslog");
    CLogCapture log(logFolder);
    // The level is remembered because the test logs at its own level and puts this one back once
    // the text has been read.
    const int nLevel = OVLogGetLevel();
    OVLogInit(logFolder.Path().c_str(), 60, 8);
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    Submit(pPanel, "4567", "Secret9");
    const std::string text = log.Text();
    OVLogInit(logFolder.Path().c_str(), 60, nLevel);
    // These two lines show that the exchange did reach the log. Without them, not finding the
    // password would prove nothing.
    EXPECT_NE(text.find("Send Login account Message to Server"), std::string::npos);
    EXPECT_NE(text.find("Get Server Notify"), std::string::npos);
    EXPECT_EQ(text.find("Secret9"), std::string::npos);
}

} // namespace

namespace {

// The views of a verified account.
class VerifiedReportViewsTest : public ReportViewsTest
{
protected:
    // The login and the flag are set after the base has prepared the frame and before any view
    // opens, so the pages start on their report without the panel.
    void SetUp() override
    {
        ReportViewsTest::SetUp();
        m_frame.reportAccount = "0004567";
        m_frame.reportPassword = "pw";
        m_frame.reportVerified = 1;
    }
    void TearDown() override
    {
        // The base goes first, because it destroys the view and puts the old manager back. Then
        // the manager's window can go, and last its parent. A test that never called UseSymbols
        // has neither window.
        ReportViewsTest::TearDown();
        m_mgr.Fini();
        if (m_mgr.GetSafeHwnd() != NULL)
            m_mgr.DestroyWindow();
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
    }
    // The symbol table with a symbol of each kind and sub-kind given.
    void UseSymbols(const std::vector<std::tuple<const char*, int, int>>& symbols)
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_mgr.Create(&m_parent, 1001));
        m_mgr.Init();
        ASSERT_TRUE(m_folder.Write("SymbolList.ini", "[Lists]\r\n"));
        ASSERT_TRUE(m_mgr.GetSymbolListMgr() != NULL && m_mgr.GetSymbolListMgr()->Init(m_folder.Path().c_str(), 1));
        CSymbolTableMgr* pTable = m_mgr.GetSymbolTable();
        ASSERT_NE(pTable, nullptr);
        for (const auto& s : symbols)
        {
            std::string cell(std::get<0>(s));
            // Symbols are handed over in cells of 15 characters filled with blanks; the calls
            // after that use the plain name.
            cell.resize(15, ' ');
            ASSERT_TRUE(pTable->AddSymbols(1, cell.c_str(), 1));
            ASSERT_TRUE(pTable->SetSymbolKind(std::get<0>(s), std::get<1>(s)));
            // A negative sub-kind means that none is stored, which is a case of its own for the
            // symbol check.
            if (std::get<2>(s) >= 0)
                ASSERT_TRUE(pTable->SetSymbolValue(std::get<0>(s), 111, std::get<2>(s)));
        }
    }
    CString PaneSymbol(CPaneWnd* pPane)
    {
        CString str;
        pPane->GetSymbol(str);
        return str;
    }
    COLORREF Pixel(CWnd* pWnd, int x, int y)
    {
        // Reads what is on the window now, so the window must have been painted before.
        CClientDC dc(pWnd);
        return dc.GetPixel(x, y);
    }

    CWnd m_parent;
};

TEST_F(VerifiedReportViewsTest, TheSplitPutsTheReportAboveTheIndexAndSymbolPanes)
{
    // Set before the page opens, so the first layout is already the split one.
    m_frame.reportSplit = 1;
    CReportViewBase* pView = OpenReport("CReportStoreQueryView");
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->GetPanel()->IsWindowVisible());
    // Half of 600 gives the report 0 to 300, and the line takes y = 300, so the panes start at
    // 301. Below, a third of 900 puts the upright line at x = 300 and the symbol pane starts at
    // 301.
    EXPECT_EQ(ChildRect(pView, pView->GetReportWnd()), CRect(0, 0, 900, 300));
    EXPECT_EQ(ChildRect(pView, pView->GetIndexPane()), CRect(0, 301, 300, 600));
    EXPECT_EQ(ChildRect(pView, pView->GetSymbolPane()), CRect(301, 301, 900, 600));
    EXPECT_TRUE(pView->GetIndexPane()->IsWindowVisible());
    EXPECT_EQ(pView->GetReportWnd()->GetDlgCtrlID(), 9691);
    EXPECT_EQ(pView->GetIndexPane()->GetDlgCtrlID(), 9697);
    EXPECT_EQ(pView->GetSymbolPane()->GetDlgCtrlID(), 9698);
    // The black lines between them: across at half height, down at a third of the width.
    pView->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // Each point lies on one line and away from the crossing at (300, 300), so both lines are
    // checked separately.
    EXPECT_EQ(Pixel(pView, 450, 300), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(pView, 300, 450), RGB(0, 0, 0));
    // The panes' symbols: the report's first symbol and the index.
    EXPECT_EQ(PaneSymbol(pView->GetSymbolPane()), CString("1101.TW"));
    EXPECT_EQ(PaneSymbol(pView->GetIndexPane()), CString("TSE.TW"));
    CString strActive;
    EXPECT_TRUE(pView->GetActiveSymbol(strActive));
    EXPECT_EQ(strActive, CString("1101.TW"));
}

TEST_F(VerifiedReportViewsTest, SlashTogglesTheSplitAndIsSwallowed)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    pView->SetFocus();
    EXPECT_EQ(ChildRect(pView, pView->GetReportWnd()), CRect(0, 0, 900, 600));
    EXPECT_FALSE(pView->GetSymbolPane()->IsWindowVisible());
    // Built by hand because the result of the walk matters here: TRUE means that the key goes no
    // further. The empty symbolEntry at the end confirms that the frame did not take the slash as
    // typed input.
    MSG msg = {pView->GetSafeHwnd(), WM_KEYDOWN, VK_OEM_2, 1, 0, {0, 0}};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(m_frame.GetSafeHwnd(), &msg));
    EXPECT_EQ(m_frame.reportSplit, 1);
    EXPECT_EQ(ChildRect(pView, pView->GetReportWnd()), CRect(0, 0, 900, 300));
    EXPECT_TRUE(pView->GetSymbolPane()->IsWindowVisible());
    // The command toggles the same flag as the key, here back to the full page.
    pView->SendMessage(WM_COMMAND, CReportViewBase::ID_TOGGLE_SPLIT);
    EXPECT_EQ(m_frame.reportSplit, 0);
    EXPECT_FALSE(pView->GetSymbolPane()->IsWindowVisible());
    EXPECT_TRUE(m_frame.symbolEntry.empty());
}

TEST_F(VerifiedReportViewsTest, MenuCommandsFollowTheVerifiedAndSplitFlags)
{
    struct Case
    {
        const char* view;
        int verified;
        int split;
        BOOL next, mode, splitEnabled;
        int splitCheck;
    } cases[] = {
        {"CReportView", 1, 0, TRUE, TRUE, TRUE, 0},
        {"CReportView", 1, 1, TRUE, TRUE, TRUE, 1},
        {"CReportView", 0, 1, FALSE, FALSE, FALSE, -1},
        {"CReportStoreQueryView", 1, 1, TRUE, FALSE, TRUE, 1},
        {"CReportMatchViewFX", 1, 0, TRUE, FALSE, TRUE, 0},
    };
    // Records what the update handlers ask for. The base class would need a menu or a control to
    // act on, and the probe has neither. A value still at -1 means that the handler did not make
    // that call.
    class CProbe : public CCmdUI
    {
    public:
        BOOL enabled = -1;
        int check = -1;
        // Sets m_bEnableChanged as the base class does, so DoUpdate knows that a handler answered.
        void Enable(BOOL bOn) override { enabled = bOn; m_bEnableChanged = TRUE; }
        void SetCheck(int n) override { check = n; }
    };
    for (const Case& c : cases)
    {
        m_frame.reportVerified = c.verified;
        m_frame.reportSplit = c.split;
        const int nModule = c.view == std::string("CReportView") ? 8 : 9;
        CReportViewBase* pView = OpenReportPage(c.view, nModule);
        ASSERT_NE(pView, nullptr);
        BOOL results[3] = {-1, -1, -1};
        int nCheck = -1;
        // The commands 7121, 7122 and 7123 are next report, mode and split, in the order of the
        // result array. Mode is on only for a verified CReportView, and an unverified page leaves
        // the split check untouched.
        for (UINT id = 7121; id <= 7123; ++id)
        {
            CProbe probe;
            probe.m_nID = id;
            probe.DoUpdate(pView, FALSE);
            results[id - 7121] = probe.enabled;
            if (id == 7123)
                nCheck = probe.check;
        }
        EXPECT_EQ(results[0], c.next) << c.view << " " << c.verified;
        EXPECT_EQ(results[1], c.mode) << c.view << " " << c.verified;
        EXPECT_EQ(results[2], c.splitEnabled) << c.view << " " << c.verified;
        EXPECT_EQ(nCheck, c.splitCheck) << c.view << " " << c.verified;
        // The view is a child of the page view, so it goes before the document that owns the page.
        pView->DestroyWindow();
        m_pView = nullptr;
        m_docView.reset();
    }
}

TEST_F(VerifiedReportViewsTest, NextReportOpensTheFollowingModuleWithTheViewParameters)
{
    // These parameters must be carried over unchanged into the link of the next page.
    m_frame.viewParams = "?;PG,2330.TW";
    // The modules form a ring from 8 to 11: 9 leads to 10, and 11 goes back to 8.
    struct Case { const char* view; int module; const char* link; } cases[] = {
        {"CReportStoreQueryView", 9, "module://10?;PG,2330.TW|0"},
        {"CReportMatchViewFX", 11, "module://8?;PG,2330.TW|0"},
        {"CReportView", 8, "module://9?;PG,2330.TW|0"},
    };
    for (const Case& c : cases)
    {
        m_frame.openedUrls.clear();
        CReportViewBase* pView = OpenReportPage(c.view, c.module);
        ASSERT_NE(pView, nullptr);
        pView->SendMessage(WM_COMMAND, CReportViewBase::ID_NEXT_REPORT);
        EXPECT_EQ(m_frame.openedUrls, std::vector<std::string>{c.link}) << c.view;
        // 7121 is sent on as 6205.
        m_frame.openedUrls.clear();
        pView->SendMessage(WM_COMMAND, CReportViewBase::ID_MENU_NEXT_REPORT);
        EXPECT_EQ(m_frame.openedUrls, std::vector<std::string>{c.link}) << c.view;
        pView->DestroyWindow();
        m_pView = nullptr;
        m_docView.reset();
    }
    // Not verified: nothing opens.
    m_frame.reportVerified = 0;
    // The list is emptied once more, so an empty list afterwards means that the unverified page
    // opened nothing.
    m_frame.openedUrls.clear();
    CReportViewBase* pView = OpenReportPage("CReportStoreQueryView", 9);
    ASSERT_NE(pView, nullptr);
    pView->SendMessage(WM_COMMAND, CReportViewBase::ID_NEXT_REPORT);
    EXPECT_TRUE(m_frame.openedUrls.empty());
}

TEST_F(VerifiedReportViewsTest, AReportCellSymbolReachesThePanesWhenItsKindIsAccepted)
{
    // Each entry is symbol, kind and sub-kind. Kind 4 appears twice to show that the sub-kind
    // decides: 3 is accepted and 1 is not. A symbol without a sub-kind and one missing from the
    // table are refused as well.
    UseSymbols({std::make_tuple("2330.TW", 1, 0), std::make_tuple("TXO1", 4, 1), std::make_tuple("TXF1", 4, 3),
                std::make_tuple("XX1", 13, 0), std::make_tuple("NOSUB", 1, -1)});
    struct Case { const char* code; BOOL accepted; } cases[] = {
        {"2330.TW", TRUE}, {"TXO1", FALSE}, {"TXF1", TRUE}, {"XX1", FALSE}, {"NOSUB", FALSE}, {"UNKNOWN", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReportViewBase::IsReportSymbol(c.code), c.accepted) << c.code;
    m_frame.reportSplit = 1;
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CString strRefused("TXO1");
    // The message carries a pointer to the text, which stays valid because SendMessage returns
    // after the view is done. A refused symbol gives 0 and leaves the frame's symbol and the pane
    // as they were.
    EXPECT_EQ(pView->SendMessage(WM_REPORT_VIEW_SYMBOL, (WPARAM)(LPCTSTR)strRefused, 0), 0);
    EXPECT_TRUE(m_frame.reportSymbol.IsEmpty());
    EXPECT_EQ(PaneSymbol(pView->GetSymbolPane()), CString("1101.TW"));
    CString strAccepted("2330.TW");
    pView->SendMessage(WM_REPORT_VIEW_SYMBOL, (WPARAM)(LPCTSTR)strAccepted, 0);
    EXPECT_EQ(m_frame.reportSymbol, CString("2330.TW"));
    EXPECT_EQ(PaneSymbol(pView->GetSymbolPane()), CString("2330.TW"));
    // A chosen symbol changes the symbol pane only; the index pane keeps the index.
    EXPECT_EQ(PaneSymbol(pView->GetIndexPane()), CString("TSE.TW"));
    // Unverified: nothing.
    m_frame.reportVerified = 0;
    CString strOther("TXF1");
    pView->SendMessage(WM_REPORT_VIEW_SYMBOL, (WPARAM)(LPCTSTR)strOther, 0);
    EXPECT_EQ(m_frame.reportSymbol, CString("2330.TW"));
    // The next report page starts on the chosen symbol.
    m_frame.reportVerified = 1;
    pView->DestroyWindow();
    m_pView = nullptr;
    pView = OpenReport("CReportFinanceQueryView");
    ASSERT_NE(pView, nullptr);
    // The choice is kept in the frame, so a view of another class opened later starts with it.
    EXPECT_EQ(PaneSymbol(pView->GetSymbolPane()), CString("2330.TW"));
}

TEST_F(VerifiedReportViewsTest, ALoginNoticeOfKind18RefreshesTheReport)
{
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    // A notice counts only with event 3, kind 18 and a text that begins with a number, and is then
    // answered with 1. Numbers 2 and 3 also refresh the report; 1 is answered without a refresh.
    struct Case { int event; int kind; const char* text; LRESULT answer; BOOL refresh; } cases[] = {
        {3, 18, "2 X", 1, TRUE}, {3, 18, "3 Y", 1, TRUE}, {3, 18, "1 Z", 1, FALSE}, {3, 18, "", 0, FALSE},
        {3, 17, "2 X", 0, FALSE}, {2, 18, "2 X", 0, FALSE}, {3, 18, "word", 0, FALSE},
    };
    for (const Case& c : cases)
    {
        BYTE record[CReportViewBase::kLoginRecordSize] = {0};
        // The record is a plain block of bytes with fields at fixed offsets, so the kind is copied
        // in bytewise. The zeros around it end the text.
        memcpy(record + CReportViewBase::kLoginKindOffset, &c.kind, sizeof(INT32));
        strcpy((char*)record + CReportViewBase::kLoginTextOffset, c.text);
        EXPECT_EQ(pView->SendMessage(WM_REPORT_LOGIN_NOTIFY, c.event, (LPARAM)record), c.answer) << c.text;
        MSG msg;
        // The refresh is posted and not sent, so it is looked for in the queue. Taking it out also
        // keeps it from being counted for the next case.
        const BOOL bPosted = ::PeekMessageA(&msg, pView->GetReportWnd()->GetSafeHwnd(), WM_REPORT_REFRESH,
                                            WM_REPORT_REFRESH, PM_REMOVE);
        EXPECT_EQ(bPosted, c.refresh) << c.event << " " << c.kind << " " << c.text;
    }
    // A text that fills the record to its end is read within it.
    BYTE full[CReportViewBase::kLoginRecordSize + 8];
    memset(full, '7', sizeof(full));
    const INT32 nKind = 18;
    memcpy(full + CReportViewBase::kLoginKindOffset, &nKind, sizeof(nKind));
    EXPECT_EQ(pView->SendMessage(WM_REPORT_LOGIN_NOTIFY, 3, (LPARAM)full), 0);
}

TEST_F(VerifiedReportViewsTest, ModulesAreAllowedByApplicationMode)
{
    // Modules 8 to 11 follow the one shared rule for the mode, while the password change is
    // allowed in mode 1 alone.
    for (int nMode = 0; nMode <= 5; ++nMode)
    {
        for (int nModule = 8; nModule <= 11; ++nModule)
            EXPECT_EQ(CReportViewBase::IsModuleAllowed(nModule, nMode), IsMatchReportAppMode(nMode))
                << nModule << " " << nMode;
        EXPECT_EQ(CLoginChDataView::IsModuleAllowed(nMode), nMode == 1) << nMode;
    }
    // Module 7 lies just below the range and is refused even in mode 1.
    EXPECT_FALSE(CReportViewBase::IsModuleAllowed(7, 1));
    EXPECT_TRUE(CReportViewBase::AcceptsSymbolInput());
}

TEST_F(VerifiedReportViewsTest, AnotherReportPageOfTheFrameStartsAtOnceAndEscReturnsToThePanel)
{
    CReportViewBase* pView = OpenReport("CReportMatchViewFX");
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(pView->GetReportWnd()->IsWindowVisible());
    EXPECT_FALSE(pView->GetPanel()->IsWindowVisible());
    EXPECT_EQ((LPCTSTR)pView->GetTitle(), Text(42165));
    // Esc on a verified page: the report is reset and the panel is back.
    pView->SendMessage(WM_COMMAND, CReportViewBase::ID_ESCAPE);
    // The first Esc drops the verification but keeps the account, so the user can log in again
    // from the panel. No page opens yet.
    EXPECT_EQ(m_frame.reportVerified, 0);
    EXPECT_TRUE(pView->GetPanel()->IsWindowVisible());
    EXPECT_FALSE(pView->GetReportWnd()->IsWindowVisible());
    EXPECT_TRUE(m_frame.openedUrls.empty());
    EXPECT_EQ((LPCTSTR)m_frame.reportAccount, std::string("0004567"));
    // Esc again, unverified: the stored login is dropped and the menu page opens.
    pView->SendMessage(WM_COMMAND, CReportViewBase::ID_ESCAPE);
    EXPECT_TRUE(m_frame.reportAccount.IsEmpty());
    EXPECT_EQ(m_frame.openedUrls, std::vector<std::string>{"module://1|0"});
}

TEST_F(VerifiedReportViewsTest, KeypadStarDropsTheVerification)
{
    CReportViewBase* pView = OpenReport("CReportStoreQueryView");
    ASSERT_NE(pView, nullptr);
    pView->SetFocus();
    // In contrast to the first Esc, the star removes the stored account together with the
    // verification.
    MSG msg = {pView->GetSafeHwnd(), WM_KEYDOWN, VK_MULTIPLY, 1, 0, {0, 0}};
    CWnd::WalkPreTranslateTree(m_frame.GetSafeHwnd(), &msg);
    EXPECT_EQ(m_frame.reportVerified, 0);
    EXPECT_TRUE(m_frame.reportAccount.IsEmpty());
    EXPECT_TRUE(pView->GetPanel()->IsWindowVisible());
}

} // namespace

namespace {

// The messages a window received, counted by a window procedure put before its own.
std::map<UINT, int> g_received;
// The procedure that CountingProc passes messages on to. There is one slot, so only one window can
// be watched at a time.
WNDPROC g_pfnOld = NULL;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts the message and passes it on, so the watched window behaves as before.
    ++g_received[message];
    return ::CallWindowProcA(g_pfnOld, hWnd, message, wParam, lParam);
}

class ReportViewMessagesTest : public VerifiedReportViewsTest
{
protected:
    void Spy(CWnd* pWnd)
    {
        // Starts the counts afresh, so messages received before the watch do not matter.
        g_received.clear();
        m_hSpied = pWnd->GetSafeHwnd();
        g_pfnOld = (WNDPROC)::SetWindowLongPtrA(m_hSpied, GWLP_WNDPROC, (LONG_PTR)&CountingProc);
    }
    void TearDown() override
    {
        // The window gets its own procedure back before the base destroys it. A window that is
        // already gone is left alone.
        if (m_hSpied != NULL && ::IsWindow(m_hSpied))
            ::SetWindowLongPtrA(m_hSpied, GWLP_WNDPROC, (LONG_PTR)g_pfnOld);
        VerifiedReportViewsTest::TearDown();
    }
    HWND m_hSpied = NULL;
};

TEST_F(ReportViewMessagesTest, ServiceMessagesKeysAndTheWheelReachTheReportWindow)
{
    CReportViewBase* pView = OpenReport("CReportStoreQueryView");
    ASSERT_NE(pView, nullptr);
    Spy(pView->GetReportWnd());
    // The view must answer 1 to each of the four messages and, as the next loop shows, pass it on
    // exactly once.
    for (UINT message : {0x478u, 0x464u, 0x48Cu, 0x482u})
        EXPECT_EQ(pView->SendMessage(message, 77, 0), 1) << message;
    for (UINT message : {0x478u, 0x464u, 0x48Cu, 0x482u})
        EXPECT_EQ(g_received[message], 1) << message;
    pView->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    pView->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    pView->SendMessage(WM_KEYDOWN, 'A', 1);
    // Page Down and Down are passed on and the letter is not, so two of the three keys arrive.
    EXPECT_EQ(g_received[WM_KEYDOWN], 2);
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // Each of the two wheel steps, one down and one up, reaches the report as one scroll message.
    EXPECT_EQ(g_received[WM_VSCROLL], 2);
}

TEST_F(ReportViewMessagesTest, AccountRepliesGoToThePanelUntilVerified)
{
    // The last column is the number of replies expected at the report window. CReportView passes
    // none on even when verified; the other two views do so once they are verified.
    struct Case { const char* view; int verified; int report; } cases[] = {
        {"CReportView", 1, 0}, {"CReportView", 0, 0}, {"CReportFinanceQueryView", 1, 1},
        {"CReportFinanceQueryView", 0, 0}, {"CReportMatchViewFX", 1, 1},
    };
    for (const Case& c : cases)
    {
        m_frame.reportVerified = c.verified;
        CReportViewBase* pView = OpenReport(c.view);
        ASSERT_NE(pView, nullptr);
        Spy(pView->GetReportWnd());
        pView->SendMessage(PLX_NOTIFY_MESSAGE, 0, 0x7777);
        EXPECT_EQ(g_received[PLX_NOTIFY_MESSAGE], c.report) << c.view << " " << c.verified;
        ::SetWindowLongPtrA(m_hSpied, GWLP_WNDPROC, (LONG_PTR)g_pfnOld);
        // The procedure has just been put back and the window is about to go, so TearDown must
        // find nothing left to restore.
        m_hSpied = NULL;
        pView->DestroyWindow();
        m_pView = nullptr;
    }
}

// The panel paints the frame's background and text colours at the largest font size.
TEST_F(ReportViewsTest, ThePanelPaintsInTheFrameColoursAtTheLargestSize)
{
    // Static, so the lambda can return its address without a capture and the colours last as long
    // as the lookup is installed.
    static CColorSet s_colors;
    s_colors.SetColor(20, RGB(10, 20, 30));
    s_colors.SetColor(21, RGB(200, 210, 220));
    SetFrameColorSetLookup([](CWnd*) { return &s_colors; });
    CReportViewBase* pView = OpenReport();
    ASSERT_NE(pView, nullptr);
    CAccountVerifyPanel* pPanel = pView->GetPanel();
    pPanel->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CClientDC dc(pPanel);
    // The panel must take colour 20 for its background; colour 21 is expected in the frame line
    // below.
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(10, 20, 30));
    const CRect rcFrame = pPanel->GetFrameRect();
    const int nRow = pPanel->GetEditRect(0).Height();
    // The frame's left edge in the text colour, drawn half a row above its rectangle.
    EXPECT_EQ(dc.GetPixel(rcFrame.left, rcFrame.top - nRow / 2 + 3), RGB(200, 210, 220));
    // Rows of the largest size: the prompts stand at the horizontal centre.
    EXPECT_GE(nRow, 28);
    // The panel is 900 wide, so its centre is at 450, where the account edit begins. The password
    // row follows directly below it without a gap.
    EXPECT_EQ(pPanel->GetEditRect(0).left, 450);
    EXPECT_EQ(pPanel->GetEditRect(1).top, pPanel->GetEditRect(0).bottom);
    // The lookup is shared by the whole program and is taken out, so later tests do not get these
    // colours.
    SetFrameColorSetLookup(NULL);
}

} // namespace
