#pragma once
// The module object: lock count, class objects, registration and the embedded type library.
// There is one per binary (ComModule()); the library is linked statically, so a DLL and the
// program that loads it each have their own.
#include "ComClassFactory.h"
#include <oaidl.h>
#include <string>
#include <utility>
#include <vector>

class CComModule
{
public:
    typedef void (*LockHook)(void* context);

    CComModule();
    ~CComModule();
    CComModule(const CComModule&) = delete;
    CComModule& operator=(const CComModule&) = delete;

    // hInst null: the binary this library is linked into. libid: the embedded type library's
    // identifier (used to unregister it); may be null.
    void Init(HINSTANCE hInst = nullptr, const GUID* libid = nullptr);
    // Revokes the class objects and drops the cached class objects and type information.
    void Term();
    HINSTANCE GetModuleInstance() const { return m_hInst; }
    const GUID& GetTypeLibId() const { return m_libid; }

    // Lock count: objects alive and IClassFactory::LockServer locks.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const { return m_locks; }
    // Called when the count goes 0 -> 1 and 1 -> 0 (on the thread that changed it).
    void SetLockHooks(LockHook onFirstLock, LockHook onLastUnlock, void* context);

    // Class objects. AddClass returns the class's index.
    int AddClass(REFCLSID clsid, ComCreateFn create, DWORD classFlags = 0);
    template <class T>
    int AddClass(REFCLSID clsid, DWORD classFlags = 0)
    {
        return AddClass(clsid, &CComCreator<T>::CreateInstance, classFlags);
    }
    HRESULT SetClassId(int index, REFCLSID clsid);
    int GetClassCount() const;
    // For DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class not in the module.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
    // For DllCanUnloadNow: S_OK when the lock count is 0, else S_FALSE.
    HRESULT CanUnloadNow() const { return m_locks == 0 ? S_OK : S_FALSE; }
    // Registers every class object with COM (a local server: multiple use, suspended, then
    // ResumeClassObjects). On failure the ones already registered are revoked.
    HRESULT RegisterClassObjects(DWORD clsctx = CLSCTX_LOCAL_SERVER,
                                 DWORD flags = REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
    HRESULT ResumeClassObjects() { return CoResumeClassObjects(); }
    HRESULT RevokeClassObjects();

    // Replacement values of the registration scripts (name without the percent signs).
    void SetReplacement(const wchar_t* name, const wchar_t* value);
    void ClearReplacements();
    const std::vector<std::pair<std::wstring, std::wstring>>& GetReplacements() const
    {
        return m_replacements;
    }
    // Applies (or removes) the registration script resource (type "REGISTRY") of the module.
    HRESULT UpdateRegistryFromResource(UINT scriptId, bool doRegister);
    // Script and type library together; the type library is registered after the script and
    // unregistered after it.
    HRESULT RegisterServer(UINT scriptId, bool withTypeLib = true);
    HRESULT UnregisterServer(UINT scriptId, bool withTypeLib = true);
    // The text of the last registration failure (the registrar's message).
    const std::wstring& GetLastRegistrationError() const { return m_lastError; }

    // The module's embedded type library (resource TYPELIB 1), loaded once.
    HRESULT GetTypeLib(ITypeLib** pp);
    // Type information of a GUID as the type library has it (the dispatch part of a dual).
    HRESULT GetTypeInfo(REFGUID guid, ITypeInfo** pp);
    // Type information to invoke through: the vtable interface of a dual.
    HRESULT GetInvokeTypeInfo(REFIID iid, ITypeInfo** pp);

    // The module's path as a registration script value: the short form where one exists,
    // every apostrophe doubled. Fails when the path does not fit MAX_PATH.
    static HRESULT ScriptModulePath(HINSTANCE hInst, std::wstring* out);
    // Sets the replacement "MODULE" to this module's path as above.
    HRESULT SetModulePathReplacement();

private:
    struct ClassEntry
    {
        CLSID clsid;
        ComCreateFn create;
        DWORD flags;
        IUnknown* factory; // cached class object
        DWORD cookie;      // CoRegisterClassObject registration
    };
    struct TypeInfoEntry
    {
        GUID guid;
        ITypeInfo* info;
        ITypeInfo* invoke;
    };
    HRESULT FactoryOf(size_t index, IUnknown** pp);
    HRESULT CachedTypeInfo(REFGUID guid, bool invoke, ITypeInfo** pp);

    HINSTANCE m_hInst = nullptr;
    GUID m_libid = {};
    volatile LONG m_locks = 0;
    LockHook m_onFirstLock = nullptr;
    LockHook m_onLastUnlock = nullptr;
    void* m_hookContext = nullptr;
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<ClassEntry> m_classes;
    std::vector<std::pair<std::wstring, std::wstring>> m_replacements;
    std::wstring m_lastError;
    ITypeLib* m_typeLib = nullptr;
    std::vector<TypeInfoEntry> m_typeInfos;
};

// The module object of the binary this library is linked into.
CComModule& ComModule();

// Registers the type library embedded in a module (resource TYPELIB index) / removes it.
HRESULT ComRegisterTypeLib(HINSTANCE module, UINT index = 1);
HRESULT ComUnregisterTypeLib(HINSTANCE module, UINT index = 1);

// DllRegisterServer / DllUnregisterServer of an in-process server: "MODULE" names the DLL, then
// ComModule()'s RegisterServer / UnregisterServer of the script with the type library.
HRESULT ComDllRegisterServer(UINT scriptId);
HRESULT ComDllUnregisterServer(UINT scriptId);

// The switch of a COM server's command line. Each switch starts after a '-' or '/' and is the
// whole rest of the line, compared without case ("-Embedding -x" holds no Embedding switch).
enum ComServerSwitch
{
    ComSwitchNone,
    ComSwitchRegServer,
    ComSwitchUnregServer,
    ComSwitchEmbedding, // "Embedding" or "Automation"
};
ComServerSwitch ComParseServerCommandLine(const char* commandLine);
// The switches of a command line read token by token: a token starts after a '-' or '/' and ends at
// a blank ("-Embedding -x" holds Embedding). The first registration switch wins; otherwise
// ComSwitchEmbedding when a token is "Embedding" or "Automation".
ComServerSwitch ComScanServerSwitches(const char* commandLine);
