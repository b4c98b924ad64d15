#pragma once
// Frames of the feed push protocol: 0x02, checksum (8-bit sum of the payload), payload, 0x03.
// Client commands are built into a 4096-byte buffer; received frames longer than 4096 bytes
// (start to end byte) are dropped.
#include <afx.h>

#define RT_FRAME_START 0x02
#define RT_FRAME_END 0x03
#define RT_FRAME_MAX 4096
#define RT_FRAME_MAX_PAYLOAD (RT_FRAME_MAX - 3)

// A complete frame in a scanned buffer: its block (checksum byte + payload, no start or end
// byte) is length bytes at offset.
struct RTFrameSpan
{
    int offset;
    int length;
};

// Receiver of complete frames: block = checksum byte + payload (no start or end byte).
class CFrameSink
{
public:
    virtual ~CFrameSink() {}
    virtual int Receive(const BYTE* block, int length) = 0;
    // The next count frames of a scanned buffer, in order; data is valid during the call only.
    // By default each goes to Receive.
    virtual void ReceiveFrames(const BYTE* data, const RTFrameSpan* spans, int count)
    {
        for (int i = 0; i < count; ++i)
            Receive(data + spans[i].offset, spans[i].length);
    }
    // Called by a socket before it reads more: returns once the sink has room for more
    // frames (1), or when stopEvent is signalled (0).
    virtual int WaitForRoom(HANDLE /*stopEvent*/) { return 1; }
    // Bracket the frames of one scanned block, so a sink can do per-block work (the arrival
    // time) once instead of once a frame.
    virtual void BeginBlock() {}
    virtual void EndBlock() {}
};

// Writes the frame of payload into buffer (RT_FRAME_MAX bytes) and returns its length
// (payload length + 3); 0 when the payload does not fit.
int BuildFrame(BYTE* buffer, const void* payload, int length);
int BuildFrame(BYTE* buffer, LPCTSTR payload);

// Scans data for frames and hands each complete one of at most RT_FRAME_MAX bytes to sink
// in order (through ReceiveFrames, many at a time). *consumed is set to the number of leading bytes the caller removes: everything
// through the end byte of the last complete (or oversized) frame, and the bytes after it
// that cannot belong to a frame. What is left is at most one partial frame, shorter than
// RT_FRAME_MAX and starting with 0x02, to be scanned again with more bytes behind it.
// Returns the number of frames handed to the sink.
int RTScanFrames(const BYTE* data, int length, CFrameSink* sink, int* consumed);

class CByteRing;

// The same scan over a byte ring (the caller holds the ring's lock): windows of up to
// windowSize bytes (at least RT_FRAME_MAX) are scanned from the read position and what each
// scan consumed is removed, until only a partial frame or nothing is left. Returns the number
// of frames handed to the sink.
int RTScanRing(CByteRing& ring, CFrameSink* sink, int windowSize = 65536);

// 8-bit sum of the bytes.
BYTE RTFrameChecksum(const BYTE* data, int length);
