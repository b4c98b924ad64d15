/*
 * Paints a bar chart of sector members into an off-screen canvas and checks it by its numbers, its
 * label rectangles and counts of pixels in the scheme's colours. The pane supplies members,
 * settings, fonts and the market total, and records the symbol a click sends. Tests fill the pane
 * first and then call Paint, which recomputes the chart before drawing, so values and label
 * rectangles read afterwards belong to the current members. Setting nType to 1 charts the change,
 * 2 the share of turnover.
 */
#include "SectorBarWnd.h"
#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "SectorTestPane.h"

#include <gtest/gtest.h>

namespace {

CColorSet* g_pChartScheme = NULL;
CColorSet* ChartSchemeLookup(CWnd*)
{
    return g_pChartScheme;
}

class SectorBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pChartScheme = &m_scheme;
        SetFrameColorSetLookup(ChartSchemeLookup);
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "sector pane", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                    NULL, NULL));
        // The total that turnover shares are measured against: a member's 1250 of 10000 is 12.5
        // percent.
        m_pane.SetMarket(10000);
        ASSERT_TRUE(m_chart.Create(&m_pane, CRect(0, 0, kWidth, kHeight), 8420));
    }
    void TearDown() override
    {
        m_chart.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pChartScheme = NULL;
    }
    void Paint()
    {
        // Recompute comes first so that the drawing uses the members and settings just changed;
        // the white fill removes the bars of an earlier Paint, which BarPixels would otherwise
        // count.
        m_chart.Recompute();
        m_canvas.Fill(RGB(255, 255, 255));
        m_chart.DrawTo(m_canvas.DC());
    }
    int BarPixels(int i, int nEntry)
    {
        // Counts within the member's own column, so a neighbour's bar of the same colour does not
        // add to the result.
        RECT rc;
        m_chart.GetColumnRect(i, &rc);
        return m_canvas.Count(rc, CellTestColor(nEntry));
    }

    static const int kWidth = 600, kHeight = 420;
    // Widens the window so that the chart's inner rectangle is nInner pixels wide.
    void FitInnerWidth(int nInner)
    {
        // The first Paint yields the left edge of column 0, from which the window width is worked
        // out; the second lays the chart out again at the new width.
        Paint();
        RECT rc;
        m_chart.GetColumnRect(0, &rc);
        m_chart.MoveWindow(0, 0, rc.left + nInner + 2 * m_pane.fonts[0].GetDoubleByteWidth() + 1, kHeight);
        Paint();
    }
    CColorSet m_scheme;
    CSectorTestPane m_pane;
    CSectorBarWnd m_chart;
    // Wider than the chart's initial 600 pixels, to leave room for FitInnerWidth to widen the
    // window.
    CDibCanvas m_canvas{1600, kHeight};
};

TEST_F(SectorBarTest, ChangeScaleIsSymmetricWithElevenDivisions)
{
    m_pane.AddMember("01.TW", "A", 10, 230, 1000);
    m_pane.AddMember("02.TW", "B", -5, -70, 1000);
    m_pane.settings.nType = 1;
    Paint();
    EXPECT_DOUBLE_EQ(2.3, m_chart.GetMax());
    EXPECT_DOUBLE_EQ(-0.7, m_chart.GetMin());
    double lo, hi;
    // The larger distance from zero, 2.3, is rounded up to 3.0 and used on both sides; the span of
    // 6.0 in ten steps gives labels 0.6 apart.
    ASSERT_EQ(11, m_chart.PrepareScale(kHeight, lo, hi));
    EXPECT_EQ(-3.0, lo);
    EXPECT_EQ(3.0, hi);
    const char* expected[] = {"-3.0", "-2.4", "-1.8", "-1.2", "-0.6", "0.0", "0.6", "1.2", "1.8", "2.4", "3.0"};
    ASSERT_EQ(11, m_chart.GetAxisLabels().GetSize());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(expected[i], m_chart.GetAxisLabels()[i]) << i;
    EXPECT_GT(BarPixels(0, 28), 0) << "rising bar";
    EXPECT_GT(BarPixels(1, 29), 0) << "falling bar";
    EXPECT_EQ(0, BarPixels(0, 29));
}

