// The overseas holdings' trading-date kind of a trade type and a holding's market value.
#include <gtest/gtest.h>

#include <Order.h>
#include <ovTrade.h>

TEST(OrderHKHolding, TheTradingDateKindOfATradeType)
{
    const struct
    {
        int nTradeType;
        int nKind;
    } cases[] = {{0, 0}, {2, 0}, {4, 0}, {5, 3}, {8, 3}, {9, 0}, {-1, 0}, {99, 100}, {100, 100}, {101, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nKind, CDealMgr::ConvertTT2TDateType(c.nTradeType)) << c.nTradeType;
}

TEST(OrderHKHolding, TheMarketValueIsTheCurrentQuantityAtThePrice)
{
    COrder order;
    // Yesterday 1000, current 900 (not read), buy orders 50, buy fills 200, sell orders 400, sell
    // fills 300: 900 held.
    const int figures[6] = {1000, 900, 50, 200, 400, 300};
    for (int i = 0; i < 6; ++i)
        order.nHoldFigures[i] = figures[i];
    double dValue = -1.0;
    EXPECT_TRUE(order.CalcHKHoldPrice(320.4, dValue));
    EXPECT_DOUBLE_EQ(288360.0, dValue);
    EXPECT_TRUE(order.CalcHKHoldPrice(0.0, dValue));
    EXPECT_DOUBLE_EQ(0.0, dValue);
    // Sold more today than held: a negative value, as the quantity is.
    order.nHoldFigures[5] = 1500;
    EXPECT_TRUE(order.CalcHKHoldPrice(10.0, dValue));
    EXPECT_DOUBLE_EQ(-3000.0, dValue);
    // Large quantities stay exact in the double.
    order.nHoldFigures[0] = 2000000000;
    order.nHoldFigures[3] = 0;
    order.nHoldFigures[5] = 0;
    EXPECT_TRUE(order.CalcHKHoldPrice(1.5, dValue));
    EXPECT_DOUBLE_EQ(3000000000.0, dValue);
}
