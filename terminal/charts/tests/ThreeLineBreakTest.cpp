// The three-line-break indicator: its states and their words, its blocks drawn into a 32-bit
// DIB, its one-item legend and its price axis stepped by the tick size.
#include "ThreeLineBreak.h"
#include "IndicatorFamilies.h"
#include "TAObj.h"

#include "Big5Text.h"
#include "ColorSet.h"
#include "IndicatorFixture.h"
#include "IndicatorTableBars.h"
#include "IndicatorTablePanel.h"
#include "OVHistData.h"
#include "TACalcFixture.h"
#include "TAObjFixture.h"

#include <memory>
#include <vector>

namespace {

// Makes the indicator through the factory with id 1020 and type 1; the caller owns it. nP1 is the
// number of earlier bars a close is measured against. Tests that read colours or draw pass the
// panel's engine as owner.
std::unique_ptr<CIndicatorThreeLineBreak> ThreeLineCreate(int nP1, CTAObj* pOwner = NULL)
{
    CIndicatorBase* p = CreateThreeLineBreak(1020, 1, nP1, 0, 0, "", pOwner);
    return std::unique_ptr<CIndicatorThreeLineBreak>(dynamic_cast<CIndicatorThreeLineBreak*>(p));
}

// Twelve bars through every state word (n = 3); bar 9 is a gap.
tatest::BarTable ThreeLineStateBars()
{
    tatest::BarTable t;
    t.Add(20240102, 100, 102, 98, 100, 1000);  // 0 initial
    t.Add(20240103, 100, 103, 99, 101, 1000);  // 1 initial
    t.Add(20240104, 101, 102, 97, 99, 1000);   // 2 initial
    t.Add(20240105, 99, 102, 100, 101, 1000);  // 3 inside 97..103: still initial
    t.Add(20240108, 101, 104, 101, 103, 1000); // 4 reaches the high 103: rising
    t.Add(20240109, 103, 106, 103, 105, 1000); // 5 above 104: rising again
    t.Add(20240110, 105, 105, 103, 104, 1000); // 6 inside 100..106: carries rising
    t.Add(20240111, 104, 104, 99, 100, 1000);  // 7 below the low 101: falling
    t.Add(20240112, 100, 100, 98, 99, 1000);   // 8 reaches the low 99: falling again
    t.Add(0, 0, 0, 0, 0, 0);                   // 9 gap
    t.Add(20240116, 99, 99, 97, 98, 1000);     // 10 inside: carries falling over the gap
    t.Add(20240117, 105, 111, 105, 110, 1000); // 11 above 100: rising
    return t;
}

class ThreeLineBreakTest : public CTAObjFixture
{
protected:
    // A listed stock with prices in hundredths; bQuote: with a valid quote.
    CStockKey* MakeThreeLineKey(int nDecimals, BOOL bQuote = TRUE)
    {
        // Without this step the key has no valid quote, which AxisWithoutValidQuoteKeepsWhatItHad
        // depends on.
        if (bQuote)
            SetQuote(20240105, 10000, 10200, 9900, 5000);
        return MakeKeyWithDecimals(nDecimals);
    }
};

// The panel of a three-line-break object over a bar table: 12 bars over a 200 x 121 area, drawn
// in 120 .. 80.
struct ThreeLinePanel : CIndicatorTablePanel
{
    ThreeLinePanel(const tatest::BarTable& t, CStockKey* pKey) : CIndicatorTablePanel(t, pKey, 121, 7)
    {
        // 40 price units over 121 rows make 3 pixels a unit: y = (120 - price) * 3. So 110 lies at
        // 30, 100 at 60 and 99 at 63, the rows the drawing tests look at.
        ctx.dMax = 120;
        ctx.dMin = 80;
    }
    // Expected colours are read from the panel's own set, so no colour value is written into the
    // tests.
    COLORREF Color(int nEntry) const { return colors.GetColor(nEntry); }
    // The block's column: the centre x of bar i.
    int X(int i) const { return CIndicatorBase::BarToX(CIndicatorBase::DrawArea(ctx), i, ctx.nFirst, ctx.nLast); }
};

TEST(ThreeLineBreak, FactoryAndFixedAnswers)
{
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3);
    ASSERT_TRUE(p != nullptr);
    EXPECT_EQ(2, p->GetDrawStyle());
    EXPECT_EQ(420, p->GetMaxPeriod());
    for (int nLine = 0; nLine < 3; ++nLine)
    {
        CString str;
        p->GetLineName(str, nLine, NULL);
        EXPECT_STREQ((LPCSTR)Big5(L"寶塔線3"), (LPCSTR)str);
    }
    // Other ids, even the direct neighbours of 1020, give null.
    for (int nID : {1019, 1021, 2001, 0})
        EXPECT_TRUE(CreateThreeLineBreak(nID, 1, 3, 0, 0, "", NULL) == nullptr) << nID;
    // An empty list, with -1 as its last index, gives 0 instead of 1.
    CTABarList empty;
    EXPECT_EQ(0, p->Calc(NULL, &empty, 0, -1, 0));
}

