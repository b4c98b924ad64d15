/*
 * Finds symbol objects by exchange, type and id, and keeps them in order of use. A hash table
 * leads from the key to an Entry, and the Entry remembers its node in the order list, so Get can
 * move it to the front without a search. Table, list and m_nCount have to change together. The
 * class takes no lock, so callers must serialize their calls.
 */
#include "objects/SymbolCache.h"

#include "objects/SymbolObject.h"

CSymbolCache::CSymbolCache(int capacity) : m_nCapacity(capacity), m_nCount(0)
{
    m_table.InitHashTable(1001);
}

CSymbolCache::~CSymbolCache()
{
    POSITION pos = m_order.GetHeadPosition();
    while (pos)
        delete (Entry*)m_order.GetNext(pos);
    m_order.RemoveAll();
    m_table.RemoveAll();
}

CString CSymbolCache::MakeKey(int exchange, int symbolType, LPCTSTR id)
{
    CString key;
    key.Format("%d-%d-%s", exchange, symbolType, id ? id : "");
    return key;
}

BOOL CSymbolCache::IsIdle(CSymbolObject* symbol)
{
    for (int i = 1; i <= 16; ++i) {
        if (symbol->GetCount(i) > 0)
            return FALSE;
    }
    return !symbol->HasSubscription(-1);
}

CSymbolObject* CSymbolCache::Get(int exchange, int symbolType, LPCTSTR id)
{
    void* found = nullptr;
    if (!m_table.Lookup(MakeKey(exchange, symbolType, id), found))
        return nullptr;
    Entry* entry = (Entry*)found;
    // RemoveAt frees the list node, so the entry must take the new position or the next Get would
    // use a dead one.
    m_order.RemoveAt(entry->pos);
    entry->pos = m_order.AddHead(entry);
    return entry->symbol;
}

void CSymbolCache::Put(int exchange, int symbolType, LPCTSTR id, CSymbolObject* symbol)
{
    if (!symbol)
        return;
    CString key = MakeKey(exchange, symbolType, id);
    void* found = nullptr;
    // A key that is already cached keeps its first symbol and its place in the order.
    if (m_table.Lookup(key, found))
        return;
    Entry* entry = new Entry;
    entry->pos = nullptr;
    entry->key = key;
    entry->symbol = symbol;
    m_table.SetAt(key, entry);
    ++m_nCount;
    // The new entry is counted but not yet in the order list, so Evict cannot choose it. With
    // capacity 200, the 201st entry makes one idle older entry go.
    if (m_nCount > m_nCapacity)
        Evict();
    entry->pos = m_order.AddHead(entry);
}

void CSymbolCache::Evict()
{
    POSITION pos = m_order.GetTailPosition();
    // A capacity of zero or less turns eviction off. Busy entries are passed over, so the count
    // can stay above the capacity.
    while (pos && m_nCapacity > 0 && m_nCount > m_nCapacity) {
        // GetPrev moves pos on before the node is removed, which keeps the walk valid.
        POSITION here = pos;
        Entry* entry = (Entry*)m_order.GetPrev(pos);
        if (!IsIdle(entry->symbol))
            continue;
        entry->symbol->Release();
        m_table.RemoveKey(entry->key);
        m_order.RemoveAt(here);
        --m_nCount;
        delete entry;
    }
}

// The search goes by pointer through the whole list and ends at the first entry that holds the
// symbol.
int CSymbolCache::Forget(CSymbolObject* symbol)
{
    POSITION pos = m_order.GetHeadPosition();
    while (pos) {
        POSITION here = pos;
        Entry* entry = (Entry*)m_order.GetNext(pos);
        if (entry->symbol == symbol) {
            m_table.RemoveKey(entry->key);
            m_order.RemoveAt(here);
            --m_nCount;
            delete entry;
            return 1;
        }
    }
    return 0;
}
