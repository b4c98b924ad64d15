/*
 * Holds the transport settings behind one mutex and hands out copies, so a reader on one thread is
 * not disturbed by a Set on another.
 */
#include "TSSettings.h"

namespace {

void LocalTime(SYSTEMTIME* now)
{
    GetLocalTime(now);
}

} // namespace

CTSSettingsData::CTSSettingsData() : strStampKey(CTSSettings::DefaultStampKey()) {}

CTSSettings& CTSSettings::Instance()
{
    static CTSSettings settings;
    return settings;
}

const char* CTSSettings::DefaultStampKey()
{
    return "TALORHKSTAMP14";
}

CTSSettingsData CTSSettings::Get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void CTSSettings::Set(const CTSSettingsData& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data = data;
}

void CTSSettings::Reset()
{
    // A newly built data object carries all defaults, the stamp key included, through its
    // constructor.
    Set(CTSSettingsData());
}

std::string CTSSettings::StampKey() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.strStampKey;
}

DWORD CTSSettings::TimeoutMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.dwTimeoutMs;
}

DWORD CTSSettings::ReplyCap() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.dwReplyCap;
}

void CTSSettings::Now(SYSTEMTIME* now) const
{
    TSClockProc clock;
    {
        // Only the pointer is read under the lock. The clock is called after the release, so one
        // that reads the settings does not deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        clock = m_data.pfnClock;
    }
    (clock != nullptr ? clock : LocalTime)(now);
}
