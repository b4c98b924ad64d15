/*
 * Keeps the legs of a multi-leg position and turns them into profit and Greek curves. A leg lives
 * twice, as an object in m_legs and as a calculation item at the same index of m_items, so adding
 * and removing must change both. Calculate passes the items to COptionCalcEng, then spreads the
 * returned series over the leg curves and m_whole and tracks the value ranges. Editing legs or
 * prices does not recalculate: m_whole and the statistics stay those of the last run until
 * Calculate or ClearResults is called.
 */
#include "StrategyLegList.h"

#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

using OptionCalcEng::CCalcSeries;
using OptionCalcEng::CGreekSeries;
using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::CStrategyStat;

COLORREF StrategyRandomColor()
{
    int c[3] = {rand() % 256, rand() % 256, rand() % 256};
    if (c[0] < 96 && c[1] < 96 && c[2] < 96)
    {
        // Lifting one random part by 128 is enough: (10, 20, 30) with n = 1 becomes (10, 148, 30).
        // The part is below 96 here, so the sum stays at 223 or less.
        const int n = rand() % 3;
        c[n] = (c[n] + 128) % 256;
    }
    return RGB(c[0], c[1], c[2]);
}

CStrategyLegList::CStrategyLegList() : m_whole(2, RGB(255, 255, 255)), m_strUnderlying("TXO00.TF"), m_legs(10)
{
    // Seeds the shared rand() sequence that StrategyRandomColor draws from.
    srand((unsigned)time(NULL));
}

CStrategyLegList::~CStrategyLegList()
{
    // GetNext moves pos on before the leg is deleted, so the walk stays valid. The orders belong
    // to the caller and are left alone.
    for (POSITION pos = m_legs.GetHeadPosition(); pos != NULL;)
        delete m_legs.GetNext(pos);
}

CStrategyLeg* CStrategyLegList::GetLeg(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    POSITION pos = m_legs.FindIndex(nIndex);
    return pos != NULL ? m_legs.GetAt(pos) : NULL;
}

// The hint is a guess at the index and may be stale or out of range: GetLeg then gives NULL or
// another order's leg, and the list is searched from its head. The result indexes both m_legs and
// m_items.
int CStrategyLegList::FindLeg(const COrder* pOrder, int nHint) const
{
    if (pOrder == NULL)
        return -1;
    CStrategyLeg* pHint = GetLeg(nHint);
    if (pHint != NULL && pHint->m_pOrder == pOrder)
        return nHint;
    int i = 0;
    for (POSITION pos = m_legs.GetHeadPosition(); pos != NULL; ++i)
    {
        if (m_legs.GetNext(pos)->m_pOrder == pOrder)
            return i;
    }
    return -1;
}

void CStrategyLegList::FillItem(Item& item, const COrder& order)
{
    // Fields not set below stay zero: a futures item has no strike or call/put, and a contract
    // without symbol info has 0 remaining days, which then also becomes the result of
    // MinRemainDays.
    memset(&item, 0, sizeof(item));
    item.nKind = order.nDealKind == KR_DEAL_OPTION ? 2 : 1;
    item.bBuy = order.cSide == 'B' ? 1 : 0;
    CStockMgr2& pool = StockMgr();
    item.dPrice = pool.GetPriceNow(pool.GetPoolStockKey(order.strSymbolID), NULL, order.strSymbolID);
    item.nVolume = order.nVolume;
    CFutOptSymbolArray& table = item.nKind == 2 ? CTradeBar::arrOption : CTradeBar::arrFutures;
    CSymbolInfoFutOpt* pInfo = NULL;
    CStrikeMonth* pMonth = table.GetStrikeMonth(order.strSymbolID, &pInfo);
    if (pInfo != NULL)
    {
        if (item.nKind == 2)
        {
            item.nCallPut = pInfo->m_nCallPut;
            // The strike is cut to a whole number, so "17500.5" would give 17500.
            item.nStrike = (int)CStockMgr2::Str2Dbl(pInfo->m_strStrike);
        }
        item.nRemainDays = pool.RemainDay(pInfo->m_nExpiryDate);
    }
    item.nStrikeMonth = pMonth != NULL ? pMonth->m_nMonth : 1;
}

// Leg and item are both appended at the end, which keeps their indexes equal. The order pointer is
// stored, so the order must outlive its leg.
void CStrategyLegList::AddLeg(COrder* pOrder)
{
    if (pOrder == NULL)
        return;
    m_legs.AddTail(new CStrategyLeg(pOrder, StrategyRandomColor()));
    m_items.resize(m_items.size() + 1);
    FillItem(m_items.back(), *pOrder);
}

BOOL CStrategyLegList::RemoveLeg(COrder* pOrder, int nHint)
{
    const int n = FindLeg(pOrder, nHint);
    if (n < 0)
        return FALSE;
    // The leg is deleted through its list node before the node goes, then the item at the same
    // index is erased so that later legs still match their items.
    POSITION pos = m_legs.FindIndex(n);
    delete m_legs.GetAt(pos);
    m_legs.RemoveAt(pos);
    m_items.erase(m_items.begin() + n);
    return TRUE;
}

