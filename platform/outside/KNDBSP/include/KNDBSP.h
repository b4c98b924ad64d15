#pragma once
// History provider KNDBSP as its host sees it: the factory export, the provider interface
// IDBProxy, its event sink IDBNotify, the forwarding callback, the symbol / news / stock-news
// objects it hands out, and the fixed records it serves. Plain abstract classes (no IUnknown);
// texts are Big5 (MBCS).
//
// Buffers: an operation documented "caller frees" allocates with CoTaskMemAlloc and the caller
// releases with CoTaskMemFree. "Provider keeps" buffers stay valid until the next call of the
// same operation on the same object (or the object's destruction); never free them.
//
// Link: KNDBSP (import library of KNDBSP.dll); the include folder is exported by the target.
#include <afx.h>
#include <afxcoll.h>

#pragma pack(push, 1)
// Symbol description (86 bytes).
struct SymbolInfo
{
    INT16 nExchID;          // 0
    char szID[16];          // 2
    char szCode2[16];       // 18: second code, empty when none
    char szName[50];        // 34
    INT16 nSymbolType;      // 84
};

// Exchange (68 bytes).
struct ExchInfo
{
    INT16 nExchID;          // 0
    char szCode[16];        // 2: exchange code text, used in event IDs "%s.%s"
    char szName[40];        // 18
    INT32 nTimeZone;        // 58: minutes east of UTC
    INT16 nSymbolCount;     // 62
    INT32 nReserved;        // 64
};

// Sub-group (68 bytes).
struct GroupInfo
{
    INT16 nGroupType;       // 0
    char szGroupID[16];     // 2
    char szName[48];        // 18
    INT16 nSymbolCount;     // 66
};

// Symbol type (152 bytes).
struct SymbolTypeInfo
{
    INT16 nSymbolType;      // 0
    char szName[40];        // 2
    char szDesc[110];       // 42
};

// Spread rule (200 bytes).
struct SpreadInfo
{
    INT16 nRuleID;          // 0
    char szName[30];        // 2
    INT16 nCount;           // 32: used steps, at most 20
    INT16 nReserved;        // 34
    INT32 nLimit[20];       // 36: upper price bound of each step
    INT32 nTick[20];        // 116: price step within it
    INT32 nReserved2;       // 196
};

// Technical-analysis data kind (200 bytes).
struct TADataInfo
{
    INT16 nTAID;            // 0
    char szName[40];        // 2
    char szParam[150];      // 42: default parameter text
    INT16 nLineCount;       // 192
    INT16 nReserved[3];     // 194
};

// Base attributes of a symbol (756 bytes).
struct BaseAttr
{
    INT16 nExchID;          // 0
    char szID[16];          // 2
    char szName[50];        // 18
    INT16 nSymbolType;      // 68
    INT32 nDecimal;         // 70
    INT32 nLotSize;         // 74
    INT32 nPrevClose;       // 78
    INT32 nRefDate;         // 82
    char reserved1[6];      // 86
    INT32 nSession1;        // 92: start * 10000 + end (hhmm), or -1
    INT32 nSession2;        // 96
    char reserved2[656];    // 100
};

// Extended attributes (130 bytes): the attribute number and its text.
struct ExtendedAttr
{
    INT16 nType;            // 0
    char szText[128];       // 2
};

// Trade attributes (96 bytes).
struct TradeAttr
{
    INT16 nExchID;          // 0
    char szID[16];          // 2
    char szTradeID[20];     // 18
    INT32 nLotSize;         // 38
    INT32 nTickSize;        // 42
    char reserved[50];      // 46
};

// News provider (54 bytes).
struct NewsProviderInfo
{
    char szCode[5];         // 0
    char szName[40];        // 5
    char szDate[9];         // 45: newest date yyyymmdd
};

// News date of a provider (20 bytes); the same layout as the real-time provider's news record.
struct NewsSymbolInfo
{
    char szCode[5];         // 0
    char szDate[9];         // 5
    INT16 nHeadlines;       // 14
    INT32 nValid;           // 16
};

// News category (80 bytes), as the terminal's news filter reads it: a top-level category has an
// empty parent id, a child names its parent's id.
struct NewsCategoryInfo
{
    char szParent[13];      // 0
    char szCode[13];        // 13
    char szName[54];        // 26
};

