#pragma once
// Recently used symbol objects, most recent first; the cache does not own them. Past the
// capacity, idle objects (no tick counter positive, no subscription) are released from the
// least recently used end.
#include <afx.h>
#include <afxcoll.h>

class CSymbolObject;

class CSymbolCache
{
public:
    explicit CSymbolCache(int capacity = 200);
    ~CSymbolCache();

    CSymbolObject* Get(int exchange, int symbolType, LPCTSTR id);
    void Put(int exchange, int symbolType, LPCTSTR id, CSymbolObject* symbol);
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // Drops the entry of the object (it is going away); 1 when one was there.
    int Forget(CSymbolObject* symbol);

private:
    struct Entry
    {
        POSITION pos;
        CString key;
        CSymbolObject* symbol;
    };
    static CString MakeKey(int exchange, int symbolType, LPCTSTR id);
    static BOOL IsIdle(CSymbolObject* symbol);
    void Evict();

    int m_nCapacity;
    int m_nCount;
    CMapStringToPtr m_table;   // key -> Entry*
    CPtrList m_order;          // Entry*, most recent first
};
