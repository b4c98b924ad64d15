// Shows dialog 402 as a sort run shows it at 5 of 8 items (for screenshots).
#include <afxwin.h>

#include "SortDialogs.h"

namespace {
class CShownStatusDlg : public CSortStatusDlg
{
public:
    CShownStatusDlg() : CSortStatusDlg(8, NULL) {}
protected:
    BOOL OnInitDialog() override
    {
        CSortStatusDlg::OnInitDialog();
        SetProgress(5);
        return TRUE;
    }
};

class CSortShowcaseApp : public CWinApp
{
public:
    CSortShowcaseApp() : CWinApp("ovksort_showcase") {}
    BOOL InitInstance() override
    {
        CShownStatusDlg dlg;
        dlg.DoModal();
        return FALSE;
    }
};

CSortShowcaseApp theApp;
}
