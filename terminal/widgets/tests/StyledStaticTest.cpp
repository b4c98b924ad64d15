/*
 * Checks how a CStyledStatic derives a font from the one its window already has, and how changing
 * a text repaints the parent. The fixture opens a visible popup parent and an italic Arial font;
 * MakeControl gives a plain STATIC that font, and the tests subclass it and read the result back
 * with WM_GETFONT. CStatusLabel covers the other path, a label created directly that gets its font
 * later. The repaint checks read the rectangles noted by the parent, so that list is cleared
 * before the call being measured.
 */
#include "StatusLabel.h"
#include "StyledStatic.h"

#include <gtest/gtest.h>

namespace {

// A parent that notes the rectangles it was asked to paint.
class CPaintNoteWnd : public CWnd
{
public:
    std::vector<CRect> painted;

protected:
    afx_msg void OnPaint()
    {
        // Constructing the CPaintDC validates the update region; without it WM_PAINT would keep
        // coming. rcPaint is in client coordinates, so it compares directly with a child's
        // creation rectangle.
        CPaintDC dc(this);
        painted.push_back(dc.m_ps.rcPaint);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintNoteWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class StyledStaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent has to be visible, since a hidden window gets no WM_PAINT and the repaint
        // test would see nothing.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    NULL, 0));
        // Italic is on from the start, so that a clear mask of 2 has something to remove and a
        // kept attribute can be told from a default one.
        dialogFont.CreateFont(-13, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    }
    void TearDown() override { parent.DestroyWindow(); }

    // A static control as a dialog makes it: created, then given the dialog's font.
    HWND MakeControl(UINT nID)
    {
        // Made through the plain API, the window has no MFC object yet, which leaves it free for
        // SubclassWindow.
        HWND hWnd = ::CreateWindowExA(0, "STATIC", "帳戶餘額", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24,
                                      parent.m_hWnd, (HMENU)(UINT_PTR)nID, NULL, NULL);
        ::SendMessage(hWnd, WM_SETFONT, (WPARAM)dialogFont.GetSafeHandle(), 0);
        return hWnd;
    }
    static LOGFONTA FontOf(HWND hWnd)
    {
        LOGFONTA lf = {};
        ::GetObjectA((HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0), sizeof(lf), &lf);
        return lf;
    }

    CPaintNoteWnd parent;
    CFont dialogFont;
};

TEST_F(StyledStaticTest, MasksAndHeightShapeTheDialogsFontWhenSubclassed)
{
    struct Case
    {
        int nSet, nClear, nHeight;
        LONG weight;
        BYTE italic, underline, strike;
        LONG height;
    };
    // The bits are 1 bold, 2 italic, 4 underline and 8 strikeout. In the third row 4 | 8 adds two
    // lines, 2 removes the italic and height 20 replaces -13; a height of 0 keeps -13.
    const Case cases[] = {
        {1, 0, 0, FW_BOLD, TRUE, 0, 0, -13},
        {1, 1, 0, FW_NORMAL, TRUE, 0, 0, -13},     // the clear mask wins
        {4 | 8, 2, 20, FW_NORMAL, 0, TRUE, TRUE, 20},
        {2, 0, 16, FW_NORMAL, TRUE, 0, 0, 16},
        {15, 15, 0, FW_NORMAL, 0, 0, 0, -13},
    };
    UINT nID = 100;
    for (const Case& c : cases)
    {
        CStyledStatic label(c.nSet, c.nClear, c.nHeight);
        const HWND hWnd = MakeControl(nID++);
        ASSERT_TRUE(label.SubclassWindow(hWnd));
        const LOGFONTA lf = FontOf(hWnd);
        // A styled label needs a font handle of its own, because the dialog's font is shared with
        // other controls.
        EXPECT_NE((HFONT)dialogFont.GetSafeHandle(), (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0));
        EXPECT_EQ(c.weight, lf.lfWeight) << c.nSet << "/" << c.nClear;
        EXPECT_EQ(c.italic, lf.lfItalic) << c.nSet << "/" << c.nClear;
        EXPECT_EQ(c.underline, lf.lfUnderline) << c.nSet << "/" << c.nClear;
        EXPECT_EQ(c.strike, lf.lfStrikeOut) << c.nSet << "/" << c.nClear;
        EXPECT_EQ(c.height, lf.lfHeight) << c.nSet << "/" << c.nClear;
        EXPECT_STREQ("Arial", lf.lfFaceName);
        label.DestroyWindow();
    }
}

TEST_F(StyledStaticTest, NoMasksKeepTheDialogsFontHandle)
{
    CStyledStatic label;
    const HWND hWnd = MakeControl(200);
    ASSERT_TRUE(label.SubclassWindow(hWnd));
    EXPECT_EQ((HFONT)dialogFont.GetSafeHandle(), (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0));
    // Without colours the parent chooses them: the control does not answer the reflected request.
    EXPECT_FALSE(label.HasColors());
    label.DestroyWindow();
}

TEST_F(StyledStaticTest, ApplyingAgainStartsFromItsOwnFont)
{
    CStyledStatic label(CStyledStatic::StyleBold, 0, 0);
    const HWND hWnd = MakeControl(201);
    ASSERT_TRUE(label.SubclassWindow(hWnd));
    const HFONT hFirst = (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0);
    // The new masks no longer ask for bold. It survives because ApplyFont reads the font the
    // control has now, already bold from subclassing, and not the dialog's.
    label.SetStyle(0, CStyledStatic::StyleItalic, 18);
    label.ApplyFont(TRUE);
    const LOGFONTA lf = FontOf(hWnd);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);   // kept from the first styling
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_EQ(18, lf.lfHeight);
    EXPECT_NE(hFirst, (HFONT)::SendMessage(hWnd, WM_GETFONT, 0, 0));
    EXPECT_EQ(0, ::GetObjectType(hFirst));   // the replaced font is gone
    label.DestroyWindow();
}

TEST_F(StyledStaticTest, ACreatedLabelTakesItsStyleWhenItHasAFont)
{
    CStatusLabel label;
    ASSERT_TRUE(label.Create("狀態", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 300));
    // A static has no font of its own at creation: nothing to build on yet.
    EXPECT_EQ(NULL, (HFONT)label.SendMessage(WM_GETFONT));
    label.SendMessage(WM_SETFONT, (WPARAM)dialogFont.GetSafeHandle());
    // The dialog font is neither bold nor 12 high, so both values checked below come from the
    // label's own style.
    label.ApplyFont(FALSE);
    const LOGFONTA lf = FontOf(label.m_hWnd);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(12, lf.lfHeight);
    label.DestroyWindow();
}

TEST_F(StyledStaticTest, SetTextRedrawRepaintsTheParentUnderTheWindow)
{
    CStatusLabel label;
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(30, 40, 130, 60), &parent, 301));
    // Paints left over from creating the windows are flushed here, so that painted then holds only
    // what SetTextRedraw causes.
    parent.UpdateWindow();
    parent.painted.clear();
    CStyledStatic::SetTextRedraw(&label, "資料更新時間");
    CString strText;
    label.GetWindowText(strText);
    EXPECT_STREQ("資料更新時間", strText);
    // No messages are pumped after the call, so the parent must have been painted before
    // SetTextRedraw returned.
    ASSERT_FALSE(parent.painted.empty());
    EXPECT_EQ(CRect(30, 40, 130, 60), parent.painted.back());
    // Any window will do; none does nothing.
    CStatic plain;
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 100, 50, 120), &parent, 302));
    parent.painted.clear();
    CStyledStatic::SetTextRedraw(&plain, "x");
    ASSERT_FALSE(parent.painted.empty());
    EXPECT_EQ(CRect(0, 100, 50, 120), parent.painted.back());
    CStyledStatic::SetTextRedraw(NULL, "x");
    // Unlike NULL, this is a valid object without a window. Neither call has an expectation;
    // returning normally is the check.
    CStyledStatic unmade;
    CStyledStatic::SetTextRedraw(&unmade, "x");
    plain.DestroyWindow();
    label.DestroyWindow();
}

} // namespace
