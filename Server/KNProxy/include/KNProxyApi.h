#pragma once
// Exports of KNProxy.dll, the client library of the market-data object. One connection per
// process: KNSInit creates the object by ProgID and registers a sink whose events arrive at the
// client's window as message 1124 (wParam event code, lParam ring slot); the window fetches the
// record with KNGetNotify. Results: 1 success, 0 failure unless stated. Arrays and blocks handed
// out are allocated with CoTaskMemAlloc (one byte longer than the data, that byte 0): free them
// with CoTaskMemFree. Every function must be called on the thread that called KNSInit.
#include <windows.h>

#include "KNRecords.h"

#ifdef KNPROXY_EXPORTS
#define KNPROXY_API __declspec(dllexport)
#else
#define KNPROXY_API __declspec(dllimport)
#endif

struct IApplication;

// Message posted to the client's window for every event.
#define KN_NOTIFY_MESSAGE 1124
// Slots of the ring.
#define KN_NOTIFY_SLOTS 1024
// Payload bytes of a record; the buffer of KNGetNotify holds at least this many.
#define KN_NOTIFY_PAYLOAD 384

#pragma pack(push, 1)
struct KNNotifyRecord
{
    INT32 code;
    BYTE payload[KN_NOTIFY_PAYLOAD];
    INT32 length;
};
#pragma pack(pop)
static_assert(sizeof(KNNotifyRecord) == 392 && offsetof(KNNotifyRecord, payload) == 4 &&
                  offsetof(KNNotifyRecord, length) == 388,
              "KNNotifyRecord is 392 bytes");

// Event codes (wParam and the record's code).
enum
{
    KNN_SYSTEMSTATUS = 0,
    KNN_EXCHANGECHANGE = 1,
    KNN_EXCHANGESYMBOLCHANGE = 2,
    KNN_SUNRISE = 3,
    KNN_SYMBOLCHANGE = 4,
    KNN_TICKCHANGE = 5,
    KNN_SYMBOLTICKLISTCHANGE = 6,
    KNN_DBDATACHANGE = 8,
    KNN_TADATACHANGE = 9,
    KNN_HISTDATACHANGE = 10,
    KNN_INFODATACHANGE = 11,
    KNN_DIRECTORYCHANGE = 12,
    KNN_GROUPTYPECHANGE = 13,
    KNN_GROUPCHANGE = 14,
    KNN_SPREADTABLECHANGE = 15,
    KNN_NEWSPROVIDERCHANGE = 16,
    KNN_NEWSSUNRISE = 17,
    KNN_NEWSTICK = 18,
    KNN_NEWSTICKLIST = 19,
    KNN_NEWSDETAIL = 20,
    KNN_STOCKNEWSHEADLINE = 21,
    KNN_STOCKNEWSDETAIL = 22,
    KNN_NEWSCATEGORYCHANGE = 23,
    KNN_SYMBOLFIXPAGECHANGE = 24,
    KNN_TICKARRAYCHANGE = 25,
    KNN_BACKPROCSTATUS = 26,
    KNN_BACKPROCTADATA = 27,
    KNN_IDCHANGE = 29,
    KNN_RELOGIN = 30,
    KNN_TRADEINFOCHANGE = 31,
    KNN_EXTENDDATACHANGE = 33,
    KNN_EXCHCHANGESTART = 35,
    KNN_EXCHCHANGEEND = 36,
    KNN_TRADELISTCHANGE = 37,
    KNN_SERVERTIME = 38,
    KNN_HTMLDATACHANGE = 39,
};

#ifndef KN_ENUMS_DEFINED
#define KN_ENUMS_DEFINED
// The providers' values, passed as 32-bit values.
typedef int RelationType;
typedef int TADataType;
typedef int FreqType;
#endif

