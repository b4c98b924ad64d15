// The account balance views against a scripted trading object: the shipped overseas view of group
// 510 with its five lists, in-transit rows in day order, update line and widened columns, its
// layout and background; the Hong Kong view by class name with its kinds, in-transit order,
// market names, bank accounts and the bank page opened in the test's browser (http and https
// only); display-only lists, a failed query keeping the balances, and the buttons disabled while
// a query runs.
#include "ViewHKMoney.h"
#include "ViewTLRMoney.h"

#include <BrowserStandInHost.h>
#include <XTPPaintManager.h>
#include <gtest/gtest.h>
#include <ovTrade.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "WatchingTradeObj.h"
#include "OvtView.h"

namespace {

// One record or one list row as text, field by field. A test works with this type in both
// directions: Answer scripts records of it as the reply, the view queries and fills its lists, and
// Row, Rows or Columns read the lists back, so an expectation is a single comparison of nested
// vectors.
typedef std::vector<std::string> Texts;

// A balance record as the gateway gives it: account, market, currency, T+2 (T-2), T+1 (T-1),
// bank, for orders, date, time, kind, trading date, T+3..T+10, sales, -, earmark in transit and
// at the bank.
Texts Balance(const char* pszText, const char* pszCurrency, double dT2, double dT1, double dBank, double dOrders,
              const char* pszTime = "163000", const std::vector<double>& later = {}, int nKind = 0,
              const char* pszMarket = "")
{
    // Fields count by position, so the order here is the record's layout. std::to_string writes
    // six decimals (200 becomes "200.000000"), while the lists are expected to show "200.00" and
    // "1,900.00": that formatting is the view's work.
    Texts f = {pszText,
               pszMarket,
               pszCurrency,
               std::to_string(dT2),
               std::to_string(dT1),
               std::to_string(dBank),
               std::to_string(dOrders),
               "20240308",
               pszTime,
               std::to_string(nKind),
               "20240307"};
    // Eight amounts go in whatever the length of later, so the four fields after them keep their
    // place. {0, 0, 500} sets T+3 and T+4 to 0 and T+5 to 500; the remaining five become "0".
    for (size_t i = 0; i < 8; ++i)
        f.push_back(i < later.size() ? std::to_string(later[i]) : "0");
    // Fixed values for every record: 10.5 turns up as the sales amount in list 3, and 20.25 and
    // 30.75 in the two amount columns of list 4.
    for (const char* p : {"10.5", "0", "20.25", "30.75"})
        f.push_back(p);
    return f;
}

// Two banks of three fields each: code, name, account number. The Hong Kong view joins name and
// number ("中國銀行111-222") and leaves the code out.
const Texts kBank = {"024", "中國銀行", "111-222", "004", "匯豐銀行", "333-444"};

// The leading record of a Hong Kong reply: the six bank fields and the page address, 7 fields
// against the 23 of a Balance record. A reply may lack it; the address and the bank accounts are
// then empty.
Texts Header(const char* pszPage)
{
    Texts h = kBank;
    h.push_back(pszPage);
    return h;
}

// Adds to the account fixture a trading object that watches windows, a service with one market and
// two currencies, and readers for lists, captions, positions and pixels. Tests script the reply
// first and make the view afterwards, because the view already queries while it is being made.
class ViewTLRMoneyTest : public AccountViewFixture
{
protected:
    ViewTLRMoneyTest() : AccountViewFixture(1000, "20240308 163000") {}
    // Keeps a second pointer to the object handed over, typed as the watching class, so that a
    // test can name the windows to watch and read their states. Nothing in this fixture deletes
    // it.
    CKRTradeStandIn* NewTradeObject() override { return m_pWatch = new CWatchingTradeObj; }
    void SetUp() override
    {
        // Has to come first: the service looked up next is not made in this class.
        AccountViewFixture::SetUp();
        CTradeServiceOvt* pService = DealMgr.GetTradeService("SVC");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test's body, so the tests
        // can count on the tables below.
        ASSERT_NE(nullptr, pService);
        CMarketInfo market;
        market.m_strCode = "HK";
        market.m_strId = "HK";
        // The name the Hong Kong view shows for market "HK". "ZZ" is not entered, so a record of
        // that market shows its bare code.
        market.m_strName = "香港";
        pService->m_marketInfos.Add(market);
        // Only these two currencies have names. JPY is not among them, which is why its rows show
        // "JPY" where the others show 美元 or 港幣.
        const char* currencies[][2] = {{"HKD", "港幣"}, {"USD", "美元"}};
        for (const auto& c : currencies)
        {
            CCurrencyInfo currency;
            currency.m_strCode = c[0];
            currency.m_strName = c[1];
            pService->m_currencies.Add(currency);
        }
    }
    // Sets the reply for the balance queries that follow; lists already on screen change only when
    // the view queries again. A code other than 0, such as 8200, makes the query fail.
    void Answer(const std::vector<Texts>& records, int nCode = 0)
    {
        KRQueryAnswer answer;
        answer.nCode = nCode;
        answer.strServerTime = m_strAnswerTime;
        answer.records = records;
        m_pTS->SetQueryAnswer(KRP_QUERY_HKBANKBALANCE, &answer);
    }
    // Returns null when a step fails or the tab holds another class, so callers assert the result
    // before use.
    CViewTLRMoney* ShippedView()
    {
        // Drops a layout text that a test may have set, so that Load works on the shipped layout.
        CLayoutBuilder::SetDocumentText(NULL);
        if (!m_pFrame->m_config.Load(16))
            return nullptr;
        COvtView* pHost = new COvtView;   // deleted with its window
        // The conditions run left to right: the host needs its window before it loads the group,
        // and the group before a tab can be chosen. LoadGroup takes the group's number less 500,
        // so 10 is group 510.
        if (!pHost->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 420), m_pFrame, AFX_IDW_PANE_FIRST, NULL) ||
            !pHost->LoadGroup(10) || !pHost->SelectView(4))
            return nullptr;
        CViewTLRMoney* pView = dynamic_cast<CViewTLRMoney*>(pHost->GetView(4));
        // Drained before it is handed over, so that the first query is done and a test can read
        // filled lists straight away.
        if (pView != nullptr)
            Drain(pView);
        return pView;
    }
    static Texts Row(CListCtrl& list, int nItem)
    {
        Texts row;
        CHeaderCtrl* pHeader = list.GetHeaderCtrl();
        // The header gives the column count, so the same reader serves lists of three and of four
        // columns. Each temporary CString lives until push_back has copied its text.
        for (int i = 0; pHeader != NULL && i < pHeader->GetItemCount(); ++i)
            row.push_back((LPCSTR)list.GetItemText(nItem, i));
        return row;
    }
    static std::vector<Texts> Rows(CListCtrl& list)
    {
        std::vector<Texts> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(Row(list, i));
        return rows;
    }
    // Column captions with widths and alignments: "caption width L|R".
    static Texts Columns(CListCtrl& list)
    {
        Texts columns;
        CHeaderCtrl* pHeader = list.GetHeaderCtrl();
        for (int i = 0; pHeader != NULL && i < pHeader->GetItemCount(); ++i)
        {
            char szText[64] = "";
            LVCOLUMN col = {};
            // GetColumn fills only what the mask names; without LVCF_WIDTH or LVCF_FMT the width
            // or the alignment would stay 0.
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            col.pszText = szText;
            col.cchTextMax = sizeof(szText);
            list.GetColumn(i, &col);
            // Gives, for example, "金額 96 R". The format is masked first because it can carry other
            // bits beside the alignment; whatever is not right-aligned counts as L.
            columns.push_back(std::string(szText) + " " + std::to_string(col.cx) +
                              ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? " R" : " L"));
        }
        return columns;
    }
    static std::string Text(CWnd* pWnd)
    {
        CString s;
        // A null pointer, a control without a window and an empty text all give "".
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->GetWindowText(s);
        return (LPCSTR)s;
    }
    // Looks at the control's own style bit. IsWindowVisible would also ask for visible parents, so
    // its answer would depend on whether the test's frame is shown.
    static BOOL IsShown(CWnd* pWnd) { return pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0; }
    static CRect ChildRect(CWnd* pView, CWnd* pChild)
    {
        CRect rc;
        pChild->GetWindowRect(&rc);
        // Turns both corners into the view's client coordinates, so that the result can be
        // compared with its client rectangle.
        pView->ScreenToClient(&rc);
        return rc;
    }
    static void Click(CWnd* pView, UINT nId)
    {
        // Sent, not posted, so the command's handler has returned when Click does. The message
        // goes to the view directly and therefore arrives even if the button is hidden or
        // disabled.
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)::GetDlgItem(pView->GetSafeHwnd(), (int)nId));
    }
    // The view painted into a memory DC of its client size: the pixel at (x, y).
    struct CPicture
    {
        CDC dc;
        CBitmap bmp;
        CBitmap* pOld = nullptr;
        explicit CPicture(CWnd* pView)
        {
            CRect rc;
            pView->GetClientRect(&rc);
            // The bitmap is made from this DC, not from the memory DC: a new memory DC holds a
            // monochrome bitmap, and one compatible with it would lose the colours.
            CClientDC screen(pView);
            dc.CreateCompatibleDC(&screen);
            bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
            pOld = dc.SelectObject(&bmp);
            // A background set by the test, so that pixels the view leaves unpainted hold a known
            // colour instead of random memory.
            dc.FillSolidRect(&rc, RGB(1, 2, 3));
            // The memory DC travels in wParam. The pixel tests depend on the view painting into a
            // DC handed over this way; BeginPaint alone would draw to the screen.
            pView->SendMessage(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
        }
        // Members are destroyed in reverse order, the bitmap before the DC. It must be selected
        // out by then, since GDI does not delete a bitmap that is still selected.
        ~CPicture() { dc.SelectObject(pOld); }
        COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    };
    // Allows 8 steps per channel, because a pixel near the end of a gradient is not exactly the
    // end colour: 200 against 208 passes, 200 against 209 does not. The BYTE values widen to int,
    // so a negative difference does not wrap.
    static bool Near(COLORREF a, COLORREF b)
    {
        return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               abs(GetBValue(a) - GetBValue(b)) <= 8;
    }

    CWatchingTradeObj* m_pWatch = nullptr;
};

} // namespace

