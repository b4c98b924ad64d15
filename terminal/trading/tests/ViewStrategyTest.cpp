// The strategy chooser: cards from the configuration, their layout and painting, and the legs
// handed to the multi-leg order view.
#include <gtest/gtest.h>

#include "OvtView.h"
#include "RuleBase.h"
#include "StrategyCompareDlg.h"
#include "StrategyPane.h"
#include "TestTradeFrame.h"
#include "ViewStrategy.h"
#include "ViewStrategyDeal.h"

#include <OptionSeriesFixture.h>
#include <StrategyPack.h>
#include <XTPPaintManager.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <memory>

namespace {

// A memory DC over a screen-compatible bitmap.
class CCanvas
{
public:
    // Fills the bitmap with RGB(1, 2, 3), so a pixel that still has this colour after a Draw was
    // not touched.
    CCanvas(int cx, int cy)
    {
        CClientDC screen(NULL);
        m_dc.CreateCompatibleDC(&screen);
        // Made from the screen DC, not from m_dc: a fresh memory DC holds a monochrome bitmap, and
        // one compatible with it would lose all colours.
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, RGB(1, 2, 3));
    }
    // m_bitmap is destroyed before m_dc, and GDI does not delete a bitmap that is still selected,
    // so the old one goes back first.
    ~CCanvas() { m_dc.SelectObject(m_pOld); }
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld;
};

// Compares channel by channel, limit included: with the default of 12, a red of 200 matches 188
// but not 187.
BOOL Near(COLORREF a, COLORREF b, int nTolerance = 12)
{
    return abs(GetRValue(a) - GetRValue(b)) <= nTolerance && abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// A child's place in its parent's client coordinates.
CRect ChildRect(CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    child.GetParent()->ScreenToClient(&rc);
    return rc;
}

// Gives each test a hidden 700 x 500 parent for the buttons, an option series, and known colours
// in place of the shared ones.
class StrategyPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_series.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
        // The colours are shared by the whole process, so their text is kept here and put back in
        // TearDown; otherwise later tests would paint with these.
        m_strSavedColors = CDealMgr::oColor.GetColorText();
        CDealMgr::oColor.SetColor("<colorset><color ID='6' Value='200,220,255,0'/><color ID='4' Value='80,120,200,0'/>"
                                  "<color ID='19' Value='128,0,0,0'/></colorset>");
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "cards", WS_POPUP, CRect(0, 0, 700, 500), NULL, 0));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        CDealMgr::oColor.SetColor(m_strSavedColors);
    }
    COptionSeriesFixture m_series;
    CWnd m_parent;
    CString m_strSavedColors;
};

TEST_F(StrategyPaneTest, ButtonsAreMadeAndPlacedAtTheCellsBottomRightOnlyWhenTheCellChanges)
{
    CStrategyPane pane;
    // Without buttons the cell must stay null. Were it stored here, the first real Place below,
    // with the same numbers, would see no change and leave the buttons unplaced.
    EXPECT_FALSE(pane.Place(0, 0, 232, 217));
    EXPECT_TRUE(pane.GetCell().IsRectNull());
    ASSERT_TRUE(pane.CreateButtons(&m_parent, 1101, 1102));
    CString strText;
    pane.GetOrderButton().GetWindowText(strText);
    EXPECT_STREQ("下單", strText);
    pane.GetViewButton().GetWindowText(strText);
    EXPECT_STREQ("查看", strText);
    EXPECT_EQ(1101, pane.GetOrderButton().GetDlgCtrlID());
    EXPECT_EQ(1102, pane.GetViewButton().GetDlgCtrlID());
    EXPECT_TRUE(pane.GetOrderButton().GetStyle() & BS_NOTIFY);

    EXPECT_TRUE(pane.Place(0, 0, 232, 217));
    // The arguments are edges, not sizes. The order button is 46 x 22 and ends 8 pixels inside the
    // cell: 232 - 8 = 224 and 217 - 8 = 209. The view button ends 4 pixels to its left, at 174.
    EXPECT_EQ(CRect(178, 187, 224, 209), ChildRect(pane.GetOrderButton()));
    EXPECT_EQ(CRect(128, 187, 174, 209), ChildRect(pane.GetViewButton()));
    EXPECT_FALSE(pane.Place(0, 0, 232, 217));
    EXPECT_TRUE(pane.Place(232, 217, 464, 434));
    // The same margins in the second cell: 464 - 8 = 456 and 434 - 8 = 426.
    EXPECT_EQ(CRect(410, 404, 456, 426), ChildRect(pane.GetOrderButton()));
}