// Benchmark of a symbol (92 bytes).
struct BenchmarkInfo
{
    INT16 nExchID;          // 0
    char szID[16];          // 2
    char szName[50];        // 18
    INT32 nDate;            // 68
    INT32 nValue;           // 72
    char reserved[16];      // 76
};

// News headline of a stock (122 bytes).
struct StockNewsHeadline
{
    char szID[16];          // 0: symbol ID
    char szProvider[5];     // 16
    char szDate[9];         // 21: yyyymmdd
    char szTime[8];         // 30: hhmmss
    INT16 nSeqNo;           // 38: number of the headline in its provider's list of that date
    char szTitle[82];       // 40
};

// News entry of one provider and date (156 bytes; the first 72 are the item info), as the
// real-time provider lays out its news entries.
struct NewsEntry
{
    char szProvider[5];     // 0
    char szDate[9];         // 5: yyyymmdd
    char szTime[7];         // 14: hhmmss
    BYTE nImportance;       // 21
    char szReporter[33];    // 22
    BYTE reserved1;         // 55
    INT16 nSeqNo;           // 56: 1-based number within the list
    INT16 nRelatedCount;    // 58
    INT32 nReserved2;       // 60
    INT16 nCategoryCount;   // 64
    BYTE reserved3[6];      // 66
    char szTitle[81];       // 72: headline only
    BYTE reserved4[3];      // 153
};

// News category of one headline (12 bytes).
struct NewsItemCategory
{
    char szCode[12];
};

// One history record (daily or intraday bar), as GetHistDataBefore/After copy them (32 bytes).
struct HistRecord
{
    INT32 nDate;            // yyyymmdd
    INT32 nTime;            // hhmmss, 0 for daily bars
    INT32 nOpen, nHigh, nLow, nClose;
    INT32 nVolume;
    INT32 nSeqNo;
};

// Summary returned by GetHistInfo (12 bytes: the client library passes that size).
struct HistInfo
{
    INT32 nCount;           // records that match
    INT32 nFirstDate;
    INT32 nLastDate;
};
#pragma pack(pop)

static_assert(sizeof(SymbolInfo) == 86 && offsetof(SymbolInfo, szCode2) == 18 &&
              offsetof(SymbolInfo, nSymbolType) == 84, "SymbolInfo is 86 bytes");
static_assert(sizeof(ExchInfo) == 68, "ExchInfo is 68 bytes");
static_assert(sizeof(GroupInfo) == 68, "GroupInfo is 68 bytes");
static_assert(sizeof(SymbolTypeInfo) == 152, "SymbolTypeInfo is 152 bytes");
static_assert(sizeof(SpreadInfo) == 200, "SpreadInfo is 200 bytes");
static_assert(sizeof(TADataInfo) == 200, "TADataInfo is 200 bytes");
static_assert(sizeof(BaseAttr) == 756 && offsetof(BaseAttr, nSession1) == 92 &&
              offsetof(BaseAttr, nSession2) == 96, "BaseAttr is 756 bytes");
static_assert(sizeof(ExtendedAttr) == 130, "ExtendedAttr is 130 bytes");
static_assert(sizeof(TradeAttr) == 96, "TradeAttr is 96 bytes");
static_assert(sizeof(NewsProviderInfo) == 54, "NewsProviderInfo is 54 bytes");
static_assert(sizeof(NewsSymbolInfo) == 20 && offsetof(NewsSymbolInfo, szDate) == 5,
              "NewsSymbolInfo is 20 bytes");
static_assert(sizeof(NewsCategoryInfo) == 80, "NewsCategoryInfo is 80 bytes");
static_assert(sizeof(BenchmarkInfo) == 92, "BenchmarkInfo is 92 bytes");
static_assert(sizeof(StockNewsHeadline) == 122 && offsetof(StockNewsHeadline, szProvider) == 16 &&
              offsetof(StockNewsHeadline, nSeqNo) == 38 && offsetof(StockNewsHeadline, szTitle) == 40,
              "headline is 122 bytes");
static_assert(sizeof(NewsEntry) == 156 && offsetof(NewsEntry, nSeqNo) == 56 &&
              offsetof(NewsEntry, nRelatedCount) == 58 && offsetof(NewsEntry, nCategoryCount) == 64 &&
              offsetof(NewsEntry, szTitle) == 72, "news entry is 156 bytes");
