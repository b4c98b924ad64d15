/*
 * Loads symbol lists, holding lists and groups from SymbolList.ini into memory and answers queries
 * on them by index, ID or handle. Init sets the file path, then LoadLists and LoadGroups fill
 * m_lists, m_holdings and m_groups. Groups form a two-level tree of heap objects, and their raw
 * pointers are the handles given to callers. UpdateGroupType and UpdateGroup rebuild that tree, so
 * handles fetched earlier must not be used after them. Base attributes are not kept in memory:
 * they are read from the file on each request.
 */
#include "ovSymbol.h"

#include <algorithm>
#include <cstring>

namespace {
// Key=value pairs of an INI section, in file order.
std::vector<CString> ReadSection(const CString& strFile, const char* pszSection)
{
    std::vector<CString> out;
    std::vector<char> buf(65536);
    const DWORD n = ::GetPrivateProfileSectionA(pszSection, buf.data(), (DWORD)buf.size(), strFile);
    // The section comes back as strings that each end in a null. For "1=a" and "2=b", i goes 0, 4,
    // 8 and the loop stops because n is 8.
    for (DWORD i = 0; i < n && buf[i] != '\0';) {
        const char* p = &buf[i];
        const size_t len = strlen(p);
        const char* pEq = strchr(p, '=');
        // The key is dropped, so only file order and the value matter. The first '=' splits, which
        // lets a value contain further '=' signs.
        if (pEq != NULL)
            out.push_back(CString(pEq + 1));
        i += (DWORD)len + 1;
    }
    return out;
}

// Splits "a;b;c" into three parts (';' never occurs inside a Big5 character).
BOOL Split3(const CString& str, CString& a, CString& b, CString& c)
{
    // Only the first two semicolons split, so "A;B;C;D" gives "A", "B" and "C;D". With fewer than
    // two the outputs are left untouched.
    const int n1 = str.Find(';');
    if (n1 < 0)
        return FALSE;
    const int n2 = str.Find(';', n1 + 1);
    if (n2 < 0)
        return FALSE;
    a = str.Left(n1);
    b = str.Mid(n1 + 1, n2 - n1 - 1);
    c = str.Mid(n2 + 1);
    a.Trim();
    b.Trim();
    c.Trim();
    return TRUE;
}

int CountIDs(const CString& strIDs)
{
    int n = 0;
    int nPos = 0;
    while (nPos >= 0) {
        // Tokenize sets nPos to -1 once no token is left, and that last empty result must not be
        // counted. Blank tokens are skipped too: "A, ,B" counts as 2.
        CString tok = strIDs.Tokenize(",", nPos);
        if (nPos >= 0 && !tok.Trim().IsEmpty())
            ++n;
    }
    return n;
}
}

// The symbol table is owned here and deleted in the destructor. Lists and groups stay empty until
// Init supplies the path.
COVSymbolListMgr::COVSymbolListMgr()
    : m_pSymbolTable(new CSymbolTableMgr), m_bInit(FALSE), m_nExchChanges(0), m_nListReloads(0),
      m_nGroupReloads(0), m_nDefExchReloads(0)
{
}

COVSymbolListMgr::~COVSymbolListMgr()
{
    FreeGroups();
    delete m_pSymbolTable;
}

// Fails only for a null or empty folder. A missing file still gives TRUE, with empty lists. It can
// be called again, since both loaders discard the old contents first.
BOOL COVSymbolListMgr::Init(LPCSTR pszFolder, int /*nFlag*/)
{
    if (pszFolder == NULL || *pszFolder == '\0')
        return FALSE;
    m_strFile = pszFolder;
    if (m_strFile.Right(1) != "\\")
        m_strFile += "\\";
    m_strFile += "SymbolList.ini";
    LoadLists();
    LoadGroups();
    m_bInit = TRUE;
    return TRUE;
}

