#pragma once
// Base of the symbol and news objects: subscription counters, client references, the object
// lock and the store path.
#include <afx.h>
#include <afxmt.h>

#include "BusyLock.h"

class CFeedObject
{
public:
    CFeedObject();
    virtual ~CFeedObject();

    BOOL IsAllocated() const { return m_bAllocated != 0; }
    virtual int LoadFromStore() { return 0; }
    virtual int Store() = 0;
    // 0..16: whether that counter is positive; negative: whether any counter is.
    virtual int IsSubscribed(int index) const;
    // The counters alone (subscription texts, releasing storage), whatever IsSubscribed adds.
    int HasSubscription(int index) const { return CFeedObject::IsSubscribed(index); }
    // Whether one of tick boxes 1..16 has a positive counter.
    BOOL HasTickSubscription() const;
    virtual void Release() = 0;
    virtual int Allocate() = 0;
    virtual void FreeBoxes() = 0;

    // Counters 0 (quotes) and 1..16 (tick boxes); fixed pages 0..1. Out of range does
    // nothing; lowering never goes below 0.
    // References of the client interface: counted, never deleting; never below 0.
    void AddClientRef();
    int ReleaseClientRef();
    void RaiseCount(int index);
    void LowerCount(int index);
    void RaiseFixCount(int index);
    void LowerFixCount(int index);
    LONG GetCount(int index) const;

    LONG m_counts[17];
    LONG m_fixCounts[2];
    LONG m_bHasData;
    LONG m_bAllocated;
    LONG m_nRefs;
    CBusyLock m_lock;
    CCriticalSection m_fileLock;
    CString m_strPath;
};
