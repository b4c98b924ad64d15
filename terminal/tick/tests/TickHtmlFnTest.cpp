// The information pages: each asks its database block and shows it wrapped with the scheme's
// style sheet at the pane's font size; the block event of its own block rebuilds it; clicks go
// to the pane; the basic-data page is not offered for some kinds of type 16.
#include "HtmlPage.h"
#include "QuoteNotice.h"
#include "TickPageScene.h"
#include "TickQuoteTestScene.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The three placeholders stand for the sizes below, at and above the pane's font size, so the
// finished head shows in one line which sizes were chosen.
const char kSheet[] = "BODY{font-size:[FONTSIZE_SMALL]/[FONTSIZE_NORMAL]/[FONTSIZE_LARGE]}";

class InfoPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ovStockSetFeed(&feed);
        // The sheet goes in as a colour entry of style 0, wrapped in CDATA so that the XML reader
        // takes it as plain text whatever characters it holds.
        const std::string strXml = std::string("<Result><Colorset style='0'><color ID='370' Name='StyleSheet'>"
                                               "<BlockData><![CDATA[") +
                                   kSheet + "]]></BlockData></color></Colorset></Result>";
        ASSERT_TRUE(CColorSet::LoadPresetsXml(strXml.c_str()));
        // The preset selected has the number given as style in the XML above. The pages take their
        // sheet from the selected scheme, so this comes before a page is shown.
        SceneColors().SelectPreset(0);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 420),
                                    NULL, 0));
        AddTickSymbol(feed, "2330.TW", 1);
        ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "ovkTALOR"));
        pane.pKey = &key;
        // With the size 14 the sheet becomes 13/14/15, the head that the tests below expect unless
        // they set another size.
        pane.mode.SetFontSize(14);
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }
    std::vector<BYTE> BlockEvent(const char* id, INT16 nType)
    {
        // The record is 18 bytes: the symbol in the first 16 and the block number as two bytes
        // from offset 16. At most 15 characters are copied into the zeroed buffer, so the symbol
        // stays terminated. The caller has to keep the vector while the notice is handled.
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
    // The block does not follow from the page's number: page 14 asks block 6 and page 15 block 5,
    // so each pair is listed.
    const struct { int id; int block; } pages[] = {{10, 3}, {11, 4}, {14, 6}, {15, 5}, {16, 7}, {17, 8},
                                                   {20, 10}, {22, 11}, {23, 12}, {24, 13}, {25, 14}};
    const CString strHead = "BODY{font-size:13/14/15}";
    for (const auto& page : pages)
    {
        // The first line is the block's date and is not shown; what follows it, including the last
        // line break, is the body compared below.
        feed.dbBlocks[{"2330.TW", page.block}] = "20261215\n<p>block " + std::to_string(page.block) + "</p>\n";
        std::unique_ptr<CObject> pObject(GetTickSubWndClass(page.id)->CreateObject());
        CTickHtmlFn* pWnd = dynamic_cast<CTickHtmlFn*>(pObject.get());
        ASSERT_NE(nullptr, pWnd) << page.id;
        EXPECT_EQ(page.block, pWnd->GetBlockID()) << page.id;
        pWnd->SetOwnerPane(&pane);
        // CreateInPane takes an index that is one less than the page's number, so page 10 is made
        // with 9.
        ASSERT_TRUE(pWnd->CreateInPane(&parent, page.id - 1));
        pWnd->MoveWindow(0, 0, 300, 200);
        pWnd->OnShow(TRUE);
        ASSERT_NE(nullptr, pWnd->GetHtmlCtrl().m_hWnd) << "made on the first showing";
        EXPECT_EQ(1, pWnd->GetHtmlCtrl().GetDlgCtrlID());
        const CString strBody = ("<p>block " + std::to_string(page.block) + "</p>\n").c_str();
        EXPECT_STREQ(WrapHtml(strHead, strBody), pWnd->GetHtmlCtrl().GetHtml()) << page.id;
        // Other blocks may have been asked before in this loop, so the last one asked is compared.
        EXPECT_EQ(page.block, feed.dbAdded.back());
        // Hidden, the page shows the empty body.
        pWnd->OnShow(FALSE);
        EXPECT_STREQ(WrapHtml(strHead, "<body></body>"), pWnd->GetHtmlCtrl().GetHtml());
        // The window is destroyed while the object is still whole; the unique_ptr then deletes the
        // object at the end of the turn.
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
    // The loads are counted because a reload with the same content would not show in the text.
    const int nLoads = wnd.GetHtmlCtrl().GetLoadCount();
    // One event has the right symbol and a wrong block, the other the right block and another
    // symbol (2303 for 2330). Together with the own event marked FALSE, these are three events
    // that must not load the page.
    std::vector<BYTE> other = BlockEvent("2330.TW", 4), stranger = BlockEvent("2303.TW", 3);
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)other.data()), TRUE);
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)stranger.data()), TRUE);
    std::vector<BYTE> own = BlockEvent("2330.TW", 3);
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)own.data()), FALSE);
    EXPECT_EQ(nLoads, wnd.GetHtmlCtrl().GetLoadCount());
    // The key hears of the event before the window does, since the window asks the key for the
    // block when it rebuilds.
    key.KNSDataNotify(8, (LPARAM)own.data());
    wnd.OnDataNotify(CQuoteNotice(KNN_DBDATACHANGE, (LPARAM)own.data()), TRUE);
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("<b>inst</b>"));
    EXPECT_STREQ("inst", COVHtmlCtrl::GetPlainText(wnd.GetHtmlCtrl().GetHtml()).Trim());

    // A refresh drops the block and shows the empty body; the font size follows the pane.
    wnd.RefreshNow();
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("<body></body>"));
    pane.mode.SetFontSize(16);
    wnd.OnLayoutChange();
    // The ladder steps from 16 to 18, so the neighbours of 16 are 15 and 18, not 15 and 17.
    EXPECT_NE(-1, wnd.GetHtmlCtrl().GetHtml().Find("font-size:15/16/18"));

    // Clicks and the menu go to the pane; other keys than the scrolling ones are swallowed.
    wnd.GetHtmlCtrl().SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    wnd.GetHtmlCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    wnd.DestroyWindow();
}

