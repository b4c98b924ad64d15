#pragma once
// CPageLink: a page address "scheme[/qualifier]://location[?query]" with the schemes page (1),
// http (2), module (3), ohttp (4) and ohttps (5); 0 = not an address.
#include <afxwin.h>

class IPropNode;

class CPageLink
{
public:
    enum
    {
        SchemeNone = 0,
        SchemePage = 1,
        SchemeHttp = 2,
        SchemeModule = 3,
        SchemeOHttp = 4,
        SchemeOHttps = 5,
        SchemeCount = 6
    };

    CPageLink();
    CPageLink(const CPageLink& link);
    CPageLink& operator=(const CPageLink& link);

    // FALSE (link unchanged) without "://" or with an unknown scheme (case ignored).
    BOOL Parse(LPCTSTR pszText);
    // Schemes 1 to 3 only; the text becomes Format of the parts.
    BOOL Set(int nScheme, LPCTSTR pszLocation, LPCTSTR pszQuery);
    // Scheme 0 and every text emptied except the qualifier.
    void Clear();

    // "page://loc", "http://loc", "module://loc"; ohttp and ohttps give "http://" and
    // "https://"; "?query" appended when not empty; other schemes give an empty text.
    static CString Format(int nScheme, LPCTSTR pszLocation, LPCTSTR pszQuery);
    // "ohttp/help://location[?query]": the help addresses.
    static CString FormatHelpLink(LPCTSTR pszLocation, LPCTSTR pszQuery);
    static CString GetLinkSchemeName(int nScheme);
    // "://" at a position above 0.
    static BOOL IsUrlText(LPCTSTR pszText);

    // Same non-zero scheme, location and query equal ignoring case.
    BOOL Equals(const CPageLink& link) const;
    BOOL NotEquals(const CPageLink& link) const { return !Equals(link); }
    // The text parsed into a new link and compared; FALSE when it does not parse.
    BOOL EqualsText(LPCTSTR pszText) const;
    BOOL NotEqualsText(LPCTSTR pszText) const { return !EqualsText(pszText); }

    // The link element of a link file on a property node: Version='100' and a child "Param"
    // whose "Url" is the address with the HTML server and the installation folder written as
    // [OVK.HTMLSERVER] and [OVK.INSTALLFOLDER]. Reading leaves the macros in place.
    BOOL ReadLinkNode(IPropNode* pNode);
    BOOL WriteLinkNode(IPropNode* pNode) const;

    int GetScheme() const { return m_nScheme; }
    CString GetText() const { return m_strText; }
    CString GetQualifier() const { return m_strQualifier; }
    CString GetLocation() const { return m_strLocation; }
    CString GetQuery() const { return m_strQuery; }
    CString GetExtra() const { return m_strExtra; }
    void SetExtra(LPCTSTR pszExtra) { m_strExtra = pszExtra; }

private:
    CString m_strText;
    int m_nScheme;
    CString m_strQualifier;
    CString m_strLocation;
    CString m_strQuery;
    CString m_strExtra;
};
