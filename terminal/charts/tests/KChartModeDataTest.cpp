// The K-line chart settings: defaults per frequency, pane parameters, layout states, zoom,
// remembered indicator parameters and the page-file format.
#include "KChartModeData.h"

#include "XmlDoc.h"
#include "XmlPropNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Checks the K-line settings object without any window: its defaults, the mode-part text, layout
// states, range handling, the stored indicator parameters and the XML form. SaveXml and LoadXml
// carry settings through an in-memory document, releasing the property node before the document
// goes. Replace alters one spot of the saved text to produce missing or invalid keys, and the two
// name helpers list what was written in order. Stored values and the values reported for drawing
// can differ, so several tests read both.
std::string SaveXml(CKChartModeData& data)
{
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml("<Mode/>"));
    IPropNode* pNode = CreateXmlPropNode(doc.GetRoot(), 1);
    EXPECT_TRUE(data.Save(pNode, 100));
    CString xml;
    pNode->GetXml(xml);
    pNode->Release();
    return (LPCTSTR)xml;
}

// Returns FALSE both for text that does not parse and for settings that Load refuses. A test that
// expects a refusal should therefore alter the text so that it stays well-formed XML.
BOOL LoadXml(CKChartModeData& data, const std::string& xml)
{
    CXmlDoc doc;
    if (!doc.LoadXml(xml.c_str()))
        return FALSE;
    IPropNode* pNode = CreateXmlPropNode(doc.GetRoot(), 0);
    const BOOL bOk = data.Load(pNode, 100);
    pNode->Release();
    return bOk;
}

std::string Replace(const std::string& xml, const char* pattern, const char* with)
{
    // Replaces the first match and leaves later ones alone. Without a match the text comes back
    // unchanged, so a pattern that no longer fits the format makes a test load the unaltered
    // settings.
    return std::regex_replace(xml, std::regex(pattern), with, std::regex_constants::format_first_only);
}

