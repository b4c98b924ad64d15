// The Hong Kong page in its module view, in a view of a page document of a test main frame on the
// scripted feed: the sub-window table, layout 6, the tab pairs and their state text, the two
// timers, data notices, symbol switches and the refresh.
#include "HKModuleViewWnd.h"
#include "HKPageWnd.h"
#include "TabContainerWnd.h"
#include "TickBidAskWnd.h"
#include "TickCreditRateWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickHKModuleDerivedWnd.h"
#include "TickHKModulePVHTableWnd1.h"
#include "TickIndustryWnd.h"
#include "TickNewsHKModuleWnd.h"
#include "TickPaneFixture.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickQuoteHKModule_1Wnd.h"
#include "TickRSInfoHKModuleWnd.h"
#include "TickStockIndexWnd.h"
#include "TickSymbolInfoWnd.h"
#include "TickTSHKModuleWnd.h"
#include "TickHKWnd.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "QuoteNotice.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "TrackedMenus.h"
#include "ovDoc.h"
#include "ovSymbol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The payload the tests hand to KN_NOTIFY_MESSAGE: its address travels in the LPARAM. SendMessage
// returns only once the page has handled the notice, so a record on the test's own stack lives
// long enough; a posted message would need another owner for it.
struct NotifyRecord
{
    char szID[16];
    INT32 nCount;
    INT16 tickIDs[16];
};

// Builds a notice for one symbol with nCount and all sixteen tick IDs at 0. The zeroing also ends
// the text: strncpy fills at most 16 bytes, so an ID of up to 15 characters, such as the 7 of
// "0700.HK", keeps a terminator, while one of 16 or more would have none.
NotifyRecord Record(const char* pszID)
{
    NotifyRecord r = {};
    strncpy(r.szID, pszID, sizeof(r.szID));
    return r;
}

// A sub-window that counts what the page's timers and notices ask of it.
class CCountWnd : public CTickNoToolChildWnd
{
    // The window tables hand out CRuntimeClass pointers, and MFC can build an object from such a
    // pointer only for a class with the DYNCREATE macros and a default constructor. A new counting
    // class needs both parts, here and in the IMPLEMENT line.
    DECLARE_DYNCREATE(CCountWnd)
public:
    int nRotations = 0;
    int nPulses = 0;
    // One entry for each notice: its kind and whether the page called it a change for the shown
    // symbol. Entries pile up until a test clears them, so a test with several notices has to
    // empty the list between its steps.
    std::vector<std::pair<int, BOOL>> notices;
    void RotateNext() override { ++nRotations; }
    void RefreshPulse() override { ++nPulses; }
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override
    {
        notices.emplace_back(notice.Kind(), bChanged);
    }
};
IMPLEMENT_DYNCREATE(CCountWnd, CTickNoToolChildWnd)

class CCountTabs : public CTabContainerWnd
{
    DECLARE_DYNCREATE(CCountTabs)
public:
    int nRotations = 0;
    int nPulses = 0;
    // The rotation is only counted and not passed on, so the shown tab stays put. The pulse below
    // is counted and then handed to the real container, which keeps its normal behaviour.
    void RotateNext() override { ++nRotations; }
    void RefreshPulse() override
    {
        ++nPulses;
        CTabContainerWnd::RefreshPulse();
    }
};
IMPLEMENT_DYNCREATE(CCountTabs, CTabContainerWnd)

// The trade list and the strip counting their paints.
class CCountTrades : public CTickTSHKModuleWnd
{
    DECLARE_DYNCREATE(CCountTrades)
public:
    int nDraws = 0;
    void Draw(CDC* pDC) override
    {
        // Counted first, then drawn by the real class, so the list keeps its own paint state. The
        // timer test depends on this: it reads IsRepaintPending after a paint, which a Draw that
        // merely counted would leave without meaning.
        ++nDraws;
        CTickTSHKModuleWnd::Draw(pDC);
    }
};
IMPLEMENT_DYNCREATE(CCountTrades, CTickTSHKModuleWnd)

class CCountStrip : public CTickQuoteHKModuleWnd
{
    DECLARE_DYNCREATE(CCountStrip)
public:
    int nDraws = 0;
    void Draw(CDC* pDC) override
    {
        ++nDraws;
        CTickQuoteHKModuleWnd::Draw(pDC);
    }
};
IMPLEMENT_DYNCREATE(CCountStrip, CTickQuoteHKModuleWnd)

// A page of counting sub-windows (the trade list and strip counting paints, the first tab pair
// counting pulses); nMissing names a sub-window number the table leaves out.
class CCountPage : public CHKPageWnd
{
public:
    // The number is a sub-window id, counted from 1, while GetSubWnd takes a slot counted from 0:
    // nMissing = 5 leaves slot 4 empty. The default 0 removes nothing, as 0 is outside the table
    // anyway. Set it before InitialUpdate, which fills the slots from this table.
    int nMissing = 0;
    CRuntimeClass* GetSubWindowClass(int nId) override
    {
        if (nId == nMissing || nId < 1 || nId > 10)
            return NULL;
        if (nId == 3)
            return RUNTIME_CLASS(CCountTrades);
        if (nId == 4)
            return RUNTIME_CLASS(CCountStrip);
        if (nId == 6)
            return RUNTIME_CLASS(CCountTabs);
        // The other ids, 9 among them, become plain counting windows. On this page slot 8 is
        // therefore no tab container, unlike on the real page, and tab checks on it would find
        // nothing.
        return RUNTIME_CLASS(CCountWnd);
    }
};

// A module view whose header windows count.
class CCountView : public CHKModuleViewWnd
{
protected:
    CRuntimeClass* GetHeaderWindowClass(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < 2 ? RUNTIME_CLASS(CCountWnd) : NULL;
    }
};

// The page document's view: the module view answers to it.
class CDocHostView : public CView
{
public:
    // Open sets m_pDocument directly and does not add the view to the document's list. The CView
    // destructor asks a non-null document to remove the view, so the pointer is cleared first;
    // otherwise the document would be asked to drop a view it never listed.
    ~CDocHostView() override { m_pDocument = NULL; }
    void OnDraw(CDC*) override {}

protected:
    // CView deletes itself here by default. This view is a member of the test fixture, so the
    // override does nothing and leaves its lifetime to the fixture.
    void PostNcDestroy() override {}
};

// Message boxes shown while a test runs, answered at once.
std::vector<std::string>& ShownMessages()
{
    // The hook is a plain function and can carry no state of its own, so the texts gather in one
    // static list. It outlives a single test, which is why SetUp empties it.
    static std::vector<std::string> s_messages;
    return s_messages;
}
// Stands in for the message box: it records the text, a null one as an empty string, and answers
// OK without opening a window, so a failing layout cannot block the run. Tests then check how many
// messages came and what they said.
int AFXAPI CaptureMessage(LPCTSTR pszText, UINT, UINT)
{
    ShownMessages().push_back(pszText != NULL ? pszText : "");
    return IDOK;
}

// Indexed by slot, which is the sub-window id less 1. CTabContainerWnd stands at 5 and 8, the two
// slot numbers that also appear in the tab state text, as in "2;5,1#8,1#".
const char* const kSlotClasses[10] = {"CTickQuoteHKModule_1Wnd", "CTickSymbolInfoWnd", "CTickTSHKModuleWnd",
                                      "CTickQuoteHKModuleWnd",   "CTickBidAskWnd",     "CTabContainerWnd",
                                      "CTickCreditRateWnd",      "CTickHKBrokerWnd",   "CTabContainerWnd",
                                      "CTickNewsHKModuleWnd"};