TEST_F(InfoPages, TheBasicDataPageIsNotOfferedForSomeKindsOfType16)
{
    // The sub-type counts only together with type 16: 101 is refused there but offered for type 1.
    const struct { int type; int sub; BOOL offered; } cases[] = {
        {16, 101, FALSE}, {16, 102, FALSE}, {16, 201, FALSE}, {16, 203, FALSE}, {16, 204, FALSE},
        {16, 1, TRUE},    {16, 2, TRUE},    {1, 101, TRUE}};
    for (const auto& c : cases)
    {
        AddTickSymbol(feed, "0005.HK", c.type);
        CScriptedStockFeed::Symbol& s = feed.symbols["0005.HK"];
        // The sub-type is set in the feed before the key is set up and its quote updated, so the
        // key sees the kind under test.
        s.nSubType = c.sub;
        CStockKey hk;
        ASSERT_TRUE(hk.Setup("0005.HK", 1, NULL, "ovkTALOR"));
        hk.UpdateQuote();
        // The pane points at a key that ends with this turn of the loop. The next turn puts its
        // own key in, and after the loop the pointer is cleared.
        pane.pKey = &hk;
        CTickBasicInfoWnd wnd;
        wnd.SetOwnerPane(&pane);
        EXPECT_EQ(c.offered, wnd.IsAvailable()) << c.type << "/" << c.sub;
    }
    pane.pKey = NULL;
    CTickBasicInfoWnd none;
    none.SetOwnerPane(&pane);
    // Without a key there is no kind to refuse, so the page counts as offered.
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
    // The control number is the index plus one, here 26 + 1.
    EXPECT_EQ(27, wnd.GetDlgCtrlID());
    wnd.MoveWindow(0, 0, 300, 200);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    ASSERT_NE(nullptr, wnd.GetPage().m_hWnd);
    EXPECT_EQ(7543, wnd.GetPage().GetDlgCtrlID());
    // The page's control stays the same object through the symbol changes below, so one reference
    // serves the whole test.
    COVHtmlCtrl& html = wnd.GetPage().GetHtmlCtrl();
    EXPECT_STREQ(WrapHtml("BODY{font-size:13/14/15}", "<p>basic</p>\n"), html.GetHtml());
    CRect rc;
    html.GetWindowRect(&rc);
    EXPECT_EQ(CSize(300, 200), rc.Size()) << "the page fills the quick view";

    // A click in the page: the page does not take the focus.
    ::SetFocus(parent.m_hWnd);
    html.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The focus was put on the parent just before the click, so a control that took it would be
    // seen here.
    EXPECT_NE(html.m_hWnd, ::GetFocus());

    // Symbol types without the page show the notice.
    const struct { int type; int sub; BOOL supported; } cases[] = {
        {3, 0, FALSE}, {16, 101, FALSE}, {16, 1, TRUE}, {12, 0, TRUE}, {2, 0, FALSE}};
    for (const auto& c : cases)
    {
        AddTickSymbol(feed, "X.TW", c.type);
        CScriptedStockFeed::Symbol& s = feed.symbols["X.TW"];
        s.nSubType = c.sub;
        // The block is there for the unsupported types too. When "basicpage" is missing from the
        // text, the symbol's type has kept it out and not a lack of data.
        feed.dbBlocks[{"X.TW", 15}] = "20261215\n<p>basicpage</p>\n";
        CStockKey other;
        ASSERT_TRUE(other.Setup("X.TW", 1, NULL, "ovkTALOR"));
        other.UpdateQuote();
        pane.pKey = &other;
        wnd.OnSymbolChanged();
        const CString strText = COVHtmlCtrl::GetPlainText(html.GetHtml());
        EXPECT_EQ(!c.supported, strText.Find("本商品不支援基本分析頁面！") >= 0) << c.type << "/" << c.sub;
        EXPECT_EQ(c.supported, strText.Find("basicpage") >= 0) << c.type;
        // The pane goes back to the fixture's key before the local one ends, so the window is not
        // left with a pointer to a key that is gone.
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
    // This test needs a pane inside a page frame, which the fixture's own pane is not, so it makes
    // one with the same key and font size.
    CTestTickPane framed;
    framed.pKey = &key;
    framed.mode.SetFontSize(14);
    CTickPageScene scene;
    ASSERT_TRUE(scene.Create(framed, 600, 300));
    // The scene starts with the other frame active; otherwise the click could not show a change of
    // the active frame.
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
    // The list of activations still has one entry: a click inside the frame that is already active
    // asks for no second activation.
    EXPECT_EQ(1u, scene.page.activated.size());
    EXPECT_EQ(&scene.frame, scene.page.GetActiveFrame());
    wnd.DestroyWindow();
    scene.Destroy();
}

} // namespace

