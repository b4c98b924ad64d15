#pragma once
// Fixed values of the gateway's transport in one object. Defaults are the product's values;
// tests change them through the same object. The stamp key is a secret: never logged.
#include <windows.h>

#include <mutex>
#include <string>

// Local time now, as GetLocalTime gives it.
typedef void (*TSClockProc)(SYSTEMTIME* now);

struct CTSSettingsData
{
    std::string strStampKey;                     // the Hong Kong stamp key, 14 ASCII characters
    DWORD dwTimeoutMs = 120000;                  // connect and each receive of a POST
    DWORD dwReplyCap = 8 * 1024 * 1024;          // largest reply; a longer one fails
    TSClockProc pfnClock = nullptr;              // null: GetLocalTime
    CTSSettingsData();
};

class CTSSettings
{
public:
    static CTSSettings& Instance();

    CTSSettingsData Get() const;
    void Set(const CTSSettingsData& data);
    void Reset();                                // back to the defaults

    std::string StampKey() const;
    DWORD TimeoutMs() const;
    DWORD ReplyCap() const;
    void Now(SYSTEMTIME* now) const;
    static const char* DefaultStampKey();

private:
    CTSSettings() = default;
    mutable std::mutex m_mutex;
    CTSSettingsData m_data;
};
