#pragma once
// The login service object's records for a test: the service data set up under a registry key of
// the test's own (no server is reached), so that login-information items can be set and read.
#include <windows.h>
#include <shlwapi.h>

#include <OVSObjApi.h>

#include <string>

class CLoginInfoRecords
{
public:
    ~CLoginInfoRecords() { Stop(); }
    bool Start(const char* pszName)
    {
        Stop();
        m_strKey = std::string("Software\\OvkTests\\") + pszName + std::to_string(::GetCurrentProcessId());
        const char szPrimary[] = "127.0.0.1:9/OVSSvr";
        if (::SHSetValueA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), "Primary", REG_SZ, szPrimary, sizeof(szPrimary)) !=
            ERROR_SUCCESS)
            return false;
        OVSFiniData();
        return OVSInitData(m_strKey.c_str(), "1.0.0.1", "127.0.0.1", 0) == 1;
    }
    void Stop()
    {
        if (m_strKey.empty())
            return;
        OVSFiniData();
        ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
        m_strKey.clear();
    }

private:
    std::string m_strKey;
};
