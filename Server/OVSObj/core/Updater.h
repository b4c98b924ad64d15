#pragma once
// Update and system-message checker: asks the login web service on its periods for new
// versions, configuration files and system messages, keeps the answer as update items
// and tells the host window.
#include <afx.h>

#include "HttpClient.h"
#include "LockedValue.h"
#include "UpItem.h"
#include "WorkerStop.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct CUpdateInfo
{
    int nResult = -1;
    CString strError;
    CString strUpdateServer;
    std::vector<CString> apps;      // applications asked about in the last version check
    CUpItemVector items;
};

class CUpdater : protected IPeriodicOwner
{
public:
    CUpdater();
    ~CUpdater() override;
    CUpdater(const CUpdater&) = delete;
    CUpdater& operator=(const CUpdater&) = delete;

    bool Start(const char* apps, const char* user, const char* host, const char* path,
               HWND statusWindow, const char* version, const char* address,
               const char* knKey, const char* tsid);
    void Stop();

    void SetVersionInfoCallback(OVSUpdateCallback callback, void* context);
    void SetConfigInfoCallback(OVSUpdateCallback callback, void* context);
    void SetSysMsgInfoCallback(OVSUpdateCallback callback, void* context);
    void SetVersionCheck(int value);
    int VersionCheck();
    int MessageCheck();
    int MessageConfirm(unsigned int sequence);
    int GetUpdateInfo(CUpItemVector* items);

    BOOL IsRunning();
    // The checks themselves; each returns its result code.
    int DoVersionCheck();
    int DoConfigCheck();
    int DoMessageCheck();
    CUpdateInfo UpdateInfoCopy();

protected:
    int OnTimerStart() override;
    int OnTimerTick() override;
    void OnTimerEnd() override {}

private:
    enum CheckKind { CK_Version, CK_Config, CK_Message, CK_None };
    int Request(const std::string& url, CheckKind kind, int goOnCode);
    int RunVersionCheck(bool* ran);
    int RunMessageCheck(bool* ran);
    int ReadReply(const std::string& body, CheckKind kind, int goOnCode);
    void Post(WPARAM kind, LPARAM value);
    std::string BaseUrl(const char* page);

    struct CCallback
    {
        OVSUpdateCallback fn = nullptr;
        void* context = nullptr;
    };

    CLockedValue m_versionBusy;
    CLockedValue m_messageBusy;
    time_t m_nextConfig, m_nextMessage, m_nextVersion;
    std::mutex m_lock;              // texts, callbacks, update information
    std::mutex m_workerLock;        // worker and HTTP client lifetime
    std::shared_ptr<CHttpClient> m_http;
    std::unique_ptr<CPeriodicThread> m_worker;
    CCallback m_versionCb, m_configCb, m_sysMsgCb;
    std::string m_apps, m_user, m_host, m_path;
    HWND m_statusWindow;
    CUpdateInfo m_info;
    CLockedValue m_versionSwitch;
    std::string m_lastConfigApp;
};
