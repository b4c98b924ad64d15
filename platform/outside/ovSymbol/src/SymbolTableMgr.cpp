/*
 * Keeps the table of known symbols and answers field lookups on it. Symbols arrive as fixed-width
 * cells through AddSymbols, or one at a time when a lookup misses and FindOrLearn asks the
 * market-data source for the code. Records live in m_symbols by ID, while m_order holds the same
 * keys in order of arrival; both must change together. The Set methods work only on symbols
 * already listed. The source pointer is shared by all tables in the process, whereas the
 * authorised exchanges belong to each table and are replaced as a whole.
 */
#include "ovSymbol.h"

#include "KNProxyApi.h"
#include "OVSProxyApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

CSymbolTableMgr::SymbolInfoSource g_pfnSymbolInfo = NULL;

// A source that was set replaces the library call entirely; with NULL the library is asked. Zero
// means no record.
int AskSymbolInfo(const char* pszID, SymbolInfo* pInfo)
{
    return g_pfnSymbolInfo != NULL ? g_pfnSymbolInfo(pszID, pInfo) : KNGetSymbolInfo(pszID, pInfo);
}

// The record's name text (the 50 bytes after the two codes).
CString RecordName(const SymbolInfo& info)
{
    const char* pszName = reinterpret_cast<const char*>(info.reserved);
    // strnlen stops at the field's size, so a name that fills the whole field needs no terminating
    // zero.
    CString strName(pszName, (int)strnlen(pszName, sizeof(info.reserved)));
    strName.Trim();
    return strName;
}

} // namespace

void CSymbolTableMgr::SetSymbolInfoSource(SymbolInfoSource pfnSource)
{
    g_pfnSymbolInfo = pfnSource;
}

CSymbolTableMgr::CSymbolTableMgr() : m_nInitAuth(0) {}
CSymbolTableMgr::~CSymbolTableMgr() {}

// Cells are 15 bytes wide, padded with blanks and without terminators, so cell 2 starts at byte
// 30. The caller must supply nCount * 15 readable bytes.
CString CSymbolTableMgr::Cell(LPCSTR pszIDs, int nIndex)
{
    char buf[16] = "";
    memcpy(buf, pszIDs + nIndex * 15, 15);
    buf[15] = '\0';
    CString str(buf);
    str.Trim();
    return str;
}

void CSymbolTableMgr::Put(int nExch, const CString& strID)
{
    const std::string key((LPCSTR)strID);
    auto it = m_symbols.find(key);
    if (it == m_symbols.end()) {
        // A new symbol starts with its ID as name, kind 1, category 0 and no title. One already
        // listed just gets the new exchange and keeps its title, kind and further fields.
        m_symbols[key] = Symbol{nExch, strID, 1, CString(), 0, strID, {}, {}, {}, false};
        m_order.push_back(key);
    } else {
        it->second.nExch = nExch;
    }
}

// Counts the call for the exchange and leaves the symbols as they are.
BOOL CSymbolTableMgr::RebuildSymbolTable(LPCSTR /*pszText*/, int nExch)
{
    ++m_rebuilds[nExch];
    return TRUE;
}

BOOL CSymbolTableMgr::UpdateSymbols(int nExch, LPCSTR pszIDs, int nCount)
{
    // An update adds or re-assigns symbols; those absent from the cells stay listed.
    return AddSymbols(nExch, pszIDs, nCount);
}

BOOL CSymbolTableMgr::AddSymbols(int nExch, LPCSTR pszIDs, int nCount)
{
    if (pszIDs == NULL || nCount < 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        const CString strID = Cell(pszIDs, i);
        // Blank cells are skipped, so fewer than nCount symbols may be added and the call still
        // succeeds.
        if (!strID.IsEmpty())
            Put(nExch, strID);
    }
    return TRUE;
}

