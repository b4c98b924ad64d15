// The chart engine's indicator objects: the factory, the objects made from the K-chart settings,
// the warm-up period, the calculation runs and the data subscriptions of the entries.
#include "ChartPanelSetting.h"
#include "IndicatorFixture.h"
#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "TAObjFixture.h"

#include <tuple>
#include <typeinfo>

namespace {

// Drives the chart engine CTAObj against a scripted feed and checks which indicator objects it
// makes, in what order, and what its calculation runs hand to them. AllOff gives settings with
// nothing shown, so a test switches on just what it needs through the panel setters or ShowEntry.
// Calculating needs a fixed order: script the history, make the key, PrepareData, then
// LoadHistory, which Load does in one call. CIndicatorFixtureProbe takes the place of a real
// indicator where call counts, arguments or a failure matter, and the feed's read lists show which
// series were asked for.
class IndicatorFactoryTest : public CTAObjFixture
{
protected:
    // The day settings with every overlay off and no entry shown.
    void AllOff(CKChartModeData& s)
    {
        // ShowEntry writes to the frequency that is current in the settings, so this also steers
        // later ShowEntry calls to the day list.
        s.SetFreq(8);
        CChartPanelSetting* pPanel = s.GetPanel(8);
        // The ASSERT macros return without a value, so the helpers that use them must stay void.
        ASSERT_TRUE(pPanel != NULL);
        for (int i = 0; i < 6; ++i)
            pPanel->SetShowMA(i, 0);
        pPanel->SetAlligator(0);
        pPanel->SetShowMAChannel(0);
        pPanel->SetShowBBand(0);
        pPanel->SetShowSAR(0);
        for (int i = 0; i < 6; ++i)
        {
            CIndicatorSetting* p = s.GetIndicator(8, i);
            ASSERT_TRUE(p != NULL);
            // Hides the entry but leaves its id and parameters as they were; a test that depends
            // on ids has to set them itself.
            p->SetSubChart(0);
        }
    }
    void ShowEntry(CKChartModeData& s, int nEntry, int nID, int p1, int p2 = 0, int p3 = 0)
    {
        IndicatorFixtureShowEntry(s, s.GetFreq(), nEntry, nID, p1, p2, p3);
    }
    // A loaded day chart of n bars, all of them shown.
    void Load(CTAObj& obj, int n)
    {
        std::vector<OVServiceBar> bars = DailyBars(20170601, n);
        // The last date is that of the final bar: 12 bars from 20170601 end on 20170612.
        SetHistory(8, bars, TAFixtureAddDays(20170601, n - 1));
        MakeKey();
        ASSERT_TRUE(obj.PrepareData(&colors, key, 8, n, TRUE));
        ASSERT_TRUE(obj.LoadHistory(key, 8, n, n, 0, 0, FALSE));
    }
    // A fixture member, so it outlives the engines that tests create on the stack and pass its
    // address to.
    CColorSet colors;
};

TEST_F(IndicatorFactoryTest, IdsWithoutAClassGiveNoObject)
{
    CTAObj obj;
    // Several ids sit right at the edge of a range, such as 3000 and 3011 around the overlays 3001
    // to 3010; -3001 shows that a negative id is not taken for its positive twin.
    const int ids[] = {0, -1, -3001, 41, 200, 214, 999, 1021, 2000, 2007, 3000, 3011, 4001};
    for (int id : ids)
        EXPECT_TRUE(obj.CreateIndicator(id, 1, 5, 10, 20, "") == NULL) << id;
}

TEST_F(IndicatorFactoryTest, OverlayIdsGiveTheirClassesWithTheArguments)
{
    CTAObj obj;
    for (int id = 3001; id <= 3010; ++id)
    {
        CIndicatorBase* p = obj.CreateIndicator(id, 3, 7, 8, 9, NULL);
        ASSERT_TRUE(p != NULL) << id;
        EXPECT_EQ(id, p->GetID());
        EXPECT_EQ(3, p->GetSymbolType());
        EXPECT_EQ(&obj, p->GetOwner());
        // Id 3007 is held to its id, symbol type and owner only; its parameters need not echo the
        // arguments.
        if (id != 3007)
        {
            EXPECT_EQ(7, p->GetP1());
            EXPECT_EQ(9, p->GetP3());
        }
        // The object was never passed to AddIndicator, so it still belongs to the test.
        delete p;
    }
}

TEST_F(IndicatorFactoryTest, AveragesShareOneClassThatBehavesByID)
{
    IndicatorFixtureFillColors(colors);
    MakeKey();
    CTAObj obj;
    // The line colours are looked up through the owning engine, so the filled scheme has to reach
    // it before GetLineColor is asked.
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 10, TRUE));
    CIndicatorBase* p1 = obj.CreateIndicator(3001, 1, 5, 0, 0, "");
    CIndicatorBase* p6 = obj.CreateIndicator(3006, 1, 240, 0, 0, "");
    ASSERT_TRUE(p1 != NULL && p6 != NULL);
    EXPECT_TRUE(typeid(*p1) == typeid(*p6));
    // The colour entry follows the id: 216 for 3001 up to 221 for 3006, that is 216 + id - 3001.
    // In the test scheme entry 216 is red 216, green 40, blue 210.
    EXPECT_EQ(IndicatorFixtureColor(216), p1->GetLineColor(0));
    EXPECT_EQ(IndicatorFixtureColor(221), p6->GetLineColor(0));
    delete p1;
    delete p6;
}

