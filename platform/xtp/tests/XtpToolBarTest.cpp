// The kit's toolbar pieces: the create-control hook of a toolbar's buttons, hide flags and the
// overflow popup, control copies, the ribbon theme and the colour indexes.
#include <gtest/gtest.h>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPFrameWnd.h>

#include "XtpTestResources.h"

#include <memory>
#include <vector>

namespace {

// A frame that answers the create-control hook: ID_XTP_SAVE becomes a caption button, and
// the records it was asked about are kept.
class CCaptionHookFrame : public CXTPFrameWnd
{
public:
    // Each record is copied before the hook changes it, so these hold the values as they were
    // asked.
    std::vector<XTP_COMMANDBARS_CREATECONTROL> m_requests;

protected:
    // Returning TRUE makes the caller take the changed record. With FALSE the button keeps its
    // defaults, which is why ID_XTP_OPEN ends up with xtpButtonAutomatic.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == XTPWM_CREATECONTROL)
        {
            XTP_COMMANDBARS_CREATECONTROL* pCreate = (XTP_COMMANDBARS_CREATECONTROL*)lParam;
            m_requests.push_back(*pCreate);
            if (pCreate->nID == ID_XTP_SAVE)
            {
                pCreate->buttonStyle = xtpButtonCaption;
                return TRUE;
            }
            return FALSE;
        }
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a new frame with command bars that can dock. The frame is made with new and has
// no delete here, because an MFC frame window deletes itself once its window is destroyed.
class XtpToolBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CCaptionHookFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_pFrame->InitCommandBars());
        m_pBars = m_pFrame->GetCommandBars();
        m_pBars->EnableDocking();
    }
    void TearDown() override { m_pFrame->DestroyWindow(); }
    CCaptionHookFrame* m_pFrame = nullptr;
    CXTPCommandBars* m_pBars = nullptr;
};

TEST_F(XtpToolBarTest, LoadingAToolbarRaisesTheCreateControlHook)
{
    CXTPToolBar* pBar = m_pBars->Add("bar", xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_XTP_TOOLBAR));
    ASSERT_EQ(m_pFrame->m_requests.size(), 2u);   // the separator asks nothing
    EXPECT_EQ(m_pFrame->m_requests[0].nID, ID_XTP_OPEN);
    EXPECT_TRUE(m_pFrame->m_requests[0].bToolBar);
    EXPECT_EQ(m_pFrame->m_requests[0].pCommandBar, pBar);
    // The index counts buttons and skips the separator: ID_XTP_SAVE stands after it and still gets
    // 1. The separator survives as the begin-group mark checked below.
    EXPECT_EQ(m_pFrame->m_requests[1].nIndex, 1);
    EXPECT_EQ(pBar->GetControls()->FindControl(ID_XTP_SAVE)->GetStyle(), xtpButtonCaption);
    EXPECT_EQ(pBar->GetControls()->FindControl(ID_XTP_OPEN)->GetStyle(), xtpButtonAutomatic);
    EXPECT_TRUE(pBar->GetControls()->FindControl(ID_XTP_SAVE)->GetBeginGroup());
    // The search matches the type as well as the id, so the same id is found as a button and gives
    // null as a combo box.
    EXPECT_EQ(m_pBars->FindControl(xtpControlButton, ID_XTP_SAVE, FALSE, TRUE),
              pBar->GetControls()->FindControl(ID_XTP_SAVE));
    EXPECT_EQ(m_pBars->FindControl(xtpControlComboBox, ID_XTP_SAVE, FALSE, TRUE), nullptr);
}

TEST_F(XtpToolBarTest, OverflowKeepsGroupMarksAndLeavesOtherHiddenControlsOut)
{
    CXTPToolBar* pBar = m_pBars->Add("bar", xtpBarTop);
    std::vector<UINT> ids;
    // Every fifth entry is 0, a separator: 7100 to 7103, 0, 7105 to 7108, 0 and so on. The 30
    // entries give 24 buttons and 6 separators, far more than a frame 500 wide can show with these
    // captions.
    for (UINT n = 0; n < 30; ++n)
        ids.push_back(n % 5 == 4 ? 0 : 7100 + n);
    ASSERT_TRUE(pBar->SetButtons(ids.data(), (int)ids.size()));
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
        pBar->GetControls()->GetAt(i)->SetCaption("按鈕按鈕");
    // This button is hidden for a reason other than lack of room, so it must not turn up in the
    // overflow popup.
    pBar->GetControls()->FindControl(7100)->SetHideFlags(xtpHideGeneric);
    // The captions and the hide flag were set after SetButtons, so the layout has to run again
    // before the expand rectangle and the wrap flags are read.
    m_pFrame->RecalcLayout();
    pBar->LayoutControls();
    ASSERT_FALSE(pBar->GetExpandRect().IsRectEmpty());
    // The caller owns the popup bar. Its controls are copies, matched to the originals on the
    // toolbar by id.
    std::unique_ptr<CXTPPopupBar> pExpand(pBar->CreateExpandBar());
    ASSERT_NE(pExpand, nullptr);
    int nGroups = 0;
    for (int i = 0; i < pExpand->GetControls()->GetCount(); ++i)
    {
        CXTPControl* pCopy = pExpand->GetControls()->GetAt(i);
        CXTPControl* pOriginal = pBar->GetControls()->FindControl(pCopy->GetID());
        // The original is marked as wrapped because it did not fit. The copy must have no hide
        // flags, or it would be hidden in the popup as well.
        EXPECT_EQ(pOriginal->GetHideFlags(), (DWORD)xtpHideWrap);
        EXPECT_EQ(pCopy->GetHideFlags(), 0u);
        EXPECT_EQ(pExpand->GetControls()->GetBeginGroup(i), pOriginal->GetBeginGroup());
        nGroups += pExpand->GetControls()->GetBeginGroup(i) ? 1 : 0;
        EXPECT_NE(pCopy->GetID(), 7100);
    }
    // Without this check the loop would also pass if no group mark had reached the popup, or if
    // the popup held no controls at all.
    EXPECT_GT(nGroups, 0);
    // controls that fit are laid out left of the expand button
    CXTPControl* pFirst = pBar->GetControls()->FindControl(7101);
    EXPECT_LE(pFirst->GetRect().right, pBar->GetExpandRect().left);
}

