#pragma once
// Process-wide table of allocated blocks addressed by 32-bit ids, for records whose
// 32-bit fields once held pointers. Blocks come from the process heap.
#include <windows.h>

// Copies size bytes into a new block; returns its id (0 on failure or size 0).
UINT32 OvsBlockAdd(const void* data, size_t size);
// The block of an id, or null; *size (optional) receives its size.
const void* OvsBlockGet(UINT32 id, size_t* size = nullptr);
// Frees the block of an id; unknown ids and 0 are ignored.
void OvsBlockFree(UINT32 id);
