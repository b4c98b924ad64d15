// The link view of module 4: the document's link text names a symbol group, whose members show
// as a page of links; a click asks the main frame to open a request for the member.
#include <afxprint.h>

#include "DibCanvas.h"
#include "KNProxyApi.h"
#include "LinkViewWnd.h"
#include "MetafileText.h"
#include "ModuleDocView.h"
#include "NavigationViewWnd.h"
#include "PageTestHost.h"
#include "TestQuoteData.h"
#include "ovDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shared by the tests of this file: SetUp refills it, so a test may change single colours and look
// for them in the view.
CColorSet g_linkColors;
// Ignores the window and hands out the shared set. The set-up installs it before a view is opened,
// and the tear-down takes it out again.
CColorSet* LookUpLinkColors(CWnd*)
{
    return &g_linkColors;
}

// Group G0101 of type 2, named "電子", with four members (one without a name); G0202 is another.
const char kLists[] =
    "[Group2]\r\n"
    "1=G0101:電子;2330:台積電;2330\r\n"
    "2=G0101;2303:聯電;2303\r\n"
    "3=G0101;2454:;2454\r\n"
    "4=G0101;2317:鴻海;2317\r\n"
    "5=G0202:食品;1201:味全;1201\r\n";

// A link view that is already registered when it comes to register itself.
class CPreRegisteredLinkView : public CLinkViewWnd
{
protected:
    // Adds the window as a listener before the base class sees WM_NCCREATE. MFC has attached
    // m_hWnd by then, so the view's own registration later meets an entry that already exists and
    // its creation fails.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCREATE && GetQuoteDataMgr() != NULL)
            GetQuoteDataMgr()->AddListener(m_hWnd);
        return CLinkViewWnd::WindowProc(message, wParam, lParam);
    }
};

// Holds the host frame, the document view and the link view, which are nested as parent and child
// windows. Tests open a view through Open() and reach its panel and grid through the helpers.
class LinkViewTest : public ::testing::Test
{
protected:
    CTestMainFrame m_host;
    CModuleDocView m_docView;
    CLinkViewWnd* m_pView = nullptr;
    CTestFolder m_folder{"ovklinkview"};
    CTestQuoteData m_quotes;

    void SetUp() override
    {
        // Gives the indexes used here different colours although the red part repeats after 256:
        // index 20 is RGB(20, 1, 9), index 276 is RGB(20, 2, 9).
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_linkColors.m_colors[n] = RGB(n & 0xFF, n / 256 + 1, 9);
        // Must come before a view is opened, since the view takes its colours while it is being
        // created.
        SetFrameColorSetLookup(LookUpLinkColors);
        ASSERT_TRUE(m_quotes.Start(m_folder, kLists));
        ASSERT_TRUE(m_host.CreateHost(640, 480));
    }
    // Works from the inside out: link view, document view, frame, then the quote data that the
    // view was registered with, and last the colour lookup.
    void TearDown() override
    {
        // A test that destroys its view sets m_pView to null, because the object is gone with its
        // window; without that this line would touch freed memory.
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != NULL)
            m_pView->DestroyWindow();   // deletes itself
        m_docView.Close();
        m_host.DestroyWindow();
        m_quotes.Stop();
        SetFrameColorSetLookup(NULL);
    }
    // A view of a document on "module://4?<link>".
    template <class T = CLinkViewWnd> T* Open(const char* pszLink, int cx = 600, int cy = 400)
    {
        CPageLink link;
        link.Set(CPageLink::SchemeModule, "4", pszLink);
        CView* pView = m_docView.Open(link, &m_host, cx, cy);
        if (pView == nullptr)
            return nullptr;
        T* p = new T;
        // A failed Create is reported as null and m_pView keeps its old value, so the tear-down
        // does not meet the deleted object.
        if (!p->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pView, 2))
            return nullptr;   // a view that failed its creation has deleted itself
        m_pView = p;
        return p;
    }
    // Usable only after a successful Open(), as m_pView is dereferenced without a test.
    CLinkPanelWnd& Panel() { return m_pView->GetPanel(); }
    CLinkGridWnd& Grid() { return m_pView->GetPanel().GetGrid(); }
    // Walks the panel until GetItem reports no further item. The text is the symbol and the key
    // its name, so a member without a name reads "2454=".
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        CString strText, strKey;
        for (int i = 0; Panel().GetItem(i, strText, strKey); i++)
            items.push_back(std::string(strText) + "=" + std::string(strKey));
        return items;
    }
};

