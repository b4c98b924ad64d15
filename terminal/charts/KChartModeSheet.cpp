#include "KChartModeSheet.h"

namespace {
const int kPaneMode = 10;
}

CKChartModeSheet::CKChartModeSheet(CWnd* pParent, int nStartPage, const CKChartModeData* pCopy)
    : CModeSheetOf("A6E715F1-89A3-44e6-939F-A30771894DA9", pParent, kPaneMode), m_nStartPage(nStartPage)
{
    if (pCopy != NULL)
        m_data.CopyFrom(*pCopy);
    m_psh.nStartPage = (UINT)(nStartPage < 0 ? 0 : nStartPage);
}

INT_PTR CKChartModeSheet::DoModal()
{
    INT_PTR nResult = IDCANCEL;
    if (RunModalHook(*this, nResult))
        return nResult;
    if (GetPageCount() == 0)
        return IDCANCEL;
    return CModePropertySheet::DoModal();
}

const std::vector<UINT>& CKChartModeSheet::ChoosePanelPages(int nKind)
{
    m_panelPages.clear();
    if (nKind == 0)
    {
        if (m_data.GetShowPan(1))
            m_panelPages.push_back(318);
    }
    else
    {
        if (m_data.GetShowPan(2))
            m_panelPages.push_back(319);
        if (m_data.GetShowPan(3))
            m_panelPages.push_back(320);
    }
    return m_panelPages;
}
