// The multi-leg order view: legs from packs, the pickers and the saved state, the commands on all
// legs, the grid's notifications, the batch send, the analysis panes and the frame's hand-over.
#include "ViewStrategyDeal.h"

#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <OptionSeriesFixture.h>
#include <XTPDockingPaneManager.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <afxpriv.h>

#include <memory>

#include "OvtRecItems.h"
#include "OvtReportCol.h"
#include "StockTradeRec.h"
#include "StrategyAnalysisDlg.h"
#include "StrategySummaryDlg.h"
#include "TestTradeFrame.h"

namespace {

// The structure is zeroed first, so the fields not set here are empty. The account id has to match
// the one added to the service in SetUp.
KRP_ACCOUNT LegAccount(const char* pszAccount)
{
    KRP_ACCOUNT account = {};
    account.nKind = 1;
    KRSetText(account.szAccountID, pszAccount);
    KRSetText(account.szSession, "S1");
    return account;
}

// Gives each test a frame, one trade service with one account, and a scripted trading object that
// accepts orders. DealMgr, the picker hook and the message answer are shared by the whole program,
// so TearDown has to undo what SetUp and the tests put there.
class ViewStrategyDealTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "legs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1100, 700)));
        ASSERT_TRUE(DealMgr.Init(m_pFrame, 0, "", 1));
        // Services left from elsewhere are dropped first, so that the one added next is number 0,
        // the index used to add its account.
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("TS01", "Broker", 31);
        DealMgr.GetTradeService(0)->AddAccountInfo("98010001234 Lin", "98010001234", "");
        DealMgr.SetActService("TS01");
        m_pTS = new CKRTradeStandIn;
        KRP_USER_INFO user = {};
        KRSetText(user.szTradeID, "A123456789");
        m_pTS->SetLoginInfo(&user);
        const KRP_ACCOUNT accounts[] = {LegAccount("98010001234")};
        m_pTS->SetAccounts(accounts, 1);
        KROrderAnswer answer;
        answer.bTyped = TRUE;
        answer.result.nAccepted = 1;
        KRSetText(answer.result.szOrderNo, "A0001");
        // The reply stays in place for the whole test: sent orders are accepted, under the same
        // number A0001.
        m_pTS->SetOrderAnswer(&answer);
        DealMgr.SetServiceObject("TS01", m_pTS);
        DealMgr.SetTradeConnState(2);
        DealMgr.SetTradeDate(20261216);
        // Questions are answered with yes unless a test sets IDNO. The log is cleared after the
        // setup, so message counts start from zero.
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The views are children of the frame's window and go down with it, before the picker hook
        // and the trading object are withdrawn.
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        delete m_pFrame;
        StrategySetPickerHook(NULL);
        // DealMgr has to let go of the object before the fixture releases its reference; the other
        // order would leave it with a pointer to a freed object.
        DealMgr.SetServiceObject("TS01", NULL);
        m_pTS->Release();
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        DealMgr.SetTradeDate(0);
        DealMgr.Term();
        ovSetMessageAnswer(0);
        ::CoUninitialize();
    }
    CViewStrategyDeal* MakeView(BOOL bInitial = TRUE)
    {
        CViewStrategyDeal* pView = new CViewStrategyDeal;   // deleted with its window
        // The view data is set before the window is created, so that it is in place when the view
        // builds its controls.
        pView->SetViewData(8);
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1080, 660), m_pFrame, AFX_IDW_PANE_FIRST))
            return nullptr;
        // No frame sends the initial update here, so the test does. With bInitial FALSE the caller
        // can load a saved state first and send the message later.
        if (bInitial)
            pView->SendMessage(WM_INITIALUPDATE);
        return pView;
    }
    // A pack of legs (contract, action).
    static CStrategyPackVector* Packs(std::initializer_list<std::pair<CSymbolInfoFutOpt*, int>> legs)
    {
        // The caller owns the returned vector, and AddPacks does not take it over, so the tests
        // hold it in a unique_ptr. All legs given go into a single pack.
        CStrategyPackVector* pVector = new CStrategyPackVector;
        CStrategyPack* pPack = new CStrategyPack;
        for (const auto& leg : legs)
            pPack->AddLeg(leg.first, leg.second);
        pVector->Add(pPack);
        return pVector;
    }
    // A grid notification from the leg's cell, as the grid sends it.
    static LRESULT Notify(CViewStrategyDeal* pView, int nCode, int nRow, int nItem, int x = 0)
    {
        // The arguments are the code first and then the row. nRow counts legs, not grid rows, so
        // the record is taken from the view and the grid row is searched for below.
        COvtReportCtrl* pGrid = pView->GetGrid();
        CXTPReportRecord* pRecord = pView->GetLegRow(nRow);
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
        nm.hdr.idFrom = IDC_VIEW_GRID;
        nm.hdr.code = (UINT)nCode;
        // The grid's rows can stand in another order than the legs, so the row is matched by its
        // record. pRow stays NULL when no row shows the record.
        for (int i = 0; i < pGrid->GetRows()->GetCount(); ++i)
            if (pGrid->GetRows()->GetAt(i)->GetRecord() == pRecord)
                nm.pRow = pGrid->GetRows()->GetAt(i);
        nm.pItem = pRecord != NULL ? pRecord->GetItem(nItem) : NULL;
        // For a button click x carries the command id of the button, not a coordinate; see the
        // calls with ID_SD_ROW_DELETE.
        nm.pt.x = x;
        return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    }
    static CString LastMessage()
    {
        // The log grows through a test, so the newest entry is read. An empty string comes back
        // when nothing was logged.
        OVMessageRecord rec;
        const int n = ovGetMessageCount();
        return n > 0 && ovGetMessage(n - 1, &rec) ? rec.strText : CString();
    }
    static BOOL IsTicked(CViewStrategyDeal* pView, int nRow)
    {
        return pView->GetLegRow(nRow)->GetItem(SD_ITEM_CHECK)->IsChecked();
    }

    // As a member the series exists before SetUp runs and until after TearDown, so the contracts
    // outlive the views whose legs refer to them.
    COptionSeriesFixture m_series;
    CTestTradeFrame* m_pFrame = nullptr;
    CKRTradeStandIn* m_pTS = nullptr;
};

