// CKChartPaneWnd: the three latest bars of the symbol, from the stored history and today's data.
#include "KChartPaneWnd.h"

#include "KChartModeData.h"
#include "TAObj.h"
#include "TAStockKey.h"
#include "ovStock.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

namespace {

const int kTradeTicks = 1;
const double kNoTickVolume = -2147483648.0;

// Turns seconds of the day into an hhmmss number: 34230 gives 9 * 10000 + 30 * 100 + 30 = 93030. A
// missing time and midnight both give 0.
INT32 Hhmmss(INT32 nSeconds)
{
    if (nSeconds == OVSTOCK_NOVALUE || nSeconds <= 0)
        return 0;
    return nSeconds / 3600 * 10000 + nSeconds / 60 % 60 * 100 + nSeconds % 60;
}

INT32 FieldOr0(CStockKey* pKey, int nField)
{
    const INT32 n = pKey->GetField(nField);
    return n == OVSTOCK_NOVALUE ? 0 : n;
}

// Live volumes in the history's unit: x the feed's volume unit, / the history's lot size.
double ScaleVolume(CStockKey* pKey, int nFreq, double dVolume)
{
    // A missing or non-positive unit or lot size counts as 1, which also rules out division by
    // zero. A volume of 500 with unit 100 and lot 1000 becomes 50.
    INT32 nUnit = pKey->GetField(128);
    if (nUnit == OVSTOCK_NOVALUE || nUnit < 1)
        nUnit = 1;
    INT32 nLot = pKey->GetDBLotSize(nFreq);
    if (nLot < 1)
        nLot = 1;
    return dVolume * (double)nUnit / (double)nLot;
}

// bar[2] is the newest place. The oldest bar is dropped and bar[2] is left zeroed for the caller
// to fill.
void ShiftLeft(KChartLatestBars& r)
{
    r.bar[0] = r.bar[1];
    r.bar[1] = r.bar[2];
    memset(&r.bar[2], 0, sizeof(r.bar[2]));
}

// The newest up to three history bars, right-aligned; the number read.
int ReadHistory(CStockKey* pKey, int nFreq, int nDate, KChartLatestBars& r)
{
    OVHistData* p = NULL;
    int n = pKey->GetNewHistData(nFreq, nDate, 0, 3, 0, &p, 1, 1);
    if (p == NULL)
        return 0;
    // The clamp keeps the copy inside the three bars whatever count comes back. With n = 2, p[0]
    // goes to bar[1] and p[1] to bar[2], while bar[0] keeps its zeros.
    n = std::max(0, std::min(n, 3));
    for (int i = 0; i < n; ++i)
        r.bar[3 - n + i] = p[i];
    ::CoTaskMemFree(p);
    return n;
}

// The session date of a time of the day (seconds): the session that holds it, else today.
INT32 SessionDateOf(CStockKey* pKey, INT32 nSeconds, INT32 nToday)
{
    int start[3] = {}, end[3] = {}, date[3] = {};
    const int n = pKey->GetSegDataParam(start, end, date, 3);
    // Both ends of a session count as inside it, and the first match wins. A session without a
    // positive date is passed over.
    for (int i = 0; i < n && i < 3; ++i)
        if (nSeconds >= start[i] && nSeconds <= end[i] && date[i] > 0)
            return date[i];
    return nToday;
}

void RebuildFromTicks(CStockKey* pKey, int nFreq, INT32 nToday, KChartLatestBars& r)
{
    const int nTicks = pKey->GetTickCurrentIndex(kTradeTicks);
    if (nTicks <= 0)
        return;
    ShiftLeft(r);
    for (int k = 0; k < 3 && k < nTicks; ++k)
    {
        const int nIndex = nTicks - 1 - k;
        const INT32 nSeconds = pKey->GetTickField(kTradeTicks, nIndex, 47);
        const INT32 nPrice = pKey->GetTickField(kTradeTicks, nIndex, 48);
        if (nSeconds == OVSTOCK_NOVALUE || nSeconds <= 0 || nPrice == OVSTOCK_NOVALUE || nPrice == 0)
            break;
        OVHistData& b = r.bar[2 - k];
        b.nDate = nToday;
        b.nSessionDate = SessionDateOf(pKey, nSeconds, nToday);
        b.nTime = Hhmmss(nSeconds);
        b.nOpen = b.nHigh = b.nLow = b.nClose = nPrice;
        // The no-value mark has to be caught before scaling, or it would enter the bar as a huge
        // negative or positive volume.
        const INT32 nVolume = pKey->GetTickField(kTradeTicks, nIndex, 51);
        b.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : ScaleVolume(pKey, nFreq, nVolume);
    }
}

void RebuildFromMinutes(CStockKey* pKey, int nFreq, INT32 nToday, KChartLatestBars& r)
{
    OVMinTick* p = NULL;
    CTAStockKey view(pKey);
    const int n = view.GetNewMinTickData(kTradeTicks, nFreq, &p);
    // The free below stands outside this test so that a buffer returned with no records is
    // released too; CoTaskMemFree accepts null.
    if (n > 0 && p != NULL)
    {
        ShiftLeft(r);
        for (int k = 0; k < 3 && k < n; ++k)
        {
            const OVMinTick& m = p[n - 1 - k];
            OVHistData& b = r.bar[2 - k];
            b.nDate = nToday;
            // Minute records carry their own session date, unlike ticks, which have to be looked
            // up by time in SessionDateOf.
            b.nSessionDate = m.nSessionDate;
            b.nTime = Hhmmss(m.nTime);
            b.nOpen = m.nOpen;
            b.nHigh = m.nHigh;
            b.nLow = m.nLow;
            b.nClose = m.nClose;
            b.dVolume = ScaleVolume(pKey, nFreq, m.nVolume);
        }
    }
    ::CoTaskMemFree(p);
}

INT32 QuoteClose(CStockKey* pKey)
{
    return pKey->GetSymbolType() == 17 ? FieldOr0(pKey, 49) : FieldOr0(pKey, 48);
}

void AddQuoteBar(CStockKey* pKey, int nFreq, INT32 nToday, KChartLatestBars& r)
{
    const INT32 nLast = FieldOr0(pKey, 48);
    ShiftLeft(r);
    OVHistData& b = r.bar[2];
    b.nDate = b.nSessionDate = nToday;
    b.nTime = 0;
    const INT32 nOpen = FieldOr0(pKey, 7), nHigh = FieldOr0(pKey, 8), nLow = FieldOr0(pKey, 9);
    // A missing or zero open, high or low falls back to the last price. Callers check LastPriceUp
    // first, so that price is above zero here.
    b.nOpen = nOpen != 0 ? nOpen : nLast;
    b.nHigh = nHigh != 0 ? nHigh : nLast;
    b.nLow = nLow != 0 ? nLow : nLast;
    b.nClose = QuoteClose(pKey);
    const INT32 nVolume = pKey->GetField(52);
    b.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : ScaleVolume(pKey, nFreq, nVolume);
}

void MergeQuote(CStockKey* pKey, int nFreq, BOOL bHistory, KChartLatestBars& r)
{
    OVHistData& b = r.bar[2];
    const INT32 nVolume = pKey->GetField(52);
    if (!bHistory)
    {
        b.nOpen = FieldOr0(pKey, 7);
        b.nHigh = FieldOr0(pKey, 8);
        b.nLow = FieldOr0(pKey, 9);
        b.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : (double)nVolume;
    }
    else
    {
        b.nHigh = std::max(b.nHigh, FieldOr0(pKey, 8));
        b.nLow = std::min(b.nLow, FieldOr0(pKey, 9));
        // Today's volume is added to the total of the stored period, after scaling to its unit:
        // 900 stored and 50 scaled make 950. The caller merges only if the history's date is
        // before today, as otherwise today would be counted twice.
        if (nVolume != OVSTOCK_NOVALUE)
            b.dVolume += ScaleVolume(pKey, nFreq, nVolume);
    }
    b.nClose = QuoteClose(pKey);
}

// Tells whether there is a last price above zero, not whether the price rose. Live data is used
// only when this holds.
BOOL LastPriceUp(CStockKey* pKey)
{
    const INT32 n = pKey->GetField(48);
    return n != OVSTOCK_NOVALUE && n > 0;
}

} // namespace

