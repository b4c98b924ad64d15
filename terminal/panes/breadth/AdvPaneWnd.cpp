// The market breadth pane: binding, data, live buffers, notifications, commands and settings.
// Drawing and hit testing are in AdvPaneDraw.cpp.
#include "AdvPaneWnd.h"

#include "AdvModeData.h"
#include "AdvModeSheet.h"
#include "ModePropertySheet.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "TAStockKey.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

// Feeds the two charts of a breadth pane: a day chart from the index object's ticks and, for
// Taiwan views, a live chart from snapshots of the breadth object. Binding creates the stock keys,
// requests data, sets starting ranges and then loads values, which widen those ranges, so ranges
// must come before values. Later notices go to the index handler first and reach the breadth
// handler only if the index did not take them. Live records sit in one buffer per view outside the
// pane, and the pane copies them into its own arrays before charting.
IMPLEMENT_DYNCREATE(CAdvPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CAdvPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnColorChange)
    ON_MESSAGE(WM_OVK_PANEREFRESH, OnRefresh)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND_RANGE(ID_ADV_FONTLARGER, ID_ADV_FONTDEFAULT, OnFontCommand)
    ON_COMMAND(ID_ADV_SHOWTITLE, OnShowTitle)
    ON_UPDATE_COMMAND_UI(ID_ADV_SHOWTITLE, OnUpdateShowTitle)
    ON_COMMAND(ID_ADV_SETTINGS, OnSettings)
    ON_COMMAND(ID_ADV_RESTORE, OnRestore)
END_MESSAGE_MAP()

namespace {

const int kMode = 3;
// Integer quote and tick fields carry this when they have no value, so test for it before scaling;
// the double series use ADV_NOVALUE instead.
const INT32 kMarker = OVSTOCK_NOVALUE;

// Reads fields of one stock data object's ticks.
class CKeyTicks : public IAdvTickSource
{
public:
    // The key is borrowed, not owned. Keep such an object local to one call, because RebindSymbols
    // deletes the keys.
    explicit CKeyTicks(CStockKey* pKey) : m_pKey(pKey) {}
    INT32 Field(int nSeries, int nIndex, int nField) override
    {
        // A null key reads as a series without values, so the value functions can run on it.
        return m_pKey != NULL ? m_pKey->GetTickField(nSeries, nIndex, nField) : kMarker;
    }

private:
    CStockKey* m_pKey;
};

// Field 3 (the day as a local time) as yyyymmdd; 0 without one.
int LocalDate(INT32 nTime)
{
    // Callers compare dates with greater-than, so the 0 returned here never counts as a newer day.
    if (nTime == kMarker || nTime <= 0)
        return 0;
    const time_t t = (time_t)nTime;
    const struct tm* p = localtime(&t);
    // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 arrives as 124, 2 and 5 and becomes
    // 20240305. In this form a later day is also a larger number.
    return p != NULL ? (p->tm_year + 1900) * 10000 + (p->tm_mon + 1) * 100 + p->tm_mday : 0;
}

// Fills the whole array, not just the used part, so p must have room for ADV_MAXPOINTS values.
void FillNoValue(double* p)
{
    std::fill(p, p + ADV_MAXPOINTS, ADV_NOVALUE);
}

// Widens a range with a value by factors (step 5 of the day and live series).
void Widen(double v, double up, double down, double* pLow, double* pHigh)
{
    // The factor applies only when the value leaves the range. With a high of 100 and a factor of
    // 1.0005, the value 101 raises the high to 101.0505, and a following 101.02 changes nothing.
    // Ranges therefore only grow until something resets them.
    if (v > *pHigh)
        *pHigh = v * up;
    if (v < *pLow)
        *pLow = v * down;
}

// The series a notice names: among its changed fields (codes 4, 5) or its tick list (code 6).
BOOL NoticeNames(const CQuoteNotice& notice, int nSeries1, int nSeries2)
{
    // A notice without a payload names neither series, and the handlers then ignore it.
    if (!notice.HasPayload())
        return FALSE;
    if (notice.Kind() == KNN_SYMBOLTICKLISTCHANGE)
        return notice.TickListId() == nSeries1 || notice.TickListId() == nSeries2;
    return notice.HasField(nSeries1) || notice.HasField(nSeries2);
}

} // namespace

// The window of 80 points stands until RequestData takes the Taiwan view's own. Both keys start
// null, which the data methods accept as not bound yet.
CAdvPaneWnd::CAdvPaneWnd()
    : m_pIndex(NULL), m_pBreadth(NULL), m_nDayCount(0), m_nLiveCount(0), m_nLiveWindow(80), m_nLines(2),
      m_dDayLow(0), m_dDayHigh(100), m_dDayVolLow(0), m_dDayVolHigh(0), m_dDayRef(0), m_dLiveLow(45),
      m_dLiveHigh(55), m_dLiveVolLow(0), m_dLiveVolHigh(0), m_dLiveRef(0), m_dShowDayLow(0), m_dShowDayHigh(100),
      m_dShowDayVolHigh(0), m_dShowLiveLow(45), m_dShowLiveHigh(55), m_dShowLiveVolHigh(0), m_nPercentStep(1), m_bNoPercentRange(FALSE), m_nLiveRows(0), m_nLiveVolRows(0),
      m_nDayRows(0), m_nDayVolRows(0), m_nTitleHeight(0),
      m_pMemDC(NULL), m_pBitmap(NULL), m_pOldBitmap(NULL), m_bitmapSize(0, 0)
{
    FillNoValue(m_d1);
    FillNoValue(m_d2);
    FillNoValue(m_l1);
    FillNoValue(m_l2);
    std::fill(m_liveTime, m_liveTime + ADV_MAXPOINTS, 0);
}