TEST_F(ViewStrategyDealTest, TheFormColumnsAndPanes)
{
    CViewStrategyDeal* pView = MakeView();
    ASSERT_NE(nullptr, pView);
    EXPECT_STREQ("策略下單", pView->GetTitle());
    const char* const texts[13] = {"加入選擇權", "加入期貨", "履約價上一檔", "履約價下一檔", "部位倍數", "全部買賣價", "全部市價",
                                   "ROD",        "IOC",      "FOK",          "全部選取",     "刪除選取", "確認送出"};
    // The text is found by nId - IDC_SD_ADDOPTION, so the thirteen ids must be consecutive and in
    // the order of the table. An id inserted between them needs a text at the same place.
    for (UINT nId = IDC_SD_ADDOPTION; nId <= IDC_SD_SEND; ++nId)
    {
        CWnd* pButton = pView->GetDlgItem(nId);
        ASSERT_NE(nullptr, pButton) << nId;
        CString str;
        pButton->GetWindowText(str);
        EXPECT_STREQ(texts[nId - IDC_SD_ADDOPTION], str) << nId;
    }
    CString strKeep;
    pView->GetDlgItem(IDC_SD_KEEP)->GetWindowText(strKeep);
    EXPECT_STREQ("送出後保留委託", strKeep);
    // The control with this id is gone from the form once the view is up; the grid is reached
    // through GetGrid.
    EXPECT_EQ(nullptr, pView->GetDlgItem(IDC_VIEW_GRID_PLACE));
    CXTPReportColumns* pColumns = pView->GetGrid()->GetColumns();
    ASSERT_EQ(10, pColumns->GetCount());
    const struct
    {
        // The table follows the position of the columns, as GetAt counts them. The columns a user
        // can edit are the tick, the side, the lots, the price and the condition.
        const char* caption;
        int width;
        BOOL editable;
    } columns[10] = {{"", 36, TRUE},         {"動作", 38, FALSE},  {"買賣別", 100, TRUE}, {"商品名稱", 180, FALSE},
                     {"商品變更", 64, FALSE}, {"現價", 64, FALSE}, {"口數", 110, TRUE},   {"價位", 204, TRUE},
                     {"倉別", 60, FALSE},     {"條件", 60, TRUE}};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_STREQ(columns[i].caption, pColumns->GetAt(i)->GetCaption()) << i;
        EXPECT_EQ(columns[i].width, pColumns->GetAt(i)->GetWidth()) << i;
        EXPECT_EQ(columns[i].editable, pColumns->GetAt(i)->IsEditable()) << i;
    }
    EXPECT_TRUE(pColumns->GetAt(9)->IsKindOf(RUNTIME_CLASS(COvtRepColOT)));
    CXTPReportRecordItemConstraints* pPrice = pColumns->GetAt(7)->GetEditOptions()->GetConstraints();
    ASSERT_EQ(2, pPrice->GetCount());
    EXPECT_STREQ("限價", pPrice->GetAt(0)->m_strConstraint);
    // The data of a choice is the price type it stands for; 4 is the value an order at market
    // carries in the tests below.
    EXPECT_EQ(4u, pPrice->GetAt(1)->m_dwData);
    // Both panels came up in their panes, the summary under the grid's left, linked both ways.
    ASSERT_NE(nullptr, pView->GetSummary());
    ASSERT_NE(nullptr, pView->GetAnalysis());
    EXPECT_NE((HWND)NULL, pView->GetSummary()->GetSafeHwnd());
    EXPECT_NE((HWND)NULL, pView->GetAnalysis()->GetSafeHwnd());
    EXPECT_EQ(pView->GetAnalysis(), pView->GetSummary()->GetTarget());
    CRect rcGrid, rcSummary;
    pView->GetGrid()->GetWindowRect(&rcGrid);
    pView->GetSummary()->GetWindowRect(&rcSummary);
    // Less or equal, not equal, leaves room for a splitter or a pane caption between the two
    // windows.
    EXPECT_LE(rcGrid.bottom, rcSummary.top);
    // Pane actions are refused.
    XTP_DOCKINGPANE_ACTION action = {xtpPaneActionAttaching, FALSE, NULL};
    // bCancel starts as FALSE, so finding it TRUE afterwards shows that the view refused the
    // action and did not merely answer the message.
    EXPECT_EQ(1, pView->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_ACTION, (LPARAM)&action));
    EXPECT_TRUE(action.bCancel);
}

