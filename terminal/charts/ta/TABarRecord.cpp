/*
 * Holds the values of one price bar as a copyable value. The copy constructor and the assignment
 * list the fields by hand and pass the extra values through CopyDoubleArray, so a new field must
 * be added to both.
 */
#include "TABarRecord.h"

CTABarRecord::CTABarRecord()
    : m_nDate(0), m_nTime(0), m_nOpen(0), m_nHigh(0), m_nLow(0), m_nClose(0), m_dVolume(0.0)
{
}

CTABarRecord::CTABarRecord(INT32 nDate, INT32 nTime, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nClose,
                           double dVolume, const CTADoubleArray& extra)
    : m_nDate(nDate), m_nTime(nTime), m_nOpen(nOpen), m_nHigh(nHigh), m_nLow(nLow), m_nClose(nClose),
      m_dVolume(dVolume)
{
    CopyDoubleArray(m_extra, extra);
}

CTABarRecord::CTABarRecord(const CTABarRecord& other)
    : m_nDate(other.m_nDate), m_nTime(other.m_nTime), m_nOpen(other.m_nOpen), m_nHigh(other.m_nHigh),
      m_nLow(other.m_nLow), m_nClose(other.m_nClose), m_dVolume(other.m_dVolume)
{
    CopyDoubleArray(m_extra, other.m_extra);
}

CTABarRecord& CTABarRecord::operator=(const CTABarRecord& other)
{
    // Self-assignment is skipped, so CopyDoubleArray does not get one array as both source and
    // target here.
    if (this != &other)
    {
        m_nDate = other.m_nDate;
        m_nTime = other.m_nTime;
        m_nOpen = other.m_nOpen;
        m_nHigh = other.m_nHigh;
        m_nLow = other.m_nLow;
        m_nClose = other.m_nClose;
        m_dVolume = other.m_dVolume;
        CopyDoubleArray(m_extra, other.m_extra);
    }
    return *this;
}

CTABarRecord::~CTABarRecord()
{
}

double CTABarRecord::GetExtra(int nIndex) const
{
    // With two extra values, indexes 0 and 1 are read, while -1 or 2 gives 0.0.
    if (nIndex < 0 || nIndex >= m_extra.GetSize())
        return 0.0;
    return m_extra[nIndex];
}
