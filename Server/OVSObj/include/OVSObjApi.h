#pragma once
// Exports of OVSObj.dll, the login service object: module and COM registration, the data
// side, login, login information, the updater and the trade-server registry.
// Results: 1 success, 0 failure; every data-side export returns 0 (or does nothing)
// before OVSInitData. Arrays handed out are allocated with CoTaskMemAlloc; free them with
// CoTaskMemFree.
#include <windows.h>

#include "OVSTypes.h"
#include "OvsRecords.h"
#include "UpItem.h"

#ifdef OVSOBJ_EXPORTS
#define OVSOBJ_API __declspec(dllexport)
#else
#define OVSOBJ_API __declspec(dllimport)
#endif

// Module.
OVSOBJ_API int OVSInit(HINSTANCE hInstance, const char* szClassID, const char* szProgID);
OVSOBJ_API void OVSFini();
OVSOBJ_API int OVSProcessCmdLine(const char* szCmdLine, int* pRun, int* pEmbedding);
OVSOBJ_API int OVSRegisterClassFactory();
OVSOBJ_API int OVSGetLockCount();

// Data side.
OVSOBJ_API int OVSInitData(const char* szServerKey, const char* szVersion, const char* szAddress, int nTSMode);
OVSOBJ_API void OVSFiniData();
OVSOBJ_API void OVSSetNotify(HWND hWnd);
OVSOBJ_API int OVSNotifyCallCheck();
OVSOBJ_API void OVSAppInitState(AppInitState eState);

// Login.
OVSOBJ_API int OVSLogin(HWND hOwner, const char* szUser, const char* szPassword, const char* szHost,
                        const char* szPath, const char* szTSID);
OVSOBJ_API int OVSDefaultLogin(const char* szReply);
OVSOBJ_API void OVSLogout(HWND hWnd);
OVSOBJ_API void OVSAbort();
OVSOBJ_API int OVSChangePwd(const char* szNewPassword, int bSend);
OVSOBJ_API int OVSEncrypt(const char* szText, char* szBuffer, int nSize);
OVSOBJ_API int OVSGetOVSInfo(OVSServerInfo** ppRecords, int* pCount);
OVSOBJ_API int OVSGetKNSInfo(OVSKNSInfo* pInfo);
OVSOBJ_API int OVSGetPLXInfo(OVSPLXInfo* pInfo);
// Frees the buffers a filled order-report service record owns and clears their ids.
OVSOBJ_API void OVSReleasePLXInfo(OVSPLXInfo* pInfo);
// Copies up to nSize bytes of a block the record names (its AIDs text or its message-server
// entries) into the caller's buffer; gives the block's whole size, 0 for none.
OVSOBJ_API int OVSGetPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize);
OVSOBJ_API int OVSSetLoginInfo(LoginInfoFlag eFlag, const char* szText);
OVSOBJ_API int OVSGetLoginInfo(LoginInfoFlag eFlag, char* szBuffer, int nSize);
OVSOBJ_API int OVSGetLoginInfoAuth(LoginInfoFlag eFlag, AuthInfo** ppRecords, int* pCount);
// The last error text; valid on the calling thread until its next call.
OVSOBJ_API const char* OVSLastError();

// Updater.
OVSOBJ_API int OVSSetVersionInfoCallback(OVSUpdateCallback pfn, void* pContext);
OVSOBJ_API int OVSSetConfigInfoCallback(OVSUpdateCallback pfn, void* pContext);
OVSOBJ_API int OVSSetSysMsgInfoCallback(OVSUpdateCallback pfn, void* pContext);
OVSOBJ_API int OVSGetUpdateInfo(CUpItemVector* pItems);
OVSOBJ_API int OVSVersionCheck();
OVSOBJ_API int OVSMessageCheck();
OVSOBJ_API int OVSMessageConfirm(unsigned int nSequence);
OVSOBJ_API int OVSSetVersionCheck(int nValue);

// Trade-server registry.
OVSOBJ_API int OVSAddTS(const OVS_TSINFO* pInfo);
OVSOBJ_API int OVSClearTSAccount(const char* szTSID);
OVSOBJ_API int OVSAddTSAccount(const char* szTSID, const OVS_ACCOUNTINFO* pInfo);
OVSOBJ_API int OVSSetTSStatus(const char* szTSID, int nStatus);
OVSOBJ_API int OVSSetAccountHolding(const char* szTSID, const char* szAccID, OvsAccType eType, const char* szHolding);
OVSOBJ_API int OVSSetTDate(const char* szTSID, TDateType eType, const OVS_TDATE* pDate);
