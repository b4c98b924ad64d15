/*
 * Supplies a memory DC that starts out with the target's present pixels, and a two-colour gradient
 * fill through GDI.
 */
#include "XTPDrawHelpers.h"

CXTPBufferDC::CXTPBufferDC(CDC* pDC, const CRect& rect) : CXTMemDC(pDC, rect, RGB(255, 255, 255))
{
    // The copy lets a caller paint only part of the rect and keep the rest as it was.
    if (IsBuffered())
        BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), pDC, rect.left, rect.top, SRCCOPY);
}

void PASCAL CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz)
{
    if (pDC == NULL || lpRect == NULL || lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top)
        return;
    TRIVERTEX v[2] = {};
    v[0].x = lpRect->left;
    v[0].y = lpRect->top;
    // TRIVERTEX channels are 16 bits wide, so the byte goes into the high half: 221 becomes 56576.
    v[0].Red = (COLOR16)(GetRValue(clrFrom) << 8);
    v[0].Green = (COLOR16)(GetGValue(clrFrom) << 8);
    v[0].Blue = (COLOR16)(GetBValue(clrFrom) << 8);
    v[1].x = lpRect->right;
    v[1].y = lpRect->bottom;
    v[1].Red = (COLOR16)(GetRValue(clrTo) << 8);
    v[1].Green = (COLOR16)(GetGValue(clrTo) << 8);
    v[1].Blue = (COLOR16)(GetBValue(clrTo) << 8);
    GRADIENT_RECT gr = {0, 1};
    // If GDI cannot draw the gradient, the rect is still covered, in clrFrom alone.
    if (!::GradientFill(pDC->GetSafeHdc(), v, 2, &gr, 1, bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V))
        pDC->FillSolidRect(lpRect, clrFrom);
}
