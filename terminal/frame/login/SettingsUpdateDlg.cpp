/*
 * Lets the user pick settings, exchanges or groups on three tab pages and refreshes the picked
 * items on a worker thread behind a modal progress dialog. OnUpdate has the selected page freeze
 * its choice in Validate, then opens the progress dialog, which starts the worker through
 * StartWorker. The worker runs the page's Refresh and posts WM_WORKER_ENDED to the progress
 * dialog, which passes it to the owner and shows the page's summary. The page is shared between
 * the threads, so it must outlive the worker.
 */
#include "SettingsUpdateDlg.h"

#include "AppGlobals.h"
#include "AppMessages.h"
#include "OVLog.h"

namespace {

const UINT IDS_EXCHANGES = 37098;
const UINT IDS_TAB_SETTINGS = 37122;
const UINT IDS_TAB_SYMBOLS = 37123;
const UINT IDS_GROUPS = 37124;
const UINT IDS_UPDATED = 37125;
const UINT IDS_CHOOSE_ITEMS = 37126;
const UINT IDS_NEWSKINDS = 37127;
const UINT IDS_SYSCONFIG = 37128;
const UINT IDS_NOTHING_UPDATED = 37130;
const DWORD kXButtonStyle = 0x1010;

// The order of the summary.
const struct
{
    // Tested against the mask the library reported, so each row stands for one item of the
    // settings or groups page.
    unsigned long nMask;
    UINT nText;
} kItemTexts[] = {{REFRESH_NEWSKINDS, IDS_NEWSKINDS},
                  {REFRESH_EXCHANGES, IDS_EXCHANGES},
                  {REFRESH_SYSCONFIG, IDS_SYSCONFIG},
                  {REFRESH_GROUPS, IDS_GROUPS}};

} // namespace

// ---------------------------------------------------------------------------------------------
// CSettingsUpdatePage

BEGIN_MESSAGE_MAP(CSettingsUpdatePage, CDialog)
    ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSettingsUpdatePage::CSettingsUpdatePage(int nKind)
    : CDialog(IDD, NULL), m_nKind(nKind), m_nRequested(0), m_nRefreshed(0)
{
    m_cancel.Set(0);
}

// The mask travels as item data, from which Validate builds the request. Items start checked.
void CSettingsUpdatePage::AddItem(UINT nText, unsigned long nMask)
{
    const int n = m_items.AddString(LoadAppString(nText));
    m_items.SetItemData(n, nMask);
    m_items.SetCheck(n, 1);
}

BOOL CSettingsUpdatePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_items.SubclassDlgItem(IDC_ITEMS, this);
    m_btnAll.SubclassDlgItem(IDC_SELECT_ALL, this);
    m_btnAll.SetXButtonStyle(kXButtonStyle);
    if (m_nKind == KIND_SETTINGS)
    {
        AddItem(IDS_NEWSKINDS, REFRESH_NEWSKINDS);
        AddItem(IDS_EXCHANGES, REFRESH_EXCHANGES);
        AddItem(IDS_SYSCONFIG, REFRESH_SYSCONFIG);
    }
    else if (m_nKind == KIND_GROUPS)
    {
        AddItem(IDS_GROUPS, REFRESH_GROUPS);
    }
    else
    {
        if (!m_exchanges.Read())
        {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        for (int i = 0; i < m_exchanges.GetCount(); i++)
        {
            const int n = m_items.AddString(m_exchanges.GetName(i));
            // On this page the item data is an exchange code, not a mask; Validate tells the two
            // apart by m_nKind.
            m_items.SetItemData(n, m_exchanges.GetCode(i));
            m_items.SetCheck(n, 1);
        }
    }
    return TRUE;
}

void CSettingsUpdatePage::OnSelectAll()
{
    m_items.SetCheckAll(1);
}

void CSettingsUpdatePage::OnDestroy()
{
    m_exchanges.RemoveAll();
    CDialog::OnDestroy();
}

// Copies the checked items into members on the UI thread, so that Refresh on the worker need not
// touch the list control. Exchange codes are collected in a list, other items are combined into
// one mask. With nothing checked the user is told and no worker starts.
BOOL CSettingsUpdatePage::Validate()
{
    m_nRequested = 0;
    m_requestedCodes.RemoveAll();
    BOOL bAny = FALSE;
    for (int i = 0; i < m_items.GetCount(); i++)
    {
        if (m_items.GetCheck(i) != 1)
            continue;
        bAny = TRUE;
        if (m_nKind == KIND_SYMBOLS)
            m_requestedCodes.Add((UINT)m_items.GetItemData(i));
        else
            m_nRequested |= (unsigned long)m_items.GetItemData(i);
    }
    if (!bAny)
    {
        ShowTopMostMessage(LoadAppString(IDS_CHOOSE_ITEMS), this);
        return FALSE;
    }
    return TRUE;
}

