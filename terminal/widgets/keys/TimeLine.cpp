/*
 * Compares and copies bar time keys; the two inclusive tests are built from IsEqual and the strict
 * ones, so they follow any change of order made there.
 */
#include "TimeLine.h"

IMPLEMENT_DYNCREATE(CTimeLine, CObject)

CTimeLine::~CTimeLine()
{
}

BOOL CTimeLine::IsBefore(const CTimeLine& other) const
{
    if (m_nDate != other.m_nDate)
        return m_nDate < other.m_nDate;
    return m_nTime < other.m_nTime;
}

BOOL CTimeLine::IsAfter(const CTimeLine& other) const
{
    // Date 5, time 900 is after date 4, time 1330, although its time is smaller.
    if (m_nDate != other.m_nDate)
        return m_nDate > other.m_nDate;
    return m_nTime > other.m_nTime;
}

BOOL CTimeLine::IsEqual(const CTimeLine& other) const
{
    return m_nDate == other.m_nDate && m_nTime == other.m_nTime;
}

BOOL CTimeLine::IsAfterOrEqual(const CTimeLine& other) const
{
    return IsEqual(other) || IsAfter(other);
}

BOOL CTimeLine::IsBeforeOrEqual(const CTimeLine& other) const
{
    return IsEqual(other) || IsBefore(other);
}

void CTimeLine::Copy(const CTimeLine& other)
{
    m_nDate = other.m_nDate;
    m_nTime = other.m_nTime;
}
