// The navigation views: a document's link query picks a node of the module catalogue, whose
// entries show as a grid of links; choosing one asks the main frame to run it.
#include "AppConfig.h"
#include <afxprint.h>
#include "AppContext.h"
#include "DibCanvas.h"
#include "KNProxyApi.h"
#include "MetafileText.h"
#include "ModuleDocView.h"
#include "ModuleCatalog.h"
#include "NavigationViewWnd.h"
#include "PageTestHost.h"
#include "XmlDoc.h"
#include "ovDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the lookup below and by the tests, which change single entries after a view is open
// and then send a colour message to see whether the view reads them again.
CColorSet g_navColors;
// Ignores the window it is asked about, so the frame, the panel and the grid all get the same set.
CColorSet* LookUpNavColors(CWnd*)
{
    return &g_navColors;
}

// Node 12 "台股導覽" with four per line: eight plain entries, one for application mode 4 and one
// without a link; node 20 has no column count.
const char kCatalog[] =
    "<Config><Module>"
    "<Map ID=\"12\" Name=\"台股導覽\" Col=\"4\">"
    "<Node Name=\"大盤\" Url=\"page://a.ovp\"/>"
    "<Node Name=\"報告\" Url=\"module://8\" AccFlag=\"4\"/>"
    "<Node Name=\"類股\" Url=\"page://b.ovp\"/>"
    "<Node Name=\"無連結\" Url=\"\"/>"
    "<Node Name=\"e4\" Url=\"page://e4.ovp\"/><Node Name=\"e5\" Url=\"page://e5.ovp\"/>"
    "<Node Name=\"e6\" Url=\"page://e6.ovp\"/><Node Name=\"e7\" Url=\"page://e7.ovp\"/>"
    "<Node Name=\"e8\" Url=\"page://e8.ovp\"/><Node Name=\"e9\" Url=\"page://e9.ovp\"/>"
    "</Map>"
    "<Map ID=\"20\" Name=\"其他\" Col=\"0\"><Node Name=\"x\" Url=\"page://x.ovp\"/></Map>"
    "</Module></Config>";

// A test frame that also keeps the commands it is sent.
class CNavHostFrame : public CTestMainFrame
{
public:
    // Command ids in order of arrival. The low word drops the notification code, so a menu command
    // and a control's command with one id look alike here.
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        // The command is recorded first and then passed on, so the base frame still handles it as
        // usual.
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

class NavigationViewTest : public ::testing::Test
{
protected:
    CNavHostFrame m_host;
    CModuleDocView m_docView;
    // Belongs to its window, which deletes the object when it is destroyed. Open sets it only
    // after Create has succeeded, so TearDown never sees a view without a window from a failed
    // Open.
    CNavigationViewWnd* m_pNav = nullptr;
    CPageHostAppContext m_context;
    IAppContext* m_pOldContext = nullptr;

