/*
 * Computes a square table of exchange rates from quote keys and marks the cells whose text
 * changed. Row 0 and column 0 are headers, and an index i from 1 up stands for key i - 1, so n is
 * one more than the number of currencies. Build fills the table; Update then recomputes the row
 * and column of one currency. Body cells are quotients of row 0, so row 0 must be computed before
 * them, which the row-by-row fill does.
 */
#include "CrossRateTable.h"

#include "ovStock.h"

#include <cstdlib>

namespace {

// A quote field read as text; RATE_NOVALUE when it has none or it is not above 0.
double FieldPrice(CStockKey* pKey, int nField)
{
    CString strText;
    pKey->GetFieldString(nField, strText, 0);
    strText.Trim();
    if (strText.IsEmpty() || strText == "--")
        return RATE_NOVALUE;
    char* pEnd = NULL;
    const double d = strtod(strText, &pEnd);
    // pEnd still at the start means no number was read; !(d > 0) also catches NaN, which d <= 0
    // would let through.
    if (pEnd == (LPCSTR)strText || !(d > 0))
        return RATE_NOVALUE;
    return d;
}

BOOL HasKey(const CPtrArray* pKeys, int nIndex)
{
    return pKeys != NULL && nIndex >= 0 && nIndex < pKeys->GetSize() && pKeys->GetAt(nIndex) != NULL;
}

BOOL IsFlag(const CStringArray* pFlags, int nIndex, LPCSTR pszFlag)
{
    return pFlags != NULL && nIndex >= 0 && nIndex < pFlags->GetSize() && pFlags->GetAt(nIndex) == pszFlag;
}

BOOL IsValue(double d)
{
    return d > 0 && d != RATE_NOVALUE;
}

time_t SystemClock()
{
    return time(NULL);
}

} // namespace

CCrossRateTable::CCrossRateTable() : m_nCount(0), m_pfnClock(&SystemClock) {}

CCrossRateTable::~CCrossRateTable() {}

void CCrossRateTable::Build(const CPtrArray* pKeys, const CStringArray* pFlags, int n)
{
    // A null key array leaves the present table as it is.
    if (pKeys == NULL)
        return;
    Clear();
    if (n < 0)
        n = 0;
    m_rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        m_rows.push_back(CRateRow(i));
        m_rows.back().m_cells.resize(n);
        for (int j = 0; j < n; ++j)
            m_rows.back().m_cells[j].Reset(j);
    }
    m_nCount = n;
    FillAll(pKeys, pFlags);
}

void CCrossRateTable::FillAll(const CPtrArray* pKeys, const CStringArray* pFlags)
{
    for (int i = 0; i < m_nCount; ++i) {
        for (int j = 0; j < m_nCount; ++j) {
            CRateCell* pCell = Cell(i, j);
            pCell->m_dValue = Compute(pKeys, i, j, pFlags, pCell->m_strText);
        }
    }
}

void CCrossRateTable::Recompute(const CPtrArray* pKeys, int i, int j, const CStringArray* pFlags, time_t tUntil)
{
    CRateCell* pCell = Cell(i, j);
    if (pCell == NULL)
        return;
    CString strText;
    const double dValue = Compute(pKeys, i, j, pFlags, strText);
    // The comparison is on the four-decimal text: a move from 1.23451 to 1.23449 still shows
    // 1.2345, so neither the highlight nor the stored value changes.
    if (strText == pCell->m_strText)
        return;
    pCell->m_strText = strText;
    pCell->m_dValue = dValue;
    pCell->m_nChanged = 1;
    pCell->m_tHighlightUntil = tUntil;
}

void CCrossRateTable::Update(const CPtrArray* pKeys, int k, const CStringArray* pFlags)
{
    if (k < 0 || k >= m_nCount)
        return;
    // One end time for the whole update lets its cells lose the highlight together, a second from
    // now.
    const time_t tUntil = m_pfnClock() + 1;
    // The column goes first: its step i = 0 refreshes header (0, k), which the other cells of
    // column k and then row k divide by or into.
    for (int i = 0; i < m_nCount; ++i)
        Recompute(pKeys, i, k, pFlags, tUntil);
    for (int j = 0; j < m_nCount; ++j)
        Recompute(pKeys, k, j, pFlags, tUntil);
}