TEST_F(IndicatorFactoryTest, EverythingOffGivesNoObjectAndNoWarmUp)
{
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    CTAObj obj;
    // Having nothing to create counts as success, not as a failure.
    EXPECT_TRUE(obj.CreateIndicators(key, &s, 8));
    EXPECT_EQ(0, obj.GetOverlayCount());
    EXPECT_EQ(0, obj.GetSubChartCount());
    EXPECT_EQ(0, obj.GetMaxParamPeriod());
}

TEST_F(IndicatorFactoryTest, AveragesOneThreeAndSixInOrder)
{
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    CChartPanelSetting* pPanel = s.GetPanel(8);
    const int periods[6] = {5, 10, 20, 60, 120, 240};
    for (int i = 0; i < 6; ++i)
        pPanel->SetMA(i, periods[i]);
    pPanel->SetShowMA(0, 1);
    pPanel->SetShowMA(2, 1);
    pPanel->SetShowMA(5, 1);
    CTAObj obj;
    EXPECT_TRUE(obj.CreateIndicators(key, &s, 8));
    ASSERT_EQ(3, obj.GetOverlayCount());
    EXPECT_EQ(3001, obj.GetOverlay(0)->GetID());
    // Shown averages are packed without gaps, but the id keeps the slot: slot 2 becomes overlay 1
    // with id 3003 and its period 20.
    EXPECT_EQ(3003, obj.GetOverlay(1)->GetID());
    EXPECT_EQ(3006, obj.GetOverlay(2)->GetID());
    EXPECT_EQ(20, obj.GetOverlay(1)->GetP1());
    EXPECT_EQ(0, obj.GetOverlay(1)->GetP2());
    EXPECT_EQ(240, obj.GetMaxParamPeriod());
}

TEST_F(IndicatorFactoryTest, OverlaysInTheirOrderWithTheirParameters)
{
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    CChartPanelSetting* pPanel = s.GetPanel(8);
    // Switched on in the reverse of the expected order, so the order of the overlays cannot come
    // from the order of these calls.
    pPanel->SetShowSAR(1);
    pPanel->SetShowBBand(1);
    pPanel->SetShowMAChannel(1);
    pPanel->SetAlligator(1);
    // Distinct number ranges tell the sources apart: the channel gets 11 to 13 and the band 21 to
    // 23, so the 13 read from 3008 and the 22 read from 3009 prove that neither took the other's
    // values.
    for (int i = 0; i < 3; ++i)
    {
        pPanel->SetMAChannel(i, 11 + i);
        pPanel->SetBBand(i, 21 + i);
        pPanel->SetSAR(i, 2);
    }
    pPanel->SetShowMA(1, 1);
    pPanel->SetMA(1, 10);
    CTAObj obj;
    EXPECT_TRUE(obj.CreateOverlays(key, pPanel));
    ASSERT_EQ(5, obj.GetOverlayCount());
    const int ids[5] = {3002, 3007, 3008, 3009, 3010};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ids[i], obj.GetOverlay(i)->GetID()) << i;
    EXPECT_EQ(21, obj.GetOverlay(1)->GetP1());
    EXPECT_EQ(13, obj.GetOverlay(2)->GetP3());
    EXPECT_EQ(22, obj.GetOverlay(3)->GetP2());
    // Alligator and SAR load 420 bars in front.
    EXPECT_EQ(420, obj.GetMaxParamPeriod());
    EXPECT_FALSE(obj.CreateOverlays(NULL, pPanel));
    EXPECT_FALSE(obj.CreateOverlays(key, NULL));
    // Deleting the objects also resets the warm-up period, so a later creation starts again from
    // 0.
    obj.DeleteIndicators();
    EXPECT_EQ(0, obj.GetOverlayCount());
    EXPECT_EQ(0, obj.GetMaxParamPeriod());
}