// Names in the order they occur: attributes of the root element, or child element names.
std::vector<std::string> RootAttributes(const std::string& xml)
{
    // Everything up to the first '>' is the root's start tag, which keeps attributes of the
    // children out of the list.
    const std::string head = xml.substr(0, xml.find('>'));
    std::vector<std::string> names;
    const std::regex attr("([A-Za-z]+)=\"");
    for (auto it = std::sregex_iterator(head.begin(), head.end(), attr); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

std::vector<std::string> ChildNames(const std::string& xml)
{
    std::vector<std::string> names;
    // Needs a letter or digit straight after '<', so closing tags are passed over.
    const std::regex tag("<([A-Za-z0-9]+)[ />]");
    auto it = std::sregex_iterator(xml.begin(), xml.end(), tag);
    // The first match is the root element itself and is skipped; the text must therefore hold at
    // least one tag.
    for (++it; it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

std::vector<int> MAs(CKChartModeData& d, int nFreq)
{
    std::vector<int> v;
    for (int i = 0; i < 6; ++i)
        v.push_back(d.GetPanel(nFreq)->GetMA(i));
    return v;
}

std::vector<int> SettingParams(const CIndicatorSetting* p)
{
    return {p->GetParam(0), p->GetParam(1), p->GetParam(2)};
}

class KChartModeDataTest : public ::testing::Test
{
protected:
    // Runs before each test body, so every settings object in it is made after this call.
    void SetUp() override { InitIndicatorDefaults(); }
};

} // namespace

TEST_F(KChartModeDataTest, ModeTenIsCreatedByNameAndCopiesFromAnother)
{
    EXPECT_EQ(RUNTIME_CLASS(CKChartModeData), CModeData::GetModeClass(10));
    std::unique_ptr<CModeData> p(CModeData::CreateForMode(10));
    ASSERT_TRUE(p != nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CKChartModeData)));
    EXPECT_TRUE(p->HasWatchList());
    EXPECT_TRUE(p->GetWatchList() != NULL);
    CString strSymbol;
    EXPECT_FALSE(p->GetActiveSymbol(strSymbol));
    // An empty symbol is refused and leaves no active symbol, whereas the same arguments with a
    // real symbol are accepted.
    EXPECT_FALSE(p->SetActiveSymbol("", TRUE, FALSE));
    EXPECT_TRUE(p->SetActiveSymbol("2330.TW", TRUE, FALSE));
    EXPECT_TRUE(p->GetActiveSymbol(strSymbol));
    EXPECT_STREQ("2330.TW", strSymbol);
    EXPECT_FALSE(p->SetActiveSymbol("9999.TW", FALSE, TRUE)) << "checked against a symbol table it cannot reach";
    p->ClearActiveSymbol();
    EXPECT_FALSE(p->GetActiveSymbol(strSymbol));

    CKChartModeData other;
    other.SetInit(1);
    other.SetFontSize(18);
    other.SetTextFontFace("Arial");
    other.SetFreq(3);
    other.GetPanel(3)->SetMA(0, 77);
    other.GetParamSet().SetParams(1001, 1, 2, 3, "", 0);
    // Maximizes sub-chart 1 of frequency 3 in the source, so the copy can be shown to leave this
    // state behind while it takes the frequency and the averages.
    other.MaximizeItem(3, -1, 1);
    p->CopyFrom(other);
    CKChartModeData* pChart = static_cast<CKChartModeData*>(p.get());
    EXPECT_EQ(1, p->GetInit());
    EXPECT_EQ(18, p->GetFontSize());
    EXPECT_EQ(CString("Arial"), p->GetTextFontFace());
    EXPECT_EQ(3, pChart->GetFreq());
    EXPECT_EQ(77, pChart->GetPanel(3)->GetMA(0));
    EXPECT_TRUE(pChart->GetParamSet().Find(1001) != nullptr);
    // Different addresses prove that each object holds its own records; with shared ones a change
    // in one chart would reach the other.
    EXPECT_NE(other.GetParamSet().Find(1001), pChart->GetParamSet().Find(1001)) << "a deep copy";
    EXPECT_FALSE(pChart->IsLayoutMaximized(3)) << "layout states are not copied";
}

TEST_F(KChartModeDataTest, ANewObjectHoldsTheDefaultsOfEveryFrequency)
{
    CKChartModeData d;
    EXPECT_EQ(8, d.GetFreq());
    EXPECT_EQ(3, d.GetStatusIdx());
    // The default zoom index 3 corresponds to a bar width of 8.
    EXPECT_EQ(8, d.GetBarWidth());
    const struct
    {
        int freq;
        std::vector<int> ma;
    } rows[] = {
        {1, {5, 22, 65, 130, 200, 260}},  {2, {8, 17, 34, 68, 135, 270}},  {3, {13, 27, 54, 81, 108, 135}},
        {4, {13, 27, 54, 81, 108, 135}},  {5, {9, 18, 36, 54, 72, 108}},   {6, {9, 18, 27, 36, 54, 90}},
        {7, {4, 9, 13, 18, 27, 45}},      {8, {5, 10, 20, 60, 120, 240}},  {9, {4, 13, 26, 52, 104, 260}},
        {10, {3, 6, 12, 24, 60, 120}},    {11, {5, 10, 20, 60, 120, 240}}, {12, {4, 13, 26, 52, 104, 260}},
        {13, {3, 6, 12, 24, 60, 120}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.ma, MAs(d, r.freq)) << "frequency " << r.freq;

    CChartPanelSetting* pDay = d.GetPanel(8);
    EXPECT_EQ(1, d.GetChartType(8));
    EXPECT_EQ(1, pDay->GetCoord());
    // The first four averages are shown and the last two hidden, although all six have a period.
    const int shown[6] = {1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shown[i], pDay->GetShowMA(i)) << i;

    // Volume, MACD and KD in sub-charts 1-3, with the frequency's parameters.
    const struct
    {
        int freq, index, group, id;
        std::vector<int> params;
    } entries[] = {
        {8, 0, 2000, 2001, {5, 10, 2}}, {8, 1, 1000, 1004, {12, 26, 9}}, {8, 2, 1000, 1002, {9, 2, 2}},
        {2, 1, 1000, 1004, {18, 32, 12}}, {2, 0, 2000, 2001, {40, 80, 2}}, {9, 2, 1000, 1002, {5, 2, 2}},
        {1, 1, 1000, 1004, {12, 26, 9}},  {8, 3, 1000, 1001, {6, 12, 0}},
    };
    for (const auto& e : entries)
    {
        const CIndicatorSetting* p = d.GetIndicator(e.freq, e.index);
        // Entries 0 to 2 are shown and the rest hidden. Entry 3 in the last row still has its
        // indicator and parameters ready, so showing it needs no further set-up.
        EXPECT_EQ(e.index < 3 ? 1 : 0, p->GetSubChart());
        EXPECT_EQ(e.group, p->GetID(0));
        EXPECT_EQ(e.id, p->GetID(1));
        EXPECT_EQ(e.params, SettingParams(p)) << e.freq << "/" << e.index;
    }
    EXPECT_EQ(0, d.GetIndicatorSubChart(8, 5)) << "no news marks";
    // Frequencies run from 1 to 13 and entries from 0 to 5. Outside these the pointer getters
    // return NULL, while GetChartType falls back to 1.
    EXPECT_TRUE(d.GetPanel(0) == NULL);
    EXPECT_TRUE(d.GetPanel(14) == NULL);
    EXPECT_TRUE(d.GetIndicator(8, 6) == NULL);
    EXPECT_EQ(1, d.GetChartType(14));
}

TEST_F(KChartModeDataTest, TheModePartSetsTheDayChartAndItsEntries)
{
    CKChartModeData d;
    // The mode part follows the semicolon. M_0_2 sets type 0 and coordinate 2; S1_1012_14_28_42
    // puts indicator 1012 with three parameters into entry 1. The group is derived from the id, so
    // 1012 gives 1000.
    d.ApplyParam("2330.TW;M_0_2,S1_1012_14_28_42,S4_2005_26");
    CChartPanelSetting* pDay = d.GetPanel(8);
    EXPECT_EQ(0, pDay->GetType());
    EXPECT_EQ(2, pDay->GetStoredCoord());
    const CIndicatorSetting* p1 = d.GetIndicator(8, 1);
    EXPECT_EQ(1, p1->GetSubChart());
    EXPECT_EQ(1000, p1->GetID(0));
    EXPECT_EQ(1012, p1->GetID(1));
    EXPECT_EQ((std::vector<int>{14, 28, 42}), SettingParams(p1));
    const CIndicatorSetting* p4 = d.GetIndicator(8, 4);
    EXPECT_EQ(1, p4->GetSubChart());
    EXPECT_EQ(2000, p4->GetID(0));
    EXPECT_EQ(2005, p4->GetID(1));
    // The token gave a single number, and the parameters it left out become 0.
    EXPECT_EQ((std::vector<int>{26, 0, 0}), SettingParams(p4));
    // Entries the text does not name are hidden, though they are shown by default, because the
    // text describes the whole set of sub-charts.
    for (int i : {0, 2, 3})
        EXPECT_EQ(0, d.GetIndicatorSubChart(8, i)) << i;
    EXPECT_EQ(1, d.GetIndicatorSubChart(3, 0)) << "other frequencies keep their entries";
}

TEST_F(KChartModeDataTest, ModePartEdgeCases)
{
    CKChartModeData d;
    // Nothing stands before the semicolon, so the rest is ignored as well: type 0 and indicator
    // 1001 are not taken.
    d.ApplyParam(";M_0_1,S0_1001");
    EXPECT_EQ(1, d.GetPanel(8)->GetType()) << "an empty list part applies nothing";
    EXPECT_EQ(2001, d.GetIndicator(8, 0)->GetID(1));

    // There is no entry 7, yet the text still hides the existing entries: a token that cannot be
    // placed does not stop the others from being cleared.
    d.ApplyModeParam("S7_1001_6_12_2");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0, d.GetIndicatorSubChart(8, i)) << i;

    // S2_1007 has an id without parameters, which become 0. S3 has no id at all and gets 27, which
    // belongs to group 0. N shows the news marks in entry 5.
    d.ApplyModeParam("S2_1007,S3,N");
    const CIndicatorSetting* p2 = d.GetIndicator(8, 2);
    EXPECT_EQ(1, p2->GetSubChart());
    EXPECT_EQ(1000, p2->GetID(0));
    EXPECT_EQ(1007, p2->GetID(1));
    EXPECT_EQ((std::vector<int>{0, 0, 0}), SettingParams(p2));
    EXPECT_STREQ("", p2->GetTextParam());
    EXPECT_EQ(27, d.GetIndicator(8, 3)->GetID(1));
    EXPECT_EQ(0, d.GetIndicator(8, 3)->GetID(0));
    EXPECT_EQ(1, d.GetIndicatorSubChart(8, 5)) << "news marks of the current frequency";

    d.ApplyModeParam("X,M_9_7,S0_38_0_0_0_E01");
    EXPECT_EQ(1, d.GetPanel(8)->GetType()) << "token 0 is no M token: type 1";
    // Type 9 and coordinate 7 are out of range and both become 1. In the S token the text
    // parameter comes after the three numbers.
    d.ApplyModeParam("M_9_7,S0_38_0_0_0_E01");
    EXPECT_EQ(1, d.GetPanel(8)->GetType());
    EXPECT_EQ(1, d.GetPanel(8)->GetStoredCoord());
    EXPECT_STREQ("E01", d.GetIndicator(8, 0)->GetTextParam());
    EXPECT_EQ(0, d.GetIndicator(8, 0)->GetID(0));

    // The ids at both ends: 1029 is the last in group 1000 and 2016 the last in group 2000; the
    // next id has group 0.
    EXPECT_EQ(1000, IndicatorGroupOf(1029));
    EXPECT_EQ(0, IndicatorGroupOf(1030));
    EXPECT_EQ(2000, IndicatorGroupOf(2016));
    EXPECT_EQ(0, IndicatorGroupOf(2017));
}

TEST_F(KChartModeDataTest, MaximizingAnItemHidesTheOthersUntilRestored)
{
    CKChartModeData d;
    // The second argument names the main chart and the third a sub-chart, with -1 for the one not
    // meant. Maximizing a sub-chart makes the type read as 5, no main chart, without touching the
    // stored type, so RestoreLayout can bring the old view back.
    d.MaximizeItem(8, -1, 2);
    EXPECT_TRUE(d.IsLayoutMaximized(8));
    EXPECT_EQ(5, d.GetPanel(8)->GetType());
    EXPECT_EQ(5, d.GetChartType(8));
    EXPECT_FALSE(d.ShowsMainChart(8));
    EXPECT_EQ(1, d.GetIndicatorSubChart(8, 2));
    EXPECT_EQ(0, d.GetIndicatorSubChart(8, 0));
    EXPECT_EQ(0, d.GetIndicatorSubChart(8, 1));
    EXPECT_EQ(1, d.GetPanel(8)->GetStoredType()) << "the stored type stays";
    EXPECT_FALSE(d.IsLayoutMaximized(9));
    d.RestoreLayout(8);
    EXPECT_FALSE(d.IsLayoutMaximized(8));
    EXPECT_EQ(1, d.GetChartType(8));
    EXPECT_EQ(1, d.GetIndicatorSubChart(8, 0));

    d.MaximizeItem(8, 0, -1);
    EXPECT_EQ(1, d.GetChartType(8)) << "the main chart fills the chart";
    EXPECT_EQ(0, d.GetIndicatorSubChart(8, 2));
    d.RestoreLayout(8);
    // Naming the main chart and a sub-chart together is ignored, and the layout stays as it was.
    d.MaximizeItem(8, 0, 2);
    EXPECT_FALSE(d.IsLayoutMaximized(8)) << "no such combination";
}

TEST_F(KChartModeDataTest, ChartTypeFiveNeedsAShownSubChart)
{
    CKChartModeData d;
    d.SetChartTypeAll(5);
    // Type 6 is outside the table, so the 5 set just before stays stored.
    d.SetChartTypeAll(6);
    for (int i = 0; i < 6; ++i)
        d.GetIndicator(4, i)->SetSubChart(i == 5);
    // Type 5 hides the main chart and is reported only while one of entries 0 to 4 is shown;
    // otherwise the chart would be empty. News marks do not count, so the type reads as 1 until
    // entry 4 is shown, and then as 5 again without being set anew.
    EXPECT_EQ(1, d.GetChartType(4)) << "only the news marks";
    d.GetIndicator(4, 4)->SetSubChart(1);
    EXPECT_EQ(5, d.GetChartType(4));
    EXPECT_EQ(5, d.GetPanel(13)->GetStoredType());
}

TEST_F(KChartModeDataTest, ZoomSelectionPagesAndIndexedAccessorsStayInRange)
{
    CKChartModeData d;
    // Thirty steps from index 3 are more than enough to reach the top index 20, where ZoomIn
    // returns FALSE and changes nothing.
    for (int i = 0; i < 30; ++i)
        d.ZoomIn();
    EXPECT_EQ(20, d.GetStatusIdx());
    EXPECT_FALSE(d.ZoomIn());
    EXPECT_EQ(54, d.GetBarWidth());
    EXPECT_TRUE(d.ResetZoomIndex());
    EXPECT_EQ(3, d.GetStatusIdx());
    // Ends because ZoomOut returns FALSE at index 0.
    while (d.ZoomOut())
    {
    }
    EXPECT_EQ(0, d.GetStatusIdx());
    EXPECT_EQ(3, d.GetBarWidth());
    EXPECT_TRUE(d.ResetZoomIndex());

    d.SetSelectedPanel(6);
    EXPECT_EQ(6, d.GetSelectedPanel());
    // Area 6 is the highest that can be selected. A larger number selects area 0 instead of being
    // clamped to 6.
    d.SetSelectedPanel(7);
    EXPECT_EQ(0, d.GetSelectedPanel());
    d.SetShowPan(4, 0);
    EXPECT_EQ(0, d.GetShowPan(4));
    EXPECT_EQ(1, d.GetShowPan(3));

    CChartPanelSetting* p = d.GetPanel(8);
    // Index 6 is one past the last average. Value getters answer -1 for a bad index, while the
    // show flag answers 0, meaning hidden.
    EXPECT_EQ(-1, p->GetMA(6));
    EXPECT_EQ(0, p->GetShowMA(-1));
    EXPECT_EQ(-1, p->GetSAR(3));
    p->SetOX(3, 9);
    // Coordinate 3 is ignored and 1 remains stored. Coordinate 2 is accepted, but GetCoord still
    // reports 1, so GetStoredCoord is the one to ask for the setting itself.
    p->SetCoord(3);
    EXPECT_EQ(1, p->GetStoredCoord());
    p->SetCoord(2);
    EXPECT_EQ(1, p->GetCoord()) << "the axis drawn is linear";
    EXPECT_EQ(-1, d.GetIndicator(8, 0)->GetID(2));
    EXPECT_FALSE(d.SetOXParamAll(3, 1));
    EXPECT_TRUE(d.SetOXParamAll(1, 70));
    int n = 0;
    EXPECT_TRUE(d.GetOXParam(1, n));
    EXPECT_EQ(70, n);
    // Frequency 13 stands for the rest: SetOXParamAll writes the value to the frequencies
    // together, not just to the current one.
    EXPECT_EQ(70, d.GetPanel(13)->GetOX(1));
}

TEST_F(KChartModeDataTest, StoredParametersFeedTheEntriesAndShownEntriesWin)
{
    CKChartModeData d;
    CIndicatorSetting* p0 = d.GetIndicator(5, 0);
    CIndicatorSetting* p3 = d.GetIndicator(5, 3);
    // Both entries use indicator 1001 with different first parameters, 3 in the hidden one and 9
    // in the shown one. The set keeps one record for an id, so the two compete and the shown
    // entry's 9 must win.
    p0->SetSubChart(0);
    p0->SetID(1, 1001);
    p0->SetParam(0, 3);
    p3->SetSubChart(1);
    p3->SetID(1, 1001);
    p3->SetParam(0, 9);
    d.GetPanel(5)->SetShowBBand(1);
    d.StoreParams(5);
    int a = 0, b = 0, c = 0, f = 0;
    CString t;
    ASSERT_TRUE(d.GetParamSet().GetParams(1001, a, b, c, t, f));
    EXPECT_EQ(9, a);
    ASSERT_TRUE(d.GetParamSet().GetParams(3009, a, b, c, t, f));
    EXPECT_EQ(20, a);
    ASSERT_TRUE(d.GetParamSet().GetParams(3001, a, b, c, t, f));
    EXPECT_EQ(9, a) << "the 15-minute chart's first average";
    // Id 3005 is the fifth average, which is hidden by default; 3001 is the first, which is shown.
    EXPECT_TRUE(d.GetParamSet().Find(3005) == nullptr) << "hidden averages are not stored";

    // An entry that reads -1 takes the stored parameters when the settings are completed.
    CIndicatorSetting* pDay = d.GetIndicator(8, 3);
    // Day entry 3 also holds indicator 1001, with 6, 12 and 0. A single -1 makes Validate take the
    // stored record as a whole: the first parameter turns from 6 into 9 although it was valid.
    pDay->SetParam(1, -1);
    d.Validate();
    EXPECT_EQ((std::vector<int>{9, 12, 0}), SettingParams(pDay));
}

TEST_F(KChartModeDataTest, SavedSettingsLoadBackEqualForEveryFrequency)
{
    CKChartModeData saved;
    saved.SetInit(1);
    saved.SetFontSize(14);
    saved.SetTextFontFace("Arial");
    saved.SetDigitFontFace("Tahoma");
    saved.SetActiveSymbol("2330.TW", TRUE, FALSE);
    saved.SetFreq(3);
    saved.ZoomIn();
    saved.SetShowPan(2, 0);
    saved.SetLineWidth(2);
    saved.SetSymbolCycleTime(30);
    CSymbolListRef ref;
    ref.Set(1, "7");
    saved.SetWatchList(ref);
    // Values are built from the frequency and the entry index, so data loaded into the wrong place
    // does not compare equal.
    for (int f = 1; f <= 13; ++f)
    {
        CChartPanelSetting* p = saved.GetPanel(f);
        p->SetType(f % 6);
        p->SetMA(2, 100 + f);
        p->SetSAR(1, f);
        p->SetY(200 + f);
        p->SetCompareSymbol(f % 2 ? "TSE.TW" : "OTC.TW");
        for (int i = 0; i < 6; ++i)
        {
            CIndicatorSetting* e = saved.GetIndicator(f, i);
            e->SetSubChart((f + i) % 2);
            e->SetParam(2, f * 10 + i);
            e->SetY(f + i);
            e->SetLabelShowType(i);
            e->SetTextParam(i == 4 ? "E01" : "");
        }
    }
    const std::string xml = SaveXml(saved);

    CKChartModeData loaded;
    ASSERT_TRUE(LoadXml(loaded, xml));
    EXPECT_EQ(1, loaded.GetLoadedFlag());
    EXPECT_EQ(14, loaded.GetFontSize());
    EXPECT_STREQ("Tahoma", loaded.GetDigitFontFace());
    EXPECT_STREQ("2330.TW", loaded.GetSymbolID());
    EXPECT_EQ(3, loaded.GetFreq());
    // One ZoomIn from the default index 3.
    EXPECT_EQ(4, loaded.GetStatusIdx());
    EXPECT_EQ(0, loaded.GetShowPan(2));
    EXPECT_EQ(2, loaded.GetLineWidth());
    EXPECT_EQ(30, loaded.GetSymbolCycleTime());
    EXPECT_STREQ("7", loaded.GetWatchList()->m_strID);
    EXPECT_TRUE(loaded.GetTemplatePanel().IsEqual(saved.GetTemplatePanel()));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(loaded.GetTemplateIndicator(i).IsEqual(saved.GetTemplateIndicator(i))) << i;
    for (int f = 1; f <= 13; ++f)
    {
        EXPECT_TRUE(loaded.GetPanel(f)->IsEqual(*saved.GetPanel(f))) << "frequency " << f;
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(loaded.GetIndicator(f, i)->IsEqual(*saved.GetIndicator(f, i))) << f << "/" << i;
    }
    // The Init flag is not among the saved attributes, so it has to be set again; without it the
    // fonts, symbol, list and zoom would be left out and the texts would differ.
    loaded.SetInit(1);
    EXPECT_EQ(xml, SaveXml(loaded)) << "saved again the same";
}

TEST_F(KChartModeDataTest, AttributesAndChildrenComeInTheirOrder)
{
    CKChartModeData d;
    d.SetInit(1);
    const std::string xml = SaveXml(d);
    const std::vector<std::string> attrs = RootAttributes(xml);
    const std::vector<std::string> expected = {"ShowTitle", "FontSize", "TextFontFace", "DigitFontFace",
                                               "SymbolID", "WatchListID", "StatusIdx", "LockSymbol",
                                               "Freq", "ShowGrid", "LineWidth", "SymbolRotate",
                                               "SymbolCycleTime", "ShowSymbolID", "ShowHighLowPrice", "ShowPan"};
    EXPECT_EQ(expected, attrs);
    // Lists are written with their count first: four flags, then the flags themselves.
    EXPECT_NE(std::string::npos, xml.find("ShowPan=\"4,1,1,1,1\""));

    // The template comes first, then one element for each frequency, numbered from zero, so Main7
    // belongs to frequency 8. The sub-chart entries follow in the same way, six for the template
    // and six for each frequency.
    std::vector<std::string> children = {"Main"};
    for (int n = 0; n < 13; ++n)
        children.push_back("Main" + std::to_string(n));
    for (int i = 0; i < 6; ++i)
        children.push_back("Sub");
    for (int n = 0; n < 13; ++n)
        for (int i = 0; i < 6; ++i)
            children.push_back("Sub" + std::to_string(n));
    EXPECT_EQ(children, ChildNames(xml));

    std::smatch m;
    ASSERT_TRUE(std::regex_search(xml, m, std::regex("<Main7 ([^>]*)/>")));
    EXPECT_EQ("Type=\"1\" OX=\"3,1,50,3\" bMA=\"6,1,1,1,1,0,0\" MA=\"6,5,10,20,60,120,240\" Alligator=\"0\" "
              "bMAChnnel=\"0\" MAChannel=\"3,10,3,3\" bBBand=\"0\" BBand=\"3,20,2,2\" bSAR=\"0\" SAR=\"3,2,2,2\" "
              "Y=\"0\" Coord=\"1\" CompareSymbol=\"\"",
              m[1].str());
    // Entry 1 of frequency 8. ID and nParam also start with their counts, 2 and 3.
    ASSERT_TRUE(std::regex_search(xml, m, std::regex("<Sub7 (Index=\"1\"[^>]*)/>")));
    EXPECT_EQ("Index=\"1\" SubChart=\"1\" ID=\"2,1000,1004\" nParam=\"3,12,26,9\" Param=\"\" Y=\"0\" "
              "LabelShowType=\"0\"",
              m[1].str());

    // Without the Init flag neither fonts nor symbol, list and zoom are written.
    CKChartModeData plain;
    const std::vector<std::string> plainAttrs = RootAttributes(SaveXml(plain));
    for (const char* key : {"FontSize", "TextFontFace", "DigitFontFace", "SymbolID", "WatchListID", "StatusIdx"})
        EXPECT_EQ(plainAttrs.end(), std::find(plainAttrs.begin(), plainAttrs.end(), key)) << key;
    CKChartModeData loaded;
    // Moves the zoom to index 4 beforehand. The text has no StatusIdx, and the 3 read afterwards
    // shows that loading puts the default in place instead of keeping the old value.
    loaded.ZoomIn();
    ASSERT_TRUE(LoadXml(loaded, SaveXml(plain)));
    EXPECT_EQ(0, loaded.GetFontSize());
    EXPECT_EQ(3, loaded.GetStatusIdx());
    EXPECT_STREQ("", loaded.GetSymbolID());
}

TEST_F(KChartModeDataTest, RequiredKeysAndInvalidValues)
{
    CKChartModeData d;
    const std::string xml = SaveXml(d);

    CKChartModeData loaded;
    // Set to 1 so that the 0 after the refused load shows that Load clears it.
    loaded.SetLoadedFlag(1);
    EXPECT_FALSE(LoadXml(loaded, Replace(xml, " Freq=\"8\"", "")));
    EXPECT_EQ(0, loaded.GetLoadedFlag());
    // The blank after Main limits the match to the template element; Main0 to Main12 do not fit.
    // The next line removes a template entry in the same way.
    EXPECT_FALSE(LoadXml(loaded, Replace(xml, "<Main [^>]*/>", "")));
    EXPECT_FALSE(LoadXml(loaded, Replace(xml, "<Sub Index=\"3\"[^>]*/>", "")));
    // The count says five where six averages are needed, and the settings are refused rather than
    // filled up.
    EXPECT_FALSE(LoadXml(loaded, Replace(xml, "MA=\"6,5,10,20,60,120,240\"", "MA=\"5,5,10,20,60,120\"")));
    EXPECT_FALSE(LoadXml(loaded, Replace(xml, "<Sub2 Index=\"0\" SubChart=\"1\"", "<Sub2 Index=\"0\"")));

    // Optional keys take their defaults; values out of range are made valid.
    std::string odd = Replace(xml, "ShowPan=\"4,1,1,1,1\"", "ShowPan=\"3,0,0,0\"");
    odd = Replace(odd, "Freq=\"8\"", "Freq=\"14\"");
    // StatusIdx is not in the text saved without the Init flag, so it is added here. The top index
    // is 20, and 25 turns into the default 3, not into 20.
    odd = Replace(odd, "ShowTitle=\"1\"", "ShowTitle=\"1\" StatusIdx=\"25\"");
    odd = Replace(odd, " LineWidth=\"1\"", "");
    CKChartModeData fixed;
    // Values other than the defaults, so that the defaults found after loading must come from the
    // load itself.
    fixed.SetShowPan(0, 0);
    fixed.SetLineWidth(3);
    ASSERT_TRUE(LoadXml(fixed, odd));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1, fixed.GetShowPan(i)) << i;
    EXPECT_EQ(8, fixed.GetFreq());
    EXPECT_EQ(3, fixed.GetStatusIdx());
    EXPECT_EQ(8, fixed.GetBarWidth());
    EXPECT_EQ(1, fixed.GetLineWidth());

    // A missing frequency element: the loaded frequency takes the template.
    CKChartModeData src;
    src.SetFreq(2);
    // Three different values for one average tell the outcomes apart: 41 from the text, 42 already
    // in the target. Removing Main5 takes away frequency 6, so 42 has to survive.
    src.GetPanel(6)->SetMA(0, 41);
    CKChartModeData target;
    target.GetPanel(6)->SetMA(0, 42);
    target.GetPanel(2)->SetMA(0, 43);
    ASSERT_TRUE(LoadXml(target, Replace(SaveXml(src), "<Main5 [^>]*/>", "")));
    EXPECT_EQ(42, target.GetPanel(6)->GetMA(0)) << "frequency 6 keeps what it had";
    // The loaded frequency is 2. Its average was set to 43 beforehand and must be gone, replaced
    // by the template's values.
    EXPECT_TRUE(target.GetPanel(2)->IsEqual(target.GetTemplatePanel()));
}

