// CBkMode: the background-mode guard.
#include "BkMode.h"

CBkMode::CBkMode(CDC* pDC, int nMode) : m_pDC(NULL), m_nOld(0)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    m_nOld = ::SetBkMode(pDC->GetSafeHdc(), nMode);
    // SetBkMode returns 0 on failure; m_pDC then stays null and the destructor restores nothing.
    if (m_nOld != 0)
        m_pDC = pDC;
}

CBkMode::~CBkMode()
{
    // The CDC must outlive the guard, as its handle is fetched again here.
    if (m_pDC != NULL)
        ::SetBkMode(m_pDC->GetSafeHdc(), m_nOld);
}
