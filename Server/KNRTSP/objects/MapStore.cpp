/*
 * Loads one map of an exchange from its XML element and holds the item configs and symbol objects
 * that belong to it. Load fills the item list and, for types other than 0, registers a symbol per
 * item; FindSymbol looks symbols up by key and creates missing ones from the item of their type.
 * The store owns both kinds of object and deletes them when it is destroyed. m_lock guards the
 * symbol table.
 */
#include "objects/MapStore.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "base/SafeName.h"
#include "objects/Exch.h"
#include "objects/FeedConfig.h"
#include "objects/SymbolObject.h"

CMapStore::CMapStore(CFeedOwner* owner, CExch* exch)
    : m_pOwner(owner), m_pExch(exch), m_nType(0)
{
    // The bucket count has to be set while the map is still empty.
    m_symbols.InitHashTable(1001);
}

CMapStore::~CMapStore()
{
    // Symbols go before the items, because each was created with a pointer to its item.
    DeleteSymbols();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete (CItemConfig*)m_items[i];
}

void CMapStore::DeleteSymbols()
{
    POSITION pos = m_symbols.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        m_symbols.GetNextAssoc(pos, key, value);
        delete (CSymbolObject*)value;
    }
    m_symbols.RemoveAll();
}

CItemConfig* CMapStore::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return (CItemConfig*)m_items[index];
}

CItemConfig* CMapStore::FindItem(int symbolType) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItem(i)->m_nSymbolType == symbolType)
            return GetItem(i);
    }
    return nullptr;
}

// Turns an MFC exception from the constructor into null, so callers test the pointer only. The
// caller owns the result until it is in the map.
CSymbolObject* CMapStore::NewSymbol(LPCTSTR key, LPCTSTR path, CItemConfig* item)
{
    try {
        return new CSymbolObject(m_pOwner, m_pExch ? m_pExch->m_nExchID : 0, key, path, item,
                                 m_pExch ? (LPCTSTR)m_pExch->GetPath() : "");
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

int CMapStore::Load(IXMLDOMElement* element)
{
    int type;
    CString path;
    if (!RTGetAttrInt(element, L"Type", type) || !RTGetAttrText(element, L"Path", path))
        return 0;
    m_nType = type;
    m_strFolder = (m_pExch ? m_pExch->GetPath() : CString()) + path;
    RTCreateFolder(m_strFolder);

    RTListHolder items{RTChildren(element, L"Item")};
    long count = RTChildCount(items.p);
    if (count == 0)
        return 1;
    CSingleLock lock(&m_lock, TRUE);
    // A type 0 map reads only its first item and registers no symbols here; they come later
    // through FindSymbol.
    if (type == 0)
        count = 1;
    for (long i = 0; i < count; ++i) {
        RTElementHolder e{RTChildAt(items.p, i)};
        CItemConfig* item = new CItemConfig(m_pOwner, this);
        if (!e.p || !item->Load(e.p)) {
            // Only the failing item is deleted here; those already added stay in m_items until the
            // destructor.
            delete item;
            return 0;
        }
        m_items.Add(item);
        if (type != 0) {
            CString key = RTSymbolKey(item->m_strList);
            void* old = nullptr;
            if (m_symbols.Lookup(key, old))
                continue;   // the same symbol twice: the first stays
            CSymbolObject* symbol = NewSymbol(key, item->GetPath(), item);
            if (symbol)
                m_symbols.SetAt(key, symbol);
        }
    }
    return 1;
}

CSymbolObject* CMapStore::FindSymbol(LPCTSTR id, int symbolType, BOOL load)
{
    CString key = RTSymbolKey(id);
    // Held from lookup to insert, so two threads cannot both create the same symbol.
    CSingleLock lock(&m_lock, TRUE);
    void* found = nullptr;
    if (!m_symbols.Lookup(key, found)) {
        CItemConfig* item = FindItem(symbolType);
        if (!item)
            return nullptr;
        CString trimmed(key);
        trimmed.Trim();
        // an id that cannot be a file name is held in memory only
        CString path;
        if (RTIsSafeName(trimmed))
            path = m_strFolder + trimmed;
        else
            RTLog()(4).Write("Symbol %s kept in memory: not a file name\n", (LPCTSTR)trimmed);
        CSymbolObject* symbol = NewSymbol(key, path, item);
        if (!symbol)
            return nullptr;
        // A symbol that cannot allocate is dropped before it is registered.
        if (load && !symbol->EnsureAllocated()) {
            delete symbol;
            return nullptr;
        }
        m_symbols.SetAt(key, symbol);
        return symbol;
    }
    CSymbolObject* symbol = (CSymbolObject*)found;
    if (load && !symbol->EnsureAllocated()) {
        // The key goes first so that the map never holds a deleted symbol; the next call builds a
        // new one.
        m_symbols.RemoveKey(key);
        delete symbol;
        return nullptr;
    }
    return symbol;
}

int CMapStore::GetSymbolCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return (int)m_symbols.GetCount();
}
