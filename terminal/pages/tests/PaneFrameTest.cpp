// Pane frames, the pane base, the unassigned pane and the page's split window, in a test main
// frame and page view, driven by window messages.
#include "AppContext.h"
#include "AppGlobals.h"
#include "DibCanvas.h"
#include "PageTestHost.h"
#include "TestPump.h"
#include "UnassignedPaneWnd.h"
#include "ovCommon.h"
#include "ModeData.h"
#include "DialogGuard.h"
#include "QuoteColumnSetDlg.h"
#include "QuoteModeData.h"
#include "SignalModeData.h"
#include "TSModeData.h"
#include "ovDoc.h"
#include "ovView.h"
#include "FontMgr.h"
#include "TickModeData.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// One colour set for all windows: the lookup below ignores its window argument. The fixture fills
// it again for each test.
CColorSet g_colors;
CColorSet* LookUpTestColors(CWnd*)
{
    return &g_colors;
}

// The expected colour of a pixel, named by its index in the set, so tests need no fixed RGB
// values.
COLORREF Entry(int n)
{
    return g_colors.m_colors[n];
}

// A WM_COMMAND waiting in the queue of a window.
bool CommandPosted(CWnd* pWnd, UINT nID)
{
    MSG msg;
    // Takes commands out of the queue up to the first match and drops the others on the way. A
    // second call therefore reports a new command and not the one already seen.
    while (::PeekMessage(&msg, pWnd->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (LOWORD(msg.wParam) == nID)
            return true;
    return false;
}

// What the stand-in panes were handed by their frame's settings tools: the settings applied
// (a copy of the last), the sheets asked for and the commands passed on to them.
struct PaneToolsSeen
{
    int nApplied = 0;
    // A copy of its own, because the tests read it after the frame's call has returned and the
    // frame's settings object may be gone.
    std::unique_ptr<CModeData> pLast;
    int nSheets = 0;
    CWnd* pSheetParent = nullptr;
    int nSheetKind = -1;
    std::vector<UINT> commands;
};
PaneToolsSeen g_toolsSeen;
// The pane's own sheet for a frame tool: TRUE hands the (edited) copy back; unset opens nothing.
std::function<BOOL(CModeData&)> g_frameSheet;

// Records what the frame hands to its pane and carries none of it out. The pane's record therefore
// keeps its old settings, which lets tests show that the frame itself does not change them.
class CRecordingPaneWnd : public CPaneWnd
{
public:
    void ApplyModeSettings(CModeData* pSettings) override
    {
        ++g_toolsSeen.nApplied;
        // Creating the copy through the runtime class gives it the same concrete type as the
        // settings, so tests can cast it to CQuoteModeData and the like. Null settings are counted
        // but leave pLast empty.
        g_toolsSeen.pLast.reset(pSettings != NULL ? (CModeData*)pSettings->GetRuntimeClass()->CreateObject() : NULL);
        if (g_toolsSeen.pLast != NULL)
            g_toolsSeen.pLast->CopyFrom(*pSettings);
    }
    BOOL RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind) override
    {
        ++g_toolsSeen.nSheets;
        g_toolsSeen.pSheetParent = pParent;
        g_toolsSeen.nSheetKind = nKind;
        return g_frameSheet ? g_frameSheet(copy) : FALSE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Takes over real commands only: an update request has another code, and a query for the
        // handler passes pHandlerInfo. Those, and all other commands, go on to CPaneWnd.
        if (nCode == CN_COMMAND && pHandlerInfo == NULL &&
            (nID == 7511 || nID == 6121 || nID == ID_FONT_LARGER || nID == ID_FONT_SMALLER))
        {
            g_toolsSeen.commands.push_back(nID);
            return TRUE;
        }
        return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Stand-ins for the pane kinds the chooser switches to in these tests.
#define TEST_KIND_PANE(name)                                                                                           \
    class name : public CRecordingPaneWnd                                                                              \
    {                                                                                                                  \
        DECLARE_DYNCREATE(name)                                                                                        \
    };                                                                                                                 \
    IMPLEMENT_DYNCREATE(name, CPaneWnd)
// The macro names CPaneWnd as the runtime base, since CRecordingPaneWnd declares no runtime class
// of its own. The C++ base is still the recording class.
TEST_KIND_PANE(CTickPaneWnd)
TEST_KIND_PANE(CQuotePaneWnd)
TEST_KIND_PANE(CBarPaneWnd)
TEST_KIND_PANE(CKChartPaneWnd)

// The wizard as the main frame runs it, scripted: the kind it was asked to start on is kept;
// with finish set it ends on the wanted kind (-1: the one it started on), stores when the frame
// accepts the mode.
int g_shownKind = -2;
int g_wantedKind = -1;
bool g_finish = true;
int RunScriptedWizard(CWnd*, CWnd*, int nKind, BOOL, const std::function<BOOL(int)>& accept)
{
    // Tests preset g_shownKind to -2 to see whether the wizard ran at all, because -1 is a real
    // value: a start with no kind preset.
    g_shownKind = nKind;
    // Kinds count from 0 and modes from 1, so kind 3 is mode 4. Starting on -1 with nothing wanted
    // gives mode 0, which ends without asking the frame.
    const int nMode = (g_wantedKind >= 0 ? g_wantedKind : nKind) + 1;
    // The frame's accept callback runs only for a finished wizard with a valid mode. The mode is
    // returned when the frame takes it, and 0 stands for cancelled or refused.
    return g_finish && nMode >= 1 && accept(nMode) ? nMode : 0;
}

// Each test gets a main frame, a page view and one page record. The usual order is Lay, then
// messages or commands to a frame or pane, then checks on the record, the windows and what the
// host noted.
class PaneFrameTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageView view;
    CPageRecord page;
    CPageHostAppContext app;

    void SetUp() override
    {
        LoadPaneModeNames();
        host.paneWizard = RunScriptedWizard;
        FillDistinctColors(g_colors);
        SetFrameColorSetLookup(LookUpTestColors);
        // The colours and the application state are installed before the first window is created,
        // so that windows find them from the start.
        SetAppContext(&app);
        ASSERT_TRUE(host.CreateHost(600, 400));
    }
    void TearDown() override
    {
        // The windows go first, while the record, the view and the application context they use
        // still exist. The context is then withdrawn because it points at a member of this
        // fixture.
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        PumpMessages();
    }
    // Makes a 600 by 400 page with one column for each mode in the list, so Lay({0, 4}) gives cell
    // 0 mode 0 and cell 1 mode 4. The view works on the fixture's record itself, so tests can
    // change the page through it.
    void Lay(const std::vector<int>& modes)
    {
        MakeColumnsPage(page, 600, 400, modes);
        ASSERT_TRUE(view.Layout(&host, &page));
    }
    // Null when the pane is of another class, so a test can also use it to check the class.
    CUnassignedPaneWnd* Unassigned(int i) { return dynamic_cast<CUnassignedPaneWnd*>(view.Pane(i)); }
};

TEST_F(PaneFrameTest, ThePaneClassTableSelectsTheUnassignedPaneForMode0AndNothingOutside)
{
    EXPECT_EQ(GetPaneClass(0), RUNTIME_CLASS(CUnassignedPaneWnd));
    // Modes run from 0 to 14; one step outside on either side must give no class.
    EXPECT_EQ(GetPaneClass(-1), nullptr);
    EXPECT_EQ(GetPaneClass(15), nullptr);
}

TEST_F(PaneFrameTest, EachCellFrameHoldsThePaneOfItsModeInsideTheBorder)
{
    Lay({0, 0, 0});
    ASSERT_EQ(view.m_split.GetPaneCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        CPaneFrame* pFrame = view.Frame(i);
        ASSERT_NE(Unassigned(i), nullptr);
        EXPECT_EQ(pFrame->GetRecord(), page.m_pPanes[i]);
        EXPECT_EQ(Unassigned(i)->GetDlgCtrlID(), PANE_ID_BASE);
        EXPECT_EQ(GetPaneInfo(Unassigned(i)), page.m_pPanes[i]);
        // The chain upwards is pane, frame, split window, page view; the lookups by ancestor
        // depend on exactly this depth.
        EXPECT_EQ(GetGreatGrandParentWnd(Unassigned(i)), &view);
        CRect frame, pane;
        pFrame->GetClientRect(&frame);
        Unassigned(i)->GetWindowRect(&pane);
        pFrame->ScreenToClient(&pane);
        // The border takes two pixels on each side of the frame.
        EXPECT_EQ(pane, CRect(2, 2, frame.right - 2, frame.bottom - 2));
        EXPECT_EQ(Unassigned(i)->IsInitialised(), 1);
    }
    EXPECT_EQ(view.GetActiveFrame(), view.Frame(0));
    EXPECT_TRUE(CPaneFrame::IsActiveFrame(view.Frame(0)));
    EXPECT_FALSE(CPaneFrame::IsActiveFrame(view.Frame(1)));
    // Full screen without bar: the pane covers the whole frame.
    EXPECT_FALSE(CModeData::IsBareFullScreen(view.Frame(1)));
    host.m_bFullScreenNoBar = TRUE;
    EXPECT_TRUE(CModeData::IsBareFullScreen(view.Frame(1)));
    EXPECT_FALSE(CModeData::IsBareFullScreen(NULL));
    // Setting the flag moves nothing by itself; the pane takes the whole frame when it is laid out
    // again.
    view.Frame(1)->LayoutPane();
    CRect frame, pane;
    view.Frame(1)->GetClientRect(&frame);
    Unassigned(1)->GetWindowRect(&pane);
    view.Frame(1)->ScreenToClient(&pane);
    EXPECT_EQ(pane, frame);
}

// A page window's view holding the document's page view.
class CDocHolderView : public CView
{
protected:
    void OnDraw(CDC*) override {}
    // CView deletes itself in PostNcDestroy. This view lives on the stack, so the override must do
    // nothing.
    void PostNcDestroy() override {}
};

TEST_F(PaneFrameTest, ThePageRecordOfAWindowIsItsPageViewsDocumentRecord)
{
    MakeColumnsPage(page, 600, 400, {0, 0});
    CovDoc doc;
    // MFC deletes a document when its last view is removed, which must not happen to one on the
    // stack.
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OpenPageRecord(page));
    ASSERT_NE(doc.GetPageRecord(), nullptr);
    CDocHolderView docView;
    doc.AddView(&docView);
    ASSERT_TRUE(docView.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 2));
    CTestPageViewWnd pageView;
    ASSERT_TRUE(pageView.CreateIn(&docView, &page));
    CPaneFrame* pFrame = pageView.GetCellFrame(1);
    ASSERT_NE(pFrame, nullptr);

    // Through the document, not the view's own record.
    EXPECT_EQ(GetPageRecordOfWnd(pFrame), doc.GetPageRecord());
    EXPECT_EQ(GetPageRecordOfWnd(pageView.GetCellFrame(0)), doc.GetPageRecord());
    // Windows whose grandparent is no page view.
    EXPECT_EQ(GetPageRecordOfWnd(pFrame->GetPane()), nullptr);
    // The pane sits one level too deep for the lookup, and the split window and the view too high;
    // the lookup takes just the grandparent and does not search further.
    EXPECT_EQ(GetPageRecordOfWnd(&pageView.GetSplitWnd()), nullptr);
    EXPECT_EQ(GetPageRecordOfWnd(&pageView), nullptr);
    EXPECT_EQ(GetPageRecordOfWnd(NULL), nullptr);
    // The view's own page test host: a page view without a document.
    Lay({0, 0});
    // The parent of this page view is the main frame and not a view with a document, so there is
    // no record to find.
    EXPECT_EQ(GetPageRecordOfWnd(view.Frame(0)), nullptr);
    // A page view without a record.
    CovDoc empty;
    empty.m_bAutoDelete = FALSE;
    // Moves the holder to a document that has no record. The windows stay the same, so the null
    // result comes from the document.
    doc.RemoveView(&docView);
    empty.AddView(&docView);
    EXPECT_EQ(GetPageRecordOfWnd(pFrame), nullptr);

    pageView.DestroyWindow();
    docView.DestroyWindow();
    // This document was declared last and is destroyed first, so the view is taken off its list
    // while both still exist.
    empty.RemoveView(&docView);
}

