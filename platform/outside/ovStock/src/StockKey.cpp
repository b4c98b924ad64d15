// CStockKey: the stock data object of one symbol and the library-wide tables it sets up.
#include "StockLibrary.h"
#include "QuoteFields.h"
#include "StockDBBlocks.h"
#include "StockTicks.h"
#include "TickRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

CStockKey::CStockKey()
    : m_baseAttr(), m_bBaseAttr(FALSE), m_pQuote(NULL), m_nQuoteLen(0), m_quoteAttr(), m_nQuoteHeaderType(0), m_bQuoteData(FALSE), m_nKind(0), m_bFixPage(FALSE),
      m_bListed(FALSE), m_pTicks(NULL)
{
}

// The added pages are removed while the symbol handle is still open, because RemoveFixPage needs
// it; the handle is closed after them.
CStockKey::~CStockKey()
{
    if (m_hFixPageSymbol != nullptr) {
        for (int nPage : m_fixPagesAdded)
            ovStockGetFeed()->RemoveFixPage(m_hFixPageSymbol, nPage);
        ovStockGetFeed()->CloseSymbol(m_hFixPageSymbol);
    }
    delete m_pDBBlocks;
    delete m_pTicks;
    FreeQuote();
    // StockLib().keys holds plain pointers, so a listed object must take itself out or the list
    // would keep a pointer to freed memory.
    if (m_bListed) {
        std::vector<CStockKey*>& keys = StockLib().keys;
        keys.erase(std::remove(keys.begin(), keys.end(), this), keys.end());
    }
}

// Makes the object usable: until it succeeds there are no tick lists or database blocks, and the
// methods that need them return their empty results. A further call replaces the quote, tick lists
// and blocks, which ends the life of pointers handed out from the old blocks.
BOOL CStockKey::Setup(LPCSTR pszID, int nKind, void* pReserved, LPCSTR pszAppName)
{
    // The length is checked before trimming, so surrounding blanks count toward OVSTOCK_MAXID.
    if (pszID == NULL || *pszID == '\0' || strlen(pszID) > OVSTOCK_MAXID)
        return FALSE;
    m_strID = pszID;
    m_strID.Trim();
    if (m_strID.IsEmpty())
        return FALSE;
    // Without a symbol table of its own the library names a symbol by its ID.
    m_strName = m_strID;
    m_nKind = nKind;
    if (pReserved != NULL) {
        // The whole record is copied, so pReserved must point to at least sizeof(m_baseAttr)
        // readable bytes; the caller may free it afterwards.
        memcpy(&m_baseAttr, pReserved, sizeof(m_baseAttr));
        m_bBaseAttr = TRUE;
    }
    FreeQuote();
    m_strApp = pszAppName != NULL ? pszAppName : "";
    delete m_pTicks;
    m_pTicks = new CStockTicks(ovStockGetFeed(), m_strID);
    delete m_pDBBlocks;
    m_pDBBlocks = new CStockDBBlocks();
    if (m_bBaseAttr)
        TakeBaseAttr();
    ResetSymbolType(TRUE);
    // The flag keeps a repeated Setup from listing the object twice.
    if (!m_bListed) {
        StockLib().keys.push_back(this);
        m_bListed = TRUE;
    }
    return TRUE;
}

BOOL CStockKey::SetupFixPage(LPCSTR pszID, LPCSTR pszAppName)
{
    if (!Setup(pszID, 0, NULL, pszAppName))
        return FALSE;
    m_bFixPage = TRUE;
    return TRUE;
}

BOOL CStockKey::GetExtAttrField(int nField, LPCSTR pszName, CString& strValue) const
{
    if (m_strID.IsEmpty() || pszName == NULL)
        return FALSE;
    return ovStockGetFeed()->GetExtAttrField(m_strID, nField, pszName, strValue);
}

// A positive type in the base record wins over the one from the tick data. The result is 0 when
// there is neither a usable base record nor a tick object.
int CStockKey::QuerySymbolType() const
{
    if (m_bBaseAttr && BaseAttrSymbolType(m_baseAttr) > 0)
        return BaseAttrSymbolType(m_baseAttr);
    return m_pTicks != NULL ? m_pTicks->QuerySymbolType() : 0;
}

INT32 CStockKey::QueryTradeTime(int nSession) const
{
    return m_pTicks != NULL ? m_pTicks->GetSession(nSession) : -1;
}

