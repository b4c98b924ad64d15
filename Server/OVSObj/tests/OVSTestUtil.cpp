/*
 * Records the callbacks made to a test sink and wraps the COM, message and registry calls that
 * tests share. Each callback packs its arguments into one event and hands it to Add, which appends
 * it under the sink's lock. Events and Clear take the same lock, so a test may read while
 * callbacks arrive on other threads. CreateApp looks up the class object export in a module
 * already loaded in the process and does not load it itself.
 */
#include "OVSTestUtil.h"

HRESULT CTestSink::OnOVSStatus(LONG lStatus)
{
    CSinkEvent e;
    e.what = "status";
    e.a = lStatus;
    Add(e);
    return S_OK;
}

// Type -1 is filed as "probe" instead of "app", so liveness checks don't disturb counts of
// application messages. Only a probe returns the result set by the test.
HRESULT CTestSink::OnAppNotify(LONG dwCookie, BSTR sAppID, LONG lMsgType, BSTR sMsgParam)
{
    CSinkEvent e;
    e.what = "app";
    e.a = dwCookie;
    e.b = lMsgType;
    e.s1 = ComBstrToAnsi(sAppID);
    e.s2 = ComBstrToAnsi(sMsgParam);
    if (lMsgType == -1) {
        e.what = "probe";
        Add(e);
        return m_probeResult;
    }
    Add(e);
    return S_OK;
}

HRESULT CTestSink::OnTSLoginStatus(BSTR bstrTSID, int nStatus)
{
    CSinkEvent e;
    e.what = "tslogin";
    e.s1 = ComBstrToAnsi(bstrTSID);
    e.a = nStatus;
    Add(e);
    return S_OK;
}

HRESULT CTestSink::OnTSAccHoldingChange(BSTR bstrTSID, BSTR bstrAccID, short eType)
{
    CSinkEvent e;
    e.what = "tsholding";
    e.s1 = ComBstrToAnsi(bstrTSID);
    e.s2 = ComBstrToAnsi(bstrAccID);
    e.a = eType;
    Add(e);
    return S_OK;
}

// The numbers go to a, b, c and d in argument order after the ID, so a test finds the state in c.
HRESULT CTestSink::OnTSTDateChange(BSTR bstrTSID, int type, int tdate, int state, int tdateLast)
{
    CSinkEvent e;
    e.what = "tsdate";
    e.s1 = ComBstrToAnsi(bstrTSID);
    e.a = type;
    e.b = tdate;
    e.c = state;
    e.d = tdateLast;
    Add(e);
    return S_OK;
}

void CTestSink::Add(const CSinkEvent& e)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.push_back(e);
}

// Returns copies in order of arrival; a null name selects all events. The result stays valid after
// Clear or further callbacks.
std::vector<CSinkEvent> CTestSink::Events(const char* what)
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<CSinkEvent> out;
    for (auto& e : m_events)
        if (!what || e.what == what) out.push_back(e);
    return out;
}

void CTestSink::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.clear();
}

CComRef<CTestSink> NewSink()
{
    CComObject<CTestSink>* p = nullptr;
    CComObject<CTestSink>::CreateInstance(&p);
    CComRef<CTestSink> ref;
    // Attach takes the pointer without counting it, so the AddRef below supplies the one reference
    // that ref later releases.
    ref.Attach(p);
    p->AddRef();
    return ref;
}

HRESULT CreateApp(IOVSApp** pp)
{
    typedef HRESULT(WINAPI * GetClassObjectFn)(REFCLSID, REFIID, void**);
    auto fn = reinterpret_cast<GetClassObjectFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("OVSObj.dll"), "DllGetClassObject")));
    if (!fn) return E_FAIL;
    CLSID clsid;
    // CLSIDFromString needs the braces, which the macro leaves out; text without them would be
    // looked up as a ProgID.
    std::wstring text = ComAnsiToWide("{" OVSTEST_CLSID "}");
    HRESULT hr = CLSIDFromString(const_cast<LPOLESTR>(text.c_str()), &clsid);
    if (FAILED(hr)) return hr;
    CComRef<IClassFactory> factory;
    hr = fn(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr)) return hr;
    // On success the caller owns the reference in *pp.
    return factory->CreateInstance(nullptr, IID_IOVSApp, reinterpret_cast<void**>(pp));
}

// The condition is tested before the time limit, so one that already holds succeeds even with a
// timeout of 0.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (pred()) return true;
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Wakes early for new messages, but after 20 ms at the latest, so a condition changed by
        // another thread without a message is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

bool RegKeyExists(HKEY root, const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool RegReadString(HKEY root, const std::string& path, const char* name, std::string* out)
{
    char buf[1024];
    // One byte is held back for the final zero. A value that doesn't fit makes the read fail, and
    // *out keeps its old content.
    DWORD cb = sizeof(buf) - 1;
    if (RegGetValueA(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buf, &cb) != ERROR_SUCCESS) return false;
    buf[sizeof(buf) - 1] = 0;
    *out = buf;
    return true;
}

void RegWriteString(HKEY root, const std::string& path, const char* name, const char* value)
{
    HKEY key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    // The size includes the terminating zero: "abc" is stored as 4 bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), (DWORD)strlen(value) + 1);
    RegCloseKey(key);
}

void RegDeleteTree(HKEY root, const std::string& path)
{
    // RegDeleteKeyA refuses a key that has subkeys, so the tree is emptied first. Results are
    // ignored, which makes a missing path harmless.
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

