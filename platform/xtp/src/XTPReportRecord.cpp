/*
 * Keeps the data of a report in two levels: a record owns its cell items and the record list owns
 * its records, both through raw pointers that are deleted on removal or destruction. The back
 * pointers m_pRecord and m_pRecords are set on insertion, and a non-NULL one makes a further
 * insertion fail. The list also keeps m_nIndex equal to the record's position, which Renumber
 * restores after an insertion or removal.
 */
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportRecord, CCmdTarget)

CXTPReportRecord::CXTPReportRecord() : m_pRecords(NULL), m_nIndex(-1), m_bEditable(TRUE) {}

CXTPReportRecord::~CXTPReportRecord()
{
    RemoveAll();
}

CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* pItem)
{
    // An item that already sits in a record is refused and left alone, because two owners would
    // delete it twice.
    if (pItem == NULL || pItem->m_pRecord != NULL)
        return NULL;
    try {
        m_items.push_back(pItem);
    } catch (...) {
        delete pItem;   // the record owns what it is given, added or not
        throw;
    }
    pItem->m_pRecord = this;
    return pItem;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[(size_t)nIndex] : NULL;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(const CXTPReportColumn* pColumn) const
{
    return pColumn != NULL ? GetItem(pColumn->GetItemIndex()) : NULL;
}

int CXTPReportRecord::IndexOf(const CXTPReportRecordItem* pItem) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), pItem);
    return it != m_items.end() ? (int)(it - m_items.begin()) : -1;
}

void CXTPReportRecord::RemoveAll()
{
    // The member list is emptied before the deletes, so code reached from an item's destructor
    // finds no dangling entries.
    std::vector<CXTPReportRecordItem*> items;
    items.swap(m_items);
    for (CXTPReportRecordItem* pItem : items)
        delete pItem;
}

void CXTPReportRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*) {}

CXTPReportRecords::CXTPReportRecords() {}

CXTPReportRecords::~CXTPReportRecords()
{
    RemoveAll();
}

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* pRecord)
{
    if (pRecord == NULL || pRecord->m_pRecords != NULL)
        return NULL;
    m_records.push_back(pRecord);
    pRecord->m_pRecords = this;
    pRecord->m_nIndex = (int)m_records.size() - 1;
    return pRecord;
}

CXTPReportRecord* CXTPReportRecords::InsertAt(int nIndex, CXTPReportRecord* pRecord)
{
    if (pRecord == NULL || pRecord->m_pRecords != NULL)
        return NULL;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_records.insert(m_records.begin() + nIndex, pRecord);
    pRecord->m_pRecords = this;
    // Starts at the new record, whose own index is not set yet: inserting at 1 among three records
    // renumbers 1 to 3.
    Renumber(nIndex);
    return pRecord;
}

CXTPReportRecord* CXTPReportRecords::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_records[(size_t)nIndex] : NULL;
}

int CXTPReportRecords::IndexOf(const void* pRecord) const
{
    // pRecord is compared by address and not read through, so it need not point at a live record.
    if (pRecord == NULL)
        return -1;
    const auto it = std::find(m_records.begin(), m_records.end(), pRecord);
    return it != m_records.end() ? (int)(it - m_records.begin()) : -1;
}

BOOL CXTPReportRecords::RemoveAt(int nIndex)
{
    CXTPReportRecord* pRecord = GetAt(nIndex);
    if (pRecord == NULL)
        return FALSE;
    m_records.erase(m_records.begin() + nIndex);
    // Done before the delete, so the remaining records already carry their right indices when the
    // destructor runs.
    Renumber(nIndex);
    delete pRecord;
    return TRUE;
}

void CXTPReportRecords::RemoveAll()
{
    std::vector<CXTPReportRecord*> records;
    records.swap(m_records);
    for (CXTPReportRecord* pRecord : records)
        delete pRecord;
}

void CXTPReportRecords::Renumber(int nFrom)
{
    for (int i = std::max(nFrom, 0); i < GetCount(); ++i)
        m_records[(size_t)i]->m_nIndex = i;
}