TEST_F(ViewStrategyDealTest, PacksAppendTickedOneLotLegsAfterTheExistingOnes)
{
    CViewStrategyDeal* pView = MakeView();
    ASSERT_NE(nullptr, pView);
    // A null vector is allowed and adds nothing.
    EXPECT_EQ(0, pView->AddPacks(NULL));
    std::unique_ptr<CStrategyPackVector> first(Packs({{COptionSeriesFixture::Futures(), 'S'}}));
    EXPECT_EQ(1, pView->AddPacks(first.get()));
    // A ratio pack: the 10,100 call stands twice.
    std::unique_ptr<CStrategyPackVector> ratio(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10100, 1), 'S'},
                                                      {COptionSeriesFixture::Option(10100, 1), 'S'}}));
    // A null entry is skipped: the vector then has a size of 2, but AddPacks reports 1. The result
    // counts packs, not legs, as the one pack brings three legs.
    ratio->Add(NULL);
    EXPECT_EQ(1, pView->AddPacks(ratio.get()));
    EXPECT_EQ(2, ratio->GetSize());   // still the caller's
    // 1 futures leg + 3 option legs = 4. The repeated 10,100 call is kept as two legs of one lot
    // each and is not merged into one leg of two.
    ASSERT_EQ(4, pView->GetLegCount());
    const COrder* pFut = pView->GetLegOrder(0);
    EXPECT_EQ(KR_DEAL_FUTURES, pFut->nDealKind);
    // A futures leg starts with other defaults than an option leg: open/close 3 and a blank time
    // in force here, against 0 and 'I' in the loop below.
    EXPECT_EQ(3, pFut->nOpenClose);
    EXPECT_EQ(' ', pFut->nTimeInForce);
    const struct
    {
        const char* symbol;
        char side;
        double price;
    } legs[] = {{"TXO10000L6.TF", 'B', 100}, {"TXO10100L6.TF", 'S', 75}, {"TXO10100L6.TF", 'S', 75}};
    for (int i = 0; i < 3; ++i)
    {
        // Row 0 is the futures leg from the first call, so the legs of the second pack start at
        // row 1.
        const COrder* p = pView->GetLegOrder(i + 1);
        EXPECT_STREQ(legs[i].symbol, p->strSymbolID) << i;
        EXPECT_EQ(legs[i].side, p->cSide) << i;
        EXPECT_EQ(KR_DEAL_OPTION, p->nDealKind);
        EXPECT_EQ(1, p->nVolume);
        EXPECT_DOUBLE_EQ(legs[i].price, p->dPrice) << i;
        EXPECT_EQ(0, p->nOpenClose);
        EXPECT_EQ('I', p->nTimeInForce);
        EXPECT_NE(0, p->bFlags2 & ORDER_OPT2_LEG);
        EXPECT_TRUE(IsTicked(pView, i + 1));
    }
    // Every leg is pooled once and analysed.
    EXPECT_NE(nullptr, StockMgr().GetPoolStockKey("TXO10100L6.TF"));
    // The analysis lists legs, not contracts, so the call that stands twice counts twice.
    EXPECT_EQ(4, pView->GetAnalysis()->GetLegList().GetCount());
    // The strategy-leg row: the product button and the open/close text of an option leg.
    CXTPReportRecord* pRow = pView->GetLegRow(1);
    EXPECT_TRUE(pRow->GetItem(SD_ITEM_CHANGE)->IsKindOf(RUNTIME_CLASS(COvtRecItemButton)));
    EXPECT_STREQ("新倉", pRow->GetItem(SD_ITEM_OPENCLOSE)->GetCaption(NULL));
}

