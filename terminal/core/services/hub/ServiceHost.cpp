/*
 * Finds the service host by asking the current MFC thread's main window for its IServiceHost
 * interface, or gives NULL.
 */
#include "ServiceHost.h"

IServiceHost* GetServiceHost()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        return NULL;
    IServiceHost* pHost = dynamic_cast<IServiceHost*>(pThread->GetMainWnd());
    // GetMainWnd prefers an OLE server's active window, so the thread's own main window is asked
    // as well.
    if (pHost == NULL)
        pHost = dynamic_cast<IServiceHost*>(pThread->m_pMainWnd);
    return pHost;
}
