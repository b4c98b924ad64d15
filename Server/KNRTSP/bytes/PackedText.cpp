/*
 * Expands packed feed bytes to characters through one decoding loop and delivers the result as a
 * new string, in a caller's array or appended to a byte buffer.
 */
#include "bytes/PackedText.h"

#include "bytes/ByteBuffer.h"

namespace {

// Code to character; 0 where the code produces nothing (0 and the pad 15).
const char kNibble[16] = {0,   '0', '1', '2', '3', '4', '5', '6',
                          '7', '8', '9', 0x04, 0x05, 0x06, '-', 0};

// Decodes into out (room for 2 * length bytes); returns the output length.
int Decode(const BYTE* bytes, int length, char* out)
{
    int n = 0;
    bool packed = true;
    for (int i = 0; i < length; ++i) {
        BYTE b = bytes[i];
        // Tested before the byte is split into codes, so 0x0F is a switch in both states and
        // cannot be sent as a plain byte.
        if (b == 0x0F) {
            packed = !packed;
        } else if (!packed) {
            out[n++] = (char)b;
        } else {
            // Codes 1 to 10 are the digits 0 to 9, so 0x23 0x4F gives "123" and the pad adds
            // nothing.
            char hi = kNibble[b >> 4];
            char lo = kNibble[b & 0x0F];
            if (hi)
                out[n++] = hi;
            if (lo)
                out[n++] = lo;
        }
    }
    return n;
}

} // namespace

CString DecodePackedText(const BYTE* bytes, int length)
{
    CString text;
    // The upper limit keeps length * 2 within an int.
    if (!bytes || length <= 0 || length > 0x3FFFFFFF)
        return text;
    char* buf = text.GetBuffer(length * 2);
    int n = Decode(bytes, length, buf);
    // The length is passed because plain bytes may include a NUL, which would end the text early.
    text.ReleaseBuffer(n);
    return text;
}

int DecodePackedText(const BYTE* bytes, int length, char* out, int size)
{
    if (!out || size <= 0)
        return -1;
    if (!bytes || length <= 0) {
        out[0] = 0;
        return 0;
    }
    if (length > (size - 1) / 2)
        return -1;
    int n = Decode(bytes, length, out);
    out[n] = 0;
    return n;
}

void DecodePackedText(const BYTE* bytes, int length, CByteBuffer& out)
{
    if (!bytes || length <= 0 || length > CByteBuffer::MaxCapacity / 2)
        return;
    CString text = DecodePackedText(bytes, length);
    out.Append((LPCTSTR)text, text.GetLength());
}
