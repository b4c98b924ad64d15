/*
 * Shows the connection state, running traffic counters and a list of servers, and can ping and
 * trace the route to the chosen one. The check runs on a worker thread that fills two text buffers
 * and posts WM_CHECK_DONE; the dialog joins the thread before it reads them. A serial number ties
 * each message to its check, so one left over from an aborted check is ignored. OK and Cancel only
 * hide the window, so the timer and a running check carry on until the window is destroyed.
 */
#include "CommStatusDlg.h"

#include <stdlib.h>
#include <time.h>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "ConnState.h"
#include "KNObjApi.h"
#include "OVSObjApi.h"

namespace {
// In the order in which FillServers fills m_rows, not in numeric order: the fourth row takes 37178
// and the last 37177.
const UINT kRowCaptions[CCommStatusDlg::ServerRows] = {37174, 37175, 37176, 37178, 37177};
const UINT kEnterTarget = 37179;
const UINT kCheckRunning = 37180;
const UINT kAbort = 37075;
const DWORD kButtonStyle = 0x1010;
const int kLocalAddressSize = 128;

// Gives an empty string when localtime cannot convert the time.
CString FormatLocalTime(time_t t, const char* pszFormat)
{
    char buf[64] = "";
    struct tm* pTm = localtime(&t);
    if (pTm != NULL)
        strftime(buf, sizeof(buf), pszFormat, pTm);
    return buf;
}
}

BEGIN_MESSAGE_MAP(CCommStatusDlg, CXTResizeDialog)
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_CHECK, OnCheck)
    ON_MESSAGE(WM_CHECK_DONE, OnCheckDone)
END_MESSAGE_MAP()

CCommStatusDlg::CCommStatusDlg(CWnd* pParent)
    : CXTResizeDialog(IDD, pParent), m_nCheckSerial(0), m_pPing(NULL), m_nPingLength(0), m_pTrace(NULL),
      m_nTraceLength(0), m_hIcon(NULL), m_lLastArrival(0), m_nState(0)
{
}

CCommStatusDlg::~CCommStatusDlg()
{
    // The worker uses members of this object, and destroying a std::thread that is still joinable
    // ends the program, so it must be joined here.
    AbortCheck();
}

void CCommStatusDlg::SetConnectionState(int nState, LPCTSTR pszText)
{
    m_nState = nState;
    m_strState = pszText != NULL ? pszText : "";
    // States 2 and 3 stamp the current time; any other state leaves the earlier time on show.
    if (nState == 2 || nState == 3)
        m_strConnectedSince = FormatLocalTime(time(NULL), "%Y/%m/%d %H:%M:%S");
    ShowState();
}

void CCommStatusDlg::ShowState()
{
    // The state may be set before the window exists. The members keep it, and OnInitDialog calls
    // ShowState again.
    if (GetSafeHwnd() == NULL)
        return;
    SetDlgItemText(IDC_STATE, m_strState);
    SetDlgItemText(IDC_CONNECTED_SINCE, m_strConnectedSince);
}

void CCommStatusDlg::ReadFrameSummary(long& lBytes, long& lFrames, long& lErrors, long& lLastTime)
{
    KNGetFrameSummary(lBytes, lFrames, lErrors, lLastTime);
}

BOOL CCommStatusDlg::ReadServerInfo(OVSKNSInfo& info)
{
    return OVSGetKNSInfo(&info) != 0;
}

BOOL CCommStatusDlg::ReadLoginServer(CString& strHost, CString& strPath)
{
    // The trading manager's server in trade-server mode, else the login server in use.
    return GetServerNameAndAddress(strHost, strPath);
}

// A failed lookup and a blank result both give FALSE, which OnInitDialog shows as "Undefined".
BOOL CCommStatusDlg::ReadLocalAddress(CString& strAddress)
{
    char buf[kLocalAddressSize] = "";
    if (!GetLocalAddresses(buf, sizeof(buf)))
        return FALSE;
    strAddress = buf;
    strAddress.Trim();
    return !strAddress.IsEmpty();
}