TEST_F(ViewTLRMoneyTest, TheShippedViewShowsFiveCaptionedListsAndHidesTheBankButton)
{
    // An empty reply is enough here: captions and columns have to exist without any balance.
    Answer({});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(5267u, pView->GetFooterId());
    EXPECT_EQ("", std::string((LPCSTR)pView->GetTitle()));
    EXPECT_FALSE(IsShown(&pView->GetBankButton()));
    const char* captions[] = {"下單可用金額", "銀行可用餘額", "在途款", "今日賣出金額", "今日圈存金額"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(captions[i], Text(&pView->GetCaption(i))) << i;
    const Texts amount = {"帳戶名稱 170 L", "幣別 64 L", "金額 96 R"};
    EXPECT_EQ(amount, Columns(pView->GetList(0)));
    EXPECT_EQ(amount, Columns(pView->GetList(1)));
    EXPECT_EQ((Texts{"入帳日期 170 L", "日期 64 L", "幣別 64 L", "金額 96 R"}), Columns(pView->GetList(2)));
    EXPECT_EQ(amount, Columns(pView->GetList(3)));
    EXPECT_EQ((Texts{"帳戶名稱 170 L", "幣別 64 L", "在途圈存金額 110 R", "銀行圈存金額 110 R"}),
              Columns(pView->GetList(4)));
    // Display only: no item may change.
    NMLISTVIEW nm = {};
    // The notification is built by hand, as list 1 would send it to its parent. An answer other
    // than 0 to LVN_ITEMCHANGING forbids the change, and that is what keeps the list from being
    // selected in.
    nm.hdr.hwndFrom = pView->GetList(1).GetSafeHwnd();
    nm.hdr.idFrom = IDC_BALANCE_LIST1 + 1;
    nm.hdr.code = LVN_ITEMCHANGING;
    nm.uChanged = LVIF_STATE;
    nm.uNewState = LVIS_SELECTED;
    EXPECT_EQ(1, pView->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm));
    // Asked again with no change named: the refusal must not depend on which part of the item
    // would change.
    nm.uChanged = 0;
    EXPECT_EQ(1, pView->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm));
}

