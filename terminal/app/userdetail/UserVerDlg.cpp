/*
 * Lists the catalogue entries that have a download record and runs the download and installation
 * of the selected one. Selecting a row leads through OnItemChanged to ShowDetails; the download
 * button either installs a completed file or starts m_loader. The loader reports back with
 * WM_FILE_DOWNLOAD messages, which OnProgress turns into control updates and, at the end, an offer
 * to install. While m_bDownloading is set the list is disabled and OnVersionInfo leaves everything
 * alone, so the details keep showing the running job.
 */
#include "UserVerDlg.h"

#include <commctrl.h>
#include <ctime>

#include "AppCatalog.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "OVSObjApi.h"

namespace {

const UINT kColumns[] = {37107, 37105, 37108};
const int kColumnWidths[] = {100, 90, 224};
const UINT kDetailIDs[] = {6647, 6649, 6652, 6656, 6648, 6650, 6651, 6653, 6654, 6655, 6657};
const UINT kClearedIDs[] = {6648, 6650, 6651, 6653, 6654, 6655};
const UINT kNoFolder = 37038;
const UINT kDownloadText = 37039;
const UINT kInstallText = 37042;
const UINT kUpdateThere = 37033;
const UINT kNoUpdate = 37034;
const UINT kInstallNow = 37035;
const UINT kDownloadFailed = 37045;

// "%Y%m%d%H%M%S" as "%Y/%m/%d %H:%M:%S"; empty when the text is not of that form.
CString FormatRecordTime(const CString& strTime)
{
    // The length is checked first because sscanf would also accept shorter numbers. Ranges are
    // checked next: a month of 13 gives empty text. Second 60 is let through, as a leap second may
    // have it.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (strTime.GetLength() != 14 || sscanf(strTime, "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) != 6 ||
        mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return CString();
    CString strText;
    strText.Format("%04d/%02d/%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return strText;
}

CString PercentText(unsigned int nDone, unsigned int nTotal)
{
    CString strText;
    // The product is formed in double, since nDone * 100 would overflow 32 bits for files above
    // about 43 MB. A total of 0 is divided as 1, so 0 of 0 gives "0.00%"; 512 of 2048 gives
    // "25.00%".
    strText.Format("%.2f%%", (double)nDone * 100.0 / (double)(nTotal == 0 ? 1 : nTotal));
    return strText;
}

// Printed unsigned so that sizes from 2 GB up don't turn negative.
CString UnsignedText(unsigned int n)
{
    CString strText;
    strText.Format("%u", n);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CUserVerDlg, CUserForm)
    ON_BN_CLICKED(IDC_CHECK, OnCheck)
    ON_BN_CLICKED(IDC_DOWNLOAD, OnDownload)
    ON_BN_CLICKED(IDC_CANCEL, OnCancelDownload)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_UPDATES, OnItemChanged)
    ON_MESSAGE(WM_FILE_DOWNLOAD, OnProgress)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUserVerDlg::CUserVerDlg(CAppCatalog* pCatalog, CWnd* pParent)
    : CUserForm(IDD, pParent), m_pCatalog(pCatalog), m_bDownloading(FALSE), m_nSpare(0)
{
}

// Stops the loader while the members it works with still exist.
CUserVerDlg::~CUserVerDlg()
{
    m_loader.Stop();
}

BOOL CUserVerDlg::OnInitDialog()
{
    CUserForm::OnInitDialog();
    m_btnCheck.SubclassDlgItem(IDC_CHECK, this);
    m_btnDownload.SubclassDlgItem(IDC_DOWNLOAD, this);
    m_btnCancel.SubclassDlgItem(IDC_CANCEL, this);
    m_list.SubclassDlgItem(IDC_UPDATES, this);
    for (int i = 0; i < 3; i++)
        m_list.InsertColumn(i, LoadAppString(kColumns[i]), LVCFMT_LEFT, kColumnWidths[i]);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_INFOTIP);
    m_list.SubclassHeader(FALSE);
    Fill();
    SetResize(IDC_UPDATES, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    return TRUE;
}

// Rebuilds the rows from the catalogue and leaves one selected, or disables the details when there
// are none.
void CUserVerDlg::Fill()
{
    if (m_list.GetSafeHwnd() == NULL)
        return;
    m_list.DeleteAllItems();
    for (int i = 0; m_pCatalog != NULL && i < m_pCatalog->GetCount(); i++)
    {
        CAppEntry* pEntry = m_pCatalog->GetAt(i);
        if (pEntry == NULL || !pEntry->nEnabled)
            continue;
        DownloadHeader& record = pEntry->record;
        const CString strSource = GetRecordField(record.szPath, sizeof(record.szPath));
        // An entry with an empty path has nothing to download and gets no row.
        if (strSource.IsEmpty())
            continue;
        CString strVersion;
        strVersion.Format("%s ( %s )", (LPCTSTR)GetRecordField(record.szVersion, sizeof(record.szVersion)),
                          (LPCTSTR)GetRecordField(record.szSecond, sizeof(record.szSecond)));
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), pEntry->strName);
        if (nRow < 0)
            continue;
        m_list.SetItemText(nRow, 1, strVersion);
        m_list.SetItemText(nRow, 2, strSource);
        // Entries may be skipped, so row and catalogue index can differ. The row carries the
        // command number instead, which RecordOf looks up again.
        m_list.SetItemData(nRow, (DWORD_PTR)pEntry->nCommand);
    }
    if (m_list.GetItemCount() == 0)
        EnableDetails(FALSE);
    else if (m_list.GetNextItem(-1, LVNI_SELECTED) < 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else
        ShowDetails(m_list.GetNextItem(-1, LVNI_SELECTED));
}

