// The comparison of a strategy's leg sets: rows, default row, spacing, statistics, quote and
// trading notices, sorting and the hand-over of the selected rows.
#include <gtest/gtest.h>

#include "RuleBase.h"
#include "StrategyCompareDlg.h"
#include "StrategyPane.h"

#include <OptionCalcEng.h>
#include <OptionSeriesFixture.h>
#include <StockMgr2.h>
#include <StrategyPack.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <memory>
#include <string>

namespace {

// Each test opens the dialog through Open(), drives it with the messages that user actions, quotes
// and trading notices would cause, and reads the outcome back from the list. The dialog is
// modeless, so a test can go on checking it after it has ended.
class StrategyCompareDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Strikes run from 6900 to 7100 in steps of 100, with two months and the underlying at
        // 7050. Tests that need more strikes or a single month set the series again before Open(),
        // because the rows are filled while the dialog is created.
        m_series.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "chooser", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
        ovSetMessageAnswer(IDOK);
        // The log starts empty, so a test that counts messages sees its own alone.
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the pane and has m_parent as its parent window, so it goes
        // first, then the pane, then the window.
        m_dlg.reset();
        m_pane.reset();
        m_parent.DestroyWindow();
        ovSetMessageAnswer(0);
    }
    // The dialog of a card of that rule, modeless.
    CStrategyCompareDlg* Open(const char* pszRule, const char* pszName = "")
    {
        // The old pane is freed here while a previous dialog object still exists. A test that
        // opens twice therefore calls DestroyWindow() on the first dialog before the second
        // Open().
        m_pane.reset(new CStrategyPane);
        m_pane->m_strName = pszName;
        // With NULL the pane stays without a rule, which is the case that ends the dialog at once.
        if (pszRule != NULL)
            m_pane->SetRule(CRuntimeClass::FromName(pszRule), "TXO00.TF");
        m_dlg.reset(new CStrategyCompareDlg(m_pane.get(), &m_parent));
        // The dialog gets the address of m_pResult, not its value. The pointer stays null until an
        // order with selected rows fills it, and the test then owns the vector.
        m_dlg->SetResultHolder(&m_pResult);
        m_dlg->Create(IDD_STRATEGY_COMPARE, &m_parent);
        return m_dlg.get();
    }
    std::string Row(int i) { return (LPCSTR)m_dlg->GetList().GetItemText(i, 0); }
    std::string Rows()
    {
        std::string s;
        for (int i = 0; i < m_dlg->GetList().GetItemCount(); ++i)
            s += (i ? " | " : "") + Row(i);
        return s;
    }
    int Selected()
    {
        // Gives -1 when nothing is selected and the topmost row when several are, so tests that
        // need exactly one selected row check GetSelectedCount() as well.
        return m_dlg->GetList().GetNextItem(-1, LVNI_SELECTED);
    }
    void Choose(UINT nRadio)
    {
        // CheckRadioButton only moves the mark and sends no click, so the command has to follow by
        // hand. BN_CLICKED is 0, which is why the bare control id serves as wParam.
        m_dlg->CheckRadioButton(IDC_SC_SPACING_100, IDC_SC_SPACING_500, nRadio);
        m_dlg->SendMessage(WM_COMMAND, nRadio);
    }
    void ClickHeader(int nCol)
    {
        // The notification is built by hand and sent straight to the dialog, with the id 0 that a
        // list's header control has.
        NMHEADER nm = {};
        nm.hdr.hwndFrom = m_dlg->GetList().GetHeaderCtrl()->GetSafeHwnd();
        nm.hdr.idFrom = 0;
        nm.hdr.code = HDN_ITEMCLICKW;
        nm.iItem = nCol;
        m_dlg->SendMessage(WM_NOTIFY, 0, (LPARAM)&nm);
    }
    // The colours custom drawing gives a cell of a row.
    std::pair<COLORREF, COLORREF> CellColours(int nRow)
    {
        NMLVCUSTOMDRAW cd = {};
        cd.nmcd.hdr.hwndFrom = m_dlg->GetList().GetSafeHwnd();
        cd.nmcd.hdr.idFrom = IDC_SC_LIST;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.nmcd.dwItemSpec = (DWORD_PTR)nRow;
        // Two marker colours go in. If they come back unchanged, the dialog left the row's colours
        // alone.
        cd.clrText = RGB(1, 1, 1);
        cd.clrTextBk = RGB(2, 2, 2);
        m_dlg->SendMessage(WM_NOTIFY, IDC_SC_LIST, (LPARAM)&cd);
        return {cd.clrText, cd.clrTextBk};
    }
    static void Pump(HWND hWnd)
    {
        MSG msg;
        // With a window given, PeekMessage takes only messages for it and its children. The loop
        // ends when none are waiting, so everything posted has been handled on return.
        while (::PeekMessage(&msg, hWnd, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    // Declared first and so destroyed last, after the dialog and pane that work with its quotes.
    COptionSeriesFixture m_series;
    CWnd m_parent;
    std::unique_ptr<CStrategyPane> m_pane;
    std::unique_ptr<CStrategyCompareDlg> m_dlg;
    CStrategyPackVector* m_pResult = nullptr;
};

TEST_F(StrategyCompareDlgTest, TitleSpacingRowsAndTheDefaultRowOfASpread)
{
    CStrategyCompareDlg* pDlg = Open("CRule02", "買權多頭價差");
    ASSERT_NE((HWND)NULL, pDlg->GetSafeHwnd());
    // An end result of 0 means that the dialog is still open.
    EXPECT_EQ(0, pDlg->GetEndResult());
    CString strTitle;
    pDlg->GetWindowText(strTitle);
    EXPECT_STREQ("策略數據比較 買權多頭價差", strTitle);
    EXPECT_TRUE(pDlg->IsDlgButtonChecked(1161));
    EXPECT_EQ(100, pDlg->GetSpacing());
    EXPECT_TRUE(pDlg->GetDlgItem(1165)->IsWindowEnabled());
    EXPECT_FALSE(pDlg->IsDlgButtonChecked(IDC_SC_AUTOCALC));
    // Three strikes at a spacing of 100 give two pairs, 6900/7000 and 7000/7100. The second is the
    // default.
    EXPECT_EQ("S 7000 12月C/B 6900 12月C | S 7100 12月C/B 7000 12月C", Rows());
    EXPECT_EQ(1, Selected());
    EXPECT_EQ(1u, pDlg->GetList().GetSelectedCount());
    const char* captions[] = {"商品", "權利金收付", "期望報酬", "獲利機率", "最大可能獲利", "最大可能損失", "報酬/風險比例"};
    for (int i = 0; i < 7; ++i)
    {
        char sz[64] = "";
        LVCOLUMN col = {};
        col.mask = LVCF_TEXT | LVCF_FMT;
        col.pszText = sz;
        col.cchTextMax = sizeof(sz);
        ASSERT_TRUE(pDlg->GetList().GetColumn(i, &col));
        EXPECT_STREQ(captions[i], sz);
        // The mask leaves just the alignment bits, so other format flags cannot upset the
        // comparison.
        EXPECT_EQ(i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, col.fmt & LVCFMT_JUSTIFYMASK) << i;
        EXPECT_GT(pDlg->GetList().GetColumnWidth(i), 0) << i;
    }
    // The default row is red on yellow, the others as they are.
    EXPECT_EQ(std::make_pair(CLookListCtrl::kMarkedText, CLookListCtrl::kMarkedBack), CellColours(1));
    EXPECT_EQ(std::make_pair(RGB(1, 1, 1), RGB(2, 2, 2)), CellColours(0));
    // The legs' quotes and the underlying's stay pooled while the rows exist.
    EXPECT_NE(nullptr, StockMgr().GetPoolStockKey(COptionSeriesFixture::OptionOf(6900, 1, 0)->m_strSymbol));
    EXPECT_TRUE(StockMgr().IsNotifyWnd(pDlg));
}

TEST_F(StrategyCompareDlgTest, RuleWithoutSpacingDisablesTheChoiceAndAsksWithZero)
{
    CStrategyCompareDlg* pDlg = Open("CRule04");
    for (UINT nId : {1141u, 1161u, 1162u, 1163u, 1164u, 1165u})
        EXPECT_FALSE(pDlg->GetDlgItem(nId)->IsWindowEnabled()) << nId;
    EXPECT_EQ(0, pDlg->GetSpacing());
    // Both legs share one strike, so each of the three strikes gives a row and the spacing plays
    // no part.
    EXPECT_EQ("B 6900 12月C/S 6900 12月P | B 7000 12月C/S 7000 12月P | B 7100 12月C/S 7100 12月P", Rows());
    EXPECT_EQ(1, Selected());
}

TEST_F(StrategyCompareDlgTest, OtherSpacingRefillsInTheRulesOrderAndSelectsTheDefaultAgain)
{
    m_series.SetSeries(6600, 7400, 100, 1, TRUE, 7000, 7050);
    CStrategyCompareDlg* pDlg = Open("CRule02");
    // Nine strikes from 6600 to 7400 make eight neighbouring pairs.
    ASSERT_EQ(8, pDlg->GetList().GetItemCount());
    EXPECT_EQ("S 7100 12月C/B 7000 12月C", Row(Selected()));
    ClickHeader(0);
    EXPECT_FALSE(pDlg->IsSortAscending());
    EXPECT_EQ("S 7400 12月C/B 7300 12月C", Row(0));
    // Index -1 addresses all rows, so this clears the selection. Row 7 is then chosen in the
    // reversed order, so that the refill has both a foreign order and a foreign selection to
    // replace.
    pDlg->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    pDlg->GetList().SetItemState(7, LVIS_SELECTED, LVIS_SELECTED);
    // "300": no candidate equals the default: the first row, none coloured.
    Choose(1163);
    EXPECT_EQ(300, pDlg->GetSpacing());
    // At a spacing of 300 the bought strike can run from 6600 to 7100, hence six rows. They ascend
    // although the list was last sorted descending.
    EXPECT_EQ("S 6900 12月C/B 6600 12月C | S 7000 12月C/B 6700 12月C | S 7100 12月C/B 6800 12月C | "
              "S 7200 12月C/B 6900 12月C | S 7300 12月C/B 7000 12月C | S 7400 12月C/B 7100 12月C",
              Rows());
    EXPECT_EQ(0, Selected());
    EXPECT_EQ(1u, pDlg->GetList().GetSelectedCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::make_pair(RGB(1, 1, 1), RGB(2, 2, 2)), CellColours(i)) << i;
    Choose(1161);
    EXPECT_EQ("S 6700 12月C/B 6600 12月C", Row(0));
    EXPECT_EQ("S 7100 12月C/B 7000 12月C", Row(Selected()));
    EXPECT_EQ(1u, pDlg->GetList().GetSelectedCount());
}

TEST_F(StrategyCompareDlgTest, RatioRowShowsTheDoubledLegTwiceAndFuturesByName)
{
    Open("CRule05");
    // The leg with a volume of two is written out twice instead of with a count.
    EXPECT_EQ("B 7000 12月C/B 7000 12月C/S 6900 12月C", Row(0));
    EXPECT_FALSE(m_dlg->HasFuturesLeg());
    // A trading notice of futures changes refills only with a futures leg.
    m_dlg->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    // The cleared selection serves as a probe: a refill selects the default row again, so -1
    // afterwards shows that none took place. The notice is answered with 1 either way.
    EXPECT_EQ(1, m_dlg->SendMessage(WM_SC_TRADENOTIFY, (WPARAM)-6, 10));
    EXPECT_EQ(-1, Selected());
    // The same wParam with 5 instead of 10 refills even without a futures leg.
    EXPECT_EQ(1, m_dlg->SendMessage(WM_SC_TRADENOTIFY, (WPARAM)-6, 5));
    EXPECT_EQ(1, Selected());
    m_dlg->DestroyWindow();

    Open("CRule010");
    EXPECT_TRUE(m_dlg->HasFuturesLeg());
    EXPECT_EQ("B FIMTX12月/S 6900 12月C", Row(0));
    m_dlg->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    // With a futures leg present, 10 alone is not enough: wParam -5 leaves the list as it is and
    // -6 refills it.
    m_dlg->SendMessage(WM_SC_TRADENOTIFY, (WPARAM)-5, 10);
    EXPECT_EQ(-1, Selected());
    m_dlg->SendMessage(WM_SC_TRADENOTIFY, (WPARAM)-6, 10);
    EXPECT_EQ(2, Selected());
}

TEST_F(StrategyCompareDlgTest, StatisticsOfEveryRowFromTheEngine)
{
    Open("CRule02");
    Pump(m_dlg->GetSafeHwnd());   // the posted recalculation
    for (int i = 0; i < 2; ++i)
    {
        for (int c = 1; c <= 6; ++c)
            EXPECT_FALSE(m_dlg->GetList().GetItemText(i, c).IsEmpty()) << i << "," << c;
    }
    // The row's numbers are the engine's for the legs, the underlying and the strike range.
    using OptionCalcEng::COptionCalcEng;
    COptionCalcEng::Item items[2] = {};
    // The legs stand in the order of row 1, "S 7100/B 7000", so index 1 is the bought one.
    CSymbolInfoFutOpt* legs[2] = {COptionSeriesFixture::OptionOf(7100, 1, 0), COptionSeriesFixture::OptionOf(7000, 1, 0)};
    for (int j = 0; j < 2; ++j)
    {
        items[j].nKind = 2;
        items[j].bBuy = j == 1;
        items[j].dPrice = StockMgr().GetPriceNow(StockMgr().GetPoolStockKey(legs[j]->m_strSymbol));
        items[j].nVolume = 1;
        items[j].nCallPut = 1;
        items[j].nStrike = atoi(legs[j]->m_strStrike);
        items[j].nRemainDays = StockMgr().RemainDay(legs[j]->m_nExpiryDate);
        items[j].nStrikeMonth = 202612;
    }
    const double S = 7050;
    // The range is the list's lowest and highest strikes widened by 2 percent: 6900 - 138 = 6762
    // and 1.02 * 7100 = 7242. It starts from 6900 although this row's own strikes are 7000 and
    // 7100. The caller owns the returned object.
    std::unique_ptr<OptionCalcEng::CStrategyStat> pStat(
        COptionCalcEng::CalcStrategyStat(2, items, S, 0, 0, (int)(6900 - 0.02 * 6900), (int)(1.02 * 7100), 1, 1,
                                         items[0].nRemainDays, NULL, NULL));
    ASSERT_NE(nullptr, pStat);
    CString str;
    str.Format("%.2f", pStat->dPremium);
    EXPECT_STREQ(str, m_dlg->GetList().GetItemText(1, 1));
    str.Format("%.4f", pStat->dProbProfit);
    EXPECT_STREQ(str, m_dlg->GetList().GetItemText(1, 3));
    str.Format("%.2f", pStat->dMaxLoss);
    EXPECT_STREQ(str, m_dlg->GetList().GetItemText(1, 5));
    // A maximum loss of 0 allows no division, so the ratio column shows a text instead.
    if (pStat->dMaxLoss != 0)
        str.Format("%.4f", pStat->dMaxProfit / pStat->dMaxLoss);
    else
        str = "無限";
    EXPECT_STREQ(str, m_dlg->GetList().GetItemText(1, 6));
}

TEST_F(StrategyCompareDlgTest, QuotesRecalculateOnlyWithAutomaticCalculationAndOnlyTheirRows)
{
    Open("CRule02");
    Pump(m_dlg->GetSafeHwnd());
    const CString strRow0 = m_dlg->GetList().GetItemText(0, 1);
    const CString strRow1 = m_dlg->GetList().GetItemText(1, 1);
    // The 6,900 call (row 0 only) gets dearer.
    const CString strSymbol = COptionSeriesFixture::OptionOf(6900, 1, 0)->m_strSymbol;
    m_series.SetPrice(strSymbol, 400);
    // The pooled quote has to take over the new price before the notice is sent, since the
    // calculation reads prices from the pool.
    StockMgr().GetPoolStockKey(strSymbol)->UpdateQuote();
    EXPECT_EQ(1, m_dlg->SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM)(LPCSTR)strSymbol));
    EXPECT_STREQ(strRow0, m_dlg->GetList().GetItemText(0, 1));
    m_dlg->SendMessage(WM_COMMAND, IDC_SC_AUTOCALC);
    EXPECT_TRUE(m_dlg->IsAutoCalc());
    // Code 3 and, below, an empty symbol leave the row alone even with automatic calculation on.
    // Code 5 with the leg's symbol recalculates it, while row 1, made of 7000 and 7100, keeps its
    // text.
    m_dlg->SendMessage(KN_NOTIFY_MESSAGE, 3, (LPARAM)(LPCSTR)strSymbol);
    EXPECT_STREQ(strRow0, m_dlg->GetList().GetItemText(0, 1));
    m_dlg->SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM) "");
    EXPECT_STREQ(strRow0, m_dlg->GetList().GetItemText(0, 1));
    m_dlg->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)(LPCSTR)strSymbol);
    EXPECT_STRNE(strRow0, m_dlg->GetList().GetItemText(0, 1));
    EXPECT_STREQ(strRow1, m_dlg->GetList().GetItemText(1, 1));
    // A leg without a price keeps the row's texts.
    const CString strChanged = m_dlg->GetList().GetItemText(0, 1);
    m_series.SetPrice(strSymbol, 0);
    StockMgr().GetPoolStockKey(strSymbol)->UpdateQuote();
    // A price of 0 counts as no price. Even a recalculation asked for by command then leaves the
    // last texts standing instead of clearing them.
    m_dlg->SendMessage(WM_COMMAND, IDC_SC_RECALC);
    EXPECT_STREQ(strChanged, m_dlg->GetList().GetItemText(0, 1));
}

