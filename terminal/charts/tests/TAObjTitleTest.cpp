// The chart's title line: the fields by frequency, the fit rule, the close's texts and marks, the
// change and its percentage, and the caption width of the symbol.
#include "FontEntry.h"
#include "IndicatorFixture.h"
#include "KChartModeData.h"
#include "Lookups.h"
#include "MetafileText.h"
#include "TAObjTextFixture.h"

#include <string>
#include <vector>

namespace {

// One text the title drew, with the text colour it was drawn in.
struct TitleRun
{
    // Text in the ANSI form that MetafileRecordText returns, so it can be compared directly with
    // the string literals of the tests.
    std::string text;
    COLORREF crText;
};

// Called for each record in drawing order. A colour record is remembered in the pair's second
// member and stamped on the texts that follow it, so a run carries the colour that was current
// when it was drawn. Lines and bitmaps leave no run.
int CALLBACK CollectTitleRuns(HDC, HANDLETABLE*, const ENHMETARECORD* pRec, int, LPARAM lParam)
{
    auto* pState = reinterpret_cast<std::pair<std::vector<TitleRun>*, COLORREF>*>(lParam);
    if (pRec->iType == EMR_SETTEXTCOLOR)
        pState->second = reinterpret_cast<const EMRSETTEXTCOLOR*>(pRec)->crColor;
    else
    {
        std::string s;
        if (MetafileRecordText(pRec, s) && !s.empty())
            pState->first->push_back({s, pState->second});
    }
    // EnumEnhMetaFile stops at a return value of 0; anything else goes on to the next record.
    return 1;
}

// Drops the colours so that a whole title can be compared with a list of strings in one step.
std::vector<std::string> TextsOf(const std::vector<TitleRun>& runs)
{
    std::vector<std::string> v;
    for (const TitleRun& r : runs)
        v.push_back(r.text);
    return v;
}

// Index of the first run with the text, or -1.
int Find(const std::vector<TitleRun>& runs, const std::string& s)
{
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].text == s)
            return (int)i;
    return -1;
}

// Dates are yyyymmdd and times hhmmss. Prices are integers without a decimal point: with a key of
// two decimals, 10050 is drawn as "100.50". Fields without a parameter, such as nSessionDate, stay
// 0.
OVHistData Bar(INT32 nDate, INT32 nTime, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nClose, double dVolume)
{
    OVHistData b = {};
    b.nDate = nDate;
    b.nTime = nTime;
    b.nOpen = nOpen;
    b.nHigh = nHigh;
    b.nLow = nLow;
    b.nClose = nClose;
    b.dVolume = dVolume;
    return b;
}

class TAObjTitleTest : public CTAObjTextFixture
{
protected:
    // The base set-up comes first. The bars are rebuilt for each test, so a test may change them
    // freely.
    void SetUp() override
    {
        CTAObjTextFixture::SetUp();
        obj.SetColorSet(&colors);
        // Three day bars: the title shows the last against the one before.
        bars = {Bar(20170601, 0, 9900, 10100, 9800, 10000, 900), Bar(20170602, 0, 9950, 10100, 9900, 10000, 1000),
                Bar(20170605, 0, 10050, 10300, 9900, 10200, 1500)};
    }

    // What the title draws into an enhanced metafile (a printer's when bPrinting).
    std::vector<TitleRun> Record(const CRect& rc, const OVHistData* pBars, BOOL bPrinting = FALSE,
                                 CStockKey* pKey = (CStockKey*)-1)
    {
        // Without a reference device or a file name, the metafile is kept in memory and measured
        // against the display.
        HDC hdc = ::CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
        EXPECT_TRUE(hdc != NULL);
        CDC dc;
        dc.Attach(hdc);
        // The flag is set by hand because no print job is running; it alone makes DrawTitle see a
        // printer.
        dc.m_bPrinting = bPrinting;
        // NULL is a case under test (a title without a key), so it cannot also mean "use the
        // fixture's key". The value -1 serves as that mark and is never dereferenced.
        obj.DrawTitle(&dc, pKey == (CStockKey*)-1 ? key : pKey, &settings, pBars, rc, FALSE, kValueColor);
        // The handle must leave the CDC before CloseEnhMetaFile uses it up; otherwise the CDC's
        // destructor would delete it a second time.
        dc.Detach();
        HENHMETAFILE hemf = ::CloseEnhMetaFile(hdc);
        std::vector<TitleRun> runs;
        // A text drawn before any colour record keeps CLR_INVALID and so fails every colour
        // comparison.
        std::pair<std::vector<TitleRun>*, COLORREF> state(&runs, CLR_INVALID);
        ::EnumEnhMetaFile(NULL, hemf, CollectTitleRuns, &state, NULL);
        ::DeleteEnhMetaFile(hemf);
        return runs;
    }

