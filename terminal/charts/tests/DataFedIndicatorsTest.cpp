// The data-fed indicators: the data service's elements converted into input lists and turned
// into lines, names, styles and colours; their panels drawn from a loaded chart engine.
#include "ChartAllocFailure.h"
#include "ColorSet.h"
#include "DataFedIndicators.h"
#include "DibCanvas.h"
#include "IndicatorFamilies.h"
#include "TAObj.h"
#include "TAObjFixture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kDataFedNV = TA_NO_VALUE;

// Elements of the data service with four values (40-byte elements).
struct DataFedElement
{
    INT32 nDate;
    double v[4];
};

// Six elements; element 3 has no data (date 0) but still carries values, as aligned series do.
std::vector<DataFedElement> DataFedSixElements()
{
    // The zeros are placed to meet edge cases: element 1 lacks the second value, element 2 both of
    // the first two, and element 4 the first. Ratios and windows thus run into empty numerators
    // and denominators.
    return {{20240101, {100, 60, 7, 1}}, {20240102, {120, 0, 8, 2}}, {20240103, {0, 0, 9, 3}},
            {0, {90, 30, 10, 4}},        {20240105, {0, 40, 11, 5}}, {20240108, {80, 20, 12, 6}}};
}

// The packed array the engine keeps for a series of element kind 5.
std::vector<TAData_4> DataFedPack(const std::vector<DataFedElement>& elements)
{
    std::vector<TAData_4> packed(elements.size());
    // Everything beyond the date and the four copied values stays zero.
    memset(packed.data(), 0, packed.size() * sizeof(TAData_4));
    for (size_t i = 0; i < elements.size(); ++i)
    {
        packed[i].nDate = elements[i].nDate;
        for (int k = 0; k < 4; ++k)
            packed[i].dValue[k] = elements[i].v[k];
    }
    return packed;
}

// An input list that frees its records.
struct DataFedInput
{
    CTABarList list;
    // The records are freed on every way out of a scope, including the early return of a failed
    // ASSERT.
    ~DataFedInput() { FreeBarList(list); }
    int Count() const { return (int)list.GetSize(); }
};

// p2 and p3 are passed as 0. The result is an empty pointer when the id has no class or the
// creation fails, so tests check it before use where that matters.
std::unique_ptr<CIndicatorBase> DataFedCreate(int nID, int nSymbolType = 1, int nP1 = 0, CTAObj* pOwner = NULL,
                                              LPCSTR pszParam = "")
{
    return std::unique_ptr<CIndicatorBase>(CreateDataFedIndicator(nID, nSymbolType, nP1, 0, 0, pszParam, pOwner));
}

// Converts the elements for the indicator and runs its calculation.
int DataFedRun(CIndicatorBase* p, const std::vector<DataFedElement>& elements)
{
    const std::vector<TAData_4> packed = DataFedPack(elements);
    DataFedInput input;
    // A failed conversion gives -1, which can't be mistaken for the 0 of a failed calculation.
    if (!ConvertTAData(input.list, p, packed.data(), (int)packed.size(), 5))
        return -1;
    // Old values are dropped and the valid count is set to the list's length before the
    // calculation. The end of the shown range is the last element.
    p->ClearValues();
    p->SetValidCount(input.Count());
    return p->Calc(NULL, &input.list, input.Count(), input.Count() - 1, 5);
}

::testing::AssertionResult DataFedSame(double expected, double actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // The missing value matches itself alone, through the exact comparison above. Real numbers get
    // a tolerance that grows with their size: about 1e-5 at 10000 and about 5e-9 at 3.67.
    if (expected != kDataFedNV && actual != kDataFedNV && std::fabs(expected - actual) < 1e-9 * (1 + std::fabs(expected)))
        return ::testing::AssertionSuccess();
    // The marker for a missing value is printed as words, so a failure message doesn't show it as
    // an ordinary number.
    auto text = [](double d) { return d == kDataFedNV ? std::string("no value") : std::to_string(d); };
    return ::testing::AssertionFailure() << "expected " << text(expected) << ", got " << text(actual);
}

void DataFedExpectLines(const CIndicatorBase& ind, const std::vector<std::vector<double>>& expected, const char* name)
{
    // A failed ASSERT leaves this helper but not the test that called it. The check also keeps the
    // loop within the calculated values. Each expected row must hold three numbers, as the loop
    // reads three without asking.
    ASSERT_EQ((int)expected.size(), ind.GetValueCount()) << name;
    for (int i = 0; i < (int)expected.size(); ++i)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(DataFedSame(expected[i][k], ind.GetLineValue(i, k))) << name << " element " << i << " line " << k;
    }
}

const double kDataFedNo = kDataFedNV;

} // namespace

