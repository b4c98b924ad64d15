/*
 * Hands out DWORD cookies for COM interface pointers, so that a pointer registered in one
 * apartment can be fetched for use in another. Registration splits on whether the pointer is a
 * proxy: a local object goes to the system table and its cookie is kept, a proxy is marshalled to
 * bytes kept beside the pointer. Both kinds share one map guarded by g_lock, under cookies
 * numbered here, so callers handle them alike. Get works on a copy of the entry, and revoke takes
 * the entry out before undoing its registration. The lock covers map access alone; COM calls run
 * outside it.
 */
#include "ComGit.h"
#include "ComRef.h"
#include <map>
#include <vector>

// Local objects go into the system's Global Interface Table. A proxy does not: Wine's table
// marshals it table-strong, which takes a reference on the remote object that revoking can
// never give back (its marshal data is refused, RPC_E_INVALID_OBJREF), so the remote object
// would live forever. A proxy is kept here instead: marshalled table-weak (nothing to give
// back) while the proxy itself, held by the entry, keeps the remote object alive.
namespace
{
// One of the two forms is filled. A nonzero gitCookie sends Get and Revoke to the system table,
// zero sends them down the proxy path. The struct has no destructor, so the reference in held must
// be given back by hand.
struct Entry
{
    DWORD gitCookie = 0;      // local object: its cookie in the system table
    std::vector<BYTE> objref; // proxy: its table-weak marshal data
    IUnknown* held = nullptr; // proxy: the registered pointer
};

SRWLOCK g_lock = SRWLOCK_INIT;
// Created by the first AddEntry and not deleted here, so no destructor runs on it at exit. Null
// means nothing was registered yet.
std::map<DWORD, Entry>* g_entries = nullptr;
DWORD g_next = 0;

HRESULT SystemTable(CComRef<IGlobalInterfaceTable>* git)
{
    return CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                            IID_IGlobalInterfaceTable, git->ReceiveVoid());
}

bool IsProxy(IUnknown* p)
{
    // Standard proxies answer for IClientSecurity, which ordinary local objects do not implement.
    CComRef<IUnknown> security;
    return SUCCEEDED(p->QueryInterface(IID_IClientSecurity, security.ReceiveVoid()));
}

HRESULT StreamOf(const std::vector<BYTE>& bytes, IStream** out)
{
    CComRef<IStream> s;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, s.Receive());
    if (FAILED(hr)) return hr;
    ULONG written = 0;
    hr = s->Write(bytes.data(), (ULONG)bytes.size(), &written);
    if (FAILED(hr)) return hr;
    // Writing leaves the position at the end, and unmarshalling reads from the current position,
    // so it must go back to the start.
    LARGE_INTEGER zero = {};
    hr = s->Seek(zero, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) return hr;
    *out = s.Detach();
    return S_OK;
}

HRESULT MarshalWeak(IUnknown* p, REFIID riid, std::vector<BYTE>* out)
{
    CComRef<IStream> s;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, s.Receive());
    if (FAILED(hr)) return hr;
    hr = CoMarshalInterface(s, riid, p, MSHCTX_INPROC, nullptr, MSHLFLAGS_TABLEWEAK);
    if (FAILED(hr)) return hr;
    HGLOBAL mem = nullptr;
    hr = GetHGlobalFromStream(s, &mem);
    if (FAILED(hr)) return hr;
    ULARGE_INTEGER size = {};
    LARGE_INTEGER zero = {};
    // The position after marshalling is the true length. The memory block behind the stream may be
    // larger than the data, so its own size would not do.
    hr = s->Seek(zero, STREAM_SEEK_CUR, &size);
    if (FAILED(hr)) return hr;
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(mem));
    if (!data) return E_OUTOFMEMORY;
    out->assign(data, data + size.QuadPart);
    GlobalUnlock(mem);
    return S_OK;
}