    // The spacing unit of the title: the width of one digit in the value font.
    int Gap() { return Width(settings.GetLargerFont(1), "9"); }

    static constexpr COLORREF kValueColor = RGB(1, 2, 3);
    // A quote day after the bars': no limits or reference for them.
    static constexpr INT32 kOtherDay = 20170607;

    // Oldest first, handed to DrawTitle as a bare pointer to the first of three records.
    std::vector<OVHistData> bars;
};

TEST_F(TAObjTitleTest, WideTitleShowsEveryFieldOfADayBar)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    const std::vector<TitleRun> runs = Record(CRect(0, 0, 2000, 30), bars.data());
    const std::vector<std::string> texts = TextsOf(runs);
    // Covers the 13 leading texts copied below as well as the two read from the end.
    ASSERT_GE(texts.size(), 17u);
    const std::vector<std::string> head = {"2330", "日線圖", "2017/06/05", "開", "100.50", "高", "103.00", "低",
                                           "99.00", "收", "102.00", "元", "量"};
    EXPECT_EQ(head, std::vector<std::string>(texts.begin(), texts.begin() + (int)head.size()));
    // The last two texts are read from the end, so the volume's own text is left open. 10200 -
    // 10000 = 200 gives "+2.00", and 200 / 10000 gives 2%.
    EXPECT_EQ("+2.00", texts[texts.size() - 2]);
    EXPECT_EQ("(+2.00%)", texts.back());
    // The symbol in its colour, the frequency and the date in the window's, the labels in "Text".
    EXPECT_EQ(GetSymbolColor("2330", &colors), runs[0].crText);
    EXPECT_EQ(kValueColor, runs[1].crText);
    EXPECT_EQ(kValueColor, runs[2].crText);
    EXPECT_EQ(C(21), runs[(size_t)Find(runs, "開")].crText);
    // The shown bar is not today's: no limits or reference, the values in "Text".
    EXPECT_EQ(C(21), runs[(size_t)Find(runs, "102.00")].crText);
}

TEST_F(TAObjTitleTest, NarrowTitleStopsAtTheFirstFieldThatDoesNotFit)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    CFontEntry* pName = settings.GetLargerFont(0);
    CFontEntry* pValue = settings.GetLargerFont(1);
    ASSERT_TRUE(pName != NULL && pValue != NULL);
    const int G = Gap();
    const int wName = Width(pName, "2330");
    const int wFreq = Width(pName, "日線圖");
    // The date is charged with a gap of its own besides its text.
    const int nDateNeeded = G + Width(pValue, "2017/06/05");
    // A price field needs its label, its value and one and a half gaps.
    const int nOpenNeeded = Width(pName, "開") + Width(pValue, "100.50") + G + G / 2;
    // The open would fit where the date does not: it is not tried once the date failed.
    ASSERT_LT(nOpenNeeded, nDateNeeded);
    // The space used up before the date: name and frequency, each followed by a gap.
    const int nHead = wName + G + wFreq + G;
    struct Row
    {
        int nWidth;
        std::vector<std::string> texts;
    };
    // The first width leaves the date too little but the open enough: if they need 88 and 70
    // pixels, 79 are left. The second leaves exactly what the date needs, so an exact fit counts
    // as fitting. The third has no room for the frequency, and the last is one pixel short of the
    // name, so nothing is drawn.
    const Row rows[] = {
        {nHead + (nOpenNeeded + nDateNeeded) / 2, {"2330", "日線圖"}},
        {nHead + nDateNeeded, {"2330", "日線圖", "2017/06/05"}},
        {wName + G / 2, {"2330"}},
        {wName - 1, {}},
    };
    // The rectangle starts at 10, so a title that took the right edge for its width would fit too
    // much.
    for (const Row& r : rows)
        EXPECT_EQ(r.texts, TextsOf(Record(CRect(10, 0, 10 + r.nWidth, 30), bars.data()))) << r.nWidth;
}

