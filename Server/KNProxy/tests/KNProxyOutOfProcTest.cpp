// KNProxy.dll in a client process against the object served by the test host program
// (knobj_testhost.exe, a local server reached by ProgID).
#include "KNProxyApi.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
const char* const kHostProgId = "KNObjTest.Host";

using TestSupport::BinDir;
using TestSupport::RunProgram;

// The proxy/stub code of the object's interfaces (raw buffers cross the process boundary).
bool RegisterProxyStub()
{
    HMODULE ps = LoadLibraryA((BinDir() + "KNObjPS.dll").c_str());
    if (!ps) return false;
    FARPROC proc = GetProcAddress(ps, "DllRegisterServer");
    HRESULT(STDAPICALLTYPE * reg)() = nullptr;
    memcpy(&reg, &proc, sizeof(reg));
    return reg && SUCCEEDED(reg());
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
