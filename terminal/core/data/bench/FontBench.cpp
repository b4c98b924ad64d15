// Font look-ups on the painting path, timed: a setting's slot hit, the manager's cache hit, a
// cached text extent and a measured one. Prints the median of repeated runs in nanoseconds per
// call. Run by tools/bench-fonts.sh, not by the tests.
#include <afxwin.h>

#include "FontMgr.h"
#include "FontSetting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkfont_bench") {}
};
CBenchApp theApp;

volatile INT_PTR g_sink = 0;

double MedianNsPerCall(int nRuns, int nCalls, const std::function<void(int)>& body)
{
    std::vector<double> results;
    for (int r = 0; r < nRuns; ++r)
    {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < nCalls; ++i)
            body(i);
        auto end = std::chrono::steady_clock::now();
        results.push_back(std::chrono::duration<double, std::nano>(end - start).count() / nCalls);
    }
    std::sort(results.begin(), results.end());
    return results[results.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    int nRuns = argc > 1 ? atoi(argv[1]) : 9;
    int nCalls = argc > 2 ? atoi(argv[2]) : 200000;
    if (nRuns < 1 || nCalls < 1)
        return 1;
    GetFontMgr().Init();

    CFontSetting setting;
    setting.SetSize(16);
    const CString texts[12] = {"2330",    "台積電", "612.00", "+8.00", "1.32%",  "35,210",
                               "611.00",  "612.00", "605.00", "613.00", "09:30:15", "2,103,225"};
    CFontEntry* pDigit = setting.GetFont(1);
    HDC hScreen = GetDC(NULL);
    CDC* pDC = CDC::FromHandle(hScreen);

    double nsSlot = MedianNsPerCall(nRuns, nCalls, [&](int i) { g_sink += (INT_PTR)setting.GetFont(i % 3); });
    double nsCache = MedianNsPerCall(nRuns, nCalls, [&](int i) {
        CFontEntry* pEntry = NULL;
        GetFontMgr().GetFont(i % 3, "", 16, &pEntry);
        g_sink += (INT_PTR)pEntry;
    });
    double nsExtent = MedianNsPerCall(nRuns, nCalls, [&](int i) { g_sink += pDigit->GetTextExtent(pDC, texts[i % 12]).cx; });
    double nsMeasure = MedianNsPerCall(nRuns, nCalls / 10, [&](int i) { g_sink += pDigit->MeasureText(pDC, texts[i % 12]).cx; });
    ReleaseDC(NULL, hScreen);

    printf("runs %d, calls %d (median ns per call)\n", nRuns, nCalls);
    printf("setting slot hit       %8.1f\n", nsSlot);
    printf("manager cache hit      %8.1f\n", nsCache);
    printf("cached text extent     %8.1f\n", nsExtent);
    printf("measured text extent   %8.1f\n", nsMeasure);
    return 0;
}