// Routes an event by its code: 8 goes to the database blocks, 24 to the fixed pages, 10 is only
// matched against this symbol, and the others go to the tick object. TRUE means the event
// concerned this object.
BOOL CStockKey::KNSDataNotify(WPARAM wCode, LPARAM lPayload)
{
    if (wCode == 8)
        return OnDBDataChange(lPayload);
    if (wCode == 24)
        return OnFixPageChange(lPayload);
    // History of a frequency arrived (the frequency at 16): it concerns the object named at 0.
    if (wCode == 10) {
        if (lPayload == 0 || m_strID.IsEmpty())
            return FALSE;
        // The ID may fill all 16 bytes without an end mark, so the seventeenth byte stays zero to
        // end the text.
        char szID[17] = {0};
        memcpy(szID, reinterpret_cast<const char*>(lPayload), 16);
        return m_strID.CompareNoCase(szID) == 0;
    }
    if (m_pTicks == NULL || !m_pTicks->OnEvent(wCode, reinterpret_cast<const BYTE*>(lPayload)))
        return FALSE;
    // Reached only when the tick object accepted the event. Event 3 passes TRUE, as Setup does;
    // the other codes pass FALSE.
    ResetSymbolType(wCode == 3);
    return TRUE;
}

BOOL CStockKey::UpdateTick(int nKind, int /*nReserved1*/, int /*nReserved2*/)
{
    if (m_pTicks == NULL)
        return FALSE;
    const BOOL bDone = m_pTicks->Subscribe(nKind);
    // The layout is run even when the subscription fails; only the subscription's result is
    // returned. AddTickID subscribes without this step.
    Layout();
    return bDone;
}

BOOL CStockKey::AddTickID(int nKind)
{
    return m_pTicks != NULL ? m_pTicks->Subscribe(nKind) : FALSE;
}

int CStockKey::GetTickCurrentIndex(int nKind)
{
    return m_pTicks != NULL ? m_pTicks->CurrentIndex(nKind) : -1;
}

// Finds the record first, then the field's place in it by the record's type, since the same field
// number can be looked up in different record types. A missing object, record or field gives
// OVSTOCK_NOVALUE.
INT32 CStockKey::GetTickField(int nKind, int nIndex, int nField)
{
    int nType = 0;
    const BYTE* pRecord = m_pTicks != NULL ? m_pTicks->Record(nKind, nIndex, &nType) : NULL;
    const TickFieldPos* pPos = pRecord != NULL ? FindTickField(nType, nField) : NULL;
    // Fields 117 and 118 are computed only when the record type has no place for them; a stored
    // field would be read like the others.
    if (pPos == NULL && pRecord != NULL && (nField == 117 || nField == 118)) {
        // Average order size in hundredths of a lot: the lots ordered (40 bid, 42 ask) over the
        // number of orders (41, 43), computed in 64 bits; no orders give no value.
        const INT32 nLots = GetTickField(nKind, nIndex, nField == 117 ? 40 : 42);
        const INT32 nOrders = GetTickField(nKind, nIndex, nField == 117 ? 41 : 43);
        if (nLots == OVSTOCK_NOVALUE || nOrders == OVSTOCK_NOVALUE || nOrders <= 0 || nLots < 0)
            return OVSTOCK_NOVALUE;
        // For example, 50 lots in 4 orders give 50 * 100 / 4 = 1250, that is 12.50 lots an order.
        // The division drops any remainder.
        return (INT32)((LONGLONG)nLots * 100 / nOrders);
    }
    if (pPos == NULL)
        return OVSTOCK_NOVALUE;
    switch (pPos->nKind) {
    case kTickInt32: {
        INT32 v;
        // Copied byte by byte because a field's offset in the record need not be aligned for its
        // type.
        memcpy(&v, pRecord + pPos->nOffset, sizeof(v));
        return v;
    }
    case kTickInt16: {
        INT16 v;
        memcpy(&v, pRecord + pPos->nOffset, sizeof(v));
        return v;
    }
    case kTickChar:
        // The record is made of BYTEs, so a character comes back as 0 to 255 and not as a negative
        // number.
        return pRecord[pPos->nOffset];
    default:
        return OVSTOCK_NOVALUE;
    }
}

