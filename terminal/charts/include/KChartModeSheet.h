// CKChartModeSheet: the K-line pane's settings sheet over a working copy of its CKChartModeData,
// opening on a given page (3: the sub-charts). Its pages come with the settings pages.
#pragma once

#include "KChartModeData.h"
#include "ModePropertySheet.h"

#include <vector>

#define KCHART_SHEET_SUBCHART_PAGE 3

class CKChartModeSheet : public CModeSheetOf<CKChartModeSheet, CKChartModeData>
{
public:
    // pCopy: the settings the working copy starts from (null: defaults).
    explicit CKChartModeSheet(CWnd* pParent, int nStartPage = 0, const CKChartModeData* pCopy = NULL);
    int GetStartPage() const { return m_nStartPage; }
    // The pane frame's tools: the pages of the working copy's panels, for nKind 0 (7105) the
    // main chart's page 318 when ShowPan(1) is set, for 1 (7106) the indicators' page 319 when
    // ShowPan(2) is and the sub-charts' page 320 when ShowPan(3) is; their dialog ids in order.
    const std::vector<UINT>& ChoosePanelPages(int nKind);
    const std::vector<UINT>& GetPanelPages() const { return m_panelPages; }
    // IDCANCEL while the sheet has no page to show.
    INT_PTR DoModal() override;

private:
    int m_nStartPage;
    std::vector<UINT> m_panelPages;
};
