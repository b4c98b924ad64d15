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
        kDefaultTextSize = 12,
        kMinTextSize = 8,
        kMaxTextSize = 28
    };

    CMarqueeSpeed() : m_nLevel(kDefaultLevel), m_nTextSize(kDefaultTextSize) {}
    virtual ~CMarqueeSpeed() {}

    int GetLevel() const { return m_nLevel; }
    // The previous level; a level outside 0-6 is ignored and answered with -1.
    int SetLevel(int nLevel);
    int GetTextSize() const { return m_nTextSize; }
    // Sizes outside 8-28 are ignored.
    void SetTextSize(int nSize);
    // Pixels the row moves per scroll: the level's step, scaled by text sizes above 12, at least 1.
    int GetStep() const;
    // Ticks per scroll.
    int GetDivisor() const;
    void CopyFrom(const CMarqueeSpeed& other);

private:
    int m_nLevel;
    int m_nTextSize;
};
