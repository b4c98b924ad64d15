/*
 * Builds the alternating rising and falling columns of a point-and-figure chart from stored
 * history and live quotes, and tracks which of them are in view. Stored records, then live ones,
 * pass through Feed, which extends the last column or starts the opposite one, so their order
 * decides the result. Load sets the parameters and fills the view; scrolling reads more history at
 * either end and rebuilds. Live merging rolls back to a snapshot and feeds again only what live
 * data can change. The column list owns its columns.
 */
#include "OXChartData.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "KChartModeData.h"
#include "TAObj.h"
#include "TAStockKey.h"
#include "ovStock.h"

namespace {

const int kTradeTicks = 1;
// More columns than this, with a full window, drop the far side's columns.
const int kKeepColumns = 200;

// 34265 seconds is 9 hours, 31 minutes and 5 seconds, giving 93105.
INT32 Hhmmss(INT32 nSeconds)
{
    return nSeconds / 3600 * 10000 + nSeconds / 60 % 60 * 100 + nSeconds % 60;
}

BOOL IsTickFreq(int nFreq)
{
    return nFreq == 1;
}

// Bars of these frequencies need a time within the day; AddBar skips them when the time is zero.
BOOL IsMinuteFreq(int nFreq)
{
    return nFreq >= 2 && nFreq <= 7;
}

// A tick becomes a bar whose four prices are equal, so ticks and bars share one record list and
// one set of block and replay routines.
OVHistData FromTick(const OVHistTick& t)
{
    OVHistData r;
    memset(&r, 0, sizeof(r));
    r.nDate = t.nDate;
    r.nSessionDate = t.nSessionDate;
    r.nTime = t.nTime;
    r.dVolume = t.dVolume;
    r.nTickSeq = t.nTickSeq;
    r.nClose = r.nOpen = r.nHigh = r.nLow = t.nPrice;
    return r;
}

// Ticks can share a date and a time, so the sequence number is needed to tell them apart when two
// blocks are joined.
BOOL SamePosition(const OVHistData& a, const OVHistData& b)
{
    return a.nDate == b.nDate && a.nTime == b.nTime && a.nTickSeq == b.nTickSeq;
}

} // namespace

COXChartData::COXChartData()
    : m_nBoxMode(1), m_nBoxParam(50), m_nReversal(3), m_nBoxSize(1), m_bHasData(FALSE), m_bLiveMerged(FALSE),
      m_nFreq(8), m_nDecimals(0), m_nHighestBox(0), m_nLowestBox(0), m_nVisibleStart(0), m_nVisibleCount(0),
      m_bOlderExhausted(FALSE), m_bNewestReached(FALSE), m_nFirstLiveColumn(-1), m_dMaxVolume(-1),
      m_bLastUpdatedInPlace(FALSE)
{
    memset(&m_lastStoredOriginal, 0, sizeof(m_lastStoredOriginal));
    ResetBuild();
    memset(&m_snap, 0, sizeof(m_snap));
}

COXChartData::~COXChartData()
{
    FreeColumns();
}

void COXChartData::FreeColumns()
{
    for (COXColumn* p : m_columns)
        delete p;
    m_columns.clear();
}

// State -1 means that no column exists yet; afterwards the state is the direction of the last
// column, 1 rising and 0 falling.
void COXChartData::ResetBuild()
{
    memset(&m_build, 0, sizeof(m_build));
    m_build.nState = -1;
}

void COXChartData::Reset()
{
    FreeColumns();
    m_stored.clear();
    m_live.clear();
    m_bHasData = FALSE;
    m_bLiveMerged = FALSE;
    m_nHighestBox = m_nLowestBox = 0;
    m_nVisibleStart = m_nVisibleCount = 0;
    m_bOlderExhausted = FALSE;
    m_bNewestReached = FALSE;
    m_nFirstLiveColumn = -1;
    m_dMaxVolume = -1;
    m_bLastUpdatedInPlace = FALSE;
    ResetBuild();
    memset(&m_snap, 0, sizeof(m_snap));
}

// The index counts from the left edge of the view, not from the first column held.
const COXColumn* COXChartData::GetVisibleColumn(int i) const
{
    if (i < 0 || i >= m_nVisibleCount)
        return NULL;
    return GetColumn(m_nVisibleStart + i);
}

const COXColumn* COXChartData::GetColumn(int i) const
{
    return i >= 0 && i < (int)m_columns.size() ? m_columns[i] : NULL;
}

// Returns -1 while newer history is still to be read, because the number of columns right of the
// view is then unknown.
int COXChartData::GetNewerCount() const
{
    if (!m_bNewestReached)
        return -1;
    return std::max(0, (int)m_columns.size() - m_nVisibleStart - m_nVisibleCount);
}

// ---------------------------------------------------------------------------------------------
// Prices and boxes

INT32 COXChartData::NormalizePrice(INT32 nPrice, int nDecimals)
{
    // Prices are brought to four decimals so that one box size fits them all: 1234 with two
    // decimals becomes 123400, and 12345 with five becomes 1234, the last digit being cut off. The
    // work is done in 64 bits and the result clamped, so a large price saturates instead of
    // wrapping round.
    INT64 v = nPrice;
    for (int d = nDecimals; d < 4; ++d)
        v *= 10;
    for (int d = nDecimals; d > 4; --d)
        v /= 10;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN + 1)
        v = INT32_MIN + 1;
    return (INT32)v;
}

INT32 COXChartData::NormalizePrice(INT32 nPrice) const
{
    return NormalizePrice(nPrice, m_nDecimals);
}

// Only mode 0 fixes the box size here; for other modes it stays as it was until ComputeBoxSize
// runs. Existing columns are not rebuilt.
void COXChartData::SetParams(int nBoxMode, int nBoxParam, int nReversal, int nFreq, int nDecimals)
{
    m_nBoxMode = nBoxMode;
    m_nBoxParam = nBoxParam;
    m_nReversal = std::max(1, nReversal);
    m_nFreq = nFreq;
    m_nDecimals = nDecimals;
    if (nBoxMode == 0)
        m_nBoxSize = std::max(1, nBoxParam);
}

