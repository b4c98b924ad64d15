/*
 * Builds the time window dialog of one schedule group and writes the chosen window back to it. The
 * constructor loads the pickers' times from the group's next start and duration, and OnInitDialog
 * fills in the texts. OnOK turns the picked times into clock numbers, checks them against the
 * configured window and only then changes the group. The group is held by pointer, so it must
 * outlive the dialog.
 */
#include "HistScheduleTimeDlg.h"

namespace {

CString HourMinute(time_t t)
{
    const int n = HistClockOf(t);
    CString s;
    s.Format("%02d:%02d", n / 100, n % 100);
    return s;
}

CString NameOrNumber(const CHistNode* pNode)
{
    if (pNode == NULL)
        return CString();
    if (!pNode->m_strName.IsEmpty())
        return pNode->m_strName;
    CString s;
    s.Format("%d", pNode->m_nID);
    return s;
}

// The control's own text is the format of the two times.
void FillRange(CWnd* pDlg, int nID, time_t from, time_t to)
{
    // Works once for each control: the finished text replaces the format, so a second call would
    // find no %s left to fill.
    CString strFormat, strText;
    pDlg->GetDlgItemText(nID, strFormat);
    if (strFormat.IsEmpty())
        strFormat = "%s - %s";
    strText.Format(strFormat, (LPCTSTR)HourMinute(from), (LPCTSTR)HourMinute(to));
    pDlg->SetDlgItemText(nID, strText);
}

// x inside [rFrom, rTo], or x + 2400 is; -1 when neither.
int Inside(int rFrom, int rTo, int x)
{
    if (rFrom <= x && x <= rTo)
        return x;
    if (rFrom <= x + 2400 && x + 2400 <= rTo)
        return x + 2400;
    return -1;
}

} // namespace

CHistScheduleTimeDlg::CHistScheduleTimeDlg(CHistSchGroup* pGroup, BOOL bAdd, CWnd* pParent)
    : CScheduleModalDlg(IDD, pParent, CTime(), CTime()), m_pGroup(pGroup), m_bAdd(bAdd)
{
    // A group without a configured window starts both pickers at the time value 0.
    if (pGroup != NULL && pGroup->m_nConfStart != -1) {
        m_startTime = CTime((time_t)pGroup->GetNextStart());
        m_endTime = CTime((time_t)pGroup->GetNextStart() + pGroup->GetDuration());
    }
}

// A range past midnight is unrolled first: 18:00-07:00 becomes 1800 to 3100. A start of 2300 stays
// 2300 and an end of 200 becomes 2600, so 23:00-02:00 passes. The reverse, 02:00-23:00, gives 2600
// and 2300 and fails the order test. Equal times fail too.
BOOL CHistScheduleTimeDlg::IsValidWindow(int rFrom, int rTo, int nStart, int nEnd)
{
    if (rTo / 100 < rFrom / 100)
        rTo += 2400;
    const int s = Inside(rFrom, rTo, nStart);
    const int e = Inside(rFrom, rTo, nEnd);
    return s >= 0 && e >= 0 && s < e;
}

BOOL CHistScheduleTimeDlg::OnInitDialog()
{
    CScheduleModalDlg::OnInitDialog();
    // Ends the dialog before any text is read from the group; OnOK uses the pointer without a test
    // of its own.
    if (m_pGroup == NULL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const CHistSymbol* pKind = m_pGroup->GetSymbol();
    CString strTask;
    strTask.Format("%s %s\n%s", (LPCTSTR)NameOrNumber(m_pGroup->GetExch()), (LPCTSTR)NameOrNumber(pKind),
                   (LPCTSTR)NameOrNumber(m_pGroup));
    SetDlgItemText(IDC_TASK, strTask);
    SetPickerFormats();
    FillRange(this, IDC_CURRENT, m_pGroup->GetNextStart(), (time_t)m_pGroup->GetNextStart() + m_pGroup->GetDuration());
    FillRange(this, IDC_RANGE, m_pGroup->m_nConfStart, (time_t)m_pGroup->m_nConfStart + m_pGroup->m_nConfDuration);
    UpdateData(FALSE);
    return TRUE;
}

void CHistScheduleTimeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int rFrom = HistClockOf(m_pGroup->m_nConfStart);
    const int rTo = HistClockOf((time_t)m_pGroup->m_nConfStart + m_pGroup->m_nConfDuration);
    const int nStart = m_startTime.GetHour() * 100 + m_startTime.GetMinute();
    const int nEnd = m_endTime.GetHour() * 100 + m_endTime.GetMinute();
    // Nothing in the group has changed yet, and the dialog stays open for another try.
    if (!IsValidWindow(rFrom, rTo, nStart, nEnd) || m_pGroup->GetExch() == NULL) {
        ShowMessage(37121);
        return;
    }
    if (m_bAdd)
        m_pGroup->SetPolicy(1);
    CString strWindow;
    strWindow.Format("%02d:%02d-%02d:%02d", nStart / 100, nStart % 100, nEnd / 100, nEnd % 100);
    int start = 0, duration = 0;
    if (m_pGroup->ParseTime(strWindow, &start, &duration))
        m_pGroup->SetScheduleTime(start, duration);
    if (m_pGroup->GetState() == HISTSCH_DONE)
        m_pGroup->AdvanceNextStart();
    EndDialog(IDOK);
}
