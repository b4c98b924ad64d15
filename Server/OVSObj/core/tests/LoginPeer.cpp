#include "LoginPeer.h"

CLoginPeer* CLoginPeerTest::s_peer = nullptr;

#include "CryptContext.h"
#include "HttpClient.h"

#include <cstdlib>

namespace
{
// Decodes %XX only and leaves "+" as it is, so it is no full inverse of UrlEscape. "a%09b" becomes
// a, tab, b; a "%" with fewer than two characters behind it is kept.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += char(strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}
}

bool CLoginPeer::Start(const char* sharedKey)
{
    std::vector<std::string> args;
    // Without a shared key the option is left out and the peer uses its own default.
    if (sharedKey != nullptr)
    {
        args.push_back("--shared-key");
        args.push_back(sharedKey);
    }
    return m_process.Start("peers/login/login_peer.py", args);
}

bool CLoginPeer::Get(const std::string& url, std::string& body)
{
    CHttpClient http;
    if (!http.Open())
        return false;
    std::string error;
    int status = http.Get(url.c_str(), NULL, NULL, &error, 10000);
    // Copied before Close, and also for an error status: a caller that gets false may still find
    // the server's text in body.
    body.assign(reinterpret_cast<const char*>(http.Data()), size_t(http.Length()));
    http.Close();
    return status == 200;
}

bool CLoginPeer::Control(const char* command, const std::vector<std::pair<std::string, std::string>>& query)
{
    std::string url = "http://" + Host() + "/_peer/" + command;
    char sep = '?';
    for (const auto& item : query)
    {
        // Only values are escaped; names must be plain. The first item gets "?", later ones "&",
        // as in queue?page=Big.aspx&body=0123456789.
        url += sep + item.first + "=" + UrlEscapeString(item.second.c_str());
        sep = '&';
    }
    std::string body;
    // A 200 alone is not enough: the peer confirms a carried-out command with the exact body "ok".
    return Get(url, body) && body == "ok";
}

bool CLoginPeer::Queue(const char* page, const std::string& body, int status, double delay, int repeat)
{
    return Control("queue", {{"page", page}, {"body", body}, {"status", std::to_string(status)},
                             {"delay", std::to_string(delay)}, {"repeat", std::to_string(repeat)}});
}

bool CLoginPeer::QueueCode(const char* page, int code)
{
    return Control("queue", {{"page", page}, {"code", std::to_string(code)}});
}

std::vector<CPeerRequest> CLoginPeer::Requests()
{
    std::vector<CPeerRequest> out;
    std::string body;
    // A failed fetch gives an empty list, which callers cannot tell from a peer without requests.
    if (!Get("http://" + Host() + "/_peer/requests", body))
        return out;
    size_t pos = 0;
    while (pos < body.size())
    {
        // One request per line, its name=value pairs separated by tabs. Values are unescaped only
        // after the splitting, so an escaped tab or line break inside one cannot break the
        // structure.
        size_t end = body.find('\n', pos);
        std::string line = body.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? body.size() : end + 1;
        CPeerRequest request;
        size_t p = 0;
        while (p <= line.size())
        {
            size_t tab = line.find('\t', p);
            std::string pair = line.substr(p, tab == std::string::npos ? std::string::npos : tab - p);
            // Splits at the first "=", so a value may contain more of them.
            size_t eq = pair.find('=');
            if (eq != std::string::npos)
                request[pair.substr(0, eq)] = Unescape(pair.substr(eq + 1));
            if (tab == std::string::npos)
                break;
            p = tab + 1;
        }
        if (!request.empty())
            out.push_back(request);
    }
    return out;
}

std::vector<CPeerRequest> CLoginPeer::RequestsOf(const char* page)
{
    std::vector<CPeerRequest> out;
    // Page names are compared without regard to case; a request without a page counts as an empty
    // name.
    for (const CPeerRequest& request : Requests())
        if (_stricmp(request.count("page") ? request.at("page").c_str() : "", page) == 0)
            out.push_back(request);
    return out;
}

bool CLoginPeer::WaitForRequests(const char* page, size_t count, DWORD waitMs)
{
    DWORD start = GetTickCount();
    // Asks at least once, even with a wait of 0. The unsigned difference of tick counts stays
    // right when the counter wraps around.
    do
    {
        if (RequestsOf(page).size() >= count)
            return true;
        Sleep(50);
    } while (GetTickCount() - start < waitMs);
    return false;
}

CMessageSink::CMessageSink()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "OvsTestMessageSink";
    // Fails for a second sink in the same process, which does not matter: the class from the first
    // one is still registered.
    RegisterClassA(&wc);
    m_hwnd = CreateWindowA("OvsTestMessageSink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    // Set only after creation, so messages sent during CreateWindowA find no object; WndProc
    // therefore checks for null.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, LONG_PTR(this));
}

CMessageSink::~CMessageSink()
{
    DestroyWindow(m_hwnd);
}

LRESULT CALLBACK CMessageSink::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 110)
    {
        auto* self = reinterpret_cast<CMessageSink*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self != nullptr)
            self->m_received.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CMessageSink::Pump()
{
    MSG msg;
    // The NULL window takes messages for all windows of the calling thread. It must be the thread
    // that created the sink, since window messages are delivered only there.
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool CMessageSink::WaitFor(WPARAM kind, LPARAM* lParam, DWORD waitMs)
{
    DWORD start = GetTickCount();
    for (;;)
    {
        Pump();
        // Takes the oldest message of this kind and removes it; others stay for later calls, so
        // the order of waiting need not match the order of arrival.
        for (size_t i = 0; i < m_received.size(); ++i)
        {
            if (m_received[i].first == kind)
            {
                if (lParam != nullptr)
                    *lParam = m_received[i].second;
                m_received.erase(m_received.begin() + i);
                return true;
            }
        }
        if (GetTickCount() - start >= waitMs)
            return false;
        // Wakes for new input or after 20 ms, so the time limit is checked even when nothing
        // arrives.
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

std::vector<std::pair<WPARAM, LPARAM>> CMessageSink::Collect(DWORD waitMs)
{
    DWORD start = GetTickCount();
    // Waits the full time even if messages come early, so a test can also show that nothing more
    // was sent.
    while (GetTickCount() - start < waitMs)
    {
        Pump();
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    Pump();
    std::vector<std::pair<WPARAM, LPARAM>> out;
    // The swap empties the list, so the next call starts from nothing.
    out.swap(m_received);
    return out;
}

CTestRegKey::CTestRegKey(const char* path) : m_path(path)
{
    HKEY key = NULL;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) == ERROR_SUCCESS)
        RegCloseKey(key);
}

CTestRegKey::~CTestRegKey()
{
    // Removes the key with its values, even if it existed before the test; a key with subkeys
    // would stay.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_path.c_str());
}

void CTestRegKey::SetString(const char* name, const char* value)
{
    HKEY key = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    // The size includes the terminating zero, as REG_SZ data requires.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
    RegCloseKey(key);
}