// The pane owns both stock keys, whichever call of RebindSymbols created them.
CAdvPaneWnd::~CAdvPaneWnd()
{
    delete m_pIndex;
    delete m_pBreadth;
    FreeMemDC();
}

void CAdvPaneWnd::FreeMemDC()
{
    // GDI does not delete a bitmap properly while it is selected into a device context, so the
    // original one goes back first. The pointers are nulled afterwards, which lets this run
    // repeatedly, as binding, refresh and the destructor do.
    if (m_pMemDC != NULL && m_pOldBitmap != NULL)
        m_pMemDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = NULL;
    delete m_pBitmap;
    m_pBitmap = NULL;
    delete m_pMemDC;
    m_pMemDC = NULL;
    m_bitmapSize = CSize(0, 0);
}

// Looked up again on each call. The result is null without a pane record or when the settings
// object is of another type, so callers must check it.
CAdvModeData* CAdvPaneWnd::GetAdvModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CAdvModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

// Without settings the view is 0, and callers pass that 0 on to AdvGetView.
int CAdvPaneWnd::GetView() const
{
    CAdvModeData* pMode = GetAdvModeData();
    return pMode != NULL ? pMode->GetAdvID() : 0;
}

// Besides returning the ids, this refreshes m_nLines from the current view; LoadDaySeries depends
// on that before it loops over the lines. The result is TRUE only if all four ids are at least 1.
BOOL CAdvPaneWnd::GetSeriesIDs(int* pIndex1, int* pIndex2, int* pBreadth1, int* pBreadth2)
{
    const int nView = GetView();
    const CAdvView& v = AdvGetView(nView);
    *pIndex1 = v.nIndex1;
    *pIndex2 = v.nIndex2;
    *pBreadth1 = v.nBreadth1;
    *pBreadth2 = v.nBreadth2;
    m_nLines = v.nLines;
    return v.nIndex1 >= 1 && v.nIndex2 >= 1 && v.nBreadth1 >= 1 && v.nBreadth2 >= 1;
}

// A null key or an id below 1 counts as having no ticks, so callers may pass m_pBreadth without
// checking it first.
BOOL CAdvPaneWnd::HasTicks(CStockKey* pKey, int nSeries)
{
    return pKey != NULL && nSeries >= 1 && pKey->GetTickCurrentIndex(nSeries) > 0;
}

// Ticks are numbered from 0, so the newest is at count - 1. The field is taken from the view's
// first index series; without a key or ticks the result is the no-value marker.
INT32 CAdvPaneWnd::IndexLast(int nField)
{
    const int nSeries = AdvGetView(GetView()).nIndex1;
    const int n = m_pIndex != NULL ? m_pIndex->GetTickCurrentIndex(nSeries) : 0;
    return n > 0 ? m_pIndex->GetTickField(nSeries, n - 1, nField) : kMarker;
}

// ---------------------------------------------------------------------------------------------
// Binding and requests

int CAdvPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CPaneWnd::OnCreate(lpcs);
}

// With neither key bound, the ranges get placeholders so that the empty charts still have a scale:
// the live one is 100 plus and minus 0.05 percent, 99.95 to 100.05.
void CAdvPaneWnd::InitialUpdate()
{
    BindSymbols();
    if (m_pIndex == NULL && m_pBreadth == NULL) {
        m_dDayRef = m_dLiveRef = 100;
        m_dLiveLow = 99.95, m_dLiveHigh = 100.05;
        m_dDayLow = 0, m_dDayHigh = 100;
        m_dLiveVolLow = 0, m_dLiveVolHigh = 100;
        m_dDayVolLow = 0, m_dDayVolHigh = 100;
    }
    EnableToolTips(TRUE);
    Invalidate();
}

// The old keys are deleted before the new ones are made, so a pointer taken from GetIndexKey or
// GetBreadthKey is dead after this call. Data is not requested here; callers follow with
// RequestData. For Taiwan views the result reports on the breadth key, for the others on the index
// key.
BOOL CAdvPaneWnd::RebindSymbols()
{
    const int nView = GetView();
    delete m_pIndex;
    m_pIndex = NULL;
    delete m_pBreadth;
    m_pBreadth = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL)
        return FALSE;
    // One upper-case ID for view 12 everywhere: the library's symbol match is not relied on.
    CStockKey* pKey = NULL;
    if (pMgr->CreateStockKey(AdvGetView(nView).pszIndex, &pKey, 1) && pKey != NULL)
        m_pIndex = pKey;
    BOOL bDone = m_pIndex != NULL;
    if (AdvIsTaiwanView(nView)) {
        pKey = NULL;
        if (pMgr->CreateStockKey(ADV_BREADTH_SYMBOL, &pKey, 1) && pKey != NULL)
            m_pBreadth = pKey;
        bDone = m_pBreadth != NULL;
    }
    return bDone;
}

// Requests go out before any series is read, and the base class update runs before InitRanges and
// LoadDaySeries, since both return at once until IsInitialised() holds. The result is TRUE when an
// index key exists.
BOOL CAdvPaneWnd::BindSymbols()
{
    FreeMemDC();
    if (m_hWnd != NULL) {
        CClientDC dc(this);
        m_pMemDC = new CDC;
        if (!m_pMemDC->CreateCompatibleDC(&dc)) {
            delete m_pMemDC;
            m_pMemDC = NULL;
        } else {
            // A new memory context starts in MM_TEXT, so it takes over the mapping mode of the
            // window it will be copied to.
            m_pMemDC->SetMapMode(dc.GetMapMode());
        }
    }
    if (GetQuoteDataMgr() == NULL)
        return FALSE;
    RebindSymbols();
    const int nView = GetView();
    RequestData(TRUE, TRUE);
    CPaneWnd::InitialUpdate();
    if (m_pIndex != NULL) {
        InitRanges(nView, TRUE, TRUE);
        LoadDaySeries(TRUE, FALSE);
    }
    if (AdvIsTaiwanView(nView) && m_pBreadth != NULL) {
        if (m_pBreadth->IsQuoteValid())
            AdvTradingDate() = std::max(AdvTradingDate(), LocalDate(m_pBreadth->GetField(3)));
        const BOOL bClosed = m_pIndex != NULL && m_pIndex->GetField(5) == 49;
        if (HasTicks(m_pBreadth, AdvGetView(nView).nBreadth1) && !bClosed) {
            // The order matters: records of an earlier day go first, then those older than the
            // index's last tick, and what remains is copied to the pane. Only then is the current
            // snapshot added, so it lands after the kept records.
            CheckTradingDay(nView);
            DropOlderLive(nView);
            BuildLiveSeries();
            AppendSnapshot(nView);
            LoadDaySeries(FALSE, TRUE);
        } else {
            // When closed or without breadth ticks, the live chart shrinks to a single point taken
            // from the index.
            ResetLive(nView);
        }
    }
    return m_pIndex != NULL;
}