TEST_F(ViewStrategyDealTest, PositionMultipleAndLotReset)
{
    CViewStrategyDeal* pView = MakeView();
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10100, 2), 'S'}}));
    pView->AddPacks(packs.get());
    // The multiple works on the current quantity: 1 x 3 x 3 = 9. Were it applied to the original
    // lot, the second call would leave 3.
    pView->ApplyVolumeMultiple(3);
    pView->ApplyVolumeMultiple(3);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(9, pView->GetLegOrder(i)->nVolume);
        // The lots live in the order and in the grid cell, so both are checked, along with the
        // analysis that gets its own copy of the quantity.
        EXPECT_DOUBLE_EQ(9, DYNAMIC_DOWNCAST(COvtRecItemComboSpin, pView->GetLegRow(i)->GetItem(SD_ITEM_VOLUME))->GetValue());
    }
    EXPECT_EQ(9, pView->GetAnalysis()->GetLegList().GetItems()[1].nVolume);
    // A multiple of 1 is the reset: the legs go from 9 back to 1, where a plain multiplication
    // would leave them at 9.
    pView->ApplyVolumeMultiple(1);
    EXPECT_EQ(1, pView->GetLegOrder(0)->nVolume);
    EXPECT_EQ(1, pView->GetLegOrder(1)->nVolume);
    // Without the frame manager's gallery the button offers nothing and changes nothing.
    pView->SendMessage(WM_COMMAND, IDC_SD_MULTIPLY);
    EXPECT_EQ(1, pView->GetLegOrder(0)->nVolume);
}

TEST_F(ViewStrategyDealTest, MarketPriceDropsRODAndRODMakesALimitOrderAtTheShownPrice)
{
    CViewStrategyDeal* pView = MakeView();
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'}}));
    pView->AddPacks(packs.get());
    // The leg is a limit order at this point, so ROD is accepted. It sets up the switch to market
    // below.
    pView->SetTimeInForce('R');
    COrder* pOrder = pView->GetLegOrder(0);
    EXPECT_EQ('R', pOrder->nTimeInForce);
    COvtReportCol* pCondition = DYNAMIC_DOWNCAST(COvtReportCol, pView->GetGrid()->GetColumns()->Find(SD_ITEM_CONDITION));
    // The user picks market in the price cell.
    COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pView->GetLegRow(0)->GetItem(SD_ITEM_PRICE));
    // Setting the cell is not enough: the order follows when the grid's notification reaches the
    // view, so that is sent next.
    pPrice->SetPriceType(4);
    EXPECT_EQ(1, Notify(pView, OVT_NM_CHOICECHANGED, 0, SD_ITEM_PRICE));
    EXPECT_EQ(4, pOrder->nPriceType);
    // A market order cannot stay ROD, so the view moves it to IOC in the order and in the
    // condition cell, and the column's list loses the ROD choice.
    EXPECT_EQ('I', pOrder->nTimeInForce);
    EXPECT_EQ('I', DYNAMIC_DOWNCAST(COvtRecItemComboTIF, pView->GetLegRow(0)->GetItem(SD_ITEM_CONDITION))->GetValue());
    CXTPReportRecordItemConstraints* pChoices = pCondition->GetEditOptions()->GetConstraints();
    ASSERT_EQ(2, pChoices->GetCount());
    EXPECT_STREQ("FOK", pChoices->GetAt(0)->m_strConstraint);
    EXPECT_STREQ("IOC", pChoices->GetAt(1)->m_strConstraint);
    // "ROD" turns the market leg back into a limit order at the price its cell shows.
    pPrice->SetValue(101);
    pView->SendMessage(WM_COMMAND, IDC_SD_ROD);
    EXPECT_EQ('R', pOrder->nTimeInForce);
    EXPECT_EQ(0, pOrder->nPriceType);
    EXPECT_EQ(0, pPrice->GetPriceType());
    EXPECT_DOUBLE_EQ(101, pOrder->dPrice);
    // A click on the condition cell of a limit leg offers ROD again.
    Notify(pView, NM_CLICK, 0, SD_ITEM_CONDITION);
    // The choices belong to the column, not to a cell, so they are rebuilt for the leg that was
    // clicked: three for a limit leg, two for a market leg.
    ASSERT_EQ(3, pChoices->GetCount());
    EXPECT_STREQ("ROD", pChoices->GetAt(0)->m_strConstraint);
    // All legs at market take IOC and the current price.
    pView->SendMessage(WM_COMMAND, IDC_SD_MARKET);
    EXPECT_EQ(4, pOrder->nPriceType);
    EXPECT_EQ('I', pOrder->nTimeInForce);
    // The price goes from the typed 101 back to the current 100.
    EXPECT_DOUBLE_EQ(100, pOrder->dPrice);
}

