// The look of the trade menu control 6599 by strings 10052/10054 and bitmaps 10053/10054: the
// bitmap button, the kit button, the picture popup and the plain popup; the menu bar keeps or
// drops it; the bitmap button's click is the frame's command 6599.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <ovTrade.h>

#include "DibCanvas.h"
#include "ImagePopupControl.h"
#include "MainFrame.h"
#include "TestFolder.h"
#include "TradeMenuButton.h"
#include "TradeWindowStage.h"

#include <map>
#include <memory>
#include <string>

namespace {

const char kMenuButtonTradeView[] =
    "<KWConfig><GroupDocs ColorBase=\"2\" BmpBar=\"0\" InitDoc=\"500\">"
    "<GroupDoc ID=\"500\" Description=\"A\" OrderView=\"500,0\"/></GroupDocs>"
    "<TradeMenu><Trade Text=\"T\"><PopupMenu Text=\"G0\"><MenuItem Text=\"a\" Url=\"500,0\"/></PopupMenu>"
    "<PopupMenu Text=\"G1\"><MenuItem Text=\"b\" Url=\"500,1\"/></PopupMenu></Trade>"
    "<Query Text=\"Q\"><PopupMenu><MenuItem Text=\"q\" Url=\"500,2\"/></PopupMenu></Query>"
    "<Book Text=\"B\"><PopupMenu><MenuItem Text=\"k\" Url=\"500,3\"/></PopupMenu></Book></TradeMenu></KWConfig>";

const COLORREF kPicture = RGB(0, 150, 0);

// A 24 x 16 picture: green with a silver (mask colour) left column.
HBITMAP Picture()
{
    CDibCanvas canvas(24, 16, kPicture);
    for (int y = 0; y < 16; ++y)
        canvas.SetPixel(0, y, RGB(192, 192, 192));
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 24, 16);
    ::ReleaseDC(NULL, hScreen);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    ::BitBlt(dc.GetSafeHdc(), 0, 0, 24, 16, canvas.Hdc(), 0, 0, SRCCOPY);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return hBitmap;
}

// A frame whose trade-menu strings and bitmaps are the test's.
class CTradeLookFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    static std::map<UINT, std::string> s_texts;
    static std::map<UINT, bool> s_bitmaps;

protected:
    CString GetTradeMenuText(UINT nID) override
    {
        auto it = s_texts.find(nID);
        return it != s_texts.end() ? CString(it->second.c_str()) : CString();
    }
    HBITMAP LoadTradeMenuBitmap(UINT nID) override { return s_bitmaps[nID] ? Picture() : NULL; }
};
std::map<UINT, std::string> CTradeLookFrame::s_texts;
std::map<UINT, bool> CTradeLookFrame::s_bitmaps;

class TradeMenuButtonTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CTradeLookFrame::s_texts.clear();
        CTradeLookFrame::s_bitmaps.clear();
    }
    CTradeLookFrame* MakeFrame(const char* p10052, const char* p10054, bool b10053, bool b10054)
    {
        CTradeLookFrame::s_texts = {{10052, p10052}, {10054, p10054}};
        CTradeLookFrame::s_bitmaps = {{10053, b10053}, {10054, b10054}};
        return m_stage.MakeFrameOf<CTradeLookFrame>();
    }
    // The control the hook makes for 6599 on the menu bar (owned by the caller).
    std::unique_ptr<CXTPControl> Make6599(CMainFrame* pFrame)
    {
        XTP_COMMANDBARS_CREATECONTROL create{nullptr, 6599, CString("交易選單(&T)"), xtpControlButton,
                                             pFrame->GetCommandBars()->GetMenuBar(), 0, NULL};
        EXPECT_TRUE(pFrame->CreateControlHook(&create));
        return std::unique_ptr<CXTPControl>(create.pControl);
    }
    CTestAppRegistry m_registry;
    CTradeWindowStage m_stage{kMenuButtonTradeView};
};

