/*
 * Keeps the subscription and client reference counts with interlocked operations, without taking
 * m_lock. Raising is a plain increment; lowering goes through a compare-exchange loop that stops
 * at 0, so a surplus call cannot drive a count negative.
 */
#include "objects/FeedObject.h"

#include <string.h>

CFeedObject::CFeedObject() : m_bHasData(0), m_bAllocated(0), m_nRefs(0)
{
    memset(m_counts, 0, sizeof(m_counts));
    memset(m_fixCounts, 0, sizeof(m_fixCounts));
}

CFeedObject::~CFeedObject()
{
}

int CFeedObject::IsSubscribed(int index) const
{
    if (index > 16)
        return 0;
    if (index >= 0)
        return GetCount(index) > 0;
    // A negative index asks for any subscription and is the only way to include the fixed-page
    // counters. They are read one after another, so the answer is no snapshot.
    for (int i = 0; i < 17; ++i) {
        if (GetCount(i) > 0)
            return 1;
    }
    for (int i = 0; i < 2; ++i) {
        if (InterlockedCompareExchange(const_cast<LONG*>(&m_fixCounts[i]), 0, 0) > 0)
            return 1;
    }
    return 0;
}

BOOL CFeedObject::HasTickSubscription() const
{
    for (int i = 1; i <= 16; ++i) {
        if (GetCount(i) > 0)
            return TRUE;
    }
    return FALSE;
}

LONG CFeedObject::GetCount(int index) const
{
    if (index < 0 || index > 16)
        return 0;
    // Exchanging 0 for 0 changes nothing and returns the current value, which makes this an atomic
    // read.
    return InterlockedCompareExchange(const_cast<LONG*>(&m_counts[index]), 0, 0);
}

// Lowers the counter by one unless it is already 0; returns what it holds then (0 at least).
static LONG LowerNotBelowZero(LONG* counter)
{
    LONG value = InterlockedCompareExchange(counter, 0, 0);
    while (value > 0) {
        // Writes only if the counter still holds value. If 2 was read but another thread has made
        // it 1, seen is 1 and the next round tries 1 to 0.
        LONG seen = InterlockedCompareExchange(counter, value - 1, value);
        if (seen == value)
            return value - 1;
        value = seen;
    }
    return 0;
}

void CFeedObject::AddClientRef()
{
    InterlockedIncrement(&m_nRefs);
}

int CFeedObject::ReleaseClientRef()
{
    return (int)LowerNotBelowZero(&m_nRefs);
}

void CFeedObject::RaiseCount(int index)
{
    if (index >= 0 && index <= 16)
        InterlockedIncrement(&m_counts[index]);
}

void CFeedObject::LowerCount(int index)
{
    if (index >= 0 && index <= 16)
        LowerNotBelowZero(&m_counts[index]);
}

void CFeedObject::RaiseFixCount(int index)
{
    if (index >= 0 && index <= 1)
        InterlockedIncrement(&m_fixCounts[index]);
}

void CFeedObject::LowerFixCount(int index)
{
    if (index >= 0 && index <= 1)
        LowerNotBelowZero(&m_fixCounts[index]);
}