class HKPageTest : public CTickPaneFixture
{
protected:
    // The symbols all get one decimal, so the stored price 3700 is painted as "370.0", which the
    // refresh test looks for. Their trade lists exist but start empty; only 0700.HK is given
    // trades below, so a test that needs a symbol without trades can take 0005.HK.
    void AddSymbols() override
    {
        AddSymbol("0700.HK", 16, 2, 3700);
        AddSymbol("0005.HK", 16, 2, 500);
        AddSymbol("0388.HK", 16, 2, 2900);
        AddSymbol("0939.HK", 16, 1, 600);   // a mainland stock
        AddSymbol("0011.HK", 16, 203, 100); // a fund
        for (const char* id : {"0700.HK", "0005.HK", "0388.HK", "0939.HK", "0011.HK"})
        {
            feed.symbols[id].nExchID = 7;
            feed.symbols[id].nDecimals = 1;
            feed.AddList(id, 1, 1, sizeof(ScriptedTradeTick));
        }
        // Twelve ticks: the first argument runs from 36000 to 36660 in steps of 60, the price
        // cycles through 3700 to 3703, the next value climbs from 5 to 16, and the last
        // alternates, '2' for even i and '1' for odd.
        for (int i = 0; i < 12; ++i)
            feed.Add("0700.HK", 1, 1, TradeTick(10 * 3600 + i * 60, 3700 + i % 4, 5 + i, i % 2 ? '1' : '2'));
    }
    void SetUp() override
    {
        CTickPaneFixture::SetUp();
        // The previous hook is kept so that TearDown can put it back before the base class tears
        // down. Without that, later tests in the same process would go on having their message
        // boxes swallowed.
        pOldBox = AfxSetMessageBoxHook(CaptureMessage);
        ShownMessages().clear();
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(pOldBox);
        CTickPaneFixture::TearDown();
    }

    // The document at the address (its history entry with the extra text), its view, the module
    // view in it and its first set-up; the page then gets a client of 1000 x 700.
    void Open(const char* pszAddress, const char* pszExtra = NULL, CHKModuleViewWnd* pView = NULL)
    {
        // With a null address the whole block is skipped: the document view keeps no document and
        // no history entry is made. The test of the default start symbol relies on exactly this
        // state.
        if (pszAddress != NULL)
        {
            CPageLink link;
            ASSERT_TRUE(link.Parse(pszAddress));
            // The document takes the link before the extra text is set, so only the history entry
            // pushed below carries the tab state. A page that restores its tabs at the first
            // set-up must therefore have read them from the history.
            doc.SetPageLink(link);
            if (pszExtra != NULL)
                link.SetExtra(pszExtra);
            doc.GetHistory().Push(link, "hk");
            docView.m_pDocument = &doc;
        }
        // A failed ASSERT in a helper leaves only the helper, not the test that called it, and
        // page would then still be NULL. The order matters too: the document view has to exist as
        // a window before the module view can be created inside it.
        ASSERT_TRUE(docView.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, 1000, 800), &host, 1));
        mv = pView != NULL ? pView : &ownView;
        mv->SetEmbedded(TRUE);
        ASSERT_TRUE(mv->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               CRect(0, 0, 1000, 800), &docView, 5));
        // The page and the header windows can be used from here on. Whatever decides the start
        // symbol, such as a pane's key given with SetStock or the document's address, has to be in
        // place before this call.
        mv->OnInitView();
        page = &mv->GetPage();
        Size(page, 1000, 700);
    }
    void Size(CWnd* pPage, int cx, int cy)
    {
        // The page starts below the header, whose height depends on the fonts, so it is read again
        // at each call. Pumping the messages afterwards lets the work queued by the move finish
        // before a test measures anything.
        const int nHeader = mv->GetHeaderRect().Height();
        pPage->MoveWindow(0, nHeader, cx, cy);
        PumpMessages();
    }
    // A rectangle of a sub-window in its page.
    static CRect PlaceOf(CWnd* pPage, CWnd* pWnd)
    {
        // GetWindowRect answers in screen coordinates; converting both corners to the page's
        // client area gives values that compare directly with the layout formulas. A window
        // without height keeps its position and yields a rectangle of height 0.
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pPage->ScreenToClient(&rc);
        return rc;
    }
    // The cast gives null when the slot holds something other than a tab container. On the real
    // page slots 5 and 8 are the valid ones.
    CTabContainerWnd* Tabs(int nSlot) { return dynamic_cast<CTabContainerWnd*>(page->GetSubWnd(nSlot)); }
    // The layout's row height measured apart from the page: the taller of "國" in the text face
    // and ten digits in the digit face, plus 1.
    int MeasureRow()
    {
        // The fonts are fetched from the page's settings at each call, so the result follows a
        // font command. With a text height of 16 and a digit height of 18, for example, the row is
        // 19.
        CClientDC dc(page);
        CTickModeData& settings = page->GetPageSettings();
        const int nText = settings.GetFont(0)->GetTextExtent(&dc, "\xb0\xea").cy;
        const int nDigit = settings.GetFont(1)->GetTextExtent(&dc, "0000000000").cy;
        return std::max(nText, nDigit) + 1;
    }
    CString ActiveSymbol()
    {
        CString s;
        page->GetPageSettings().GetActiveSymbol(s);
        return s;
    }

    // The order of these members matters. They are destroyed from the last to the first, so both
    // views go before the document they point to. mv and page own nothing: they point into ownView
    // or into a view that the test itself holds.
    CovDoc doc;
    CDocHostView docView;
    CHKModuleViewWnd ownView;
    CHKModuleViewWnd* mv = NULL;
    CHKPageWnd* page = NULL;
    AFX_MESSAGEBOX_HOOK pOldBox = NULL;
};

// Ties the three numberings together: ids 1 to 10 in the table, slots 0 to 9 in the page and
// control ids 1 to 10 on the windows. The loop runs from 0 to 29 so that ids on both sides of the
// valid range are shown to give no class.
TEST_F(HKPageTest, TheTableGivesTenClassesAndTheTabPairsHoldTheirPagesAndTitles)
{
    Open("module://14?0700.HK");
    for (int n = 0; n <= 29; ++n)
    {
        CRuntimeClass* pClass = page->GetSubWindowClass(n);
        if (n >= 1 && n <= 10)
        {
            ASSERT_NE(nullptr, pClass) << n;
            EXPECT_STREQ(kSlotClasses[n - 1], pClass->m_lpszClassName) << n;
        }
        else
            EXPECT_EQ(nullptr, pClass) << n;
    }
    // The page is window 9676 of the view, the header windows 1 and 2 with the page as owner.
    EXPECT_EQ(page, mv->GetDlgItem(CHKPageWnd::kWndId));
    ASSERT_NE(nullptr, mv->GetHeaderWindow(0));
    ASSERT_NE(nullptr, mv->GetHeaderWindow(1));
    EXPECT_TRUE(mv->GetHeaderWindow(0)->IsKindOf(RUNTIME_CLASS(CTickIndustryWnd)));
    EXPECT_TRUE(mv->GetHeaderWindow(1)->IsKindOf(RUNTIME_CLASS(CTickStockIndexWnd)));
    EXPECT_EQ(1, mv->GetHeaderWindow(0)->GetDlgCtrlID());
    EXPECT_EQ(2, mv->GetHeaderWindow(1)->GetDlgCtrlID());
    EXPECT_EQ(static_cast<ITickPane*>(page), mv->GetHeaderWindow(0)->GetOwnerPane());
    EXPECT_EQ(mv, page->GetModuleView()) << "the view registered itself";
    // Slots 0-9 hold the ten windows, made and shown with ids 1-10; the rest stay empty.
    for (int i = 0; i < CTickPaneWnd::kSubWndSlots; ++i)
    {
        CTickChildWnd* pWnd = page->GetSubWnd(i);
        if (i >= 10)
        {
            EXPECT_EQ(nullptr, pWnd) << i;
            continue;
        }
        ASSERT_NE(nullptr, pWnd) << i;
        EXPECT_STREQ(kSlotClasses[i], pWnd->GetRuntimeClass()->m_lpszClassName) << i;
        ASSERT_NE(nullptr, pWnd->m_hWnd) << i;
        EXPECT_EQ(i + 1, pWnd->GetDlgCtrlID()) << i;
        EXPECT_TRUE(pWnd->IsWindowVisible()) << i;
    }
    const struct
    {
        int nSlot;
        CRuntimeClass* pFirst;
        CRuntimeClass* pSecond;
        const char* pszFirst;
        const char* pszSecond;
    } pairs[] = {{5, RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickHKModulePVHTableWnd1), "\xa4\xe4\xbc\xb5\xc0\xa3\xa4\x4f", "\xa4\xc0\xb6\x71\xaa\xed"},
                 {8, RUNTIME_CLASS(CTickHKModuleDerivedWnd), RUNTIME_CLASS(CTickHKModuleCompareWnd), "\xac\xdb\xc3\xf6\xb0\xd3\xab\x7e", "\xb0\xd1\xa6\xd2\xb0\xd3\xab\x7e"}};
    for (const auto& p : pairs)
    {
        CTabContainerWnd* pTabs = Tabs(p.nSlot);
        ASSERT_NE(nullptr, pTabs) << p.nSlot;
        EXPECT_EQ(2, pTabs->GetTabStrip().GetTabCount()) << p.nSlot;
        EXPECT_EQ(p.pszFirst, pTabs->GetTabStrip().GetTabText(0)) << p.nSlot;
        EXPECT_EQ(p.pszSecond, pTabs->GetTabStrip().GetTabText(1)) << p.nSlot;
        // The second page is shown; choosing the first makes it.
        ASSERT_NE(nullptr, pTabs->GetChild(1)) << p.nSlot;
        EXPECT_TRUE(pTabs->GetChild(1)->IsKindOf(p.pSecond)) << p.nSlot;
        pTabs->SelectTab(0);
        ASSERT_NE(nullptr, pTabs->GetChild(0)) << p.nSlot;
        EXPECT_TRUE(pTabs->GetChild(0)->IsKindOf(p.pFirst)) << p.nSlot;
    }
}

