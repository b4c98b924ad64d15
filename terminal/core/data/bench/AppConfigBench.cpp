// Times the main configuration on the shipped document: the median of full loads and of single
// symbol-menu builds. Run: wine AppConfigBench.exe [rounds]; prints one line per figure.
#include <afxwin.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AppConfig.h"
#include "AppFolders.h"

namespace {
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("AppConfigBench") {}
};
CBenchApp theApp;

double NowMs()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return t.QuadPart * 1000.0 / f.QuadPart;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

BOOL NoUserMenu(CString&) { return FALSE; }
} // namespace

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    ::OleInitialize(NULL);
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    GetAppFolders().SetRootPath(CString(szTemp) + "AppConfigBench-none");  // no override file
    GetAppFolders().SetMainConfigName("OVKTALOR.XML");
    CAppConfig::SetUserMenuReader(NoUserMenu);

    std::vector<double> loads, menus;
    for (int i = 0; i < nRounds; ++i)
    {
        double t0 = NowMs();
        if (!GetAppConfig().Load())
        {
            printf("load failed\n");
            return 1;
        }
        loads.push_back(NowMs() - t0);
        t0 = NowMs();
        CTopMenu* pMenu = GetAppConfig().BuildSymbolMenu(1, 0, "2330.TW");
        menus.push_back(NowMs() - t0);
        delete pMenu;
    }
    printf("Load: median %.3f ms over %d rounds (%d top menus)\n", Median(loads), nRounds,
           GetAppConfig().GetTopMenuCount());
    printf("BuildSymbolMenu(1,0): median %.3f ms over %d rounds\n", Median(menus), nRounds);
    GetAppConfig().Clear();
    ::OleUninitialize();
    return 0;
}