TEST_F(TAObjTitleTest, FieldsAndTimesByFrequency)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    bars[2].nTime = 90105;
    // One day later than nDate, which shows that a session date, when present, is the one
    // displayed: every row expects the 6th, not the 5th. In the other tests it is 0 and the title
    // falls back to nDate.
    bars[2].nSessionDate = 20170606;
    struct Row
    {
        int nFreq;
        const char* pszName;
        const char* pszTime;
        const char* pszClose;
        bool bOpen;
    };
    // The tick chart shows seconds and one traded price under its own label; the minute chart cuts
    // the time to minutes; from the day chart up, the full date replaces the time.
    const Row rows[] = {
        {1, "Tick圖", "6日 09:01:05", "成交", false},
        {3, "5分鐘圖", "6日 09:01", "收", true},
        {8, "日線圖", "2017/06/06", "收", true},
        {10, "月線圖", "2017/06/06", "收", true},
    };
    for (const Row& r : rows)
    {
        settings.SetFreq(r.nFreq);
        const std::vector<TitleRun> runs = Record(CRect(0, 0, 2000, 30), bars.data());
        ASSERT_GE(runs.size(), 3u) << r.nFreq;
        EXPECT_EQ(r.pszName, runs[1].text) << r.nFreq;
        EXPECT_EQ(r.pszTime, runs[2].text) << r.nFreq;
        EXPECT_GE(Find(runs, r.pszClose), 0) << r.nFreq;
        EXPECT_EQ(r.bOpen, Find(runs, "開") >= 0) << r.nFreq;
        EXPECT_EQ(r.bOpen, Find(runs, "高") >= 0) << r.nFreq;
        EXPECT_EQ(r.bOpen, Find(runs, "低") >= 0) << r.nFreq;
        // Repeats the close label on purpose: on the tick chart it has to be absent, not merely
        // joined by the other one.
        EXPECT_EQ(r.bOpen, Find(runs, "收") >= 0) << r.nFreq;
        EXPECT_GE(Find(runs, "量"), 0) << r.nFreq;
    }
}

TEST_F(TAObjTitleTest, WithoutBarsOrKeyTheValuesAreDashes)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    const std::vector<std::string> none = TextsOf(Record(CRect(0, 0, 2000, 30), NULL));
    // The labels stay in place without bars, but the unit after the close goes, and the title ends
    // in a plain "--" instead of "(--%)".
    const std::vector<std::string> expected = {"2330", "日線圖", "--/--/--", "開", "--", "高", "--", "低", "--",
                                               "收", "--", "量", "--", "--"};
    EXPECT_EQ(expected, none);

    // Without a key the settings' symbol is shown, with no date.
    ASSERT_TRUE(settings.SetActiveSymbol("1101", TRUE, FALSE));
    // Bars are passed here, yet the date is still dashes: without a key they are not used for it.
    // The symbol 1101 differs from the key's 2330, so the source of the name is visible.
    const std::vector<std::string> keyless = TextsOf(Record(CRect(0, 0, 2000, 30), bars.data(), FALSE, NULL));
    ASSERT_GE(keyless.size(), 3u);
    EXPECT_EQ("1101", keyless[0]);
    EXPECT_EQ("--/--/--", keyless[2]);
}

TEST_F(TAObjTitleTest, ZeroCloseShowsDashesWithoutArrowOrUnit)
{
    // The last tick rose: a listed stock's close gets an up arrow.
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, '2');
    MakeKeyWithDecimals(2);
    // 10200 is the control: it proves that the mark's colour does turn up, which gives its absence
    // at 0 a meaning.
    for (INT32 nClose : {10200, 0})
    {
        bars[2].nClose = nClose;
        const std::vector<TitleRun> runs = Record(CRect(0, 0, 2000, 30), bars.data());
        const int nLabel = Find(runs, "收");
        ASSERT_GE(nLabel, 0);
        ASSERT_LT(nLabel + 1, (int)runs.size());
        // An arrow is not a text and leaves no run, so the title is drawn again into a bitmap and
        // its pixels are counted by colour.
        CDibCanvas dib(1600, 30, C(20));
        obj.DrawTitle(dib.DC(), key, &settings, bars.data(), CRect(0, 0, 1600, 30), FALSE, kValueColor);
        const CRect all(0, 0, 1600, 30);
        if (nClose > 0)
        {
            EXPECT_EQ("102.00", runs[(size_t)nLabel + 1].text);
            EXPECT_EQ("元", runs[(size_t)nLabel + 2].text);
            EXPECT_GT(dib.Count(all, C(28)), 0);
        }
        else
        {
            EXPECT_EQ("--", runs[(size_t)nLabel + 1].text);
            EXPECT_EQ(-1, Find(runs, "元"));
            // With the unit gone, the volume label moves up to the place right after the dashes.
            EXPECT_EQ("量", runs[(size_t)nLabel + 2].text);
            EXPECT_EQ(0, dib.Count(all, C(28)));
            // A close of 0 must not be taken for a fall from 100.00 either, so the second colour
            // is excluded too.
            EXPECT_EQ(0, dib.Count(all, C(29)));
        }
    }
}

