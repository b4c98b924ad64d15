// The HTML control: it keeps the address and the HTML it is given.
#include "ControlTestSupport.h"
#include "OVHtmlCtrl.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OVHtmlCtrl, KeepsTheAddressAndTheHtmlItIsGiven)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    COVHtmlCtrl html;
    EXPECT_FALSE(html.Navigate("about:blank"));   // no window yet
    ASSERT_TRUE(html.Create(NULL, WS_VISIBLE, CRect(0, 0, 0, 0), &parent, 9563));
    EXPECT_EQ(html.GetDlgCtrlID(), 9563);
    EXPECT_EQ(html.GetParent(), &parent);
    EXPECT_TRUE(html.Navigate("about:blank"));
    EXPECT_STREQ(html.GetLocationURL(), "about:blank");
    EXPECT_STREQ(html.GetHtml(), "");
    EXPECT_TRUE(html.SetHtml("<html><body>\xA4\xA4\xA4\xE5</body></html>"));
    EXPECT_STREQ(html.GetHtml(), "<html><body>\xA4\xA4\xA4\xE5</body></html>");
    EXPECT_STREQ(html.GetLocationURL(), "about:blank");
    EXPECT_FALSE(html.Navigate(""));   // refused: the page stays
    EXPECT_STREQ(html.GetHtml(), "<html><body>\xA4\xA4\xA4\xE5</body></html>");
    // An address nobody answers (port 1) loads the error page in place of the HTML.
    EXPECT_TRUE(html.Navigate("http://127.0.0.1:1/x.htm"));
    EXPECT_STREQ(html.GetLocationURL(), "http://127.0.0.1:1/x.htm");
    EXPECT_EQ(-1, html.GetHtml().Find("\xA4\xA4\xA4\xE5"));
    EXPECT_NE(-1, html.GetHtml().Find("http://127.0.0.1:1/x.htm"));
    EXPECT_EQ(html.GetLoadCount(), 3);
    html.ShowWindow(SW_HIDE);
    EXPECT_FALSE(html.IsWindowVisible());
    html.DestroyWindow();
    parent.DestroyWindow();
}

TEST(OVHtmlCtrl, ShowsThePagesTextWithoutTagsOrHead)
{
    struct Case { const char* html; const char* text; } cases[] = {
        {"<html><head><STYLE>BODY {font-size:12px}</STYLE></head><body><P class=\"t10\">\xA5\xBB\xB0\xD3</P></body></html>",
         "\xA5\xBB\xB0\xD3\r\n"},
        {"<body>a<br>b&nbsp;&amp;&lt;c&gt;</body>", "a\r\nb &<c>"},
        {"<table><tr><td>1</td><td>2</td></tr></table>", "1 2 \r\n"},
        {"x<unclosed", "x"},
        {"<head>never closed", ""},
        {"", ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, COVHtmlCtrl::GetPlainText(c.html)) << c.html;

    // The text is drawn in the window's text colour on its background.
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    COVHtmlCtrl html;
    ASSERT_TRUE(html.Create(NULL, WS_VISIBLE, CRect(0, 0, 200, 60), &parent, 1));
    ASSERT_TRUE(html.SetHTML("<body>\xA5\xBB\xB0\xD3 ABC</body>"));
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, 200, 60);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    html.DrawPage(CDC::FromHandle(hMem), CRect(0, 0, 200, 60));
    int nText = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            nText += ::GetPixel(hMem, x, y) == ::GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
    EXPECT_GT(nText, 3);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hMem);

    // The filter sees clicks first; answering TRUE ends them.
    std::vector<UINT> seen;
    html.SetMessageFilter([&](UINT message, WPARAM, LPARAM) {
        seen.push_back(message);
        return message == WM_LBUTTONDOWN;
    });
    html.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    html.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    html.SendMessage(WM_SIZE, 0, 0);
    EXPECT_EQ(std::vector<UINT>({WM_LBUTTONDOWN, WM_KEYDOWN}), seen);
    html.DestroyWindow();
    parent.DestroyWindow();
}

