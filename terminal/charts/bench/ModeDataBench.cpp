// Time to save and load one cell's fourteen mode settings: each run writes the objects of
// modes 1 to 14 (Init 1) into "Mode" nodes of a page document, turns it into XML text, parses
// it again and loads fourteen new objects from the nodes. Prints the median of the runs.
//   ovkmodedata_bench.exe [runs] [rounds per run]
#include <afxwin.h>
#include <ole2.h>

#include "KChartModeData.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkmodedata_bench") {}
};
CBenchApp theApp;

// Time spent in each step, in counter ticks: writing the nodes, the text round trip, loading.
LONGLONG g_ticks[3];

LONGLONG Now()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

bool SaveAndLoad(CModeData* const* ppSaved)
{
    LONGLONG t = Now();
    CXmlDoc doc;
    if (!doc.LoadXml("<Param/>"))
        return false;
    IPropNode* pWrite = CreateXmlPropNode(doc.GetRoot(), 1);
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        IPropNode* pMode = pWrite->GetChild("Mode");
        pMode->SetAttrInt("Index", m);
        ppSaved[m]->SaveInit(pMode, 100);
        const BOOL bOk = ppSaved[m]->Save(pMode, 100);
        pMode->Release();
        if (!bOk)
            return false;
    }
    g_ticks[0] += Now() - t;
    t = Now();
    CString xml;
    pWrite->GetXml(xml);
    pWrite->Release();

    CXmlDoc read;
    if (!read.LoadXml(xml))
        return false;
    IPropNode* pRead = CreateXmlPropNode(read.GetRoot(), 0);
    g_ticks[1] += Now() - t;
    t = Now();
    bool bOk = true;
    for (int m = 1; m < PANE_MODE_COUNT && bOk; ++m)
    {
        CString strIndex;
        strIndex.Format("%d", m);
        IPropNode* pMode = pRead->GetChild("Mode", "Index", strIndex);
        std::unique_ptr<CModeData> loaded(CModeData::CreateForMode(m));
        bOk = pMode != NULL && loaded && loaded->LoadInit(pMode, 100) && loaded->Load(pMode, 100);
        if (pMode != NULL)
            pMode->Release();
    }
    pRead->Release();
    g_ticks[2] += Now() - t;
    return bOk;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const int nRounds = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    OleInitialize(NULL);

    CModeData* saved[PANE_MODE_COUNT] = {};
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
    {
        saved[m] = CModeData::CreateForMode(m);
        if (saved[m] == NULL)
        {
            printf("mode %d has no settings class\n", m);
            return 1;
        }
        saved[m]->SetInit(1);
        saved[m]->Validate();
    }

    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    std::vector<double> perCell;
    for (int r = 0; r < nRuns; ++r)
    {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        for (int i = 0; i < nRounds; ++i)
            if (!SaveAndLoad(saved))
            {
                printf("save or load failed\n");
                return 1;
            }
        QueryPerformanceCounter(&t1);
        perCell.push_back((double)(t1.QuadPart - t0.QuadPart) * 1e6 / (double)freq.QuadPart / nRounds);
    }
    std::sort(perCell.begin(), perCell.end());
    printf("runs %d, rounds %d: median %.1f us per cell (min %.1f, max %.1f)\n", nRuns, nRounds,
           perCell[perCell.size() / 2], perCell.front(), perCell.back());
    const double dCells = (double)nRuns * nRounds;
    printf("mean per cell: save %.1f us, XML text out and in %.1f us, load %.1f us\n",
           g_ticks[0] * 1e6 / freq.QuadPart / dCells, g_ticks[1] * 1e6 / freq.QuadPart / dCells,
           g_ticks[2] * 1e6 / freq.QuadPart / dCells);
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
        delete saved[m];
    OleUninitialize();
    return 0;
}
