/*
 * Builds menu catalogues from the Map elements of the configuration, the files of a folder, or the
 * news categories. Two separate results live side by side: the node tree under m_root, filled by
 * LoadFromConfig, BuildNews and FillFromFolder, and the flat lists in m_lists, filled by
 * LoadListsFromXml, LoadFromFolder and BuildNewsList and copied out by GetList. Each of these six
 * empties its result before it checks its input, so a failed load leaves it empty. The news
 * categories are static and shared by the catalogues, so SetNewsCategories must run before the
 * news is built.
 */
#include "ModuleCatalog.h"

#include "AppConfig.h"
#include "QuickPageStore.h"

#include <algorithm>
#include <vector>

namespace {

// Names and codes are two arrays matched by index: the name at i belongs to the code at i.
CStringArray& NewsNames()
{
    static CStringArray s_arr;
    return s_arr;
}

CStringArray& NewsCodes()
{
    static CStringArray s_arr;
    return s_arr;
}

// The news page address; "%s" stands for the category parameter.
const char kNewsAddress[] = "page://[OVK.RCFILE]\\即時新聞?%s";

// Code attribute: a number 0..499 gets the node's address as its quick page default.
void RegisterCode(IXMLDOMNode* pNode, CMenuNode* pItem, const CString& strUrl, const CString& strDesc)
{
    int nCode = -1;
    if (!CAppConfig::ReadDigitsAttr(pNode, "Code", nCode))
        return;
    // The item keeps a code of 500 or more as well; the limit below only keeps the user's own
    // quick pages from being given a default.
    pItem->SetCode(nCode);
    if (nCode < CQuickPageStore::FirstUser)
        GetQuickPageStore().SetDefaultPage(nCode, strUrl, strDesc);
}

} // namespace

CModuleCatalog::CModuleCatalog()
{
}

// Fills both forms from one document: first the lists, then a two-level tree of maps and their
// nodes. The tree accepts more than the lists do, since a map here needs just a numeric ID, with
// Name defaulting to empty and Col to 0.
BOOL CModuleCatalog::LoadFromConfig(const CXmlDoc& doc)
{
    m_root.DeleteChildren();
    LoadListsFromXml(doc);
    if (doc.GetRoot() == NULL)
        return FALSE;
    std::vector<IXMLDOMNode*> maps = XmlSelectNodes(doc.GetRoot(), "//Module/Map");
    for (IXMLDOMNode* pMap : maps)
    {
        int nId = 0;
        if (!XmlTryGetAttrInt(pMap, "ID", nId))
            continue;
        CMenuNode* pMapNode = new CMenuNode;
        pMapNode->SetPropInt("ID", nId);
        pMapNode->SetText(XmlGetAttrStringDef(pMap, "Name", ""));
        pMapNode->SetPropInt("Col", XmlGetAttrIntDef(pMap, "Col", 0));
        CString strDesc;
        if (XmlGetAttrString(pMap, "Desc", strDesc))
            pMapNode->SetDesc(strDesc);
        std::vector<IXMLDOMNode*> nodes = XmlSelectNodes(pMap, "Node");
        for (IXMLDOMNode* pNode : nodes)
        {
            CMenuNode* pItem = new CMenuNode;
            CString strName = XmlGetAttrStringDef(pNode, "Name", "");
            CString strUrl = XmlGetAttrStringDef(pNode, "Url", "");
            CString strItemDesc = XmlGetAttrStringDef(pNode, "Desc", "");
            pItem->SetText(strName);
            pItem->SetUrl(strUrl);
            pItem->SetDesc(strItemDesc);
            int nAcc = 0;
            pItem->SetPropInt("AccFlag", XmlTryGetAttrInt(pNode, "AccFlag", nAcc) ? nAcc : 0);
            RegisterCode(pNode, pItem, strUrl, strItemDesc.IsEmpty() ? strName : strItemDesc);
            // Registers the name under the node's address, so that a page known by its address
            // alone can be given a title.
            GetAppConfig().SetPageTitle(strUrl, strName);
            pMapNode->AddChild(pItem);
        }
        XmlReleaseNodes(nodes);
        m_root.AddChild(pMapNode);
    }
    XmlReleaseNodes(maps);
    return TRUE;
}

BOOL CModuleCatalog::BuildNews(UINT nCommandId, LPCTSTR pszParam)
{
    m_root.DeleteChildren();
    m_strTitle = "即時新聞";
    const CStringArray& names = NewsNames();
    const CStringArray& codes = NewsCodes();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        CMenuNode* pItem = new CMenuNode;
        pItem->SetText(names[i]);
        // With code INT and parameter x the address ends in "INT;x"; without a parameter it ends
        // in the code alone.
        CString strParam = codes[i];
        if (pszParam != NULL && *pszParam != 0)
            strParam += CString(";") + pszParam;
        pItem->SetUrl(CAppConfig::FormatAddress(kNewsAddress, strParam));
        pItem->SetDesc(names[i]);
        // The ID is the base plus the position, so it changes when the categories are reordered.
        pItem->SetPropInt("ID", NewsBaseId + (int)i);
        pItem->SetPropInt("Command", (int)nCommandId);
        m_root.AddChild(pItem);
    }
    return TRUE;
}

