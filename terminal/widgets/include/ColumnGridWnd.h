#pragma once
// CColumnGridWnd: the owner-drawn grid under the list and table windows. It owns the column
// header (up to 120 columns: frozen columns on the left, scrolled columns after them), the
// header press, the divider drag, hit testing and buffered painting; the rows, cells and
// backgrounds are drawn by subclasses. The parent hears of clicks and drags through WM_NOTIFY
// (wParam the notification number, lParam a GridNotify).
#include <afxwin.h>
#include <afxcoll.h>
#include <commctrl.h>

#include <map>
#include <vector>

class CBackBuffer;
class CColorSet;

// One column slot.
struct GridColumn
{
    int nWidth;        // pixels, as set by AddColumn or SetColumnWidth
    CString strTitle;  // header caption
    BOOL bVisible;     // laid out and starting inside the client area
    BOOL bWhole;       // its divider can be dragged
    RECT rect;         // header cell: column left and right, 0 to the header height
    BOOL bPressed;     // the header cell is held down
    BOOL bShown;       // takes part in the layout

    GridColumn() { Clear(); }
    void Clear();
};

// The notification record: a real NMHDR, so parents that read NMHDR* work. For some
// notifications idFrom and code carry values (see the numbers below).
typedef NMHDR GridNotify;

enum
{
    GRIDN_HEADERCLICK = 8063,  // idFrom control id, code column
    GRIDN_DRAGSTATE = 8064,    // idFrom control id, code 1 at the start of a drag, 0 at its end
    GRIDN_ROWDOWN = 8065,      // idFrom window id on a cell (0 elsewhere), code visible row or -1
    GRIDN_DRAGDONE = 8066,     // idFrom new width (at least 10), code column
    GRIDN_DIVIDERDBLCLK = 8067 // idFrom control id, code column
};

class CColumnGridWnd : public CWnd
{
public:
    enum
    {
        MaxColumns = 120,
        MinColumnWidth = 10,
        ScrollForward = 1452,
        ScrollBack = 1453
    };

    CColumnGridWnd();
    virtual ~CColumnGridWnd();

    // Creation and columns.
    using CWnd::Create;
    BOOL Create(CWnd* pParent, RECT rect, UINT nID);
    int AddColumn(const CString& strTitle, int nWidth, BOOL bShown);
    BOOL RemoveAllColumns();
    int SetColumnTitle(int nColumn, const CString& strTitle);
    BOOL SetColumnWidth(int nColumn, int nWidth, BOOL bRedraw);
    void ShowColumn(int nColumn, BOOL bShown);
    int GetColumnCount() const { return m_nCount; }
    void GetColumnWidths(CUIntArray& widths) const;
    BOOL GetColumnInfo(int nColumn, GridColumn* pOut) const;
    BOOL GetColumnRect(int nColumn, RECT* pOut) const;
    void RecalcLayout();
    BOOL SetFixedColumnCount(int nCount);
    int GetFixedColumnCount() const { return m_nFixedCount; }
    void SetHeaderVisible(BOOL bShown) { m_bHeaderShown = bShown; }
    void SetLayoutMode(int nMode) { m_nLayoutMode = nMode; }
    int GetLayoutMode() const { return m_nLayoutMode; }
    void EnableDividerDrag(BOOL bAllowed) { m_bDragAllowed = bAllowed; }
    void SetBackBuffered(BOOL bBuffered) { m_bBuffered = bBuffered; }
    BOOL IsBackBuffered() const { return m_bBuffered; }
    BOOL IsLayoutValid() const { return m_bLayoutValid; }

    // Geometry.
    int GetHeaderHeight();
    BOOL GetHeaderRect(RECT* pOut);
    BOOL PtInHeader(int x, int y);
    int GetVisibleRowCount(int nHeight = 0);
    BOOL GetRowRect(int nRow, RECT* pOut);
    // The rows painted: the whole rows, and the row below them that the client's bottom cuts
    // when the grid paints it (SetPaintsPartialRow); its rectangle reaches past the bottom.
    int GetPaintedRowCount();
    BOOL GetPaintedRowRect(int nRow, RECT* pOut);
    BOOL GetCellRect(int nRow, int nColumn, RECT* pOut);
    BOOL HitTestCell(int x, int y, int* pRow, int* pColumn, RECT* pCell);
    BOOL HitTestHeaderCell(int x, int y, int* pColumn, RECT* pCell);
    BOOL HitTestDivider(int x, int y, int* pColumn);

