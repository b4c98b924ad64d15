// CSortRunDlg and CSortStatusDlg: the progress bar and the percentage label of dialog 402.
#include "SortDialogs.h"

#include "MarketDataCalls.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"

namespace {
const int kLabelID = 1141;
const int kProgressID = 1261;

// Sets the bar and the label to done of total; TRUE when the run is complete.
BOOL ShowProgress(CDialog* pDlg, CProgressCtrl& progress, int nDone, int nTotal)
{
    // The product is formed in 64 bits, since 30,000,000 * 100 would not fit an int. Division
    // rounds down, so 199 of 200 shows 99 and 100 is not shown early. The total must not be zero;
    // both SetProgress methods check this.
    const int nPercent = (int)((long long)nDone * 100 / nTotal);
    progress.SetPos(nPercent);
    CString strLabel;
    pDlg->GetDlgItemText(kLabelID, strLabel);
    const int nColon = strLabel.Find(':');
    // The caption comes from the label itself, so the percentage of the previous call is cut off
    // first: "Sort: 41%" becomes "Sort", then "Sort: 42%".
    if (nColon > 0)
        strLabel = strLabel.Left(nColon);
    CString strText;
    strText.Format("%s: %d%s", (LPCSTR)strLabel, nPercent, "%");
    pDlg->SetDlgItemText(kLabelID, strText);
    return nDone == nTotal;
}
}

// ---------------------------------------------------------------------------------------------
// CSortRunDlg

IMPLEMENT_DYNAMIC(CSortRunDlg, CDialog)

BEGIN_MESSAGE_MAP(CSortRunDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketData)
END_MESSAGE_MAP()

CSortRunDlg::CSortRunDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_total(0), m_worker(NULL), m_owner(pParent), m_bListening(FALSE)
{
}

CSortRunDlg::CSortRunDlg(int nTotal, CWnd* pParent)
    : CDialog(IDD, pParent), m_total(nTotal), m_worker(NULL), m_owner(pParent), m_bListening(FALSE)
{
}

BOOL CSortRunDlg::Start(const char* pszIDs)
{
    // The worker handle received here is what OnMarketData compares notices with and what OnCancel
    // aborts.
    return GetMarketDataCalls().BackProcAllItems(pszIDs, &m_worker) ? TRUE : FALSE;
}

void CSortRunDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProgressID, m_progress);
}

int CSortRunDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr != NULL) {
        // Returning -1 makes window creation fail, so the dialog does not stay open waiting for
        // notices it would never get. With no manager at all it opens without listening.
        if (!pMgr->AddListener(m_hWnd))
            return -1;
        m_bListening = TRUE;
    }
    return 0;
}

void CSortRunDlg::OnDestroy()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    // Only a window that was registered is removed, and the manager is fetched again because it
    // may be gone by now.
    if (m_bListening && pMgr != NULL)
        pMgr->RemoveListener(m_hWnd);
    m_bListening = FALSE;
    CDialog::OnDestroy();
}

BOOL CSortRunDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The range matches the whole percentages that ShowProgress sets.
    m_progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    return TRUE;
}

void CSortRunDlg::SetProgress(int nDone)
{
    // Progress may be reported before the bar exists or before a total is known; both cases are
    // ignored, which also prevents a division by zero.
    if (m_progress.GetSafeHwnd() == NULL || m_total == 0)
        return;
    if (ShowProgress(this, m_progress, nDone, m_total))
        EndDialog(IDOK);
}

LRESULT CSortRunDlg::OnMarketData(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    // Notices of other kinds return 0. From here on the answer is 1, even when the notice belongs
    // to another worker.
    if (notice.Kind() != KNN_BACKPROCSTATUS)
        return 0;
    // The event names the worker by the 32-bit id the client library handed out.
    if (!notice.HasPayload() || notice.BackProcWorker() != (DWORD)(UINT_PTR)m_worker)
        return 1;
    // The end notice closes the dialog whatever the count says.
    if (notice.BackProcOver()) {
        EndDialog(IDOK);
        return 1;
    }
    // Each notice brings its own total, which replaces the one given to the constructor.
    m_total = notice.BackProcTotal();
    SetProgress(notice.BackProcCount());
    return 1;
}

void CSortRunDlg::OnCancel()
{
    // The worker runs outside this dialog, so closing the window alone would not stop it.
    GetMarketDataCalls().BackProcAbort(m_worker);
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------------------------
// CSortStatusDlg

IMPLEMENT_DYNAMIC(CSortStatusDlg, CDialog)

BEGIN_MESSAGE_MAP(CSortStatusDlg, CDialog)
END_MESSAGE_MAP()

CSortStatusDlg::CSortStatusDlg(CWnd* pParent) : CDialog(IDD, pParent), m_total(0), m_owner(pParent) {}

CSortStatusDlg::CSortStatusDlg(int nTotal, CWnd* pParent) : CDialog(IDD, pParent), m_total(nTotal), m_owner(pParent)
{
}

void CSortStatusDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProgressID, m_progress);
}

BOOL CSortStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    return TRUE;
}

void CSortStatusDlg::SetProgress(int nDone)
{
    // A total that is not positive cannot give a percentage.
    if (m_progress.GetSafeHwnd() == NULL || m_total <= 0)
        return;
    if (ShowProgress(this, m_progress, nDone, m_total)) {
        // The owner hears 1 for completion and 2 for cancelling. SendMessage waits for its
        // handler, so the owner reacts while this dialog still exists.
        if (m_owner != NULL)
            m_owner->SendMessage(WM_SORT_STATUS, 1, 0);
        EndDialog(IDOK);
    }
}

void CSortStatusDlg::Finish(BOOL bNow)
{
    // FALSE leaves the dialog open, and ending it this way sends the owner no status.
    if (bNow)
        EndDialog(IDOK);
}

void CSortStatusDlg::OnCancel()
{
    if (m_owner != NULL)
        m_owner->SendMessage(WM_SORT_STATUS, 2, 0);
    CDialog::OnCancel();
}
