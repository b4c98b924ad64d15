/*
 * Values a strategy of several legs over a grid of underlying prices and draws statistics from the
 * result. CalcStrategyStat prices each leg at each grid point through Value, scales it by side and
 * volume, and sums the legs into an extra last row. A second pass over that row finds the
 * extremes, the break-even prices and the probability-weighted return. The caller receives the
 * statistics and, on request, the two series.
 */
#include "OptionCalcEng.h"

#include <cmath>

namespace OptionCalcEng {

namespace {

// Using erfc keeps small probabilities in the far lower tail precise, where 1 minus a value near 1
// would lose digits.
double NormCdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

double NormPdf(double x)
{
    return std::exp(-0.5 * x * x) / 2.5066282746310002;
}

// Value and Greeks of one unit of a leg at price P with T years left.
struct Valuation
{
    double value, delta, gamma, theta, vega, rho;
};

// Kind 2 is priced as an option with the Black-Scholes formulas; other kinds simply follow the
// price with delta 1. Theta is per calendar day, vega and rho per percentage point, hence the
// divisions by 365 and 100.
Valuation Value(const COptionCalcEng::Item& it, double P, double T, double r, double v)
{
    Valuation out = {0, 0, 0, 0, 0, 0};
    if (it.nKind != 2)
    {
        out.value = P;
        out.delta = 1;
        return out;
    }
    const double K = it.nStrike;
    const bool bCall = it.nCallPut == 1;
    // These inputs would break the logarithm or divide by zero below. A call with strike 100 at
    // price 110 and no time left is worth 10 with delta 1.
    if (T <= 0 || v <= 0 || P <= 0 || K <= 0)
    {
        // at expiry, or without volatility: the discounted intrinsic value
        const double df = std::exp(-r * (T > 0 ? T : 0));
        const double d = bCall ? P - K * df : K * df - P;
        out.value = d > 0 ? d : 0;
        out.delta = d > 0 ? (bCall ? 1 : -1) : 0;
        return out;
    }
    const double sq = v * std::sqrt(T);
    const double d1 = (std::log(P / K) + (r + 0.5 * v * v) * T) / sq;
    const double d2 = d1 - sq;
    const double df = std::exp(-r * T);
    out.gamma = NormPdf(d1) / (P * sq);
    out.vega = P * NormPdf(d1) * std::sqrt(T) / 100;
    if (bCall)
    {
        out.value = P * NormCdf(d1) - K * df * NormCdf(d2);
        out.delta = NormCdf(d1);
        out.theta = (-P * NormPdf(d1) * v / (2 * std::sqrt(T)) - r * K * df * NormCdf(d2)) / 365;
        out.rho = K * T * df * NormCdf(d2) / 100;
    }
    else
    {
        out.value = K * df * NormCdf(-d2) - P * NormCdf(-d1);
        out.delta = NormCdf(d1) - 1;
        out.theta = (-P * NormPdf(d1) * v / (2 * std::sqrt(T)) + r * K * df * NormCdf(-d2)) / 365;
        out.rho = -K * T * df * NormCdf(-d2) / 100;
    }
    return out;
}

} // namespace

CStrategyStat* COptionCalcEng::CalcStrategyStat(int nCount, const Item* pItems, double S, double r, double v, int nLow,
                                                int nHigh, int nStep, int /*nMode*/, int nHoldingDays,
                                                CCalcSeries** ppPL, CCalcSeries** ppGreeks)
{
    // The outputs are cleared first, so they stay NULL when the input is refused.
    if (ppPL != NULL)
        *ppPL = NULL;
    if (ppGreeks != NULL)
        *ppGreeks = NULL;
    if (nCount <= 0 || pItems == NULL || nStep <= 0 || nHigh < nLow)
        return NULL;
    // Both ends count, and a high bound off the grid is left out: 100 to 122 by 5 gives 5 points,
    // ending at 120. The wide type keeps the subtraction from overflowing.
    const int nPoints = (int)(((long long)nHigh - nLow) / nStep + 1);
    // Row nCount, one past the legs, collects the total of the position.
    CCalcSeries* pPL = new CCalcSeries(nCount + 1, nPoints);
    CGreekSeries* pGreeks = new CGreekSeries(nCount + 1, nPoints);
    CStrategyStat* pStat = new CStrategyStat;
    for (int k = 0; k < nCount; ++k)
    {
        const Item& it = pItems[k];
        const double dSign = it.bBuy ? 1.0 : -1.0;
        const double dVol = it.nVolume;
        // Premium is cash flow: buying 2 at 5 counts -10, selling them +10.
        if (it.nKind == 2)
            pStat->dPremium += -dSign * it.dPrice * dVol;
        // Legs are valued as of the end of the holding period, and a leg that expires within it is
        // valued at expiry.
        const int nLeft = it.nRemainDays - (nHoldingDays > 0 ? nHoldingDays : 0);
        const double T = (nLeft > 0 ? nLeft : 0) / 365.0;
        for (int i = 0; i < nPoints; ++i)
        {
            const double P = nLow + (double)i * nStep;
            const Valuation val = Value(it, P, T, r, v);
            const double g[5] = {val.delta, val.gamma, val.theta, val.vega, val.rho};
            pPL->At(k, i) = dSign * dVol * (val.value - it.dPrice);
            pPL->At(nCount, i) += pPL->At(k, i);
            for (int n = 0; n < 5; ++n)
            {
                pGreeks->Greek(n, k, i) = dSign * dVol * g[n];
                pGreeks->Greek(n, nCount, i) += pGreeks->Greek(n, k, i);
            }
        }
    }
    // statistics of the whole position: extremes, break-even crossings, lognormal weights
    int nMinDays = 0x7FFFFFFF;
    for (int k = 0; k < nCount; ++k)
        nMinDays = pItems[k].nRemainDays < nMinDays ? pItems[k].nRemainDays : nMinDays;
    // Without a holding period, the probabilities look ahead to the earliest expiry among the
    // legs.
    const double dDays = nHoldingDays > 0 ? nHoldingDays : (nMinDays > 0 ? nMinDays : 0);
    const double T = dDays / 365.0;
    double dWeightSum = 0, dExpect = 0, dProfitWeight = 0;
    double dMax = 0, dMin = 0;
    for (int i = 0; i < nPoints; ++i)
    {
        const double P = nLow + (double)i * nStep;
        const double pl = pPL->At(nCount, i);
        if (pl > dMax || i == 0)
        {
            if (pl > dMax)
            {
                dMax = pl;
                pStat->dMaxProfitAt = P;
            }
        }
        if (pl < dMin)
        {
            dMin = pl;
            pStat->dMaxLossAt = P;
        }
        if (i > 0)
        {
            const double prev = pPL->At(nCount, i - 1);
            if ((prev < 0 && pl >= 0) || (prev > 0 && pl <= 0))
            {
                // Straight line between the two grid points: -4 at 100 and 6 at 110 cross at 104.
                // A point exactly at zero is counted on arrival and not again on leaving, because
                // prev is then 0.
                const double x = P - nStep + nStep * (prev / (prev - pl));
                if (pStat->breakEven.empty() || pStat->breakEven.back() != x)
                    pStat->breakEven.push_back(x);
            }
        }
        // The weight is the lognormal density of reaching P from S. Without time or volatility,
        // the weight falls on the grid point within half a step of S.
        double w = 0;
        if (S > 0 && v > 0 && T > 0 && P > 0)
        {
            const double sq = v * std::sqrt(T);
            const double z = (std::log(P / S) - (r - 0.5 * v * v) * T) / sq;
            w = NormPdf(z) / (P * sq);
        }
        else if (S > 0)
            w = std::fabs(P - S) < nStep / 2.0 + 1e-9 ? 1 : 0;
        dWeightSum += w;
        dExpect += w * pl;
        if (pl > 0)
            dProfitWeight += w;
    }
    pStat->dMaxProfit = dMax;
    pStat->dMaxLoss = -dMin;
    // Dividing by the sum makes the weights relative to the grid, so the results describe outcomes
    // inside the price range. If no point has weight, as with S not above 0, both fields are left
    // alone.
    if (dWeightSum > 0)
    {
        pStat->dExpectReturn = dExpect / dWeightSum;
        pStat->dProbProfit = dProfitWeight / dWeightSum;
    }
    if (ppPL != NULL)
        *ppPL = pPL;
    else
        delete pPL;
    if (ppGreeks != NULL)
        *ppGreeks = pGreeks;
    else
        delete pGreeks;
    return pStat;
}

} // namespace OptionCalcEng
