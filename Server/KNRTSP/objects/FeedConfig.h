#pragma once
// Feed configuration (resource TEXTFILE 101): exchanges, their maps (symbol stores), the
// item of each symbol type with its tick lists and fixed pages.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <afxtempl.h>
#include <msxml2.h>

#include "RTProxy.h"

class CFeedOwner;
class CExch;
class CMapStore;
class CItemConfig;
class CSymbolObject;

#define RT_CONFIG_RESOURCE 101

// Ranges the configuration must keep to.
#define RT_MAX_HEADER_TYPE 19
#define RT_MAX_TICK_TYPE 32
#define RT_MAX_FIXPAGE_TYPE 1
#define RT_MAX_TICKS 16
#define RT_MAX_FIXPAGES 2
#define RT_MAX_QUOTE 16
#define RT_MAX_FIXPAGE_BYTES (1024 * 1024)
#define RT_SYMBOL_KEY_LEN 12

// Record sizes by header type (0..19) and tick type (0..32); 0 outside the ranges.
int RTHeaderRecordSize(int headerType);
int RTTickRecordSize(int tickType);

// Symbol ids are keyed as exactly 12 characters (cut, or blank-padded).
CString RTSymbolKey(LPCTSTR id);


class CTickConfig
{
public:
    CTickConfig(CFeedOwner* owner, CItemConfig* item);
    int Load(IXMLDOMElement* element);

    CFeedOwner* m_pOwner;
    CItemConfig* m_pItem;
    INT32 m_nTickID;
    INT32 m_nTickType;      // -1 until loaded
    INT32 m_nIndex;
    INT32 m_nTime;
    INT32 m_nVolCheck;
    INT32 m_nCheckStart;    // seconds since midnight, 0 when absent
    INT32 m_nCheckEnd;
};

class CFixPageConfig
{
public:
    CFixPageConfig(CFeedOwner* owner, CItemConfig* item);
    int Load(IXMLDOMElement* element);

    CFeedOwner* m_pOwner;
    CItemConfig* m_pItem;
    INT32 m_nAttrType;
    INT32 m_nCount;
    INT32 m_nSize;
};

class CItemConfig
{
public:
    CItemConfig(CFeedOwner* owner, CMapStore* map);
    ~CItemConfig();
    int Load(IXMLDOMElement* element);

    // Children by index; null outside the counts.
    CTickConfig* GetTick(int index) const;
    CFixPageConfig* GetFixPage(int index) const;
    int GetTickCount() const { return (int)m_ticks.GetSize(); }
    int GetFixPageCount() const { return (int)m_fixPages.GetSize(); }
    // Quote numbers joined by one separator; empty when there are none.
    CString FormatQuotes(TCHAR sep) const;
    // Map folder followed by the list name.
    CString GetPath() const;
    // Fills the layout section from this item.
    void FillLayout(RTItemLayout& layout) const;

    // Adds children without a document (used by code that builds items itself).
    CTickConfig* AddTick(int tickId, int tickType, int time, int index);
    CFixPageConfig* AddFixPage(int attrType, int count, int size);

    CFeedOwner* m_pOwner;
    CMapStore* m_pMap;
    INT32 m_nSymbolType;    // -1 until loaded
    CString m_strList;      // the Load value
    INT32 m_nHeaderType;    // -1 until loaded
    CPtrArray m_ticks;      // CTickConfig*
    CPtrArray m_fixPages;   // CFixPageConfig*
    CUIntArray m_quotes;

private:
    CItemConfig(const CItemConfig&) = delete;
    CItemConfig& operator=(const CItemConfig&) = delete;
};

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

class CExch
{
public:
    CExch(CFeedOwner* owner);
    ~CExch();
    int Load(IXMLDOMElement* element);

    CString GetPath() const { return m_strFolder; }
    int GetMapCount() const { return (int)m_maps.GetSize(); }
    CMapStore* GetMap(int index) const;
    CSymbolObject* FindSymbol(LPCTSTR id, int symbolType, BOOL load);
    // Fills the layout section from the first item of the symbol type; 0 (nothing
    // written) when no map has one.
    int FillLayout(int symbolType, RTItemLayout& layout) const;

    CFeedOwner* m_pOwner;
    INT32 m_nSubscriptions;
    INT32 m_nExchID;
    CString m_strFolder;
    CPtrArray m_maps;           // CMapStore*

private:
    CExch(const CExch&) = delete;
    CExch& operator=(const CExch&) = delete;
};

typedef CMap<WORD, WORD, CExch*, CExch*> CExchMap;

// Loads every exchange of the configuration document into the table, stopping at the first
// that fails (1, or 0 with the table emptied). Duplicate exchange ids fail the load.
int RTLoadExchanges(CFeedOwner* owner, IXMLDOMDocument* doc, CExchMap& exchanges);
int RTLoadExchangesResource(CFeedOwner* owner, HMODULE module, CExchMap& exchanges,
                            UINT id = RT_CONFIG_RESOURCE);
void RTFreeExchanges(CExchMap& exchanges);
// Creates the folder and its parents; errors are ignored.
void RTCreateFolder(LPCTSTR folder);
