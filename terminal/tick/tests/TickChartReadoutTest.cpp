// The minute chart's cursor read-outs: the inspector rows and their colours, the status-bar text
// and the time and value labels beside the axes.
#include "TickChartTestScene.h"

namespace {

// Big5 labels of the string table.
const char kLabelName[] = "\xb0\xd3\xab\x7e\xa6\x57\xba\xd9";                // 商品名稱
const char kLabelTickTime[] = "\xae\xc9\xb6\xa1(\xa6\xa8\xa5\xe6)";          // 時間(成交)
const char kLabelPrice[] = "\xa6\xa8\xa5\xe6";                               // 成交
const char kLabelChange[] = "\xba\xa6\xb6\x5e";                              // 漲跌
const char kLabelRatio[] = "\xba\xa6\xb6\x5e\xb4\x54";                       // 漲跌幅
const char kLabelVolume[] = "\xb3\xe6\xb6\x71";                              // 單量
const char kLabelTotal[] = "\xc1\x60\xb6\x71";                               // 總量
const char kLabelMinTime[] = "\xae\xc9\xb6\xa1(\xa4\xc0\xc4\xc1\xb6\x71)";   // 時間(分鐘量)
const char kLabelMinVolume[] = "\xa4\xc0\xc4\xc1\xb6\x71";                   // 分鐘量
const char kLabelCursor[] = "\xb4\xe5\xbc\xd0";                              // 游標

class MinuteChartReadout : public CMinuteChartScene
{
protected:
    std::vector<std::string> Labels(const std::vector<InspectItem>& items)
    {
        std::vector<std::string> v;
        for (const InspectItem& item : items)
            v.push_back((LPCTSTR)item.label);
        return v;
    }
    ChartPos PointAt(int nIndex, double dValue)
    {
        ChartPos pos = {};
        pos.time = pos.bar = nIndex;
        pos.value = dValue;
        pos.date = kChartToday;
        return pos;
    }
};

TEST_F(MinuteChartReadout, BeforeTheFirstTickTheValuesReadNA)
{
    AddSymbol("2330.TW", 1, "TSMC");
    Open("2330.TW");
    std::vector<InspectItem> items;
    ASSERT_EQ(6, wnd.GetInspectItems(0, PointAt(-1, 590), items));
    const std::vector<std::string> labels = {kLabelName, kLabelTickTime, kLabelPrice, kLabelChange, kLabelRatio,
                                             kLabelCursor};
    EXPECT_EQ(labels, Labels(items));
    EXPECT_STREQ("2330.TW", items[0].text) << "the symbol's name";
    for (int i = 1; i <= 4; ++i)
        EXPECT_STREQ("N/A", items[i].text) << i;
    EXPECT_EQ(SceneColor(27), items[0].colour) << "PriceNormal";
    // A panel outside the chart, or no symbol: no rows.
    EXPECT_EQ(0, wnd.GetInspectItems(3, PointAt(0, 590), items));
    pane.pKey = NULL;
    EXPECT_EQ(0, wnd.GetInspectItems(0, PointAt(0, 590), items));
}

struct ReadoutRowCase
{
    int nVolume;
    int nChart;
    int nPanel;
    int nRows;
};

TEST_F(MinuteChartReadout, TickRowsFollowTheVolumeAndTheModeAndTheCursorRowThePanel)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1, 10), 592, 2, '2');
    AddTick("2330.TW", ChartClock(9, 1, 40), 588, 3, '1');
    Open("2330.TW");
    const ReadoutRowCase cases[] = {
        {1, 2, 0, 5 + 1}, // without volume 5
        {2, 3, 0, 7 + 1}, // tick by tick 7
        {2, 2, 0, 9 + 1}, // time mode 9
        {2, 2, 1, 9 + 1}, // the cursor row on the volume panel too
        {3, 2, 1, 9 + 1},
    };
    for (const ReadoutRowCase& c : cases) {
        pane.mode.SetVolume(c.nVolume);
        pane.mode.SetChart(c.nChart);
        wnd.ApplyDrawingSettings();
        std::vector<InspectItem> items;
        EXPECT_EQ(c.nRows, wnd.GetInspectItems(c.nPanel, PointAt(1, Area(TCR_PRICE).top + 5), items))
            << "volume " << c.nVolume << " chart " << c.nChart << " panel " << c.nPanel;
        EXPECT_EQ(std::string(kLabelCursor), std::string(items.back().label));
    }
    pane.mode.SetVolume(2);
    pane.mode.SetChart(2);
    wnd.ApplyDrawingSettings();
    std::vector<InspectItem> items;
    ASSERT_EQ(10, wnd.GetInspectItems(0, PointAt(1, PriceRow(590)), items));
    const std::vector<std::string> labels = {kLabelName,   kLabelTickTime, kLabelPrice,     kLabelChange,
                                             kLabelRatio,  kLabelVolume,   kLabelTotal,     kLabelMinTime,
                                             kLabelMinVolume, kLabelCursor};
    EXPECT_EQ(labels, Labels(items));
    EXPECT_STREQ("09:01:40", items[1].text);
    EXPECT_STREQ("588", items[2].text.Left(3));
    EXPECT_EQ(SceneColor(29), items[2].colour) << "below the previous close: PriceDown";
    EXPECT_EQ(SceneColor(29), items[5].colour) << "side '1': PriceDown";
    EXPECT_STREQ("09:01:00", items[7].text);
    EXPECT_STRNE("N/A", items[8].text) << "the minute is found";
    ASSERT_EQ(1u, wnd.GetMinuteVolumes().size());
    EXPECT_EQ(5u, wnd.GetMinuteVolumes()[0]) << "the minute's 2 + 3";
    std::vector<InspectItem> first;
    wnd.GetInspectItems(0, PointAt(0, 590), first);
    EXPECT_EQ(SceneColor(28), first[2].colour) << "592 above 590: PriceUp";
    EXPECT_EQ(SceneColor(28), first[5].colour) << "side '2': PriceUp";
}

