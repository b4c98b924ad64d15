// Shows dialog 203 with a proposed page and then dialog 204 (for screenshots). With the
// argument "204" only dialog 204 is shown.
#include <afxwin.h>

#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"

namespace {
class CSaveDialogsShowcaseApp : public CWinApp
{
public:
    CSaveDialogsShowcaseApp() : CWinApp("ovksavedlg_showcase") {}
    BOOL InitInstance() override
    {
        const bool bStyleOnly = m_lpCmdLine != NULL && strstr(m_lpCmdLine, "204") != NULL;
        if (!bStyleOnly)
        {
            CSavePageAsDlg page;
            page.AddFolder("C:\\泰洛環宇通\\User\\Page");
            page.AddFolder("C:\\泰洛環宇通\\User\\Favorite");
            page.SetPath("C:\\泰洛環宇通\\User\\Page\\加權指數走勢.ovp");
            page.SetSystemPage(TRUE);
            page.DoModal();
        }
        CSaveStyleDlg style;
        style.AddFolder("C:\\泰洛環宇通\\User\\Layout");
        style.SetPath("C:\\泰洛環宇通\\User\\Layout\\四格式樣.ovp");
        style.DoModal();
        return FALSE;
    }
};

CSaveDialogsShowcaseApp theApp;
}
