/*
 * Logs a user in to a web service over HTTP and keeps checking that login from a worker thread.
 * Login stores the texts and starts the thread; the first step fetches a key time, encrypts the
 * password with it and sends the login, and later ticks check the session and, less often, the
 * rights. Results go to a status sink and to windows as posted messages. m_textLock guards the
 * texts, the sink and the updater pointer. m_workerLock is held while the thread and HTTP client
 * are created or torn down, and the worker's own steps do not take it.
 */
#include "Proxy.h"

#include "CryptContext.h"
#include "OvsLog.h"
#include "OvsSettings.h"
#include "Updater.h"

#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
std::string SystemMessage(DWORD code)
{
    char* text = nullptr;
    // WinINet's codes have their texts in wininet.dll.
    HMODULE wininet = GetModuleHandleA("wininet.dll");
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // A code such as 12007 lies in WinINet's range, so the module's texts are searched before the
    // system's; code 5 uses the system texts alone.
    if (wininet != NULL && code >= INTERNET_ERROR_BASE && code <= INTERNET_ERROR_LAST)
        flags |= FORMAT_MESSAGE_FROM_HMODULE;
    // With the allocate flag the function stores a new buffer's address in text, hence the cast of
    // its address and the LocalFree below.
    DWORD n = FormatMessageA(flags, wininet, code, 0, reinterpret_cast<LPSTR>(&text), 0, NULL);
    std::string out = (n != 0 && text != nullptr) ? std::string(text, n) : std::string();
    if (text != nullptr)
        LocalFree(text);
    // System texts usually end in a line break, which would split the log line.
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    if (out.empty())
        out = "Error " + std::to_string(code);
    return out;
}

// A registry entry "host/path" as a server record.
bool MakeServerRecord(const char* value, WORD backup, OVSServerInfo& record)
{
    memset(&record, 0, sizeof(record));
    if (value == nullptr || *value == 0)
        return false;
    std::string text(value);
    size_t slash = text.find('/');
    std::string host = slash == std::string::npos ? text : text.substr(0, slash);
    std::string path = slash == std::string::npos ? std::string("OVSSvr") : text.substr(slash + 1);
    // Longer texts are cut at these limits; the memset above supplies the terminator of shorter
    // ones.
    memcpy(record.szName, host.data(), std::min<size_t>(64, host.size()));
    memcpy(record.szHost, host.data(), std::min<size_t>(128, host.size()));
    memcpy(record.szPath, path.data(), std::min<size_t>(261, path.size()));
    record.wBackup = backup;
    return true;
}

bool ReadRegString(HKEY key, const char* name, std::string& value)
{
    char buffer[1024] = {};
    // Registry strings may be stored without a terminator, so one byte is held back for it. A
    // value longer than 1023 bytes makes the query fail and counts as not present.
    DWORD size = sizeof(buffer) - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, NULL, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    buffer[std::min<DWORD>(size, sizeof(buffer) - 1)] = 0;
    value = buffer;
    return true;
}
}

// The countdown matches the default periods, 1800 / 120 = 15 ticks; StartThread recomputes all
// three from the settings.
CProxy::CProxy()
    : m_authCountdown(15), m_sessionPeriod(120), m_authPeriod(1800), m_sink(nullptr), m_sinkContext(nullptr),
      m_updater(nullptr)
{
}

CProxy::~CProxy()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    StopThread();
}

// Returns a copy, so callers can build URLs and wait on the network without holding m_textLock.
CProxy::CTexts CProxy::Texts()
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_texts;
}

std::string CProxy::SharedKey()
{
    return COvsSettings::Instance().SharedKey();
}