    void SetUp() override
    {
        // Gives each index its own colour, so that a test can tell which entry was used: 20
        // becomes RGB(20, 1, 7) and 334 becomes RGB(78, 2, 7), as 334 is 256 + 78.
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_navColors.m_colors[n] = RGB(n & 0xFF, n / 256 + 1, 7);
        SetFrameColorSetLookup(LookUpNavColors);
        m_pOldContext = GetAppContext();
        // The context must be in place before a view is opened, because the application mode in it
        // decides which catalogue entries are listed.
        SetAppContext(&m_context);
        LoadCatalog(kCatalog);
        ASSERT_TRUE(m_host.CreateHost(640, 480));
    }
    void TearDown() override
    {
        // Goes before its parent view: a parent that is destroyed takes its children along, and
        // the object would then be gone while m_pNav still pointed at it.
        if (m_pNav != nullptr && m_pNav->GetSafeHwnd() != NULL)
            m_pNav->DestroyWindow();   // deletes itself
        m_docView.Close();
        m_host.DestroyWindow();
        // The menu source belongs to the application's configuration and outlives the fixture, so
        // the catalogue is emptied for the next test.
        GetAppConfig().GetMenuSource(0)->ClearLists();
        // m_context is a member of the fixture, so the application must stop pointing at it before
        // the fixture goes.
        SetAppContext(m_pOldContext);
        SetFrameColorSetLookup(NULL);
    }
    void LoadCatalog(const char* pszXml)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXml(pszXml));
        ASSERT_TRUE(GetAppConfig().GetMenuSource(0)->LoadListsFromXml(doc));
    }
    // A view of a document on "module://<module>?<query>" with a navigation window in it.
    template <class T = CNavigationViewWnd> T* Open(const char* pszQuery, int nModule = 5, int cx = 600, int cy = 400)
    {
        // The query goes into the link of the document, not to the navigation window, which
        // therefore has to find it through its parent view.
        CPageLink link;
        link.Set(CPageLink::SchemeModule, std::to_string(nModule).c_str(), pszQuery);
        CView* pView = m_docView.Open(link, &m_host, cx, cy);
        if (pView == nullptr)
            return nullptr;
        // Made with new, never on the stack or as a member, since the window deletes its object on
        // destruction.
        T* pNav = new T;
        if (!pNav->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pView, 2))
            return nullptr;
        m_pNav = pNav;
        return pNav;
    }
    CNavigationPanelWnd& Panel() { return m_pNav->GetPanel(); }
    CNavigationGridWnd& Grid() { return m_pNav->GetPanel().GetNavigationGrid(); }
    // Collects the shown texts in index order, relying on GetItem to return false at the first
    // index past the end.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        CString strText, strLink;
        for (int i = 0; Panel().GetItem(i, strText, strLink); i++)
            texts.push_back((LPCTSTR)strText);
        return texts;
    }
    // Sends the view the notification of a click without any mouse position, so indexes that no
    // click could produce, such as 40 or -1, can be tried too.
    void Choose(int nIndex)
    {
        NMLINKGRID nm = {};
        nm.hdr.hwndFrom = Panel().m_hWnd;
        nm.hdr.idFrom = CNavigationViewWnd::IDC_ITEMGRID;
        nm.hdr.code = CLinkGridWnd::CodeClick;
        nm.nItem = nIndex;
        m_pNav->SendMessage(WM_NOTIFY, CNavigationViewWnd::IDC_ITEMGRID, (LPARAM)&nm);
    }
    // Login-service event 3 carrying an application message.
    void SendAppMessage(int nType, const char* pszText)
    {
        // The message type is a 32-bit number at offset 72 and the text starts at 76. At most 100
        // characters are copied, up to offset 176, so the zeros behind them end the text.
        BYTE payload[256] = {};
        const INT32 n = nType;
        memcpy(payload + 72, &n, sizeof(n));
        strncpy(reinterpret_cast<char*>(payload + 76), pszText, 100);
        m_pNav->SendMessage(0x46E, 3, (LPARAM)payload);
    }
};

TEST_F(NavigationViewTest, TheQuerysNodeShowsItsEntriesAndAChosenOneRunsWithTheSuffix)
{
    // Splits into node 12, three entries per line and the suffix ";PG,2330.TW". The comma after
    // the semicolon belongs to the suffix and does not start another number.
    ASSERT_NE(Open("12,3;PG,2330.TW"), nullptr);
    EXPECT_EQ(Panel().GetDlgCtrlID(), 9570);
    EXPECT_EQ(Grid().GetDlgCtrlID(), 9571);
    EXPECT_STREQ((LPCTSTR)Panel().GetTitle(), "台股導覽");
    // The count in the query wins over the Col=4 of the node itself.
    EXPECT_EQ(Grid().GetColumns(), 3);
    EXPECT_EQ(Grid().GetRowCount(), 3);   // 9 entries (the mode-4 one hidden), 3 columns
    EXPECT_EQ(Grid().GetHotItem(), 0);
    EXPECT_STREQ((LPCTSTR)m_pNav->GetLinkSuffix(), ";PG,2330.TW");
    EXPECT_EQ(m_host.controlBars.size(), 1u);

    // The suffix, with its semicolon, is put directly behind the entry's link.
    Choose(0);
    ASSERT_EQ(m_host.openRequests.size(), 1u);
    EXPECT_EQ(m_host.openRequests[0], "50:page://a.ovp;PG,2330.TW");
    // The entry without a link opens nothing; an index outside the entries neither.
    Choose(2);
    // With the mode-4 entry hidden the entries are numbered 0 to 8, so 40 and -1 lie outside at
    // either end, and index 2 above is the one without a link.
    Choose(40);
    Choose(-1);
    EXPECT_EQ(m_host.openRequests.size(), 1u);
}

