/*
 * Represents points in time and durations in two families. CTime and CTimeSpan hold a single
 * 64-bit count of seconds, so their arithmetic is plain integer work done inline. COleDateTime and
 * COleDateTimeSpan hold days as a double beside a status that says whether the number means
 * anything. In both families a difference of two points is a span, and a point plus a span is a
 * point. The conversions to DATE and double ignore the status, so callers check GetStatus first.
 */
#pragma once
// Time classes: CTime (seconds since 1970, shown in local time), CTimeSpan, and the OLE
// automation date COleDateTime (days since 1899-12-30 as a double) with COleDateTimeSpan.
#include "afxbase.h"
#include "afxstr.h"
#include <time.h>
#include <oleauto.h>

class CArchive;

// A signed number of seconds. The getters divide it into totals and subtract the larger unit:
// 93784 seconds is 1 day, 26 total hours and 1563 total minutes, so GetHours gives 26 - 24 = 2,
// GetMinutes 1563 - 1560 = 3 and GetSeconds 93784 - 93780 = 4. Division truncates toward zero, so
// -93784 gives -1, -2, -3 and -4.
class CTimeSpan
{
public:
    CTimeSpan() noexcept : m_timeSpan(0) {}
    // Not explicit, so a plain number of seconds works as a span: time + 60 is one minute later.
    CTimeSpan(__time64_t time) noexcept : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

    // %D days, %H hours, %M minutes, %S seconds, %% percent
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nID) const;

private:
    __time64_t m_timeSpan;
};

// Holds seconds since 1970 in UTC; calendar fields are computed on demand. The default value 0 is
// 1970-01-01 00:00:00 UTC, so it cannot be told apart from a real time at that instant.
class CTime
{
public:
    static CTime WINAPI GetCurrentTime();
    static BOOL WINAPI IsValidFILETIME(const FILETIME& ft);

    CTime() noexcept : m_time(0) {}
    CTime(__time64_t time) noexcept : m_time(time) {}
    // Local time; nDST < 0 lets the C runtime decide whether daylight time applies
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    // A DOS time counts seconds in steps of two, so odd seconds cannot be expressed in this form.
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    CTime(const FILETIME& ft, int nDST = -1);

    CTime& operator=(__time64_t time) { m_time = time; return *this; }

    // The caller supplies the tm that receives the fields, so the result does not depend on a
    // buffer shared with other calls.
    struct tm* GetGmtTm(struct tm* ptm) const;
    struct tm* GetLocalTm(struct tm* ptm) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;
    __time64_t GetTime() const { return m_time; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday

    // strftime codes, in local time (Format) or UTC (FormatGmt)
    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    // CTime and CTimeSpan both convert from a number, so time - 60 is ambiguous here; write time -
    // CTimeSpan(60).
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    // Adds elapsed seconds, not calendar days: one day is exactly 86400 seconds, so the local hour
    // shifts when daylight saving changes in between.
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

    CArchive& Serialize64(CArchive& ar);

private:
    __time64_t m_time;
};

class COleDateTimeSpan;

// The whole part of the DATE counts days and the fraction is the time of day: 2.25 is 1900-01-01
// 06:00. For dates before the base the fraction still counts forward from midnight, so -1.25 is
// 1899-12-29 06:00 and raw doubles do not sort in time order there.
class COleDateTime
{
public:
    // invalid marks a value outside what a date can hold, null marks an absent value, and error
    // marks a failed conversion. The number in m_dt is meaningful when the status is valid.
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2
    };

    static COleDateTime WINAPI GetCurrentTime();