TEST_F(IndicatorFactoryTest, ShownEntriesGiveSubChartObjectsInEntryOrder)
{
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    ShowEntry(s, 0, 3008, 10, 3, 3);
    ShowEntry(s, 1, 3001, 5);
    ShowEntry(s, 2, 3002, 7);
    // The entry keeps its id 3002 and period 7 but is hidden, so it must leave no object and no
    // gap in the sub-chart list.
    s.GetIndicator(8, 2)->SetSubChart(0);
    ShowEntry(s, 3, 3009, 20, 2, 2);
    // Shown as well, yet expected to give no object: the list ends at three, and the warm-up stays
    // at the 20 of entry 3 instead of rising to 30.
    ShowEntry(s, 5, 3003, 30);
    CTAObj obj;
    EXPECT_TRUE(obj.CreateIndicators(key, &s, 8));
    ASSERT_EQ(3, obj.GetSubChartCount());
    EXPECT_EQ(3008, obj.GetSubChart(0)->GetID());
    EXPECT_EQ(3001, obj.GetSubChart(1)->GetID());
    EXPECT_EQ(3009, obj.GetSubChart(2)->GetID());
    EXPECT_EQ(20, obj.GetMaxParamPeriod());
}

TEST_F(IndicatorFactoryTest, EntryWithoutAClassIsSkipped)
{
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    ShowEntry(s, 0, 999, 5);
    ShowEntry(s, 1, 3001, 5);
    CTAObj obj;
    // Called directly, an id without a class is a failure that adds nothing. CreateIndicators
    // below meets the same entry, goes on to entry 1 and still succeeds.
    EXPECT_FALSE(obj.CreateSubChartIndicator(key, s.GetIndicator(8, 0)));
    EXPECT_EQ(0, obj.GetSubChartCount());
    EXPECT_TRUE(obj.CreateIndicators(key, &s, 8));
    ASSERT_EQ(1, obj.GetSubChartCount());
    EXPECT_EQ(3001, obj.GetSubChart(0)->GetID());
    // An entry not shown is passed over with 1; a missing one fails.
    EXPECT_TRUE(obj.CreateSubChartIndicator(key, s.GetIndicator(8, 4)));
    EXPECT_FALSE(obj.CreateSubChartIndicator(key, NULL));
    EXPECT_FALSE(obj.CreateSubChartIndicator(NULL, s.GetIndicator(8, 1)));
}

TEST_F(IndicatorFactoryTest, NoSettingsGiveThreeAveragesAndTheVolume)
{
    MakeKey();
    const struct
    {
        int nFreq;
        int periods[3];
    } rows[] = {{8, {5, 10, 20}}, {2, {8, 17, 34}}, {10, {3, 6, 12}}};
    for (const auto& r : rows)
    {
        // A fresh engine for each row, so the counts do not carry over from the row before.
        CTAObj obj;
        EXPECT_TRUE(obj.CreateIndicators(key, NULL, r.nFreq));
        ASSERT_EQ(3, obj.GetOverlayCount()) << r.nFreq;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(3001 + i, obj.GetOverlay(i)->GetID());
            EXPECT_EQ(r.periods[i], obj.GetOverlay(i)->GetP1()) << r.nFreq;
        }
        // The volume entry: one object of id 2001 once its class is there.
        CIndicatorBase* pVolume = obj.CreateIndicator(2001, 1, 5, 10, 0, "");
        ASSERT_EQ(pVolume != NULL ? 1 : 0, obj.GetSubChartCount());
        if (pVolume != NULL)
        {
            EXPECT_EQ(2001, obj.GetSubChart(0)->GetID());
        }
        // This object only probed whether the class exists and was never added, so it is freed
        // here; the engine holds its own. Deleting NULL does nothing.
        delete pVolume;
    }
}

