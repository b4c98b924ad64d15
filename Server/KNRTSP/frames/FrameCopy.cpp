/*
 * Keeps its own copy of one block; a length of zero or less gives NULL and 0.
 */
#include "frames/FrameCopy.h"

#include <string.h>

CFrameCopy::CFrameCopy(const BYTE* block, int length) : m_pData(NULL), m_nLength(0)
{
    if (length > 0) {
        m_pData = new BYTE[(size_t)length];
        memcpy(m_pData, block, (size_t)length);
        m_nLength = length;
    }
}

CFrameCopy::~CFrameCopy()
{
    delete[] m_pData;
}
