/*
 * Serves test calls over COM and fires events at registered sinks from a worker thread. Advise
 * keeps each sink as a Global Interface Table cookie in a map guarded by the lock; FireLater
 * starts a thread that sleeps, copies those cookies and calls the sinks with the lock released.
 * The process-wide counters change only by interlocked calls in FinalConstruct and FinalRelease.
 * Quit is refused until SetQuitEvent has supplied an event handle.
 */
#include "ComTestObject.h"
#include <string>

// {05FB7B62-F61A-4B6A-9F31-626E08CCA9E4}
const CLSID CLSID_OvkComTestServer = {0x05fb7b62, 0xf61a, 0x4b6a, {0x9f, 0x31, 0x62, 0x6e, 0x08, 0xcc, 0xa9, 0xe4}};

static volatile LONG s_made = 0;
static volatile LONG s_live = 0;
static volatile LONG s_finalReleased = 0;
static HANDLE s_quit = nullptr;

void CComTestObject::SetQuitEvent(HANDLE h)
{
    s_quit = h;
}

STDMETHODIMP CComTestObject::Quit()
{
    if (!s_quit) return E_NOTIMPL;
    SetEvent(s_quit);
    return S_OK;
}

LONG CComTestObject::LiveCount()
{
    return s_live;
}

LONG CComTestObject::FinalReleaseCount()
{
    return s_finalReleased;
}

HRESULT CComTestObject::FinalConstruct()
{
    // The increment returns the new value, so the first object gets id 1, and a released object's
    // id is not handed out again.
    m_instanceId = InterlockedIncrement(&s_made);
    InterlockedIncrement(&s_live);
    // With this marshaler, callers in other apartments of the process get a direct pointer, so
    // methods can run on several threads at once and shared members need the lock or interlocked
    // access.
    return AggregateFreeThreadedMarshaler();
}

void CComTestObject::FinalRelease()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_sinks.clear();
    InterlockedDecrement(&s_live);
    InterlockedIncrement(&s_finalReleased);
}

STDMETHODIMP CComTestObject::Add(LONG a, LONG b, LONG* sum)
{
    if (!sum) return E_POINTER;
    *sum = a + b;
    return S_OK;
}

STDMETHODIMP CComTestObject::Echo(BSTR text, BSTR* result)
{
    if (!result) return E_POINTER;
    std::wstring s = L"echo:";
    // The length comes from the BSTR's prefix, so zero characters inside the text are echoed too.
    // A null BSTR gives just "echo:".
    if (text) s.append(text, SysStringLen(text));
    *result = SysAllocStringLen(s.data(), (UINT)s.size());
    return *result ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CComTestObject::Advise(IOvkComTestSink* sink, LONG* cookie)
{
    if (!sink || !cookie) return E_POINTER;
    CComGitCookie entry;
    // Registration comes before the lock, and a failure leaves the map and the cookie counter
    // untouched.
    HRESULT hr = entry.Register(sink);
    if (FAILED(hr)) return hr;
    std::lock_guard<std::mutex> hold(m_lock);
    *cookie = ++m_nextCookie;
    m_sinks[*cookie] = std::move(entry);
    return S_OK;
}

STDMETHODIMP CComTestObject::Unadvise(LONG cookie)
{
    CComGitCookie entry;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_sinks.find(cookie);
        if (it == m_sinks.end()) return E_INVALIDARG;
        // Moving the entry out lets the map forget it under the lock while the revoke waits until
        // later. A second call with the same cookie gets E_INVALIDARG.
        entry = std::move(it->second);
        m_sinks.erase(it);
    }
    return entry.Revoke(); // outside the lock
}

struct FireRequest
{
    CComTestObject* object;
    LONG value;
    LONG delayMs;
};

STDMETHODIMP CComTestObject::FireLater(LONG value, LONG delayMs)
{
    if (delayMs < 0 || delayMs > 60000) return E_INVALIDARG;
    FireRequest* req = new (std::nothrow) FireRequest{this, value, delayMs};
    if (!req) return E_OUTOFMEMORY;
    // This must precede CreateThread: the new thread may finish and release its reference before
    // CreateThread even returns.
    GetControllingUnknown()->AddRef(); // the thread keeps the object
    HANDLE h = CreateThread(nullptr, 0, &CComTestObject::FireThread, req, 0, nullptr);
    if (!h) {
        // No thread exists to take over the reference and the request, so both are given back
        // here.
        GetControllingUnknown()->Release();
        delete req;
        return HRESULT_FROM_WIN32(GetLastError());
    }
    CloseHandle(h);
    return S_OK;
}

