// The schedule-time dialog (template 415): the daily window of one history schedule group,
// inside the group's configured window. Add mode (1947) turns the group's policy on; change
// mode (1949) keeps it.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "HistScheduler.h"
#include "ScheduleModalDlg.h"

class CHistScheduleTimeDlg : public CScheduleModalDlg
{
public:
    enum { IDD = 415, IDC_TASK = 6665, IDC_RANGE = 6666, IDC_CURRENT = 6667 };
    CHistScheduleTimeDlg(CHistSchGroup* pGroup, BOOL bAdd, CWnd* pParent);

    // Clock numbers hour x 100 + minute: the times are inside the range rFrom-rTo (a range
    // past midnight counts the next day's hours from 24:00) and the start is before the end.
    static BOOL IsValidWindow(int rFrom, int rTo, int nStart, int nEnd);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CHistSchGroup* m_pGroup;
    BOOL m_bAdd;
};