// The page's record replaced while the cells still show the earlier one (a copied page not yet
// shown): a split action writes none of the earlier record's cells into the new record, which would
// then own them twice.
TEST_F(PaneFrameTest, ASplitActionLeavesARecordTheCellsDoNotShow)
{
    MakeColumnsPage(page, 600, 400, {0, 0});
    CTestPageViewWnd pageView;
    ASSERT_TRUE(pageView.CreateIn(&host, &page));
    // The copy has the same number of cells but pane records of its own, so a write of the shown
    // cells would pass a check of the count alone; the pointers below settle it.
    CPageRecord copy(page);
    ASSERT_EQ(copy.m_nPaneCount, 2);
    CPaneRecord* own[2] = {copy.m_pPanes[0], copy.m_pPanes[1]};
    // From here the view's record and the records its frames point at belong to two different
    // pages.
    pageView.m_pPage = &copy;

    for (int nAction : {OVSPLIT_DRAGGED, OVSPLIT_MERGED})
    {
        pageView.OnSplitAction(nAction);
        ASSERT_EQ(copy.m_nPaneCount, 2) << nAction;
        for (int i = 0; i < 2; ++i)
        {
            // The copy keeps its own records, and none of the first page's records has come in.
            EXPECT_EQ(copy.m_pPanes[i], own[i]) << nAction;
            EXPECT_FALSE(copy.HasPane(page.m_pPanes[i])) << nAction;
        }
    }
    // The cells' own record is written back as before.
    pageView.m_pPage = &page;
    // With frames and record matching again, the same action writes the cells back, so the record
    // still holds the first frame's pane.
    pageView.OnSplitAction(OVSPLIT_DRAGGED);
    EXPECT_EQ(page.m_nPaneCount, 2);
    EXPECT_TRUE(page.HasPane(pageView.GetCellFrame(0)->GetRecord()));
    pageView.DestroyWindow();
}