BOOL CStrategyLegList::UpdateLeg(COrder* pOrder, int nHint)
{
    const int n = FindLeg(pOrder, nHint);
    if (n < 0)
        return FALSE;
    // Refilling also fetches the current price again, not just the order's own fields.
    FillItem(m_items[(size_t)n], *pOrder);
    return TRUE;
}

// Walks the legs with i in step to reach the matching item. Several legs may share a symbol and
// all of them are updated and counted.
int CStrategyLegList::UpdatePrice(LPCSTR pszSymbol)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return 0;
    CStockMgr2& pool = StockMgr();
    int i = 0, nChanged = 0;
    for (POSITION pos = m_legs.GetHeadPosition(); pos != NULL; ++i)
    {
        CStrategyLeg* pLeg = m_legs.GetNext(pos);
        if (pLeg->m_pOrder->strSymbolID == pszSymbol)
        {
            m_items[(size_t)i].dPrice = pool.GetPriceNow(pool.GetPoolStockKey(pszSymbol), NULL, pszSymbol);
            ++nChanged;
        }
    }
    return nChanged;
}

// Without an option leg the result is INT_MAX, so a caller must check for options first, as
// GetBounds does.
int CStrategyLegList::MinStrike() const
{
    int n = INT_MAX;
    for (const Item& it : m_items)
        if (it.nKind == 2 && it.nStrike < n)
            n = it.nStrike;
    return n;
}

int CStrategyLegList::MaxStrike() const
{
    int n = 0;
    for (const Item& it : m_items)
        if (it.nKind == 2 && it.nStrike > n)
            n = it.nStrike;
    return n;
}

// Futures legs count here too. An empty list gives INT_MAX; Calculate returns before it asks for
// the holding days in that case.
int CStrategyLegList::MinRemainDays() const
{
    int n = INT_MAX;
    for (const Item& it : m_items)
        if (it.nRemainDays < n)
            n = it.nRemainDays;
    return n;
}

void CStrategyLegList::ClearResults()
{
    m_whole.m_points.clear();
    for (POSITION pos = m_legs.GetHeadPosition(); pos != NULL;)
        m_legs.GetNext(pos)->m_series.m_points.clear();
    m_dPremium = m_dExpectReturn = m_dProbProfit = m_dMaxProfit = m_dMaxProfitAt = m_dMaxLoss = m_dMaxLossAt = 0;
    m_breakEven.RemoveAll();
    for (int i = 0; i < 6; ++i)
        m_dMin[i] = m_dMax[i] = 0;
    m_nCurrentPoint = -1;
    m_nLow = m_nHigh = 0;
}

// Strikes 17000 and 17500 give 16700 to 17800. A lowest strike of 300 or less starts the range at
// 0, so it never goes negative. Without options, S = 250.4 rounds to 250 and gives 0 to 550.
void CStrategyLegList::GetBounds(double S, int& nLow, int& nHigh) const
{
    bool bOption = false;
    for (const Item& it : m_items)
        bOption = bOption || it.nKind == 2;
    if (!bOption)
    {
        // No strikes: around the underlying's price.
        const int nPrice = S > 0 ? (int)(S + 0.5) : 0;
        nLow = nPrice >= 301 ? nPrice - 300 : 0;
        nHigh = nPrice + 300;
        return;
    }
    const int nMin = MinStrike();
    nLow = nMin >= 301 ? nMin - 300 : 0;
    nHigh = MaxStrike() + 300;
}

BOOL CStrategyLegList::Calculate(double dCurrent[5])
{
    CStockMgr2& pool = StockMgr();
    CStockKey* pKey = pool.GetPoolStockKey(m_strUnderlying);
    const double S = pool.GetPriceNow(pKey, NULL, m_strUnderlying);
    // The rate and volatility fields are percentages, so 1.5 becomes 0.015.
    const double r = CStockMgr2::StkFieldDouble(pKey, 141) * 0.01;
    const double v = CStockMgr2::StkFieldDouble(pKey, 185) * 0.01;
    return Calculate(S, r, v, dCurrent);
}

