#pragma once
// One stock data object per symbol, created on first request and shared by the windows that
// show many symbols at once.
#include <afxwin.h>

class CStockKey;

class CStockKeyCache
{
public:
    CStockKeyCache();
    virtual ~CStockKeyCache();

    // Converts the ID to the product-internal form first (the ID itself when that fails).
    CStockKey* Get(const CString& strID);
    CStockKey* GetOrCreate(const CString& strID);
    // Never creates a key.
    CStockKey* FindByName(const CString& strName);
    BOOL Remove(const CString& strID);
    void RemoveAll();
    int GetCount() const { return (int)m_mapKeys.GetCount(); }
    // Entries of the name map: one per key.
    int GetNameCount() const { return (int)m_mapNames.GetCount(); }

private:
    CMapStringToPtr m_mapKeys;        // symbol ID -> CStockKey*, owned
    CMapStringToString m_mapNames;    // symbol name -> symbol ID
};
