/*
 * Reads typed fields out of a market-data event, which comes as its kind in wParam and the address
 * of a raw payload in lParam. The constructor keeps the address and makes a trimmed copy of the
 * symbol, so apart from that copy the payload must outlive the notice. The accessors look at the
 * kind first, because the same offset holds different fields in different events, and give 0,
 * FALSE, NULL or an empty string for a kind without the field. Short, Int and Text do the reading
 * and check neither kind nor address.
 */
#include "QuoteNotice.h"

#include <string.h>

namespace
{
// Payload offsets shared by several events.
enum
{
    kFieldCountAt = 16,
    kFieldIdsAt = 20,
    // The IDs at 20 take two bytes and the indexes four: both blocks have room for 16, (52 - 20) /
    // 2 and (116 - 52) / 4.
    kCurrentIdxAt = 52,
    kPullAt = 116,
    kTickAt = 116,
    kExchCellsAt = 4,
    kExchCells = 10,
    kExchCellSize = 15,
    kExchIdAt = 156,
    kExchTypeAt = 160,
};

// Payloads of these kinds start with the symbol key. In other kinds read below, the first bytes
// are a number or another text and must not be taken for a symbol.
BOOL CarriesSymbol(int nKind)
{
    switch (nKind) {
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
    case KNN_DBDATACHANGE:
    case KNN_TADATACHANGE:
    case KNN_HISTDATACHANGE:
    case KNN_STOCKNEWSHEADLINE:
    case KNN_STOCKNEWSDETAIL:
    case KNN_SYMBOLFIXPAGECHANGE:
    case KNN_TICKARRAYCHANGE:
    case KNN_HTMLDATACHANGE:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CarriesFields(int nKind)
{
    return nKind == KNN_SYMBOLCHANGE || nKind == KNN_TICKCHANGE || nKind == KNN_TICKARRAYCHANGE;
}

BOOL IsNewsKind(int nKind)
{
    // A range test: it relies on the numeric order of the KNN constants, and a kind placed between
    // the two counts as news.
    return nKind >= KNN_NEWSPROVIDERCHANGE && nKind <= KNN_NEWSDETAIL;
}
}

CQuoteNotice::CQuoteNotice(WPARAM wParam, LPARAM lParam)
    : m_nKind((int)wParam), m_p(reinterpret_cast<const BYTE*>(lParam))
{
    m_szSymbol[0] = '\0';
    if (m_p != NULL && CarriesSymbol(m_nKind)) {
        // Read up to the first zero byte, without the blanks around the key.
        const char* p = reinterpret_cast<const char*>(m_p);
        // The key may fill its field without a zero byte; the whole field then counts. A key
        // stored as "  AB X " becomes "AB X", the inner blank stays.
        const char* pEnd = static_cast<const char*>(memchr(p, '\0', kSymbolSize));
        if (pEnd == NULL)
            pEnd = p + kSymbolSize;
        while (p < pEnd && *p == ' ')
            ++p;
        while (pEnd > p && pEnd[-1] == ' ')
            --pEnd;
        memcpy(m_szSymbol, p, pEnd - p);
        m_szSymbol[pEnd - p] = '\0';
    }
}

INT16 CQuoteNotice::Short(int nOffset) const
{
    INT16 n = 0;
    // memcpy works at an offset of any alignment; the caller makes sure that m_p is not NULL.
    memcpy(&n, m_p + nOffset, sizeof(n));
    return n;
}

INT32 CQuoteNotice::Int(int nOffset) const
{
    INT32 n = 0;
    memcpy(&n, m_p + nOffset, sizeof(n));
    return n;
}

// A text field of nSize bytes, read up to its first zero byte or its end.
CString CQuoteNotice::Text(int nOffset, int nSize) const
{
    const char* p = reinterpret_cast<const char*>(m_p + nOffset);
    const void* pEnd = memchr(p, '\0', nSize);
    return CString(p, pEnd != NULL ? (int)(static_cast<const char*>(pEnd) - p) : nSize);
}

BOOL CQuoteNotice::IsFor(LPCSTR pszID) const
{
    return HasSymbol() && pszID != NULL && strcmp(m_szSymbol, pszID) == 0;
}

int CQuoteNotice::FieldCount() const
{
    if (m_p == NULL || !CarriesFields(m_nKind))
        return 0;
    const INT32 n = Int(kFieldCountAt);
    // The clamp bounds the array reads in FieldId, CurrentIndex and HasField, whatever count the
    // payload states.
    return n < 0 ? 0 : n > kMaxFields ? (int)kMaxFields : (int)n;
}

int CQuoteNotice::FieldId(int i) const
{
    return i >= 0 && i < FieldCount() ? Short(kFieldIdsAt + 2 * i) : 0;
}

int CQuoteNotice::CurrentIndex(int i) const
{
    // Index 3 is read at 52 + 4 * 3 = 64, the matching ID at 20 + 2 * 3 = 26.
    return i >= 0 && i < FieldCount() ? Int(kCurrentIdxAt + 4 * i) : 0;
}

BOOL CQuoteNotice::HasField(int nFieldId) const
{
    const int n = FieldCount();
    for (int i = 0; i < n; ++i)
        if (Short(kFieldIdsAt + 2 * i) == nFieldId)
            return TRUE;
    return FALSE;
}

BOOL CQuoteNotice::IsPull() const
{
    // For KNN_TICKCHANGE the flag lies in the first four bytes of the record that TickRecord
    // returns.
    return m_p != NULL && CarriesFields(m_nKind) && Int(kPullAt) != 0;
}

const BYTE* CQuoteNotice::TickRecord() const
{
    // Points into the payload, so it is valid no longer than the payload.
    return Is(KNN_TICKCHANGE) ? m_p + kTickAt : NULL;
}

int CQuoteNotice::SystemStatus() const
{
    return Is(KNN_SYSTEMSTATUS) ? Int(0) : 0;
}

int CQuoteNotice::ExchangeId() const
{
    if (m_p == NULL)
        return 0;
    // The width differs too: 32 bits at offset 0 for KNN_BACKPROCTADATA, 16 bits for the other
    // kinds.
    switch (m_nKind) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHCHANGESTART:
    case KNN_EXCHCHANGEEND:
    case KNN_TRADELISTCHANGE:
        return Short(0);
    case KNN_EXCHANGESYMBOLCHANGE:
        return Short(kExchIdAt);
    case KNN_BACKPROCTADATA:
        return Int(0);
    default:
        return 0;
    }
}

int CQuoteNotice::DataType() const
{
    if (m_p == NULL)
        return 0;
    switch (m_nKind) {
    case KNN_DBDATACHANGE:
        return Short(16);
    case KNN_INFODATACHANGE:
    case KNN_TRADEINFOCHANGE:
    case KNN_EXTENDDATACHANGE:
        return Short(0);
    default:
        return 0;
    }
}

int CQuoteNotice::GroupType() const
{
    return Is(KNN_GROUPTYPECHANGE) || Is(KNN_GROUPCHANGE) ? Short(0) : 0;
}

CString CQuoteNotice::GroupId() const
{
    return Is(KNN_GROUPCHANGE) ? Text(2, 14) : CString();
}

int CQuoteNotice::TickListId() const
{
    return Is(KNN_SYMBOLTICKLISTCHANGE) ? Short(16) : 0;
}

int CQuoteNotice::TickListStart() const
{
    return Is(KNN_SYMBOLTICKLISTCHANGE) ? Int(20) : 0;
}

int CQuoteNotice::TickListTotal() const
{
    return Is(KNN_SYMBOLTICKLISTCHANGE) ? Int(24) : 0;
}

int CQuoteNotice::TADataId() const
{
    // The two kinds lay out the same values differently: ID, frequency and parameter are at 16, 18
    // and 28 here, at 8, 12 and 16 in KNN_BACKPROCTADATA.
    if (Is(KNN_TADATACHANGE))
        return Short(16);
    return Is(KNN_BACKPROCTADATA) ? Int(8) : 0;
}

int CQuoteNotice::Frequency() const
{
    if (Is(KNN_TADATACHANGE))
        return Short(18);
    if (Is(KNN_HISTDATACHANGE))
        return Short(16);
    return Is(KNN_BACKPROCTADATA) ? Int(12) : 0;
}

CString CQuoteNotice::TAParam() const
{
    if (Is(KNN_TADATACHANGE))
        return Text(28, kTAParamSize);
    return Is(KNN_BACKPROCTADATA) ? Text(16, kTAParamSize) : CString();
}

CString CQuoteNotice::NewsProvider() const
{
    return m_p != NULL && IsNewsKind(m_nKind) ? Text(0, 5) : CString();
}

CString CQuoteNotice::NewsDate() const
{
    if (m_p == NULL || !IsNewsKind(m_nKind) || m_nKind == KNN_NEWSPROVIDERCHANGE)
        return CString();
    // The date follows the five bytes of the provider; with 11 bytes it ends at 16, where the news
    // numbers begin.
    return Text(5, m_nKind == KNN_NEWSSUNRISE ? 9 : 11);
}

int CQuoteNotice::NewsIndex() const
{
    return Is(KNN_NEWSTICK) || Is(KNN_NEWSDETAIL) ? Int(16) : 0;
}

int CQuoteNotice::NewsStart() const
{
    return Is(KNN_NEWSTICKLIST) ? Int(16) : 0;
}

int CQuoteNotice::NewsCount() const
{
    return Is(KNN_NEWSTICKLIST) ? Int(20) : 0;
}

CString CQuoteNotice::StockNewsRequestDate() const
{
    return Is(KNN_STOCKNEWSDETAIL) ? Text(32, 12) : CString();
}

int CQuoteNotice::StockNewsSeqNo() const
{
    return Is(KNN_STOCKNEWSDETAIL) ? Int(44) : 0;
}

CString CQuoteNotice::FixPageOffset() const
{
    return Is(KNN_SYMBOLFIXPAGECHANGE) ? Text(18, 128) : CString();
}

int CQuoteNotice::BackProcTotal() const
{
    return Is(KNN_BACKPROCSTATUS) ? Int(0) : 0;
}

int CQuoteNotice::BackProcCount() const
{
    return Is(KNN_BACKPROCSTATUS) ? Int(4) : 0;
}

DWORD CQuoteNotice::BackProcWorker() const
{
    return Is(KNN_BACKPROCSTATUS) ? (DWORD)Int(8) : 0;
}

BOOL CQuoteNotice::BackProcOver() const
{
    return Is(KNN_BACKPROCSTATUS) && Int(12) != 0;
}

CString CQuoteNotice::ReloginDate() const
{
    return Is(KNN_RELOGIN) ? Text(0, 8) : CString();
}

CString CQuoteNotice::ReloginTime() const
{
    return Is(KNN_RELOGIN) ? Text(9, 6) : CString();
}

CString CQuoteNotice::HtmlID() const
{
    return Is(KNN_HTMLDATACHANGE) ? Text(0, 15) : CString();
}

CString CQuoteNotice::HtmlType() const
{
    return Is(KNN_HTMLDATACHANGE) ? Text(16, 16) : CString();
}

CString CQuoteNotice::HtmlParam() const
{
    return Is(KNN_HTMLDATACHANGE) ? Text(33, 256) : CString();
}

int CQuoteNotice::ExchSymbolCount() const
{
    if (!Is(KNN_EXCHANGESYMBOLCHANGE))
        return 0;
    const INT32 n = Int(0);
    return n < 0 ? 0 : n > kExchCells ? (int)kExchCells : (int)n;
}

int CQuoteNotice::ExchSymbolTotal() const
{
    // Not clamped, unlike ExchSymbolCount, so a caller can tell an event that claims more than ten
    // cells; CStockList ignores such an event.
    return Is(KNN_EXCHANGESYMBOLCHANGE) ? Int(0) : 0;
}

CString CQuoteNotice::ExchSymbolID(int i) const
{
    if (i < 0 || i >= ExchSymbolCount())
        return CString();
    // Cell 2 starts at 4 + 15 * 2 = 34; a full cell has no zero byte and ends by its width.
    CString str = Text(kExchCellsAt + kExchCellSize * i, kExchCellSize);
    str.TrimRight(' ');
    return str;
}

const char* CQuoteNotice::ExchSymbolCells() const
{
    return Is(KNN_EXCHANGESYMBOLCHANGE) ? reinterpret_cast<const char*>(m_p + kExchCellsAt) : NULL;
}

int CQuoteNotice::ExchSymbolUpdateType() const
{
    return Is(KNN_EXCHANGESYMBOLCHANGE) ? Int(kExchTypeAt) : 0;
}
