#pragma once
// The account-verification object inside the main program: module start, command line, data
// side and class factory. Results: 1 success, 0 failure.
#include <windows.h>

int PLXInit(HINSTANCE hInstance, const char* szFolder, const char* szClassID, const char* szProgID);
// Revokes the class object and drops the service's listeners.
void PLXFini();
// Tokens after "-" or "/": "RegServer" registers the class (LocalServer32 = the program of
// PLXInit's instance, the ProgID, the type library), "UnregServer" removes it; both give 0 with
// *pContinue 0. Otherwise 1, *pContinue 1 and *pStartedByCom 1 when "Embedding" or
// "Automation" was met. Null pointers are skipped.
int PLXProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom);
int PLXInitData();
void PLXFiniData();
// Registers the class object for other processes (multiple use, suspended, then resumed) on a
// thread of its own in the multithreaded apartment.
int PLXRegisterClassFactory();

// State of the object: 0 none, 1 started, 2 data side ready, 3 class factory registered.
int PLXGetObjectState();
const char* PLXGetProgID();
// Result of the last registration step of PLXProcessCmdLine (S_OK when none was asked for).
HRESULT PLXGetRegistrationResult();

// The verification service itself, for clients in the same process. Its state changes reach
// every listener, on the thread that made the change.
typedef void (CALLBACK* PLXSTATEPROC)(void* pContext, int nState);
int PLXServiceConnect(const char* szHost, const char* szPath);
void PLXServiceDisConnect();
int PLXServiceIsConnected();
// Copies host and path (never cutting a double-byte character); gives the connected state.
int PLXServiceGetServer(char* szHost, int cbHost, char* szPath, int cbPath);
// The user's account identifiers the verification answers for (unique AIDs): a 16-byte record,
// the AID in bytes 0 to 9 (zero-padded), int32 flag at 12. 0 for a null record or an empty AID.
int PLXServiceUniqueAID(const BYTE* pRecord);
// The AIDs handed so far, in order ("AID:flag" each), and their removal.
int PLXServiceGetUniqueAIDCount();
int PLXServiceGetUniqueAID(int nIndex, char* szAID, int cbAID, int* pFlag);
void PLXServiceClearUniqueAIDs();
// A cookie above 0, or 0 for a null procedure.
int PLXServiceAddListener(PLXSTATEPROC pfn, void* pContext);
void PLXServiceRemoveListener(int nCookie);
