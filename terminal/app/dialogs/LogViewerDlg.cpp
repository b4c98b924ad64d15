/*
 * Shows a day's log file as rows, newest on top, and keeps them current as the file grows. Read
 * does the loading: it starts at m_nOffset, parses and filters each line, adds the rows and moves
 * the offset on. Changes of folder, day, level, limit or source go through Reload, which clears
 * the rows and the offset together so that nothing appears twice. A folder watcher reports changes
 * as WM_FOLDER_CHANGED, and WindowProc turns these into a day check, a warning or another Read.
 * The window must exist before Read or Reload has any effect.
 */
#include "LogViewerDlg.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <afxdlgs.h>

#include <cstdio>
#include <ctime>
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "AppGlobals.h"
#include "DialogHelpers.h"
#include "Utility.h"

namespace {
// Row columns: captions 37183-37186 and widths; level filter entries 37187-37190.
const int kColumnWidths[] = {70, 70, 70, 420};
// Index into both the level list and LevelRank's order; the filter works only while the two orders
// agree.
const int kLevelInfo = 2;
const int kMaxLine = 2047;
// Shared by every instance of the dialog; NULL means the system time.
time_t (*g_clock)() = NULL;
void (*g_browserHook)(HWND) = NULL;

int CALLBACK BrowseCallback(HWND hBrowser, UINT uMsg, LPARAM, LPARAM lpData)
{
    // The picker can take a selection only once it is initialised; TRUE says lpData is a path, not
    // an item list.
    if (uMsg == BFFM_INITIALIZED) {
        ::SendMessageA(hBrowser, BFFM_SETSELECTIONA, TRUE, lpData);
        if (g_browserHook != NULL)
            g_browserHook(hBrowser);
    }
    return 0;
}

} // namespace

CLogViewerDlg::CLogViewerDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_hIcon(NULL), m_nLimit(1000), m_nOffset(0), m_nSortCol(-1), m_bAscending(TRUE),
      m_pfnWarn(NULL)
{
}

void CLogViewerDlg::SetClock(time_t (*pfn)())
{
    g_clock = pfn;
}

// Builds folder, "OV", eight date digits and ".log"; if the time cannot be converted, the date
// part stays empty.
CString CLogViewerDlg::GetCurrentFile() const
{
    char szDate[16] = "";
    time_t now = g_clock != NULL ? g_clock() : time(NULL);
    struct tm* pTm = localtime(&now);
    if (pTm != NULL)
        strftime(szDate, sizeof(szDate), "%Y%m%d", pTm);
    CString strFile;
    strFile.Format("%s\\%s%s.log", (LPCTSTR)m_strFolder, "OV", szDate);
    return strFile;
}

BOOL CLogViewerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = SetProgramIcon(this);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_ROWS);
    InsertReportColumns(hList, 37183, kColumnWidths, 4);
    ListView_SetExtendedListViewStyle(hList, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < 4; i++)
        ::SendDlgItemMessageA(m_hWnd, IDC_LEVEL, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)LoadAppString(37187 + i));
    ::SendDlgItemMessageA(m_hWnd, IDC_LEVEL, CB_SETCURSEL, kLevelInfo, 0);
    // The program's folder, a separator, then "LOG".
    m_strFolder = GetModuleFolder() + "\\LOG";
    SetDlgItemText(IDC_FOLDER, m_strFolder);
    SetDlgItemText(IDC_LIMIT, "1000");
    // The caption is kept before UpdateCaption changes it, so that each later update starts from
    // the bare title rather than adding another file name.
    GetWindowText(m_strBaseCaption);
    m_strFile = GetCurrentFile();
    UpdateCaption();
    Read();
    m_watcher.SetPath(m_strFolder);
    m_watcher.SetNotifyWindow(m_hWnd, WM_FOLDER_CHANGED);
    m_watcher.Start();
    return TRUE;
}

void CLogViewerDlg::UpdateCaption()
{
    SetWindowText(m_strBaseCaption + " - " + m_strFile);
}

