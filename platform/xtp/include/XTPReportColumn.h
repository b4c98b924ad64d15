#pragma once
// Columns of the report control: a column (item index, caption, width, icon, sorting, alignment,
// editability, visibility, auto-size, edit options), the ordered collection that owns them and
// the sort and group orders.
#include <afxwin.h>

#include <vector>

#include "XTPReportDefines.h"

class CXTPReportColumns;
class CXTPReportHeader;
class CXTPReportRecordItemEditOptions;

class CXTPReportColumn : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPReportColumn)
public:
    CXTPReportColumn();
    CXTPReportColumn(int nItemIndex, LPCTSTR lpszCaption, int nWidth, BOOL bAutoSize = TRUE,
                     int nIconID = XTP_REPORT_NOICON, BOOL bSortable = TRUE, BOOL bVisible = TRUE);
    ~CXTPReportColumn() override;

    int GetItemIndex() const { return m_nItemIndex; }
    void SetItemIndex(int nItemIndex) { m_nItemIndex = nItemIndex; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int nWidth) { m_nWidth = nWidth < 0 ? 0 : nWidth; }
    BOOL IsAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(BOOL bAutoSize) { m_bAutoSize = bAutoSize; }
    int GetIconID() const { return m_nIconID; }
    void SetIconID(int nIconID) { m_nIconID = nIconID; }
    BOOL IsSortable() const { return m_bSortable; }
    void SetSortable(BOOL bSortable) { m_bSortable = bSortable; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible = TRUE) { m_bVisible = bVisible; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    // DT_LEFT, DT_CENTER or DT_RIGHT, for the cells; the caption and footer have their own.
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
    int GetHeaderAlignment() const { return m_nHeaderAlignment; }
    void SetHeaderAlignment(int nAlignment) { m_nHeaderAlignment = nAlignment; }
    int GetFooterAlignment() const { return m_nFooterAlignment; }
    void SetFooterAlignment(int nAlignment) { m_nFooterAlignment = nAlignment; }
    BOOL IsSortedIncreasing() const { return m_bSortIncreasing; }
    void SetSortIncreasing(BOOL bIncreasing) { m_bSortIncreasing = bIncreasing; }
    // In the collection's sort order / group order.
    BOOL IsSorted() const;
    BOOL IsGrouped() const;
    // Pressed in the header (between button press and release on its caption).
    BOOL IsPressed() const { return m_bPressed; }
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }

    // The column's edit options (owned); ResetEditOptions gives it fresh ones.
    CXTPReportRecordItemEditOptions* GetEditOptions() const { return m_pEditOptions; }
    CXTPReportRecordItemEditOptions* ResetEditOptions();

    // The caption rectangle last laid out by the header (client coordinates).
    CRect GetRect() const { return m_rcColumn; }
    void SetRect(const CRect& rc) { m_rcColumn = rc; }

    CXTPReportColumns* GetColumns() const { return m_pColumns; }
    CXTPReportControl* GetControl() const;
    // Position in the collection (display order); -1 when none.
    int GetIndex() const;

protected:
    friend class CXTPReportColumns;
    CXTPReportColumns* m_pColumns;
    int m_nItemIndex;
    CString m_strCaption;
    int m_nWidth;
    BOOL m_bAutoSize;
    int m_nIconID;
    BOOL m_bSortable;
    BOOL m_bVisible;
    BOOL m_bEditable;
    int m_nAlignment;
    int m_nHeaderAlignment;
    int m_nFooterAlignment;
    BOOL m_bSortIncreasing;
    BOOL m_bPressed;
    CRect m_rcColumn;
    CXTPReportRecordItemEditOptions* m_pEditOptions;
};

// An ordered list of columns that does not own them (sort order, group order).
class CXTPReportColumnOrder
{
public:
    int GetCount() const { return (int)m_columns.size(); }
    CXTPReportColumn* GetAt(int nIndex) const;
    int IndexOf(const CXTPReportColumn* pColumn) const;
    void Add(CXTPReportColumn* pColumn);
    void RemoveAt(int nIndex);
    void Remove(const CXTPReportColumn* pColumn) { RemoveAt(IndexOf(pColumn)); }
    void Clear() { m_columns.clear(); }

private:
    std::vector<CXTPReportColumn*> m_columns;
};

// The control's columns in display order; owns them.
class CXTPReportColumns : public CCmdTarget
{
public:
    explicit CXTPReportColumns(CXTPReportControl* pControl);
    ~CXTPReportColumns() override;

    // Appends a column (owned from then on); the column, or null for none or one already held.
    CXTPReportColumn* Add(CXTPReportColumn* pColumn);
    int GetCount() const { return (int)m_columns.size(); }
    // The column at a display position; null outside.
    CXTPReportColumn* GetAt(int nIndex) const;
    int IndexOf(const CXTPReportColumn* pColumn) const;
    // The first column showing that item index; null when none.
    CXTPReportColumn* Find(int nItemIndex) const;
    int GetVisibleColumnsCount() const;
    // The n-th visible column in display order; null outside.
    CXTPReportColumn* GetVisibleAt(int nIndex) const;
    // Moves the column at nOldIndex to nNewIndex; FALSE when either is outside.
    BOOL ChangeColumnOrder(int nNewIndex, int nOldIndex);
    // Removes and deletes one column / every column.
    void Remove(CXTPReportColumn* pColumn);
    void Clear();

    CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
    CXTPReportColumnOrder* GetGroupsOrder() { return &m_groupsOrder; }
    CXTPReportControl* GetControl() const { return m_pControl; }
    CXTPReportHeader* GetReportHeader() const;

private:
    CXTPReportControl* m_pControl;
    std::vector<CXTPReportColumn*> m_columns;
    CXTPReportColumnOrder m_sortOrder;
    CXTPReportColumnOrder m_groupsOrder;
};
