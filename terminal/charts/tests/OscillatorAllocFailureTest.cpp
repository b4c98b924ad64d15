// Memory running out while an oscillator or volume indicator is made or calculated: no object,
// or the calculation answers 0; nothing is thrown, and a later calculation works again. Runs
// where the charts test program has its allocation failure on demand.
#if __has_include("ChartAllocFailure.h")
#include "ChartAllocFailure.h"
#include "OscillatorFixture.h"

class OscillatorAllocFailureTest : public COscillatorFixture
{
};

TEST_F(OscillatorAllocFailureTest, CreationGivesNoObjectWhenMemoryRunsOut)
{
    MakeChartKey();
    const int ids[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012,
                       2001, 2002, 2003, 2004, 2005, 2006};
    for (int nID : ids)
    {
        int nFailures = 0;
        for (int n = 1; n < 50; ++n)
        {
            CIndicatorBase* p = NULL;
            bool bFailed;
            {
                CChartAllocFailure fail(n);
                p = engine->CreateIndicator(nID, 1, 5, 10, 20, "");
                bFailed = fail.HasFailed();
            }
            if (!bFailed)
            {
                EXPECT_TRUE(p != NULL) << nID;
                delete p;
                break;
            }
            EXPECT_TRUE(p == NULL) << nID << " " << n;
            delete p;
            ++nFailures;
        }
        EXPECT_GE(nFailures, 1) << nID;
    }
}

TEST_F(OscillatorAllocFailureTest, CalculationAnswersZeroWhenMemoryRunsOut)
{
    MakeChartKey(2);
    UseBars(oscfixture::WaveBars(40));
    for (int nID : {2001, 1009, 1004})
    {
        CIndicatorBase* p = Make(nID, 5, 10, 9);
        ASSERT_TRUE(p != NULL) << nID;
        p->SetValidCount(40);
        int nFailures = 0;
        for (int n = 1; n < 400; ++n)
        {
            int nResult;
            bool bFailed;
            {
                CChartAllocFailure fail(n);
                nResult = p->Calc(key, &barList, 40, 39, 0);
                bFailed = fail.HasFailed();
            }
            if (!bFailed)
            {
                EXPECT_EQ(1, nResult) << nID;
                break;
            }
            EXPECT_EQ(0, nResult) << nID << " " << n;
            ++nFailures;
        }
        EXPECT_GT(nFailures, 0) << nID;
        // With memory again the lines are there.
        ASSERT_EQ(1, CalcOver(p)) << nID;
        EXPECT_EQ(40, p->GetValueCount()) << nID;
        EXPECT_NE(TA_NO_VALUE, Value(p, 39, 0)) << nID;
    }
}
#endif