TEST(KChartModeDataOverlayParams, TheFrequencysOverlayValuesGoIntoTheParameterSetKeepingTexts)
{
    CKChartModeData data;
    CChartPanelSetting* pDay = data.GetPanel(8);
    ASSERT_TRUE(pDay != NULL);
    pDay->SetMA(0, 7);
    pDay->SetMA(5, 233);
    pDay->SetMAChannel(0, 21);
    pDay->SetMAChannel(1, 3);
    pDay->SetBBand(2, 9);
    pDay->SetSAR(1, 4);
    // A record that exists already. Storing the overlay overwrites its three numbers, so the
    // second goes from 2 to 0, but the text and the flag belong to the record and must stay.
    ASSERT_TRUE(data.GetParamSet().SetParams(3001, 1, 2, 3, "kept", 5));
    ASSERT_TRUE(data.StoreOverlayParams(8));
    int n1 = 0, n2 = 0, n3 = 0, nFlag = 0;
    CString strText;
    ASSERT_TRUE(data.GetParamSet().GetParams(3001, n1, n2, n3, strText, nFlag));
    EXPECT_EQ(7, n1);
    EXPECT_EQ(0, n2);
    EXPECT_STREQ("kept", strText);
    EXPECT_EQ(5, nFlag);
    // Ids 3001 to 3006 are the six averages. The sixth is hidden by default and is stored all the
    // same, unlike with StoreParams, which skips hidden averages.
    ASSERT_TRUE(data.GetParamSet().GetParams(3006, n1, n2, n3, strText, nFlag));
    EXPECT_EQ(233, n1);
    ASSERT_TRUE(data.GetParamSet().GetParams(3008, n1, n2, n3, strText, nFlag));
    EXPECT_EQ(21, n1);
    EXPECT_EQ(3, n2);
    ASSERT_TRUE(data.GetParamSet().GetParams(3009, n1, n2, n3, strText, nFlag));
    // The first band value was not changed, so it is compared with what the panel holds; the third
    // was set to 9.
    EXPECT_EQ(pDay->GetBBand(0), n1);
    EXPECT_EQ(9, n3);
    ASSERT_TRUE(data.GetParamSet().GetParams(3010, n1, n2, n3, strText, nFlag));
    EXPECT_EQ(4, n2);
    // 0 and 14 lie just outside the frequencies 1 to 13 and are refused.
    EXPECT_FALSE(data.StoreOverlayParams(0));
    EXPECT_FALSE(data.StoreOverlayParams(14));

    // The current frequency's record.
    data.SetFreq(9);
    data.GetPanel(9)->SetMA(0, 13);
    // Takes the frequency from the settings, now 9, so the 7 stored under id 3001 for the day
    // chart is replaced by 13. The set has one record for an id, shared by the frequencies.
    ASSERT_TRUE(data.ApplyCurrentPanel());
    ASSERT_TRUE(data.GetParamSet().GetParams(3001, n1, n2, n3, strText, nFlag));
    EXPECT_EQ(13, n1);
}
