// COleDateTime and COleDateTimeSpan.  A DATE counts days from 1899-12-30; before that
// day the integer part counts backwards while the fraction still runs forwards in the
// day (-1.25 is 1899-12-29 06:00), so arithmetic and comparisons go through a linear
// day count.
#include "afxtime.h"
#include "afxexcept.h"
#include "afxarch.h"
#include <math.h>
#include <ctype.h>

// Implements date and span values over the DATE double, with conversion from and to calendar
// fields, system time types, text and archives. Setters check the fields and build the DATE
// through whole seconds; getters go the other way through PartsFromDate. Comparisons and
// arithmetic turn each DATE into linear days first and, where the result is a date, turn it back.
// A status travels with each value: in sums and differences null wins over invalid, and invalid
// over valid.
CString AFXAPI AfxFormatTimeSpan(LPCTSTR pFormat, LONGLONG nDays, LONG nHours, LONG nMinutes, LONG nSeconds);
CString AFXAPI AfxFormatTm(LPCTSTR pszFormat, const struct tm& tmValue);

namespace {

const int nMinYear = 100;
const int nMaxYear = 9999;
const LONGLONG nSecondsPerDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date
LONGLONG DaysFromCivil(LONGLONG y, int m, int d)
{
    // Years are counted from March here, so that the leap day falls at the end. January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The -399 makes the division round down for negative
    // years.
    LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    LONGLONG yoe = y - era * 400;
    // The month term gives the days before a month counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    LONGLONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01, era is 4 and doe
    // is 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years.
void CivilFromDays(LONGLONG z, int& y, int& m, int& d)
{
    z += 719468;
    LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    LONGLONG doe = z - era * 146097;
    // The three corrections take out the leap days, so that dividing by 365 gives a year from 0 to
    // 399 even on the last day of a leap year.
    LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    LONGLONG mp = (5 * doy + 2) / 153;
    d = (int)(doy - (153 * mp + 2) / 5 + 1);
    m = (int)(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    y = (int)(yoe + era * 400 + (m <= 2));
}

const LONGLONG nDaysTo1899 = -25569; // DaysFromCivil(1899, 12, 30)

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int s_rgDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table; DateFromParts tests the month before it calls
    // this.
    return m == 2 && IsLeapYear(y) ? 29 : s_rgDays[m - 1];
}

// Linear days (continuous, increasing with time) from a DATE, and back
double LinearFromDate(DATE dt)
{
    if (dt >= 0)
        return dt;
    // ceil gives the day for a negative DATE. For values between -1 and 0 the day is 0, so -0.25
    // and 0.25 both become 0.25, the same moment.
    double dDays = ceil(dt);
    return dDays - (dt - dDays); // -1.25 -> -1 + 0.25 = -0.75
}

DATE DateFromLinear(double d)
{
    if (d >= 0)
        return d;
    // floor keeps the fraction positive, as the time of day must run forwards: -0.5 becomes day -1
    // and 0.5, giving -1.5, noon on 1899-12-29.
    double dDays = floor(d);
    double dFrac = d - dDays;
    return dDays - dFrac; // -0.75 -> -1 - 0.25 = -1.25
}

// DATE -> whole seconds since 1899-12-30 00:00 (rounded to the nearest second)
bool SecondsFromDate(DATE dt, LONGLONG& nSeconds)
{
    double dLinear = LinearFromDate(dt);
    // Written as a negated range so that NaN fails too. The limits lie a little outside years 100
    // to 9999; they keep the cast below in range, and PartsFromDate makes the exact year test.
    if (!(dLinear > -700000.0 && dLinear < 3000000.0))
        return false;
    // Many times of day have no exact binary fraction, so cutting off instead of rounding could
    // show a time one second early.
    nSeconds = (LONGLONG)floor(dLinear * nSecondsPerDay + 0.5);
    return true;
}

DATE DateFromSeconds(LONGLONG nSeconds)
{
    // Rounds down for negative values, where plain division would round towards zero. For -1
    // second the day is -(86400 / 86400) = -1 and the rest is 86399, which is 23:59:59 on the day
    // before.
    LONGLONG nDays = nSeconds >= 0 ? nSeconds / nSecondsPerDay : -((-nSeconds + nSecondsPerDay - 1) / nSecondsPerDay);
    LONGLONG nRest = nSeconds - nDays * nSecondsPerDay; // 0..86399
    return DateFromLinear((double)nDays + (double)nRest / nSecondsPerDay);
}

struct DateParts
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond, nDayOfWeek, nDayOfYear;
};

bool PartsFromDate(DATE dt, DateParts& parts)
{
    LONGLONG nSeconds;
    // nSeconds is set only on success, so the function must stop here on failure.
    if (!SecondsFromDate(dt, nSeconds))
        return false;
    LONGLONG nDays = nSeconds >= 0 ? nSeconds / nSecondsPerDay : -((-nSeconds + nSecondsPerDay - 1) / nSecondsPerDay);
    LONGLONG nRest = nSeconds - nDays * nSecondsPerDay;
    // Moves the day count from the 1899-12-30 origin to the 1970 origin that CivilFromDays
    // expects.
    LONGLONG nCivil = nDays + nDaysTo1899;
    CivilFromDays(nCivil, parts.nYear, parts.nMonth, parts.nDay);
    if (parts.nYear < nMinYear || parts.nYear > nMaxYear)
        return false;
    parts.nHour = (int)(nRest / 3600);
    parts.nMinute = (int)(nRest / 60 % 60);
    parts.nSecond = (int)(nRest % 60);
    // The remainder can be negative, so 7 is added before the final division. For 1899-12-30,
    // -25569 % 7 is -5, and -5 + 7 + 4 = 6, a Saturday.
    parts.nDayOfWeek = (int)(((nCivil % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday; 0 = Sunday
    parts.nDayOfYear = (int)(nCivil - DaysFromCivil(parts.nYear, 1, 1)) + 1;
    return true;
}

bool DateFromParts(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, DATE& dt)
{
    // The order matters: the month is tested before DaysInMonth uses it as an index.
    if (nYear < nMinYear || nYear > nMaxYear || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 ||
        nSec > 59)
        return false;
    LONGLONG nDays = DaysFromCivil(nYear, nMonth, nDay) - nDaysTo1899;
    // The day count is 64-bit, so the product in seconds does not overflow for the years allowed.
    dt = DateFromSeconds(nDays * nSecondsPerDay + nHour * 3600 + nMin * 60 + nSec);
    return true;
}

// Reads an unsigned number of 1..nMaxDigits digits
bool ReadNumber(const char*& p, int nMaxDigits, int& nValue)
{
    int nDigits = 0;
    nValue = 0;
    while (nDigits < nMaxDigits && *p >= '0' && *p <= '9')
    {
        nValue = nValue * 10 + (*p - '0');
        p++;
        nDigits++;
    }
    // A digit left over after nMaxDigits fails the whole number: with a limit of 4, "12345" is
    // refused and not read as 1234. p has moved even on failure, which is why the callers read
    // through a copy.
    return nDigits > 0 && !(*p >= '0' && *p <= '9');
}

void SkipSpaces(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        p++;
}

// "YYYY/MM/DD" or "YYYY-MM-DD"
bool ParseDatePart(const char*& p, int& y, int& m, int& d)
{
    // Work is done on a copy, so p and the three results change only when the whole date matches.
    const char* q = p;
    int nYear, nMonth, nDay;
    if (!ReadNumber(q, 4, nYear) || (*q != '/' && *q != '-'))
        return false;
    char chSep = *q++;
    // Both separators must be the same; "2024-05/06" is refused. Ranges are not tested here but in
    // DateFromParts.
    if (!ReadNumber(q, 2, nMonth) || *q != chSep)
        return false;
    q++;
    if (!ReadNumber(q, 2, nDay))
        return false;
    p = q;
    y = nYear;
    m = nMonth;
    d = nDay;
    return true;
}

// "HH:MM" or "HH:MM:SS"
bool ParseTimePart(const char*& p, int& h, int& mi, int& s)
{
    const char* q = p;
    // Seconds stay 0 when the text has just hours and minutes.
    int nHour, nMinute, nSecond = 0;
    if (!ReadNumber(q, 2, nHour) || *q != ':')
        return false;
    q++;
    if (!ReadNumber(q, 2, nMinute))
        return false;
    // After a second colon the seconds are required, so "10:30:" fails.
    if (*q == ':')
    {
        q++;
        if (!ReadNumber(q, 2, nSecond))
            return false;
    }
    p = q;
    h = nHour;
    mi = nMinute;
    s = nSecond;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// COleDateTime

COleDateTime WINAPI COleDateTime::GetCurrentTime()
{
    return COleDateTime(_time64(NULL));
}

COleDateTime::COleDateTime(const VARIANT& varSrc) : m_dt(0), m_status(valid)
{
    *this = varSrc;
}

COleDateTime::COleDateTime(__time64_t timeSrc) : m_dt(0), m_status(valid)
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) : m_dt(0), m_status(valid)
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) : m_dt(0), m_status(valid)
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) : m_dt(0), m_status(valid)
{
    // DOS dates hold the year from 1980 in the top 7 bits, then 4 bits of month and 5 of day:
    // 0x5821 gives 44, 1 and 1, which is 2024-01-01. DOS times count seconds in steps of two,
    // hence the * 2.
    SetDateTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11,
                (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2);
}

const COleDateTime& COleDateTime::operator=(const VARIANT& varSrc)
{
    if (varSrc.vt == VT_DATE)
    {
        m_dt = varSrc.date;
        m_status = valid;
    }
    else if (varSrc.vt == VT_NULL)
    {
        m_dt = 0;
        m_status = null;
    }
    else
    {
        VARIANT varDest;
        // VariantChangeType needs an initialised destination, and VariantClear below is then valid
        // whether or not the conversion worked.
        VariantInit(&varDest);
        if (SUCCEEDED(VariantChangeType(&varDest, const_cast<VARIANT*>(&varSrc), 0, VT_DATE)))
        {
            m_dt = varDest.date;
            m_status = valid;
        }
        else
        {
            m_dt = 0;
            m_status = invalid;
        }
        VariantClear(&varDest);
    }
    return *this;
}

const COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    // The value is taken without a range check. One outside the supported years still has status
    // valid, but the field getters return -1 for it.
    m_dt = dtSrc;
    m_status = valid;
    return *this;
}

const COleDateTime& COleDateTime::operator=(const __time64_t& timeSrc)
{
    struct tm ttm;
    if (_localtime64_s(&ttm, &timeSrc) != 0)
    {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    // struct tm counts years from 1900 and months from 0. The fields are local time.
    SetDateTime(ttm.tm_year + 1900, ttm.tm_mon + 1, ttm.tm_mday, ttm.tm_hour, ttm.tm_min, ttm.tm_sec);
    return *this;
}

const COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc)
{
    // The fields are taken as they stand, with no time zone change, and milliseconds are dropped.
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
    return *this;
}

const COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc)
{
    FILETIME ftLocal;
    SYSTEMTIME st;
    // A FILETIME is in UTC, so it is changed to local time before it is split into fields.
    if (FileTimeToLocalFileTime(&filetimeSrc, &ftLocal) && FileTimeToSystemTime(&ftLocal, &st))
    {
        *this = st;
    }
    else
    {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    DATE dt = 0;
    // On bad fields only the status changes and m_dt keeps its former value. The result is 0 for a
    // valid date and 1 otherwise, the reverse of a success flag.
    if (DateFromParts(nYear, nMonth, nDay, nHour, nMin, nSec, dt))
    {
        m_dt = dt;
        m_status = valid;
    }
    else
    {
        m_status = invalid;
    }
    return m_status == valid ? 0 : 1;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec)
{
    // 1899-12-30 is day 0, so the DATE holds just the time: 06:00 is 0.25.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    DateParts parts;
    if (m_status != valid || !PartsFromDate(m_dt, parts))
        return false;
    sysTime.wYear = (WORD)parts.nYear;
    sysTime.wMonth = (WORD)parts.nMonth;
    sysTime.wDay = (WORD)parts.nDay;
    sysTime.wHour = (WORD)parts.nHour;
    sysTime.wMinute = (WORD)parts.nMinute;
    sysTime.wSecond = (WORD)parts.nSecond;
    sysTime.wDayOfWeek = (WORD)parts.nDayOfWeek;
    // Always 0, because PartsFromDate works in whole seconds.
    sysTime.wMilliseconds = 0;
    return true;
}

bool COleDateTime::GetAsUDATE(UDATE& udate) const
{
    if (!GetAsSystemTime(udate.st))
        return false;
    // Cannot be -1 here, since the same status and range tests have just passed.
    udate.wDayOfYear = (USHORT)GetDayOfYear();
    return true;
}

// Each generated getter returns -1 when the status is not valid or the date is out of range. The
// date is split anew on every call.
#define AFX_OLE_DATE_PART(name, member)             \
    int COleDateTime::name() const                  \
    {                                               \
        DateParts parts;                            \
        if (m_status != valid || !PartsFromDate(m_dt, parts)) \
            return -1;                              \
        return parts.member;                        \
    }

AFX_OLE_DATE_PART(GetYear, nYear)
AFX_OLE_DATE_PART(GetMonth, nMonth)
AFX_OLE_DATE_PART(GetDay, nDay)
AFX_OLE_DATE_PART(GetHour, nHour)
AFX_OLE_DATE_PART(GetMinute, nMinute)
AFX_OLE_DATE_PART(GetSecond, nSecond)
AFX_OLE_DATE_PART(GetDayOfYear, nDayOfYear)

#undef AFX_OLE_DATE_PART

int COleDateTime::GetDayOfWeek() const
{
    DateParts parts;
    if (m_status != valid || !PartsFromDate(m_dt, parts))
        return -1;
    // Counts from 1 for Sunday to 7 for Saturday, while the parts and SYSTEMTIME count from 0.
    return parts.nDayOfWeek + 1;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    // The linear form makes -0.25 and 0.25 equal, as they are the same moment. The doubles are
    // compared exactly, with no tolerance.
    return m_status == date.m_status && LinearFromDate(m_dt) == LinearFromDate(date.m_dt);
}

bool COleDateTime::operator!=(const COleDateTime& date) const
{
    return !(*this == date);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // The raw values would mislead before 1899-12-30: -1.75 is 18:00 and -1.25 is 06:00 of the
    // same day, yet -1.75 is the smaller number. The status plays no part in the ordering
    // operators.
    return LinearFromDate(m_dt) < LinearFromDate(date.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& date) const
{
    return LinearFromDate(m_dt) > LinearFromDate(date.m_dt);
}

bool COleDateTime::operator<=(const COleDateTime& date) const
{
    return LinearFromDate(m_dt) <= LinearFromDate(date.m_dt);
}

bool COleDateTime::operator>=(const COleDateTime& date) const
{
    return LinearFromDate(m_dt) >= LinearFromDate(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime dateResult;
    if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null)
    {
        dateResult.m_status = null;
        return dateResult;
    }
    if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid)
    {
        dateResult.m_status = invalid;
        return dateResult;
    }
    // The sum is made in linear days. -1.25 plus half a day is -0.75 + 0.5 = -0.25, which turns
    // back into -1.75, 18:00 on the same day; adding to the raw DATE would land on the next day.
    dateResult.m_dt = DateFromLinear(LinearFromDate(m_dt) + dateSpan.m_span);
    return dateResult;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    // Negation keeps the span's status, so null and invalid are handled by operator+.
    return *this + (-dateSpan);
}

const COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan dateSpan)
{
    *this = *this + dateSpan;
    return *this;
}

const COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan dateSpan)
{
    *this = *this - dateSpan;
    return *this;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan spanResult;
    if (m_status == null || date.m_status == null)
    {
        spanResult.m_status = COleDateTimeSpan::null;
        return spanResult;
    }
    if (m_status != valid || date.m_status != valid)
    {
        spanResult.m_status = COleDateTimeSpan::invalid;
        return spanResult;
    }
    // A plain difference in days, negative when date is the later one.
    spanResult.m_span = LinearFromDate(m_dt) - LinearFromDate(date.m_dt);
    return spanResult;
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    if (lpszDate == NULL)
    {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    const char* p = lpszDate;
    SkipSpaces(p);
    // Text with just a time falls on day 0, so the result is a pure fraction.
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    bool bDate = ParseDatePart(p, y, mo, d);
    bool bTime = false;
    if (bDate)
    {
        const char* q = p;
        SkipSpaces(q);
        // A time must be set off from the date by blanks or a 'T'.
        if (q != p || *q == 'T')
        {
            if (*q == 'T')
                q++;
            bTime = ParseTimePart(q, h, mi, s);
            // If the time does not parse, p stays after the date. The rest of the text, such as "
            // 10:30 PM" with its suffix, then fails the end test and goes to the locale parser.
            if (bTime)
                p = q;
        }
    }
    else
    {
        bTime = ParseTimePart(p, h, mi, s);
    }
    SkipSpaces(p);
    if ((bDate || bTime) && *p == '\0')
    {
        // These flags drop the unwanted half after parsing: the date goes back to day 0, or the
        // time to midnight.
        if (dwFlags & VAR_TIMEVALUEONLY)
        {
            y = 1899;
            mo = 12;
            d = 30;
        }
        if (dwFlags & VAR_DATEVALUEONLY)
            h = mi = s = 0;
        DATE dt = 0;
        // Text of the right form with impossible values, such as 2024-02-30, fails here and is not
        // offered to the locale parser, which might read it in another way.
        if (DateFromParts(y, mo, d, h, mi, s, dt))
        {
            m_dt = dt;
            m_status = valid;
            return true;
        }
        m_dt = 0;
        m_status = invalid;
        return false;
    }

    // other forms: as the locale reads them
    CStringW strWide(lpszDate);
    BSTR bstr = strWide.AllocSysString();
    DATE dt = 0;
    HRESULT hr = VarDateFromStr(bstr, lcid, dwFlags, &dt);
    // Freed before the result is tested, so that both outcomes release the string.
    SysFreeString(bstr);
    if (FAILED(hr))
    {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    m_dt = dt;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    // A null date formats as empty text and an invalid one as a fixed message.
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTime");
    BSTR bstr = NULL;
    if (FAILED(VarBstrFromDate(m_dt, lcid, dwFlags, &bstr)) || bstr == NULL)
        return CString("Invalid DateTime");
    // The BSTR belongs to this function, so it is copied and then freed.
    CString strResult(bstr, (int)SysStringLen(bstr));
    SysFreeString(bstr);
    return strResult;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    DateParts parts;
    if (m_status != valid || !PartsFromDate(m_dt, parts))
        return CString("Invalid DateTime");
    struct tm ttm = {};
    ttm.tm_year = parts.nYear - 1900;
    ttm.tm_mon = parts.nMonth - 1;
    ttm.tm_mday = parts.nDay;
    ttm.tm_hour = parts.nHour;
    ttm.tm_min = parts.nMinute;
    ttm.tm_sec = parts.nSecond;
    ttm.tm_wday = parts.nDayOfWeek;
    // struct tm counts the day of the year from 0, the parts from 1.
    ttm.tm_yday = parts.nDayOfYear - 1;
    // -1 means that it is not known whether daylight saving time applies.
    ttm.tm_isdst = -1;
    return AfxFormatTm(lpszFormat, ttm);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    return Format((LPCTSTR)strFormat);
}

// ---------------------------------------------------------------------------
// COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    // The fields need not be in range and may be negative: 36 hours alone give 1.5 days. The casts
    // keep the divisions from being done in integers.
    m_span = (double)lDays + (double)nHours / 24 + (double)nMins / (24 * 60) + (double)nSecs / nSecondsPerDay;
    m_status = valid;
}

static LONGLONG SpanSeconds(double dSpan)
{
    double d = dSpan * nSecondsPerDay;
    // Rounds to the nearest second, with halves away from zero, so a span and its negative give
    // mirrored results.
    return (LONGLONG)(d >= 0 ? floor(d + 0.5) : ceil(d - 0.5));
}

// The totals use the unrounded span, while the field getters below work on whole seconds.
double COleDateTimeSpan::GetTotalHours() const { return m_span * 24; }
double COleDateTimeSpan::GetTotalMinutes() const { return m_span * 24 * 60; }
double COleDateTimeSpan::GetTotalSeconds() const { return m_span * nSecondsPerDay; }
LONG COleDateTimeSpan::GetDays() const { return (LONG)(SpanSeconds(m_span) / nSecondsPerDay); }
LONG COleDateTimeSpan::GetHours() const { return (LONG)(SpanSeconds(m_span) / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return (LONG)(SpanSeconds(m_span) / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return (LONG)(SpanSeconds(m_span) % 60); }

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& dateSpan) const
{
    return m_status == dateSpan.m_status && m_span == dateSpan.m_span;
}

bool COleDateTimeSpan::operator!=(const COleDateTimeSpan& dateSpan) const
{
    return !(*this == dateSpan);
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& dateSpan) const { return m_span < dateSpan.m_span; }
bool COleDateTimeSpan::operator>(const COleDateTimeSpan& dateSpan) const { return m_span > dateSpan.m_span; }
bool COleDateTimeSpan::operator<=(const COleDateTimeSpan& dateSpan) const { return m_span <= dateSpan.m_span; }
bool COleDateTimeSpan::operator>=(const COleDateTimeSpan& dateSpan) const { return m_span >= dateSpan.m_span; }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTimeSpan spanResult;
    // null is tested first, so null combined with invalid gives null.
    if (m_status == null || dateSpan.m_status == null)
        spanResult.m_status = null;
    else if (m_status != valid || dateSpan.m_status != valid)
        spanResult.m_status = invalid;
    else
        spanResult.m_span = m_span + dateSpan.m_span;
    return spanResult;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + (-dateSpan);
}

const COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan dateSpan)
{
    *this = *this + dateSpan;
    return *this;
}

const COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan dateSpan)
{
    *this = *this - dateSpan;
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    // The copy carries the status along; both subtraction operators that take a span rely on this.
    COleDateTimeSpan spanResult(*this);
    spanResult.m_span = -m_span;
    return spanResult;
}

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    // Null and invalid both give an empty string here, unlike the message used for an invalid
    // date.
    if (m_status != valid)
        return CString();
    return AfxFormatTimeSpan(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CString COleDateTimeSpan::Format(UINT nID) const
{
    CString strFormat;
    strFormat.LoadString(nID);
    return Format(strFormat);
}

// ---------------------------------------------------------------------------
// Archive forms

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    // The archive form is the status as a LONG followed by the double; the reading operator
    // expects that order.
    ar << (LONG)dateSrc.m_status;
    return ar << dateSrc.m_dt;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    LONG lStatus = 0;
    ar >> lStatus;
    // The number is checked before the cast, so a damaged archive cannot put an unknown status in
    // the object. Nothing in dateSrc has changed when this throws.
    if (lStatus < COleDateTime::error || lStatus > COleDateTime::null)
        AfxThrowArchiveException(CArchiveException::genericException);
    dateSrc.m_status = (COleDateTime::DateTimeStatus)lStatus;
    return ar >> dateSrc.m_dt;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& dateSpanSrc)
{
    ar << (LONG)dateSpanSrc.m_status;
    return ar << dateSpanSrc.m_span;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& dateSpanSrc)
{
    LONG lStatus = 0;
    ar >> lStatus;
    // The lowest status accepted for a span is valid, whereas dates start at error.
    if (lStatus < COleDateTimeSpan::valid || lStatus > COleDateTimeSpan::null)
        AfxThrowArchiveException(CArchiveException::genericException);
    dateSpanSrc.m_status = (COleDateTimeSpan::DateTimeSpanStatus)lStatus;
    return ar >> dateSpanSrc.m_span;
}
