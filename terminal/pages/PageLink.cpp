#include "PageLink.h"

#include <mbstring.h>

namespace {

// Entries stand in the order of the scheme numbers, so a new scheme needs its name at the matching
// index.
const char* const kSchemeNames[CPageLink::SchemeCount] = {"", "page", "http", "module", "ohttp", "ohttps"};

} // namespace

CPageLink::CPageLink() : m_nScheme(SchemeNone)
{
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
    // Text that begins with "://" has an empty scheme name, matches entry 0 and is refused here
    // just like an unknown name.
    if (nScheme == SchemeNone)
        return FALSE;
    m_nScheme = nScheme;
    m_strText = strText;
    // Only the first "?" divides: "a?b?c" gives location a and query b?c.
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
    // Both o-schemes are written with the plain web prefix, so parsing an ohttp link's text gives
    // SchemeHttp.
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
    return CString(pszText).Find("://") > 0;
}

// Links without a scheme are unequal even to each other. The multibyte compare ignores case
// without changing trail bytes that look like letters.
BOOL CPageLink::Equals(const CPageLink& link) const
{
    if (m_nScheme == SchemeNone || m_nScheme != link.m_nScheme)
        return FALSE;
    return _mbsicmp((const unsigned char*)(LPCTSTR)m_strLocation, (const unsigned char*)(LPCTSTR)link.m_strLocation) == 0 &&
           _mbsicmp((const unsigned char*)(LPCTSTR)m_strQuery, (const unsigned char*)(LPCTSTR)link.m_strQuery) == 0;
}
