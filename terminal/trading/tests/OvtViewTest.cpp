// The trading-view host: groups of the configuration opened as tabs, closed with their state,
// tab keys, activation, service notices and the tab change's dropped clicks.
#include "OvtView.h"

#include <afxpriv.h>
#include <gtest/gtest.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "TradeTags.h"
#include "ViewBase.h"

// A view that records what the host does to it.
class COvtTestView : public CViewBase
{
    // The host builds its views from the Class names in the document, so the class needs run-time
    // creation; the same class information lets TestView tell it from other views.
    DECLARE_DYNCREATE(COvtTestView)
public:
    // Loading records the element and its mark, as "View-0:zero". Storing writes a mark that a
    // later load can recognise: the number is the count of stores made before this one, so a
    // view's first store writes "stored0".
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override
    {
        CString strMark;
        if (pPX->IsLoading())
        {
            PX_String(pPX, "Mark", strMark, "-");
            m_loaded.push_back((LPCSTR)(pPX->GetSectionName() + ":" + strMark));
        }
        else
        {
            strMark.Format("stored%d", (int)m_stored.size());
            PX_String(pPX, "Mark", strMark, "");
            m_stored.push_back((LPCSTR)pPX->GetSectionName());
        }
    }
    // Records one string per notice, the service and its new state, as "S1:1" for a connection and
    // "S1:0" for a disconnection. A NULL service is recorded as an empty name.
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override
    {
        m_notices.push_back(std::string(pszServiceId != NULL ? pszServiceId : "") + (bConnected ? ":1" : ":0"));
    }
    // Counts activations. The list is cleared after the base class has run, so a view that was
    // just activated starts with no notices and a test can compare the whole list.
    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        CViewBase::OnInitialUpdate();
        m_notices.clear();   // the initial update's own notice is not the host's
    }
    std::vector<std::string> m_loaded;
    std::vector<std::string> m_stored;
    std::vector<std::string> m_notices;
    int m_nInitialUpdates = 0;
};

IMPLEMENT_DYNCREATE(COvtTestView, CViewBase)

