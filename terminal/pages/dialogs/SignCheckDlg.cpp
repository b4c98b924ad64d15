/*
 * Checks start from a one-shot timer, after OnInitDialog has returned, and run in one loop in
 * RunChecks. Messages can arrive while a check waits, so OnCancel and OnDestroy set m_bClosing and
 * abort the pending request, and the loop and the code after it test that flag. Without messages
 * the dialog ends itself; otherwise ShowMessages stops the bar and enlarges the window to fit the
 * text.
 */
#include "SignCheckDlg.h"

#include <string>

#include <KRProxy2.h>

#include "MgrKR.h"
#include "OvcMgr.h"

namespace {
const UINT_PTR kCheckTimer = 1;
const UINT IDS_LEAVE = 37073;
const int kDialogIcon = 2;
}

BEGIN_MESSAGE_MAP(CSignCheckDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSignCheckDlg::CSignCheckDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

CSignCheckDlg::~CSignCheckDlg()
{
    // Covers a dialog whose window was never destroyed normally. A second call does nothing, since
    // StopProgress clears the pointer.
    StopProgress();
}

CMgrKR* CSignCheckDlg::GetManager() const
{
    return m_pMgr != nullptr ? m_pMgr : GetMgrKR();
}

BOOL CSignCheckDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);
    m_pProgress = new CProgressCtrlEx(16, NULL);
    m_pProgress->SetStepTime(120);
    m_pProgress->SetColors(RGB(196, 196, 196), RGB(255, 255, 255), RGB(128, 128, 128), 0);
    m_pProgress->SetShowFrame(1);
    m_pProgress->SetBounce(1);
    m_pProgress->SetBlockEdges(1);
    // If the bar cannot run, the dialog ends with 6 before the timer is set, so no check takes
    // place.
    if (!m_pProgress->Attach(this, IDC_PROGRESS) || !m_pProgress->Start())
    {
        StopProgress();
        EndDialog(6);
        return TRUE;
    }
    m_label.SubclassDlgItem(IDC_LABEL, this);
    m_label.SetTextColor(RGB(0, 0, 255));
    m_label.SetBkColor(0);
    SetTimer(kCheckTimer, 1, NULL);
    return TRUE;
}

void CSignCheckDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCheckTimer)
    {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer is stopped first: a check may let messages through, and another tick would start
    // RunChecks again inside itself.
    KillTimer(kCheckTimer);
    RunChecks();
}

void CSignCheckDlg::RunChecks()
{
    CMgrKR* pMgr = GetManager();
    CTradeSvcOvc2* pService = pMgr != nullptr ? pMgr->FindServiceByID(m_strLabel) : nullptr;
    ITSObject* pTS = pService != nullptr ? pService->GetTSObject() : nullptr;
    m_strMessages.Empty();
    m_nMessages = 0;
    if (pTS != nullptr)
    {
        // Holds the object through the loop, even if its service lets go of it during a wait; the
        // Release below pairs with this.
        pTS->AddRef();
        CStringArray keys;
        BYTE record[KR_CA_RECORD];
        for (int nKind = 1; nKind <= 3 && !m_bClosing; nKind++)
        {
            // Cleared for each kind so that nothing from the previous record can be read as part
            // of this one.
            memset(record, 0, sizeof(record));
            if (!pTS->GetCAInfo(nKind, record))
                continue;
            int nFlag = 0;
            memcpy(&nFlag, record + KR_CA_FLAG_AT, sizeof(nFlag));
            std::string strText2, strPlugin, strKey;
            // A record counts only with a nonzero flag and all three texts present; otherwise this
            // kind is skipped without a message.
            if (nFlag == 0 || !KRGetCAText(record, KR_CA_TEXT2_AT, strText2) || strText2.empty() ||
                !KRGetCAText(record, KR_CA_PLUGIN_AT, strPlugin) || strPlugin.empty() ||
                !KRGetCAText(record, KR_CA_KEY_AT, strKey) || strKey.empty())
                continue;
            const CString strFullKey = CString(strKey.c_str()) + strPlugin.c_str();
            BOOL bSeen = FALSE;
            // Kinds sharing a key and plugin are checked once, ignoring case: if kinds 1 and 3
            // both give "K1" and "P", the second "K1P" is skipped.
            for (INT_PTR i = 0; i < keys.GetSize() && !bSeen; i++)
                bSeen = keys[i].CompareNoCase(strFullKey) == 0;
            if (bSeen)
                continue;
            pMgr->SignCheck(pTS, record);
            const CString strMessage = pMgr->GetSignCheckMessage();
            if (!strMessage.IsEmpty())
            {
                m_strMessages += strMessage + "\r\n";
                m_nMessages++;
            }
            keys.Add(strFullKey);
        }
        pTS->Release();
    }
    // Closed while a check was waiting: nothing more to show.
    if (m_bClosing || GetSafeHwnd() == NULL)
        return;
    if (m_nMessages == 0)
    {
        EndDialog(IDOK);
        return;
    }
    ShowMessages();
}

void CSignCheckDlg::ShowMessages()
{
    if (m_pProgress != nullptr)
        m_pProgress->Stop();
    CRect rcLabel;
    m_label.GetWindowRect(&rcLabel);
    ScreenToClient(&rcLabel);
    if (m_nMessages > 1)
    {
        const int nHeight = rcLabel.Height();
        // Room for the extra lines: 3 messages with a label 20 high give 40, so the dialog moves
        // up 20, grows by 40 and the label becomes 60 high. Moving up by half keeps it centred
        // where it was.
        const int nGrow = (m_nMessages - 1) * nHeight;
        CRect rcDlg;
        GetWindowRect(&rcDlg);
        MoveWindow(rcDlg.left, rcDlg.top - nGrow / 2, rcDlg.Width(), rcDlg.Height() + nGrow);
        m_label.MoveWindow(rcLabel.left, rcLabel.top, rcLabel.Width(), nHeight * m_nMessages);
    }
    CStyledStatic::SetTextRedraw(&m_label, m_strMessages);
    CString strLeave;
    strLeave.LoadString(IDS_LEAVE);
    SetDlgItemText(IDCANCEL, strLeave);
}

void CSignCheckDlg::AbortRequest()
{
    CMgrKR* pMgr = GetManager();
    if (pMgr != nullptr && pMgr->GetRequestTracker().IsBusy())
        pMgr->GetRequestTracker().Abort(1);
}

void CSignCheckDlg::OnCancel()
{
    // Set before the abort, so that a check returning because of it already finds the flag and the
    // loop stops.
    m_bClosing = TRUE;
    AbortRequest();
    CDialog::OnCancel();
}

void CSignCheckDlg::OnDestroy()
{
    m_bClosing = TRUE;
    // Repeated here for a window destroyed without passing through OnCancel.
    AbortRequest();
    StopProgress();
    CDialog::OnDestroy();
}

void CSignCheckDlg::StopProgress()
{
    if (m_pProgress == nullptr)
        return;
    m_pProgress->Stop();
    // The window must be detached before the object is deleted, or its messages would go to freed
    // memory.
    if (m_pProgress->GetSafeHwnd() != NULL)
        m_pProgress->UnsubclassWindow();
    delete m_pProgress;
    m_pProgress = nullptr;
}