// Connection.
extern "C" {
KNPROXY_API int KNSInit(HWND hWnd, int inProc, const char* appID, const char* progID, int mode);
KNPROXY_API void KNSFini();
KNPROXY_API void KNSGetApplication(IApplication** ppApp);
KNPROXY_API void KNCheckConnect();
// Longest wait of an out-of-process KNSInit for the server to report ready, in ms (default
// 60000); KNSInit gives 0 when it runs out.
KNPROXY_API void KNSetServerWait(DWORD ms);
// buffer: KN_NOTIFY_PAYLOAD bytes. Writes nothing for an index outside the ring.
KNPROXY_API void KNGetNotify(int index, BYTE* buffer, int* code);

// Lists into new arrays (count = records).
KNPROXY_API int KNGetSubGroup(int type, const char* ID, GroupInfo** out, int* count);
KNPROXY_API int KNGetGroupSymbol(int type, const char* ID, SymbolInfo** out, int* count);
KNPROXY_API int KNGetExch(ExchInfo** out, int* count, int unused);
KNPROXY_API int KNGetSymbolType(SymbolTypeInfo** out, int* count);
KNPROXY_API int KNGetSpreadRule(SpreadInfo** out, int* count);
KNPROXY_API int KNGetTAData(TADataInfo** out, int* count);
KNPROXY_API int KNGetFieldInfo(FieldInfo** out, int* count);
KNPROXY_API int KNFindSymbol(const char* text, SymbolInfo** out, int* count, int seeInvisible);
KNPROXY_API int KNFindTradeSymbol(int exch, int symbolType, const char* text, SymbolInfo** out, int* count,
                                  int seeInvisible);
KNPROXY_API int KNGetExtendedAttr(const char* ID, ExtendedAttr** out, int* count);
KNPROXY_API int KNGetExtendAttr(const char* IDs, int type, ExtendedAttr** out, int* count);
KNPROXY_API int KNGetSymbolInfos(const char* IDs, SymbolInfo** out, int* count);
KNPROXY_API int KNGetSymbolInfos2(int exch, int symbolType, SymbolInfo** out, int* count, int seeInvisible);
KNPROXY_API int KNGetTradeSymbolInfos(int exch, int symbolType, const char* IDs, SymbolInfo** out, int* count,
                                      int unused);
KNPROXY_API int KNGetTradeSymbolInfo(int exch, int symbolType, SymbolInfo** out, int* count);
KNPROXY_API int KNGetBaseAttrs(const char* IDs, BaseAttr** out, int* count, int unused);
KNPROXY_API int KNGetBaseAttrs2(int exch, int symbolType, BaseAttr** out, int* count, int seeInvisible, int unused);
KNPROXY_API int KNGetTradeBaseAttrs(const char* ID, BaseAttr** out, int* count);
KNPROXY_API int KNGetTradeAttr(int exch, TradeAttr** out, int* count);
KNPROXY_API int KNGetRelation(const char* ID, RelationType type, SymbolInfo** out, int* count);
KNPROXY_API int KNGetRelationID(const char* ID, RelationType type, unsigned char** out, int* count);
KNPROXY_API int KNGetNewsProviderInfos(NewsProviderInfo** out, int* count);
KNPROXY_API int KNGetNewsSymbolInfos(const char* provider, NewsSymbolInfo** out, int* count);
KNPROXY_API int KNGetNewsCategoryInfos(NewsCategoryInfo** out, int* count);
KNPROXY_API int KNEX2ZMID2(int exch, const char* text, unsigned char** out, int* count);
KNPROXY_API int KNGetSymbolExtendedAttr(void* hSymbol, ExtendedAttr** out, int* count);
KNPROXY_API int KNGetSymbolBenchmark(void* hSymbol, BenchmarkInfo** out, int* count);
KNPROXY_API int KNGetSymbolRelation(void* hSymbol, RelationType type, SymbolInfo** out, int* count);
KNPROXY_API int KNGetSymbolRelationID(void* hSymbol, RelationType type, unsigned char** out, int* count);
KNPROXY_API int KNGetStockNewsHeadline(void* hStockNews, unsigned char** out, int* count, const char* appID);

// Byte blocks (length = bytes).
KNPROXY_API int KNGetInfoData(int type, char** out, int* length);
KNPROXY_API int KNGetTradeInfo(int type, char** out, int* length);
KNPROXY_API int KNGetExtendData(int type, char** out, int* length);
KNPROXY_API int KNGetSymbolDBData(void* hSymbol, int type, char** out, int* length, const char* appID);
KNPROXY_API int KNGetNewsDetail(void* hNews, int index, unsigned char** out, int* length, const char* appID);
KNPROXY_API int KNGetStockNewsDetail(void* hStockNews, const char* provider, const char* date, int seqNo,
                                     unsigned char** out, int* length, const char* appID);
KNPROXY_API int KNGetHtmlData(const char* ID, const char* type, const char* param, unsigned char** out, int* length,
                              const char* appID);
// The object's record must be exactly sizeof(FrameSTAT) bytes.
KNPROXY_API int KNGetFrameSTAT(FrameSTAT* out);

// Subscriptions and buffer control.
KNPROXY_API int KNAddInfoData(int type);
KNPROXY_API void KNRemoveInfoData(int type);
KNPROXY_API unsigned long KNAddQuote(const char* IDs, int pull);
KNPROXY_API int KNUpdateQuote(unsigned long key, const char* IDs, int pull);
KNPROXY_API void KNRemoveQuote(unsigned long key, int pull);
KNPROXY_API void KNClearBuffer(const char* IDs, long flags, const char* TAParam);
KNPROXY_API void KNUpdateData(const char* IDs, long flags, const char* TAParam);
KNPROXY_API void KNUpdateNews(const char* provider);
KNPROXY_API int KNAddNews(const char* newsIDs);
KNPROXY_API void KNRemoveNews(const char* newsIDs);
KNPROXY_API int KNAddExchange(int exch);
KNPROXY_API int KNRemoveExchange(int exch);
KNPROXY_API int KNAddHtmlData(const char* ID, const char* type, const char* param);
KNPROXY_API void KNRemoveHtmlData(const char* ID, const char* type, const char* param);
KNPROXY_API void KNClearHtmlData(const char* ID, const char* type, const char* param);
KNPROXY_API int KNSymbolAddQuote(void* hSymbol);
KNPROXY_API void KNSymbolRemoveQuote(void* hSymbol);
KNPROXY_API int KNSymbolAddTick(void* hSymbol, int tickID);
KNPROXY_API void KNSymbolRemoveTick(void* hSymbol, int tickID);
KNPROXY_API int KNSymbolAddDBData(void* hSymbol, int type);
KNPROXY_API void KNSymbolRemoveDBData(void* hSymbol, int type);
KNPROXY_API int KNSymbolAddTAData(void* hSymbol, TADataType type, FreqType freq, const char* param);
KNPROXY_API void KNSymbolRemoveTAData(void* hSymbol, TADataType type, FreqType freq, const char* param);
KNPROXY_API int KNSymbolAddHistData(void* hSymbol, FreqType freq);
KNPROXY_API void KNSymbolRemoveHistData(void* hSymbol, FreqType freq);
KNPROXY_API int KNSymbolAddFixPage(void* hSymbol, int page);
KNPROXY_API void KNSymbolRemoveFixPage(void* hSymbol, int page);
KNPROXY_API void KNSymbolClearBuffer(void* hSymbol, long flags, const char* TAParam);
KNPROXY_API void KNSymbolUpdateData(void* hSymbol, long flags, const char* TAParam);
KNPROXY_API int KNClearStockNewsHeadline(void* hStockNews, const char* appID);

// Caller buffers. The request sizes the buffer: the caller's buffer must hold what the request
// names (quote length + field lengths, record size x count).
KNPROXY_API int KNGetQuote(unsigned char* buffer, long size, long count, const char* appID);
KNPROXY_API int KNGetSymbolInfo(const char* ID, SymbolInfo* record);
KNPROXY_API int KNGetTradeSymbolInfoByID(const char* ID, SymbolInfo* record);
KNPROXY_API int KNGetTradeAttrByID(const char* ID, TradeAttr* record);
KNPROXY_API int KNGetSymbolBaseAttr(void* hSymbol, BaseAttr* record);
KNPROXY_API int KNGetSymbolQuote(void* hSymbol, unsigned char* buffer, QuoteAttr* request, CurrentIdxAttr* indexes,
                                 const char* appID);
KNPROXY_API int KNGetSymbolTick(void* hSymbol, unsigned char* buffer, TickAttr* request, const char* appID);
KNPROXY_API int KNGetSymbolCurrentIndex(void* hSymbol, CurrentIdxAttr* record);
KNPROXY_API int KNGetSymbolTADataBefore(void* hSymbol, TADataType type, FreqType freq, unsigned char* buffer, long size,
                                        long date, int count, const char* appID, const char* param);
KNPROXY_API int KNGetSymbolTADataAfter(void* hSymbol, TADataType type, FreqType freq, unsigned char* buffer, long size,
                                       long date, int count, const char* appID, const char* param);
KNPROXY_API int KNGetSymbolTADataBefore2(void* hSymbol, TADataType type, FreqType freq, unsigned char* buffer,
                                         long size, long date, int count, const char* appID, const char* param,
                                         int includeDate);
KNPROXY_API int KNGetSymbolTADataAfter2(void* hSymbol, TADataType type, FreqType freq, unsigned char* buffer,
                                        long size, long date, int count, const char* appID, const char* param,
                                        int includeDate);
KNPROXY_API int KNGetSymbolHistDataBefore(void* hSymbol, FreqType freq, unsigned char* buffer, long size, long date,
                                          long time, int count, const char* appID, long seqNo);
KNPROXY_API int KNGetSymbolHistDataAfter(void* hSymbol, FreqType freq, unsigned char* buffer, long size, long date,
                                         long time, int count, const char* appID, long seqNo);
KNPROXY_API int KNGetSymbolHistDataBefore2(void* hSymbol, FreqType freq, unsigned char* buffer, long size, long date,
                                           long time, int count, const char* appID, long seqNo, int includeDate);
KNPROXY_API int KNGetSymbolHistDataAfter2(void* hSymbol, FreqType freq, unsigned char* buffer, long size, long date,
                                          long time, int count, const char* appID, long seqNo, int includeDate);
KNPROXY_API int KNGetSymbolHDBeforeData(void* hSymbol, FreqType freq, long date, long time, int count, long seqNo,
                                        HistInfo* record, const char* appID);
KNPROXY_API int KNGetSymbolHDAfterData(void* hSymbol, FreqType freq, long date, long time, int count, long seqNo,
                                       HistInfo* record, const char* appID);
// buffer: size bytes.
KNPROXY_API int KNGetSymbolFixPage(void* hSymbol, int page, int type, const char* offset, unsigned char* buffer,
                                   long size);
KNPROXY_API int KNGetNewsItemInfo(void* hNews, NewsItemInfo* records, int start, int count);
KNPROXY_API int KNGetNewsHeadline(void* hNews, NewsHeadline* records, int start, int count, const char* appID);
// The block behind a block id of a NewsItemInfo or NewsHeadline (null when unknown); the block
// leaves the library's table and belongs to the caller (CoTaskMemFree). *size: its bytes.
KNPROXY_API void* KNTakeNewsBlock(DWORD id, int* size);

// Single values.
KNPROXY_API int KNGetGroupTypeCount();
KNPROXY_API long KNGetServerTime();
KNPROXY_API long KNGetServerDate();
KNPROXY_API long KNGetSymbolHistAckDate(void* hSymbol, FreqType freq);
KNPROXY_API long KNGetSymbolLotSize(void* hSymbol, FreqType freq);
KNPROXY_API long KNGetSymbolHistDataCount(void* hSymbol, FreqType freq, const char* appID);
KNPROXY_API long KNGetNewsSymbolCount(void* hNews);

// Handles: ISymbol, INewsSymbol, IStockNewsSymbol pointers valid on the KNSInit thread.
KNPROXY_API void* KNGetSymbol(const char* ID);
KNPROXY_API void KNReleaseSymbol(void* hSymbol);
KNPROXY_API void* KNGetNewsSymbol(const char* provider, const char* date);
KNPROXY_API void KNReleaseNewsSymbol(void* hNews);
KNPROXY_API void* KNGetStockNewsSymbol(const char* ID, const char* date, int days);
KNPROXY_API void KNReleaseStockNewsSymbol(void* hStockNews);

// Identifier conversion. out: KN_MAX_TRADEID bytes; a text that does not fit gives 0 and an
// empty out.
#define KN_MAX_TRADEID 64
KNPROXY_API int KNGetTradeID(const char* ID, char* out);
KNPROXY_API int KNGetZMID(int exch, const char* ID, char* out);
KNPROXY_API int KNZM2EXID(const char* ID, int* exch, char* out);
KNPROXY_API int KNEX2ZMID(int exch, const char* ID, char* out);

// Background work and history requests.
KNPROXY_API int KNBackProcAllItems(const char* IDs, void** worker);
KNPROXY_API int KNBackProcAbort(void* worker);
KNPROXY_API int KNBeginHistRequest(short exch, short symbolType, short TAID, short freq, const char* TAParam);
KNPROXY_API int KNEndHistRequest(short exch, short symbolType, short TAID, short freq, const char* TAParam);
KNPROXY_API int KNSetBackHistSpeed(int speed);
}

// The record forms of KNGetTradeSymbolInfo and KNGetTradeAttr.
inline int KNGetTradeSymbolInfo(const char* ID, SymbolInfo* record) { return KNGetTradeSymbolInfoByID(ID, record); }
inline int KNGetTradeAttr(const char* ID, TradeAttr* record) { return KNGetTradeAttrByID(ID, record); }