namespace {

// The messages sent to one window, recorded by a hook on the thread's window procedures.
class CSentRecorder
{
public:
    // A hook procedure is a plain function without an object, so the window and the record are
    // static and one recorder can work at a time. The window is set and the old record cleared
    // before the hook starts.
    explicit CSentRecorder(HWND hWnd)
    {
        s_hWnd = hWnd;
        s_sent.clear();
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~CSentRecorder()
    {
        // The hook is removed before the window handle is cleared. The record stays readable until
        // the next recorder clears it.
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
        s_hWnd = NULL;
    }
    // (message, low word of wParam) of each scroll message sent to the window.
    static std::vector<std::pair<UINT, int>> s_sent;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // This kind of hook runs before the window procedure and sees sent messages, not posted
        // ones. It covers the whole thread, so other windows and other messages are filtered out
        // here.
        if (nCode == HC_ACTION && p != NULL && p->hwnd == s_hWnd &&
            (p->message == WM_VSCROLL || p->message == WM_HSCROLL))
            s_sent.emplace_back(p->message, (int)LOWORD(p->wParam));
        // The call is passed on whether or not the message was recorded, so other hooks on the
        // thread still get their turn.
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static HWND s_hWnd;
    HHOOK m_hHook;
};
std::vector<std::pair<UINT, int>> CSentRecorder::s_sent;
HWND CSentRecorder::s_hWnd = NULL;

// A pane without settings: the head takes the fixed sizes.
class CModelessTickPane : public CTestTickPane
{
public:
    CTickModeData* GetTickModeData() const override { return nullptr; }
};

TEST_F(InfoPages, TheFunctionWindowItselfAsksBlock18)
{
    CTickHtmlFn wnd;
    EXPECT_EQ(18, wnd.GetBlockID());
    EXPECT_STREQ("CTickHtmlFn", wnd.GetRuntimeClass()->m_lpszClassName);
    // The pages are made from their classes here and not by page number, so the block is shown to
    // belong to the class. The base asks 18, and each of these classes answers with a number of
    // its own.
    const struct { CRuntimeClass* pClass; int block; } pages[] = {
        {RUNTIME_CLASS(CTickInstWnd), 3},     {RUNTIME_CLASS(CTickMarginWnd), 4}, {RUNTIME_CLASS(CTickMajorWnd), 5},
        {RUNTIME_CLASS(CTickIncomeWnd), 6},   {RUNTIME_CLASS(CTickReportWnd), 7}, {RUNTIME_CLASS(CTickCalendarWnd), 8},
        {RUNTIME_CLASS(CTickFundWnd), 10},    {RUNTIME_CLASS(CTickBasicInfoWnd), 11}, {RUNTIME_CLASS(CBenefitsWnd), 12},
        {RUNTIME_CLASS(CCapitalWnd), 13},     {RUNTIME_CLASS(CStockPriceWnd), 14}};
    for (const auto& page : pages)
    {
        std::unique_ptr<CObject> pObject(page.pClass->CreateObject());
        CTickHtmlFn* pWnd = dynamic_cast<CTickHtmlFn*>(pObject.get());
        ASSERT_NE(nullptr, pWnd) << page.pClass->m_lpszClassName;
        EXPECT_EQ(page.block, pWnd->GetBlockID()) << page.pClass->m_lpszClassName;
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CTickHtmlFn)));
    }
}

