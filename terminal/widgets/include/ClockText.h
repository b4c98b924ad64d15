// The status-bar clock: date and time of the last tick. The date part is renewed on minute ticks
// only, the time part on every tick.
#pragma once

#include <afx.h>

class CClockText
{
public:
    CClockText();

    // Advances the clock to now (or to *pNow when given).
    void Tick(BOOL bMinute, const SYSTEMTIME* pNow = NULL);
    // "YYYY/MM/DD HH:MM:SS"; empty before the first tick.
    CString Text() const;

private:
    CString m_strDate;
    CString m_strTime;
};
