#pragma once
// The outside field-title manager: the title sets (column sets) of the quote tables. It reads
// "Title.ini" of the folder given to Init:
//   [Titles]   n=<set ID>;<set name>      (in key order)
//   [Default]  ID=<set ID>
//   [Fields]   n=<field id>;<field name>   (in key order: the fields 1 to GetFieldCount)
#include <afxwin.h>

#include <vector>

// One title set handed out by the manager; the receiver releases it.
class COVTitle
{
public:
    COVTitle(const CString& strID, const CString& strName, BOOL bSystem = TRUE, int nCycleTime = 10,
             const CString& strFieldList = CString())
        : m_strID(strID), m_strName(strName), m_bSystem(bSystem), m_nCycleTime(nCycleTime),
          m_strFieldList(strFieldList)
    {
    }
    virtual ~COVTitle() {}
    void Release() { delete this; }
    CString GetID() const { return m_strID; }
    CString GetName() const { return m_strName; }
    // Sets of Title.ini are the system's; sets added by AddNewTitle are the user's.
    BOOL IsSystemTitle() const { return m_bSystem; }
    int GetCycleTime() const { return m_nCycleTime; }
    CString GetFieldList() const { return m_strFieldList; }

private:
    CString m_strID, m_strName;
    BOOL m_bSystem;
    int m_nCycleTime;
    CString m_strFieldList;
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
    // Adds a user set, or replaces the user set of that ID; a system set of the ID is kept
    // (FALSE). An empty ID is refused. User sets stay across Update.
    BOOL AddNewTitle(const CString& strID, const CString& strName, int nCycleTime, const CString& strFieldList);
    int GetTitleSetCount() const { return (int)m_sets.size(); }
    int GetUpdateCount() const { return m_nUpdates; }
    // The quote fields the title sets choose from, numbered from 1.
    int GetFieldCount() const { return (int)m_fields.size(); }
    BOOL GetFieldName(int nIndex, CString& strName) const;

private:
    struct TitleSet
    {
        CString strID, strName;
        BOOL bSystem;
        int nCycleTime;
        CString strFieldList;
    };
    const TitleSet* Find(const CString& strID) const;
    void Load();

    CString m_strFile;
    std::vector<TitleSet> m_sets;
    std::vector<TitleSet> m_fields;
    CString m_strDefaultID;
    int m_nUpdates;
};
