#pragma once
// An integer guarded by its own mutex.
#include <mutex>

class CLockedValue
{
public:
    explicit CLockedValue(int value = 0) : m_value(value) {}
    CLockedValue(const CLockedValue&) = delete;
    CLockedValue& operator=(const CLockedValue&) = delete;

    int Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    void Set(int value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = value;
    }
    // Sets the value and gives the one it replaced.
    int Exchange(int value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int old = m_value;
        m_value = value;
        return old;
    }

private:
    mutable std::mutex m_mutex;
    int m_value;
};