// Replaces the lists in memory with those in the file, so edits not yet written by SaveSymbolList
// are lost.
void COVSymbolListMgr::LoadLists()
{
    m_lists.clear();
    m_holdings.clear();
    m_strDefaultID.Empty();
    if (m_strFile.IsEmpty())
        return;
    for (const CString& str : ReadSection(m_strFile, "Lists")) {
        List l;
        // A value reads "id;name;symbols", the symbols being separated by commas. Entries without
        // two semicolons or with a blank ID are skipped; if an ID occurs twice, both stay and
        // FindList returns the first.
        if (Split3(str, l.strID, l.strName, l.strIDs) && !l.strID.IsEmpty())
            m_lists.push_back(l);
    }
    m_holdings.clear();
    for (const CString& str : ReadSection(m_strFile, "Holdings")) {
        List l;
        if (Split3(str, l.strID, l.strName, l.strIDs) && !l.strID.IsEmpty())
            m_holdings.push_back(l);
    }
    char buf[64] = "";
    ::GetPrivateProfileStringA("Default", "ID", "", buf, sizeof(buf), m_strFile);
    m_strDefaultID = buf;
}

// The vectors hold raw pointers, so sub-groups must be deleted before the group that lists them.
// Clearing m_groups at the end lets LoadGroups and the destructor both call this without deleting
// anything twice.
void COVSymbolListMgr::FreeGroups()
{
    for (Group* g : m_groups) {
        for (SubGroup* s : g->subs)
            delete s;
        delete g;
    }
    m_groups.clear();
}

void COVSymbolListMgr::LoadGroups()
{
    FreeGroups();
    if (m_strFile.IsEmpty())
        return;
    // Each type has its own section, Group0 to Group31. A group under a higher number is never
    // loaded.
    for (int nType = 0; nType < 32; ++nType) {
        CString strSection;
        strSection.Format("Group%d", nType);
        for (const CString& str : ReadSection(m_strFile, strSection)) {
            CString strGroup, strSub, strIDs;
            if (!Split3(str, strGroup, strSub, strIDs) || strGroup.IsEmpty() || strSub.IsEmpty())
                continue;
            // "id:name" gives the group a display name apart from its ID.
            CString strTitle;
            // "G1:Metals" is stored as strName "G1" and strTitle "Metals", so lookups go by
            // strName. A colon in first place does not split.
            const int nGroupColon = strGroup.Find(':');
            if (nGroupColon > 0) {
                strTitle = strGroup.Mid(nGroupColon + 1);
                strGroup = strGroup.Left(nGroupColon);
            }
            // Lines naming the same group within a type are merged: "G1;S1;A" and "G1;S2;B" make
            // one group with two sub-groups. The type is compared as well, so the same ID may
            // exist under several types.
            Group* pGroup = NULL;
            for (Group* g : m_groups)
                if (g->nType == nType && g->strName == strGroup)
                    pGroup = g;
            if (pGroup == NULL) {
                pGroup = new Group{nType, strGroup, {}, strTitle};
                m_groups.push_back(pGroup);
            }
            // A later line with a title replaces the earlier one; a line without a title leaves it
            // alone.
            if (!strTitle.IsEmpty())
                pGroup->strTitle = strTitle;
            // A lone "*" marks the sub-group as pending and its symbol string is stored empty.
            // GetGroupSymbolIDs then returns -1 for it, which callers can tell from an unknown ID.
            const BOOL bPending = strIDs == "*";
            // "id:name" gives the sub-group an ID apart from its name.
            CString strSubID = strSub;
            // "S1:Gold" gives ID "S1" and name "Gold"; plain "Gold" serves as both.
            const int nColon = strSub.Find(':');
            if (nColon > 0) {
                strSubID = strSub.Left(nColon);
                strSub = strSub.Mid(nColon + 1);
            }
            pGroup->subs.push_back(new SubGroup{strSub, bPending ? CString() : strIDs, strSubID, bPending});
        }
    }
}

// Exact comparison in list order, -1 when absent. The index holds only until the lists are
// reloaded.
int COVSymbolListMgr::FindList(const CString& strID) const
{
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].strID == strID)
            return (int)i;
    return -1;
}