TEST_F(StrategyPaneTest, TheCardOwnsARuleOfARuleClassOnly)
{
    CStrategyPane pane;
    EXPECT_FALSE(pane.SetRule(NULL, "TXO00.TF"));
    // A valid runtime class is not enough: the pane's own class is refused because it is no rule,
    // and the card is left without one.
    EXPECT_FALSE(pane.SetRule(RUNTIME_CLASS(CStrategyPane), "TXO00.TF"));
    EXPECT_EQ(nullptr, pane.GetRule());
    ASSERT_TRUE(pane.SetRule(CRuntimeClass::FromName("CRule00"), "TXO00.TF"));
    EXPECT_STREQ("CRule00", pane.GetRule()->GetRuntimeClass()->m_lpszClassName);
    EXPECT_STREQ("TXO00.TF", pane.GetRule()->GetSymbol());
    EXPECT_TRUE(pane.GetRule()->BuildDefaultPack());
    // The pointer is cleared along with the rule, so GetRule reports no rule rather than a deleted
    // one.
    pane.DeleteRule();
    EXPECT_EQ(nullptr, pane.GetRule());
}

TEST_F(StrategyPaneTest, CardPaintsGradientFramePictureAndOneLineTexts)
{
    CXTPImageManager images;
    images.SetMaskColor(RGB(192, 192, 192));
    // No command array is passed, so a picture is fetched by its index, as GetImage(0, 204) does
    // below; the 204 has to be the same in both calls.
    ASSERT_TRUE(images.SetIcons(64, NULL, 0, 204, xtpImageNormal));
    EXPECT_EQ(11, images.GetImageCount(204));
    CStrategyPane pane;
    ASSERT_TRUE(pane.CreateButtons(&m_parent, 1101, 1102));
    pane.Place(0, 0, 232, 217);
    // Both texts are far too long for the card, so wrapped or overflowing text would show up in
    // nOutside.
    pane.m_strName = "買進買權買進買權買進買權買進買權買進買權買進買權";
    pane.m_strDescription = "預期短期大漲預期短期大漲預期短期大漲預期短期大漲預期短期大漲";

    // Two canvases get the same card, one with the picture and one without, so a difference inside
    // the frame can only come from the picture.
    CCanvas with(240, 220), without(240, 220);
    pane.Draw(&with.m_dc, images.GetImage(0, 204), 0, 0);
    pane.Draw(&without.m_dc, NULL, 0, 0);
    CDC& dc = without.m_dc;
    // Outside the card nothing is drawn; the gradient runs from colour 6 to colour 4.
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(1, 1));
    // This point is still inside the 232 x 217 cell: the card leaves a thin margin of the cell
    // unpainted.
    EXPECT_EQ(RGB(1, 2, 3), dc.GetPixel(230, 215));
    // Column 3 lies left of the texts (from 8) and of the frame (from 12), so only the gradient is
    // sampled there.
    EXPECT_TRUE(Near(GetColor(6), dc.GetPixel(3, 2)));
    EXPECT_TRUE(Near(GetColor(4), dc.GetPixel(3, 214)));
    // The frame (12, 30, 220, 183) in the kit's colour 54.
    const COLORREF crFrame = XTPPaintManager()->GetXtremeColor(54);
    // The right and bottom edges of a rectangle are exclusive, so the frame's last column is 219
    // and its last row 182.
    EXPECT_EQ(crFrame, dc.GetPixel(12, 100));
    EXPECT_EQ(crFrame, dc.GetPixel(219, 100));
    EXPECT_EQ(crFrame, dc.GetPixel(100, 30));
    EXPECT_EQ(crFrame, dc.GetPixel(100, 182));
    // Without a picture the frame is empty: the gradient shows through; with one it differs.
    int nPicture = 0, nEmpty = 0;
    for (int y = 40; y < 175; y += 5)
    {
        for (int x = 20; x < 210; x += 5)
        {
            // The gradient runs downwards, so a row has one colour and column 3 serves as its
            // reference. The grid has 27 x 38 = 1026 samples, of which more than 100 must differ
            // once the picture is drawn.
            nEmpty += dc.GetPixel(x, y) != dc.GetPixel(3, y);
            nPicture += with.m_dc.GetPixel(x, y) != dc.GetPixel(x, y);
        }
    }
    EXPECT_EQ(0, nEmpty);
    EXPECT_GT(nPicture, 100);
    // The long texts stay on their line inside (8, 8, 224, 209): text pixels in the top and bottom
    // strips, none below the description's line or right of the text rectangle.
    const COLORREF crText = GetColor(19);
    int nTop = 0, nBottom = 0, nOutside = 0;
    for (int y = 0; y < 217; ++y)
    {
        for (int x = 0; x < 232; ++x)
        {
            // Only exact matches count, so blended pixels at the edges of smoothed letters are
            // ignored.
            if (dc.GetPixel(x, y) != crText)
                continue;
            if (y >= 8 && y < 26 && x < 224)
                ++nTop;
            else if (y >= 190 && y < 209 && x < 124)
                ++nBottom;
            else
                ++nOutside;
        }
    }
    EXPECT_GT(nTop, 50);
    EXPECT_GT(nBottom, 50);
    EXPECT_EQ(0, nOutside);
}

