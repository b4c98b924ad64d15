/*
 * Turns a tick of a condition into a display record for the signal views. BuildRecord refreshes
 * the condition, reads the symbol that was hit, sets up a temporary key for that symbol and runs
 * the filters before it fills in prices, change and limits. The filter settings come from m_pMode;
 * without mode data every hit passes. The change helpers work on rec.nPrice and rec.nRefPrice, so
 * those two must be filled first.
 */
#include "SignalRecord.h"

#include "AppGlobals.h"
#include "Lookups.h"
#include "QuoteDataMgr.h"
#include "SignalModeData.h"
#include "StockList.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <cstdlib>
#include <memory>

namespace {
const int kMarketCount = 6;
const int kExtAttrAvgVolume = 4;

CString TickText(CStockKey* pKey, int nKind, int nTick, int nField, INT32* pValue = NULL)
{
    CString str;
    // Text and number are read from the same field, so a caller can show the one and compute with
    // the other.
    pKey->GetTickFieldString(nKind, nTick, nField, str, 0);
    if (pValue != NULL)
        *pValue = pKey->GetTickField(nKind, nTick, nField);
    return str;
}

CString KeyID(const CStockKey* pKey)
{
    // The extra zeroed byte leaves room for the terminator after an ID of maximum length.
    char szID[OVSTOCK_MAXID + 1] = {};
    pKey->GetID(szID);
    return szID;
}
} // namespace

BOOL SignalExchangeAllowed(CSignalModeData* pMode, int nExch, const CString& strSubExch)
{
    if (pMode == NULL)
        return TRUE;
    const CUIntArray& ids = pMode->GetExchIDs();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    {
        const int nEntry = (int)ids[i];
        // Entry 1 does not admit exchange 1 by itself: the sub-exchange must be one whose flag is
        // set. With only the TSE flag on, "T" passes and "O" does not. The continue keeps the
        // plain comparison below from accepting it anyway. An empty list admits nothing.
        if (nEntry == 1 && nExch == 1)
        {
            if ((pMode->GetTSE() != 0 && strSubExch == "T") || (pMode->GetOTC() != 0 && strSubExch == "O"))
                return TRUE;
            continue;
        }
        if (nEntry == nExch)
            return TRUE;
    }
    return FALSE;
}

BOOL SignalPricePasses(INT32 nPrice, const CString& strPrice, int nStoredLimit)
{
    // A price that is absent, shown as dashes, or not positive fails whatever the limit is.
    if (nPrice == OVSTOCK_NOVALUE || strPrice == "--" || strPrice.IsEmpty() || nPrice <= 0)
        return FALSE;
    const double dThreshold = (double)(nStoredLimit / 100);
    // The limit is stored at a hundred times the scale of the price text, and the price must lie
    // strictly above it: with 5000 stored, "50" fails and "50.5" passes.
    return atof(strPrice) > dThreshold;
}

CSignalRecordQueue::CSignalRecordQueue()
    : CMarqueeQueue<CSignalRecord>(kCapacity), m_pConditions(NULL), m_pMode(NULL)
{
}

CSignalRecordQueue::~CSignalRecordQueue()
{
}

CFontEntry* CSignalRecordQueue::GetFont(int nKind)
{
    return m_pMode != NULL ? m_pMode->GetFont(nKind) : NULL;
}

BOOL CSignalRecordQueue::PriceBelowThreshold(CStockKey* pCondition, int nTick, int nMarket, int nKind)
{
    // A negative index names no tick, so the hit counts as below the threshold and an enabled
    // price filter rejects it.
    if (nTick < 0)
        return TRUE;
    INT32 nPrice = 0;
    const CString strPrice = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_PRICE, &nPrice);
    return !SignalPricePasses(nPrice, strPrice, m_pMode->GetPriceLimit(nMarket));
}

BOOL CSignalRecordQueue::AvgVolumeBelowThreshold(CStockKey* pHit, int nMarket)
{
    int nValue = 0;
    // A symbol without this attribute is treated as too low. A value equal to the limit passes,
    // unlike the price test.
    if (!pHit->GetExtAttrIntField(kExtAttrAvgVolume, "V1", nValue))
        return TRUE;
    return nValue <= 0 || nValue == OVSTOCK_NOVALUE || nValue < m_pMode->GetAvgVolLimit(nMarket);
}

BOOL CSignalRecordQueue::ExchangeAllowed(CStockKey* pHit)
{
    return SignalExchangeAllowed(m_pMode, pHit->GetExchID(), pHit->GetSubExchange());
}

