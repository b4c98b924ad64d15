/*
 * Lets a test install a control, call it as a script host would and place it in a page with a
 * chosen address. Regsvr32 writes the registration, CControl creates the object from its ProgID,
 * and CDispCaller turns a list of CDispArg into an IDispatch call and brings the out values back.
 * CTestSite is given to the control as its site and leads it from site to container to the
 * document's address. The registry helpers read what registration wrote and set the extra allowed
 * hosts. Registration must come before creation, and a CControl must outlive the callers made from
 * it, as they hold a plain pointer.
 */
#pragma once
// The certificate controls' tests: regsvr32 of a module, calls by name through IDispatch, and a
// client site whose document has an address.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATestSupport.h"

// Runs a command from the test program's folder; its exit code (-1 when it did not run).
inline int RunFromTestFolder(const std::string& commandLine, const std::string& folder = CATestFolder())
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcess takes the command line as a writable buffer, so it gets a copy of its own.
    std::string cmd = commandLine;
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, folder.c_str(), &si, &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, 120000);
    // A process still running after the 120000 ms wait is not ended. Its code then reads as
    // STILL_ACTIVE (259), which is not 0 and so counts as a failure for a caller that expects 0.
    DWORD code = (DWORD)-1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return (int)code;
}

inline int Regsvr32(const std::string& modulePath, bool bUnregister = false)
{
    // The /s switch suppresses message boxes, which would hold up an unattended run. The quotes
    // keep a path with spaces together: "C:\a b\x.dll" with bUnregister gives regsvr32.exe /s /u
    // "C:\a b\x.dll".
    return RunFromTestFolder(std::string("regsvr32.exe /s ") + (bUnregister ? "/u " : "") + "\"" + modulePath + "\"");
}

// Registers the module again at the end of the scope, after a test unregistered it or registered
// a copy in its place.
class CRegisterAgainOnExit
{
public:
    explicit CRegisterAgainOnExit(const std::string& modulePath) : m_strPath(modulePath) {}
    // Runs also when an ASSERT leaves the test early. It uses EXPECT because a fatal gtest
    // assertion cannot be used in a destructor.
    ~CRegisterAgainOnExit() { EXPECT_EQ(0, Regsvr32(m_strPath)) << m_strPath; }
    // A copy would run the registration a second time from its own destructor.
    CRegisterAgainOnExit(const CRegisterAgainOnExit&) = delete;
    CRegisterAgainOnExit& operator=(const CRegisterAgainOnExit&) = delete;

private:
    std::string m_strPath;
};

inline std::wstring Wide(const std::string& s)
{
    if (s.empty())
        return std::wstring();
    // The first call measures and the second fills. The length is passed explicitly, so no
    // terminator is counted. Empty text has to return earlier because the API fails on a length of
    // 0.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, s.data(), (int)s.size(), NULL, 0);
    std::wstring w(n, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, s.data(), (int)s.size(), &w[0], n);
    return w;
}
// A negative n means that the text ends at its terminator. A caller with a BSTR passes
// SysStringLen instead, which keeps embedded nulls. NULL, a valid empty BSTR, gives an empty
// string.
inline std::string Narrow(const wchar_t* w, int n = -1)
{
    if (w == NULL)
        return std::string();
    if (n < 0)
        n = (int)wcslen(w);
    if (n == 0)
        return std::string();
    const int cb = ::WideCharToMultiByte(CP_ACP, 0, w, n, NULL, 0, NULL, NULL);
    std::string s(cb, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, w, n, &s[0], cb, NULL, NULL);
    return s;
}

// One argument of a call by name: a text, a number, or an out text or number.
struct CDispArg
{
    // The kind decides which field counts: text for Text and OutText, n for Int and OutInt. For
    // the out kinds the field is overwritten after the call.
    enum Kind { Text, Int, OutText, OutInt } kind;
    std::string text;
    LONG n = 0;
    static CDispArg In(const std::string& s) { return CDispArg{Text, s, 0}; }
    static CDispArg InInt(LONG v) { return CDispArg{Int, std::string(), v}; }
};

