// The HTML control: it keeps the address and the HTML it is given.
#include "ControlTestSupport.h"
#include "OVHtmlCtrl.h"

#include <gtest/gtest.h>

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
