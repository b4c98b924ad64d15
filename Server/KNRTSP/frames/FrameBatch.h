#pragma once
#include <afx.h>

#include <vector>

#include "frames/FrameProtocol.h"

// Good frames waiting for the decoder: their bytes one after another and where each block
// (checksum byte + payload) lies in them, so a burst costs one queue entry and a few
// allocations instead of one per frame.
class CFrameBatch : public CObject
{
public:
    enum { MaxFrames = 512, MaxBytes = 65536 };

    // Appends a copy of one block; FALSE (nothing appended) when the batch holds MaxFrames
    // frames or MaxBytes bytes already.
    BOOL Add(const BYTE* block, int length);
    // Appends count frames of data in one copy: the bytes from the first block's start to the
    // last block's end (frames that follow one another in data). No limit applies.
    void AddRun(const BYTE* data, const RTFrameSpan* spans, int count);
    // Takes other's storage, emptied, so its memory serves again without new allocations.
    void TakeStorage(CFrameBatch& other);
    size_t Capacity() const { return m_data.capacity(); }
    int Frames() const { return (int)m_frames.size(); }
    int Bytes() const { return m_nBytes; }      // frame bytes, without what lies between
    // Block of frame i (0 .. Frames() - 1) and its length.
    const BYTE* Frame(int i, int& length) const
    {
        length = m_frames[(size_t)i].length;
        return m_data.data() + m_frames[(size_t)i].offset;
    }

private:
    std::vector<BYTE> m_data;
    std::vector<RTFrameSpan> m_frames;      // offsets into m_data
    int m_nBytes = 0;
};
