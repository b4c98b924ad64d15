/*
 * Supplies the rows of a pick list for chart frequencies and for chart types. Load takes the
 * current value from the mode data, SetSel changes it in the source alone, and Apply writes it
 * back, so a choice reaches the mode data only through Apply. Out-of-range values are ignored and
 * the previous one stays.
 */
#include "PickListSource.h"

#include "KChartModeData.h"
#include "Utility.h"

CString CPickListSource::FormatItem(int i, int n, const CString& strName)
{
    // Row 0 gives 1 padded to three characters, then two spaces and the name.
    if (i < 0 || i + 1 > n)
        return strName;
    CString strText;
    strText.Format("%-3d%s%s", i + 1, "  ", (LPCTSTR)strName);
    return strText;
}

void CFreqListSource::SetSel(int nIndex)
{
    // Rows count from 0 and frequencies from 1, so row 2 stores frequency 3.
    if (nIndex >= 0 && nIndex < KCHART_FREQ_COUNT)
        m_nFreq = nIndex + 1;
}

void CFreqListSource::Load(CKChartModeData* pMode)
{
    if (pMode != NULL && pMode->GetFreq() >= 1 && pMode->GetFreq() <= KCHART_FREQ_COUNT)
        m_nFreq = pMode->GetFreq();
}

void CFreqListSource::Apply(CKChartModeData* pMode)
{
    if (pMode != NULL)
        pMode->SetFreq(m_nFreq);
}

void CFreqListSource::Fill()
{
    m_items.RemoveAll();
    for (int i = 0; i < KCHART_FREQ_COUNT; ++i)
        m_items.Add(FormatItem(i, KCHART_FREQ_COUNT, LoadResText(IDS_KCHART_FREQ_FIRST + i)));
    m_strTitle = LoadResText(IDS_PICKLIST_FREQ_TITLE);
}

void CChartTypeListSource::SetSel(int nIndex)
{
    if (nIndex >= 0 && nIndex < KCHART_CHART_TYPE_COUNT)
        m_nType = nIndex;
}

void CChartTypeListSource::Load(CKChartModeData* pMode)
{
    if (pMode == NULL)
        return;
    const int nType = pMode->GetChartType(pMode->GetFreq());
    if (nType >= 0 && nType < KCHART_CHART_TYPE_COUNT)
        m_nType = nType;
}

void CChartTypeListSource::Apply(CKChartModeData* pMode)
{
    if (pMode != NULL)
        pMode->SetChartTypeAll(m_nType);
}

void CChartTypeListSource::Fill()
{
    m_items.RemoveAll();
    for (int i = 0; i < KCHART_CHART_TYPE_COUNT; ++i)
        m_items.Add(FormatItem(i, KCHART_CHART_TYPE_COUNT, LoadResText(IDS_PICKLIST_TYPE_FIRST + i)));
    m_strTitle = LoadResText(IDS_PICKLIST_TYPE_TITLE);
}
