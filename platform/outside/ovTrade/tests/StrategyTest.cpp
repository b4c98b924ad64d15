// The contract tables, leg sets, contract picker, option calculation and quote helpers of the
// strategy views.
#include <gtest/gtest.h>

#include <XTPPropExchangeXMLNode.h>

#include <OptionCalcEng.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include "OptionSeriesFixture.h"

#include <memory>

using OptionCalcEng::CCalcSeries;
using OptionCalcEng::CGreekSeries;
using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::CStrategyStat;

namespace {

TEST(FutOptSymbolTest, SeriesMonthsAndLookups)
{
    // The fixture fills the contract tables, which are static members of CTradeBar. Lookups by
    // symbol below search those shared tables and give pointers into them.
    COptionSeriesFixture fx;
    EXPECT_EQ(10, CTradeBar::arrOption.GetCount());
    CSymbolInfoFutOpt* pCall = COptionSeriesFixture::Option(9900, 1);
    ASSERT_NE(nullptr, pCall);
    // In these exchange symbols L stands for a December call and X for a December put, and 6 is
    // the last digit of 2026.
    EXPECT_STREQ("TXO9900L6.TF", pCall->m_strSymbol);
    EXPECT_STREQ("TXO12月9900買權", pCall->m_strName);
    EXPECT_STREQ("9900", pCall->m_strStrike);
    EXPECT_STREQ("TXO9900X6.TF", COptionSeriesFixture::Option(9900, 2)->m_strSymbol);
    CSymbolInfoFutOpt* pFound = NULL;
    // The lookup ignores letter case and gives two answers: the month as its result and the
    // contract through the pointer.
    CStrikeMonth* pMonth = CTradeBar::arrOption.GetStrikeMonth("txo9900l6.tf", &pFound);
    ASSERT_NE(nullptr, pMonth);
    EXPECT_EQ(pCall, pFound);
    EXPECT_EQ(202612, pMonth->m_nMonth);
    // Both month keys must match. With a right first key and a wrong second one there is no list.
    EXPECT_EQ(&pMonth->GetList(), pMonth->GetStrikeListOnMonth(pCall->m_strMonthKey1, pCall->m_strMonthKey2));
    EXPECT_EQ(nullptr, pMonth->GetStrikeListOnMonth(pCall->m_strMonthKey1, "A1"));
    // A miss also sets pFound to null, so the contract found above does not linger in it.
    EXPECT_EQ(nullptr, CTradeBar::arrOption.GetStrikeMonth("TXF", &pFound));
    EXPECT_EQ(nullptr, pFound);
    EXPECT_EQ(nullptr, CTradeBar::arrOption.GetFutOptSymbolInfo(NULL));
    EXPECT_STREQ("TXFL6.TF", COptionSeriesFixture::Futures()->m_strSymbol);
    EXPECT_EQ(FUTOPT_KIND_FUTURES, COptionSeriesFixture::Futures()->m_nKind);
}

TEST(StrategyPackTest, EqualityIgnoresTheMarkerAndTheVectorDeletesItsPacks)
{
    COptionSeriesFixture fx;
    CStrategyPack a, b;
    a.AddLeg(COptionSeriesFixture::Option(10000, 1), 'B');
    a.AddLeg(COptionSeriesFixture::Option(10100, 1), 'S');
    // The copy carries legs and sides. Changing only the marker keeps the packs equal, but
    // changing one leg's side makes them differ.
    b = a;
    b.m_nMarker = 1;
    EXPECT_TRUE(a == b);
    b.m_actions[1] = 'B';
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.FindSymbol("TXO10100L6.TF"));
    EXPECT_FALSE(a.FindSymbol("TXO9900L6.TF"));
    // The pack has legs 0 and 1. An index outside them gives 'N' for the side and null for the
    // leg.
    EXPECT_EQ('N', a.GetAction(2));
    EXPECT_EQ(nullptr, a.GetLeg(-1));

    const long nBefore = COrder::GetLiveCount();
    (void)nBefore;
    auto* pVector = new CStrategyPackVector;
    pVector->Add(new CStrategyPack(a));
    // A null entry is allowed and counts in the size.
    pVector->Add(NULL);
    EXPECT_EQ(2, pVector->GetSize());
    delete pVector;   // deletes the pack, skips the null entry
}