TEST_F(SectorBarTest, TurnoverShareScaleIsZeroToHundredInTheVolumeColour)
{
    m_pane.AddMember("01.TW", "A", 10, 230, 3000);
    m_pane.AddMember("02.TW", "B", -5, -70, 1250);
    m_pane.settings.nType = 2;
    Paint();
    EXPECT_EQ(100, m_chart.GetMax());
    EXPECT_EQ(0, m_chart.GetMin());
    EXPECT_DOUBLE_EQ(30.0, m_chart.GetValue(0));
    EXPECT_DOUBLE_EQ(12.5, m_chart.GetValue(1));
    ASSERT_EQ(11, m_chart.GetAxisLabels().GetSize());
    EXPECT_EQ("0", m_chart.GetAxisLabels()[0]);
    EXPECT_EQ("10", m_chart.GetAxisLabels()[1]);
    EXPECT_EQ("100", m_chart.GetAxisLabels()[10]);
    EXPECT_GT(BarPixels(0, 34), 0);
    EXPECT_GT(BarPixels(1, 34), 0);
    // Turnover bars use entry 34 whatever the sign of the change, so the rising and falling
    // colours must be absent.
    EXPECT_EQ(0, BarPixels(0, 28) + BarPixels(1, 29));
    EXPECT_GT(BarPixels(0, 34), BarPixels(1, 34));
}

TEST_F(SectorBarTest, TipTextOfAMemberAndItsCutWithTerminator)
{
    m_pane.AddMember("01.TW", "\xA4\xF4\xAA\x64", 10, 230, 1250);
    m_pane.settings.nType = 2;
    Paint();
    EXPECT_EQ("\xC3\xFE\xAA\xD1\xA6\x57\xBA\xD9 \xA1\x47 \xA4\xF4\xAA\x64 \r\n\xA6\xA8\xA5\xE6\xA4\xF1\xAD\xAB \xA1\x47 12.50%",
              m_chart.GetTipText(0));
    CString longText(' ', 200);
    for (int i = 0; i < 200; ++i)
        longText.SetAt(i, (char)('a' + i % 26));
    char narrow[CSectorBarWnd::TipLength + 4];
    // The filling reaches four elements past the tip length, so a write beyond the 80th element
    // would change the 'x' at index 80.
    memset(narrow, 'x', sizeof(narrow));
    CSectorBarWnd::CopyTip(narrow, longText);
    EXPECT_EQ(79u, strlen(narrow)) << "79 characters and the terminator inside 80";
    EXPECT_EQ('x', narrow[80]);
    WCHAR wide[CSectorBarWnd::TipLength + 4];
    for (WCHAR& w : wide)
        w = L'x';
    CSectorBarWnd::CopyTip(wide, longText);
    EXPECT_EQ(79u, wcslen(wide));
    EXPECT_EQ(L'x', wide[80]);
}

TEST_F(SectorBarTest, AllZeroDrawsNoBarAndAnInvalidQuoteKeepsItsName)
{
    m_pane.AddMember("01.TW", "A", 0, 0, 0);
    m_pane.AddMember("02.TW", "B", 0, 0, 0);
    m_pane.settings.nType = 1;
    Paint();
    EXPECT_EQ(0, BarPixels(0, 28) + BarPixels(0, 29) + BarPixels(1, 28) + BarPixels(1, 29));
    ASSERT_EQ(11, m_chart.GetAxisLabels().GetSize());
    // With no value to scale by, the axis falls back to -5.0 to 5.0.
    EXPECT_EQ("-5.0", m_chart.GetAxisLabels()[0]);
    EXPECT_EQ("5.0", m_chart.GetAxisLabels()[10]);

    // Both members get the same data and just one is marked invalid, so the missing bar can be put
    // down to the flag alone.
    m_pane.members[0].stock->Set(79, 150);
    m_pane.members[0].stock->m_bValid = FALSE;
    m_pane.members[1].stock->Set(79, 150);
    Paint();
    EXPECT_EQ(0, m_chart.GetValue(0));
    EXPECT_EQ(0, BarPixels(0, 28));
    EXPECT_GT(BarPixels(1, 28), 0);
    EXPECT_FALSE(::IsRectEmpty(&m_chart.GetLabelRect(0))) << "the name stays";
}

