#pragma once
// One computed point of an indicator: the date and time of its bar and one value per line.
#include <afx.h>
#include <afxtempl.h>

typedef CArray<double, double> CTADoubleArray;

// Resizes the target to the source's size and copies every element.
void CopyDoubleArray(CTADoubleArray& target, const CTADoubleArray& source);

class CTAValueRecord
{
public:
    // The value that marks a line without a value at this bar.
    static constexpr double NoValue = 2147483648.0;

    CTAValueRecord();
    CTAValueRecord(INT32 nDate, INT32 nTime, double dValue0, double dValue1, double dValue2);
    CTAValueRecord(const CTAValueRecord& other);
    CTAValueRecord& operator=(const CTAValueRecord& other);
    virtual ~CTAValueRecord();

    INT32 GetDate() const { return m_nDate; }
    void SetDate(INT32 nDate) { m_nDate = nDate; }
    INT32 GetTime() const { return m_nTime; }
    void SetTime(INT32 nTime) { m_nTime = nTime; }

    int GetValueCount() const { return (int)m_values.GetSize(); }
    // 0.0 outside the values.
    double GetValue(int nIndex) const;
    // Ignored outside the values.
    void SetValue(double dValue, int nIndex);
    // The record then holds exactly these three values.
    void SetValues3(double dValue0, double dValue1, double dValue2);

    const CTADoubleArray& GetValues() const { return m_values; }

private:
    INT32 m_nDate;
    INT32 m_nTime;
    CTADoubleArray m_values;
};
