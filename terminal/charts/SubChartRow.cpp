/*
 * Holds the edited sub-chart state of one frequency and converts between indicator IDs and their
 * group and index. Reset marks positions as unset with -1, whereas LocateSubChartIndicator answers
 * group 0, index 0 for an ID it cannot place.
 */
#include "SubChartRow.h"

#include "IndicatorEditorDlg.h"

void CSubChartRow::Reset()
{
    for (int& n : nShown)
        n = 0;
    for (int e = 0; e < SUBCHART_ENTRY_COUNT; ++e)
    {
        nGroup[e] = nIndex[e] = nLabelShowType[e] = -1;
        strText[e].Empty();
    }
    for (int& n : nParam)
        n = -1;
}

void LocateSubChartIndicator(int nID, int& nGroup, int& nIndex)
{
    nGroup = 0;
    nIndex = 0;
    // ID 1005 becomes group 0, index 4, and 2003 becomes group 1, index 2, without a search.
    if (nID >= 1001 && nID <= 1029)
    {
        nIndex = nID - 1001;
        return;
    }
    if (nID >= 2001 && nID <= 2016)
    {
        nGroup = 1;
        nIndex = nID - 2001;
        return;
    }
    if (!((nID >= 1 && nID <= 40) || (nID >= 101 && nID <= 107) || (nID >= 201 && nID <= 214)))
        return;
    for (int g = 2; g < INDICATOR_GROUP_COUNT; ++g)
    {
        const int i = FindIndicatorInGroup(g, nID);
        if (i >= 0)
        {
            nGroup = g;
            nIndex = i;
            return;
        }
    }
}

int GetSubChartIndicatorID(int nGroup, int nIndex)
{
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    if (pGroup == nullptr)
        return 1001;
    // 0 tells callers that the position holds no indicator.
    return nIndex >= 0 && nIndex < pGroup->nSize ? pGroup->pIDs[nIndex] : 0;
}

int GetSubChartGroupBase(int nGroup)
{
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    return pGroup != nullptr ? pGroup->nCode : 1000;
}