TEST_F(PaneFrameTest, AFrameOutsideAPageViewIsNeverTheActiveOne)
{
    // A frame of an unassigned cell in a plain window of the main frame.
    CWnd holder;
    ASSERT_TRUE(holder.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 6));
    CPaneRecord record;
    record.m_nMode = 0;
    // Allocated with new because the frame deletes itself with its window; DestroyWindow below
    // ends its life.
    CPaneFrame* pLoose = new CPaneFrame;   // deletes itself
    ASSERT_TRUE(pLoose->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                 &holder, 7, &record));
    ASSERT_NE(pLoose->GetPane(), nullptr);
    // A frame in a page has the page view as its grandparent. Here it is the main frame, so there
    // is no view to ask for an active cell and the answer is FALSE.
    EXPECT_EQ(GetGrandParentWnd(pLoose), &host);
    EXPECT_FALSE(CPaneFrame::IsActiveFrame(pLoose));
    EXPECT_EQ(GetPageRecordOfWnd(pLoose), nullptr);
    EXPECT_FALSE(CPaneFrame::IsActiveFrame(NULL));
    pLoose->DestroyWindow();
    holder.DestroyWindow();
}

// Inner and outer are colour indexes of the two border lines. A shown group g from 0 to 8 uses
// index g + 3 for both, so group 4 gives 7. Without a shown group they are 0 and 2. The active
// cell has 1 as its outer line in each case.
struct BorderCase
{
    int group;
    BOOL shown;
    bool active;
    int inner;
    int outer;
};

TEST_F(PaneFrameTest, BorderColoursFollowTheSyncGroupAndTheActiveCell)
{
    const BorderCase cases[] = {
        {4, TRUE, false, 7, 7},  {4, TRUE, true, 7, 1},   {4, FALSE, false, 0, 2}, {-1, TRUE, true, 0, 1},
        {8, TRUE, false, 11, 11}, {0, TRUE, false, 3, 3},
        // A group outside 0..8 counts as none: it never reads past the group colours.
        {12, TRUE, false, 0, 2}, {-7, TRUE, true, 0, 1},
    };
    Lay({0, 0});
    for (const BorderCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " shown " << c.shown << " active " << c.active);
        host.m_bSyncShown = c.shown;
        // The view makes its first cell active on layout, so cell 0 serves the active cases and
        // cell 1 the others.
        const int i = c.active ? 0 : 1;
        view.Frame(i)->GetRecord()->m_nSyncID = c.group;
        CRect rc;
        view.Frame(i)->GetClientRect(&rc);
        // The canvas starts in a colour of its own, so a pixel the border did not touch can be
        // told from a drawn one.
        CDibCanvas canvas(rc.Width(), rc.Height(), RGB(1, 2, 3));
        view.Frame(i)->DrawBorder(canvas.DC());
        // Columns 0 and width - 1 belong to the outer line; column 1 and row height - 2 belong to
        // the inner one.
        EXPECT_EQ(canvas.Pixel(0, rc.Height() / 2), Entry(c.outer));
        EXPECT_EQ(canvas.Pixel(rc.Width() - 1, 5), Entry(c.outer));
        EXPECT_EQ(canvas.Pixel(1, rc.Height() / 2), Entry(c.inner));
        EXPECT_EQ(canvas.Pixel(rc.Width() / 2, rc.Height() - 2), Entry(c.inner));
        EXPECT_EQ(canvas.Pixel(2, 2), RGB(1, 2, 3)); // inside the border nothing is drawn
    }
}

TEST_F(PaneFrameTest, AFirstClickOnAnUnassignedCellActivatesItAndASecondOpensTheWizard)
{
    Lay({0, 0});
    CUnassignedPaneWnd* pPane = Unassigned(1);
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(view.GetActiveFrame(), view.Frame(1));
    EXPECT_EQ(page.m_nActive, 1);
    // The click that activates a cell must not open the wizard as well; that takes a click on a
    // cell that is already active.
    EXPECT_FALSE(CommandPosted(view.Frame(1), ID_FRAME_WIZARD));
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(CommandPosted(view.Frame(1), ID_FRAME_WIZARD));
    // Return in the active cell asks for the wizard like a click. The command is posted and not
    // run at once, so it is looked for in the frame's queue.
    pPane->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(CommandPosted(view.Frame(1), ID_FRAME_WIZARD));
    // Before the start-up state is ready a click does nothing.
    app.ready = FALSE;
    // Cell 1 is active from the clicks above, so it must still be active after this click on cell
    // 0.
    Unassigned(0)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(view.GetActiveFrame(), view.Frame(1));
}

TEST_F(PaneFrameTest, TheCaptionBevelAlternatesEachSecondAndStaysStillWhileASplitterIsDragged)
{
    Lay({0, 0});
    CUnassignedPaneWnd* pPane = Unassigned(0);
    CRect rc;
    pPane->GetClientRect(&rc);
    // Draws the pane and samples one pixel on the left and one on the right edge of the caption
    // box. The bevel swaps its two colours when it blinks.
    auto bevel = [&]() {
        CDibCanvas canvas(rc.Width(), rc.Height());
        pPane->Draw(canvas.DC());
        CRect box = pPane->GetCaptionBox();
        EXPECT_FALSE(box.IsRectEmpty());
        // Top-left edge and bottom-right edge of the inner rectangle.
        return std::make_pair(canvas.Pixel(box.left, box.top + 3), canvas.Pixel(box.right - 1, box.top + 3));
    };
    // The state is read and not assumed, so the expected pair holds whichever phase the pane is
    // in.
    const int first = pPane->GetBlinkOn();
    auto before = bevel();
    EXPECT_EQ(before, first ? std::make_pair(Entry(50), Entry(52)) : std::make_pair(Entry(52), Entry(50)));
    // Sending the timer message directly makes the blink immediate, with no wait for a real
    // second.
    pPane->SendMessage(WM_TIMER, 1, 0);
    EXPECT_NE(pPane->GetBlinkOn(), first);
    auto after = bevel();
    EXPECT_EQ(after, std::make_pair(before.second, before.first));
    // Background and caption colours.
    CDibCanvas canvas(rc.Width(), rc.Height());
    pPane->Draw(canvas.DC());
    EXPECT_EQ(canvas.Pixel(1, 1), Entry(20));
    EXPECT_GT(canvas.Count(pPane->GetCaptionBox(), Entry(21)), 0);
    // Press the bar between the two cells: the timer no longer blinks.
    const int barX = view.m_split.GetPaneRect(0).right;
    view.m_split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, 100));
    ASSERT_NE(view.IsSplitterDragging(), 0);
    const int held = pPane->GetBlinkOn();
    // Three ticks, an odd number: if they did toggle, the state would end up different. Two would
    // cancel out and hide it.
    pPane->SendMessage(WM_TIMER, 1, 0);
    pPane->SendMessage(WM_TIMER, 1, 0);
    pPane->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(pPane->GetBlinkOn(), held);
    view.m_split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(barX, 100));
    EXPECT_EQ(view.IsSplitterDragging(), 0);
}

// The kinds of the records of an enhanced metafile, counted.
int CALLBACK CountRecordKinds(HDC, HANDLETABLE*, const ENHMETARECORD* pRec, int, LPARAM lParam)
{
    (*reinterpret_cast<std::map<DWORD, int>*>(lParam))[pRec->iType]++;
    // A nonzero result lets the enumeration go on to the next record.
    return 1;
}

