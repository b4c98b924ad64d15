/*
 * Serves a trading object's configuration from copies taken at construction. Text values are
 * searched by key, while the report and server records are handed out whole. Only the reference
 * count changes afterwards, and the last Release deletes the object.
 */
#pragma once
// The service configuration of a trading object: values by key, the report record and the
// server record.
#include "KRProxy2.h"

#include <cstring>

class CKRConfig : public ITSConfig
{
public:
    CKRConfig(const std::vector<std::pair<std::string, std::string>>& values, const KRP_REPORT& report,
              const KRP_SERVER& server)
        : m_values(values), m_report(report), m_server(server)
    {
        // The last byte of both texts is forced to zero, so a field filled to its end still reads
        // as a terminated string.
        m_server.szServer[sizeof(m_server.szServer) - 1] = 0;
        m_server.szPath[sizeof(m_server.szPath) - 1] = 0;
    }
    ULONG AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRefs); }
    ULONG Release() override
    {
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    BOOL GetReport(KRP_REPORT* pReport) override
    {
        if (pReport == NULL)
            return FALSE;
        *pReport = m_report;
        return TRUE;
    }
    BOOL GetValue(LPCSTR pszKey, char* pszValue, int nSize) override
    {
        if (pszKey == NULL || pszValue == NULL || nSize <= 0)
            return FALSE;
        for (const auto& value : m_values)
        {
            if (value.first == pszKey)
            {
                // The terminator must fit too: a value of 4 characters needs nSize 5, and with 4
                // the buffer stays untouched.
                if (value.second.size() + 1 > (size_t)nSize)
                    return FALSE;
                memcpy(pszValue, value.second.c_str(), value.second.size() + 1);
                return TRUE;
            }
        }
        return FALSE;
    }
    BOOL GetServer(KRP_SERVER* pServer) override
    {
        if (pServer == NULL)
            return FALSE;
        *pServer = m_server;
        return TRUE;
    }

private:
    // Starts at 1: the creator owns the first reference.
    LONG m_nRefs = 1;
    std::vector<std::pair<std::string, std::string>> m_values;
    KRP_REPORT m_report;
    KRP_SERVER m_server;
};
