// Values of fixed-layout records read at a byte offset.
#pragma once

#include <windows.h>

#include <cstring>

// The value at nOffset (unaligned).
template <class T>
T ReadRecordValue(const void* pRecord, size_t nOffset)
{
    T value;
    memcpy(&value, static_cast<const BYTE*>(pRecord) + nOffset, sizeof(value));
    return value;
}
