#pragma once
// CRateCell: one cell of the cross-rate table: its text, value, column index, changed flag and
// the time until which the window highlights it.
#include <afxwin.h>

#include <ctime>

// A cell without a value.
#define RATE_NOVALUE (-2147483648.0)

class CRateCell
{
public:
    CRateCell() { Reset(0); }
    // "--", no value, the given column, not changed, no highlight.
    void Reset(int nCol)
    {
        m_strText = "--";
        m_dValue = RATE_NOVALUE;
        m_nCol = nCol;
        m_nChanged = 0;
        m_tHighlightUntil = 0;
    }

    CString m_strText;
    double m_dValue;
    int m_nCol;
    int m_nChanged;
    time_t m_tHighlightUntil;
};
