// The kit list's column sort and the header's sort mark.
#include "XTListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A number text's value, its thousands separators skipped ("1,250.5" is 1250.5).
double NumberOf(const CString& strText)
{
    // Remove edits in place, so it works on a copy. Text that does not start with a number counts
    // as 0.
    CString str = strText;
    str.Remove(',');
    return atof(str);
}

} // namespace

// Sorts the rows by the text of column m_nCol: type 2 compares as text without case, any other
// type as numbers. The list control's sort hands its callback just the item data, so that data is
// borrowed for the ranks and put back afterwards.
BOOL CXTSortClass::Sort(BOOL bAscending, int nSortType)
{
    CListCtrl* pList = m_pList;
    const int nCol = m_nCol;
    CHeaderCtrl* pHeader = pList != NULL && pList->GetSafeHwnd() != NULL ? pList->GetHeaderCtrl() : NULL;
    if (pHeader == NULL || nCol < 0 || nCol >= pHeader->GetItemCount())
        return FALSE;
    struct Entry
    {
        CString strText;
        LPARAM lParam;
    };
    const int nCount = pList->GetItemCount();
    std::vector<Entry> entries((size_t)nCount);
    for (int i = 0; i < nCount; ++i)
    {
        entries[(size_t)i].strText = pList->GetItemText(i, nCol);
        entries[(size_t)i].lParam = (LPARAM)pList->GetItemData(i);
    }
    std::vector<int> order((size_t)nCount);
    for (int i = 0; i < nCount; ++i)
        order[(size_t)i] = i;
    auto compare = [&](int a, int b) {
        const CString& s1 = entries[(size_t)a].strText;
        const CString& s2 = entries[(size_t)b].strText;
        int n;
        if (nSortType == 2)
            n = s1.CompareNoCase(s2);
        else
        {
            const double d1 = NumberOf(s1), d2 = NumberOf(s2);
            n = d1 < d2 ? -1 : d1 > d2 ? 1 : 0;
        }
        // Both directions use a strict comparison, so equal rows keep their present order when
        // descending as well.
        return bAscending ? n < 0 : n > 0;
    };
    // order[i] becomes the old row that belongs at place i. The numbers 10, 2, 7 ascending give
    // order = 1, 2, 0, so old row 1 gets rank 0, row 2 rank 1 and row 0 rank 2.
    std::stable_sort(order.begin(), order.end(), compare);
    // The rank of each row's data, then the control's own sort by that rank.
    for (int i = 0; i < nCount; ++i)
        pList->SetItemData(order[(size_t)i], (DWORD_PTR)i);
    struct Ctx
    {
        // The values are ranks below the row count, so their difference fits an int.
        static int CALLBACK Compare(LPARAM l1, LPARAM l2, LPARAM) { return (int)(l1 - l2); }
    };
    pList->SendMessage(LVM_SORTITEMS, 0, (LPARAM)&Ctx::Compare);
    // Row i now shows what was row order[i], so it gets that row's saved data back.
    for (int i = 0; i < nCount; ++i)
        pList->SetItemData(i, (DWORD_PTR)entries[(size_t)order[(size_t)i]].lParam);
    return TRUE;
}

// Returns the column that was marked before. The new state is kept even when there is no window to
// show it.
int CXTListCtrl::SetSortImage(int nCol, BOOL bAsc)
{
    const int nOld = m_nSortedCol;
    m_nSortedCol = nCol;
    m_bSortAsc = bAsc;
    CHeaderCtrl* pHeader = GetSafeHwnd() != NULL ? GetHeaderCtrl() : NULL;
    for (int i = 0; pHeader != NULL && i < pHeader->GetItemCount(); ++i)
    {
        HDITEM item = {};
        item.mask = HDI_FORMAT;
        pHeader->GetItem(i, &item);
        // Both marks are cleared on every column, so at most one keeps a mark; a column of -1
        // removes them all. Changing the format that was read keeps its other bits, such as the
        // alignment.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == nCol)
            item.fmt |= bAsc ? HDF_SORTUP : HDF_SORTDOWN;
        pHeader->SetItem(i, &item);
    }
    return nOld;
}
