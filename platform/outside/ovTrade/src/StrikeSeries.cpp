// The series of one product over its months: month lists, nearest strikes, strike ranges.
#include "FutOptSymbol.h"
#include "StockMgr2.h"

#include <math.h>

namespace {
// Strikes are parsed from text into doubles, so they are compared with a tolerance rather than
// exactly.
BOOL SameStrike(double a, double b)
{
    return fabs(a - b) < 1e-6;
}
BOOL InMonth(const CSymbolInfoFutOpt* p, int nYear, int nMonth)
{
    // Year 0 together with month 0 matches every month; a single zero does not.
    return (nYear == 0 && nMonth == 0) || (p->m_nYear == nYear && p->m_nMonth == nMonth);
}
} // namespace

// Compares the strike as text, so "100" does not find "100.0". The two negations reduce both flags
// to 0 or 1, so any nonzero BOOL counts as a call.
CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(LPCSTR pszStrike, BOOL bCall, int nYear, int nMonth) const
{
    if (pszStrike == NULL)
        return NULL;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CSymbolInfoFutOpt* p = GetAt(i);
        if (p != NULL && p->IsOption() && !p->IsCall() == !bCall && p->m_strStrike == pszStrike &&
            InMonth(p, nYear, nMonth))
            return p;
    }
    return NULL;
}

// Compares the strike as a number, so 100 finds "100" as well as "100.00". The first match in list
// order is returned.
CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double dStrike, BOOL bCall, int nYear, int nMonth) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CSymbolInfoFutOpt* p = GetAt(i);
        if (p != NULL && p->IsOption() && !p->IsCall() == !bCall &&
            SameStrike(CStockMgr2::Str2Dbl(p->m_strStrike), dStrike) && InMonth(p, nYear, nMonth))
            return p;
    }
    return NULL;
}

// Of the months with this target the one with the lowest m_nMonth is returned; on a tie the
// earlier entry stays.
CStrikeMonth* CFutOptSymbolArray::LookupFromTargetID(LPCSTR pszTarget) const
{
    if (pszTarget == NULL || *pszTarget == 0)
        return NULL;
    CStrikeMonth* pBest = NULL;
    for (INT_PTR i = 0; i < m_months.GetSize(); ++i)
    {
        CStrikeMonth* p = m_months[i];
        if (p->m_strTargetID.CompareNoCase(pszTarget) == 0 && (pBest == NULL || p->m_nMonth < pBest->m_nMonth))
            pBest = p;
    }
    return pBest;
}

// Collects the lists of all months with this month's target, in ascending m_nMonth. The pointers
// lead into the month objects and are not copies. A month without an owner yields only its own
// list.
int CStrikeMonth::GetMonthLists(CTypedPtrArray<CPtrArray, COptSymbolList*>& lists) const
{
    lists.RemoveAll();
    CTypedPtrArray<CPtrArray, CStrikeMonth*> months;
    if (m_pOwner == NULL)
        months.Add(const_cast<CStrikeMonth*>(this));
    else
    {
        for (int i = 0; i < m_pOwner->GetMonthCount(); ++i)
        {
            CStrikeMonth* p = m_pOwner->GetMonth(i);
            if (p->m_strTargetID.CompareNoCase(m_strTargetID) != 0)
                continue;
            INT_PTR n = months.GetSize();
            // Walks back past later months to find the place: 6, 3, 9 become 3, 6, 9. Equal months
            // keep the owner's order.
            while (n > 0 && months[n - 1]->m_nMonth > p->m_nMonth)
                --n;
            months.InsertAt(n, p);
        }
    }
    for (INT_PTR i = 0; i < months.GetSize(); ++i)
        lists.Add(&months[i]->m_list);
    return (int)lists.GetSize();
}

COptSymbolList* CStrikeMonth::GetStrikeListOnMonth(int nYear, int nMonth) const
{
    CTypedPtrArray<CPtrArray, COptSymbolList*> lists;
    GetMonthLists(lists);
    for (INT_PTR i = 0; i < lists.GetSize(); ++i)
    {
        COptSymbolList* pList = lists[i];
        for (INT_PTR j = 0; j < pList->GetSize(); ++j)
        {
            // One matching entry is enough to return the whole list, so callers must still check
            // the month of each entry.
            if (pList->GetAt(j)->m_nYear == nYear && pList->GetAt(j)->m_nMonth == nMonth)
                return pList;
        }
    }
    return NULL;
}

// The first pass finds the strike closest to dPrice over all months, the second gathers every
// option with that strike. The result is a member that the next call refills, so use it before
// calling again. Without any option the result is NULL.
COptSymbolList* CStrikeMonth::GetNearestStrikeList(double dPrice)
{
    m_nearest.RemoveAll();
    CTypedPtrArray<CPtrArray, COptSymbolList*> lists;
    GetMonthLists(lists);
    BOOL bFound = FALSE;
    double dBest = 0;
    for (INT_PTR i = 0; i < lists.GetSize(); ++i)
    {
        for (INT_PTR j = 0; j < lists[i]->GetSize(); ++j)
        {
            const CSymbolInfoFutOpt* p = lists[i]->GetAt(j);
            if (!p->IsOption())
                continue;
            const double k = CStockMgr2::Str2Dbl(p->m_strStrike);
            const double dGap = fabs(k - dPrice), dBestGap = fabs(dBest - dPrice);
            // On a tie the lower strike wins: at 102.5 between 100 and 105 it is 100. The first
            // option is taken unconditionally, so the initial 0 in dBest never competes.
            if (!bFound || dGap < dBestGap - 1e-9 || (SameStrike(dGap, dBestGap) && k < dBest))
                dBest = k;
            bFound = TRUE;
        }
    }
    if (!bFound)
        return NULL;
    for (INT_PTR i = 0; i < lists.GetSize(); ++i)
    {
        // Calls come before puts within each month, and the months keep the order of
        // GetMonthLists.
        for (int nCall = 1; nCall >= 0; --nCall)
        {
            for (INT_PTR j = 0; j < lists[i]->GetSize(); ++j)
            {
                CSymbolInfoFutOpt* p = lists[i]->GetAt(j);
                if (p->IsOption() && !p->IsCall() == !nCall && SameStrike(CStockMgr2::Str2Dbl(p->m_strStrike), dBest))
                    m_nearest.Add(p);
            }
        }
    }
    return &m_nearest;
}

// Gives the lowest and highest option strike of the month: 95, 100 and 110 yield 95 and 110. When
// it returns FALSE, dLow and dHigh are unchanged.
BOOL CStrikeMonth::GetStrikeDimension(int nYear, int nMonth, double& dLow, double& dHigh) const
{
    const COptSymbolList* pList = GetStrikeListOnMonth(nYear, nMonth);
    BOOL bAny = FALSE;
    for (INT_PTR j = 0; pList != NULL && j < pList->GetSize(); ++j)
    {
        const CSymbolInfoFutOpt* p = pList->GetAt(j);
        if (!p->IsOption() || p->m_nYear != nYear || p->m_nMonth != nMonth)
            continue;
        const double k = CStockMgr2::Str2Dbl(p->m_strStrike);
        // bAny makes the first strike set both bounds, so the caller's initial values are never
        // compared.
        if (!bAny || k < dLow)
            dLow = k;
        if (!bAny || k > dHigh)
            dHigh = k;
        bAny = TRUE;
    }
    return bAny;
}
