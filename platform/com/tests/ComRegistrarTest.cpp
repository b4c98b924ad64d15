// Registration scripts on a test key under HKCU\Software\OvkComTests.
#include "ComTestSupport.h"
#include <gtest/gtest.h>

namespace
{
// Parent of the per-process test key. The fixture deletes just its own child below it, and the
// scripts mark this key NoRemove, so it stays behind after a run.
const std::wstring kTests = L"Software\\OvkComTests";

// Gives each test an absent registry key of its own and a registrar that knows that key as
// %TESTKEY%. A test wraps a script body with Wrap, applies it through reg and looks at the result
// with Str and Exists, whose paths are relative to that key. MakeKey plays the part of some other
// program writing below it. The registry is real, so whatever a test leaves under the key is
// cleared by TearDown.
class ComRegistrarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID keeps two test programs running at once apart. Tests within one process
        // share the name, which is why the key is deleted both before and after each of them.
        name = L"Registrar" + std::to_wstring(GetCurrentProcessId());
        base = kTests + L"\\" + name;
        // A run that ended before TearDown may have left the key. The result is ignored because
        // normally there is nothing to delete.
        RegDeleteTreeW(HKEY_CURRENT_USER, base.c_str());
        reg.AddReplacement(L"TESTKEY", name.c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, base.c_str()); }

    // The script's body placed inside the test key's parents.
    static std::wstring Wrap(const std::wstring& body)
    {
        return L"HKCU\n{\n NoRemove Software\n {\n  NoRemove OvkComTests\n  {\n" + body +
               L"\n  }\n }\n}\n";
    }
    std::wstring Str(const std::wstring& sub, const wchar_t* value = L"")
    {
        std::wstring s;
        if (!RegReadString(HKEY_CURRENT_USER, sub.empty() ? base : base + L"\\" + sub, value, &s))
            return L"<none>";
        return s;
    }
    bool Exists(const std::wstring& sub) const
    {
        return RegKeyExists(HKEY_CURRENT_USER, sub.empty() ? base : base + L"\\" + sub);
    }
    // RegCreateKeyExW also creates missing parents, so "Doomed\\Inside" makes Doomed and the test
    // key as well, and an existing key is simply opened. A failed ASSERT leaves this helper only;
    // the calling test goes on.
    void MakeKey(const std::wstring& sub, const wchar_t* valueName = nullptr, const wchar_t* value = L"")
    {
        HKEY h = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, (base + L"\\" + sub).c_str(), 0, nullptr,
                                                 0, KEY_WRITE, nullptr, &h, nullptr));
        // No value is written for a null name, while L"" would set the key's default value. The
        // size is in bytes and includes the terminator: "foreign" takes (7 + 1) * 2 = 16.
        if (valueName)
            RegSetValueExW(h, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           (DWORD)((wcslen(value) + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
    }

    // gtest builds a new fixture object for each test, so replacements added in one test are not
    // seen by the next.
    CComRegistrar reg;
    std::wstring name, base;
};
} // namespace

