#pragma once
// One map of an exchange: its items by symbol type and its symbol objects (the store).
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <msxml2.h>

class CExch;
class CFeedOwner;
class CItemConfig;
class CSymbolObject;

class CMapStore
{
public:
    CMapStore(CFeedOwner* owner, CExch* exch);
    ~CMapStore();
    int Load(IXMLDOMElement* element);

    CString GetPath() const { return m_strFolder; }
    int GetItemCount() const { return (int)m_items.GetSize(); }
    CItemConfig* GetItem(int index) const;
    // First item of the symbol type; null when none.
    CItemConfig* FindItem(int symbolType) const;
    // The registered symbol object of the id, created on demand for a known symbol type.
    CSymbolObject* FindSymbol(LPCTSTR id, int symbolType, BOOL load);
    int GetSymbolCount();

    CFeedOwner* m_pOwner;
    CExch* m_pExch;
    INT32 m_nType;
    CString m_strFolder;
    CPtrArray m_items;          // CItemConfig*
    CMapStringToPtr m_symbols;  // 12-character key -> CSymbolObject*
    CCriticalSection m_lock;

private:
    CSymbolObject* NewSymbol(LPCTSTR key, LPCTSTR path, CItemConfig* item);
    void DeleteSymbols();

    CMapStore(const CMapStore&) = delete;
    CMapStore& operator=(const CMapStore&) = delete;
};