TEST_F(ViewStrategyDealTest, AllBidAskPricesAreLimitsOneTickTowardAFill)
{
    CViewStrategyDeal* pView = MakeView();
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10200, 2), 'S'}}));
    pView->AddPacks(packs.get());
    // The legs are sent to market first, so that the price type 0 found afterwards is the work of
    // the bid/ask command and not the starting value.
    pView->SendMessage(WM_COMMAND, IDC_SD_MARKET);
    pView->SendMessage(WM_COMMAND, IDC_SD_BIDASK);
    for (int r = 0; r < 2; ++r)
    {
        COrder* pOrder = pView->GetLegOrder(r);
        CStockKey* pKey = StockMgr().GetPoolStockKey(pOrder->strSymbolID);
        ASSERT_NE(nullptr, pKey) << r;
        const double dNow = StockMgr().GetPriceNow(pKey);
        double dExpected = 0;
        // The expected price comes from the order's own calculation, with the last argument TRUE
        // for a buy. As the view could share an error with it, the comparison with the current
        // price below checks the direction on its own.
        ASSERT_TRUE(pOrder->CalcPricePT4HK(pKey, dExpected, pOrder->cSide == 'B')) << r;
        EXPECT_EQ(0, pOrder->nPriceType) << r;
        EXPECT_DOUBLE_EQ(dExpected, pOrder->dPrice) << r;
        // a buy above the current price, a sell below it
        if (pOrder->cSide == 'B')
            EXPECT_GT(pOrder->dPrice, dNow) << r;
        else
            EXPECT_LT(pOrder->dPrice, dNow) << r;
        COvtRecItemComboSpinRadio* pPrice = DYNAMIC_DOWNCAST(COvtRecItemComboSpinRadio, pView->GetLegRow(r)->GetItem(SD_ITEM_PRICE));
        // The cell has to leave the market choice together with the order; otherwise the grid
        // would show another kind of price than the one sent.
        EXPECT_EQ(0, pPrice->GetPriceType()) << r;
    }
}

