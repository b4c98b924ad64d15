#pragma once
// CMatchReportColors: the colours of the alert reports' fields (0-7) by the record's kind code
// (1, 2, 3, other), in four sets by the colour scheme (0 set A; 1 and 2 set B; 3 set C; 4 and 5
// set D). Field 3 has one colour; field 6 takes field 3's for the set's kinds (1 and 3; set D 3
// only) and one of its own otherwise. Other schemes and fields give black.
#include <afxwin.h>

class CMatchReportColors
{
public:
    CMatchReportColors() : m_nScheme(0) {}

    void SetScheme(int nScheme) { m_nScheme = nScheme; }
    int GetScheme() const { return m_nScheme; }
    COLORREF GetColor(int nField, int nKind) const;

private:
    int m_nScheme;
};
