// CSignalRecord: one hit of a screening condition of the signal pane (a stock that met the
// condition at a moment, with its price data), as the marquee and the quote list show it.
// CSignalRecordQueue: builds records from the condition symbols' hit ticks (tick kinds 24 and 25)
// through the pane's filters; its marquee queue keeps at most 50 records in each list.
#pragma once

#include <afxwin.h>

#include "MarqueeQueue.h"

class CFontEntry;
class CSignalModeData;
class CStockAttr;
class CStockKey;
class CStockList;

struct CSignalRecord
{
    CString strTime;        // tick field 47 of the condition's tick
    CString strName;        // the hit symbol's name with its code
    CString strSymbol;      // tick field 108
    CString strPrice;
    CString strChange;
    CString strChangeRatio;
    CString strTickVolume;
    CString strTotalVolume;
    CString strMessage;     // the condition's name, or a status text
    CString strCondition;   // the condition symbol's ID
    INT32 nChangeRatio = 0; // 0x80000000: no value
    INT32 nChange = 0;
    INT32 nRefPrice = 0;    // tick field 6
    INT32 nPrice = 0;       // tick field 48
    INT32 nTickVolume = -1;
    INT32 nTotalVolume = -1;
    INT32 nSide = 0;        // tick field 53: '1', '2' or other
    INT32 nField82 = 0;
    INT32 nUpLimit = 0;     // symbol-table values 170 and 171; 0 while not looked up
    INT32 nDownLimit = 0;
    INT32 nTimeValue = 0;   // the hit time as an integer, the sort key of the quote list
    INT32 nSymbolType = 0;
    INT32 nTickIndex = -1;  // the hit's index in its condition's tick series
    COLORREF clrMessage = 0;
};

// The tick fields of a condition symbol's hit ticks.
enum
{
    SIGNAL_FIELD_TIME = 47,
    SIGNAL_FIELD_SYMBOL = 108,
    SIGNAL_FIELD_REFPRICE = 6,
    SIGNAL_FIELD_PRICE = 48,
    SIGNAL_FIELD_TICKVOL = 51,
    SIGNAL_FIELD_TOTALVOL = 52,
    SIGNAL_FIELD_SIDE = 53,
};

// Whether a tick kind carries hits (24 and 25).
inline BOOL IsSignalTickKind(int nKind)
{
    return nKind == 24 || nKind == 25;
}

// The exchange filter of the signal settings: the ExchID walk over an exchange and sub-exchange
// ("T" listed, "O" over the counter for exchange 1 with the TSE and OTC switches).
BOOL SignalExchangeAllowed(CSignalModeData* pMode, int nExch, const CString& strSubExch);
// The price test of a hit: the price and its text must be a value ("--" and empty are none), above
// 0 and above the stored threshold divided by 100 (in integers).
BOOL SignalPricePasses(INT32 nPrice, const CString& strPrice, int nStoredLimit);

// The change of a hit (price - reference; no value without both) with its text, and the change
// ratio (hundredths of a percent) with its text in nDecimals places, in the hit symbol's units.
void FillSignalChange(const CStockAttr* pHit, CSignalRecord& rec);
void FillSignalChangeRatio(const CStockAttr* pHit, CSignalRecord& rec, int nDecimals);

class CSignalRecordQueue : public CMarqueeQueue<CSignalRecord>
{
public:
    enum { kCapacity = 50 };

    CSignalRecordQueue();
    virtual ~CSignalRecordQueue();

    // Not owned and no reference taken; records held stay.
    void SetConditionList(CStockList* pList) { m_pConditions = pList; }
    CStockList* GetConditionList() const { return m_pConditions; }
    void SetModeData(CSignalModeData* pMode) { m_pMode = pMode; }
    CSignalModeData* GetModeData() const { return m_pMode; }

    // Fills the record of hit t of kind k of condition c; FALSE when there is no hit or it fails
    // the filters.
    BOOL BuildRecord(CSignalRecord& rec, int nCondition, int nTick, int nKind);
    BOOL PassesFilters(CStockKey* pCondition, CStockKey* pHit, int nTick, int nKind);
    CFontEntry* GetFont(int nKind);

    int GetQueueCount() const { return GetPendingCount(); }

protected:
    BOOL PriceBelowThreshold(CStockKey* pCondition, int nTick, int nMarket, int nKind);
    BOOL AvgVolumeBelowThreshold(CStockKey* pHit, int nMarket);
    BOOL ExchangeAllowed(CStockKey* pHit);

    CStockList* m_pConditions;
    CSignalModeData* m_pMode;
};
