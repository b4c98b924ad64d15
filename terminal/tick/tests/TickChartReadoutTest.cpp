// The minute chart's cursor read-outs: the inspector rows and their colours, the status-bar text
// and the time and value labels beside the axes.
#include "TickChartTestScene.h"

#include "RealtimeIndicator.h"

namespace {

// Big5 labels of the string table.
const char kLabelName[] = "\xb0\xd3\xab\x7e\xa6\x57\xba\xd9";                // 商品名稱
// The bytes are spelled as escapes so that the comparisons do not depend on the encoding this
// source is saved in. A hex escape runs on over any hex digits after it; the bracket ends the one
// before it, whereas a digit or a letter from a to f there would have to start a new literal.
const char kLabelTickTime[] = "\xae\xc9\xb6\xa1(\xa6\xa8\xa5\xe6)";          // 時間(成交)
const char kLabelPrice[] = "\xa6\xa8\xa5\xe6";                               // 成交
const char kLabelChange[] = "\xba\xa6\xb6\x5e";                              // 漲跌
const char kLabelRatio[] = "\xba\xa6\xb6\x5e\xb4\x54";                       // 漲跌幅
const char kLabelVolume[] = "\xb3\xe6\xb6\x71";                              // 單量
const char kLabelTotal[] = "\xc1\x60\xb6\x71";                               // 總量
const char kLabelMinTime[] = "\xae\xc9\xb6\xa1(\xa4\xc0\xc4\xc1\xb6\x71)";   // 時間(分鐘量)
const char kLabelMinVolume[] = "\xa4\xc0\xc4\xc1\xb6\x71";                   // 分鐘量
const char kLabelCursor[] = "\xb4\xe5\xbc\xd0";                              // 游標
const char kLabelItemTime[] = "\xae\xc9\xb6\xa1(\xa7\x59\xae\xc9\xab\xfc\xbc\xd0)"; // 時間(即時指標)
const char kLabelAsk[] = "\xa5\x7e\xbd\x4c\xb1\x69\xbc\xc6";                 // 外盤張數
const char kLabelBid[] = "\xa4\xba\xbd\x4c\xb1\x69\xbc\xc6";                 // 內盤張數
const char kLabelRatioLine[] = "\xa4\xba\xa5\x7e\xbd\x4c\xa6\xa8\xa5\xe6\xa4\xf1"; // 內外盤成交比
const char kUnitSheet[] = "\xb1\x69";                                        // 張

// Asks the open chart for its rows and compares texts, colours and counts. Settings made before
// Open are in force from the first paint; settings changed later are followed by
// ApplyDrawingSettings.
class MinuteChartReadout : public CMinuteChartScene
{
protected:
    // Copies the labels into std::string so that a whole list compares by content and order in one
    // assertion; row 0 of the result is row 0 of the inspector.
    std::vector<std::string> Labels(const std::vector<InspectItem>& items)
    {
        std::vector<std::string> v;
        for (const InspectItem& item : items)
            v.push_back((LPCTSTR)item.label);
        return v;
    }
    // The index counts trades, not clock time: 0 is the first trade, -1 lies before it. The value
    // is a price for the price panel, but a pixel row for the indicator panel, so the caller must
    // match it to the panel.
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
    // No trade is added, so the symbol has a name and a previous close but nothing to read at any
    // index.
    AddSymbol("2330.TW", 1, "TSMC");
    Open("2330.TW");
    std::vector<InspectItem> items;
    // Six rows: five for the tick, since the stage sets volume to 1 and so leaves the volume rows
    // out, and one for the cursor.
    ASSERT_EQ(6, wnd.GetInspectItems(0, PointAt(-1, 590), items));
    const std::vector<std::string> labels = {kLabelName, kLabelTickTime, kLabelPrice, kLabelChange, kLabelRatio,
                                             kLabelCursor};
    EXPECT_EQ(labels, Labels(items));
    EXPECT_STREQ("2330.TW", items[0].text) << "the symbol's name";
    // Rows 1 to 4 are time, price, change and ratio. The name in row 0 and the cursor in row 5 do
    // not depend on a trade, so the loop leaves them out.
    for (int i = 1; i <= 4; ++i)
        EXPECT_STREQ("N/A", items[i].text) << i;
    EXPECT_EQ(SceneColor(27), items[0].colour) << "PriceNormal";
    // A panel outside the chart, or no symbol: no rows.
    EXPECT_EQ(0, wnd.GetInspectItems(3, PointAt(0, 590), items));
    // The window stays open and just the pane's key is taken away, so the zero comes from the
    // missing symbol and not from a closed chart.
    pane.pKey = NULL;
    EXPECT_EQ(0, wnd.GetInspectItems(0, PointAt(0, 590), items));
}

// One combination of pane settings and asked panel; nRows counts the cursor row as well.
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
    // The two trades lie on either side of the previous close of 590 and have opposite sides, so
    // one pair covers both colours. Both fall in the minute 9:01, which makes the minute's volume
    // differ from either trade's own.
    AddTick("2330.TW", ChartClock(9, 1, 10), 592, 2, '2');
    AddTick("2330.TW", ChartClock(9, 1, 40), 588, 3, '1');
    Open("2330.TW");
    // The + 1 is the cursor row. Nine is the basic five plus volume and total, plus the minute's
    // time and volume; tick by tick drops the last two and gives seven.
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
        // The chart is already open, so the new mode is applied before the rows are read.
        wnd.ApplyDrawingSettings();
        std::vector<InspectItem> items;
        // The value passed is a pixel row, not a price. That does no harm here, because just the
        // count and the last label are checked.
        EXPECT_EQ(c.nRows, wnd.GetInspectItems(c.nPanel, PointAt(1, Area(TCR_PRICE).top + 5), items))
            << "volume " << c.nVolume << " chart " << c.nChart << " panel " << c.nPanel;
        EXPECT_EQ(std::string(kLabelCursor), std::string(items.back().label));
    }
    // The loop ends with overlaid volume, so the separate volume and the time mode are set again
    // before the rows are read one by one.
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
    // Comparing three characters leaves open what the row prints after the price.
    EXPECT_STREQ("588", items[2].text.Left(3));
    EXPECT_EQ(SceneColor(29), items[2].colour) << "below the previous close: PriceDown";
    EXPECT_EQ(SceneColor(29), items[5].colour) << "side '1': PriceDown";
    // The minute row shows the start of the minute, 09:01:00, while the trade's own row shows
    // 09:01:40.
    EXPECT_STREQ("09:01:00", items[7].text);
    EXPECT_STRNE("N/A", items[8].text) << "the minute is found";
    ASSERT_EQ(1u, wnd.GetMinuteVolumes().size());
    EXPECT_EQ(5u, wnd.GetMinuteVolumes()[0]) << "the minute's 2 + 3";
    // A second list keeps the rows of trade 1 apart from those of trade 0, whose price and volume
    // colours are the opposite ones.
    std::vector<InspectItem> first;
    wnd.GetInspectItems(0, PointAt(0, 590), first);
    EXPECT_EQ(SceneColor(28), first[2].colour) << "592 above 590: PriceUp";
    EXPECT_EQ(SceneColor(28), first[5].colour) << "side '2': PriceUp";
}

