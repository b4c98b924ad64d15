#pragma once
#include <afx.h>

#include <vector>

// Good frames waiting for the decoder, copied one after another (length, then checksum byte
// + payload) so a burst costs one queue entry and a few allocations instead of one per frame.
class CFrameBatch : public CObject
{
public:
    enum { MaxFrames = 512, MaxBytes = 65536 };

    // Appends a copy; FALSE (nothing appended) when the batch is full.
    BOOL Add(const BYTE* block, int length);
    int Frames() const { return m_nFrames; }
    int Bytes() const { return m_nBytes; }      // frame bytes, without the lengths
    // Frame at offset (start at 0): its block and length; returns the next offset, or -1 at
    // the end.
    int Next(int offset, const BYTE*& block, int& length) const;

private:
    std::vector<BYTE> m_data;
    int m_nFrames = 0;
    int m_nBytes = 0;
};
