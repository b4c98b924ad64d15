/*
 * Shows the schedule tree as a panel of exchanges and kinds beside a list of the groups of one
 * kind, and owns the scheduler whose thread runs them. Start loads the tree, starts the thread and
 * creates the window; a panel click then leads through OnPanelClick and ShowKind to FillRow.
 * Progress, row and worker-end messages come in through WindowProc and carry a group pointer,
 * which is checked against the present tree before it is read. List rows hold raw group pointers
 * too, so Reload empties the list before the tree changes and waits while a modal dialog is open.
 */
#include "HistScheduleDlg.h"

#include <commctrl.h>

#include <KNProxyApi.h>
#include <KNRecords.h>
#include <OVLog.h>

#include "AppGlobals.h"
#include "DefaultScheduleDlg.h"
#include "DialogGuard.h"
#include "DialogHelpers.h"
#include "HistScheduleTimeDlg.h"

namespace {
// Group list columns: captions 37109-37115 and widths; 5 the settings button, 6 the progress.
const int kColumnWidths[] = {68, 86, 90, 90, 66, 38, 120};
const int kColumns = 7;
// Panel ids are this base + 40 x exchange id + kind id. Exchange 3 with kind 5 is 10225;
// OnPanelClick takes the base off and splits 125 into 125 / 40 = 3 and 125 % 40 = 5. A kind id
// must therefore stay below 40, or it would be read as one of the next exchange.
const UINT kItemBase = 10100;
// Null means KNGetExch. A replacement must allocate its array with the COM task allocator, because
// FillPanel releases it with CoTaskMemFree.
CHistScheduleDlg::ExchLister g_lister = NULL;

// Formats in local time. A negative time, or one that cannot be converted, gives an empty string.
CString FormatTime(int t, const char* pszFormat)
{
    struct tm tmv = {};
    const __time64_t t64 = t;
    if (t < 0 || _localtime64_s(&tmv, &t64) != 0)
        return CString();
    char buffer[64] = {};
    strftime(buffer, sizeof(buffer), pszFormat, &tmv);
    return buffer;
}
} // namespace

// Releasing a group header also clicks the link selected in that group, so the list follows the
// header. A group without a selected link is only repainted.
void CScheduleTaskPanel::OnItemReleased(CXTPTaskPanelItem* pItem)
{
    CXTPTaskPanel::OnItemReleased(pItem);
    if (pItem->GetType() == CXTPTaskPanelItem::xtpTaskItemTypeGroup) {
        CXTPTaskPanelItem* pSelected = static_cast<CXTPTaskPanelGroup*>(pItem)->GetSelectedItem();
        if (pSelected != NULL)
            ClickItem(pSelected);
    }
    Invalidate();
}

// Shared by all instances and read at the next FillPanel; a panel already filled keeps its
// content.
void CHistScheduleDlg::SetExchLister(ExchLister pfn)
{
    g_lister = pfn;
}

CHistScheduleDlg::CHistScheduleDlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_hIcon(NULL), m_pScheduler(NULL), m_pShown(NULL), m_bStarted(FALSE),
      m_bReloadPending(FALSE), m_pModal(NULL)
{
}

// The window goes first: its WM_DESTROY handling still uses the scheduler to stop the thread and
// clear the owner.
CHistScheduleDlg::~CHistScheduleDlg()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    delete m_pScheduler;
}

// Takes ownership: the previous scheduler is deleted here, the new one by a later call or the
// destructor. Panel and rows are not refreshed, so call it before the window is filled.
void CHistScheduleDlg::SetScheduler(CHistScheduler* pScheduler)
{
    delete m_pScheduler;
    m_pScheduler = pScheduler;
}