int CProxy::InitData(const char* key, const char* version, const char* ipText)
{
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.regKey = key != nullptr ? key : "";
        m_texts.version = version != nullptr ? version : "";
        m_texts.ip = ipText != nullptr ? ipText : "";
    }
    HKEY hkey = NULL;
    // The texts above are stored even when this fails; 0 only says that no server was loaded.
    if (key == nullptr || RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hkey) != ERROR_SUCCESS)
        return 0;
    std::string value;
    OVSServerInfo record;
    // Primary is read before Backup, so it comes first in the list GetServerList hands out. A
    // missing entry is skipped.
    if (ReadRegString(hkey, "Primary", value) && MakeServerRecord(value.c_str(), 0, record))
        m_servers.push_back(record);
    if (ReadRegString(hkey, "Backup", value) && MakeServerRecord(value.c_str(), 1, record))
        m_servers.push_back(record);
    // The cipher's shared constant is an installation value beside the server list.
    if (ReadCipherKeyValue(hkey, value))
        COvsSettings::Instance().SetSharedKey(value.c_str());
    RegCloseKey(hkey);
    return m_servers.empty() ? 0 : 1;
}

void CProxy::SetNotify(HWND window)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_texts.notify = window;
}

void CProxy::SetStatusSink(OVSStatusSink sink, void* context)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_sink = sink;
    m_sinkContext = context;
}

void CProxy::SetUpdater(CUpdater* updater)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_updater = updater;
}

// A result of 1 means only that the worker is running. The outcome of the login itself arrives
// later through the status sink and the owner window. Everything except owner and tsid must be
// non-empty.
int CProxy::Login(HWND owner, const char* user, const char* password, const char* host, const char* path,
                  const char* tsid)
{
    auto empty = [](const char* s) { return s == nullptr || *s == 0; };
    if (empty(user) || empty(password) || empty(host) || empty(path))
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.owner = owner;
        m_texts.user = user;
        m_texts.password = password;
        m_texts.host = host;
        m_texts.path = path;
        m_texts.tsid = tsid != nullptr ? tsid : "";
    }
    std::lock_guard<std::mutex> lock(m_workerLock);
    return StartThread();
}

int CProxy::StartThread()
{
    if (m_worker)
    {
        // IsRunning alone is not enough: a step that ends the loop sets m_workerDone while its
        // thread is still alive for a moment. Such a worker is replaced instead of being taken for
        // a live login.
        if (m_worker->IsRunning() && m_workerDone.Get() == 0)
            return 1;
        // The last login's thread has ended: clean up and start afresh.
        StopThread();
    }
    COvsSettingsData settings = COvsSettings::Instance().Get();
    m_sessionPeriod = std::max(1, settings.nSessionCheckPeriod);
    m_authPeriod = std::max(1, settings.nAuthCheckPeriod);
    // The rights period is counted in session ticks. With 120 and 1800 seconds it is 15; with 120
    // and 60 the division gives 0, raised to 1, so the rights are checked on every tick.
    m_authCountdown = std::max(1, m_authPeriod / m_sessionPeriod);
    // Must precede Start, because a quickly failing login step sets the flag to 1 from the new
    // thread.
    m_workerDone.Set(0);
    m_http.reset(new CHttpClient());
    // The client has to be open before the thread starts, since the login step uses m_http
    // straight away.
    if (m_http->Open())
    {
        m_worker.reset(new CPeriodicThread(this, DWORD(m_sessionPeriod) * 1000));
        if (m_worker->Start())
            return 1;
    }
    m_worker.reset();
    m_http.reset();
    OvsLog()(4).Write("CProxy::StartThread fail\n");
    return 0;
}

// Callers hold m_workerLock. The client is closed first but destroyed only after the worker has
// been stopped, since a step still running uses m_http. Calling this again does nothing, as both
// pointers are then null.
void CProxy::StopThread()
{
    if (m_http)
        m_http->Close();
    if (m_worker)
    {
        StopWorker(*m_worker, "CProxy");
        m_worker.reset();
    }
    m_http.reset();
}

BOOL CProxy::IsWorkerRunning()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    return m_worker && m_worker->IsRunning();
}

void CProxy::ResetHeaders()
{
    CTexts texts = Texts();
    m_http->ClearHeaders();
    m_http->SetHeader("OVC-VER", texts.version.c_str());
    m_http->SetHeader("OVC-USER", texts.user.c_str());
    m_http->SetHeader("OVC-IP", texts.ip.c_str());
    m_http->SetHeader("OVC-TSID", texts.tsid.c_str());
}