TEST(StockMgr2StrategyTest, NumbersDaysAndNotifications)
{
    // Thousands separators are dropped and leading blanks skipped. Text without a number gives 0,
    // as does a null pointer.
    const struct
    {
        const char* text;
        double value;
    } numbers[] = {{"9900", 9900}, {"10,000", 10000}, {" 12.5", 12.5}, {"", 0}, {"x", 0}};
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(c.value, CStockMgr2::Str2Dbl(c.text)) << c.text;
    EXPECT_DOUBLE_EQ(0, CStockMgr2::Str2Dbl(NULL));

    CStockMgr2& pool = StockMgr();
    // A fixed today keeps the day counts independent of the clock.
    pool.SetToday(20261201);
    EXPECT_EQ(15, pool.RemainDay(20261216));
    // Days are counted on the calendar: 1 December to 1 January is 31, although the two numbers
    // lie 8900 apart. A past day or a zero date gives 0.
    EXPECT_EQ(31, pool.RemainDay(20270101));
    EXPECT_EQ(0, pool.RemainDay(20261130));
    EXPECT_EQ(0, pool.RemainDay(0));
    // This pool is shared by the whole process, so the fixed day is taken back for later tests.
    pool.SetToday(0);
    EXPECT_DOUBLE_EQ(0, CStockMgr2::StkFieldDouble(NULL, 141));

    // Quote notifications reach every registered window once.
    struct CCounter : CWnd
    {
        int n = 0;
        CString strLast;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == 0x464)
            {
                // The events are summed, so a notice of 5 delivered twice would show as 10.
                n += (int)w;
                strLast = (LPCSTR)l;
                return 1;
            }
            return CWnd::WindowProc(m, w, l);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "n", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    pool.AddNotifyWnd(&wnd);
    // Adding a window again does not register it a second time.
    pool.AddNotifyWnd(&wnd);
    EXPECT_EQ(1, pool.GetNotifyWndCount());
    pool.NotifyWnds(5, "TXO00.TF");
    EXPECT_EQ(5, wnd.n);
    EXPECT_STREQ("TXO00.TF", wnd.strLast);
    // Taken out before the window is destroyed, since the shared pool outlives this local object.
    // The sum staying at 5 shows that nothing reaches it any more.
    pool.RemoveNotifyWnd(&wnd);
    pool.NotifyWnds(5, "TXO00.TF");
    EXPECT_EQ(5, wnd.n);
    wnd.DestroyWindow();
}

// Plays the user in the picker: second row, sell, OK. LB_SETCURSEL and CheckRadioButton raise no
// change notices, so the choice has to be read from the controls when OK arrives.
void PickSecondSell(HWND hDlg)
{
    ::SendDlgItemMessage(hDlg, STRATEGY_PICK_LIST, LB_SETCURSEL, 1, 0);
    ::CheckRadioButton(hDlg, STRATEGY_PICK_BUY, STRATEGY_PICK_SELL, STRATEGY_PICK_SELL);
    ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
}

