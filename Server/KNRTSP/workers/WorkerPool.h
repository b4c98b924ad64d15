#pragma once
// A pool of queue workers serving one queue, each slot a CQueueWorker that passes its index
// to the pool's owner.
#include <afx.h>

#include "workers/QueueWorker.h"

// Owner of a worker pool: the queue worker's operations with the slot index (0..size-1).
class IWorkerPoolOwner
{
public:
    virtual ~IWorkerPoolOwner() {}
    virtual CRequestQueue* GetQueue(int index) = 0;
    virtual int OnThreadStart(int index) = 0;
    virtual int Process(CObject* request, int index) = 0;
    virtual void OnThreadEnd(int index) = 0;
    // TRUE: each wake-up of a slot takes everything queued (for a queue fed by Append).
    virtual BOOL TakesBatches(int /*index*/) { return FALSE; }
};

class CWorkerPool
{
public:
    CWorkerPool(IWorkerPoolOwner* owner, int size);
    ~CWorkerPool();     // stops the slots; each slot's destructor joins its thread

    // Makes the slots on the first call; starts every slot that is not running. 1/0
    // (on failure the slots already started are stopped).
    int Start();
    // Signals every slot, then waits for them within one stop grace; a slot still running
    // then is logged and joined later.
    void Stop();
    int GetSize() const { return m_nSize; }
    int RunningCount() const;
    void SetStopGrace(int ms) { m_nGraceMs = ms; }

private:
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // One slot: the queue worker and the owner calls it makes with its index.
    class CSlot : public IQueueWorkerOwner
    {
    public:
        CSlot(IWorkerPoolOwner* owner, int index) : m_pOwner(owner), m_nIndex(index), m_worker(this) {}
        CRequestQueue* GetQueue() override { return m_pOwner->GetQueue(m_nIndex); }
        int OnThreadStart() override { return m_pOwner->OnThreadStart(m_nIndex); }
        int Process(CObject* request) override { return m_pOwner->Process(request, m_nIndex); }
        void OnThreadEnd() override { m_pOwner->OnThreadEnd(m_nIndex); }
        BOOL TakesBatches() override { return m_pOwner->TakesBatches(m_nIndex); }

        IWorkerPoolOwner* m_pOwner;
        int m_nIndex;
        CQueueWorker m_worker;  // last: joined before the slot goes away
    };

    IWorkerPoolOwner* m_pOwner;
    int m_nSize;
    CSlot** m_pSlots;
    int m_nGraceMs;
    CRITICAL_SECTION m_cs;
};
