// The quick order views on the trading-view host: the trade bar's send through the deal manager
// and the service's trading object, the checks before it, the query view brought up after it, the
// service and form notices and orders handed to the view.
#include "ViewTrade.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <memory>
#include <string>
#include <vector>

#include "OvtView.h"
#include "QuickOrderSetup.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"

// A futures view that shows its footer height (the host makes it by name).
class CViewTradeTestFutOpt : public CViewTradeFutOpt
{
    // The layout text names this class as a string for group 501, so the host needs MFC's run-time
    // class data to create it. The name here and the Class attribute there must stay the same.
    DECLARE_DYNCREATE(CViewTradeTestFutOpt)
public:
    int FooterHeight() const { return m_nFooterHeight; }
};
IMPLEMENT_DYNCREATE(CViewTradeTestFutOpt, CViewTradeFutOpt)

namespace {

// The view attributes hold a pair: group ID, then view number. Group 501's '501,2' means view 2 of
// group 501. Group 503 gives '-1,-1' for its pre-order view, which the show-query test uses as the
// case without such a view.
const char kViewTradeGroups[] =
    "<KWConfig><GroupDocs>"
    "<GroupDoc type='1' ID='500' ViewCount='1' InitView='0' OrderView='500,0' QueryView='500,2' MatchView='500,3' "
    "PreOrderView='500,8'>"
    "<View-0 Class='CViewTrade' Description='Q' ViewData='0' Footer='5200'><TradeBar><TradeStock><Order ID='' BS='S' "
    "Vol='0' Price='0' OT='0' PT='0' DealType='0'/></TradeStock></TradeBar></View-0></GroupDoc>"
    "<GroupDoc type='1' ID='501' ViewCount='1' InitView='0' QueryView='501,2' PreOrderView='501,6'>"
    "<View-0 Class='CViewTradeTestFutOpt' Description='F' ViewData='7' Footer='5209'/></GroupDoc>"
    "<GroupDoc type='1' ID='503' ViewCount='1' InitView='0' QueryView='503,1' PreOrderView='-1,-1'>"
    "<View-0 Class='CViewTrade' Description='U' ViewData='0'/></GroupDoc>"
    "</GroupDocs><TradeMenu/></KWConfig>";

class ViewTradeTest : public testing::Test
{
protected:
    // The order matters: the frame exists before the deal manager and the host receive it, and the
    // layout text is set before the frame's configuration loads. An ASSERT that fails here ends
    // SetUp early, and the members after it stay null.
    void SetUp() override
    {
        ::CoInitialize(NULL);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 480)));
        ASSERT_TRUE(DealMgr.Init(m_pFrame, 0, "", 1));
        m_pTS = new CKRTradeStandIn;
        SetUpServiceTS01(m_pTS);
        CLayoutBuilder::SetDocumentText(kViewTradeGroups);
        ASSERT_TRUE(m_pFrame->m_config.Load(31));
        m_pHost = new COvtView;   // deleted with its window
        ASSERT_TRUE(m_pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 760, 400), m_pFrame,
                                    AFX_IDW_PANE_FIRST, NULL));
        // Boxes are answered with OK, and the log is emptied after the setup, so a test's message
        // count starts at zero.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // Destroying the frame also destroys its child windows, the host among them. The host
        // object goes with its window, so m_pHost must not be deleted here.
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        DropPosts();
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        TearDownServiceTS01(m_pTS);
        ovSetMessageAnswer(0);
        ::CoUninitialize();
    }
    // The group's quick view, activated as the host does.
    CViewTrade* Open(int nGroup)
    {
        // The host takes the offset from 500, not the ID: group 503 is loaded as 3. A failed load
        // gives nullptr, which callers must check before using the view.
        if (!m_pHost->LoadGroup(nGroup - 500))
            return nullptr;
        m_pHost->ActivateCurrentView();
        // The cast accepts classes derived from CViewTrade, so it also works for group 501's
        // futures view; a view of another class would give nullptr.
        return DYNAMIC_DOWNCAST(CViewTrade, m_pHost->GetView(0));
    }
    // The orders posted to the main window (message 0x55F), taken off its queue.
    struct Post
    {
        // The high 16 bits hold the view number and the low 16 bits the group's offset from 500.
        WPARAM wParam;
        // The posted message carries a raw pointer that its receiver has to delete. Taking it off
        // the queue makes the test the owner.
        std::unique_ptr<COrder> order;
    };
    std::vector<Post> TakePosts()
    {
        std::vector<Post> posts;
        MSG msg;
        // A null window handle would make PeekMessage look at the whole thread's messages, so the
        // loop needs a live frame. The equal lower and upper bounds leave other messages in the
        // queue, and the call doesn't wait when none is left.
        while (m_pFrame->GetSafeHwnd() != NULL &&
               ::PeekMessage(&msg, m_pFrame->m_hWnd, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            posts.push_back(Post{msg.wParam, std::unique_ptr<COrder>((COrder*)msg.lParam)});
        return posts;
    }
    void DropPosts() { TakePosts(); }
    // The account and side fields are combo boxes, so an entry is selected by its leading text; -1
    // starts the search at the first entry. The ASSERT leaves just this helper, and the calling
    // test goes on.
    static void Fill(CTradeBar& bar, int nField, const char* pszText)
    {
        CWnd* pCtrl = bar.GetDlgItem(bar.GetActiveTradeDlg()->GetControlId(nField));
        ASSERT_NE(nullptr, pCtrl);
        if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
            pCtrl->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszText);
        else
            pCtrl->SetWindowText(pszText);
    }
    // The active form is looked up on each call, so after a switch of the deal kind this reads the
    // new form's field.
    static CString Text(CTradeBar& bar, int nField)
    {
        CString s;
        bar.GetDlgItem(bar.GetActiveTradeDlg()->GetControlId(nField))->GetWindowText(s);
        return s;
    }
    // The deal kind isn't set here. Tests for which it matters set nDealKind themselves.
    static COrder Order(char cSide, int nFlags)
    {
        COrder order;
        order.strAccountID = "98010001234";
        order.strSymbolID = "2330";
        order.cSide = cSide;
        order.nVolume = 1000;
        order.strPrice = "1080";
        order.nFlags = nFlags;
        return order;
    }
    CTestTradeFrame* m_pFrame = nullptr;
    COvtView* m_pHost = nullptr;
    CKRTradeStandIn* m_pTS = nullptr;
};

} // namespace

