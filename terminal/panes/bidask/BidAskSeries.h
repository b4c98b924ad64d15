// CBidAskSeries: the bid/ask chart's three series over the order-statistics entries (tick list 2)
// of a symbol: values by chart type with the divisor q, the value range of the main plot and of
// the opening band, bar boundaries, and the scale rounding. The chart and the quote table read it.
#pragma once

#include <afxwin.h>

#include <vector>

class CStockKey;

// Fields of a statistics entry.
enum
{
    BA_FIELD_TIME = 47,
    BA_FIELD_BUYLOTS = 40,
    BA_FIELD_BUYORDERS = 41,
    BA_FIELD_SELLLOTS = 42,
    BA_FIELD_SELLORDERS = 43,
    BA_FIELD_TRADEDLOTS = 97,
    BA_FIELD_TRADES = 98,
    BA_TICK_LIST = 2
};

// The symbol whose types 2, 3 and 5-10 plot the fields unscaled.
extern const char* const kBidAskUnscaledSymbol;

class CBidAskSeries
{
public:
    CBidAskSeries();

    // Reads the entries of the key (none without one) and computes the series, range and scale
    // for the chart type (1-10), the bar length (1 or 5 minutes) and the symbol ID.
    void Recompute(CStockKey* pKey, int nType, int nFreq, const CString& strID);

    // The divisor of the type and symbol (1 for the unscaled symbol with types 2, 3, 5-10).
    static int Divisor(int nType, const CString& strID);
    // The value texts of the type print whole numbers ("%.0f").
    static BOOL IsWholeNumbers(int nType, const CString& strID) { return Divisor(nType, strID) == 1; }

    // The scale rounding of a range (after the division by q) and of the opening range.
    static void RoundScale(double& dMin, double& dMax, double& dOpenMin, double& dOpenMax, BOOL& bBand);

    // Trading session of a key: open and close minute of the day and the length in entries;
    // FALSE (all 0) when the symbol has none.
    static BOOL ReadSession(CStockKey* pKey, int& nOpenMin, int& nCloseMin, int& nLength);

    // Entry walks over the key's entries (count = the entries held).
    BOOL IsBoundary(int i) const;
    int NextBoundary(int i) const;
    int PrevBoundary(int i) const;
    int LastBoundary() const;
    // The first complete entry from i on (boundary by boundary); nKeep when none is.
    int CompleteEntry(int i, int nKeep) const;

    // Main and band mapping: value (unscaled) to y in top..bottom over m..M and back.
    int ValueToY(double dValue, int nTop, int nBottom, double dMin, double dMax) const;
    double YToValue(int y, int nTop, int nBottom, double dMin, double dMax) const;

    // A field of entry i; OVSTOCK_NOVALUE outside the entries.
    INT32 Field(int i, int nField) const;
    // The field, 0 when missing (negative or no value).
    INT32 Value(int i, int nField) const;
    int Time(int i) const { return Field(i, BA_FIELD_TIME); }

    int GetCount() const { return m_nCount; }
    int GetType() const { return m_nType; }
    int GetFreq() const { return m_nFreq; }
    int GetDivisor() const { return m_nQ; }
    const CString& GetID() const { return m_strID; }
    CStockKey* GetKey() const { return m_pKey; }
    int GetOpenMinute() const { return m_nOpenMin; }
    int GetCloseMinute() const { return m_nCloseMin; }
    int GetSessionLength() const { return m_nLength; }

    std::vector<double> m_series[3];
    BOOL m_bShown[3];
    double m_dMin, m_dMax, m_dOpenMin, m_dOpenMax;
    BOOL m_bBand;
    int m_nDivisions;
    int m_nLastBoundary;

private:
    BOOL IsComplete(int i) const;
    void ComputeEntry(int c, int r);

    CStockKey* m_pKey;
    int m_nCount;
    int m_nType;
    int m_nFreq;
    int m_nQ;
    CString m_strID;
    int m_nOpenMin;
    int m_nCloseMin;
    int m_nLength;
};
