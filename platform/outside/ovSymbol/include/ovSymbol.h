#pragma once
// The outside symbol library: the symbol table (`CSymbolTableMgr`) and the symbol-list
// manager (`COVSymbolListMgr`) with the user's lists and the watch-list groups.
//
// The manager reads its lists and groups from "SymbolList.ini" of the folder given to Init:
//   [Lists]      n=<list ID>;<name>;<symbol IDs, comma separated>     (in key order)
//   [Default]    ID=<list ID>
//   [Holdings]   n=<list ID>;<name>;<symbol IDs>                   (holding lists, kind 6)
//   [Group<t>]   n=<group name>;<sub-group name>;<symbol IDs>          (group type t, 0-31)
//   [BaseAttr<market>.<kind>]  n=<ID>;<name>[;<flag>]               (base attributes)
// A sub-group whose symbol IDs are "*" has not been delivered yet: filling a list from it must
// be tried again later.
#include <afxwin.h>

#include <map>
#include <string>
#include <vector>

#include "KNRecords.h"

// The 102-byte header of a symbol list: ID (at most 36 characters) and name (at most 64).
#pragma pack(push, 1)
struct OVSymbolListInfo
{
    char szID[37];
    char szName[65];
};
#pragma pack(pop)
static_assert(sizeof(OVSymbolListInfo) == 102, "OVSymbolListInfo");

// GroupInfo (68 bytes, KNRecords.h) as the manager fills it: the group kind (16-bit) at byte 0,
// the ID text from byte 2 (at most 12 characters), the display name from byte 15 (at most 48),
// a 32-bit flag at byte 64 telling that the group has sub-groups.
enum { OVGROUP_ID = 2, OVGROUP_NAME = 15, OVGROUP_HASSUBS = 64 };

// Field numbers of the symbol table.
enum
{
    OVSYM_FIELD_NAME = 0,
    OVSYM_FIELD_ID = 1,
    OVSYM_FIELD_TITLE = 2,      // the symbol's name as the market-data service gives it (empty when it gives none)
    OVSYM_FIELD_CATEGORY = 172, // the symbol's colour category (0: none)
    OVSYM_FIELD_KIND = 110,
    OVSYM_FIELD_EXCH = 112,
    OVSYM_FIELD_SUBEXCH = 109,  // the sub-exchange text ("T" listed, "O" over the counter)
    OVSYM_FIELD_UPLIMIT = 170,  // limit-up and limit-down prices (price units; 0 while unknown)
    OVSYM_FIELD_DOWNLIMIT = 171,
    OVSYM_FIELD_MULTIPLIER = 186, // the volume multiplier of the symbol's ticks
};

// One base attribute of a market (GetBaseAttrs).
struct OVBaseAttr
{
    char szID[32];
    char szName[64];
    // The attribute's kind flag (an alert condition's colour: 0 rising, 1 falling); -1 when the
    // entry gives none.
    int nFlag;
};

class CSymbolTableMgr
{
public:
    CSymbolTableMgr();
    virtual ~CSymbolTableMgr();

    BOOL RebuildSymbolTable(LPCSTR pszText, int nExch);
    // IDs: nCount cells of 15 bytes, blank padded.
    BOOL UpdateSymbols(int nExch, LPCSTR pszIDs, int nCount);
    BOOL AddSymbols(int nExch, LPCSTR pszIDs, int nCount);
    // The symbol kind (field 110) of a listed symbol; new symbols are of kind 1.
    BOOL SetSymbolKind(const CString& strID, int nKind);
    // The name (field 2) and colour category (field 172) of a listed symbol.
    BOOL SetSymbolTitle(const CString& strID, const CString& strTitle);
    BOOL SetSymbolCategory(const CString& strID, int nCategory);
    BOOL RemoveSymbols(int nExch, LPCSTR pszIDs, int nCount);
    // Further values and texts of a listed symbol by field (limit prices 170/171, multiplier 186,
    // sub-exchange 109 ...), as the market-data service gives them; FALSE for an unlisted one.
    BOOL SetSymbolValue(const CString& strID, int nField, long lValue);
    BOOL SetSymbolString(const CString& strID, int nField, const CString& strValue);
    // The symbol's extended attribute nAttr as an integer (4: the average volume), answered as
    // the service does: 0 when found, non-zero when not.
    int LookUpSymbolGetExAttr(int nAttr, CString strKey, CString strQualifier, long& lValue);
    BOOL SetSymbolExAttr(const CString& strID, int nAttr, long lValue);