TEST_F(ViewTradeTest, TheQuickFormsSendGoesAsACopyAndTheBarsOrderKeepsTheOutcome)
{
    CViewTrade* pView = Open(500);
    ASSERT_NE(nullptr, pView);
    CTradeBar& bar = pView->GetTradeBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(KR_DEAL_STOCK, bar.GetTrade());
    EXPECT_EQ(0, bar.GetBatchMode());
    CTradeDlg* pForm = bar.GetActiveTradeDlg();
    ASSERT_NE(nullptr, pForm);
    // The initial update told the form of the connected service: its accounts, in order.
    ASSERT_EQ(2, pForm->GetAccounts().GetSize());
    EXPECT_STREQ("98010005678", pForm->GetAccounts()[1]);
    EXPECT_TRUE(pForm->IsAccountsComplete());
    EXPECT_TRUE(pForm->IsFormEnabled());

    Fill(bar, TRADEFORM_ACCOUNT, "98010001234");
    Fill(bar, TRADEFORM_SYMBOL, "2330");
    Fill(bar, TRADEFORM_SIDE, "買進");
    Fill(bar, TRADEFORM_VOLUME, "1000");
    Fill(bar, TRADEFORM_PRICE, "1080");
    // Counted before the click, so that any order object the send creates and doesn't free shows
    // up in the comparison below.
    const long nLiveBefore = COrder::GetLiveCount();
    // SendMessage returns after the click has been handled, so the calls and the outcome can be
    // checked at once.
    bar.GetDlgItem(pForm->GetControlId(TRADEFORM_SEND))->SendMessage(BM_CLICK);

    // One new order (a send with another option sends nothing) with the form's fields.
    const std::vector<CKRTradeStandIn::OrderCall> calls = m_pTS->GetOrderCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_STREQ("2330", calls[0].info.szField[KRP_ORDER_SYMBOL]);
    // The side chosen as 買進 (buy) reaches the service as the code "1".
    EXPECT_STREQ("1", calls[0].info.szField[KRP_ORDER_SIDE]);
    EXPECT_STREQ("1000", calls[0].info.szField[KRP_ORDER_VOLUME]);
    EXPECT_STREQ("1080", calls[0].info.szField[KRP_ORDER_PRICE]);
    EXPECT_STREQ("0", calls[0].info.szField[KRP_ORDER_TT]) << "the view's trade type";
    EXPECT_STREQ("98010001234", calls[0].block.szAccountID);
    // The bar's own order carries the outcome, and its form shows it.
    EXPECT_EQ(1, pForm->GetFormOrder().nResult);
    EXPECT_STREQ("A0001", pForm->GetFormOrder().strOrderNo);
    EXPECT_NE(-1, Text(bar, TRADEFORM_OUTCOME).Find("A0001"));
    // The query view of the group is asked for with a copy of the order.
    std::vector<Post> posts = TakePosts();
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ((WPARAM)((2 << 16) | 0), posts[0].wParam);
    ASSERT_NE(nullptr, posts[0].order);
    EXPECT_STREQ("A0001", posts[0].order->strOrderNo);
    EXPECT_NE(&pForm->GetFormOrder(), posts[0].order.get());
    // The posted copy belongs to the test and must be freed before the live count is compared, or
    // it would count as one too many.
    posts.clear();
    EXPECT_EQ(nLiveBefore, COrder::GetLiveCount()) << "the send's copy is gone";

    // A send without the show-query wish posts nothing; a refused one posts nothing either.
    DealMgr.SetShowQueryAfterSend(FALSE);
    EXPECT_EQ(1, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-1, (LPARAM)&pForm->GetFormOrder()));
    // The wish is switched back on before the refused send, so the empty queue there comes from
    // the refusal and not from this setting.
    DealMgr.SetShowQueryAfterSend(TRUE);
    EXPECT_TRUE(TakePosts().empty());
    m_pTS->SetOrderAnswer(NULL);
    COrder order = Order('B', 0);
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-1, (LPARAM)&order));
    EXPECT_EQ(0, order.nResult);
    EXPECT_FALSE(order.strResultText.IsEmpty()) << "the outcome is copied back also when nothing was accepted";
    EXPECT_TRUE(TakePosts().empty());
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(ViewTradeTest, NoTradeDateOrASuspendedPeriodSendsNothingAndSaysWhy)
{
    CViewTrade* pView = Open(500);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-1, 0));
    EXPECT_EQ(0, ovGetMessageCount()) << "no order: no box";

    // Each case fails one check alone: date 0 while trading is open, then a valid date while
    // trading is paused. The text of the box therefore tells which check stopped the order.
    struct Case
    {
        int nDate;
        BOOL bPaused;
        const char* pszText;
    } cases[] = {{0, FALSE, "無法取得交易日期"}, {20261216, TRUE, "暫停交易時間"}};
    for (const Case& c : cases)
    {
        ovClearMessageLog();
        DealMgr.SetTradeDate(c.nDate);
        DealMgr.SetTradingPaused(c.bPaused);
        COrder order = Order('B', 0);
        EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-1, (LPARAM)&order)) << c.pszText;
        ASSERT_EQ(1, ovGetMessageCount()) << c.pszText;
        OVMessageRecord record;
        ASSERT_TRUE(ovGetMessage(0, &record));
        EXPECT_STREQ(c.pszText, record.strText);
        // The low four bits of a message box type select its buttons, and 0 is MB_OK. Icon bits
        // are left out of the comparison.
        EXPECT_EQ(0u, record.nType & 0xF) << "an OK box";
    }
    EXPECT_TRUE(m_pTS->GetOrderCalls().empty());
    EXPECT_TRUE(TakePosts().empty());
}