TEST_F(NavigationViewTest, QueryParts)
{
    struct Case
    {
        // A perLine of 0 stands for no count given, which leaves the choice to the node. A suffix
        // without a node before it, as in ";x", is dropped.
        const char* query;
        int node, perLine;
        const char* suffix;
    } cases[] = {
        {"12,3;PG,2330.TW", 12, 3, ";PG,2330.TW"},
        {"12", 12, 0, ""},
        {";x", 0, 0, ""},
        {"12;abc", 12, 0, ";abc"},
        {"7,0", 7, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        // Preset to values that no case expects, so an output that ParseQuery leaves untouched
        // shows up as a failure, also for the empty query.
        int nNode = -1, nPerLine = -1;
        CString strSuffix = "old";
        CNavigationViewWnd::ParseQuery(c.query, nNode, nPerLine, strSuffix);
        EXPECT_EQ(nNode, c.node) << c.query;
        EXPECT_EQ(nPerLine, c.perLine) << c.query;
        EXPECT_STREQ((LPCTSTR)strSuffix, c.suffix) << c.query;
    }
}

TEST_F(NavigationViewTest, ANodeAloneTakesItsOwnCountAndNoSuffix)
{
    ASSERT_NE(Open("12"), nullptr);
    EXPECT_EQ(Grid().GetColumns(), 4);
    EXPECT_TRUE(m_pNav->GetLinkSuffix().IsEmpty());
    // Index 1 counts the shown entries: the catalogue's second node is hidden in this mode, so the
    // third one, b.ovp, is run.
    Choose(1);
    ASSERT_EQ(m_host.openRequests.size(), 1u);
    EXPECT_EQ(m_host.openRequests[0], "50:page://b.ovp");
}

TEST_F(NavigationViewTest, ANodeWithoutAColumnCountShowsTwoALine)
{
    ASSERT_NE(Open("20"), nullptr);
    // Neither the query nor the node gives a usable count (Col is 0), so the default of two
    // applies.
    EXPECT_EQ(Grid().GetColumns(), 2);
}

TEST_F(NavigationViewTest, EntriesFollowTheApplicationMode)
{
    ASSERT_NE(Open("12,3"), nullptr);
    std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "報告"), texts.end());
    EXPECT_EQ(texts[0], "大盤");

    // The flag is tested as a bit of the mode: 5 contains 4 and shows the entry, while 2 further
    // down does not and hides it again.
    m_context.appMode = 4 | 1;
    // The new mode has no effect on the list until the view is refreshed.
    m_pNav->Refresh();
    texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    // The entry comes back at its place in the catalogue, between the first and the third node,
    // and moves the later indexes up by one.
    EXPECT_EQ(texts[1], "報告");
    EXPECT_EQ(texts.size(), 10u);

    m_context.appMode = 2;
    m_pNav->Refresh();
    EXPECT_EQ(Texts().size(), 9u);
}

TEST_F(NavigationViewTest, AnUnknownNodeShowsTheEmptyState)
{
    ASSERT_NE(Open("6500"), nullptr);
    EXPECT_STREQ((LPCTSTR)Panel().GetTitle(), "找不到相關資料");
    EXPECT_TRUE(Grid().IsNoInteraction());
    // The placeholder counts as an item of the panel, so Choose(0) below names an existing index
    // and still must open nothing.
    EXPECT_EQ(Texts(), std::vector<std::string>{"無選擇項目"});
    EXPECT_EQ(Grid().GetHotItem(), -1);
    Choose(0);
    EXPECT_TRUE(m_host.openRequests.empty());
}