void CLogViewerDlg::SetLogFolder(const CString& strFolder)
{
    m_strFolder = strFolder;
    if (GetSafeHwnd() == NULL)
        return;
    SetDlgItemText(IDC_FOLDER, m_strFolder);
    // The file name is built from m_strFolder, so it must follow the folder's change, and Reload
    // needs it in turn.
    m_strFile = GetCurrentFile();
    UpdateCaption();
    m_watcher.SetPath(m_strFolder);
    m_watcher.Start();
    Reload();
}

void CLogViewerDlg::SetBrowserHook(void (*pfn)(HWND))
{
    g_browserHook = pfn;
}

BOOL CLogViewerDlg::ChooseFolder()
{
    const CString strTitle = LoadAppString(37191);
    char szName[MAX_PATH] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = m_hWnd;
    bi.pszDisplayName = szName;
    bi.lpszTitle = strTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = &BrowseCallback;
    bi.lParam = (LPARAM)(LPCTSTR)m_strFolder;
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&bi);
    if (pidl == NULL)
        return FALSE;
    char szPath[MAX_PATH] = "";
    const BOOL bPath = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    CString strFolder = szPath;
    // Trailing separators go because GetCurrentFile adds its own: a drive root becomes just the
    // drive letter and colon.
    strFolder.TrimRight("\\");
    if (!bPath || strFolder.IsEmpty() || strFolder.CompareNoCase(m_strFolder) == 0)
        return FALSE;
    SetLogFolder(strFolder);
    return TRUE;
}

// Matters when the date changes: the name GetCurrentFile builds then differs from the shown one,
// and the viewer moves to the new day's file. With the same name nothing is done here; added text
// arrives through Read.
void CLogViewerDlg::OnFolderFilesChanged()
{
    const CString strToday = GetCurrentFile();
    if (strToday == m_strFile)
        return;
    m_strFile = strToday;
    UpdateCaption();
    Reload();
}

// Cuts three words off the front and keeps the rest, trimmed, as the message: "Feed 10:15:02 warn
// Link lost" gives Feed, 10:15:02, warn and "Link lost". Fewer than three words give FALSE with
// the outputs untouched; an empty message is accepted.
BOOL CLogViewerDlg::ParseLine(const char* pszLine, CString& strSource, CString& strTime, CString& strLevel,
                              CString& strMessage)
{
    if (pszLine == NULL)
        return FALSE;
    const char* p = pszLine;
    CString words[3];
    for (int i = 0; i < 3; ++i) {
        while (*p == ' ' || *p == '\t')
            ++p;
        const char* start = p;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            ++p;
        if (p == start)
            return FALSE;
        words[i] = CString(start, (int)(p - start));
    }
    strSource = words[0];
    strTime = words[1];
    strLevel = words[2];
    strMessage = p;
    strMessage.Trim(" \t\r\n");
    return TRUE;
}

// Lower is more severe, from 0 for error to 3 for debug. An unknown level gives -1, which lies
// below each filter entry, so Read shows such lines whatever the filter.
int CLogViewerDlg::LevelRank(const CString& strLevel)
{
    static const char* const kNames[] = {"error", "warn", "info", "debug"};
    for (int i = 0; i < 4; ++i)
        if (strLevel.CompareNoCase(kNames[i]) == 0)
            return i;
    return -1;
}

void CLogViewerDlg::Reload()
{
    if (GetSafeHwnd() == NULL)
        return;
    ::SendDlgItemMessageA(m_hWnd, IDC_ROWS, LVM_DELETEALLITEMS, 0, 0);
    m_nOffset = 0;
    Read();
}

