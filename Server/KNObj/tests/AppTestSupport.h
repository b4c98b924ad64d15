#pragma once
// Market-data object tests: the module set up as a host does (real KNRTSP.dll and KNDBSP.dll
// with the fixture data beside the program), application objects made through the class
// factory, and the feed test peer for the tests that watch what the real-time provider sends.
#include <winsock2.h>
#include <windows.h>

#include "Application.h"
#include "ComModule.h"
#include "ComRef.h"
#include "ComText.h"
#include "ComVariant.h"
#include "FeedPeer.h"
#include "HubSupport.h"
#include "KNObjApi.h"
#include "KNObjApp.h"
#include "NotifyHub.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace AppTest
{
const char kClsid[] = "B6F2D1A4-6C1E-4E8A-9A55-3D0C4A1E7B21";
const char kProgId[] = "KNObjTest.Application";
const char kCookie[] = "user01:0001:SESS42:9";
const char kApp[] = "APP";

using TestSupport::ProgramFolder;

// KNInit with the test's class id, and both providers (again when a test finished them).
inline bool InitModule()
{
    if (!KNInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), kClsid, kProgId))
        return false;
    CKNObjApp& app = KNObjApp();
    if (!app.m_pRTProxy || !app.m_pDBProxy) {
        InterlockedExchange(&app.m_bInit, 0);
        if (!KNInitData("KWTL"))
            return false;
    }
    KNSetAuth(kCookie, "1,2,5", "CNA,CN", kApp);
    return true;
}

inline CLSID TestClsid()
{
    CLSID id = {};
    std::wstring text = ComAnsiToWide((std::string("{") + kClsid + "}").c_str());
    CLSIDFromString(const_cast<LPOLESTR>(text.c_str()), &id);
    return id;
}

// A new application object from the module's class factory, loaded when asked.
inline HRESULT CreateApp(IApplication** pp, bool load = true)
{
    *pp = nullptr;
    CComRef<IClassFactory> factory;
    HRESULT hr = ComModule().GetClassObject(TestClsid(), IID_IClassFactory, factory.ReceiveVoid());
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(nullptr, IID_IApplication, reinterpret_cast<void**>(pp));
    if (FAILED(hr) || !load)
        return hr;
    return (*pp)->Load();
}

inline CBstr Text(const char* s)
{
    return CBstr::FromAnsi(s);
}

// The hub of an application object made by this module.
inline CNotifyHub* HubOf(IApplication* app)
{
    return static_cast<CApplication*>(app)->GetHub();
}

inline int RealTimeInterest(IApplication* app, const char* key, int exchange)
{
    int rt = 0, hist = 0;
    if (!HubOf(app)->GetInterest(key, exchange, rt, hist))
        return 0;
    return rt;
}

inline int HistoryInterest(IApplication* app, const char* key, int exchange)
{
    int rt = 0, hist = 0;
    if (!HubOf(app)->GetInterest(key, exchange, rt, hist))
        return 0;
    return hist;
}

// A sink object registered in process, recording into a journal.
class CAppSink
{
public:
    CAppSink(CHubJournal* journal, const char* name)
    {
        CComObject<CHubTestSink>* p = nullptr;
        CComObject<CHubTestSink>::CreateInstance(&p);
        p->Setup(journal, name);
        p->AddRef();
        m_sink = p;
    }
    ~CAppSink()
    {
        if (m_sink)
            m_sink->Release();
    }
    IKNNotify* Get() const { return m_sink; }

private:
    CComObject<CHubTestSink>* m_sink = nullptr;
};

inline bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 8000)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(25);
    }
    return true;
}

// Fixture: the module ready, one loaded application object.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitModule());
        ASSERT_EQ(S_OK, CreateApp(m_app.Receive()));
    }
    void TearDown() override { m_app.Release(); }

    CComRef<IApplication> m_app;
};

// Fixture with the real-time provider connected to the feed test peer (one peer per suite).
class FeedAppFixture : public AppFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CFeedPeer();
        if (!s_peer->Start({"--cookie", kCookie}))
            return;
        InitModule();
        KNRTDisconnect();
        s_connected = KNRTConnect("127.0.0.1", s_peer->HttpHost().c_str(), s_peer->PushPort(), 0) == 1;
    }
    static void TearDownTestSuite()
    {
        KNRTDisconnect();
        delete s_peer;
        s_peer = nullptr;
        s_connected = false;
    }
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(s_connected);
        ASSERT_TRUE(WaitUntil([] { return KNObjApp().m_pRTProxy->IsConnected() != 0; }));
        s_peer->Clear();
    }

    // Subscription texts ("ref" frames) the peer received, in order.
    static std::vector<std::string> Refs()
    {
        std::vector<std::string> out;
        for (const FeedPeerRecord& r : s_peer->ReadRequests()) {
            if (r.Get("src") == "push" && r.Get("cmd") == "ref")
                out.push_back(r.Get("arg"));
        }
        return out;
    }
    static int CountRef(const std::string& arg)
    {
        int n = 0;
        for (const std::string& r : Refs())
            n += r == arg ? 1 : 0;
        return n;
    }
    // Waits until the peer has received the text at least n times (a busy machine may take
    // longer than Settle), then answers the count.
    static int WaitRefCount(const std::string& arg, int n)
    {
        WaitUntil([&] { return CountRef(arg) >= n; });
        return CountRef(arg);
    }
    // Waits until the peer has received at least n subscription texts; answers them.
    static std::vector<std::string> WaitRefs(size_t n)
    {
        WaitUntil([&] { return Refs().size() >= n; });
        return Refs();
    }
    // Waits a moment so that frames still on their way reach the peer (before checking that a
    // text was not sent).
    static void Settle() { Sleep(400); }

    static CFeedPeer* s_peer;
    static bool s_connected;
};
} // namespace AppTest
