#pragma once
// The outside field-title manager: the title sets (column sets) of the quote tables. It reads
// "Title.ini" of the folder given to Init:
//   [Titles]   n=<set ID>;<set name>[;<cycle seconds>;<field list>]   (in key order)
//   [Default]  ID=<set ID>
//   [Fields]   n=<field id>;<field name>   (in key order: the fields 1 to GetFieldCount)
// A field list names the columns separated by ',', each with up to three stacked field ids
// separated by '/' ("1,2,48/49/50"); an empty line is 0. A set without a field list shows the
// default columns: ID, name, price, change, change ratio, volume, total volume, time.
#include <afxwin.h>
#include <afxtempl.h>

#include <memory>
#include <utility>
#include <vector>

// The stacked field ids of one column, one per line; 0 or less is an empty line.
struct OVTitleField
{
    INT32 nField[3];
};
static_assert(sizeof(OVTitleField) == 12, "three 32-bit field ids");

// The columns of a set without a field list of its own.
#define OVTITLE_DEFAULT_FIELDS "1,2,48,78,79,51,52,47"

// One title set handed out by the manager; the receiver releases it.
class COVTitle
{
public:
    COVTitle(const CString& strID, const CString& strName, BOOL bSystem = TRUE, int nCycleTime = 10,
             const CString& strFieldList = CString());
    virtual ~COVTitle() {}
    void Release() { delete this; }
    CString GetID() const { return m_strID; }
    CString GetName() const { return m_strName; }
    // The name as lists show it: a user's set is marked with a leading "*".
    CString GetDispName() const { return m_bSystem ? m_strName : "*" + m_strName; }
    // Sets of Title.ini are the system's; sets added by AddNewTitle are the user's.
    BOOL IsSystemTitle() const { return m_bSystem; }
    int GetCycleTime() const { return m_nCycleTime; }
    CString GetFieldList() const { return m_strFieldList; }

    // The columns of the set and the stacked field ids of one; FALSE outside the columns.
    int GetCount() const { return (int)m_columns.size(); }
    BOOL GetTitleField(int nColumn, OVTitleField* pField) const;
    // The display name of a field into the buffer (cut to its size, always terminated); the
    // name's length, 0 when the set does not know the field.
    virtual int GetFieldName(int nField, char* pszBuffer, int nSize) const;
    // The names the set knows, by field id (the manager's field table).
    void SetFieldNames(const std::vector<std::pair<int, CString>>& names) { m_names = names; }
    // Sets differ in ID, name, cycle time or columns.
    bool operator!=(const COVTitle& other) const;
    bool operator==(const COVTitle& other) const { return !(*this != other); }

    // The columns of a field-list text; malformed ids read as empty lines, at most three lines.
    static void ParseFieldList(LPCSTR pszList, std::vector<OVTitleField>& columns);

private:
    CString m_strID, m_strName;
    BOOL m_bSystem;
    int m_nCycleTime;
    CString m_strFieldList;
    std::vector<OVTitleField> m_columns;
    std::vector<std::pair<int, CString>> m_names;
};

class COVTitleMgr
{
public:
    COVTitleMgr();
    virtual ~COVTitleMgr();

    BOOL Init(LPCSTR pszFolder);
    // Reads the sets again.
    void Update();
    int DoTitleListUI(HWND hOwner);

    BOOL HasTitleSet(const CString& strID) const;
    BOOL GetTitleSetName(const CString& strID, CString& strName) const;
    // The default set's ID; 0 when there is none.
    BOOL GetDefaultTitleID(CString& strID) const;
    // The default set as a new object (the caller releases it); null when there is none.
    COVTitle* GetDefault() const;
    // The set of an ID as a new object (the caller releases it); null when there is none.
    COVTitle* GetTitle(const CString& strID) const;
    // The sets by index (0 to GetCount - 1); FALSE, and *ppTitle null, outside them.
    int GetCount() const { return (int)m_sets.size(); }
    BOOL GetTitle(int nIndex, COVTitle** ppTitle) const;
    // The set at an index, kept by the manager until its sets change; null outside them.
    COVTitle* GetTitle(int nIndex) const;
    // The set of an ID into *ppTitle; FALSE, and *ppTitle null, when there is none.
    BOOL GetTitle(const CString& strID, COVTitle** ppTitle) const;
    // The default set into *ppTitle (null when there is none).
    void GetDefault(COVTitle** ppTitle) const;
    // Adds a user set, or replaces the user set of that ID; a system set of the ID is kept
    // (FALSE). An empty ID is refused. User sets stay across Update.
    BOOL AddNewTitle(const CString& strID, const CString& strName, int nCycleTime, const CString& strFieldList);
    int GetTitleSetCount() const { return (int)m_sets.size(); }
    int GetUpdateCount() const { return m_nUpdates; }
    // The quote fields the title sets choose from, numbered from 1.
    int GetFieldCount() const { return (int)m_fields.size(); }
    BOOL GetFieldName(int nIndex, CString& strName) const;
    // The name of a quote field by its field id; FALSE when the list does not name it.
    BOOL GetFieldNameByID(int nFieldID, CString& strName) const;
    // The same into a buffer (cut to its size, always terminated); non-zero when known.
    BOOL GetFieldName(int nFieldID, char* pszBuffer, int nSize) const;

    // The set editors: a new set (DoTitleNewUI, the set taking the first free ID "U1", "U2" ...)
    // and the user's set of an ID (DoTitleEditUI); non-zero when the user saved. Each shows the
    // library's editor window (COVTitleEditDlg) unless a scripted answer waits: then it takes the
    // next answer instead. A saving answer adds the set it names (the new dialog) or gives the
    // edited user set its name and field list; a system set is never edited (0).
    struct TitleUIAnswer
    {
        int nResult;
        CString strID;        // the new set's ID
        CString strName;
        CString strFieldList;
    };
    static void PushTitleUIAnswer(const TitleUIAnswer& answer);
    static void ClearTitleUIAnswers();
    int DoTitleNewUI(HWND hOwner = NULL);
    int DoTitleEditUI(const CString& strID, HWND hOwner = NULL);
    // What the last set editor was opened with: "new" or "edit", and the edited set's ID.
    static CString GetLastTitleUIKind();
    static CString GetLastTitleUIID();
    // The field groups ("FieldGroups": "n=<name>;<field id>,<field id>,..."), by name in order;
    // their number.
    int GetFieldGroupNames(CStringArray& arNames) const;
    // The field ids of group n in their order; FALSE outside the groups.
    BOOL GetFieldGroupContent(int nGroup, CArray<int, int>& arFields) const;

    // The field id of the field at an index (1 to GetFieldCount); 0 outside them.
    int GetFieldID(int nIndex) const;

private:
    // The first user ID "U<n>" no set has.
    CString NewUserTitleID() const;
    struct TitleSet
    {
        CString strID, strName;
        BOOL bSystem;
        int nCycleTime;
        CString strFieldList;
    };
    const TitleSet* Find(const CString& strID) const;
    COVTitle* MakeTitle(const TitleSet& set) const;
    void Load();

    CString m_strFile;
    std::vector<TitleSet> m_sets;
    std::vector<TitleSet> m_fields;
    std::vector<std::pair<CString, CString>> m_groups;
    CString m_strDefaultID;
    int m_nUpdates;
    mutable std::vector<std::unique_ptr<COVTitle>> m_kept;
};