TEST_F(TAObjTitleTest, ChangeAndPercentageWithTheirSigns)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    struct Row
    {
        INT32 nPrev, nClose;
        const char* pszChange;
        const char* pszPercent;
    };
    // The change is the difference of the two closes, 9950 - 10000 = -50 or "-0.50", and the
    // percentage divides it by the previous close. Each takes its sign from its own displayed
    // value, so "+0.01" can stand beside "(0.00%)".
    const Row rows[] = {
        {10000, 10200, "+2.00", "(+2.00%)"},
        {10000, 9950, "-0.50", "(-0.50%)"},
        {10000, 10000, "0.00", "(0.00%)"},
        // +0.0001% rounds to 0 at two decimals: no plus before the percentage.
        {1000000, 1000001, "+0.01", "(0.00%)"},
        // A previous close of 0 has no percentage.
        {0, 10200, "+102.00", "(--%)"},
    };
    for (const Row& r : rows)
    {
        bars[1].nClose = r.nPrev;
        bars[2].nClose = r.nClose;
        const std::vector<std::string> texts = TextsOf(Record(CRect(0, 0, 2000, 30), bars.data()));
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(r.pszChange, texts[texts.size() - 2]) << r.nPrev << " " << r.nClose;
        EXPECT_EQ(r.pszPercent, texts.back()) << r.nPrev << " " << r.nClose;
    }
}

TEST_F(TAObjTitleTest, PreviousBarWithoutADateShowsDashesForTheChange)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    // The first bar of the window: the record before it is empty, or holds a close but no date.
    for (INT32 nStaleClose : {0, 12345})
    {
        // The last record is empty, so the title has to show the middle one and look for its
        // predecessor in the first.
        std::vector<OVHistData> first = {Bar(0, 0, 0, 0, 0, nStaleClose, 0), bars[2], Bar(0, 0, 0, 0, 0, 0, 0)};
        const std::vector<std::string> texts = TextsOf(Record(CRect(0, 0, 2000, 30), first.data()));
        ASSERT_GE(texts.size(), 2u);
        // Index 10 is the close: name, frequency and date take 0 to 2, three label and value pairs
        // 3 to 8, and the close's label 9.
        EXPECT_EQ("102.00", texts[10]);
        // The stale close of 12345 gives the same dashes as 0: the date decides whether there is a
        // previous bar, not the close.
        EXPECT_EQ("--", texts[texts.size() - 2]) << nStaleClose;
        EXPECT_EQ("(--%)", texts.back()) << nStaleClose;
    }
    // A previous record dated 19700101 has no date either.
    bars[1].nDate = 19700101;
    // This record still holds a close of 10000, so the dashes can come from its date alone.
    const std::vector<std::string> texts = TextsOf(Record(CRect(0, 0, 2000, 30), bars.data()));
    EXPECT_EQ("--", texts[texts.size() - 2]);
}

TEST_F(TAObjTitleTest, PrinterFitFactorDependsOnTheValueFace)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    const int wName = Width(settings.GetLargerFont(0), "2330");
    // 10% more than the name is more than these two pixels.
    ASSERT_GE(wName, 30);
    // Two pixels to spare: enough for the bare name, too little once 10% is added, which is at
    // least 3 pixels for a name of 30.
    const CRect rc(0, 0, wName + 2, 30);
    struct Row
    {
        const char* pszFace;
        BOOL bPrinting;
        size_t nTexts;
    };
    // One text means the name fitted, none that it did not. On the screen the face makes no
    // difference here; on a printer the name fits with Arial, in either case of letters, and fails
    // with the other two faces.
    const Row rows[] = {
        {"新細明體", FALSE, 1},
        {"新細明體", TRUE, 0},
        {"Arial", TRUE, 1},
        {"arial", TRUE, 1},
        {"9Face", TRUE, 0},
    };
    for (const Row& r : rows)
    {
        settings.SetDigitFontFace(r.pszFace);
        EXPECT_EQ(r.nTexts, Record(rc, bars.data(), r.bPrinting).size()) << r.pszFace << " " << r.bPrinting;
    }
}

