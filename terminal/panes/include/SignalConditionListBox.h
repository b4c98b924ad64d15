// The two lists of the signal conditions on the signal settings sheet (and the pane-setup
// wizard): the available conditions and the chosen ones with check boxes. Each entry carries a
// pointer to its condition record as item data and is coloured by the condition's kind.
#pragma once

#include <afxdlg.h>
#include <afxwin.h>

// One condition of a market as the symbol-list service gives it.
struct CSignalCondition
{
    CString strID;
    CString strName;
    int nRegion; // the market's region code (1 Taiwan, 7 Hong Kong, 8 mainland; -1 none)
    int nKind;   // 0 rising (red), 1 falling (green), 2 other
};

// The text colour of a condition of the kind: red, green, else the window text (grey while the
// list is disabled).
COLORREF SignalConditionColor(int nKind, BOOL bEnabled);

class CSignalConditionListBox : public CListBox
{
public:
    // One line, vertically centred; the selected entry in the highlight colours.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Twice the height of the entry's text.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};

class CSignalConditionCheckListBox : public CCheckListBox
{
public:
    // The text 2 pixels right and 3 below the entry's top left, clipped to it; the selected
    // entry in the highlight colours while the list is enabled, with a focus rectangle while
    // the list has the focus.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
