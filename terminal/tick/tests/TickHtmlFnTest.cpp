// The information pages: each asks its database block and shows it wrapped with the scheme's
// style sheet at the pane's font size; the block event of its own block rebuilds it; clicks go
// to the pane; the basic-data page is not offered for some kinds of type 16.
#include "HtmlPage.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char kSheet[] = "BODY{font-size:[FONTSIZE_SMALL]/[FONTSIZE_NORMAL]/[FONTSIZE_LARGE]}";

class InfoPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        const std::string strXml = std::string("<Result><Colorset style='0'><color ID='370' Name='StyleSheet'>"
                                               "<BlockData><![CDATA[") +
                                   kSheet + "]]></BlockData></color></Colorset></Result>";
        ASSERT_TRUE(CColorSet::LoadPresetsXml(strXml.c_str()));
        SceneColors().SelectPreset(0);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 420),
                                    NULL, 0));
        AddTickSymbol(feed, "2330.TW", 1);
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        pane.pKey = &key;
        pane.mode.SetFontSize(14);
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    std::vector<BYTE> BlockEvent(const char* id, INT16 nType)
    {
        std::vector<BYTE> rec(18, 0);
        strncpy(reinterpret_cast<char*>(rec.data()), id, 15);
        memcpy(&rec[16], &nType, 2);
        return rec;
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;
};

TEST_F(InfoPages, EachPageAsksItsBlockAndShowsItWrappedWithTheSizedStyleSheet)
{
    const struct { int id; int block; } pages[] = {{10, 3}, {11, 4}, {14, 6}, {15, 5}, {16, 7}, {17, 8},
                                                   {20, 10}, {22, 11}, {23, 12}, {24, 13}, {25, 14}};
    const CString strHead = "BODY{font-size:13/14/15}";
    for (const auto& page : pages)
    {
        feed.dbBlocks[{"2330.TW", page.block}] = "20261215\n<p>block " + std::to_string(page.block) + "</p>\n";
        std::unique_ptr<CObject> pObject(GetTickSubWndClass(page.id)->CreateObject());
        CTickHtmlFn* pWnd = dynamic_cast<CTickHtmlFn*>(pObject.get());
        ASSERT_NE(nullptr, pWnd) << page.id;
        EXPECT_EQ(page.block, pWnd->GetBlockID()) << page.id;
        pWnd->SetOwnerPane(&pane);
        ASSERT_TRUE(pWnd->CreateInPane(&parent, page.id - 1));
        pWnd->MoveWindow(0, 0, 300, 200);
        pWnd->OnShow(TRUE);
        ASSERT_NE(nullptr, pWnd->GetHtmlCtrl().m_hWnd) << "made on the first showing";
        EXPECT_EQ(1, pWnd->GetHtmlCtrl().GetDlgCtrlID());
        const CString strBody = ("<p>block " + std::to_string(page.block) + "</p>\n").c_str();
        EXPECT_STREQ(WrapHtml(strHead, strBody), pWnd->GetHtmlCtrl().GetHtml()) << page.id;
        EXPECT_EQ(page.block, feed.dbAdded.back());
        // Hidden, the page shows the empty body.
        pWnd->OnShow(FALSE);
        EXPECT_STREQ(WrapHtml(strHead, "<body></body>"), pWnd->GetHtmlCtrl().GetHtml());
        pWnd->DestroyWindow();
    }
}

TEST_F(InfoPages, OnlyTheBlockEventOfItsOwnBlockAndSymbolRebuildsThePage)
{
    CTickInstWnd wnd;
    wnd.SetOwnerPane(&pane);
    ASSERT_TRUE(wnd.CreateInPane(&parent, 9));
    wnd.MoveWindow(0, 0, 300, 200);
    wnd.OnShow(TRUE);
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("<body></body>")) << "no block yet";
    feed.dbBlocks[{"2330.TW", 3}] = "20261215\n<b>inst</b>\n";
    const int nLoads = wnd.GetHtmlCtrl().GetLoadCount();
    std::vector<BYTE> other = BlockEvent("2330.TW", 4), stranger = BlockEvent("2303.TW", 3);
    wnd.OnDataNotify(8, (LPARAM)other.data(), TRUE);
    wnd.OnDataNotify(8, (LPARAM)stranger.data(), TRUE);
    std::vector<BYTE> own = BlockEvent("2330.TW", 3);
    wnd.OnDataNotify(8, (LPARAM)own.data(), FALSE);
    EXPECT_EQ(nLoads, wnd.GetHtmlCtrl().GetLoadCount());
    key.KNSDataNotify(8, (LPARAM)own.data());
    wnd.OnDataNotify(8, (LPARAM)own.data(), TRUE);
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("<b>inst</b>"));
    EXPECT_STREQ("inst", COVHtmlCtrl::GetPlainText(wnd.GetHtmlCtrl().GetHtml()).Trim());

    // A refresh drops the block and shows the empty body; the font size follows the pane.
    wnd.RefreshNow();
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("<body></body>"));
    pane.mode.SetFontSize(16);
    wnd.OnLayoutChange();
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("font-size:15/16/18"));

    // Clicks and the menu go to the pane; other keys than the scrolling ones are swallowed.
    wnd.GetHtmlCtrl().SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    wnd.GetHtmlCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    wnd.DestroyWindow();
}

