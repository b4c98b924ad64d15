/*
 * Copies caller data into heap blocks and files them in a map under 32-bit ids. One mutex guards
 * the map and the id counter, and each function takes it itself.
 */
#include "OvsBlockTable.h"

#include <cstring>
#include <map>
#include <mutex>

namespace
{
struct CBlock
{
    void* data;
    size_t size;
};

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::map<UINT32, CBlock>& Table()
{
    static std::map<UINT32, CBlock> table;
    return table;
}

UINT32 g_nextId = 1;
}

UINT32 OvsBlockAdd(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return 0;
    void* copy = HeapAlloc(GetProcessHeap(), 0, size);
    if (copy == nullptr)
        return 0;
    memcpy(copy, data, size);
    std::lock_guard<std::mutex> lock(TableLock());
    auto& table = Table();
    UINT32 id = g_nextId;
    // After 0xFFFFFFFF the counter wraps to 0, which means failure to callers, so 0 is skipped
    // along with ids still in use.
    while (id == 0 || table.count(id) != 0)
        ++id;
    g_nextId = id + 1;
    table[id] = CBlock{copy, size};
    return id;
}

const void* OvsBlockGet(UINT32 id, size_t* size)
{
    std::lock_guard<std::mutex> lock(TableLock());
    auto it = Table().find(id);
    if (it == Table().end())
    {
        if (size != nullptr)
            *size = 0;
        return nullptr;
    }
    if (size != nullptr)
        *size = it->second.size;
    // The pointer leaves the lock with the caller and stays valid only until OvsBlockFree is
    // called for this id.
    return it->second.data;
}

void OvsBlockFree(UINT32 id)
{
    void* data = nullptr;
    {
        std::lock_guard<std::mutex> lock(TableLock());
        auto it = Table().find(id);
        if (it == Table().end())
            return;
        data = it->second.data;
        Table().erase(it);
    }
    HeapFree(GetProcessHeap(), 0, data);
}
