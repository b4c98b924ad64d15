#pragma once
// Deferred store worker: feed objects handed to Defer are stored and released on the next
// tick (every 15 s). The objects stay owned by their stores; StoreMgr never deletes them.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>

#include "PeriodicThread.h"

class CFeedObject;
class CFeedOwner;

class StoreMgr : public IPeriodicOwner
{
public:
    // Period and stop grace from the owner's settings (defaults when owner is null).
    explicit StoreMgr(CFeedOwner* owner = NULL);
    ~StoreMgr() override;   // stops the worker; pending entries are dropped

    int Start();
    void Stop();
    // Keeps the object under its store path, replacing an earlier entry of that path. 1/0.
    int Defer(CFeedObject* object);
    // Drops the pending entry of an object that is about to be deleted (waiting while a tick
    // is storing it). 1 when there was one.
    int Forget(CFeedObject* object);
    int PendingCount() const;
    // One pass now: every pending object that holds data is stored and released. Returns
    // the number of objects stored.
    int RunOnce();

    int OnTimerStart() override { return 0; }
    int OnTimerTick() override;
    void OnTimerEnd() override {}

private:
    CFeedObject* TakeNext();

    int m_nGraceMs;
    CPeriodicThread m_worker;
    CMapStringToPtr m_map;
    mutable CCriticalSection m_lock;
    POSITION m_pos;
    CFeedObject* m_pCurrent;    // being stored by a tick
};
