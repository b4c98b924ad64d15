#include "KChartModeSheet.h"

namespace {
const int kPaneMode = 10;
}

CKChartModeSheet::CKChartModeSheet(CWnd* pParent, int nStartPage, const CKChartModeData* pCopy)
    : CModeSheetOf("2B35DB10-33C5-4FEA-8981-344C51EE762E", pParent, kPaneMode), m_nStartPage(nStartPage)
{
    if (pCopy != NULL)
        m_data.CopyFrom(*pCopy);
    m_psh.nStartPage = (UINT)(nStartPage < 0 ? 0 : nStartPage);
}
