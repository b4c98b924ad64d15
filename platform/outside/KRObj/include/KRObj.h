#pragma once
// KRObj: the trading object inside the main program (class "KRObj.KRAppTLR", served to other
// processes through its class factory) and the trading layer's configuration of trade services,
// read from "KRObj.ini" beside the program: [Services] Count, then per [ServiceN] ID, Name,
// Plugin, InitData or InitFile (a file beside it), Broker, Server, ServerPath, Report "mode,value",
// and its values as key=value lines of [ServiceN.Values]. Results: 1 success, 0 failure.
#include <windows.h>

#include <string>
#include <vector>

int KRInit(HINSTANCE hInstance, const char* szClassID, const char* szProgID);
// Tokens after "-" or "/": "RegServer" registers the class (LocalServer32 = the program of
// KRInit's instance, the ProgID, the type library), "UnregServer" removes it; both give 0 with
// *pContinue 0. Otherwise 1, *pContinue 1 and *pStartedByCom 1 when "Embedding" or "Automation"
// was met. Null pointers are skipped.
int KRProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom);
// The hub's per-user registry path, version text and local address list; reads the services.
int KRInitData(const char* szRegPath, const char* szVersion, const char* szAddresses);
// Registers the class object for other processes (multiple use, suspended, then resumed).
int KRRegisterClassFactory();
// Revokes the class object and forgets the services.
void KRFini();

// State of the object: 0 none, 1 started, 2 data side ready, 3 class factory registered.
int KRGetObjectState();
const char* KRGetProgID();
// Result of the last registration step of KRProcessCmdLine (S_OK when none was asked for).
HRESULT KRGetRegistrationResult();

// One trade service of the configuration.
struct KRServiceConfig
{
    std::string strID;
    std::string strName;
    // The gateway plug-in's file (its name, found beside the program) and its init document.
    std::string strPlugin;
    std::string strInitDocument;
    // The broker's trading-layer pages: "http://host:port/path/".
    std::string strBrokerAddress;
    // The login-server record.
    std::string strServer;
    std::string strServerPath;
    // Values of the service's configuration by key (a "Value" element's Key and text).
    std::vector<std::pair<std::string, std::string>> values;
    int nReportMode = 0;
    int nReport = 0;
};

// Reads a configuration file; FALSE when it cannot be read (the list is then empty).
BOOL KRReadConfigFile(const char* szPath, std::vector<KRServiceConfig>& services);
// The services read by KRInitData (a copy); empty before.
std::vector<KRServiceConfig> KRGetServices();
// The folder of the running program with its trailing backslash; empty when it cannot be read.
std::string KRGetProgramFolder();
// The configuration file beside the program, or in the folder set by KRSetConfigFolder.
std::string KRGetConfigPath();
// Reads the configuration from another folder (tests keep theirs apart); empty: the program's.
void KRSetConfigFolder(const char* szFolder);

// The logo bitmap of a service by its label (a file "<label>.bmp" in the program's folder "KR");
// NULL when there is none.
HBITMAP KRLoadBitmap(LPCSTR pszLabel);