double CCrossRateTable::GetValue(int i, int j, CString& strText) const
{
    const CRateCell* pCell = Cell(i, j);
    if (pCell == NULL) {
        strText = "--";
        return RATE_NOVALUE;
    }
    strText = pCell->m_strText;
    return pCell->m_dValue;
}

int CCrossRateTable::GetChanged(int i, int j) const
{
    const CRateCell* pCell = Cell(i, j);
    return pCell != NULL ? pCell->m_nChanged : 0;
}

time_t CCrossRateTable::GetHighlightUntil(int i, int j) const
{
    const CRateCell* pCell = Cell(i, j);
    return pCell != NULL ? pCell->m_tHighlightUntil : 0;
}

void CCrossRateTable::ClearChanged(int i, int j)
{
    CRateCell* pCell = Cell(i, j);
    if (pCell != NULL)
        pCell->m_nChanged = 0;
}

void CCrossRateTable::ResetAll()
{
    for (CRateRow& row : m_rows)
        for (size_t j = 0; j < row.m_cells.size(); ++j)
            row.m_cells[j].Reset((int)j);
}

void CCrossRateTable::Clear()
{
    m_rows.clear();
    m_nCount = 0;
}

const CRateRow* CCrossRateTable::GetRow(int i) const
{
    return i >= 0 && i < (int)m_rows.size() ? &m_rows[i] : NULL;
}

CRateCell* CCrossRateTable::Cell(int i, int j)
{
    return const_cast<CRateCell*>(static_cast<const CCrossRateTable*>(this)->Cell(i, j));
}

const CRateCell* CCrossRateTable::Cell(int i, int j) const
{
    if (i < 0 || i >= (int)m_rows.size() || j < 0 || j >= (int)m_rows[i].m_cells.size())
        return NULL;
    return &m_rows[i].m_cells[j];
}

// Field 6 stands in for a side of the quote that is missing. With 30 in field 49, nothing in 50
// and 32 in field 6 the result is 31; with nothing in 6 either, it is 30.
double CCrossRateTable::MidPrice(CStockKey* pKey)
{
    if (pKey == NULL)
        return RATE_NOVALUE;
    double dBid = FieldPrice(pKey, 49);
    double dAsk = FieldPrice(pKey, 50);
    if (dBid == RATE_NOVALUE || dAsk == RATE_NOVALUE) {
        const double dLast = FieldPrice(pKey, 6);
        if (dBid == RATE_NOVALUE)
            dBid = dLast;
        if (dAsk == RATE_NOVALUE)
            dAsk = dLast;
    }
    if (dBid != RATE_NOVALUE && dAsk != RATE_NOVALUE)
        return (dBid + dAsk) / 2;
    if (dBid != RATE_NOVALUE)
        return dBid;
    return dAsk;
}

double CCrossRateTable::Compute(const CPtrArray* pKeys, int i, int j, const CStringArray* pFlags,
                                CString& strText) const
{
    double dValue = RATE_NOVALUE;
    strText = "--";
    // Index 0 is a header and has no key to check.
    if ((i >= 1 && !HasKey(pKeys, i - 1)) || (j >= 1 && !HasKey(pKeys, j - 1)))
        return dValue;
    if (i == j) {
        strText = "1";
        return 1;
    }
    // With 2 in cell (0, 1) and 8 in (0, 2), cell (1, 2) is 8 / 2 = 4 and (2, 1) is 0.25. A
    // missing header gives 0, which IsValue refuses below, so the text stays "--".
    if (i >= 1 && j >= 1) {
        const CRateCell* pA = Cell(0, j);
        const CRateCell* pB = Cell(0, i);
        const double a = pA != NULL ? pA->m_dValue : RATE_NOVALUE;
        const double b = pB != NULL ? pB->m_dValue : RATE_NOVALUE;
        dValue = IsValue(a) && IsValue(b) ? a / b : 0;
    } else {
        // A header: currency i of the header column, or currency j of the header row.
        const int nCur = j == 0 ? i : j;
        const double dMid = MidPrice(static_cast<CStockKey*>(pKeys->GetAt(nCur - 1)));
        if (!IsValue(dMid))
            return RATE_NOVALUE;
        dValue = dMid;
        // Flag "t" inverts the header column and "f" the header row: a mid price of 4 becomes
        // 0.25.
        if (IsFlag(pFlags, nCur - 1, j == 0 ? "t" : "f"))
            dValue = 1 / dValue;
    }
    if (!IsValue(dValue))
        return dValue;
    strText.Format("%.4f", dValue);
    return dValue;
}