// The expected order puts the day first and the record second: both T+2 rows in reply order, then
// both T+5 rows. The JPY record has only zero amounts in transit and adds no row there, yet it is
// the third row of the other lists.
TEST_F(ViewTLRMoneyTest, InTransitRowsFollowTheDayAndTheOtherListsEveryRecord)
{
    // USD with T+2 and T+5, HKD with T+2 and T+5, a record without any in-transit amount last.
    Answer({Balance("A1", "USD", 200, 0, 1000, 900, "100000", {0, 0, 500}),
            Balance("A1", "HKD", 300, 0, 2000, 1900, "120000", {0, 0, 600}),
            Balance("A1", "JPY", 0, 0, 3000, 2900, "163000")});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ((std::vector<Texts>{{"A1", "T+2", "美元", "200.00"},
                                  {"A1", "T+2", "港幣", "300.00"},
                                  {"A1", "T+5", "美元", "500.00"},
                                  {"A1", "T+5", "港幣", "600.00"}}),
              Rows(pView->GetList(2)));
    // One key per row, the number of its day, in the same order as the rows above.
    EXPECT_EQ((std::vector<unsigned>{2, 2, 5, 5}), pView->GetTransitKeys());
    EXPECT_EQ((std::vector<Texts>{{"A1", "美元", "900.00"}, {"A1", "港幣", "1,900.00"}, {"A1", "JPY", "2,900.00"}}),
              Rows(pView->GetList(0)));
    EXPECT_EQ((Texts{"A1", "JPY", "3,000.00"}), Row(pView->GetList(1), 2));
    EXPECT_EQ((Texts{"A1", "JPY", "10.50"}), Row(pView->GetList(3), 2));
    EXPECT_EQ((Texts{"A1", "JPY", "20.25", "30.75"}), Row(pView->GetList(4), 2));
    EXPECT_EQ("資料更新時間 [2024/03/08 16:30:00]", Text(&pView->GetUpdateLine()));
}

