#pragma once
// Registration scripts: text in the .rgs form, with %NAME% replacement values, applied to the
// registry (register) or taken back out of it (unregister).
//
//   script  := { root }
//   root    := HKCR | HKCU | HKLM | HKU | HKCC (or the long HKEY_ names)  '{' { key } '}'
//   key     := [ NoRemove | ForceRemove | Delete ] name [ '=' value ] [ '{' { key | named } '}' ]
//   named   := val name '=' value
//   value   := s 'text' | d 'number' | b 'hex bytes'
//
// A name is a bare word (it may hold braces, as {GUID}) or quoted text. Quoted text is in
// apostrophes with '' for an apostrophe; it is never a keyword. '=', '{' and '}' standing alone
// and whitespace separate tokens. Keywords and roots are matched without case. d takes decimal
// or 0x hexadecimal up to 0xFFFFFFFF. %NAME% is replaced before parsing (an unknown name is an
// error); %% is a percent sign. A value put in quotes must have its apostrophes doubled
// (EscapeQuotes).
//
// Register: ForceRemove deletes the key with its subkeys before writing it; Delete deletes the
// key and writes nothing. Unregister: ForceRemove keys go with all their subkeys; NoRemove keys
// stay (their listed subkeys and named values go); other keys lose their listed subkeys and
// values and are deleted when nothing else is left in them; Delete keys are left alone.
// A root key itself is never deleted. The whole script is parsed before the registry is touched.
#include <windows.h>
#include <string>
#include <utility>
#include <vector>

class CComRegistrar
{
public:
    void AddReplacement(const wchar_t* name, const wchar_t* value);
    void AddReplacement(const char* name, const char* value); // ANSI code page
    void ClearReplacements() { m_replacements.clear(); }

    HRESULT StringRegister(const wchar_t* script) { return Apply(script, true); }
    HRESULT StringUnregister(const wchar_t* script) { return Apply(script, false); }
    // A script resource: UTF-16 with a byte-order mark, UTF-8, or else the ANSI code page.
    HRESULT ResourceRegister(HMODULE module, UINT id, const wchar_t* type = L"REGISTRY");
    HRESULT ResourceUnregister(HMODULE module, UINT id, const wchar_t* type = L"REGISTRY");

    // The replacement step alone.
    HRESULT Expand(const wchar_t* script, std::wstring* out);
    // Parses without touching the registry.
    HRESULT Check(const wchar_t* script);

    // What went wrong last ("line 4: ..."); empty after success.
    const std::wstring& LastError() const { return m_error; }

    // Doubles every apostrophe, for a value placed inside quotes.
    static std::wstring EscapeQuotes(const std::wstring& text);

    // Reads a script resource as text.
    static HRESULT LoadScript(HMODULE module, UINT id, const wchar_t* type, std::wstring* out);

private:
    HRESULT Apply(const wchar_t* script, bool doRegister);
    HRESULT ApplyResource(HMODULE module, UINT id, const wchar_t* type, bool doRegister);

    std::vector<std::pair<std::wstring, std::wstring>> m_replacements;
    std::wstring m_error;
};
