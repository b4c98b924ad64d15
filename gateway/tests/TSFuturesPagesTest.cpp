// The futures and options pages as built, without a peer: each page's URL, the pass-through text
// of the query pages, the equality flag and the bodies the size checks leave.
#include <gtest/gtest.h>

#include "TSRecords.h"
#include "TSRequestList.h"

namespace
{
const char kFutBase[] = "http://broker.test/tw/";

struct FutPage
{
    std::string url;
    std::string body;
    std::string passThrough;
    int id = 0;
};

FutPage BuildFut(int function, const std::vector<std::vector<std::string>>& records)
{
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSTexts sign{"S0", "S1", "S2", "S3"};
    const CTSRecordSet params(records);
    CTSRequestList list;
    list.SetBaseUrl(kFutBase);
    list.Route(4, function, user.Get(), sign.Get(), params.Get());
    FutPage page;
    if (CTSRequestItem* it = list.GetAt(0)) {
        page.url = it->GetUrl();
        page.body = it->GetBody();
        page.passThrough = it->GetPassThrough();
        page.id = it->GetRequestId();
    }
    return page;
}
}

TEST(TSFuturesPagesTest, EachFunctionPostsItsPage)
{
    const char* const pages[] = {"efOrder",         "efModifyOrder",      "efQueryPreOrder", "efQueryOrder",
                                 "efMatch",         "efQueryHisOrder",    "efHisMatch",      "efPosition",
                                 "efEquity",        "efQueryWithdraw",    "efMultiOrder",    "efMultiCancelOrder",
                                 "efTrans",         "efModifyPreOrder",   "efMultiCancelPreOrder",
                                 "efWithdraw",      "efWithdrawCancel"};
    for (int function = 1; function <= 17; ++function) {
        SCOPED_TRACE(function);
        const FutPage page = BuildFut(function, {{"1"}});
        EXPECT_EQ(34 + function, page.id);
        EXPECT_EQ(std::string(kFutBase) + pages[function - 1] + ".aspx", page.url);
    }
}

TEST(TSFuturesPagesTest, QueriesKeepTheirLastValueAsThePassThroughText)
{
    const struct
    {
        int function;
        std::vector<std::string> record;
        std::string passThrough;
        std::string body;
    } cases[] = {
        {3, {"1"}, "1", "u0=U1&p0=1"},
        {4, {"2"}, "2", "u0=U1&p0=2"},
        {5, {""}, "", "u0=U1&p0="},
        {6, {"a", "b", "0"}, "0", "u0=U1&p0=a&p1=b&p2=0"},
        {7, {"a", "b", "1"}, "1", "u0=U1&p0=a&p1=b&p2=1"},
        {8, {"A", "2"}, "2", "u0=U1&p0=A&p1=2"},
        // Another size: no p pair and no pass-through text.
        {4, {"1", "2"}, "", "u0=U1"},
        {6, {"a", "1"}, "", "u0=U1"},
        {8, {"1"}, "", "u0=U1"},
        // The pages that do not hand one on.
        {9, {"1"}, "", "u0=U1&p0=1"},
        {13, {"a", "1"}, "", "u0=U1&p0=a&p1=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        const FutPage page = BuildFut(c.function, {c.record});
        EXPECT_EQ(c.passThrough, page.passThrough);
        EXPECT_EQ(c.body, page.body);
    }
}

TEST(TSFuturesPagesTest, EqualityFlagAndTheLastQuantity)
{
    const std::string sign = "&ca0=S2&ca1=S0&ca2=S1&ca3=S3";
    const struct
    {
        int function;
        std::vector<std::string> record;
        std::string body;
    } cases[] = {
        {2, {"a", "b", "c", "2", "2"}, "u0=U1&u1=U4&u2=U3&u3=U2&p0=1&p1=a&p2=b&p3=c&p4=2" + sign},
        {2, {"a", "b", "c", "3", "1"}, "u0=U1&u1=U4&u2=U3&u3=U2&p0=0&p1=a&p2=b&p3=c&p4=1" + sign},
        {2, {"a", "b", "c", "", ""}, "u0=U1&u1=U4&u2=U3&u3=U2&p0=1&p1=a&p2=b&p3=c&p4=0" + sign},
        {2, {"a", "b", "c", "7x", "007"}, "u0=U1&u1=U4&u2=U3&u3=U2&p0=1&p1=a&p2=b&p3=c&p4=7" + sign},
        {14, {"a", "b", "5", "05"}, "u0=U1&u1=U0&u2=U3&p0=1&p1=a&p2=b&p3=5" + sign},
        {14, {"a", "b", "4", "5"}, "u0=U1&u1=U0&u2=U3&p0=0&p1=a&p2=b&p3=5" + sign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(c.body, BuildFut(c.function, {c.record}).body);
    }
}

TEST(TSFuturesPagesTest, WhatTheGuardsAndSizeChecksLeave)
{
    // efOrder without a record: nothing to send.
    EXPECT_EQ("", BuildFut(1, {}).body);
    // An 11-field order whose second leg is half given sends p0 to p8 only.
    EXPECT_EQ("u0=U1&u1=U4&u2=U3&u3=U2&p0=a&p1=b&p2=c&p3=&p4=e&p5=0.000000&p6=g&p7=h&p8=&ca0=S2&ca1=S0&ca2=S1&ca3=S3",
              BuildFut(1, {{"a", "b", "c", "01", "e", "x", "g", "h", "3", "TXO", ""}}).body);
    // efTrans of another size: an empty body, not the user segment.
    EXPECT_EQ("", BuildFut(13, {{"a", "b", "c"}}).body);
    EXPECT_EQ("", BuildFut(13, {}).body);
    // The other pages of a size check: the user segment alone.
    EXPECT_EQ("u0=U1&u1=U4&u2=U3&u3=U2", BuildFut(16, {{"a"}}).body);
    EXPECT_EQ("u0=U1&u1=U0&u2=U3", BuildFut(14, {{"a", "b", "c", "d", "e"}}).body);
    // A group of another size keeps its number unused.
    EXPECT_EQ("u0=U1&u1=U0&u2=U3&p0=3&p2=a|b|c|d|e&ca0=S2&ca1=S0&ca2=S1&ca3=S3",
              BuildFut(12, {{"x"}, {"a", "b", "c", "d", "e"}, {}}).body);
}