namespace {

// The tests own the nodes that FindGroup and GetSection return; this deletes them at the end of
// the scope.
typedef std::unique_ptr<CXTPPropExchangeXMLNode> NodePtr;

// Captions are compared as code page 950 bytes, named outright so that the result doesn't depend
// on the system's code page. The length -1 converts the terminating null too; buf holds 512 bytes
// with it.
CString Big5(const wchar_t* psz)
{
    char buf[512] = {0};
    ::WideCharToMultiByte(950, 0, psz, -1, buf, sizeof(buf), NULL, NULL);
    return buf;
}

// The tests load these by index, which is the ID less 500: index 3 is group 503. Group 503 counts
// three views but has no View-2, and its View-5 lies beyond the count; 504 is empty; 505 has a
// class in the middle that is no view; 506 has four plain views for the tab tests.
const char kTestGroups[] =
    "<KWConfig><GroupDocs DisableIndicator='1'>"
    "<GroupDoc type='1' ID='503' ViewCount='3' InitView='-1' OrderView='509,1' QueryView='503,2'>"
    "<View-0 Class='COvtTestView' Description='A' IconIndex='2' ViewData='5' Footer='0' Mark='zero'/>"
    "<View-1 Class='COvtTestView' Description='B' ViewData='' Mark='one'/>"
    "<View-5 Class='COvtTestView' Description='F' Mark='five'/>"
    "</GroupDoc>"
    "<GroupDoc type='1' ID='504' ViewCount='0'/>"
    "<GroupDoc type='1' ID='505' ViewCount='3'>"
    "<View-0 Class='COvtTestView' Description='A'/><View-1 Class='CXTPTabControl' Description='B'/>"
    "<View-2 Class='COvtTestView' Description='C'/></GroupDoc>"
    "<GroupDoc type='1' ID='506' ViewCount='4'>"
    "<View-0 Class='COvtTestView' Mark='0'/><View-1 Class='COvtTestView'/><View-2 Class='COvtTestView'/>"
    "<View-3 Class='COvtTestView'/></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

class OvtViewTest : public testing::Test
{
protected:
    // The frame's window must exist first, because the host is created as its child. No
    // configuration is loaded here: each test chooses between the shipped document and its own.
    void SetUp() override
    {
        ::CoInitialize(NULL);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pHost = new COvtView;   // deleted with its window
        ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), m_pFrame,
                                    AFX_IDW_PANE_FIRST, NULL));
        DealMgr.SetTradeConnState(0);
    }
    // Destroying the frame's window destroys the host's window and with it the host object, so
    // only the frame is deleted here. The document text and any running request outlive the
    // windows and would reach the next test; one test ends with its request still running.
    void TearDown() override
    {
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.EndRequest();
        ::CoUninitialize();
    }
    // The text must be set before Load, which reads it. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void UseDocument(const char* pszDoc)
    {
        CLayoutBuilder::SetDocumentText(pszDoc);
        ASSERT_TRUE(m_pFrame->m_config.Load(TradeKindStock));
    }
    // NULL when the tab's view is of another class, such as the plain CViewBase that stands in for
    // a missing element.
    COvtTestView* TestView(int nTab) { return DYNAMIC_DOWNCAST(COvtTestView, m_pHost->GetView(nTab)); }
    // The user's tab change: the tab control's selection, then its notice to the host.
    void ChangeTab(int nTab)
    {
        m_pHost->GetTabControl().SetCurSel(nTab);
        // SendMessage returns only after the host has handled the notice, so hdr may live on the
        // stack and the tests can check the result at once.
        NMHDR hdr = {m_pHost->GetTabControl().m_hWnd, IDC_TRADE_VIEW_TABS, TCN_SELCHANGE};
        m_pHost->SendMessage(WM_NOTIFY, IDC_TRADE_VIEW_TABS, (LPARAM)&hdr);
    }
    // Sets the calling thread's key table, which GetKeyState reads; GetAsyncKeyState would not see
    // it. The high bit, 0x80, means the key is down. The other keys keep their state.
    static void SetCtrlShift(BOOL bCtrl, BOOL bShift)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = bCtrl ? 0x80 : 0;
        keys[VK_SHIFT] = bShift ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // Gives the host a key press with Ctrl held, without going through the message queue, and
    // returns whether the host consumed it. Both keys are released afterwards so that they don't
    // affect later messages.
    BOOL PressKey(UINT nKey, BOOL bShift)
    {
        SetCtrlShift(TRUE, bShift);
        MSG msg = {m_pHost->GetTabControl().m_hWnd, WM_KEYDOWN, nKey, 0};
        const BOOL bDone = m_pHost->PreTranslateMessage(&msg);
        SetCtrlShift(FALSE, FALSE);
        return bDone;
    }
    CTestTradeFrame* m_pFrame = nullptr;
    // Not owned: the pointer is invalid as soon as the host's window is destroyed.
    COvtView* m_pHost = nullptr;
};

TEST_F(OvtViewTest, TheHostRegistersWithItsWindowAndHasItsTabsOnly)
{
    EXPECT_EQ(m_pHost, m_pFrame->m_pHost);
    CWnd* pTabs = m_pHost->GetDlgItem(IDC_TRADE_VIEW_TABS);
    ASSERT_NE(nullptr, pTabs);
    // WS_CHILD 0x40000000, WS_VISIBLE 0x10000000, WS_CLIPSIBLINGS 0x04000000 and WS_CLIPCHILDREN
    // 0x02000000 add up to 0x56000000. The mask leaves out the low word, which holds the control's
    // own styles.
    EXPECT_EQ(0x56000000u, pTabs->GetStyle() & 0xFFFF0000u);
    CRect rc;
    pTabs->GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 600, 400), rc);
    EXPECT_EQ(COvtView::NoGroup, m_pHost->GetGroupIndex());
    EXPECT_EQ(nullptr, m_pHost->GetCurrentViewWindow());
    EXPECT_STREQ("", (LPCSTR)m_pHost->GetCurrentTabCaption());
    m_pHost->DestroyWindow();
    // The host must take itself out of the frame when it goes, or the frame would keep a pointer
    // to a deleted object.
    EXPECT_EQ(nullptr, m_pFrame->m_pHost);
}

