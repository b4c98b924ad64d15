// CStockMgr2: the quote pool of the trading windows.
#include "StockMgr2.h"

#include "ovTrade.h"

#include <ovStock.h>

#include <cstring>
#include <cstdlib>
#include <ctime>

CStockMgr2::CStockMgr2() : m_pSymbolTableMgr(NULL), m_strApp("ovkTALOR") {}

CStockMgr2::~CStockMgr2()
{
    // At the process's end the service may be gone: the subscription ends with the stock
    // manager (StopQuotes), not here.
    m_nQuoteKey = 0;
    // With the key already 0, the StopQuotes call inside RemoveAll returns before it reaches the
    // feed.
    RemoveAll();
}

// One pool serves every CStockMgr. It is built at the first call and lives until the process ends,
// and even a const manager hands it out for changes.
CStockMgr2& CStockMgr::operator()() const
{
    static CStockMgr2 pool;
    return pool;
}

// Pooled symbols are counted: each successful call needs one DelPoolStockKey. Only the first call
// for a symbol creates its key, takes a snapshot and renews the subscription; later ones just
// raise the count.
BOOL CStockMgr2::AddPoolStockKey(LPCSTR pszSymbol)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    auto it = m_pool.find(pszSymbol);
    if (it != m_pool.end())
    {
        ++it->second.nRefs;
        return TRUE;
    }
    // the symbol's base attributes give its decimals and quote layout
    BaseAttr attr;
    memset(&attr, 0, sizeof(attr));
    BOOL bAttr = FALSE;
    CStockFeed* pFeed = ovStockGetFeed();
    void* hSymbol = pFeed != NULL ? pFeed->OpenSymbol(pszSymbol) : NULL;
    if (hSymbol != NULL)
    {
        bAttr = pFeed->GetBaseAttr(hSymbol, &attr);
        pFeed->CloseSymbol(hSymbol);
    }
    CStockKey* pKey = new CStockKey;
    // Missing attributes do not stop the symbol: Setup gets NULL and decides. If it refuses,
    // nothing has entered the pool yet, so deleting the key is enough.
    if (!pKey->Setup(pszSymbol, 1, bAttr ? &attr : NULL, m_strApp))
    {
        delete pKey;
        return FALSE;
    }
    // the first snapshot; events refresh it later
    pKey->UpdateQuote();
    m_pool[pszSymbol] = Entry{pKey, 1};
    Subscribe();
    return TRUE;
}

// The pool keeps ownership and the count is not raised. The pointer dies with the symbol's last
// DelPoolStockKey or with RemoveAll.
CStockKey* CStockMgr2::GetPoolStockKey(LPCSTR pszSymbol) const
{
    if (pszSymbol == NULL)
        return NULL;
    auto it = m_pool.find(pszSymbol);
    return it != m_pool.end() ? it->second.pKey : NULL;
}

BOOL CStockMgr2::DelPoolStockKey(LPCSTR pszSymbol)
{
    if (pszSymbol == NULL)
        return FALSE;
    auto it = m_pool.find(pszSymbol);
    if (it == m_pool.end())
        return FALSE;
    if (--it->second.nRefs <= 0)
    {
        delete it->second.pKey;
        m_pool.erase(it);
        // The feed is told again without this symbol; if it was the last one, Subscribe ends the
        // subscription.
        Subscribe();
    }
    return TRUE;
}

// Drops every symbol whatever its count, so key pointers handed out earlier are dead afterwards.
// The lot sizes from SetProdLotSize go too.
void CStockMgr2::RemoveAll()
{
    for (auto& e : m_pool)
        delete e.second.pKey;
    m_pool.clear();
    m_products.clear();
    StopQuotes();
}

// The feed gets the whole pool as one comma-separated list under a single key, so this must run
// after each symbol added or removed. If the feed refuses to update the key, a new one is
// requested.
void CStockMgr2::Subscribe()
{
    CStockFeed* pFeed = ovStockGetFeed();
    if (pFeed == NULL)
        return;
    if (m_pool.empty())
    {
        StopQuotes();
        return;
    }
    std::string ids;
    for (const auto& e : m_pool)
    {
        if (!ids.empty())
            ids += ',';
        ids += e.first;
    }
    // A key of 0 is no subscription: the next change tries again.
    if (m_nQuoteKey == 0)
        m_nQuoteKey = pFeed->AddQuote(ids.c_str(), 0);
    else if (!pFeed->UpdateQuote(m_nQuoteKey, ids.c_str(), 0))
        m_nQuoteKey = pFeed->AddQuote(ids.c_str(), 0);
}