TEST_F(PaneFrameTest, TheUnassignedPaneCopiesItsPictureInOneBlockInPrintPreviewAndInTilesOtherwise)
{
    Lay({0, 0});
    CUnassignedPaneWnd* pPane = Unassigned(0);
    // Draws into an enhanced metafile, whose records show which GDI calls the pane made. That
    // tells one copy from many tiles, which the finished picture would not.
    auto output = [&]() {
        HDC hRef = ::GetDC(NULL);
        HDC hMeta = ::CreateEnhMetaFileA(hRef, NULL, NULL, NULL);
        ::ReleaseDC(NULL, hRef);
        CDC dc;
        dc.Attach(hMeta);
        EXPECT_EQ(pPane->DrawTo(&dc, 1), 1);
        // The CDC must let go of the handle first, since CloseEnhMetaFile ends that device context
        // and the destructor of the CDC would delete it again.
        dc.Detach();
        HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
        std::map<DWORD, int> kinds;
        ::EnumEnhMetaFile(NULL, hEmf, CountRecordKinds, &kinds, NULL);
        ::DeleteEnhMetaFile(hEmf);
        return kinds;
    };
    // A printer or a picture gets the tiles.
    std::map<DWORD, int> printed = output();
    // More than one stretch record means tiles. Reading a kind that did not occur adds it to the
    // map with count 0, so the sums below work.
    EXPECT_GT(printed[EMR_STRETCHDIBITS], 1);
    EXPECT_EQ(printed[EMR_BITBLT] + printed[EMR_STRETCHBLT], 0);
    // The preview of the active view takes one copy.
    CovView preview;
    preview.SetPrintPreview(TRUE);
    // Points at a local view, so it is set back to null as soon as the drawing is done.
    host.activeView = &preview;
    std::map<DWORD, int> previewed = output();
    host.activeView = nullptr;
    EXPECT_EQ(previewed[EMR_STRETCHDIBITS], 0);
    EXPECT_EQ(previewed[EMR_BITBLT] + previewed[EMR_STRETCHBLT], 1);
}

TEST_F(PaneFrameTest, FontCommandsFollowTheActiveSettingsAndStopAtTheFrameWithoutAPage)
{
    Lay({1});
    CPaneRecord* pRecord = page.m_pPanes[0];
    CModeData* pTick = pRecord->GetModeData(1);
    ASSERT_NE(pTick, nullptr);
    struct State
    {
        int larger, smaller, reset;
    };
    auto states = [&]() {
        return State{Probe(view.Frame(0), ID_FONT_LARGER).enabled, Probe(view.Frame(0), ID_FONT_SMALLER).enabled,
                     Probe(view.Frame(0), ID_FONT_DEFAULT).enabled};
    };
    // At the largest size only "larger" is off, and at the smallest only "smaller"; the reset
    // stays available at both ends.
    pTick->SetFontSize(CFontMgr::GetMaxSize());
    State s = states();
    EXPECT_EQ(s.larger, 0);
    EXPECT_EQ(s.smaller, 1);
    EXPECT_EQ(s.reset, 1);
    pTick->SetFontSize(CFontMgr::GetMinSize());
    s = states();
    EXPECT_EQ(s.larger, 1);
    EXPECT_EQ(s.smaller, 0);
    EXPECT_EQ(s.reset, 1);
    // The user pane's mode and a cell without settings have no font commands.
    for (int mode : {13, 0})
    {
        // Changing the mode in the record is enough, because the frame looks up the active
        // settings on each request.
        pRecord->m_nMode = mode;
        s = states();
        EXPECT_EQ(s.larger + s.smaller + s.reset, 0) << mode;
    }
    pRecord->m_nMode = 1;
    // With a page the commands reach the pane; without one they go no further than the frame.
    g_toolsSeen.commands.clear();
    view.Frame(0)->OnCmdMsg(ID_FONT_SMALLER, CN_COMMAND, NULL, NULL);
    EXPECT_EQ(g_toolsSeen.commands, std::vector<UINT>{ID_FONT_SMALLER});
    // Without a page the frame still answers TRUE, so the command counts as handled, but the pane
    // must not see it.
    view.m_pPage = nullptr;
    g_toolsSeen.commands.clear();
    EXPECT_TRUE(view.Frame(0)->OnCmdMsg(ID_FONT_LARGER, CN_COMMAND, NULL, NULL));
    EXPECT_TRUE(view.Frame(0)->OnCmdMsg(ID_FONT_SMALLER, CN_COMMAND, NULL, NULL));
    EXPECT_TRUE(g_toolsSeen.commands.empty());
    s = states();
    EXPECT_EQ(s.larger + s.smaller + s.reset, 0);
    view.m_pPage = &page;
}

TEST_F(PaneFrameTest, APopupOwnedByTheFrameIsSetByTheFramesAndThePanesHandlers)
{
    Lay({1});
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_MODE_FIRST, "1");
    popup.AppendMenu(MF_STRING, ID_MODE_FIRST + 1, "2");
    // Added greyed on purpose: if it is enabled afterwards, a handler must have run for it.
    popup.AppendMenu(MF_STRING | MF_GRAYED, ID_PANE_ADDTOLIST, "add");
    popup.AppendMenu(MF_STRING, ID_FRAME_WIZARD, "wizard");
    auto state = [&](UINT nID) { return popup.GetMenuState(nID, MF_BYCOMMAND); };
    // One message updates items of both owners: the mode items belong to the frame, and the list
    // item to the pane. The cell is in mode 1, so the first mode item gets the check mark.
    view.Frame(0)->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.GetSafeHmenu(), 0);
    EXPECT_NE(state(ID_MODE_FIRST) & MF_CHECKED, 0u);
    EXPECT_EQ(state(ID_MODE_FIRST + 1) & (MF_CHECKED | MF_GRAYED), 0u);
    EXPECT_EQ(state(ID_PANE_ADDTOLIST) & MF_GRAYED, 0u) << "the pane's own handler enables it";
    page.m_nLocked = 1;
    view.Frame(0)->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.GetSafeHmenu(), 0);
    EXPECT_NE(state(ID_MODE_FIRST) & MF_GRAYED, 0u);
    EXPECT_NE(state(ID_FRAME_WIZARD) & MF_GRAYED, 0u);
    page.m_nLocked = 0;
}

TEST_F(PaneFrameTest, AModeShownTheFirstTimeTakesTheDefaultSettingsWithTheDefaultFonts)
{
    Lay({0});
    CTickModeData* pDefault = dynamic_cast<CTickModeData*>(GetDefaultPaneRecord().GetModeData(1));
    ASSERT_NE(pDefault, nullptr);
    CTickModeData saved;
    // The default record is shared by the whole program, so its settings are saved and written
    // back at the end; the init flag is kept and restored separately.
    saved.CopyFrom(*pDefault);
    const int savedInit = pDefault->GetInit();
    // Gives the defaults two recognisable values. The lock shows that the default record was the
    // source, and the largest font size shows whether the fonts came along.
    pDefault->SetInit(1);
    pDefault->SetLockSymbol(1);
    pDefault->SetFontSize(CFontMgr::GetMaxSize());
    CTickModeData* pMode = dynamic_cast<CTickModeData*>(page.m_pPanes[0]->GetModeData(1));
    ASSERT_NE(pMode, nullptr);
    // Init 0 marks a mode that has not been shown yet; SwitchMode fills in the defaults and sets
    // it to 1.
    pMode->SetInit(0);
    EXPECT_TRUE(view.Frame(0)->SwitchMode(1, FALSE));
    CTickModeData expected;
    // The qualified name calls the base class version even if CTickModeData overrides it, so the
    // expected font size comes from the common defaults.
    expected.CModeData::ApplyDefaults();
    expected.Validate();
    EXPECT_EQ(pMode->GetLockSymbol(), 1) << "the default record's settings";
    EXPECT_EQ(pMode->GetFontSize(), expected.GetFontSize()) << "the default fonts";
    // Guards the check above: if the default size were the largest one, it could not tell the two
    // sources apart.
    EXPECT_NE(pMode->GetFontSize(), CFontMgr::GetMaxSize());
    EXPECT_EQ(pMode->GetInit(), 1);
    pDefault->CopyFrom(saved);
    pDefault->SetInit(savedInit);
}