TEST_F(MinuteChartReadout, ATwelfthComparisonIsColouredBenchmark9)
{
    // The main symbol trades at 9:01 and the comparisons at 9:00:30, so at main index 0 each
    // comparison already has a price to show.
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
    // The six usual rows come first, then three for each comparison: 6 + 36 = 42. Comparison i
    // starts at 6 + 3 * i, so comparison 11 has its name at row 39 and its price at row 40.
    ASSERT_EQ(6 + 12 * 3, wnd.GetInspectItems(0, PointAt(0, 590), items));
    for (int i = 0; i < 12; ++i) {
        const InspectItem& name = items[6 + 3 * i];
        EXPECT_STREQ(ids[i].c_str(), name.text);
        // The colour number stops rising at the tenth comparison: 0 gives 79, 9 gives 88, and 10
        // and 11 give 88 again.
        EXPECT_EQ(SceneColor(79 + std::min(i, 9)), name.colour) << "comparison " << i;
        EXPECT_STREQ(kLabelPrice, items[6 + 3 * i + 1].label);
        // The prices 1000 to 1011 have four digits each, so the first four characters hold the
        // whole number and tell the comparisons apart.
        EXPECT_EQ(std::to_string(1000 + i), std::string(items[6 + 3 * i + 1].text.Left(4)));
    }
    EXPECT_EQ(SceneColor(88), items[6 + 3 * 11].colour) << "Benchmark_9";
    // Before a comparison's first tick its price reads N/A.
    std::vector<InspectItem> none;
    // Index -1 lies before the main symbol's first trade, so no comparison has a price yet; row 7
    // is the price row of comparison 0.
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
    // Find gives the position, or -1 when the text is absent. Zero here means the status text
    // starts with the name; above zero in the checks below means found further on.
    EXPECT_EQ(0, strText.Find("2330.TW "));
    EXPECT_GT(strText.Find(":09:01"), 0) << (LPCTSTR)strText;
    EXPECT_GT(strText.Find(":592"), 0) << (LPCTSTR)strText;
    EXPECT_GT(strText.Find(":590"), 0) << "the previous close: " << (LPCTSTR)strText;
    // A point without a tick: the no-value texts.
    wnd.FormatPositionText(0, PointAt(-1, 590), strText);
    EXPECT_GT(strText.Find(":-- "), 0) << (LPCTSTR)strText;
    // The indicator panel without a tick gives nothing.
    wnd.FormatPositionText(2, PointAt(-1, 0), strText);
    // The string still held the text of the call before, so being empty shows that the call clears
    // it.
    EXPECT_TRUE(strText.IsEmpty());
}

