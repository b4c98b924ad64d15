// The alert report pane of a page cell: its report streams per display type and account, login
// and logout, report events, reloads, commands and the title band.
#include "AppContext.h"
#include "MatchReportModeData.h"
#include "MatchReportModeSheet.h"
#include "MatchReportPaneWnd.h"
#include "MgrMsg.h"
#include "OvcMgr.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "RecordedMessages.h"
#include "TestPump.h"
#include "../../widgets/tests/ReportTestPane.h"

#include <OVSProxyApi.h>
#include <ovCommon.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>
#include <string>

namespace {

// The order-report record: entries "RA" for display type 1, "RB" for type 2, "RC" for type 3.
class CStreamsQuoteDataMgr : public CQuoteDataMgr
{
public:
    // The answer IsLoggedIn gives. A test sets it to FALSE after Lay, so the pane is built while
    // logged in and then meets a logged-out manager.
    BOOL bLoggedIn = TRUE;

protected:
    // Fills a 284-byte record in place. The zero fill ends both strings; the UINT32 at 276 is the
    // block id ReadPLXBlock answers to, and the INT32 at 280 matches the three entries it returns.
    BOOL ReadPLXInfo(void* pRecord) override
    {
        BYTE* p = (BYTE*)pRecord;
        memset(p, 0, 284);
        memcpy(p, "SV", 2);
        memcpy(p + 5, "SVC", 3);
        const UINT32 id = 9;
        const INT32 n = 3;
        memcpy(p + 276, &id, 4);
        memcpy(p + 280, &n, 4);
        return TRUE;
    }
    // Nothing to release: ReadPLXInfo writes only into the record handed to it and allocates
    // nothing.
    void ReleasePLXInfo(void*) override {}
    // Returns the full size of 786 bytes (3 entries of 262) whatever nSize is, and copies at most
    // nSize bytes. A NULL buffer therefore just asks for the size; a block other than 9 gives 0.
    int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize) override
    {
        if (dwBlock != 9)
            return 0;
        std::string block(262 * 3, '\0');
        const char* const entries[] = {"RA", "RB", "RC"};
        for (int i = 0; i < 3; ++i)
        {
            memcpy(&block[262 * i], entries[i], 2);
            // The display type is stored as a 16-bit key 128 bytes into its entry. For "RB", i =
            // 1, so the value 2 lands at byte 262 + 128 = 390.
            const INT16 nKey = (INT16)(i + 1);
            memcpy(&block[262 * i + 128], &nKey, 2);
        }
        if (pBuffer != NULL && nSize > 0)
            memcpy(pBuffer, block.data(), std::min((size_t)nSize, block.size()));
        return (int)block.size();
    }
    BOOL ReadUserInfo22(LPCTSTR, CString&) override { return FALSE; }
    BOOL IsLoggedIn() override { return bLoggedIn; }
};

CColorSet g_paneColors;
// Installed as the frames' colour lookup by SetUp. It ignores the window, so every caller gets the
// one set filled there, and a test can compare drawn pixels with g_paneColors.
CColorSet* LookUpPaneColors(CWnd*)
{
    return &g_paneColors;
}

// A login-service application notice of type 18 with its text (the payload as forwarded).
struct LoginNotice
{
    BYTE payload[512];
    // Puts the type at offset 72 and the text at 76, which leaves 436 bytes for the text. No
    // terminator is copied; the zero fill supplies it. An nLength other than npos is taken as it
    // is, without strlen.
    explicit LoginNotice(const char* pszText, size_t nLength = std::string::npos)
    {
        memset(payload, 0, sizeof(payload));
        const INT32 nType = 18;
        memcpy(payload + 72, &nType, 4);
        memcpy(payload + 76, pszText, nLength == std::string::npos ? strlen(pszText) : nLength);
    }
};

class MatchReportPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CStreamsQuoteDataMgr quotes;
    // The manager that was active before SetUp; TearDown puts it back because quotes dies with the
    // fixture.
    CQuoteDataMgr* pOldQuotes = nullptr;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_paneColors);
        SetFrameColorSetLookup(LookUpPaneColors);
        // The mode in which the settings sheet may open;
        // SettingsOutsideTheModeTellTheUserAndOpenNoSheet changes it to 4 to have the sheet
        // refused.
        app.appMode = 2;
        SetAppContext(&app);
        // Swapped in before any page exists, so that a pane finds the RA, RB and RC entries when
        // it is created.
        pOldQuotes = SwapQuoteDataMgr(&quotes);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        ASSERT_TRUE(host.CreateHost(800, 400));
    }
    void TearDown() override
    {
        // The hook is static and would otherwise outlive the test, still pointing at EditSheet and
        // at an edit function whose captured locals are gone.
        CMatchReportModeSheet::SetModalHook(NULL);
        // A test may have destroyed the host itself, as the login test does; MFC has then already
        // reset m_hWnd to NULL.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        // Restored only after the windows are gone and the queue is pumped, so that the panes are
        // torn down with the same manager, colours and context they were built with.
        SwapQuoteDataMgr(pOldQuotes);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }
    // Builds a page with one pane cell and shows it. The settings go into the mode data before
    // CreateIn, because the tests expect the streams to be subscribed as soon as Lay returns. A
    // failed ASSERT in here returns from Lay only; the calling test goes on.
    void Lay(std::vector<const char*> accounts, std::vector<UINT> types = {}, int nShowType = 0)
    {
        // The parentheses matter: one element with the value 14, so one column of mode 14. Braces
        // would give the two elements 1 and 14.
        MakeColumnsPage(page, 800, 400, std::vector<int>(1, 14));
        CStringArray arr;
        for (const char* p : accounts)
            arr.Add(p);
        Mode()->SetAccounts(&arr);
        CUIntArray arrTypes;
        for (UINT t : types)
            arrTypes.Add(t);
        // Also called with an empty array, which stands for the default types 1 and 2 and not for
        // none.
        Mode()->SetDisTypes(&arrTypes);
        Mode()->SetShowType(nShowType);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_NE(nullptr, Pane());
        // The marquee's ticker is stopped so that its steps do not interfere with what a test does
        // and checks.
        Pane()->GetList().GetTicker().Stop();
    }
    // Fetched from the page on each call, so a test reads the settings as they are after a command
    // or the sheet. A first pane without mode 14 data of this class gives NULL.
    CMatchReportModeData* Mode() { return dynamic_cast<CMatchReportModeData*>(page.m_pPanes[0]->GetModeData(14)); }
    CMatchReportPaneWnd* Pane() { return dynamic_cast<CMatchReportPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    // The reference count of one key and account pair. 0 means either that the manager has no such
    // stream or that nobody holds it; the tests treat both as not subscribed.
    static int Refs(const char* pszKey, const char* pszAccount)
    {
        CMsgSymbol* p = GetMgrMsg()->FindMsgSymbol(pszKey, pszAccount);
        return p != NULL ? p->GetRefCount() : 0;
    }
    // The one box shown since the log was cleared: string nID.
    static void ExpectOnlyMessage(UINT nID)
    {
        CString str;
        str.LoadString(nID);
        EXPECT_EQ((std::vector<std::string>{(LPCSTR)str}), RecordedMessageTexts());
    }
    // The temporary notice lives until the end of the full expression, and SendMessage returns
    // only after the pane has handled it, so the payload pointer stays valid throughout.
    LRESULT Login(const char* pszText) { return Pane()->SendMessage(0x46E, 3, (LPARAM)LoginNotice(pszText).payload); }
};

