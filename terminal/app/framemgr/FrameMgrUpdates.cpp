// The manager window's side of the login service's updates: the update notice, the installer
// of an update, the system announcement and the pages the notices open.
#include "FrameMgr.h"

#include <OVLog.h>
#include <ovTrade.h>

#include "AppContext.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "DialogGuard.h"
#include "InstallerTrust.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "SysAnnounceDlg.h"
#include "UserDetailDlg.h"
#include "Utility.h"

namespace {

// Not NULL at any time: SetOpenBrowserFn puts OpenInBrowser back for a NULL argument, so
// OpenBrowser calls through it unchecked.
CFrameMgr::OpenBrowserFn g_pfnOpenBrowser = OpenInBrowser;

const UINT kUpdateAvailable = 37033;
const UINT kUpdateWhere = 37036;
const UINT kUpdateLinkFirst = 37039;
const UINT kUpdateConfirm = 37043;
const UINT kInvalidInstaller = 37044;
// Indexed by the update stage like kUpdateLinkFirst, so both runs of numbers must stay in stage
// order.
const int kUpdateCmdFirst = 6623;

// Marks (or clears) the entries whose downloaded installer is the path as taken; a taken
// installer is the only one so marked.
void MarkInstallChosen(CAppCatalog& list, const CString& strPath, BOOL bChosen)
{
    for (int i = 0; i < list.GetCount(); i++)
    {
        CAppEntry* pEntry = list.GetAt(i);
        // Case is ignored because Windows file names do not depend on it. Clearing a path leaves
        // entries with another path as they are.
        if (pEntry->strInstaller.CompareNoCase(strPath) == 0)
            pEntry->bInstallChosen = bChosen;
        else if (bChosen)
            pEntry->bInstallChosen = FALSE;
    }
}

// Clears the download records that hold the installer path.
void ClearDownloadOf(CAppCatalog& list, const CString& strPath)
{
    for (int i = 0; i < list.GetCount(); i++)
    {
        CAppEntry* pEntry = list.GetAt(i);
        // The loop goes on after a match, so several records that name the same file are all
        // reset.
        if (GetRecordField(pEntry->record.szPath, sizeof(pEntry->record.szPath)).CompareNoCase(strPath) == 0)
            InitDownloadHeader(&pEntry->record);
    }
}

} // namespace

BOOL CFrameMgr::InstallCompletedDownload()
{
    CString strPath;
    if (!m_appList.FindCompletedDownload(strPath, FALSE))
        return FALSE;
    // Tested before RunInstaller so that the user is not asked to confirm a file that would then
    // be refused.
    if (!IsTrustedInstaller(strPath))
    {
        OvLog()(3).Write("InstallCompletedDownload: untrusted installer\n");
        // The same search with TRUE drops the refused file's record, so that the next call does
        // not come upon it again.
        m_appList.FindCompletedDownload(strPath, TRUE);
        return FALSE;
    }
    // TRUE also comes back when the user declines, so it does not prove that an installer was
    // taken.
    return RunInstaller(strPath, TRUE);
}

void CFrameMgr::SetOpenBrowserFn(OpenBrowserFn fn)
{
    g_pfnOpenBrowser = fn != NULL ? fn : OpenInBrowser;
}

BOOL CFrameMgr::OpenBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle)
{
    return g_pfnOpenBrowser(pszAddress, pszHeaders, pszTitle);
}

BOOL CFrameMgr::OpenServicePage(LPCTSTR pszAddress)
{
    CString strAddress(pszAddress != NULL ? pszAddress : "");
    if (strAddress.IsEmpty())
        return FALSE;
    // Replaced before the headers are chosen, so that they are picked for the address that is
    // really opened.
    strAddress.Replace("@TSID", DealMgr.GetActServiceTSID());
    // The login cookie goes only to the login service's own hosts.
    CString strHeaders;
    CMgrOvs* pOvs = GetMgrOvs();
    if (pOvs != NULL)
        pOvs->GetRequestHeadersFor(strAddress, strHeaders);
    return OpenBrowser(strAddress, strHeaders, LoadAppString(37093));
}

void CFrameMgr::CloseNotice()
{
    if (!IsPopupIdle())
        m_popup.Close();
}