TEST_F(PaneFrameTest, AddToListIsEnabledOnlyInModes1_4_10And14)
{
    Lay({0});
    CPaneRecord* pRecord = page.m_pPanes[0];
    for (int mode = 0; mode < PANE_MODE_COUNT; ++mode)
    {
        // The pane window stays the unassigned one throughout; its handler decides by the mode in
        // the record.
        pRecord->m_nMode = mode;
        // Mode 10's settings class lives with the charts, which this program does not link.
        const bool expected = (mode == 1 || mode == 4 || mode == 10 || mode == 14) && pRecord->GetModeData(mode);
        // Modes 1, 4 and 14 must have settings here. Otherwise the expected value would quietly
        // become false and the test would still pass.
        if (mode == 1 || mode == 4 || mode == 14)
        {
            EXPECT_TRUE(expected) << mode;
        }
        EXPECT_EQ(Probe(view.Pane(0), ID_PANE_ADDTOLIST).enabled, expected ? 1 : 0) << mode;
    }
}

TEST_F(PaneFrameTest, TheContextMenuListsTheAlertPaneOnlyInApplicationModes1And2)
{
    Lay({0});
    for (int appMode = 0; appMode < 4; ++appMode)
    {
        app.appMode = appMode;
        HMENU hPopup = view.Pane(0)->BuildContextMenu();
        ASSERT_NE(hPopup, nullptr);
        const bool shown = appMode == 1 || appMode == 2;
        // GetMenuState returns -1 for an item that is not in the menu, which differs from an item
        // that is there but disabled.
        EXPECT_EQ(::GetMenuState(hPopup, 8489, MF_BYCOMMAND) != (UINT)-1, shown) << appMode;
        EXPECT_NE(::GetMenuState(hPopup, 8488, MF_BYCOMMAND), (UINT)-1);
        EXPECT_NE(::GetMenuState(hPopup, ID_PANE_PASTE, MF_BYCOMMAND), (UINT)-1);
        ::DestroyMenu(hPopup);
    }
    SetAppContext(NULL);
    // With no application context to ask, the alert pane's mode 14 counts as hidden while mode 13
    // does not.
    EXPECT_TRUE(IsPaneModeHidden(14));
    EXPECT_FALSE(IsPaneModeHidden(13));
}

TEST_F(PaneFrameTest, WizardKindsAndModeItemsFollowTheLockAndTheSystemFlag)
{
    Lay({0, 0});
    page.m_pPanes[1]->m_nMode = 0;
    EXPECT_EQ(Probe(view.Pane(0), ID_PANE_WIZARD_FIRST).enabled, 1);
    // Mode items start at mode 1, so FIRST + 4 is mode 5. The cell is in mode 0, so the item is
    // enabled but not checked.
    CProbeCmdUI mode5 = Probe(view.Frame(0), ID_MODE_FIRST + 4);
    EXPECT_EQ(mode5.enabled, 1);
    EXPECT_EQ(mode5.checked, 0);
    page.m_nLocked = 1;
    EXPECT_EQ(Probe(view.Pane(0), ID_PANE_WIZARD_LAST).enabled, 0);
    EXPECT_EQ(Probe(view.Frame(0), ID_MODE_FIRST).enabled, 0);
    EXPECT_EQ(Probe(view.Frame(0), ID_FRAME_WIZARD).enabled, 0);
    page.m_nLocked = 0;
    // The lock is taken off first, so the system flag alone accounts for what is disabled below.
    page.m_nSystem = 1;
    EXPECT_EQ(Probe(view.Frame(0), ID_FRAME_CONTENT).enabled, 0);
    EXPECT_EQ(Probe(view.Pane(0), ID_PANE_WIZARD_FIRST).enabled, 0);
}

TEST_F(PaneFrameTest, ChoosingTheCurrentDrawingToolAgainReturnsToThePointer)
{
    Lay({0});
    // Makes tool 5 current, so the command for the same tool below is a repeated choice and not a
    // new one.
    host.tools.SetCurrentTool(5);
    EXPECT_EQ(Probe(view.Frame(0), ID_TOOL_FIRST + 5).checked, 1);
    // The items are disabled without a chart window: route the command itself.
    view.Frame(0)->OnCmdMsg(ID_TOOL_FIRST + 5, CN_COMMAND, NULL, NULL);
    EXPECT_EQ(host.tools.GetCurrentToolType(), TOOL_POINTER);
    ASSERT_FALSE(host.hideInspect.empty());
    // The return to the pointer also asks the main frame to hide the inspect window, and the last
    // request it got must carry 1.
    EXPECT_EQ(host.hideInspect.back(), 1);
    // Without a chart window the tools are disabled.
    EXPECT_EQ(Probe(view.Frame(0), ID_TOOL_FIRST + 3).enabled, 0);
}

TEST_F(PaneFrameTest, AModeThatHasNoPaneClassHereLeavesTheCellAsItWas)
{
    Lay({0});
    CPaneWnd* pOld = view.Pane(0);
    view.Frame(0)->SendMessage(WM_COMMAND, ID_MODE_FIRST + 4, 0);
    // Mode 5's pane lives in the market panes' library, which this program does not link.
    EXPECT_EQ(view.Pane(0), pOld);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
    // The view's change report is still at -1: a switch that fails must not mark the page as
    // modified.
    EXPECT_EQ(view.m_nModified, -1);
}

TEST_F(PaneFrameTest, TheLastTenSplitterDragsCanBeUndone)
{
    Lay({0, 0});
    CPageSplitWnd& split = view.m_split;
    // One whole drag: press on the bar where it is now, a single move by dx, and release. The
    // bar's place is read each time because earlier drags moved it.
    auto drag = [&](int dx) {
        const int x = split.GetPaneRect(0).right;
        split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 100));
        split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 100));
        split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 100));
    };
    std::vector<int> rights;
    // Eleven drags for ten undo places. rights[i] is the edge before drag i, so the step that
    // leads back to rights[0] is the one that falls out.
    for (int i = 0; i < 11; ++i)
    {
        rights.push_back(split.GetPaneRect(0).right);
        drag(5);
    }
    EXPECT_EQ(split.GetUndoCount(), 10);
    EXPECT_EQ(split.GetPaneRect(0).right, rights[10] + 5);
    split.Undo();
    EXPECT_EQ(split.GetPaneRect(0).right, rights[10]);
    // An undo reports itself to the view with the same action as a merge, and not as a drag.
    EXPECT_EQ(view.actions.back(), OVSPLIT_MERGED);
    // A new drag after an undo drops the undone step.
    drag(-20);
    // The undo left nine steps and the new drag makes ten again; the undone one has been replaced.
    EXPECT_EQ(split.GetUndoCount(), 10);
    split.Undo();
    EXPECT_EQ(split.GetPaneRect(0).right, rights[10]);
    // Nine more steps lead from rights[10] back to rights[1], the oldest position still kept. One
    // further undo must change nothing.
    for (int i = 0; i < 9; ++i)
        split.Undo();
    EXPECT_EQ(split.GetPaneRect(0).right, rights[1]);
    EXPECT_FALSE(split.CanUndo());
    split.Undo();
    EXPECT_EQ(split.GetPaneRect(0).right, rights[1]);
    // Locked pages take no drag.
    page.m_nLocked = 1;
    // The undo list is empty at this point, so a drag that was recorded in spite of the lock would
    // show in CanUndo.
    drag(30);
    EXPECT_EQ(split.GetPaneRect(0).right, rights[1]);
    EXPECT_FALSE(split.CanUndo());
}