    // Field lookups by symbol ID. A non-empty qualifier is an exchange number (decimal text):
    // the symbol must be listed under that exchange.
    BOOL LookUpSymbolGetString(int nField, CString strKey, CString strQualifier, CString& strValue);
    BOOL LookUpSymbolGetInt(int nField, CString strKey, CString strQualifier, int& nValue);
    BOOL LookUpSymbolGetValue(int nField, CString strKey, CString strQualifier, long& lValue);
    BOOL LookUpNameGetSymbolID(CString strName, CString& strID);
    // A symbol without an exchange suffix gets the default exchange's (".TW").
    CString HandleDefaultExchangeSymbol(CString strSymbol);

    // Entitled exchanges (exchange IDs as text); none until set. InitAuthorizedExch takes the
    // exchanges the logged-in user is allowed from the login service (login information item 0,
    // a comma list such as "1,2"); none when the service gives no answer.
    void InitAuthorizedExch();
    // Set-up for a process of its own (the spreadsheet add-in): takes the entitled exchanges.
    BOOL Init();
    void SetAuthorizedExch(const CStringArray& arrExch);
    // The allowed exchanges from the login information's comma list; the count taken.
    int SetAuthorizedExchText(LPCSTR pszList);
    BOOL IsAuthorizedExch(CString strExch);

    int GetSymbolCount() const { return (int)m_order.size(); }
    CString GetSymbolAt(int nIndex) const;
    int GetRebuildCount(int nExch) const;
    int GetInitAuthCount() const { return m_nInitAuth; }

    // Where symbols' records (exchange, name) come from: the market-data library's
    // KNGetSymbolInfo unless a test gives its own; null restores the library.
    typedef int (*SymbolInfoSource)(const char* pszID, SymbolInfo* pInfo);
    static void SetSymbolInfoSource(SymbolInfoSource pfnSource);

private:
    struct Symbol
    {
        int nExch;
        CString strName;
        int nKind;
        CString strTitle;
        int nCategory;
        CString strID;
        std::map<int, long> values;
        std::map<int, CString> strings;
        std::map<int, long> exAttrs;
        // The market-data service was asked for the name once.
        bool bTitleAsked = false;
    };
    Symbol* FindListed(const CString& strID);
    // Stores a value under the field in one of a listed symbol's maps; FALSE for an unlisted one.
    template <class T> BOOL PutListedField(const CString& strID, std::map<int, T> Symbol::*pMap, int nField, const T& value);
    static CString Cell(LPCSTR pszIDs, int nIndex);
    const Symbol* Find(const CString& strKey, const CString& strQualifier) const;
    // A symbol not listed yet is asked of the market-data library and listed under the
    // exchange it gives; null when the library does not know it.
    const Symbol* FindOrLearn(const CString& strKey, const CString& strQualifier);
    void Put(int nExch, const CString& strID);
    // The name of a symbol without one, asked of the market-data service once.
    void LearnTitle(Symbol& symbol);

    std::map<std::string, Symbol> m_symbols;
    std::vector<std::string> m_order;
    std::map<int, int> m_rebuilds;
    CStringArray m_arrAuthExch;
    int m_nInitAuth;
};

struct COVSymbolListInfo
{
    CString strID;
    CString strName;
    CString strSymbolIDs;
};

class COVSymbolListMgr
{
public:
    CSymbolTableMgr* m_pSymbolTable;    // first member: the symbol table, owned

    COVSymbolListMgr();
    virtual ~COVSymbolListMgr();

    BOOL Init(LPCSTR pszFolder, int nFlag);
    BOOL IsInit() const { return m_bInit; }

    // User lists.
    int GetDefaultListIdx();
    BOOL GetOVSymbolListInfo(int nIndex, COVSymbolListInfo* pInfo, int nFlag);
    BOOL GetOVSymbolListName(const CString& strID, CString& strName, int nFlag);
    BOOL GetSymoblIDList(const CString& strID, CString& strIDs, int nFlag);
    int GetListCount() const { return (int)m_lists.size(); }
    // Adds or replaces a user list; 1, or 0 for an empty ID.
    int AddSymbolList(LPCSTR pszID, int nFlag, LPCSTR pszName, LPCSTR pszSymbolIDs);
    // Non-zero when a list of that kind and ID exists.
    int CheckValidSymbolList(const CString& strID, int nKind);
    int DoSymbolListUI(HWND hOwner, CSymbolTableMgr* pTable);