BOOL CStrategyLegList::Calculate(double S, double r, double v, double dCurrent[5])
{
    // Clearing comes first, so that a FALSE return leaves no curves or statistics of an earlier
    // run behind.
    ClearResults();
    if (GetCount() == 0)
        return FALSE;
    m_dUnderlying = S;
    int nLow = 0, nHigh = 0;
    GetBounds(S, nLow, nHigh);
    CCalcSeries* pPL = NULL;
    CCalcSeries* pGreeks = NULL;
    std::unique_ptr<CStrategyStat> pStat(COptionCalcEng::CalcStrategyStat(GetCount(), m_items.data(), S, r, v, nLow, nHigh,
                                                                          m_nPriceStep, m_nMode, HoldingDays(), &pPL, &pGreeks));
    // The engine hands both series back through raw pointers. They are owned from here on, so the
    // early return below frees them too.
    std::unique_ptr<CCalcSeries> pl(pPL), greeks(pGreeks);
    m_nLow = nLow;
    m_nHigh = nHigh;
    if (pStat == nullptr || pPL == NULL || pGreeks == NULL)
        return FALSE;
    const int nCurves = pPL->GetCurveCount();
    const int nPoints = pPL->GetPointCount();
    // The price is rounded to a whole number because the points lie on whole prices.
    const int nTarget = (int)std::floor(S + 0.5);
    int nBestDist = INT_MAX;
    bool bFirst = true;
    // The first value sets both ends of the range. Starting from the cleared 0 instead would
    // stretch a range such as 40 to 90 down to 0.
    auto widen = [&](int nMeasure, double d) {
        if (bFirst || d < m_dMin[nMeasure])
            m_dMin[nMeasure] = d;
        if (bFirst || d > m_dMax[nMeasure])
            m_dMax[nMeasure] = d;
    };
    for (int c = 0; c < nCurves; ++c)
    {
        // The last curve is the whole position and the ones before it are the legs in list order:
        // with two legs, curves 0 and 1 go to the legs and curve 2 to m_whole.
        CStrategySeries* pSeries = c < nCurves - 1 ? &GetLeg(c)->m_series : &m_whole;
        if (pSeries == NULL)
            continue;
        pSeries->m_points.resize((size_t)nPoints);
        for (int i = 0; i < nPoints; ++i)
        {
            CStrategyPoint& pt = pSeries->m_points[(size_t)i];
            pt.nIndex = i;
            pt.nPrice = nLow + i * m_nPriceStep;
            pt.dPL = pPL->At(c, i);
            widen(0, pt.dPL);
            bFirst = false;
            // The curves share one price axis, so searching the first is enough. From 16700 in
            // steps of 50 with target 17123, point 8 (17100, distance 23) beats point 9 (17150,
            // distance 27). On a tie the lower price stays.
            if (c == 0 && std::abs(pt.nPrice - nTarget) < nBestDist)
            {
                nBestDist = std::abs(pt.nPrice - nTarget);
                m_nCurrentPoint = i;
            }
        }
    }
    // This pass needs the points sized and m_nCurrentPoint set by the loop above. If the series is
    // not a CGreekSeries the pass is skipped and the Greeks and their ranges stay 0.
    const CGreekSeries* pG = dynamic_cast<CGreekSeries*>(pGreeks);
    for (int g = 0; g < 5 && pG != NULL; ++g)
    {
        bFirst = true;
        for (int c = 0; c < nCurves; ++c)
        {
            CStrategySeries* pSeries = c < nCurves - 1 ? &GetLeg(c)->m_series : &m_whole;
            for (int i = 0; i < nPoints; ++i)
            {
                const double d = pG->Greek(g, c, i);
                pSeries->m_points[(size_t)i].dGreek[g] = d;
                // Slot 0 of the ranges belongs to P&L, so Greek g uses slot g + 1.
                m_dMin[g + 1] = bFirst || d < m_dMin[g + 1] ? d : m_dMin[g + 1];
                m_dMax[g + 1] = bFirst || d > m_dMax[g + 1] ? d : m_dMax[g + 1];
                bFirst = false;
                if (i == m_nCurrentPoint && dCurrent != NULL)
                    dCurrent[g] = d;   // the whole position's comes last
            }
        }
    }
    m_dPremium = pStat->dPremium;
    m_dExpectReturn = pStat->dExpectReturn;
    m_dProbProfit = pStat->dProbProfit;
    m_dMaxProfit = pStat->dMaxProfit;
    m_dMaxProfitAt = pStat->dMaxProfitAt;
    m_dMaxLoss = pStat->dMaxLoss;
    m_dMaxLossAt = pStat->dMaxLossAt;
    // ClearResults emptied the array, so it holds just this run's break-even points.
    for (double d : pStat->breakEven)
        m_breakEven.Add(d);
    return TRUE;
}

// A range of -120 to 80 gives 120, so a scale symmetric about zero holds both ends.
double CStrategyLegList::GetScale(int nMeasure) const
{
    const double a = std::fabs(GetMin(nMeasure)), b = std::fabs(GetMax(nMeasure));
    return a > b ? a : b;
}

// Selection 1 is the leg at index 0. A negative selection counts as the whole position, and one
// past the last leg gives NULL.
CStrategySeries* CStrategyLegList::GetSeries(int nSelection)
{
    if (nSelection <= 0)
        return &m_whole;
    CStrategyLeg* pLeg = GetLeg(nSelection - 1);
    return pLeg != NULL ? &pLeg->m_series : NULL;
}