TEST(DataFedIndicators, LinesOfEveryKindOfSeries)
{
    // A p1 of 0 is used except for ids 24 and 25, whose windows here are two elements long.
    struct Case
    {
        int nID;
        int nP1;
        std::vector<std::vector<double>> lines;
    };
    // The gap is element 3: it carries 90 and 30, yet all three lines must show no value because
    // its date is 0.
    const std::vector<double> gap = {kDataFedNo, kDataFedNo, kDataFedNo};
    // Some rows worked out: id 1 has the change 120 - 100 = 20 on element 1 and none on element 4,
    // which follows the gap. Id 15 gives 60 / (100 + 60) = 37.5 percent. Id 23 runs 40, 40 + 120 =
    // 160, 160 + 0, then 160 - 40 = 120 and 120 + 60 = 180, without the gap's 60. Id 24 gives (100
    // + 120) / (60 + 0) on element 1, nothing on element 2 where both declines are 0, and (90 + 0)
    // / (30 + 40) on element 4, where the gap's values do count.
    const Case cases[] = {
        // Balance and its change: none on the first element and none after a gap.
        {1, 0, {{100, kDataFedNo, 0}, {120, 20, 0}, {0, -120, 0}, gap, {0, kDataFedNo, 0}, {80, 80, 0}}},
        {2, 0, {{60, kDataFedNo, 0}, {0, -60, 0}, {0, 0, 0}, gap, {40, kDataFedNo, 0}, {20, -20, 0}}},
        {3, 0, {{7, 0, 0}, {8, 0, 0}, {9, 0, 0}, gap, {11, 0, 0}, {12, 0, 0}}},
        {4, 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, gap, {5, 0, 0}, {6, 0, 0}}},
        {10, 0, {{100, 60, 7}, {120, 0, 8}, {0, 0, 9}, gap, {0, 40, 11}, {80, 20, 12}}},
        {11, 0, {{100.0 / 60.0 * 100.0, 0, 0}, {kDataFedNo, 0, 0}, {kDataFedNo, 0, 0}, gap, {kDataFedNo, 0, 0}, {400, 0, 0}}},
        {13, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        {14, 0, {{100, 60, -40}, {120, 0, -120}, {0, 0, 0}, gap, {0, 40, 40}, {80, 20, -60}}},
        {15, 0, {{37.5, kDataFedNo, kDataFedNo}, {0, kDataFedNo, kDataFedNo}, {kDataFedNo, kDataFedNo, kDataFedNo}, gap, {100, kDataFedNo, kDataFedNo}, {20, kDataFedNo, kDataFedNo}}},
        {16, 0, {{100, 60, -40}, {120, 0, -120}, {0, 0, 0}, gap, {0, 40, 40}, {80, 20, -60}}},
        {17, 0, {{100, 0, kDataFedNo}, {120, 20, kDataFedNo}, {0, -120, kDataFedNo}, gap, {0, kDataFedNo, kDataFedNo}, {80, 80, kDataFedNo}}},
        {18, 0, {{60, 0, kDataFedNo}, {0, -60, kDataFedNo}, {0, 0, kDataFedNo}, gap, {40, kDataFedNo, kDataFedNo}, {20, -20, kDataFedNo}}},
        {19, 0, {{kDataFedNo, kDataFedNo, kDataFedNo}, {120, 0, 120}, {0, 0, 0}, gap, {0, 40, -40}, {80, 20, 60}}},
        {20, 0, {{kDataFedNo, kDataFedNo, kDataFedNo}, {120, 0, 120}, {0, 0, 0}, gap, {0, 40, -40}, {80, 20, 60}}},
        {21, 0, {{100, kDataFedNo, kDataFedNo}, {120, kDataFedNo, kDataFedNo}, {0, kDataFedNo, kDataFedNo}, gap, {0, kDataFedNo, kDataFedNo}, {80, kDataFedNo, kDataFedNo}}},
        {22, 0, {{100, 60, 40}, {120, 0, 120}, {0, 0, 0}, gap, {0, 40, -40}, {80, 20, 60}}},
        // The advance-decline line carries its sum over the gap.
        {23, 0, {{40, 0, 0}, {160, 0, 0}, {160, 0, 0}, gap, {120, 0, 0}, {180, 0, 0}}},
        // Windows of two places; the gap's values count in the window that holds it.
        {24, 2, {{kDataFedNo, 0, 0}, {220.0 / 60.0, 0, 0}, {kDataFedNo, 0, 0}, gap, {90.0 / 70.0, 0, 0}, {80.0 / 60.0, 0, 0}}},
        {25, 2, {{kDataFedNo, 0, 0}, {160, 0, 0}, {120, 0, 0}, gap, {20, 0, 0}, {20, 0, 0}}},
        {26, 0, {{100, 60, 40}, {120, 0, 120}, {0, 0, 0}, gap, {0, 40, -40}, {80, 20, 60}}},
        {27, 0, {{100, 60, 0}, {120, 0, 120}, {0, 0, 0}, gap, {0, 40, -40}, {80, 20, 60}}},
        {28, 0, {{10000, 0, 0}, {12000, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {8000, 0, 0}}},
        {29, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        {30, 0, {{60, 0, 0}, {0, 0, 0}, {0, 0, 0}, gap, {40, 0, 0}, {20, 0, 0}}},
        // The first change is the open interest; after a gap the change is 0.
        {31, 0, {{100, 100, 0}, {120, 20, 0}, {0, -120, 0}, gap, {0, 0, 0}, {80, 80, 0}}},
        {32, 0, {{100, kDataFedNo, kDataFedNo}, {120, kDataFedNo, kDataFedNo}, {0, kDataFedNo, kDataFedNo}, gap, {0, kDataFedNo, kDataFedNo}, {80, kDataFedNo, kDataFedNo}}},
        {33, 0, {{100, kDataFedNo, kDataFedNo}, {120, kDataFedNo, kDataFedNo}, {0, kDataFedNo, kDataFedNo}, gap, {0, kDataFedNo, kDataFedNo}, {80, kDataFedNo, kDataFedNo}}},
        {34, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        {35, 0, {{60, 0, 0}, {0, 0, 0}, {0, 0, 0}, gap, {40, 0, 0}, {20, 0, 0}}},
        {36, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        // Compared symbol and the chosen data items: a value of exactly 0 is no value.
        {37, 0, {{100, 0, 0}, {120, 0, 0}, {kDataFedNo, 0, 0}, gap, {kDataFedNo, 0, 0}, {80, 0, 0}}},
        {38, 0, {{100, 0, 0}, {120, 0, 0}, {kDataFedNo, 0, 0}, gap, {kDataFedNo, 0, 0}, {80, 0, 0}}},
        {40, 0, {{100, 0, 0}, {120, 0, 0}, {kDataFedNo, 0, 0}, gap, {kDataFedNo, 0, 0}, {80, 0, 0}}},
        {201, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        {206, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
        {213, 0, {{100, 0, 0}, {120, 0, 0}, {0, 0, 0}, gap, {0, 0, 0}, {80, 0, 0}}},
    };
    // All cases share the same elements, so the rows above can be compared with each other: id 14
    // subtracts the first value from the second, id 22 the second from the first.
    const std::vector<DataFedElement> elements = DataFedSixElements();
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(c.nID, 1, c.nP1);
        ASSERT_TRUE(p != NULL) << c.nID;
        ASSERT_EQ(1, DataFedRun(p.get(), elements)) << c.nID;
        const std::string name = "id " + std::to_string(c.nID);
        DataFedExpectLines(*p, c.lines, name.c_str());
        for (int i = 0; i < p->GetValueCount(); ++i)
        {
            // There is one record per element, so indexes stay aligned with the input. The gap
            // keeps its record, with date 0.
            EXPECT_EQ(elements[(size_t)i].nDate, p->GetValueRecord(i)->GetDate()) << name << " element " << i;
            EXPECT_EQ(0, p->GetValueRecord(i)->GetTime()) << name;
        }
    }
}

TEST(DataFedIndicators, InstitutionShareOfBuyAndSellShares)
{
    std::unique_ptr<CIndicatorBase> p = DataFedCreate(9);
    ASSERT_EQ(1, DataFedRun(p.get(), {{20240101, {0.3, 0.2, 0, 0}}}));
    DataFedExpectLines(*p, {{25, 30, 20}}, "id 9");
    EXPECT_EQ(3, p->GetDrawStyle());
}

TEST(DataFedIndicators, RatiosWithoutADenominatorShowNoValue)
{
    std::unique_ptr<CIndicatorBase> inOut = DataFedCreate(15);
    std::unique_ptr<CIndicatorBase> gdp = DataFedCreate(11);
    // The inner and outer volumes are both 0 on the first element, so there is no total to divide
    // by. The second gives 10 / (30 + 10) = 25 percent.
    ASSERT_EQ(1, DataFedRun(inOut.get(), {{20240101, {0, 0, 0, 0}}, {20240102, {30, 10, 0, 0}}}));
    // A zero on either side gives no value: 5 over 0 can't be divided, and 0 over 4 is treated as
    // missing data and not as 0 percent. The last element gives 5 / 4 = 125 percent.
    ASSERT_EQ(1, DataFedRun(gdp.get(), {{20240101, {5, 0, 0, 0}}, {20240102, {0, 4, 0, 0}}, {20240103, {5, 4, 0, 0}}}));
    EXPECT_EQ(kDataFedNV, inOut->GetLineValue(0, 0));
    EXPECT_EQ(25.0, inOut->GetLineValue(1, 0));
    EXPECT_EQ(kDataFedNV, gdp->GetLineValue(0, 0));
    EXPECT_EQ(kDataFedNV, gdp->GetLineValue(1, 0));
    EXPECT_EQ(125.0, gdp->GetLineValue(2, 0));
}

TEST(DataFedIndicators, WindowsShowNothingOnTheirFirstNineElements)
{
    // Two elements without data in front; the first with data is element 2.
    std::vector<DataFedElement> elements;
    // The first value runs 3, 4, 5 and so on while the second stays at 2, so each window has a
    // different result.
    for (int i = 0; i < 14; ++i)
        elements.push_back({i < 2 ? 0 : 20240101 + i, {3.0 + i, 2.0, 0, 0}});
    for (int nID : {24, 25})
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(nID, 1, 10);
        ASSERT_EQ(1, DataFedRun(p.get(), elements)) << nID;
        // The window counts from the first element with data: with a length of 10 starting at
        // element 2, the first full window ends at element 2 + 9 = 11.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(kDataFedNV, p->GetLineValue(i, 0)) << nID << " element " << i;
        for (int i = 11; i < 14; ++i)
        {
            double up = 0, down = 0;
            // The expected result is summed afresh over the ten elements that end at i. For i = 11
            // the advances 5 to 14 add up to 95 and the declines to 20, so id 24 shows 4.75 and id
            // 25 shows 75.
            for (int j = i - 9; j <= i; ++j)
            {
                up += elements[(size_t)j].v[0];
                down += elements[(size_t)j].v[1];
            }
            EXPECT_DOUBLE_EQ(nID == 24 ? up / down : up - down, p->GetLineValue(i, 0)) << nID << " element " << i;
        }
    }
}

TEST(DataFedIndicators, ADRWithoutDeclinesShowsNoValue)
{
    std::unique_ptr<CIndicatorBase> p = DataFedCreate(24, 1, 2);
    // The window is two elements long. Elements 0 and 1 have no declines at all, so element 1 has
    // no value, while element 2 gives (6 + 4) / (0 + 2) = 5.
    ASSERT_EQ(1, DataFedRun(p.get(), {{20240101, {5, 0, 0, 0}}, {20240102, {6, 0, 0, 0}}, {20240103, {4, 2, 0, 0}}}));
    EXPECT_EQ(kDataFedNV, p->GetLineValue(1, 0));
    EXPECT_EQ(5.0, p->GetLineValue(2, 0));
    // Nothing of the panel's range comes from the empty window.
    double dMax = 0, dMin = 0;
    ASSERT_TRUE(p->ComputeRange(0, 2, dMax, dMin));
    EXPECT_EQ(5.0, dMax);
    EXPECT_EQ(5.0, dMin);
}

TEST(DataFedIndicators, OpenInterestFirstChangeIsTheOpenInterest)
{
    std::unique_ptr<CIndicatorBase> p = DataFedCreate(31);
    // The first element counts as a change from 0, so it gives 1500, and the second gives 1620 -
    // 1500 = 120. The balance ids 1 and 2 show no change on their first element instead.
    ASSERT_EQ(1, DataFedRun(p.get(), {{20240101, {1500, 0, 0, 0}}, {20240102, {1620, 0, 0, 0}}}));
    EXPECT_EQ(1500.0, p->GetLineValue(0, 0));
    EXPECT_EQ(1500.0, p->GetLineValue(0, 1));
    EXPECT_EQ(120.0, p->GetLineValue(1, 1));
}

TEST(DataFedIndicators, MissingOrEmptyInputFails)
{
    // The ids are taken from different kinds of series. A null list must fail even when the count
    // claims four elements.
    for (int nID : {1, 9, 14, 24, 32, 38, 203})
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(nID, 1, 3);
        CTABarList empty;
        EXPECT_EQ(0, p->Calc(NULL, &empty, 0, -1, 5)) << nID;
        EXPECT_EQ(0, p->Calc(NULL, NULL, 4, 3, 5)) << nID;
    }
    // ADR, OBOS and the retail buy series need every element; the others skip a missing one.
    for (int nID : {24, 25, 34, 35})
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(nID, 1, 1);
        DataFedInput input;
        const std::vector<TAData_4> packed = DataFedPack(DataFedSixElements());
        ASSERT_TRUE(ConvertTAData(input.list, p.get(), packed.data(), 6, 5));
        // The record is deleted before its slot is emptied, since nothing else points to it
        // afterwards. The input's destructor then must not find the old pointer, or it would free
        // the record twice.
        delete input.list.GetAt(2);
        input.list.SetAt(2, NULL);
        // Id 35 is the counterexample: it is the one id of the four that gets past the missing
        // element.
        EXPECT_EQ(nID == 35 ? 1 : 0, p->Calc(NULL, &input.list, 6, 5, 5)) << nID;
    }
}

TEST(DataFedIndicators, NoMemoryForTheWorkArraysFailsQuietly)
{
    const std::vector<TAData_4> packed = DataFedPack(DataFedSixElements());
    // The text parameter matters to ids 38 and 40, which keep it; ids 1 and 24 run with the same
    // call to show that the plain series fail in the same way.
    for (int nID : {38, 39, 40, 1, 24})
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(nID, 1, 2, NULL, "A01");
        // The object and its input are built before the failure is armed, so their allocations are
        // not counted.
        DataFedInput input;
        ASSERT_TRUE(ConvertTAData(input.list, p.get(), packed.data(), 6, 5));
        // The start value is neither of the results the calculation gives here, so a 0 below
        // really comes from Calc.
        int nResult = -1;
        {
            // The first allocation of the calculation fails.
            CChartAllocFailure failure(1);
            // The inner block ends the arming before the checks and the second run, which need
            // memory again. HasFailed proves that the calculation did allocate and that the
            // failure was met.
            nResult = p->Calc(NULL, &input.list, 6, 5, 5);
            EXPECT_TRUE(failure.HasFailed()) << nID;
        }
        EXPECT_EQ(0, nResult) << nID;
        // With memory the same calculation succeeds.
        p->ClearValues();
        // The values are cleared first so that nothing from the failed run can add to the count.
        // Six values are expected, the gap included.
        EXPECT_EQ(1, p->Calc(NULL, &input.list, 6, 5, 5)) << nID;
        EXPECT_EQ(6, p->GetValueCount()) << nID;
    }
}

TEST(DataFedIndicators, NoMemoryForTheObjectGivesNone)
{
    // The first allocation is the one for the object itself, so creation has to return null
    // instead of throwing.
    CChartAllocFailure failure(1);
    CIndicatorBase* p = CreateDataFedIndicator(22, 1, 0, 0, 0, "", NULL);
    EXPECT_TRUE(failure.HasFailed());
    EXPECT_TRUE(p == NULL);
    // Deleting null does nothing; this frees the object in case the test fails and one was made
    // after all.
    delete p;
}

TEST(DataFedIndicators, StylesNamesAndWarmUp)
{
    struct Case
    {
        int nID;
        int nStyle;
        int nMaxPeriod; // with p1 = 7
        std::vector<std::string> names;
    };
    // With p1 = 7 the third column shows where the warm-up comes from: 7 where it follows p1, and
    // 1, 300 or 500 where the class fixes it.
    const Case cases[] = {
        {1, 12, 1, {"融資", "差額"}},
        {2, 12, 1, {"融券", "差額"}},
        {3, 1, 1, {"券資比"}},
        {4, 1, 1, {"當日沖銷"}},
        {6, 12, 7, {"投信持股", "買賣超"}},
        {9, 3, 7, {"交易比重", "買進比重", "賣出比重"}},
        {10, 4, 7, {"申報家數", "申報人數", "申報總市值"}},
        {11, 7, 7, {"GDP比例"}},
        {12, 12, 7, {"主力累計買賣超", "買賣超"}},
        {14, 11, 7, {"內盤量", "外盤量", "差值"}},
        {17, 12, 7, {"開盤委買", "差值"}},
        {20, 11, 7, {"委買均", "委賣均", "差值"}},
        {22, 13, 500, {"上漲家數", "下跌家數", "差值"}},
        {23, 1, 300, {"騰落指標"}},
        {24, 1, 7, {"ADR"}},
        {26, 13, 7, {"漲停家數", "跌停家數", "差值"}},
        {27, 11, 7, {"上漲量", "下跌量", "差值"}},
        {31, 12, 7, {"未平倉", "未平倉變化"}},
        {36, 1, 7, {"強弱指標"}},
        {201, 1, 1, {"時間價值"}},
        {206, 1, 1, {"Vega"}},
        {207, 1, 1, {"Rho"}},
        {212, 1, 1, {"量 P/C"}},
        {213, 1, 1, {"倉 P/C"}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(c.nID, 1, 7);
        ASSERT_TRUE(p != NULL) << c.nID;
        EXPECT_EQ(c.nStyle, p->GetDrawStyle()) << c.nID;
        EXPECT_EQ(c.nMaxPeriod, p->GetMaxPeriod()) << c.nID;
        // The shorter name lists hold for classes that give one name to all their lines, so an
        // index past the list falls back to the first name.
        for (int k = 0; k < p->GetLineCount(); ++k)
        {
            CString str;
            p->GetLineName(str, k, NULL);
            // A single name is every line's.
            const std::string expected = c.names[(size_t)k < c.names.size() ? (size_t)k : 0];
            EXPECT_EQ(expected, std::string(str)) << c.nID << " line " << k;
        }
    }
    // On an index the institutional series are cumulative.
    std::unique_ptr<CIndicatorBase> index = DataFedCreate(5, 2);
    CString str;
    index->GetLineName(str, 0, NULL);
    EXPECT_EQ(std::string("外資累計買賣超"), std::string(str));
    // Ids of other families and gaps in the numbering have no class here.
    for (int nID : {0, 41, 200, 214, 1001, 2001, 3001})
        EXPECT_TRUE(DataFedCreate(nID).get() == NULL) << nID;
}

TEST(DataFedIndicators, RecalculationKeepsServiceSeriesAndRedoesOrderFlow)
{
    // The indicator is calculated on six elements and recalculated on five, so the number of
    // values tells whether the second list was used.
    const std::vector<TAData_4> packed = DataFedPack(DataFedSixElements());
    for (int nID : {1, 14, 21, 24, 32, 210})
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(nID, 1, 2);
        DataFedInput input;
        ASSERT_TRUE(ConvertTAData(input.list, p.get(), packed.data(), 6, 5));
        ASSERT_EQ(1, p->Calc(NULL, &input.list, 6, 5, 5)) << nID;
        // Drop the last element: a recalculation of the order-flow and basis series sees it gone.
        FreeBarList(input.list);
        // The old records are already freed here, so values that are kept must not depend on the
        // first input list.
        const std::vector<TAData_4> shorter(packed.begin(), packed.begin() + 5);
        ASSERT_TRUE(ConvertTAData(input.list, p.get(), shorter.data(), 5, 5));
        // Recalc reports success in both cases, so the return value can't show whether anything
        // was calculated.
        EXPECT_EQ(1, p->Recalc(NULL, &input.list, 5, 4, 0, 5)) << nID;
        // Of the ids in the loop, 14, 21 and 32 are redone and end with 5 values, while 1, 24 and
        // 210 keep their 6.
        const bool bRedone = (nID >= 14 && nID <= 21) || nID == 32 || nID == 33;
        EXPECT_EQ(bRedone ? 5 : 6, p->GetValueCount()) << nID;
    }
}

TEST(DataFedIndicators, StrengthAxisMayGoBelowZeroAndOptionsRangeOverTheirLine)
{
    EXPECT_TRUE(DataFedCreate(36)->AllowsNegativeAxis(NULL));
    EXPECT_FALSE(DataFedCreate(35)->AllowsNegativeAxis(NULL));
    std::unique_ptr<CIndicatorBase> p = DataFedCreate(204);
    ASSERT_EQ(1, DataFedRun(p.get(), {{20240101, {2.25, 0, 0, 0}}, {20240102, {-1.5, 0, 0, 0}}, {20240103, {0.5, 0, 0, 0}}}));
    // The start values lie on the wrong side of every possible result, so a range that is left
    // untouched fails the checks.
    int nMax = -99, nMin = 99;
    // The range is rounded outwards to whole numbers: 2.25 becomes 3 and -1.5 becomes -2.
    p->GetIntRange(nMax, nMin, 0, 2);
    EXPECT_EQ(3, nMax);
    EXPECT_EQ(-2, nMin);
}

// With the chart engine's symbol.
class DataFedIndicatorsKeyTest : public CTAObjFixture
{
protected:
    // A record as the service delivers it: the date and up to four whole values.
    void AddServiceRecord(int nType, INT32 nDate, INT32 nValue0, INT32 nValue1)
    {
        // The two values go into the open and high fields, and the rest of the record stays zero.
        OVServiceBar b = {};
        b.nDate = nDate;
        b.nOpen = nValue0;
        b.nHigh = nValue1;
        const BYTE* p = reinterpret_cast<const BYTE*>(&b);
        std::vector<BYTE>& v = feed.taData[std::make_pair(std::string(kID), nType)];
        // The feed holds raw bytes, and records are appended in the order of the calls, so callers
        // add them by rising date.
        v.insert(v.end(), p, p + sizeof(b));
    }
};

TEST_F(DataFedIndicatorsKeyTest, OptionValueTextsAndUnits)
{
    MakeKey();
    struct Case
    {
        int nID;
        double dValue;
        const char* pszText;
        const char* pszUnit;
    };
    // The option values have four decimals even though 2 is passed as the decimal count below:
    // 0.123456 becomes "0.1235". Id 202 turns the fraction 0.2534 into whole percent, and id 210
    // shows dashes for 0.
    const Case cases[] = {
        {203, 0.123456, "0.1235", ""}, {204, 1.5, "1.5000", ""},  {205, -0.04321, "-0.0432", ""},
        {206, 12.0, "12.0000", ""},    {202, 0.2534, "25", "%"}, {210, 0.0, "--", "%"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(c.nID);
        CString strText, strUnit;
        p->FormatValue(key, 0, c.dValue, 2, strText);
        p->GetUnitText(key, 8, 1.0, 0, strUnit);
        EXPECT_EQ(std::string(c.pszText), std::string(strText)) << c.nID;
        EXPECT_EQ(std::string(c.pszUnit), std::string(strUnit)) << c.nID;
        CString strNone;
        // A missing value reads "N/A" for all of these ids, including id 210, whose zero has a
        // text of its own.
        p->FormatValue(key, 0, kDataFedNV, 2, strNone);
        EXPECT_EQ(std::string("N/A"), std::string(strNone)) << c.nID;
    }
}

TEST_F(DataFedIndicatorsKeyTest, IndexInstitutionsSumFromTheFirstLoadedBar)
{
    SetHistory(8, DailyBars(20170601, 20), 20170620);
    feed.taKinds = {{CTAObj::GetIndicatorType(5), 2}};
    // The two values have different patterns, so a line that reads the wrong one is noticed.
    for (int i = 0; i < 20; ++i)
        AddServiceRecord(CTAObj::GetIndicatorType(5), TAFixtureAddDays(20170601, i), 10 * (i + 1), 5000 + i);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    // Three warm-up bars, six loaded, two empty slots.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 8, 6, 3, 0, FALSE));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 5, ""));
    CTADataSeries* pSeries = obj.FindSeries(CTAObj::GetIndicatorType(5), "", NULL);
    ASSERT_TRUE(pSeries != NULL);
    // The series has a slot for each place of the window, 3 + 6 + 2 = 11, and the loops below rely
    // on these indexes.
    ASSERT_EQ(11, pSeries->GetCapacity());

    // One series feeds three indicators: id 5 on symbol type 2 sums the net values, id 5 on type 1
    // shows the delivered holdings, and id 12 sums even on type 1. All three get the engine as
    // owner, because they need its price window.
    std::unique_ptr<CIndicatorBase> index = DataFedCreate(5, 2, 0, &obj);
    std::unique_ptr<CIndicatorBase> stock = DataFedCreate(5, 1, 0, &obj);
    std::unique_ptr<CIndicatorBase> force = DataFedCreate(12, 1, 0, &obj);
    for (CIndicatorBase* p : {index.get(), stock.get(), force.get()})
    {
        DataFedInput input;
        ASSERT_TRUE(ConvertTAData(input.list, p, pSeries->GetBuffer(), pSeries->GetCapacity(), pSeries->GetLayout()));
        // Index 10 is the last slot, so the run covers the empty slots too.
        ASSERT_EQ(1, p->Calc(key, &input.list, input.Count(), 10, pSeries->GetLayout()));
        ASSERT_EQ(11, p->GetValueCount());
    }
    // The window holds 12 to 20 June (day d of June carries 10 d and 4999 + d); bars 3 to 8 are
    // loaded, 0 to 2 are warm-up.
    for (int i = 0; i < 3; ++i)
    {
        // The warm-up bars show 0 and not a missing value, and they add nothing to the sum.
        EXPECT_EQ(0.0, index->GetLineValue(i, 0)) << i;
        EXPECT_EQ(0.0, index->GetLineValue(i, 1)) << i;
    }
    double sum = 0;
    for (int i = 3; i < 9; ++i)
    {
        // Index i is day i + 12 of June. Bar 3 is the 15th with a net of 150, and the sum grows to
        // 150 + 160 + 170 + 180 + 190 + 200 = 1050 on bar 8.
        const double net = 10.0 * (i + 12);
        sum += net;
        EXPECT_EQ(sum, index->GetLineValue(i, 0)) << i;
        EXPECT_EQ(net, index->GetLineValue(i, 1)) << i;
        EXPECT_EQ(sum, force->GetLineValue(i, 0)) << i;
        // The holding is 4999 plus the day, which is 5011 + i: bar 3 shows 5014. It is shown as
        // delivered, without summing.
        EXPECT_EQ(5011.0 + i, stock->GetLineValue(i, 0)) << i;
        EXPECT_EQ(net, stock->GetLineValue(i, 1)) << i;
    }
    // The first empty slot shows 0; the sum of the last loaded bar is not carried on.
    EXPECT_EQ(0.0, index->GetLineValue(9, 0));
    // Without a price window there is nothing to sum over.
    std::unique_ptr<CIndicatorBase> alone = DataFedCreate(5, 1, 0, NULL);
    DataFedInput input;
    ASSERT_TRUE(ConvertTAData(input.list, alone.get(), pSeries->GetBuffer(), pSeries->GetCapacity(), pSeries->GetLayout()));
    // This is symbol type 1, whose holdings are not summed, and it still fails without an owner.
    EXPECT_EQ(0, alone->Calc(key, &input.list, input.Count(), 10, pSeries->GetLayout()));
}

namespace {

// A colour scheme with a distinct colour per entry the panels use.
void DataFedColors(CColorSet& colors)
{
    // All entries get a neutral grey first, so an entry the test doesn't name can't be mistaken
    // for one it counts. The calls below then overwrite theirs, so this loop has to come first.
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, RGB(250, 250, 250));
    colors.SetColor(CIndicatorBase::ClrBackground, RGB(255, 255, 255));
    colors.SetColor(CIndicatorBase::ClrBG, RGB(240, 240, 240));
    colors.SetColor(CIndicatorBase::ClrText, RGB(10, 10, 10));
    colors.SetColor(CIndicatorBase::ClrChartGrid, RGB(128, 128, 128));
    colors.SetColor(CIndicatorBase::ClrPriceUp, RGB(200, 0, 100));
    colors.SetColor(CIndicatorBase::ClrPriceDown, RGB(0, 100, 200));
    colors.SetColor(CIndicatorBase::ClrLine1, RGB(11, 22, 33));
    colors.SetColor(CIndicatorBase::ClrLine1 + 1, RGB(44, 55, 66));
    colors.SetColor(CIndicatorBase::ClrLine1 + 2, RGB(77, 88, 99));
    colors.SetColor(CIndicatorBase::ClrUpDownLine, RGB(0, 0, 255));
    colors.SetColor(CIndicatorBase::ClrBarPriceUp, RGB(255, 0, 0));
    colors.SetColor(CIndicatorBase::ClrBarPriceDown, RGB(0, 160, 0));
}

} // namespace

TEST_F(DataFedIndicatorsKeyTest, AdvanceDeclinePanelDrawsAdvancesUpAndDeclinesDown)
{
    SetHistory(8, DailyBars(20170601, 10), 20170610);
    const int nType = CTAObj::GetIndicatorType(22);
    feed.taKinds = {{nType, 2}};
    // Advancing issues 300, 310, ...; declining issues 100, 110, ...
    for (int i = 0; i < 10; ++i)
        AddServiceRecord(nType, TAFixtureAddDays(20170601, i), 300 + 10 * i, 100 + 10 * i);
    MakeKey();
    CColorSet colors;
    DataFedColors(colors);
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 10, TRUE));
    // All ten bars are loaded, without warm-up, so bar indexes and days match one to one.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 10, 10, 0, 0, FALSE));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 22, ""));
    CTADataSeries* pSeries = obj.FindSeries(nType, "", NULL);
    ASSERT_TRUE(pSeries != NULL);

    std::unique_ptr<CIndicatorBase> ind = DataFedCreate(22, 1, 0, &obj);
    DataFedInput input;
    ASSERT_TRUE(ConvertTAData(input.list, ind.get(), pSeries->GetBuffer(), pSeries->GetCapacity(), pSeries->GetLayout()));
    // The indicator is not added to the engine here, so the test sets the valid count itself
    // before calculating.
    ind->SetValidCount(input.Count());
    ASSERT_EQ(1, ind->Calc(key, &input.list, input.Count(), 9, pSeries->GetLayout()));
    EXPECT_EQ(200.0, ind->GetLineValue(9, 2));

    const CRect rcPanel(0, 0, 300, 160), rcAxis(300, 0, 360, 160);
    double dMax = 0, dMin = 0, dStep = 0;
    int nLabels = 0;
    // The scale is prepared before drawing, and the position of the zero line below is worked out
    // from the panel range.
    ind->PrepareScale(key, 0, 9, rcPanel, 12, 0, 0, dMax, dMin, dStep, nLabels);
    // The range holds the advances and, below zero, the declines drawn downwards.
    EXPECT_GE(dMax, 390.0);
    // Declines are stored as positive numbers up to 190, so a lower end of -190 or less proves
    // that the scale takes them as negative.
    EXPECT_LE(dMin, -190.0);

    // The canvas covers the 300 pixels of the panel and the 60 of the axis beside it, and starts
    // in the background colour.
    CDibCanvas shot(360, 160, colors.GetColor(CIndicatorBase::ClrBackground));
    TADrawContext ctx;
    // This fills the whole context first, so the fields not set below have defined values.
    InitDrawContext(ctx);
    ctx.pKey = key;
    ctx.rcPanel = rcPanel;
    ctx.rcAxis = rcAxis;
    ctx.rcClip = CRect(0, 0, 360, 160);
    ctx.nFirst = 0;
    ctx.nLast = 9;
    ctx.nBarWidth = 10;
    ctx.pBars = obj.GetDisplayBars();
    ctx.nBarCount = obj.GetDisplayCount();
    ind->DrawBody(shot.DC(), ctx);

    // The row of the value 0 splits the picture. Row y0 itself belongs to neither half in the
    // counts below, because a rectangle's bottom edge is exclusive and the lower half starts at y0
    // + 1.
    const int y0 = CIndicatorBase::ValueToY(CIndicatorBase::DrawArea(ctx), 0, ind->GetPanelMax(), ind->GetPanelMin());
    const COLORREF crUp = colors.GetColor(CIndicatorBase::ClrBarPriceUp);
    const COLORREF crDown = colors.GetColor(CIndicatorBase::ClrBarPriceDown);
    const COLORREF crDiff = colors.GetColor(CIndicatorBase::ClrUpDownLine);
    // Each colour is counted twice: some pixels on its own side of zero, and none on the other.
    EXPECT_GT(shot.Count(CRect(0, 0, 360, y0), crUp), 0);
    EXPECT_EQ(0, shot.Count(CRect(0, y0 + 1, 360, 160), crUp));
    EXPECT_GT(shot.Count(CRect(0, y0 + 1, 360, 160), crDown), 0);
    EXPECT_EQ(0, shot.Count(CRect(0, 0, 360, y0), crDown));
    // The difference (200) is a line above zero.
    EXPECT_GT(shot.Count(CRect(0, 0, 360, y0), crDiff), 0);
    EXPECT_EQ(0, shot.Count(CRect(0, y0 + 1, 360, 160), crDiff));
    // The legend colours are the bars' and the line's.
    EXPECT_EQ(crUp, ind->GetLineColor(0));
    EXPECT_EQ(crDown, ind->GetLineColor(1));
    EXPECT_EQ(crDiff, ind->GetLineColor(2));
    EXPECT_EQ(colors.GetColor(CIndicatorBase::ClrText), ind->GetLineColor(3));
}

