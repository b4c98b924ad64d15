#pragma once
#include <afx.h>

// Background workers of the real-time provider travel to clients as 4-byte handles: a 32-bit id
// of this table stands for the provider's worker pointer (the same worker always has the same id).
class CBackProcWorkerIds
{
public:
    static UINT32 IdOf(void* worker);       // 0 for a null worker
    static void* Find(UINT32 id);           // null when unknown
};
