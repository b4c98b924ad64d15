// The two-state button: clicks, its state, its pixels.
#include "ControlTestSupport.h"
#include "OVTwoStateBtn.h"

#include <gtest/gtest.h>

namespace
{
class OVTwoStateBtnTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Create()); }
    void TearDown() override { m_parent.DestroyWindow(); }
    // The press is always at (4, 4), inside the button, while the release point is the caller's,
    // so a test can let go outside.
    static void Click(COVTwoStateBtn& btn, int x, int y)
    {
        btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    static COLORREF At(COVTwoStateBtn& btn, int x, int y) { return PrintedPixel(btn, x, y); }
    CRecordingParent m_parent;
};
} // namespace

TEST_F(OVTwoStateBtnTest, AClickSendsBnClickedAndAnAutoButtonToggles)
{
    // BS_AUTOCHECKBOX changes its own state on a click; BS_CHECKBOX only reports the click and
    // leaves the state to its owner. The button is 20 wide, so a release at x = 40 is outside and
    // must neither report nor toggle.
    struct
    {
        DWORD dwStyle;
        int x;
        BOOL bClicked;
        int nCheckAfter;
    } cases[] = {
        {BS_AUTOCHECKBOX, 10, TRUE, 1},
        {BS_CHECKBOX, 10, TRUE, 0},
        {BS_AUTOCHECKBOX, 40, FALSE, 0}, // let go outside the button
    };
    for (const auto& c : cases)
    {
        // A new button for each case, so a check mark from one does not carry over to the next.
        COVTwoStateBtn btn;
        ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CENTER | c.dwStyle, CRect(0, 0, 20, 20), &m_parent, 8057));
        // Drops whatever creating the button sent to the parent, so the count covers the click
        // alone.
        m_parent.m_sent.clear();
        Click(btn, c.x, 10);
        // Has to be fatal: the checks below read the first element, which does not exist if
        // nothing was sent.
        ASSERT_EQ(c.bClicked ? 1u : 0u, m_parent.m_sent.size()) << c.dwStyle << "," << c.x;
        if (c.bClicked)
        {
            EXPECT_EQ((UINT)WM_COMMAND, m_parent.m_sent[0].nMsg);
            EXPECT_EQ(MAKEWPARAM(8057, BN_CLICKED), m_parent.m_sent[0].wParam);
            EXPECT_EQ((LPARAM)btn.GetSafeHwnd(), m_parent.m_sent[0].lParam);
        }
        EXPECT_EQ(c.nCheckAfter, btn.GetCheck());
        // The state must be the same through the method and through the standard button message.
        EXPECT_EQ(c.nCheckAfter, (int)btn.SendMessage(BM_GETCHECK));
    }
}

TEST_F(OVTwoStateBtnTest, TheStateShowsAsRaisedOrSunkenFace)
{
    COVTwoStateBtn btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_parent, 7604));
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartFace), At(btn, 2, 2));
    // The corner pixel tells the two looks apart: light at the top left means raised, shadow there
    // means sunken. (2, 2) lies inside the edge and shows the face.
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartLight), At(btn, 0, 0));
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartGlyph), At(btn, 10, 10)); // no image: a plain mark
    btn.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(1, btn.GetCheck());
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartCheckedFace), At(btn, 2, 2));
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartShadow), At(btn, 0, 0));
    // The mark was set by message and is cleared by method, so both ways have to repaint the face.
    btn.SetCheck(0);
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartFace), At(btn, 2, 2));
}

TEST_F(OVTwoStateBtnTest, TheChosenImageOfTheStripIsDrawnWithItsGreyTransparent)
{
    // A strip of two 8 x 8 images: image 0 blue, image 1 red with a grey border.
    CDibCanvas strip(16, 8);
    HBRUSH hBlue = ::CreateSolidBrush(RGB(0, 0, 255)), hRed = ::CreateSolidBrush(RGB(255, 0, 0)),
           hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    // The red square is two pixels inside the second image on every side, which leaves a grey
    // frame two pixels wide.
    RECT r0 = {0, 0, 8, 8}, r1 = {8, 0, 16, 8}, r1in = {10, 2, 14, 6};
    ::FillRect(strip.Hdc(), &r0, hBlue);
    ::FillRect(strip.Hdc(), &r1, hGrey);
    ::FillRect(strip.Hdc(), &r1in, hRed);
    HBITMAP hStrip = (HBITMAP)::GetCurrentObject(strip.Hdc(), OBJ_BITMAP);
    COVTwoStateBtn btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_parent, 8057));
    // Images are counted from 0, so index 2 would start at x = 16, the very end of the 16 wide
    // strip.
    EXPECT_FALSE(btn.SetBitmap(hStrip, 8, 8, 2)); // beyond the strip
    EXPECT_FALSE(btn.InitBitmap(65000, 16, 16, 0)); // no such resource
    // The strip must not be selected into a DC while the button draws it.
    HBITMAP hCopy = (HBITMAP)::CopyImage(hStrip, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_TRUE(hCopy != NULL);
    // Image 1 is the part of the strip from x = 8 to 16.
    ASSERT_TRUE(btn.SetBitmap(hCopy, 8, 8, 1));
    // The image sits at (6, 6) .. (14, 14): red inside, the face through the grey border.
    EXPECT_EQ(RGB(255, 0, 0), At(btn, 10, 10));
    // An 8 pixel image in a 20 pixel button starts at (20 - 8) / 2 = 6. Pixel 10 is image pixel 4,
    // within the red 2..6; pixel 7 is image pixel 1, in the grey frame, so the face shows.
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartFace), At(btn, 7, 7));
    ::DeleteObject(hCopy);
    ::DeleteObject(hBlue);
    ::DeleteObject(hRed);
    ::DeleteObject(hGrey);
}

TEST_F(OVTwoStateBtnTest, DisplayStyleTwoIsFlatWhenClearAndSunkenWhenChecked)
{
    COVTwoStateBtn btn;
    ASSERT_TRUE(btn.Create("", WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 20, 20), &m_parent, 1101));
    btn.SetDisplayStyle(2, 1);
    EXPECT_EQ(2, btn.GetEdgeStyle());
    const COLORREF face = COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartFace);
    EXPECT_EQ(face, At(btn, 0, 0)) << "no raised edge";
    // (19, 19) is the last pixel of the 20 by 20 button, so both the top left and the bottom right
    // edges are checked.
    EXPECT_EQ(face, At(btn, 19, 19));
    btn.SetCheck(1);
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartShadow), At(btn, 0, 0));
    EXPECT_EQ(COVTwoStateBtn::GetPartColor(COVTwoStateBtn::PartLight), At(btn, 19, 19));
    btn.SetDisplayStyle(7, 9); // out of range: the default look
    // Bad values do not keep the earlier style 2; they set the edge style back to 1.
    EXPECT_EQ(1, btn.GetEdgeStyle());
}
