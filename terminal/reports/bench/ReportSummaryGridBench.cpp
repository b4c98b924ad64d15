// The report summary grid drawn as a report's figures change: SetTexts and Draw into a memory
// DC for the layouts (3,6,2), (3,3,1) and (3,6,1) at a wide and a narrow width; the median time
// per draw over the runs.
// Usage: ovkreportsummary_bench [runs] (each run: 500 draws per layout and width).
#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ReportSummaryGrid.h"

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkreportsummary_bench") {}
};
CBenchApp theApp;

const int kPerRun = 500;
const UINT kFirstCaption = 40202;
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    strcpy(lf.lfFaceName, "細明體");
    CFont captionFont, valueFont;
    captionFont.CreateFontIndirect(&lf);
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    valueFont.CreateFontIndirect(&lf);

    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 700, 80);
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);

    struct Layout
    {
        int nColumns, nItems, nTexts;
    } layouts[] = {{3, 6, 2}, {3, 3, 1}, {3, 6, 1}};
    const int widths[] = {640, 200};
    const COLORREF colors[6] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200),
                                RGB(150, 0, 150), RGB(0, 120, 120), RGB(120, 120, 0)};
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    printf("layout     width  median us/draw (%d runs of %d)\n", runs, kPerRun);
    for (const Layout& l : layouts)
    {
        for (int nWidth : widths)
        {
            CReportSummaryGrid grid;
            grid.SetLayout(l.nColumns, l.nItems, l.nTexts);
            std::vector<double> perDraw;
            for (int r = 0; r < runs; r++)
            {
                LARGE_INTEGER t0, t1;
                ::QueryPerformanceCounter(&t0);
                for (int i = 0; i < kPerRun; i++)
                {
                    CString values[6], seconds[6];
                    for (int k = 0; k < 6; k++)
                    {
                        values[k].Format("%d,%03d", 12 + (i + k) % 900, (i * 7 + k) % 1000);
                        seconds[k].Format("%d", (i + k * 13) % 5000);
                    }
                    grid.SetTexts(values, l.nTexts == 2 ? seconds : NULL, colors);
                    grid.Draw(CRect(10, 4, 10 + nWidth, 76), &dc, &captionFont, &valueFont, kFirstCaption);
                }
                ::QueryPerformanceCounter(&t1);
                perDraw.push_back((double)(t1.QuadPart - t0.QuadPart) * 1e6 / (double)freq.QuadPart / kPerRun);
            }
            std::sort(perDraw.begin(), perDraw.end());
            printf("(%d,%d,%d)  %5d  %.1f\n", l.nColumns, l.nItems, l.nTexts, nWidth, perDraw[perDraw.size() / 2]);
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    return 0;
}
