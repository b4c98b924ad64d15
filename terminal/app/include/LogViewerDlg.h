// The log viewer dialog (template 422), modeless under the manager window: the program's daily log
// file of the log folder, filtered by source and level, at most a number of rows, newest on top.
// The file is the group "OV"'s (OV<yyyymmdd>.log): KNObj and KNProxy write into it too.
#pragma once

#include <afxwin.h>

#include <ctime>

#include "FolderWatcher.h"

class CLogViewerDlg : public CDialog
{
public:
    enum { WM_FOLDER_CHANGED = 1445 };
    enum { IDD = 422, IDC_FOLDER = 6689, IDC_CHOOSE = 6690, IDC_OPEN = 6691, IDC_ROWS = 6692,
           IDC_SOURCE = 6694, IDC_LEVEL = 6695, IDC_LIMIT = 6696 };
    explicit CLogViewerDlg(CWnd* pParent = NULL);

    CString GetLogFolder() const { return m_strFolder; }
    // Another folder (tests; the folder chooser): the caption follows and the rows are read again.
    void SetLogFolder(const CString& strFolder);
    // "<folder>\OV<yyyymmdd>.log" of today.
    CString GetCurrentFile() const;
    int GetRowLimit() const { return m_nLimit; }
    // Reads what was appended to the current file since the last read.
    void Read();
    // Empties the rows and reads the current file from its start.
    void Reload();
    // "<source> <time> <level> <message>": FALSE when the three words are not there.
    static BOOL ParseLine(const char* pszLine, CString& strSource, CString& strTime, CString& strLevel, CString& strMessage);
    // 0 error, 1 warn, 2 info, 3 debug (any case); -1 for any other name.
    static int LevelRank(const CString& strLevel);
    // Today's file name changed (a new day): the caption and the rows follow it.
    void OnFolderFilesChanged();
    // The row limit's text entered: FALSE (and the warning, the old limit put back) for "0" or
    // an empty text.
    BOOL ApplyLimitText();
    void ApplySourceText();
    void SortByColumn(int nCol);
    int GetSortColumn() const { return m_nSortCol; }
    BOOL IsSortAscending() const { return m_bAscending; }
    // The clock that names today's file (time() when null); for tests.
    static void SetClock(time_t (*pfn)());
    // Warnings go here instead of a message box when set (tests).
    void SetWarningSink(void (*pfn)(UINT nID)) { m_pfnWarn = pfn; }
    // 6690: the shell's folder browser (titled 37191) from the current folder; a different
    // folder chosen becomes the log folder. FALSE when nothing changed.
    BOOL ChooseFolder();
    // Called with the browser's window once it shows (tests choose in it).
    static void SetBrowserHook(void (*pfn)(HWND hBrowser));

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Warn(UINT nID);
    void UpdateCaption();

    HICON m_hIcon;
    CString m_strFolder;
    CString m_strBaseCaption;
    CString m_strFile;
    CString m_strSource;
    int m_nLimit;
    long long m_nOffset;
    int m_nSortCol;
    BOOL m_bAscending;
    void (*m_pfnWarn)(UINT nID);
    CFolderWatcher m_watcher;
};
