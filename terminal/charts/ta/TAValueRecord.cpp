/*
 * Keeps one dated record with an array of values that belongs to it alone. The three-value
 * constructor fills the array through SetValues3, while copy construction and assignment both go
 * through CopyDoubleArray. Indexed access is checked against the current size, so a default
 * record, which has no values yet, reads 0.0 and ignores writes until SetValues3 sizes it.
 */
#include "TAValueRecord.h"

// Copies element by element because MFC's CArray, being a CObject, offers no usable copy
// assignment.
void CopyDoubleArray(CTADoubleArray& target, const CTADoubleArray& source)
{
    if (&target == &source)
        return;
    const INT_PTR nCount = source.GetSize();
    target.SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        target[i] = source[i];
}

CTAValueRecord::CTAValueRecord() : m_nDate(0), m_nTime(0)
{
}

CTAValueRecord::CTAValueRecord(INT32 nDate, INT32 nTime, double dValue0, double dValue1, double dValue2)
    : m_nDate(nDate), m_nTime(nTime)
{
    SetValues3(dValue0, dValue1, dValue2);
}

CTAValueRecord::CTAValueRecord(const CTAValueRecord& other) : m_nDate(other.m_nDate), m_nTime(other.m_nTime)
{
    CopyDoubleArray(m_values, other.m_values);
}

CTAValueRecord& CTAValueRecord::operator=(const CTAValueRecord& other)
{
    if (this != &other)
    {
        m_nDate = other.m_nDate;
        m_nTime = other.m_nTime;
        CopyDoubleArray(m_values, other.m_values);
    }
    return *this;
}

CTAValueRecord::~CTAValueRecord()
{
}

double CTAValueRecord::GetValue(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_values.GetSize())
        return 0.0;
    return m_values[nIndex];
}

void CTAValueRecord::SetValue(double dValue, int nIndex)
{
    if (nIndex < 0 || nIndex >= m_values.GetSize())
        return;
    m_values[nIndex] = dValue;
}

void CTAValueRecord::SetValues3(double dValue0, double dValue1, double dValue2)
{
    m_values.SetSize(3);
    m_values[0] = dValue0;
    m_values[1] = dValue1;
    m_values[2] = dValue2;
}