// Group 500 of the shipped document: nine tabs, views 0xE900-0xE908 with their view data and
// footers, the group's view pairs.
TEST_F(OvtViewTest, GroupOfTheShippedDocument)
{
    ASSERT_TRUE(m_pFrame->m_config.Load(TradeKindStock));
    ASSERT_TRUE(m_pHost->LoadGroup(0));
    EXPECT_EQ(0, m_pHost->GetGroupIndex());
    CXTPTabControl& tabs = m_pHost->GetTabControl();
    ASSERT_EQ(9, tabs.GetItemCount());
    const struct
    {
        const wchar_t* caption;
        int viewData;
    } views[] = {
        {L"證券快捷下單", 0}, {L"證券批次下單", 0}, {L"證券委託查詢", 0}, {L"證券成交回報", 4}, {L"證券即時庫存", 0},
        {L"持股賣出", 0}, {L"融券回補", 0}, {L"當日沖銷", 0}, {L"證券預約單查詢", 0},
    };
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_STREQ((LPCSTR)Big5(views[i].caption), (LPCSTR)tabs.GetItem(i)->GetCaption()) << i;
        EXPECT_EQ(-1, tabs.GetItem(i)->GetImageIndex()) << i;
        CViewBase* pView = m_pHost->GetView(i);
        ASSERT_NE(nullptr, pView) << i;
        // The first view has the same ID as the host, AFX_IDW_PANE_FIRST or 0xE900. They don't
        // clash because their parents differ: the frame for the host, the tab control for the
        // view.
        EXPECT_EQ(0xE900 + i, pView->GetDlgCtrlID()) << i;
        EXPECT_EQ(&tabs, pView->GetParent()) << i;
        EXPECT_EQ(m_pHost, pView->GetOwner()) << i;
        EXPECT_EQ(views[i].viewData, pView->GetViewData()) << i;
        EXPECT_EQ(5200u + i, pView->GetFooterId()) << i;
        EXPECT_TRUE(pView->GetIndicator()) << i;
    }
    EXPECT_EQ(0, m_pHost->GetViewIndex());
    EXPECT_EQ(CPoint(500, 0), m_pHost->GetOrderView());
    // A pair is a group ID and a view index from 0, so (500, 2) is the third tab of group 500.
    EXPECT_EQ(CPoint(500, 2), m_pHost->GetQueryView());
    EXPECT_EQ(CPoint(500, 3), m_pHost->GetMatchView());
    EXPECT_EQ(CPoint(500, 8), m_pHost->GetPreOrderView());

    // The current view shows in the page area and names the title.
    EXPECT_TRUE(m_pHost->ActivateCurrentView());
    EXPECT_EQ(m_pHost->GetView(0)->m_hWnd, m_pHost->GetCurrentViewWindow());
    // The style bit is tested because the frame is never shown: IsWindowVisible also asks the
    // parents and would be FALSE for both views.
    EXPECT_TRUE(m_pHost->GetView(0)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_pHost->GetView(1)->GetStyle() & WS_VISIBLE);
    // The page rectangle is in the tab control's client coordinates, so the view's screen
    // rectangle is converted before the comparison.
    EXPECT_EQ(tabs.GetPageRect(), [&] {
        CRect rc;
        m_pHost->GetView(0)->GetWindowRect(&rc);
        tabs.ScreenToClient(&rc);
        return rc;
    }());
    EXPECT_EQ(m_pHost->GetView(0), m_pFrame->GetActiveView());
    EXPECT_STREQ((LPCSTR)Big5(L"證券快捷下單"), (LPCSTR)m_pHost->GetCurrentTabCaption());
    EXPECT_GE(m_pFrame->m_nTitles, 1);
}

