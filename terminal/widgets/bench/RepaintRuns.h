// Times repaints of a grid window: each run repaints the window a number of times through
// WM_PAINT and reports the time per 1,000 rows; the median of the runs is returned.
#pragma once
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

struct RepaintFigures
{
    double dMedian = 0;
    double dMin = 0;
    double dMax = 0;
};

inline RepaintFigures TimeRepaints(CWnd& wnd, int nRuns, int nRepaints, int nRows)
{
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> perThousand;
    wnd.Invalidate(FALSE);
    wnd.UpdateWindow();  // buffers grow and fonts are measured once, outside the timing
    for (int run = 0; run < nRuns; run++)
    {
        LARGE_INTEGER t0, t1;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < nRepaints; i++)
        {
            wnd.Invalidate(FALSE);
            wnd.UpdateWindow();
        }
        ::GdiFlush();
        ::QueryPerformanceCounter(&t1);
        const double ms = (t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart;
        perThousand.push_back(ms * 1000.0 / (nRows * nRepaints));
        printf("run %2d: %.2f ms per 1,000 rows\n", run + 1, perThousand.back());
    }
    std::sort(perThousand.begin(), perThousand.end());
    const size_t n = perThousand.size();
    RepaintFigures figures;
    figures.dMedian = n % 2 ? perThousand[n / 2] : (perThousand[n / 2 - 1] + perThousand[n / 2]) / 2;
    figures.dMin = perThousand.front();
    figures.dMax = perThousand.back();
    return figures;
}
