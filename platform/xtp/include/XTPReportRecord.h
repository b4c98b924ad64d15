#pragma once
// Records of the report control: a record holds its cells (owned, by item index); the record list
// owns its records.
#include <afxwin.h>

#include <vector>

#include "XTPReportDefines.h"

class CXTPReportRecords;
class CXTPReportRecordItem;

class CXTPReportRecord : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportRecord)
public:
    CXTPReportRecord();
    ~CXTPReportRecord() override;

    // Place in the record list that holds it; -1 when none holds it.
    int GetIndex() const { return m_nIndex; }
    CXTPReportRecords* GetRecords() const { return m_pRecords; }

    // Appends a cell (owned from then on); its item index is its place. Null for none or a cell
    // already held by a record. A cell that cannot be stored (no memory) is deleted before the
    // exception goes on.
    CXTPReportRecordItem* AddItem(CXTPReportRecordItem* pItem);
    int GetItemCount() const { return (int)m_items.size(); }
    // The cell at an item index; null outside.
    CXTPReportRecordItem* GetItem(int nIndex) const;
    // The cell a column shows; null for no column or no such cell.
    CXTPReportRecordItem* GetItem(const CXTPReportColumn* pColumn) const;
    int IndexOf(const CXTPReportRecordItem* pItem) const;
    // Removes and deletes every cell.
    void RemoveAll();

    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }

    // Colours and font of one of its cells as it is drawn.
    virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);

private:
    friend class CXTPReportRecords;
    CXTPReportRecords* m_pRecords;
    int m_nIndex;
    BOOL m_bEditable;
    std::vector<CXTPReportRecordItem*> m_items;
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
    // The same at an index (the end when outside the list).
    CXTPReportRecord* InsertAt(int nIndex, CXTPReportRecord* pRecord);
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
