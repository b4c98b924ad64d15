/*
 * Runs registry scripts, texts that list keys and values to be written or removed under the root
 * keys. A script goes through four stages: %name% replacements are expanded, the text is cut into
 * tokens, the tokens are parsed into a tree of keys, and the tree is walked against the registry.
 * The registry is not touched before the whole script has parsed, so a syntax error changes
 * nothing. Registering stops at the first failure, while unregistering carries on and returns the
 * first error code. All stages put their message into the same error string.
 */
#include "ComRegistrar.h"
#include "ComText.h"
#include <cwctype>
#include <memory>

namespace
{
// Words and quoted text are kept apart because keywords are recognised in bare words alone. A key
// that is really called NoRemove or val can therefore be written in apostrophes.
enum TokenKind
{
    TokWord,   // bare word
    TokQuoted, // text in apostrophes
    TokEquals,
    TokOpen,
    TokClose,
    TokEnd,
};

struct Token
{
    TokenKind kind;
    std::wstring text;
    int line;
};

// The flag decides what happens to a key in both directions. KeyPlain is created, and removed
// again if nothing is left in it. KeyNoRemove survives unregistering, though its listed subkeys
// and named values go. KeyForceRemove is wiped before it is created and removed whole afterwards.
// KeyDelete is removed on registering and ignored on unregistering.
enum KeyFlag
{
    KeyPlain,
    KeyNoRemove,
    KeyForceRemove,
    KeyDelete,
};

// type tells which one of the other fields is in use.
struct Value
{
    DWORD type = REG_SZ;
    std::wstring text;       // REG_SZ
    DWORD number = 0;        // REG_DWORD
    std::vector<BYTE> bytes; // REG_BINARY
};

struct Key
{
    KeyFlag flag = KeyPlain;
    std::wstring name;
    bool hasDefault = false;
    Value defaultValue;
    std::vector<std::pair<std::wstring, Value>> values;
    std::vector<Key> keys;
};

struct Root
{
    HKEY hkey;
    std::wstring name;
    std::vector<Key> keys;
};

bool SameWord(const std::wstring& a, const wchar_t* b)
{
    return _wcsicmp(a.c_str(), b) == 0;
}

class CLexer
{
public:
    // Keeps a reference, so the text must outlive the lexer.
    explicit CLexer(const std::wstring& text) : m_text(text) {}

    // Splits the whole text; false with a message on an unterminated quote.
    bool Run(std::vector<Token>* out, std::wstring* error)
    {
        size_t i = 0;
        const size_t n = m_text.size();
        int line = 1;
        while (true) {
            while (i < n && iswspace(m_text[i])) {
                if (m_text[i] == L'\n') ++line;
                ++i;
            }
            if (i >= n) break;
            wchar_t c = m_text[i];
            if (c == L'=') {
                out->push_back(Token{TokEquals, L"=", line});
                ++i;
            } else if (c == L'\'') {
                // Quoted text may span lines. The token and the error message carry the line where
                // it opened.
                int startLine = line;
                std::wstring s;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (m_text[i] == L'\'') {
                        // Two apostrophes inside quoted text stand for one, so 'it''s' gives it's.
                        // A single one closes the text.
                        if (i + 1 < n && m_text[i + 1] == L'\'') {
                            s += L'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (m_text[i] == L'\n') ++line;
                    s += m_text[i++];
                }
                if (!closed) {
                    *error = L"line " + std::to_wstring(startLine) + L": unterminated quoted text";
                    return false;
                }
                out->push_back(Token{TokQuoted, s, startLine});
            } else {
                // The first character is not a space, '=' or apostrophe, so the word has at least
                // one character and the loop always moves on.
                size_t start = i;
                while (i < n && !iswspace(m_text[i]) && m_text[i] != L'=' && m_text[i] != L'\'') ++i;
                std::wstring word = m_text.substr(start, i - start);
                // Braces count as block marks only in a word made of nothing but braces, so "}}"
                // gives two TokClose. A word such as {12AB} stays whole, which lets a GUID be a
                // key name without quotes. It also means that a block brace needs white space
                // between it and a name.
                if (word.find_first_not_of(L"{}") == std::wstring::npos) {
                    for (wchar_t b : word)
                        out->push_back(Token{b == L'{' ? TokOpen : TokClose, std::wstring(1, b), line});
                } else {
                    out->push_back(Token{TokWord, word, line});
                }
            }
        }
        // The parser relies on this closing token: it makes the list non-empty and marks where
        // reading must stop.
        out->push_back(Token{TokEnd, L"", line});
        return true;
    }

private:
    const std::wstring& m_text;
};

// Recursive descent over the token list, one method per construct. A key is an optional flag word,
// a name, an optional "= type 'data'" for its default value, and an optional block in braces with
// "val" entries and further keys. Methods return false once Fail has written the message, and the
// callers pass that straight up.
class CParser
{
public:
    CParser(const std::vector<Token>& tokens, std::wstring* error) : m_t(tokens), m_error(error) {}

