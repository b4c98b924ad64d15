/*
 * Times a scope: construction takes the tick count, destruction writes the elapsed milliseconds at
 * level 8.
 */
#include "OVLog.h"

CTimeCostLog::CTimeCostLog(COVLog& log, const char* name)
    : m_log(log), m_name(name ? name : ""), m_start(GetTickCount())
{
}

CTimeCostLog::~CTimeCostLog()
{
    // Unsigned subtraction keeps the difference right even when the tick count wraps to zero in
    // between.
    DWORD elapsed = GetTickCount() - m_start;
    m_log(8).Write("%s\t\tTimeCost: %d\n", m_name.c_str(), (int)elapsed);
}
