// COVTitleMgr: the title sets of the quote tables, read from Title.ini.
#include "ovTitle.h"

#include <cstring>

COVTitleMgr::COVTitleMgr() : m_nUpdates(0) {}
COVTitleMgr::~COVTitleMgr() {}

BOOL COVTitleMgr::Init(LPCSTR pszFolder)
{
    if (pszFolder == NULL || *pszFolder == '\0')
        return FALSE;
    m_strFile = pszFolder;
    if (m_strFile.Right(1) != "\\")
        m_strFile += "\\";
    m_strFile += "Title.ini";
    Load();
    return TRUE;
}

// The "n=<ID>;<name>" entries of a section, in key order; entries without an ID are skipped.
static void ReadIdNameSection(LPCSTR pszFile, LPCSTR pszSection, std::vector<std::pair<CString, CString>>& out)
{
    out.clear();
    std::vector<char> buf(32768);
    const DWORD n = ::GetPrivateProfileSectionA(pszSection, buf.data(), (DWORD)buf.size(), pszFile);
    for (DWORD i = 0; i < n && buf[i] != '\0';) {
        const char* p = &buf[i];
        i += (DWORD)strlen(p) + 1;
        const char* pEq = strchr(p, '=');
        if (pEq == NULL)
            continue;
        CString str(pEq + 1);
        const int nSep = str.Find(';');
        CString strID = nSep < 0 ? str : str.Left(nSep);
        strID.Trim();
        if (!strID.IsEmpty())
            out.emplace_back(strID, nSep < 0 ? CString() : str.Mid(nSep + 1));
    }
}

// Sets from the file are system sets; user sets added since stay unless the file now has the ID.
void COVTitleMgr::Load()
{
    std::vector<TitleSet> user;
    for (const TitleSet& s : m_sets)
        if (!s.bSystem)
            user.push_back(s);
    m_sets.clear();
    m_fields.clear();
    m_strDefaultID.Empty();
    if (m_strFile.IsEmpty())
        return;
    std::vector<std::pair<CString, CString>> entries;
    ReadIdNameSection(m_strFile, "Titles", entries);
    for (const auto& e : entries)
        m_sets.push_back(TitleSet{e.first, e.second, TRUE, 10, CString()});
    for (const TitleSet& s : user)
        if (Find(s.strID) == NULL)
            m_sets.push_back(s);
    ReadIdNameSection(m_strFile, "Fields", entries);
    for (const auto& e : entries)
        m_fields.push_back(TitleSet{e.first, e.second, TRUE, 10, CString()});
    char szID[64] = "";
    ::GetPrivateProfileStringA("Default", "ID", "", szID, sizeof(szID), m_strFile);
    m_strDefaultID = szID;
}

BOOL COVTitleMgr::GetFieldName(int nIndex, CString& strName) const
{
    if (nIndex < 1 || nIndex > (int)m_fields.size())
        return FALSE;
    strName = m_fields[nIndex - 1].strName;
    return TRUE;
}

void COVTitleMgr::Update()
{
    ++m_nUpdates;
    Load();
}

int COVTitleMgr::DoTitleListUI(HWND /*hOwner*/)
{
    // The set editor belongs to the library's own windows; none here.
    return 0;
}

BOOL COVTitleMgr::HasTitleSet(const CString& strID) const
{
    return Find(strID) != NULL;
}

BOOL COVTitleMgr::GetTitleSetName(const CString& strID, CString& strName) const
{
    for (const TitleSet& s : m_sets) {
        if (s.strID == strID) {
            strName = s.strName;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COVTitleMgr::GetDefaultTitleID(CString& strID) const
{
    if (m_strDefaultID.IsEmpty() || !HasTitleSet(m_strDefaultID))
        return FALSE;
    strID = m_strDefaultID;
    return TRUE;
}

COVTitle* COVTitleMgr::GetDefault() const
{
    CString strID, strName;
    if (!GetDefaultTitleID(strID))
        return NULL;
    GetTitleSetName(strID, strName);
    return new COVTitle(strID, strName);
}

const COVTitleMgr::TitleSet* COVTitleMgr::Find(const CString& strID) const
{
    for (const TitleSet& s : m_sets)
        if (s.strID == strID)
            return &s;
    return NULL;
}

COVTitle* COVTitleMgr::GetTitle(const CString& strID) const
{
    const TitleSet* p = Find(strID);
    return p != NULL ? new COVTitle(p->strID, p->strName, p->bSystem, p->nCycleTime, p->strFieldList) : NULL;
}

BOOL COVTitleMgr::AddNewTitle(const CString& strID, const CString& strName, int nCycleTime,
                              const CString& strFieldList)
{
    if (strID.IsEmpty())
        return FALSE;
    for (TitleSet& s : m_sets)
    {
        if (s.strID != strID)
            continue;
        if (s.bSystem)
            return FALSE;
        s.strName = strName;
        s.nCycleTime = nCycleTime;
        s.strFieldList = strFieldList;
        return TRUE;
    }
    m_sets.push_back(TitleSet{strID, strName, FALSE, nCycleTime, strFieldList});
    return TRUE;
}
