/*
 * Polls a web service from a periodic thread for configuration, version and message changes, and
 * keeps the parsed answer for the host. A check asks host callbacks for the current state, builds
 * a URL, and passes it through Request to ReadReply, which fills m_info; a window message then
 * announces the outcome. Direct calls and the timer share the same checks and HTTP client, with
 * busy flags keeping the timer and VersionCheck or MessageCheck from overlapping. m_lock guards
 * texts, callbacks and results, while m_workerLock guards the client and thread pointers. Neither
 * is held during a host callback or an HTTP request. Start must have opened the client before
 * requests can succeed.
 */
#include "Updater.h"

#include "CryptContext.h"
#include "ListSplitter.h"
#include "OvsLog.h"
#include "OvsRecords.h"
#include "OvsSettings.h"
#include "ReplyDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Asks a host callback; the answer is cut to the buffer.
bool AskCallback(OVSUpdateCallback fn, void* context, const char* input, std::string& answer)
{
    answer.clear();
    if (fn == nullptr)
        return false;
    // The extra byte is zeroed again after the call, so an answer that fills the whole buffer
    // still ends in a terminator.
    char buffer[OVS_UPDATE_CALLBACK_BUFFER + 1] = {};
    int rc = fn(input, buffer, context);
    buffer[OVS_UPDATE_CALLBACK_BUFFER] = 0;
    answer = buffer;
    // A zero return means no answer for this input, even if the callback wrote text.
    return rc != 0;
}

// Finds the group by name or appends a new one, so repeated entries for one application collect in
// a single item. Adding another group may move the stored items, so use the returned reference
// before calling this again.
CUpItem& GroupOf(CUpItemVector& items, const char* name)
{
    for (CUpItem& item : items)
        if (item.strName == name)
            return item;
    items.push_back(CUpItem());
    items.back().strName = name;
    return items.back();
}

// Takes over the reference returned by Find and releases it at scope end, which covers the early
// returns in ReadReply. Copying is disabled because two owners would release the same node twice.
struct CNode
{
    explicit CNode(IXMLDOMNode* p = nullptr) : node(p) {}
    ~CNode()
    {
        if (node != nullptr)
            node->Release();
    }
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;
    IXMLDOMNode* node;
};

// Limits how many nodes are read per application, or per message reply. Incomplete version entries
// that get skipped count towards it too.
const size_t kMaxEntries = 4096;
}

// m_nextConfig is declared before the other two times, so it is already set when they copy it. The
// switch starts at 1, which leaves timed version checks on.
CUpdater::CUpdater()
    : m_nextConfig(time(nullptr)), m_nextMessage(m_nextConfig), m_nextVersion(m_nextConfig), m_statusWindow(NULL),
      m_versionSwitch(1)
{
}

CUpdater::~CUpdater()
{
    // The worker calls back into this object, so it has to be stopped before the members are
    // destroyed.
    Stop();
}

// Stores the texts, then opens the client and starts the thread. When a worker is already running
// it returns true with the new texts in place, but the client keeps the headers from the earlier
// start. On failure both client and worker are dropped, so later requests report a network error.
bool CUpdater::Start(const char* apps, const char* user, const char* host, const char* path, HWND statusWindow,
                     const char* version, const char* address, const char* knKey, const char* tsid)
{
    auto text = [](const char* s) { return std::string(s != nullptr ? s : ""); };
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_apps = text(apps);
        m_user = text(user);
        m_host = text(host);
        m_path = text(path);
        m_statusWindow = statusWindow;
    }
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (m_worker && m_worker->IsRunning())
        return true;
    m_worker.reset();
    m_http = std::make_shared<CHttpClient>();
    if (m_http->Open())
    {
        m_http->SetHeader("OVC-VER", text(version).c_str());
        m_http->SetHeader("OVC-USER", text(user).c_str());
        m_http->SetHeader("OVC-IP", text(address).c_str());
        m_http->SetHeader("KN-COOKIE", text(knKey).c_str());
        m_http->SetHeader("OVC-TSID", text(tsid).c_str());
        // The setting is in seconds and is raised to at least 1: a value of 0 gives a 1000 ms
        // tick, 5 gives 5000 ms.
        int tick = std::max(1, COvsSettings::Instance().Get().nUpdaterTick);
        m_worker.reset(new CPeriodicThread(this, DWORD(tick) * 1000));
        if (m_worker->Start())
            return true;
    }
    m_worker.reset();
    if (m_http)
        m_http->Close();
    m_http.reset();
    OvsLog()(4).Write("CProxy::StartThread fail\n");
    return false;
}

