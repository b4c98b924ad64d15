// The title views' labels and the colour static: fonts through WM_GETFONT, and what the colour
// static paints over a patterned parent.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <memory>

#include "ColorStatic.h"
#include "DibCanvas.h"
#include "StatusLabel.h"
#include "TitleLabels.h"

namespace {

// The two pattern colours differ from each other and from the blue text and yellow background set
// later, so each pixel can be assigned to one source.
const COLORREF kPatternA = RGB(255, 0, 0);
const COLORREF kPatternB = RGB(0, 255, 0);

// A checkerboard of 3 by 3 squares in the parent's coordinates: (0,0) gives A, (3,0) gives B, and
// (3,3) gives A again.
COLORREF PatternAt(int x, int y)
{
    return ((x / 3 + y / 3) % 2) == 0 ? kPatternA : kPatternB;
}

// ptOrigin is the canvas's position within the parent. With (10,10), canvas pixel (0,0) gets
// PatternAt(10,10), where 3 + 3 is even, so A.
void PaintPattern(CDC* pDC, const CRect& rc, CPoint ptOrigin)
{
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            pDC->SetPixelV(x, y, PatternAt(x + ptOrigin.x, y + ptOrigin.y));
}

class TitleLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
        // Without antialiasing the glyph pixels have the pure text colour; blended edges would
        // match neither the text nor the pattern. The height -12 equals none of the heights the
        // tests expect, so a label that kept this font would fail.
        dialogFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                              "MingLiU");
    }
    void TearDown() override { parent.DestroyWindow(); }
    // Binds the label to a dialog-made static, as data exchange does.
    void Bind(CStyledStatic& label, UINT nID, const char* pszText = "帳戶餘額")
    {
        // The control exists and has the dialog's font before the C++ object is attached, so a
        // label has to set its own font while being subclassed. The position (10,10) is the offset
        // that the pattern test uses.
        const HWND hWnd = ::CreateWindowExA(0, "STATIC", pszText, WS_CHILD | WS_VISIBLE, 10, 10, 160, 24,
                                            parent.m_hWnd, (HMENU)(UINT_PTR)nID, NULL, NULL);
        ::SendMessage(hWnd, WM_SETFONT, (WPARAM)dialogFont.GetSafeHandle(), 0);
        ASSERT_TRUE(label.SubclassWindow(hWnd));
    }

    CWnd parent;
    CFont dialogFont;
};

TEST_F(TitleLabelsTest, EachLabelHasItsWeightAndHeight)
{
    struct Case
    {
        std::unique_ptr<CStyledStatic> pLabel;
        LONG weight, height;
    };
    Case cases[5];
    cases[0] = {std::unique_ptr<CStyledStatic>(new CTitleCaptionLabel), FW_BOLD, 20};
    cases[1] = {std::unique_ptr<CStyledStatic>(new CAccountNameLabel), FW_BOLD, 18};
    cases[2] = {std::unique_ptr<CStyledStatic>(new CStatusLabel), FW_BOLD, 12};
    cases[3] = {std::unique_ptr<CStyledStatic>(new CBalanceCaptionLabel), FW_BOLD, 16};
    cases[4] = {std::unique_ptr<CStyledStatic>(new CBankAccountLabel), FW_NORMAL, 12};
    UINT nID = 1157;
    for (Case& c : cases)
    {
        Bind(*c.pLabel, nID);
        LOGFONTA lf = {};
        // The font is read back through the window message, so the control itself must answer with
        // the label's font and not the dialog's.
        ASSERT_TRUE(::GetObjectA((HFONT)c.pLabel->SendMessage(WM_GETFONT), sizeof(lf), &lf)) << nID;
        EXPECT_EQ(c.weight, lf.lfWeight) << nID;
        EXPECT_EQ(c.height, lf.lfHeight) << nID;
        EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), c.pLabel->GetTextColor()) << nID;
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), c.pLabel->GetBkColor()) << nID;
        // The window goes while its C++ object still exists; the object is deleted only when the
        // array of cases ends.
        c.pLabel->DestroyWindow();
        nID++;
    }
}

