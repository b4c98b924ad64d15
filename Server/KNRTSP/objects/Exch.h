#pragma once
// One exchange of the configuration: its folder and maps; the exchange table loaders.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <msxml2.h>

#include "objects/FeedConfig.h"

class CFeedOwner;
class CMapStore;
class CSymbolObject;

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
