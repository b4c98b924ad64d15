#pragma once
// CMatchReportColorRule: the colours of the alert reports' texts by grid column (0-7) and the
// record's side (1 buy fill, 2 sell fill, 3 buy order, 4 sell order, 0 none), in four tables by
// the colour scheme's style (0; 1 and 2; 3; 4 and 5). The action (3) and price (6) columns have
// rows of their own; other styles and columns give black.
#include <afxwin.h>

class CMatchReportColorRule
{
public:
    CMatchReportColorRule() : m_nStyle(0) {}

    void SetStyle(int nStyle) { m_nStyle = nStyle; }
    int GetStyle() const { return m_nStyle; }
    COLORREF GetColor(int nColumn, int nSide) const;

private:
    int m_nStyle;
};