int COVSymbolListMgr::GetDefaultListIdx()
{
    if (m_strDefaultID.IsEmpty())
        return -1;
    return FindList(m_strDefaultID);
}

BOOL COVSymbolListMgr::GetOVSymbolListInfo(int nIndex, COVSymbolListInfo* pInfo, int /*nFlag*/)
{
    if (pInfo == NULL || nIndex < 0 || nIndex >= (int)m_lists.size())
        return FALSE;
    pInfo->strID = m_lists[nIndex].strID;
    pInfo->strName = m_lists[nIndex].strName;
    pInfo->strSymbolIDs = m_lists[nIndex].strIDs;
    return TRUE;
}

BOOL COVSymbolListMgr::GetOVSymbolListName(const CString& strID, CString& strName, int /*nFlag*/)
{
    const int n = FindList(strID);
    if (n < 0)
        return FALSE;
    strName = m_lists[n].strName;
    return TRUE;
}

BOOL COVSymbolListMgr::GetSymoblIDList(const CString& strID, CString& strIDs, int /*nFlag*/)
{
    const int n = FindList(strID);
    if (n < 0)
        return FALSE;
    strIDs = m_lists[n].strIDs;
    return TRUE;
}

// Adds a list, or replaces the one with the same ID in place so that the other indexes do not
// move. Only memory changes; SaveSymbolList writes the file.
int COVSymbolListMgr::AddSymbolList(LPCSTR pszID, int /*nFlag*/, LPCSTR pszName, LPCSTR pszSymbolIDs)
{
    if (pszID == NULL || *pszID == '\0')
        return 0;
    List l{pszID, pszName != NULL ? pszName : "", pszSymbolIDs != NULL ? pszSymbolIDs : ""};
    const int n = FindList(l.strID);
    if (n >= 0)
        m_lists[n] = l;
    else
        m_lists.push_back(l);
    return 1;
}

// The kind decides where the ID is looked up: 1 in the user's lists, 2 as "group,sub" in groups of
// type 1, 3 in groups of type 3, where a bare group ID also passes. A pending sub-group counts as
// valid for kind 2, because -1 is not 0. Kinds 4 to 6 pass without a lookup.
int COVSymbolListMgr::CheckValidSymbolList(const CString& strID, int nKind)
{
    CString strIDs;
    switch (nKind) {
    case 1:
        return FindList(strID) >= 0;
    case 2:
        return GetGroupSymbolIDs(1, strID, strIDs) != 0;
    case 3:
        return FindSubGroup(3, strID) != NULL;
    case 4:
    case 5:
    case 6:
        return 1;
    default:
        return 0;
    }
}

int COVSymbolListMgr::DoSymbolListUI(HWND /*hOwner*/, CSymbolTableMgr* /*pTable*/)
{
    // The list editor belongs to the library's own windows; none here.
    return 0;
}

// Without a parent this counts the groups of the type, otherwise the parent's sub-groups. The
// parent is only compared with known groups before use, so a sub-group handle or a wrong type
// gives 0.
int COVSymbolListMgr::GetGroupCount(int nType, void* hParent)
{
    if (hParent != NULL) {
        for (Group* g : m_groups)
            if (g == hParent && g->nType == nType)
                return (int)g->subs.size();
        return 0;
    }
    int n = 0;
    for (Group* g : m_groups)
        if (g->nType == nType)
            ++n;
    return n;
}

void* COVSymbolListMgr::GetGroupHandle(int nType, void* hParent, int nIndex)
{
    if (nIndex < 0)
        return NULL;
    if (hParent != NULL) {
        for (Group* g : m_groups)
            if (g == hParent && g->nType == nType && nIndex < (int)g->subs.size())
                return g->subs[nIndex];
        return NULL;
    }
    // nIndex falls only on groups of the right type, because && skips the decrement for others.
    // With types 1, 3, 1 and index 1 for type 1, the third group is returned.
    for (Group* g : m_groups)
        if (g->nType == nType && nIndex-- == 0)
            return g;
    return NULL;
}