BOOL CModuleCatalog::FillFromFolder(LPCTSTR pszFolder, UINT nCommandId)
{
    m_root.DeleteChildren();
    if (pszFolder == NULL || *pszFolder == 0)
        return FALSE;
    std::vector<CString> files;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(CString(pszFolder) + "\\*.*", &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    do
    {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString strName(fd.cFileName);
        CString strExt = strName.Mid(strName.ReverseFind('.') + 1);
        // Find > 0 refuses a name that starts with a dot, such as ".ovp", which would leave an
        // empty title.
        if (strName.Find('.') > 0 && (strExt.CompareNoCase("ovp") == 0 || strExt.CompareNoCase("ovl") == 0))
            files.push_back(strName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    // The find calls promise no name order, so the files are sorted here, ignoring case.
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& strName : files)
    {
        CMenuNode* pItem = new CMenuNode;
        CString strTitle = strName.Left(strName.ReverseFind('.'));
        CString strUrl = "page://" + CString(pszFolder) + "\\" + strName;
        pItem->SetText(strTitle);
        pItem->SetUrl(strUrl);
        pItem->SetDesc(strTitle);
        pItem->SetPropInt("Command", (int)nCommandId);
        GetAppConfig().SetPageTitle(strUrl, strTitle);
        m_root.AddChild(pItem);
    }
    return TRUE;
}

// Returns the first map with the ID; a child without an ID is passed over because GetPropInt fails
// for it. The pointer belongs to the tree and dies with the next load.
const CMenuNode* CModuleCatalog::FindMap(int nId) const
{
    for (int i = 0; i < m_root.GetChildCount(); ++i)
    {
        int n = -1;
        const CMenuNode* pMap = m_root.GetChild(i);
        if (pMap->GetPropInt("ID", n) && n == nId)
            return pMap;
    }
    return NULL;
}

void CModuleCatalog::SetNewsCategories(const CStringArray& arrNames, const CStringArray& arrCodes)
{
    NewsNames().RemoveAll();
    NewsCodes().RemoveAll();
    // Stops at the shorter array, so the two stay the same length and BuildNews can index both
    // with one counter.
    for (INT_PTR i = 0; i < arrNames.GetSize() && i < arrCodes.GetSize(); ++i)
    {
        NewsNames().Add(arrNames[i]);
        NewsCodes().Add(arrCodes[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Catalogue lists

CString FormatModuleLink(int nListId)
{
    CString str;
    str.Format("%s%d", "module://5?", nListId);
    return str;
}

// Needs a Map element with ID, Name and Col; the values go to locals first, so a refused element
// leaves the list as it was. Items are appended without clearing, so call it on a fresh list.
BOOL CModuleItemList::LoadFromXml(IXMLDOMNode* pMap)
{
    int nId = 0, nCol = 0;
    CString strName;
    if (pMap == NULL || !XmlIsNamed(pMap, L"Map") || !XmlTryGetAttrInt(pMap, "ID", nId) ||
        !XmlGetAttrString(pMap, "Name", strName) || !XmlTryGetAttrInt(pMap, "Col", nCol))
        return FALSE;
    m_nId = nId;
    m_strCaption = strName;
    m_nColumns = nCol;
    std::vector<IXMLDOMNode*> nodes = XmlGetChildNodes(pMap);
    for (IXMLDOMNode* pNode : nodes)
    {
        CString strItem, strUrl;
        if (!XmlIsNamed(pNode, L"Node") || !XmlGetAttrString(pNode, "Name", strItem) ||
            !XmlGetAttrString(pNode, "Url", strUrl))
            continue;
        int nAcc = 0;
        if (!XmlTryGetAttrInt(pNode, "AccFlag", nAcc))
            nAcc = 0;
        m_items.push_back(CModuleItem(strItem, strUrl, nAcc));
    }
    XmlReleaseNodes(nodes);
    return TRUE;
}

BOOL CModuleCatalog::LoadListsFromXml(const CXmlDoc& doc)
{
    m_lists.clear();
    if (doc.GetRoot() == NULL)
        return FALSE;
    IXMLDOMNode* pModule = XmlSelectNode(doc.GetRoot(), "//Module");
    if (pModule == NULL)
        return FALSE;
    // Takes the maps of the first Module element, while LoadFromConfig selects the maps of each
    // Module in the document.
    std::vector<IXMLDOMNode*> maps = XmlGetChildNodes(pModule);
    for (IXMLDOMNode* pMap : maps)
    {
        CModuleItemList list;
        if (XmlIsNamed(pMap, L"Map") && list.LoadFromXml(pMap))
            m_lists.push_back(list);
    }
    XmlReleaseNodes(maps);
    pModule->Release();
    return TRUE;
}

BOOL CModuleCatalog::LoadFromFolder(LPCTSTR pszFolder, int nFirstId)
{
    m_lists.clear();
    if (pszFolder == NULL || *pszFolder == 0 || nFirstId < FavouritesFirstId || nFirstId > FavouritesLastId)
        return FALSE;
    CString strFolder(pszFolder);
    // FindFirstFile fails on a path that ends in a backslash, and LoadFolder looks up the folder
    // itself to get its caption.
    strFolder.TrimRight('\\');
    int nNext = nFirstId;
    BOOL bResult = LoadFolder(strFolder, nFirstId, nNext, 0);
    if (!m_lists.empty())
    {
        // LoadFolder pushes the top folder first, so entry 0 is that one; the catalogue title
        // replaces the folder name stored for it.
        m_lists[0].m_strCaption = m_strTitle;
        GetAppConfig().SetPageTitle(FormatModuleLink(m_lists[0].m_nId), m_strTitle);
    }
    return bResult;
}

// Lists one folder and recurses into its sub-folders. nNext is shared by the whole walk, so ids
// run in depth-first order: if a top folder with id 2000 holds A (with one sub-folder) and then B,
// A gets 2001, A's sub-folder 2002 and B 2003.
BOOL CModuleCatalog::LoadFolder(const CString& strPath, int nId, int& nNext, int nDepth)
{
    CModuleItemList list;
    list.m_nId = nId;
    list.m_nColumns = 2;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strPath, &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        list.m_strCaption = fd.cFileName;
        ::FindClose(hFind);
    }
    GetAppConfig().SetPageTitle(FormatModuleLink(nId), list.m_strCaption);
    nNext = nId + 1;
    // An index is kept instead of a reference because the recursive calls push into m_lists and
    // may move its elements.
    const size_t nIndex = m_lists.size();
    m_lists.push_back(list);

    // Sub-folders first, each listed (and its own sub-folders) before the next one.
    hFind = ::FindFirstFileA(strPath + "\\*", &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            CString strName(fd.cFileName);
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || strName == "." || strName == "..")
                continue;
            if (nDepth + 1 > MaxFolderDepth || nNext > FavouritesLastId)
                continue;   // no id left for it, or too deep: not listed
            const int nSubId = nNext;
            m_lists[nIndex].Add(CModuleItem(strName, FormatModuleLink(nSubId)));
            LoadFolder(strPath + "\\" + strName, nSubId, nNext, nDepth + 1);
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }

    // Then the folder's link files.
    hFind = ::FindFirstFileA(strPath + "\\*.ovl", &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return TRUE;
    do
    {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString strName(fd.cFileName);
        const int nDot = strName.ReverseFind('.');
        m_lists[nIndex].Add(CModuleItem(nDot > 0 ? strName.Left(nDot) : strName, strPath + "\\" + strName));
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    return TRUE;
}

BOOL CModuleCatalog::BuildNewsList(LPCTSTR pszFormat)
{
    m_lists.clear();
    const CString strFormat(pszFormat != NULL ? pszFormat : "");
    CModuleItemList list;
    list.m_nId = NewsListId;
    list.m_strCaption.LoadString(36012);
    list.m_nColumns = 2;
    CString strAll;
    strAll.LoadString(43692);
    list.Add(CModuleItem(strAll, CAppConfig::FormatAddress(strFormat, "")));
    const CStringArray& names = NewsNames();
    const CStringArray& codes = NewsCodes();
    // One category or none leaves just the entry with the empty code.
    if (names.GetSize() > 1)
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            list.Add(CModuleItem(names[i], CAppConfig::FormatAddress(strFormat, codes[i])));
    m_lists.push_back(list);
    return TRUE;
}

BOOL CModuleCatalog::FindListIndex(int nId, int& nIndex) const
{
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].m_nId == nId)
        {
            nIndex = (int)i;
            return TRUE;
        }
    return FALSE;
}

// Copies the list out, so the caller's copy survives a later reload. An unknown ID returns FALSE
// and leaves list untouched.
BOOL CModuleCatalog::GetList(int nId, CModuleItemList& list) const
{
    if (nId == NewsListId || nId == VirtualNewsListId)
    {
        // The news list is made anew from the providers the user may read now.
        CModuleItemList news;
        CModuleCatalog* pNews = GetAppConfig().GetMenuSource(NewsListId);
        CModuleCatalog built;
        built.BuildNewsList(pNews != NULL ? pNews->GetTitle() : m_strTitle);
        news = built.m_lists[0];
        if (nId == NewsListId)
        {
            list = news;
            return TRUE;
        }
        // The virtual list is the news entries followed by those of the news map, under the map's
        // caption; when this catalogue lacks that map, no caption is set here.
        CModuleItemList joined;
        joined.m_items = news.m_items;
        int nMap = 0;
        if (FindListIndex(NewsMapId, nMap))
        {
            const CModuleItemList& map = m_lists[(size_t)nMap];
            joined.m_items.insert(joined.m_items.end(), map.m_items.begin(), map.m_items.end());
            joined.m_strCaption = map.m_strCaption;
        }
        list = joined;
        return TRUE;
    }
    int nIndex = 0;
    if (!FindListIndex(nId, nIndex))
        return FALSE;
    list = m_lists[(size_t)nIndex];
    return TRUE;
}
