#pragma once
// The symbol-detail pane's sub-window layout as functions of explicit inputs: the tab list for a
// symbol, the visible slots of the five layouts and the placement of the visible sub-windows and
// the tab strip in the client area. Sub-window ids run 1-28 (28 the Hong Kong container); slots
// hold id - 1 or -1.
#include <afxwin.h>

#include <functional>
#include <vector>

enum
{
    kTickSubWndCount = 28,   // sub-window ids 1-27, and 28 the Hong Kong container
    kTickHKContainerId = 28,
    kTickVisibleSlots = 8,   // the pane's visible-slot array
    kTickTabStripHeight = 20,
};

// 1 for an id that indexes the sub-window table (1-28).
inline BOOL IsTickSubWndId(int nId) { return nId >= 1 && nId <= kTickSubWndCount; }

// The id shown in the selectable slot when nothing else is: 1 for layout 1, 2 for layouts 2-3,
// 3 for layouts 4-5 (1 for any other value).
int TickLayoutDefaultId(int nLayout);
// The selectable slot of a layout (0, 1 or 2), -1 for a value outside 1-5.
int TickSelectableSlot(int nLayout);
// Ids separated by ","; each piece read as a decimal from its leading digits (0 without any).
std::vector<int> ParseTickIdList(const CString& strList);

// Answers whether the sub-window of an id (1-28) exists and is available.
typedef std::function<BOOL(int nId)> TickAvailableFn;

// The tab list: the ids of the order list (all of them when it is empty) that stand in the
// candidate text, less the fixed sub-windows of nLayout (the mode's Layout, not the override),
// that are valid ids and available; the layout's default id alone when none is left and it is
// available. strCandidates is the configuration's list for the symbol, "1,2,3" without a symbol.
std::vector<int> BuildTickTabIds(int nLayout, const CString& strCandidates, const std::vector<int>& order,
                                 const TickAvailableFn& isAvailable);
// nId when it stands in tabIds, else the layout's default id.
int ValidTickSubchart(int nId, int nLayout, const std::vector<int>& tabIds);
// The visible slots of a layout: slot 0 the trend chart (0) from layout 2 on, slot 1 the quote
// summary (1) in layouts 4-5, the selectable slot ValidTickSubchart - 1; every other slot -1,
// every slot -1 for a layout outside 1-5. A slot never holds a value outside -1..26.
void FillTickVisibleSlots(int nLayout, int nSubchart, const std::vector<int>& tabIds, int visible[kTickVisibleSlots]);
// The strip shows when ShowTab is on and it holds tabs (two or more ids).
inline BOOL IsTickStripShown(BOOL bShowTab, int nTabCount) { return bShowTab && nTabCount >= 2; }

// Two-way split of a length n between a first part wanting a and a second wanting b: which part
// is sized and its size; the other gets the rest.
struct TickSplit
{
    BOOL bFirst;  // the first part is sized (from the start), else the second (back from the end)
    int nSize;
};
TickSplit SplitTickLength(int n, int a, int b);

// What the placement reads.
struct TickLayoutInput
{
    CRect rcClient;
    int nTitle = 0;          // title line height, 0 when it is off
    BOOL bShowTab = FALSE;
    BOOL bKey = FALSE;       // a symbol is bound
    int nTabCount = 0;
    // Sizes of the sub-window base, used with a symbol only.
    int nQuoteWidth = 0;
    int nQuoteHeight = 0;
    int nSelectWidth = 0;
    int nSelectHeight = 0;
    int nFontHeight = 0;
    // With a symbol, layouts 2-5 place nothing while slot 0's sub-window has no window.
    BOOL bSlot0Ready = TRUE;
};

struct TickLayoutResult
{
    BOOL bPlaced = FALSE;    // anything placed at all
    CRect rcSlot[3];         // slots 0-2; empty for a slot the layout does not use
    BOOL bStrip = FALSE;     // the strip is placed
    CRect rcStrip;
};

// Where the visible sub-windows and the tab strip go for a layout (1-5).
TickLayoutResult LayoutTickSubWindows(int nLayout, const TickLayoutInput& in);