BOOL CCommStatusDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    for (UINT nID : {IDC_CONNECTED_SINCE, IDC_STATE, IDC_ARRIVAL, IDC_FRAMES, IDC_BYTES, IDC_ERRORS,
                     IDC_LOCAL_ADDRESS, IDC_LOGIN_SERVER})
        SetResize(nID, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
    // The output box takes up all extra height; the controls anchored to the bottom move down with
    // its lower edge.
    SetResize(IDC_OUTPUT, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_SERVER_LABEL, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDC_SERVERS, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_CHECK, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDOK, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);

    m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(2));
    if (m_hIcon != NULL)
    {
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
    }
    if (m_btnExit.SubclassDlgItem(IDOK, this))
        m_btnExit.SetXButtonStyle(kButtonStyle);
    if (m_btnCheck.SubclassDlgItem(IDC_CHECK, this))
        m_btnCheck.SetXButtonStyle(kButtonStyle);

    CString strAddress;
    SetDlgItemText(IDC_LOCAL_ADDRESS, ReadLocalAddress(strAddress) ? strAddress : CString("Undefined"));
    CString strHost, strPath;
    if (ReadLoginServer(strHost, strPath))
        SetDlgItemText(IDC_LOGIN_SERVER, strHost + " - " + strPath);
    FillServers();
    ShowState();
    // With no callback given, the ticks arrive as WM_TIMER in OnTimer.
    SetTimer(TimerCounters, CounterElapse, NULL);
    return TRUE;
}

void CCommStatusDlg::FillServers()
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_SERVERS);
    // Cleared before the combo is looked up, so no old rows remain if it is missing.
    m_rows.clear();
    if (pCombo == NULL)
        return;
    pCombo->ResetContent();
    OVSKNSInfo info = {};
    const BOOL bInfo = ReadServerInfo(info);
    // strnlen stops at the size of the array, so a field without a terminator is still read within
    // its bounds. When the server info could not be read, the four rows taken from it are empty
    // but keep their places.
    auto text = [&](const char* p, size_t n) { return bInfo ? CString(p, (int)strnlen(p, n)) : CString(); };
    CString strHost, strPath;
    ReadLoginServer(strHost, strPath);
    m_rows.push_back(text(info.szKNRTServer, sizeof(info.szKNRTServer)));
    m_rows.push_back(text(info.szRTPullServer, sizeof(info.szRTPullServer)));
    m_rows.push_back(text(info.szKNDBServer, sizeof(info.szKNDBServer)));
    m_rows.push_back(text(info.szHtmlServer, sizeof(info.szHtmlServer)));
    m_rows.push_back(strHost);
    // OnCheck uses the combo index as the row number, so the captions must stay in the order of
    // m_rows; a sorting combo would pair them with the wrong servers.
    for (int i = 0; i < ServerRows; i++)
        pCombo->AddString(LoadAppString(kRowCaptions[i]));
    pCombo->SetCurSel(0);
}

void CCommStatusDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CXTResizeDialog::OnShowWindow(bShow, nStatus);
    if (bShow)
    {
        ShowState();
        RefreshCounters();
    }
}

void CCommStatusDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerCounters)
    {
        // A hidden dialog skips the work; OnShowWindow refreshes at once when it appears again.
        if (IsWindowVisible())
            RefreshCounters();
        return;
    }
    CXTResizeDialog::OnTimer(nIDEvent);
}

void CCommStatusDlg::RefreshCounters()
{
    long lBytes = 0, lFrames = 0, lErrors = 0, lLast = 0;
    ReadFrameSummary(lBytes, lFrames, lErrors, lLast);
    // A time of zero or an unchanged one leaves the arrival text alone, while the three counters
    // below are rewritten on each call.
    if (lLast != 0 && lLast != m_lLastArrival)
    {
        SetDlgItemText(IDC_ARRIVAL, FormatLocalTime((time_t)lLast, "%H:%M:%S"));
        m_lLastArrival = lLast;
    }
    CString str;
    str.Format("%ld", lFrames);
    SetDlgItemText(IDC_FRAMES, str);
    str.Format("%ld", lBytes);
    SetDlgItemText(IDC_BYTES, str);
    str.Format("%ld", lErrors);
    SetDlgItemText(IDC_ERRORS, str);
}

// Gives an empty string for a row out of range (-1 when nothing is selected), a blank server or a
// text that IsCheckTarget refuses. OnCheck takes empty to mean there is nothing to check.
CString CCommStatusDlg::GetCheckTarget(int nRow)
{
    CString strTarget;
    if (nRow == LoginServerRow)
    {
        CString strPath;
        ReadLoginServer(strTarget, strPath);
    }
    else if (nRow >= 0 && nRow < (int)m_rows.size())
        strTarget = m_rows[nRow];
    strTarget.Trim();
    // Only a host name or address reaches the command line.
    if (!IsCheckTarget(strTarget))
        strTarget.Empty();
    return strTarget;
}

void CCommStatusDlg::AppendOutput(LPCTSTR pszText)
{
    CEdit* pEdit = (CEdit*)GetDlgItem(IDC_OUTPUT);
    if (pEdit == NULL)
        return;
    const int nLength = pEdit->GetWindowTextLength();
    // An empty selection at the end makes ReplaceSel insert there instead of overwriting text.
    pEdit->SetSel(nLength, nLength);
    pEdit->ReplaceSel(pszText);
}

