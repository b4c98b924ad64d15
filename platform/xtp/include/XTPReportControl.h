#pragma once
// CXTPReportControl: the kit's report control, drawn by us with GDI. It holds records (each a row
// of cells), columns with their sort and group orders, and shows the records as rows under a
// column header: sorted, optionally grouped under group rows, with a focused row, a selection,
// in-place editing of cells, check boxes, hyperlinks and per-cell tooltips. It reports to its
// parent with WM_NOTIFY and the record-item notification record. It answers WM_GETOBJECT as an
// accessible table: its shown rows, each with its visible columns' cells (name the column's
// caption, value the cell's text).
#include <afxwin.h>
#include <afxcmn.h>

#include "XTPReportDefines.h"
#include "XTPReportRecordItem.h"
#include "XTPReportColumn.h"
#include "XTPReportRecord.h"
#include "XTPReportRow.h"
#include "XTPReportHeader.h"
#include "XTPReportPaintManager.h"
#include "XTPReportInplaceControls.h"

class CXTPReportControl : public CWnd
{
    DECLARE_DYNAMIC(CXTPReportControl)
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Records.
    CXTPReportRecords* GetRecords() { return &m_records; }
    const CXTPReportRecords* GetRecords() const { return &m_records; }
    // Appends a record (owned by the control from then on); shown after the next Populate.
    CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord) { return m_records.Add(pRecord); }
    // Removes and deletes a record of the control; FALSE for one it does not hold.
    BOOL RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bUpdateControl = TRUE);
    // Removes and deletes every record.
    void ResetContent(BOOL bUpdateControl = TRUE);

    // Columns.
    CXTPReportColumns* GetColumns() { return m_pColumns; }
    CXTPReportColumn* AddColumn(CXTPReportColumn* pColumn) { return m_pColumns->Add(pColumn); }

    // Rows: the shown rows (group rows and the rows of expanded groups) in display order.
    virtual void Populate();
    CXTPReportRows* GetRows() { return &m_plainTree; }
    int GetRowCount() const { return m_plainTree.GetCount(); }
    CXTPReportSelectedRows* GetSelectedRows() { return &m_selectedRows; }
    CXTPReportRow* GetFocusedRow() const { return m_pFocusedRow; }
    // Focuses a shown row (null: none) and selects it; FALSE for a row not shown.
    virtual BOOL SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey = FALSE);
    CXTPReportColumn* GetFocusedColumn() const { return m_pFocusedColumn; }
    void SetFocusedColumn(CXTPReportColumn* pColumn) { m_pFocusedColumn = pColumn; }
    // The shown row under a point; null when none.
    CXTPReportRow* HitTest(CPoint pt) const;
    // Scrolls so that the row is shown.
    void EnsureVisible(CXTPReportRow* pRow);
    int GetTopRowIndex() const { return m_nTopRow; }
    void SetTopRow(int nIndex);

    // Header, painting, images.
    CXTPReportHeader* GetReportHeader() const { return m_pReportHeader; }
    // Takes over a header (deleting the previous one).
    void SetReportHeader(CXTPReportHeader* pHeader);
    CXTPReportPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // Takes over a paint manager (deleting the previous one).
    void SetPaintManager(CXTPReportPaintManager* pPaintManager);
    CImageList* GetImageList() const { return m_pImageList; }
    // Takes over an image list of row and cell icons (deleting the previous one).
    void SetImageList(CImageList* pImageList);
    void ShowHeader(BOOL bShow = TRUE) { m_bHeaderVisible = bShow; AdjustLayout(); }
    BOOL IsHeaderVisible() const { return m_bHeaderVisible; }
    void ShowGroupBy(BOOL bShow = TRUE) { m_bGroupByEnabled = bShow; AdjustLayout(); }
    BOOL IsGroupByVisible() const { return m_bGroupByEnabled; }
    // Header (and group-by area) and the rows' area, client coordinates.
    CRect GetHeaderRect() const { return m_rcHeaderArea; }
    CRect GetGroupByRect() const { return m_rcGroupByArea; }
    CRect GetReportRectangle() const { return m_rcReportArea; }

    // Editing.
    void AllowEdit(BOOL bAllow) { m_bAllowEdit = bAllow; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void FocusSubItems(BOOL bFocus) { m_bFocusSubItems = bFocus; }
    BOOL IsFocusSubItems() const { return m_bFocusSubItems; }
    void EditOnClick(BOOL bEditOnClick) { m_bEditOnClick = bEditOnClick; }
    BOOL IsEditOnClick() const { return m_bEditOnClick; }
    // Starts editing the cell of the arguments (null: ends any edit, applying it).
    virtual void EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
    // The cell being edited; null when none.
    XTP_REPORTRECORDITEM_ARGS* GetActiveItem() { return m_activeItem.pItem != NULL ? &m_activeItem : NULL; }
    CXTPReportInplaceEdit* GetInplaceEdit() const { return m_pInplaceEdit; }
    CXTPReportInplaceList* GetInplaceList() const { return m_pInplaceList; }
    // Registers an in-place button shown for the edited cell (hidden when the edit ends).
    void AddInplaceButton(CXTPReportInplaceButton* pButton);

    // Virtual mode: the records are not held; every row shows the one virtual record.
    void SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount);
    BOOL IsVirtualMode() const { return m_pVirtualRecord != NULL; }

    // Batched changes: nothing is redrawn until the last EndUpdate.
    void BeginUpdate() { ++m_nLockUpdateCount; }
    void EndUpdate();
    void RedrawControl();
    // Header, group-by and rows' areas from the client size; column widths when auto-sizing.
    void AdjustLayout();
    void AdjustScrollBars();

    // Paints the whole control into a DC (client coordinates).
    virtual void OnDraw(CDC* pDC);
    // New rows for Populate.
    virtual CXTPReportRow* CreateRow();
    virtual CXTPReportGroupRow* CreateGroupRow(LPCTSTR lpszCaption);
    // Sorts rows by the sort order's columns (cells' Compare), keeping record order on ties.
    virtual void SortRows(CXTPReportRows* pRows);

    // Notifications.
    LRESULT SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR = NULL) const;
    // Sends WM_NOTIFY with the record-item notification record; the parent's answer.
    LRESULT SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn,
                                UINT nMessage, CPoint* pPoint, int nHyperlink = -1) const;

    // The tooltip of the cell under a point (its own text, else its caption when it does not fit);
    // empty when none.
    CString GetTooltipAt(CPoint pt);

