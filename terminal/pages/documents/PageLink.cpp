/*
 * Splits a page address into scheme, qualifier, location and query, builds addresses from such
 * parts, and compares them. Parse goes from text to parts and Set from parts to text; both store
 * the text along with the parts. ReadLinkNode and WriteLinkNode move the address in and out of the
 * "Url" of a "Param" child. Reading ends in Parse, so an address that does not parse makes the
 * read fail.
 */
#include "PageLink.h"

#include "AppFolders.h"
#include "LinkDocument.h"
#include "QuoteDataMgr.h"
#include "UrlMacros.h"
#include "XmlPropNode.h"

#include <mbstring.h>

namespace {

// The position in this table is the scheme number, so the order must match the Scheme constants.
const char* const kSchemeNames[CPageLink::SchemeCount] = {"", "page", "http", "module", "ohttp", "ohttps"};

} // namespace

CPageLink::CPageLink() : m_nScheme(SchemeNone)
{
}

CPageLink::CPageLink(const CPageLink& link)
    : m_strText(link.m_strText), m_nScheme(link.m_nScheme), m_strQualifier(link.m_strQualifier),
      m_strLocation(link.m_strLocation), m_strQuery(link.m_strQuery), m_strExtra(link.m_strExtra)
{
}

CPageLink& CPageLink::operator=(const CPageLink& link)
{
    m_nScheme = link.m_nScheme;
    m_strText = link.m_strText;
    m_strQualifier = link.m_strQualifier;
    m_strLocation = link.m_strLocation;
    m_strQuery = link.m_strQuery;
    m_strExtra = link.m_strExtra;
    return *this;
}

BOOL CPageLink::Parse(LPCTSTR pszText)
{
    CString strText(pszText);
    int nSep = strText.Find("://");
    if (nSep < 0)
        return FALSE;
    CString strScheme = strText.Left(nSep);
    CString strRest = strText.Mid(nSep + 3);
    int nSlash = strScheme.Find('/');
    if (nSlash >= 0)
    {
        m_strQualifier = strScheme.Mid(nSlash + 1);
        strScheme = strScheme.Left(nSlash);
    }
    int nScheme = SchemeNone;
    for (int i = SchemeNone; i < SchemeCount; ++i)
    {
        if (strScheme.CompareNoCase(kSchemeNames[i]) == 0)
        {
            nScheme = i;
            break;
        }
    }
    if (nScheme == SchemeNone)
        return FALSE;
    m_nScheme = nScheme;
    m_strText = strText;
    // Only the first question mark splits: "a?b?c" has the location "a" and the query "b?c".
    int nQuery = strRest.Find('?');
    if (nQuery < 0)
    {
        m_strLocation = strRest;
        m_strQuery.Empty();
    }
    else
    {
        m_strLocation = strRest.Left(nQuery);
        m_strQuery = strRest.Mid(nQuery + 1);
    }
    return TRUE;
}

BOOL CPageLink::Set(int nScheme, LPCTSTR pszLocation, LPCTSTR pszQuery)
{
    // Only the range from SchemePage to SchemeModule can be set; a refused scheme leaves the link
    // unchanged.
    if (nScheme < SchemePage || nScheme > SchemeModule)
        return FALSE;
    m_nScheme = nScheme;
    m_strLocation = pszLocation;
    m_strQuery = pszQuery;
    m_strText = Format(nScheme, pszLocation, pszQuery);
    return TRUE;
}

void CPageLink::Clear()
{
    m_nScheme = SchemeNone;
    m_strText.Empty();
    m_strLocation.Empty();
    m_strQuery.Empty();
    m_strExtra.Empty();
}

