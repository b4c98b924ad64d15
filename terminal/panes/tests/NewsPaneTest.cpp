// The news pane in a page view of a test main frame, its news from the market-data stand-in's
// news history: its three views, the news events, the commands and the printed form.
#include "AppContext.h"
#include "AppGlobals.h"
#include "NewsCacheItems.h"
#include "NewsCage.h"
#include "NewsDetailWnd.h"
#include "NewsModeData.h"
#include "NewsPaneWnd.h"
#include "NewsTitleWnd.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrInProcess.h"
#include "TestPump.h"
#include "TrackedMenus.h"

#include <KNProxyApi.h>
#include <ovkbrowser.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The lookup hands out the address of this set, so it has static storage and outlives the windows
// each test makes.
CColorSet g_newsPaneColors;
// Ignores the window it is given, so every frame that asks gets the same colors.
CColorSet* LookUpNewsPaneColors(CWnd*)
{
    return &g_newsPaneColors;
}

class NewsPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CQuoteDataMgrInProcess service;

    // Mode names, colors and the application context are in place before a window is created. The
    // service has to be running before the cage is used, because Cage() gets its cage from the
    // service.
    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_newsPaneColors);
        SetFrameColorSetLookup(LookUpNewsPaneColors);
        SetAppContext(&app);
        ASSERT_TRUE(service.Start()) << service.GetFailure();
        Cage()->LoadCategories();
        ASSERT_TRUE(Cage()->ReloadProviders(NULL));
        ASSERT_TRUE(host.CreateHost(600, 400));
        host.SetWindowText("News Frame");
    }
    // The host window goes first, while the service and the globals are still there for its
    // destruction, and the pump then delivers what is still queued. The lookup and the context are
    // reset last, so the next test does not find the address of this fixture's app.
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        service.Stop();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    CNewsCage* Cage() { return service.GetCage(); }
    // The pane in Type 1, 2 (with the detail shown or not) or 3.
    void Lay(int nType, BOOL bShowDetail = FALSE)
    {
        // One column holding pane mode 11. The page has to be filled before Mode() is used, since
        // Mode() reads the first pane of the page. The mode is then set before the view exists, so
        // the pane is created with the wanted type.
        MakeColumnsPage(page, 600, 400, std::vector<int>(1, 11));
        Mode()->SetType(nType);
        Mode()->SetShowDetailWnd(bShowDetail ? 1 : 0);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_NE(nullptr, Pane());
        // With the ticker stopped the marquee does not move on its own between two checks.
        Pane()->GetMarquee().GetTicker().Stop();
        // -1 marks that nothing was reported as modified since. The tests compare with it after a
        // command, so whatever the creation of the view reported is wiped here.
        view.m_nModified = -1;
    }
    CNewsModeData* Mode() { return dynamic_cast<CNewsModeData*>(page.m_pPanes[0]->GetModeData(11)); }
    CNewsPaneWnd* Pane() { return dynamic_cast<CNewsPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    // Asked for anew at each use, because the pane may hold another list after a notice. Tests
    // that need the earlier list keep the pointer themselves.
    const CNewsList* News() { return Pane()->GetCurrentNews(); }
    CNewsTitleWnd* Title() { return Pane()->GetTitleWnd(); }
    CNewsDetailWnd* Detail() { return Pane()->GetDetailWnd(); }
    // Gives an empty string when there is no list or the list has no headline at the index, so a
    // comparison fails in place of a crash.
    CString Headline(int i)
    {
        NewsHeadline record;
        return News() != NULL && News()->GetHeadline(i, &record) ? NewsFieldText(record.rest, 84) : CString();
    }
    // A CNA headline of 11 December put into the cage and announced to the pane (code 18).
    LRESULT Announce(const char* time, const char* title, INT16 seq, bool bSeed = true)
    {
        // Without the seed only the notice is sent, which lets a test announce an item twice while
        // the cage holds it once.
        if (bSeed)
            EXPECT_TRUE(SeedCageHeadline(Cage(), CacheItem("20261211", time, title, seq)));
        // The notice has the provider at byte 0, the eight date digits at byte 5 and the sequence
        // number at byte 16. The zero fill ends both texts. The buffer may live on the stack
        // because SendMessage returns only after the pane has handled it.
        BYTE payload[64] = {};
        memcpy(payload, "CNA", 3);
        memcpy(payload + 5, "20261211", 8);
        // Widened first, since four bytes are copied and the INT16 has only two.
        const INT32 n = seq;
        memcpy(payload + 16, &n, 4);
        return Pane()->SendMessage(KN_NOTIFY_MESSAGE, 18, (LPARAM)payload);
    }
};

