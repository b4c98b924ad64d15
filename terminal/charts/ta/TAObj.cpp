// CTAObj: construction, the id tables and the period tests.
#include "TAObj.h"

#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "QuoteDataMgr.h"
#include "TimeLine.h"
#include "ovStock.h"

#include <cstdlib>
#include <ctime>

IMPLEMENT_DYNCREATE(CTAObj, CObject)

namespace {

// Local time of a date YYYYMMDD and a time HHMMSS; FALSE when they form none.
BOOL TAObjLocalTime(INT32 nDate, INT32 nTime, time_t& t, struct tm* pOut = NULL)
{
    // 19700101 counts as no date, just like zero and negative values.
    if (nDate <= 0 || nDate == 19700101)
        return FALSE;
    struct tm tmv = {};
    tmv.tm_year = nDate / 10000 - 1900;
    tmv.tm_mon = nDate / 100 % 100 - 1;
    tmv.tm_mday = nDate % 100;
    tmv.tm_hour = nTime / 10000;
    tmv.tm_min = nTime / 100 % 100;
    tmv.tm_sec = nTime % 100;
    // With -1 mktime works out daylight saving itself. It also fills in tm_wday and tm_yday, which
    // the week tests need, and carries an overlong day into the next month: 20230231 passes the
    // range test and becomes 3 March.
    tmv.tm_isdst = -1;
    if (tmv.tm_year < 70 || tmv.tm_mon < 0 || tmv.tm_mon > 11 || tmv.tm_mday < 1 || tmv.tm_mday > 31)
        return FALSE;
    t = mktime(&tmv);
    if (t == (time_t)-1)
        return FALSE;
    if (pOut != NULL)
        *pOut = tmv;
    return TRUE;
}

// Sunday-based week number of the year, as "%U" gives it.
int TAObjWeekOfYear(const struct tm& tmv)
{
    // Days before the year's first Sunday are week 0: Monday 1 January 2024 gives (0 + 7 - 1) / 7
    // = 0, and Sunday 7 January gives (6 + 7 - 0) / 7 = 1.
    return (tmv.tm_yday + 7 - tmv.tm_wday) / 7;
}

// Codes 11 to 13 are the same periods as 8 to 10, each 3 higher; GetDataFreq relies on that
// distance.
BOOL IsDayFreq(int f) { return f == 8 || f == 11; }
BOOL IsWeekFreq(int f) { return f == 9 || f == 12; }
BOOL IsMonthFreq(int f) { return f == 10 || f == 13; }

// Days since 1970-01-01 of a local calendar date: local days do not split at the zone's offset.
long long TAObjCivilDay(const struct tm& tmv)
{
    long long y = tmv.tm_year + 1900;
    const int m = tmv.tm_mon + 1, d = tmv.tm_mday;
    // Years are counted from March, so that a leap day falls at the end of one. 1 January 1970
    // becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Whether a candidate's local time matches the target's at a frequency; bLast: keep looking.
BOOL TAObjTimeMatches(int nFreq, time_t tTarget, const struct tm& tmTarget, time_t tCand, const struct tm& tmCand,
                      BOOL& bLast)
{
    bLast = FALSE;
    if (IsDayFreq(nFreq))
        return TAObjCivilDay(tmTarget) == TAObjCivilDay(tmCand);
    if (IsWeekFreq(nFreq)) {
        bLast = TRUE;
        const long long nDays = llabs(TAObjCivilDay(tmTarget) - TAObjCivilDay(tmCand));
        // Equality holds just when the candidate lies 0 to 6 days before the target. A Monday bar
        // and a Wednesday target give 2 and 2; a Wednesday bar and a Monday target give 2 and 5.
        // Several bars can pass, so the caller keeps the last one.
        const int nWeekday = ((tmTarget.tm_wday - tmCand.tm_wday) % 7 + 7) % 7;
        return nDays == nWeekday;
    }
    if (IsMonthFreq(nFreq)) {
        bLast = TRUE;
        return tmTarget.tm_year == tmCand.tm_year && tmTarget.tm_mon == tmCand.tm_mon;
    }
    return tTarget / 60 == tCand / 60;
}

} // namespace

CTAObj::CTAObj()
    : m_pDisplayBars(NULL), m_nDisplayCount(0), m_pRealtime(NULL), m_nRtCapacity(0), m_nRtFilled(0), m_nRtCount(0),
      m_nTickBase(0), m_nTickBaseDate(0),
      m_nFreq(8), m_bHasVolume(1), m_nFirstDate(0), m_nFirstTime(0), m_nLastDate(0), m_nLastTime(0), m_nAckDate(0),
      m_dCarriedVolume(0), m_nDBLotSize(1), m_nRtPos(-1), m_nRtFirstUsed(-1), m_nRtLastUsed(-1), m_nCursorBar(0),
      m_dVolumeMax(-1e9), m_dMax{}, m_dMin{}, m_nDecimals{}, m_dKeptMax(0), m_dKeptMin(0), m_nTotalCount(0),
      m_nHistCount(0), m_rcUpdate{}, m_rcLegend{}, m_pColors(NULL), m_nHighBar(0), m_nLowBar(0), m_rcHigh{}, m_rcLow{}
{
}

// The object owns its bars, series and indicators. The two bar buffers are released with free, so
// they must come from malloc or realloc and not from new.
CTAObj::~CTAObj()
{
    free(m_pDisplayBars);
    m_pDisplayBars = NULL;
    FreeRealtime();
    ClearMAStartMarkers();
    for (INT_PTR i = 0; i < m_series.GetSize(); ++i)
        delete static_cast<CTADataSeries*>(m_series[i]);
    m_series.RemoveAll();
    DeleteIndicators();
    m_labelRows.RemoveAll();
    m_labelTexts.RemoveAll();
}

// The counts and the used range are reset together with the pointer, so that they describe an
// empty buffer and not the freed one.
void CTAObj::FreeRealtime()
{
    free(m_pRealtime);
    m_pRealtime = NULL;
    m_nRtCapacity = 0;
    m_nRtFilled = 0;
    m_nRtCount = 0;
    m_nRtFirstUsed = -1;
    m_nRtLastUsed = -1;
}

void CTAObj::DeleteIndicators()
{
    for (INT_PTR i = 0; i < m_overlays.GetSize(); ++i)
        delete m_overlays[i];
    m_overlays.RemoveAll();
    for (INT_PTR i = 0; i < m_subCharts.GetSize(); ++i)
        delete m_subCharts[i];
    m_subCharts.RemoveAll();
}

// Several ids can share a type, as 22 to 25 all give 17. Ids 201 to 213 map to 28 to 40, the gap
// the table leaves between 27 and 41. An unknown id gives 0.
int CTAObj::GetIndicatorType(int nID)
{
    static const int kTypes[41] = {0,  1,  1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 11, 12, 13, 13, 14, 15,
                                   16, 17, 17, 17, 17, 18, 19, 20, 21, 21, 22, 23, 24, 25, 25, 26, 27, 41, 57, 58};
    if (nID >= 1 && nID <= 40)
        return kTypes[nID];
    if (nID >= 201 && nID <= 213)
        return nID - 173;
    return 0;
}

int CTAObj::GetSeriesKind(int nID)
{
    if (nID >= 1 && nID <= 4)
        return 5;
    if ((nID >= 5 && nID <= 8) || nID == 11 || (nID >= 14 && nID <= 20) || (nID >= 22 && nID <= 27) || nID == 29 ||
        nID == 30 || (nID >= 34 && nID <= 36))
        return 3;
    if (nID == 9 || nID == 10)
        return 4;
    if (nID == 12 || nID == 13 || nID == 21 || nID == 28 || (nID >= 31 && nID <= 33) || (nID >= 37 && nID <= 40) ||
        (nID >= 201 && nID <= 214))
        return 2;
    return 0;
}

// Without settings the data is daily (8), and so it is for frequency 1 with chart type 4. When the
// symbol has no adjusted data, 11, 12 and 13 fall back to 8, 9 and 10; without a key the adjusted
// code is kept.
int CTAObj::GetDataFreq(CStockKey* pKey, CKChartModeData* pSettings)
{
    if (pSettings == NULL)
        return 8;
    int nFreq = pSettings->GetFreq();
    if (nFreq == 1 && pSettings->GetChartType(1) == 4)
        nFreq = 8;
    if (nFreq >= 11 && nFreq <= 13 && pKey != NULL && !pKey->IsAdjustDataAvailable())
        nFreq -= 3;
    return nFreq;
}

CString CTAObj::BuildParamString(CIndicatorSetting* pEntry)
{
    CString str;
    if (pEntry == NULL)
        return str;
    const int nID = pEntry->GetID(1);
    const CString strText = pEntry->GetTextParam();
    if (nID == 37) {
        CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
        int nKind = 0;
        // The string stays empty when the symbol cannot be looked up, so a caller gets either both
        // parts or nothing.
        if (!strText.IsEmpty() && pQuotes != NULL && pQuotes->LookUpSymbolInt(110, strText, "", nKind))
            str.Format("%s,%d", (LPCSTR)strText, nKind);
    } else if (nID >= 38 && nID <= 40) {
        str = strText;
    }
    return str;
}

// A date that forms no local time counts as the same period, so bad data does not start a new one.
// With bAck set, two dates up to m_nAckDate also belong together, whatever the day, week or month.
// Frequencies other than day, week and month give FALSE.
BOOL CTAObj::IsSamePeriod(INT32 nDateA, INT32 nDateB, BOOL bAck) const
{
    time_t ta = 0, tb = 0;
    struct tm ma = {}, mb = {};
    if (!TAObjLocalTime(nDateA, 0, ta, &ma) || !TAObjLocalTime(nDateB, 0, tb, &mb))
        return TRUE;
    const BOOL bBothAcked = nDateA <= m_nAckDate && nDateB <= m_nAckDate;
    if (IsDayFreq(m_nFreq))
        return nDateA == nDateB || (bAck && bBothAcked);
    // The year is compared too: the same week or month number a year apart is another period.
    if (IsWeekFreq(m_nFreq)) {
        const BOOL bWeek = IsSameWeek(nDateA, nDateB);
        if (bAck)
            return bWeek || bBothAcked;
        // Without bAck a week is split where the month changes: 31 January and 1 February 2024 are
        // both in week 4 but count as two periods.
        return bWeek && ma.tm_mon == mb.tm_mon;
    }
    if (IsMonthFreq(m_nFreq)) {
        const BOOL bMonth = ma.tm_mon == mb.tm_mon && ma.tm_year == mb.tm_year;
        return bMonth || (bAck && bBothAcked);
    }
    return FALSE;
}

BOOL CTAObj::IsSameWeek(INT32 nDateA, INT32 nDateB)
{
    time_t ta = 0, tb = 0;
    struct tm ma = {}, mb = {};
    if (!TAObjLocalTime(nDateA, 0, ta, &ma) || !TAObjLocalTime(nDateB, 0, tb, &mb))
        return TRUE;
    return TAObjWeekOfYear(ma) == TAObjWeekOfYear(mb) && ma.tm_year == mb.tm_year;
}

BOOL CTAObj::IsWithinPeriod(INT32 a, INT32 b) const
{
    if (IsDayFreq(m_nFreq))
        return a >= b;
    if (IsWeekFreq(m_nFreq))
        return !(b > a && b - a > 6);
    // Dividing by 100 drops the day, so 20240105 and 20240131 both give 202401; a later a also
    // passes.
    if (IsMonthFreq(m_nFreq))
        return a >= b || a / 100 == b / 100;
    return FALSE;
}

// Searches nFrom to nTo, both included, after cutting the range to nLimit and nKeys. Day and
// intraday frequencies return the first match. Week and month frequencies go on to the end and
// return the last one: with month bars of 3 and 20 May, a target in May finds the second. The
// result is -1 when nothing matches.
int CTAObj::FindBarByTime(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, INT32 nDate, INT32 nTime, int nFreq,
                          int nLimit) const
{
    if (pKeys == NULL || nKeys <= 0 || nDate <= 0)
        return -1;
    if (nTo >= nLimit)
        nTo = nLimit - 1;
    if (nTo >= nKeys)
        nTo = nKeys - 1;
    if (nFrom < 0)
        nFrom = 0;
    if (nFrom > nTo)
        return -1;
    time_t tTarget = 0;
    struct tm tmTarget = {};
    if (!TAObjLocalTime(nDate, nTime, tTarget, &tmTarget))
        return -1;
    int nFound = -1;
    for (int i = nFrom; i <= nTo; ++i) {
        if (pKeys[i].m_nDate <= 0)
            continue;
        time_t t = 0;
        struct tm tmv = {};
        if (!TAObjLocalTime(pKeys[i].m_nDate, pKeys[i].m_nTime, t, &tmv))
            continue;
        BOOL bLast = FALSE;
        if (TAObjTimeMatches(nFreq, tTarget, tmTarget, t, tmv, bLast)) {
            nFound = i;
            if (!bLast)
                return i;
        }
    }
    return nFound;
}

int CTAObj::FindBarIndex(int nFreq, INT32 nDate, INT32 nTime, const OVHistData* pBars, int nCount,
                         int nDateMode) const
{
    if (pBars == NULL || nDate <= 0)
        return -1;
    time_t tTarget = 0;
    struct tm tmTarget = {};
    if (!TAObjLocalTime(nDate, nTime, tTarget, &tmTarget))
        return -1;
    int nFound = -1;
    for (int i = 0; i < nCount; ++i) {
        const OVHistData& b = pBars[i];
        // Mode 4 goes by the session date and falls back to the bar's own date where none is set.
        const INT32 nBarDate = nDateMode == 4 && b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
        if (nBarDate <= 0)
            continue;
        // Tick bars are told apart by their sequence, read as HHMMSS as the target's is.
        const INT32 nBarTime = nFreq == 1 ? b.nTickSeq : b.nTime;
        time_t t = 0;
        struct tm tmv = {};
        if (!TAObjLocalTime(nBarDate, nBarTime, t, &tmv))
            continue;
        BOOL bLast = FALSE;
        if (TAObjTimeMatches(nFreq, tTarget, tmTarget, t, tmv, bLast)) {
            nFound = i;
            if (!bLast)
                return i;
        }
    }
    return nFound;
}

// Field 3 is read as seconds since 1970 and turned into a local YYYYMMDD. The result is 0 when
// there is no key or no usable time, so callers must test for it.
INT32 CTAObj::GetToday(CStockKey* pKey)
{
    if (pKey == NULL)
        return 0;
    const INT32 nSeconds = pKey->GetField(3);
    if (nSeconds == OVSTOCK_NOVALUE || nSeconds <= 0)
        return 0;
    const time_t t = (time_t)nSeconds;
    struct tm* p = localtime(&t);
    if (p == NULL)
        return 0;
    return (p->tm_year + 1900) * 10000 + (p->tm_mon + 1) * 100 + p->tm_mday;
}

double CTAObj::ConvertTickVolume(double dVolume, INT32 nUnit, INT32 nLot)
{
    if (nLot <= 0)
        nLot = 1;
    // The volume loses its fraction before it is multiplied, and the rest is integer arithmetic.
    // With unit 1 and lot 100, 149 leaves 49 and gives 1, 150 leaves 50 and gives 2, and -150
    // gives -2.
    const long long v = (long long)dVolume * (long long)nUnit;
    const long long q = v / nLot, r = v % nLot;
    // Halves away from zero.
    if (2 * (r < 0 ? -r : r) >= nLot)
        return (double)(v < 0 ? q - 1 : q + 1);
    return (double)q;
}

namespace {

// Whole days between two local midnights (b - a); FALSE when either date forms no local time.
BOOL TAObjDaysBetween(INT32 a, INT32 b, int& nDays)
{
    time_t ta = 0, tb = 0;
    if (!TAObjLocalTime(a, 0, ta) || !TAObjLocalTime(b, 0, tb))
        return FALSE;
    nDays = (int)((tb - ta) / 86400);
    return TRUE;
}

} // namespace

// Gives the date that belongs to the cursor bar. With bReset the cursor first moves to the last
// loaded bar, and it stays there for later calls such as GetCursorDayCount. While no bar is
// loaded, nDate itself is the answer if it is positive. On FALSE nOut is left untouched.
BOOL CTAObj::GetCursorBarDate(CStockKey* /*pKey*/, int /*nFreq*/, int nLastShown, INT32 nDate, INT32& nOut,
                              BOOL bReset)
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL)
        return FALSE;
    const int nLastLoaded = p->GetEndIndex() - 1;
    if (nLastLoaded < 0) {
        if (nDate <= 0)
            return FALSE;
        nOut = nDate;
        return TRUE;
    }
    if (bReset)
        m_nCursorBar = nLastLoaded;
    if (m_nCursorBar < 0 || m_nCursorBar >= p->GetCapacity())
        return FALSE;
    const INT32 nBarDate = pBars[m_nCursorBar].nDate;
    // At the newest bar, with the end of the data in view, the caller's date wins, then
    // m_nAckDate, and the bar's own date comes last. Any other cursor position gives the bar's
    // date.
    if (m_nCursorBar >= nLastLoaded && nLastShown >= m_nTotalCount - 1) {
        if (nDate > 0 && nDate != 19700101)
            nOut = nDate;
        else if (m_nAckDate > 0)
            nOut = m_nAckDate;
        else
            nOut = nBarDate;
        return TRUE;
    }
    nOut = nBarDate;
    return TRUE;
}