TEST_F(NavigationViewTest, ARefreshWithTheSameEntriesKeepsSelectionAndScroll)
{
    // One entry per line makes nine rows, too many for a window 200 high, so the scroll bar is
    // needed and there is something to scroll.
    ASSERT_NE(Open("12,1", 5, 300, 200), nullptr);
    ASSERT_TRUE(Panel().GetVertBar().IsWindowVisible());
    Grid().SetHotItem(1);
    // The key is sent to the view and not to the grid. Page Down moves both the top row and the
    // highlight, which is why both are read afterwards.
    m_pNav->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    const int nTop = Grid().GetTopRow();
    ASSERT_GT(nTop, 0);
    const int nHot = Grid().GetHotItem();
    ASSERT_GT(nHot, 1);
    // The mode has not changed, so the refresh finds the same nine entries and must leave
    // highlight and scroll position alone.
    m_pNav->Refresh();
    EXPECT_EQ(Grid().GetHotItem(), nHot);
    EXPECT_EQ(Grid().GetTopRow(), nTop);
    // Page Up given to the view reaches the panel: a page back.
    m_pNav->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(Grid().GetTopRow(), nTop - (int)Panel().GetVScrollInfo().nPage);

    // Changed entries are laid out anew with the first one highlighted.
    m_context.appMode = 4;
    // Mode 4 adds the tenth entry, so the lists differ and the old highlight is given up for index
    // 0.
    m_pNav->Refresh();
    EXPECT_EQ(Grid().GetHotItem(), 0);
    EXPECT_EQ(Panel().GetCount(), 10);
}

TEST_F(NavigationViewTest, GroupEventsAndTheNavigationMessageRefresh)
{
    ASSERT_NE(Open("12,3"), nullptr);
    ASSERT_EQ(Panel().GetCount(), 9);
    // Changes what a refresh would list without causing one. From here the count tells whether a
    // message refreshed the view: 9 means not yet, 10 means it did.
    m_context.appMode = 4;
    // Not refreshing: other events, other message types, other numbers.
    m_pNav->SendMessage(KN_NOTIFY_MESSAGE, KNN_DIRECTORYCHANGE, 0);
    // Each of these differs from the accepted "2 SVC" of type 18 in one point: the type, the
    // number, or the missing word after the number.
    SendAppMessage(17, "2 SVC");
    SendAppMessage(18, "5 SVC");
    SendAppMessage(18, "2");
    EXPECT_EQ(Panel().GetCount(), 9);
    SendAppMessage(18, "2 SVC");
    EXPECT_EQ(Panel().GetCount(), 10);
    // Back to a mode without bit 4, so that the next refresh is again visible as a change, now
    // from 10 to 9.
    m_context.appMode = 0;
    m_pNav->SendMessage(KN_NOTIFY_MESSAGE, KNN_GROUPTYPECHANGE, 0);
    EXPECT_EQ(Panel().GetCount(), 9);
    m_context.appMode = 4;
    m_pNav->SendMessage(KN_NOTIFY_MESSAGE, KNN_GROUPCHANGE, 0);
    EXPECT_EQ(Panel().GetCount(), 10);
    m_context.appMode = 0;
    // The number 3 refreshes like 2, and the word after it need not be SVC.
    SendAppMessage(18, "3 ABC");
    EXPECT_EQ(Panel().GetCount(), 9);
}

TEST_F(NavigationViewTest, CommandStatesAndFontCommands)
{
    ASSERT_NE(Open("12"), nullptr);
    for (UINT nID : {6105u, 6106u, 6107u, 6203u, 5022u, 5023u})
    {
        CProbeCmdUI ui(nID);
        // FALSE keeps MFC from disabling a command just because it has no handler, so a disabled
        // state must come from the view's own update handler.
        ui.DoUpdate(m_pNav, FALSE);
        EXPECT_EQ(ui.enabled, 0) << nID;
    }
    // Read before the size is set to 16, because the last command is expected to return to this
    // value and not to 16.
    const int nSize = m_pNav->GetFontSetting().GetSize();
    const int nGridSize = Grid().GetFontSize();
    // disabled on menus; the handlers step the view's own setting
    m_pNav->GetFontSetting().SetSize(16);
    // OnCmdMsg calls the handler directly and does not ask for the command's state, so the
    // disabled commands still run.
    m_pNav->OnCmdMsg(6105, CN_COMMAND, NULL, NULL);
    EXPECT_GT(m_pNav->GetFontSetting().GetSize(), 16);
    // Sent twice: the first step takes back the enlargement and the second one goes below 16.
    m_pNav->OnCmdMsg(6106, CN_COMMAND, NULL, NULL);
    m_pNav->OnCmdMsg(6106, CN_COMMAND, NULL, NULL);
    EXPECT_LT(m_pNav->GetFontSetting().GetSize(), 16);
    // the setting is not applied: the grid keeps its fitted size
    EXPECT_EQ(Grid().GetFontSize(), nGridSize);
    m_pNav->OnCmdMsg(6107, CN_COMMAND, NULL, NULL);
    EXPECT_EQ(m_pNav->GetFontSetting().GetSize(), nSize);
}