// Switches the detail controls together, and empties the value fields when there is nothing to
// show. Cancel ends up disabled either way, so OnDownload has to enable it itself for a running
// job.
void CUserVerDlg::EnableDetails(BOOL bEnable)
{
    for (UINT nID : kDetailIDs)
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(bEnable);
    if (CWnd* pCancel = GetDlgItem(IDC_CANCEL))
        pCancel->EnableWindow(FALSE);
    if (!bEnable)
        for (UINT nID : kClearedIDs)
            SetDlgItemText(nID, "");
}

// The result points into the catalogue's entry and must not be freed. Number 0 stands for no
// entry, which is what m_nCurrent is reset to.
DownloadHeader* CUserVerDlg::RecordOf(UINT nEntryId) const
{
    CAppEntry* pEntry = m_pCatalog != NULL && nEntryId != 0 ? m_pCatalog->FindByCommand(nEntryId) : NULL;
    return pEntry != NULL ? &pEntry->record : NULL;
}

// Takes the -1 that GetNextItem gives for no selection and answers it with NULL.
DownloadHeader* CUserVerDlg::GetRowRecord(int nRow) const
{
    if (nRow < 0 || m_list.GetSafeHwnd() == NULL || nRow >= m_list.GetItemCount())
        return NULL;
    return RecordOf((UINT)m_list.GetItemData(nRow));
}

void CUserVerDlg::ShowDetails(int nRow)
{
    DownloadHeader* pRecord = GetRowRecord(nRow);
    EnableDetails(pRecord != NULL);
    if (pRecord == NULL)
        return;
    CString strText;
    strText.Format("%s %s %s", (LPCTSTR)GetRecordField(pRecord->szKey, sizeof(pRecord->szKey)),
                   (LPCTSTR)GetRecordField(pRecord->szVersion, sizeof(pRecord->szVersion)),
                   (LPCTSTR)GetRecordField(pRecord->szSecond, sizeof(pRecord->szSecond)));
    SetDlgItemText(IDC_VERSION, strText);
    SetDlgItemText(IDC_FILE, GetRecordField(pRecord->szPath, sizeof(pRecord->szPath)));
    SetDlgItemText(IDC_TIME, FormatRecordTime(GetRecordField(pRecord->szTime, sizeof(pRecord->szTime))));
    // The sizes are treated as unsigned throughout. The bar's range is set before its position,
    // because a position outside the current range would be cut to it.
    const unsigned int nTotal = (unsigned int)pRecord->nTotalSize;
    const unsigned int nDone = (unsigned int)pRecord->nBytesDone;
    SetDlgItemText(IDC_TOTAL, UnsignedText(nTotal));
    SetDlgItemText(IDC_DONE, UnsignedText(nDone));
    SetDlgItemText(IDC_PERCENT, PercentText(nDone, nTotal));
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_SETRANGE32, 0, (LPARAM)nTotal);
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_SETPOS, (WPARAM)nDone, 0);
    // The same button downloads or installs depending on the record's state; OnDownload makes the
    // same test when it is clicked.
    SetDlgItemText(IDC_DOWNLOAD, LoadAppString(pRecord->nState == DOWNLOAD_STATE_COMPLETE ? kInstallText : kDownloadText));
}

