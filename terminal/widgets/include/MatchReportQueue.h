#pragma once
// CMatchReportQueue: the alert-report marquee's reports: the ten latest (history) and those still
// to be shown (pending), newest first. The pending ones are handed out first; then the history
// circulates again; with no report at all a placeholder is handed out.
#include "MatchReportRecord.h"
#include "RowListWnd.h"

#include <list>

class CMsgSymbol;

class CMatchReportQueue
{
public:
    enum { kMaxRecords = 10 };

    // Puts each new line's record at the head of both lists; 0 for a null message.
    BOOL AddReports(const CMsgSymbol* pMessage);
    void Add(const CMatchReportRecord& rec);
    // The next record to show; 0 for a null out.
    BOOL NextReport(CMatchReportRecord* pOut);
    // Gives each alert-report item, from the last to the first, the next record; nothing for a
    // null or empty array or one holding a null item. 0.
    BOOL FillItems(CMarqueeItemArray* pItems);

    int GetHistoryCount() const { return (int)m_history.size(); }
    int GetPendingCount() const { return (int)m_pending.size(); }
    void ClearHistory() { m_history.clear(); }
    void ClearPending() { m_pending.clear(); }
    const std::list<CMatchReportRecord>& History() const { return m_history; }
    const std::list<CMatchReportRecord>& Pending() const { return m_pending; }

private:
    std::list<CMatchReportRecord> m_history;
    std::list<CMatchReportRecord> m_pending;
};