void CProxy::PostTo(HWND window, WPARAM kind, LPARAM value)
{
    // Posting does not wait for the window's thread, so a slow window cannot hold up the worker.
    if (window != NULL)
        PostMessageA(window, WM_OVS_NOTIFY, kind, value);
}

void CProxy::HandStatus(long status)
{
    OVSStatusSink sink;
    void* context;
    {
        // The sink is copied under the lock but called outside it. m_textLock is not recursive, so
        // a sink calling back into this object would otherwise deadlock.
        std::lock_guard<std::mutex> lock(m_textLock);
        sink = m_sink;
        context = m_sinkContext;
    }
    if (sink != nullptr)
        sink(context, status);
}

std::string CProxy::BaseUrl(const char* page)
{
    CTexts texts = Texts();
    return "http://" + texts.host + "/" + texts.path + "/" + page;
}

// Returns 0 both without a client and when the request gets no HTTP status. In the second case the
// system's text for the error is kept in m_current, where LastError finds it.
int CProxy::DoRequest(const std::string& url, std::string& body)
{
    body.clear();
    m_current.SetLastError("");
    CHttpClient* http = m_http.get();
    if (http == nullptr)
        return 0;
    // Held until the reply is copied and reset: the reply lives in the client, which the worker
    // shares with Logout and ChangePassword.
    std::lock_guard<std::recursive_timed_mutex> lock(http->RequestLock());
    std::string error;
    int status = http->Get(url.c_str(), NULL, NULL, &error, DWORD(COvsSettings::Instance().Get().nRequestTimeout));
    if (status == 0)
    {
        DWORD code = http->LastErrorCode();
        std::string message = SystemMessage(code);
        m_current.SetLastError(message.c_str());
        OvsLog()(4).Write("HTTP Request (%lu)(%s)-%s\n", code, error.c_str(), message.c_str());
    }
    else if (http->Length() > 0)
        body.assign(reinterpret_cast<const char*>(http->Data()), size_t(http->Length()));
    http->ResetResponse();
    OvsLog()(7).Write("HTTP (%d)(%s)-%s\n", status, error.c_str(), OvsMaskUrl(url.c_str()).c_str());
    return status;
}

// Fetches the URL and lets the given CLoginInfo member parse the body into m_current. For any
// status but 200 the reader is not called and the answer is OVS_RESULT_NETWORK, so callers can
// tell transport trouble from the reader's own codes.
int CProxy::ProcAction(const std::string& url, int (CLoginInfo::*reader)(const char*, int))
{
    std::string body;
    if (DoRequest(url, body) != 200)
    {
        OvsLog()(4).Write("CProxy::ProcAction HTTP or Other Error\n");
        return OVS_RESULT_NETWORK;
    }
    return (m_current.*reader)(body.c_str(), int(body.size()));
}

void CProxy::AfterLogin(int result)
{
    CTexts texts = Texts();
    // Clients hear of the result no later than the owner window.
    HandStatus(result);
    PostTo(texts.owner, OVSN_LOGIN, result);
    if (result == 0)
    {
        CString knKey = m_current.GetItem(LIF_KNKey);
        // The key is known only once the login information is in, so ResetHeaders cannot set it;
        // requests after this one carry it until the next login clears the headers.
        m_http->SetHeader("KN-COOKIE", knKey);
        CUpdater* updater;
        {
            std::lock_guard<std::mutex> lock(m_textLock);
            updater = m_updater;
        }
        // Start is called outside m_textLock, on a pointer copied under it, so the updater's start
        // does not block users of the texts.
        if (updater != nullptr)
            updater->Start(m_current.GetItem(LIF_App), texts.user.c_str(), texts.host.c_str(), texts.path.c_str(),
                           texts.notify, texts.version.c_str(), texts.ip.c_str(), knKey, texts.tsid.c_str());
    }
}