// Matches the exact ID, with no case folding, no suffix and no question to the source. The setters
// rely on this, so they cannot list a symbol by accident.
CSymbolTableMgr::Symbol* CSymbolTableMgr::FindListed(const CString& strID)
{
    auto it = m_symbols.find(std::string((LPCSTR)strID));
    return it != m_symbols.end() ? &it->second : NULL;
}

BOOL CSymbolTableMgr::SetSymbolKind(const CString& strID, int nKind)
{
    Symbol* pSymbol = FindListed(strID);
    if (pSymbol == NULL)
        return FALSE;
    pSymbol->nKind = nKind;
    return TRUE;
}

BOOL CSymbolTableMgr::SetSymbolTitle(const CString& strID, const CString& strTitle)
{
    Symbol* pSymbol = FindListed(strID);
    if (pSymbol == NULL)
        return FALSE;
    pSymbol->strTitle = strTitle;
    return TRUE;
}

BOOL CSymbolTableMgr::SetSymbolCategory(const CString& strID, int nCategory)
{
    Symbol* pSymbol = FindListed(strID);
    if (pSymbol == NULL)
        return FALSE;
    pSymbol->nCategory = nCategory;
    return TRUE;
}

BOOL CSymbolTableMgr::RemoveSymbols(int /*nExch*/, LPCSTR pszIDs, int nCount)
{
    if (pszIDs == NULL || nCount < 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        const std::string key((LPCSTR)Cell(pszIDs, i));
        // m_order is searched only if a record was really erased; unknown IDs are passed over and
        // the call still returns TRUE.
        if (m_symbols.erase(key) != 0)
            m_order.erase(std::remove(m_order.begin(), m_order.end(), key), m_order.end());
    }
    return TRUE;
}

const CSymbolTableMgr::Symbol* CSymbolTableMgr::Find(const CString& strKey,
                                                     const CString& strQualifier) const
{
    CString strExch = strQualifier;
    strExch.Trim();
    auto it = m_symbols.find(std::string((LPCSTR)strKey));
    // A code alone is looked up with a market suffix given as qualifier, else with the default
    // market's; case is ignored.
    const BOOL bSuffix = !strExch.IsEmpty() && (strExch[0] < '0' || strExch[0] > '9');
    if (it == m_symbols.end())
    {
        // The key as given is tried first, then in upper case, so "6758.jp" finds "6758.JP".
        CString strUpper = strKey;
        strUpper.MakeUpper();
        it = m_symbols.find(std::string((LPCSTR)strUpper));
    }
    if (it == m_symbols.end() && !strKey.IsEmpty() && strKey.Find('.') < 0)
    {
        // "2330" with "US" looks for "2330.US"; with "" or the number "1" it looks for "2330.TW".
        CString strID = strKey + "." + (bSuffix ? strExch : CString("TW"));
        strID.MakeUpper();
        it = m_symbols.find(std::string((LPCSTR)strID));
    }
    if (it == m_symbols.end())
        return NULL;
    // A numeric qualifier must equal the symbol's exchange: "TXF" on exchange 7 is found with "7"
    // and refused with "1".
    if (!strExch.IsEmpty() && !bSuffix && atoi(strExch) != it->second.nExch)
        return NULL;
    return &it->second;
}

// Nothing is stored for a code the source does not know, so a later lookup of it asks again.
const CSymbolTableMgr::Symbol* CSymbolTableMgr::FindOrLearn(const CString& strKey,
                                                            const CString& strQualifier)
{
    const Symbol* pSymbol = Find(strKey, strQualifier);
    if (pSymbol != NULL || strKey.IsEmpty())
        return pSymbol;
    CString strID = strKey;
    strID.Trim();
    strID.MakeUpper();
    if (strID.IsEmpty() || strID.GetLength() > 15)
        return NULL;
    CString strExch = strQualifier;
    strExch.Trim();
    if (strID.Find('.') < 0)
        strID += "." + (!strExch.IsEmpty() && (strExch[0] < '0' || strExch[0] > '9') ? strExch : CString("TW"));
    SymbolInfo info = {};
    // A record without a positive exchange number counts as unknown.
    if (!AskSymbolInfo(strID, &info) || info.nExchID <= 0)
        return NULL;
    Put(info.nExchID, strID);
    if (Symbol* pLearnt = FindListed(strID))
    {
        pLearnt->strTitle = RecordName(info);
        // The name came with this record, so LearnTitle need not ask again, even if the name was
        // empty.
        pLearnt->bTitleAsked = true;
    }
    // Searches again instead of returning the new record, so a numeric qualifier is also checked
    // against the exchange just learnt.
    return Find(strKey, strQualifier);
}

