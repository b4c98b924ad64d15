#pragma once
// Rows of the report control: a row shows one record (or, as a group row, a group caption over
// the rows below it); the row lists.
#include <afxwin.h>

#include <vector>

#include "XTPReportDefines.h"

class CXTPReportRecord;
class CXTPReportRows;

class CXTPReportRow : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportRow)
public:
    CXTPReportRow();
    ~CXTPReportRow() override;

    void InitRow(CXTPReportControl* pControl, CXTPReportRecord* pRecord);
    CXTPReportRecord* GetRecord() const { return m_pRecord; }
    CXTPReportControl* GetControl() const { return m_pControl; }
    virtual BOOL IsGroupRow() const { return FALSE; }

    // Place in the control's shown rows; -1 when not shown.
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    CXTPReportRow* GetParentRow() const { return m_pParentRow; }
    // Child rows (owned); created on demand.
    CXTPReportRows* GetChilds();
    BOOL HasChildren() const;
    int GetTreeDepth() const;

    BOOL IsFocused() const;
    BOOL IsSelected() const;
    void SetSelected(BOOL bSelected);

    // Where it was last laid out (client coordinates).
    CRect GetRect() const { return m_rcRow; }
    void SetRect(const CRect& rc) { m_rcRow = rc; }
    // The cell of a column in this row: its rectangle.
    CRect GetItemRect(const CXTPReportColumn* pColumn) const;
    // The cell under a point of the row; null for none. Gives its rectangle and column.
    CXTPReportRecordItem* HitTest(CPoint ptPoint, CRect* pRectItem = NULL, CXTPReportColumn** ppColumn = NULL) const;

protected:
    friend class CXTPReportRows;
    CXTPReportControl* m_pControl;
    CXTPReportRecord* m_pRecord;
    CXTPReportRow* m_pParentRow;
    CXTPReportRows* m_pChilds;
    int m_nIndex;
    CRect m_rcRow;
};

// A group caption above the rows of one group.
class CXTPReportGroupRow : public CXTPReportRow
{
    DECLARE_DYNAMIC(CXTPReportGroupRow)
public:
    explicit CXTPReportGroupRow(LPCTSTR lpszCaption = _T("")) : m_strGroupText(lpszCaption) {}
    BOOL IsGroupRow() const override { return TRUE; }
    CString GetCaption() const { return m_strGroupText; }

protected:
    CString m_strGroupText;
};

// A list of rows; an owning list deletes its rows.
class CXTPReportRows
{
public:
    explicit CXTPReportRows(BOOL bOwner = TRUE, CXTPReportRow* pParent = NULL) : m_bOwner(bOwner), m_pParent(pParent) {}
    ~CXTPReportRows() { Clear(); }
    CXTPReportRows(const CXTPReportRows&) = delete;
    CXTPReportRows& operator=(const CXTPReportRows&) = delete;

    int GetCount() const { return (int)m_rows.size(); }
    CXTPReportRow* GetAt(int nIndex) const;
    int Add(CXTPReportRow* pRow);
    void InsertAt(int nIndex, CXTPReportRow* pRow);
    int IndexOf(const CXTPReportRow* pRow) const;
    // Sorts with a "less" function.
    template <class Less> void Sort(Less less);
    void Clear();

private:
    BOOL m_bOwner;
    CXTPReportRow* m_pParent;
    std::vector<CXTPReportRow*> m_rows;
};

#include <algorithm>
template <class Less> void CXTPReportRows::Sort(Less less)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
}

// The selected rows (not owned).
class CXTPReportSelectedRows
{
public:
    int GetCount() const { return (int)m_rows.size(); }
    CXTPReportRow* GetAt(int nIndex) const;
    BOOL Contains(const CXTPReportRow* pRow) const;
    void Add(CXTPReportRow* pRow);
    void Remove(const CXTPReportRow* pRow);
    void Select(CXTPReportRow* pRow);  // only this row
    void Clear() { m_rows.clear(); }

private:
    std::vector<CXTPReportRow*> m_rows;
};
