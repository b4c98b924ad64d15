/*
 * Paints a header control in the theme's own colours instead of the system look. The face and text
 * colours come from the colour table by ID, while texts, alignment, sort marks and item rectangles
 * are read from the live control at each paint. The device context gets back its pen, font, text
 * colour and background mode at the end.
 */
#include "ovTrade.h"

#include <afxcmn.h>

COLORREF CQuoteHeaderTheme::GetFaceColor() const
{
    return GetColor(6);
}

COLORREF CQuoteHeaderTheme::GetTextColor() const
{
    return GetColor(19);
}

void CQuoteHeaderTheme::DrawHeader(CWnd* pHeader, CDC* pDC) const
{
    if (pHeader == NULL || pHeader->GetSafeHwnd() == NULL || pDC == NULL)
        return;
    CRect rcClient;
    pHeader->GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, GetFaceColor());
    CPen penLine(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    CPen* pOldPen = pDC->SelectObject(&penLine);
    CFont* pFont = pHeader->GetFont();
    CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(GetTextColor());
    const HWND hHeader = pHeader->GetSafeHwnd();
    const int nCount = Header_GetItemCount(hHeader);
    for (int i = 0; i < nCount; ++i)
    {
        RECT rc;
        if (!Header_GetItemRect(hHeader, i, &rc))
            continue;
        char szText[128] = "";
        HDITEMA item = {};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = szText;
        // The text is cut to this buffer; the ANSI message is sent explicitly to match the char
        // buffer and HDITEMA.
        item.cchTextMax = sizeof(szText);
        ::SendMessageA(hHeader, HDM_GETITEMA, i, (LPARAM)&item);
        CRect rcText(rc);
        rcText.DeflateRect(3, 0);
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        const int nAlign = item.fmt & HDF_JUSTIFYMASK;
        nFormat |= nAlign == HDF_RIGHT ? DT_RIGHT : nAlign == HDF_CENTER ? DT_CENTER : DT_LEFT;
        // The sort mark: a small triangle at the right of the item, up or down.
        if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0 && rc.right - rc.left > 16)
        {
            // Four one-pixel rows, 1, 3, 5 and 7 wide, make the triangle. With cy at 10 an up mark
            // fills rows 8 to 11 from its tip down, and a down mark fills 11 to 8 from its tip up.
            const int cx = rc.right - 10, cy = (rc.top + rc.bottom) / 2;
            const BOOL bUp = (item.fmt & HDF_SORTUP) != 0;
            for (int i = 0; i < 4; ++i)
                pDC->FillSolidRect(cx - i, bUp ? cy - 2 + i : cy + 1 - i, 2 * i + 1, 1, GetTextColor());
            // The text ends 16 pixels before the item's right edge, clear of the mark; hence
            // narrower items get no mark.
            rcText.right = cx - 6;
        }
        pDC->DrawText(szText, -1, &rcText, nFormat);
        pDC->MoveTo(rc.right - 1, rc.top + 2);
        pDC->LineTo(rc.right - 1, rc.bottom - 2);
    }
    pDC->MoveTo(rcClient.left, rcClient.bottom - 1);
    pDC->LineTo(rcClient.right, rcClient.bottom - 1);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    // penLine must be out of the device context before it is destructed at the end of this method.
    pDC->SelectObject(pOldPen);
}