TEST_F(StrategyCompareDlgTest, HeaderClicksSortAndReverse)
{
    m_series.SetSeries(6600, 7400, 100, 1, TRUE, 7000, 7050);
    CStrategyCompareDlg* pDlg = Open("CRule00");
    EXPECT_EQ(0, pDlg->GetSortColumn());
    EXPECT_TRUE(pDlg->IsSortAscending());
    ClickHeader(0);
    EXPECT_FALSE(pDlg->IsSortAscending());
    EXPECT_EQ("B 7400 12月C", Row(0));
    // Another column keeps the direction last set.
    ClickHeader(1);
    EXPECT_EQ(1, pDlg->GetSortColumn());
    EXPECT_FALSE(pDlg->IsSortAscending());
    ClickHeader(1);
    EXPECT_TRUE(pDlg->IsSortAscending());
    EXPECT_EQ(1, pDlg->GetList().GetSortedCol());
    // Rows keep their packs whatever the order.
    for (int i = 0; i < pDlg->GetList().GetItemCount(); ++i)
    {
        // The row's text is rebuilt from the strike of its pack, so a sort that moved texts
        // without their packs would fail here.
        CStrategyPack* pPack = pDlg->GetRowPack(i);
        ASSERT_NE(nullptr, pPack);
        EXPECT_EQ("B " + std::string((LPCSTR)pPack->GetLeg(0)->m_strStrike) + " 12月C", Row(i));
    }
}

