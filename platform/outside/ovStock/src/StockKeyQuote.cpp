// CStockKey: quote snapshots in the feed's layout, quote fields, relations and info tables.
#include "HeaderFields.h"
#include "QuoteFields.h"
#include "StockLibrary.h"
#include "StockTicks.h"
#include "TickRecord.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

namespace {
// Longest quote header record the objects take; a layout naming more is taken as none.
const int kMaxHeaderSize = 1024;
// Caps the tick lists named in one request and the entries SetQuoteData accepts, which also bounds
// the loops over the layout's lists.
const int kMaxQuoteFields = 16;
// Bounds on an info table.
const int kMaxInfoText = 8 * 1024 * 1024;
// Rows and columns past these bounds are dropped, whereas a text longer than kMaxInfoText makes
// GetInfoArray return nothing.
const int kMaxInfoRows = 100000;
const int kMaxInfoColumns = 64;
// The average share of a sector member, a text field.
const int kFieldAverageShare = 177;

// Copies the bytes instead of casting the pointer, because fields inside the packed records need
// not be aligned. The caller must make sure that sizeof(T) bytes are there.
template <class T> T ReadAt(const BYTE* p)
{
    T v;
    memcpy(&v, p, sizeof(v));
    return v;
}

// FindQuoteField takes an all-zero tick record as a list without a tick.
BOOL IsZero(const BYTE* p, int n)
{
    for (int i = 0; i < n; ++i) {
        if (p[i] != 0)
            return FALSE;
    }
    return TRUE;
}

} // namespace

// Accepts two encodings and returns yyyymmdd, or 0 for no date. A value such as 20240315 already
// is a date and comes back unchanged; other positive values are seconds since 1970, converted in
// the machine's local time zone.
long QuoteDateYmd(INT32 nValue)
{
    if (nValue == OVSTOCK_NOVALUE || nValue <= 0)
        return 0;
    // Seconds inside this range, which fall in the early 1970s, are read as a written date.
    if (nValue >= 19000101 && nValue <= 99991231)
        return nValue;
    const time_t t = (time_t)nValue;
    const struct tm* pTm = localtime(&t);
    return pTm != NULL ? (pTm->tm_year + 1900) * 10000L + (pTm->tm_mon + 1) * 100L + pTm->tm_mday : 0;
}

// Prints an integer with an implied decimal point: -1234 with 2 decimals gives "-12.34". With no
// decimals the integer is printed as it is.
CString ScaledText(INT32 nValue, int nDecimals)
{
    CString str;
    if (nDecimals <= 0) {
        str.Format("%d", nValue);
        return str;
    }
    // Widened first so that negating the smallest INT32 cannot overflow. The sign is kept apart
    // because -5 with 2 decimals divides to 0, and "-0.05" would otherwise lose its minus.
    long long v = nValue;
    const char* pszSign = v < 0 ? "-" : "";
    if (v < 0)
        v = -v;
    long long nScale = 1;
    for (int i = 0; i < nDecimals; ++i)
        nScale *= 10;
    // The fraction is padded with zeros to nDecimals digits, so 1005 with 2 decimals gives "10.05"
    // and not "10.5".
    str.Format("%s%lld.%0*lld", pszSign, v / nScale, nDecimals, v % nScale);
    return str;
}

// Splits text at line feeds into rows and at commas into cells, starting at nStart. Empty lines
// are skipped and do not count toward nMaxRows; empty cells are kept, so "a,,b" gives three. There
// is no quoting: every comma separates.
int SplitTextRows(const CString& strText, int nStart, int nMaxRows, int nMaxColumns, std::vector<COVInfoRow>& rows)
{
    rows.clear();
    const int nLen = strText.GetLength();
    while (nStart < nLen && (int)rows.size() < nMaxRows) {
        int nEnd = strText.Find('\n', nStart);
        if (nEnd < 0)
            nEnd = nLen;
        CString strLine = strText.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        strLine.TrimRight("\r");
        if (strLine.IsEmpty())
            continue;
        COVInfoRow row;
        int nPos = 0;
        // Cells past the limit are dropped, not joined to the last one: "a,b,c" with a limit of 2
        // gives "a" and "b".
        while ((int)row.size() < nMaxColumns) {
            const int nComma = strLine.Find(',', nPos);
            row.push_back(nComma < 0 ? strLine.Mid(nPos) : strLine.Mid(nPos, nComma - nPos));
            if (nComma < 0)
                break;
            nPos = nComma + 1;
        }
        rows.push_back(row);
    }
    return (int)rows.size();
}

