// Memory running out in the indicator factory, in the input lists and in the calculation runs:
// no object and answer 0, nothing thrown past the engine. Runs where the charts test program has
// its allocation failure on demand.
#if __has_include("ChartAllocFailure.h")
#include "ChartAllocFailure.h"
#include "ChartPanelSetting.h"
#include "IndicatorFixture.h"
#include "TAObjFixture.h"

namespace {

// Repeats object creation, overlay creation, input conversion and calculation with allocation
// failure armed by a growing n, until a run ends without a failure. The armed object lives in an
// inner block, so the expectations after it run with normal memory, and HasFailed is read before
// that block closes. A failed run must answer NULL, FALSE or 0, while the run that ends the loop
// must give the complete result.
class IndicatorAllocFailureTest : public CTAObjFixture
{
protected:
    // An ASSERT in here returns from Load alone, so a failed load does not end the calling test.
    // The key must be made before the two calls that take it.
    void Load(CTAObj& obj, int n)
    {
        SetHistory(8, DailyBars(20170601, n), TAFixtureAddDays(20170601, n - 1));
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(NULL, key, 8, n, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 8, n, n, 0, 0, FALSE));
    }
};

TEST_F(IndicatorAllocFailureTest, FactoryGivesNoObjectWhenMemoryRunsOut)
{
    CTAObj obj;
    int nFailures = 0;
    for (int n = 1; n < 50; ++n)
    {
        CIndicatorBase* p = NULL;
        bool bFailed;
        {
            CChartAllocFailure fail(n);
            p = obj.CreateIndicator(3009, 1, 20, 2, 2, "");
            bFailed = fail.HasFailed();
        }
        if (!bFailed)
        {
            ASSERT_TRUE(p != NULL);
            delete p;
            break;
        }
        EXPECT_TRUE(p == NULL) << n;
        // Does nothing for the NULL of a passing round; it frees the object when the expectation
        // above has failed.
        delete p;
        ++nFailures;
    }
    // Without this, a first round that met no failure would end the loop and prove nothing.
    EXPECT_GE(nFailures, 1);
}

TEST_F(IndicatorAllocFailureTest, OverlaysStopWithZeroAndKeepWhatWasMade)
{
    MakeKey();
    CChartPanelSetting panel;
    // Three of the six averages are switched on, hence the 3 overlays expected of the complete
    // run.
    for (int i = 0; i < 6; ++i)
        panel.SetShowMA(i, i < 3 ? 1 : 0);
    for (int n = 1; n < 200; ++n)
    {
        // A new object for each n keeps overlays of an earlier round out of the count.
        CTAObj obj;
        BOOL bResult;
        bool bFailed;
        {
            CChartAllocFailure fail(n);
            bResult = obj.CreateOverlays(key, &panel);
            bFailed = fail.HasFailed();
        }
        if (!bFailed)
        {
            EXPECT_TRUE(bResult);
            EXPECT_EQ(3, obj.GetOverlayCount());
            break;
        }
        EXPECT_FALSE(bResult) << n;
        EXPECT_LT(obj.GetOverlayCount(), 3) << n;
        // What was made before the failure stays in creation order: with two overlays left, the
        // ids are 3001 and 3002.
        for (int i = 0; i < obj.GetOverlayCount(); ++i)
            EXPECT_EQ(3001 + i, obj.GetOverlay(i)->GetID()) << n;
    }
}

TEST_F(IndicatorAllocFailureTest, InputListFailsWithAnEmptyList)
{
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(20);
    CTAObj obj;
    CIndicatorFixtureProbe p(1001, 2, &obj);
    for (int n = 1; n < 100; ++n)
    {
        CTABarList list;
        int nResult;
        bool bFailed;
        {
            CChartAllocFailure fail(n);
            nResult = ConvertTAData(list, &p, bars.data(), 20, 0);
            bFailed = fail.HasFailed();
        }
        if (!bFailed)
        {
            EXPECT_EQ(1, nResult);
            EXPECT_EQ(20, list.GetSize());
            // The converted bars belong to the caller. A failed conversion leaves the list empty,
            // so that path has nothing to free.
            FreeBarList(list);
            break;
        }
        EXPECT_EQ(0, nResult) << n;
        EXPECT_EQ(0, list.GetSize()) << n;
    }
}

TEST_F(IndicatorAllocFailureTest, RunsAnswerZeroWhenMemoryRunsOut)
{
    CTAObj obj;
    Load(obj, 30);
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3001, 1, 5, 0, 0, ""), TRUE));
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(3009, 1, 20, 2, 2, ""), TRUE));
    int nFailures = 0;
    // The same object goes through all rounds, so a failed run must leave it fit for the next one.
    for (int n = 1; n < 400; ++n)
    {
        BOOL bResult;
        bool bFailed;
        {
            CChartAllocFailure fail(n);
            bResult = obj.CalcOverlays(key, 0, 29);
            bFailed = fail.HasFailed();
        }
        if (!bFailed)
        {
            EXPECT_TRUE(bResult);
            break;
        }
        EXPECT_FALSE(bResult) << n;
        ++nFailures;
    }
    EXPECT_GT(nFailures, 30);
    // A later run with memory succeeds again.
    EXPECT_TRUE(obj.CalcOverlays(key, 0, 29));
    // With period 5, bar 4 is the first that has five closes to average.
    EXPECT_DOUBLE_EQ(102.0, obj.GetOverlay(0)->GetLineValue(4, 0));
}

} // namespace
#endif
