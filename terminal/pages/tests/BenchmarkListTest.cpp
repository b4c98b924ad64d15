// Merging a symbol's stored benchmarks with the service's defaults, and the list accessors.
#include "BenchmarkList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BenchItem
{
    int flag;
    const char* id;
};

void Fill(CBenchmarkList& list, const std::vector<BenchItem>& items)
{
    list.RemoveAll();
    for (const BenchItem& item : items)
        list.Add(item.flag, item.id);
}

std::string Describe(const CBenchmarkList& list)
{
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i)
        text += std::string(i > 0 ? " " : "") + (LPCSTR)list.GetSymbolID(i) + ":" + std::to_string(list.GetFlag(i));
    return text;
}

} // namespace

TEST(BenchmarkList, MergeKeepsTheStoredOrderAndTakesShownFlagsOnlyWhenNoneIsShown)
{
    const struct
    {
        std::vector<BenchItem> stored, source;
        const char* merged;
    } cases[] = {
        // Entries the source lacks go, its new ones are appended with their flags.
        {{{1, "A"}, {0, "B"}, {0, "C"}}, {{0, "C"}, {0, "D"}, {1, "A"}}, "A:1 C:0 D:0"},
        // Nothing shown afterwards but the source shows X: X is shown.
        {{{0, "X"}, {0, "Y"}}, {{0, "Y"}, {1, "X"}}, "X:1 Y:0"},
        // Something still shown: the source's flags are not taken.
        {{{0, "X"}, {1, "Y"}}, {{1, "X"}, {0, "Y"}}, "X:0 Y:1"},
        // An empty source empties the list.
        {{{1, "A"}, {1, "B"}}, {}, ""},
        {{}, {{1, "A"}, {2, "B"}}, "A:1 B:2"},
    };
    for (const auto& c : cases)
    {
        CBenchmarkList list, source;
        Fill(list, c.stored);
        Fill(source, c.source);
        EXPECT_EQ(list.Merge(source), 0);
        EXPECT_EQ(Describe(list), c.merged);
    }
}

TEST(BenchmarkList, AccessorsOutOfRangeGiveNothing)
{
    CBenchmarkList list;
    Fill(list, {{1, "A"}, {2, "B"}, {1, "C"}});
    EXPECT_EQ(list.GetShownCount(), 2);
    EXPECT_EQ(list.GetFlag(3), 0);
    EXPECT_EQ(list.GetFlag(-1), 0);
    EXPECT_STREQ(list.GetSymbolID(3), "");
    list.SetFlag(7, 1);
    list.SetFlag(1, 1);
    EXPECT_EQ(list.GetShownCount(), 3);
    EXPECT_FALSE(list.LoadFromStock(NULL));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.SaveToStock(NULL));
    EXPECT_FALSE(list.LoadFromSymbol(NULL));
}

TEST(BenchmarkList, AnItemsIDAndFlagComeTogether)
{
    CBenchmarkList list;
    Fill(list, {{0, "A"}, {2, "B"}});
    CString strID;
    int nFlag = -1;
    list.GetAt(1, strID, nFlag);
    EXPECT_STREQ(strID, "B");
    EXPECT_EQ(nFlag, 2);
    // Out of range both stay.
    list.GetAt(2, strID, nFlag);
    list.GetAt(-1, strID, nFlag);
    EXPECT_STREQ(strID, "B");
    EXPECT_EQ(nFlag, 2);
}
