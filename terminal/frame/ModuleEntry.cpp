#include "ModuleEntry.h"

#include "AppFolders.h"
#include "XmlDoc.h"

namespace {

const int MODULE_MAP_REPORT = 1500;
const int MODULE_MAP_REPORT_TRADE = 1505;

BOOL IsElementNamed(IXMLDOMNode* pNode, LPCWSTR pszName)
{
    DOMNodeType type;
    if (pNode->get_nodeType(&type) != S_OK || type != NODE_ELEMENT)
        return FALSE;
    BSTR bstrName = NULL;
    BOOL bMatch = pNode->get_nodeName(&bstrName) == S_OK && bstrName != NULL && wcscmp(bstrName, pszName) == 0;
    ::SysFreeString(bstrName);
    return bMatch;
}

// Child elements of that name, in order; each is handed to the visitor, which returns TRUE
// to stop.
template <typename Visit> void ForEachChild(IXMLDOMNode* pParent, LPCWSTR pszName, Visit visit)
{
    IXMLDOMNode* pChild = NULL;
    if (pParent->get_firstChild(&pChild) != S_OK)
        return;
    while (pChild != NULL)
    {
        BOOL bStop = IsElementNamed(pChild, pszName) && visit(pChild);
        IXMLDOMNode* pNext = NULL;
        if (bStop || pChild->get_nextSibling(&pNext) != S_OK)
            pNext = NULL;
        pChild->Release();
        pChild = pNext;
    }
}

BOOL GetIntAttr(IXMLDOMNode* pNode, LPCTSTR pszName, int& nValue)
{
    try
    {
        return XmlGetAttrInt(pNode, pszName, nValue);
    }
    catch (long)
    {
        return FALSE;
    }
}

} // namespace

BOOL GetModuleEntryTextFrom(const CXmlDoc& doc, int nAppMode, CString& strText)
{
    IXMLDOMElement* pRoot = doc.GetRoot();
    if (pRoot == NULL)
        return FALSE;
    const int nWanted = (nAppMode == 2 || nAppMode == 4) ? MODULE_MAP_REPORT_TRADE : MODULE_MAP_REPORT;
    BSTR bstrPattern = ::SysAllocString(L"//Module");
    IXMLDOMNode* pModule = NULL;
    if (bstrPattern == NULL || pRoot->selectSingleNode(bstrPattern, &pModule) != S_OK)
        pModule = NULL;
    ::SysFreeString(bstrPattern);
    if (pModule == NULL)
        return FALSE;

    BOOL bFound = FALSE;
    // The first map with the id and its own attributes; its first node with Name and Url.
    ForEachChild(pModule, L"Map", [&](IXMLDOMNode* pMap) {
        int nId = 0, nCol = 0;
        CString strName;
        if (!GetIntAttr(pMap, "ID", nId) || !XmlGetAttrString(pMap, "Name", strName) ||
            !GetIntAttr(pMap, "Col", nCol) || nId != nWanted)
            return FALSE;
        ForEachChild(pMap, L"Node", [&](IXMLDOMNode* pNode) {
            CString strNodeName, strUrl;
            if (!XmlGetAttrString(pNode, "Name", strNodeName) || !XmlGetAttrString(pNode, "Url", strUrl))
                return FALSE;
            strText = strUrl;
            bFound = TRUE;
            return TRUE;
        });
        return TRUE;
    });
    pModule->Release();
    return bFound;
}

BOOL GetModuleEntryText(int nAppMode, CString& strText)
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    return GetModuleEntryTextFrom(doc, nAppMode, strText);
}