BOOL CSignalRecordQueue::PassesFilters(CStockKey* pCondition, CStockKey* pHit, int nTick, int nKind)
{
    if (m_pMode == NULL || pCondition == NULL || pHit == NULL)
        return TRUE;
    BOOL bPass = TRUE;
    // Every enabled market threshold applies to every hit, whatever its market.
    for (int i = 0; i < kMarketCount; ++i)
    {
        // Since one failure is enough, the strictest enabled limit decides. With 5000 enabled for
        // one market and 10000 for another, a price of 80 clears the first, fails the second and
        // is rejected.
        if (m_pMode->GetFilterByPrice(i) != 0 && PriceBelowThreshold(pCondition, nTick, i, nKind))
            bPass = FALSE;
        if (m_pMode->GetFilterByAvgVol(i) != 0 && AvgVolumeBelowThreshold(pHit, i))
            bPass = FALSE;
    }
    if (m_pMode->GetFilterByExch() != 0 && !ExchangeAllowed(pHit))
        bPass = FALSE;
    return bPass;
}

BOOL CSignalRecordQueue::BuildRecord(CSignalRecord& rec, int nCondition, int nTick, int nKind)
{
    CStockKey* pCondition = m_pConditions != NULL ? m_pConditions->GetStockKey(nCondition) : NULL;
    if (pCondition == NULL)
        return FALSE;
    // The condition's data is refreshed before its tick fields are read, so the record is built
    // from current values.
    pCondition->UpdateQuote();
    pCondition->UpdateTick(nKind, 0, 0);
    rec.strCondition = KeyID(pCondition);
    rec.strTime = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_TIME, &rec.nTimeValue);
    rec.strSymbol = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_SYMBOL);
    // Without a symbol there is nothing to look up. On this and later FALSE returns rec is already
    // partly filled, so callers must discard it.
    if (rec.strSymbol.IsEmpty() || rec.strSymbol == "--")
        return FALSE;
    // The key is needed only while the record is built; unique_ptr frees it on each of the returns
    // below.
    std::unique_ptr<CStockKey> pHit(new CStockKey);
    if (!pHit->Setup(rec.strSymbol, 0, NULL, GetInternalName()))
        return FALSE;
    // The quote first: the exchange the filters ask for comes with the symbol's layout.
    pHit->UpdateQuote();
    if (!PassesFilters(pCondition, pHit.get(), nTick, nKind))
        return FALSE;
    rec.nSymbolType = pHit->GetSymbolType();
    GetSymbolDisplayName(rec.strName, rec.strSymbol, TRUE);
    rec.nRefPrice = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_REFPRICE);
    rec.strPrice = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_PRICE, &rec.nPrice);
    rec.strTickVolume = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_TICKVOL);
    rec.strTotalVolume = TickText(pCondition, nKind, nTick, SIGNAL_FIELD_TOTALVOL);
    rec.nSide = pCondition->GetTickField(nKind, nTick, SIGNAL_FIELD_SIDE);
    rec.nTickIndex = nTick;
    rec.strMessage = pCondition->GetName();
    FillSignalChange(pHit.get(), rec);
    FillSignalChangeRatio(pHit.get(), rec, 0);
    rec.nField82 = pHit->GetField(82);
    // Both limits start at 0 and stay there if the symbol table is absent or a lookup fails.
    rec.nUpLimit = rec.nDownLimit = 0;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CSymbolTableMgr* pTable = pMgr != NULL ? pMgr->GetSymbolTable() : NULL;
    if (pTable != NULL)
    {
        long l = 0;
        if (pTable->LookUpSymbolGetValue(OVSYM_FIELD_UPLIMIT, rec.strSymbol, "", l))
            rec.nUpLimit = (INT32)l;
        if (pTable->LookUpSymbolGetValue(OVSYM_FIELD_DOWNLIMIT, rec.strSymbol, "", l))
            rec.nDownLimit = (INT32)l;
    }
    return TRUE;
}

void FillSignalChange(const CStockAttr* pHit, CSignalRecord& rec)
{
    // Subtracting the no-value marker would give a plausible but meaningless number, so the marker
    // is passed on instead.
    const BOOL bValues = rec.nPrice != OVSTOCK_NOVALUE && rec.nRefPrice != OVSTOCK_NOVALUE;
    rec.nChange = bValues ? rec.nPrice - rec.nRefPrice : OVSTOCK_NOVALUE;
    pHit->GetPriceChangeString(rec.nChange, rec.strChange);
}

void FillSignalChangeRatio(const CStockAttr* pHit, CSignalRecord& rec, int nDecimals)
{
    const BOOL bValues = rec.nPrice != OVSTOCK_NOVALUE && rec.nRefPrice != OVSTOCK_NOVALUE;
    // The ratio is kept in hundredths of a percent and truncated towards zero. Price 10500 against
    // reference 10000 gives 500, that is 5.00%. A reference of 0 or less yields no value, which
    // also avoids dividing by zero.
    rec.nChangeRatio = bValues && rec.nRefPrice > 0
                           ? (INT32)((double)(rec.nPrice - rec.nRefPrice) * 10000.0 / rec.nRefPrice)
                           : OVSTOCK_NOVALUE;
    pHit->GetPriceChangeRatioString(rec.nPrice, rec.nRefPrice, rec.strChangeRatio, nDecimals);
}
