/*
 * Hosts the object inside the test process and drives it with quotes from a local feed peer.
 * ConnectFeed creates the peer that the subscription wait, the push and StopFeed share through one
 * global pointer; until then, waiting and pushing just return false.
 */
#include "FeedPeer.h"
#include "ObjectInProcess.h"
#include "TestProgram.h"

#include "KNObjApi.h"

#include <string>

namespace
{
using TestSupport::ProgramFolder;
} // namespace

bool StartObjectInProcess(const char* clsid, const char* progId)
{
    std::string key = std::string(progId) + "\\CLSID";
    std::string value = std::string("{") + clsid + "}";
    // The size counts the terminating null, as REG_SZ data requires.
    if (RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(), (DWORD)value.size() + 1) !=
        ERROR_SUCCESS)
        return false;
    if (!KNInit(GetModuleHandleA(nullptr), ProgramFolder().c_str(), clsid, progId)) return false;
    if (!KNInitData("KWTL")) return false;
    if (!KNRegisterClassFactory()) return false;
    KNServerOK();
    return true;
}

void StopObjectInProcess()
{
    KNFiniData();
    KNFini();
}

namespace
{
CFeedPeer* g_peer = nullptr;
const char kCookie[] = "user01:0001:SESS42:9";
} // namespace

bool ConnectFeed()
{
    // A later failure leaves the peer allocated, so StopFeed is needed even after false.
    g_peer = new CFeedPeer();
    if (!g_peer->Start({"--cookie", kCookie})) return false;
    if (!ConnectProvider(kCookie, g_peer->PushPort(), g_peer->HttpHost())) return false;
    return g_peer->WaitForState("logged_in", "1", 8000);
}

bool ConnectProvider(const char* cookie, int pushPort, const std::string& pullHost)
{
    KNSetAuth(cookie, "1,2,5", "CNA,CN", "APP");
    KNRTDisconnect();
    return KNRTConnect("127.0.0.1", pullHost.c_str(), pushPort, 0) == 1;
}

bool WaitForSubscription(DWORD timeoutMs)
{
    return g_peer && g_peer->WaitForRecord({{"src", "push"}, {"cmd", "ref"}}, timeoutMs);
}

bool PushQuote(const char* code)
{
    if (!g_peer) return false;
    std::string body = "0|6^108500|7^109000";
    // The body is escaped because its | and ^ separators would not survive raw in a query string.
    std::string query =
        "msg=03&exch=1&stype=1&symbol=" + std::string(code) + "&readable=1&body=" + CFeedPeer::Escape(body);
    return g_peer->PushMessage("symbol", query) > 0;
}

void StopFeed()
{
    // Disconnects while the peer still exists; a null pointer is harmless to delete.
    KNRTDisconnect();
    delete g_peer;
    g_peer = nullptr;
}
