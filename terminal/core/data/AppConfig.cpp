/*
 * Answers lookups from the main configuration XML, which CAppFolders finds and parses. No parsed
 * document is kept here: each lookup loads it again, so a changed file counts from the next call
 * on. m_bLoaded only records that a load has succeeded.
 */
#include "AppConfig.h"

#include "AppFolders.h"
#include "XmlDoc.h"

namespace {

// The first node the pattern selects from the root of the document; the caller releases it.
IXMLDOMNode* SelectNode(const CXmlDoc& doc, LPCTSTR pszPattern)
{
    IXMLDOMElement* pRoot = doc.GetRoot();
    if (pRoot == NULL)
        return NULL;
    BSTR bstrPattern = CString(pszPattern).AllocSysString();
    IXMLDOMNode* pNode = NULL;
    // selectSingleNode returns S_FALSE when nothing matches, which SUCCEEDED would let through,
    // hence the test against S_OK.
    if (bstrPattern == NULL || pRoot->selectSingleNode(bstrPattern, &pNode) != S_OK)
        pNode = NULL;
    ::SysFreeString(bstrPattern);
    return pNode;
}

} // namespace

CAppConfig::CAppConfig() : m_bLoaded(FALSE)
{
}

CAppConfig::~CAppConfig()
{
}

BOOL CAppConfig::Load()
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    m_bLoaded = TRUE;
    return TRUE;
}

BOOL CAppConfig::LoadMoreMaps()
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    m_bLoaded = TRUE;
    return TRUE;
}

void CAppConfig::Clear()
{
    // No menus are built from the configuration yet.
}

BOOL CAppConfig::GetUrlByType(int nType, CString& strUrl) const
{
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    CString strPattern;
    // Type 3 gives //Urls/Item[@Type='3'].
    strPattern.Format("//Urls/Item[@Type='%d']", nType);
    IXMLDOMNode* pItem = SelectNode(doc, strPattern);
    if (pItem == NULL)
        return FALSE;
    CString strValue;
    BOOL bResult = XmlGetAttrString(pItem, "Url", strValue);
    pItem->Release();
    // Written only on success, so a default the caller put in strUrl survives a failed lookup.
    if (bResult)
        strUrl = strValue;
    return bResult;
}

CAppConfig& GetAppConfig()
{
    static CAppConfig config;
    return config;
}