TEST_F(NewsPaneTest, TheTypeChoosesTableTableWithDetailOrMarquee)
{
    Lay(1);
    ASSERT_NE(nullptr, News());
    ASSERT_GT(News()->GetCount(), 1);
    EXPECT_TRUE(Pane()->GetSplit().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_EQ(1, Pane()->GetSplit().GetPaneCount());
    // The hidden marquee has to stand still as well, not just be out of sight.
    EXPECT_TRUE(Pane()->GetMarquee().IsPaused());

    // The setters change only the mode data; ApplyNewsView then brings the windows in line with
    // it.
    Mode()->SetType(2);
    Mode()->SetShowDetailWnd(1);
    Pane()->ApplyNewsView();
    ASSERT_EQ(2, Pane()->GetSplit().GetPaneCount());
    ASSERT_NE(nullptr, Detail());
    // No item was chosen, so the detail opens on the first one.
    EXPECT_EQ(0, Detail()->GetCurrentIndex());
    EXPECT_EQ(Title(), Pane()->GetSplit().GetPane(0));

    Mode()->SetType(3);
    Pane()->ApplyNewsView();
    EXPECT_FALSE(Pane()->GetSplit().IsWindowVisible());
    EXPECT_TRUE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetMarquee().IsPaused());
}

TEST_F(NewsPaneTest, AnAnnouncedHeadlineGoesOnTopOnce)
{
    Lay(1);
    const int n = News()->GetCount();
    Announce("235900", "Late headline", 901);
    ASSERT_EQ(n + 1, News()->GetCount());
    EXPECT_STREQ("Late headline", Headline(0));
    // The same sequence number 901 again, without a new item in the cage: the count has to stay at
    // n + 1.
    Announce("235900", "Late headline", 901, false);
    EXPECT_EQ(n + 1, News()->GetCount());
}

TEST_F(NewsPaneTest, ARebuildOfTheSameCountChangesNothing)
{
    Lay(1);
    const CNewsList* pBefore = News();
    const int f = Title()->GetFirstShown();
    // Code 16 asks for a rebuild. The cage has not changed, so the count is the same and the pane
    // keeps the very list object and the scroll position.
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 16, 0);
    EXPECT_EQ(pBefore, News());
    EXPECT_EQ(f, Title()->GetFirstShown());
    // Codes outside 12 to 20 are ignored.
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 21, 0);
    EXPECT_EQ(pBefore, News());
}

TEST_F(NewsPaneTest, ARefreshBringsTheDetailBackToItsItem)
{
    Lay(2, TRUE);
    ASSERT_NE(nullptr, Detail());
    ASSERT_GT(News()->GetCount(), 2);
    // Item 2 and not item 0, because the detail starts on 0 by default and a return to 0 would
    // prove nothing.
    Pane()->ShowNewsItem(2, TRUE);
    NewsHeadline before;
    Detail()->GetCurrentHeadline(&before);
    // Guards the later comparison: two empty headlines would also be equal.
    ASSERT_NE(0, before.rest[0]);
    // A refresh empties the list and leaves the detail without an item, but first puts its
    // headline aside, byte for byte.
    Pane()->SendMessage(CNewsPaneWnd::kNewsRefresh);
    EXPECT_EQ(0, News()->GetCount());
    EXPECT_EQ(-1, Detail()->GetCurrentIndex());
    EXPECT_EQ(0, memcmp(&before, &Pane()->GetSavedHeadline(), sizeof(before)));
    // The items come back.
    ASSERT_TRUE(Cage()->ReloadProviders(NULL));
    // The list is empty and the cage is filled again, so this time the counts differ and the
    // rebuild goes ahead. The detail finds the saved headline in the new list.
    Pane()->SendMessage(KN_NOTIFY_MESSAGE, 16, 0);
    ASSERT_GT(News()->GetCount(), 2);
    NewsHeadline after;
    Detail()->GetCurrentHeadline(&after);
    EXPECT_STREQ(NewsFieldText(before.rest, 84), NewsFieldText(after.rest, 84));
    // The saved headline is used up once the detail is back on its item.
    EXPECT_EQ(0, Pane()->GetSavedHeadline().rest[0]);
}