TEST_F(ComRegistrarTest, TrickyQuotingIsReadAsWritten)
{
    // Replacements go in before quoted text is read, so a quote inside a value has to be doubled
    // first. Without that, the quote in "it's" would end the text of Path early.
    reg.AddReplacement(L"EXEMODULE", CComRegistrar::EscapeQuotes(L"C:\\it's here\\a 'b'.exe").c_str());
    reg.AddReplacement(L"APPCLASSID", L"ABC");
    // Inside quotes, '' stands for one quote, %% for one percent sign, and braces and line breaks
    // are plain text. Quoting also turns the keywords val and NoRemove into ordinary names.
    // Outside quotes, a GUID in braces must be read as one key name and not as the start of a
    // block.
    const std::wstring script = Wrap(LR"(
   ForceRemove %TESTKEY% = s 'It''s a {brace} = test'
   {
    val 'Name With Spaces' = s 'a ''quoted'' value'
    val Path = s '%EXEMODULE%'
    val Percent = s '100%% sure'
    val Number = d '305419896'
    val Hex = d '0xFFFFFFFF'
    val Zero = d '0'
    val Blob = b '00FF10'
    val Empty = s ''
    val 'val' = s 'keyword as a quoted name'
    val Multi = s 'line one
line two'
    {00000000-1111-2222-3333-444444444444} = s '{%APPCLASSID%}'
    'key with spaces' = s '}{'
    'NoRemove' = s 'not a keyword'
    Chinese = s '中文'
    Nested { Deeper { Deepest = s 'x' } }
    NoValue
   })");
    ASSERT_EQ(S_OK, reg.StringRegister(script.c_str())) << reg.LastError().c_str();
    EXPECT_TRUE(reg.LastError().empty());

    // Key is relative to the test key, and an empty value name means the key's default value.
    struct Case
    {
        const wchar_t* key;
        const wchar_t* value;
        const wchar_t* expected;
    } strings[] = {
        {L"", L"", L"It's a {brace} = test"},
        {L"", L"Name With Spaces", L"a 'quoted' value"},
        {L"", L"Path", L"C:\\it's here\\a 'b'.exe"},
        {L"", L"Percent", L"100% sure"},
        {L"", L"Empty", L""},
        {L"", L"val", L"keyword as a quoted name"},
        {L"", L"Multi", L"line one\nline two"},
        {L"{00000000-1111-2222-3333-444444444444}", L"", L"{ABC}"},
        {L"key with spaces", L"", L"}{"},
        {L"NoRemove", L"", L"not a keyword"},
        {L"Chinese", L"", L"中文"},
        {L"Nested\\Deeper\\Deepest", L"", L"x"},
    };
    for (const Case& c : strings) EXPECT_EQ(std::wstring(c.expected), Str(c.key, c.value)) << c.key << L"/" << c.value;
    DWORD n = 0;
    // The reads share n, so each is an ASSERT: after a failed read the comparison would look at
    // the number left from the one before. Hex covers the largest value a DWORD holds.
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, base, L"Number", &n));
    EXPECT_EQ(305419896u, n);
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, base, L"Hex", &n));
    EXPECT_EQ(0xFFFFFFFFu, n);
    ASSERT_TRUE(RegReadDword(HKEY_CURRENT_USER, base, L"Zero", &n));
    EXPECT_EQ(0u, n);
    std::wstring hex;
    ASSERT_TRUE(RegReadBinary(HKEY_CURRENT_USER, base, L"Blob", &hex));
    EXPECT_EQ(std::wstring(L"00FF10"), hex);
    EXPECT_TRUE(Exists(L"NoValue"));
    EXPECT_EQ(std::wstring(L"<none>"), Str(L"NoValue")); // a key without a default value

    ASSERT_EQ(S_OK, reg.StringUnregister(script.c_str())) << reg.LastError().c_str();
    // The test key was marked ForceRemove, so it goes with everything below it.
    EXPECT_FALSE(Exists(L""));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kTests)); // NoRemove parents stay
}

// Registers, lets foreign keys and values appear, then unregisters and checks what is left under
// each modifier. A key without a modifier goes only when nothing foreign remains in it.
TEST_F(ComRegistrarTest, UnregisterTakesBackOnlyWhatTheScriptWrote)
{
    const std::wstring script = Wrap(LR"(
   %TESTKEY%
   {
    Plain = s 'p' { val A = s 'a' }
    Kept = s 'k' { val A = s 'a' }
    NoRemove Stay = s 's' { val A = s 'a' Child = s 'c' }
    ForceRemove Tree { Sub = s 'x' }
    Delete Doomed
   })");
    // Doomed gets a subkey first, so Delete has to remove a whole tree and not just an empty key.
    MakeKey(L"Doomed\\Inside");
    ASSERT_EQ(S_OK, reg.StringRegister(script.c_str())) << reg.LastError().c_str();
    EXPECT_FALSE(Exists(L"Doomed")); // Delete removes on registration...
    EXPECT_EQ(std::wstring(L"a"), Str(L"Kept", L"A"));
    EXPECT_EQ(std::wstring(L"c"), Str(L"Stay\\Child"));

    // What others added since.
    MakeKey(L"Kept", L"B", L"foreign");
    MakeKey(L"Tree\\Foreign");
    MakeKey(L"Stay\\Other");
    MakeKey(L"Doomed");

    ASSERT_EQ(S_OK, reg.StringUnregister(script.c_str())) << reg.LastError().c_str();
    // Plain held nothing but the script's own default value and A, so it ends up empty and is
    // removed.
    EXPECT_FALSE(Exists(L"Plain"));
    ASSERT_TRUE(Exists(L"Kept")); // still holds a foreign value
    EXPECT_EQ(std::wstring(L"foreign"), Str(L"Kept", L"B"));
    EXPECT_EQ(std::wstring(L"<none>"), Str(L"Kept", L"A"));
    EXPECT_EQ(std::wstring(L"<none>"), Str(L"Kept"));
    ASSERT_TRUE(Exists(L"Stay")); // NoRemove
    // A NoRemove key keeps its default value, whereas its named value A is taken back. In Kept,
    // which has no modifier, the default value goes too. NoRemove does not extend to subkeys, so
    // Child is deleted.
    EXPECT_EQ(std::wstring(L"s"), Str(L"Stay"));
    EXPECT_EQ(std::wstring(L"<none>"), Str(L"Stay", L"A"));
    EXPECT_FALSE(Exists(L"Stay\\Child"));
    EXPECT_TRUE(Exists(L"Stay\\Other"));
    EXPECT_FALSE(Exists(L"Tree")); // ForceRemove takes foreign subkeys along
    EXPECT_TRUE(Exists(L"Doomed")); // ...and is left alone on unregistration
    EXPECT_TRUE(Exists(L"")); // not empty, so kept

    // Unregistering what is not there is no failure.
    RegDeleteTreeW(HKEY_CURRENT_USER, base.c_str());
    EXPECT_EQ(S_OK, reg.StringUnregister(script.c_str())) << reg.LastError().c_str();
}

