#pragma once
// CTAStockKey: the chart-data view of a stock data object: the day's minute bars built from one
// of the object's trade tick lists, the day's indicator data by period and today's values of the
// service's indicator data types. The object stays the caller's and must outlive the view.
#include "OVHistData.h"
#include "ovStock.h"

class CTAStockKey
{
public:
    explicit CTAStockKey(CStockKey* pKey) : m_pKey(pKey) {}

    // The day's bars of tick list nKind at a minute frequency (nFreq 2 to 7: 1, 5, 10, 15, 30,
    // 60 minutes), oldest first, in an array the caller frees with CoTaskMemFree, dated with the
    // quote's date (YYYYMMDD). A bar starts at a whole period counted from the start of the
    // trading session that holds its ticks (from midnight outside the sessions); its time is
    // that start. Ticks without a time or a price are left out, and so is a tick older than the
    // bar before it; prices are field 48 as the ticks carry it, the volume the sum of the ticks'
    // field 51 (a missing volume counts as 0). 0 bars, and *ppRecords null, for another
    // frequency, a list the symbol lacks, no object or no memory.
    int GetNewMinTickData(int nKind, int nFreq, OVMinTick** ppRecords);
    // The trading date of the quote (field 3) as YYYYMMDD; 0 without one.
    long GetTradeDate() const;

    // The day's data of an indicator data type by period, read from tick list nCode: one record
    // a tick (nFreq 1) or a period of nFreq (2 to 7, periods as GetNewMinTickData's) holding,
    // for each of the nFieldCount (1 to 3) fields of pFields, the value at the period's last
    // tick that has it. The pair Volume and InOut (fields 51, 53) instead gives the volumes
    // traded at the bid (InOut 1) and at the ask (InOut 2) within the period. Records oldest
    // first in an array the caller frees with CoTaskMemFree; their count, 0 and no array for
    // another frequency or field count, a list the symbol lacks or no ticks.
    int GetNewTAMinTickData(int nType, int nCode, const int* pFields, int nFieldCount, int nFreq,
                            OVMinTAData** ppRecords);

    // Today's value of an indicator data type (the `GetInstant_` family): the record takes the
    // trading date and the values of today's quote, as doubles of the feed's integer values.
    // Non-zero on success; 0, and the record left as it was, without an object, a trading date
    // or the values. Two values (TAData_2):
    //   InOut: nType 11 the volumes traded at the bid and at the ask (fields 14, 15; while the
    //     quote has none or both are 0, the sums of the day's trade ticks by InOut); nType 12 their averages per trade
    //     (each volume over the number of its trades, fields 54, 55, else counted from the
    //     ticks); another nType fails.
    //   OpenBidAsk: the opening auction's volume bid and offered (the service's day record of
    //     data type 13 dated today).
    //   BidAsk: the volumes bid and offered (fields 40, 42); AvgBidAsk: their averages per
    //     order (fields 117, 118; without them 40 over 41 and 42 over 43).
    BOOL GetInstant_InOut(TAData_2* pRecord, int nType);
    BOOL GetInstant_OpenBidAsk(TAData_2* pRecord);
    BOOL GetInstant_BidAsk(TAData_2* pRecord);
    BOOL GetInstant_AvgBidAsk(TAData_2* pRecord);
    // One value (TAData_1), by field: AvgTrade 119 (without it the traded volume per trade, 97
    // over 98), BasDif 66, InnerValue 114, TimeValue 151,
    // Volatility 141, Delta 137, Gamma 138, Theta 139, Vega 140, Rho 144, TheoryPrice 143,
    // ProbVolatility 147, VolatilityImply 142, ProbVolatilityImply 148, RatioVol 145.
    BOOL GetInstant_AvgTrade(TAData_1* pRecord);
    BOOL GetInstant_BasDif(TAData_1* pRecord);
    BOOL GetInstant_InnerValue(TAData_1* pRecord);
    BOOL GetInstant_TimeValue(TAData_1* pRecord);
    BOOL GetInstant_Volatility(TAData_1* pRecord);
    BOOL GetInstant_Delta(TAData_1* pRecord);
    BOOL GetInstant_Gamma(TAData_1* pRecord);
    BOOL GetInstant_Theta(TAData_1* pRecord);
    BOOL GetInstant_Vega(TAData_1* pRecord);
    BOOL GetInstant_Rho(TAData_1* pRecord);
    BOOL GetInstant_TheoryPrice(TAData_1* pRecord);
    BOOL GetInstant_ProbVolatility(TAData_1* pRecord);
    BOOL GetInstant_VolatilityImply(TAData_1* pRecord);
    BOOL GetInstant_ProbVolatilityImply(TAData_1* pRecord);
    BOOL GetInstant_RatioVol(TAData_1* pRecord);

private:
    BOOL InstantField(TAData_1* pRecord, int nField);
    BOOL InstantFields(TAData_2* pRecord, int nField1, int nField2);
    // The quote's field nField over field nPer as a double; FALSE without both or with nPer 0.
    BOOL FieldRatio(int nField, int nPer, double& dValue);
    CStockKey* m_pKey;
};
