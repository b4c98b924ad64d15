// The "RIVIR" DDE link server of the add-in server.
#include "RivirDdeServer.h"
#include "ExcelBridgeState.h"

#include "KNProxyApi.h"
#include "ovStock.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const char kService[] = "RIVIR";
const char kAppName[] = "DIRUVO";

// A price of the symbol's unit as text.
CString PriceText(INT32 nValue, int nDecimals)
{
    CString s;
    if (nDecimals <= 0) {
        s.Format("%d", nValue);
        return s;
    }
    double d = nValue;
    // One division by ten per decimal place: 12345 with 2 decimals becomes 123.45, and 12300 keeps
    // its zeros as 123.00.
    for (int i = 0; i < nDecimals; i++) d /= 10.0;
    s.Format("%.*f", nDecimals, d);
    return s;
}
} // namespace

CRivirDdeServer& RivirDdeServer()
{
    // One object for the process. The DDE callback and the timer procedure are static and carry no
    // object pointer, so they reach the server through this function.
    static CRivirDdeServer server;
    return server;
}

CRivirDdeServer::CRivirDdeServer() = default;

CRivirDdeServer::~CRivirDdeServer()
{
    Stop();
}

BOOL CRivirDdeServer::Start()
{
    // A second Start changes nothing while the server runs.
    if (m_inst != 0) return TRUE;
    DWORD inst = 0;
    // The flags keep pokes, executes and registration notices away from the callback. DDEML and
    // the window-less timer below both work through the calling thread's messages, so Start
    // belongs on a thread that pumps them.
    if (DdeInitializeA(&inst, Callback,
                       APPCLASS_STANDARD | CBF_FAIL_POKES | CBF_FAIL_EXECUTES | CBF_SKIP_REGISTRATIONS |
                           CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR)
        return FALSE;
    m_inst = inst;
    m_hszService = DdeCreateStringHandleA(m_inst, kService, CP_WINANSI);
    if (m_hszService == 0 || DdeNameService(m_inst, m_hszService, 0, DNS_REGISTER) == 0) {
        // Stop copes with a half-started server: it tests each handle before releasing it.
        Stop();
        return FALSE;
    }
    m_timer = SetTimer(NULL, 0, m_nPeriod, OnTimer);
    return TRUE;
}

void CRivirDdeServer::Stop()
{
    // The order matters. The timer goes first so that no refresh follows, and the advises are
    // dropped while m_inst is valid, because DropAdvise frees their string handles with it.
    // DdeUninitialize comes after the last use of the instance.
    if (m_timer != 0) {
        KillTimer(NULL, m_timer);
        m_timer = 0;
    }
    while (!m_advises.empty()) DropAdvise(m_advises.size() - 1);
    m_lastItem.clear();
    if (m_inst != 0) {
        if (m_hszService != 0) {
            DdeNameService(m_inst, m_hszService, 0, DNS_UNREGISTER);
            DdeFreeStringHandle(m_inst, m_hszService);
        }
        DdeUninitialize(m_inst);
    }
    m_hszService = 0;
    m_inst = 0;
    // Hands back the quotes that Stock added. The cached stock keys go too, so a later Start sets
    // symbols up anew.
    for (auto& k : m_quoteKeys) KNRemoveQuote(k.second, 0);
    m_quoteKeys.clear();
    m_stocks.clear();
}

void CRivirDdeServer::SetPeriod(UINT nMs)
{
    // Zero is raised to 1. A running timer is replaced, since its period is fixed when it is set;
    // otherwise the new value waits for Start.
    m_nPeriod = nMs > 0 ? nMs : 1;
    if (m_timer != 0) {
        KillTimer(NULL, m_timer);
        m_timer = SetTimer(NULL, 0, m_nPeriod, OnTimer);
    }
}

void CALLBACK CRivirDdeServer::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    RivirDdeServer().Refresh();
}