int BaseAttrSymbolType(const BaseAttr& attr)
{
    return ReadAt<INT16>(reinterpret_cast<const BYTE*>(&attr) + kBaseAttrSymbolType);
}

// Fields whose integer carries the symbol's decimal places. GetFieldString scales these by
// m_nDecimalPt; a numeric field missing here and from its other cases prints as a bare integer.
BOOL IsPriceField(int nField)
{
    switch (nField) {
    case 6: case 7: case 8: case 9: case 10: case 11:
    case 17: case 18: case 19: case 20: case 21:
    case 27: case 28: case 29: case 30: case 31:
    case 39: case 44: case 48: case 49: case 50: case 76: case 77: case 78:
    case 82: case 83: case 84: case 85: case 121: case 127:
    case 170: case 171: case 174: case 175: case 179: case 193: case 195:
        return TRUE;
    default:
        return FALSE;
    }
}

// Fields that GetFieldString reads as seconds since 1970 and prints as a date, never with a plus
// sign.
BOOL IsDateField(int nField)
{
    return nField == 3 || nField == 124 || nField == 125 || nField == 169 || nField == 182 || nField == 183;
}

// Resets the buffer and everything that describes it together, since FindQuoteField trusts
// m_quoteAttr for its offsets into m_pQuote. Afterwards fields that live in the quote read as
// OVSTOCK_NOVALUE.
void CStockKey::FreeQuote()
{
    ::CoTaskMemFree(m_pQuote);
    m_pQuote = NULL;
    m_nQuoteLen = 0;
    memset(&m_quoteAttr, 0, sizeof(m_quoteAttr));
    m_nQuoteHeaderType = 0;
    m_bQuoteData = FALSE;
}

// Spreads the raw base attribute record over the members and hands its tick layout to m_pTicks.
// m_baseAttr must be filled before the call.
void CStockKey::TakeBaseAttr()
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&m_baseAttr);
    // One byte longer than the field, because a name that fills the record's field has no
    // terminator of its own.
    char szName[kBaseAttrNameLen + 1];
    memcpy(szName, p + kBaseAttrName, kBaseAttrNameLen);
    szName[kBaseAttrNameLen] = '\0';
    CString strName(szName);
    strName.TrimRight();
    // A blank name in the record keeps the name already known.
    if (!strName.IsEmpty())
        m_strName = strName;
    m_nExchID = m_baseAttr.nExchID;
    m_nSubType = ReadAt<INT16>(p + kBaseAttrSubType);
    const INT32 nDecimals = ReadAt<INT32>(p + kBaseAttrDecimal);
    // Only 0 to 9 decimal places are accepted; anything else counts as none.
    m_nDecimalPt = nDecimals >= 0 && nDecimals <= 9 ? nDecimals : 0;
    for (int i = 0; i < 2; ++i)
        m_nTradeTime[i] = ReadAt<INT32>(p + kBaseAttrSession + 4 * i);
    m_bTradeTimeKnown = TRUE;
    KNItemTicks layout;
    memcpy(&layout, p + KN_BASEATTR_LAYOUT_OFFSET, sizeof(layout));
    // A layout with neither header type nor ticks is treated as absent, so it does not replace one
    // that m_pTicks already holds.
    if (m_pTicks != NULL && (layout.nHeaderType != 0 || layout.nTickCount != 0))
        m_pTicks->SetLayout(layout);
}

// Not a plain getter: a call can refresh m_nSubType, m_nExchID and m_nDecimalPt. Returns NULL
// while no layout is known.
const KNItemTicks* CStockKey::Layout()
{
    const KNItemTicks* pLayout = m_pTicks != NULL ? m_pTicks->GetLayout() : NULL;
    // A key set up without base attributes takes the sub-type, the exchange and the decimal
    // places from those the layout came with.
    if (pLayout != NULL && !m_bBaseAttr && m_pTicks->GetBaseSubType() >= 0) {
        m_nSubType = m_pTicks->GetBaseSubType();
        m_nExchID = m_pTicks->GetBaseExchID();
        m_nDecimalPt = m_pTicks->GetBaseDecimals();
    }
    return pLayout;
}

