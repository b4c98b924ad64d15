// COVSymbolListMgr: lists and groups handed out as fixed records, and the editing of user lists.
#include "ovSymbol.h"

#include <cstring>

namespace {
// Trim works on the token in place, so the stored IDs carry no outer blanks. Positions used by the
// editing methods count these cleaned tokens, not the raw commas.
void SplitIDs(const CString& strIDs, std::vector<CString>& out)
{
    out.clear();
    int nPos = 0;
    while (nPos >= 0) {
        CString tok = strIDs.Tokenize(",", nPos);
        if (nPos >= 0 && !tok.Trim().IsEmpty())
            out.push_back(tok);
    }
}

// Reverses SplitIDs. A list that has been split and joined comes out tidied: "A, ,B" becomes
// "A,B".
CString JoinIDs(const std::vector<CString>& ids)
{
    CString str;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            str += ",";
        str += ids[i];
    }
    return str;
}

void CopyText(char* pDest, size_t nSize, const CString& str)
{
    // Clearing the whole field ends the text with a zero even when it is cut, and leaves no old
    // bytes behind. nSize must be at least 1, or nSize - 1 would wrap around.
    memset(pDest, 0, nSize);
    const size_t n = (size_t)str.GetLength() < nSize - 1 ? (size_t)str.GetLength() : nSize - 1;
    memcpy(pDest, (LPCSTR)str, n);
}
}

BOOL COVSymbolListMgr::MakeSymbolInfo(const CString& strID, SymbolInfo* pInfo)
{
    // The record is cleared before the check, so a rejected ID leaves it all zero. pInfo must not
    // be null; callers check that.
    memset(pInfo, 0, sizeof(*pInfo));
    if (strID.IsEmpty() || strID.GetLength() > 15)
        return FALSE;
    CopyText(pInfo->szID, sizeof(pInfo->szID), strID);
    // The code is what stands before the last dot: "ABC.X" gives "ABC" and "A.B.X" gives "A.B".
    // With no dot, or only a leading one, the whole ID is used.
    const int nDot = strID.ReverseFind('.');
    CopyText(pInfo->szCode, sizeof(pInfo->szCode), nDot > 0 ? strID.Left(nDot) : strID);
    CString strName;
    int nExch = 0;
    if (m_pSymbolTable != NULL) {
        // If the table does not know the symbol, the exchange stays 0 and the name is empty, but
        // the record still counts as made.
        if (m_pSymbolTable->LookUpSymbolGetInt(OVSYM_FIELD_EXCH, strID, "", nExch))
            pInfo->nExchID = (INT16)nExch;
        m_pSymbolTable->LookUpSymbolGetString(OVSYM_FIELD_NAME, strID, "", strName);
    }
    // The name field: 48 bytes from offset 34.
    char* pName = reinterpret_cast<char*>(pInfo) + 34;
    // Written through a raw offset, so any change to the layout of SymbolInfo must keep these 48
    // bytes in place. The name gets at most 47 of them.
    CopyText(pName, 48, strName);
    return TRUE;
}

int COVSymbolListMgr::GetOVSymbolListCount(int nKind)
{
    return nKind == 1 ? (int)m_lists.size() : nKind == 6 ? (int)m_holdings.size() : 0;
}

// Kind 1 reads the user's lists and kind 6 the holding lists; other kinds fail. Texts too long for
// the record are cut.
BOOL COVSymbolListMgr::GetOVSymbolListInfo(int nIndex, OVSymbolListInfo* pInfo, int nKind)
{
    const std::vector<List>* pFrom = nKind == 1 ? &m_lists : nKind == 6 ? &m_holdings : NULL;
    if (pInfo == NULL || pFrom == NULL || nIndex < 0 || nIndex >= (int)pFrom->size())
        return FALSE;
    CopyText(pInfo->szID, sizeof(pInfo->szID), (*pFrom)[nIndex].strID);
    CopyText(pInfo->szName, sizeof(pInfo->szName), (*pFrom)[nIndex].strName);
    return TRUE;
}

// Only kind 1 has symbols here, so a holding list gives 0. The count uses the same split as
// GetOVSymbolInfo, which makes 0 to count - 1 its valid positions.
int COVSymbolListMgr::GetOVSymbolCount(const CString& strListID, int nKind)
{
    const int n = nKind == 1 ? FindList(strListID) : -1;
    if (n < 0)
        return 0;
    std::vector<CString> ids;
    SplitIDs(m_lists[n].strIDs, ids);
    return (int)ids.size();
}

