/*
 * Reads the address from a link document: the root must carry the expected Version, and its first
 * Param element a Url that CPageLink can parse. The caller gets the text as CPageLink gives it
 * back. strAddress is written only on success.
 */
#include "LinkDocument.h"

#include "PageLink.h"
#include "XmlDoc.h"

namespace {

// The first child element of that name.
IXMLDOMNode* FindChild(IXMLDOMElement* pParent, LPCWSTR pszName)
{
    IXMLDOMNode* pChild = NULL;
    if (pParent->get_firstChild(&pChild) != S_OK)
        return NULL;
    while (pChild != NULL)
    {
        DOMNodeType type;
        BSTR bstrName = NULL;
        // The type test comes first, so text and comment nodes are passed over. bstrName starts as
        // NULL because the chain may stop before the name is fetched, and freeing NULL does
        // nothing.
        bool bMatch = pChild->get_nodeType(&type) == S_OK && type == NODE_ELEMENT &&
                      pChild->get_nodeName(&bstrName) == S_OK && bstrName != NULL && wcscmp(bstrName, pszName) == 0;
        ::SysFreeString(bstrName);
        // The reference to the match goes to the caller, who must release it.
        if (bMatch)
            return pChild;
        IXMLDOMNode* pNext = NULL;
        if (pChild->get_nextSibling(&pNext) != S_OK)
            pNext = NULL;
        // The next sibling has to be fetched before this node is released.
        pChild->Release();
        pChild = pNext;
    }
    return NULL;
}

} // namespace

BOOL ReadLinkDocument(IXMLDOMElement* pRoot, CString& strAddress)
{
    if (pRoot == NULL)
        return FALSE;
    int nVersion = 0;
    try
    {
        if (!XmlGetAttrInt(pRoot, "Version", nVersion) || nVersion != LINK_DOCUMENT_VERSION)
            return FALSE;
    }
    catch (long)
    {
        return FALSE;
    }
    IXMLDOMNode* pParam = FindChild(pRoot, L"Param");
    if (pParam == NULL)
        return FALSE;
    CString strUrl;
    BOOL bUrl = XmlGetAttrString(pParam, "Url", strUrl);
    pParam->Release();
    CPageLink link;
    if (!bUrl || !link.Parse(strUrl) || link.GetScheme() == CPageLink::SchemeNone)
        return FALSE;
    strAddress = link.GetText();
    return TRUE;
}
