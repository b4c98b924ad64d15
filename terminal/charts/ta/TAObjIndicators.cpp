// CTAObj: the indicator factory, the chart's indicator objects, their calculation runs and the
// data subscriptions of the indicator entries.
#include "TAObj.h"

#include "ChartPanelSetting.h"
#include "IndicatorFamilies.h"
#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "ovStock.h"

#include <algorithm>

// The ID range picks the family that builds the object. NULL stands both for an ID outside these
// ranges, such as 41 or 214, and for a constructor that threw. The caller owns the result until it
// hands it to AddIndicator.
CIndicatorBase* CTAObj::CreateIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam)
{
    if (pszParam == NULL)
        pszParam = "";
    try
    {
        if ((nID >= 1 && nID <= 40) || (nID >= 201 && nID <= 213))
            return CreateDataFedIndicator(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
        if (nID >= 1001 && nID <= 1012)
            return CreateMomentumIndicator(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
        if (nID >= 1013 && nID <= 1019)
            return CreateDirectionalIndicator(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
        if (nID == 1020)
            return CreateThreeLineBreak(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
        if (nID >= 2001 && nID <= 2006)
            return CreateVolumeIndicator(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
        if (nID >= 3001 && nID <= 3010)
            return CreateOverlayIndicator(nID, nSymbolType, nP1, nP2, nP3, pszParam, this);
    }
    catch (...)
    {
        // A constructor that ran out of memory: no object.
    }
    return NULL;
}

// Builds the overlays first, then the sub-charts, and appends to the arrays without emptying them.
// The results of the single steps are not passed on, so TRUE does not promise that each object
// exists.
BOOL CTAObj::CreateIndicators(CStockKey* pKey, CKChartModeData* pSettings, int nFreq)
{
    if (pSettings != NULL)
    {
        const int nSetFreq = pSettings->GetFreq();
        CreateOverlays(pKey, pSettings->GetPanel(nSetFreq));
        for (int i = 0; i < 5; ++i)
            CreateSubChartIndicator(pKey, pSettings->GetIndicator(nSetFreq, i));
        return TRUE;
    }
    // Without settings a default set is built from local objects: averages 3 to 5 are switched
    // off, and one sub-chart with ID 2001 is added.
    CChartPanelSetting panel;
    for (int i = 3; i < 6; ++i)
        panel.SetShowMA(i, 0);
    CKChartModeData::SetDefaultMAPeriods(nFreq, &panel);
    CreateOverlays(pKey, &panel);
    CIndicatorSetting entry;
    // Needed because CreateSubChartIndicator builds nothing for an entry whose sub-chart flag is
    // 0.
    entry.SetSubChart(1);
    entry.SetID(1, 2001);
    CKChartModeData::SetDefaultIndicatorParams(nFreq, &entry);
    CreateSubChartIndicator(pKey, &entry);
    return TRUE;
}

// The averages are added before the other overlays, and LayoutOverlayLegends counts on that order
// when it sets them side by side on the first row. The first failure ends the build; overlays
// added up to then stay in m_overlays.
BOOL CTAObj::CreateOverlays(CStockKey* pKey, CChartPanelSetting* pPanel)
{
    if (pKey == NULL || pPanel == NULL)
        return FALSE;
    const int nType = pKey->GetSymbolType();
    auto add = [&](int nID, int p1, int p2, int p3) {
        CIndicatorBase* p = CreateIndicator(nID, nType, p1, p2, p3, "");
        return p != NULL && AddIndicator(p, TRUE);
    };
    for (int i = 0; i < 6; ++i)
    {
        // The slot number gives the ID, so slot 0 becomes 3001 and slot 5 becomes 3006. A hidden
        // average is no failure and leaves no gap in m_overlays.
        if (pPanel->GetShowMA(i) && !add(3001 + i, pPanel->GetMA(i), 0, 0))
            return FALSE;
    }
    if (pPanel->GetAlligator() && !add(3007, 0, 0, 0))
        return FALSE;
    if (pPanel->GetShowMAChannel() &&
        !add(3008, pPanel->GetMAChannel(0), pPanel->GetMAChannel(1), pPanel->GetMAChannel(2)))
        return FALSE;
    if (pPanel->GetShowBBand() && !add(3009, pPanel->GetBBand(0), pPanel->GetBBand(1), pPanel->GetBBand(2)))
        return FALSE;
    if (pPanel->GetShowSAR() && !add(3010, pPanel->GetSAR(0), pPanel->GetSAR(1), pPanel->GetSAR(2)))
        return FALSE;
    return TRUE;
}

BOOL CTAObj::CreateSubChartIndicator(CStockKey* pKey, CIndicatorSetting* pEntry)
{
    if (pKey == NULL || pEntry == NULL)
        return FALSE;
    // A switched-off entry counts as success and takes no place in m_subCharts. If only entries 0
    // and 2 are on, they land at positions 0 and 1, and later lookups go by position.
    if (pEntry->GetSubChart() == 0)
        return TRUE;
    const CString strParam = BuildParamString(pEntry);
    CIndicatorBase* p = CreateIndicator(pEntry->GetID(1), pKey->GetSymbolType(), pEntry->GetParam(0),
                                        pEntry->GetParam(1), pEntry->GetParam(2), strParam);
    return p != NULL && AddIndicator(p, FALSE);
}

// Takes ownership in either case: the array keeps the object, or it is deleted here. After FALSE
// the caller must not touch the pointer again.
BOOL CTAObj::AddIndicator(CIndicatorBase* pIndicator, BOOL bOverlay)
{
    if (pIndicator == NULL)
        return FALSE;
    try
    {
        (bOverlay ? m_overlays : m_subCharts).Add(pIndicator);
    }
    catch (...)
    {
        delete pIndicator;
        return FALSE;
    }
    return TRUE;
}

void CTAObj::ClearIndicatorValues()
{
    // Only the computed values go; the objects and their parameters stay ready for the next
    // calculation run.
    for (int i = 0; i < GetOverlayCount(); ++i)
    {
        if (CIndicatorBase* p = GetOverlay(i))
            p->ClearValues();
    }
    for (int i = 0; i < GetSubChartCount(); ++i)
    {
        if (CIndicatorBase* p = GetSubChart(i))
            p->ClearValues();
    }
}

// The longest period over overlays and sub-charts together, or 0 when there are no indicators.
int CTAObj::GetMaxParamPeriod() const
{
    int n = 0;
    for (int i = 0; i < GetOverlayCount(); ++i)
    {
        if (CIndicatorBase* p = GetOverlay(i))
            n = std::max(n, p->GetMaxPeriod());
    }
    for (int i = 0; i < GetSubChartCount(); ++i)
    {
        if (CIndicatorBase* p = GetSubChart(i))
            n = std::max(n, p->GetMaxPeriod());
    }
    return n;
}

CIndicatorBase* CTAObj::GetOverlay(int nIndex) const
{
    // An index out of range gives NULL just like an empty entry, so the loops need a single test
    // for both.
    return nIndex >= 0 && nIndex < GetOverlayCount() ? static_cast<CIndicatorBase*>(m_overlays[nIndex]) : NULL;
}

CIndicatorBase* CTAObj::GetSubChart(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSubChartCount() ? static_cast<CIndicatorBase*>(m_subCharts[nIndex]) : NULL;
}

// One calculation run for one indicator: set its range, convert the source into a temporary bar
// list, calculate, free the list. pInd must not be NULL. bUpdate selects Recalc over Calc, and
// nExtra reaches only Recalc.
BOOL CTAObj::RunIndicator(CStockKey* pKey, CIndicatorBase* pInd, const void* pSource, int nCapacity, int nEndIndex,
                          int nEnd, BOOL bUpdate, int nExtra)
{
    // Set before the conversion and the calculation, since both are handed the indicator and may
    // read its range.
    pInd->SetEndIndex(nEndIndex);
    pInd->SetValidCount(nEndIndex);
    const int nKind = GetSeriesKind(pInd->GetID());
    CTABarList list;
    if (!ConvertTAData(list, pInd, pSource, nCapacity, nKind))
        return FALSE;
    int nResult;
    try
    {
        nResult = bUpdate ? pInd->Recalc(pKey, &list, nCapacity, nEnd, nExtra, nKind)
                          : pInd->Calc(pKey, &list, nCapacity, nEnd, nKind);
    }
    catch (...)
    {
        // An exception becomes a plain failure here, so the bar list is still freed below.
        nResult = 0;
    }
    FreeBarList(list);
    return nResult != 0;
}

// Runs the overlays on the display bars. nStart serves only to reject an empty range; the
// indicators receive nEnd alone. The first failing overlay stops the run, so those behind it are
// not calculated.
BOOL CTAObj::RunOverlays(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra)
{
    if (nEnd < nStart || m_nTotalCount == 0)
        return FALSE;
    CTADataSeries* pPrice = GetPriceSeries();
    if (pPrice == NULL || pPrice->GetEndIndex() <= 0)
        return FALSE;
    for (int i = 0; i < GetOverlayCount(); ++i)
    {
        CIndicatorBase* p = GetOverlay(i);
        if (p == NULL)
            continue;
        // The smaller count wins: with a capacity of 500 and 320 display bars the run is given
        // 320, so it is not told of more bars than the display array holds.
        if (!RunIndicator(pKey, p, m_pDisplayBars, std::min(pPrice->GetCapacity(), m_nDisplayCount),
                          pPrice->GetEndIndex(), nEnd, bUpdate, nExtra))
            return FALSE;
    }
    return TRUE;
}

// Unlike the overlays, which share the price series, each sub-chart looks up a series by its own
// type and parameter text.
BOOL CTAObj::RunSubCharts(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra)
{
    if (nEnd < nStart || m_nTotalCount == 0)
        return FALSE;
    for (int i = 0; i < GetSubChartCount(); ++i)
    {
        CIndicatorBase* p = GetSubChart(i);
        if (p == NULL)
            continue;
        const int nID = p->GetID();
        CTADataSeries* pSeries = FindSeries(GetIndicatorType(nID), p->GetParamText(), NULL);
        // A series that is absent or still empty is skipped and not counted as a failure, so the
        // other sub-charts are calculated all the same.
        if (pSeries == NULL || pSeries->GetEndIndex() <= 0)
            continue;
        const void* pSource;
        int nCapacity = pSeries->GetCapacity();
        // IDs below 216 are fed from the series' own buffer; the higher ones, such as 1001 or
        // 2001, are worked out from the display bars and need the same cap on the count as the
        // overlays.
        if (nID < 216)
            pSource = pSeries->GetBuffer();
        else
        {
            pSource = m_pDisplayBars;
            nCapacity = std::min(nCapacity, m_nDisplayCount);
        }
        if (!RunIndicator(pKey, p, pSource, nCapacity, pSeries->GetEndIndex(), nEnd, bUpdate, nExtra))
            return FALSE;
    }
    return TRUE;
}

// Calc and Update differ only in the flag they pass: Calc leads to a full Calc of each indicator,
// Update to its Recalc with nExtra.
BOOL CTAObj::CalcOverlays(CStockKey* pKey, int nStart, int nEnd)
{
    return RunOverlays(pKey, nStart, nEnd, FALSE, 0);
}

BOOL CTAObj::UpdateOverlays(CStockKey* pKey, int nStart, int nEnd, int nExtra)
{
    return RunOverlays(pKey, nStart, nEnd, TRUE, nExtra);
}

BOOL CTAObj::CalcSubCharts(CStockKey* pKey, int nStart, int nEnd)
{
    return RunSubCharts(pKey, nStart, nEnd, FALSE, 0);
}

BOOL CTAObj::UpdateSubCharts(CStockKey* pKey, int nStart, int nEnd, int nExtra)
{
    return RunSubCharts(pKey, nStart, nEnd, TRUE, nExtra);
}

// Adding and removing share this walk so that both build the same type, frequency and parameter
// text for an entry. The settings must therefore be unchanged between the two calls, or the
// removal names other subscriptions than those added.
BOOL CTAObj::WalkSubscriptions(CStockKey* pKey, CKChartModeData* pSettings, BOOL bAdd)
{
    if (pKey == NULL || pSettings == NULL)
        return FALSE;
    const int nFreq = pSettings->GetFreq();
    for (int i = 0; i < 6; ++i)
    {
        CIndicatorSetting* pEntry = pSettings->GetIndicator(nFreq, i);
        // A missing entry ends the walk; what was added or removed for the entries before it stays
        // that way.
        if (pEntry == NULL)
            return FALSE;
        const int nID = pEntry->GetID(1);
        // Only IDs 1 to 214 go on to a subscription. Indicators such as 1001 or 2001 are
        // calculated from the display bars and ask for no data of their own.
        if (nID <= 0 || nID >= 215)
            continue;
        const int nType = GetIndicatorType(nID);
        const CString strParam = BuildParamString(pEntry);
        const int nDataFreq = GetDataFreq(pKey, pSettings);
        if (bAdd)
            pKey->AddTADataType(nType, nDataFreq, strParam);
        else
            pKey->RemoveTADataType(nType, nDataFreq, strParam);
    }
    return TRUE;
}

BOOL CTAObj::AddIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings)
{
    return WalkSubscriptions(pKey, pSettings, TRUE);
}

BOOL CTAObj::RemoveIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings)
{
    return WalkSubscriptions(pKey, pSettings, FALSE);
}