TEST_F(StrategyPaneTest, ButtonPaintsItsFaceThroughABufferWithoutErasing)
{
    CStrategyPane pane;
    ASSERT_TRUE(pane.CreateButtons(&m_parent, 1101, 1102));
    pane.Place(0, 0, 232, 217);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), pane.GetOrderButton().m_crBack);
    // A non-zero answer tells Windows that the background is dealt with, which avoids flicker. No
    // DC is passed, so the handler must manage without one.
    EXPECT_EQ(1, pane.GetOrderButton().SendMessage(WM_ERASEBKGND, 0, 0));
    m_parent.ShowWindow(SW_SHOWNOACTIVATE);
    pane.GetOrderButton().Invalidate();
    // UpdateWindow paints at once, without a message loop, so the pixels can be read right after
    // it. The parent must be visible for this, hence the ShowWindow above.
    pane.GetOrderButton().UpdateWindow();
    CClientDC dc(&pane.GetOrderButton());
    // The kit's face and its caption.
    EXPECT_TRUE(Near(CXTButton::kFaceTop, dc.GetPixel(23, 3), 24));
    // Counts dark pixels in a 30 x 14 area in the middle of the button, where the caption stands.
    int nText = 0;
    for (int y = 4; y < 18; ++y)
        for (int x = 8; x < 38; ++x)
            nText += GetRValue(dc.GetPixel(x, y)) < 100;
    EXPECT_GT(nText, 10);
    m_parent.ShowWindow(SW_HIDE);
}

// The chooser in the trading window's host, group 502 of the shipped configuration.
class ViewStrategyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        m_series.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
        // The fixture owns the frame and deletes it in TearDown after destroying its window; the
        // host view goes with that window.
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1100, 700)));
        m_pHost = new COvtView;   // deleted with its window
        ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1080, 660), m_pFrame,
                                    AFX_IDW_PANE_FIRST, NULL));
        ASSERT_TRUE(m_pFrame->m_config.Load(TradeKindOption));
        // Needs the configuration loaded just above. Tabs 0 to 3 hold the choosers and tab 4 the
        // multi-leg order view, hence at least five.
        m_pHost->LoadGroup(2);
        ASSERT_GE(m_pHost->GetTabControl().GetItemCount(), 5);
        // Nothing handed over yet.
        MSG msg;
        // Orders still in the queue would be taken for the test's own. Whoever takes the message
        // owns the vector in lParam; it may be null, which delete accepts.
        while (TakeOrder(msg))
            delete (CStrategyPackVector*)msg.lParam;
    }
    void TearDown() override
    {
        // The hook is static and would otherwise act on dialogs opened by later tests.
        CStrategyCompareDlg::SetInitHook(NULL);
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        delete m_pFrame;
        ::CoUninitialize();
    }
    // Gives null when the tab holds a view of another class, so callers check the result first.
    CViewStrategy* Chooser(int nTab) { return DYNAMIC_DOWNCAST(CViewStrategy, m_pHost->GetView(nTab)); }
    // The hand-over posted to the main window, taken off its queue.
    BOOL TakeOrder(MSG& msg)
    {
        // Does not wait: FALSE means that no order is queued. The filter leaves other messages
        // where they are.
        return ::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_OVT_STRATEGYORDER, WM_OVT_STRATEGYORDER, PM_REMOVE);
    }
    COptionSeriesFixture m_series;
    CTestTradeFrame* m_pFrame = nullptr;
    COvtView* m_pHost = nullptr;
};