TEST_F(ViewStrategyDealTest, StrikesMoveAsNumbersAndTheEdgeStrikesStay)
{
    CViewStrategyDeal* pView = MakeView();
    // One leg for each rule: a call with room on both sides, a put at the highest strike, and a
    // futures contract, which has no strike.
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(9900, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10200, 2), 'S'},
                                                      {COptionSeriesFixture::Futures(), 'B'}}));
    pView->AddPacks(packs.get());
    pView->SendMessage(WM_COMMAND, IDC_SD_STRIKEUP);
    // 9,900 moves to 10,000 (a text comparison would find "9900" above every five-digit strike).
    EXPECT_STREQ("TXO10000L6.TF", pView->GetLegOrder(0)->strSymbolID);
    EXPECT_STREQ("TXO12月10000買權", pView->GetLegOrder(0)->strSymbolName);
    // The price moves with the contract: 100 is the price of the 10,000 call.
    EXPECT_DOUBLE_EQ(100, pView->GetLegOrder(0)->dPrice);
    // The highest strike stays; the futures leg is left alone.
    EXPECT_STREQ("TXO10200X6.TF", pView->GetLegOrder(1)->strSymbolID);
    EXPECT_STREQ("TXFL6.TF", pView->GetLegOrder(2)->strSymbolID);
    // The leg's old contract leaves the pool when the leg moves on, so shifting strikes does not
    // pile up contracts.
    EXPECT_EQ(nullptr, StockMgr().GetPoolStockKey("TXO9900L6.TF"));   // released
    // Down from 10,000 and 10,200 gives 9,900 and 10,100. Two more steps take the call to 9,800,
    // where it stops, and the put through 10,000 to 9,900, the strike the analysis must then hold.
    pView->SendMessage(WM_COMMAND, IDC_SD_STRIKEDOWN);
    EXPECT_STREQ("TXO9900L6.TF", pView->GetLegOrder(0)->strSymbolID);
    EXPECT_STREQ("TXO10100X6.TF", pView->GetLegOrder(1)->strSymbolID);
    pView->ShiftStrikes(FALSE);
    pView->ShiftStrikes(FALSE);
    EXPECT_STREQ("TXO9800L6.TF", pView->GetLegOrder(0)->strSymbolID);   // the lowest stays
    EXPECT_EQ(9900, pView->GetAnalysis()->GetLegList().GetItems()[1].nStrike);
}

// Runs inside the picker in place of a user: it chooses sell, leaves the contract the dialog
// offers, and presses OK. The side has to be set before OK, because the dialog is read when it
// closes.
void PickFirstSell(HWND hDlg)
{
    ::CheckRadioButton(hDlg, STRATEGY_PICK_BUY, STRATEGY_PICK_SELL, STRATEGY_PICK_SELL);
    ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
}

TEST_F(ViewStrategyDealTest, PickedLegsAndTheProductButton)
{
    CViewStrategyDeal* pView = MakeView();
    // The hook stays set for both pickers and for the product button, and is replaced below for
    // the cancelled case. TearDown removes it.
    StrategySetPickerHook(PickFirstSell);
    pView->SendMessage(WM_COMMAND, IDC_SD_ADDOPTION);
    pView->SendMessage(WM_COMMAND, IDC_SD_ADDFUTURES);
    ASSERT_EQ(2, pView->GetLegCount());
    // 9,800 is the lowest strike of the series and the one the picker offers first.
    EXPECT_STREQ("TXO9800L6.TF", pView->GetLegOrder(0)->strSymbolID);
    EXPECT_EQ('S', pView->GetLegOrder(0)->cSide);
    EXPECT_EQ('I', pView->GetLegOrder(0)->nTimeInForce);
    EXPECT_EQ(KR_DEAL_FUTURES, pView->GetLegOrder(1)->nDealKind);
    EXPECT_EQ(1, pView->GetLegOrder(1)->nVolume);
    // "商品" on the option leg picks another contract of its kind; the side stays.
    Notify(pView, OVT_NM_BUTTONCLICK, 0, SD_ITEM_CHANGE, ID_SD_ROW_PRODUCT);
    EXPECT_STREQ("TXO9800L6.TF", pView->GetLegOrder(0)->strSymbolID);
    EXPECT_EQ('S', pView->GetLegOrder(0)->cSide);
    // A cancelled picker changes nothing.
    StrategySetPickerHook([](HWND h) { ::SendMessage(h, WM_COMMAND, IDCANCEL, 0); });
    pView->SendMessage(WM_COMMAND, IDC_SD_ADDOPTION);
    EXPECT_EQ(2, pView->GetLegCount());
    // The side cell: sell becomes buy.
    DYNAMIC_DOWNCAST(COvtRecItemRadio, pView->GetLegRow(0)->GetItem(SD_ITEM_SIDE))->SetIndex(0);
    EXPECT_EQ(1, Notify(pView, OVT_NM_CHOICECHANGED, 0, SD_ITEM_SIDE));
    EXPECT_EQ('B', pView->GetLegOrder(0)->cSide);
    // The row's delete button asks first.
    ovSetMessageAnswer(IDNO);
    // The result tells the two answers apart: 0 when the question is declined and the leg stays, 1
    // when the leg is gone.
    EXPECT_EQ(0, Notify(pView, OVT_NM_BUTTONCLICK, 1, SD_ITEM_BUTTONS, ID_SD_ROW_DELETE));
    EXPECT_EQ(2, pView->GetLegCount());
    ovSetMessageAnswer(IDYES);
    EXPECT_EQ(1, Notify(pView, OVT_NM_BUTTONCLICK, 1, SD_ITEM_BUTTONS, ID_SD_ROW_DELETE));
    EXPECT_EQ(1, pView->GetLegCount());
}