void CUpdater::Stop()
{
    std::shared_ptr<CHttpClient> http;
    std::unique_ptr<CPeriodicThread> worker;
    {
        // Both pointers are moved out so the lock is free while the thread is being stopped. The
        // worker takes m_workerLock in Request, and holding it here could leave the two waiting
        // for each other.
        std::lock_guard<std::mutex> lock(m_workerLock);
        http = std::move(m_http);
        worker = std::move(m_worker);
    }
    // Closing the session first makes a running request fail at once.
    if (http)
        http->Close();
    if (worker)
        StopWorker(*worker, "CUpdater");
}

BOOL CUpdater::IsRunning()
{
    std::lock_guard<std::mutex> lock(m_workerLock);
    return m_worker && m_worker->IsRunning();
}

// Function and context change under one lock, so a check never pairs a new function with an old
// context. A check already under way works on its own copy and may still call the previous
// callback after this returns. The two setters below behave the same way.
void CUpdater::SetVersionInfoCallback(OVSUpdateCallback callback, void* context)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_versionCb.fn = callback;
    m_versionCb.context = context;
}

void CUpdater::SetConfigInfoCallback(OVSUpdateCallback callback, void* context)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_configCb.fn = callback;
    m_configCb.context = context;
}

void CUpdater::SetSysMsgInfoCallback(OVSUpdateCallback callback, void* context)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_sysMsgCb.fn = callback;
    m_sysMsgCb.context = context;
}

void CUpdater::SetVersionCheck(int value)
{
    // Only the value 1 enables the timed check; VersionCheck called directly ignores this switch.
    m_versionSwitch.Set(value);
}

// The first check of each kind waits a full period after the thread starts.
int CUpdater::OnTimerStart()
{
    COvsSettingsData settings = COvsSettings::Instance().Get();
    time_t now = time(nullptr);
    m_nextConfig = now + settings.nConfigCheckPeriod;
    m_nextMessage = now + settings.nMessageCheckPeriod;
    m_nextVersion = now + settings.nVersionCheckPeriod;
    return 0;
}

// Runs the checks that are due, in the order configuration, version, message. A reported change
// ends the tick early; the checks left out keep their due times and run on a later tick.
int CUpdater::OnTimerTick()
{
    COvsSettingsData settings = COvsSettings::Instance().Get();
    time_t now = time(nullptr);
    if (now > m_nextConfig)
    {
        int result = DoConfigCheck();
        // Counts from the time the tick began, not from when the check finished. With now 1000 and
        // a period of 60 the next time is 1060, and as the test is strict the check is due from
        // 1061.
        m_nextConfig = now + settings.nConfigCheckPeriod;
        if (result == 8)
            return 0;
    }
    if (m_versionSwitch.Get() == 1 && now > m_nextVersion)
    {
        bool ran = false;
        int result = RunVersionCheck(&ran);
        m_nextVersion = now + settings.nVersionCheckPeriod;
        // ran separates a real result from the 0 returned when another thread was already
        // checking. In that case the tick simply goes on to messages.
        if (ran && result == 7)
            return 0;
    }
    if (now > m_nextMessage)
    {
        RunMessageCheck(nullptr);
        m_nextMessage = now + settings.nMessageCheckPeriod;
    }
    return 0;
}

std::string CUpdater::BaseUrl(const char* page)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return "http://" + m_host + "/" + m_path + "/" + page;
}

