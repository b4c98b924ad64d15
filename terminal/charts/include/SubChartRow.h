// CSubChartRow: one frequency's sub-chart choices as the K-line settings page and the pane-setup
// wizard edit them (36 numbers and 5 texts), and where an indicator id stands in the indicator
// catalogue of those pages.
#pragma once

#include <afxwin.h>

#define SUBCHART_ENTRY_COUNT 5

class CSubChartRow
{
public:
    CSubChartRow() { Reset(); }
    // Shown flags 0; groups, indexes, label show types and parameters -1; texts empty.
    void Reset();

    int nShown[SUBCHART_ENTRY_COUNT + 1]; // entry 5: the news
    int nGroup[SUBCHART_ENTRY_COUNT];
    int nIndex[SUBCHART_ENTRY_COUNT];
    int nLabelShowType[SUBCHART_ENTRY_COUNT];
    int nParam[SUBCHART_ENTRY_COUNT * 3];
    CString strText[SUBCHART_ENTRY_COUNT];
};

// The catalogue position of an indicator id: 1001-1029 group 0, 2001-2016 group 1, the offered
// ids of groups 2, 3 and 4 in that order; anything else group 0 index 0.
void LocateSubChartIndicator(int nID, int& nGroup, int& nIndex);
// The id at a catalogue position: 1001 for a group outside 0-4, 0 for an index outside the
// group's list.
int GetSubChartIndicatorID(int nGroup, int nIndex);
// The group base written as an entry's first id: 1000, 2000, 0, 100, 200 (1000 outside).
int GetSubChartGroupBase(int nGroup);