void CStockMgr2::StopQuotes()
{
    if (m_nQuoteKey == 0)
        return;
    if (CStockFeed* pFeed = ovStockGetFeed())
        pFeed->RemoveQuote(m_nQuoteKey, 0);
    // The key is cleared even when there is no feed, so a second call does nothing and the next
    // Subscribe starts afresh.
    m_nQuoteKey = 0;
}

// Passes the record to every pooled key and returns how many symbols changed. Only events 3 to 6
// and 25 refresh quotes and reach the windows.
int CStockMgr2::OnDataNotify(int nEvent, LPARAM lPayload)
{
    if (lPayload == 0)
        return 0;
    const bool bQuote = (nEvent >= 3 && nEvent <= 6) || nEvent == 25;
    // The symbols first: a window told may release pooled symbols.
    std::vector<std::string> changed;
    for (auto& e : m_pool)
    {
        CStockKey* pKey = e.second.pKey;
        // The order of the tests matters: the key sees each event, also those that are no quotes,
        // before bQuote ends the turn.
        if (pKey == NULL || !pKey->OnKNSDataNotify((WPARAM)nEvent, lPayload) || !bQuote)
            continue;
        pKey->UpdateQuote();
        changed.push_back(e.first);
    }
    // The names are copies, so a window may remove symbols from the pool while this loop runs.
    for (const std::string& symbol : changed)
        NotifyWnds(nEvent, symbol.c_str());
    return (int)changed.size();
}

// Takes field 48, or field 6 when that has no positive value; with neither the result is 0.0 and
// the text is empty. The raw integer is scaled by the decimals: 12345 with 2 decimals gives
// 123.45. pszSymbol counts only when pKey is NULL.
double CStockMgr2::GetPriceNow(CStockKey* pKey, CString* pstrPrice, LPCSTR pszSymbol) const
{
    if (pKey == NULL)
        pKey = GetPoolStockKey(pszSymbol);
    if (pstrPrice != NULL)
        pstrPrice->Empty();
    if (pKey == NULL)
        return 0.0;
    INT32 nPrice = pKey->GetField(48);
    if (nPrice == OVSTOCK_NOVALUE || nPrice <= 0)
        nPrice = pKey->GetField(6);
    if (nPrice == OVSTOCK_NOVALUE || nPrice <= 0)
        return 0.0;
    if (pstrPrice != NULL)
        pKey->GetPriceString(nPrice, *pstrPrice, 2);
    return (double)nPrice / GetDecimalBase(pKey, 0);
}

// Ten to the power of the decimals, so 3 gives 1000. The decimals are held between 0 and 8 to keep
// the result within INT32, and the result is at least 1, so callers can divide by it.
INT32 CStockMgr2::GetDecimalBase(CStockKey* pKey, int /*nOption*/) const
{
    if (pKey == NULL)
        return 1;
    int nDecimals = pKey->GetDecimalPt();
    if (nDecimals < 0)
        nDecimals = 0;
    if (nDecimals > 8)
        nDecimals = 8;
    INT32 nBase = 1;
    for (int i = 0; i < nDecimals; ++i)
        nBase *= 10;
    return nBase;
}

INT32 CStockMgr2::FindNearestPrice(CStockKey* pKey, INT32 nPrice) const
{
    if (pKey == NULL || nPrice <= 0)
        return nPrice;
    const INT32 nUp = pKey->CheckUpperPrice(nPrice);
    // For 103 between 100 and 105 the gaps are 2 up and 3 down, so 105 is taken.
    const INT32 nDown = pKey->CheckLowerPrice(nPrice);
    // half way goes up
    return (nUp - nPrice) <= (nPrice - nDown) ? nUp : nDown;
}

// Both limits must be present and positive; otherwise the result is FALSE and nUp and nDown keep
// their old values.
BOOL CStockMgr2::GetProdUpDowmLimit(CStockKey* pKey, INT32& nUp, INT32& nDown) const
{
    if (pKey == NULL)
        return FALSE;
    const INT32 u = pKey->GetField(10);
    const INT32 d = pKey->GetField(11);
    if (u == OVSTOCK_NOVALUE || d == OVSTOCK_NOVALUE || u <= 0 || d <= 0)
        return FALSE;
    nUp = u;
    nDown = d;
    return TRUE;
}