TEST_F(ViewTradeTest, TheShowQueryPostNamesTheGroupsQueryOrPreOrderView)
{
    struct Case
    {
        int nGroup;
        int nFlags;
        // For group 503's '-1,-1', view -1 becomes 0xFFFF in the high half. The group part is -1 -
        // 500 = -501, which in 16 bits is 65536 - 501 = 65035.
        WPARAM wExpected;
    } cases[] = {
        {500, ORDER_OPT_RESERVED, (WPARAM)((8 << 16) | 0)},
        {500, 0, (WPARAM)((2 << 16) | 0)},
        {501, 0, (WPARAM)((2 << 16) | 1)},
        // A group without a pre-order view still posts, with -1 in both halves' low 16 bits.
        {503, ORDER_OPT_RESERVED, (WPARAM)(((WPARAM)0xFFFF << 16) | 65035)},
        {503, 0, (WPARAM)((1 << 16) | 3)},
    };
    for (const Case& c : cases)
    {
        CViewTrade* pView = Open(c.nGroup);
        ASSERT_NE(nullptr, pView) << c.nGroup;
        COrder order = Order('S', c.nFlags);
        order.nDealKind = pView->GetTradeBar().GetTrade();
        EXPECT_EQ(1, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-1, (LPARAM)&order));
        // Taking the posts in each pass empties the queue, so the count of one belongs to the
        // current case.
        std::vector<Post> posts = TakePosts();
        ASSERT_EQ(1u, posts.size()) << c.nGroup;
        EXPECT_EQ(c.wExpected, posts[0].wParam) << c.nGroup << " flags " << c.nFlags;
        EXPECT_EQ(c.nFlags, posts[0].order->nFlags);
    }
}