TEST_F(DataFedIndicatorsKeyTest, ComparedSymbolAndDataItemNames)
{
    // The third field of a row is the code that is looked up. "E02" finds the second row, and the
    // name is made of its first and fourth fields, "CPI" and "Prices".
    feed.infoData[8] = "GDP,x,E01,Gross product\nCPI,y,E02,Prices\n";
    // The first and fourth fields are equal here, and the expected name has the word just once.
    feed.infoData[10] = "Gold,a,C07,Gold\n";
    MakeKey();
    struct Case
    {
        int nID;
        const char* pszParam;
        const char* pszName;
    };
    // Without a quote-data manager a symbol shows its id; without info table 11 a code shows itself.
    const Case cases[] = {
        {37, "2317,5", "2317"}, {38, "E02", "CPIPrices"}, {39, "C07", "Gold"}, {40, "F01", "F01"}};
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DataFedCreate(c.nID, 1, 0, NULL, c.pszParam);
        // The parameter is kept whole, including the part after the comma, although the name of id
        // 37 shows just the part before it.
        EXPECT_EQ(std::string(c.pszParam), std::string(p->GetParamText())) << c.nID;
        CString str;
        p->GetLineName(str, 0, key);
        EXPECT_EQ(std::string(c.pszName), std::string(str)) << c.nID;
    }
    // Other ids keep no text parameter.
    EXPECT_TRUE(DataFedCreate(13, 1, 0, NULL, "2317,5")->GetParamText().IsEmpty());
}

