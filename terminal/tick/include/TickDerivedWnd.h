// CTickDerivedWnd: sub-window 18 of the symbol-detail pane, the quotes of the symbol's derived
// products. So far the fitting of its column widths to the window, which the comparison window
// (19) shares with its own drop order.
#pragma once

#include "TickChildWnd.h"

#include <vector>

class CTickDerivedWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickDerivedWnd)
public:
    // The columns given up, in this order, while the widths exceed the usable width.
    static const std::vector<int>& GetDropOrder();
    // Fits measured widths to nUsable: spare width is spread over the shown (non-zero) columns,
    // the last of them taking the rest, so that the total is exactly nUsable; too wide, columns
    // are set to 0 in drop order until the total is below nUsable. With the drop order used up,
    // the last shown column takes nUsable less the others.
    static void FitColumnWidths(std::vector<int>& widths, const std::vector<int>& dropOrder, int nUsable);
};