TEST_F(StrategyCompareDlgTest, OrderHandsOverTheSelectedRowsInRowOrder)
{
    m_series.SetSeries(6600, 7400, 100, 1, TRUE, 7000, 7050);
    CStrategyCompareDlg* pDlg = Open("CRule02");
    // Enter presses "下單": the default button.
    EXPECT_EQ(MAKELONG(IDC_SC_ORDER, DC_HASDEFID), (DWORD)pDlg->SendMessage(DM_GETDEFID));
    pDlg->GetList().SetItemState(-1, 0, LVIS_SELECTED);
    // With nothing selected the order is refused: one message appears, the dialog stays open and
    // no vector is handed over.
    pDlg->SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(0, pDlg->GetEndResult());
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ("請選擇下單商品", rec.strText);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONEXCLAMATION), rec.nType);
    EXPECT_EQ(nullptr, m_pResult);

    // Selected out of order on purpose, as the result must follow the rows: 1, 3, 5.
    const int rows[] = {5, 1, 3};
    for (int r : rows)
        pDlg->GetList().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    // The pointers are noted beforehand because the rows give up their packs on the hand-over,
    // after which GetRowPack(3) is null.
    CStrategyPack* packs[] = {pDlg->GetRowPack(1), pDlg->GetRowPack(3), pDlg->GetRowPack(5)};
    // Enter in the list, as the dialog manager takes it.
    MSG key = {pDlg->GetList().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001};
    // IsDialogMessage turns Enter into a press of the default button, a path that a plain
    // SendMessage to the list would miss.
    EXPECT_TRUE(pDlg->IsDialogMessage(&key));
    Pump(pDlg->GetSafeHwnd());
    EXPECT_EQ(IDOK, pDlg->GetEndResult());
    ASSERT_NE(nullptr, m_pResult);
    std::unique_ptr<CStrategyPackVector> picked(m_pResult);
    ASSERT_EQ(3, picked->GetSize());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(packs[i], picked->GetAt(i)) << i;
    EXPECT_EQ(nullptr, pDlg->GetRowPack(3));
    // The picked packs outlive the dialog.
    m_dlg->DestroyWindow();
    EXPECT_EQ(2, picked->GetAt(2)->GetLegCount());
}

