// CStockAttr / CStockKey: change texts of a trade and the market table.
#include "QuoteFields.h"
#include "StockLibrary.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {
// The single table behind both functions below: ovStockSetExchEntries fills it and
// CStockKey::GetExchInfo reads it. As a static local it is built on the first call, so code that
// runs during static initialization can already use it.
std::vector<OVExchEntry>& ExchTable()
{
    static std::vector<OVExchEntry> s_table;
    return s_table;
}
} // namespace

int CStockAttr::GetPriceChangeString(INT32 nChange, CString& strText) const
{
    strText.Empty();
    if (nChange == OVSTOCK_NOVALUE)
        return 0;
    strText = ScaledText(nChange, m_nDecimalPt);
    if (nChange > 0)
        strText = "+" + strText;
    return strText.GetLength();
}

int CStockAttr::GetPriceChangeRatioString(INT32 nPrice, INT32 nReference, CString& strText, int nDecimals) const
{
    strText.Empty();
    if (nPrice == OVSTOCK_NOVALUE || nPrice <= 0 || nReference == OVSTOCK_NOVALUE || nReference <= 0)
        return 0;
    if (nDecimals < 0)
        nDecimals = 0;
    if (nDecimals > 6)
        nDecimals = 6;
    // The sign follows the unrounded ratio: 100001 against 100000 with two decimals gives "+0.00",
    // while equal prices give "0.00". The prices become doubles before the subtraction, so it
    // cannot overflow.
    const double dRatio = ((double)nPrice - (double)nReference) * 100.0 / (double)nReference;
    strText.Format("%s%.*f", dRatio > 0 ? "+" : "", nDecimals, dRatio);
    return strText.GetLength();
}

INT32 CStockAttr::CalcPriceDiff(INT32 nPrice, INT32 nReference) const
{
    if (nPrice == OVSTOCK_NOVALUE || nReference == OVSTOCK_NOVALUE)
        return OVSTOCK_NOVALUE;
    const long long nDiff = (long long)nPrice - nReference;
    // The difference is taken in 64 bits and then held to the INT32 range, with INT_MIN itself
    // left out of the results.
    return (INT32)std::max<long long>((long long)INT_MIN + 1, std::min<long long>(INT_MAX, nDiff));
}

INT32 CStockAttr::CalcPriceRatio(INT32 nDiff, INT32 nReference) const
{
    if (nDiff == OVSTOCK_NOVALUE || nReference == OVSTOCK_NOVALUE || nReference <= 0)
        return OVSTOCK_NOVALUE;
    const long long nNum = (long long)nDiff * 10000;
    const long long nHalf = nReference / 2;
    // The result is in hundredths of a percent. Division truncates toward zero, so half the
    // reference is added with the sign of the numerator to round to nearest: 2 over 3 gives 20001
    // / 3 = 6667, and -2 over 3 gives -6667.
    const long long q = (nNum + (nNum >= 0 ? nHalf : -nHalf)) / nReference;
    return (INT32)std::max<long long>((long long)INT_MIN + 1, std::min<long long>(INT_MAX, q));
}

int CStockKey::GetExchInfo(const OVExchEntry** ppTable)
{
    std::vector<OVExchEntry>& table = ExchTable();
    // The caller gets a pointer into the table itself, not a copy. It must not be used after the
    // next ovStockSetExchEntries, which replaces the entries.
    if (ppTable != NULL)
        *ppTable = table.empty() ? NULL : table.data();
    return (int)table.size();
}

void ovStockSetExchEntries(const OVExchEntry* pEntries, int nCount)
{
    std::vector<OVExchEntry>& table = ExchTable();
    // Clearing comes before the argument check, so a null pointer or a count of zero or less
    // leaves the table empty.
    table.clear();
    if (pEntries == NULL || nCount <= 0)
        return;
    table.assign(pEntries, pEntries + nCount);
    // A name that fills its whole field loses its last character, so that each stored name ends
    // within its entry.
    for (OVExchEntry& e : table)
        e.szName[sizeof(e.szName) - 1] = '\0';
}
