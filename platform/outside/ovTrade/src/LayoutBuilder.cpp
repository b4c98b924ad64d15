// CLayoutBuilder: sections of the trade-view configuration document.
#include "ovTrade.h"

#include <XTPPropExchangeXMLNode.h>

#include <memory>

namespace {
CString g_strDocumentText;
bool g_bHasDocumentText = false;
}

void CLayoutBuilder::SetDocumentText(LPCSTR pszText)
{
    g_bHasDocumentText = pszText != NULL;
    g_strDocumentText = pszText != NULL ? pszText : "";
}

CString CLayoutBuilder::GetSection(LPCSTR pszSection, UINT nResourceId, HINSTANCE hInstance)
{
    CString strText;
    if (g_bHasDocumentText)
        strText = g_strDocumentText;
    else
    {
        HRSRC hRes = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nResourceId), "FILE");
        HGLOBAL hData = hRes != NULL ? ::LoadResource(hInstance, hRes) : NULL;
        const char* p = hData != NULL ? (const char*)::LockResource(hData) : NULL;
        if (p != NULL)
            strText = CString(p, (int)::SizeofResource(hInstance, hRes));
    }
    if (strText.IsEmpty())
        return CString();
    // The document's root is "TradeView"; a text whose root is the section itself serves too.
    CXTPPropExchangeXMLNode root(TRUE, NULL, "TradeView");
    CString strXml;
    if (root.LoadFromString(strText))
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> section(root.GetSection(pszSection));
        if (section != nullptr)
            section->GetXML(strXml);
        return strXml;
    }
    CXTPPropExchangeXMLNode alone(TRUE, NULL, pszSection);
    if (alone.LoadFromString(strText))
        alone.GetXML(strXml);
    return strXml;
}

CString CLayoutBuilder::GetMenuXML(int /*nSupportTrade*/, UINT nResourceId, HINSTANCE hInstance)
{
    return GetSection("TradeMenu", nResourceId, hInstance);
}

CString CLayoutBuilder::GetLayoutXML(int /*nSupportTrade*/, UINT nResourceId, HINSTANCE hInstance)
{
    return GetSection("GroupDocs", nResourceId, hInstance);
}
