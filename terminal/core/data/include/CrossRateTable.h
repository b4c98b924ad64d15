#pragma once
// CCrossRateTable: the square matrix of cross rates of the foreign-exchange table. Row and column
// 0 are the headers; row and column i (1 <= i < n) belong to currency i, whose stock data object
// is entry i-1 of the caller's array and whose direction flag ("t" or "f") is entry i-1 of the
// flags. Cells whose text changes on an update are marked and highlighted for one second.
#include "RateRow.h"

#include <afxcoll.h>

#include <ctime>
#include <vector>

class CStockKey;

class CCrossRateTable
{
public:
    typedef time_t (*ClockFn)();

    CCrossRateTable();
    ~CCrossRateTable();

    // With keys given: n rows of n cells anew, then every cell filled.
    void Build(const CPtrArray* pKeys, const CStringArray* pFlags, int n);
    void FillAll(const CPtrArray* pKeys, const CStringArray* pFlags);
    // Recomputes column k of every row, then row k; cells whose text changed are marked.
    void Update(const CPtrArray* pKeys, int k, const CStringArray* pFlags);

    double GetValue(int i, int j, CString& strText) const;
    int GetChanged(int i, int j) const;
    time_t GetHighlightUntil(int i, int j) const;
    void ClearChanged(int i, int j);
    void ResetAll();
    void Clear();

    int GetCount() const { return m_nCount; }
    const CRateRow* GetRow(int i) const;

    // Mid price of bid (field 49) and ask (field 50), each falling back to field 6; RATE_NOVALUE
    // when neither is valid.
    static double MidPrice(CStockKey* pKey);
    // The value and text of cell (i, j) from the quotes and the header cells held.
    double Compute(const CPtrArray* pKeys, int i, int j, const CStringArray* pFlags, CString& strText) const;

    // The clock of the highlight times (the system time unless set).
    void SetClock(ClockFn pfn) { m_pfnClock = pfn; }

private:
    CRateCell* Cell(int i, int j);
    const CRateCell* Cell(int i, int j) const;
    void Recompute(const CPtrArray* pKeys, int i, int j, const CStringArray* pFlags, time_t tUntil);

    std::vector<CRateRow> m_rows;
    int m_nCount;
    ClockFn m_pfnClock;
};