void CUpdater::Post(WPARAM kind, LPARAM value)
{
    HWND window;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        window = m_statusWindow;
    }
    // PostMessageA queues the message without waiting for the window's thread. With no status
    // window the notice is dropped.
    if (window != NULL)
        PostMessageA(window, WM_OVS_NOTIFY, kind, value);
}

// Fetches the URL and, except for CK_None, hands the body to ReadReply. goOnCode is the service
// code that means "changed" for this kind of check, so the reply's entries are still read when it
// appears.
int CUpdater::Request(const std::string& url, CheckKind kind, int goOnCode)
{
    std::string body;
    int status = 0;
    {
        // The local pointer keeps the client alive if Stop drops the member during the request.
        // m_workerLock is released before the request, so Stop can get in and close the session.
        std::shared_ptr<CHttpClient> http;
        {
            std::lock_guard<std::mutex> lock(m_workerLock);
            http = m_http;
        }
        if (!http)
        {
            OvsLog()(4).Write("CUpdater::ProcAction HTTP or Other Error\n");
            return OVS_RESULT_NETWORK;
        }
        // One request at a time per client: the worker's checks and direct calls share it.
        std::lock_guard<std::recursive_timed_mutex> requestLock(http->RequestLock());
        std::string error;
        status = http->Get(url.c_str(), NULL, NULL, &error, DWORD(COvsSettings::Instance().Get().nRequestTimeout));
        if (status == 0)
            OvsLog()(4).Write("HTTP Request (%lu) %s\n", GetLastError(), error.c_str());
        else if (http->Length() > 0)
            body.assign(reinterpret_cast<const char*>(http->Data()), size_t(http->Length()));
        // The body has been copied by now, so the shared client can be cleared for the next
        // request.
        http->ResetResponse();
        OvsLog()(7).Write("HTTP (%d) %s-%s\n", status, error.c_str(), OvsMaskUrl(url.c_str()).c_str());
    }
    if (status != 200)
    {
        OvsLog()(4).Write("CUpdater::ProcAction HTTP or Other Error\n");
        if (kind != CK_None)
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Only the result code changes here; items from the previous reply stay available to
            // the host.
            m_info.nResult = OVS_RESULT_NETWORK;
        }
        return OVS_RESULT_NETWORK;
    }
    if (kind == CK_None)
        return 0;
    return ReadReply(body, kind, goOnCode);
}

