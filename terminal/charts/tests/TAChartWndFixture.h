// A K-line pane in a page view of a test main frame, with the K-line chart window as its child on
// the scripted feed's symbol "2330" (history, quote and trades as the tests set them), a colour
// scheme of distinct colours and the chart sized to the pane less the scroll-bar strip.
#pragma once

#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "TAChartWnd.h"
#include "TAObjFixture.h"
#include "TestPump.h"

#include <memory>

// Gives the pane its stock data object as binding a symbol would.
struct CKChartPaneKeyAccess : public CKChartPaneWnd
{
    static void SetKey(CKChartPaneWnd* pPane, CStockKey* pKey)
    {
        static_cast<CKChartPaneKeyAccess*>(pPane)->m_pKey = pKey;
    }
};

inline CColorSet& ChartTestColors()
{
    static CColorSet colors;
    return colors;
}

inline CColorSet* LookUpChartTestColors(CWnd*)
{
    return &ChartTestColors();
}

class CTAChartWndFixture : public CTAObjFixture
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CTAChartWnd* m_pOwn = NULL;

    void SetUp() override
    {
        CTAObjFixture::SetUp();
        LoadPaneModeNames();
        FillDistinctColors(ChartTestColors());
        SetFrameColorSetLookup(LookUpChartTestColors);
        SetAppContext(&app);
    }
    void TearDown() override
    {
        if (Pane() != NULL)
            CKChartPaneKeyAccess::SetKey(Pane(), NULL);
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        CTAObjFixture::TearDown();
    }

    CKChartModeData* Mode() { return dynamic_cast<CKChartModeData*>(page.m_pPanes[0]->GetModeData(10)); }
    CKChartPaneWnd* Pane()
    {
        CPaneFrame* pFrame = view.m_hWnd != NULL ? view.GetCellFrame(0) : NULL;
        return pFrame != NULL ? dynamic_cast<CKChartPaneWnd*>(pFrame->GetPane()) : NULL;
    }
    CTAChartWnd* Chart()
    {
        CWnd* pWnd = Pane() != NULL ? Pane()->GetChartWnd() : NULL;
        if (CTAChartWnd* p = dynamic_cast<CTAChartWnd*>(pWnd))
            return p;
        return m_pOwn;
    }

    // The page of one K-line cell (cx x cy); the settings are prepared before the page opens.
    void LayPage(int cx, int cy)
    {
        ASSERT_TRUE(host.m_hWnd != NULL || host.CreateHost(cx, cy));
        MakeColumnsPage(page, cx, cy, std::vector<int>(1, 10));
    }
    // Opens the page, binds the key to the pane and makes the chart window (when the pane made
    // none) as the pane makes it: InitChart, then sized to the pane less the scroll-bar strip.
    void Open()
    {
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        if (key == NULL)
            MakeKey();
        // As the pane binds a symbol: the trade list asked for, the quote read.
        key->UpdateTick(1, 0, 0);
        key->UpdateQuote();
        CKChartPaneKeyAccess::SetKey(Pane(), key);
        if (Chart() == NULL)
        {
            m_pOwn = new CTAChartWnd;
            ASSERT_TRUE(m_pOwn->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), Pane(), 101));
        }
        Chart()->SetStockKey(key);
        Chart()->InitChart();
        Fit();
    }
    // The chart over the pane's client area less the 16-pixel strip at the bottom.
    void Fit()
    {
        CRect rc;
        Pane()->GetClientRect(&rc);
        Chart()->MoveWindow(0, 0, rc.Width(), rc.Height() - 16, TRUE);
        PumpMessages();
    }
    // Resizes the page's host and with it the pane and the chart.
    void ResizeChart(int cx, int cy)
    {
        Chart()->MoveWindow(0, 0, cx, cy, TRUE);
        PumpMessages();
    }
    SCROLLINFO PaneScroll()
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        Pane()->GetScrollInfo(&si);
        return si;
    }
    // The chart painted as WM_PRINTCLIENT would, into a DIB of its client size.
    std::unique_ptr<CDibCanvas> Paint()
    {
        CRect rc;
        Chart()->GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height()));
        Chart()->PrintTo(canvas->DC(), 0);
        return canvas;
    }
    static COLORREF Scheme(int n) { return ChartTestColors().m_colors[n]; }
};