// Recomputes the whole layout from the row height h. For h = 20 and a page of 1000 x 700 the
// bottom strip is 75 high, which leaves M = 625; the columns begin at 0, 250 and 500, and the
// splits fall at y4 = 218, y5 = 405 and y7 = 331.
TEST_F(HKPageTest, LayoutSixPlacesTheTenWindowsByTheMeasuredRowHeight)
{
    Open("module://14?0700.HK");
    ASSERT_NE(nullptr, page->GetStockKey());
    const int h = MeasureRow();
    EXPECT_EQ(h, page->GetRowHeight(NULL));
    struct Case
    {
        // An ordinary height, the smallest one that still shows the credit rating, and one pixel
        // less. The limit is where M reaches h + 6: with h = 20, a height of 101 gives M = 26,
        // just enough, and 100 gives 25.
        int H;
    } cases[] = {{700}, {4 * h + 21}, {4 * h + 20}};
    for (const Case& c : cases)
    {
        Size(page, 1000, c.H);
        // The divisions are integer ones and their order counts. For M = 625, 7 * M / 8 is 546 but
        // M - M / 8 is 547, so one pixel row between slots 0 and 1 belongs to neither. Rewriting
        // either form as the other would break the comparison.
        const int W = 1000, H = c.H, K = 3 * h + 15, M = H - K, Q = W / 4, X = W - W / 2;
        const int y4 = M / 4 + M / 10, y5 = y4 + 6 * M / 20, y7 = h + 6 + (H - 4 * h - 9) / 2;
        CRect expected[10] = {CRect(0, 0, Q, 7 * M / 8), CRect(0, M - M / 8, Q, M),
                                    CRect(Q, 0, 2 * Q, M / 4), CRect(Q, M / 4, 2 * Q, y4),
                                    CRect(Q, y4, 2 * Q, y5),    CRect(Q, y5, 2 * Q, M),
                                    CRect(X, 0, W, H < 4 * h + 21 ? 0 : h + 6), CRect(X, h + 6, W, y7),
                                    CRect(X, y7, W, M),         CRect(0, M, W, H)};
        // A bottom above its top leaves the window no height.
        for (CRect& rc : expected)
            rc.bottom = std::max(rc.bottom, rc.top);
        for (int i = 0; i < 10; ++i)
        {
            const CRect rc = PlaceOf(page, page->GetSubWnd(i));
            EXPECT_EQ(expected[i], rc) << "H " << H << ", slot " << i << ": " << rc.left << "," << rc.top << ","
                                       << rc.right << "," << rc.bottom << " for " << expected[i].left << ","
                                       << expected[i].top << "," << expected[i].right << "," << expected[i].bottom;
        }
    }
    // Below 4h + 21 the credit rating has no height.
    EXPECT_EQ(0, PlaceOf(page, page->GetSubWnd(6)).Height());
    Size(page, 1000, 700);
    EXPECT_EQ(h + 6, PlaceOf(page, page->GetSubWnd(6)).Height());
    // Without a stock key, or in another layout, nothing moves.
    const CRect rcQuotes = PlaceOf(page, page->GetSubWnd(0));
    // Two separate refusals are checked. This call names layout 4 while a key is still bound;
    // after that the key is removed and the page resized to 800 wide. Had the page laid itself out
    // again, slot 0 would have shrunk from a width of 250 to 200.
    page->LayoutSubWindows(NULL, 4);
    page->BindSymbol(NULL);
    ASSERT_EQ(nullptr, page->GetStockKey());
    Size(page, 800, 500);
    EXPECT_EQ(rcQuotes, PlaceOf(page, page->GetSubWnd(0)));
    EXPECT_TRUE(ShownMessages().empty());
}

// The two gaps end differently. With slot 4 empty, the windows before it are shown and the later
// ones stay without a window handle, with no message. With slot 0 empty, nothing is shown and one
// message is raised.
TEST_F(HKPageTest, AMissingWindowIsSkippedAndAnEmptyFirstSlotFailsTheLayoutWithItsMessage)
{
    CCountPage gap;
    gap.nMissing = 5; // the bid/ask ladder
    Open("module://14?0700.HK");
    ASSERT_TRUE(gap.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), mv, 77));
    // Creates the sub-window objects but not yet their windows: the page was made with an empty
    // rectangle, and it is the later MoveWindow that leads to showing and placing them. That is
    // why slot 5 can be an object whose m_hWnd is still null.
    gap.InitialUpdate();
    ASSERT_EQ(nullptr, gap.GetSubWnd(4));
    ASSERT_NE(nullptr, gap.GetStockKey());
    gap.MoveWindow(0, 0, 1000, 700);
    EXPECT_EQ(nullptr, gap.GetSubWnd(5)->m_hWnd) << "showing stops at the first empty slot";
    EXPECT_FALSE(PlaceOf(&gap, gap.GetSubWnd(0)).IsRectEmpty());
    gap.RelayoutAfterFontChange();
    EXPECT_TRUE(ShownMessages().empty());
    // Destroyed while the object is still a complete CCountPage. If it were left to the CWnd
    // destructor, the derived class would already be gone and its handlers would not run.
    gap.DestroyWindow();

    CCountPage none;
    none.nMissing = 1;
    ASSERT_TRUE(none.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), mv, 78));
    none.InitialUpdate();
    ASSERT_EQ(nullptr, none.GetSubWnd(0));
    ASSERT_NE(nullptr, none.GetSubWnd(1));
    // Emptied right before the move, so the count of one below belongs to this single layout and
    // not to anything raised during creation.
    ShownMessages().clear();
    none.MoveWindow(0, 0, 1000, 700);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("dov\xad\xb6\xad\xb1\xb5\xf8\xb5\xa1\xb3\xd0\xab\xd8\xa5\xa2\xb1\xd1", ShownMessages()[0]);
    EXPECT_EQ(nullptr, none.GetSubWnd(1)->m_hWnd) << "nothing shown, nothing moved";
    none.DestroyWindow();
}