// Checks two nested codes, first on Result and then on Data, before reading entries. With goOnCode
// 7, a Data code of 7 stores the error text, reads the entries and returns 7; a code of 5 stores
// the text and returns 5 with no items. Missing elements or unreadable codes give
// OVS_RESULT_MALFORMED.
int CUpdater::ReadReply(const std::string& body, CheckKind kind, int goOnCode)
{
    // Declared before the CNode objects so that it is destroyed after them, and their nodes are
    // released before COM may be shut down.
    CReplyDocument doc;
    bool isXml = doc.Load(body.c_str(), int(body.size()));
    // Taken after parsing, so a large reply doesn't hold up other users of the lock. It then stays
    // held to the end, and readers never see a half-filled result.
    std::lock_guard<std::mutex> lock(m_lock);
    m_info.strUpdateServer.Empty();
    m_info.items.clear();
    m_info.strError.Empty();
    // Records the code in m_info as well as returning it, so the exits below leave both in
    // agreement.
    auto done = [&](int result) {
        m_info.nResult = result;
        return result;
    };
    if (!isXml)
        return done(OVS_RESULT_MALFORMED);
    CNode result(CReplyDocument::Find(doc.Root(), "Result"));
    if (result.node == nullptr)
        return done(OVS_RESULT_MALFORMED);
    int code = 0;
    std::string text;
    bool bad = false;
    CReplyDocument::ReadResultCode(result.node, code, text, &bad);
    if (bad)
        return done(OVS_RESULT_MALFORMED);
    if (code != 0)
    {
        m_info.strError = text.c_str();
        return done(code);
    }
    CNode data(CReplyDocument::Find(result.node, "Data"));
    if (data.node == nullptr)
        return done(OVS_RESULT_MALFORMED);
    CReplyDocument::ReadResultCode(data.node, code, text, &bad);
    if (bad)
        return done(OVS_RESULT_MALFORMED);
    if (code != 0)
        m_info.strError = text.c_str();
    if (code != 0 && code != goOnCode)
        return done(code);

    auto readServer = [&]() {
        CNode server(CReplyDocument::Find(data.node, "UpdateServer"));
        if (server.node != nullptr)
            m_info.strUpdateServer = CReplyDocument::Trim(CReplyDocument::Text(server.node)).c_str();
    };
    if (kind == CK_Version)
    {
        readServer();
        // Only applications whose callback answered in DoVersionCheck are looked up, each by an
        // element bearing its name.
        for (const CString& app : m_info.apps)
        {
            CNode appNode(CReplyDocument::Find(data.node, app));
            if (appNode.node == nullptr)
                continue;
            std::vector<IXMLDOMNode*> versions = CReplyDocument::FindAll(appNode.node, "Version");
            for (size_t i = 0; i < versions.size() && i < kMaxEntries; ++i)
            {
                CNode lang(CReplyDocument::Find(versions[i], "Lang"));
                CNode ver(CReplyDocument::Find(versions[i], "Ver"));
                CNode url(CReplyDocument::Find(versions[i], "Url"));
                CUpFile file;
                file.strText1 = CReplyDocument::Trim(CReplyDocument::Text(lang.node)).c_str();
                file.strText2 = CReplyDocument::Trim(CReplyDocument::Text(ver.node)).c_str();
                file.strText3 = CReplyDocument::Trim(CReplyDocument::Text(url.node)).c_str();
                // A missing element reads as empty text, so an entry lacking language, version or
                // URL is dropped here.
                if (file.strText1.IsEmpty() || file.strText2.IsEmpty() || file.strText3.IsEmpty())
                    continue;
                GroupOf(m_info.items, app).files.push_back(file);
            }
            CReplyDocument::ReleaseAll(versions);
        }
    }
    else if (kind == CK_Config)
    {
        readServer();
        CNode update(CReplyDocument::Find(data.node, "Cfg/Update"));
        if (update.node == nullptr)
            return done(OVS_RESULT_MALFORMED);
        // Missing attributes leave empty strings, and the item is added all the same.
        std::string app, fileName, ref, date;
        CReplyDocument::Attribute(update.node, "app", app);
        CReplyDocument::Attribute(update.node, "file", fileName);
        CReplyDocument::Attribute(update.node, "refurl", ref);
        CReplyDocument::Attribute(update.node, "date", date);
        CUpFile file;
        file.strText1 = fileName.c_str();
        file.strText2 = date.c_str();
        file.strText3 = ref.c_str();
        GroupOf(m_info.items, app.c_str()).files.push_back(file);
    }
    else if (kind == CK_Message)
    {
        // The group is created even when the reply holds no messages, so the host then finds it
        // with an empty file list.
        CUpItem& group = GroupOf(m_info.items, "SysMsgUpdate");
        std::vector<IXMLDOMNode*> msgs = CReplyDocument::FindAll(data.node, "SysMsg");
        for (size_t i = 0; i < msgs.size() && i < kMaxEntries; ++i)
        {
            std::string sub, date, seq, url;
            CReplyDocument::Attribute(msgs[i], "Sub", sub);
            CReplyDocument::Attribute(msgs[i], "Date", date);
            CReplyDocument::Attribute(msgs[i], "Seq", seq);
            CReplyDocument::Attribute(msgs[i], "Url", url);
            CUpFile file;
            file.strText1 = sub.c_str();
            // Packs two values into one field: Date "d" and Seq "12" become "d,12".
            file.strText2 = (date + "," + seq).c_str();
            file.strText3 = url.c_str();
            group.files.push_back(file);
        }
        CReplyDocument::ReleaseAll(msgs);
    }
    return done(code);
}