TEST(ThreeLineBreak, StatesAndWordsFollowTheBreakOuts)
{
    const tatest::BarTable t = ThreeLineStateBars();
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3);
    p->SetValidCount(bars.Count());
    ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));
    ASSERT_EQ(t.Count(), p->GetValueCount());

    struct Expect
    {
        int nState;
        double dFrom, dTo;
        const wchar_t* pszWord;
    };
    const Expect expected[] = {
        {3, 100, 100, L"N/A"}, {3, 101, 101, L"N/A"}, {3, 99, 99, L"N/A"},   {3, 99, 101, L"N/A"},
        {1, 101, 103, L"翻紅"}, {1, 103, 105, L"續紅"}, {1, 105, 104, L"續紅"}, {2, 104, 100, L"翻黑"},
        {2, 100, 99, L"續黑"},  {0, 0, 0, L"N/A"},     {2, 99, 98, L"續黑"},    {1, 98, 110, L"翻紅"},
    };
    for (int i = 0; i < t.Count(); ++i)
    {
        const Expect& e = expected[i];
        EXPECT_EQ(e.nState, p->GetState(i)) << "bar " << i;
        // For a gap only the state and the word are checked.
        if (e.nState != 0)
        {
            EXPECT_EQ(t.date[i], p->GetValueRecord(i)->GetDate()) << "bar " << i;
            EXPECT_DOUBLE_EQ(e.dTo, p->GetLineValue(i, 1)) << "bar " << i;
            EXPECT_DOUBLE_EQ(e.dFrom, p->GetLineValue(i, 0)) << "bar " << i;
        }
        CString str;
        p->GetStateText(i, str);
        EXPECT_STREQ((LPCSTR)Big5(e.pszWord), (LPCSTR)str) << "bar " << i;
    }
    // Indexes before the first and past the last bar give the same word as a gap.
    CString strNone;
    p->GetStateText(-1, strNone);
    EXPECT_STREQ("N/A", (LPCSTR)strNone);
    p->GetStateText(99, strNone);
    EXPECT_STREQ("N/A", (LPCSTR)strNone);

    // The cursor read-out's one row: name, word and the state's colour.
    TALegendRow rows[3];
    // The call takes the pointer by reference and leaves it one past the row it filled, so it
    // needs a variable beside the array.
    TALegendRow* pRow = rows;
    EXPECT_EQ(1, p->GetLegendItems(NULL, 7, 0, 8, pRow));
    EXPECT_EQ(rows + 1, pRow);
    EXPECT_STREQ((LPCSTR)Big5(L"寶塔線3"), (LPCSTR)rows[0].strName);
    EXPECT_STREQ((LPCSTR)Big5(L"翻黑"), (LPCSTR)rows[0].strValue);
}

// Looks at one bar for each state: 0 initial, 4 rising, 7 falling and 9 the gap. The gap and an
// index outside the bars both get the text colour.
TEST_F(ThreeLineBreakTest, StateColoursComeFromTheColourSet)
{
    const tatest::BarTable t = ThreeLineStateBars();
    ThreeLinePanel panel(t, MakeThreeLineKey(0));
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3, &panel.engine);
    ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));
    EXPECT_EQ(panel.Color(238), p->GetLineColor(0));
    EXPECT_EQ(panel.Color(CIndicatorBase::ClrPriceUp), p->GetLineColor(4));
    EXPECT_EQ(panel.Color(CIndicatorBase::ClrPriceDown), p->GetLineColor(7));
    EXPECT_EQ(panel.Color(CIndicatorBase::ClrText), p->GetLineColor(9));
    EXPECT_EQ(panel.Color(CIndicatorBase::ClrText), p->GetLineColor(-1));
}

