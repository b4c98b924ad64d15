#pragma once
// The message object inside the main program: the account report streams of the message
// servers. Each server is one connection; each stream, keyed by the server's name (key 1) and
// an account (key 2), holds numbered records (from 1). Results: 1 success, 0 failure.
#include <windows.h>
#include <stddef.h>

// Notify payload of a stream or server event: key 1 at 0 (at most 8 characters), key 2 at 9
// (at most 14), two int32 values at 24 and 28.
const int KNM_PAYLOAD_SIZE = 384;
const int KNM_KEY1_AT = 0;
const int KNM_KEY1_SIZE = 9;
const int KNM_KEY2_AT = 9;
const int KNM_KEY2_SIZE = 15;
const int KNM_VALUE1_AT = 24;
const int KNM_VALUE2_AT = 28;

// Event codes: 0 a server's state (value 1: 1 connected, 0 not; key 1 the server), 1 a stream
// started over (its records dropped), 2 a new record (value 1 its number, value 2 the count 1),
// 3 records sent again (value 1 the first number, value 2 the count), 4 a stream ended.
enum
{
    KNM_EVENT_STATE = 0,
    KNM_EVENT_RESET = 1,
    KNM_EVENT_NEW = 2,
    KNM_EVENT_UPDATE = 3,
    KNM_EVENT_END = 4,
};

// The header of a stream (28 bytes).
struct MsgHeader
{
    char szKey1[9];
    char szKey2[15];
    INT32 nCount;
};
static_assert(sizeof(MsgHeader) == 28, "MsgHeader");

// The longest record a stream keeps (longer ones are cut) and the most records it holds.
const int KNM_MAX_RECORD = 1024;
const int KNM_MAX_RECORDS = 100000;

int KNMsgInit(HINSTANCE hInstance, const char* szFolder, const char* szClassID, const char* szProgID);
// Tokens after "-" or "/": "RegServer" writes the class (LocalServer32 = the program of
// KNMsgInit's instance, the ProgID), "UnregServer" removes it; both give 0 with *pContinue 0.
// Otherwise 1, *pContinue 1 and *pStartedByCom 1 when "Embedding" or "Automation" was met.
int KNMsgProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom);
int KNMsgInitData();
// Registers the class object for other processes on a thread of its own.
int KNMsgRegisterClassFactory();
// Disconnects every server and drops the streams.
void KNMsgFiniData();
void KNMsgFini();
// State of the object: 0 none, 1 started, 2 data side ready, 3 class factory registered.
int KNMsgGetObjectState();
// Result of the last registration step of KNMsgProcessCmdLine (S_OK when none was asked for).
HRESULT KNMsgGetRegistrationResult();

// Keeps the key (an empty or null key clears it). The key is never logged or given out; the
// message-server connections present it.
void KNMsgSetAuth(const char* szKey);
// 1 while a key is held, else 0.
int KNMsgHasAuth();

// A message server: its name, address (and a second address tried when the first fails) and
// port. Adding a known name replaces its addresses.
int KNMsgAddConnectInfo(const char* szName, const char* szAddress, const char* szAddress2, int nPort);
int KNMsgRemoveConnectInfo(const char* szName);
// Starts the connection of a known server (nMode 2: stay connected, reconnecting after a loss).
int KNMsgConnect(const char* szName, int nMode);
// Ends the connection: its streams end (event 4).
int KNMsgDisconnect(const char* szName);
// The object's own notice connection and its end (all servers of the object).
int KNNotiObjConnect(const char* szName, const char* szAddress);
int KNNotiObjDisConnect();
// 1 while the server's connection is up.
int KNMsgIsConnected(const char* szName);

