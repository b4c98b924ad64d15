#pragma once
// The message object inside the main program: the account report streams of the message
// servers. Each server is one connection; each stream, keyed by the server's name (key 1) and
// an account (key 2), holds numbered records (from 1). Results: 1 success, 0 failure.
#include <windows.h>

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
