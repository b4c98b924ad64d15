#include "KChartModeData.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CModeData)

CKChartModeData::CKChartModeData()
{
}

void CKChartModeData::Validate()
{
    CModeData::Validate();
}

void CKChartModeData::CopyFrom(const CModeData& src)
{
    CopyFontSettings(src);
}

void CKChartModeData::ApplyDefaults()
{
    CModeData::ApplyDefaults();
}

void CKChartModeData::ApplyParam(const CString& strParam)
{
    CModeData::ApplyParam(strParam);
}

BOOL CKChartModeData::Save(IPropNode* pNode, int nVersion)
{
    return CModeData::Save(pNode, nVersion);
}

BOOL CKChartModeData::Load(IPropNode* pNode, int nVersion)
{
    return CModeData::Load(pNode, nVersion);
}

CSymbolListRef* CKChartModeData::GetWatchList()
{
    return CModeData::GetWatchList();
}

BOOL CKChartModeData::HasWatchList()
{
    return CModeData::HasWatchList();
}

BOOL CKChartModeData::GetActiveSymbol(CString& strSymbol)
{
    return CModeData::GetActiveSymbol(strSymbol);
}

BOOL CKChartModeData::SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown)
{
    return CModeData::SetActiveSymbol(strSymbol, bAcceptUnknown, bKeepIfKnown);
}

BOOL CKChartModeData::CanTakeSymbol(const CString& strSymbol)
{
    return CModeData::CanTakeSymbol(strSymbol);
}

void CKChartModeData::ClearActiveSymbol()
{
    CModeData::ClearActiveSymbol();
}
