// CTime and CTimeSpan: seconds since 1970 UTC, broken down in the C runtime's local time.
#include "afxtime.h"
#include "afxexcept.h"
#include "afxarch.h"

namespace {

// strftime into a CString; an empty format gives an empty string
CString FormatTm(LPCTSTR pszFormat, const struct tm& tmValue)
{
    // strftime returns 0 for an empty result as well as for a short buffer, so an empty format is
    // settled before the loop.
    if (pszFormat == NULL || *pszFormat == '\0')
        return CString();
    size_t nSize = 256;
    for (int nTry = 0; nTry < 8; nTry++)
    {
        CString str;
        LPTSTR p = str.GetBuffer((int)nSize);
        size_t n = strftime(p, nSize, pszFormat, &tmValue);
        // A return of 0 may mean a short buffer or a format that yields no text. Once the buffer
        // is ample the empty result is accepted: a 3-character format has a limit of 1072, so
        // sizes 256 and 1024 are tried and 4096 ends the loop.
        if (n > 0 || nSize > 16 * strlen(pszFormat) + 1024)
        {
            str.ReleaseBuffer((int)n);
            return str;
        }
        nSize *= 4;
    }
    return CString();
}

// "%D %H:%M:%S"-style span formatting shared by CTimeSpan and COleDateTimeSpan
CString FormatSpan(LPCTSTR pFormat, LONGLONG nDays, LONG nHours, LONG nMinutes, LONG nSeconds)
{
    CString strResult;
    if (pFormat == NULL)
        return strResult;
    for (LPCTSTR p = pFormat; *p != '\0';)
    {
        int nLen = CString::CharLength(p);
        // Only a single-byte '%' with a character after it starts a directive. Longer characters
        // are copied whole, and a lone '%' at the end is kept as text.
        if (nLen == 1 && *p == '%' && p[1] != '\0')
        {
            switch (p[1])
            {
            case '%':
                strResult += '%';
                break;
            case 'D':
                // Days are not padded, while the other fields get two digits: 1 day, 2 hours, 3
                // minutes and 4 seconds under "%D %H:%M:%S" give "1 02:03:04".
                strResult.AppendFormat("%I64d", nDays);
                break;
            case 'H':
                strResult.AppendFormat("%02ld", nHours);
                break;
            case 'M':
                strResult.AppendFormat("%02ld", nMinutes);
                break;
            case 'S':
                strResult.AppendFormat("%02ld", nSeconds);
                break;
            default:
                // An unknown directive stays in the output with its percent sign.
                strResult += '%';
                strResult += p[1];
                break;
            }
            p += 2;
            continue;
        }
        strResult.Append(p, nLen);
        p += nLen;
    }
    return strResult;
}

} // namespace

CString AFXAPI AfxFormatTimeSpan(LPCTSTR pFormat, LONGLONG nDays, LONG nHours, LONG nMinutes, LONG nSeconds);
// Gives code outside this file access to FormatSpan, which has internal linkage.
CString AFXAPI AfxFormatTimeSpan(LPCTSTR pFormat, LONGLONG nDays, LONG nHours, LONG nMinutes, LONG nSeconds)
{
    return FormatSpan(pFormat, nDays, nHours, nMinutes, nSeconds);
}

CString AFXAPI AfxFormatTm(LPCTSTR pszFormat, const struct tm& tmValue);
CString AFXAPI AfxFormatTm(LPCTSTR pszFormat, const struct tm& tmValue)
{
    return FormatTm(pszFormat, tmValue);
}

// ---------------------------------------------------------------------------
// CTimeSpan

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + (__time64_t)24 * lDays)))
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    return FormatSpan(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CString CTimeSpan::Format(UINT nID) const
{
    CString strFormat;
    strFormat.LoadString(nID);
    return Format(strFormat);
}

// ---------------------------------------------------------------------------
// CTime

CTime WINAPI CTime::GetCurrentTime()
{
    return CTime(_time64(NULL));
}

BOOL WINAPI CTime::IsValidFILETIME(const FILETIME& ft)
{
    ULONGLONG n = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    // The constant is the span from 1601 to 1970 in 100 ns units: 134774 days of 86400 seconds,
    // times 10000000. Earlier times have no valid CTime value.
    return n >= 116444736000000000ULL;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm atm = {};
    atm.tm_sec = nSec;
    atm.tm_min = nMin;
    atm.tm_hour = nHour;
    atm.tm_mday = nDay;
    // struct tm counts months from 0 and years from 1900, so March 2024 becomes 2 and 124.
    atm.tm_mon = nMonth - 1;
    atm.tm_year = nYear - 1900;
    atm.tm_isdst = nDST;
    // The fields are read as local time and normalised, so 31 April becomes 1 May rather than an
    // error. A negative nDST lets the runtime decide whether daylight time applies. A time it
    // cannot represent returns -1 and throws.
    m_time = _mktime64(&atm);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

// Unpacks the DOS bit fields: 7 bits of year from 1980, 4 of month, 5 of day; then 5 of hour, 6 of
// minute and 5 of two-second units. Date 0x5862 gives 44, 3 and 2, which is 2 March 2024.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
            (wDosTime & 0x1F) * 2, nDST)
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST) : m_time(0)
{
    // Years before 1900 leave the time at 0. Later years go through the field constructor and can
    // throw, and milliseconds are dropped.
    if (st.wYear >= 1900)
        *this = CTime((int)st.wYear, (int)st.wMonth, (int)st.wDay, (int)st.wHour, (int)st.wMinute,
                      (int)st.wSecond, nDST);
}

