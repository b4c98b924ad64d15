// COVTitleMgr: the title sets of the quote tables, read from Title.ini.
#include "ovTitle.h"
#include "OVTitleEditDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Turns the sections of an ini file into lists of title sets, fields and field groups, and hands
// sets out as COVTitle objects with parsed columns and the field names. Init fixes the path and
// calls Load, which fills the lists that the lookups search by ID or by position. AddNewTitle
// changes the set list in memory, and Load carries user sets over a reload. The new and edit calls
// use a queued answer when one waits, otherwise they open the dialog, and both save through
// AddNewTitle.
COVTitle::COVTitle(const CString& strID, const CString& strName, BOOL bSystem, int nCycleTime,
                   const CString& strFieldList)
    : m_strID(strID), m_strName(strName), m_bSystem(bSystem), m_nCycleTime(nCycleTime), m_strFieldList(strFieldList)
{
    // Only the columns fall back to the defaults. m_strFieldList stays empty, so a set without a
    // list of its own can still be told from one that spells the defaults out.
    ParseFieldList(strFieldList.IsEmpty() ? OVTITLE_DEFAULT_FIELDS : (LPCSTR)strFieldList, m_columns);
}

// Commas separate columns and slashes the up to three lines inside one. "48/49/50,1" gives
// {48,49,50} and {1,0,0}. Blank or null input gives no column, while an empty part between two
// commas still gives a column of zeros.
void COVTitle::ParseFieldList(LPCSTR pszList, std::vector<OVTitleField>& columns)
{
    columns.clear();
    CString strList(pszList != NULL ? pszList : "");
    strList.Trim();
    if (strList.IsEmpty())
        return;
    int nPos = 0;
    for (;;)
    {
        const int nComma = strList.Find(',', nPos);
        const CString strColumn = nComma < 0 ? strList.Mid(nPos) : strList.Mid(nPos, nComma - nPos);
        OVTitleField f = {{0, 0, 0}};
        int nLine = 0, nStart = 0;
        // A fourth slash part is never read: "1/2/3/4" ends as {1,2,3}.
        while (nLine < 3)
        {
            const int nSlash = strColumn.Find('/', nStart);
            const CString strID = nSlash < 0 ? strColumn.Mid(nStart) : strColumn.Mid(nStart, nSlash - nStart);
            const long n = strtol(strID, NULL, 10);
            // Text that is no number, zero, negatives and values from 100000 up are stored as 0,
            // an empty line, so the lines after it keep their place: "48/0/50" stays {48,0,50}.
            f.nField[nLine++] = n > 0 && n < 100000 ? (INT32)n : 0;
            if (nSlash < 0)
                break;
            nStart = nSlash + 1;
        }
        columns.push_back(f);
        if (nComma < 0)
            break;
        nPos = nComma + 1;
    }
}

BOOL COVTitle::GetTitleField(int nColumn, OVTitleField* pField) const
{
    if (pField == NULL || nColumn < 0 || nColumn >= (int)m_columns.size())
        return FALSE;
    *pField = m_columns[nColumn];
    return TRUE;
}

// Returns the number of characters copied, without the terminator. An unknown ID leaves an empty
// string and returns 0, as does a field whose name is empty.
int COVTitle::GetFieldName(int nField, char* pszBuffer, int nSize) const
{
    if (pszBuffer == NULL || nSize <= 0)
        return 0;
    pszBuffer[0] = '\0';
    for (const auto& n : m_names)
    {
        if (n.first != nField)
            continue;
        // One byte is held back for the terminator: "Price" into a buffer of 4 becomes "Pri" and
        // returns 3.
        const int nLen = (int)std::min<size_t>(strlen(n.second), (size_t)nSize - 1);
        memcpy(pszBuffer, (LPCSTR)n.second, nLen);
        pszBuffer[nLen] = '\0';
        return nLen;
    }
    return 0;
}

// Compares ID, name, cycle time and parsed columns. The system flag, the raw list text and the
// field names do not count, so "1,2" and "1, 2" are equal lists.
bool COVTitle::operator!=(const COVTitle& other) const
{
    if (m_strID != other.m_strID || m_strName != other.m_strName || m_nCycleTime != other.m_nCycleTime ||
        m_columns.size() != other.m_columns.size())
        return true;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (memcmp(&m_columns[i], &other.m_columns[i], sizeof(OVTitleField)) != 0)
            return true;
    return false;
}