DWORD WINAPI CComTestObject::FireThread(void* param)
{
    FireRequest* req = static_cast<FireRequest*>(param);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Sleep((DWORD)req->delayMs);
    req->object->FireNow(req->value);
    // This may be the last reference, so it comes after FireNow, and before the request holding
    // the pointer is deleted.
    req->object->GetControllingUnknown()->Release();
    delete req;
    CoUninitialize();
    return 0;
}

void CComTestObject::FireNow(LONG value)
{
    std::vector<DWORD> cookies;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Only the cookies are copied under the lock. A sink may then call Advise or Unadvise from
        // OnEvent without deadlocking on the non-recursive mutex.
        for (const auto& s : m_sinks) cookies.push_back(s.second.Cookie());
    }
    std::wstring text = L"event " + std::to_wstring(value);
    for (DWORD c : cookies) {
        CComRef<IOvkComTestSink> sink;
        // The table gives a pointer valid in this thread's apartment, whichever apartment advised
        // the sink.
        if (FAILED(ComGitGet(c, IID_IOvkComTestSink, sink.ReceiveVoid()))) continue; // unadvised
        CBstr t(text);
        sink->OnEvent(value, t);
    }
}

STDMETHODIMP CComTestObject::get_ProcessId(LONG* pid)
{
    if (!pid) return E_POINTER;
    *pid = (LONG)GetCurrentProcessId();
    return S_OK;
}

STDMETHODIMP CComTestObject::get_InstanceId(LONG* id)
{
    if (!id) return E_POINTER;
    *id = m_instanceId;
    return S_OK;
}

STDMETHODIMP CComTestObject::get_Tag(LONG* tag)
{
    if (!tag) return E_POINTER;
    *tag = m_tag;
    return S_OK;
}

STDMETHODIMP CComTestObject::put_Tag(LONG tag)
{
    InterlockedExchange(&m_tag, tag);
    return S_OK;
}

STDMETHODIMP CComTestObject::GetBytes(LONG count, VARIANT* data)
{
    if (!data) return E_POINTER;
    if (count < 0 || count > 16 * 1024 * 1024) return E_INVALIDARG;
    std::vector<BYTE> bytes((size_t)count);
    // The pattern starts 1, 8, 15 and wraps at a byte: index 37 gives 260, stored as 4.
    for (LONG i = 0; i < count; ++i) bytes[(size_t)i] = FillByte(i);
    return ComBytesToVariant(bytes.data(), bytes.size(), data);
}

STDMETHODIMP CComTestObject::SumBytes(VARIANT data, LONG* sum)
{
    if (!sum) return E_POINTER;
    std::vector<BYTE> bytes;
    HRESULT hr = ComVariantToBytes(&data, &bytes);
    if (FAILED(hr)) return hr;
    *sum = (LONG)ChecksumOf(bytes.data(), bytes.size());
    return S_OK;
}

STDMETHODIMP CComTestObject::Fill(LONG cb, BYTE* buf)
{
    if (cb < 0) return E_INVALIDARG;
    // A null buffer is accepted when the count is zero, as nothing is written.
    if (cb && !buf) return E_POINTER;
    for (LONG i = 0; i < cb; ++i) buf[i] = FillByte(i);
    return S_OK;
}

STDMETHODIMP CComTestObject::Checksum(LONG cb, const BYTE* buf, ULONG* sum)
{
    if (!sum) return E_POINTER;
    if (cb < 0 || (cb && !buf)) return E_INVALIDARG;
    *sum = ChecksumOf(buf, (size_t)cb);
    return S_OK;
}

ULONG CComTestObject::ChecksumOf(const BYTE* buf, size_t cb)
{
    ULONG sum = 0;
    // Each step depends on the bytes before it, so order matters: 1, 8, 15 gives 1, then 39, then
    // 1224. Overflow wraps modulo 2^32, and an empty buffer gives 0.
    for (size_t i = 0; i < cb; ++i) sum = sum * 31 + buf[i];
    return sum;
}