// Adds only what was written since the last call: with m_nOffset 1000 and a file of 1200 bytes,
// the last 200 are read. Binary mode keeps these offsets true byte positions.
void CLogViewerDlg::Read()
{
    if (GetSafeHwnd() == NULL)
        return;
    FILE* f = fopen(m_strFile, "rb");
    if (f == NULL)
        return;
    _fseeki64(f, 0, SEEK_END);
    const long long length = _ftelli64(f);
    if (length <= m_nOffset) {
        // A file that shrank (written anew) is read again from its start.
        if (length < m_nOffset)
            m_nOffset = 0;
        fclose(f);
        // Returns for an empty file or one that has not grown. Only a shrunken file with content
        // goes on to Reload, whose Read then finds a length above offset 0 and loads it.
        if (length == 0 || m_nOffset != 0)
            return;
        Reload();
        return;
    }
    _fseeki64(f, m_nOffset, SEEK_SET);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_ROWS);
    const int nFilter = (int)::SendDlgItemMessageA(m_hWnd, IDC_LEVEL, CB_GETCURSEL, 0, 0);
    // Only the newest rows within the limit are kept while reading, then put on top.
    std::deque<std::array<CString, 4>> rows;
    char line[kMaxLine + 1];
    while (fgets(line, sizeof(line), f) != NULL) {
        std::array<CString, 4> row;
        if (!ParseLine(line, row[0], row[1], row[2], row[3]))
            continue;
        if (!m_strSource.IsEmpty() && m_strSource.CompareNoCase(row[0]) != 0)
            continue;
        // With the filter at 2, ranks 0 to 2 pass and debug, rank 3, is dropped.
        if (LevelRank(row[2]) > nFilter)
            continue;
        rows.push_back(row);
        // With a limit of 1000, the 1001st match pushes out the oldest, so the queue stays bounded
        // however long the file is.
        if ((int)rows.size() > m_nLimit)
            rows.pop_front();
    }
    ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    for (std::array<CString, 4>& row : rows) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        // Each row goes in at index 0 in file order, so the last line read ends on top.
        item.iItem = 0;
        item.pszText = const_cast<LPSTR>((LPCTSTR)row[0]);
        const int nRow = (int)::SendMessageA(hList, LVM_INSERTITEMA, 0, (LPARAM)&item);
        for (int c = 1; c < 4; ++c)
            ListView_SetItemText(hList, nRow, c, const_cast<LPSTR>((LPCTSTR)row[c]));
    }
    while (ListView_GetItemCount(hList) > m_nLimit)
        ListView_DeleteItem(hList, ListView_GetItemCount(hList) - 1);
    // Taken from the read position, not from length, since the file may have grown during the
    // loop.
    m_nOffset = _ftelli64(f);
    fclose(f);
    ::SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hList, NULL, TRUE);
}