DWORD AddEntry(Entry&& e)
{
    AcquireSRWLockExclusive(&g_lock);
    if (!g_entries) g_entries = new std::map<DWORD, Entry>();
    // Zero means "no cookie" to callers, and after wraparound old cookies may still be in use.
    // From 0xFFFFFFFF the counter goes to 0, which is skipped, then to 1, or to 2 if 1 is taken.
    do {
        ++g_next;
    } while (g_next == 0 || g_entries->count(g_next));
    DWORD cookie = g_next;
    (*g_entries)[cookie] = std::move(e);
    ReleaseSRWLockExclusive(&g_lock);
    return cookie;
}

bool FindEntry(DWORD cookie, Entry* copy)
{
    AcquireSRWLockShared(&g_lock);
    bool found = false;
    if (g_entries) {
        auto it = g_entries->find(cookie);
        if (it != g_entries->end()) {
            // held is left out, because the copy takes no reference of its own.
            copy->gitCookie = it->second.gitCookie;
            copy->objref = it->second.objref;
            found = true;
        }
    }
    ReleaseSRWLockShared(&g_lock);
    return found;
}

bool TakeEntry(DWORD cookie, Entry* out)
{
    // Finding and erasing happen under one exclusive lock, so of two threads revoking the same
    // cookie one gets the entry and the other false.
    AcquireSRWLockExclusive(&g_lock);
    bool found = false;
    if (g_entries) {
        auto it = g_entries->find(cookie);
        if (it != g_entries->end()) {
            *out = std::move(it->second);
            g_entries->erase(it);
            found = true;
        }
    }
    ReleaseSRWLockExclusive(&g_lock);
    return found;
}
} // namespace

HRESULT ComGitRegister(IUnknown* p, REFIID riid, DWORD* cookie)
{
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!p) return E_INVALIDARG;
    Entry e;
    HRESULT hr;
    if (IsProxy(p)) {
        hr = MarshalWeak(p, riid, &e.objref);
        if (FAILED(hr)) return hr;
        e.held = p;
        // This reference belongs to the entry; ComGitRevoke releases it.
        p->AddRef();
    } else {
        CComRef<IGlobalInterfaceTable> git;
        hr = SystemTable(&git);
        if (SUCCEEDED(hr)) hr = git->RegisterInterfaceInGlobal(p, riid, &e.gitCookie);
        if (FAILED(hr)) return hr;
    }
    *cookie = AddEntry(std::move(e));
    return S_OK;
}

HRESULT ComGitGet(DWORD cookie, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    Entry e;
    if (!cookie || !FindEntry(cookie, &e)) return E_INVALIDARG;
    if (e.gitCookie) {
        CComRef<IGlobalInterfaceTable> git;
        HRESULT hr = SystemTable(&git);
        if (FAILED(hr)) return hr;
        return git->GetInterfaceFromGlobal(e.gitCookie, riid, ppv);
    }
    CComRef<IStream> s;
    HRESULT hr = StreamOf(e.objref, s.Receive());
    if (FAILED(hr)) return hr;
    return CoUnmarshalInterface(s, riid, ppv);
}

HRESULT ComGitRevoke(DWORD cookie)
{
    // Zero is "nothing to do", while a nonzero cookie that is not in the map is an error.
    if (!cookie) return S_FALSE;
    Entry e;
    if (!TakeEntry(cookie, &e)) return E_INVALIDARG;
    if (e.gitCookie) {
        CComRef<IGlobalInterfaceTable> git;
        HRESULT hr = SystemTable(&git);
        if (FAILED(hr)) return hr;
        return git->RevokeInterfaceFromGlobal(e.gitCookie);
    }
    CComRef<IStream> s;
    if (SUCCEEDED(StreamOf(e.objref, s.Receive()))) CoReleaseMarshalData(s); // holds no reference
    e.held->Release();
    return S_OK;
}

HRESULT CComGitCookie::Register(IUnknown* p, REFIID riid)
{
    DWORD cookie = 0;
    HRESULT hr = ComGitRegister(p, riid, &cookie);
    if (FAILED(hr)) return hr;
    // Reached on success alone, so a failed registration leaves this object as it was.
    Attach(cookie);
    return S_OK;
}

HRESULT CComGitCookie::Revoke()
{
    DWORD cookie = Detach();
    return cookie ? ComGitRevoke(cookie) : S_FALSE;
}
