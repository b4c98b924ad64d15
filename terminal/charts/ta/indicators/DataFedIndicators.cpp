#include "DataFedIndicators.h"

#include "IndicatorFamilies.h"
#include "Lookups.h"
#include "TABarSet.h"
#include "TADataSeries.h"
#include "TAObj.h"

#include <new>
#include <vector>

namespace {

const double kNoValue = TA_NO_VALUE;

// Legend words kept as string resources.
enum
{
    IDS_DATAFED_BALANCE_CHANGE = 41151, // "差額"
    IDS_DATAFED_DIFFERENCE = 41152,     // "差值"
    IDS_DATAFED_HOLDINGS = 41153,       // "持股"
    IDS_DATAFED_NET_BUY = 41154,        // "買賣超"
    IDS_DATAFED_NET_BUY_SUM = 41155     // "累計買賣超"
};

// Symbol type of an index, whose institutional series are summed up.
const int kIndexSymbolType = 2;

CString ResourceText(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        str.Empty();
    return str;
}

// Style and line names of an id; a name of null with a resource id is that resource's text.
struct DataFedRow
{
    int nID;
    int nStyle;
    const char* pszName[3];
    UINT nResource[3];
};

const DataFedRow kRows[] = {
    {1, 12, {"融資", NULL, NULL}, {0, IDS_DATAFED_BALANCE_CHANGE, 0}},
    {2, 12, {"融券", NULL, NULL}, {0, IDS_DATAFED_BALANCE_CHANGE, 0}},
    {3, 1, {"券資比", NULL, NULL}, {0, 0, 0}},
    {4, 1, {"當日沖銷", NULL, NULL}, {0, 0, 0}},
    {5, 12, {"外資", NULL, NULL}, {0, IDS_DATAFED_NET_BUY, 0}},
    {6, 12, {"投信", NULL, NULL}, {0, IDS_DATAFED_NET_BUY, 0}},
    {7, 12, {"自營商", NULL, NULL}, {0, IDS_DATAFED_NET_BUY, 0}},
    {8, 12, {"法人", NULL, NULL}, {0, IDS_DATAFED_NET_BUY, 0}},
    {9, 3, {"交易比重", "買進比重", "賣出比重"}, {0, 0, 0}},
    {10, 4, {"申報家數", "申報人數", "申報總市值"}, {0, 0, 0}},
    {11, 7, {"GDP比例", NULL, NULL}, {0, 0, 0}},
    {12, 12, {"主力", NULL, NULL}, {0, IDS_DATAFED_NET_BUY, 0}},
    {13, 1, {"營收", NULL, NULL}, {0, 0, 0}},
    {14, 11, {"內盤量", "外盤量", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {15, 1, {"內外盤比", NULL, NULL}, {0, 0, 0}},
    {16, 11, {"內盤均量", "外盤均量", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {17, 12, {"開盤委買", NULL, NULL}, {0, IDS_DATAFED_DIFFERENCE, 0}},
    {18, 12, {"開盤委賣", NULL, NULL}, {0, IDS_DATAFED_DIFFERENCE, 0}},
    {19, 11, {"委買", "委賣", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {20, 11, {"委買均", "委賣均", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {21, 1, {"成交均量", NULL, NULL}, {0, 0, 0}},
    {22, 13, {"上漲家數", "下跌家數", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {23, 1, {"騰落指標", NULL, NULL}, {0, 0, 0}},
    {24, 1, {"ADR", NULL, NULL}, {0, 0, 0}},
    {25, 1, {"OBOS", NULL, NULL}, {0, 0, 0}},
    {26, 13, {"漲停家數", "跌停家數", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {27, 11, {"上漲量", "下跌量", NULL}, {0, 0, IDS_DATAFED_DIFFERENCE}},
    {28, 1, {"資金流向", NULL, NULL}, {0, 0, 0}},
    {29, 1, {"實質買盤比", NULL, NULL}, {0, 0, 0}},
    {30, 1, {"實質賣盤比", NULL, NULL}, {0, 0, 0}},
    {31, 12, {"未平倉", "未平倉變化", NULL}, {0, 0, 0}},
    {32, 1, {"基差", NULL, NULL}, {0, 0, 0}},
    {33, 1, {"內含值", NULL, NULL}, {0, 0, 0}},
    {34, 1, {"散戶買進指標", NULL, NULL}, {0, 0, 0}},
    {35, 1, {"散戶賣出指標", NULL, NULL}, {0, 0, 0}},
    {36, 1, {"強弱指標", NULL, NULL}, {0, 0, 0}},
    {37, 1, {NULL, NULL, NULL}, {0, 0, 0}},
    {38, 1, {NULL, NULL, NULL}, {0, 0, 0}},
    {39, 1, {NULL, NULL, NULL}, {0, 0, 0}},
    {40, 1, {NULL, NULL, NULL}, {0, 0, 0}},
    {201, 1, {"時間價值", NULL, NULL}, {0, 0, 0}},
    {202, 1, {"波動率", NULL, NULL}, {0, 0, 0}},
    {203, 1, {"Delta", NULL, NULL}, {0, 0, 0}},
    {204, 1, {"Gamma", NULL, NULL}, {0, 0, 0}},
    {205, 1, {"Theta", NULL, NULL}, {0, 0, 0}},
    {206, 1, {"Vega", NULL, NULL}, {0, 0, 0}},
    {207, 1, {"Rho", NULL, NULL}, {0, 0, 0}},
    {208, 1, {"理論價", NULL, NULL}, {0, 0, 0}},
    {209, 1, {"履約率", NULL, NULL}, {0, 0, 0}},
    {210, 1, {"隱含波動率", NULL, NULL}, {0, 0, 0}},
    {211, 1, {"隱含履約率", NULL, NULL}, {0, 0, 0}},
    {212, 1, {"量 P/C", NULL, NULL}, {0, 0, 0}},
    {213, 1, {"倉 P/C", NULL, NULL}, {0, 0, 0}},
};

const DataFedRow* FindRow(int nID)
{
    for (const DataFedRow& row : kRows)
    {
        if (row.nID == nID)
            return &row;
    }
    return NULL;
}

// A routine of TACalc.h with the given parameters.
std::function<int(const TABarView&, TAResultView)> Routine(TACalcRoutine pfn, const TAParams& params)
{
    return [pfn, params](const TABarView& bars, TAResultView results) { return pfn(bars, results, params); };
}

void SetColumns(int* pColumns, int c0, int c1, int c2, int c3)
{
    pColumns[0] = c0;
    pColumns[1] = c1;
    pColumns[2] = c2;
    pColumns[3] = c3;
}

// The info table whose item ids 38 to 40 show.
int InfoTableOf(int nID)
{
    return nID == 38 ? 8 : nID == 39 ? 10 : 11;
}

} // namespace

CDataFedIndicator::CDataFedIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner,
                                     LPCSTR pszParam)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, pszParam != NULL ? pszParam : "")
{
}

int CDataFedIndicator::GetStyleOf(int nID)
{
    const DataFedRow* pRow = FindRow(nID);
    return pRow != NULL ? pRow->nStyle : 0;
}

int CDataFedIndicator::GetDrawStyle()
{
    return GetStyleOf(m_nID);
}

void CDataFedIndicator::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine < 0 || nLine > 2)
        return;
    if (m_nID == 37)
    {
        // The compared symbol: the text parameter up to its first comma.
        CString strSymbol = m_strParam;
        const int nComma = strSymbol.Find(',');
        if (nComma >= 0)
            strSymbol = strSymbol.Left(nComma);
        GetSymbolDisplayName(strText, strSymbol, TRUE);
        return;
    }
    if (m_nID >= 38 && m_nID <= 40)
    {
        GetInfoDisplayName(strText, m_strParam, InfoTableOf(m_nID));
        return;
    }
    const DataFedRow* pRow = FindRow(m_nID);
    if (pRow == NULL)
        return;
    // A class with a single name shows it for every line.
    const bool bSingle = pRow->pszName[1] == NULL && pRow->nResource[1] == 0 && pRow->pszName[2] == NULL &&
                         pRow->nResource[2] == 0;
    const int k = bSingle ? 0 : nLine;
    if (pRow->pszName[k] != NULL)
        strText = pRow->pszName[k];
    if (pRow->nResource[k] != 0)
        strText += ResourceText(pRow->nResource[k]);
    if (k == 0 && ((m_nID >= 5 && m_nID <= 8) || m_nID == 12))
    {
        const bool bSum = m_nID == 12 || m_nSymbolType == kIndexSymbolType;
        strText += ResourceText(bSum ? IDS_DATAFED_NET_BUY_SUM : IDS_DATAFED_HOLDINGS);
    }
}

int CDataFedIndicator::Recalc(CStockKey*, CTABarList*, int, int, int, int)
{
    return 1;
}

int CDataFedRecalcIndicator::Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nExtra, int nKind)
{
    return CIndicatorBase::Recalc(pKey, pBars, nCount, nLast, nExtra, nKind);
}

int CDataFedIndicator::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    try
    {
        SeriesPlan plan;
        if (!MakePlan(plan))
            return 0;
        return CalcSeries(pBars, nCount, plan);
    }
    catch (const std::bad_alloc&)
    {
        // No memory for the work arrays: the calculation fails quietly, whoever is painting.
        return 0;
    }
}

BOOL CDataFedIndicator::MakePlan(SeriesPlan& plan)
{
    const TAParams params = {m_nP1, m_nP2, m_nP3};
    const unsigned kLines12 = 6; // lines 1 and 2
    const unsigned kLine2 = 4;
    const int nID = m_nID;
    switch (nID)
    {
    case 1:
    case 2:
    {
        const int nExtra = nID == 1 ? 0 : 1;
        plan.routine = [nExtra](const TABarView& bars, TAResultView results) {
            return CalcSeriesChange(bars, results, TAParams{0, 0, 0}, nExtra);
        };
        plan.nZeroLines = kLine2;
        // The first element has no change.
        plan.adjust = [](int i, const CTABarRecord*, TAResultPoint& point) {
            if (i == 0)
                point.dValue[1] = kNoValue;
        };
        return TRUE;
    }
    case 3:
    case 4:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, nID == 3 ? 2 : 3, -1, -1, -1);
        plan.nZeroLines = kLines12;
        return TRUE;
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
    {
        // The cumulative forms run over the loaded elements of the price window.
        CTADataSeries* pPrice = m_pOwner != NULL ? m_pOwner->GetPriceSeries() : NULL;
        if (pPrice == NULL)
            return FALSE;
        if (nID == 12 || m_nSymbolType == kIndexSymbolType)
        {
            plan.routine = Routine(CalcSeriesSum, params);
            SetColumns(plan.nColumn, 0, -1, -1, -1);
            plan.nFirst = pPrice->GetFirstIndex();
            plan.nEnd = pPrice->GetFirstIndex() + pPrice->GetStartIndex();
        }
        else
        {
            // Holdings and the day's net buying.
            plan.routine = Routine(CalcSeriesValues, params);
            SetColumns(plan.nColumn, 1, 0, -1, -1);
        }
        plan.nZeroLines = kLine2;
        return TRUE;
    }
    case 9:
        plan.routine = Routine(CalcSeriesShares, params);
        return TRUE;
    case 10:
        plan.routine = Routine(CalcSeriesValues, params);
        SetColumns(plan.nColumn, 0, 1, 2, -1);
        return TRUE;
    case 11:
        plan.routine = Routine(CalcSeriesRatio, params);
        return TRUE;
    case 14:
    case 16:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    {
        static const TACalcRoutine kRoutines[] = {CalcSeriesPair, CalcSeriesShare, CalcSeriesPair, NULL,
                                                  NULL,           CalcSeriesDiff,  CalcSeriesDiff, CalcSeriesValue};
        if (nID == 17 || nID == 18)
        {
            const int nExtra = nID == 17 ? 0 : 1;
            plan.routine = [nExtra](const TABarView& bars, TAResultView results) {
                return CalcSeriesChange(bars, results, TAParams{0, 0, 0}, nExtra);
            };
        }
        else
        {
            plan.routine = Routine(kRoutines[nID - 14], params);
        }
        plan.bClear = true;
        plan.bKeepTime = true;
        return TRUE;
    }
    case 22:
    case 26:
        plan.routine = Routine(CalcSeriesBalance, params);
        return TRUE;
    case 23:
        plan.routine = Routine(CalcSeriesSum, params);
        SetColumns(plan.nColumn, 0, 1, -1, -1);
        plan.nZeroLines = kLines12;
        return TRUE;
    case 24:
    case 25:
    {
        const bool bRatio = nID == 24;
        plan.routine = [params, bRatio](const TABarView& bars, TAResultView results) {
            return CalcSeriesWindow(bars, results, params, bRatio);
        };
        SetColumns(plan.nColumn, 0, 1, -1, -1);
        plan.nZeroLines = kLines12;
        plan.bNeedAll = true;
        return TRUE;
    }
    case 27:
        plan.routine = Routine(CalcSeriesBalance, params);
        plan.adjust = [](int i, const CTABarRecord*, TAResultPoint& point) {
            if (i == 0 && point.nDate != 0)
                point.dValue[2] = 0.0;
        };
        return TRUE;
    case 28:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, 0, -1, -1, -1);
        plan.nZeroLines = kLines12;
        plan.adjust = [](int, const CTABarRecord*, TAResultPoint& point) {
            if (point.nDate != 0 && point.dValue[0] != kNoValue)
                point.dValue[0] *= 100.0;
        };
        return TRUE;
    case 31:
        plan.routine = [](const TABarView& bars, TAResultView results) {
            return CalcSeriesChange(bars, results, TAParams{0, 0, 0}, 0);
        };
        plan.nZeroLines = kLine2;
        // The first change is the open interest itself; after a gap the change is 0.
        plan.adjust = [](int i, const CTABarRecord*, TAResultPoint& point) {
            if (point.nDate == 0)
                return;
            if (i == 0)
                point.dValue[1] = point.dValue[0];
            else if (point.dValue[1] == kNoValue)
                point.dValue[1] = 0.0;
        };
        return TRUE;
    case 32:
    case 33:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, 0, -1, -1, -1);
        plan.bClear = true;
        plan.bKeepTime = true;
        return TRUE;
    case 34:
    case 35:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, nID == 34 ? 0 : 1, -1, -1, -1);
        plan.nZeroLines = kLines12;
        plan.bNeedAll = nID == 34;
        return TRUE;
    case 29:
    case 30:
    case 13:
    case 36:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, nID == 30 ? 1 : 0, -1, -1, -1);
        plan.nZeroLines = kLines12;
        return TRUE;
    case 37:
    case 38:
    case 39:
    case 40:
        plan.routine = Routine(CalcSeriesValue, params);
        SetColumns(plan.nColumn, 0, -1, -1, -1);
        plan.nZeroLines = kLines12;
        // A value of exactly 0 is no value.
        plan.adjust = [](int, const CTABarRecord*, TAResultPoint& point) {
            if (point.nDate != 0 && point.dValue[0] == 0.0)
                point.dValue[0] = kNoValue;
        };
        return TRUE;
    default:
        if (nID >= 201 && nID <= 213)
        {
            plan.routine = Routine(CalcSeriesValue, params);
            SetColumns(plan.nColumn, 0, -1, -1, -1);
            plan.nZeroLines = kLines12;
            return TRUE;
        }
        return FALSE;
    }
}

int CDataFedIndicator::CalcSeries(CTABarList* pBars, int nCount, const SeriesPlan& plan)
{
    if (plan.bClear)
        ClearValues();
    if (pBars == NULL || !plan.routine)
        return 0;
    const int n = nCount < (int)pBars->GetSize() ? nCount : (int)pBars->GetSize();
    if (n <= 0)
        return 0;
    if (plan.bNeedAll)
    {
        for (int i = 0; i < n; ++i)
        {
            if (pBars->GetAt(i) == NULL)
                return 0;
        }
    }
    CTABarSet set;
    set.Assign(reinterpret_cast<const CTABarRecord* const*>(pBars->GetData()), n, 0);
    const TABarView full = set.GetView();
    std::vector<TAResultPoint> points((size_t)n);
    PrepareResultPoints(full, TAResultView{n, points.data()});

    int nFirst = plan.nFirst < 0 ? 0 : plan.nFirst > n ? n : plan.nFirst;
    int nEnd = plan.nEnd < 0 || plan.nEnd > n ? n : plan.nEnd;
    if (nEnd < nFirst)
        nEnd = nFirst;
    const bool bWhole = nFirst == 0 && nEnd == n;
    TABarView view = full;
    view.nCount = nEnd - nFirst;
    view.pDate += nFirst;
    view.pTime += nFirst;
    view.pOpen += nFirst;
    view.pHigh += nFirst;
    view.pLow += nFirst;
    view.pClose += nFirst;
    view.pVolume += nFirst;
    for (int k = 0; k < 4; ++k)
    {
        const int c = plan.nColumn[k];
        view.pExtra[k] = c >= 0 && c < 4 ? full.pExtra[c] + nFirst : NULL;
    }
    if (view.nCount > 0 && !plan.routine(view, TAResultView{view.nCount, points.data() + nFirst}))
        return 0;

    for (int i = 0; i < n; ++i)
    {
        TAResultPoint& point = points[(size_t)i];
        if (!bWhole && (i < nFirst || i >= nEnd))
        {
            point.dValue[0] = point.dValue[1] = point.dValue[2] = 0.0;
        }
        else if (point.nDate != 0)
        {
            for (int k = 0; k < 3; ++k)
            {
                if (plan.nZeroLines & (1u << k))
                    point.dValue[k] = 0.0;
            }
        }
        if (plan.adjust)
            plan.adjust(i, pBars->GetAt(i), point);
        if (!AddValue(point.nDate, plan.bKeepTime ? point.nTime : 0, point.dValue[0], point.dValue[1],
                      point.dValue[2]))
            return 0;
    }
    return 1;
}

COLORREF CDataFedBreadthIndicator::GetLineColor(int nLine)
{
    switch (nLine)
    {
    case 0:
        return GetColor(ClrBarPriceUp);
    case 1:
        return GetColor(ClrBarPriceDown);
    case 2:
        return GetColor(ClrUpDownLine);
    default:
        return GetColor(ClrText);
    }
}

BOOL CIndicatorStrength::AllowsNegativeAxis(CStockKey*)
{
    return TRUE;
}

void CDataFedOptionIndicator::GetIntRange(int& nMax, int& nMin, int nFirst, int nLast)
{
    ComputeLineRanges(nFirst, nLast, 2);
    // One line (style 1): the range of line 0.
    GetLineIntRange(0, nMax, nMin);
}

// Constructors: most keep the parameters as passed; some fix p1, which also sizes the history
// loaded in front of the first shown bar.
#define DATAFED_CONSTRUCTOR(name, base, p1)                                                                     \
    name::name(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam)             \
        : base(nID, nSymbolType, nP1, nP2, nP3, pOwner, pszParam)                                                \
    {                                                                                                            \
        if ((p1) >= 0)                                                                                           \
            m_nP1 = (p1);                                                                                        \
    }

DATAFED_CONSTRUCTOR(CIndicatorMarginBalance, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorShortBalance, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorShortMarginRatio, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorDayTrade, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorForeignInvestors, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInvestmentTrusts, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorDealers, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInstitutions, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInstitutionShare, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorTransferFiling, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorGDPRatio, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorMainForce, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorRevenue, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInOutVolume, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInOutRatio, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorInOutAvgVolume, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorOpenBid, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorOpenAsk, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorBidAsk, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorAvgBidAsk, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorAvgTradeVolume, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorAdvanceDecline, CDataFedBreadthIndicator, 500)
DATAFED_CONSTRUCTOR(CIndicatorADLine, CDataFedIndicator, 300)
DATAFED_CONSTRUCTOR(CIndicatorADR, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorOBOS, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorLimitUpDown, CDataFedBreadthIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorUpDownVolume, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorMoneyFlow, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorRealBuyRatio, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorRealSellRatio, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorOpenInterest, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorBasis, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorIntrinsicValue, CDataFedRecalcIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorRetailBuy, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorRetailSell, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorStrength, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorCompare, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorEconomic, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorWorldCommodity, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorWorldFutures, CDataFedIndicator, -1)
DATAFED_CONSTRUCTOR(CIndicatorTimeValue, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorVolatility, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorDelta, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorGamma, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorTheta, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorVega, CDataFedOptionIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorRho, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorTheoreticalPrice, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorExerciseRate, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorImpliedVolatility, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorImpliedExerciseRate, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorVolumePutCall, CDataFedIndicator, 1)
DATAFED_CONSTRUCTOR(CIndicatorOIPutCall, CDataFedIndicator, 1)

#undef DATAFED_CONSTRUCTOR

CIndicatorBase* CreateDataFedIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                       CTAObj* pOwner)
{
    // Only the compared symbol and the chosen data items take the text parameter.
    const LPCSTR pszText = nID >= 37 && nID <= 40 && pszParam != NULL ? pszParam : "";
#define DATAFED_CREATE(id, name)                                                                                 \
    case id:                                                                                                     \
        return new (std::nothrow) name(nID, nSymbolType, nP1, nP2, nP3, pOwner, pszText);
    try
    {
        switch (nID)
        {
            DATAFED_CREATE(1, CIndicatorMarginBalance)
            DATAFED_CREATE(2, CIndicatorShortBalance)
            DATAFED_CREATE(3, CIndicatorShortMarginRatio)
            DATAFED_CREATE(4, CIndicatorDayTrade)
            DATAFED_CREATE(5, CIndicatorForeignInvestors)
            DATAFED_CREATE(6, CIndicatorInvestmentTrusts)
            DATAFED_CREATE(7, CIndicatorDealers)
            DATAFED_CREATE(8, CIndicatorInstitutions)
            DATAFED_CREATE(9, CIndicatorInstitutionShare)
            DATAFED_CREATE(10, CIndicatorTransferFiling)
            DATAFED_CREATE(11, CIndicatorGDPRatio)
            DATAFED_CREATE(12, CIndicatorMainForce)
            DATAFED_CREATE(13, CIndicatorRevenue)
            DATAFED_CREATE(14, CIndicatorInOutVolume)
            DATAFED_CREATE(15, CIndicatorInOutRatio)
            DATAFED_CREATE(16, CIndicatorInOutAvgVolume)
            DATAFED_CREATE(17, CIndicatorOpenBid)
            DATAFED_CREATE(18, CIndicatorOpenAsk)
            DATAFED_CREATE(19, CIndicatorBidAsk)
            DATAFED_CREATE(20, CIndicatorAvgBidAsk)
            DATAFED_CREATE(21, CIndicatorAvgTradeVolume)
            DATAFED_CREATE(22, CIndicatorAdvanceDecline)
            DATAFED_CREATE(23, CIndicatorADLine)
            DATAFED_CREATE(24, CIndicatorADR)
            DATAFED_CREATE(25, CIndicatorOBOS)
            DATAFED_CREATE(26, CIndicatorLimitUpDown)
            DATAFED_CREATE(27, CIndicatorUpDownVolume)
            DATAFED_CREATE(28, CIndicatorMoneyFlow)
            DATAFED_CREATE(29, CIndicatorRealBuyRatio)
            DATAFED_CREATE(30, CIndicatorRealSellRatio)
            DATAFED_CREATE(31, CIndicatorOpenInterest)
            DATAFED_CREATE(32, CIndicatorBasis)
            DATAFED_CREATE(33, CIndicatorIntrinsicValue)
            DATAFED_CREATE(34, CIndicatorRetailBuy)
            DATAFED_CREATE(35, CIndicatorRetailSell)
            DATAFED_CREATE(36, CIndicatorStrength)
            DATAFED_CREATE(37, CIndicatorCompare)
            DATAFED_CREATE(38, CIndicatorEconomic)
            DATAFED_CREATE(39, CIndicatorWorldCommodity)
            DATAFED_CREATE(40, CIndicatorWorldFutures)
            DATAFED_CREATE(201, CIndicatorTimeValue)
            DATAFED_CREATE(202, CIndicatorVolatility)
            DATAFED_CREATE(203, CIndicatorDelta)
            DATAFED_CREATE(204, CIndicatorGamma)
            DATAFED_CREATE(205, CIndicatorTheta)
            DATAFED_CREATE(206, CIndicatorVega)
            DATAFED_CREATE(207, CIndicatorRho)
            DATAFED_CREATE(208, CIndicatorTheoreticalPrice)
            DATAFED_CREATE(209, CIndicatorExerciseRate)
            DATAFED_CREATE(210, CIndicatorImpliedVolatility)
            DATAFED_CREATE(211, CIndicatorImpliedExerciseRate)
            DATAFED_CREATE(212, CIndicatorVolumePutCall)
            DATAFED_CREATE(213, CIndicatorOIPutCall)
        default:
            return NULL;
        }
    }
    catch (...)
    {
        // The base's lists could not be set up: no object.
        return NULL;
    }
#undef DATAFED_CREATE
}