TEST_F(OvtViewTest, ViewCountElementsDefaultsEmptyGroupsAndBadIndexes)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(3));
    CXTPTabControl& tabs = m_pHost->GetTabControl();
    ASSERT_EQ(3, tabs.GetItemCount());
    EXPECT_STREQ("A", (LPCSTR)tabs.GetItem(0)->GetCaption());
    EXPECT_EQ(2, tabs.GetItem(0)->GetImageIndex());
    EXPECT_STREQ("B", (LPCSTR)tabs.GetItem(1)->GetCaption());
    // View-2 is missing: every default, the base class.
    EXPECT_STREQ("", (LPCSTR)tabs.GetItem(2)->GetCaption());
    EXPECT_EQ(-1, tabs.GetItem(2)->GetImageIndex());
    ASSERT_NE(nullptr, TestView(0));
    ASSERT_NE(nullptr, TestView(1));
    ASSERT_NE(nullptr, m_pHost->GetView(2));
    EXPECT_EQ(RUNTIME_CLASS(CViewBase), m_pHost->GetView(2)->GetRuntimeClass());
    EXPECT_EQ(5, TestView(0)->GetViewData());
    EXPECT_EQ(0, TestView(1)->GetViewData()) << "an empty ViewData reads as 0";
    EXPECT_EQ(0, m_pHost->GetView(2)->GetViewData());
    EXPECT_FALSE(TestView(0)->GetIndicator()) << "DisableIndicator 1";
    EXPECT_EQ(std::vector<std::string>{"View-0:zero"}, TestView(0)->m_loaded);
    EXPECT_EQ(std::vector<std::string>{"View-1:one"}, TestView(1)->m_loaded);
    EXPECT_EQ(CPoint(509, 1), m_pHost->GetOrderView());
    // The group has no MatchView attribute, and a missing pair reads as (-1, -1).
    EXPECT_EQ(CPoint(-1, -1), m_pHost->GetMatchView());

    // No views: no tab, success.
    EXPECT_TRUE(m_pHost->LoadGroup(4));
    EXPECT_EQ(0, tabs.GetItemCount());
    EXPECT_EQ(4, m_pHost->GetGroupIndex());
    // A group the document lacks: no tab, success.
    EXPECT_TRUE(m_pHost->LoadGroup(10));
    EXPECT_EQ(0, tabs.GetItemCount());

    ASSERT_TRUE(m_pHost->LoadGroup(3));
    // Index 10 was accepted although the document has no such group; these are outside the range.
    // They must be refused before the open group is closed, so group 503 keeps its index and its
    // three tabs.
    for (int nBad : {11, 12, -1})
    {
        EXPECT_FALSE(m_pHost->LoadGroup(nBad)) << nBad;
        EXPECT_EQ(3, m_pHost->GetGroupIndex()) << nBad;
        EXPECT_EQ(3, tabs.GetItemCount()) << nBad;
    }

    // A class that is no view stops the group; the view before it stays.
    EXPECT_FALSE(m_pHost->LoadGroup(5));
    // View-0 was created before View-1's class failed; View-2, though valid, is not reached.
    ASSERT_EQ(1, tabs.GetItemCount());
    EXPECT_STREQ("A", (LPCSTR)tabs.GetItem(0)->GetCaption());
    EXPECT_EQ(CPoint(503, 2), m_pHost->GetQueryView()) << "a stopped group leaves the pairs as they were";
}

TEST_F(OvtViewTest, ClosingStoresTheViewsAndTheTabAndReopeningSelectsIt)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(6));
    ChangeTab(2);
    EXPECT_EQ(2, m_pHost->GetViewIndex());
    EXPECT_TRUE(m_pHost->LoadGroup(4));
    NodePtr group(m_pFrame->m_config.FindGroup(506));
    ASSERT_NE(nullptr, group);
    int nInit = -1;
    PX_Int(group.get(), TAG_InitView, nInit, -1);
    // Loading group 504 closed 506, which wrote the selected tab, 2, as its InitView.
    EXPECT_EQ(2, nInit);
    NodePtr view(group->GetSection("View-3"));
    ASSERT_NE(nullptr, view);
    CString strMark;
    PX_String(view.get(), "Mark", strMark, "");
    EXPECT_STREQ("stored0", (LPCSTR)strMark) << "each view wrote its element when the group closed";

    ASSERT_TRUE(m_pHost->LoadGroup(6));
    EXPECT_EQ(2, m_pHost->GetViewIndex());
    // The reopened group has new view objects, so the list holds one load, with the mark the
    // former view stored.
    EXPECT_EQ(std::vector<std::string>{"View-3:stored0"}, TestView(3)->m_loaded);

    // The states exchanged on demand: the current view or all of them.
    m_pHost->ExchangeViewStates(FALSE, FALSE);
    // Only the current view, 2, stores here; the call with TRUE, TRUE below loads all four, which
    // gives each a second load after the one at LoadGroup.
    EXPECT_EQ(std::vector<std::string>{"View-2"}, TestView(2)->m_stored);
    EXPECT_TRUE(TestView(0)->m_stored.empty());
    m_pHost->ExchangeViewStates(TRUE, TRUE);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(2u, TestView(i)->m_loaded.size()) << i;
}

