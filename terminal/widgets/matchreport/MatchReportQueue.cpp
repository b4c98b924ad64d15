#include "MatchReportQueue.h"

#include "MatchReportItem.h"
#include "MatchReportRecordArray.h"
#include "MsgSymbol.h"

namespace {
void PushHead(std::list<CMatchReportRecord>& lst, const CMatchReportRecord& rec)
{
    if (lst.size() > CMatchReportQueue::kMaxRecords - 1)
        lst.pop_back();
    lst.push_front(rec);
}
} // namespace

BOOL CMatchReportQueue::AddReports(const CMsgSymbol* pMessage)
{
    if (pMessage == NULL)
        return FALSE;
    std::vector<CMatchReportRecord> records;
    ParseReportLines(pMessage, TRUE, records);
    for (const CMatchReportRecord& rec : records)
        Add(rec);
    return TRUE;
}

void CMatchReportQueue::Add(const CMatchReportRecord& rec)
{
    PushHead(m_history, rec);
    PushHead(m_pending, rec);
}

BOOL CMatchReportQueue::NextReport(CMatchReportRecord* pOut)
{
    if (pOut == NULL)
        return FALSE;
    if (m_pending.empty())
        m_pending = m_history;
    if (m_pending.empty())
        m_pending.push_back(CMatchReportRecord::Placeholder());
    *pOut = m_pending.front();
    m_pending.pop_front();
    return TRUE;
}

BOOL CMatchReportQueue::FillItems(CMarqueeItemArray* pItems)
{
    if (pItems == NULL || pItems->empty())
        return FALSE;
    for (CMarqueeItem* pItem : *pItems) {
        if (dynamic_cast<CMatchReportItem*>(pItem) == NULL)
            return FALSE;
    }
    for (size_t i = pItems->size(); i-- > 0;) {
        CMatchReportRecord rec;
        NextReport(&rec);
        static_cast<CMatchReportItem*>((*pItems)[i])->SetRecord(rec);
    }
    return FALSE;
}
