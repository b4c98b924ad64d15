/*
 * Builds a clock line from two stored halves: Tick renews the time on each call but the date just
 * when bMinute is set or no date exists yet, and Text joins them, or returns an empty string
 * before the first Tick.
 */
#include "ClockText.h"

CClockText::CClockText()
{
}

void CClockText::Tick(BOOL bMinute, const SYSTEMTIME* pNow)
{
    SYSTEMTIME st;
    if (pNow != NULL)
        st = *pNow;
    else
        ::GetLocalTime(&st);
    if (bMinute || m_strDate.IsEmpty())
        m_strDate.Format("%04u/%02u/%02u", st.wYear, st.wMonth, st.wDay);
    m_strTime.Format("%02u:%02u:%02u", st.wHour, st.wMinute, st.wSecond);
}

CString CClockText::Text() const
{
    if (m_strTime.IsEmpty())
        return CString();
    return m_strDate + " " + m_strTime;
}
