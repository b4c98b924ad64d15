/*
 * Holds one ratio for the quick report window and moves it to and from the registry store as text.
 * Copying from another settings object brings the fonts along in any case, but the ratio only from
 * the same class.
 */
#include "QuickReportModeData.h"

#include "AppRegConfig.h"

#include <stdlib.h>

IMPLEMENT_DYNCREATE(CQuickReportModeData, CModeData)

CQuickReportModeData::CQuickReportModeData() : m_dPaneRatio(0)
{
    CModeData::Validate();
}

void CQuickReportModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
    const CQuickReportModeData* p = dynamic_cast<const CQuickReportModeData*>(&src);
    if (p != NULL)
        m_dPaneRatio = p->m_dPaneRatio;
}

double CQuickReportModeData::SetPaneRatio(double dRatio)
{
    const double dOld = m_dPaneRatio;
    m_dPaneRatio = dRatio;
    return dOld;
}

bool CQuickReportModeData::SavePaneRatio(CAppRegConfig* pStore)
{
    if (pStore == NULL)
        return false;
    CString str;
    // "%f" keeps six decimals, so 0.12345678 is stored as 0.123457.
    str.Format("%f", m_dPaneRatio);
    pStore->SaveString("Setting", "PaneRatio", str);
    return true;
}

bool CQuickReportModeData::LoadPaneRatio(CAppRegConfig* pStore)
{
    if (pStore == NULL)
        return false;
    // atof gives 0 for text that does not start with a number, and the result is not range
    // checked.
    m_dPaneRatio = atof(pStore->LoadString("Setting", "PaneRatio", ""));
    return true;
}