// Three initial bars, a break-out up from 99 to 110, then a bar closing unchanged at 110.
tatest::BarTable ThreeLineBlockBars()
{
    // Bar 3 closes at 110, above 103, the highest high of bars 0 to 2, and so rises. Bar 4 closes
    // inside 97 to 111, the range of bars 1 to 3, and carries the rising state on.
    tatest::BarTable t;
    t.Add(20240102, 100, 102, 98, 100, 1000);
    t.Add(20240103, 100, 103, 99, 101, 1000);
    t.Add(20240104, 101, 102, 97, 99, 1000);
    t.Add(20240105, 101, 111, 101, 110, 1000);
    t.Add(20240108, 110, 112, 108, 110, 1000);
    return t;
}

TEST_F(ThreeLineBreakTest, UnchangedCloseDrawsOnePixelHigh)
{
    const tatest::BarTable t = ThreeLineBlockBars();
    ThreeLinePanel panel(t, MakeThreeLineKey(0));
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3, &panel.engine);
    p->SetValidCount(bars.Count());
    ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));
    // The pixel checks below look for the rising colour, so they mean nothing unless bar 4 has
    // this state.
    ASSERT_EQ(1, p->GetState(4));

    const COLORREF crBack = panel.Color(CIndicatorBase::ClrChartBG);
    CDibCanvas canvas(250, 121, crBack);
    p->DrawBody(canvas.DC(), panel.ctx);

    // Bar 4: from 110 to 110, one row of the rising colour at y(110) = 30 in a 120-row range
    // of 40 price units.
    const CRect col4(panel.X(4), 0, panel.X(4) + 1, 121);
    // The strip is one pixel wide, so the count is the height of the block in rows. From 110 to
    // 110 that height would be 0, and the bar would vanish without the minimum of one row.
    EXPECT_EQ(1, canvas.Count(col4, panel.Color(CIndicatorBase::ClrPriceUp)));
    EXPECT_EQ(panel.Color(CIndicatorBase::ClrPriceUp), canvas.Pixel(panel.X(4), 30));
    // The initial bars are flat too, in the initial colour.
    const CRect col0(panel.X(0), 0, panel.X(0) + 1, 121);
    EXPECT_EQ(1, canvas.Count(col0, panel.Color(238)));
    EXPECT_EQ(panel.Color(238), canvas.Pixel(panel.X(0), 60));
}

TEST_F(ThreeLineBreakTest, LargeBlocksHaveABorderAndABlendedInside)
{
    const tatest::BarTable t = ThreeLineBlockBars();
    CStockKey* pKey = MakeThreeLineKey(0);
    struct Case
    {
        int nWidth;
        bool bBlend;
    };
    // A border of one pixel on either side uses up a width of 2, so that block is solid; 3 is the
    // smallest width that has an inside.
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{7, true}})
    {
        ThreeLinePanel panel(t, pKey);
        panel.ctx.nBarWidth = c.nWidth;
        CIndicatorTableBars bars(t);
        std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3, &panel.engine);
        p->SetValidCount(bars.Count());
        ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));

        const COLORREF crUp = panel.Color(CIndicatorBase::ClrPriceUp);
        const COLORREF crBg = panel.Color(CIndicatorBase::ClrBackground);
        // Each channel is the mean of the rising and the background colour in whole numbers. The
        // counts below look for exactly this colour, so a mix rounded another way would not be
        // found.
        const COLORREF crBlend = RGB((GetRValue(crUp) + GetRValue(crBg)) / 2, (GetGValue(crUp) + GetGValue(crBg)) / 2,
                                     (GetBValue(crUp) + GetBValue(crBg)) / 2);
        CDibCanvas canvas(250, 121, panel.Color(CIndicatorBase::ClrChartBG));
        p->DrawBody(canvas.DC(), panel.ctx);

        // Bar 3 runs from y(110) = 30 to y(99) = 63.
        const int left = panel.X(3) - c.nWidth / 2;
        // Right and bottom are exclusive: the last pixel of the block is at right - 1 and bottom -
        // 1, and row 63 is already outside.
        const CRect block(left, 30, left + c.nWidth, 63);
        EXPECT_EQ(crUp, canvas.Pixel(block.left, block.top)) << c.nWidth;
        EXPECT_EQ(crUp, canvas.Pixel(block.right - 1, block.bottom - 1)) << c.nWidth;
        EXPECT_EQ(crUp, canvas.Pixel(block.left, (block.top + block.bottom) / 2)) << c.nWidth;
        EXPECT_NE(crUp, canvas.Pixel(block.left, block.bottom)) << c.nWidth;
        const int inner = canvas.Count(block, crBlend);
        if (c.bBlend)
        {
            // At width 7 and height 33 the inside is 5 * 31 = 155 pixels.
            EXPECT_EQ((c.nWidth - 2) * (block.Height() - 2), inner) << c.nWidth;
            EXPECT_EQ(crBlend, canvas.Pixel(panel.X(3), (block.top + block.bottom) / 2)) << c.nWidth;
        }
        else
        {
            EXPECT_EQ(0, inner) << c.nWidth;
            // At width 2 all 2 * 33 = 66 pixels have the border's colour.
            EXPECT_EQ(c.nWidth * block.Height(), canvas.Count(block, crUp)) << c.nWidth;
        }
    }
}