INT32 COXChartData::ComputeBoxSize(CStockKey* pKey)
{
    if (m_nBoxMode == 0)
        m_nBoxSize = m_nBoxParam;
    else if (m_nBoxMode == 1 && pKey != NULL)
    {
        // Mode 1 makes the box a share of the latest close, the parameter counting hundredths of a
        // percent. A close of 100.00 is 10000 with two decimals, 1000000 when normalized, and with
        // parameter 50 gives a box of 5000, which is 0.5 percent. When the history call does not
        // return exactly one bar, a quote field stands in for the close.
        INT32 nClose = 0;
        OVHistData* p = NULL;
        if (pKey->GetNewHistData(8, -1, 0, 1, 0, &p, 1, 0) == 1 && p != NULL)
            nClose = p[0].nClose;
        else
            nClose = pKey->GetField(6);
        // The array is released whatever count came back, since the call may have set the pointer
        // without returning one bar.
        if (p != NULL)
            ::CoTaskMemFree(p);
        if (nClose == OVSTOCK_NOVALUE)
            nClose = 0;
        const double dSize = (double)m_nBoxParam * (double)NormalizePrice(nClose) * 0.0001;
        m_nBoxSize = dSize >= INT32_MAX ? INT32_MAX : (INT32)dSize;
    }
    // A missing or very low close truncates to a size of zero, and the box routines divide by this
    // value.
    if (m_nBoxSize < 1)
        m_nBoxSize = 1;
    if (m_nReversal < 1)
        m_nReversal = 1;
    return m_nBoxSize;
}

INT32 COXChartData::FloorBox(INT32 p) const
{
    // Integer division rounds towards zero, so a negative price that is not on a box edge needs
    // one box less: with box 5, -7 gives quotient -1, corrected to -2, hence -10.
    const INT64 b = m_nBoxSize;
    INT64 q = (INT64)p / b;
    if ((INT64)p % b != 0 && p < 0)
        --q;
    return (INT32)(b * q);
}

// A price on a box edge is its own ceiling; otherwise the ceiling is one box above the floor. With
// box 5, 10 stays 10 and 12 becomes 15.
INT32 COXChartData::CeilBox(INT32 p) const
{
    const INT32 f = FloorBox(p);
    return f == p ? p : (INT32)((INT64)f + m_nBoxSize);
}

// ---------------------------------------------------------------------------------------------
// Column building

COXColumn* COXChartData::NewColumn(int nDirection, INT32 nLowBox, INT32 nHighBox, INT32 nDate, INT32 nTime,
                                   int nRecord)
{
    // Running out of memory drops all columns, not just the new one, so a caller that gets NULL
    // must stop and must not touch a column pointer it took earlier. nRecord is the index of the
    // stored record that opened the column, or -1 for a live one.
    COXColumn* p = new (std::nothrow) COXColumn;
    if (p == NULL)
    {
        FreeColumns();
        return NULL;
    }
    memset(p, 0, sizeof(*p));
    p->nDirection = nDirection;
    p->nLowBox = nLowBox;
    p->nHighBox = nHighBox;
    p->nDate = nDate;
    p->nTime = nTime;
    p->nFirstRecord = nRecord;
    try
    {
        m_columns.push_back(p);
    }
    catch (...)
    {
        // The list did not take the pointer, so it has to be deleted here before the others are
        // freed.
        delete p;
        FreeColumns();
        return NULL;
    }
    m_bHasData = TRUE;
    return p;
}

void COXChartData::TakeBoxRange(const COXColumn& c)
{
    // The first column replaces the range instead of widening it; the initial zeros would
    // otherwise hold the lowest box at 0.
    if (m_columns.size() == 1)
    {
        m_nHighestBox = c.nHighBox;
        m_nLowestBox = c.nLowBox;
        return;
    }
    m_nHighestBox = std::max(m_nHighestBox, c.nHighBox);
    m_nLowestBox = std::min(m_nLowestBox, c.nLowBox);
}