TEST(XtpControlCopy, CloneKeepsClassAndSettings)
{
    // The split-button type differs from a plain popup, so the clone's type shows that the
    // constructor's choice is carried over along with the class.
    CXTPControlPopup popup(xtpControlSplitButtonPopup);
    popup.SetID(42);
    popup.SetCaption("選單");
    popup.SetFlags(xtpFlagRightAlign);
    popup.SetHideFlags(xtpHideWrap);
    popup.SetParameter("r");
    popup.SetStyle(xtpButtonIconAndCaption);
    // Clone returns a new object that the caller must delete. The settings are compared by value,
    // so the clone can outlive changes to the source.
    std::unique_ptr<CXTPControl> pClone(popup.Clone());
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));
    EXPECT_EQ(pClone->GetType(), xtpControlSplitButtonPopup);
    EXPECT_EQ(pClone->GetID(), 42);
    EXPECT_EQ(pClone->GetCaption(), CString("選單"));
    EXPECT_EQ(pClone->GetFlags(), (DWORD)xtpFlagRightAlign);
    EXPECT_EQ(pClone->GetHideFlags(), (DWORD)xtpHideWrap);
    EXPECT_EQ(pClone->GetParameter(), CString("r"));
    EXPECT_EQ(pClone->GetStyle(), xtpButtonIconAndCaption);
}

TEST(XtpThemes, RibbonThemeSixKeepsTheRegularFont)
{
    LOGFONT lf = {};
    lf.lfHeight = -12;
    lstrcpy(lf.lfFaceName, "新細明體");
    XTPPaintManager()->SetCommandBarsFontIndirect(&lf);
    // The handle is read after the font is set and compared after each theme change. An equal
    // handle means the new theme took over the same GDI font and did not make another from the
    // same LOGFONT.
    HFONT hFont = (HFONT)XTPPaintManager()->GetRegularFont()->m_hObject;
    CXTPPaintManager::SetTheme(6);
    EXPECT_EQ(XTPPaintManager()->GetCurrentTheme(), 6);
    // XTPPaintManager() is called again after each SetTheme. The runtime class differs between
    // themes 6 and 5, so a different object answers, and a pointer kept from before the change
    // must not be used.
    EXPECT_TRUE(XTPPaintManager()->IsKindOf(RUNTIME_CLASS(CXTPRibbonTheme)));
    EXPECT_EQ((HFONT)XTPPaintManager()->GetRegularFont()->m_hObject, hFont);
    EXPECT_EQ(XTPPaintManager()->GetXtremeColor(XPCOLOR_TOOLBAR_FACE), RGB(191, 219, 255));
    CXTPPaintManager::SetTheme(5);
    EXPECT_EQ(XTPPaintManager()->GetCurrentTheme(), 5);
    EXPECT_FALSE(XTPPaintManager()->IsKindOf(RUNTIME_CLASS(CXTPRibbonTheme)));
    EXPECT_EQ((HFONT)XTPPaintManager()->GetRegularFont()->m_hObject, hFont);
    EXPECT_EQ(XTPPaintManager()->GetXtremeColor(XPCOLOR_TOOLBAR_FACE), ::GetSysColor(COLOR_BTNFACE));
    // The paint manager is shared by the whole process, so the test leaves it on theme 0 for the
    // tests that run after it.
    CXTPPaintManager::SetTheme(0);
}

TEST(XtpThemes, FillIntersectRectFillsOnlyTheOverlap)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 20;
    // A negative height makes the DIB top-down, with row 0 at the top.
    bi.bmiHeader.biHeight = -20;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HBITMAP hBmp = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBmp);
    dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    // The two rectangles share (5, 5) to (10, 10). Of the points checked, (7, 7) is in both, (3,
    // 3) is in the first alone and (12, 12) is in the second alone, so filling either whole
    // rectangle would fail.
    CXTPPaintManager::FillIntersectRect(&dc, CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.GetSafeHdc(), 7, 7), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.GetSafeHdc(), 3, 3), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(dc.GetSafeHdc(), 12, 12), RGB(255, 255, 255));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBmp);
}

}