TEST_F(MinuteChartReadout, ValueLabelsSitBesideTheAxesAndHide)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(10, 0), 592, 2);
    Open("2330.TW");
    // Row and price are not exact inverses, since a row is a whole pixel. The row is kept so that
    // the label's number can be worked out from it again.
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
    // The label prints the whole-number part of the price at the row, which can differ slightly
    // from 592. Hence the text is compared with this recomputed price, and 592 is allowed a
    // distance of one.
    const double dAtRow = CTickChartWnd::YToPrice(y, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
    EXPECT_EQ(std::to_string((int)dAtRow), std::string(strValue)) << "the price at the row";
    EXPECT_NEAR(592, dAtRow, 1.0);
    CRect rcTime, rcValue;
    time.GetWindowRect(&rcTime);
    value.GetWindowRect(&rcValue);
    // GetWindowRect answers in screen coordinates and Area in client ones, so both rectangles are
    // converted before they are compared.
    wnd.ScreenToClient(&rcTime);
    wnd.ScreenToClient(&rcValue);
    EXPECT_EQ(Area(TCR_TIME).top, rcTime.top);
    // One pixel of slack covers the halving of an odd width, and of an odd height for the value
    // label below.
    EXPECT_LE(std::abs(rcTime.CenterPoint().x - TimeX(ChartClock(10, 0))), 1);
    EXPECT_EQ(Area(TCR_PLOT).left - 3, rcValue.right);
    EXPECT_LE(std::abs(rcValue.CenterPoint().y - y), 1);
    // This is the trade's index, 0, not its clock time of 10:00.
    EXPECT_EQ(0, wnd.GetLabelPoint().time);
    wnd.ShowValueLabel(-1, -1, ChartPos(), 0, FALSE);
    EXPECT_FALSE(time.IsWindowVisible());
    EXPECT_FALSE(value.IsWindowVisible());
}