TEST_F(NewsPaneTest, WatchListSwitchesOfTypeThreeOrWithoutTheSymbolFilterAreIgnored)
{
    Lay(1);
    CSymbolListRef ref;
    ref.Set(1, "MyList");
    // With the symbol filter off a list of type 1 is ignored too, and the view hears of no change.
    Mode()->SetFilterSymbol(0);
    Pane()->SendMessage(CNewsPaneWnd::kListSwitch, (WPARAM)&ref);
    EXPECT_NE(CString("MyList"), Mode()->GetWatchListID().m_strID);
    EXPECT_EQ(-1, view.m_nModified);
    Mode()->SetFilterSymbol(1);
    CSymbolListRef three;
    // The filter is on now, so only the list's type 3 can be the reason for the refusal.
    three.Set(3, "Other");
    Pane()->SendMessage(CNewsPaneWnd::kListSwitch, (WPARAM)&three);
    EXPECT_NE(CString("Other"), Mode()->GetWatchListID().m_strID);
    EXPECT_EQ(-1, view.m_nModified);
    // The list refused at first is accepted once the filter is on, and the change is reported with
    // code 1.
    Pane()->SendMessage(CNewsPaneWnd::kListSwitch, (WPARAM)&ref);
    EXPECT_EQ(CString("MyList"), Mode()->GetWatchListID().m_strID);
    EXPECT_EQ(1, view.m_nModified);
}

TEST_F(NewsPaneTest, TheMarqueePausesWithThePageAndTheMenuLeavesItRunning)
{
    Lay(3);
    EXPECT_FALSE(Pane()->GetMarquee().IsPaused());
    // Stands for the page going to the back; activating it again must start the marquee without
    // any other call.
    Pane()->OnViewActivate(FALSE);
    EXPECT_TRUE(Pane()->GetMarquee().IsPaused());
    Pane()->OnViewActivate(TRUE);
    EXPECT_FALSE(Pane()->GetMarquee().IsPaused());
    {
        CTrackedMenus tracked(host.GetSafeHwnd());
        Pane()->ShowContextMenu(Pane(), 10, 10);
        const std::vector<int> items = tracked.First();
        EXPECT_TRUE(CTrackedMenus::Has(items, 7502));
        EXPECT_TRUE(CTrackedMenus::Has(items, 9053));
        EXPECT_TRUE(CTrackedMenus::Has(items, 6115));
        // Not a system page: no restore.
        EXPECT_FALSE(CTrackedMenus::Has(items, 6121));
    }
    // Once the menu is closed, neither the suspension nor the open-menu mark may remain, or the
    // marquee would stay still.
    EXPECT_FALSE(Pane()->GetMarquee().GetSuspended());
    EXPECT_FALSE(Pane()->IsMenuOpen());
}

TEST_F(NewsPaneTest, SpeedItemsAreEnabledOnlyForTheMarqueeAndTheSameSpeedChangesNothing)
{
    Lay(1);
    for (UINT nID = 9052; nID <= 9054; ++nID)
        EXPECT_EQ(0, Probe(Pane(), nID).enabled) << nID;
    // Only the mode data is changed here, without ApplyNewsView: the state of the commands follows
    // the mode data, not the windows.
    Mode()->SetType(3);
    Mode()->SetSpeed(2);
    EXPECT_EQ(1, Probe(Pane(), 9052).enabled);
    EXPECT_EQ(0, Probe(Pane(), 9052).checked);
    EXPECT_EQ(1, Probe(Pane(), 9053).checked);
    // 9053 stands for speed 2, which is already set, so nothing is reported. 9054 then sets speed
    // 3 and reports code 2.
    Pane()->SendMessage(WM_COMMAND, 9053);
    EXPECT_EQ(-1, view.m_nModified);
    Pane()->SendMessage(WM_COMMAND, 9054);
    EXPECT_EQ(3, Mode()->GetSpeed());
    EXPECT_EQ(2, view.m_nModified);
    // Title: checked with ShowTitle, off with the marquee.
    EXPECT_EQ(0, Probe(Pane(), 7502).enabled);
}

