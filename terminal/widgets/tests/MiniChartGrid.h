// Four mini charts in a 2 x 2 grid over a morning of generated ticks, painted the way the
// multi-chart pane orders its calls: for the showcase and the repaint benchmark.
#pragma once

#include <math.h>

#include <algorithm>
#include "ColorSet.h"
#include "FakeMiniChartData.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MiniChartCell.h"

// Fill has to run before Layout or Paint: it generates the ticks and gives each cell its colours
// and periods, and Layout derives ranges and axes from that data.
class CMiniChartGrid
{
public:
    CMiniChartGrid()
    {
        m_fieldFont.Create("細明體", 13, FALSE);
        m_nameFont.Create("細明體", 14, TRUE);
        m_labelFont.Create("細明體", 11, FALSE);
    }

    void Fill(CColorSet* pColors)
    {
        static const char* const ids[] = {"2330.TW", "2317.TW", "2454.TW", "TSE.TW"};
        static const char* const names[] = {"台積電", "鴻海", "聯發科", "加權指數"};
        static const INT32 refs[] = {58000, 10450, 91500, 1725000};
        for (int k = 0; k < 4; ++k)
        {
            CFakeMiniChartData& d = m_data[k];
            d = CFakeMiniChartData(ids[k], names[k]);
            const INT32 ref = refs[k];
            INT32 price = ref, last = ref;
            for (int i = 0; i < 270; ++i)
            {
                // One tick a minute, 0 to 49 seconds into it, so times keep rising. The last, i =
                // 269, falls at 32400 + 16140 + 33 = 48573, inside the 32400 to 48600 given to
                // SetPeriods.
                const int t = 32400 + i * 60 + (i * 7) % 50;
                // A sine of 1.2 % plus a drift that ends near -1.5 % for chart 0 and +1.5 % for
                // chart 3, so prices stay well within the 10 % limits set below.
                const double wave = sin(i / (12.0 + k * 3)) * 0.012 + (k - 1.5) * i / 270.0 * 0.01;
                // Keeps the price of the tick before, so after the loop field 82 holds the last
                // but one price and field 48 the last.
                last = price;
                price = (INT32)(ref * (1 + wave));
                d.Add(t, price, 5 + (i * 37 + k * 11) % 60);
            }
            CString text;
            // Prices are whole hundredths: 58000 reads "580.00".
            text.Format("%.2f", price / 100.0);
            d.Field(6, ref).Field(48, price, text).Field(82, last);
            text.Format("%+.2f", (price - ref) / 100.0);
            d.Field(78, price - ref, text);
            text.Format("%.2f%%", (price - ref) * 100.0 / ref);
            // The number is in hundredths of a percent: a rise of 580 on 58000 gives 100 beside
            // the text "1.00%".
            d.Field(79, (INT32)((price - ref) * 10000.0 / ref), text);
            d.Field(10, ref * 11 / 10).Field(11, ref * 9 / 10);
            m_cells[k].Reset(pColors, FALSE);
            m_cells[k].SetPeriods(1, 32400, 48600, 2, 0, 0);
        }
        m_cells[1].selected = TRUE;
        m_cells[2].SetLineWidth(3);
        m_pColors = pColors;
    }

    void Layout(CDC* pDC, const CRect& rc)
    {
        // Whole-pixel halves: with an odd width or height the last column or row of rc belongs to
        // no cell.
        const int w = rc.Width() / 2, h = rc.Height() / 2;
        for (int k = 0; k < 4; ++k)
        {
            CMiniChartCell& cell = m_cells[k];
            cell.SetCellX(rc.left + (k % 2) * w, rc.left + (k % 2 + 1) * w);
            cell.SetCellY(rc.top + (k / 2) * h, rc.top + (k / 2 + 1) * h);
            cell.ComputeLayout(pDC, &m_labelFont, m_nameFont.GetHeight() + 4, TRUE);
            BOOL bChanged;
            cell.RecomputePriceRange(&m_data[k], bChanged);
            cell.BuildMinuteVolumes(&m_data[k]);
            cell.UpdateMaxVolume();
            cell.UpdateVolumeAxis(bChanged);
            cell.ComputeTitleMode(&m_data[k], &m_fieldFont, &m_nameFont);
        }
    }

    void PaintCell(CDC* pDC, int k)
    {
        CMiniChartCell& cell = m_cells[k];
        // Painted back to front, so the frame and the title end up on top of the bars and lines.
        pDC->FillSolidRect(&cell.GetCellRect(), GetSchemeColor(m_pColors, 20));
        cell.FillBackground(pDC);
        cell.DrawTimeAxis(pDC, &m_labelFont);
        cell.DrawVolumeBars(pDC);
        int hi = 0, lo = 0;
        cell.GetPercentRange(&m_data[k], hi, lo);
        // The larger swing either way, plus a margin of 20: 130 and -45 give 150. The reference,
        // compare and price lines all get this one value and so share a scale.
        const int percent = std::max<int>(abs(hi), abs(lo)) + 20;
        double dHigh, dLow;
        if (CMiniChartCell::PriceScale(cell.ReferencePrice(&m_data[k]), percent, dHigh, dLow))
            cell.DrawReferenceLine(pDC, cell.PriceToY(cell.ReferencePrice(&m_data[k]), dHigh, dLow));
        if (k == 0)
            cell.DrawCompareLine(pDC, &m_data[3], &m_data[k], percent);
        cell.DrawPriceLine(pDC, &m_data[k], percent);
        cell.DrawFrame(pDC);
        cell.DrawTitle(pDC, &m_data[k], cell.GetTitleMode(), &m_fieldFont, &m_nameFont, cell.GetCellRect());
    }

    void Paint(CDC* pDC, const CRect& rc)
    {
        Layout(pDC, rc);
        for (int k = 0; k < 4; ++k)
            PaintCell(pDC, k);
    }

    CMiniChartCell m_cells[4];
    CFakeMiniChartData m_data[4];
    CFontEntry m_fieldFont, m_nameFont, m_labelFont;
    CColorSet* m_pColors = NULL;
};
