// Times opening a 32-cell page file into a main frame's page window and saving it again:
// median, least and most of the rounds in milliseconds. ovkpagedoc_bench [rounds]
#include <afxwin.h>
#include <ole2.h>

#include <cstdio>
#include <memory>

#include "BenchProgram.h"
#include "MainFrame.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "ovDoc.h"
#include "resource.h"

#include <ovCommon.h>

namespace {
CBenchProgram theApp("ovkpagedoc_bench");

}

int main(int argc, char** argv)
{
    const int nRounds = theApp.Start(argc, argv, 21);
    ::OleInitialize(NULL);
    ovSetMessageAnswer(IDNO);

    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const CString strPage = CString(szTemp) + "ovkbench32.ovp";
    const CString strSaved = CString(szTemp) + "ovkbench32-saved.ovp";
    // 32 cells: 8 columns by 4 rows.
    std::unique_ptr<CArea> pArea(CreatePageArea());
    pArea->m_cx = pArea->m_cy = 1000;
    pArea->m_nCount = 32;
    for (int i = 0; i < 32; i++)
    {
        const int col = i % 8, row = i / 8;
        // Each cell is inset by 1 on every side of its 125 x 250 share of the 1000 x 1000 area.
        // Cell 9 has col 1 and row 1, giving 126, 251, 249, 499.
        RECT rc = {1 + col * 125, 1 + row * 250, (col + 1) * 125 - 1, (row + 1) * 250 - 1};
        pArea->m_rcCell[i] = rc;
    }
    CPageRecord page;
    page.InitFromArea(*pArea);
    // Modes run from 1 to 14 and start over: pane 13 gets 14 and pane 14 gets 1, so the page mixes
    // different kinds.
    for (int i = 0; i < page.m_nPaneCount; i++)
        page.m_pPanes[i]->m_nMode = 1 + i % 14;
    // Both timed loops read this file, so it has to be written before they start.
    if (!page.SaveFile(strPage))
    {
        fprintf(stderr, "cannot write %s\n", (LPCTSTR)strPage);
        return 1;
    }

    CMainFrame* pFrame = new CMainFrame(1, NULL);
    if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
        return 1;
    pFrame->MoveWindow(0, 0, 1000, 700);
    CBenchRuns fresh("32-cell page, open in a new window", "ms");
    CBenchRuns opens("32-cell page, open over a changed page (history snapshot first)", "ms");
    CBenchRuns saves("32-cell page, save", "ms");
    // Into a new page window each round: the read alone.
    for (int r = 0; r < nRounds; r++)
    {
        CovDoc* pDoc = NULL;
        fresh.Time([&] { pDoc = pFrame->OpenInChild("page://" + strPage, 100 + r, OPEN_FLAG_NO_RECENT); });
        if (pDoc == NULL)
        {
            fprintf(stderr, "open failed (%u)\n", ovGetErrCode());
            return 1;
        }
        // Destroyed outside the timed call, so closing the window does not count towards the
        // round.
        pDoc->GetFrame()->DestroyWindow();
    }
    // Into the same page window: the page shown before goes into the history first.
    for (int r = 0; r < nRounds; r++)
    {
        CovDoc* pDoc = NULL;
        opens.Time([&] { pDoc = pFrame->OpenInChild("page://" + strPage, 0, OPEN_FLAG_NO_RECENT); });
        // The pane count shows that the whole page arrived; a partly read one would otherwise pass
        // as a fast round.
        if (pDoc == NULL || pDoc->GetPageRecord() == NULL || pDoc->GetPageRecord()->m_nPaneCount != 32)
        {
            fprintf(stderr, "open failed (%u)\n", ovGetErrCode());
            return 1;
        }
        // Marked between the two timed calls, so the marking is counted in neither.
        pDoc->SetModifiedLevel(2, FALSE, FALSE);
        BOOL bSaved = FALSE;
        // Saves under a second name, which leaves the file being opened the same for every round.
        saves.Time([&] { bSaved = pDoc->DoSave(strSaved, FALSE); });
        if (!bSaved)
        {
            fprintf(stderr, "save failed (%u)\n", ovGetErrCode());
            return 1;
        }
    }
    for (CBenchRuns* p : {&fresh, &opens, &saves})
        p->Counting("rounds").Print();
    // An MFC frame window deletes its own object once destroyed, so pFrame is not deleted here.
    pFrame->DestroyWindow();
    ::DeleteFileA(strPage);
    ::DeleteFileA(strSaved);
    ::OleUninitialize();
    return 0;
}