// The state text is a count, a semicolon, then one "slot,tab#" entry for each container, so
// "2;5,1#8,0#" puts slot 5 on its second page and slot 8 on its first. A container the stored text
// does not set goes to its second page at the next switch.
TEST_F(HKPageTest, EachSymbolSwitchShowsTheStoredTabsOrTheSecondPages)
{
    Open("module://14?0700.HK");
    EXPECT_EQ(1, Tabs(5)->GetCurrentTab());
    EXPECT_EQ(1, Tabs(8)->GetCurrentTab());
    EXPECT_EQ("2;5,1#8,1#", page->GetTabStateText());
    // The user's choice lasts until the next switch.
    Tabs(5)->SelectTab(0);
    EXPECT_EQ("2;5,0#8,1#", page->GetTabStateText());
    EXPECT_TRUE(page->SwitchSymbol("0005.HK", FALSE));
    EXPECT_EQ(1, Tabs(5)->GetCurrentTab());
    // A stored state: container 8 on its first page, 5 on its second.
    EXPECT_TRUE(page->ApplyTabStateText("1;8,0#"));
    EXPECT_TRUE(page->SwitchSymbol("0388.HK", FALSE));
    EXPECT_EQ(0, Tabs(8)->GetCurrentTab());
    EXPECT_EQ(1, Tabs(5)->GetCurrentTab());
    EXPECT_EQ("2;5,1#8,0#", page->GetTabStateText());

    const struct
    {
        // The rows run in order and the empty text depends on the row before it, which left both
        // tabs at 0. The others show the reading rules: a count of 0 or a missing count applies
        // nothing, a count of 1 stops after slot 5, a last entry without '#' is dropped, and an
        // entry without a tab number ends the reading.
        const char* text;
        int tab5, tab8;
    } cases[] = {
        {"2;5,0#8,0#", 0, 0}, {"0;5,0#8,0#", 1, 1}, {"2;5,0#8,0#", 0, 0}, {"", 0, 0}, // empty: kept
        {"5,0#8,0#", 1, 1},   {"2;5,0#8,0", 0, 1},  {"2;5#8,0#", 1, 1},   {"1;5,0#8,0#", 0, 1},
    };
    for (const auto& c : cases)
    {
        page->ApplyTabStateText(c.text);
        // From the second row on 0700.HK is already the active symbol, and a switch with FALSE
        // would leave it as it is. TRUE makes the switch happen all the same, so the stored tabs
        // are applied in each row.
        page->SwitchSymbol("0700.HK", TRUE);
        EXPECT_EQ(c.tab5, Tabs(5)->GetCurrentTab()) << c.text;
        EXPECT_EQ(c.tab8, Tabs(8)->GetCurrentTab()) << c.text;
    }
}

TEST_F(HKPageTest, TheHistoryEntrysTextRestoresTheTabsAtTheFirstSetUp)
{
    // Both containers would open on their second page by themselves, so a 0 in each can only come
    // from the history entry's text. The address also carries a list part, which must not end up
    // in the symbol.
    Open("module://14?0700.HK|1,L1", "2;5,0#8,0#");
    EXPECT_EQ(0, Tabs(5)->GetCurrentTab());
    EXPECT_EQ(0, Tabs(8)->GetCurrentTab());
    EXPECT_EQ("0700.HK", page->GetLinkSymbol()) << "the query up to the first bar";
    EXPECT_EQ("0700.HK", ActiveSymbol());
}

TEST_F(HKPageTest, TheStartSymbolIsThePanesKeyElseTheAddressElse0005)
{
    CStockKey tickKey;
    ASSERT_TRUE(tickKey.Setup("0388.HK", 1, NULL, "ovkTALOR"));
    // Given before Open, because the start symbol is chosen during the first set-up. The address
    // names another symbol on purpose, so the result shows which of the two wins.
    ownView.SetStock(&tickKey);
    Open("module://14?0700.HK");
    EXPECT_EQ("0388.HK", ActiveSymbol());
    char szID[OVSTOCK_MAXID + 1] = {0};
    page->GetStockKey()->GetID(szID);
    EXPECT_STREQ("0388.HK", szID);
}

TEST_F(HKPageTest, WithoutAddressOrPaneKeyTheNewPageShows0005)
{
    Open(NULL);
    EXPECT_EQ(nullptr, page->GetPageDocument());
    EXPECT_EQ("", page->GetLinkSymbol());
    // The comparison is case-sensitive: the built-in default is written with a small "hk", unlike
    // the symbols taken from addresses in the other tests.
    EXPECT_EQ("0005.hk", ActiveSymbol());
    ASSERT_NE(nullptr, page->GetStockKey());
}

TEST_F(HKPageTest, TimerOneSeventyThreeRotatesTheHeadersAndTheCreditRatingOnly)
{
    // A symbol without trades: nothing splits the volume, no cell waits for a value.
    CCountView view;
    // Declared after the view, so it is destroyed first, and it is created as a second page inside
    // that view with control id 77. It shares the view's two header windows, which is how its
    // rotation timer reaches them.
    CCountPage counting;
    Open("module://14?0005.HK", NULL, &view);
    ASSERT_TRUE(counting.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &view, 77));
    counting.InitialUpdate();
    // The test gives the ticks itself: the page's own timers would add theirs on a slow machine.
    ASSERT_TRUE(counting.KillTimer(CHKPageWnd::kTimerRotate));
    ASSERT_TRUE(counting.KillTimer(CHKPageWnd::kTimerPulse));
    counting.MoveWindow(0, 40, 1000, 700);
    PumpMessages();
    CCountWnd* headers[2] = {dynamic_cast<CCountWnd*>(view.GetHeaderWindow(0)), dynamic_cast<CCountWnd*>(view.GetHeaderWindow(1))};
    ASSERT_NE(nullptr, headers[0]);
    ASSERT_NE(nullptr, headers[1]);
    counting.SendMessage(WM_TIMER, CHKPageWnd::kTimerRotate, 0);
    EXPECT_EQ(1, headers[0]->nRotations);
    EXPECT_EQ(1, headers[1]->nRotations);
    for (int i = 0; i < 10; ++i)
    {
        // Slots 2 and 3 hold the classes that count paints and have no rotation counter, so 0 is
        // put in for them. Slot 5 counts in its own tab class, and the rest are plain counting
        // windows.
        const int nRotations = i == 5 ? dynamic_cast<CCountTabs*>(counting.GetSubWnd(i))->nRotations
                               : (i == 2 || i == 3) ? 0
                                                    : dynamic_cast<CCountWnd*>(counting.GetSubWnd(i))->nRotations;
        EXPECT_EQ(i == 6 ? 1 : 0, nRotations) << i;
    }
    // 174: the trade list and the strip repaint at once, the first tab pair gets the pulse.
    CCountTrades* pTrades = dynamic_cast<CCountTrades*>(counting.GetSubWnd(2));
    CCountStrip* pStrip = dynamic_cast<CCountStrip*>(counting.GetSubWnd(3));
    CCountTabs* pTabs = dynamic_cast<CCountTabs*>(counting.GetSubWnd(5));
    ASSERT_TRUE(pTrades != NULL && pStrip != NULL && pTabs != NULL);
    // Outstanding paints are flushed first, so that the draw counts taken below rise only through
    // the pulse. The list still reports a pending repaint after RefreshNow, and the pulse must be
    // what clears it.
    counting.UpdateWindow();
    pStrip->UpdateWindow();
    pTrades->RefreshNow();
    ASSERT_TRUE(pTrades->IsRepaintPending()) << "placeholders wait for their values";
    const int nTradeDraws = pTrades->nDraws, nStripDraws = pStrip->nDraws;
    // The message is handled before SendMessage returns and no messages are pumped before the
    // checks, so a higher draw count means the windows were painted inside the timer handler and
    // not merely marked for a later paint.
    counting.SendMessage(WM_TIMER, CHKPageWnd::kTimerPulse, 0);
    EXPECT_GT(pTrades->nDraws, nTradeDraws);
    EXPECT_FALSE(pTrades->IsRepaintPending());
    EXPECT_GT(pStrip->nDraws, nStripDraws);
    EXPECT_EQ(1, pTabs->nPulses);
    for (int i : {0, 1, 4, 6, 7, 8, 9})
        EXPECT_EQ(0, dynamic_cast<CCountWnd*>(counting.GetSubWnd(i))->nPulses) << i;
    EXPECT_EQ(0, headers[0]->nPulses);
    // 173 does not pulse and 174 does not rotate.
    EXPECT_EQ(1, headers[0]->nRotations);
    EXPECT_EQ(1, dynamic_cast<CCountWnd*>(counting.GetSubWnd(6))->nRotations);
    counting.DestroyWindow();
}

