// The report views' tick panes: their own settings, the chart and quote grid alone, no pane menu
// or mouse handling, the arrow cursor without cursor box or tooltip, the index pane's locked
// symbol and the emptied benchmark list.
#include <gtest/gtest.h>

#include "ReportTickPanes.h"
#include "ReportTickWnd.h"
#include "TickPaneFixture.h"

namespace {

// Two report tick panes sit side by side on one host window, and each test drives them through the
// messages their host would send. SetUp creates both and runs InitialUpdate, so a test starts from
// panes that already hold settings, a symbol and two sub-windows. The tests then compare what the
// panes keep in their mode data, what they ask of the host and what they draw. Drawing is compared
// through Picture, taken before and after an input that must change nothing. The base set-up must
// come first and the base tear-down last, because the panes are children of its host.
class ReportTickWndTest : public CTickPaneFixture
{
protected:
    void AddSymbols() override
    {
        AddSymbol("1101.TW", 1, 0, 4000);
        AddSymbol("2330.TW", 1, 0, 60000);
        AddSymbol("TSE.TW", 2, 0, 1700000);
    }
    void SetUp() override
    {
        CTickPaneFixture::SetUp();
        // The style is WS_CHILD, WS_VISIBLE and WS_CLIPCHILDREN. The cursor test needs the visible
        // bit, since it asserts that the sub-windows are visible.
        ASSERT_TRUE(m_pane.Create(NULL, "", 0x52000000, CRect(0, 300, 300, 600), &host, 9696));
        ASSERT_TRUE(m_index.Create(NULL, "", 0x52000000, CRect(301, 300, 800, 600), &host, 9695));
        m_pane.InitialUpdate();
        m_index.InitialUpdate();
        PumpMessages();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so either pane may have no window
        // yet.
        if (m_pane.GetSafeHwnd() != NULL)
            m_pane.DestroyWindow();
        if (m_index.GetSafeHwnd() != NULL)
            m_index.DestroyWindow();
        CTickPaneFixture::TearDown();
    }
    static CString Active(CTickPaneWnd& pane)
    {
        CString str;
        pane.GetTickModeData()->GetActiveSymbol(str);
        return str;
    }
    // The pane's picture as it shows now.
    static std::vector<COLORREF> Picture(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC dc(&wnd);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        CBitmap* pOld = mem.SelectObject(&bmp);
        // The window draws itself into the memory bitmap, so what lies over it on the screen does
        // not enter the picture.
        wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);
        std::vector<COLORREF> pixels;
        // One pixel in nine is sampled: a client area of 300 by 300 gives 100 by 100 colours. A
        // change narrower than three pixels can fall between the samples.
        for (int y = 0; y < rc.Height(); y += 3)
            for (int x = 0; x < rc.Width(); x += 3)
                pixels.push_back(mem.GetPixel(x, y));
        // The bitmap is destroyed before the memory context, and a bitmap still selected in a
        // context cannot be deleted.
        mem.SelectObject(pOld);
        return pixels;
    }

    CReportTickWnd m_pane;
    CReportTickWndR m_index;
};

TEST_F(ReportTickWndTest, EachPaneKeepsItsOwnSettings)
{
    struct Case { CReportTickWnd* pane; const char* symbol; int layout, subchart, lock; } cases[] = {
        {&m_pane, "1101.TW", 3, 2, 0},
        {&m_index, "TSE.TW", 1, 1, 1},
    };
    // Both panes go through the same checks; the table holds what differs, namely symbol, layout,
    // subchart and lock.
    for (const Case& c : cases)
    {
        CTickModeData* pMode = c.pane->GetTickModeData();
        ASSERT_NE(pMode, nullptr);
        EXPECT_EQ(Active(*c.pane), CString(c.symbol));
        EXPECT_EQ(pMode->GetLayout(), c.layout) << c.symbol;
        EXPECT_EQ(pMode->GetSubchart(), c.subchart) << c.symbol;
        EXPECT_EQ(pMode->GetShowTab(), 0) << c.symbol;
        EXPECT_EQ(pMode->GetFontSize(), 14) << c.symbol;
        EXPECT_EQ(pMode->GetShowInd(), 0) << c.symbol;
        EXPECT_EQ(pMode->GetShowBenchmark(), 0) << c.symbol;
        EXPECT_EQ(pMode->GetLockSymbol(), c.lock) << c.symbol;
        EXPECT_EQ(pMode->GetUseDefaultFaces(), 1) << c.symbol;
        // Only the chart and the quote grid.
        EXPECT_EQ(c.pane->GetSubWndCount(), 2) << c.symbol;
        EXPECT_TRUE(dynamic_cast<CReportTickChartWnd*>(c.pane->GetSubWnd(0)) != nullptr) << c.symbol;
        EXPECT_TRUE(dynamic_cast<CReportTickQuoteWnd*>(c.pane->GetSubWnd(1)) != nullptr) << c.symbol;
        EXPECT_EQ(c.pane->GetSubWindowClass(3), nullptr);
    }
    // The indicator as written on creation (the initial update chooses the symbol type's own).
    CReportTickWndR fresh;
    // InitialUpdate is deliberately not called on this pane, so the values read below are those
    // left by Create alone.
    ASSERT_TRUE(fresh.Create(NULL, "", WS_CHILD, CRect(0, 0, 200, 200), &host, 9697));
    EXPECT_EQ(fresh.GetTickModeData()->GetInd(), 0);
    EXPECT_EQ(fresh.GetTickModeData()->GetShowInd(), 0);
    fresh.DestroyWindow();
    // The index pane's own settings replace the first ones.
    EXPECT_NE(m_index.GetTickModeData(), m_pane.GetTickModeData());
    // The page knows nothing of them.
    EXPECT_EQ(view.m_nModified, -1);
}

