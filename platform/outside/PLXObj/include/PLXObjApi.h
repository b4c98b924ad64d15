#pragma once
// The account-verification object inside the main program: module start, command line, data
// side and class factory. Results: 1 success, 0 failure.
#include <windows.h>

int PLXInit(HINSTANCE hInstance, const char* szFolder, const char* szClassID, const char* szProgID);
void PLXFini();
// Tokens after "-" or "/": "RegServer" and "UnregServer" give 0 with *pContinue 0; otherwise 1,
// *pContinue 1 and *pStartedByCom 1 when "Embedding" or "Automation" was met. Null pointers
// are skipped.
int PLXProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom);
int PLXInitData();
void PLXFiniData();
int PLXRegisterClassFactory();

// State of the object: 0 none, 1 started, 2 data side ready, 3 class factory registered.
int PLXGetObjectState();
const char* PLXGetProgID();