void CSymbolTableMgr::LearnTitle(Symbol& symbol)
{
    if (symbol.bTitleAsked || !symbol.strTitle.IsEmpty())
        return;
    // Set before asking, so a failed or nameless answer is not asked for again on the next lookup.
    symbol.bTitleAsked = true;
    SymbolInfo info = {};
    if (AskSymbolInfo(symbol.strID, &info))
        symbol.strTitle = RecordName(info);
}

BOOL CSymbolTableMgr::LookUpSymbolGetString(int nField, CString strKey, CString strQualifier,
                                            CString& strValue)
{
    const Symbol* pSymbol = FindOrLearn(strKey, strQualifier);
    if (pSymbol == NULL)
        return FALSE;
    switch (nField) {
    case OVSYM_FIELD_NAME:
        strValue = pSymbol->strName;
        return TRUE;
    case OVSYM_FIELD_ID:
        strValue = pSymbol->strID;
        return TRUE;
    case OVSYM_FIELD_TITLE:
        // pSymbol is const, so the record is fetched again by its ID for LearnTitle to change.
        // Both point to the same record, and the next line sees the new title.
        LearnTitle(*FindListed(pSymbol->strID));
        strValue = pSymbol->strTitle;
        return TRUE;
    case OVSYM_FIELD_EXCH:
        strValue.Format("%d", pSymbol->nExch);
        return TRUE;
    default:
    {
        auto it = pSymbol->strings.find(nField);
        if (it == pSymbol->strings.end())
            return FALSE;
        strValue = it->second;
        return TRUE;
    }
    }
}

BOOL CSymbolTableMgr::LookUpSymbolGetInt(int nField, CString strKey, CString strQualifier, int& nValue)
{
    long l = 0;
    if (!LookUpSymbolGetValue(nField, strKey, strQualifier, l))
        return FALSE;
    nValue = (int)l;
    return TRUE;
}

BOOL CSymbolTableMgr::LookUpSymbolGetValue(int nField, CString strKey, CString strQualifier, long& lValue)
{
    const Symbol* pSymbol = FindOrLearn(strKey, strQualifier);
    if (pSymbol == NULL)
        return FALSE;
    switch (nField) {
    case OVSYM_FIELD_EXCH:
        lValue = pSymbol->nExch;
        return TRUE;
    case OVSYM_FIELD_KIND:
        lValue = pSymbol->nKind;
        return TRUE;
    case OVSYM_FIELD_CATEGORY:
        lValue = pSymbol->nCategory;
        return TRUE;
    default:
    {
        auto it = pSymbol->values.find(nField);
        if (it == pSymbol->values.end())
            return FALSE;
        lValue = it->second;
        return TRUE;
    }
    }
}

// pMap selects which of the record's maps to write, and an earlier value is replaced. Fields with
// a case of their own in the lookups are read from the record's members, so an entry stored here
// under such a field is not what they return.
template <class T>
BOOL CSymbolTableMgr::PutListedField(const CString& strID, std::map<int, T> Symbol::*pMap, int nField, const T& value)
{
    Symbol* pSymbol = FindListed(strID);
    if (pSymbol == NULL)
        return FALSE;
    (pSymbol->*pMap)[nField] = value;
    return TRUE;
}

BOOL CSymbolTableMgr::SetSymbolValue(const CString& strID, int nField, long lValue)
{
    return PutListedField(strID, &Symbol::values, nField, lValue);
}