TEST_F(IndicatorFactoryTest, ClearIndicatorValuesEmptiesEveryObject)
{
    CTAObj obj;
    Load(obj, 12);
    // The probe goes into the sub-charts and the average into the overlays, so the clearing is
    // checked on both lists. The probe's values are set by hand because only the overlays are
    // calculated here.
    CIndicatorFixtureProbe* p = new CIndicatorFixtureProbe(1001, 1, &obj);
    p->SetLine0({1, 2, 3});
    CIndicatorBase* pMA = obj.CreateIndicator(3001, 1, 2, 0, 0, "");
    ASSERT_TRUE(obj.AddIndicator(pMA, TRUE));
    ASSERT_TRUE(obj.AddIndicator(p, FALSE));
    ASSERT_TRUE(obj.CalcOverlays(key, 0, 11));
    EXPECT_GT(pMA->GetValueCount(), 0);
    obj.ClearIndicatorValues();
    EXPECT_EQ(0, pMA->GetValueCount());
    EXPECT_EQ(0, p->GetValueCount());
}

TEST_F(IndicatorFactoryTest, SubChartRunWithoutObjectsTouchesNoSeries)
{
    CTAObj obj;
    Load(obj, 10);
    const int nSeries = obj.GetSeriesCount();
    // Loading reads from the feed too; emptying the logs here leaves only what the two runs below
    // would read.
    feed.taReads.clear();
    feed.histReads.clear();
    EXPECT_TRUE(obj.CalcSubCharts(key, 0, 9));
    EXPECT_TRUE(obj.UpdateSubCharts(key, 0, 9, 1));
    EXPECT_EQ(nSeries, obj.GetSeriesCount());
    EXPECT_TRUE(feed.taReads.empty());
    EXPECT_TRUE(feed.histReads.empty());
    // A range ending before it starts, or an engine without bars, answers 0.
    EXPECT_FALSE(obj.CalcSubCharts(key, 5, 4));
    CTAObj empty;
    EXPECT_FALSE(empty.CalcSubCharts(key, 0, 9));
    EXPECT_FALSE(empty.CalcOverlays(key, 0, 9));
}

TEST_F(IndicatorFactoryTest, ComputedIndicatorReadsTheDisplayCopy)
{
    std::vector<OVServiceBar> bars = DailyBars(20170601, 4);
    // A bar with all four prices 0 stands for a day without trades, which the display copy fills
    // from the bar before.
    bars[2].nOpen = bars[2].nClose = bars[2].nHigh = bars[2].nLow = 0;
    SetHistory(8, bars, 20170604);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(&colors, key, 8, 4, TRUE));
    // The window has five places for four bars, so the probe sees a list of five records while the
    // last index is 3 and the valid count 4.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 4, 0, 0, FALSE));
    CIndicatorFixtureProbe* p = new CIndicatorFixtureProbe(1001, 2, &obj);
    ASSERT_TRUE(obj.AddIndicator(p, FALSE));
    ASSERT_TRUE(obj.CalcSubCharts(key, 0, 3));
    EXPECT_EQ(1, p->m_nCalcs);
    ASSERT_EQ(5u, p->m_seen.size());
    // The window holds 0 at bar 2; the display copy the previous close.
    EXPECT_EQ(101, p->m_seen[2]);
    EXPECT_EQ(4, p->GetEndIndex());
    EXPECT_EQ(4, p->GetValidCount());
    EXPECT_EQ(3, p->m_nLast);
    EXPECT_EQ(0, p->m_nKind);
    // The update run hands the extra count to Recalc.
    ASSERT_TRUE(obj.UpdateSubCharts(key, 0, 3, 7));
    EXPECT_EQ(1, p->m_nRecalcs);
    EXPECT_EQ(7, p->m_nExtra);
}

TEST_F(IndicatorFactoryTest, FailingIndicatorStopsTheRun)
{
    for (BOOL bOverlay : {TRUE, FALSE})
    {
        CTAObj obj;
        Load(obj, 8);
        CIndicatorFixtureProbe* pFirst = new CIndicatorFixtureProbe(3001, 1, &obj);
        CIndicatorFixtureProbe* pFail = new CIndicatorFixtureProbe(3002, 1, &obj);
        CIndicatorFixtureProbe* pLast = new CIndicatorFixtureProbe(3003, 1, &obj);
        pFail->m_bFail = TRUE;
        obj.AddIndicator(pFirst, bOverlay);
        obj.AddIndicator(pFail, bOverlay);
        obj.AddIndicator(pLast, bOverlay);
        // The run ends at the first indicator that returns 0. The failing probe counts its call
        // before it fails, so it shows 1, and the one behind it shows 0.
        EXPECT_FALSE(bOverlay ? obj.CalcOverlays(key, 0, 7) : obj.CalcSubCharts(key, 0, 7));
        EXPECT_EQ(1, pFirst->m_nCalcs);
        EXPECT_EQ(1, pFail->m_nCalcs);
        EXPECT_EQ(0, pLast->m_nCalcs);
        pFail->m_bFail = FALSE;
        // With the failure lifted, the update reaches the last probe through Recalc, although its
        // Calc never ran in the first pass.
        EXPECT_TRUE(bOverlay ? obj.UpdateOverlays(key, 0, 7, 2) : obj.UpdateSubCharts(key, 0, 7, 2));
        EXPECT_EQ(1, pLast->m_nRecalcs);
    }
}

