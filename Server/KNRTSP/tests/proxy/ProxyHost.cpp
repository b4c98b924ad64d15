/*
 * Loads the provider DLL, makes a provider through its exported factory and initialises it, then
 * takes it all down in reverse, so that the object is gone before the library holding its code is
 * released.
 */
#include "ProxyHost.h"

#include <psapi.h>
#include <string.h>

IRTProxy* CProxyHost::Load(const std::string& config)
{
    m_dll = LoadLibraryA("KNRTSP.dll");
    if (m_dll == NULL)
        return NULL;
    auto factory = reinterpret_cast<PFN_KNRTProxyFactory>((INT_PTR)GetProcAddress(m_dll, "KNRTProxyFactory"));
    m_proxy = factory ? factory() : NULL;
    // Unload also sets m_proxy to NULL, so a provider whose Init failed is deleted and the return
    // below reports the failure.
    if (m_proxy && m_proxy->Init(config.c_str()) != 1)
        Unload();
    return m_proxy;
}

void CProxyHost::Unload(IRTNotify* notify)
{
    if (m_proxy) {
        if (notify)
            m_proxy->RemoveNotify(notify);
        m_proxy->Disconnect();
        m_proxy->Fini();
        delete m_proxy;
        m_proxy = NULL;
    }
    if (m_dll) {
        FreeLibrary(m_dll);
        m_dll = NULL;
    }
}

SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof(counters));
    return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}
