#pragma once
// The legs of the multi-leg order view as the analysis panel calculates them: one calculation
// item and one curve per leg, the whole position's curve, the statistics and the value ranges
// of the last calculation.
#include <afxwin.h>
#include <afxtempl.h>

#include <OptionCalcEng.h>

#include <vector>

class COrder;

// One price point of a curve: P&L and the five Greeks, with their screen positions (chart).
class CStrategyPoint
{
public:
    int nIndex = 0;
    int nPrice = 0;
    double dPL = 0;
    double dGreek[5] = {};   // Delta, Gamma, Theta, Vega, Rho
    CPoint ptPL;
    CPoint ptGreek[5];
    // The value of a measure (0 P&L, 1 to 5 the Greeks).
    double Value(int nMeasure) const { return nMeasure <= 0 || nMeasure > 5 ? dPL : dGreek[nMeasure - 1]; }
    CPoint& Screen(int nMeasure) { return nMeasure <= 0 || nMeasure > 5 ? ptPL : ptGreek[nMeasure - 1]; }
};

// A curve: line width, colour and its points (owned).
class CStrategySeries
{
public:
    CStrategySeries(int nWidth, COLORREF cr) : m_nWidth(nWidth), m_crColor(cr) {}
    int m_nWidth;
    COLORREF m_crColor;
    std::vector<CStrategyPoint> m_points;
};

// A leg: its order (the grid row's) and its curve.
class CStrategyLeg
{
public:
    CStrategyLeg(COrder* pOrder, COLORREF cr) : m_pOrder(pOrder), m_series(1, cr) {}
    COrder* m_pOrder;
    CStrategySeries m_series;
};

// A colour of a leg's curve: random, never all three parts below 96.
COLORREF StrategyRandomColor();

class CStrategyLegList
{
public:
    typedef OptionCalcEng::COptionCalcEng::Item Item;

    CStrategyLegList();
    ~CStrategyLegList();
    CStrategyLegList(const CStrategyLegList&) = delete;
    CStrategyLegList& operator=(const CStrategyLegList&) = delete;

    // Appends a leg of that order (not owned) with a random colour and fills its item.
    void AddLeg(COrder* pOrder);
    // Removes the leg of that order (the hint is tried first); FALSE when it has none.
    BOOL RemoveLeg(COrder* pOrder, int nHint);
    // Refills the item of the leg of that order; FALSE when it has none.
    BOOL UpdateLeg(COrder* pOrder, int nHint);
    // Every item of a leg with that symbol takes the symbol's current price; the number changed.
    int UpdatePrice(LPCSTR pszSymbol);
    // The item of a leg from its order and the trade bar's contract tables.
    static void FillItem(Item& item, const COrder& order);

    int GetCount() const { return (int)m_legs.GetCount(); }
    CStrategyLeg* GetLeg(int nIndex) const;
    const Item* GetItems() const { return m_items.empty() ? NULL : m_items.data(); }
    int FindLeg(const COrder* pOrder, int nHint) const;

    int MinStrike() const;
    int MaxStrike() const;
    int MinRemainDays() const;
    int HoldingDays() const { return m_nHoldingDays > 0 ? m_nHoldingDays : MinRemainDays(); }

    // Clears the points of every curve, the statistics and the ranges.
    void ClearResults();
    // The price range of a calculation at underlying price S: around the strikes of the option
    // legs, or around S when there is none.
    void GetBounds(double S, int& nLow, int& nHigh) const;
    // Runs the calculation with the underlying's quote (price, rate field 141 and volatility field
    // 185 in hundredths); the whole position's Greeks at the point nearest the price go into
    // dCurrent. FALSE (results cleared) without legs or without a result.
    BOOL Calculate(double dCurrent[5]);
    // The same with the market figures given.
    BOOL Calculate(double S, double r, double v, double dCurrent[5]);
    // The points of the whole position per curve (0 without a calculation).
    int GetPointCount() const { return (int)m_whole.m_points.size(); }
    // The range of a measure over every curve of the last calculation.
    double GetMin(int nMeasure) const { return m_dMin[nMeasure < 0 || nMeasure > 5 ? 0 : nMeasure]; }
    double GetMax(int nMeasure) const { return m_dMax[nMeasure < 0 || nMeasure > 5 ? 0 : nMeasure]; }
    // The larger magnitude of the measure's range (the chart's scale).
    double GetScale(int nMeasure) const;
    // The curve of a selection: 0 the whole position, k the k-th leg.
    CStrategySeries* GetSeries(int nSelection);

    CStrategySeries m_whole;
    // Statistics of the last calculation.
    double m_dPremium = 0, m_dExpectReturn = 0, m_dProbProfit = 0, m_dMaxProfit = 0, m_dMaxProfitAt = 0;
    double m_dMaxLoss = 0, m_dMaxLossAt = 0;
    CArray<double, double> m_breakEven;
    int m_nPriceStep = 1;
    int m_nMode = 1;
    int m_nHoldingDays = 0;
    int m_nSelection = 0;
    int m_nMeasure = 0;
    int m_nLow = 0;
    int m_nHigh = 0;
    // The index of the point nearest the underlying's price (-1 none) and that price.
    int m_nCurrentPoint = -1;
    double m_dUnderlying = 0;
    CString m_strUnderlying;

private:
    CList<CStrategyLeg*, CStrategyLeg*> m_legs;
    std::vector<Item> m_items;
    double m_dMin[6] = {};
    double m_dMax[6] = {};
};