TEST_F(InfoPages, TheHeadTakesTheModeSizeAndItsNeighboursOnTheLadder)
{
    // The ladder runs 10 .. 32: its ends are held, a size off it gives 0 for both neighbours.
    const struct { int size; const char* head; } cases[] = {
        {14, "BODY{font-size:13/14/15}"}, {10, "BODY{font-size:10/10/11}"}, {32, "BODY{font-size:30/32/32}"},
        {17, "BODY{font-size:0/17/0}"},   {40, "BODY{font-size:0/40/0}"}};
    // The window is never created: BuildHead needs the owner pane and the scheme, not a window
    // handle.
    CTickInstWnd wnd;
    wnd.SetOwnerPane(&pane);
    for (const auto& c : cases)
    {
        pane.mode.SetFontSize(c.size);
        EXPECT_STREQ(c.head, wnd.BuildHead()) << c.size;
    }
    CModelessTickPane bare;
    CTickInstWnd plain;
    plain.SetOwnerPane(&bare);
    // Without mode data there is no place on the ladder to start from, and the head takes 9, 12
    // and 14.
    EXPECT_STREQ("BODY{font-size:9/12/14}", plain.BuildHead()) << "no mode data";
}

TEST_F(InfoPages, AnEmptyBlockShowsTheEmptyPageUnderTheSchemesHead)
{
    // The block exists but has nothing after its date line, and the page shows the same empty body
    // as when there is no block.
    feed.dbBlocks[{"2330.TW", 4}] = "20261215\n";
    CTickMarginWnd wnd;
    wnd.SetOwnerPane(&pane);
    ASSERT_TRUE(wnd.CreateInPane(&parent, 10));
    wnd.MoveWindow(0, 0, 300, 200);
    wnd.OnShow(TRUE);
    EXPECT_STREQ(WrapHtml("BODY{font-size:13/14/15}", "<body></body>"), wnd.GetHtmlCtrl().GetHtml());
    // Control settings of the page: no menu, no selection, keys and focus kept by the host.
    EXPECT_FALSE(wnd.GetHtmlCtrl().HasContextMenu());
    EXPECT_FALSE(wnd.GetHtmlCtrl().IsSelectionAllowed());
    EXPECT_TRUE(wnd.GetHtmlCtrl().IsNoKeyDown());
    EXPECT_TRUE(wnd.GetHtmlCtrl().IsNoFocus());
    EXPECT_TRUE(wnd.GetHtmlCtrl().IsHostUIHandler());
    EXPECT_NE(0u, wnd.GetHtmlCtrl().GetStyle() & WS_CLIPCHILDREN);
    wnd.DestroyWindow();
}