    // Lists as records. Kind 1 is the user's lists, kind 6 the holding lists; other kinds have
    // none here. Blocks that
    // GetSymbolInfos hands out are freed with FreeSymbolInfos.
    int GetOVSymbolListCount(int nKind);
    BOOL GetOVSymbolListInfo(int nIndex, OVSymbolListInfo* pInfo, int nKind);
    int GetOVSymbolCount(const CString& strListID, int nKind);
    BOOL GetOVSymbolInfo(const CString& strListID, int nPos, SymbolInfo* pInfo, int nKind);
    // Every symbol of the symbol table (exchange and kind -1: all).
    BOOL GetSymbolInfos(int nExch, int nKind, SymbolInfo** ppInfos, int* pCount);
    static void FreeSymbolInfos(SymbolInfo* pInfos);
    // Editing a user list by position; the file is written by SaveSymbolList.
    BOOL DeleteSymbolList(const CString& strListID, int nPos);
    BOOL InsertSymbolList(const CString& strListID, int nPos, const CString& strSymbol, BOOL bBefore);
    BOOL ReplaceSymbolList(const CString& strListID, int nPos, const CString& strSymbol);
    BOOL SaveSymbolList();
    // The symbol IDs of a list (type 0 or 1: user list, 6: holdings), comma separated.
    BOOL GetSymbolListIDs(int nType, const CString& strListID, CString& strIDs);
    // The symbol record the manager gives for an ID (exchange and name from the symbol table);
    // 0 for an empty ID or one longer than the record's 15 characters.
    BOOL MakeSymbolInfo(const CString& strID, SymbolInfo* pInfo);

    // Groups by ID: "group,sub-group" names a sub-group; an ID without a comma names a group's
    // first sub-group (special groups). A sub-group written "id:name" has an ID apart from its name;
    // a group written so has a display name, which GetGroupName gives for its ID.
    BOOL GetGroupName(int nKind, const CString& strID, CString& strName, int nFlag);
    BOOL GetGroupHandle(int nKind, const CString& strID, void** phGroup, int nFlag);
    BOOL GetGroupSymbolInfo(void* hGroup, int nPos, SymbolInfo* pInfo);

    // Groups: hParent null walks the groups of a type, a group handle its sub-groups.
    int GetGroupCount(int nType, void* hParent);
    BOOL GetGroupInfo(int nType, void* hParent, int nIndex, CString& strName);
    // The record of group (or sub-group) nIndex, zero-filled first; FALSE when there is none.
    BOOL GetGroupInfo(int nType, void* hParent, int nIndex, GroupInfo* pInfo);
    // The ID of a group (its name) or of a sub-group.
    BOOL GetGroupItemID(int nType, void* hParent, int nIndex, CString& strID);
    void* GetGroupHandle(int nType, void* hParent, int nIndex);
    int GetGroupSymbolCount(void* hGroup);
    // The symbol IDs of a sub-group handle, comma separated; 0 for another handle.
    BOOL GetGroupListIDs(void* hGroup, CString& strIDs);
    // The base attributes of one kind of a market in a new buffer (FreeBaseAttrs); 0 and no
    // buffer when there are none.
    BOOL GetBaseAttrs(int nMarket, int nKind, int nFlag, OVBaseAttr** ppAttrs, int* pCount);
    static void FreeBaseAttrs(OVBaseAttr* pAttrs);
    // The symbols of sub-group "group,sub" of a type: 1 found, 0 unknown, -1 not delivered yet.
    int GetGroupSymbolIDs(int nType, const CString& strID, CString& strIDs);

    // Service notifications.
    void UpdateExchSymbolChange(int nCount, LPCSTR pszIDs, int nExch, int nType);
    void UpdateGroupType(int nType);
    void UpdateGroup(int nType, LPCSTR pszText);
    void ReLoadDefaultExch();
    void UpdateOVSymbolList();
    void UpdateTSLogin(LPCSTR pszText);
    void UpDataTSAccHodling(LPCSTR pszTSID, LPCSTR pszAccID, int nType);

    // What the notifications last said (the library's own windows read these).
    int GetExchChangeCount() const { return m_nExchChanges; }
    int GetListReloads() const { return m_nListReloads; }
    int GetGroupReloads() const { return m_nGroupReloads; }
    int GetDefaultExchReloads() const { return m_nDefExchReloads; }
    const CString& GetTSLogin() const { return m_strTSLogin; }
    const CString& GetTSHolding() const { return m_strTSHolding; }