TEST_F(MatchReportPaneTest, StreamsPerDisplayTypeAndAccountFollowLoginAndLogout)
{
    Lay({"0012345", "0067890"});
    // Empty DisType: types 1 and 2.
    ASSERT_EQ(Pane()->GetServiceKeys().GetSize(), 2);
    // The keys follow the order of the types: type 1 gives "RA", type 2 gives "RB".
    EXPECT_EQ(Pane()->GetServiceKeys()[0], "RA");
    EXPECT_EQ(Pane()->GetServiceKeys()[1], "RB");
    for (const char* key : {"RA", "RB"})
        for (const char* account : {"0012345", "0067890"})
            EXPECT_EQ(Refs(key, account), 1) << key << account;
    EXPECT_EQ(Refs("RC", "0012345"), 0);

    // The number that starts the text decides: 0 drops the streams, 2 and 3 bring them back. The
    // result is 1 for a notice of this kind even when, as with 5, nothing changes.
    EXPECT_EQ(Login("0 LOGOUT"), 1);
    EXPECT_EQ(Refs("RA", "0012345"), 0);
    EXPECT_EQ(Refs("RB", "0067890"), 0);
    EXPECT_EQ(Pane()->GetServiceKeys().GetSize(), 0);
    EXPECT_EQ(Login("3 LOGIN"), 1);
    EXPECT_EQ(Refs("RA", "0012345"), 1);
    EXPECT_EQ(Refs("RB", "0067890"), 1);
    EXPECT_EQ(Login("0 LOGOUT"), 1);
    EXPECT_EQ(Login("2 LOGIN"), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    // Another number, another type or another kind of notice changes nothing.
    EXPECT_EQ(Login("5 X"), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    // The text would mean a logout, but wParam is 0 and not 3, so the pane answers 0 and keeps its
    // streams.
    EXPECT_EQ(Pane()->SendMessage(0x46E, 0, (LPARAM)LoginNotice("0 X").payload), 0);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    // A text that fills its whole field, without an end: read within it.
    const std::string full = "0" + std::string(35, 'Y') + "2";
    EXPECT_EQ(Pane()->SendMessage(0x46E, 3, (LPARAM)LoginNotice(full.c_str(), full.size()).payload), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 0);

    // Destroyed: every stream released, and the pane no longer a listener of the manager.
    EXPECT_EQ(Login("3 LOGIN"), 1);
    ASSERT_EQ(Refs("RA", "0067890"), 1);
    // Kept now because Pane() cannot be asked once the host has taken the page down.
    const HWND hPane = Pane()->GetSafeHwnd();
    host.DestroyWindow();
    EXPECT_EQ(Refs("RA", "0067890"), 0);
    EXPECT_EQ(Refs("RB", "0012345"), 0);
    EXPECT_FALSE(::IsWindow(hPane));
}

TEST_F(MatchReportPaneTest, TheGridShowsBelowTheTitleInGridForm)
{
    Lay({"0012345"});
    CMatchReportPaneWnd* pPane = Pane();
    // With this style the pane's own painting leaves out the area of its child windows, so it does
    // not draw over the grid.
    EXPECT_TRUE(pPane->GetStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(pPane->GetGrid().IsWindowVisible());
    EXPECT_FALSE(pPane->GetList().IsWindowVisible());
    CRect rcPane, rcGrid;
    pPane->GetClientRect(rcPane);
    pPane->GetGrid().GetWindowRect(rcGrid);
    // GetWindowRect gives screen coordinates; the expected rectangle is in the pane's client
    // coordinates.
    pPane->ScreenToClient(rcGrid);
    EXPECT_EQ(rcGrid, CRect(0, pPane->GetTitleHeight(), rcPane.right, rcPane.bottom));
    EXPECT_EQ(pPane->GetGrid().GetColumnCount(), 8);
    EXPECT_NE(pPane->GetMatchReportFont(0), nullptr);
    EXPECT_NE(pPane->GetMatchReportFont(1), nullptr);
}

TEST_F(MatchReportPaneTest, OnlyTheDisplayTypesOfTheSettings)
{
    Lay({"0012345"}, {2, 3});
    ASSERT_EQ(Pane()->GetServiceKeys().GetSize(), 2);
    EXPECT_EQ(Refs("RA", "0012345"), 0);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    EXPECT_EQ(Refs("RC", "0012345"), 1);
}

TEST_F(MatchReportPaneTest, WithoutAccountsNothingIsSubscribed)
{
    Lay({});
    EXPECT_EQ(Pane()->GetServiceKeys().GetSize(), 0);
    // Looks for a stream under an empty account name, which a pane without accounts might
    // otherwise have created.
    EXPECT_EQ(GetMgrMsg()->FindMsgSymbol("RA", ""), nullptr);
}

TEST_F(MatchReportPaneTest, EventsReachTheGridAndTheListOfOwnAccountsOnly)
{
    Lay({"0012345"});
    // Free-standing streams, not taken from the manager: the pane gets them by pointer in lParam.
    // All three carry the same lines, so only the account (other) or the key (otherKey) can be the
    // reason for ignoring one.
    CMsgSymbol own("RA", "0012345"), other("RA", "0099999"), otherKey("ZZ", "0012345");
    CStringArray lines;
    lines.Add(SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    lines.Add(SecuritiesLine(88, 12345, "A0002", '0', '0', 'S', "2317", 200, 2, ReportTime(1)));
    for (CMsgSymbol* p : {&own, &other, &otherKey})
        p->AppendLines(lines);
    CMatchReportPaneWnd* pPane = Pane();
    // An ignored stream still answers 1, so the result alone does not tell whether rows arrived;
    // the record count does.
    EXPECT_EQ(pPane->SendMessage(0x478, 1, (LPARAM)&other), 1);
    EXPECT_EQ(pPane->SendMessage(0x478, 4, (LPARAM)&otherKey), 1);
    EXPECT_EQ(pPane->GetGrid().GetRecords().GetCount(), 0);
    EXPECT_EQ(pPane->SendMessage(0x478, 1, (LPARAM)&own), 1);
    EXPECT_EQ(pPane->GetGrid().GetRecords().GetCount(), 2);
    // The rows' texts drawn in the grid, in their fields' colours.
    {
        CRect rc;
        pPane->GetGrid().GetClientRect(rc);
        CClientDC screen(pPane);
        CDC dc;
        CBitmap bmp;
        ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
        CBitmap* pOld = dc.SelectObject(&bmp);
        pPane->GetGrid().SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
        // Two row colours alone without texts.
        std::set<COLORREF> seen;
        // Scans the left quarter of the grid below the header and collects the distinct colours.
        // Blank rows would give just the two row colours, so more than 3 means that text was
        // drawn.
        for (int y = pPane->GetGrid().GetHeaderHeight(); y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width() / 4; ++x)
                seen.insert(dc.GetPixel(x, y));
        const int nText = (int)seen.size();
        // The bitmap must be out of the DC before both are destroyed at the end of the block.
        dc.SelectObject(pOld);
        EXPECT_GT(nText, 3);
    }
    EXPECT_GT(pPane->GetList().GetReports().GetHistoryCount(), 0);
    // Event 0 is accepted for an own stream, while 9 is no known event and gets 0.
    EXPECT_EQ(pPane->SendMessage(0x478, 0, (LPARAM)&own), 1);
    EXPECT_EQ(pPane->SendMessage(0x478, 9, (LPARAM)&own), 0);
    // An account taken out of Accounts is ignored while its stream still delivers.
    CStringArray none;
    // Changes the mode data directly, behind the pane's back, so its subscription stays while the
    // account no longer counts as its own.
    Mode()->SetAccounts(&none);
    const int nRows = pPane->GetGrid().GetRecords().GetCount();
    own.AppendLines(lines);
    EXPECT_EQ(pPane->SendMessage(0x478, 3, (LPARAM)&own), 1);
    EXPECT_EQ(pPane->GetGrid().GetRecords().GetCount(), nRows);
    // Back in Accounts: released with the pane.
    CStringArray accounts;
    accounts.Add("0012345");
    Mode()->SetAccounts(&accounts);
}

TEST_F(MatchReportPaneTest, AReloadClearsEveryPairAndAsksForItAgain)
{
    Lay({"0012345", "0067890"});
    CStringArray lines;
    lines.Add(SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    // Taken from the manager this time, because the reload clears the streams the pane is
    // subscribed to, not just any stream passed in a message.
    CMsgSymbol* pStream = GetMgrMsg()->FindMsgSymbol("RB", "0067890");
    ASSERT_NE(pStream, nullptr);
    pStream->AppendLines(lines);
    ASSERT_EQ(Pane()->SendMessage(0x478, 4, (LPARAM)pStream), 1);
    ASSERT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 1);
    EXPECT_EQ(Pane()->SendMessage(0x605), 1);
    // The pointer is still good here since the pane keeps its reference through the reload; only
    // the stored lines go.
    EXPECT_EQ(pStream->GetLineCount(), 0);
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 0);
    EXPECT_EQ(Pane()->GetList().GetReports().GetHistoryCount(), 0);
    // The streams stay subscribed.
    EXPECT_EQ(Refs("RA", "0012345"), 1);
    EXPECT_EQ(Refs("RB", "0067890"), 1);
}

TEST_F(MatchReportPaneTest, SpeedAloneTouchesNoStreamAndTheCommandsSetTheirSettings)
{
    Lay({"0012345"}, {}, 1);
    ASSERT_EQ(Refs("RA", "0012345"), 1);
    // 9204 sets speed 3. The commands below choose the form (9206 the grid, 9207 the marquee) and
    // hide the visible title (9205); the reference counts must come through all of them unchanged.
    Pane()->SendMessage(WM_COMMAND, 9204);
    EXPECT_EQ(Mode()->GetSpeed(), 3);
    EXPECT_EQ(Refs("RA", "0012345"), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    Pane()->SendMessage(WM_COMMAND, 9206);
    EXPECT_EQ(Mode()->GetShowType(), 0);
    EXPECT_TRUE(Pane()->GetGrid().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetList().IsWindowVisible());
    const int nTitle = Pane()->GetTitleHeight();
    EXPECT_GT(nTitle, 0);
    CRect rcGrid;
    Pane()->GetGrid().GetWindowRect(rcGrid);
    Pane()->ScreenToClient(rcGrid);
    // The grid starts right under the title band; after 9205 the same measurement must give 0.
    EXPECT_EQ(rcGrid.top, nTitle);
    Pane()->SendMessage(WM_COMMAND, 9205);
    EXPECT_EQ(Mode()->GetShowTitle(), 0);
    Pane()->GetGrid().GetWindowRect(rcGrid);
    Pane()->ScreenToClient(rcGrid);
    EXPECT_EQ(rcGrid.top, 0);
    Pane()->SendMessage(WM_COMMAND, 9207);
    EXPECT_EQ(Mode()->GetShowType(), 1);
    EXPECT_TRUE(Pane()->GetList().IsWindowVisible());
    EXPECT_EQ(Refs("RA", "0012345"), 1);
}

TEST_F(MatchReportPaneTest, SettingsWhileLoggedOutTellTheUser)
{
    Lay({"0012345"});
    // A precondition: the test needs a state in which neither the proxy library nor the quote
    // manager reports a login.
    ASSERT_FALSE(OVSIsLogin());
    quotes.bLoggedIn = FALSE;
    ovClearMessageLog();
    Pane()->SendMessage(WM_COMMAND, 6115);
    ExpectOnlyMessage(57602);
}

TEST_F(MatchReportPaneTest, TheTitleBandShowsTheCaption)
{
    Lay({"0012345"});
    CMatchReportPaneWnd* pPane = Pane();
    CRect rc;
    pPane->GetClientRect(rc);
    CBitmap bmp;
    CClientDC screen(pPane);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
    CBitmap* pOld = dc.SelectObject(&bmp);
    pPane->Draw(&dc);
    // The background is sampled near the right edge, where the caption is not expected to reach.
    const COLORREF clrBack = dc.GetPixel(rc.right - 3, 2);
    int nText = 0;
    // Counts the pixels in x from 2 to 199 that differ from that background. The limit of 20 lets
    // a few stray pixels pass without taking them for a caption.
    for (int y = 0; y < pPane->GetTitleHeight(); ++y)
        for (int x = 2; x < 200; ++x)
            nText += dc.GetPixel(x, y) != clrBack;
    dc.SelectObject(pOld);
    EXPECT_GT(nText, 20);
}

// What the scripted sheet does to its copy, and the copy it was shown.
std::function<void(CMatchReportModeData&)> g_editSheet;
CMatchReportModeData g_shown;
// Stands in for the modal sheet: saves what the sheet was given, then edits its copy and confirms
// with IDOK. The hook cannot carry captures, so the edit comes through g_editSheet, which must be
// set before the command is sent; calling an empty std::function throws.
INT_PTR EditSheet(CMatchReportModeSheet& sheet)
{
    g_shown.CopyFrom(sheet.GetData());
    g_editSheet(sheet.GetData());
    return IDOK;
}

TEST_F(MatchReportPaneTest, SettingsOutsideTheModeTellTheUserAndOpenNoSheet)
{
    Lay({"0012345"});
    CMatchReportModeSheet::SetModalHook(EditSheet);
    bool bShown = false;
    g_editSheet = [&](CMatchReportModeData&) { bShown = true; };
    app.appMode = 4;
    ovClearMessageLog();
    Pane()->SendMessage(WM_COMMAND, 6115);
    ExpectOnlyMessage(57603);
    EXPECT_FALSE(bShown);
    // A locked page opens no sheet either.
    app.appMode = 2;
    page.m_nLocked = 1;
    Pane()->SendMessage(WM_COMMAND, 6115);
    EXPECT_FALSE(bShown);
    page.m_nLocked = 0;
    // With the mode and the lock back to normal the sheet does open. This shows that the hook
    // works and that the FALSE results above came from the refusals.
    Pane()->SendMessage(WM_COMMAND, 6115);
    EXPECT_TRUE(bShown);
}

TEST_F(MatchReportPaneTest, NewAccountsAndTypesFromTheSheetMoveTheStreams)
{
    Lay({"0012345", "0067890"});
    ASSERT_EQ(Refs("RA", "0012345"), 1);
    CMatchReportModeSheet::SetModalHook(EditSheet);
    // Replaces one account, keeps the other and leaves type 3 alone, so old pairs must go, new
    // ones must come, and the kept account must change its key.
    g_editSheet = [](CMatchReportModeData& d) {
        CStringArray accounts;
        accounts.Add("0011111");
        accounts.Add("0067890");
        d.SetAccounts(&accounts);
        CUIntArray types;
        types.Add(3);
        d.SetDisTypes(&types);
    };
    Pane()->SendMessage(WM_COMMAND, 6115);
    CStringArray shown;
    g_shown.GetAccounts(&shown);
    ASSERT_EQ(shown.GetSize(), 2);
    // The sheet was shown the accounts in force before the edit, not the new ones.
    EXPECT_EQ(shown[0], "0012345");
    // Includes the new account, which must not pick up a stream of the old types on the way.
    for (const char* key : {"RA", "RB"})
        for (const char* account : {"0012345", "0067890", "0011111"})
            EXPECT_EQ(Refs(key, account), 0) << key << account;
    EXPECT_EQ(Refs("RC", "0011111"), 1);
    EXPECT_EQ(Refs("RC", "0067890"), 1);
    ASSERT_EQ(Pane()->GetServiceKeys().GetSize(), 1);
    EXPECT_EQ(Pane()->GetServiceKeys()[0], "RC");
    CStringArray now;
    Mode()->GetAccounts(&now);
    EXPECT_EQ(now.GetSize(), 2);
}

TEST_F(MatchReportPaneTest, SpeedTitleAndFormFromTheSheetTouchNoStream)
{
    Lay({"0012345"});
    CMatchReportModeSheet::SetModalHook(EditSheet);
    // The speed alone: the marquee takes it, the streams stay.
    g_editSheet = [](CMatchReportModeData& d) { d.SetSpeed(1); };
    // Taken before the edit and checked to be other than 0, so that level 0 afterwards is a real
    // change. Speed 1 in the settings corresponds to level 0 in the marquee.
    const int nLevelBefore = Pane()->GetList().GetSpeed().GetLevel();
    Pane()->SendMessage(WM_COMMAND, 6115);
    EXPECT_EQ(Mode()->GetSpeed(), 1);
    EXPECT_EQ(Pane()->GetList().GetSpeed().GetLevel(), 0);
    EXPECT_NE(nLevelBefore, 0);
    EXPECT_EQ(Refs("RA", "0012345"), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
    // No title: the grid moves up to the top.
    g_editSheet = [](CMatchReportModeData& d) { d.SetShowTitle(0); };
    Pane()->SendMessage(WM_COMMAND, 6115);
    CRect rcGrid;
    Pane()->GetGrid().GetWindowRect(rcGrid);
    Pane()->ScreenToClient(rcGrid);
    EXPECT_EQ(rcGrid.top, 0);
    // The marquee form: the list shown and running, the grid hidden.
    g_editSheet = [](CMatchReportModeData& d) { d.SetShowType(1); };
    Pane()->SendMessage(WM_COMMAND, 6115);
    EXPECT_TRUE(Pane()->GetList().IsWindowVisible());
    EXPECT_FALSE(Pane()->GetGrid().IsWindowVisible());
    EXPECT_EQ(Pane()->GetList().GetRunning(), 1);
    EXPECT_FALSE(Pane()->GetList().IsPaused());
    // Back to the grid: the hidden marquee must be paused and not run on unseen.
    g_editSheet = [](CMatchReportModeData& d) { d.SetShowType(0); };
    Pane()->SendMessage(WM_COMMAND, 6115);
    EXPECT_TRUE(Pane()->GetList().IsPaused());
    EXPECT_EQ(Refs("RA", "0012345"), 1);
    EXPECT_EQ(Refs("RB", "0012345"), 1);
}

TEST_F(MatchReportPaneTest, OnlyTheAccountsOfTheAllowedTableAreSubscribedAndShown)
{
    CStringArray allowed;
    allowed.Add("0012345");
    // Set before Lay because the pane picks its accounts when it subscribes, and that happens on
    // creation.
    quotes.SetAllowedAIDs(allowed);
    Lay({"0012345", "0067890"});
    for (const char* key : {"RA", "RB"})
    {
        EXPECT_EQ(Refs(key, "0012345"), 1) << key;
        EXPECT_EQ(Refs(key, "0067890"), 0) << key;
    }
    // A report of the account outside the table is ignored though it is in Accounts.
    CMsgSymbol outside("RA", "0067890");
    CStringArray lines;
    lines.Add(SecuritiesLine(88, 67890, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    outside.AppendLines(lines);
    EXPECT_EQ(Pane()->SendMessage(0x478, 1, (LPARAM)&outside), 1);
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 0);
    // With none of Accounts in the table nothing is subscribed.
    CStringArray other;
    other.Add("0099999");
    quotes.SetAllowedAIDs(other);
    // The new table is applied by subscribing afresh, so the test logs out and in again. "0099999"
    // is not in Accounts, which leaves no account in common.
    EXPECT_EQ(Login("0 LOGOUT"), 1);
    EXPECT_EQ(Login("3 LOGIN"), 1);
    EXPECT_EQ(Refs("RA", "0012345"), 0);
    EXPECT_EQ(Refs("RA", "0067890"), 0);
    quotes.SetAllowedAIDs(CStringArray());
}

TEST_F(MatchReportPaneTest, AFullDataReloadRebuildsTheGridFromTheStoredReports)
{
    Lay({"0012345"});
    CMsgSymbol* pStream = GetMgrMsg()->FindMsgSymbol("RA", "0012345");
    ASSERT_NE(pStream, nullptr);
    CStringArray lines;
    lines.Add(SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    lines.Add(SecuritiesLine(88, 12345, "A0002", '0', '0', 'S', "2317", 200, 2, ReportTime(1)));
    pStream->AppendLines(lines);
    // Appending to the stream does not reach the grid by itself; no report event was sent, so the
    // rows are stored but not shown.
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 0);
    // Other codes change nothing.
    EXPECT_EQ(Pane()->SendMessage(KN_NOTIFY_MESSAGE, 3), 0);
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 0);
    EXPECT_EQ(Pane()->SendMessage(KN_NOTIFY_MESSAGE, 1), 1);
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 2);
    // Again: the same two rows, not four.
    EXPECT_EQ(Pane()->SendMessage(KN_NOTIFY_MESSAGE, 1), 1);
    EXPECT_EQ(Pane()->GetGrid().GetRecords().GetCount(), 2);
}

TEST_F(MatchReportPaneTest, PrintingInMarqueeFormDrawsTheMarquee)
{
    Lay({"0012345"}, {}, 1);
    CRect rc;
    Pane()->GetClientRect(rc);
    CClientDC screen(Pane());
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
    CBitmap* pOld = dc.SelectObject(&bmp);
    // A colour unlike the scheme's, so that a spot the marquee failed to paint would show up as
    // RGB(1, 2, 3).
    dc.FillSolidRect(rc, RGB(1, 2, 3));
    EXPECT_EQ(Pane()->DrawTo(&dc, 1), 1);
    // The marquee's background (entry 20) over the pane.
    const COLORREF clrBack = GetSchemeColor(&g_paneColors, 20);
    // Two pixels in from the lower right corner. SetUp fills the set with distinct colours, so a
    // match points to entry 20 and not to some other background.
    EXPECT_EQ(dc.GetPixel(rc.right - 2, rc.bottom - 2), clrBack);
    dc.SelectObject(pOld);
}

TEST_F(MatchReportPaneTest, NewRowsRepaintTheGridOnTheScreen)
{
    Lay({"0012345"});
    CMatchReportGridWnd& grid = Pane()->GetGrid();
    CMsgSymbol* pStream = GetMgrMsg()->FindMsgSymbol("RA", "0012345");
    ASSERT_NE(pStream, nullptr);
    CStringArray lines;
    lines.Add(SecuritiesLine(88, 12345, "A0001", '0', '0', 'B', "2330", 100, 1, ReportTime(0)));
    pStream->AppendLines(lines);
    struct Case { WPARAM nEvent; } cases[] = {{1}, {4}, {2}, {3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nEvent);
        // Both windows are validated first, so that an update region found after the event can
        // only come from that event. The ASSERT below makes sure that the start is clean.
        grid.ValidateRect(NULL);
        Pane()->ValidateRect(NULL);
        ASSERT_FALSE(grid.GetUpdateRect(NULL));
        EXPECT_EQ(Pane()->SendMessage(0x478, c.nEvent, (LPARAM)pStream), 1);
        // The pane clips its children: the grid's own area waits for a paint.
        EXPECT_TRUE(grid.GetUpdateRect(NULL));
    }
    // The same stored line was delivered by four events and still makes one row.
    EXPECT_EQ(grid.GetRecords().GetCount(), 1);
}

} // namespace

namespace
{
// Records the marquee's suspended flag when the pane's menu (9205 first) opens, then closes it.
struct MenuOpenProbe
{
    // The probe's state sits in function-local statics because a hook procedure gets no user
    // pointer; the test fills it in and clears it.
    static CMatchReportPaneWnd*& Pane()
    {
        static CMatchReportPaneWnd* s_pPane = nullptr;
        return s_pPane;
    }
    static std::vector<BOOL>& Seen()
    {
        static std::vector<BOOL> s_seen;
        return s_seen;
    }
    static HHOOK& Hook()
    {
        static HHOOK s_hHook = NULL;
        return s_hHook;
    }
    // A WH_CALLWNDPROC hook runs before the window procedure. The flag recorded at
    // WM_INITMENUPOPUP is therefore the one already set before the pane handles that message.
    static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode >= 0 && Pane() != nullptr && p->hwnd == Pane()->m_hWnd)
        {
            // A high word of FALSE means it is not the window menu, and the first item 9205 tells
            // the pane's own menu from its submenus.
            if (p->message == WM_INITMENUPOPUP && HIWORD(p->lParam) == FALSE &&
                ::GetMenuItemID((HMENU)p->wParam, 0) == 9205)
                Seen().push_back(Pane()->GetList().GetSuspended());
            // The menu loop sends this to the owner when it has no more input. Without EndMenu
            // here the menu would wait for a user and ShowGeneralMenu would not return.
            if (p->message == WM_ENTERIDLE && p->wParam == MSGF_MENU)
                ::EndMenu();
        }
        return ::CallNextHookEx(Hook(), nCode, wParam, lParam);
    }
};
}   // namespace

TEST_F(MatchReportPaneTest, TheMarqueeStandsStillWhileThePaneMenuIsOpen)
{
    Lay({"0012345"}, {}, 1);
    CMatchReportListWnd& list = Pane()->GetList();
    ASSERT_NE(list.GetSafeHwnd(), (HWND)NULL);
    MenuOpenProbe::Pane() = Pane();
    MenuOpenProbe::Seen().clear();
    // Limited to this thread; with the procedure in the same process, no module handle is needed.
    MenuOpenProbe::Hook() = ::SetWindowsHookEx(WH_CALLWNDPROC, MenuOpenProbe::Watch, NULL, ::GetCurrentThreadId());
    // Both starting states: a list that was suspended before must stay suspended after the menu
    // closes, so the pane has to restore the old value and not simply clear it.
    for (BOOL bBefore : {FALSE, TRUE})
    {
        list.SetSuspended(bBefore);
        Pane()->ShowGeneralMenu(Pane(), 10, 10);
        // restored afterwards
        EXPECT_EQ(list.GetSuspended(), bBefore);
    }
    ::UnhookWindowsHookEx(MenuOpenProbe::Hook());
    // Cleared after the hook is gone, so that no stale pane pointer is left for a later use of the
    // probe.
    MenuOpenProbe::Pane() = nullptr;
    // One entry per opening, both TRUE. An empty list would mean that the menu did not open or was
    // not recognised.
    EXPECT_EQ(MenuOpenProbe::Seen(), (std::vector<BOOL>{TRUE, TRUE}));
    list.SetSuspended(FALSE);
}
