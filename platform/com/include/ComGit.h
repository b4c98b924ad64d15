#pragma once
// Global Interface Table helpers: an interface registered on one thread is fetched, marshalled
// as needed, on any other thread by its cookie. Local objects go into the system's table; a
// proxy is kept by the layer itself (marshalled table-weak, the proxy held until revoked),
// because Wine's table never gives back the remote reference it takes for a proxy.
// Cookies are the layer's own: use them only with these functions.
#include <windows.h>
#include <objidl.h>

HRESULT ComGitRegister(IUnknown* p, REFIID riid, DWORD* cookie);
HRESULT ComGitGet(DWORD cookie, REFIID riid, void** ppv);
HRESULT ComGitRevoke(DWORD cookie);

// Owns one cookie of the table; revokes it on destruction.
class CComGitCookie
{
public:
    CComGitCookie() = default;
    CComGitCookie(const CComGitCookie&) = delete;
    CComGitCookie& operator=(const CComGitCookie&) = delete;
    CComGitCookie(CComGitCookie&& other) noexcept : m_cookie(other.Detach()) {}
    CComGitCookie& operator=(CComGitCookie&& other) noexcept
    {
        if (this != &other) Attach(other.Detach());
        return *this;
    }
    ~CComGitCookie() { Revoke(); }

    // Registers p (as riid); a cookie held before is revoked.
    HRESULT Register(IUnknown* p, REFIID riid);
    template <class I>
    HRESULT Register(I* p)
    {
        return Register(p, __uuidof(I));
    }
    HRESULT Get(REFIID riid, void** ppv) const { return ComGitGet(m_cookie, riid, ppv); }
    template <class I>
    HRESULT Get(I** pp) const
    {
        return Get(__uuidof(I), reinterpret_cast<void**>(pp));
    }
    HRESULT Revoke();

    void Attach(DWORD cookie)
    {
        Revoke();
        m_cookie = cookie;
    }
    DWORD Detach()
    {
        DWORD c = m_cookie;
        m_cookie = 0;
        return c;
    }
    DWORD Cookie() const { return m_cookie; }
    bool IsRegistered() const { return m_cookie != 0; }

private:
    DWORD m_cookie = 0;
};