TEST_F(PaneFrameTest, ZoomShowsOneCellAloneAndRestoresIt)
{
    Lay({0, 0, 0});
    CPageSplitWnd& split = view.m_split;
    CRect before = split.GetPaneRect(1);
    split.Zoom(view.Frame(1), TRUE);
    EXPECT_TRUE(split.IsZoomed());
    CRect zoomed;
    view.Frame(1)->GetWindowRect(&zoomed);
    split.ScreenToClient(&zoomed);
    // The zoomed cell fills the 600 by 400 split window except for one pixel on each side.
    EXPECT_EQ(zoomed, CRect(1, 1, 599, 399));
    EXPECT_FALSE(view.Frame(0)->IsWindowVisible());
    split.Zoom(view.Frame(1), FALSE);
    CRect back;
    view.Frame(1)->GetWindowRect(&back);
    split.ScreenToClient(&back);
    // Leaving the zoom must restore the exact rectangle from before and show the hidden cells
    // again.
    EXPECT_EQ(back, before);
    EXPECT_TRUE(view.Frame(0)->IsWindowVisible());
}

} // namespace

#include "NullViewWnd.h"

namespace {

TEST_F(PaneFrameTest, TheEmptyViewPaintsTheSchemeBackground)
{
    CNullViewWnd* pView = new CNullViewWnd; // deletes itself with its window
    ASSERT_TRUE(pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &host, 9));
    CDibCanvas canvas(40, 30, RGB(1, 2, 3));
    pView->Draw(canvas.DC());
    // All 40 * 30 = 1200 pixels must have the background colour, so nothing of the canvas's first
    // colour is left.
    EXPECT_EQ(canvas.Count(Entry(20)), 40 * 30);
    pView->DestroyWindow();
}

TEST_F(PaneFrameTest, TheFrameWizardChoosesTheCellsModeAndAsksBeforeRecreatingTheSameKind)
{
    Lay({0, 4});
    ovSetMessageAnswer(IDNO);
    // The rows build on each other: cell 1 stays in mode 4, with kind 3 preset, until the last row
    // turns it into mode 1. The confirmation box appears when the chosen kind is the current one,
    // and a No there keeps the old pane window.
    struct Case
    {
        int cell;
        int wanted;
        bool finish;
        int answer;
        int shown;    // the kind preset in the chooser
        int mode;     // the cell's mode afterwards
        int asked;    // boxes 43511
        bool newPane; // the pane was recreated
    } cases[] = {
        {0, 1, true, IDNO, -1, 2, 0, true},   // unassigned: nothing preset, mode 2 chosen
        {1, -1, false, IDNO, 3, 4, 0, false}, // cancelled
        {1, 3, true, IDNO, 3, 4, 1, false},   // the same kind, and No
        {1, 3, true, IDYES, 3, 4, 1, true},   // the same kind, and Yes: a fresh pane
        {1, 0, true, IDNO, 3, 1, 0, true},    // another kind
    };
    for (const Case& c : cases)
    {
        view.m_pActive = view.Frame(c.cell);
        // A recreated pane has a new window, so the handle tells a fresh pane from a kept one even
        // when the mode is the same.
        const HWND hOld = view.Pane(c.cell)->m_hWnd;
        g_wantedKind = c.wanted;
        g_finish = c.finish;
        g_shownKind = -2;
        ovSetMessageAnswer(c.answer);
        ovClearMessageLog();
        // Reset for each row; a row that recreates the pane must then find 2 here.
        view.m_nModified = -1;
        view.Frame(c.cell)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
        EXPECT_EQ(g_shownKind, c.shown) << c.cell << c.wanted;
        // The second part of a request tells the two ways in apart: FALSE for the frame's wizard
        // command, TRUE for a kind chosen in the pane menu.
        EXPECT_FALSE(host.wizardRequests.back().second);
        EXPECT_EQ(page.m_pPanes[c.cell]->m_nMode, c.mode);
        EXPECT_EQ(ovGetMessageCount(), c.asked);
        EXPECT_EQ(view.Pane(c.cell)->m_hWnd != hOld, c.newPane) << c.cell << c.wanted << c.answer;
        const HWND hPane = view.Pane(c.cell)->m_hWnd;
        DWORD dwPid = 0;
        const DWORD dwThread = ::GetWindowThreadProcessId(hPane, &dwPid);
        char szClass[64] = "";
        ::GetClassNameA(hPane, szClass, sizeof(szClass));
        // The control id of a pane is the base plus its mode. The long text describes the window
        // that was found, to explain a mismatch without a debugger.
        EXPECT_EQ(view.Pane(c.cell)->GetDlgCtrlID(), PANE_ID_BASE + c.mode)
            << "pane window " << hPane << " live " << ::IsWindow(hPane) << " of process " << dwPid << " (this one "
            << ::GetCurrentProcessId() << "), thread " << dwThread << " (this one " << ::GetCurrentThreadId()
            << "), class " << view.Pane(c.cell)->GetRuntimeClass()->m_lpszClassName << ", window class " << szClass
            << ", style " << std::hex << ::GetWindowLongA(hPane, GWL_STYLE) << std::dec << ", parent is the frame "
            << (::GetParent(hPane) == view.Frame(c.cell)->m_hWnd) << ", the frame's first child "
            << ::GetWindow(view.Frame(c.cell)->m_hWnd, GW_CHILD) << ", mapped to the pane "
            << (CWnd::FromHandlePermanent(hPane) == view.Pane(c.cell));
        if (c.newPane)
        {
            EXPECT_EQ(view.m_nModified, 2);
            ASSERT_NE(page.m_pPanes[c.cell]->GetModeData(c.mode), nullptr);
            EXPECT_EQ(page.m_pPanes[c.cell]->GetModeData(c.mode)->GetInit(), 1);
        }
    }
    // Locked: nothing opens.
    page.m_nLocked = 1;
    // The value must still be -2 after the command, which shows that the wizard was not run on a
    // locked page.
    g_shownKind = -2;
    view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
    EXPECT_EQ(g_shownKind, -2);
    ovSetMessageAnswer(0);
}

