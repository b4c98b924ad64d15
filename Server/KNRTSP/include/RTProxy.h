#pragma once
// The real-time feed provider as its host sees it: the factory export, the provider interface
// IRTProxy, the event sink IRTNotify, and the item interfaces handed out for symbols and news
// providers. Plain abstract classes (no IUnknown); texts are Big5 (MBCS). Blocks handed out
// with "the caller frees" come from CoTaskMemAlloc.
#include <afx.h>
#include <afxcoll.h>
#include <time.h>

#pragma pack(push, 1)
// Item layout section of the market-data object's symbol descriptor.
struct RTItemLayout
{
    INT16 nHeaderType;
    INT16 nHeaderSize;
    INT16 nTickCount;
    INT16 nTickType[16];
    INT16 nTickID[16];
    INT16 nTickSize[16];
    INT32 nQuote[17];       // element q (1..16) set to 1 for each quote number q
    INT32 nIndex[16];
    INT32 nTime[16];
    INT16 nFixPageCount;
    INT32 nFixPage[2][3];   // attribute type, count, size
};

// Frame statistics: totals, then the last ten minutes with traffic (most recent first).
struct RTFrameBucket
{
    INT32 nTime;            // first frame of the minute
    INT32 nGood;
    INT32 nBytes;
    INT32 nBad;
};
struct RTFrameSummary
{
    INT32 nFirstTime;
    INT32 nLastTime;
    INT32 nBytes;           // bytes of good frames
    INT32 nGood;
    INT32 nBad;
    RTFrameBucket buckets[10];
};

// Current record of a news provider.
struct RTNewsInfo
{
    char szCode[5];
    char szDate[9];
    INT16 nHeadlines;
    INT32 nValid;
};
#pragma pack(pop)
static_assert(sizeof(RTItemLayout) == 324, "item layout section is 324 bytes");
static_assert(sizeof(RTFrameSummary) == 180, "frame summary is 180 bytes");
static_assert(sizeof(RTNewsInfo) == 20, "news info record is 20 bytes");

// Sizes of the headline entries of IRTNewsItem.
#define RT_HEADLINE_INFO_SIZE 72
#define RT_HEADLINE_SIZE 156

// Events of the provider. Called from the provider's threads, never under a lock of the
// provider; a sink may not add or remove sinks from inside a call.
class IRTNotify
{
public:
    virtual void OnSystemStatus(int status) = 0;
    virtual void OnSunrise(const CString& id, INT16 exchange, INT16 flag) = 0;
    virtual void OnSymbolChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                                const INT32* indexes, int pulled) = 0;
    virtual void OnTickChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                              const INT32* indexes, const BYTE* values) = 0;
    virtual void OnSymbolTickListChange(const CString& id, INT16 exchange, int box, int start,
                                        int total) = 0;
    virtual void OnSymbolFixPageChange(const CString& id, INT16 exchange, int index,
                                       const CString& offsets) = 0;
    virtual void OnNewsSunrise(const CString& provider, const CString& date) = 0;
    virtual void OnNewsTick(const CString& provider, const CString& date, int current) = 0;
    virtual void OnNewsTickList(const CString& provider, const CString& date, int start,
                                int count) = 0;
    virtual void OnNewsDetail(const CString& provider, const CString& date, int sequence) = 0;
    virtual void OnTickArrayChange(const CString& id, INT16 exchange, INT16 count,
                                   const INT16* tickIds, const INT32* indexes) = 0;
    virtual void OnBackProcStatus(int total, int processed, void* worker, int finished) = 0;
};

// A symbol of the provider. Never deleted through this interface: Release only counts.
class IRTItem
{
public:
    virtual void AddRef() = 0;
    virtual int Release() = 0;
    virtual int GetQuote(LPCTSTR app, BYTE* destination, int size) = 0;
    virtual int GetTickCount(LPCTSTR app, int box) = 0;
    virtual int GetTicks(LPCTSTR app, int box, int start, int count, int size, BYTE* destination) = 0;
    virtual int GetFixPage(LPCTSTR app, int unused, int index, LPCTSTR selection,
                           BYTE* destination) = 0;
    virtual int GetTickBoxCount() = 0;
    virtual int GetFixPageCount() = 0;
    virtual int GetTickId(int box) = 0;
    virtual int GetBoxNumber(int tickId) = 0;
    virtual int GetFixPageType(int index) = 0;
    virtual void Describe(RTItemLayout* layout) = 0;
    virtual void ClearBoxes() = 0;
    virtual void Refresh(int tickId, int fixPageIndex) = 0;
};