// Returns -1 for a missing layout or a size out of bounds, which keeps that case apart from a
// valid header size of 0.
int CStockKey::GetHeaderSize()
{
    const KNItemTicks* pLayout = Layout();
    if (pLayout == NULL || pLayout->nHeaderSize < 0 || pLayout->nHeaderSize > kMaxHeaderSize)
        return -1;
    return pLayout->nHeaderSize;
}

// Describes the data part of a quote request: the header record, then one record for each usable
// tick list. The result is the length of that data; a 100-byte header with records of 24 and 32
// bytes gives 156. It is 0 when there is nothing to ask for.
int CStockKey::GetQuoteAttrAndLength(QuoteAttr* pAttr)
{
    QuoteAttr attr;
    memset(&attr, 0, sizeof(attr));
    const KNItemTicks* pLayout = Layout();
    int nTotal = 0;
    if (pLayout != NULL) {
        const int nHeader = GetHeaderSize();
        attr.nQuoteLen = (INT16)std::max(nHeader, 0);
        nTotal = attr.nQuoteLen;
        const int nLists = std::max(0, std::min<int>(pLayout->nTickCount, kMaxQuoteFields));
        for (int i = 0; i < nLists; ++i) {
            const int nSize = TickRecordSize(pLayout->nTickType[i]);
            // A list is left out when its record type is unknown or the layout's size disagrees
            // with the known one; a layout size of 0 is accepted. Left-out lists take no bytes in
            // the buffer, so entries of attr need not line up with those of the layout.
            if (nSize <= 0 || (pLayout->nTickSize[i] != 0 && pLayout->nTickSize[i] != nSize))
                continue;
            attr.nFieldID[attr.nFieldCount] = pLayout->nTickID[i];
            attr.nFieldLen[attr.nFieldCount] = (INT16)nSize;
            ++attr.nFieldCount;
            nTotal += nSize;
        }
    }
    if (pAttr != NULL)
        *pAttr = attr;
    return nTotal;
}

// Takes ownership of pData, which must come from CoTaskMemAlloc: it is kept on success and freed
// on refusal, so the caller must not touch it afterwards. The lengths in pAttr must add up exactly
// to nLength.
BOOL CStockKey::SetQuoteData(const QuoteAttr* pAttr, BYTE* pData, int nLength)
{
    // Stays or becomes -1 for bad attributes, which can never equal a positive nLength.
    long long nExpected = -1;
    if (pAttr != NULL && pAttr->nFieldCount >= 0 && pAttr->nFieldCount <= kMaxQuoteFields && pAttr->nQuoteLen >= 0) {
        nExpected = pAttr->nQuoteLen;
        for (int i = 0; i < pAttr->nFieldCount && nExpected >= 0; ++i)
            nExpected = pAttr->nFieldLen[i] < 0 ? -1 : nExpected + pAttr->nFieldLen[i];
    }
    if (pData == NULL || nLength <= 0 || nExpected != nLength) {
        ::CoTaskMemFree(pData);
        return FALSE;
    }
    // Comes only after the checks, so refused data leaves the previous quote in place. It also
    // zeroes m_quoteAttr, so pAttr must not point to that member.
    FreeQuote();
    m_pQuote = pData;
    m_nQuoteLen = nLength;
    m_quoteAttr = *pAttr;
    // The header record is read by the layout's type only when it has the layout's length.
    const KNItemTicks* pLayout = Layout();
    if (pLayout != NULL && pAttr->nQuoteLen > 0 && pAttr->nQuoteLen == GetHeaderSize())
        m_nQuoteHeaderType = pLayout->nHeaderType;
    // With a header present, only the header decides whether there is data: non-zero ticks behind
    // an all-zero header leave m_bQuoteData FALSE, though the quote is still stored.
    const int nJudged = pAttr->nQuoteLen > 0 ? pAttr->nQuoteLen : nLength;
    m_bQuoteData = std::any_of(pData, pData + nJudged, [](BYTE b) { return b != 0; });
    return TRUE;
}

