// The log viewer dialog (template 422), modeless under the manager window: the program's daily log
// file of the log folder, filtered by source and level, at most a number of rows.
#pragma once

#include <afxwin.h>

class CLogViewerDlg : public CDialog
{
public:
    enum { IDD = 422, IDC_FOLDER = 6689, IDC_CHOOSE = 6690, IDC_OPEN = 6691, IDC_ROWS = 6692,
           IDC_SOURCE = 6694, IDC_LEVEL = 6695, IDC_LIMIT = 6696 };
    explicit CLogViewerDlg(CWnd* pParent = NULL);

    CString GetLogFolder() const { return m_strFolder; }
    // "<folder>\OV<yyyymmdd>.log" of today.
    CString GetCurrentFile() const;

protected:
    BOOL OnInitDialog() override;

private:
    HICON m_hIcon;
    CString m_strFolder;
    CString m_strBaseCaption;
};