TEST_F(MinuteChartReadout, ATwelfthComparisonIsColouredBenchmark9)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1), 592, 2);
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        ids.push_back("B" + std::to_string(i));
        AddSymbol(ids.back().c_str(), 2, ids.back().c_str(), 1000);
        AddTick(ids.back().c_str(), ChartClock(9, 0, 30), 1000 + i, 1);
    }
    AddComparisons(ids);
    Open("2330.TW");
    ASSERT_EQ(12, wnd.GetBenchmarkCount());
    std::vector<InspectItem> items;
    ASSERT_EQ(6 + 12 * 3, wnd.GetInspectItems(0, PointAt(0, 590), items));
    for (int i = 0; i < 12; ++i) {
        const InspectItem& name = items[6 + 3 * i];
        EXPECT_STREQ(ids[i].c_str(), name.text);
        EXPECT_EQ(SceneColor(79 + std::min(i, 9)), name.colour) << "comparison " << i;
        EXPECT_STREQ(kLabelPrice, items[6 + 3 * i + 1].label);
        EXPECT_EQ(std::to_string(1000 + i), std::string(items[6 + 3 * i + 1].text.Left(4)));
    }
    EXPECT_EQ(SceneColor(88), items[6 + 3 * 11].colour) << "Benchmark_9";
    // Before a comparison's first tick its price reads N/A.
    std::vector<InspectItem> none;
    wnd.GetInspectItems(0, PointAt(-1, 590), none);
    EXPECT_STREQ("N/A", none[6 + 1].text);
}

TEST_F(MinuteChartReadout, TheStatusTextNamesTheTickAndTheQuote)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1, 10), 592, 2, '2');
    Open("2330.TW");
    CString strText;
    wnd.FormatPositionText(0, PointAt(0, 590), strText);
    EXPECT_EQ(0, strText.Find("2330.TW "));
    EXPECT_GT(strText.Find(":09:01"), 0) << (LPCTSTR)strText;
    EXPECT_GT(strText.Find(":592"), 0) << (LPCTSTR)strText;
    EXPECT_GT(strText.Find(":590"), 0) << "the previous close: " << (LPCTSTR)strText;
    // The indicator panel without a tick gives nothing.
    wnd.FormatPositionText(2, PointAt(-1, 0), strText);
    EXPECT_TRUE(strText.IsEmpty());
}

TEST_F(MinuteChartReadout, ValueLabelsSitBesideTheAxesAndHide)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(10, 0), 592, 2);
    Open("2330.TW");
    const int y = PriceRow(592);
    wnd.ShowValueLabel(592, 0, PointAt(0, 592), 0, TRUE);
    CToolYValueWnd& time = wnd.GetTimeLabel();
    CToolYValueWnd& value = wnd.GetValueLabel();
    ASSERT_TRUE(time.IsWindowVisible());
    ASSERT_TRUE(value.IsWindowVisible());
    CString strTime, strValue;
    time.GetWindowText(strTime);
    value.GetWindowText(strValue);
    EXPECT_STREQ("10:00:00", strTime);
    CTickPriceMap map;
    ASSERT_TRUE(wnd.GetPriceMapping(&key, Area(TCR_PRICE), map));
    const double dAtRow = CTickChartWnd::YToPrice(y, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
    EXPECT_EQ(std::to_string((int)dAtRow), std::string(strValue)) << "the price at the row";
    EXPECT_NEAR(592, dAtRow, 1.0);
    CRect rcTime, rcValue;
    time.GetWindowRect(&rcTime);
    value.GetWindowRect(&rcValue);
    wnd.ScreenToClient(&rcTime);
    wnd.ScreenToClient(&rcValue);
    EXPECT_EQ(Area(TCR_TIME).top, rcTime.top);
    EXPECT_LE(std::abs(rcTime.CenterPoint().x - TimeX(ChartClock(10, 0))), 1);
    EXPECT_EQ(Area(TCR_PLOT).left - 3, rcValue.right);
    EXPECT_LE(std::abs(rcValue.CenterPoint().y - y), 1);
    EXPECT_EQ(0, wnd.GetLabelPoint().time);
    wnd.ShowValueLabel(-1, -1, ChartPos(), 0, FALSE);
    EXPECT_FALSE(time.IsWindowVisible());
    EXPECT_FALSE(value.IsWindowVisible());
}

} // namespace