BOOL COVSymbolListMgr::GetGroupItemID(int nType, void* hParent, int nIndex, CString& strID)
{
    void* h = GetGroupHandle(nType, hParent, nIndex);
    if (h == NULL)
        return FALSE;
    // The casts depend on GetGroupHandle returning a SubGroup when a parent is given and a Group
    // when not.
    strID = hParent != NULL ? static_cast<SubGroup*>(h)->strID : static_cast<Group*>(h)->strName;
    return TRUE;
}

BOOL COVSymbolListMgr::GetGroupInfo(int nType, void* hParent, int nIndex, CString& strName)
{
    void* h = GetGroupHandle(nType, hParent, nIndex);
    if (h == NULL)
        return FALSE;
    // A top-level group reports its ID here; its title is given out by GetGroupName.
    strName = hParent != NULL ? static_cast<SubGroup*>(h)->strName : static_cast<Group*>(h)->strName;
    return TRUE;
}

BOOL COVSymbolListMgr::GetGroupInfo(int nType, void* hParent, int nIndex, GroupInfo* pInfo)
{
    void* h = GetGroupHandle(nType, hParent, nIndex);
    if (h == NULL || pInfo == NULL)
        return FALSE;
    // The record is filled as raw bytes at fixed offsets, with memcpy so that no field needs to be
    // aligned.
    BYTE* p = pInfo->data;
    memset(p, 0, sizeof(pInfo->data));
    const short nKind = (short)nType;
    memcpy(p, &nKind, sizeof(nKind));
    CString strID, strName;
    int nHasSubs = 0;
    if (hParent != NULL)
    {
        strID = static_cast<SubGroup*>(h)->strID;
        strName = static_cast<SubGroup*>(h)->strName;
    }
    else
    {
        strID = strName = static_cast<Group*>(h)->strName;
        nHasSubs = static_cast<Group*>(h)->subs.empty() ? 0 : 1;
    }
    memcpy(p + OVGROUP_HASSUBS, &nHasSubs, sizeof(nHasSubs));
    // Each text may take the distance to the next offset less one byte. strncpy adds no terminator
    // to a text that fills this, so the zero left by memset ends it.
    strncpy(reinterpret_cast<char*>(p + OVGROUP_ID), strID, OVGROUP_NAME - OVGROUP_ID - 1);
    strncpy(reinterpret_cast<char*>(p + OVGROUP_NAME), strName, OVGROUP_HASSUBS - OVGROUP_NAME - 1);
    return TRUE;
}

// A group handle counts the symbols of its first sub-group. Unknown handles and pending sub-groups
// give 0.
int COVSymbolListMgr::GetGroupSymbolCount(void* hGroup)
{
    const SubGroup* s = FindHandle(hGroup);
    return s != NULL ? CountIDs(s->strIDs) : 0;
}

BOOL COVSymbolListMgr::GetGroupListIDs(void* hGroup, CString& strIDs)
{
    const SubGroup* s = FindHandle(hGroup);
    if (s == NULL)
        return FALSE;
    strIDs = s->strIDs;
    return TRUE;
}