TEST_F(IndicatorFactoryTest, OverlayRunComputesFromThePriceWindow)
{
    CTAObj obj;
    Load(obj, 12);
    CIndicatorBase* pMA = obj.CreateIndicator(3001, 1, 5, 0, 0, "");
    ASSERT_TRUE(obj.AddIndicator(pMA, TRUE));
    ASSERT_TRUE(obj.CalcOverlays(key, 0, 11));
    EXPECT_EQ(12, pMA->GetEndIndex());
    // Bars before the first full period get a record holding TA_NO_VALUE instead of being left
    // out, so a value's index equals its bar's index.
    ASSERT_EQ(12, pMA->GetValueCount());
    EXPECT_EQ(TA_NO_VALUE, pMA->GetLineValue(3, 0));
    // Closes 100 .. 111: the average of bars 0-4 is 102.
    EXPECT_DOUBLE_EQ(102.0, pMA->GetLineValue(4, 0));
    // Bars 7 to 11 close at 107 to 111, which averages 109.
    EXPECT_DOUBLE_EQ(109.0, pMA->GetLineValue(11, 0));
}

TEST_F(IndicatorFactoryTest, SubscriptionWalkSkipsEntriesWithoutAnID)
{
    feed.taKinds = {{1, 4}, {17, 2}, {2, 2}};
    MakeKey();
    CKChartModeData s;
    AllOff(s);
    for (int i = 0; i < 6; ++i)
        s.GetIndicator(8, i)->SetID(1, 0);
    s.GetIndicator(8, 0)->SetID(1, 1);
    s.GetIndicator(8, 2)->SetID(1, 24);
    s.GetIndicator(8, 3)->SetID(1, 1001);
    s.GetIndicator(8, 5)->SetID(1, 5);
    CTAObj obj;
    feed.taReads.clear();
    // No entry is switched to shown in this test, so the walk goes by the id and not by the
    // sub-chart flag. Unlike the creation of objects, it also reaches entry 5.
    EXPECT_TRUE(obj.AddIndicatorSubscriptions(key, &s));
    // Entries 0, 2 and 5; entry 1 and 4 (id 0) and entry 3 (computed) ask for nothing.
    ASSERT_EQ(3u, feed.taReads.size());
    EXPECT_EQ(1, std::get<0>(feed.taReads[0]));
    // The feed is asked for the series behind an id, not for the id itself: id 24 reads series 17
    // and id 5 reads series 2.
    EXPECT_EQ(17, std::get<0>(feed.taReads[1]));
    EXPECT_EQ(2, std::get<0>(feed.taReads[2]));
    EXPECT_EQ(8, std::get<1>(feed.taReads[0]));
    EXPECT_TRUE(obj.RemoveIndicatorSubscriptions(key, &s));
    EXPECT_FALSE(obj.AddIndicatorSubscriptions(NULL, &s));
    EXPECT_FALSE(obj.AddIndicatorSubscriptions(key, NULL));
}

TEST_F(IndicatorFactoryTest, FrequencyOutsideTheSettingsSubscribesNothing)
{
    feed.taKinds = {{1, 4}};
    MakeKey();
    CKChartModeData s;
    // The day list holds a valid id, so a fallback to it from frequency 0 or 14 would show up as a
    // read.
    s.GetIndicator(8, 0)->SetID(1, 1);
    for (int nFreq : {0, 14})
    {
        s.SetFreq(nFreq);
        CTAObj obj;
        feed.taReads.clear();
        EXPECT_FALSE(obj.AddIndicatorSubscriptions(key, &s)) << nFreq;
        EXPECT_FALSE(obj.RemoveIndicatorSubscriptions(key, &s)) << nFreq;
        EXPECT_TRUE(feed.taReads.empty());
    }
}

} // namespace