// A news provider of the provider. Never deleted through this interface.
class IRTNewsItem
{
public:
    virtual void AddRef() = 0;
    virtual int Release() = 0;
    virtual int GetHeader(LPCTSTR app, BYTE* destination, int size) = 0;
    virtual int GetCount(int box) = 0;
    virtual void GetInfo(RTNewsInfo* info) = 0;
    virtual int GetItemInfo(LPCTSTR app, BYTE* destination, int start, int count) = 0;
    virtual int GetHeadlines(LPCTSTR app, BYTE* destination, int start, int count) = 0;
    virtual int GetRelatedSymbols(LPCTSTR app, int headline, BYTE** block, int* count) = 0;
    virtual int GetCategories(LPCTSTR app, int headline, BYTE** block, int* count) = 0;
    virtual int GetDetail(LPCTSTR app, int headline, char** text, int* length) = 0;
    virtual int GetHeadlineCount(LPCTSTR app) = 0;
    virtual void ClearBoxes() = 0;
};

class IRTProxy
{
public:
    virtual ~IRTProxy() {}
    virtual int Init(LPCTSTR configFolder) = 0;
    virtual int Connect(LPCTSTR cookie, LPCTSTR host, LPCTSTR host2, int port, int pullMode) = 0;
    virtual void Disconnect() = 0;
    virtual void Fini() = 0;
    virtual int IsConnected() = 0;
    virtual int AddExchange(INT16 exchange, CStringArray& refs) = 0;
    virtual void RemoveExchange(INT16 exchange) = 0;
    virtual void ResetExchangeSnapshots(INT16 exchange) = 0;
    virtual INT16 NewQuoteBatch() = 0;
    virtual int AddQuoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual void SubscribeQuoteBatch(INT16 key, int push, int pull, CStringArray& refs) = 0;
    virtual INT16 NewUnquoteBatch() = 0;
    virtual int AddUnquoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual void UnsubscribeQuoteBatch(INT16 key, int cancelPulls, CStringArray& refs) = 0;
    virtual int AddTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual int RemoveTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual int AddFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual int RemoveFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual IRTItem* GetItem(INT16 exchange, INT16 symbolType, LPCTSTR id, int load) = 0;
    virtual int AddNews(LPCTSTR newsId) = 0;
    virtual void RemoveNews(LPCTSTR newsId) = 0;
    virtual IRTNewsItem* GetNewsItem(LPCTSTR provider, LPCTSTR date) = 0;
    virtual int GetNewsInfo(LPCTSTR code, RTNewsInfo* info) = 0;
    virtual int AddNotify(IRTNotify* notify) = 0;
    virtual void RemoveNotify(IRTNotify* notify) = 0;
    virtual int GetFieldInfo(BYTE** records, INT16* count) = 0;
    virtual int GetFrameSummary(BYTE** record) = 0;
    virtual void SetAuth(LPCTSTR providers, LPCTSTR apps, LPCTSTR exchanges) = 0;
    virtual int GetBytesReceived() = 0;
    virtual int GetGoodFrames() = 0;
    virtual int GetBadFrames() = 0;
    virtual time_t GetLastFrameTime() = 0;
    virtual void PullItems(LPCTSTR list, int tickId, int fixPageIndex) = 0;
    virtual void RefreshSymbol(LPCTSTR id, int exchange, int symbolType, int tickId,
                               int fixPageIndex) = 0;
    virtual int UpdateNews(LPCTSTR provider) = 0;
    virtual int GetServerTime() = 0;
    virtual int GetServerDate() = 0;
    virtual void SetPullFreq(int start, int end, int period) = 0;
    virtual void* NewBackProcWorker() = 0;
    virtual int AddBackProcItem(void* worker, INT16 exchange, INT16 symbolType, LPCTSTR id) = 0;
    virtual void StartBackProc(void* worker) = 0;
    virtual void AbortBackProc(void* worker) = 0;
    virtual void ResetExchangeItems(int exchange) = 0;
    virtual void PutExchangeData(int exchange, LPCTSTR data, void* pointer) = 0;
};

extern "C" IRTProxy* KNRTProxyFactory();
typedef IRTProxy* (*PFN_KNRTProxyFactory)();
