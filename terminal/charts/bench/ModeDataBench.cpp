// Time to save and load one cell's fourteen mode settings: each run writes the objects of
// modes 1 to 14 (Init 1) into "Mode" nodes of a page document, turns it into XML text, parses
// it again and loads fourteen new objects from the nodes. Prints the median of the runs.
//   ovkmodedata_bench.exe [runs] [rounds per run]
#include <afxwin.h>
#include <ole2.h>

#include "BenchProgram.h"
#include "KChartModeData.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

#include <cstdio>
#include <memory>

namespace {
CBenchProgram theApp("ovkmodedata_bench");

// Seconds spent in each step: writing the nodes, the text round trip, loading.
double g_seconds[3];

bool SaveAndLoad(CModeData* const* ppSaved)
{
    double t = BenchSeconds();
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
    g_seconds[0] += BenchSeconds() - t;
    t = BenchSeconds();
    CString xml;
    pWrite->GetXml(xml);
    pWrite->Release();

    CXmlDoc read;
    if (!read.LoadXml(xml))
        return false;
    IPropNode* pRead = CreateXmlPropNode(read.GetRoot(), 0);
    g_seconds[1] += BenchSeconds() - t;
    t = BenchSeconds();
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
    g_seconds[2] += BenchSeconds() - t;
    return bOk;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 15);
    const int nRounds = BenchArg(argc, argv, 2, 200);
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

    CBenchRuns perCell("save and load of one cell's mode settings", "us per cell", BENCH_US, 1);
    bool bOk = true;
    perCell.Quiet().Runs(nRuns, nRounds, nRounds, [&](int) { bOk = SaveAndLoad(saved) && bOk; });
    if (!bOk)
    {
        printf("save or load failed\n");
        return 1;
    }
    perCell.Print(CBenchRuns::Format("%d rounds each", nRounds).c_str());
    const double dCells = (double)nRuns * nRounds;
    printf("mean per cell: save %.1f us, XML text out and in %.1f us, load %.1f us\n", g_seconds[0] * 1e6 / dCells,
           g_seconds[1] * 1e6 / dCells, g_seconds[2] * 1e6 / dCells);
    for (int m = 1; m < PANE_MODE_COUNT; ++m)
        delete saved[m];
    OleUninitialize();
    return 0;
}
