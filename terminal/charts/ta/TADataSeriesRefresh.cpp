// CTADataSeries: keeping the newest element of an indicator series current with today's data.
#include "TADataSeries.h"

#include "OVHistData.h"
#include "TAStockKey.h"
#include "ovStock.h"

#include <objbase.h>

#include <cstring>

// Overwrites the newest element in place with a live value picked by m_nType. FALSE means the
// quote wasn't usable or the element couldn't be read. TRUE also covers calls with nothing to
// refresh, such as a position outside the capacity or a type the switch doesn't list.
BOOL CTADataSeries::RefreshInstant(CStockKey* pKey)
{
    // The newest element is the last one in the window: m_nFirst 20 and m_nCount 5 give index 24.
    // With both at 0 the result is -1, which ends the call below.
    const int e = m_nFirst + m_nCount - 1;
    if (e < 0 || e >= m_nCapacity)
        return TRUE;
    if (pKey == NULL || !pKey->IsQuoteValid())
        return FALSE;
    if (pKey->GetTickCurrentIndex(1) <= 0)
        return TRUE;
    // 48 bytes is the largest entry in kTASeriesSizes, so an element of any known layout fits.
    BYTE element[48] = {};
    if (GetElement(e, element, sizeof(element)) < 0)
        return FALSE;
    CTAStockKey view(pKey);
    INT32 nDate = 0;
    memcpy(&nDate, element, sizeof(nDate));
    if (nDate == (INT32)view.GetTradeDate())
        return TRUE;

    TAData_1 one = {};
    TAData_2 two = {};
    int nWhich = 0; // 1: one value, 2: two values
    BOOL bOK = FALSE;
    switch (m_nType) {
    case 11:
    case 12: nWhich = 2; bOK = view.GetInstant_InOut(&two, m_nType); break;
    case 13: nWhich = 2; bOK = view.GetInstant_OpenBidAsk(&two); break;
    case 14: nWhich = 2; bOK = view.GetInstant_BidAsk(&two); break;
    case 15: nWhich = 2; bOK = view.GetInstant_AvgBidAsk(&two); break;
    case 16: nWhich = 1; bOK = view.GetInstant_AvgTrade(&one); break;
    case 23: nWhich = 1; bOK = view.GetInstant_BasDif(&one); break;
    case 24: nWhich = 1; bOK = view.GetInstant_InnerValue(&one); break;
    case 28: nWhich = 1; bOK = view.GetInstant_TimeValue(&one); break;
    case 29: nWhich = 1; bOK = view.GetInstant_Volatility(&one); break;
    case 30: nWhich = 1; bOK = view.GetInstant_Delta(&one); break;
    case 31: nWhich = 1; bOK = view.GetInstant_Gamma(&one); break;
    case 32: nWhich = 1; bOK = view.GetInstant_Theta(&one); break;
    case 33: nWhich = 1; bOK = view.GetInstant_Vega(&one); break;
    case 34: nWhich = 1; bOK = view.GetInstant_Rho(&one); break;
    case 35: nWhich = 1; bOK = view.GetInstant_TheoryPrice(&one); break;
    case 36: nWhich = 1; bOK = view.GetInstant_ProbVolatility(&one); break;
    case 37: nWhich = 1; bOK = view.GetInstant_VolatilityImply(&one); break;
    case 38: nWhich = 1; bOK = view.GetInstant_ProbVolatilityImply(&one); break;
    case 39: nWhich = 1; bOK = view.GetInstant_RatioVol(&one); break;
    default: return TRUE;
    }
    BYTE* pBuffer = static_cast<BYTE*>(GetBuffer());
    const int nSize = GetElementSize();
    if (pBuffer == NULL)
        return TRUE;
    const void* pSource = nWhich == 2 ? static_cast<const void*>(&two) : static_cast<const void*>(&one);
    const int nBytes = nWhich == 2 ? (int)sizeof(two) : (int)sizeof(one);
    // Never past the element: a series of a narrower layout takes what fits.
    const int nCopy = nBytes < nSize ? nBytes : nSize;
    // When the getter fails, the same leading bytes are cleared, so no old value stays in them.
    // Bytes past nCopy are left alone either way.
    if (bOK)
        memcpy(pBuffer + (size_t)e * nSize, pSource, nCopy);
    else
        memset(pBuffer + (size_t)e * nSize, 0, nCopy);
    return TRUE;
}

// Maps m_nType to a request code and one or two field numbers, then asks the view for minute
// records at nFreq. A type the switch doesn't list gives FALSE here, while RefreshInstant answers
// TRUE for one.
BOOL CTADataSeries::RefreshMinuteData(CStockKey* pKey, int nFreq)
{
    if (pKey == NULL || !pKey->IsQuoteValid())
        return FALSE;
    int nCode = 0, nCount = 2;
    int fields[2] = {0, 0};
    switch (m_nType) {
    case 11: {
        // The one type whose request depends on the symbol: symbol type 1 takes code 1 with fields
        // 51 and 53, symbol types 2 to 4 take code 4 with fields 15 and 14.
        const int nSymbolType = pKey->GetSymbolType();
        if (nSymbolType == 1) {
            nCode = 1;
            fields[0] = 51;
            fields[1] = 53;
        } else if (nSymbolType >= 2 && nSymbolType <= 4) {
            nCode = 4;
            fields[0] = 15;
            fields[1] = 14;
        }
        break;
    }
    case 14: nCode = 2; fields[0] = 40; fields[1] = 42; break;
    case 15: nCode = 2; fields[0] = 117; fields[1] = 118; break;
    // A single field, so nCount drops from its preset 2 and fields[1] stays 0.
    case 16: nCode = 2; fields[0] = 119; nCount = 1; break;
    case 17: nCode = 6; fields[0] = 56; fields[1] = 57; break;
    case 18: nCode = 6; fields[0] = 59; fields[1] = 60; break;
    case 19: nCode = 7; fields[0] = 61; fields[1] = 62; break;
    case 23: nCode = 1; fields[0] = 66; nCount = 1; break;
    default: return FALSE;
    }
    // Starts as NULL because CoTaskMemFree accepts NULL, so the release below holds even if the
    // call sets nothing.
    OVMinTAData* pRecords = NULL;
    CTAStockKey view(pKey);
    view.GetNewTAMinTickData(m_nType, nCode, fields, nCount, nFreq, &pRecords);
    ::CoTaskMemFree(pRecords);
    return TRUE;
}