TEST_F(PaneFrameTest, AKindOfThePaneMenuOpensTheChooserAtThatKindAndSwitchesOnFinish)
{
    Lay({0, 0});
    g_wantedKind = -1;
    g_finish = false;
    // The menu commands follow the kinds from 8476 on: 8479 is kind 3. The wizard is cancelled
    // here, so the cell keeps mode 0.
    view.Frame(1)->SendMessage(WM_COMMAND, 8479, 0);
    EXPECT_EQ(g_shownKind, 3);
    EXPECT_TRUE(host.wizardRequests.back().second);
    EXPECT_EQ(page.m_pPanes[1]->m_nMode, 0);
    g_finish = true;
    // 8485 is kind 9, and finishing on it gives mode 10.
    view.Frame(1)->SendMessage(WM_COMMAND, 8485, 0);
    EXPECT_EQ(g_shownKind, 9);
    EXPECT_EQ(page.m_pPanes[1]->m_nMode, 10);
    EXPECT_EQ(view.Pane(1)->GetDlgCtrlID(), PANE_ID_BASE + 10);
    // Settings for mode 10 may not be linked into this program, so the init flag is checked only
    // when they exist.
    if (CModeData* pMode = page.m_pPanes[1]->GetModeData(10))
    {
        EXPECT_EQ(pMode->GetInit(), 1);
    }
    // Without a wizard in the main frame nothing changes.
    host.paneWizard = nullptr;
    view.Frame(1)->SendMessage(WM_COMMAND, 8476, 0);
    EXPECT_EQ(page.m_pPanes[1]->m_nMode, 10);
}

} // namespace

// ---- The settings tools of a pane frame (7101-7109, 9661-9665).

class PaneFrameToolsTest : public PaneFrameTest
{
protected:
    void SetUp() override
    {
        PaneFrameTest::SetUp();
        // The recorder, the sheet, the message answer and the log are globals, so each test starts
        // by resetting what an earlier one may have left.
        g_toolsSeen = PaneToolsSeen();
        g_frameSheet = nullptr;
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The hook is shared by all column set dialogs and would otherwise still answer for a
        // later test.
        CQuoteColumnSetDlg::SetModalHook(NULL);
        g_frameSheet = nullptr;
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        PaneFrameTest::TearDown();
    }
    // One cell whose pane is a stand-in and whose record's active mode is nMode.
    CPaneRecord* LayMode(int nMode)
    {
        if (!m_bLaid)
            Lay({4});
        m_bLaid = true;
        CPaneRecord* pRecord = page.m_pPanes[0];
        pRecord->m_nMode = nMode;
        return pRecord;
    }
    // Runs a tool as its button does, whether or not it is enabled now.
    void Run(UINT nID) { view.Frame(0)->OnCmdMsg(nID, CN_COMMAND, NULL, NULL); }
    bool m_bLaid = false;
};

TEST_F(PaneFrameToolsTest, EachToolIsEnabledForItsModesOnly)
{
    // Digit n of the string, counted from 0, is tool 7101 + n. So "010100000" for mode 4 means
    // that 7102 and 7104 are enabled. A system page adds 7109, and the signal mode loses 7108 when
    // ShowDB is 0.
    struct Case
    {
        int nMode;
        int nShowDB;
        int nSystem;
        const char* pszEnabled; // of 7101 ... 7109
    } cases[] = {
        {1, 1, 0, "001000000"}, {4, 1, 0, "010100000"}, {5, 1, 0, "010000000"}, {6, 1, 0, "000000100"},
        {7, 1, 0, "100000000"}, {8, 1, 0, "000000010"}, {8, 0, 0, "000000000"}, {9, 1, 0, "000000000"},
        {8, 1, 1, "000000011"}, {4, 1, 1, "010100001"},
    };
    for (const Case& c : cases)
    {
        CPaneRecord* pRecord = LayMode(c.nMode);
        page.m_nSystem = c.nSystem;
        // The flag is set in the mode 8 settings for every row, but it makes a difference only in
        // the rows whose mode is 8.
        if (CSignalModeData* pSignal = dynamic_cast<CSignalModeData*>(pRecord->GetModeData(8)))
            pSignal->SetShowDB(c.nShowDB);
        std::string enabled;
        for (UINT nID = 7101; nID <= 7109; ++nID)
            enabled += Probe(view.Frame(0), nID).enabled ? '1' : '0';
        EXPECT_EQ(c.pszEnabled, enabled) << "mode " << c.nMode << " ShowDB " << c.nShowDB << " system " << c.nSystem;
    }
    // Without the active mode's settings every tool is off.
    CPaneRecord* pRecord = LayMode(0);
    (void)pRecord;
    // The page is still a system page from the last row, so 7109 too must be off because mode 0
    // has no settings.
    for (UINT nID = 7101; nID <= 7109; ++nID)
        EXPECT_EQ(0, Probe(view.Frame(0), nID).enabled) << nID;
}

TEST_F(PaneFrameToolsTest, ReferenceSymbolsAndSystemDefaultsReachThePaneAsTheirCommands)
{
    LayMode(1);
    Run(7103);
    Run(7109);
    // The frame translates 7103 into 7511 and 7109 into 6121 and sends these to the pane, without
    // opening a sheet or applying settings itself.
    EXPECT_EQ((std::vector<UINT>{7511, 6121}), g_toolsSeen.commands);
    EXPECT_EQ(0, g_toolsSeen.nSheets);
    EXPECT_EQ(0, g_toolsSeen.nApplied);
}

TEST_F(PaneFrameToolsTest, ListColumnsSetTheColumnOfQuoteAndTimeAndSalesSettingsAndCheckTheCurrentOne)
{
    for (int nMode : {4, 5})
    {
        CPaneRecord* pRecord = LayMode(nMode);
        for (int n = 0; n < 5; ++n)
        {
            g_toolsSeen = PaneToolsSeen();
            // Items 9661 to 9665 stand for columns 1 to 5, so n = 2 runs 9663 and must give column
            // 3.
            Run(9661 + n);
            ASSERT_EQ(1, g_toolsSeen.nApplied) << nMode;
            int nColumn = 0;
            if (nMode == 4)
            {
                CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(g_toolsSeen.pLast.get());
                ASSERT_TRUE(pQuote != NULL);
                nColumn = pQuote->GetColumn();
                // as the pane takes it
                dynamic_cast<CQuoteModeData*>(pRecord->GetModeData(4))->SetColumn(nColumn);
            }
            else
            {
                CTSModeData* pTS = dynamic_cast<CTSModeData*>(g_toolsSeen.pLast.get());
                ASSERT_TRUE(pTS != NULL);
                nColumn = pTS->GetColumn();
                dynamic_cast<CTSModeData*>(pRecord->GetModeData(5))->SetColumn(nColumn);
            }
            EXPECT_EQ(n + 1, nColumn) << nMode;
            for (UINT nID = 9661; nID <= 9665; ++nID)
            {
                const CProbeCmdUI ui = Probe(view.Frame(0), nID);
                EXPECT_EQ(1, ui.enabled);
                // Exactly one item is checked, the one at 9660 + column; the other four must be
                // enabled but unchecked.
                EXPECT_EQ(nID == 9660u + (UINT)nColumn ? 1 : 0, ui.checked) << nMode << " " << nID;
            }
        }
    }
    // Another mode: nothing.
    LayMode(6);
    g_toolsSeen = PaneToolsSeen();
    Run(9663);
    EXPECT_EQ(0, g_toolsSeen.nApplied);
}