TEST_F(MinuteChartReadout, ARatioIndicatorAddsTheTwoSideRowsThenTheRatio)
{
    AddSymbol("2330.TW", 1, "TSMC");
    AddTick("2330.TW", ChartClock(9, 1), 585, 5, '2');
    // The trades have both sides, so neither side of the ratio is left without volume.
    AddTick("2330.TW", ChartClock(10, 0), 590, 3, '2');
    AddTick("2330.TW", ChartClock(11, 0), 595, 4, '1');
    pane.mode.SetShowInd(1);
    pane.mode.SetInd(2);
    Open("2330.TW");
    // The series is dereferenced next, so a missing one has to stop the test here.
    ASSERT_NE(nullptr, wnd.GetIndicatorSeries());
    const int nLast = wnd.GetIndicatorSeries()->GetCount() - 1;
    const RealtimeIndicatorPoint& pt = wnd.GetIndicatorSeries()->GetPoints()[nLast];
    std::vector<InspectItem> items;
    // The four indicator rows follow the first six: the point's time, the two side rows and the
    // ratio, at 6 to 9.
    ASSERT_EQ(6 + 4, wnd.GetInspectItems(0, PointAt(2, PriceRow(590)), items));
    const std::vector<std::string> tail = {kLabelItemTime, kLabelAsk, kLabelBid, kLabelRatioLine};
    const std::vector<std::string> labels = Labels(items);
    EXPECT_EQ(tail, std::vector<std::string>(labels.begin() + 6, labels.end()));
    EXPECT_STREQ("11:00:00", items[6].text);
    EXPECT_EQ(SceneColor(78), items[6].colour) << "Chart_PriceEven";
    CString strAsk, strBid, strRatio;
    // The expected texts are built from the point's own values, so this checks which value goes to
    // which row and how it is printed, not the arithmetic of the indicator.
    strAsk.Format("%.f%s", pt.dValue1, kUnitSheet);
    strBid.Format("%.f%s", pt.dValue2, kUnitSheet);
    strRatio.Format("%.2f%%", pt.dValue3);
    EXPECT_STREQ(strAsk, items[7].text);
    EXPECT_STREQ(strBid, items[8].text);
    EXPECT_STREQ(strRatio, items[9].text);
    EXPECT_EQ(SceneColor(76), items[7].colour) << "Chart_PriceUp";
    EXPECT_EQ(SceneColor(77), items[8].colour) << "Chart_PriceDown";
    // On the indicator panel: the point's tick, the indicator rows, then the cursor row.
    ASSERT_EQ(5 + 4 + 1, wnd.GetInspectItems(2, PointAt(nLast, Area(TCR_INDICATOR).CenterPoint().y), items));
    EXPECT_STREQ("11:00:00", items[1].text) << "the tick at the point's time";
    EXPECT_EQ(std::string(kLabelCursor), std::string(items.back().label));
    EXPECT_NE(-1, items.back().text.Find('%')) << (LPCTSTR)items.back().text;
}

TEST(MinuteChartIndicatorLabels, OrdinarySymbolsAndTypes6And9HaveTheirOwnLabels)
{
    // Id 0 means no label and becomes an empty string; another id is looked up in the string
    // table.
    auto text = [](UINT nID) {
        CString s;
        if (nID != 0)
            s.LoadString(nID);
        return std::string((LPCTSTR)s);
    };
    const struct
    {
        // The same indicator type can have other labels for another symbol type: type 1 counts in
        // 張 for symbol type 1 and in 口 for type 6.
        int nType, nSymbolType;
        const char* labels[3];
    } cases[] = {
        {1, 1, {kLabelAsk, kLabelBid, ""}},
        {1, 6, {"\xa5\x7e\xbd\x4c\xa4\x66\xbc\xc6", "\xa4\xba\xbd\x4c\xa4\x66\xbc\xc6", ""}}, // 外盤口數, 內盤口數
        {2, 9, {"", "", kLabelRatioLine}},
        {3, 6, {"", "", ""}},
        {21, 2, {"V1", "V2", "\xb6\x52\xbd\x4c\xbf\x6e\xb7\xa5\xab\xd7"}}, // 買盤積極度
        {38, 1, {"", "", ""}},
        {51, 9, {"", "", "Delta"}},
        {62, 6, {"", "", "\xae\xc9\xb6\xa1\xbb\xf9\xad\xc8"}}, // 時間價值
    };
    for (const auto& c : cases) {
        // Starting from 1 rather than 0 shows that the function writes all three entries, also
        // those without a label.
        UINT ids[3] = {1, 1, 1};
        CTickChartWnd::GetIndicatorLineLabels(c.nType, c.nSymbolType, ids);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::string(c.labels[i]), text(ids[i])) << "type " << c.nType << "/" << c.nSymbolType << " " << i;
    }
    UINT ids[3] = {1, 1, 1};
    CTickChartWnd::GetIndicatorLineLabels(63, 1, ids);
    // Joined by OR, the three ids give zero only when each of them is zero.
    EXPECT_EQ(0u, ids[0] | ids[1] | ids[2]) << "a type out of range";
}

} // namespace