// The streams, for the client in this process. Listeners are told of every event on the
// thread that received it.
typedef void (CALLBACK* KNMSGEVENTPROC)(void* pContext, int nCode, const BYTE* pPayload);
int KNMsgAddListener(KNMSGEVENTPROC pfn, void* pContext);
void KNMsgRemoveListener(int nCookie);
// Subscribes a stream (both keys non-empty; key 1 names the server); a stream is counted once
// per subscription and dropped at the last release.
int KNMsgSubscribe(const char* szKey1, const char* szKey2);
int KNMsgUnsubscribe(const char* szKey1, const char* szKey2);
// A stream's id (0 when it is not subscribed).
int KNMsgFindStream(const char* szKey1, const char* szKey2);
int KNMsgStreamCount(int nStream);
int KNMsgStreamHeader(int nStream, MsgHeader* pHeader);
// Copies up to nCount records from number nIndex (1-based) into a buffer of n records of
// *pnRecordLength bytes each (zero-padded), allocated with CoTaskMemAlloc and freed by the
// caller with CoTaskMemFree; gives n (0 and a null buffer when there is nothing).
int KNMsgStreamData(int nStream, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount);
// A record received for the stream (key 1 the server, key 2 the account): number nIndex may be
// the next one or one held (sent again); others are refused (0).
int KNMsgStoreRecord(const char* szKey1, const char* szKey2, int nIndex, const char* pRecord, int cbRecord);
// The stream starts over: its records are dropped (event 1).
int KNMsgResetStream(const char* szKey1, const char* szKey2);
// A fresh delivery of the stream's held records: event 4 with their count (0 when the stream is
// not subscribed).
int KNMsgUpdateData(const char* szKey1, const char* szKey2);

// Queries of one account's report messages (order and fill reports), answered from the query
// folder: <folder>\<key 1>\<key 2>\orders.txt and fills.txt, one tab-separated message a line
// (lines starting with "#" skipped):
//   orders: order number, time hhmmss, symbol code, trade kind (0 cash, 5 margin, 6 short),
//           side B/S, odd-share flag (1: quantity in shares), quantity in shares, price, status
//           (500 none filled, 501 part, 502 filled), note (1 deleted, 2 changed), order source;
//   fills:  order number, time hhmmss, price, quantity in shares, amount.
// Futures and options orders add open/close (0 new, 1 close, 2 none), price type (4 market), and
// for a combination (trade kind 3) the second leg's symbol and side; their fills add the side.
// A later line of an order number that was given before reports that order again.
// The three status words a query gives back: orders given, fills given, the buffer's
// generation (raised when the buffer is cleared). A status of another generation, or all
// zero, asks for the complete set (reply kind '1'); else only what came since (kind '2').
struct CMsgStatus
{
    INT32 nOrders;
    INT32 nFills;
    INT32 nGeneration;
};
static_assert(sizeof(CMsgStatus) == 12, "CMsgStatus");

// A reply's header: the status words 1 and 2 at 12 and 16.
struct MsgQueryHeader
{
    char szKey1[9];
    BYTE reserved[3];
    INT32 nStatus1;
    INT32 nStatus2;
    INT32 nRecords;
};
static_assert(offsetof(MsgQueryHeader, nStatus1) == 12 && offsetof(MsgQueryHeader, nStatus2) == 16, "MsgQueryHeader");

// A query's reply. Records are "O<TAB>" + an order line or "F<TAB>" + a fill line.
struct IMSGData
{
    virtual int GetError() = 0;                 // 0: usable
    virtual const BYTE* GetHeader() = 0;        // MsgQueryHeader
    virtual char GetKind() = 0;                 // '1' complete set, '2' what is new
    virtual INT32 GetStatus3() = 0;
    virtual int GetRecordCount() = 0;
    virtual const char* GetRecord(int nIndex) = 0;

protected:
    ~IMSGData() = default;
};

void KNMsgSetQueryFolder(const char* szFolder);
// Starts a query (both keys non-empty); 1 with the query's number (never 0).
int KNMsgStartQuery(const char* szKey1, const char* szKey2, const CMsgStatus* pStatus, unsigned long* pnQuery);
// The reply of a query held; 0 for another number.
int KNMsgGetQueryReply(unsigned long nQuery, IMSGData** ppData);
// Drops a query (0: nothing).
void KNMsgReleaseQuery(unsigned long nQuery);
// Empties the account's buffered messages: the next query gives the complete set again.
int KNMsgClearBuffer(const char* szKey1, const char* szKey2);
// For tests: the next query start fails (nWhat 1) or the next reply is an error (nWhat 2).
void KNMsgQueueQueryFailure(int nWhat);
// Queries started since the object started, and the keys of the last one.
int KNMsgGetQueryStarts();
void KNMsgGetLastQueryKeys(char* szKey1, char* szKey2);
// Queries held now.
int KNMsgGetQueryCount();