// Both keys start with a foreign subkey. Fresh must lose its old content before New is written,
// while Merged, without the modifier, just gains New.
TEST_F(ComRegistrarTest, ForceRemoveStartsFromAnEmptyKey)
{
    const std::wstring script = Wrap(LR"(
   %TESTKEY%
   {
    ForceRemove Fresh { New = s 'n' }
    Merged { New = s 'n' }
   })");
    MakeKey(L"Fresh\\Stale");
    MakeKey(L"Fresh", L"Old", L"o");
    MakeKey(L"Merged\\Stale");
    ASSERT_EQ(S_OK, reg.StringRegister(script.c_str())) << reg.LastError().c_str();
    EXPECT_FALSE(Exists(L"Fresh\\Stale"));
    EXPECT_EQ(std::wstring(L"<none>"), Str(L"Fresh", L"Old"));
    EXPECT_EQ(std::wstring(L"n"), Str(L"Fresh\\New"));
    EXPECT_TRUE(Exists(L"Merged\\Stale"));
    EXPECT_EQ(std::wstring(L"n"), Str(L"Merged\\New"));
    // Applying twice gives the same result.
    ASSERT_EQ(S_OK, reg.StringRegister(script.c_str()));
    EXPECT_EQ(std::wstring(L"n"), Str(L"Fresh\\New"));
}