CString g_hookSetID;
INT_PTR g_hookResult = IDCANCEL;
CString g_hookSeenID;
// Answers in place of the dialog: it notes the list ID the dialog started with, writes g_hookSetID
// when that is not empty, and ends with g_hookResult.
INT_PTR AnswerColumnSet(CQuoteColumnSetDlg& dlg)
{
    g_hookSeenID = dlg.GetSettings().GetTitleListID();
    if (!g_hookSetID.IsEmpty())
        dlg.GetSettings().SetTitleListID(g_hookSetID);
    return g_hookResult;
}

TEST_F(PaneFrameToolsTest, TheColumnSetDialogHandsItsCopyToThePaneOnOKAndOnCancel)
{
    CPaneRecord* pRecord = LayMode(4);
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pRecord->GetModeData(4));
    ASSERT_TRUE(pQuote != NULL);
    pQuote->SetTitleListID("T07");
    pQuote->SetColumn(3);
    CQuoteColumnSetDlg::SetModalHook(AnswerColumnSet);

    // An empty ID leaves the dialog's copy alone, so the Cancel case must hand on the original
    // values, T07 and column 3.
    g_hookSetID = "";
    g_hookResult = IDCANCEL;
    Run(7104);
    EXPECT_EQ(CString("T07"), g_hookSeenID) << "the dialog works on a copy of the pane's settings";
    ASSERT_EQ(1, g_toolsSeen.nApplied) << "Cancel still hands the copy on";
    CQuoteModeData* pLast = dynamic_cast<CQuoteModeData*>(g_toolsSeen.pLast.get());
    ASSERT_TRUE(pLast != NULL);
    EXPECT_EQ(CString("T07"), pLast->GetTitleListID());
    EXPECT_EQ(3, pLast->GetColumn());

    // Now the copy is edited and accepted: T09 must reach the pane while the record still says
    // T07.
    g_hookSetID = "T09";
    g_hookResult = IDOK;
    Run(7104);
    ASSERT_EQ(2, g_toolsSeen.nApplied);
    pLast = dynamic_cast<CQuoteModeData*>(g_toolsSeen.pLast.get());
    ASSERT_TRUE(pLast != NULL);
    EXPECT_EQ(CString("T09"), pLast->GetTitleListID());
    EXPECT_EQ(CString("T07"), pQuote->GetTitleListID()) << "the record changes only through the pane";

    // A quote tool on another mode opens nothing.
    pRecord->m_nMode = 5;
    // Emptied first, so that it stays empty if the hook is not called.
    g_hookSeenID = "";
    Run(7104);
    EXPECT_EQ(CString(""), g_hookSeenID);
    EXPECT_EQ(2, g_toolsSeen.nApplied);
}

TEST_F(PaneFrameToolsTest, TheOptionAndSignalToolsRunThePanesSheetForTheFrame)
{
    CPaneRecord* pRecord = LayMode(8);
    CSignalModeData* pSignal = dynamic_cast<CSignalModeData*>(pRecord->GetModeData(8));
    ASSERT_TRUE(pSignal != NULL);
    // ShowDB 0 disables the signal tool, and running the command directly must respect that too.
    pSignal->SetShowDB(0);
    Run(7108);
    EXPECT_EQ(0, g_toolsSeen.nSheets) << "ShowDB 0 opens nothing";

    pSignal->SetShowDB(1);
    // The value comes first and the index second: filter 2 is set to 1. The sheet below turns it
    // to 0 in its copy.
    pSignal->SetFilterByPrice(1, 2);
    // Stands for a user who changes one filter and accepts. TRUE makes the frame pass the edited
    // copy on to the pane.
    g_frameSheet = [](CModeData& copy) {
        CSignalModeData* p = dynamic_cast<CSignalModeData*>(&copy);
        EXPECT_TRUE(p != NULL);
        if (p != NULL)
        {
            EXPECT_EQ(1, p->GetFilterByPrice(2)) << "the copy holds the pane's settings";
            p->SetFilterByPrice(0, 2);
        }
        return TRUE;
    };
    Run(7108);
    EXPECT_EQ(1, g_toolsSeen.nSheets);
    EXPECT_EQ(view.Frame(0), g_toolsSeen.pSheetParent);
    ASSERT_EQ(1, g_toolsSeen.nApplied);
    CSignalModeData* pLast = dynamic_cast<CSignalModeData*>(g_toolsSeen.pLast.get());
    ASSERT_TRUE(pLast != NULL);
    EXPECT_EQ(0, pLast->GetFilterByPrice(2));
    // The copy given to the pane has 0 while the record keeps 1, so the frame did not edit the
    // record directly.
    EXPECT_EQ(1, pSignal->GetFilterByPrice(2)) << "the record changes only through the pane";

    // A sheet that hands nothing back changes nothing.
    pRecord->m_nMode = 6;
    g_frameSheet = [](CModeData&) { return FALSE; };
    // The sheet count goes up to 2 while the applied count stays at 1: the sheet did open, but its
    // FALSE stopped the rest.
    Run(7107);
    EXPECT_EQ(2, g_toolsSeen.nSheets);
    EXPECT_EQ(1, g_toolsSeen.nApplied);
    // The option tool on the signal mode opens nothing.
    pRecord->m_nMode = 8;
    Run(7107);
    EXPECT_EQ(2, g_toolsSeen.nSheets);
}

TEST_F(PaneFrameToolsTest, WhileAnotherDialogIsOpenEveryToolShowsTheRefusalAndOpensNothing)
{
    CPaneRecord* pRecord = LayMode(4);
    CQuoteColumnSetDlg::SetModalHook(AnswerColumnSet);
    g_hookSeenID = "";
    g_hookSetID = "";
    g_hookResult = IDOK;
    // The sheet and the dialog hook would both accept, so nothing but the refusal can keep the
    // counts at 0.
    g_frameSheet = [](CModeData&) { return TRUE; };
    dynamic_cast<CSignalModeData*>(pRecord->GetModeData(8))->SetShowDB(1);
    const CString strRefusal = LoadAppString(35077);
    // While this object lives it counts as an open dialog, so it has to stay in scope through the
    // loop.
    CDialogGuard open;
    struct Case
    {
        // Each tool is paired with a mode it works in, and ShowDB is set for the signal tool, so a
        // missing effect cannot come from the mode check.
        int nMode;
        UINT nID;
    } cases[] = {{4, 7104}, {6, 7107}, {8, 7108}, {4, 9661}, {5, 9665}};
    for (const Case& c : cases)
    {
        pRecord->m_nMode = c.nMode;
        ovClearMessageLog();
        Run(c.nID);
        // The log is emptied before each tool, so one message means that this tool itself gave the
        // refusal, and gave it once.
        ASSERT_EQ(1, ovGetMessageCount()) << c.nID;
        OVMessageRecord rec;
        ASSERT_TRUE(ovGetMessage(0, &rec));
        EXPECT_EQ(strRefusal, rec.strText) << c.nID;
    }
    EXPECT_EQ(CString(""), g_hookSeenID);
    EXPECT_EQ(0, g_toolsSeen.nSheets);
    EXPECT_EQ(0, g_toolsSeen.nApplied);
}