TEST_F(DataFedIndicatorsKeyTest, EngineRunsFillTheDataFedPanels)
{
    SetHistory(8, DailyBars(20170601, 10), 20170610);
    // Two ids are chosen whose update differs: id 22 keeps its values and id 14 is calculated
    // again.
    const int nBreadth = CTAObj::GetIndicatorType(22), nInOut = CTAObj::GetIndicatorType(14);
    feed.taKinds = {{nBreadth, 2}, {nInOut, 2}};
    for (int i = 0; i < 10; ++i)
    {
        AddServiceRecord(nBreadth, TAFixtureAddDays(20170601, i), 300 + 10 * i, 100 + 10 * i);
        AddServiceRecord(nInOut, TAFixtureAddDays(20170601, i), 1000 + i, 1500 - i);
    }
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 10, 10, 0, 0, FALSE));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 22, ""));
    ASSERT_TRUE(obj.LoadIndicatorData(key, 14, ""));
    // The order of these two calls fixes the panel numbers used below: id 22 is sub-chart 0 and id
    // 14 is sub-chart 1.
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(22, 1, 0, 0, 0, ""), FALSE));
    ASSERT_TRUE(obj.AddIndicator(obj.CreateIndicator(14, 1, 0, 0, 0, ""), FALSE));
    // The advance-decline class fixes its warm-up at 500 bars.
    EXPECT_EQ(500, obj.GetMaxParamPeriod());

    // Values are cleared before the full run. Here the engine converts the series itself, where
    // the tests above call ConvertTAData by hand.
    obj.ClearIndicatorValues();
    ASSERT_TRUE(obj.CalcSubCharts(key, 0, 9));
    CIndicatorBase* pBreadth = obj.GetSubChart(0);
    CIndicatorBase* pInOut = obj.GetSubChart(1);
    ASSERT_EQ(10, pBreadth->GetValueCount());
    ASSERT_EQ(10, pInOut->GetValueCount());
    for (int i = 0; i < 10; ++i)
    {
        // The dates show that the service's records lie on the right bars, not just that the
        // values come in the right order.
        EXPECT_EQ(TAFixtureAddDays(20170601, i), pBreadth->GetValueRecord(i)->GetDate()) << i;
        EXPECT_EQ(300.0 + 10 * i, pBreadth->GetLineValue(i, 0)) << i;
        EXPECT_EQ(100.0 + 10 * i, pBreadth->GetLineValue(i, 1)) << i;
        EXPECT_EQ(200.0, pBreadth->GetLineValue(i, 2)) << i;
        EXPECT_EQ(1000.0 + i, pInOut->GetLineValue(i, 0)) << i;
        EXPECT_EQ(1500.0 - i, pInOut->GetLineValue(i, 1)) << i;
        // Id 14 subtracts the first value from the second: (1500 - i) - (1000 + i) = 500 - 2i, so
        // the line falls by 2 a day.
        EXPECT_EQ(500.0 - 2 * i, pInOut->GetLineValue(i, 2)) << i;
    }
    // The update run keeps the service's breadth series and recomputes the order flow.
    ASSERT_TRUE(obj.UpdateSubCharts(key, 0, 9, 1));
    // The count must still be 10 after the update: neither indicator may lose its values or append
    // a second set.
    EXPECT_EQ(10, pBreadth->GetValueCount());
    EXPECT_EQ(10, pInOut->GetValueCount());
    // The last bar gives 1491 - 1009 = 482, the same as after the full run.
    EXPECT_EQ(482.0, pInOut->GetLineValue(9, 2));
}