TEST_F(ThreeLineBreakTest, NothingIsDrawnWithoutSymbolOrPrices)
{
    tatest::BarTable t = ThreeLineBlockBars();
    ThreeLinePanel panel(t, MakeThreeLineKey(0));
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3, &panel.engine);
    p->SetValidCount(bars.Count());
    ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));
    const COLORREF crBack = panel.Color(CIndicatorBase::ClrChartBG);
    const CRect all(0, 0, 250, 121);

    // Works on a copy, so that the panel keeps its key for the second drawing below.
    TADrawContext noKey = panel.ctx;
    noKey.pKey = NULL;
    CDibCanvas canvas(250, 121, crBack);
    p->DrawBody(canvas.DC(), noKey);
    EXPECT_EQ(250 * 121, canvas.Count(all, crBack));

    // A bar whose open is 0 in the display copy gets no block.
    panel.display[3].nOpen = 0;
    // The open was changed after Calc and only in the display copy, so bar 3 still has its state
    // and values; it is the drawing that leaves it out. Bar 4 keeps its block.
    CDibCanvas gap(250, 121, crBack);
    p->DrawBody(gap.DC(), panel.ctx);
    const CRect col3(panel.X(3), 0, panel.X(3) + 1, 121);
    EXPECT_EQ(121, gap.Count(col3, crBack));
    EXPECT_EQ(1, gap.Count(CRect(panel.X(4), 0, panel.X(4) + 1, 121), panel.Color(CIndicatorBase::ClrPriceUp)));
}

TEST_F(ThreeLineBreakTest, LegendShowsNameAndStateWordInTheStateColour)
{
    const tatest::BarTable t = ThreeLineStateBars();
    ThreeLinePanel panel(t, MakeThreeLineKey(0));
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3, &panel.engine);
    ASSERT_EQ(1, p->Calc(NULL, &bars.list, bars.Count(), bars.Count() - 1, 0));

    const COLORREF crBack = panel.Color(CIndicatorBase::ClrChartBG);
    CDibCanvas canvas(300, 40, crBack);
    CRect rcItem(10, 5, 300, 25);
    CRect rcUnion;
    // The call changes both rectangles: the left edge of rcItem moves past the placed row, and
    // rcUnion, empty before, grows to cover it. 7 is the bar that turns to falling. The last
    // argument tells whether the item fits.
    p->LayoutLegend(panel.ctx.pKey, canvas.DC(), NULL, NULL, 8, rcItem, 7, 0, 1, rcUnion, TRUE);
    const CRect rcRow = p->GetLegendRect(0);
    EXPECT_EQ(10, rcRow.left);
    EXPECT_EQ(5, rcRow.top);
    EXPECT_GT(rcRow.Width(), 0);
    EXPECT_EQ(rcRow, rcUnion);
    EXPECT_GT(rcItem.left, rcRow.right);
    EXPECT_STREQ((LPCSTR)Big5(L"翻黑"), (LPCSTR)p->GetLegendValue(0));
    // The indicator has three lines but one legend item, so the second place stays empty.
    EXPECT_TRUE(p->GetLegendRect(1).IsRectEmpty());

    // Too narrow an area: nothing.
    p->DrawLegend(canvas.DC(), panel.ctx, CRect(0, 0, rcRow.right - 1, 40), 7);
    // The area ended one pixel short of the row's right edge; the row is left out whole and not
    // cut off.
    EXPECT_EQ(300 * 40, canvas.Count(CRect(0, 0, 300, 40), crBack));

    p->DrawLegend(canvas.DC(), panel.ctx, CRect(0, 0, 300, 40), 7);
    const COLORREF crDown = panel.Color(CIndicatorBase::ClrPriceDown);
    // How many pixels the text covers depends on the font, so only a small minimum is asked for.
    EXPECT_GT(canvas.Count(rcRow, crDown), 10);
    EXPECT_EQ(0, canvas.Count(CRect(0, 0, 300, 40), panel.Color(CIndicatorBase::ClrPriceUp)));

    // Not fitting: no item.
    CRect rcNext(10, 5, 300, 25), rcNone;
    p->LayoutLegend(panel.ctx.pKey, canvas.DC(), NULL, NULL, 8, rcNext, 7, 0, 1, rcNone, FALSE);
    // The first layout had put a rectangle here; a layout without room has to empty it again.
    EXPECT_TRUE(p->GetLegendRect(0).IsRectEmpty());
}