// The XOR keeps only changes of the selected bit, so focus changes are ignored. Moving the
// selection notifies for the old row and the new one; asking the list for the selection, not the
// message for its row, gives the right state each time, including none.
void CUserVerDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLISTVIEW* pItem = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if ((pItem->uChanged & LVIF_STATE) != 0 && ((pItem->uNewState ^ pItem->uOldState) & LVIS_SELECTED) != 0)
        ShowDetails(m_list.GetNextItem(-1, LVNI_SELECTED));
    *pResult = 0;
}

void CUserVerDlg::OnCheck()
{
    // The callback is optional; without one the button does nothing.
    if (m_versionCheck)
        m_versionCheck();
}

// Runs through every ID from IDC_LISTLABEL to IDC_UPDATES, so those IDs must stay consecutive with
// no unrelated control in between. The same on/off state is passed to OVSSetVersionCheck.
void CUserVerDlg::EnableListControls(BOOL bEnable)
{
    for (UINT nID = IDC_LISTLABEL; nID <= IDC_UPDATES; nID++)
        if (CWnd* pWnd = GetDlgItem(nID))
            pWnd->EnableWindow(bEnable);
    OVSSetVersionCheck(bEnable ? 1 : 0);
}

// Removes every .exe file in the download folder, not just those this page fetched. The name is
// appended directly, so the folder text must end with a separator. Directories are left alone.
void CUserVerDlg::DeleteOldInstallers()
{
    const CString strFolder = GetDownloadFolder();
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strFolder + "*.exe", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ::DeleteFileA(strFolder + data.cFileName);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
}

// Installs a completed record or starts a download for the selected one. The button is disabled
// first so that a second click can't get in, and it stays so when a job has started.
void CUserVerDlg::OnDownload()
{
    GetDlgItem(IDC_DOWNLOAD)->EnableWindow(FALSE);
    const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
    DownloadHeader* pRecord = GetRowRecord(nRow);
    if (pRecord != NULL && !m_bDownloading)
    {
        if (pRecord->nState == DOWNLOAD_STATE_COMPLETE)
        {
            Install(pRecord, TRUE);
        }
        else
        {
            CString strPath;
            // Checked before anything is disabled or deleted, so without a usable target path the
            // page stays as it was.
            if (!BuildDownloadPath(*pRecord, strPath))
            {
                CString strText;
                strText.Format("%s\n%s", (LPCTSTR)LoadAppString(kNoFolder), (LPCTSTR)strPath);
                ShowMessage(this, strText, MB_OK | MB_ICONWARNING);
            }
            else
            {
                const CString strSource = GetRecordField(pRecord->szPath, sizeof(pRecord->szPath));
                EnableListControls(FALSE);
                GetDlgItem(IDC_CANCEL)->EnableWindow(TRUE);
                // Must come before Start, or the new file could be deleted along with the old
                // ones.
                DeleteOldInstallers();
                m_strPath = strPath;
                // Remembers the entry by its command number, so that the finished message can find
                // the record again without relying on the selection.
                m_nCurrent = (UINT)m_list.GetItemData(nRow);
                m_loader.SetNotifyWindow(m_hWnd);
                // The loader gets the catalogue's own record, not a copy.
                m_loader.SetHeaderRecord(pRecord);
                if (!m_loader.GetSession().IsOpen())
                    m_loader.GetSession().Open();
                // SetJob must succeed before Start is tried; the flag is set only if both do.
                m_bDownloading = m_loader.SetJob(strSource, strPath) && m_loader.Start();
                if (m_bDownloading)
                    return;
                // A job that couldn't start ends the same way as one that failed midway: controls
                // restored, then the message.
                OnProgress(4, 0);
                return;
            }
        }
    }
    if (CWnd* pButton = GetDlgItem(IDC_DOWNLOAD))
        pButton->EnableWindow(pRecord != NULL);
}