    // The default is a valid date, midnight of 1899-12-30, not a null one; code that needs "no
    // date" must set the status itself.
    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(const VARIANT& varSrc);
    COleDateTime(DATE dtSrc) noexcept : m_dt(dtSrc), m_status(valid) {}
    // Seconds since 1970, whereas the DATE overload counts days since 1899-12-30. An int argument
    // converts equally well to either and is ambiguous, so cast to the unit meant.
    COleDateTime(__time64_t timeSrc);
    COleDateTime(const SYSTEMTIME& systimeSrc);
    COleDateTime(const FILETIME& filetimeSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(WORD wDosDate, WORD wDosTime);

    DateTimeStatus GetStatus() const { return m_status; }
    // Changes the flag alone; m_dt keeps its number.
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;
    bool GetAsUDATE(UDATE& udate) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = January 1st

    const COleDateTime& operator=(const VARIANT& varSrc);
    const COleDateTime& operator=(DATE dtSrc);
    const COleDateTime& operator=(const __time64_t& timeSrc);
    const COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    const COleDateTime& operator=(const FILETIME& filetimeSrc);

    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const;
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const;
    bool operator<=(const COleDateTime& date) const;
    bool operator>=(const COleDateTime& date) const;

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    const COleDateTime& operator+=(const COleDateTimeSpan dateSpan);
    const COleDateTime& operator-=(const COleDateTimeSpan dateSpan);
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // Returns the number whatever the status is, so an invalid or null date converts silently.
    operator DATE() const { return m_dt; }

    // Each returns 0 on success; an out-of-range value makes the date invalid
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay);
    int SetTime(int nHour, int nMin, int nSec);

    // Accepts "YYYY/MM/DD", "YYYY-MM-DD", "YYYY/MM/DD HH:MM[:SS]", "HH:MM[:SS]" and
    // whatever VarDateFromStr accepts for the locale.  dwFlags: VAR_DATEVALUEONLY,
    // VAR_TIMEVALUEONLY.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // Locale form through VarBstrFromDate, or strftime codes
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    CString Format(LPCTSTR lpszFormat) const;
    // The argument's type picks the meaning: a pointer is a strftime pattern, a UINT names a
    // format by id, and a DWORD carries VarBstrFromDate flags.
    CString Format(UINT nFormatID) const;

    // Public, so code can write the number without touching m_status; whoever does so must keep
    // the two in step.
    DATE m_dt;
    DateTimeStatus m_status;
};

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTimeSpan() noexcept : m_span(0), m_status(valid) {}
    // The number is in days: 1.5 is 36 hours and 1.0 / 24 is one hour. Many times of day have no
    // exact binary fraction, so derived units need rounding.
    COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    // Assigning a number makes the span valid again, even after it was invalid or null.
    const COleDateTimeSpan& operator=(double dblSpanSrc) { m_span = dblSpanSrc; m_status = valid; return *this; }
    bool operator==(const COleDateTimeSpan& dateSpan) const;
    bool operator!=(const COleDateTimeSpan& dateSpan) const;
    bool operator<(const COleDateTimeSpan& dateSpan) const;
    bool operator>(const COleDateTimeSpan& dateSpan) const;
    bool operator<=(const COleDateTimeSpan& dateSpan) const;
    bool operator>=(const COleDateTimeSpan& dateSpan) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    const COleDateTimeSpan& operator+=(const COleDateTimeSpan dateSpan);
    const COleDateTimeSpan& operator-=(const COleDateTimeSpan dateSpan);
    COleDateTimeSpan operator-() const;

    // Like the DATE conversion of COleDateTime, this ignores the status.
    operator double() const { return m_span; }

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    // %D days, %H hours, %M minutes, %S seconds, %% percent
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nID) const;

    double m_span;
    DateTimeSpanStatus m_status;
};

// Archive forms: CTime and CTimeSpan as 64-bit seconds, COleDateTime as status + DATE
CArchive& AFXAPI operator<<(CArchive& ar, CTime time);
// Extraction fills the object by reference and must read the same fields in the order the matching
// insertion wrote them.
CArchive& AFXAPI operator>>(CArchive& ar, CTime& rtime);
CArchive& AFXAPI operator<<(CArchive& ar, CTimeSpan timeSpan);
CArchive& AFXAPI operator>>(CArchive& ar, CTimeSpan& rtimeSpan);
CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& dateSpanSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc);