// A script is checked as a whole before the first write, so a fault anywhere must leave the
// registry as it was. Each case therefore looks at the error code, the message and the absence of
// the test key.
TEST_F(ComRegistrarTest, MalformedScriptsTouchNothing)
{
    // The unterminated quote swallows the closing braces that Wrap adds. In the second case those
    // three braces close the inner blocks and leave the outermost open. 4294967296 is one more
    // than a DWORD can hold, and '0F1' has half a byte too many.
    struct Case
    {
        const wchar_t* body;
        const wchar_t* message;
    } cases[] = {
        {L"%TESTKEY% = s 'unterminated }", L"unterminated quoted text"},
        {L"%TESTKEY% { A = s 'x' ", L"missing '}'"},
        {L"%TESTKEY% = q 'x'", L"unknown value type"},
        {L"%TESTKEY% = s x", L"expected quoted value text"},
        {L"%TESTKEY% = d '4294967296'", L"bad d value"},
        {L"%TESTKEY% = d '12ab'", L"bad d value"},
        {L"%TESTKEY% = d ''", L"bad d value"},
        {L"%TESTKEY% = d '-1'", L"bad d value"},
        {L"%TESTKEY% = b '0F1'", L"bad b value"},
        {L"%TESTKEY% = b 'zz'", L"bad b value"},
        {L"%TESTKEY% = s '%NOPE%'", L"no replacement for %NOPE%"},
        {L"%TESTKEY { }", L"without a closing"},
        {L"%TESTKEY% { val A s 'x' }", L"expected '=' after the value name"},
        {L"%TESTKEY% { val = s 'x' }", L"expected a value name"},
        {L"%TESTKEY% = }", L"expected a value type"},
        {L"%TESTKEY% { '' = s 'x' }", L"empty name"},
        {L"%TESTKEY% { ForceRemove }", L"expected a key name"},
    };
    for (const Case& c : cases) {
        std::wstring script = Wrap(c.body);
        EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), reg.StringRegister(script.c_str())) << c.body;
        EXPECT_NE(std::wstring::npos, reg.LastError().find(c.message)) << c.body << L" -> " << reg.LastError();
        // Position 0 means the message starts with its line number; the expected fragment may
        // follow anywhere after it.
        EXPECT_EQ(0u, reg.LastError().find(L"line ")) << reg.LastError();
        EXPECT_FALSE(Exists(L"")) << c.body;
        EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), reg.Check(script.c_str())) << c.body;
    }

    struct Whole
    {
        const wchar_t* script;
        const wchar_t* message;
    } wholes[] = {
        {L"HKXX { A }", L"line 1: unknown root key"},
        {L"HKCU A = s 'x'", L"expected '{' after the root key"},
        {L"HKCU { } }", L"expected a root key"},
        {L"HKCU {\n NoRemove Software {\n  %TESTKEY% = s\n }\n}", L"line 4: expected quoted value text"},
        {L"HKCU { val A = s 'x' }", L"a named value outside a key"},
        // A later fault stops the earlier, valid root from being written.
        {L"HKCU { NoRemove Software { NoRemove OvkComTests { %TESTKEY% } } } HKXX { }", L"unknown root key"},
    };
    for (const Whole& w : wholes) {
        EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), reg.StringRegister(w.script)) << w.script;
        EXPECT_NE(std::wstring::npos, reg.LastError().find(w.message)) << w.script << L" -> " << reg.LastError();
        EXPECT_FALSE(Exists(L"")) << w.script;
    }
    EXPECT_EQ(S_OK, reg.Check(Wrap(L"%TESTKEY%").c_str()));
    EXPECT_EQ(S_OK, reg.StringRegister(L"")); // nothing to do
}

// Expand is tried on plain text, with a registrar of its own, so the fixture's TESTKEY plays no
// part. Names match without regard to case.
TEST_F(ComRegistrarTest, Replacements)
{
    CComRegistrar r;
    r.AddReplacement(L"Name", L"v1");
    r.AddReplacement(L"NAME", L"v2"); // the same name: replaced
    r.AddReplacement(L"Loop", L"%Name%");
    r.AddReplacement("BIG5", "中文");
    // Text is read from left to right. In "%%%Name%%%" the first pair gives a percent sign, %Name%
    // gives v2 and the last pair gives another, hence "%v2%".
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"a%%b", L"a%b"},
        {L"%name%", L"v2"},
        {L"[%Loop%]", L"[%Name%]"}, // values are not expanded again
        {L"%BIG5%", L"中文"},
        {L"%%%Name%%%", L"%v2%"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring out;
        ASSERT_EQ(S_OK, r.Expand(c.in, &out)) << c.in;
        EXPECT_EQ(std::wstring(c.out), out) << c.in;
    }
    std::wstring out;
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), r.Expand(L"\n\n%Other%", &out));
    EXPECT_EQ(std::wstring(L"line 3: no replacement for %Other%"), r.LastError());
    EXPECT_EQ(std::wstring(L"It''s ''x''"), CComRegistrar::EscapeQuotes(L"It's 'x'"));
}