TEST_F(OvtViewTest, CtrlTabAndPageKeysWrapAround)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(6));
    // Starts on the last of four tabs: Ctrl+Tab wraps to 0, Ctrl+Page Up back to 3, Ctrl+Page Down
    // to 0 and Ctrl+Shift+Tab to 3. View 0 is thus reached twice.
    ChangeTab(3);
    EXPECT_TRUE(PressKey(VK_TAB, FALSE));
    EXPECT_EQ(0, m_pHost->GetViewIndex());
    EXPECT_TRUE(PressKey(VK_PRIOR, FALSE));
    EXPECT_EQ(3, m_pHost->GetViewIndex());
    EXPECT_TRUE(PressKey(VK_NEXT, FALSE));
    EXPECT_EQ(0, m_pHost->GetViewIndex());
    EXPECT_TRUE(PressKey(VK_TAB, TRUE));
    EXPECT_EQ(3, m_pHost->GetViewIndex());
    EXPECT_EQ(2, TestView(0)->m_nInitialUpdates) << "each key's tab was activated";
    // Other keys, or no Ctrl, pass on.
    EXPECT_FALSE(PressKey(VK_RETURN, FALSE));
    // Built by hand because PressKey always holds Ctrl.
    MSG msg = {m_pHost->GetTabControl().m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    SetCtrlShift(FALSE, FALSE);
    EXPECT_FALSE(m_pHost->PreTranslateMessage(&msg));
    EXPECT_EQ(3, m_pHost->GetViewIndex());
}

TEST_F(OvtViewTest, EveryActivationRunsTheInitialUpdate)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(6));
    ChangeTab(1);
    ChangeTab(0);
    ChangeTab(1);
    EXPECT_EQ(2, TestView(1)->m_nInitialUpdates);
    // One update, from the change back to tab 0: LoadGroup selects the first view without running
    // its initial update.
    EXPECT_EQ(1, TestView(0)->m_nInitialUpdates);
    EXPECT_EQ(0, TestView(2)->m_nInitialUpdates);
    EXPECT_EQ(TestView(1), m_pFrame->GetActiveView());
    // Message 0x55E activates the current view again, the running request kept.
    DealMgr.BeginRequest("query");
    // Unlike a tab change, which cancels the running request, this message must leave it alone.
    m_pHost->SendMessage(WM_OVT_ACTIVATE_VIEW);
    EXPECT_EQ(3, TestView(1)->m_nInitialUpdates);
    EXPECT_TRUE(DealMgr.IsRequestRunning());
}

TEST_F(OvtViewTest, AConnectionReachesTheCurrentViewADisconnectionEveryView)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(6));
    ChangeTab(2);
    m_pHost->NotifyServiceChanged("S1", TRUE);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 2 ? std::vector<std::string>{"S1:1"} : std::vector<std::string>{}, TestView(i)->m_notices) << i;
    m_pHost->NotifyServiceChanged("S1", FALSE);
    // View 2 has the connection and the disconnection, the others the disconnection only.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 2 ? 2u : 1u, TestView(i)->m_notices.size()) << i;
    EXPECT_EQ("S1:0", TestView(0)->m_notices.back());
    EXPECT_EQ(0, m_pHost->GetServiceState("s1"));
}

TEST_F(OvtViewTest, ATabChangeDropsQueuedClicksAndCancelsTheRequest)
{
    UseDocument(kTestGroups);
    ASSERT_TRUE(m_pHost->LoadGroup(6));
    CWnd& tabs = m_pHost->GetTabControl();
    MSG msg;
    // Empties the queue first, so that the checks below see only the messages posted here.
    while (::PeekMessage(&msg, tabs.m_hWnd, 0, 0, PM_REMOVE))
    {
    }
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // A second click shows that the host removes every queued one, not just the first.
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 5));
    tabs.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(9, 5));
    DealMgr.BeginRequest("query");
    ChangeTab(1);
    EXPECT_FALSE(::PeekMessage(&msg, tabs.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    EXPECT_TRUE(::PeekMessage(&msg, tabs.m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) << "other messages stay";
    EXPECT_FALSE(DealMgr.IsRequestRunning());
    // Closing the group cancels a running request too.
    DealMgr.BeginRequest("order");
    // Closes the group directly, with no other group loaded in its place.
    m_pHost->CloseGroup();
    EXPECT_FALSE(DealMgr.IsRequestRunning());
    EXPECT_EQ(0, m_pHost->GetTabControl().GetItemCount());
}

} // namespace
