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
    EXPECT_TRUE(html.Navigate("http://127.0.0.1/x.htm"));
    EXPECT_STREQ(html.GetLocationURL(), "http://127.0.0.1/x.htm");
    EXPECT_STREQ(html.GetHtml(), "");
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