TEST_F(SectorBarTest, NamesThatDoNotFitTakeASecondRowAndOverlapsAreDropped)
{
    for (int i = 0; i < 16; ++i)
    {
        CString id;
        id.Format("%02d.TW", i);
        m_pane.AddMember(id, "\xA4\xF4\xAA\x64\xA4\xF4", 10, 100 + i, 1000);
    }
    const int L = m_pane.fonts[0].GetTextExtent(NULL, "\xA4\xF4\xAA\x64\xA4\xF4").cx;
    // Sixteen names of width L cannot stand side by side in 12 L; split over two rows, each row
    // needs 8 L and fits.
    FitInnerWidth(12 * L);
    const RECT& even = m_chart.GetLabelRect(0);
    const RECT& odd = m_chart.GetLabelRect(1);
    ASSERT_FALSE(::IsRectEmpty(&even));
    ASSERT_FALSE(::IsRectEmpty(&odd));
    EXPECT_GT(odd.top, even.top) << "odd members on the second row";
    EXPECT_EQ(m_chart.GetLabelRect(2).top, even.top);
}

TEST_F(SectorBarTest, ANameOverlappingAnEarlierOneIsLeftOut)
{
    for (int i = 0; i < 20; ++i)
    {
        CString id;
        id.Format("%02d.TW", i);
        m_pane.AddMember(id, i == 0 || i == 2 ? "\xA4\xF4\xAA\x64\xA4\xF4\xAA\x64\xA4\xF4" : "AA", 10, 100, 1000);
    }
    const int L = m_pane.fonts[0].GetTextExtent(NULL, "\xA4\xF4\xAA\x64\xA4\xF4\xAA\x64\xA4\xF4").cx;
    const int S = m_pane.fonts[0].GetTextExtent(NULL, "AA").cx;
    // The first row holds the even members: two names of width L and eight of width S, with 50
    // pixels to spare. The row as a whole has room, but members 0 and 2 stand just two columns
    // apart, so their long names collide.
    FitInnerWidth(2 * L + 8 * S + 40 + 10);
    EXPECT_FALSE(::IsRectEmpty(&m_chart.GetLabelRect(0)));
    EXPECT_TRUE(::IsRectEmpty(&m_chart.GetLabelRect(2))) << "overlaps member 0 on the first row";
    EXPECT_FALSE(::IsRectEmpty(&m_chart.GetLabelRect(4)));
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < i; ++j)
        {
            RECT meet;
            // IntersectRect reports no overlap for an empty rectangle, so names left out pass this
            // check.
            EXPECT_FALSE(::IntersectRect(&meet, &m_chart.GetLabelRect(i), &m_chart.GetLabelRect(j))) << i << " " << j;
        }
    // A left-out name cannot be clicked.
    const RECT& bar = m_chart.GetLabelRect(0);
    // The point lies just right of member 0's name at the same height, where the dropped name of
    // member 2 would have been.
    m_chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.right + 2, (bar.top + bar.bottom) / 2));
    EXPECT_NE("02.TW", m_pane.pageSymbol);
}

TEST_F(SectorBarTest, ClickOnANameSendsItsSymbol)
{
    m_pane.AddMember("01.TW", "AA", 10, 100, 1000);
    m_pane.AddMember("02.TW", "BB", 10, 100, 1000);
    Paint();
    // Both the hover and the click are aimed at the middle of the name, not the bar, and the
    // second member is used so that a chart that sent the first symbol regardless would fail.
    const RECT& rc = m_chart.GetLabelRect(1);
    ASSERT_FALSE(::IsRectEmpty(&rc));
    const CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    m_chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(m_chart.IsHoverShown());
    m_chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ("02.TW", m_pane.pageSymbol);
    // A point near the corner lies off the names, so the hover has to end there.
    m_chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(m_chart.IsHoverShown());
}

} // namespace