void CRivirDdeServer::Refresh()
{
    // Notifications may call this when the DDE instance does not exist; there is nothing to post
    // then.
    if (m_inst == 0) return;
    for (auto& a : m_advises) {
        CString text;
        // An item that cannot be read now keeps its last text and posts nothing.
        if (!ReadItem(a->strTopic, a->strItem, text)) continue;
        // Posting on change alone keeps the timer from resending the same text at each tick.
        // DdePostAdvise brings an XTYP_ADVREQ to OnCallback, which reads the item anew.
        if (text != a->strLast) {
            a->strLast = text;
            DdePostAdvise(m_inst, a->hszTopic, a->hszItem); // a null item: every item of the topic
        }
    }
}

HDDEDATA CALLBACK CRivirDdeServer::Callback(UINT uType, UINT uFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA,
                                            ULONG_PTR, ULONG_PTR)
{
    return RivirDdeServer().OnCallback(uType, uFmt, hConv, hsz1, hsz2);
}

CString CRivirDdeServer::HszText(HSZ hsz) const
{
    char buf[1024];
    DWORD n = DdeQueryStringA(m_inst, hsz, buf, sizeof(buf), CP_WINANSI);
    // Keeps the terminator inside the buffer; longer strings are cut to 1023 characters.
    if (n >= sizeof(buf)) n = sizeof(buf) - 1;
    buf[n] = '\0';
    return CString(buf);
}

CRivirDdeServer::Advise* CRivirDdeServer::FindAdvise(const CString& strTopic, const CString& strItem)
{
    // Topics match in any case, items exactly: "quote" finds "Quote", but "abc" does not find
    // "ABC".
    for (auto& a : m_advises)
        if (a->strTopic.CompareNoCase(strTopic) == 0 && a->strItem == strItem) return a.get();
    return nullptr;
}

// Wine's DDE server library hands an advise start of a 64-bit client a null item. Each link of
// the spreadsheet has its own conversation and requests its item first: such a loop is kept by
// its conversation with the item last requested there, and its changes are posted for every item
// of the topic.
CString CRivirDdeServer::ItemOf(HCONV hConv, HSZ hszItem)
{
    if (hszItem != 0) return HszText(hszItem);
    auto it = m_lastItem.find(hConv);
    return it != m_lastItem.end() ? it->second : CString();
}

HDDEDATA CRivirDdeServer::OnCallback(UINT uType, UINT uFmt, HCONV hConv, HSZ hsz1, HSZ hsz2)
{
    switch (uType) {
    case XTYP_CONNECT: {
        CString topic = HszText(hsz1);
        // Nonzero accepts the conversation; the three names are those that ReadItem can serve.
        return (HDDEDATA)(ULONG_PTR)(topic.CompareNoCase("Quote") == 0 || topic.CompareNoCase("Kline") == 0 ||
                                     topic.CompareNoCase("Hist") == 0);
    }
    case XTYP_ADVSTART: {
        if (uFmt != CF_TEXT) return (HDDEDATA)FALSE;
        CString topic = HszText(hsz1), item = ItemOf(hConv, hsz2), text;
        // A link is refused when its item cannot be read. The text read here becomes strLast, so
        // the first refresh posts only if the value has changed since.
        if (!ReadItem(topic, item, text)) return (HDDEDATA)FALSE;
        // With an item, links to the same topic and item share one entry. Without one, a new entry
        // is made and tied to the conversation, because the stop will not name the item either.
        const HCONV byConv = hsz2 == 0 ? hConv : nullptr;
        Advise* a = byConv == nullptr ? FindAdvise(topic, item) : nullptr;
        if (a == nullptr) {
            m_advises.push_back(std::make_unique<Advise>());
            a = m_advises.back().get();
            a->strTopic = topic;
            a->strItem = item;
            a->conv = byConv;
            a->hszTopic = DdeCreateStringHandleA(m_inst, topic, CP_WINANSI);
            a->hszItem = byConv == nullptr ? DdeCreateStringHandleA(m_inst, item, CP_WINANSI) : 0;
            a->strLast = text;
        }
        // Two links to a shared item give 2; the first stop leaves 1 and the second drops the
        // entry.
        a->nLinks++;
        return (HDDEDATA)TRUE;
    }
    case XTYP_ADVSTOP: {
        CString topic = HszText(hsz1), item = ItemOf(hConv, hsz2);
        for (size_t i = 0; i < m_advises.size(); i++) {
            Advise* a = m_advises[i].get();
            const bool match = a->conv != nullptr ? a->conv == hConv
                                                  : (hsz2 != 0 && a->strTopic.CompareNoCase(topic) == 0 &&
                                                     a->strItem == item);
            // The count falls only for a match, since && skips the decrement otherwise.
            if (match && --a->nLinks <= 0) {
                DropAdvise(i);
                break;
            }
        }
        return 0;
    }
    case XTYP_DISCONNECT: {
        // The remembered item goes with its conversation, so a later one with the same handle does
        // not inherit it.
        m_lastItem.erase(hConv);
        for (size_t i = 0; i < m_advises.size();)
            if (m_advises[i]->conv == hConv)
                DropAdvise(i);
            else
                i++;
        return 0;
    }
    case XTYP_ADVREQ:
    case XTYP_REQUEST: {
        if (uFmt != CF_TEXT) return 0;
        CString topic = HszText(hsz1), item = ItemOf(hConv, hsz2), text;
        // Remembered before the read, for a later advise start without an item. An XTYP_ADVREQ
        // must not change it, nor a request whose own item was filled in from it.
        if (uType == XTYP_REQUEST && hsz2 != 0) m_lastItem[hConv] = item;
        if (!ReadItem(topic, item, text)) return 0;
        // The extra byte sends the terminating null that CF_TEXT requires.
        return DdeCreateDataHandle(m_inst, (LPBYTE)(LPCSTR)text, (DWORD)text.GetLength() + 1, 0, hsz2, CF_TEXT, 0);
    }
    default:
        return 0;
    }
}

