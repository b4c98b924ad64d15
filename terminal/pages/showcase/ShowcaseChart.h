/*
 * Takes over WM_PAINT of the test chart and leaves other messages to the base class. Later drawing
 * covers earlier, so the order is fixed: background, panel frames, bars, objects of each panel,
 * global objects, tracking marks.
 */
#pragma once
// The test chart window of the tool showcases, painted with its panel frames, bars and sub-chart
// under the stored objects.
#include <afxwin.h>

#include <algorithm>

#include "TestChartWnd.h"

// The test chart with its bars and panel frames under the drawn objects.
class CShowcaseChart : public CTestChartWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CTestChartWnd::WindowProc(message, wParam, lParam);
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        pDC->FillSolidRect(0, 0, kClientCx, kClientCy, RGB(0, 0, 0));
        CPen frame(PS_SOLID, 1, RGB(128, 0, 0));
        CPen up(PS_SOLID, 1, RGB(255, 64, 64));
        CPen down(PS_SOLID, 1, RGB(0, 200, 0));
        CPen* pOld = pDC->SelectObject(&frame);
        for (int i = 0; i < 2; ++i)
        {
            const CRect rc = PanelRect(i);
            pDC->MoveTo(rc.left, rc.top);
            pDC->LineTo(rc.right, rc.top);
            pDC->LineTo(rc.right, rc.bottom);
            pDC->LineTo(rc.left, rc.bottom);
            pDC->LineTo(rc.left, rc.top);
        }
        for (int b = 0; b < kShown; ++b)
        {
            const int s = first + b;
            ChartPos bar = {};
            FillBar(s, bar);
            const int c = bar.close;
            // The open is made up from the index: s % 3 of 0 puts it 20 below the close, 1 on it
            // and 2 above it, so only the last gives a falling bar.
            const int o = c + ((s % 3) - 1) * 20;
            pDC->SelectObject(c >= o ? &up : &down);
            const int x = BarX(b);
            pDC->MoveTo(x, ValueY(0, c + 40));
            pDC->LineTo(x, ValueY(0, c - 40));
            // Right and bottom edges are exclusive: x + 4 makes the body 7 pixels wide, and the +
            // 1 keeps a line visible when open equals close.
            CRect body(x - 3, ValueY(0, std::max(o, c)), x + 4, ValueY(0, std::min(o, c)) + 1);
            pDC->FillSolidRect(&body, c >= o ? RGB(255, 64, 64) : RGB(0, 200, 0));
            // Ranges from 20 to 79; s = 5 gives 25.
            const int v = 20 + (s * 13) % 60;
            pDC->MoveTo(x, ValueY(1, 0));
            pDC->LineTo(x, ValueY(1, v));
        }
        // The pens are locals, so the old one must be back in the DC before they are destroyed.
        pDC->SelectObject(pOld);
        for (int i = 0; i < 2; ++i)
        {
            CString key;
            GetPanelKey(i, key);
            DrawToolObjects(pDC, freq, key, nullptr);
        }
        DrawGlobalToolObjects(pDC, freq, "", nullptr);
        // the tool's marks (the inspector's crosshair) over the repainted chart
        CToolMgr* pTools = GetToolMgr();
        if (m_nCapture == 0 && pTools != nullptr && pTools->IsToolWnd(this))
            pTools->DrawTracking(this, pDC, FALSE);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
};