TEST_F(NewsPaneTest, CloseCopyAndTheSpaceKey)
{
    Lay(2, TRUE);
    ASSERT_EQ(2, Pane()->GetSplit().GetPaneCount());
    EXPECT_EQ(0, Pane()->HandleCopy());
    EXPECT_TRUE(Pane()->WantsKey(WM_CHAR));
    // Closing removes the split pane and also clears the flag in the mode data, so the next layout
    // does not bring the detail back.
    Pane()->CloseDetail();
    EXPECT_EQ(1, Pane()->GetSplit().GetPaneCount());
    EXPECT_EQ(0, Mode()->GetShowDetailWnd());
    EXPECT_EQ(2, view.m_nModified);
}

TEST_F(NewsPaneTest, ThePrintedFormHoldsTheTablesWithEscapedHeadlines)
{
    Lay(2, TRUE);
    // The headline holds both characters that HTML needs escaped.
    Announce("235900", "A<B & C", 902);
    Pane()->ShowNewsItem(0, TRUE);
    const std::string html = (LPCSTR)Pane()->BuildPrintHtml();
    const std::string head = "<html><body><Table border = 0><tr><td><Table width = 100% border = 0>";
    ASSERT_EQ(head, html.substr(0, head.size()));
    // The date 20261211 is printed as 12/11 and the time 235900 as 23:59, without the year and the
    // seconds.
    EXPECT_NE(std::string::npos, html.find("</Table><Table width = 100% border = 0><tr><td>&gt&gt</td><td>12/11</td>"
                                           "<td>23:59</td><td>A&lt;B &amp; C</td></tr>"));
    EXPECT_NE(std::string::npos, html.find("<Table width = 100% border = 1><tr><td><tr><td>A&lt;B &amp; C</td></tr>"));
    const std::string tail = "</td></tr></Table></td></tr></Table><br><br></body></html>";
    // The check of the head above has shown that the text has at least its 69 characters. The tail
    // has 58, so the subtraction cannot wrap.
    EXPECT_EQ(tail, html.substr(html.size() - tail.size()));
    // With the show-title flag the title row comes first.
    EXPECT_NE(std::string::npos, html.find("<Table width = 100% border = 0><tr><td>"));
}

TEST_F(NewsPaneTest, PrintGivesTheFrameTitleHeaderAndTheDateFooter)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // The log's path goes to the browser control through the environment, so it is set before the
    // pane prints. A log left from an earlier run is deleted first, as its lines would be counted
    // too.
    const std::string log = std::string(szTemp) + "newspane_browser.log";
    ::DeleteFileA(log.c_str());
    ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, log.c_str());
    Lay(1);
    Pane()->PrintContent();
    Pane()->PreviewContent();
    ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, NULL);
    // Only the print command (6) and the preview command (7) are kept; rfind with position 0 tests
    // the start of the line.
    std::ifstream in(log);
    std::vector<std::string> prints;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ExecWB 6", 0) == 0 || line.rfind("ExecWB 7", 0) == 0)
            prints.push_back(line);
    ::DeleteFileA(log.c_str());
    // The log is UTF-8.
    const std::string header = "header=News Frame &b \xE7\xAC\xAC&p\xE9\xA0\x81,\xE5\x85\xB1&P\xE9\xA0\x81";
    // The header starts with the host window's title set in SetUp. Print and preview must use the
    // same header and footer, and in the order of the two calls.
    const std::vector<std::string> expected = {"ExecWB 6 2 " + header + " footer=&b &d &t",
                                               "ExecWB 7 2 " + header + " footer=&b &d &t"};
    EXPECT_EQ(expected, prints);
    EXPECT_EQ(1, Pane()->GetOwnPrintCount());
    EXPECT_EQ(1, Pane()->GetOwnPreviewCount());
    // The control is gone.
    EXPECT_EQ(nullptr, ::GetDlgItem(Pane()->GetSafeHwnd(), CNewsPaneWnd::kPrintCtrlID));
}