// Fetches a new snapshot: builds the request block, lets the feed fill its data part and passes a
// copy of that part to SetQuoteData. On failure the quote held before stays.
BOOL CStockKey::UpdateQuote()
{
    if (m_strID.IsEmpty())
        return FALSE;
    QuoteAttr attr;
    const int nLen = GetQuoteAttrAndLength(&attr);
    if (nLen <= 0)
        return FALSE;
    // The block is 15 bytes of symbol ID, then the QuoteAttr, then nLen bytes of data.
    const int nHead = 15 + (int)sizeof(QuoteAttr);
    BYTE* pBlock = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)(nHead + nLen)));
    if (pBlock == NULL)
        return FALSE;
    // Zeroing pads a short ID; one of 15 characters or more fills its field without a terminator.
    memset(pBlock, 0, (size_t)(nHead + nLen));
    memcpy(pBlock, (LPCSTR)m_strID, (size_t)std::min(m_strID.GetLength(), 15));
    memcpy(pBlock + 15, &attr, sizeof(attr));
    BOOL bOk = ovStockGetFeed()->GetQuote(pBlock, nHead + nLen, 1, m_strApp);
    if (bOk) {
        // The request header stays ours: the reply fills only the data.
        BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)nLen));
        if (pData != NULL)
            memcpy(pData, pBlock + nHead, (size_t)nLen);
        // No free is needed when this fails, as SetQuoteData has already released pData.
        bOk = pData != NULL && SetQuoteData(&attr, pData, nLen);
    }
    ::CoTaskMemFree(pBlock);
    // Cleared only once the new quote is held, so a failed update leaves the flag as it was.
    if (bOk && m_pTicks != NULL)
        m_pTicks->SetQuoteDirty(FALSE);
    return bOk;
}

// Finds a field in the held snapshot; the header record wins over the tick lists. The pointer
// leads into m_pQuote and is good only until the quote is next replaced or freed. Width and kind
// are set only when a field is found.
const BYTE* CStockKey::FindQuoteField(int nField, int* pWidth, int* pKind)
{
    if (m_pQuote == NULL)
        return NULL;
    // The header record first.
    const RTHeaderField* pHead = RTFindHeaderField(m_nQuoteHeaderType, nField);
    // The field must be marked readable and lie wholly inside the header that was delivered.
    if (pHead != NULL && (pHead->nAccess & RTHF_GET) && pHead->nOffset + pHead->nWidth <= m_quoteAttr.nQuoteLen) {
        *pWidth = pHead->nWidth;
        *pKind = pHead->nWidth == 4 ? kTickInt32 : (pHead->nWidth == 2 ? kTickInt16 : kTickChar);
        return m_pQuote + pHead->nOffset;
    }
    // Then the newest record of each tick list, in the request's order.
    const KNItemTicks* pLayout = Layout();
    // Offsets follow m_quoteAttr, the description stored with the buffer, and not the layout,
    // which may list more records.
    int nOffset = m_quoteAttr.nQuoteLen;
    for (int i = 0; i < m_quoteAttr.nFieldCount; ++i) {
        const int nLen = m_quoteAttr.nFieldLen[i];
        const BYTE* pRecord = m_pQuote + nOffset;
        // Advanced before the record can be skipped, so an empty list does not shift the ones
        // after it.
        nOffset += nLen;
        if (pLayout == NULL || nLen <= 0 || IsZero(pRecord, nLen))
            continue; // no tick yet
        const int nLists = std::max(0, std::min<int>(pLayout->nTickCount, kMaxQuoteFields));
        for (int j = 0; j < nLists; ++j) {
            if (pLayout->nTickID[j] != m_quoteAttr.nFieldID[i])
                continue;
            const TickFieldPos* pPos = FindTickField(pLayout->nTickType[j], nField);
            if (pPos != NULL && pPos->nOffset + pPos->nWidth <= nLen) {
                *pWidth = pPos->nWidth;
                *pKind = pPos->nKind;
                return pRecord + pPos->nOffset;
            }
            break;
        }
    }
    return NULL;
}