// Traces the link's parts: before "?" stand the group type and the group, after it the request
// kind and the number of columns, and from ";" on everything is the suffix.
TEST_F(LinkViewTest, TheLinkTextsParts)
{
    // The expected values show the defaults as well: type 1, kind 0, and style 4 when the link
    // gives none.
    struct Case
    {
        const char* link;
        int type;
        const char* group;
        int kind;
        int style;
        const char* suffix;
    } cases[] = {
        {"2,G0101?11,4;PG,3", 2, "G0101", 11, 4, ";PG,3"},
        {"1,L01?12", 1, "L01", 12, 4, ""},
        {"2,G0101?11,2", 2, "G0101", 11, 2, ""},
        {"2,G0101", 1, "", 0, 4, ""},     // no "?": nothing read
        {"G0101?13", 1, "", 13, 4, ""},   // no type: the whole request part is the kind
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(Open(c.link), nullptr) << c.link;
        EXPECT_EQ(m_pView->GetGroupType(), c.type) << c.link;
        EXPECT_STREQ((LPCTSTR)m_pView->GetGroupID(), c.group) << c.link;
        EXPECT_EQ(m_pView->GetRequestKind(), c.kind) << c.link;
        EXPECT_EQ(m_pView->GetStyle(), c.style) << c.link;
        // The style is also the grid's column count, so the parsed number has to arrive there.
        EXPECT_EQ(Grid().GetColumns(), c.style) << c.link;
        EXPECT_STREQ((LPCTSTR)m_pView->GetSuffix(), c.suffix) << c.link;
        // The view is a child of the document view's window, so it goes first; the pointer is
        // cleared because the object has deleted itself, and the next case starts with a new
        // document view.
        m_pView->DestroyWindow();
        m_pView = nullptr;
        m_docView.Close();
    }
}

// Even a link that cannot be read must leave a usable page: the no-data title, four columns, a
// font and the frame's colours.
TEST_F(LinkViewTest, WithoutAQuestionMarkTheGridIsEmptyInStyleFourWithFontAndColours)
{
    ASSERT_NE(Open("2,G0101"), nullptr);
    EXPECT_EQ(Panel().GetCount(), 0);
    EXPECT_STREQ((LPCTSTR)Panel().GetTitle(), "找不到相關資料");
    EXPECT_EQ(Grid().GetColumns(), 4);
    EXPECT_NE(Grid().GetFontSize(), 0);
    EXPECT_EQ(Panel().GetBackColor(), g_linkColors.m_colors[20]);
    EXPECT_EQ(Panel().GetTitleFrameColor(), g_linkColors.m_colors[337]);
    EXPECT_EQ(Grid().GetHotTextColor(), g_linkColors.m_colors[334]);
}

// Such a link stops the parse before any list is built, so a later Load() must not clear what the
// panel holds.
TEST_F(LinkViewTest, ASemicolonRightAfterTheQuestionMarkEndsTheParseAndKeepsTheContent)
{
    ASSERT_NE(Open("1,X?;abc"), nullptr);
    // A marker put in by hand; it has no key, which is why it is listed as "kept=".
    Panel().AddItem("kept");
    m_pView->Load();
    EXPECT_EQ(Items(), std::vector<std::string>{"kept="});
    EXPECT_TRUE(m_pView->GetGroupID().IsEmpty());
    EXPECT_TRUE(m_pView->GetSuffix().IsEmpty());
}

// The title comes from the name behind "G0101:" in the first record; the other records of the
// group repeat the ID alone.
TEST_F(LinkViewTest, AKnownGroupShowsItsNameAndMembers)
{
    ASSERT_NE(Open("2,G0101?11,3;PG,3"), nullptr);
    EXPECT_EQ(Panel().GetDlgCtrlID(), 9570);
    EXPECT_STREQ((LPCTSTR)Panel().GetTitle(), "電子");
    EXPECT_EQ(Items(), (std::vector<std::string>{"2330=台積電", "2303=聯電", "2454=", "2317=鴻海"}));
    EXPECT_EQ(Grid().GetHotItem(), 0);
    EXPECT_EQ(Grid().GetColumns(), 3);
    // Four members in three columns need a second row.
    EXPECT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(m_host.controlBars.size(), 1u);
}

// The link is well formed but no record has the group. The hot item must then be -1, not 0, as
// there is no item to select.
TEST_F(LinkViewTest, AnUnknownGroupShowsNoDataAndNoSelection)
{
    ASSERT_NE(Open("2,G9999?11"), nullptr);
    EXPECT_STREQ((LPCTSTR)Panel().GetTitle(), "找不到相關資料");
    EXPECT_EQ(Panel().GetCount(), 0);
    EXPECT_EQ(Grid().GetHotItem(), -1);
}