TEST_F(TAObjTitleTest, DayCloseAtTheLimitTakesTheLimitColoursOnlyOnLimitCharts)
{
    // Today's quote: reference 100.00, limits 105.00 and 95.00; no tick direction.
    SetMarkQuote(20170605, 10000, 10500, 9500, 'T');
    MakeKeyWithDecimals(2);
    // The previous close is at 105.00 as well, so the change is 0.00 and a rise against the
    // previous bar cannot be what colours the close.
    bars[1].nClose = 10500;
    bars[2] = Bar(20170605, 0, 10000, 10500, 10000, 10500, 1500);
    struct Row
    {
        int nFreq;
        bool bLimit;
    };
    // The same bars are drawn for each frequency, so any difference in colour comes from the
    // frequency alone.
    for (const Row& r : {Row{8, true}, Row{11, true}, Row{9, false}, Row{12, false}})
    {
        settings.SetFreq(r.nFreq);
        CDibCanvas dib(1600, 30, C(41));
        obj.DrawTitle(dib.DC(), key, &settings, bars.data(), CRect(0, 0, 1600, 30), FALSE, kValueColor);
        const CRect all(0, 0, 1600, 30);
        EXPECT_EQ(r.bLimit, dib.Count(all, C(31)) > 0) << r.nFreq;
        EXPECT_EQ(r.bLimit, dib.Count(all, C(347)) > 0) << r.nFreq;
        // The colours exclude each other over the whole title: where the limit colours appear, not
        // one pixel of C(28) may be left, and the other way round.
        EXPECT_EQ(!r.bLimit, dib.Count(all, C(28)) > 0) << r.nFreq;
    }
}

TEST_F(TAObjTitleTest, HotTitleUnderlinesTheSymbol)
{
    SetMarkQuote(kOtherDay, 10000, 11000, 9000, 'T');
    MakeKeyWithDecimals(2);
    const int wName = Width(settings.GetLargerFont(0), "2330");
    for (BOOL bHot : {FALSE, TRUE})
    {
        CDibCanvas dib(600, 40, C(41));
        obj.DrawTitle(dib.DC(), key, &settings, bars.data(), CRect(5, 0, 600, 40), bHot, kValueColor);
        const COLORREF cr = GetSymbolColor("2330", &colors);
        // The underline lies in the bottom pixel row of the rectangle, which the glyphs do not
        // reach, and its pixel count must equal the width of the name exactly.
        EXPECT_EQ(bHot ? wName : 0, dib.Count(CRect(0, 39, 600, 40), cr)) << bHot;
        EXPECT_GT(dib.Count(CRect(5, 0, 5 + wName, 39), cr), 0);
    }
}

TEST_F(TAObjTitleTest, NothingWithoutSettingsOrRoom)
{
    MakeKeyWithDecimals(2);
    CDibCanvas dib(300, 30, C(41));
    obj.DrawTitle(dib.DC(), key, NULL, bars.data(), CRect(0, 0, 300, 30), FALSE, kValueColor);
    obj.DrawTitle(dib.DC(), key, &settings, bars.data(), CRect(0, 0, 0, 30), FALSE, kValueColor);
    // Both calls share one canvas, so a single pixel drawn by either of them breaks the count of
    // 9000.
    EXPECT_EQ(300 * 30, dib.Count(CRect(0, 0, 300, 30), C(41)));
}

TEST_F(TAObjTitleTest, SymbolCaptionIsAsWideAsTheName)
{
    ASSERT_TRUE(settings.SetActiveSymbol("2330", TRUE, FALSE));
    CDibCanvas dib(10, 10);
    // A left edge other than 0 tells a right edge of left plus width from the bare width, and 500
    // is far enough out to show that the edge is pulled in.
    CRect rc(12, 0, 500, 20);
    obj.MeasureSymbolCaption(dib.DC(), &settings, rc);
    EXPECT_EQ(12 + Width(settings.GetLargerFont(0), "2330"), rc.right);
    EXPECT_EQ(12, rc.left);
}

} // namespace
