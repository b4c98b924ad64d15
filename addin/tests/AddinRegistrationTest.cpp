// Registration of the module with regsvr32, its version block, and the object's answers that
// need no spreadsheet.
#include "AddinTestSupport.h"
#include "Addin.h"

#include <gtest/gtest.h>

using namespace AddinTest;

namespace
{
std::string VersionText(const std::vector<BYTE>& block, const char* name)
{
    char path[128];
    // The string table is addressed by language 0409 (US English) and code page 04B0 (Unicode);
    // strings under another pair would not be found.
    snprintf(path, sizeof(path), "\\StringFileInfo\\040904B0\\%s", name);
    void* p = nullptr;
    UINT cb = 0;
    if (!VerQueryValueA(block.data(), path, &p, &cb) || p == nullptr) return "<none>";
    // The reported length may include the terminating null, so the text ends at the first null
    // within cb. The copy is needed because p points into the block.
    return std::string(static_cast<const char*>(p), cb > 0 ? strnlen(static_cast<const char*>(p), cb) : 0);
}
} // namespace

TEST(AddinRegistration, Regsvr32WritesTheClassAndTheAddinKeyAndUnregisterRemovesTheClass)
{
    ASSERT_EQ(0, Regsvr32(false));
    std::string s;
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, "ZMAddin.AddinTLR", nullptr, &s));
    EXPECT_EQ("Addin Class TLR", s);
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, "ZMAddin.AddinTLR\\CurVer", nullptr, &s));
    EXPECT_EQ("ZMAddin.AddinTLR.1", s);
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, "ZMAddin.AddinTLR.1\\CLSID", nullptr, &s));
    EXPECT_EQ(kClsid, s);
    // The keys below the class are built from this one, and the removal check uses it again.
    const std::string clsidKey = std::string("CLSID\\") + kClsid;
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, clsidKey + "\\InprocServer32", "ThreadingModel", &s));
    EXPECT_EQ("Apartment", s);
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, clsidKey + "\\InprocServer32", nullptr, &s));
    char shortPath[MAX_PATH] = "";
    GetShortPathNameA(ModulePath().c_str(), shortPath, MAX_PATH);
    // Compared without regard to case, since file names on Windows differ in case without naming
    // another file.
    EXPECT_EQ(0, lstrcmpiA(shortPath, s.c_str())) << s; // the module's path, in its short form
    ASSERT_TRUE(ReadString(HKEY_CLASSES_ROOT, clsidKey + "\\TypeLib", nullptr, &s));
    EXPECT_EQ("{30BAEC61-3DCC-45A8-89D9-9C8BA5AF5598}", s);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, clsidKey + "\\Programmable"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "TypeLib\\{30BAEC61-3DCC-45A8-89D9-9C8BA5AF5598}"));

    ASSERT_TRUE(ReadString(HKEY_CURRENT_USER, kAddinKey, "FriendlyName", &s));
    EXPECT_EQ("ZM Addin TLR", s);
    ASSERT_TRUE(ReadString(HKEY_CURRENT_USER, kAddinKey, "Description", &s));
    EXPECT_EQ("ATLCOM ZM Addin TLR", s);
    // Starts at a value that neither check expects, so a read that stored nothing could not pass
    // for a result.
    DWORD d = 99;
    ASSERT_TRUE(ReadDword(HKEY_CURRENT_USER, kAddinKey, "LoadBehavior", &d));
    // 3 is the sum of 1 (connected) and 2 (load at startup), so the spreadsheet loads the add-in
    // each time it starts.
    EXPECT_EQ(3u, d);
    ASSERT_TRUE(ReadDword(HKEY_CURRENT_USER, kAddinKey, "CommandLineSafe", &d));
    EXPECT_EQ(0u, d);

    ASSERT_EQ(0, Regsvr32(true));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, clsidKey));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "ZMAddin.AddinTLR"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "ZMAddin.AddinTLR.1"));
    // The parent key must survive: a removal that went one level too high would delete the classes
    // of every other component.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    ASSERT_EQ(0, Regsvr32(false)); // registered again for the tests that follow
}