BOOL COXChartData::AddTick(INT32 nDate, INT32 nTime, INT32 p, int nRecord)
{
    // A tick without time or price is skipped, and TRUE lets the build go on; FALSE is kept for a
    // build that cannot continue.
    if (nTime == 0 || p == 0)
        return TRUE;
    BuildState& s = m_build;
    const INT32 b = m_nBoxSize;
    if (s.nState < 0)
    {
        const BOOL bFirst = s.nCount == 0 && s.nDate == 0;
        if (bFirst)
        {
            s.nDate = nDate;
            s.nTime = nTime;
            s.nOpen = s.nHigh = s.nLow = p;
            s.nCount = 0;
            s.nSequence = 0;
        }
        s.nHigh = std::max(s.nHigh, p);
        s.nLow = std::min(s.nLow, p);
        ++s.nCount;
        // Until the first column exists, the rounded-up box of the first tick is the reference.
        // With box 10, a first tick at 101 sets 110, and 105 rounds to 110 too, so it only adds to
        // the high, the low and the count.
        const INT32 c = CeilBox(p);
        if (bFirst || c == s.nRef)
        {
            s.nRef = c;
            return TRUE;
        }
        // The first tick with another ceiling decides the direction. With reference 110, a tick at
        // 123 gives a rising column from 110 to 120, and one at 95 a falling column from 100 to
        // 110. The column covers the records gathered so far, so its first record is 0 unless a
        // live tick completed it.
        COXColumn* pCol = c >= s.nRef ? NewColumn(1, s.nRef, FloorBox(p), s.nDate, s.nTime, nRecord < 0 ? -1 : 0)
                                      : NewColumn(0, c, s.nRef, s.nDate, s.nTime, nRecord < 0 ? -1 : 0);
        if (pCol == NULL)
            return FALSE;
        if (pCol->nLowBox > pCol->nHighBox)
            std::swap(pCol->nLowBox, pCol->nHighBox);
        pCol->nRecordCount = s.nCount;
        pCol->nOpen = s.nOpen;
        pCol->nHigh = s.nHigh;
        pCol->nLow = s.nLow;
        pCol->nClose = p;
        pCol->nSequence = s.nSequence;
        s.nState = pCol->nDirection;
        TakeBoxRange(*pCol);
        return TRUE;
    }
    COXColumn* pCur = m_columns.empty() ? NULL : m_columns.back();
    if (pCur == NULL)
        return FALSE;
    const INT32 f = FloorBox(p);
    const INT32 c = CeilBox(p);
    int nNew = -1;
    INT32 nLowBox = 0, nHighBox = 0;
    if (s.nState == 1)
    {
        // A rising column grows to the rounded-down price, but a turn is measured from the
        // rounded-up price, so only boxes fully crossed count. With box 10, reversal 3 and top
        // 150, a tick at 121 rounds to 130, two boxes, and nothing turns; 120 is three boxes and
        // opens a falling column from 140, one box under the top, down to 120.
        if (f >= pCur->nHighBox)
            pCur->nHighBox = f;
        else if (((INT64)pCur->nHighBox - c) / b >= m_nReversal)
        {
            nNew = 0;
            nHighBox = pCur->nHighBox - b;
            nLowBox = c;
        }
    }
    else
    {
        // The mirror case: with box 10, reversal 3 and bottom 100, a tick at 130 opens a rising
        // column from 110 to 130.
        if (c <= pCur->nLowBox)
            pCur->nLowBox = c;
        else if (((INT64)f - pCur->nLowBox) / b >= m_nReversal)
        {
            nNew = 1;
            nLowBox = pCur->nLowBox + b;
            nHighBox = f;
        }
    }
    // A tick that neither extends nor turns the column still belongs to it, so its count, close,
    // high and low are updated.
    if (nNew < 0)
    {
        ++pCur->nRecordCount;
        pCur->nClose = p;
        pCur->nHigh = std::max(pCur->nHigh, p);
        pCur->nLow = std::min(pCur->nLow, p);
        TakeBoxRange(*pCur);
        return TRUE;
    }
    // The sequence numbers the columns that start on one date, from 0, and restarts when a column
    // opens on another date. The state keeps the date of the last column's start, not that of the
    // last record.
    int nSeq = 0;
    if (nDate != s.nDate)
        s.nDate = nDate;
    else
        nSeq = s.nSequence + 1;
    COXColumn* pCol = NewColumn(nNew, nLowBox, nHighBox, nDate, nTime, nRecord);
    if (pCol == NULL)
        return FALSE;
    s.nSequence = nSeq;
    pCol->nSequence = nSeq;
    pCol->nRecordCount = 1;
    pCol->nOpen = pCol->nHigh = pCol->nLow = pCol->nClose = p;
    s.nState = nNew;
    TakeBoxRange(*pCol);
    return TRUE;
}

// A zero high or low marks a bar without prices; letting it in would drag a falling column down to
// box 0.
BOOL COXChartData::IsBarUsable(const OVHistData& bar) const
{
    if (bar.nHigh == 0 || bar.nLow == 0)
        return FALSE;
    return !(IsMinuteFreq(m_nFreq) && bar.nTime == 0);
}

BOOL COXChartData::AddBar(const OVHistData& raw, int nRecord)
{
    if (!IsBarUsable(raw))
        return TRUE;
    const INT32 nHighP = NormalizePrice(raw.nHigh);
    const INT32 nLowP = NormalizePrice(raw.nLow);
    const INT32 nCloseP = NormalizePrice(raw.nClose);
    const INT32 b = m_nBoxSize;
    // The high is rounded down and the low up, so a bar counts only for box edges it really
    // reached. A narrow bar can have H below L: with box 10, high 128 and low 122 give 120 and
    // 130.
    const INT32 H = FloorBox(nHighP);
    const INT32 L = CeilBox(nLowP);
    BuildState& s = m_build;
    if (s.nState < 0)
    {
        if (s.nCount == 0)
        {
            s.nDate = raw.nDate;
            s.nTime = raw.nTime;
            s.nSequence = 0;
            s.nHigh = nHighP;
            s.nLow = nLowP;
            s.nFirstHigh = nHighP;
            s.nFirstLow = nLowP;
            s.nHMax = H;
            s.nLMin = L;
        }
        s.nHigh = std::max(s.nHigh, nHighP);
        s.nLow = std::min(s.nLow, nLowP);
        s.nHMax = std::max(s.nHMax, H);
        s.nLMin = std::min(s.nLMin, L);
        ++s.nCount;
        // Bars are gathered until their joint range spans the reversal. With box 10 and reversal
        // 3, a range of 100 to 120 is two boxes and waits; a later high of 131 raises the top to
        // 130 and the first column is made.
        if (((INT64)s.nHMax - s.nLMin) / b < m_nReversal)
            return TRUE;
        // The range alone gives no direction, so the close of the completing bar decides: at or
        // above the middle, 115 for a range of 100 to 130, the column rises, otherwise it falls.
        const BOOL bX = nCloseP >= (INT32)(((INT64)s.nLMin + s.nHMax) / 2);
        COXColumn* pCol = NewColumn(bX ? 1 : 0, s.nLMin, s.nHMax, s.nDate, s.nTime, nRecord < 0 ? -1 : 0);
        if (pCol == NULL)
            return FALSE;
        pCol->nRecordCount = s.nCount;
        pCol->nHigh = s.nHigh;
        pCol->nLow = s.nLow;
        pCol->nOpen = bX ? s.nFirstHigh : s.nFirstLow;
        pCol->nClose = bX ? s.nHigh : s.nLow;
        pCol->nSequence = s.nSequence;
        s.nState = pCol->nDirection;
        TakeBoxRange(*pCol);
        return TRUE;
    }
    COXColumn* pCur = m_columns.empty() ? NULL : m_columns.back();
    if (pCur == NULL)
        return FALSE;
    int nNew = -1;
    INT32 nLowBox = 0, nHighBox = 0;
    if (s.nState == 1)
    {
        // Extension is tested before the turn, so a bar that makes a new high and also falls far
        // enough to reverse only extends the column. With box 10, reversal 3 and top 150, a bar
        // from 101 to 152 keeps the column rising, although its low is still recorded below.
        if (H >= pCur->nHighBox)
            pCur->nHighBox = H;
        else if (((INT64)pCur->nHighBox - L) / b >= m_nReversal)
        {
            nNew = 0;
            nLowBox = L;
            nHighBox = pCur->nHighBox - b;
        }
    }
    else
    {
        // For a falling column a new low wins in the same way over a high that would reverse it.
        if (L <= pCur->nLowBox)
            pCur->nLowBox = L;
        else if (((INT64)H - pCur->nLowBox) / b >= m_nReversal)
        {
            nNew = 1;
            nLowBox = pCur->nLowBox + b;
            nHighBox = H;
        }
    }
    if (nNew < 0)
    {
        ++pCur->nRecordCount;
        pCur->nHigh = std::max(pCur->nHigh, nHighP);
        pCur->nLow = std::min(pCur->nLow, nLowP);
        // For bars the column's close is the extreme in its own direction, the latest bar's high
        // when rising and its low when falling, not the bar's closing price.
        pCur->nClose = pCur->nDirection ? nHighP : nLowP;
        TakeBoxRange(*pCur);
        return TRUE;
    }
    int nSeq = 0;
    if (raw.nDate != s.nDate)
        s.nDate = raw.nDate;
    else
        nSeq = s.nSequence + 1;
    // The current column must not be used after this call, because a failure in it frees all
    // columns.
    COXColumn* pCol = NewColumn(nNew, nLowBox, nHighBox, raw.nDate, raw.nTime, nRecord);
    if (pCol == NULL)
        return FALSE;
    s.nSequence = nSeq;
    pCol->nSequence = nSeq;
    pCol->nRecordCount = 1;
    pCol->nHigh = nHighP;
    pCol->nLow = nLowP;
    pCol->nOpen = pCol->nClose = nNew ? nHighP : nLowP;
    s.nState = nNew;
    TakeBoxRange(*pCol);
    return TRUE;
}

