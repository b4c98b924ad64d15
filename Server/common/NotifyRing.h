#pragma once
// Ring of fixed-size notify records, shared by the client libraries' sinks. A sink pushes one
// record per event and posts the returned slot index to its window; the window reads the slot
// back. Slots are never marked as read: a slot is overwritten N pushes after it was written.
#include <windows.h>

#include <cstddef>
#include <cstring>

class CNotifyRingBase
{
public:
    explicit CNotifyRingBase(size_t recordSize);
    ~CNotifyRingBase();
    CNotifyRingBase(const CNotifyRingBase&) = delete;
    CNotifyRingBase& operator=(const CNotifyRingBase&) = delete;

    // A zero-filled array of n records; write index 0. 1 on success, 0 when memory runs out.
    int Allocate(int n);
    // Frees the array; count, write index and last index become 0.
    void Reset();
    // Copies n records (n * record size bytes) from the write index on, wrapping to slot 0.
    // Returns the index of the slot written last; 0 (nothing stored) without an array.
    int Push(const void* records, int n);
    // Copies slot index into record (one record size). False for an index outside the ring.
    bool Read(int index, void* record) const;

    int Count() const;
    int WriteIndex() const;
    int LastIndex() const;
    size_t RecordSize() const { return m_recordSize; }

private:
    const size_t m_recordSize;
    BYTE* m_slots = nullptr;
    int m_count = 0;
    int m_write = 0;
    int m_last = 0;
    mutable CRITICAL_SECTION m_cs;
};

// R: { INT32 code; BYTE payload[P]; INT32 length; } (a packed, fixed-size record).
template <class R>
class CNotifyRing : public CNotifyRingBase
{
public:
    CNotifyRing() : CNotifyRingBase(sizeof(R)) {}

    int Push(const R& record) { return CNotifyRingBase::Push(&record, 1); }

    // Copies the payload of slot index (its length, at most the payload's size) into buffer,
    // which must hold sizeof(R::payload) bytes, and sets *code. Nothing is written for an
    // index outside the ring.
    bool ReadPayload(int index, void* buffer, int* code) const
    {
        R record;
        if (!Read(index, &record)) return false;
        size_t cb = record.length < 0 ? 0 : (size_t)record.length;
        if (cb > sizeof(record.payload)) cb = sizeof(record.payload);
        if (buffer && cb) memcpy(buffer, record.payload, cb);
        if (code) *code = record.code;
        return true;
    }
};