TEST_F(ViewStrategyDealTest, SendChecksThenSendsTheTickedLegsAsOneBatch)
{
    CViewStrategyDeal* pView = MakeView();
    // Lets the view take up the account of the service. Sending needs a selected account, so this
    // comes before the legs are added.
    pView->OnServiceChanged("TS01", TRUE);
    ASSERT_NE(nullptr, pView->GetSelectedAccount());
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10100, 1), 'N'},
                                                      {COptionSeriesFixture::Option(10200, 1), 'S'}}));
    pView->AddPacks(packs.get());
    for (int i = 0; i < 3; ++i)
        pView->GetGrid()->SetItemChecked(pView->GetLegRow(i), SD_ITEM_CHECK, FALSE);
    pView->SendMessage(WM_COMMAND, IDC_SD_SEND);
    EXPECT_STREQ("請勾選委託單", LastMessage());
    EXPECT_EQ(0, (int)m_pTS->GetOrderCalls().size());
    pView->SendMessage(WM_COMMAND, IDC_SD_SELECTALL);
    EXPECT_TRUE(IsTicked(pView, 2));
    pView->SendMessage(WM_COMMAND, IDC_SD_SEND);
    // The legs are checked as a whole before the first one goes: leg 0 is valid, yet no order has
    // been sent. The focus moves to the leg that needs attention.
    EXPECT_STREQ("請填入買賣別", LastMessage());
    ASSERT_NE(nullptr, pView->GetGrid()->GetFocusedRow());
    EXPECT_EQ(pView->GetLegRow(1), pView->GetGrid()->GetFocusedRow()->GetRecord());
    EXPECT_EQ(0, (int)m_pTS->GetOrderCalls().size());
    // Without the side-less leg: two legs go, accepted, and leave the grid.
    pView->GetGrid()->SetItemChecked(pView->GetLegRow(1), SD_ITEM_CHECK, FALSE);
    pView->SendMessage(WM_COMMAND, IDC_SD_SEND);
    ASSERT_EQ(2, (int)m_pTS->GetOrderCalls().size());
    // The two accepted legs leave the grid; the unticked one was not part of the batch and stays.
    ASSERT_EQ(1, pView->GetLegCount());
    EXPECT_STREQ("TXO10100L6.TF", pView->GetLegOrder(0)->strSymbolID);
    // "送出後保留委託": accepted legs stay, ready to go again.
    pView->GetLegOrder(0)->cSide = 'S';
    pView->GetGrid()->SetItemChecked(pView->GetLegRow(0), SD_ITEM_CHECK, TRUE);
    ((CButton*)pView->GetDlgItem(IDC_SD_KEEP))->SetCheck(BST_CHECKED);
    pView->SendMessage(WM_COMMAND, IDC_SD_SEND);
    // The calls add up over the test: 2 from the first batch + 1 now = 3.
    EXPECT_EQ(3, (int)m_pTS->GetOrderCalls().size());
    ASSERT_EQ(1, pView->GetLegCount());
    // The leg is kept as a fresh order: the result and the number A0001 from the reply are
    // cleared, so it can be sent again.
    EXPECT_EQ(0, pView->GetLegOrder(0)->nResult);
    EXPECT_TRUE(pView->GetLegOrder(0)->strOrderNo.IsEmpty());
    // Without a trading date nothing goes.
    DealMgr.SetTradeDate(0);
    // The trading object is withdrawn as well, so there is no date in the manager and no object to
    // ask for one. The fixture still holds its reference, which is why its calls can be read
    // below.
    DealMgr.SetServiceObject("TS01", NULL);
    pView->SendMessage(WM_COMMAND, IDC_SD_SEND);
    EXPECT_STREQ("無法取得交易日期", LastMessage());
    EXPECT_EQ(3, (int)m_pTS->GetOrderCalls().size());
}

