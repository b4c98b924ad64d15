#pragma once
// Periods and installation values of the login service. Defaults are the service's
// standard values; tests shorten the periods through the same object.
#include <windows.h>

#include <mutex>
#include <string>

#include "SharedCipherKey.h"

struct COvsSettingsData
{
    int nSessionCheckPeriod = 120;       // seconds between session checks
    int nAuthCheckPeriod = 1800;         // seconds between rights checks
    int nRequestTimeout = 60000;         // milliseconds per HTTP request
    int nUpdaterTick = 10;               // seconds between updater ticks
    int nConfigCheckPeriod = 307;        // seconds
    int nMessageCheckPeriod = 271;       // seconds
    int nVersionCheckPeriod = 3599;      // seconds
    int nWorkerStopWait = 5000;          // milliseconds before a busy stopping worker is logged
    std::string strSharedKey;            // cipher shared constant (36 characters, GUID form)
    COvsSettingsData();
};

class COvsSettings
{
public:
    static COvsSettings& Instance();

    COvsSettingsData Get() const;
    void Set(const COvsSettingsData& data);
    void Reset();                                   // back to the defaults

    std::string SharedKey() const;
    void SetSharedKey(const char* key);             // empty or null: the default
    static const char* DefaultSharedKey();

private:
    COvsSettings() = default;
    mutable std::mutex m_mutex;
    COvsSettingsData m_data;
};