// The three HKD records differ only in kind and market, so they make one row, and the USD record
// makes the second. Unlike the Hong Kong view, this one does not sort records into lists by kind.
TEST_F(ViewTLRMoneyTest, EveryRecordIsListedWhateverItsKindAndABalanceGivenAgainOnce)
{
    // HKD given once per kind (3, 1, and 2 on its market), USD only as a kind-1 record.
    Answer({Balance("A1", "HKD", 300, 0, 2000, 1900, "100000", {}, 3),
            Balance("A1", "HKD", 300, 0, 2000, 1900, "100000", {}, 1),
            Balance("A1", "HKD", 300, 0, 2000, 1900, "100000", {}, 2, "HK"),
            Balance("A1", "USD", 0, 50, 800, 700, "120000", {}, 1)});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ((std::vector<Texts>{{"A1", "港幣", "1,900.00"}, {"A1", "美元", "700.00"}}), Rows(pView->GetList(0)));
    EXPECT_EQ((std::vector<Texts>{{"A1", "港幣", "2,000.00"}, {"A1", "美元", "800.00"}}), Rows(pView->GetList(1)));
    // USD stands first although its record came last, because T+1 goes before T+2.
    EXPECT_EQ((std::vector<Texts>{{"A1", "T+1", "美元", "50.00"}, {"A1", "T+2", "港幣", "300.00"}}),
              Rows(pView->GetList(2)));
    EXPECT_EQ(2, pView->GetList(3).GetItemCount());
    EXPECT_EQ(2, pView->GetList(4).GetItemCount());
    // A query again lists the same.
    Click(pView, IDC_VIEW_QUERY);
    // Still two rows: a new query replaces the rows instead of adding to them.
    EXPECT_EQ(2, pView->GetList(0).GetItemCount());
    EXPECT_EQ(2, pView->GetList(2).GetItemCount());
}

