// The quote-data manager: a hidden child window of the manager window that turns the services'
// notifications into symbol tables, stock data objects and symbol lists for the panes, and
// passes every notification on to the windows registered with it.
#pragma once

#include <afxwin.h>

class COVSymbolListMgr;
class COVTitleMgr;
class CSymbolTableMgr;
class CNewsCage;
class CNewsFilter;
class CNewsList;
class CNewsCache;
class CStockKey;
class CStockAttr;
class CStockList;
class CColumnTitle;
class CSymbolListRef;
class CAutoPlayCollection;

// Notifications the connection managers send (wParam, lParam payload valid during the call).
#define QDM_OVS_NOTIFY 1134
#define QDM_MSG_NOTIFY 1144
#define QDM_PLX_NOTIFY 1154
#define QDM_MSG_NOTIFY2 1164

class CQuoteDataMgr : public CWnd
{
public:
    // A fill that keeps asking to be built again is given up after this many rebuilds.
    enum { kMaxListRebuilds = 5 };

    CQuoteDataMgr();
    ~CQuoteDataMgr() override;

    // Child-window style only (not visible), no title, empty rectangle.
    BOOL Create(CWnd* pParent, UINT nID);
    BOOL Init();
    void Fini();

    // Listeners.
    BOOL AddListener(HWND hWnd);
    BOOL RemoveListener(HWND hWnd);
    int GetListenerCount() const { return (int)m_arrListeners.GetSize(); }
    LRESULT Broadcast(UINT nMsg, WPARAM wParam, LPARAM lParam);

    // Stock data objects and lists.
    BOOL CreateStockKey(const char* pszID, CStockKey** ppKey, int nKind);
    BOOL CreateFixPageKey(const char* pszID, CStockKey** ppKey);
    // Builds the list a reference names; the reference is rewritten when the list fell back to
    // another one. The caller releases the list (CStockList::Release).
    BOOL CreateSymbolList(CSymbolListRef* pRef, CStockList** ppList);
    BOOL CreateBenchmarkList(CStockAttr* pAttr, CStockList** ppList);
    // The symbol's first benchmark symbol from the market-data client library; FALSE without one.
    BOOL GetFirstBenchmark(const CString& strID, CString& strBenchmarkID);
    BOOL CreateRelationList(CStockAttr* pAttr, int nRelationType, CStockList** ppList);
    BOOL GetRelationIDs(CString strID, int nRelationType, CStringArray* pIDs);
    BOOL ResolveSymbolList(CString& strFirstSymbol, CSymbolListRef* pRef);
    int CheckSymbolList(COVSymbolListMgr* pMgr, CSymbolListRef* pRef);
    BOOL SetDefaultList(COVSymbolListMgr* pMgr, CSymbolListRef* pRef);
    BOOL FindFirstSubGroup(COVSymbolListMgr* pMgr, CSymbolListRef* pRef);
    int AddSymbolList(const CSymbolListRef* pRef);
    int ShowSymbolListDialog(HWND hOwner);
    int ShowTitleListDialog(HWND hOwner);

    // Symbol table.
    CSymbolTableMgr* GetSymbolTable() const;
    BOOL LookUpSymbolString(int nField, CString strKey, CString strQualifier, CString& strValue);
    BOOL LookUpSymbolInt(int nField, CString strKey, CString strQualifier, int& nValue);
    BOOL LookUpSymbolValue(int nField, CString strKey, CString strQualifier, long& lValue);
    BOOL LookUpNameGetSymbolID(CString strName, CString& strID);
    CString GetDefaultExchangeSymbol(CString strSymbol);
    int GetSymbolExchAuth(CString strID, BOOL* pAuthorised);

    // Field titles.
    BOOL HasTitle(const CString& strID);
    BOOL GetDefaultTitleID(CString& strID);
    BOOL CreateColumnTitle(const CString& strID, CColumnTitle** ppTitle);

    // News.
    BOOL NewNewsReader(CNewsList** ppList);
    // Fills the filter with the providers the user is entitled to and all categories of the news
    // cache; 0 without a cache.
    virtual BOOL GetNewsFilter(CNewsFilter* pFilter);
    BOOL IsNewsAuthorized(CNewsFilter* pFilter) { return GetNewsFilter(pFilter); }
    BOOL GetNewsLastDate(CString& strDate);
    BOOL GetNewsFirstDate(CString& strDate);
    // Asks the news cache to read its provider list again.
    void RefreshNews();
    void ClearNewsItems();
    void RemoveNewsItems(const char* pszKey);
    BOOL GetNewsDetail(const void* pItem, BYTE** ppText, int* pLength);
    BOOL CreateStockNewsCache(const char* pszID, const char* pszDate, int nDays, CNewsCache** ppCache);

