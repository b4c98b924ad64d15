#pragma once
// COvkReportCtrl: the report grid of the query report windows: a read-only kit report control
// whose columns fit their content; CAuthMatchReportCtrl scrolls by keys, bar and wheel and tells
// its window of every vertical scroll (message 0x401).
#include <XTPReportControl.h>

// The grid scrolled (to the grid's parent).
#define WM_REPORT_SCROLLED (WM_USER + 1)
// A symbol link clicked (to the grid's grandparent; wParam the symbol text, valid during the call).
#define WM_REPORT_SYMBOL 0x601

class COvkReportCtrl : public CXTPReportControl
{
    DECLARE_DYNCREATE(COvkReportCtrl)
public:
    COvkReportCtrl();

    // Widths from the captions and cell texts (in their display form) in the grid's text font;
    // the room left goes to the auto-size columns, the last visible column takes the rest.
    virtual void FitColumns();
    // Removes every record, row and column; the vertical scroll range, page and position 0.
    virtual void ResetContent(BOOL bUpdateControl = TRUE);

    int GetHScrollOffset() const { return m_nHScrollOffset; }
    void SetHScrollOffset(int nOffset);
    // The scroll limit: the last top row (range maximum less the page, plus 1; not below 0).
    int GetScrollLimit();

protected:
    int m_nHScrollOffset;
};

class CAuthMatchReportCtrl : public COvkReportCtrl
{
    DECLARE_DYNCREATE(CAuthMatchReportCtrl)
public:
    CAuthMatchReportCtrl();

    // The text cell of the grid under a client point; null when none.
    class CAuthMatchReportRecordItemText* ItemTextAt(CPoint pt);

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    void TellParent();
};