// Answers some fields from the key itself, works out 78, 79 and 80 from other fields, and reads
// the rest from the snapshot. OVSTOCK_NOVALUE means no value, also for a field stored as text.
INT32 CStockKey::GetField(int nField)
{
    switch (nField) {
    case 110:
        return GetSymbolType();
    case 111:
        return m_nSubType;
    case 112:
        return m_nExchID;
    case 158:
        return GetStockValue();
    case 78:
    case 79: {
        const INT32 nPrice = GetField(48);
        const INT32 nRef = GetField(6);
        // A zero price or reference counts as missing, so no change is worked out from it.
        if (nPrice == OVSTOCK_NOVALUE || nRef == OVSTOCK_NOVALUE || nPrice == 0 || nRef == 0)
            return OVSTOCK_NOVALUE;
        const INT32 nDiff = CalcPriceDiff(nPrice, nRef);
        return nField == 78 ? nDiff : CalcPriceRatio(nDiff, nRef);
    }
    case 80: {
        // The inner (bid-side) share of the traded size, in hundredths of a percent; -1 before any.
        const INT32 nIn = GetField(14);
        const INT32 nOut = GetField(15);
        if (nIn == OVSTOCK_NOVALUE || nOut == OVSTOCK_NOVALUE)
            return OVSTOCK_NOVALUE;
        // 64-bit sums keep large sizes from overflowing, here and in the multiplication by 10000.
        // With 300 in and 100 out the result is 3000000 / 400 = 7500, that is 75.00 percent.
        const long long nSum = (long long)nIn + nOut;
        if (nSum <= 0)
            return -1;
        return (INT32)((long long)nIn * 10000 / nSum);
    }
    default:
        break;
    }
    int nWidth = 0, nKind = 0;
    const BYTE* p = FindQuoteField(nField, &nWidth, &nKind);
    if (p == NULL)
        return OVSTOCK_NOVALUE;
    switch (nKind) {
    case kTickInt32:
        return ReadAt<INT32>(p);
    case kTickInt16:
        return ReadAt<INT16>(p);
    case kTickChar:
        return (signed char)*p;
    default:
        return OVSTOCK_NOVALUE;
    }
}

INT32 CStockKey::GetStockValue()
{
    return GetField(150);
}

// Formats a field as text and returns its length. Without a value the text is "--" and the result
// 0, so callers should test the result and not the text. Option 1 puts a plus before positive
// numbers and option 2 appends a percent sign; both act only on fields formatted through GetField.
int CStockKey::GetFieldString(int nField, CString& strText, int nOption)
{
    strText.Empty();
    if (nField == 1) {
        strText = m_strID;
    } else if (nField == 2) {
        strText = m_strName;
    } else if (nField == kFieldAverageShare) {
        // A text of the symbol's extended attributes.
        if (!GetExtAttrField(kFieldAverageShare, "V1", strText) || strText == "--")
            strText.Empty();
        strText.Trim();
    } else {
        int nWidth = 0, nKind = 0;
        // The calculated fields skip the snapshot, so their text agrees with what GetField
        // returns.
        const BYTE* p = nField == 78 || nField == 79 || nField == 80 ? NULL : FindQuoteField(nField, &nWidth, &nKind);
        if (p != NULL && nKind == kTickText) {
            char buf[64];
            const int n = std::min<int>(nWidth, sizeof(buf) - 1);
            memcpy(buf, p, n);
            buf[n] = '\0';
            strText = buf;
            strText.Trim();
        } else if (p != NULL && nKind == kTickChar) {
            if (*p != '\0' && *p != ' ')
                strText = CString((char)*p, 1);
        } else {
            const INT32 v = GetField(nField);
            if (v == OVSTOCK_NOVALUE) {
                // no value
            } else if (IsTimeField(nField)) {
                // A value outside one day leaves the text empty, which ends as "--".
                if (v >= 0 && v < 86400)
                    strText.Format("%02d:%02d:%02d", v / 3600, v / 60 % 60, v % 60);
            } else if (IsDateField(nField)) {
                const time_t t = (time_t)v;
                const struct tm* pTm = v > 0 ? localtime(&t) : NULL;
                if (pTm != NULL)
                    strText.Format("%04d/%02d/%02d", pTm->tm_year + 1900, pTm->tm_mon + 1, pTm->tm_mday);
            } else if (nField == 79 || nField == 80) {
                // Both fields are hundredths of a percent, so 7500 prints as "75.00". The -1 that
                // field 80 gives before any trade prints as "0.00".
                strText = ScaledText(nField == 80 && v < 0 ? 0 : v, 2);
            } else if (IsPriceField(nField)) {
                strText = ScaledText(v, m_nDecimalPt);
            } else {
                strText.Format("%d", v);
            }
            // Times and dates are never signed.
            if (!strText.IsEmpty() && nOption == 1 && v > 0 && !IsTimeField(nField) && !IsDateField(nField))
                strText = "+" + strText;
            if (!strText.IsEmpty() && nOption == 2)
                strText += "%";
        }
    }
    if (strText.IsEmpty()) {
        strText = "--";
        return 0;
    }
    return strText.GetLength();
}

