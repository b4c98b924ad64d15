#include "ScheduleModalDlg.h"

#include <commctrl.h>

#include "AppGlobals.h"
#include "AppMessages.h"

namespace {
void (*g_sink)(UINT) = NULL;
}

void CScheduleModalDlg::SetMessageSink(void (*pfn)(UINT))
{
    g_sink = pfn;
}

void CScheduleModalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_DateTimeCtrl(pDX, IDC_START, m_startTime);
    DDX_DateTimeCtrl(pDX, IDC_END, m_endTime);
}

void CScheduleModalDlg::SetPickerFormats()
{
    for (int nID : {(int)IDC_START, (int)IDC_END})
        ::SendDlgItemMessageA(m_hWnd, nID, DTM_SETFORMATA, 0, (LPARAM) "HH:mm");
}

void CScheduleModalDlg::ShowMessage(UINT nID)
{
    if (g_sink != NULL)
        g_sink(nID);
    else
        ShowTopMostMessage(LoadAppString(nID), this, MB_OK | MB_ICONWARNING);
}

LRESULT CScheduleModalDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && ContinueModal()) {
        // Destroyed without an end (its owner went): the loop ends cancelled; a thread message
        // wakes it, the window's own messages go with it.
        EndModalLoop(IDCANCEL);
        ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
