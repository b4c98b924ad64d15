// CPaneSplitArea: the cell geometry a pane builds for its split window: one cell, or two cells
// stacked by a height ratio, each inset by the margin from the edges and the split line.
#pragma once

#include <afxwin.h>

#include "ovUI.h"

class CPaneSplitArea : public CArea
{
public:
    enum { kMargin = 1 };

    // A page area (bar 2, border 1, least size 1), no size, no cells.
    CPaneSplitArea();
    virtual ~CPaneSplitArea();

    // Size cx x cy with one cell, the area less the margin on every side.
    void SizeArea(int cx, int cy);
    // Both shown: two cells, the upper taking *pUpper / (*pUpper + *pLower) of the height (all
    // of it when the weights add up to 0 or the share rounds to 0); else one cell.
    void SplitStacked(BOOL bUpper, BOOL bLower, int* pUpper, int* pLower);

    int m_nMargin;
};
