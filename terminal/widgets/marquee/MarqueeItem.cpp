/*
 * Handles one text of a marquee: Measure stores its rectangle relative to the item's own origin,
 * and width, hit test, underline and drawing are all derived from that rectangle. Measure
 * therefore has to run before the others, or the rectangle is empty. The list supplies the
 * position when drawing and forwards menu and tooltip requests here, with part number 1 standing
 * for the text.
 */
#include "MarqueeItem.h"
#include "ToolTipTools.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "RowListWnd.h"
#include "XTPCommandBars.h"

#include <string.h>

CMarqueeItem::CMarqueeItem() : m_strText("test")
{
    ::SetRectEmpty(&m_rcText);
}

CMarqueeItem::~CMarqueeItem()
{
}

void CMarqueeItem::Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont*, CFont*)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = GetSchemeColor(pColors, 21);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CRect rc(m_rcText);
    rc.OffsetRect(x, y);
    CRect rcMeet;
    if (rcMeet.IntersectRect(&rc, &clip))
        pDC->DrawText(m_strText, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The hot underline takes the row just under the text, which HitTest leaves out since PtInRect
    // excludes the bottom edge.
    if (nHotPart == 1)
        pDC->FillSolidRect(rc.left, rc.bottom, rc.Width(), 1, crText);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CMarqueeItem::Measure(CDC* pDC, CFontEntry*, CFontEntry*)
{
    ::SetRectEmpty(&m_rcText);
    // DT_CALCRECT draws nothing and sizes the rectangle from 0,0 by the font now selected in the
    // DC; without a DC it stays empty.
    if (pDC != NULL)
        pDC->DrawText(m_strText, &m_rcText, DT_CALCRECT | DT_SINGLELINE);
}

int CMarqueeItem::HitTest(int x, int y)
{
    POINT pt = {x, y};
    return ::PtInRect(&m_rcText, pt) ? 1 : 0;
}

int CMarqueeItem::GetWidth()
{
    const int nWidth = GetMargin() + GetTextWidth();
    return nWidth < kMinWidth ? kMinWidth : nWidth;
}

void CMarqueeItem::GetRect(RECT* pRect, int nPart)
{
    if (pRect == NULL)
        return;
    if (nPart == 1)
        *pRect = m_rcText;
    else
        ::SetRectEmpty(pRect);
}

int CMarqueeItem::GetTextWidth()
{
    return m_rcText.right - m_rcText.left;
}

BOOL CMarqueeItem::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    const UINT_PTR nPart = pNMHDR != NULL ? pNMHDR->idFrom : 0;
    SetTipText(pNMHDR, pResult, nPart == 1 ? CString("MarqueeItemName") : CString("\xB5\x4C\xA6\xB9 ToolTip"));
    return TRUE;
}

void CMarqueeItem::CopyFrom(const CMarqueeItem& other)
{
    m_strText = other.m_strText;
    m_rcText = other.m_rcText;
}

int CMarqueeItem::GetMargin()
{
    return kMargin;
}

BOOL TrackResourceMenu(UINT nMenuID, int x, int y, CWnd* pOwner)
{
    CMenu menu;
    if (!menu.LoadMenu(nMenuID))
        return FALSE;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return FALSE;
    CXTPCommandBars::TrackPopupMenu(pPopup, 0, x, y, pOwner);
    return TRUE;
}

void CMarqueeItem::OnContextMenu(CRowListWnd* pList, int x, int y)
{
    if (pList == NULL)
        return;
    // Scrolling stands still while the menu is open; putting back the former state, not FALSE,
    // keeps a caller's own suspension in force.
    const BOOL bOld = pList->SetSuspended(TRUE);
    TrackResourceMenu(9001, x, y, pList);
    pList->SetSuspended(bOld);
}

void CMarqueeItem::SetTipText(NMHDR* pNMHDR, LRESULT* pResult, const CString& strText)
{
    if (pResult != NULL)
        *pResult = 0;
    if (pNMHDR == NULL)
        return;
    // The buffers hold 80 elements: at most 79 characters and the terminator.
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        // lpszText points into the notification's own buffer, which is still there after strText
        // is gone.
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        CopyToolTipTextW(strText, pInfo->szText, sizeof(pInfo->szText) / sizeof(pInfo->szText[0]));
        pInfo->lpszText = pInfo->szText;
    } else {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyToolTipText(strText, pInfo->szText, sizeof(pInfo->szText));
        pInfo->lpszText = pInfo->szText;
    }
    // Brings the tip window to the front without moving, resizing or activating it.
    if (pNMHDR->hwndFrom != NULL)
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
