#pragma once
// CMarqueeSpeed: how fast a scrolling marquee moves (level 0-6) and the size of its text.
#include <afxwin.h>

class CMarqueeSpeed
{
public:
    enum
    {
        kMinLevel = 0,
        kMaxLevel = 6,
        kDefaultLevel = 3,
        kDefaultTextSize = 12
    };

    CMarqueeSpeed() : m_nLevel(kDefaultLevel), m_nTextSize(kDefaultTextSize) {}

    int GetLevel() const { return m_nLevel; }
    // The previous level; a level outside 0-6 is ignored and answered with -1.
    int SetLevel(int nLevel);
    int GetTextSize() const { return m_nTextSize; }
    void SetTextSize(int nSize) { m_nTextSize = nSize; }

private:
    int m_nLevel;
    int m_nTextSize;
};