// A scheduler handed in through SetScheduler is used as it is, without Load. One created here is
// dropped again when Load fails, so that the next Start begins afresh.
BOOL CHistScheduleDlg::Start()
{
    if (m_pScheduler == NULL) {
        m_pScheduler = new CHistScheduler;
        if (!m_pScheduler->Load()) {
            OvLog()(5).Write("CHistScheduleDlg HistData Scheduler Init Fail\n");
            delete m_pScheduler;
            m_pScheduler = NULL;
            return FALSE;
        }
    }
    // Needed on each start, since WM_DESTROY clears the owner, and done before the thread runs.
    m_pScheduler->SetOwner(this);
    if (!m_pScheduler->StartThread()) {
        OvLog()(5).Write("CHistScheduleDlg HistData Scheduler Start Fail\n");
        return FALSE;
    }
    OvLog()(8).Write("HistData Scheduler Start\n");
    // After a Stop the window may still exist and is then kept.
    if (GetSafeHwnd() == NULL && !Create(IDD, m_pParentWnd))
        return FALSE;
    m_bStarted = TRUE;
    return TRUE;
}

// Ends the thread but keeps window, scheduler and tree, so a later Start goes on without loading.
// The bars of the shown rows go back to zero.
void CHistScheduleDlg::Stop()
{
    m_bStarted = FALSE;
    if (m_pScheduler != NULL) {
        m_pScheduler->StopThread();
        OvLog()(8).Write("HistData Scheduler Stop\n");
    }
    if (m_list.GetSafeHwnd() != NULL)
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            if (CProgressCtrl* pBar = m_list.GetProgress(i))
                pBar->SetPos(0);
}

// The argument is not used. Afterwards the panel selects its first kind again, whichever was shown
// before.
void CHistScheduleDlg::Reload(LPCTSTR)
{
    if (m_pScheduler == NULL)
        return;
    // The open dialog works on groups of the present tree, so the reload is only noted here;
    // RunModal carries it out once the dialog has closed.
    if (m_pModal != NULL) {
        m_bReloadPending = TRUE;
        return;
    }
    m_bReloadPending = FALSE;
    // Remembered before the stop, so that a scheduler that was not running is not started by a
    // reload.
    const BOOL bRunning = m_pScheduler->IsThreadRunning();
    m_pScheduler->StopThread();
    // The rows point at the old tree: emptied before it goes.
    m_pShown = NULL;
    if (m_list.GetSafeHwnd() != NULL)
        m_list.DeleteAllItems();
    m_pScheduler->Load();
    if (m_panel.GetSafeHwnd() != NULL)
        FillPanel();
    if (bRunning)
        m_pScheduler->StartThread();
}

