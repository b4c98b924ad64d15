// CKChartModeSheet: the K-line pane's settings sheet over a working copy of its CKChartModeData,
// opening on a given page (3: the sub-charts). Its pages come with the settings pages.
#pragma once

#include "KChartModeData.h"
#include "ModePropertySheet.h"

#define KCHART_SHEET_SUBCHART_PAGE 3

class CKChartModeSheet : public CModeSheetOf<CKChartModeSheet, CKChartModeData>
{
public:
    // pCopy: the settings the working copy starts from (null: defaults).
    explicit CKChartModeSheet(CWnd* pParent, int nStartPage = 0, const CKChartModeData* pCopy = NULL);
    int GetStartPage() const { return m_nStartPage; }

private:
    int m_nStartPage;
};