void CLogViewerDlg::Warn(UINT nID)
{
    if (m_pfnWarn != NULL)
        m_pfnWarn(nID);
    else
        ::MessageBoxA(m_hWnd, LoadAppString(nID), m_strBaseCaption, MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

// atoi accepts leading digits, so "50x" counts as 50, while "x" gives 0 and is refused. A refused
// entry is replaced by the limit in force and selected for retyping.
BOOL CLogViewerDlg::ApplyLimitText()
{
    CString strText;
    GetDlgItemText(IDC_LIMIT, strText);
    strText.Trim();
    const int nLimit = atoi(strText);
    if (strText.IsEmpty() || nLimit <= 0) {
        Warn(37193);
        CString strOld;
        strOld.Format("%d", m_nLimit);
        SetDlgItemText(IDC_LIMIT, strOld);
        ::SendDlgItemMessageA(m_hWnd, IDC_LIMIT, EM_SETSEL, 0, -1);
        return FALSE;
    }
    m_nLimit = nLimit;
    Reload();
    return TRUE;
}

void CLogViewerDlg::ApplySourceText()
{
    GetDlgItemText(IDC_SOURCE, m_strSource);
    m_strSource.Trim();
    Reload();
}

void CLogViewerDlg::SortByColumn(int nCol)
{
    // A second click on the same column turns the order round; another column starts ascending.
    m_bAscending = nCol == m_nSortCol ? !m_bAscending : TRUE;
    m_nSortCol = nCol;
    HWND hList = ::GetDlgItem(m_hWnd, IDC_ROWS);
    HWND hHeader = ListView_GetHeader(hList);
    for (int i = 0; hHeader != NULL && i < Header_GetItemCount(hHeader); ++i) {
        HDITEMA hd = {};
        hd.mask = HDI_FORMAT;
        Header_GetItem(hHeader, i, &hd);
        hd.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == nCol)
            hd.fmt |= m_bAscending ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(hHeader, i, &hd);
    }
    // Sorted as texts and written back (row indexes change while a list view sorts).
    const int nRows = ListView_GetItemCount(hList);
    std::vector<std::array<CString, 4>> rows(nRows);
    char text[kMaxLine + 1];
    for (int i = 0; i < nRows; ++i)
        for (int c = 0; c < 4; ++c) {
            text[0] = '\0';
            ListView_GetItemText(hList, i, c, text, sizeof(text));
            rows[i][c] = text;
        }
    const BOOL bAscending = m_bAscending;
    // The texts are compared as characters, so "10" comes before "9". Equal texts must answer
    // false in both directions, as stable_sort requires, and they keep their order.
    std::stable_sort(rows.begin(), rows.end(), [nCol, bAscending](const std::array<CString, 4>& a, const std::array<CString, 4>& b) {
        const int n = strcmp(a[nCol], b[nCol]);
        return bAscending ? n < 0 : n > 0;
    });
    for (int i = 0; i < nRows; ++i)
        for (int c = 0; c < 4; ++c)
            ListView_SetItemText(hList, i, c, const_cast<LPSTR>((LPCTSTR)rows[i][c]));
}

BOOL CLogViewerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID == IDOK) {
        // Enter in the limit or the source edit applies it; elsewhere the dialog closes.
        const HWND hFocus = ::GetFocus();
        if (hFocus != NULL && hFocus == ::GetDlgItem(m_hWnd, IDC_LIMIT)) {
            ApplyLimitText();
            return TRUE;
        }
        if (hFocus != NULL && hFocus == ::GetDlgItem(m_hWnd, IDC_SOURCE)) {
            ApplySourceText();
            return TRUE;
        }
    }
    if (nID == IDC_LEVEL && HIWORD(wParam) == CBN_SELCHANGE) {
        Reload();
        return TRUE;
    }
    if (nID == IDC_CHOOSE && HIWORD(wParam) == BN_CLICKED) {
        ChooseFolder();
        return TRUE;
    }
    if (nID == IDC_OPEN && HIWORD(wParam) == BN_CLICKED) {
        CFileDialog dlg(TRUE, "LOG", m_strFile, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST,
                        "Log Files (*.log)|*.log|All Files (*.*)|*.*||", this);
        dlg.m_ofn.lpstrTitle = "Open Log File";
        dlg.m_ofn.lpstrInitialDir = m_strFolder;
        if (dlg.DoModal() == IDOK) {
            // Quoted: a folder with blanks stays one argument.
            const CString strArg = "\"" + dlg.GetPathName() + "\"";
            ::ShellExecuteA(m_hWnd, "open", "notepad.exe", strArg, NULL, SW_SHOWNORMAL);
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CLogViewerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != NULL && pHdr->idFrom == IDC_ROWS && pHdr->code == LVN_COLUMNCLICK) {
        SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CLogViewerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_FOLDER_CHANGED) {
        if (wParam == 1)
            OnFolderFilesChanged();
        else if (wParam == 2 && ::GetFileAttributesA(m_strFolder) == INVALID_FILE_ATTRIBUTES)
            Warn(37192);
        else if (wParam == 24)
            Read();
        return 0;
    }
    // Stopped while the window still exists, because the watcher's notices are addressed to it.
    if (message == WM_DESTROY)
        m_watcher.Stop();
    return CDialog::WindowProc(message, wParam, lParam);
}