TEST_F(ViewStrategyTest, TheFourViewsReadTheirCardsRulesAndPictures)
{
    const int counts[] = {11, 11, 8, 3};
    for (int v = 0; v < 4; ++v)
    {
        CViewStrategy* pView = Chooser(v);
        ASSERT_NE(nullptr, pView) << v;
        EXPECT_EQ(counts[v], pView->GetPaneCount()) << v;
        ASSERT_NE(nullptr, pView->GetImageManager());
        EXPECT_EQ(counts[v], pView->GetImageManager()->GetImageCount(204)) << v;
        EXPECT_STREQ("TXO00.TF", pView->GetUnderlying());
        for (int k = 0; k < pView->GetPaneCount(); ++k)
        {
            CStrategyPane* pPane = pView->GetPane(k);
            ASSERT_NE(nullptr, pPane->GetRule());
            // The base class is what a card gets for an unknown rule name, so finding it here
            // would mean a wrong ClassRule in the configuration.
            EXPECT_NE(RUNTIME_CLASS(CRuleBase), pPane->GetRule()->GetRuntimeClass()) << v << "," << k;
            EXPECT_EQ(k, pPane->m_nIconIndex);
            // Ids go in pairs and start again at 1101 in each view: card 10 has 1121 for ordering
            // and 1122 for viewing.
            EXPECT_EQ((int)(1101 + 2 * k), pPane->GetOrderButton().GetDlgCtrlID());
            EXPECT_EQ((int)(1102 + 2 * k), pPane->GetViewButton().GetDlgCtrlID());
        }
    }
    CStrategyPane* pFirst = Chooser(0)->GetPane(0);
    EXPECT_STREQ("買進買權", pFirst->m_strName);
    EXPECT_STREQ("預期短期大漲", pFirst->m_strDescription);
    EXPECT_STREQ("CRule010", Chooser(0)->GetPane(10)->GetRule()->GetRuntimeClass()->m_lpszClassName);
    EXPECT_STREQ("CRule110", Chooser(1)->GetPane(10)->GetRule()->GetRuntimeClass()->m_lpszClassName);
    EXPECT_STREQ("時間混合式", Chooser(3)->GetPane(2)->m_strName);
}

TEST_F(ViewStrategyTest, CardsFlowRowByRowAsTheWidthAllows)
{
    CViewStrategy* pView = Chooser(0);
    ASSERT_NE(nullptr, pView);
    // MoveWindow sends the size message before it returns, so the cells can be checked at once.
    // Three cells take 3 * 232 = 696 of the 700 pixels; the fourth card starts a new row at 217.
    pView->MoveWindow(0, 0, 700, 600);
    EXPECT_EQ(CRect(0, 0, 232, 217), pView->GetPane(0)->GetCell());
    EXPECT_EQ(CRect(464, 0, 696, 217), pView->GetPane(2)->GetCell());
    EXPECT_EQ(CRect(0, 217, 232, 434), pView->GetPane(3)->GetCell());
    EXPECT_EQ(CRect(410, 187, 456, 209), ChildRect(pView->GetPane(1)->GetOrderButton()));
    // 464 is not wider than two cells: the second card goes to the next row.
    pView->MoveWindow(0, 0, 464, 600);
    EXPECT_EQ(CRect(0, 0, 232, 217), pView->GetPane(0)->GetCell());
    EXPECT_EQ(CRect(0, 217, 232, 434), pView->GetPane(1)->GetCell());
    // The width has not changed, so no card moves and the result is FALSE.
    EXPECT_FALSE(pView->LayoutPanes(464));
    // A narrow view starts its first card in the second row.
    pView->MoveWindow(0, 0, 200, 600);
    // The wrapping rule holds for the first card too: its right edge of 232 is not below 200, so
    // it moves down and row 0 stays empty.
    EXPECT_EQ(CRect(0, 217, 232, 434), pView->GetPane(0)->GetCell());
    EXPECT_EQ(CRect(0, 434, 232, 651), pView->GetPane(1)->GetCell());
}

