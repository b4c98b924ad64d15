#pragma once
// CXTTabCtrl: the kit's tab control on the common tab control, with its theme and navigation
// buttons as settings.
#include <afxwin.h>
#include <afxcmn.h>

class CXTTabCtrl : public CTabCtrl
{
    DECLARE_DYNAMIC(CXTTabCtrl)
public:
    CXTTabCtrl();
    ~CXTTabCtrl() override;

    void SetTheme(int nTheme) { m_nTheme = nTheme; }
    int GetTheme() const { return m_nTheme; }
    void ShowNavButtons(BOOL bShow) { m_bNavButtons = bShow; }
    BOOL HasNavButtons() const { return m_bNavButtons; }

private:
    int m_nTheme;
    BOOL m_bNavButtons;
};
