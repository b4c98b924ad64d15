// CKChartModeSheet: the K-line pane's settings sheet over a working copy of its CKChartModeData:
// the pages general (317), main chart (318), main-chart indicators (319) and sub-charts (320), as
// many as the opener asks for; Alt+G, M, I and B switch to those in the sheet.
#pragma once

#include "KChartGeneralPage.h"
#include "KChartMainChartPage.h"
#include "KChartMainIndicatorPage.h"
#include "KChartModeData.h"
#include "KChartSubChartPage.h"
#include "ModePropertySheet.h"

#include <vector>

// The kinds of sheet the pane and its chart open: every page (6115), the indicator pages (8555),
// the main-chart indicators page (the chart's indicator command).
#define KCHART_SHEET_ALL_PAGES 1
#define KCHART_SHEET_INDICATOR_PAGES 2
#define KCHART_SHEET_MAIN_INDICATORS 3
#define KCHART_SHEET_PAGE_COUNT 4

class CKChartModeSheet : public CModeSheetOf<CKChartModeSheet, CKChartModeData>
{
public:
    // No page yet: the caller loads the working copy and calls SelectPages.
    explicit CKChartModeSheet(CWnd* pParent);
    // The pages of the kind; pCopy: the settings the working copy starts from (null: defaults).
    CKChartModeSheet(CWnd* pParent, int nKind, const CKChartModeData* pCopy = NULL);
    int GetKind() const { return m_nKind; }
    // The pane frame's tools: start 0 (7105) the main chart's page when ShowPan(1) is set, 1
    // (7106) the indicators' page when ShowPan(2) is and the sub-charts' page when ShowPan(3) is;
    // any other start every page whose flag is set.
    void SelectPages(int nStart);
    const std::vector<UINT>& ChoosePanelPages(int nKind)
    {
        SelectPages(nKind);
        return m_panelPages;
    }
    // The dialog ids of the pages in the sheet, in order.
    const std::vector<UINT>& GetPanelPages() const { return m_panelPages; }
    int IsPageShown(int n) const { return n >= 0 && n < KCHART_SHEET_PAGE_COUNT ? m_nPageShown[n] : 0; }
    CKChartGeneralPage& GetGeneralPage() { return m_general; }
    CKChartMainChartPage& GetMainChartPage() { return m_mainChart; }
    CKChartMainIndicatorPage& GetMainIndicatorPage() { return m_mainIndicators; }
    CKChartSubChartPage& GetSubChartPage() { return m_subCharts; }
    // IDCANCEL while the sheet has no page to show.
    INT_PTR DoModal() override;
    // The stored defaults take the working copy with the current frequency's value axes at 0 and
    // the zoom step reset.
    void OnDefaultsStoring(CModeData& defaults) override;
    // The working copy that has taken the stored defaults gets the K-line settings' repairs.
    void OnDefaultsTaken(CModeData& copy) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AddShownPages();

    int m_nKind;
    CKChartGeneralPage m_general;
    CKChartMainChartPage m_mainChart;
    CKChartMainIndicatorPage m_mainIndicators;
    CKChartSubChartPage m_subCharts;
    int m_nPageShown[KCHART_SHEET_PAGE_COUNT];
    std::vector<UINT> m_panelPages;
};