TEST_F(NavigationViewTest, ThePanelPaintsInTheSchemesColours)
{
    ASSERT_NE(Open("12,3"), nullptr);
    EXPECT_EQ(Panel().GetBackColor(), g_navColors.m_colors[20]);
    EXPECT_EQ(Panel().GetTitleTextColor(), g_navColors.m_colors[336]);
    EXPECT_EQ(Panel().GetTitleFrameColor(), g_navColors.m_colors[337]);
    EXPECT_EQ(Grid().GetBackColor(), g_navColors.m_colors[20]);
    EXPECT_EQ(Grid().GetTextColor(), g_navColors.m_colors[335]);
    EXPECT_EQ(Grid().GetHotTextColor(), g_navColors.m_colors[334]);
    // The canvas starts in a colour outside the scheme, whose entries have a blue part of 7, so a
    // spot that was not painted cannot pass for a painted one.
    CDibCanvas canvas(600, 400, RGB(1, 2, 3));
    CDC dc;
    dc.Attach(canvas.Hdc());
    Panel().PrintTo(&dc, 1);
    // The canvas owns the device context. Without the detach the CDC would delete it at the end of
    // the scope.
    dc.Detach();
    // The background, the title box's frame and the grid's background below it.
    const CRect rcBox = Panel().GetTitleRect();
    EXPECT_EQ(canvas.Pixel(1, 1), g_navColors.m_colors[20]);
    EXPECT_EQ(canvas.Pixel(rcBox.left, rcBox.CenterPoint().y), g_navColors.m_colors[337]);
    EXPECT_EQ(canvas.Pixel(rcBox.right - 1, rcBox.CenterPoint().y), g_navColors.m_colors[337]);
    EXPECT_EQ(canvas.Pixel(5, 398), g_navColors.m_colors[20]);

    // A colour change (0x604) gives the panel the scheme's colours again.
    g_navColors.m_colors[334] = RGB(9, 9, 9);
    // The table was changed behind the view's back, and the message is what makes it read the
    // colours again.
    m_pNav->SendMessage(0x604, 0, 0);
    EXPECT_EQ(Grid().GetHotTextColor(), RGB(9, 9, 9));
}

TEST_F(NavigationViewTest, AClickOnAnEntryRunsIt)
{
    ASSERT_NE(Open("12,3;X"), nullptr);
    CRect rcGrid;
    Grid().GetClientRect(&rcGrid);
    ASSERT_GT(rcGrid.Width(), 300) << rcGrid.Height();
    // down the columns: 3 rows, so entry 3 heads the second column
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(3, rc));
    EXPECT_EQ(rc.top, 2);
    // The button going down is enough to run the entry; no button-up is sent.
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 5, rc.top + 5));
    ASSERT_EQ(m_host.openRequests.size(), 1u);
    EXPECT_EQ(m_host.openRequests[0], "50:page://e4.ovp;X");
    EXPECT_EQ(Grid().GetHotItem(), 3);
    // Enter runs the highlighted entry; the arrows move the highlight
    m_pNav->SendMessage(WM_KEYDOWN, VK_UP, 0);
    // The arrows follow the index and not the picture: from 3, the head of the second column, Up
    // goes to 2, the foot of the first.
    EXPECT_EQ(Grid().GetHotItem(), 2);
    m_pNav->SendMessage(WM_KEYDOWN, VK_UP, 0);
    m_pNav->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(m_host.openRequests.size(), 2u);
    EXPECT_EQ(m_host.openRequests[1], "50:page://b.ovp;X");
}