TEST_F(ViewTLRMoneyTest, AColumnNarrowerThanItsTextGrowsToTheTextAndFive)
{
    // As long as the record's text field holds.
    const std::string strLong(31, 'W');
    Answer({Balance(strLong.c_str(), "HKD", 0, 0, 1, 1)});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    CListCtrl& list = pView->GetList(0);
    // Measured in the view's client device context.
    CClientDC dc(pView);
    // No font is selected into this DC, so the width is that of its default font. The expectation
    // holds as long as the view measures the same way.
    const int cxText = dc.GetTextExtent(strLong.c_str()).cx;
    // Makes sure the text really exceeds the configured 170; otherwise the column would have no
    // reason to grow and the next check would mean nothing.
    ASSERT_GT(cxText, 170);
    EXPECT_EQ(cxText + 5, list.GetColumnWidth(0));
    EXPECT_EQ(64, list.GetColumnWidth(1));
}

// Three sizes in turn: the width of the host, one too narrow for two columns of lists, and one
// wide enough again but too low for three blocks.
TEST_F(ViewTLRMoneyTest, ANarrowViewGivesTheLeftListsTheWidthAndAShortOneHidesBlocks)
{
    Answer({});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    CRect rc;
    pView->GetClientRect(&rc);
    // Wide: half the width each side.
    EXPECT_EQ(rc.Width() / 2, ChildRect(pView, &pView->GetList(0)).Width());
    EXPECT_TRUE(IsShown(&pView->GetList(3)));
    EXPECT_EQ(rc.Width() / 2 + 5, ChildRect(pView, &pView->GetList(3)).left);

    // Narrower than twice the widest left caption.
    CClientDC dc(pView);
    // Widths depend on the font, so the caption's own one is selected for measuring and the former
    // one put back.
    CFont* pOld = dc.SelectObject(pView->GetCaption(0).GetFont());
    const int cxCaption = dc.GetTextExtent("下單可用金額").cx;
    dc.SelectObject(pOld);
    // Half of this width is one pixel less than the caption needs: with a caption of 84 the view
    // is 166 wide and each half 83. The right-hand lists then have to give way.
    pView->SetWindowPos(NULL, 0, 0, 2 * cxCaption - 2, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    pView->GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), ChildRect(pView, &pView->GetList(0)).Width());
    EXPECT_FALSE(IsShown(&pView->GetList(3)));
    EXPECT_FALSE(IsShown(&pView->GetList(4)));
    EXPECT_FALSE(IsShown(&pView->GetCaption(4)));

    // Only two blocks' least heights below the update line: the third list hides.
    const CRect rcUpdate = ChildRect(pView, &pView->GetUpdateLine());
    CRect rcCaption = ChildRect(pView, &pView->GetCaption(0));
    CRect rcHeader;
    pView->GetListHeader(0).GetWindowRect(&rcHeader);
    // The least height of one block. With a caption of 20 and a header of 22 it is 52.
    const int nNeed = rcCaption.Height() + rcHeader.Height() + 10;
    // Leaves room for two blocks and 3 pixels; with a block of 52 that is 107, where three would
    // need 156. The footer's height is added because the blocks cannot use that strip.
    pView->SetWindowPos(NULL, 0, 0, 1000, rcUpdate.bottom + 2 * nNeed + 3 + pView->GetFooterHeight(),
                        SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(IsShown(&pView->GetList(0)));
    EXPECT_TRUE(IsShown(&pView->GetList(1)));
    EXPECT_FALSE(IsShown(&pView->GetList(2)));
    EXPECT_FALSE(IsShown(&pView->GetCaption(2)));
}

TEST_F(ViewTLRMoneyTest, TheBackgroundGradesLeftToRightUnderAGradedTitleBand)
{
    Answer({});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    CRect rc;
    pView->GetClientRect(&rc);
    // Takes the footer's strip off, so that rc.bottom - 1 is the lowest row of the view's own
    // background.
    pView->ExcludeFooter(rc);
    const CRect rcQuery = ChildRect(pView, &pView->GetQueryButton());
    CPicture pic(pView);
    // Left end below the band: trading colour 18; the band's top: colour 6, its bottom near 4.
    EXPECT_TRUE(Near(GetColor(18), pic.At(0, rc.bottom - 1))) << std::hex << pic.At(0, rc.bottom - 1);
    EXPECT_TRUE(Near(GetColor(6), pic.At(rc.right - 1, 0))) << std::hex << pic.At(rc.right - 1, 0);
    EXPECT_TRUE(Near(GetColor(4), pic.At(rc.right - 1, rcQuery.bottom + 14))) << std::hex << pic.At(rc.right - 1, rcQuery.bottom + 14);
}