// On success the caller owns the array and must release it with FreeBaseAttrs. If no usable entry
// exists the result is FALSE, with NULL and 0 in the outputs.
BOOL COVSymbolListMgr::GetBaseAttrs(int nMarket, int nKind, int /*nFlag*/, OVBaseAttr** ppAttrs, int* pCount)
{
    if (ppAttrs == NULL || pCount == NULL)
        return FALSE;
    *ppAttrs = NULL;
    *pCount = 0;
    if (m_strFile.IsEmpty())
        return FALSE;
    CString strSection;
    strSection.Format("BaseAttr%d.%d", nMarket, nKind);
    std::vector<OVBaseAttr> attrs;
    for (const CString& str : ReadSection(m_strFile, strSection)) {
        OVBaseAttr a = {};
        a.nFlag = -1;
        const int nSemi = str.Find(';');
        CString strID = nSemi < 0 ? str : str.Left(nSemi);
        CString strName = nSemi < 0 ? CString() : str.Mid(nSemi + 1);
        // "7;Oil;A;12" gives ID "7", name "Oil;A" and flag 12. In "7;12" the name part has no
        // semicolon, so "12" is the name and the flag stays -1.
        const int nFlagSemi = strName.ReverseFind(';');
        if (nFlagSemi >= 0) {
            // Only a number after the last ';' is the flag; other text stays part of the name.
            CString strFlag = strName.Mid(nFlagSemi + 1);
            strFlag.Trim();
            // SpanIncluding returns the leading digits, so equality means digits throughout. At
            // most five of them keeps atoi within range.
            if (!strFlag.IsEmpty() && strFlag.SpanIncluding("0123456789") == strFlag && strFlag.GetLength() < 6) {
                a.nFlag = atoi(strFlag);
                strName = strName.Left(nFlagSemi);
            }
        }
        strID.Trim();
        if (strID.IsEmpty())
            continue;
        lstrcpynA(a.szID, strID, sizeof(a.szID));
        lstrcpynA(a.szName, strName, sizeof(a.szName));
        attrs.push_back(a);
    }
    if (attrs.empty())
        return FALSE;
    *ppAttrs = new OVBaseAttr[attrs.size()];
    std::copy(attrs.begin(), attrs.end(), *ppAttrs);
    *pCount = (int)attrs.size();
    return TRUE;
}

void COVSymbolListMgr::FreeBaseAttrs(OVBaseAttr* pAttrs)
{
    delete[] pAttrs;
}

// Returns 1 with the symbols, 0 when the ID has no comma or is unknown, and -1 when the sub-group
// is pending. strIDs is written only for 1.
int COVSymbolListMgr::GetGroupSymbolIDs(int nType, const CString& strID, CString& strIDs)
{
    const int nComma = strID.Find(',');
    if (nComma < 0)
        return 0;
    const CString strGroup = strID.Left(nComma);
    const CString strSub = strID.Mid(nComma + 1);
    for (Group* g : m_groups) {
        if (g->nType != nType || g->strName != strGroup)
            continue;
        for (SubGroup* s : g->subs) {
            if (s->strID != strSub)
                continue;
            if (s->bPending)
                return -1;
            strIDs = s->strIDs;
            return 1;
        }
    }
    return 0;
}

void COVSymbolListMgr::UpdateExchSymbolChange(int /*nCount*/, LPCSTR /*pszIDs*/, int /*nExch*/, int /*nType*/)
{
    ++m_nExchChanges;
}

// The type is ignored and all groups are reloaded, which invalidates every group and sub-group
// handle.
void COVSymbolListMgr::UpdateGroupType(int /*nType*/)
{
    ++m_nGroupReloads;
    LoadGroups();
}

void COVSymbolListMgr::UpdateGroup(int /*nType*/, LPCSTR /*pszText*/)
{
    ++m_nGroupReloads;
    LoadGroups();
}

void COVSymbolListMgr::ReLoadDefaultExch()
{
    ++m_nDefExchReloads;
}

void COVSymbolListMgr::UpdateOVSymbolList()
{
    ++m_nListReloads;
    LoadLists();
}

void COVSymbolListMgr::UpdateTSLogin(LPCSTR pszText)
{
    m_strTSLogin = pszText != NULL ? pszText : "";
}

void COVSymbolListMgr::UpDataTSAccHodling(LPCSTR pszTSID, LPCSTR pszAccID, int nType)
{
    // Null texts become empty because "%s" must not receive a null pointer. "T1", null and 2 give
    // "T1,,2".
    m_strTSHolding.Format("%s,%s,%d", pszTSID != NULL ? pszTSID : "", pszAccID != NULL ? pszAccID : "", nType);
}