// The three resources carry the same kind of script in different encodings. Equal handling shows
// in the Chinese default value, which would come out garbled if the bytes were read in the wrong
// encoding.
TEST_F(ComRegistrarTest, ScriptResourcesInEachEncoding)
{
    reg.AddReplacement(L"MODULE", L"m");
    struct Case
    {
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {201, L"資源 UTF-8"},
        {202, L"資源 Big5"},
        {203, L"資源 UTF-16"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(S_OK, reg.ResourceRegister(GetModuleHandleW(nullptr), c.id)) << c.id << reg.LastError();
        EXPECT_EQ(std::wstring(c.text), Str(L"")) << c.id;
        EXPECT_EQ(std::wstring(L"m"), Str(L"", L"Module"));
        // Unregistering inside the loop lets the next resource start without a key, so its result
        // can't come from the one before.
        ASSERT_EQ(S_OK, reg.ResourceUnregister(GetModuleHandleW(nullptr), c.id)) << c.id;
        EXPECT_FALSE(Exists(L"")) << c.id;
    }
    EXPECT_TRUE(FAILED(reg.ResourceRegister(GetModuleHandleW(nullptr), 299)));
    EXPECT_FALSE(reg.LastError().empty());
}

// The module has replacements of its own, separate from those of the fixture's reg, so both names
// are set on it here. The second argument chooses between registering (true) and unregistering
// (false).
TEST_F(ComRegistrarTest, ModuleAppliesItsScriptWithItsReplacements)
{
    CComModule module;
    module.Init(GetModuleHandleW(nullptr));
    std::wstring path;
    ASSERT_EQ(S_OK, CComModule::ScriptModulePath(module.GetModuleInstance(), &path));
    module.SetReplacement(L"MODULE", path.c_str());
    module.SetReplacement(L"TESTKEY", name.c_str());
    ASSERT_EQ(S_OK, module.UpdateRegistryFromResource(201, true)) << module.GetLastRegistrationError();
    EXPECT_EQ(path, Str(L"", L"Module"));
    ASSERT_EQ(S_OK, module.UpdateRegistryFromResource(201, false));
    EXPECT_FALSE(Exists(L""));
    // Without its replacement the script is refused and says why.
    module.ClearReplacements();
    EXPECT_TRUE(FAILED(module.UpdateRegistryFromResource(201, true)));
    EXPECT_NE(std::wstring::npos, module.GetLastRegistrationError().find(L"%TESTKEY%"));
}

// Only TESTKEY is set by hand. SetModulePathReplacement has to supply MODULE, and the value
// written must equal what ScriptModulePath returns.
TEST_F(ComRegistrarTest, ModuleNamesItselfInItsScripts)
{
    CComModule module;
    module.Init(GetModuleHandleW(nullptr));
    module.SetReplacement(L"TESTKEY", name.c_str());
    ASSERT_EQ(S_OK, module.SetModulePathReplacement());
    std::wstring path;
    ASSERT_EQ(S_OK, CComModule::ScriptModulePath(GetModuleHandleW(nullptr), &path));
    ASSERT_EQ(S_OK, module.UpdateRegistryFromResource(201, true)) << module.GetLastRegistrationError();
    EXPECT_EQ(path, Str(L"", L"Module"));
    ASSERT_EQ(S_OK, module.UpdateRegistryFromResource(201, false));
    EXPECT_FALSE(Exists(L""));
}

// This key lies outside the fixture's test key, so it is the script's own unregistration that
// removes it, not TearDown. The process ID in the ProgID avoids a clash with another run.
TEST_F(ComRegistrarTest, LongRootNamesAndPerUserClasses)
{
    // A per-user class registration: HKCU\Software\Classes, as a script may say.
    const std::wstring progId = L"OvkComTests.Registrar" + std::to_wstring(GetCurrentProcessId());
    reg.AddReplacement(L"PROGID", progId.c_str());
    // Software and Classes are shared with other programs, hence NoRemove on both. The ProgID key
    // has no modifier: it goes once its default value and its CLSID subkey are removed.
    const wchar_t* script = LR"(HKEY_CURRENT_USER
{
 NoRemove Software
 {
  NoRemove Classes
  {
   %PROGID% = s 'Per-user class' { CLSID = s '{6025FFD7-D781-4ABB-A117-8CE4D3C21A11}' }
  }
 }
})";
    ASSERT_EQ(S_OK, reg.StringRegister(script)) << reg.LastError();
    std::wstring clsid;
    EXPECT_TRUE(RegReadString(HKEY_CURRENT_USER, L"Software\\Classes\\" + progId + L"\\CLSID", L"", &clsid));
    EXPECT_EQ(std::wstring(L"{6025FFD7-D781-4ABB-A117-8CE4D3C21A11}"), clsid);
    ASSERT_EQ(S_OK, reg.StringUnregister(script));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\" + progId));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, L"Software\\Classes"));
}
