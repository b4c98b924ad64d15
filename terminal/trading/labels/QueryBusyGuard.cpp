#include "QueryBusyGuard.h"

#include "PageFrame.h"
#include "ServiceHost.h"

namespace {
// The first main frame of the program, for a guard without a button window.
IPageFrame* FirstPageFrame()
{
    IServiceHost* pHost = GetServiceHost();
    return pHost != NULL ? GetPageFrameOf(pHost->GetFirstMainFrame()) : NULL;
}
} // namespace

CQueryBusyGuard::CQueryBusyGuard(CWnd* pButton) : m_hButton(NULL), m_bWasEnabled(FALSE), m_pFrame(NULL)
{
    if (pButton != NULL)
        m_hButton = pButton->GetSafeHwnd();
    if (m_hButton != NULL)
    {
        m_bWasEnabled = ::IsWindowEnabled(m_hButton);
        // Disabled while the query runs, whatever it was (a disabled one stays so).
        if (m_bWasEnabled)
            ::EnableWindow(m_hButton, FALSE);
        m_pFrame = GetPageFrameOf(pButton);
    }
    else
    {
        m_pFrame = FirstPageFrame();
    }
    if (m_pFrame != NULL)
        m_pFrame->PlayBusyAnimation(TRUE);
}

CQueryBusyGuard::~CQueryBusyGuard()
{
    if (m_hButton != NULL)
    {
        if (::IsWindow(m_hButton))
            ::EnableWindow(m_hButton, m_bWasEnabled);
        m_hButton = NULL;
    }
    if (m_pFrame != NULL)
        m_pFrame->PlayBusyAnimation(FALSE);
}