// The hot item serves as the marker: a rebuild sets it back to 0, so a 2 that stays proves that
// the notice left the list alone.
TEST_F(LinkViewTest, ASecondDataNoticeForTheSameMembersDoesNotRebuild)
{
    ASSERT_NE(Open("2,G0101?11"), nullptr);
    ASSERT_TRUE(Panel().SetHotItem(2));
    for (WPARAM code : {KNN_GROUPTYPECHANGE, KNN_GROUPCHANGE, KNN_DIRECTORYCHANGE})
    {
        m_pView->SendMessage(KN_NOTIFY_MESSAGE, code, 0);
        EXPECT_EQ(Grid().GetHotItem(), 2) << code;
        EXPECT_EQ(Panel().GetCount(), 4) << code;
    }
    // other members rebuild, with the first one selected
    Panel().RemoveItem("2317");
    // With one item taken out by hand, the panel differs from the group. The same notice now
    // rebuilds the list to four members and selects the first.
    m_pView->SendMessage(KN_NOTIFY_MESSAGE, KNN_GROUPTYPECHANGE, 0);
    EXPECT_EQ(Panel().GetCount(), 4);
    EXPECT_EQ(Grid().GetHotItem(), 0);
}

// The request text is kind, colon, type, group and member name, followed by the suffix unchanged:
// "11:" + "2,G0101,聯電" + ";PG,3".
TEST_F(LinkViewTest, AClickPostsAnOpenRequestForTheMember)
{
    ASSERT_NE(Open("2,G0101?11,4;PG,3"), nullptr);
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(1, rc));
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    ASSERT_EQ(m_host.openRequests.size(), 1u);
    EXPECT_EQ(m_host.openRequests[0], "11:2,G0101,聯電;PG,3");
    // a member with an empty name posts nothing
    ASSERT_TRUE(Grid().GetItemRect(2, rc));
    // Item 2 is 2454, whose record has nothing after the colon; the request is built from the
    // name, so there is nothing to ask for.
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(m_host.openRequests.size(), 1u);
    // Enter on the selected member, handed on by the view
    m_pView->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Grid().GetHotItem(), 3);
    // Keys sent to the view must reach the grid: Right has brought the selection to item 3, and
    // Enter opens it just as a click would.
    m_pView->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(m_host.openRequests.size(), 2u);
    EXPECT_EQ(m_host.openRequests[1], "11:2,G0101,鴻海;PG,3");
}

// Watches the listener count through a view's life: one more while it is open, the old number
// after it is destroyed.
TEST_F(LinkViewTest, RegistrationWithTheQuoteDataManager)
{
    const int nBefore = m_quotes->GetListenerCount();
    ASSERT_NE(Open("2,G0101?11"), nullptr);
    EXPECT_EQ(m_quotes->GetListenerCount(), nBefore + 1);
    m_pView->DestroyWindow();
    m_pView = nullptr;
    EXPECT_EQ(m_quotes->GetListenerCount(), nBefore);
    m_docView.Close();

    // a failed registration fails the creation
    EXPECT_EQ(Open<CPreRegisteredLinkView>("2,G0101?11"), nullptr);
    EXPECT_EQ(m_quotes->GetListenerCount(), nBefore + 1);   // the fixture's own registration
}

// Update handlers, a font command, typed characters and the Space key all arrive at the view,
// which has to answer them or pass them on.
TEST_F(LinkViewTest, CommandStatesAndTheSpaceKey)
{
    ASSERT_NE(Open("2,G0101?11"), nullptr);
    for (UINT nID : {6105u, 6106u, 6107u, 6203u, 5022u, 5023u})
    {
        CProbeCmdUI ui(nID);
        // FALSE keeps MFC from disabling commands that have no handler, so a 0 in enabled comes
        // from a handler of the view.
        ui.DoUpdate(m_pView, FALSE);
        EXPECT_EQ(ui.enabled, 0) << nID;
    }
    m_pView->GetFontSetting().SetSize(16);
    m_pView->OnCmdMsg(6105, CN_COMMAND, NULL, NULL);
    EXPECT_GT(m_pView->GetFontSetting().GetSize(), 16);

    // a typed letter goes to the frame's symbol entry; a space is left to reach the grid
    MSG msg = {m_pView->GetSafeHwnd(), WM_CHAR, 'a', 0};
    m_pView->PreTranslateMessage(&msg);
    // A copy, so that the check after the space can tell whether the entry has been touched again.
    const std::string strEntry = m_host.symbolEntry;
    EXPECT_EQ(strEntry, "a");
    MSG space = {m_pView->GetSafeHwnd(), WM_CHAR, ' ', 0};
    // FALSE lets the message go on to normal dispatch, whereas a character claimed here would not
    // get to the grid.
    EXPECT_FALSE(m_pView->PreTranslateMessage(&space));
    EXPECT_EQ(m_host.symbolEntry, strEntry);
    // Space moves the hot item on by one, from the 0 set at loading to 1.
    m_pView->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Grid().GetHotItem(), 1);
}

