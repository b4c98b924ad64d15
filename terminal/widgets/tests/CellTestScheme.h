// The cell and colour tests' scheme, where every entry is a colour of its own, and the frame's
// screen mode they run under.
#pragma once

#include "ColorSet.h"
#include "Lookups.h"
#include "QuoteTableTest.h"

inline COLORREF CellTestColor(int nEntry)
{
    return RGB(10 + (nEntry % 20) * 12, 10 + (nEntry / 20) * 12, 99);
}

inline void FillCellTestScheme(CColorSet& colors)
{
    for (int i = 0; i < CColorSet::ColorCount; i++)
        colors.SetColor(i, CellTestColor(i));
}

// The screen mode every test frame answers; -1: no frame.
inline int& CellTestScreenMode()
{
    static int s_nMode = 0;
    return s_nMode;
}

inline int CellTestScreenModeLookup(CWnd*)
{
    return CellTestScreenMode();
}

// The quote table of CQuoteTableTest, the scheme above, a frame in screen mode 0 and a window to
// paint for.
class CCellTest : public CQuoteTableTest
{
protected:
    void SetUp() override
    {
        CQuoteTableTest::SetUp();
        FillCellTestScheme(m_colors);
        SetFrameScreenModeLookup(CellTestScreenModeLookup);
        CellTestScreenMode() = 0;
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "cell", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    }
    void TearDown() override
    {
        SetFrameScreenModeLookup(NULL);
        m_wnd.DestroyWindow();
        CQuoteTableTest::TearDown();
    }

    CColorSet m_colors;
    CWnd m_wnd;
};