HRESULT CProxy::DoLoginStep()
{
    HRESULT hrCom = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    // While this is 1, Logout stops the thread instead of sending a logout request.
    m_busy.Set(1);
    // Keeps the earlier login information, because the readers below write into m_current and a
    // failed login must put it back.
    m_previous.CopyFrom(m_current);
    ResetHeaders();
    CTexts texts = Texts();
    // Stays in force if the time request fails, so that case is reported as a network error.
    int result = OVS_RESULT_NETWORK;
    std::string body;
    if (DoRequest(BaseUrl("GetTime.aspx"), body) != 200)
        OvsLog()(7).Write("OvsGetTime DoRequest Failed\n");
    else if ((result = m_current.ReadTimeReply(body.c_str(), int(body.size()))) != 0)
        OvsLog()(7).Write("OvsGetTime KeyTime Parsing Failed\n");
    else
    {
        CString keyTime = m_current.GetItem(LIF_KeyTime);
        std::string keyText = MakeParameterKey(keyTime);
        std::string cipher;
        CCryptContext context;
        // The order matters: the context must be acquired before it can encrypt, and the short
        // circuit skips the rest after the first failure.
        if (keyText.empty() || context.Acquire() != 0 || context.Encrypt(keyText.c_str(), texts.password.c_str(), cipher) != 0)
        {
            OvsLog()(4).Write("Login: password encryption failed\n");
            result = OVS_RESULT_MALFORMED;
        }
        else
        {
            // Parameter c carries the same key time that went into the password's key, so both
            // sides work from one value.
            std::string url = BaseUrl("Login2.aspx") + "?a=" + UrlEscapeString(texts.user.c_str()) +
                              "&b=" + UrlEscapeString(cipher.c_str()) + "&c=" + UrlEscapeString(keyTime);
            result = ProcAction(url, &CLoginInfo::ReadLoginReply);
        }
    }
    if (result != 0)
    {
        m_current.CopyFrom(m_previous);
        // Set before AfterLogin reports the failure, so a client that answers by calling Login
        // again gets a new thread, not the "already running" answer of StartThread.
        m_workerDone.Set(1);
    }
    AfterLogin(result);
    OvsLog()(7).Write("Login: Version %s\n", texts.version.c_str());
    OvsLog()(7).Write("Login: ID %s Result: %s  Code: %d LastAuth: %s\n", texts.user.c_str(),
                      result == 0 ? "Succeed" : "Failed", result, (LPCSTR)m_current.GetItem(LIF_LastAuthTime));
    m_busy.Set(0);
    if (result != 0)
    {
        // The thread ends without its end step.
        if (SUCCEEDED(hrCom))
            CoUninitialize();
        return E_FAIL;
    }
    // COM stays initialized for the session ticks; DoThreadEndStep balances it on this same
    // thread.
    return S_OK;
}

// Reports success without any request and leaves m_current as it is, so the login information must
// be filled in before Login starts the worker.
HRESULT CTSProxy::DoLoginStep()
{
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    m_busy.Set(1);
    ResetHeaders();
    CTexts texts = Texts();
    AfterLogin(0);
    OvsLog()(7).Write("Login: Version %s\n", texts.version.c_str());
    OvsLog()(7).Write("Login: ID %s Result: %d  Code: %d LastAuth: %s\n", texts.user.c_str(), 1, 0,
                      (LPCSTR)m_current.GetItem(LIF_LastAuthTime));
    m_busy.Set(0);
    return S_OK;
}