COVTitleMgr::COVTitleMgr() : m_nUpdates(0) {}
COVTitleMgr::~COVTitleMgr() {}

// FALSE means only that no folder was given. Load reports nothing back, so a folder without the
// file still returns TRUE with empty lists.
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
    // The API fills the buffer with null-terminated lines one after another and ends them with an
    // empty one, so each step skips a line and its terminator.
    for (DWORD i = 0; i < n && buf[i] != '\0';) {
        const char* p = &buf[i];
        i += (DWORD)strlen(p) + 1;
        const char* pEq = strchr(p, '=');
        if (pEq == NULL)
            continue;
        CString str(pEq + 1);
        // Only the first semicolon splits. "1=S;System;10;1,2" gives the ID "S" and the rest
        // "System;10;1,2", which Load takes apart further.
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
    // The kept title objects were built from the old lists, so pointers handed out by
    // GetTitle(int) must not be used after a reload.
    m_kept.clear();
    // User sets exist only in m_sets, so they are copied out before the list is cleared.
    std::vector<TitleSet> user;
    for (const TitleSet& s : m_sets)
        if (!s.bSystem)
            user.push_back(s);
    m_sets.clear();
    m_fields.clear();
    m_groups.clear();
    m_strDefaultID.Empty();
    if (m_strFile.IsEmpty())
        return;
    std::vector<std::pair<CString, CString>> entries;
    ReadIdNameSection(m_strFile, "Titles", entries);
    for (const auto& e : entries)
    {
        // "<name>[;<cycle seconds>;<field list>]"
        TitleSet set{e.first, e.second, TRUE, 10, CString()};
        // "System;10;1,2" gives the name "System", cycle time 10 and the list "1,2". A bare name
        // keeps the cycle time of 10 and an empty list, which later means the default columns.
        const int nSep = e.second.Find(';');
        if (nSep >= 0)
        {
            set.strName = e.second.Left(nSep);
            const CString strRest = e.second.Mid(nSep + 1);
            const int nSep2 = strRest.Find(';');
            set.nCycleTime = atoi(nSep2 < 0 ? strRest : strRest.Left(nSep2));
            if (nSep2 >= 0)
                set.strFieldList = strRest.Mid(nSep2 + 1);
        }
        m_sets.push_back(set);
    }
    // User sets go behind the file's sets, so a set's index can change with a reload while its ID
    // does not.
    for (const TitleSet& s : user)
        if (Find(s.strID) == NULL)
            m_sets.push_back(s);
    ReadIdNameSection(m_strFile, "Fields", entries);
    // Fields reuse the TitleSet record. Only strID and strName carry meaning here, the other
    // values are fillers.
    for (const auto& e : entries)
        m_fields.push_back(TitleSet{e.first, e.second, TRUE, 10, CString()});
    ReadIdNameSection(m_strFile, "FieldGroups", m_groups);
    char szID[64] = "";
    ::GetPrivateProfileStringA("Default", "ID", "", szID, sizeof(szID), m_strFile);
    m_strDefaultID = szID;
}

// The index counts from 1 in file order, as in GetFieldID, whereas title sets and field groups
// count from 0.
BOOL COVTitleMgr::GetFieldName(int nIndex, CString& strName) const
{
    if (nIndex < 1 || nIndex > (int)m_fields.size())
        return FALSE;
    strName = m_fields[nIndex - 1].strName;
    return TRUE;
}

BOOL COVTitleMgr::GetFieldNameByID(int nFieldID, CString& strName) const
{
    for (const TitleSet& f : m_fields)
        if (atoi(f.strID) == nFieldID)
        {
            strName = f.strName;
            return TRUE;
        }
    return FALSE;
}

int COVTitleMgr::GetFieldGroupNames(CStringArray& arNames) const
{
    arNames.RemoveAll();
    for (const auto& g : m_groups)
        arNames.Add(g.first);
    return (int)arNames.GetSize();
}