// A page taller than the control gets a scroll bar at the right edge in the colours of the
// control's colour style; it scrolls the text and goes away for a short page.
TEST(OVHtmlCtrl, TheScrollBarOfATallPageTakesTheColourStyle)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    COVHtmlCtrl html;
    ASSERT_TRUE(html.Create(NULL, WS_VISIBLE, CRect(0, 0, 200, 80), &parent, 1));
    auto bar = [&]() -> CFlatScrollbar* {
        HWND hChild = ::GetDlgItem(html.GetSafeHwnd(), COVHtmlCtrl::ScrollBarId);
        CFlatScrollbar* p = dynamic_cast<CFlatScrollbar*>(CWnd::FromHandlePermanent(hChild));
        return p != nullptr && (p->GetStyle() & WS_VISIBLE) != 0 ? p : nullptr;
    };
    html.SetScrollBarColor(7);
    EXPECT_EQ(0, html.GetColorStyle()) << "an unknown style reads as 0";
    html.SetScrollBarColor(1);
    EXPECT_EQ(1, html.GetColorStyle());
    ASSERT_TRUE(html.SetHtml("<body>short</body>"));
    EXPECT_EQ(nullptr, bar()) << "a page that fits has no bar";

    CString strTall = "<body>";
    for (int i = 0; i < 40; ++i)
        strTall += "line<br>";
    strTall += "last</body>";
    ASSERT_TRUE(html.SetHtml(strTall));
    CFlatScrollbar* pBar = bar();
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(1, pBar->GetColorStyle());
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    html.ScreenToClient(&rcBar);
    EXPECT_EQ(CRect(200 - COVHtmlCtrl::ScrollBarWidth, 0, 200, 80), rcBar);
    // The track in the style's colour; another style repaints it in that one.
    RECT rcUp, rcDown, rcThumb;
    pBar->GetPartRects(CRect(0, 0, rcBar.Width(), rcBar.Height()), rcUp, rcDown, rcThumb);
    ASSERT_GT(rcThumb.bottom, rcThumb.top);
    const int xMid = rcBar.Width() / 2, yTrack = rcDown.top - 1;
    ASSERT_LT(rcThumb.bottom, yTrack) << "the thumb sits at the top";
    EXPECT_EQ(CFlatScrollbar::GetStyleColor(1, CFlatScrollbar::PartTrack), PrintedPixel(*pBar, xMid, yTrack));
    html.SetScrollBarColor(2);
    EXPECT_EQ(2, pBar->GetColorStyle());
    EXPECT_EQ(CFlatScrollbar::GetStyleColor(2, CFlatScrollbar::PartTrack), PrintedPixel(*pBar, xMid, yTrack));
    EXPECT_NE(CFlatScrollbar::GetStyleColor(1, CFlatScrollbar::PartTrack),
              CFlatScrollbar::GetStyleColor(2, CFlatScrollbar::PartTrack));

    // A page down moves the text; the bar's position follows.
    EXPECT_EQ(0, html.GetScrollOffset());
    html.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)pBar->GetSafeHwnd());
    EXPECT_GT(html.GetScrollOffset(), 0);
    EXPECT_EQ(html.GetScrollOffset(), pBar->GetScrollPos());
    html.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), (LPARAM)pBar->GetSafeHwnd());
    EXPECT_EQ(0, html.GetScrollOffset());
    // A request sent to the control itself (no bar window named) scrolls the same way.
    html.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_GT(html.GetScrollOffset(), 0);
    EXPECT_EQ(html.GetScrollOffset(), pBar->GetScrollPos());
    html.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(0, html.GetScrollOffset());

    // A short page again: no bar, the text from the top.
    html.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), (LPARAM)pBar->GetSafeHwnd());
    ASSERT_TRUE(html.SetHtml("<body>short</body>"));
    EXPECT_EQ(nullptr, bar());
    EXPECT_EQ(0, html.GetScrollOffset());
    html.DestroyWindow();
}
