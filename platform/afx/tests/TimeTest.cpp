// CTime/CTimeSpan in local time (the tests run at UTC+8) and COleDateTime/COleDateTimeSpan.
#include "afx.h"
#include "CoreTestResources.h"
#include <gtest/gtest.h>
#include <math.h>
#include <string>

namespace {

// The value counts seconds in UTC, so the local-time checks that use it hold only where the
// process runs at UTC+8. In another zone CTime(2024, 1, 15, 9, 30, 0) would give a different
// count.
const __time64_t tMonday0930 = 1705282200; // 2024-01-15 09:30:00 at UTC+8 (01:30 UTC)

// Turns the text into a std::string so that EXPECT_EQ compares characters and prints both sides
// when they differ.
std::string Str(const CString& s)
{
    return std::string(s);
}

TEST(CoreTime, LocalTimeAtUtcPlus8)
{
    CTime t(2024, 1, 15, 9, 30, 0);
    EXPECT_EQ(tMonday0930, t.GetTime());
    EXPECT_EQ(2024, t.GetYear());
    EXPECT_EQ(1, t.GetMonth());
    EXPECT_EQ(15, t.GetDay());
    EXPECT_EQ(9, t.GetHour());
    EXPECT_EQ(30, t.GetMinute());
    EXPECT_EQ(0, t.GetSecond());
    // CTime counts weekdays from 1 for Sunday, so Monday is 2. SYSTEMTIME below counts from 0,
    // which is why the same day is 1 in st.wDayOfWeek.
    EXPECT_EQ(2, t.GetDayOfWeek()); // Monday
    EXPECT_EQ("2024/01/15 09:30:00", Str(t.Format("%Y/%m/%d %H:%M:%S")));
    EXPECT_EQ("2024/01/15 01:30:00", Str(t.FormatGmt("%Y/%m/%d %H:%M:%S")));
    EXPECT_EQ("2024年01月15日 Monday", Str(t.Format("%Y年%m月%d日 %A")));

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(2024, st.wYear);
    EXPECT_EQ(9, st.wHour);
    EXPECT_EQ(1, st.wDayOfWeek);
    EXPECT_EQ(tMonday0930, CTime(st).GetTime());

    // a FILETIME is UTC
    SYSTEMTIME stUtc = {2024, 1, 1, 15, 1, 30, 0, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&stUtc, &ft));
    EXPECT_EQ(tMonday0930, CTime(ft).GetTime());

    // A DOS date packs the years since 1980 from bit 9, the month from bit 5 and the day in the
    // low five bits.
    WORD wDosDate = (WORD)(((2024 - 1980) << 9) | (1 << 5) | 15);
    // DOS time stores seconds in steps of two, so the 5 in the low bits means 10 seconds. That is
    // why the expected value is tMonday0930 + 10.
    WORD wDosTime = (WORD)((9 << 11) | (30 << 5) | 5);
    EXPECT_EQ(tMonday0930 + 10, CTime(wDosDate, wDosTime).GetTime());

    __time64_t tNow = _time64(NULL);
    // The clock is read twice, so the second may turn between the reads. A difference of up to two
    // seconds is accepted.
    EXPECT_LE(llabs(CTime::GetCurrentTime().GetTime() - tNow), 2);
}

