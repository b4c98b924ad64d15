// Per-thread registry of handle maps, kept in fiber-local storage, and the idle-time
// deletion of temporary wrappers.
#include "afxhandlemap.h"
#include "afxexcept.h"
#include <vector>

namespace {

struct ThreadMaps
{
    struct Entry
    {
        const void* pKey;
        CHandleMapBase* pMap;
    };
    std::vector<Entry> entries;
};

// Thread exit: each map deletes its temporary wrappers, then the registry goes.
void WINAPI FreeThreadMaps(void* pv)
{
    ThreadMaps* pMaps = static_cast<ThreadMaps*>(pv);
    if (pMaps == NULL)
        return;
    // a wrapper's destructor may still look a map up: take each map out before deleting it
    while (!pMaps->entries.empty())
    {
        CHandleMapBase* pMap = pMaps->entries.back().pMap;
        pMaps->entries.pop_back();
        delete pMap;
    }
    delete pMaps;
}

DWORD MapsSlot()
{
    static const DWORD s_dwSlot = FlsAlloc(&FreeThreadMaps);
    return s_dwSlot;
}

ThreadMaps* GetThreadMaps(bool bCreate)
{
    DWORD dwSlot = MapsSlot();
    if (dwSlot == FLS_OUT_OF_INDEXES)
        return NULL;
    ThreadMaps* pMaps = static_cast<ThreadMaps*>(FlsGetValue(dwSlot));
    if (pMaps == NULL && bCreate)
    {
        pMaps = new ThreadMaps;
        FlsSetValue(dwSlot, pMaps);
    }
    return pMaps;
}

} // namespace

CHandleMapBase* AFXAPI AfxFindThreadHandleMap(const void* pKey)
{
    ThreadMaps* pMaps = GetThreadMaps(false);
    if (pMaps == NULL)
        return NULL;
    for (const ThreadMaps::Entry& entry : pMaps->entries)
    {
        if (entry.pKey == pKey)
            return entry.pMap;
    }
    return NULL;
}

void AFXAPI AfxAddThreadHandleMap(const void* pKey, CHandleMapBase* pMap)
{
    ThreadMaps* pMaps = GetThreadMaps(true);
    if (pMaps == NULL)
        AfxThrowMemoryException();
    pMaps->entries.push_back({pKey, pMap});
}

void AFXAPI AfxDeleteTempMaps()
{
    ThreadMaps* pMaps = GetThreadMaps(false);
    if (pMaps == NULL)
        return;
    for (size_t i = 0; i < pMaps->entries.size(); i++)
        pMaps->entries[i].pMap->DeleteTemp();
}
