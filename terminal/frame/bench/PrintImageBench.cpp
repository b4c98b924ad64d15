// Times saving a 1280 x 1024 page window as a picture (command 6009's drawing and file):
// median, least and most of the rounds in milliseconds. ovkprintimage_bench [rounds]
#include <afxwin.h>
#include <ole2.h>

#include <cstdio>

#include "BenchProgram.h"
#include "MainFrame.h"
#include "ovDoc.h"
#include "ovView.h"
#include "resource.h"

#include <ovCommon.h>

namespace {
CBenchProgram theApp("ovkprintimage_bench");
}

int main(int argc, char** argv)
{
    const int nRounds = theApp.Start(argc, argv, 21);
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
    CBenchRuns times(CBenchRuns::Format("picture of a %d x %d page window", rcView.Width(), rcView.Height()).c_str(), "ms");
    for (int r = 0; r < nRounds; r++)
    {
        BOOL bSaved = FALSE;
        times.Time([&] { bSaved = pView->SaveViewImage(strPath, 1); });
        if (!bSaved)
        {
            fprintf(stderr, "save failed\n");
            return 1;
        }
    }
    ::DeleteFileA(strPath);
    times.Counting("rounds").Print();
    pFrame->DestroyWindow();
    ::OleUninitialize();
    return 0;
}