// Joins a fresh GUID and the version, then drops braces, dashes, commas and dots: 32 hex digits,
// followed by "501" for version "5.0.1". If no GUID can be made, only the version part remains.
std::string CProxy::MakeSessionKey(const char* version)
{
    GUID guid;
    std::string text;
    if (SUCCEEDED(CoCreateGuid(&guid)))
    {
        char buffer[64];
        snprintf(buffer, sizeof(buffer), "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                 (unsigned long)guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                 guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
        text = buffer;
    }
    text += version != nullptr ? version : "";
    std::string out;
    for (char c : text)
        if (strchr("-{},.", c) == nullptr)
            out += c;
    return out;
}

HRESULT CProxy::DoSessionCheckStep()
{
    CTexts texts = Texts();
    std::string user = UrlEscapeString(texts.user.c_str());
    CString sessionKey = m_current.GetItem(LIF_SessionKey);
    std::string url;
    // An empty key means no session is open yet, so one is made up here and registered; later
    // ticks send the stored key for checking.
    if (sessionKey.IsEmpty())
    {
        std::string key = MakeSessionKey(texts.version.c_str());
        m_current.SetSessionKey(key.c_str());
        url = BaseUrl("newsession.aspx") + "?a=" + user + "&b=" + UrlEscapeString(key.c_str());
    }
    else
        url = BaseUrl("CheckSession.aspx") + "?a=" + user + "&b=" + UrlEscapeString(sessionKey);
    int result = ProcAction(url, &CLoginInfo::ReadSessionReply);
    bool goOn = true;
    // Codes 3, 5 and 10 notify the window and end the worker. Code 6 is only logged, and the loop
    // goes on.
    switch (result)
    {
    case 0:
        OvsLog()(8).Write("CheckSession: OK\n");
        break;
    case 3:
        PostTo(texts.notify, OVSN_DUPUSER, 0);
        OvsLog()(7).Write("CheckSession: DupUser\n");
        goOn = false;
        break;
    case 5:
        PostTo(texts.notify, OVSN_KNKEYERROR, 0);
        OvsLog()(7).Write("CheckSession: KNKeyError\n");
        goOn = false;
        break;
    case 6:
        OvsLog()(7).Write("CheckSession: SessionChange\n");
        break;
    case 10:
        PostTo(texts.notify, OVSN_OFFLINETIME, 0);
        OvsLog()(7).Write("CheckSession: OfflineTime\n");
        goOn = false;
        break;
    case OVS_RESULT_NETWORK:
        // Clearing the key makes the next tick open a new session under a new key; the default
        // case does the same.
        m_current.SetSessionKey("");
        OvsLog()(7).Write("CheckSession: Network Error\n");
        break;
    default:
        m_current.SetSessionKey("");
        OvsLog()(7).Write("CheckSession: other error: %d\n", result);
        break;
    }
    // Counts down on each tick. From 15, the rights are checked on the 15th tick, about 1800
    // seconds in at 120 seconds a tick. A session that has just ended skips the check.
    --m_authCountdown;
    if (goOn && m_authCountdown <= 0)
    {
        m_authCountdown = std::max(1, m_authPeriod / m_sessionPeriod);
        CString lastAuth = m_current.GetItem(LIF_LastAuthTime);
        std::string rightsUrl = BaseUrl("CheckAuth.aspx") + "?a=" + user + "&b=" + UrlEscapeString(lastAuth);
        int rights = ProcAction(rightsUrl, &CLoginInfo::ReadRightsReply);
        if (rights == 0)
            OvsLog()(8).Write("CheckAuthority: %s OK\n", (LPCSTR)lastAuth);
        else if (rights == 4)
        {
            PostTo(texts.notify, OVSN_AUTHCHANGE, 0);
            OvsLog()(7).Write("CheckAuthority: %s AuthChange\n", (LPCSTR)lastAuth);
            goOn = false;
        }
        else
            OvsLog()(7).Write("CheckAuthority: %s authority check other error %d\n", (LPCSTR)lastAuth, rights);
    }
    if (!goOn)
        m_workerDone.Set(1);
    // A failure result leaves the periodic loop; m_workerDone is already set, so Login can start
    // afresh meanwhile.
    return goOn ? S_OK : E_FAIL;
}

HRESULT CProxy::DoThreadEndStep()
{
    CUpdater* updater;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        updater = m_updater;
    }
    if (updater != nullptr)
        updater->Stop();
    // Pairs with the CoInitializeEx of the login step and so has to run on the worker thread.
    CoUninitialize();
    return S_OK;
}

int CProxy::DefaultLogin(const char* reply)
{
    if (reply == nullptr || *reply == 0)
        return 0;
    // Parses a ready-made login reply into m_current with no request, turning the reader's 0 for
    // success into this method's 1.
    return m_current.ReadLoginReply(reply) == 0 ? 1 : 0;
}