static_assert(sizeof(NewsItemCategory) == 12, "category is 12 bytes");
static_assert(sizeof(HistRecord) == 32, "history record is 32 bytes");
static_assert(sizeof(HistInfo) == 12, "history info is 12 bytes");

#define DB_RELATED_ID_SIZE 15   // one related symbol ID in GetRelationIDs / GetRelatedStocks
#define DB_NEWS_INFO_SIZE 72    // one entry of GetNewsItemInfo (the head of NewsEntry)

// Events of the history provider. Called from the provider's threads (or from the thread that
// called an operation which changed data); a sink may not add or remove sinks from inside a call.
class IDBNotify
{
public:
    virtual void OnDBDataChange(const CString& id, INT16 exchange, INT16 type) = 0;
    virtual void OnInfoDataChange(INT16 type) = 0;
    virtual void OnTradeInfoChange(INT16 type) = 0;
    virtual void OnExtendDataChange(INT16 type) = 0;
    virtual void OnTADataChange(const CString& id, INT16 exchange, INT16 taId, INT16 freq,
                                long lastDate, long updateAll, const CString& param) = 0;
    virtual void OnHistDataChange(const CString& id, INT16 exchange, INT16 freq, long lastDate,
                                  long updateAll) = 0;
    virtual void OnDirectoryChange() = 0;
    virtual void OnExchangeChange(INT16 exchange) = 0;
    virtual void OnExchangeSymbolChange(const CString& ids, INT16 exchange, INT16 updateType) = 0;
    virtual void OnGroupTypeChange(INT16 groupType) = 0;
    virtual void OnGroupChange(INT16 groupType, const CString& groupId) = 0;
    virtual void OnSpreadTableChange() = 0;
    virtual void OnNewsProviderChange(const CString& provider) = 0;
    virtual void OnNewsTick(const CString& provider, const CString& date, long current) = 0;
    virtual void OnNewsTickList(const CString& provider, const CString& date, long start,
                                long count) = 0;
    virtual void OnNewsDetail(const CString& provider, const CString& date, long seqNo) = 0;
    virtual void OnStockNewsHeadline(const CString& id, const CString& date, long days,
                                     long start, long count) = 0;
    virtual void OnStockNewsDetail(const CString& id, const CString& date, long days,
                                   const CString& reqDate, long seqNo) = 0;
    virtual void OnNewsCategoryChange() = 0;
    virtual void OnExchangeNotice(int exchange) = 0;
    virtual void OnBackProcTAData(long exchange, long symbolType, long taId, long freq,
                                  const CString& param) = 0;
    virtual void OnIDChange(long count, const CString& newIds, const CString& oldIds) = 0;
    virtual void OnRelogin(const CString& date, const CString& time) = 0;
    virtual void OnExchChangeStart(INT16 exchange) = 0;
    virtual void OnExchChangeEnd(INT16 exchange) = 0;
    virtual void OnTradeListChange(INT16 exchange) = 0;
    virtual void OnServerTime(long date, long time) = 0;
    virtual void OnHtmlDataChange(const CString& id, const CString& type, const CString& param) = 0;
};

// Handed to the provider so that it can pass item data to the real-time provider: the host
// forwards the five values unchanged (symbol ID, exchange, symbol type, two values).
class IDBForward
{
public:
    virtual void Forward(LPCTSTR id, int exchange, int symbolType, int value1, int value2) = 0;
};