// Returns 1 if b falls in another bar than a, for yyyymmdd dates. The order of the first four
// tests decides ties: two zero dates give 1, and so do two dates of 19700101.
int CKChartPaneWnd::DifferentPeriod(INT32 a, INT32 b, int nFreq)
{
    if (a == 0)
        return 1;
    if (b == 0)
        return 0;
    if (b == 19700101)
        return 1;
    if (a == 19700101)
        return 0;
    // The year is compared as well as the month, or December of one year would match December of
    // the next.
    if (nFreq == 10 || nFreq == 13)
        return a / 100 % 100 != b / 100 % 100 || a / 10000 != b / 10000 ? 1 : 0;
    if (nFreq == 9 || nFreq == 12)
        return CTAObj::IsSameWeek(a, b) ? 0 : 1;
    // For other frequencies two dates count as different periods, even when they are equal.
    return 1;
}

// Fills the record with up to three bars, newest in bar[2], from stored history and, where that
// stops short of today, live data. A missing argument or invalid quote returns FALSE with the
// record untouched; an unknown frequency returns FALSE with it zeroed.
BOOL CKChartPaneWnd::BuildLatestBars(CStockKey* pKey, CKChartModeData* pMode, KChartLatestBars* pRecord, int nDate)
{
    if (pKey == NULL || !pKey->IsQuoteValid() || pRecord == NULL || pMode == NULL)
        return FALSE;
    // From here on -1 alone means "the latest bars", and the tests below compare with exactly that
    // value.
    if (nDate < 1)
        nDate = -1;
    KChartLatestBars& r = *pRecord;
    memset(&r, 0, sizeof(r));
    const INT32 nToday = CTAObj::GetToday(pKey);
    const int f = CTAObj::GetDataFreq(pKey, pMode);
    const BOOL bLast = LastPriceUp(pKey);

    if (f == 1)
    {
        OVHistTick* p = NULL;
        int n = pKey->GetNewTickData(nDate, 0, 3, 0, &p, 1, 1);
        if (p != NULL)
        {
            n = std::max(0, std::min(n, 3));
            for (int k = 0; k < n; ++k)
            {
                // The buffer runs from oldest to newest, so it is read from its end: k = 0 fills
                // bar[2].
                const OVHistTick& t = p[n - 1 - k];
                OVHistData& b = r.bar[2 - k];
                b.nDate = t.nDate;
                b.nSessionDate = t.nSessionDate;
                b.nTime = t.nTime;
                b.dVolume = t.dVolume;
                b.nTickSeq = t.nTickSeq;
                b.nOpen = b.nHigh = b.nLow = b.nClose = t.nPrice;
            }
            ::CoTaskMemFree(p);
        }
        // With no stored ticks bar[2].nDate is still 0, which is below today, so empty history
        // also leads to live ticks.
        if (nDate == -1 && r.bar[2].nDate < nToday && bLast)
            RebuildFromTicks(pKey, f, nToday, r);
        return TRUE;
    }
    if (f >= 2 && f <= 7)
    {
        ReadHistory(pKey, f, nDate, r);
        if (nDate == -1)
        {
            if (r.bar[2].nDate < nToday && bLast)
                RebuildFromMinutes(pKey, f, nToday, r);
        }
        else if (nDate != nToday)
        {
            // For a past day, history whose newest bar is of another date is thrown away, so the
            // caller gets zeroed bars rather than those of a wrong day.
            if (r.bar[2].nDate != nDate)
                memset(&r, 0, sizeof(r));
        }
        else if (bLast)
            RebuildFromMinutes(pKey, f, nToday, r);
        return TRUE;
    }
    if (f == 8 || f == 11)
    {
        ReadHistory(pKey, f, nDate, r);
        if (nDate != -1 && nDate != nToday && r.bar[2].nDate != nDate)
            memset(&r, 0, sizeof(r));
        // The quote supplies a bar when today is asked for, or when the latest bars are wanted and
        // history is empty or ends before today.
        const BOOL bQuoteBar =
            (nDate == -1 && (pKey->GetHistAckDate(f) < nToday || pKey->GetHistDataCount(f) == 0)) || nDate == nToday;
        if (bQuoteBar && bLast)
            AddQuoteBar(pKey, f, nToday, r);
        return TRUE;
    }
    if (f == 9 || f == 10 || f == 12 || f == 13)
    {
        ReadHistory(pKey, f, nDate, r);
        const long nAck = pKey->GetHistAckDate(f);
        const BOOL bHistory = pKey->GetHistDataCount(f) > 0;
        if (nDate == -1 && (nAck < nToday || !bHistory) && bLast)
        {
            // A new week or month, or empty history, starts a bar of its own; otherwise today's
            // quote is folded into the stored bar of the running period.
            if (!bHistory || DifferentPeriod(nAck, nToday, f) == 1)
                AddQuoteBar(pKey, f, nToday, r);
            else
                MergeQuote(pKey, f, bHistory, r);
        }
        return TRUE;
    }
    return FALSE;
}

// Uses the pane's own settings. If the pane has none, the null check in the other overload returns
// FALSE.
BOOL CKChartPaneWnd::BuildLatestBars(CStockKey* pKey, KChartLatestBars* pRecord, int nDate) const
{
    return BuildLatestBars(pKey, GetKChartModeData(), pRecord, nDate);
}
