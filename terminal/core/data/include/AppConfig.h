#pragma once
// CAppConfig: what the menus and panes take from the main XML configuration: the top menus
// (with the user's menu from the login service), the page-title map, the command-name map,
// the tick-pane lists per symbol type, the home document, the three dynamic catalogues
// addressed by command id, the menu-address replacement table, the URL table and the symbol
// context menus. One global instance.
#include <afxwin.h>
#include <afxcoll.h>

#include <vector>

#include "MenuNode.h"
#include "ModuleCatalog.h"

class CAppConfig
{
public:
    enum
    {
        // All menus of the user's menu text share this ID.
        UserMenuId = 7,
        // How deep pop-up menus nest at most; deeper levels are not read.
        MaxMenuDepth = 16
    };

    CAppConfig();
    virtual ~CAppConfig();

    // Full load: command map, top menus and titles, tick modes, home document and module
    // catalogue (the quick page defaults), favourites. 0 (nothing changed) when the document
    // cannot be loaded.
    BOOL Load();
    // Top menus, tick modes, home document and module catalogue again; 0 on failure.
    BOOL LoadMoreMaps();
    // Empties the command map and the replacement table (at shutdown).
    void Clear();

    int GetTopMenuCount() const { return (int)m_topMenus.size(); }
    // Null out of range; valid until the next Load or LoadMoreMaps.
    CTopMenu* GetTopMenu(int nIndex) const;

    // 0..1999 and 7000 the module catalogue, 2000..4999 the favourites, 5000..5999 the news;
    // else null.
    CModuleCatalog* GetMenuSource(UINT nCommandId);
    BOOL RebuildMenuSource(UINT nCommandId, LPCTSTR pszParam);
    BOOL RebuildFavorites(UINT nCommandId);

    // 0 for an empty or unknown name.
    BOOL LookupCommand(LPCTSTR pszName, UINT& nId) const;
    // "Url" of "//Urls/Item[@Type='%d']"; 0 when the document, item or attribute is missing.
    BOOL GetUrlByType(int nType, CString& strUrl) const;
    // Every "Url" of "//Urls/Item" in document order (empty ones left out); FALSE without the
    // document.
    BOOL GetAllUrls(CStringArray& urls) const;
    // A new menu owned by the caller: trend, technical analysis, constituents (types 3, 4 and
    // 15 with a symbol whose field 10 "V1" is set) and the matching symbol menu's items; null
    // without a matching menu or document.
    CTopMenu* BuildSymbolMenu(int nSymbolType, int nSubType, LPCTSTR pszSymbol) const;

    // The tick pane's list for the type and subtype, else the type's first; FALSE when none.
    BOOL GetTickModeList(int nSymbolType, int nSubType, CString& strList) const;
    static BOOL GetDefaultTickModes(CString& strList);
    int GetTickModeCount() const { return (int)m_tickModes.size(); }

    const CString& GetHomeDoc() const { return m_strHomeDoc; }

    // Stored when both are non-empty.
    void SetPageTitle(LPCTSTR pszAddress, LPCTSTR pszTitle);
    // The address without its ";PG," page part, else without what follows its first ";".
    BOOL LookupPageTitle(LPCTSTR pszAddress, CString& strTitle) const;

    // The replacement table applied to an address (every key found, replaced everywhere).
    CString ApplyReplacements(LPCTSTR pszAddress) const;
    int GetReplacementCount() const { return (int)m_replacements.GetCount(); }

    BOOL IsLoaded() const { return m_bLoaded; }

    // The address with its first "%s" replaced by the value (no other formatting).
    static CString FormatAddress(const CString& strFormat, const CString& strValue);
    // A decimal attribute made only of digits (at most nine); FALSE otherwise.
    static BOOL ReadDigitsAttr(IXMLDOMNode* pNode, LPCTSTR pszName, int& n);

    // Where the user's menu text comes from (the login service's item 11); a test may set
    // another reader, null restores the service.
    typedef BOOL (*UserMenuReader)(CString& strXml);
    static void SetUserMenuReader(UserMenuReader pfnReader);

private:
    CAppConfig(const CAppConfig&) = delete;
    CAppConfig& operator=(const CAppConfig&) = delete;

    void ResetCommandMap();
    void DeleteTopMenus();
    void DeleteTickModes();
    void ReadTopMenus(const CXmlDoc& doc);
    void ReadTickModes(const CXmlDoc& doc);
    void ReadHomeDoc(const CXmlDoc& doc);
    void RebuildReplacements(const CXmlDoc& doc);
    // Pop-ups and items of a menu node, to a fixed depth; item titles go to pTitles when given.
    void ReadChildren(IXMLDOMNode* pParent, CMenuNode* pNode, int nDepth, CMapStringToString* pTitles) const;
    void ReadMoreMaps(const CXmlDoc& doc);

    std::vector<CTopMenu*> m_topMenus;
    CMapStringToString m_pageTitles;
    std::vector<CTickModeEntry*> m_tickModes;
    CString m_strHomeDoc;
    CModuleCatalog m_moduleMenu;
    CModuleCatalog m_newsMenu;
    CModuleCatalog m_favoriteMenu;
    CMapStringToPtr m_commands;
    CMapStringToString m_replacements;
    BOOL m_bLoaded;
};

CAppConfig& GetAppConfig();