BOOL CHistScheduleDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_hIcon = SetProgramIcon(this);

    // These coordinates serve only when the template has no placeholder. Otherwise its rectangle
    // is taken over and the placeholder destroyed, which frees IDC_PANEL for the panel itself.
    CRect rcPanel(9, 9, 272, 440);
    if (CWnd* pStatic = GetDlgItem(IDC_PANEL)) {
        pStatic->GetWindowRect(&rcPanel);
        ScreenToClient(&rcPanel);
        pStatic->DestroyWindow();
    }
    m_panel.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, rcPanel, this, IDC_PANEL);
    m_panel.SetBehaviour(2);
    m_panel.SetTheme(8);
    m_panel.SetHotTrackStyle(3);
    m_panel.SetItemLayout(2);
    m_panel.AllowDrag(FALSE);

    m_list.SubclassDlgItem(IDC_GROUPS, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    InsertReportColumns(m_list.GetSafeHwnd(), 37109, kColumnWidths, kColumns);
    // Rows 1.2 times the height of "國" (room for the row controls), through a one-pixel-wide
    // image list.
    {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont());
        // Integer arithmetic: a text height of 16 gives 19. The result is kept at 16 or more
        // below.
        const int nHeight = dc.GetTextExtent("國").cy * 12 / 10;
        dc.SelectObject(pOld);
        m_rowHeight.Create(1, nHeight > 16 ? nHeight : 16, ILC_COLOR, 1, 0);
        m_list.SetImageList(&m_rowHeight, LVSIL_SMALL);
    }
    m_list.SetProgressColumn(6);
    m_list.SetButtonColumn(5);
    // The settings and progress columns keep their widths.
    if (m_header.SubclassListHeader(&m_list)) {
        m_header.SetTheme(CXTHeaderCtrl::themeOffice2003);
        m_header.FreezeColumn(5);
        m_header.FreezeColumn(6);
    }
    // A list wider than its columns is narrowed; the buttons and the right edge follow.
    int nSum = 4;
    for (int w : kColumnWidths)
        nSum += w;
    CRect rcList;
    m_list.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    // The column widths add up to 558, with the 4 above to 562. A list 600 wide is thus cut by 38,
    // and both buttons and the window's right edge move by the same 38; a list of 562 or less is
    // left alone.
    const int nCut = rcList.Width() - nSum;
    if (nCut > 0) {
        m_list.SetWindowPos(NULL, 0, 0, nSum, rcList.Height(), SWP_NOMOVE | SWP_NOZORDER);
        for (UINT nID : {(UINT)IDCANCEL, (UINT)IDC_DEFAULT}) {
            CWnd* pButton = GetDlgItem(nID);
            if (pButton == NULL)
                continue;
            CRect rc;
            pButton->GetWindowRect(&rc);
            ScreenToClient(&rc);
            pButton->SetWindowPos(NULL, rc.left - nCut, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        SetWindowPos(NULL, 0, 0, rcWindow.Width() - nCut, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (GetDlgItem(IDCANCEL) != NULL) {
        m_btnExit.SubclassDlgItem(IDCANCEL, this);
        m_btnExit.SetXButtonStyle(0x1010);
    }
    if (GetDlgItem(IDC_DEFAULT) != NULL) {
        m_btnDefault.SubclassDlgItem(IDC_DEFAULT, this);
        m_btnDefault.SetXButtonStyle(0x1010);
    }
    // On resizing, the list grows both ways, the panel in height only, and the buttons keep to the
    // lower right corner.
    SetResize(IDCANCEL, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_DEFAULT, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_PANEL, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDC_GROUPS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    EnableToolTips(TRUE);
    // Comes last because the click at its end fills the list, which needs its columns and row
    // controls set up.
    FillPanel();
    return TRUE;
}

void CHistScheduleDlg::FillPanel()
{
    m_panel.RemoveAll();
    if (m_pScheduler == NULL)
        return;
    // Only exchanges the market data knows, captioned with its names.
    ExchInfo* pRecords = NULL;
    int nCount = 0;
    (g_lister != NULL ? g_lister : &KNGetExch)(&pRecords, &nCount, 1);
    CXTPTaskPanelGroup* pFirst = NULL;
    for (CHistNode* pExch : m_pScheduler->GetRoot().GetSortedChildren()) {
        CString strName;
        BOOL bFound = FALSE;
        for (int i = 0; pRecords != NULL && i < nCount && !bFound; ++i) {
            const BYTE* p = pRecords[i].data;
            // A record starts with the 16-bit exchange id; the name takes 40 bytes from offset 18.
            // The extra zeroed byte in szName ends a name that fills the whole field.
            if (*reinterpret_cast<const INT16*>(p) == pExch->m_nID) {
                char szName[41] = {};
                memcpy(szName, p + 18, 40);
                strName = szName;
                bFound = TRUE;
            }
        }
        if (!bFound)
            continue;
        // Stored in the tree as well, because the default-schedule dialog builds its lines from it
        // and skips exchanges without a name.
        pExch->m_strName = strName;
        CXTPTaskPanelGroup* pGroup = m_panel.AddGroup(kItemBase + 40 * pExch->m_nID, strName);
        for (CHistNode* pKind : pExch->GetSortedChildren()) {
            CXTPTaskPanelItem* pItem = pGroup->AddLinkItem(kItemBase + 40 * pExch->m_nID + pKind->m_nID, pKind->m_strName);
            // The first link becomes the selected one, which is what
            // CScheduleTaskPanel::OnItemReleased clicks.
            if (pGroup->GetSelectedItem() == NULL)
                pGroup->SetSelectedItem(pItem);
        }
        if (pFirst == NULL)
            pFirst = pGroup;
    }
    // The names have been copied out by now, so the records can go.
    if (pRecords != NULL)
        ::CoTaskMemFree(pRecords);
    if (pFirst != NULL) {
        pFirst->SetExpanded(TRUE);
        if (pFirst->GetItemCount() > 0)
            m_panel.ClickItem(pFirst->GetItem(0));
    }
    m_panel.Invalidate();
}

void CHistScheduleDlg::OnPanelClick(CXTPTaskPanelItem* pItem)
{
    if (pItem == NULL || m_pScheduler == NULL)
        return;
    const int nCode = (int)pItem->GetID() - (int)kItemBase;
    CHistNode* pExch = m_pScheduler->GetRoot().FindChild(nCode / 40);
    CHistNode* pKind = pExch != NULL ? pExch->FindChild(nCode % 40) : NULL;
    // Clicking the kind already shown does nothing, so its rows and the selection stay.
    if (pKind != NULL && pKind != m_pShown)
        ShowKind(static_cast<CHistSymbol*>(pKind));
}

// Rebuilds the list even when the kind is the one already shown; OnDefaultSchedule depends on
// that. Null just empties the list.
void CHistScheduleDlg::ShowKind(CHistSymbol* pKind)
{
    m_pShown = pKind;
    m_list.DeleteAllItems();
    if (pKind == NULL)
        return;
    int nRow = 0;
    for (CHistNode* pNode : pKind->GetSortedChildren()) {
        CHistSchGroup* pGroup = static_cast<CHistSchGroup*>(pNode);
        m_list.InsertItem(nRow, "");
        m_list.SetItemData(nRow, (DWORD_PTR)pGroup);
        // A shortcut for RowOf, which still compares the row's item data, since the number goes
        // stale when another kind is shown.
        pGroup->m_nRow = nRow;
        FillRow(nRow, pGroup, TRUE);
        ++nRow;
    }
    if (nRow > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Called once all the rows are in, so that the loop below can fetch their bars.
    m_list.CreateRowControls();
    for (int i = 0; i < nRow; ++i) {
        CHistSchGroup* pGroup = GroupAt(i);
        CProgressCtrl* pBar = m_list.GetProgress(i);
        // FillRow has just zeroed the counts of groups not in the running state. A total left over
        // belongs to a run in progress, whose bar is put back where it stood.
        if (pGroup != NULL && pBar != NULL && pGroup->m_nTotal != 0) {
            pBar->SetRange32(0, pGroup->m_nTotal);
            pBar->SetPos(pGroup->m_nDone);
        }
    }
}

// With bAll the name and the last run are written too, and stale counts cleared; without it only
// the window, next start and state change, which leaves a live run's counts alone.
void CHistScheduleDlg::FillRow(int nRow, CHistSchGroup* pGroup, BOOL bAll)
{
    const int nState = pGroup->GetState();
    if (bAll) {
        CString strName = pGroup->m_strName;
        if (strName.IsEmpty())
            strName.Format("GroupID %d", pGroup->m_nID);
        m_list.SetItemText(nRow, 0, strName);
        const int last = pGroup->GetLastDuty();
        m_list.SetItemText(nRow, 2, last == -1 ? CString("  ") : FormatTime(last, "%Y/%m/%d %H:%M"));
        if (nState != HISTSCH_RUNNING) {
            pGroup->m_nTotal = 0;
            pGroup->m_nDone = 0;
        }
    }
    const int next = pGroup->GetNextStart();
    if (nState == HISTSCH_OFF) {
        m_list.SetItemText(nRow, 1, "  ");
        m_list.SetItemText(nRow, 3, "  ");
    } else {
        CString strWindow;
        // The duration is in seconds: a start at 23:00 with 7200 shows "23:00 - 01:00".
        strWindow.Format("%s - %s", (LPCTSTR)FormatTime(next, "%H:%M"),
                         (LPCTSTR)FormatTime(next + pGroup->GetDuration(), "%H:%M"));
        m_list.SetItemText(nRow, 1, strWindow);
        // Without a next start the column keeps the text it had.
        if (next > 0)
            m_list.SetItemText(nRow, 3, FormatTime(next, "%Y/%m/%d %H:%M"));
    }
    // A run in progress overrides the stored state. The captions are consecutive strings from
    // 37116, so the state values must keep to their order.
    const int nText = pGroup->IsRunningNow() ? HISTSCH_RUNNING : nState;
    m_list.SetItemText(nRow, 4, LoadAppString(37116 + nText));
}

// Gives -1 when the group is not in the list at present, for example because another kind is
// shown. Trusts m_nRow only if that row still holds this very group, and does not search.
int CHistScheduleDlg::RowOf(const CHistSchGroup* pGroup) const
{
    if (m_list.GetSafeHwnd() == NULL || pGroup == NULL)
        return -1;
    const int nRow = pGroup->m_nRow;
    if (nRow >= 0 && nRow < m_list.GetItemCount() && m_list.GetItemData(nRow) == (DWORD_PTR)pGroup)
        return nRow;
    return -1;
}

CHistSchGroup* CHistScheduleDlg::GroupAt(int nRow) const
{
    if (m_list.GetSafeHwnd() == NULL || nRow < 0 || nRow >= m_list.GetItemCount())
        return NULL;
    return reinterpret_cast<CHistSchGroup*>(m_list.GetItemData(nRow));
}

// Unlike RowOf, searches all rows by item data, so it works with an outdated m_nRow; nWhat 0 also
// stores the row found.
BOOL CHistScheduleDlg::UpdateRow(CHistSchGroup* pGroup, int nWhat)
{
    if (m_list.GetSafeHwnd() == NULL || pGroup == NULL)
        return FALSE;
    int nRow = -1;
    for (int i = 0; i < m_list.GetItemCount() && nRow < 0; ++i)
        if (m_list.GetItemData(i) == (DWORD_PTR)pGroup)
            nRow = i;
    if (nRow < 0)
        return FALSE;
    if (nWhat == 0)
        pGroup->m_nRow = nRow;
    FillRow(nRow, pGroup, FALSE);
    return TRUE;
}

// A worker decides first: while one exists, only cancelling is possible. Without one, running is
// open, adding needs policy 0, and dropping or changing needs a policy other than 0. Both the menu
// and DoRowCommand ask here.
BOOL CHistScheduleDlg::IsRowCommandEnabled(const CHistSchGroup* pGroup, UINT nCmd)
{
    if (pGroup == NULL)
        return FALSE;
    const BOOL bWorker = pGroup->GetWorker() != NULL;
    const BOOL bPolicy = pGroup->GetPolicy() != 0;
    switch (nCmd) {
    case ID_RUN_NOW: return !bWorker;
    case ID_CANCEL_RUN: return bWorker;
    case ID_ADD_SCHEDULE: return !bWorker && !bPolicy;
    case ID_DROP_SCHEDULE:
    case ID_CHANGE_SCHEDULE: return !bWorker && bPolicy;
    }
    return FALSE;
}

void CHistScheduleDlg::DoRowCommand(int nRow, UINT nCmd)
{
    CHistSchGroup* pGroup = GroupAt(nRow);
    // Asked again although the menu greyed its items, because the group may have gained or lost
    // its worker while the menu was open.
    if (pGroup == NULL || !IsRowCommandEnabled(pGroup, nCmd))
        return;
    switch (nCmd) {
    case ID_RUN_NOW:
        // Zeroed before the worker starts, so that counts it sets are not wiped.
        pGroup->m_nTotal = 0;
        pGroup->m_nDone = 0;
        pGroup->StartWorker(this, TRUE);
        FillRow(nRow, pGroup, FALSE);
        break;
    case ID_CANCEL_RUN:
        pGroup->Cancel();
        break;
    case ID_DROP_SCHEDULE: {
        // Read before the policy changes, so the test below sees the state the group had until
        // now.
        const int nState = pGroup->GetState();
        pGroup->SetPolicy(0);
        if (nState == HISTSCH_RUNNING)
            pGroup->Cancel();
        FillRow(nRow, pGroup, FALSE);
        break;
    }
    case ID_ADD_SCHEDULE:
    case ID_CHANGE_SCHEDULE: {
        CHistScheduleTimeDlg dlg(pGroup, nCmd == ID_ADD_SCHEDULE, this);
        if (RunModal(dlg) != IDOK)
            break;
        // The window may have gone with the dialog, or the group with a reload.
        if (GetSafeHwnd() == NULL || m_pScheduler == NULL || !m_pScheduler->IsGroup(pGroup))
            break;
        // The schedule may have started a worker while the dialog was open. That run is cancelled,
        // as the time has just been changed; one the user started by hand goes on.
        CHistWorker* pWorker = pGroup->GetWorker();
        if (pWorker != NULL && pWorker->m_immediate.Get() == 0)
            pGroup->Cancel();
        // Looked up anew, since nRow dates from before the dialog and the list may have been
        // rebuilt.
        const int nShown = RowOf(pGroup);
        if (nShown >= 0)
            FillRow(nShown, pGroup, FALSE);
        break;
    }
    default:
        break;
    }
}

// Lets one dialog run at a time. A refusal returns -1, which callers treat like a cancel because
// it is not IDOK. A postponed reload happens before the return, so group pointers taken earlier
// must be checked with IsGroup afterwards.
INT_PTR CHistScheduleDlg::RunModal(CDialog& dlg)
{
    if (m_pModal != NULL)
        return -1;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return -1;
    m_pModal = &dlg;
    const INT_PTR nResult = dlg.DoModal();
    // Cleared before Reload, which would otherwise postpone itself again.
    m_pModal = NULL;
    if (m_bReloadPending)
        Reload("");
    return nResult;
}

void CHistScheduleDlg::OnDefaultSchedule()
{
    if (m_pScheduler == NULL)
        return;
    CDefaultScheduleDlg dlg(&m_pScheduler->GetRoot(), this);
    if (RunModal(dlg) != IDOK || GetSafeHwnd() == NULL)
        return;
    // Taken after the dialog, because a postponed reload has by then replaced the tree and
    // m_pShown. Any group may have changed, so the rows are built afresh.
    CHistSymbol* pShown = m_pShown;
    m_pShown = NULL;
    ShowKind(pShown);
}

// Returns the chosen command, or 0 when nothing was chosen or no menu could be shown. A tracker,
// if set, makes the choice in place of TrackPopupMenu.
UINT CHistScheduleDlg::OpenRowMenu(int nRow, CPoint ptScreen)
{
    CHistSchGroup* pGroup = GroupAt(nRow);
    if (pGroup == NULL)
        return 0;
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_ROWMENU));
    if (hMenu == NULL)
        return 0;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    // Relies on the command ids being consecutive from ID_RUN_NOW to ID_CHANGE_SCHEDULE.
    for (UINT nCmd = ID_RUN_NOW; nCmd <= ID_CHANGE_SCHEDULE; ++nCmd)
        ::EnableMenuItem(hPopup, nCmd, MF_BYCOMMAND | (IsRowCommandEnabled(pGroup, nCmd) ? MF_ENABLED : MF_GRAYED));
    UINT nCmd = 0;
    if (m_tracker)
        nCmd = m_tracker(hPopup);
    else
        nCmd = (UINT)::TrackPopupMenu(hPopup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0,
                                      m_hWnd, NULL);
    ::DestroyMenu(hMenu);
    // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND, so the row is still
    // known. Only the row number is passed on; the group is looked up again.
    if (nCmd != 0)
        DoRowCommand(nRow, nCmd);
    return nCmd;
}

BOOL CHistScheduleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID >= (UINT)CPrgListCtrl::ButtonBase && nID < (UINT)(CPrgListCtrl::ButtonBase + CPrgListCtrl::MaxRows)) {
        // A row button's id is ButtonBase plus its row, so the row follows by subtraction.
        const int nRow = (int)nID - CPrgListCtrl::ButtonBase;
        CRect rc;
        if (CButton* pButton = m_list.GetButton(nRow)) {
            pButton->GetWindowRect(&rc);
            OpenRowMenu(nRow, CPoint(rc.right, rc.top));
        }
        return TRUE;
    }
    if (nID == IDC_DEFAULT) {
        OnDefaultSchedule();
        return TRUE;
    }
    return CXTResizeDialog::OnCommand(wParam, lParam);
}

BOOL CHistScheduleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != NULL && pHdr->idFrom == IDC_GROUPS && (pHdr->code == NM_CLICK || pHdr->code == NM_RCLICK)) {
        const NMITEMACTIVATE* pAct = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        const int nRow = pAct->iItem;
        // A click beside the rows has item -1. A right click opens the menu at the cursor, a left
        // click only in the settings column, at that cell's corner.
        if (nRow >= 0 && (m_list.GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED)) {
            if (pHdr->code == NM_RCLICK) {
                CPoint pt;
                ::GetCursorPos(&pt);
                OpenRowMenu(nRow, pt);
            } else if (pAct->iSubItem == 5) {
                CRect rc;
                ListView_GetSubItemRect(m_list.GetSafeHwnd(), nRow, 5, LVIR_BOUNDS, &rc);
                m_list.ClientToScreen(&rc);
                OpenRowMenu(nRow, CPoint(rc.left, rc.top));
            }
        }
        *pResult = 0;
        return TRUE;
    }
    return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

