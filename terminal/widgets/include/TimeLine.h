#pragma once
// CTimeLine: the time key of one price bar (date and time as the bar records hold them) with its
// ordering tests. The date decides; the time only between equal dates. Signed comparisons.
#include <afx.h>

class CTimeLine : public CObject
{
    DECLARE_DYNCREATE(CTimeLine)
public:
    CTimeLine() : m_nDate(0), m_nTime(0) {}
    CTimeLine(INT32 nDate, INT32 nTime) : m_nDate(nDate), m_nTime(nTime) {}
    CTimeLine(const CTimeLine& other) : CObject(), m_nDate(other.m_nDate), m_nTime(other.m_nTime) {}
    CTimeLine& operator=(const CTimeLine& other)
    {
        Copy(other);
        return *this;
    }
    ~CTimeLine() override;

    BOOL IsBefore(const CTimeLine& other) const;
    BOOL IsAfter(const CTimeLine& other) const;
    BOOL IsEqual(const CTimeLine& other) const;
    BOOL IsAfterOrEqual(const CTimeLine& other) const;
    BOOL IsBeforeOrEqual(const CTimeLine& other) const;
    void Copy(const CTimeLine& other);

    INT32 m_nDate;
    INT32 m_nTime;
};