// A view may use the same id for both series, in which case it is requested only once. For Taiwan
// views this also sets the live window, which OnBreadthNotify uses to decide when to drop old
// records.
void CAdvPaneWnd::RequestData(BOOL bIndex, BOOL bBreadth)
{
    int i1, i2, b1, b2;
    GetSeriesIDs(&i1, &i2, &b1, &b2);
    if (bIndex && m_pIndex != NULL) {
        m_pIndex->UpdateQuote();
        m_pIndex->UpdateTick(i1, 0, 0);
        if (i2 != i1)
            m_pIndex->UpdateTick(i2, 0, 0);
    }
    if (bBreadth && m_pBreadth != NULL && b1 >= 1) {
        m_pBreadth->UpdateQuote();
        m_pBreadth->UpdateTick(b1, 0, 0);
        if (b2 != b1)
            m_pBreadth->UpdateTick(b2, 0, 0);
    }
    const int nView = GetView();
    if (AdvIsTaiwanView(nView))
        m_nLiveWindow = AdvGetView(nView).nLiveWindow;
}

// ---------------------------------------------------------------------------------------------
// Ranges and series

void CAdvPaneWnd::InitRanges(int nView, BOOL bDay, BOOL bLive)
{
    // Sets the starting ranges that WidenDay and WidenLive then stretch. bDay and bLive choose
    // which chart is touched, though some branches for missing ticks set the day range regardless.
    if (m_pIndex == NULL || !IsInitialised())
        return;
    const INT32 nPre = m_pIndex->GetField(6);
    // The integer division drops the hundredths: a field of 1723456 gives P = 17234, while the
    // reference keeps 17234.56. In view 1 the day range then becomes 16889.32 to 17578.68, which
    // is P plus and minus 2 percent.
    const double P = nPre == kMarker ? 0 : (double)(nPre / 100);
    const int nSeries = AdvGetView(nView).nIndex1;
    const BOOL bTicks = HasTicks(m_pIndex, nSeries);
    if (nView == 1) {
        if (bDay) {
            m_dDayRef = nPre == kMarker ? 0 : nPre * 0.01;
            m_dDayLow = P - P * 0.02;
            m_dDayHigh = P + P * 0.02;
        }
        if (!bTicks) {
            // Without a reference, 100 in the middle of 0 to 200 stands in. This comes before the
            // live range, which is computed from the same reference and would otherwise have no
            // height.
            if (m_dDayRef == 0)
                m_dDayRef = 100, m_dDayLow = 0, m_dDayHigh = 200;
            if (bLive) {
                m_dLiveRef = m_dDayRef;
                m_dLiveLow = m_dLiveRef - m_dLiveRef * 0.0005;
                m_dLiveHigh = m_dLiveRef * 1.0005;
            }
        } else if (bLive) {
            // Once ticks exist, the live chart starts close around the latest index value, 0.03
            // percent each way, and is widened by the records.
            const INT32 n = IndexLast(48);
            const double Q = n == kMarker ? 0 : (double)(n / 100);
            m_dLiveRef = n == kMarker ? 0 : n * 0.01;
            m_dLiveLow = Q - Q * 0.0003;
            m_dLiveHigh = Q + Q * 0.0003;
        }
    } else if (nView == 7 || nView == 8) {
        const int f = nView == 7 ? 73 : 75;
        if (!bTicks) {
            if (bLive)
                m_dLiveRef = 5000, m_dLiveLow = 0, m_dLiveHigh = 10000;
            if (bDay)
                m_dDayLow = 0, m_dDayHigh = 10000;
        } else if (bLive) {
            // The range is 0.05 percent each way around the latest count: 5200 gives 5197.4 to
            // 5202.6.
            const INT32 n = IndexLast(f);
            const double v = n == kMarker ? 0 : (double)n;
            m_dLiveRef = v, m_dLiveLow = v - v * 0.0005, m_dLiveHigh = v + v * 0.0005;
        }
    } else if (nView == 9 || nView == 10) {
        if (!HasTicks(m_pBreadth, AdvGetView(nView).nBreadth1)) {
            if (m_dDayRef == 0)
                m_dDayRef = 100, m_dDayLow = 0, m_dDayHigh = 200;
            if (bLive)
                m_dLiveRef = 50, m_dLiveLow = 0, m_dLiveHigh = 100;
        } else if (bLive) {
            const INT32 n = IndexLast(nView == 9 ? 165 : 166);
            const double v = n == kMarker ? 0 : (double)n;
            m_dLiveRef = v;
            // Three cases keep the range from collapsing. Zero gets 0 to 10, as a percentage of it
            // would be nothing; from 10 up the margin is a tenth, so 40 gives 36 to 44; smaller
            // counts get one unit each way, so 4 gives 3 to 5.
            if (v == 0)
                m_dLiveLow = 0, m_dLiveHigh = 10;
            else if (v >= 10)
                m_dLiveLow = v - v * 0.1, m_dLiveHigh = v * 1.1;
            else
                m_dLiveLow = v - 1, m_dLiveHigh = v + 1;
        }
    } else if (AdvIsRatioView(nView)) {
        if (!bTicks)
            m_dDayLow = 0, m_dDayHigh = 100;
        // These live values are only a start: the first record copied by CopyLiveRecord replaces
        // the range with one around its own two values, if either is above zero.
        if (!HasTicks(m_pBreadth, AdvGetView(nView).nBreadth1))
            m_dLiveRef = 1, m_dLiveLow = 45, m_dLiveHigh = 55, m_dLiveVolLow = 0, m_dLiveVolHigh = 1;
    } else if (bDay) {
        // The remaining views start 1 percent each way from the reference: 320050 gives 3200.5 and
        // a range of 3168.495 to 3232.505. A zero reference would give a range without height,
        // hence the fallback.
        m_dDayRef = nPre == kMarker ? 0 : nPre * 0.01;
        m_dDayLow = m_dDayRef * (1 - 0.01);
        m_dDayHigh = m_dDayRef * 1.01;
        if (m_dDayRef == 0)
            m_dDayRef = 100, m_dDayLow = 0, m_dDayHigh = 200;
    }
}

