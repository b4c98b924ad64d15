// KNProxy.dll in a client process against the object served by the test host program
// (knobj_testhost.exe, a local server reached by ProgID).
#include "FeedPeer.h"
#include "KNNoteWindow.h"
#include "KNProxyApi.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kHostProgId = "KNObjTest.Host";

using TestSupport::BinDir;
using TestSupport::RunProgram;

// The proxy/stub code of the object's interfaces (raw buffers cross the process boundary).
bool RegisterProxyStub()
{
    return SUCCEEDED(TestSupport::RegisterServerDll(BinDir() + "KNObjPS.dll"));
}

HWND MessageWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KNProxyOutOfProcWnd";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void PumpFor(DWORD ms)
{
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    } while (GetTickCount() - start < ms);
}

void StopHost()
{
    HANDLE quit = OpenEventA(EVENT_MODIFY_STATE, FALSE, "KNObjTestHost.Quit");
    if (quit) {
        SetEvent(quit);
        CloseHandle(quit);
    }
}
} // namespace

TEST(KNProxyOutOfProc, ConnectsToTheHostCallsAcrossAndDisconnects)
{
    ASSERT_EQ(0, RunProgram(BinDir() + "knobj_testhost.exe", "/RegServer")) << "knobj_testhost.exe /RegServer";
    ASSERT_TRUE(RegisterProxyStub());
    HWND wnd = MessageWindow();
    KNSetServerWait(30000);
    ASSERT_EQ(1, KNSInit(wnd, 0, "OutProcTest", kHostProgId, 3)) << "see knobj_testhost.exe.log";

    IApplication* app = nullptr;
    KNSGetApplication(&app);
    ASSERT_NE(nullptr, app);
    reinterpret_cast<IUnknown*>(app)->Release();

    ExchInfo* exch = reinterpret_cast<ExchInfo*>(0x1);
    int count = -1;
    EXPECT_EQ(1, KNGetExch(&exch, &count, 0));
    EXPECT_GE(count, 0);
    if (count > 0) {
        ASSERT_NE(nullptr, exch);
        CoTaskMemFree(exch);
    }

    // Hostile requests: a quote buffer whose requests claim more than it holds and an unknown
    // symbol. The host answers and keeps serving.
    BYTE request[100] = {};
    memcpy(request, "NOSUCH.XX", 9);
    INT32 fields = 16;
    memcpy(request + 15, &fields, 4);
    INT16 quoteLen = 30000;
    memcpy(request + 19, &quoteLen, 2);
    KNGetQuote(request, sizeof(request), 3, nullptr);
    KNGetQuote(request, sizeof(request), 17, nullptr);
    EXPECT_EQ(nullptr, KNGetSymbol("NOSUCH.XX"));
    exch = nullptr;
    EXPECT_EQ(1, KNGetExch(&exch, &count, 0));
    CoTaskMemFree(exch);

    KNSFini();
    EXPECT_EQ(0, KNGetExch(&exch, &count, 0));
    StopHost();
    DestroyWindow(wnd);
}

// The host connected to the feed test peer: a quote pushed for the subscribed symbol crosses
// into this process as one 1124 message and one record, none for another symbol.
TEST(KNProxyOutOfProc, AQuoteFromTheFeedReachesTheClientProcess)
{
    const char* cookie = "user:1:S:2";
    CFeedPeer peer;
    ASSERT_TRUE(peer.Start({"--cookie", cookie}));
    std::string feed = std::string(cookie) + "|1,2,5|CNA,CN|OutProcFeed|127.0.0.1|" + peer.HttpHost() +
                       "|" + std::to_string(peer.PushPort());
    SetEnvironmentVariableA("KNOBJ_HOST_FEED", feed.c_str());
    ASSERT_EQ(0, RunProgram(BinDir() + "knobj_testhost.exe", "/RegServer"));
    ASSERT_TRUE(RegisterProxyStub());
    HWND wnd = KNNoteWindow();
    KNSetServerWait(30000);
    ASSERT_EQ(1, KNSInit(wnd, 0, "OutProcFeed", kHostProgId, 3)) << "see knobj_testhost.exe.log";
    SetEnvironmentVariableA("KNOBJ_HOST_FEED", nullptr);
    ASSERT_TRUE(peer.WaitForState("logged_in", "1", 10000));

    const unsigned long key = KNAddQuote("2330", 0);
    EXPECT_NE(0u, key);
    ASSERT_TRUE(peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}}, 8000));
    PumpFor(500);
    KNNotes().clear();
    for (const char* id : {"2330", "2317"}) {
        std::string query = "msg=03&exch=1&stype=1&symbol=" + std::string(id) +
                            "&readable=1&body=" + CFeedPeer::Escape("0|6^108500|7^109000");
        ASSERT_GT(peer.PushMessage("symbol", query), 0);
    }
    PumpFor(3000);
    int for2330 = 0, for2317 = 0;
    for (const auto& note : KNNotes()) {
        BYTE payload[KN_NOTIFY_PAYLOAD] = {};
        int code = -1;
        KNGetNotify((int)note.second, payload, &code);
        if (code != (int)note.first || code != KNN_SYMBOLCHANGE)
            continue;
        std::string id(reinterpret_cast<const char*>(payload));
        for2330 += id == "2330.TW" ? 1 : 0;
        for2317 += id == "2317.TW" ? 1 : 0;
    }
    EXPECT_EQ(1, for2330);
    EXPECT_EQ(0, for2317);
    KNRemoveQuote(key, 0);
    KNSFini();
    StopHost();
    DestroyWindow(wnd);
}
