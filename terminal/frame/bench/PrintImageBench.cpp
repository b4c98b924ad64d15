// Times saving a 1280 x 1024 page window as a picture (command 6009's drawing and file):
// median, least and most of the rounds in milliseconds. ovkprintimage_bench [rounds]
#include <afxwin.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchClock.h"
#include "MainFrame.h"
#include "ovDoc.h"
#include "ovView.h"
#include "resource.h"

#include <ovCommon.h>

namespace {
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkprintimage_bench") {}
};
CBenchApp theApp;
}

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    ::OleInitialize(NULL);
    ovSetMessageAnswer(IDNO);

    CMainFrame* pFrame = new CMainFrame(1, NULL);
    if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
        return 1;
    pFrame->MoveWindow(0, 0, 1400, 1200);
    CovDoc* pDoc = pFrame->OpenInChild("page://", 0, 0);
    POSITION pos = pDoc != NULL ? pDoc->GetFirstViewPosition() : NULL;
    CovView* pView = pos != NULL ? dynamic_cast<CovView*>(pDoc->GetNextView(pos)) : NULL;
    if (pView == NULL)
        return 1;
    // The view itself at 1280 x 1024 (the frame is held to the screen's size).
    pView->MoveWindow(0, 0, 1280, 1024);
    CRect rcView;
    pView->GetClientRect(&rcView);

    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const CString strPath = CString(szTemp) + "ovkbench-shot.bmp";
    std::vector<double> times;
    for (int r = 0; r < nRounds; r++)
    {
        double t0 = BenchNow();
        BOOL bSaved = pView->SaveViewImage(strPath, 1);
        double t1 = BenchNow();
        if (!bSaved)
        {
            fprintf(stderr, "save failed\n");
            return 1;
        }
        times.push_back(t1 - t0);
    }
    ::DeleteFileA(strPath);
    printf("picture of a %d x %d page window, %d rounds: median %.2f ms (least %.2f, most %.2f)\n",
           rcView.Width(), rcView.Height(), nRounds, BenchMedian(times), *std::min_element(times.begin(), times.end()),
           *std::max_element(times.begin(), times.end()));
    pFrame->DestroyWindow();
    ::OleUninitialize();
    return 0;
}