// Asks the host for each application's version, joins the answers with ";" and sends them in one
// request. The window is told the outcome even when nothing was asked: 1 for result 7, otherwise
// 0.
int CUpdater::DoVersionCheck()
{
    CCallback cb;
    std::string apps, user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Callback and texts are copied so the host code runs without m_lock; it may then call
        // methods such as GetUpdateInfo without blocking on itself.
        cb = m_versionCb;
        apps = m_apps;
        user = m_user;
    }
    int result = 0;
    if (cb.fn != nullptr && !apps.empty())
    {
        std::string versionText;
        std::vector<CString> asked;
        CStringArray appList;
        SplitList(apps.c_str(), ',', appList);
        for (INT_PTR i = 0; i < appList.GetSize(); ++i)
        {
            const std::string app = (LPCSTR)appList[i];
            std::string answer;
            if (AskCallback(cb.fn, cb.context, app.c_str(), answer))
            {
                asked.push_back(app.c_str());
                if (!versionText.empty())
                    versionText += ";";
                versionText += answer;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Has to be set before the request, because ReadReply uses this list to pick elements
            // from the reply.
            m_info.apps = asked;
        }
        if (!versionText.empty())
        {
            std::string url = BaseUrl("CheckVersion.aspx") + "?a=" + UrlEscapeString(user.c_str()) +
                              "&appver=" + UrlEscapeString(versionText.c_str());
            result = Request(url, CK_Version, 7);
            if (result == 0)
                OvsLog()(8).Write("CheckVersion: %s\n", versionText.c_str());
            else if (result == 7)
                OvsLog()(7).Write("CheckVersion: Version Change %s\n", versionText.c_str());
            else
                OvsLog()(7).Write("CheckVersion: code %d\n", result);
        }
    }
    Post(OVSN_VERSIONUPDATE, result == 7 ? 1 : 0);
    return result;
}

// Checks one application per call. Unlike the other two checks, it notifies the window only for
// result 8 (changed) and 5 (key error).
int CUpdater::DoConfigCheck()
{
    CCallback versionCb, configCb;
    std::string apps, user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        versionCb = m_versionCb;
        configCb = m_configCb;
        apps = m_apps;
        user = m_user;
    }
    if (versionCb.fn == nullptr || configCb.fn == nullptr || apps.empty())
        return 0;
    std::string configText, versionText, chosen;
    CStringArray appList;
    SplitList(apps.c_str(), ',', appList);
    for (INT_PTR i = 0; i < appList.GetSize(); ++i)
    {
        const std::string app = (LPCSTR)appList[i];
        std::string config, version;
        if (!AskCallback(configCb.fn, configCb.context, app.c_str(), config) ||
            !AskCallback(versionCb.fn, versionCb.context, app.c_str(), version))
            continue;
        configText = config;
        versionText = version;
        chosen = app;
        // Takes the first application that answers both callbacks and differs from the last one
        // checked. With "A,B" and A checked last, A is remembered, then B replaces it and ends the
        // loop; the next call stops at A. A lone application stays chosen when the list runs out.
        if (app != m_lastConfigApp)
            break;
    }
    if (chosen.empty())
        return 0;
    // Recorded even if the texts turn out empty, so an application with nothing to send doesn't
    // hold back the other one next time.
    m_lastConfigApp = chosen;
    if (configText.empty() || versionText.empty())
        return 0;
    std::string url = BaseUrl("CheckConfig.aspx") + "?a=" + UrlEscapeString(user.c_str()) +
                      "&appver=" + UrlEscapeString(versionText.c_str()) + "&cfg=" + UrlEscapeString(configText.c_str());
    int result = Request(url, CK_Config, 8);
    if (result == 0)
        OvsLog()(8).Write("CheckConfig: %s %s\n", versionText.c_str(), configText.c_str());
    else if (result == 8)
    {
        Post(OVSN_CONFIGUPDATE, 0);
        OvsLog()(7).Write("CheckConfig: Version Change %s %s\n", versionText.c_str(), configText.c_str());
    }
    else if (result == 5)
    {
        Post(OVSN_KNKEYERROR, 0);
        OvsLog()(7).Write("CheckConfig: KNKeyError\n");
    }
    else
        OvsLog()(5).Write("CheckConfig: code %d\n", result);
    return result;
}

