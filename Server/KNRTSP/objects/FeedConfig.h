#pragma once
// Feed configuration (resource TEXTFILE 101): the item of each symbol type with its tick
// lists and fixed pages, and the record sizes and limits the configuration keeps to.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <afxtempl.h>
#include <msxml2.h>

#include "RTProxy.h"

class CFeedOwner;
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

// Creates the folder and its parents; errors are ignored.
void RTCreateFolder(LPCTSTR folder);
