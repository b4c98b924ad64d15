// Font look-ups on the painting path, timed: a setting's slot hit, the manager's cache hit, a
// cached text extent and a measured one. Prints the median of repeated runs in nanoseconds per
// call. Run by tools/bench-fonts.sh, not by the tests.
#include <afxwin.h>

#include "BenchProgram.h"
#include "FontMgr.h"
#include "FontSetting.h"

#include <cstdio>

namespace {

CBenchProgram theApp("ovkfont_bench");

volatile INT_PTR g_sink = 0;

// nRuns runs of nCalls calls of body: the report line in nanoseconds per call.
template <class Body> void ReportNsPerCall(const char* pszWhat, int nRuns, int nCalls, Body body)
{
    CBenchRuns figures(pszWhat, "ns per call", BENCH_NS, 1);
    figures.Quiet().Runs(nRuns, nCalls, nCalls, [&](int i) { body(i % nCalls); }).Print();
}

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 9);
    const int nCalls = BenchArg(argc, argv, 2, 200000);
    GetFontMgr().Init();

    CFontSetting setting;
    setting.SetSize(16);
    const CString texts[12] = {"2330",    "台積電", "612.00", "+8.00", "1.32%",  "35,210",
                               "611.00",  "612.00", "605.00", "613.00", "09:30:15", "2,103,225"};
    CFontEntry* pDigit = setting.GetFont(1);
    HDC hScreen = GetDC(NULL);
    CDC* pDC = CDC::FromHandle(hScreen);

    printf("runs %d, calls %d\n", nRuns, nCalls);
    ReportNsPerCall("setting slot hit", nRuns, nCalls, [&](int i) { g_sink += (INT_PTR)setting.GetFont(i % 3); });
    ReportNsPerCall("manager cache hit", nRuns, nCalls, [&](int i) {
        CFontEntry* pEntry = NULL;
        GetFontMgr().GetFont(i % 3, "", 16, &pEntry);
        g_sink += (INT_PTR)pEntry;
    });
    ReportNsPerCall("cached text extent", nRuns, nCalls,
                    [&](int i) { g_sink += pDigit->GetTextExtent(pDC, texts[i % 12]).cx; });
    ReportNsPerCall("measured text extent", nRuns, std::max(1, nCalls / 10),
                    [&](int i) { g_sink += pDigit->MeasureText(pDC, texts[i % 12]).cx; });
    ReleaseDC(NULL, hScreen);
    return 0;
}
