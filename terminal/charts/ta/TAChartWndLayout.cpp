// The K-line chart's geometry: the title line, the plot, the two axes and the panels.
#include "TAChartWnd.h"

#include <algorithm>

#include "FontEntry.h"
#include "KChartModeData.h"

// Returns NULL without settings, so callers check the font before using its height.
CFontEntry* CTAChartWnd::GetSmallDigitFont()
{
    CKChartModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
}

// Places the title, plot and axes. The early returns leave the previous rectangles standing; the
// panels are placed inside m_rcPlot by LayoutPanels, which has to run afterwards.
void CTAChartWnd::LayoutChart(int nLeft, int nTop, int nRight, int nBottom)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    CFontEntry* pLarge = pMode->GetLargerFont(1);
    CFontEntry* pSmall = pMode->GetSmallerFont(1);
    if (pLarge == NULL || pSmall == NULL)
        return;
    if (nLeft >= nRight || nTop >= nBottom)
        return;
    const int l = nLeft + 2, t = nTop + 2, r = nRight - 2, b = nBottom - 2;

    m_rcTitleArea.SetRect(l, t + 2, r, t + 4 + pLarge->GetHeight() * 108 / 100);
    // The plot hangs below m_rcTitleArea, so whatever MeasureTitle does to m_rcTitle cannot move
    // it.
    m_rcTitle = m_rcTitleArea;
    MeasureTitle(&m_rcTitle);

    const int h = pSmall->GetHeight();
    const int w = pSmall->GetTextExtent(NULL, "999999.").cx;
    CRect rcPlot(l, m_rcTitleArea.bottom + h / 2, r, b - 2);
    // The time axis takes h + h / 2 + 2 pixels, 20 for a 12-pixel font. Too narrow for a value
    // axis, the plot gets zero width and both axes are empty.
    if (r - l > w)
    {
        m_rcValueAxis.SetRect(r - w, rcPlot.top, r, b - 2);
        rcPlot.right = std::max(l, r - w - 2);
        m_rcTimeAxis.SetRect(l, b - 2 - h / 2 - h - 2, r - w - 2, b - 2);
        rcPlot.bottom = m_rcTimeAxis.top;
    }
    else
    {
        m_rcValueAxis.SetRectEmpty();
        m_rcTimeAxis.SetRectEmpty();
        rcPlot.right = l;
    }
    if (rcPlot.bottom < rcPlot.top)
        rcPlot.bottom = rcPlot.top;
    if (rcPlot.right < rcPlot.left)
        rcPlot.right = rcPlot.left;
    m_rcPlot = rcPlot;
}

void CTAChartWnd::StorePanelHeights(CKChartModeData* pMode, int nFreq, const int* pHeights, const int* pEntries,
                                    int n, BOOL bMain)
{
    pMode->SetPanelHeight(nFreq, bMain ? pHeights[0] : 0);
    // Entries without a panel are reset too, so no old height survives. The loop below starts at 1
    // because slot 0 is the main panel and has no entry.
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        pMode->SetIndicatorHeight(nFreq, i, 0);
    for (int k = 1; k < n; ++k)
        pMode->SetIndicatorHeight(nFreq, pEntries[k], pHeights[k]);
}

void CTAChartWnd::LayoutPanels(BOOL bStore)
{
    for (int i = 0; i < TACHART_PANELS; ++i)
    {
        m_rcPanels[i].SetRectEmpty();
        m_nPanelEntry[i] = -1;
    }
    m_rcNews.SetRectEmpty();
    CKChartModeData* pMode = GetModeData();
    const int nA = m_rcPlot.Height();
    // The panel count and main flag keep their values here, so the next layout compares with the
    // last completed one.
    if (pMode == NULL || nA == 0)
        return;
    const int nFreq = GetDataFreq(GetStockKey(), pMode);
    const BOOL bMain = pMode->ShowsMainChart(nFreq);

    int heights[TACHART_PANELS] = {};
    int entries[TACHART_PANELS] = {-1, -1, -1, -1, -1, -1, -1};
    int n = 1;
    heights[0] = bMain ? pMode->GetPanelHeight(nFreq) : 0;
    int nSum = heights[0];
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
    {
        if (!pMode->GetIndicatorSubChart(nFreq, i))
            continue;
        entries[n] = i;
        heights[n] = pMode->GetIndicatorHeight(nFreq, i);
        nSum += heights[n];
        ++n;
    }
    const int nU = nA - 2 * n + 2;
    BOOL bShared = FALSE;
    // Stored heights are used only when they fill the plot exactly and a shown main panel has one.
    // With bStore off and the same panels, a resize leaves them stored, so they apply again once
    // the old size returns.
    if (!((!bMain || heights[0] != 0) && nSum == nU))
    {
        // The default shares: the main panel about twice a sub-chart.
        bShared = TRUE;
        // With a main chart, 400 pixels and n = 3 leave nU = 396: k = 4, each sub-chart gets 99,
        // the main panel 198, and two 2-pixel gaps complete the 400.
        const int k = (bMain ? 2 : 0) + (n - 1);
        const int nShare = k > 0 ? nU / k : 0;
        for (int j = 1; j < n; ++j)
            heights[j] = nShare;
        if (bMain)
            heights[0] = nU - (n - 1) * nShare;
        else
        {
            heights[0] = 0;
            int nRest = nU - (n - 1) * nShare;
            CFontEntry* pSmall = GetSmallDigitFont();
            const int nMin = pSmall != NULL ? pSmall->GetHeight() : 0;
            int j = 1;
            int nIdle = 0;
            // Deals the division's remainder out a pixel at a time, from panel 1 on. nIdle ends
            // the loop after a full round in which no panel could shrink.
            while (nRest != 0 && n > 1 && nIdle < n - 1)
            {
                if (nRest > 0)
                {
                    ++heights[j];
                    --nRest;
                    nIdle = 0;
                }
                else if (heights[j] > nMin)
                {
                    --heights[j];
                    ++nRest;
                    nIdle = 0;
                }
                else
                    ++nIdle;
                j = j + 1 < n ? j + 1 : 1;
            }
        }
    }

    int y = m_rcPlot.top;
    for (int j = 0; j < n; ++j)
    {
        if (j > 0 && !(j == 1 && !bMain))
            y += 2;
        m_rcPanels[j].SetRect(m_rcPlot.left, y, m_rcPlot.right, y + heights[j]);
        m_nPanelEntry[j] = entries[j];
        y += heights[j];
    }
    if (n > 1 && entries[n - 1] == KCHART_NEWS_ENTRY)
        m_rcNews = m_rcPanels[n - 1];

    // Must precede the two assignments below, which overwrite the previous layout's state.
    if (bShared && (n != m_nPanelCount || (bMain ? 1 : 0) != m_nHadMain || bStore))
        StorePanelHeights(pMode, nFreq, heights, entries, n, bMain);
    m_nPanelCount = n;
    m_nHadMain = bMain ? 1 : 0;
    // Without a main chart panel 0 has no height, so the selection moves to the first sub-chart.
    if (!bMain && m_nActivePanel == 0)
        SelectPanel(1);
}
