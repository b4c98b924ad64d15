// CPlex: the blocks of elements the lists and maps allocate from.
#include "afxplex_.h"
#include "afxexcept.h"
#include <new>
#include <stdint.h>

// The new block becomes the head of the chain; its element bytes are left unconstructed.
CPlex* PASCAL CPlex::Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
{
    if (nMax == 0 || cbElement == 0)
        AfxThrowInvalidArgException();
    // Dividing keeps the check itself from overflowing, as the product could.
    if (nMax > (SIZE_MAX - sizeof(CPlex)) / cbElement)
        AfxThrowMemoryException();
    void* pMem = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
    if (pMem == NULL)
        AfxThrowMemoryException();
    CPlex* p = ::new (pMem) CPlex;
    p->pNext = pHead;
    pHead = p;
    return p;
}

void CPlex::FreeDataChain()
{
    CPlex* p = this;
    while (p != NULL)
    {
        // The link has to be read before the block that holds it is freed.
        CPlex* pNext = p->pNext;
        p->~CPlex();
        ::operator delete(static_cast<void*>(p));
        p = pNext;
    }
}
