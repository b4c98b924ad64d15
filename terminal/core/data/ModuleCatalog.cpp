/*
 * Builds a menu tree under m_root from the configuration, the news categories or the page files of
 * a folder. Each build empties the tree first, so pointers from an earlier FindMap must not be
 * kept across it. Loading the configuration also fills the quick page table and the page titles,
 * which live outside the catalog. The news categories are shared by all catalogs and have to be
 * set before BuildNews.
 */
#include "ModuleCatalog.h"

#include "AppConfig.h"
#include "QuickPageStore.h"

#include <algorithm>
#include <vector>

namespace {

CStringArray& NewsNames()
{
    // Entry i belongs with entry i of NewsCodes; both lists are changed together in
    // SetNewsCategories.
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

// Code attribute: a number 0..499 goes to the quick page table with the node's address.
void RegisterCode(IXMLDOMNode* pNode, CMenuNode* pItem, const CString& strUrl, const CString& strDesc)
{
    int nCode = -1;
    if (!CAppConfig::ReadDigitsAttr(pNode, "Code", nCode))
        return;
    // The node gets its code in either case. Codes from FirstUser up stay out of the table, so the
    // menu cannot take over the user's own numbers.
    pItem->SetCode(nCode);
    if (nCode < CQuickPageStore::FirstUser)
        GetQuickPageStore().SetMenuPage(nCode, strUrl, strDesc);
}

} // namespace

CModuleCatalog::CModuleCatalog()
{
}

BOOL CModuleCatalog::LoadFromConfig(const CXmlDoc& doc)
{
    // Emptied before the check, so a document without a root leaves an empty tree and not the old
    // one.
    m_root.DeleteChildren();
    if (doc.GetRoot() == NULL)
        return FALSE;
    // The leading "//" finds maps at any depth, while "Node" below takes only direct children of
    // the map.
    std::vector<IXMLDOMNode*> maps = XmlSelectNodes(doc.GetRoot(), "//Module/Map");
    for (IXMLDOMNode* pMap : maps)
    {
        int nId = 0;
        // A map without a readable ID is left out with all its nodes, since FindMap could not find
        // it. Its XML node is still released with the others after the loop.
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
            // The quick page is named after the description, or after the menu name when that is
            // empty.
            RegisterCode(pNode, pItem, strUrl, strItemDesc.IsEmpty() ? strName : strItemDesc);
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
        CString strParam = codes[i];
        // Code "12" with the parameter "abc" becomes "12;abc"; without a parameter it stays "12".
        if (pszParam != NULL && *pszParam != 0)
            strParam += CString(";") + pszParam;
        pItem->SetUrl(CAppConfig::FormatAddress(kNewsAddress, strParam));
        pItem->SetDesc(names[i]);
        // The ID follows the position, so the third category gets NewsBaseId + 2 and reordering
        // the categories changes the IDs.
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
    // The folder cannot be read. A readable folder without page files gives TRUE and an empty tree
    // instead.
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    // FindFirstFileA has already delivered the first entry, so the test comes at the end.
    do
    {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString strName(fd.cFileName);
        CString strExt = strName.Mid(strName.ReverseFind('.') + 1);
        // Without a dot, ReverseFind gives -1 and strExt is the whole name, so a file called just
        // "ovp" would pass the extension test. Asking for a dot after the first character rejects
        // it, and also ".ovp", which would have an empty title.
        if (strName.Find('.') > 0 && (strExt.CompareNoCase("ovp") == 0 || strExt.CompareNoCase("ovl") == 0))
            files.push_back(strName);
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    // Windows promises no order for the files it finds, so the menu order is made here, ignoring
    // case.
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& strName : files)
    {
        CMenuNode* pItem = new CMenuNode;
        // Only the last extension goes: "a.b.ovp" is shown as "a.b".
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

const CMenuNode* CModuleCatalog::FindMap(int nId) const
{
    for (int i = 0; i < m_root.GetChildCount(); ++i)
    {
        int n = -1;
        const CMenuNode* pMap = m_root.GetChild(i);
        // Looks at the top level only. News items carry an ID too and can be found; items made
        // from a folder have none and never match.
        if (pMap->GetPropInt("ID", n) && n == nId)
            return pMap;
    }
    return NULL;
}

void CModuleCatalog::SetNewsCategories(const CStringArray& arrNames, const CStringArray& arrCodes)
{
    NewsNames().RemoveAll();
    NewsCodes().RemoveAll();
    // Stops at the shorter list, so five names with three codes give three categories. BuildNews
    // counts the names and reads the codes by the same index, so the lengths must agree.
    for (INT_PTR i = 0; i < arrNames.GetSize() && i < arrCodes.GetSize(); ++i)
    {
        NewsNames().Add(arrNames[i]);
        NewsCodes().Add(arrCodes[i]);
    }
}