TEST_F(ThreeLineBreakTest, PriceAxisStepsByTheTickSize)
{
    MakeThreeLineKey(2);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3);
    // 95.00 to 105.00: a margin of 3 % of the range; the tick at 105.30 is 0.50, doubled so
    // that labels are at least a 12-pixel row plus 4 apart over 199 pixels.
    double dMax = 10500, dMin = 9500, dStep = 0;
    // The range and the step are passed by reference and come back changed. A step of 50 would put
    // the labels 50 * 199 / 1060 = 9 pixels apart; 100 gives over 18 and so meets the 16.
    p->BuildValueAxis(key, dMax, dMin, dStep, 0, 0, 200, 200, 12, 2, 0, FALSE);
    EXPECT_DOUBLE_EQ(10530, dMax);
    EXPECT_DOUBLE_EQ(9470, dMin);
    EXPECT_DOUBLE_EQ(100, dStep);
    EXPECT_DOUBLE_EQ(10530, p->GetPanelMax());
    EXPECT_DOUBLE_EQ(9470, p->GetPanelMin());
    EXPECT_EQ(1, p->GetAxisDecimals());
    const CStringArray& texts = p->GetAxisTexts();
    // The multiples of 100 in the range go from 9500 to 10500, but the labels stop one step short
    // of them at each end: 10400 down to 9600 makes nine.
    ASSERT_EQ(9, texts.GetSize());
    EXPECT_STREQ("104", (LPCSTR)texts[0]);
    EXPECT_STREQ("96", (LPCSTR)texts[8]);
    const CRect rc(0, 0, 200, 199);
    EXPECT_EQ((UINT)CIndicatorBase::ValueToY(rc, 10400, 10530, 9470), p->GetAxisPositions()[0]);
    // The labels run from the highest price down, so their positions grow. 16 is the row of 12
    // pixels plus the 4 between rows.
    for (int i = 1; i < texts.GetSize(); ++i)
        EXPECT_GE((int)p->GetAxisPositions()[i] - (int)p->GetAxisPositions()[i - 1], 16) << i;

    // A flat range is widened by the tick at price 1 (0.01).
    double dHigh = 5000, dLow = 5000;
    p->BuildValueAxis(key, dHigh, dLow, dStep, 0, 0, 200, 200, 12, 2, 0, FALSE);
    EXPECT_DOUBLE_EQ(5001, dHigh);
    EXPECT_DOUBLE_EQ(4999, dLow);
    EXPECT_GT(dStep, 0);

    // A range without data (its ends crossed): no labels, the range stays.
    double dNoMax = -1e9, dNoMin = 1e9;
    p->BuildValueAxis(key, dNoMax, dNoMin, dStep, 0, 0, 200, 200, 12, 2, 0, FALSE);
    // The same object served the calls above, so the empty list also shows that their labels are
    // gone.
    EXPECT_EQ(0, p->GetAxisTexts().GetSize());
    EXPECT_DOUBLE_EQ(-1e9, dNoMax);
    EXPECT_DOUBLE_EQ(1e9, dNoMin);

    // Too low a panel for a label row: no labels, the range stays.
    double dA = 10500, dB = 9500;
    p->BuildValueAxis(key, dA, dB, dStep, 0, 0, 200, 10, 12, 2, 0, FALSE);
    EXPECT_EQ(0, p->GetAxisTexts().GetSize());
    // The upper end would be 10530 if the margin had been added before the height was found too
    // small.
    EXPECT_DOUBLE_EQ(10500, dA);
}

