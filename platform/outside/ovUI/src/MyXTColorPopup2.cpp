/*
 * Posts the popup's outcome to its owner window with lParam zero.
 */
#include "MyXTColorPopup2.h"

void CMyXTColorPopup2::NotifyOwner(BOOL bChosen, COLORREF clr)
{
    if (m_hOwner != NULL)
        ::PostMessageA(m_hOwner, bChosen ? OVUI_COLOR_CHOSEN : OVUI_COLOR_CANCELLED, bChosen ? (WPARAM)clr : 0, 0);
}
