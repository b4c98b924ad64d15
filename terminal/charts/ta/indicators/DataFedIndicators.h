#pragma once
// The data-fed indicators: series that the data service delivers per symbol and frequency
// (margin trading, institutional trading, order flow, market breadth, open interest, option
// measures and the like), handed to Calc as an input list whose extra values 0-3 carry the data.
// Each class turns those values into its lines through a routine of TACalc.h; an element whose
// date is 0 has no data and shows no value.
#include "IndicatorBase.h"

#include <functional>

class CDataFedIndicator : public CIndicatorBase
{
public:
    // The data service refreshes these series: a recalculation keeps the values.
    int Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nExtra, int nKind) override;
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;

    // The draw style of an id of this family (0 for another id).
    static int GetStyleOf(int nID);

protected:
    CDataFedIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam = "");

    // How one calculation reads the input list and what it writes.
    struct SeriesPlan
    {
        std::function<int(const TABarView&, TAResultView)> routine;
        // The element's extra value that the routine reads as its value k (-1: none, reads 0).
        int nColumn[4] = {0, 1, 2, 3};
        // Lines that hold 0 on elements with data (bit k: line k).
        unsigned nZeroLines = 0;
        // Empty the value list first, and keep the element's time in its record (else time 0).
        bool bClear = false;
        bool bKeepTime = false;
        // The routine sees elements nFirst..nEnd-1 only (nEnd -1: to the end); the others get 0.
        int nFirst = 0;
        int nEnd = -1;
        // Fails when an element of the list is missing.
        bool bNeedAll = false;
        // Last word on point i (the element's extra values at hand) before it is appended.
        std::function<void(int i, const CTABarRecord* pBar, TAResultPoint& point)> adjust;
    };
    // Runs the plan: one value record per element; 0 for an empty list, a missing element when
    // the plan needs all, no memory or a failed record (the records appended so far stay).
    int CalcSeries(CTABarList* pBars, int nCount, const SeriesPlan& plan);
    // The plan of this object's id.
    BOOL MakePlan(SeriesPlan& plan);
};

// Ids whose recalculation is the base's (clear, then Calc).
class CDataFedRecalcIndicator : public CDataFedIndicator
{
public:
    int Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nExtra, int nKind) override;

protected:
    using CDataFedIndicator::CDataFedIndicator;
};

#define DATAFED_INDICATOR_CLASS(name, base)                                                                     \
    class name : public base                                                                                     \
    {                                                                                                            \
    public:                                                                                                      \
        name(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam = "");        \
    };