    // The outside managers (null before Init and after Fini).
    COVSymbolListMgr* GetSymbolListMgr() const { return m_pSymbolListMgr; }
    COVTitleMgr* GetTitleMgr() const { return m_pTitleMgr; }
    CNewsCage* GetNewsCage() const { return m_pNewsCage; }
    // The automatic page-cycle lists (null before Init and after Fini).
    CAutoPlayCollection* GetAutoPlayCollection() const { return m_pPageCycleList; }
    // The login service's HTML host and the user id (login-information item 9); empty until
    // the login fills them.
    CString GetHtmlServer() const { return m_strHtmlServer; }
    // The login reply's HTML server (read from the login service at start-up and on its notices).
    void SetHtmlServer(LPCTSTR pszHost) { m_strHtmlServer = pszHost != NULL ? pszHost : ""; }
    CString GetUserID() const { return m_strUserID; }

    // Order-report login data. The service text, and the service ID (key 0) or the text of the
    // first message-server entry of that key (empty with 0 when none has it); 0 when the record
    // cannot be read, or when bOnlyLoggedIn is set and the user is not logged in.
    BOOL GetOrderServerInfo(CString& strEntry, CString& strServiceText, int nKey, BOOL bOnlyLoggedIn);
    // The user's AIDs, comma separated (logged in only); 0 when the record has none.
    BOOL GetAIDText(CString& strText);
    // The AIDs appended to the list (empty pieces between two commas kept); 0 for a null list.
    BOOL GetAIDList(CStringArray* pList, int nReserved = 0);
    // TRUE when the AID set is empty or holds the AID.
    BOOL IsAIDAllowed(const CString& strAID) const;
    // Market 0 stock sources, 1 futures sources; 1 and the name when the trade ID is known.
    BOOL GetTradeName(int nMarket, const CString& strTradeID, CString& strName) const;
    // One reference more (bAdd) or less to the message-service subscription of the pair; 0 when
    // either text is empty.
    BOOL SetMsgSymbolSubscription(const CString& strService, const CString& strAccount, BOOL bAdd);
    // Empties the records of that subscription; 0 when either text is empty.
    BOOL ClearMsgSymbol(const CString& strService, const CString& strAccount);
    // Subscribes the accounts of pAdd and releases those of pRemove at the message server of the
    // key (an account in both lists is left as it is); 0 when the server is unknown or both
    // lists are empty.
    BOOL UpdateReportSubscriptions(CStringArray* pAdd, CStringArray* pRemove, int nKey, BOOL bOnlyLoggedIn);
    // At login, in this order: the trade-name maps from the trade-source text, the application
    // mode (logged), the match-report views and the AIDs handed to the account verification.
    BOOL LoadTradeSources();
    BOOL LogMatchReportMode();
    BOOL OpenMatchReportViews();
    int GetAIDCount() const { return (int)m_mapAID.GetCount(); }
    // Whether the login service has a user logged in.
    BOOL IsLogin() { return IsLoggedIn(); }
    // The user's accounts: IsAIDAllowed answers for these only (any account while empty).
    void SetAllowedAIDs(const CStringArray& arrAIDs);

protected:
    afx_msg LRESULT OnKNNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOVSNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnForward(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The login service: the order-report service record (284 bytes; its blocks through
    // ReadPLXBlock, released after each use), user-information item 22 of a type, the login.
    virtual BOOL ReadPLXInfo(void* pRecord284);
    virtual void ReleasePLXInfo(void* pRecord284);
    virtual int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize);
    virtual BOOL ReadUserInfo22(LPCTSTR pszType, CString& strText);
    virtual BOOL IsLoggedIn();

private:
    CStockList* NewList(int nKind);
    template <class TSetup>
    BOOL NewStockKey(const char* pszID, CStockKey** ppKey, TSetup setup);
    template <class TRecord, class TFetch, class TFill>
    BOOL CreateSymbolRecordList(CStockAttr* pAttr, CStockList** ppList, TFetch fetch, TFill fill);
    void ReadLoginTexts();
    void OnAppNotify(const BYTE* pRecord);

    CPtrArray m_arrListeners;
    COVSymbolListMgr* m_pSymbolListMgr;
    COVTitleMgr* m_pTitleMgr;
    CNewsCage* m_pNewsCage;
    CAutoPlayCollection* m_pPageCycleList;
    CString m_strHtmlServer;
    CString m_strUserID;
    CMapStringToPtr m_mapAID;
    CMapStringToString m_mapTradeNames[2];
};

// The program's quote-data manager: set by the application's start (LoadSettings) and cleared
// by the manager window that deletes it; null before and after. Tests give theirs the same way.
CQuoteDataMgr* GetQuoteDataMgr();
// Sets the manager, or clears it with NULL. Setting a second manager while one is set is
// refused (logged, FALSE): clear first.
BOOL SetQuoteDataMgr(CQuoteDataMgr* pMgr);
