#pragma once
// CMatchReportQueue: the alert-report marquee's reports: the ten latest (history) and those still
// to be shown (pending), newest first. The pending ones are handed out first; then the history
// circulates again; with no report at all a placeholder is handed out.
#include "MarqueeQueue.h"
#include "MatchReportRecord.h"
#include "RowListWnd.h"

class CMsgSymbol;

class CMatchReportQueue : public CMarqueeQueue<CMatchReportRecord>
{
public:
    enum { kMaxRecords = 10 };

    CMatchReportQueue() : CMarqueeQueue<CMatchReportRecord>(kMaxRecords) {}

    // Puts each new line's record at the head of both lists; 0 for a null message.
    BOOL AddReports(const CMsgSymbol* pMessage);
    // The next record to show (`CMatchReportRecord::Placeholder()` when there is none); 0 for a null out.
    BOOL NextReport(CMatchReportRecord* pOut);
    // Gives each alert-report item, from the last to the first, the next record; nothing for a
    // null or empty array or one holding a null item. 0.
    BOOL FillItems(CMarqueeItemArray* pItems);
};
