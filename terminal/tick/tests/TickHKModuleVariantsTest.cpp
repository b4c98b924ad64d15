// The Hong Kong page's variants of the detail tables: no clicks, the pulse repaint of the visible
// table, the price-volume commands leaving the page unmodified and its tick notices following
// the page's tick flag.
#include "HKPageFlags.h"
#include "QuoteNotice.h"
#include "TabContainerWnd.h"
#include "TickBATableHKModuleWnd.h"
#include "TickHKModuleDerivedWnd.h"
#include "TickHKModulePVHTableWnd1.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "TickRSInfoHKModuleWnd.h"
#include "ovStock.h"

#include <gtest/gtest.h>

namespace {

// A pane that is the Hong Kong page as far as the tables ask: its tick flag.
class CFlagPane : public CTestTickPane, public IHKPageFlags
{
public:
    // The table reads the flags through this interface, so a test decides what the page reports by
    // setting bQuote or bTick, whatever the key itself holds.
    BOOL IsQuoteUpdatedFlag() const override { return bQuote; }
    BOOL IsTickUpdatedFlag() const override { return bTick; }
    BOOL bQuote = FALSE;
    BOOL bTick = FALSE;
};

// Counts its paints.
template <class TBase> class CCounted : public TBase
{
public:
    int nPaints = 0;
    // The count rises first and the base then paints as usual, so the table under test still does
    // its real drawing. Draw is virtual in TBase, which is why a repaint started inside the table
    // lands here.
    void Draw(CDC* pDC) override
    {
        ++nPaints;
        TBase::Draw(pDC);
    }
};

// Pages a container makes by class: their paints counted per class.
class CCountedLevels : public CTickRSInfoHKModuleWnd
{
    // The container makes its pages from a runtime class, so the counting page needs one of its
    // own that can create it without arguments.
    DECLARE_DYNCREATE(CCountedLevels)
public:
    // The container creates the page object, so the count is static and can be read without an
    // instance. Nothing sets it back between tests: compare differences, not totals.
    static int s_nPaints;
    void Draw(CDC* pDC) override
    {
        ++s_nPaints;
        CTickRSInfoHKModuleWnd::Draw(pDC);
    }
};
IMPLEMENT_DYNCREATE(CCountedLevels, CTickRSInfoHKModuleWnd)
int CCountedLevels::s_nPaints = 0;

class CCountedVolumes : public CTickHKModulePVHTableWnd1
{
    DECLARE_DYNCREATE(CCountedVolumes)
public:
    static int s_nPaints;
    void Draw(CDC* pDC) override
    {
        ++s_nPaints;
        CTickHKModulePVHTableWnd1::Draw(pDC);
    }
};
IMPLEMENT_DYNCREATE(CCountedVolumes, CTickHKModulePVHTableWnd1)
int CCountedVolumes::s_nPaints = 0;

class HKVariants : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddTickSymbol(feed, "2330.TW", 1);
        // The feed is in place before the key is set up and before a table is shown, since both
        // work on the feed's symbols.
        ovStockSetFeed(&feed);
        ASSERT_TRUE(scene.Create(pane, 700, 500));
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
    }
    void TearDown() override
    {
        // The windows go before the feed is taken away, so no table is left on the screen to ask
        // for data after that.
        scene.Destroy();
        ovStockSetFeed(NULL);
    }
    // The owner pane is set before the window is made. UpdateWindow at the end carries out a
    // pending paint at once, so paint counts read after Show are settled. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void Show(CTickChildWnd& wnd, int nIndex, const CRect& rc)
    {
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(&pane, nIndex));
        wnd.MoveWindow(rc);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
    }
    void AddTick(INT32 price, INT32 volume)
    {
        // The time follows from the ticks list 1 already holds: the first tick gets 9 * 3600 + 0 =
        // 32400 seconds, the second 32407, so later ticks carry later times.
        const int nHave = feed.symbols["2330.TW"].lists[1].Count();
        feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600 + nHave * 7, price, volume, '2'));
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CFlagPane pane;
    CTickPageScene scene;
};

TEST_F(HKVariants, RuntimeClassesAreTheVariantsOwnOverTheirBases)
{
    struct Case { CRuntimeClass* cls; CRuntimeClass* base; const char* name; } cases[] = {
        {RUNTIME_CLASS(CTickBATableHKModuleWnd), RUNTIME_CLASS(CTickBATableWnd), "CTickBATableHKModuleWnd"},
        {RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickRSInfoWnd), "CTickRSInfoHKModuleWnd"},
        {RUNTIME_CLASS(CTickHKModuleDerivedWnd), RUNTIME_CLASS(CTickDerivedWnd), "CTickHKModuleDerivedWnd"},
        {RUNTIME_CLASS(CTickHKModuleCompareWnd), RUNTIME_CLASS(CTickCompareWnd), "CTickHKModuleCompareWnd"},
        {RUNTIME_CLASS(CTickHKModulePVHTableWnd1), RUNTIME_CLASS(CTickPVHTableWnd1), "CTickHKModulePVHTableWnd1"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, c.cls->m_lpszClassName);
        // CreateObject gives null for a class that cannot be created dynamically, so the pointer
        // is checked before IsKindOf is called on it.
        std::unique_ptr<CObject> p(c.cls->CreateObject());
        ASSERT_NE(nullptr, p) << c.name;
        EXPECT_TRUE(p->IsKindOf(c.base)) << c.name;
    }
}

