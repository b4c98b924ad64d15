// The default-schedule dialog (template 416): every group of the schedule as a check line and
// one common window; OK clips each checked group's window to it and turns each group's policy
// on (checked) or off.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include <XTButton.h>
#include <XTCheckListBox.h>

#include "HistScheduler.h"
#include "ScheduleModalDlg.h"

class CDefaultScheduleDlg : public CScheduleModalDlg
{
public:
    enum { IDD = 416, IDC_LIST = 6670, IDC_DEFAULTS = 6671, IDC_ALL = 6672, IDC_NONE = 6673 };
    // The tree is not owned; null closes the dialog at once.
    CDefaultScheduleDlg(CHistNode* pRoot, CWnd* pParent);

    // The window a checked group gets: clock numbers (hour x 100 + minute, an end past
    // midnight counted from 2400) of the group's window and of the dialog's; the result as
    // "%02d:%02d-%02d:%02d". The group's window is taken as it stands or a day later, whichever
    // overlaps the dialog's, and the overlap returned; empty without overlap (the group keeps
    // its own window).
    static CString ClipWindow(int nTaskStart, int nTaskEnd, int nStart, int nEnd);
    CXTCheckListBox& GetList() { return m_list; }
    CHistSchGroup* GroupAt(int nLine) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();

    CXTButton m_buttons[5];
    CXTCheckListBox m_list;
    CHistNode* m_pRoot;
};