    bool Script(std::vector<Root>* roots)
    {
        while (Peek().kind != TokEnd) {
            Root root;
            if (!RootKey(&root)) return false;
            roots->push_back(std::move(root));
        }
        return true;
    }

private:
    const Token& Peek() const { return m_t[m_pos]; }
    // Does not step past the last token but returns it again, so Peek stays within the list
    // however often Next is called.
    const Token& Next() { return m_t[m_pos < m_t.size() - 1 ? m_pos++ : m_pos]; }

    bool Fail(const Token& at, const std::wstring& what)
    {
        *m_error = L"line " + std::to_wstring(at.line) + L": " + what;
        if (at.kind == TokEnd)
            *m_error += L" (at the end of the script)";
        else
            *m_error += L" (at '" + at.text + L"')";
        return false;
    }
    bool Expect(TokenKind kind, const wchar_t* what)
    {
        const Token& t = Next();
        if (t.kind != kind) return Fail(t, std::wstring(L"expected ") + what);
        return true;
    }

    bool RootKey(Root* root)
    {
        static const struct
        {
            const wchar_t* name;
            HKEY hkey;
        } roots[] = {
            {L"HKCR", HKEY_CLASSES_ROOT},   {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
            {L"HKCU", HKEY_CURRENT_USER},   {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
            {L"HKLM", HKEY_LOCAL_MACHINE},  {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
            {L"HKU", HKEY_USERS},           {L"HKEY_USERS", HKEY_USERS},
            {L"HKCC", HKEY_CURRENT_CONFIG}, {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        };
        const Token& t = Next();
        if (t.kind != TokWord) return Fail(t, L"expected a root key");
        root->hkey = nullptr;
        for (const auto& r : roots) {
            if (SameWord(t.text, r.name)) {
                root->hkey = r.hkey;
                // The name serves the paths in error messages; the registry calls use hkey.
                root->name = r.name;
            }
        }
        if (!root->hkey) return Fail(t, L"unknown root key");
        if (!Expect(TokOpen, L"'{' after the root key")) return false;
        while (Peek().kind != TokClose) {
            // KeyEntry would fail here as well, but with "expected a key name" instead of naming
            // the missing brace.
            if (Peek().kind == TokEnd) return Fail(Peek(), L"missing '}'");
            Key key;
            if (!KeyEntry(&key)) return false;
            root->keys.push_back(std::move(key));
        }
        Next();
        return true;
    }

    bool Name(std::wstring* name, const wchar_t* what)
    {
        const Token& t = Next();
        if (t.kind != TokWord && t.kind != TokQuoted) return Fail(t, std::wstring(L"expected ") + what);
        // Quoted text can be empty. To the registry an empty value name means the default value,
        // which a script sets with '=' after the key name instead.
        if (t.text.empty()) return Fail(t, L"empty name");
        *name = t.text;
        return true;
    }

    bool KeyEntry(Key* key)
    {
        const Token& t = Peek();
        if (t.kind == TokWord) {
            // One flag word is taken at most. In "NoRemove Delete" the second word is already the
            // key's name.
            if (SameWord(t.text, L"NoRemove")) key->flag = KeyNoRemove;
            else if (SameWord(t.text, L"ForceRemove")) key->flag = KeyForceRemove;
            else if (SameWord(t.text, L"Delete")) key->flag = KeyDelete;
            if (key->flag != KeyPlain) Next();
        }
        // Inside a block the loop below takes "val" before it calls KeyEntry. So this catches one
        // placed directly under a root key or after a flag word.
        if (Peek().kind == TokWord && SameWord(Peek().text, L"val"))
            return Fail(Peek(), L"a named value outside a key");
        if (!Name(&key->name, L"a key name")) return false;
        if (Peek().kind == TokEquals) {
            Next();
            if (!ValueOf(&key->defaultValue)) return false;
            key->hasDefault = true;
        }
        // The block is optional; a key without one is a leaf.
        if (Peek().kind == TokOpen) {
            Next();
            while (Peek().kind != TokClose) {
                if (Peek().kind == TokEnd) return Fail(Peek(), L"missing '}'");
                if (Peek().kind == TokWord && SameWord(Peek().text, L"val")) {
                    Next();
                    std::pair<std::wstring, Value> v;
                    if (!Name(&v.first, L"a value name")) return false;
                    if (!Expect(TokEquals, L"'=' after the value name")) return false;
                    if (!ValueOf(&v.second)) return false;
                    key->values.push_back(std::move(v));
                } else {
                    Key sub;
                    if (!KeyEntry(&sub)) return false;
                    key->keys.push_back(std::move(sub));
                }
            }
            Next();
        }
        return true;
    }

    bool ValueOf(Value* v)
    {
        const Token& type = Next();
        if (type.kind != TokWord) return Fail(type, L"expected a value type (s, d or b)");
        // The data must be quoted for every type, numbers included, as in d '5'.
        const Token& data = Next();
        if (data.kind != TokQuoted) return Fail(data, L"expected quoted value text");
        if (SameWord(type.text, L"s")) {
            v->type = REG_SZ;
            v->text = data.text;
        } else if (SameWord(type.text, L"d")) {
            v->type = REG_DWORD;
            if (!Number(data.text, &v->number)) return Fail(data, L"bad d value");
        } else if (SameWord(type.text, L"b")) {
            v->type = REG_BINARY;
            if (!HexBytes(data.text, &v->bytes)) return Fail(data, L"bad b value");
        } else {
            return Fail(type, L"unknown value type");
        }
        return true;
    }

    static bool Number(const std::wstring& s, DWORD* out)
    {
        if (s.empty()) return false;
        unsigned long long n = 0;
        size_t i = 0;
        unsigned base = 10;
        // The prefix needs at least one digit after it. A bare "0x" is read as decimal and refused
        // at the x.
        if (s.size() > 2 && s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) {
            base = 16;
            i = 2;
        }
        for (; i < s.size(); ++i) {
            int d = HexDigit(s[i]);
            // HexDigit also accepts letters, so the base check is what refuses them in a decimal
            // number.
            if (d < 0 || (unsigned)d >= base) return false;
            n = n * base + (unsigned)d;
            // Tested after each digit. n is at most 0xFFFFFFFF before the next step, so
            // multiplying by 16 cannot overflow 64 bits. 4294967295 is accepted, 4294967296 is
            // not.
            if (n > 0xFFFFFFFFull) return false;
        }
        *out = (DWORD)n;
        return true;
    }
    static int HexDigit(wchar_t c)
    {
        if (c >= L'0' && c <= L'9') return c - L'0';
        if (c >= L'a' && c <= L'f') return c - L'a' + 10;
        if (c >= L'A' && c <= L'F') return c - L'A' + 10;
        return -1;
    }
    static bool HexBytes(const std::wstring& s, std::vector<BYTE>* out)
    {
        // Each byte takes two digits and no separators are allowed: "FF0a" gives 255 and 10. Empty
        // text is valid and gives no bytes.
        if (s.size() % 2) return false;
        for (size_t i = 0; i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            out->push_back((BYTE)(hi * 16 + lo));
        }
        return true;
    }

    const std::vector<Token>& m_t;
    size_t m_pos = 0;
    std::wstring* m_error;
};

class CApplier
{
public:
    explicit CApplier(std::wstring* error) : m_error(error) {}

    HRESULT Register(HKEY parent, const std::wstring& path, const Key& key)
    {
        // The path is built for messages alone. The registry calls work relative to parent, which
        // is the open handle of the key above.
        std::wstring here = path + L"\\" + key.name;
        if (key.flag == KeyDelete || key.flag == KeyForceRemove) {
            LSTATUS st = RegDeleteTreeW(parent, key.name.c_str());
            // Removes the key itself if the tree call left it. ERROR_FILE_NOT_FOUND from either
            // call means it is gone already, which counts as success.
            if (st == ERROR_SUCCESS) st = RegDeleteKeyW(parent, key.name.c_str());
            if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND) return Fail(here, L"delete", st);
            // KeyDelete ends here, so anything listed under such a key is ignored. KeyForceRemove
            // goes on to create the key afresh.
            if (key.flag == KeyDelete) return S_OK;
        }
        HKEY h = nullptr;
        // Opens the key if it exists. Registering again then overwrites the listed values and
        // leaves others in the key alone.
        LSTATUS st = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                     nullptr, &h, nullptr);
        if (st != ERROR_SUCCESS) return Fail(here, L"create", st);
        // Closes the handle on every return below. It stays open during the recursion, where it is
        // the parent of the subkeys.
        std::unique_ptr<HKEY__, decltype(&RegCloseKey)> hold(h, &RegCloseKey);
        if (key.hasDefault) {
            st = SetValue(h, L"", key.defaultValue);
            if (st != ERROR_SUCCESS) return Fail(here, L"set the default value of", st);
        }
        for (const auto& v : key.values) {
            st = SetValue(h, v.first.c_str(), v.second);
            if (st != ERROR_SUCCESS) return Fail(here + L" [" + v.first + L"]", L"set", st);
        }
        for (const Key& sub : key.keys) {
            HRESULT hr = Register(h, here, sub);
            // What was written up to here stays in the registry.
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }

    // Goes on past failures and reports the first.
    HRESULT Unregister(HKEY parent, const std::wstring& path, const Key& key)
    {
        // Registering only removed this key, so there is nothing to undo.
        if (key.flag == KeyDelete) return S_OK;
        std::wstring here = path + L"\\" + key.name;
        if (key.flag == KeyForceRemove) {
            // Takes the whole tree, including entries the script does not list.
            LSTATUS st = RegDeleteTreeW(parent, key.name.c_str());
            if (st == ERROR_SUCCESS) st = RegDeleteKeyW(parent, key.name.c_str());
            if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND) return Fail(here, L"delete", st);
            return S_OK;
        }
        HKEY h = nullptr;
        LSTATUS st = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, &h);
        // Without the key there can be no subkeys or values of it either, so the branch is done.
        if (st == ERROR_FILE_NOT_FOUND) return S_OK;
        if (st != ERROR_SUCCESS) return Fail(here, L"open", st);
        HRESULT result = S_OK;
        {
            std::unique_ptr<HKEY__, decltype(&RegCloseKey)> hold(h, &RegCloseKey);
            // Subkeys go first, because RegDeleteKeyW refuses a key that still has some and the
            // count below must see them gone.
            for (const Key& sub : key.keys) {
                HRESULT hr = Unregister(h, here, sub);
                if (FAILED(hr) && SUCCEEDED(result)) result = hr;
            }
            for (const auto& v : key.values) {
                st = RegDeleteValueW(h, v.first.c_str());
                if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND && SUCCEEDED(result))
                    result = Fail(here + L" [" + v.first + L"]", L"delete", st);
            }
            // Leaves before the default value is touched, so the key keeps it.
            if (key.flag == KeyNoRemove) return result;
            // The result can be ignored: a value that could not be deleted shows up in the count
            // below and keeps the key alive.
            if (key.hasDefault) RegDeleteValueW(h, L"");
            DWORD subkeys = 0, values = 0;
            st = RegQueryInfoKeyW(h, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                  nullptr, nullptr, nullptr, nullptr);
            if (st != ERROR_SUCCESS || subkeys || values) return result; // others still use it
        }
        // The handle was closed at the end of the block above. A key deleted while a handle is
        // open lingers until that handle is closed.
        st = RegDeleteKeyW(parent, key.name.c_str());
        if (st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND && SUCCEEDED(result))
            result = Fail(here, L"delete", st);
        return result;
    }

private:
    static LSTATUS SetValue(HKEY h, const wchar_t* name, const Value& v)
    {
        switch (v.type) {
        case REG_DWORD:
            return RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v.number),
                                  sizeof(DWORD));
        case REG_BINARY:
            return RegSetValueExW(h, name, 0, REG_BINARY, v.bytes.data(), (DWORD)v.bytes.size());
        default:
            // The size is in bytes and includes the terminating zero: "ab" takes (2 + 1) * 2 = 6
            // bytes.
            return RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                                  (DWORD)((v.text.size() + 1) * sizeof(wchar_t)));
        }
    }
    HRESULT Fail(const std::wstring& path, const wchar_t* what, LSTATUS st)
    {
        *m_error = std::wstring(L"cannot ") + what + L" " + path + L" (error " + std::to_wstring(st) + L")";
        return HRESULT_FROM_WIN32(st);
    }

    std::wstring* m_error;
};