// The ohttp and ohttps schemes are written as plain http and https. The text therefore does not
// lead back to them: Parse reads the first as http and refuses the second, which is not in the
// table. An unknown scheme gives an empty string.
CString CPageLink::Format(int nScheme, LPCTSTR pszLocation, LPCTSTR pszQuery)
{
    CString strText;
    switch (nScheme)
    {
    case SchemePage:
    case SchemeHttp:
    case SchemeModule:
        strText.Format("%s://%s", kSchemeNames[nScheme], pszLocation != NULL ? pszLocation : "");
        break;
    case SchemeOHttp:
        strText.Format("%s://%s", "http", pszLocation != NULL ? pszLocation : "");
        break;
    case SchemeOHttps:
        strText.Format("%s://%s", "https", pszLocation != NULL ? pszLocation : "");
        break;
    default:
        return strText;
    }
    if (pszQuery != NULL && *pszQuery != 0)
    {
        CString strFull;
        // A second string takes the result, because Format must not write into a string whose
        // buffer is one of its own arguments.
        strFull.Format("%s?%s", (LPCTSTR)strText, pszQuery);
        strText = strFull;
    }
    return strText;
}

CString CPageLink::FormatHelpLink(LPCTSTR pszLocation, LPCTSTR pszQuery)
{
    CString strText;
    // Unlike Format, this keeps "ohttp" in the text, so Parse gets back both the scheme and the
    // "help" qualifier.
    strText.Format("%s://%s", "ohttp/help", pszLocation != NULL ? pszLocation : "");
    if (pszQuery != NULL && *pszQuery != 0)
    {
        CString strFull;
        strFull.Format("%s?%s", (LPCTSTR)strText, pszQuery);
        strText = strFull;
    }
    return strText;
}

CString CPageLink::GetLinkSchemeName(int nScheme)
{
    return nScheme >= 0 && nScheme < SchemeCount ? CString(kSchemeNames[nScheme]) : CString();
}

BOOL CPageLink::IsUrlText(LPCTSTR pszText)
{
    // At least one character must stand before the separator, so "://x" is no URL. Whether the
    // scheme is known is not checked.
    return CString(pszText).Find("://") > 0;
}

// A link without a scheme equals nothing, not even another such link. Text, qualifier and extra
// are left out of the comparison. The multibyte compare ignores case without taking the second
// byte of a double-byte character for a letter.
BOOL CPageLink::Equals(const CPageLink& link) const
{
    if (m_nScheme == SchemeNone || m_nScheme != link.m_nScheme)
        return FALSE;
    return _mbsicmp((const unsigned char*)(LPCTSTR)m_strLocation, (const unsigned char*)(LPCTSTR)link.m_strLocation) == 0 &&
           _mbsicmp((const unsigned char*)(LPCTSTR)m_strQuery, (const unsigned char*)(LPCTSTR)link.m_strQuery) == 0;
}

BOOL CPageLink::EqualsText(LPCTSTR pszText) const
{
    CPageLink link;
    return pszText != NULL && link.Parse(pszText) && Equals(link);
}

BOOL CPageLink::ReadLinkNode(IPropNode* pNode)
{
    if (pNode == NULL)
        return FALSE;
    int nVersion = 0;
    if (!pNode->GetAttrInt("Version", nVersion) || nVersion != LINK_DOCUMENT_VERSION)
        return FALSE;
    // Clearing comes after the version check: a wrong version leaves the link as it was, while a
    // missing "Param" leaves it empty.
    Clear();
    IPropNode* pParam = pNode->GetChild("Param");
    if (pParam == NULL)
        return FALSE;
    CString strUrl;
    BOOL bUrl = pParam->GetAttrString("Url", strUrl);
    // The child is released before the results are looked at, so no return path below has to do
    // it.
    pParam->Release();
    return bUrl && Parse(strUrl);
}

BOOL CPageLink::WriteLinkNode(IPropNode* pNode) const
{
    if (pNode == NULL || !pNode->SetAttrInt("Version", LINK_DOCUMENT_VERSION))
        return FALSE;
    IPropNode* pParam = pNode->GetChild("Param");
    if (pParam == NULL)
        return FALSE;
    const CUrlMacroValues values = GetAppUrlMacroValues();
    BOOL bResult = pParam->SetAttr("Url", CollapseUrlMacrosWith(values, m_strText));
    pParam->Release();
    return bResult;
}