void CUserVerDlg::EndDownload()
{
    m_bDownloading = FALSE;
    EnableListControls(TRUE);
    EnableDetails(TRUE);
}

// wParam is the stage: 1 file time, 2 total size, 3 bytes so far, 4 failed, 5 finished. lParam
// carries the value for the first three.
LRESULT CUserVerDlg::OnProgress(WPARAM wParam, LPARAM lParam)
{
    switch (wParam)
    {
    case 1:
    {
        const time_t t = (time_t)lParam;
        // localtime returns NULL for a time it can't represent; the field is then emptied.
        struct tm* pTm = localtime(&t);
        char szText[32] = "";
        if (pTm != NULL)
            strftime(szText, sizeof(szText), "%Y/%m/%d %H:%M:%S", pTm);
        SetDlgItemText(IDC_TIME, szText);
        break;
    }
    case 2:
        SetDlgItemText(IDC_TOTAL, UnsignedText((unsigned int)lParam));
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_SETRANGE32, 0, lParam);
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_SETPOS, 0, 0);
        break;
    case 3:
    {
        // The total isn't kept in a member: stage 2 stored it as the bar's upper limit, and
        // PBM_GETRANGE with FALSE returns that limit. Stage 2 must therefore come before stage 3
        // for the percentage to be right.
        const unsigned int nTotal = (unsigned int)::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_GETRANGE, FALSE, 0);
        SetDlgItemText(IDC_DONE, UnsignedText((unsigned int)lParam));
        SetDlgItemText(IDC_PERCENT, PercentText((unsigned int)lParam, nTotal));
        ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS, PBM_SETPOS, (WPARAM)lParam, 0);
        break;
    }
    case 4:
        // The controls are restored before the message box opens, since the box runs its own
        // message loop.
        EndDownload();
        ShowMessage(this, LoadAppString(kDownloadFailed), MB_OK | MB_ICONWARNING);
        break;
    case 5:
        EndDownload();
        SetDlgItemText(IDC_FILE, m_strPath);
        SetDlgItemText(IDC_DOWNLOAD, LoadAppString(kInstallText));
        // No is the default answer. After a yes, Install gets FALSE because the user has just been
        // asked, while the button's way in OnDownload passes TRUE. m_nCurrent is cleared if the
        // record is gone or the installer refuses.
        if (ShowMessage(this, LoadAppString(kInstallNow), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES &&
            (GetCurrentRecord() == NULL || !Install(GetCurrentRecord(), FALSE)))
            m_nCurrent = 0;
        break;
    default:
        break;
    }
    return 0;
}

// Hands the path in the record to the installer callback and returns whether it was taken. Having
// no callback counts as a refusal.
BOOL CUserVerDlg::Install(DownloadHeader* pRecord, BOOL bConfirm)
{
    if (pRecord == NULL)
        return FALSE;
    m_strPath = GetRecordField(pRecord->szPath, sizeof(pRecord->szPath));
    const BOOL bTaken = m_installer ? m_installer(m_strPath, bConfirm) : FALSE;
    if (!bTaken)
        Fill();   // a refused installer's record is cleared
    return bTaken;
}

void CUserVerDlg::OnCancelDownload()
{
    // The loader is stopped before the list is enabled again, so no other entry can be chosen
    // while it still runs.
    m_loader.Stop();
    m_bDownloading = FALSE;
    EnableListControls(TRUE);
    GetDlgItem(IDC_CANCEL)->EnableWindow(FALSE);
    GetDlgItem(IDC_DOWNLOAD)->EnableWindow(TRUE);
}

// Refills the list, which would wipe the progress display during a download, so it returns early
// then. The message appears only if the page can be seen; a nonzero lParam reports an update.
void CUserVerDlg::OnVersionInfo(LPARAM lParam)
{
    if (GetSafeHwnd() == NULL || m_bDownloading)
        return;
    Fill();
    if (IsWindowVisible())
        ShowMessage(this, LoadAppString(lParam != 0 ? kUpdateThere : kNoUpdate), MB_OK | MB_ICONINFORMATION);
}

void CUserVerDlg::OnDestroy()
{
    // The loader sends its notices to this window, so it must stop before the window is gone.
    if (m_bDownloading)
        m_loader.Stop();
    m_bDownloading = FALSE;
    CUserForm::OnDestroy();
}