void Cancel(HWND hDlg)
{
    ::SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST(StrategyGetSymbolTest, ThePickerListsTheKindsContractsAndAnswersTheChoice)
{
    CString strSymbol, strName;
    char cSide = 'N';
    // No contracts: no picker.
    EXPECT_EQ(0, StrategyGetSymbol(2, 1, NULL, strSymbol, strName, cSide));
    // Built only now, because the call above needs the option table to be empty.
    COptionSeriesFixture fx;
    // The hook works the dialog in the user's place; without it the picker would wait for input.
    StrategySetPickerHook(PickSecondSell);
    EXPECT_EQ(1, StrategyGetSymbol(2, 1, NULL, strSymbol, strName, cSide));
    EXPECT_STREQ("TXO9800X6.TF", strSymbol);   // the put after the 9,800 call
    EXPECT_STREQ("TXO12月9800賣權", strName);
    EXPECT_EQ('S', cSide);
    StrategySetPickerHook(Cancel);
    // Emptied so that the earlier choice cannot pass for an answer of the cancelled picker.
    strSymbol.Empty();
    EXPECT_EQ(0, StrategyGetSymbol(1, 1, NULL, strSymbol, strName, cSide));
    EXPECT_TRUE(strSymbol.IsEmpty());
    StrategySetPickerHook(NULL);
}

// Builds one leg with 15 remaining days and month 202612; fields not named here are zero. nCallPut
// is 1 for a call, and a futures leg passes 0 for it and for the strike.
COptionCalcEng::Item MakeItem(int nKind, int bBuy, double dPrice, int nVolume, int nCallPut, int nStrike)
{
    COptionCalcEng::Item it = {};
    it.nKind = nKind;
    it.bBuy = bBuy;
    it.dPrice = dPrice;
    it.nVolume = nVolume;
    it.nCallPut = nCallPut;
    it.nStrike = nStrike;
    it.nRemainDays = 15;
    it.nStrikeMonth = 202612;
    return it;
}

TEST(OptionCalcEngTest, SeriesShapeAndExpiryValues)
{
    // A bought 10,000 call at 100 and a sold futures at 10,010, valued at expiry (no volatility).
    const COptionCalcEng::Item items[2] = {MakeItem(2, 1, 100, 1, 1, 10000), MakeItem(1, 0, 10010, 2, 0, 0)};
    CCalcSeries* pPL = NULL;
    CCalcSeries* pGreeks = NULL;
    // The prices run from 9,700 to 10,300 in steps of 1, which gives 600 / 1 + 1 = 601 points.
    // Point i is the price 9,700 + i, so point 500 is 10,200.
    std::unique_ptr<CStrategyStat> pStat(
        COptionCalcEng::CalcStrategyStat(2, items, 10000, 0, 0, 9700, 10300, 1, 1, 15, &pPL, &pGreeks));
    // The result and both series are handed over to the caller. The smart pointers free them even
    // when an ASSERT below leaves the test early.
    std::unique_ptr<CCalcSeries> pl(pPL), greeks(pGreeks);
    ASSERT_NE(nullptr, pStat);
    ASSERT_NE(nullptr, pPL);
    ASSERT_NE(nullptr, pGreeks);
    // One curve for each leg in the order of items, then their sum: 100 - 380 = -280 at point 500.
    EXPECT_EQ(3, pPL->GetCurveCount());
    EXPECT_EQ(601, pPL->GetPointCount());
    // at 10,200: call 200 - 100; futures sold 2 x (10,010 - 10,200)
    EXPECT_DOUBLE_EQ(100, pPL->At(0, 500));
    EXPECT_DOUBLE_EQ(-380, pPL->At(1, 500));
    EXPECT_DOUBLE_EQ(-280, pPL->At(2, 500));
    const CGreekSeries* pG = dynamic_cast<CGreekSeries*>(pGreeks);
    ASSERT_NE(nullptr, pG);
    EXPECT_EQ(601, pG->GetGreekPointCount());
    // Arguments are greek, curve and point. Greek 0 is delta, and two sold futures give -2 at
    // every price.
    EXPECT_DOUBLE_EQ(-2, pG->Greek(0, 1, 0));          // the futures' delta
    EXPECT_DOUBLE_EQ(-1, pG->Greek(0, 2, 500));        // call 1 + futures -2
    // Only the option counts here: 100 paid for the bought call. The futures leg has no premium.
    EXPECT_DOUBLE_EQ(-100, pStat->dPremium);
    // whole position: -100 + 2 x (10,010 - P) up to 10,000, then 9,920 - P
    EXPECT_DOUBLE_EQ(520, pStat->dMaxProfit);
    EXPECT_DOUBLE_EQ(9700, pStat->dMaxProfitAt);
    EXPECT_DOUBLE_EQ(380, pStat->dMaxLoss);
    EXPECT_DOUBLE_EQ(10300, pStat->dMaxLossAt);
    ASSERT_EQ(1u, pStat->breakEven.size());
    // The result crosses zero where -100 + 2 x (10,010 - P) = 0, which is P = 9,960.
    EXPECT_NEAR(9960, pStat->breakEven[0], 1e-9);
}

TEST(OptionCalcEngTest, TimeValueGivesGreeksAndNothingForNoLegsOrAnEmptyRange)
{
    const COptionCalcEng::Item call = MakeItem(2, 1, 150, 1, 1, 10000);
    CCalcSeries* pPL = NULL;
    CCalcSeries* pGreeks = NULL;
    std::unique_ptr<CStrategyStat> pStat(
        COptionCalcEng::CalcStrategyStat(1, &call, 10000, 0.01, 0.2, 9900, 10100, 1, 1, 0, &pPL, &pGreeks));
    std::unique_ptr<CCalcSeries> pl(pPL), greeks(pGreeks);
    ASSERT_NE(nullptr, pGreeks);
    const CGreekSeries* pG = static_cast<CGreekSeries*>(pGreeks);
    // With a single leg, curve 1 is the sum. Point 100 is 9,900 + 100 = 10,000, exactly the
    // strike, where a call's delta lies near one half.
    const double dDelta = pG->Greek(0, 1, 100);
    EXPECT_GT(dDelta, 0.4);
    EXPECT_LT(dDelta, 0.6);
    EXPECT_GT(pG->Greek(1, 1, 100), 0);   // gamma
    EXPECT_LT(pG->Greek(2, 1, 100), 0);   // theta
    EXPECT_GT(pG->Greek(3, 1, 100), 0);   // vega
    EXPECT_GT(pStat->dProbProfit, 0);
    EXPECT_LT(pStat->dProbProfit, 1);

    // A pointer that is neither null nor valid shows that the call sets its output to null even
    // when it calculates nothing.
    CCalcSeries* pNone = (CCalcSeries*)1;
    EXPECT_EQ(nullptr, COptionCalcEng::CalcStrategyStat(0, &call, 10000, 0, 0, 9900, 10100, 1, 1, 0, &pNone, NULL));
    EXPECT_EQ(nullptr, pNone);
    // A range whose low end lies above its high end gives no result; neither does a null leg
    // array, even with a count of 1.
    EXPECT_EQ(nullptr, COptionCalcEng::CalcStrategyStat(1, &call, 10000, 0, 0, 300, 200, 1, 1, 0, &pNone, NULL));
    EXPECT_EQ(nullptr, COptionCalcEng::CalcStrategyStat(1, NULL, 10000, 0, 0, 9900, 10100, 1, 1, 0, NULL, NULL));
}

TEST(OrderStrategyTest, OrderExchangeRoundTrip)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(NULL)));
    // Declared before the XML nodes, so it is destroyed after them: COM must stay initialised
    // until the nodes have released their objects.
    struct Uninit
    {
        ~Uninit() { ::CoUninitialize(); }
    } uninit;
    COrder order;
    order.nDealKind = 2;
    order.cSide = 'S';
    order.strSymbolID = "TXO9900L6.TF";
    order.strSymbolName = "TXO12月9900買權";
    order.nVolume = 3;
    order.dPrice = 150.5;
    order.nPriceType = 4;
    order.nOpenClose = 0;
    order.nTimeInForce = 'I';
    order.bFlags2 = ORDER_OPT2_LEG;
    // FALSE makes a node that stores and TRUE one that loads. Both must name the same section, or
    // the loading side would not find the order.
    CXTPPropExchangeXMLNode store(FALSE, NULL, "Order");
    order.DoPropExchange(&store);
    CString strXml;
    ASSERT_TRUE(store.GetXML(strXml));
    CXTPPropExchangeXMLNode load(TRUE, NULL, "Order");
    ASSERT_TRUE(load.LoadFromString(strXml));
    COrder back;
    back.DoPropExchange(&load);
    EXPECT_EQ(2, back.nDealKind);
    EXPECT_EQ('S', back.cSide);
    EXPECT_STREQ("TXO9900L6.TF", back.strSymbolID);
    EXPECT_STREQ("TXO12月9900買權", back.strSymbolName);
    EXPECT_EQ(3, back.nVolume);
    EXPECT_DOUBLE_EQ(150.5, back.dPrice);
    EXPECT_EQ(4, back.nPriceType);
    EXPECT_EQ('I', back.nTimeInForce);
    EXPECT_EQ(ORDER_OPT2_LEG, back.bFlags2);
    double dPrice = 150;
    EXPECT_FALSE(back.CalcPricePT4HK(NULL, dPrice, TRUE));
    EXPECT_DOUBLE_EQ(0, dPrice);
}