TEST_F(StrategyCompareDlgTest, TheListGrowsWithTheDialogAndTheButtonsKeepToTheRight)
{
    CStrategyCompareDlg* pDlg = Open("CRule02");
    // Positions are taken in the dialog's client coordinates, so they compare directly before and
    // after the resize.
    auto place = [&](UINT nId) {
        CRect rc;
        pDlg->GetDlgItem(nId)->GetWindowRect(&rc);
        pDlg->ScreenToClient(&rc);
        return rc;
    };
    CRect rcClient;
    pDlg->GetClientRect(&rcClient);
    const CRect list = place(IDC_SC_LIST), order = place(IDC_SC_ORDER), radio = place(1163);
    CRect rcWindow;
    pDlg->GetWindowRect(&rcWindow);
    pDlg->SetWindowPos(NULL, 0, 0, rcWindow.Width() + 100, rcWindow.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(list.Width() + 100, place(IDC_SC_LIST).Width());
    EXPECT_EQ(list.Height() + 50, place(IDC_SC_LIST).Height());
    // The button moves by the full 100 of added width and by none of the added height, while the
    // radio button does not move at all.
    EXPECT_EQ(order.left + 100, place(IDC_SC_ORDER).left);
    EXPECT_EQ(order.top, place(IDC_SC_ORDER).top);
    EXPECT_EQ(radio, place(1163));
}

TEST_F(StrategyCompareDlgTest, NoRuleOrNoListEndsAtOnceAndTheQuotesGoWithTheDialog)
{
    Open(NULL);
    EXPECT_EQ(IDCANCEL, m_dlg->GetEndResult());
    m_dlg->DestroyWindow();
    // With a single month this rule finds no rows, which ends the dialog in the same way as a
    // missing rule.
    m_series.SetSeries(6900, 7100, 100, 1, TRUE, 7000, 7050);
    Open("CRule06");
    EXPECT_EQ(IDCANCEL, m_dlg->GetEndResult());
    m_dlg->DestroyWindow();

    m_series.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
    // The pane goes before the pool is counted, and again before the final count, so that both
    // counts are taken without a pane.
    m_pane.reset();
    const int nPool = StockMgr().GetPoolCount();
    Open("CRule32");
    EXPECT_EQ(0, m_dlg->GetEndResult());
    EXPECT_GT(StockMgr().GetPoolCount(), nPool + 4);
    // A refill that finds no far month ends the dialog.
    m_series.SetSeries(6900, 7100, 100, 1, TRUE, 7000, 7050);
    m_dlg->SendMessage(WM_SC_TRADENOTIFY, (WPARAM)-6, 5);
    EXPECT_EQ(IDCANCEL, m_dlg->GetEndResult());
    m_dlg->DestroyWindow();
    // DestroyWindow() ends the window but not the object m_dlg holds, so its pointer can still be
    // looked up.
    EXPECT_FALSE(StockMgr().IsNotifyWnd(m_dlg.get()));
    m_pane.reset();
    // An exact match shows that each quote added for the rows was released again, also when a
    // refill ended the dialog.
    EXPECT_EQ(nPool, StockMgr().GetPoolCount());
}

} // namespace
