// The modal dialogs the history schedule opens over a group or its tree (415, 416): a start
// and an end time picker ("HH:mm"); a window destroyed under them (the schedule closing) ends
// their loop cancelled.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CScheduleModalDlg : public CDialog
{
public:
    enum { IDC_START = 6668, IDC_END = 6669 };
    CScheduleModalDlg(UINT nIDTemplate, CWnd* pParent, CTime start, CTime end)
        : CDialog(nIDTemplate, pParent), m_startTime(start), m_endTime(end) {}
    // Messages go here instead of a top-most box when set (tests).
    static void SetMessageSink(void (*pfn)(UINT nID));

    // Exchanged with the pickers.
    CTime m_startTime;
    CTime m_endTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The pickers show hours and minutes.
    void SetPickerFormats();
    // The top-most box of string nID owned by the dialog.
    void ShowMessage(UINT nID);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
