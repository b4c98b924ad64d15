// The real-time indicators each symbol type offers (codes 1-62; the name of code c is string
// 43300 + c), and the series of one code built from the symbol's ticks.
#pragma once

#include <afxwin.h>

#include <vector>

class CStockKey;

// TRUE when the symbol type offers the code; FALSE for a code it does not and for a type
// without a row.
BOOL IsRealtimeIndicatorOffered(int nSymbolType, int nCode);
// The first code the type offers; 0 when its row is empty, -100 for a type without a row.
int GetDefaultRealtimeIndicator(int nSymbolType);
// The name of a code; FALSE outside 1-62.
BOOL GetRealtimeIndicatorName(int nCode, CString& strName);
// The codes the type offers, in row order (a range in ascending order).
void GetRealtimeIndicatorCodes(int nSymbolType, std::vector<int>& codes);

// A value of a point that has none.
const double RTI_NOVALUE = -2147483648.0;

// One point of a series: its time (seconds after midnight; 0 or below: no point), two counts and
// three values. One-line series keep their value in value 3.
struct RealtimeIndicatorPoint
{
    INT32 nTime;
    INT32 nCountA;
    INT32 nCountB;
    double dValue1;
    double dValue2;
    double dValue3;
};

class CRealtimeIndicatorSeries
{
public:
    CRealtimeIndicatorSeries(int nCode, int nLineCount, BOOL bFixedRange);

    // Builds the points of the code from the stock data object; TRUE on success (and for a code
    // outside 1-62, which builds nothing). No ticks: the points are cleared and it fails.
    BOOL Build(CStockKey* pKey, int nCode);
    // Top and bottom over points nFirst..nLast; FALSE for a range outside the points.
    BOOL ComputeRange(int nFirst, int nLast, BOOL* pChanged);

    const RealtimeIndicatorPoint* GetPoints() const { return m_points.empty() ? NULL : m_points.data(); }
    int GetCount() const { return (int)m_points.size(); }
    BOOL IsFixedRange() const { return m_bFixedRange; }
    int GetCode() const { return m_nCode; }
    int GetLineCount() const { return m_nLineCount; }
    double GetTop() const { return m_dTop; }
    double GetBottom() const { return m_dBottom; }

    // Lines per point of a code for a symbol type (1, 2 or 3), and whether its range is 0..100.
    static int GetLineCountOf(int nCode, int nSymbolType);
    static BOOL IsFixedRangeCode(int nCode);
    // The tick lists a code reads (one or two; 0 for a code outside 1-62 or without lists).
    static int GetTickLists(int nCode, int* pLists);

    // The derivations run over the points after a build.
    enum Derivation
    {
        DERIVE_LINES = 0,
        DERIVE_RATIO,
        DERIVE_STRICT_RATIO,
        DERIVE_GUARDED_RATIO,
        DERIVE_DIFFERENCE,
        DERIVE_FIRST_GUARDED_DIFFERENCE,
        DERIVE_AVERAGE,
        DERIVE_AVERAGE_RATIO,
        DERIVE_HUNDREDTH,
        DERIVE_RATIO_HUNDREDTH,
        DERIVE_GUARDED_RATIO_HUNDREDTH,
        DERIVE_PERCENT_OF_SECOND, // codes 21, 22, 36
    };
    static void Derive(RealtimeIndicatorPoint& pt, int nDerivation);

protected:
    BOOL SizePoints(int nCount);
    BOOL BuildTradeSide(CStockKey* pKey);
    BOOL BuildPriceChange(CStockKey* pKey);
    BOOL BuildFields(CStockKey* pKey, int nList, const int* pFields, int nFields, BOOL bFilterTime);
    BOOL BuildOrderAggression(CStockKey* pKey, int nField);

    int m_nCode;
    int m_nLineCount;
    BOOL m_bFixedRange;
    double m_dTop;
    double m_dBottom;
    std::vector<RealtimeIndicatorPoint> m_points;
};