TEST_F(HKVariants, ClicksInTheTablesTakeNoCaptureAndChangeNothing)
{
    CTickRSInfoHKModuleWnd levels;
    CTickHKModulePVHTableWnd1 volumes;
    AddTick(590, 10);
    Show(levels, 5, CRect(0, 0, 200, 200));
    Show(volumes, 20, CRect(0, 200, 200, 400));
    // The state is read after both tables are shown and before the first click, so the comparisons
    // at the end cover the clicks alone.
    const BOOL bAuto = levels.IsAuto();
    const int nPos = levels.GetScrollPos();
    const int nZoom = volumes.GetZoomLevel(), nDays = volumes.GetDayMode();
    for (CWnd* p : {(CWnd*)&levels, (CWnd*)&volumes})
        // (The right button's release asks for the context menu, as the default handling does.)
        for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
            // The point (50, 50) lies inside both 200 by 200 tables. SendMessage returns after the
            // handler has run, so a capture taken by it would still be seen on the next line.
            p->SendMessage(msg, MK_LBUTTON, MAKELPARAM(50, 50));
            EXPECT_NE(p->m_hWnd, ::GetCapture()) << msg;
        }
    EXPECT_EQ(bAuto, levels.IsAuto());
    EXPECT_EQ(nPos, levels.GetScrollPos());
    EXPECT_EQ(nZoom, volumes.GetZoomLevel());
    EXPECT_EQ(nDays, volumes.GetDayMode());
    // The drawn-tool broadcast answers 0.
    EXPECT_EQ(0, levels.SendMessage(0x607, 0, 0));
    EXPECT_EQ(0, volumes.SendMessage(0x607, 0, 0));
    // The tables are locals and end before TearDown runs, so their windows are destroyed here
    // while the objects are still whole.
    levels.DestroyWindow();
    volumes.DestroyWindow();
}

TEST_F(HKVariants, ThePulseRepaintsOnlyTheVisibleTable)
{
    CCounted<CTickRSInfoHKModuleWnd> levels;
    CCounted<CTickHKModulePVHTableWnd1> volumes;
    Show(levels, 5, CRect(0, 0, 200, 200));
    Show(volumes, 20, CRect(0, 200, 200, 400));
    volumes.ShowWindow(SW_HIDE);
    // Showing and hiding may paint too, so the counts are taken after both and the pulse is
    // measured as a difference.
    const int nLevels = levels.nPaints, nVolumes = volumes.nPaints;
    EXPECT_EQ(0, levels.SendMessage(WM_OVK_TICKREPAINT, 0, 0));
    EXPECT_EQ(0, volumes.SendMessage(WM_OVK_TICKREPAINT, 0, 0));
    // No message loop runs between the pulse and this check. The count can have risen only if the
    // table paints inside the message and does not leave a paint pending.
    EXPECT_EQ(nLevels + 1, levels.nPaints);
    EXPECT_EQ(nVolumes, volumes.nPaints);
    levels.DestroyWindow();
    volumes.DestroyWindow();
}

TEST_F(HKVariants, TheContainersPulseRepaintsItsShownPageOnly)
{
    CTabContainerWnd box;
    box.SetChildClasses(RUNTIME_CLASS(CCountedLevels), RUNTIME_CLASS(CCountedVolumes));
    box.SetTabTitles(39056, 39071);
    Show(box, 5, CRect(0, 0, 300, 250));
    // Selecting the first tab and then the second leaves the first page hidden, if it was made at
    // all, and the second shown.
    box.SelectTab(0);
    box.SelectTab(1);
    box.UpdateWindow();
    ASSERT_NE(nullptr, box.GetChild(1));
    ASSERT_NE(nullptr, box.GetChild(1)->m_hWnd);
    // A hidden page may be missing, may have no window or may have an invisible one. The test
    // stops only when it exists, has a window and is visible.
    ASSERT_FALSE(box.GetChild(0) != nullptr && box.GetChild(0)->m_hWnd != NULL && box.GetChild(0)->IsWindowVisible());
    const int nVolumes = CCountedVolumes::s_nPaints, nLevels = CCountedLevels::s_nPaints;
    // Two pulses follow each other without a message loop. If they only invalidated the page, both
    // would merge into one later paint, so a rise of 2 shows that each paints at once.
    box.RefreshPulse();
    box.RefreshPulse();
    EXPECT_EQ(nVolumes + 2, CCountedVolumes::s_nPaints) << "the shown page, at once";
    EXPECT_EQ(nLevels, CCountedLevels::s_nPaints) << "the hidden page";
    box.DestroyWindow();
}