TEST_F(ViewStrategyDealTest, DeleteCheckedAsksAndKeysActOnTheFocusedLeg)
{
    CViewStrategyDeal* pView = MakeView();
    std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                      {COptionSeriesFixture::Option(10100, 1), 'S'},
                                                      {COptionSeriesFixture::Option(10200, 1), 'S'}}));
    pView->AddPacks(packs.get());
    // The middle leg is unticked, so the delete has to take rows 0 and 2 and leave row 1. Removing
    // by index from the front without adjusting would take the wrong legs.
    pView->GetGrid()->SetItemChecked(pView->GetLegRow(1), SD_ITEM_CHECK, FALSE);
    ovSetMessageAnswer(IDNO);
    pView->SendMessage(WM_COMMAND, IDC_SD_DELETE);
    EXPECT_EQ(3, pView->GetLegCount());
    ovSetMessageAnswer(IDYES);
    pView->SendMessage(WM_COMMAND, IDC_SD_DELETE);
    ASSERT_EQ(1, pView->GetLegCount());
    EXPECT_STREQ("TXO10100L6.TF", pView->GetLegOrder(0)->strSymbolID);
    pView->SendMessage(WM_COMMAND, IDC_SD_DELETE);
    EXPECT_STREQ("請勾選委託單", LastMessage());
    // Space ticks the focused leg, Delete removes it without a question.
    pView->GetGrid()->FocusRecordRow(pView->GetLegRow(0));
    NMKEY key = {{pView->GetGrid()->GetSafeHwnd(), IDC_VIEW_GRID, (UINT)NM_KEYDOWN}, VK_SPACE, 0};
    pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&key);
    EXPECT_TRUE(IsTicked(pView, 0));
    pView->GetGrid()->FocusRecordRow(pView->GetLegRow(0));
    key.nVKey = VK_DELETE;
    // The scripted answer is still yes, so a question would pass unnoticed in the leg count;
    // comparing the number of messages shows that none was asked.
    const int nMessages = ovGetMessageCount();
    pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&key);
    EXPECT_EQ(0, pView->GetLegCount());
    EXPECT_EQ(nMessages, ovGetMessageCount());
    EXPECT_EQ(0, pView->GetAnalysis()->GetLegList().GetCount());
}

TEST_F(ViewStrategyDealTest, OrdersAreStoredAndLoadedBack)
{
    CString strXml;
    {
        CViewStrategyDeal* pView = MakeView();
        std::unique_ptr<CStrategyPackVector> packs(Packs({{COptionSeriesFixture::Option(10000, 1), 'B'},
                                                          {COptionSeriesFixture::Futures(), 'S'}}));
        pView->AddPacks(packs.get());
        pView->ApplyVolumeMultiple(2);
        // The first argument is the direction: FALSE stores, TRUE loads. Both nodes are named
        // "View-4", so the stored text can be read back under the same name.
        CXTPPropExchangeXMLNode store(FALSE, NULL, "View-4");
        pView->DoPropExchange(&store);
        ASSERT_TRUE(store.GetXML(strXml));
        pView->DestroyWindow();
    }
    // With its view gone the legs have given back their contracts. Starting from an empty pool,
    // the check further down proves that loading puts the contract there again.
    EXPECT_EQ(0, StockMgr().GetPoolCount());
    // Made without the initial update, so the saved legs are loaded before the panels exist.
    CViewStrategyDeal* pView = MakeView(FALSE);
    CXTPPropExchangeXMLNode load(TRUE, NULL, "View-4");
    ASSERT_TRUE(load.LoadFromString(strXml));
    pView->DoPropExchange(&load);
    ASSERT_EQ(2, pView->GetLegCount());
    EXPECT_STREQ("TXO10000L6.TF", pView->GetLegOrder(0)->strSymbolID);
    // 2 is the multiple applied before storing; a loader that built new legs would give 1.
    EXPECT_EQ(2, pView->GetLegOrder(0)->nVolume);
    EXPECT_EQ('S', pView->GetLegOrder(1)->cSide);
    EXPECT_EQ(KR_DEAL_FUTURES, pView->GetLegOrder(1)->nDealKind);
    EXPECT_NE(nullptr, StockMgr().GetPoolStockKey("TXFL6.TF"));
    // The analysis takes the loaded legs at the initial update.
    pView->SendMessage(WM_INITIALUPDATE);
    ASSERT_NE(nullptr, pView->GetAnalysis());
    EXPECT_EQ(2, pView->GetAnalysis()->GetLegList().GetCount());
}

} // namespace