// One button both starts and aborts: a click during a check ends it and starts no new one.
void CCommStatusDlg::OnCheck()
{
    if (IsCheckRunning())
    {
        AbortCheck();
        return;
    }
    CComboBox* pCombo = (CComboBox*)GetDlgItem(IDC_SERVERS);
    const int nRow = pCombo != NULL ? pCombo->GetCurSel() : -1;
    const CString strTarget = GetCheckTarget(nRow);
    if (strTarget.IsEmpty())
    {
        ShowTopMostMessage(LoadAppString(kEnterTarget), this, MB_OK);
        return;
    }
    m_strTarget = strTarget;
    // Kept so that EndCheck can put the caption back after "abort" has replaced it.
    GetDlgItemText(IDC_CHECK, m_strSavedCaption);
    SetDlgItemText(IDC_CHECK, LoadAppString(kAbort));
    SetDlgItemText(IDC_OUTPUT, "");
    CString strCaption;
    if (pCombo != NULL)
        pCombo->GetLBText(nRow, strCaption);
    AppendOutput(strCaption + "\r\n" + LoadAppString(kCheckRunning) + "\r\n");

    // No worker is running at this point, so the old buffers can be freed and the cancel flag
    // cleared; both must happen before the thread starts.
    FreeOutputs();
    m_cancel.Reset();
    const HWND hWnd = m_hWnd;
    // The first check gets 1, aborting it raises the number to 2 and the next check gets 3, so a
    // late message carrying 1 matches nothing.
    const UINT nSerial = ++m_nCheckSerial;
    // The worker gets its own copy of the host and the window handle, and so needs neither the
    // combo nor m_strTarget.
    const std::string target = (LPCTSTR)strTarget;
    m_worker = std::thread([this, hWnd, nSerial, target] {
        // Only the worker touches the buffers until it has posted; the dialog joins it first.
        Ping(target.c_str(), &m_pPing, &m_nPingLength, &m_cancel);
        TraceRoute(target.c_str(), &m_pTrace, &m_nTraceLength, &m_cancel);
        if (!m_cancel.IsCancelled())
            ::PostMessage(hWnd, WM_CHECK_DONE, 1, (LPARAM)nSerial);
    });
}

LRESULT CCommStatusDlg::OnCheckDone(WPARAM wParam, LPARAM lParam)
{
    // A message of an ended check is stale.
    if ((UINT)lParam != m_nCheckSerial || !IsCheckRunning())
        return 0;
    // Posting is the worker's last step, so this wait is short; after it the buffers belong to the
    // dialog.
    m_worker.join();
    if (wParam == 1)
    {
        for (char* p : {m_pPing, m_pTrace})
        {
            if (p == NULL || *p == 0)
                continue;
            CString str(p);
            // The last character is dropped and a line break added: "abc\n" is shown as "abc" and
            // CR LF. Empty texts were skipped above, so there is a character to drop.
            AppendOutput(str.Left(str.GetLength() - 1) + "\r\n");
        }
    }
    EndCheck();
    return 0;
}

void CCommStatusDlg::AbortCheck()
{
    if (!IsCheckRunning())
        return;
    // Cancelling must come before the join, which blocks this thread until the worker returns. A
    // cancelled worker posts nothing, so the clean-up is done here.
    m_cancel.Cancel();
    m_worker.join();
    // Outdates a message that the worker posted just before it was cancelled.
    m_nCheckSerial++;
    EndCheck();
}

void CCommStatusDlg::EndCheck()
{
    if (m_worker.joinable())
        m_worker.join();
    FreeOutputs();
    // The destructor can get here when the window is already gone; then there is no button to
    // restore.
    if (GetSafeHwnd() != NULL && !m_strSavedCaption.IsEmpty())
        SetDlgItemText(IDC_CHECK, m_strSavedCaption);
}

// The buffers are released with free, so Ping and TraceRoute must allocate them with malloc or its
// kin. Setting the pointers to NULL makes a second call harmless.
void CCommStatusDlg::FreeOutputs()
{
    free(m_pPing);
    free(m_pTrace);
    m_pPing = m_pTrace = NULL;
    m_nPingLength = m_nTraceLength = 0;
}

void CCommStatusDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CCommStatusDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CCommStatusDlg::OnDestroy()
{
    // Done while the window still exists, so no worker is left to post to a destroyed handle.
    AbortCheck();
    KillTimer(TimerCounters);
    m_rows.clear();
    CXTResizeDialog::OnDestroy();
}