protected:
    // Replaces the in-place edit (taken over; the previous one is deleted).
    void SetInplaceEdit(CXTPReportInplaceEdit* pEdit);
    // Populate in steps: ends editing, begins an update and clears the rows, giving the record
    // of the focused row; builds the rows of the records (sorted, grouped under group rows) into
    // a list; numbers the shown rows, focuses the row of that record again, lays out and ends
    // the update.
    CXTPReportRecord* ResetRows();
    void BuildTree(CXTPReportRows* pTree);
    void FinishPopulate(CXTPReportRecord* pFocusedRecord);
    void RebuildPlainTree();
    void LayoutRows();
    int GetRowHeight();
    // Painting in steps: background and group-by area; the rows with their cells and grid lines.
    void DrawBackground(CDC* pDC);
    void DrawRows(CDC* pDC, CRect rcRows);
    void DrawRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    // The control as an accessible table (OBJID_CLIENT); the default object otherwise.
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CXTPReportRecords m_records;
    CXTPReportColumns* m_pColumns;
    CXTPReportRows m_rows;                 // top-level rows (owned, with their children)
    CXTPReportRows m_plainTree;            // shown rows in order (not owned)
    CXTPReportSelectedRows m_selectedRows;
    CXTPReportRow* m_pFocusedRow;
    CXTPReportColumn* m_pFocusedColumn;
    CXTPReportHeader* m_pReportHeader;
    CXTPReportPaintManager* m_pPaintManager;
    CXTPReportInplaceEdit* m_pInplaceEdit;
    CXTPReportInplaceList* m_pInplaceList;
    CImageList* m_pImageList;
    CToolTipCtrl* m_pTip;
    CArray<CXTPReportInplaceButton*, CXTPReportInplaceButton*> m_arrInplaceButtons;
    XTP_REPORTRECORDITEM_ARGS m_activeItem;
    CXTPReportRecord* m_pVirtualRecord;
    int m_nVirtualCount;
    BOOL m_bHeaderVisible;
    BOOL m_bGroupByEnabled;
    BOOL m_bAllowEdit;
    BOOL m_bFocusSubItems;
    BOOL m_bEditOnClick;
    int m_nLockUpdateCount;
    BOOL m_bRedrawPending;
    int m_nTopRow;
    CRect m_rcHeaderArea;
    CRect m_rcGroupByArea;
    CRect m_rcReportArea;
    CString m_strTipText;
    CXTPReportRow* m_pMouseDownRow;
};