TEST_F(TradeMenuButtonTest, WithAButtonTextAndItsBitmapTheBitmapButtonIsMadeOnce)
{
    CTradeLookFrame* pFrame = MakeFrame("x", "1", true, false);
    ASSERT_NE(nullptr, pFrame);
    std::unique_ptr<CXTPControl> pControl = Make6599(pFrame);
    CXTPControlCustom* pCustom = dynamic_cast<CXTPControlCustom*>(pControl.get());
    ASSERT_NE(nullptr, pCustom);
    CTradeMenuButton* pButton = pFrame->GetTradeMenuButton();
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(pButton->GetSafeHwnd(), pCustom->GetControl());
    EXPECT_EQ(6599, pButton->GetDlgCtrlID());
    EXPECT_EQ((DWORD)(BS_BITMAP | BS_NOTIFY), pButton->GetStyle() & (BS_BITMAP | BS_NOTIFY));
    EXPECT_EQ(24, pCustom->GetWidth());
    EXPECT_EQ(6599, pCustom->GetID());
    EXPECT_STREQ("x", (LPCSTR)pCustom->GetCaption());
    EXPECT_STREQ("x", (LPCSTR)pCustom->GetTooltip());
    EXPECT_NE(0u, pCustom->GetFlags() & xtpFlagRightAlign);
    BITMAP bm = {};
    ASSERT_NE(0, ::GetObject(pButton->GetButtonBitmap(), sizeof(bm), &bm));
    EXPECT_EQ(24, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);

    // A second control (the menu bar built again) holds the same button.
    std::unique_ptr<CXTPControl> pAgain = Make6599(pFrame);
    CXTPControlCustom* pCustomAgain = dynamic_cast<CXTPControlCustom*>(pAgain.get());
    ASSERT_NE(nullptr, pCustomAgain);
    EXPECT_EQ(pButton, pFrame->GetTradeMenuButton());
    EXPECT_EQ(pButton->GetSafeHwnd(), pCustomAgain->GetControl());

    // A click posts 6599 to the frame.
    MSG msg;
    while (::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    pButton->SendMessage(BM_CLICK);
    ASSERT_TRUE(::PeekMessage(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(6599u, LOWORD(msg.wParam));
}

TEST_F(TradeMenuButtonTest, WithAButtonTextButNoBitmapTheKitsButtonStandsAtTheRight)
{
    CTradeLookFrame* pFrame = MakeFrame("x", "0", false, true);
    ASSERT_NE(nullptr, pFrame);
    std::unique_ptr<CXTPControl> pControl = Make6599(pFrame);
    ASSERT_NE(nullptr, pControl);
    EXPECT_EQ(xtpControlButton, pControl->GetType());
    EXPECT_EQ(nullptr, dynamic_cast<CXTPControlCustom*>(pControl.get()));
    EXPECT_EQ(nullptr, pFrame->GetTradeMenuButton());
    EXPECT_STREQ("x", (LPCSTR)pControl->GetCaption());
    EXPECT_EQ((HMENU)NULL, pControl->GetPopupMenu());
    EXPECT_NE(0u, pControl->GetFlags() & xtpFlagRightAlign);
}

TEST_F(TradeMenuButtonTest, WithoutAButtonTextThePictureOrTheCaptionOpensTheCommandBarMenu)
{
    struct Case
    {
        bool picture;
        const char* caption;
    };
    for (const Case& c : {Case{true, ""}, Case{false, "交易選單(&T)"}})
    {
        SCOPED_TRACE(c.picture);
        CTradeLookFrame* pFrame = MakeFrame("", "0", true, c.picture);
        ASSERT_NE(nullptr, pFrame);
        std::unique_ptr<CXTPControl> pControl = Make6599(pFrame);
        ASSERT_NE(nullptr, pControl);
        EXPECT_EQ(xtpControlPopup, pControl->GetType());
        EXPECT_STREQ(c.caption, (LPCSTR)pControl->GetCaption());
        EXPECT_NE(0u, pControl->GetFlags() & xtpFlagRightAlign);
        EXPECT_EQ(nullptr, pFrame->GetTradeMenuButton());
        // The command-bar form: two groups, Query, Book, a separator and 5069.
        ASSERT_TRUE(::IsMenu(pControl->GetPopupMenu()));
        EXPECT_EQ(6, ::GetMenuItemCount(pControl->GetPopupMenu()));
        EXPECT_EQ(5069u, ::GetMenuItemID(pControl->GetPopupMenu(), 5));
        CImagePopupControl* pImage = dynamic_cast<CImagePopupControl*>(pControl.get());
        EXPECT_EQ(c.picture, pImage != nullptr);
        if (pImage != nullptr)
        {
            EXPECT_NE((HICON)NULL, pImage->GetIcon());
            EXPECT_EQ(CSize(28, 20), pImage->GetImageSize());
            EXPECT_EQ(28, pImage->GetWidth());
        }
        pFrame->DestroyWindow();
    }
}

// The picture stands 2 pixels in from the control's left, centred up and down, its mask-coloured
// column left transparent.
TEST_F(TradeMenuButtonTest, ThePictureIsDrawnAtTheControlsLeftAndCentred)
{
    CImagePopupControl control;
    EXPECT_EQ(0, control.LoadImage(24, 16, (HBITMAP)NULL));
    EXPECT_FALSE(control.OnDrawControl(NULL));
    HBITMAP hPicture = Picture();
    ASSERT_EQ(1, control.LoadImage(24, 16, hPicture));
    ::DeleteObject(hPicture);
    control.SetRect(CRect(10, 0, 38, 30));
    CDibCanvas canvas(60, 30, RGB(255, 255, 255));
    ASSERT_TRUE(control.OnDrawControl(canvas.DC()));
    const int top = (30 - 16) / 2;
    EXPECT_EQ(kPicture, canvas.Pixel(13, top + 1));             // second column of the picture
    EXPECT_EQ(kPicture, canvas.Pixel(12 + 23, top + 15));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(12, top + 5));  // the mask column
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(13, top - 1));  // above
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(11, top + 5));  // left of it
    EXPECT_EQ(0, control.LoadImage(24, 16, 1u));                // no such bitmap: the icon stays
    EXPECT_NE((HICON)NULL, control.GetIcon());
}

