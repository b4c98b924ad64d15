// The flat scroll bar: its scroll information, the messages it sends its parent, its pixels.
#include "ControlTestSupport.h"
#include "FlatScrollbar.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test a fresh vertical bar in a recording parent, with range 0 to 99, page 10 and
// position 0. Tests drive the bar by mouse messages and read the parent's log.
class FlatScrollbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Create());
        // A vertical bar 16 x 200: arrows of 16 pixels, a track of 168.
        ASSERT_TRUE(m_bar.Create(NULL, NULL, 0x50000301, CRect(10, 10, 26, 210), &m_parent, 8058, 0, 0));
        SetRange(0, 99, 10, 0);
    }
    void TearDown() override
    {
        // The child goes first, while its parent still exists.
        m_bar.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void SetRange(int nMin, int nMax, int nPage, int nPos)
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL, nMin, nMax, (UINT)nPage, nPos, 0};
        m_bar.SetScrollInfo(&si);
    }
    void Click(int x, int y)
    {
        // Press and release are sent, not posted, so all resulting messages are in the parent's
        // log when this returns.
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Reduces the log to scroll codes and checks on the way that each message is a WM_VSCROLL from
    // m_bar. It therefore suits only tests in which nothing else reports to the parent.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const CSentMessage& m : m_parent.m_sent)
        {
            EXPECT_EQ((UINT)WM_VSCROLL, m.nMsg);
            EXPECT_EQ((LPARAM)m_bar.GetSafeHwnd(), m.lParam);
            codes.push_back(LOWORD(m.wParam));
        }
        return codes;
    }

    CRecordingParent m_parent;
    CFlatScrollbar m_bar;
};
} // namespace

TEST_F(FlatScrollbarTest, ScrollInfoKeepsThePositionInRange)
{
    // The highest position is max - page + 1, here 99 - 10 + 1 = 90, so 95 is cut to 90.
    SetRange(0, 99, 10, 95);
    EXPECT_EQ(90, m_bar.GetScrollPos());
    // The return value is the position before the call, hence 90 and not 5.
    EXPECT_EQ(90, m_bar.SetScrollPos(5));
    EXPECT_EQ(5, m_bar.GetScrollPos());
    m_bar.SetScrollPos(-3);
    EXPECT_EQ(0, m_bar.GetScrollPos());
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(m_bar.GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(99, si.nMax);
    EXPECT_EQ(10u, si.nPage);
    EXPECT_EQ(0, si.nPos);
    EXPECT_TRUE(m_bar.IsVertical());
}

TEST_F(FlatScrollbarTest, ClicksSendLineAndPageSteps)
{
    struct
    {
        int nPos, y;
        int nCode;
    } cases[] = {
        {0, 5, SB_LINEUP}, {0, 195, SB_LINEDOWN}, {0, 150, SB_PAGEDOWN}, {90, 30, SB_PAGEUP},
    };
    for (const auto& c : cases)
    {
        // The log grows over the whole test, so each case starts it anew.
        m_parent.m_sent.clear();
        m_bar.SetScrollPos(c.nPos);
        Click(8, c.y);
        const std::vector<int> expected = {c.nCode, SB_ENDSCROLL};
        EXPECT_EQ(expected, Codes()) << c.y;
        EXPECT_EQ(c.nPos, m_bar.GetScrollPos()); // the parent moves it
    }
}

TEST_F(FlatScrollbarTest, DraggingTheThumbTracksAndEndsWithItsPosition)
{
    // Range 100, page 10: the thumb is 16 pixels, at the top of the track (16 .. 32).
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 20));
    // The thumb can move over 168 - 16 = 152 pixels, so a drag of 76 gives 90 * 76 / 152 = 45.
    m_bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 20 + 76));
    m_bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 20 + 76));
    const std::vector<int> codes = Codes();
    ASSERT_EQ(3u, codes.size());
    EXPECT_EQ(SB_THUMBTRACK, codes[0]);
    EXPECT_EQ(SB_THUMBPOSITION, codes[1]);
    EXPECT_EQ(SB_ENDSCROLL, codes[2]);
    // The high word of wParam carries the position for the two thumb codes.
    const int nTrack = HIWORD(m_parent.m_sent[0].wParam);
    EXPECT_EQ(nTrack, (int)HIWORD(m_parent.m_sent[1].wParam));
    EXPECT_EQ(45, nTrack); // half of the 152 movable pixels: half of 0 .. 90
    // Dragging only reports; the bar's own position stays until someone sets it.
    EXPECT_EQ(0, m_bar.GetScrollPos());
}

TEST_F(FlatScrollbarTest, NothingToScrollSendsOnlyArrowSteps)
{
    // Ten values with a page of ten leave 9 - 10 + 1 = 0 as the only position, so the track is
    // dead while the arrows still report.
    SetRange(0, 9, 10, 0);
    Click(8, 100);
    EXPECT_TRUE(m_parent.m_sent.empty());
    Click(8, 3);
    EXPECT_EQ((std::vector<int>{SB_LINEUP, SB_ENDSCROLL}), Codes());
}

TEST_F(FlatScrollbarTest, AHorizontalBarSendsHorizontalScrolls)
{
    CFlatScrollbar bar;
    ASSERT_TRUE(bar.Create(NULL, NULL, 0x50000300, CRect(0, 300, 200, 316), &m_parent, 9091, 0, 1));
    EXPECT_FALSE(bar.IsVertical());
    // Only the press is sent, and x = 195 hits the arrow at the right end. The first message is
    // enough to show the direction.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(195, 8));
    ASSERT_FALSE(m_parent.m_sent.empty());
    EXPECT_EQ((UINT)WM_HSCROLL, m_parent.m_sent[0].nMsg);
    // Windows gives SB_LINEDOWN and SB_LINERIGHT the same value, so this also fits a horizontal
    // bar.
    EXPECT_EQ(SB_LINEDOWN, LOWORD(m_parent.m_sent[0].wParam));
}

TEST_F(FlatScrollbarTest, PrintingDrawsTheBarInItsStyleColours)
{
    SetRange(0, 99, 10, 90); // thumb at the bottom of the track: 168 .. 184
    for (int nStyle : {0, 1, 2})
    {
        m_bar.ColorSetChange(nStyle);
        EXPECT_EQ(nStyle, m_bar.GetColorStyle());
        CDibCanvas dib(16, 200);
        CDC dc;
        dc.Attach(dib.Hdc());
        m_bar.Printing(&dc);
        // Without Detach the CDC destructor would delete the canvas's device context.
        dc.Detach();
        EXPECT_EQ(CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartArrow), dib.Pixel(0, 0)) << nStyle;
        EXPECT_EQ(CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartGlyph), dib.Pixel(8, 7)) << nStyle;
        EXPECT_EQ(CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartTrack), dib.Pixel(8, 100)) << nStyle;
        // Row 176 is the middle of the thumb; column 0 of the same row still shows the track,
        // because the thumb is narrower than the bar.
        EXPECT_EQ(CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartThumb), dib.Pixel(8, 176)) << nStyle;
        EXPECT_EQ(CFlatScrollbar::GetStyleColor(nStyle, CFlatScrollbar::PartTrack), dib.Pixel(0, 176)) << nStyle;
    }
    EXPECT_NE(CFlatScrollbar::GetStyleColor(0, CFlatScrollbar::PartTrack),
              CFlatScrollbar::GetStyleColor(2, CFlatScrollbar::PartTrack));
    // A style number outside the known ones falls back to style 0.
    m_bar.ColorSetChange(7);
    EXPECT_EQ(0, m_bar.GetColorStyle());
}