TEST_F(TitleLabelsTest, TheLabelsAnswerTheColourRequestWithTheHollowBrush)
{
    CBalanceCaptionLabel label;
    Bind(label, 1144);
    label.SetTextColor(RGB(0, 0, 255));
    label.SetBkColor(0);
    CDibCanvas canvas(4, 4);
    // The parent gets the request, as it does when a static paints, and MFC reflects it to the
    // label. The canvas only supplies a device context on which the answer's colours can be read;
    // nothing is drawn.
    const HBRUSH hBrush = (HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)canvas.Hdc(), (LPARAM)label.m_hWnd);
    EXPECT_EQ((HBRUSH)::GetStockObject(NULL_BRUSH), hBrush);
    EXPECT_EQ(RGB(0, 0, 255), ::GetTextColor(canvas.Hdc()));
    EXPECT_EQ(RGB(0, 0, 0), ::GetBkColor(canvas.Hdc()));
    // Transparent mode keeps the text output from filling the background colour behind the glyphs,
    // and the hollow brush does the same for the control's area.
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(canvas.Hdc()));
    label.DestroyWindow();
}

TEST_F(TitleLabelsTest, AColourStaticShowsTheParentsPixelsBetweenItsGlyphs)
{
    CColorStatic label;
    LOGFONTA lf = {};
    Bind(label, 1201, "至至至");
    ASSERT_TRUE(::GetObjectA((HFONT)label.SendMessage(WM_GETFONT), sizeof(lf), &lf));
    EXPECT_EQ(15, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), label.GetTextColor());
    label.SetTextColor(RGB(0, 0, 255));
    label.SetBkColor(RGB(255, 255, 0));
    // The parent's background, then the control painted over it, as a paint of both does.
    CRect rc;
    label.GetClientRect(&rc);
    CDibCanvas canvas(rc.Width(), rc.Height(), RGB(255, 255, 255));
    PaintPattern(canvas.DC(), rc, CPoint(10, 10));
    // Makes the control draw into the given context, so the result does not depend on what is
    // visible on the screen.
    label.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    int nText = 0, nParent = 0, nOther = 0;
    for (int y = 0; y < rc.Height(); y++)
        for (int x = 0; x < rc.Width(); x++)
        {
            const COLORREF clr = canvas.Pixel(x, y);
            if (clr == RGB(0, 0, 255))
                nText++;
            else if (clr == PatternAt(x + 10, y + 10))
                nParent++;
            else
                nOther++;
        }
    EXPECT_GT(nText, 20);
    // The control is 160 by 24, or 3840 pixels, so more than 1920 must still show the parent.
    EXPECT_GT(nParent, rc.Width() * rc.Height() / 2);
    EXPECT_EQ(0, nOther);   // no box of background colour around the text
    label.DestroyWindow();
}

TEST_F(TitleLabelsTest, AColourRequestSentToTheColourStaticItselfIsAnsweredForTheControl)
{
    CColorStatic label;
    Bind(label, 1202);
    label.SetTextColor(RGB(0, 0, 255));
    CDibCanvas canvas(4, 4);
    // Named for another window or for itself: the default handling for the control, which
    // reflects the request to it.
    for (HWND hNamed : {label.m_hWnd, parent.m_hWnd})
    {
        ::SetTextColor(canvas.Hdc(), RGB(1, 1, 1));
        // The text colour is reset before each request, so the blue read afterwards can come only
        // from this answer.
        const HBRUSH hBrush = (HBRUSH)label.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)canvas.Hdc(), (LPARAM)hNamed);
        EXPECT_EQ((HBRUSH)::GetStockObject(NULL_BRUSH), hBrush);
        EXPECT_EQ(RGB(0, 0, 255), ::GetTextColor(canvas.Hdc()));
    }
    label.DestroyWindow();
}

} // namespace