TEST_F(HKVariants, LevelAndDayCommandsLeaveThePageUnmodified)
{
    CTickPVHTableWnd1 plain;
    CTickHKModulePVHTableWnd1 volumes;
    for (int i = 0; i < 30; ++i)
        AddTick(560 + i, 10 + i);
    Show(volumes, 20, CRect(0, 0, 300, 300));
    // What these four commands do to the table is not checked here; they are sent for the check
    // further down that the page is still unmodified.
    for (UINT nId : {7601, 7601, 7602, 7603})
        volumes.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
    // The mode goes to 2 first and then to 1, so the second check sees a change made by its own
    // command and not the mode the table started with.
    volumes.SendMessage(WM_COMMAND, MAKEWPARAM(7605, BN_CLICKED), 0);
    EXPECT_EQ(2, volumes.GetDayMode()) << "ten days";
    volumes.SendMessage(WM_COMMAND, MAKEWPARAM(7604, BN_CLICKED), 0);
    EXPECT_EQ(1, volumes.GetDayMode()) << "one day";
    EXPECT_TRUE(scene.page.modified.empty());
    // The table it varies marks the page.
    Show(plain, 21, CRect(300, 0, 600, 300));
    // The same command on the base table is the counter-check: it shows that the scene does record
    // a modification, which gives the empty list above its meaning.
    plain.SendMessage(WM_COMMAND, MAKEWPARAM(7605, BN_CLICKED), 0);
    EXPECT_FALSE(scene.page.modified.empty());
    volumes.DestroyWindow();
    plain.DestroyWindow();
}

TEST_F(HKVariants, TickNoticesFollowThePagesTickFlag)
{
    CTickHKModulePVHTableWnd1 volumes;
    AddTick(590, 10);
    Show(volumes, 20, CRect(0, 0, 300, 300));
    // This is the index after one tick. The check at the end that it is not 1 makes sure the step
    // to 1 was a real change.
    const int nLast = volumes.GetLastTickIndex();
    AddTick(591, 5);
    std::vector<BYTE> p = ScriptedEventPayload("2330.TW", {1});
    // The key takes the event before the table hears of it. The payload is passed as a bare
    // pointer, so the vector has to live until the last notice below.
    ASSERT_TRUE(key.KNSDataNotify(5, (LPARAM)p.data()));
    ASSERT_TRUE(key.IsTickUpdated(1));
    pane.bTick = FALSE;
    // The key already reports new ticks for list 1, yet the table keeps its old index: the page's
    // flag decides here, not the key's.
    volumes.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    EXPECT_EQ(nLast, volumes.GetLastTickIndex()) << "the page saw no ticks";
    pane.bTick = TRUE;
    volumes.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)p.data()), TRUE);
    EXPECT_EQ(1, volumes.GetLastTickIndex()) << "both ticks taken";
    EXPECT_NE(1, nLast);
    volumes.DestroyWindow();
}

TEST_F(HKVariants, TheSupportTableLeavesRoomForItsStripAndTheTitleRowInAContainer)
{
    CTickRSInfoHKModuleWnd levels;
    Show(levels, 5, CRect(0, 0, 200, 150));
    CClientDC dc(&levels);
    // Straight in the pane: no title row; 16 pixels for the strip.
    EXPECT_EQ(CRect(1, 1, 200 - 1 - 16, 149), levels.GetTableRect(&dc, 0));
    // The strip starts at 200 - 16 = 184, and the table's right edge is 200 - 1 - 16 = 183, so one
    // pixel stays between them.
    EXPECT_EQ(CRect(184, 0, 200, 150), levels.GetStripRect());
    levels.DestroyWindow();
    // In a tab container: the title row comes off the top.
    CTabContainerWnd box;
    box.SetChildClasses(RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickHKModulePVHTableWnd1));
    box.SetTabTitles(39056, 39071);
    Show(box, 5, CRect(0, 0, 200, 170));
    box.SelectTab(0);
    CTickRSInfoHKModuleWnd* pIn = dynamic_cast<CTickRSInfoHKModuleWnd*>(box.GetChild(0));
    ASSERT_NE(nullptr, pIn);
    ASSERT_NE(nullptr, pIn->m_hWnd);
    CClientDC dc2(pIn);
    // The title row moves the top from 1, as it was straight in the pane, to 1 plus the height of
    // the font used for the title.
    EXPECT_EQ(1 + levels.GetFontHeight(&dc2, 0, FALSE, TRUE), pIn->GetTableRect(&dc2, 0).top);
    box.DestroyWindow();
}

} // namespace
