// A K-line pane in a page view of a test main frame, with the K-line chart window as its child on
// the scripted feed's symbol "2330" (history, quote and trades as the tests set them, the symbol
// bound through the quote-data manager as the pane binds it) and a colour scheme of distinct
// colours.
#pragma once

#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "FontSetting.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"
#include "TAChartWnd.h"
#include "TAObjFixture.h"
#include "TestPump.h"

#include <memory>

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
    CQuoteDataMgr data;
    CQuoteDataMgr* pOldData = NULL;

    void SetUp() override
    {
        CTAObjFixture::SetUp();
        LoadPaneModeNames();
        FillDistinctColors(ChartTestColors());
        SetFrameColorSetLookup(LookUpChartTestColors);
        SetAppContext(&app);
        pOldData = SwapQuoteDataMgr(&data);
    }
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        SwapQuoteDataMgr(pOldData);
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
    CTAChartWnd* Chart() { return Pane() != NULL ? dynamic_cast<CTAChartWnd*>(Pane()->GetChartWnd()) : NULL; }
    // The pane's stock data object of the symbol.
    CStockKey* Key() { return Pane() != NULL ? Pane()->GetStockKey() : NULL; }

    // The page of one K-line cell (cx x cy); the settings are prepared before the page opens.
    void LayPage(int cx, int cy)
    {
        ASSERT_TRUE(host.m_hWnd != NULL || host.CreateHost(cx, cy));
        MakeColumnsPage(page, cx, cy, std::vector<int>(1, 10));
    }
    // Opens the page on the symbol: the pane binds its stock data object, makes the chart,
    // initialises and places it.
    void Open()
    {
        Mode()->SetActiveSymbol(kID, TRUE, TRUE);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        ASSERT_TRUE(Key() != NULL);
        ASSERT_TRUE(Chart() != NULL);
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

// The tools' label font of a chart window: the mode's font size, then up to four steps smaller
// while the ladder goes on; the label digits come out lower than the mode's own.
inline void ExpectToolFontFitting(CToolPaneBase& pane, CKChartModeData& mode)
{
    const int nOld = mode.GetFontSize();
    const struct
    {
        int nMode, nLabel;
    } cases[] = {{20, 14}, {32, 24}, {16, 12}, {13, 10}, {11, 10}, {10, 10}};
    for (const auto& c : cases)
    {
        mode.SetFontSize(c.nMode);
        CFontSetting setting;
        pane.SetupFontSetting(setting);
        EXPECT_EQ(c.nLabel, setting.GetSize()) << "mode size " << c.nMode;
    }
    mode.SetFontSize(20);
    CFontSetting setting;
    pane.SetupFontSetting(setting);
    CFontEntry* pLabel = setting.GetFont(1);
    CFontEntry* pDigits = mode.GetFont(1);
    ASSERT_TRUE(pLabel != NULL && pDigits != NULL);
    EXPECT_LT(pLabel->GetHeight(), pDigits->GetHeight());
    mode.SetFontSize(nOld);
}
