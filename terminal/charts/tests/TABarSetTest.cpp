// A bar set turns a list of bar records into the arrays the indicator routines read.
#include "TABarSet.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TABarSet, ViewOfRecordsWithGapsAndExtras)
{
    CTADoubleArray none, two, five;
    two.Add(3.0);
    two.Add(4.0);
    for (int i = 0; i < 5; ++i)
        five.Add(10.0 + i);
    CTABarRecord a(20240102, 0, 100, 110, 90, 105, 500.0, two);
    CTABarRecord b(20240103, 0, 105, 112, 101, 111, 800.0, five);
    const CTABarRecord* list[3] = {&a, NULL, &b};
    CTABarSet set;
    set.Assign(list, 3, 42);
    const TABarView v = set.GetView();
    ASSERT_EQ(3, v.nCount);
    EXPECT_EQ(42, v.nAnchor);
    EXPECT_EQ(20240102, v.pDate[0]);
    EXPECT_EQ(0, v.pDate[1]); // the missing record is a gap
    EXPECT_EQ(0, v.pClose[1]);
    EXPECT_EQ(111, v.pClose[2]);
    EXPECT_EQ(90, v.pLow[0]);
    EXPECT_EQ(800.0, v.pVolume[2]);
    EXPECT_EQ(4.0, v.pExtra[1][0]);
    EXPECT_EQ(0.0, v.pExtra[2][0]); // fewer extras read 0
    EXPECT_EQ(13.0, v.pExtra[3][2]); // only four are carried

    // The routines read the set: a two-bar average over places 0..2 of closes 105, 0, 111.
    std::vector<TAResultPoint> points(3);
    TAResultView results = {3, points.data()};
    PrepareResultPoints(v, results);
    ASSERT_EQ(1, CalcPriceMA(v, results, TAParams{2, 0, 0}));
    EXPECT_EQ(TA_NO_VALUE, points[1].dValue[0]);
    EXPECT_EQ(55.5, points[2].dValue[0]);

    set.Assign(NULL, 5, 0);
    EXPECT_EQ(0, set.GetCount());
    EXPECT_EQ(0, set.GetView().nCount);
}
