#include <gtest/gtest.h>

#include <ovTrade.h>

namespace {

class OvTradeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP,
                                     CRect(0, 0, 10, 10), NULL, 0));
    }
    void TearDown() override
    {
        StockMgr.Fini();
        DealMgr.Term();
        m_owner.DestroyWindow();
    }
    CWnd m_owner;
};

TEST_F(OvTradeTest, StockManagerWindowIsHiddenChildAndGoneAfterFini)
{
    ASSERT_TRUE(StockMgr.Create(&m_owner, 1));
    HWND hWnd = StockMgr.GetSafeHwnd();
    ASSERT_NE(hWnd, (HWND)NULL);
    EXPECT_EQ(::GetParent(hWnd), m_owner.GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    EXPECT_TRUE(StockMgr.Init("OVKTALOR", "", "", 1, NULL));
    EXPECT_STREQ(StockMgr.GetAppName(), "OVKTALOR");
    StockMgr.Fini();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_FALSE(StockMgr.IsInit());
    // Init needs the window.
    EXPECT_FALSE(StockMgr.Init("OVKTALOR", "", "", 1, NULL));
}

TEST_F(OvTradeTest, DealManagerNeedsAWindowAndForgetsOnTerm)
{
    EXPECT_FALSE(DealMgr.Init(NULL, 0, "", 1));
    ASSERT_TRUE(DealMgr.Init(&m_owner, 0, "", 1));
    DealMgr.SetActService(0);
    DealMgr.SetActServiceTSID("TS01");
    DealMgr.UpdateAccount(DealMgr.GetActServiceTSID(), 0);
    EXPECT_STREQ(DealMgr.GetUpdatedAccount(), "TS01");
    DealMgr.Term();
    EXPECT_FALSE(DealMgr.IsInit());
    EXPECT_EQ(DealMgr.TradeConnState(), 0);
}

TEST(OvTradeListTest, CleanEmptiesTheTradeBarLists)
{
    arrOption.Add("TXO");
    arrFutures.Add("TXF");
    arrOption.Clean();
    arrFutures.Clean();
    EXPECT_EQ(arrOption.GetCount(), 0);
    EXPECT_EQ(arrFutures.GetCount(), 0);
}

} // namespace

namespace {

TEST_F(OvTradeTest, StockManagerWindowTakesMarketDataRecords)
{
    ASSERT_TRUE(StockMgr.Create(&m_owner, 1));
    int nBefore = StockMgr.GetRecordCount();
    int payload[4] = {100, 0, 0, 0};
    StockMgr.SendMessage(1124, 5, (LPARAM)payload);
    StockMgr.SendMessage(1124, 0, (LPARAM)payload);
    StockMgr.SendMessage(1124, 3, 0);           // no payload: not a record
    EXPECT_EQ(StockMgr.GetRecordCount(), nBefore + 2);
    EXPECT_EQ(StockMgr.GetLastRecordCode(), 0);
}

TEST(OrderHelperTest, FeeAndTaxRateTextsAreKept)
{
    COrderHelper::SetFeeSpec("0.001425");
    COrderHelper::SetTaxSpec(NULL);
    EXPECT_STREQ(COrderHelper::GetFeeSpec(), "0.001425");
    EXPECT_STREQ(COrderHelper::GetTaxSpec(), "");
}

} // namespace