TEST_F(ReportTickWndTest, AReportSymbolReachesTheSymbolPaneButNotTheIndexPane)
{
    CString strSymbol("2330.TW");
    // The message carries a bare pointer to the text. SendMessage returns only after the pane has
    // handled it, so the local string lives long enough.
    m_pane.SendMessage(0x601, (WPARAM)(LPCTSTR)strSymbol, 0);
    m_index.SendMessage(0x601, (WPARAM)(LPCTSTR)strSymbol, 0);
    EXPECT_EQ(Active(m_pane), CString("2330.TW"));
    // The lock of 1 checked in the settings test shows here: the same message leaves the index
    // pane on its own symbol.
    EXPECT_EQ(Active(m_index), CString("TSE.TW"));
    CString strShown;
    EXPECT_TRUE(m_pane.GetSymbol(strShown));
    EXPECT_EQ(strShown, CString("2330.TW"));
}

TEST_F(ReportTickWndTest, TheBenchmarkSetUpEmptiesTheList)
{
    CTickModeData* pMode = m_pane.GetTickModeData();
    // One entry is put in first, as an empty list afterwards would otherwise prove nothing.
    pMode->GetBenchmarkList().Add(1, "TSE.TW");
    ASSERT_EQ(pMode->GetBenchmarkList().GetCount(), 1);
    EXPECT_TRUE(m_pane.SyncBenchmarks(pMode, m_pane.GetStockKey(), TRUE));
    EXPECT_EQ(pMode->GetBenchmarkList().GetCount(), 0);
    // Without mode data there is no list to empty, and the call reports FALSE.
    EXPECT_FALSE(m_pane.SyncBenchmarks(NULL, NULL, TRUE));
}

TEST_F(ReportTickWndTest, ClicksOutsideTheSubWindowsDoNothing)
{
    // A point of the pane outside both sub-windows, if the layout leaves one; else the corner.
    CPoint pt(0, 0);
    const std::vector<COLORREF> before = Picture(m_pane);
    const CString strSymbol = Active(m_pane);
    // The messages go straight to the pane's handle, so Windows does no hit test that could pass
    // them to a sub-window.
    m_pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    m_pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    // WM_CONTEXTMENU takes screen coordinates, while the mouse messages above take client
    // coordinates.
    CPoint ptScreen = pt;
    m_pane.ClientToScreen(&ptScreen);
    m_pane.SendMessage(WM_CONTEXTMENU, (WPARAM)m_pane.GetSafeHwnd(), MAKELPARAM(ptScreen.x, ptScreen.y));
    PumpMessages();
    EXPECT_EQ(m_pane.IsMenuOpen(), 0);
    EXPECT_TRUE(host.systemPages.empty());
    EXPECT_TRUE(host.openRequests.empty());
    EXPECT_TRUE(host.symbolMenuRequests.empty());
    EXPECT_EQ(Active(m_pane), strSymbol);
    EXPECT_EQ(Picture(m_pane), before);
}

TEST_F(ReportTickWndTest, OverTheChartAndGridTheCursorIsTheArrowWithoutBoxOrTooltip)
{
    for (int i = 0; i < 2; ++i)
    {
        CTickChildWnd* pWnd = m_pane.GetSubWnd(i);
        ASSERT_NE(pWnd, nullptr);
        ASSERT_TRUE(pWnd->IsWindowVisible()) << i;
        CRect rc;
        pWnd->GetClientRect(&rc);
        const CPoint pt = rc.CenterPoint();
        ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
        // The cross was set just before, so an arrow read afterwards must come from this message.
        // Stock cursors are shared, which is why comparing handles is enough.
        EXPECT_TRUE(pWnd->SendMessage(WM_SETCURSOR, (WPARAM)pWnd->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_ARROW)) << i;
        const std::vector<COLORREF> before = Picture(*pWnd);
        // The move goes to the centre of the sub-window, where a cursor box would alter the
        // picture taken just before.
        pWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        PumpMessages();
        EXPECT_EQ(Picture(*pWnd), before) << i;
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        // A tool hit test gives a negative result when no tool lies under the point, so a result
        // of 0 or more would mean a tooltip.
        EXPECT_EQ(pWnd->OnToolHitTest(pt, &ti) >= 0, FALSE) << i;
    }
    ::SetCursor(::LoadCursor(NULL, IDC_CROSS));
    // The pane itself must answer as its sub-windows do, again starting from the cross.
    EXPECT_TRUE(m_pane.SendMessage(WM_SETCURSOR, (WPARAM)m_pane.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_ARROW));
    EXPECT_FALSE(m_pane.GetSubWnd(0)->TakesDrawingTool());
}

} // namespace
