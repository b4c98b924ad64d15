#pragma once
// Client of the message object in this process. Its events arrive at the client's window as
// message 1144 (wParam the event code, lParam the index of the notify record); the window reads
// the record with KNMGetNotify. Results: 1 success, 0 failure.
#include <windows.h>

#include <NotiObjApi.h>

#define KNM_NOTIFY_MESSAGE 1144

// A stream handle (null: none).
typedef void* HMSGSYMBOL;

// nInProc 1: the object runs in this process (the only way it is reached).
int KNMInit(HWND hWnd, int nInProc, const char* szAppName, const char* szProgID);
void KNMFini();
// Copies the record's payload (KNM_PAYLOAD_SIZE bytes) and gives its event code; 0 for an
// index outside the notify ring or a record already overwritten.
int KNMGetNotify(int nIndex, BYTE* pPayload, int* pnCode);

int KNAddMsg(const char* szKey1, const char* szKey2);
int KNRemoveMsg(const char* szKey1, const char* szKey2);
HMSGSYMBOL KNGetMsgSymbol(const char* szKey1, const char* szKey2);
void KNReleaseMsgSymbol(HMSGSYMBOL hSymbol);
int KNGetMsgSymbolCount(HMSGSYMBOL hSymbol);
int KNGetMsgSymbolHeader(HMSGSYMBOL hSymbol, MsgHeader* pHeader);
// Up to nCount records from number nIndex (1-based): n records of *pnRecordLength bytes each in
// a buffer from CoTaskMemAlloc that the caller frees with CoTaskMemFree; gives n.
int KNGetMsgSymbolData(HMSGSYMBOL hSymbol, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount);

// Queries of an account's report messages. The reply comes as message 1164 to the client's
// window: wParam 0, lParam the handle.
#define KNM_QUERY_MESSAGE 1164

struct MSGParamQuery
{
    char szChannelKey[9];
    char szAccount[15];
    CMsgStatus status;
};
static_assert(sizeof(MSGParamQuery) == 36, "MSGParamQuery");

// Non-zero with the handle set when the query started.
int KNMQuery(MSGParamQuery* pParam, unsigned long* pHandle);
int KNMGetInterfaceQuery(unsigned long hQuery, IMSGData** ppData);
// Both take 0 (nothing).
void KNMRelease(unsigned long hQuery);
void KNMCancel(unsigned long hQuery);