void CProxy::Logout(HWND window)
{
    CTexts texts = Texts();
    {
        // Held through the logout request, so no other call can replace or destroy m_http while it
        // is in use.
        std::lock_guard<std::mutex> lock(m_workerLock);
        if (m_connectState.Get() != 0 && m_http)
        {
            // A busy worker is still logging in, so the thread is stopped and no logout request is
            // sent.
            if (m_busy.Get() != 0)
            {
                StopThread();
                m_busy.Set(0);
                OvsLog()(7).Write("Login abort: %s\n", texts.user.c_str());
            }
            else
            {
                m_busy.Set(1);
                std::string url = BaseUrl("Logout.aspx") + "?a=" + UrlEscapeString(texts.user.c_str()) +
                                  "&b=" + UrlEscapeString(m_current.GetItem(LIF_SessionKey));
                ProcAction(url, &CLoginInfo::ReadPlainReply);
                m_busy.Set(0);
            }
        }
        StopThread();
    }
    // Sent after m_workerLock is released, so the sink may call Login from here. It is sent even
    // when there was no connection to log out.
    HandStatus(OVS_RESULT_LOGOUT);
    PostTo(window, OVSN_LOGIN, OVS_RESULT_LOGOUT);
    OvsLog()(7).Write("Logout: %s\n", texts.user.c_str());
}

// Unlike Logout, this sends no request and tells neither the sink nor a window.
void CProxy::Abort()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (m_worker)
        StopThread();
    m_busy.Set(0);
    OvsLog()(7).Write("Login abort: %s\n", Texts().user.c_str());
}

int CProxy::ChangePassword(const char* newPassword, int send)
{
    if (newPassword == nullptr)
        return 0;
    CTexts texts = Texts();
    int result = 0;
    // With send 0 the server is not asked; only the stored password changes.
    if (send == 0)
        result = 1;
    else
    {
        std::lock_guard<std::mutex> lock(m_workerLock);
        if (m_connectState.Get() != 0 && m_http)
        {
            // No key time is fetched here, so the key is made from an empty one, and both
            // passwords are encrypted under it.
            std::string keyText = MakeParameterKey("");
            CCryptContext context;
            std::string oldCipher, newCipher;
            if (!keyText.empty() && context.Acquire() == 0 &&
                context.Encrypt(keyText.c_str(), texts.password.c_str(), oldCipher) == 0 &&
                context.Encrypt(keyText.c_str(), newPassword, newCipher) == 0)
            {
                std::string url = BaseUrl("ChangePassword.aspx") + "?a=" + UrlEscapeString(texts.user.c_str()) +
                                  "&b=" + UrlEscapeString(oldCipher.c_str()) +
                                  "&c=" + UrlEscapeString(newCipher.c_str());
                result = ProcAction(url, &CLoginInfo::ReadPlainReply) == 0 ? 1 : 0;
            }
        }
    }
    // The stored password changes only on success, so after a refusal later logins still use the
    // old one.
    if (result == 1)
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.password = newPassword;
    }
    OvsLog()(7).Write("Change password: %s Result:%d\n", texts.user.c_str(), result);
    return result;
}

int CProxy::GetServerList(OVSServerInfo** records, int* count)
{
    if (records == nullptr || count == nullptr)
        return 0;
    // On entry *records must be null or a CoTaskMemAlloc block, since it is freed before anything
    // else; an uninitialized pointer would be freed too. The caller owns the new block.
    if (*records != nullptr)
        CoTaskMemFree(*records);
    *records = nullptr;
    *count = 0;
    if (m_servers.empty())
        return 0;
    size_t size = m_servers.size() * sizeof(OVSServerInfo);
    OVSServerInfo* copy = static_cast<OVSServerInfo*>(CoTaskMemAlloc(size));
    if (copy == nullptr)
        return 0;
    memcpy(copy, m_servers.data(), size);
    *records = copy;
    *count = int(m_servers.size());
    return 1;
}

