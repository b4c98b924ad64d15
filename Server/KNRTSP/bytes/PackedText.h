#pragma once
// Packed digit text of the feed: two 4-bit codes per byte (digits, minus sign and the
// separators 0x04 to 0x06); the byte 0x0F switches between packed and plain bytes.
#include <afx.h>

class CByteBuffer;

CString DecodePackedText(const BYTE* bytes, int length);
// The same into out, which has room for size bytes, with a NUL after the text: the text's
// length, or -1 (nothing written) when out may be too small (it needs 2 * length + 1).
int DecodePackedText(const BYTE* bytes, int length, char* out, int size);
// The same, appended to the buffer (a NUL is kept after the output).
void DecodePackedText(const BYTE* bytes, int length, CByteBuffer& out);
