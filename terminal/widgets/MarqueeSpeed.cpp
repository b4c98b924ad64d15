/*
 * Sets a speed level, returning the old one, or -1 when out of range.
 */
#include "MarqueeSpeed.h"

int CMarqueeSpeed::SetLevel(int nLevel)
{
    if (nLevel < kMinLevel || nLevel > kMaxLevel)
        return -1;
    const int nOld = m_nLevel;
    m_nLevel = nLevel;
    return nOld;
}
