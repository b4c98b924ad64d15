#pragma once
// BSTR ownership and text conversion between the ANSI code page (Big5) and UTF-16.
#include <windows.h>
#include <oleauto.h>
#include <string>

// Conversions with CP_ACP. A length of -1 means zero-terminated; a null text gives an empty result.
std::wstring ComAnsiToWide(const char* text, int cb = -1);
std::string ComWideToAnsi(const wchar_t* text, int cch = -1);
// A new BSTR (empty, not null, for a null text); null only when out of memory.
BSTR ComAnsiToBstr(const char* text, int cb = -1);
inline std::string ComBstrToAnsi(BSTR text) { return ComWideToAnsi(text, text ? (int)SysStringLen(text) : 0); }

// Copies ANSI text into a buffer of cbBuf bytes, always zero-terminated (when cbBuf > 0) and
// never cutting a double-byte character in half. Returns the bytes copied without the zero.
size_t ComCopyAnsi(const char* text, char* buf, size_t cbBuf);
// The same for wide text converted to the ANSI code page.
size_t ComCopyWideToAnsi(const wchar_t* text, char* buf, size_t cbBuf);

// Owns one BSTR.
class CBstr
{
public:
    CBstr() = default;
    explicit CBstr(const wchar_t* text) : m_str(text ? SysAllocString(text) : nullptr) {}
    CBstr(const wchar_t* text, UINT cch) : m_str(SysAllocStringLen(text, cch)) {}
    explicit CBstr(const std::wstring& text)
        : m_str(SysAllocStringLen(text.data(), (UINT)text.size())) {}
    CBstr(const CBstr& other) : m_str(other.Copy()) {}
    CBstr(CBstr&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
    ~CBstr() { Free(); }

    CBstr& operator=(const CBstr& other)
    {
        if (this != &other) Attach(other.Copy());
        return *this;
    }
    CBstr& operator=(CBstr&& other) noexcept
    {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    static CBstr FromAnsi(const char* text, int cb = -1)
    {
        CBstr s;
        s.m_str = ComAnsiToBstr(text, cb);
        return s;
    }
    std::string ToAnsi() const { return ComBstrToAnsi(m_str); }
    std::wstring ToWide() const { return std::wstring(m_str ? m_str : L"", Length()); }

    void Free()
    {
        SysFreeString(m_str);
        m_str = nullptr;
    }
    void Attach(BSTR s)
    {
        if (s != m_str) Free();
        m_str = s;
    }
    BSTR Detach()
    {
        BSTR s = m_str;
        m_str = nullptr;
        return s;
    }
    // A new copy for an out-parameter (null stays null).
    BSTR Copy() const { return m_str ? SysAllocStringLen(m_str, SysStringLen(m_str)) : nullptr; }
    // Out-parameter slot; frees the current string first.
    BSTR* Receive()
    {
        Free();
        return &m_str;
    }

    UINT Length() const { return SysStringLen(m_str); }
    bool IsEmpty() const { return Length() == 0; }
    BSTR Get() const { return m_str; }
    operator BSTR() const { return m_str; }

private:
    BSTR m_str = nullptr;
};