// Separates the two messages: after 0x605 the panel still has its old background although the set
// has changed; 0x604 makes it read the set again.
TEST_F(LinkViewTest, ColoursAndFontsFollowTheirMessages)
{
    ASSERT_NE(Open("2,G0101?11"), nullptr);
    g_linkColors.m_colors[20] = RGB(1, 2, 3);
    EXPECT_EQ(m_pView->SendMessage(0x605, 0, 0), 0);
    EXPECT_NE(Panel().GetBackColor(), RGB(1, 2, 3));
    m_pView->SendMessage(0x604, 0, 0);
    EXPECT_EQ(Panel().GetBackColor(), RGB(1, 2, 3));
    const int nSize = Grid().GetFontSize();
    m_pView->SendMessage(0x609, 0, 0);
    EXPECT_EQ(Grid().GetFontSize(), nSize);
    EXPECT_NE(nSize, 0);
}

// Draws one page into a metafile and checks the recorded texts and origins, so no printer is
// needed.
TEST_F(LinkViewTest, PrintingPageTwoOfFive)
{
    ASSERT_NE(Open("2,G0101?11"), nullptr);
    m_host.SetWindowText("主視窗");
    HDC hRef = ::GetDC(NULL);
    // The page size is taken from the screen's device context and used below to work out where the
    // list must start.
    const int cxPage = ::GetDeviceCaps(hRef, HORZRES), cyPage = ::GetDeviceCaps(hRef, VERTRES);
    ::ReleaseDC(NULL, hRef);
    CPrintDialog dlg(FALSE);
    // The upper page number of the dialog is what the page line shows as the total.
    dlg.m_pd.nToPage = 5;
    CPrintInfo info;
    info.m_pPD = &dlg;
    info.m_nCurPage = 2;
    const std::vector<std::string> records =
        DrawMetafileTexts([&](CDC* pDC) { m_pView->OnPrint(pDC, 1, 0, &info); }, true);
    // CPrintInfo deletes its dialog in its destructor. This one lives on the stack, so it is
    // detached first.
    info.m_pPD = NULL;
    ASSERT_FALSE(records.empty());
    auto has = [&](const std::string& s) { return std::find(records.begin(), records.end(), s) != records.end(); };
    EXPECT_TRUE(has("主視窗"));
    EXPECT_TRUE(has("第2頁,共5頁"));
    EXPECT_TRUE(has("電子"));
    EXPECT_TRUE(has("2330"));
    // the list 200 units down, centred
    const int nScale = CNavigationViewWnd::GetPrintScale(cxPage, cyPage, 600, 400);
    // Half of what the scaled view leaves free: a page 1920 wide at scale 2 would give (1920 -
    // 1200) / 2 = 360.
    EXPECT_TRUE(has("origin " + std::to_string((cxPage - nScale * 600) / 2) + ",200"));
    // the date line: "y/m/d hh:mm:ss"
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    char szDate[32];
    // No leading zeros and one space at the end; the time follows directly.
    sprintf(szDate, "%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    bool bDate = false;
    // The time itself cannot be predicted, so only its shape is checked: eight characters after
    // the date, with colons at places 2 and 5.
    for (const std::string& s : records)
        bDate = bDate || (s.compare(0, strlen(szDate), szDate) == 0 && s.size() == strlen(szDate) + 8 &&
                          s[strlen(szDate) + 2] == ':' && s[strlen(szDate) + 5] == ':');
    EXPECT_TRUE(bDate);
}

// Creation through the run-time class needs no window. The object is deleted directly, which works
// through CObject's virtual destructor.
TEST_F(LinkViewTest, TheDocumentMakesTheLinkViewForModuleFour)
{
    CObject* p = RUNTIME_CLASS(CLinkViewWnd)->CreateObject();
    EXPECT_NE(dynamic_cast<CLinkViewWnd*>(p), nullptr);
    delete p;
    EXPECT_STREQ(RUNTIME_CLASS(CLinkViewWnd)->m_lpszClassName, "CLinkViewWnd");
}

} // namespace