// Runs on the worker thread with what Validate stored, and answers TRUE only if everything
// requested was reported done. What was done is kept for GetSummary even when the answer is FALSE.
BOOL CSettingsUpdatePage::Refresh()
{
    const SettingsRefreshCalls& calls = GetSettingsRefreshCalls();
    if (m_nKind == KIND_SYMBOLS)
    {
        m_refreshedCodes.RemoveAll();
        for (INT_PTR i = 0; i < m_requestedCodes.GetSize(); i++)
        {
            const UINT nCode = m_requestedCodes[i];
            const BOOL bDone = RefreshOneExchange(nCode, 0);
            // Checked after the call, so an exchange that was in progress when the user gave up is
            // not counted. With three codes requested and a cancel during the second, the list
            // holds one, and 1 against 3 gives FALSE.
            if (m_cancel.Get() != 0)
                break;
            if (bDone)
                m_refreshedCodes.Add(nCode);
        }
        return m_refreshedCodes.GetSize() == m_requestedCodes.GetSize();
    }
    m_nRefreshed = 0;
    if (m_nKind == KIND_GROUPS)
        calls.Group(m_nRequested, &m_nRefreshed, 0);
    else
        calls.Setting(m_nRequested, &m_nRefreshed, 0);
    return m_nRefreshed == m_nRequested;
}

// Lists what was refreshed, not what was requested, so a partial run still names its finished
// items. Exchange names come from m_exchanges, which OnDestroy empties, so this has to be called
// while the page's window exists.
CString CSettingsUpdatePage::GetSummary() const
{
    CString strSummary;
    if (m_nKind == KIND_SYMBOLS)
    {
        for (INT_PTR i = 0; i < m_refreshedCodes.GetSize(); i++)
            strSummary += m_exchanges.NameOf(m_refreshedCodes[i]) + "\r\n";
    }
    else
    {
        for (const auto& item : kItemTexts)
        {
            if ((m_nRefreshed & item.nMask) != 0)
                strSummary += LoadAppString(item.nText) + "\r\n";
        }
    }
    if (strSummary.IsEmpty())
        strSummary = LoadAppString(IDS_NOTHING_UPDATED);
    return strSummary;
}

// ---------------------------------------------------------------------------------------------
// CSettingsUpdateDlg

BEGIN_MESSAGE_MAP(CSettingsUpdateDlg, CDialog)
    ON_BN_CLICKED(IDC_UPDATE, OnUpdate)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTabChange)
    ON_MESSAGE(WM_WORKER_ENDED, OnWorkerEnded)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSettingsUpdateDlg::CJob::~CJob()
{
    // Run uses this object's page pointer and strings, so the thread has to end before they are
    // destroyed.
    if (IsRunning())
        CWorkerThread::Stop();
}

void CSettingsUpdateDlg::CJob::Run()
{
    BOOL bDone = FALSE;
    if (m_pPage != NULL && ::IsWindow(m_pPage->GetSafeHwnd()))
    {
        const SettingsRefreshCalls& calls = GetSettingsRefreshCalls();
        // The texts were gathered by StartWorker before the thread began. Begin and End enclose
        // the refresh whatever its result.
        calls.Begin(m_strDBServer, m_strAuth);
        bDone = m_pPage->Refresh();
        calls.End();
    }
    // Posted, not sent: the UI thread may be waiting for this worker in AbandonWorker, and a sent
    // message could then block both.
    if (GetOwner() != NULL)
        ::PostMessageA(GetOwner(), WM_WORKER_ENDED, bDone ? 1 : 0, 0);
}

CSettingsUpdateDlg::CSettingsUpdateDlg()
    : CDialog(IDD, NULL), m_pages{NULL, NULL, NULL}, m_nSelected(0), m_job(this), m_pProgress(NULL)
{
}

CSettingsUpdateDlg::~CSettingsUpdateDlg()
{
    DestroyPages();
}

// Clears each pointer through the reference, so the second call, from the destructor after
// OnDestroy, finds nothing left to delete.
void CSettingsUpdateDlg::DestroyPages()
{
    for (CSettingsUpdatePage*& pPage : m_pages)
    {
        if (pPage != NULL)
        {
            if (pPage->GetSafeHwnd() != NULL)
                pPage->DestroyWindow();
            delete pPage;
            pPage = NULL;
        }
    }
}