TEST_F(NavigationViewTest, AnEntryWithoutALinkKeepsTheLinksOfTheOthersInStep)
{
    ASSERT_NE(Open("12,3"), nullptr);
    // The old text proves that GetItem writes an empty link for this entry and does not leave the
    // caller's string as it was.
    CString strText, strLink = "old";
    ASSERT_TRUE(Panel().GetItem(2, strText, strLink));
    EXPECT_STREQ((LPCTSTR)strText, "無連結");
    EXPECT_STREQ((LPCTSTR)strLink, "");
    // If links were kept only for the entries that have one, index 3 would give e5's link here and
    // not e4's.
    ASSERT_TRUE(Panel().GetItem(3, strText, strLink));
    EXPECT_STREQ((LPCTSTR)strLink, "page://e4.ovp");
}

TEST_F(NavigationViewTest, AMessageShownOnceDoesNotLeaveTheRefilledPageDead)
{
    ASSERT_NE(Open("12,3"), nullptr);
    Panel().ShowMessage("");
    EXPECT_TRUE(Grid().IsNoInteraction());
    // refilled through a refresh with other entries
    m_context.appMode = 4;
    // Needs a changed list, hence the new mode before it. Filling the grid again must also lift
    // the block on interaction that ShowMessage set.
    m_pNav->Refresh();
    EXPECT_FALSE(Grid().IsNoInteraction());
    CRect rc;
    // With the mode-4 entry shown, index 4 is e4, which has a link; index 3 would be the entry
    // without one.
    ASSERT_TRUE(Grid().GetItemRect(4, rc));
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 5, rc.top + 5));
    EXPECT_EQ(m_host.openRequests.size(), 1u);
}

TEST_F(NavigationViewTest, PrintScale)
{
    // The ratios are 4800 / 600 = 8 and 6600 / 400 = 16. The smaller one decides, less one: (4800
    // - 600) / 600 = 7.
    EXPECT_EQ(CNavigationViewWnd::GetPrintScale(4800, 6600, 600, 400), 7);
    EXPECT_EQ(CNavigationViewWnd::GetPrintScale(6600, 4800, 600, 400), 10);   // ratios 12 and 11: by width
    EXPECT_EQ(CNavigationViewWnd::GetPrintScale(8000, 4800, 600, 400), 11);   // ratios 12 and 13: (4800 - 400) / 400
    // The page is smaller than the view, but the scale does not fall below 1. The empty view in
    // the next case gives 1 as well and must not lead to a division by zero.
    EXPECT_EQ(CNavigationViewWnd::GetPrintScale(500, 500, 600, 400), 1);
    EXPECT_EQ(CNavigationViewWnd::GetPrintScale(4800, 6600, 0, 0), 1);
}

TEST_F(NavigationViewTest, TheFooterTimeIsOnATwentyFourHourDial)
{
    SYSTEMTIME st = {};
    // Month and day are printed without a leading zero, while hours, minutes and seconds have two
    // digits.
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 5;
    st.wHour = 14;
    st.wMinute = 5;
    st.wSecond = 9;
    EXPECT_STREQ((LPCTSTR)CNavigationViewWnd::FormatPrintTime(st), "2026/12/5 14:05:09");
    // Midnight is where a twelve-hour dial would print 12.
    st.wHour = 0;
    EXPECT_STREQ((LPCTSTR)CNavigationViewWnd::FormatPrintTime(st), "2026/12/5 00:05:09");
}