TEST_F(ViewTLRMoneyTest, AFailedQueryKeepsTheBalancesAndTheButtonsAreOffWhileItRuns)
{
    Answer({Balance("A1", "HKD", 0, 0, 10, 20)});
    CViewTLRMoney* pView = ShippedView();
    ASSERT_NE(nullptr, pView);
    // A row has to be there before the failure, or "kept" could not be told from "never filled".
    ASSERT_EQ(1, pView->GetList(0).GetItemCount());
    // The trading object notes whether these windows are enabled while it is being queried. After
    // Click the buttons are on again, so the test itself could not see the disabled state.
    m_pWatch->watched = {pView->GetQueryButton().GetSafeHwnd(), pView->GetBankButton().GetSafeHwnd()};
    m_pWatch->states.clear();
    Answer({}, 8200);
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ((std::vector<bool>{false, false}), m_pWatch->states);
    EXPECT_EQ((Texts{"A1", "港幣", "20.00"}), Row(pView->GetList(0), 0));
    EXPECT_TRUE(pView->GetQueryButton().IsWindowEnabled());
    // The bank button is hidden in this view but is switched off and on with the other one all the
    // same.
    EXPECT_TRUE(pView->GetBankButton().IsWindowEnabled());
}

namespace {

// Reuses the scripted service and the readers above; only the view differs, made directly by class
// and not from the shipped layout.
class ViewHKMoneyTest : public ViewTLRMoneyTest
{
protected:
    CViewHKMoney* HKView() { return MakeView<CViewHKMoney>(0); }
};

} // namespace

// Kind 3 fills the list for orders (800), kind 1 the bank list (5000), kind 2 the in-transit list.
// The kind 9 record has 1 in every amount and must not appear anywhere.
TEST_F(ViewHKMoneyTest, KindsFillTheirListsAndT2RowsGoAboveT1Rows)
{
    Answer({Header("https://bank.example/b"), Balance("A1", "HKD", 0, 0, 5000, 0, "100000", {}, 1),
            Balance("A1", "USD", 0, 0, 0, 800, "100000", {}, 3),
            Balance("T0307", "HKD", 0, 150, 0, 0, "100000", {}, 2, "HK"),
            Balance("T0306", "USD", 70, 80, 0, 0, "100000", {}, 2, "ZZ"),
            Balance("A1", "HKD", 1, 1, 1, 1, "163000", {}, 9)});
    CViewHKMoney* pView = HKView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ("帳戶餘額", std::string((LPCSTR)pView->GetTitle()));
    EXPECT_TRUE(IsShown(&pView->GetBankButton()));
    EXPECT_EQ((Texts{"買賣日期 76 L", "市場別 96 L", "幣別 64 L", "金額 96 R"}), Columns(pView->GetList(2)));
    EXPECT_EQ((std::vector<Texts>{{"A1", "美元", "800.00"}}), Rows(pView->GetList(0)));
    EXPECT_EQ((std::vector<Texts>{{"A1", "港幣", "5,000.00"}}), Rows(pView->GetList(1)));
    // One row for the T-1-only record; the later record's T-2 above every T-1; an unknown market
    // shows its code.
    EXPECT_EQ((std::vector<Texts>{{"T-2", "ZZ", "美元", "70.00"},
                                  {"T-1", "香港", "港幣", "150.00"},
                                  {"T-1", "ZZ", "美元", "80.00"}}),
              Rows(pView->GetList(2)));
    EXPECT_EQ("中國銀行111-222", Text(&pView->GetSettleAccount()));
    EXPECT_EQ("匯豐銀行333-444", Text(&pView->GetOwnAccount()));
    EXPECT_EQ("https://bank.example/b", std::string((LPCSTR)pView->GetPageAddress()));
    EXPECT_EQ("資料更新時間 [2024/03/08 16:30:00]", Text(&pView->GetUpdateLine()));
}