BOOL CSettingsUpdateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tab.SubclassDlgItem(IDC_TAB, this);
    m_btnUpdate.SubclassDlgItem(IDC_UPDATE, this);
    m_btnClose.SubclassDlgItem(IDOK, this);
    m_btnUpdate.SetXButtonStyle(kXButtonStyle);
    m_btnClose.SetXButtonStyle(kXButtonStyle);
    m_tab.SetTheme(1);
    m_tab.ShowNavButtons(FALSE);
    m_tab.SetPadding(CSize(7, 4));
    m_tab.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_tab.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);

    const UINT captions[3] = {IDS_TAB_SETTINGS, IDS_TAB_SYMBOLS, IDS_GROUPS};
    CRect rcPage;
    m_tab.GetWindowRect(&rcPage);
    ScreenToClient(&rcPage);
    // The tabs go in before AdjustRect, which takes the tab row off the rectangle to get the area
    // for the pages.
    for (int i = 0; i < 3; i++)
        m_tab.InsertItem(i, LoadAppString(captions[i]));
    m_tab.AdjustRect(FALSE, &rcPage);
    for (int i = 0; i < 3; i++)
    {
        // The index doubles as the page's kind, so the captions above must stay in the order of
        // the KIND_ values.
        m_pages[i] = new CSettingsUpdatePage(i);
        if (!m_pages[i]->Create(CSettingsUpdatePage::IDD, this) || !::IsWindow(m_pages[i]->GetSafeHwnd()))
        {
            OvLog()(4).Write("SettingsUpdate: page %d could not be made\n", i);
            // All pages or none: one failed page removes those already made and closes the dialog.
            DestroyPages();
            EndDialog(IDCANCEL);
            return TRUE;
        }
        m_pages[i]->SetWindowPos(&m_tab, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(),
                                 SWP_NOACTIVATE);
    }
    SelectTab(m_nSelected);
    return TRUE;
}

CSettingsUpdatePage* CSettingsUpdateDlg::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < 3 ? m_pages[nIndex] : NULL;
}

CSettingsUpdatePage* CSettingsUpdateDlg::GetSelectedPage() const
{
    return GetPage(m_nSelected);
}

void CSettingsUpdateDlg::SelectTab(int nIndex)
{
    // Also covers the -1 that GetCurSel gives when no tab is selected; the current page then
    // stays.
    if (nIndex < 0 || nIndex >= 3)
        return;
    m_nSelected = nIndex;
    // Setting the selection from code sends no TCN_SELCHANGE, so OnTabChange is not entered again.
    if (m_tab.GetSafeHwnd() != NULL)
        m_tab.SetCurSel(nIndex);
    for (int i = 0; i < 3; i++)
    {
        if (m_pages[i] != NULL && m_pages[i]->GetSafeHwnd() != NULL)
            m_pages[i]->ShowWindow(i == nIndex ? SW_SHOW : SW_HIDE);
    }
}

void CSettingsUpdateDlg::OnTabChange(NMHDR*, LRESULT* pResult)
{
    SelectTab(m_tab.GetCurSel());
    *pResult = 0;
}

void CSettingsUpdateDlg::OnUpdate()
{
    CSettingsUpdatePage* pPage = GetSelectedPage();
    if (pPage == NULL || !::IsWindow(pPage->GetSafeHwnd()))
        return;
    if (!pPage->Validate())
        return;
    m_strResult.Empty();
    // An earlier abandoned run leaves the flag at 1, which would end the new run after its first
    // exchange.
    pPage->CancelFlag().Set(0);
    // The dialog lives on this stack frame, so m_pProgress is valid only during DoModal. The modal
    // dialog also disables this window, which keeps the selected page the same as the one the
    // worker uses.
    CSettingsUpdateProgressDlg dlg(this);
    m_pProgress = &dlg;
    dlg.DoModal();
    m_pProgress = NULL;
}

// Fills the job's page and texts before the thread starts, and refuses while a run is active
// because Run reads those members. With no target the end message comes to this dialog.
BOOL CSettingsUpdateDlg::StartWorker(CWnd* pTarget)
{
    if (m_job.IsRunning())
        return FALSE;
    m_job.m_pPage = GetSelectedPage();
    GetRefreshBeginTexts(m_job.m_strDBServer, m_job.m_strAuth);
    return m_job.Start(pTarget != NULL ? pTarget : this);
}

BOOL CSettingsUpdateDlg::IsWorkerRunning() const
{
    return m_job.IsRunning();
}

void CSettingsUpdateDlg::AbandonWorker()
{
    if (!m_job.IsRunning())
        return;
    CSettingsUpdatePage* pPage = GetSelectedPage();
    // The flag goes up before Abort: the aborted call returns to the loop in Refresh, which must
    // already see it or it would go on to the next exchange.
    if (pPage != NULL)
        pPage->CancelFlag().Set(1);
    GetSettingsRefreshCalls().Abort();
    // Joined, never terminated: the worker ends its refresh run itself.
    m_job.CWorkerThread::Stop();
}

