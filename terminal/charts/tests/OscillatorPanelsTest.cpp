// The volume, MACD and KD panels of 120 fixture bars drawn one under the other into a 32-bit DIB
// with their legends and value axes: what each panel shows, and that legends, lines and labels
// keep to their own areas. With OVK_PANEL_PNG set (a path) the picture is also written as a PNG,
// drawn in the program's first colour preset.
#include "AppFolders.h"
#include "OscillatorFixture.h"
#include "SavePanelPng.h"

#include <string>

using oscfixture::WaveBars;

namespace {

constexpr int kPanelsWidth = 760;
constexpr int kPanelsAxisWidth = 72;
constexpr int kPanelsLegendHeight = 18;

struct OscillatorPanelLayout
{
    int nID, p1, p2, p3;
    int nHeight; // legend row and panel
};

const OscillatorPanelLayout kOscillatorPanels[] = {
    {2001, 5, 10, 0, 190},
    {1004, 12, 26, 9, 170},
    {1002, 9, 0, 0, 170},
};

} // namespace

class OscillatorPanelsTest : public COscillatorFixture
{
protected:
    struct Laid
    {
        std::unique_ptr<CIndicatorBase> p;
        CRect rcLegend, rcPanel, rcAxis;
    };

    int TotalHeight() const
    {
        int h = 0;
        for (const OscillatorPanelLayout& s : kOscillatorPanels)
            h += s.nHeight;
        return h;
    }

    // Creates, calculates and draws the three panels; the objects and their areas stay in m_laid.
    void DrawPanels(CDibCanvas& dib)
    {
        m_laid.clear();
        const int n = (int)barList.GetSize();
        int y = 0;
        for (const OscillatorPanelLayout& s : kOscillatorPanels)
        {
            Laid l;
            l.p.reset(s.nID >= 2001 ? CreateVolumeIndicator(s.nID, 1, s.p1, s.p2, s.p3, "", engine)
                                    : CreateMomentumIndicator(s.nID, 1, s.p1, s.p2, s.p3, "", engine));
            EXPECT_TRUE(l.p != NULL) << s.nID;
            if (!l.p)
                return;
            EXPECT_EQ(1, CalcOver(l.p.get())) << s.nID;
            l.rcLegend = CRect(2, y + 1, kPanelsWidth - kPanelsAxisWidth, y + kPanelsLegendHeight);
            l.rcPanel = CRect(2, y + kPanelsLegendHeight + 2, kPanelsWidth - kPanelsAxisWidth, y + s.nHeight - 4);
            l.rcAxis = CRect(l.rcPanel.right + 4, l.rcPanel.top, kPanelsWidth, l.rcPanel.bottom);

            // The panel's frame, as the chart window draws it.
            CPen pen(PS_SOLID, 1, colors.GetColor(CIndicatorBase::ClrChartGrid));
            CPen* pOld = dib.DC()->SelectObject(&pen);
            dib.DC()->MoveTo(0, y + s.nHeight - 1);
            dib.DC()->LineTo(kPanelsWidth, y + s.nHeight - 1);
            dib.DC()->MoveTo(l.rcPanel.right + 1, y);
            dib.DC()->LineTo(l.rcPanel.right + 1, y + s.nHeight - 1);
            dib.DC()->SelectObject(pOld);

            TADrawContext ctx = PanelContext(l.rcPanel, 0, n - 1, 4);
            ctx.rcAxis = l.rcAxis;
            ctx.bGrid = TRUE;
            Scale(l.p.get(), ctx);
            l.p->DrawBody(dib.DC(), ctx);
            CRect rcItem(l.rcLegend.left + 2, l.rcLegend.top, l.rcLegend.left + 2, l.rcLegend.bottom);
            CRect rcUnion(0, 0, 0, 0);
            l.p->LayoutLegend(key, dib.DC(), DigitFont(), TextFont(), 8, rcItem, n - 1, ctx.nExp, 1, rcUnion, TRUE);
            l.p->DrawLegend(dib.DC(), ctx, l.rcLegend, n - 1);
            ::GdiFlush();
            m_laid.push_back(std::move(l));
            y += s.nHeight;
        }
    }

    std::vector<Laid> m_laid;
};