TEST(CoreTime, ArithmeticCrossesLocalMidnight)
{
    CTime t(2024, 1, 15, 23, 30, 0);
    CTime later = t + CTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(16, later.GetDay()); // local midnight, while UTC is still the afternoon of the 15th
    EXPECT_EQ(0, later.GetHour());
    EXPECT_EQ(30, later.GetMinute());
    EXPECT_EQ(3, later.GetDayOfWeek());

    CTime end(2024, 3, 1, 0, 0, 0);
    // From noon on February 28 to midnight on March 1 is 36 hours because 2024 has a February 29;
    // in a common year it would be 12. GetHours gives what is left after whole days (12),
    // GetTotalHours the full 36.
    CTimeSpan span = end - CTime(2024, 2, 28, 12, 0, 0); // leap year
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(12, span.GetHours());
    EXPECT_EQ(36, span.GetTotalHours());
    // This overload takes the format from a string resource, so the test needs the string table
    // with IDS_CORE_SPAN in its module.
    EXPECT_EQ("1 天 12:00:00", Str(span.Format(IDS_CORE_SPAN)));

    CTime u = t;
    // 23:30:00 on the 15th plus 1 day 2:03:04 is 01:33:04 on the 17th. Taking 4 seconds off gives
    // the 01:33:00 checked below, and leaves u exactly 1 day 2:03:00 after t.
    u += CTimeSpan(1, 2, 3, 4);
    EXPECT_EQ(CTimeSpan(1, 2, 3, 4), u - t);
    u -= CTimeSpan(0, 0, 0, 4);
    EXPECT_EQ("2024/01/17 01:33:00", Str(u.Format("%Y/%m/%d %H:%M:%S")));
    EXPECT_TRUE(t < u);
    EXPECT_TRUE(u > t);
    EXPECT_TRUE(t == u - CTimeSpan(1, 2, 3, 0));
    EXPECT_TRUE(t != u);
}

TEST(CoreTime, TimeSpanParts)
{
    CTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(2, span.GetDays());
    EXPECT_EQ(3, span.GetHours());
    EXPECT_EQ(4, span.GetMinutes());
    EXPECT_EQ(5, span.GetSeconds());
    // The totals convert the whole span and drop smaller units: 51 hours, 3064 minutes, 183845
    // seconds. The getters above return only the remainder within the next larger unit.
    EXPECT_EQ(2 * 24 + 3, span.GetTotalHours());
    EXPECT_EQ((2 * 24 + 3) * 60 + 4, span.GetTotalMinutes());
    EXPECT_EQ(((2 * 24 + 3) * 60 + 4) * 60 + 5, span.GetTotalSeconds());
    EXPECT_EQ("2d 03:04:05 %", Str(span.Format("%Dd %H:%M:%S %%")));
    // A single argument is a number of seconds, unlike the four-part form of days, hours, minutes
    // and seconds.
    EXPECT_EQ(CTimeSpan(0, 0, 0, 10), CTimeSpan(5) + CTimeSpan(5));
}

TEST(CoreOleDateTime, PartsAndDateValue)
{
    COleDateTime dt(2024, 2, 29, 13, 45, 30);
    ASSERT_EQ(COleDateTime::valid, dt.GetStatus());
    // A DATE counts days from 1899-12-30, with the time as a fraction of a day. 2024-02-29 is day
    // 45351 and 13:45:30 is 49530 / 86400, about 0.573.
    EXPECT_NEAR(45351 + (13 * 3600 + 45 * 60 + 30) / 86400.0, dt.m_dt, 1e-9);
    EXPECT_EQ(2024, dt.GetYear());
    EXPECT_EQ(2, dt.GetMonth());
    EXPECT_EQ(29, dt.GetDay());
    EXPECT_EQ(13, dt.GetHour());
    EXPECT_EQ(45, dt.GetMinute());
    EXPECT_EQ(30, dt.GetSecond());
    EXPECT_EQ(5, dt.GetDayOfWeek()); // Thursday
    EXPECT_EQ(60, dt.GetDayOfYear());
    EXPECT_EQ("2024-02-29 13:45:30", Str(dt.Format("%Y-%m-%d %H:%M:%S")));
    // Format without arguments follows the user's locale, so only the presence of the year's
    // digits can be checked.
    EXPECT_NE(-1, dt.Format().Find("2024"));

    // SetDate returns a status in which 0 means valid. 2023 has no February 29, so the object
    // turns invalid, its year reads -1 and Format returns a fixed text whatever pattern it is
    // given.
    EXPECT_NE(0, dt.SetDate(2023, 2, 29));
    EXPECT_EQ(COleDateTime::invalid, dt.GetStatus());
    EXPECT_EQ(-1, dt.GetYear());
    EXPECT_EQ("Invalid DateTime", Str(dt.Format("%Y")));
    // SetTime replaces the whole value, not just the time part. The object becomes valid again and
    // its date falls back to day zero, 1899-12-30, hence the year 1899.
    EXPECT_EQ(0, dt.SetTime(6, 7, 8));
    EXPECT_EQ(1899, dt.GetYear());
    EXPECT_EQ(8, dt.GetSecond());
    EXPECT_NE(0, dt.SetTime(24, 0, 0));
}