TEST_F(ViewStrategyTest, OrderButtonHandsTheDefaultLegsToTheMultiLegView)
{
    CViewStrategy* pView = Chooser(0);
    ASSERT_NE(nullptr, pView);
    MSG msg;
    // A bare id in wParam has a zero high word, which is BN_CLICKED: a click on the order button
    // of card 0.
    pView->SendMessage(WM_COMMAND, 1101);
    ASSERT_TRUE(TakeOrder(msg));
    // The high word is the tab of the order view, 4, and the low word the group, 2, as passed to
    // LoadGroup.
    EXPECT_EQ((WPARAM)((4 << 16) | 2), msg.wParam);
    std::unique_ptr<CStrategyPackVector> pPacks((CStrategyPackVector*)msg.lParam);
    ASSERT_NE(nullptr, pPacks);
    ASSERT_EQ(1, pPacks->GetSize());
    ASSERT_EQ(1, pPacks->GetAt(0)->GetLegCount());
    EXPECT_EQ(COptionSeriesFixture::OptionOf(7000, 1, 0), pPacks->GetAt(0)->GetLeg(0));
    EXPECT_EQ('B', pPacks->GetAt(0)->GetAction(0));
    // What the main window does with it: the order view of the pair gets the legs.
    CViewStrategyDeal* pDeal = DYNAMIC_DOWNCAST(CViewStrategyDeal, m_pHost->GetView(4));
    ASSERT_NE(nullptr, pDeal);
    // Compared with the count before, as the view may already hold legs.
    const int nBefore = pDeal->GetLegCount();
    EXPECT_EQ(1, pDeal->AddPacks(pPacks.get()));
    EXPECT_EQ(nBefore + 1, pDeal->GetLegCount());
    // A card whose rule cannot build posts nothing; nor does an id past the cards.
    m_series.SetSeries(6900, 7100, 100, 1, TRUE, 7000, 7050);
    // With the fourth series argument lowered from 2 to 1, the rule of card 6 (id 1113) cannot
    // build its legs. The next id, 1181, would be card 40 of 11.
    pView->SendMessage(WM_COMMAND, 1101 + 2 * 6);
    pView->SendMessage(WM_COMMAND, 1101 + 2 * 40);
    EXPECT_FALSE(TakeOrder(msg));
}

void CancelOnStart(CStrategyCompareDlg* pDlg)
{
    // Posted, not sent, so the command is handled once the dialog's own message loop runs. Without
    // it the dialog would wait for a user and block the test.
    pDlg->PostMessage(WM_COMMAND, IDCANCEL);
}

void OrderSecondRowOnStart(CStrategyCompareDlg* pDlg)
{
    // Index -1 addresses all rows: the selection is cleared first so that only the second row is
    // ordered.
    pDlg->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    pDlg->GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    pDlg->PostMessage(WM_COMMAND, IDC_SC_ORDER);
}