void CAdvPaneWnd::WidenDay(int nLine, double v)
{
    const int nView = GetView();
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(v > 0))
        return;
    const BOOL bVolume = nLine == 1 && (nView == 1 || !AdvIsTaiwanView(nView));
    if (bVolume) {
        m_dDayVolHigh = std::max(m_dDayVolHigh, v);
        m_dDayVolLow = std::min(m_dDayVolLow, v);
        return;
    }
    // Views 2 and 6 fit their values exactly; the others get a margin of 0.05 percent beyond a new
    // extreme.
    const BOOL bPlain = nView == 2 || nView == 6;
    Widen(v, bPlain ? 1.0 : 1.0005, bPlain ? 1.0 : 0.9995, &m_dDayLow, &m_dDayHigh);
}

void CAdvPaneWnd::WidenLive(int nLine, double v)
{
    const int nView = GetView();
    // In views 9 and 10 zero is a real count and must be able to pull the low down; elsewhere it
    // is skipped as no value.
    if (!(v > 0) && !((nView == 9 || nView == 10) && v == 0))
        return;
    if (nView == 1 && nLine == 1) {
        m_dLiveVolHigh = std::max(m_dLiveVolHigh, v);
        m_dLiveVolLow = std::min(m_dLiveVolLow, v);
        return;
    }
    const BOOL bRatio = AdvIsRatioView(nView);
    // Ratio views get 5 percent of margin, so a 60 above a high of 55 moves the high to 63. Other
    // views get 0.03 percent.
    Widen(v, bRatio ? 1.05 : 1.0003, bRatio ? 0.95 : 0.9997, &m_dLiveLow, &m_dLiveHigh);
}

// bDay reloads the whole day series, while bLive copies only the newest live record;
// BuildLiveSeries is the one that copies them all. Values only widen the ranges, so call
// InitRanges first when a fresh range is wanted.
void CAdvPaneWnd::LoadDaySeries(BOOL bDay, BOOL bLive)
{
    const int nView = GetView();
    int i1, i2, b1, b2;
    GetSeriesIDs(&i1, &i2, &b1, &b2);
    if (m_pIndex == NULL || !IsInitialised() || GetAdvModeData() == NULL)
        return;
    if (bLive && AdvIsTaiwanView(nView) && m_pBreadth != NULL) {
        CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
        if (pBuf->nCount > 0)
            CopyLiveRecord(pBuf->nCount - 1);
    }
    if (!bDay)
        return;
    const INT32 nLot = m_pIndex->GetField(128);
    const INT32 nPre = m_pIndex->GetField(6);
    const double P = nPre == kMarker ? 0 : (double)(nPre / 100);
    if (!AdvIsTaiwanView(nView)) {
        // The minute arrays are allocated for the caller with the COM task allocator. They are
        // copied into vectors and freed at once, so nothing later has to release them.
        CTAStockKey ta(m_pIndex);
        OVMinTick* pPrice = NULL;
        const int nPrice = ta.GetNewMinTickData(i1, 2, &pPrice);
        std::vector<OVMinTick> prices(pPrice, pPrice + nPrice);
        ::CoTaskMemFree(pPrice);
        OVMinTick* pLead = NULL;
        const int nLead = ta.GetNewMinTickData(i2, 2, &pLead);
        std::vector<OVMinTick> leads(pLead, pLead + nLead);
        ::CoTaskMemFree(pLead);
        // Prices and leading values are paired by position, so the shorter list limits both.
        const int nCount = std::min(std::min(nPrice, nLead), ADV_MAXPOINTS);
        m_nDayCount = nCount;
        // Without a usable lot size, volumes are counted as if a lot were 1.
        const double dLot = nLot == kMarker || nLot <= 0 ? 1.0 : (double)nLot;
        for (int i = 0; i < nCount; ++i) {
            // Fields read as the chart reads them: time 2nd, price 6th, lots 7th integer.
            const INT32* pp = reinterpret_cast<const INT32*>(&prices[i]);
            const INT32* pl = reinterpret_cast<const INT32*>(&leads[i]);
            CAdvMinute m;
            m.dPrice = pp[5] * 0.01;
            m.dLeading = pl[5] * 0.01;
            // Lots times lot size, scaled by 1e-8: 500000 lots of 100 give 0.5.
            m.dVolume = pp[6] * dLot * 1e-8;
            m.dSpare = 0;
            m.nTime = pp[1];
            // Existing entries are overwritten and the vector is not shortened here, so it can
            // hold more entries than this load filled. Readers must go by m_nDayCount, not by its
            // size.
            if (i < (int)m_minutes.size())
                m_minutes[i] = m;
            else
                m_minutes.push_back(m);
            WidenDay(0, m.dPrice);
            WidenDay(1, m.dVolume);
        }
        if (m_dDayLow == 0)
            m_dDayLow = P - P * 0.05;
        return;
    }
    CKeyTicks src(m_pIndex);
    const int nCount1 = m_pIndex->GetTickCurrentIndex(i1);
    int nCount = nCount1;
    // With two lines, only points that both series have are charted. The clamp below also turns a
    // negative count into 0 and keeps the index inside the arrays.
    if (m_nLines == 2)
        nCount = std::min(nCount, m_pIndex->GetTickCurrentIndex(i2));
    nCount = std::max(0, std::min(nCount, ADV_MAXPOINTS));
    m_nDayCount = nCount;
    for (int j = 0; j < m_nLines; ++j) {
        double* pDst = j == 0 ? m_d1 : m_d2;
        const int nSeries = j == 0 ? i1 : i2;
        for (int i = 0; i < nCount; ++i) {
            const double v = AdvDayValue(nView, j, src, nSeries, i);
            pDst[i] = v;
            // A cleared range starts at 0, and positive counts could never raise it, so the first
            // value of views 7 to 10 becomes the low and the later ones widen from there.
            if (i == 0 && j == 0 && nView >= 7 && nView <= 10 && v > 0)
                m_dDayLow = v;
            WidenDay(j, v);
        }
    }
    if (nView == 1 && m_dDayLow == 0)
        m_dDayLow = P - P * 0.05;
}

