#pragma once
// Exports of KNObj.dll, the market-data service object's module: COM server registration and
// hosting, the providers' life cycle and connections, refresh sessions, frame statistics,
// background history and the pull frequency. C++ linkage (names carry the parameter types),
// caller-cleans convention. Results: 1 success, 0 failure unless noted; an export that needs
// a provider that is missing returns 0 (or does nothing).
#include <afx.h>
#include <afxcoll.h>

#ifdef KNOBJ_EXPORTS
#define KNOBJ_API __declspec(dllexport)
#else
#define KNOBJ_API __declspec(dllimport)
#endif

// Module and COM server.
KNOBJ_API int KNInit(HINSTANCE hInst, const char* hostFolder, const char* clsid, const char* progID);
KNOBJ_API void KNFini();
KNOBJ_API int KNProcessCmdLine(const char* cmdLine, int* pContinue, int* pEmbedded);
KNOBJ_API int KNRegisterClassFactory();
KNOBJ_API int KNGetLockCount();

// Providers.
KNOBJ_API int KNInitData(const char* appCode);
KNOBJ_API void KNFiniData();
KNOBJ_API void KNServerOK();
KNOBJ_API int KNDBConnect(const char* server);
KNOBJ_API void KNDBDisconnect();
KNOBJ_API int KNRTConnect(const char* server, const char* backupServer, int port, int flag);
KNOBJ_API void KNRTDisconnect();
// The login's keys: the cookie for both providers' connects, then the exchange, news-provider and
// application lists (comma texts) as the main program holds them.
KNOBJ_API void KNSetAuth(const char* cookie, const char* exchanges, const char* providers, const char* apps);

// Refresh sessions of the history provider.
KNOBJ_API int KNRefreshBegin(const char* a, const char* b);
KNOBJ_API int KNRefreshSetting(unsigned long mask, unsigned long* done, int flag);
KNOBJ_API int KNRefreshGroup(unsigned long mask, unsigned long* count, int flag);
KNOBJ_API int KNRefreshSymbol(CUIntArray& in, CUIntArray& out, int flag);
KNOBJ_API int KNRefreshEnd();
KNOBJ_API int KNRefreshAbort();

// Frame statistics of the real-time provider (all 0 when it has none).
KNOBJ_API void KNGetFrameSummary(long& bytes, long& frames, long& errors, long& lastTime);

// History requests and background history.
KNOBJ_API int KNBeginHistReqDirect(HWND hWnd, short exchange, short type, short taId, short freq,
                                   const char* param);
KNOBJ_API int KNEndHistReqDirect(HWND hWnd, short exchange, short type, short taId, short freq,
                                 const char* param);
KNOBJ_API int KNHistReqDirectParse(const char* data, short kind, const char* param);
KNOBJ_API int KNNewBackHistObj(int exch, int symbolType, int taID, int freq, const char* param,
                               void** handle, int& count, const char* extra);
KNOBJ_API int KNBackHistExec(void* handle, int n);
KNOBJ_API int KNReleaseBackHistObj(int exch, int symbolType, int taID, int freq, const char* param,
                                   void* handle);
KNOBJ_API int KNBackHistAbort(void* handle);

KNOBJ_API int KNSetPullFreq(int exchange, int frequency);
KNOBJ_API long KNGetServerDate();
