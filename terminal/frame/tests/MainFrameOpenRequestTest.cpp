// Open requests: a pane's trend or technical-analysis request (kinds 51/52) reaches the frame,
// which posts the opening command and acts on it after the pane's message; other kinds keep
// their text and post their own command or nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "MainFrame.h"
#include "PaneHost.h"
#include "TestAppContext.h"
#include "TestPump.h"
#include "resource.h"

namespace {

class MainFrameOpenRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMainFrame(3, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = m_pFrame->GetSafeHwnd();
        ASSERT_TRUE(m_child.Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 77));
        m_pHost = GetPaneHostOf(&m_child);
        ASSERT_EQ(m_pHost, static_cast<IPaneHost*>(m_pFrame));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
    }
    CTestAppContext m_context;
    CContextScope m_scope{&m_context};
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
    CWnd m_child;
    IPaneHost* m_pHost = NULL;
};

TEST_F(MainFrameOpenRequestTest, APanesTrendAndAnalysisRequestsOpenAfterItsMessage)
{
    struct Case
    {
        int nPaneKind;    // what the pane passes as its page kind
        int nRequest;     // the request kind
        const char* pszContext;
        const char* pszOpened;
    } cases[] = {
        {1, 51, "2330.TW|1,DEMO", "1|2330.TW|1,DEMO"},
        {0, 52, "2317.TW", "0|2317.TW"},
        // a pane's kind does not override its request: Ctrl+Enter is 52 whatever it says
        {1, 52, "1101.TW", "0|1101.TW"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszContext);
        const CString strBefore = m_pFrame->GetSystemPageRequest();
        m_pHost->OpenSystemPage(c.pszContext, c.nPaneKind, c.nRequest);
        // nothing opens inside the pane's message
        EXPECT_EQ(m_pFrame->GetSystemPageRequest(), strBefore);
        EXPECT_EQ(m_pFrame->GetOpenRequestKind(), c.nRequest);
        EXPECT_EQ(m_pFrame->GetContextSymbol(), c.pszContext);
        PumpMessages();
        EXPECT_EQ(m_pFrame->GetSystemPageRequest(), c.pszOpened);
    }
    // An empty context asks for nothing.
    const int nRequests = m_pFrame->GetOpenRequestCount();
    m_pHost->OpenSystemPage("", 1, 51);
    PumpMessages();
    EXPECT_EQ(m_pFrame->GetOpenRequestCount(), nRequests);
    EXPECT_EQ(m_pFrame->GetSystemPageRequest(), "0|1101.TW");
    // Without a request kind the page is asked for at once (the pane menu's F7/F8).
    m_pHost->OpenSystemPage("2454.TW", 1, -1);
    EXPECT_EQ(m_pFrame->GetSystemPageRequest(), "1|2454.TW");
}

TEST_F(MainFrameOpenRequestTest, OtherKindsKeepTheirTextAndOpenNoSystemPage)
{
    struct Case
    {
        int nKind;
        const char* pszText;
        const char* pszRequestText;   // the kept open-request text
    } cases[] = {
        {0, "2330.TW", "2330.TW"},
        {11, "2,A01", "2,A01"},
        {12, "plain words", "plain words"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        m_pFrame->PostOpenRequest(c.nKind, c.pszText);
        PumpMessages();
        EXPECT_EQ(m_pFrame->GetOpenRequestKind(), c.nKind);
        EXPECT_EQ(m_pFrame->GetOpenRequestText(), c.pszRequestText);
        EXPECT_TRUE(m_pFrame->GetContextSymbol().IsEmpty());
        EXPECT_TRUE(m_pFrame->GetSystemPageRequest().IsEmpty());
    }
    // Kinds 3-10, negative and above 52 post nothing and leave the context alone.
    m_pFrame->PostOpenRequest(51, "2330.TW");
    for (int nKind : {5, -1, 53})
        m_pFrame->PostOpenRequest(nKind, "9999.TW");
    PumpMessages();
    EXPECT_EQ(m_pFrame->GetContextSymbol(), "2330.TW");
    EXPECT_EQ(m_pFrame->GetSystemPageRequest(), "1|2330.TW");
}

} // namespace