TEST_F(HKPageTest, NoticesReachEveryWindowAndTheHeadersWithTheChangedFlag)
{
    CCountView view;
    CCountPage counting;
    Open("module://14?0700.HK", NULL, &view);
    ASSERT_TRUE(counting.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &view, 77));
    counting.InitialUpdate();
    ASSERT_NE(nullptr, counting.GetStockKey());
    // Entries 0 and 1 are the headers, followed by slots 0, 1, 4, 6, 7, 8 and 9, nine windows in
    // all; told[3] is thus slot 1. Slots 2, 3 and 5 are left out because their classes keep no
    // list of notices.
    std::vector<CCountWnd*> told = {dynamic_cast<CCountWnd*>(view.GetHeaderWindow(0)),
                                    dynamic_cast<CCountWnd*>(view.GetHeaderWindow(1))};
    for (int i : {0, 1, 4, 6, 7, 8, 9})
        told.push_back(dynamic_cast<CCountWnd*>(counting.GetSubWnd(i)));
    auto clear = [&]() {
        for (CCountWnd* p : told)
            p->notices.clear();
    };
    // Another symbol's list notice still reaches every window, unchanged.
    NotifyRecord other = Record("0005.HK");
    // The message result repeats the changed flag: 0 for a symbol the page does not show, 1 for
    // one it does. The notice is delivered in both cases, with kind 6 for this code.
    EXPECT_EQ(0, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&other));
    for (CCountWnd* p : told)
    {
        ASSERT_EQ(1u, p->notices.size());
        EXPECT_EQ(std::make_pair(6, FALSE), p->notices[0]);
    }
    // The active symbol in other letters, or a benchmark shown, is changed.
    clear();
    NotifyRecord active = Record("0700.hk");
    EXPECT_EQ(1, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&active));
    EXPECT_EQ(std::make_pair(6, TRUE), told[3]->notices.at(0));
    // Being in the benchmark list is not enough. The first notice after the Add still counts as
    // unchanged, and only with the benchmark switched on does the same record become a change.
    counting.GetPageSettings().GetBenchmarkList().Add(1, "0005.HK");
    EXPECT_EQ(0, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&other));
    counting.GetPageSettings().SetShowBenchmark(1);
    EXPECT_EQ(1, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&other));
    // Without a stock key: 0, and no window hears of it.
    clear();
    counting.BindSymbol(NULL);
    EXPECT_EQ(0, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&active));
    EXPECT_EQ(0, counting.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)&active));
    for (CCountWnd* p : told)
        EXPECT_TRUE(p->notices.empty());
    counting.DestroyWindow();
}

TEST_F(HKPageTest, CodeThreeAsksForTheTicksAndTheQuote)
{
    Open("module://14?0700.HK");
    ASSERT_NE(nullptr, page->GetStockKey());
    // Opening the page has already read quotes and lists, so the counts are taken afterwards and
    // only a rise is expected. New lists and list reads are added together, as either one shows
    // that the ticks were asked for.
    const size_t nQuotes = feed.quoteReads.size();
    const size_t nAdded = feed.added.size() + feed.reads.size();
    NotifyRecord r = Record("0700.HK");
    const LRESULT lResult = page->SendMessage(KN_NOTIFY_MESSAGE, KNN_SUNRISE, (LPARAM)&r);
    ASSERT_NE(0, lResult);
    EXPECT_GT(feed.quoteReads.size(), nQuotes);
    EXPECT_GT(feed.added.size() + feed.reads.size(), nAdded);
}

TEST_F(HKPageTest, SwitchSymbolKeepsAnUnchangedSymbolAndALockedOne)
{
    Open("module://14?0700.HK");
    CStockKey* pKey = page->GetStockKey();
    ASSERT_NE(nullptr, pKey);
    // Four outcomes: an empty symbol is refused, the same symbol in other letters is accepted
    // without binding again, a locked page refuses a new one, and TRUE as the second argument gets
    // past the lock. Comparing the key pointers shows whether a new key was bound.
    EXPECT_FALSE(page->SwitchSymbol("", FALSE));
    EXPECT_TRUE(page->SwitchSymbol("0700.hk", FALSE));
    EXPECT_EQ(pKey, page->GetStockKey()) << "not bound again";
    page->GetPageSettings().SetLockSymbol(1);
    EXPECT_FALSE(page->SwitchSymbol("0005.HK", FALSE));
    EXPECT_EQ(pKey, page->GetStockKey());
    EXPECT_EQ("0700.HK", ActiveSymbol());
    EXPECT_TRUE(page->SwitchSymbol("0005.HK", TRUE));
    EXPECT_EQ("0005.HK", ActiveSymbol());
    ASSERT_NE(nullptr, page->GetStockKey());
    char szID[OVSTOCK_MAXID + 1] = {0};
    page->GetStockKey()->GetID(szID);
    EXPECT_STREQ("0005.HK", szID);
}

TEST_F(HKPageTest, TheRefreshClearsTheBuffersAndTheWindowsShowPlaceholdersUntilDataCome)
{
    Open("module://14?0700.HK");
    CTickChildWnd* pQuotes = page->GetSubWnd(0);
    ASSERT_NE(nullptr, page->GetStockKey());
    ASSERT_EQ(3700, page->GetStockKey()->GetField(6));
    const CString strBefore = pQuotes->GetPaintedText();
    EXPECT_NE(-1, strBefore.Find("370.0")) << strBefore;
    // The service has no quote for now: after the refresh the previous close is gone.
    const std::vector<BYTE> quote = feed.quotes["0700.HK"];
    feed.quotes.erase("0700.HK");
    EXPECT_EQ(1, mv->SendMessage(0x605, 0, 0));
    EXPECT_EQ((INT32)OVSTOCK_NOVALUE, page->GetStockKey()->GetField(6));
    const CString strAfter = pQuotes->GetPaintedText();
    EXPECT_EQ(-1, strAfter.Find("370.0")) << strAfter;
    EXPECT_NE(-1, strAfter.Find("--")) << strAfter;
    // The quote comes with the next notice.
    feed.quotes["0700.HK"] = quote;
    NotifyRecord r = Record("0700.HK");
    page->SendMessage(KN_NOTIFY_MESSAGE, KNN_SUNRISE, (LPARAM)&r);
    EXPECT_EQ(3700, page->GetStockKey()->GetField(6));
    EXPECT_NE(-1, pQuotes->GetPaintedText().Find("370.0"));
}