// Margin trading, institutions, order flow, breadth and option series.
DATAFED_INDICATOR_CLASS(CIndicatorMarginBalance, CDataFedIndicator)         // 1
DATAFED_INDICATOR_CLASS(CIndicatorShortBalance, CDataFedIndicator)          // 2
DATAFED_INDICATOR_CLASS(CIndicatorShortMarginRatio, CDataFedIndicator)      // 3
DATAFED_INDICATOR_CLASS(CIndicatorDayTrade, CDataFedIndicator)              // 4
DATAFED_INDICATOR_CLASS(CIndicatorForeignInvestors, CDataFedIndicator)      // 5
DATAFED_INDICATOR_CLASS(CIndicatorInvestmentTrusts, CDataFedIndicator)      // 6
DATAFED_INDICATOR_CLASS(CIndicatorDealers, CDataFedIndicator)               // 7
DATAFED_INDICATOR_CLASS(CIndicatorInstitutions, CDataFedIndicator)          // 8
DATAFED_INDICATOR_CLASS(CIndicatorInstitutionShare, CDataFedIndicator)      // 9
DATAFED_INDICATOR_CLASS(CIndicatorTransferFiling, CDataFedIndicator)        // 10
DATAFED_INDICATOR_CLASS(CIndicatorGDPRatio, CDataFedIndicator)              // 11
DATAFED_INDICATOR_CLASS(CIndicatorMainForce, CDataFedIndicator)             // 12
DATAFED_INDICATOR_CLASS(CIndicatorRevenue, CDataFedIndicator)               // 13
DATAFED_INDICATOR_CLASS(CIndicatorInOutVolume, CDataFedRecalcIndicator)     // 14
DATAFED_INDICATOR_CLASS(CIndicatorInOutRatio, CDataFedRecalcIndicator)      // 15
DATAFED_INDICATOR_CLASS(CIndicatorInOutAvgVolume, CDataFedRecalcIndicator)  // 16
DATAFED_INDICATOR_CLASS(CIndicatorOpenBid, CDataFedRecalcIndicator)         // 17
DATAFED_INDICATOR_CLASS(CIndicatorOpenAsk, CDataFedRecalcIndicator)         // 18
DATAFED_INDICATOR_CLASS(CIndicatorBidAsk, CDataFedRecalcIndicator)          // 19
DATAFED_INDICATOR_CLASS(CIndicatorAvgBidAsk, CDataFedRecalcIndicator)       // 20
DATAFED_INDICATOR_CLASS(CIndicatorAvgTradeVolume, CDataFedRecalcIndicator)  // 21
DATAFED_INDICATOR_CLASS(CIndicatorADLine, CDataFedIndicator)                // 23
DATAFED_INDICATOR_CLASS(CIndicatorOBOS, CDataFedIndicator)                  // 25
DATAFED_INDICATOR_CLASS(CIndicatorUpDownVolume, CDataFedIndicator)          // 27
DATAFED_INDICATOR_CLASS(CIndicatorMoneyFlow, CDataFedIndicator)             // 28
DATAFED_INDICATOR_CLASS(CIndicatorRealBuyRatio, CDataFedIndicator)          // 29
DATAFED_INDICATOR_CLASS(CIndicatorRealSellRatio, CDataFedIndicator)         // 30
DATAFED_INDICATOR_CLASS(CIndicatorOpenInterest, CDataFedIndicator)          // 31
DATAFED_INDICATOR_CLASS(CIndicatorBasis, CDataFedRecalcIndicator)           // 32
DATAFED_INDICATOR_CLASS(CIndicatorIntrinsicValue, CDataFedRecalcIndicator)  // 33
DATAFED_INDICATOR_CLASS(CIndicatorRetailBuy, CDataFedIndicator)             // 34
DATAFED_INDICATOR_CLASS(CIndicatorRetailSell, CDataFedIndicator)            // 35
DATAFED_INDICATOR_CLASS(CIndicatorCompare, CDataFedIndicator)               // 37
DATAFED_INDICATOR_CLASS(CIndicatorEconomic, CDataFedIndicator)              // 38
DATAFED_INDICATOR_CLASS(CIndicatorWorldCommodity, CDataFedIndicator)        // 39
DATAFED_INDICATOR_CLASS(CIndicatorWorldFutures, CDataFedIndicator)          // 40
DATAFED_INDICATOR_CLASS(CIndicatorRho, CDataFedIndicator)                   // 207
DATAFED_INDICATOR_CLASS(CIndicatorTheoreticalPrice, CDataFedIndicator)      // 208
DATAFED_INDICATOR_CLASS(CIndicatorExerciseRate, CDataFedIndicator)          // 209
DATAFED_INDICATOR_CLASS(CIndicatorImpliedVolatility, CDataFedIndicator)     // 210
DATAFED_INDICATOR_CLASS(CIndicatorImpliedExerciseRate, CDataFedIndicator)   // 211
DATAFED_INDICATOR_CLASS(CIndicatorVolumePutCall, CDataFedIndicator)         // 212
DATAFED_INDICATOR_CLASS(CIndicatorOIPutCall, CDataFedIndicator)             // 213

// Advancing and declining issues (22) and limit moves (26): the advances upwards and the
// declines downwards from zero, the difference as a line.
class CDataFedBreadthIndicator : public CDataFedIndicator
{
public:
    COLORREF GetLineColor(int nLine) override;

protected:
    using CDataFedIndicator::CDataFedIndicator;
};
DATAFED_INDICATOR_CLASS(CIndicatorAdvanceDecline, CDataFedBreadthIndicator) // 22
DATAFED_INDICATOR_CLASS(CIndicatorLimitUpDown, CDataFedBreadthIndicator)    // 26

// ADR (24) is drawn on the ratio scale around 1.
DATAFED_INDICATOR_CLASS(CIndicatorADR, CDataFedIndicator) // 24

// The strength index (36) may pad its axis below zero.
class CIndicatorStrength : public CDataFedIndicator
{
public:
    CIndicatorStrength(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam = "");
    BOOL AllowsNegativeAxis(CStockKey* pKey) override;
};

// Option measures 201-206: their integer range comes from the first two lines.
class CDataFedOptionIndicator : public CDataFedIndicator
{
public:
    void GetIntRange(int& nMax, int& nMin, int nFirst, int nLast) override;

protected:
    using CDataFedIndicator::CDataFedIndicator;
};
DATAFED_INDICATOR_CLASS(CIndicatorTimeValue, CDataFedOptionIndicator)  // 201
DATAFED_INDICATOR_CLASS(CIndicatorVolatility, CDataFedOptionIndicator) // 202
DATAFED_INDICATOR_CLASS(CIndicatorDelta, CDataFedOptionIndicator)      // 203
DATAFED_INDICATOR_CLASS(CIndicatorGamma, CDataFedOptionIndicator)      // 204
DATAFED_INDICATOR_CLASS(CIndicatorTheta, CDataFedOptionIndicator)      // 205
DATAFED_INDICATOR_CLASS(CIndicatorVega, CDataFedOptionIndicator)       // 206

#undef DATAFED_INDICATOR_CLASS
