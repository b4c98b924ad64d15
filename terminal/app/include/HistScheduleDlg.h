// The history schedule dialog (template 414), modeless under the manager window: started when the
// connection comes up (its window is made hidden then), stopped when it goes down, shown by the
// tray menu. Closing the window only hides it.
#pragma once

#include <afxwin.h>

class CHistScheduleDlg : public CDialog
{
public:
    enum { IDD = 414, IDC_PANEL = 6662, IDC_GROUPS = 6663, IDC_DEFAULT = 6664 };
    explicit CHistScheduleDlg(CWnd* pParent = NULL);

    // Makes the window (hidden) on the first start; FALSE when it cannot be made.
    BOOL Start();
    void Stop();
    BOOL IsStarted() const { return m_bStarted; }

protected:
    BOOL OnInitDialog() override;

private:
    HICON m_hIcon;
    BOOL m_bStarted;
};
