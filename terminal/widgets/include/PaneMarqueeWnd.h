#pragma once
// CPaneMarqueeWnd: what the marquees over a pane (time and sales, news, alert reports, signals)
// share on top of CRowListWnd: the fonts of the pane's font entries, the program's item cursors,
// the scheme's background (entry 20), the speed setting as a level, rows refilled one filled
// item at a time, and the item whose name is under a point.
#include "RowListWnd.h"

class CPaneMarqueeWnd : public CRowListWnd
{
public:
    // Measures every line again and repaints the window.
    virtual void RemeasureAll();

    // The font of GetFontEntry(nKind); null without one.
    CFont* GetFont(int nKind) override;
    // A cursor of the program's resources.
    HCURSOR LoadItemCursor(UINT nID) override;
    // The scheme's background (entry 20) over the client area.
    void EraseBackground(CDC* pDC) override;
    // Appends the items MakeFilledItems makes; nothing when it makes none.
    void AppendItems(CMarqueeItemArray& arr) override;

protected:
    // New items filled with the marquee's next records; FALSE when none were made.
    virtual BOOL MakeFilledItems(CMarqueeItemArray& arr) = 0;
    // Replaces the items of arr with those MakeFilledItems makes; FALSE, arr as it was, when it
    // makes none.
    BOOL ReplaceWithFilled(CMarqueeItemArray& arr);
    void MeasureAllLines();
    // The speed setting 1/2/3 as level 0/3/6; other values leave the level.
    void ApplySpeedSetting(int nSpeed);
    // The item whose name (part 1) is at a client point; NULL when none.
    CMarqueeItem* NameItemAt(CPoint point);
};
