/*
 * Keeps the table from request id to parser maker behind one mutex, so makers can be set, removed
 * and looked up from different threads.
 */
#include "TSParserRegistry.h"

#include <new>

CTSParserRegistry& CTSParserRegistry::Instance()
{
    static CTSParserRegistry s_registry;
    return s_registry;
}

void CTSParserRegistry::Register(int requestId, TSParserMaker maker)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (maker == nullptr)
        m_makers.erase(requestId);
    else
        m_makers[requestId] = maker;
}

bool CTSParserRegistry::IsRegistered(int requestId) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_makers.count(requestId) != 0;
}

CTSReplyParser* CTSParserRegistry::Create(int requestId) const
{
    TSParserMaker maker = nullptr;
    {
        // The lock covers the lookup alone. The maker runs after its release and may use the
        // registry itself without a deadlock.
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_makers.find(requestId);
        if (it == m_makers.end())
            return nullptr;
        maker = it->second;
    }
    return maker(requestId);
}
