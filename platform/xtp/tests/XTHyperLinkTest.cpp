// The kit's hyperlink: its colours in pixels (link, visited, hover), the click that reaches the
// parent once and marks it visited, and the right-aligned text.
#include <gtest/gtest.h>

#include <XTHyperLink.h>

#include "DibCanvas.h"

#include <vector>

namespace {

// A parent that records the commands its children send.
class CLinkParent : public CWnd
{
public:
    // Each entry is the wParam, with the control id and notification code, and the lParam, with
    // the sending window.
    std::vector<std::pair<WPARAM, LPARAM>> m_commands;

protected:
    // Commands are recorded and still passed on to CWnd. The static's colour request is answered
    // here with a stock brush, which needs no freeing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back({wParam, lParam});
        if (message == WM_CTLCOLORSTATIC)
            return (LRESULT)::GetStockObject(WHITE_BRUSH);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class XTHyperLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 240, 60), NULL, 0));
        ASSERT_TRUE(m_link.Create("MMMMMM", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(10, 10, 210, 40), &m_parent,
                                  6539));
        // A stock font fixes the text size that the pixel counts depend on.
        m_link.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        m_link.SetColors(RGB(0, 0, 0xFF), RGB(0x80, 0, 0x80), RGB(0xFF, 0, 0));
    }
    // How many pixels of the colour the control draws, and the leftmost column holding one.
    int Count(COLORREF cr, int* pLeft = nullptr)
    {
        // The canvas has the control's size, 200 x 30, and is new for each count, so colours from
        // an earlier drawing cannot be counted again.
        CDibCanvas canvas(200, 30);
        m_link.DrawLink(canvas.Hdc());
        int n = 0;
        // One past the last column, so a result of 200 means that no pixel matched.
        int left = 200;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.Pixel(x, y) == cr)
                {
                    ++n;
                    left = std::min(left, x);
                }
        if (pLeft != nullptr)
            *pLeft = left;
        return n;
    }
    // The coordinates are relative to the link's client area. SendMessage returns only after the
    // handler has run, so the outcome can be checked at once.
    void Click(int x, int y)
    {
        m_link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        m_link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // Declared before the link so that the link is destroyed first, while its parent window still
    // exists.
    CLinkParent m_parent;
    CXTHyperLink m_link;
};

} // namespace

TEST_F(XTHyperLinkTest, TheTextIsDrawnInTheLinkColourThenVisitedThenHover)
{
    const COLORREF crLink = RGB(0, 0, 0xFF), crVisited = RGB(0x80, 0, 0x80), crHover = RGB(0xFF, 0, 0);
    EXPECT_EQ(crLink, m_link.GetLinkColor());
    EXPECT_EQ(crVisited, m_link.GetVisitedColor());
    EXPECT_EQ(crHover, m_link.GetHoverColor());
    // Only exact colour matches count, and the number depends on the font, so the check is a lower
    // bound.
    EXPECT_GT(Count(crLink), 20);
    EXPECT_EQ(0, Count(crVisited));

    m_link.SetVisited(TRUE);
    EXPECT_EQ(0, Count(crLink));
    EXPECT_GT(Count(crVisited), 20);

    // Hover takes precedence over visited: the visited colour disappears while the mouse is over
    // the link and returns on leaving, because the visited flag is kept.
    m_link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 10));
    EXPECT_TRUE(m_link.IsHover());
    EXPECT_GT(Count(crHover), 20);
    EXPECT_EQ(0, Count(crVisited));
    m_link.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_link.IsHover());
    EXPECT_GT(Count(crVisited), 20);

    m_link.SetVisited(FALSE);
    EXPECT_GT(Count(crLink), 20);
}

TEST_F(XTHyperLinkTest, UnderlineAddsAFullRowOfTheColour)
{
    const COLORREF crLink = RGB(0, 0, 0xFF);
    m_link.SetUnderline(FALSE);
    const int plain = Count(crLink);
    m_link.SetUnderline(TRUE);
    EXPECT_TRUE(m_link.IsUnderline());
    // Both counts draw the same text, so the difference comes from the underline alone.
    EXPECT_GT(Count(crLink), plain + 20);
}

TEST_F(XTHyperLinkTest, RightAlignedTextEndsAtTheRightEdge)
{
    int left = 0;
    ASSERT_GT(Count(RGB(0, 0, 0xFF), &left), 0);
    EXPECT_GT(left, 100); // six letters at the right of 200 pixels
}

TEST_F(XTHyperLinkTest, AClickSendsTheCommandOnceAndMarksItVisited)
{
    EXPECT_FALSE(m_link.IsVisited());
    Click(150, 10);
    ASSERT_EQ(1u, m_parent.m_commands.size());
    // MAKEWPARAM puts the id 6539 in the low word and the notification code in the high word, as a
    // static control does.
    EXPECT_EQ(MAKEWPARAM(6539, STN_CLICKED), m_parent.m_commands[0].first);
    EXPECT_EQ((LPARAM)m_link.GetSafeHwnd(), m_parent.m_commands[0].second);
    EXPECT_TRUE(m_link.IsVisited());
    // A static without SS_NOTIFY answers HTTRANSPARENT, and the mouse input would then go to the
    // window beneath it.
    EXPECT_EQ(HTCLIENT, m_link.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(20, 20)));
}

TEST_F(XTHyperLinkTest, ReleasingOutsideOrWithoutAPressSendsNothing)
{
    m_link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
    // The link is 200 pixels wide, so x = 250 is outside. This release must also forget the press,
    // otherwise the next release, which is inside, would send the command.
    m_link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(250, 10));
    m_link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
    EXPECT_TRUE(m_parent.m_commands.empty());
    EXPECT_FALSE(m_link.IsVisited());
}

TEST(XTHyperLinkSubclassTest, ADialogStaticTakenOverGetsNotify)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 100, 40), NULL, 0));
    // The static is created without SS_NOTIFY, so finding the style afterwards shows that the
    // takeover added it.
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "x", WS_CHILD | SS_RIGHT, 0, 0, 80, 20, parent.GetSafeHwnd(),
                                     (HMENU)6539, NULL, NULL);
    CXTHyperLink link;
    ASSERT_TRUE(link.SubclassDlgItem(6539, &parent));
    EXPECT_TRUE((::GetWindowLong(hStatic, GWL_STYLE) & SS_NOTIFY) != 0);
    // Detaches the C++ object first, because the window is then destroyed through its plain
    // handle.
    link.UnsubclassWindow();
    ::DestroyWindow(hStatic);
}