    // Horizontal scrolling.
    int GetFirstColumn() const { return m_nFirstColumn; }
    BOOL SetFirstColumn(int nColumn);
    int GetLastColumn() const { return m_nLastColumn; }
    void SetLastColumn(int nColumn) { m_nLastColumn = nColumn; }
    BOOL ScrollColumns(int nCommand);

    // Repainting.
    void InvalidateColumn(int nColumn);
    void RepaintColumn(int nColumn);
    void InvalidateHeader(BOOL bErase);
    void DrawAll(CDC* pDC);
    // The texts of the rows as last painted, one line a row: "row<TAB>text<TAB>text...", rows in
    // order; also the grid's answer to WM_GETTEXT, so that another process can read it.
    CString GetPaintedText() const;

    // Header press and drag state.
    void ReleaseHeaderPress(int, int);
    BOOL IsHeaderPressed() const { return m_bHeaderPressed; }
    void SetDragging(BOOL bDragging) { m_bDragging = bDragging; }
    BOOL IsDragging() const { return m_bDragging; }

    virtual void LayoutColumns();
    virtual void RedrawRow(int nRow, BOOL bWholeRow);
    virtual void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC);
    virtual void ReservedOperation(int, int, int, int, int, int);
    virtual void DrawTrackLine(int x, int y);
    virtual void NotifyDragBegin(int nColumn);
    virtual void NotifyDragEnd(int nColumn);
    virtual void EraseBackground(CDC* pDC, RECT* pClip);
    virtual int GetTextHeight();
    virtual void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC);
    virtual void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC);
    virtual void DrawHeader(RECT* pHeader, CDC* pDC, RECT clip);
    virtual int GetRowHeight();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The one back buffer every column grid paints through.
    static CBackBuffer& GetSharedBackBuffer();

    void DrawContent(CDC* pDC, const RECT& clip);
    // Ground and content within the clip, through the back buffer when the grid has one.
    void PaintClient(CDC* pDC, RECT clip);
    // Sends WM_NOTIFY nNumber to the parent with the two value fields.
    void Notify(UINT nNumber, UINT_PTR idFrom, UINT code);
    UINT_PTR GetWindowId() const;
    // Hands a tooltip's text to its TTN_NEEDTEXTA/W request (kept until the next request), the
    // tip above other windows and wrapped only at its line breaks.
    void SetTipText(NMHDR* pNMHDR, const CString& strTip);
    // Notes a painted cell; ForgetPaintedText drops all (the rows changed).
    void KeepPaintedText(int nRow, int nColumn, const CString& strText);
    void ForgetPaintedText() { m_painted.clear(); }
    // The rows from the top that hold data: painted rows beyond them are not answered.
    virtual int GetPaintedRowLimit() const { return 0x7FFFFFFF; }
    // Whether the row that the client's bottom cuts is painted (the base paints whole rows).
    void SetPaintsPartialRow(BOOL bPaint) { m_bPartialRow = bPaint; }
    // The right edge of the frozen columns, where the scrolled area begins.
    int GetScrollStart() const;
    int GetClientWidth() const;
    BOOL FindDivider(int x, int y, int* pColumn);
    BOOL IsColumn(int nColumn) const { return nColumn >= 0 && nColumn < m_nCount; }
    void CaptureMouse();
    void EraseTrackLine();
    void PaintTrackLine(CDC* pDC, int x);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    GridColumn m_columns[MaxColumns];
    int m_nCount;
    int m_nFirstColumn;
    int m_nLastColumn;
    int m_nFixedCount;
    int m_nDragColumn;
    int m_nRowMargin;
    int m_nPressedColumn;
    BOOL m_bCaptured;
    BOOL m_bDragging;
    int m_nTrackX;
    BOOL m_bTrackShown;
    BOOL m_bHeaderShown;
    BOOL m_bHeaderPressed;
    BOOL m_bDragAllowed;
    BOOL m_bBuffered;
    int m_nLastWidth;
    int m_nLastHeight;
    int m_nLayoutMode;
    BOOL m_bLayoutValid;
    int m_nFixedRowHeight;
    CColorSet* m_pColorSet;
    CString m_strTip;
    CStringW m_strTipW;
    std::map<int, std::vector<CString>> m_painted; // row -> cell texts as painted
    BOOL m_bPartialRow = FALSE;
};
