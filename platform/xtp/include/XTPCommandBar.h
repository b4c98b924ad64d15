#pragma once
// CXTPCommandBar: one bar of the kit (menu bar, toolbar or popup bar), a window holding
// controls. Its owner site receives the controls' commands and notifications.
#include <afxwin.h>

class CXTPCommandBar : public CWnd
{
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    CXTPCommandBar();
    ~CXTPCommandBar() override;

    CWnd* GetOwnerSite() const { return m_pSite; }
    void SetOwnerSite(CWnd* pSite) { m_pSite = pSite; }

protected:
    CWnd* m_pSite = nullptr;
    DECLARE_MESSAGE_MAP()
};