// strID is written only on success; an index past the end of the feed's list returns FALSE.
BOOL CStockAttr::GetSpotID(CString& strID, int nIndex) const
{
    CStringArray ids;
    if (m_strID.IsEmpty() || nIndex < 0 ||
        !ovStockGetFeed()->GetRelationIDs(m_strID, OVSTOCK_RELATION_SPOT, ids) || nIndex >= ids.GetSize())
        return FALSE;
    strID = ids[nIndex];
    return TRUE;
}

BOOL CStockKey::GetRelationID(CString& strID) const
{
    CStringArray ids;
    if (m_strID.IsEmpty() || !ovStockGetFeed()->GetRelationIDs(m_strID, OVSTOCK_RELATION_OTHER, ids) ||
        ids.GetSize() == 0)
        return FALSE;
    strID = ids[0];
    return TRUE;
}

// Tables are kept by type in the shared library state, so later calls from any key get the stored
// copy. A failed or oversized read is not stored, and the next call asks the feed again.
int CStockKey::GetInfoArray(int nType, std::vector<COVInfoRow>& rows)
{
    rows.clear();
    std::map<int, std::vector<COVInfoRow>>& cache = StockLib().infoRows;
    auto it = cache.find(nType);
    if (it != cache.end()) {
        rows = it->second;
        return (int)rows.size();
    }
    CString strText;
    if (!ovStockGetFeed()->GetInfoData(nType, strText) || strText.GetLength() > kMaxInfoText)
        return 0;
    std::vector<COVInfoRow> table;
    SplitTextRows(strText, 0, kMaxInfoRows, kMaxInfoColumns, table);
    cache[nType] = table;
    rows = table;
    return (int)rows.size();
}

// Picks one version out of an attribute text. An empty text or "--" is a success with an empty
// value; FALSE means a NULL argument or a keyed text without the wanted key.
BOOL CStockKey::ParseExtAttr(LPCSTR pszText, LPCSTR pszVersion, CString& strValue)
{
    strValue.Empty();
    if (pszText == NULL || pszVersion == NULL)
        return FALSE;
    CString str(pszText);
    str.Trim();
    if (str.IsEmpty() || str == "--")
        return TRUE;
    // Keyed form "K1=v1|K2=v2|...": the value of the named key; a missing key is no value.
    const int nFirstBar = str.Find('|');
    const CString strFirst = nFirstBar >= 0 ? str.Left(nFirstBar) : str;
    // The first segment alone decides the form: it is keyed if an equals sign follows at least one
    // character.
    if (strFirst.Find('=') > 0) {
        int nStart = 0;
        // For "V1=10|V2=20" and V2, the first pair ends at index 5, the scan goes on at 6 and
        // finds "20". After the last pair nStart is past the length, which ends the loop.
        while (nStart <= str.GetLength()) {
            int nEnd = str.Find('|', nStart);
            if (nEnd < 0)
                nEnd = str.GetLength();
            CString strPair = str.Mid(nStart, nEnd - nStart);
            const int nEq = strPair.Find('=');
            if (nEq > 0) {
                CString strKey = strPair.Left(nEq);
                strKey.Trim();
                if (strKey.CompareNoCase(pszVersion) == 0) {
                    strValue = strPair.Mid(nEq + 1);
                    strValue.Trim();
                    return TRUE;
                }
            }
            nStart = nEnd + 1;
        }
        return FALSE;
    }
    // Plain form: V1 is the text itself; V2 and V3 carry the value after the first '|'.
    if (strcmp(pszVersion, "V1") != 0) {
        // "12.5|13.0" gives "13.0" for V2 and V3 alike, and the whole text for V1. Without a bar
        // each version gets the whole text.
        if (nFirstBar >= 0)
            str = str.Mid(nFirstBar + 1);
    }
    strValue = str;
    return TRUE;
}