TEST_F(NavigationViewTest, PrintingDrawsHeaderFooterAndTheGrid)
{
    ASSERT_NE(Open("12,3"), nullptr);
    m_host.SetWindowText("主視窗");
    CPrintDialog dlg(FALSE);
    // The last page of the print range is the total in the header, and m_nCurPage is the current
    // page.
    dlg.m_pd.nToPage = 3;
    CPrintInfo info;
    info.m_pPD = &dlg;
    info.m_nCurPage = 2;
    const std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { m_pNav->OnPrint(pDC, 1, 0, &info); });
    // The destructor of CPrintInfo deletes the dialog it points to, and this one is on the stack.
    info.m_pPD = NULL;
    ASSERT_FALSE(texts.empty());
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("主視窗"));
    EXPECT_TRUE(has("第2頁,共3頁"));
    EXPECT_TRUE(has("台股導覽"));
    EXPECT_TRUE(has("大盤"));
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    char szDate[32];
    sprintf(szDate, "%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    bool bFooter = false;
    // Only the date is compared by value, since the clock runs on between printing and this check.
    // Of the time just its length is tested, eight characters as in 14:05:09.
    for (const std::string& s : texts)
        bFooter = bFooter || (s.compare(0, strlen(szDate), szDate) == 0 && s.size() == strlen(szDate) + 8);
    EXPECT_TRUE(bFooter);
}

TEST_F(NavigationViewTest, WithoutALastPageNoHeaderOrFooterIsPrinted)
{
    ASSERT_NE(Open("12,3"), nullptr);
    // Without print information there are no page numbers, so the page line is left out altogether
    // and not printed with zeros, while the title stays.
    const std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { m_pNav->OnPrint(pDC, 1, 0, NULL); });
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "第0頁,共0頁"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "台股導覽"), texts.end());
    for (const std::string& s : texts)
        EXPECT_EQ(s.find("頁"), std::string::npos) << s;
}

TEST_F(NavigationViewTest, TheModule13ViewScrollsBackOnRefreshAndSwitchesBackToItsTab)
{
    CNavigationWnd* pNav = Open<CNavigationWnd>("12,1", 13, 300, 200);
    ASSERT_NE(pNav, nullptr);
    EXPECT_TRUE(Grid().IsCentered());
    pNav->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    ASSERT_GT(Grid().GetTopRow(), 0);
    // The entries are the same as before, yet this view returns to the top, where its base class
    // would keep the position.
    pNav->Refresh();
    EXPECT_EQ(Grid().GetTopRow(), 0);
    EXPECT_EQ(Panel().GetVScrollInfo().nPos, 0);

    // Escape: only from a tab above 3 with a remembered tab.
    m_host.commands.clear();
    // Each of the two refused cases breaks one condition: first tab 3, which is not above 3, then
    // tab 5 with nothing remembered (-1).
    m_host.activePageTab = 3;
    m_host.rememberedPageTab = 1;
    pNav->SendMessage(WM_COMMAND, 6490, 0);
    m_host.activePageTab = 5;
    m_host.rememberedPageTab = -1;
    pNav->SendMessage(WM_COMMAND, 6490, 0);
    EXPECT_TRUE(m_host.commands.empty());
    m_host.rememberedPageTab = 2;
    // Tab 5 is still active from the case before, so now both conditions hold and the frame gets
    // one command.
    pNav->SendMessage(WM_COMMAND, 6490, 0);
    ASSERT_EQ(m_host.commands.size(), 1u);
    EXPECT_EQ(m_host.commands[0], 6462u);

    // Colours follow 0x60B, not 0x604.
    g_navColors.m_colors[20] = RGB(1, 1, 1);
    pNav->SendMessage(0x604, 0, 0);
    EXPECT_NE(Panel().GetBackColor(), RGB(1, 1, 1));
    pNav->SendMessage(0x60B, 0, 0);
    EXPECT_EQ(Panel().GetBackColor(), RGB(1, 1, 1));
}

TEST_F(NavigationViewTest, TheDocumentsViewMakesTheNavigationViewsByModule)
{
    EXPECT_TRUE(RUNTIME_CLASS(CNavigationWnd)->IsDerivedFrom(RUNTIME_CLASS(CNavigationViewWnd)));
    // Creates the view through its runtime class, the way MFC makes views from a class that is
    // only known at run time.
    CObject* p = RUNTIME_CLASS(CNavigationViewWnd)->CreateObject();
    EXPECT_NE(dynamic_cast<CNavigationViewWnd*>(p), nullptr);
    // This object never had a window, so nothing else deletes it.
    delete p;
}

} // namespace
