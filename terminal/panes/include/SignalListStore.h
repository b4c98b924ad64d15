// CSignalListStore: the records behind the signal marquee: every accepted hit goes to the head of
// the queue and of the history (the newest 50 of each); the marquee takes the queue's head, and
// an empty queue is refilled from the history so the hits keep circulating. Without any hit a
// status record ("no signal yet" with the time when logged in, "not connected" otherwise).
#pragma once

#include "SignalRecord.h"

#include "RowListWnd.h"

class CSignalPaneWnd;

class CSignalListStore : public CSignalRecordQueue
{
public:
    // Only kinds 24 and 25 give a record; the pane, when given, colours its message. TRUE when
    // a record was added.
    BOOL AddTick(int nCondition, CSignalPaneWnd* pPane, int nTick, int nKind);
    // The queue's head (refilled from the history when empty); FALSE with no record at all.
    BOOL NextRecord(CSignalRecord& rec) { return TakeNext(rec); }
    // The status record; returns the login state.
    BOOL MakeStatusRecord(CSignalRecord& rec);
    // Gives each signal item, from the last to the first, the next record or the status record,
    // measured in the DC with the fonts; nothing for an empty array or a missing item.
    void FillItems(CMarqueeItemArray& items, CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1);
    int GetCount() const { return GetHistoryCount(); }
    const RecList& GetHistory() const { return History(); }

    // The login-state question (the login service's OVSIsLogin unless set); returns the one set
    // before. NULL sets the service's back.
    typedef int (*LoginQuery)();
    static LoginQuery SetLoginQuery(LoginQuery pfnQuery);
};
