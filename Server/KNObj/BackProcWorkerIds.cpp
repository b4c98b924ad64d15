/*
 * Gives worker pointers 32-bit ids and finds the pointer again from an id, using two mirrored maps
 * under one slim lock. IdOf creates and fills both maps, Find only reads them, and entries stay
 * once added.
 */
#include "BackProcWorkerIds.h"

#include <map>

namespace
{
// Worker pointer <-> 32-bit id.
SRWLOCK g_workerLock = SRWLOCK_INIT;
std::map<void*, UINT32>* g_workerIds = nullptr;
std::map<UINT32, void*>* g_workers = nullptr;
UINT32 g_lastWorkerId = 0;
} // namespace

UINT32 CBackProcWorkerIds::IdOf(void* worker)
{
    if (!worker) return 0;
    AcquireSRWLockExclusive(&g_workerLock);
    UINT32 id = 0;
    try {
        if (!g_workerIds) {
            g_workerIds = new std::map<void*, UINT32>();
            g_workers = new std::map<UINT32, void*>();
        }
        auto it = g_workerIds->find(worker);
        if (it != g_workerIds->end()) {
            id = it->second;
        } else {
            // Skips 0, which stands for no worker, and ids in use: after 0xFFFFFFFF the counter
            // wraps to 0 and goes on to 1 or the next free id.
            do {
                ++g_lastWorkerId;
            } while (g_lastWorkerId == 0 || g_workers->count(g_lastWorkerId));
            id = g_lastWorkerId;
            (*g_workerIds)[worker] = id;
            (*g_workers)[id] = worker;
        }
    } catch (...) {
        id = 0;
    }
    ReleaseSRWLockExclusive(&g_workerLock);
    return id;
}

void* CBackProcWorkerIds::Find(UINT32 id)
{
    void* worker = nullptr;
    AcquireSRWLockShared(&g_workerLock);
    if (g_workers) {
        auto it = g_workers->find(id);
        if (it != g_workers->end()) worker = it->second;
    }
    ReleaseSRWLockShared(&g_workerLock);
    return worker;
}