BOOL CStockMgr2::GetProdLotSize(CStockKey* pKey, int& nLotSize, int& nFreeVol) const
{
    if (pKey == NULL)
        return FALSE;
    char szID[64] = {0};
    pKey->GetID(szID);
    // A size set by SetProdLotSize wins over the key's own lot size. It is found only if that call
    // used the same text as GetID returns here.
    auto it = m_products.find(szID);
    if (it != m_products.end())
    {
        nLotSize = it->second.nLotSize;
        nFreeVol = it->second.bFreeVol ? 1 : 0;
        return TRUE;
    }
    const INT32 nLot = pKey->GetDBLotSize(8);
    nLotSize = nLot > 0 ? (int)nLot : 1;
    nFreeVol = 0;
    return TRUE;
}

void CStockMgr2::SetProdLotSize(LPCSTR pszSymbol, int nLotSize, BOOL bFreeVol)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return;
    m_products[pszSymbol] = Product{nLotSize > 0 ? nLotSize : 1, bFreeVol};
}

void CStockMgr2::AddNotifyWnd(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || IsNotifyWnd(pWnd))
        return;
    // The handle is kept rather than the CWnd pointer, so NotifyWnds can test whether the window
    // still exists.
    m_notify.push_back(pWnd->GetSafeHwnd());
}

// Call this while the window still exists: once its handle is gone there is nothing to match and
// the entry stays.
void CStockMgr2::RemoveNotifyWnd(CWnd* pWnd)
{
    const HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    for (size_t i = 0; i < m_notify.size(); ++i)
        if (m_notify[i] == hWnd)
        {
            m_notify.erase(m_notify.begin() + (std::ptrdiff_t)i);
            return;
        }
}

BOOL CStockMgr2::IsNotifyWnd(CWnd* pWnd) const
{
    const HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    for (HWND h : m_notify)
        if (h == hWnd && hWnd != NULL)
            return TRUE;
    return FALSE;
}

void CStockMgr2::NotifyWnds(int nEvent, LPCSTR pszSymbol)
{
    // A window may unregister while it is told.
    const std::vector<HWND> windows = m_notify;
    // pszSymbol is valid only during the call, so a window that needs it later must copy it. A
    // window removed during the round is still told if it exists.
    for (HWND hWnd : windows)
        if (::IsWindow(hWnd))
            ::SendMessage(hWnd, 0x464, (WPARAM)nEvent, (LPARAM)pszSymbol);
}

// Reads a displayed number: "1,234.5" gives 1234.5, while NULL or a text such as "--" gives 0.
double CStockMgr2::Str2Dbl(LPCSTR pszText)
{
    if (pszText == NULL)
        return 0;
    CString str = pszText;
    str.Remove(',');
    str.Trim();
    return atof(str);
}

// A date set in m_nToday overrides the computer's clock. Dates are integers in the form yyyymmdd,
// so 5 March 2024 is 20240305.
int CStockMgr2::GetToday() const
{
    if (m_nToday > 0)
        return m_nToday;
    const CTime t = CTime::GetCurrentTime();
    return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay();
}

// Counts calendar days from today to nDate, both yyyymmdd: from 20240305 to 20240308 is 3. Today,
// a past date or an unusable one gives 0.
int CStockMgr2::RemainDay(int nDate) const
{
    const int nToday = GetToday();
    struct tm a = {}, b = {};
    a.tm_year = nToday / 10000 - 1900;
    a.tm_mon = nToday / 100 % 100 - 1;
    a.tm_mday = nToday % 100;
    a.tm_hour = 12;
    b.tm_year = nDate / 10000 - 1900;
    b.tm_mon = nDate / 100 % 100 - 1;
    b.tm_mday = nDate % 100;
    b.tm_hour = 12;
    // Tested before mktime, which would carry a month 13 into the next year instead of failing.
    if (nDate <= 0 || b.tm_mon < 0 || b.tm_mon > 11 || b.tm_mday < 1)
        return 0;
    const time_t ta = mktime(&a), tb = mktime(&b);
    if (ta == (time_t)-1 || tb == (time_t)-1 || tb <= ta)
        return 0;
    // Half a day is added so that the division rounds to the nearest whole day.
    return (int)((tb - ta + 43200) / 86400);
}

double CStockMgr2::StkFieldDouble(CStockKey* pKey, int nField)
{
    if (pKey == NULL)
        return 0;
    CString str;
    if (pKey->GetFieldString(nField, str, 0) <= 0)
        return 0;
    return Str2Dbl(str);
}
