#pragma once
// CKChartModeData: settings of the K-line chart pane (mode 10). So far it behaves as the base
// in every slot; its keys come with the chart pane.
#include "ModeData.h"

class CKChartModeData : public CModeData
{
    DECLARE_DYNCREATE(CKChartModeData)

public:
    CKChartModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyDefaults() override;
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    BOOL HasWatchList() override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown) override;
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    void ClearActiveSymbol() override;
};
