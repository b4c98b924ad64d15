// COrderHelper: the summary blocks, credit positions and holdings of the account queries.
#include "ovTrade.h"

#include <string.h>

namespace {

// Stores the summary blocks, credit positions and holdings that account queries deliver as raw
// structures. SymbolOf copies a fixed text field up to its first zero or its full size, so a field
// filled to the end needs no terminator. Headers overwrite the values kept in m_credit and
// m_futOpt, whereas credit and holding records are appended. ViewLayoutHolding then hands out the
// collected holdings.
CString SymbolOf(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return CString(pField, (int)n);
}

} // namespace

// The length must equal the structure's size exactly; otherwise FALSE is returned and the stored
// values stay. Copying into a local first avoids any need for the buffer to be aligned.
BOOL COrderHelper::SetHeaderTDF(const void* pBuffer, int nLength, int nKind)
{
    if (pBuffer == NULL)
        return FALSE;
    switch (nKind)
    {
    case TDF_F031:
    {
        TDFHeader_F031 h;
        if (nLength != (int)sizeof(h))
            return FALSE;
        memcpy(&h, pBuffer, sizeof(h));
        m_credit.nStatus = h.nCreditStatus;
        for (int i = 0; i < 5; ++i)
            m_credit.dAmount[i] = h.dAmount[i];
        return TRUE;
    }
    case TDF_F040:
    {
        TDFHeader_F040 h;
        if (nLength != (int)sizeof(h))
            return FALSE;
        memcpy(&h, pBuffer, sizeof(h));
        // Continues the array after the five amounts of TDF_F031, so the two blocks can arrive in
        // either order without overwriting each other.
        m_credit.dAmount[5] = h.dSettlement[0];
        m_credit.dAmount[6] = h.dSettlement[1];
        return TRUE;
    }
    case TDF_Q010:
    {
        TDFHeader_Q010 h;
        if (nLength != (int)sizeof(h))
            return FALSE;
        memcpy(&h, pBuffer, sizeof(h));
        m_futOpt.dEquity = h.dValue[0];
        m_futOpt.dYesterdayEquity = h.dValue[1];
        m_futOpt.dDeposits = h.dValue[2];
        m_futOpt.dFloatingPL = h.dValue[3];
        m_futOpt.dRatioOrders = h.dValue[4];
        m_futOpt.dRatioFills = h.dValue[5];
        m_futOpt.dAvailableOrders = h.dValue[6];
        m_futOpt.dAvailableFills = h.dValue[7];
        return TRUE;
    }
    default:
        // The stock summaries are not kept here.
        return FALSE;
    }
}

// Repeated calls add to m_credits, so results delivered in parts build up one list.
BOOL COrderHelper::SetRecordCreditTDF(const TDFRecord_F023* pRecords, int nCount)
{
    if (pRecords == NULL || nCount <= 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        const TDFRecord_F023& r = pRecords[i];
        CCreditRecord c;
        c.strSymbol = SymbolOf(r.szSymbol, sizeof(r.szSymbol));
        c.nQuantity = r.nQuantity;
        c.nKind = r.nKind;
        c.tDate = (time_t)r.tDate;
        c.dFirst = r.dFirst;
        c.dSecond = r.dSecond;
        c.dRatio = r.dRatio;
        m_credits.push_back(c);
    }
    return TRUE;
}

BOOL COrderHelper::SetRecordHoldingTDF(const TDFRecord_F011* pRecords, int nCount)
{
    if (pRecords == NULL || nCount <= 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        const TDFRecord_F011& r = pRecords[i];
        CHoldingRecord h;
        // Taken before the push, so numbering starts at 0 and runs on across calls: after three
        // holdings the next gets 3.
        h.nIndex = (int)m_holdings.size();
        h.strSymbol = SymbolOf(r.szSymbol, sizeof(r.szSymbol));
        // The size comes from the destination, so both nCount arrays must keep the same layout.
        memcpy(h.nCount, r.nCount, sizeof(h.nCount));
        m_holdings.push_back(h);
    }
    return TRUE;
}

// Ignores its argument and returns the helper's own list, so holdings added later show through the
// same pointer.
CHoldingVector* COrderHelper::ViewLayoutHolding(int)
{
    return &m_holdings;
}