TEST(CoreOleDateTime, AgreesWithVariantTimeConversions)
{
    // SYSTEMTIME lists the day of the week before the day of the month, so {1899, 12, 6, 30, ...}
    // is Saturday the 30th. The rows cover day zero, the day before it, a much earlier date, and
    // the years 100 and 9999 at the ends of the DATE range.
    const SYSTEMTIME cases[] = {
        {2024, 3, 2, 5, 9, 8, 7, 0}, {1899, 12, 6, 30, 0, 0, 0, 0},  {1899, 12, 5, 29, 6, 0, 0, 0},
        {1800, 1, 3, 1, 23, 59, 59, 0}, {100, 1, 5, 1, 0, 0, 0, 0}, {9999, 12, 5, 31, 23, 59, 59, 0},
        {2000, 2, 2, 29, 12, 0, 1, 0},
    };
    for (const SYSTEMTIME& st : cases)
    {
        double dExpected = 0;
        // The system's own conversion supplies the expected value, so the class is measured
        // against OLE and not against its own arithmetic. The cast is needed because the function
        // takes a pointer to non-const.
        ASSERT_TRUE(SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&st), &dExpected));
        COleDateTime dt(st);
        ASSERT_EQ(COleDateTime::valid, dt.GetStatus()) << st.wYear;
        // The tolerance is in days; 1e-9 of a day is under a tenth of a millisecond, far below the
        // one-second resolution of the cases.
        EXPECT_NEAR(dExpected, dt.m_dt, 1e-9) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        SYSTEMTIME back;
        ASSERT_TRUE(dt.GetAsSystemTime(back));
        EXPECT_EQ(st.wYear, back.wYear);
        EXPECT_EQ(st.wMonth, back.wMonth);
        EXPECT_EQ(st.wDay, back.wDay);
        EXPECT_EQ(st.wHour, back.wHour);
        EXPECT_EQ(st.wMinute, back.wMinute);
        EXPECT_EQ(st.wSecond, back.wSecond);
        EXPECT_EQ(st.wDayOfWeek, back.wDayOfWeek);
        SYSTEMTIME stVariant;
        // The reverse check: the system reads m_dt as the class computed it, which shows that the
        // stored double can be handed to other DATE users.
        ASSERT_TRUE(VariantTimeToSystemTime(dt.m_dt, &stVariant));
        EXPECT_EQ(st.wDay, stVariant.wDay);
        EXPECT_EQ(st.wHour, stVariant.wHour);
    }
    // Before day zero the whole part is negative but the fraction still counts forward from
    // midnight. December 29 is day -1 and 06:00 is a quarter, so the value is -1.25 and not -0.75.
    EXPECT_NEAR(-1.25, COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, 1e-9);
}

