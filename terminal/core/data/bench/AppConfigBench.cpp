// Times the main configuration on the shipped document: the median of full loads and of single
// symbol-menu builds. Run: wine AppConfigBench.exe [rounds]; prints one line per figure.
#include <afxwin.h>
#include <ole2.h>

#include <cstdio>

#include "AppConfig.h"
#include "AppFolders.h"
#include "BenchProgram.h"

namespace {
CBenchProgram theApp("AppConfigBench");

BOOL NoUserMenu(CString&) { return FALSE; }
} // namespace

int main(int argc, char** argv)
{
    const int nRounds = theApp.Start(argc, argv, 50);
    ::OleInitialize(NULL);
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    GetAppFolders().SetRootPath(CString(szTemp) + "AppConfigBench-none");  // no override file
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    CAppConfig::SetUserMenuReader(NoUserMenu);

    CBenchRuns loads("Load", "ms", BENCH_MS, 3);
    CBenchRuns menus("BuildSymbolMenu(1,0)", "ms", BENCH_MS, 3);
    for (int i = 0; i < nRounds; ++i)
    {
        BOOL bLoaded = FALSE;
        loads.Time([&] { bLoaded = GetAppConfig().Load(); });
        if (!bLoaded)
        {
            printf("load failed\n");
            return 1;
        }
        CTopMenu* pMenu = NULL;
        menus.Time([&] { pMenu = GetAppConfig().BuildSymbolMenu(1, 0, "2330.TW"); });
        delete pMenu;
    }
    loads.Counting("rounds").Print(CBenchRuns::Format("%d top menus", GetAppConfig().GetTopMenuCount()).c_str());
    menus.Counting("rounds").Print();
    GetAppConfig().Clear();
    ::OleUninitialize();
    return 0;
}