void CRivirDdeServer::DropAdvise(size_t i)
{
    // Needs a live m_inst to free the handles. Later entries move down by one, and pointers to the
    // dropped one become invalid.
    Advise* a = m_advises[i].get();
    if (a->hszTopic) DdeFreeStringHandle(m_inst, a->hszTopic);
    if (a->hszItem) DdeFreeStringHandle(m_inst, a->hszItem);
    m_advises.erase(m_advises.begin() + (long)i);
}

CStockKey* CRivirDdeServer::Stock(const CString& strSymbol)
{
    // The map owns the key, so the returned pointer is good until Stop clears it. A failed Setup
    // is not cached, and the next read tries again.
    auto it = m_stocks.find(strSymbol);
    if (it != m_stocks.end()) return it->second.get();
    std::unique_ptr<CStockKey> key(new CStockKey());
    if (!key->Setup(strSymbol, 1, nullptr, kAppName)) return nullptr;
    // Added once per symbol; the key is kept for KNRemoveQuote in Stop.
    if (m_quoteKeys.find(strSymbol) == m_quoteKeys.end()) {
        unsigned long k = KNAddQuote(strSymbol, 0);
        if (k != 0) m_quoteKeys[strSymbol] = k;
    }
    CStockKey* p = key.get();
    m_stocks[strSymbol] = std::move(key);
    return p;
}

CString CRivirDdeServer::QuoteValue(CStockKey* pKey, const CString& strSymbol, const CString& strField)
{
    // Answered without the stock key, so the symbol shows even when Stock returned null.
    if (strField == "ID") return strSymbol;
    int nField = 0;
    // An unknown field gives an empty text, and the row keeps its number of columns.
    if (!BridgeFieldNumber(strField, nField)) return CString();
    CString text;
    if (pKey == nullptr || pKey->GetFieldString(nField, text, 0) <= 0) return CString();
    return text;
}