TEST(CoreOleDateTime, ArithmeticAndOrderAcrossDayZero)
{
    COleDateTime morning(1899, 12, 29, 6, 0, 0);  // DATE -1.25
    COleDateTime evening(1899, 12, 29, 18, 0, 0); // DATE -1.75
    // The raw doubles order the other way round, -1.75 being less than -1.25. Comparison therefore
    // has to go by the moment in time and not by m_dt.
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(morning < evening);
    // Subtracting the raw values would give -0.5; the true distance from 06:00 to 18:00 is +0.5.
    COleDateTimeSpan span = evening - morning;
    EXPECT_NEAR(0.5, span.GetTotalDays(), 1e-9);
    // 18:00 on the 29th plus 12 hours is 06:00 on the 30th, DATE 0.25. Adding 0.5 to the raw -1.75
    // would give -1.25, which is 06:00 on the 29th.
    COleDateTime next = evening + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(30, next.GetDay());
    EXPECT_EQ(6, next.GetHour());
    EXPECT_EQ(12, (next + COleDateTimeSpan(0, 6, 0, 0)).GetHour());
    // Goes back across day zero. These values are quarters of a day, which a double holds exactly,
    // so the test can ask for equality.
    EXPECT_EQ(morning, next - COleDateTimeSpan(1, 0, 0, 0));

    COleDateTime dt(2024, 12, 31, 23, 0, 0);
    dt += COleDateTimeSpan(0, 1, 30, 0);
    EXPECT_EQ("2025/01/01 00:30:00", Str(dt.Format("%Y/%m/%d %H:%M:%S")));
    // A single double is a number of days. 00:30 on January 1 goes back to December 31, day 366 of
    // the leap year 2024.
    dt -= COleDateTimeSpan(1.0);
    EXPECT_EQ(2024, dt.GetYear());
    EXPECT_EQ(366, dt.GetDayOfYear());

    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // An invalid operand makes the result invalid, for a date plus a span as well as for the
    // difference of two dates.
    EXPECT_EQ(COleDateTime::invalid, (bad + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (bad - dt).GetStatus());
}

TEST(CoreOleDateTime, SpanParts)
{
    COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(2, span.GetHours());
    EXPECT_EQ(3, span.GetMinutes());
    EXPECT_EQ(4, span.GetSeconds());
    // Unlike the CTimeSpan totals, these are doubles that keep the smaller units as a fraction: 26
    // hours plus 3 minutes and 4 seconds.
    EXPECT_NEAR(26 + 3 / 60.0 + 4 / 3600.0, span.GetTotalHours(), 1e-9);
    EXPECT_NEAR(93784, span.GetTotalSeconds(), 1e-6);
    EXPECT_EQ("1 02:03:04", Str(span.Format("%D %H:%M:%S")));
    COleDateTimeSpan negative = -span;
    // The sign shows in the separate parts too: minus 1 day 2 hours reads as -1 day and -2 hours.
    EXPECT_EQ(-1, negative.GetDays());
    EXPECT_EQ(-2, negative.GetHours());
    EXPECT_TRUE(negative < span);
}

TEST(CoreOleDateTime, ParseCommonForms)
{
    // With flags 0 both halves are parsed: a missing time becomes midnight and a missing date
    // becomes 1899-12-30. The two VAR_ flags drop one half even when the text has both.
    struct
    {
        const char* text;
        DWORD dwFlags;
        int y, mo, d, h, mi, s;
    } cases[] = {
        {"2024/03/05", 0, 2024, 3, 5, 0, 0, 0},
        {"2024/3/5 09:08:07", 0, 2024, 3, 5, 9, 8, 7},
        {"2024-03-05 09:08", 0, 2024, 3, 5, 9, 8, 0},
        {"  2024/12/31 23:59:59  ", 0, 2024, 12, 31, 23, 59, 59},
        {"09:08:07", 0, 1899, 12, 30, 9, 8, 7},
        {"2024/03/05 09:08:07", VAR_DATEVALUEONLY, 2024, 3, 5, 0, 0, 0},
        {"2024/03/05 09:08:07", VAR_TIMEVALUEONLY, 1899, 12, 30, 9, 8, 7},
    };
    for (const auto& c : cases)
    {
        COleDateTime dt;
        ASSERT_TRUE(dt.ParseDateTime(c.text, c.dwFlags)) << c.text;
        EXPECT_EQ(COleDateTime::valid, dt.GetStatus());
        EXPECT_EQ(c.y, dt.GetYear()) << c.text;
        EXPECT_EQ(c.mo, dt.GetMonth()) << c.text;
        EXPECT_EQ(c.d, dt.GetDay()) << c.text;
        EXPECT_EQ(c.h, dt.GetHour()) << c.text;
        EXPECT_EQ(c.mi, dt.GetMinute()) << c.text;
        EXPECT_EQ(c.s, dt.GetSecond()) << c.text;
    }
    const char* bad[] = {"2024/13/01", "2024/02/30", "25:00:00", "abc", ""};
    for (const char* text : bad)
    {
        // Starts from a valid date, so the invalid status checked below can only come from the
        // failed parse.
        COleDateTime dt(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(text)) << text;
        EXPECT_EQ(COleDateTime::invalid, dt.GetStatus()) << text;
    }
    COleDateTime dt;
    dt.ParseDateTime("2024/03/05");
    EXPECT_EQ(3, dt.GetDayOfWeek()); // Tuesday
    // 31 days of January, 29 of February and 5 of March make day 65.
    EXPECT_EQ(65, dt.GetDayOfYear());
}

TEST(CoreOleDateTime, FromTimeValuesInLocalTime)
{
    // The count is UTC and the object holds local time, so 01:30 UTC reads as 09:30 here.
    COleDateTime fromTime(tMonday0930);
    EXPECT_EQ(2024, fromTime.GetYear());
    EXPECT_EQ(15, fromTime.GetDay());
    EXPECT_EQ(9, fromTime.GetHour());
    EXPECT_EQ(30, fromTime.GetMinute());

    SYSTEMTIME stUtc = {2024, 1, 1, 15, 1, 30, 0, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&stUtc, &ft));
    EXPECT_EQ(fromTime, COleDateTime(ft));

    VARIANT var;
    VariantInit(&var);
    var.vt = VT_DATE;
    var.date = fromTime.m_dt;
    EXPECT_EQ(fromTime, COleDateTime(var));
    var.vt = VT_BSTR;
    // The VARIANT owns this string, and VariantClear below frees it. It can do so only while vt
    // still says VT_BSTR.
    var.bstrVal = SysAllocString(L"garbage");
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(var).GetStatus());
    VariantClear(&var);

    COleDateTime now = COleDateTime::GetCurrentTime();
    CTime tNow = CTime::GetCurrentTime();
    // The time_t is turned into local time first; otherwise the difference would include the
    // zone's 8 hours.
    COleDateTimeSpan diff = now - COleDateTime(tNow.GetTime());
    EXPECT_LE(fabs(diff.GetTotalSeconds()), 2.0);
}

