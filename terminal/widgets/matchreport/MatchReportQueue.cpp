/*
 * Supplies marquee items with match reports: message lines are parsed and queued, and an item
 * takes the next record, or a placeholder when none is waiting.
 */
#include "MatchReportQueue.h"

#include "MatchReportItem.h"
#include "MatchReportRecordArray.h"
#include "MsgSymbol.h"

BOOL CMatchReportQueue::AddReports(const CMsgSymbol* pMessage)
{
    if (pMessage == NULL)
        return FALSE;
    std::vector<CMatchReportRecord> records;
    // TRUE turns a two-leg futures line into one spread record instead of two.
    ParseReportLines(pMessage, TRUE, records);
    for (const CMatchReportRecord& rec : records)
        Add(rec);
    return TRUE;
}

BOOL CMatchReportQueue::NextReport(CMatchReportRecord* pOut)
{
    if (pOut == NULL)
        return FALSE;
    if (!TakeNext(*pOut))
        *pOut = CMatchReportRecord::Placeholder();
    return TRUE;
}

BOOL CMatchReportQueue::FillItems(CMarqueeItemArray* pItems)
{
    if (pItems == NULL || pItems->empty())
        return FALSE;
    // All items are checked before any record is taken, so a wrong type costs no reports and the
    // static_cast below holds.
    for (CMarqueeItem* pItem : *pItems) {
        if (dynamic_cast<CMatchReportItem*>(pItem) == NULL)
            return FALSE;
    }
    // Runs backwards: the first record taken goes to the last item.
    for (size_t i = pItems->size(); i-- > 0;) {
        CMatchReportRecord rec;
        NextReport(&rec);
        static_cast<CMatchReportItem*>((*pItems)[i])->SetRecord(rec);
    }
    return FALSE;
}