TEST_F(InfoPages, KeysAreSwallowedUntilTheControlExistsThenScrollThePage)
{
    CString strTall = "20261215\n<body>";
    // Sixty lines are far higher than the 120 pixels of the window, so the page has something to
    // scroll; on a short page the offset would stay 0 whatever the key did.
    for (int i = 0; i < 60; ++i)
        strTall += "line<br>";
    strTall += "</body>\n";
    feed.dbBlocks[{"2330.TW", 5}] = (LPCTSTR)strTall;
    CTickMajorWnd wnd;
    wnd.SetOwnerPane(&pane);
    ASSERT_TRUE(wnd.CreateInPane(&parent, 14));
    wnd.MoveWindow(0, 0, 300, 120);
    // Before the first showing: no control, the key does nothing at all.
    wnd.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(nullptr, wnd.GetHtmlCtrl().m_hWnd);

    wnd.OnShow(TRUE);
    ASSERT_NE(nullptr, wnd.GetHtmlCtrl().m_hWnd);
    // The recorder needs the control's handle, which exists only after the first showing.
    CSentRecorder rec(wnd.GetHtmlCtrl().m_hWnd);
    const struct { UINT key; UINT msg; int code; } keys[] = {
        {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
        {VK_UP, WM_VSCROLL, SB_LINEUP},     {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}};
    for (const auto& k : keys)
    {
        CSentRecorder::s_sent.clear();
        // The key is sent to the window and the recorder watches the control, so each entry is a
        // scroll command the window made from the key.
        wnd.SendMessage(WM_KEYDOWN, k.key, 0);
        ASSERT_EQ(1u, CSentRecorder::s_sent.size()) << k.key;
        EXPECT_EQ(k.msg, CSentRecorder::s_sent[0].first) << k.key;
        EXPECT_EQ(k.code, CSentRecorder::s_sent[0].second) << k.key;
    }
    // A key pressed in the control goes through the window: Page Down moves the page.
    wnd.GetHtmlCtrl().SendMessage(WM_VSCROLL, SB_TOP, 0);
    // The keys above have moved the page, so it is put back to the top first; the offset after
    // Page Down then has to be greater than 0.
    EXPECT_EQ(0, wnd.GetHtmlCtrl().GetScrollOffset());
    wnd.GetHtmlCtrl().SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(wnd.GetHtmlCtrl().GetScrollOffset(), 0);
    // The scroll messages of the last steps were recorded as well and are dropped before the key
    // that should send none.
    CSentRecorder::s_sent.clear();
    wnd.SendMessage(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(CSentRecorder::s_sent.empty()) << "other keys send no scroll";
    wnd.DestroyWindow();
}

TEST_F(InfoPages, APressInThePageActivatesThePanesFrame)
{
    feed.dbBlocks[{"2330.TW", 7}] = "20261215\n<p>report</p>\n";
    CTestTickPane framed;
    framed.pKey = &key;
    framed.mode.SetFontSize(14);
    CTickPageScene scene;
    ASSERT_TRUE(scene.Create(framed, 600, 300));
    ASSERT_EQ(&scene.other, scene.page.GetActiveFrame());
    CTickReportWnd wnd;
    wnd.SetOwnerPane(&framed);
    ASSERT_TRUE(wnd.CreateInPane(&framed, 15));
    wnd.MoveWindow(0, 0, 280, 200);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    ASSERT_NE(nullptr, wnd.GetHtmlCtrl().m_hWnd);

    // The press goes through the message loop's translation from the top window down.
    MSG msg = {wnd.GetHtmlCtrl().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)};
    // The walk offers the message to PreTranslateMessage of the control and then of its parents up
    // to the host. It does not deliver the message to the window procedure, so the activation
    // comes from that stage.
    CWnd::WalkPreTranslateTree(scene.host.m_hWnd, &msg);
    EXPECT_EQ(&scene.frame, scene.page.GetActiveFrame());
    ASSERT_EQ(1u, scene.page.activated.size());
    // A right button press activates nothing.
    scene.page.pActive = &scene.other;
    MSG right = {wnd.GetHtmlCtrl().m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10)};
    CWnd::WalkPreTranslateTree(scene.host.m_hWnd, &right);
    // The other frame was made active again just before, so a right press that activated the
    // pane's frame would be seen here.
    EXPECT_EQ(&scene.other, scene.page.GetActiveFrame());
    // The focus given to the control goes to the window, and on to the pane.
    wnd.GetHtmlCtrl().SetFocus();
    // The focus passes through two windows: the control hands it to the page window, and that one
    // to the pane.
    EXPECT_EQ(framed.m_hWnd, ::GetFocus());
    wnd.DestroyWindow();
    scene.Destroy();
}

