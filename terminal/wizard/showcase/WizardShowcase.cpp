// The pane-setup wizard for screenshots (tools/screenshot.sh); not a test. Without arguments the
// chooser with the indicator-bar kind chosen; "<kind> <page>" one kind's page (kind 0-13, page
// 1-based) over the default settings.
#include <afxwin.h>

#include <stdlib.h>

#include "FontMgr.h"
#include "PaneRecord.h"
#include "ShowcaseApp.h"
#include "WizardPage.h"
#include "WizardPropertySheet.h"

namespace {

class CWizardShowcaseWnd : public CWnd
{
public:
    int m_nKind = 1;
    int m_nPage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        CWizardPropertySheet sheet("", this, 0);
        CWizardPage chooser;
        chooser.StartSheet(sheet);
        sheet.m_nKind = m_nKind;
        sheet.AttachPane(NULL);
        if (m_nPage > 0)
        {
            chooser.AddKindPages(m_nKind);
            sheet.SetActivePage(m_nPage);
        }
        sheet.DoModal();
        return 0;
    }
};

class CWizardShowcaseApp : public CShowcaseApp
{
public:
    CWizardShowcaseApp() : CShowcaseApp("WizardShowcase", START_PAGES) {}

protected:
    // The installed faces, as the start-up lists them.
    BOOL Prepare() override
    {
        GetFontMgr().Init();
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CWizardShowcaseWnd* pWnd = Own(new CWizardShowcaseWnd);
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
            return NULL;
        char* pszNext = NULL;
        if (m_lpCmdLine != NULL && *m_lpCmdLine != 0)
        {
            pWnd->m_nKind = (int)strtol(m_lpCmdLine, &pszNext, 10);
            pWnd->m_nPage = (int)strtol(pszNext, NULL, 10);
        }
        pWnd->PostMessage(WM_APP);
        return pWnd;
    }
};

CWizardShowcaseApp theApp;

} // namespace
