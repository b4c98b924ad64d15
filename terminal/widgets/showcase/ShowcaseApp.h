// The application of a showcase program: prepares what the window shows, makes the window
// (TWnd::CreateShowcase) as the main window and deletes it at the end.
#pragma once
#include <afxwin.h>

template <class TWnd> class CShowcaseApp : public CWinApp
{
public:
    typedef void (*Step)();
    explicit CShowcaseApp(LPCSTR pszName, Step pfnPrepare = NULL, Step pfnFinish = NULL)
        : CWinApp(pszName), m_pfnPrepare(pfnPrepare), m_pfnFinish(pfnFinish)
    {
    }

    BOOL InitInstance() override
    {
        if (m_pfnPrepare != NULL)
            m_pfnPrepare();
        m_pWindow = new TWnd;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
        return TRUE;
    }
    int ExitInstance() override
    {
        delete m_pWindow;
        m_pWindow = NULL;
        if (m_pfnFinish != NULL)
            m_pfnFinish();
        return CWinApp::ExitInstance();
    }

private:
    Step m_pfnPrepare;
    Step m_pfnFinish;
    TWnd* m_pWindow = NULL;
};
