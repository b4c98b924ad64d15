/*
 * Keeps a tooltip window in step with a tab strip. Each layout pass discards the tooltip's areas
 * and registers new ones from the current tab rectangles, so tips follow tabs that move or scroll.
 */
#include "TipTabCtrl.h"

#include <commctrl.h>

CTipTabCtrl::CTipTabCtrl() : m_hTip(NULL)
{
}

CTipTabCtrl::~CTipTabCtrl()
{
    // The strip owns the tooltip, and Windows destroys owned windows with their owner, so the
    // handle may already be dead here.
    if (m_hTip != NULL && ::IsWindow(m_hTip))
        ::DestroyWindow(m_hTip);
}

BOOL CTipTabCtrl::Create(DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID)
{
    if (!COVTabCtrl::Create(hParent, rc, nID, dwStyle))
        return FALSE;
    m_hTip = ::CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetSafeHwnd(), NULL,
                              NULL, NULL);
    RebuildTips();
    return TRUE;
}

void CTipTabCtrl::RecalcLayout()
{
    COVTabCtrl::RecalcLayout();
    RebuildTips();
}

void CTipTabCtrl::SetBKColor(int nStyle, COLORREF clrBack)
{
    static const COLORREF kTab[3] = {RGB(224, 224, 224), RGB(40, 64, 112), RGB(48, 48, 48)};
    static const COLORREF kSel[3] = {RGB(255, 255, 255), RGB(72, 112, 184), RGB(96, 96, 96)};
    static const COLORREF kText[3] = {RGB(0, 0, 0), RGB(220, 228, 240), RGB(200, 200, 200)};
    // A style outside 0 to 2, such as -1 or 3, uses the colours of style 0.
    const int s = nStyle >= 0 && nStyle <= 2 ? nStyle : 0;
    Colors c = GetColors();
    c.clrBack = clrBack;
    c.clrTab = kTab[s];
    c.clrSelTab = kSel[s];
    c.clrText = kText[s];
    c.clrSelText = s == 0 ? RGB(0, 0, 160) : RGB(255, 255, 255);
    SetColors(c);
}

void CTipTabCtrl::RebuildTips()
{
    // Without a tooltip, layout still works and tabs just have no tips.
    if (m_hTip == NULL || GetSafeHwnd() == NULL)
        return;
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFO_V1_SIZE;
    ti.hwnd = GetSafeHwnd();
    // Deleting shifts the remaining tools down, so index 0 is fetched until none is left.
    while (::SendMessage(m_hTip, TTM_GETTOOLCOUNT, 0, 0) > 0)
    {
        ::SendMessage(m_hTip, TTM_ENUMTOOLS, 0, (LPARAM)&ti);
        ::SendMessage(m_hTip, TTM_DELTOOL, 0, (LPARAM)&ti);
    }
    for (int i = GetFirstVisibleTab(); i < GetTabCount(); ++i)
    {
        TOOLINFO add = {};
        add.cbSize = TTTOOLINFO_V1_SIZE;
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = GetSafeHwnd();
        // With first visible tab 2 of 5, the ids are 3, 4 and 5.
        add.uId = (UINT_PTR)i + 1;
        add.rect = GetTabRect(i);
        add.lpszText = LPSTR_TEXTCALLBACK; // the strip answers with GetToolTipText
        ::SendMessage(m_hTip, TTM_ADDTOOL, 0, (LPARAM)&add);
    }
}