TEST_F(ViewStrategyTest, ViewButtonHandsOnWhatTheComparisonPicked)
{
    CViewStrategy* pView = Chooser(0);
    ASSERT_NE(nullptr, pView);
    MSG msg;
    const int nPool = StockMgr().GetPoolCount();
    CStrategyCompareDlg::SetInitHook(CancelOnStart);
    pView->SendMessage(WM_COMMAND, 1102 + 2 * 2);
    ASSERT_TRUE(TakeOrder(msg));
    EXPECT_EQ((WPARAM)((4 << 16) | 2), msg.wParam);
    // Cancelling still posts the message, with a null lParam, so the receiver must accept an order
    // without packs.
    EXPECT_EQ(0, msg.lParam);
    // The dialog must give back whatever it added to the stock pool while it was open.
    EXPECT_EQ(nPool, StockMgr().GetPoolCount());

    CStrategyCompareDlg::SetInitHook(OrderSecondRowOnStart);
    pView->SendMessage(WM_COMMAND, 1102 + 2 * 2);
    ASSERT_TRUE(TakeOrder(msg));
    std::unique_ptr<CStrategyPackVector> pPacks((CStrategyPackVector*)msg.lParam);
    ASSERT_NE(nullptr, pPacks);
    ASSERT_EQ(1, pPacks->GetSize());
    EXPECT_EQ(COptionSeriesFixture::OptionOf(7100, 1, 0), pPacks->GetAt(0)->GetLeg(0));
    EXPECT_EQ(COptionSeriesFixture::OptionOf(7000, 1, 0), pPacks->GetAt(0)->GetLeg(1));
}

TEST(ViewStrategyAloneTest, WithoutRowsOnlyTheBackgroundAndUnknownRulesGetTheBase)
{
    COptionSeriesFixture series;
    CTestTradeFrame frame;
    ASSERT_TRUE(frame.Create(NULL, "alone", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500)));
    CViewStrategy* pView = new CViewStrategy;   // deleted with its window
    // Set before Create. 64 is the bitmap that the card painting test loads as well; the second
    // view below gets a number without a bitmap.
    pView->SetViewData(64);
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &frame, AFX_IDW_PANE_FIRST));
    CXTPPropExchangeXMLNode empty(TRUE, NULL, "View-0");
    ASSERT_TRUE(empty.LoadFromString("<View-0/>"));
    pView->DoPropExchange(&empty);
    EXPECT_EQ(0, pView->GetPaneCount());
    CCanvas canvas(500, 400);
    // The DC in wParam makes the view paint onto the canvas instead of the screen.
    pView->SendMessage(WM_PAINT, (WPARAM)canvas.m_dc.GetSafeHdc());
    const COLORREF crBack = XTPPaintManager()->GetXtremeColor(5);
    int nOther = 0;
    // The footer strip is left out, as it is not plain background.
    for (int y = 0; y < 400 - pView->GetFooterHeight(); y += 7)
        for (int x = 0; x < 500; x += 7)
            nOther += canvas.m_dc.GetPixel(x, y) != crBack;
    EXPECT_EQ(0, nOther);
    // Read once: a second exchange adds nothing.
    CXTPPropExchangeXMLNode rows(TRUE, NULL, "View-0");
    ASSERT_TRUE(rows.LoadFromString("<View-0><Strategy Name='A' Description='B' IconIndex='40' ClassRule='CRuleNone'/></View-0>"));
    // The empty node above already counted as the one read, so this row is ignored although it is
    // valid.
    pView->DoPropExchange(&rows);
    EXPECT_EQ(0, pView->GetPaneCount());
    // This also deletes the view object, so pView must not be used again until it is reassigned.
    pView->DestroyWindow();

    pView = new CViewStrategy;
    pView->SetViewData(4711);
    ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &frame, AFX_IDW_PANE_FIRST));
    pView->DoPropExchange(&rows);
    ASSERT_EQ(1, pView->GetPaneCount());
    CStrategyPane* pPane = pView->GetPane(0);
    ASSERT_NE(nullptr, pPane->GetRule());
    // CRuleNone names no known class, so the card falls back to the base rule instead of being
    // dropped.
    EXPECT_EQ(RUNTIME_CLASS(CRuleBase), pPane->GetRule()->GetRuntimeClass());
    EXPECT_EQ(40, pPane->m_nIconIndex);
    // No bitmap: no pictures; the card still paints.
    EXPECT_EQ(nullptr, pView->GetImageManager()->GetImage(40, 204));
    // The base rule builds no legs, so a click on the order button must post nothing.
    pView->SendMessage(WM_COMMAND, 1101);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, frame.GetSafeHwnd(), WM_OVT_STRATEGYORDER, WM_OVT_STRATEGYORDER, PM_REMOVE));
    // Destroys the second view along with the frame; the frame object itself is a local and
    // outlives its window.
    frame.DestroyWindow();
}

} // namespace