int CProxy::GetLoginInfo(int flag, char* buffer, int size, const char* key, BOOL bRemote)
{
    OvsLog()(7).Write("GetLoginInfo Type: %d  %s\n", flag, key != nullptr ? key : "");
    if (buffer == nullptr || size <= 0)
        return 0;
    CString value;
    switch (flag)
    {
    case LIF_UserID:
        value = Texts().user.c_str();
        break;
    case LIF_Password:
        // The plain password stays in this process.
        if (bRemote)
            return 0;
        value = Texts().password.c_str();
        break;
    case LIF_ClientInt1:
    case LIF_ClientInt2:
    case LIF_ClientInt3:
        // Relies on the three flags being consecutive, so that the subtraction gives index 0, 1 or
        // 2.
        value.Format("%d", m_clientInts[flag - LIF_ClientInt1].Get());
        break;
    case LIF_HelpSite:
        value = m_current.GetHelpSite(key != nullptr ? key : "");
        break;
    case LIF_Extra:
        value = m_current.GetExtra(key != nullptr ? key : "");
        break;
    default:
        value = m_current.GetItem(flag);
        break;
    }
    // The terminator needs room too: a value of 5 characters requires a size of 6. A smaller
    // buffer is left untouched and 0 is returned.
    if (value.GetLength() + 1 > size)
        return 0;
    memcpy(buffer, (LPCSTR)value, size_t(value.GetLength()) + 1);
    return 1;
}

int CProxy::SetLoginInfo(int flag, const char* text, const char* key)
{
    const char* value = text != nullptr ? text : "";
    OvsLog()(7).Write("SetLoginInfo Type: %d (%s) %s\n", flag, flag == LIF_Password ? "***" : value,
                      key != nullptr ? key : "");
    switch (flag)
    {
    case LIF_UserID:
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.user = value;
        return 1;
    }
    case LIF_Password:
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        m_texts.password = value;
        return 1;
    }
    case LIF_ClientInt1:
    case LIF_ClientInt2:
    case LIF_ClientInt3:
        // Text that is not a number, or null, is stored as 0.
        m_clientInts[flag - LIF_ClientInt1].Set(atoi(value));
        return 1;
    case LIF_HelpSite:
        m_current.SetHelpSite(key != nullptr ? key : "", value);
        return 1;
    case LIF_Extra:
        m_current.SetExtra(key != nullptr ? key : "", value);
        return 1;
    default:
        return 0;
    }
}

int CProxy::GetLoginInfoAuth(int flag, AuthInfo** block, int* count)
{
    if (block == nullptr || count == nullptr)
        return OVS_AUTH_REFUSED;
    if (*block != nullptr)
        CoTaskMemFree(*block);
    *block = nullptr;
    *count = 0;
    // Checked after the old block is freed and the outputs cleared, so a refused kind still leaves
    // a null block and count 0.
    if (!CLoginInfo::IsAuthKind(flag))
        return OVS_AUTH_REFUSED;
    CAuthList list;
    if (!m_current.GetAuthList(flag, list) || list.empty())
        return OVS_AUTH_EMPTY;
    size_t size = list.size() * sizeof(AuthInfo);
    AuthInfo* copy = static_cast<AuthInfo*>(CoTaskMemAlloc(size));
    if (copy == nullptr)
        return OVS_AUTH_REFUSED;
    // Records are copied byte by byte, so AuthInfo has to stay a plain structure without owning
    // members.
    memcpy(copy, list.data(), size);
    *block = copy;
    *count = int(list.size());
    return OVS_AUTH_FILLED;
}

int CProxy::GetKNSInfo(OVSKNSInfo* block)
{
    if (block == nullptr)
        return 0;
    m_current.GetKNSInfo(block);
    return 1;
}

int CProxy::GetPLXInfo(OVSPLXInfo* block)
{
    if (block == nullptr)
        return 0;
    m_current.GetPLXInfo(block);
    return 1;
}

CString CProxy::LastError()
{
    return m_current.LastError();
}

int CProxy::Encrypt(const char* text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::string cipher = EncryptParameter(text, "");
    // Size must exceed the cipher's length to fit the terminator: 24 characters need at least 25
    // bytes. An empty cipher counts as failure.
    if (cipher.empty() || int(cipher.size()) >= size)
        return 0;
    memcpy(buffer, cipher.c_str(), cipher.size() + 1);
    return 1;
}

CString CProxy::GetUserID()
{
    return Texts().user.c_str();
}

CString CProxy::GetHtmlHost()
{
    return m_current.GetItem(LIF_ServerHtml);
}
