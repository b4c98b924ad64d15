/*
 * Lets the user give one common time window to many schedule groups at once. The tree of
 * exchanges, kinds and groups is flattened into check lines, each holding a raw pointer to its
 * group, so the tree must outlive the dialog. The buttons change check marks only; groups are
 * touched on OK, where a checked one has its window cut by ClipWindow and written back.
 */
#include "DefaultScheduleDlg.h"

namespace {

// Today at hh:mm:00, days later.
CTime TodayAt(int nDays, int nHour)
{
    const CTime now = CTime::GetCurrentTime();
    const CTime day(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    return CTime(day.GetTime() + (__time64_t)nDays * 86400 + (__time64_t)nHour * 3600);
}

} // namespace

CDefaultScheduleDlg::CDefaultScheduleDlg(CHistNode* pRoot, CWnd* pParent)
    : CScheduleModalDlg(IDD, pParent, TodayAt(0, 23), TodayAt(1, 6)), m_pRoot(pRoot)
{
}

// With a common window of 2300 to 3000, a group at 100 to 200 misses on the first pass (from 2300
// is not below to 200), then becomes 2500 to 2600 and yields "01:00-02:00". The first overlap
// found is the result; a second one is not looked for.
CString CDefaultScheduleDlg::ClipWindow(int nTaskStart, int nTaskEnd, int nStart, int nEnd)
{
    // The group's window as it stands or a day later, whichever meets the common one.
    for (int nShift = 0; nShift <= 2400; nShift += 2400) {
        const int nFrom = nTaskStart + nShift > nStart ? nTaskStart + nShift : nStart;
        const int nTo = nTaskEnd + nShift < nEnd ? nTaskEnd + nShift : nEnd;
        if (nFrom >= nTo)
            continue;
        int nFromHour = nFrom / 100;
        if (nFromHour >= 24)
            nFromHour -= 24;
        int nToHour = nTo / 100;
        // An end of exactly 2400 stays "24:00", while a start of 2400 becomes "00:00".
        if (nToHour > 24)
            nToHour -= 24;
        CString s;
        s.Format("%02d:%02d-%02d:%02d", nFromHour, nFrom % 100, nToHour, nTo % 100);
        return s;
    }
    return CString();
}

BOOL CDefaultScheduleDlg::OnInitDialog()
{
    CScheduleModalDlg::OnInitDialog();
    // Leaves before FillList, which reads the tree through this pointer.
    if (m_pRoot == NULL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const UINT kButtons[] = {IDC_DEFAULTS, IDC_ALL, IDC_NONE, IDOK, IDCANCEL};
    for (int i = 0; i < 5; ++i)
        if (GetDlgItem(kButtons[i]) != NULL) {
            m_buttons[i].SubclassDlgItem(kButtons[i], this);
            m_buttons[i].SetXButtonStyle(0x1010);
        }
    m_list.SubclassDlgItem(IDC_LIST, this);
    SetPickerFormats();
    FillList();
    UpdateData(FALSE);
    return TRUE;
}

void CDefaultScheduleDlg::FillList()
{
    m_list.ResetContent();
    for (CHistNode* pExch : m_pRoot->GetSortedChildren()) {
        // CHistScheduleDlg::FillPanel writes the names of the exchanges it matched; one still
        // unnamed is left out.
        if (pExch->m_strName.IsEmpty())
            continue;
        for (CHistNode* pKind : pExch->GetSortedChildren())
            for (CHistNode* pNode : pKind->GetSortedChildren()) {
                CHistSchGroup* pGroup = static_cast<CHistSchGroup*>(pNode);
                CString strLine;
                strLine.Format("%s %s %s", (LPCTSTR)pExch->m_strName, (LPCTSTR)pKind->m_strName,
                               (LPCTSTR)pGroup->m_strName);
                const int nLine = m_list.AddString(strLine);
                m_list.SetItemDataPtr(nLine, pGroup);
                m_list.SetCheck(nLine, pGroup->GetPolicy() == 1 ? 1 : 0);
            }
    }
}

CHistSchGroup* CDefaultScheduleDlg::GroupAt(int nLine) const
{
    return static_cast<CHistSchGroup*>(m_list.GetItemDataPtr(nLine));
}

BOOL CDefaultScheduleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDC_DEFAULTS || nID == IDC_ALL || nID == IDC_NONE)) {
        for (int i = 0; i < m_list.GetCount(); ++i) {
            int nCheck = nID == IDC_ALL ? 1 : 0;
            if (nID == IDC_DEFAULTS)
                nCheck = GroupAt(i)->m_nDefault == 1 ? 1 : 0;
            m_list.SetCheck(i, nCheck);
        }
        return TRUE;
    }
    return CScheduleModalDlg::OnCommand(wParam, lParam);
}

void CDefaultScheduleDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int nStart = m_startTime.GetHour() * 100 + m_startTime.GetMinute();
    int nEndHour = m_endTime.GetHour();
    // Only the hours are compared: 23:00 to 06:00 gives 2300 and 3000, while 23:30 to 23:10 stays
    // 2330 and 2310 and is refused below.
    if (nEndHour < m_startTime.GetHour())
        nEndHour += 24;
    const int nEnd = nEndHour * 100 + m_endTime.GetMinute();
    if (nStart >= nEnd) {
        ShowMessage(37121);
        return;
    }
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CHistSchGroup* pGroup = GroupAt(i);
        // Checked or not, a group is cancelled before its window or policy changes.
        pGroup->Cancel();
        const BOOL bChecked = m_list.GetCheck(i) == 1;
        if (bChecked) {
            const time_t from = pGroup->GetNextStart();
            const int nTaskStart = HistClockOf(from);
            int nTaskEnd = HistClockOf(from + pGroup->GetDuration());
            // A group starting 23:30 and lasting two hours ends at 130, which becomes 2530.
            if (nTaskEnd / 100 < nTaskStart / 100)
                nTaskEnd += 2400;
            const CString strWindow = ClipWindow(nTaskStart, nTaskEnd, nStart, nEnd);
            int start = 0, duration = 0;
            // Without an overlap, or when the text does not parse, the old window stays and the
            // policy is still switched on below.
            if (!strWindow.IsEmpty() && pGroup->ParseTime(strWindow, &start, &duration))
                pGroup->SetScheduleTime(start, duration);
        }
        pGroup->SetPolicy(bChecked ? 1 : 0);
    }
    EndDialog(IDOK);
}
