// Routing of (market, function) to the broker pages and the form bodies of the domestic pages.
#include <gtest/gtest.h>

#include "TSRecords.h"
#include "TSRequestList.h"

namespace
{
const char kListBase[] = "http://broker.test/tw/";

struct RouteCase
{
    int market;
    int function;
    // Ids in list order, since one function can stand for several pages that are fetched in turn.
    std::vector<int> ids;
    std::vector<const char*> pages;   // empty: the pages are not checked
};

// Collects the ids through First and Next. The list itself keeps the position, so this moves it,
// and a walk already under way would be lost.
std::vector<int> Ids(CTSRequestList& list)
{
    std::vector<int> ids;
    for (CTSRequestItem* item = list.First(); item != nullptr; item = list.Next())
        ids.push_back(item->GetRequestId());
    return ids;
}

// The texts live only for this call, so tests may afterwards look at what the items have built,
// such as id and URL, but not at the inputs. The list comes from the caller so that requests can
// follow each other on it.
void RouteOnce(CTSRequestList& list, int market, int function)
{
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSTexts sign{"S0", "S1", "S2", "S3"};
    CTSRecordSet records{{"1"}};
    list.SetBaseUrl(kListBase);
    list.Route(market, function, user.Get(), sign.Get(), records.Get());
}
}

TEST(TSRequestListTest, EveryMarketRoutesItsFunctionsToTheirPages)
{
    // Ids can't be computed from the function number. Market 4 runs evenly, function 1 to 17
    // giving 35 to 51, but in market 5 function 2 gives 54 and function 10 gives 53. Function 8 of
    // market 2 makes two items, 20 and 21, in that order.
    const RouteCase cases[] = {
        {1, 8, {10}, {"eCASignCheck"}},
        {1, 9, {11}, {"eCAStatusCheck"}},
        {2, 1, {12}, {"eOrder"}},
        {2, 2, {13}, {"eModifyOrder"}},
        {2, 3, {14}, {"eQueryPreOrder"}},
        {2, 4, {15}, {"eQueryOrder"}},
        {2, 5, {16}, {"eMatch"}},
        {2, 6, {17}, {"eTrans"}},
        {2, 7, {18}, {"eRtPosition"}},
        {2, 8, {20, 21}, {"eCredit", "ePositionlist"}},
        {2, 9, {22}, {"eQueryHisOrder"}},
        {2, 10, {23}, {"eHisMatch"}},
        {2, 11, {24}, {"eMultiOrder"}},
        {2, 12, {25}, {"eMultiCancelOrder"}},
        {2, 13, {26}, {"eModifyPreOrder"}},
        {2, 14, {27}, {"eMultiCancelPreOrder"}},
        {2, 15, {29}, {"S0013"}},
        {3, 1, {30}, {"eOrderUnderwriting"}},
        {3, 2, {31}, {"eQueryUnderwriting"}},
        {3, 3, {32}, {"eListUnderwriting"}},
        {4, 1, {35}, {}},   {4, 2, {36}, {}},   {4, 3, {37}, {}},   {4, 4, {38}, {}},
        {4, 5, {39}, {}},   {4, 6, {40}, {}},   {4, 7, {41}, {}},   {4, 8, {42}, {}},
        {4, 9, {43}, {}},   {4, 10, {44}, {}},  {4, 11, {45}, {}},  {4, 12, {46}, {}},
        {4, 13, {47}, {}},  {4, 14, {48}, {}},  {4, 15, {49}, {}},  {4, 16, {50}, {}},
        {4, 17, {51}, {}},
        {5, 1, {52}, {}},   {5, 2, {54}, {}},   {5, 3, {60}, {}},   {5, 4, {58}, {}},
        {5, 5, {61}, {}},   {5, 6, {64}, {}},   {5, 7, {63}, {}},   {5, 8, {59}, {}},
        {5, 9, {62}, {}},   {5, 10, {53}, {}},  {5, 11, {55}, {}},  {5, 12, {56}, {}},
        {5, 13, {57}, {}},  {5, 14, {65}, {}},  {5, 15, {67}, {}},  {5, 16, {68}, {}},
        {5, 17, {70}, {}},  {5, 18, {69}, {}},  {5, 19, {66}, {}},  {5, 20, {71}, {}},
        {5, 21, {72}, {}},  {5, 22, {73}, {}},  {5, 23, {74}, {}},  {5, 24, {75}, {}},
        {5, 25, {76}, {}},
    };
    // One list serves all cases, so an item left over from the previous route would show up in the
    // ids.
    CTSRequestList list;
    for (const RouteCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " function " << c.function);
        RouteOnce(list, c.market, c.function);
        EXPECT_EQ(c.ids, Ids(list));
        // The id check above doesn't stop the test when it fails, so the loop is also bounded by
        // the item count to keep GetAt within the list.
        for (size_t i = 0; i < c.pages.size() && i < (size_t)list.GetCount(); ++i)
            EXPECT_EQ(std::string(kListBase) + c.pages[i] + ".aspx", list.GetAt((int)i)->GetUrl());
    }
}

