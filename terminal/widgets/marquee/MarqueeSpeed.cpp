/*
 * Turns a speed level and a text size into pixels per move and ticks per move; values out of range
 * leave the old setting.
 */
#include "MarqueeSpeed.h"

namespace {
const int kSteps[CMarqueeSpeed::kMaxLevel + 1] = {4, 1, 1, 2, 1, 1, 1};
const int kDivisors[CMarqueeSpeed::kMaxLevel + 1] = {1, 1, 1, 1, 1, 1, 1};
} // namespace

int CMarqueeSpeed::SetLevel(int nLevel)
{
    if (nLevel < kMinLevel || nLevel > kMaxLevel)
        return -1;
    const int nOld = m_nLevel;
    m_nLevel = nLevel;
    return nOld;
}

void CMarqueeSpeed::SetTextSize(int nSize)
{
    if (nSize >= kMinTextSize && nSize <= kMaxTextSize)
        m_nTextSize = nSize;
}

int CMarqueeSpeed::GetStep() const
{
    // Integer arithmetic: at one and a half times the default size, step 4 becomes 6 while step 1
    // stays 1.
    int nStep = kSteps[m_nLevel];
    if (m_nTextSize > kDefaultTextSize)
        nStep = nStep * m_nTextSize / kDefaultTextSize;
    return nStep < 1 ? 1 : nStep;
}

int CMarqueeSpeed::GetDivisor() const
{
    return kDivisors[m_nLevel];
}

void CMarqueeSpeed::CopyFrom(const CMarqueeSpeed& other)
{
    m_nLevel = other.m_nLevel;
    m_nTextSize = other.m_nTextSize;
}