HRESULT ParseScript(const std::wstring& text, std::vector<Root>* roots, std::wstring* error)
{
    // The parser only refers to these tokens, so they must live until it is done. The tree copies
    // the text it needs and can outlive them.
    std::vector<Token> tokens;
    CLexer lexer(text);
    if (!lexer.Run(&tokens, error)) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    CParser parser(tokens, error);
    if (!parser.Script(roots)) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    return S_OK;
}
} // namespace

void CComRegistrar::AddReplacement(const wchar_t* name, const wchar_t* value)
{
    std::wstring n = name ? name : L"", v = value ? value : L"";
    for (auto& r : m_replacements) {
        // Matching ignores case, so adding "module" after "MODULE" changes the value of the
        // existing entry.
        if (_wcsicmp(r.first.c_str(), n.c_str()) == 0) {
            r.second = v;
            return;
        }
    }
    m_replacements.emplace_back(n, v);
}

void CComRegistrar::AddReplacement(const char* name, const char* value)
{
    // The converted texts are temporaries that last until the call returns. The wide overload
    // copies what it is given.
    AddReplacement(ComAnsiToWide(name).c_str(), ComAnsiToWide(value).c_str());
}

HRESULT CComRegistrar::Expand(const wchar_t* script, std::wstring* out)
{
    if (!script || !out) return E_POINTER;
    out->clear();
    // Cleared on each run, so that the message belongs to the latest script.
    m_error.clear();
    int line = 1;
    for (const wchar_t* p = script; *p; ++p) {
        if (*p == L'\n') ++line;
        if (*p != L'%') {
            *out += *p;
            continue;
        }
        // A doubled percent sign gives one: "50%%" becomes "50%". This must be tested before the
        // search for a closing sign, or it would be taken as an empty name.
        if (p[1] == L'%') {
            *out += L'%';
            ++p;
            continue;
        }
        const wchar_t* end = wcschr(p + 1, L'%');
        if (!end) {
            m_error = L"line " + std::to_wstring(line) + L": '%' without a closing '%'";
            return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
        }
        std::wstring name(p + 1, end);
        const std::wstring* value = nullptr;
        for (const auto& r : m_replacements) {
            if (_wcsicmp(r.first.c_str(), name.c_str()) == 0) value = &r.second;
        }
        // An unknown name is an error rather than empty text, so no key is written with part of
        // its name or data missing.
        if (!value) {
            m_error = L"line " + std::to_wstring(line) + L": no replacement for %" + name + L"%";
            return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
        }
        *out += *value;
        // The loop's own step then moves past the closing '%'. The inserted value is not scanned
        // again, so a '%' inside it stays as it is.
        p = end;
    }
    return S_OK;
}

