/*
 * Holds the state of one COM server module: its class table, lock count, type library with cached
 * type infos, script replacements and last error text. Class lookup and registration with COM both
 * use factories that are made on demand and kept in the class table. The IDispatch helpers go
 * through the type info cache, which is filled from the module's own type library. m_lock guards
 * the classes, the library and the cache; the library and type infos are loaded outside it and
 * checked again before they are stored. Term revokes the class objects and drops every cached
 * interface, which the destructor leaves alone.
 */
#include "ComModule.h"
#include "ComDispatch.h"
#include "ComRef.h"
#include "ComRegistrar.h"
#include <cctype>
#include <cstring>
#include <string>

namespace
{
// Scoped holders of an SRW lock, released on every way out of the block. SRW locks are not
// recursive, so a method must end its lock scope before it calls another one that takes m_lock.
class CSharedLock
{
public:
    explicit CSharedLock(SRWLOCK* l) : m_l(l) { AcquireSRWLockShared(m_l); }
    ~CSharedLock() { ReleaseSRWLockShared(m_l); }

private:
    SRWLOCK* m_l;
};
class CExclusiveLock
{
public:
    explicit CExclusiveLock(SRWLOCK* l) : m_l(l) { AcquireSRWLockExclusive(m_l); }
    ~CExclusiveLock() { ReleaseSRWLockExclusive(m_l); }

private:
    SRWLOCK* m_l;
};

HINSTANCE ThisBinary()
{
    HMODULE h = nullptr;
    // The address of this very function identifies the binary it is linked into, DLL or EXE. The
    // reference count is left unchanged, so no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisBinary), &h);
    return h;
}

// "path" or "path\index" for LoadTypeLibEx.
HRESULT TypeLibPath(HINSTANCE module, UINT index, std::wstring* out)
{
    wchar_t path[MAX_PATH + 16];
    DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    // A return equal to the buffer size means the path was cut off. The lookup failing outright
    // gives the same error code.
    if (n == 0 || n >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    *out = path;
    // Index 1 needs no suffix, since a plain path already loads the first type library resource.
    // Index 2 gives "path\2".
    if (index != 1) *out += L"\\" + std::to_wstring(index);
    return S_OK;
}
} // namespace

CComModule& ComModule()
{
    // Built on the first call, so it can be used even from static initializers in other source
    // files.
    static CComModule module;
    return module;
}

LONG ComModuleLock()
{
    return ComModule().Lock();
}

LONG ComModuleUnlock()
{
    return ComModule().Unlock();
}

CComModule::CComModule() : m_hInst(ThisBinary())
{
}

CComModule::~CComModule()
{
    // Interfaces are not released here: at process exit COM may be gone already.
}

void CComModule::Init(HINSTANCE hInst, const GUID* libid)
{
    m_hInst = hInst ? hInst : ThisBinary();
    // A null libid keeps the one set before.
    if (libid) m_libid = *libid;
}

void CComModule::Term()
{
    RevokeClassObjects();
    // Pointers are collected under the lock and released after it. A last Release runs the
    // object's own code, which may call back into this module and would deadlock on m_lock.
    std::vector<IUnknown*> drop;
    {
        CExclusiveLock lock(&m_lock);
        for (ClassEntry& e : m_classes) {
            if (e.factory) drop.push_back(e.factory);
            // The class entry itself stays, so a later GetClassObject can make a new factory.
            e.factory = nullptr;
        }
        for (TypeInfoEntry& t : m_typeInfos) {
            if (t.info) drop.push_back(t.info);
            if (t.invoke) drop.push_back(t.invoke);
        }
        m_typeInfos.clear();
        if (m_typeLib) drop.push_back(m_typeLib);
        m_typeLib = nullptr;
    }
    for (IUnknown* p : drop) p->Release();
}

LONG CComModule::Lock()
{
    LONG n = InterlockedIncrement(&m_locks);
    // The interlocked call returns the new count, so one thread alone sees the step from 0 to 1
    // and the hook runs once for it.
    if (n == 1 && m_onFirstLock) m_onFirstLock(m_hookContext);
    return n;
}

LONG CComModule::Unlock()
{
    LONG n = InterlockedDecrement(&m_locks);
    // Runs on the step from 1 to 0, not from 2 to 1. It can run again if the module is locked and
    // unlocked anew.
    if (n == 0 && m_onLastUnlock) m_onLastUnlock(m_hookContext);
    return n;
}

void CComModule::SetLockHooks(LockHook onFirstLock, LockHook onLastUnlock, void* context)
{
    m_onFirstLock = onFirstLock;
    m_onLastUnlock = onLastUnlock;
    m_hookContext = context;
}

int CComModule::AddClass(REFCLSID clsid, ComCreateFn create, DWORD classFlags)
{
    CExclusiveLock lock(&m_lock);
    m_classes.push_back(ClassEntry{clsid, create, classFlags, nullptr, 0});
    // The index is what SetClassId expects. Entries are appended and not removed here, so it stays
    // good as the table grows.
    return (int)m_classes.size() - 1;
}

HRESULT CComModule::SetClassId(int index, REFCLSID clsid)
{
    CExclusiveLock lock(&m_lock);
    if (index < 0 || (size_t)index >= m_classes.size()) return E_INVALIDARG;
    if (m_classes[index].cookie) return E_UNEXPECTED; // registered with COM under the old one
    m_classes[index].clsid = clsid;
    return S_OK;
}

int CComModule::GetClassCount() const
{
    CSharedLock lock(&m_lock);
    return (int)m_classes.size();
}

HRESULT CComModule::FactoryOf(size_t index, IUnknown** pp)
{
    // Held exclusively while the factory is created, so two threads cannot each make one for the
    // same class. The index is not checked; both callers pass one that lies within the table.
    CExclusiveLock lock(&m_lock);
    ClassEntry& e = m_classes[index];
    if (!e.factory) {
        HRESULT hr = CComClassFactory::Create(e.create, e.flags, IID_IUnknown,
                                              reinterpret_cast<void**>(&e.factory));
        if (FAILED(hr)) return hr;
    }
    *pp = e.factory;
    // The caller's reference is taken while the lock is still held, otherwise Term could release
    // the factory in between.
    e.factory->AddRef();
    return S_OK;
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The highest size_t value stands for "not found". If a CLSID was added twice, the first entry
    // wins.
    size_t index = (size_t)-1;
    {
        CSharedLock lock(&m_lock);
        for (size_t i = 0; i < m_classes.size(); ++i) {
            if (InlineIsEqualGUID(m_classes[i].clsid, clsid)) {
                index = i;
                break;
            }
        }
    }
    if (index == (size_t)-1) return CLASS_E_CLASSNOTAVAILABLE;
    CComRef<IUnknown> factory;
    // The search lock had to end first, because FactoryOf takes the same lock exclusively.
    HRESULT hr = FactoryOf(index, factory.Receive());
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(riid, ppv);
}

HRESULT CComModule::RegisterClassObjects(DWORD clsctx, DWORD flags)
{
    size_t count = (size_t)GetClassCount();
    HRESULT hr = S_OK;
    for (size_t i = 0; i < count && SUCCEEDED(hr); ++i) {
        CComRef<IUnknown> factory;
        hr = FactoryOf(i, factory.Receive());
        if (FAILED(hr)) break;
        CLSID clsid;
        {
            CSharedLock lock(&m_lock);
            // Already registered with COM, so a second call registers just the classes added
            // since.
            if (m_classes[i].cookie) continue;
            clsid = m_classes[i].clsid;
        }
        DWORD cookie = 0;
        // Called without m_lock, because COM may run the factory's code during registration.
        hr = CoRegisterClassObject(clsid, factory, clsctx, flags, &cookie);
        if (SUCCEEDED(hr)) {
            CExclusiveLock lock(&m_lock);
            m_classes[i].cookie = cookie;
        }
    }
    // All or nothing: one failure revokes every class object of the module, including those from
    // an earlier successful call.
    if (FAILED(hr)) RevokeClassObjects();
    return hr;
}

HRESULT CComModule::RevokeClassObjects()
{
    std::vector<DWORD> cookies;
    {
        CExclusiveLock lock(&m_lock);
        for (ClassEntry& e : m_classes) {
            if (e.cookie) cookies.push_back(e.cookie);
            // Cleared under the lock before COM is called, so a repeated or concurrent call finds
            // no cookie to revoke twice.
            e.cookie = 0;
        }
    }
    HRESULT result = S_OK;
    for (DWORD c : cookies) {
        HRESULT hr = CoRevokeClassObject(c);
        // The remaining cookies are still revoked after a failure, and the first error is the one
        // returned.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
    return result;
}

void CComModule::SetReplacement(const wchar_t* name, const wchar_t* value)
{
    std::wstring n = name ? name : L"", v = value ? value : L"";
    for (auto& r : m_replacements) {
        // Names are compared without regard to case, so each name has one entry and a later value
        // replaces the earlier one.
        if (_wcsicmp(r.first.c_str(), n.c_str()) == 0) {
            r.second = v;
            return;
        }
    }
    m_replacements.emplace_back(n, v);
}

void CComModule::ClearReplacements()
{
    m_replacements.clear();
}

HRESULT CComModule::UpdateRegistryFromResource(UINT scriptId, bool doRegister)
{
    // A new registrar is filled on each call, so it sees the replacements as they stand now.
    CComRegistrar reg;
    for (const auto& r : m_replacements) reg.AddReplacement(r.first.c_str(), r.second.c_str());
    HRESULT hr = doRegister ? reg.ResourceRegister(m_hInst, scriptId)
                            : reg.ResourceUnregister(m_hInst, scriptId);
    // Taken over on success too, which replaces the text left by an earlier call.
    m_lastError = reg.LastError();
    return hr;
}

HRESULT CComModule::RegisterServer(UINT scriptId, bool withTypeLib)
{
    HRESULT hr = UpdateRegistryFromResource(scriptId, true);
    // The type library is registered after the script has succeeded. If the library then fails,
    // the keys written by the script stay.
    if (SUCCEEDED(hr) && withTypeLib) {
        hr = ComRegisterTypeLib(m_hInst);
        if (FAILED(hr)) m_lastError = L"type library registration failed";
    }
    return hr;
}

HRESULT CComModule::UnregisterServer(UINT scriptId, bool withTypeLib)
{
    HRESULT hr = UpdateRegistryFromResource(scriptId, false);
    // Unlike registering, this goes on to the type library even if the script failed. The script's
    // error takes precedence over the library's.
    if (withTypeLib) {
        HRESULT hrLib = ComUnregisterTypeLib(m_hInst);
        if (FAILED(hrLib) && SUCCEEDED(hr)) {
            hr = hrLib;
            m_lastError = L"type library unregistration failed";
        }
    }
    return hr;
}

HRESULT CComModule::GetTypeLib(ITypeLib** pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    {
        CSharedLock lock(&m_lock);
        if (m_typeLib) {
            *pp = m_typeLib;
            m_typeLib->AddRef();
            return S_OK;
        }
    }
    std::wstring path;
    HRESULT hr = TypeLibPath(m_hInst, 1, &path);
    if (FAILED(hr)) return hr;
    ITypeLib* lib = nullptr;
    // REGKIND_NONE loads the library without writing to the registry.
    hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
    if (FAILED(hr)) return hr;
    // Loading ran without the lock, so another thread may have stored its library meanwhile. The
    // check is repeated under the exclusive lock to keep a single cached pointer, and the caller
    // gets a reference beyond the cache's own.
    CExclusiveLock lock(&m_lock);
    if (m_typeLib) {
        lib->Release(); // another thread was first
    } else {
        m_typeLib = lib;
    }
    *pp = m_typeLib;
    m_typeLib->AddRef();
    return S_OK;
}

HRESULT CComModule::CachedTypeInfo(REFGUID guid, bool invoke, ITypeInfo** pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    {
        // An entry holds both forms of a type: info as the library gives it, and invoke for
        // calling through the vtable. One load fills both, whichever was asked for.
        CSharedLock lock(&m_lock);
        for (const TypeInfoEntry& t : m_typeInfos) {
            if (InlineIsEqualGUID(t.guid, guid)) {
                *pp = invoke ? t.invoke : t.info;
                (*pp)->AddRef();
                return S_OK;
            }
        }
    }
    CComRef<ITypeLib> lib;
    HRESULT hr = GetTypeLib(lib.Receive());
    if (FAILED(hr)) return hr;
    CComRef<ITypeInfo> info;
    hr = lib->GetTypeInfoOfGuid(guid, info.Receive());
    if (FAILED(hr)) return hr;
    // A dual interface is found as its dispinterface; its vtable part is the implemented
    // type -1, which is what ITypeInfo::Invoke needs.
    CComRef<ITypeInfo> callable = info;
    TYPEATTR* attr = nullptr;
    // A failure in this block is not an error. callable then stays the same as info, as it does
    // for a type that is not dual.
    if (SUCCEEDED(info->GetTypeAttr(&attr))) {
        bool dual = attr->typekind == TKIND_DISPATCH && (attr->wTypeFlags & TYPEFLAG_FDUAL);
        info->ReleaseTypeAttr(attr);
        HREFTYPE ref = 0;
        CComRef<ITypeInfo> vtbl;
        if (dual && SUCCEEDED(info->GetRefTypeOfImplType((UINT)-1, &ref)) &&
            SUCCEEDED(info->GetRefTypeInfo(ref, vtbl.Receive())))
            callable = vtbl;
    }
    CExclusiveLock lock(&m_lock);
    for (const TypeInfoEntry& t : m_typeInfos) {
        if (InlineIsEqualGUID(t.guid, guid)) { // another thread was first
            *pp = invoke ? t.invoke : t.info;
            (*pp)->AddRef();
            return S_OK;
        }
    }
    // Detach passes both references to the cache entry. Each field needs its own, even when both
    // point to one object, because Term releases them separately.
    m_typeInfos.push_back(TypeInfoEntry{guid, info.Detach(), callable.Detach()});
    *pp = invoke ? m_typeInfos.back().invoke : m_typeInfos.back().info;
    (*pp)->AddRef();
    return S_OK;
}

HRESULT CComModule::GetTypeInfo(REFGUID guid, ITypeInfo** pp)
{
    return CachedTypeInfo(guid, false, pp);
}

HRESULT CComModule::GetInvokeTypeInfo(REFIID iid, ITypeInfo** pp)
{
    return CachedTypeInfo(iid, true, pp);
}

HRESULT CComModule::ScriptModulePath(HINSTANCE hInst, std::wstring* out)
{
    if (!out) return E_POINTER;
    out->clear();
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(hInst, path, MAX_PATH);
    if (n == 0) return HRESULT_FROM_WIN32(GetLastError());
    if (n >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    wchar_t shortPath[MAX_PATH];
    // Zero means there is no short form, and the long path is used below. A result of MAX_PATH or
    // more is the size that would have been needed.
    DWORD s = GetShortPathNameW(path, shortPath, MAX_PATH);
    if (s >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    *out = CComRegistrar::EscapeQuotes(s ? shortPath : path);
    return S_OK;
}

HRESULT CComModule::SetModulePathReplacement()
{
    std::wstring path;
    HRESULT hr = ScriptModulePath(m_hInst, &path);
    if (FAILED(hr)) return hr;
    SetReplacement(L"MODULE", path.c_str());
    return S_OK;
}

HRESULT ComDllRegisterServer(UINT scriptId)
{
    // MODULE has to be set before the script runs, because expansion fails on a name without a
    // replacement.
    HRESULT hr = ComModule().SetModulePathReplacement();
    return FAILED(hr) ? hr : ComModule().RegisterServer(scriptId, true);
}

HRESULT ComDllUnregisterServer(UINT scriptId)
{
    HRESULT hr = ComModule().SetModulePathReplacement();
    return FAILED(hr) ? hr : ComModule().UnregisterServer(scriptId, true);
}

HRESULT ComRegisterTypeLib(HINSTANCE module, UINT index)
{
    std::wstring path;
    HRESULT hr = TypeLibPath(module, index, &path);
    if (FAILED(hr)) return hr;
    CComRef<ITypeLib> lib;
    // Registration is a side effect of loading with REGKIND_REGISTER. The library pointer itself
    // is not needed and is released on return.
    return LoadTypeLibEx(path.c_str(), REGKIND_REGISTER, lib.Receive());
}

HRESULT ComUnregisterTypeLib(HINSTANCE module, UINT index)
{
    std::wstring path;
    HRESULT hr = TypeLibPath(module, index, &path);
    if (FAILED(hr)) return hr;
    CComRef<ITypeLib> lib;
    // Unregistering needs the library's GUID, version, locale and system kind, so the library is
    // loaded first to read them.
    hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.Receive());
    if (FAILED(hr)) return hr;
    TLIBATTR* attr = nullptr;
    hr = lib->GetLibAttr(&attr);
    if (FAILED(hr)) return hr;
    hr = UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid,
                           attr->syskind);
    // The call above still reads fields of attr, so it is released only now.
    lib->ReleaseTLibAttr(attr);
    // Already gone is not a failure.
    if (hr == TYPE_E_REGISTRYACCESS) hr = S_FALSE;
    return hr;
}

ComServerSwitch ComParseServerCommandLine(const char* commandLine)
{
    if (!commandLine) return ComSwitchNone;
    const char* p = strpbrk(commandLine, "-/");
    while (p) {
        // The comparison takes everything up to the end of the line, so a switch counts only when
        // it comes last. "app -RegServer" matches, while "app -RegServer -x" compares "RegServer
        // -x" and then "x", and gives none.
        const char* rest = p + 1;
        if (_stricmp(rest, "UnregServer") == 0) return ComSwitchUnregServer;
        if (_stricmp(rest, "RegServer") == 0) return ComSwitchRegServer;
        if (_stricmp(rest, "Embedding") == 0 || _stricmp(rest, "Automation") == 0)
            return ComSwitchEmbedding;
        p = strpbrk(rest, "-/");
    }
    return ComSwitchNone;
}

ComServerSwitch ComScanServerSwitches(const char* commandLine)
{
    ComServerSwitch found = ComSwitchNone;
    const char* p = commandLine ? commandLine : "";
    while (*p != 0) {
        if (*p != '-' && *p != '/') {
            ++p;
            continue;
        }
        // The token runs to the next white space, so a switch may stand anywhere in the line.
        // Scanning goes on behind the token: "--RegServer" gives the token "-RegServer", which
        // matches nothing.
        const char* begin = ++p;
        while (*p != 0 && !isspace((unsigned char)*p)) ++p;
        const std::string token(begin, p);
        // The two registration switches end the scan at once, while Embedding is just remembered.
        // So "-Embedding -RegServer" gives RegServer.
        if (_stricmp(token.c_str(), "UnregServer") == 0) return ComSwitchUnregServer;
        if (_stricmp(token.c_str(), "RegServer") == 0) return ComSwitchRegServer;
        if (_stricmp(token.c_str(), "Embedding") == 0 || _stricmp(token.c_str(), "Automation") == 0)
            found = ComSwitchEmbedding;
    }
    return found;
}

// IDispatch from the module's type library.

HRESULT ComDispatchGetTypeInfo(REFIID iid, UINT index, ITypeInfo** pp)
{
    if (!pp) return E_POINTER;
    *pp = nullptr;
    // There is one type info per object, at index 0.
    if (index != 0) return DISP_E_BADINDEX;
    return ComModule().GetTypeInfo(iid, pp);
}

HRESULT ComDispatchGetIDsOfNames(REFIID iid, REFIID riid, LPOLESTR* names, UINT count, DISPID* ids)
{
    // IDispatch reserves this parameter, and it must be IID_NULL.
    if (!InlineIsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    CComRef<ITypeInfo> info;
    HRESULT hr = ComModule().GetInvokeTypeInfo(iid, info.Receive());
    if (FAILED(hr)) return hr;
    return info->GetIDsOfNames(names, count, ids);
}

HRESULT ComDispatchInvoke(REFIID iid, void* pThis, DISPID id, REFIID riid, WORD flags,
                          DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr)
{
    if (!InlineIsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    CComRef<ITypeInfo> info;
    HRESULT hr = ComModule().GetInvokeTypeInfo(iid, info.Receive());
    if (FAILED(hr)) return hr;
    // The type info calls through the vtable at pThis, so pThis must point to the very interface
    // that iid names.
    return info->Invoke(pThis, id, flags, params, result, excep, argErr);
}