// The menu bar drops 6599 when 10052 has a text and 10054 is not "1"; it keeps it otherwise.
TEST_F(TradeMenuButtonTest, TheMenuBarKeepsTheTradeMenuOnlyWhereTheStringsSaySo)
{
    struct Case
    {
        const char* text10052;
        const char* text10054;
        bool kept;
    };
    const Case cases[] = {{"x", "0", false}, {"x", "", false}, {"x", "1", true}, {"", "0", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text10052) + "/" + c.text10054);
        CTradeLookFrame* pFrame = MakeFrame(c.text10052, c.text10054, false, false);
        ASSERT_NE(nullptr, pFrame);
        CXTPMenuBar* pMenuBar = pFrame->GetCommandBars()->GetMenuBar();
        ASSERT_NE(nullptr, pMenuBar);
        EXPECT_EQ(c.kept, pMenuBar->GetControls()->FindControl(6599) != nullptr);
        pFrame->DestroyWindow();
    }
}

// A frame with the test's strings 10052/10054 and the shipped bitmaps 10053/10054.
class CShippedBitmapsFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    static std::string s_10052, s_10054;

protected:
    CString GetTradeMenuText(UINT nID) override { return (nID == 10052 ? s_10052 : s_10054).c_str(); }
};
std::string CShippedBitmapsFrame::s_10052;
std::string CShippedBitmapsFrame::s_10054;

// Whether the canvas has a pixel near the colour (the ticket's arrows) inside the rectangle.
int ColourPixels(CDibCanvas& canvas, const CRect& rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.Pixel(x, y) == clr;
    return n;
}

const COLORREF kBuyRed = RGB(200, 30, 30);
const COLORREF kSellGreen = RGB(0, 130, 40);

