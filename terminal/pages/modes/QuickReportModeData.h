#pragma once
// CQuickReportModeData: settings of the quick report window (not a pane mode): its pane ratio,
// kept in the registry store only.
#include "ModeData.h"

class CAppRegConfig;

class CQuickReportModeData : public CModeData
{
    DECLARE_DYNCREATE(CQuickReportModeData)

public:
    CQuickReportModeData();

    void CopyFrom(const CModeData& src) override;

    double GetPaneRatio() const { return m_dPaneRatio; }
    // The previous ratio.
    double SetPaneRatio(double dRatio);
    // "PaneRatio" of section "Setting" as "%f"; a missing value reads as 0. False for a null store.
    bool SavePaneRatio(CAppRegConfig* pStore);
    bool LoadPaneRatio(CAppRegConfig* pStore);

private:
    double m_dPaneRatio;
};