TEST_F(InfoPages, PrintingFillsTheBackgroundAndDrawsThePageAtItsPlace)
{
    feed.dbBlocks[{"2330.TW", 14}] = "20261215\n<p>WWWWWWWW</p>\n";
    CStockPriceWnd wnd;
    wnd.SetOwnerPane(&pane);
    ASSERT_TRUE(wnd.CreateInPane(&parent, 24));
    wnd.MoveWindow(0, 0, 120, 60);
    wnd.OnShow(TRUE);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 240;
    // The negative height makes the rows run from the top down. The picture is 240 by 120, twice
    // the window's 120 by 60.
    bi.bmiHeader.biHeight = -120;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBmp = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE(nullptr, hBmp);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBmp);
    // The fill is a colour the page does not use for its background, so a pixel the printing left
    // alone can be told from one it painted.
    dc.FillSolidRect(0, 0, 240, 120, RGB(1, 2, 3));
    wnd.PrintDraw(&dc, 2);
    // The page covers the window at twice its size.
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), dc.GetPixel(230, 110));
    int nDark = 0;
    // Pixels with a red part under 128 count as text. The first fill would count as dark too, so
    // this relies on the check above that the background was painted over it.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            nDark += GetRValue(dc.GetPixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(nDark, 0) << "the page's text is drawn";
    // Without mode data nothing is printed.
    CModelessTickPane bare;
    wnd.SetOwnerPane(&bare);
    // The first printing is painted over, so the pixel checked next can keep this colour only if
    // the second call draws nothing there.
    dc.FillSolidRect(0, 0, 240, 120, RGB(1, 2, 3));
    wnd.PrintDraw(&dc, 2);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(100, 50));
    // The pane without mode data is declared after the window and ends before it, so the window
    // gets the fixture's pane back first.
    wnd.SetOwnerPane(&pane);
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBmp);
    wnd.DestroyWindow();
}

} // namespace
