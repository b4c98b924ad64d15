#pragma once
// CXTPReportControl: the kit's report control as far as the program's order grids use it so far:
// a child window holding an ordered list of records (CXTPReportRecords), each record a
// CXTPReportRecord owned by the list. Rows are the records in list order; Populate rebuilds the
// shown rows after records were added or removed. Columns, cells and painting are not held yet.
#include <afxwin.h>

#include <vector>

class CXTPReportRecords;

class CXTPReportRecord : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportRecord)
public:
    CXTPReportRecord();
    ~CXTPReportRecord() override;

    // Place in the record list that holds it; -1 when none holds it.
    int GetIndex() const { return m_nIndex; }
    CXTPReportRecords* GetRecords() const { return m_pRecords; }

private:
    friend class CXTPReportRecords;
    CXTPReportRecords* m_pRecords;
    int m_nIndex;
};

class CXTPReportRecords
{
public:
    CXTPReportRecords();
    ~CXTPReportRecords();
    CXTPReportRecords(const CXTPReportRecords&) = delete;
    CXTPReportRecords& operator=(const CXTPReportRecords&) = delete;

    // Appends a record that the list then owns; the record, or null for none or one already held
    // by a list.
    CXTPReportRecord* Add(CXTPReportRecord* pRecord);
    int GetCount() const { return (int)m_records.size(); }
    // The record at an index; null outside the list.
    CXTPReportRecord* GetAt(int nIndex) const;
    // Index of a record of this list; -1 for any other pointer (it is never dereferenced).
    int IndexOf(const void* pRecord) const;
    // Removes and deletes the record at an index; FALSE outside the list.
    BOOL RemoveAt(int nIndex);
    // Removes and deletes every record.
    void RemoveAll();

private:
    void Renumber(int nFrom);
    std::vector<CXTPReportRecord*> m_records;
};

class CXTPReportControl : public CWnd
{
    DECLARE_DYNAMIC(CXTPReportControl)
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CXTPReportRecords* GetRecords() { return &m_records; }
    const CXTPReportRecords* GetRecords() const { return &m_records; }
    // Appends a record (owned by the control from then on); shown after the next Populate.
    CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord) { return m_records.Add(pRecord); }
    // Removes and deletes a record of the control; FALSE for one it does not hold.
    BOOL RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bUpdateControl = TRUE);
    // Removes and deletes every record.
    void ResetContent(BOOL bUpdateControl = TRUE);
    // Rebuilds the shown rows from the records.
    virtual void Populate();
    // The shown rows (the records at the last Populate).
    int GetRowCount() const { return m_nRows; }

private:
    CXTPReportRecords m_records;
    int m_nRows;
};