BOOL COXChartData::Feed(const OVHistData& r, int nRecord)
{
    // The volume is taken before the filters, so a record that AddTick or AddBar skips still
    // counts towards the maximum.
    if (r.dVolume > m_dMaxVolume)
        m_dMaxVolume = r.dVolume;
    if (IsTickFreq(m_nFreq))
        return AddTick(r.nDate, r.nTime, NormalizePrice(r.nClose), nRecord);
    return AddBar(r, nRecord);
}

// The last column is copied whole besides the column count, because later records change it in
// place. nRecord is the first stored record that is not yet part of the saved state.
void COXChartData::TakeSnapshot(int nRecord)
{
    m_snap.bValid = TRUE;
    m_snap.nRecord = nRecord;
    m_snap.nColumns = m_columns.size();
    if (!m_columns.empty())
        m_snap.last = *m_columns.back();
    m_snap.state = m_build;
    m_snap.nHighestBox = m_nHighestBox;
    m_snap.nLowestBox = m_nLowestBox;
    m_snap.dMaxVolume = m_dMaxVolume;
}

BOOL COXChartData::Rebuild()
{
    // Everything is derived again from the stored and live records, so column pointers and indexes
    // obtained earlier are no longer valid.
    FreeColumns();
    ResetBuild();
    m_bHasData = FALSE;
    m_nHighestBox = m_nLowestBox = 0;
    m_dMaxVolume = -1;
    m_snap.bValid = FALSE;
    // Day and longer bars: the newest stored bar may be the quote's period, which live data raises.
    const int n = (int)m_stored.size();
    // With 500 stored records the snapshot is normally taken after the last one; when live data
    // has changed record 499 in place, it is taken before that record so that Replay can feed it
    // again.
    const int nReplayFrom = m_bLastUpdatedInPlace && n > 0 ? n - 1 : n;
    for (int i = 0; i < n; ++i)
    {
        // This must come before Feed, or the snapshot would already contain the record to be
        // replayed.
        if (i == nReplayFrom)
            TakeSnapshot(i);
        if (!Feed(m_stored[i], i))
            return FALSE;
    }
    if (!m_snap.bValid)
        TakeSnapshot(n);
    for (const OVHistData& r : m_live)
        if (!Feed(r, -1))
            return FALSE;
    // Live data may extend the last column of the snapshot, so that one counts as the first live
    // column: with 12 columns in the snapshot it is index 11. Without any, it is the first column,
    // or -1 when there is none at all.
    m_nFirstLiveColumn = m_snap.nColumns > 0 ? (int)m_snap.nColumns - 1 : (m_columns.empty() ? -1 : 0);
    return TRUE;
}

