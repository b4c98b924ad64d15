// CHeadlineGrid: the grid of news headlines under the headline window (sub-window 9). Three frozen
// columns without a header: ">>" on the selected item, the item's "MM/DD hh:mm" and its title.
// It reads the rows from the merged list of its parent CTickNewsWnd, keeps a first shown item and
// a selected item (with copies of their rows, to find them again after a reload), underlines the
// item under the mouse and opens an item in the main frame's news reading bar on a click or
// action 13.
#pragma once

#include "NewsItemList.h"
#include "TickHoverGridWnd.h"

#include <vector>

class CFontEntry;
class CTickNewsWnd;

class CHeadlineGrid : public CTickHoverGridWnd
{
public:
    // DoAction codes.
    enum
    {
        ActUp = 1,
        ActDown = 2,
        ActPageUp = 3,
        ActPageDown = 4,
        ActViewPageUp = 5,
        ActViewPageDown = 6,
        ActLineUp = 7,
        ActLineDown = 8,
        ActScrollTo = 9,
        ActFirst = 11,
        ActLast = 12,
        ActOpen = 13
    };

    CHeadlineGrid();
    ~CHeadlineGrid() override;

    // The grid window without a header, hover timer and tooltips on; FALSE when it was not made.
    BOOL CreateGrid(CWnd* pParent, RECT rect, UINT nID);
    // A column; the grid freezes all of them.
    void AddColumn(const CString& strCaption, int nWidth);
    void SetColumnWidths(const std::vector<int>& widths);
    // The navigation of the owner's keys and scroll bar; TRUE.
    BOOL Navigate(int nCode, int nPos = 0);
    // After a reload of the list: the selected and first items found again by their rows (0
    // when gone), each only when it was not 0. TRUE when either moved.
    BOOL KeepPosition();
    // First and selected item 0, no hot row, the kept rows cleared.
    void ResetPosition();
    // The text height measured again in the tick mode's text font.
    void RecalcRowHeight();
    // The text height, the columns laid out, the view pulled up to fill the rows, the hit areas
    // cleared, repainted.
    void RecalcLayout();
    // Clears the drawn time and title areas of the rows.
    void ResetRowRects();
    // The first shown item and the selected item (list indexes).
    int GetTopRow() const { return m_nFirst; }
    int GetSelectedRow() const { return m_nSel; }
    // The item under the mouse; -1 for none.
    int GetHoverItem() const { return m_nHotRow >= 0 ? m_nFirst + m_nHotRow : -1; }
    int GetItemCount() const;
    // Items from the first shown one to the end of the list.
    int GetRemainingCount() const;
    // The tip text put into a tooltip's 80-character buffer: at most 79 bytes and the zero, never
    // half of a double-byte character.
    static void CopyTipText(char* pszBuffer, int nSize, const CString& strText);
    // Shows an item (a list index) in the main frame's news reading bar; FALSE when it could not
    // be found in its source.
    BOOL OpenItem(int nItem);

    // "--/-- --:--" with the row's month, day, hour and minute digits put in place.
    static CString FormatItemTime(const BYTE* pRow);
    // The row's title with trailing spaces trimmed.
    static CString GetItemTitle(const BYTE* pRow);

    int GetFilledRowCount() const override;
    CString GetRowTip(int nRow) override;
    int GetTextHeight() override;
    int GetRowHeight() override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    int HitTestHotRow(CPoint point) override;
    afx_msg BOOL OnHeadlineTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // The tip of the item's band, from the time column's left to the title column's right.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CTickNewsWnd* GetOwnerWnd() const;
    CNewsItemList* GetList() const;
    BOOL GetItem(int nItem, BYTE* pRow) const;
    CFontEntry* GetTextFont() const;
    COLORREF Color(int nEntry, COLORREF clrDefault) const;
    // The visible row whose band (time to title column) holds the point; -1 for none.
    int RowAtPoint(CPoint point);
    void SetFirst(int nItem);
    void CopySelected();
    // Pulls the view up when the rows reach past the end of the list.
    BOOL ApplyEndRule();
    void RedrawItem(int nItem);
    // The row filled with a scheme colour, then its cells.
    void FillRow(int nRow, RECT* pRowRect, CDC* pDC, int nColorEntry);
    void HideTip();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nFirst;
    int m_nSel;
    int m_nTextHeight;
    BYTE m_firstRow[NEWS_ROW_SIZE];
    BYTE m_selRow[NEWS_ROW_SIZE];
    // Per visible row as drawn: the time cell and the title's extent.
    std::vector<CRect> m_timeRects;
    std::vector<CRect> m_titleRects;
};