// Leaves a bare range of 0 to 1 and a reference of 0, so callers go on to InitRanges and
// LoadDaySeries before painting. The live series is untouched.
void CAdvPaneWnd::ClearDaySeries()
{
    FillNoValue(m_d1);
    FillNoValue(m_d2);
    m_dDayLow = 0, m_dDayHigh = 1;
    m_dDayVolLow = 0, m_dDayVolHigh = 1;
    m_dDayRef = 0;
    m_nDayCount = 0;
    m_minutes.clear();
}

// Used when the view changes. It clears the pane's own copies but not the live buffers, whose
// records other panes may be showing.
void CAdvPaneWnd::ResetAllSeries()
{
    ClearDaySeries();
    FillNoValue(m_l1);
    FillNoValue(m_l2);
    m_dLiveLow = 45, m_dLiveHigh = 55;
    m_dLiveVolLow = 0, m_dLiveVolHigh = 1;
    m_nLiveCount = 0;
    m_rcLive.SetRectEmpty();
    m_rcDay.SetRectEmpty();
}

// ---------------------------------------------------------------------------------------------
// Live buffers

void CAdvPaneWnd::CheckTradingDay(int nView)
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    if (pBuf == NULL || m_pBreadth == NULL)
        return;
    // Without a valid quote the date is 0, and neither date test below can then succeed.
    const int nToday = m_pBreadth->IsQuoteValid() ? LocalDate(m_pBreadth->GetField(3)) : 0;
    if (nToday > AdvTradingDate())
        AdvTradingDate() = nToday;
    // Each buffer remembers the date of its records, so a new date empties every view's buffer at
    // its own next check, not only the first one checked.
    if (nToday > pBuf->nDate) {
        pBuf->nDate = nToday;
        pBuf->nCount = 0;
        return;
    }
    const INT32 nSnap = m_pBreadth->GetTickField(AdvGetView(nView).nBreadth1, 0, 47);
    // A snapshot 31 or more units later than the last record means a gap, and the records before
    // it are discarded. With a last time of 600, a snapshot at 631 empties the buffer and one at
    // 630 keeps it.
    if (pBuf->nCount > 0 && nSnap != kMarker && nSnap >= pBuf->records[pBuf->nCount - 1].nTime + 31)
        pBuf->nCount = 0;
}

// Removes records from before the index's latest tick, as the day chart already covers that time.
// It scans from the front and stops at the first one that is recent enough: times 10, 20, 30
// against a tick at 20 lose only the first.
void CAdvPaneWnd::DropOlderLive(int nView)
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    int i1, i2, b1, b2;
    GetSeriesIDs(&i1, &i2, &b1, &b2);
    if (pBuf == NULL || !HasTicks(m_pIndex, i1) || !HasTicks(m_pIndex, i2))
        return;
    const INT32 T = IndexLast(47);
    int nFirst = 0;
    while (nFirst < pBuf->nCount && pBuf->records[nFirst].nTime < T)
        ++nFirst;
    if (nFirst == 0)
        return;
    // Source and target overlap, which memmove allows and memcpy does not.
    std::memmove(pBuf->records, pBuf->records + nFirst, sizeof(CAdvLiveRecord) * (pBuf->nCount - nFirst));
    pBuf->nCount -= nFirst;
}

