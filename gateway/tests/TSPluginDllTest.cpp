// tsNorvane.dll as its host loads it: the export, the slots, Init and its log, requests
// before Init and after Close.
#include <gtest/gtest.h>

#include <objbase.h>

#include <cstring>

#include "TSHost.h"

namespace
{
const char kDisplayName[] = "\xAE\xF5\xAC\xA5\xC0\xF4\xA6\x74\xB3\x71";   // 10 Big5 bytes
}

TEST(TSPluginDllTest, TheExportHandsOutOneObject)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    // A null out pointer has nowhere to put the object, so the export must answer 0 instead of
    // writing through it.
    EXPECT_EQ(0, host.GetObjectProc()(nullptr));
    ITSPlugin* first = nullptr;
    ITSPlugin* second = nullptr;
    EXPECT_EQ(1, host.GetObjectProc()(&first));
    EXPECT_EQ(1, host.GetObjectProc()(&second));
    EXPECT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    // The object lives in the library.
    HMODULE owner = nullptr;
    // The first flag makes the call take the pointer as an address inside a module and the second
    // leaves the reference count alone, so nothing has to be released. An object allocated on a
    // heap would belong to no module and fail here.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(first), &owner));
    EXPECT_EQ(host.Module(), owner);
}

TEST(TSPluginDllTest, BrokerCodeAndDisplayNameWithTheirZeroAndNothingPast)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    ITSPlugin* plugin = host.Plugin();

    char buffer[32];
    // The 0x7F fill makes a write past the terminator visible, and also a missing terminator.
    memset(buffer, 0x7F, sizeof(buffer));
    EXPECT_EQ(1, plugin->GetBrokerCode(buffer));
    // Five letters and the zero make 6 bytes, so buffer[6] is the first byte that must still hold
    // the fill.
    EXPECT_EQ(0, memcmp(buffer, "TALOR", 6));
    EXPECT_EQ(0x7F, buffer[6]);

    // The library's own string, although the host program has a string 3000 of its own.
    char own[64] = {0};
    // The check below proves something just when the host program really has a string 3000, since
    // a load from the wrong module would then return that text.
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 3000, own, sizeof(own)), 0);
    memset(buffer, 0x7F, sizeof(buffer));
    EXPECT_EQ(1, plugin->GetDisplayName(buffer));
    // The 10 bytes and their zero make 11, so buffer[11] must be untouched.
    EXPECT_EQ(0, memcmp(buffer, kDisplayName, 11));
    EXPECT_EQ(0x7F, buffer[11]);

    EXPECT_EQ(0, plugin->GetBrokerCode(nullptr));
    EXPECT_EQ(0, plugin->GetDisplayName(nullptr));
}

TEST(TSPluginDllTest, TheLogoIsTheLibrarysBitmap)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    HBITMAP logo = host.Plugin()->GetLogo();
    ASSERT_NE(nullptr, logo);
    BITMAP info = {};
    // For a bitmap GetObjectA answers the number of bytes it stored, so a handle of another kind
    // fails here before the sizes are compared.
    ASSERT_EQ((int)sizeof(info), GetObjectA(logo, sizeof(info), &info));
    EXPECT_EQ(360, info.bmWidth);
    EXPECT_EQ(48, info.bmHeight);
    // A pixel of the letters (white) and one of the band's left end (dark blue).
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, logo);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 67, 11));
    const COLORREF band = GetPixel(dc, 2, 46);
    EXPECT_LT(GetRValue(band), 40);
    EXPECT_GT(GetBValue(band), 90);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // before both deletions.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(logo);
}

TEST(TSPluginDllTest, RequestBeforeInitAndAfterCloseLeavesOutAlone)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    ITSPlugin* plugin = host.Plugin();
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSTexts sign{"S0", "S1", "S2", "S3"};
    // A COM task block with known text stands in out, so that a refused Request that freed,
    // replaced or overwrote it would show; kept holds the address for the comparison.
    char* out = static_cast<char*>(CoTaskMemAlloc(8));
    strcpy(out, "host");
    char* const kept = out;

    EXPECT_EQ(0, plugin->Request(2, 4, user.Get(), sign.Get(), nullptr, &out));
    EXPECT_EQ(kept, out);
    EXPECT_STREQ("host", out);
    // The same call is refused before Init, accepted after it and refused again after Close, so
    // the answer follows the plug-in's state and not the arguments.
    EXPECT_EQ(0, plugin->SetUserInfo("127.0.0.1:1", "", "", ""));

    ASSERT_EQ(1, host.InitWith("http://127.0.0.1:1/stock/", "http://127.0.0.1:1/hk/"));
    EXPECT_EQ(1, plugin->SetUserInfo("", "", "", ""));
    plugin->Close();
    EXPECT_EQ(0, plugin->Request(1, 5, user.Get(), sign.Get(), nullptr, &out));
    EXPECT_EQ(kept, out);
    EXPECT_STREQ("host", out);
    EXPECT_EQ(0, plugin->SetUserInfo("", "", "", ""));
    plugin->Close();   // a second Close does nothing
    CoTaskMemFree(out);
}

TEST(TSPluginDllTest, InitRefusesBadDocumentsWithoutALog)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    ITSPlugin* plugin = host.Plugin();
    // From no text at all to a document cut off inside an element; none may leave the plug-in half
    // initialized, which the Request after the loop confirms.
    const char* bad[] = {nullptr, "", "not xml at all", "<?xml version='1.0'?>", "<TSInitData><StockServer>"};
    for (const char* doc : bad)
    {
        SCOPED_TRACE(doc != nullptr ? doc : "(null)");
        EXPECT_EQ(0, plugin->Init(doc));
    }
    EXPECT_FALSE(host.LogFolderExists());
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    std::string document;
    EXPECT_EQ(0, host.Request(1, 5, user, CTSTexts{}, nullptr, document));
    EXPECT_EQ("", document);
}

TEST(TSPluginDllTest, InitOpensTheLogBesideTheLibrarysFolder)
{
    CTSHost host;
    ASSERT_TRUE(host.Load());
    // The stock address alone is enough for Init to answer 1.
    EXPECT_EQ(1, host.Plugin()->Init("<TSInitData><StockServer>http://127.0.0.1:1/stock/</StockServer>"
                                     "</TSInitData>"));
    ASSERT_TRUE(host.LogFolderExists());
    EXPECT_NE(std::string::npos, host.ReadLog().find("ts Init: ")) << host.ReadLog();
    // A pair that routes nowhere: 1 and the empty code-0 document.
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    std::string document;
    EXPECT_EQ(1, host.Request(1, 5, user, CTSTexts{}, nullptr, document));
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(document)) << document;
    EXPECT_EQ(0, doc.Code());
    EXPECT_EQ("0", doc.Attr("/Result/Data/Records", "Count"));
    host.Plugin()->Close();
}