// Counts the calendar days up to nDate that the cursor bar stands for. It uses m_nCursorBar as it
// is, so GetCursorBarDate has to place the cursor first. On FALSE nCount is left untouched.
BOOL CTAObj::GetCursorDayCount(INT32 nDate, int nFreq, int& nCount) const
{
    CTADataSeries* p = GetPriceSeries();
    const OVHistData* pBars = p != NULL ? static_cast<const OVHistData*>(p->GetBuffer()) : NULL;
    if (pBars == NULL || m_nCursorBar < 0 || m_nCursorBar >= p->GetFirstIndex() + p->GetSlotCount() ||
        m_nCursorBar >= p->GetCapacity())
        return FALSE;
    const int nLastLoaded = p->GetEndIndex() - 1;
    if (nLastLoaded < 0) {
        if (nDate <= 0)
            return FALSE;
        nCount = 1;
        return TRUE;
    }
    int nDays = 0;
    if (nFreq >= 8) {
        if (m_nCursorBar > nLastLoaded)
            return FALSE;
        // The first bar has none before it to count from, so its own date is the start and is
        // included: the same date twice gives 0 + 1 = 1.
        if (m_nCursorBar == 0) {
            if (!TAObjDaysBetween(pBars[0].nDate, nDate, nDays))
                return FALSE;
            nCount = nDays + 1;
            return TRUE;
        }
        // A later bar covers the days after the bar before it. With that one on 20240105 and nDate
        // 20240108 the count is 3, for the 6th, 7th and 8th.
        const INT32 nBefore = pBars[m_nCursorBar - 1].nDate;
        if (nBefore <= 0 || !TAObjDaysBetween(nBefore, nDate, nDays))
            return FALSE;
        nCount = nDays;
        return TRUE;
    }
    const INT32 nBarDate = pBars[m_nCursorBar].nDate;
    // An intraday bar stands for one day, except on m_nAckDate, where the days up to nDate are
    // added: 20240105 to 20240108 gives 3 + 1 = 4.
    if (nBarDate != m_nAckDate) {
        nCount = 1;
        return TRUE;
    }
    if (!TAObjDaysBetween(nBarDate, nDate, nDays))
        return FALSE;
    nCount = nDays + 1;
    return TRUE;
}
