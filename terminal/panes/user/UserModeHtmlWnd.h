// CUserModeHtmlWnd: the browser control of the user web pane. Right-button messages go to the
// pane (its menu, never the browser's); a left click first makes the pane's frame the active one.
#pragma once

#include <OVHtmlCtrl.h>

class CUserModeHtmlWnd : public COVHtmlCtrl
{
    DECLARE_DYNCREATE(CUserModeHtmlWnd)
public:
    // Style flag: no scroll bars.
    enum { kNoScroll = 4 };
    // Creates the control (WS_CHILD | WS_VISIBLE) with the style flags (kNoScroll or 0) and the
    // colour style.
    BOOL CreateView(CWnd* pParent, UINT nID, DWORD dwFlags, int nColorStyle);
    DWORD GetViewFlags() const { return m_dwFlags; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    DWORD m_dwFlags = 0;
};