TEST_F(HKPageTest, ContextMenusGoToTheViewAndKeysAreIgnored)
{
    Open("module://14?0700.HK");
    page->SendMessage(WM_CONTEXTMENU, (WPARAM)page->m_hWnd, MAKELPARAM(30, 40));
    MSG msg;
    // The page posts the menu message to the view rather than sending it, so it is looked up in
    // the queue. PM_REMOVE takes it out, and no menu opens later in the test.
    ASSERT_TRUE(::PeekMessage(&msg, mv->m_hWnd, WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE));
    // The halves are read as signed shorts because screen coordinates can be negative on a desktop
    // with several monitors.
    EXPECT_EQ(CPoint(30, 40), CPoint((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)));
    const CString strSymbol = ActiveSymbol();
    CStockKey* pKey = page->GetStockKey();
    mv->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    mv->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(strSymbol, ActiveSymbol());
    EXPECT_EQ(pKey, page->GetStockKey());
    // The arrow over the page.
    EXPECT_TRUE(page->SendMessage(WM_SETCURSOR, (WPARAM)page->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
}

COLORREF SchemeColor(int nEntry)
{
    return ScriptedPaneColors().m_colors[nEntry];
}

// Pixels of a colour in a band of a picture of the view.
int CountColor(CHKModuleViewWnd& view, COLORREF cr, const CRect& rcBand)
{
    // Draws the view into a bitmap of its own client size and counts exact colour matches,
    // independent of what covers the window on the screen. Points outside the bitmap give
    // CLR_INVALID and are not counted, so a band should lie within the view.
    CRect rc;
    view.GetClientRect(&rc);
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // The bitmap is made to match the screen DC. A fresh memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colours being counted.
    bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    view.PrintDraw(&dc, 1);
    int n = 0;
    for (int y = rcBand.top; y < rcBand.bottom; ++y)
        for (int x = rcBand.left; x < rcBand.right; ++x)
            n += dc.GetPixel(x, y) == cr ? 1 : 0;
    // The old bitmap goes back before the function ends: bmp is destroyed before dc, and a bitmap
    // still selected into a DC cannot be deleted.
    dc.SelectObject(pOld);
    return n;
}

TEST_F(HKPageTest, TheHeaderHoldsTheNameAndTheTwoHeaderWindows)
{
    Open("module://14?0700.HK");
    CRect rcClient;
    mv->GetClientRect(&rcClient);
    const int W = rcClient.Width();
    CClientDC dc(mv);
    // The header is two text lines high, using the taller of the two faces but without the extra
    // pixel that the page's row height has. At a width of 1000 the two header windows span 250 to
    // 625 and 625 to 1000.
    const int F = std::max<int>(mv->GetFontSetting().GetFont(0)->GetTextExtent(&dc, "\xb0\xea").cy,
                                mv->GetFontSetting().GetFont(1)->GetTextExtent(&dc, "0000000000").cy);
    EXPECT_EQ(CRect(0, 0, W, 2 * F), mv->GetHeaderRect());
    EXPECT_EQ(CRect(W / 4, 0, W / 4 + 3 * W / 8, 2 * F), PlaceOf(mv, mv->GetHeaderWindow(0)));
    EXPECT_EQ(CRect(W / 4 + 3 * W / 8, 0, W, 2 * F), PlaceOf(mv, mv->GetHeaderWindow(1)));
    // The name from left + 3, at most a quarter of the width.
    const CRect rcName = mv->GetSymbolRect();
    EXPECT_EQ(3, rcName.left);
    EXPECT_LE(rcName.right, 3 + W / 4);
    EXPECT_EQ(CRect(0, 0, 0, 2 * F), CRect(0, rcName.top, 0, rcName.bottom));
    mv->MoveWindow(0, 0, 120, 400);
    // With a width of 120, a quarter is 30, and the name begins at 3, so it ends at 33 however
    // long the text is.
    EXPECT_EQ(3 + 30, mv->GetSymbolRect().right) << "a narrow view cuts the name at a quarter";
    EXPECT_TRUE(page->IsWindowVisible());
    // The header frame in the border colour.
    mv->MoveWindow(0, 0, 1000, 800);
    EXPECT_GT(CountColor(*mv, SchemeColor(70), CRect(0, 0, 1000, 1)), 0);
}

TEST_F(HKPageTest, AStockOutsideTheHongKongKindsShowsOnlyTheHeaderAndTheNotice)
{
    Open("module://14?0939.HK");
    // The symbol is bound although no analysis is offered for it, so a null key is not what hides
    // the page. The view hides the page and both header windows and draws its notice in their
    // place.
    ASSERT_NE(nullptr, page->GetStockKey());
    EXPECT_FALSE(mv->IsAnalysisOffered());
    EXPECT_FALSE(page->IsWindowVisible());
    EXPECT_FALSE(mv->GetHeaderWindow(0)->IsWindowVisible());
    EXPECT_FALSE(mv->GetHeaderWindow(1)->IsWindowVisible());
    const int nHeader = mv->GetHeaderRect().bottom;
    // The notice's left half, left of the credit-rating line the page shows there.
    EXPECT_GT(CountColor(*mv, SchemeColor(21), CRect(300, nHeader, 500, nHeader + 30)), 0) << "the notice in Text";
    // A fund is offered: the switch shows the page again.
    mv->SendMessage(0x601, (WPARAM) "0011.HK", 0);
    EXPECT_TRUE(mv->IsAnalysisOffered());
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_TRUE(mv->GetHeaderWindow(0)->IsWindowVisible());
    EXPECT_EQ(0, CountColor(*mv, SchemeColor(21), CRect(300, nHeader, 500, nHeader + 30)));
}

TEST_F(HKPageTest, ASymbolChosenElsewhereRewritesTheAddressAndItsHistoryEntry)
{
    Open("module://14?0700.HK|1,L1", "2;5,0#8,0#");
    EXPECT_EQ("0700.HK", mv->GetAddressSymbol());
    // The message carries the symbol as a text pointer in the WPARAM. Only the symbol part of the
    // address changes: the list part "|1,L1" stays, both in the document and in the current
    // history entry.
    EXPECT_EQ(0, mv->SendMessage(0x601, (WPARAM) "0388.HK", 0));
    EXPECT_EQ("module://14?0388.HK|1,L1", doc.GetLink().GetText());
    CPageHistoryItem* pItem = doc.GetHistory().GetAt(doc.GetHistory().GetCurrent());
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ("module://14?0388.HK|1,L1", pItem->GetLink().GetText());
    EXPECT_EQ("0388.HK", ActiveSymbol());
    EXPECT_EQ("0388.HK", mv->GetAddressSymbol());
    // An empty text changes nothing.
    mv->SendMessage(0x601, (WPARAM) "", 0);
    EXPECT_EQ("0388.HK", ActiveSymbol());
}

TEST_F(HKPageTest, TheNameUnderlinesWhileTheMouseIsOverIt)
{
    Open("module://14?0700.HK");
    const CRect rcName = mv->GetSymbolRect();
    const CRect rcHeader = mv->GetHeaderRect();
    // One pixel row at three quarters of the header's height is examined, where the underline is
    // drawn. Letters may cross this row in the same colour, so the count before hovering need not
    // be 0, only less than the full width that the line fills.
    const int y = rcHeader.top + rcHeader.Height() * 3 / 4;
    const COLORREF crName = GetSymbolColor("0700.HK", &ScriptedPaneColors());
    const CRect rcLine(rcName.left, y, rcName.right, y + 1);
    const int nBefore = CountColor(*mv, crName, rcLine);
    mv->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.left + 2, rcName.top + 2));
    EXPECT_TRUE(mv->IsHover());
    EXPECT_EQ(rcName.Width(), CountColor(*mv, crName, rcLine));
    EXPECT_LT(nBefore, rcName.Width());
    mv->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.right + 20, rcName.top + 2));
    EXPECT_FALSE(mv->IsHover());
    mv->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.left + 2, rcName.top + 2));
    EXPECT_EQ(1, mv->SendMessage(WM_MOUSELEAVE, 0, 0));
    EXPECT_FALSE(mv->IsHover());
    EXPECT_EQ(nBefore, CountColor(*mv, crName, rcLine));
}

TEST_F(HKPageTest, PreviousAndNextStepThroughTheAddresssWatchList)
{
    CTestFolder folder("hkpagenav");
    CTestQuoteData lists;
    // 0700.HK stands in the middle of the list, so a step is possible both ways. The address
    // refers to the list by its "1,L1" part, and the steps follow the order 0001, 0700, 0005.
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=L1;Watch;0001.HK,0700.HK,0005.HK\r\n[Default]\r\nID=L1\r\n"));
    Open("module://14?0700.HK|1,L1");
    EXPECT_TRUE(mv->HasNext());
    EXPECT_TRUE(mv->HasPrevious());
    // 6205: the address and its history entry name 0005.HK, the page shows it, no next one.
    mv->SendMessage(WM_COMMAND, 6205, 0);
    EXPECT_EQ("module://14?0005.HK|1,L1", doc.GetLink().GetText());
    EXPECT_EQ("module://14?0005.HK|1,L1", doc.GetHistory().GetAt(doc.GetHistory().GetCurrent())->GetLink().GetText());
    EXPECT_EQ("0005.HK", ActiveSymbol());
    char szID[OVSTOCK_MAXID + 1] = {0};
    ASSERT_NE(nullptr, page->GetStockKey());
    page->GetStockKey()->GetID(szID);
    EXPECT_STREQ("0005.HK", szID);
    EXPECT_FALSE(mv->HasNext());
    EXPECT_TRUE(mv->HasPrevious());
    EXPECT_FALSE(mv->StepSymbol(TRUE)) << "past the end nothing moves";
    EXPECT_EQ("0005.HK", ActiveSymbol());
    // 6204 goes back.
    mv->SendMessage(WM_COMMAND, 6204, 0);
    EXPECT_EQ("module://14?0700.HK|1,L1", doc.GetLink().GetText());
    EXPECT_EQ("0700.HK", ActiveSymbol());
    EXPECT_TRUE(mv->HasNext());
    // A symbol missing from the list starts at its first.
    mv->SendMessage(0x601, (WPARAM) "0388.HK", 0);
    EXPECT_EQ("module://14?0388.HK|1,L1", doc.GetLink().GetText());
    // The symbol 0388.HK is not in the list, so there is no position to count from and the step
    // lands on the first entry, 0001.HK.
    EXPECT_TRUE(mv->StepSymbol(TRUE));
    EXPECT_EQ("module://14?0001.HK|1,L1", doc.GetLink().GetText());
}