TEST_F(InfoPages, TheBasicDataPageIsNotOfferedForSomeKindsOfType16)
{
    const struct { int type; int sub; BOOL offered; } cases[] = {
        {16, 101, FALSE}, {16, 102, FALSE}, {16, 201, FALSE}, {16, 203, FALSE}, {16, 204, FALSE},
        {16, 1, TRUE},    {16, 2, TRUE},    {1, 101, TRUE}};
    for (const auto& c : cases)
    {
        AddTickSymbol(feed, "0005.HK", c.type);
        CScriptedStockFeed::Symbol& s = feed.symbols["0005.HK"];
        s.nSubType = c.sub;
        CStockKey hk;
        ASSERT_TRUE(hk.Setup("0005.HK", 1, NULL, "ovkTALOR"));
        hk.UpdateQuote();
        pane.pKey = &hk;
        CTickBasicInfoWnd wnd;
        wnd.SetOwnerPane(&pane);
        EXPECT_EQ(c.offered, wnd.IsAvailable()) << c.type << "/" << c.sub;
    }
    pane.pKey = NULL;
    CTickBasicInfoWnd none;
    none.SetOwnerPane(&pane);
    EXPECT_TRUE(none.IsAvailable());
}

} // namespace

namespace {

TEST_F(InfoPages, TheQuickViewShowsTheBasicDataOrTheNoticeAndAClickLeavesTheFocusAlone)
{
    feed.dbBlocks[{"2330.TW", 15}] = "20261215\n<p>basic</p>\n";
    CQuickWatchWnd wnd;
    wnd.SetOwnerPane(&pane);
    ASSERT_TRUE(wnd.CreateInPane(&parent, 26));
    EXPECT_EQ(27, wnd.GetDlgCtrlID());
    wnd.MoveWindow(0, 0, 300, 200);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    ASSERT_NE(nullptr, wnd.GetPage().m_hWnd);
    EXPECT_EQ(7543, wnd.GetPage().GetDlgCtrlID());
    COVHtmlCtrl& html = wnd.GetPage().GetHtmlCtrl();
    EXPECT_STREQ(WrapHtml("BODY{font-size:13/14/15}", "<p>basic</p>\n"), html.GetHtml());
    CRect rc;
    html.GetWindowRect(&rc);
    EXPECT_EQ(CSize(300, 200), rc.Size()) << "the page fills the quick view";

    // A click in the page: the page does not take the focus.
    ::SetFocus(parent.m_hWnd);
    html.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_NE(html.m_hWnd, ::GetFocus());

    // Symbol types without the page show the notice.
    const struct { int type; int sub; BOOL supported; } cases[] = {
        {3, 0, FALSE}, {16, 101, FALSE}, {16, 1, TRUE}, {12, 0, TRUE}, {2, 0, FALSE}};
    for (const auto& c : cases)
    {
        AddTickSymbol(feed, "X.TW", c.type);
        CScriptedStockFeed::Symbol& s = feed.symbols["X.TW"];
        s.nSubType = c.sub;
        feed.dbBlocks[{"X.TW", 15}] = "20261215\n<p>basicpage</p>\n";
        CStockKey other;
        ASSERT_TRUE(other.Setup("X.TW", 1, NULL, "ovkTALOR"));
        other.UpdateQuote();
        pane.pKey = &other;
        wnd.OnSymbolChanged();
        const CString strText = COVHtmlCtrl::GetPlainText(html.GetHtml());
        EXPECT_EQ(!c.supported, strText.Find("本商品不支援基本分析頁面！") >= 0) << c.type << "/" << c.sub;
        EXPECT_EQ(c.supported, strText.Find("basicpage") >= 0) << c.type;
        pane.pKey = &key;
    }
    // A refresh shows the empty page.
    wnd.RefreshNow();
    EXPECT_NE(-1, html.GetHtml().Find("<body></body>"));
    wnd.DestroyWindow();
}

TEST_F(InfoPages, AClickInTheQuickViewActivatesThePanesFrameWithoutFocusingThePage)
{
    feed.dbBlocks[{"2330.TW", 15}] = "20261215\n<p>basic</p>\n";
    CTestTickPane framed;
    framed.pKey = &key;
    framed.mode.SetFontSize(14);
    CTickPageScene scene;
    ASSERT_TRUE(scene.Create(framed, 600, 300));
    ASSERT_EQ(&scene.other, scene.page.GetActiveFrame());
    CQuickWatchWnd wnd;
    wnd.SetOwnerPane(&framed);
    ASSERT_TRUE(wnd.CreateInPane(&framed, 26));
    wnd.MoveWindow(0, 0, 280, 200);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    COVHtmlCtrl& html = wnd.GetPage().GetHtmlCtrl();
    ASSERT_NE(nullptr, html.m_hWnd);

    ::SetFocus(scene.host.m_hWnd);
    html.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(&scene.frame, scene.page.GetActiveFrame()) << "the tick pane's frame is the active one";
    ASSERT_EQ(1u, scene.page.activated.size());
    EXPECT_EQ(&scene.frame, scene.page.activated[0]);
    EXPECT_NE(html.m_hWnd, ::GetFocus()) << "the page does not take the focus";
    // A second click with the frame already active changes nothing.
    html.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 12));
    EXPECT_EQ(1u, scene.page.activated.size());
    EXPECT_EQ(&scene.frame, scene.page.GetActiveFrame());
    wnd.DestroyWindow();
    scene.Destroy();
}

} // namespace
