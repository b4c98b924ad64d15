// The tele page view through the real chain: the feed peer serving the tele page 0388 of exchange 7
// (an offset page of 23 lines of 80 characters), the market-data object with the history data's
// page record and page group, the client library, the manager and the quote-data manager; the page
// typed into the edit fills the lines and a range written at the peer reaches its characters.
#include "FeedViewFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "TeleViewWnd.h"
#include "TestPump.h"
#include "TextLineCtrl.h"

namespace {

const char kTeleKey[] = "panes:0001:SESS77:9";

CColorSet g_teleFeedColors;
CColorSet* LookUpTeleFeedColors(CWnd*)
{
    return &g_teleFeedColors;
}

class TeleViewFeedTest : public FeedViewFixture<CTeleViewWnd>
{
protected:
    TeleViewFeedTest() : FeedViewFixture(kTeleKey, LookUpTeleFeedColors, {"--tele-pages"}, "1,2,3,5,7") {}

    std::string Line(int nRow) { return (LPCSTR)pView->GetLineCtrl()->GetLine(nRow)->strText; }
    // Types the page into the edit and presses Enter.
    void Enter(const char* pszText)
    {
        pView->GetPageEdit().SetWindowText(pszText);
        MSG msg = {pView->GetPageEdit().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
        pView->PreTranslateMessage(&msg);
    }
};

} // namespace

TEST_F(TeleViewFeedTest, ThePeersPageFillsTheLinesAndFollowsARangeWritten)
{
    CPageLink link;
    link.Set(CPageLink::SchemeModule, "3", "");
    CView* pDocView = docView.Open(link, &host);
    ASSERT_NE(nullptr, pDocView);
    pView = new CTeleViewWnd;
    ASSERT_TRUE(pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pDocView, 2));
    pView->OnInitView();

    // "388" is a page of the service's group: the key binds, its record names page 0 and the
    // grid, and the feed's layout makes it a character page of 1841 bytes.
    Enter("388");
    EXPECT_STREQ("0388.HK", pView->GetKeyText());
    ASSERT_NE(nullptr, pView->GetStockKey());
    EXPECT_EQ(1, pView->GetFixPageAttr().nKind);
    EXPECT_EQ(1841, pView->GetFixPageAttr().nSize);
    EXPECT_TRUE(pView->IsTeleMode());
    EXPECT_EQ(23, pView->GetLineCtrl()->GetRows());
    EXPECT_EQ(80, pView->GetLineCtrl()->GetColumns());

    // The page arrives with its pull (a loaded machine may take long).
    const std::string kName = "\xB4\xE4\xA5\xE6\xA9\xD2 \xA7\x59\xAE\xC9\xB3\xF8\xBB\xF9"; // 港交所 即時報價
    ASSERT_TRUE(PumpUntil([&] { return Line(1).compare(0, kName.size(), kName) == 0; }, 60000)) << Line(1);
    EXPECT_EQ(0u, Line(0).find("0388  HKEX TELE PAGE"));
    EXPECT_EQ(0u, Line(2).find("HSI   19,850.25  +125.40"));
    EXPECT_EQ(80u, Line(22).size());

    // A range written at the peer (pushed as the page's update) reaches its characters only.
    ASSERT_GT(stage.Peer().PushMessage("telepage", "symbol=0388&exch=7&offset=166&text=19%2C875.00"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Line(2).compare(6, 9, "19,875.00") == 0; }, 60000)) << Line(2);
    EXPECT_EQ(0u, Line(2).find("HSI   19,875.00  +125.40"));
    EXPECT_EQ(0u, Line(1).find(kName));
}
