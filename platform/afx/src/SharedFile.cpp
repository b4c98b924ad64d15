// CSharedFile: a memory file in a global memory block.
#include "afxfile.h"

// Keeps a CMemFile's bytes in a global memory block, so that m_lpBuffer is the locked address of
// m_hGlobalMemory. The block comes either from Alloc and Realloc or from a caller through
// SetHandle; m_bAutoDelete is FALSE in the second case, and Close then unlocks the block without
// freeing it. Detach hands the block out unlocked and leaves the file empty.
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(NULL), m_bAllowGrow(TRUE)
{
}

CSharedFile::~CSharedFile()
{
    // Closing has to happen here: in the base destructor virtual calls no longer reach this
    // class's Free.
    if (m_lpBuffer != NULL)
        Close();
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    if (hGlobalMemory == NULL)
        AfxThrowInvalidArgException();
    Close();
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(hGlobalMemory));
    if (lpBuffer == NULL)
        AfxThrowMemoryException();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = lpBuffer;
    // GlobalSize may exceed the size once asked for, as allocations are rounded up, so the file
    // length can include padding.
    m_nBufferSize = m_nFileSize = ::GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    m_bAllowGrow = bAllowGrow;
    m_bAutoDelete = FALSE;   // the caller's block
    if (m_nGrowBytes == 0)
        m_nGrowBytes = 4096;
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL hMem = m_hGlobalMemory;
    if (hMem != NULL)
        ::GlobalUnlock(hMem);
    m_hGlobalMemory = NULL;
    m_lpBuffer = NULL;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    m_bAllowGrow = TRUE;
    return hMem;
}

void CSharedFile::Close()
{
    // Handle and buffer are cleared first so that the base Close finds nothing to free.
    if (m_hGlobalMemory != NULL && !m_bAutoDelete)
    {
        // a block given by SetHandle stays with its owner
        ::GlobalUnlock(m_hGlobalMemory);
        m_hGlobalMemory = NULL;
        m_lpBuffer = NULL;
    }
    CMemFile::Close();
    m_bAutoDelete = TRUE;
    m_bAllowGrow = TRUE;
}

void CSharedFile::GrowFile(SIZE_T dwNewLen)
{
    // A fixed block of 4096 bytes accepts a length of 4096 and refuses 4097.
    if (dwNewLen > m_nBufferSize && !m_bAllowGrow)
        AfxThrowMemoryException();
    CMemFile::GrowFile(dwNewLen);
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL hMem = ::GlobalAlloc(m_nAllocFlags, nBytes);
    if (hMem == NULL)
        return NULL;
    BYTE* lpBuffer = static_cast<BYTE*>(::GlobalLock(hMem));
    if (lpBuffer == NULL)
    {
        ::GlobalFree(hMem);
        return NULL;
    }
    m_hGlobalMemory = hMem;
    return lpBuffer;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    if (lpMem == NULL || m_hGlobalMemory == NULL)
        return Alloc(nBytes);
    ::GlobalUnlock(m_hGlobalMemory);
    HGLOBAL hNew = ::GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (hNew == NULL)
    {
        // the old block is still there: lock it again so that the file stays usable
        ::GlobalLock(m_hGlobalMemory);
        return NULL;
    }
    // A moveable block may come back under another handle.
    m_hGlobalMemory = hNew;
    return static_cast<BYTE*>(::GlobalLock(hNew));
}

void CSharedFile::Free(BYTE* lpMem)
{
    if (lpMem == NULL || m_hGlobalMemory == NULL)
        return;
    ::GlobalUnlock(m_hGlobalMemory);
    ::GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = NULL;
}
