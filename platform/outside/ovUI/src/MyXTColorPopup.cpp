/*
 * Colour popup that refuses to open twice and posts its outcome, with the caller's lExtra, to the
 * owner window.
 */
#include "MyXTColorPopup.h"

BOOL CMyXTColorPopup::Create(const RECT& rcScreen, HWND hParent, int nCount, const COLORREF* pColors,
                             COLORREF clrCurrent, LPARAM lExtra)
{
    if (GetSafeHwnd() != NULL)
        return FALSE;
    m_lExtra = lExtra;
    return CXTColorPopup::Create(rcScreen, CWnd::FromHandle(hParent), nCount, pColors, clrCurrent, clrCurrent, 0);
}

void CMyXTColorPopup::NotifyOwner(BOOL bChosen, COLORREF clr)
{
    // A cancel carries 0, which is also black, so the message tells them apart.
    if (m_hOwner != NULL)
        ::PostMessageA(m_hOwner, bChosen ? OVUI_COLOR_CHOSEN : OVUI_COLOR_CANCELLED, bChosen ? (WPARAM)clr : 0,
                       m_lExtra);
}