// Builds record 0 from the latest index tick, so that the live line starts where the day line
// ends. It does not change nCount; the caller must set that to 1. Without ticks the record is all
// zeros.
void CAdvPaneWnd::AnchorLive(int nView)
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    if (pBuf == NULL || m_pIndex == NULL)
        return;
    const int nSeries = AdvGetView(nView).nIndex1;
    const int n = m_pIndex->GetTickCurrentIndex(nSeries);
    CAdvLiveRecord r = {0, 0.0, 0.0};
    if (n > 0) {
        const int i = std::min(n, ADV_MAXPOINTS) - 1;
        auto orZero = [](INT32 v) { return v == kMarker || v < 0 ? 0.0 : (double)v; };
        r.nTime = m_pIndex->GetTickField(nSeries, n - 1, 47);
        if (nView == 7 || nView == 8) {
            r.dValue1 = orZero(m_pIndex->GetTickField(nSeries, n - 1, 73));
            r.dValue2 = orZero(m_pIndex->GetTickField(nSeries, n - 1, 75));
        } else if (nView == 9 || nView == 10) {
            r.dValue1 = orZero(m_pIndex->GetTickField(nSeries, n - 1, nView == 9 ? 165 : 166));
        } else if (nView == 1) {
            // Read from the pane's array, so the day series must be loaded before the anchor is
            // made.
            r.dValue1 = m_d1[i];
            r.dValue2 = orZero(m_pIndex->GetTickField(nSeries, n - 1, 51));
        } else {
            CKeyTicks src(m_pIndex);
            const CAdvView& v = AdvGetView(nView);
            // Computed by the same function as the day line, so the two charts meet at the same
            // value.
            r.dValue1 = AdvDayValue(nView, 0, src, v.nIndex1, n - 1);
            r.dValue2 = AdvDayValue(nView, 1, src, v.nIndex2, n - 1);
        }
    }
    pBuf->records[0] = r;
}

// Position 0 of the breadth series is read as the current snapshot. Because the buffer is shared,
// another pane may have stored it already.
void CAdvPaneWnd::AppendSnapshot(int nView)
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    const CAdvView& v = AdvGetView(nView);
    if (pBuf == NULL || m_pBreadth == NULL || !HasTicks(m_pBreadth, v.nBreadth1))
        return;
    CKeyTicks src(m_pBreadth);
    CAdvLiveRecord r;
    r.nTime = m_pBreadth->GetTickField(v.nBreadth1, 0, 47);
    AdvSnapshotValues(nView, src, v.nBreadth1, v.nBreadth2, &r.dValue1, &r.dValue2);
    // A snapshot with the time of the last record replaces it, so a repeated notice or a second
    // pane adds no duplicate point.
    if (pBuf->nCount > 0 && pBuf->records[pBuf->nCount - 1].nTime == r.nTime)
        pBuf->records[pBuf->nCount - 1] = r;
    else if (pBuf->nCount < ADV_MAXPOINTS)
        pBuf->records[pBuf->nCount++] = r;
    m_nLiveCount = pBuf->nCount;
    CopyLiveRecord(pBuf->nCount - 1);
}

// Buffer and pane arrays use the same index r. An r outside the buffer, such as -1 for an empty
// one, is ignored.
void CAdvPaneWnd::CopyLiveRecord(int r)
{
    const int nView = GetView();
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    if (pBuf == NULL || r < 0 || r >= pBuf->nCount)
        return;
    const CAdvLiveRecord& rec = pBuf->records[r];
    m_l1[r] = AdvLiveLine1(nView, rec);
    m_l2[r] = AdvLiveLine2(nView, rec);
    m_liveTime[r] = rec.nTime;
    // The first record restarts the range of a ratio view: values 48 and 52 give 45.6 to 54.6. If
    // only one of them is above zero, it serves for both ends.
    if (AdvIsRatioView(nView) && r == 0) {
        const double a = m_l1[0], b = m_l2[0];
        const double hi = std::max(a, b), lo = (a > 0 && b > 0) ? std::min(a, b) : hi;
        if (hi > 0)
            m_dLiveHigh = hi * 1.05, m_dLiveLow = lo * 0.95;
    }
    WidenLive(0, m_l1[r]);
    if (nView == 1 || AdvIsRatioView(nView))
        WidenLive(1, m_l2[r]);
}

void CAdvPaneWnd::BuildLiveSeries()
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(GetView());
    if (pBuf == NULL)
        return;
    for (int r = 0; r < pBuf->nCount; ++r)
        CopyLiveRecord(r);
    // The buffer may have shrunk since the last copy, so the rest is cleared to keep old points
    // from staying on the chart.
    for (int r = pBuf->nCount; r < ADV_MAXPOINTS; ++r)
        m_l1[r] = m_l2[r] = ADV_NOVALUE;
    m_nLiveCount = pBuf->nCount;
}

// Reduces the view's live series to the one anchor point. This changes the shared buffer, so other
// panes on the same view lose their records too.
void CAdvPaneWnd::ResetLive(int nView)
{
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    if (pBuf == NULL)
        return;
    pBuf->nCount = 0;
    AnchorLive(nView);
    pBuf->nCount = 1;
    FillNoValue(m_l1);
    FillNoValue(m_l2);
    CopyLiveRecord(0);
    m_nLiveCount = 1;
}

// ---------------------------------------------------------------------------------------------
// Notifications

LRESULT CAdvPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nView = GetView();
    // Handled before either key sees the notice, because both keys are replaced here.
    if (notice.Kind() == KNN_EXCHANGECHANGE) {
        if (!RebindSymbols())
            return 0;
        RequestData(TRUE, FALSE);
        ClearDaySeries();
        AppendSnapshot(nView);
        InitRanges(nView, TRUE, FALSE);
        LoadDaySeries(TRUE, TRUE);
        Repaint();
        return 1;
    }
    BOOL bChanged = OnIndexNotify(notice);
    // The breadth key is asked only when the index key refused the notice.
    if (!bChanged && AdvIsTaiwanView(nView))
        bChanged = OnBreadthNotify(notice);
    return bChanged;
}