// A call by name (arguments in written order); out arguments come back in their entries.
// The result as a variant (VT_EMPTY after a failure); hr receives the call's result.
class CDispCaller
{
public:
    // Takes no reference of its own, so the object must stay alive as long as the caller is used.
    explicit CDispCaller(IDispatch* p) : m_p(p) {}
    HRESULT Call(const wchar_t* pszName, std::vector<CDispArg>& args, VARIANT* pResult)
    {
        ::VariantInit(pResult);
        DISPID id = 0;
        LPOLESTR name = const_cast<LPOLESTR>(pszName);
        // An unknown name returns here, before any string has been allocated, with the result
        // still VT_EMPTY.
        HRESULT hr = m_p->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr))
            return hr;
        std::vector<VARIANT> v(args.size());
        // Both out arrays get their full size now, because the variants below point into them.
        // Growing them later would leave those pointers dangling.
        std::vector<BSTR> outText(args.size(), NULL);
        std::vector<LONG> outInt(args.size(), 0);
        for (size_t i = 0; i < args.size(); i++)
        {
            // DISPPARAMS wants the last argument first. With four arguments, the first goes to
            // v[3] and the fourth to v[0].
            VARIANT& a = v[args.size() - 1 - i];
            ::VariantInit(&a);
            switch (args[i].kind)
            {
            case CDispArg::Text:
                V_VT(&a) = VT_BSTR;
                V_BSTR(&a) = ::SysAllocString(Wide(args[i].text).c_str());
                break;
            case CDispArg::Int:
                V_VT(&a) = VT_I4;
                V_I4(&a) = args[i].n;
                break;
            case CDispArg::OutText:
                // The called method writes its new string through this pointer into outText[i],
                // and this function then owns and frees it.
                V_VT(&a) = VT_BYREF | VT_BSTR;
                V_BSTRREF(&a) = &outText[i];
                break;
            case CDispArg::OutInt:
                V_VT(&a) = VT_BYREF | VT_I4;
                V_I4REF(&a) = &outInt[i];
                break;
            }
        }
        DISPPARAMS params = {v.empty() ? NULL : v.data(), NULL, (UINT)v.size(), 0};
        hr = m_p->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, pResult, NULL, NULL);
        // This runs after a failed Invoke too, so the strings are freed either way. An out value
        // the method did not touch comes back as empty text or 0. VariantClear does not free what
        // a by-reference variant points to, hence the separate SysFreeString.
        for (size_t i = 0; i < args.size(); i++)
        {
            if (args[i].kind == CDispArg::OutText)
            {
                args[i].text = Narrow(outText[i], outText[i] ? (int)::SysStringLen(outText[i]) : 0);
                ::SysFreeString(outText[i]);
            }
            else if (args[i].kind == CDispArg::OutInt)
                args[i].n = outInt[i];
            else
                ::VariantClear(&v[args.size() - 1 - i]);
        }
        return hr;
    }
    // Shorthands for the result's kinds.
    bool Bool(const wchar_t* pszName, std::vector<CDispArg> args = {}, std::vector<CDispArg>* pOut = NULL)
    {
        VARIANT r;
        const HRESULT hr = Call(pszName, args, &r);
        // The list is a copy of the caller's, so out values are seen only through pOut. It is
        // filled after a failure as well and keeps its length, so indexing into it stays valid.
        if (pOut != NULL)
            *pOut = args;
        // False also covers a failed call and a result of another type.
        bool b = SUCCEEDED(hr) && V_VT(&r) == VT_BOOL && V_BOOL(&r) != VARIANT_FALSE;
        ::VariantClear(&r);
        return b;
    }
    std::string Text(const wchar_t* pszName, std::vector<CDispArg> args = {})
    {
        VARIANT r;
        const HRESULT hr = Call(pszName, args, &r);
        std::string s = SUCCEEDED(hr) && V_VT(&r) == VT_BSTR ? Narrow(V_BSTR(&r), (int)::SysStringLen(V_BSTR(&r))) : "<none>";
        ::VariantClear(&r);
        return s;
    }
    LONG Int(const wchar_t* pszName)
    {
        std::vector<CDispArg> args;
        VARIANT r;
        const HRESULT hr = Call(pszName, args, &r);
        // 0x7fffffff marks a failed call or a result of another type, which keeps it apart from a
        // real code such as 0, -1 or -2.
        return SUCCEEDED(hr) && V_VT(&r) == VT_I4 ? V_I4(&r) : 0x7fffffff;
    }

private:
    IDispatch* m_p;
};

// A control made by its ProgID, released at the end.
struct CControl
{
    IDispatch* p = NULL;
    // COM must be initialised on the calling thread. Call it once for each object, since p is
    // overwritten without a release. After a failure p is NULL.
    HRESULT Create(const wchar_t* pszProgID)
    {
        CLSID clsid;
        HRESULT hr = ::CLSIDFromProgID(pszProgID, &clsid);
        if (FAILED(hr))
            return hr;
        return ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, IID_IDispatch, (void**)&p);
    }
    ~CControl()
    {
        if (p != NULL)
            p->Release();
    }
    // p must not be NULL. The result carries a reference that the caller releases, and it is NULL
    // when the interface is not supported. riid must belong to I, as the cast is unchecked.
    template <class I>
    I* As(REFIID riid)
    {
        I* q = NULL;
        p->QueryInterface(riid, (void**)&q);
        return q;
    }
};