void CSettingsUpdateDlg::OnRefreshDone(WPARAM wParam)
{
    // For any other value the result text stays empty, as OnUpdate left it.
    if (wParam == 1)
    {
        CSettingsUpdatePage* pPage = GetSelectedPage();
        if (pPage != NULL)
            m_strResult = pPage->GetSummary();
    }
}

LRESULT CSettingsUpdateDlg::OnWorkerEnded(WPARAM wParam, LPARAM)
{
    OnRefreshDone(wParam);
    return 1;
}

void CSettingsUpdateDlg::OnDestroy()
{
    // Joins the worker before the pages are deleted, since Run works on one of them.
    AbandonWorker();
    DestroyPages();
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// CSettingsUpdateProgressDlg

BEGIN_MESSAGE_MAP(CSettingsUpdateProgressDlg, CDialog)
    ON_BN_CLICKED(IDC_ABANDON, OnAbandon)
    ON_MESSAGE(WM_WORKER_ENDED, OnWorkerEnded)
END_MESSAGE_MAP()

CSettingsUpdateProgressDlg::CSettingsUpdateProgressDlg(CSettingsUpdateDlg* pOwner)
    : CDialog(IDD, pOwner), m_pOwner(pOwner)
{
}

BOOL CSettingsUpdateProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pOwner == NULL)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CRect rcEdit;
    GetDlgItem(IDC_RESULT)->GetWindowRect(&rcEdit);
    ScreenToClient(&rcEdit);
    // Size used when the animation cannot be loaded or reports no width.
    CSize size(24, 24);
    if (m_animation.Load(AfxGetResourceHandle(), "ANIGIF", 1000) && m_animation.GetSize().cx > 0)
        size = m_animation.GetSize();
    // MapDialogRect turns dialog units into pixels, so the gap above the result box follows the
    // font. With a gap of 8, a 24 by 24 picture and the box's top at 100 and right edge at 300,
    // the picture takes x 276 to 300 and y 68 to 92.
    CRect rcUnits(0, 0, 4, 4);
    MapDialogRect(&rcUnits);
    CRect rcPicture(rcEdit.right - size.cx, rcEdit.top - rcUnits.Height() - size.cy, rcEdit.right,
                    rcEdit.top - rcUnits.Height());
    m_animation.Create(WS_VISIBLE, rcPicture, this, IDC_ANIMATION);
    m_animation.Play();

    m_btnClose.SubclassDlgItem(IDOK, this);
    m_btnAbandon.SubclassDlgItem(IDC_ABANDON, this);
    m_btnClose.SetXButtonStyle(kXButtonStyle);
    m_btnAbandon.SetXButtonStyle(kXButtonStyle);
    m_btnClose.EnableWindow(FALSE);
    // A failed start is posted as an ended run, so OnInitDialog finishes first and the usual
    // handler enables the close button.
    if (!m_pOwner->StartWorker(this))
        ::PostMessageA(m_hWnd, WM_WORKER_ENDED, 0, 0);
    return TRUE;
}

LRESULT CSettingsUpdateProgressDlg::OnWorkerEnded(WPARAM, LPARAM)
{
    m_animation.Stop();
    SetDlgItemText(IDC_STATE, LoadAppString(IDS_UPDATED));
    if (m_pOwner != NULL)
        m_pOwner->SendMessage(WM_WORKER_ENDED, 1, 0);   // the owner shows what was done either way
    CWnd* pResult = GetDlgItem(IDC_RESULT);
    pResult->SetFocus();
    // Read after the SendMessage above, which returns only once the owner has built the text.
    pResult->SetWindowText(m_pOwner != NULL ? (LPCTSTR)m_pOwner->GetResultText() : "");
    m_btnClose.EnableWindow(TRUE);
    m_btnAbandon.EnableWindow(FALSE);
    return 1;
}

// AbandonWorker returns after the worker has been joined, so no run is still using the page when
// this dialog closes.
void CSettingsUpdateProgressDlg::OnAbandon()
{
    m_animation.Stop();
    if (m_pOwner != NULL)
        m_pOwner->AbandonWorker();
    EndDialog(IDCANCEL);
}

void CSettingsUpdateProgressDlg::OnOK()
{
    m_animation.Stop();
    EndDialog(IDOK);
}

void CSettingsUpdateProgressDlg::OnCancel()
{
    // Esc and the close box abandon as the button does.
    OnAbandon();
}