TEST(TSRequestListTest, PairsOutsideTheTablesMakeNoItem)
{
    // Most pairs sit just outside a range: market 1 knows only 8 and 9, so 7 and 10 are tried, and
    // market 5 ends at 25, so 26 is.
    const std::pair<int, int> none[] = {{0, 1}, {6, 1}, {-1, 1}, {1, 1}, {1, 5}, {1, 7}, {1, 10},
                                        {2, 0}, {2, 16}, {3, 0}, {3, 4}, {4, 0}, {4, 18},
                                        {5, 0}, {5, 26}, {1, 0}};
    CTSRequestList list;
    for (const auto& pair : none)
    {
        SCOPED_TRACE(testing::Message() << "market " << pair.first << " function " << pair.second);
        RouteOnce(list, 2, 1);   // items of an earlier request go
        RouteOnce(list, pair.first, pair.second);
        EXPECT_EQ(0, list.GetCount());
        EXPECT_EQ(nullptr, list.First());
        EXPECT_EQ(nullptr, list.Next());
    }
}

TEST(TSRequestListTest, RoutingAgainKeepsOnlyTheSecondPairsItems)
{
    // Going from two items to one makes a leftover visible, which a second pair with as many items
    // might hide.
    CTSRequestList list;
    RouteOnce(list, 2, 8);
    ASSERT_EQ(2, list.GetCount());
    RouteOnce(list, 3, 2);
    EXPECT_EQ(std::vector<int>{31}, Ids(list));
    EXPECT_EQ(std::string(kListBase) + "eQueryUnderwriting.aspx", list.GetAt(0)->GetUrl());
}

// Next returns null after the last item, and First can then start over and return the same item as
// before, so a walk neither copies nor uses up the items.
TEST(TSRequestListTest, FirstAndNextWalkTheItemsOnce)
{
    CTSRequestList list;
    RouteOnce(list, 2, 8);
    CTSRequestItem* first = list.First();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(20, first->GetRequestId());
    CTSRequestItem* second = list.Next();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(21, second->GetRequestId());
    EXPECT_EQ(nullptr, list.Next());
    EXPECT_EQ(first, list.First());   // First starts again
    EXPECT_EQ(&list, first->GetList());
}

TEST(TSRequestListTest, HashStampNeedsAnEngine)
{
    struct CFixedHasher : ITSStampHasher
    {
        int HashStamp(const char* text, std::string& out) override
        {
            out = std::string("h:") + text;
            return 1;
        }
        CSha1Hasher* GetStampHasher() override { return reinterpret_cast<CSha1Hasher*>(this); }
    } hasher;
    // Declared after the hasher and so destroyed before it, which keeps the engine pointer valid
    // for the list's whole life.
    CTSRequestList list;
    std::string out = "kept";
    // Without an engine the call returns 0, leaves the output alone and offers no hasher, so
    // callers have to check the return value before using the text.
    EXPECT_EQ(0, list.HashStamp("abc", out));
    EXPECT_EQ("kept", out);
    EXPECT_EQ(nullptr, list.GetStampHasher());
    list.SetEngine(&hasher);
    EXPECT_EQ(reinterpret_cast<CSha1Hasher*>(&hasher), list.GetStampHasher());
    EXPECT_EQ(1, list.HashStamp("abc", out));
    EXPECT_EQ("h:abc", out);
}
