// Shows dialog 402 as a sort run shows it at 5 of 8 items (for screenshots).
#include <afxwin.h>

#include "ShowcaseApp.h"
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

class CSortShowcaseApp : public CShowcaseApp
{
public:
    CSortShowcaseApp() : CShowcaseApp("ovksort_showcase", 0) {}

protected:
    CWnd* CreateShowcase() override
    {
        CShownStatusDlg dlg;
        dlg.DoModal();
        return NULL;
    }
};

CSortShowcaseApp theApp;
}
