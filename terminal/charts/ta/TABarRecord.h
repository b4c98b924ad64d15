#pragma once
// One price bar handed to an indicator's calculation. Date 0 means there is no bar at this place.
#include "TAValueRecord.h"

class CTABarRecord
{
public:
    CTABarRecord();
    // The extra values are copied (a data-service element carries up to four).
    CTABarRecord(INT32 nDate, INT32 nTime, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nClose, double dVolume,
                 const CTADoubleArray& extra);
    CTABarRecord(const CTABarRecord& other);
    CTABarRecord& operator=(const CTABarRecord& other);
    virtual ~CTABarRecord();

    INT32 GetDate() const { return m_nDate; }
    void SetDate(INT32 nDate) { m_nDate = nDate; }
    INT32 GetTime() const { return m_nTime; }
    void SetTime(INT32 nTime) { m_nTime = nTime; }
    INT32 GetOpen() const { return m_nOpen; }
    void SetOpen(INT32 nOpen) { m_nOpen = nOpen; }
    INT32 GetHigh() const { return m_nHigh; }
    void SetHigh(INT32 nHigh) { m_nHigh = nHigh; }
    INT32 GetLow() const { return m_nLow; }
    void SetLow(INT32 nLow) { m_nLow = nLow; }
    INT32 GetClose() const { return m_nClose; }
    void SetClose(INT32 nClose) { m_nClose = nClose; }
    double GetVolume() const { return m_dVolume; }
    void SetVolume(double dVolume) { m_dVolume = dVolume; }

    int GetExtraCount() const { return (int)m_extra.GetSize(); }
    // 0.0 outside the extra values.
    double GetExtra(int nIndex) const;
    const CTADoubleArray& GetExtras() const { return m_extra; }
    void SetExtras(const CTADoubleArray& extra) { CopyDoubleArray(m_extra, extra); }

    // Open, high, low and close all non-zero.
    BOOL IsComplete() const { return m_nOpen != 0 && m_nHigh != 0 && m_nLow != 0 && m_nClose != 0; }

private:
    INT32 m_nDate;
    INT32 m_nTime;
    INT32 m_nOpen;
    INT32 m_nHigh;
    INT32 m_nLow;
    INT32 m_nClose;
    double m_dVolume;
    CTADoubleArray m_extra;
};
