// The order check of the batch views and its texts, the order element's attribute names, the
// trade defaults and the accounts' credit types.
#include <gtest/gtest.h>

#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

namespace {

// Checks order validation, its error texts, the stored form of an order and the defaults and
// credit types kept by the deal manager and the service. BoardLotOrder gives a valid stock order
// of 2,000 shares at 580; the validation and storage tests start from a fresh one and change only
// what they are about. The storage test writes an order to XML, looks for the attribute names and
// reads the text back into a second order.
COrder BoardLotOrder()
{
    COrder order;
    order.nDealKind = KR_DEAL_STOCK;
    order.strAccountID = "98010001234";
    order.strSymbolID = "2330.TW";
    order.cSide = 'B';
    order.nVolume = 2000;
    order.dPrice = 580;
    return order;
}

} // namespace

TEST(OrderBatch, TheCheckNamesTheFirstFaultOfAnOrder)
{
    // Each case breaks or varies the valid order in one respect, so the expected code can come
    // only from that change. 1,500 shares fail as a stock order, while 150 pass as an overseas
    // order: the lot rule depends on the deal kind.
    struct Case
    {
        const char* name;
        void (*change)(COrder&);
        int nExpected;
    } cases[] = {
        {"valid", [](COrder&) {}, ORDER_CHECK_VALID},
        {"no account", [](COrder& o) { o.strAccountID.Empty(); }, ORDER_CHECK_NOACCOUNT},
        {"no symbol", [](COrder& o) { o.strSymbolID.Empty(); }, ORDER_CHECK_NOSYMBOL},
        {"part of a lot", [](COrder& o) { o.nVolume = 1500; }, ORDER_CHECK_VOLUME},
        {"no quantity", [](COrder& o) { o.nVolume = 0; }, ORDER_CHECK_VOLUME},
        {"odd lot 1500 shares", [](COrder& o) { o.nTradeType = 1; o.nVolume = 500; }, ORDER_CHECK_VALID},
        {"too many lots", [](COrder& o) { o.nVolume = 500000; }, ORDER_CHECK_MAXVOL},
        {"limit without price", [](COrder& o) { o.dPrice = 0; }, ORDER_CHECK_NOPRICE},
        {"market without price", [](COrder& o) { o.dPrice = 0; o.nPriceType = 4; }, ORDER_CHECK_VALID},
        {"futures 3 contracts", [](COrder& o) { o.nDealKind = KR_DEAL_FUTURES; o.nVolume = 3; }, ORDER_CHECK_VALID},
        {"overseas 150 shares", [](COrder& o) { o.nDealKind = KR_DEAL_OVERSEA; o.nVolume = 150; }, ORDER_CHECK_VALID},
    };
    for (const Case& c : cases)
    {
        COrder order = BoardLotOrder();
        c.change(order);
        EXPECT_EQ(c.nExpected, order.IsValid(NULL)) << c.name;
    }
}

TEST(OrderBatch, CheckTextsNameTheSymbolWhenGiven)
{
    EXPECT_STREQ("商品代碼錯誤", COrder::OrderCheckErrorString(ORDER_CHECK_NOSYMBOL, ""));
    EXPECT_STREQ("ZZZZ.TW: 商品代碼錯誤", COrder::OrderCheckErrorString(ORDER_CHECK_NOSYMBOL, "ZZZZ.TW"));
    EXPECT_STREQ("委託數量錯誤", COrder::OrderCheckErrorString(ORDER_CHECK_VOLUME, NULL));
    EXPECT_STREQ("", COrder::OrderCheckErrorString(ORDER_CHECK_VALID, "2330.TW"));
    // A code with no text of its own must still give some message, so the user never sees a blank
    // error.
    EXPECT_FALSE(COrder::OrderCheckErrorString(-99, "").IsEmpty());
}

TEST(OrderBatch, AnOrderElementUsesTheSharedAttributeNames)
{
    ::CoInitialize(NULL);
    {
        // The inner block makes the XML nodes go away before CoUninitialize; releasing them after
        // it would use COM when it is already shut down.
        COrder order = BoardLotOrder();
        order.nOrderType = 5;
        order.nTradeType = 2;
        order.strMarketName = "上市";
        CXTPPropExchangeXMLNode store(FALSE, NULL, "Order");
        order.DoPropExchange(&store);
        CString strXml;
        ASSERT_TRUE(store.GetXML(strXml));
        for (const char* pszAttr : {"ID='2330.TW'", "BS='B'", "Vol='2000'", "Price='580'", "OT='5'", "PT='0'",
                                    "DealType='0'", "DealAcc='98010001234'", "TT='2'"})
        {
            // XML allows either kind of quote around a value, so both spellings are accepted.
            CString strWanted(pszAttr);
            strWanted.Replace('\'', '"');
            EXPECT_TRUE(strXml.Find(pszAttr) >= 0 || strXml.Find(strWanted) >= 0) << pszAttr << " in " << (LPCSTR)strXml;
        }
        CXTPPropExchangeXMLNode load(TRUE, NULL, "Order");
        ASSERT_TRUE(load.LoadFromString(strXml));
        COrder back;
        back.DoPropExchange(&load);
        EXPECT_STREQ("98010001234", back.strAccountID);
        EXPECT_EQ(5, back.nOrderType);
        EXPECT_EQ(2, back.nTradeType);
        EXPECT_EQ(2000, back.nVolume);
        EXPECT_STREQ("上市", back.strMarketName);
    }
    ::CoUninitialize();
}

TEST(OrderBatch, TradeDefaultsAndCreditTypes)
{
    CDealMgr mgr;
    // The argument is a key and not a side: key 'S' starts with the value 'N', key 'N' with 0.
    EXPECT_EQ('N', mgr.GetTradeDefault('S'));
    EXPECT_EQ(0, mgr.GetTradeDefault('N'));
    mgr.SetTradeDefault('N', 1);
    mgr.SetTradeDefault('S', 'B');
    EXPECT_EQ(1, mgr.GetTradeDefault('N'));
    EXPECT_EQ('B', mgr.GetTradeDefault('S'));

    CTradeServiceOvt service;
    service.AddAccountInfo("A", "9801AB12", "")->m_nCreditType = 0;
    service.AddAccountInfo("B", "9801CD34", "");
    EXPECT_EQ(0, service.AccCreditType("9801ab12"));
    EXPECT_EQ(1, service.AccCreditType("9801CD34"));
    // 0 is the answer for an unknown or null account as well as the type set on the first one, so
    // 0 alone doesn't show that an account exists.
    EXPECT_EQ(0, service.AccCreditType("unknown"));
    EXPECT_EQ(0, service.AccCreditType(NULL));
}

TEST(OrderBatch, TheResetFlagKeepsItsValuesInOrder)
{
    CDealMgr mgr;
    EXPECT_EQ(0u, (DWORD)mgr.dwResetFlag);
    mgr.dwResetFlag = 4;
    EXPECT_EQ(4u, (DWORD)mgr.dwResetFlag);
    mgr.dwResetFlag = 0;
    // The history holds assigned values only. The starting 0 isn't in it, but the later assignment
    // of 0 is.
    ASSERT_EQ(2, mgr.dwResetFlag.GetHistory().GetSize());
    EXPECT_EQ(4, mgr.dwResetFlag.GetHistory()[0]);
    EXPECT_EQ(0, mgr.dwResetFlag.GetHistory()[1]);
}