TEST_F(NewsPaneTest, ThePageCountFollowsTheDetailsDocumentHeight)
{
    Lay(2, TRUE);
    ASSERT_NE(nullptr, Detail());
    int nHeight = 0;
    // Returns 0 on success and gives the height through its argument.
    ASSERT_EQ(0, Detail()->GetHtml().GetHtmlDocHeight(nHeight));
    const int h = nHeight + 16;
    // The product is taken before the whole-number division. A document height of 384 gives h =
    // 400, then 1200 / 100 + 2 = 14 pages. With the last argument FALSE the height does not count
    // and there is one page.
    EXPECT_EQ(h * 3 / 100 + 2, Pane()->GetOutputPageCount(3, 50, 150, TRUE));
    EXPECT_EQ(1, Pane()->GetOutputPageCount(3, 50, 150, FALSE));
}

TEST_F(NewsPaneTest, TheLoginRecordIsReadWithinItsFiveHundredTwentyBytes)
{
    Lay(1);
    // The record ends where readable memory ends.
    BYTE* pPages = static_cast<BYTE*>(::VirtualAlloc(NULL, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pPages);
    DWORD dwOld = 0;
    // The second page allows no access and the record ends right before it. With 520 bytes the
    // record starts at offset 3576, and reading one byte past its end faults at once.
    ASSERT_TRUE(::VirtualProtect(pPages + 4096, 4096, PAGE_NOACCESS, &dwOld));
    BYTE* pRecord = pPages + 4096 - CNewsPaneWnd::kLoginRecordSize;
    memset(pRecord, 0, CNewsPaneWnd::kLoginRecordSize);
    const INT32 nKind = 4;
    memcpy(pRecord + 72, &nKind, sizeof(nKind));
    const CNewsList* pBefore = News();
    EXPECT_EQ(0, Pane()->SendMessage(CNewsPaneWnd::kLoginNotify, 3, (LPARAM)pRecord));
    // Without a watch list nothing is rebuilt.
    EXPECT_EQ(pBefore, News());
    EXPECT_EQ(-1, view.m_nModified);
    ::VirtualFree(pPages, 0, MEM_RELEASE);
}

TEST_F(NewsPaneTest, AProviderSwitchShowsOnlyThatProvidersNews)
{
    Lay(1);
    ASSERT_GT(News()->GetCount(), 0);
    // The WPARAM carries a pointer to the provider's text. The switch replaces the provider list
    // by this one entry and turns the provider filter on.
    Pane()->SendMessage(CNewsPaneWnd::kProviderSwitch, (WPARAM) "CNA");
    ASSERT_EQ(1, Mode()->GetProviders().GetSize());
    EXPECT_EQ(CString("CNA"), Mode()->GetProviders()[0]);
    EXPECT_EQ(1, Mode()->GetFilterProvider());
    // An empty list would pass the loop below without one comparison.
    ASSERT_GT(News()->GetCount(), 0);
    for (int i = 0; i < News()->GetCount(); ++i)
        EXPECT_EQ(CString("CNA"), News()->GetItem(i)->GetProviderID()) << i;
}

TEST_F(NewsPaneTest, FontCommandsAndAppliedSettingsRelayTheView)
{
    Lay(1);
    Mode()->SetFontSize(12);
    // Read back from the mode data, so the test needs only that the command makes the size larger,
    // whatever the step.
    const int nSize = Mode()->GetFontSize();
    Pane()->SendMessage(WM_COMMAND, 6105);
    EXPECT_GT(Mode()->GetFontSize(), nSize);
    EXPECT_EQ(2, view.m_nModified);
    view.m_nModified = -1;
    // The sheet's copy with the marquee: the marquee shows and runs.
    CNewsModeData edited;
    // Starts from a full copy, so only the type and the speed differ from the pane's own settings.
    edited.CopyFrom(*Mode());
    edited.SetType(3);
    edited.SetSpeed(1);
    // Applying the copy also lays the view anew; no separate ApplyNewsView is needed here.
    ASSERT_TRUE(Pane()->ApplyNewsSettings(edited));
    EXPECT_EQ(3, Mode()->GetType());
    EXPECT_EQ(1, Mode()->GetSpeed());
    EXPECT_TRUE(Pane()->GetMarquee().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetMarquee().IsPaused());
    EXPECT_EQ(2, view.m_nModified);
}

} // namespace
