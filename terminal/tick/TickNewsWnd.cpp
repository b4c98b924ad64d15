#include "TickNewsWnd.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTickNewsWnd, CTickChildWnd)

namespace {

// yyyymmdd with year, month and day all present; FALSE otherwise.
BOOL ParseFullDate(const CString& strDate, int& y, int& m, int& d)
{
    if (strDate.GetLength() != 8)
        return FALSE;
    for (int i = 0; i < 8; ++i)
        if (strDate[i] < '0' || strDate[i] > '9')
            return FALSE;
    const int n = atoi(strDate);
    y = n / 10000;
    m = n / 100 % 100;
    d = n % 100;
    return y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Days since 1970-01-01 of a civil date.
long DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long)doe - 719468;
}

CString CivilFromDays(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    const int y = (int)(yoe + era * 400) + (m <= 2);
    CString s;
    s.Format("%.4d%.2d%.2d", y, m, d);
    return s;
}

} // namespace

CString CTickNewsWnd::PreviousDay(const CString& strDate)
{
    int y, m, d;
    if (!ParseFullDate(strDate, y, m, d))
        return strDate;
    return CivilFromDays(DaysFromCivil(y, m, d) - 1);
}

CTickNewsWnd::DateRange CTickNewsWnd::SplitDateRange(int nDate, const CString& strEarliest)
{
    DateRange r;
    r.strDate.Format("%d", nDate);
    r.nStockDays = kWindowDays;
    r.strCacheFrom = r.strCacheTo = r.strStockEnd = r.strDate;
    int y, m, d;
    if (!ParseFullDate(r.strDate, y, m, d))
        return r;
    const long nEnd = DaysFromCivil(y, m, d);
    CString strE = strEarliest;
    int ey, em, ed;
    if (!ParseFullDate(strE, ey, em, ed))
    {
        strE = r.strDate;
        ey = y, em = m, ed = d;
    }
    const long h = nEnd - DaysFromCivil(ey, em, ed);
    if (h < kWindowDays)
    {
        r.strStockEnd = PreviousDay(strEarliest);
        r.nStockDays = kWindowDays - (int)h - 1;
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
    }
    else if (h == kWindowDays)
    {
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    else
    {
        r.strCacheTo = r.strDate;
        r.strCacheFrom = CivilFromDays(nEnd - (kWindowDays - 1));
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    return r;
}