// A symbol as the history provider knows it. Owned by the provider; AddRef/Release only count
// (the provider keeps the object until it is destroyed itself).
class IDBSymbol
{
public:
    virtual void Reserved0() = 0;
    virtual void AddRef() = 0;                                          // 1
    virtual int Release() = 0;                                          // 2
    virtual const CString& GetID() = 0;                                 // 3
    virtual CString GetKeyText() = 0;                                   // 4
    virtual INT16 GetExchID() = 0;                                      // 5
    virtual INT16 GetSymbolType() = 0;                                  // 6
    virtual CString GetRTID() = 0;                                      // 7
    virtual CString GetAltKeyText() = 0;                                // 8
    virtual BOOL HasRTID() = 0;                                         // 9
    virtual void GetSymbolInfo(SymbolInfo* record) = 0;                 // 10
    virtual CString GetName() = 0;                                      // 11
    virtual INT16 GetDBDataTypeCount() = 0;                             // 12
    virtual void FillBaseAttr(BYTE* baseAttr) = 0;                      // 13: 756 bytes
    virtual BOOL GetExtendAttrs(BYTE** records, INT16* count) = 0;      // 14: caller frees
    virtual BOOL IsVisible() = 0;                                       // 15
    virtual BOOL GetBenchmarks(BYTE** records, INT16* count) = 0;       // 16: provider keeps
    virtual BOOL GetRelation(int type, BYTE** records, INT16* count) = 0;       // 17: caller frees
    virtual BOOL GetRelationIDs(int type, BYTE** ids, INT16* count) = 0;        // 18: caller frees
    virtual BOOL GetDBData(LPCTSTR app, int type, BYTE** data, int* length) = 0; // 19: provider keeps
    virtual BOOL AddDBData(int type) = 0;                               // 20
    virtual void RemoveDBData(int type) = 0;                            // 21
    virtual void ClearDBData(int type) = 0;                             // 22
    virtual void UpdateDBData(int type) = 0;                            // 23
    // TA data, computed from the history bars of frequency ft: one HistRecord per bar (date,
    // time, sequence number of the bar) with the values of lines 1 to 4 in nOpen, nHigh, nLow and
    // nClose (nVolume 0). The parameter text lists the periods ("5,10"); empty: the default of
    // the kind (GetTADataList). Dates are compared without the time.
    virtual long GetTADataBefore(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count,
                                 LPCTSTR param, BOOL includeDate) = 0;  // 24
    virtual long GetTADataAfter(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count,
                                LPCTSTR param, BOOL includeDate) = 0;   // 25
    virtual BOOL AddTAData(int dt, int ft, LPCTSTR param) = 0;          // 26
    virtual void RemoveTAData(int dt, int ft, LPCTSTR param) = 0;       // 27
    virtual void ClearTAData(int dt, int ft, LPCTSTR param) = 0;        // 28
    virtual void UpdateTAData(int dt, int ft, LPCTSTR param) = 0;       // 29
    // History: count HistRecord records into buffer (the caller sizes it for count records).
    virtual long GetHistDataBefore(LPCTSTR app, int ft, BYTE* buffer, long date, long time,
                                   long count, long seqNo, BOOL includeDate) = 0; // 30
    virtual long GetHistDataAfter(LPCTSTR app, int ft, BYTE* buffer, long date, long time,
                                  long count, long seqNo, BOOL includeDate) = 0;  // 31
    virtual void GetHistInfo(LPCTSTR app, int ft, long date, long time, long count, long seqNo,
                             BYTE* buffer) = 0;                         // 32: one HistInfo
    virtual int GetHistFreqCount() = 0;                                 // 33
    virtual BOOL AddHistData(int ft) = 0;                               // 34
    virtual void RemoveHistData(int ft) = 0;                            // 35
    virtual void ClearHistData(int ft) = 0;                             // 36
    virtual void UpdateHistData(int ft) = 0;                            // 37
    virtual long GetHistAckDate(int ft) = 0;                            // 38
    virtual long GetHistLotSize(int ft) = 0;                            // 39
    virtual long GetHistDataCount(LPCTSTR app, int ft) = 0;             // 40
};

// News of one provider and date. Owned by the provider; AddRef/Release only count.
class IDBNewsSymbol
{
public:
    virtual void Reserved0() = 0;
    virtual void AddRef() = 0;
    virtual int Release() = 0;
    // Entries (NewsEntry; item infos are its first 72 bytes): start and index are 1-based.
    virtual long GetNewsItemInfo(LPCTSTR app, BYTE* buffer, long start, long count) = 0;
    virtual long GetNewsHeadline(LPCTSTR app, BYTE* buffer, long start, long count) = 0;
    virtual BOOL GetRelatedStocks(LPCTSTR app, long index, BYTE** ids, int* count) = 0; // caller frees
    virtual BOOL GetCategories(LPCTSTR app, long index, BYTE** records, int* count) = 0; // caller frees
    virtual BOOL GetNewsDetail(LPCTSTR app, long index, BYTE** text, int* length) = 0;  // caller frees
    virtual long GetNewsCount() = 0;
};

