/*
 * Holds one settings object for the process, with a mutex taken around each read and write.
 * Readers receive copies, so a later Set does not alter values they already hold.
 */
#include "OvsSettings.h"

COvsSettingsData::COvsSettingsData() : strSharedKey(DefaultSharedCipherKey()) {}

COvsSettings& COvsSettings::Instance()
{
    static COvsSettings settings;
    return settings;
}

COvsSettingsData COvsSettings::Get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data;
}

void COvsSettings::Set(const COvsSettingsData& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data = data;
    // An empty key falls back to the default, the same rule SetSharedKey applies.
    if (m_data.strSharedKey.empty())
        m_data.strSharedKey = DefaultSharedCipherKey();
}

void COvsSettings::Reset()
{
    // Set takes the mutex itself; locking here too would deadlock, as std::mutex is not recursive.
    Set(COvsSettingsData());
}

std::string COvsSettings::SharedKey() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.strSharedKey;
}

void COvsSettings::SetSharedKey(const char* key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data.strSharedKey = (key != nullptr && *key != 0) ? key : DefaultSharedCipherKey();
}

const char* COvsSettings::DefaultSharedKey()
{
    return DefaultSharedCipherKey();
}