TEST_F(ViewTradeTest, ServiceAndFormNoticesWithoutObjectDoNothing)
{
    CViewTradeTestFutOpt* pView = DYNAMIC_DOWNCAST(CViewTradeTestFutOpt, Open(501));
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(KR_DEAL_FUTURES, pView->GetTradeBar().GetTrade());
    EXPECT_EQ(7, pView->GetViewData());
    CTradeDlg* pForm = pView->GetTradeBar().GetActiveTradeDlg();
    ASSERT_EQ(2, pForm->GetAccounts().GetSize());

    // -5 and -7 with lParam 0 change nothing.
    DealMgr.SetTradeConnState(0);
    // 5210 is the view's footer 5209 from the layout plus 1, the index of the options form. It is
    // registered early, but its height of 31 must not show until that form is active.
    DealMgr.SetFooter(5210, "<html><body>options</body></html>", 31);
    const int nFooter = pView->FooterHeight();
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-5, 0));
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-7, 0));
    // The connection state is already 0 here, yet both accounts remain: changing the state alone
    // doesn't touch the form, and neither does a notice with lParam 0.
    EXPECT_EQ(2, pForm->GetAccounts().GetSize());
    EXPECT_TRUE(pForm->IsFormEnabled());
    EXPECT_EQ(nFooter, pView->FooterHeight());
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-3, 1));

    // -5 with an object: the form follows the connection (disconnected: no accounts, disabled).
    EXPECT_EQ(0, pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-5, 1));
    EXPECT_EQ(0, pForm->GetAccounts().GetSize());
    EXPECT_FALSE(pForm->IsFormEnabled());
    DealMgr.SetTradeConnState(3);
    pView->SendMessage(WM_OVT_TRADEBAR, (WPARAM)-5, 1);
    EXPECT_EQ(2, pForm->GetAccounts().GetSize());
    EXPECT_TRUE(pForm->IsFormEnabled());

    // The options form becomes active: the footer of the view's id plus the form's index.
    pView->GetTradeBar().ChangeTrade(KR_DEAL_OPTION);
    EXPECT_EQ(31, pView->FooterHeight());
    // The deal manager is shared between tests, so the footer is set back to an empty text and
    // height 0.
    DealMgr.SetFooter(5210, "", 0);
}

TEST_F(ViewTradeTest, AnOrderHandedToTheViewSwitchesTheDealKindFirst)
{
    CViewTrade* pView = Open(501);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(0, pView->ApplyOrder(NULL));
    COrder order = Order('S', 0);
    // Group 501 opens with the futures form, so this kind forces a switch. Fields filled before
    // the switch would land in the futures form, and the checks below, which read the active form,
    // would miss them.
    order.nDealKind = KR_DEAL_OPTION;
    order.strSymbolID = "TXO18000L6";
    order.nVolume = 2;
    EXPECT_EQ(1, pView->ApplyOrder(&order));
    CTradeBar& bar = pView->GetTradeBar();
    EXPECT_EQ(KR_DEAL_OPTION, bar.GetTrade());
    EXPECT_EQ(KR_DEAL_OPTION, bar.GetActiveTradeDlg()->GetTradeKind());
    EXPECT_STREQ("TXO18000L6", Text(bar, TRADEFORM_SYMBOL));
    EXPECT_STREQ("2", Text(bar, TRADEFORM_VOLUME));
    // Side 'S' of the order appears in the form as 賣出 (sell).
    EXPECT_STREQ("賣出", Text(bar, TRADEFORM_SIDE));
}