CString CRivirDdeServer::BarRows(const CString& strSymbol, int nFreq, int nCount, const CStringArray* pFields)
{
    static const char* const kKlineFields[] = {"DATE", "Open", "High", "Low", "Price", "Volume"};
    CStringArray kline;
    if (pFields == nullptr) {
        for (const char* f : kKlineFields) kline.Add(f);
        pFields = &kline;
    }
    CStockKey* pKey = Stock(strSymbol);
    OVHistData* pBars = nullptr;
    int nBars = 0;
    // The stock library serves the frequencies 1 to 13.
    if (pKey != nullptr && nCount > 0 && nFreq <= 13)
        nBars = pKey->GetNewHistData(nFreq, -1, 0, nCount, 0, &pBars, 1, 1);
    // A count without an array must not lead to a read below; the rows then all stay blank.
    if (pBars == nullptr) nBars = 0;
    const int nDec = pKey != nullptr ? pKey->GetDecimalPt() : 0;
    CString rows;
    for (int r = 0; r < nCount; r++) {
        if (r > 0) rows += "\r\n";
        // Newest bar last, the rows without a bar first.
        const int b = r - (nCount - nBars);
        for (int c = 0; c < pFields->GetSize(); c++) {
            if (c > 0) rows += "\t";
            // The tab is already written, so a blank row has as many columns as a full one and the
            // block keeps its shape.
            if (b < 0) continue;
            const OVHistData& bar = pBars[b];
            const CString& f = pFields->GetAt(c);
            CString v;
            if (f == "DATE")
                v.Format("%04d/%02d/%02d", bar.nDate / 10000, bar.nDate / 100 % 100, bar.nDate % 100);
            else if (f == "Open")
                v = PriceText(bar.nOpen, nDec);
            else if (f == "High")
                v = PriceText(bar.nHigh, nDec);
            else if (f == "Low")
                v = PriceText(bar.nLow, nDec);
            else if (f == "Price" || f == "Close")
                v = PriceText(bar.nClose, nDec);
            else if (f == "Volume" || f == "TotalVolume")
                v.Format("%.0f", bar.dVolume);
            else if (f == "Time")
                v.Format("%02d:%02d:%02d", bar.nTime / 10000, bar.nTime / 100 % 100, bar.nTime % 100);
            // A field name matched by no branch adds an empty text, which keeps the columns after
            // it in place.
            rows += v;
        }
    }
    // The bars are released here, after the last row has been formatted from them.
    if (pBars != nullptr) CoTaskMemFree(pBars);
    return rows;
}

BOOL CRivirDdeServer::ReadItem(LPCSTR pszTopic, LPCSTR pszItem, CString& strText)
{
    CString topic = pszTopic != nullptr ? pszTopic : "";
    CString symbol;
    if (topic.CompareNoCase("Quote") == 0) {
        CStringArray fields;
        if (!ParseQuoteItem(pszItem, symbol, fields)) return FALSE;
        CStockKey* pKey = Stock(symbol);
        if (pKey != nullptr && (!pKey->UpdateQuote() || !pKey->IsQuoteValid())) {
            // Set up before the symbol's data came: its layout is read again.
            pKey->Setup(symbol, 1, nullptr, kAppName);
            pKey->UpdateQuote();
        }
        // From here the read succeeds even without a stock key: the fields are blank except "ID".
        // A link to a symbol that is not ready can thus start and fill in at a later refresh.
        strText.Empty();
        for (int i = 0; i < fields.GetSize(); i++) {
            if (i > 0) strText += "\t";
            strText += QuoteValue(pKey, symbol, fields[i]);
        }
        return TRUE;
    }
    int nFreq = 0, nCount = 0;
    if (topic.CompareNoCase("Kline") == 0) {
        if (!ParseKlineItem(pszItem, symbol, nFreq, nCount)) return FALSE;
        // The null field list selects the fixed K-line columns in BarRows.
        strText = BarRows(symbol, nFreq, nCount, nullptr);
        return TRUE;
    }
    if (topic.CompareNoCase("Hist") == 0) {
        CStringArray fields;
        if (!ParseHistItem(pszItem, symbol, nFreq, nCount, fields)) return FALSE;
        strText = BarRows(symbol, nFreq, nCount, &fields);
        return TRUE;
    }
    // A topic outside the three is unreadable, and the callers then refuse the link or send no
    // data.
    return FALSE;
}
