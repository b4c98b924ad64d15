#pragma once
// CModuleCatalog: a page-menu catalogue built at run time: the module maps of the main
// configuration, the news categories or the page files of a folder, as one menu tree with a
// title. Page titles it meets go to the configuration's title map; "Code" numbers become
// quick page defaults.
#include <afxwin.h>

#include "MenuNode.h"
#include "XmlDoc.h"

#include <vector>

// One entry of a catalogue list: its caption, the address it opens and its access flag.
class CModuleItem
{
public:
    CModuleItem() = default;
    CModuleItem(LPCTSTR pszName, LPCTSTR pszAddress, int nAccFlag = 0)
        : m_strName(pszName), m_strAddress(pszAddress), m_nAccFlag(nAccFlag) {}
    virtual ~CModuleItem() = default;

    CString m_strName;
    CString m_strAddress;
    int m_nAccFlag = 0;
};

// A catalogue list ("module://5?<id>"): id, caption, column count and the entries in order.
class CModuleItemList
{
public:
    CModuleItemList() = default;
    virtual ~CModuleItemList() = default;

    // A "Map" element with its "ID", "Name" and "Col" (else FALSE, nothing read): nodes with
    // "Name" and "Url" become entries with their "AccFlag" (0 when absent). Descriptions and
    // codes are registered by the catalogue's LoadFromConfig.
    BOOL LoadFromXml(IXMLDOMNode* pMap);
    void Add(const CModuleItem& item) { m_items.push_back(item); }
    int GetCount() const { return (int)m_items.size(); }
    const CModuleItem& GetAt(int i) const { return m_items[(size_t)i]; }

    std::vector<CModuleItem> m_items;
    CString m_strCaption;
    int m_nId = 0;
    int m_nColumns = 2;
};

// "module://5?<id>": the address of a catalogue list.
CString FormatModuleLink(int nListId);

class CModuleCatalog
{
public:
    // First command id of the news catalogue.
    enum { NewsBaseId = 5000 };

    CModuleCatalog();

    // The "//Module/Map" elements: one node per map (properties ID, Text = Name, Col, Desc)
    // holding one node per "Node" (Text = Name, Url, Desc, Code, AccFlag). 0 without a
    // document.
    BOOL LoadFromConfig(const CXmlDoc& doc);
    // The news categories as items of the title 即時新聞, ids from 5000; the parameter
    // stands for "%s" in the news page address.
    BOOL BuildNews(UINT nCommandId, LPCTSTR pszParam);
    // The page (".ovp") and link (".ovl") files of a folder, by name; 0 when the folder
    // cannot be listed.
    BOOL FillFromFolder(LPCTSTR pszFolder, UINT nCommandId);

    // Catalogue lists.
    enum
    {
        FavouritesFirstId = 2000, FavouritesLastId = 4999,
        NewsListId = 5000, VirtualNewsListId = 7000, NewsMapId = 1000,
        // Favourites folders nested deeper than this are not listed.
        MaxFolderDepth = 16
    };
    // The lists of the first "Module" element's maps that carry ID, Name and Col.
    BOOL LoadListsFromXml(const CXmlDoc& doc);
    // The favourites: one list per folder from the first id, ids given depth-first, each
    // folder's sub-folders (as "module://5?<id>" entries) before its link files. Folders whose
    // id would pass FavouritesLastId, or that lie deeper than MaxFolderDepth, are not listed.
    BOOL LoadFromFolder(LPCTSTR pszFolder, int nFirstId);
    // List 5000 "即時新聞": "全部新聞" alone with one provider or none, else "全部新聞" and
    // one entry per provider; the format's "%s" takes the provider code (empty for all).
    BOOL BuildNewsList(LPCTSTR pszFormat);
    // A copy of the list with that id (5000 rebuilt from the news providers with this
    // catalogue's title as format; 7000 the news list followed by map 1000's entries, under
    // its caption); FALSE, the list unchanged, when there is none.
    BOOL GetList(int nId, CModuleItemList& list) const;
    BOOL FindListIndex(int nId, int& nIndex) const;
    int GetListCount() const { return (int)m_lists.size(); }
    const CModuleItemList& GetListAt(int i) const { return m_lists[(size_t)i]; }
    void ClearLists() { m_lists.clear(); }
    void AddList(const CModuleItemList& list) { m_lists.push_back(list); }

    void SetTitle(LPCTSTR pszTitle) { m_strTitle = pszTitle; }
    const CString& GetTitle() const { return m_strTitle; }
    const CMenuNode& GetRoot() const { return m_root; }
    // The map node with that ID; null when there is none.
    const CMenuNode* FindMap(int nId) const;
    void Clear() { m_root.DeleteChildren(); }

    // The news categories (name, code) the news build lists; the market-data side sets them.
    static void SetNewsCategories(const CStringArray& arrNames, const CStringArray& arrCodes);

private:
    CModuleCatalog(const CModuleCatalog&) = delete;
    CModuleCatalog& operator=(const CModuleCatalog&) = delete;

    // One folder's list and, depth-first, its sub-folders'; the next free id moves on.
    BOOL LoadFolder(const CString& strPath, int nId, int& nNext, int nDepth);

    CString m_strTitle;
    CMenuNode m_root;
    std::vector<CModuleItemList> m_lists;
};
