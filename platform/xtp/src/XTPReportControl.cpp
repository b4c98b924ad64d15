#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportRecord, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportControl, CWnd)

CXTPReportRecord::CXTPReportRecord() : m_pRecords(NULL), m_nIndex(-1) {}

CXTPReportRecord::~CXTPReportRecord() {}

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

CXTPReportRecord* CXTPReportRecords::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_records[(size_t)nIndex] : NULL;
}

int CXTPReportRecords::IndexOf(const void* pRecord) const
{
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

CXTPReportControl::CXTPReportControl() : m_nRows(0) {}

CXTPReportControl::~CXTPReportControl()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), "",
                    dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CXTPReportControl::RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bUpdateControl)
{
    if (!m_records.RemoveAt(m_records.IndexOf(pRecord)))
        return FALSE;
    if (bUpdateControl)
        Populate();
    return TRUE;
}

void CXTPReportControl::ResetContent(BOOL bUpdateControl)
{
    m_records.RemoveAll();
    if (bUpdateControl)
        Populate();
}

void CXTPReportControl::Populate()
{
    m_nRows = m_records.GetCount();
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}