TEST(StrikeSeriesTest, SeriesOverMonthsNearestStrikesAndLookups)
{
    COptionSeriesFixture fx;
    // Strikes 6900, 7000 and 7100, each with a call and a put, for December 2026 and January 2027.
    fx.SetSeries(6900, 7100, 100, 2, TRUE, 7000, 7050);
    EXPECT_EQ(nullptr, CTradeBar::arrOption.LookupFromTargetID("MXO00.TF"));
    // A product's target symbol gives its near month, and that month object also reaches the later
    // months' lists. An unknown product gives null.
    CStrikeMonth* pSeries = CTradeBar::arrOption.LookupFromTargetID("TXO00.TF");
    ASSERT_NE(nullptr, pSeries);
    EXPECT_EQ(202612, pSeries->m_nMonth);
    CTypedPtrArray<CPtrArray, COptSymbolList*> lists;
    ASSERT_EQ(2, pSeries->GetMonthLists(lists));
    EXPECT_EQ(2027, lists[1]->GetAt(0)->m_nYear);
    EXPECT_EQ(lists[1], pSeries->GetStrikeListOnMonth(2027, 1));
    EXPECT_EQ(nullptr, pSeries->GetStrikeListOnMonth(2027, 2));
    // Text and numeric lookups, within a month or in any.
    CSymbolInfoFutOpt* pPut = lists[0]->GetOptSymbolInfo("7000", FALSE, 2026, 12);
    ASSERT_NE(nullptr, pPut);
    EXPECT_FALSE(pPut->IsCall());
    // A year and month narrow the search: the December list has no January contract. The text must
    // also match exactly, so "7,000" is not found.
    EXPECT_EQ(nullptr, lists[0]->GetOptSymbolInfo("7000", FALSE, 2027, 1));
    EXPECT_EQ(nullptr, lists[0]->GetOptSymbolInfo("7,000", FALSE));
    EXPECT_EQ(pPut, lists[0]->GetOptSymbolInfo(7000.0, FALSE));
    // The numeric lookup wants an existing strike and does not move 7050 to a neighbour.
    EXPECT_EQ(nullptr, lists[0]->GetOptSymbolInfo(7050.0, TRUE));
    // The strike nearest 7,040 is 7,000: the near month's call and put, then the far month's.
    COptSymbolList* pNearest = pSeries->GetNearestStrikeList(7040);
    ASSERT_NE(nullptr, pNearest);
    // One strike in two months, with a call and a put in each, makes four entries. They point to
    // the same contract objects as the month lists.
    ASSERT_EQ(4, pNearest->GetSize());
    EXPECT_TRUE(pNearest->GetAt(0)->IsCall());
    EXPECT_EQ(pPut, pNearest->GetAt(1));
    EXPECT_EQ(2027, pNearest->GetAt(2)->m_nYear);
    // 7080 is 20 away from 7100 but 80 away from 7000.
    EXPECT_STREQ("7100", pSeries->GetNearestStrikeList(7080)->GetAt(0)->m_strStrike);
    double dLow = 0, dHigh = 0;
    // The lowest and highest strike of that one month; a month not in the series returns FALSE.
    ASSERT_TRUE(pSeries->GetStrikeDimension(2027, 1, dLow, dHigh));
    EXPECT_EQ(6900, dLow);
    EXPECT_EQ(7100, dHigh);
    EXPECT_FALSE(pSeries->GetStrikeDimension(2030, 1, dLow, dHigh));
    CStrikeMonth* pFutures = CTradeBar::arrFutures.LookupFromTargetID("FIMTX00.TF");
    ASSERT_NE(nullptr, pFutures);
    EXPECT_STREQ("FIMTXL6.TF", pFutures->GetList()[0]->m_strSymbol);
}

} // namespace
