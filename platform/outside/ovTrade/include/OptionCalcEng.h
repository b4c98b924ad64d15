#pragma once
// The option calculation of the strategy views: profit and loss, the five Greeks and the
// statistics of a leg set over a range of underlying prices (a Black-Scholes model).
#include <stddef.h>

#include <vector>

namespace OptionCalcEng {

// Values of a calculation: per curve the same number of points; the curves in leg order, the
// whole position last. Released through the virtual destructor.
class CCalcSeries
{
public:
    CCalcSeries(int nCurves, int nPoints) : m_nCurves(nCurves), m_nPoints(nPoints), m_values((size_t)nCurves * nPoints) {}
    virtual ~CCalcSeries() = default;
    int GetCurveCount() const { return m_nCurves; }
    int GetPointCount() const { return m_nPoints; }
    double& At(int nCurve, int nPoint) { return m_values[(size_t)nCurve * m_nPoints + nPoint]; }
    double At(int nCurve, int nPoint) const { return m_values[(size_t)nCurve * m_nPoints + nPoint]; }

private:
    int m_nCurves;
    int m_nPoints;
    std::vector<double> m_values;
};

// The five Greeks (0 Delta, 1 Gamma, 2 Theta, 3 Vega, 4 Rho), each a series of the same shape.
class CGreekSeries : public CCalcSeries
{
public:
    CGreekSeries(int nCurves, int nPoints) : CCalcSeries(nCurves, nPoints * 5), m_nGreekPoints(nPoints) {}
    int GetGreekPointCount() const { return m_nGreekPoints; }
    double& Greek(int nGreek, int nCurve, int nPoint) { return At(nCurve, nGreek * m_nGreekPoints + nPoint); }
    double Greek(int nGreek, int nCurve, int nPoint) const { return At(nCurve, nGreek * m_nGreekPoints + nPoint); }

private:
    int m_nGreekPoints;
};

// Statistics of the whole position at the holding day over the price range.
class CStrategyStat
{
public:
    double dPremium = 0;        // premium received (+) or paid (-)
    double dExpectReturn = 0;   // expected P&L under the lognormal price at the holding day
    double dProbProfit = 0;     // probability of a positive P&L
    double dMaxProfit = 0;      // highest P&L (0 when never positive)
    double dMaxProfitAt = 0;    // its price
    double dMaxLoss = 0;        // largest loss as a positive number (0 when never negative)
    double dMaxLossAt = 0;      // its price
    std::vector<double> breakEven;
};

class COptionCalcEng
{
public:
    // One leg, exchanged with the views.
    struct Item
    {
        int nKind;          // 1 futures, 2 option
        int bBuy;           // 1 bought, 0 sold
        double dPrice;      // the contract's current price (the leg's cost)
        int nVolume;
        int nCallPut;       // 1 call, 2 put; 0 futures
        int nStrike;
        int nRemainDays;
        int nStrikeMonth;
        int nUnused;
    };

    // The statistics (owned by the caller) with the P&L series and the Greek series (owned by the
    // caller) of nCount legs at the prices nLow, nLow + nStep, ... up to nHigh, valued
    // nHoldingDays from now with underlying price S, rate r and volatility v. No legs, a null
    // list or an empty range: null and no series.
    static CStrategyStat* CalcStrategyStat(int nCount, const Item* pItems, double S, double r, double v, int nLow,
                                           int nHigh, int nStep, int nMode, int nHoldingDays, CCalcSeries** ppPL,
                                           CCalcSeries** ppGreeks);
};

static_assert(sizeof(COptionCalcEng::Item) == 40, "a calculation item is 40 bytes");
static_assert(offsetof(COptionCalcEng::Item, dPrice) == 8 && offsetof(COptionCalcEng::Item, nVolume) == 16 &&
                  offsetof(COptionCalcEng::Item, nCallPut) == 20 && offsetof(COptionCalcEng::Item, nStrike) == 24 &&
                  offsetof(COptionCalcEng::Item, nRemainDays) == 28 &&
                  offsetof(COptionCalcEng::Item, nStrikeMonth) == 32,
              "calculation item layout");

} // namespace OptionCalcEng