// TRUE means that the index key accepted the notice, even if nothing was repainted; the breadth
// handler is then skipped.
BOOL CAdvPaneWnd::OnIndexNotify(const CQuoteNotice& notice)
{
    if (m_pIndex == NULL || !m_pIndex->OnKNSDataNotify((WPARAM)notice.Kind(), (LPARAM)notice.Payload()))
        return FALSE;
    const int nView = GetView();
    int i1, i2, b1, b2;
    GetSeriesIDs(&i1, &i2, &b1, &b2);
    const BOOL bClosed = m_pIndex->GetField(5) == 49;
    switch (notice.Kind()) {
    case KNN_EXCHANGESYMBOLCHANGE:
        // This replaces m_pIndex, so no pointer to the old key may be used past this point.
        RebindSymbols();
        // fall through
    case KNN_SUNRISE:
        RequestData(TRUE, FALSE);
        ClearDaySeries();
        InitRanges(nView, TRUE, FALSE);
        LoadDaySeries(TRUE, FALSE);
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        // Goes on only if a series or the quote changed and both index series have ticks.
        if (!(m_pIndex->IsTickUpdated(i1) || m_pIndex->IsTickUpdated(i2) || m_pIndex->IsQuoteUpdated()) ||
            !HasTicks(m_pIndex, i1) || !HasTicks(m_pIndex, i2))
            return TRUE;
        RequestData(TRUE, TRUE);
        // Widening never narrows a range, so the live range returns to its defaults first;
        // InitRanges then sets the view's own where it has one.
        m_dLiveLow = 45, m_dLiveHigh = 55, m_dLiveVolLow = 0, m_dLiveVolHigh = 1;
        InitRanges(nView, TRUE, TRUE);
        LoadDaySeries(TRUE, FALSE);
        if (AdvIsTaiwanView(nView)) {
            if (bClosed) {
                ResetLive(nView);
            } else {
                CheckTradingDay(nView);
                DropOlderLive(nView);
                CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
                // If the checks above emptied the buffer, the anchor gives the live line a first
                // point to grow from.
                if (pBuf->nCount == 0) {
                    AnchorLive(nView);
                    pBuf->nCount = 1;
                }
                BuildLiveSeries();
            }
        }
        // The shown ranges derive from the raw ones, so they are fitted after all values are
        // loaded.
        FitScales();
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        if (!NoticeNames(notice, i1, i2))
            return TRUE;
        ClearDaySeries();
        InitRanges(nView, TRUE, TRUE);
        LoadDaySeries(TRUE, FALSE);
        if (AdvIsTaiwanView(nView) && (bClosed || (!HasTicks(m_pIndex, i1) && !HasTicks(m_pIndex, i2))))
            ResetLive(nView);
        break;
    default:
        return TRUE;
    }
    Repaint();
    return TRUE;
}

BOOL CAdvPaneWnd::OnBreadthNotify(const CQuoteNotice& notice)
{
    if (m_pBreadth == NULL || !m_pBreadth->OnKNSDataNotify((WPARAM)notice.Kind(), (LPARAM)notice.Payload()))
        return FALSE;
    const int nView = GetView();
    int i1, i2, b1, b2;
    GetSeriesIDs(&i1, &i2, &b1, &b2);
    CAdvLiveBuffer* pBuf = AdvGetLiveBuffer(nView);
    if (pBuf == NULL)
        return TRUE;
    // A new session starts with an empty live buffer, without an anchor point.
    if (notice.Kind() == KNN_SUNRISE) {
        pBuf->nCount = 0;
        FillNoValue(m_l1);
        FillNoValue(m_l2);
        m_dLiveLow = 45, m_dLiveHigh = 55, m_dLiveVolLow = 0, m_dLiveVolHigh = 1;
        m_nLiveCount = 0;
        InitRanges(nView, TRUE, TRUE);
        FitScales();
    } else if (notice.Kind() == KNN_SYMBOLCHANGE) {
        if (!NoticeNames(notice, b1, b2))
            return TRUE;
        RequestData(TRUE, TRUE);
        if (m_nLiveCount >= m_nLiveWindow && m_nLiveWindow > 0) {
            // Full: the oldest quarter of the window goes before the new snapshot comes in.
            CheckTradingDay(nView);
            // With a window of 80 and 80 records, 20 go and 60 stay before the new one is added.
            // The day check above may have emptied the buffer, so the number dropped is limited to
            // what is left.
            const int nDrop = std::min(pBuf->nCount, m_nLiveWindow / 4);
            std::memmove(pBuf->records, pBuf->records + nDrop, sizeof(CAdvLiveRecord) * (pBuf->nCount - nDrop));
            pBuf->nCount -= nDrop;
            BuildLiveSeries();
        }
        AppendSnapshot(nView);
        LoadDaySeries(FALSE, TRUE);
        FitScales();
    } else {
        return TRUE;
    }
    // Closed wins over the steps above: the live chart goes back to its single index point.
    if (m_pIndex != NULL && m_pIndex->GetField(5) == 49)
        ResetLive(nView);
    Repaint();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Page messages, commands and settings

void CAdvPaneWnd::Repaint()
{
    if (m_hWnd == NULL)
        return;
    IPageCells* pCells = GetPageCells();
    // While a splitter is dragged the pane only notes that it needs painting; SuspendRedraw(FALSE)
    // makes up for it later.
    if (pCells != NULL && pCells->IsSplitterDragging()) {
        SetRedrawPending(1);
        return;
    }
    Invalidate();
    UpdateWindow();
}

void CAdvPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    // Suspending needs no action of its own. On resuming, the pane is invalidated only if a
    // repaint was held back.
    if (bSuspend || !IsRedrawPending())
        return;
    Invalidate();
    SetRedrawPending(0);
}

LRESULT CAdvPaneWnd::OnColorChange(WPARAM, LPARAM)
{
    Invalidate();
    return 0;
}

// Reloads the day chart from scratch: the index buffer is cleared before the new request, so old
// ticks are not read back. The live series and its range stay as they are.
LRESULT CAdvPaneWnd::OnRefresh(WPARAM, LPARAM)
{
    const int nView = GetView();
    ClearDaySeries();
    FreeMemDC();
    {
        CClientDC dc(this);
        m_pMemDC = new CDC;
        if (!m_pMemDC->CreateCompatibleDC(&dc)) {
            delete m_pMemDC;
            m_pMemDC = NULL;
        }
    }
    if (m_pIndex != NULL)
        m_pIndex->ClearBuffer(1);
    RequestData(TRUE, FALSE);
    if (m_pIndex != NULL)
        m_pIndex->UpdateData(1);
    InitRanges(nView, TRUE, FALSE);
    LoadDaySeries(TRUE, FALSE);
    Invalidate();
    UpdateWindow();
    return 0;
}

