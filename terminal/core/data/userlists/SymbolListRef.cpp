/*
 * Converts a symbol-list reference between its object form and one-line text of a digit, a comma
 * and an ID. The long form adds a semicolon, a name and the symbol IDs for user lists. Both
 * parsers share ParseKindAndID and end in Validate, whose result they return, while FormatEx
 * builds on Format. ParseLegacy stands apart with its own digit mapping and skips Validate.
 */
#include "SymbolListRef.h"

#include <mbstring.h>
#include <stdlib.h>

namespace {

CString AllSymbolsCaption()
{
    CString str;
    str.LoadString(IDS_SYMBOLLIST_ALL);
    return str;
}

} // namespace

CSymbolListRef::CSymbolListRef() : m_nType(kNone) {}

CSymbolListRef::CSymbolListRef(const CSymbolListRef& src)
    : m_nType(src.m_nType), m_strID(src.m_strID), m_strName(src.m_strName), m_strSymbolIDs(src.m_strSymbolIDs)
{
}

CSymbolListRef& CSymbolListRef::operator=(const CSymbolListRef& src)
{
    m_nType = src.m_nType;
    m_strID = src.m_strID;
    m_strName = src.m_strName;
    m_strSymbolIDs = src.m_strSymbolIDs;
    return *this;
}

CSymbolListRef::~CSymbolListRef() {}

void CSymbolListRef::Set(int nType, const CString& strID)
{
    m_nType = nType;
    m_strID = strID;
}

// Only type and ID make the identity, so two references with different names or symbol IDs can be
// equal. The ID comparison is case-sensitive.
BOOL CSymbolListRef::IsEqual(const CSymbolListRef& other) const
{
    return m_nType == other.m_nType &&
           _mbscmp((const unsigned char*)(LPCTSTR)m_strID, (const unsigned char*)(LPCTSTR)other.m_strID) == 0;
}

// For kAll the text carries the localized caption from the string table, not m_strID, so it varies
// with the resource language.
CString CSymbolListRef::Format() const
{
    CString str;
    if (m_nType == kNone)
        str = "1,";
    else if (m_nType == kAll)
        str.Format("%d,%s", kAll, AllSymbolsCaption());
    else
        str.Format("%d,%s", m_nType, m_strID);
    return str;
}

CString CSymbolListRef::FormatEx() const
{
    CString str = Format();
    // Both parts must be present. If either is empty, the result is the same as that of Format.
    if (m_nType == kUser && !m_strName.IsEmpty() && !m_strSymbolIDs.IsEmpty())
        str.AppendFormat(";%s,%s", m_strName, m_strSymbolIDs);
    return str;
}

void CSymbolListRef::ParseKindAndID(const CString& strText, BOOL bLong)
{
    // The comma must sit at index 1, so a type is a single character. Other text becomes a user
    // list without an ID.
    if (strText.Find(',') != 1)
    {
        m_nType = kUser;
        m_strID.Empty();
        return;
    }
    char digit[2] = {strText[0], 0};
    m_nType = (int)strtol(digit, NULL, 10);
    if (strText.GetLength() < 3)
        m_strID.Empty();
    else
    {
        CString strRest = strText.Mid(2);
        // "4,abc;Tech,X" has the rest "abc;Tech,X", so the long form takes "abc" as the ID. The
        // short form keeps the whole rest.
        int nSemi = bLong ? strRest.Find(';') : -1;
        m_strID = nSemi < 0 ? strRest : strRest.Left(nSemi);
    }
}

BOOL CSymbolListRef::Parse(const CString& strText)
{
    ParseKindAndID(strText, FALSE);
    return Validate();
}

BOOL CSymbolListRef::ParseEx(const CString& strText)
{
    ParseKindAndID(strText, TRUE);
    if (m_nType == kUser)
    {
        int nSemi = strText.Find(';');
        CString strRest = nSemi < 0 ? CString() : strText.Mid(nSemi + 1);
        // Only the first comma splits: "Tech,A,B" gives the name "Tech" and the symbol IDs "A,B".
        // A name therefore cannot contain a comma.
        int nComma = strRest.Find(',');
        if (nComma < 0)
        {
            m_strName = strRest;
            m_strSymbolIDs.Empty();
        }
        else
        {
            m_strName = strRest.Left(nComma);
            m_strSymbolIDs = strRest.Mid(nComma + 1);
        }
    }
    return Validate();
}

// Legacy digit 1 maps to type 2, and 3 stays 3. On FALSE the object is unchanged.
BOOL CSymbolListRef::ParseLegacy(const char* pszText)
{
    if (pszText == NULL || pszText[0] == 0 || pszText[1] != ',')
        return FALSE;
    if (pszText[0] == '1')
        m_nType = 2;
    else if (pszText[0] == '3')
        m_nType = 3;
    else
        return FALSE;
    m_strID = pszText + 2;
    return TRUE;
}

BOOL CSymbolListRef::Validate()
{
    if (m_nType < 0 || m_nType > kMaxKind)
        return FALSE;
    if (m_nType >= 1 && m_nType <= 3)
        return !m_strID.IsEmpty();
    // Name and symbol IDs count only as a pair, so half a pair is dropped without failing.
    if (m_strName.IsEmpty() || m_strSymbolIDs.IsEmpty())
    {
        m_strName.Empty();
        m_strSymbolIDs.Empty();
    }
    return TRUE;
}
