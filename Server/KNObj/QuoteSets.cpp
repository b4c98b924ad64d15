// Quote sets and the subscribing methods of IApplication: each asks the provider that owns
// the data and changes the client's interest counts in its hub.
#include "QuoteSets.h"

#include "Application.h"
#include "KNDBSP.h"
#include "ListSplitter.h"
#include "NotifyHub.h"
#include "RTProxy.h"

#include <string.h>

namespace
{
// Turns a client's ID lists into batched provider requests and keeps each list under a 16-bit key,
// so that later calls can change or end it. AddQuote parses the list into a CQuoteSet, subscribes
// its entries and then stores the set in m_quoteSets. UpdateQuote sends just the difference
// between the old and the new set, and RemoveQuote takes the set out and unsubscribes it.
// m_subLock guards that map and is released before providers are called. The pull list that a
// quote batch fills in goes on to HandPullList.
const int kRealTime = 1;

// Copies by length, so the map key holds the whole CString even if it contains a zero character.
std::string KeyOf(const CString& text)
{
    return std::string((LPCTSTR)text, (size_t)text.GetLength());
}

// Text of a fixed-width field that may lack its terminating zero.
CString FixedText(const char* field, size_t width)
{
    // The scan stops at the width: a 4-byte field holding ABCD without a zero gives 4 characters,
    // one holding AB and a zero gives 2.
    size_t n = strnlen(field, width);
    return CString(field, (int)n);
}

// Subscribes the entries of set that skip does not hold, counting the client's interest.
void SubscribeEntries(IRTProxy* rt, CNotifyHub* hub, const CQuoteSet& set, const CQuoteSet* skip, long bPull)
{
    INT16 request = rt->NewQuoteBatch();
    for (const auto& kv : set.Entries()) {
        if (skip && skip->Contains(CString(kv.first.c_str(), (int)kv.first.size())))
            continue;
        const QuoteSetEntry* e = kv.second;
        // Interest is counted only for items the batch accepted, under the same key and exchange
        // that UnsubscribeEntries uses to lower it.
        if (rt->AddQuoteBatchItem(request, e->nExchID, e->nSymbolType, e->strRTKey))
            hub->AddInterest(e->strRTKey, e->nExchID, kRealTime);
    }
    CStringArray pullList;
    rt->SubscribeQuoteBatch(request, 1, bPull ? 1 : 0, pullList);
    CApplication::HandPullList(pullList);
}

// Unsubscribes the entries of set that skip does not hold, lowering the client's interest.
void UnsubscribeEntries(IRTProxy* rt, CNotifyHub* hub, const CQuoteSet& set, const CQuoteSet* skip, long bPull)
{
    INT16 request = rt->NewUnquoteBatch();
    for (const auto& kv : set.Entries()) {
        // An entry also present in skip stays subscribed and keeps its interest count; UpdateQuote
        // relies on this for symbols found in both lists.
        if (skip && skip->Contains(CString(kv.first.c_str(), (int)kv.first.size())))
            continue;
        const QuoteSetEntry* e = kv.second;
        if (rt->AddUnquoteBatchItem(request, e->nExchID, e->nSymbolType, e->strRTKey))
            hub->RemoveInterest(e->strRTKey, e->nExchID, kRealTime);
    }
    CStringArray pullList;
    rt->UnsubscribeQuoteBatch(request, bPull ? 1 : 0, pullList);
    CApplication::HandPullList(pullList);
}
} // namespace

// ---------------------------------------------------------------------------------------
// CQuoteSet

CQuoteSet::CQuoteSet(WORD key) : m_nKey(key)
{
}

CQuoteSet::~CQuoteSet()
{
}

CString CQuoteSet::SetKeyOf(IDBSymbol* symbol)
{
    CString first = symbol->GetKeyText();
    // With key text A the result is "A,A" without a real-time ID, or "A,B" when there is one and
    // the alternative text is B. A symbol that gains a real-time ID therefore no longer equals its
    // earlier entry.
    CString second = symbol->HasRTID() ? symbol->GetAltKeyText() : symbol->GetKeyText();
    CString key;
    key.Format("%s,%s", (LPCTSTR)first, (LPCTSTR)second);
    return key;
}

