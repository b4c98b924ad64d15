/*
 * Builds outgoing frames and finds frames in received bytes. RTScanFrames walks a buffer once,
 * collects spans and passes them to the sink in groups, then reports how many leading bytes are
 * finished. RTScanRing repeats that over windows of a ring, removing the finished bytes each time.
 * Checksums are written here but not verified by the scan; the sink gets the checksum byte with
 * each block.
 */
#include "frames/FrameProtocol.h"

#include <string.h>

#include <vector>

#include "bytes/ByteRing.h"

BYTE RTFrameChecksum(const BYTE* data, int length)
{
    BYTE sum = 0;
    for (int i = 0; i < length; ++i)
        sum = (BYTE)(sum + data[i]);
    return sum;
}

int BuildFrame(BYTE* buffer, const void* payload, int length)
{
    if (!buffer || length < 0 || length > RT_FRAME_MAX_PAYLOAD || (length > 0 && !payload))
        return 0;
    buffer[0] = RT_FRAME_START;
    buffer[1] = 0;
    if (length > 0)
        memcpy(buffer + 2, payload, (size_t)length);
    buffer[1] = RTFrameChecksum(buffer + 2, length);
    buffer[2 + length] = RT_FRAME_END;
    return length + 3;
}

int BuildFrame(BYTE* buffer, LPCTSTR payload)
{
    size_t length = payload ? strlen(payload) : 0;
    if (length > RT_FRAME_MAX_PAYLOAD)
        return 0;
    return BuildFrame(buffer, payload, (int)length);
}

int RTScanFrames(const BYTE* data, int length, CFrameSink* sink, int* consumed)
{
    enum { SpanChunk = 512 };
    RTFrameSpan spans[SpanChunk];
    int spanCount = 0;
    int frames = 0;
    int used = 0;           // leading bytes done with
    int start = -1;
    if (!data || length < 0)
        length = 0;
    if (sink)
        sink->BeginBlock();
    for (int i = 0; i < length; ++i) {
        BYTE b = data[i];
        // A start byte inside an open frame abandons that frame and begins a new one.
        if (b == RT_FRAME_START) {
            start = i;
            ++i;            // the checksum byte may hold any value
        } else if (b == RT_FRAME_END && start >= 0) {
            // For the bytes 02 41 41 03 at index 0, frameLength is 4 and the span is offset 1,
            // length 2.
            int frameLength = i - start + 1;
            if (frameLength <= RT_FRAME_MAX) {
                spans[spanCount].offset = start + 1;
                spans[spanCount].length = frameLength - 2;
                if (++spanCount == SpanChunk) {
                    if (sink)
                        sink->ReceiveFrames(data, spans, spanCount);
                    spanCount = 0;
                }
                ++frames;
            }
            // An oversized frame is passed over too, though it is neither handed on nor counted.
            used = i + 1;
            start = -1;
        }
    }
    if (sink) {
        if (spanCount > 0)
            sink->ReceiveFrames(data, spans, spanCount);
        sink->EndBlock();
    }
    if (start < 0) {
        // No frame can begin in what is left.
        used = length;
    } else if (length - start >= RT_FRAME_MAX) {
        // An open frame already too long to be accepted.
        used = length;
    } else {
        used = start;
    }
    if (consumed)
        *consumed = used;
    return frames;
}

int RTScanRing(CByteRing& ring, CFrameSink* sink, int windowSize)
{
    // A full window of at least RT_FRAME_MAX bytes is always consumed in part, even if it holds
    // only an open frame, so the loop cannot stall on a long one.
    if (windowSize < RT_FRAME_MAX)
        windowSize = RT_FRAME_MAX;
    int frames = 0;
    std::vector<BYTE> window;
    while (ring.Count() > 0) {
        int n = ring.Count() < windowSize ? ring.Count() : windowSize;
        window.resize((size_t)n);
        n = ring.Peek(window.data(), n, FALSE);
        int used = 0;
        frames += RTScanFrames(window.data(), n, sink, &used);
        if (used <= 0)
            break;      // a partial frame waits for more bytes
        ring.Skip(used);
    }
    return frames;
}