BOOL CSymbolTableMgr::SetSymbolString(const CString& strID, int nField, const CString& strValue)
{
    return PutListedField(strID, &Symbol::strings, nField, strValue);
}

// Unlike the BOOL lookups, 0 means found; 1 means no such symbol and 2 that the attribute was not
// set.
int CSymbolTableMgr::LookUpSymbolGetExAttr(int nAttr, CString strKey, CString strQualifier, long& lValue)
{
    const Symbol* pSymbol = FindOrLearn(strKey, strQualifier);
    if (pSymbol == NULL)
        return 1;
    auto it = pSymbol->exAttrs.find(nAttr);
    if (it == pSymbol->exAttrs.end())
        return 2;
    lValue = it->second;
    return 0;
}

BOOL CSymbolTableMgr::SetSymbolExAttr(const CString& strID, int nAttr, long lValue)
{
    return PutListedField(strID, &Symbol::exAttrs, nAttr, lValue);
}

// Walks the symbols in order of arrival and takes the first match. Titles are compared as stored
// and the source is not asked, so a title not learnt yet cannot match.
BOOL CSymbolTableMgr::LookUpNameGetSymbolID(CString strName, CString& strID)
{
    for (const std::string& key : m_order) {
        const Symbol& symbol = m_symbols[key];
        if (symbol.strName == strName ||
            (!symbol.strTitle.IsEmpty() && symbol.strTitle.CompareNoCase(strName) == 0)) {
            strID = key.c_str();
            return TRUE;
        }
    }
    return FALSE;
}

CString CSymbolTableMgr::HandleDefaultExchangeSymbol(CString strSymbol)
{
    strSymbol.Trim();
    if (!strSymbol.IsEmpty() && strSymbol.Find('.') < 0)
        strSymbol += ".TW";
    return strSymbol;
}

void CSymbolTableMgr::InitAuthorizedExch()
{
    ++m_nInitAuth;
    char szList[OVSP_MAX_USERINFO] = "";
    if (!OVSGetUserInfo(LIF_Exch, szList, ""))
        szList[0] = '\0';
    szList[sizeof(szList) - 1] = '\0';
    SetAuthorizedExchText(szList);
}

BOOL CSymbolTableMgr::Init()
{
    InitAuthorizedExch();
    return TRUE;
}

int CSymbolTableMgr::SetAuthorizedExchText(LPCSTR pszList)
{
    CStringArray arrExch;
    CString strList = pszList != NULL ? pszList : "";
    int nStart = 0;
    // The limit includes the length itself, so the text after a last comma is visited once more as
    // an empty item and dropped: " 1 , 5 ," gives "1" and "5".
    while (nStart <= strList.GetLength()) {
        int nEnd = strList.Find(',', nStart);
        if (nEnd < 0)
            nEnd = strList.GetLength();
        CString strItem = strList.Mid(nStart, nEnd - nStart);
        strItem.Trim();
        if (!strItem.IsEmpty())
            arrExch.Add(strItem);
        nStart = nEnd + 1;
    }
    SetAuthorizedExch(arrExch);
    return (int)arrExch.GetSize();
}

void CSymbolTableMgr::SetAuthorizedExch(const CStringArray& arrExch)
{
    m_arrAuthExch.Copy(arrExch);
}

BOOL CSymbolTableMgr::IsAuthorizedExch(CString strExch)
{
    // Items are compared as text, so "TSE" and "1" are different entries.
    for (INT_PTR i = 0; i < m_arrAuthExch.GetSize(); ++i)
        if (m_arrAuthExch[i] == strExch)
            return TRUE;
    return FALSE;
}

CString CSymbolTableMgr::GetSymbolAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_order.size())
        return CString();
    return CString(m_order[nIndex].c_str());
}

int CSymbolTableMgr::GetRebuildCount(int nExch) const
{
    auto it = m_rebuilds.find(nExch);
    // Uses find, as a const method cannot let the map create an entry; an exchange never rebuilt
    // gives 0.
    return it == m_rebuilds.end() ? 0 : it->second;
}
