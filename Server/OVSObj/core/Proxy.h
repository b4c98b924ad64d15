#pragma once
// Login web-service client: server list, credentials, login information, and the worker
// that logs in and then checks the session and the rights on their periods.
#include <afx.h>
#include <afxcoll.h>

#include "HttpClient.h"
#include "LockedValue.h"
#include "LoginInfo.h"
#include "OvsRecords.h"
#include "WorkerStop.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CUpdater;

// Caller buffers of unknown size (the login-information export) are taken to be at most this.
#define OVS_MAX_INFO_BUFFER 5120


// Receives every login result and logout (999); the notify manager forwards it to clients.
typedef void (*OVSStatusSink)(void* context, long status);

// Answers of CProxy::GetLoginInfoAuth.
enum
{
    OVS_AUTH_REFUSED = -1,
    OVS_AUTH_EMPTY = 0,
    OVS_AUTH_FILLED = 1,
};

class CProxy : protected IPeriodicOwner
{
public:
    CProxy();
    virtual ~CProxy();
    CProxy(const CProxy&) = delete;
    CProxy& operator=(const CProxy&) = delete;

    // Stores the texts, loads "Primary"/"Backup" (and "CipherKey") under HKLM\key. 1 if a server.
    int InitData(const char* key, const char* version, const char* ipText);
    void SetNotify(HWND window);
    void SetStatusSink(OVSStatusSink sink, void* context);
    void SetUpdater(CUpdater* updater);

    int Login(HWND owner, const char* user, const char* password, const char* host,
              const char* path, const char* tsid);
    int DefaultLogin(const char* reply);
    void Logout(HWND window);
    void Abort();
    int ChangePassword(const char* newPassword, int send);

    // In/out array (freed with CoTaskMemFree, new one CoTaskMemAlloc'ed) and count.
    int GetServerList(OVSServerInfo** records, int* count);

    // bRemote: the caller is another process (COM); the password (17) is then refused.
    int GetLoginInfo(int flag, char* buffer, int size, const char* key, BOOL bRemote = FALSE);
    int SetLoginInfo(int flag, const char* text, const char* key);
    // In/out block (CoTaskMemFree / CoTaskMemAlloc) of count x 88 bytes. OVS_AUTH_FILLED with
    // records; OVS_AUTH_EMPTY when the login holds none of that kind (block null, count 0);
    // OVS_AUTH_REFUSED for a bad argument or kind, or when no block could be allocated.
    int GetLoginInfoAuth(int flag, AuthInfo** block, int* count);
    int GetKNSInfo(OVSKNSInfo* block);
    int GetPLXInfo(OVSPLXInfo* block);
    CString LastError();
    // OVSEncrypt: Base64 text under the fixed key into buffer; 1 if 0 < length < size.
    int Encrypt(const char* text, char* buffer, int size);

    CString GetUserID();
    CString GetHtmlHost();

    CLockedValue& ConnectState() { return m_connectState; }
    CLockedValue& AppInitState() { return m_appInitState; }
    CLockedValue& BusyFlag() { return m_busy; }

    CLoginInfo& CurrentInfo() { return m_current; }
    BOOL IsWorkerRunning();
    std::string SharedKey();

protected:
    // Worker steps: 0 success, E_FAIL failure.
    virtual HRESULT DoLoginStep();
    virtual HRESULT DoSessionCheckStep();
    virtual HRESULT DoThreadEndStep();

    int OnTimerStart() override { return FAILED(DoLoginStep()) ? -1 : 0; }
    int OnTimerTick() override { return FAILED(DoSessionCheckStep()) ? -1 : 0; }
    void OnTimerEnd() override { DoThreadEndStep(); }

    int StartThread();
    void StopThread();
    void ResetHeaders();
    void AfterLogin(int result);
    void PostTo(HWND window, WPARAM kind, LPARAM value);
    void HandStatus(long status);
    // Runs a request, gives the reply body (NUL-terminated) and the HTTP status.
    int DoRequest(const std::string& url, std::string& body);
    int ProcAction(const std::string& url, int (CLoginInfo::*reader)(const char*, int));
    std::string BaseUrl(const char* page);
    static std::string MakeSessionKey(const char* version);

    struct CTexts
    {
        std::string user, password, host, path, version, ip, tsid, regKey;
        HWND notify = NULL, owner = NULL;
    };
    CTexts Texts();

    std::mutex m_textLock;
    CTexts m_texts;
    int m_authCountdown;
    int m_sessionPeriod;
    int m_authPeriod;
    CLockedValue m_clientInts[3];
    std::vector<OVSServerInfo> m_servers;
    std::string m_sharedKey;
    CLoginInfo m_current;
    CLoginInfo m_previous;
    std::mutex m_workerLock;
    std::unique_ptr<CHttpClient> m_http;
    std::unique_ptr<CPeriodicThread> m_worker;
    CLockedValue m_busy;
    CLockedValue m_workerDone;      // 1 once a step ended the worker's loop
    CLockedValue m_connectState;
    CLockedValue m_appInitState;
    OVSStatusSink m_sink;
    void* m_sinkContext;
    CUpdater* m_updater;
};

// Trade-server mode: the login step sends nothing; the information comes from
// DefaultLogin and SetLoginInfo.
class CTSProxy : public CProxy
{
protected:
    HRESULT DoLoginStep() override;
};