    // Symbol records and searches of the symbol entry.
    // The record of a listed symbol (name: its title, else its name); 0 when unknown. A non-empty
    // exchange list (exchange numbers, comma separated) limits the exchanges looked in.
    BOOL GetSymbolInfo(LPCSTR pszID, LPCSTR pszExchList, SymbolInfo* pInfo);
    // TRUE for the exchanges of the default market (set with SetDefaultExchanges; 1 until set).
    BOOL IsDefaultExchange(int nExch) const;
    void SetDefaultExchanges(const std::vector<int>& exchanges) { m_defaultExch = exchanges; }
    // The symbol search dialog: IDOK with the chosen record, IDCANCEL when the user cancelled.
    int DoSearchUI(CSymbolTableMgr* pTable, HWND hOwner, LPCSTR pszText, SymbolInfo* pInfo);
    // The indicator search dialogs; IDOK with the outputs set, IDCANCEL.
    int DoSearchFinIndi(HWND hOwner, LPCSTR pszText, CString& strOut1, CString& strOut2);
    int DoSearchCommIndi(HWND hOwner, LPCSTR pszText, CString& strOut1, CString& strOut2);
    int DoSearchOptionIndi(HWND hOwner, LPCSTR pszText, CString& strOut1, CString& strOut2, CString& strOut3);
    // The symbol-list picker, starting at the list of the type and ID given: non-zero when the
    // user chose a list, whose type and ID are then written back; 0 leaves both. The flag is
    // the caller's (0 or 1).
    static int DoSelectUI(COVSymbolListMgr* pMgr, CSymbolTableMgr* pTable, HWND hOwner, int& nType, CString& strID,
                          int nFlag);
    // The picker opens as a window (the running program) while no scripted answer is waiting;
    // off (the default), a pick without an answer is cancelled.
    static void SetPickerWindows(BOOL bShow);
    // The picker window while it is open, else NULL.
    static HWND GetOpenPicker();

    // The library's dialogs answer by script when one is set (tests): each search takes the
    // next answer; without one the dialog is cancelled. pszID picks the chosen symbol.
    struct SearchAnswer
    {
        int nResult;
        CString strID;                  // DoSearchUI: the chosen symbol
        CString strOut1, strOut2, strOut3;   // indicator searches
        int nListType = 1;              // DoSelectUI: the chosen list's type (strID its ID)
    };
    static void PushSearchAnswer(const SearchAnswer& answer);
    static void ClearSearchAnswers();
    // What the last search dialog was opened with: its kind ("symbol", "fin", "comm", "option")
    // and text.
    static CString GetLastSearchKind();
    static CString GetLastSearchText();

    // The dialog that adds a symbol to one of the user's lists, the given list preselected (an
    // empty ID: the default list, else the first). Its answer (kind "add") names the chosen list
    // in strID (empty: the preselected one). On IDOK the symbol goes to the end of that list
    // (once: a listed symbol stays where it is) and the lists are saved; IDOK when the symbol is
    // in the saved list, IDCANCEL when cancelled or refused (nothing changed), IDABORT when the
    // file could not be written (the list is as before).
    int DoSymbolAddUI(CSymbolTableMgr* pTable, HWND hOwner, LPCSTR pszSymbol, LPCSTR pszListID);
    // The list the last add dialog was opened with.
    static CString GetLastAddListID();
    // A web page's "add to group": the add dialog for the symbol with the default list first
    // (DoSymbolAddUI with an empty list ID); its answers.
    static int DoGroupSymbolAdd(COVSymbolListMgr* pMgr, CSymbolTableMgr* pTable, HWND hOwner, LPCSTR pszSymbol);

private:
    struct List
    {
        CString strID, strName, strIDs;
    };
    struct SubGroup
    {
        CString strName, strIDs;
        CString strID;
        BOOL bPending;
    };
    struct Group
    {
        int nType;
        CString strName;
        std::vector<SubGroup*> subs;
        CString strTitle;   // display name of a group written "id:name"; empty when none
    };
    void LoadLists();
    void LoadGroups();
    void FreeGroups();
    int FindList(const CString& strID) const;
    SubGroup* FindSubGroup(int nKind, const CString& strID) const;
    // The list's index and IDs for an edit with a symbol; -1 for an unknown list or a bad symbol.
    int PrepareEdit(const CString& strListID, const CString& strSymbol, CString& strID,
                    std::vector<CString>& ids) const;
    SubGroup* FindHandle(void* hGroup) const;

    BOOL m_bInit;
    CString m_strFile;
    std::vector<List> m_lists;
    std::vector<List> m_holdings;
    CString m_strDefaultID;
    std::vector<Group*> m_groups;
    int m_nExchChanges, m_nListReloads, m_nGroupReloads, m_nDefExchReloads;
    CString m_strTSLogin, m_strTSHolding;
    std::vector<int> m_defaultExch;
};
