#pragma once
// COvtReportCtrl: the order grid of the trading views, one row (CStockTradeRec) per order, on the
// kit's report control: a grouped two-row header drawn in the trading colours, numeric in-place
// editing with a shared spin control, newest-first rows, a sort cycle that ends unsorted, check
// operations and the fit-columns rule. The pickers send it message 1332.
#include <XTPReportControl.h>

class CTableNumSpinCtrl;
class COvtHeaderBase;
class COvtReportHeader;
class COvtRepPaintMgr;
class COvtInplaceEdit;

// From the in-place pickers: wParam 0 focuses the cell edit; 1 takes the number of the window in
// lParam (a child of the grid) into the spin control.
#define WM_OVT_INPLACEEDIT 1332
// Notification codes of the grid's cells.
#define OVT_NM_BUTTONCLICK 1376
#define OVT_NM_CHOICECHANGED 1377

class COvtReportCtrl : public CXTPReportControl
{
    DECLARE_DYNAMIC(COvtReportCtrl)
public:
    COvtReportCtrl();
    ~COvtReportCtrl() override;

    // The grid window as a child of a view (visible, bordered, a tab stop) with its paint manager
    // and images; FALSE, with nothing installed, when the window cannot be made.
    BOOL CreateGrid(CWnd* pParent, UINT nID, const RECT& rect, int cxImage, int cyImage, UINT nBitmapID);
    // The row and cell icons: cells of cx x cy from a bitmap, light grey transparent. FALSE when
    // the bitmap cannot be loaded (the list then stays empty).
    BOOL SetImages(int cx, int cy, UINT nBitmapID);
    // Installs a grouped header (taken over).
    void SetHeader(COvtReportHeader* pHeader);
    BOOL HasCustomHeader() const { return m_bCustomHeader; }
    COvtHeaderBase* GetHeaderBase() const;
    COvtRepPaintMgr* GetOvtPaintManager() const;
    COvtInplaceEdit* GetOvtInplaceEdit() const;

    // Check marks of the cells at an item index.
    void SetItemChecked(CXTPReportRecord* pRecord, int nItemIndex, BOOL bChecked);
    BOOL ToggleItemChecked(CXTPReportRecord* pRecord, int nItemIndex);
    CXTPReportRecord* FindFirstChecked(int nItemIndex) const;
    BOOL CheckAllRows(BOOL bChecked, int nItemIndex);

    // Fits the auto-size columns to the client width: spare room spread over them, too little
    // room taken from the column of nShrinkItem (not below nMinWidth).
    void FitColumns(BOOL bSpread, int nShrinkItem, int nMinWidth);
    // Wanted widths of the visible columns (in display order); the number of auto-size columns.
    int MeasureColumnWidths(CArray<int, int>& arrWidths);

    void SetInsertAtTop(BOOL bInsertAtTop) { m_bInsertAtTop = bInsertAtTop; }
    BOOL IsInsertAtTop() const { return m_bInsertAtTop; }
    void FocusRecordRow(CXTPReportRecord* pRecord);
    // Gives the cell edit the focus with its whole text selected (when a cell is being edited).
    void FocusInplaceEdit();

    // Removes every record and every column.
    virtual void ResetContent();
    void Populate() override;
    void OnDraw(CDC* pDC) override;
    CXTPReportRow* CreateRow() override;

    // The spin control the spin cells share (a child of the grid, id 0), created on first use.
    CTableNumSpinCtrl* GetSpinCtrl(BOOL bCreate = FALSE);

    // Posting of a heap notification record (from new) to a window: the record is kept until the
    // receiver releases it, and freed here at once when the post fails. The post's result.
    static BOOL PostRecordNotify(CWnd* pTarget, XTP_NM_REPORTRECORDITEM* pNotify);
    // Frees a record that was posted and not yet released; TRUE when lParam was one. Any other
    // pointer (a sent record) is not touched.
    static BOOL ReleasePostedNotify(LPARAM lParam);

protected:
    afx_msg LRESULT OnInplaceEditMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The grid's own window (any depth) that is that window object; null when none is.
    CWnd* FindChildWindow(const void* pWnd) const;

    BOOL m_bCustomHeader;
    BOOL m_bInsertAtTop;
    CTableNumSpinCtrl* m_pSpinCtrl;
};
