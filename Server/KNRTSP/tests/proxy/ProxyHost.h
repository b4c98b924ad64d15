#pragma once
// KNRTSP.dll loaded for a test: the provider from its factory, initialised on a configuration
// folder, and finished and freed again.
#include <windows.h>

#include <string>

#include "RTProxy.h"

class CProxyHost
{
public:
    CProxyHost() = default;
    ~CProxyHost() { Unload(); }
    CProxyHost(const CProxyHost&) = delete;
    CProxyHost& operator=(const CProxyHost&) = delete;

    // Loads the DLL and initialises a provider on `config`; NULL when any step fails.
    IRTProxy* Load(const std::string& config);
    // Removes `notify` (when given), disconnects, finishes and deletes the provider, frees the DLL.
    void Unload(IRTNotify* notify = NULL);

private:
    HMODULE m_dll = NULL;
    IRTProxy* m_proxy = NULL;
};

// Commit charge of the test process in bytes (Wine leaves PrivateUsage 0; PagefileUsage is
// the same figure there).
SIZE_T CommittedBytes();