TEST_F(HKPageTest, AnAddressWithoutAListLeavesBothStepsDisabled)
{
    Open("module://14?0700.HK|");
    EXPECT_EQ("0700.HK", ActiveSymbol());
    CSymbolListRef ref;
    // The bar is there but nothing follows it, so no list can be found. Both steps then fail
    // without touching the address, which keeps its trailing bar.
    EXPECT_FALSE(mv->GetAddressListRef(ref));
    EXPECT_FALSE(mv->HasNext());
    EXPECT_FALSE(mv->HasPrevious());
    EXPECT_FALSE(mv->StepSymbol(TRUE));
    EXPECT_FALSE(mv->StepSymbol(FALSE));
    EXPECT_EQ("module://14?0700.HK|", doc.GetLink().GetText());
}

TEST_F(HKPageTest, FontCommandsStepThePageSettingsAndLayTheHeaderAndPageAgain)
{
    Open("module://14?0700.HK");
    CTickModeData& settings = page->GetPageSettings();
    EXPECT_EQ(1, Probe(mv, 6203).enabled);
    EXPECT_EQ(1, Probe(mv, 6107).enabled);
    // Down to the bottom of the ladder: 6106 disabled there.
    int nGuard = 0;
    // Each call goes one size down and returns false once the end is reached. The guard rises only
    // after a successful step and ends the loop at 50, so a size that never reaches its end gives
    // a failed check and not an endless test.
    while (mv->ChangeFontSize(6106) && ++nGuard < 50)
        ;
    EXPECT_EQ(0, Probe(mv, 6106).enabled);
    EXPECT_EQ(1, Probe(mv, 6105).enabled);
    const int nSmall = settings.GetFontSize();
    const int nSmallHeader = mv->GetHeaderRect().Height();
    mv->SendMessage(WM_COMMAND, 6105, 0);
    EXPECT_GT(settings.GetFontSize(), nSmall);
    EXPECT_EQ(settings.GetFontSize(), mv->GetFontSetting().GetSize()) << "the header's fonts follow";
    EXPECT_GE(mv->GetHeaderRect().Height(), nSmallHeader);
    // Up to the top: 6105 disabled there.
    nGuard = 0;
    while (mv->ChangeFontSize(6105) && ++nGuard < 50)
        ;
    EXPECT_EQ(0, Probe(mv, 6105).enabled);
    EXPECT_EQ(1, Probe(mv, 6106).enabled);
    const int nLargeHeader = mv->GetHeaderRect().Height();
    EXPECT_GT(nLargeHeader, nSmallHeader);
    // The page moved below the new header and laid out for the new row height.
    EXPECT_EQ(nLargeHeader, PlaceOf(mv, page).top);
    CRect rcPage;
    page->GetClientRect(&rcPage);
    // Measured again, as the row height from before the font change no longer applies. Slots 0 and
    // 9 are then enough to show a fresh layout, since both depend on M, which is computed from the
    // new height.
    const int h = MeasureRow();
    const int M = rcPage.Height() - (3 * h + 15);
    EXPECT_EQ(CRect(0, 0, rcPage.Width() / 4, 7 * M / 8), PlaceOf(page, page->GetSubWnd(0)));
    EXPECT_EQ(CRect(0, M, rcPage.Width(), rcPage.Height()), PlaceOf(page, page->GetSubWnd(9)));
    // 6107: back to the default size.
    mv->SendMessage(WM_COMMAND, 6107, 0);
    EXPECT_LT(mv->GetHeaderRect().Height(), nLargeHeader);
}

TEST_F(HKPageTest, AClickOnTheNamePutsTheSymbolIntoTheMainFramesEntry)
{
    Open("module://14?0700.HK");
    const CRect rcName = mv->GetSymbolRect();
    host.symbolEntry.clear();
    mv->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcName.right + 40, rcName.top + 2));
    EXPECT_EQ("", host.symbolEntry) << "outside the name";
    mv->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcName.left + 2, rcName.top + 2));
    EXPECT_EQ("0700.HK", host.symbolEntry);
    // An empty text changes nothing.
    page->OpenSymbol("", TRUE);
    EXPECT_EQ("0700.HK", host.symbolEntry);
}

TEST_F(HKPageTest, ARightClickOnTheNameShowsTheSymbolMenuAndElsewhereAStandAloneViewShowsNone)
{
    CTestFolder folder("hkpagemenu");
    CTestQuoteData lists;
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=L1;Watch;0001.HK,0700.HK,0005.HK\r\n[Default]\r\nID=L1\r\n"));
    Open("module://14?0700.HK");
    host.symbolMenus = TRUE;
    CTrackedMenus menus(host.m_hWnd);
    // WM_CONTEXTMENU carries screen coordinates, so the client point is converted before it is
    // packed into the message.
    auto rightClick = [&](CPoint pt) {
        mv->ClientToScreen(&pt);
        mv->SendMessage(WM_CONTEXTMENU, (WPARAM)mv->m_hWnd, MAKELPARAM(pt.x, pt.y));
    };
    const CRect rcName = mv->GetSymbolRect();
    rightClick(CPoint(rcName.left + 2, rcName.top + 2));
    ASSERT_EQ(1u, menus.menus.size());
    // 9001 comes from the main frame's symbol menu and 6118 is the command that adds the symbol to
    // a watch list. The 16 and 2 in the request are the numbers 0700.HK was registered with in
    // AddSymbols.
    EXPECT_EQ(std::vector<int>({9001, 6118}), menus.First());
    EXPECT_EQ(std::vector<std::string>({"16,2:0700.HK"}), host.symbolMenuRequests);
    EXPECT_EQ("0700.HK", host.symbolContext.substr(0, 7));
    // Elsewhere in a stand-alone view: none.
    menus.Clear();
    rightClick(CPoint(rcName.right + 40, rcName.top + 2));
    rightClick(CPoint(500, 400));
    EXPECT_TRUE(menus.menus.empty());
    // The page's own right clicks reach the view.
    page->SendMessage(WM_CONTEXTMENU, (WPARAM)page->m_hWnd, MAKELPARAM(0, 0));
    // The page posts its right click on to the view, so the messages have to be pumped before an
    // empty menu list means anything.
    PumpMessages();
    EXPECT_TRUE(menus.menus.empty());
    // Without a symbol menu nothing is tracked.
    host.symbolMenus = FALSE;
    rightClick(CPoint(rcName.left + 2, rcName.top + 2));
    EXPECT_TRUE(menus.menus.empty());
}