// The output is emptied even when the index is out of range, so a failed call leaves no old fields
// behind.
BOOL COVTitleMgr::GetFieldGroupContent(int nGroup, CArray<int, int>& arFields) const
{
    arFields.RemoveAll();
    if (nGroup < 0 || nGroup >= (int)m_groups.size())
        return FALSE;
    const CString& strList = m_groups[nGroup].second;
    int nPos = 0;
    for (;;)
    {
        CString strField = strList.Tokenize(",", nPos);
        // Tokenize sets the position to -1 once no token is left, which ends the loop. It also
        // skips empty parts, so "1,,2" gives 1 and 2.
        if (nPos < 0)
            break;
        strField.Trim();
        if (!strField.IsEmpty())
            arFields.Add(atoi(strField));
    }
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

// A default ID that names no loaded set counts as no default, and strID is then left as it was.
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
    const TitleSet* p = Find(strID);
    return p != NULL ? MakeTitle(*p) : NULL;
}

void COVTitleMgr::GetDefault(COVTitle** ppTitle) const
{
    if (ppTitle != NULL)
        *ppTitle = GetDefault();
}

// Makes a new object on every call, with its own list of all field names, which
// COVTitle::GetFieldName searches. The caller of a getter that passes it on has to Release it.
COVTitle* COVTitleMgr::MakeTitle(const TitleSet& set) const
{
    COVTitle* pTitle = new COVTitle(set.strID, set.strName, set.bSystem, set.nCycleTime, set.strFieldList);
    std::vector<std::pair<int, CString>> names;
    for (const TitleSet& f : m_fields)
        names.emplace_back(atoi(f.strID), f.strName);
    pTitle->SetFieldNames(names);
    return pTitle;
}

// Unlike GetTitle(int), this overload makes a new title on each call. On a bad index it writes
// NULL to the output as well as returning FALSE.
BOOL COVTitleMgr::GetTitle(int nIndex, COVTitle** ppTitle) const
{
    if (ppTitle == NULL)
        return FALSE;
    *ppTitle = nIndex >= 0 && nIndex < (int)m_sets.size() ? MakeTitle(m_sets[nIndex]) : NULL;
    return *ppTitle != NULL;
}

BOOL COVTitleMgr::GetTitle(const CString& strID, COVTitle** ppTitle) const
{
    if (ppTitle == NULL)
        return FALSE;
    *ppTitle = GetTitle(strID);
    return *ppTitle != NULL;
}

// The result points into m_sets and is good only until that vector changes, so it must not be held
// across Load or AddNewTitle.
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
    return p != NULL ? MakeTitle(*p) : NULL;
}

// Adds a set, or replaces the name, cycle time and list of a user set with the same ID at its old
// position. An empty ID or the ID of a system set is refused.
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
        // A replacement leaves the number of sets unchanged, so the size check in GetTitle(int)
        // would not notice it and would go on returning the old title.
        m_kept.clear();
        return TRUE;
    }
    m_sets.push_back(TitleSet{strID, strName, FALSE, nCycleTime, strFieldList});
    m_kept.clear();
    return TRUE;
}

// The manager keeps these objects and returns the same one for an index until the sets change. The
// caller must not hold the pointer past a Load or an AddNewTitle that succeeds.
COVTitle* COVTitleMgr::GetTitle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_sets.size())
        return NULL;
    if (m_kept.size() != m_sets.size())
    {
        m_kept.clear();
        m_kept.resize(m_sets.size());
    }
    if (m_kept[nIndex] == NULL)
        m_kept[nIndex].reset(MakeTitle(m_sets[nIndex]));
    return m_kept[nIndex].get();
}

// Looks up by field ID, not by position as the CString overload does. A known ID gives TRUE even
// without a buffer, and a long name is cut to nSize - 1 characters.
BOOL COVTitleMgr::GetFieldName(int nFieldID, char* pszBuffer, int nSize) const
{
    CString strName;
    if (!GetFieldNameByID(nFieldID, strName))
        return FALSE;
    if (pszBuffer != NULL && nSize > 0)
        lstrcpynA(pszBuffer, strName, nSize);
    return TRUE;
}

