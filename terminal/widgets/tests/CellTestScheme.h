// The cell and colour tests' scheme, where every entry is a colour of its own, and the frame's
// screen mode they run under.
#pragma once

#include "ColorSet.h"
#include "Lookups.h"

inline COLORREF CellTestColor(int nEntry)
{
    return RGB(10 + (nEntry % 20) * 12, 10 + (nEntry / 20) * 12, 99);
}

inline void FillCellTestScheme(CColorSet& colors)
{
    for (int i = 0; i < CColorSet::ColorCount; i++)
        colors.SetColor(i, CellTestColor(i));
}

// The screen mode every test frame answers; -1: no frame.
inline int& CellTestScreenMode()
{
    static int s_nMode = 0;
    return s_nMode;
}

inline int CellTestScreenModeLookup(CWnd*)
{
    return CellTestScreenMode();
}