void CHistScheduleDlg::OnProgress(WPARAM wParam, LPARAM lParam)
{
    // The message may still name a group of a tree that a reload has replaced.
    if (m_pScheduler == NULL || !m_pScheduler->IsGroup((void*)wParam))
        return;
    CHistSchGroup* pGroup = reinterpret_cast<CHistSchGroup*>(wParam);
    const int nRow = RowOf(pGroup);
    CProgressCtrl* pBar = m_list.GetProgress(nRow);
    if (nRow < 0 || pBar == NULL)
        return;
    m_list.SetRedraw(FALSE);
    // lParam 1 announces a new total, other values a new position; the numbers themselves are read
    // from the group.
    if (lParam == 1)
        pBar->SetRange32(0, pGroup->m_nTotal);
    else
        pBar->SetPos(pGroup->m_nDone);
    m_list.SetRedraw(TRUE);
    pBar->Invalidate();
}

void CHistScheduleDlg::OnWorkerEnded(WPARAM wParam, LPARAM lParam)
{
    if (m_pScheduler == NULL)
        return;
    BOOL bImmediate = FALSE;
    // The scheduler is told first, whether or not the group is in the list, so that the row is
    // written from the state after the worker's end.
    if (!m_pScheduler->OnWorkerEnded((void*)lParam, &bImmediate))
        return;
    CHistSchGroup* pGroup = reinterpret_cast<CHistSchGroup*>(lParam);
    const int nRow = RowOf(pGroup);
    // For a group out of view the counts stay; FillRow clears them when its kind is shown again,
    // unless it is running.
    if (nRow < 0)
        return;
    if (wParam == 1) {
        const int last = pGroup->GetLastDuty();
        // Written here because FillRow without bAll leaves this column alone.
        m_list.SetItemText(nRow, 2, last == -1 ? CString("  ") : FormatTime(last, "%Y/%m/%d %H:%M"));
    }
    FillRow(nRow, pGroup, FALSE);
    pGroup->m_nTotal = 0;
    pGroup->m_nDone = 0;
    if (CProgressCtrl* pBar = m_list.GetProgress(nRow))
        pBar->SetPos(0);
}