HRESULT CComRegistrar::Check(const wchar_t* script)
{
    // Runs the same expansion and parsing as Apply and throws the tree away, so a script can be
    // tested without touching the registry.
    std::wstring text;
    HRESULT hr = Expand(script, &text);
    if (FAILED(hr)) return hr;
    std::vector<Root> roots;
    return ParseScript(text, &roots, &m_error);
}

HRESULT CComRegistrar::Apply(const wchar_t* script, bool doRegister)
{
    std::wstring text;
    HRESULT hr = Expand(script, &text);
    if (FAILED(hr)) return hr;
    std::vector<Root> roots;
    hr = ParseScript(text, &roots, &m_error);
    if (FAILED(hr)) return hr;
    CApplier applier(&m_error);
    HRESULT result = S_OK;
    for (const Root& root : roots) {
        for (const Key& key : root.keys) {
            if (doRegister) {
                hr = applier.Register(root.hkey, root.name, key);
                if (FAILED(hr)) return hr;
            } else {
                hr = applier.Unregister(root.hkey, root.name, key);
                // Later keys are still processed, and the first error code is kept for the caller.
                if (FAILED(hr) && SUCCEEDED(result)) result = hr;
            }
        }
    }
    return result;
}

HRESULT CComRegistrar::LoadScript(HMODULE module, UINT id, const wchar_t* type, std::wstring* out)
{
    if (!out) return E_POINTER;
    out->clear();
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!res) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    DWORD size = SizeofResource(module, res);
    HGLOBAL mem = LoadResource(module, res);
    const BYTE* data = mem ? static_cast<const BYTE*>(LockResource(mem)) : nullptr;
    if (!data) return HRESULT_FROM_WIN32(ERROR_RESOURCE_DATA_NOT_FOUND);
    // The leading bytes FF FE mark UTF-16 little endian, which can be copied as it is. An odd last
    // byte is dropped: of 7 bytes, (7 - 2) / 2 = 2 characters are taken.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        out->assign(reinterpret_cast<const wchar_t*>(data + 2), (size - 2) / sizeof(wchar_t));
    } else {
        UINT cp = CP_UTF8;
        // With this flag the conversion fails on bytes that are not valid UTF-8 instead of
        // substituting characters. That failure is what triggers the fallback to the ANSI code
        // page.
        DWORD flags = MB_ERR_INVALID_CHARS;
        if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
            data += 3;
            size -= 3;
        }
        // An empty script is kept out of the conversion, which reports a length of zero as an
        // error and would look like bad UTF-8.
        int cch = size ? MultiByteToWideChar(cp, flags, (const char*)data, (int)size, nullptr, 0) : 0;
        if (size && cch <= 0) {
            cp = CP_ACP;
            flags = 0;
            cch = MultiByteToWideChar(cp, flags, (const char*)data, (int)size, nullptr, 0);
        }
        if (cch > 0) {
            out->resize((size_t)cch);
            // Uses the same code page and flags as the call that measured the text, so that cch is
            // the right length.
            MultiByteToWideChar(cp, flags, (const char*)data, (int)size, &(*out)[0], cch);
        }
    }
    // A resource may carry trailing zeros.
    while (!out->empty() && out->back() == L'\0') out->pop_back();
    return S_OK;
}

HRESULT CComRegistrar::ApplyResource(HMODULE module, UINT id, const wchar_t* type, bool doRegister)
{
    std::wstring script;
    HRESULT hr = LoadScript(module, id, type, &script);
    if (FAILED(hr)) {
        // LoadScript sets no message of its own, so any failure to load is described this way. The
        // returned code tells the cause.
        m_error = L"no script resource " + std::to_wstring(id);
        return hr;
    }
    return Apply(script.c_str(), doRegister);
}

HRESULT CComRegistrar::ResourceRegister(HMODULE module, UINT id, const wchar_t* type)
{
    return ApplyResource(module, id, type, true);
}

HRESULT CComRegistrar::ResourceUnregister(HMODULE module, UINT id, const wchar_t* type)
{
    return ApplyResource(module, id, type, false);
}

std::wstring CComRegistrar::EscapeQuotes(const std::wstring& text)
{
    // Prepares a value that a script places between apostrophes. Expansion comes before the lexer,
    // so a single apostrophe in the value would close the quoted text early. C:\it's becomes
    // C:\it''s here, and the lexer turns it back.
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out += c;
        if (c == L'\'') out += L'\'';
    }
    return out;
}
