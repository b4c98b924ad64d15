// The listing order of the related-information kinds: the moves on the full list, on lists that
// lack kinds, and the settings object's rotation list built from it.
#include "RelatedInfoOrder.h"
#include "TickModeData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> Ids(const CUIntArray& arr)
{
    return std::vector<UINT>(arr.GetData(), arr.GetData() + arr.GetSize());
}

void Set(CUIntArray& arr, const std::vector<UINT>& ids)
{
    arr.RemoveAll();
    for (UINT n : ids)
        arr.Add(n);
}

} // namespace

TEST(RelatedInfoOrder, TheSixMovesOrderTheKindsAndSkipAMoveWhoseKindsAreMissing)
{
    struct Case { std::vector<UINT> in, out; } cases[] = {
        {{}, {}},
        // 20 without 15 stays; 21 goes in front of 6.
        {{6, 20, 21}, {21, 6, 20}},
        // 23, 24 and 25 each in front of 18, in this order.
        {{18, 19, 25, 24, 23}, {23, 24, 25, 18, 19}},
        // Nothing moves without the kind to move.
        {{1, 6, 9, 15, 18}, {1, 6, 9, 15, 18}},
    };
    for (const Case& c : cases) {
        CUIntArray arr;
        Set(arr, c.in);
        RelatedInfoOrder(arr);
        EXPECT_EQ(c.out, Ids(arr));
    }
    CUIntArray all;
    GetOrderedRelatedInfoKinds(all);
    EXPECT_EQ(std::vector<UINT>({1, 2, 3, 4, 5, 21, 6, 7, 8, 22, 9, 10, 11, 12, 13, 14, 20, 15, 16, 17, 23, 24, 25,
                                 18, 19, 26, 27}),
              Ids(all));
    CTickModeData data;
    EXPECT_EQ(Ids(all), Ids(data.GetAllPaneIDs()));
}

TEST(RelatedInfoOrder, KindsAreNamedByTheirStringsAndNothingOutside)
{
    EXPECT_STREQ("\xa8\xab\xb6\xd5\xb9\xcf", GetRelatedInfoName(1)); // "走勢圖"
    EXPECT_STREQ("\xb3\x74\xc4\xfd", GetRelatedInfoName(27));       // "速覽"
    EXPECT_STREQ("", GetRelatedInfoName(0));
    EXPECT_STREQ("", GetRelatedInfoName(28));
}
