#include "OvsSettings.h"

namespace
{
const char kDefaultSharedKey[] = "B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68";
}

COvsSettingsData::COvsSettingsData() : strSharedKey(kDefaultSharedKey) {}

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
    if (m_data.strSharedKey.empty())
        m_data.strSharedKey = kDefaultSharedKey;
}

void COvsSettings::Reset()
{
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
    m_data.strSharedKey = (key != nullptr && *key != 0) ? key : kDefaultSharedKey;
}

const char* COvsSettings::DefaultSharedKey()
{
    return kDefaultSharedKey;
}