void CQuoteSet::Parse(IDBProxy* db, const CString& ids)
{
    if (!db)
        return;
    // The map points into m_entries, so both are emptied together.
    m_map.clear();
    m_entries.clear();

    CStringArray pieces;
    SplitList(ids, ',', pieces);
    // Sized once, before any address is taken: growing the vector inside the loop would move the
    // entries and leave the map with dangling pointers.
    m_entries.resize((size_t)pieces.GetSize());
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        IDBSymbol* symbol = db->FindSymbol(pieces[i]);
        if (!symbol)
            continue;
        QuoteSetEntry& entry = m_entries[(size_t)i];
        entry.strRTKey = CApplication::SymbolRTKey(symbol);
        entry.nExchID = symbol->GetExchID();
        entry.nSymbolType = symbol->GetSymbolType();
        // IDs of the same symbol share a set key and the last one wins: a list naming one symbol
        // twice gives two entries but one mapping, so it is subscribed once.
        m_map[KeyOf(SetKeyOf(symbol))] = &entry;
    }
}

BOOL CQuoteSet::Contains(const CString& setKey) const
{
    return m_map.find(KeyOf(setKey)) != m_map.end();
}

// ---------------------------------------------------------------------------------------
// IApplication subscriptions

WORD CApplication::NextQuoteKey()
{
    EnterCriticalSection(&m_keyLock);
    // The WORD wraps, so 65535 is followed by 0 and keys come round again.
    WORD key = ++m_nQuoteKey;
    LeaveCriticalSection(&m_keyLock);
    return key;
}

int CApplication::GetQuoteSetCount()
{
    EnterCriticalSection(&m_subLock);
    int n = (int)m_quoteSets.size();
    LeaveCriticalSection(&m_subLock);
    return n;
}

// Frees the sets only; no provider is called and no interest count changes here.
void CApplication::FreeQuoteSets()
{
    EnterCriticalSection(&m_subLock);
    for (auto& kv : m_quoteSets)
        delete kv.second;
    m_quoteSets.clear();
    LeaveCriticalSection(&m_subLock);
}

STDMETHODIMP CApplication::AddQuote(BSTR sIDs, long bPull, long* pKey)
{
    IRTProxy* rt = RT();
    IDBProxy* db = DB();
    if (!pKey)
        return E_POINTER;
    if (!rt || !db || !m_pHub)
        return E_FAIL;

    WORD key = NextQuoteKey();
    CQuoteSet* set = new CQuoteSet(key);
    try {
        set->Parse(db, KNApp::FromBstr(sIDs));
        // Runs before the set enters the map, so UpdateQuote and RemoveQuote cannot find the key
        // until its entries have been subscribed.
        SubscribeEntries(rt, m_pHub, *set, NULL, bPull);

        CQuoteSet* old = NULL;
        EnterCriticalSection(&m_subLock);
        // A set can already sit under this key once the counter has wrapped; the new one takes its
        // place.
        auto it = m_quoteSets.find(key);
        if (it != m_quoteSets.end())
            old = it->second;
        m_quoteSets[key] = set;
        // The map owns the set from here on, which turns the final delete into a no-op.
        set = NULL;
        LeaveCriticalSection(&m_subLock);
        delete old;
        *pKey = (long)key;
    } catch (CException* e) {
        KNApp::LogException("App Add Quote", e);
    }
    delete set;
    return S_OK;
}

STDMETHODIMP CApplication::UpdateQuote(long lKey, BSTR sIDs, long bPull)
{
    IRTProxy* rt = RT();
    IDBProxy* db = DB();
    // Checked before the cast to WORD, which would otherwise turn 65537 into key 1 and change
    // another subscription.
    if (lKey < 0 || lKey > 0xFFFF)
        return E_FAIL;
    CQuoteSet* set = NULL;
    EnterCriticalSection(&m_subLock);
    auto it = m_quoteSets.find((WORD)lKey);
    if (it != m_quoteSets.end())
        set = it->second;
    LeaveCriticalSection(&m_subLock);
    if (!set)
        return E_FAIL;
    if (!rt || !db || !m_pHub)
        return E_FAIL;

    try {
        CString ids = KNApp::FromBstr(sIDs);
        // A temporary set, never stored, that serves for comparison. Going from A,B to B,C
        // unsubscribes A, subscribes C and leaves B alone.
        CQuoteSet next(0);
        next.Parse(db, ids);

        // Symbols that left the list, then those that joined it.
        UnsubscribeEntries(rt, m_pHub, *set, &next, bPull);
        SubscribeEntries(rt, m_pHub, next, set, bPull);

        // Comes last because Parse empties the set, and both steps above still need its old
        // contents.
        set->Parse(db, ids);
    } catch (CException* e) {
        KNApp::LogException("App Update Quote", e);
    }
    return S_OK;
}