TEST_F(ViewHKMoneyTest, TheBackgroundGradesFromColour18ToTheKitsColour27)
{
    Answer({});
    CViewHKMoney* pView = HKView();
    ASSERT_NE(nullptr, pView);
    CRect rc;
    pView->GetClientRect(&rc);
    pView->ExcludeFooter(rc);
    CPicture pic(pView);
    // Asked for at run time, because the toolkit's colours follow its current theme.
    const COLORREF cr27 = XTPPaintManager()->GetXtremeColor(27);
    EXPECT_TRUE(Near(GetColor(18), pic.At(0, rc.bottom - 1))) << std::hex << pic.At(0, rc.bottom - 1);
    EXPECT_TRUE(Near(cr27, pic.At(rc.right - 1, rc.bottom - 1))) << std::hex << pic.At(rc.right - 1, rc.bottom - 1);
    EXPECT_TRUE(Near(GetColor(6), pic.At(rc.right / 2, 0)));
}

TEST_F(ViewHKMoneyTest, TheBankPageOpensOnlyAWebAddressInTheBrowser)
{
    CBrowserStandInHost& host = CBrowserStandInHost::ForProgram();
    ASSERT_TRUE(host.IsReady());
    // Empties the log, so that the empty-log checks below speak of this test's clicks alone.
    ASSERT_TRUE(host.Reset());
    Answer({Header("file:///C:/x.exe"), Balance("A1", "HKD", 0, 0, 1, 1, "100000", {}, 1)});
    CViewHKMoney* pView = HKView();
    ASSERT_NE(nullptr, pView);
    // The address is kept as it came; whether it is a web address is decided when the page is to
    // be opened.
    EXPECT_EQ("file:///C:/x.exe", std::string((LPCSTR)pView->GetPageAddress()));
    Click(pView, IDC_BALANCE_BANKPAGE);
    EXPECT_TRUE(host.ReadLog().empty());

    // Without header: no address, nothing opens, the bank accounts are empty.
    Answer({Balance("A1", "HKD", 0, 0, 1, 1, "100000", {}, 1)});
    Click(pView, IDC_VIEW_QUERY);
    EXPECT_EQ("", std::string((LPCSTR)pView->GetPageAddress()));
    EXPECT_EQ("", Text(&pView->GetSettleAccount()));
    Click(pView, IDC_BALANCE_BANKPAGE);
    EXPECT_TRUE(host.ReadLog().empty());

    Answer({Header("https://bank.example/b"), Balance("A1", "HKD", 0, 0, 1, 1, "100000", {}, 1)});
    Click(pView, IDC_VIEW_QUERY);
    Click(pView, IDC_BALANCE_BANKPAGE);
    ASSERT_TRUE(host.WaitForServerEnd());
    const std::vector<std::string> log = host.ReadLog();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "put_Visible true"));
    // rfind from position 0 compares only the start of the line. The blank after the address makes
    // sure that the address ends there.
    EXPECT_NE(log.end(), std::find_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.rfind("Navigate2 https://bank.example/b ", 0) == 0;
              }));
    EXPECT_TRUE(pView->GetBankButton().IsWindowEnabled());
    host.Reset();
}

TEST(ViewBalanceAddress, OnlyHttpAndHttpsWithAHostAreWebPages)
{
    const struct
    {
        const char* pszAddress;
        BOOL bWeb;
    } cases[] = {{"https://bank.example/b", TRUE}, {"HTTP://bank.example", TRUE},  {"file:///C:/x.exe", FALSE},
                 {"javascript:alert(1)", FALSE},    {"https://", FALSE},            {"http:///etc", FALSE},
                 {"", FALSE},                       {"C:\\x.exe", FALSE},           {"https://a\r\nb", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bWeb, ViewIsWebPageAddress(c.pszAddress)) << c.pszAddress;
    EXPECT_FALSE(ViewIsWebPageAddress(NULL));
}