inline CDispArg OutText() { return CDispArg{CDispArg::OutText, std::string(), 0}; }
inline CDispArg OutInt() { return CDispArg{CDispArg::OutInt, std::string(), 0}; }

// A client site in a document with an address: IOleClientSite whose container answers "URL".
class CTestSite : public IOleClientSite, public IOleContainer, public IDispatch
{
public:
    explicit CTestSite(const std::string& address) : m_address(Wide(address)) {}
    // Each of the three bases brings its own IUnknown, so IID_IUnknown is answered from the same
    // base every time, as COM's identity rule demands. IParseDisplayName is a base of
    // IOleContainer and shares its pointer.
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleContainer || riid == IID_IParseDisplayName)
            *ppv = static_cast<IOleContainer*>(this);
        else if (riid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else
        {
            *ppv = NULL;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
    // Only counts and never deletes, because the tests keep their sites on the stack.
    STDMETHOD_(ULONG, Release)() override { return --m_refs; }
    // IOleClientSite
    STDMETHOD(SaveObject)() override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(GetContainer)(IOleContainer** pp) override
    {
        *pp = static_cast<IOleContainer*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHOD(ShowObject)() override { return S_OK; }
    STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
    STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }
    // IOleContainer
    STDMETHOD(ParseDisplayName)(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(EnumObjects)(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
    STDMETHOD(LockContainer)(BOOL) override { return S_OK; }
    // IDispatch: the document's "URL".
    STDMETHOD(GetTypeInfoCount)(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override
    {
        // The comparison ignores case, so "url" is found too.
        if (lstrcmpiW(names[0], L"URL") != 0)
            return DISP_E_UNKNOWNNAME;
        ids[0] = 1025;
        return S_OK;
    }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        // The property-get bit is tested on its own, so a call that combines it with
        // DISPATCH_METHOD is also answered.
        if (id != 1025 || (flags & DISPATCH_PROPERTYGET) == 0 || result == NULL)
            return DISP_E_MEMBERNOTFOUND;
        V_VT(result) = VT_BSTR;
        // Each call makes a new string, which belongs to the caller.
        V_BSTR(result) = ::SysAllocString(m_address.c_str());
        return S_OK;
    }
    ULONG Refs() const { return m_refs; }

private:
    std::wstring m_address;
    // The 1 is the test's own reference. When Refs() is 1 again, the control has released all it
    // took.
    ULONG m_refs = 1;
};

// The HKLM value of a family that names more allowed hosts ("" removes it).
inline void SetAllowedHosts(const char* pszFamily, const std::string& hosts)
{
    std::string key = std::string("Software\\諾萬資訊\\") + pszFamily;
    HKEY hKey = NULL;
    // Creates the key when it is absent. Writing under HKLM needs elevated rights; without them
    // the function returns silently and the setting stays as it was.
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return;
    // Only the value is removed and the key stays. When writing, the + 1 counts the terminator
    // that REG_SZ data includes.
    if (hosts.empty())
        ::RegDeleteValueA(hKey, "AllowedHosts");
    else
        ::RegSetValueExA(hKey, "AllowedHosts", 0, REG_SZ, (const BYTE*)hosts.c_str(), (DWORD)hosts.size() + 1);
    ::RegCloseKey(hKey);
}

inline bool RegistryKeyExists(HKEY root, const std::string& key)
{
    HKEY h = NULL;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(h);
    return true;
}
// A NULL pszValue reads the key's default value. "<missing>" tells an absent value from an empty
// one.
inline std::string RegistryText(HKEY root, const std::string& key, const char* pszValue)
{
    char sz[4096] = "";
    DWORD n = sizeof(sz) - 1;
    if (::RegGetValueA(root, key.c_str(), pszValue, RRF_RT_REG_SZ, NULL, sz, &n) != ERROR_SUCCESS)
        return "<missing>";
    return sz;
}
inline std::string ClsidText(REFCLSID clsid)
{
    // The text form with braces takes 38 characters and a terminator, so 64 is enough.
    wchar_t sz[64] = L"";
    ::StringFromGUID2(clsid, sz, 64);
    return Narrow(sz);
}
