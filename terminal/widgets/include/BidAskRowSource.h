#pragma once
// The row model of a bid/ask table as the quote cells read it: a row's cell texts and raw values,
// the flags that mark a freshly updated cell, and the ranges of the cell gauges.
#include <afxwin.h>

#include "DrawPrimitives.h"

// Two extremes a gauge is drawn against.
class CGaugeRange : public IGaugeRange
{
public:
    CGaugeRange(int nMax = 0, int nMin = 0) : m_nMax(nMax), m_nMin(nMin) {}
    void Set(int nMax, int nMin)
    {
        m_nMax = nMax;
        m_nMin = nMin;
    }
    int GetRangeMax() const override { return m_nMax; }
    int GetRangeMin() const override { return m_nMin; }

private:
    int m_nMax;
    int m_nMin;
};

class CBidAskRowSource
{
public:
    virtual ~CBidAskRowSource() {}
    // Writes the cell text of a row and field; returns the raw value (the no-value marker when
    // the row is unknown).
    virtual int GetCellText(int nRow, int nField, CString& strText) = 0;
    // The two cell flags of a row and field (each the no-value marker when the row is unknown);
    // a cell whose flags are both set was updated just now.
    virtual void GetCellFlags(int nRow, int nField, int& nFlag1, int& nFlag2) = 0;

    // Field 160: maximum and minimum. Field 161: positive and negative extreme.
    CGaugeRange m_levelRange;
    CGaugeRange m_balanceRange;
};
