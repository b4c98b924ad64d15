/*
 * Names the bid/ask statistics from string resources and fills the settings pages' combo box and
 * available list with them.
 */
#include "BidAskPageLists.h"

#include "ChosenListPair.h"
#include "Utility.h"

namespace
{
// Statistic n is string 44030 + n, so 4 gives 44034.
const UINT kStatisticNames = 44030;
}

CString GetBidAskStatisticName(UINT nID)
{
    return LoadResText(kStatisticNames + nID);
}

void FillBidAskStatisticList(CComboBox& list)
{
    list.ResetContent();
    for (UINT i = 0; i < BIDASK_STATISTIC_COUNT; ++i)
        list.AddString(GetBidAskStatisticName(i));
}

void FillBidAskAvailableStatistics(CListBox& available, const CListBox& chosen)
{
    const UINT ids[BIDASK_STATISTIC_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    FillUnchosenItems(available, chosen, ids, BIDASK_STATISTIC_COUNT, GetBidAskStatisticName);
}