STDMETHODIMP CApplication::RemoveQuote(long lKey, long bPull)
{
    if (lKey < 0 || lKey > 0xFFFF)
        return S_OK;
    CQuoteSet* set = NULL;
    // Found and erased under one lock, so a second RemoveQuote with the same key finds nothing and
    // returns S_OK.
    EnterCriticalSection(&m_subLock);
    auto it = m_quoteSets.find((WORD)lKey);
    if (it != m_quoteSets.end()) {
        set = it->second;
        m_quoteSets.erase(it);
    }
    LeaveCriticalSection(&m_subLock);
    if (!set)
        return S_OK;

    // The set has already left the map, so it is freed below even when there is no provider or hub
    // to unsubscribe from.
    IRTProxy* rt = RT();
    try {
        if (rt && m_pHub)
            UnsubscribeEntries(rt, m_pHub, *set, NULL, bPull);
    } catch (CException* e) {
        KNApp::LogException("App Remove Quote", e);
    }
    delete set;
    return S_OK;
}

STDMETHODIMP CApplication::AddInfoData(short nType)
{
    IDBProxy* db = DB();
    if (!db || !db->AddInfoData(nType))
        return E_FAIL;
    return S_OK;
}

STDMETHODIMP CApplication::RemoveInfoData(short nType)
{
    if (IDBProxy* db = DB())
        db->RemoveInfoData(nType);
    return S_OK;
}

STDMETHODIMP CApplication::AddNews(BSTR sNewsIDs)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db || !rt || !m_pHub)
        return S_OK;
    CStringArray ids;
    SplitList(KNApp::FromBstr(sNewsIDs), ',', ids);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        if (!db->AddNews(ids[i]))
            continue;
        // News interest is counted only after both providers have accepted the ID.
        if (rt->AddNews(ids[i]))
            m_pHub->AddNewsInterest(ids[i]);
    }
    return S_OK;
}

STDMETHODIMP CApplication::RemoveNews(BSTR sNewsIDs)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db || !rt || !m_pHub)
        return S_OK;
    CStringArray ids;
    SplitList(KNApp::FromBstr(sNewsIDs), ',', ids);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        db->RemoveNews(ids[i]);
        rt->RemoveNews(ids[i]);
        m_pHub->RemoveNewsInterest(ids[i]);
    }
    return S_OK;
}

STDMETHODIMP CApplication::AddExchange(short nExchID)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db || !rt)
        return E_FAIL;
    BYTE* records = NULL;
    int count = 0;
    // The exchange's records arrive in a block that this method must release with CoTaskMemFree.
    if (!db->GetSymbolInfos2(nExchID, -1, &records, &count, 1))
        return E_FAIL;

    rt->ResetExchangeSnapshots(nExchID);
    INT16 request = rt->NewQuoteBatch();
    // The call can succeed with no block; the null test then leaves the batch empty.
    for (int i = 0; records && i < count; ++i) {
        const SymbolInfo* info = reinterpret_cast<const SymbolInfo*>(records + (size_t)i * sizeof(SymbolInfo));
        // The second code is preferred as the key; the ID stands in when that code is empty.
        CString key = FixedText(info->szCode2, sizeof(info->szCode2));
        if (key.IsEmpty())
            key = FixedText(info->szID, sizeof(info->szID));
        key = KNApp::CutAtDot(key);
        // Unlike AddQuote, no interest is counted in the hub for these items.
        rt->AddQuoteBatchItem(request, info->nExchID, info->nSymbolType, key);
    }
    CStringArray pullList;
    rt->SubscribeQuoteBatch(request, 0, 1, pullList);
    rt->AddExchange(nExchID, pullList);
    HandPullList(pullList);
    if (records)
        CoTaskMemFree(records);
    return S_OK;
}

STDMETHODIMP CApplication::RemoveExchange(short nExchID)
{
    if (IRTProxy* rt = RT())
        rt->RemoveExchange(nExchID);
    return S_OK;
}

STDMETHODIMP CApplication::AddHtmlData(BSTR bsID, BSTR bsType, BSTR bsParam)
{
    IDBProxy* db = DB();
    if (!db)
        return S_FALSE;
    // S_FALSE passes the SUCCEEDED test, so a caller must compare with S_OK to notice a refusal.
    return db->AddHtmlData(KNApp::FromBstr(bsID), KNApp::FromBstr(bsType), KNApp::FromBstr(bsParam))
               ? S_OK
               : S_FALSE;
}

STDMETHODIMP CApplication::RemoveHtmlData(BSTR bsID, BSTR bsType, BSTR bsParam)
{
    if (IDBProxy* db = DB())
        db->RemoveHtmlData(KNApp::FromBstr(bsID), KNApp::FromBstr(bsType), KNApp::FromBstr(bsParam));
    return S_OK;
}