int CFrameMgr::GetUpdateStage(const CAppEntry& entry)
{
    if (entry.strInstaller.IsEmpty())
        return 0;
    // The .qv! file beside the installer marks a partial download. It is tested first, so it
    // decides even when a file with the installer's own name exists too.
    if (IsFile(entry.strInstaller + ".qv!"))
        return 1;
    if (!IsFile(entry.strInstaller))
        return 0;
    return entry.bInstallChosen ? 3 : 2;
}

void CFrameMgr::CheckUpdates()
{
    CMgrOvs* pOvs = GetMgrOvs();
    if (pOvs == NULL)
        return;
    BOOL bAny = FALSE;
    int nStage = 0;
    for (int i = 0; i < m_appList.GetCount(); i++)
    {
        CAppEntry* pEntry = m_appList.GetAt(i);
        if (pEntry->strVersion.IsEmpty())
            continue;
        CString strVersion, strFirst, strAddress;
        if (!pOvs->FindUpdate(pEntry->strKey, strVersion, strFirst, strAddress) ||
            !IsVersionNewer(strVersion, pEntry->strVersion))
            continue;
        pEntry->bNewVersion = TRUE;
        bAny = TRUE;
        int nEntryStage = GetUpdateStage(*pEntry);
        // The notice follows the furthest entry: with entries at stages 0 and 2 it gets link
        // string 37041 and command 6625.
        if (nEntryStage > nStage)
            nStage = nEntryStage;
    }
    OvLog()(5).Write("CheckUpdates: %d, stage %d\n", bAny, nStage);
    if (!bAny)
        return;
    if (m_pUserDlg != NULL && m_pUserDlg->GetSafeHwnd() != NULL)
    {
        // Sent to a hidden dialog as well; only a visible one takes the place of the notice.
        m_pUserDlg->SendMessage(WM_OVK_VERSIONINFO, 5, 1);
        if (m_pUserDlg->IsWindowVisible())
            return;   // the dialog shows the updates itself
    }
    if (!IsPopupIdle())
        return;
    CString strMessage = LoadAppString(kUpdateAvailable) + "\n" + LoadAppString(kUpdateWhere);
    ShowNotice(1, strMessage, LoadAppString(kUpdateLinkFirst + nStage), kUpdateCmdFirst + nStage);
}

BOOL CFrameMgr::RunInstaller(LPCTSTR pszPath, BOOL bConfirm)
{
    if (bConfirm && ShowMessage(this, LoadAppString(kUpdateConfirm), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return TRUE;
    CString strPath(pszPath != NULL ? pszPath : "");
    if (strPath.IsEmpty())
        return FALSE;
    // Tested here whatever bConfirm says, because the user details dialog reaches this method
    // through its own callback, without the test in InstallCompletedDownload.
    if (!IsTrustedInstaller(strPath))
    {
        // Without the mark GetUpdateStage no longer gives 3 for this file, and the reset record
        // keeps it from counting as a finished download.
        MarkInstallChosen(m_appList, strPath, FALSE);
        ClearDownloadOf(m_appList, strPath);
        CString strText;
        strText.Format(LoadAppString(kInvalidInstaller), (LPCTSTR)strPath);
        ShowTopMostMessage(strText, this, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    IAppContext* pApp = GetAppContext();
    // The path is handed over before the exit command is posted, so it is in place when the exit
    // begins.
    if (pApp != NULL)
        pApp->SetPendingInstaller(strPath);
    MarkInstallChosen(m_appList, strPath, TRUE);
    if (m_pUserDlg != NULL && m_pUserDlg->GetSafeHwnd() != NULL)
        m_pUserDlg->SendMessage(WM_COMMAND, IDCANCEL);
    // Posted, not sent: the call can come from the user details dialog's callback, which can then
    // return before the exit command is handled.
    PostMessage(WM_COMMAND, 1942, 0);
    return TRUE;
}

void CFrameMgr::ShowAnnouncement(LPCTSTR pszAddress)
{
    // Declared before the dialog, so it is released only after the modal run has ended and the
    // dialog object is gone.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CSysAnnounceDlg dlg(GetParent());
    dlg.m_strAddress = pszAddress != NULL ? pszAddress : "";
    TrackModal(&dlg);
}

void CFrameMgr::OnMessageCheck()
{
    CMgrOvs* pOvs = GetMgrOvs();
    if (pOvs != NULL)
        pOvs->RequestMessageCheck();
}
