// What the bid/ask settings pages share with the wizard's pages: the ten statistics (charts 0-9,
// names "委買委賣均張" to "累計買賣差").
#pragma once

#include <afxwin.h>

#define BIDASK_STATISTIC_COUNT 10

CString GetBidAskStatisticName(UINT nID);
// The statistics' names in order (entry i is statistic i).
void FillBidAskStatisticList(CComboBox& list);
// Empties the available list and adds the statistics the chosen list does not hold (item data =
// statistic id).
void FillBidAskAvailableStatistics(CListBox& available, const CListBox& chosen);