void CAdvPaneWnd::MarkModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

// Works on raw menu handles because the popup belongs to the loaded menu, which has to be
// destroyed as a whole at the end.
void CAdvPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (GetAdvModeData() == NULL)
        return;
    IPageCells* pCells = GetPageCells();
    if (pCells != NULL)
        pCells->ActivatePaneOf(this);
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_ADV_MENU));
    if (hMenu == NULL)
        return;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    CPageRecord* pPage = GetPageRecord();
    // The restore command stays only on a page whose m_nSystem is not 0.
    if (hPopup != NULL && (pPage == NULL || pPage->m_nSystem == 0))
        ::DeleteMenu(hPopup, ID_ADV_RESTORE, MF_BYCOMMAND);
    if (hPopup != NULL) {
        CMenu menu;
        menu.Attach(hPopup);
        CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, GetPaneHostWnd(this));
        // Without Detach, the CMenu destructor would destroy the popup before its parent menu is
        // destroyed below.
        menu.Detach();
    }
    ::DestroyMenu(hMenu);
}

void CAdvPaneWnd::OnFontCommand(UINT nID)
{
    CAdvModeData* pMode = GetAdvModeData();
    if (pMode == NULL)
        return;
    // The message map sends three ids here, and the one that is neither larger nor smaller resets
    // the size. An unchanged size leaves the page unmodified.
    const BOOL bChanged = nID == ID_ADV_FONTLARGER    ? pMode->IncreaseFontSize()
                          : nID == ID_ADV_FONTSMALLER ? pMode->DecreaseFontSize()
                                                      : pMode->ResetFontSize();
    if (!bChanged)
        return;
    FitScales();
    Invalidate();
    MarkModified(2);
}

void CAdvPaneWnd::OnShowTitle()
{
    CAdvModeData* pMode = GetAdvModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    Invalidate();
    MarkModified(2);
}

void CAdvPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI)
{
    CAdvModeData* pMode = GetAdvModeData();
    pCmdUI->Enable(pMode != NULL);
    pCmdUI->SetCheck(pMode != NULL && pMode->GetShowTitle() ? 1 : 0);
}

// The sheet edits a copy, so the current settings stay intact until ApplySettings can compare the
// two; if the edit is not accepted, nothing changes.
void CAdvPaneWnd::OnSettings()
{
    CAdvModeData* pMode = GetAdvModeData();
    CAdvModeData copy;
    if (!EditPaneSettingsOnCopy(
            this, GetPageRecord(), pMode, copy,
            [this](CAdvModeData& c) { return RunModeSheetOnCopy<CAdvModeSheet>(this, c); }, TRUE))
        return;
    ApplySettings(pMode, &copy);
    Invalidate();
}

void CAdvPaneWnd::OnRestore()
{
    // Posted rather than sent, so the main window acts on it after this handler has returned.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, ID_ADV_RESTORE_POST, 0);
}

// Old values are saved before CopyFrom overwrites them, as the comparisons below decide how much
// work is needed. Only a new view rebinds and reloads; type, title and overlap just repaint, and
// fonts also refit the scales.
int CAdvPaneWnd::ApplySettings(CAdvModeData* pCurrent, CAdvModeData* pEdited)
{
    if (pCurrent == NULL || pEdited == NULL)
        return 1;
    MarkModified(2);
    const int nOldView = pCurrent->GetAdvID(), nOldType = pCurrent->GetType();
    const int nOldTitle = pCurrent->GetShowTitle(), nOldOverlap = pCurrent->GetOverlap();
    const int nOldSize = pCurrent->GetFontSize();
    const CString strOldText = pCurrent->GetFontSetting().GetTextFace();
    const CString strOldDigit = pCurrent->GetFontSetting().GetDigitFace();
    pCurrent->CopyFrom(*pEdited);
    const int nView = pCurrent->GetAdvID();
    if (nView != nOldView) {
        // Must follow CopyFrom: rebinding and loading ask GetView, which reads the settings just
        // copied.
        RebindSymbols();
        ResetAllSeries();
        m_dLiveVolHigh = 1;
        m_dDayLow = 0, m_dDayHigh = 1;
        RequestData(TRUE, TRUE);
        InitRanges(nView, TRUE, TRUE);
        LoadDaySeries(TRUE, FALSE);
        if (AdvIsTaiwanView(nView)) {
            const CAdvView& v = AdvGetView(nView);
            const BOOL bClosed = m_pIndex != NULL && m_pIndex->GetField(5) == 49;
            if ((!HasTicks(m_pBreadth, v.nBreadth1) && !HasTicks(m_pBreadth, v.nBreadth2)) || bClosed) {
                ResetLive(nView);
            } else {
                CheckTradingDay(nView);
                // The new view's buffer may already hold records, which appear at once, and the
                // current snapshot is then added to them.
                BuildLiveSeries();
                AppendSnapshot(nView);
                LoadDaySeries(FALSE, TRUE);
            }
        }
        FitScales();
        Invalidate();
    }
    if (nOldType != pCurrent->GetType() || nOldTitle != pCurrent->GetShowTitle() ||
        nOldOverlap != pCurrent->GetOverlap())
        Invalidate();
    if (nOldSize != pCurrent->GetFontSize() || strOldText != pCurrent->GetFontSetting().GetTextFace() ||
        strOldDigit != pCurrent->GetFontSetting().GetDigitFace()) {
        FitScales();
        Invalidate();
    }
    Repaint();
    return 1;
}