CTime::CTime(const FILETIME& ft, int /*nDST*/)
{
    // a FILETIME is UTC: 100 ns units since 1601
    ULONGLONG n = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    // Tested first because the unsigned subtraction would wrap round to a huge value. Fractions of
    // a second are cut off.
    if (n < 116444736000000000ULL)
        m_time = 0;
    else
        m_time = (__time64_t)((n - 116444736000000000ULL) / 10000000ULL);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    if (ptm == NULL)
        return NULL;
    if (_gmtime64_s(ptm, &m_time) != 0)
        return NULL;
    return ptm;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (ptm == NULL)
        return NULL;
    if (_localtime64_s(ptm, &m_time) != 0)
        return NULL;
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm ttm;
    if (GetLocalTm(&ttm) == NULL)
        return false;
    st.wYear = (WORD)(1900 + ttm.tm_year);
    st.wMonth = (WORD)(1 + ttm.tm_mon);
    // Both structures count weekdays from Sunday as 0, so no offset is needed here.
    st.wDayOfWeek = (WORD)ttm.tm_wday;
    st.wDay = (WORD)ttm.tm_mday;
    st.wHour = (WORD)ttm.tm_hour;
    st.wMinute = (WORD)ttm.tm_min;
    st.wSecond = (WORD)ttm.tm_sec;
    st.wMilliseconds = 0;
    return true;
}

static struct tm LocalTmOrZero(__time64_t t)
{
    struct tm ttm = {};
    // The runtime can leave fields at -1 on failure. Clearing them makes the getters return fixed
    // values instead: year 1900, month 1, day 0.
    if (_localtime64_s(&ttm, &t) != 0)
        memset(&ttm, 0, sizeof(ttm));
    return ttm;
}

int CTime::GetYear() const { return LocalTmOrZero(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTmOrZero(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTmOrZero(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTmOrZero(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTmOrZero(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTmOrZero(m_time).tm_sec; }
// Sunday is 1 and Saturday is 7, one more than in struct tm.
int CTime::GetDayOfWeek() const { return LocalTmOrZero(m_time).tm_wday + 1; }

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm ttm;
    if (GetLocalTm(&ttm) == NULL)
        return CString();
    return FormatTm(pszFormat, ttm);
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm ttm;
    if (GetGmtTm(&ttm) == NULL)
        return CString();
    return FormatTm(pszFormat, ttm);
}

CString CTime::Format(UINT nFormatID) const
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    return Format(strFormat);
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    return FormatGmt(strFormat);
}

CArchive& CTime::Serialize64(CArchive& ar)
{
    // One method serves both directions. The value travels as a 64-bit integer, and loading must
    // read exactly what storing wrote.
    if (ar.IsStoring())
        return ar << (LONGLONG)m_time;
    LONGLONG t = 0;
    ar >> t;
    m_time = t;
    return ar;
}

// Takes a copy because Serialize64 is not const; this lets constant times be stored too.
CArchive& AFXAPI operator<<(CArchive& ar, CTime time)
{
    return time.Serialize64(ar);
}

CArchive& AFXAPI operator>>(CArchive& ar, CTime& rtime)
{
    return rtime.Serialize64(ar);
}

CArchive& AFXAPI operator<<(CArchive& ar, CTimeSpan timeSpan)
{
    return ar << (LONGLONG)timeSpan.GetTimeSpan();
}

CArchive& AFXAPI operator>>(CArchive& ar, CTimeSpan& rtimeSpan)
{
    LONGLONG t = 0;
    // Reading into a local first leaves rtimeSpan unchanged if the archive throws.
    ar >> t;
    rtimeSpan = CTimeSpan(t);
    return ar;
}