TEST(CoreTime, ArchiveForms)
{
    CMemFile file;
    CTime t(tMonday0930);
    COleDateTime dt(2024, 2, 29, 13, 45, 30);
    COleDateTime dtNull;
    dtNull.SetStatus(COleDateTime::null);
    {
        // The inner scope closes the storing archive, which flushes its buffer into the file.
        // Without that the length and the reading below could miss data.
        CArchive ar(&file, CArchive::store);
        ar << t << CTimeSpan(1, 0, 0, 0) << dt << dtNull << COleDateTimeSpan(0.5);
    }
    // The time and the span take 8 bytes each. The OLE types take 12 each, because a status is
    // stored beside the 8-byte double; that is how the null status survives the trip.
    EXPECT_EQ(8u + 8 + 12 + 12 + 12, file.GetLength());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CTime t2;
    CTimeSpan span;
    COleDateTime dt2, dtNull2;
    COleDateTimeSpan dspan;
    // The bytes carry no type information, so the values must be read in the order in which they
    // were written.
    ar >> t2 >> span >> dt2 >> dtNull2 >> dspan;
    EXPECT_EQ(t, t2);
    EXPECT_EQ(86400, span.GetTotalSeconds());
    EXPECT_EQ(dt, dt2);
    EXPECT_EQ(COleDateTime::null, dtNull2.GetStatus());
    EXPECT_EQ(0.5, dspan.GetTotalDays());
}

} // namespace