TEST_F(HKPageTest, AddToWatchListOffersTheShownSymbolToTheListDialog)
{
    CTestFolder folder("hkpageadd");
    CTestQuoteData lists;
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=L1;Watch;0001.HK\r\n[Default]\r\nID=L1\r\n"));
    Open("module://14?0700.HK");
    EXPECT_EQ(1, Probe(mv, 6118).enabled);
    COVSymbolListMgr::ClearSearchAnswers();
    // The answer is queued before the command, and the list manager takes it in place of a dialog
    // waiting for the user. The queue is static, so it is cleared both before and after use to
    // keep answers from leaking into other tests.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "L1", "", "", ""});
    mv->SendMessage(WM_COMMAND, 6118, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    EXPECT_EQ(CString("0700.HK"), COVSymbolListMgr::GetLastSearchText());
    // A symbol picked in a sub-window goes instead.
    page->SetMenuSymbol("0005.HK");
    COVSymbolListMgr::PushSearchAnswer({IDCANCEL, "", "", "", ""});
    mv->SendMessage(WM_COMMAND, 6118, 0);
    EXPECT_EQ(CString("0005.HK"), COVSymbolListMgr::GetLastSearchText());
    COVSymbolListMgr::ClearSearchAnswers();
}

TEST_F(HKPageTest, PrintingScalesTheViewToThePageUnderTheTitleLine)
{
    Open("module://14?0700.HK");
    mv->MoveWindow(0, 0, 300, 200);
    // A memory DC answers the screen's resolution: the page is the screen.
    CClientDC screen(NULL);
    const int PW = screen.GetDeviceCaps(HORZRES), PH = screen.GetDeviceCaps(VERTRES);
    ASSERT_GE(PW, 600);
    ASSERT_GE(PH, 500);
    const int w = 300, h = 200;
    // The side with the smaller whole ratio decides the scale. On a screen of 1920 x 1080 the
    // ratios are 6 across and 5 down, so d = (1080 - 400) / 200 = 3, and the 900 x 600 picture
    // begins at x = 510, y = 200.
    int d = (PH / h < PW / w) ? (PH - 400) / h : (PW - 300) / w;
    d = std::max(1, d);
    const int x = (PW - w * d) / 2, y = 200;
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, PW, PH);
    CBitmap* pOld = dc.SelectObject(&bmp);
    auto count = [&](COLORREF cr, const CRect& rc) {
        int n = 0;
        for (int yy = rc.top; yy < rc.bottom; ++yy)
            for (int xx = rc.left; xx < rc.right; ++xx)
                n += dc.GetPixel(xx, yy) == cr ? 1 : 0;
        return n;
    };
    // Without print info: the view alone, scaled by d from (x, 200).
    dc.FillSolidRect(0, 0, PW, PH, RGB(1, 2, 3));
    mv->OnPrint(&dc, 0, 1, NULL);
    EXPECT_EQ(SchemeColor(70), dc.GetPixel(x + w * d / 2, y)) << "the header frame's top edge";
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(x + w * d / 2, y - 2)) << "nothing above the picture";
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(x + w * d + 2, y + 10)) << "nothing right of it";
    EXPECT_EQ(0, count(SchemeColor(46), CRect(0, 0, PW, 200)));
    // With print info: the title line in PrintingText above the picture.
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.SetMaxPage(2);
    dc.FillSolidRect(0, 0, PW, PH, RGB(1, 2, 3));
    mv->OnPrint(&dc, 0, 1, &info);
    EXPECT_GT(count(SchemeColor(46), CRect(0, 0, PW, 200)), 0);
    EXPECT_EQ(SchemeColor(70), dc.GetPixel(x + w * d / 2, y));
    // Orientation 0: the picture at the origin.
    dc.FillSolidRect(0, 0, PW, PH, RGB(1, 2, 3));
    mv->OnPrint(&dc, 0, 0, NULL);
    EXPECT_EQ(SchemeColor(70), dc.GetPixel(0, 0));
    dc.SelectObject(pOld);
}

TEST_F(HKPageTest, ASymbolPickedInASubWindowOpensThroughThePage)
{
    Open("module://14?0700.HK");
    // Called through the pane interface, the way a sub-window sees its owner, and not through the
    // page class.
    ITickPane* pPane = page;
    host.symbolEntry.clear();
    pPane->OpenSymbolInHKPage("0005.HK", 0);
    EXPECT_EQ("0005.HK", host.symbolEntry) << "outside a page view: the main frame's entry";
    pPane->OpenSymbolInHKPage("0388.HK", 1);
    EXPECT_EQ("0388.HK", host.symbolEntry);
    pPane->OpenSymbolInHKPage("", 1);
    EXPECT_EQ("0388.HK", host.symbolEntry) << "an empty text changes nothing";
}

TEST_F(HKPageTest, ThePageHistoryKeepsTheTabStateWithTheModuleAddress)
{
    Open("module://14?0700.HK");
    doc.AddView(&docView);
    Tabs(8)->SelectTab(0);
    CString strState;
    ASSERT_TRUE(doc.GetModuleTabState(strState));
    EXPECT_EQ("2;5,1#8,0#", strState);
    EXPECT_EQ(strState, mv->GetTabStateText());
    // Storing writes the current tab state into the history entry's extra text and leaves the
    // address itself as it was.
    ASSERT_TRUE(doc.GetHistory().StoreCurrentState(&doc));
    CPageHistoryItem* pItem = doc.GetHistory().GetAt(doc.GetHistory().GetCurrent());
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ("module://14?0700.HK", pItem->GetLink().GetText()) << "the address stays";
    EXPECT_EQ("2;5,1#8,0#", pItem->GetLink().GetExtra());
    // Without its page window the view keeps no state.
    page->DestroyWindow();
    EXPECT_EQ("", mv->GetTabStateText());
    // The document is a fixture member, but MFC deletes a document when its last view is removed
    // unless this flag is off. RemoveView also clears the view's pointer, so it is set again below
    // to show that the document looks for views in its list, not at this pointer.
    doc.m_bAutoDelete = FALSE;
    doc.RemoveView(&docView);
    docView.m_pDocument = &doc;
    EXPECT_FALSE(doc.GetModuleTabState(strState)) << "no view, no state";
}

TEST_F(HKPageTest, EmbeddedTheMenuElsewhereIsThePanesWithItsOfferedSubWindows)
{
    Lay(1, 1, "0700.HK");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(nullptr, pPane);
    ASSERT_NE(nullptr, pPane->GetStockKey());
    CTickHKWnd hk;
    hk.SetOwnerPane(pPane);
    ASSERT_TRUE(hk.CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), pPane, 50));
    hk.OnShow(TRUE);
    CHKModuleViewWnd& view = hk.GetModuleView();
    ASSERT_NE(nullptr, view.m_hWnd);
    EXPECT_EQ(pPane->GetStockKey(), view.GetStock()) << "the pane's stock key";
    CTrackedMenus menus(host.m_hWnd);
    auto rightClick = [&](CPoint pt) {
        view.ClientToScreen(&pt);
        view.SendMessage(WM_CONTEXTMENU, (WPARAM)view.m_hWnd, MAKELPARAM(pt.x, pt.y));
    };
    rightClick(CPoint(300, 200));
    ASSERT_EQ(1u, menus.menus.size());
    // The items 7516 + i of "切換資訊內容" (7516-7541) are the pane's offered sub-windows i + 1.
    std::vector<int> offered, expected;
    for (int n : menus.First())
        if (n >= 7516 && n <= 7541)
            offered.push_back(n - 7516 + 1);
    for (int nId : pPane->GetTabIds())
        if (nId <= 26)
            expected.push_back(nId);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, offered) << "only the pane's sub-windows";
    EXPECT_LT(offered.size(), 26u);
    EXPECT_FALSE(CTrackedMenus::Has(menus.First(), 6121)) << "the layout's restore flag is 0";
    // A page that restores keeps 6121.
    CTickPaneFixture::page.m_nSystem = 1;
    menus.Clear();
    rightClick(CPoint(300, 200));
    ASSERT_EQ(1u, menus.menus.size());
    EXPECT_TRUE(CTrackedMenus::Has(menus.First(), 6121));
    // The class qualifier is needed because the fixture's own page pointer hides the base class
    // member of the same name. The flag is set back to 0, the value the first part of the test
    // expects.
    CTickPaneFixture::page.m_nSystem = 0;
    hk.DestroyWindow();
}

} // namespace
