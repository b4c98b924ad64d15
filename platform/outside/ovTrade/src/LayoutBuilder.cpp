// CLayoutBuilder: the parts of the trade-view configuration document that suit a service.
#include "ovTrade.h"

#include <XTPPropExchangeXMLNode.h>

#include <memory>
#include <stdlib.h>
#include <vector>

namespace {
// The text replaces the built-in resource for the whole process. The flag is separate so that a
// text set as empty still counts as set, and GetSection then returns nothing instead of reading
// the resource.
CString g_strDocumentText;
bool g_bHasDocumentText = false;

// The DOM hands over a string that the caller must free; freeing NULL is allowed, so a failed call
// needs no branch of its own.
CString NodeName(IXMLDOMNode* pNode)
{
    BSTR b = NULL;
    CString s;
    if (SUCCEEDED(pNode->get_nodeName(&b)) && b != NULL)
        s = CString(b);
    ::SysFreeString(b);
    return s;
}

// An element keeps its place when it names no trade kinds or shares one with the mask.
bool SuitsMask(IXMLDOMNode* pNode, int nMask)
{
    IXMLDOMElement* pElement = NULL;
    if (FAILED(pNode->QueryInterface(IID_IXMLDOMElement, (void**)&pElement)) || pElement == NULL)
        return true;
    BSTR name = ::SysAllocString(L"type");
    VARIANT v;
    ::VariantInit(&v);
    const HRESULT hr = pElement->getAttribute(name, &v);
    ::SysFreeString(name);
    pElement->Release();
    // A missing attribute comes back as S_FALSE, which SUCCEEDED would accept, hence the test
    // against S_OK.
    if (hr != S_OK || v.vt != VT_BSTR)
    {
        ::VariantClear(&v);
        return true;
    }
    // The attribute is a decimal bit set: 6 meets mask 2 and stays, but shares no bit with mask 1
    // and goes. Text that is not a number reads as 0 and suits no mask.
    const int nType = (int)wcstol(v.bstrVal, NULL, 10);
    ::VariantClear(&v);
    return (nType & nMask) != 0;
}

// Removes the children named pszChild that do not suit the mask; with pszChild null, walks one
// level down first (the menu's sections hold the popups).
void DropUnsuited(IXMLDOMNode* pParent, LPCSTR pszChild, int nMask)
{
    // The children are gathered before any is removed, since a removed node no longer leads to its
    // next sibling. Each pointer holds a reference, released at the end of the second loop.
    std::vector<IXMLDOMNode*> children;
    IXMLDOMNode* pChild = NULL;
    pParent->get_firstChild(&pChild);
    while (pChild != NULL)
    {
        children.push_back(pChild);
        IXMLDOMNode* pNext = NULL;
        pChild->get_nextSibling(&pNext);
        pChild = pNext;
    }
    for (IXMLDOMNode* p : children)
    {
        DOMNodeType type = NODE_INVALID;
        p->get_nodeType(&type);
        if (type == NODE_ELEMENT)
        {
            if (pszChild == NULL)
                DropUnsuited(p, "PopupMenu", nMask);
            else if (NodeName(p) == pszChild && !SuitsMask(p, nMask))
            {
                // removeChild returns the node with a reference of its own, apart from the one
                // held in the list.
                IXMLDOMNode* pOld = NULL;
                if (SUCCEEDED(pParent->removeChild(p, &pOld)) && pOld != NULL)
                    pOld->Release();
            }
        }
        p->Release();
    }
}
} // namespace

void CLayoutBuilder::SetDocumentText(LPCSTR pszText)
{
    g_bHasDocumentText = pszText != NULL;
    g_strDocumentText = pszText != NULL ? pszText : "";
}

CString CLayoutBuilder::GetSection(LPCSTR pszSection, int nMask, UINT nResourceId, HINSTANCE hInstance)
{
    CString strText;
    if (g_bHasDocumentText)
        strText = g_strDocumentText;
    else
    {
        HRSRC hRes = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nResourceId), "FILE");
        HGLOBAL hData = hRes != NULL ? ::LoadResource(hInstance, hRes) : NULL;
        // Resource bytes carry no terminator, so the text is built with the resource's size.
        const char* p = hData != NULL ? (const char*)::LockResource(hData) : NULL;
        if (p != NULL)
            strText = CString(p, (int)::SizeofResource(hInstance, hRes));
    }
    if (strText.IsEmpty())
        return CString();
    CXTPPropExchangeXMLNode root(TRUE, NULL, "KWConfig");
    if (!root.LoadFromString(strText))
        return CString();
    // The section object is owned here and freed on every way out.
    std::unique_ptr<CXTPPropExchangeXMLNode> section(root.GetSection(pszSection));
    if (section == nullptr || section->GetElement() == NULL)
        return CString();
    // Groups and menu popups stay when their trade kinds meet the service's.
    const bool bMenu = strcmp(pszSection, "TradeMenu") == 0;
    // The pruning changes the tree just parsed, so it must come before GetXML. The source text
    // stays whole, and a later call with another mask starts from the full document.
    DropUnsuited(section->GetElement(), bMenu ? NULL : "GroupDoc", nMask);
    CString strXml;
    section->GetXML(strXml);
    return strXml;
}

CString CLayoutBuilder::GetMenuXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance)
{
    return GetSection("TradeMenu", nSupportTrade, nResourceId, hInstance);
}

CString CLayoutBuilder::GetLayoutXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance)
{
    return GetSection("GroupDocs", nSupportTrade, nResourceId, hInstance);
}
