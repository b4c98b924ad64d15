#pragma once
// CModuleCatalog: a page-menu catalogue built at run time: the module maps of the main
// configuration, the news categories or the page files of a folder, as one menu tree with a
// title. Page titles it meets go to the configuration's title map; "Code" numbers to the
// quick page table.
#include <afxwin.h>

#include "MenuNode.h"
#include "XmlDoc.h"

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

    CString m_strTitle;
    CMenuNode m_root;
};