TEST(AddinRegistration, VersionBlockNamesTheModuleAndSelfRegistration)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(ModulePath().c_str(), &handle);
    ASSERT_GT(size, 0u);
    // The block must outlive all lookups, because VerQueryValueA returns pointers into it and
    // copies nothing.
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(ModulePath().c_str(), 0, size, block.data()));
    EXPECT_EQ("ZMAddin Module", VersionText(block, "FileDescription"));
    EXPECT_EQ("ZMAddin Module", VersionText(block, "ProductName"));
    EXPECT_EQ("ZMAddin", VersionText(block, "InternalName"));
    EXPECT_EQ("ZMAddin.DLL", VersionText(block, "OriginalFilename"));
    // Only the presence of this string counts, so an empty value passes.
    EXPECT_NE("<none>", VersionText(block, "OLESelfRegister"));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT cb = 0;
    // The root path "\\" gives the fixed, language-independent part of the block.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &cb));
    // Each half packs two 16-bit numbers: 0x00010000 is 1.0 and 0x00000001 is 0.1, together
    // version 1.0.0.1.
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x00000001u, fixed->dwFileVersionLS);
}

TEST(AddinRegistration, TheObjectAnswersItsInterfacesAndTheUnusedEvents)
{
    ASSERT_EQ(0, Regsvr32(false));
    CLSID clsid;
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"ZMAddin.AddinTLR", &clsid));
    IUnknown* unk = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&unk));
    IDTExtensibility2* ext = nullptr;
    ASSERT_EQ(S_OK, unk->QueryInterface(IID_IDTExtensibility2, (void**)&ext));
    // The three events the add-in does not use answer E_NOTIMPL, even with a null array.
    EXPECT_EQ(E_NOTIMPL, ext->OnAddInsUpdate(nullptr));
    EXPECT_EQ(E_NOTIMPL, ext->OnStartupComplete(nullptr));
    EXPECT_EQ(E_NOTIMPL, ext->OnBeginShutdown(nullptr));
    // Not connected: a disconnection changes nothing.
    EXPECT_EQ(S_OK, ext->OnDisconnection(ext_dm_UserClosed, nullptr));
    // The dispatch side of the connection interface comes from its own type information.
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"OnBeginShutdown");
    EXPECT_EQ(S_OK, ext->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
    // OnBeginShutdown is the fifth method of the interface, after OnConnection, OnDisconnection,
    // OnAddInsUpdate and OnStartupComplete.
    EXPECT_EQ(5, id);
    ext->Release();

    ISupportErrorInfo* info = nullptr;
    ASSERT_EQ(S_OK, unk->QueryInterface(IID_ISupportErrorInfo, (void**)&info));
    // Rich error information is promised for IAddin alone; the other two interfaces answer
    // S_FALSE.
    EXPECT_EQ(S_OK, info->InterfaceSupportsErrorInfo(IID_IAddin));
    EXPECT_EQ(S_FALSE, info->InterfaceSupportsErrorInfo(IID_IDTExtensibility2));
    EXPECT_EQ(S_FALSE, info->InterfaceSupportsErrorInfo(IID_IDispatch));
    info->Release();
    IAddin* addin = nullptr;
    EXPECT_EQ(S_OK, unk->QueryInterface(IID_IAddin, (void**)&addin));
    // The check above is not fatal, so the pointer may still be null here.
    if (addin) addin->Release();
    unk->Release();

    // Aggregatable: made inside an outer object it answers through it.
    struct Outer : IUnknown
    {
        // The outer object lives on the stack, so the count is only kept and never deletes
        // anything.
        LONG refs = 1;
        // Refuses every interface, so the inner object has to be created without any help from its
        // outer one.
        STDMETHOD(QueryInterface)(REFIID, void** ppv) override
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
        STDMETHOD_(ULONG, Release)() override { return --refs; }
    } outer;
    IUnknown* inner = nullptr;
    // COM lets an aggregated object be created only through IID_IUnknown; the pointer returned is
    // the inner object's own, non-delegating IUnknown.
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&inner));
    // Releasing that pointer ends the inner object while outer still exists.
    inner->Release();
}
