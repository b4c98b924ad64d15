#pragma once
// Blocks of fixed-size elements for the linked collections: nodes of the lists and
// associations of the maps are taken from blocks that are freed together.
#include "afxbase.h"

struct alignas(16) CPlex
{
    CPlex* pNext;

    void* data() { return this + 1; }

    // Allocates a block of nMax elements of cbElement bytes and links it at the head of the
    // chain; throws CMemoryException when the size overflows or memory is short.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement);
    // Frees this block and every block after it.
    void FreeDataChain();
};
