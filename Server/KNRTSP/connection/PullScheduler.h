#pragma once
#include <afx.h>

class CFeedConnection;

// Poll decision of the pull connection: inside the window [start, end] (hhmm of the exchange
// clock) every `inside` seconds, otherwise every `outside` seconds.
class CPullScheduler
{
public:
    explicit CPullScheduler(CFeedConnection* owner = NULL, int outside = 30);

    void SetFreq(int start, int end, int period);
    // Seconds between polls at exchange time hhmm.
    int PeriodAt(int hhmm) const;
    // Whether a poll is due at exchange time hhmm and monotonic second nowSec; records the
    // poll time when it is. No poll while session requests wait.
    BOOL Decide(int hhmm, LONGLONG nowSec, int waiting);

    int m_nStart;           // hhmm, -1 without a window
    int m_nEnd;
    int m_nPeriod;          // inside the window
    LONGLONG m_nLastPoll;   // monotonic seconds; -1 before the first poll
    int m_nOutside;
    CFeedConnection* m_pOwner;
};