// News of one stock over some days. Owned by the provider; AddRef/Release only count.
class IDBStockNewsSymbol
{
public:
    virtual void Reserved0() = 0;
    virtual void AddRef() = 0;
    virtual int Release() = 0;
    // Headlines whose related symbols hold the ID, newest day first; ClearHeadlines drops the
    // kept list (the next GetHeadlines reads the news again).
    virtual BOOL GetHeadlines(LPCTSTR app, BYTE** records, INT16* count) = 0;  // provider keeps
    virtual BOOL GetDetail(LPCTSTR app, LPCTSTR provider, LPCTSTR date, long seqNo, BYTE** text,
                           int* length) = 0;                                 // caller frees
    virtual BOOL ClearHeadlines(LPCTSTR app) = 0;
};

// The provider. Lists returned through BYTE** are "caller frees" unless marked otherwise.
class IDBProxy
{
public:
    virtual ~IDBProxy() {}                                                             // 0
    virtual int Init(const CString& configFolder, const CString& appCode) = 0;        // 1
    virtual int Connect(const CString& server, const CString& cookie) = 0;            // 2
    virtual void Disconnect() = 0;                                                     // 3
    virtual void Fini() = 0;                                                           // 4
    virtual IDBSymbol* FindSymbolInExch(const CString& id, INT16 exchange) = 0;        // 5
    virtual IDBSymbol* FindSymbol(const CString& id) = 0;                              // 6
    virtual IDBSymbol* FindSymbolInExch2(const CString& id, INT16 exchange) = 0;       // 7
    virtual long GetExchangeID(const CString& code) = 0;                               // 8: -1 unknown
    virtual CString GetExchangeCode(int exchange) = 0;                                 // 9: "" unknown
    virtual BOOL GetExchangeList(BYTE** records, INT16* count) = 0;                    // 10
    virtual void AddNotify(IDBNotify* notify) = 0;                                     // 11
    virtual void RemoveNotify(IDBNotify* notify) = 0;                                  // 12
    virtual void SetForwardCallback(IDBForward* callback) = 0;                         // 13
    virtual BOOL GetInfoData(int type, BYTE** data, int* length) = 0;                  // 14: provider keeps
    virtual BOOL GetTradeInfo(int type, BYTE** data, int* length) = 0;                 // 15: provider keeps
    virtual BOOL GetExtendData(int type, BYTE** data, int* length) = 0;                // 16: provider keeps
    virtual BOOL AddInfoData(int type) = 0;                                            // 17
    virtual void RemoveInfoData(int type) = 0;                                         // 18
    virtual BOOL FindSymbols(const CString& text, BYTE** records, INT16* count, long seeUnvisible) = 0; // 19
    virtual BOOL GetSymbolTypes(BYTE** records, INT16* count) = 0;                     // 20
    virtual BOOL GetSpreadRules(BYTE** records, INT16* count) = 0;                     // 21
    virtual BOOL GetTADataList(BYTE** records, INT16* count) = 0;                      // 22
    virtual BOOL GetSymbolInfo(const CString& id, BYTE* record) = 0;                   // 23: 86 bytes
    virtual BOOL GetTypeExtendAttr(const CString& id, int type, BYTE* record) = 0;     // 24: 130 bytes
    virtual void SetAuth(const char* list1, const char* list2, const char* list3) = 0; // 25
    virtual BOOL GetSubGroups(int groupType, const CString& groupId, BYTE** records, INT16* count) = 0;   // 26
    virtual BOOL GetGroupSymbols(int groupType, const CString& groupId, BYTE** records, INT16* count) = 0; // 27
    virtual void Sunrise(const CString& code, int exchange, INT16 value) = 0;          // 28
    virtual BOOL AddNews(const CString& newsId) = 0;                                   // 29
    virtual void RemoveNews(const CString& newsId) = 0;                                // 30
    virtual BOOL GetNewsProviders(BYTE** records, INT16* count) = 0;                   // 31
    virtual BOOL GetNewsSymbolInfos(const CString& provider, BYTE** records, INT16* count) = 0; // 32
    virtual IDBNewsSymbol* GetNewsSymbol(const CString& provider, const CString& date) = 0;    // 33
    virtual IDBStockNewsSymbol* GetStockNewsSymbol(const CString& id, const CString& date, long days,
                                                   INT16 symbolType) = 0;              // 34
    virtual BOOL GetNewsCategories(BYTE** records, INT16* count) = 0;                  // 35
    virtual BOOL HasNewsSymbolInfo(const BYTE* newsSymbolInfo) = 0;                    // 36
    virtual BOOL GetSymbolInfos2(int exchange, int type, BYTE** records, int* count, long see) = 0; // 37: type -1 = all
    virtual INT16 GetGroupTypeCount() = 0;                                             // 38
    virtual int RefreshBegin(const char* a, const char* b) = 0;                        // 39
    virtual int RefreshSetting(unsigned long mask, unsigned long* done, int flag) = 0; // 40
    virtual int RefreshGroup(unsigned long mask, unsigned long* done, int flag) = 0;   // 41
    virtual int RefreshSymbol(CUIntArray& in, CUIntArray& out, int flag) = 0;          // 42
    virtual int RefreshEnd() = 0;                                                      // 43
    virtual int RefreshAbort() = 0;                                                    // 44
    virtual void UpdateNews(const CString& provider) = 0;                              // 45
    virtual BOOL GetBaseAttrs2(int exchange, int type, BYTE** records, int* count, long see) = 0; // 46
    virtual BOOL BeginHistRequest(int exchange, int type, int taId, int freq, const char* param) = 0; // 47
    virtual BOOL EndHistRequest(int exchange, int type, int taId, int freq, const char* param) = 0;   // 48
    virtual void SetBackHistSpeed(long speed) = 0;                                     // 49
    virtual int BeginHistReqDirect(HWND wnd, short exchange, short type, short taId, short freq,
                                   const char* param) = 0;                             // 50
    virtual int EndHistReqDirect(HWND wnd, short exchange, short type, short taId, short freq,
                                 const char* param) = 0;                               // 51
    virtual int HistReqDirectParse(const char* data, short kind, const char* param) = 0; // 52
    // Background history object: *handle is a small id (fits 32 bits), never a pointer.
    virtual int NewBackHistObj(int exchange, int type, int taId, int freq, const char* param,
                               void** handle, int* count, const char* extra) = 0;      // 53
    virtual int BackHistExec(void* handle, int n) = 0;                                 // 54
    virtual int BackHistAbort(void* handle) = 0;                                       // 55
    virtual int ReleaseBackHistObj(int exchange, int type, int taId, int freq, const char* param,
                                   void* handle) = 0;                                  // 56
    virtual BOOL FindTradeSymbols(int exchange, int type, const CString& text, BYTE** records,
                                  INT16* count, long see) = 0;                         // 57
    virtual BOOL GetTradeAttr2(const CString& id, BYTE* record) = 0;                   // 58: 96 bytes
    virtual BOOL GetTradeAttrs(int exchange, BYTE** records, int* count) = 0;          // 59
    virtual long GetServerDate() = 0;                                                  // 60: yyyymmdd
    virtual BOOL GetTradeSymbolInfos2(int exchange, int type, BYTE** records, int* count) = 0; // 61
    virtual BOOL GetTradeSymbolInfos(int exchange, int type, const CString& ids, BYTE** records,
                                     int* count) = 0;                                  // 62
    virtual BOOL GetTradeID(const CString& id, CString& tradeId) = 0;                  // 63
    virtual BOOL GetZMID(int exchange, const CString& id, CString& zmId) = 0;          // 64
    virtual BOOL FindExIDSymbol(int exchange, const CString& text, BYTE** records, int* count) = 0; // 65
    virtual BOOL GetTradeSymbolInfo(const CString& id, BYTE* record) = 0;              // 66: 86 bytes
    virtual BOOL GetTradeBaseAttr(const CString& id, BYTE* record) = 0;                // 67: 756 bytes
    virtual BOOL GetHtmlData(const char* app, const CString& id, const CString& type,
                             const CString& param, BYTE** data, int* length) = 0;      // 68: provider keeps
    virtual BOOL AddHtmlData(const CString& id, const CString& type, const CString& param) = 0;    // 69
    virtual void RemoveHtmlData(const CString& id, const CString& type, const CString& param) = 0; // 70
    virtual void ClearHtmlData(const CString& id, const CString& type, const CString& param) = 0;  // 71
    virtual int IsConnected() = 0;                                                     // 72
};

extern "C" IDBProxy* KNDBProxyFactory();
typedef IDBProxy* (*PFN_KNDBProxyFactory)();