LRESULT CHistScheduleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case XTPWM_TASKPANEL_NOTIFY:
        if (wParam == XTP_TPN_CLICK)
            OnPanelClick(reinterpret_cast<CXTPTaskPanelItem*>(lParam));
        return wParam == XTP_TPN_RCLICK ? 1 : 0;
    case WM_HISTSCH_PROGRESS:
        OnProgress(wParam, lParam);
        return 0;
    case WM_WORKER_ENDED:
        OnWorkerEnded(wParam, lParam);
        return 0;
    case WM_HISTSCH_UPDATEROW:
        // Only a group of the present tree is read.
        if (m_pScheduler != NULL && m_pScheduler->IsGroup((void*)wParam))
            UpdateRow(reinterpret_cast<CHistSchGroup*>(wParam), (int)lParam);
        return 0;
    case WM_DESTROY:
        // A time or default dialog over the schedule goes first; its loop ends cancelled.
        if (m_pModal != NULL && ::IsWindow(m_pModal->GetSafeHwnd()))
            m_pModal->DestroyWindow();
        if (m_pScheduler != NULL) {
            // The thread ends before its owner is cleared. The scheduler itself stays, so Start
            // can create the window again.
            m_pScheduler->StopThread();
            m_pScheduler->SetOwner(NULL);
        }
        m_pShown = NULL;
        // Done while the list window still exists: a parent gets WM_DESTROY before its children
        // are destroyed.
        m_list.DeleteRowControls();
        break;
    }
    return CXTResizeDialog::WindowProc(message, wParam, lParam);
}