TEST_F(OscillatorPanelsTest, VolumeMACDAndKDPanelsShowLinesLegendsAndLabels)
{
    MakeChartKey(2);
    UseBars(WaveBars(120));
    CDibCanvas dib(kPanelsWidth, TotalHeight(), EntryColor(CIndicatorBase::ClrChartBG));
    DrawPanels(dib);
    ASSERT_EQ(3u, m_laid.size());

    const COLORREF crUp = EntryColor(CIndicatorBase::ClrPriceUp), crDown = EntryColor(CIndicatorBase::ClrPriceDown);
    const COLORREF crLine1 = EntryColor(CIndicatorBase::ClrLine1), crLine2 = EntryColor(CIndicatorBase::ClrLine1 + 1);
    const COLORREF crText = EntryColor(CIndicatorBase::ClrText);

    // Volume: coloured bars and both averages.
    const Laid& vol = m_laid[0];
    EXPECT_GT(dib.Count(vol.rcPanel, crUp), 200);
    EXPECT_GT(dib.Count(vol.rcPanel, crDown), 200);
    EXPECT_GT(dib.Count(vol.rcPanel, crLine1), 80);
    EXPECT_GT(dib.Count(vol.rcPanel, crLine2), 80);
    // MACD: DIF and MACD lines over up and down bars of OSC.
    const Laid& macd = m_laid[1];
    EXPECT_GT(dib.Count(macd.rcPanel, crLine1), 80);
    EXPECT_GT(dib.Count(macd.rcPanel, crLine2), 80);
    EXPECT_GT(dib.Count(macd.rcPanel, crUp), 50);
    EXPECT_GT(dib.Count(macd.rcPanel, crDown), 50);
    // KD: two lines, no bars.
    const Laid& kd = m_laid[2];
    EXPECT_GT(dib.Count(kd.rcPanel, crLine1), 80);
    EXPECT_GT(dib.Count(kd.rcPanel, crLine2), 80);
    EXPECT_EQ(0, dib.Count(kd.rcPanel, crUp));

    for (const Laid& l : m_laid)
    {
        const int nID = l.p->GetID();
        // Axis labels in the axis area, a few of them, on distinct rows inside the panel.
        EXPECT_GT(dib.Count(l.rcAxis, crText), 8) << nID;
        const CUIntArray& rows = l.p->GetAxisPositions();
        EXPECT_GE(rows.GetSize(), 1) << nID;
        for (int i = 0; i < rows.GetSize(); ++i)
        {
            EXPECT_GE((int)rows[i], l.rcPanel.top) << nID;
            EXPECT_LE((int)rows[i], l.rcPanel.bottom) << nID;
            if (i > 0)
                EXPECT_GE(std::abs((int)rows[i] - (int)rows[i - 1]), DigitFont()->GetHeight()) << nID;
        }
        // Legend items side by side within the legend row, each in its line's colour.
        CRect rcPrev(0, 0, 0, 0);
        for (int k = 0; k < l.p->GetLineCount(); ++k)
        {
            const CRect rc = l.p->GetLegendRect(k);
            EXPECT_FALSE(rc.IsRectEmpty()) << nID << " " << k;
            EXPECT_GE(rc.left, l.rcLegend.left) << nID << " " << k;
            EXPECT_LE(rc.right, l.rcLegend.right) << nID << " " << k;
            if (k > 0)
                EXPECT_GE(rc.left, rcPrev.right) << nID << " " << k;
            EXPECT_GT(dib.Count(rc, l.p->GetLineColor(k)), 5) << nID << " " << k;
            rcPrev = rc;
        }
        // Bars and lines stay below the legend row: the rows between them are empty.
        const CRect rcGap(l.rcPanel.left, l.rcLegend.bottom, l.rcPanel.right, l.rcPanel.top);
        EXPECT_EQ(0, CountOther(dib, rcGap, EntryColor(CIndicatorBase::ClrChartBG))) << nID;
    }

    char szPath[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("OVK_PANEL_PNG", szPath, MAX_PATH) > 0)
    {
        // The same panels in the program's colours, for a person to look at.
        CColorSet preset;
        ASSERT_TRUE(preset.LoadPresets(OVK_COLORSET_RESOURCE));
        ASSERT_TRUE(preset.SelectPreset(0));
        for (int i = 0; i < CColorSet::ColorCount; ++i)
            colors.SetColor(i, preset.GetColor(i));
        CDibCanvas shot(kPanelsWidth, TotalHeight(), colors.GetColor(CIndicatorBase::ClrChartBG));
        DrawPanels(shot);
        EXPECT_TRUE(SavePanelPng(shot, kPanelsWidth, TotalHeight(), szPath)) << szPath;
    }
}