TEST_F(ThreeLineBreakTest, TypeSeventeenLabelsFallOnTens)
{
    MakeThreeLineKey(0);
    // ThreeLineCreate always passes type 1, so this test calls the factory itself to get type 17.
    std::unique_ptr<CIndicatorThreeLineBreak> p(
        dynamic_cast<CIndicatorThreeLineBreak*>(CreateThreeLineBreak(1020, 17, 3, 0, 0, "", NULL)));
    ASSERT_TRUE(p != nullptr);
    // 1000..1234 becomes 1000..1240, then 3 % of 240 (7, whole ticks) on both sides; the tick
    // of 5 times 5 for the row spacing is raised to 30.
    double dMax = 1234, dMin = 1000, dStep = 0;
    p->BuildValueAxis(key, dMax, dMin, dStep, 0, 0, 200, 200, 12, 0, 0, FALSE);
    EXPECT_DOUBLE_EQ(1247, dMax);
    EXPECT_DOUBLE_EQ(993, dMin);
    // A step of 25 would leave enough room, 25 * 199 / 254 = 19 pixels, but would put labels on
    // prices such as 1175.
    EXPECT_DOUBLE_EQ(30, dStep);
    const CStringArray& texts = p->GetAxisTexts();
    // Here too the outermost multiples, 1230 and 1020, get no label, which leaves 1200 down to
    // 1050.
    ASSERT_EQ(6, texts.GetSize());
    for (int i = 0; i < texts.GetSize(); ++i)
    {
        const int v = atoi(texts[i]);
        EXPECT_EQ(1200 - 30 * i, v) << i;
        EXPECT_EQ(0, v % 10) << (LPCSTR)texts[i];
    }
}

TEST_F(ThreeLineBreakTest, AxisWithoutValidQuoteKeepsWhatItHad)
{
    MakeThreeLineKey(2, FALSE);
    ASSERT_FALSE(key->IsQuoteValid());
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3);
    // The step starts at 7, a figure these prices would not produce, so finding it again shows
    // that nothing was written.
    double dMax = 10500, dMin = 9500, dStep = 7;
    p->BuildValueAxis(key, dMax, dMin, dStep, 0, 0, 200, 200, 12, 2, 0, FALSE);
    EXPECT_DOUBLE_EQ(10500, dMax);
    EXPECT_DOUBLE_EQ(9500, dMin);
    EXPECT_DOUBLE_EQ(7, dStep);
    EXPECT_EQ(0, p->GetAxisTexts().GetSize());
    // A null key is treated like a key without a valid quote: the range is left alone.
    p->BuildValueAxis(NULL, dMax, dMin, dStep, 0, 0, 200, 200, 12, 2, 0, FALSE);
    EXPECT_DOUBLE_EQ(10500, dMax);
}

TEST_F(ThreeLineBreakTest, PricesAreCutNotRounded)
{
    MakeThreeLineKey(2);
    std::unique_ptr<CIndicatorThreeLineBreak> p = ThreeLineCreate(3);
    struct Case
    {
        double dValue;
        int nDecimals;
        const char* pszText;
    };
    // The values are in hundredths. 12399 with one decimal tells cutting from rounding: 123.99
    // becomes 123.9, where rounding would give 124.0. The value 5 checks that the zeros in front
    // are filled in.
    const Case cases[] = {{12345, 0, "123"}, {12345, 1, "123.4"}, {12345, 2, "123.45"}, {12399, 1, "123.9"},
                          {5, 2, "0.05"}};
    for (const Case& c : cases)
    {
        CString str;
        p->FormatPrice(key, str, c.dValue, c.nDecimals);
        EXPECT_STREQ(c.pszText, (LPCSTR)str) << c.dValue << " " << c.nDecimals;
    }
}

} // namespace
