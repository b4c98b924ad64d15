// The K-line chart settings sheet over a window, on the page the command line names ("317" to
// "320"; default 317), with settings that fill every page: the day frequency with MACD and a
// comparison symbol among its sub-charts (for screenshots).
#include <afxwin.h>

#include <stdio.h>
#include <stdlib.h>

#include "FontMgr.h"
#include "KChartModeSheet.h"
#include "KnownSymbolInput.h"
#include "ShowcaseApp.h"

namespace {

// Set as the symbol input resolver in Prepare and taken out again in Finish, so the pointer is not
// left behind once the run ends.
CKnownSymbolInput g_symbols;

class CShowcaseWnd : public CWnd
{
public:
    BOOL CreateShowcase()
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_APPWORKSPACE + 1)),
                        "K-line settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700), NULL, 0);
    }
    // Takes a page number from 317 to 320 and turns it into a tab index by subtracting 317, so 319
    // opens the tab with index 2. The caller must have brought the number into that range.
    void OpenSheet(int nPage)
    {
        CKChartModeData data;
        data.SetFreq(KCHART_FREQ_DAY);
        data.SetActiveSymbol("2330.TW", TRUE, FALSE);
        data.SetCompareSymbolAll("TSE.TW");
        data.SetShowGrid(1);
        data.SetLineWidth(2);
        data.SetOXParamAll(0, 0);
        data.SetOXParamAll(1, 500);
        data.SetOXParamAll(2, 3);
        CChartPanelSetting* pDay = data.GetPanel(KCHART_FREQ_DAY);
        for (int i = 0; i < 3; ++i)
            pDay->SetShowMA(i, 1);
        pDay->SetShowBBand(1);
        const int ids[] = {1004, 37, 1001, 2001, 1002};
        for (int e = 0; e < 5; ++e)
        {
            CIndicatorSetting* p = data.GetIndicator(KCHART_FREQ_DAY, e);
            // Slot 0 takes the indicator's group and slot 1 the indicator itself, so the two have
            // to be set as a pair. The first three entries become sub-charts, the other two are
            // filled in but stay off.
            p->SetID(0, IndicatorGroupOf(ids[e]));
            p->SetID(1, ids[e]);
            p->SetSubChart(e < 3);
        }
        data.GetIndicator(KCHART_FREQ_DAY, 1)->SetTextParam("2317.TW");
        m_pSheet = new CKChartModeSheet(this, KCHART_SHEET_ALL_PAGES, &data);
        if (!m_pSheet->Create(this, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE))
        {
            fprintf(stderr, "the sheet did not open\n");
            return;
        }
        m_pSheet->SetActivePage(nPage - 317);
        m_pSheet->SetWindowPos(&wndTop, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    // Does nothing, so the object outlives its window; the destructor still needs m_pSheet.
    void PostNcDestroy() override {}
    ~CShowcaseWnd() override
    {
        // The sheet's window has to go before its object is deleted. If OpenSheet never ran, the
        // pointer is NULL and both steps do nothing.
        if (m_pSheet != NULL && m_pSheet->GetSafeHwnd() != NULL)
            m_pSheet->DestroyWindow();
        delete m_pSheet;
    }

private:
    CKChartModeSheet* m_pSheet = NULL;
};

class CKChartSheetApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CKChartSheetApp() : CShowcaseAppOf("ovkkchartsheet_showcase", START_PAGES) {}

protected:
    BOOL Prepare() override
    {
        InitIndicatorDefaults();
        GetFontMgr().Init();
        SetSymbolInputResolver(&g_symbols);
        return TRUE;
    }
    void Shown() override
    {
        int nPage = __argc > 1 ? atoi(__argv[1]) : 317;
        // Text that is no number gives 0 from atoi and so ends on page 317, as does a number such
        // as 321.
        if (nPage < 317 || nPage > 320)
            nPage = 317;
        Settle();
        m_pWindow->OpenSheet(nPage);
        Settle();
    }
    void Finish() override { SetSymbolInputResolver(NULL); }
};

CKChartSheetApp theApp;

} // namespace
