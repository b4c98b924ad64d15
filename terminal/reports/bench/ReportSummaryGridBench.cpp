// The report summary grid drawn as a report's figures change: SetTexts and Draw into a memory
// DC for the layouts (3,6,2), (3,3,1) and (3,6,1) at a wide and a narrow width; the median time
// per draw over the runs.
// Usage: ovkreportsummary_bench [runs] (each run: 500 draws per layout and width).
#include <afxwin.h>

#include <cstdio>

#include "BenchProgram.h"
#include "ReportSummaryGrid.h"

namespace
{
CBenchProgram theApp("ovkreportsummary_bench");

const int kPerRun = 500;
const UINT kFirstCaption = 40202;
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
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
    for (const Layout& l : layouts)
    {
        for (int nWidth : widths)
        {
            CReportSummaryGrid grid;
            grid.SetLayout(l.nColumns, l.nItems, l.nTexts);
            CBenchRuns perDraw(CBenchRuns::Format("layout (%d,%d,%d), width %d", l.nColumns, l.nItems, l.nTexts, nWidth).c_str(),
                               "us per draw", BENCH_US, 1);
            perDraw.Quiet().Runs(runs, kPerRun, kPerRun, [&](int n) {
                const int i = n % kPerRun;
                CString values[6], seconds[6];
                for (int k = 0; k < 6; k++)
                {
                    values[k].Format("%d,%03d", 12 + (i + k) % 900, (i * 7 + k) % 1000);
                    seconds[k].Format("%d", (i + k * 13) % 5000);
                }
                grid.SetTexts(values, l.nTexts == 2 ? seconds : NULL, colors);
                grid.Draw(CRect(10, 4, 10 + nWidth, 76), &dc, &captionFont, &valueFont, kFirstCaption);
            });
            perDraw.Print(CBenchRuns::Format("%d draws each", kPerRun).c_str());
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(dc.Detach());
    return 0;
}