// Returns the length of the text, or 0 with "--" when there is nothing to show. Callers should
// test the return value, since strText is filled in both cases.
int CStockKey::GetTickFieldString(int nKind, int nIndex, int nField, CString& strText, int nFormat)
{
    int nType = 0;
    const BYTE* pRecord = m_pTicks != NULL ? m_pTicks->Record(nKind, nIndex, &nType) : NULL;
    const TickFieldPos* pPos = pRecord != NULL ? FindTickField(nType, nField) : NULL;
    // The computed fields 117 and 118 have no place in the record, so they end here with "--"
    // although GetTickField can give their number.
    if (pPos == NULL) {
        strText = "--";
        return 0;
    }
    if (pPos->nKind == kTickText) {
        // Blank-padded, possibly ended early by a zero byte.
        char buf[64];
        // The width is capped at 63 bytes to leave room for the closing zero in the buffer.
        const int n = std::min<int>(pPos->nWidth, sizeof(buf) - 1);
        memcpy(buf, pRecord + pPos->nOffset, n);
        buf[n] = '\0';
        strText = buf;
        strText.TrimRight();
    } else if (pPos->nKind == kTickChar) {
        const char c = (char)pRecord[pPos->nOffset];
        // A zero byte or a blank becomes an empty text, which the check at the end turns into "--"
        // and a return of 0.
        strText = (c == '\0' || c == ' ') ? CString() : CString(c, 1);
    } else {
        const INT32 v = GetTickField(nKind, nIndex, nField);
        // Times are seconds since midnight: 34205 gives "09:30:05", or "09:30" with format 1. A
        // negative value is not split into hours and minutes.
        if (IsTimeField(nField) && v >= 0) {
            if (nFormat == 1)
                strText.Format("%02d:%02d", v / 3600, v / 60 % 60);
            else
                strText.Format("%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);
        } else if (v != OVSTOCK_NOVALUE && IsPriceField(nField)) {
            // Prices with the symbol's decimal places, as the quote's.
            strText = ScaledText(v, m_nDecimalPt);
        } else {
            strText.Format("%d", v);
        }
    }
    if (strText.IsEmpty()) {
        strText = "--";
        return 0;
    }
    return strText.GetLength();
}

BOOL CStockKey::SetExchInfo()
{
    StockLib().bExch = TRUE;
    // The number rises with each call, so code that remembers the version it last saw can tell
    // that the market information was set again.
    ++StockLib().nExchVersion;
    return TRUE;
}
// Only the flag is dropped: the market table and the version number stay as they are.
void CStockKey::FreeExchInfo() { StockLib().bExch = FALSE; }
BOOL CStockKey::IsExchInfoSet() { return StockLib().bExch; }
int CStockKey::GetExchInfoVersion() { return StockLib().nExchVersion; }
BOOL CStockKey::SetSymbolTypeInfo()
{
    StockLib().bSymbolType = TRUE;
    return TRUE;
}
void CStockKey::FreeSymbolTypeInfo() { StockLib().bSymbolType = FALSE; }
BOOL CStockKey::SetTADataInfo()
{
    StockLib().bTAData = TRUE;
    return TRUE;
}
void CStockKey::FreeTADataInfo()
{
    StockLib().bTAData = FALSE;
    StockLib().taKinds.clear();
    // Reset together with the list, so that the emptied list does not pass for one already read.
    StockLib().bTAKindsRead = FALSE;
}

BOOL CStockKey::AddInfoData(int nType)
{
    std::vector<int>& types = StockLib().infoTypes;
    // A type already on the library-wide list is not asked for again, whichever object added it.
    if (std::find(types.begin(), types.end(), nType) != types.end())
        return TRUE;
    types.push_back(nType);
    return ovStockGetFeed()->AddInfoData(nType);
}

// Changes nothing: it only tells whether AddInfoData has put the type on the list.
BOOL CStockKey::SetInfoData(int nType)
{
    const std::vector<int>& types = StockLib().infoTypes;
    return std::find(types.begin(), types.end(), nType) != types.end();
}

// Ends the life of the arrays that GetInfoArray and GetInfoStringArray handed out; callers must
// drop those pointers first.
void CStockKey::FreeInfoData()
{
    StockLib().infoTypes.clear();
    StockLib().infoRows.clear();
    StockLib().infoTablesFresh.clear();
    StockLib().infoTables.clear();
    StockLib().infoTableRows.clear();
}

void CStockKey::GetInfoDataTypes(CDWordArray& arrTypes)
{
    arrTypes.RemoveAll();
    for (int n : StockLib().infoTypes)
        arrTypes.Add((DWORD)n);
}

// Both limits must be present and positive, otherwise the result is FALSE and neither output is
// touched. Either pointer may be null. The const_cast is there because GetField is not a const
// method.
BOOL CStockKey::QueryLimitPrices(INT32* pUp, INT32* pDown) const
{
    CStockKey* pThis = const_cast<CStockKey*>(this);
    const INT32 nUp = pThis->GetField(10);
    const INT32 nDown = pThis->GetField(11);
    if (nUp == OVSTOCK_NOVALUE || nDown == OVSTOCK_NOVALUE || nUp <= 0 || nDown <= 0)
        return FALSE;
    if (pUp != NULL)
        *pUp = nUp;
    if (pDown != NULL)
        *pDown = nDown;
    return TRUE;
}

long CStockKey::GetQuoteDate()
{
    return QuoteDateYmd(GetField(3));
}