int CUpdater::DoMessageCheck()
{
    CCallback cb;
    std::string user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        cb = m_sysMsgCb;
        user = m_user;
    }
    int result = 0;
    std::string sequence;
    // A missing callback, a refusal or an empty sequence skips the request; result stays 0 and the
    // window is still told 0.
    if (AskCallback(cb.fn, cb.context, "", sequence) && !sequence.empty())
    {
        std::string url = BaseUrl("CheckMessage.aspx") + "?a=" + UrlEscapeString(user.c_str()) +
                          "&b=" + UrlEscapeString(sequence.c_str()) + "&c=0";
        result = Request(url, CK_Message, 9);
    }
    if (result == 0)
        OvsLog()(8).Write("CheckMessage null %s\n", sequence.c_str());
    else if (result == 9)
        OvsLog()(7).Write("Message update with seq num %s\n", sequence.c_str());
    else
        OvsLog()(5).Write("CheckMessage: code %d\n", result);
    Post(OVSN_SYSMSG, result == 9 ? 1 : 0);
    return result;
}

int CUpdater::RunVersionCheck(bool* ran)
{
    if (ran != nullptr)
        *ran = false;
    // A non-zero old value means a check is already in progress. This call then gives up instead
    // of waiting, and ran stays false.
    if (m_versionBusy.Exchange(1) != 0)
        return 0;
    int result = DoVersionCheck();
    m_versionBusy.Set(0);
    if (ran != nullptr)
        *ran = true;
    return result;
}

int CUpdater::RunMessageCheck(bool* ran)
{
    if (ran != nullptr)
        *ran = false;
    if (m_messageBusy.Exchange(1) != 0)
        return 0;
    int result = DoMessageCheck();
    m_messageBusy.Set(0);
    if (ran != nullptr)
        *ran = true;
    return result;
}

// The return value is 1 whatever the outcome, even if a running check made this one skip; the
// result reaches the host through the window message and GetUpdateInfo.
int CUpdater::VersionCheck()
{
    RunVersionCheck(nullptr);
    return 1;
}

int CUpdater::MessageCheck()
{
    RunMessageCheck(nullptr);
    return 1;
}

int CUpdater::MessageConfirm(unsigned int sequence)
{
    // Gives a running message check up to 8 x 55 = 440 ms to finish, then sends the confirmation
    // regardless.
    for (int i = 0; i < 8 && m_messageBusy.Get() != 0; ++i)
        Sleep(55);
    std::string user;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        user = m_user;
    }
    // The largest 32-bit value, 4294967295, needs 10 digits and a terminator, so 16 bytes are
    // enough.
    char seq[16];
    snprintf(seq, sizeof(seq), "%u", sequence);
    // CK_None leaves m_info untouched, so confirming a message doesn't wipe the items the host may
    // still want to read.
    Request(BaseUrl("CheckMessage.aspx") + "?a=" + UrlEscapeString(user.c_str()) + "&b=" + seq + "&c=1", CK_None, 0);
    return 1;
}

int CUpdater::GetUpdateInfo(CUpItemVector* items)
{
    if (items == nullptr)
        return 0;
    items->clear();
    // Copying can run out of memory; the exception is turned into a 0 return with an empty list,
    // so the host never gets a partial one.
    try
    {
        std::lock_guard<std::mutex> lock(m_lock);
        *items = m_info.items;
    }
    catch (...)
    {
        items->clear();
        return 0;
    }
    return 1;
}

CUpdateInfo CUpdater::UpdateInfoCopy()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The copy is made before the lock is released, so its fields belong together.
    return m_info;
}