// The shipped pictures: 10053 (18 x 18) on the bitmap button, 10054 (16 x 16) on the picture
// popup; each shows the order ticket's red buy arrow above its green sell arrow, and the popup's
// mask colour stays transparent.
TEST_F(TradeMenuButtonTest, TheShippedPicturesLoadAndAreDrawnByThe6599Control)
{
    struct Case
    {
        const char* text10052;
        UINT nBitmap;
        int size;
    };
    const Case cases[] = {{"x", 10053, 18}, {"", 10054, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nBitmap);
        HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCE(c.nBitmap), RT_BITMAP),
                                                MAKEINTRESOURCEA(c.nBitmap), IMAGE_BITMAP, 0, 0, 0);
        ASSERT_NE((HBITMAP)NULL, hBitmap);
        BITMAP bm = {};
        ASSERT_NE(0, ::GetObject(hBitmap, sizeof(bm), &bm));
        EXPECT_EQ(c.size, bm.bmWidth);
        EXPECT_EQ(c.size, bm.bmHeight);
        ::DeleteObject(hBitmap);

        CShippedBitmapsFrame::s_10052 = c.text10052;
        CShippedBitmapsFrame::s_10054 = "1";
        CShippedBitmapsFrame* pFrame = m_stage.MakeFrameOf<CShippedBitmapsFrame>();
        ASSERT_NE(nullptr, pFrame);
        CXTPControl* pControl = pFrame->GetCommandBars()->GetMenuBar()->GetControls()->FindControl(6599);
        ASSERT_NE(nullptr, pControl);
        const CRect rcUpper(0, 0, c.size, c.size / 2), rcLower(0, c.size / 2, c.size, c.size);
        if (c.nBitmap == 10053)
        {
            CTradeMenuButton* pButton = pFrame->GetTradeMenuButton();
            ASSERT_NE(nullptr, pButton);
            ASSERT_NE(nullptr, dynamic_cast<CXTPControlCustom*>(pControl));
            EXPECT_EQ(c.size, pControl->GetWidth());
            EXPECT_TRUE(pButton->IsWindowVisible());
            // As wide as the picture, as high as the menu bar's row; the picture in the middle.
            CRect rc;
            pButton->GetClientRect(&rc);
            EXPECT_EQ(c.size, rc.Width());
            ASSERT_GE(rc.Height(), c.size);
            CDibCanvas canvas(rc.Width(), rc.Height());
            pButton->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
            const int top = (rc.Height() - c.size) / 2;
            EXPECT_GT(ColourPixels(canvas, rcUpper + CPoint(0, top), kBuyRed), 5);
            EXPECT_EQ(0, ColourPixels(canvas, rcLower + CPoint(0, top), kBuyRed));
            EXPECT_GT(ColourPixels(canvas, rcLower + CPoint(0, top), kSellGreen), 5);
        }
        else
        {
            CImagePopupControl* pImage = dynamic_cast<CImagePopupControl*>(pControl);
            ASSERT_NE(nullptr, pImage);
            EXPECT_EQ(CSize(c.size + 4, c.size + 4), pImage->GetImageSize());
            CRect rc = pImage->GetRect();
            ASSERT_GE(rc.Width(), c.size + 2);
            CDibCanvas canvas(rc.right + 2, rc.bottom + 2, RGB(255, 255, 255));
            ASSERT_TRUE(pImage->OnDrawControl(canvas.DC()));
            const int top = rc.top + (rc.Height() - c.size) / 2;
            const CRect rcPicture(rc.left + 2, top, rc.left + 2 + c.size, top + c.size);
            EXPECT_GT(ColourPixels(canvas, CRect(rcPicture.left, top, rcPicture.right, top + c.size / 2), kBuyRed), 5);
            EXPECT_GT(ColourPixels(canvas, CRect(rcPicture.left, top + c.size / 2, rcPicture.right, rcPicture.bottom),
                                   kSellGreen), 5);
            EXPECT_EQ(0, ColourPixels(canvas, rcPicture, RGB(192, 192, 192)));   // the mask is transparent
        }
        pFrame->DestroyWindow();
    }
}

// Where the strings drop 6599 from the menu bar, the bitmap button made for it does not stay
// on the frame.
TEST_F(TradeMenuButtonTest, ADroppedBitmapButtonIsHidden)
{
    CShippedBitmapsFrame::s_10052 = "x";
    CShippedBitmapsFrame::s_10054 = "0";
    CShippedBitmapsFrame* pFrame = m_stage.MakeFrameOf<CShippedBitmapsFrame>();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_EQ(nullptr, pFrame->GetCommandBars()->GetMenuBar()->GetControls()->FindControl(6599));
    CTradeMenuButton* pButton = pFrame->GetTradeMenuButton();
    ASSERT_NE(nullptr, pButton);
    EXPECT_FALSE(pButton->IsWindowVisible());
}

} // namespace