BOOL COVSymbolListMgr::GetOVSymbolInfo(const CString& strListID, int nPos, SymbolInfo* pInfo, int nKind)
{
    const int n = nKind == 1 ? FindList(strListID) : -1;
    if (n < 0 || pInfo == NULL)
        return FALSE;
    std::vector<CString> ids;
    SplitIDs(m_lists[n].strIDs, ids);
    if (nPos < 0 || nPos >= (int)ids.size())
        return FALSE;
    return MakeSymbolInfo(ids[nPos], pInfo);
}

BOOL COVSymbolListMgr::GetSymbolInfos(int /*nExch*/, int /*nKind*/, SymbolInfo** ppInfos, int* pCount)
{
    if (ppInfos == NULL || pCount == NULL)
        return FALSE;
    *ppInfos = NULL;
    *pCount = 0;
    const int n = m_pSymbolTable != NULL ? m_pSymbolTable->GetSymbolCount() : 0;
    if (n <= 0)
        return FALSE;
    // The block comes from the COM allocator and passes to the caller, who must return it through
    // FreeSymbolInfos.
    SymbolInfo* pInfos = static_cast<SymbolInfo*>(::CoTaskMemAlloc(sizeof(SymbolInfo) * (size_t)n));
    if (pInfos == NULL)
        return FALSE;
    // A symbol whose ID does not fit leaves a zeroed record instead of being dropped, so record i
    // always matches symbol i of the table.
    for (int i = 0; i < n; ++i)
        MakeSymbolInfo(m_pSymbolTable->GetSymbolAt(i), &pInfos[i]);
    *ppInfos = pInfos;
    *pCount = n;
    return TRUE;
}

void COVSymbolListMgr::FreeSymbolInfos(SymbolInfo* pInfos)
{
    ::CoTaskMemFree(pInfos);
}

// Removes the one symbol at nPos, not the list itself. The change stays in memory until
// SaveSymbolList.
BOOL COVSymbolListMgr::DeleteSymbolList(const CString& strListID, int nPos)
{
    const int n = FindList(strListID);
    if (n < 0)
        return FALSE;
    std::vector<CString> ids;
    SplitIDs(m_lists[n].strIDs, ids);
    if (nPos < 0 || nPos >= (int)ids.size())
        return FALSE;
    ids.erase(ids.begin() + nPos);
    m_lists[n].strIDs = JoinIDs(ids);
    return TRUE;
}

// Shared check for inserting and replacing. It returns the list's index with the trimmed symbol
// and the split IDs, or -1, in which case ids is not filled.
int COVSymbolListMgr::PrepareEdit(const CString& strListID, const CString& strSymbol, CString& strID,
                                  std::vector<CString>& ids) const
{
    const int n = FindList(strListID);
    strID = strSymbol;
    strID.Trim();
    // A symbol must fit a record and must not split the list.
    if (n < 0 || strID.IsEmpty() || strID.GetLength() > 15 || strID.Find(',') >= 0)
        return -1;
    SplitIDs(m_lists[n].strIDs, ids);
    return n;
}

BOOL COVSymbolListMgr::InsertSymbolList(const CString& strListID, int nPos, const CString& strSymbol, BOOL bBefore)
{
    CString strID;
    std::vector<CString> ids;
    const int n = PrepareEdit(strListID, strSymbol, strID, ids);
    // nPos must name an existing symbol; an empty list accepts only 0. To append to a list of
    // three, pass 2 with bBefore FALSE.
    if (n < 0 || nPos < 0 || nPos > (int)ids.size() || (!ids.empty() && nPos == (int)ids.size()))
        return FALSE;
    // For "A,B,C" and nPos 1, inserting X before gives "A,X,B,C" and after gives "A,B,X,C". In an
    // empty list bBefore makes no difference.
    const int nAt = (!bBefore && !ids.empty()) ? nPos + 1 : nPos;
    ids.insert(ids.begin() + nAt, strID);
    m_lists[n].strIDs = JoinIDs(ids);
    return TRUE;
}

BOOL COVSymbolListMgr::ReplaceSymbolList(const CString& strListID, int nPos, const CString& strSymbol)
{
    CString strID;
    std::vector<CString> ids;
    const int n = PrepareEdit(strListID, strSymbol, strID, ids);
    if (n < 0 || nPos < 0 || nPos >= (int)ids.size())
        return FALSE;
    ids[nPos] = strID;
    m_lists[n].strIDs = JoinIDs(ids);
    return TRUE;
}