// Only the columns live data can change are made again: back to the state before the first
// record the live data touches, then those records and the live ones.
BOOL COXChartData::Replay()
{
    // Having fewer columns than the snapshot recorded means the saved state no longer fits the
    // list, and only a full rebuild can restore it.
    if (!m_snap.bValid || m_snap.nColumns > m_columns.size())
        return Rebuild();
    while (m_columns.size() > m_snap.nColumns)
    {
        delete m_columns.back();
        m_columns.pop_back();
    }
    // After the newer columns are removed, the one at the end is the one that was last in the
    // snapshot; its boxes, prices and count go back to their saved values.
    if (!m_columns.empty())
        *m_columns.back() = m_snap.last;
    m_build = m_snap.state;
    m_nHighestBox = m_snap.nHighestBox;
    m_nLowestBox = m_snap.nLowestBox;
    m_dMaxVolume = m_snap.dMaxVolume;
    m_bHasData = !m_columns.empty();
    // The stored records after the snapshot are fed before the live ones to keep time order;
    // usually there is none, or just the newest bar when it is updated in place.
    for (int i = m_snap.nRecord; i < (int)m_stored.size(); ++i)
        if (!Feed(m_stored[i], i))
            return FALSE;
    for (const OVHistData& r : m_live)
        if (!Feed(r, -1))
            return FALSE;
    m_nFirstLiveColumn = m_snap.nColumns > 0 ? (int)m_snap.nColumns - 1 : (m_columns.empty() ? -1 : 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// History

int COXChartData::ReadBlock(CStockKey* pKey, INT32 nDate, INT32 nTime, INT32 nSeq, BOOL bBackward, BOOL bInclude,
                            std::vector<OVHistData>& out)
{
    try
    {
        // Running out of memory is reported as -1, so callers can tell it from 0, which means that
        // no more records exist.
        return ReadRecords(pKey, nDate, nTime, nSeq, bBackward, bInclude, out);
    }
    catch (const std::bad_alloc&)
    {
        out.clear();
        return -1;
    }
}

int COXChartData::ReadRecords(CStockKey* pKey, INT32 nDate, INT32 nTime, INT32 nSeq, BOOL bBackward, BOOL bInclude,
                              std::vector<OVHistData>& out)
{
    out.clear();
    if (IsTickFreq(m_nFreq))
    {
        OVHistTick* p = NULL;
        const int n = pKey->GetNewTickData(nDate, nTime, OXCHART_BLOCK, nSeq, &p, bBackward, bInclude);
        if (p != NULL)
        {
            for (int i = 0; i < n; ++i)
                out.push_back(FromTick(p[i]));
            ::CoTaskMemFree(p);
        }
        // The number of records kept is returned instead of the call's own count, so a negative
        // count reads as an empty block.
        return (int)out.size();
    }
    OVHistData* p = NULL;
    const int n = pKey->GetNewHistData(m_nFreq, nDate, nTime, OXCHART_BLOCK, nSeq, &p, bBackward, bInclude);
    if (p != NULL)
    {
        // The count is held between 0 and the block size, so a bad one can neither reverse the
        // range nor run past the size asked for.
        out.assign(p, p + std::max(0, std::min(n, OXCHART_BLOCK)));
        ::CoTaskMemFree(p);
    }
    return (int)out.size();
}

BOOL COXChartData::StoreBlock(const std::vector<OVHistData>& block, BOOL bBefore)
{
    try
    {
        // Older blocks go in front and newer ones behind, which keeps the records in time order as
        // Feed needs.
        m_stored.insert(bBefore ? m_stored.begin() : m_stored.end(), block.begin(), block.end());
    }
    catch (...)
    {
        Reset();
        return FALSE;
    }
    // Records put in front shift the stored indexes and may change the very first column, so the
    // columns cannot simply be added to. On failure the object is emptied, and callers must not go
    // on with their old window.
    if (!Rebuild())
    {
        Reset();
        return FALSE;
    }
    return TRUE;
}

BOOL COXChartData::LoadOlder(CStockKey* pKey, int nWanted, int nSkipped)
{
    std::vector<OVHistData> block;
    for (;;)
    {
        const BOOL bFirst = m_stored.empty();
        OVHistData at;
        memset(&at, 0, sizeof(at));
        if (!bFirst)
            at = m_stored.front();
        // The first read starts from the newest record; later ones go backwards from the oldest
        // record held, which is included in the answer and removed below.
        const int n = bFirst ? ReadBlock(pKey, -1, 0, 0, TRUE, TRUE, block)
                             : ReadBlock(pKey, at.nDate, at.nTime, at.nTickSeq, TRUE, TRUE, block);
        if (n < 0)
        {
            Reset();
            return FALSE;
        }
        // The block ends with the stored first record: drop it.
        if (!bFirst && !block.empty() && SamePosition(block.back(), at))
            block.pop_back();
        if (block.empty())
        {
            // Nothing older exists. If nothing was stored either, the history is empty and both of
            // its ends are reached.
            m_bOlderExhausted = TRUE;
            if (bFirst)
                m_bNewestReached = TRUE;
            break;
        }
        if (!StoreBlock(block, TRUE))
            return FALSE;
        // n was counted before the repeated record was removed, so a full block still counts as
        // full; a shorter one means the start of the history.
        if (n < OXCHART_BLOCK)
        {
            m_bOlderExhausted = TRUE;
            break;
        }
        // One block may yield few columns or none, so reading goes on until the view, the columns
        // skipped at its right and one more exist.
        if ((int)m_columns.size() >= nWanted + nSkipped + 1)
            break;
    }
    const int nCols = (int)m_columns.size();
    // The window is placed from the right end: 100 columns with 20 skipped and 50 wanted start at
    // 30. With too few columns it starts at 0 and may be shorter than wanted.
    if (nCols < nWanted + nSkipped)
        m_nVisibleStart = 0;
    else
        m_nVisibleStart = nCols - nSkipped - nWanted;
    m_nVisibleCount = std::max(0, std::min(nWanted, nCols - m_nVisibleStart));
    return TRUE;
}

BOOL COXChartData::LoadNewer(CStockKey* pKey, int nWanted, int nStart)
{
    std::vector<OVHistData> block;
    for (;;)
    {
        // Without a stored record there is no position to read on from, so the newest end counts
        // as reached.
        if (m_stored.empty())
        {
            m_bNewestReached = TRUE;
            break;
        }
        const OVHistData at = m_stored.back();
        const int n = ReadBlock(pKey, at.nDate, at.nTime, at.nTickSeq, FALSE, TRUE, block);
        if (n < 0)
        {
            Reset();
            return FALSE;
        }
        // The block begins with the record already held; storing it twice would feed it twice.
        if (!block.empty() && SamePosition(block.front(), at))
            block.erase(block.begin());
        if (block.empty())
        {
            m_bNewestReached = TRUE;
            break;
        }
        if (!StoreBlock(block, FALSE))
            return FALSE;
        if (n < OXCHART_BLOCK)
        {
            m_bNewestReached = TRUE;
            break;
        }
        if ((int)m_columns.size() >= nStart + nWanted + 1)
            break;
    }
    const int nCols = (int)m_columns.size();
    // If the data ends before the window is full, the window moves back to end at the last column:
    // with 120 columns, start 90 and 50 wanted, it starts at 70.
    if (nCols < nStart + nWanted)
        m_nVisibleStart = std::max(0, nCols - nWanted);
    else
        m_nVisibleStart = nStart;
    m_nVisibleCount = std::max(0, std::min(nWanted, nCols - m_nVisibleStart));
    return TRUE;
}

void COXChartData::DropNewerColumns()
{
    const int nEnd = m_nVisibleStart + m_nVisibleCount;
    if (nEnd >= (int)m_columns.size())
        return;
    // The stored records are cut where the first column right of the view began. A value of -1
    // means a live record opened that column, and the stored records then stay whole.
    const int nFirstRecord = m_columns[nEnd]->nFirstRecord;
    while ((int)m_columns.size() > nEnd)
    {
        delete m_columns.back();
        m_columns.pop_back();
    }
    if (nFirstRecord >= 0 && nFirstRecord < (int)m_stored.size())
        m_stored.resize(nFirstRecord);
    // Live records may follow only the newest history. Once that is cut off they must go, and the
    // newest end has to be read again by scrolling.
    m_live.clear();
    m_bLiveMerged = FALSE;
    m_bNewestReached = FALSE;
    m_bLastUpdatedInPlace = FALSE;
    // The snapshot described the longer history, so the columns and the snapshot are made anew;
    // the count is then held to what the rebuild produced.
    Rebuild();
    m_nVisibleCount = std::min(m_nVisibleCount, (int)m_columns.size() - m_nVisibleStart);
}

void COXChartData::DropOlderColumns()
{
    if (m_nVisibleStart <= 0 || m_nVisibleStart >= (int)m_columns.size())
        return;
    const int nFirstRecord = m_columns[m_nVisibleStart]->nFirstRecord;
    // A first record of 0 or -1 gives no point at which the stored records can be cut, so nothing
    // is dropped.
    if (nFirstRecord <= 0 || nFirstRecord > (int)m_stored.size())
        return;
    for (int i = 0; i < m_nVisibleStart; ++i)
        delete m_columns[i];
    m_columns.erase(m_columns.begin(), m_columns.begin() + m_nVisibleStart);
    m_stored.erase(m_stored.begin(), m_stored.begin() + nFirstRecord);
    // The remaining columns keep their boxes and only their record indexes move: when 700 records
    // go, a column that began at record 850 now begins at 150. A rebuild from the shortened
    // history could open with a different first column. Live columns keep their -1.
    for (COXColumn* p : m_columns)
        if (p->nFirstRecord >= 0)
            p->nFirstRecord -= nFirstRecord;
    // The snapshot has to shift with the list; if none of its columns remain it is made invalid,
    // and the next Replay rebuilds.
    if (m_snap.bValid)
    {
        m_snap.nRecord = std::max(0, m_snap.nRecord - nFirstRecord);
        m_snap.nColumns = m_snap.nColumns > (size_t)m_nVisibleStart ? m_snap.nColumns - m_nVisibleStart : 0;
        if (m_snap.nColumns == 0)
            m_snap.bValid = FALSE;
    }
    m_nFirstLiveColumn = std::max(-1, m_nFirstLiveColumn - m_nVisibleStart);
    m_nVisibleStart = 0;
    m_bOlderExhausted = FALSE;
}

void COXChartData::SetWindowAtEnd(int nVisible)
{
    const int nCols = (int)m_columns.size();
    m_nVisibleCount = std::max(0, std::min(nVisible, nCols));
    m_nVisibleStart = nCols - m_nVisibleCount;
}

// ---------------------------------------------------------------------------------------------
// Loading and scrolling

BOOL COXChartData::Load(CKChartModeData* pMode, CStockKey* pKey, int nVisible, int nFreq)
{
    Reset();
    if (pMode == NULL || pKey == NULL)
        return FALSE;
    int nMode = 1, nParam = 50, nReversal = 3;
    pMode->GetOXParam(0, nMode);
    pMode->GetOXParam(1, nParam);
    pMode->GetOXParam(2, nReversal);
    m_nBoxMode = nMode;
    m_nBoxParam = nParam;
    m_nReversal = nReversal;
    // An invalid frequency falls back to the one of the settings and then to 8.
    m_nFreq = nFreq >= 1 && nFreq <= 13 ? nFreq : pMode->GetFreq();
    if (m_nFreq < 1 || m_nFreq > 13)
        m_nFreq = 8;
    m_nDecimals = pKey->GetDecimalPt();
    // The decimals must be known before this call, and the box size before a record is fed,
    // because both shape the columns.
    ComputeBoxSize(pKey);
    // Loading starts at the newest record, so the newest end holds from the outset; without this
    // flag the live merge below would return at once.
    m_bNewestReached = TRUE;
    nVisible = std::max(0, nVisible);
    if (!LoadOlder(pKey, nVisible, 0))
        return FALSE;
    if (!MergeLiveData(pMode, pKey, nVisible, TRUE))
        return FALSE;
    // With no column yet, the latest bar or the quote supplies a box range, so the range does not
    // stay at zero.
    if (m_columns.empty())
    {
        INT32 range[2] = {0, 0};
        if (GetLatestBarRange(range, pKey))
        {
            m_nLowestBox = range[0];
            m_nHighestBox = range[1];
        }
    }
    return TRUE;
}

BOOL COXChartData::ScrollOlder(CKChartModeData* pMode, CStockKey* pKey, int n, int nFit)
{
    if (pMode == NULL || pKey == NULL || n < 0)
        return FALSE;
    const int nCols = (int)m_columns.size();
    // The right edge moves n columns to the left and the view then takes nFit columns, even if the
    // old one had another width: start 60, count 40, n 5 and nFit 40 give 55.
    int nStart = m_nVisibleStart + m_nVisibleCount - n - nFit;
    if (!m_bOlderExhausted && (nStart < 1 || nCols <= nFit))
    {
        // Columns right of the new window stay right of it after the older history is in.
        const int nSkipped = std::max(0, nCols - (m_nVisibleStart + m_nVisibleCount) + n);
        if (!LoadOlder(pKey, nFit, std::min(nSkipped, std::max(0, nCols - 1))))
            return FALSE;
        // Columns are dropped only when the view is full, as a part-filled view may still need
        // them.
        if ((int)m_columns.size() > kKeepColumns && m_nVisibleCount >= nFit)
            DropNewerColumns();
        // If the newest end is still held, live data is merged again over the rebuilt columns;
        // otherwise the live records are cleared.
        if (m_bNewestReached)
            return MergeLiveData(pMode, pKey, nFit, TRUE) ? m_bHasData : FALSE;
        m_live.clear();
        m_bLiveMerged = FALSE;
        return m_bHasData;
    }
    nStart = std::max(0, nStart);
    // At least the last column stays in the view, however the start comes out.
    m_nVisibleStart = std::min(nStart, std::max(0, nCols - 1));
    m_nVisibleCount = std::max(0, std::min(nFit, nCols - m_nVisibleStart));
    return TRUE;
}

BOOL COXChartData::ScrollNewer(CKChartModeData* pMode, CStockKey* pKey, int n, int nFit)
{
    if (pMode == NULL || pKey == NULL || n < 0)
        return FALSE;
    const int nCols = (int)m_columns.size();
    // The right edge moves n columns to the right: start 10, count 40, n 5 and nFit 40 give 15.
    int nStart = m_nVisibleStart + n + m_nVisibleCount - nFit;
    if (m_bNewestReached)
    {
        // No newer history is left, so the view stops when its right edge meets the last column.
        nStart = std::max(0, std::min(nStart, nCols - nFit));
        m_nVisibleStart = nStart;
        m_nVisibleCount = std::max(0, std::min(nFit, nCols - nStart));
        return TRUE;
    }
    // More is read as soon as no spare column would remain right of the view: with 60 columns,
    // start 20 and nFit 40, the remainder is 0.
    if (nCols < nFit + 1 || nCols - (nStart + nFit) < 1)
    {
        if (!LoadNewer(pKey, nFit, std::max(0, nStart)))
            return FALSE;
        if ((int)m_columns.size() > kKeepColumns && m_nVisibleCount >= nFit)
            DropOlderColumns();
        if (m_bNewestReached)
            return MergeLiveData(pMode, pKey, nFit, TRUE) ? m_bHasData : FALSE;
        return m_bHasData;
    }
    m_nVisibleStart = std::max(0, nStart);
    m_nVisibleCount = std::max(0, std::min(nFit, nCols - m_nVisibleStart));
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Live data

BOOL COXChartData::IsSamePeriod(INT32 nDateA, INT32 nDateB, int nFreq)
{
    if (nDateA <= 0 || nDateB <= 0)
        return FALSE;
    switch (nFreq)
    {
    case 9:
    case 12:
        // The week of the same year: a week number alone matches a year earlier too.
        return CTAObj::IsSameWeek(nDateA, nDateB);
    case 10:
    case 13:
        // Dropping the last two digits leaves year and month: 20240131 and 20240201 give 202401
        // and 202402, different periods.
        return nDateA / 100 == nDateB / 100;
    default:
        return nDateA == nDateB;
    }
}

BOOL COXChartData::IsLastRecordCurrent(CStockKey* pKey) const
{
    if (pKey == NULL || m_stored.empty())
        return FALSE;
    // True when the newest stored bar covers the quote's date; live data then has to change that
    // bar instead of adding a second one for the same period.
    return IsSamePeriod(m_stored.back().nDate, (INT32)pKey->GetQuoteDate(), m_nFreq);
}

BOOL COXChartData::ReadLiveTicks(CStockKey* pKey, BOOL bForced)
{
    // With nothing new the earlier live records stay as they are, and the caller replays them.
    if (!bForced && !pKey->IsTickUpdated(kTradeTicks))
        return TRUE;
    const INT32 nToday = (INT32)pKey->GetQuoteDate();
    // Ticks of today already stored are not read again.
    int nFirst = 0;
    // If the last stored tick of today has sequence 119, reading starts at 120, which relies on
    // the sequence being the tick's index.
    if (!m_stored.empty() && m_stored.back().nDate == nToday)
        nFirst = m_stored.back().nTickSeq + 1;
    const int nTicks = pKey->GetTickCurrentIndex(kTradeTicks);
    m_live.clear();
    for (int i = std::max(0, nFirst); i < nTicks; ++i)
    {
        OVHistData r;
        memset(&r, 0, sizeof(r));
        r.nDate = r.nSessionDate = nToday;
        const INT32 nSeconds = pKey->GetTickField(kTradeTicks, i, 47);
        // A missing time or price becomes 0, which AddTick skips, so an incomplete tick does not
        // reach a column.
        r.nTime = nSeconds == OVSTOCK_NOVALUE || nSeconds < 0 ? 0 : Hhmmss(nSeconds);
        const INT32 nPrice = pKey->GetTickField(kTradeTicks, i, 48);
        r.nClose = r.nOpen = r.nHigh = r.nLow = nPrice == OVSTOCK_NOVALUE ? 0 : nPrice;
        const INT32 nVolume = pKey->GetTickField(kTradeTicks, i, 51);
        r.dVolume = nVolume == OVSTOCK_NOVALUE ? 0 : nVolume;
        r.nTickSeq = i;
        m_live.push_back(r);
    }
    return TRUE;
}

BOOL COXChartData::ReadLiveMinuteBars(CStockKey* pKey, BOOL bForced)
{
    if (!bForced && !pKey->IsTickUpdated(kTradeTicks))
        return TRUE;
    if (pKey->GetTickCurrentIndex(kTradeTicks) <= 0)
        return TRUE;
    const INT32 nToday = (INT32)pKey->GetQuoteDate();
    INT32 nAfter = -1;
    // The limit -1 lets all bars through when the history holds none of today; otherwise those up
    // to the last stored time are left out, so they are not fed twice.
    if (!m_stored.empty() && m_stored.back().nDate == nToday)
        nAfter = m_stored.back().nTime;
    CTAStockKey ta(pKey);
    OVMinTick* p = NULL;
    const int n = ta.GetNewMinTickData(kTradeTicks, m_nFreq, &p);
    m_live.clear();
    for (int i = 0; i < n && p != NULL; ++i)
    {
        OVHistData r;
        memset(&r, 0, sizeof(r));
        r.nDate = r.nSessionDate = nToday;
        r.nTime = Hhmmss(std::max(0, p[i].nTime));
        if (r.nTime <= nAfter)
            continue;
        r.nOpen = p[i].nOpen;
        r.nHigh = p[i].nHigh;
        r.nLow = p[i].nLow;
        r.nClose = p[i].nClose;
        r.dVolume = p[i].nVolume;
        r.nTickSeq = p[i].nTickSeq;
        m_live.push_back(r);
    }
    if (p != NULL)
        ::CoTaskMemFree(p);
    return TRUE;
}

BOOL COXChartData::ReadLiveBar(CStockKey* pKey)
{
    const INT32 nOpen = pKey->GetField(7);
    const INT32 nHigh = pKey->GetField(8);
    const INT32 nLow = pKey->GetField(9);
    const INT32 nLast = pKey->GetField(48);
    const INT32 nToday = (INT32)pKey->GetQuoteDate();
    // Without a usable quote there is no live bar, which is not an error: the merge goes on with
    // the stored records.
    if (nToday <= 0 || nHigh == OVSTOCK_NOVALUE || nLow == OVSTOCK_NOVALUE || nLast == OVSTOCK_NOVALUE ||
        nHigh <= 0 || nLow <= 0)
    {
        m_live.clear();
        return TRUE;
    }
    if (IsLastRecordCurrent(pKey))
    {
        // The stored bar is saved once, before its first change. Later updates start from that
        // copy, so values do not pile up: with a stored high of 120, a quote high of 125 gives
        // 125, and a later one of 122 gives 122, not 125.
        if (!m_bLastUpdatedInPlace)
        {
            m_lastStoredOriginal = m_stored.back();
            m_bLastUpdatedInPlace = TRUE;
        }
        OVHistData& r = m_stored.back();
        r = m_lastStoredOriginal;
        r.nHigh = std::max(r.nHigh, nHigh);
        // A stored low of zero means no low, and taking the minimum would keep the zero.
        r.nLow = r.nLow > 0 ? std::min(r.nLow, nLow) : nLow;
        r.nClose = nLast;
        m_live.clear();
        return TRUE;
    }
    // The quote belongs to a new period, so it becomes the single live bar. Its time stays 0,
    // which is allowed here because only minute bars need one.
    OVHistData r;
    memset(&r, 0, sizeof(r));
    r.nDate = r.nSessionDate = nToday;
    r.nOpen = nOpen == OVSTOCK_NOVALUE ? nLast : nOpen;
    r.nHigh = nHigh;
    r.nLow = nLow;
    r.nClose = nLast;
    m_live.assign(1, r);
    return TRUE;
}

BOOL COXChartData::ReadLive(CStockKey* pKey, BOOL bForced)
{
    if (IsTickFreq(m_nFreq))
        return ReadLiveTicks(pKey, bForced);
    if (IsMinuteFreq(m_nFreq))
        return ReadLiveMinuteBars(pKey, bForced);
    // Longer bars have no update check, so bForced has no effect on them and the quote is read on
    // each call.
    return ReadLiveBar(pKey);
}

BOOL COXChartData::MergeLiveData(CKChartModeData* pMode, CStockKey* pKey, int nVisible, BOOL bForced)
{
    // Live records would not join up with history that stops short of the newest record, so
    // nothing is merged, and this counts as success.
    if (!m_bNewestReached)
        return TRUE;
    if (pMode == NULL || pKey == NULL)
        return FALSE;
    const int nCols = (int)m_columns.size();
    // Taken before the columns change, since a new live column would make a view at the end look
    // as if it were not.
    const BOOL bAtEnd = m_nVisibleStart + m_nVisibleCount >= nCols;
    const BOOL bWasInPlace = m_bLastUpdatedInPlace;
    BOOL bRead;
    try
    {
        bRead = ReadLive(pKey, bForced);
    }
    catch (const std::bad_alloc&)
    {
        m_live.clear();
        bRead = FALSE;
    }
    if (!bRead)
    {
        m_bLiveMerged = FALSE;
        return FALSE;
    }
    // The first in-place change moves the replay point back to the newest stored bar.
    const BOOL bOk = bWasInPlace != m_bLastUpdatedInPlace ? Rebuild() : Replay();
    if (!bOk)
    {
        Reset();
        m_bLiveMerged = FALSE;
        return FALSE;
    }
    m_bLiveMerged = TRUE;
    const int nNow = (int)m_columns.size();
    // A view at the right end follows new columns, and one that would run past the end is pulled
    // back to it. A view scrolled back keeps its start, so live data does not move it.
    if (bAtEnd || m_nVisibleStart + nVisible > nNow)
        SetWindowAtEnd(nVisible);
    else
        m_nVisibleCount = std::max(0, std::min(nVisible, nNow - m_nVisibleStart));
    return TRUE;
}

BOOL COXChartData::MergeLive(CKChartModeData* pMode, CStockKey* pKey, int nVisible)
{
    return MergeLiveData(pMode, pKey, nVisible, TRUE);
}

BOOL COXChartData::UpdateLive(CKChartModeData* pMode, CStockKey* pKey, int nVisible)
{
    // Without force, ticks and minute bars are read again only when marked as updated, but the
    // columns are still replayed from the records held.
    return MergeLiveData(pMode, pKey, nVisible, FALSE);
}

BOOL COXChartData::GetLatestBarRange(INT32 range[2], CStockKey* pKey)
{
    // The newest live record is preferred, then the newest stored one; the quote's high and low
    // serve only when neither exists.
    const OVHistData* p = !m_live.empty() ? &m_live.back() : !m_stored.empty() ? &m_stored.back() : NULL;
    OVHistData quote;
    if (p == NULL && pKey != NULL)
    {
        memset(&quote, 0, sizeof(quote));
        quote.nHigh = pKey->GetField(8);
        quote.nLow = pKey->GetField(9);
        if (quote.nHigh != OVSTOCK_NOVALUE && quote.nLow != OVSTOCK_NOVALUE && quote.nHigh > 0 && quote.nLow > 0)
            p = &quote;
    }
    if (p == NULL || p->nHigh == 0 || p->nLow == 0)
        return FALSE;
    // Both limits are rounded down to a box edge, the high as well; taking minimum and maximum
    // keeps range[0] the lower even if the bar's two prices are swapped.
    range[0] = FloorBox(NormalizePrice(std::min(p->nLow, p->nHigh)));
    range[1] = FloorBox(NormalizePrice(std::max(p->nLow, p->nHigh)));
    return TRUE;
}