namespace
{
// The queue and the two records below are static, so all managers of the process share them and
// they outlive any one manager.
std::vector<COVTitleMgr::TitleUIAnswer>& TitleUIAnswers()
{
    static std::vector<COVTitleMgr::TitleUIAnswer> s_answers;
    return s_answers;
}
CString& LastTitleUIKind()
{
    static CString s_str;
    return s_str;
}
CString& LastTitleUIID()
{
    static CString s_str;
    return s_str;
}
// The next scripted answer; a cancelled one when none waits.
COVTitleMgr::TitleUIAnswer NextTitleUIAnswer()
{
    std::vector<COVTitleMgr::TitleUIAnswer>& answers = TitleUIAnswers();
    if (answers.empty())
        return COVTitleMgr::TitleUIAnswer{0, "", "", ""};
    // Copied before the erase, which moves the following answers down over the front element.
    COVTitleMgr::TitleUIAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}
} // namespace

void COVTitleMgr::PushTitleUIAnswer(const TitleUIAnswer& answer)
{
    TitleUIAnswers().push_back(answer);
}

void COVTitleMgr::ClearTitleUIAnswers()
{
    TitleUIAnswers().clear();
}

CString COVTitleMgr::GetLastTitleUIKind()
{
    return LastTitleUIKind();
}

CString COVTitleMgr::GetLastTitleUIID()
{
    return LastTitleUIID();
}

// Returns 1 when a set was stored and 0 on cancel or refusal. A scripted answer brings its own ID,
// whereas the window's result gets the next free user ID.
int COVTitleMgr::DoTitleNewUI(HWND hOwner)
{
    LastTitleUIKind() = "new";
    LastTitleUIID().Empty();
    if (!TitleUIAnswers().empty())
    {
        const TitleUIAnswer answer = NextTitleUIAnswer();
        if (answer.nResult == 0)
            return 0;
        return AddNewTitle(answer.strID, answer.strName, 10, answer.strFieldList) ? 1 : 0;
    }
    COVTitleEditDlg dlg(*this, TRUE, CString(), CString(), hOwner != NULL ? CWnd::FromHandle(hOwner) : NULL);
    if (dlg.DoModal() != IDOK)
        return 0;
    return AddNewTitle(NewUserTitleID(), dlg.GetName(), 10, dlg.GetFieldList()) ? 1 : 0;
}

// Only existing user sets can be edited. The cycle time is carried over, since neither the answer
// nor the dialog supplies one.
int COVTitleMgr::DoTitleEditUI(const CString& strID, HWND hOwner)
{
    LastTitleUIKind() = "edit";
    LastTitleUIID() = strID;
    const TitleSet* pSet = Find(strID);
    if (!TitleUIAnswers().empty())
    {
        // The answer is taken off the queue before the set is checked, so a refused edit uses it
        // up too.
        const TitleUIAnswer answer = NextTitleUIAnswer();
        if (answer.nResult == 0 || pSet == NULL || pSet->bSystem)
            return 0;
        return AddNewTitle(strID, answer.strName, pSet->nCycleTime, answer.strFieldList) ? 1 : 0;
    }
    if (pSet == NULL || pSet->bSystem)
        return 0;
    // A copy, because messages handled while the dialog runs may change m_sets and leave pSet
    // dangling.
    const TitleSet set = *pSet;
    COVTitleEditDlg dlg(*this, FALSE, set.strName, set.strFieldList.IsEmpty() ? CString(OVTITLE_DEFAULT_FIELDS) : set.strFieldList,
                        hOwner != NULL ? CWnd::FromHandle(hOwner) : NULL);
    if (dlg.DoModal() != IDOK)
        return 0;
    return AddNewTitle(strID, dlg.GetName(), set.nCycleTime, dlg.GetFieldList()) ? 1 : 0;
}

// Takes the lowest free number: with U1 and U3 present it returns "U2". IDs from the file count as
// taken too.
CString COVTitleMgr::NewUserTitleID() const
{
    CString strID;
    for (int n = 1;; ++n)
    {
        strID.Format("U%d", n);
        if (!HasTitleSet(strID))
            return strID;
    }
}

int COVTitleMgr::GetFieldID(int nIndex) const
{
    return nIndex >= 1 && nIndex <= (int)m_fields.size() ? atoi(m_fields[(size_t)nIndex - 1].strID) : 0;
}