BOOL COVSymbolListMgr::SaveSymbolList()
{
    if (m_strFile.IsEmpty())
        return FALSE;
    // The whole file is rewritten in a temporary copy and moved over the old one.
    const CString strTemp = m_strFile + ".tmp";
    ::DeleteFileA(strTemp);
    // Copying first carries over the sections not rewritten here, such as Holdings, Default and
    // the groups. A file that does not exist yet is no error.
    if (::GetFileAttributesA(m_strFile) != INVALID_FILE_ATTRIBUTES && !::CopyFileA(m_strFile, strTemp, FALSE))
        return FALSE;
    // The section is emptied first, because with three lists now and five before, keys 4 and 5
    // would otherwise survive.
    BOOL bOk = ::WritePrivateProfileSectionA("Lists", "", strTemp);
    for (size_t i = 0; bOk && i < m_lists.size(); ++i) {
        CString strKey, strValue;
        strKey.Format("%d", (int)i + 1);
        // Same "id;name;symbols" form that Split3 takes apart in LoadLists.
        strValue.Format("%s;%s;%s", (LPCSTR)m_lists[i].strID, (LPCSTR)m_lists[i].strName, (LPCSTR)m_lists[i].strIDs);
        bOk = ::WritePrivateProfileStringA("Lists", strKey, strValue, strTemp);
    }
    ::WritePrivateProfileStringA(NULL, NULL, NULL, strTemp);
    // The old file is replaced only after every write succeeded. On failure it stays as it was and
    // the temporary copy is deleted.
    if (!bOk || !::MoveFileExA(strTemp, m_strFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(strTemp);
        return FALSE;
    }
    return TRUE;
}

BOOL COVSymbolListMgr::GetSymbolListIDs(int nType, const CString& strListID, CString& strIDs)
{
    if (nType != 0 && nType != 1)
        return FALSE;
    return GetSymoblIDList(strListID, strIDs, 1);
}

// "G1,S1" finds the sub-group by its ID, while a bare "G1" gives the first sub-group. Groups
// without sub-groups are passed over, so their ID gives NULL.
COVSymbolListMgr::SubGroup* COVSymbolListMgr::FindSubGroup(int nKind, const CString& strID) const
{
    const int nComma = strID.Find(',');
    const CString strGroup = nComma < 0 ? strID : strID.Left(nComma);
    for (Group* g : m_groups) {
        if (g->nType != nKind || g->strName != strGroup || g->subs.empty())
            continue;
        if (nComma < 0)
            return g->subs[0];
        const CString strSub = strID.Mid(nComma + 1);
        for (SubGroup* s : g->subs)
            if (s->strID == strSub)
                return s;
    }
    return NULL;
}

// A sub-group's handle, or a group's (its symbols are its first sub-group's).
COVSymbolListMgr::SubGroup* COVSymbolListMgr::FindHandle(void* hGroup) const
{
    // The handle is only compared with known pointers and not dereferenced, so an unknown or null
    // one gives NULL.
    for (Group* g : m_groups)
    {
        if (g == hGroup)
            return g->subs.empty() ? NULL : g->subs[0];
        for (SubGroup* s : g->subs)
            if (s == hGroup)
                return s;
    }
    return NULL;
}

BOOL COVSymbolListMgr::GetGroupName(int nKind, const CString& strID, CString& strName, int /*nFlag*/)
{
    const SubGroup* s = FindSubGroup(nKind, strID);
    if (s == NULL)
        return FALSE;
    strName = s->strName;
    // For a bare group ID, strName holds the first sub-group's name at this point; the group's
    // title replaces it if there is one.
    if (strID.Find(',') < 0)
        for (Group* g : m_groups)
            if (g->nType == nKind && g->strName == strID && !g->strTitle.IsEmpty())
                strName = g->strTitle;
    return TRUE;
}

// A group's ID ("group") gives the group, whose sub-groups GetGroupCount walks; "group,sub" gives
// the sub-group.
BOOL COVSymbolListMgr::GetGroupHandle(int nKind, const CString& strID, void** phGroup, int /*nFlag*/)
{
    // A bare group ID is judged by its first sub-group, so the whole group is refused while that
    // one is pending. phGroup is written only on success.
    SubGroup* s = FindSubGroup(nKind, strID);
    if (phGroup == NULL || s == NULL || s->bPending)
        return FALSE;
    *phGroup = s;
    // Finds the group that owns s and returns it instead, since GetGroupCount accepts only a group
    // as parent.
    if (strID.Find(',') < 0)
        for (Group* g : m_groups)
            if (g->nType == nKind && !g->subs.empty() && g->subs[0] == s)
                *phGroup = g;
    return TRUE;
}

BOOL COVSymbolListMgr::GetGroupSymbolInfo(void* hGroup, int nPos, SymbolInfo* pInfo)
{
    // A group handle reads from its first sub-group, as in GetGroupSymbolCount, so both agree on
    // the valid positions.
    const SubGroup* s = FindHandle(hGroup);
    if (s == NULL || pInfo == NULL)
        return FALSE;
    std::vector<CString> ids;
    SplitIDs(s->strIDs, ids);
    if (nPos < 0 || nPos >= (int)ids.size())
        return FALSE;
    return MakeSymbolInfo(ids[nPos], pInfo);
}
